// The grid data file: bytes against fixtures typed from the format, and files read back by the import.
#include "GridDataFile.h"
#include "FilePreProcessorImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace corvane::GridDataFile {
namespace {

using Cells = std::vector<std::vector<std::optional<double>>>;

// The column count comes from the captions and the row count from cells, so each row needs at
// least as many entries as there are captions: the callback indexes from 0 without a bounds check.
FileText writeCells(const std::vector<std::string>& captions, const Cells& cells) {
    return write(captions, static_cast<int>(cells.size()),
                 [&cells](int r, int c) { return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; });
}

// Each line ends in CR LF, and a blank third line separates this block from the labels.
const std::string kHeader = "Corvane Version 3.5\r\nGrid Editor Output\r\n\r\n";

TEST(GridDataFile, ThreeRowsOfFourColumnsLabelledOnTheFirstThree) {
    const Cells cells{{0.5, 12.25, 150, 2000}, {1, 13, 151, 2001}, {1.5, 14, 152, 2002}};
    const FileText f = writeCells({"Time", "Manipulated Variable", "Process Variable", "Column 4"}, cells);
    // Trailing zeros depend on size: 0.5 becomes 0.50, 13 becomes 13.0, 150 becomes 150.0, and
    // 2000 gets no decimal point. One tab follows each label; two follow a value, but three after
    // the third column.
    EXPECT_EQ(f.bytes, kHeader + "Time\tManipulated Variable\tProcess Variable\tNot Labeled\t\r\n"
                                 "0.50\t\t12.25\t\t150.0\t\t\t2000\t\t\r\n"
                                 "1.00\t\t13.0\t\t151.0\t\t\t2001\t\t\r\n"
                                 "1.50\t\t14.0\t\t152.0\t\t\t2002\t\t\r\n");
    EXPECT_EQ(f.invalidCells, 0);
}

TEST(GridDataFile, ColumnCountsSetTheTabs) {
    EXPECT_EQ(writeCells({"Time"}, Cells{{2.5}}).bytes, kHeader + "Time\t\r\n2.50\t\t\r\n");
    // The third value takes its three tabs even when it ends the row.
    EXPECT_EQ(writeCells({"a", "b", "c"}, Cells{{1, 2, 3}}).bytes,
              kHeader + "Not Labeled\tNot Labeled\tNot Labeled\t\r\n1.00\t\t2.00\t\t3.00\t\t\t\r\n");
    // Labels must match exactly.
    EXPECT_EQ(writeCells({"time"}, Cells{}).bytes, kHeader + "Not Labeled\t\r\n");
}

TEST(GridDataFile, EmptyCellsAreCountedAndWrittenAsZero) {
    const FileText f = writeCells({"Time", "x"}, Cells{{std::nullopt, 1}, {2, std::nullopt}});
    // The text shows 0.0 for a gap, so this count is what reports it.
    EXPECT_EQ(f.invalidCells, 2);
    EXPECT_EQ(f.bytes, kHeader + "Time\tNot Labeled\t\r\n0.0\t\t1.00\t\t\r\n2.00\t\t0.0\t\t\r\n");
}

TEST(GridDataFile, ValuesKeepEveryDigit) {
    const FileText f = writeCells({"Time", "x"}, Cells{{1000.5, 0.123456}});
    EXPECT_EQ(f.bytes, kHeader + "Time\tNot Labeled\t\r\n1000.5\t\t0.123456\t\t\r\n");
}

TEST(GridDataFile, FilesReadBackAsTheSameNumbers) {
    // 2.0 / 3.0 has no short decimal form, so exact equality needs up to 17 significant digits in
    // the file.
    const Cells cells{{1000.5, -0.25, 1e-7, 123456789.125}, {1001, 0, 2.0 / 3.0, -1e20}, {1001.5, 0.1, 150.256, 12}};
    const FileText f = writeCells({"Time", "Manipulated Variable", "Process Variable", ""}, cells);
    const FilePreProcessor::ImportResult r = FilePreProcessor::importDataBytes(f.bytes, 0, "");
    // Stops here on a failed import, because the matrix is dereferenced below.
    ASSERT_TRUE(r.matrix);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.numDataRows, 3);
    EXPECT_EQ(r.numDataCols, 4);
    // The matrix counts rows and columns from 1, cells from 0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(r.matrix->at(i + 1, j + 1), *cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
                << i << "," << j;
}

} // namespace
} // namespace corvane::GridDataFile
