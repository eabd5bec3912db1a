// The column model on its own state: property functions, balances at steady state, the step guard, noise.
#include "ColumnModel.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane::Distillation;

namespace {

ColumnState initialised() {
    ColumnState s;
    s.Time = -1;
    ColumnModel(s);
    s.Time = 0;
    s.Dt = 1;
    return s;
}

bool columnSound(const Column& c) {
    auto ok = [](double v) { return std::isfinite(v) && std::fabs(v) <= StateBound; };
    for (int i = 0; i <= NT; ++i)
        if (!ok(c.TrayX[i]) || !ok(c.TrayY[i]) || !ok(c.Holdup[i]) || !ok(c.CompHoldup[i]) || !ok(c.VapourFlow[i]) ||
            !ok(c.LiquidFlow[i]))
            return false;
    return ok(c.DistComp) && ok(c.BottComp) && ok(c.CondHoldup) && ok(c.CondCompHoldup) && ok(c.RebHoldup) &&
           ok(c.RebCompHoldup) && ok(c.DistillateFlow) && ok(c.BottomsFlow);
}

} // namespace

TEST(ColumnProperties, PolynomialsAtThePureComponents) {
    // Sums of the single-precision coefficients, rounded as stated.
    EXPECT_NEAR(EquilibriumY(0), 0.00419, 1e-9);
    EXPECT_NEAR(EquilibriumY(1), 1.00219, 5e-6);
    EXPECT_NEAR(BubbleTemp(0), 383.59, 1e-4);
    EXPECT_NEAR(BubbleTemp(1), 353.0647, 5e-5);
    // An enthalpy integral from a temperature to itself is 0.
    EXPECT_EQ(LiquidEnthalpy(1, 360, 360), 0.0);
    EXPECT_EQ(VapourEnthalpy(2, 370, 370), 0.0);
    // Hand-computed: liquid component 1 from 353 to 363 with its four coefficients.
    const double a = -7.273f, b = 0.3853f, c = -0.000549f, d = 4.75e-7f;
    const double hand = a * 10 + b * (363.0 * 363 - 353.0 * 353) + c * (363.0 * 363 * 363 - 353.0 * 353 * 353) +
                        d * (363.0 * 363 * 363 * 363 - 353.0 * 353 * 353 * 353);
    EXPECT_NEAR(LiquidEnthalpy(1, 363, 353), hand, 1e-9 * std::fabs(hand));
}

TEST(ColumnModelStep, InitialisationSetsTheProfileWithoutNoise) {
    ColumnState s;
    s.NoiseSpan1 = 5;
    s.NoiseSpan2 = 5;
    s.Time = -1;
    ColumnModel(s);
    EXPECT_EQ(s.TopComp, static_cast<double>(0.9446f));
    EXPECT_EQ(s.BottomComp, static_cast<double>(0.0257f));
    EXPECT_EQ(s.Reflux, 10.5);
    EXPECT_EQ(s.SteamDuty, 441083.3125);
    EXPECT_EQ(s.Feed, 7.0);
    EXPECT_EQ(s.column.Holdup[8], 10.0);
    EXPECT_FALSE(s.random.Seeded); // no draw is made by the initialisation
}

TEST(ColumnModelStep, SteadyStateClosesTheMaterialBalances) {
    // At steady state feed equals distillate plus bottoms, for the mixture and for the light component.
    ColumnState s = initialised();
    for (int n = 0; n < 3000; ++n)
        ColumnModel(s);
    const Column& c = s.column;
    const double F = s.Feed, D = c.DistillateFlow, B = c.BottomsFlow;
    EXPECT_NEAR(D + B, F, 1e-6 * F);
    EXPECT_NEAR(c.DistComp * D + c.BottComp * B, c.FeedComp * F, 1e-6 * F);
    // Noise spans of 0: the measurements are the model's compositions.
    EXPECT_EQ(s.TopComp, c.DistComp);
    EXPECT_EQ(s.BottomComp, c.BottComp);
}

TEST(ColumnModelStep, InputLagsFollowDt) {
    // First-order lag, explicit: 1/25 of the way per call with Dt 1, half of that with Dt 0.5.
    for (double Dt : {1.0, 0.5}) {
        ColumnState s = initialised();
        s.Dt = Dt;
        s.RefluxTarget = 14;
        s.SteamTarget = 350000;
        ColumnModel(s);
        EXPECT_DOUBLE_EQ(s.Reflux, 10.5 + Dt / 25 * 3.5);
        EXPECT_DOUBLE_EQ(s.SteamDuty, 441083.3125 + Dt / 25 * (350000 - 441083.3125));
    }
}

TEST(ColumnModelStep, StepBeyondTheBoundIsNotTaken) {
    ColumnState s = initialised();
    ColumnModel(s);
    const Column before = s.column;
    s.Feed = 1e200; // the feed tray's vapour flow would leave the bound
    ColumnModel(s);
    EXPECT_EQ(s.column.DistComp, before.DistComp);
    EXPECT_EQ(s.column.BottComp, before.BottComp);
    EXPECT_EQ(s.column.Holdup, before.Holdup);
    EXPECT_EQ(s.column.CompHoldup, before.CompHoldup);
    EXPECT_TRUE(std::isfinite(s.TopComp));
    // Back to an ordinary feed the column runs on.
    s.Feed = 7;
    ColumnModel(s);
    EXPECT_TRUE(columnSound(s.column));
}

TEST(ColumnModelStep, SwingAtTheDrumFloorStaysFinite) {
    // Little reflux and full steam until steady, then full reflux and least steam: the reflux drum sits at its
    // floor and the explicit step of its component holdup diverges unless the guard holds it.
    ColumnState s = initialised();
    s.Feed = 498 / static_cast<double>(85.135f);
    s.RefluxTarget = 7;
    s.SteamTarget = 540000;
    for (int n = 0; n < 3000; ++n)
        ColumnModel(s);
    s.RefluxTarget = 14;
    s.SteamTarget = 350000;
    for (int n = 0; n < 20000; ++n) {
        ColumnModel(s);
        ASSERT_TRUE(columnSound(s.column)) << "call " << n;
        ASSERT_TRUE(s.TopComp >= 0 && s.TopComp <= 1 && s.BottomComp >= 0 && s.BottomComp <= 1);
    }
}
