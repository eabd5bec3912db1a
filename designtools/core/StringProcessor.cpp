#include "StringProcessor.h"

#include "NumberPattern.h"
#include "NumberText.h"
#include "TextFile.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <new>
#include <stdexcept>

namespace corvane::StringProcessor {

namespace {

// Every character that may split a row; "," only where the locale lets it (columnSeparators).
constexpr std::string_view kColumnSeparators = "\t ;,";
// The previous time value of a row that has none to compare with.
constexpr double kNoPreviousTime = -DBL_MAX;

// The separators that split values whatever the form: TAB, blank and ";".
constexpr std::string_view kFirmSeparators = kColumnSeparators.substr(0, 3);
constexpr bool isFirmSeparator(char c) { return c == '\t' || c == ' ' || c == ';'; }

// Every separator, also the characters that separate the parts of a date/time stamp.
constexpr bool isStampSeparator(char c) { return isFirmSeparator(c) || c == ','; }

// The column separators of the locale, asked afresh at every search.
std::string_view columnSeparators(const NumberLocale& locale) {
    return CommaSeparatesColumns(locale) ? kColumnSeparators : kFirmSeparators;
}

// True for the forms in which "," separates values (outside quoted cells).
bool commaSplits(NumberForm form) {
    return form == NumberForm::CommaSeparates || form == NumberForm::QuotedDecimalComma;
}

// The mark before the fraction of a stamp's seconds that a conversion reads besides ".": "," wherever it separates no
// values; without a form, where the locale's comma is its decimal mark.
char stampDecimalMark(const Options& options) {
    if (options.form)
        return commaSplits(*options.form) ? '.' : ',';
    return options.locale.decimal == ',' && !CommaSeparatesColumns(options.locale) ? ',' : '.';
}

// 0-based index of the next column separator at or after from; npos when none is left.
std::size_t nextColumnSeparator(std::string_view row, std::size_t from, std::string_view separators) {
    return row.find_first_of(separators, from);
}

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks that pad it.
std::string_view trimBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first, s.find_last_not_of(' ') + 1 - first);
}

// What a double quote does where the quote scanner meets it.
enum class QuoteEvent {
    Plain,  // a character outside quoted cells (a quote that opens nothing among them)
    Opens,  // the quote that opens a quoted cell
    Inside, // a character of a quoted cell (the first of a doubled quote, which stands for one)
    Closes, // the quote that closes it
};

// True when the double quote at i of text opens a quoted cell, as CSV writers put one: at the start of a cell, that is
// at the start of the text or of a line (when startOpens), or right after TAB, ";" or ",", blanks padding it from them
// or from a quoted cell before; after any other blank only where blanks separate the values (blankSeparates). A quote
// after a word's blank in a file whose values TAB, ";" or "," separate, or inside a word ("5\" pipe"), is a mark of its
// text. A quoted cell whose text begins with a blank or the line's end closes on its own line ("   0.500" padded by
// "%8.3f"): where nothing closes it there, its quote is a mark too (the inch mark of "pipe 2 \" diameter").
bool quoteOpens(std::string_view text, std::size_t i, bool blankSeparates, bool startOpens) {
    std::size_t j = i;
    while (j > 0 && text[j - 1] == ' ')
        --j;
    const bool padded = j < i;
    if (j == 0 ? !startOpens
               : !(text[j - 1] == '\n' || text[j - 1] == '\t' || text[j - 1] == ';' || text[j - 1] == ',' ||
                   (padded && (text[j - 1] == '"' || blankSeparates))))
        return false;
    if (i + 1 < text.size() && text[i + 1] != ' ' && text[i + 1] != '\n')
        return true;
    for (std::size_t k = i + 1; k < text.size() && text[k] != '\n'; ++k)
        if (text[k] == '"') {
            if (k + 1 < text.size() && text[k + 1] == '"')
                ++k;
            else
                return true;
        }
    return false;
}

// The one quote scanner: reads text from `from` on, where quoteOpens tells a quote that opens a cell; inside it a
// doubled quote stands for one and a single one closes it. quoted holds whether a quoted cell is open, before and
// after. visit(index, event) is told of every character (once for a doubled quote) and stops the scan by returning
// true; the result is the index it stopped at, or the text's length.
template <class Visit>
std::size_t scanQuotes(std::string_view text, std::size_t from, bool& quoted, bool blankSeparates, Visit visit,
                       bool startOpens = true) {
    for (std::size_t i = from; i < text.size(); ++i) {
        QuoteEvent event = QuoteEvent::Plain;
        if (quoted) {
            event = QuoteEvent::Inside;
            if (text[i] == '"' && !(i + 1 < text.size() && text[i + 1] == '"')) {
                quoted = false;
                event = QuoteEvent::Closes;
            }
        } else if (text[i] == '"' && quoteOpens(text, i, blankSeparates, startOpens)) {
            quoted = true;
            event = QuoteEvent::Opens;
        }
        if (visit(i, event))
            return i;
        if (event == QuoteEvent::Inside && text[i] == '"')
            ++i;
    }
    return text.size();
}

// One cell of a row. A cell that begins with a quote that opens one (quoteOpens) runs to its closing quote, separators
// inside it being part of it and a doubled quote standing for one, and takes what follows up to the next separator
// too. The blanks that pad a value inside its quotes ("%8.3f" writes "   0.500") are no part of it.
struct Cell {
    std::string text; // without its quotes
    bool quoted = false;
    std::size_t begin = 0; // the index of its first character, past the blanks that pad it
    std::size_t end = 0;   // the index of the separator that ends it, or the row's length
    bool trailing = false; // text follows the closing quote of a quoted cell
};

