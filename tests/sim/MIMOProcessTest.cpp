// The multi-tank process: initialisation, the steady state, the pump range, the module's own signal clamps and
// conversions, the draw-off cut-off, the measurement noise and the guards against values that are no number.
#include "MIMOProcess.h"
#include "Process.h"
#include "ProgramState.h"
#include "SignalGenerator.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace corvane;

namespace {

class MIMOProcessTest : public ::testing::Test {
  protected:
    ProcessStateRecord& ps() { return run().ProcessState; }
    double& el(int n) { return run().ProcessState.element(n); }

    // The window's initialising call, noise off.
    void initialise(double T = 1.0, double Dt = 0.1) {
        el(PS::ProcessKind) = 9;
        el(PS::SampleTime) = T;
        el(PS::IntegrationStep) = Dt;
        el(PS::NoiseSpan1) = 0.0;
        el(PS::NoiseSpan2) = 0.0;
        el(PS::SimTime) = 0.0;
        MIMOProcess::StepProcess(ps());
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            MIMOProcess::StepProcess(ps());
    }
    bool recordFinite() {
        for (int n = 0; n < ProcessStateRecord::size; ++n)
            if (!std::isfinite(el(n)))
                return false;
        return true;
    }

    // A table with every signal in mode 0, for tests that switch one row on.
    SignalTable quietTable() {
        SignalTable t("test");
        return t;
    }
};

// The analytic steady state at pump flows 13.3 L/min and draw-offs 1 L/min: each upper tank drains through
// 6.6 sqrt(h); each lower tank takes its two feeds less the draw-off out through its own outlet.
struct SteadyState {
    double upper, lower1, lower2;
};
SteadyState analyticSteadyState() {
    const double rootUpper = 13.3 / (4.8 + 1.8); // the same for both upper tanks (2.8 + 3.8 = 6.6 too)
    const double out1 = (4.8 + 2.8) * rootUpper - 1.0;
    const double out2 = (1.8 + 3.8) * rootUpper - 1.0;
    return {rootUpper * rootUpper, (out1 / 7.7) * (out1 / 7.7), (out2 / 5.7) * (out2 / 5.7)};
}

} // namespace

TEST_F(MIMOProcessTest, InitialisationPublishesTheSteadyStateWhateverTheCallerWrote) {
    // Whatever the window left in the model's elements is replaced; T, Dt and elements 36, 37 stay as given.
    for (int n : {5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 31, 32, 33, 34, 35})
        el(n) = 99.0;
    el(PS::AuxValue6) = 7.5;
    el(PS::AuxValue7) = 8.5;
    el(PS::ControllerOutput1Min) = 5.0; // narrows nothing yet: the pumps' range is set by the initialisation
    initialise(2.0, 0.1);

    EXPECT_DOUBLE_EQ(el(PS::SimTime), 0.1);
    EXPECT_EQ(el(PS::SampleTime), 2.0);
    EXPECT_EQ(el(PS::IntegrationStep), 0.1);
    EXPECT_EQ(el(PS::AuxValue6), 7.5);
    EXPECT_EQ(el(PS::AuxValue7), 8.5);
    struct Expect {
        int element;
        double value;
    } expected[] = {
        {PS::ProcessVariable1, 3.4563},
        {PS::SetPoint1, 3.4563},
        {PS::ProcessVariable2, 3.256},
        {PS::SetPoint2, 3.256},
        {PS::Disturbance1, 1.0},
        {PS::Disturbance2, 1.0},
        {PS::ManipulatedFlow1, 13.3},
        {PS::ManipulatedFlow2, 13.3},
        {PS::AuxValue1, 9.673},
        {PS::AuxValue2, 3.63},
        {PS::AuxValue3, 5.642},
        {PS::AuxValue4, 7.658},
        {PS::AuxValue5, 14.32},
        {PS::SecondarySetPoint, 10.285},
        // CO = 100 (13.3 - 1) / (21 - 1)
        {PS::ControllerOutput1, 61.5},
        {PS::ControllerOutput2, 61.5},
        {PS::ControllerOutput1Min, 0.0},
        {PS::ControllerOutput1Max, 100.0},
        {PS::ControllerOutput2Min, 0.0},
        {PS::ControllerOutput2Max, 100.0},
    };
    for (const Expect& e : expected)
        EXPECT_NEAR(el(e.element), e.value, 1e-12) << "element " << e.element; // stored constants, rounding only
}

