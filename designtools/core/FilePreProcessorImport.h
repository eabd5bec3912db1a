#pragma once
// The measured-data import: a step-test data file (one sample per text line) becomes the design tools' raw
// matrix with its counts and default time, controller-output and process-variable columns; the chosen
// columns are later copied into the design data set and their ranges found. The import itself is a function
// from the file's bytes to a result, so it is tested and fuzzed without files or boxes; the caller shows the
// result's messages and applies it.
#include "StringProcessor.h"
#include "TextFile.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace corvane::FilePreProcessor {

constexpr int kMaxDataRows = 5000;
constexpr int kMaxDataCols = 35;

// A data line (StringProcessor::IsDataLine).
bool StartsWithNumber(std::string_view line, const StringProcessor::NumberLocale& locale = {});

struct ImportResult {
    // The converted matrix (rows and columns from 1); none when no conversion produced one.
    std::optional<StringProcessor::NumMatrix> matrix;
    int numDataRows = 0;
    int numDataCols = 0;
    int timeColumn = 1;
    int coColumn = 2;
    int pvColumn = 3;
    int dateTimeColumn = 0;
    std::string dateTimeUnit;
    int replaced = 0;
    // A file whose lines write their numbers in contradicting forms, or that opens a quoted cell no quote closes, is
    // refused: no matrix, its message among the boxes, and nothing of it is to be applied.
    bool refused = false;
    // The boxes to show, in order.
    std::vector<StringProcessor::Notice> messages;
    // The conversion ran out of memory: the file was not read, whatever else the result holds.
    bool outOfMemory = false;
};

// The most a data file may hold before the data line past the store: the import keeps at most kMaxDataRows
// lines, and no data file of that many rows comes near it.
constexpr std::size_t kMaxDataFileBytes = 16u << 20;

// The lines the import keeps, taken one at a time: the last lines before the first data line are kept apart (preamble);
// from it on the lines are kept, and the import decides which of them are data once it has seen their columns; the data
// line past the store stops the taking (tooManyRows), lines that hold no sample counting apart. A line whose quoted
// cell runs on past its end is joined with the lines that follow up to the closing quote (RowJoiner), and the joined
// row is taken or passed over as one line; a quote that keeps the file from being read (QuoteTrouble) stops the taking
// once it is known whether a later quote closes its cell. A UTF-8 byte-order mark at the start of the first line is no
// part of it.
struct DataLines {
    explicit DataLines(const StringProcessor::NumberLocale& numbers = {}) : locale(numbers), joiner(numbers) {}
    std::vector<std::string> lines; // the data lines, and the other lines after the first of them
    bool tooManyRows = false;
    bool started = false;
    StringProcessor::NumberLocale locale; // what counts as a number in a quoted first cell
    StringProcessor::RowJoiner joiner;    // the rows a CSV writer meant
    // The last lines before the first data line: those right above it that hold a sample (a status word that recurs in
    // a status column first) are data too.
    std::vector<std::string> preamble;
    std::vector<int> lineNumbers; // each kept line's number in the file, from 1: the preamble's, then the lines'
    // False once no more lines are wanted.
    bool take(std::string_view line);
    // The text has ended: the lines the joiner still held are taken. Not for a text cut short (at a byte limit): the
    // lines before the first data line wait for it to settle how their quotes read, and a quoted cell still open may
    // take in a data line further on, so what the rest of the text would refuse must not be taken.
    void finish();
    // The quote that keeps the file from being read.
    const std::optional<StringProcessor::QuoteTrouble>& quoteTrouble() const { return joiner.trouble(); }

  private:
    int dataLines = 0;  // the lines taken that begin with a number and may hold a sample
    int apartLines = 0; // those whose cells between TAB, ";" and "," hold no sample (all of a blank-separated file's)
    // Takes the rows the joiner completed; false at the data line past the store.
    bool takeRows();
};

// The import of a file's bytes, given the date/time column and unit text the last import left and the user's
// number locale.
ImportResult importDataBytes(std::string_view bytes, int dateTimeColumn, const std::string& dateTimeUnit,
                             const StringProcessor::NumberLocale& locale = {});

// The import of a file, read in pieces up to the data line past the store: a file that holds more than maxBytes
// before that line is refused unread (read.tooLarge, no result), as is one that cannot be read (read.error).
struct DataFileImport {
    textfile::ScanResult read;
    std::optional<ImportResult> result;
};
DataFileImport importDataFile(const std::string& path, int dateTimeColumn, const std::string& dateTimeUnit,
                              const StringProcessor::NumberLocale& locale = {},
                              std::size_t maxBytes = kMaxDataFileBytes);

// The message of a data file refused as too large.
std::string tooLargeText();

// Puts the result into the design tools' state: RawData (only when a matrix came back), NumDataRows,
// NumDataCols, TimeColumn, COColumn, PVColumn, DateTimeColumn and DateTimeUnit. What may fail (a copy that
// needs memory) is done before anything of the state changes.
void applyImport(const ImportResult& result);

// The loaded data set as an open finds it: its path and title, counts and columns. Taken before a file is
// opened and put back when the open fails in any way (a file that cannot be read, an exception part way), so
// the data set loaded before stays whole; RawData itself changes only in applyImport, once a file was read.
// Putting it back needs no memory.
class LoadedDataSet {
  public:
    static LoadedDataSet take();
    void restore() noexcept;

  private:
    // Its fields, in the order of the state's that they keep.
    auto fields() {
        return std::tie(path_, title_, dateTimeUnit_, rows_, cols_, timeColumn_, coColumn_, pvColumn_, dateTimeColumn_);
    }
    std::string path_, title_, dateTimeUnit_;
    short rows_ = 0, cols_ = 0, timeColumn_ = 0, coColumn_ = 0, pvColumn_ = 0, dateTimeColumn_ = 0;
};

// Each of TimeColumn, COColumn and PVColumn that differs from its element (time, CO, PV) takes it and sets
// changed; an unchanged column leaves changed as it is.
void StoreColumnLabels(const std::array<int, 3>& columns, bool& changed);

// DesignData columns 1 to 3 of rows 1..NumDataRows := RawData's time, CO and PV columns, each value through
// its 15-digit text. False, and nothing copied, when a chosen column lies outside RawData's columns.
bool CopyLabelledColumns();

// The ranges of DesignData's time, CO and PV columns over rows 1..NumDataRows, starting from row 1.
void FindColumnExtrema();

// True when every value of the column is greater than the one above it; false for a column outside RawData.
bool IsColumnIncreasing(int column);

// IsColumnIncreasing(TimeColumn); puts the time-order text into message (see the .cpp).
bool CheckTimeOrder(std::string& message, bool replace);

// The refusal of a fit whose labelled data (DesignData's time, CO and PV columns) hold a value the fit cannot carry
// (CorvTools_LargestValue), naming its row; empty when every value can be fitted.
std::string CheckFitValues();

} // namespace corvane::FilePreProcessor
