#pragma once
// What the parts of the text import share (StringProcessor.h maps them): the separators, the quote scanner, a row's
// cells, and the value of a cell in a number form. Nothing here is for callers outside the import.
#include "StringProcessor.h"

#include <array>
#include <utility>

namespace corvane::StringProcessor::detail {

// Every character that may split a row; "," only where the locale lets it (columnSeparators).
constexpr std::string_view kColumnSeparators = "\t ;,";

constexpr bool isStampSeparator(char c) { return kColumnSeparators.find(c) != std::string_view::npos; }

// True for the forms in which "," separates values (outside quoted cells).
inline bool commaSplits(NumberForm form) {
    return form == NumberForm::CommaSeparates || form == NumberForm::QuotedDecimalComma;
}

inline bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// Every character a number or a stamp is written with but its letters (the apostrophe: some locales group with it).
constexpr std::string_view kNumberCharacters = "0123456789+-.,:/'";

inline std::string_view trimBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first, s.find_last_not_of(' ') + 1 - first);
}

inline bool contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// The same letters in any case, in Latin-1 or in UTF-8 ("\xc3\x84" is the capital of "\xc3\xa4").
bool sameLetters(std::string_view a, std::string_view b);

// A time of day no later than the time before it (seconds from one origin) on the day nearest that time (Stamps.cpp):
// the next day where it came back by more than an hour (midnight passed, a log stopped overnight), else its own (a
// repeated time, a clock put back, the hour repeated when the clocks change).
double nearestDayTime(double seconds, double previous);

// ---- Dates (Stamps.cpp)

// A slash date alone with a two-digit year ("10/10/19"): a date only with the time of day its clock column adds.
bool shortSlashDate(std::string_view text);

struct LineDate { // a line's date and time of day, where it holds them
    std::optional<long long> day, second;
};
// Whether a date column beside a clock that lines leave empty is the clock's: the first line with a time holds a date,
// and every later date is the day of the line above, the day its clock reaches where the date is left out (the next
// day where the clock came back), or a later day where the clock came back or within a week (a log kept by hand).
bool datedWhereTheDayChanges(const std::vector<LineDate>& lines);

// What a column's slash dates show of their fields' order: a field above 12 (or a day of one digit last), then, where
// the days after the first mostly hold several lines (dated or with the date left out) and the clock never passes
// midnight, the order that reads every change of date one way (forward, or all backward: newest first) over the
// shorter span from first to last (every other day, a weekend, monthly readings across a year's end; of two runs, read
// forward, only one within a week, else the desktop's within a year, else the shorter), else the order in which
// the date steps one day where the clock passes midnight (comes back by more than half a day). Where they show none,
// the desktop's order.
class DateOrderEvidence {
  public:
    // The next line's stamp: a slash date, or a line without one (empty, a time of day alone) on the date above.
    void add(std::string_view stamp);
    // The order, and whether the box is to name it: the desktop's order decided it for dates that change, or another
    // order also reads every change of date forward.
    std::pair<DateOrder, bool> decide(DateOrder desktop) const;

  private:
    std::array<std::size_t, 3> ahead_{}; // by order: dates only that order reads
    // By order: changes of date that step one day where midnight passes; the days the dates step at their changes,
    // added up (-1: a date the order does not read), and the same with their signs.
    std::array<long long, 3> dayChanges_{}, travel_{}, net_{};
    // Changes of date, the days after the first and before the last that hold several lines, the last date's lines.
    long long changes_ = 0, fullDays_ = 0, lines_ = 0;
    // The last slash date's fields, whether its year has two digits and whether a line without its date since it
    // passed midnight, the last time of day.
    std::array<int, 3> last_{};
    bool lastTwoDigits_ = false, passed_ = false;
    std::optional<long long> lastSecond_;
};

// ---- Rows and quotes (TextRows.cpp)

