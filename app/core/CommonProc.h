#pragma once
#include <string_view>

namespace corvane::CommonProc {

// Tolerant text to number, for typed entries and shown labels: the longest numeric prefix of the text once its
// tabs, blanks and line feeds are removed ("12 345" -> 12345, "2.5 m" -> 2.5); 0 when there is none. The prefix
// is read whole (numtext::parse): one beyond the double range is no number (0), one below it reads as 0. Never
// NaN or infinity. Files read their numbers with numtext::wholeNumber instead.
double ToNumber(std::string_view text);

// The numeric keypad's codes 96..105 become the characters "0".."9"; other codes are left unchanged.
void KeypadToDigit(int& keyCode);

} // namespace corvane::CommonProc
