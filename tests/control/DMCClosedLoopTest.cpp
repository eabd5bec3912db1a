// DMC closing the loop on a first-order-plus-dead-time process built from the transfer-function stepper, in the
// window's order of work per control sample: the model steps with the output held, the history feed, then
// Controller1 with the DMC move.
#include "DMCFixture.h"
#include "TransferFunctionStepper.h"

#include <algorithm>
#include <cmath>

using namespace corvane;
using corvane::test::DMCSettings;
using corvane::test::DMCTest;
namespace Q = corvane::QDMCControlLaw;

namespace {

// The process K e^(-theta s) / (tau s + 1) at rest on (u0, y0) with the integration step Dt.
struct Plant {
    TransferFunctionState<5000> state;
    TransferFunctionParameters p;
    double previousInput;

    Plant(double K, double tau, double theta, double Dt, double u0, double y0) : previousInput(u0) {
        p.K = {K, K, K};
        p.T1 = tau;
        p.Dt = Dt;
        p.u0 = u0;
        p.y0 = y0;
        p.Form = 0.0;
        state.DelaySamples = delaySamplesFor<5000>(theta, Dt, 0);
        state.initialise(y0);
    }
    double runSample(double CO, int steps) {
        for (int i = 0; i < steps; ++i) {
            StepTransferFunction(state, CO, previousInput, p);
            previousInput = CO;
        }
        return state.ChannelOut;
    }
};

constexpr double kK = 2.0, kTau = 10.0, kTheta = 2.0, kDt = 0.1, kT = 1.0;
constexpr double kU0 = 25.0, kY0 = 50.0;

// Puts the custom single-loop process (kind 7, its own time unit) at rest and loads a DMC record whose model is
// the plant's.
void startLoop(const DMCSettings& s, double coMin = 0.0, double coMax = 100.0) {
    test::setChannel(7, 1, 1, {.gain = kK, .tau1 = kTau, .deadTime = kTheta});
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 7;
    ps.element(PS::SampleTime) = kT;
    ps.element(PS::IntegrationStep) = kDt;
    ps.element(PS::ProcessVariable1) = kY0;
    ps.element(PS::SetPoint1) = kY0;
    ps.element(PS::ControllerOutput1) = kU0;
    ps.element(PS::ControllerOutput1Min) = coMin;
    ps.element(PS::ControllerOutput1Max) = coMax;
    ControllerArray a = test::dmcRecord(s);
    Controller1().LoadControllerState(a);
    ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
}

// One control sample; returns the new CO.
double sample(Plant& plant, double SP) {
    ProcessStateRecord& ps = run().ProcessState;
    const double PV = plant.runSample(ps.element(PS::ControllerOutput1), static_cast<int>(std::lround(kT / kDt)));
    ps.element(PS::ProcessVariable1) = PV;
    ps.element(PS::SetPoint1) = SP;
    Q::FeedDMCHistories(Q::DMCFeed::OneLoop);
    double CO = ps.element(PS::ControllerOutput1);
    double sp = SP;
    Controller1().CalcControllerOutput(kT, kDt, sp, PV, 0.0, ps.element(PS::ControllerOutput1Min),
                                       ps.element(PS::ControllerOutput1Max), CO);
    ps.element(PS::ControllerOutput1) = CO;
    return CO;
}

DMCSettings loopSettings() {
    DMCSettings s;
    s.T = kT;
    s.N = 60;
    s.P = 40;
    s.M = 5;
    s.lambda = 0.5;
    s.gamma = 1.0;
    return s;
}

} // namespace

TEST_F(DMCTest, ClosedLoopReachesANewSetPointWithoutOffset) {
    startLoop(loopSettings());
    Plant plant(kK, kTau, kTheta, kDt, kU0, kY0);
    double CO = kU0;
    for (int n = 0; n < 200; ++n)
        CO = sample(plant, 60.0);
    // At rest the prediction is the measured PV, so any offset would still move the output: none is left. The
    // model (51 sub-steps) and the plant (one step of Dt) differ slightly, which the feedback absorbs.
    EXPECT_NEAR(run().ProcessState.element(PS::ProcessVariable1), 60.0, 1e-6);
    EXPECT_NEAR(CO, kU0 + 10.0 / kK, 1e-5); // steady-state gain of the plant
}

TEST_F(DMCTest, ClosedLoopWithCOLimitsNeverMovesPastThem) {
    // The new set point needs CO = 30; the DMC's CO limit is 28, so the loop settles at the limit short of it.
    DMCSettings s = loopSettings();
    s.constraints = 1.0;
    s.coMax = 28.0;
    s.coMin = 20.0;
    s.pvMax = 200.0;
    s.pvMin = 0.0;
    startLoop(s);
    Plant plant(kK, kTau, kTheta, kDt, kU0, kY0);
    double highest = 0.0;
    double CO = kU0;
    for (int n = 0; n < 250; ++n) {
        CO = sample(plant, 60.0);
        highest = std::max(highest, CO);
        ASSERT_EQ(Q::state().move.IERCD, 0.0) << n; // every sample solved with all limits enforced
    }
    EXPECT_LE(highest, 28.0 + 1e-9); // the solver's optimum is exact up to rounding
    EXPECT_NEAR(CO, 28.0, 1e-9);
    // The plant has settled on the held output: 250 samples are 25 time constants.
    EXPECT_NEAR(run().ProcessState.element(PS::ProcessVariable1), kY0 + kK * (28.0 - kU0), 1e-6);

    // And back down: the lower limit holds as well.
    for (int n = 0; n < 150; ++n) {
        CO = sample(plant, 30.0);
        EXPECT_GE(CO, 20.0 - 1e-9) << n;
    }
    EXPECT_NEAR(CO, 20.0, 1e-9);
}
