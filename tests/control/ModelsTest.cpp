// The internal models: the sub-step ladder, the Smith predictor's process model and delay line, the feed-forward
// compensator, and the bounds that leave a model out rather than overrun its storage.
#include "ControllerFixture.h"
#include "TransferFunctionStepper.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace corvane;
using corvane::test::ControllerTest;
using corvane::test::feedForward;
using corvane::test::pidRecord;
using corvane::test::PidSettings;
using corvane::test::sample;
using corvane::test::startFromManual;

namespace {

ControllerArray smith(double Kp, double tau1, double tau2, double theta) {
    PidSettings s;
    s.type = CA::PIDSmith;
    s.integralMode = 0.0; // proportional only: the error is easy to read off
    s.kc = 1.0;
    s.bias = 25.0;
    ControllerArray a = pidRecord(s);
    cell(a, CA::ProcessGain) = Kp;
    cell(a, CA::ProcessTau1) = tau1;
    cell(a, CA::ProcessTau2) = tau2;
    cell(a, CA::ProcessDeadTime) = theta;
    return a;
}

// The stepper's first-order (or second-order) output after n steps of Dt for a unit input step at rest on 0.
double stepperResponse(double K, double T1, double T2, double Dt, int n) {
    TransferFunctionState<10> s;
    s.initialise(0.0);
    TransferFunctionParameters p;
    p.K = {K, K, K};
    p.T1 = T1;
    p.T2 = T2;
    p.Dt = Dt;
    for (int i = 0; i < n; ++i)
        StepTransferFunction(s, 1.0, i == 0 ? 0.0 : 1.0, p);
    return s.ChannelOut;
}

} // namespace

TEST_F(ControllerTest, SubStepLadder) {
    struct Case {
        double L, h;
    } cases[] = {{0.2, 0.1},   {1.0, 1.0}, {0.7, 0.5},  {1e-6, 1e-6}, {4.99e-6, 1e-6},
                 {0.05, 0.05}, {1e7, 5e6}, {5e-7, 7.0}, {-1.0, 7.0}}; // below 1e-6: the kept Dt (7)
    for (const Case& k : cases)
        EXPECT_EQ(Controller::SubStepFor(k.L, 7.0), k.h) << k.L;
}

TEST_F(ControllerTest, SmithModelLagsAndSubSteps) {
    // Kp 2 at rest on PV 50, CO 25; then the model input (the previous output) moves to 26. T = Dt = 1.
    struct Case {
        const char* what;
        double tau1, tau2;
        double expected; // after one sample
        double subStep;
    } cases[] = {
        // Tp1 10, Tp2 0: h0 = 0.2, sub-step 0.1, ten sub-steps: 2 (1 - 0.99^10) above 50.
        {"one lag", 10.0, 0.0, 50.0 + 2.0 * (1.0 - std::pow(0.99, 10)), 0.1},
        // Tp2 below 2 % of Tp1 + Tp2/2: the model drops the second lag.
        {"small second lag dropped", 10.0, 0.1, 50.0 + 2.0 * (1.0 - std::pow(0.99, 10)), 0.1},
        {"order of the lags", 0.1, 10.0, 50.0 + 2.0 * (1.0 - std::pow(0.99, 10)), 0.1},
        // Two lags: the same recurrence as the stepper at its step 0.1 (h0 = 0.21 -> 0.1).
        {"two lags", 10.0, 1.0, 50.0 + stepperResponse(2.0, 10.0, 1.0, 0.1, 10), 0.1},
        // No lag: the gain alone, at once.
        {"no lag", 0.0, 0.0, 52.0, 1.0},
    };
    for (const Case& k : cases) {
        Controller& c = Controller1();
        c.resetModuleState();
        startFromManual(c, smith(2.0, k.tau1, k.tau2, 0.0), 50.0, 50.0, 25.0);
        EXPECT_NEAR(c.ModelInputOffset, 0.0, 1e-12) << k.what; // 2 (25 - u0) = 50
        sample(c, 50.0, 50.0, 26.0);
        EXPECT_NEAR(c.ModelOutput, k.expected, 1e-12) << k.what;
        EXPECT_EQ(c.LastDt, k.subStep) << k.what;
        EXPECT_EQ(c.modelStatus(), ModelStatus::Running);
        // No dead time: the model's undelayed and delayed outputs cancel, the law sees SP - PV and the PV is
        // not corrected.
        EXPECT_EQ(c.ControlError, 0.0) << k.what;
        EXPECT_EQ(c.LastPV, 50.0);
    }
}

