#pragma once
// The custom-process settings file (ModelTuningFile), reading side. The file is split into lines once; every
// key is found by one forward search from the line after the previous find, recognised by its first letters
// after leading blanks, TABs and dots, as written, in capitals or in small letters. The line parsers below
// take one line or one table apart; SettingsReader holds the search and the key tables of both forms.
//
// An import is refused whole unless the file is read to its end and every value passes the limits of the
// dialogs that edit it: the reader works on a copy of the import records and hands the copy back only then.
#include "SettingsRecords.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

namespace FileImportProcess {

// What ended a read.
enum class ReadFault {
    None,
    NoEquals,      // a value line without "="
    NoColon,       // a word line without ":"
    NotANumber,    // the text after "=" is not a number
    MissingKey,    // a key line the reading searches is not in the file
    UnknownWord,   // a word or form line whose word is none of its key's words
    TableCut,      // the file ends inside a table, or a table has no numeric line
    BadTableField, // a table field that is not a number
    RowMissing     // a table's rows end before its numbers: a line that is no row of numbers comes first
};

// 1-based position where the key of a text begins: the scan passes over blanks, TABs and dots but never moves
// onto the last character of a text longer than one character.
int FindFirstNonBlank(std::string_view text);

// True when the line begins with a number: after blanks, TABs, dots and minus signs (never the last
// character) stands a decimal digit.
bool IsNumericLine(std::string_view line);

// The form code of a model-form line whose key ("Ove" or "Und") begins at keyPosition: its second word, after
// the first blank that follows the key, begins "Lin" or "Non". 0 overdamped linear, 1 overdamped nonlinear
// schedule, 2 underdamped linear, 3 underdamped nonlinear schedule; empty for any other line.
std::optional<int> ParseModelForm(std::string_view line, int keyPosition);

// The flag of an integrator line whose key ("Int") begins at keyPosition: second word "Off" 0, "On" 1
// (compared on 3 and 2 letters, "Off" first); empty for any other line.
std::optional<int> ParseIntegratorFlag(std::string_view line, int keyPosition);

struct NumberRead {
    ReadFault fault = ReadFault::None;
    double value = 0.0;
};
// The number after the first "=": the whole rest of the line, blanks around it aside, read by
// numtext::wholeNumber. A line without "=" is NoEquals; a rest that is not a number (an empty one, "1O.0" and
// "6S.0" included) is NotANumber.
NumberRead GetNumberAfterEquals(std::string_view line);

// Up to 10 characters after the first ":", unconverted; empty for an empty line; no value for a non-empty line
// without ":".
std::optional<std::string> GetTextAfterColon(std::string_view line);

// Reads the numbers of a table: fields separated by blanks, TABs, commas or line ends, from the line at index
// `line` on, continuing across lines; the rest of the line of the last field is not read. On success `line`
// is the index of the line after the last one read. lineOfValue, when given, receives the index of each value's
// line.
ReadFault ReadTable(const std::vector<std::string>& lines, size_t& line, int count, std::vector<double>& values,
                    std::vector<size_t>* lineOfValue = nullptr);

// The parameter table of the model in `column`, beginning on the line at index `line`, stored by the form
// already in ImportedModel(1, column): 6 numbers for forms 0 and 2, 21 (three levels of 7, the PV basis first)
// for forms 1 and 3, into the rows from firstRow + 1 (7 for the single-loop rows, 14 for the 2x2 rows); any
// other form reads nothing. Cells of other rows keep their values.
// stoppedAt, when given, receives the index of the line where the read ended (the line of a field that is not
// a number); stored, each cell stored with the index of the line its value was read from.
ReadFault ReadModelParameters(const std::vector<std::string>& lines, size_t line, int column, int firstRow,
                              MimoModelRecord& ImportedModel, size_t* stoppedAt = nullptr,
                              std::vector<std::pair<const double*, size_t>>* stored = nullptr);

} // namespace FileImportProcess

namespace settingsfile {

// The version gates: keys added in versions 3, 3.5 and 3.7 are searched only in files of that version or
// later.
enum class Gate { Always, V30, V35, V37 };

// A word after a ":" (or an alternative key of a choice line) and the code it stands for; compared on its own
// length.
struct WordCode {
    std::string_view word;
    double code;
};

// One row of a key table.
struct KeyRow {
    enum class Kind {
        Value,  // "=" line: the number after "="
        Word,   // ":" line: the code of the word after ":"
        Choice, // one search for any of the alternative keys in `words`: the code of the one found
        Table   // heading line, then `count(records)` numbers
    };
    Kind kind = Kind::Value;
    std::string_view key; // Value, Word, Table; compared on its length
    Gate gate = Gate::Always;
    std::vector<WordCode> words;
    // Word: a word whose code is not 0 is refined by the next line that carries one of these keys, whose code
    // is added (the derivative mode and its "Measurement" or "Error" line).
    std::vector<WordCode> followUp;
    bool anyCase = false; // the key in any mix of capitals and small letters
    // Value: a line with nothing after its "=" reads as 0 (the horizons, which files of earlier versions wrote
    // so for a horizon of 0).
    bool emptyReadsZero = false;
    std::function<void(ImportRecords&, double)> store;
    // Value: the cell that holds the value read, so that a refusal of that value can name its line.
    std::function<const double&(const ImportRecords&)> origin;
    // Table: the cells that take the table's values, in the order of the file; `count` values are read.
    std::function<int(const ImportRecords&)> count;
    std::function<std::vector<double*>(ImportRecords&)> tableCells;
    // The heading of the part of the file the row belongs to, where the same key recurs in several parts
    // ("Controller 1", "Process 2" ...; empty where the key is the file's only one): a line that holds no number
    // is named with it.
    std::string_view part;
    // Table: the title the table stands under, which names it when a row of it is missing (empty: the part's).
    std::string_view table;
};

// The reading of one file: its lines, the search position and the version gates.
class SettingsReader {
  public:
    explicit SettingsReader(std::string_view bytes);

