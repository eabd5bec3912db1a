// Step tests whose sample times miss an even grid, fitted against the same process on exact times: times that
// lie near one even grid (rounded in their writing, a float's print, whole numbers of a fractional interval, a
// clock's jitter) fit as on the grid; records that are really uneven are resampled with every CO change at the
// grid time nearest to it, so no dead time moves by a whole sample. A clock that loses rows at a regular spacing,
// its times written finer than the distance of its nearest grid, is resampled, and so is one whose times are whole
// numbers of its own tenth or hundredth of a second, or single-precision numbers exactly, however they were written.
#include "EngineHarness.h"
#include "StringProcessor.h"
#include "TimeWritings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using corvane::fitdriver::DesignArray;
using corvane::test::TimeWriting;
using namespace corvane::fittest;

namespace {

constexpr int kRows = 100;
constexpr int kStepAt = 15; // CO steps after this many samples

struct Fopdt {
    double K = 0, T1 = 0, TD = 0; // seconds
    int nonUniform = 0;
};

// A FOPDT fit of the record (times in the unit written, `perUnit` seconds each) from a fresh engine; the fitted
// times in seconds.
Fopdt fitRecord(const std::vector<double>& t, const std::vector<double>& co, const std::vector<double>& pv,
                double perUnit) {
    DesignArray d;
    d.rows = static_cast<int>(t.size());
    for (int r = 1; r <= d.rows; ++r) {
        d.at(r, 1) = t[r - 1];
        d.at(r, 2) = co[r - 1];
        d.at(r, 3) = pv[r - 1];
    }
    auto engine = std::make_unique<FitEngine>();
    drivenEngine = engine.get();
    const auto out = corvane::fitdriver::runFitPair(kEngineApi, d, 2);
    const int first = out.params[2] == 2.0 ? 10 : 4; // the parameters of the fit shown
    return {out.params[first], out.params[first + 1] * perUnit, out.params[first + 4] * perUnit, engine->st.NonUniform};
}

// A time written so and read back as the data import reads a number.
double readBack(const TimeWriting& w, double v) {
    const std::string text = w(v);
    const auto value = corvane::StringProcessor::LocaleNumber(text, {});
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(0.0);
}

std::vector<double> stepCO(int rows) {
    std::vector<double> co(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k)
        co[static_cast<std::size_t>(k)] = k < kStepAt ? 50.0 : 60.0;
    return co;
}

// Uniform in [-1, 1] from a fixed linear congruential sequence.
struct Uniform {
    std::uint32_t x;
    double operator()() {
        x = x * 1664525u + 1013904223u;
        return 2.0 * (static_cast<double>(x >> 8) / static_cast<double>(1u << 24)) - 1.0;
    }
};

void expectNear(const Fopdt& fit, const Fopdt& exact, double interval, double deadTimeSamples, double share) {
    EXPECT_NEAR((fit.TD - exact.TD) / interval, 0.0, deadTimeSamples);
    EXPECT_NEAR(fit.K / exact.K - 1.0, 0.0, share);
    EXPECT_NEAR(fit.T1 / exact.T1 - 1.0, 0.0, share);
}

} // namespace

