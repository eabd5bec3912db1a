// The step ladder, the two step bases and the combining rule, with both users' factors.
#include "StepLadder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace corvane::steprule;

// Largest ladder value not above the candidate (hand-read from the ladder).
TEST(StepLadder, RoundsDownOntoTheLadder) {
    struct Case {
        double candidate;
        std::optional<double> step;
    };
    const Case cases[] = {{5, 5},
                          {4.999, 1},
                          {60000, 50000},
                          {50000, 50000},
                          {0.00001, 0.00001},
                          {0.000009, {}},
                          {0, {}},
                          {-3, {}},
                          {0.2001, 0.1},
                          {0.25, 0.1},
                          {0.05, 0.05},
                          {0.04, 0.01},
                          {std::numeric_limits<double>::infinity(), {}},
                          {std::numeric_limits<double>::quiet_NaN(), {}}};
    for (const auto& c : cases)
        EXPECT_EQ(ladderStep(c.candidate), c.step) << c.candidate;
}

TEST(StepLadder, OverdampedBasisSortsAndDropsSmallLags) {
    // 10, 0.05, 0.01 at 1 %: m = 10.03, cut 0.1003, Tc dropped (10.025), then Tb dropped with Tc kept: 10.005.
    double a = 0.01, b = 10, c = 0.05;
    EXPECT_NEAR(OverdampedStepBasis(a, b, c, 1.0 / 50, kDesignerFactors), 10.005 / 50, 1e-12);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 0.05);
    EXPECT_EQ(c, 0.01);
    // Default process lags 10, 5, 0: m = 12.5.
    double p1 = 10, p2 = 5, p3 = 0;
    EXPECT_NEAR(OverdampedStepBasis(p1, p2, p3, 1.0 / 50, kDesignerFactors), 0.25, 1e-12);
    // The window's 2 % cut: 10, 2, 0.1 gives 11 (hand-computed); a zero fraction falls back to 0.02 there only.
    double w1 = 10, w2 = 2, w3 = 0.1;
    EXPECT_NEAR(OverdampedStepBasis(w1, w2, w3, 0, kWindowFactors), 0.22, 1e-12);
    double d1 = 10, d2 = 2, d3 = 0.1;
    EXPECT_EQ(OverdampedStepBasis(d1, d2, d3, 0, kDesignerFactors), 0);
}

TEST(StepLadder, UnderdampedBasisTakesTheShorterTime) {
    struct Case {
        double period, tc, designer, window;
    };
    const Case cases[] = {
        {10, 0, 0.1, 0.2}, {10, 4, 0.04, 0.08}, {3, 8, 0.03, 0.06}, {5, 5, 0.05, 0.1}, {8, -1, 0.08, 0.16}};
    for (const auto& c : cases) {
        EXPECT_NEAR(UnderdampedStepBasis(c.period, c.tc, kDesignerFactors), c.designer, 1e-12)
            << c.period << "," << c.tc;
        EXPECT_NEAR(UnderdampedStepBasis(c.period, c.tc, kWindowFactors), c.window, 1e-12) << c.period << "," << c.tc;
    }
}

TEST(StepLadder, ModelsWithoutCandidateTakeNoPart) {
    const double none[] = {0, 0, -1};
    const double some[] = {0, 0.3, 2};
    EXPECT_FALSE(modelOffer(none));
    EXPECT_EQ(modelOffer(some), 0.3);
    const std::optional<double> offers[] = {std::nullopt, 0.3};
    EXPECT_EQ(combineOffers(offers, 7), 0.1);
    const std::optional<double> noOffers[] = {std::nullopt, std::nullopt};
    EXPECT_EQ(combineOffers(noOffers, 7), 7);
    const std::optional<double> tiny[] = {0.000009, 3};
    EXPECT_EQ(combineOffers(tiny, 7), 7);
    EXPECT_FALSE(integratingSubstitute(100, 0, 1));
    EXPECT_FALSE(integratingSubstitute(100, 100, 0));
    EXPECT_EQ(integratingSubstitute(100, 100, -0.5), 2);
}

// The windows' floor: a candidate below the ladder gives its lowest step instead of keeping the present one.
TEST(StepLadder, WindowsFloorBelowTheLadder) {
    const std::optional<double> tiny[] = {0.000009, 3};
    EXPECT_EQ(combineOffers(tiny, 7, 0.00001), 0.00001);
    const std::optional<double> noOffers[] = {std::nullopt, std::nullopt};
    EXPECT_EQ(combineOffers(noOffers, 7, 0.00001), 7);
    EXPECT_EQ(smallestOffer(tiny), 0.000009);
}

TEST(StepLadder, DeadTimesOntoTheGrid) {
    struct Case {
        double theta, step, snapped;
    };
    for (const Case& c : {Case{0, 0.1, 0}, Case{0.04, 0.1, 0.1}, Case{0.24, 0.1, 0.2}, Case{0.25, 0.1, 0.3},
                          Case{0.26, 0.1, 0.3}, Case{0.3, 0.1, 0.3}, Case{1.25, 0.5, 1.5}, Case{1.2, 0.5, 1.0},
                          Case{7, 5, 5}, Case{7.5, 5, 10}, Case{0.00003, 0.00001, 0.00003}}) {
        EXPECT_DOUBLE_EQ(snapDeadTime(c.theta, c.step).value_or(-1), c.snapped) << c.theta << " at " << c.step;
    }
    // A dead time already on the grid keeps its own value exactly (no reload for rounding noise).
    EXPECT_EQ(snapDeadTime(0.3, 0.1), 0.3);
    EXPECT_EQ(snapDeadTime(0.7, 0.1), 0.7);
    // Nothing to snap to (the windows keep the dead time, the controller design reports it).
    EXPECT_FALSE(snapDeadTime(2.5, 0));
    EXPECT_FALSE(snapDeadTime(2.5, -0.1));
    EXPECT_FALSE(snapDeadTime(1e300, 1e-300)) << "a multiple beyond 64 bits";
}
