// The IMC (lambda) correlations and the one-loop DMC tuning of a fit, against values computed by hand.
#include "ControllerTunings.h"
#include "ProgramState.h"

#include <cmath>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using ControllerTunings::ClosedLoop;
using ControllerTunings::Outcome;

// A stored fit of model `code` shown as fit `shown`: gain, first time constant and dead time.
void storeFit(int code, double K, double T1, double TD, int shown = 1) {
    // The fit goes straight into the shared state that compute and tuneDMC read, so a later call
    // for the same code overwrites just the entries it names and leaves the other fit's numbers
    // standing.
    DesignToolsState& d = designTools();
    d.ModelOrder = static_cast<short>(code);
    // Column 1 marks the row as fitted; with -1 there, compute answers NotFitted.
    d.FitResults(code, 1) = 1;
    d.FitResults(code, 3) = shown;
    // Column 3 chooses which block of the row counts: fit 1 keeps gain, time constant and dead
    // time in columns 5, 6 and 9, fit 2 in 11, 12 and 15.
    const int base = shown == 2 ? 11 : 5;
    d.FitResults(code, base) = K;
    d.FitResults(code, base + 1) = T1;
    d.FitResults(code, base + 4) = TD;
}

// Relative agreement to the six figures the hand computation gives.
void expectClose(double actual, double expected, const char* what) {
    // The margin is relative above 1 and absolute below it: 161.2 may be off by about 0.0016, 0.5
    // by 0.00001. Without the floor of 1, an expected value near 0 would leave almost no margin.
    EXPECT_NEAR(actual, expected, 1e-5 * std::max(1.0, std::fabs(expected))) << what;
}

// One expected entry of TuningTable: q is the row (1 to 4), r the column (1 to 18).
struct Cell {
    int q, r;
    double value;
};

// With K 2, T1 10 and TD 2, the larger of T1/10 = 1 and 0.8 TD = 1.6 gives Tc, and five times that
// gives the conservative 8.
TEST(ControllerTunings, FopdtStandardAndConservativeMatchHandComputedValues) {
    storeFit(2, 2, 10, 2);
    ClosedLoop tc;
    ASSERT_EQ(ControllerTunings::compute(designTools(), 0, tc), Outcome::Computed);
    expectClose(tc.standard, 1.6, "Tc");
    expectClose(tc.conservative, 8, "conservative Tc");
    // Columns 1 to 6 use the standard Tc and 7 to 12 repeat the same forms with the conservative
    // one. The PI gain T1 / (K (TD + Tc)) is 10 / (2 x 3.6) = 1.38889 in column 2 and 10 / (2 x
    // 10) = 0.5 in column 8.
    const Cell cells[] = {
        {1, 1, 0.71840},
        {1, 2, 1.38889},
        {2, 2, 10},
        {1, 3, 2.11538},
        {2, 3, 11},
        {3, 3, 0.909091},
        {1, 4, 1.92308},
        {2, 4, 10},
        {3, 4, 1},
        {1, 5, 1.52778},
        {2, 5, 11},
        {3, 5, 0.909091},
        {4, 5, 0.488889},
        {1, 6, 1.38889},
        {2, 6, 10},
        {3, 6, 1},
        {4, 6, 0.444444},
        // Conservative: P-only equals the standard one.
        {1, 7, 0.71840},
        {1, 8, 0.5},
        {1, 9, 0.611111},
        {1, 10, 0.555556},
        {1, 11, 0.55},
        {4, 11, 0.88},
        {1, 12, 0.5},
        {4, 12, 0.8},
    };
    const auto& t = designTools().TuningTable;
    for (const Cell& c : cells)
        expectClose(t(c.q, c.r), c.value, ("cell " + std::to_string(c.q) + "," + std::to_string(c.r)).c_str());
    // Quantities no form has stay 0.
    for (const Cell& c : {Cell{2, 1, 0}, Cell{3, 2, 0}, Cell{4, 4, 0}, Cell{4, 10, 0}})
        EXPECT_EQ(t(c.q, c.r), 0);
}

TEST(ControllerTunings, IntegratingFormsMatchHandComputedValues) {
    // Both codes must give the same cells from the same fit, so one table of expected values
    // serves them.
    for (int code : {12, 14}) {
        SCOPED_TRACE(code);
        // K* = 0.5 / 10 = 0.05.
        storeFit(code, 0.5, 10, 2);
        ClosedLoop tc;
        ASSERT_EQ(ControllerTunings::compute(designTools(), 0, tc), Outcome::Computed);
        // This is 2 x sqrt(10), TD times the root of ten. The PI entries follow from it: reset
        // time 2 Tc + TD = 14.6491, and gain 14.6491 / (0.05 x 8.32456 squared) = 4.22785.
        expectClose(tc.standard, 6.32456, "Tc");
        const Cell cells[] = {
            {1, 1, 10},       {1, 7, 10},       {1, 2, 4.22785}, {2, 2, 14.6491}, {1, 3, 5.46108}, {2, 3, 14.6491},
            {3, 3, 0.931736}, {1, 4, 5.08829},  {2, 4, 13.6491}, {3, 4, 1},       {1, 5, 4.65068}, {2, 5, 15.6491},
            {3, 5, 0.936099}, {4, 5, 0.634943}, {1, 6, 4.35349}, {2, 6, 14.6491}, {3, 6, 1},       {4, 6, 0.594369},
        };
        for (const Cell& c : cells)
            expectClose(designTools().TuningTable(c.q, c.r), c.value,
                        ("cell " + std::to_string(c.q) + "," + std::to_string(c.r)).c_str());
    }
}

