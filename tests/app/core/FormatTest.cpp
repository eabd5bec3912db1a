#include "CommonProc.h"
#include "GeneralFunctions.h"
#include "NumberPattern.h"
#include "NumberText.h"
#include "TwipsMath.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace corvane::GeneralFunctions;

namespace {
struct Row {
    double v;
    const char *general, *coarse, *two, *precise, *four;
};

// Expected texts worked out by hand from the band patterns.
const Row kRows[] = {
    // >= 1000: "######00" | "######00" | "######00.##" | "######00.00##" | "######00.####"
    {1234.56, "1235", "1235", "1234.56", "1234.56", "1234.56"},
    {1000, "1000", "1000", "1000.", "1000.00", "1000."},
    {98765.43219, "98765", "98765", "98765.43", "98765.4322", "98765.4322"},
    // 100 to < 1000: "###.0#" | "###" | "###.##" | "###.00##" | "###.####"
    {123.456, "123.46", "123", "123.46", "123.456", "123.456"},
    {100, "100.0", "100", "100.", "100.00", "100."},
    {999.999, "1000.0", "1000", "1000.", "999.999", "999.999"},
    // 10 to < 100: "##0.0#" | "##0.0#" | "##0.0#" | "##0.000#" | "##0.0###"
    {10, "10.0", "10.0", "10.0", "10.000", "10.0"},
    {45.678, "45.68", "45.68", "45.68", "45.678", "45.678"},
    {99.99999, "100.0", "100.0", "100.0", "100.000", "100.0"},
    // 1 to < 10: "##0.00" | "##0.00" | "##0.00" | "##0.0000" | "##0.00##"
    {1, "1.00", "1.00", "1.00", "1.0000", "1.00"},
    {2.5, "2.50", "2.50", "2.50", "2.5000", "2.50"},
    {9.87654, "9.88", "9.88", "9.88", "9.8765", "9.8765"},
    // below 1: "##0.00##" | "##0.00#" | "##0.00##" | "##0.0000##" | "##0.00##"
    {0.000123, "0.0001", "0.00", "0.0001", "0.000123", "0.0001"},
    {0.5, "0.50", "0.50", "0.50", "0.5000", "0.50"},
    {0.99999, "1.00", "1.00", "1.00", "0.99999", "1.00"},
    {0.12345, "0.1235", "0.123", "0.1235", "0.12345", "0.1235"},
    // exactly 0: "##0.0" | "##0.0" | "##0.0" | "##0.000" | "##0.0"
    {0, "0.0", "0.0", "0.0", "0.000", "0.0"},
    // negatives take a leading minus
    {-2.5, "-2.50", "-2.50", "-2.50", "-2.5000", "-2.50"},
    {-1234.56, "-1235", "-1235", "-1234.56", "-1234.56", "-1234.56"},
    {-0.000049, "0.00", "0.00", "0.00", "-0.000049", "0.00"}, // rounds to zero: no minus
};
} // namespace

TEST(FormatByMagnitude, EveryBandOfEveryVariant) {
    for (const Row& r : kRows) {
        EXPECT_EQ(FormatByMagnitude(r.v), r.general) << r.v;
        EXPECT_EQ(FormatByMagnitudeCoarse(r.v, "ignored"), r.coarse) << r.v;
        EXPECT_EQ(FormatByMagnitudeTwoPlaces(r.v), r.two) << r.v;
        EXPECT_EQ(FormatByMagnitudePrecise(r.v), r.precise) << r.v;
        EXPECT_EQ(FormatByMagnitudeFourPlaces(r.v), r.four) << r.v;
    }
}

// NaN and the infinities are no numbers: every variant shows "---", which reads back as no number, and a data
// file still gets "0" for them.
TEST(FormatByMagnitude, NonFiniteValuesShowAsNoNumber) {
    using Format = std::string (*)(double);
    const Format variants[] = {
        FormatByMagnitude,
        [](double v) { return FormatByMagnitudeCoarse(v); },
        [](double v) { return FormatByMagnitudeTwoPlaces(v); },
        [](double v) { return FormatByMagnitudePrecise(v); },
        [](double v) { return FormatByMagnitudeFourPlaces(v); },
    };
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        for (Format f : variants) {
            EXPECT_EQ(f(v), "---") << v;
            EXPECT_FALSE(corvane::numtext::isNumeric(f(v))) << v;
        }
        EXPECT_EQ(FormatDataFileValue(v), "0") << v;
    }
    EXPECT_EQ(FormatByMagnitude(1e308), std::string("1") + std::string(308, '0'));
}

TEST(FormatByMagnitude, RoundsHalfAwayFromZeroAtTheLastPlaceholder) {
    EXPECT_EQ(FormatByMagnitude(2.345), "2.35");
    EXPECT_EQ(FormatByMagnitude(-2.345), "-2.35");
    EXPECT_EQ(FormatByMagnitude(1500.5), "1501");
    EXPECT_EQ(FormatByMagnitude(0.00005), "0.0001");
    EXPECT_EQ(FormatByMagnitude(1e15), "1000000000000000");
}

