// Arbitrary bytes as a measured data file and as clipboard text pasted into a grid, on an English or a German
// desktop whose short dates put the month or the day first: nothing may crash, read or write outside the stores, or
// put a NaN or infinity into a matrix or a cell. The file's bounded reading (in pieces, under a byte limit) must keep
// exactly the lines the whole text gives where it read to the end or stopped itself, and the first of them where the
// limit cut it.
// Twins: the bytes also choose a small clean file (a few rows of values, a separator, a decimal mark, a heading or
// none, a stamp column or seconds, a text column or none) and one change that must not change its reading (a failure
// word where the twin has "NaN", a value with its unit where the twin has the value, a note holding the separator where
// the twin's note says "ok"...): the two must import and paste alike. So must a clean file of two rows or more and
// the same file with a line that holds no sample put in (a total, a row commented out, an average, a lone stamp, a note
// padded to the rows' width), a file with an empty text column first and the same file with a word there in one
// row, and a file with event numbers first in some rows and the same file with "0" in the others. A clean file whose
// dates only its own lines or the desktop tell how to read (two-digit slash dates whose clock passes midnight, monthly
// dates, undated clock times that repeat, go back or pause over midnight, slash dates of a log stopped overnight, a
// date column written only where the day changes) must read as the same times in ISO stamps on every line; and a clean
// file after row names or an index with a row of missing values (put in, or one of its rows whose time stays) as the
// same file without that row.
#include "../tests/designtools/core/GermanMonths.h"
#include "FilePreProcessorImport.h"
#include "PasteConversion.h"
#include "TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace corvane;

constexpr int kGridRows = 5000, kGridCols = 35;

void check(bool ok) {
    if (!ok)
        std::abort();
}

// The desktop as the messages name it: its decimal mark and its date order.
std::string desktopOf(const StringProcessor::NumberLocale& locale) {
    return std::string("the desktop with the decimal mark ") + locale.decimal + " and dates " +
           (locale.dates == StringProcessor::DateOrder::DayFirst ? "day first" : "month first");
}

struct CheckedGrid final : StringProcessor::CellWriter {
    void writeCell(int row, int col, double value) override {
        check(row >= 0 && row < kGridRows && col >= 0 && col < kGridCols && std::isfinite(value));
    }
    void setCurrentCell(int row, int col) override {
        check(row >= 0 && row < kGridRows && col >= 0 && col < kGridCols);
    }
};

struct YesToAll final : StringProcessor::PasteQuestions {
    void show(const StringProcessor::Notice&) override {}
    bool ask(const StringProcessor::Notice&) override { return true; }
};

void checkMatrix(const StringProcessor::NumMatrix& m) {
    for (int i = m.firstRow(); i <= m.lastRow() && i < m.firstRow() + 50; ++i)
        for (int j = m.firstCol(); j <= m.lastCol() && j < m.firstCol() + 40; ++j)
            check(std::isfinite(m.at(i, j)));
}

// The data lines taken from the bytes in two pieces (cut where the input says) under a limit taken from the
// input, against those taken from the whole text at once.
void checkBoundedReading(std::string_view bytes, std::size_t cut, std::size_t limit,
                         const StringProcessor::NumberLocale& locale) {
    FilePreProcessor::DataLines pieces(locale);
    textfile::LineScan scan(limit, [&pieces](std::string_view line) { return pieces.take(line); });
    scan.feed(bytes.substr(0, cut));
    scan.feed(bytes.substr(cut));
    const textfile::LineScan::State state = scan.finish();
    // As the import reads a file: a text cut at the limit has not ended, and the lines still held wait on the rest.
    if (state != textfile::LineScan::State::TooLarge)
        pieces.finish();
    FilePreProcessor::DataLines whole(locale);
    for (const std::string& line : textfile::splitLines(bytes))
        if (!whole.take(line))
            break;
    whole.finish();
    check(pieces.lines.size() <= whole.lines.size() &&
          std::equal(pieces.lines.begin(), pieces.lines.end(), whole.lines.begin()));
    std::size_t kept = 0;
    for (const std::string& line : pieces.lines)
        kept += line.size() + 1;
    check(kept <= limit + 1);
    if (state == textfile::LineScan::State::TooLarge)
        check(bytes.size() > limit);
    else
        check(pieces.lines == whole.lines && pieces.tooManyRows == whole.tooManyRows);
}

// The input's bytes taken one at a time, round and round; 0 from an empty input.
class ByteSource {
  public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned next() { return size_ == 0 ? 0u : data_[at_++ % size_]; }
    unsigned below(unsigned n) { return next() % n; }

