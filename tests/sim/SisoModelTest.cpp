// The single-loop custom process through the process frame: loading and reading back its model, the
// initialisation, step responses of both channels, the dead time in whole steps, the schedules at the
// operating point, PV limits with noise, a redesign during a run, and models that would break the arithmetic.
#include "SisoModel.h"
#include "Process.h"
#include "ProgramState.h"
#include "SisoModelLayout.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Parameter n (SM::Gain ... SM::UnderdampedTau) of level L of channel column c.
double& param(SisoModelRecord& m, int L, int n, int c) { return m(SM::levelRow(L, n), c); }

// Both channels first order (process K 2, T1 10; disturbance K 1, T1 10), ranges PV 0-100 start 50, CO 0-100
// start 40, D 0-20 start 5, bases 20/50/80, every level the same.
SisoModelRecord firstOrderModel() {
    SisoModelRecord m;
    for (int L = 1; L <= 3; ++L) {
        m(SM::basisRow(SM::ProcessChannel), L) = m(SM::basisRow(SM::DisturbanceChannel), L) = 20.0 + 30.0 * (L - 1);
        param(m, L, SM::Gain, 1) = 2.0;
        param(m, L, SM::Tau1, 1) = 10.0;
        param(m, L, SM::Gain, 2) = 1.0;
        param(m, L, SM::Tau1, 2) = 10.0;
    }
    const double ranges[3][3] = {{0, 0, 0}, {100, 100, 20}, {50, 40, 5}}; // rows min, max, start; columns PV, CO, D
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m(SM::MinRow + i, SM::PVColumn + j) = ranges[i][j];
    return m;
}

class SisoModelFixture : public ::testing::Test {
  protected:
    double& el(int n) { return run().ProcessState.element(n); }
    // The custom window's sequence: the model is loaded, then one call with SimTime 0 initialises.
    void start(const SisoModelRecord& m, double Dt = 1.0, double noise = 0.0) {
        el(PS::ProcessKind) = 7;
        el(PS::SampleTime) = Dt;
        el(PS::IntegrationStep) = Dt;
        el(PS::NoiseSpan1) = noise;
        Process::working().IntegrationStep = Dt;
        Process::SetSisoModel(m);
        el(PS::SimTime) = 0.0;
        Process::StepProcess(run().ProcessState);
    }
    double step() {
        Process::StepProcess(run().ProcessState);
        return el(PS::ProcessVariable1);
    }
    bool recordFinite() {
        for (int n = 0; n < ProcessStateRecord::size; ++n)
            if (!std::isfinite(el(n)))
                return false;
        return true;
    }
};

} // namespace

TEST_F(SisoModelFixture, GetReturnsExactlyTheCellsSetLoaded) {
    SisoModelRecord in;
    for (int n = 0; n < SisoModelRecord::size; ++n)
        in.element(n) = 1000.0 + n; // every cell different
    Process::SetSisoModel(in);
    SisoModelRecord out;
    out.fill(-7.0);
    Process::GetSisoModel(out);
    for (int r = 1; r <= SM::Rows; ++r) {
        for (int c = 1; c <= SM::Columns; ++c) {
            const bool channelCell = r <= SM::StartRow || (r >= SM::FirstLevelRow && r <= SM::IntegratorRow);
            const bool rangeCell = r >= SM::basisRow(SM::ProcessChannel) && r <= SM::StartRow;
            const bool written = (c <= SM::Channels && channelCell) || (c == SM::DColumn && rangeCell);
            EXPECT_EQ(out(r, c), written ? in(r, c) : -7.0) << "cell (" << r << ", " << c << ")";
        }
    }
    // The ranges are the frame's limits: CO (4,2)-(5,2), D (4,3)-(5,3), SP = PV (4,1)-(5,1).
    const Process::WorkingCopies& w = Process::working();
    EXPECT_EQ(w.COLow, in(SM::MinRow, SM::COColumn));
    EXPECT_EQ(w.COHigh, in(SM::MaxRow, SM::COColumn));
    EXPECT_EQ(w.DistLow, in(SM::MinRow, SM::DColumn));
    EXPECT_EQ(w.DistHigh, in(SM::MaxRow, SM::DColumn));
    EXPECT_EQ(w.SPLow, in(SM::MinRow, SM::PVColumn));
    EXPECT_EQ(w.SPHigh, in(SM::MaxRow, SM::PVColumn));
}

