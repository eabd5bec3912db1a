#pragma once
// Qt-free number display and entry helpers shared by every window, file and plot.
#include <string>
#include <string_view>

namespace corvane::GeneralFunctions {

// Keys a numeric box accepts: "0".."9", Enter (13), Backspace (8), ".", "-" and "," (the decimal mark of some
// locales; whether the text as a whole is a number is decided on Enter).
bool IsNumericKeystroke(int keyAscii);

// Display formats chosen by the magnitude of the value. The pattern argument of the four variants is
// accepted and ignored. NaN and the infinities are no numbers: they show as kNoNumberText, which no box or
// file reads as a number.
inline constexpr std::string_view kNoNumberText = "---";
std::string FormatByMagnitude(double v);
std::string FormatByMagnitudeCoarse(double v, std::string_view pattern = {});
std::string FormatByMagnitudeTwoPlaces(double v, std::string_view pattern = {});
std::string FormatByMagnitudePrecise(double v, std::string_view pattern = {});
std::string FormatByMagnitudeFourPlaces(double v, std::string_view pattern = {});

// A value as the data files write it: FormatByMagnitude's text when that text reads back (CommonProc::ToNumber)
// as exactly the same double, otherwise the shortest text that does, so no digit of the data is lost.
// A magnitude from kDataFileExponentFrom on always takes the shortest text ("1e+20", not twenty-one digits).
// NaN and infinity give "0".
std::string FormatDataFileValue(double v);
inline constexpr double kDataFileExponentFrom = 1e15;

// A typed text (UTF-8) as a message shows it: whole up to kShownEntryLength characters, else its first
// kShownEntryLength characters and "...", so a long run of digits neither widens the message box beyond the screen
// nor is cut off unseen. The cut falls between characters, never inside one.
inline constexpr std::size_t kShownEntryLength = 40;
std::string shortenedEntry(std::string_view text);
// A UTF-8 text whole up to the given number of characters, else its first that many characters and "...".
std::string shortenedText(std::string_view text, std::size_t characters);

// Texts of the range messages (lines separated by "\n"); the entered value is shown shortened.
std::string valueAboveMaximumText(std::string_view name, double value, double maximum);
std::string valueBelowMinimumText(std::string_view name, double value, double minimum);
std::string integerAboveMaximumText(std::string_view name, int value, int maximum);
std::string integerBelowMinimumText(std::string_view name, int value, int minimum);
// A typed text that is not a number, shown as typed (shortened).
std::string notANumberText(std::string_view name, std::string_view text);

} // namespace corvane::GeneralFunctions
