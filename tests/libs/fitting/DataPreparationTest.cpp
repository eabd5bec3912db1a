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
        // Intervals of 1 and 2 s in turn lie within a sixth of an interval of the 1.5 s grid: near an even grid.
        {"alternating 1, 2", {0, 1, 3, 4, 6, 7}, 0},
        {"a gap", {0, 1, 2, 3, 4, 8, 9, 10, 11, 12}, 1},
        {"equal intervals", {0, 0.5, 1.0, 1.5, 2.0}, 0},
        {"two rows", {3, 7}, 0},
        {"one interval slightly longer", {0, 1, 2, 3.0011, 4.0011}, 0},
        // 0.1 steps differ in their last bits (0.30000000000000004 - 0.2 is not 0.1): still uniform.
        {"decimal steps", {0, 0.1, 0.2, 0.1 + 0.2, 0.4, 0.5, 0.6, 0.7}, 0},
        // Large time stamps: the allowance is a share of an interval, not of the time values (1.7e9 s, 45500
        // days), so a gap of a few seconds stays a gap and decimal steps still count as equal.
        {"epoch seconds, a gap", {1.7e9, 1.7e9 + 1, 1.7e9 + 2, 1.7e9 + 3, 1.7e9 + 7, 1.7e9 + 8, 1.7e9 + 9}, 1},
        {"epoch seconds, 0.1 steps", {1.7e9, 1.7e9 + 0.1, 1.7e9 + 0.2, 1.7e9 + 0.3, 1.7e9 + 0.4}, 0},
        {"serial days, a gap of 4 s",
         {45500.0, 45500.0 + 1 / 86400.0, 45500.0 + 2 / 86400.0, 45500.0 + 6 / 86400.0, 45500.0 + 7 / 86400.0,
          45500.0 + 8 / 86400.0},
         1},
        {"serial days, 1 s steps",
         {45500.0, 45500.0 + 1 / 86400.0, 45500.0 + 2 / 86400.0, 45500.0 + 3 / 86400.0, 45500.0 + 4 / 86400.0},
         0},
        // Times within a small share of an interval of one grid lie near it.
        {"2 s steps written to 1e-7 s", {0, 2.0000001, 3.9999999, 6.0000001, 7.9999999, 10}, 0},
        {"one 2 s interval longer by 1e-5 of itself, times to 1e-7 s", {0, 2.0000001, 4, 6.00002, 8.00002}, 0},
        {"one minute time to 6 decimals late by 3e-6", {0, 0.033333, 0.066667, 0.100003, 0.133333, 0.166667}, 0},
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
// the grid, and is not resampled. The same records with one sample missing, or with 4 s samples from the middle
// on, are uneven in every writing.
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
    enum class Record { Uniform, MissingSample, RateChange };
    for (const Writing& w : writings)
        for (int places = w.from; places <= w.to; ++places)
            for (Record r : {Record::Uniform, Record::MissingSample, Record::RateChange}) {
                SCOPED_TRACE(std::string(w.unit) + " to " + std::to_string(places) + " decimals, record " +
                             std::to_string(static_cast<int>(r)));
                std::vector<double> t, co, pv;
                for (int k = 0; k < 300; ++k) {
                    if (r == Record::MissingSample && k == 120)
                        continue;
                    const double seconds = r == Record::RateChange && k > 150 ? 4.0 * k - 300.0 : 2.0 * k;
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
// within its writing's rounding of one grid, so the record is uniform, and so is the grid with every tenth time
// 0.3 of an interval late. The same records with a sample missing, with a change of rate or with times 0.6 of an
// interval early and late are uneven in every writing.
TEST(FitDataPreparation, GridsInEveryWritingAreUniformAndUnevenRecordsStayUneven) {
    using corvane::test::TimeWriting;
    enum class Record { Grid, MissingSample, RateChange, Jitter, Spread };
    for (double interval : corvane::test::kSampleIntervals)
        for (const auto& unit : corvane::test::kTimeUnits)
            for (const TimeWriting& writing : corvane::test::writingsUnder(interval / unit.seconds))
                for (Record r :
                     {Record::Grid, Record::MissingSample, Record::RateChange, Record::Jitter, Record::Spread}) {
                    // Times moved by a share of an interval are told only from a writing that rounds far less.
                    const double lastTime = 300.0 * interval / unit.seconds;
                    if ((r == Record::Jitter || r == Record::Spread) &&
                        writing.rounding(lastTime) * unit.seconds > 0.05 * interval)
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
                        if ((r == Record::Jitter || r == Record::Spread) && k % 10 == 5)
                            seconds += (r == Record::Jitter ? 0.3 : 0.6) * interval;
                        if (r == Record::Spread && k % 10 == 0 && k > 0)
                            seconds -= 0.6 * interval;
                        t.push_back(std::strtod(writing(seconds / unit.seconds).c_str(), nullptr));
                        co.push_back(k < 20 ? 50.0 : 60.0);
                        pv.push_back(30.0 + k);
                    }
                    auto e = engineWith(columns(t, co, pv), 2);
                    ASSERT_TRUE(e->st.DataValid);
                    EXPECT_EQ(e->st.NonUniform, r == Record::Grid || r == Record::Jitter ? 0 : 1);
                }
}

// Large times (seconds of a year near 1e7, milliseconds of a day near 4.3e7, seconds near 1e6) written to a decimal,
// with jitter of a few hundredths of an interval or none, or as floats (a 0.1 s grid near 1e6 s, where floats lie
// 0.0625 s apart): near an even grid, uniform. The same times with a sample missing are uneven.
TEST(FitDataPreparation, LargeTimesNearAnEvenGridAreUniform) {
    struct Case {
        const char* name;
        double start, interval, jitter; // jitter added to every third time
        const char* format;
        bool asFloat;
        int nonUniform; // 1: the record also lacks its sample 150
    } cases[] = {
        {"seconds of a year, 10 s, jitter 0.4 s, 1 decimal", 1e7, 10.0, 0.4, "%.1f", false, 0},
        {"milliseconds of a day, 100 ms, jitter 3.3 ms, 1 decimal", 4.32e7, 100.0, 3.3, "%.1f", false, 0},
        {"seconds near 1e6, 60 s, jitter 0.05 s, 2 decimals", 1e6, 60.0, 0.05, "%.2f", false, 0},
        {"seconds of a year, 10.3 s, 1 decimal", 1e7, 10.3, 0.0, "%.1f", false, 0},
        {"seconds near 1e6, 60.01 s, 2 decimals", 1e6, 60.01, 0.0, "%.2f", false, 0},
        {"seconds near 1e6, 0.1 s, floats to 9 digits", 1e6, 0.1, 0.0, "%.9g", true, 0},
        {"seconds near 1e6, 0.1 s, floats, shortest", 1e6, 0.1, 0.0, "", true, 0},
        {"seconds of a year, 10 s, jitter 0.4 s, a sample missing", 1e7, 10.0, 0.4, "%.1f", false, 1},
        {"milliseconds of a day, 100 ms, a sample missing", 4.32e7, 100.0, 0.0, "%.1f", false, 1},
        {"seconds near 1e6, 0.1 s, floats, a sample missing", 1e6, 0.1, 0.0, "", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> t, co, pv;
        for (int k = 0; k < 300; ++k) {
            if (c.nonUniform == 1 && k == 150)
                continue;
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
// digit from the float, and the float up to half its spacing from the time; either way each time lies near the
// grid, and the record is uniform, also with every tenth time one unit of its last digit further from its time.
// The same record with a sample missing is uneven.
TEST(FitDataPreparation, FloatsPrintedToFewerDigitsAreUniform) {
    using corvane::test::TimeWriting;
    enum class Record { Grid, Moved, MissingSample };
    for (double interval : {0.1, 0.4, 1.0, 4.0, 10.0})
        for (const auto& unit : {corvane::test::kTimeUnits[1], corvane::test::kTimeUnits[2]})
            for (int digits : {7, 8, 9})
                for (Record r : {Record::Grid, Record::Moved, Record::MissingSample}) {
                    SCOPED_TRACE(std::to_string(interval) + " s in " + unit.name + ", " + std::to_string(digits) +
                                 " digits, record " + std::to_string(static_cast<int>(r)));
                    const TimeWriting writing{TimeWriting::FloatDigits, digits};
                    std::vector<double> t, co, pv;
                    for (int k = 0; k < 300; ++k) {
                        if (r == Record::MissingSample && k == 150)
                            continue;
                        const double time = k * interval / unit.seconds;
                        double written = std::strtod(writing(time).c_str(), nullptr);
                        if (r == Record::Moved && k % 10 == 5) {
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
                    EXPECT_EQ(e->st.NonUniform, r == Record::MissingSample ? 1 : 0);
                }
}

// A clock a little off its 1 s (1.0002 s or 0.9998 s), its times written to one decimal: the first few hundred
// read as whole numbers ("12.0" reads as 12) and lie up to half a decimal from the grid, like the times written
// with a decimal after them. The record is uniform; the same record with a sample missing among those whole
// numbers, or with 1.5 s samples after its first 200, is uneven.
TEST(FitDataPreparation, RunsOfWholeNumbersAmongDecimalTimesAreUniform) {
    enum class Record { Grid, MissingSample, RateChange };
    for (double interval : {1.0002, 0.9998})
        for (Record r : {Record::Grid, Record::MissingSample, Record::RateChange}) {
            SCOPED_TRACE(std::to_string(interval) + " s, record " + std::to_string(static_cast<int>(r)));
            std::vector<double> t, co, pv;
            for (int k = 0; k < 3000; ++k) {
                if (r == Record::MissingSample && k == 100)
                    continue;
                double seconds = k * interval;
                if (r == Record::RateChange && k > 200)
                    seconds += 0.5 * (k - 200);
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
    // 1 s samples with a gap of 3 s: times 0 to 4 and 7 to 10, the uniform grid 0, 1.25, 2.5 ... 10. PV = 10 t
    // lies on the straight lines between the samples; CO changes at the first grid time after the middle of the
    // measured interval in which it changed: the change seen at 3 s (middle 2.5 s) at 3.75 s, the change seen at
    // 7 s after the gap (middle 5.5 s) at 6.25 s. The last grid time takes the last row.
    const auto d =
        columns({0, 1, 2, 3, 4, 7, 8, 9, 10}, {0, 0, 0, 10, 10, 20, 20, 20, 20}, {0, 10, 20, 30, 40, 70, 80, 90, 100});
    auto e = engineWith(d, 2);
    ASSERT_EQ(e->st.NonUniform, 1);
    initzar(*e, 1);
    const auto& s = e->st;
    const double co[] = {0, 0, 0, 10, 10, 20, 20, 20, 20}, orig[] = {0, 1, 2, 3, 4, 7, 8, 9, 10};
    for (int k = 1; k <= 9; ++k) {
        EXPECT_DOUBLE_EQ(s.DataT(k), 1.25 * (k - 1) / 10.0) << k;
        EXPECT_DOUBLE_EQ(s.DataCO(k + 1), co[k - 1] / 20.0) << k; // one row later
        EXPECT_DOUBLE_EQ(s.DataPV(k + 1), 12.5 * (k - 1) / 100.0) << k;
        EXPECT_DOUBLE_EQ(e->scratch.OrigTimes(k), orig[k - 1]) << k;
    }
    // A form without dead time integrates the measured intervals: nothing is resampled.
    auto odd = engineWith(d, 1);
    initzar(*odd, 1);
    EXPECT_DOUBLE_EQ(odd->st.DataT(3), 2.0 / 10.0);
}

TEST(FitDataPreparation, ResamplingOfEpochTimesFindsTheRowsAroundEachGridTime) {
    // The same record at 1.7e9 + 0 to 10 s (epoch seconds): each grid time still finds the rows around it.
    const double t0 = 1.7e9;
    const auto d = columns({t0, t0 + 1, t0 + 2, t0 + 3, t0 + 4, t0 + 7, t0 + 8, t0 + 9, t0 + 10},
                           {0, 0, 0, 10, 10, 20, 20, 20, 20}, {0, 10, 20, 30, 40, 70, 80, 90, 100});
    auto e = engineWith(d, 2);
    ASSERT_EQ(e->st.NonUniform, 1);
    initzar(*e, 1);
    const auto& s = e->st;
    const double co[] = {0, 0, 0, 10, 10, 20, 20, 20, 20};
    for (int k = 1; k <= 9; ++k) {
        EXPECT_DOUBLE_EQ(s.DataT(k), 1.25 * (k - 1) / (t0 + 10)) << k; // shifted to start at 0, over the loaded TMax
        EXPECT_DOUBLE_EQ(s.DataCO(k + 1), co[k - 1] / 20.0) << k;      // one row later
        EXPECT_NEAR(s.DataPV(k + 1), 12.5 * (k - 1) / 100.0, 1e-6) << k;
    }
}

// A resampled CO changes at the first grid time after the middle of the measured interval in which it changed,
// however little the times miss a grid time, so no change moves by more than half an interval. The record of the
// test above with its change from 0 to 10 seen at other times between 2 s and 4 s (grid times 2.5 s and 3.75 s):
// a change seen just after a grid time is not put a whole interval later.
TEST(FitDataPreparation, ResampledCOChangesAtTheGridTimeAfterTheMiddleOfItsInterval) {
    const struct {
        double change;
        int firstGridRow; // the first grid row (1 at 0 s, 1.25 s apart) that holds the new CO
    } cases[] = {
        {2.1, 3}, {2.5 - 2e-7, 3}, {2.5 + 2e-7, 3}, {2.9, 3}, {3.1, 4}, {3.5, 4}, {3.75 + 2e-7, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const auto d = columns({0, 1, 2, c.change, 4, 7, 8, 9, 10}, {0, 0, 0, 10, 10, 10, 10, 10, 10},
                               {0, 10, 20, 30, 40, 70, 80, 90, 100});
        auto e = engineWith(d, 2);
        ASSERT_EQ(e->st.NonUniform, 1);
        initzar(*e, 1);
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(e->st.DataCO(k + 1), k < c.firstGridRow ? 0.0 : 1.0) << k;
    }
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
