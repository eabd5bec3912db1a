#include "NumberText.h"

#include "NumberPattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace corvane::numtext {

namespace {

// The plain-number grammar fed one character at a time: optional sign, digits with at most one ".", at least one
// digit, optional exponent (e or E, optional sign, at least one digit). Remembers how many characters the
// longest complete number among those fed so far has.
class GrammarScan {
  public:
    // False, and nothing taken, when the character cannot continue a number.
    bool feed(char c) {
        const bool digit = c >= '0' && c <= '9';
        switch (state_) {
        case State::Start:
            if (c == '+' || c == '-') {
                state_ = State::Sign;
                break;
            }
            [[fallthrough]];
        case State::Sign:
            if (c != '.' && !digit)
                return false;
            state_ = digit ? State::Integer : State::LonePoint;
            break;
        case State::LonePoint:
            if (!digit)
                return false;
            state_ = State::Fraction;
            break;
        case State::Integer:
            if (c == '.') {
                state_ = State::Fraction;
                break;
            }
            [[fallthrough]];
        case State::Fraction:
            if (c == 'e' || c == 'E')
                state_ = State::ExponentMark;
            else if (!digit)
                return false;
            break;
        case State::ExponentMark:
            if (c == '+' || c == '-') {
                state_ = State::ExponentSign;
                break;
            }
            [[fallthrough]];
        case State::ExponentSign:
        case State::Exponent:
            if (!digit)
                return false;
            state_ = State::Exponent;
            break;
        }
        ++fed_;
        if (state_ == State::Integer || state_ == State::Fraction || state_ == State::Exponent)
            complete_ = fed_;
        return true;
    }
    std::size_t complete() const { return complete_; }

  private:
    // Integer, Fraction (after a point that follows a digit, or a digit after a point) and Exponent end a number.
    enum class State { Start, Sign, LonePoint, Integer, Fraction, ExponentMark, ExponentSign, Exponent };
    State state_ = State::Start;
    std::size_t fed_ = 0, complete_ = 0;
};

bool grammarMatches(std::string_view s) {
    GrammarScan scan;
    for (char c : s)
        if (!scan.feed(c))
            return false;
    return !s.empty() && scan.complete() == s.size();
}

// True when a text of the grammar whose conversion fell outside the double range stands for a magnitude below
// it: the power of ten of its first significant digit is negative.
bool belowRange(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    long long power = 0; // of the first significant digit, before the exponent
    bool significant = false, fraction = false;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            fraction = true;
            continue;
        }
        if (significant) {
            if (!fraction)
                ++power;
            continue;
        }
        if (fraction)
            --power;
        if (s[i] != '0')
            significant = true;
    }
    if (!significant)
        return true; // all zeros: no magnitude at all
    // The exponent saturates far beyond any double's; the digit count cannot reach it.
    constexpr long long kSaturated = 1'000'000'000'000LL;
    long long exponent = 0;
    bool negative = false;
    if (i < s.size()) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negative = s[i++] == '-';
        for (; i < s.size(); ++i)
            exponent = std::min(kSaturated, exponent * 10 + (s[i] - '0'));
    }
    return power + (negative ? -exponent : exponent) < 0;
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
    if (ec == std::errc::result_out_of_range && belowRange(s))
        return 0.0; // an underflow reads as 0
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string leadingNumber(std::string_view text, std::string_view skipped) {
    GrammarScan scan;
    std::string taken;
    for (char c : text) {
        if (skipped.find(c) != std::string_view::npos)
            continue;
        if (!scan.feed(c))
            break;
        taken += c;
    }
    taken.resize(scan.complete());
    return taken;
}

std::optional<double> wholeNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    return parse(text.substr(first, last - first + 1));
}

std::optional<double> typedNumber(std::string_view text, bool commaIsDecimal) {
    std::string s(text);
    if (commaIsDecimal && std::count(s.begin(), s.end(), ',') == 1 && s.find('.') == std::string::npos)
        s[s.find(',')] = '.';
    const std::optional<double> v = wholeNumber(s);
    if (!v)
        return std::nullopt;
    return *v + 0.0; // -0 becomes 0
}

bool isNumeric(std::string_view text) { return parse(text).has_value(); }

std::string shortest(double v) {
    if (!std::isfinite(v) || v == 0.0)
        return "0"; // negative zero too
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
