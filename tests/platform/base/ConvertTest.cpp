/*
 * Pins down how a double becomes an integer under four rounding rules, which inputs are refused
 * because the target type cannot hold the result, and how booleans are coded as doubles.
 */
#include "Convert.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace corvane;

TEST(Convert, RoundingTable) {
    struct Case {
        double v;
        // The halves separate the rules: 2.5 gives 2 to even but 3 away from zero, and -2.5 gives
        // -3 by floor but -2 by truncation.
        int even, away, floor, fix;
    } cases[] = {
        {2.5, 2, 3, 2, 2},      {3.5, 4, 4, 3, 3},           {-2.5, -2, -3, -3, -2}, {-3.5, -4, -4, -4, -3},
        {0.49, 0, 0, 0, 0},     {-0.49, 0, 0, -1, 0},        {7.0, 7, 7, 7, 7},      {1e-300, 0, 0, 0, 0},
        {12.7, 13, 13, 12, 12}, {-12.7, -13, -13, -13, -12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.v), c.even) << c.v;
        EXPECT_EQ(RoundHalfAway(c.v), c.away) << c.v;
        EXPECT_EQ(Int(c.v), c.floor) << c.v;
        EXPECT_EQ(Fix(c.v), c.fix) << c.v;
    }
}

TEST(Convert, NaNInfinityAndOutOfRangeAreRefused) {
    const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e300};
    for (double v : bad) {
        EXPECT_FALSE(RoundHalfEven(v)) << v;
        EXPECT_FALSE(RoundHalfAway(v)) << v;
        EXPECT_FALSE(Int(v)) << v;
        EXPECT_FALSE(Fix(v)) << v;
    }
    // 16-bit edges: 32767.4 rounds in, 32767.5 rounds (to even) out of range.
    EXPECT_EQ(RoundHalfEven<std::int16_t>(32767.4), 32767);
    EXPECT_FALSE(RoundHalfEven<std::int16_t>(32767.5));
    // The range is judged after rounding: -32768.9 truncates to -32768 and fits, while -32768.1
    // floors to -32769 and is refused.
    EXPECT_EQ(Fix<std::int16_t>(-32768.9), -32768);
    EXPECT_FALSE(Int<std::int16_t>(-32768.1));
    EXPECT_EQ(RoundHalfAway<std::int16_t>(-32768.4), -32768);
}

TEST(Convert, RecordBooleans) {
    // True is -1.0, not 1.0.
    EXPECT_EQ(boolToRecord(true), -1.0);
    EXPECT_EQ(boolToRecord(false), 0.0);
    EXPECT_TRUE(recordToBool(-1.0));
    EXPECT_FALSE(recordToBool(0.0));
}
