// A row's cells: where its separators part it, which cells are text, and which separator parts a text's values.
#include "TextReading.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace corvane::StringProcessor {

using namespace detail;

namespace {

// True when a piece of a cell between its blanks is a word: it reads as no value and no stamp, and holds a character
// that no number, sign or stamp is written with (a letter, a unit's sign, a lone quote).
bool isWord(std::string_view piece, const MonthNames* months) {
    if (piece.find_first_not_of(kNumberCharacters) == std::string_view::npos)
        return false;
    return !ReadsAsValue(piece, NumberLocale{'.', ',', months}) && !ParseStamp(piece, ',', months);
}

// The ";" and TABs of a row that separate its cells: every one outside quoted cells, and every one of a kind that parts
// two or more of the row's cells that begin with a value ("03/10/2026 06:58:24 AM<TAB>nan<TAB>nan<TAB>45.125"). Where
// its kind parts no values, one inside a text cell (a cell that begins with a word) of a row whose values another of
// ",", ";" and TAB, or blanks where they separate the text's values, part into two or more, is part of that text
// ("valve A; manual" between commas, a TAB in a note between ";", "mode=AUTO;SP=45" between blanks). Each kind of
// separator is walked once, each cell read once: the test takes time in proportion to the row.
std::vector<bool> firmSeparators(std::string_view row, const std::vector<QuoteEvent>& events, bool blankSeparates,
                                 const MonthNames* months) {
    std::vector<bool> firm(row.size(), false);
    // Which separators the row shows outside quoted cells: ",", ";", TAB and blank.
    constexpr std::string_view kKinds = ",;\t ";
    bool shows[4] = {};
    for (std::size_t i = 0; i < row.size(); ++i)
        if (events[i] == QuoteEvent::Plain)
            if (const std::size_t k = kKinds.find(row[i]); k != std::string_view::npos) {
                shows[k] = true;
                firm[i] = k == 1 || k == 2;
            }
    if (!shows[1] && !shows[2])
        return firm;
    using Span = std::pair<std::size_t, std::size_t>;
    std::vector<Span> spans[4];
    int values[4] = {};
    // The cells between the separators of a kind and how many begin with a value (a value holds a digit: the cells of
    // none are passed over unread).
    const auto read = [&](std::size_t k) {
        splitSpan(
            0, row.size(), events, [&](std::size_t i) { return row[i] == kKinds[k]; }, spans[k]);
        for (const auto& [from, to] : spans[k])
            values[k] += std::any_of(row.begin() + static_cast<std::ptrdiff_t>(from),
                                     row.begin() + static_cast<std::ptrdiff_t>(to), isDigitChar) &&
                                 cellShape(row, from, to, events, months).kind == CellShape::Kind::Value
                             ? 1
                             : 0;
    };
    for (std::size_t k = 1; k <= 2; ++k)
        if (shows[k])
            read(k);
    const bool semicolonsPart = values[1] >= 2, tabsPart = values[2] >= 2;
    if ((semicolonsPart || !shows[1]) && (tabsPart || !shows[2]))
        return firm;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!shows[k] || (k == 3 && !blankSeparates))
            continue;
        if (k == 0 || k == 3)
            read(k);
        if (values[k] < 2)
            continue;
        for (const auto& [from, to] : spans[k]) {
            if (cellShape(row, from, to, events, months).kind != CellShape::Kind::Text)
                continue;
            for (std::size_t i = from; i < to; ++i)
                if (firm[i] && row[i] != kKinds[k] && !(row[i] == ';' ? semicolonsPart : tabsPart))
                    firm[i] = false;
        }
    }
    return firm;
}

// True when a line read as blanks would separate it shows a ";" or TAB that separates its cells (firmSeparators): a
// quoted cell after a blank is one value, whatever TAB or ";" it holds, and so is a text cell between blanks
// ("mode=AUTO;SP=45").
bool showsFirmSeparator(std::string_view line, const MonthNames* months) {
    const std::vector<QuoteEvent> events = quoteEvents(line, true);
    const std::vector<bool> firm = firmSeparators(line, events, true, months);
    return std::find(firm.begin(), firm.end(), true) != firm.end();
}

} // namespace