TEST(NumberPattern, OptionalAndRequiredPlaces) {
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0, "#####", ""},      {0, "####0", "0"},       {42, "#####", "42"},         {-7, "#####", "-7"},
        {0.5, "###.##", ".5"}, {150, "###.##", "150."}, {3.14159, "0.000", "3.142"}, {5, "000", "005"},
        {0.5, "0", "1"},       {0.49, "0", "0"},        {9.995, "0.00", "10.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(corvane::formatPattern(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

TEST(RangeTexts, ExactWording) {
    EXPECT_EQ(valueAboveMaximumText("Set Point", 101, 100),
              "The value you entered for the Set Point is : 101.0\nThe Maximum Value permitted is: 100.0");
    EXPECT_EQ(valueBelowMinimumText("Reset Time", -1, 0),
              "The value you entered for the Reset Time is : -1.00\nThe Minimum Value permitted is: 0.0");
    // An integer value of 0 shows as an empty field; the limit always shows a digit.
    EXPECT_EQ(integerAboveMaximumText("Model Horizon", 0, -5),
              "The value you entered for the Model Horizon is : \nThe Maximum Value permitted is: -5");
    EXPECT_EQ(integerBelowMinimumText("Priority", -3, 1),
              "The value you entered for the Priority is : -3\nThe Minimum Value permitted is: 1");
}

// A long entry is shown by its first 40 characters and "...": a typed run of 400 digits (no number) and a value whose
// display text has 301 digits; 40 characters are shown whole.
TEST(RangeTexts, LongEntriesAreShortened) {
    const std::string forty(40, '7');
    EXPECT_EQ(notANumberText("Gain", std::string(400, '9')),
              "The value you entered for the Gain is : " + std::string(40, '9') + "...\nThis is not a number.");
    EXPECT_EQ(notANumberText("Gain", forty),
              "The value you entered for the Gain is : " + forty + "\nThis is not a number.");
    const std::string above = valueAboveMaximumText("Set Point", 1e300, 100);
    const std::string head = "The value you entered for the Set Point is : ";
    const std::string tail = "\nThe Maximum Value permitted is: 100.0";
    ASSERT_EQ(above.substr(0, head.size()), head);
    ASSERT_GE(above.size(), head.size() + tail.size());
    EXPECT_EQ(above.substr(above.size() - tail.size()), tail);
    const std::string value = above.substr(head.size(), above.size() - head.size() - tail.size());
    EXPECT_EQ(value.size(), 43u) << value;
    EXPECT_EQ(value.substr(0, 10), "1000000000") << value;
    EXPECT_EQ(value.substr(40), "...") << value;
}

namespace {

// True when the bytes are well-formed UTF-8: each lead byte followed by exactly its continuation bytes.
bool wellFormedUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

std::string times(int n, const std::string& piece) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

} // namespace

// A typed text of other scripts is shortened by its characters, never inside one: 40 of them and "...", whatever
// their byte lengths (2 for "ä", 3 for "€", 4 for a character beyond the 16-bit plane, a surrogate pair in UTF-16).
TEST(RangeTexts, LongTextsAreShortenedBetweenCharacters) {
    const std::string ae = "\xC3\xA4", euro = "\xE2\x82\xAC", smile = "\xF0\x9F\x98\x80";
    struct Case {
        std::string typed, shown;
    };
    const Case cases[] = {
        {times(45, ae), times(40, ae) + "..."},
        {times(40, ae), times(40, ae)},
        {times(39, "1") + euro + "5", times(39, "1") + euro + "..."},
        {times(39, "x") + smile + "yy", times(39, "x") + smile + "..."},
        {times(38, "x") + smile + smile + smile, times(38, "x") + smile + smile + "..."},
        {times(10, "Gr\xC3\xB6\xC3\x9F"
                   "e"),
         times(8, "Gr\xC3\xB6\xC3\x9F"
                  "e") +
             "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(shortenedEntry(c.typed), c.shown);
        const std::string message = notANumberText("Verst\xC3\xA4rkung", c.typed);
        EXPECT_EQ(message,
                  "The value you entered for the Verst\xC3\xA4rkung is : " + c.shown + "\nThis is not a number.");
        EXPECT_TRUE(wellFormedUtf8(message));
    }
}

TEST(Twips, RectanglesConvertByTheirEdges) {
    using namespace corvane::twips;
    // 0..1000 twips -> 0..67 px; next control 1000..2000 -> 67..133: no gap, no overlap.
    auto a = spanToPixels(0, 1000);
    auto b = spanToPixels(1000, 1000);
    EXPECT_EQ(a.start + a.length, b.start);
    EXPECT_EQ(a.length, 67);
    EXPECT_EQ(b.length, 66);
    EXPECT_EQ(toPixels(10505), 700);
    EXPECT_NEAR(pixelsToHimetric(96), 2540.0, 1e-12);
    EXPECT_NEAR(himetricToTwips(2540), 1440.0, 1e-9); // one inch
}

// A data-file value is the display text when that reads back exactly, else the shortest text; a magnitude from
// 1e15 on is written in exponent form (the display pattern would write all of its integer digits, 309 of them
// near the largest double). Every text reads back to the value.
TEST(FormatDataFileValue, LargeMagnitudesTakeTheExponentForm) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {2.5, "2.50"},
        {0.1234567, "0.1234567"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"},
        {-2.5e15, "-2.5e+15"},
        {1e20, "1e+20"},
        // Digits a fixed form would invent past the shortest ones.
        {12345678901234567890.0, "1.2345678901234567e+19"},
        {9007199254740992.0, "9.007199254740992e+15"},
        {1e308, "1e+308"},
        {-1.7976931348623157e308, "-1.7976931348623157e+308"},
    };
    for (const auto& c : cases) {
        const std::string text = FormatDataFileValue(c.v);
        EXPECT_EQ(text, c.text) << c.v;
        EXPECT_EQ(corvane::CommonProc::ToNumber(text), c.v) << text;
    }
}
