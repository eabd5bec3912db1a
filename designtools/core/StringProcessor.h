#pragma once
// Text to a matrix of numbers, for the data import (a file's lines from the last few before its first data line on)
// and the grid's paste.
// One reading serves both, in stages, each decided once per text (TextReading.h holds what they share):
// - TextRows.cpp, rows: a quoted cell that runs over line ends joins its lines into one row (RowJoiner; a cell in
//   quotes is one value, its quotes removed); which lines begin with a number (IsDataLine).
// - FileColumns.cpp, cells and columns: what a cell holds (readCell) and the layout of the rows (decideLayout: the
//   separator, which of a row's cells make each column, value or text column). A shorter row's missing cells are
//   missing values; a text column's cells read as replaced values (0, counted) and tell nothing of form or time.
// - NumberForms.cpp: how the text writes its numbers (DecideNumberForm) and the value of a cell in a form (cellNumber).
// - RowCells.cpp: the cells of one row between its separators, quotes and padding blanks taken off.
// - DataLines.cpp, which lines hold samples, by their time, and the plan that reads them (selectDataLines).
// - Stamps.cpp, date/time stamps (ParseStamp): their forms, the order of a column's slash dates (its own evidence, else
//   the desktop's), the day an undated time of day lies on; they become elapsed time from the first ("time zero").
// - StringProcessor.cpp, the matrix: a row's values (SplitRowIntoNum) and the rows' matrix (FormNumMatrix), with their
//   messages. A cell without a value is a replaced value and changes nothing else.
// Every problem becomes one line of the caller's error text; a box for a single problem goes to the caller only when
// it asks for them. Texts are Latin-1 bytes; the caller hands in the locale, so the conversion is free of the platform.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::StringProcessor {

namespace detail {
struct FileLayout;
}

// The error text keeps messages while it stays within this many characters (line ends not counted).
constexpr std::size_t kErrorTextLimit = 60000;
// The matrix stores no value beyond these (NumMatrix).
constexpr int kMaxStoredRows = 5000;
constexpr int kMaxStoredCols = 35;

enum class NoticeIcon { None, Exclamation, Information, Critical };

// A message box for the caller to show: "\n" separates its lines.
struct Notice {
    std::string title;
    std::string text;
    NoticeIcon icon = NoticeIcon::None;
    bool noIsDefault = false; // a question whose default answer (Enter) is No
};
using NoticeSink = std::function<void(const Notice&)>;

// A number written into a message: one blank before zero or a positive number, a minus before a negative one.
std::string signedNumber(long long n);

// Appends line to text (CR LF between) where both fit in limit characters, else drops it; an empty text becomes it.
void AddLine(std::string& text, std::string_view line, std::size_t limit = kErrorTextLimit);

// The desktop's month names, January first, in Latin-1 (a short one may end in "."; empty where Latin-1 has none).
struct MonthNames {
    std::array<std::string, 12> full, abbreviated;
};

// The order a column writes the fields of its slash dates in (ParseStamp's order): month first ("3/9/2026" is 9 March),
// day first, or year first with two-digit years ("24/07/20" is 20 July 2024).
enum class DateOrder : char { MonthFirst, DayFirst, YearFirst };

// How the user's locale writes numbers: its decimal and digit-group separators ('\0' for none a Latin-1 text can hold)
// and the month names of its dates (none: English names only). The default: the "." and "," of the program's files.
// dates: the order its short date writes day and month in, which reads the slash dates a file leaves open
// ("04/03/2024" with no field above 12 and no day that changes at midnight).
struct NumberLocale {
    char decimal = '.';
    char group = ',';
    const MonthNames* months = nullptr;
    DateOrder dates = DateOrder::MonthFirst;
};

// The locale's number test: the whole text is an optional sign, digits with the locale's decimal separator, the integer
// digits optionally grouped by threes with its group separator (1 to 3 digits first, not 0), and an optional exponent;
// the value is finite. A plain number ("." decimal point, no grouping), as the program's files hold, counts everywhere.
std::optional<double> LocaleNumber(std::string_view text, const NumberLocale& locale);

// True when "," separates columns: "1,525.53" passes the locale's number test (a grouping comma, a decimal point).
bool CommaSeparatesColumns(const NumberLocale& locale);

