#include "CommonProc.h"
#include "GeneralFunctions.h"
#include "NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using corvane::CommonProc::ToNumber;

TEST(ToNumber, LongestNumericPrefixWithoutBlanks) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12 345", 12345}, // blanks inside are removed
        {"2.5 m", 2.5},    // a unit after the number
        {"  7.5", 7.5},    // two leading blanks
        {"7.5\r", 7.5},    // carriage return is not removed but ends the number
        {"7.5\n", 7.5},    // line feed is removed
        {"\t-3\t", -3},    // tabs are removed
        {"-", 0},          // a lone minus sign
        {"", 0},           // empty text
        {"abc", 0},        // letters alone
        {"1e3", 1000},     // exponent
        {"1.5E-2", 0.015}, // exponent with sign
        {"1e", 1},         // incomplete exponent
        {"+4", 4},         // leading plus
        {".5", 0.5},       // no integer digits
        {"5.", 5},         // no fraction digits
        {"1.2.3", 1.2},    // a second point ends the number
        {"--5", 0},        // two signs
        {"1,5", 1},        // the comma is not a decimal point
        {"0x1A", 0},       // no hexadecimal
        {"- 5", -5},       // blank removed between sign and digit
        {"12abc34", 12},   // letters end the number
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ToNumber(c.text), c.value) << '"' << c.text << '"';
}

// A number is read whole or not at all: beyond the double range it is no number (0), never cut to a shorter
// one; below it, it reads as 0.
TEST(ToNumber, OutOfRangeNumbersAreNotCut) {
    struct Case {
        std::string text;
        double value;
    } cases[] = {
        {"1e309", 0},               // was read as 1e30
        {"1e999", 0},               // was read as 1e99
        {"9999999e999999", 0},      //
        {std::string(400, '9'), 0}, // 400 digits: beyond the range
        {"1e-400", 0},              // was read as 1e-40
        {"-1e-400", 0},             //
        {"2.4e-324", 0},            // rounds to 0
        {"1e308", 1e308},           //
        {"1.7976931348623157e308 kg", 1.7976931348623157e308},
        {"4.9e-324", 4.9e-324},               // the smallest subnormal
        {"0.000001e-320", 0},                 // 1e-326
        {"0.01e310", 1e308},                  // the point moves the magnitude into the range
        {"300e-326", 4.9e-324},               // rounds to the smallest subnormal
        {"0e99999", 0},                       //
        {"1e-400x", 0},                       // the number ends at the letter
        {"1e" + std::string(200000, '9'), 0}, // an endless exponent, read in one pass
    };
    for (const auto& c : cases) {
        const double v = ToNumber(c.text);
        EXPECT_TRUE(std::isfinite(v)) << c.text.substr(0, 40);
        EXPECT_EQ(v, c.value) << c.text.substr(0, 40);
    }
    EXPECT_FALSE(corvane::numtext::isNumeric("1e999"));
    EXPECT_FALSE(corvane::numtext::isNumeric("nan"));
    EXPECT_FALSE(corvane::numtext::isNumeric("inf"));
    EXPECT_FALSE(corvane::numtext::isNumeric(""));
    EXPECT_EQ(corvane::numtext::parse("1e-400"), 0.0);
    EXPECT_DOUBLE_EQ(ToNumber("inf"), 0);
    EXPECT_DOUBLE_EQ(ToNumber(std::string(308, '9')), 1e308);
}

// A number in a file: the whole text is the number, blanks and TABs around it aside.
TEST(WholeNumber, TheWholeTextOrNothing) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5},   {" \t-2.5e1 \t", -25},
        {".5", 0.5},    {"5.", 5},
        {"+4", 4},      {"1e-400", 0.0},
        {"1O.0", {}},   {"6S.0", {}},
        {"12abc", {}},  {"1 2", {}},
        {"12 345", {}}, {"1,5", {}},
        {"1e309", {}},  {"", {}},
        {"  ", {}},     {"-", {}},
        {".", {}},      {"1e", {}},
        {"1.2.3", {}},  {"2.5 m", {}},
        {"7.5\r", {}},  {"0x1A", {}},
        {"inf", {}},    {"nan", {}},
        {"--5", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(corvane::numtext::wholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(KeypadToDigit, MapsKeypadCodesOnly) {
    for (int k = 0; k < 256; ++k) {
        int code = k;
        corvane::CommonProc::KeypadToDigit(code);
        EXPECT_EQ(code, (k >= 96 && k <= 105) ? k - 48 : k) << k;
    }
}

TEST(IsNumericKeystroke, AcceptsDigitsSignsPointsAndEditingKeys) {
    std::string accepted;
    for (int k = 0; k < 256; ++k)
        if (corvane::GeneralFunctions::IsNumericKeystroke(k))
            accepted += static_cast<char>(k);
    EXPECT_EQ(accepted, std::string("\x08\x0d,-.0123456789"));
}

TEST(NumberText, ShortestAndFixedAreLocaleFree) {
    EXPECT_EQ(corvane::numtext::shortest(0.1), "0.1");
    EXPECT_EQ(corvane::numtext::shortest(-2.5), "-2.5");
    EXPECT_EQ(corvane::numtext::shortest(std::nan("")), "0");
    EXPECT_EQ(corvane::numtext::shortest(-0.0), "0"); // no "-0"
    EXPECT_EQ(corvane::numtext::shortest(0.0), "0");
    EXPECT_EQ(corvane::numtext::shortest(-1e-300), "-1e-300");
    EXPECT_EQ(corvane::numtext::fixed(2.675, 2), "2.68"); // shortest text 2.675, half away
    EXPECT_EQ(corvane::numtext::fixed(-0.5, 0), "-1");
    EXPECT_EQ(corvane::numtext::fixed(3, 3), "3.000");
    EXPECT_EQ(corvane::numtext::parse("3.25"), 3.25);
}

// A typed number is read whole: "." always, one "," only where the locale's decimal mark is ",", never a prefix and
// never a value beyond the double range.
TEST(TypedNumber, WholeTextInTheUsersDecimalMarkOrNothing) {
    const std::string nines(400, '9');
    struct Case {
        std::string text;
        std::optional<double> comma, point; // in a locale with a decimal comma, with a decimal point
    } cases[] = {
        {"2,5", 2.5, std::nullopt},
        {"1,5", 1.5, std::nullopt},
        {"2.5", 2.5, 2.5},
        {"2,5,1", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"1.2,3", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {nines, std::nullopt, std::nullopt},
        {"1e309", std::nullopt, std::nullopt},
        {" 7 ", 7.0, 7.0},
        {"\t-3", -3.0, -3.0},
        {"1 000", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {",", std::nullopt, std::nullopt},
        {"-,5", -0.5, std::nullopt},
        {"1e-400", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(corvane::numtext::typedNumber(c.text, true), c.comma) << c.text.substr(0, 20);
        EXPECT_EQ(corvane::numtext::typedNumber(c.text, false), c.point) << c.text.substr(0, 20);
    }
    // "-0" reads as 0, not as negative zero.
    const std::optional<double> zero = corvane::numtext::typedNumber("-0", false);
    ASSERT_TRUE(zero);
    EXPECT_EQ(*zero, 0.0);
    EXPECT_FALSE(std::signbit(*zero));
}