namespace detail {

bool isZoneOffset(std::string_view piece) {
    const auto digits = [&](std::size_t at) {
        return at + 1 < piece.size() && isDigitChar(piece[at]) && isDigitChar(piece[at + 1]);
    };
    if (piece.size() < 3 || (piece[0] != '+' && piece[0] != '-') || !digits(1))
        return false;
    return piece.size() == 3 || (piece.size() == 5 && digits(3)) || (piece.size() == 6 && piece[3] == ':' && digits(4));
}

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
    return !cell.text.empty() &&
           (ReadsAsValue(cell.text, locale) || ParseStamp(cell.text, ',', locale.months).has_value());
}

// True when text[from, to) holds a word (isWord) between its blanks, commas, ";" and TABs outside quoted cells: it is
// text, unless as a whole it is a stamp ("8:59:00 AM"). The characters of its quoted cells count for nothing.
bool holdsWord(std::string_view text, std::size_t from, std::size_t to, const std::vector<QuoteEvent>& events,
               const MonthNames* months) {
    if (ParseStamp(trimBlanks(text.substr(from, to - from)), ',', months))
        return false;
    std::string piece;
    for (std::size_t i = from; i <= to; ++i) {
        const bool plain = i < to && events[i] == QuoteEvent::Plain;
        if (i == to || (plain && (text[i] == ' ' || text[i] == ';' || text[i] == '\t' || text[i] == ','))) {
            if (isWord(piece, months))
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
bool holdsText(std::string_view text, std::size_t from, std::size_t to, const std::vector<QuoteEvent>& events,
               const MonthNames* months) {
    if (holdsWord(text, from, to, events, months))
        return true;
    std::string quoted;
    for (std::size_t i = from; i < to; ++i) {
        if (events[i] == QuoteEvent::Inside) {
            quoted += text[i];
        } else if (events[i] == QuoteEvent::Closes) {
            const std::string_view cell = trimBlanks(quoted);
            if (!cell.empty() && !ReadsAsValue(cell, NumberLocale{'.', ',', months}) && !ParseStamp(cell, ',', months))
                return true;
            quoted.clear();
        }
    }
    return false;
}

CellShape cellShape(std::string_view text, std::size_t from, std::size_t to, const std::vector<QuoteEvent>& events,
                    const MonthNames* months) {
    CellShape shape;
    shape.words = to;
    const auto reads = [&](const std::string& piece) {
        return ReadsAsValue(piece, NumberLocale{'.', ',', months}) || ParseStamp(piece, ',', months).has_value();
    };
    // A word begins with its letters: the first piece up to a comma outside quotes ("ok,5").
    const auto beginsWithWord = [&](const Cell& piece) {
        return isWord(std::string_view(piece.text).substr(0, piece.quoted ? std::string::npos : piece.text.find(',')),
                      months);
    };
    // Most cells are one piece: what it reads as.
    std::size_t first = from, last = to;
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    bool onePiece = true;
    for (std::size_t i = first; i < last && onePiece; ++i)
        onePiece = !(events[i] == QuoteEvent::Plain && (text[i] == ' ' || text[i] == ';' || text[i] == '\t'));
    if (onePiece) {
        const Cell piece = spanCell(text, from, to, events);
        if (!piece.quoted && piece.text.empty())
            return shape;
        if (reads(piece.text)) {
            shape.kind = CellShape::Kind::Value;
            shape.endsWithValue = true;
        } else if (!(piece.quoted && !piece.trailing) && beginsWithWord(piece)) {
            shape.kind = CellShape::Kind::Text;
        }
        return shape;
    }
    // Its pieces between blanks, ";" and TABs outside quoted cells, empty ones left out.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    splitSpan(
        from, to, events, [&](std::size_t i) { return text[i] == ' ' || text[i] == ';' || text[i] == '\t'; }, spans);
    std::vector<Cell> pieces;
    for (const auto& [a, b] : spans)
        if (Cell piece = spanCell(text, a, b, events); piece.quoted || !piece.text.empty())
            pieces.push_back(std::move(piece));
    if (pieces.empty())
        return shape;
    // The value: a stamp of up to five pieces ("03/10/2026 06:58:24 AM", "10 Mar 2026 06:58:24 AM"), or the first
    // piece.
    std::size_t taken = 0;
    std::string joined;
    for (std::size_t n = 0; n < pieces.size() && n < 5; ++n) {
        joined += (n > 0 ? " " : "") + pieces[n].text;
        if (ParseStamp(joined, ',', months))
            taken = n + 1;
    }
    const bool stamp = taken > 0;
    // The conversion joins a stamp's pieces from one that reads as a stamp alone, two more at most: the blanks of a
    // longer one, or of one that begins with a number ("10 Mar 2026"), part nothing.
    if (taken >= 4 || (taken >= 2 && !ParseStamp(pieces[0].text, ',', months)))
        shape.stampEnd = pieces[taken - 1].end;
    if (taken == 0 && reads(pieces[0].text))
        taken = 1;
    if (taken == 0) {
        // A quoted cell that reads as no value is one cell whatever it holds: the first piece after it tells.
        std::size_t first = 0;
        while (first < pieces.size() && pieces[first].quoted && !pieces[first].trailing)
            ++first;
        shape.kind =
            first < pieces.size() && beginsWithWord(pieces[first]) ? CellShape::Kind::Text : CellShape::Kind::Other;
        return shape;
    }
    shape.endsWithValue = taken == pieces.size() || reads(pieces.back().text);
    if (taken < pieces.size()) {
        // What follows the value is read as nothing (a unit, a flag, "- bad", a stamp's zone "+0100"), unless it begins
        // with another value: then blanks part them.
        if (reads(pieces[taken].text) && !(stamp && isZoneOffset(pieces[taken].text)))
            return shape;
        shape.words = pieces[taken].begin;
    }
    shape.kind = CellShape::Kind::Value;
    return shape;
}

// The cells of a row, as every reading of it takes them: the separator test, the grouping sign, the form decision and
// the conversion. The row parts at its ";" and TABs (firmSeparators) and, where split.comma, its commas, outside quoted
// cells; then at its blanks. Where blanks separate nothing and something else parts the row, a cell between those
// separators and its commas is read by how it begins (cellShape): one that begins with a word is text, whole ("lot
// 1.234.567", "valve A; manual"; cells of text next to each other, "ok, fine" where "," separates nothing, are one),
// and the digits, "." groups, ";" and TABs inside it tell nothing; one that begins with a value is that value, and
// the words after it take no cell ("30,061 °C"). The cells come in order, empty ones too; an empty one between two
// "," or ";" with cells before and after it is a missing value (Cell::missing), where separators at the row's ends
// make none.
namespace {

// How rowCells parts a row: its quote events, its spans between the separators that part it, the characters of its
// text cells (blanks there part nothing) and of the words after its values (read as nothing).
struct RowParts {
    std::vector<QuoteEvent> events;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::vector<bool> inText, dropped;
};

RowParts rowParts(std::string_view row, const CellSplit& split) {
    RowParts parts;
    const std::vector<QuoteEvent>& events = parts.events = quoteEvents(row, split.blankSeparates);
    const std::vector<bool> firm = firmSeparators(row, events, split.blankSeparates, split.locale.months);
    splitSpan(
        0, row.size(), events, [&](std::size_t i) { return firm[i] || (split.comma && row[i] == ','); }, parts.spans);
    std::vector<bool>&inText = parts.inText, &dropped = parts.dropped;
    inText.assign(row.size(), false);
    dropped.assign(row.size(), false);
    bool parted = false;
    for (std::size_t i = 0; i < row.size() && !parted; ++i)
        parted = firm[i] || (events[i] == QuoteEvent::Plain && row[i] == ',');
    if (split.blankSeparates || !parted)
        return parts;
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    for (const auto& [from, to] : parts.spans) {
        pieces.clear();
        splitSpan(
            from, to, events, [&](std::size_t i) { return row[i] == ','; }, pieces);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const CellShape shape = cellShape(row, pieces[k].first, pieces[k].second, events, split.locale.months);
            if (shape.kind == CellShape::Kind::Value) {
                // A stamp of more pieces than the conversion joins ("10 Mar 2026 08:59:05") is one cell.
                for (std::size_t i = pieces[k].first; i < shape.stampEnd; ++i)
                    inText[i] = true;
                for (std::size_t i = shape.words; i < pieces[k].second; ++i)
                    dropped[i] = true;
                continue;
            }
            if (shape.kind != CellShape::Kind::Text)
                continue;
            const std::size_t begin = spanCell(row, pieces[k].first, pieces[k].second, events).begin;
            while (k + 1 < pieces.size() &&
                   cellShape(row, pieces[k + 1].first, pieces[k + 1].second, events, split.locale.months).kind ==
                       CellShape::Kind::Text)
                ++k;
            const std::size_t end = pieces[k].second;
            const std::size_t last = end > begin ? row.find_last_not_of(' ', end - 1) : std::string_view::npos;
            for (std::size_t i = begin; last != std::string_view::npos && i < last; ++i)
                inText[i] = true;
        }
    }
    return parts;
}

} // namespace

std::string withoutWords(std::string_view row, const CellSplit& split) {
    const RowParts parts = rowParts(row, split);
    std::string out;
    out.reserve(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (parts.dropped[i])
            continue;
        // The blanks between a value and the words after it go with the words.
        std::size_t j = i;
        while (j < row.size() && row[j] == ' ' && !parts.dropped[j])
            ++j;
        if (j == i) {
            out += row[i];
            continue;
        }
        if (j == row.size() || !parts.dropped[j])
            out.append(row.substr(i, j - i));
        i = j - 1;
    }
    return out;
}

namespace {

// A quoted cell that begins with a value and goes on with words ("25.658 °C" in quotes) holds that value.
Cell leadingValue(Cell cell, const MonthNames* months) {
    if (!cell.quoted || cell.trailing || cell.text.empty())
        return cell;
    const std::vector<QuoteEvent> plain(cell.text.size(), QuoteEvent::Plain);
    const CellShape shape = cellShape(cell.text, 0, cell.text.size(), plain, months);
    if (shape.kind == CellShape::Kind::Value && shape.words < cell.text.size())
        cell.text = std::string(trimBlanks(std::string_view(cell.text).substr(0, shape.words)));
    return cell;
}

} // namespace

std::vector<Cell> rowCells(std::string_view row, const CellSplit& split) {
    const RowParts parts = rowParts(row, split);
    const std::vector<QuoteEvent>& events = parts.events;
    const auto& spans = parts.spans;
    const std::vector<bool>&inText = parts.inText, &dropped = parts.dropped;
    // The spans that hold something, for the missing values between them.
    const auto filled = [&](const std::pair<std::size_t, std::size_t>& span) {
        const Cell cell = spanCell(row, span.first, span.second, events);
        return cell.quoted || !cell.text.empty();
    };
    std::size_t firstFilled = spans.size(), lastFilled = 0;
    for (std::size_t s = 0; s < spans.size(); ++s)
        if (filled(spans[s])) {
            firstFilled = std::min(firstFilled, s);
            lastFilled = s;
        }
    const auto listSeparator = [&](std::size_t i) { return i < row.size() && (row[i] == ',' || row[i] == ';'); };
    std::vector<Cell> cells;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const auto [from, to] = spans[s];
        if (s > firstFilled && s < lastFilled && listSeparator(from - 1) && listSeparator(to) && !filled(spans[s])) {
            Cell missing;
            missing.begin = from;
            missing.end = to;
            missing.missing = true;
            cells.push_back(std::move(missing));
            continue;
        }
        // Blanks part the span, but those of a text cell; the words after a value are passed over whole.
        std::size_t start = from;
        bool afterWords = false;
        for (std::size_t i = from; i <= to; ++i) {
            if (i < to && dropped[i]) {
                while (i < to && dropped[i])
                    ++i;
                start = i;
                afterWords = true;
                if (i == to)
                    break;
            }
            if (i == to || (events[i] == QuoteEvent::Plain && row[i] == ' ' && !inText[i])) {
                if (!(afterWords && start == i))
                    cells.push_back(leadingValue(spanCell(row, start, i, events), split.locale.months));
                afterWords = false;
                start = i + 1;
            }
        }
    }
    return cells;
}

