#pragma once
// Locale-free number text: "." is always the decimal point, whatever the machine's locale.
#include <optional>
#include <string>
#include <string_view>

namespace corvane::numtext {

// True when the whole text is a plain decimal number: optional sign, digits with at most one ".",
// at least one digit, optional exponent (e or E, optional sign, digits), and the value is finite.
bool isNumeric(std::string_view text);

// The value of a text for which isNumeric is true; empty otherwise.
std::optional<double> parse(std::string_view text);

// Shortest text that reads back to the same double ("0.1", "-2.5", "1e+20"); NaN and infinity give "0".
std::string shortest(double v);

// General form of at most 15 significant digits without trailing zeros, exponent form below 1e-4 and from
// 1e15 on ("0.5", "1E-05", "1E+15"); the text the model equations show. NaN and infinity give "0".
std::string general(double v);

// Fixed notation with the given number of decimals, rounded half away from zero on the shortest decimal text.
std::string fixed(double v, int decimals);

} // namespace corvane::numtext
