// What the case-study models share: actuator lags against their discrete step responses, the steady-state gain of
// the self-regulating models against steady states solved from their balances, and the measurement noise.
#include "CaseStudyFixture.h"
#include "HeatExchangerModel.h"
#include "ProcessKinds.h"
#include "ReactorModel.h"
#include "TankModel.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace corvane;
using corvane::test::CaseStudyFixture;

namespace {

// ---- Steady states solved from the balances, independently of the time integration ----

// Gravity tanks: the lower tank passes u - D through k sqrt(h), so h = ((u - D) / 2.5)^2; PV = h / 10.
double tanksSteadyPV(double u, double D) { return std::pow((u - D) / 2.5, 2.0) / 10.0; }

// Heat exchanger at warm flow 10 (mixed flow 40 at 220 degrees) and cooling flow F. With whole-degree differences
// n(i) per cell, cell i exchanges Q(i) = n(i) x 40/7; the hot side then falls by Q(i) / (0.5 x 40) per cell from
// 220 and the cold side rises by Q(i) / F per cell from 50. A steady state is a set n(i) that reproduces itself,
// floor(Th(i) - Tc(i)) = n(i): searched over every set of differences from 40 to 110 degrees. The outlet lags
// pass Th(4). Returns NaN unless exactly one set is found.
double exchangerSteadyPV(double F) {
    const double MF = 40.0, Q = 40.0 / 7.0;
    int found = 0;
    double pv = std::nan("");
    for (int n1 = 40; n1 <= 110; ++n1)
        for (int n2 = 40; n2 <= 110; ++n2)
            for (int n3 = 40; n3 <= 110; ++n3)
                for (int n4 = 40; n4 <= 110; ++n4) {
                    const double n[4] = {double(n1), double(n2), double(n3), double(n4)};
                    double Th[4], Tc[4];
                    double hot = 220.0;
                    for (int i = 0; i < 4; ++i)
                        Th[i] = hot -= n[i] * Q / (0.5 * MF);
                    double cold = 50.0;
                    for (int i = 3; i >= 0; --i)
                        Tc[i] = cold += n[i] * Q / F;
                    bool consistent = true;
                    for (int i = 0; i < 4 && consistent; ++i)
                        consistent = std::floor(Th[i] - Tc[i]) == n[i];
                    if (consistent) {
                        ++found;
                        pv = Th[3];
                    }
                }
    return found == 1 ? pv : std::nan("");
}

// Reactor with coolant flow F and coolant inlet 50 degrees, on the constants its initialiser derives (computed
// outside the code). The concentration and the jacket balances give CA and Tj in terms of T; the reactor balance
// is then solved for T by bisection (one root between 30 and 200 degrees for these flows).
double reactorSteadyPV(double F) {
    const double FF = 22.234479140552505, UA = 312491.8135011986, RHC = 5982.039249843936;
    const double V = 70.0, Vj = 80.0, Tin = 50.0;
    auto balance = [&](double T) {
        const double k = 3.0e10 * std::exp(-7.0e7 / ((T + 273.15) * 8314.39));
        const double CA = 0.01 * (FF / V) / (FF / V + k);
        const double a = UA / (1.0 * Vj * 4184.0);
        const double Tj = (a * T + F / Vj * Tin) / (a + F / Vj);
        return FF * (25.0 - T) / V - k * (-7.0e7) * CA / RHC - (T - Tj) * UA / (V * RHC);
    };
    double lo = 30.0, hi = 200.0;
    if (balance(lo) * balance(hi) > 0.0)
        return std::nan("");
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((balance(mid) > 0.0) == (balance(lo) > 0.0))
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

// The actuator's engineering value of CO percent on each kind's range.
double actuator(int kind, double percent) {
    switch (kind) {
    case PK::GravityTanks:
    case PK::PumpedTank:
        return 1.0 + percent / 100.0 * 24.0;
    case PK::HeatExchanger:
        return 1.0 + percent / 100.0 * 49.0;
    default:
        return 10.0 + percent / 100.0 * 90.0;
    }
}

} // namespace

TEST_F(CaseStudyFixture, ActuatorLagsFollowTheirDiscreteStepResponses) {
    // CO stepped to 100 % right after the initialisation; the flow x0 moves towards u with a = Dt / lag, e = 1 - a:
    //   one lag:                                               F_n = u + (x0 - u) e^n
    //   two lags, the second on the first's old value (pump):  F_n = u + (x0 - u) e^n (1 + n a / e)
    //   two lags, the second on the first's new value (valve): F_n = u + (x0 - u) e^n (1 + n a)
    // Derived by hand from the recurrences; 1e-10 covers the rounding of n steps.
    enum Form { OneLag, TwoLagsOld, TwoLagsNew };
    struct Case {
        int kind;
        double x0, u, a;
        Form form;
    } cases[] = {
        {1, 17.8, 25.0, 1.0 / 25.0, OneLag},                        // valve, 25 s
        {2, 17.8, 25.0, 1.0 / 35.0, TwoLagsOld},                    // two pump lags, 35 s each
        {3, 20.1, 50.0, 1.0 / 15.0, OneLag},                        // valve, 25 - 10 = 15 s
        {4, 47.8, 100.0, (1.0 / 60.0) / (10.0 / 60.0), TwoLagsNew}, // two valve lags of 10 s, the model in minutes
        {5, 47.8, 100.0, (1.0 / 60.0) / (10.0 / 60.0), TwoLagsNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        initialise(c.kind);
        el(PS::ControllerOutput1) = 100.0;
        const double e = 1.0 - c.a;
        for (int n = 1; n <= 60; ++n) {
            steps(1);
            double factor = std::pow(e, n);
            if (c.form == TwoLagsOld)
                factor *= 1.0 + n * c.a / e;
            else if (c.form == TwoLagsNew)
                factor *= 1.0 + n * c.a;
            ASSERT_NEAR(el(PS::ManipulatedFlow1), c.u + (c.x0 - c.u) * factor, 1e-10) << "step " << n;
        }
    }
}

TEST_F(CaseStudyFixture, SelfRegulatingModelsSettleWithTheirSteadyStateGain) {
    // A CO step from the initial steady state; the model settles where its balances say, and the gain has the
    // sign and size of the steady states' difference. The settled PV is held to the solved steady state within
    // the tolerance of its solution; the gain, measured from the initial PV (the gravity tanks start 0.006 m off
    // their exact steady state), within 2 %.
    struct Case {
        int kind;
        double toPercent;
        int steps;
        std::function<double(double)> steady; // steady PV at an actuator value
        double tolerance;
        int sign; // of the gain
    } cases[] = {
        {1, 80.0, 4000, [](double u) { return tanksSteadyPV(u, 2.0); }, 1e-6, +1},
        {1, 60.0, 4000, [](double u) { return tanksSteadyPV(u, 2.0); }, 1e-6, +1},
        {3, 49.0, 6000, exchangerSteadyPV, 1e-9, -1}, // more cooling, cooler outlet
        {4, 52.0, 5000, reactorSteadyPV, 1e-6, -1},
        {4, 32.0, 5000, reactorSteadyPV, 1e-6, -1},
        {5, 52.0, 5000, reactorSteadyPV, 1e-6, -1}, // the cascade kind runs the same model
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " to " << c.toPercent << " %");
        initialise(c.kind);
        const double co0 = el(PS::ControllerOutput1);
        const double pv0 = el(PS::ProcessVariable1);
        const double u0 = actuator(c.kind, co0);
        const double u1 = actuator(c.kind, c.toPercent);
        el(PS::ControllerOutput1) = c.toPercent;
        steps(c.steps - 100);
        const double before = el(PS::ProcessVariable1);
        steps(100);
        const double pv1 = el(PS::ProcessVariable1);
        EXPECT_NEAR(pv1, before, c.tolerance);                 // settled
        EXPECT_NEAR(pv1, c.steady(u1), c.tolerance);           // where the balances say
        const double gain = (pv1 - pv0) / (c.toPercent - co0); // PV units per % CO
        const double expected = (c.steady(u1) - c.steady(u0)) / (c.toPercent - co0);
        EXPECT_EQ(gain > 0.0 ? 1 : -1, c.sign) << "gain " << gain;
        EXPECT_NEAR(gain, expected, 0.02 * std::abs(expected));
    }
}

TEST_F(CaseStudyFixture, MeasurementNoiseHasAFifthOfTheSpanAndOnlyOnMeasuredValues) {
    // The same run twice, without and with noise: the model's state does not see its measurement noise, so the
    // difference of the two PV series is the noise alone, and every unmeasured value matches exactly. The noise
    // is span x g x 50 / 250, a standard deviation of span / 5 in PV units (the tanks add it to ten times the
    // level in m: span / 50 m). Over 20000 draws the sample standard deviation is within 3 % (six standard
    // errors, 1 / sqrt(2 N) = 0.5 %) and the mean within 5 standard errors.
    struct Case {
        int kind;
        double span, jacketSpan; // elements 10 and 6
        double pvSD, jacketSD;   // jacketSD < 0: element 15 is not a measurement
        std::vector<int> unmeasured;
    } cases[] = {
        {1, 0.5, 0.0, 0.01, -1.0, {PS::ManipulatedFlow1, PS::Disturbance1, PS::AuxValue1, PS::AuxValue2}},
        {2, 0.5, 0.0, 0.01, -1.0, {PS::ManipulatedFlow1, PS::Disturbance1, PS::AuxValue1}},
        {3, 0.5, 0.0, 0.1, -1.0, {PS::ManipulatedFlow1, PS::Disturbance1, PS::AuxValue1}},
        {4, 0.5, 1.0, 0.1, 0.2, {PS::ManipulatedFlow1, PS::Disturbance1, PS::AuxValue2}},
        // A jacket span of 0: element 15 is the jacket temperature itself, while PV keeps its noise.
        {5, 0.5, 0.0, 0.1, -1.0, {PS::ManipulatedFlow1, PS::Disturbance1, PS::AuxValue1, PS::AuxValue2}},
    };
    const int N = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<std::vector<double>> clean(ProcessStateRecord::size);
        for (int pass = 0; pass < 2; ++pass) {
            initialise(c.kind);
            el(PS::NoiseSpan1) = pass == 0 ? 0.0 : c.span;
            el(PS::SetPoint2) = pass == 0 ? 0.0 : c.jacketSpan;
            double sum = 0.0, sumSq = 0.0, jSum = 0.0, jSumSq = 0.0;
            for (int step = 0; step < N; ++step) {
                steps(1);
                if (pass == 0) {
                    for (int n :
                         {PS::ProcessVariable1, PS::ManipulatedFlow1, PS::Disturbance1, PS::AuxValue1, PS::AuxValue2})
                        clean[n].push_back(el(n));
                    continue;
                }
                for (int n : c.unmeasured)
                    ASSERT_EQ(el(n), clean[n][step]) << "element " << n << ", step " << step;
                const double d = el(PS::ProcessVariable1) - clean[PS::ProcessVariable1][step];
                sum += d;
                sumSq += d * d;
                const double j = el(PS::AuxValue1) - clean[PS::AuxValue1][step];
                jSum += j;
                jSumSq += j * j;
            }
            if (pass == 0)
                continue;
            const double mean = sum / N;
            const double sd = std::sqrt(sumSq / N - mean * mean);
            EXPECT_NEAR(sd, c.pvSD, 0.03 * c.pvSD);
            EXPECT_NEAR(mean, 0.0, 5.0 * c.pvSD / std::sqrt(N));
            if (c.jacketSD > 0.0) {
                const double jMean = jSum / N;
                EXPECT_NEAR(std::sqrt(jSumSq / N - jMean * jMean), c.jacketSD, 0.03 * c.jacketSD);
                EXPECT_NEAR(jMean, 0.0, 5.0 * c.jacketSD / std::sqrt(N));
            }
        }
    }
}