// The cells of a row between its commas outside quotes, when each holds one value at most: blanks pad it, and blanks
// inside it join the parts of a stamp, or, in a row where two or more cells are values, the words of a text cell ("lot
// 1.234.567", "2 of 3 pumps"; not a quoted cell with words after it), or those between a value and the words after it
// ("30.5 °C"). -1 when a cell holds more (values that blanks separate).
int commaCellCount(std::string_view row, bool blankSeparates, const MonthNames* months) {
    const std::vector<QuoteEvent> events = quoteEvents(row, blankSeparates);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    splitSpan(
        0, row.size(), events, [&](std::size_t i) { return row[i] == ','; }, spans);
    int values = 0;
    bool textCells = false;
    std::vector<std::pair<std::size_t, std::size_t>> texts; // the text cells, whose digits count for nothing
    // Whether every piece of the row between blanks is a single value, a word or a quoted cell (asked once).
    std::optional<bool> valuesAndWords;
    const auto blanksPartValuesAndWords = [&] {
        if (!valuesAndWords) {
            std::vector<std::pair<std::size_t, std::size_t>> pieces;
            splitSpan(
                0, row.size(), events, [&](std::size_t i) { return row[i] == ' '; }, pieces);
            valuesAndWords = std::all_of(pieces.begin(), pieces.end(), [&](const auto& piece) {
                const Cell cell = spanCell(row, piece.first, piece.second, events);
                return cell.text.empty() || cell.quoted || oneValue(cell, NumberLocale{'.', ',', months}) ||
                       isWord(cell.text, months);
            });
        }
        return *valuesAndWords;
    };
    for (const auto& [from, to] : spans) {
        const Cell cell = spanCell(row, from, to, events);
        const CellShape shape = cellShape(row, from, to, events, months);
        // A value with words after it (a unit, a flag) is one value; one with a value at its end too ("0 ok 38216"
        // between the decimal commas of "1,0 ok 38216,32") is values that blanks separate where blanks part the row
        // into single values and words only.
        const bool valueWithWords = shape.kind == CellShape::Kind::Value && shape.words < to &&
                                    (!shape.endsWithValue || !blanksPartValuesAndWords());
        values += oneValue(cell, NumberLocale{'.', ',', months}) || valueWithWords ? 1 : 0;
        if (shape.kind == CellShape::Kind::Text)
            texts.emplace_back(from, to);
        const bool word = holdsText(row, from, to, events, months);
        if ((cell.quoted && !(cell.trailing && word)) || !contains(cell.text, ' ') ||
            ParseStamp(cell.text, '.', months))
            continue;
        if (valueWithWords) {
            textCells = true;
            continue;
        }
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
            return oneValue(spanCell(row, piece.first, piece.second, events), NumberLocale{'.', ',', months});
        };
        if (pieces.size() >= 2 && valueAt(pieces.front()) && valueAt(pieces.back()))
            return -1;
        textCells = true;
    }
    if (textCells) {
        // Read with blanks between its values instead, the row must hold no more single values ("0,5 ok 50 39,699" is
        // values between blanks, not a text cell between two commas); what a text cell holds counts for nothing there
        // either ("lot 1.234.567").
        std::vector<std::pair<std::size_t, std::size_t>> pieces;
        splitSpan(
            0, row.size(), events, [&](std::size_t i) { return row[i] == ' '; }, pieces);
        int betweenBlanks = 0;
        std::size_t k = 0;
        for (const auto& [from, to] : pieces) {
            while (k < texts.size() && texts[k].second <= from)
                ++k;
            const bool inText = k < texts.size() && texts[k].first <= from && to <= texts[k].second;
            betweenBlanks +=
                !inText && oneValue(spanCell(row, from, to, events), NumberLocale{'.', ',', months}) ? 1 : 0;
        }
        if (values < 2 || betweenBlanks > values)
            return -1;
    }
    return static_cast<int>(std::min<std::size_t>(spans.size(), INT_MAX));
}

} // namespace detail

