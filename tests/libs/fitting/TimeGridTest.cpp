// The uniform-sampling test of loaded times against grids written as other tools write them: even grids stay
// uniform in every float writing, and so do records with some times moved by a small share of an interval or by
// one unit of a last decimal well under an interval; records with times moved early and late by more than half
// an interval are uneven however their times were written.
#include "EngineHarness.h"
#include "TimeWritings.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace corvane::fittest;
using corvane::test::TimeWriting;

namespace {
// Sample times from `start` every `interval` seconds, written in a unit of `perUnit` seconds; the middle time of
// every `every` samples moved by `move` seconds (none when every is 0), early and late in turn when `alternate`.
// NonUniform after loading them; -1 when the data set is refused (a moved time on or before its neighbour's).
int nonUniformOf(const TimeWriting& writing, double start, double interval, double perUnit, int rows, double move,
                 int every, bool alternate = false) {
    std::vector<double> t, co, pv;
    for (int k = 0; k < rows; ++k) {
        const bool moved = every && k % every == every / 2;
        const double sign = alternate && (k / every) % 2 ? -1.0 : 1.0;
        const double seconds = start + k * interval + (moved ? sign * move : 0.0);
        t.push_back(std::strtod(writing(seconds / perUnit).c_str(), nullptr));
        co.push_back(k < 20 ? 50.0 : 60.0);
        pv.push_back(30.0 + k);
    }
    auto e = engineWith(columns(t, co, pv), 2);
    return e->st.DataValid ? e->st.NonUniform : -1;
}

// A float's spacing at v and, for a float printed to a number of significant digits, half a unit of the last.
double floatWritingRounding(double v, const TimeWriting& writing) {
    const auto f = static_cast<float>(v);
    const double spacing = std::nextafter(f, 1e30f) - f;
    if (writing.form != TimeWriting::FloatDigits)
        return spacing;
    return spacing + 0.5 * std::pow(10.0, std::floor(std::log10(v)) - (writing.places - 1));
}

const TimeWriting kFloatWritings[] = {{TimeWriting::FloatShortest, 0},
                                      {TimeWriting::FloatDigits, 7},
                                      {TimeWriting::FloatDigits, 8},
                                      {TimeWriting::FloatDigits, 9}};
} // namespace

// Even grids from 0.05 s to 60 s in seconds, minutes, hours and days, from 0 or later, 30 to 1200 rows, written as
// floats to their shortest decimal or to 7, 8 or 9 significant digits: wherever the writing rounds the last time
// by less than 0.45 of an interval, the record is uniform.
TEST(FitDataPreparation, EvenGridsWrittenAsFloatsAreUniformInEveryUnit) {
    for (double perUnit : {1.0, 60.0, 3600.0, 86400.0})
        for (double interval :
             {0.05, 0.1, 0.2, 0.25, 0.3, 0.5, 0.7, 1.0, 1.5, 2.0, 3.0, 5.0, 6.0, 7.0, 15.0, 30.0, 60.0})
            for (double start : {0.0, 0.5 * interval, 7.0 * interval, 600.0, 3600.0, 36000.0})
                for (int rows : {30, 300, 1200})
                    for (const TimeWriting& writing : kFloatWritings) {
                        const double last = (start + (rows - 1) * interval) / perUnit;
                        if (floatWritingRounding(last, writing) * perUnit > 0.45 * interval)
                            continue;
                        SCOPED_TRACE(std::to_string(interval) + " s from " + std::to_string(start) + " s in units of " +
                                     std::to_string(perUnit) + " s, " + std::to_string(rows) + " rows, " +
                                     writing.name());
                        EXPECT_EQ(nonUniformOf(writing, start, interval, perUnit, rows, 0.0, 0), 0);
                    }
}

