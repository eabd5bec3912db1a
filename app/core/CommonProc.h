#pragma once
#include <string_view>

namespace corvane::CommonProc {

// Tolerant text to number: the longest numeric prefix of the text once its tabs, blanks and line feeds are
// removed ("12 345" -> 12345, "2.5 m" -> 2.5); 0 when there is none. Never NaN or infinity.
double ToNumber(std::string_view text);

// The numeric keypad's codes 96..105 become the characters "0".."9"; other codes are left unchanged.
void KeypadToDigit(int& keyCode);

} // namespace corvane::CommonProc
