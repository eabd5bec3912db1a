// Forcing signals and random draws shared by the simulation libraries, tested on their own state objects.
#include "LibrarySignals.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace corvane::LibrarySignals;

namespace {

constexpr double kPi = 3.14159265358979323846;

SignalRow sineRow(double mean, double amplitude, double period) {
    SignalRow r;
    r.Mode = Sine;
    r.SineMean = mean;
    r.SineAmplitude = amplitude;
    r.SinePeriod = period;
    return r;
}

SignalRow rampRow(double rate, double finalValue) {
    SignalRow r;
    r.Mode = Ramp;
    r.RampRate = rate;
    r.RampFinal = finalValue;
    return r;
}

SignalRow prbsRow(double mean, double amplitude, double duration, double span) {
    SignalRow r;
    r.Mode = Prbs;
    r.PrbsMean = mean;
    r.PrbsAmplitude = amplitude;
    r.PulseDuration = duration;
    r.PulseSpan = span;
    return r;
}

constexpr RowConversion kNone{};

} // namespace

TEST(RandomDraws, FirstUniformAndNormalDrawsAfterLoad) {
    // Reference values of the generator seeded with 1, rounded to six places.
    RandomState rs;
    EXPECT_NEAR(UniformDraw(rs), 0.865282, 5e-7);
    EXPECT_NEAR(UniformDraw(rs), 0.396488, 5e-7);
    EXPECT_NEAR(UniformDraw(rs), 0.449007, 5e-7);

    RandomState normal;
    EXPECT_NEAR(NormalDraw(normal), -0.286113, 5e-7);
    EXPECT_NEAR(NormalDraw(normal), 1.009662, 5e-7);

    // The first pair lies inside the unit circle, so the two normal draws used exactly two uniform draws:
    // the second one came from the cache.
    RandomState two;
    UniformDraw(two);
    UniformDraw(two);
    EXPECT_EQ(normal.IX1, two.IX1);
    EXPECT_EQ(normal.IX2, two.IX2);
    EXPECT_EQ(normal.IX3, two.IX3);
    EXPECT_FALSE(normal.HasCachedNormal);
}

