// A file's columns: the separator that parts its data rows and the kind of each column, decided from all the rows.
#include "TextReading.h"

#include <algorithm>
#include <array>
#include <map>

namespace corvane::StringProcessor {

using namespace detail;

namespace {

// The longest piece of a cell that is read for a value: longer ones are text.
constexpr std::size_t kLongestValue = 64;
// The most blank-separated pieces a stamp is written in ("03/10/2026 06:58:24 AM", "10 Mar 2026 06:58:24 PM").
constexpr std::size_t kStampPieces = 5;

// A cell that holds no value by intent: empty, or a writer's mark for a missing one.
bool missingMark(std::string_view text) {
    static constexpr std::array<std::string_view, 16> kMarks = {
        "nan", "na", "n/a", "#n/a", "#nv", "null", "none", "-nan", "-", "--", "---", "?", "#na", "nil", "n.a.", "k.a."};
    if (text.size() > 5)
        return false;
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return std::find(kMarks.begin(), kMarks.end(), lower) != kMarks.end();
}

// True when a text reads as one value in some form: a number with either mark (grouped or not) or a stamp.
bool valueInSomeForm(std::string_view text, const NumberLocale& locale) {
    if (text.empty() || text.size() > kLongestValue)
        return false;
    if (!std::any_of(text.begin(), text.end(), isDigitChar))
        return false;
    const MonthNames* months = locale.months;
    return ReadsAsValue(text, NumberLocale{'.', ',', months}) || ReadsAsValue(text, NumberLocale{',', '.', months}) ||
           ReadsAsValue(text, locale) || ParseStamp(text, '.', months).has_value();
}

// The pieces of a text between its blanks.
std::vector<std::string_view> blankPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', i), text.size());
        pieces.push_back(text.substr(i, end - i));
        i = end;
    }
    return pieces;
}

// True for a flag after a value: a mark of up to three characters with one letter at most ("*", "E", "?", "(g)").
bool isFlag(std::string_view words) {
    if (words.empty() || words.size() > 3 || contains(words, ' '))
        return false;
    return std::count_if(words.begin(), words.end(), [](char c) {
               const unsigned char u = static_cast<unsigned char>(c);
               return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
           }) <= 1;
}

// True when what follows the digits of a number goes on with it: more digits, a separator and another value, or an
// exponent ("1e400" is one number, too large, not 1 and a unit).
bool continuesNumber(std::string_view after) {
    if (after.empty())
        return false;
    if (isDigitChar(after[0]) || contains(",;\t", after[0]))
        return true;
    // A mark and a digit: one number written wrongly ("1,00.5").
    if (after[0] == '.' && after.size() > 1 && isDigitChar(after[1]))
        return true;
    if (after[0] != 'e' && after[0] != 'E')
        return false;
    const std::size_t digit = after.size() > 1 && (after[1] == '+' || after[1] == '-') ? 2 : 1;
    return digit < after.size() && isDigitChar(after[digit]);
}

} // namespace

