#include "NumberPattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace corvane {

namespace {

// Decimal digits of |v| (shortest round-trip text) and the power of ten of the first digit:
// |v| = 0.d1 d2 d3 ... x 10^(point), so point digits stand before the decimal point.
void decimalDigits(double v, std::string& digits, int& point) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string s(buf, ec == std::errc() ? p : buf);
    auto e = s.find('e');
    std::string mant = s.substr(0, e);
    int exp10 = std::atoi(s.c_str() + e + 1);
    digits.clear();
    for (char c : mant)
        if (c != '.')
            digits += c;
    point = exp10 + 1;
}

} // namespace

std::string formatPattern(double value, std::string_view pattern) {
    if (!std::isfinite(value))
        value = 0.0;
    auto dot = pattern.find('.');
    std::string_view intPat = pattern.substr(0, dot);
    std::string_view fracPat = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    const int minInt = static_cast<int>(std::count(intPat.begin(), intPat.end(), '0'));
    const int maxFrac = static_cast<int>(fracPat.size());
    // Required places: up to and including the last "0" of the fraction pattern.
    const auto lastZero = fracPat.find_last_of('0');
    const int reqFrac = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero) + 1;

    // Digits of the integer and fraction parts, rounded at maxFrac places, half away from zero.
    std::string intDigits, fracDigits;
    if (value != 0.0) {
        std::string d;
        int point = 0;
        decimalDigits(value, d, point);
        const int keep = point + maxFrac; // number of leading digits kept
        std::string kept;
        if (keep < 0) {
            kept.clear();
        } else {
            kept = d.substr(0, static_cast<size_t>(std::min<int>(keep, static_cast<int>(d.size()))));
            while (static_cast<int>(kept.size()) < keep)
                kept += '0';
            const bool roundUp = keep < static_cast<int>(d.size()) && d[static_cast<size_t>(keep)] >= '5';
            if (roundUp) {
                int k = static_cast<int>(kept.size()) - 1;
                while (k >= 0 && kept[static_cast<size_t>(k)] == '9')
                    kept[static_cast<size_t>(k--)] = '0';
                if (k >= 0)
                    ++kept[static_cast<size_t>(k)];
                else {
                    kept.insert(kept.begin(), '1');
                    ++point;
                }
            }
        }
        // kept holds the digits from 10^(point-1) down to 10^(-maxFrac).
        const int intCount = static_cast<int>(kept.size()) - maxFrac;
        if (intCount > 0) {
            intDigits = kept.substr(0, static_cast<size_t>(intCount));
            fracDigits = kept.substr(static_cast<size_t>(intCount));
        } else {
            fracDigits = std::string(static_cast<size_t>(-intCount), '0') + kept;
        }
    }
    fracDigits.resize(static_cast<size_t>(maxFrac), '0');

    // Strip leading zeros of the integer part, then pad to the required count.
    size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? std::string{} : intDigits.substr(nz);
    while (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(intDigits.begin(), '0');
    // Drop optional trailing zeros of the fraction.
    while (static_cast<int>(fracDigits.size()) > reqFrac && !fracDigits.empty() && fracDigits.back() == '0')
        fracDigits.pop_back();

    const bool isZero =
        intDigits.find_first_not_of('0') == std::string::npos && fracDigits.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !isZero)
        out += '-';
    out += intDigits;
    // The decimal point of the pattern stays even when no decimal digit follows it ("###.##" shows 250 as "250.").
    if (dot != std::string_view::npos)
        out += '.' + fracDigits;
    return out;
}

} // namespace corvane