// 1-based position of the earliest occurrence of any of the separators in text; 0 when none occurs.
std::size_t FindSeparator(std::string_view text, const std::vector<std::string_view>& separators);
// FindSeparator with the column separators of the locale: TAB, blank, ";" and, when CommaSeparatesColumns, ",".
std::size_t FindColSeparator(std::string_view text, const NumberLocale& locale = {});
// FindSeparator with CR LF, CR and LF.
std::size_t FindRowSeparator(std::string_view text);

// A quote that keeps a text from being read: the line that opens a quoted cell which no quote closes, or which runs
// on over a line that reads as data (a CSV writer's cell holds no data lines; rows would be lost in it unseen).
struct QuoteTrouble {
    int line = 0;        // the number of the line that opens it, from 1
    std::string text;    // that line as written
    bool closed = false; // a later quote closes the cell: it runs on over lines of data
};
// Why the text was refused, one line: "Line N (...) opens a value in double quotes that no quote closes." or "... that
// runs on over lines of data.".
std::string QuoteTroubleText(const QuoteTrouble& trouble);

// Lines joined into the rows a CSV writer meant: a quoted cell (detail::quoteOpens) runs to its closing quote past the
// end of its line, the line break kept as "\n". The text's first data line, read alone, settles whether blanks separate
// the values (the lines before it wait). A cell that no quote closes runs to the end: opened in a line that is no data
// line (a footer's quote) it stays one row; opened in a line of data, or taking one in, the text is not read.
class RowJoiner {
  public:
    explicit RowJoiner(const NumberLocale& locale = {}) : locale_(locale) {}
    // Takes the next line of the text (lines are numbered from 1 in the order given).
    void add(std::string_view line);
    void finish();
    // The rows completed so far (empty lines as empty rows), each with its first line's number; once taken, gone.
    struct Row {
        std::string text;
        int line = 0;
    };
    std::vector<Row> take();
    // The quote that keeps the text from being read, once found: no row completes after its line.
    const std::optional<QuoteTrouble>& trouble() const { return trouble_; }
    // True while more lines may change what the joiner finds (false once the trouble's cell is known to close).
    bool wantsLines() const { return !(trouble_ && trouble_->closed); }

  private:
    void decide(bool blankSeparates);
    void join(std::string_view line, int number);
    NumberLocale locale_;
    std::optional<bool> blankSeparates_; // settled by the first data line
    std::vector<Row> waiting_;           // the lines before it
    std::vector<Row> done_;
    std::string row_;
    int rowStart_ = 0;
    bool quoted_ = false;
    int lines_ = 0;
    std::optional<QuoteTrouble> trouble_;
};

// True when a row (or a text of rows) ends inside a quoted cell: no quote closes it. blankSeparates as the text's.
bool EndsInsideQuotes(std::string_view row, bool blankSeparates = true);

// The non-empty rows of a text joined by a RowJoiner, each row's first line number, and the quote that keeps the text
// from being read (the rows then end before its line).
struct TextRows {
    std::vector<std::string> rows;
    std::vector<int> lines;
    std::optional<QuoteTrouble> trouble;
};
TextRows SplitText(std::string_view text, const NumberLocale& locale = {});

// SplitText's rows; where a quote keeps the text from being read, the last row holds the text from that quote's line.
std::vector<std::string> SplitIntoRows(std::string_view text, const NumberLocale& locale = {});

// A data line: after its leading blanks, TABs and periods a digit, or a sign and a digit or a period and a digit; with
// a quoted first cell, where that cell as a whole reads as a number or a stamp (one word may follow its time).
bool IsDataLine(std::string_view line, const NumberLocale& locale = {});

// True when a cell's text reads as a value: a number in some number form (or the locale's grouping), or a stamp.
bool ReadsAsValue(std::string_view text, const NumberLocale& locale);

// QuoteTroubleText for a quote that no quote closes, opened in line lineNumber.
std::string UnclosedQuoteText(int lineNumber, std::string_view line);