bool BlankSeparatesValues(std::string_view firstDataLine, const MonthNames* months) {
    const std::string_view line = trimBlanks(firstDataLine.substr(0, firstDataLine.find('\n')));
    bool quoted = false;
    const bool blank = scanQuotes(line, 0, quoted, true, [&](std::size_t i, QuoteEvent e) {
                           return e == QuoteEvent::Plain && line[i] == ' ';
                       }) < line.size();
    return blank && !showsFirmSeparator(line, months) && commaCellCount(line, true, months) < 2;
}

bool BlankSeparatesValues(const std::vector<std::string>& rows, const NumberLocale& locale) {
    const auto firstLine = [](const std::string& row) { return std::string_view(row).substr(0, row.find('\n')); };
    for (const std::string& row : rows)
        if (ReadsAsDataLine(firstLine(row), locale))
            return BlankSeparatesValues(firstLine(row), locale.months);
    if (const std::optional<bool> blanks = blankSeparatesAmongTextCells(rows, firstLine, locale))
        return *blanks;
    // Rows with a text cell first (a paste of them): blanks separate unless a row with a word shows a ";" or TAB
    // between its cells, or commas between three or more.
    return std::none_of(rows.begin(), rows.end(), [&](const std::string& row) {
        const std::string_view line = firstLine(row);
        return holdsText(line, 0, line.size(), quoteEvents(line, true), locale.months) &&
               (showsFirmSeparator(line, locale.months) || commaCellCount(line, true, locale.months) >= 3);
    });
}

} // namespace corvane::StringProcessor