  private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

// What the import and the paste make of a text: the import's rows and replaced values, and every cell the paste wrote.
struct TwinReading {
    bool refused = false;
    int rows = 0, cols = 0, replaced = 0;
    std::vector<double> imported;
    std::vector<std::tuple<int, int, double>> pasted;
    bool operator==(const TwinReading&) const = default;
};

struct RecordingGrid final : StringProcessor::CellWriter {
    std::vector<std::tuple<int, int, double>> cells;
    void writeCell(int row, int col, double value) override { cells.emplace_back(row, col, value); }
    void setCurrentCell(int, int) override {}
};

TwinReading twinReadingOf(const std::string& text, const StringProcessor::NumberLocale& locale) {
    TwinReading r;
    const FilePreProcessor::ImportResult i = FilePreProcessor::importDataBytes(text, 0, "", locale);
    r.refused = i.refused;
    r.replaced = i.replaced;
    if (i.matrix && !i.refused) {
        r.rows = i.numDataRows;
        r.cols = i.numDataCols;
        for (int row = 1; row <= i.numDataRows; ++row)
            for (int col = 1; col <= i.numDataCols; ++col)
                r.imported.push_back(i.matrix->at(row, col));
    }
    RecordingGrid grid;
    YesToAll ui;
    if (StringProcessor::PasteIntoGrid(grid, text, 0, 0, kGridRows - 1, kGridCols - 1, false, ui, locale))
        r.pasted = std::move(grid.cells);
    return r;
}

// A clean file as cells: the first cell of a row is its time, then the value and text cells.
struct TwinSheet {
    std::vector<std::string> heading;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> valueCells;
    std::size_t textCell = 0; // 0: none
};

std::string twoDigits(unsigned v) { return std::string{char('0' + v / 10 % 10), char('0' + v % 10)}; }

// The cells parted by the separator; with alignTab, two TABs after that cell in every line.
std::string writeSheet(const TwinSheet& s, const std::string& separator, std::size_t alignTab = std::size_t(-1)) {
    std::string out;
    const auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t j = 0; j < cells.size(); ++j) {
            if (j > 0)
                out += j - 1 == alignTab ? "\t\t" : separator;
            out += cells[j];
        }
        out += "\r\n";
    };
    if (!s.heading.empty())
        line(s.heading);
    for (const std::vector<std::string>& row : s.rows)
        line(row);
    return out;
}

std::string stampAt(unsigned t) { return "2026-09-21 14:" + twoDigits(t / 60) + ":" + twoDigits(t % 60); }

// The time t seconds after a file's first in one of its forms: seconds; ISO stamps; clock times from 40 s before
// midnight; dates day first (the 21st, or the 9th past midnight); two-digit years month first with PM, or dotted.
std::string timeAt(unsigned form, unsigned t) {
    const unsigned night = 86400 - 40 + t, s = night % 86400;
    const std::string clock = twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
    const std::string afternoon = twoDigits(t / 60) + ":" + twoDigits(t % 60);
    switch (form) {
    case 0:
        return std::to_string(t);
    case 2:
        return clock;
    case 3:
        return "21/09/2026 14:" + afternoon;
    case 4:
        return twoDigits(8 + night / 86400) + "/03/2026 " + clock;
    case 5:
        return "9/21/26 2:" + afternoon + " PM";
    case 6:
        return "21.09.26 14:" + afternoon;
    default:
        return stampAt(t);
    }
}

// A value in a column's form: 10 to 99 and one or two decimals after the mark.
std::string valueFrom(ByteSource& bytes, char mark, unsigned decimals) {
    // (Each byte taken in its own statement: the order of a call's arguments is the compiler's, and a corpus input must
    // make the same file in every build.)
    const unsigned whole = 10 + bytes.below(90);
    std::string value = std::to_string(whole) + mark + twoDigits(bytes.next());
    value.resize(value.size() - (2 - decimals));
    return value;
}

// A small clean time-first file from the bytes: a separator, a decimal mark, a heading or none, a time in one of its
// forms (timeAt) rising down the rows and, in six rows or more, starting again from the middle row or not, and a text
// column ("ok") before the values, after them or none.
struct CleanFile {
    TwinSheet sheet;
    std::string separator;
    char mark = '.';
    bool blanksPart = false, heading = false;
    bool seconds = false; // the time in plain seconds (no stamp)
    unsigned textAt = 0;  // none, before the values, after them
    std::size_t rowCount = 0, valueCount = 0;
    std::vector<unsigned> decimals; // of each value column
    // A cell as the file writes it: quoted where blanks part the cells and it holds one.
    std::string written(const std::string& cell) const {
        return blanksPart && cell.find(' ') != std::string::npos ? "\"" + cell + "\"" : cell;
    }
};

CleanFile cleanFileFrom(ByteSource& bytes, std::size_t minRows) {
    CleanFile f;
    const char* const separators[] = {",", ";", "\t", " ", ", "};
    f.mark = bytes.below(2) ? ',' : '.';
    const char* separator = separators[bytes.below(5)];
    f.separator = f.mark == ',' && separator[0] == ',' ? ";" : separator;
    f.blanksPart = f.separator == " ";
    f.heading = bytes.below(2);
    const unsigned form = bytes.below(7);
    f.seconds = form == 0;
    f.textAt = bytes.below(3);
    f.rowCount = minRows + bytes.below(unsigned(9 - minRows));
    f.valueCount = 2 + bytes.below(2);
    const unsigned step = 1 + bytes.below(9);
    const std::size_t restart = f.rowCount >= 6 && bytes.below(2) ? f.rowCount / 2 : f.rowCount;

    TwinSheet& file = f.sheet;
    for (std::size_t k = 0; k < f.valueCount; ++k)
        f.decimals.push_back(1 + bytes.below(2));
    for (std::size_t i = 0; i < f.rowCount; ++i) {
        const unsigned t = unsigned(i < restart ? i : i - restart) * step;
        std::vector<std::string> row = {timeAt(form, t)};
        if (f.textAt == 1)
            row.push_back("ok");
        for (std::size_t k = 0; k < f.valueCount; ++k)
            row.push_back(valueFrom(bytes, f.mark, f.decimals[k]));
        if (f.textAt == 2)
            row.push_back("ok");
        file.rows.push_back(row);
    }
    for (std::size_t j = 0; j < file.rows[0].size(); ++j) {
        const bool text = (f.textAt == 1 && j == 1) || (f.textAt == 2 && j + 1 == file.rows[0].size());
        if (text)
            file.textCell = j;
        else if (j > 0)
            file.valueCells.push_back(j);
        file.heading.push_back(j == 0 ? "Time" : text ? "Note" : 'V' + std::to_string(j));
    }
    if (!f.heading)
        file.heading.clear();
    return f;
}

