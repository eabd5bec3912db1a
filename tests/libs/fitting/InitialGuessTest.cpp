// Starting parameters: the user's values, and the computed starts of fit 1 and fit 2 by form.
#include "EngineHarness.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane::fittest;

namespace {

struct Guess {
    std::unique_ptr<FitEngine> e;
    double fp[15] = {};
    double out = -1.0;
};

// INITZAR(fit) then INITGUE with computed starts (fit 2 after fit 1's guesses on the same engine).
void guess(Guess& g, double fit) {
    initzar(*g.e, fit);
    const double flag = 0.0;
    g.e->INITGUE(g.fp, &g.out, &flag);
}

Guess onStepTest(const ModelSpec& m, int code) {
    Guess g;
    g.e = engineWith(stepTest(m, 200, 1.0, 20), code);
    return g;
}

} // namespace

TEST(FitInitialGuesses, UserValuesAreTakenAsTheyAre) {
    Guess g = onStepTest({2, 2.0, 20.0, 0, 0, 3.0}, 6);
    initzar(*g.e, 2); // also for fit 2
    const double values[5] = {0.4, 0.3, 0.1, 0.0, 2.5};
    for (int s = 0; s < 5; ++s)
        g.fp[4 + s] = values[s];
    g.fp[10] = 99.0;
    const double flag = 1.0;
    g.e->INITGUE(g.fp, &g.out, &flag);
    EXPECT_EQ(g.out, -1.0); // not written
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(g.e->st.ParamTable(s, 6), values[s - 1]);
        EXPECT_EQ(g.e->st.ParamTable(s, 5), values[s - 1]); // code 6 also fills code 5
    }
    EXPECT_EQ(g.fp[10], 99.0);
}

TEST(FitInitialGuesses, FirstOrderStarts) {
    // Code 1: the first-order pre-fit itself; code 2: that fit with a dead time of one sample.
    Guess one = onStepTest({1, 2.0, 20.0, 0, 0, 0}, 1);
    guess(one, 1);
    EXPECT_EQ(one.out, 0.0);
    // A fit at the loose tolerance 0.001: gain (PV range about 20 over CO range 10) and time constant (span
    // 199) within a few per cent.
    const double pvRange = one.e->st.PVMax - one.e->st.PVMin;
    EXPECT_NEAR(one.fp[4] * pvRange / 10.0, 2.0, 0.04);
    EXPECT_NEAR(one.fp[5] * 199.0, 20.0, 0.5);
    Guess two = onStepTest({2, 2.0, 20.0, 0, 0, 3.0}, 2);
    guess(two, 1);
    EXPECT_EQ(two.fp[8], 1.0);
    // The first-order slots are cleared behind every other form.
    EXPECT_EQ(two.e->st.ParamTable(1, 1), 0.0);
    EXPECT_EQ(two.e->st.ParamTable(2, 1), 0.0);
    EXPECT_EQ(two.e->st.ModelCode, 2);
}

TEST(FitInitialGuesses, IntegratingFormsSearchTheGainOnly) {
    Guess g = onStepTest({12, 0.5, 10.0, 0, 0, 3.0}, 12);
    guess(g, 1);
    EXPECT_EQ(g.e->guess.TStart1, 1.0);
    EXPECT_EQ(g.e->guess.TStart2, 1.0);
    EXPECT_EQ(g.fp[5], 1.0); // T1 from the ranking, not fitted
    EXPECT_EQ(g.fp[8], 1.0); // dead time start
    EXPECT_NE(g.fp[4], 0.0);
    EXPECT_EQ(g.e->st.ModelCode, 12);
    EXPECT_EQ(g.e->st.FitList(3), 5);
}

TEST(FitInitialGuesses, SecondOrderSplitsTheFirstOrderTimeConstant) {
    // A first-order time constant of five sample intervals: between 2 and 10 sample scales, so no trial fits.
    Guess g = onStepTest({1, 2.0, 5.0, 0, 0, 0}, 5);
    guess(g, 1);
    const double T0 = g.e->guess.T0, SS = g.e->st.SampleScale;
    ASSERT_GT(T0, 2.0 * SS);
    ASSERT_LT(T0, 10.0 * SS);
    EXPECT_EQ(g.fp[5], static_cast<double>(0.55f) * T0);
    EXPECT_EQ(g.fp[6], static_cast<double>(0.45f) * T0);
    EXPECT_EQ(g.fp[4], g.e->guess.K0);
    guess(g, 2);
    EXPECT_EQ(g.fp[11], static_cast<double>(0.95f) * T0);
    EXPECT_EQ(g.fp[12], static_cast<double>(0.05f) * T0);
}

TEST(FitInitialGuesses, UnderdampedStartsFromTheDeadTimePreFit) {
    Guess g = onStepTest({9, 1.2, 15.0, 0.3, 0, 0}, 10);
    guess(g, 1);
    const double Tf = g.e->guess.Tf;
    EXPECT_EQ(g.fp[5], 10.0 * Tf);
    EXPECT_EQ(g.fp[6], 0.01);
    EXPECT_EQ(g.fp[8], g.e->guess.TDf);
    EXPECT_EQ(g.e->st.ModelCode, 10);
    guess(g, 2);
    EXPECT_EQ(g.fp[11], 10.0 * Tf);
    EXPECT_EQ(g.fp[12], 0.5);
}

TEST(FitInitialGuesses, LeadFormsKeepTheBetterTrial) {
    Guess g = onStepTest({7, 1.5, 40.0, 15.0, 5.0, 0}, 8);
    guess(g, 1);
    EXPECT_EQ(g.fp[8], 1.0); // the fitted dead time is not kept
    EXPECT_EQ(g.e->st.ModelCode, 8);
    EXPECT_EQ(g.e->st.FitCount, 5);
    EXPECT_EQ(g.e->st.ConvTol, static_cast<double>(1e-5f)); // back from the preliminary tolerance
}