    const std::vector<std::string>& lines() const { return lines_; }
    FileImportProcess::ReadFault fault() const { return fault_; }
    // The key whose reading failed, for the failure's description.
    const std::string& faultKey() const { return faultKey_; }
    // The text of the line where the reading failed (empty when the failure has no line).
    const std::string& faultLine() const { return faultLine_; }
    // The heading of the file's part that holds that line, where its key recurs in other parts; else empty.
    const std::string& faultPart() const { return faultPart_; }
    // The title of the table whose row is missing (RowMissing); else empty.
    const std::string& faultTable() const { return faultTable_; }
    bool ok() const { return fault_ == FileImportProcess::ReadFault::None; }
    // The line a value of the records r was read from, as a message shows it (blanks around it dropped, a long
    // line cut); empty for a cell that no line of this reading stored. r is the reading's records or a copy of
    // them.
    std::optional<std::string> lineOf(const ImportRecords& r, const double& cell) const;

    // Version pass over the whole file: the number of the "Ver" line sets the gates; a file without one is
    // read with every gate closed. False when the version line holds no number.
    bool readVersion();
    bool open(Gate g) const;

    // Process-line pass: the line whose key is "Sin" or "Mul". True when the file belongs to the other custom
    // process than the running kind (7 single loop, 8 2x2); false with a fault when the line is missing.
    bool refusedFor(int runningKind);

    // One model block: the form line, the integrator line, the parameter table in the rows after its heading
    // line. title: the block's title, naming its table when a row of it is missing; part: the block's heading where
    // the file holds several blocks.
    void modelBlock(ImportRecords& r, int column, int firstRow, int integratorRow, std::string_view title,
                    std::string_view part = {});

    // The rows of a key table in order (rows whose gate is closed are not searched).
    void readRows(ImportRecords& r, const std::vector<KeyRow>& rows);

  private:
    struct Found {
        size_t index;
        int keyPosition;
        size_t which; // index of the key that matched
    };
    struct Key {
        std::string_view text;
        bool anyCase = false;
    };
    std::optional<Found> search(const std::vector<Key>& keys, std::string_view name);
    void fail(FileImportProcess::ReadFault f, std::string_view key, size_t line = SIZE_MAX, std::string_view part = {},
              std::string_view table = {});
    void readRow(ImportRecords& r, const KeyRow& row);

    std::vector<std::string> lines_;
    // The value lines read: the place of the cell in the records (its byte offset) and the line's index.
    std::vector<std::pair<std::ptrdiff_t, size_t>> origins_;
    size_t next_ = 0;
    bool gate30_ = false, gate35_ = false, gate37_ = false;
    FileImportProcess::ReadFault fault_ = FileImportProcess::ReadFault::None;
    std::string faultKey_;
    std::string faultLine_;
    std::string faultPart_;
    std::string faultTable_;
};

} // namespace settingsfile

namespace FileImportProcess {

// How an import ended.
enum class ImportOutcome {
    Accepted,   // read to its end and validated: records holds the import
    Refused,    // the file belongs to the other custom process
    Failed,     // the file is not a valid settings file (reason says why)
    Invalid,    // a value lies outside its permitted range (reason names it and the range)
    NotANumber, // a number of the file cannot be read (the conversion failure; reason names its line)
    Unreadable  // the file could not be opened (reason says why)
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Failed;
    ImportRecords records; // Accepted: the records with the file's values; otherwise the records passed in
    std::string reason;
};

// Reads a single-loop settings file from its bytes for the running process kind, on a copy of the import
// records `base` (cells the file does not give keep their values), and validates the result. The file's
// three sample times travel in records.ImportedSettings.
ImportResult ImportSingleLoopSettings(std::string_view bytes, int runningKind, const ImportRecords& base);

// The key rows of the step-response model of channel (i, j) of ImportedDMCParam: its type line ("Ove" 0 or
// "Und" 2), its integrator line ("Integ. Off" or "Integ. On") and the table after the heading "K" (6 numbers for
// types 0 and 2, nothing for another type).
std::vector<settingsfile::KeyRow> stepResponseRows(int i, int j, settingsfile::Gate gate);

// The most a settings file may hold; a settings file is a few kilobytes.
constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;
// The reason given for a file larger than that.
std::string tooLargeText();

// The same from a file: a file that cannot be opened, or one larger than kMaxSettingsFileBytes, is Unreadable
// with the reason.
ImportResult ImportSingleLoopSettingsFile(const std::string& path, int runningKind, const ImportRecords& base);

// Reads a 2x2 settings file in the same way: the six models into ImportedModel (2x2 layout), the two controller
// arrays, the one DMC design into both arrays, the four step-response models and the settings of both loops.
// ImportedSettings.PIDSampleTime and SampledDataSampleTime are loop 1's, SampleTime ends as loop 2's PID sample
// time and DMCSampleTime is the DMC design's (cell (9, 4) of both arrays). A single-loop file is Refused.
ImportResult ImportMultiLoopSettings(std::string_view bytes, int runningKind, const ImportRecords& base);
ImportResult ImportMultiLoopSettingsFile(const std::string& path, int runningKind, const ImportRecords& base);

// The text the window shows when an import is asked for while its loop is not in manual mode.
std::string manualModeText();

// The text the window of the running process kind shows for an import that was not accepted (lines separated by
// "\n"); empty for an accepted one.
std::string importMessage(const ImportResult& result, int runningKind = PK::CustomSiso);

} // namespace FileImportProcess

} // namespace corvane