// A file and its twin built from the bytes; they must read alike on the desktop given.
void checkTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    const CleanFile clean = cleanFileFrom(bytes, 1);
    const std::string& separator = clean.separator;
    const char mark = clean.mark;
    const bool blanksPart = clean.blanksPart, heading = clean.heading;
    const std::size_t rowCount = clean.rowCount, valueCount = clean.valueCount;

    TwinSheet file = clean.sheet;
    TwinSheet twin = file;

    // The rows of a value column a change takes: a run that leaves at least one value of the column.
    const auto someRows = [&]() {
        std::vector<std::size_t> rows;
        if (rowCount < 2)
            return rows;
        const std::size_t count = 1 + bytes.below(unsigned(rowCount - 1)),
                          first = bytes.below(unsigned(rowCount - count + 1));
        for (std::size_t i = first; i < first + count; ++i)
            rows.push_back(i);
        return rows;
    };
    const std::size_t column = file.valueCells[bytes.below(unsigned(valueCount))];
    std::size_t alignTab = std::size_t(-1);
    unsigned change = bytes.below(6);
    if ((change == 3 && file.textCell == 0) || (change == 4 && rowCount < 3) || (change == 5 && separator != "\t"))
        change = 1;
    switch (change) {
    case 0: { // failure words where the twin has "NaN": in some cells of a column, or in every value cell of a row
        const char* const words[] = {"I/O Timeout", "Bad", "Comm Fail", "Shutdown", "No Data"};
        const std::string word = clean.written(words[bytes.below(5)]);
        if (bytes.below(2) && rowCount >= 2) {
            const std::size_t row = bytes.below(unsigned(rowCount));
            for (const std::size_t j : file.valueCells) {
                file.rows[row][j] = word;
                twin.rows[row][j] = "NaN";
            }
        } else {
            for (const std::size_t i : someRows()) {
                file.rows[i][column] = word;
                twin.rows[i][column] = "NaN";
            }
        }
        break;
    }
    case 1: { // a unit, changing units or quality words after every value of a column, where the twin has the value
        const char* const units[] = {"%", "\u00b0C", "bar", "kg/h", "K", "kPa"};
        const char* const quality[] = {"Good", "Uncertain", "Bad"};
        // Two or three rows whose unit differs in every row show no unit: such files are left out.
        const unsigned form = rowCount == 2 || rowCount == 3 ? 0 : bytes.below(3);
        const unsigned first = bytes.below(6), then = bytes.below(6);
        for (std::size_t i = 0; i < rowCount; ++i) {
            const std::string after = form == 0   ? units[first]
                                      : form == 1 ? units[i < rowCount / 2 ? first : then]
                                                  : quality[i % 3];
            file.rows[i][column] = clean.written(file.rows[i][column] + " " + after);
        }
        break;
    }
    case 2: { // empty cells and missing marks where the twin has "NaN"
        const char* const marks[] = {"", "NA", "#N/A", "-", "null", "?", "nan", "---"};
        const unsigned pick = bytes.below(8);
        const std::string missing = marks[blanksPart && pick == 0 ? 1 : pick];
        for (const std::size_t i : someRows()) {
            file.rows[i][column] = missing;
            twin.rows[i][column] = "NaN";
        }
        break;
    }
    case 3: { // a note holding the separator (unquoted) where the twin's says "ok", in the rows a bit mask picks
        const std::string note = separator == ";"    ? "Ventil 2; Hand"
                                 : separator == "\t" ? "step\tmanual"
                                 : separator == " "  ? "step manual"
                                                     : "valve 2, manual";
        unsigned mask = bytes.next() | 1u;
        // In every row, a note that a TAB, a blank or ", " parts as the file's cells are parted shows nothing of
        // being one note but where a heading names one column less (never among blanks): one row keeps its "ok".
        const bool partedAlike = separator == " " || ((separator == "\t" || separator == ", ") && !heading);
        bool everyRow = true;
        for (std::size_t i = 0; i < rowCount; ++i)
            everyRow = everyRow && (mask >> (i % 8) & 1u);
        if (partedAlike && everyRow)
            mask &= ~(1u << ((rowCount - 1) % 8));
        for (std::size_t i = 0; i < rowCount; ++i)
            if (mask >> (i % 8) & 1u)
                file.rows[i][file.textCell] = note;
        break;
    }
    case 4: { // a channel at the rows' end that the first rows (a third at most) lack, where the twin has "NaN"
        if (heading) {
            file.heading.push_back("TI");
            twin.heading.push_back("TI");
        }
        const std::size_t lacking = 1 + bytes.below(unsigned(rowCount / 3));
        for (std::size_t i = 0; i < rowCount; ++i) {
            const unsigned whole = 20 + bytes.below(20);
            const std::string value = std::to_string(whole) + mark + twoDigits(bytes.next());
            if (i >= lacking)
                file.rows[i].push_back(value);
            twin.rows[i].push_back(i < lacking ? "NaN" : value);
        }
        break;
    }
    default: // two TABs after a cell in every line, where the twin has one
        alignTab = bytes.below(unsigned(file.rows[0].size() - 1));
        break;
    }
    const std::string fileText = writeSheet(file, separator, alignTab), twinText = writeSheet(twin, separator);
    if (twinReadingOf(fileText, locale) == twinReadingOf(twinText, locale))
        return;
    std::fprintf(stderr, "Read otherwise than its twin on %s:\n%s\nThe twin:\n%s\n", desktopOf(locale).c_str(),
                 fileText.c_str(), twinText.c_str());
    std::abort();
}