TEST_F(SisoModelFixture, InitialisationRestsAtTheStartValues) {
    SisoModelRecord m = firstOrderModel();
    param(m, 1, SM::DeadTime, 1) = 3.0; // dead times do not disturb the rest
    param(m, 1, SM::DeadTime, 2) = 2.0;
    start(m, 0.5);
    EXPECT_EQ(el(PS::ControllerOutput1), 40.0);
    EXPECT_EQ(el(PS::ManipulatedFlow1), 40.0);
    EXPECT_EQ(el(PS::Disturbance1), 5.0);
    EXPECT_EQ(el(PS::ProcessVariable1), 50.0);
    EXPECT_EQ(el(PS::SetPoint1), 50.0);
    EXPECT_EQ(el(PS::SimTime), 0.5);
    EXPECT_EQ(el(PS::IntegrationStep), 0.5); // kind 7 keeps its step
    EXPECT_EQ(el(PS::ControllerOutput1Min), 0.0);
    EXPECT_EQ(el(PS::ControllerOutput1Max), 100.0);
    EXPECT_EQ(el(PS::Disturbance1Max), 20.0);
    EXPECT_EQ(el(PS::SetPointLimit1Max), 100.0);
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(step(), 50.0) << n; // inputs at rest, no noise: exactly the start value
    EXPECT_EQ(Process::customProcess().ProcessChannel.State.DelaySamples, 6);
    EXPECT_EQ(Process::customProcess().DisturbanceChannel.State.DelaySamples, 4);

    // A cleared kind runs the custom model too (its CO then counts in percent of the model's 0-100 range).
    el(PS::ProcessKind) = 0.0;
    el(PS::ControllerOutput1) = 41.0;
    for (int n = 0; n < 7; ++n)
        step();
    EXPECT_NEAR(el(PS::ProcessVariable1), 50.0 + 2.0 * 0.05, 1e-12); // after the 6-step dead time, K Dt / T1
}

TEST_F(SisoModelFixture, StepsOfCOAndDFollowTheFirstOrderResponse) {
    // Process K 2, T1 10, Dt 1, CO 40 -> 41: PV moves 2 (1 - 0.9^n), 1.3026431198 after 10 steps; settles at
    // 50 + K x 1. Then D 5 -> 9 with K 1 adds 4 (1 - 0.9^n).
    start(firstOrderModel());
    el(PS::ControllerOutput1) = 41.0;
    for (int n = 1; n <= 200; ++n) {
        const double pv = step();
        ASSERT_NEAR(pv, 50.0 + 2.0 * (1.0 - std::pow(0.9, n)), 1e-12) << n;
        if (n == 10) {
            EXPECT_NEAR(pv - 50.0, 1.3026431198, 1e-10);
        }
    }
    EXPECT_NEAR(el(PS::ProcessVariable1), 52.0, 1e-8);
    EXPECT_EQ(el(PS::ControllerOutput1), 41.0); // CO in the model's own units
    el(PS::Disturbance1) = 9.0;
    for (int n = 1; n <= 30; ++n)
        ASSERT_NEAR(step(), 52.0 + 4.0 * (1.0 - std::pow(0.9, n)), 1e-8) << n;
}

TEST_F(SisoModelFixture, DeadTimeRoundsToWholeStepsHalvesToEven) {
    struct Case {
        double TD, Dt;
        int steps; // hand-computed
    } cases[] = {{2.5, 1.0, 2}, {3.5, 1.0, 4}, {1.0, 0.5, 2}, {0.75, 0.5, 2}, {0.0, 1.0, 0}};
    for (const Case& c : cases) {
        SisoModelRecord m = firstOrderModel();
        param(m, 1, SM::DeadTime, 1) = c.TD;
        start(m, c.Dt);
        el(PS::ControllerOutput1) = 41.0;
        // The response is the undelayed one shifted by exactly `steps` steps.
        const double first = 50.0 + 2.0 * c.Dt / 10.0;
        for (int n = 1; n <= c.steps; ++n)
            EXPECT_EQ(step(), 50.0) << "TD " << c.TD << " step " << n;
        EXPECT_NEAR(step(), first, 1e-12) << "TD " << c.TD;
    }
}

