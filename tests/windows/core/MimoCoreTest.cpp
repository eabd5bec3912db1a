// The 2x2 custom process window's rules without the window: the tick (counts, set-point tracking, the loops'
// disturbance inputs, the DMC path, strip-chart spacing), the integration-step rule against hand-computed values,
// the controller-mode display over the five states, the block diagram's places and the equation texts.
#include "Controller.h"
#include "EquationText.h"
#include "MimoDiagram.h"
#include "MimoModeDisplay.h"
#include "MimoModelLayout.h"
#include "MimoProfile.h"
#include "MimoStepRule.h"
#include "ProgramState.h"
#include "SimulationRun.h"
#include "StartupDefaults.h"
#include "StripChartData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

double& el(int n) { return run().ProcessState.element(n); }

// ---------------------------------------------------------------------------------------------------------------
// Tick

TEST(MimoTick, SamplesAndStepsPerTick) {
    const SimulationProfile p = mimoProfile(nullptr, {}, [](ProcessStateRecord&, double, double) {});
    struct Case {
        double T, dt;
        int steps, samples;
    };
    const Case cases[] = {{1, 1, 1, 10},           {4, 1, 4, 2},      {20, 1, 20, 1},
                          {1.5, 1, 2, 7},          {0.1, 0.1, 1, 10}, {0.0001, 0.00001, 10, 1},
                          {0.00005, 0.00005, 1, 1}};
    for (const Case& c : cases) {
        const auto k = SimulationRun::countsFor(c.T, c.dt, p);
        ASSERT_TRUE(k) << c.T;
        EXPECT_EQ(k->steps, c.steps) << c.T << " " << c.dt;
        EXPECT_EQ(k->samples, c.samples) << c.T << " " << c.dt;
    }
}

class MimoTickRun : public ::testing::Test {
  protected:
    void SetUp() override {
        Controller1().resetModuleState();
        Controller2().resetModuleState();
        savedLink = setDMCLink({});
        el(PS::ProcessKind) = 8;
        el(PS::SimTime) = 1.0;
        el(PS::SampleTime) = 1.0;
        el(PS::IntegrationStep) = 1.0;
        el(PS::SetPoint1) = 50;
        el(PS::SetPoint2) = 50;
        el(PS::ControllerOutput1) = 40;
        el(PS::ControllerOutput2) = 60;
        el(PS::ControllerOutput1Max) = el(PS::ControllerOutput2Max) = 100;
        el(PS::ControllerOutput1Min) = el(PS::ControllerOutput2Min) = 0;
        el(PS::Disturbance1) = 5;
        el(PS::Disturbance2) = 6;
    }
    void TearDown() override {
        setDMCLink(savedLink);
        Controller1().resetModuleState();
        Controller2().resetModuleState();
    }
    static void load(Controller& c, short type) {
        ControllerArray a("a");
        cell(a, CA::ControllerType) = type;
        cell(a, CA::Gain) = 1.0;
        cell(a, CA::ResetTime) = 10.0;
        cell(a, CA::IntegralMode) = 1;
        cell(a, CA::Bias) = 50;
        c.LoadControllerState(a);
    }
    // A model that moves the PVs each step: PV1 = 10 + step count, PV2 = 20 + step count.
    SimulationRun make() {
        auto step = [this](ProcessStateRecord& ps, double t1, double t2) {
            ++steps;
            types.emplace_back(t1, t2);
            ps.element(PS::ProcessVariable1) = 10 + steps;
            ps.element(PS::ProcessVariable2) = 20 + steps;
            ps.element(PS::SimTime) += ps.element(PS::IntegrationStep);
        };
        SimulationRun r(mimoProfile(
            &chart, [this] { ++rows; }, step));
        r.setTrendRecorder([this](double, const TrendChannels& v) { records.push_back(v); });
        return r;
    }
    DMCLink savedLink;
    plot::StripChartData chart;
    int steps = 0, rows = 0;
    std::vector<std::pair<double, double>> types;
    std::vector<TrendChannels> records;
};