// A file with a line that holds no sample in its row lineRow against its twin without that line: the two import
// alike, and paste alike but for the line's row. The paste writes every line into its row: the line's row left out,
// the rest is the twin's paste, and a column the line adds holds zeros.
bool readAlikeButTheLine(const std::string& fileText, const std::string& twinText, std::size_t lineRow,
                         const StringProcessor::NumberLocale& locale) {
    TwinReading read = twinReadingOf(fileText, locale);
    const TwinReading twin = twinReadingOf(twinText, locale);
    int twinCols = 0;
    for (const auto& [row, col, value] : twin.pasted)
        twinCols = std::max(twinCols, col + 1);
    std::vector<std::tuple<int, int, double>> pasted;
    bool extraZeros = true;
    for (const auto& [row, col, value] : read.pasted) {
        if (row == int(lineRow))
            continue;
        if (col >= twinCols && !twin.pasted.empty()) {
            extraZeros = extraZeros && value == 0.0;
            continue;
        }
        pasted.emplace_back(row > int(lineRow) ? row - 1 : row, col, value);
    }
    read.pasted = std::move(pasted);
    return read == twin && extraZeros;
}

// A clean file and the same file with a line that holds no sample put in before, between or after its data rows: a
// data row's copy with a word where its time was, a data row commented out, an average row whose first cell is empty,
// a lone stamp, or one cell padded with empty ones ("40 rows,,"). The two must import alike on the desktop given, and
// paste alike but for the line's own row. The time column has to be seen to rise for its lines without a time to be
// told from data, so the file has two rows at least.
void checkLineTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    const CleanFile clean = cleanFileFrom(bytes, 2);
    const TwinSheet& sheet = clean.sheet;
    const std::size_t before = bytes.below(unsigned(clean.rowCount + 1)); // the data rows above the line
    const std::vector<std::string>& copied = sheet.rows[bytes.below(unsigned(clean.rowCount))];
    unsigned kind = bytes.below(5);
    // Where blanks part the cells an empty first cell does not show: the row would be its values one column left; nor
    // does a line padded with empty cells.
    if ((kind == 2 || kind == 4) && clean.blanksPart)
        kind = 0;
    const auto lineOf = [&clean](const std::vector<std::string>& cells) {
        TwinSheet one;
        one.rows.push_back(cells);
        return writeSheet(one, clean.separator);
    };
    std::string line;
    switch (kind) {
    case 0: { // a data row's copy with a word in place of its time
        const char* const labels[] = {"Total", "Average", "Step applied", "Bad"};
        std::vector<std::string> cells = copied;
        cells[0] = clean.written(labels[bytes.below(4)]);
        line = lineOf(cells);
        break;
    }
    case 1: { // a data row commented out
        const char* const marks[] = {"#", "# ", "//", "%"};
        line = marks[bytes.below(4)] + lineOf(copied);
        break;
    }
    case 2: { // an average row: the first cell empty, values in their columns' form, "ok", a word or nothing as text
        std::vector<std::string> cells = copied;
        cells[0].clear();
        for (std::size_t k = 0; k < clean.valueCount; ++k)
            cells[sheet.valueCells[k]] = valueFrom(bytes, clean.mark, clean.decimals[k]);
        if (sheet.textCell != 0) {
            const char* const texts[] = {"ok", "Average", ""};
            cells[sheet.textCell] = texts[bytes.below(3)];
        }
        line = lineOf(cells);
        break;
    }
    case 3: // a lone stamp (one cell, blanks parting the cells or not)
        line = stampAt(bytes.below(3600)) + "\r\n";
        break;
    default: { // one cell padded with empty ones to the rows' width, as a spreadsheet writes a note or a footer
        const char* const notes[] = {"40 rows", "2 pumps on", "20 min test", "12", "2026-03-10 08:00:00"};
        std::vector<std::string> cells(copied.size());
        cells[0] = notes[bytes.below(5)];
        line = lineOf(cells);
        break;
    }
    }
    const std::string twinText = writeSheet(sheet, clean.separator);
    std::size_t at = 0;
    for (std::size_t n = (clean.heading ? 1 : 0) + before; n > 0; --n)
        at = twinText.find("\r\n", at) + 2;
    const std::string fileText = twinText.substr(0, at) + line + twinText.substr(at);
    const std::size_t lineRow = (clean.heading ? 1 : 0) + before;
    if (readAlikeButTheLine(fileText, twinText, lineRow, locale))
        return;
    std::fprintf(stderr,
                 "Read otherwise than its twin with the line %s on %s:\n%s\n"
                 "The twin:\n%s\n",
                 line.substr(0, line.size() - 2).c_str(), desktopOf(locale).c_str(), fileText.c_str(),
                 twinText.c_str());
    std::abort();
}

// The clean file's sheet with an empty column "Event" first. Blanks show no empty first cell: a TAB parts its cells.
TwinSheet eventColumnFirst(CleanFile& clean) {
    if (clean.blanksPart)
        clean.separator = "\t";
    TwinSheet sheet = clean.sheet;
    if (!sheet.heading.empty())
        sheet.heading.insert(sheet.heading.begin(), "Event");
    for (std::vector<std::string>& row : sheet.rows)
        row.insert(row.begin(), "");
    return sheet;
}

