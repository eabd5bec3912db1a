#include "NumberText.h"

#include "NumberPattern.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace corvane::numtext {

namespace {
// Length of the plain-number grammar matched by the whole text, or -1 when it does not match whole.
bool grammarMatches(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    int digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        int expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}
} // namespace

std::optional<double> parse(std::string_view text) {
    if (!grammarMatches(text))
        return std::nullopt;
    std::string_view s = text;
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0.0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool isNumeric(std::string_view text) { return parse(text).has_value(); }

std::string shortest(double v) {
    if (!std::isfinite(v))
        return "0";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc())
        return "0";
    return std::string(buf, p);
}

std::string general(double v) {
    if (!std::isfinite(v))
        return "0";
    if (v == 0.0)
        return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string s(buf);
    for (char& c : s)
        if (c == ',')
            c = '.'; // whatever the C locale's decimal point
    return s;
}

std::string fixed(double v, int decimals) {
    std::string pattern = "0";
    if (decimals > 0) {
        pattern += '.';
        pattern.append(static_cast<size_t>(decimals), '0');
    }
    return formatPattern(v, pattern);
}

} // namespace corvane::numtext