TEST_F(SisoModelFixture, ZeroStepAtLoadCountsAsOne) {
    SisoModelRecord m = firstOrderModel();
    param(m, 1, SM::DeadTime, 1) = 7.0;
    Process::working().IntegrationStep = 0.0;
    Process::SetSisoModel(m);
    EXPECT_EQ(Process::working().IntegrationStep, 1.0);
    EXPECT_EQ(Process::customProcess().ProcessChannel.State.DelaySamples, 7);
}

TEST_F(SisoModelFixture, LinearFormsIgnoreTheOperatingPointScheduledFormsFollowIt) {
    // T1 of levels 10 / 15 / 20 over the basis 20 / 50 / 80; PV start 35 lies halfway between the low and
    // middle level: the scheduled forms use T1 = 12.5 (hand-computed), the linear forms the level-1 value 10.
    struct Case {
        double form, T1;
    } cases[] = {{0, 10.0}, {1, 12.5}, {2, 10.0}, {3, 12.5}};
    for (const Case& c : cases) {
        SisoModelRecord m = firstOrderModel();
        m(SM::FormRow, SM::ProcessChannel) = c.form;
        m(SM::StartRow, SM::PVColumn) = 35.0;
        for (int L = 1; L <= 3; ++L) {
            param(m, L, SM::Tau1, 1) = 5.0 + 5.0 * L;
            param(m, L, SM::NaturalPeriod, 1) = 10.0; // natural period and damping for the underdamped forms
            param(m, L, SM::Damping, 1) = 0.7;
        }
        start(m);
        step();
        EXPECT_DOUBLE_EQ(Process::customProcess().ProcessChannel.T1, c.T1) << "form " << c.form;
    }

    // Scheduled form, gains 1 / 2 / 4 over 20 / 50 / 80 from PV 20, a step of 10 in CO: the effective gain
    // rises with the output, so PV ends above 20 + 1 x 10 (level 1 alone) and below 20 + 4 x 10.
    SisoModelRecord m = firstOrderModel();
    m(SM::FormRow, SM::ProcessChannel) = 1.0;
    m(SM::StartRow, SM::PVColumn) = 20.0;
    param(m, 1, SM::Gain, 1) = 1.0;
    param(m, 2, SM::Gain, 1) = 2.0;
    param(m, 3, SM::Gain, 1) = 4.0;
    start(m);
    el(PS::ControllerOutput1) = 50.0;
    for (int n = 0; n < 300; ++n)
        step();
    EXPECT_GT(el(PS::ProcessVariable1), 31.0);
    EXPECT_LT(el(PS::ProcessVariable1), 60.0);
}

TEST_F(SisoModelFixture, NoisyPVStaysWithinItsRange) {
    SisoModelRecord m = firstOrderModel();
    m(SM::MinRow, SM::PVColumn) = 45.0;
    m(SM::MaxRow, SM::PVColumn) = 55.0;
    start(m, 1.0, 5000.0); // noise of standard deviation 100, far beyond the range
    bool hitLow = false, hitHigh = false;
    for (int n = 0; n < 500; ++n) {
        const double pv = step();
        ASSERT_GE(pv, 45.0);
        ASSERT_LE(pv, 55.0);
        hitLow |= pv == 45.0;
        hitHigh |= pv == 55.0;
    }
    EXPECT_TRUE(hitLow && hitHigh);
    EXPECT_EQ(Process::customProcess().NoiseFreePV, 50.0); // the noise never enters the model
}

TEST_F(SisoModelFixture, UnknownFormFreezesItsChannel) {
    SisoModelRecord m = firstOrderModel();
    m(SM::FormRow, SM::ProcessChannel) = 5.0;
    start(m);
    el(PS::ControllerOutput1) = 90.0;
    el(PS::Disturbance1) = 15.0;
    for (int n = 1; n <= 10; ++n) // only the disturbance channel moves
        ASSERT_NEAR(step(), 50.0 + 10.0 * (1.0 - std::pow(0.9, n)), 1e-9);
}