// Even grids of 0.1 to 10 s from 0 to 1e6 s, in seconds, minutes and hours, written to fixed decimals (with the
// ties of 0.25 s and 7.5 s grids), %g, floats to their shortest decimal, to 7, 8 and 9 digits and with %f, and in
// whole numbers for intervals of 2 s and more: wherever the writing rounds by less than 0.4 of an interval, the fit
// is the fit on the exact times (dead time within 0.05 sample, K and T1 within 0.5 %).
TEST(FitNearAnEvenGrid, EvenGridsInEveryWritingFitAsTheirExactTimes) {
    const double intervals[] = {0.1, 0.15, 0.25, 1.0, 2.5, 7.5, 10.0};
    const double starts[] = {0.0, 0.015, 0.05, 1000.0, 3600.1, 2592000.0, 1e6};
    const TimeWriting writings[] = {
        {TimeWriting::Decimals, 0},      {TimeWriting::Decimals, 1},    {TimeWriting::Decimals, 2},
        {TimeWriting::Decimals, 3},      {TimeWriting::Decimals, 4},    {TimeWriting::Significant6, 0},
        {TimeWriting::FloatShortest, 0}, {TimeWriting::FloatDigits, 7}, {TimeWriting::FloatDigits, 8},
        {TimeWriting::FloatDigits, 9},   {TimeWriting::FloatFixed, 0}};
    int fitted = 0;
    for (double d : intervals)
        for (std::size_t s = 0; s < std::size(starts); ++s) {
            const double start = s == 1 ? 0.15 * d : starts[s];
            const ModelSpec m{2, 1.5, 12.0 * d, 0, 0, (4.0 + 0.13 * static_cast<double>(s)) * d};
            std::vector<double> exact(kRows);
            for (int k = 0; k < kRows; ++k)
                exact[static_cast<std::size_t>(k)] = start + k * d;
            const auto co = stepCO(kRows);
            const auto pv = analyticResponse(m, exact, co, 100.0);
            const Fopdt reference = fitRecord(exact, co, pv, 1.0);
            for (const auto& unit : corvane::test::kTimeUnits)
                for (const TimeWriting& w : writings) {
                    // Whole numbers only of seconds, for intervals of 2 s and more.
                    if (w.form == TimeWriting::Decimals && w.places == 0 && (unit.seconds != 1.0 || d < 2.0))
                        continue;
                    std::vector<double> t(kRows);
                    double rounding = 0.0;
                    for (int k = 0; k < kRows; ++k) {
                        const auto i = static_cast<std::size_t>(k);
                        t[i] = readBack(w, exact[i] / unit.seconds);
                        rounding = std::fmax(rounding, std::fabs(t[i] * unit.seconds - exact[i]));
                    }
                    if (rounding > 0.4 * d)
                        continue;
                    SCOPED_TRACE(std::to_string(d) + " s from " + std::to_string(start) + " s in " + unit.name + ", " +
                                 w.name());
                    const Fopdt fit = fitRecord(t, co, pv, unit.seconds);
                    EXPECT_EQ(fit.nonUniform, 0);
                    expectNear(fit, reference, d, 0.05, 0.005);
                    ++fitted;
                }
        }
    EXPECT_GT(fitted, 800);
}

// The same process sampled by a clock with +-1 to +-10 % jitter of an interval, or on the grid with one time moved
// by a unit of its last decimal, written exactly or to decimals whose unit is at most a tenth of the interval:
// the fit is the fit on the exact grid within 0.15 sample of dead time, K and T1 within 1 %.
TEST(FitNearAnEvenGrid, JitteredClocksAndOneMovedTimeFitAsTheExactGrid) {
    for (double d : {0.1, 1.0, 5.0})
        for (double start : {0.0, 3600.0}) {
            const ModelSpec m{2, 1.5, 12.0 * d, 0, 0, 4.37 * d};
            std::vector<double> grid(kRows);
            for (int k = 0; k < kRows; ++k)
                grid[static_cast<std::size_t>(k)] = start + k * d;
            const auto co = stepCO(kRows);
            const Fopdt reference = fitRecord(grid, co, analyticResponse(m, grid, co, 100.0), 1.0);
            const int tenth = static_cast<int>(std::ceil(-std::log10(0.1 * d) - 1e-9));
            for (int places : {-1, tenth, tenth + 1}) {
                auto written = [&](double v) { return places < 0 ? v : readBack({TimeWriting::Decimals, places}, v); };
                for (double jitter : {0.01, 0.02, 0.05, 0.1})
                    for (std::uint32_t seed : {1u, 2u}) {
                        SCOPED_TRACE(std::to_string(d) + " s from " + std::to_string(start) + " s, jitter " +
                                     std::to_string(jitter) + ", seed " + std::to_string(seed) + ", " +
                                     std::to_string(places) + " decimals");
                        Uniform u{seed};
                        std::vector<double> tau(kRows), t(kRows);
                        for (std::size_t k = 0; k < tau.size(); ++k) {
                            tau[k] = grid[k] + jitter * d * u();
                            t[k] = written(tau[k]);
                        }
                        const Fopdt fit = fitRecord(t, co, analyticResponse(m, tau, co, 100.0), 1.0);
                        EXPECT_EQ(fit.nonUniform, 0);
                        expectNear(fit, reference, d, 0.15, 0.01);
                    }
                if (places < 0)
                    continue;
                const auto pv = analyticResponse(m, grid, co, 100.0);
                for (int moved : {kStepAt - 1, kStepAt, kStepAt + 4, 60})
                    for (double sign : {1.0, -1.0}) {
                        SCOPED_TRACE(std::to_string(d) + " s from " + std::to_string(start) + " s, time " +
                                     std::to_string(moved) + " moved by " + std::to_string(sign) +
                                     " unit of its last of " + std::to_string(places) + " decimals");
                        std::vector<double> t(kRows);
                        for (int k = 0; k < kRows; ++k)
                            t[static_cast<std::size_t>(k)] =
                                written(grid[static_cast<std::size_t>(k)] +
                                        (k == moved ? sign * std::pow(10.0, -places) : 0.0));
                        const Fopdt fit = fitRecord(t, co, pv, 1.0);
                        EXPECT_EQ(fit.nonUniform, 0);
                        expectNear(fit, reference, d, 0.15, 0.01);
                    }
            }
        }
}