TEST_F(MIMOProcessTest, LevelsSettleAtTheAnalyticSteadyState) {
    initialise();
    steps(5000);
    const SteadyState ss = analyticSteadyState();
    // The analytic values agree with the published figures to their last digit.
    EXPECT_NEAR(ss.lower1, 3.45629, 1e-5);
    EXPECT_NEAR(ss.lower2, 3.25571, 1e-5);
    EXPECT_NEAR(ss.upper, 4.06084, 1e-5);
    // 5000 steps of 0.1 min from the rounded initial state: within 0.001 of the steady state.
    const MIMOProcess::ModuleState& s = MIMOProcess::state();
    EXPECT_NEAR(s.LowerLevel1, ss.lower1, 1e-3);
    EXPECT_NEAR(s.LowerLevel2, ss.lower2, 1e-3);
    EXPECT_NEAR(s.UpperLevel1, ss.upper, 1e-3);
    EXPECT_NEAR(s.UpperLevel2, ss.upper, 1e-3);
    // Noise off: the PVs are the levels; elements 36, 37 publish the upper levels.
    EXPECT_EQ(el(PS::ProcessVariable1), s.LowerLevel1);
    EXPECT_EQ(el(PS::ProcessVariable2), s.LowerLevel2);
    EXPECT_EQ(el(PS::AuxValue6), s.UpperLevel1);
    EXPECT_EQ(el(PS::AuxValue7), s.UpperLevel2);
    EXPECT_EQ(el(PS::Disturbance1), 1.0);
}

TEST_F(MIMOProcessTest, ControllerOutputDrivesThePumpAcrossItsRange) {
    struct Case {
        double co;
        double pumpFlow;
    } cases[] = {{100.0, 21.0}, {0.0, 1.0}, {50.0, 11.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.co);
        initialise();
        el(PS::ControllerOutput1) = c.co;
        el(PS::ControllerOutput2) = c.co;
        MIMOProcess::StepProcess(ps());
        EXPECT_NEAR(MIMOProcess::state().PumpFlow1, c.pumpFlow, 1e-12);
        EXPECT_NEAR(MIMOProcess::state().PumpFlow2, c.pumpFlow, 1e-12);
        // One pump-lag step of 0.1 min with a 10 min time constant from 13.3.
        EXPECT_NEAR(el(PS::ManipulatedFlow1), 13.3 + (c.pumpFlow - 13.3) * 0.01, 1e-12);
        EXPECT_NEAR(el(PS::ControllerOutput1), c.co, 1e-12);
    }
}

TEST_F(MIMOProcessTest, SignalsAreClampedToTheModulesOwnRanges) {
    initialise();
    // Window limits in the record play no part in the module's clamps.
    el(PS::SetPointLimit1Max) = 50.0;
    el(PS::Disturbance1Max) = 50.0;
    SignalTable t = quietTable();
    // SP1 ramp of 1 m/min towards 12; SP2 ramp down towards -1; CO1 sine 90 +- 20 % (clipped at 21 L/min).
    t(SS::SP1, SS::Mode) = 2;
    t(SS::SP1, SS::RampRate) = 1.0;
    t(SS::SP1, SS::RampFinalValue) = 12.0;
    t(SS::SP2, SS::Mode) = 2;
    t(SS::SP2, SS::RampRate) = -1.0;
    t(SS::SP2, SS::RampFinalValue) = -1.0;
    t(SS::CO1, SS::Mode) = 1;
    t(SS::CO1, SS::SineMean) = 90.0;
    t(SS::CO1, SS::SineAmplitude) = 20.0;
    t(SS::CO1, SS::SinePeriod) = 2.0;
    MIMOProcess::SetSignals(t);

    double spMax = 0.0, spMin = 100.0, pumpMax = 0.0, pumpMin = 100.0;
    for (int i = 0; i < 200; ++i) {
        // A disturbance step is written by the window straight into the record; the module holds it at 4.
        el(PS::Disturbance1) = 5.0;
        el(PS::Disturbance2) = -2.0;
        MIMOProcess::StepProcess(ps());
        EXPECT_EQ(el(PS::Disturbance1), 4.0);
        EXPECT_EQ(el(PS::Disturbance2), 0.0);
        spMax = std::max(spMax, el(PS::SetPoint1));
        spMin = std::min(spMin, el(PS::SetPoint2));
        pumpMax = std::max(pumpMax, MIMOProcess::state().PumpFlow1);
        pumpMin = std::min(pumpMin, MIMOProcess::state().PumpFlow1);
    }
    // 200 steps of 0.1 min at 1 m/min would go past both ends.
    EXPECT_EQ(spMax, 10.0);
    EXPECT_EQ(el(PS::SetPoint1), 10.0);
    EXPECT_EQ(spMin, 0.1);
    EXPECT_EQ(el(PS::SetPoint2), 0.1);
    EXPECT_EQ(pumpMax, 21.0);
    // The low end of the sine: 1 + 20 x 0.7 = 15 L/min, reached to within the sampling of the period.
    EXPECT_NEAR(pumpMin, 15.0, 1e-3);
}

