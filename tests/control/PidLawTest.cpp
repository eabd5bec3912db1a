// The PID law: proportional, integral and derivative terms, action, anti-reset windup, the derivative filter, the
// ideal and interacting forms, manual mode, the three-level schedule and the guards against a zero divisor.
#include "ControllerFixture.h"
#include "ProgramState.h"

#include <cmath>

using namespace corvane;
using corvane::test::ControllerTest;
using corvane::test::pidRecord;
using corvane::test::PidSettings;
using corvane::test::sample;
using corvane::test::startFromManual;

namespace {
// Hand-computed values of a few operations: rounding only.
constexpr double kTol = 1e-9;
} // namespace

TEST_F(ControllerTest, PiLawWithUnitErrorAndActionSign) {
    // Kc 2, Ti 10, T 1, bias 50, integral mode 2: CO = 2 e + 50 + (1/10) 2 S with S = 1, 2, ...
    struct Case {
        double action;
        double first, second;
    } cases[] = {
        {0.0, 52.2, 52.4}, // reverse acting: +|Kc|
        {1.0, 47.8, 47.6}, // direct acting: -|Kc| lowers CO below the bias
    };
    for (const Case& k : cases) {
        Controller& c = Controller1();
        c.resetModuleState();
        PidSettings s;
        s.action = k.action;
        ControllerArray a = pidRecord(s);
        c.LoadControllerState(a);
        EXPECT_NEAR(sample(c, 1.0, 0.0, 50.0), k.first, kTol) << k.action;
        EXPECT_NEAR(sample(c, 1.0, 0.0, 50.0), k.second, kTol) << k.action;
    }
}

TEST_F(ControllerTest, IntegralSumStopsAtItsLimit) {
    PidSettings s;
    s.bias = 0.0;
    s.kc = 1.0;
    s.ti = 1000.0;
    ControllerArray a = pidRecord(s);
    Controller& c = Controller1();
    c.LoadControllerState(a);
    for (int k = 0; k < 3; ++k)
        sample(c, 600000.0, 0.0, 0.0, 0.0, 1.0, 1.0, -1e12, 1e12);
    EXPECT_EQ(c.IntegralSum, Controller::kSumLimit);
    // The term is (T/Ti) Kc 1e6 = 1000 on top of the proportional 600000.
    EXPECT_NEAR(sample(c, 600000.0, 0.0, 0.0, 0.0, 1.0, 1.0, -1e12, 1e12), 601000.0, 1e-6);
}

TEST_F(ControllerTest, AntiResetWindupHoldsTheSumAndRecoversAtOnce) {
    // Kc 2, Ti 10, bias 50, unit error: CO = 52 + 0.2 S reaches COMax 55 at S = 15.
    for (double mode : {1.0, 2.0}) {
        Controller& c = Controller1();
        c.resetModuleState();
        PidSettings s;
        s.integralMode = mode;
        ControllerArray a = pidRecord(s);
        c.LoadControllerState(a);
        double CO = 50.0;
        for (int k = 0; k < 40; ++k)
            CO = sample(c, 1.0, 0.0, CO, 0.0, 1.0, 1.0, 0.0, 55.0);
        EXPECT_EQ(CO, 55.0);
        if (mode == 1.0) {
            // The sum is the one for which the PI law gives 55: (W - e) Ti/T = (2.5 - 1) 10 = 15.
            EXPECT_NEAR(c.IntegralSum, 15.0, kTol);
            // The error changes sign: the output leaves the limit at once: -2 + 50 + 0.2 x 14.
            EXPECT_NEAR(sample(c, -1.0, 0.0, CO, 0.0, 1.0, 1.0, 0.0, 55.0), 50.8, kTol);
        } else {
            // With windup the sum keeps growing while the output sits at the limit ...
            EXPECT_NEAR(c.IntegralSum, 40.0, kTol);
            // ... and the output stays there after the error reverses: -2 + 50 + 0.2 x 39 = 55.8 -> 55.
            EXPECT_EQ(sample(c, -1.0, 0.0, CO, 0.0, 1.0, 1.0, 0.0, 55.0), 55.0);
        }
    }
}

TEST_F(ControllerTest, AntiResetWindupNeverEnlargesTheSum) {
    // A proportional kick beyond the limit would call for a sum of the other sign and larger magnitude: kept.
    PidSettings s;
    s.integralMode = 1.0;
    ControllerArray a = pidRecord(s);
    Controller& c = Controller1();
    c.LoadControllerState(a);
    sample(c, 10.0, 0.0, 50.0, 0.0, 1.0, 1.0, 0.0, 60.0); // CO = 20 + 50 + 2 = 72 -> 60; B = (5 - 10) 10 = -50
    EXPECT_NEAR(c.IntegralSum, 10.0, kTol);
}