TEST_F(ControllerTest, DelayLineReads) {
    // Model without lag (ym = CO - u0 at once), rest on 0, model inputs 1, 2, 3, ... A dead time of d samples is
    // a line of d + 1 positions: the first d + 1 reads return the rest value, then each read returns the value
    // written d samples before (the first value written after the rest is the one never read).
    struct Case {
        double theta;
        std::vector<double> reads;
    } cases[] = {
        {2.0, {0, 0, 0, 2, 3, 4, 5}}, // a line of three positions: the fourth read is the value of two samples before
        {3.0, {0, 0, 0, 0, 2, 3, 4}},
        {1.0, {0, 0, 2, 3, 4, 5, 6}},
    };
    for (const Case& k : cases) {
        Controller& c = Controller1();
        c.resetModuleState();
        startFromManual(c, smith(1.0, 0.0, 0.0, k.theta), 0.0, 0.0, 0.0);
        std::vector<double> reads;
        for (int n = 1; n <= static_cast<int>(k.reads.size()); ++n) {
            sample(c, 0.0, 0.0, n);
            const double delayed = c.DeadTimeLine[c.DeadTimeRead];
            reads.push_back(delayed);
            // The PV seen by the law is corrected by the undelayed minus the delayed model output.
            EXPECT_EQ(c.LastPV, 0.0 + n - delayed);
        }
        EXPECT_EQ(reads, k.reads) << k.theta;
    }
}

TEST_F(ControllerTest, SmithModelLeftOutWhenItCannotRun) {
    // A P law, Kc 1, bias 25, SP 60, PV 50: without the model the output is 35.
    struct Case {
        const char* what;
        double Kp, tau, theta, T;
        ModelStatus status;
    } cases[] = {
        {"dead time beyond the line", 2.0, 10.0, 1500.0, 1.0, ModelStatus::DeadTimeTooLong},
        {"dead time beyond the line at a shorter sample", 2.0, 10.0, 600.0, 0.5, ModelStatus::DeadTimeTooLong},
        {"too many sub-steps", 2.0, 1e-4, 0.0, 1.0, ModelStatus::TooManySubSteps},
        {"zero process gain", 0.0, 10.0, 5.0, 1.0, ModelStatus::ZeroModelGain},
    };
    for (const Case& k : cases) {
        Controller& c = Controller1();
        c.resetModuleState();
        startFromManual(c, smith(k.Kp, k.tau, 0.0, k.theta), 50.0, 50.0, 25.0, 0.0, k.T, k.T);
        EXPECT_EQ(sample(c, 60.0, 50.0, 25.0, 0.0, k.T, k.T), 35.0) << k.what;
        EXPECT_EQ(c.modelStatus(), k.status) << k.what;
        EXPECT_EQ(c.ControlError, 10.0) << k.what;
    }

    // The longest delay the line holds still runs.
    Controller& c = Controller1();
    c.resetModuleState();
    startFromManual(c, smith(2.0, 10.0, 0.0, Controller::kMaxDelaySamples), 50.0, 50.0, 25.0);
    for (int n = 0; n < 2500; ++n)
        sample(c, 60.0, 50.0, 25.0);
    EXPECT_EQ(c.modelStatus(), ModelStatus::Running);
    EXPECT_EQ(c.DeadTimeSamples, Controller::kMaxDelaySamples);
}