TEST_F(MimoTickRun, SetPointTrackingByLoopTypes) {
    struct Case {
        short t1, t2;
        bool sp1Follows, sp2Follows;
    };
    const Case cases[] = {{CA::Manual, CA::Manual, true, true},
                          {CA::Manual, CA::PID, true, false},
                          {CA::PID, CA::Manual, false, true},
                          {CA::PID, CA::PID, false, false}};
    for (const Case& c : cases) {
        load(Controller1(), c.t1);
        load(Controller2(), c.t2);
        el(PS::SetPoint1) = el(PS::SetPoint2) = 1000; // never a PV of the fake model
        records.clear();
        SimulationRun r = make();
        r.tick();
        ASSERT_FALSE(records.empty());
        const TrendChannels& v = records.back();
        // SP1 PV1 SP2 PV2 CO1 CO2 D1 D2 and four zeros.
        EXPECT_EQ(v[0] == v[1], c.sp1Follows) << c.t1 << c.t2;
        EXPECT_EQ(v[2] == v[3], c.sp2Follows) << c.t1 << c.t2;
        EXPECT_EQ(v[6], 5.0);
        EXPECT_EQ(v[7], 6.0);
        for (int i = 8; i < 12; ++i)
            EXPECT_EQ(v[static_cast<std::size_t>(i)], 0.0);
        EXPECT_EQ(types.back().first, c.t1);
        EXPECT_EQ(types.back().second, c.t2);
    }
    EXPECT_EQ(rows, 40); // one live-data call per sample
}

TEST_F(MimoTickRun, EachLoopTakesTheOtherOutputAsItsDisturbance) {
    load(Controller1(), CA::PID);
    load(Controller2(), CA::PID);
    el(PS::SampleTime) = 10.0; // one sample per tick
    SimulationRun r = make();
    const double co1 = el(PS::ControllerOutput1), co2 = el(PS::ControllerOutput2);
    r.tick();
    // Loop 1 read CO2 as the steps left it; loop 2 read CO1 as it was before loop 1 moved it.
    EXPECT_EQ(Controller1().LastD, co2);
    EXPECT_EQ(Controller2().LastD, co1);
    EXPECT_NE(el(PS::ControllerOutput1), co1);
}

TEST_F(MimoTickRun, UnderDMCTheSecondOutputComesFromTheDMCAndLoop2DoesNotRun) {
    DMCLink link;
    link.CalcDMCMove = [] {
        controllers().DMCUHistory(1, 1) = 11.0;
        controllers().DMCUHistory(2, 1) = 22.0;
    };
    setDMCLink(link);
    controllers().DMCNumU = controllers().DMCNumY = controllers().DMCNumD = 1; // fewer rows in use than fed
    load(Controller1(), CA::DMC);
    load(Controller2(), CA::DMC);
    SimulationRun r = make();
    r.tick();
    EXPECT_EQ(el(PS::ControllerOutput2), 22.0);
    // Loop 2's law did not run; its controller keeps the sample (its time and the DMC's output) for a later change.
    EXPECT_EQ(Controller2().LastT, el(PS::SampleTime));
    EXPECT_EQ(Controller2().LastCO, 22.0);
    // No set point follows its PV under DMC.
    EXPECT_EQ(el(PS::SetPoint1), 50.0);
    EXPECT_EQ(el(PS::SetPoint2), 50.0);
    // Age 1 of both rows of every history holds the sample's values.
    const ControllersState& cs = controllers();
    EXPECT_EQ(cs.DMCYHistory(2, 1), el(PS::ProcessVariable2) - 0.0);
    EXPECT_EQ(cs.DMCSPHistory(2, 1), 50.0);
    EXPECT_EQ(cs.DMCDHistory(2, 1), 6.0);
    EXPECT_EQ(cs.DMCYHistory(1, 1), 10.0 + steps);
    EXPECT_EQ(cs.DMCDHistory(1, 1), 5.0);
}

