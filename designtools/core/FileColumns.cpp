// A file's columns: the separator that parts its data rows and the kind of each column, decided from all the rows.
#include "TextFile.h"
#include "TextReading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

namespace corvane::StringProcessor {

using namespace detail;

namespace {

using Kind = CellReading::Kind;

// The longest piece of a cell that is read for a value: longer ones are text.
constexpr std::size_t kLongestValue = 64;
// More cells than a row of any file has: a separator that parts a row into so many parts a note.
constexpr std::size_t kMostCells = 1024;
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
    if (text.size() > kLongestValue || std::none_of(text.begin(), text.end(), isDigitChar))
        return false;
    const MonthNames* months = locale.months;
    return ReadsAsValue(text, NumberLocale{'.', ',', months}) || ReadsAsValue(text, NumberLocale{',', '.', months}) ||
           ReadsAsValue(text, locale) || ParseStamp(text, '.', months).has_value();
}

// The pieces of a text between its blanks (or the given separators), runs of them one.
std::vector<std::string_view> blankPieces(std::string_view text, std::string_view between = " ") {
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = std::min(text.find_first_of(between, i), text.size());
        if (end > i)
            pieces.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    return pieces;
}

// A letter of any script (a byte of UTF-8 or Latin-1 beyond ASCII counts as one).
bool isLetter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

// True when what follows a number's digits goes on with it: digits, a separator, a mark and a digit ("1,00.5"), "e9".
bool continuesNumber(std::string_view after) {
    if (after.empty())
        return false;
    if (isDigitChar(after[0]) || contains(",;\t", after[0]) ||
        (after[0] == '.' && after.size() > 1 && isDigitChar(after[1])))
        return true;
    if (after[0] != 'e' && after[0] != 'E')
        return false;
    const std::size_t digit = after.size() > 1 && (after[1] == '+' || after[1] == '-') ? 2 : 1;
    return digit < after.size() && isDigitChar(after[digit]);
}

// "AM" or "PM" for a mark of the morning or afternoon written with dots ("a.m.", "p.m.", German "vorm.", "nachm.").
std::string_view dottedMeridiem(std::string_view words) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kMarks = {
        {{"a.m.", "AM"}, {"p.m.", "PM"}, {"vorm.", "AM"}, {"nachm.", "PM"}}};
    for (const auto& [mark, meaning] : kMarks)
        if (sameLetters(words, mark))
            return meaning;
    return {};
}

} // namespace

