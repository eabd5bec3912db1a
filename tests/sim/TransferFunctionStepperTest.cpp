// The transfer-function stepper on its own: step responses of every form against analytic responses and
// independent explicit-Euler recurrences, the dead-time ring, the blending of the scheduled forms, and the
// guards that keep the state inside its ring and free of values that are not finite.
#include "TransferFunctionStepper.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace corvane;

namespace {

TransferFunctionParameters overdamped(double K, double T1, double T2 = 0.0, double T3 = 0.0, double TL = 0.0) {
    TransferFunctionParameters p;
    p.K = {K, K, K};
    p.T1 = T1;
    p.T2 = T2;
    p.T3 = T3;
    p.TL = TL;
    p.Dt = 1.0;
    p.Basis = {20.0, 50.0, 80.0};
    p.Form = 0.0;
    return p;
}

TransferFunctionParameters underdamped(double K, double P, double zeta, double Tu = 0.0, double TL = 0.0) {
    TransferFunctionParameters p = overdamped(K, 0.0);
    p.P = P;
    p.zeta = zeta;
    p.Tu = Tu;
    p.TL = TL;
    p.Form = 2.0;
    return p;
}

// The outputs of n calls after the input steps from u0 to u at rest on y0, with a dead time of `delay` steps.
template <int Ring = 5000>
std::vector<double> stepResponse(const TransferFunctionParameters& p, double u, int n, int delay = 0) {
    TransferFunctionState<Ring> s;
    s.DelaySamples = delay;
    s.initialise(p.y0);
    std::vector<double> out;
    double uPrev = p.u0;
    for (int i = 0; i < n; ++i) {
        StepTransferFunction(s, u, uPrev, p);
        out.push_back(s.ChannelOut);
        uPrev = u;
    }
    return out;
}

} // namespace

TEST(TransferFunctionStepper, FirstOrderStepFollowsTheEulerSolution) {
    // K 2, T1 10, Dt 1, unit step: y0 + K (1 - (1 - Dt/T1)^n); after 10 calls 2 (1 - 0.9^10) = 1.3026431198.
    for (double form : {0.0, 1.0}) {
        for (double y0 : {0.0, 40.0}) {
            TransferFunctionParameters p = overdamped(2.0, 10.0);
            p.Form = form; // equal gains: the scheduled form behaves as the linear one
            p.y0 = y0;
            p.u0 = 3.0;
            const std::vector<double> y = stepResponse(p, 4.0, 60);
            for (int n = 1; n <= 60; ++n)
                EXPECT_NEAR(y[n - 1], y0 + 2.0 * (1.0 - std::pow(0.9, n)), 1e-12) << "form " << form << " n " << n;
            EXPECT_NEAR(y[9] - y0, 1.3026431198, 1e-10); // hand-computed
        }
    }
}

