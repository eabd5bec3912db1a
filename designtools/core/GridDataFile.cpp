/*
 * Builds the grid's text file in memory: a fixed heading, a line of column labels, then one line
 * per row, with cell values pulled through a callback.
 */
#include "GridDataFile.h"

#include "GeneralFunctions.h"

namespace corvane::GridDataFile {

namespace {
// The match is exact, including case.
std::string label(const std::string& caption) {
    if (caption == "Time" || caption == "Manipulated Variable" || caption == "Process Variable")
        return caption;
    return "Not Labeled";
}
} // namespace

FileText write(const std::vector<std::string>& columnCaptions, int rows,
               const std::function<std::optional<double>(int row, int col)>& cell) {
    FileText out;
    std::string& b = out.bytes;
    b = "Corvane Version 3.5\r\nGrid Editor Output\r\n\r\n";
    for (const std::string& caption : columnCaptions)
        b += label(caption) + "\t";
    b += "\r\n";
    const int cols = static_cast<int>(columnCaptions.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // An empty cell is counted but still written as 0, so later columns keep their place.
            const std::optional<double> v = cell(r, c);
            if (!v)
                ++out.invalidCells;
            b += GeneralFunctions::FormatDataFileValue(v.value_or(0.0));
            // The third column ends with three tabs, the others with two.
            b += c == 2 ? "\t\t\t" : "\t\t";
        }
        b += "\r\n";
    }
    return out;
}

} // namespace corvane::GridDataFile