namespace detail {

CellReading readCell(std::string_view written, const NumberLocale& locale) {
    const MonthNames* months = locale.months;
    const std::string_view text = trimBlanks(written);
    if (text.empty() || missingMark(text))
        return {Kind::Empty, {}, {}};
    if (!isDigitChar(text[0]) && text[0] != '-' && text[0] != '+' && text[0] != '.' && text[0] != ',')
        return {Kind::Word, {}, {}};
    if (valueInSomeForm(text, locale))
        return {Kind::Value, std::string(text), {}};
    // The longest run of its first pieces between blanks that reads as one value (a stamp whose pieces blanks part).
    const std::vector<std::string_view> pieces = blankPieces(text);
    std::size_t taken = 0;
    std::string joined, value;
    for (std::size_t n = 0; n < pieces.size() && n < kStampPieces; ++n) {
        joined.append(n > 0 ? " " : "").append(pieces[n]);
        if (valueInSomeForm(joined, locale)) {
            taken = n + 1;
            value = joined;
        }
    }
    // A stamp with its zone's offset after a blank ("2026-09-21 14:39:24 +0100"): one value.
    if (taken > 0 && taken + 1 == pieces.size() && isZoneOffset(pieces[taken]) &&
        ParseStamp(value + std::string(pieces[taken]), '.', months))
        return {Kind::Value, value + std::string(pieces[taken]), {}};
    // Values that blanks, TABs or ";" part ("2 3", "1;2"): the cell holds more than one.
    if (const std::vector<std::string_view> parts = blankPieces(text, " \t;");
        parts.size() >= 2 &&
        std::all_of(parts.begin(), parts.end(), [&](std::string_view part) { return valueInSomeForm(part, locale); }))
        return {Kind::Values, {}, {}};
    // The value it begins with: that run, or the longest start of its first piece that reads as one with a unit after
    // it ("50%", "25.3\xb0C"; not with a date's or a range's joiner: "31-Okt-2026", "4-20 mA", "1/2 open").
    std::string rest;
    if (taken > 0) {
        for (std::size_t n = taken; n < pieces.size(); ++n)
            rest.append(n > taken ? " " : "").append(pieces[n]);
    } else {
        const std::string_view first = pieces[0];
        for (std::size_t end = std::min(first.size(), kLongestValue); end > 0 && value.empty(); --end)
            if (isDigitChar(first[end - 1]) &&
                !(end < first.size() && (continuesNumber(first.substr(end)) || contains("-/:.", first[end]))) &&
                valueInSomeForm(first.substr(0, end), locale)) {
                value = std::string(first.substr(0, end));
                rest = std::string(trimBlanks(text.substr(end)));
            }
        if (value.empty()) {
            // Nothing but a number's characters ("1,00.5"): a value written wrongly, not a word; but digits that a
            // "-" or "/" joins inside ("20260310-01", "4-20") are a tag or a lot.
            if (text.find_first_not_of(kNumberCharacters) == std::string_view::npos &&
                std::any_of(text.begin(), text.end(), isDigitChar) &&
                text.find_first_of("-/", 1) == std::string_view::npos)
                return {Kind::Value, std::string(text), {}};
            return {Kind::Word, {}, {}};
        }
    }
    // A number that ends in its mark with words after it is a German ordinal or date ("3. Schicht", "5. Mai").
    if (!rest.empty() && (value.back() == '.' || value.back() == ','))
        return {Kind::Word, {}, {}};
    // What follows may begin with another value ("12 345 kg"); a zone offset after a stamp is the stamp's.
    const std::vector<std::string_view> after = blankPieces(rest);
    const bool anotherValue = !after.empty() && valueInSomeForm(after[0], locale) &&
                              !(isZoneOffset(after[0]) && ParseStamp(value, '.', months));
    // A stamp with words after it is a note ("12:30 start"), but for its zone's name ("MEZ", "CEST"; not "UHR").
    const bool zoneName = rest.size() >= 2 && rest.size() <= 5 && !sameLetters(rest, "Uhr") &&
                          std::all_of(rest.begin(), rest.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const bool stamp = !zoneName && (ParseStamp(value, '.', months) || ParseStamp(value, ',', months));
    // A mark of the morning or afternoon with dots ("8:05 a.m.", "11:55:00 nachm.") reads as "AM" or "PM".
    if (const std::string_view meridiem = dottedMeridiem(rest); stamp && !anotherValue && !meridiem.empty())
        if (std::string marked = value + ' ' + std::string(meridiem); ParseStamp(marked, '.', months))
            return {Kind::Value, std::move(marked), {}};
    const Kind kind = anotherValue ? Kind::TwoValues : stamp ? Kind::Word : Kind::ValueWithWords;
    return {kind, std::move(value), std::move(rest), kind == Kind::Word};
}

std::vector<Cell> separatorCells(std::string_view row, char separator, bool runs) {
    const std::vector<QuoteEvent> events = quoteEvents(row, separator == ' '); // (a quote after a blank opens a cell)
    const auto cuts = [&](std::size_t i) { // (in a run of TABs only the last one separates)
        return row[i] == separator &&
               !(runs && i + 1 < row.size() && row[i + 1] == separator && events[i + 1] == QuoteEvent::Plain);
    };
    // Of more cells than any file has columns, those amid the first and last columns a file may have are one.
    const bool many = std::count(row.begin(), row.end(), separator) >= static_cast<std::ptrdiff_t>(kMostCells);
    const auto spans = splitSpan(events, cuts, many ? kMostCells : std::size_t(-1));
    std::vector<Cell> cells;
    cells.reserve(spans.size());
    for (const auto& [from, to] : spans) {
        std::size_t begin = from;
        // The TABs of a run before it are no part of the cell.
        while (runs && begin < to && row[begin] == separator)
            ++begin;
        Cell& cell = cells.emplace_back(spanCell(row, begin, to, events));
        // TABs padding a cell of a ";" or "," file are blanks.
        if (!cell.quoted) {
            cell.text.erase(cell.text.find_last_not_of(" \t") + 1);
            cell.text.erase(0, cell.text.find_first_not_of(" \t"));
        }
    }
    return cells;
}

std::vector<Cell> blankCells(std::string_view row, const MonthNames* months, bool every, bool comma) {
    std::vector<Cell> pieces = filledCells(row, quoteEvents(row, true), [&](char c) {
        return c == ' ' || c == '\t' || (every && (c == ';' || (comma && c == ',')));
    });
    // A stamp's pieces are one cell: the longest run of up to five that reads as one, and a zone's offset after it.
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < pieces.size();) {
        std::size_t taken = 1;
        if (!pieces[i].quoted && !pieces[i].text.empty() && isDigitChar(pieces[i].text[0])) {
            std::string joined = pieces[i].text;
            for (std::size_t k = 1; k < kStampPieces && i + k < pieces.size() && !pieces[i + k].quoted; ++k) {
                joined += ' ' + pieces[i + k].text;
                if (ParseStamp(joined, '.', months) || (!comma && ParseStamp(joined, ',', months)))
                    taken = k + 1;
            }
            // An offset of hours and minutes ("+0100", "-05:00"); "-12" after a stamp is a value.
            if (taken > 1 && i + taken < pieces.size() && pieces[i + taken].text.size() >= 5 &&
                isZoneOffset(pieces[i + taken].text))
                ++taken;
        }
        Cell& cell = cells.emplace_back(std::move(pieces[i]));
        for (std::size_t k = 1; k < taken; ++k)
            cell.text += ' ' + pieces[i + k].text;
        cell.end = pieces[i + taken - 1].end;
        i += taken;
    }
    return cells;
}

std::vector<Cell> layoutSplit(std::string_view row, const FileLayout& layout, const MonthNames* months) {
    if (layout.separator == '\0')
        return blankCells(row, months, true, layout.comma);
    return layout.separator == ' ' ? blankCells(row, months) : separatorCells(row, layout.separator, layout.tabRuns);
}

namespace {

// Whether a TAB file parts its cells by runs of TABs only (the program's grid files).
bool tabRunsOnly(const std::vector<std::string_view>& rows) {
    bool any = false;
    for (const std::string_view row : rows) {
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

bool filledCell(const Cell& cell) { return cell.quoted || !cell.text.empty(); }

// True for a flag after a value: a mark of up to three characters with one letter at most ("*", "E", "?", "(g)").
bool isFlag(std::string_view words) {
    return !words.empty() && words.size() <= 3 && !contains(words, ' ') &&
           std::count_if(words.begin(), words.end(), isLetter) <= 1;
}

// The unit before a quality (a flag, a capitalised word, a mark in parentheses): "degC G", "K Good", "m3/h (manual)".
std::optional<std::string_view> unitBeforeQuality(std::string_view words) {
    const std::size_t blank = words.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view quality = trimBlanks(words.substr(blank + 1));
    const bool mark = quality.size() > 2 && quality.front() == '(' && quality.back() == ')';
    const bool word = !quality.empty() && quality.find_first_of(" 0123456789") == std::string_view::npos &&
                      (isFlag(quality) || (quality[0] >= 'A' && quality[0] <= 'Z'));
    return mark || word ? std::optional(words.substr(0, blank)) : std::nullopt;
}

// What the cells of one column hold, read once each.
struct ColumnCells {
    std::size_t cells = 0, beginWithValue = 0, plain = 0, words = 0, parted = 0, clean = 0, repeats = 0;
    // The words after its values, each with how many cells carry it and whether their values differ.
    struct Unit {
        std::size_t cells = 0;
        std::string value;
        bool varies = false;
    };
    std::map<std::string, Unit> units;
    std::map<std::string, Unit, std::less<>> qualified; // the same by the unit before a quality word
    std::string firstValue, lastValue;                  // the first value, the last
    bool sameValues = true;                             // every cell that begins with a value begins with that one
    std::string first;                                  // the first filled cell's text
    bool same = true;                                   // every filled cell holds that text
    // Every value is a date alone, a time of day alone, a stamp that ends in its seconds, a stamp, three digits.
    bool dates = true, times = true, seconds = true, stamps = true, thousandths = true;
    std::size_t stamped = 0;      // cells of a stamp with words after it
    std::size_t lettered = 0;     // words that begin with no digit ("ok", not "31-Okt-2026")
    std::size_t empty = 0;        // cells that hold nothing
    std::string stampWord;        // the words after the first of them
    bool stampWordVaries = false; // words that differ follow them
    bool spaced = false;          // a cell holds a blank
    bool stampTimes = true;       // every stamp with words after it is a time of day
    // Words that are slash dates with a two-digit year, times of day with their zone's name after them ("08:00 EST").
    std::size_t shortDates = 0, zoned = 0;
    // Its numbers (read with either mark) as a rising time or a row counter, in the first four columns (where a time
    // in seconds stands: first, or after row names, an index and a counter).
    std::optional<RisingNumbers> numbers;
    DateOrderEvidence dateOrder; // the order its slash dates show
    void add(const Cell& cell, const CellReading& r, const MonthNames* months) {
        // "", NA and the other missing marks are empty cells too (a date left out, a note not written).
        // (A line without its date lies on the date above.)
        if (!filledCell(cell) || r.kind == Kind::Empty) {
            ++empty;
            dateOrder.add({});
        }
        if (!filledCell(cell))
            return;
        if (cells++ == 0)
            first = cell.text;
        same = same && cell.text == first;
        spaced = spaced || contains(cell.text, ' ');
        if (r.stampWithWords) {
            stampWordVaries = stampWordVaries || (stamped > 0 && r.words != stampWord);
            stampWord = stamped++ == 0 ? r.words : stampWord;
            const std::optional<Stamp> s = ParseStamp(r.value, '.', months);
            stampTimes = stampTimes && s && !s->dated;
            dateOrder.add(r.value);
        }
        // A word where a value should stand (a failure text) tells nothing of what the values are.
        if (r.kind == Kind::Word || r.kind == Kind::Empty) {
            words += r.kind == Kind::Word ? 1 : 0;
            if (r.kind == Kind::Word && shortSlashDate(cell.text)) {
                ++shortDates, repeats += cell.text == lastValue, lastValue = cell.text;
                dateOrder.add(cell.text);
            }
            lettered += r.kind == Kind::Word && !cell.text.empty() && !isDigitChar(cell.text[0]) ? 1 : 0;
            return;
        }
        if (!r.value.empty()) {
            firstValue = beginWithValue == 0 ? r.value : firstValue;
            sameValues = sameValues && r.value == firstValue;
        }
        ++beginWithValue;
        parted += r.kind == Kind::Values ? 1 : 0;
        // A value alone or with one word (its unit) after it shows that the separator parts the row as meant; not one
        // that ends with a separator (a "," before a blank), nor several words ("0 ok 50" between commas).
        const bool unit = r.kind == Kind::ValueWithWords && (!contains(r.words, ' ') || unitBeforeQuality(r.words));
        clean += (r.kind == Kind::Value || unit) && r.value.back() != ',' && r.value.back() != ';' ? 1 : 0;
        if (r.kind == Kind::ValueWithWords) {
            dateOrder.add(r.value); // (a stamp and its zone's name: "03/10/2026 00:03:00 EDT")
            zoned += ParseStamp(r.value, '.', months).value_or(Stamp{0, 0, 0.0, true}).dated ? 0 : 1;
            const auto count = [&r](Unit& u) {
                u.varies = u.varies || (u.cells > 0 && u.value != r.value);
                u.value = r.value;
                ++u.cells;
            };
            count(units[r.words]);
            if (const auto u = unitBeforeQuality(r.words))
                count(qualified[std::string(*u)]);
        }
        if (r.kind != Kind::Value) {
            dates = times = seconds = thousandths = stamps = false;
            return;
        }
        ++plain;
        if (numbers) {
            char number[40];
            const std::size_t n = r.value.copy(number, sizeof number);
            std::replace(number, number + n, ',', '.');
            double v = 0;
            numbers->add(std::from_chars(number, number + n, v).ptr == number + n ? v : std::nan(""));
        }
        // A date without its time ("2026-03-14", "14.03.2026"), a time without its date ("23:55:00").
        const std::optional<Stamp> s = stamps ? ParseStamp(r.value, '.', months) : std::optional<Stamp>();
        stamps = s.has_value();
        if (stamps) { // (and the stamps that repeat the one above: several lines of one date)
            dateOrder.add(r.value);
            repeats += r.value == lastValue ? 1 : 0, lastValue = r.value;
        }
        const bool dated = s.value_or(Stamp{}).dated;
        dates = dates && stamps && dated && !contains(r.value, ':');
        times = times && stamps && !dated && contains(r.value, ':');
        seconds =
            seconds && stamps && std::count(r.value.begin(), r.value.end(), ':') == 2 && isDigitChar(r.value.back());
        thousandths = thousandths && r.value.size() == 3 && std::all_of(r.value.begin(), r.value.end(), isDigitChar);
    }
};

// What a column is, from its cells that begin with a value (never from how many others hold words): mostly values
// alone or with their unit, a value column, else a text column. A word after a value is its unit or quality where it
// follows other values too, or the text is one row; several words are one after values that differ ("- bad").
struct ColumnKind {
    bool text = false;
    bool units = false; // its values carry units and none stands alone, or words stand among its values
    bool same = false;  // the same text in every row (two or more)
    std::size_t values = 0;
    std::vector<std::string> unitWords; // the words after its values that are their units, flags or qualities
};

// True for several words of letters after a value ("pumps on": a note; "- bad", "Bad 2", "+/- 0.2" are qualities).
bool severalWords(std::string_view words) {
    const std::vector<std::string_view> pieces = blankPieces(words);
    return pieces.size() >= 2 && std::all_of(pieces.begin(), pieces.end(), [](std::string_view piece) {
               return std::any_of(piece.begin(), piece.end(), isLetter);
           });
}

ColumnKind kindOf(const ColumnCells& c, std::size_t rows) {
    // The same word after every stamp ("08:00:00 Uhr") is their unit, the stamps (bare ones too) the values; varying or
    // several words, one text in every row, or stamps in no more cells than words and empty ones are notes.
    const std::size_t otherWords = c.words - c.stamped;
    if ((c.stamped >= std::min<std::size_t>(rows, 2) || (c.stamped > 0 && c.stamps && c.plain > 0)) &&
        !c.stampWordVaries && !contains(c.stampWord, ' ') && !(c.same && c.cells >= 2) &&
        (c.beginWithValue == 0 || (c.stamps && c.beginWithValue == c.plain)) &&
        c.stamped + c.plain > otherWords + c.empty)
        return {.units = true, .values = c.stamped + c.plain, .unitWords = {c.stampWord}};
    ColumnKind k;
    // Where recurring words follow half of the values or more, a single word that stands once is a unit (a quality).
    std::size_t recurring = 0;
    for (const auto& [after, u] : c.units)
        recurring += u.cells >= 2 && !contains(after, ' ') ? u.cells : 0;
    const bool unitColumn = recurring * 2 >= c.beginWithValue && recurring > 0;
    std::size_t withUnit = 0;
    for (const auto& [after, u] : c.units) {
        const bool oneWord = !contains(after, ' ');
        // A unit that follows varying values, with a quality word or flag after it.
        const auto unit = unitBeforeQuality(after);
        const bool qualified = unit && c.qualified.find(*unit)->second.varies;
        if ((u.cells >= 2 && ((u.varies && !severalWords(after)) || oneWord)) ||
            (oneWord && (rows == 1 || unitColumn)) || (isFlag(after) && c.plain > 0) || qualified) {
            withUnit += u.cells;
            k.unitWords.push_back(after);
        }
    }
    k.values = c.plain + withUnit;
    // A bare clock time or date in a row or two of a note column ("12:30" among "ok" or empty cells) is a note.
    const bool fewStamps =
        c.plain > 0 && c.stamps && c.beginWithValue == c.plain && c.lettered + c.empty >= 2 * c.plain;
    k.text = c.beginWithValue == 0 ? c.words > 0 : k.values * 2 < c.beginWithValue || fewStamps;
    k.units = !k.text && ((c.plain == 0 && withUnit > 0) || c.words > 0);
    // One text in every row, or one value with words after it among as many words or more in the others ("1.234.567
    // lot" among "ok"; not "45.0 %" beside one failure text): the column tells nothing, and the latter is a note.
    const bool oneValueAmongWords = c.sameValues && c.beginWithValue > 0 && c.words > 0 && c.plain == 0 &&
                                    (withUnit == 0 || c.words >= c.beginWithValue);
    k.same = c.cells >= 2 && ((c.same && c.plain == 0) || oneValueAmongWords);
    k.text = k.text || oneValueAmongWords;
    return k;
}

// A row's raw cells: its cells from the layout's first column on, without empty ones at its end beyond the raw columns.
std::vector<Cell> rawCells(std::string_view row, const FileLayout& layout, const NumberLocale& locale) {
    std::vector<Cell> cells = layoutSplit(row, layout, locale.months);
    // A row of values that another separator parts (a TAB row in a "," file) is parted by every separator.
    if (layout.separator != '\0' && layout.raw >= 2 && cells.size() <= layout.leading + 1 && !cells.empty() &&
        readCell(cells.back().text, locale).kind == Kind::Values)
        cells = blankCells(row, locale.months, true, layout.separator == ',');
    cells.erase(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(layout.leading, cells.size())));
    while (cells.size() > layout.raw && !filledCell(cells.back()))
        cells.pop_back();
    return cells;
}

// A TAB row's size without the empty cells its writer's alignment put after short cells (two TABs after "0"); alignTabs
// takes them out where that leaves the row `count` cells long.
std::size_t alignedSize(const std::vector<Cell>& cells) {
    std::size_t empty = 0;
    for (std::size_t k = 1; k < cells.size(); ++k)
        empty += !filledCell(cells[k]) && filledCell(cells[k - 1]) ? 1 : 0;
    return cells.size() - empty;
}
void alignTabs(std::vector<Cell>& cells, std::vector<CellReading>* readings, char separator, std::size_t count) {
    if (separator != '\t' || cells.size() <= count || alignedSize(cells) != count)
        return;
    for (std::size_t k = cells.size() - 1; k >= 1; --k)
        if (!filledCell(cells[k]) && filledCell(cells[k - 1])) {
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(k));
            if (readings)
                readings->erase(readings->begin() + static_cast<std::ptrdiff_t>(k));
        }
}

// Where a longer row's extra cells go: with raw column `at` into one note (of a value column only where they are
// words), or (at == raw) into one note after the columns; and the cost: values in a note before its first word or in
// a note's column, and words where a value should stand. Where the note stays among the columns, a column whose other
// rows hold no value (its sensor failed, kNoValue) takes either at no cost. Of equal costs, the first place.
struct NotePlace {
    std::size_t at = 0, cost = 0;
};
constexpr char kNoValue = 2; // rawText's mark of a column without a value (1: a text column)
template <class KindAt>
NotePlace notePlace(std::size_t size, KindAt kindAt, const std::vector<char>& rawText, std::size_t raw) {
    const std::size_t extra = size - raw;
    NotePlace best{raw, SIZE_MAX};
    for (std::size_t at = 0; at <= raw; ++at) {
        const std::size_t from = at, to = at < raw ? at + extra : size - 1;
        // A value column's cell takes the extra cells where they are words together ("Comm Fail" between blanks).
        bool words = at < raw && !rawText[at];
        for (std::size_t k = from; words && k <= to; ++k)
            words = kindAt(k) == Kind::Word;
        if (at < raw && !rawText[at] && !words)
            continue;
        // (After a note's first word, a value is the note's: "valve 2 open".)
        std::size_t cost = 0;
        const auto column = [&](std::size_t k, std::size_t j) {
            if (j < raw && !(rawText[j] == kNoValue && at < raw))
                cost += (rawText[j] ? kindAt(k) == Kind::Value : kindAt(k) == Kind::Word) ? 1 : 0;
        };
        for (std::size_t k = 0; k < from; ++k)
            column(k, k);
        for (std::size_t k = from; k <= to; ++k) {
            const Kind kind = kindAt(k);
            if (kind == Kind::Word || kind == Kind::ValueWithWords)
                break;
            cost += kind == Kind::Value ? 1 : 0;
        }
        for (std::size_t k = to + 1; k < size; ++k)
            column(k, k - extra);
        if (cost < best.cost)
            best = NotePlace{at, cost};
    }
    return best;
}
NotePlace notePlace(const std::vector<CellReading>& readings, const std::vector<char>& rawText, std::size_t raw) {
    return notePlace(
        readings.size(), [&](std::size_t k) { return readings[k].kind; }, rawText, raw);
}

struct Candidate {
    FileLayout layout;
    std::size_t valueColumns = 0, values = 0; // its value columns, and their cells that begin with a value
};

// A row's raw cells under one separator and how each reads.
struct RawRow {
    std::vector<Cell> cells;
    std::vector<CellReading> readings;
};

// The rows as one separator parts them: the layout so far, their raw cells, and the raw columns that are no alignment.
struct PartedRows {
    FileLayout layout;
    std::vector<RawRow> rows;
    std::vector<bool> kept;
    std::size_t headingNames = 0; // the heading's cells up to its last name (an unnamed index column first is one)
    std::size_t notes = 0;        // lines of one cell
};

// Step 1: the rows' raw cells, where the separator parts most rows into fewer cells than any file has columns. The
// heading names the raw columns where it has as many cells as most rows (an aligned file's heading has fewer).
std::optional<PartedRows> partRows(const std::vector<std::string_view>& rows, char separator, bool runs,
                                   const NumberLocale& locale, std::string_view heading) {
    std::size_t shown = 0;
    for (const std::string_view row : rows) {
        const std::size_t n = separatorsIn(row, separator);
        shown += n > 0 && n < kMostCells ? 1 : 0;
    }
    if (shown * 2 < rows.size())
        return std::nullopt;
    PartedRows p;
    p.layout.separator = separator;
    p.layout.tabRuns = runs;
    p.rows.reserve(rows.size());
    std::vector<bool> kept;
    std::map<std::size_t, std::size_t> sizes;
    for (const std::string_view row : rows) {
        const std::vector<Cell>& cells = p.rows.emplace_back().cells = layoutSplit(row, p.layout, locale.months);
        kept.resize(std::max(kept.size(), cells.size()), false);
        for (std::size_t j = 0; j < cells.size(); ++j)
            kept[j] = kept[j] || filledCell(cells[j]);
        ++sizes[cells.size()];
    }
    const std::size_t lead = static_cast<std::size_t>(std::find(kept.begin(), kept.end(), true) - kept.begin());
    if (lead == kept.size())
        return std::nullopt;
    p.layout.leading = lead;
    if (!heading.empty()) {
        const std::vector<Cell> names = layoutSplit(heading, p.layout, locale.months);
        // The count of cells most rows have (of equally many, the largest).
        const std::size_t rowWidth = std::max_element(sizes.rbegin(), sizes.rend(), [](const auto& a, const auto& b) {
                                         return a.second < b.second;
                                     })->first;
        for (std::size_t j = 0; j < names.size(); ++j) {
            if (j < kept.size() && names.size() >= rowWidth)
                kept[j] = kept[j] || filledCell(names[j]);
            p.headingNames = filledCell(names[j]) ? j + 1 : p.headingNames;
        }
        // A heading as wide as the rows with an empty last cell ("s,%,degC,") has a cell for each column: no join.
        if (!names.empty() && names.size() == rowWidth && !filledCell(names.back()))
            p.headingNames = std::max(p.headingNames, names.size());
    }
    std::size_t last = kept.size();
    while (last > lead && !kept[last - 1])
        --last;
    p.layout.raw = last - lead;
    p.kept.assign(kept.begin() + static_cast<std::ptrdiff_t>(lead), kept.begin() + static_cast<std::ptrdiff_t>(last));
    for (RawRow& r : p.rows) {
        r.cells.erase(r.cells.begin(), r.cells.begin() + static_cast<std::ptrdiff_t>(std::min(lead, r.cells.size())));
        while (r.cells.size() > p.layout.raw && !filledCell(r.cells.back()))
            r.cells.pop_back();
        r.readings.reserve(r.cells.size());
        for (const Cell& cell : r.cells)
            r.readings.push_back(readCell(cell.text, locale));
        p.notes += r.cells.size() <= 1 ? 1 : 0;
    }
    return p;
}

// The width of the rows with a channel only some carry (cells after `count`, each column with a value in some row),
// else `count`: none where extra cells hold several values or join a note at less cost than words in value columns.
std::size_t channelWidth(const PartedRows& p, std::size_t count, const std::vector<char>& text,
                         const std::vector<ColumnCells>& columns) {
    std::size_t longest = count;
    std::vector<bool> valued;
    for (const RawRow& row : p.rows) {
        // (A TAB row longer by its writer's alignment alone carries none.)
        if (row.cells.size() <= count || (p.layout.separator == '\t' && alignedSize(row.cells) == count))
            continue;
        // Words where its value columns' values should stand, or after them where the column has no such unit.
        std::size_t words = 0;
        for (std::size_t j = 0; j < count; ++j)
            if (const CellReading& r = row.readings[j];
                !text[j] &&
                (r.kind == Kind::Word || (r.kind == Kind::ValueWithWords && !columns[j].units.contains(r.words))))
                ++words;
        if (const NotePlace at = notePlace(row.readings, text, count); at.at < count && at.cost < words)
            return count;
        valued.resize(std::max(valued.size(), row.cells.size() - count), false);
        for (std::size_t j = count; j < row.cells.size(); ++j) {
            const Kind kind = row.readings[j].kind;
            if (kind == Kind::TwoValues || kind == Kind::Values)
                return count;
            valued[j - count] = valued[j - count] || kind == Kind::Value || kind == Kind::ValueWithWords;
        }
        longest = std::max(longest, row.cells.size());
    }
    return std::find(valued.begin(), valued.end(), false) != valued.end() ? count : longest;
}

// The count of cells the rows are written with, the rows that fit it and the columns of the rows that have it.
struct RowCount {
    std::size_t n = 0, fit = 0, have = 0, shorter = 0;
    std::vector<char> text; // the columns a note may stand in: text columns, and columns without a value (kNoValue)
    std::vector<ColumnCells> columns;
};

// Step 2: of the four counts most rows have (two cells or more), the one most rows fit (a longer row with a note that
// costs nothing or a channel, a shorter one with no value where a note may stand); of equally many, the most common.
RowCount chooseCount(const PartedRows& p, const MonthNames* months) {
    std::map<std::size_t, std::size_t> counts;
    for (const RawRow& row : p.rows)
        ++counts[row.cells.size()];
    std::vector<std::pair<std::size_t, std::size_t>> tried(counts.begin(), counts.end());
    std::stable_sort(tried.begin(), tried.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    tried.resize(std::min<std::size_t>(tried.size(), 4));
    RowCount best;
    for (const auto& [count, have] : tried) {
        if (count < 2 || count >= kMostCells)
            continue;
        RowCount c{count, 0, have, 0, std::vector<char>(count), std::vector<ColumnCells>(count)};
        for (const RawRow& row : p.rows)
            if (row.cells.size() == count)
                for (std::size_t j = 0; j < count; ++j)
                    c.columns[j].add(row.cells[j], row.readings[j], months);
        for (std::size_t j = 0; j < count; ++j)
            c.text[j] = c.columns[j].beginWithValue > 0 ? kindOf(c.columns[j], have).text
                        : c.columns[j].cells > 0        ? kNoValue
                                                        : 1;
        const bool channels = channelWidth(p, count, c.text, c.columns) > count;
        for (const RawRow& row : p.rows) {
            const std::vector<Cell>& cells = row.cells;
            if (cells.size() == count ||
                (p.layout.separator == '\t' && cells.size() > count && alignedSize(cells) == count)) {
                ++c.fit;
            } else if (cells.size() > count) {
                c.fit += channels || notePlace(row.readings, c.text, count).cost == 0 ? 1 : 0;
            } else if (cells.size() >= 2) {
                // (No value where a note may stand.)
                const auto fits = [](const CellReading& r, char text) { return !text || r.kind != Kind::Value; };
                c.shorter += std::equal(row.readings.begin(), row.readings.end(), c.text.begin(), fits) ? 1 : 0;
            }
        }
        if (c.fit > best.fit || (c.fit == best.fit && have > best.have))
            best = std::move(c);
    }
    return best;
}

// Step 3: each raw column's cells in the rows of count cells or more, the extra ones in their note; rowsN: the rows.
std::vector<ColumnCells> columnsWithNotes(PartedRows& p, const RowCount& count, std::size_t& rowsN,
                                          const MonthNames* months) {
    static const CellReading kNoteCell{Kind::Word, {}, {}}; // the note's cell, a word whatever it holds
    const std::size_t width = p.layout.raw;
    for (RawRow& row : p.rows)
        alignTabs(row.cells, &row.readings, p.layout.separator, width);
    std::vector<ColumnCells> columns(width);
    for (std::size_t j = 0; j < width && j < 4; ++j)
        columns[j].numbers.emplace();
    for (const RawRow& row : p.rows) {
        const std::vector<Cell>& cells = row.cells;
        if (cells.size() < count.n)
            continue;
        ++rowsN;
        const std::size_t extra = cells.size() > width ? cells.size() - width : 0;
        const std::size_t at = extra > 0 ? notePlace(row.readings, count.text, width).at : width;
        for (std::size_t j = 0; j < cells.size(); ++j) {
            if (at < width && j > at && j <= at + extra)
                continue;
            const std::size_t to = at < width && j > at + extra ? j - extra : j;
            if (to < width)
                columns[to].add(cells[j], j == at && at < width ? kNoteCell : row.readings[j], months);
        }
    }
    return columns;
}

// The dates of raw column `date` beside the times of day of the column after it, in each row that holds both, the dates
// read in the order the date column shows (else the desktop's).
bool datesBeside(const std::vector<RawRow>& rows, std::size_t date, std::size_t time, const NumberLocale& locale,
                 DateOrder order) {
    std::vector<LineDate> lines;
    for (const RawRow& row : rows) {
        const auto stampOf = [&](std::size_t j, const char* after) {
            return j < row.cells.size() && filledCell(row.cells[j])
                       ? ParseStamp(row.cells[j].text + after, '.', locale.months, order)
                       : std::nullopt;
        };
        const std::optional<Stamp> day = stampOf(date, " 00:00"), clock = stampOf(time, "");
        lines.push_back({day ? std::optional(day->day) : std::nullopt,
                         clock && !clock->dated ? std::optional(clock->second) : std::nullopt});
    }
    return datedWhereTheDayChanges(lines);
}

// Step 4, alignment: a raw column that no row fills and the heading does not name is none; a date and a time of day
// after it are one stamp column, unless the date is left empty more often. Where the heading names fewer columns than
// the rows have, a stamp's thousandths ("10:00:00,123") join it, a text column the one before it, and then a column of
// single words its value column; in a "," or ";" file a column whose every cell a blank parts from the separator
// ("step, manual") joins the text column before it. Where cells join, the columns' cells are counted once more.
void alignColumns(PartedRows& p, std::vector<ColumnCells>& columns, std::size_t rowsN, std::size_t n,
                  const std::vector<std::string_view>& rows, const NumberLocale& locale,
                  const std::vector<std::string>& names) {
    FileLayout& layout = p.layout;
    const std::size_t width = layout.raw;
    const std::vector<bool>& kept = p.kept;
    layout.column.assign(width, -1);
    layout.joins.assign(width, false);
    layout.fraction.assign(width, false);
    layout.clock.assign(width, false);
    std::vector<ColumnKind> provisional(width);
    std::vector<std::size_t> padded(width, 0);
    for (std::size_t j = 0; j < width; ++j)
        provisional[j] = kindOf(columns[j], rowsN);
    if (layout.separator == ',' || layout.separator == ';')
        for (std::size_t k = 0; k < p.rows.size(); ++k)
            for (std::size_t j = 0; j < width && j < p.rows[k].cells.size(); ++j) {
                const Cell& cell = p.rows[k].cells[j];
                padded[j] += filledCell(cell) && cell.begin > 0 && rows[k][cell.begin - 1] == ' ' ? 1 : 0;
            }
    const auto before = [&](std::size_t j) {
        std::size_t b = j;
        while (b > 0 && !kept[b - 1])
            --b;
        return b > 0 ? std::optional<std::size_t>(b - 1) : std::nullopt;
    };
    // The heading names a date and its time apart; R's quoted row names ("1", "2", ..., of a thinned frame "57", "60",
    // ...: numbers that rise) are a column it leaves out.
    const std::size_t rawCount = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), true));
    std::size_t need = p.headingNames >= 2 && p.headingNames < rawCount ? rawCount - p.headingNames : 0;
    bool rowNames = need > 0 && kept[0];
    const auto number = [&](std::size_t k) { return std::strtoll(p.rows[k].cells[0].text.c_str(), nullptr, 10); };
    for (std::size_t k = 0; k < p.rows.size() && rowNames; ++k)
        rowNames = !p.rows[k].cells.empty() && p.rows[k].cells[0].quoted && number(k) > (k > 0 ? number(k - 1) : -1);
    need -= rowNames ? 1 : 0;
    // A column of values after one that no join takes: a date's time of day, or (where the heading asks for joins, in
    // a "," file) the thousandths after a stamp's seconds (which have no ":").
    for (std::size_t j = 0; j < width; ++j) {
        const auto b = before(j);
        const ColumnCells& c = columns[j];
        // (A clock with a word after it, "Uhr", AM/PM or its zone's name, is one too.)
        const bool zoned = c.zoned > 0 && c.zoned == c.beginWithValue;
        const bool worded = (c.stamped > 0 && !c.stampWordVaries && !contains(c.stampWord, ' ')) || zoned;
        const bool shortDates = b && columns[*b].beginWithValue == 0 && columns[*b].words > 0 &&
                                columns[*b].shortDates == columns[*b].words;
        if (!kept[j] || !b || layout.joins[*b] || (columns[*b].plain == 0 && !shortDates) || (c.plain == 0 && !worded))
            continue;
        // (A stopwatch's minutes and seconds are no time of day.)
        if ((columns[*b].dates || shortDates) && (c.times || zoned) && c.stampTimes &&
            columnName(names[j]) != ColumnName::Stopwatch &&
            (columns[*b].empty <= c.empty ||
             datesBeside(p.rows, *b, j, locale, columns[*b].dateOrder.decide(locale.dates).first))) {
            layout.joins[j] = layout.clock[j] = true;
        } else if (need > 0 && layout.separator == ',' && columns[*b].seconds && c.plain > 0 && c.thousandths) {
            layout.joins[j] = layout.fraction[j] = true;
            --need;
        }
    }
    // A file that parts its cells by ", " or "; " shows nothing by a blank after its separator.
    std::size_t paddedColumns = 0;
    for (std::size_t j = 1; j < width; ++j)
        paddedColumns += kept[j] && columns[j].cells > 0 && padded[j] == columns[j].cells ? 1 : 0;
    const bool paddedNotes = paddedColumns * 2 < rawCount;
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t j = 0; j < width; ++j) {
            const auto b = before(j);
            if (!kept[j] || layout.joins[j] || !b || (pass > 0 && !provisional[j].text))
                continue;
            const bool oneWords = columns[j].beginWithValue == 0 && columns[j].words > 0 && !columns[j].spaced;
            const bool join = pass == 0 ? paddedNotes && provisional[*b].text && columns[j].cells > 0 &&
                                              padded[j] == columns[j].cells && padded[*b] == 0
                              : pass == 1 ? need > 0 && provisional[*b].text
                                          : need > 0 && !provisional[*b].text && oneWords;
            if (join) {
                layout.joins[j] = true;
                need -= need > 0 ? 1 : 0;
            }
        }
    for (std::size_t j = 0; j < width; ++j) {
        if (!layout.joins[j])
            continue;
        std::size_t first = *before(j);
        while (layout.joins[first])
            first = *before(first);
        columns[first] = ColumnCells{};
        for (const RawRow& row : p.rows) {
            // (A row without a later channel has none of its columns.)
            if (row.cells.size() < n || row.cells.size() > width || row.cells.size() <= first)
                continue;
            Cell joined = row.cells[first];
            for (std::size_t m = first + 1; m < row.cells.size() && m < width && (layout.joins[m] || !kept[m]); ++m)
                if (kept[m] && filledCell(row.cells[m])) {
                    // (A time of day whose date is a missing mark is a time alone.)
                    if (layout.clock[m] && readCell(joined.text, locale).kind == Kind::Empty)
                        joined.text.clear();
                    joined.text += (joined.text.empty() ? "" : layout.fraction[m] ? "," : " ") + row.cells[m].text;
                }
            columns[first].add(joined, readCell(joined.text, locale), locale.months);
        }
    }
}

