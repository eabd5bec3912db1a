// Closed loops on first-order-plus-dead-time processes built from the transfer-function stepper: the window's
// order of work per control sample (the model steps of the sample with the output held, then the controller).
#include "ControllerFixture.h"
#include "TransferFunctionStepper.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// The longest dead times the dialog accepts at the sample time 0.1: 999 and 1000 samples (99.9 and 100 time units)
// of the process 2 e^-theta s / (10 s + 1), under a PI law with the Smith predictor and a perfect model. With a
// perfect model the loop is the delay-free loop delayed by the dead time: the output equals, sample by sample, that
// of a PI law on the delay-free process, and the PV equals the delay-free PV N samples earlier. The truth is
// computed here on its own: the process in explicit Euler steps of 0.1 (the model's sub-step: 2 % of tau is 0.2,
// above the step), the PI law in position form CO = b + Kc (e + (T / Ti) sum e). One sample more than the delay
// line holds leaves the model out (the design dialog refuses such a dead time at Done).
TEST_F(ControllerTest, SmithPredictorAtTheLongestDeadTimesIsTheDelayedDelayFreeLoop) {
    constexpr double K = 2.0, tau = 10.0, T = 0.1, Kc = 1.5, Ti = 8.0, u0 = 25.0, y0 = 50.0, SP = 60.0;
    constexpr int kSamples = 3000;
    // The delay-free loop: PV and CO after each sample k = 1 .. kSamples.
    std::vector<double> pvFree(kSamples + 1, y0), coFree(kSamples + 1, u0);
    double y = y0, S = 0.0;
    for (int k = 1; k <= kSamples; ++k) {
        y += (K * (coFree[k - 1] - u0) + y0 - y) * (T / tau);
        pvFree[k] = y;
        const double e = SP - y;
        S += e;
        coFree[k] = u0 + Kc * (e + (T / Ti) * S);
    }
    for (int N : {999, 1000}) {
        SCOPED_TRACE(N);
        Controller& c = Controller1();
        c.resetModuleState();
        double CO = u0, PV = y0;
        test::startFromManual(c, smithRecord(K, tau, N * T, Kc, Ti, u0), SP, PV, CO, 0.0, T, T);
        // The process: the same Euler steps, its input the output of N samples before.
        std::vector<double> coSmith(kSamples + 1, u0);
        double yp = y0, maxPV = 0.0, maxCO = 0.0;
        for (int k = 1; k <= kSamples; ++k) {
            const double input = k - 1 - N >= 0 ? coSmith[static_cast<size_t>(k - 1 - N)] : u0;
            yp += (K * (input - u0) + y0 - yp) * (T / tau);
            PV = yp;
            double sp = SP;
            c.CalcControllerOutput(T, T, sp, PV, 0.0, 0.0, 100.0, CO);
            ASSERT_EQ(c.modelStatus(), ModelStatus::Running) << k;
            coSmith[static_cast<size_t>(k)] = CO;
            maxCO = std::max(maxCO, std::abs(CO - coFree[static_cast<size_t>(k)]));
            maxPV = std::max(maxPV, std::abs(PV - (k - N >= 0 ? pvFree[static_cast<size_t>(k - N)] : y0)));
        }
        EXPECT_EQ(c.DeadTimeSamples, N);
        // Both sides run the same arithmetic in another order: only rounding separates them.
        EXPECT_LT(maxCO, 1e-9);
        EXPECT_LT(maxPV, 1e-9);
        // The delayed loop has settled on the set point (the delay-free loop after 200 time units).
        EXPECT_NEAR(PV, SP, 1e-3);
    }
    // 1001 samples: beyond the delay line, the model is left out and the law sees SP - PV.
    Controller& c = Controller1();
    c.resetModuleState();
    double CO = u0, sp = SP;
    test::startFromManual(c, smithRecord(K, tau, 1001 * T, Kc, Ti, u0), SP, y0, CO, 0.0, T, T);
    c.CalcControllerOutput(T, T, sp, y0, 0.0, 0.0, 100.0, CO);
    EXPECT_EQ(c.modelStatus(), ModelStatus::DeadTimeTooLong);
    EXPECT_EQ(c.ControlError, SP - y0);
    EXPECT_EQ(Controller::modelStatusFor(smithRecord(K, tau, 1001 * T, Kc, Ti, u0), T, T),
              ModelStatus::DeadTimeTooLong);
    EXPECT_EQ(Controller::modelStatusFor(smithRecord(K, tau, 1000 * T, Kc, Ti, u0), T, T), ModelStatus::Running);
}