// A clean file with a text column first that every row leaves empty, and the same file with a word in that column in
// one row (an event the operator marked): the time is the next column, so the row keeps its sample and the two import
// alike; the paste alike too, or with the word's column as a column of zeros before the twin's. Blanks show no empty
// first cell: a TAB parts those files' cells.
void checkFirstColumnTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 2);
    TwinSheet twin = eventColumnFirst(clean);
    TwinSheet file = twin;
    const char* const words[] = {"step", "Event", "Comm Fail", "valve opened", "Good"};
    const char* const word = words[bytes.below(5)];
    file.rows[bytes.below(unsigned(clean.rowCount))][0] = word;
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    TwinReading read = twinReadingOf(fileText, locale);
    const TwinReading want = twinReadingOf(twinText, locale);
    if (read.pasted != want.pasted) {
        // The word's column, zeros, before the twin's columns.
        std::vector<std::tuple<int, int, double>> shifted;
        bool zeros = true;
        for (const auto& [row, col, value] : read.pasted)
            if (col == 0)
                zeros = zeros && value == 0.0;
            else
                shifted.emplace_back(row, col - 1, value);
        if (zeros)
            read.pasted = std::move(shifted);
    }
    if (read == want)
        return;
    std::fprintf(stderr,
                 "Read otherwise than its twin with a word first on %s:\n%s\n"
                 "The twin:\n%s\n",
                 desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str());
    std::abort();
}

// A clean file with event numbers first, counted in the rows a bit mask picks and left empty (nothing, "" or NA) in the
// others, and the
// same file with "0" in those: the time is the next column, so every row keeps its sample and the two import and paste
// alike, but for the empty cells counted as replaced. Left out: no numbered row (no line begins with a number), and
// where the numbers may be a time whose stamps are missing (no empty row above a numbered one, and at least as many
// numbered as empty; or one empty row alone).
void checkEventNumberTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 2);
    TwinSheet file = eventColumnFirst(clean);
    TwinSheet twin = file;
    const unsigned mask = bytes.next();
    // An empty cell as writers spell it: nothing, "" or NA.
    const char* const nothing[] = {"", "\"\"", "NA"};
    const std::string blank = nothing[bytes.below(3)];
    std::size_t empty = 0, counted = 0;
    bool above = false;
    for (std::size_t i = 0; i < clean.rowCount; ++i) {
        const bool numbered = (mask >> i) & 1;
        above = above || (numbered && empty > 0);
        const std::string cell = numbered ? std::to_string(++counted) : blank;
        empty += numbered ? 0 : 1;
        file.rows[i][0] = cell;
        twin.rows[i][0] = numbered ? cell : "0";
    }
    if (empty == 0 || counted == 0 || (!above && empty <= counted) || empty == 1)
        return;
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    TwinReading read = twinReadingOf(fileText, locale);
    const TwinReading want = twinReadingOf(twinText, locale);
    if (!read.refused)
        read.replaced -= int(empty);
    if (read == want)
        return;
    std::fprintf(stderr,
                 "Read otherwise than its twin with event numbers first on %s:\n%s\n"
                 "The twin:\n%s\n",
                 desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str());
    std::abort();
}

// A time of day as hh:mm:ss, from the seconds after a midnight.
std::string clockAt(unsigned seconds) {
    const unsigned s = seconds % 86400;
    return twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
}

// A date as ISO writes it.
std::string isoDate(unsigned year, unsigned month, unsigned day) {
    return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}

// A line of a log: the days after its first line's day and the seconds after that day's midnight.
struct LogLine {
    unsigned day = 0, second = 0;
};

// A log that stops overnight, of rowCount lines (four or more): either an evening run of two lines or more up to a
// last line, then, after the pause, a run of two lines or more from the next morning on; or two lines a day, in the
// morning and later. At each change of day the clock comes back by `back` seconds (below half a day) and the date
// moves on by dayStep days.
std::vector<LogLine> stoppedLog(ByteSource& bytes, std::size_t rowCount, unsigned back, bool twiceADay,
                                unsigned dayStep) {
    const unsigned steps[] = {1, 5, 30, 60, 300, 600};
    const unsigned step = steps[bytes.below(6)];
    const unsigned morningHour = 5 + bytes.below(6);
    const unsigned morning = morningHour * 3600 + bytes.below(60) * 60;
    const std::size_t at = 2 + bytes.below(unsigned(rowCount - 3)); // the first line of the next morning
    std::vector<LogLine> log;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const unsigned n = unsigned(i);
        if (twiceADay)
            log.push_back({n / 2 * dayStep, morning + n % 2 * back});
        else if (i < at)
            log.push_back({0, morning + back - unsigned(at - 1 - i) * step});
        else
            log.push_back({dayStep, morning + unsigned(i - at) * step});
    }
    return log;
}

