// Model selection, data loading and the preparation of fit 1: uniform-sampling test, one-row delay, added row,
// time shift, normalisation, sample scale and the resampling of irregular data.
#include "EngineHarness.h"
#include "TimeWritings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace corvane::fittest;

TEST(FitDataPreparation, UniformSamplingTest) {
    struct Case {
        const char* name;
        std::vector<double> t;
        int nonUniform;
    } cases[] = {
        {"alternating 1, 2", {0, 1, 3, 4, 6, 7}, 1},
        {"equal intervals", {0, 0.5, 1.0, 1.5, 2.0}, 0},
        {"two rows", {3, 7}, 0},
        // 3.001 and 4.001 would be a grid of 1.000333 s written to three decimals: one more decimal tells.
        {"one interval slightly longer", {0, 1, 2, 3.0011, 4.0011}, 1},
        // 0.1 steps differ in their last bits (0.30000000000000004 - 0.2 is not 0.1): still uniform.
        {"decimal steps", {0, 0.1, 0.2, 0.1 + 0.2, 0.4, 0.5, 0.6, 0.7}, 0},
        // Large time stamps: the allowance is the rounding of the times (about 1e-7 s at 1.7e9 s, 1e-11 days at
        // 45500 days), so intervals of 1 s and 2 s stay apart and decimal steps still count as equal.
        {"epoch seconds, alternating 1, 2", {1.7e9, 1.7e9 + 1, 1.7e9 + 3, 1.7e9 + 4, 1.7e9 + 6, 1.7e9 + 7}, 1},
        {"epoch seconds, 0.1 steps", {1.7e9, 1.7e9 + 0.1, 1.7e9 + 0.2, 1.7e9 + 0.3, 1.7e9 + 0.4}, 0},
        {"serial days, alternating 1 s, 2 s",
         {45500.0, 45500.0 + 1 / 86400.0, 45500.0 + 3 / 86400.0, 45500.0 + 4 / 86400.0, 45500.0 + 6 / 86400.0},
         1},
        {"serial days, 1 s steps",
         {45500.0, 45500.0 + 1 / 86400.0, 45500.0 + 2 / 86400.0, 45500.0 + 3 / 86400.0, 45500.0 + 4 / 86400.0},
         0},
        // Times written with rounding: a time within the unit of its last decimal of the grid through the first
        // and last times lies on it.
        {"2 s steps written to 1e-7 s", {0, 2.0000001, 3.9999999, 6.0000001, 7.9999999, 10}, 0},
        {"one 2 s interval longer by 1e-5 of itself, times to 1e-7 s", {0, 2.0000001, 4, 6.00002, 8.00002}, 1},
        {"one minute time to 6 decimals late by 3e-6", {0, 0.033333, 0.066667, 0.100003, 0.133333, 0.166667}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> co(c.t.size(), 1.0), pv(c.t.size(), 2.0);
        co.back() = 2.0;
        pv.back() = 3.0;
        auto e = engineWith(columns(c.t, co, pv), 2);
        ASSERT_TRUE(e->st.DataValid);
        EXPECT_EQ(e->st.NonUniform, c.nonUniform);
    }
}

// A 2 s grid written in seconds, minutes or hours to a number of decimals: rounded to its last decimal it is still
// the grid, and is not resampled. The same records with one sample missing, or with intervals of 1 and 2 s in
// turn, are uneven in every writing; so are whole seconds too coarse to tell 1, 2, 1, 2 from rounding.
TEST(FitDataPreparation, TimesRoundedToTheirLastDecimalAreUniform) {
    auto written = [](double t, double perUnit, int places) {
        const double scale = std::pow(10.0, places);
        return std::round(t / perUnit * scale) / scale;
    };
    struct Writing {
        const char* unit;
        double perUnit;
        int from, to;
    } writings[] = {{"seconds", 1.0, 0, 3}, {"minutes", 60.0, 3, 7}, {"hours", 3600.0, 6, 9}};
    enum class Record { Uniform, MissingSample, Alternating };
    for (const Writing& w : writings)
        for (int places = w.from; places <= w.to; ++places)
            for (Record r : {Record::Uniform, Record::MissingSample, Record::Alternating}) {
                SCOPED_TRACE(std::string(w.unit) + " to " + std::to_string(places) + " decimals, record " +
                             std::to_string(static_cast<int>(r)));
                std::vector<double> t, co, pv;
                for (int k = 0; k < 300; ++k) {
                    if (r == Record::MissingSample && k == 120)
                        continue;
                    const double seconds = r == Record::Alternating ? 3.0 * (k / 2) + (k % 2) : 2.0 * k;
                    t.push_back(written(seconds, w.perUnit, places));
                    co.push_back(k < 10 ? 50.0 : 60.0);
                    pv.push_back(30.0 + k);
                }
                auto e = engineWith(columns(t, co, pv), 2);
                ASSERT_TRUE(e->st.DataValid);
                EXPECT_EQ(e->st.NonUniform, r == Record::Uniform ? 0 : 1);
            }
}

// A uniform grid of 300 samples every 0.1 to 10 s, its times in seconds, minutes or hours, written exactly, to a
// few decimals (rounding up to 0.45 of an interval), to six significant digits or as floats: each time lies
// within its writing's rounding of one grid, so the record is uniform. The same records with a sample missing,
// with a change of rate or with jitter beyond the writing's rounding are uneven in every writing.
TEST(FitDataPreparation, GridsInEveryWritingAreUniformAndUnevenRecordsStayUneven) {
    using corvane::test::TimeWriting;
    enum class Record { Grid, MissingSample, RateChange, Jitter };
    for (double interval : corvane::test::kSampleIntervals)
        for (const auto& unit : corvane::test::kTimeUnits)
            for (const TimeWriting& writing : corvane::test::writingsUnder(interval / unit.seconds))
                for (Record r : {Record::Grid, Record::MissingSample, Record::RateChange, Record::Jitter}) {
                    // Jitter of 0.3 of an interval is told only from a writing that rounds far less.
                    const double lastTime = 300.0 * interval / unit.seconds;
                    if (r == Record::Jitter && writing.rounding(lastTime) * unit.seconds > 0.05 * interval)
                        continue;
                    SCOPED_TRACE(std::to_string(interval) + " s in " + unit.name + ", " + writing.name() + ", record " +
                                 std::to_string(static_cast<int>(r)));
                    std::vector<double> t, co, pv;
                    for (int k = 0; k < 300; ++k) {
                        if (r == Record::MissingSample && k == 150)
                            continue;
                        double seconds = k * interval;
                        if (r == Record::RateChange && k > 150)
                            seconds += 0.5 * (k - 150) * interval;
                        if (r == Record::Jitter && k % 10 == 5)
                            seconds += 0.3 * interval;
                        t.push_back(std::strtod(writing(seconds / unit.seconds).c_str(), nullptr));
                        co.push_back(k < 20 ? 50.0 : 60.0);
                        pv.push_back(30.0 + k);
                    }
                    auto e = engineWith(columns(t, co, pv), 2);
                    ASSERT_TRUE(e->st.DataValid);
                    EXPECT_EQ(e->st.NonUniform, r == Record::Grid ? 0 : 1);
                }
}

// Large times (seconds of a year near 1e7, milliseconds of a day near 4.3e7, seconds near 1e6) written to a decimal
// finer than a float's spacing there: jitter beyond that decimal but within a float's spacing is uneven, as a
// float cannot have written those digits. The same grids without jitter, and a 0.1 s grid near 1e6 s written as
// floats (0.0625 s apart there, under half an interval), are uniform.
TEST(FitDataPreparation, LargeTimesShowWhetherAFloatWroteThem) {
    struct Case {
        const char* name;
        double start, interval, jitter; // jitter added to every third time
        const char* format;
        bool asFloat;
        int nonUniform;
    } cases[] = {
        {"seconds of a year, 10 s, jitter 0.4 s, 1 decimal", 1e7, 10.0, 0.4, "%.1f", false, 1},
        {"milliseconds of a day, 100 ms, jitter 3.3 ms, 1 decimal", 4.32e7, 100.0, 3.3, "%.1f", false, 1},
        {"seconds near 1e6, 60 s, jitter 0.05 s, 2 decimals", 1e6, 60.0, 0.05, "%.2f", false, 1},
        {"seconds of a year, 10.3 s, 1 decimal", 1e7, 10.3, 0.0, "%.1f", false, 0},
        {"seconds near 1e6, 60.01 s, 2 decimals", 1e6, 60.01, 0.0, "%.2f", false, 0},
        {"seconds near 1e6, 0.1 s, floats to 9 digits", 1e6, 0.1, 0.0, "%.9g", true, 0},
        {"seconds near 1e6, 0.1 s, floats, shortest", 1e6, 0.1, 0.0, "", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> t, co, pv;
        for (int k = 0; k < 300; ++k) {
            double v = c.start + k * c.interval + (k % 3 == 1 ? c.jitter : 0.0);
            char text[64];
            if (c.asFloat && *c.format == '\0')
                *std::to_chars(text, text + sizeof text - 1, static_cast<float>(v)).ptr = '\0';
            else
                std::snprintf(text, sizeof text, c.format, c.asFloat ? static_cast<double>(static_cast<float>(v)) : v);
            t.push_back(std::strtod(text, nullptr));
            co.push_back(k < 20 ? 50.0 : 60.0);
            pv.push_back(30.0 + k);
        }
        auto e = engineWith(columns(t, co, pv), 2);
        ASSERT_TRUE(e->st.DataValid);
        EXPECT_EQ(e->st.NonUniform, c.nonUniform);
    }
}

// A grid in minutes or hours whose times were rounded to floats and printed to 7, 8 or 9 significant digits
// ("0.03333334" for 2 s in minutes): a print coarser than the float's spacing lies up to half a unit of its last
// digit from the float, and the float up to half its spacing from the time, so a time lies off the grid by up to
// both together, and the record is uniform. The same record with every tenth time one unit of its last digit
// further from its time is uneven: half a unit and half a spacing stay under a unit, and a print finer than the
// spacing so moved is no float's print.
TEST(FitDataPreparation, FloatsPrintedToFewerDigitsTakeBothRoundingsAndNoMore) {
    using corvane::test::TimeWriting;
    for (double interval : {0.1, 0.4, 1.0, 4.0, 10.0})
        for (const auto& unit : {corvane::test::kTimeUnits[1], corvane::test::kTimeUnits[2]})
            for (int digits : {7, 8, 9})
                for (bool moved : {false, true}) {
                    SCOPED_TRACE(std::to_string(interval) + " s in " + unit.name + ", " + std::to_string(digits) +
                                 " digits" + (moved ? ", every tenth time a unit further" : ""));
                    const TimeWriting writing{TimeWriting::FloatDigits, digits};
                    std::vector<double> t, co, pv;
                    for (int k = 0; k < 300; ++k) {
                        const double time = k * interval / unit.seconds;
                        double written = std::strtod(writing(time).c_str(), nullptr);
                        if (moved && k % 10 == 5) {
                            const double lastDigit = std::pow(10.0, std::floor(std::log10(written)) - (digits - 1));
                            char text[64];
                            std::snprintf(text, sizeof text, "%.*g", digits,
                                          written + (written >= time ? lastDigit : -lastDigit));
                            written = std::strtod(text, nullptr);
                        }
                        t.push_back(written);
                        co.push_back(k < 20 ? 50.0 : 60.0);
                        pv.push_back(30.0 + k);
                    }
                    auto e = engineWith(columns(t, co, pv), 2);
                    ASSERT_TRUE(e->st.DataValid);
                    EXPECT_EQ(e->st.NonUniform, moved ? 1 : 0);
                }
}

// A clock a little off its 1 s (1.0002 s or 0.9998 s), its times written to one decimal: the first few hundred
// read as whole numbers ("12.0" reads as 12) and lie up to half a decimal from the grid, like the times written
// with a decimal after them. The record is uniform; the same record with a sample missing among those whole
// numbers, or with intervals of 1 and 1.5 s in turn there, is uneven.
TEST(FitDataPreparation, RunsOfWholeNumbersAmongDecimalTimesTakeTheirRounding) {
    enum class Record { Grid, MissingSample, Alternating };
    for (double interval : {1.0002, 0.9998})
        for (Record r : {Record::Grid, Record::MissingSample, Record::Alternating}) {
            SCOPED_TRACE(std::to_string(interval) + " s, record " + std::to_string(static_cast<int>(r)));
            std::vector<double> t, co, pv;
            for (int k = 0; k < 3000; ++k) {
                if (r == Record::MissingSample && k == 100)
                    continue;
                double seconds = k * interval;
                if (r == Record::Alternating && k < 200)
                    seconds += 0.5 * (k % 2);
                else if (r == Record::Alternating)
                    seconds += 0.5;
                char text[32];
                std::snprintf(text, sizeof text, "%.1f", seconds);
                t.push_back(std::strtod(text, nullptr));
                co.push_back(k < 20 ? 50.0 : 60.0);
                pv.push_back(30.0 + k);
            }
            auto e = engineWith(columns(t, co, pv), 2);
            ASSERT_TRUE(e->st.DataValid);
            EXPECT_EQ(e->st.NonUniform, r == Record::Grid ? 0 : 1);
        }
}

TEST(FitDataPreparation, FitOneDelaysAddsARowAndNormalises) {
    // Times 0..4, TMin 0, TMax 4; CO 10..50 (range 40); PV 1..9 (range 8).
    const auto d = columns({0, 1, 2, 3, 4}, {10, 20, 30, 40, 50}, {1, 3, 5, 7, 9});
    auto e = engineWith(d, 1);
    initzar(*e, 1);
    const auto& s = e->st;
    ASSERT_EQ(s.DataCount, 6);
    // Rows 1 and 2 both hold the first record; row k the record k - 1; the added time continues the last interval.
    const double co[] = {10, 10, 20, 30, 40, 50}, pv[] = {1, 1, 3, 5, 7, 9}, t[] = {0, 1, 2, 3, 4, 5};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_DOUBLE_EQ(s.DataT(k), t[k - 1] / 4.0) << k;
        EXPECT_DOUBLE_EQ(s.DataCO(k), (co[k - 1] - 10.0) / 40.0) << k;
        EXPECT_DOUBLE_EQ(s.DataPV(k), (pv[k - 1] - 1.0) / 8.0) << k;
    }
    EXPECT_EQ(s.InitialCO, 0.0);
    EXPECT_EQ(s.InitialPV, 0.0);
    EXPECT_EQ(s.TMin, 0.0);
    // Fewer than ten rows: the mean interval of the six prepared rows, (T(6) - T(1)) / 5.
    EXPECT_DOUBLE_EQ(s.SampleScale, 0.25);
    EXPECT_EQ(s.ConvTol, 9.999999747378752e-06); // 1e-5 in single precision
}

TEST(FitDataPreparation, FirstTimeNotZeroIsShiftedAndTMaxKept) {
    const auto d = columns({5, 6, 7, 8, 9}, {0, 0, 1, 1, 1}, {0, 0, 0, 1, 2});
    auto e = engineWith(d, 1);
    initzar(*e, 1);
    EXPECT_EQ(e->st.TMin, 0.0);
    EXPECT_EQ(e->st.TMax, 9.0);
    for (int k = 1; k <= 6; ++k)
        EXPECT_DOUBLE_EQ(e->st.DataT(k), (k - 1) / 9.0) << k; // ends below 1
}

TEST(FitDataPreparation, ShortDataSetUsesItsOwnRowsForTheSampleScale) {
    // A long data set first leaves times in the rows past the short one.
    std::vector<double> t(20), co(20, 0.0), pv(20, 0.0);
    for (int k = 0; k < 20; ++k)
        t[k] = 100.0 * k;
    co[10] = pv[12] = 1.0;
    auto e = engineWith(columns(t, co, pv), 1);
    const auto shortSet = columns({0, 2, 4}, {0, 1, 1}, {0, 0, 1});
    const double n = 3, tMin = 0, tMax = 4, lo = 0, hi = 1;
    e->SETDATA(shortSet.values.data(), &n, &tMin, &tMax, &lo, &hi, &lo, &hi);
    initzar(*e, 1);
    // Prepared times 0, 0.5, 1, 1.5: the mean of the three intervals.
    EXPECT_DOUBLE_EQ(e->st.SampleScale, 0.5);
}

TEST(FitDataPreparation, FitTwoKeepsThePreparedData) {
    const auto d = columns({0, 1, 2, 3, 4}, {10, 20, 30, 40, 50}, {1, 3, 5, 7, 9});
    auto e = engineWith(d, 2);
    initzar(*e, 1);
    const auto before = e->st.DataPV;
    const int count = e->st.DataCount;
    e->st.ParamTable(1, 2) = 4.0;
    initzar(*e, 2);
    EXPECT_EQ(e->st.FitNumber, 2);
    EXPECT_EQ(e->st.DataCount, count);
    EXPECT_TRUE(e->st.DataPV == before);
    EXPECT_EQ(e->st.ParamTable(1, 2), 0.0);
}

TEST(FitDataPreparation, RepeatedFitOneStartsFromTheLoadedData) {
    const auto d = columns({0, 1, 2, 3, 4}, {10, 20, 30, 40, 50}, {1, 3, 5, 7, 9});
    auto e = engineWith(d, 1);
    initzar(*e, 1);
    const auto once = e->st.DataPV;
    initzar(*e, 1); // an interrupted fit started again without the closing calls
    initzar(*e, 1);
    EXPECT_EQ(e->st.DataCount, 6);
    EXPECT_TRUE(e->st.DataPV == once);
}

TEST(FitDataPreparation, ResamplingOfIrregularTimes) {
    // Times 0, 2, 3, 6: the uniform grid 0, 2, 4, 6. The grid time 2 falls on a measured time and takes its row;
    // 4 holds the CO of the row at 3 and interpolates PV between 3 and 6; the last grid time takes CO(N - 1)
    // and the PV on the line through the last two rows.
    const auto d = columns({0, 2, 3, 6}, {0, 10, 20, 40}, {0, 30, 60, 90});
    auto e = engineWith(d, 2);
    ASSERT_EQ(e->st.NonUniform, 1);
    initzar(*e, 1);
    const auto& s = e->st;
    const double t[] = {0, 2, 4, 6}, co[] = {0, 10, 20, 20}, pv[] = {0, 30, 70, 90};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(s.DataT(k), t[k - 1] / 6.0) << k;
        EXPECT_DOUBLE_EQ(s.DataCO(k + 1), co[k - 1] / 40.0) << k; // one row later
        EXPECT_DOUBLE_EQ(s.DataPV(k + 1), pv[k - 1] / 90.0) << k;
        EXPECT_DOUBLE_EQ(e->scratch.OrigTimes(k), (k == 1 ? 0.0 : k == 2 ? 2.0 : k == 3 ? 3.0 : 6.0)) << k;
    }
    // A form without dead time integrates the measured intervals: nothing is resampled.
    auto odd = engineWith(d, 1);
    initzar(*odd, 1);
    EXPECT_DOUBLE_EQ(odd->st.DataT(3), 3.0 / 6.0);
}