Cell cellAt(std::string_view row, std::size_t from, std::string_view separators, bool blankSeparates,
            bool startOpens = true) {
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

// The quote scanner's reading of every character of a text (startOpens and blankSeparates as for quoteOpens); both
// quotes of a doubled quote inside a quoted cell are Inside.
std::vector<QuoteEvent> quoteEvents(std::string_view text, bool blankSeparates, bool startOpens = true) {
    std::vector<QuoteEvent> events(text.size(), QuoteEvent::Plain);
    bool quoted = false;
    scanQuotes(
        text, 0, quoted, blankSeparates,
        [&](std::size_t i, QuoteEvent e) {
            events[i] = e;
            if (e == QuoteEvent::Inside && text[i] == '"' && i + 1 < text.size())
                events[i + 1] = QuoteEvent::Inside;
            return false;
        },
        startOpens);
    return events;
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

// The pieces [from, to) of a text falls into at the characters outside quoted cells (events) for which cuts(i) holds.
template <class Cuts>
void splitSpan(std::size_t from, std::size_t to, const std::vector<QuoteEvent>& events, Cuts cuts,
               std::vector<std::pair<std::size_t, std::size_t>>& pieces) {
    std::size_t start = from;
    for (std::size_t i = from; i < to; ++i)
        if (events[i] == QuoteEvent::Plain && cuts(i)) {
            pieces.emplace_back(start, i);
            start = i + 1;
        }
    pieces.emplace_back(start, to);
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

// True when a piece of a cell between its blanks is a word: it reads as no value and no stamp, and holds a character
// that no number, sign or stamp is written with (a letter, a unit's sign, a lone quote).
bool isWord(std::string_view piece) {
    constexpr std::string_view kNumberCharacters = "0123456789+-.,:/'";
    if (piece.find_first_not_of(kNumberCharacters) == std::string_view::npos)
        return false;
    return !ReadsAsValue(piece, NumberLocale{}) && !ParseStamp(piece, ',');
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

// How a row is parted into cells.
struct CellSplit {
    bool comma = false;          // "," separates values (the forms in which it does)
    bool blankSeparates = false; // blanks separate the text's values (BlankSeparatesValues)
    const NumberLocale& locale;
};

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

// A number written in the locale's own form, rewritten as plain text ("." decimal point, no grouping) for the
// exact conversion; empty when the text is not one.
std::optional<std::string> plainFromLocale(std::string_view s, const NumberLocale& locale) {
    std::string out;
    std::size_t i = 0;
    int digits = 0;
    auto takeDigits = [&] {
        while (i < s.size() && isDigitChar(s[i])) {
            out += s[i++];
            ++digits;
        }
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        out += s[i++];
    // Integer digits, grouped by threes when a group separator follows the first ones.
    const std::size_t intStart = i;
    takeDigits();
    const bool grouped = locale.group != '\0' && locale.group != locale.decimal && i < s.size() && s[i] == locale.group;
    if (grouped) {
        const std::size_t lead = i - intStart;
        if (lead < 1 || lead > 3 || s[intStart] == '0')
            return std::nullopt;
        while (i < s.size() && s[i] == locale.group) {
            ++i;
            const std::size_t groupStart = i;
            takeDigits();
            if (i - groupStart != 3)
                return std::nullopt;
        }
    }
    if (i < s.size() && s[i] == locale.decimal) {
        out += '.';
        ++i;
        takeDigits();
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            out += s[i++];
        const std::size_t expStart = i;
        takeDigits();
        if (i == expStart)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    return out;
}

// A number with the given decimal and group marks ('\0': no grouping), read exactly.
std::optional<double> readWithMarks(std::string_view s, char decimal, char group) {
    const auto plain = plainFromLocale(s, NumberLocale{decimal, group});
    return plain ? numtext::parse(*plain) : std::nullopt;
}

// The locale's own group mark where it is neither "." nor "," nor a separator and the locale's decimal mark is
// the given one (the apostrophe of "1'525.53"); '\0' otherwise.
char ownGroup(const NumberLocale& locale, char decimal) {
    const char g = locale.group;
    if (locale.decimal != decimal || g == '\0' || g == '.' || g == ',' ||
        kColumnSeparators.find(g) != std::string_view::npos)
        return '\0';
    return g;
}

bool contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// A number with "." as the decimal point and no comma: the plain form, or the locale's own grouping.
std::optional<double> pointNumber(std::string_view s, const NumberLocale& locale) {
    if (auto v = numtext::parse(s))
        return v;
    if (const char g = ownGroup(locale, '.'))
        return readWithMarks(s, '.', g);
    return std::nullopt;
}

// A number with "," as the decimal mark and "." (or the locale's own mark) grouping thousands. A text that
// also reads with "." as the decimal point ("1.525", "20.5") is left to that reading: one "." and three digits
// are a thousand only in a text that shows "." as its group mark elsewhere (pointGroups).
std::optional<double> decimalCommaNumber(std::string_view s, const NumberLocale& locale, bool pointGroups) {
    if (!pointGroups && contains(s, '.') && numtext::parse(s))
        return std::nullopt;
    if (auto v = readWithMarks(s, ',', '.'))
        return v;
    if (const char g = ownGroup(locale, ','))
        return readWithMarks(s, ',', g);
    return std::nullopt;
}

// A number with "." as the decimal point and "," grouping thousands ("1,040.00", "1,525,000", "1,040"). A text
// that also reads with "," as the decimal mark ("1,040") reads in both forms; the whole text decides which holds.
std::optional<double> groupingCommaNumber(std::string_view s, const NumberLocale& locale) {
    if (auto v = pointNumber(s, locale))
        return v;
    return readWithMarks(s, '.', ',');
}

// How the values of a text read besides their form: the user's locale, whether each cell shows its own decimal mark
// (ownMarks: a row whose values "," separates, its decimal commas in quotes) and whether the text shows "." as its
// group mark (pointGroups: "15.178,43" or "1.234.567" among its values).
struct Marks {
    const NumberLocale& locale;
    bool ownMarks = false;
    bool pointGroups = false;
};

// The value of a cell in the given form. A quoted cell holds one value, so a comma in it is no separator: where
// "," separates the other values with "." as the decimal point, it groups thousands there ("1,040.5"). With
// ownMarks each cell shows its own mark where the decimal commas stand in quotes: a number with a decimal point beside
// them keeps its point, unless "." could group its thousands there ("1.000": one "." and three digits), which the
// quoted decimal commas leave open, or the text shows "." as its group mark, and so has no decimal points.
std::optional<double> cellNumber(const Cell& cell, NumberForm form, const Marks& marks) {
    if (cell.quoted && form == NumberForm::CommaSeparates)
        return groupingCommaNumber(cell.text, marks.locale);
    if (marks.ownMarks && !marks.pointGroups && form == NumberForm::QuotedDecimalComma &&
        !readWithMarks(cell.text, ',', '.'))
        if (auto v = pointNumber(cell.text, marks.locale))
            return v;
    return NumberIn(cell.text, form, marks.locale, marks.pointGroups);
}

// True when the cell reads in the given form: as a number, or as a stamp whose seconds' fraction follows "." or,
// wherever that comma separates nothing (in a quoted cell, or where "," separates no values), ",".
bool cellReads(const Cell& cell, NumberForm form, const Marks& marks) {
    return cellNumber(cell, form, marks) || ParseStamp(cell.text, cell.quoted || !commaSplits(form) ? ',' : '.');
}

// True when the text (a value that TAB, blank and ";" leave whole; startOpens: a quote at its start opens a cell)
// reads as values with "," between them in the given form: every cell between commas outside quotes reads, and there
// is at least one. A text cell among two or more values ("0,\"54,3\",ok", "ok,0,50") tells nothing of the form: only
// the values must read; a cell that is neither (".5-1") does so only after a first value. afterValue: the text begins
// with the comma after a value of its row (the stamp of "2026-03-10 08:59:05,\"valve A\",50"), which counts as its
// first.
bool readsCommaSeparated(std::string_view s, NumberForm form, const Marks& marks, bool startOpens,
                         bool afterValue = false) {
    int values = 0;
    bool words = false, others = false, firstIsValue = false;
    const std::vector<Cell> cells = commaPieces(s, startOpens);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& cell = cells[k];
        if (cell.quoted || !cell.text.empty()) {
            const bool reads = cellReads(cell, form, marks);
            const bool value = reads || ReadsAsValue(cell.text, marks.locale);
            if (value && !reads)
                return false;
            firstIsValue = firstIsValue || (k == 0 && value);
            values += value ? 1 : 0;
            if (!value)
                (holdsWord(cell.text, 0, cell.text.size(), std::vector<QuoteEvent>(cell.text.size())) ? words
                                                                                                      : others) = true;
        }
    }
    if (afterValue) {
        firstIsValue = true;
        ++values;
    }
    // Text cells (words) may stand anywhere; anything else that is no value only after a first value.
    if (others)
        return firstIsValue && values >= 2;
    return words ? values >= 2 : values > 0;
}

// True when a cell of the text (a value, startOpens as for readsCommaSeparated) in quotes holds a comma.
bool quotesAComma(std::string_view s, bool startOpens) {
    for (const Cell& cell : commaPieces(s, startOpens))
        if (cell.quoted && contains(cell.text, ','))
            return true;
    return false;
}

// The forms as bits of a set.
constexpr unsigned bitOf(NumberForm f) { return 1u << static_cast<unsigned>(f); }
constexpr unsigned kCommaSeparates = bitOf(NumberForm::CommaSeparates);
constexpr unsigned kDecimalComma = bitOf(NumberForm::DecimalComma);
constexpr unsigned kDecimalPoint = bitOf(NumberForm::DecimalPoint);
constexpr unsigned kQuotedDecimalComma = bitOf(NumberForm::QuotedDecimalComma);
constexpr unsigned kSplitting = kCommaSeparates | kQuotedDecimalComma; // "," separates values
constexpr unsigned kWhole = kDecimalComma | kDecimalPoint;             // "," belongs to the numbers
constexpr unsigned kAllForms = kSplitting | kWhole;

// True when a value holds a comma outside quotes right after the closing quote of a cell or right before the quote
// that opens one: the quotes show "," as the separator of the cells beside it.
bool commaBesideQuote(std::string_view value, bool startOpens) {
    bool quoted = false, beside = false;
    scanQuotes(
        value, 0, quoted, false,
        [&](std::size_t i, QuoteEvent e) {
            beside = (e == QuoteEvent::Opens && i > 0 && value[i - 1] == ',') ||
                     (e == QuoteEvent::Closes && i + 1 < value.size() && value[i + 1] == ',');
            return beside;
        },
        startOpens);
    return beside;
}

// The forms that read one value (a piece of a row between TABs, blanks and ";" outside quotes; startOpens as for
// readsCommaSeparated, also afterValue). A comma beside a quoted cell, or one that ends the value (no digit follows
// it), is no decimal mark and no stamp's fraction: only the forms in which "," separates read such a value.
unsigned formsReading(std::string_view value, const Marks& marks, bool startOpens, bool afterValue = false) {
    unsigned forms = 0;
    for (NumberForm f : {NumberForm::CommaSeparates, NumberForm::QuotedDecimalComma})
        if (readsCommaSeparated(value, f, marks, startOpens, afterValue))
            forms |= bitOf(f);
    if (value.ends_with(',') || commaBesideQuote(value, startOpens))
        return forms;
    const Cell whole = cellAt(value, 0, {}, false, startOpens);
    const Marks alone{marks.locale, false, marks.pointGroups};
    for (NumberForm f : {NumberForm::DecimalComma, NumberForm::DecimalPoint})
        if (cellReads(whole, f, alone))
            forms |= bitOf(f);
    return forms;
}

// The forms that read a value that follows a stamp's piece in its row and does not complete it alone: a time that
// completes the stamp with a fraction of its seconds after "," (fraction set) reads where "," separates nothing and,
// where it does, as that time and the values after the comma; a time that completes the stamp before a comma tells
// nothing of the comma, the rest of the value does.
unsigned formsAfter(const std::string& stamp, std::string_view value, const Marks& marks, bool& fraction) {
    const std::string joined = stamp + ' ' + std::string(value);
    fraction = ParseStamp(joined, ',').has_value();
    const unsigned whole = fraction ? kWhole : 0;
    const std::size_t comma = value.find(',');
    if (comma != std::string_view::npos && ParseStamp(std::string_view(joined).substr(0, stamp.size() + 1 + comma))) {
        // A comma that ends the value ("08:59:00, 78") separates the stamp from what follows.
        if (comma + 1 == value.size())
            return kSplitting;
        return whole | (formsReading(value.substr(comma), marks, true, true) & kSplitting);
    }
    return whole | formsReading(value, marks, true);
}

// True when a value that no form reads whole is values with "," between them and a word among them ("0,50,OK", or
// the time that completes the stamp before it and ",50,OK"): split at its commas, it begins with a number or a
// stamp, and a number or a stamp follows among its pieces. Such a value reads only where "," separates.
bool commaValuesWithWords(const std::string& stamp, std::string_view value, const NumberLocale& locale) {
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos)
        return false;
    int read = 0;
    bool first = true;
    if (!stamp.empty() && ParseStamp(stamp + ' ' + std::string(value.substr(0, comma)))) {
        read = 1;
        first = false;
        value = value.substr(comma + 1);
    }
    std::size_t from = 0;
    while (from <= value.size()) {
        const std::size_t end = std::min(value.find(',', from), value.size());
        const std::string_view piece = value.substr(from, end - from);
        const bool reads = !piece.empty() && (pointNumber(piece, locale) || ParseStamp(piece));
        if (first && !reads)
            return false;
        first = false;
        read += reads ? 1 : 0;
        from = end + 1;
    }
    return read >= 2;
}

// A message's line breaks as a box shows them.
std::string boxText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

void addReplaced(ConversionState& state, long long n) {
    const long long sum = static_cast<long long>(state.replaced) + std::max(0LL, n);
    state.replaced = static_cast<int>(std::min<long long>(sum, INT_MAX));
}

// Records a message in the error text and, with show-messages, hands its box to the sink.
void record(ConversionState& state, const Options& options, const NoticeSink& notices, const std::string& message,
            const char* title, NoticeIcon icon = NoticeIcon::Exclamation) {
    AddLine(state.errorText, message);
    if (options.showMessages && notices)
        notices(Notice{title, boxText(message), icon});
}

// Days from 1 January 1900 to the given date (proleptic Gregorian calendar).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 693901; // 693901: 1 January 1900 from 1 March 0000
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// A cursor over a stamp's text.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    bool atEnd() const { return i >= s.size(); }
    bool peek(char c) const { return i < s.size() && s[i] == c; }
    bool take(char c) {
        if (!peek(c))
            return false;
        ++i;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    std::optional<int> digits(int minDigits, int maxDigits) {
        int n = 0, v = 0;
        while (n < maxDigits && i < s.size() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (n < minDigits)
            return std::nullopt;
        return v;
    }
};

// A date's days from 1 January 1900; none before 1900 or for a day the month does not have.
std::optional<long long> dayOf(int y, int m, int d) {
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return std::nullopt;
    return daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

std::optional<long long> parseDate(Cursor& c) {
    const std::size_t start = c.i;
    // D.M.YYYY or D.M.YY: no number has two points, so a file from any desktop reads so.
    if (auto d = c.digits(1, 2); d && c.take('.')) {
        auto m = c.digits(1, 2);
        if (m && c.take('.')) {
            const std::size_t yearStart = c.i;
            auto y = c.digits(2, 4);
            const std::size_t yearDigits = c.i - yearStart;
            if (y && yearDigits == 2)
                *y += *y < 30 ? 2000 : 1900;
            if (y && yearDigits != 3)
                if (auto day = dayOf(*y, *m, *d))
                    return day;
        }
    }
    c.i = start;
    // M/D/YYYY
    if (auto m = c.digits(1, 2); m && c.take('/')) {
        auto d = c.digits(1, 2);
        if (d && c.take('/')) {
            auto y = c.digits(4, 4);
            if (y)
                if (auto day = dayOf(*y, *m, *d))
                    return day;
        }
        c.i = start;
        return std::nullopt;
    }
    c.i = start;
    // YYYY-MM-DD
    if (auto y = c.digits(4, 4); y && c.take('-')) {
        auto m = c.digits(1, 2);
        if (m && c.take('-')) {
            auto d = c.digits(1, 2);
            if (d)
                if (auto day = dayOf(*y, *m, *d))
                    return day;
        }
    }
    c.i = start;
    return std::nullopt;
}

// A zone at the end of a stamp: "Z", or "+hh:mm", "-hh:mm", "+hhmm", "-hhmm"; its offset from UTC in minutes.
std::optional<int> parseZoneToEnd(Cursor& c) {
    if (c.take('Z'))
        return c.atEnd() ? std::optional(0) : std::nullopt;
    const int sign = c.take('+') ? 1 : c.take('-') ? -1 : 0;
    if (sign == 0)
        return std::nullopt;
    const auto hh = c.digits(2, 2);
    c.take(':');
    const auto mm = c.digits(2, 2);
    if (!hh || !mm || *hh > 23 || *mm > 59 || !c.atEnd())
        return std::nullopt;
    return sign * (*hh * 60 + *mm);
}

// A time of day: its whole seconds and the written fraction of a second.
struct TimeOfDay {
    long long second = 0;
    double fraction = 0.0;
};

// The time of day up to the end of the text. After a date the time may end in a zone, whose offset is taken off
// (the seconds then lie below 0 or from a day on when the UTC time falls on another day). The fraction of a second
// follows a "." or, where the text's decimal mark is ",", a "," ("10.03.2026 08:59:00,250", as spreadsheets
// with a decimal comma write it).
std::optional<TimeOfDay> parseTimeToEnd(Cursor& c, char decimalMark, bool afterDate = false) {
    auto h = c.digits(1, 2);
    if (!h || !c.take(':'))
        return std::nullopt;
    auto mi = c.digits(2, 2);
    if (!mi || *mi > 59)
        return std::nullopt;
    int sec = 0;
    double frac = 0.0;
    if (c.take(':')) {
        auto s = c.digits(2, 2);
        if (!s || *s > 59)
            return std::nullopt;
        sec = *s;
        if (c.take('.') || (decimalMark == ',' && c.take(','))) {
            const std::size_t from = c.i;
            if (!c.digits(1, 9))
                return std::nullopt;
            const std::string_view f = c.s.substr(from, c.i - from);
            // The digits as one whole number over a power of ten: the nearest double to the written fraction.
            long long digits = 0, scale = 1;
            for (char ch : f) {
                digits = digits * 10 + (ch - '0');
                scale *= 10;
            }
            frac = static_cast<double>(digits) / static_cast<double>(scale);
        }
    }
    int hour = *h;
    int zoneMinutes = 0;
    if (afterDate && (c.peek('Z') || c.peek('+') || c.peek('-'))) {
        const auto zone = parseZoneToEnd(c);
        if (!zone || hour > 23)
            return std::nullopt;
        zoneMinutes = *zone;
    } else if (!c.atEnd()) {
        // An AM/PM mark, attached or after one separator.
        if (isStampSeparator(c.s[c.i]))
            ++c.i;
        if (c.s.size() - c.i != 2)
            return std::nullopt;
        const char a = static_cast<char>(c.s[c.i] | 0x20), m = static_cast<char>(c.s[c.i + 1] | 0x20);
        if ((a != 'a' && a != 'p') || m != 'm' || hour < 1 || hour > 12)
            return std::nullopt;
        hour = (hour % 12) + (a == 'p' ? 12 : 0);
        c.i = c.s.size();
    } else if (hour > 23) {
        return std::nullopt;
    }
    return TimeOfDay{((hour * 60LL + *mi) - zoneMinutes) * 60LL + sec, frac};
}

} // namespace

std::string signedNumber(long long n) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    std::string s(buf, r.ptr);
    return n < 0 ? s : " " + s;
}

void AddLine(std::string& text, std::string_view line, std::size_t limit) {
    if (text.empty()) {
        text.assign(line.substr(0, std::min(line.size(), limit)));
        return;
    }
    if (text.size() + line.size() > limit)
        return;
    text += "\r\n";
    text += line;
}

std::size_t FindSeparator(std::string_view text, const std::vector<std::string_view>& separators) {
    std::size_t best = std::string_view::npos;
    for (std::string_view sep : separators) {
        if (sep.empty())
            continue;
        best = std::min(best, text.find(sep));
    }
    return best == std::string_view::npos ? 0 : best + 1;
}

std::optional<double> LocaleNumber(std::string_view text, const NumberLocale& locale) {
    if (auto plain = numtext::parse(text))
        return plain;
    if (auto rewritten = plainFromLocale(text, locale))
        return numtext::parse(*rewritten);
    return std::nullopt;
}

bool CommaSeparatesColumns(const NumberLocale& locale) {
    // A plain "1,525.53" is no number, so only a locale whose comma groups digits and whose period is the
    // decimal point passes.
    return plainFromLocale("1,525.53", locale).has_value();
}

std::size_t FindColSeparator(std::string_view text, const NumberLocale& locale) {
    const std::size_t p = nextColumnSeparator(text, 0, columnSeparators(locale));
    return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t FindRowSeparator(std::string_view text) { return FindSeparator(text, {"\r\n", "\r", "\n"}); }

std::optional<std::string> LeadingQuotedCell(std::string_view row) {
    const std::size_t start = row.find_first_not_of(" \t");
    if (start == std::string_view::npos || row[start] != '"')
        return std::nullopt;
    if (!quoteOpens(row, start, false, true))
        return std::nullopt;
    return cellAt(row, start, kColumnSeparators, false).text;
}

bool IsDataLine(std::string_view line, const NumberLocale& locale) {
    // A quoted first cell ("0.5","50") tells by what it holds as a whole: "1 Time" is a heading.
    if (const std::optional<std::string> cell = LeadingQuotedCell(line))
        return ReadsAsValue(*cell, locale);
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '.'))
        ++i;
    if (i >= line.size())
        return false;
    if (isDigitChar(line[i]))
        return true;
    if (line[i] != '-' && line[i] != '+')
        return false;
    // A negative (or explicitly positive) first value: the sign must be followed by a number.
    if (i + 1 < line.size() && isDigitChar(line[i + 1]))
        return true;
    return i + 2 < line.size() && line[i + 1] == '.' && isDigitChar(line[i + 2]);
}

bool ReadsAsValue(std::string_view text, const NumberLocale& locale) {
    return LocaleNumber(text, locale) || groupingCommaNumber(text, locale) || decimalCommaNumber(text, locale, false) ||
           ParseStamp(text, ',');
}

double Stamp::dayCount() const { return static_cast<double>(day) + (static_cast<double>(second) + fraction) / 86400.0; }

double SecondsBetween(const Stamp& from, const Stamp& to) {
    // Whole seconds exactly, then the fractions: no day count's rounding comes between.
    const long long whole = (to.day - from.day) * 86400LL + (to.second - from.second);
    return static_cast<double>(whole) + (to.fraction - from.fraction);
}

std::optional<Stamp> ParseStamp(std::string_view text, char decimalMark) {
    Cursor c{text};
    if (auto day = parseDate(c)) {
        Stamp stamp;
        stamp.day = *day;
        stamp.dated = true;
        if (c.atEnd())
            return stamp;
        // The ISO form joins its date and time by "T"; any form may join them by one separator.
        const bool isoJoin = text[c.i] == 'T' && text[4] == '-';
        if (!isStampSeparator(text[c.i]) && !isoJoin)
            return std::nullopt;
        ++c.i;
        auto t = parseTimeToEnd(c, decimalMark, true);
        if (!t)
            return std::nullopt;
        stamp.second = t->second;
        stamp.fraction = t->fraction;
        return stamp;
    }
    auto t = parseTimeToEnd(c, decimalMark);
    if (!t)
        return std::nullopt;
    return Stamp{0, t->second, t->fraction, false};
}

std::optional<double> ParseDateTime(std::string_view text, char decimalMark) {
    const std::optional<Stamp> stamp = ParseStamp(text, decimalMark);
    if (!stamp)
        return std::nullopt;
    return stamp->dayCount();
}

namespace {

// A line as a message shows it: its first 60 characters, up to a line break inside a quoted cell.
std::string shownLine(std::string_view line) {
    constexpr std::size_t kShown = 60;
    line = line.substr(0, line.find('\n'));
    std::string shown(line.substr(0, kShown));
    if (line.size() > kShown)
        shown += "...";
    return shown;
}

} // namespace

std::string ContradictionText(std::string_view what, int lineNumber, std::string_view line) {
    return std::string(what) + " writes its numbers in forms that contradict each other.\n\nLine " +
           std::to_string(lineNumber) + " (" + shownLine(line) +
           ") does not read with the decimal mark and the column separator of the other lines.";
}

std::string UnclosedQuoteText(int lineNumber, std::string_view line) {
    return QuoteTroubleText(QuoteTrouble{lineNumber, std::string(line), false});
}

std::optional<double> NumberIn(std::string_view text, NumberForm form, const NumberLocale& locale, bool pointGroups) {
    switch (form) {
    case NumberForm::CommaSeparates:
        return pointNumber(text, locale);
    case NumberForm::DecimalComma:
    case NumberForm::QuotedDecimalComma:
        return decimalCommaNumber(text, locale, pointGroups);
    case NumberForm::DecimalPoint:
        return groupingCommaNumber(text, locale);
    }
    return std::nullopt;
}

namespace {

// What a text shows of its form besides the forms its rows read in.
struct FormSigns {
    bool commaWords = false;      // a row holds comma-separated values with a word among them
    bool semicolons = false;      // ";" separates values
    bool stampFractions = false;  // a stamp's seconds end in "," and digits in a row with other values
    bool quotedCommas = false;    // a quoted cell holds a comma
    bool pointNumbers = false;    // a number with a decimal point stands among values that "," separates
    bool loneStampCommas = false; // a row holds a stamp alone but for "," and digits after its seconds
    bool quoteSeparators = false; // a comma stands right beside a quoted cell
};

// Whether "," separates values of the row outside its quoted cells, and whether a number with a decimal point (and no
// comma) stands among them.
struct CommaCells {
    bool separates = false;
    bool pointNumber = false;
};
CommaCells commaCells(std::string_view row, const NumberLocale& locale, bool blankSeparates) {
    CommaCells found;
    bool quoted = false;
    found.separates = scanQuotes(row, 0, quoted, blankSeparates, [&](std::size_t i, QuoteEvent e) {
                          return e == QuoteEvent::Plain && row[i] == ',';
                      }) < row.size();
    if (found.separates)
        for (const Cell& cell : rowCells(row, CellSplit{true, blankSeparates, locale}))
            found.pointNumber = found.pointNumber || (contains(cell.text, '.') && !contains(cell.text, ',') &&
                                                      pointNumber(cell.text, locale).has_value());
    return found;
}

// True for a number whose "," comes before its ".": digits with "," between them, then a decimal point and digits
// ("1,000.5", also "1,00.5", which groups wrongly). Where blanks separate it from other values it is one value, a
// grouped number or none, since "." is always a decimal point.
bool commaBeforePoint(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        s.remove_prefix(1);
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos || point == 0 || point + 1 >= s.size() || !isDigitChar(s[0]))
        return false;
    const std::string_view head = s.substr(0, point);
    if (!contains(head, ',') || head.find(",,") != std::string_view::npos || head.back() == ',')
        return false;
    const auto digitsOrComma = [](char c) { return isDigitChar(c) || c == ','; };
    return std::all_of(head.begin(), head.end(), digitsOrComma) &&
           std::all_of(s.begin() + static_cast<std::ptrdiff_t>(point) + 1, s.end(), isDigitChar);
}

// True for a whole number grouped by "," in threes ("1,000", "12,345,678"): where blanks separate it from other
// values its comma groups or marks decimals, as the file's form says, and separates nothing.
bool groupedWhole(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        s.remove_prefix(1);
    const std::size_t first = s.find(',');
    if (first == std::string_view::npos || first == 0 || first > 3)
        return false;
    if (!std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(first), isDigitChar))
        return false;
    for (std::size_t at = first; at < s.size(); at += 4)
        if (s[at] != ',' || at + 4 > s.size() ||
            !std::all_of(s.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                         s.begin() + static_cast<std::ptrdiff_t>(at) + 4, isDigitChar))
            return false;
    return true;
}

// True when every cell of a value between its commas (startOpens as for readsCommaSeparated) reads as a number in
// some form or as a stamp.
bool numbersBetweenCommas(std::string_view value, const NumberLocale& locale, bool startOpens) {
    for (const Cell& cell : commaPieces(value, startOpens))
        if (!ReadsAsValue(cell.text, locale))
            return false;
    return true;
}

// The forms one row reads in. ";" or TAB between its values keeps "," for its numbers, and so does a number with ","
// before "." or a whole number grouped in threes among values that blanks separate; every number-like value tells which
// forms read it (see DecideNumberForm); a stamp tells nothing, whatever mark comes before its seconds' fraction: a row
// that holds nothing else (signs.loneStampCommas) leaves its comma to the others.
unsigned formsOfRow(std::string_view row, const NumberLocale& locale, bool blankSeparates, bool pointGroups,
                    FormSigns& signs) {
    // Where "," separates the row's values, a decimal point beside quoted decimal commas shows its own mark.
    const CommaCells commas = commaCells(row, locale, blankSeparates);
    const Marks marks{locale, commas.separates, pointGroups};
    signs.pointNumbers = signs.pointNumbers || commas.pointNumber;
    // The values, each with whether a quote at its start opens a cell there.
    std::vector<std::string_view> values;
    std::vector<bool> opens;
    bool tabOrSemicolon = false;
    for (const Cell& cell : rowCells(row, CellSplit{false, blankSeparates, locale})) {
        const std::string_view value = trimBlanks(row.substr(cell.begin, cell.end - cell.begin));
        if (!value.empty()) {
            values.push_back(value);
            opens.push_back(cell.quoted);
        }
        if (cell.end < row.size() && row[cell.end] != ' ') {
            tabOrSemicolon = true;
            signs.semicolons = signs.semicolons || row[cell.end] == ';';
        }
    }
    // Among values that blanks separate, a number with "," before "." holds its comma, and so does a whole number
    // grouped in threes.
    bool groupedAmongValues = false;
    for (std::size_t k = 0; values.size() >= 2 && k < values.size(); ++k)
        groupedAmongValues =
            groupedAmongValues || (!opens[k] && (commaBeforePoint(values[k]) || groupedWhole(values[k])));
    // Where blanks separate the values of a text that shows "." as its group mark, "," is its decimal mark, as
    // between ";" or TAB.
    const bool pointGroupsAmongBlanks = pointGroups && blankSeparates && values.size() >= 2;
    const unsigned candidates = tabOrSemicolon || groupedAmongValues || pointGroupsAmongBlanks ? kWhole : kAllForms;
    unsigned forms = candidates;
    std::string stamp; // the stamp the values before form, if they form one
    int joins = 0;     // the pieces joined to its first
    int count = 0;     // the values of the row where "," separates nothing
    bool commaFraction = false;
    auto narrow = [&](unsigned reading, const std::string& before, std::string_view value, bool startOpens) {
        // A value that none of the candidate forms reads tells nothing: it is not numeric in any of them. Numbers
        // between commas beside quoted cells are numeric, each in its own form: where no one form reads them all
        // ("50,0" in quotes beside a 1.000 that its decimal comma would group), the row contradicts itself.
        if ((reading & candidates) != 0)
            forms &= reading;
        else if (commaBesideQuote(value, startOpens) && numbersBetweenCommas(value, locale, startOpens))
            forms = 0;
        else if ((candidates & kCommaSeparates) && commaValuesWithWords(before, value, locale))
            signs.commaWords = true;
    };
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::string_view value = values[k];
        const bool plain = !opens[k];
        signs.quotedCommas = signs.quotedCommas || quotesAComma(value, opens[k]);
        signs.quoteSeparators =
            signs.quoteSeparators || ((candidates & kSplitting) && commaBesideQuote(value, opens[k]));
        if (plain && !stamp.empty() && joins < 2) {
            // The time, AM/PM mark or zone that completes the stamp tells nothing.
            const std::string joined = stamp + ' ' + std::string(value);
            if (ParseStamp(joined)) {
                stamp = joined;
                ++joins;
                continue;
            }
            if (!ParseStamp(value)) {
                bool fraction = false;
                const unsigned reading = formsAfter(stamp, value, marks, fraction);
                narrow(reading, stamp, value, true);
                if (fraction) {
                    commaFraction = true;
                    stamp = joined;
                    ++joins;
                } else {
                    ++count;
                    stamp.clear();
                }
                continue;
            }
        }
        ++count;
        if (plain && ParseStamp(value, ',')) {
            // A stamp, its seconds' fraction after "." or ",".
            stamp = value;
            joins = 0;
            if (!ParseStamp(value)) {
                commaFraction = true;
                narrow(formsReading(value, marks, opens[k]), {}, value, opens[k]);
            }
            continue;
        }
        stamp.clear();
        narrow(formsReading(value, marks, opens[k]), {}, value, opens[k]);
    }
    if (commaFraction && count <= 1)
        signs.loneStampCommas = signs.loneStampCommas || candidates == kAllForms;
    else if (commaFraction)
        signs.stampFractions = true;
    return forms;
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

// True when the heading above the rows shows "," as their column separator: it holds no ";" or TAB, and its names
// (two or more, none empty) are as many as the cells every row holds between its commas.
bool headingNamesCommaCells(std::string_view heading, const std::vector<std::string>& rows, bool blankSeparates) {
    if (heading.find_first_of(";\t") != std::string_view::npos)
        return false;
    int names = 0;
    for (std::size_t from = 0; from <= heading.size(); ++names) {
        const Cell cell = cellAt(heading, from, ",", blankSeparates);
        if (trimBlanks(cell.text).empty())
            return false;
        from = cell.end + 1;
    }
    return names >= 2 && std::all_of(rows.begin(), rows.end(), [&](const std::string& row) {
               return commaCellCount(row, blankSeparates) == names;
           });
}

// True when a value groups its thousands with "." in a way no decimal point writes: before a decimal comma
// ("15.178,43") or in two or more groups ("1.234.567").
bool groupsWithPoints(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        s.remove_prefix(1);
    std::size_t i = 0;
    while (i < s.size() && isDigitChar(s[i]))
        ++i;
    if (i == 0 || i > 3 || s[0] == '0')
        return false;
    int groups = 0;
    while (i + 3 < s.size() && s[i] == '.' && isDigitChar(s[i + 1]) && isDigitChar(s[i + 2]) && isDigitChar(s[i + 3]) &&
           (i + 4 == s.size() || !isDigitChar(s[i + 4]))) {
        i += 4;
        ++groups;
    }
    if (groups == 0)
        return false;
    if (i == s.size())
        return groups >= 2;
    if (s[i] != ',' || i + 1 == s.size())
        return false;
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i) + 1, s.end(), isDigitChar);
}