// The layout that one separator gives the rows where two thirds of them fit a count of two cells or more (shorter rows
// that put no value into a note too; lines of one cell aside), and no quarter of them holds several values in a cell.
std::optional<Candidate> tryLayout(const std::vector<std::string_view>& rows, char separator, bool runs,
                                   const NumberLocale& locale, std::string_view heading) {
    std::optional<PartedRows> p = partRows(rows, separator, runs, locale, heading);
    if (!p)
        return std::nullopt;
    RowCount count = chooseCount(*p, locale.months);
    if (count.n < 2 || (count.fit + count.shorter) * 3 < (rows.size() - p->notes) * 2)
        return std::nullopt;
    // A channel first: a row that carries it keeps its empty cells.
    p->layout.raw = channelWidth(*p, count.n, count.text, count.columns);
    count.text.resize(p->layout.raw, false);
    p->kept.resize(p->layout.raw);
    std::size_t rowsN = 0;
    std::vector<ColumnCells> columns = columnsWithNotes(*p, count, rowsN, locale.months);
    FileLayout& layout = p->layout;
    const std::vector<std::string> names = headingNames(heading, layout.separator, layout.raw, layout.raw);
    alignColumns(*p, columns, rowsN, count.n, rows, locale, names);
    layout.dates = locale.dates;
    std::size_t parted = 0, previous = 0, restarts = 0;
    // A column so far holds a rising time, the first numbers the rows as an index; the runs a column named a time (or
    // rising evenly under a time's word inside another, a counter's over fractions) starts again at most, and whether
    // one rises on and never goes back.
    bool timeBefore = false, index = false, through = false;
    for (std::size_t j = 0; j < layout.raw; ++j)
        if (const ColumnName name = columnName(names[j]);
            columns[j].numbers &&
            (name <= ColumnName::Time || (name > ColumnName::None && columns[j].numbers->rises(name))))
            restarts = std::max(restarts, columns[j].numbers->down),
            through = through || (columns[j].numbers->rises(name) && columns[j].numbers->down == 0);
    Candidate c;
    for (std::size_t j = 0; j < layout.raw; ++j) {
        if (!p->kept[j])
            continue;
        if (layout.joins[j]) {
            layout.column[j] = layout.column[previous];
            continue;
        }
        previous = j;
        layout.column[j] = static_cast<int>(layout.columns++);
        ColumnKind k = kindOf(columns[j], rowsN);
        // One date in every row and no clock joined to it ("13/1/2003"): no time goes by in it, it is a note. So are
        // dates alone after stamps or numbers without a name that rise (a run's date, a lot or a part code), and dates
        // beside a column named a time that shows runs or finer steps: it starts again at half of the changes of date
        // or more (runs, one past midnight or a day without a restart among them), or it rises on through dates of
        // several lines each (a growth curve). Else dates alone are the time, however many lines a day (a meter read
        // daily, a shift log whose meter is reset once, a channel or a time before daily dates, whatever its name).
        // Dates with two-digit years alone in every cell that change are dates.
        const ColumnCells& cells = columns[j];
        const bool datesAlone = (cells.plain > 0 && cells.dates && cells.beginWithValue == cells.plain) ||
                                (cells.shortDates > 0 && cells.shortDates == cells.cells);
        const std::size_t changes = std::max(cells.plain + cells.shortDates, cells.repeats + 1) - cells.repeats - 1;
        const bool before =
            timeBefore || (changes > 0 && (2 * restarts >= changes || (through && cells.repeats >= changes)));
        k.text = k.text || (datesAlone && (before || (cells.plain >= 2 && cells.sameValues)));
        layout.shortDates.push_back(cells.shortDates >= 2 && cells.shortDates == cells.cells && !cells.same && !before);
        k.text = k.text && !layout.shortDates.back();
        const ColumnName name = columnName(names[j]);
        layout.minutes.push_back(name == ColumnName::Stopwatch);
        const bool counts = cells.numbers && !cells.stamps &&
                            cells.numbers->countsRows(name, j == 0 && !heading.empty(),
                                                      layout.columns == 1 || (layout.columns == 2 && index));
        layout.counted = layout.counted || (layout.columns == 1 && counts);
        index = layout.columns == 1 && counts && name == ColumnName::None;
        const bool rises = cells.numbers && !counts && name == ColumnName::None && cells.numbers->rises(name);
        timeBefore =
            timeBefore || (!k.text && ((cells.plain >= 2 && (cells.stamps || rises)) || layout.shortDates.back()));
        parted += columns[j].parted;
        c.values += k.text ? 0 : columns[j].clean;
        c.valueColumns += !k.text && k.values > 0 ? 1 : 0;
        layout.text.push_back(k.text);
        const auto [order, desktop] = columns[j].dateOrder.decide(locale.dates);
        layout.orders.push_back(k.text ? DateOrder::MonthFirst : order);
        layout.desktopOrders.push_back(!k.text && desktop);
        layout.valuesAfterFirst = layout.valuesAfterFirst || (layout.columns > 1 && !k.text && k.values > 0);
        layout.same.push_back(k.same && !k.text);
        layout.units.push_back(k.units);
        layout.unitWords.push_back(std::move(k.unitWords));
    }
    if (layout.columns == 0 || parted * 4 > rows.size())
        return std::nullopt;
    c.layout = std::move(layout);
    return c;
}

} // namespace

