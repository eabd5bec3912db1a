#pragma once
// The measured-data import: a step-test data file (one sample per line) becomes the design tools' raw matrix with its
// counts and default time, CO and PV columns. The import is a function from the file's bytes to a result, so it is
// tested and fuzzed without files or boxes; the caller shows the result's messages and applies it.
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
    std::optional<StringProcessor::NumMatrix> matrix; // the converted matrix (rows and columns from 1), if any
    int numDataRows = 0, numDataCols = 0;
    int timeColumn = 1, coColumn = 2, pvColumn = 3, dateTimeColumn = 0;
    std::string dateTimeUnit;
    int replaced = 0;
    // A file with contradicting number forms or an unclosed quoted cell is refused: no matrix, its message among the
    // boxes, and nothing of it is to be applied.
    bool refused = false;
    std::vector<StringProcessor::Notice> messages; // the boxes to show, in order
    bool outOfMemory = false; // the conversion ran out of memory: the file was not read, whatever else the result holds
};

// The most a data file may hold before the data line past the store (no file of kMaxDataRows rows comes near it).
constexpr std::size_t kMaxDataFileBytes = 16u << 20;

// The lines the import keeps, taken one at a time: the last lines before the first data line apart (preamble), all
// from it on, up to the data line past the store (tooManyRows; lines that hold no sample count apart). A quoted cell
// that runs on past its line's end joins the lines up to its closing quote into one row (RowJoiner); a quote that keeps
// the file from being read stops the taking once it is known whether a later quote closes its cell. A UTF-8 byte-order
// mark at the start of the first line is no part of it.
struct DataLines {
    explicit DataLines(const StringProcessor::NumberLocale& numbers = {}) : locale(numbers), joiner(numbers) {}
    std::vector<std::string> lines; // the data lines, and the other lines after the first of them
    bool tooManyRows = false, started = false;
    StringProcessor::NumberLocale locale; // what counts as a number in a quoted first cell
    StringProcessor::RowJoiner joiner;    // the rows a CSV writer meant
    std::vector<std::string> preamble; // the last lines before the first data line; those that hold a sample are data
    std::vector<int> lineNumbers;      // each kept line's number in the file, from 1: the preamble's, then the lines'
    bool take(std::string_view line);  // false once no more lines are wanted
    // The text has ended: the lines the joiner still held are taken. Not for a text cut short (at a byte limit): a
    // quoted cell still open may take in a data line further on.
    void finish();
    // The quote that keeps the file from being read.
    const std::optional<StringProcessor::QuoteTrouble>& quoteTrouble() const { return joiner.trouble(); }

  private:
    int dataLines = 0;  // the lines taken that begin with a number and may hold a sample
    int apartLines = 0; // those whose cells between TAB, ";" and "," hold no sample (all of a blank-separated file's)
    bool takeRows();    // takes the rows the joiner completed; false at the data line past the store
};

// The import of a file's bytes, given the date/time column and unit the last import left and the user's number locale.
ImportResult importDataBytes(std::string_view bytes, int dateTimeColumn, const std::string& dateTimeUnit,
                             const StringProcessor::NumberLocale& locale = {});

// The import of a file, read in pieces up to the data line past the store: a file that holds more than maxBytes before
// that line is refused unread (read.tooLarge, no result), as is one that cannot be read (read.error).
struct DataFileImport {
    textfile::ScanResult read;
    std::optional<ImportResult> result;
};
DataFileImport importDataFile(const std::string& path, int dateTimeColumn, const std::string& dateTimeUnit,
                              const StringProcessor::NumberLocale& locale = {},
                              std::size_t maxBytes = kMaxDataFileBytes);

std::string tooLargeText(); // the message of a data file refused as too large

// Puts the result into the design tools' state (RawData only when a matrix came back, the counts and the columns). What
// may fail (a copy that needs memory) is done before anything of the state changes.
void applyImport(const ImportResult& result);

// The loaded data set (path, title, counts and columns), taken before a file is opened and put back, needing no memory,
// when the open fails in any way, so the data set loaded before stays whole; RawData changes only in applyImport.
class LoadedDataSet {
  public:
    static LoadedDataSet take();
    void restore() noexcept;

  private:
    auto fields() { // in the order of the state's that they keep
        return std::tie(path_, title_, dateTimeUnit_, rows_, cols_, timeColumn_, coColumn_, pvColumn_, dateTimeColumn_);
    }
    std::string path_, title_, dateTimeUnit_;
    short rows_ = 0, cols_ = 0, timeColumn_ = 0, coColumn_ = 0, pvColumn_ = 0, dateTimeColumn_ = 0;
};

// Each of TimeColumn, COColumn and PVColumn that differs from its element (time, CO, PV) takes it and sets changed.
void StoreColumnLabels(const std::array<int, 3>& columns, bool& changed);

// DesignData columns 1 to 3 of rows 1..NumDataRows := RawData's time, CO and PV columns, each value through its
// 15-digit text. False, and nothing copied, when a chosen column lies outside RawData's columns.
bool CopyLabelledColumns();

// The ranges of DesignData's time, CO and PV columns over rows 1..NumDataRows.
void FindColumnExtrema();

// True when every value of the column is greater than the one above it; false for a column outside RawData.
bool IsColumnIncreasing(int column);

// IsColumnIncreasing(TimeColumn); puts the time-order text into message.
bool CheckTimeOrder(std::string& message, bool replace);

// Why a fit is refused: a labelled value it cannot carry (CorvTools_LargestValue), naming its row; empty when none.
std::string CheckFitValues();

} // namespace corvane::FilePreProcessor
