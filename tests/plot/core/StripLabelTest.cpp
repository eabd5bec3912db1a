/*
 * Checks the text that formatPatternInto writes into a caller's buffer for a number and a pattern
 * of # and 0 places. The fmt helper turns each result into a string, or into a marker when the
 * call reports no length. Expected texts come from a hand-worked table, from formatPattern, and
 * from limits on size and non-finite input.
 */
#include "StripLabel.h"
#include "NumberPattern.h"

#include <gtest/gtest.h>
#include <string>

using corvane::plot::formatPatternInto;

namespace {
// cap must stay within the 64 bytes of buf; the largest passed here is 60.
std::string fmt(double v, const char* pattern, std::size_t cap = 31) {
    char buf[64];
    const auto n = formatPatternInto(v, pattern, buf, cap);
    // The string is built from the returned length, so no terminator is relied on.
    return n ? std::string(buf, *n) : std::string("<too long>");
}
} // namespace

// Hand-worked texts of the time-label patterns.
TEST(StripLabel, TimeLabelPatterns) {
    // Halves round away from zero (2.5 gives 3, -2.25 gives -2.3), and a result of zero drops its
    // minus sign or, under "####", leaves no text.
    struct Row {
        double v;
        const char* pattern;
        const char* text;
    } rows[] = {
        {0.4166, "####", ""},
        {0.5, "####", "1"},
        {0.583, "####", "1"},
        {2.5, "####", "3"},
        {1234.4, "####", "1234"},
        {12345.6, "####", "12346"},
        {0.0, "###0", "0"},
        {12.345, "###0", "12"},
        {12.5, "###0", "13"},
        {12.345, "###0.0", "12.3"},
        {0.5, "###0.0", "0.5"},
        {3.0, "###0.0", "3.0"},
        {12.345, "###0.0##", "12.345"},
        {12.3, "###0.0##", "12.3"},
        {0.0004, "###0.0##", "0.0"},
        {0.0005, "###0.0##", "0.001"},
        {-2.25, "###0.0", "-2.3"},
        {-0.04, "###0.0", "0.0"},
        {9.96, "###0.0", "10.0"},
        {-0.4, "####", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(fmt(r.v, r.pattern), r.text) << r.v << " " << r.pattern;
}

// The labels follow the program's pattern formatter exactly; it is the reference for every other pattern.
TEST(StripLabel, AgreesWithThePatternFormatter) {
    const char* patterns[] = {"####", "###0", "###0.0", "###0.0##", "##0.00##", "######00", "0.000"};
    const double values[] = {0,     1e-9,    0.049,    0.05,      0.95,    1.005, 2.675,  99.995,
                             -7.25, 123.456, 999.9999, 1e6 + 0.5, 4.35e10, -1e-3, 5e-324, 1.7976931348623157e15};
    for (const char* p : patterns)
        for (double v : values)
            EXPECT_EQ(fmt(v, p, 60), corvane::formatPattern(v, p)) << v << " " << p;
}

TEST(StripLabel, RefusesTextsThatDoNotFitAndFormatsNonNumbersAsZero) {
    EXPECT_EQ(fmt(1e40, "####"), "<too long>");
    EXPECT_EQ(fmt(123456.0, "####", 5), "<too long>");
    // Five digits exactly fill a cap of 5, so the cap counts text characters alone.
    EXPECT_EQ(fmt(12345.0, "####", 5), "12345");
    EXPECT_EQ(fmt(std::numeric_limits<double>::quiet_NaN(), "###0.0"), "0.0");
    EXPECT_EQ(fmt(std::numeric_limits<double>::infinity(), "####"), "");
}
