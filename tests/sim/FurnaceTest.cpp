// The furnace: initialisation, the two flow loops, the steady state of the combustion and heat model, the
// oxygen-limited burn, the CO equilibrium roots, the energy solve, the four forcing signals in the units of the
// values they act on, the measurement noise, and the guards against values that are no number.
#include "CorvFurnace.h"
#include "Process.h"
#include "ProgramState.h"
#include "SignalGenerator.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace corvane;
namespace F = corvane::CorvFurnace;

namespace {

class FurnaceTest : public ::testing::Test {
  protected:
    ProcessStateRecord& ps() { return run().ProcessState; }
    double& el(int n) { return run().ProcessState.element(n); }

    // The window's initialising call; then noise off unless asked.
    void initialise(bool noise = false) {
        el(PS::ProcessKind) = 10;
        el(PS::SimTime) = 0.0;
        F::StepProcess(ps());
        if (!noise)
            el(PS::NoiseSpan1) = 0.0;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            F::StepProcess(ps());
    }
    bool recordFinite() {
        for (int n = 0; n < ProcessStateRecord::size; ++n)
            if (!std::isfinite(el(n)))
                return false;
        return true;
    }
    // Runs the model once on the module's own arguments.
    void modelStep() {
        F::WorkingCopies& w = F::working();
        F::FurnaceModel(w.AirValveFlow, w.AirFlow, w.FuelValveFlow, w.FuelFlow, w.LiquidTemperature, w.LiquidFlow,
                        w.FlueGasTemperature, w.Oxygen);
    }
};

constexpr double kFeedDensity = 1.0 / (0.082 * 310.0); // mol/L at the inlet

// Energy of the firebox gas, J, from the species' heat capacities one by one.
double gasEnergy(const std::array<double, 6>& c, double T) {
    double sum = 0.0;
    for (int i = 0; i < 6; ++i)
        sum += c[i] * F::HeatCapacity(static_cast<F::Species>(i), T);
    return 150000.0 * sum * (T - 298.0);
}

std::array<double, 6> initialComposition() {
    // CH4, O2, CO, CO2, H2O, N2
    return {4.403808e-7, 2.79e-4, 8.415034e-5, 7.961708e-4, 1.760642e-3, 7.514657e-3};
}

} // namespace

TEST_F(FurnaceTest, InitialisationPublishesTheInitialState) {
    // Whatever the window left in the furnace's elements is replaced; elements it does not write are kept.
    for (int n : {3, 4, 5, 6, 10, 11, 13, 14, 15, 16, 31, 32, 33, 35, 51, 52, 55})
        el(n) = 99.0;
    el(PS::ControllerOutput1Min) = 7.0;
    el(PS::ControllerOutput1Max) = 8.0;
    el(PS::ControllerOutput2Min) = 30.0; // narrows the valve before the initialisation resets it
    el(PS::ProcessKind) = 10.4;
    el(PS::SimTime) = 0.0;
    F::StepProcess(ps());

    struct Expect {
        int element;
        double value;
        double tolerance; // the figures' last digit unless stated
    } expected[] = {
        {PS::ProcessKind, 10, 0},
        {PS::SimTime, 10, 0},
        {PS::SampleTime, 10, 0},
        {PS::IntegrationStep, 10, 0},
        {PS::ProcessVariable1, 210.064, 1e-9},
        {PS::SetPoint1, 210.064, 1e-9},
        {PS::SetPoint2, 10.8, 0},
        {PS::ControllerOutput2, 22.99998, 1e-9},
        {PS::ControllerOutput3, 21.2964, 1e-9},
        {PS::ManipulatedFlow2, 22.99998, 1e-9},
        {PS::ManipulatedFlow3, 2.12964, 1e-9},
        {PS::ProcessVariable2, 10.79994, 1e-5}, // 383.333 / 35.494
        {PS::AuxValue1, 1173.399, 0},
        {PS::AuxValue2, 2.6845, 1e-4}, // 2.79e-4 x 0.082 x 1173.399 x 100 = 2.684503
        {PS::Disturbance1, 60, 1e-12},
        {PS::ControllerOutput1, 22.99998, 1e-9},
        {PS::SecondarySetPoint, 23.0, 0},
        {PS::AuxValue9, 2.13, 0},
        {PS::ControllerOutput2Min, 0, 0},
        {PS::ControllerOutput2Max, 100, 0},
        {PS::ControllerOutput3Min, 0, 0},
        {PS::ControllerOutput3Max, 100, 0},
        {PS::Disturbance1Min, 0, 0},
        {PS::Disturbance1Max, 500, 0},
        {PS::SetPointLimit1Min, 100, 0},
        {PS::SetPointLimit1Max, 700, 0},
        {PS::NoiseSpan1, 0.1, 0},
        {PS::AuxValue3, 0, 0}, // the measured air flow of the last step: none yet
        {PS::ControllerOutput1Min, 7, 0},
        {PS::ControllerOutput1Max, 8, 0},
    };
    for (const Expect& e : expected)
        EXPECT_NEAR(el(e.element), e.value, e.tolerance) << "element " << e.element;
    // Excess oxygen as the hand-computed product.
    EXPECT_NEAR(el(PS::AuxValue2), 2.79e-4 * 0.082 * 1173.399 * 100.0, 1e-12);
}

