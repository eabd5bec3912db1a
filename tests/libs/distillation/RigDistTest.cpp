// The distillation column library called through a private copy of its built file, as the program calls it.
#include "CorvRigDis.h"
#include "LibraryRecords.h"
#include "PrivateLibrary.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>

namespace {

using RigdistFn = decltype(RIGDIST);
using Setsign2Fn = decltype(SETSIGN2);
using Sptime2Fn = decltype(SPTIME2);

// Element numbers of the process state record.
enum : int {
    ProcessKind = 0,
    SimTime = 2,
    SampleTime = 3,
    IntegrationStep = 4,
    SetPoint1 = 5,
    SetPoint2 = 6,
    NoiseSpan1 = 10,
    ControllerOutput1 = 11,
    ManipulatedFlow1 = 12,
    ProcessVariable1 = 13,
    Disturbance1 = 14,
    Disturbance1Min = 22,
    Disturbance1Max = 23,
    SetPointLimit1Min = 24,
    SetPointLimit1Max = 25,
    NoiseSpan2 = 30,
    ControllerOutput2 = 31,
    ManipulatedFlow2 = 32,
    ProcessVariable2 = 33,
    SetPointLimit2Min = 44,
    SetPointLimit2Max = 45,
};

constexpr double sp(float v) { return static_cast<double>(v); }
double MW(double x) { return sp(92.15f) + (sp(78.12f) - sp(92.15f)) * x; }

// One loaded copy of the library with its own process state record.
struct Column {
    Column() : lib(std::make_unique<corvane::test::PrivateLibrary>(QStringLiteral(CORVRIGDIS_PATH))) {
        rigdist = lib->symbol<RigdistFn>("RIGDIST");
        setsign2 = lib->symbol<Setsign2Fn>("SETSIGN2");
        sptime2 = lib->symbol<Sptime2Fn>("SPTIME2");
        ps.fill(0);
        ps[ProcessKind] = 6;
        ps[SampleTime] = 1;
        ps[IntegrationStep] = 1;
        ps[SetPoint1] = 94.46;
        ps[SetPoint2] = 2.57;
        ps[Disturbance1Min] = 400;
        ps[Disturbance1Max] = 800;
        ps[SetPointLimit1Min] = 0;
        ps[SetPointLimit1Max] = 100;
        ps[SetPointLimit2Min] = 0;
        ps[SetPointLimit2Max] = 100;
    }
    bool ready() const { return lib->loaded() && rigdist && setsign2; }
    void step() { rigdist(ps.data()); }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            step();
    }
    void initialise() {
        ps[SimTime] = 0;
        step();
    }
    // Sends a signal table in which only the given rows are set; columns 1 to 10 per row.
    void sendSignals(const std::array<std::array<double, 10>, 5>& rows) {
        std::array<double, 96> table = corvane::test::SignalTable(rows);
        setsign2(table.data());
    }
    bool allFinite() const { return corvane::test::AllFinite(ps); }

    std::unique_ptr<corvane::test::PrivateLibrary> lib;
    RigdistFn* rigdist = nullptr;
    Setsign2Fn* setsign2 = nullptr;
    Sptime2Fn* sptime2 = nullptr;
    std::array<double, 70> ps{};
};

using Row = std::array<double, 10>;
const Row kStill{};

} // namespace

TEST(RigDist, InitialisationPublishesTheSteadyState) {
    Column col;
    ASSERT_TRUE(col.ready());
    // Whatever the inputs, time 0 initialises; the steady values follow from the initial profile and inputs.
    col.ps[ControllerOutput1] = 13;
    col.ps[ControllerOutput2] = 88;
    col.ps[Disturbance1] = 100;
    col.ps[IntegrationStep] = 0.5;
    col.initialise();
    const auto& ps = col.ps;
    EXPECT_EQ(ps[SimTime], 0.5);
    EXPECT_EQ(ps[ControllerOutput1], 50.0);                             // (10.5 / 7) 100 - 100
    EXPECT_NEAR(ps[ControllerOutput2], 47.9386, 5e-5);                  // (441083.3125 / 190000) 100 - 184.2105...
    EXPECT_NEAR(ps[Disturbance1], 7 * sp(85.135f), 1e-12);              // 595.945
    EXPECT_NEAR(ps[ProcessVariable1], 100 * sp(0.9446f), 1e-12);        // 94.46
    EXPECT_NEAR(ps[ProcessVariable2], 100 * sp(0.0257f), 1e-12);        // 2.57
    EXPECT_NEAR(ps[ManipulatedFlow1], MW(sp(0.9446f)) * 10.5, 1e-9);    // 828.42
    EXPECT_NEAR(ps[ManipulatedFlow2], 441083.3125 / sp(2066.3f), 1e-9); // 213.47
    EXPECT_NEAR(ps[ManipulatedFlow1], 828.42, 0.005);
    EXPECT_NEAR(ps[ManipulatedFlow2], 213.47, 0.005);
}