TEST_F(ControllerTest, ModelComesBackAtRestWhenItCanRunAgain) {
    // Too many sub-steps at T = 1 (Tp1 1e-4 needs sub-steps of 1e-6); at T = 0.01 it runs again from rest on the
    // present PV and output.
    Controller& c = Controller1();
    startFromManual(c, smith(2.0, 1e-4, 0.0, 0.0), 50.0, 50.0, 25.0);
    sample(c, 60.0, 50.0, 25.0);
    EXPECT_EQ(c.modelStatus(), ModelStatus::TooManySubSteps);
    sample(c, 60.0, 47.0, 30.0, 0.0, 0.01, 0.01);
    EXPECT_EQ(c.modelStatus(), ModelStatus::Running);
    EXPECT_NEAR(c.ModelOutput, 47.0, 1e-9); // at rest: Kp (CO - u0) is the present PV
    EXPECT_NEAR(c.ModelInputOffset, 30.0 - 47.0 / 2.0, 1e-12);
}

TEST_F(ControllerTest, NewDelayLengthPutsTheLineAtRest) {
    // Dead time 4, then 2 from a load of the same type: 4 samples, then 2, at T = 1. The new length refills the
    // line with the present PV. (A new sample time alone keeps the line's history in time:
    // NewSampleTimeRetimesTheDelayLineInTime.)
    Controller& c = Controller1();
    startFromManual(c, smith(2.0, 10.0, 0.0, 4.0), 50.0, 50.0, 25.0);
    for (int n = 0; n < 3; ++n)
        sample(c, 60.0, 50.0, 30.0);
    EXPECT_EQ(c.DeadTimeSamples, 4);
    ControllerArray shorter = smith(2.0, 10.0, 0.0, 2.0);
    c.LoadControllerState(shorter);
    sample(c, 60.0, 48.0, 30.0);
    EXPECT_EQ(c.DeadTimeSamples, 2);
    EXPECT_EQ(c.DeadTimeWrite, 1); // written first at 3, then (3 + 1) mod 3
    EXPECT_EQ(c.DeadTimeRead, 1);
    EXPECT_EQ(c.DeadTimeLine[1], 48.0);
    EXPECT_EQ(c.DeadTimeLine[0], 48.0);
}

TEST_F(ControllerTest, FeedForwardContributions) {
    // PID part: P only, Kc 2, bias 50, SP = PV, so the output is 50 minus the compensator. Km = Kd / Kp = 2.
    // At rest D = 5; D moves to 7 from the second sample on. T 1; the integration step 0.01 gives many
    // sub-steps for a dynamic model.
    struct Case {
        const char* what;
        double form, lag, thetaD, thetaP;
        std::vector<double> outputs;
    } cases[] = {
        // Static form: Km (D - u0) at once, whatever the lag and the dead times.
        {"static", 0.0, 5.0, 3.0, 0.0, {50, 46, 46, 46, 46}},
        // Dynamic form without any lag: the gain with the dead-time difference; zero or less is no delay.
        {"no lag, negative dead-time difference", 1.0, 0.0, 1.0, 3.0, {50, 46, 46, 46, 46}},
        {"no lag, zero dead-time difference", 1.0, 0.0, 2.0, 2.0, {50, 46, 46, 46, 46}},
        // N = 2: the disturbance read at a sample has already acted for the interval before it, so its effect
        // is taken up N - 1 = 1 sample after it is read (D moves at the second sample, CO at the third).
        {"no lag, two samples of dead time", 1.0, 0.0, 3.0, 1.0, {50, 50, 46, 46, 46}},
        {"no lag, one sample of dead time", 1.0, 0.0, 2.0, 1.0, {50, 46, 46, 46, 46}},
        // The static form never uses the line, so a dead-time difference beyond it does not switch it off.
        {"static, dead-time difference beyond the line", 0.0, 5.0, 2000.0, 0.0, {50, 46, 46, 46, 46}},
    };
    for (const Case& k : cases) {
        Controller& c = Controller1();
        c.resetModuleState();
        startFromManual(c, feedForward(k.form, 2.0, 1.0, k.lag, k.thetaD, k.thetaP), 10.0, 10.0, 50.0, 5.0, 1.0, 0.01);
        std::vector<double> outputs;
        for (int n = 0; n < static_cast<int>(k.outputs.size()); ++n)
            outputs.push_back(sample(c, 10.0, 10.0, 50.0, n == 0 ? 5.0 : 7.0, 1.0, 0.01));
        EXPECT_EQ(outputs, k.outputs) << k.what;
        EXPECT_EQ(c.modelStatus(), ModelStatus::Running) << k.what;
    }
}