TEST_F(MimoTickRun, AStripPointEveryTwentySteps) {
    run().StripDecimation = 20;
    el(PS::SampleTime) = 1.0;
    el(PS::IntegrationStep) = 1.0;
    SimulationRun r = make();
    int appended = 0;
    r.profile().appendStripPoints = [&appended] { ++appended; };
    for (int i = 0; i < 10; ++i)
        r.tick(); // 100 steps from time 1: points at steps 1, 21, 41, 61, 81
    EXPECT_EQ(appended, 5);
    EXPECT_EQ(r.NextPlotTime, 102.0);
}

// ---------------------------------------------------------------------------------------------------------------
// Integration step

class MimoStepRule : public ::testing::Test {
  protected:
    // The library's model and its calls.
    MimoModelRecord library{"library"};
    int gets = 0, sets = 0;
    mimostep::ModelLibrary fake() {
        return {[this](MimoModelRecord& m) {
                    ++gets;
                    m = library;
                },
                [this](MimoModelRecord& m) {
                    ++sets;
                    library = m;
                }};
    }
    // Ranges 0 .. 100 everywhere; every channel overdamped linear with T1 = 20.
    void SetUp() override {
        for (int row : {MM::Var1MaxRow, MM::Var2MaxRow})
            for (int col : {MM::PVColumn, MM::COColumn, MM::DColumn})
                library(row, col) = 100;
        for (int c = 1; c <= MM::Channels; ++c) {
            library(MM::levelRow(MM::Low, MM::Gain), c) = 1;
            library(MM::levelRow(MM::Low, MM::Tau1), c) = 20;
        }
    }
    double& cellOf(int c, int param, int level = MM::Low) { return library(MM::levelRow(level, param), c); }
    mimostep::StepResult compute(double present = 1.0) {
        return mimostep::ComputeIntegrationStep(current, 1.0 / 50.0, present, fake());
    }
    MimoModelRecord current{"current"};
};

TEST_F(MimoStepRule, WorkedExampleAndDeadTimeSnapping) {
    cellOf(1, MM::Tau1) = 10;
    cellOf(1, MM::Tau2) = 5;
    cellOf(1, MM::Tau3) = 0.1;
    // Dead time of channel 1 -> snapped on dt 0.1 (characteristic times 12.5 and 20: m = 0.25).
    const std::pair<double, double> cases[] = {{1.26, 1.3}, {0.04, 0.1}, {0.26, 0.3}, {0.34, 0.3}, {0.25, 0.3}};
    for (const auto& [dead, snapped] : cases) {
        cellOf(1, MM::DeadTime) = dead;
        gets = sets = 0;
        const auto r = compute();
        EXPECT_EQ(r.step, 0.1);
        EXPECT_NEAR(current(MM::levelRow(MM::Low, MM::DeadTime), 1), snapped, 1e-12) << dead;
        EXPECT_EQ(gets, 1);
        EXPECT_EQ(sets, 1);
        EXPECT_TRUE(r.handedBack);
        cellOf(1, MM::DeadTime) = dead; // the library now holds the snapped value; restore the entered one
    }
}

TEST_F(MimoStepRule, AModelAlreadyInOrderIsNotHandedBack) {
    cellOf(1, MM::Tau1) = 10;
    cellOf(1, MM::Tau2) = 5;
    cellOf(1, MM::DeadTime) = 1.5;
    const auto r = compute();
    EXPECT_EQ(r.step, 0.1); // 0.02 x 12.5 = 0.25
    EXPECT_EQ(sets, 0);
    EXPECT_FALSE(r.handedBack);
    EXPECT_EQ(current, library);
}