// Records that are really uneven (one or fifteen rows missing, a gap, a change of rate) are resampled; they and a
// record with +-20 % jitter fit within 0.6 sample of dead time of the fit on the exact grid (a sample being the
// interval the record is fitted on), none a whole sample of the measured interval short.
TEST(FitNearAnEvenGrid, UnevenRecordsLoseNoWholeSampleOfDeadTime) {
    enum class Record { OneMissing, FifteenMissing, Gap, RateChange, Jitter20 };
    for (double d : {0.1, 1.0, 5.0})
        for (int phase = 0; phase < 4; ++phase)
            for (Record r :
                 {Record::OneMissing, Record::FifteenMissing, Record::Gap, Record::RateChange, Record::Jitter20}) {
                const ModelSpec m{2, 1.5, 12.0 * d, 0, 0, (4.0 + 0.25 * phase) * d};
                const int rows = 120;
                std::vector<double> grid(rows);
                for (int k = 0; k < rows; ++k)
                    grid[static_cast<std::size_t>(k)] = k * d;
                const auto gridCO = stepCO(rows);
                const Fopdt reference = fitRecord(grid, gridCO, analyticResponse(m, grid, gridCO, 100.0), 1.0);
                Uniform u{static_cast<std::uint32_t>(7 + phase)};
                std::vector<double> tau, co;
                for (int k = 0; k < rows; ++k) {
                    double s = k * d;
                    if (r == Record::OneMissing && k == 40 + phase)
                        continue;
                    if (r == Record::FifteenMissing && k > 5 && k % 7 == phase && k < 5 + 15 * 7)
                        continue;
                    if (r == Record::Gap && k >= 50 && k < 70)
                        continue;
                    if (r == Record::RateChange && k > 60)
                        s += (k - 60) * d;
                    if (r == Record::Jitter20)
                        s += 0.2 * d * u();
                    tau.push_back(s);
                    co.push_back(k < kStepAt ? 50.0 : 60.0);
                }
                const auto pv = analyticResponse(m, tau, co, 100.0);
                const double fitted = (tau.back() - tau.front()) / static_cast<double>(tau.size() - 1);
                for (int places : {-1, static_cast<int>(std::ceil(-std::log10(0.1 * d) - 1e-9))}) {
                    SCOPED_TRACE(std::to_string(d) + " s, record " + std::to_string(static_cast<int>(r)) + ", phase " +
                                 std::to_string(phase) + ", " + std::to_string(places) + " decimals");
                    std::vector<double> t;
                    for (double s : tau)
                        t.push_back(places < 0 ? s : readBack({TimeWriting::Decimals, places}, s));
                    const Fopdt fit = fitRecord(t, co, pv, 1.0);
                    EXPECT_EQ(fit.nonUniform, r == Record::Jitter20 ? 0 : 1);
                    EXPECT_NEAR((fit.TD - reference.TD) / fitted, 0.0, 0.6);
                    EXPECT_GT((fit.TD - reference.TD) / d, -0.9);
                }
            }
}