TEST(RigDist, StaysAtTheSteadyStateWithoutSignalsOrNoise) {
    Column col;
    ASSERT_TRUE(col.ready());
    col.initialise();
    for (int n = 0; n < 1000; ++n) {
        col.step();
        ASSERT_NEAR(col.ps[ProcessVariable1], 94.46, 0.02) << "call " << n;
        ASSERT_NEAR(col.ps[ProcessVariable2], 2.57, 0.02) << "call " << n;
    }
    EXPECT_EQ(col.ps[SimTime], 1001.0);
}

TEST(RigDist, StepsMoveTheCompositionsTheRightWay) {
    // More reflux sends more light component down: purer distillate, richer bottoms. More feed at the same
    // reflux and boil-up raises both; more steam boils more light component up out of both ends.
    struct Case {
        const char* what;
        int element;
        double value;
        int topDirection, bottomDirection;
    } cases[] = {
        {"reflux up", ControllerOutput1, 70, +1, +1}, {"reflux down", ControllerOutput1, 30, -1, -1},
        {"feed up", Disturbance1, 650, +1, +1},       {"feed down", Disturbance1, 550, -1, -1},
        {"steam up", ControllerOutput2, 70, -1, -1},
    };
    for (const auto& c : cases) {
        Column col;
        ASSERT_TRUE(col.ready());
        col.initialise();
        const double top0 = col.ps[ProcessVariable1], bottom0 = col.ps[ProcessVariable2];
        col.ps[c.element] = c.value;
        col.steps(300);
        EXPECT_GT(c.topDirection * (col.ps[ProcessVariable1] - top0), 0.3) << c.what;
        EXPECT_GT(c.bottomDirection * (col.ps[ProcessVariable2] - bottom0), 0.1) << c.what;
    }
}

TEST(RigDist, TouchesOnlyItsElements) {
    Column col;
    ASSERT_TRUE(col.ready());
    // Every element gets a distinct value; the column's inputs are then set to sound values.
    for (int e = 0; e < 70; ++e)
        col.ps[static_cast<std::size_t>(e)] = 1000.25 + e;
    col.ps[ProcessKind] = 6;
    col.ps[SampleTime] = 1;
    col.ps[IntegrationStep] = 1;
    col.ps[SetPoint1] = 90;
    col.ps[SetPoint2] = 3;
    col.ps[NoiseSpan1] = 0;
    col.ps[NoiseSpan2] = 0;
    col.ps[Disturbance1Min] = 412.3;
    col.ps[Disturbance1Max] = 777.7;
    col.ps[SetPointLimit1Min] = 12.5;
    col.ps[SetPointLimit1Max] = 98.5;
    col.ps[SetPointLimit2Min] = 0.5;
    col.ps[SetPointLimit2Max] = 45.5;
    const auto before = col.ps;
    col.initialise();
    col.ps[Disturbance1] = 600;
    col.ps[ControllerOutput1] = 50;
    col.ps[ControllerOutput2] = 50;
    col.steps(3);

    const std::set<int> written{2, 3, 4, 5, 6, 11, 12, 13, 14, 22, 23, 24, 25, 31, 32, 33, 44, 45};
    for (int e = 0; e < 70; ++e) {
        if (!written.count(e)) {
            EXPECT_EQ(col.ps[static_cast<std::size_t>(e)], before[static_cast<std::size_t>(e)]) << "element " << e;
        }
    }
    // Written back unchanged, or through the feed's mass-to-molar conversion and back (a rounding at most).
    for (int e : {SampleTime, IntegrationStep, SetPoint1, SetPoint2, SetPointLimit1Min, SetPointLimit1Max,
                  SetPointLimit2Min, SetPointLimit2Max})
        EXPECT_EQ(col.ps[static_cast<std::size_t>(e)], before[static_cast<std::size_t>(e)]) << "element " << e;
    EXPECT_NEAR(col.ps[Disturbance1Min], 412.3, 1e-12);
    EXPECT_NEAR(col.ps[Disturbance1Max], 777.7, 1e-12);
    EXPECT_NEAR(col.ps[Disturbance1], 600, 1e-12);
    EXPECT_EQ(col.ps[SimTime], 4.0);
}