TEST(ControllerTunings, RecommendedTimeConstantAndDeadTimeFallback) {
    struct Case {
        double T1, TD, dataStep, Tc;
    } cases[] = {
        {10, 0.5, 1, 1},   // T1/10 beats 0.8 TD
        {10, 2, 1, 1.6},   // 0.8 TD beats T1/10
        {100, 0, 0.5, 10}, // dead time 0: TD is the data step, T1/10 wins
        {1, 0, 0.5, 0.4},  // dead time 0 on data sampled every 0.5: 0.8 x 0.5
        {1, -3, 2.5, 2},   // a negative dead time too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T1 * 100 + c.TD);
        storeFit(2, 2, c.T1, c.TD);
        // Times start at 7 rather than 0 so that the step has to come from the difference of the
        // first two samples: 7.5 - 7 = 0.5, not 7.5.
        designTools().DesignData(1, 1) = 7;
        designTools().DesignData(2, 1) = 7 + c.dataStep;
        ClosedLoop tc;
        ControllerTunings::compute(designTools(), 0, tc);
        expectClose(tc.standard, c.Tc, "Tc");
        expectClose(tc.conservative, 5 * c.Tc, "conservative");
    }
    // TD 0.5 from the data step: PI gain T1 / (Kp (TD + Tc)) with TD 0.5, Tc 0.4.
    expectClose(designTools().TuningTable(1, 2), 1 / (2 * (2.5 + 2)), "PI gain with TD from the data");
}

TEST(ControllerTunings, TypedTimeConstantChangesOnlyTheStandardColumns) {
    storeFit(2, 2, 10, 2);
    ClosedLoop tc;
    ControllerTunings::compute(designTools(), 0, tc);
    // A copy, not a reference, because the next compute rewrites the live table.
    const Record<4, 18> before = designTools().TuningTable;
    // A second argument of 0 asks for the recommended Tc; 3 replaces it, while the conservative
    // value still comes from the fit and stays 8.
    ControllerTunings::compute(designTools(), 3, tc);
    EXPECT_EQ(tc.standard, 3);
    EXPECT_EQ(tc.conservative, 8);
    const auto& t = designTools().TuningTable;
    expectClose(t(1, 2), 10.0 / (2 * 5), "PI gain with Tc 3");
    // The range runs past the conservative columns to 18, so it also covers the columns from 13 on
    // that tuneDMC fills; compute must leave those alone.
    for (int q = 1; q <= 4; ++q)
        for (int r = 7; r <= 18; ++r)
            EXPECT_EQ(t(q, r), before(q, r)) << q << "," << r;
}

TEST(ControllerTunings, SecondFitShownTakesItsEntries) {
    storeFit(2, 99, 99, 99, 1);
    // Fit 1's 99s stay in the row as decoys. Reading them would give Tc 79.2 and a PI gain of 99 /
    // (99 x 178.2), about 0.0056, far from 1.38889.
    storeFit(2, 2, 10, 2, 2);
    ClosedLoop tc;
    ControllerTunings::compute(designTools(), 0, tc);
    expectClose(designTools().TuningTable(1, 2), 1.38889, "PI gain of fit 2");
}

TEST(ControllerTunings, UnformableValuesAreStoredAsZeroNeverNaN) {
    struct Case {
        int code;
        double K, T1, TD;
    } cases[] = {
        {2, 0, 10, 2},  // Kp 0
        {2, 2, 0, 2},   // T1 0
        {2, 2, -10, 2}, // a negative TD / T1 under the P-only power
        {12, 2, 0, 2},  // integrating with T1 0 (K* infinite)
        {12, 0, 0, 0},  // K* not a number, TD + Tc = 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 1000 + c.K * 100 + c.T1);
        // Equal times make the data step 0, so the fallback for a missing dead time cannot supply
        // a positive TD and the last case really divides by zero.
        designTools().DesignData(1, 1) = 0;
        designTools().DesignData(2, 1) = 0;
        storeFit(c.code, c.K, c.T1, c.TD);
        ClosedLoop tc;
        ControllerTunings::compute(designTools(), 0, tc);
        EXPECT_TRUE(std::isfinite(tc.standard) && std::isfinite(tc.conservative));
        for (int q = 1; q <= 4; ++q)
            for (int r = 1; r <= 12; ++r)
                EXPECT_TRUE(std::isfinite(designTools().TuningTable(q, r))) << q << "," << r;
    }
}