// Short records (12 to 40 rows of 1 s) with one or two rows missing anywhere: the rows around a missing one lie
// within half an interval of the grid whose step spreads the record's span over its rows, but the record is an
// exact grid with a hole and is resampled: its dead time is never close to a whole sample short, and within 0.6
// sample of the whole record's where 16 rows or more leave the response's onset whole. The same lengths of record on a
// 0.15 s grid written to one decimal (rounded by up to a third of an interval, in intervals of 0.1 and 0.2 s that
// recur) stay on their grid.
TEST(FitNearAnEvenGrid, AShortRecordWithARowMissingIsResampledNotSqueezedOntoAGrid) {
    for (int rows : {12, 16, 20, 30, 40})
        for (int missing : {1, 2})
            for (int at = 2; at + missing < rows - 1; at += 3) {
                SCOPED_TRACE(std::to_string(rows) + " rows, " + std::to_string(missing) + " missing from row " +
                             std::to_string(at));
                const ModelSpec m{2, 1.5, 4.0, 0, 0, 2.4};
                std::vector<double> grid, gridCO;
                for (int k = 0; k < rows; ++k) {
                    grid.push_back(k);
                    gridCO.push_back(k < rows / 3 ? 50.0 : 60.0);
                }
                const Fopdt whole = fitRecord(grid, gridCO, analyticResponse(m, grid, gridCO, 100.0), 1.0);
                std::vector<double> t, co;
                for (int k = 0; k < rows; ++k)
                    if (k < at || k >= at + missing) {
                        t.push_back(grid[static_cast<std::size_t>(k)]);
                        co.push_back(gridCO[static_cast<std::size_t>(k)]);
                    }
                const Fopdt fit = fitRecord(t, co, analyticResponse(m, t, co, 100.0), 1.0);
                EXPECT_EQ(fit.nonUniform, 1);
                const double fitted = (t.back() - t.front()) / static_cast<double>(t.size() - 1);
                // A hole where the response sets in leaves its start to the line drawn across the hole.
                const bool atTheOnset = at + missing > rows / 3 && at <= rows / 3 + 4;
                if (!atTheOnset && rows >= 16) {
                    EXPECT_NEAR((fit.TD - whole.TD) / fitted, 0.0, 0.6);
                }
                EXPECT_GT(fit.TD - whole.TD, -0.9);
            }
    // A clock with a little jitter (5 % of an interval, early and late in turn) that lost a row: the jitter's
    // intervals lie within a quarter of the step, so only the hole is far off it, and the record is resampled.
    for (int rows : {16, 20, 30})
        for (int at = 2; at < rows - 2; at += 2) {
            SCOPED_TRACE(std::to_string(rows) + " rows with jitter, row " + std::to_string(at) + " missing");
            const ModelSpec m{2, 1.5, 10.0, 0, 0, 4.3};
            std::vector<double> exact, exactCO, t, co;
            for (int k = 0; k < rows; ++k) {
                exact.push_back(k);
                exactCO.push_back(k < 5 ? 50.0 : 60.0);
                if (k == at)
                    continue;
                t.push_back(readBack({TimeWriting::Decimals, 2}, k + (k == 0 || k == rows - 1 ? 0.0
                                                                      : k % 2                 ? 0.05
                                                                                              : -0.05)));
                co.push_back(exactCO.back());
            }
            const Fopdt whole = fitRecord(exact, exactCO, analyticResponse(m, exact, exactCO, 100.0), 1.0);
            const Fopdt fit = fitRecord(t, co, analyticResponse(m, t, co, 100.0), 1.0);
            EXPECT_EQ(fit.nonUniform, 1);
            EXPECT_GT(fit.TD - whole.TD, -0.9);
        }
    for (int rows : {12, 20, 40}) {
        SCOPED_TRACE(std::to_string(rows) + " rows of 0.15 s to one decimal");
        const ModelSpec m{2, 1.5, 0.6, 0, 0, 0.36};
        std::vector<double> exact, t, co;
        for (int k = 0; k < rows; ++k) {
            exact.push_back(0.15 * k);
            t.push_back(readBack({TimeWriting::Decimals, 1}, 0.15 * k));
            co.push_back(k < rows / 3 ? 50.0 : 60.0);
        }
        const auto pv = analyticResponse(m, exact, co, 100.0);
        const Fopdt onExactTimes = fitRecord(exact, co, pv, 1.0);
        const Fopdt fit = fitRecord(t, co, pv, 1.0);
        EXPECT_EQ(fit.nonUniform, 0);
        expectNear(fit, onExactTimes, 0.15, 0.05, 0.005);
    }
}

