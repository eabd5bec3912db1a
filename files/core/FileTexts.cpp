/*
 * Builds right-aligned table cells and decimal number texts without exponents. Both number
 * functions screen out NaN and infinity, pass the magnitude to one shared digit routine and put
 * the sign in front themselves.
 */
#include "FileTexts.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace corvane::filetext {

std::string Cell(int width, std::string_view text) {
    const auto len = static_cast<int>(text.size());
    std::string s(static_cast<std::size_t>(width > len ? width - len : 0), ' ');
    s += text;
    return s;
}

// One blank is the minimum here: "12345" at width 5 comes out six characters long, where Cell
// gives five.
std::string RowCell(int width, std::string_view text) {
    const auto len = static_cast<int>(text.size());
    std::string s(static_cast<std::size_t>(width > len ? width - len : 1), ' ');
    s += text;
    return s;
}

namespace {

// The magnitude's digits rounded to 15 significant digits, written out in decimal notation without trailing
// zeros; "0" for zero. withLeadingZero chooses "0.5" or ".5" below 1.
std::string magnitudeText(double a, bool withLeadingZero) {
    if (a == 0.0)
        return "0";
    // d.dddddddddddddde±x: 15 significant digits and the decimal exponent.
    char buf[64];
    // Precision 14 counts the digits after the first one, which makes 15 in all.
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const auto ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.')
            digits += c;
    int exponent = 0;
    const std::string_view expText = sci.substr(ePos + 1);
    // from_chars accepts a minus sign but no plus, so a plus is skipped by hand.
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // The decimal point goes after digit number exponent + 1.
    const int pointAfter = exponent + 1;
    const auto n = static_cast<int>(digits.size());
    std::string out;
    // 1234.5 has digits 12345 and exponent 3, so the point follows digit 4. 0.05 has digit 5 and
    // exponent -2, so pointAfter is -1 and one zero follows the point. 300 has digit 3 and
    // pointAfter 3, so two zeros are added.
    if (pointAfter <= 0) {
        if (withLeadingZero)
            out = "0";
        out += '.';
        out.append(static_cast<std::size_t>(-pointAfter), '0');
        out += digits;
    } else if (pointAfter >= n) {
        out = digits;
        out.append(static_cast<std::size_t>(pointAfter - n), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(pointAfter));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(pointAfter));
    }
    return out;
}

} // namespace

std::string PlainNumber(double v) {
    if (!std::isfinite(v))
        return "0";
    const std::string m = magnitudeText(std::fabs(v), true);
    return (v < 0 && m != "0") ? "-" + m : m;
}

std::string SignedNumber(double v) {
    if (!std::isfinite(v))
        return " 0";
    const std::string m = magnitudeText(std::fabs(v), false);
    return ((v < 0 && m != "0") ? "-" : " ") + m;
}

} // namespace corvane::filetext
