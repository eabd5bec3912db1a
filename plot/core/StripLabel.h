#pragma once
// Number-pattern formatting into a caller's buffer, for the strip chart's point labels: the same rules as
// formatPattern ("#" an optional digit, "0" a required one, one optional "."; rounded half away from zero at
// the last placeholder; no minus sign on a value that rounds to zero), but nothing is allocated, so a label
// can be made inside the simulation tick.
#include <cstddef>
#include <optional>
#include <string_view>

namespace corvane::plot {

// Writes the formatted value into out (no terminator) and returns its length; an empty optional when the
// text needs more than cap characters. A value that is not a number formats as 0.
std::optional<std::size_t> formatPatternInto(double value, std::string_view pattern, char* out, std::size_t cap);

} // namespace corvane::plot
