// Arbitrary bytes as a measured data file and as clipboard text pasted into a grid, on an English or a German
// desktop: nothing may crash, read or write outside the stores, or put a NaN or infinity into a matrix or a cell. The
// file's bounded reading (in pieces, under a byte limit) must keep exactly the lines the whole text gives where it
// read to the end or stopped itself, and the first of them where the limit cut it.
#include "FilePreProcessorImport.h"
#include "PasteConversion.h"
#include "TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace corvane;

constexpr int kGridRows = 5000, kGridCols = 35;

void check(bool ok) {
    if (!ok)
        std::abort();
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

// A German desktop, with its month names as its platform gives them.
const StringProcessor::MonthNames& germanMonths() {
    static const StringProcessor::MonthNames names = [] {
        StringProcessor::MonthNames m;
        m.full = {"Januar", "Februar", "M\xe4rz",   "April",   "Mai",      "Juni",
                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        m.abbreviated = {"Jan.", "Feb.", "M\xe4rz", "Apr.", "Mai",  "Juni",
                         "Juli", "Aug.", "Sept.",   "Okt.", "Nov.", "Dez."};
        return m;
    }();
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The desktop: English, or German (its decimal comma and month names) where the input's last byte says so.
    const StringProcessor::NumberLocale locale = size > 0 && (data[size - 1] & 1)
                                                     ? StringProcessor::NumberLocale{',', '.', &germanMonths()}
                                                     : StringProcessor::NumberLocale{};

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
    return 0;
}