TEST_F(MIMOProcessTest, ControllerOutputSignalsAreConvertedToPumpFlow) {
    initialise(1.0, 0.125); // a step that binary fractions hold exactly, so switch times compare exactly
    SignalTable t = quietTable();
    // A ramp of 1 %/min on CO1 moves pump 1 by 0.2 L/min per minute (20 L/min span), applied as rate x Dt.
    t(SS::CO1, SS::Mode) = 2;
    t(SS::CO1, SS::RampRate) = 1.0;
    t(SS::CO1, SS::RampFinalValue) = 100.0;
    // A PRBS of 50 +- 10 % with a pulse of 2 min and no span on CO2: 9 or 13 L/min, switching every 2.125 min.
    t(SS::CO2, SS::Mode) = 3;
    t(SS::CO2, SS::PRBSMean) = 50.0;
    t(SS::CO2, SS::PRBSAmplitude) = 10.0;
    t(SS::CO2, SS::PulseDuration) = 2.0;
    t(SS::CO2, SS::PulseSpan) = 0.0;
    MIMOProcess::SetSignals(t);
    EXPECT_NEAR(MIMOProcess::heldSignal(MIMOProcess::CO1).Used.Rate, 0.2, 1e-15);
    EXPECT_NEAR(MIMOProcess::heldSignal(MIMOProcess::CO1).Used.FinalValue, 21.0, 1e-15);
    EXPECT_EQ(MIMOProcess::heldSignal(MIMOProcess::CO1).Given.Rate, 1.0);

    std::vector<int> switches;
    double previous = MIMOProcess::state().PumpFlow2;
    for (int i = 1; i <= 50; ++i) {
        MIMOProcess::StepProcess(ps());
        const double pump2 = MIMOProcess::state().PumpFlow2;
        if (pump2 != previous)
            switches.push_back(i);
        previous = pump2;
        EXPECT_TRUE(pump2 == 9.0 || pump2 == 13.0) << pump2;
    }
    // 6.25 minutes of ramp: 13.3 + 0.2 x 6.25 (hand-computed; rounding of 50 additions only).
    EXPECT_NEAR(MIMOProcess::state().PumpFlow1, 14.55, 1e-9);
    // The PRBS switches at once, then every pulse duration + Dt = 17 steps.
    EXPECT_EQ(switches, (std::vector<int>{1, 18, 35}));
}

TEST_F(MIMOProcessTest, SetSignalsRestartsEveryPrbsAndKeepsAnUnchangedSine) {
    initialise();
    SignalTable t = quietTable();
    t(SS::D1, SS::Mode) = 1;
    t(SS::D1, SS::SineMean) = 2.0;
    t(SS::D1, SS::SineAmplitude) = 1.0;
    t(SS::D1, SS::SinePeriod) = 5.0;
    t(SS::SP2, SS::Mode) = 3;
    t(SS::SP2, SS::PRBSMean) = 3.0;
    t(SS::SP2, SS::PRBSAmplitude) = 0.5;
    t(SS::SP2, SS::PulseDuration) = 10.0;
    MIMOProcess::SetSignals(t);
    steps(7);
    const double sineElapsed = MIMOProcess::heldSignal(MIMOProcess::D1).ElapsedTime;
    EXPECT_NEAR(sineElapsed, 0.7, 1e-12);
    EXPECT_GT(MIMOProcess::heldSignal(MIMOProcess::SP2).NextSwitch, 0.0);

    // Only the sine's PRBS columns change: the sine keeps its phase; the unchanged PRBS restarts.
    t(SS::D1, SS::PRBSMean) = 3.0;
    MIMOProcess::SetSignals(t);
    EXPECT_EQ(MIMOProcess::heldSignal(MIMOProcess::D1).ElapsedTime, sineElapsed);
    EXPECT_EQ(MIMOProcess::heldSignal(MIMOProcess::SP2).ElapsedTime, 0.0);
    EXPECT_EQ(MIMOProcess::heldSignal(MIMOProcess::SP2).NextSwitch, 0.0);

    // A new sine amplitude restarts it from its mean.
    t(SS::D1, SS::SineAmplitude) = 1.5;
    MIMOProcess::SetSignals(t);
    EXPECT_EQ(MIMOProcess::heldSignal(MIMOProcess::D1).ElapsedTime, 0.0);
    MIMOProcess::StepProcess(ps());
    EXPECT_NEAR(el(PS::Disturbance1), 2.0, 1e-12);
}

