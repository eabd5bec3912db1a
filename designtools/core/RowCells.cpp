// A row's cells: where its separators part it, which cells are text, and which separator parts a text's values.
#include "TextReading.h"

#include <algorithm>
#include <climits>

namespace corvane::StringProcessor {

using namespace detail;

namespace {

// True when a piece of a cell between its blanks is a word: it reads as no value and no stamp, and holds a character
// that no number, sign or stamp is written with (a letter, a unit's sign, a lone quote).
bool isWord(std::string_view piece) {
    constexpr std::string_view kNumberCharacters = "0123456789+-.,:/'";
    if (piece.find_first_not_of(kNumberCharacters) == std::string_view::npos)
        return false;
    return !ReadsAsValue(piece, NumberLocale{}) && !ParseStamp(piece, ',');
}

// The ";" and TABs of a row that separate its cells: every one outside quoted cells, but where ",", ";", TAB or blanks
// separate two or more values of the row, another of ";" and TAB that stands inside a text cell between them ("valve
// A; manual" between commas, a TAB in a note between ";", "mode=AUTO;SP=45" between blanks) is part of that text,
// unless its kind parts the row into two or more values outside that text cell (the TABs of "0,1<TAB>ok<TAB>0,2").
// Between blanks, which also part a stamp ("9:59:00 AM<TAB>47.5"), it stays a separator beside a cell that reads as a
// value.
std::vector<bool> firmSeparators(std::string_view row, const std::vector<QuoteEvent>& events,
                                 const NumberLocale& locale) {
    std::vector<bool> firm(row.size(), false);
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (events[i] == QuoteEvent::Plain && (row[i] == ';' || row[i] == '\t')) {
            firm[i] = true;
            at.push_back(i);
        }
    if (at.empty())
        return firm;
    using Span = std::pair<std::size_t, std::size_t>;
    const auto spansAt = [&](char separator) {
        std::vector<Span> spans;
        splitSpan(
            0, row.size(), events, [&](std::size_t i) { return row[i] == separator; }, spans);
        return spans;
    };
    const auto isValue = [&](std::size_t from, std::size_t to) {
        return oneValue(spanCell(row, from, to, events), locale);
    };
    const std::vector<Span> semicolonSpans = spansAt(';'), tabSpans = spansAt('\t');
    // True when the separators of a kind part the row into two or more values, those inside [from, to) not counted.
    const auto partsOutside = [&](char kind, std::size_t from, std::size_t to) {
        int values = 0;
        for (const auto& [a, b] : kind == ';' ? semicolonSpans : tabSpans)
            values += !(a >= from && b <= to) && isValue(a, b) ? 1 : 0;
        return values >= 2;
    };
    for (const char separator : {',', ';', '\t', ' '}) {
        const std::vector<Span> spans = spansAt(separator);
        int values = 0;
        for (const auto& [from, to] : spans)
            values += isValue(from, to) ? 1 : 0;
        if (values < 2)
            continue;
        std::size_t k = 0; // the first of them at or after the span
        for (const auto& [from, to] : spans) {
            while (k < at.size() && at[k] < from)
                ++k;
            // A text cell begins with its words: values before its first ";" or TAB ("660.53<TAB>0.660<TAB>NaN" between
            // the commas of grouped thousands) are values the ";" or TAB separate.
            if (k == at.size() || at[k] >= to || !holdsWord(row, from, at[k], events))
                continue;
            for (; k < at.size() && at[k] < to; ++k) {
                const std::size_t before = k == 0 ? 0 : at[k - 1] + 1;
                const std::size_t after = k + 1 == at.size() ? row.size() : at[k + 1];
                const bool valueBeside = separator == ' ' && (isValue(before, at[k]) || isValue(at[k] + 1, after));
                if (!partsOutside(row[at[k]], from, to) && !valueBeside)
                    firm[at[k]] = false;
            }
        }
    }
    return firm;
}

// True when a line read as blanks would separate it shows a ";" or TAB that separates its cells (firmSeparators): a
// quoted cell after a blank is one value, whatever TAB or ";" it holds, and so is a text cell between blanks
// ("mode=AUTO;SP=45").
bool showsFirmSeparator(std::string_view line) {
    const std::vector<QuoteEvent> events = quoteEvents(line, true);
    const std::vector<bool> firm = firmSeparators(line, events, NumberLocale{});
    return std::find(firm.begin(), firm.end(), true) != firm.end();
}

} // namespace

namespace detail {

Cell cellAt(std::string_view row, std::size_t from, std::string_view separators, bool blankSeparates, bool startOpens) {
    Cell cell;
    cell.begin = from;
    std::size_t i = from;
    if (i < row.size() && row[i] == '"' && quoteOpens(row, i, blankSeparates, startOpens)) {
        cell.quoted = true;
        bool quoted = false;
        const std::size_t close = scanQuotes(
            row, i, quoted, blankSeparates,
            [&](std::size_t k, QuoteEvent e) {
                if (e == QuoteEvent::Inside)
                    cell.text += row[k];
                return e == QuoteEvent::Closes;
            },
            startOpens);
        i = std::min(close + 1, row.size());
        cell.text = std::string(trimBlanks(cell.text));
    }
    cell.end = std::min(row.find_first_of(separators, i), row.size());
    cell.text.append(row.substr(i, cell.end - i));
    return cell;
}

// The cell that text[from, to) holds, the blanks that pad it left out: a quoted cell without its quotes (a doubled
// quote inside standing for one, blanks padding a number inside the quotes left out) and what follows its closing
// quote, or the text as written.
Cell spanCell(std::string_view text, std::size_t from, std::size_t to, const std::vector<QuoteEvent>& events) {
    Cell cell;
    while (from < to && text[from] == ' ')
        ++from;
    cell.begin = from;
    cell.end = to;
    std::size_t i = from;
    if (i < to && events[i] == QuoteEvent::Opens) {
        cell.quoted = true;
        for (++i; i < to && events[i] != QuoteEvent::Closes; ++i) {
            cell.text += text[i];
            if (text[i] == '"' && i + 1 < to && events[i + 1] == QuoteEvent::Inside)
                ++i;
        }
        i = std::min(i + 1, to);
        cell.text = std::string(trimBlanks(cell.text));
    }
    std::string_view rest = text.substr(i, to - i);
    rest = rest.substr(0, rest.find_last_not_of(' ') + 1);
    cell.trailing = cell.quoted && !rest.empty();
    cell.text.append(rest);
    return cell;
}

// The cells of a value (a piece of a row that TAB, blank and ";" leave whole; startOpens: a quote at its start opens a
// cell) between its commas outside quoted cells.
std::vector<Cell> commaPieces(std::string_view value, bool startOpens) {
    const std::vector<QuoteEvent> events = quoteEvents(value, false, startOpens);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    splitSpan(
        0, value.size(), events, [&](std::size_t i) { return value[i] == ','; }, spans);
    std::vector<Cell> cells;
    for (const auto& [from, to] : spans)
        cells.push_back(spanCell(value, from, to, events));
    return cells;
}

// True when a cell's text reads as one value: a number in one of the number forms or a date/time stamp.
bool oneValue(const Cell& cell, const NumberLocale& locale) {
    return !cell.text.empty() && (ReadsAsValue(cell.text, locale) || ParseStamp(cell.text, ',').has_value());
}

// True when text[from, to) holds a word (isWord) between its blanks, commas, ";" and TABs outside quoted cells: it is
// text, unless as a whole it is a stamp ("8:59:00 AM"). The characters of its quoted cells count for nothing.
bool holdsWord(std::string_view text, std::size_t from, std::size_t to, const std::vector<QuoteEvent>& events) {
    if (ParseStamp(trimBlanks(text.substr(from, to - from)), ','))
        return false;
    std::string piece;
    for (std::size_t i = from; i <= to; ++i) {
        const bool plain = i < to && events[i] == QuoteEvent::Plain;
        if (i == to || (plain && (text[i] == ' ' || text[i] == ';' || text[i] == '\t' || text[i] == ','))) {
            if (isWord(piece))
                return true;
            piece.clear();
        } else if (plain) {
            piece += text[i];
        }
    }
    return false;
}

// True when text[from, to) holds text: a word (holdsWord) or a quoted cell that reads as no value ("T=1.5 s" in
// quotes). What a separator test reads, where a quoted cell is one cell whatever it holds.
bool holdsText(std::string_view text, std::size_t from, std::size_t to, const std::vector<QuoteEvent>& events) {
    if (holdsWord(text, from, to, events))
        return true;
    std::string quoted;
    for (std::size_t i = from; i < to; ++i) {
        if (events[i] == QuoteEvent::Inside) {
            quoted += text[i];
        } else if (events[i] == QuoteEvent::Closes) {
            const std::string_view cell = trimBlanks(quoted);
            if (!cell.empty() && !ReadsAsValue(cell, NumberLocale{}) && !ParseStamp(cell, ','))
                return true;
            quoted.clear();
        }
    }
    return false;
}

// The cells of a row, as every reading of it takes them: the separator test, the grouping sign, the form decision and
// the conversion. The row parts at its ";" and TABs (firmSeparators) and, where split.comma, its commas, outside
// quoted cells; then at its blanks, but where blanks separate nothing, not at those between the words of a cell between
// commas that holds a word: such a cell is text, whole ("lot 1.234.567", "valve A; manual"), and the digits, "."
// groups,
// ";" and TABs inside it tell nothing. The cells come in order, empty ones too (between two separators).
std::vector<Cell> rowCells(std::string_view row, const CellSplit& split) {
    const std::vector<QuoteEvent> events = quoteEvents(row, split.blankSeparates);
    const std::vector<bool> firm = firmSeparators(row, events, split.locale);
    std::vector<std::pair<std::size_t, std::size_t>> spans, pieces;
    splitSpan(
        0, row.size(), events, [&](std::size_t i) { return firm[i] || (split.comma && row[i] == ','); }, spans);
    // Where blanks separate nothing, those between the words of a text cell between commas are part of it; in a row
    // that nothing else parts, blanks part it.
    std::vector<bool> inText(row.size(), false);
    bool parted = false;
    for (std::size_t i = 0; i < row.size() && !parted; ++i)
        parted = firm[i] || (events[i] == QuoteEvent::Plain && row[i] == ',');
    if (!split.blankSeparates && parted)
        for (const auto& [from, to] : spans) {
            pieces.clear();
            splitSpan(
                from, to, events, [&](std::size_t i) { return row[i] == ','; }, pieces);
            // Text cells next to each other ("ok, fine" where "," separates nothing) are one text.
            for (std::size_t k = 0; k < pieces.size();) {
                if (!holdsWord(row, pieces[k].first, pieces[k].second, events)) {
                    ++k;
                    continue;
                }
                const std::size_t begin = spanCell(row, pieces[k].first, pieces[k].second, events).begin;
                while (k + 1 < pieces.size() && holdsWord(row, pieces[k + 1].first, pieces[k + 1].second, events))
                    ++k;
                const std::size_t end = pieces[k].second;
                const std::size_t last = end > begin ? row.find_last_not_of(' ', end - 1) : std::string_view::npos;
                for (std::size_t i = begin; last != std::string_view::npos && i < last; ++i)
                    inText[i] = true;
                ++k;
            }
        }
    std::vector<Cell> cells;
    for (const auto& [from, to] : spans) {
        pieces.clear();
        splitSpan(
            from, to, events, [&](std::size_t i) { return row[i] == ' ' && !inText[i]; }, pieces);
        for (const auto& [a, b] : pieces)
            cells.push_back(spanCell(row, a, b, events));
    }
    return cells;
}

// The cells of a row between its commas outside quotes, when each holds one value at most: blanks pad it, and blanks
// inside it join the parts of a stamp, or, in a row where two or more cells are values, the words of a text cell ("lot
// 1.234.567", "2 of 3 pumps"; not a quoted cell with words after it). -1 when a cell holds more (values that blanks
// separate).
int commaCellCount(std::string_view row, bool blankSeparates) {
    const std::vector<QuoteEvent> events = quoteEvents(row, blankSeparates);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    splitSpan(
        0, row.size(), events, [&](std::size_t i) { return row[i] == ','; }, spans);
    int values = 0;
    bool textCells = false;
    for (const auto& [from, to] : spans) {
        const Cell cell = spanCell(row, from, to, events);
        values += oneValue(cell, NumberLocale{}) ? 1 : 0;
        const bool word = holdsText(row, from, to, events);
        if ((cell.quoted && !(cell.trailing && word)) || !contains(cell.text, ' ') || ParseStamp(cell.text))
            continue;
        if (!word)
            return -1;
        // A text cell begins or ends with text: values at both its ends are values that blanks separate ("0 ok 38216"
        // between the decimal commas of "1,0 ok 38216,32").
        std::vector<std::pair<std::size_t, std::size_t>> pieces;
        splitSpan(
            from, to, events, [&](std::size_t i) { return row[i] == ' '; }, pieces);
        std::erase_if(pieces,
                      [&](const auto& piece) { return spanCell(row, piece.first, piece.second, events).text.empty(); });
        const auto valueAt = [&](const auto& piece) {
            return oneValue(spanCell(row, piece.first, piece.second, events), NumberLocale{});
        };
        if (pieces.size() >= 2 && valueAt(pieces.front()) && valueAt(pieces.back()))
            return -1;
        textCells = true;
    }
    if (textCells) {
        // Read with blanks between its values instead, the row must hold no more single values ("0,5 ok 50 39,699" is
        // values between blanks, not a text cell between two commas).
        std::vector<std::pair<std::size_t, std::size_t>> pieces;
        splitSpan(
            0, row.size(), events, [&](std::size_t i) { return row[i] == ' '; }, pieces);
        int betweenBlanks = 0;
        for (const auto& [from, to] : pieces)
            betweenBlanks += oneValue(spanCell(row, from, to, events), NumberLocale{}) ? 1 : 0;
        if (values < 2 || betweenBlanks > values)
            return -1;
    }
    return static_cast<int>(std::min<std::size_t>(spans.size(), INT_MAX));
}

} // namespace detail

bool BlankSeparatesValues(std::string_view firstDataLine) {
    const std::string_view line = trimBlanks(firstDataLine.substr(0, firstDataLine.find('\n')));
    bool quoted = false;
    const bool blank = scanQuotes(line, 0, quoted, true, [&](std::size_t i, QuoteEvent e) {
                           return e == QuoteEvent::Plain && line[i] == ' ';
                       }) < line.size();
    return blank && !showsFirmSeparator(line) && commaCellCount(line, true) < 2;
}

bool BlankSeparatesValues(const std::vector<std::string>& rows, const NumberLocale& locale) {
    const auto firstLine = [](const std::string& row) { return std::string_view(row).substr(0, row.find('\n')); };
    for (const std::string& row : rows)
        if (ReadsAsDataLine(firstLine(row), locale))
            return BlankSeparatesValues(firstLine(row));
    if (const std::optional<bool> blanks = blankSeparatesAmongTextCells(rows, firstLine, locale))
        return *blanks;
    // Rows with a text cell first (a paste of them): blanks separate unless a row with a word shows a ";" or TAB
    // between its cells, or commas between three or more.
    return std::none_of(rows.begin(), rows.end(), [&](const std::string& row) {
        const std::string_view line = firstLine(row);
        return holdsText(line, 0, line.size(), quoteEvents(line, true)) &&
               (showsFirmSeparator(line) || commaCellCount(line, true) >= 3);
    });
}

} // namespace corvane::StringProcessor
