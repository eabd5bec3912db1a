#pragma once
// Number-format patterns of digit placeholders: "#" an optional digit, "0" a required one, one optional ".".
// The value is rounded half away from zero at the last placeholder; a negative value gets a leading minus
// unless it rounds to zero. "###" shows 0 as an empty field; "##0.0#" shows 2.5 as "2.5" and 2 as "2.0"; the
// point stays when no decimal digit follows it ("###.##" shows 250 as "250.").
#include <string>
#include <string_view>

namespace corvane {

std::string formatPattern(double value, std::string_view pattern);

} // namespace corvane