enum class QuoteEvent {
    Plain,  // a character outside quoted cells (a quote that opens nothing among them)
    Opens,  // the quote that opens a quoted cell
    Inside, // a character of a quoted cell (the first of a doubled quote, which stands for one)
    Closes, // the quote that closes it
};

// True when the double quote at i of text opens a quoted cell: at the start of the text (when startOpens) or a line, or
// after TAB, ";", "," or blanks after a quoted cell, blanks between; after another blank where blankSeparates. Inside a
// word ("5\" pipe"), or before a blank or the line's end with no closing quote on its line, it is a mark of the text.
bool quoteOpens(std::string_view text, std::size_t i, bool blankSeparates, bool startOpens);

// The one quote scanner: reads text from `from` on (quoteOpens tells an opening quote; inside, a doubled quote stands
// for one and a single one closes). quoted: whether a cell is open, before and after. visit(index, event) sees every
// character (a doubled quote once); returning true stops the scan at that index, which is returned (else the length).
template <class Visit>
std::size_t scanQuotes(std::string_view text, std::size_t from, bool& quoted, bool blankSeparates, Visit visit,
                       bool startOpens = true) {
    for (std::size_t i = from; i < text.size(); ++i) {
        QuoteEvent event = QuoteEvent::Plain;
        if (quoted)
            event = text[i] == '"' && (i + 1 == text.size() || text[i + 1] != '"') ? QuoteEvent::Closes
                                                                                   : QuoteEvent::Inside;
        else if (text[i] == '"' && quoteOpens(text, i, blankSeparates, startOpens))
            event = QuoteEvent::Opens;
        quoted = event == QuoteEvent::Opens || event == QuoteEvent::Inside;
        if (visit(i, event))
            return i;
        if (event == QuoteEvent::Inside && text[i] == '"')
            ++i;
    }
    return text.size();
}

// The quote scanner's reading of every character of a text; both quotes of a doubled quote inside a cell are Inside.
std::vector<QuoteEvent> quoteEvents(std::string_view text, bool blankSeparates, bool startOpens = true);

std::string shownLine(std::string_view line);

// The index of the TAB after a first cell written as a missing mark ("NA", "NaN", "\"\"", "#N/A", "-"), else 0.
std::size_t markBeforeTab(std::string_view line);

// ---- A row's cells (RowCells.cpp)

// One cell of a row. A quoted cell (quoteOpens) runs to its closing quote, separators and doubled quotes inside, and
// takes what follows up to the next separator; the blanks that pad its value inside the quotes ("   0.500") are none.
struct Cell {
    std::string text; // without its quotes
    bool quoted = false;
    std::size_t begin = 0;   // the index of its first character, past the blanks that pad it
    std::size_t end = 0;     // the index of the separator that ends it, or the row's length
    bool missing = false;    // nothing between two "," or ";" of a row with cells on both sides: one missing value
    bool textColumn = false; // a cell of a text column (FileLayout): it reads as no value, whatever it holds
    bool value = false;      // a cell of a value column that begins with a value: text holds that value alone
    bool stopwatch = false;  // a cell of a column whose heading says minutes and seconds: "1:30" is 90 s
};

// The cell that text[from, to) holds (as Cell tells), the blanks that pad it left out.
Cell spanCell(std::string_view text, std::size_t from, std::size_t to, const std::vector<QuoteEvent>& events);

// The pieces [from, to) a text falls into at the characters outside quoted cells (events) for which cuts(i) holds. Of
// more than `most`, those amid the first and the last most / 2 are one.
template <class Cuts>
std::vector<std::pair<std::size_t, std::size_t>> splitSpan(const std::vector<QuoteEvent>& events, Cuts cuts,
                                                           std::size_t most = std::size_t(-1)) {
    std::size_t all = 1, k = 0, start = 0;
    for (std::size_t i = 0; i < events.size() && most < events.size(); ++i)
        all += events[i] == QuoteEvent::Plain && cuts(i) ? 1 : 0;
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i] == QuoteEvent::Plain && cuts(i) && (all <= most || k++ < most / 2 || k > all - most / 2 - 1)) {
            pieces.emplace_back(start, i);
            start = i + 1;
        }
    pieces.emplace_back(start, events.size());
    return pieces;
}

