// A new sample time under a running internal model: the Smith predictor's process model and the feed-forward
// compensator keep their state, and the delay line keeps its history in time, taken up at the new spacing. The
// truths here are worked out on their own: an exact first-order process under a held input, the lead-lag's analytic
// step response, and ramps that linear interpolation reproduces exactly.
#include "ControllerFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace corvane;
using corvane::test::ControllerTest;
using corvane::test::feedForward;
using corvane::test::pidRecord;
using corvane::test::PidSettings;
using corvane::test::sample;
using corvane::test::startFromManual;

namespace {

// K e^(-theta s) / (tau s + 1) about (u0, y0), solved exactly for an input held between the instants it changes at.
class ExactLag {
  public:
    ExactLag(double K, double tau, double theta, double u0, double y0)
        : K_(K), tau_(tau), theta_(theta), u0_(u0), y0_(y0), y_(y0) {}

    // The input takes the value u at time t (it reaches the lag theta later).
    void hold(double t, double u) { changes_.push_back({t, u}); }

    // The output at time t, the input's arrivals splitting the interval into pieces of constant input.
    double advanceTo(double t) {
        std::vector<double> edges{time_};
        for (const Change& c : changes_)
            if (c.t + theta_ > time_ && c.t + theta_ < t)
                edges.push_back(c.t + theta_);
        edges.push_back(t);
        std::sort(edges.begin(), edges.end());
        for (size_t i = 0; i + 1 < edges.size(); ++i) {
            const double a = edges[i], b = edges[i + 1];
            const double target = y0_ + K_ * (inputAt(0.5 * (a + b) - theta_) - u0_);
            y_ = target + (y_ - target) * std::exp(-(b - a) / tau_);
        }
        time_ = t;
        return y_;
    }

  private:
    struct Change {
        double t, u;
    };
    double inputAt(double s) const {
        double u = u0_;
        for (const Change& c : changes_)
            if (c.t <= s)
                u = c.u;
        return u;
    }
    double K_, tau_, theta_, u0_, y0_, y_;
    double time_ = 0.0;
    std::vector<Change> changes_;
};

// The sample times of a run: `before` up to the change at time 12 (mid-transient), `after` from then on.
constexpr double kChangeAt = 12.0;
double sampleTimeAt(double t, double before, double after) { return t < kChangeAt - 1e-9 ? before : after; }

struct SampleTimeCase {
    double before, after;
    double deadTime; // a whole number of samples at both sample times
};
// Up, down, a ratio that is not a whole number, and no change at all (the integration error alone).
constexpr SampleTimeCase kCases[] = {{1.0, 0.5, 5.0}, {1.0, 2.0, 6.0}, {1.0, 0.7, 7.0}, {1.0, 1.0, 5.0}};

std::string label(const SampleTimeCase& k) {
    return "T " + std::to_string(k.before) + " -> " + std::to_string(k.after) + ", dead time " +
           std::to_string(k.deadTime);
}

} // namespace

