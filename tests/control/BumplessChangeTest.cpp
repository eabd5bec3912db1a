// Changes to a running automatic loop: a new sample time (with or without new gain and reset time) continues the
// law with its integral term intact, and a change to a PID type from the sampled-data law or DMC starts from the
// output that law gave. The expected outputs come from a law written here in incremental form: the integral term
// grows by Kc (T/Ti) e each sample, so a new T, Kc or Ti acts only on the increments that follow.
#include "ControllerFixture.h"
#include "ProgramState.h"

#include <tuple>
#include <vector>

using namespace corvane;
using corvane::test::ControllerTest;
using corvane::test::pidRecord;
using corvane::test::PidSettings;
using corvane::test::sample;
using corvane::test::startFromManual;

namespace {

constexpr double kTol = 1e-9; // a few dozen operations on values near 50

// The PI(D) law with derivative on measurement (ideal form) and the derivative filter, carrying the integral term
// itself instead of the sum of errors.
struct IncrementalLaw {
    double kc, ti, td, alpha, bias;
    double term = 0.0;     // the integral term
    double pvBefore = 0.0; // PV of the previous sample
    double filtered = 0.0; // output of the previous sample

    double step(double T, double sp, double pv) {
        const double e = sp - pv;
        term += kc * (T / ti) * e;
        double co = bias + kc * e + term - kc * (td / T) * (pv - pvBefore);
        const double c = alpha * td / T;
        co = (c * filtered + co) / (c + 1.0);
        pvBefore = pv;
        filtered = co;
        return co;
    }
};

} // namespace

TEST_F(ControllerTest, NewSampleTimeContinuesTheLaw) {
    // A PI and a PID (on measurement, filter on) run at T = 1; then T is halved or doubled, by a model change
    // (no load), by a design that keeps Kc and Ti, or by one that also sets Kc 2 -> 0.8 and Ti 10 -> 6. Each
    // output after the change equals the incremental law's.
    enum class Change { NoLoad, SameTuning, NewTuning };
    struct Case {
        const char* name;
        double td, alpha;
        double newT;
        Change change;
    };
    std::vector<Case> cases;
    for (const auto& [name, td, alpha] : {std::tuple{"PI", 0.0, 0.0}, std::tuple{"PID", 2.0, 0.1}})
        for (double newT : {0.5, 2.0})
            for (Change change : {Change::NoLoad, Change::SameTuning, Change::NewTuning})
                cases.push_back({name, td, alpha, newT, change});

    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.name << " T 1 -> " << k.newT << " change " << int(k.change));
        Controller& c = Controller1();
        c.resetModuleState();
        PidSettings s;
        s.integralMode = 1.0;
        s.td = k.td;
        s.alpha = k.alpha;
        s.derivativeMode = k.td > 0.0 ? 1.0 : 0.0;
        s.filter = k.td > 0.0 ? 0.0 : 1.0;
        const double sp = 5.0;
        double pv = 3.0, co = 50.0;
        startFromManual(c, pidRecord(s), sp, pv, co);
        IncrementalLaw law{s.kc, s.ti, s.td, s.alpha, s.bias};
        law.pvBefore = pv;
        law.filtered = co;

        for (int n = 0; n < 6; ++n) {
            pv += 0.2;
            co = sample(c, sp, pv, co);
            ASSERT_NEAR(co, law.step(1.0, sp, pv), kTol) << "before the change, sample " << n;
        }

        if (k.change != Change::NoLoad) {
            PidSettings t = s;
            if (k.change == Change::NewTuning) {
                t.kc = 0.8;
                t.ti = 6.0;
            }
            ControllerArray done = pidRecord(t); // as after the design dialog's Done
            c.LoadControllerState(done);
            law.kc = t.kc;
            law.ti = t.ti;
        }
        for (int n = 0; n < 4; ++n) {
            pv -= 0.1;
            co = sample(c, sp, pv, co, 0.0, k.newT, k.newT);
            EXPECT_NEAR(co, law.step(k.newT, sp, pv), kTol) << "after the change, sample " << n;
        }
    }
}

TEST_F(ControllerTest, ChangeToAPIDTypeStartsFromTheOutputOfTheLawBefore) {
    // The sampled-data law (a velocity PI: a0 = Kc (1 + T/Ti), a1 = -Kc, b1 = 1) or DMC (a move that adds 0.3 per
    // sample) runs with the PV ramping by 0.1 per sample and a steady error of 2. Then each PID type takes over
    // with Kc 2, Ti 10 (and Td 2 on measurement, filter off) and the set point steps by 0.5: the first output is
    // the kept one plus this sample's own integral step Kc (T/Ti) e and proportional step Kc (e - e_before); the
    // derivative term, with the PV still ramping, moves it no further.
    // Loop 2's twin runs no DMC: it takes the sampled-data rows.
    struct Case {
        Controller* twin;
        short from;
        short to;
        double td;
    };
    std::vector<Case> cases;
    for (Controller* twin : {&Controller1(), &Controller2()})
        for (short from : {CA::SampledData, CA::DMC})
            for (short to : {CA::PID, CA::PIDFeedForward, CA::PIDSmith})
                for (double td : {0.0, 2.0})
                    if (from != CA::DMC || twin->twin().runsDMC)
                        cases.push_back({twin, from, to, td});

    DMCLink fake;
    fake.CalcDMCMove = [] { controllers().DMCUHistory(1, 1) += 0.3; };
    setDMCLink(fake);
    for (const Case& k : cases) {
        Controller& c = *k.twin;
        SCOPED_TRACE(::testing::Message() << c.twin().name << ", type " << k.from << " -> " << k.to << ", Td " << k.td);
        c.resetModuleState();

        ControllerArray before = pidRecord({});
        cell(before, CA::ControllerType) = k.from;
        cell(before, CA::errorCoefficient(0)) = 2.0 * (1.0 + 1.0 / 10.0);
        cell(before, CA::errorCoefficient(1)) = -2.0;
        cell(before, CA::outputCoefficient(1)) = 1.0;
        double sp = 5.0, pv = 3.0, co = 46.0;
        controllers().DMCUHistory(1, 1) = co;
        startFromManual(c, before, sp, pv, co);
        for (int n = 0; n < 5; ++n) {
            sp += 0.1;
            pv += 0.1;
            co = sample(c, sp, pv, co);
        }
        ASSERT_NEAR(co, 46.0 + (k.from == CA::DMC ? 1.5 : 2.0), kTol); // the law before ran as written

        PidSettings t;
        t.type = k.to;
        t.integralMode = 1.0;
        t.td = k.td;
        t.derivativeMode = k.td > 0.0 ? 1.0 : 0.0;
        t.bias = 40.0;
        ControllerArray after = pidRecord(t);
        cell(after, CA::ProcessGain) = 1.0; // the Smith predictor's model, at rest from the change on
        cell(after, CA::ProcessTau1) = 5.0;
        cell(after, CA::ProcessDeadTime) = 2.0;
        cell(after, CA::DisturbanceGain) = 0.5; // the feed forward's, silent while D stays
        c.LoadControllerState(after);

        const double kept = co;
        sp += 0.1 + 0.5;
        pv += 0.1;
        const double e = sp - pv, eBefore = 2.0;
        EXPECT_NEAR(sample(c, sp, pv, co), kept + 2.0 * (1.0 / 10.0) * e + 2.0 * (e - eBefore), kTol);
    }
}
