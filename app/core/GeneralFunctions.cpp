#include "GeneralFunctions.h"

#include "CommonProc.h"
#include "NumberPattern.h"
#include "NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace corvane::GeneralFunctions {

bool IsNumericKeystroke(int k) {
    return (k >= '0' && k <= '9') || k == 13 || k == 8 || k == '.' || k == '-' || k == ',';
}

namespace {
// Patterns by band: |v| >= 1000, >= 100, >= 10, >= 1, below 1 (not 0), exactly 0.
using Bands = std::array<const char*, 6>;

std::string byBand(double v, const Bands& b) {
    if (!std::isfinite(v))
        return std::string(kNoNumberText);
    const double a = std::fabs(v);
    const char* p = a >= 1000 ? b[0] : a >= 100 ? b[1] : a >= 10 ? b[2] : a >= 1 ? b[3] : a > 0 ? b[4] : b[5];
    return formatPattern(v, p);
}

constexpr Bands kGeneral{"######00", "###.0#", "##0.0#", "##0.00", "##0.00##", "##0.0"};
constexpr Bands kCoarse{"######00", "###", "##0.0#", "##0.00", "##0.00#", "##0.0"};
constexpr Bands kTwoPlaces{"######00.##", "###.##", "##0.0#", "##0.00", "##0.00##", "##0.0"};
constexpr Bands kPrecise{"######00.00##", "###.00##", "##0.000#", "##0.0000", "##0.0000##", "##0.000"};
constexpr Bands kFourPlaces{"######00.####", "###.####", "##0.0###", "##0.00##", "##0.00##", "##0.0"};
} // namespace

std::string FormatByMagnitude(double v) { return byBand(v, kGeneral); }
std::string FormatByMagnitudeCoarse(double v, std::string_view) { return byBand(v, kCoarse); }
std::string FormatByMagnitudeTwoPlaces(double v, std::string_view) { return byBand(v, kTwoPlaces); }
std::string FormatByMagnitudePrecise(double v, std::string_view) { return byBand(v, kPrecise); }
std::string FormatByMagnitudeFourPlaces(double v, std::string_view) { return byBand(v, kFourPlaces); }

std::string FormatDataFileValue(double v) {
    // From 1e15 on the pattern writes every integer digit (309 of them near the largest double): such a value
    // takes the shortest digits in exponent form, never a line of integer digits that were not written
    // (12345678901234567890 as 1.2345678901234567e+19, not 12345678901234567168).
    if (std::isfinite(v) && std::fabs(v) >= kDataFileExponentFrom) {
        char buf[64];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
        if (ec == std::errc())
            return std::string(buf, end);
    }
    std::string text = FormatByMagnitude(v);
    if (std::isfinite(v) && CommonProc::ToNumber(text) == v)
        return text;
    return numtext::shortest(v);
}

std::string shortenedText(std::string_view text, std::size_t shown) {
    // Characters are counted in UTF-8: a byte 10xxxxxx continues the character before it, so the cut falls
    // before the lead byte of the first character not shown and never inside a character.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (characters == shown)
            return std::string(text.substr(0, i)) + "...";
        ++characters;
    }
    return std::string(text);
}

std::string shortenedEntry(std::string_view text) { return shortenedText(text, kShownEntryLength); }

namespace {
std::string message(std::string_view name, const std::string& value, const char* limitText, const std::string& limit) {
    std::string s = "The value you entered for the ";
    s += name;
    s += " is : " + shortenedEntry(value) + "\n" + limitText + limit;
    return s;
}
} // namespace

std::string valueAboveMaximumText(std::string_view name, double value, double maximum) {
    return message(name, FormatByMagnitude(value), "The Maximum Value permitted is: ", FormatByMagnitude(maximum));
}
std::string valueBelowMinimumText(std::string_view name, double value, double minimum) {
    return message(name, FormatByMagnitude(value), "The Minimum Value permitted is: ", FormatByMagnitude(minimum));
}
std::string integerAboveMaximumText(std::string_view name, int value, int maximum) {
    return message(name, formatPattern(value, "#####"),
                   "The Maximum Value permitted is: ", formatPattern(maximum, "####0"));
}
std::string integerBelowMinimumText(std::string_view name, int value, int minimum) {
    return message(name, formatPattern(value, "#####"),
                   "The Minimum Value permitted is: ", formatPattern(minimum, "####0"));
}

std::string notANumberText(std::string_view name, std::string_view text) {
    return message(name, std::string(text), "This is not a number.", {});
}

} // namespace corvane::GeneralFunctions
