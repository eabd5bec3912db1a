// Number forms: deciding from a text's rows how it writes its numbers (the decimal mark, the group mark, whether ","
// separates values), and reading a value in a given form.
#include "TextReading.h"

#include "NumberText.h"

#include <algorithm>
#include <climits>

namespace corvane::StringProcessor {

using namespace detail;

namespace {

bool allDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), isDigitChar); }

// Rewrites a number written in the locale's form as plain text ("." decimal point, no grouping); returns nothing when
// the text is no such number.
std::optional<std::string> plainFromLocale(std::string_view s, const NumberLocale& locale) {
    std::string out(15, '\0'); // filled up to n; 15 characters fit without allocating
    std::size_t i = 0, n = 0;
    int digits = 0;
    const auto put = [&](char c) {
        if (n == out.size())
            out.resize(2 * n);
        out[n++] = c;
    };
    auto takeDigits = [&] { // copies the digits at i into out; returns how many
        const std::size_t from = i;
        while (i < s.size() && isDigitChar(s[i])) {
            put(s[i++]);
            ++digits;
        }
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        put(s[i++]);
    // The integer digits. Where the locale's group mark follows them, they must be 1 to 3 digits not starting with 0,
    // and each group after a mark exactly 3 digits.
    const std::size_t lead = takeDigits();
    if (locale.group != '\0' && locale.group != locale.decimal && i < s.size() && s[i] == locale.group) {
        if (lead < 1 || lead > 3 || s[i - lead] == '0')
            return std::nullopt;
        while (i < s.size() && s[i] == locale.group) {
            ++i;
            if (takeDigits() != 3)
                return std::nullopt;
        }
    }
    if (i < s.size() && s[i] == locale.decimal) {
        put('.');
        ++i;
        takeDigits();
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        put(s[i++]);
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            put(s[i++]);
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    out.resize(n);
    return out;
}

// Reads a number written with the given decimal mark and group mark ('\0' for no grouping); the whole text must be
// the number.
std::optional<double> readWithMarks(std::string_view s, char decimal, char group) {
    const auto plain = plainFromLocale(s, NumberLocale{decimal, group});
    return plain ? numtext::parse(*plain) : std::nullopt;
}

// Reads a number with the given decimal mark grouped by the locale's group mark, only where the locale uses that
// decimal mark and its group mark is not ".", "," or a column separator (the apostrophe in "1'525.53").
std::optional<double> readOwnGroup(std::string_view s, const NumberLocale& locale, char decimal) {
    const char g = locale.group;
    if (!g || locale.decimal != decimal || g == '.' || g == ',' || contains(kColumnSeparators, g))
        return std::nullopt;
    return readWithMarks(s, decimal, g);
}

// Reads a number with "," as the decimal mark, grouped by "." or by the locale's own group mark. Unless the text
// shows "." grouping (pointGroups), a text with "." that reads as a plain number ("1.525") is left to the point.
std::optional<double> decimalCommaNumber(std::string_view s, const NumberLocale& locale, bool pointGroups) {
    if (!pointGroups && contains(s, '.') && numtext::parse(s))
        return std::nullopt;
    const auto v = readWithMarks(s, ',', '.');
    return v ? v : readOwnGroup(s, locale, ',');
}

// Reads a number with "." as the decimal point and no comma: a plain number, or one grouped by the locale's own mark.
std::optional<double> pointNumber(std::string_view s, const NumberLocale& locale) {
    const auto v = numtext::parse(s);
    return v ? v : readOwnGroup(s, locale, '.');
}

// Reads a number with "." as the decimal point and "," grouping thousands ("1,525,000"). Whether "1,040" means 1040
// or 1.04 is not decided here but by the form of the whole text.
std::optional<double> groupingCommaNumber(std::string_view s, const NumberLocale& locale) {
    const auto v = pointNumber(s, locale);
    return v ? v : readWithMarks(s, '.', ',');
}

// The non-empty cells of a row, split outside quotes at TAB and ";", at blanks where blanks separate values, and at
// "," when comma is set.
std::vector<Cell> formCells(std::string_view row, bool blankSeparates, bool comma = false) {
    return filledCells(row, quoteEvents(row, blankSeparates), [&](char c) {
        return c == '\t' || c == ';' || (blankSeparates && c == ' ') || (comma && c == ',');
    });
}

// True when the cell reads in the form as a number or a stamp. A stamp's seconds may end in "," and a fraction only
// where that comma cannot separate values: in a quoted cell, or in a form in which "," separates nothing.
bool cellReads(const Cell& cell, NumberForm form, const Marks& marks) {
    return cellNumber(cell, form, marks) ||
           ParseStamp(cell.text, cell.quoted || !commaSplits(form) ? ',' : '.', marks.locale.months);
}

// True when the text (a value that TAB, blank and ";" leave whole) reads as values with "," between them in the given
// form; a piece that reads as a value only in another form rules the form out. startOpens: a quote at the start of the
// text opens a cell. afterValue: the text begins with the comma that follows a value, which counts as a first value.
bool readsCommaSeparated(std::string_view s, NumberForm form, const Marks& marks, bool startOpens,
                         bool afterValue = false) {
    int values = afterValue ? 1 : 0;
    bool words = false, others = false, firstIsValue = afterValue;
    const std::vector<Cell> cells = commaPieces(s, startOpens);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& cell = cells[k];
        if (!cell.quoted && cell.text.empty())
            continue;
        const bool reads = cellReads(cell, form, marks);
        if (!reads && ReadsAsValue(cell.text, marks.locale))
            return false;
        firstIsValue = firstIsValue || (k == 0 && reads);
        values += reads ? 1 : 0;
        if (!reads)
            (readCell(cell.text, marks.locale).kind == CellReading::Kind::Word ? words : others) = true;
    }
    // One value is enough. With a word ("ok" in "0,\"54,3\",ok") two values are needed; with any other piece that
    // is no value (".5-1"), the first piece must be a value and two values are needed.
    return others ? firstIsValue && values >= 2 : values >= (words ? 2 : 1);
}

// A set of number forms is a bit mask: each form is the bit that bitOf gives it.
constexpr unsigned bitOf(NumberForm f) { return 1u << static_cast<unsigned>(f); }
constexpr unsigned kCommaSeparates = bitOf(NumberForm::CommaSeparates);
constexpr unsigned kDecimalComma = bitOf(NumberForm::DecimalComma);
constexpr unsigned kDecimalPoint = bitOf(NumberForm::DecimalPoint);
constexpr unsigned kQuotedDecimalComma = bitOf(NumberForm::QuotedDecimalComma);
constexpr unsigned kSplitting = kCommaSeparates | kQuotedDecimalComma; // the forms in which "," separates values
constexpr unsigned kWhole = kDecimalComma | kDecimalPoint;             // those in which "," is part of the numbers
constexpr unsigned kAllForms = kSplitting | kWhole;

// True when a comma outside quotes stands right before or after a quoted cell. The quotes then show that this comma
// separates values: a decimal or group mark would stand inside them.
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

// The forms in which one value (a piece of a row between TABs, blanks and ";") reads. A comma beside a quoted cell or
// at the end of the value cannot be a decimal mark or start a stamp's fraction, so only the forms in which ","
// separates values can read such a value.
unsigned formsReading(std::string_view value, const Marks& marks, bool startOpens, bool afterValue = false) {
    unsigned forms = 0;
    for (NumberForm f : {NumberForm::CommaSeparates, NumberForm::QuotedDecimalComma})
        forms |= readsCommaSeparated(value, f, marks, startOpens, afterValue) ? bitOf(f) : 0;
    if (value.ends_with(',') || commaBesideQuote(value, startOpens))
        return forms;
    const Cell whole = spanCell(value, 0, value.size(), quoteEvents(value, false, startOpens));
    const Marks alone{marks.locale, false, marks.pointGroups};
    for (NumberForm f : {NumberForm::DecimalComma, NumberForm::DecimalPoint})
        forms |= cellReads(whole, f, alone) ? bitOf(f) : 0;
    return forms;
}

// The forms in which a value reads after part of a stamp (a date). A time that completes the stamp with its seconds'
// fraction after "," (fraction is then set) reads where "," is part of the numbers. Where the part before a comma
// completes the stamp, the value reads where "," separates if what follows reads as values; else in its own forms.
unsigned formsAfter(const std::string& stamp, std::string_view value, const Marks& marks, bool& fraction) {
    const std::string joined = stamp + ' ' + std::string(value);
    fraction = ParseStamp(joined, ',', marks.locale.months).has_value();
    const unsigned whole = fraction ? kWhole : 0;
    const std::size_t comma = value.find(',');
    if (comma != std::string_view::npos &&
        ParseStamp(std::string_view(joined).substr(0, stamp.size() + 1 + comma), '.', marks.locale.months))
        return whole | (formsReading(value.substr(comma), marks, true, true) & kSplitting);
    return whole | formsReading(value, marks, true);
}

// Signs of a text's number form besides the forms its rows read in; decideForm weighs them where several forms fit.
struct FormSigns {
    bool semicolons = false;      // ";" separates values
    bool stampFractions = false;  // a stamp's seconds end in "," and digits, in a row with other values
    bool quotedCommas = false;    // a quoted cell holds a comma
    bool pointNumbers = false;    // a number with a decimal point stands among values that "," separates
    bool loneStampCommas = false; // a row holds nothing but a stamp whose seconds end in "," and digits
    bool quoteSeparators = false; // a comma stands right beside a quoted cell
};

// True for digits with single commas among them, then "." and digits ("1,000.5", "1,00.5"). Among blank-separated
// values such a text is one number, and its commas are group marks.
bool commaBeforePoint(std::string_view s) {
    s.remove_prefix(s.starts_with('+') || s.starts_with('-') ? 1 : 0);
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos || point == 0 || point + 1 >= s.size() || !isDigitChar(s[0]))
        return false;
    const std::string_view head = s.substr(0, point);
    return contains(head, ',') && head.find(",,") == std::string_view::npos && head.back() != ',' &&
           head.find_first_not_of("0123456789,") == std::string_view::npos && allDigits(s.substr(point + 1));
}