// The non-empty cells of a row between the characters outside quoted cells (events) for which parts(c) holds.
template <class Parts>
std::vector<Cell> filledCells(std::string_view row, const std::vector<QuoteEvent>& events, Parts parts) {
    std::vector<Cell> cells;
    for (const auto& [from, to] : splitSpan(events, [&](std::size_t i) { return parts(row[i]); }))
        if (Cell cell = from < to ? spanCell(row, from, to, events) : Cell{}; cell.quoted || !cell.text.empty())
            cells.push_back(std::move(cell));
    return cells;
}

// The cells of a value (a piece of a row that TAB, blank and ";" leave whole) between its commas outside quotes.
std::vector<Cell> commaPieces(std::string_view value, bool startOpens);

// True for a zone's offset from UTC as it follows a stamp after a blank: "+01", "+0100", "-05:00".
bool isZoneOffset(std::string_view piece);

// ---- A file's columns (FileColumns.cpp)

// How a cell reads, whatever the number form: empty (or a missing mark: "NaN", "#N/A", "-"), one value (a number with
// either mark, grouped or not, or a stamp), a value with words after it ("25.3 \xb0C", "50%", "30.5 *"), a value with
// another after a blank ("12 345 kg"), values alone that blanks, TABs or ";" part ("2 3"), or a word.
struct CellReading {
    enum class Kind { Empty, Value, ValueWithWords, TwoValues, Values, Word };
    Kind kind = Kind::Empty;
    std::string value; // the value it begins with, as written (a stamp's pieces joined by one blank)
    std::string words; // what follows that value
    // A word cell that is a stamp with words after it ("08:00:00 Uhr", "12:30 start"): value holds the stamp, words the
    // rest. One word after every stamp of a column is the writer's (the stamps read without it); else it is a note.
    bool stampWithWords = false;
};
CellReading readCell(std::string_view text, const NumberLocale& locale);

// How the data rows of a text part into columns. A row's "raw" cells (from the first column that holds something in
// some row) go to the columns in order, but for alignment (a raw column no row fills and the heading does not name), a
// date and the time after it (one stamp column), and a longer row's extra cells: part of the note they stand in, one
// note after the columns, or a channel the other rows lack.
struct FileLayout {
    char separator = '\t';   // TAB, ";", "," or a blank (a run of blanks is one: blankCells); '\0': every one of them
    bool comma = false;      // with '\0': "," separates values too
    bool tabRuns = false;    // every separator is a run of TABs (the program's grid files): a run is one separator
    std::size_t leading = 0; // the raw columns before the first that holds something in some row (separators there)
    std::size_t raw = 0;     // the raw cells of a row that go to the columns
    std::vector<int> column; // for each of them its column; -1 for alignment
    std::vector<bool> joins; // for each: one cell with the one before it (a date's time, a note's rest, a unit)
    std::vector<bool> fraction; // for each that joins: after a "," (a stamp's thousandths), else after a blank
    std::vector<bool> clock;    // for each that joins: the time of day after a date
    std::size_t columns = 0;    // the columns
    std::vector<bool> text;     // which columns are text (notes): their cells read as no value
    std::vector<bool> same;     // which columns hold the same text in every row: they tell nothing of the form
    std::vector<bool> units;    // which value columns show their values' form only with a unit, or hold words too
    std::vector<std::vector<std::string>> unitWords; // the words after a value column's values that are its units
    std::vector<DateOrder> orders;   // for each column: the order of its slash dates, as the column shows it
    std::vector<bool> desktopOrders; // for each: the desktop's order reads its dates, which change (the box names it)
    std::vector<bool> shortDates;    // for each: it holds dates with two-digit years alone ("01/03/24"), which change
    std::vector<bool> minutes;       // for each: its heading says minutes and seconds (a stopwatch's cells)
    bool valuesAfterFirst = false;   // a value column after the first holds values
    bool counted = false;            // the first column numbers the rows (row names, an index, a counter)
    DateOrder dates = DateOrder::MonthFirst; // the desktop's order, for cells outside the columns
    DateOrder order(std::size_t column) const { return column < orders.size() ? orders[column] : dates; }
    // A cell's stamp in its column's order (a date with a two-digit year alone at midnight, in such a column).
    std::optional<Stamp> stampOf(std::string_view text, std::size_t column, char mark, const MonthNames* months) const;
};