TEST_F(SisoModelFixture, RedesignDuringARunContinuesWithoutAJump) {
    // Both channels with dead times, the run at a steady state away from the start values; loading the same
    // model again refills the rings with what each channel delivers, so PV stays where it is.
    SisoModelRecord m = firstOrderModel();
    param(m, 1, SM::DeadTime, 1) = 8.0;
    param(m, 1, SM::DeadTime, 2) = 5.0;
    start(m);
    el(PS::ControllerOutput1) = 45.0; // +10 in PV
    el(PS::Disturbance1) = 12.0;      // +7 in PV
    for (int n = 0; n < 400; ++n)
        step();
    const double steady = el(PS::ProcessVariable1);
    EXPECT_NEAR(steady, 67.0, 1e-9);
    SisoModelRecord same;
    Process::GetSisoModel(same);
    Process::SetSisoModel(same);
    for (int n = 0; n < 30; ++n)
        ASSERT_NEAR(step(), steady, 1e-9) << n;
}

TEST_F(SisoModelFixture, ModelsThatWouldBreakTheArithmeticRunFinite) {
    struct Case {
        const char* name;
        double form;
        double T1[3]; // per level
        double P[3];
        double TD[3];
        double basis[3];
    } cases[] = {
        {"zero lag", 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {20, 50, 80}},
        {"negative lag", 0, {-5, -5, -5}, {0, 0, 0}, {0, 0, 0}, {20, 50, 80}},
        {"tiny lag", 0, {1e-12, 1e-12, 1e-12}, {0, 0, 0}, {0, 0, 0}, {20, 50, 80}},
        {"lag scheduled through zero", 1, {10, 1, -8}, {0, 0, 0}, {0, 0, 0}, {20, 50, 80}},
        {"tiny natural period", 2, {0, 0, 0}, {1e-9, 1e-9, 1e-9}, {0, 0, 0}, {20, 50, 80}},
        {"period scheduled negative", 3, {0, 0, 0}, {10, 0.1, -50}, {0, 0, 0}, {20, 50, 80}},
        {"basis in neither order", 3, {0, 0, 0}, {10, 10, 10}, {3, 3, 3}, {20, 80, 50}},
        {"dead time of 10^7 steps", 0, {10, 10, 10}, {0, 0, 0}, {1e7, 1e7, 1e7}, {20, 50, 80}},
        {"dead time scheduled to 10^300", 1, {10, 10, 10}, {0, 0, 0}, {0, 1e150, 1e300}, {20, 50, 80}},
        {"dead time scheduled negative", 1, {10, 10, 10}, {0, 0, 0}, {5, -1e6, -1e9}, {20, 50, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Process::resetModuleState();
        SisoModelRecord m = firstOrderModel();
        m(SM::FormRow, SM::ProcessChannel) = m(SM::FormRow, SM::DisturbanceChannel) = c.form;
        for (int L = 1; L <= 3; ++L) {
            m(SM::basisRow(SM::ProcessChannel), L) = m(SM::basisRow(SM::DisturbanceChannel), L) = c.basis[L - 1];
            for (int col = 1; col <= 2; ++col) {
                param(m, L, SM::Gain, col) = 3.0 * L;
                param(m, L, SM::Tau1, col) = c.T1[L - 1];
                param(m, L, SM::DeadTime, col) = c.TD[L - 1];
                param(m, L, SM::NaturalPeriod, col) = c.P[L - 1];
                param(m, L, SM::Damping, col) = 0.4;
            }
        }
        start(m, 1.0, 2.0);
        for (int n = 0; n < 3000; ++n) {
            el(PS::ControllerOutput1) = n % 200 < 100 ? 90.0 : 10.0; // keeps the schedules swinging
            el(PS::Disturbance1) = n % 70 < 35 ? 0.0 : 20.0;
            step();
            ASSERT_TRUE(recordFinite()) << "step " << n;
            ASSERT_TRUE(std::isfinite(Process::customProcess().NoiseFreePV)) << "step " << n;
            const Process::SisoChannelState& s = Process::customProcess().ProcessChannel.State;
            ASSERT_TRUE(s.DelaySamples >= 0 && s.DelaySamples <= Process::kSisoRingLength);
        }
    }
}