TEST_F(FurnaceTest, FlowLoopsStartFromTheirBiasAndNeverWindUp) {
    initialise();
    F::StepProcess(ps());
    // Error 23.0 - 22.99998 = 0.00002 m3/min: 23 + 0.2 x (0.00002 + 0.25 x 0.00002).
    EXPECT_NEAR(el(PS::ControllerOutput2), 23.000005, 1e-9);
    // Error 2.13 - 2.12964 = 0.00036: 21.3 + 10 x (0.00036 + 0.25 x 0.00036).
    EXPECT_NEAR(el(PS::ControllerOutput3), 21.3045, 1e-9);

    // The loops on their own, with hand-computed outputs.
    F::resetModuleState();
    ProcessStateRecord r("loops");
    r.element(PS::ManipulatedFlow2) = 23.0;
    r.element(PS::SecondarySetPoint) = 500.0;
    for (int i = 0; i < 100; ++i) {
        // Error 477: 23 + 0.2 x (477 + 0.25 x sum) > 100 from the first step on; the sum is held where the
        // formula gives exactly 100, (77 - 0.2 x 477) / 0.05 = -368, and never grows.
        F::AirFlowControl(r);
        EXPECT_EQ(r.element(PS::ControllerOutput2), 100.0);
        EXPECT_NEAR(F::working().AirSum, -368.0, 1e-9);
    }
    r.element(PS::SecondarySetPoint) = 10.0;
    F::AirFlowControl(r); // error -13, sum -381: 23 - 2.6 - 19.05, with no windup to unwind
    EXPECT_NEAR(r.element(PS::ControllerOutput2), 1.35, 1e-9);

    r.element(PS::ManipulatedFlow3) = 2.13;
    r.element(PS::AuxValue9) = 0.0;
    F::FuelFlowControl(r); // 21.3 - 21.3 - 5.325 < 0: closed, sum back-calculated to 0
    EXPECT_EQ(r.element(PS::ControllerOutput3), 0.0);
    EXPECT_NEAR(F::working().FuelSum, 0.0, 1e-12);
    r.element(PS::AuxValue9) = 2.23;
    F::FuelFlowControl(r); // error 0.1, sum 0.1: 21.3 + 10 x 0.125
    EXPECT_NEAR(r.element(PS::ControllerOutput3), 22.55, 1e-9);
}

