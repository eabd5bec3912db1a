// Heat exchanger (kind 3): the initial steady state, and the warm-flow disturbance through its lag, its dead time,
// the mixer, the four cells and the two outlet lags.
#include "HeatExchangerModel.h"
#include "CaseStudyFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::CaseStudyFixture;

TEST_F(CaseStudyFixture, HeatExchangerHoldsItsSteadyStateExactly) {
    // Each cell exchanges floor(70) x 40/7 = 400 and the mixed flow carries 40 x (220 - 200) = 800 = 400 / 0.5 in,
    // so the hot side and the outlet do not move; the cold side drifts by less than a degree of difference
    // (towards 20.1 or 20.11 L/min of cooling), which the whole-degree heat exchange does not see.
    struct Case {
        const char* what;
        double co; // element 11 during the run; < 0: as the initialisation published it
    } cases[] = {{"published CO", -1.0}, {"39 %", 39.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        initialise(3);
        EXPECT_EQ(el(PS::ProcessVariable1), 140.0);
        EXPECT_EQ(el(PS::SetPoint1), 140.0);
        EXPECT_EQ(el(PS::ManipulatedFlow1), 20.1);
        EXPECT_EQ(el(PS::Disturbance1), 10.0);
        EXPECT_EQ(el(PS::AuxValue1), 220.0);
        EXPECT_NEAR(el(PS::ControllerOutput1), 100.0 * 19.1 / 49.0, 1e-12); // 20.1 on 1..50: 38.98 %
        EXPECT_EQ(el(PS::Disturbance1Min), 0.0);
        EXPECT_EQ(el(PS::Disturbance1Max), 50.0);
        EXPECT_EQ(el(PS::SetPointLimit1Min), 110.0);
        EXPECT_EQ(el(PS::SetPointLimit1Max), 240.0);
        if (c.co >= 0.0)
            el(PS::ControllerOutput1) = c.co;
        for (int step = 1; step <= 1200; ++step) {
            steps(1);
            ASSERT_EQ(el(PS::ProcessVariable1), 140.0) << "step " << step;
            ASSERT_EQ(el(PS::AuxValue1), 220.0) << "step " << step;
        }
    }
}

TEST_F(CaseStudyFixture, HeatExchangerWarmFlowStepPassesLagDeadTimeCellsAndOutletLags) {
    // D 10 -> 20 right after the initialisation. The lag gives DelayedInput_j = 20 - 10 (34/35)^j after step j;
    // the value of step 1 goes to the unread slot 15, and the value of step j >= 2 reaches the mixer 14 steps
    // later, so the mixer sees 10 for 15 steps and DelayedInput_(m-14) at step m >= 16.
    initialise(3);
    el(PS::Disturbance1) = 20.0;
    const double e = 34.0 / 35.0;
    auto delayed = [&](int m) { return m >= 16 ? 20.0 - 10.0 * std::pow(e, m - 14) : 10.0; };
    for (int m = 1; m <= 40; ++m) {
        steps(1);
        const double Dd = delayed(m);
        const double mixed = (Dd * 100.0 + 30.0 * 260.0) / (Dd + 30.0);
        EXPECT_NEAR(el(PS::AuxValue1), mixed, 1e-12) << "step " << m;    // hand-computed, rounding only
        EXPECT_LT(Process::heatExchangerState().DeadTimeWriteIndex, 15); // the ring stays within its length
        if (m <= 16) {
            EXPECT_EQ(el(PS::ProcessVariable1), 140.0) << "step " << m;
        }
        if (m == 17) {
            // At step 16 the larger mixed flow MF16 reaches every cell at once; hot cell 4 becomes
            // 140 + (MF16 x (160 - 140) - 800) / 750 (its heat exchange still floor(70) x 40/7). The first outlet
            // lag reads hot cell 4 from before the step, so the outlet moves one step later, at 17, the second lag
            // following the first lag's new value: a brief rise before the cooler mixed stream arrives.
            const double MF16 = delayed(16) + 30.0;
            const double MF17 = delayed(17) + 30.0;
            const double Th4 = 140.0 + (MF16 * 20.0 - 800.0) / 750.0;
            const double lag1 = 140.0 + MF17 / 750.0 * (Th4 - 140.0);
            const double lag2 = 140.0 + MF17 / 750.0 * (lag1 - 140.0);
            EXPECT_GT(lag2, 140.0);
            EXPECT_NEAR(el(PS::ProcessVariable1), lag2, 1e-12);
        }
    }
    // More warm liquid at 100 degrees cools the mixed stream, and the outlet follows it down in the end.
    steps(3000);
    EXPECT_LT(el(PS::ProcessVariable1), 139.0);
}