TEST_F(ControllerTest, DynamicFeedForwardFollowsItsLag) {
    // Lag 10 (Tdist1), no lead, T 1, Dt 1: h0 = 0.2 < Dt, sub-step 0.1, ten per sample. A unit step of D at the
    // first sample: the contribution after n samples is Km (1 - 0.99^(10 n)).
    Controller& c = Controller1();
    startFromManual(c, feedForward(1.0, 2.0, 1.0, 10.0, 0.0, 0.0), 10.0, 10.0, 50.0, 5.0);
    for (int n = 1; n <= 3; ++n) {
        const double CO = sample(c, 10.0, 10.0, 50.0, 6.0);
        EXPECT_NEAR(CO, 50.0 - 2.0 * (1.0 - std::pow(0.99, 10 * n)), 1e-12) << n;
    }
    EXPECT_EQ(c.LastDt, 0.1);
}

TEST_F(ControllerTest, FeedForwardLeadPairsWithItsLag) {
    // Lead Tp1 = lag Tdist1 = 10: the explicit lead-lag jumps at once to Km (1 + h/10) for a unit step of D and
    // then approaches Km from above, the excess decaying by 0.99 per sub-step of 0.1 (ten per sample).
    ControllerArray a = feedForward(1.0, 2.0, 1.0, 10.0, 0.0, 0.0);
    cell(a, CA::ProcessTau1) = 10.0;
    Controller& c = Controller1();
    startFromManual(c, a, 10.0, 10.0, 50.0, 5.0);
    EXPECT_NEAR(sample(c, 10.0, 10.0, 50.0, 6.0), 50.0 - (2.0 + 0.02 * std::pow(0.99, 9)), 1e-12);
    EXPECT_NEAR(sample(c, 10.0, 10.0, 50.0, 6.0), 50.0 - (2.0 + 0.02 * std::pow(0.99, 19)), 1e-12);
}

TEST_F(ControllerTest, FeedForwardDeadTimeBeyondTheLineIsLeftOut) {
    Controller& c = Controller1();
    startFromManual(c, feedForward(1.0, 2.0, 1.0, 10.0, 2000.0, 0.0), 10.0, 10.0, 50.0, 5.0);
    EXPECT_EQ(sample(c, 10.0, 10.0, 50.0, 9.0), 50.0);
    EXPECT_EQ(c.modelStatus(), ModelStatus::DeadTimeTooLong);
}