TEST(ControllerTunings, ZeroIntegratorGainAndNeverFittedLeaveTheTable) {
    Record<4, 18>& t = designTools().TuningTable;
    // 42 is a marker: t refers to the live table, so any write to this cell by a refused compute
    // would show.
    t(1, 2) = 42;
    storeFit(12, 0, 10, 2);
    // The preset pair lets the NotFitted check below see that tc is left alone as well.
    ClosedLoop tc{1, 5};
    EXPECT_EQ(ControllerTunings::compute(designTools(), 0, tc), Outcome::IntegratorGainZero);
    EXPECT_EQ(t(1, 2), 42);

    designTools().FitResults(2, 1) = -1;
    designTools().ModelOrder = 2;
    tc = {1, 5};
    EXPECT_EQ(ControllerTunings::compute(designTools(), 0, tc), Outcome::NotFitted);
    EXPECT_EQ(tc.standard, 1);
    EXPECT_EQ(t(1, 2), 42);

    // Of codes 1 to 14 the list omits 2, 12 and 14, the ones the tests above get tunings for.
    for (int code : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) {
        storeFit(code, 2, 10, 2);
        EXPECT_EQ(ControllerTunings::compute(designTools(), 0, tc), Outcome::NoTunings) << code;
        EXPECT_EQ(t(1, 2), 42);
    }
}

// Units count 0 for seconds, 1 for minutes and 2 for hours. The horizon check takes its two
// integer parts separately: at T 0.3 it expects 166 + 6 + 1 = 173, whereas truncating 52 / 0.3 as
// one quotient would give 174.
TEST(ControllerTunings, DmcSampleTimeTypedInOneUnitReachesTheRuleInTheDataUnit) {
    struct Case {
        double dataUnit, sampleUnit, typed, ruleT;
    } cases[] = {
        {1, 0, 30, 0.5},     // data in minutes, 30 typed in seconds
        {2, 1, 2, 2.0 / 60}, // data in hours, 2 typed in minutes
        {0, 0, 7, 7},        // equal units pass unchanged
        {1, 1, 0.3, 0.3},    {0, 2, 1, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        storeFit(2, 2, 10, 2);
        DesignToolsState& d = designTools();
        d.DataTimeUnit = c.dataUnit;
        d.SampleTimeUnit = c.sampleUnit;
        // Without this flag tuneDMC ignores the typed value and works out its own sample time.
        d.SpecifySampleTime = 1;
        ASSERT_EQ(ControllerTunings::tuneDMC(d, c.typed), ControllerTunings::DMCOutcome::Tuned);
        expectClose(d.TuningTable(1, 13), c.ruleT, "sample time");
        // N = Int(5 tau / T) + Int(TD / T) + 1.
        EXPECT_EQ(d.TuningTable(1, 14), std::floor(50 / c.ruleT) + std::floor(2 / c.ruleT) + 1);
    }
}

TEST(ControllerTunings, DmcComputedSampleTimeAndRefusals) {
    storeFit(2, 2, 10, 2);
    DesignToolsState& d = designTools();
    d.SpecifySampleTime = 0;
    // At T = 1 the horizon in column 14 is 50 + 2 + 1 = 53 and column 16 holds 10 + 2 + 1 = 13.
    // The move suppression is 13/10 x (35 + 2 - 6) x 2 squared = 161.2.
    ASSERT_EQ(ControllerTunings::tuneDMC(d, -5), ControllerTunings::DMCOutcome::Tuned); // the typed text is ignored
    EXPECT_EQ(d.TuningTable(1, 13), 1);
    EXPECT_EQ(d.TuningTable(1, 14), 53);
    EXPECT_EQ(d.TuningTable(1, 16), 13);
    expectClose(d.TuningTable(1, 17), 161.2, "move suppression");

    d.SpecifySampleTime = 1;
    for (double typed : {0.0, -1.0}) {
        // Reset to 9 on each pass, so the check shows that a refusal happens before the sample
        // time is stored.
        d.TuningTable(1, 13) = 9;
        EXPECT_EQ(ControllerTunings::tuneDMC(d, typed), ControllerTunings::DMCOutcome::SampleTimeNotPositive);
        EXPECT_EQ(d.TuningTable(1, 13), 9);
    }
    // A fit that gives the rule no sample time.
    d.SpecifySampleTime = 0;
    // With time constant and dead time both 0 there is nothing to derive a sample time from, and
    // the typed 1 does not step in while the flag is 0.
    storeFit(2, 2, 0, 0);
    EXPECT_EQ(ControllerTunings::tuneDMC(d, 1), ControllerTunings::DMCOutcome::RuleFailed);
}

} // namespace
} // namespace corvane