// True when a cell of the rows shows "." as the group mark (groupsWithPoints), in quotes or not: every cell (rowCells)
// is tried as a whole and in its pieces between commas outside quotes ("0,1.234.567,25.969"); a sign before
// it belongs to it. A text cell ("lot 1.234.567", "A1.234.567", "FIC-101.001.002", "IP 192.168.001.010") shows
// nothing of how the numbers are written.
bool showsPointGroups(const std::vector<std::string>& rows, bool blankSeparates, const NumberLocale& locale) {
    for (const std::string& row : rows)
        for (const Cell& cell : rowCells(row, CellSplit{false, blankSeparates, locale})) {
            if (groupsWithPoints(cell.text))
                return true;
            const std::string_view value = std::string_view(row).substr(cell.begin, cell.end - cell.begin);
            for (const Cell& piece : commaPieces(value, cell.quoted))
                if (groupsWithPoints(piece.text))
                    return true;
        }
    return false;
}

} // namespace

namespace {

// Whether blanks separate the values of lines none of which reads as data in its first two values: where the first line
// that begins with a number (IsDataLine) holds a word (a text cell second: "0,ok,50"), as they separate its values;
// where it holds none, they do; none where no line begins with a number.
template <class Lines, class Text>
std::optional<bool> blankSeparatesAmongTextCells(const Lines& lines, Text text, const NumberLocale& locale) {
    for (const auto& line : lines)
        if (const std::string_view first = text(line); IsDataLine(first, locale))
            return !holdsText(first, 0, first.size(), quoteEvents(first, true)) || BlankSeparatesValues(first);
    return std::nullopt;
}

} // namespace