// Grids of 0.1 s to 60 s in seconds, minutes or hours written as floats, with every second, seventh or tenth time
// moved by 0.1, 0.2 or 0.3 of an interval ahead or back ("0 1 2 3 4 5.1 6 ..." for 1 s samples): wherever the
// writing rounds far less than the move, the record lies near the grid; the same times moved by 0.6 of an interval
// early and late in turn lie near no grid and are uneven.
TEST(FitDataPreparation, TimesMovedByAShareOfAnIntervalInFloatWritings) {
    for (double perUnit : {1.0, 60.0, 3600.0})
        for (double interval : {0.1, 0.5, 1.0, 2.0, 5.0, 10.0, 60.0})
            for (int rows : {300, 1000})
                for (const TimeWriting& writing : kFloatWritings)
                    for (double move : {0.1, -0.1, 0.2, 0.3, -0.3, 0.6})
                        for (int every : {2, 7, 10}) {
                            const double last = (rows - 1) * interval / perUnit;
                            if (floatWritingRounding(last, writing) * perUnit > 0.25 * std::fabs(move) * interval)
                                continue;
                            SCOPED_TRACE(std::to_string(interval) + " s in units of " + std::to_string(perUnit) +
                                         " s, " + std::to_string(rows) + " rows, " + writing.name() + ", moved by " +
                                         std::to_string(move) + " of an interval every " + std::to_string(every));
                            const bool spread = move > 0.5;
                            EXPECT_EQ(
                                nonUniformOf(writing, 0.0, interval, perUnit, rows, move * interval, every, spread),
                                spread ? 1 : 0);
                        }
}

// Grids written to a fixed number of decimals or to six significant digits, as they are and with every second,
// seventh or tenth time moved by a unit of the last decimal: the grids are uniform, ties and all (a 0.25 s grid
// to one decimal ties at every other time, a 0.15 s grid at whole numbers such as 4.05 written "4.0"); the moved
// records lie near the grid where the unit is well under an interval, whether the moved times are the only ones
// to show a decimal, lie among times that show one, or show a digit more than the times around them ("2.55" among
// 0.5 s samples written to 0.01 s); a 0.15 s grid to one decimal moved by 0.1 s (two thirds of an interval) puts
// a moved time on its neighbour's, and the record is refused.
TEST(FitDataPreparation, TimesMovedByAUnitOfTheLastDecimal) {
    struct Case {
        const char* name;
        TimeWriting writing;
        double start, interval, perUnit, move; // move in seconds
        int movedNonUniform;
    } cases[] = {
        {"1 s, one decimal", {TimeWriting::Decimals, 1}, 0.0, 1.0, 1.0, 0.1, 0},
        {"1 s, one decimal, moved back", {TimeWriting::Decimals, 1}, 0.0, 1.0, 1.0, -0.1, 0},
        {"1 min, in minutes to one decimal", {TimeWriting::Decimals, 1}, 0.0, 60.0, 60.0, 6.0, 0},
        {"1 s from 0.3 s, one decimal", {TimeWriting::Decimals, 1}, 0.3, 1.0, 1.0, 0.1, 0},
        {"1 s from 0.5 s, one decimal, moved back", {TimeWriting::Decimals, 1}, 0.5, 1.0, 1.0, -0.1, 0},
        {"0.5 s, one decimal", {TimeWriting::Decimals, 1}, 0.0, 0.5, 1.0, 0.1, 0},
        {"0.5 s, two decimals", {TimeWriting::Decimals, 2}, 0.0, 0.5, 1.0, 0.05, 0},
        {"0.1 s, two decimals", {TimeWriting::Decimals, 2}, 0.0, 0.1, 1.0, 0.01, 0},
        {"1 s, six significant digits", {TimeWriting::Significant6, 0}, 0.0, 1.0, 1.0, 0.1, 0},
        {"1 s from 0.3 s, floats to 7 digits", {TimeWriting::FloatDigits, 7}, 0.3, 1.0, 1.0, 0.1, 0},
        {"0.15 s, one decimal", {TimeWriting::Decimals, 1}, 0.0, 0.15, 1.0, 0.1, -1},
    };
    for (const Case& c : cases)
        for (int every : {2, 7, 10}) {
            SCOPED_TRACE(std::string(c.name) + ", every " + std::to_string(every));
            EXPECT_EQ(nonUniformOf(c.writing, c.start, c.interval, c.perUnit, 1000, 0.0, 0), 0);
            EXPECT_EQ(nonUniformOf(c.writing, c.start, c.interval, c.perUnit, 1000, c.move, every), c.movedNonUniform);
        }
    // Ties and coarse decimals: a 0.25 s grid to one decimal and a 0.2 s grid from 0.1 s stay uniform.
    for (const Case& c : {Case{"0.25 s, one decimal", {TimeWriting::Decimals, 1}, 0.0, 0.25, 1.0, 0.0, 0},
                          Case{"0.2 s from 0.1 s, one decimal", {TimeWriting::Decimals, 1}, 0.1, 0.2, 1.0, 0.0, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nonUniformOf(c.writing, c.start, c.interval, c.perUnit, 1000, 0.0, 0), 0);
    }
}