TEST_F(ControllerTest, DerivativeOnMeasurementIgnoresASetPointStepWhileOnErrorKicks) {
    // P + D, Kc 2, Td 5, T 1, bias 50; one sample at rest, then SP steps from 0 to 1 with the PV still at 0.
    struct Case {
        double mode, filter, alpha;
        double afterStep, next;
    } cases[] = {
        {1, 1, 0.0, 52.0, 52.0}, // ideal on measurement: no kick
        {2, 1, 0.0, 53.0, 53.0}, // interacting on measurement: gain (Td/Ti + 1) Kc = 3, no kick
        {3, 1, 0.0, 62.0, 52.0}, // ideal on error: (Td/T) Kc (e - e1) = 10 for one sample
        {4, 1, 0.0, 63.0, 53.0}, // interacting on error
        // Filter on, alpha 0.1: c = (Td/T) alpha = 0.5, CO = (0.5 F + raw) / 1.5 with F the previous output:
        // (25 + 62) / 1.5 = 58, then (29 + 52) / 1.5 = 54.
        {3, 0, 0.1, 58.0, 54.0},
        {3, 0, 0.0, 62.0, 52.0}, // alpha 0: the filter changes nothing
    };
    for (const Case& k : cases) {
        Controller& c = Controller1();
        c.resetModuleState();
        PidSettings s;
        s.td = 5.0;
        s.ti = 10.0;
        s.integralMode = 0.0;
        s.derivativeMode = k.mode;
        s.filter = k.filter;
        s.alpha = k.alpha;
        ControllerArray a = pidRecord(s);
        c.LoadControllerState(a);
        c.FilteredOutput = 50.0; // as a sample at rest leaves it
        EXPECT_NEAR(sample(c, 0.0, 0.0, 50.0), 50.0, kTol) << k.mode;
        EXPECT_NEAR(sample(c, 1.0, 0.0, 50.0), k.afterStep, kTol) << k.mode << " filter " << k.filter;
        EXPECT_NEAR(sample(c, 1.0, 0.0, 50.0), k.next, kTol) << k.mode << " filter " << k.filter;
    }
}

TEST_F(ControllerTest, DerivativeOnMeasurementActsOnPvChanges) {
    PidSettings s;
    s.td = 5.0;
    s.integralMode = 0.0;
    s.derivativeMode = 1.0;
    ControllerArray a = pidRecord(s);
    Controller& c = Controller1();
    c.LoadControllerState(a);
    sample(c, 0.0, 0.0, 50.0);
    // PV rises by 1: e = -1 gives -2, and -(Td/T) Kc dPV = -10.
    EXPECT_NEAR(sample(c, 0.0, 1.0, 50.0), 38.0, kTol);
}

TEST_F(ControllerTest, InteractingFormWithoutDerivativeMatchesTheIdealForm) {
    for (double mode : {1.0, 2.0, 3.0, 4.0}) {
        Controller& c = Controller1();
        c.resetModuleState();
        PidSettings s;
        s.derivativeMode = mode;
        ControllerArray a = pidRecord(s);
        c.LoadControllerState(a);
        sample(c, 1.0, 0.0, 50.0);
        EXPECT_NEAR(sample(c, 1.0, 0.5, 50.0), 2 * 0.5 + 50 + 0.2 * 1.5, kTol) << mode;
    }
}

TEST_F(ControllerTest, ManualModeTracksTheSetPointAndClampsTheOutput) {
    ControllerArray a = pidRecord({});
    cell(a, CA::ControllerType) = CA::Manual;
    Controller& c = Controller1();
    c.LoadControllerState(a);
    double SP = 10.0, CO = 120.0;
    c.CalcControllerOutput(1.0, 1.0, SP, 42.0, 0.0, 0.0, 100.0, CO);
    EXPECT_EQ(SP, 42.0);
    EXPECT_EQ(CO, 100.0);
    EXPECT_EQ(c.LastSP, 10.0); // the kept SP keeps the value passed in
    CO = -5.0;
    c.CalcControllerOutput(1.0, 1.0, SP, 42.0, 0.0, 0.0, 100.0, CO);
    EXPECT_EQ(CO, 0.0);
}

TEST_F(ControllerTest, ScheduleTakesTheInterpolatedParameters) {
    // Basis 20, 50, 80; Kc 1, 2, 3; Ti 10, 20, 30; Td 0; at PV 35: Kc 1.5, Ti 15.
    PidSettings s;
    ControllerArray a = pidRecord(s);
    cell(a, CA::ScheduleSwitch) = 0.0;
    const double basis[] = {20, 50, 80}, kc[] = {1, 2, 3}, ti[] = {10, 20, 30};
    for (int l = 1; l <= 3; ++l) {
        cell(a, CA::schedule(CA::ScheduleBasisRow, l)) = basis[l - 1];
        cell(a, CA::schedule(CA::ScheduleGainRow, l)) = kc[l - 1];
        cell(a, CA::schedule(CA::ScheduleResetRow, l)) = ti[l - 1];
    }
    Controller& c = Controller1();
    startFromManual(c, a, 35.0, 35.0, 50.0);
    // 1.5 e + 50 + (1/15) 1.5 S with e = S = 1.
    EXPECT_NEAR(sample(c, 36.0, 35.0, 50.0), 51.6, kTol);
    EXPECT_NEAR(c.Kc, 1.5, kTol);
    EXPECT_NEAR(c.Ti, 15.0, kTol);
    // A move of the PV rescales the sum so the integral term Kc (T/Ti) S = 0.1 carries over: at PV 65 (Kc 2.5,
    // Ti 25) with e = 0 the output is 50 + 0.1.
    EXPECT_NEAR(sample(c, 65.0, 65.0, 50.0), 50.1, kTol);
    EXPECT_NEAR(c.Kc, 2.5, kTol);

    // Direct action signs the scheduled gains.
    c.resetModuleState();
    cell(a, CA::Action) = 1.0;
    startFromManual(c, a, 35.0, 35.0, 50.0);
    EXPECT_NEAR(sample(c, 36.0, 35.0, 50.0), 48.4, kTol);
}