TEST(RandomDraws, UniformDrawsStayInsideTheOpenInterval) {
    RandomState rs;
    for (int n = 0; n < 100000; ++n) {
        const double u = UniformDraw(rs);
        ASSERT_GT(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(RandomDraws, PairAtTheCentreIsDrawnAgain) {
    // Every table entry at 0.5 makes the next pair (0, 0); it must be rejected rather than give log(0) / 0.
    RandomState rs;
    UniformDraw(rs);
    rs.R.fill(0.5);
    const double g = NormalDraw(rs);
    EXPECT_TRUE(std::isfinite(g));
    EXPECT_TRUE(std::isfinite(rs.CachedNormal));
}

TEST(RunSignal, SineStartsAtTheMeanAndFollowsItsPeriod) {
    SignalDef def;
    RandomState rs;
    SetSignal(def, sineRow(50, 10, 20), kNone);
    double x = 0;
    for (int n = 0; n < 30; ++n) {
        RunSignal(def, x, 0, 100, 1.0, RampRule::RatePerTime, rs);
        // 2 pi is held as 6.283185: the phase error stays below 1e-6 rad over these steps.
        EXPECT_NEAR(x, 50 + 10 * std::sin(2 * kPi * n / 20), 1e-5) << "step " << n;
    }
}

TEST(RunSignal, SineRestartsOnlyWhenItsDefinitionChanges) {
    SignalDef def;
    RandomState rs;
    double x = 0;
    SetSignal(def, sineRow(50, 10, 20), kNone);
    for (int n = 0; n < 5; ++n)
        RunSignal(def, x, 0, 100, 1.0, RampRule::RatePerTime, rs);
    SetSignal(def, sineRow(50, 10, 20), kNone); // the same definition: the phase runs on
    EXPECT_DOUBLE_EQ(def.ElapsedTime, 5.0);
    RunSignal(def, x, 0, 100, 1.0, RampRule::RatePerTime, rs);
    EXPECT_NEAR(x, 50 + 10 * std::sin(2 * kPi * 5 / 20), 1e-5);

    SetSignal(def, sineRow(50, 12, 20), kNone); // a changed amplitude restarts at the mean
    EXPECT_DOUBLE_EQ(def.ElapsedTime, 0.0);
    RunSignal(def, x, 0, 100, 1.0, RampRule::RatePerTime, rs);
    EXPECT_DOUBLE_EQ(x, 50.0);
}

TEST(RunSignal, SineWithoutAPositivePeriodSitsAtTheMean) {
    for (double period : {0.0, -3.0}) {
        SignalDef def;
        RandomState rs;
        SetSignal(def, sineRow(40, 10, period), kNone);
        double x = 0;
        for (int n = 0; n < 3; ++n) {
            RunSignal(def, x, 0, 100, 1.0, RampRule::RatePerTime, rs);
            EXPECT_EQ(x, 40.0) << "period " << period;
        }
    }
}

TEST(RunSignal, ConvertedRowsAreComparedAsGivenAndStoredInTheRange) {
    // A CO row with mean 50 % and amplitude 10 % on the range 20 to 80: mean 50, amplitude 6.
    SignalDef def;
    RandomState rs;
    const RowConversion range{RowConversion::PercentOfRange, 20, 80, 1};
    SetSignal(def, sineRow(50, 10, 20), range);
    EXPECT_DOUBLE_EQ(def.SineMean, 50.0);
    EXPECT_DOUBLE_EQ(def.SineAmplitude, 6.0);
    double x = 0, lo = 1e9, hi = -1e9;
    for (int n = 0; n < 20; ++n) {
        RunSignal(def, x, 20, 80, 1.0, RampRule::RatePerTime, rs);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_NEAR(lo, 44.0, 1e-5);
    EXPECT_NEAR(hi, 56.0, 1e-5);
    // Sending the same per-cent definition again is no change, although the stored values differ from it.
    SetSignal(def, sineRow(50, 10, 20), range);
    EXPECT_DOUBLE_EQ(def.ElapsedTime, 20.0);

    // The remaining levels and magnitudes, and the divided row of the feed.
    SignalRow all = sineRow(10, 20, 7);
    all.RampRate = 30;
    all.RampFinal = 40;
    all.PrbsMean = 50;
    all.PrbsAmplitude = 60;
    all.PulseDuration = 8;
    all.PulseSpan = 9;
    SetSignal(def, all, range);
    EXPECT_DOUBLE_EQ(def.SineMean, 26.0);
    EXPECT_DOUBLE_EQ(def.SineAmplitude, 12.0);
    EXPECT_DOUBLE_EQ(def.SinePeriod, 7.0);
    EXPECT_DOUBLE_EQ(def.RampRate, 18.0);
    EXPECT_DOUBLE_EQ(def.RampFinal, 44.0);
    EXPECT_DOUBLE_EQ(def.PrbsMean, 50.0);
    EXPECT_DOUBLE_EQ(def.PrbsAmplitude, 36.0);
    EXPECT_DOUBLE_EQ(def.PulseDuration, 8.0);
    EXPECT_DOUBLE_EQ(def.PulseSpan, 9.0);
    const double divisor = static_cast<double>(85.135f);
    SetSignal(def, all, RowConversion{RowConversion::DivideBy, 0, 0, divisor});
    EXPECT_DOUBLE_EQ(def.SineMean, 10 / divisor);
    EXPECT_DOUBLE_EQ(def.SineAmplitude, 20 / divisor);
    EXPECT_DOUBLE_EQ(def.RampRate, 30 / divisor);
    EXPECT_DOUBLE_EQ(def.RampFinal, 40 / divisor);
    EXPECT_DOUBLE_EQ(def.PrbsMean, 50 / divisor);
    EXPECT_DOUBLE_EQ(def.PrbsAmplitude, 60 / divisor);
    EXPECT_DOUBLE_EQ(def.SinePeriod, 7.0);
    EXPECT_DOUBLE_EQ(def.PulseDuration, 8.0);
}

TEST(RunSignal, RampRules) {
    struct Case {
        const char* what;
        RampRule rule;
        double Dt, start, rate, finalValue;
        std::vector<double> expected;
    } cases[] = {
        // Rate per time unit: rate 2 with Dt 0.5 moves 1 per step, then holds at the final value.
        {"per time", RampRule::RatePerTime, 0.5, 40, 2, 45, {41, 42, 43, 44, 45, 45, 45}},
        // Rate per call: 0.7 per call whatever Dt (10 % of the reflux range 7 to 14, final value 14).
        {"per call",
         RampRule::RatePerCall,
         0.5,
         7,
         0.7,
         14,
         {7.7, 8.4, 9.1, 9.8, 10.5, 11.2, 11.9, 12.6, 13.3, 14, 14}},
        {"per call, Dt 3",
         RampRule::RatePerCall,
         3,
         7,
         0.7,
         14,
         {7.7, 8.4, 9.1, 9.8, 10.5, 11.2, 11.9, 12.6, 13.3, 14}},
        // Falling ramp stops at its final value.
        {"falling", RampRule::RatePerTime, 1, 50, -4, 41, {46, 42, 41, 41}},
        // Rate 0 never moves and never reaches its final value.
        {"rate 0", RampRule::RatePerTime, 1, 30, 0, 60, {30, 30, 30}},
    };
    for (const auto& c : cases) {
        SignalDef def;
        RandomState rs;
        SetSignal(def, rampRow(c.rate, c.finalValue), kNone);
        double x = c.start;
        for (std::size_t n = 0; n < c.expected.size(); ++n) {
            RunSignal(def, x, 0, 100, c.Dt, c.rule, rs);
            EXPECT_NEAR(x, c.expected[n], 1e-12) << c.what << " step " << n + 1; // sums of a few decimals
        }
    }
}

TEST(RunSignal, PrbsSwitchesAboutItsMeanAfterEachPulse) {
    // Span 0: each pulse lasts the duration plus the step that switches.
    SignalDef def;
    RandomState rs;
    SetSignal(def, prbsRow(50, 5, 3, 0), kNone);
    double x = 50;
    const double expected[] = {55, 55, 55, 55, 45, 45, 45, 45, 55};
    for (double e : expected) {
        RunSignal(def, x, 0, 100, 1.0, RampRule::RatePerTime, rs);
        EXPECT_EQ(x, e);
    }

    // With a span, the next switch time takes one normal draw per switch.
    SignalDef timed;
    RandomState draws, reference;
    SetSignal(timed, prbsRow(50, 5, 10, 4), kNone);
    double y = 55;
    RunSignal(timed, y, 0, 100, 1.0, RampRule::RatePerTime, draws);
    EXPECT_EQ(y, 45.0); // from above the mean it switches down
    EXPECT_DOUBLE_EQ(timed.NextSwitch, 1.0 + 10.0 + 0.5 * 4.0 * NormalDraw(reference));

    // Taking the definition again restarts the PRBS, switching on the next step.
    SetSignal(timed, prbsRow(50, 5, 10, 4), kNone);
    EXPECT_EQ(timed.ElapsedTime, 0.0);
    EXPECT_EQ(timed.NextSwitch, 0.0);
    RunSignal(timed, y, 0, 100, 1.0, RampRule::RatePerTime, draws);
    EXPECT_EQ(y, 55.0);
}

TEST(RunSignal, ClampHoldsInEveryMode) {
    struct Case {
        const char* what;
        SignalRow row;
        double start;
        double expected;
    } cases[] = {
        {"no modulation above", SignalRow{}, 120, 100}, {"no modulation below", SignalRow{}, -5, 10},
        {"sine above", sineRow(150, 5, 10), 50, 100},   {"sine below", sineRow(-20, 5, 10), 50, 10},
        {"ramp beyond", rampRow(30, 200), 90, 100},     {"ramp below", rampRow(-30, -50), 20, 10},
        {"prbs above", prbsRow(120, 5, 2, 0), 50, 100}, {"prbs below", prbsRow(-40, 5, 2, 0), 50, 10},
    };
    for (const auto& c : cases) {
        SignalDef def;
        RandomState rs;
        SetSignal(def, c.row, kNone);
        double x = c.start;
        for (int n = 0; n < 4; ++n) {
            RunSignal(def, x, 10, 100, 1.0, RampRule::RatePerTime, rs);
            EXPECT_GE(x, 10.0) << c.what;
            EXPECT_LE(x, 100.0) << c.what;
        }
        EXPECT_EQ(x, c.expected) << c.what;
    }
}

TEST(RunSignal, ChangeTestAndModeTruncation) {
    SignalDef def;
    RandomState rs;
    double x = 50;
    SetSignal(def, sineRow(50, 10, 20), kNone);
    for (int n = 0; n < 3; ++n)
        RunSignal(def, x, 0, 100, 1.0, RampRule::RatePerTime, rs);
    SetSignal(def, rampRow(1, 60), kNone); // another mode restarts
    EXPECT_EQ(def.ElapsedTime, 0.0);
    EXPECT_EQ(def.Mode, Ramp);

    SignalRow r = sineRow(50, 10, 20);
    r.Mode = 1.9; // truncated toward zero
    SetSignal(def, r, kNone);
    EXPECT_EQ(def.Mode, Sine);
    r.Mode = std::numeric_limits<double>::quiet_NaN(); // no number: no modulation
    SetSignal(def, r, kNone);
    EXPECT_EQ(def.Mode, NoModulation);
    r.Mode = 7; // an unknown mode only clamps
    SetSignal(def, r, kNone);
    x = 33;
    RunSignal(def, x, 0, 100, 1.0, RampRule::RatePerTime, rs);
    EXPECT_EQ(x, 33.0);
}

TEST(RunSignal, DefinitionWithoutANumberLeavesTheValue) {
    SignalDef def;
    RandomState rs;
    SetSignal(def, sineRow(std::numeric_limits<double>::quiet_NaN(), 10, 20), kNone);
    double x = 42;
    RunSignal(def, x, 0, 100, 1.0, RampRule::RatePerTime, rs);
    EXPECT_EQ(x, 42.0);
}
