// Gravity drained tanks (kind 1) and pumped tank (kind 2): the initial steady state through the frame, one step
// computed by hand, the pumped tank's ramp, both pump cut-offs and the level clamp.
#include "TankModel.h"
#include "CaseStudyFixture.h"
#include "ProcessKinds.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::CaseStudyFixture;

namespace {

// The level inside the model (ten times the level in m), from the published PV with the noise off.
double level(double pv) { return pv * 10.0; }

} // namespace

TEST_F(CaseStudyFixture, TanksInitialiseThroughTheFrameToTheirSteadyState) {
    struct Case {
        int kind;
        double disturbance, aux1; // element 14 and 15 after initialisation
    } cases[] = {{1, 2.0, 17.8}, {2, 2.5, 15.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Process::resetModuleState();
        ps().fill(0.0);
        el(PS::SampleTime) = 0.5;
        el(PS::IntegrationStep) = 0.25;
        el(PS::SetPoint1) = 99.0; // replaced by PV
        for (int n = PS::Disturbance1Min; n <= PS::SetPointLimit1Max; ++n)
            el(n) = 999.0; // replaced by the model's limits
        initialise(c.kind);

        EXPECT_EQ(el(PS::SampleTime), 1.0);
        EXPECT_EQ(el(PS::IntegrationStep), 1.0);
        EXPECT_EQ(el(PS::SimTime), 1.0);
        EXPECT_EQ(el(PS::ProcessVariable1), 4.0);
        EXPECT_EQ(el(PS::SetPoint1), 4.0); // SP1 := PV
        EXPECT_EQ(el(PS::ManipulatedFlow1), 17.8);
        EXPECT_EQ(el(PS::Disturbance1), c.disturbance);
        EXPECT_EQ(el(PS::AuxValue1), c.aux1);
        // 17.8 L/min on the range 1 to 25 is 70 % (hand-computed; 1e-12 for the percent conversion's rounding).
        EXPECT_NEAR(el(PS::ControllerOutput1), 70.0, 1e-12);
        EXPECT_EQ(el(PS::ControllerOutput1Min), 0.0);
        EXPECT_EQ(el(PS::ControllerOutput1Max), 100.0);
        EXPECT_EQ(el(PS::Disturbance1Min), 0.0);
        EXPECT_EQ(el(PS::Disturbance1Max), 10.0);
        EXPECT_EQ(el(PS::SetPointLimit1Min), 0.5);
        EXPECT_EQ(el(PS::SetPointLimit1Max), 10.0);
        EXPECT_EQ(Process::tankState().SavedFlow, c.disturbance);
        EXPECT_EQ(Process::tankState().PumpStopped, 0.0);

        // The next call steps the model on the CO the window set, converted from percent: 75 % is 19 L/min, and
        // the valve (kind 1) or the first pump lag (kind 2) moves towards it by Dt / lag. The window's values in
        // 22-25 are replaced again.
        el(PS::ControllerOutput1) = 75.0;
        el(PS::Disturbance1Max) = -3.0;
        steps(1);
        EXPECT_EQ(el(PS::SimTime), 2.0);
        EXPECT_DOUBLE_EQ(el(PS::ControllerOutput1), 75.0);
        EXPECT_EQ(el(PS::ControllerOutput1Min), 0.0);
        EXPECT_EQ(el(PS::ControllerOutput1Max), 100.0);
        EXPECT_EQ(el(PS::Disturbance1Max), 10.0);
        if (c.kind == PK::GravityTanks) {
            EXPECT_NEAR(el(PS::ManipulatedFlow1), 17.8 + (19.0 - 17.8) / 25.0, 1e-12); // hand-computed
        } else {
            EXPECT_NEAR(Process::tankState().PumpLagState, 17.8 + (19.0 - 17.8) / 35.0, 1e-12);
        }
    }
}

TEST_F(CaseStudyFixture, GravityTanksFirstStepMatchesTheHandComputation) {
    initialise(1);
    el(PS::ControllerOutput1) = 70.0;
    el(PS::Disturbance1) = 2.0;
    steps(1);
    // Computed outside the code from the Euler step: h1 = 51 + (17.8 - 2.5 sqrt 51) / 10, h = 40 + (17.8 - 2 -
    // 2.5 sqrt 40) / 10; the figures carry nine significant digits, hence the tolerances.
    EXPECT_NEAR(el(PS::ProcessVariable1), 3.99988612, 5e-9);
    EXPECT_NEAR(el(PS::AuxValue1), 15.8111632, 5e-8);
    EXPECT_NEAR(el(PS::AuxValue2), 5.09946429, 5e-9);
    EXPECT_NEAR(el(PS::ManipulatedFlow1), 17.8, 1e-12);
    EXPECT_EQ(el(PS::Disturbance1), 2.0);
}

TEST_F(CaseStudyFixture, PumpedTankIntegratesUntilItsClamp) {
    // CO 50 % is 13 L/min against the feeds 2.5 + 15.3: the level rises by (D + 15.3 - F) / 60 each second,
    // F being the pumped flow of that step, until it is held at 103 (10.3 m).
    initialise(2);
    el(PS::ControllerOutput1) = 50.0;
    double h = level(el(PS::ProcessVariable1));
    int step = 0;
    bool clamped = false;
    for (; step < 2000 && !clamped; ++step) {
        steps(1);
        const double hn = level(el(PS::ProcessVariable1));
        const double expected = h + (2.5 + 15.3 - el(PS::ManipulatedFlow1)) / 60.0;
        if (expected >= 103.0) {
            EXPECT_DOUBLE_EQ(el(PS::ProcessVariable1), 10.3);
            clamped = true;
        } else {
            ASSERT_NEAR(hn, expected, 1e-12) << "step " << step; // one Euler step, rounding only
        }
        if (step == 400) {
            // Both pump lags have settled (residual (1 + n/34) (34/35)^n, about 1e-4 of the 4.8 step), so the
            // slope is the analytic (D + 15.3 - u) / 60.
            EXPECT_NEAR(hn - h, (2.5 + 15.3 - 13.0) / 60.0, 1e-5);
        }
        h = hn;
    }
    ASSERT_TRUE(clamped);
    // The ramp took about (103 - 40) / 0.08 s plus the lags' start; the clamp then holds.
    EXPECT_GT(step, 787);
    EXPECT_LT(step, 900);
    steps(50);
    EXPECT_DOUBLE_EQ(el(PS::ProcessVariable1), 10.3);
}

TEST_F(CaseStudyFixture, GravityTanksDrawOffStopsBelowItsThresholdAndReturnsOnRecovery) {
    // D 10 with CO 0 % drains the lower tank: the draw-off stops in the step whose level falls below 0.25 and
    // comes back, with the flow it had, in the step whose level rises above 0.5 (CO is raised later to make
    // sure the level recovers). A D entered while the pump is stopped is drawn until then and replaced by the
    // saved flow on recovery.
    initialise(1);
    el(PS::ControllerOutput1) = 0.0;
    el(PS::Disturbance1) = 10.0;
    bool stopped = false, userEntered = false;
    int stops = 0, restores = 0;
    for (int step = 0; step < 4000; ++step) {
        if (step == 2500)
            el(PS::ControllerOutput1) = 100.0;
        const double dIn = el(PS::Disturbance1);
        steps(1);
        const double h = level(el(PS::ProcessVariable1));
        if (!stopped && h < 0.25) {
            stopped = true;
            ++stops;
            EXPECT_EQ(el(PS::Disturbance1), 0.0) << "step " << step;
            EXPECT_EQ(Process::tankState().SavedFlow, dIn);
        } else if (stopped && h > 0.5) {
            stopped = false;
            ++restores;
            EXPECT_EQ(el(PS::Disturbance1), 10.0) << "step " << step;
        } else {
            ASSERT_EQ(el(PS::Disturbance1), dIn) << "step " << step;
        }
        EXPECT_EQ(Process::tankState().PumpStopped, stopped ? 1.0 : 0.0);
        if (stopped && !userEntered) {
            el(PS::Disturbance1) = 3.0;
            userEntered = true;
        }
    }
    EXPECT_GE(stops, 1);
    EXPECT_GE(restores, 1);
    EXPECT_TRUE(userEntered);
}

TEST_F(CaseStudyFixture, PumpedTankCutOffSavesTheFlowAtEveryStepBelowItsThreshold) {
    // CO 100 % empties the tank. At every step whose level is below 0.5 the pumped flow is saved and set to 0,
    // whatever the flag says; the first step above 2.5 restores the flow saved last. With the feeds running the
    // level bounces back above 0.5 at once and the cycle repeats; with the brine feed (element 15, an input) and
    // D at 0 the level stays below 0.5, so the cut-off repeats at every step while the lags keep running.
    struct Case {
        double brine;
        int minBelowInARow; // the longest run of steps below 0.5 is at least this
        bool restores;
    } cases[] = {{15.3, 1, true}, {0.0, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brine);
        initialise(2);
        el(PS::ControllerOutput1) = 100.0;
        el(PS::Disturbance1) = 0.0;
        el(PS::AuxValue1) = c.brine;
        int run = 0, longestRun = 0, restores = 0;
        double savedLast = -1.0;
        for (int step = 0; step < 3000; ++step) {
            const Process::TankState before = Process::tankState();
            const double fBefore = el(PS::ManipulatedFlow1);
            steps(1);
            const Process::TankState& after = Process::tankState();
            const double h = level(el(PS::ProcessVariable1));
            // The flow the second pump lag gives this step before any cut-off (it follows the first lag's old value).
            const double lagged = fBefore + (before.PumpLagState - fBefore) / 35.0;
            if (h < 0.5) {
                longestRun = std::max(longestRun, ++run);
                EXPECT_EQ(el(PS::ManipulatedFlow1), 0.0) << "step " << step;
                EXPECT_NEAR(after.SavedFlow, lagged, 1e-12) << "step " << step;
                EXPECT_EQ(after.PumpStopped, 1.0);
                savedLast = after.SavedFlow;
            } else if (before.PumpStopped == 1.0 && h > 2.5) {
                run = 0;
                ++restores;
                EXPECT_EQ(el(PS::ManipulatedFlow1), savedLast) << "step " << step;
                EXPECT_EQ(after.PumpStopped, 0.0);
            } else {
                // Between the thresholds the lags run on: the flow rises again from 0 while the pump is stopped.
                run = 0;
                EXPECT_NEAR(el(PS::ManipulatedFlow1), lagged, 1e-12) << "step " << step;
            }
            ASSERT_GE(h, 0.0);
        }
        EXPECT_GE(longestRun, c.minBelowInARow);
        EXPECT_EQ(restores > 0, c.restores);
    }
}

TEST_F(CaseStudyFixture, TankLevelsNeverGoNegative) {
    // Kind 1 with the draw-off at its maximum and no inflow, kind 2 with the pump at its maximum: no level
    // below 0 and no fault, the outflows staying finite.
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        initialise(kind);
        el(PS::ControllerOutput1) = kind == PK::GravityTanks ? 0.0 : 100.0;
        el(PS::Disturbance1) = kind == PK::GravityTanks ? 10.0 : 0.0;
        for (int step = 0; step < 1500; ++step) {
            steps(1);
            ASSERT_GE(el(PS::ProcessVariable1), 0.0);
            ASSERT_TRUE(std::isfinite(el(PS::AuxValue1)));
            ASSERT_GE(Process::tankState().UpperLevel, 0.0);
        }
    }
}