// The words people name a time with and the units of time, and the words they name a counter of rows with: a row of
// words per kind and language, each in any case (accents as written). The languages in order: English, German,
// Spanish, French, Italian, Portuguese, Dutch, the Scandinavian languages, Polish, Finnish.
constexpr std::string_view kTimeNames =
    "t time elapsed duration clock timer ts epoch zeit dauer tiempo duración duracion transcurrido temps durée duree "
    "écoulé ecoule tempo durata trascorso decorrido duração duracao tijd tijdstip duur verstreken tid varighed "
    "varighet varaktighet czas aika kesto";
constexpr std::string_view kTimeUnits =
    "s sec secs second seconds ms msec millis us µs micros min mins minute minutes h hr hrs hour hours d days sek "
    "sekunde sekunden minuten std stunde stunden tage seg segundo segundos minuto minutos hora horas días dias seconde "
    "secondes mn heure heures jours secondi minuti ore giorni seconden uur uren dagen sekund sekunder minutt minutter "
    "minuter timmar dage dager dagar sekundy minuty godz godziny dni sekunti sekunnit sekuntia minuutti minuutit "
    "minuuttia tunti tunnit tuntia";
constexpr std::string_view kCounterNames =
    "# n no nr number id idx index sample record row batch week run day step point reading obs cycle count counter "
    "item pos nummer lfd zeile kw woche lauf tag schritt punkt messpunkt pkt messung zyklus probe versuch zähler "
    "zaehler n° nº núm num nro número numero muestra fila lote paso punto ensayo contador numéro échantillon ligne "
    "essai compteur campione riga prova contatore amostra linha monster rij meting teller volgnr volgnummer prøve "
    "prov måling mätning løbenr løbenummer löpnr löpnummer lp numer próbka pomiar licznik näyte mittaus laskuri";