// True for a whole number grouped in threes by "," ("1,000"). Among blank-separated values its commas are group marks,
// not separators.
bool groupedWhole(std::string_view s) {
    s.remove_prefix(s.starts_with('+') || s.starts_with('-') ? 1 : 0);
    const std::size_t first = s.find(',');
    if (first == std::string_view::npos || first == 0 || first > 3 || !allDigits(s.substr(0, first)))
        return false;
    for (std::size_t at = first; at < s.size(); at += 4)
        if (s[at] != ',' || at + 4 > s.size() || !allDigits(s.substr(at + 1, 3)))
            return false;
    return true;
}

// The forms in which one row reads; what else the row shows of its form is added to signs. A stamp narrows no form,
// whichever mark precedes its seconds' fraction. A "," there only adds a sign: among other values it is a fraction
// mark (stampFractions); alone in its row, it separates unless the other rows show otherwise (loneStampCommas).
unsigned formsOfRow(std::string_view row, const NumberLocale& locale, bool blankSeparates, bool pointGroups,
                    FormSigns& signs) {
    // Where the row has "," outside quotes, a cell between those commas that is a number with a decimal point and no
    // comma is a sign (pointNumbers).
    bool quoted = false;
    const bool commaSeparates = scanQuotes(row, 0, quoted, blankSeparates, [&](std::size_t i, QuoteEvent e) {
                                    return e == QuoteEvent::Plain && row[i] == ',';
                                }) < row.size();
    const Marks marks{locale, commaSeparates, pointGroups};
    if (commaSeparates)
        for (const Cell& cell : formCells(row, blankSeparates, true))
            signs.pointNumbers = signs.pointNumbers || (contains(cell.text, '.') && !contains(cell.text, ',') &&
                                                        pointNumber(cell.text, locale).has_value());
    std::vector<std::string_view> values;
    std::vector<bool> opens; // whether a quote at the start of each value opens a cell there
    bool tabOrSemicolon = false;
    for (const Cell& cell : formCells(row, blankSeparates)) {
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
    // A ";" or TAB between the row's values means "," is part of its numbers. So does, among two or more values
    // that blanks separate, an unquoted number with "," before "." or a whole number grouped in threes.
    bool groupedAmongValues = false;
    for (std::size_t k = 0; values.size() >= 2 && k < values.size() && !groupedAmongValues; ++k)
        groupedAmongValues = !opens[k] && (commaBeforePoint(values[k]) || groupedWhole(values[k]));
    // Where blanks separate two or more values and the text groups with ".", "," is its decimal mark.
    const bool pointGroupsAmongBlanks = pointGroups && blankSeparates && values.size() >= 2;
    // Where blanks separate two or more values and none starts or ends with ",", the commas are decimal or group marks
    // ("0 40,58 61,64").
    const bool commasInsideValues =
        blankSeparates && values.size() >= 2 && std::none_of(values.begin(), values.end(), [](std::string_view v) {
            return v.starts_with(',') || v.ends_with(',');
        });
    const unsigned candidates =
        tabOrSemicolon || groupedAmongValues || pointGroupsAmongBlanks || commasInsideValues ? kWhole : kAllForms;
    unsigned forms = candidates;
    std::string stamp; // the stamp that the values just before form, if they form one
    int joins = 0;     // how many values were joined to the stamp's first piece
    int count = 0;     // the row's values, a stamp's pieces counted once and "," taken to separate nothing
    bool commaFraction = false;
    auto narrow = [&](unsigned reading, std::string_view value, bool startOpens) {
        // Narrows the row's forms to those that read the value. A value that no candidate form reads tells nothing,
        // unless it has commas beside quoted cells and every piece between them reads as a value: then no one form
        // reads them all and the row contradicts itself (a quoted "50,0" beside 1.000, a thousand in decimal commas).
        if ((reading & candidates) != 0)
            forms &= reading;
        else if (commaBesideQuote(value, startOpens) &&
                 std::ranges::all_of(commaPieces(value, startOpens),
                                     [&](auto& c) { return ReadsAsValue(c.text, locale); }))
            forms = 0;
    };
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::string_view value = values[k];
        const bool plain = !opens[k];
        signs.quotedCommas =
            signs.quotedCommas || std::ranges::any_of(commaPieces(value, opens[k]), [](const Cell& cell) {
                return cell.quoted && contains(cell.text, ',');
            });
        signs.quoteSeparators =
            signs.quoteSeparators || ((candidates & kSplitting) && commaBesideQuote(value, opens[k]));
        if (plain && !stamp.empty() && joins < 2) {
            // A time, AM/PM mark or zone that completes the stamp before it is part of that stamp and tells nothing.
            const std::string joined = stamp + ' ' + std::string(value);
            // A time whose seconds' fraction follows "," completes it too (fraction), after narrowing the row's forms.
            const bool completes = ParseStamp(joined, '.', locale.months).has_value();
            if (bool fraction = false; completes || !ParseStamp(value, '.', locale.months)) {
                if (!completes)
                    narrow(formsAfter(stamp, value, marks, fraction), value, true);
                commaFraction = commaFraction || fraction;
                if (completes || fraction) {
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
        // A stamp may have its seconds' fraction after "." or ","; only one that needs the "," says anything of the
        // forms.
        const bool isStamp = plain && ParseStamp(value, ',', locale.months);
        stamp = isStamp ? std::string(value) : std::string();
        joins = 0;
        if (isStamp && ParseStamp(value, '.', locale.months))
            continue;
        commaFraction = commaFraction || isStamp;
        narrow(formsReading(value, marks, opens[k]), value, opens[k]);
    }
    if (commaFraction && count <= 1)
        signs.loneStampCommas = signs.loneStampCommas || candidates == kAllForms;
    else if (commaFraction)
        signs.stampFractions = true;
    return forms;
}

// True when the heading names the cells between commas: it has no ";" or TAB and two or more names, none of them
// empty, and every row has as many cells between commas as the heading has names.
bool headingNamesCommaCells(std::string_view heading, const std::vector<std::string>& rows) {
    const std::vector<Cell> names = commaPieces(heading, true);
    if (heading.find_first_of(";\t") != std::string_view::npos ||
        std::any_of(names.begin(), names.end(), [](const Cell& name) { return name.text.empty(); }))
        return false;
    return names.size() >= 2 && std::all_of(rows.begin(), rows.end(), [&](const std::string& row) {
               return commaPieces(row, true).size() == names.size();
           });
}

// True when "." groups thousands in a way no decimal point could: groups of three before a "," ("15.178,43"), or
// two groups or more ("1.234.567").
bool groupsWithPoints(std::string_view s) {
    s.remove_prefix(s.starts_with('+') || s.starts_with('-') ? 1 : 0);
    std::size_t i = std::min(s.find_first_not_of("0123456789"), s.size());
    if (i == 0 || i > 3 || s[0] == '0')
        return false;
    int groups = 0;
    while (i + 3 < s.size() && s[i] == '.' && allDigits(s.substr(i + 1, 3)) &&
           (i + 4 == s.size() || !isDigitChar(s[i + 4]))) {
        i += 4;
        ++groups;
    }
    if (groups == 0 || i == s.size())
        return groups >= 2;
    return s[i] == ',' && i + 1 < s.size() && allDigits(s.substr(i + 1));
}

// True when a cell of the rows, or a piece of a cell between commas ("0,1.234.567,25.969"), shows "." grouping.
bool showsPointGroups(const std::vector<std::string>& rows, bool blankSeparates) {
    for (const std::string& row : rows)
        for (const Cell& cell : formCells(row, blankSeparates)) {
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

namespace detail {

// The value of a cell in a form. Where "," separates values and "." is the decimal point, a "," in a quoted cell
// groups thousands ("1,040.5"). With ownMarks, in the quoted-decimal-comma form, a number with a decimal point keeps
// it unless "." could be a group mark there ("1.000") or the text groups with ".".
std::optional<double> cellNumber(const Cell& cell, NumberForm form, const Marks& marks) {
    if (form == NumberForm::DecimalPoint || (cell.quoted && form == NumberForm::CommaSeparates))
        return groupingCommaNumber(cell.text, marks.locale);
    if (form == NumberForm::CommaSeparates)
        return pointNumber(cell.text, marks.locale);
    if (marks.ownMarks && !marks.pointGroups && form == NumberForm::QuotedDecimalComma &&
        !readWithMarks(cell.text, ',', '.'))
        if (auto v = pointNumber(cell.text, marks.locale))
            return v;
    return decimalCommaNumber(cell.text, marks.locale, marks.pointGroups);
}

} // namespace detail

std::optional<double> LocaleNumber(std::string_view text, const NumberLocale& locale) {
    const auto plain = numtext::parse(text);
    return plain ? plain : readWithMarks(text, locale.decimal, locale.group);
}

bool CommaSeparatesColumns(const NumberLocale& locale) {
    // Only a locale whose comma groups digits and whose period is the decimal point reads "1,525.53".
    return plainFromLocale("1,525.53", locale).has_value();
}

bool ReadsAsValue(std::string_view text, const NumberLocale& locale) {
    return LocaleNumber(text, locale) || groupingCommaNumber(text, locale) || decimalCommaNumber(text, locale, false) ||
           ParseStamp(text, ',', locale.months);
}

std::string ContradictionText(std::string_view what, int lineNumber, std::string_view line) {
    return std::string(what) + " writes its numbers in forms that contradict each other.\n\nLine " +
           std::to_string(lineNumber) + " (" + shownLine(line) +
           ") does not read with the decimal mark and the column separator of the other lines.";
}

FormDecision DecideNumberForm(const std::vector<std::string>& rows, const NumberLocale& locale,
                              std::string_view heading) {
    return planReading(std::vector<std::string_view>(rows.begin(), rows.end()), locale, heading).decision;
}

namespace detail {

FormDecision decideForm(const std::vector<std::string>& rows, const NumberLocale& locale, std::string_view heading,
                        bool blankSeparates) {
    constexpr NumberForm kForms[] = {NumberForm::CommaSeparates, NumberForm::DecimalComma, NumberForm::DecimalPoint,
                                     NumberForm::QuotedDecimalComma};
    const bool pointGroups = showsPointGroups(rows, blankSeparates);
    std::vector<unsigned> rowForms; // the forms each row reads in
    unsigned open = kAllForms;
    FormSigns signs;
    for (const std::string& row : rows)
        open &= rowForms.emplace_back(formsOfRow(row, locale, blankSeparates, pointGroups, signs));
    if (open == 0) {
        // No form reads every row. The form that reads the most rows wins (on a tie, the one that reads an earlier
        // row), and the first row it does not read is reported as contradicting it.
        std::pair<std::ptrdiff_t, std::ptrdiff_t> most{0, 0}; // rows the form reads; rows from its first to the end
        unsigned best = 0;
        for (NumberForm f : kForms) {
            const auto reads = [&](unsigned forms) { return (forms & bitOf(f)) != 0; };
            const std::pair<std::ptrdiff_t, std::ptrdiff_t> read{
                std::count_if(rowForms.begin(), rowForms.end(), reads),
                rowForms.end() - std::find_if(rowForms.begin(), rowForms.end(), reads)};
            if (read > most) {
                most = read;
                best = bitOf(f);
            }
        }
        std::size_t odd = 0;
        while (odd + 1 < rows.size() && (rowForms[odd] & best))
            ++odd;
        return FormDecision{std::nullopt, static_cast<int>(std::min<std::size_t>(odd, INT_MAX)), pointGroups};
    }
    // Where several forms are still open, the rules below apply in order: the first settle whether "," separates
    // values, the later ones which mark it is. A rule narrows the open forms only where it keeps some and drops some.
    const bool commaLocale = locale.decimal == ',';
    const bool twoRoles = (open & kSplitting) && (open & kWhole);
    const std::pair<bool, unsigned> rules[] = {
        {signs.stampFractions, kWhole},                                  // a stamp's seconds end in "," and digits
        {signs.quoteSeparators, kSplitting},                             // a comma beside a quoted cell
        {signs.loneStampCommas, kSplitting},                             // a row of only a stamp with "," and digits
        {twoRoles && headingNamesCommaCells(heading, rows), kSplitting}, // the heading names the cells
        {signs.semicolons, kDecimalComma},                               // ";" separates the values
        {commaLocale, kDecimalComma}, // a decimal-comma desktop keeps "," for its numbers where it can
        {true, kSplitting},           // else "," separates values where it can
        // Where "," separates values, a number with a decimal point among them makes a comma in quotes a group mark;
        // otherwise a decimal-comma desktop reads it as its decimal mark, and any other desktop as a group mark.
        // Where "," is part of the numbers, "." is the decimal point.
        {signs.pointNumbers, kCommaSeparates},
        {commaLocale && signs.quotedCommas, kQuotedDecimalComma},
        {true, kCommaSeparates},
        {true, kDecimalPoint},
    };
    for (const auto& [holds, keeps] : rules)
        if ((open & keeps) != 0 && (open & ~keeps) != 0 && holds)
            open &= keeps;
    FormDecision d{std::nullopt, -1, pointGroups};
    for (NumberForm f : kForms)
        if (open == bitOf(f))
            d.form = f;
    return d;
}

} // namespace detail

} // namespace corvane::StringProcessor
