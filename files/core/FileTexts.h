#pragma once
// Text pieces shared by the description texts and the live-data file: table cells and the two plain number
// texts that do not go through the display patterns.
#include <string>
#include <string_view>

namespace corvane {

// Value of every path global while no file is chosen.
inline constexpr std::string_view kNoneSelected = "NoneSelected";
// True for "NoneSelected" and for the empty text: no file chosen.
inline bool noFile(std::string_view path) { return path.empty() || path == kNoneSelected; }

namespace filetext {

// Line end of every text file the program writes.
inline constexpr std::string_view kLineEnd = "\r\n";

// The text right-aligned in a field of the width: blanks in front, never cut.
std::string Cell(int width, std::string_view text);

// A row cell: as Cell, but with at least one blank in front, so that neighbouring cells never run together
// however wide a value is.
std::string RowCell(int width, std::string_view text);

// Decimal text of the value with up to 15 significant digits, no exponent, no trailing zeros and no leading
// blank ("30", "2.5", "0.5", "-0.125"). NaN and infinity give "0".
std::string PlainNumber(double v);

// The same digits with the first character reserved for the sign (a blank for zero and positive values) and
// no zero before the decimal point of a magnitude below 1 (" .5", "-.25", " 30", " 0").
std::string SignedNumber(double v);

} // namespace filetext
} // namespace corvane