std::vector<std::string> headingNames(std::string_view heading, char separator, std::size_t columns, std::size_t raw) {
    const std::vector<Cell> cells = separatorCells(trimBlanks(heading), separator, separator == ' ');
    const std::size_t shift = cells.size() + 1 == columns || cells.size() + 1 == raw ? 1 : 0;
    std::vector<std::string> names(columns);
    for (std::size_t j = shift; j < columns && j - shift < cells.size(); ++j)
        names[j] = trimBlanks(cells[j - shift].text);
    return names;
}

// What a heading says plainly of a column, else nothing (Cells: its cells decide). Blanks and "_ / - , . ( ) [ ]" part
// its words; its unit is what the last brackets hold (after "in"), what R's ".." and "." hold, else the last word:
// - a stopwatch: a unit that says minutes and seconds ("mm:ss", "min:sec", "Minuten:Sekunden", "mm.ss"; not "m.s");
// - a channel, which its cells read (Cells): a unit that is no unit of time, whatever words stand before it
//   ("T [\xb0C]", "Ts [\xb0C]", "Tempo [km/h]", R's "v..m.s."), or a rate after a blank ("Flow l/min");
// - a time: a time's word as a word or a CamelCase part ("Time point", "ElapsedTimeSec"), a unit of time as the unit
//   (in brackets, R's dots or after "in") or as the first word ("Age [s]", "Minuten nach Zugabe"); a word of one
//   letter only alone or before a unit of time ("t", "t_ms", "T [s]"; not "t_rel");
// - Steps: a time's word of four letters or more only inside a word, but before a "t" ("Messzeitpunkt", "Tempsoll";
//   not "Multimeter");
// - a counter: a counter's word alone, or beside No., Nr., # or ID ("Sample No.", "Mess-Nr."), never in brackets.
// A capital alone ("T", "N") says none of them.
ColumnName columnName(std::string_view name) {
    if (std::all_of(name.begin(), name.end(), isDigitChar) || sameLetters(name.substr(0, 8), "Unnamed:"))
        return ColumnName::None;
    const auto among = [](std::string_view w, std::string_view table) { // (written in UTF-8, or in Latin-1)
        const std::string u = textfile::latin1ToUtf8(w);
        return std::ranges::any_of(blankPieces(table), [&](auto e) { return sameLetters(e, w) || sameLetters(e, u); });
    };
    const auto timeIn = [](std::string_view w) { // (2: a time's word as w or a part of it between CamelCase humps;
                                                 // 1: one of four letters or more inside it, not across a hump)
        const auto hump = [](char a, char b) { return a >= 'a' && a <= 'z' && b >= 'A' && b <= 'Z'; };
        const auto cut = [&](std::size_t at) { return at == 0 || at == w.size() || hump(w[at - 1], w[at]); };
        int f = 0;
        for (const std::string_view e : blankPieces(kTimeNames))
            for (std::size_t k = 0, end = e.size(); e.size() >= 2 && end <= w.size(); ++k, ++end)
                if (const std::string_view m = w.substr(k, e.size());
                    sameLetters(m, e) && std::ranges::adjacent_find(m, hump) == m.end())
                    f = std::max(f, cut(k) && cut(end) ? 2 : int(e.size() > 3 && !sameLetters(w.substr(end, 1), "t")));
        return f;
    };
    const std::vector<std::string_view> words = blankPieces(name, " _/-,.()[]");
    // (The minutes and seconds apart by ":", or by "." in brackets and as R writes them: "Zeit..mm.ss.")
    const std::size_t open = std::min(name.find_last_of("(["), name.find("..")),
                      colon = std::min(name.find(':'), open + 1 > 1 ? name.find('.', open + 2) : name.npos);
    if (const std::size_t n = colon + 1 > 1 && name[colon] == '.' ? 2 : 1;
        colon + 1 > 1 &&
        sameLetters(name.substr(name.find_last_of(" ([_.", colon - 1) + 1, n), std::string_view("mm", n)) &&
        sameLetters(name.substr(colon + 1, n), std::string_view("ss", n)))
        return ColumnName::Stopwatch;
    if (words.empty() || (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z'))
        return ColumnName::Cells;
    const bool marked = open + 1 > 1 && contains(")].", name.back()),
               in = words.size() >= 2 && sameLetters(words[words.size() - 2], "in");
    const std::size_t from = std::min(name.find_first_not_of(" .([", open), name.size());
    std::string_view unit = marked ? name.substr(from, name.find_last_not_of(" .)]") + 1 - from) : words.back();
    unit = unit.size() > 3 && sameLetters(unit.substr(0, 2), "in") && contains(" .", unit[2]) ? unit.substr(3) : unit;
    const bool timeUnit = among(unit, kTimeUnits);
    const std::string_view last = name.substr(name.find_last_of(' ') + 1);
    if ((marked && !unit.empty() && !timeUnit) || (!marked && last.size() < name.size() && contains(last, '/')))
        return ColumnName::Cells;
    int time = 0; // (the words as written, and as Latin-1)
    for (const std::string_view w : words)
        time = std::max({time, timeIn(w), timeIn(textfile::latin1ToUtf8(w))});
    if (time == 2 || ((marked || in) && timeUnit) ||
        ((words[0].size() > 1 || words.size() == 1 || (words.size() == 2 && timeUnit)) &&
         (among(words[0], kTimeUnits) || (words[0].size() == 1 && among(words[0], kTimeNames)))))
        return ColumnName::Time;
    const bool sign = std::ranges::any_of(words, [&](auto w) { return among(w, "# n no nr id n° nº"); });
    return time == 1 ? ColumnName::Steps
           : !marked && among(words.back(), kCounterNames) && (words.size() == 1 || (words.size() == 2 && sign))
               ? ColumnName::Counter
               : ColumnName::Cells;
}

std::optional<FileLayout> decideLayout(const std::vector<std::string_view>& rows, const NumberLocale& locale,
                                       std::string_view heading) {
    std::optional<Candidate> best;
    // Blanks separate only where no TAB or ";" parts the rows steadily.
    for (const char separator : {'\t', ';', ',', ' '}) {
        const auto shows = [&](std::string_view row) { return contains(row, separator); };
        if (std::none_of(rows.begin(), rows.end(), shows) ||
            (separator == ' ' && best && best->layout.separator != ','))
            continue;
        const bool runs = separator == ' ' || (separator == '\t' && tabRunsOnly(rows));
        std::optional<Candidate> c = tryLayout(rows, separator, runs, locale, heading);
        if (c && c->valueColumns > 0 && (!best || c->values > best->values))
            best = std::move(c);
    }
    return best ? std::optional(std::move(best->layout)) : std::nullopt;
}

std::optional<Stamp> FileLayout::stampOf(std::string_view text, std::size_t column, char mark,
                                         const MonthNames* months) const {
    const bool shortDate = column < shortDates.size() && shortDates[column] && shortSlashDate(text);
    return ParseStamp(shortDate ? std::string(text) + " 00:00" : text, mark, months, order(column));
}

std::vector<Cell> layoutCells(std::string_view row, const FileLayout& layout, const NumberLocale& locale) {
    std::vector<Cell> raw = rawCells(row, layout, locale);
    if (layout.separator == '\0') {
        // Every cell reads by itself.
        for (Cell& cell : raw) {
            CellReading r = readCell(cell.text, locale);
            // Words with a number among them after a value hold values the separators do not part: none is read.
            const bool words =
                r.kind == Kind::ValueWithWords && r.words.find_first_of("0123456789") == std::string::npos;
            if ((cell.value = !r.value.empty() && (r.kind == Kind::Value || words)))
                cell.text = std::move(r.value);
        }
        return raw;
    }
    const std::size_t width = layout.raw;
    alignTabs(raw, nullptr, layout.separator, width);
    // A note line: one cell, whatever it holds, among rows of several columns.
    const bool noteLine = raw.size() == 1 && layout.columns >= 2;
    // A longer row: its extra cells join the note they stand in, or stand after the columns as one note.
    std::size_t at = width, extra = 0;
    if (raw.size() > width) {
        extra = raw.size() - width;
        std::vector<char> rawText(width, false);
        for (std::size_t j = 0; j < width; ++j)
            rawText[j] = layout.column[j] >= 0 && layout.text[static_cast<std::size_t>(layout.column[j])];
        // (Each cell read once, and only where the place asks: a long note's cells after its first word are not.)
        std::vector<std::optional<Kind>> kinds(raw.size());
        const auto kindAt = [&](std::size_t k) {
            return *(kinds[k] ? kinds[k] : (kinds[k] = readCell(raw[k].text, locale).kind));
        };
        at = notePlace(raw.size(), kindAt, rawText, width).at;
    }
    std::vector<Cell> cells;
    for (std::size_t k = 0; k < raw.size(); ++k) {
        if (k == at) {
            // The note: the text of its cells as the row writes it (after the columns: up to the row's end).
            const std::size_t to = at < width ? k + extra : raw.size() - 1;
            Cell& note = cells.emplace_back(raw[k]);
            note.text = std::string(trimBlanks(row.substr(raw[k].begin, raw[to].end - raw[k].begin)));
            note.end = raw[to].end;
            note.quoted = false;
            note.textColumn = true;
            k = to;
            continue;
        }
        const std::size_t at0 = at < width && k > at + extra ? k - extra : k;
        if (at0 >= width || layout.column[at0] < 0)
            continue;
        if (layout.joins[at0] && !cells.empty()) {
            // One cell with the one before it: a date's time, the rest of a note, a value's unit.
            Cell& first = cells.back();
            // A date without its time, or a time beside a date's failure text, is no stamp: the cell holds what the
            // part without a value holds. A time whose date is left empty ("", NA) is a time of day.
            const CellReading time = layout.clock[at0] ? readCell(raw[k].text, locale) : CellReading{};
            // (A clock with its zone's name after it, "08:00:00 EST", reads as a value with a word after it.)
            const bool clock = time.kind == Kind::Value || time.stampWithWords ||
                               (time.kind == Kind::ValueWithWords && ParseStamp(time.value, '.', locale.months));
            const bool stamp =
                !layout.clock[at0] ||
                ((readCell(first.text, locale).kind == Kind::Value || shortSlashDate(first.text)) && clock);
            if ((!stamp && readCell(first.text, locale).kind == Kind::Value) ||
                (layout.clock[at0] && clock &&
                 (!filledCell(first) || readCell(first.text, locale).kind == Kind::Empty)))
                first.text = raw[k].text;
            else if (stamp && filledCell(raw[k]))
                first.text =
                    first.text.empty() ? raw[k].text : first.text + (layout.fraction[at0] ? ',' : ' ') + raw[k].text;
            // A stamp's thousandths after its "," read as a quoted cell's: the comma is its fraction's mark.
            first.quoted = layout.fraction[at0];
            first.missing = first.text.empty();
            first.end = raw[k].end;
            continue;
        }
        cells.push_back(std::move(raw[k]));
    }
    for (std::size_t j = 0; j < cells.size(); ++j) {
        Cell& cell = cells[j];
        if (cell.textColumn)
            continue;
        if (!cell.quoted && cell.text.empty()) {
            cell.missing = true;
            continue;
        }
        // A text column's cell and a note line are text.
        if ((cell.textColumn = j >= layout.columns || layout.text[j] || noteLine))
            continue;
        CellReading r = readCell(cell.text, locale);
        const std::vector<std::string>& units = layout.unitWords[j];
        const bool unitWord = std::find(units.begin(), units.end(), r.words) != units.end();
        // Several words right after a value that are none of its column's units ("2nd step") hold no value; after a
        // blank they are a remark on it ("149,86 stable now").
        const bool unit =
            r.kind != Kind::ValueWithWords || !severalWords(r.words) || unitWord ||
            (cell.text.starts_with(r.value) && cell.text.size() > r.value.size() && cell.text[r.value.size()] == ' ');
        // A stamp with the word its writer puts after every stamp of the column reads without it.
        if ((cell.value = !r.value.empty() && ((r.kind != Kind::Word && unit) || (r.stampWithWords && unitWord))))
            cell.text = std::move(r.value);
        cell.value = cell.value || (layout.shortDates[j] && shortSlashDate(cell.text));
        // A stopwatch's "1:30" (or "1:02:03") reads as 90 s, "-0:30" as -30 s, "0:07,5" as 7,5 s (its fraction as
        // written); one whose minutes do not fit a number of seconds, or with a part left out ("1:", ":30", "1::30"),
        // holds no value.
        if (layout.minutes[j] && cell.value && contains(cell.text, ':')) {
            const std::size_t fraction = std::min(cell.text.find_first_of(".,"), cell.text.size());
            const std::string_view whole = std::string_view(cell.text).substr(0, fraction);
            long long seconds = 0;
            cell.value = !whole.ends_with(':') && whole.find("::") == whole.npos &&
                         !contains(whole.substr(0, whole.find_first_not_of('-') + 1), ':');
            for (const std::string_view piece : blankPieces(whole, "-:"))
                cell.value =
                    cell.value && piece.size() < 19 && !__builtin_mul_overflow(seconds, 60, &seconds) &&
                    !__builtin_add_overflow(seconds, std::strtoll(std::string(piece).c_str(), nullptr, 10), &seconds);
            if (cell.value)
                cell.text = (cell.text[0] == '-' ? "-" : "") + std::to_string(seconds) + cell.text.substr(fraction);
        }
    }
    return cells;
}

std::string layoutRow(std::string_view row, const FileLayout& layout, const NumberLocale& locale, bool withoutUnits) {
    const std::vector<Cell> cells = layoutCells(row, layout, locale);
    // A row the layout does not fit tells its form as written: "14,0;60,00" among rows of "2.0,60.00" contradicts them.
    if (std::any_of(cells.begin(), cells.end(), [&](const Cell& cell) {
            return !cell.textColumn && !cell.missing && !cell.value && readCell(cell.text, locale).kind == Kind::Values;
        }))
        return std::string(row);
    // The columns that tell the form: where every value column holds the same text in every row, those do.
    bool telling = false;
    for (std::size_t j = 0; j < layout.columns; ++j)
        telling = telling || (!layout.text[j] && !layout.same[j]);
    const char separator = layout.separator == '\0' ? ' ' : layout.separator;
    std::string out;
    for (std::size_t j = 0; j < cells.size(); ++j) {
        const Cell& cell = cells[j];
        if (j > 0)
            out += separator;
        if (cell.missing)
            continue;
        const bool silent = j < layout.columns && ((layout.same[j] && telling) || (withoutUnits && layout.units[j]));
        if (cell.textColumn || !cell.value || silent) {
            out += 'x';
            continue;
        }
        // Only between commas does a value keep its quotes: they show that a comma in it separates nothing.
        if (!cell.quoted || layout.separator != ',') {
            out += cell.text;
            continue;
        }
        out += '"';
        for (const char ch : cell.text)
            out.append(ch == '"' ? 2 : 1, ch);
        out += '"';
    }
    return out;
}

} // namespace detail

} // namespace corvane::StringProcessor