// What a heading's name says of its column: nothing where it names none (no heading, an empty name, a number or
// "Unnamed: 0" as pandas writes them, R's row names under a heading a cell short), and where its name is plain: a time,
// a stopwatch (a time whose heading says minutes and seconds: "Zeit (mm:ss)"), a time's word inside another word
// (Steps: "Messzeitpunkt", "Tempsoll", a time only where its cells step evenly) or a counter of rows ("#", "Nr.",
// "Sample No."); any other name (Cells: a channel, "T [\xb0C]", "Flow l/min", or a name the tables lack) leaves the
// column to its cells.
enum class ColumnName { Stopwatch, Time, None, Steps, Cells, Counter };
ColumnName columnName(std::string_view name);
// The names the heading gives the columns of a layout (or its raw cells): "" for R's row names under a heading a cell
// short, and beyond its last name.
std::vector<std::string> headingNames(std::string_view heading, char separator, std::size_t columns, std::size_t raw);

// A column's numbers, line by line, as a rising time or a row counter. A rising time goes up from line to line,
// whatever its steps (readings by hand at widening intervals, a logger on change, two rates); a value repeated on the
// next line (two lines in one tick) is no step back; a run appended starts again at the first value or below, only
// after a run that rose over three lines, and rises in its turn (the last line may start one). Noise, a constant, a
// fall or three equal lines is none. Under a time's word inside another word (Steps) or a counter's word over
// fractions (quarter days) it must also step evenly (a grid with jitter, skipped samples); a meter, a level rising
// unevenly is none. Under any other name nothing rises. A row counter never holds a value on three lines: under a
// counter's name, whole numbers of 0 or more that go up, back only to the first, or 1, or below (a repeat, a restart,
// gaps, steps of 10); without a name, whole numbers that go up by one, skipping the numbers of rows deleted, a number
// repeated, or by any step as row names (pandas' index, R's); under any other name but a time's, the same from 0 or 1
// by one, a number repeated now and then but never each, where it stands first or right after row names or an index
// (lead).
struct RisingNumbers {
    void add(double v);
    bool rises(ColumnName n) const {
        return (n <= ColumnName::None ||
                ((n == ColumnName::Steps || (n == ColumnName::Counter && !whole)) && even())) &&
               !broken && run + lines > 2;
    }
    bool countsRows(ColumnName n, bool rowNames, bool lead) const { // (lines > 2 * up: each value held)
        return whole && !held && lines >= 2 &&
               (n == ColumnName::Counter ? up > 0 && falls == 0
                                         : down == 0 && (n == ColumnName::None ? one || rowNames
                                                                               : n > ColumnName::None && lead && one &&
                                                                                     first <= 1 && lines <= 2 * up));
    }
    bool even() const; // (steps that repeat: most of them, three or all, within 11 % of one value; a grid with jitter)
    double first = 0, last = 0, beforeLast = 0;
    mutable std::vector<double> steps; // (the steps up; even() sorts them)
    // (run: the steps up since the start or the last run appended; down: the runs appended where it rises; falls: the
    // steps back to above the first value and 1)
    std::size_t lines = 0, run = 0, up = 0, down = 0, falls = 0;
    // (one: a step of one; held: a value on three lines)
    bool broken = false, whole = true, one = false, held = false;
};

// A row's cells, empty ones too, between one separator outside quotes (runs: a run is one), without padding blanks.
std::vector<Cell> separatorCells(std::string_view row, char separator, bool runs);