TEST_F(MimoStepRule, TimeConstantsSortedForTheLibraryOnly) {
    cellOf(1, MM::Tau1) = 1;
    cellOf(1, MM::Tau2) = 5;
    compute();
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(library(MM::levelRow(MM::Low, MM::Tau1), 1), 5.0);
    EXPECT_EQ(library(MM::levelRow(MM::Low, MM::Tau2), 1), 1.0);
    EXPECT_EQ(current(MM::levelRow(MM::Low, MM::Tau1), 1), 1.0);
    EXPECT_EQ(current(MM::levelRow(MM::Low, MM::Tau2), 1), 5.0);
}

TEST_F(MimoStepRule, IntegratingChannels) {
    struct Case {
        const char* what;
        int channel;
        double gain, T1, dead;
        double step;     // the resulting dt (other channels offer 0.4)
        double storedT1; // T1 handed to the library
        int sets;
    };
    const Case cases[] = {
        // PV span 100 / CO span 100 / gain 2 = 0.5; 0.5 / 50 = 0.01.
        {"range quotient", 1, 2, 0, 0, 0.01, 0, 0},
        // A tenth of the dead time, T1 stays 0.
        {"process dead time", 2, 1, 0, 2, 0.1, 0, 0},
        // A disturbance channel's dead time / 10 becomes its T1 and stays in the model; step 0.2 / 50.
        {"disturbance dead time", 5, 1, 0, 2, 0.001, 0.2, 1},
        // Zero gain: T1 50000 while computing; removed again without lags and dead time.
        {"zero gain", 3, 0, 0, 0, 0.1, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        library(MM::IntegratorRow, c.channel) = 1.0;
        cellOf(c.channel, MM::Gain) = c.gain;
        cellOf(c.channel, MM::Tau1) = c.T1;
        cellOf(c.channel, MM::DeadTime) = c.dead;
        sets = 0;
        const auto r = compute();
        EXPECT_EQ(r.step, c.step) << c.what;
        EXPECT_EQ(library(MM::levelRow(MM::Low, MM::Tau1), c.channel), c.storedT1) << c.what;
        EXPECT_EQ(current(MM::levelRow(MM::Low, MM::Tau1), c.channel), c.T1) << c.what;
        EXPECT_EQ(sets, c.sets) << c.what;
    }
}

TEST_F(MimoStepRule, LadderAndChannelsWithoutAStep) {
    // m from channel 1's T1: step = T1 / 50 (every other channel 1000 / 50 = 20).
    const std::pair<double, double> ladder[] = {{25, 0.5}, {24.995, 0.1}, {4e6, 50000}, {0.00051, 0.00001}};
    for (int c = 2; c <= MM::Channels; ++c)
        cellOf(c, MM::Tau1) = 4e6 * 2;
    for (const auto& [T1, dt] : ladder) {
        cellOf(1, MM::Tau1) = T1;
        EXPECT_EQ(compute().step, dt) << T1;
    }
    // A channel without a positive step takes no part; with none at all the present step stays.
    cellOf(1, MM::Tau1) = 0;
    EXPECT_EQ(compute(0.7).step, 50000.0);
    for (int c = 1; c <= MM::Channels; ++c)
        cellOf(c, MM::Tau1) = 0;
    EXPECT_EQ(compute(0.7).step, 0.7);
    // m below the ladder: the present step stays too.
    cellOf(1, MM::Tau1) = 0.0001;
    EXPECT_EQ(compute(0.7).step, 0.7);
}

TEST_F(MimoStepRule, ScheduleLevelsDropShortLagsAndUnderdampedSteps) {
    // Channel 1 an overdamped schedule: level 1 T1 10, T2 0.01; levels 2, 3 likewise. m = 0.2 (T1 10 -> 0.2).
    library(MM::FormRow, 1) = 1;
    for (int level : {MM::Low, MM::Middle, MM::High}) {
        cellOf(1, MM::Tau1, level) = 10;
        cellOf(1, MM::Tau2, level) = 0.01;
        cellOf(1, MM::Tau3, level) = 0.02;
    }
    compute();
    EXPECT_EQ(library(MM::levelRow(MM::Low, MM::Tau2), 1), 0.02); // sorted, level 1 kept
    EXPECT_EQ(library(MM::levelRow(MM::Low, MM::Tau3), 1), 0.01);
    for (int level : {MM::Middle, MM::High}) {
        EXPECT_EQ(library(MM::levelRow(level, MM::Tau2), 1), 0.0);
        EXPECT_EQ(library(MM::levelRow(level, MM::Tau3), 1), 0.0);
    }
    // An underdamped channel whose period equals its TC steps at 2 % of the period.
    SetUp();
    library(MM::FormRow, 4) = 2;
    cellOf(4, MM::NaturalPeriod) = 10;
    cellOf(4, MM::UnderdampedTau) = 10;
    EXPECT_EQ(compute().step, 0.1); // 0.2 -> 0.1
    cellOf(4, MM::UnderdampedTau) = 0;
    cellOf(4, MM::NaturalPeriod) = 50;
    EXPECT_EQ(compute().step, 0.1); // 1.0 from channel 4, 0.4 from the others
}

TEST(MimoStepRuleDefaults, DefaultModelGivesATenth) {
    Startup::SetMimoModelDefaults();
    MimoModelRecord lib = controllers().StoredMimoModel, current("current");
    const mimostep::ModelLibrary fake{[&lib](MimoModelRecord& m) { m = lib; }, [&lib](MimoModelRecord& m) { lib = m; }};
    EXPECT_EQ(mimostep::ComputeIntegrationStep(current, 1.0 / 50.0, 1.0, fake).step, 0.1);
    EXPECT_EQ(mimostep::ComputeIntegrationStep(current, 0.0, 1.0, fake).step, 0.1); // 0 counts as 0.02
}

// ---------------------------------------------------------------------------------------------------------------
// Mode display

TEST(MimoModeDisplay, FiveStatesAndTheirGroups) {
    using mimomode::State;
    struct Case {
        short t1, t2;
        State state;
        bool u1, u2, d1, r1, d2, r2, sp1, sp2;
        int blocks; // 1 shown, 0 hidden, -1 unchanged
        int dmc;
        bool su1, su2, ssp1, ssp2, c1, c2;
    };
    const short M = CA::Manual, P = CA::PID, F = CA::PIDFeedForward, D = CA::DMC;
    const Case cases[] = {
        {M, M, State::ManualManual, true, true, false, false, false, false, false, false, 1, 0, true, true, false,
         false, false, false},
        {P, M, State::AutoManual, false, true, true, true, false, false, true, false, -1, -1, false, true, true, false,
         true, false},
        {M, P, State::ManualAuto, true, false, false, false, true, true, false, true, -1, -1, true, false, false, true,
         false, true},
        {F, F, State::AutoAuto, false, false, true, true, true, true, true, true, -1, -1, false, false, true, true,
         true, true},
        {D, D, State::DMC, false, false, false, true, false, true, false, false, 0, 1, false, false, true, true, true,
         true},
        // The DMC rule both ways.
        {M, D, State::DMC, false, false, false, true, false, true, false, false, 0, 1, false, false, true, true, true,
         true},
        {D, M, State::DMC, false, false, false, true, false, true, false, false, 0, 1, false, false, true, true, true,
         true},
    };
    auto opt = [](const std::optional<bool>& o) { return o ? (*o ? 1 : 0) : -1; };
    for (const Case& c : cases) {
        const mimomode::Settings s = mimomode::settingsFor(c.t1, c.t2, "PID", "Manual Mode");
        const std::string at = std::to_string(c.t1) + "/" + std::to_string(c.t2);
        EXPECT_EQ(s.state, c.state) << at;
        EXPECT_EQ(s.u1Editable, c.u1) << at;
        EXPECT_EQ(s.u2Editable, c.u2) << at;
        EXPECT_EQ(s.loop1OutputItems, c.u1) << at;
        EXPECT_EQ(s.loop2OutputItems, c.u2) << at;
        EXPECT_EQ(s.loop1Drawing, c.d1) << at;
        EXPECT_EQ(s.loop1Riser, c.r1) << at;
        EXPECT_EQ(s.loop2Drawing, c.d2) << at;
        EXPECT_EQ(s.loop2Riser, c.r2) << at;
        EXPECT_EQ(s.setPoint1, c.sp1) << at;
        EXPECT_EQ(s.setPoint2, c.sp2) << at;
        EXPECT_EQ(opt(s.controllerBlocks), c.blocks) << at;
        EXPECT_EQ(opt(s.dmcDrawing), c.dmc) << at;
        EXPECT_EQ(s.sliderU1Handle, c.su1) << at;
        EXPECT_EQ(s.sliderU2Handle, c.su2) << at;
        EXPECT_EQ(s.sliderSP1Yellow, c.ssp1) << at;
        EXPECT_EQ(s.sliderSP2Yellow, c.ssp2) << at;
        EXPECT_EQ(s.cancelCO1, c.c1) << at;
        EXPECT_EQ(s.cancelCO2, c.c2) << at;
        const std::string first = c.state == State::AutoManual ? "Controller " : "Controller";
        EXPECT_EQ(s.labelU1, first + "\nOutput 1, CO1") << at;
        EXPECT_EQ(s.labelU2, first + "\nOutput 2, CO2") << at;
        EXPECT_EQ(s.caption,
                  c.state == State::DMC ? "Controller: Dynamic Matrix Control" : "C1: PID  /  C2: Manual Mode")
            << at;
    }
    EXPECT_EQ(mimomode::settingsFor(0, 0, "", "").caption, "C1:   /  C2: ");
}

// ---------------------------------------------------------------------------------------------------------------
// Block diagram

TEST(MimoDiagram, RailsWiresAndBlocks) {
    auto check = [](const mimodiagram::Diagram& d) {
        const auto& w = d.wires;
        const auto& b = d.boxes;
        // Both PV wires end at one x; the risers stand on one vertical; the rails stay at 195 and 5600.
        EXPECT_NEAR(w.at("Line1(4)").X2, w.at("Line1(5)").X2, 1e-9);
        EXPECT_EQ(w.at("Line7(1)").X1, w.at("Line7(0)").X1);
        EXPECT_GT(w.at("Line7(1)").Y1, w.at("Line7(0)").Y2);
        for (const char* n : {"lineWire2(0)", "lineWireDMC(0)", "Line7(0)"})
            EXPECT_EQ(w.at(n).Y1, 195.0) << n;
        for (const char* n : {"Line8(0)", "lnDMC(4)"})
            EXPECT_EQ(w.at(n).Y1, 195.0) << n;
        for (const char* n : {"lineWire2(1)", "Line7(1)"})
            EXPECT_EQ(w.at(n).Y2, 5600.0) << n;
        EXPECT_EQ(w.at("lineWireDMC(1)").Y1, 5600.0);
        for (const char* n : {"Line8(1)", "lnDMC(5)"})
            EXPECT_EQ(w.at(n).Y1, 5600.0) << n;
        EXPECT_EQ(w.at("Line2").X2, 9480.0);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(b.at("Process(" + std::to_string(i) + ")").W, 1040.0);
        for (int i : {1, 2, 4, 5})
            EXPECT_EQ(b.at("Process(" + std::to_string(i) + ")").L, b.at("Process(0)").L);
    };
    const auto design = mimodiagram::designSizes();
    const mimodiagram::Diagram d = mimodiagram::arrange(design);
    check(d);
    // With the design sizes Process(3) lands on the same left edge; the panels stack from (30, 100).
    EXPECT_NEAR(d.boxes.at("Process(3)").L, d.boxes.at("Process(0)").L, 1e-9);
    EXPECT_EQ(d.boxes.at("HelperFrame(4)").T, 100.0);
    EXPECT_EQ(d.boxes.at("HelperFrame(0)").T, 100.0 + 885 + 30);
    EXPECT_EQ(d.boxes.at("HelperFrame(5)").L, 30.0);
    EXPECT_TRUE(d.wires.at("Line7(0)").dotted);
    EXPECT_FALSE(d.wires.at("lnDMC(0)").dotted);
    // Hand-computed: SSPanel1(0) left 30 + 2955 + 100; lblSetPoint(0) 150 right of it; txtSetPoint1 under it.
    EXPECT_EQ(d.boxes.at("SSPanel1(0)").L, 3085.0);
    EXPECT_EQ(d.boxes.at("lblSetPoint(0)").L, 3085.0 + 1725 + 150);
    EXPECT_EQ(d.boxes.at("txtSetPoint1").T, d.boxes.at("lblSetPoint(0)").T + 195);

    // Other sizes: a wider right junction, a taller feed-forward picture, a bigger controller.
    auto sizes = design;
    sizes["Image2(1)"].W = 400;
    sizes["cmdController2"].H = 900;
    const mimodiagram::Diagram d2 = mimodiagram::arrange(sizes);
    EXPECT_EQ(d2.wires.at("Line7(1)").X1, d2.wires.at("Line7(0)").X1);
    EXPECT_EQ(d2.wires.at("Line8(1)").Y1, 5600.0);
    sizes = design;
    sizes["imgFeedForward(0)"].H = 600;
    const mimodiagram::Diagram d3 = mimodiagram::arrange(sizes);
    // Only the disturbance-1 row rises (by the 210 twips the picture grew).
    for (const char* n : {"Process(4)", "imgArrow(0)", "txtDist1", "LabelDist(0)", "imgFeedForward(0)"})
        EXPECT_NEAR(d3.boxes.at(n).T, d.boxes.at(n).T - 210, 1e-9) << n;
    for (const char* n : {"Process(5)", "txtDist2", "Process(0)", "txtU1"})
        EXPECT_EQ(d3.boxes.at(n).T, d.boxes.at(n).T) << n;
    EXPECT_NEAR(d3.wires.at("Line1(0)").Y1, d.wires.at("Line1(0)").Y1 - 210, 1e-9);
}

// ---------------------------------------------------------------------------------------------------------------
// Equation texts

TEST(MimoEquations, NumeratorsAndDenominators) {
    struct Case {
        equation::Params p;
        const char* numerator;
        const char* denominator;
    };
    auto od = [](double K, double T1, double TL = 0, double TD = 0, bool integ = false) {
        equation::Params p;
        p.gain = K;
        p.T1 = T1;
        p.lead = TL;
        p.dead = TD;
        p.integrating = integ;
        return p;
    };
    equation::Params ud;
    ud.form = 2;
    ud.gain = 1.5;
    ud.period = 10;
    ud.damping = 0.5;
    ud.tc = 4;
    const Case cases[] = {
        {od(2, 10), "2", "(10s+1)"},
        {od(2, 10, -1, 3), "2(-1s+1)exp(-3s)", "(10s+1)"},
        {od(0.5, 4, 0, 0, true), "0.5", "s(4s+1)"},
        {ud, "1.5", "(10\u00B2s\u00B2+2*10*0.5*s+1)(4s+1)"},
        {od(1, 0, 0, 0.00001), "1exp(-1E-05s)", ""},
        {od(1.5e16, 0, 0, 0, true), "1.5E+16", "s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equation::numerator(c.p), c.numerator);
        EXPECT_EQ(equation::denominator(c.p), c.denominator);
    }
    EXPECT_EQ(equation::scheduleNotice(1), "The Overdamped Nonlinear\nModel is in use.");
    EXPECT_EQ(equation::scheduleNotice(3), "The Underdamped Nonlinear\nModel is in use.");
    EXPECT_EQ(equation::scheduleNotice(0), "");
}

} // namespace
} // namespace corvane
