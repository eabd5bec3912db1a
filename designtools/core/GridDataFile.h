#pragma once
// The grid editor's data file: two title lines, an empty line, the column labels, then one line per grid
// row. CR LF line ends, Latin-1. The import reads it back like any data file: the header lines do not begin
// with a number and runs of TABs count as one separator.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::GridDataFile {

struct FileText {
    std::string bytes;
    int invalidCells = 0; // empty or non-numeric cells, written as 0
};

// columnCaptions: one caption per grid column; "Time", "Manipulated Variable" and "Process Variable" are
// written as they stand, any other as "Not Labeled". cell(row, col), both from 0, is the cell's number or
// nothing when the cell is empty or not numeric. Each value is written by the data-file number rule and
// followed by two TABs, three after the third column.
FileText write(const std::vector<std::string>& columnCaptions, int rows,
               const std::function<std::optional<double>(int row, int col)>& cell);

} // namespace corvane::GridDataFile