// The cells of a row between its blanks and TABs (with every, ";" too and, with comma, ",") outside quoted cells, a run
// of them one separator; a stamp's pieces ("03/10/2026 06:58:24 AM", a zone's offset after it) are one cell.
std::vector<Cell> blankCells(std::string_view row, const MonthNames* months, bool every = false, bool comma = false);

// The layout of the data rows: of TAB, ";", "," and blanks (only where neither TAB nor ";" parts them), the separator
// that parts two thirds of them steadily (extra cells in a note or a channel counting) into the most values (of equally
// many, the first); none where none does. heading: the line above the rows, whose names keep empty columns.
std::optional<FileLayout> decideLayout(const std::vector<std::string_view>& rows, const NumberLocale& locale,
                                       std::string_view heading = {});

// A row's cells in a layout: a text column's is textColumn, a value column's that begins with a value holds it (value),
// an empty one is missing; a longer row's extra cells join their note or one after the columns; a note line is text.
std::vector<Cell> layoutCells(std::string_view row, const FileLayout& layout, const NumberLocale& locale);

// The row as the form decision reads it in a layout: its value columns' values alone, each other cell "x" (the columns
// that tell nothing too, and with withoutUnits those whose form shows only with units), between the layout's separator.
std::string layoutRow(std::string_view row, const FileLayout& layout, const NumberLocale& locale,
                      bool withoutUnits = false);

// How a text is read: its layout and number form, decided once from its data rows. Where no one separator parts them
// steadily, or the form gives "," another role than the layout's, every separator parts them. A column whose form shows
// only with units and contradicts the others' ("14.30 Uhr" among decimal commas) is text. No form: a contradiction.
struct ReadingPlan {
    std::shared_ptr<const FileLayout> layout;
    FormDecision decision;
};
ReadingPlan planReading(const std::vector<std::string_view>& rows, const NumberLocale& locale,
                        std::string_view heading);

// True for a line's cells that hold no sample: nothing after the first cell (a count, a note, a lone stamp: "40 rows,")
// or no value in any. The row's overload reads its first two filled cells between TAB, ";" and "," (values unread).
bool holdsNoSample(const std::vector<Cell>& cells);
bool holdsNoSample(std::string_view row);

// The lines of a text that hold samples (DataLines.cpp), and the plan decided from the data lines alone: those from
// `first` on that begin with a number and hold a sample. A line whose first cell holds no value (a total, an event)
// is a sample only where the time column is a later one and its time lies between the samples' before and after it.
// The time column is the first whose values go one way, but for a first column the lines leave empty where a later
// one times them. The heading is the line nearest above the data that may name the columns.
struct DataSelection {
    ReadingPlan plan;
    std::vector<std::size_t> rows; // the data lines, in order
    std::string heading;
    std::optional<std::size_t> contradicting; // the data line whose numbers contradict the form of the others
};
DataSelection selectDataLines(const std::vector<std::string_view>& lines, std::size_t first,
                              const NumberLocale& locale);

// The form of rows whose cells TAB, ";" and blanks part, as DecideNumberForm tells it; blankSeparates: a quote after a
// blank opens a cell, and a "," between blank-separated values belongs to them.
FormDecision decideForm(const std::vector<std::string>& rows, const NumberLocale& locale, std::string_view heading,
                        bool blankSeparates);

// ---- Number forms (NumberForms.cpp)

// How the values of a text read besides their form: the locale, whether each cell shows its own decimal mark (ownMarks:
// decimal commas in quotes between commas) and whether "." is the group mark (pointGroups: "15.178,43", "1.234.567").
struct Marks {
    const NumberLocale& locale;
    bool ownMarks = false;
    bool pointGroups = false;
};

// The value of a cell in the given form (a quoted cell holds one value).
std::optional<double> cellNumber(const Cell& cell, NumberForm form, const Marks& marks);

} // namespace corvane::StringProcessor::detail
