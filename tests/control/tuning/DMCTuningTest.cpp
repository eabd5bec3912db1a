// DMC tuning rules against hand-computed tunings.
#include "DMCTuning.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using QDMCControlLaw::CalcDMCTuning;
using QDMCControlLaw::CalcIntegratorDMCTuning;
using QDMCControlLaw::TuningOutcome;

struct Tuning {
    double T, N, P, M, lambda1, lambda2;
};

Tuning tuningTable() {
    const auto& t = designTools().TuningTable;
    return {t(1, 13), t(1, 14), t(1, 15), t(1, 16), t(1, 17), t(2, 17)};
}

// Puts one fit on show for model code m: fit (1 or 2) with gain, first time constant and dead time.
void showFit(int m, int fit, double K, double tau, double theta) {
    auto& d = designTools();
    d.ModelOrder = static_cast<short>(m);
    d.FitResults(m, 3) = fit;
    const int base = fit == 2 ? 11 : 5;
    d.FitResults(m, base) = K;
    d.FitResults(m, base + 1) = tau;
    d.FitResults(m, base + 4) = theta;
}

// Marks every DMC cell, so that a rule that writes nothing leaves the marks.
void markTuningTable() {
    auto& t = designTools().TuningTable;
    for (int col = 13; col <= 17; ++col)
        t(1, col) = -7;
    t(2, 17) = -7;
}

void expectUntouched() {
    const Tuning r = tuningTable();
    EXPECT_EQ(r.N, -7);
    EXPECT_EQ(r.P, -7);
    EXPECT_EQ(r.M, -7);
    EXPECT_EQ(r.lambda1, -7);
    EXPECT_EQ(r.lambda2, -7);
}

struct OneLoopCase {
    double K, tau, theta;
    Tuning expected;
    double lambdaTolerance;
};

// Hand-computed: T = max(0.1 tau, 0.5 theta) to one significant figure, k = Int(theta/T) + 1,
// P = Int(5 tau/T) + k, M = Int(tau/T) + k, lambda = (M/10) K^2 (P - k - 1.5 tau/T + 2 - (M-1)/2).
TEST(DMCTuning, OneLoopFromTheDisplayedFit) {
    const OneLoopCase cases[] = {
        // k = 3, P = 50 + 3, M = 10 + 3, lambda = 1.3 x 4 x 31.
        {2, 10, 2, {1, 53, 53, 13, 161.2, 0}, 1e-9},
        // T = 0.73 -> 0.7, k = 2, P = 52 + 2, M = 10 + 2, lambda = 1.2 x 2.25 x 32.857 (three decimals given).
        {1.5, 7.3, 0.8, {0.7, 54, 54, 12, 88.714, 0}, 5e-4},
        // candidate 0.25 rounds to 0.3 (halves away): k = 1, P = 41 + 1, M = 8 + 1,
        // lambda = 0.9 x 16 x (42 - 1 - 12.5 + 2 - 4) = 381.6.
        {4, 2.5, 0, {0.3, 42, 42, 9, 381.6, 0}, 1e-9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tau);
        markTuningTable();
        showFit(2, 1, c.K, c.tau, c.theta);
        EXPECT_EQ(CalcDMCTuning(0), TuningOutcome::Tuned);
        const Tuning r = tuningTable();
        EXPECT_NEAR(r.T, c.expected.T, 1e-12);
        EXPECT_EQ(r.N, c.expected.N);
        EXPECT_EQ(r.P, c.expected.P);
        EXPECT_EQ(r.M, c.expected.M);
        EXPECT_NEAR(r.lambda1, c.expected.lambda1, c.lambdaTolerance);
        EXPECT_EQ(r.lambda2, 0.0);
    }
}