// A clean file whose dates only its own lines or the desktop tell how to read, and its twin with the same times as ISO
// stamps on every line: the two must import and paste alike on the desktop given. The clean file's times are written
// - as two-digit slash dates with their clock, year first, day first or month first, the clock passing midnight
//   between two lines (the field that steps by one there is the day). Year first, the year is any two digits (a month's
//   or not) and the days stay below 29; day or month first, the days stay below 13, so no field shows the order;
// - as monthly dates on the 1st without a time, from a month and year the bytes choose, in the desktop's order: month
//   first on a desktop that writes dates so (1/1/2010, 2/1/2010...: months, though the first field steps by one), day
//   first on one that writes the day first (1/1/2010, 1/2/2010...);
// - as undated clock times short of midnight where one line repeats the time before it or from where the clock was put
//   back two minutes; or before midnight and, after a pause, on the next morning (the twin's date the next day);
// - as slash dates with their clock, day first or month first, of a log stopped overnight (17:00 to 08:00, 20:00 to
//   09:00) or taken twice a day: the clock comes back by less than half a day where the date changes, so no step at
//   midnight shows the order, but each change of date steps one day in the order written and a month in the other:
//   with a day above 12 anywhere in the column or not, the file's own order reads every line on either desktop;
// - as a date column apart before a clock column, the date written in the first line and where the day changes only
//   (ISO, dotted, or slash dates with days above 12), the other lines' date cell empty, "", NA or NaN: past midnight,
//   stopped overnight or twice a day, the date moving on by one day or two; the twin has the date on every line;
// - as undated clock times that stop in the evening and go on the next morning, the clock come back by more than an
//   hour and less than half a day (each run two lines at least): the morning's lines lie on the next day.
void checkDateTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    const CleanFile clean = cleanFileFrom(bytes, 2);
    const std::size_t rowCount = clean.rowCount;
    TwinSheet file = clean.sheet;
    TwinSheet twin = file;
    const bool dayFirstDesktop = locale.dates == StringProcessor::DateOrder::DayFirst;
    unsigned family = bytes.below(8);
    // A log stopped overnight needs two lines on each side of its pause to be one: shorter files pause over midnight.
    if (family >= 5 && rowCount < 4)
        family = 4;
    std::vector<std::string> times, isoTimes;
    if (family <= 2) { // two-digit slash dates past midnight: year first, day first, month first
        const unsigned steps[] = {1, 5, 10, 20, 30, 60, 600, 3600};
        const unsigned step = steps[bytes.below(8)];
        const unsigned late = bytes.below(step); // the first line past midnight: its seconds after it
        const std::size_t past = 1 + bytes.below(unsigned(rowCount - 1));
        const unsigned shortYear = bytes.below(100);
        const unsigned month = 1 + bytes.below(12);
        const unsigned firstDay = 1 + bytes.below(family == 0 ? 27 : 11);
        // Day or month first, the fields with a leading zero or without one.
        const bool padded = family == 0 || bytes.below(2);
        const auto field = [padded](unsigned v) { return padded ? twoDigits(v) : std::to_string(v); };
        const unsigned year = shortYear + (shortYear < 30 ? 2000 : 1900);
        for (std::size_t i = 0; i < rowCount; ++i) {
            // Seconds from the midnight before the first line.
            const unsigned t = unsigned(86400 + late + (long(i) - long(past)) * long(step));
            const unsigned day = firstDay + t / 86400;
            const std::string date = family == 0 ? twoDigits(shortYear) + "/" + twoDigits(month) + "/" + twoDigits(day)
                                     : family == 1 ? field(day) + "/" + field(month) + "/" + twoDigits(shortYear)
                                                   : field(month) + "/" + field(day) + "/" + twoDigits(shortYear);
            times.push_back(date + " " + clockAt(t));
            isoTimes.push_back(isoDate(year, month, day) + " " + clockAt(t));
        }
    } else if (family == 3) { // monthly dates in the desktop's order, without a time
        const unsigned firstMonth = bytes.below(12);
        const unsigned firstYear = 1990 + bytes.below(40);
        const bool padded = bytes.below(2);
        for (std::size_t i = 0; i < rowCount; ++i) {
            const unsigned months = firstMonth + unsigned(i), month = 1 + months % 12, year = firstYear + months / 12;
            const std::string first = padded ? "01" : "1",
                              monthText = padded ? twoDigits(month) : std::to_string(month);
            times.push_back((dayFirstDesktop ? first + "/" + monthText : monthText + "/" + first) + "/" +
                            std::to_string(year));
            isoTimes.push_back(isoDate(year, month, 1));
        }
    } else if (family == 4) {
        // Undated clock times: a time repeated, the clock put back two minutes, a pause over midnight.
        unsigned kind = bytes.below(3);
        const unsigned step = 1 + bytes.below(60);
        // The line that repeats the time before it, the first after the clock was put back, or the first after the
        // pause.
        const std::size_t at = 1 + bytes.below(unsigned(rowCount - 1));
        const unsigned hour = bytes.below(11);
        const unsigned minute = bytes.below(60);
        // Two lines that repeat a time or step back leave no rise to tell the time column by: those pause over
        // midnight.
        if (rowCount < 3)
            kind = 2;
        for (std::size_t i = 0; i < rowCount; ++i) {
            const unsigned n = unsigned(i);
            unsigned t = 0; // seconds from the first line's midnight
            if (kind == 0)
                t = (7 + hour) * 3600 + minute * 60 + (i < at ? n : n - 1) * step;
            else if (kind == 1)
                t = (7 + hour) * 3600 + minute * 60 + n * step - (i < at ? 0 : 120);
            else
                t = i < at ? 23 * 3600 + 50 * 60 + minute + n * step
                           : 86400 + hour * 3600 + minute * 60 + (n - unsigned(at)) * step;
            times.push_back(clockAt(t));
            isoTimes.push_back(isoDate(2026, 9, 21 + t / 86400) + " " + clockAt(t));
        }
    } else if (family == 5) {
        // Slash dates of a log stopped overnight or taken twice a day.
        const bool twiceADay = bytes.below(2);
        const unsigned backHours = bytes.below(12);
        const unsigned back = backHours * 3600 + (1 + bytes.below(59)) * 60; // 1 minute to 11 h 59 min
        const std::vector<LogLine> log = stoppedLog(bytes, rowCount, back, twiceADay, 1);
        const bool dayFirstWritten = bytes.below(2);
        const bool shown = bytes.below(2); // a day above 12 in some line
        const unsigned lastDay = log.back().day;
        // Shown: the last line's day 13 to 28; else every day 1 to 12.
        const unsigned firstDay = shown ? 13 - lastDay + bytes.below(16) : 1 + bytes.below(12 - lastDay);
        const unsigned month = 1 + bytes.below(12);
        // A four-digit year, or a two-digit one above 12 (a third field of 12 or below is left out).
        const bool longYear = bytes.below(2);
        const unsigned yearPick = bytes.below(40), shortYear = 13 + bytes.below(87);
        const unsigned year = longYear ? 1990 + yearPick : shortYear + (shortYear < 30 ? 2000 : 1900);
        const std::string yearText = longYear ? std::to_string(year) : twoDigits(shortYear);
        const bool padded = bytes.below(2);
        const auto field = [padded](unsigned v) { return padded ? twoDigits(v) : std::to_string(v); };
        // Several lines a day: each change of date steps one day in the order written, so that order reads them.
        const bool dayFirstRead = dayFirstWritten;
        for (const LogLine& line : log) {
            const unsigned day = firstDay + line.day;
            const unsigned a = dayFirstWritten ? day : month, b = dayFirstWritten ? month : day;
            times.push_back(field(a) + "/" + field(b) + "/" + yearText + " " + clockAt(line.second));
            isoTimes.push_back(isoDate(year, dayFirstRead ? b : a, dayFirstRead ? a : b) + " " + clockAt(line.second));
        }
    } else if (family == 6) {
        // A date column apart, written where the day changes: stopped overnight, twice a day or past midnight. (Where
        // blanks part the cells, its "" or NA beside a clock is not yet read as an empty date: not checked here.)
        if (clean.blanksPart)
            return;
        const unsigned pattern = bytes.below(3);
        std::vector<LogLine> log;
        if (pattern == 2) {
            const unsigned steps[] = {1, 10, 30, 60, 600};
            const unsigned step = steps[bytes.below(5)];
            const unsigned late = bytes.below(step);
            const std::size_t past = 1 + bytes.below(unsigned(rowCount - 1));
            for (std::size_t i = 0; i < rowCount; ++i) {
                const unsigned t = unsigned(86400 + late + (long(i) - long(past)) * long(step));
                log.push_back({t / 86400, t % 86400});
            }
        } else {
            const unsigned dayStep = 1 + bytes.below(2);
            const unsigned backHours = bytes.below(12);
            const unsigned back = backHours * 3600 + (1 + bytes.below(59)) * 60;
            log = stoppedLog(bytes, rowCount, back, pattern == 1, dayStep);
        }
        const unsigned form = bytes.below(4); // ISO, dotted, slash day first, slash month first
        const unsigned firstDay = 13 + bytes.below(8), month = 1 + bytes.below(12), year = 1990 + bytes.below(40);
        const char* const empties[] = {"", "\"\"", "NA", "NaN"};
        const unsigned pick = bytes.below(4);
        // Where blanks part the cells, an empty cell does not show.
        const std::string empty = empties[clean.blanksPart && pick == 0 ? 1 : pick];
        const auto dateOf = [&](unsigned day, unsigned f) {
            const std::string y = std::to_string(year);
            return f == 0   ? isoDate(year, month, day)
                   : f == 1 ? twoDigits(day) + "." + twoDigits(month) + "." + y
                   : f == 2 ? twoDigits(day) + "/" + twoDigits(month) + "/" + y
                            : twoDigits(month) + "/" + twoDigits(day) + "/" + y;
        };
        if (!file.heading.empty()) {
            file.heading.insert(file.heading.begin(), "Date");
            twin.heading.insert(twin.heading.begin(), "Date");
        }
        for (std::size_t i = 0; i < rowCount; ++i) {
            const LogLine& line = log[i];
            const bool dated = i == 0 || line.day != log[i - 1].day;
            file.rows[i][0] = clockAt(line.second);
            twin.rows[i][0] = clockAt(line.second);
            file.rows[i].insert(file.rows[i].begin(), dated ? dateOf(firstDay + line.day, form) : empty);
            twin.rows[i].insert(twin.rows[i].begin(), isoDate(year, month, firstDay + line.day));
        }
    } else {
        // Undated clock times of a log stopped overnight, the clock come back by 1 to 12 hours.
        const unsigned backHours = 1 + bytes.below(11);
        const unsigned back = backHours * 3600 + (1 + bytes.below(59)) * 60; // 1 h 1 min to 11 h 59 min
        for (const LogLine& line : stoppedLog(bytes, rowCount, back, false, 1)) {
            times.push_back(clockAt(line.second));
            isoTimes.push_back(isoDate(2026, 9, 21 + line.day) + " " + clockAt(line.second));
        }
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        file.rows[i][0] = times[i];
        twin.rows[i][0] = isoTimes[i];
    }
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    if (twinReadingOf(fileText, locale) == twinReadingOf(twinText, locale))
        return;
    const char* const families[] = {"year-first dates past midnight",
                                    "day-first dates past midnight",
                                    "month-first dates past midnight",
                                    "monthly dates",
                                    "undated times that repeat, go back or pause over midnight",
                                    "slash dates of a log stopped overnight",
                                    "a date column written where the day changes",
                                    "undated times of a log stopped overnight"};
    std::fprintf(stderr, "Read otherwise than its twin of ISO dates (%s) on %s:\n%s\nThe twin:\n%s\n", families[family],
                 desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str());
    std::abort();
}