TEST(RigDist, ControllerOutputsMapToTheActuatorRanges) {
    // CO1 0 and 100 % are reflux 7 and 14; CO2 0 and 100 % are duty 350000 and 540000; they come back as given.
    Column col;
    ASSERT_TRUE(col.ready());
    col.initialise();
    for (double co : {0.0, 100.0, 37.5}) {
        col.ps[ControllerOutput1] = co;
        col.ps[ControllerOutput2] = co;
        col.step();
        EXPECT_NEAR(col.ps[ControllerOutput1], co, 1e-12);
        EXPECT_NEAR(col.ps[ControllerOutput2], co, 1e-9);
    }
    // The reflux lag: from 10.5 towards 14 by Dt / 25 of the way; element 12 is the molar reflux as mass flow.
    for (double Dt : {1.0, 0.5}) {
        Column lag;
        ASSERT_TRUE(lag.ready());
        lag.initialise();
        lag.ps[ControllerOutput1] = 100;
        lag.ps[IntegrationStep] = Dt;
        lag.step();
        const double molar = lag.ps[ManipulatedFlow1] / MW(lag.ps[ProcessVariable1] / 100);
        EXPECT_NEAR(molar, 10.5 + Dt / 25 * 3.5, 1e-12) << "Dt " << Dt;
    }
}

TEST(RigDist, NegativeTimeRunsTheSignalsThenInitialises) {
    Column col;
    ASSERT_TRUE(col.ready());
    col.initialise();
    col.ps[Disturbance1] = 700;
    col.steps(50);
    col.ps[SimTime] = -5;
    col.ps[SetPoint1] = 150; // pulled to its limit by the signal step
    col.step();
    EXPECT_EQ(col.ps[SimTime], -4.0);
    EXPECT_EQ(col.ps[SetPoint1], 100.0);
    EXPECT_NEAR(col.ps[ProcessVariable1], 100 * sp(0.9446f), 1e-12);
    EXPECT_NEAR(col.ps[Disturbance1], 7 * sp(85.135f), 1e-12);
}

TEST(RigDist, RefluxRampMovesSevenTenthsPerCallWhateverDt) {
    // 10 % of the reflux range per call up to 100 %: 7 to 14 in ten calls, seen as CO1 10, 20, ... 100.
    for (double Dt : {0.5, 2.0}) {
        Column col;
        ASSERT_TRUE(col.ready());
        col.initialise();
        col.ps[IntegrationStep] = Dt;
        col.ps[ControllerOutput1] = 0;
        col.sendSignals({Row{2, 0, 0, 0, 10, 100}, kStill, kStill, kStill, kStill});
        for (int n = 1; n <= 12; ++n) {
            col.step();
            EXPECT_NEAR(col.ps[ControllerOutput1], std::min(10.0 * n, 100.0), 1e-9) << "Dt " << Dt << " call " << n;
        }
    }
}

// The set-point clocks are the elapsed times of the two set-point signals: a sine's time advances by Dt per call from
// its start, and the next call evaluates the sine at that time (2 pi in single precision); a new period restarts it.
TEST(RigDist, SetPointClocksAreTheSignalsElapsedTimes) {
    Column col;
    ASSERT_TRUE(col.ready());
    ASSERT_NE(col.sptime2, nullptr);
    col.initialise();
    std::array<double, 2> times{-1.0, -1.0};
    col.sptime2(times.data());
    EXPECT_EQ(times, (std::array<double, 2>{0.0, 0.0}));

    col.ps[IntegrationStep] = 2.0;
    col.sendSignals({kStill, kStill, Row{1, 94, 1, 40}, kStill, kStill});
    col.steps(3);
    col.sptime2(times.data());
    EXPECT_EQ(times, (std::array<double, 2>{6.0, 0.0}));
    col.step();
    EXPECT_DOUBLE_EQ(col.ps[SetPoint1], 94.0 + std::sin(static_cast<double>(6.283185f) * 6.0 / 40.0));

    col.sendSignals({kStill, kStill, Row{1, 94, 1, 30}, Row{1, 3, 0.5, 30}, kStill});
    col.step();
    col.sptime2(times.data());
    EXPECT_EQ(times, (std::array<double, 2>{2.0, 2.0}));
}