// With a perfect model the Smith predictor's law sees the set point less the undelayed model output, so its outputs
// are those of the same PI law on the process without its dead time. Both loops run here side by side on exact
// first-order processes (1 / (10 s + 1), with and without the dead time) from rest at 50, the set point stepped to 60,
// and both take the new sample time at the same sample in mid-transient.
//
// Tolerance 0.02. The model integrates in explicit Euler sub-steps of 0.01 on its lag of 10: its output strays from
// the exact process by at most about h / (2 tau) e^-1 of a move of 10, 0.002 (0.0017 without a new sample time).
// Taking up a shorter sample time, the new line's entries between two stored samples are interpolated linearly: at
// most T^2 / 8 times the model output's curvature (a move of 10 over tau^2 = 100, 0.1), 0.0125 for an old sample
// time of 1; the law's gain of 1 passes both on (0.008 at most in these runs). Losing the prediction at the change
// moves the output by 2 to 3.
TEST_F(ControllerTest, SmithPredictorWithPerfectModelActsAsThePIOnTheDelayFreeProcessThroughANewSampleTime) {
    constexpr double K = 1.0, tau = 10.0, u0 = 50.0, y0 = 50.0, SP = 60.0, Dt = 0.01;
    for (const SampleTimeCase& k : kCases) {
        SCOPED_TRACE(label(k));
        PidSettings pi;
        pi.kc = 1.0;
        pi.ti = 10.0;
        pi.bias = u0;
        pi.integralMode = 1.0;
        ControllerArray smith = pidRecord(pi);
        cell(smith, CA::ControllerType) = CA::PIDSmith;
        cell(smith, CA::ProcessGain) = K;
        cell(smith, CA::ProcessTau1) = tau;
        cell(smith, CA::ProcessDeadTime) = k.deadTime;

        Controller& withSmith = Controller1();
        Controller& delayFree = Controller2();
        withSmith.resetModuleState();
        delayFree.resetModuleState();
        startFromManual(withSmith, smith, y0, y0, u0, 0.0, k.before, Dt);
        startFromManual(delayFree, pidRecord(pi), y0, y0, u0, 0.0, k.before, Dt);
        ExactLag delayed(K, tau, k.deadTime, u0, y0), free(K, tau, 0.0, u0, y0);
        double coSmith = u0, coFree = u0, worst = 0.0, worstAt = 0.0, t = 0.0;
        int samples = 0;
        while (t < 60.0) {
            const double T = sampleTimeAt(t, k.before, k.after);
            t += T;
            double sp = SP;
            withSmith.CalcControllerOutput(T, Dt, sp, delayed.advanceTo(t), 0.0, 0.0, 100.0, coSmith);
            sp = SP;
            delayFree.CalcControllerOutput(T, Dt, sp, free.advanceTo(t), 0.0, 0.0, 100.0, coFree);
            delayed.hold(t, coSmith);
            free.hold(t, coFree);
            ASSERT_EQ(withSmith.modelStatus(), ModelStatus::Running) << t;
            if (std::abs(coSmith - coFree) > worst) {
                worst = std::abs(coSmith - coFree);
                worstAt = t;
            }
            ++samples;
        }
        EXPECT_LT(worst, 0.02) << "at " << worstAt;
        EXPECT_EQ(withSmith.DeadTimeSamples, std::lround(k.deadTime / k.after));
        EXPECT_GT(samples, 30);
    }
}

// The compensator 0.75 (4 s + 1) / (10 s + 1) with a dead-time difference of 5, 6 or 7 (Kd 1.5 over Kp 2, the
// process lag 4 as the lead, the disturbance lag 10), under a P law that sees no error, so that the output is the bias
// less the compensator. The measured disturbance steps from 5 to 7 at the reading at time 3; it acted on the process
// from the sample before, at 2, so the compensator's output at a sample t is its step response at
// t - (N - 1) T - 2 for a delay of N samples at the sample time T (the reading one sample old, N - 1 samples in the
// line). The sample time changes at 12, with the step's response on its way through the line.
//
// Tolerance 0.003: the explicit sub-step of 0.01 that takes up the lead's jump (0.6: 0.4 of the move of 1.5) starts
// from the value before it and overshoots the exact lead-lag by h / 10 of the jump, about 0.0006 (the same with or
// without a new sample time); linear interpolation between samples one time unit apart misses the response by at
// most 1/8 of its curvature (0.9 over 10^2), 0.0011. A compensator put at rest at the change drops its whole
// contribution, about 1.4.
TEST_F(ControllerTest, FeedForwardContinuesThroughANewSampleTime) {
    constexpr double Kd = 1.5, Kp = 2.0, lead = 4.0, lag = 10.0, thetaP = 2.0, Dt = 0.01;
    constexpr double Km = Kd / Kp, dD = 2.0, stepRead = 3.0, stepActs = 2.0;
    auto response = [&](double s) {
        return s <= 1e-9 ? 0.0 : Km * dD * (1.0 - (1.0 - lead / lag) * std::exp(-s / lag));
    };
    for (double form : {1.0, 0.0}) {
        for (const SampleTimeCase& k : kCases) {
            SCOPED_TRACE(label(k) + (form == 0.0 ? ", static" : ", dynamic"));
            ControllerArray a = feedForward(form, Kd, Kp, lag, k.deadTime + thetaP, thetaP);
            cell(a, CA::ProcessTau1) = lead;
            Controller& c = Controller1();
            c.resetModuleState();
            startFromManual(c, a, 10.0, 10.0, 50.0, 5.0, k.before, Dt);
            double t = 0.0, worst = 0.0, worstAt = 0.0;
            while (t < 40.0) {
                const double T = sampleTimeAt(t, k.before, k.after);
                t += T;
                const double D = t >= stepRead - 1e-9 ? 5.0 + dD : 5.0;
                const double CO = sample(c, 10.0, 10.0, 50.0, D, T, Dt);
                ASSERT_EQ(c.modelStatus(), ModelStatus::Running) << t;
                // The static form is the gain alone, at once.
                const double expected = form == 0.0
                                            ? 50.0 - Km * (D - 5.0)
                                            : 50.0 - response(t - (std::lround(k.deadTime / T) - 1) * T - stepActs);
                if (std::abs(CO - expected) > worst) {
                    worst = std::abs(CO - expected);
                    worstAt = t;
                }
            }
            EXPECT_LT(worst, 0.003) << "at " << worstAt;
        }
    }
}