TEST(TransferFunctionStepper, LagChainsAndLeadFollowTheirRecurrences) {
    // Independent recurrences in deviation form x = y - y0, each stage driven by the previous step's upstream
    // value, and the lead acting once on the input's change. Tolerance: rounding only.
    struct Case {
        const char* name;
        double K, T1, T2, T3, TL, Dt;
    } cases[] = {
        {"second order", 1.5, 10, 5, 0, 0, 1},
        {"third order", 2.0, 10, 5, 2, 0, 0.5},
        {"lead-lag", 1.0, 10, 0, 0, 4, 1},
        {"lead with two lags", -3.0, 8, 3, 0, 12, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferFunctionParameters p = overdamped(c.K, c.T1, c.T2, c.T3, c.TL);
        p.Dt = c.Dt;
        p.y0 = 10.0;
        p.u0 = 1.0;
        const double du = 1.0;
        const std::vector<double> y = stepResponse(p, p.u0 + du, 400);
        double x1 = 0, x2 = 0, x3 = 0;
        for (int n = 0; n < 400; ++n) {
            const double lead = n == 0 ? c.K * c.TL / c.T1 * du : 0.0;
            const double n1 = x1 + c.Dt / c.T1 * (c.K * du - x1) + lead;
            const double n2 = c.T2 > 0 ? x2 + c.Dt / c.T2 * (x1 - x2) : n1;
            const double n3 = c.T3 > 0 ? x3 + c.Dt / c.T3 * (x2 - x3) : n2;
            x1 = n1, x2 = n2, x3 = n3;
            ASSERT_NEAR(y[n], p.y0 + x3, 1e-9) << "call " << n + 1;
        }
        EXPECT_NEAR(y.back(), p.y0 + c.K * du, 1e-3 * std::abs(c.K)); // settled at the static gain
    }
}

TEST(TransferFunctionStepper, OverdampedMatchesTheAnalyticResponseForSmallSteps) {
    // Two lags T1 10, T2 4, K 2: y = K (1 - (T1 e^(-t/T1) - T2 e^(-t/T2)) / (T1 - T2)). Explicit Euler with
    // Dt = 0.001 is first-order accurate and the second stage lags one step: the error stays below ~K Dt.
    TransferFunctionParameters p = overdamped(2.0, 10.0, 4.0);
    p.Dt = 0.001;
    const std::vector<double> y = stepResponse(p, 1.0, 30000);
    for (int n : {1000, 5000, 10000, 30000}) {
        const double t = n * p.Dt;
        const double exact = 2.0 * (1.0 - (10.0 * std::exp(-t / 10.0) - 4.0 * std::exp(-t / 4.0)) / 6.0);
        EXPECT_NEAR(y[n - 1], exact, 2.0 * p.Dt) << "t " << t;
    }
}

TEST(TransferFunctionStepper, LeadEqualToTheLagJumpsAndApproachesFromAbove) {
    TransferFunctionParameters p = overdamped(2.0, 10.0, 0.0, 0.0, 10.0);
    p.y0 = 5.0;
    const std::vector<double> y = stepResponse(p, 1.0, 80);
    EXPECT_NEAR(y[0], 5.0 + 2.0 * (1.0 + 1.0 / 10.0), 1e-12); // y0 + K (1 + Dt/T1), hand-computed
    for (int n = 1; n < 80; ++n) {
        EXPECT_GT(y[n], 7.0) << n;
        EXPECT_LT(y[n], y[n - 1]) << n;
    }
}

TEST(TransferFunctionStepper, DownstreamStagesWaitOneCall) {
    // A second lag, the underdamped time-constant lag and an integrator behind a lag do not move at the first
    // call after a step: they are driven by the previous step's upstream value.
    TransferFunctionParameters twoLags = overdamped(1.0, 5.0, 5.0);
    TransferFunctionParameters withTu = underdamped(1.0, 10.0, 0.5, 3.0);
    TransferFunctionParameters lagIntegrator = overdamped(1.0, 5.0);
    lagIntegrator.Integrator = 1.0;
    for (const TransferFunctionParameters& p : {twoLags, withTu, lagIntegrator}) {
        const std::vector<double> y = stepResponse(p, 1.0, 2);
        EXPECT_EQ(y[0], 0.0);
        EXPECT_NE(y[1], 0.0);
    }
}

TEST(TransferFunctionStepper, IntegratorRampsAtTheGainPerTimeUnit) {
    // Pure integrator (flag 1, no lags): K Dt (u - u0) per call, K (u - u0) per time unit, in both form families
    // the overdamped way; Dt 0.5, K 2, step 1.5: 1.5 per call.
    TransferFunctionParameters p = overdamped(2.0, 0.0);
    p.Integrator = 1.0;
    p.Dt = 0.5;
    p.y0 = 7.0;
    const std::vector<double> y = stepResponse(p, 1.5, 20);
    for (int n = 1; n <= 20; ++n)
        EXPECT_NEAR(y[n - 1], 7.0 + 1.5 * n, 1e-12);

    // A flag other than exactly 1 is no integrator: T1 = 0 is then a pass-through to y0 + K (u - u0).
    p.Integrator = 0.5;
    EXPECT_NEAR(stepResponse(p, 1.5, 3)[2], 7.0 + 3.0, 1e-12);

    // Behind a lag the integrator adds Dt x (the lag's previous output - y0): one call behind the lag.
    TransferFunctionParameters q = overdamped(1.0, 4.0);
    q.Integrator = 1.0;
    TransferFunctionState<5000> s;
    s.initialise(0.0);
    double lagPrev = 0.0, integral = 0.0;
    for (int n = 0; n < 50; ++n) {
        StepTransferFunction(s, 1.0, n == 0 ? 0.0 : 1.0, q);
        integral += q.Dt * lagPrev;
        lagPrev = s.Levels[0].Stage3Out;
        ASSERT_NEAR(s.ChannelOut, integral, 1e-12) << n;
    }
}

TEST(TransferFunctionStepper, UnderdampedFirstCallOvershootAndPeriod) {
    // First call from rest, unit step: K Dt^2 / P^2 + K TL Dt / P^2 (hand-computed).
    TransferFunctionParameters p = underdamped(2.0, 10.0, 0.5, 0.0, 3.0);
    EXPECT_NEAR(stepResponse(p, 1.0, 1)[0], 2.0 / 100.0 + 2.0 * 3.0 / 100.0, 1e-15);

    // zeta 0.5, P 10: overshoots y0 + K, settles there, and rings with the damped period
    // 2 pi P / sqrt(1 - zeta^2) = 72.552. Dt 0.01: the difference form's period error is of order Dt/P
    // relative (~1e-3), so 0.2 time units is ample.
    TransferFunctionParameters q = underdamped(2.0, 10.0, 0.5);
    q.Dt = 0.01;
    q.y0 = 1.0;
    const std::vector<double> y = stepResponse(q, 1.0, 40000);
    const double settled = 3.0;
    double peak = 0.0;
    std::vector<double> upCrossings; // times the output rises through the settled value
    for (std::size_t n = 1; n < y.size(); ++n) {
        peak = std::max(peak, y[n]);
        if (y[n - 1] < settled && y[n] >= settled)
            upCrossings.push_back((n + (settled - y[n - 1]) / (y[n] - y[n - 1])) * q.Dt);
    }
    EXPECT_GT(peak, settled + 0.2); // analytic overshoot exp(-pi zeta / sqrt(1 - zeta^2)) = 16 % of K
    EXPECT_NEAR(y.back(), settled, 1e-6);
    ASSERT_GE(upCrossings.size(), 3u);
    const double period = 2.0 * std::numbers::pi * 10.0 / std::sqrt(1.0 - 0.25);
    EXPECT_NEAR(period, 72.55, 0.005);
    EXPECT_NEAR(upCrossings[1] - upCrossings[0], period, 0.2);
    EXPECT_NEAR(upCrossings[2] - upCrossings[1], period, 0.2);
}

TEST(TransferFunctionStepper, DeadTimeShiftsTheResponseByWholeSteps) {
    TransferFunctionParameters p = overdamped(2.0, 6.0, 2.0);
    p.y0 = 1.0;
    const int n = 10100;
    const std::vector<double> undelayed = stepResponse(p, 1.0, n);
    for (int d : {1, 3, 17, 4999}) {
        const std::vector<double> y = stepResponse(p, 1.0, n, d);
        for (int c = 1; c <= n; ++c) // call c (1-based) delivers the undelayed output of call c - d
            ASSERT_EQ(y[c - 1], c <= d ? p.y0 : undelayed[c - 1 - d]) << "d " << d << " call " << c;
    }
    // A delay of the whole ring: the first call's value goes to the extra position and is never read; the
    // first 5001 outputs are y0, then each value arrives 5000 calls after it was written.
    const std::vector<double> y = stepResponse(p, 1.0, n, 5000);
    for (int c = 1; c <= n; ++c)
        ASSERT_EQ(y[c - 1], c <= 5001 ? p.y0 : undelayed[c - 1 - 5000]) << "call " << c;
}

TEST(TransferFunctionStepper, RingLengthIsAParameter) {
    // The same stepper with the DMC's ring of 1000 and with a ring of 10.
    TransferFunctionParameters p = overdamped(1.0, 3.0);
    const std::vector<double> undelayed = stepResponse(p, 1.0, 2500);
    const std::vector<double> y1000 = stepResponse<1000>(p, 1.0, 2500, 997);
    for (int c = 998; c <= 2500; ++c)
        ASSERT_EQ(y1000[c - 1], undelayed[c - 1 - 997]);
    const std::vector<double> y1001 = stepResponse<1000>(p, 1.0, 2500, 1000);
    EXPECT_EQ(y1001[1000], 0.0); // call 1001 still reads y0
    EXPECT_EQ(y1001[1001], undelayed[1]);
    const std::vector<double> y10 = stepResponse<10>(p, 1.0, 40, 3);
    for (int c = 4; c <= 40; ++c)
        ASSERT_EQ(y10[c - 1], undelayed[c - 4]);
}

TEST(TransferFunctionStepper, ZeroDelayLeavesTheRingAlone) {
    TransferFunctionParameters p = overdamped(1.0, 3.0);
    TransferFunctionState<10> s;
    s.initialise(0.0);
    s.DelayRing(4) = 9.0;
    s.WritePos = 7;
    s.ReadPos = 4;
    const auto ring = s.DelayRing;
    StepTransferFunction(s, 1.0, 0.0, p);
    EXPECT_EQ(s.ChannelOut, 1.0 / 3.0); // undelayed, hand-computed
    EXPECT_EQ(s.WritePos, 7);
    EXPECT_EQ(s.ReadPos, 4);
    EXPECT_TRUE(s.DelayRing == ring);
}

TEST(TransferFunctionStepper, UnknownFormChangesNothing) {
    for (double form : {-1.0, 0.5, 4.0, std::nan("")}) {
        TransferFunctionParameters p = overdamped(1.0, 3.0);
        TransferFunctionState<10> s;
        s.DelaySamples = 2;
        s.initialise(5.0);
        StepTransferFunction(s, 1.0, 0.0, p); // a known form moves it first
        const TransferFunctionState<10> before = s;
        p.Form = form;
        StepTransferFunction(s, 2.0, 1.0, p);
        EXPECT_TRUE(s == before) << form;
    }
}

TEST(TransferFunctionStepper, ScheduledFormsWithEqualGainsBehaveAsTheLinearForms) {
    // Whatever the weights, equal level increments add up to one increment: only rounding differs.
    struct Case {
        double linearForm;
        std::array<double, 3> basis;
    } cases[] = {
        {0.0, {20, 50, 80}}, {0.0, {80, 50, 20}}, {0.0, {50, 50, 80}},
        {2.0, {20, 50, 80}}, {2.0, {80, 50, 20}}, {2.0, {20, 80, 80}},
    };
    for (const Case& c : cases) {
        TransferFunctionParameters p =
            c.linearForm == 0.0 ? overdamped(30.0, 8.0, 3.0, 0.0, 2.0) : underdamped(30.0, 8.0, 0.3, 2.0, 1.0);
        p.y0 = 35.0;
        p.Basis = c.basis;
        p.Dt = 0.5;
        const std::vector<double> linear = stepResponse(p, 1.0, 300, 4);
        p.Form = c.linearForm + 1.0;
        const std::vector<double> scheduled = stepResponse(p, 1.0, 300, 4);
        for (int n = 0; n < 300; ++n)
            ASSERT_NEAR(scheduled[n], linear[n], 1e-9) << "form " << p.Form << " call " << n + 1;
    }
}

TEST(TransferFunctionStepper, BlendedOutputAddsTheIncrementsOfTheBracketingLevels) {
    // From rest on y0 = 0 with a unit step, the first call gives each level the increment d(l) = K(l) Dt / T1:
    // gains 1, 2, 4 with T1 10 give d = 0.1, 0.2, 0.4. The blend uses the position of BlendedOut in the basis.
    const double d1 = 0.1, d2 = 0.2, d3 = 0.4;
    struct Case {
        std::array<double, 3> basis;
        double B;         // BlendedOut before the call
        double increment; // hand-computed
    } cases[] = {
        {{20, 50, 80}, 35.0, 0.5 * d1 + 0.5 * d2},
        {{20, 50, 80}, 50.0, d2},
        {{20, 50, 80}, 95.0, -0.5 * d2 + 1.5 * d3}, // w = 1.5 beyond the basis
        {{20, 50, 80}, 5.0, 1.5 * d1 - 0.5 * d2},   // w = -0.5 below it
        {{80, 50, 20}, 35.0, 0.5 * d3 + 0.5 * d2},  // descending: level 3 is the low end
        {{80, 50, 20}, 65.0, 0.5 * d2 + 0.5 * d1},
        {{20, 20, 80}, 10.0, d1},  // equal low levels
        {{20, 80, 80}, 90.0, d2},  // equal high levels
        {{20, 80, 50}, 35.0, 0.0}, // neither order: unchanged
    };
    for (const Case& c : cases) {
        TransferFunctionParameters p = overdamped(1.0, 10.0);
        p.K = {1.0, 2.0, 4.0};
        p.Basis = c.basis;
        p.Form = 1.0;
        TransferFunctionState<10> s;
        s.initialise(0.0);
        s.BlendedOut = c.B;
        StepTransferFunction(s, 1.0, 0.0, p);
        EXPECT_NEAR(s.BlendedOut - c.B, c.increment, 1e-12) << "B " << c.B << " basis " << c.basis[0];
        EXPECT_EQ(s.ChannelOut, s.BlendedOut);
        EXPECT_NEAR(s.Levels[2].LevelOut - s.Levels[2].LevelOutPrev, d3, 1e-15);
    }
}

TEST(TransferFunctionStepper, LagsOfZeroOrLessPassStraightThrough) {
    // A first lag or natural period of 0 or less gives y0 + K (u - u0) at once; the lead has nothing to act on.
    TransferFunctionParameters cases[] = {
        overdamped(2.0, 0.0, 0.0, 0.0, 5.0),
        overdamped(2.0, -4.0),
        underdamped(2.0, 0.0, 0.5),
        underdamped(2.0, -1.0, 0.5, 0.0, 3.0),
    };
    for (TransferFunctionParameters& p : cases) {
        p.y0 = 10.0;
        p.u0 = 1.0;
        const std::vector<double> y = stepResponse(p, 2.5, 3);
        for (double v : y)
            EXPECT_EQ(v, 13.0) << "T1 " << p.T1 << " P " << p.P;
    }
    // Negative T2, T3 and Tu are pass-throughs too, so a first-order response is left.
    TransferFunctionParameters q = overdamped(2.0, 10.0, -1.0, -2.0);
    EXPECT_NEAR(stepResponse(q, 1.0, 10)[9], 1.3026431198, 1e-10);
    // An integrating channel with T1 = 0 but a second lag: pass-through, lag, integrator.
    TransferFunctionParameters r = overdamped(1.0, 0.0, 2.0);
    r.Integrator = 1.0;
    const std::vector<double> y = stepResponse(r, 1.0, 200);
    EXPECT_NEAR(y[199] - y[198], 1.0, 1e-9); // ramps at K once the lag has settled
}

TEST(TransferFunctionStepper, NothingThatIsNotFiniteLeavesTheStepper) {
    // A tiny lag makes explicit Euler explode; the step that would overflow is refused and the channel keeps
    // its previous state, so every output stays finite.
    struct Case {
        TransferFunctionParameters p;
        double u;
    } cases[] = {
        {overdamped(1.0, 1e-9), 1.0},        {underdamped(1.0, 1e-6, 0.5), 1.0},
        {underdamped(1.0, 1.0, -50.0), 1.0}, // negative damping: growing oscillation
        {overdamped(1e300, 1.0), 1e300},     {overdamped(1.0, 1.0), std::nan("")},
        {overdamped(1.0, 1.0), INFINITY},
    };
    for (Case& c : cases) {
        for (double form : {c.p.Form, c.p.Form + 1.0}) {
            c.p.Form = form;
            TransferFunctionState<10> s;
            s.DelaySamples = 3;
            s.initialise(0.0);
            for (int n = 0; n < 3000; ++n) {
                StepTransferFunction(s, c.u, 0.0, c.p);
                ASSERT_TRUE(std::isfinite(s.ChannelOut)) << n;
                ASSERT_TRUE(std::isfinite(s.BlendedOut)) << n;
                for (const TransferFunctionLevel& l : s.Levels)
                    ASSERT_TRUE(std::isfinite(l.Stage1Out) && std::isfinite(l.LevelOut) && std::isfinite(l.Stage1Prev));
            }
        }
    }
    // A refused step changes nothing at all.
    TransferFunctionParameters p = overdamped(1.0, 2.0);
    TransferFunctionState<10> s;
    s.DelaySamples = 2;
    s.initialise(0.0);
    StepTransferFunction(s, 1.0, 0.0, p);
    const TransferFunctionState<10> before = s;
    StepTransferFunction(s, std::nan(""), 1.0, p);
    EXPECT_TRUE(s == before);
}

TEST(TransferFunctionStepper, PositionsStayInsideTheRing) {
    // A caller that leaves a delay or positions outside the ring: the stepper clamps them (the checked build
    // aborts on any access outside the ring).
    TransferFunctionParameters p = overdamped(1.0, 2.0);
    TransferFunctionState<10> s;
    s.initialise(0.0);
    s.DelaySamples = 9999;
    s.WritePos = 11;
    s.ReadPos = -3;
    for (int n = 0; n < 30; ++n) {
        StepTransferFunction(s, 1.0, 0.0, p);
        ASSERT_GE(s.ReadPos, 0);
        ASSERT_LE(s.WritePos, 10);
    }
    EXPECT_EQ(s.DelaySamples, 10);
    s.DelaySamples = -5;
    s.initialise(0.0);
    EXPECT_EQ(s.WritePos, 0);
}

TEST(TransferFunctionStepper, DeadTimeInWholeSteps) {
    const double nan = std::nan("");
    struct Case {
        double TD, Dt;
        int previous, expected;
    } cases[] = {
        {2.5, 1.0, 0, 2},         {3.5, 1.0, 0, 4},    // halves to even
        {1.0, 0.4, 0, 2},         {0.0, 1.0, 7, 0},    // 2.5 steps -> 2
        {-3.0, 1.0, 7, 0},        {1e7, 1.0, 0, 5000}, // negative -> 0; beyond the ring -> the ring
        {1e300, 1e-300, 0, 5000}, {1.0, 0.0, 0, 5000}, // infinite quotient
        {0.0, 0.0, 7, 7},         {nan, 1.0, 12, 12},  // not a number: the previous count
        {nan, 1.0, 9000, 5000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(delaySamplesFor<5000>(c.TD, c.Dt, c.previous), c.expected) << c.TD << " / " << c.Dt;
    EXPECT_EQ(delaySamplesFor<1000>(1e7, 1.0, 0), 1000);
}