TEST_F(ControllerTest, ZeroDivisorsNeverGiveNaN) {
    struct Case {
        const char* what;
        double kc, ti, td, T, alpha;
        double derivativeMode, filter, integralMode, bias;
    } cases[] = {
        {"zero Ti with integral", 2, 0, 0, 1, 0, 0, 1, 2, 50},
        {"zero Ti, interacting", 2, 0, 5, 1, 0, 2, 1, 1, 50},
        {"zero T with derivative and filter", 2, 10, 5, 0, 0.1, 3, 0, 1, 50},
        {"zero Kc at the limit", 0, 10, 0, 1, 0, 1, 1, 1, 150},
        {"filter constant -1", 2, 10, 5, 1, -0.2, 1, 0, 1, 50},
    };
    for (const Case& k : cases) {
        Controller& c = Controller1();
        c.resetModuleState();
        PidSettings s;
        s.kc = k.kc;
        s.ti = k.ti;
        s.td = k.td;
        s.alpha = k.alpha;
        s.derivativeMode = k.derivativeMode;
        s.filter = k.filter;
        s.integralMode = k.integralMode;
        s.bias = k.bias;
        ControllerArray a = pidRecord(s);
        c.LoadControllerState(a);
        for (int n = 0; n < 5; ++n) {
            const double CO = sample(c, 1000.0, n, 50.0, 0.0, k.T, 1.0, 0.0, 100.0);
            EXPECT_TRUE(std::isfinite(CO)) << k.what;
            EXPECT_GE(CO, 0.0) << k.what;
            EXPECT_LE(CO, 100.0) << k.what;
            EXPECT_TRUE(std::isfinite(c.IntegralSum)) << k.what;
        }
    }
}

TEST_F(ControllerTest, ScheduleInterpolatingToZeroGainStaysFinite) {
    ControllerArray a = pidRecord({});
    cell(a, CA::ScheduleSwitch) = 0.0;
    const double basis[] = {20, 50, 80}, kc[] = {0, 1, 2}, ti[] = {0, 10, 20};
    for (int l = 1; l <= 3; ++l) {
        cell(a, CA::schedule(CA::ScheduleBasisRow, l)) = basis[l - 1];
        cell(a, CA::schedule(CA::ScheduleGainRow, l)) = kc[l - 1];
        cell(a, CA::schedule(CA::ScheduleResetRow, l)) = ti[l - 1];
    }
    Controller& c = Controller1();
    c.LoadControllerState(a);
    for (double pv : {50.0, 20.0, 35.0, 20.0, 80.0}) {
        const double CO = sample(c, pv + 200.0, pv, 50.0);
        EXPECT_TRUE(std::isfinite(CO)) << pv;
        EXPECT_TRUE(std::isfinite(c.IntegralSum)) << pv;
        EXPECT_LE(CO, 100.0);
    }
}

TEST_F(ControllerTest, ResetIntegralFromOutputContinuesFromTheImposedOutput) {
    PidSettings s;
    s.integralMode = 1.0;
    ControllerArray a = pidRecord(s);
    Controller& c1 = Controller1();
    c1.LoadControllerState(a);
    sample(c1, 1.0, 0.0, 50.0);
    run().ProcessState.element(PS::ControllerOutput1) = 70.0;
    c1.ResetIntegralFromOutput();
    EXPECT_EQ(c1.LastCO, 70.0);
    // The PI law at the latest sample's error with the new sum gives the imposed output: 2 + 50 + 0.2 S = 70.
    EXPECT_NEAR(c1.IntegralSum, 90.0, kTol);

    // Controller2 has no such operation.
    Controller& c2 = Controller2();
    c2.LoadControllerState(a);
    sample(c2, 1.0, 0.0, 50.0);
    const double sum = c2.IntegralSum;
    c2.ResetIntegralFromOutput();
    EXPECT_EQ(c2.IntegralSum, sum);
    EXPECT_NEAR(c2.LastCO, 52.2, kTol); // still the output of the latest sample
}
