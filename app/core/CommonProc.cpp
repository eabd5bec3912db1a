#include "CommonProc.h"

#include "NumberText.h"

#include <string>

namespace corvane::CommonProc {

double ToNumber(std::string_view text) {
    if (auto whole = numtext::parse(text))
        return *whole;
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text)
        if (c != '\t' && c != ' ' && c != '\n')
            cleaned += c;
    // Only prefixes ending in a digit can be numbers; the longest one that parses wins.
    for (size_t n = cleaned.size(); n > 0; --n) {
        const char last = cleaned[n - 1];
        if (last < '0' || last > '9')
            continue;
        if (auto v = numtext::parse(std::string_view(cleaned).substr(0, n)))
            return *v;
    }
    return 0.0;
}

void KeypadToDigit(int& keyCode) {
    if (keyCode >= 96 && keyCode <= 105)
        keyCode -= 48;
}

} // namespace corvane::CommonProc