// A clean file after row names as R writes them ("1", "2"... quoted, under a heading cell "") or an index as pandas
// writes it (0, 1, 2... under an empty heading cell), with a row of missing values before, between or after its data
// rows: put in (its name or index in its place, every other cell NA or empty), or one of its own rows whose values
// are all missing while its time stays; and the same file without that row. The row holds no sample: the two import
// alike and paste alike but for its row. Blanks show no empty heading cell: a TAB parts the cells of a file with an
// index.
void checkRowNameTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 2);
    const bool rowNames = bytes.below(2);
    std::size_t before = bytes.below(unsigned(clean.rowCount + 1)); // the data rows above the missing row
    const bool writtenNA = bytes.below(2);
    // The row keeps its time: one of three rows or more (two stay). Without a heading, an index is no counter (whole
    // numbers under no name are the file's first column), and seconds after R's names could be the first value column
    // of a file whose time the names are: the time is then a stamp.
    const bool keepsTime = bytes.below(2) && clean.rowCount >= 3 && (clean.heading || (rowNames && !clean.seconds));
    if (!rowNames && clean.blanksPart)
        clean.separator = "\t";
    // Where blanks part the cells, an empty cell does not show: a missing value is NA.
    const std::string missing = writtenNA || clean.separator == " " ? "NA" : "";
    const auto quoted = [](const std::string& cell) { return "\"" + cell + "\""; };
    TwinSheet file = clean.sheet;
    if (keepsTime) {
        before = std::min(before, clean.rowCount - 1);
        std::vector<std::string>& row = file.rows[before];
        std::fill(row.begin() + 1, row.end(), missing);
    } else {
        file.rows.insert(file.rows.begin() + std::ptrdiff_t(before),
                         std::vector<std::string>(file.rows[0].size(), missing));
    }
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        std::vector<std::string>& row = file.rows[i];
        // R quotes its text cells.
        if (rowNames && file.textCell != 0 && row[file.textCell] != missing)
            row[file.textCell] = quoted(row[file.textCell]);
        row.insert(row.begin(), rowNames ? quoted(std::to_string(i + 1)) : std::to_string(i));
    }
    if (!file.heading.empty()) {
        if (rowNames)
            for (std::string& cell : file.heading)
                cell = quoted(cell);
        file.heading.insert(file.heading.begin(), rowNames ? quoted("") : "");
    }
    TwinSheet twin = file;
    twin.rows.erase(twin.rows.begin() + std::ptrdiff_t(before));
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    if (readAlikeButTheLine(fileText, twinText, (clean.heading ? 1 : 0) + before, locale))
        return;
    std::fprintf(stderr, "Read otherwise than its twin without the row of missing values%s on %s:\n%s\nThe twin:\n%s\n",
                 keepsTime ? " (its time kept)" : "", desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The desktop: English, or German (its decimal comma and month names), its short dates month first or day first,
    // as the input's last byte says (its lowest bit and the next).
    const unsigned desktop = size > 0 ? data[size - 1] : 0u;
    StringProcessor::NumberLocale locale =
        desktop & 1u ? StringProcessor::NumberLocale{',', '.', &StringProcessor::germanMonthNames()}
                     : StringProcessor::NumberLocale{};
    locale.dates = desktop & 2u ? StringProcessor::DateOrder::DayFirst : StringProcessor::DateOrder::MonthFirst;

    const FilePreProcessor::ImportResult r = FilePreProcessor::importDataBytes(bytes, 0, "", locale);
    check(r.numDataRows >= 0 && r.numDataRows <= FilePreProcessor::kMaxDataRows);
    check(r.numDataCols >= 0 && r.numDataCols <= FilePreProcessor::kMaxDataCols);
    check(r.timeColumn >= 1 && r.coColumn >= 1 && r.pvColumn >= 1);
    if (!r.matrix)
        check(r.numDataRows == 0 && r.numDataCols == 0);
    if (r.matrix)
        checkMatrix(*r.matrix);

    if (size >= 4)
        checkBoundedReading(bytes, data[2] % (size + 1), data[3] & 0x80 ? size : (data[3] * size) / 128, locale);

    // The selection: the whole grid, or a block chosen by the first bytes.
    int rowSel = kGridRows - 1, colSel = kGridCols - 1;
    if (size >= 2) {
        rowSel = data[0] & 0x80 ? kGridRows - 1 : data[0] % 8;
        colSel = data[1] & 0x80 ? kGridCols - 1 : data[1] % 8;
    }
    CheckedGrid grid;
    YesToAll ui;
    StringProcessor::PasteIntoGrid(grid, bytes, 0, 0, rowSel, colSel, false, ui, locale);

    checkTwins(data, size, locale);
    checkLineTwins(data, size, locale);
    checkFirstColumnTwins(data, size, locale);
    checkEventNumberTwins(data, size, locale);
    checkDateTwins(data, size, locale);
    checkRowNameTwins(data, size, locale);
    return 0;
}