bool ReadsAsDataLine(std::string_view line, const NumberLocale& locale) {
    int read = 0;
    for (std::size_t from = 0; from <= line.size();) {
        const std::size_t end = std::min(line.find_first_of(kColumnSeparators, from), line.size());
        std::string_view piece = line.substr(from, end - from);
        from = end + 1;
        if (piece.starts_with('"'))
            piece.remove_prefix(1);
        if (piece.ends_with('"'))
            piece.remove_suffix(1);
        if (piece.empty())
            continue;
        if (!ReadsAsValue(piece, locale) && !ParseStamp(piece))
            return false;
        if (++read == 2)
            break;
    }
    return read > 0;
}

void RowJoiner::add(std::string_view line) {
    const int number = lines_ < INT_MAX ? ++lines_ : lines_;
    if (trouble_) {
        // Only whether a later quote closes the cell is still to be found.
        if (!trouble_->closed)
            scanQuotes(line, 0, quoted_, *blankSeparates_, [&](std::size_t, QuoteEvent e) {
                trouble_->closed = e == QuoteEvent::Closes;
                return trouble_->closed;
            });
        return;
    }
    if (!blankSeparates_) {
        if (!ReadsAsDataLine(line, locale_)) {
            waiting_.push_back({std::string(line), number});
            return;
        }
        decide(BlankSeparatesValues(line));
    }
    join(line, number);
}