TEST(RigDist, SignalRowsReachTheirValuesInWindowUnits) {
    Column col;
    ASSERT_TRUE(col.ready());
    col.initialise();
    col.ps[SetPoint1] = 50;
    col.ps[SetPoint2] = 5;
    col.sendSignals({
        Row{0},                         // CO1: no modulation
        Row{1, 650, 0, 10},             // D1: sine about 650 kg with amplitude 0
        Row{2, 0, 0, 0, 1, 53},         // SP1: ramp 1 per call to 53
        Row{3, 0, 0, 0, 0, 0, 5, 1, 4}, // SP2: PRBS about 5 with amplitude 1
        Row{1, 30, 0, 10},              // CO2: sine about 30 % with amplitude 0
    });
    col.step();
    EXPECT_NEAR(col.ps[Disturbance1], 650, 1e-9);
    EXPECT_NEAR(col.ps[ControllerOutput2], 30, 1e-9);
    EXPECT_EQ(col.ps[SetPoint1], 51.0);
    EXPECT_EQ(col.ps[SetPoint2], 6.0); // at its mean the PRBS switches up
    col.steps(2);
    EXPECT_EQ(col.ps[SetPoint1], 53.0);
    col.step();
    EXPECT_EQ(col.ps[SetPoint1], 53.0);

    // Each signal is held within its range: the feed within elements 22 and 23, the set points within theirs,
    // in every mode, including no modulation.
    col.sendSignals({kStill, Row{1, 950, 0, 10}, kStill, kStill, kStill});
    col.ps[SetPoint1] = 140;
    col.ps[SetPoint2] = -3;
    col.step();
    EXPECT_NEAR(col.ps[Disturbance1], 800, 1e-9);
    EXPECT_EQ(col.ps[SetPoint1], 100.0);
    EXPECT_EQ(col.ps[SetPoint2], 0.0);
}

TEST(RigDist, NoiseUsesTheLibrarysOwnDraws) {
    // The first step after loading draws the generator's first two normal values, -0.286113 and 1.009662, for
    // the top and the bottom composition; a span of 10 % adds g x 10 x 50 / 5000 to each mole fraction.
    // A second copy that has already drawn many values does not change the draws of another copy.
    Column busy, noisy, quiet;
    ASSERT_TRUE(busy.ready() && noisy.ready() && quiet.ready());
    busy.ps[NoiseSpan1] = busy.ps[NoiseSpan2] = 10;
    busy.initialise();
    busy.steps(100);
    noisy.ps[NoiseSpan1] = noisy.ps[NoiseSpan2] = 10;
    noisy.initialise();
    quiet.initialise();
    noisy.step();
    quiet.step();
    EXPECT_NEAR(noisy.ps[ProcessVariable1] - quiet.ps[ProcessVariable1], 100 * -0.286113 * 0.1, 1e-5);
    EXPECT_NEAR(noisy.ps[ProcessVariable2] - quiet.ps[ProcessVariable2], 100 * 1.009662 * 0.1, 1e-5);
    // The model itself carries no noise: both copies hold the same column.
    noisy.ps[NoiseSpan1] = noisy.ps[NoiseSpan2] = 0;
    noisy.step();
    quiet.step();
    EXPECT_EQ(noisy.ps[ProcessVariable1], quiet.ps[ProcessVariable1]);
    EXPECT_EQ(noisy.ps[ProcessVariable2], quiet.ps[ProcessVariable2]);
}

TEST(RigDist, SwingAtTheHoldupFloorNeverLeavesANonFiniteValue) {
    Column col;
    ASSERT_TRUE(col.ready());
    col.initialise();
    col.ps[ControllerOutput1] = 0;
    col.ps[ControllerOutput2] = 100;
    col.ps[Disturbance1] = 498;
    col.steps(3000);
    col.ps[ControllerOutput1] = 100;
    col.ps[ControllerOutput2] = 0;
    for (int n = 0; n < 20000; ++n) {
        col.step();
        ASSERT_TRUE(col.allFinite()) << "call " << n;
        ASSERT_GE(col.ps[ProcessVariable1], 0.0);
        ASSERT_LE(col.ps[ProcessVariable1], 100.0);
    }
}

TEST(RigDist, RandomInputSequencesNeverLeaveANonFiniteValue) {
    Column col;
    ASSERT_TRUE(col.ready());
    col.ps[NoiseSpan1] = 2;
    col.ps[NoiseSpan2] = 2;
    col.initialise();
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> percent(0, 100), feed(400, 800);
    std::uniform_int_distribution<int> hold(1, 200);
    int until = 0;
    for (int n = 0; n < 20000; ++n) {
        if (n >= until) {
            col.ps[ControllerOutput1] = percent(gen);
            col.ps[ControllerOutput2] = percent(gen);
            col.ps[Disturbance1] = feed(gen);
            until = n + hold(gen);
        }
        col.step();
        ASSERT_TRUE(col.allFinite()) << "call " << n;
    }
}

TEST(RigDist, InputsWithoutANumberAreNotTaken) {
    Column col;
    ASSERT_TRUE(col.ready());
    col.initialise();
    col.ps[ControllerOutput1] = std::nan("");
    col.ps[Disturbance1] = INFINITY;
    col.step();
    EXPECT_TRUE(col.allFinite());
    EXPECT_EQ(col.ps[ControllerOutput1], 50.0);
    EXPECT_NEAR(col.ps[Disturbance1], 7 * sp(85.135f), 1e-12);
}