namespace {
// Times of a clock that loses every p-th row from row `phase` on, `rows` rows kept, written to `places` decimals.
std::vector<double> timesLosingEvery(int p, int phase, int rows, double start, double interval, int places) {
    std::vector<double> t;
    for (int k = 0; static_cast<int>(t.size()) < rows; ++k)
        if (k % p != phase)
            t.push_back(readBack({TimeWriting::Decimals, places}, start + k * interval));
    return t;
}

// A record of the given times, CO stepping a quarter of the way in: it is resampled, not put on a grid.
void expectResampled(const std::vector<double>& t) {
    std::vector<double> co(t.size()), pv(t.size());
    for (std::size_t k = 0; k < t.size(); ++k) {
        co[k] = 4 * k < t.size() ? 50.0 : 60.0;
        pv[k] = 30.0 + 0.1 * static_cast<double>(k);
    }
    const auto e = engineWith(columns(t, co, pv), 2);
    ASSERT_TRUE(e->st.DataValid);
    EXPECT_EQ(e->st.NonUniform, 1);
    EXPECT_EQ(e->st.GridStep, 0.0);
}

// 300 rows of samples d seconds apart written to the given decimals, every 7th, 10th or 14th row lost from any row, a
// first-order process with a dead time of 2.4 or 3.7 samples and a time constant of 5 samples, from each start: each
// record is resampled and fits as the whole record does, K within 1 %; T1 within 2 % and the dead time within 0.6
// sample where no lost row is one of the two around the CO step or the first after the response sets in (there the
// dead time is still never a whole sample off). The count of the records held to the closer bounds.
int closeFitsLosingRows(double d, int places, std::initializer_list<double> starts) {
    constexpr int rows = 300, stepAt = 30; // CO moves between rows 29 and 30
    int close = 0;
    for (int p : {7, 10, 14})
        for (int phase = 0; phase < p; ++phase)
            for (double start : starts)
                for (double deadTime : {2.4, 3.7}) {
                    SCOPED_TRACE(std::to_string(d) + " s, every " + std::to_string(p) + "th row lost from row " +
                                 std::to_string(phase) + ", from " + std::to_string(start) + " s, dead time " +
                                 std::to_string(deadTime) + " samples");
                    const ModelSpec m{2, 1.5, 5.0 * d, 0, 0, deadTime * d};
                    std::vector<double> whole(rows), wholeCO(rows);
                    for (int k = 0; k < rows; ++k) {
                        whole[static_cast<std::size_t>(k)] = start + k * d;
                        wholeCO[static_cast<std::size_t>(k)] = k < stepAt ? 50.0 : 60.0;
                    }
                    const auto wholePV = analyticResponse(m, whole, wholeCO, 100.0);
                    const Fopdt reference = fitRecord(whole, wholeCO, wholePV, 1.0);
                    std::vector<double> t, co, pv;
                    for (int k = 0; k < rows; ++k)
                        if (k % p != phase) {
                            const auto i = static_cast<std::size_t>(k);
                            t.push_back(readBack({TimeWriting::Decimals, places}, whole[i]));
                            co.push_back(wholeCO[i]);
                            pv.push_back(wholePV[i]);
                        }
                    const Fopdt fit = fitRecord(t, co, pv, 1.0);
                    EXPECT_EQ(fit.nonUniform, 1);
                    EXPECT_NEAR(fit.K / reference.K - 1.0, 0.0, 0.01);
                    const int onset = static_cast<int>(std::ceil(stepAt - 1 + deadTime));
                    auto lost = [&](int row) { return row % p == phase; };
                    if (lost(stepAt - 1) || lost(stepAt) || lost(onset)) {
                        EXPECT_NEAR((fit.TD - reference.TD) / d, 0.0, 1.0);
                        continue;
                    }
                    EXPECT_NEAR(fit.T1 / reference.T1 - 1.0, 0.0, 0.02);
                    EXPECT_NEAR((fit.TD - reference.TD) / d, 0.0, 0.6);
                    ++close;
                }
    return close;
}
} // namespace

// Records that lose every p-th row (p = 5 to 25), 40 to 1000 rows kept, their times written to a tenth of the
// interval or finer (1 s samples to one or two decimals, 0.5 s samples to 0.01 s, 10 s samples in whole seconds),
// from whole and from fractional starts: the nearest even grid lies up to (p - 2)/(2p) of its step from the times,
// farther than any of these writings rounds; every record is resampled, none is put on a grid.
TEST(FitNearAnEvenGrid, RowsMissingAtARegularSpacingAreResampledInEveryFineWriting) {
    const struct {
        double interval;
        int places;
    } writings[] = {{1.0, 1}, {1.0, 2}, {0.5, 2}, {10.0, 0}};
    for (const auto& w : writings)
        for (double start : {0.0, 31588.0, 3600.37, 1e6 + 0.25})
            for (int rows : {40, 100, 300, 1000})
                for (int p = 5; p <= 25; ++p)
                    for (int phase : {0, 1, p / 2}) {
                        SCOPED_TRACE(std::to_string(w.interval) + " s to " + std::to_string(w.places) +
                                     " decimals from " + std::to_string(start) + " s, " + std::to_string(rows) +
                                     " rows, every " + std::to_string(p) + "th lost from row " + std::to_string(phase));
                        expectResampled(timesLosingEvery(p, phase, rows, start, w.interval, w.places));
                    }
}

