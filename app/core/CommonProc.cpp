#include "CommonProc.h"

#include "NumberText.h"

namespace corvane::CommonProc {

double ToNumber(std::string_view text) {
    // A whole text that is a number has no blanks, so the one scan that leaves them out reads it too.
    return numtext::parse(numtext::leadingNumber(text, " \t\n")).value_or(0.0);
}

void KeypadToDigit(int& keyCode) {
    if (keyCode >= 96 && keyCode <= 105)
        keyCode -= 48;
}

} // namespace corvane::CommonProc