// A date/time stamp: a date counts whole days from 1 January 1900 (day 0). Its forms: "M/D/YYYY" (or "D/M/YYYY" where
// the column reads day first, order, or the first field cannot be a month; with a time after it the year may have two
// digits, and where the column reads year first "YY/MM/DD"), "YYYY-MM-DD", "YYYY/MM/DD", "D.M.YYYY", "D.M.YY", and
// day, month's name and year with one joiner ("10-Mar-2026", "10.Okt.2026", "10 Okt. 2026", "10. Oktober 2026"). A
// month's name is English, its first three letters or "Sept", or the desktop's (months), in any case. Years 00-29 are
// 2000-2029, 30-99 1930-1999. A time "H:MM", "H:MM:SS" or "H:MM:SS.fff" (24-hour, or 1 to 12 and "AM" or "PM"; with
// decimalMark ",", "H:MM:SS,fff" too) adds the time of day; alone it lies on day 0. One separator or, in the ISO form,
// "T" parts a date and a time; the time may end in a zone, "Z", "UTC", "GMT" or an offset ("+hh:mm", "-hhmm"), taken
// off (the stamp is UTC). Whole seconds and the fraction are kept apart: the seconds between two stamps are exact.
struct Stamp {
    long long day = 0;           // days from 1 January 1900
    long long second = 0;        // whole seconds of the day, the zone's offset taken off (may lie outside 0..86399)
    double fraction = 0.0;       // the written fraction of a second, 0 to below 1
    bool dated = false;          // false for a time of day alone
    int zone = 0;                // the zone's offset in seconds, taken off second
    double dayCount() const;     // days and the fraction of a day
    std::string isoText() const; // "YYYY-MM-DD HH:MM:SS" as written (in its zone), the fraction of a second left out
};
double SecondsBetween(const Stamp& from, const Stamp& to);
std::optional<Stamp> ParseStamp(std::string_view text, char decimalMark = '.', const MonthNames* months = nullptr,
                                DateOrder order = DateOrder::MonthFirst);
// ParseStamp as a day count.
std::optional<double> ParseDateTime(std::string_view text, char decimalMark = '.', const MonthNames* months = nullptr);

// How a text writes its numbers.
enum class NumberForm {
    CommaSeparates,     // "," splits values; "." is the decimal point ("," groups thousands in quotes: "1,040.5")
    DecimalComma,       // "," is the decimal mark, "." groups thousands ("1.040,00")
    DecimalPoint,       // "." is the decimal point, "," groups thousands ("1,040.00")
    QuotedDecimalComma, // "," splits values outside quotes and is the decimal mark inside them: "0,0",50,"29,913"; a
                        // value with a decimal point beside them keeps it ("0,5",29.5)
};

// The form of a whole text, decided from the value columns of its rows' layout (planReading). Each value tells which
// forms read it: "20.5" or "1.525" a decimal point (unless the text shows "." grouping: "15.178,43"), "50,5" or
// "1.040,00" a decimal comma (or a comma between two values), "1,040.00" a grouping comma, "1,040" either comma, a
// quoted "0,5" a decimal comma in any form; ";" or TAB between a row's values keeps "," for its numbers. Words and
// stamps tell nothing. Where more than one form is open, the text's own signs settle it in a fixed order (decideForm's
// rules), and only then the locale: a decimal-comma locale takes the decimal comma, any other "," between values or,
// where that is not open, grouping. Where no form reads every row, none: contradictingRow is the first row that does
// not read in the form most rows read in. The heading is the line directly above the rows (or empty).
struct FormDecision {
    std::optional<NumberForm> form;
    int contradictingRow = -1;
    bool pointGroups = false;
};
FormDecision DecideNumberForm(const std::vector<std::string>& rows, const NumberLocale& locale,
                              std::string_view heading = {});

// A box's text for contradicting number forms: what the text is ("The data file"), the odd line and its number.
std::string ContradictionText(std::string_view what, int lineNumber, std::string_view line);

// A matrix of Doubles indexed from its first row and column; cells no row filled or past the store's bounds read as 0.
class NumMatrix {
  public:
    NumMatrix(int firstRow, int lastRow, int firstCol, int lastCol);

    int firstRow() const { return firstRow_; }
    int lastRow() const { return lastRow_; }
    int firstCol() const { return firstCol_; }
    int lastCol() const { return lastCol_; }
    int rowCount() const { return lastRow_ - firstRow_ + 1; }
    int colCount() const { return lastCol_ - firstCol_ + 1; }

