// Jacketed reactor (kinds 4 and 5): the steady state its initialiser derives, the conversion, and the clamps.
#include "ReactorModel.h"
#include "CaseStudyFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::CaseStudyFixture;

TEST_F(CaseStudyFixture, ReactorInitialisesToASteadyStateAndHoldsIt) {
    for (int kind : {4, 5}) {
        SCOPED_TRACE(kind);
        el(PS::Spare7) = 0.0;
        initialise(kind);
        const Process::ReactorState& s = Process::reactorState();
        // Computed outside the code from the initial state (CA 0.0009848734, T 91.991908, Tj 75.6048, F 47.8,
        // D 50) with the initialiser's formulas; relative 1e-9 leaves room for the order of operations only.
        EXPECT_NEAR(s.FeedFlow, 22.234479140552505, 22.2 * 1e-9);
        EXPECT_NEAR(s.HeatTransferUA, 312491.8135011986, 312491.8 * 1e-9);
        EXPECT_NEAR(s.ReactorHeatCapacity, 5982.039249843936, 5982.0 * 1e-9);
        EXPECT_NEAR(Process::RateConstant(91.991908), 2.9075041426954695, 2.9 * 1e-12);
        // All three derivatives vanish there (each is a difference of terms of order 10 per minute).
        const Process::ReactorDerivatives d = Process::ReactorRates(s, 0.0009848734, 91.991908, 75.6048, 47.8, 50.0);
        EXPECT_NEAR(d.dCA, 0.0, 1e-15);
        EXPECT_NEAR(d.dT, 0.0, 1e-11);
        EXPECT_NEAR(d.dTj, 0.0, 1e-11);

        EXPECT_EQ(el(PS::ProcessVariable1), 91.991908);
        EXPECT_EQ(el(PS::SetPoint1), 91.991908);
        EXPECT_EQ(el(PS::AuxValue1), 75.6048);
        EXPECT_EQ(el(PS::ManipulatedFlow1), 47.8);
        EXPECT_EQ(el(PS::Disturbance1), 50.0);
        EXPECT_NEAR(el(PS::ControllerOutput1), 42.0, 1e-12); // 47.8 on 10..100
        EXPECT_EQ(el(PS::Spare7), 50.0);
        EXPECT_EQ(el(PS::Disturbance1Min), 20.0);
        EXPECT_EQ(el(PS::Disturbance1Max), 60.0);
        EXPECT_EQ(el(PS::SetPointLimit1Min), 20.0);
        EXPECT_EQ(el(PS::SetPointLimit1Max), 120.0);

        // Ten minutes at CO 42 % and D 50: the state stays put and the conversion, which appears with the first
        // step, is 100 (0.01 - 0.0009848734) / 0.01 = 90.151266 % (hand-computed).
        for (int step = 1; step <= 600; ++step) {
            steps(1);
            ASSERT_NEAR(el(PS::AuxValue2), 90.151266, 1e-9) << "step " << step;
            ASSERT_NEAR(el(PS::ProcessVariable1), 91.991908, 1e-9) << "step " << step;
            ASSERT_NEAR(el(PS::AuxValue1), 75.6048, 1e-9) << "step " << step;
        }
    }
}

TEST_F(CaseStudyFixture, ReactorFirstMinuteMatchesAReferenceIntegration) {
    // CO 100 % and coolant inlet 60 degrees from the initial steady state. The figures come from a separate
    // double-precision implementation of the same lags and Runge-Kutta step, run outside the code; 1e-9 leaves
    // room for rounding only (a stage evaluated at the wrong point moves them by 1e-3).
    initialise(4);
    el(PS::ControllerOutput1) = 100.0;
    el(PS::Disturbance1) = 60.0;
    steps(1);
    EXPECT_NEAR(el(PS::ManipulatedFlow1), 48.321999999999996, 1e-12); // 47.8 + 0.01 x 52.2, hand-computed
    EXPECT_NEAR(el(PS::ProcessVariable1), 91.99190113689664, 1e-9);
    EXPECT_NEAR(el(PS::AuxValue1), 75.60370734981744, 1e-9);
    EXPECT_NEAR(el(PS::AuxValue2), 90.15126593193321, 1e-9);
    steps(59);
    EXPECT_NEAR(el(PS::ProcessVariable1), 90.4606074901412, 1e-9);
    EXPECT_NEAR(el(PS::AuxValue1), 71.81246699384852, 1e-9);
    EXPECT_NEAR(el(PS::AuxValue2), 89.6765622672504, 1e-9);
}

TEST_F(CaseStudyFixture, ReactorConcentrationAndJacketStayWithinTheirBounds) {
    // Whatever the inputs, CA stays in [0, 0.01] (conversion 0-100 %) and the jacket in [0, 150] degrees; the
    // reactor temperature is not limited. Longer steps (the window may change Dt) push the integration harder.
    struct Case {
        double co, d, Dt;
    } cases[] = {{0.0, 60.0, 1.0}, {100.0, 20.0, 1.0}, {0.0, 60.0, 30.0}, {100.0, 20.0, 30.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CO " << c.co << ", D " << c.d << ", Dt " << c.Dt);
        initialise(4);
        el(PS::ControllerOutput1) = c.co;
        el(PS::Disturbance1) = c.d;
        el(PS::IntegrationStep) = c.Dt;
        for (int step = 0; step < 2000; ++step) {
            steps(1);
            const Process::ReactorState& s = Process::reactorState();
            ASSERT_TRUE(std::isfinite(s.ReactorTemperature)); // an unstable step is not taken
            ASSERT_GE(s.Concentration, 0.0);
            ASSERT_LE(s.Concentration, 0.01);
            ASSERT_GE(el(PS::AuxValue2), 0.0);
            ASSERT_LE(el(PS::AuxValue2), 100.0);
            ASSERT_GE(el(PS::AuxValue1), 0.0);
            ASSERT_LE(el(PS::AuxValue1), 150.0);
        }
    }
}