// 300 rows of 1 s samples written to one decimal, every 7th, 10th or 14th row lost from any row, a first-order
// process with a dead time and a time constant of 5 samples: the record fits as the whole record does, K within 1 %,
// T1 within 2 % and the dead time within 0.6 sample. Where a lost row is one of the two around the CO step or the
// first after the response sets in, the line drawn across the hole stands for the step's or the onset's time: the
// dead time is still never a whole sample off, K within 1 %.
TEST(FitNearAnEvenGrid, RowsMissingAtARegularSpacingFitAsTheWholeRecord) {
    EXPECT_EQ(closeFitsLosingRows(1.0, 1, {0.0, 31588.0}), 88); // three of the p rows lost lie at the step or the onset
}

// Clocks of 10 Hz and 100 Hz that lose every p-th row (p = 6 to 25), 40 to 1000 rows kept, their times written to
// two, three or four decimals ("86399.90", "86399.900") from starts between 0 and 1e6 s: every time is a whole number
// of intervals however many decimals were written, so the writing's unit is the clock's own interval and explains
// no distance from a grid; each record is resampled. (A clock losing every fifth row is the same numbers as a grid
// of 1.25 units written to the unit, such as 7.5 s samples in minutes to one decimal, and stays on its grid.)
TEST(FitNearAnEvenGrid, RowsMissingAtARegularSpacingAreResampledAtTenthsAndHundredthsOfASecond) {
    for (double interval : {0.1, 0.01})
        for (int places : {2, 3, 4})
            for (double start : {0.0, 86399.9, 1e6})
                for (int rows : {40, 300, 1000})
                    for (int p = 6; p <= 25; ++p)
                        for (int phase : {0, 1, p / 2}) {
                            SCOPED_TRACE(std::to_string(interval) + " s to " + std::to_string(places) +
                                         " decimals from " + std::to_string(start) + " s, " + std::to_string(rows) +
                                         " rows, every " + std::to_string(p) + "th lost from row " +
                                         std::to_string(phase));
                            expectResampled(timesLosingEvery(p, phase, rows, start, interval, places));
                        }
}

// 300 rows of 0.1 s and of 0.01 s samples ("3158.20", "3158.200"), every 7th, 10th or 14th row lost from any row, a
// first-order process with a dead time and a time constant of 5 samples: the record fits as the whole record does,
// K within 1 %, T1 within 2 % and the dead time within 0.6 sample; where a lost row is one of the two around the CO
// step or the first after the response sets in, the dead time is still never a whole sample off, K within 1 %.
TEST(FitNearAnEvenGrid, RowsMissingAtARegularSpacingAtTenthsAndHundredthsFitAsTheWholeRecord) {
    int close = 0;
    for (double d : {0.1, 0.01})
        close += closeFitsLosingRows(d, d < 0.05 ? 3 : 2, {0.0, 3158.2});
    EXPECT_EQ(close, 176); // three of the p rows lost lie at the step or the onset
}

// Times that are single-precision numbers exactly (0.25 s samples near 3e6 s, where floats lie 0.25 s apart),
// written to two decimals or as a float's "%f", with every p-th row lost (p = 5 to 25): no time shows a float's
// rounding, so the float's spacing explains no distance from a grid, and each record is resampled.
TEST(FitNearAnEvenGrid, ExactSinglePrecisionTimesWithRowsMissingAreResampled) {
    for (const TimeWriting& w : {TimeWriting{TimeWriting::Decimals, 2}, TimeWriting{TimeWriting::FloatFixed, 0}})
        for (double start : {2.5e6, 3e6, 4e6})
            for (int p = 5; p <= 25; ++p)
                for (int phase : {0, 1, p / 2}) {
                    SCOPED_TRACE(w.name() + " from " + std::to_string(start) + " s, every " + std::to_string(p) +
                                 "th lost from row " + std::to_string(phase));
                    std::vector<double> t;
                    for (int k = 0; static_cast<int>(t.size()) < 300; ++k)
                        if (k % p != phase) {
                            t.push_back(readBack(w, start + 0.25 * k));
                            ASSERT_EQ(t.back(), static_cast<double>(static_cast<float>(t.back())));
                        }
                    expectResampled(t);
                }
}
