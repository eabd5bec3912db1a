#pragma once
// Text to a matrix of numbers: the measured-data import hands in the lines of a file from its first data line on, the
// grid's paste hands in the clipboard text. One reading serves both, in stages, each decided once per text and each
// reading only what the stage before it made (TextReading.h holds what they share):
// - TextRows.cpp, rows: the lines, a quoted cell that runs over line ends joining its lines into one row (RowJoiner;
//   a cell in quotes is one value, its quotes removed); which lines begin with a number (IsDataLine).
// - FileColumns.cpp, cells and columns: what a cell holds (readCell; the number characters live there) and the layout
//   of the rows (decideLayout: the separator that parts them, which of a row's cells make each column; where no one
//   separator parts them, every separator does). A shorter row's missing cells are missing values. A column's kind
//   comes from its cells that begin with a value, never from how many hold words: where they are mostly values alone
//   or with their unit (a word that follows other values of the column too), it is a value column; else, or where
//   none begins with a value, a text column, whose cells read as replaced values (0, counted) and tell nothing of the
//   form or the time.
// - NumberForms.cpp, number forms: how the text writes its numbers (whether "," splits the values or is the decimal
//   mark, and which mark groups thousands: DecideNumberForm), and the value of a cell in a form (cellNumber).
// - DataLines.cpp, the selection of data lines (selectDataLines): which lines hold samples, by their time, and the plan
//   that reads them.
// - Stamps.cpp, date/time stamps (ParseStamp): they become elapsed time from the first stamp ("time zero").
// - StringProcessor.cpp, the matrix: a row's values in its layout (SplitRowIntoNum) and the rows' matrix
//   (FormNumMatrix), with their messages. A cell without a value is a replaced value and changes nothing else.
// Every problem becomes one line of the caller's error text; a message box for a single problem is only handed to the
// caller when it asks for them. Texts are Latin-1 bytes throughout; the locale is handed in by the caller, so the
// conversion itself stays free of the platform.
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

// Appends line to text (CR LF between lines) when the text plus the line stay within limit characters;
// otherwise the line is dropped. An empty text simply becomes the line.
void AddLine(std::string& text, std::string_view line, std::size_t limit = kErrorTextLimit);

// The month names of the desktop's language, January first, in Latin-1 as the desktop writes them (a short name may
// end in its "."); a name that a Latin-1 text cannot hold is empty.
struct MonthNames {
    std::array<std::string, 12> full, abbreviated;
};

// How the user's locale writes numbers: its decimal separator and its digit-group separator ('\0' when the
// locale has none that a Latin-1 text can hold), and the month names of its dates (none: English names only).
// The default is the "." and "," of the program's own files.
struct NumberLocale {
    char decimal = '.';
    char group = ',';
    const MonthNames* months = nullptr;
};

// The locale's number test: the whole text is an optional sign, digits with the locale's decimal separator,
// the integer digits optionally grouped by threes with its group separator (1 to 3 digits first, not
// starting with 0), and an optional exponent; the value is finite. A plain number with "." as decimal point
// and no grouping, as the program writes its own files, counts in every locale and is read that way.
std::optional<double> LocaleNumber(std::string_view text, const NumberLocale& locale);

// True when "," separates columns: the text "1,525.53" passes the locale's number test (a comma that groups
// digits, a period that is the decimal point).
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