    double at(int row, int col) const;
    void set(int row, int col, double v);
    void widen(int lastCol) { lastCol_ = lastCol; } // to lastCol, keeping every value

  private:
    int storedIndex(int row, int col) const; // -1 outside the store
    int firstRow_, lastRow_, firstCol_, lastCol_;
    std::vector<double> cells_; // stored rows x kMaxStoredCols, row by row
};

// Number of elements of dimension 1 (rows) or 2 (columns) of a matrix; -1 for no matrix or another dimension.
int DimCount(const std::optional<NumMatrix>& m, int dimension);
inline int RowCount(const std::optional<NumMatrix>& m) { return DimCount(m, 1); }
inline int ColCount(const std::optional<NumMatrix>& m) { return DimCount(m, 2); }

// What the caller keeps between conversions: the error text, the count of values set to 0 (missing or not numeric), the
// last row's date/time column (first column - 1 for none), and the elapsed time's unit ("h...", "m...", else "sec").
struct ConversionState {
    std::string errorText;
    int replaced = 0;
    int dateTimeColumn = 0;
    std::string unit;
};

struct Options {
    bool showMessages = false; // hand each single problem to the notice sink as a box
    int firstRow = 1;
    int firstCol = 1;
    NumberLocale locale; // the user's locale: numbers and the comma's role
    // The form of the numbers; where none is given, FormNumMatrix decides it and a row alone is read in the locale's.
    std::optional<NumberForm> form;
    std::string heading = {}; // the line directly above the rows (a file's heading: DecideNumberForm)
    bool pointGroups = false; // "." is the text's group mark (FormDecision); FormNumMatrix finds it with its form
    // The layout (FileLayout); where none is given, FormNumMatrix decides it and a row alone is read in its own.
    std::shared_ptr<const detail::FileLayout> layout = {};
};

struct RowValues {
    std::optional<std::vector<double>> values; // columns firstCol.., none when the row is unusable
    bool ok = true;
    std::string dateText;                  // the first date/time stamp of the row, as written
    std::optional<Stamp> firstStamp;       // and as read
    std::optional<DateOrder> desktopOrder; // the desktop's date order that read it, in a column whose dates change
};

// Where a row's stamps are measured from: time zero (or the row's first stamp) and the seconds per unit (1, 60 or
// 3600).
struct TimeBase {
    std::optional<Stamp> zero;
    double secondsPerUnit = 1.0;
    // A stamp no later than the previous time is out of order (a message), but for a time of day that lies on the next
    // day; false for a line that holds no sample, which is only read on that next day.
    bool ordered = true;
};

RowValues SplitRowIntoNum(std::string_view row, int rowNumber, ConversionState& state, const Options& options,
                          const TimeBase& time, double previousTime, const NoticeSink& notices);

struct MatrixResult {
    std::optional<NumMatrix> matrix;
    bool ok = false;
    // The index of the row that contradicts the form of the others, or that ends inside a quoted cell, or -1. Such a
    // text is not converted: no matrix, and the caller says why (UnclosedQuoteText).
    int contradictingRow = -1;
    int unclosedQuoteRow = -1;
    bool outOfMemory = false; // out of memory (its error 7): a caller that can keep what it had gives up
};

// The rows, numbered from options.firstRow, converted into a matrix in the form options give, else the one the data
// lines tell (the heading the row above them). Only a data row that ends inside a quoted cell keeps the rows from being
// read. The date/time information box goes to the sink whatever options.showMessages is (once per conversion at most).
MatrixResult FormNumMatrix(const std::vector<std::string>& rows, ConversionState& state, const Options& options,
                           const NoticeSink& notices);
// A text split into rows first; an empty text is refused.
MatrixResult FormNumMatrix(std::string_view text, ConversionState& state, const Options& options,
                           const NoticeSink& notices);

// A failure inside procedureName: a box (stop icon, titled by description), the same text in errorText; success false.
void ReportError(std::string_view procedureName, int errorNumber, std::string_view description, bool& success,
                 std::string& errorText, const NoticeSink& notices);

} // namespace corvane::StringProcessor