// The delay line's history in time, at the new spacing: a model without lag whose input ramps with time puts the time
// itself into the line, and linear interpolation between the stored samples reproduces a ramp exactly. Each read after
// the change is the time the delay reaches back to, or the oldest time the line held where the new delay reaches
// back further; a line that held nothing (no delay before) holds the model output of the change.
TEST_F(ControllerTest, NewSampleTimeRetimesTheDelayLineInTime) {
    struct Case {
        const char* what;
        bool smith;
        double deadTime, before, after;
    } cases[] = {
        {"Smith, shorter", true, 5.0, 1.0, 0.5},
        {"Smith, longer", true, 6.0, 1.0, 2.0},
        {"Smith, ratio 0.7", true, 7.0, 1.0, 0.7},
        {"Smith, longer than a whole number of samples", true, 5.0, 1.0, 1.25},
        {"Smith, reaching back beyond the history", true, 1.4, 1.0, 0.1},
        {"Smith, no delay before", true, 0.4, 1.0, 0.1},
        {"feed forward, shorter", false, 5.0, 1.0, 0.5},
        {"feed forward, longer", false, 6.0, 1.0, 2.0},
        {"feed forward, ratio 0.7", false, 7.0, 1.0, 0.7},
        {"feed forward, reaching back beyond the history", false, 2.4, 1.0, 0.1},
        {"feed forward, delay of one sample before", false, 1.4, 1.0, 0.25},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PidSettings p;
        p.type = k.smith ? CA::PIDSmith : CA::PIDFeedForward;
        p.integralMode = 0.0;
        p.kc = 1.0;
        ControllerArray a = pidRecord(p);
        cell(a, CA::ProcessGain) = 1.0;
        cell(a, CA::DisturbanceGain) = 1.0;
        cell(a, k.smith ? CA::ProcessDeadTime : CA::DisturbanceDeadTime) = k.deadTime;
        Controller& c = Controller1();
        c.resetModuleState();
        // At rest on 0; the model input (the Smith predictor's previous output, the feed forward's disturbance
        // input) is the time from the first sample on, so the undelayed model output is the time.
        startFromManual(c, a, 0.0, 0.0, 0.0, 0.0, k.before, 1.0);
        // Samples a line's length counts back: N for the Smith predictor (N + 1 positions), N - 1 for the feed forward.
        auto reach = [&](double T) { return std::lround(k.deadTime / T) - (k.smith ? 0 : 1); };
        double t = 0.0;
        for (int n = 0; n < 20; ++n) {
            t += k.before;
            sample(c, 0.0, 0.0, t, t, k.before, 1.0);
        }
        const double change = t;
        const double oldest = change - std::max(0L, reach(k.before)) * k.before;
        for (int n = 0; n < 30; ++n) {
            t += k.after;
            sample(c, 0.0, 0.0, t, t, k.after, 1.0);
            ASSERT_EQ(c.modelStatus(), ModelStatus::Running);
            const double delayed = reach(k.after) > 0 ? c.DeadTimeLine[c.DeadTimeRead] : c.ModelOutput;
            EXPECT_NEAR(c.ModelOutput, t, 1e-9) << n;
            EXPECT_NEAR(delayed, std::max(t - reach(k.after) * k.after, oldest), 1e-9) << n;
        }
    }
}

