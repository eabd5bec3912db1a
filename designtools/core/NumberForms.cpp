// Number forms: how a text writes its numbers, decided from its rows, and a value read in a form.
#include "TextReading.h"

#include "NumberText.h"

#include <algorithm>
#include <climits>

namespace corvane::StringProcessor {

using namespace detail;

namespace {

// A number written in the locale's own form, rewritten as plain text ("." decimal point, no grouping) for the
// exact conversion; empty when the text is not one.
std::optional<std::string> plainFromLocale(std::string_view s, const NumberLocale& locale) {
    std::string out;
    std::size_t i = 0;
    int digits = 0;
    // The digits at i, taken into out; how many.
    auto takeDigits = [&] {
        const std::size_t from = i;
        while (i < s.size() && isDigitChar(s[i])) {
            out += s[i++];
            ++digits;
        }
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        out += s[i++];
    // Integer digits, grouped by threes when a group separator follows the first ones.
    const std::size_t intStart = i;
    const std::size_t lead = takeDigits();
    if (locale.group != '\0' && locale.group != locale.decimal && i < s.size() && s[i] == locale.group) {
        if (lead < 1 || lead > 3 || s[intStart] == '0')
            return std::nullopt;
        while (i < s.size() && s[i] == locale.group) {
            ++i;
            if (takeDigits() != 3)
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
        if (takeDigits() == 0)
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
// the given one (the apostrophe of "1'525.53"); '\0' (no grouping) otherwise.
char ownGroup(const NumberLocale& locale, char decimal) {
    const char g = locale.group;
    return locale.decimal == decimal && g != '.' && g != ',' && !contains(kColumnSeparators, g) ? g : '\0';
}

// A number with "," as the decimal mark and "." (or the locale's own mark) grouping thousands. A text that
// also reads with "." as the decimal point ("1.525", "20.5") is left to that reading: one "." and three digits
// are a thousand only in a text that shows "." as its group mark elsewhere (pointGroups).
std::optional<double> decimalCommaNumber(std::string_view s, const NumberLocale& locale, bool pointGroups) {
    if (!pointGroups && contains(s, '.') && numtext::parse(s))
        return std::nullopt;
    if (auto v = readWithMarks(s, ',', '.'))
        return v;
    const char g = ownGroup(locale, ',');
    return g ? readWithMarks(s, ',', g) : std::nullopt;
}

// A number with "." as the decimal point and no comma: the plain form, or the locale's own grouping.
std::optional<double> pointNumber(std::string_view s, const NumberLocale& locale) {
    if (auto v = numtext::parse(s))
        return v;
    const char g = ownGroup(locale, '.');
    return g ? readWithMarks(s, '.', g) : std::nullopt;
}

// A number with "." as the decimal point and "," grouping thousands ("1,040.00", "1,525,000", "1,040"). A text
// that also reads with "," as the decimal mark ("1,040") reads in both forms; the whole text decides which holds.
std::optional<double> groupingCommaNumber(std::string_view s, const NumberLocale& locale) {
    if (auto v = pointNumber(s, locale))
        return v;
    return readWithMarks(s, '.', ',');
}

// The cells of a row the form decision reads: the pieces between its TABs, ";", blanks where blanks separate its values
// (and, with comma, its ","), outside quoted cells, empty ones left out. The rows it reads are a layout's (a value or a
// word "x" in each cell, a stamp's pieces one) or, where no one separator parts a text, its own.
std::vector<Cell> formCells(std::string_view row, bool blankSeparates, bool comma = false) {
    return filledCells(row, quoteEvents(row, blankSeparates), [&](char c) {
        return c == '\t' || c == ';' || (blankSeparates && c == ' ') || (comma && c == ',');
    });
}

// True when the cell reads in the given form: as a number, or as a stamp whose seconds' fraction follows "." or,
// wherever that comma separates nothing (in a quoted cell, or where "," separates no values), ",".
bool cellReads(const Cell& cell, NumberForm form, const Marks& marks) {
    return cellNumber(cell, form, marks) ||
           ParseStamp(cell.text, cell.quoted || !commaSplits(form) ? ',' : '.', marks.locale.months);
}

// True when the text (a value that TAB, blank and ";" leave whole; startOpens: a quote at its start opens a cell)
// reads as values with "," between them in the given form: every cell between commas outside quotes reads, and there
// is at least one. A text cell among two or more values ("0,\"54,3\",ok", "ok,0,50") tells nothing of the form: only
// the values must read; a cell that is neither (".5-1") does so only after a first value. afterValue: the text begins
// with the comma after a value of its row (the stamp of "2026-03-10 08:59:05,\"valve A\",50"), which counts as its
// first.
bool readsCommaSeparated(std::string_view s, NumberForm form, const Marks& marks, bool startOpens,
                         bool afterValue = false) {
    int values = afterValue ? 1 : 0;
    bool words = false, others = false, firstIsValue = afterValue;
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
                (readCell(cell.text, marks.locale).kind == CellReading::Kind::Word ? words : others) = true;
        }
    }
    // Text cells (words) may stand anywhere; anything else that is no value only after a first value.
    if (others)
        return firstIsValue && values >= 2;
    return words ? values >= 2 : values > 0;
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
    const Cell whole = spanCell(value, 0, value.size(), quoteEvents(value, false, startOpens));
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
    fraction = ParseStamp(joined, ',', marks.locale.months).has_value();
    const unsigned whole = fraction ? kWhole : 0;
    const std::size_t comma = value.find(',');
    if (comma != std::string_view::npos &&
        ParseStamp(std::string_view(joined).substr(0, stamp.size() + 1 + comma), '.', marks.locale.months))
        return whole | (formsReading(value.substr(comma), marks, true, true) & kSplitting);
    return whole | formsReading(value, marks, true);
}

// What a text shows of its form besides the forms its rows read in.
struct FormSigns {
    bool semicolons = false;      // ";" separates values
    bool stampFractions = false;  // a stamp's seconds end in "," and digits in a row with other values
    bool quotedCommas = false;    // a quoted cell holds a comma
    bool pointNumbers = false;    // a number with a decimal point stands among values that "," separates
    bool loneStampCommas = false; // a row holds a stamp alone but for "," and digits after its seconds
    bool quoteSeparators = false; // a comma stands right beside a quoted cell
};

// True for a number whose "," comes before its ".": digits with "," between them, then a decimal point and digits
// ("1,000.5", also "1,00.5", which groups wrongly). Where blanks separate it from other values it is one value, a
// grouped number or none, since "." is always a decimal point.
bool commaBeforePoint(std::string_view s) {
    s.remove_prefix(s.starts_with('+') || s.starts_with('-') ? 1 : 0);
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos || point == 0 || point + 1 >= s.size() || !isDigitChar(s[0]))
        return false;
    const std::string_view head = s.substr(0, point);
    if (!contains(head, ',') || head.find(",,") != std::string_view::npos || head.back() == ',')
        return false;
    return head.find_first_not_of("0123456789,") == std::string_view::npos &&
           std::all_of(s.begin() + static_cast<std::ptrdiff_t>(point) + 1, s.end(), isDigitChar);
}

// True for a whole number grouped by "," in threes ("1,000", "12,345,678"): where blanks separate it from other
// values its comma groups or marks decimals, as the file's form says, and separates nothing.
bool groupedWhole(std::string_view s) {
    s.remove_prefix(s.starts_with('+') || s.starts_with('-') ? 1 : 0);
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
    const std::vector<Cell> cells = commaPieces(value, startOpens);
    return std::all_of(cells.begin(), cells.end(), [&](const Cell& cell) { return ReadsAsValue(cell.text, locale); });
}

// The forms one row reads in. ";" or TAB between its values keeps "," for its numbers, and so does a number with ","
// before "." or a whole number grouped in threes among values that blanks separate; every number-like value tells which
// forms read it (see DecideNumberForm); a stamp tells nothing, whatever mark comes before its seconds' fraction: a row
// that holds nothing else (signs.loneStampCommas) leaves its comma to the others.
unsigned formsOfRow(std::string_view row, const NumberLocale& locale, bool blankSeparates, bool pointGroups,
                    FormSigns& signs) {
    // Where "," separates the row's values outside its quoted cells, a decimal point beside quoted decimal commas shows
    // its own mark, and a number with a decimal point (and no comma) among them is a sign of the form.
    bool quoted = false;
    const bool commaSeparates = scanQuotes(row, 0, quoted, blankSeparates, [&](std::size_t i, QuoteEvent e) {
                                    return e == QuoteEvent::Plain && row[i] == ',';
                                }) < row.size();
    const Marks marks{locale, commaSeparates, pointGroups};
    if (commaSeparates)
        for (const Cell& cell : formCells(row, blankSeparates, true))
            signs.pointNumbers = signs.pointNumbers || (contains(cell.text, '.') && !contains(cell.text, ',') &&
                                                        pointNumber(cell.text, locale).has_value());
    // The values, each with whether a quote at its start opens a cell there.
    std::vector<std::string_view> values;
    std::vector<bool> opens;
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
    // Among values that blanks separate, a number with "," before "." holds its comma, and so does a whole number
    // grouped in threes.
    bool groupedAmongValues = false;
    for (std::size_t k = 0; values.size() >= 2 && k < values.size(); ++k)
        groupedAmongValues =
            groupedAmongValues || (!opens[k] && (commaBeforePoint(values[k]) || groupedWhole(values[k])));
    // Where blanks separate the values of a text that shows "." as its group mark, "," is its decimal mark, as
    // between ";" or TAB.
    const bool pointGroupsAmongBlanks = pointGroups && blankSeparates && values.size() >= 2;
    // Where blanks separate the text's values, a comma with no blank beside it separates nothing: it is a decimal or a
    // group mark ("0 40,5800441607486 61,6412891423283").
    const bool commasInsideValues =
        blankSeparates && values.size() >= 2 && std::none_of(values.begin(), values.end(), [](std::string_view v) {
            return v.starts_with(',') || v.ends_with(',');
        });
    const unsigned candidates =
        tabOrSemicolon || groupedAmongValues || pointGroupsAmongBlanks || commasInsideValues ? kWhole : kAllForms;
    unsigned forms = candidates;
    std::string stamp; // the stamp the values before form, if they form one
    int joins = 0;     // the pieces joined to its first
    int count = 0;     // the values of the row where "," separates nothing
    bool commaFraction = false;
    auto narrow = [&](unsigned reading, std::string_view value, bool startOpens) {
        // A value that none of the candidate forms reads tells nothing: it is not numeric in any of them. Numbers
        // between commas beside quoted cells are numeric, each in its own form: where no one form reads them all
        // ("50,0" in quotes beside a 1.000 that its decimal comma would group), the row contradicts itself.
        if ((reading & candidates) != 0)
            forms &= reading;
        else if (commaBesideQuote(value, startOpens) && numbersBetweenCommas(value, locale, startOpens))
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
            // The time, AM/PM mark or zone that completes the stamp tells nothing.
            const std::string joined = stamp + ' ' + std::string(value);
            if (ParseStamp(joined, '.', locale.months)) {
                stamp = joined;
                ++joins;
                continue;
            }
            if (!ParseStamp(value, '.', locale.months)) {
                bool fraction = false;
                narrow(formsAfter(stamp, value, marks, fraction), value, true);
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
        // A stamp, its seconds' fraction after "." or ",": only one whose fraction follows "," tells of the forms.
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

// True when the heading above the rows shows "," as their column separator: it holds no ";" or TAB, and its names
// (two or more, none empty) are as many as the cells every row holds between its commas.
bool headingNamesCommaCells(std::string_view heading, const std::vector<std::string>& rows) {
    const std::vector<Cell> names = commaPieces(heading, true);
    if (heading.find_first_of(";\t") != std::string_view::npos ||
        std::any_of(names.begin(), names.end(), [](const Cell& name) { return name.text.empty(); }))
        return false;
    return names.size() >= 2 && std::all_of(rows.begin(), rows.end(), [&](const std::string& row) {
               return commaPieces(row, true).size() == names.size();
           });
}

// True when a value groups its thousands with "." in a way no decimal point writes: before a decimal comma
// ("15.178,43") or in two or more groups ("1.234.567").
bool groupsWithPoints(std::string_view s) {
    s.remove_prefix(s.starts_with('+') || s.starts_with('-') ? 1 : 0);
    std::size_t i = std::min(s.find_first_not_of("0123456789"), s.size());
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

// True when a cell of the rows shows "." as the group mark (groupsWithPoints), in quotes or not: every cell (formCells)
// is tried as a whole and in its pieces between commas outside quotes ("0,1.234.567,25.969"); a sign before
// it belongs to it. A text cell ("lot 1.234.567", "A1.234.567", "FIC-101.001.002", "IP 192.168.001.010") is a word in
// a layout's rows and shows nothing of how the numbers are written.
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

namespace detail {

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
    switch (form) {
    case NumberForm::CommaSeparates:
        return pointNumber(cell.text, marks.locale);
    case NumberForm::DecimalComma:
    case NumberForm::QuotedDecimalComma:
        return decimalCommaNumber(cell.text, marks.locale, marks.pointGroups);
    case NumberForm::DecimalPoint:
        return groupingCommaNumber(cell.text, marks.locale);
    }
    return std::nullopt;
}

} // namespace detail

std::optional<double> LocaleNumber(std::string_view text, const NumberLocale& locale) {
    if (auto plain = numtext::parse(text))
        return plain;
    return readWithMarks(text, locale.decimal, locale.group);
}

bool CommaSeparatesColumns(const NumberLocale& locale) {
    // A plain "1,525.53" is no number, so only a locale whose comma groups digits and whose period is the
    // decimal point passes.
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
    // The forms each row reads in.
    std::vector<unsigned> rowForms;
    unsigned open = kAllForms;
    FormSigns signs;
    for (const std::string& row : rows)
        open &= rowForms.emplace_back(formsOfRow(row, locale, blankSeparates, pointGroups, signs));
    if (open == 0) {
        // The text's form is the one most rows read in (of equally many, the one its earliest such row reads in);
        // the first row that does not read in it is the one that contradicts the others.
        std::pair<std::ptrdiff_t, std::ptrdiff_t> most{0, 0}; // the rows a form reads, and the rows from its first on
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
    const bool twoRoles = (open & kSplitting) && (open & kWhole);
    const FormContext context{signs, locale.decimal == ',', twoRoles && headingNamesCommaCells(heading, rows)};
    for (const FormRule& rule : kFormRules)
        if ((open & rule.keeps) != 0 && (open & ~rule.keeps) != 0 && rule.holds(context))
            open &= rule.keeps;
    FormDecision d{std::nullopt, -1, pointGroups};
    for (NumberForm f : kForms)
        if (open == bitOf(f))
            d.form = f;
    return d;
}

} // namespace detail

} // namespace corvane::StringProcessor
