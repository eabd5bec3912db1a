#include "StripLabel.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace corvane::plot {

namespace {

// Longest digit string handled: a value whose rounded digits need more places than this cannot fit any
// label anyway.
constexpr int kMaxDigits = 64;

// Shortest round-trip digits of |v| and the power of ten of the first digit: |v| = 0.d1 d2 ... x 10^point.
// Returns the digit count.
int decimalDigits(double v, char* digits, int& point) {
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const char* end = res.ec == std::errc() ? res.ptr : buf;
    int n = 0;
    const char* p = buf;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[n++] = *p;
    int exp10 = 0;
    if (p < end) {
        ++p; // past 'e'
        if (p < end && *p == '+')
            ++p;
        std::from_chars(p, end, exp10);
    }
    point = exp10 + 1;
    return n;
}

} // namespace

std::optional<std::size_t> formatPatternInto(double value, std::string_view pattern, char* out, std::size_t cap) {
    if (!std::isfinite(value))
        value = 0.0;
    const auto dot = pattern.find('.');
    const std::string_view intPat = pattern.substr(0, dot);
    const std::string_view fracPat = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    int minInt = 0;
    for (char c : intPat)
        minInt += c == '0' ? 1 : 0;
    const int maxFrac = static_cast<int>(fracPat.size());
    const auto lastZero = fracPat.find_last_of('0');
    const int reqFrac = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero) + 1;
    if (maxFrac > kMaxDigits / 2 || minInt > kMaxDigits / 2)
        return std::nullopt;

    // kept: the digits from 10^(point-1) down to 10^(-maxFrac), rounded at the last one.
    char kept[kMaxDigits + 1];
    int keptLen = 0;
    if (value != 0.0) {
        char d[32];
        int point = 0;
        const int nd = decimalDigits(value, d, point);
        const int keep = point + maxFrac;
        if (keep > kMaxDigits)
            return std::nullopt;
        if (keep >= 0) {
            for (int i = 0; i < keep; ++i)
                kept[keptLen++] = i < nd ? d[i] : '0';
            if (keep < nd && d[keep] >= '5') {
                int k = keptLen - 1;
                while (k >= 0 && kept[k] == '9')
                    kept[k--] = '0';
                if (k >= 0) {
                    ++kept[k];
                } else {
                    std::memmove(kept + 1, kept, static_cast<std::size_t>(keptLen));
                    kept[0] = '1';
                    ++keptLen;
                }
            }
        }
    }

    // Split into integer and fraction digits; the fraction always has maxFrac digits.
    char intDigits[kMaxDigits + 1];
    char fracDigits[kMaxDigits + 1];
    int intLen = 0;
    int fracLen = 0;
    const int intCount = keptLen - maxFrac;
    if (value == 0.0) {
        fracLen = maxFrac;
        std::memset(fracDigits, '0', static_cast<std::size_t>(fracLen));
    } else if (intCount > 0) {
        std::memcpy(intDigits, kept, static_cast<std::size_t>(intCount));
        intLen = intCount;
        fracLen = keptLen - intCount;
        std::memcpy(fracDigits, kept + intCount, static_cast<std::size_t>(fracLen));
    } else {
        for (int i = 0; i < -intCount; ++i)
            fracDigits[fracLen++] = '0';
        for (int i = 0; i < keptLen; ++i)
            fracDigits[fracLen++] = kept[i];
    }

    // Integer part without leading zeros, padded to the required places.
    int firstNonZero = 0;
    while (firstNonZero < intLen && intDigits[firstNonZero] == '0')
        ++firstNonZero;
    const int sigInt = intLen - firstNonZero;
    const int padInt = sigInt < minInt ? minInt - sigInt : 0;
    // Optional trailing zeros of the fraction are dropped.
    while (fracLen > reqFrac && fracDigits[fracLen - 1] == '0')
        --fracLen;

    bool isZero = true;
    for (int i = firstNonZero; i < intLen; ++i)
        isZero = isZero && intDigits[i] == '0';
    for (int i = 0; i < fracLen; ++i)
        isZero = isZero && fracDigits[i] == '0';
    const bool minus = value < 0 && !isZero;

    const std::size_t total = static_cast<std::size_t>((minus ? 1 : 0) + padInt + sigInt) +
                              (fracLen > 0 ? static_cast<std::size_t>(fracLen) + 1 : 0);
    if (total > cap)
        return std::nullopt;
    std::size_t n = 0;
    if (minus)
        out[n++] = '-';
    for (int i = 0; i < padInt; ++i)
        out[n++] = '0';
    for (int i = firstNonZero; i < intLen; ++i)
        out[n++] = intDigits[i];
    if (fracLen > 0) {
        out[n++] = '.';
        for (int i = 0; i < fracLen; ++i)
            out[n++] = fracDigits[i];
    }
    return n;
}

} // namespace corvane::plot