// The model keeps its state only when nothing but the sample time changed. A new dead time (its delay length at the
// present sample time changed) or a model edited together with a new sample time puts the model at rest on the
// present PV, and a new sample time that asks for more samples than the line holds leaves the model out; back within
// the line it starts from rest.
TEST_F(ControllerTest, ModelRestsWhenItChangedWithTheSampleTime) {
    PidSettings p;
    p.type = CA::PIDSmith;
    p.integralMode = 0.0;
    p.kc = 1.0;
    p.bias = 25.0;
    ControllerArray a = pidRecord(p);
    cell(a, CA::ProcessGain) = 2.0;
    cell(a, CA::ProcessTau1) = 10.0;
    cell(a, CA::ProcessDeadTime) = 4.0;
    struct Case {
        const char* what;
        double deadTime, gain, T;
    } cases[] = {
        {"new dead time", 6.0, 2.0, 1.0},
        {"new dead time and sample time", 6.0, 2.0, 2.0},
        {"new gain and sample time", 4.0, 3.0, 2.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Controller& c = Controller1();
        c.resetModuleState();
        startFromManual(c, a, 50.0, 50.0, 25.0);
        for (int n = 0; n < 8; ++n)
            sample(c, 60.0, 50.0 + n, 30.0);
        ControllerArray edited = a;
        cell(edited, CA::ProcessDeadTime) = k.deadTime;
        cell(edited, CA::ProcessGain) = k.gain;
        c.LoadControllerState(edited);
        sample(c, 60.0, 48.0, 30.0, 0.0, k.T, k.T);
        // At rest on the PV 48 with the output 30 as the model's input: nothing moved after the first sample.
        EXPECT_NEAR(c.ModelOutput, 48.0, 1e-12);
        for (int i = 0; i <= c.DeadTimeSamples; ++i)
            EXPECT_EQ(c.DeadTimeLine[static_cast<size_t>(i)], 48.0) << i;
        EXPECT_EQ(c.ControlError, 60.0 - 48.0);
    }

    // Dead time 60: 600 samples at 0.1, 1200 at 0.05 (beyond the line), 600 again at 0.1.
    cell(a, CA::ProcessDeadTime) = 60.0;
    Controller& c = Controller1();
    c.resetModuleState();
    startFromManual(c, a, 50.0, 50.0, 25.0, 0.0, 0.1, 0.1);
    for (int n = 0; n < 50; ++n)
        sample(c, 60.0, 50.0, 30.0, 0.0, 0.1, 0.1);
    sample(c, 60.0, 49.0, 30.0, 0.0, 0.05, 0.05);
    EXPECT_EQ(c.modelStatus(), ModelStatus::DeadTimeTooLong);
    EXPECT_EQ(c.DeadTimeSamples, 1200);
    sample(c, 60.0, 47.0, 30.0, 0.0, 0.1, 0.1);
    EXPECT_EQ(c.modelStatus(), ModelStatus::Running);
    EXPECT_NEAR(c.ModelOutput, 47.0, 1e-12);
    EXPECT_EQ(c.ControlError, 60.0 - 47.0);
}