TEST(FitDataPreparation, ResamplingOfEpochTimesFindsTheRowsAroundEachGridTime) {
    // Times 1.7e9 + 0, 2, 5, 6 (epoch seconds): the grid 0, 2, 4, 6 after the start. Grid time 4 lies between the
    // rows at 2 and 5, so it holds the CO of the row at 2 and takes PV 30 + 2 x 30 / 3 = 50; an allowance of a
    // share of the time values (1.7 s) would take it for the row at 5.
    const double t0 = 1.7e9;
    const auto d = columns({t0, t0 + 2, t0 + 5, t0 + 6}, {0, 10, 20, 40}, {0, 30, 60, 90});
    auto e = engineWith(d, 2);
    ASSERT_EQ(e->st.NonUniform, 1);
    initzar(*e, 1);
    const auto& s = e->st;
    const double t[] = {0, 2, 4, 6}, co[] = {0, 10, 10, 20}, pv[] = {0, 30, 50, 90};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(s.DataT(k), t[k - 1] / (t0 + 6)) << k;   // shifted to start at 0, scaled by the loaded TMax
        EXPECT_DOUBLE_EQ(s.DataCO(k + 1), co[k - 1] / 40.0) << k; // one row later
        EXPECT_DOUBLE_EQ(s.DataPV(k + 1), pv[k - 1] / 90.0) << k;
    }
}

