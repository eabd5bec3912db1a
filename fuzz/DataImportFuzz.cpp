// Arbitrary bytes as a measured data file and as clipboard text pasted into a grid: nothing may crash,
// read or write outside the stores, or put a NaN or infinity into a matrix or a cell.
#include "FilePreProcessorImport.h"
#include "PasteConversion.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const FilePreProcessor::ImportResult r = FilePreProcessor::importDataBytes(bytes, 0, "");
    check(r.numDataRows >= 0 && r.numDataRows <= FilePreProcessor::kMaxDataRows);
    check(r.numDataCols >= 0 && r.numDataCols <= FilePreProcessor::kMaxDataCols);
    check(r.timeColumn >= 1 && r.coColumn >= 1 && r.pvColumn >= 1);
    if (!r.matrix)
        check(r.numDataRows == 0 && r.numDataCols == 0);
    if (r.matrix)
        checkMatrix(*r.matrix);

    // The selection: the whole grid, or a block chosen by the first bytes.
    int rowSel = kGridRows - 1, colSel = kGridCols - 1;
    if (size >= 2) {
        rowSel = data[0] & 0x80 ? kGridRows - 1 : data[0] % 8;
        colSel = data[1] & 0x80 ? kGridCols - 1 : data[1] % 8;
    }
    CheckedGrid grid;
    YesToAll ui;
    StringProcessor::PasteIntoGrid(grid, bytes, 0, 0, rowSel, colSel, false, ui);
    return 0;
}