namespace detail {

CellReading readCell(std::string_view written, const NumberLocale& locale) {
    const MonthNames* months = locale.months;
    CellReading r;
    const std::string_view text = trimBlanks(written);
    if (text.empty() || missingMark(text)) {
        r.kind = CellReading::Kind::Empty;
        return r;
    }
    if (!isDigitChar(text[0]) && text[0] != '-' && text[0] != '+' && text[0] != '.' && text[0] != ',') {
        r.kind = CellReading::Kind::Word;
        return r;
    }
    if (valueInSomeForm(text, locale)) {
        r.kind = CellReading::Kind::Value;
        r.value = std::string(text);
        return r;
    }
    // Values that blanks, TABs or ";" part ("2 3", "1;2"): the cell holds more than one.
    if (text.find_first_of(" \t;") != std::string_view::npos) {
        std::size_t pieces = 0;
        bool allValues = true;
        for (std::size_t i = 0; i < text.size() && allValues;) {
            const std::size_t end = std::min(text.find_first_of(" \t;", i), text.size());
            if (end > i) {
                allValues = valueInSomeForm(text.substr(i, end - i), locale);
                ++pieces;
            }
            i = end + 1;
        }
        if (allValues && pieces >= 2) {
            r.kind = CellReading::Kind::Values;
            return r;
        }
    }
    // The value it begins with: the longest run of its first pieces that reads as one (a stamp whose pieces blanks
    // part), or the longest start of its first piece that does with a unit after it ("50%", "25.3\xb0C"; not with a
    // date's or a range's joiner: "31-Okt-2026", "4-20 mA", "1/2 open").
    const std::vector<std::string_view> pieces = blankPieces(text);
    std::size_t taken = 0;
    std::string joined, value;
    for (std::size_t n = 0; n < pieces.size() && n < kStampPieces; ++n) {
        joined += (n > 0 ? " " : "") + std::string(pieces[n]);
        if (valueInSomeForm(joined, locale)) {
            taken = n + 1;
            value = joined;
        }
    }
    std::string rest;
    if (taken > 0) {
        for (std::size_t n = taken; n < pieces.size(); ++n)
            rest += (n > taken ? " " : "") + std::string(pieces[n]);
    } else {
        const std::string_view first = pieces[0];
        for (std::size_t end = std::min(first.size(), kLongestValue); end > 0 && value.empty(); --end)
            if (isDigitChar(first[end - 1]) && !(end < first.size() && continuesNumber(first.substr(end))) &&
                !(end < first.size() && contains("-/:.", first[end])) &&
                valueInSomeForm(first.substr(0, end), locale)) {
                value = std::string(first.substr(0, end));
                rest = std::string(trimBlanks(text.substr(end)));
            }
        if (value.empty()) {
            // Nothing but a number's characters ("1,00.5"): a value written wrongly, not a word.
            const bool numberCharacters = text.find_first_not_of("0123456789+-.,:/'") == std::string_view::npos &&
                                          std::any_of(text.begin(), text.end(), isDigitChar);
            r.kind = numberCharacters ? CellReading::Kind::Value : CellReading::Kind::Word;
            if (numberCharacters)
                r.value = std::string(text);
            return r;
        }
    }
    // A number that ends in its mark with words after it is a German ordinal or date ("3. Schicht", "5. Mai").
    if (!rest.empty() && (value.back() == '.' || value.back() == ',')) {
        r.kind = CellReading::Kind::Word;
        return r;
    }
    r.value = std::move(value);
    r.words = std::move(rest);
    // What follows may begin with another value (blanks part two numbers, "12 345 kg"); a zone offset after a stamp is
    // the stamp's.
    const std::vector<std::string_view> after = blankPieces(r.words);
    const bool anotherValue = !after.empty() && valueInSomeForm(after[0], locale) &&
                              !(isZoneOffset(after[0]) && ParseStamp(r.value, '.', months));
    r.kind = anotherValue ? CellReading::Kind::TwoValues : CellReading::Kind::ValueWithWords;
    return r;
}

std::vector<Cell> separatorCells(std::string_view row, char separator, bool runs) {
    const std::vector<QuoteEvent> events = quoteEvents(row, false);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    splitSpan(
        0, row.size(), events,
        [&](std::size_t i) {
            // In a run of TABs only the last one separates.
            return row[i] == separator &&
                   !(runs && i + 1 < row.size() && row[i + 1] == separator && events[i + 1] == QuoteEvent::Plain);
        },
        spans);
    std::vector<Cell> cells;
    cells.reserve(spans.size());
    for (const auto& [from, to] : spans) {
        std::size_t begin = from;
        // The TABs of a run before it are no part of the cell.
        while (runs && begin < to && row[begin] == separator)
            ++begin;
        Cell cell = spanCell(row, begin, to, events);
        cell.end = to;
        // TABs padding a cell of a ";" or "," file are blanks.
        if (!cell.quoted) {
            const std::size_t first = cell.text.find_first_not_of(" \t");
            cell.text = first == std::string::npos
                            ? std::string()
                            : cell.text.substr(first, cell.text.find_last_not_of(" \t") + 1 - first);
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<Cell> blankCells(std::string_view row, const MonthNames* months) {
    const std::vector<QuoteEvent> events = quoteEvents(row, true);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    splitSpan(
        0, row.size(), events, [&](std::size_t i) { return row[i] == ' '; }, spans);
    std::vector<Cell> pieces;
    for (const auto& [from, to] : spans)
        if (Cell cell = spanCell(row, from, to, events); cell.quoted || !cell.text.empty()) {
            cell.end = to;
            pieces.push_back(std::move(cell));
        }
    // A stamp's pieces are one cell: the longest run of up to five that reads as one, and a zone's offset after it.
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < pieces.size();) {
        std::size_t taken = 1;
        if (!pieces[i].quoted && !pieces[i].text.empty() && isDigitChar(pieces[i].text[0])) {
            std::string joined = pieces[i].text;
            for (std::size_t k = 1; k < kStampPieces && i + k < pieces.size() && !pieces[i + k].quoted; ++k) {
                joined += ' ' + pieces[i + k].text;
                if (ParseStamp(joined, '.', months) || ParseStamp(joined, ',', months))
                    taken = k + 1;
            }
            // An offset of hours and minutes ("+0100", "-05:00"); "-12" after a stamp is a value.
            if (taken > 1 && i + taken < pieces.size() && pieces[i + taken].text.size() >= 5 &&
                isZoneOffset(pieces[i + taken].text))
                ++taken;
        }
        Cell cell = std::move(pieces[i]);
        for (std::size_t k = 1; k < taken; ++k)
            cell.text += ' ' + pieces[i + k].text;
        cell.end = pieces[i + taken - 1].end;
        cells.push_back(std::move(cell));
        i += taken;
    }
    return cells;
}

std::vector<Cell> layoutSplit(std::string_view row, char separator, bool runs, const MonthNames* months) {
    return separator == ' ' ? blankCells(row, months) : separatorCells(row, separator, runs);
}

namespace {

// Whether a TAB file parts its cells by runs of TABs only (the program's grid files).
bool tabRunsOnly(const std::vector<std::string>& rows) {
    bool any = false;
    for (const std::string& row : rows) {
        const std::vector<QuoteEvent> events = quoteEvents(row, false);
        std::size_t run = 0;
        for (std::size_t i = 0; i <= row.size(); ++i) {
            if (i < row.size() && row[i] == '\t' && events[i] == QuoteEvent::Plain) {
                ++run;
                continue;
            }
            // A single TAB between two cells (not at the row's end): single TABs part the file.
            if (run == 1 && i < row.size() && i > 1)
                return false;
            any = any || run >= 2;
            run = 0;
        }
    }
    return any;
}

// How many times the separator stands between two characters of a row, quotes left aside (a run of blanks once).
std::size_t separatorsIn(std::string_view row, char separator) {
    const std::string_view inner = separator == ' ' ? trimBlanks(row) : row;
    std::size_t n = 0;
    for (std::size_t i = 0; i < inner.size(); ++i)
        n += inner[i] == separator && !(separator == ' ' && i > 0 && inner[i - 1] == ' ') ? 1 : 0;
    return n;
}

struct Candidate {
    FileLayout layout;
    std::size_t valueColumns = 0;
};

// The layout that one separator gives the rows, when it parts them steadily into two cells or more.
std::optional<Candidate> tryLayout(const std::vector<std::string>& rows, char separator, bool runs,
                                   const NumberLocale& locale, std::string_view heading) {
    const MonthNames* months = locale.months;
    // Most rows not parted at all: nothing to split (a separator inside one long note costs no more than a look).
    std::size_t shown = 0;
    for (const std::string& row : rows)
        shown += separatorsIn(row, separator) > 0 ? 1 : 0;
    if (shown * 2 < rows.size())
        return std::nullopt;
    std::vector<std::vector<Cell>> split;
    split.reserve(rows.size());
    for (const std::string& row : rows)
        split.push_back(layoutSplit(row, separator, runs, months));
    // Columns empty in every row at the rows' ends are separators there (a ";" or TAB at every row's end).
    std::size_t widest = 0;
    for (const auto& cells : split)
        widest = std::max(widest, cells.size());
    std::vector<bool> filled(widest, false);
    for (const auto& cells : split)
        for (std::size_t j = 0; j < cells.size(); ++j)
            filled[j] = filled[j] || cells[j].quoted || !cells[j].text.empty();
    std::size_t lead = 0;
    while (lead < widest && !filled[lead])
        ++lead;
    if (lead == widest)
        return std::nullopt;
    // Empty columns at the end are columns where the heading names them.
    std::size_t named = 0;
    if (!heading.empty()) {
        const std::vector<Cell> names = layoutSplit(heading, separator, runs, months);
        for (std::size_t j = 0; j < names.size(); ++j)
            if (names[j].quoted || !names[j].text.empty())
                named = j + 1;
    }
    std::size_t last = widest;
    while (last > lead && last > named && !filled[last - 1])
        --last;
    // The number of cells of a row from the first column that holds something to the last.
    const auto countOf = [&](const std::vector<Cell>& cells) {
        const std::size_t n = std::min(cells.size(), last);
        return n > lead ? n - lead : 0;
    };
    std::map<std::size_t, std::size_t> counts;
    for (const auto& cells : split)
        ++counts[countOf(cells)];
    std::size_t n = 0, most = 0;
    for (const auto& [count, rowsWith] : counts)
        if (rowsWith >= most) {
            n = count;
            most = rowsWith;
        }
    if (n < 2)
        return std::nullopt;
    // Steady: two thirds of the rows have n cells, or half of them and the rest more (a separator in a note).
    std::size_t more = 0;
    for (const auto& [count, rowsWith] : counts)
        if (count > n)
            more += rowsWith;
    if (most * 3 < rows.size() * 2 && !(most * 2 >= rows.size() && most + more == rows.size()))
        return std::nullopt;
    // Each column's kind from the rows of n cells or more.
    Candidate c;
    c.layout.separator = separator;
    c.layout.tabRuns = runs;
    c.layout.leading = lead;
    c.layout.columns = n;
    c.layout.text.assign(n, false);
    // Rows whose cells hold values that another separator parts ("2 3", "1;2") are parted otherwise.
    std::size_t parted = 0;
    for (std::size_t j = 0; j < n; ++j) {
        // Its cells that begin with a value (alone, with words after it, or with another value after a blank), those
        // that are values (alone, or with the column's unit), and its words.
        std::size_t rowsN = 0, beginWithValue = 0, plain = 0, words = 0;
        // The words after values, each with how many cells carry it and whether their values differ.
        struct Unit {
            std::size_t cells = 0;
            std::string value;
            bool varies = false;
        };
        std::map<std::string, Unit> units;
        // The rows of n cells, and those of more (a separator in a note): the last column of those holds the rest of
        // the row.
        for (std::size_t k = 0; k < split.size(); ++k) {
            const auto& cells = split[k];
            const std::size_t count = countOf(cells);
            if (count < n)
                continue;
            ++rowsN;
            const Cell& cell = cells[lead + j];
            const std::string_view rest =
                count > n && j + 1 == n
                    ? trimBlanks(std::string_view(rows[k]).substr(cell.begin, cells[lead + count - 1].end - cell.begin))
                    : std::string_view(cell.text);
            const CellReading r = readCell(rest, locale);
            switch (r.kind) {
            case CellReading::Kind::Empty:
                break;
            case CellReading::Kind::Value:
                ++beginWithValue;
                ++plain;
                break;
            case CellReading::Kind::ValueWithWords: {
                ++beginWithValue;
                Unit& u = units[r.words];
                u.varies = u.varies || (u.cells > 0 && u.value != r.value);
                u.value = r.value;
                ++u.cells;
                break;
            }
            case CellReading::Kind::TwoValues:
                ++beginWithValue;
                break;
            case CellReading::Kind::Values:
                ++beginWithValue;
                ++parted;
                break;
            case CellReading::Kind::Word:
                ++words;
                break;
            }
        }
        // A unit counts where most of the column's rows carry it, after values that differ where the column holds
        // no value alone: one text in every row ("1.234.567 lot", "3. Schicht") is a note repeated. Values with a
        // flag ("*", "E", "(g)") count where the column holds values alone too.
        std::string unitWords;
        std::size_t unit = 0;
        for (const auto& [after, u] : units)
            if ((u.varies || plain > 0) && u.cells > unit) {
                unit = u.cells;
                unitWords = after;
            }
        if (unit * 2 <= rowsN)
            unit = 0;
        std::size_t flagged = 0;
        for (const auto& [after, u] : units)
            if (plain > 0 && isFlag(after) && !(unit > 0 && after == unitWords))
                flagged += u.cells;
        const std::size_t values = plain + unit + flagged;
        // A text column: no cell begins with a value but words; or those that do are mostly notes ("3. Schicht",
        // "12 345 kg"), not values; or words outnumber them more than twice. Words among values are a value column's
        // flags and bad readings.
        c.layout.text[j] = beginWithValue == 0 ? words > 0 : values * 2 < beginWithValue || words > 2 * beginWithValue;
        c.valueColumns += !c.layout.text[j] && values > 0 ? 1 : 0;
    }
    if (parted * 4 > rows.size())
        return std::nullopt;
    return c;
}

} // namespace

std::optional<FileLayout> decideLayout(const std::vector<std::string>& rows, const NumberLocale& locale,
                                       std::string_view heading) {
    if (rows.empty())
        return std::nullopt;
    std::optional<Candidate> best;
    const auto shows = [&](char separator) {
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) { return contains(row, separator); });
    };
    // Blanks separate only where no TAB or ";" parts the rows steadily.
    for (const char separator : {'\t', ';', ',', ' '}) {
        if (!shows(separator) || (separator == ' ' && best && best->layout.separator != ','))
            continue;
        const bool runs = separator == ' ' || (separator == '\t' && tabRunsOnly(rows));
        std::optional<Candidate> c = tryLayout(rows, separator, runs, locale, heading);
        if (c && c->valueColumns > 0 && (!best || c->valueColumns > best->valueColumns))
            best = std::move(c);
    }
    if (!best)
        return std::nullopt;
    return best->layout;
}

std::vector<Cell> layoutCells(std::string_view row, const FileLayout& layout, const NumberLocale& locale) {
    const MonthNames* months = locale.months;
    std::vector<Cell> cells = layoutSplit(row, layout.separator, layout.tabRuns, months);
    cells.erase(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(layout.leading, cells.size())));
    // Empty cells at the row's end beyond the file's columns are separators at its end.
    while (cells.size() > layout.columns && !cells.back().quoted && cells.back().text.empty())
        cells.pop_back();
    // A row with more cells than the file's columns: the separator inside a note (its first text column, or the cells
    // after the file's columns where it has none) is part of the note.
    if (cells.size() > layout.columns) {
        const auto text = std::find(layout.text.begin(), layout.text.end(), true);
        if (text != layout.text.end() || cells.size() > layout.columns + 1) {
            const std::size_t j =
                text != layout.text.end() ? static_cast<std::size_t>(text - layout.text.begin()) : layout.columns;
            const std::size_t extra = cells.size() - layout.columns - (text != layout.text.end() ? 0 : 1);
            Cell& note = cells[j];
            note.text = std::string(trimBlanks(row.substr(note.begin, cells[j + extra].end - note.begin)));
            note.end = cells[j + extra].end;
            note.quoted = false;
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(j + 1),
                        cells.begin() + static_cast<std::ptrdiff_t>(j + extra + 1));
        }
    }
    // Each cell of a value column read once (a lone cell whatever its column).
    std::vector<CellReading> readings(cells.size());
    for (std::size_t j = 0; j < cells.size() && j < layout.columns; ++j)
        if (!layout.text[j] || cells.size() == 1)
            readings[j] = readCell(cells[j].text, locale);
    // A line of one cell among rows of several ("3. Stufe gestartet", "12:30 step applied") is a note unless it is
    // one value alone, and so is a row whose value columns hold more words than values.
    bool noteLine = false;
    if (cells.size() == 1 && layout.columns >= 2) {
        noteLine = readings[0].kind != CellReading::Kind::Value;
    } else if (cells.size() >= 2) {
        std::size_t words = 0, values = 0;
        for (std::size_t j = 0; j < cells.size() && j < layout.columns; ++j)
            if (!layout.text[j]) {
                const CellReading::Kind kind = readings[j].kind;
                words += kind == CellReading::Kind::Word ? 1 : 0;
                values += kind != CellReading::Kind::Word && kind != CellReading::Kind::Empty ? 1 : 0;
            }
        noteLine = words > values;
    }
    for (std::size_t j = 0; j < cells.size(); ++j) {
        Cell& cell = cells[j];
        if (!cell.quoted && cell.text.empty()) {
            cell.missing = true;
            continue;
        }
        // A text column's cell, a cell beyond the file's columns (a note only one row has) and a note line are text.
        if (j >= layout.columns || layout.text[j] || noteLine) {
            cell.textColumn = true;
            continue;
        }
        if (!readings[j].value.empty()) {
            cell.text = std::move(readings[j].value);
            cell.value = true;
        }
    }
    return cells;
}