// A perfect compensator: plant PV = Kp e^-2s / (10 s + 1) CO + Kd e^-5s / (10 s + 1) D with Kp 2, Kd 1.5, T 1,
// simulated here in Euler steps of Dt 0.1 with the inputs held over each sample interval. The plant's two lags are
// equal, so the ideal compensator is the gain -Kd/Kp = -0.75 with the dead-time difference of 3 samples (entered
// with no lead and no lag, so its output is exact). A unit step of D entered between samples acts on the plant
// from the interval before the controller first reads it: the compensator must move CO 5 - 2 - 1 = 2 samples
// after it reads the step, and then Kp dCO(t - 2) + Kd D(t - 5) is 0 at all times and the PV never moves.
// One sample late, the plant sees Kd for one whole sample: a deviation of 1.5 (1 - 0.99^10) = 0.1434.
TEST_F(ControllerTest, FeedForwardCancelsAMeasuredDisturbanceExactly) {
    const double Kp = 2.0, Kd = 1.5, a = std::pow(0.99, 10); // a: the lag's Euler factor over one sample
    Controller& c = Controller1();
    startFromManual(c, feedForward(1.0, Kd, Kp, 0.0, 5.0, 2.0), 50.0, 50.0, 50.0, 0.0, 1.0, 0.1);
    std::vector<double> CO(50, 50.0), Dplant(50, 0.0);
    double yP = 0.0, yD = 0.0; // deviations of the two paths
    double worst = 0.0;
    for (int k = 0; k < 50; ++k) {
        const int kStep = 10; // D steps during the interval [9, 10): read first at 10
        Dplant[static_cast<std::size_t>(k)] = k >= kStep - 1 ? 1.0 : 0.0; // value acting over [k, k + 1)
        const double Dread = k >= kStep ? 1.0 : 0.0;
        const double pv = 50.0 + yP + yD;
        worst = std::max(worst, std::fabs(pv - 50.0));
        CO[static_cast<std::size_t>(k)] = sample(c, 50.0, pv, 50.0, Dread, 1.0, 0.1);
        const double uP = k >= 2 ? CO[static_cast<std::size_t>(k - 2)] - 50.0 : 0.0;
        const double uD = k >= 5 ? Dplant[static_cast<std::size_t>(k - 5)] : 0.0;
        yP = a * yP + (1.0 - a) * Kp * uP;
        yD = a * yD + (1.0 - a) * Kd * uD;
    }
    EXPECT_EQ(CO[11], 50.0);                 // two samples after the reading at 10 ...
    EXPECT_NEAR(CO[12], 50.0 - 0.75, 1e-12); // ... the compensator acts
    EXPECT_NEAR(CO.back(), 50.0 - 0.75, 1e-12);
    EXPECT_LT(worst, 1e-12); // rounding only: the paths cancel term by term
}

TEST_F(ControllerTest, SubStepsCoverTheWholeSample) {
    // T 0.3 with the sub-step 0.1: T / h is 2.9999999999999996 in floating point, and three sub-steps run, as the
    // stepper's three steps of 0.1 show.
    Controller& c = Controller1();
    startFromManual(c, smith(2.0, 10.0, 0.0, 0.0), 50.0, 50.0, 25.0, 0.0, 0.3, 0.1);
    sample(c, 50.0, 50.0, 26.0, 0.0, 0.3, 0.1);
    EXPECT_NEAR(c.ModelOutput, 50.0 + stepperResponse(2.0, 10.0, 0.0, 0.1, 3), 1e-12);
}

TEST_F(ControllerTest, FeedForwardLagShorterThanTheSubStepStaysStable) {
    // Lags 10 and 0.01: the sub-step 0.1 is ten times the short lag. The short stage follows its input within a
    // sub-step, so the compensator settles at Km (D - u0) = 2 instead of oscillating without bound.
    ControllerArray a = feedForward(1.0, 2.0, 1.0, 10.0, 0.0, 0.0);
    cell(a, CA::DisturbanceTau2) = 0.01;
    Controller& c = Controller1();
    startFromManual(c, a, 10.0, 10.0, 50.0, 5.0);
    double CO = 0.0;
    for (int n = 0; n < 300; ++n) {
        CO = sample(c, 10.0, 10.0, 50.0, 6.0);
        ASSERT_TRUE(std::isfinite(CO)) << n;
        ASSERT_GE(CO, 47.9) << n;
    }
    EXPECT_NEAR(CO, 48.0, 1e-9); // 300 samples are 30 time constants of the long lag: e^-30 is far below 1e-9
}
