// Closed loops on first-order-plus-dead-time processes built from the transfer-function stepper: the window's
// order of work per control sample (the model steps of the sample with the output held, then the controller).
#include "ControllerFixture.h"
#include "TransferFunctionStepper.h"

#include <cmath>

using namespace corvane;
using corvane::test::ControllerTest;

namespace {

// A process K e^(-theta s) / (tau s + 1) at rest on (u0, y0), stepped with Dt.
struct FopdtProcess {
    TransferFunctionState<5000> state;
    TransferFunctionParameters p;
    double previousInput = 0.0;

    FopdtProcess(double K, double tau, double theta, double Dt, double u0, double y0) {
        p.K = {K, K, K};
        p.T1 = tau;
        p.Dt = Dt;
        p.u0 = u0;
        p.y0 = y0;
        p.Form = 0.0;
        state.DelaySamples = delaySamplesFor<5000>(theta, Dt, 0);
        state.initialise(y0);
        previousInput = u0;
    }
    // The steps of one control sample with the output held; returns the PV at its end.
    double runSample(double CO, int steps) {
        for (int i = 0; i < steps; ++i) {
            StepTransferFunction(state, CO, previousInput, p);
            previousInput = CO;
        }
        return state.ChannelOut;
    }
};

ControllerArray smithRecord(double Kp, double tau, double theta, double kc, double ti, double bias) {
    test::PidSettings s;
    s.type = CA::PIDSmith;
    s.kc = kc;
    s.ti = ti;
    s.bias = bias;
    s.integralMode = 1.0;
    ControllerArray a = test::pidRecord(s);
    cell(a, CA::ProcessGain) = Kp;
    cell(a, CA::ProcessTau1) = tau;
    cell(a, CA::ProcessDeadTime) = theta;
    return a;
}

} // namespace

TEST_F(ControllerTest, PidOnFirstOrderPlusDeadTimeSettlesWithoutOffset) {
    // K 2, tau 10, theta 3 at Dt 0.1, T 1; a PI tuned near the IMC rule Kc = tau / (K (lambda + theta)).
    FopdtProcess plant(2.0, 10.0, 3.0, 0.1, 25.0, 50.0);
    test::PidSettings s;
    s.kc = 0.8;
    s.ti = 10.0;
    s.bias = 25.0;
    s.integralMode = 1.0;
    Controller& c = Controller1();
    double CO = 25.0, PV = 50.0;
    test::startFromManual(c, test::pidRecord(s), 50.0, PV, CO, 0.0, 1.0, 0.1);
    const double SP = 55.0;
    for (int k = 0; k < 400; ++k) {
        PV = plant.runSample(CO, 10);
        double sp = SP;
        c.CalcControllerOutput(1.0, 0.1, sp, PV, 0.0, 0.0, 100.0, CO);
    }
    // Integral action removes the offset; after 400 samples (40 closed-loop time constants) the transient has
    // died out to well below 1e-6.
    EXPECT_NEAR(PV, SP, 1e-6);
    EXPECT_NEAR(CO, 25.0 + 5.0 / 2.0, 1e-6); // the steady-state output: u0 + (SP - y0) / K
}

TEST_F(ControllerTest, SmithPredictorWithPerfectModelSeesTheUndelayedModel) {
    // Process K 2, tau 10, theta 5 stepped at Dt 0.1; the model's sub-step is the same 0.1 (2 % of tau is 0.2,
    // above Dt), so the model integrates exactly as the process does.
    for (double T : {1.0, 0.5}) {
        SCOPED_TRACE(T);
        Controller& c = Controller1();
        c.resetModuleState();
        const int steps = static_cast<int>(std::lround(T / 0.1));
        FopdtProcess plant(2.0, 10.0, 5.0, 0.1, 25.0, 50.0);
        double CO = 25.0, PV = 50.0;
        test::startFromManual(c, smithRecord(2.0, 10.0, 5.0, 1.5, 8.0, 25.0), 50.0, PV, CO, 0.0, T, 0.1);
        const double SP = 60.0;
        double maxMismatch = 0.0, maxErrorMismatch = 0.0;
        for (int k = 0; k < static_cast<int>(200 / T); ++k) {
            PV = plant.runSample(CO, steps);
            double sp = SP;
            c.CalcControllerOutput(T, 0.1, sp, PV, 0.0, 0.0, 100.0, CO);
            ASSERT_EQ(c.modelStatus(), ModelStatus::Running);
            // The measured PV equals the delayed model output ...
            const double delayed = c.DeadTimeLine[c.DeadTimeRead];
            maxMismatch = std::max(maxMismatch, std::abs(PV - delayed));
            // ... so the law sees the set point minus the undelayed model output.
            maxErrorMismatch = std::max(maxErrorMismatch, std::abs(c.ControlError - (SP - c.ModelOutput)));
        }
        EXPECT_EQ(c.DeadTimeSamples, static_cast<short>(std::lround(5.0 / T)));
        // Both integrate the same Euler recurrence; only rounding separates them.
        EXPECT_LT(maxMismatch, 1e-9);
        EXPECT_LT(maxErrorMismatch, 1e-9);
        EXPECT_NEAR(PV, SP, 1e-6);
    }
}