void RowJoiner::decide(bool blankSeparates) {
    blankSeparates_ = blankSeparates;
    std::vector<Row> waiting = std::move(waiting_);
    waiting_.clear();
    for (const Row& line : waiting)
        if (!trouble_)
            join(line.text, line.line);
        else
            add(line.text);
}

void RowJoiner::join(std::string_view line, int number) {
    if (quoted_ && ReadsAsDataLine(line, locale_)) {
        // The cell would take in a line of data: the text is not read.
        trouble_ = QuoteTrouble{rowStart_, row_.substr(0, row_.find('\n')), false};
        row_.clear();
        add(line);
        return;
    }
    if (quoted_) {
        row_ += '\n';
    } else {
        row_.clear();
        rowStart_ = number;
    }
    // A doubled quote never spans a line end.
    scanQuotes(line, 0, quoted_, *blankSeparates_, [](std::size_t, QuoteEvent) { return false; });
    row_.append(line);
    if (!quoted_) {
        done_.push_back({std::move(row_), rowStart_});
        row_.clear();
    }
}

void RowJoiner::finish() {
    if (!blankSeparates_)
        decide(blankSeparatesAmongTextCells(
                   waiting_, [](const Row& line) { return std::string_view(line.text); }, locale_)
                   .value_or(true));
    if (!quoted_ || trouble_)
        return;
    // A cell that runs on to the end of the text has taken in no line of data (join refuses that): where it opens in a
    // line that is no data line either (a footer's or a note's quote), it alters no row, and its lines stay one row
    // that is no data. One that opens inside a line of data, or of what the import takes for one, leaves that row
    // unread.
    const std::string_view first = std::string_view(row_).substr(0, row_.find('\n'));
    if (ReadsAsDataLine(first, locale_) || IsDataLine(first, locale_)) {
        trouble_ = QuoteTrouble{rowStart_, std::string(first), false};
        return;
    }
    done_.push_back({std::move(row_), rowStart_});
    row_.clear();
    quoted_ = false;
}