TEST_F(CaseStudyFixture, ReactorMeasuresTemperatureThenJacketOnSuccessiveDraws) {
    // The reactor temperature takes the first draw of the step and the jacket the second; the tanks divide their
    // noisy level by ten. The two draws are known from a restarted generator.
    struct Case {
        int kind;
        double scale; // PV noise per unit of span x g
    } cases[] = {{1, 0.2 / 10.0}, {2, 0.2 / 10.0}, {3, 0.2}, {4, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        initialise(c.kind);
        steps(1);
        const double pvClean = el(PS::ProcessVariable1);
        const double auxClean = el(PS::AuxValue1);
        // A second initialisation repeats the same first step; this time with noise and known draws.
        initialise(c.kind);
        el(PS::NoiseSpan1) = 2.0;
        el(PS::SetPoint2) = 3.0;
        Process::seedRandom(77u);
        const double g1 = Process::GaussianRandom();
        const double g2 = Process::GaussianRandom();
        Process::seedRandom(77u);
        steps(1);
        EXPECT_NEAR(el(PS::ProcessVariable1), pvClean + 2.0 * g1 * c.scale, 1e-12);
        if (c.kind == PK::Reactor) {
            EXPECT_NEAR(el(PS::AuxValue1), auxClean + 3.0 * g2 * 0.2, 1e-12);
        } else {
            EXPECT_EQ(el(PS::AuxValue1), auxClean);
        }
    }
}

TEST_F(CaseStudyFixture, NoiseSpanThatIsNotANumberDropsTheNoiseAndTheModelStepsOn) {
    // A span of NaN or infinity makes the noise term not finite: it is dropped for that sample, so the run
    // matches the noise-free run value for value (PV, flows, level, time) instead of standing still while the
    // time runs on. The jacket span of the reactor (element 6) likewise.
    const double spans[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    const int elements[] = {PS::ProcessVariable1, PS::ManipulatedFlow1, PS::Disturbance1,
                            PS::AuxValue1,        PS::AuxValue2,        PS::SimTime};
    for (int kind = PK::GravityTanks; kind <= PK::CascadeReactor; ++kind)
        for (double span : spans) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " span " << span);
            std::vector<std::vector<double>> clean;
            for (int pass = 0; pass < 2; ++pass) {
                initialise(kind);
                el(PS::ControllerOutput1) =
                    kind == PK::PumpedTank ? 90.0 : 70.0; // away from the start: the state moves
                el(PS::NoiseSpan1) = pass == 0 ? 0.0 : span;
                el(PS::SetPoint2) = pass == 0 ? 0.0 : span;
                for (int step = 0; step < 50; ++step) {
                    steps(1);
                    std::vector<double> row;
                    for (int n : elements)
                        row.push_back(el(n));
                    if (pass == 0) {
                        clean.push_back(row);
                        continue;
                    }
                    for (std::size_t e = 0; e < row.size(); ++e)
                        ASSERT_EQ(row[e], clean[static_cast<std::size_t>(step)][e])
                            << "element " << elements[e] << ", step " << step;
                }
            }
            // The state moved (the comparison is not of a still run).
            bool moved = false;
            for (std::size_t e = 0; e + 1 < clean.front().size(); ++e)
                moved = moved || clean.front()[e] != clean.back()[e];
            EXPECT_TRUE(moved);
        }
}