TEST_F(FurnaceTest, ModelHoldsItsInitialSteadyState) {
    initialise();
    // The model alone, valve flows fixed: flows stay put, temperatures within 0.5 K and 0.1 K of their start.
    F::WorkingCopies& w = F::working();
    w.NoiseSpan1 = 0.0;
    double flueDev = 0.0, outletDev = 0.0;
    for (int i = 0; i < 1000; ++i) {
        modelStep();
        flueDev = std::max(flueDev, std::fabs(w.FlueGasTemperature - 1173.399));
        outletDev = std::max(outletDev, std::fabs(F::model().LiquidOutlet - 483.064));
        EXPECT_LT(F::model().SolveIterations, 60); // bisection from 2690 K to 0.01 J takes some 30-45 trials
    }
    EXPECT_LT(flueDev, 0.5);
    EXPECT_LT(outletDev, 0.1);
    EXPECT_NEAR(w.AirFlow, 383.333, 1e-9);
    EXPECT_NEAR(w.FuelFlow, 35.494, 1e-9);
    EXPECT_NEAR(w.LiquidTemperature, F::model().LiquidOutlet, 0.0);

    // Through the frame, with the flow loops trimming the flows to their set points.
    initialise();
    const double flue0 = el(PS::AuxValue1);
    const double outlet0 = el(PS::ProcessVariable1);
    flueDev = outletDev = 0.0;
    for (int i = 0; i < 1000; ++i) {
        F::StepProcess(ps());
        flueDev = std::max(flueDev, std::fabs(el(PS::AuxValue1) - flue0));
        outletDev = std::max(outletDev, std::fabs(el(PS::ProcessVariable1) - outlet0));
    }
    EXPECT_LT(flueDev, 0.5);
    EXPECT_LT(outletDev, 0.1);
    EXPECT_NEAR(el(PS::AuxValue2), 2.68, 0.01); // excess oxygen
    EXPECT_TRUE(recordFinite());
}

TEST_F(FurnaceTest, OxygenLimitedBurn) {
    initialise();
    // Fuel set point far above the valve's reach: the fuel valve opens fully (166.7 L/s of methane against
    // 383 L/s of air, O2 in / CH4 in = 0.483).
    el(PS::AuxValue9) = 10.0;
    steps(300);
    const F::WorkingCopies& w = F::working();
    const F::ModelState& m = F::model();
    EXPECT_NEAR(el(PS::ControllerOutput3), 100.0, 1e-9);
    EXPECT_NEAR(w.FuelFlow, 10000.0 / 60.0, 1e-6);
    const double O2in = 0.21 * w.AirFlow * kFeedDensity;
    const double CH4in = kFeedDensity * w.FuelFlow;
    ASSERT_LT(O2in / CH4in, 1.5);
    EXPECT_NEAR(m.MethaneBurnt, 0.995 * O2in / 1.5, 1e-12);
    // Methane no longer burnt leaves with the flue gas: [CH4] has risen to (CH4 in - Rm) / Vf.
    const double Vf = (w.AirFlow + w.FuelFlow) * w.FlueGasTemperature / 310.0;
    EXPECT_NEAR(m.CH4, (CH4in - m.MethaneBurnt) / Vf, 1e-6 * m.CH4); // steady to 1e-6 after 300 steps
    EXPECT_GT(m.CH4, 1000.0 * 4.403808e-7);
    EXPECT_TRUE(recordFinite());
}

TEST_F(FurnaceTest, NoFuelBurnsNothingAndKeepsTheRatioShown) {
    initialise();
    steps(2);
    const double factor = F::model().ConversionFactor; // 0.9995 at O2 in / CH4 in = 2.27
    EXPECT_EQ(factor, 0.9995);
    const double ratioShown = el(PS::ProcessVariable2);
    F::WorkingCopies& w = F::working();
    w.FuelValveFlow = 0.0;
    w.FuelFlow = 0.0;
    modelStep();
    EXPECT_EQ(F::model().MethaneBurnt, 0.0);
    EXPECT_EQ(F::model().ConversionFactor, factor);
    EXPECT_EQ(w.FuelFlow, 0.0);
    F::StoreState(ps());
    EXPECT_EQ(el(PS::ProcessVariable2), ratioShown);
    EXPECT_TRUE(recordFinite());
}