TEST_F(MIMOProcessTest, DrawOffIsCutOffAndRestoredAtItsSavedValue) {
    struct Loop {
        int co, disturbance, feed; // the feed from the upper tank of the same number
        MIMOProcess::Signal name;
    } loops[] = {{PS::ControllerOutput1, PS::Disturbance1, PS::AuxValue1, MIMOProcess::D1},
                 {PS::ControllerOutput2, PS::Disturbance2, PS::AuxValue4, MIMOProcess::D2}};
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.co);
        MIMOProcess::resetModuleState();
        initialise();
        // Pump at its minimum: the upper tank drains until its feed to the lower tank falls to 1 L/min.
        int cutAt = 0;
        double feedBefore = el(loop.feed);
        for (int i = 1; i <= 20000 && cutAt == 0; ++i) {
            el(loop.co) = 0.0;
            MIMOProcess::StepProcess(ps());
            if (el(loop.disturbance) == 0.0) {
                cutAt = i;
                EXPECT_GT(feedBefore, 1.0); // not above the draw-off only from this step on
                EXPECT_LE(el(loop.feed), 1.0);
            }
            feedBefore = el(loop.feed);
        }
        ASSERT_GT(cutAt, 0);
        // While it is off, a draw-off the caller writes is used but does not replace the saved one.
        el(loop.disturbance) = 3.0;
        int restoredAt = 0;
        for (int i = 1; i <= 20000 && restoredAt == 0; ++i) {
            el(loop.co) = 100.0;
            MIMOProcess::StepProcess(ps());
            if (el(loop.feed) > 1.0) {
                restoredAt = i;
                EXPECT_EQ(el(loop.disturbance), 1.0);
            }
        }
        ASSERT_GT(restoredAt, 0);
        MIMOProcess::StepProcess(ps());
        EXPECT_EQ(el(loop.disturbance), 1.0);
    }
}

TEST_F(MIMOProcessTest, MeasurementNoiseDrawsForPV2First) {
    initialise();
    // The two draws the step will take, from the same start of the sequence.
    Process::seedRandom(7u);
    const double g1 = Process::GaussianRandom();
    const double g2 = Process::GaussianRandom();
    Process::seedRandom(7u);
    el(PS::NoiseSpan1) = 1.0;
    el(PS::NoiseSpan2) = 2.0;
    MIMOProcess::StepProcess(ps());
    const MIMOProcess::ModuleState& s = MIMOProcess::state();
    EXPECT_NEAR(el(PS::ProcessVariable2), s.LowerLevel2 + 2.0 * g1 * 50.0 / 250.0, 1e-12);
    EXPECT_NEAR(el(PS::ProcessVariable1), s.LowerLevel1 + 1.0 * g2 * 50.0 / 250.0, 1e-12);
}

TEST_F(MIMOProcessTest, DefaultSignalsReachTheModuleThroughTheGenerator) {
    initialise();
    SignalGenerator::SetSignalDefaults(61.5, 1.0, 3.4563, 40.0, 3.256, 1.0);
    // CO2's mean of 40 % is 1 + 0.4 x 20 L/min; the process runs in its own time unit: period 200 Dt.
    EXPECT_EQ(MIMOProcess::heldSignal(MIMOProcess::CO2).Given.SineMean, 40.0);
    EXPECT_NEAR(MIMOProcess::heldSignal(MIMOProcess::CO2).Used.SineMean, 9.0, 1e-12);
    EXPECT_NEAR(MIMOProcess::heldSignal(MIMOProcess::SP2).Used.Period, 20.0, 1e-12);
    EXPECT_EQ(MIMOProcess::heldSignal(MIMOProcess::D2).Used.SineMean, 1.0);
}

TEST_F(MIMOProcessTest, NoPumpSpanKeepsThePreviousPercentAndNothingIsNotANumber) {
    initialise();
    // CO max 0: the pump range collapses to a point, so there is no percent to publish.
    el(PS::ControllerOutput1Max) = 0.0;
    el(PS::ControllerOutput1) = 40.0;
    MIMOProcess::StepProcess(ps());
    EXPECT_EQ(el(PS::ControllerOutput1), 40.0);
    EXPECT_EQ(el(PS::ControllerOutput1Min), 0.0);
    EXPECT_EQ(el(PS::ControllerOutput1Max), 100.0);
    EXPECT_TRUE(recordFinite());
    steps(10);
    EXPECT_TRUE(recordFinite());

    // A draw-off that is no number is not taken; a step so long that flows overflow is not kept.
    initialise();
    el(PS::Disturbance1) = std::nan("");
    MIMOProcess::StepProcess(ps());
    EXPECT_EQ(el(PS::Disturbance1), 1.0);
    const MIMOProcess::ModuleState before = MIMOProcess::state();
    el(PS::ManipulatedFlow1) = 1e300; // the pump lag then overflows
    el(PS::IntegrationStep) = 1e308;
    MIMOProcess::StepProcess(ps());
    EXPECT_EQ(MIMOProcess::state().LowerLevel1, before.LowerLevel1);
    EXPECT_EQ(MIMOProcess::state().UpperLevel2, before.UpperLevel2);
    el(PS::IntegrationStep) = 0.1;
    EXPECT_TRUE(recordFinite());
}