// Lines joined into the rows a CSV writer meant: a double quote that opens a cell (detail::quoteOpens tells where: at a
// cell's start, never inside a word) runs to its closing quote (a doubled quote inside stands for one), past the end of
// its line; the line break stays in the row as "\n". Whether blanks separate the values, so that a quote after one
// opens a cell, is settled by the text's first data line (ReadsAsDataLine), its layout read alone, so the lines before
// it wait for it. A cell that no quote closes runs to the end of the text: where it opens in a line that is no data
// line (a footer's quote) it takes in no data and stays one row; where it opens in a line of data, or takes in one, the
// text is not read (QuoteTrouble).
class RowJoiner {
  public:
    explicit RowJoiner(const NumberLocale& locale = {}) : locale_(locale) {}
    // Takes the next line of the text (lines are numbered from 1 in the order given).
    void add(std::string_view line);
    void finish();
    // The rows completed so far (empty lines as empty rows), each with the number of its first line, in order; once
    // taken they are gone.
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

// The rows of a text, joined by a RowJoiner: its non-empty rows in order (blank lines never become rows), each
// row's first line number, and the quote that keeps the text from being read (then the rows end before its line).
struct TextRows {
    std::vector<std::string> rows;
    std::vector<int> lines;
    std::optional<QuoteTrouble> trouble;
};
TextRows SplitText(std::string_view text, const NumberLocale& locale = {});

// SplitText's rows, but where a quote keeps the text from being read the last row holds the rest of the text from the
// line that opens it.
std::vector<std::string> SplitIntoRows(std::string_view text, const NumberLocale& locale = {});

// A data line, as the import keeps them and the form of a text is decided from: after its leading blanks, TABs and
// periods comes a digit, or a sign followed by a digit or by a period and a digit. A line that begins with a cell in
// double quotes is a data line when that cell, as a whole, reads as a number (in the locale's grouping too) or a
// date/time stamp (one with its time may have one word after it, its zone's name or its writer's): a quoted heading
// is a heading, whatever it begins with.
bool IsDataLine(std::string_view line, const NumberLocale& locale = {});

// True when a cell's text reads as a value: a number in one of the number forms (in the locale's own grouping too)
// or a date/time stamp.
bool ReadsAsValue(std::string_view text, const NumberLocale& locale);

// QuoteTroubleText for a quote that no quote closes, opened in line lineNumber.
std::string UnclosedQuoteText(int lineNumber, std::string_view line);

// A date/time stamp: a date counts whole days from 1 January 1900 (day 0). Its forms: "M/D/YYYY" (or "D/M/YYYY" where
// the caller's column reads day first, order, or the first field cannot be a month; with a time after it, the year
// may have two digits, and where the column reads year first "YY/MM/DD"), "YYYY-MM-DD", "YYYY/MM/DD", "D.M.YYYY" and
// "D.M.YY", and the day, the month's name and the year joined by "-", "/", "." or a blank, the same joiner both times
// ("10-Mar-2026", "10/MAR/26", "10.Okt.2026", "10 March 2026"), or as "10. Oktober 2026" (a "." and a blank after the
// day, a blank after the month). A month's name is its English name, the name's first three letters or "Sept", or a
// name of the desktop's (months), in any case; a short one may be followed by a "." ("10 Okt. 2026"). Two-digit years
// 00-29 mean 2000-2029, 30-99 1930-1999. A time "H:MM", "H:MM:SS" or "H:MM:SS.fff" (24-hour, or 1 to 12 followed by
// "AM" or "PM" in any case, attached or after one separator) adds the time of day; where "," separates no values
// (decimalMark ","), "H:MM:SS,fff" too. A time alone lies on day 0. A date and a time are separated by one separator
// character (TAB, blank, ";" or ",") or, in the ISO form "YYYY-MM-DDTHH:MM:SS", by "T". After a date, the time may end
// in a zone: "Z" or "UTC" or "GMT" (in any case, attached or after one blank), or an offset "+hh:mm", "-hh:mm",
// "+hhmm", "-hhmm"; the offset is taken off, so the stamp is UTC. Other words after the time ("CET") make no stamp, nor
// do a date's pieces alone ("10 Mar"). The stamp is kept as its fields' whole seconds and the decimal fraction apart,
// so the seconds between two stamps are exact (up to the fractions' own rounding), however far from 1900 they lie.
struct Stamp {
    long long day = 0;     // days from 1 January 1900
    long long second = 0;  // whole seconds of the day, the zone's offset taken off (may lie outside 0..86399)
    double fraction = 0.0; // the written fraction of a second, 0 to below 1
    bool dated = false;    // false for a time of day alone
    // The stamp as a day count (days and the fraction of a day).
    double dayCount() const;
};
double SecondsBetween(const Stamp& from, const Stamp& to);
// The order a column writes the fields of its slash dates in (ParseStamp's order): month first ("3/9/2026" is 9 March),
// day first, or year first with two-digit years ("24/07/20" is 20 July 2024).
enum class DateOrder : char { MonthFirst, DayFirst, YearFirst };
std::optional<Stamp> ParseStamp(std::string_view text, char decimalMark = '.', const MonthNames* months = nullptr,
                                DateOrder order = DateOrder::MonthFirst);
// ParseStamp as a day count.
std::optional<double> ParseDateTime(std::string_view text, char decimalMark = '.', const MonthNames* months = nullptr);

// How a text writes its numbers.
enum class NumberForm {
    CommaSeparates,     // "," splits values like TAB, blank and ";"; "." is the decimal point (and "," groups
                        // thousands in a quoted cell: "1,040.5")
    DecimalComma,       // "," is the decimal mark, "." groups thousands ("1.040,00")
    DecimalPoint,       // "." is the decimal point, "," groups thousands ("1,040.00")
    QuotedDecimalComma, // "," splits values outside quotes and is the decimal mark, so a value that holds one
                        // stands in quotes: "0,0",50,"29,913"; a value with a decimal point beside them keeps it
                        // ("0,5",29.5 in a row whose values "," separates)
};

// The form of a whole text, decided from its rows as the import and the paste read them: from the value columns of
// their layout (planReading), each cell of a text column read as a word. Every number-like value tells which forms read
// it: "20.5" or "1.525" a decimal point ("." groups thousands only where the text shows "." groups: "15.178,43",
// "1.234.567"; then it has no "." decimal points), "50,5" or "1.040,00" a decimal comma (or a comma between two
// values), "1,040.00" a grouping comma, "1,040" either comma, a quoted "0,5" a decimal comma in any form; ";" or TAB
// between a row's values keeps "," for its numbers, and so does a number with "," before "." among values that blanks
// separate. Words and stamps tell nothing (a comma before a stamp's fraction is the stamp's own), nor does a comma with
// no digit after it. Where the rows leave more than one form open, the text's own signs settle it in a fixed order
// (kFormRules in NumberForms.cpp; one is a heading that names the comma-separated cells), and only then the locale: a
// decimal-comma locale takes the decimal comma, any other the comma between values or, where that is not open, the
// grouping comma. When no form reads every row, the text contradicts itself: no form, and contradictingRow is the index
// in rows of the first row that does not read in the form most rows read in. The heading is the line directly above the
// rows (empty when none).
struct FormDecision {
    std::optional<NumberForm> form;
    int contradictingRow = -1;
    bool pointGroups = false;
};
FormDecision DecideNumberForm(const std::vector<std::string>& rows, const NumberLocale& locale,
                              std::string_view heading = {});

// Why a text was refused for contradicting number forms (for a box: "\n" between lines): what the text is
// ("The data file"), the number of the line that does not read like the others and that line (its start when long).
std::string ContradictionText(std::string_view what, int lineNumber, std::string_view line);

// A matrix of Doubles indexed (row, column) from its first row and column. Cells no row filled hold 0; cells
// beyond kMaxStoredRows rows or kMaxStoredCols columns are counted but not stored and read as 0.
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
    // Widens the matrix to lastCol, keeping every value.
    void widen(int lastCol) { lastCol_ = lastCol; }