std::vector<RowJoiner::Row> RowJoiner::take() {
    std::vector<Row> rows = std::move(done_);
    done_.clear();
    return rows;
}

std::string QuoteTroubleText(const QuoteTrouble& trouble) {
    return "Line " + std::to_string(trouble.line) + " (" + shownLine(trouble.text) +
           ") opens a value in double quotes " +
           (trouble.closed ? "that runs on over lines of data." : "that no quote closes.");
}

namespace {

// True when a line read as blanks would separate it shows a ";" or TAB that separates its cells (firmSeparators): a
// quoted cell after a blank is one value, whatever TAB or ";" it holds, and so is a text cell between blanks
// ("mode=AUTO;SP=45").
bool showsFirmSeparator(std::string_view line) {
    const std::vector<QuoteEvent> events = quoteEvents(line, true);
    const std::vector<bool> firm = firmSeparators(line, events, NumberLocale{});
    return std::find(firm.begin(), firm.end(), true) != firm.end();
}

} // namespace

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

bool EndsInsideQuotes(std::string_view row, bool blankSeparates) {
    bool quoted = false;
    scanQuotes(row, 0, quoted, blankSeparates, [](std::size_t, QuoteEvent) { return false; });
    return quoted;
}

TextRows SplitText(std::string_view text, const NumberLocale& locale) {
    TextRows out;
    RowJoiner joiner(locale);
    auto takeRows = [&] {
        for (RowJoiner::Row& row : joiner.take())
            if (!row.text.empty()) {
                out.rows.push_back(std::move(row.text));
                out.lines.push_back(row.line);
            }
    };
    for (const std::string& line : textfile::splitLines(text)) {
        if (!joiner.wantsLines())
            break;
        joiner.add(line);
        takeRows();
    }
    joiner.finish();
    takeRows();
    out.trouble = joiner.trouble();
    return out;
}

std::vector<std::string> SplitIntoRows(std::string_view text, const NumberLocale& locale) {
    TextRows split = SplitText(text, locale);
    if (split.trouble) {
        const std::vector<std::string> lines = textfile::splitLines(text);
        const std::size_t first = static_cast<std::size_t>(split.trouble->line - 1);
        std::string rest;
        for (std::size_t k = first; k < lines.size(); ++k)
            rest += (k > first ? "\n" : "") + lines[k];
        split.rows.push_back(std::move(rest));
    }
    return std::move(split.rows);
}

namespace {

// What settles a text's form where its rows leave more than one open.
struct FormContext {
    const FormSigns& signs;
    bool commaLocale;  // the desktop's decimal mark is ","
    bool headingNames; // the heading names the comma-separated cells
};

// One sign that settles the form: where it holds and some of the forms still open are among those it keeps, the
// others are given up.
struct FormRule {
    bool (*holds)(const FormContext&);
    unsigned keeps;
};

// The order in which a text's signs settle its form where its rows read in more than one: first whether "," separates
// values or belongs to the numbers, then which mark it is. Each rule only narrows what the rules before it left open
// (where it would leave nothing or change nothing it is passed over), and the desktop speaks only after the text's own
// signs.
constexpr FormRule kFormRules[] = {
    // A stamp whose seconds end in "," and digits in a row with other values: "," separates nothing.
    {[](const FormContext& c) { return c.signs.stampFractions; }, kWhole},
    // Numbers with "," between them and a word among them ("0,50,OK"): "," separates.
    {[](const FormContext& c) { return c.signs.commaWords; }, kSplitting},
    // A comma right beside a quoted cell: "," separates.
    {[](const FormContext& c) { return c.signs.quoteSeparators; }, kSplitting},
    // A stamp alone in its row but for "," and digits after its seconds: "," separates.
    {[](const FormContext& c) { return c.signs.loneStampCommas; }, kSplitting},
    // The heading directly above names the comma-separated cells: "," separates.
    {[](const FormContext& c) { return c.headingNames; }, kSplitting},
    // ";" between the values: "," is the decimal mark.
    {[](const FormContext& c) { return c.signs.semicolons; }, kDecimalComma},
    // Only the desktop is left to speak: a decimal-comma desktop keeps "," for its numbers where it can.
    {[](const FormContext& c) { return c.commaLocale; }, kDecimalComma},
    // Else "," separates values where it can.
    {[](const FormContext&) { return true; }, kSplitting},
    // Among values "," separates, a number with a decimal point makes a quoted comma a group mark...
    {[](const FormContext& c) { return c.signs.pointNumbers; }, kCommaSeparates},
    // ... where none does, a decimal-comma desktop reads a quoted comma as its decimal mark...
    {[](const FormContext& c) { return c.commaLocale && c.signs.quotedCommas; }, kQuotedDecimalComma},
    // ... and any other as a group mark; where "," belongs to the numbers, "." is the decimal point.
    {[](const FormContext&) { return true; }, kCommaSeparates},
    {[](const FormContext&) { return true; }, kDecimalPoint},
};

} // namespace