// Entry 3 rounds halves to even: above 1 shows the second fit.
TEST(DMCTuning, ChoosesTheFitOnShow) {
    const struct {
        double shown;
        bool second;
    } cases[] = {{1, false}, {2, true}, {1.5, true}, {2.5, true}, {0.5, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto& d = designTools();
        d.ModelOrder = 6;
        d.FitResults(6, 5) = 3, d.FitResults(6, 6) = 40, d.FitResults(6, 9) = 10;   // fit 1: T = 5
        d.FitResults(6, 11) = 2, d.FitResults(6, 12) = 10, d.FitResults(6, 15) = 2; // fit 2: T = 1
        d.FitResults(6, 3) = c.shown;
        ASSERT_EQ(CalcDMCTuning(0), TuningOutcome::Tuned);
        EXPECT_EQ(tuningTable().T, c.second ? 1.0 : 5.0);
    }
}

TEST(DMCTuning, RoundsTheSampleTimeToOneSignificantFigure) {
    const struct {
        double in, out;
    } cases[] = {{0.237, 0.2}, {0.25, 0.3}, {3.6, 4}, {14.5, 15}, {0.05, 0.05}, {0.96, 1}, {123, 123}};
    for (const auto& c : cases)
        EXPECT_NEAR(QDMCControlLaw::RoundToOneSignificantFigure(c.in), c.out, 1e-15) << c.in;
}

// 2x2 example: channels (K, tau, theta) CO1-PV1 (2, 10, 2), CO1-PV2 (0.5, 12, 3), CO2-PV1 (0.8, 8, 1),
// CO2-PV2 (1.5, 9, 2). Lambda = 3 / 2.6, T = min(1, 1.5, 0.8, 1) = 0.8, P from CO1-PV2: 75 + 4, M: 15 + 4,
// f = (Lambda^2 x 260 / (36 + 2 + 1))^(1/0.94) = 10.203; move suppressions given to two decimals.
void enterTwoByTwoExample() {
    auto& f = controllers().FOPDTArrayMIMO;
    const double rows[4][3] = {{2, 10, 2}, {0.5, 12, 3}, {0.8, 8, 1}, {1.5, 9, 2}};
    for (int c = 1; c <= 4; ++c)
        for (int p = 1; p <= 3; ++p)
            f(c, p) = rows[c - 1][p - 1];
}

TEST(DMCTuning, TwoByTwoFromTheFOPDTModels) {
    enterTwoByTwoExample();
    ASSERT_EQ(CalcDMCTuning(1), TuningOutcome::Tuned);
    const Tuning r = tuningTable();
    EXPECT_NEAR(r.T, 0.8, 1e-12);
    EXPECT_EQ(r.N, 79);
    EXPECT_EQ(r.P, 79);
    EXPECT_EQ(r.M, 19);
    EXPECT_NEAR(r.lambda1, 395.48, 0.005);
    EXPECT_NEAR(r.lambda2, 283.95, 0.005);
}

// The loop count comes from the Index; the running controller's counts are neither read nor written.
TEST(DMCTuning, LoopCountComesFromTheIndexAlone) {
    enterTwoByTwoExample();
    showFit(2, 1, 2, 10, 2);
    auto& c = controllers();
    c.DMCNumU = 1, c.DMCNumY = 1;
    ASSERT_EQ(CalcDMCTuning(1), TuningOutcome::Tuned);
    EXPECT_EQ(tuningTable().P, 79);
    c.DMCNumU = 2, c.DMCNumY = 2;
    ASSERT_EQ(CalcDMCTuning(0), TuningOutcome::Tuned);
    EXPECT_EQ(tuningTable().P, 53);
    EXPECT_EQ(tuningTable().lambda2, 0.0);
    EXPECT_EQ(c.DMCNumU, 2);
    EXPECT_EQ(c.DMCNumY, 2);
}

// A given sample time is taken as it stands, not rounded.
TEST(DMCTuning, UsesAGivenSampleTimeUnrounded) {
    auto& d = designTools();
    d.SpecifySampleTime = 1;
    d.TuningTable(1, 13) = 0.237;
    showFit(2, 1, 2, 10, 2);
    ASSERT_EQ(CalcDMCTuning(0), TuningOutcome::Tuned);
    Tuning r = tuningTable();
    // k = Int(8.44) + 1 = 9, P = Int(210.97) + 9, M = Int(42.19) + 9,
    // lambda = 5.1 x 4 x (219 - 9 - 63.291 + 2 - 25) = 2523.66 (hand-computed to two decimals).
    EXPECT_EQ(r.T, 0.237);
    EXPECT_EQ(r.P, 219);
    EXPECT_EQ(r.M, 51);
    EXPECT_NEAR(r.lambda1, 2523.66, 0.005);

    // The integrating rule alike: K* = 0.5, theta = 2, T = 0.3 given; k = 7, Tc = 6.3246, P = 105 + 7,
    // M = 21 + 7, C = 106, lambda = 0.0225 / 280 x (784 x 106^3 / 3 - 0.08 x 28^3 x 106^2) = 23425.71.
    d.TuningTable(1, 13) = 0.3;
    showFit(12, 1, 0.5, 1, 2);
    ASSERT_EQ(CalcIntegratorDMCTuning(0), TuningOutcome::Tuned);
    r = tuningTable();
    EXPECT_EQ(r.T, 0.3);
    EXPECT_EQ(r.P, 112);
    EXPECT_EQ(r.M, 28);
    EXPECT_NEAR(r.lambda1, 23425.71, 0.005);
}

// Hand-computed: K* = K / tau, T = theta / 2, k = Int(theta / T) + 1, Tc = sqrt(10) theta, P = Int(5 Tc/T) + k,
// M = Int(Tc/T) + k, C = P - k + 1, lambda = (K* T)^2 / (10 M) (M^2 C^3 / 3 - 0.08 M^3 C^2).
TEST(DMCTuning, IntegratingModel) {
    markTuningTable();
    // K* = 0.5, theta = 2: T = 1, k = 3, P = 31 + 3, M = 6 + 3, C = 32,
    // lambda = 0.25 / 90 x (81 x 32768 / 3 - 0.08 x 729 x 1024) = 2291.712.
    showFit(12, 1, 0.5, 1, 2);
    ASSERT_EQ(CalcIntegratorDMCTuning(0), TuningOutcome::Tuned);
    Tuning r = tuningTable();
    EXPECT_EQ(r.T, 1);
    EXPECT_EQ(r.N, 34);
    EXPECT_EQ(r.P, 34);
    EXPECT_EQ(r.M, 9);
    EXPECT_NEAR(r.lambda1, 2291.712, 1e-6);
    EXPECT_EQ(r.lambda2, -7); // (2,17) is not the integrating rule's

    // Dead time 0: T and theta become the mean data interval 0.5 (11 rows over 5 time units), k = 1,
    // Tc = 1.5811, P = 15 + 1, M = 3 + 1, C = 16, lambda = 0.0625 / 40 x (16 x 4096 / 3 - 0.08 x 64 x 256).
    auto& d = designTools();
    d.DataTMin = 10, d.DataTMax = 15, d.NumDataRows = 11;
    showFit(14, 2, 0.5, 1, 0);
    ASSERT_EQ(CalcIntegratorDMCTuning(0), TuningOutcome::Tuned);
    r = tuningTable();
    EXPECT_EQ(r.T, 0.5);
    EXPECT_EQ(r.N, 16);
    EXPECT_EQ(r.P, 16);
    EXPECT_EQ(r.M, 4);
    EXPECT_NEAR(r.lambda1, 32.085, 5e-4);

    // No data either: horizons of 1, no move suppression.
    d.NumDataRows = 1;
    ASSERT_EQ(CalcIntegratorDMCTuning(0), TuningOutcome::Tuned);
    r = tuningTable();
    EXPECT_EQ(r.T, 0);
    EXPECT_EQ(r.N, 1);
    EXPECT_EQ(r.P, 1);
    EXPECT_EQ(r.M, 1);
    EXPECT_EQ(r.lambda1, 0);

    // A given 0 also falls back to the data interval.
    d.NumDataRows = 11;
    d.SpecifySampleTime = 1;
    d.TuningTable(1, 13) = 0;
    showFit(12, 1, 0.5, 1, 2);
    ASSERT_EQ(CalcIntegratorDMCTuning(0), TuningOutcome::Tuned);
    EXPECT_EQ(tuningTable().T, 0.5);
    EXPECT_EQ(tuningTable().P, 16);
}

TEST(DMCTuning, IntegratingRuleRunsForOneLoopOnly) {
    markTuningTable();
    showFit(12, 1, 0.5, 1, 2);
    EXPECT_EQ(CalcIntegratorDMCTuning(1), TuningOutcome::NotRun);
    expectUntouched();
    EXPECT_EQ(designTools().TuningTable(1, 13), -7);
}

TEST(DMCTuning, DataSampleInterval) {
    auto& d = designTools();
    d.DataTMin = 2, d.DataTMax = 6;
    d.NumDataRows = 0;
    EXPECT_EQ(d.DataSampleInterval(), 0);
    d.NumDataRows = 1;
    EXPECT_EQ(d.DataSampleInterval(), 0);
    d.NumDataRows = 2;
    EXPECT_EQ(d.DataSampleInterval(), 4);
    d.NumDataRows = 9;
    EXPECT_EQ(d.DataSampleInterval(), 0.5);
}

// The rules end without a tuning instead of looping, dividing by zero or storing non-numbers.
TEST(DMCTuning, RefusesWhatGivesNoTuning) {
    auto& d = designTools();

    // A given sample time of 0 or less.
    for (double given : {0.0, -1.0}) {
        markTuningTable();
        d.SpecifySampleTime = 1;
        d.TuningTable(1, 13) = given;
        showFit(2, 1, 2, 10, 2);
        EXPECT_EQ(CalcDMCTuning(0), TuningOutcome::SampleTimeNotPositive) << given;
        expectUntouched();
    }
    d.SpecifySampleTime = 0;

    // A computed sample time of 0: the model has neither a time constant nor a dead time.
    markTuningTable();
    showFit(2, 1, 2, 0, 0);
    EXPECT_EQ(CalcDMCTuning(0), TuningOutcome::SampleTimeNotPositive);
    expectUntouched();
    EXPECT_EQ(d.TuningTable(1, 13), -7);

    // 2x2 with K11 K22 = K12 K21.
    enterTwoByTwoExample();
    auto& f = controllers().FOPDTArrayMIMO;
    f(1, 1) = 2, f(4, 1) = 3, f(2, 1) = 1, f(3, 1) = 6;
    markTuningTable();
    EXPECT_EQ(CalcDMCTuning(1), TuningOutcome::RelativeGainUndefined);
    expectUntouched();

    // The 2x2 model at program start is all zeros.
    f = FOPDTArrayRecord{};
    EXPECT_EQ(CalcDMCTuning(1), TuningOutcome::RelativeGainUndefined);

    // No such model code.
    for (short m : {0, 21, -1}) {
        d.ModelOrder = m;
        EXPECT_EQ(CalcDMCTuning(0), TuningOutcome::NoSuchModel) << m;
        EXPECT_EQ(CalcIntegratorDMCTuning(0), TuningOutcome::NoSuchModel) << m;
    }
    expectUntouched();

    // Integrating: a negative dead time gives a negative sample time; a zero time constant an infinite K*.
    showFit(12, 1, 0.5, 1, -2);
    EXPECT_EQ(CalcIntegratorDMCTuning(0), TuningOutcome::SampleTimeNotPositive);
    showFit(12, 1, 0.5, 0, 2);
    EXPECT_EQ(CalcIntegratorDMCTuning(0), TuningOutcome::NotRepresentable);
    d.SpecifySampleTime = 1;
    d.TuningTable(1, 13) = -0.5;
    showFit(12, 1, 0.5, 1, 2);
    EXPECT_EQ(CalcIntegratorDMCTuning(0), TuningOutcome::SampleTimeNotPositive);
    // A given sample time so small that the horizons overflow.
    d.TuningTable(1, 13) = 1e-320;
    showFit(2, 1, 2, 10, 2);
    EXPECT_EQ(CalcDMCTuning(0), TuningOutcome::NotRepresentable);
    expectUntouched();
}

} // namespace
} // namespace corvane