  private:
    int storedIndex(int row, int col) const; // -1 outside the store
    int firstRow_, lastRow_, firstCol_, lastCol_;
    std::vector<double> cells_; // stored rows x kMaxStoredCols, row by row
};

// Number of elements of dimension 1 (rows) or 2 (columns) of a matrix; -1 for no matrix or another dimension.
int DimCount(const std::optional<NumMatrix>& m, int dimension);
inline int RowCount(const std::optional<NumMatrix>& m) { return DimCount(m, 1); }
inline int ColCount(const std::optional<NumMatrix>& m) { return DimCount(m, 2); }

// What the caller keeps between conversions: the error text, the count of values set to 0 because they
// were missing or not numeric, the date/time column of the last converted row (first column index - 1 when
// it had none) and the unit text of elapsed time ("h...": hours, "m...": minutes, else seconds and "sec").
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
    // The line directly above the rows (a file's heading), which may show the column separator (DecideNumberForm).
    std::string heading = {};
    // The text shows "." as its group mark (FormDecision); FormNumMatrix finds it with the form it decides.
    bool pointGroups = false;
    // The layout of the text (FileLayout), which FormNumMatrix decides from its rows from the first data row on where
    // none is given; a row alone is read in a layout of its own.
    std::shared_ptr<const detail::FileLayout> layout = {};
};

struct RowValues {
    std::optional<std::vector<double>> values; // columns firstCol.., none when the row is unusable
    bool ok = true;
    std::string dateText;            // the first date/time stamp of the row, as written
    std::optional<Stamp> firstStamp; // and as read
};

// Where a row's date/time stamps are measured from: time zero, and the seconds in one unit of elapsed time
// (1, 60 or 3600). Without a time zero the row's own first stamp is its time zero.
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
    // The index in the rows of the row that contradicts the form of those before it (contradictingRow) or that ends
    // inside a quoted cell (unclosedQuoteRow, UnclosedQuoteText); -1 when none does. Such a text is not converted: no
    // matrix, and the caller says why.
    int contradictingRow = -1;
    int unclosedQuoteRow = -1;
    // The conversion ran out of memory (reported as its error 7); a caller that can keep what it had gives up.
    bool outOfMemory = false;
};

// The rows, numbered from options.firstRow, converted into a matrix in the form options give or, when they
// give none, in the form DecideNumberForm finds from the rows that are data lines (IsDataLine; all rows where none is),
// the row directly above the first of them the heading where options give none; headings and notes among pasted rows
// tell nothing of it. Only a data row that ends inside a quoted cell keeps the rows from being read. The date/time
// information box goes to the sink whatever options.showMessages is (at most once per conversion).
MatrixResult FormNumMatrix(const std::vector<std::string>& rows, ConversionState& state, const Options& options,
                           const NoticeSink& notices);
// A text split into rows first; an empty text is refused.
MatrixResult FormNumMatrix(std::string_view text, ConversionState& state, const Options& options,
                           const NoticeSink& notices);

// An unexpected failure inside the routine procedureName: the box (stop icon, titled with the failure's
// description), the same text in the error text, success false.
void ReportError(std::string_view procedureName, int errorNumber, std::string_view description, bool& success,
                 std::string& errorText, const NoticeSink& notices);

} // namespace corvane::StringProcessor