// A grid time that falls short of a measured time only by the rounding of how the times were written (here
// 2e-7 s of a 1.5 s grid) counts as that time: it takes that row's CO, so a CO step is not put a sample later.
TEST(FitDataPreparation, ResamplingTakesAGridTimeAHairEarlyForTheMeasuredTime) {
    // Times 0, 1, 3, 4, 6 - 4e-7: grid step 1.5 - 1e-7, grid time 3 - 2e-7 just before the row at 3.
    const auto d = columns({0, 1, 3, 4, 6 - 4e-7}, {0, 10, 20, 40, 50}, {0, 30, 60, 90, 120});
    auto e = engineWith(d, 2);
    ASSERT_EQ(e->st.NonUniform, 1);
    initzar(*e, 1);
    const auto& s = e->st;
    EXPECT_DOUBLE_EQ(s.DataCO(3 + 1), 20.0 / 50.0); // grid time 3: the CO of the row at 3, one row later
    EXPECT_NEAR(s.DataPV(3 + 1), 60.0 / 120.0, 1e-6);
    EXPECT_DOUBLE_EQ(s.DataCO(2 + 1), 10.0 / 50.0); // grid time 1.5 holds the CO of the row at 1
    EXPECT_NEAR(s.DataPV(2 + 1), 37.5 / 120.0, 1e-6);
}