TEST_F(FurnaceTest, EquilibriumTakesTheLargestAdmissibleRoot) {
    struct Case {
        const char* what;
        double r1, r2, r3; // real roots (r2, r3 unused when complex is set)
        bool complex;      // roots r1 and +-i
        double c, o;
        double expected;
        double tolerance;
    } cases[] = {
        // e^3 - 2 e^2 + e - 2 = (e - 2)(e^2 + 1): one real root, D > 0.
        {"single root above [CO]", 2.0, 0, 0, true, 1.0, 5.0, 0.0, 0.0},
        {"single root admissible", 2.0, 0, 0, true, 3.0, 5.0, 2.0, 1e-12},
        // Three distinct real roots, D < 0 (the trigonometric form keeps some 1e-10 of the roots).
        {"largest within [CO]", 0.1, 0.2, 0.3, false, 0.25, 1.0, 0.2, 1e-9},
        {"oxygen bounds the extent", 0.1, 0.2, 0.3, false, 0.25, 0.09, 0.1, 1e-9},
        {"none admissible", 0.1, 0.2, 0.3, false, 0.05, 1.0, 0.0, 0.0},
        // Roots that binary fractions hold, so D is exactly 0: the double root and the single one.
        {"double root", 0.25, 0.25, 1.0, false, 0.5, 1.0, 0.25, 1e-12},
        {"single beside a double root", 0.25, 0.25, 1.0, false, 2.0, 1.0, 1.0, 1e-12},
        // A triple root: Q = R = 0.
        {"triple root", 0.25, 0.25, 0.25, false, 0.3, 1.0, 0.25, 1e-12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        double a2, a1, a0;
        if (k.complex) { // (e - r)(e^2 + 1)
            a2 = -k.r1;
            a1 = 1.0;
            a0 = -k.r1;
        } else {
            a2 = -(k.r1 + k.r2 + k.r3);
            a1 = k.r1 * k.r2 + k.r1 * k.r3 + k.r2 * k.r3;
            a0 = -k.r1 * k.r2 * k.r3;
        }
        const double e = F::EquilibriumExtent(a2, a1, a0, k.c, k.o);
        EXPECT_NEAR(e, k.expected, k.tolerance);
        EXPECT_TRUE(std::isfinite(e));
    }
}

TEST_F(FurnaceTest, EnergySolveStopsInTheBracketAndNeverHangs) {
    const std::array<double, 6> c = initialComposition();
    struct Case {
        const char* what;
        double target;
        double expected;
        double tolerance;
    } cases[] = {
        // The first trial holds the target: one trial (the two summation orders differ by far less than 0.01 J).
        {"first trial", gasEnergy(c, 1500.0), 1500.0, 0.0},
        // 0.01 J in a gas of about 5e4 J/K is 2e-7 K.
        {"inside the bracket", gasEnergy(c, 2000.123), 2000.123, 1e-6},
        {"the initial state", gasEnergy(c, 1173.399), 1173.399, 1e-6},
        {"below E(310)", -1.0, 310.0, 0.0},
        {"above E(3000)", 1e12, 3000.0, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        int trials = 0;
        const double T = F::SolveFlueGasTemperature(c, k.target, trials);
        EXPECT_NEAR(T, k.expected, k.tolerance);
        EXPECT_LE(trials, 200);
        if (k.target > 0.0 && k.target < 1e12) {
            EXPECT_LT(std::fabs(gasEnergy(c, T) - k.target), 0.02);
        }
    }
    EXPECT_EQ(
        [&] {
            int trials = 0;
            F::SolveFlueGasTemperature(c, gasEnergy(c, 1500.0), trials);
            return trials;
        }(),
        1);
    // A target that is no number still ends, inside the bracket.
    int trials = 0;
    const double T = F::SolveFlueGasTemperature(c, std::nan(""), trials);
    EXPECT_GE(T, 310.0);
    EXPECT_LE(T, 3000.0);
    EXPECT_LE(trials, 200);

    // In a step: at a flue gas temperature of 1e5 K the flue gas would carry out in one step more energy than
    // the gas holds, so the target lies below E(310): the step ends at 310 K instead of searching forever.
    initialise();
    F::working().FlueGasTemperature = 1e5;
    modelStep();
    EXPECT_EQ(F::working().FlueGasTemperature, 310.0);
}

TEST_F(FurnaceTest, SignalsActInTheUnitsOfTheirValues) {
    initialise();
    SignalTable t("furnace");
    // CO1 sine 30 +- 5 % with a 2 min period: the valve follows it after the loop at every step.
    t(SS::CO1, SS::Mode) = 1;
    t(SS::CO1, SS::SineMean) = 30.0;
    t(SS::CO1, SS::SineAmplitude) = 5.0;
    t(SS::CO1, SS::SinePeriod) = 2.0;
    // D1 sine about 60 L/min, 6 L/min amplitude, 1 min period.
    t(SS::D1, SS::Mode) = 1;
    t(SS::D1, SS::SineMean) = 60.0;
    t(SS::D1, SS::SineAmplitude) = 6.0;
    t(SS::D1, SS::SinePeriod) = 1.0;
    // SP1 ramp of 6 deg C per minute: 1 deg C per 10 s step.
    t(SS::SP1, SS::Mode) = 2;
    t(SS::SP1, SS::RampRate) = 6.0;
    t(SS::SP1, SS::RampFinalValue) = 900.0;
    F::SetSignals(t);
    EXPECT_NEAR(F::heldSignal(F::SignalCO1).Used.SineMean, 30000.0 / 60.0, 1e-9); // 30 m3/min in L/s
    EXPECT_NEAR(F::heldSignal(F::SignalD1).Used.SineMean, 1.0, 1e-15);            // 60 L/min in L/s

    const double sp0 = el(PS::SetPoint1);
    constexpr double pi = 3.1415926; // as the signal generator takes it
    for (int k = 1; k <= 24; ++k) {
        F::StepProcess(ps());
        const double t_s = (k - 1) * 10.0; // the signal's elapsed time when it ran
        // Tolerance: unit conversions there and back (L/s, m3/min, percent) only.
        EXPECT_NEAR(el(PS::ControllerOutput2), 30.0 + 5.0 * std::sin(2.0 * pi * t_s / 120.0), 1e-9) << k;
        EXPECT_NEAR(el(PS::Disturbance1), 60.0 + 6.0 * std::sin(2.0 * pi * t_s / 60.0), 1e-9) << k;
        EXPECT_NEAR(el(PS::SetPoint1), sp0 + k, 1e-9) << k;
    }
    // The ramp towards 900 deg C stops at the 700 deg C clamp.
    steps(600);
    EXPECT_EQ(el(PS::SetPoint1), 700.0);

    // A sine of amplitude 0 as a step to 50 deg C gives the clamp's 100 deg C.
    t(SS::SP1, SS::Mode) = 1;
    t(SS::SP1, SS::SineMean) = 50.0;
    t(SS::SP1, SS::SineAmplitude) = 0.0;
    F::SetSignals(t);
    F::StepProcess(ps());
    EXPECT_EQ(el(PS::SetPoint1), 100.0);
    EXPECT_TRUE(recordFinite());
}

TEST_F(FurnaceTest, ControllerOutputPrbsSwitchesEveryThirteenSteps) {
    initialise();
    SignalTable t("furnace");
    t(SS::CO1, SS::Mode) = 3;
    t(SS::CO1, SS::PRBSMean) = 30.0;
    t(SS::CO1, SS::PRBSAmplitude) = 5.0;
    t(SS::CO1, SS::PulseDuration) = 2.0;
    t(SS::CO1, SS::PulseSpan) = 0.0;
    F::SetSignals(t);
    std::vector<int> switchSteps;
    for (int k = 1; k <= 60; ++k) {
        F::StepProcess(ps());
        // The loop keeps the valve near 23 %, below the mean: every switch step opens it to 35 %.
        if (std::fabs(el(PS::ControllerOutput2) - 35.0) < 1e-9)
            switchSteps.push_back(k);
        else
            EXPECT_LT(el(PS::ControllerOutput2), 30.0) << k;
    }
    // Next switch 120 s after the already advanced elapsed time: 130 s, 13 steps apart.
    EXPECT_EQ(switchSteps, (std::vector<int>{1, 14, 27, 40, 53}));
}

TEST_F(FurnaceTest, RatioSetPointNeverLeavesItsRange) {
    initialise();
    SignalTable t("furnace");
    t(SS::SP2, SS::Mode) = 1;
    t(SS::SP2, SS::SineMean) = 15.0;
    t(SS::SP2, SS::SineAmplitude) = 20.0;
    t(SS::SP2, SS::SinePeriod) = 2.0;
    F::SetSignals(t);
    double low = 100.0, high = 0.0;
    for (int k = 0; k < 60; ++k) {
        F::StepProcess(ps());
        low = std::min(low, el(PS::SetPoint2));
        high = std::max(high, el(PS::SetPoint2));
    }
    EXPECT_EQ(low, 10.2);
    EXPECT_EQ(high, 25.0);
    // A ramp down past the range stops at its low end, also a PRBS far below.
    t(SS::SP2, SS::Mode) = 3;
    t(SS::SP2, SS::PRBSMean) = 0.0;
    t(SS::SP2, SS::PRBSAmplitude) = 1.0;
    F::SetSignals(t);
    for (int k = 0; k < 30; ++k) {
        F::StepProcess(ps());
        EXPECT_GE(el(PS::SetPoint2), 10.2);
        EXPECT_LE(el(PS::SetPoint2), 25.0);
    }
}

TEST_F(FurnaceTest, SetSignalsRestartRules) {
    initialise();
    SignalTable t("furnace");
    t(SS::D1, SS::Mode) = 1;
    t(SS::D1, SS::SineMean) = 60.0;
    t(SS::D1, SS::SineAmplitude) = 6.0;
    t(SS::D1, SS::SinePeriod) = 1.0;
    t(SS::SP1, SS::Mode) = 3;
    t(SS::SP1, SS::PRBSMean) = 220.0;
    t(SS::SP1, SS::PRBSAmplitude) = 5.0;
    F::SetSignals(t);
    steps(4);
    EXPECT_EQ(F::heldSignal(F::SignalD1).ElapsedTime, 40.0);
    EXPECT_GT(F::heldSignal(F::SignalSP1).NextSwitch, 0.0);
    // The same table again: the sine keeps its phase, the PRBS restarts.
    F::SetSignals(t);
    EXPECT_EQ(F::heldSignal(F::SignalD1).ElapsedTime, 40.0);
    EXPECT_EQ(F::heldSignal(F::SignalSP1).ElapsedTime, 0.0);
    EXPECT_EQ(F::heldSignal(F::SignalSP1).NextSwitch, 0.0);
    // A restart of the furnace leaves the signals as they were.
    el(PS::SimTime) = 0.0;
    F::StepProcess(ps());
    EXPECT_EQ(F::heldSignal(F::SignalD1).ElapsedTime, 40.0);
    EXPECT_EQ(F::heldSignal(F::SignalD1).Used.Mode, 1);
    // A new mean in the table's units restarts the sine.
    t(SS::D1, SS::SineMean) = 61.0;
    F::SetSignals(t);
    EXPECT_EQ(F::heldSignal(F::SignalD1).ElapsedTime, 0.0);
}

TEST_F(FurnaceTest, DefaultSignalsReachTheFurnaceThroughTheGenerator) {
    initialise();
    el(PS::SetPointLimit2Max) = 25.0; // the window's ratio range
    SignalGenerator::SetSignalDefaults(23.0, 60.0, 210.0, 0.0, 10.8, 0.0);
    // Periods stay in minutes for the furnace; CO1 23 % of the air valve is 23 m3/min, in L/s.
    EXPECT_EQ(F::heldSignal(F::SignalCO1).Given.SineMean, 23.0);
    EXPECT_NEAR(F::heldSignal(F::SignalCO1).Used.SineMean, 23000.0 / 60.0, 1e-9);
    EXPECT_EQ(F::heldSignal(F::SignalD1).Used.Period, 3.0);
    EXPECT_EQ(F::heldSignal(F::SignalSP2).Used.FinalValue, 25.0);
}

TEST_F(FurnaceTest, TimeZeroInitialisesAndAnyOtherTimeSteps) {
    initialise();
    steps(3);
    el(PS::SecondarySetPoint) = 24.0;
    el(PS::SimTime) = 1e-12; // a step, not an initialisation
    F::StepProcess(ps());
    EXPECT_EQ(el(PS::SecondarySetPoint), 24.0);
    EXPECT_NEAR(el(PS::SimTime), 10.0, 1e-9);
    const double airMeasured = el(PS::AuxValue3);
    EXPECT_GT(airMeasured, 22.0);
    // Initialising again restores the set points the loops follow, and keeps the last measured air flow.
    el(PS::SimTime) = 0.0;
    F::StepProcess(ps());
    EXPECT_EQ(el(PS::SecondarySetPoint), 23.0);
    EXPECT_EQ(el(PS::AuxValue3), airMeasured);
    EXPECT_NEAR(el(PS::ControllerOutput2), 22.99998, 1e-9);
    EXPECT_EQ(F::working().AirSum, 0.0);
}

TEST_F(FurnaceTest, MeasurementNoiseTakesTwoDrawsPerStep) {
    initialise();
    el(PS::NoiseSpan1) = 2.0;
    Process::seedRandom(11u);
    const double g1 = Process::GaussianRandom();
    const double g2 = Process::GaussianRandom();
    Process::seedRandom(11u);
    F::StepProcess(ps());
    EXPECT_NEAR(el(PS::ProcessVariable1), F::model().LiquidOutlet + 0.2 * 2.0 * g1 - 273.0, 1e-9);
    EXPECT_NEAR(el(PS::AuxValue3), (F::working().AirFlow + 0.04 * g2) * 60.0 / 1000.0, 1e-12);
}

TEST_F(FurnaceTest, ValveWithoutSpanAndValuesThatAreNoNumber) {
    initialise();
    // Air valve limits collapsed: no position to publish, nothing divides by zero.
    el(PS::ControllerOutput2Max) = 0.0;
    steps(3);
    EXPECT_TRUE(recordFinite());
    EXPECT_EQ(el(PS::ControllerOutput2Min), 0.0);
    EXPECT_EQ(el(PS::ControllerOutput2Max), 100.0);

    initialise();
    el(PS::Disturbance1) = std::nan("");
    el(PS::AuxValue9) = std::nan(""); // the fuel loop keeps its valve
    const double fuelValve = el(PS::ControllerOutput3);
    F::StepProcess(ps());
    EXPECT_EQ(el(PS::ControllerOutput3), fuelValve);
    EXPECT_NEAR(el(PS::Disturbance1), 60.0, 1e-12);
    el(PS::AuxValue9) = 2.13;
    steps(2);
    // A kind that is no number leaves element 0 alone.
    el(PS::ProcessKind) = std::nan("");
    F::StepProcess(ps());
    EXPECT_TRUE(std::isnan(el(PS::ProcessKind)));
    el(PS::ProcessKind) = 10;
    F::StepProcess(ps());
    EXPECT_TRUE(recordFinite());
}
