#pragma once
// The data side of opening and labelling a data file in the design tools: the labelled columns copied into the
// design data set and handed to the fitting library, the file-name part of a path and the refusal text of a
// file with too little data.
#include <string>
#include <string_view>

namespace corvane::DesignDataLoad {

// A data file needs at least this many rows and columns to be fitted.
inline constexpr int kMinRows = 10;
inline constexpr int kMinCols = 3;

// DesignData columns 1 to 3 from the labelled raw columns, their six ranges, then SETDATA with the design data,
// the row count, 3 and the time, CO and PV ranges in this order. False (nothing handed over) when a labelled
// column lies outside the raw data.
bool LoadLabelledData();

// The part of a path after its last folder separator ("/" or "\"); the file need not exist.
std::string GetAName(std::string_view path);

// The refusal of a file that was read but has fewer than ten rows or three columns.
std::string tooLittleDataMessage(const std::string& title, int rows, int cols);

} // namespace corvane::DesignDataLoad