FormDecision DecideNumberForm(const std::vector<std::string>& rows, const NumberLocale& locale,
                              std::string_view heading) {
    constexpr NumberForm kForms[] = {NumberForm::CommaSeparates, NumberForm::DecimalComma, NumberForm::DecimalPoint,
                                     NumberForm::QuotedDecimalComma};
    const bool blankSeparates = BlankSeparatesValues(rows, locale);
    const bool pointGroups = showsPointGroups(rows, blankSeparates, locale);
    // The forms each row reads in.
    std::vector<unsigned> rowForms(rows.size(), kAllForms);
    unsigned open = kAllForms;
    FormSigns signs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rowForms[i] = formsOfRow(rows[i], locale, blankSeparates, pointGroups, signs);
        open &= rowForms[i];
    }
    if (open == 0) {
        // The text's form is the one most rows read in (of equally many, the one its earliest such row reads in);
        // the first row that does not read in it is the one that contradicts the others.
        std::size_t bestCount = 0, bestFirst = rows.size();
        unsigned best = 0;
        for (NumberForm f : kForms) {
            const unsigned bit = bitOf(f);
            std::size_t count = 0, first = rows.size();
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rowForms[i] & bit) {
                    ++count;
                    first = std::min(first, i);
                }
            if (count > bestCount || (count == bestCount && count > 0 && first < bestFirst)) {
                bestCount = count;
                bestFirst = first;
                best = bit;
            }
        }
        std::size_t odd = 0;
        while (odd + 1 < rows.size() && (rowForms[odd] & best))
            ++odd;
        return FormDecision{std::nullopt, static_cast<int>(std::min<std::size_t>(odd, INT_MAX)), pointGroups};
    }
    const bool twoRoles = (open & kSplitting) && (open & kWhole);
    const FormContext context{signs, locale.decimal == ',',
                              twoRoles && headingNamesCommaCells(heading, rows, blankSeparates)};
    for (const FormRule& rule : kFormRules)
        if ((open & rule.keeps) != 0 && (open & ~rule.keeps) != 0 && rule.holds(context))
            open &= rule.keeps;
    FormDecision d;
    d.pointGroups = pointGroups;
    for (NumberForm f : kForms)
        if (open == bitOf(f))
            d.form = f;
    return d;
}

NumMatrix::NumMatrix(int firstRow, int lastRow, int firstCol, int lastCol)
    : firstRow_(firstRow), lastRow_(lastRow), firstCol_(firstCol), lastCol_(lastCol),
      cells_(static_cast<std::size_t>(std::clamp(lastRow - firstRow + 1, 0, kMaxStoredRows)) * kMaxStoredCols) {}

int NumMatrix::storedIndex(int row, int col) const {
    const int r = row - firstRow_, c = col - firstCol_;
    if (row > lastRow_ || col > lastCol_ || r < 0 || c < 0 || r >= kMaxStoredRows || c >= kMaxStoredCols)
        return -1;
    return r * kMaxStoredCols + c;
}

double NumMatrix::at(int row, int col) const {
    const int k = storedIndex(row, col);
    return k < 0 ? 0.0 : cells_[static_cast<std::size_t>(k)];
}

void NumMatrix::set(int row, int col, double v) {
    const int k = storedIndex(row, col);
    if (k >= 0)
        cells_[static_cast<std::size_t>(k)] = v;
}

int DimCount(const std::optional<NumMatrix>& m, int dimension) {
    if (!m)
        return -1;
    if (dimension == 1)
        return m->rowCount();
    if (dimension == 2)
        return m->colCount();
    return -1;
}

RowValues SplitRowIntoNum(std::string_view row, int rowNumber, ConversionState& state, const Options& options,
                          const TimeBase& time, double previousTime, const NoticeSink& notices) {
    RowValues result;
    if (row.empty()) {
        result.ok = false;
        record(state, options, notices,
               "Row #" + signedNumber(rowNumber) + " is empty and cannot be split into numerical values.", "Error");
        return result;
    }
    std::vector<double> values;
    bool dateFound = false;
    const char stampDecimal = stampDecimalMark(options);
    const bool blankSeparates = options.blankSeparates ? *options.blankSeparates : BlankSeparatesValues(row);
    const bool commaSeparates = options.form ? commaSplits(*options.form) : CommaSeparatesColumns(options.locale);
    const std::vector<Cell> cells = rowCells(row, CellSplit{commaSeparates, blankSeparates, options.locale});
    // Where "," belongs to the numbers, a piece of nothing but commas holds no value; a quoted cell always holds one.
    auto holdsValue = [](const Cell& cell) {
        return cell.quoted || cell.text.find_first_not_of(',') != std::string::npos;
    };
    std::size_t next = 0; // the cell after the one taken

    // One cell in the next column; a date/time stamp not in quotes may take up to two following cells not in
    // quotes.
    auto takeCell = [&](const Cell& cell) {
        const std::string_view token = cell.text;
        const int column = options.firstCol + static_cast<int>(values.size());
        if (auto v = options.form ? cellNumber(cell, *options.form, Marks{options.locale, true, options.pointGroups})
                                  : LocaleNumber(token, options.locale)) {
            values.push_back(*v);
            return;
        }
        // A comma in a quoted cell separates nothing: after a stamp's seconds it is their fraction's mark.
        std::optional<Stamp> read = ParseStamp(token, cell.quoted ? ',' : stampDecimal);
        if (!read) {
            result.ok = false;
            values.push_back(0.0);
            addReplaced(state, 1);
            record(state, options, notices,
                   "Row #" + signedNumber(rowNumber) + ", Col #" + signedNumber(column) + ": " +
                       std::string(token.substr(0, 100)) + " is non-numeric.  Value set to 0.",
                   "Error");
            return;
        }
        std::string stamp(token);
        for (int piece = 0; !cell.quoted && piece < 2; ++piece) {
            std::size_t p = next;
            while (p < cells.size() && !holdsValue(cells[p]))
                ++p;
            if (p >= cells.size() || cells[p].quoted)
                break;
            const char separator = row[cells[p - 1].end];
            const std::string candidate = stamp + separator + cells[p].text;
            auto joined = ParseStamp(candidate, stampDecimal);
            if (!joined)
                break;
            stamp = candidate;
            read = joined;
            next = p + 1;
        }
        // Without a time zero the row's first stamp is its own.
        const Stamp& zero = time.zero ? *time.zero : result.firstStamp ? *result.firstStamp : *read;
        const double seconds = SecondsBetween(zero, *read);
        double v = seconds / time.secondsPerUnit;
        if (!(v > previousTime)) {
            const double dayCount = read->dayCount();
            const double nextDay = (seconds + 86400.0) / time.secondsPerUnit;
            if (dayCount >= 0 && dayCount <= 1 && nextDay > previousTime) {
                v = nextDay;
            } else {
                const std::string message = "Row #" + signedNumber(rowNumber) + ", Col #" + signedNumber(column) +
                                            ": Date/Time Value (" + formatPattern(v, "0.0#####") +
                                            ") is less than previous Date/Time Value (" +
                                            formatPattern(previousTime, "0.0#####") + ")";
                record(state, options, notices, message, "Date/Time Stamp Out-of-Order");
            }
        }
        if (!dateFound) {
            dateFound = true;
            state.dateTimeColumn = column;
            result.dateText = stamp;
            result.firstStamp = *read;
        }
        values.push_back(v);
    };

    while (next < cells.size()) {
        const Cell& cell = cells[next++];
        if (holdsValue(cell))
            takeCell(cell);
    }

    if (values.empty()) {
        // Nothing but separators.
        result.ok = false;
        record(state, options, notices, "Row #" + signedNumber(rowNumber) + " contains only row separators.", "Error");
        state.dateTimeColumn = options.firstCol - 1;
        return result;
    }
    if (!dateFound)
        state.dateTimeColumn = options.firstCol - 1;
    result.values = std::move(values);
    return result;
}