bool beginsWithValueCell(std::string_view row, const FileLayout& layout, const NumberLocale& locale) {
    const std::vector<Cell> cells = layoutCells(row, layout, locale);
    if (cells.empty())
        return false;
    // An empty cell of a text column first (a note column that most rows leave empty) begins a row of data; a note
    // there or a note line ("3. Stufe gestartet"), or a value column's missing value (a row without its time), does
    // not.
    return layout.text[0] ? cells[0].missing : !cells[0].missing && !cells[0].textColumn;
}

std::string layoutRow(std::string_view row, const FileLayout& layout, const NumberLocale& locale) {
    const std::vector<Cell> cells = layoutCells(row, layout, locale);
    // A row the layout does not fit (values that another separator parts inside a cell) tells its form as written:
    // "14,0;60,00" among rows of "2.0,60.00" contradicts them.
    const bool fits = std::none_of(cells.begin(), cells.end(), [&](const Cell& cell) {
        return !cell.textColumn && !cell.missing && !cell.value &&
               readCell(cell.text, locale).kind == CellReading::Kind::Values;
    });
    if (!fits)
        return std::string(row);
    std::string out;
    bool first = true;
    for (const Cell& cell : cells) {
        if (!first)
            out += layout.separator;
        first = false;
        if (cell.missing)
            continue;
        if (cell.textColumn || !cell.value) {
            out += 'x';
            continue;
        }
        if (!cell.quoted) {
            out += cell.text;
            continue;
        }
        out += '"';
        for (const char ch : cell.text)
            out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        out += '"';
    }
    return out;
}

} // namespace detail

} // namespace corvane::StringProcessor
