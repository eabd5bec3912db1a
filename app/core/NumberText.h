#pragma once
// Locale-free number text: "." is always the decimal point, whatever the machine's locale.
#include <optional>
#include <string>
#include <string_view>

namespace corvane::numtext {

// True when the whole text is a plain decimal number: optional sign, digits with at most one ".",
// at least one digit, optional exponent (e or E, optional sign, digits), and its value lies within the double
// range. A number is taken whole or not at all: beyond the largest double it is no number ("1e309"), below
// the smallest it reads as 0 ("1e-400").
bool isNumeric(std::string_view text);

// The value of a text for which isNumeric is true; empty otherwise.
std::optional<double> parse(std::string_view text);

// The longest beginning of the text that the plain-number grammar above forms, once the characters in
// `skipped` are taken out of it ("- 5 kg" with " " skipped gives "-5"; "1e+x" gives "1"); the empty text when
// none does. One pass over the text; its value may still lie beyond the double range.
std::string leadingNumber(std::string_view text, std::string_view skipped);

// A number in a file: the whole text, blanks and TABs around it aside, read by parse ("1O.0", "12abc" and
// "1e309" are none); empty otherwise.
std::optional<double> wholeNumber(std::string_view text);

// A number the user typed: the whole text, blanks and TABs around it aside, read by parse. "." is the decimal
// point; where the user's decimal mark is "," (commaIsDecimal) a text without "." may hold one "," in its place
// ("2,5" is 2.5 there). Anything else is no number ("2,5,1", "1.2.3", "12abc", "1e309"). Negative zero reads as 0.
std::optional<double> typedNumber(std::string_view text, bool commaIsDecimal);

// Shortest text that reads back to the same double ("0.1", "-2.5", "1e+20"); NaN and infinity give "0", and
// so does negative zero.
std::string shortest(double v);

// General form of at most 15 significant digits without trailing zeros, exponent form below 1e-4 and from
// 1e15 on ("0.5", "1E-05", "1E+15"); the text the model equations show. NaN and infinity give "0".
std::string general(double v);

// Fixed notation with the given number of decimals, rounded half away from zero on the shortest decimal text.
std::string fixed(double v, int decimals);

} // namespace corvane::numtext