namespace {

MatrixResult formMatrix(const std::vector<std::string>& rows, ConversionState& state, const Options& options,
                        const NoticeSink& notices, bool& ok) {
    MatrixResult result;
    if (rows.empty()) {
        ok = false;
        record(state, options, notices, "varRows is an empty or non-array variant.\r\nFormNumMatrix aborted.",
               "Error: Procedure Aborted");
        return result;
    }
    const int first = options.firstRow;
    const int last = first + static_cast<int>(std::min<std::size_t>(rows.size(), INT_MAX / 2)) - 1;
    // The data rows (IsDataLine) tell how the text writes its values, as the import keeps them; the others (headings,
    // notes, a footer among pasted lines) tell nothing. A text without data rows is told by all of them.
    std::vector<std::string> dataRows;
    std::vector<std::size_t> dataIndex;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (IsDataLine(rows[k], options.locale)) {
            dataRows.push_back(rows[k]);
            dataIndex.push_back(k);
        }
    if (dataRows.empty()) {
        dataRows = rows;
        for (std::size_t k = 0; k < rows.size(); ++k)
            dataIndex.push_back(k);
    }
    const auto rowIndex = [&](std::size_t d) { return static_cast<int>(std::min<std::size_t>(dataIndex[d], INT_MAX)); };
    Options formed = options;
    if (!formed.blankSeparates)
        formed.blankSeparates = BlankSeparatesValues(dataRows, options.locale);
    // A quoted cell that no quote closes holds the rest of the text: nothing of it reads as meant.
    for (std::size_t d = 0; d < dataRows.size(); ++d)
        if (EndsInsideQuotes(dataRows[d], *formed.blankSeparates)) {
            ok = false;
            result.unclosedQuoteRow = rowIndex(d);
            record(state, options, notices,
                   "Row #" + signedNumber(first + result.unclosedQuoteRow) +
                       " opens a value in double quotes that no quote closes.",
                   "Error");
            return result;
        }
    // One form for every row. The heading is the line directly above the first data row, where the caller gives none.
    if (!formed.form) {
        const std::string_view heading =
            options.heading.empty() && dataIndex[0] > 0 ? std::string_view(rows[dataIndex[0] - 1]) : options.heading;
        const FormDecision decision = DecideNumberForm(dataRows, options.locale, heading);
        if (!decision.form) {
            ok = false;
            result.contradictingRow = rowIndex(static_cast<std::size_t>(decision.contradictingRow));
            record(state, options, notices,
                   "Row #" + signedNumber(first + result.contradictingRow) +
                       " writes its numbers in a form that contradicts the other rows.",
                   "Error");
            return result;
        }
        formed.form = decision.form;
        formed.pointGroups = decision.pointGroups;
    }
    const int firstCol = options.firstCol;
    // Elapsed time in the unit the unit text names: hours, minutes or seconds.
    const char unit = state.unit.empty() ? '\0' : static_cast<char>(state.unit[0] | 0x20);
    TimeBase time;
    time.secondsPerUnit = unit == 'h' ? 3600.0 : unit == 'm' ? 60.0 : 1.0;
    int firstValid = first;
    std::optional<NumMatrix> m;
    // The values of matrix row i - 1 as its row left them (empty for an unusable row), for the time check.
    std::vector<double> previousRow;

    for (int i = first; i <= last; ++i) {
        const std::string_view row = rows[static_cast<std::size_t>(i - first)];
        RowValues rv;
        if (!time.zero) {
            // The first stamped row's first stamp becomes time zero (its cell 0).
            rv = SplitRowIntoNum(row, i, state, formed, time, kNoPreviousTime, notices);
            const int dt = state.dateTimeColumn;
            if (rv.values && rv.firstStamp && dt >= firstCol && dt - firstCol < static_cast<int>(rv.values->size())) {
                time.zero = rv.firstStamp;
                const char* unitName = unit == 'h' ? "hours" : unit == 'm' ? "minutes" : "seconds";
                if (unit != 'h' && unit != 'm' && unit != 's')
                    state.unit = "sec";
                if (notices)
                    notices(Notice{"Corvane",
                                   std::string("Date/Time format found and converted to ") + unitName +
                                       " from time zero (" + rv.dateText + ").",
                                   NoticeIcon::Information});
            }
        } else {
            double previous = kNoPreviousTime;
            const int dt = state.dateTimeColumn;
            if (m && dt >= m->firstCol() && dt <= m->lastCol()) {
                const std::size_t k = static_cast<std::size_t>(dt - m->firstCol());
                previous = k < previousRow.size() ? previousRow[k] : 0.0;
            }
            rv = SplitRowIntoNum(row, i, state, formed, time, previous, notices);
        }
        if (!rv.ok)
            ok = false;

        if (rv.values) {
            const std::vector<double>& v = *rv.values;
            const int vLast = firstCol + static_cast<int>(v.size()) - 1;
            if (i == firstValid) {
                m.emplace(firstValid, last, firstCol, vLast);
            } else if (vLast != m->lastCol()) {
                ok = false;
                record(state, options, notices,
                       "Row #" + signedNumber(i) + ": Upper Bound (" + signedNumber(vLast) +
                           ") not equal to previous value (" + signedNumber(m->lastCol()) + ")",
                       "Error");
                if (vLast > m->lastCol()) {
                    // The earlier rows hold zeros in the new columns.
                    addReplaced(state, static_cast<long long>(vLast - m->lastCol()) * (i - first));
                    m->widen(vLast);
                } else {
                    addReplaced(state, m->lastCol() - vLast);
                }
            }
            for (std::size_t k = 0; k < v.size() && k < static_cast<std::size_t>(kMaxStoredCols); ++k)
                m->set(i, firstCol + static_cast<int>(k), v[k]);
            previousRow = std::move(*rv.values);
            continue;
        }

        ok = false;
        previousRow.clear();
        if (i == firstValid && i == last) {
            record(state, options, notices,
                   "Row #" + signedNumber(i) + " is invalid.  No additonal rows exist to contain valid data.",
                   "Invalid Data");
            return result;
        }
        // Before any valid row the matrix has its starting single column.
        const int matrixCols = m ? m->colCount() : 1;
        if (i == firstValid)
            firstValid = i + 1;
        record(state, options, notices, "Row #" + signedNumber(i) + " is invalid.", "Invalid Row");
        addReplaced(state, matrixCols);
    }
    result.matrix = std::move(m);
    return result;
}

} // namespace

MatrixResult FormNumMatrix(const std::vector<std::string>& rows, ConversionState& state, const Options& options,
                           const NoticeSink& notices) {
    if (state.errorText.empty())
        state.errorText = "Errors";
    bool ok = true;
    MatrixResult result;
    try {
        result = formMatrix(rows, state, options, notices, ok);
    } catch (const std::bad_alloc&) {
        result.matrix.reset();
        result.outOfMemory = true;
        ReportError("FormNumMatrix", 7, "Out of memory", ok, state.errorText, notices);
    } catch (const std::exception& e) {
        result.matrix.reset();
        ReportError("FormNumMatrix", 5, e.what(), ok, state.errorText, notices);
    }
    result.ok = ok;
    if (ok && state.errorText == "Errors")
        state.errorText = "No Errors";
    return result;
}

MatrixResult FormNumMatrix(std::string_view text, ConversionState& state, const Options& options,
                           const NoticeSink& notices) {
    if (state.errorText.empty())
        state.errorText = "Errors";
    if (text.empty()) {
        record(state, options, notices, "The input string is empty and cannot be processed.", "Empty Input String");
        return MatrixResult{};
    }
    TextRows split;
    try {
        split = SplitText(text, options.locale);
    } catch (const std::exception& e) {
        bool ok = true;
        ReportError("SplitIntoRows", 7, e.what(), ok, state.errorText, notices);
        return MatrixResult{};
    }
    if (split.trouble) {
        // A quoted cell that no quote closes, or that runs on over rows of data: nothing of the text reads as meant.
        MatrixResult result;
        result.unclosedQuoteRow = static_cast<int>(std::min<std::size_t>(split.rows.size(), INT_MAX));
        record(state, options, notices,
               "Row #" + signedNumber(options.firstRow + result.unclosedQuoteRow) + " opens a value in double quotes " +
                   (split.trouble->closed ? "that runs on over rows of data." : "that no quote closes."),
               "Error");
        return result;
    }
    return FormNumMatrix(split.rows, state, options, notices);
}

void ReportError(std::string_view procedureName, int errorNumber, std::string_view description, bool& success,
                 std::string& errorText, const NoticeSink& notices) {
    const std::string text = "Error #" + signedNumber(errorNumber) + " has occurred and the " +
                             std::string(procedureName) + " procedure has been exited without completing its task.";
    if (notices)
        notices(Notice{std::string(description), text, NoticeIcon::Critical});
    success = false;
    AddLine(errorText, text);
}

} // namespace corvane::StringProcessor