TEST(FitDataPreparation, ModelSettingsByCode) {
    const auto d = columns({0, 1, 2, 3, 4}, {10, 20, 30, 40, 50}, {1, 3, 5, 7, 9});
    struct Case {
        int code, family, count, slots;
        std::vector<int> list;
    } cases[] = {
        {1, 1, 2, 2, {1, 2}},        {2, 1, 3, 5, {1, 2, 5}},    {4, 1, 3, 5, {1, 2, 5}},
        {5, 2, 3, 3, {1, 2, 3}},     {7, 2, 4, 4, {1, 2, 3, 4}}, {8, 2, 5, 5, {1, 2, 3, 4, 5}},
        {10, 2, 4, 5, {1, 2, 3, 5}}, {11, 1, 2, 2, {1, 2}},      {12, 1, 3, 5, {1, 2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto e = engineWith(d, c.code);
        initzar(*e, 1);
        EXPECT_EQ(e->st.ModelFamily, c.family);
        EXPECT_EQ(e->st.ModelParamCount, c.count);
        EXPECT_EQ(e->st.ParamSlots, c.slots);
        EXPECT_EQ(e->st.FitCount, c.count);
        for (size_t j = 0; j < c.list.size(); ++j)
            EXPECT_EQ(e->st.FitList(static_cast<int>(j) + 1), c.list[j]);
    }
    // A code outside 1..12 names no form and changes nothing.
    auto e = engineWith(d, 7);
    for (double bad : {0.0, 13.0, -2.0, 1e300}) {
        e->SETKMOD(&bad);
        EXPECT_EQ(e->st.ModelCode, 7);
        EXPECT_EQ(e->st.ModelParamCount, 4);
    }
    const double truncated = 5.9; // truncated toward zero
    e->SETKMOD(&truncated);
    EXPECT_EQ(e->st.ModelCode, 5);
}
