// The jacketed reactor's ticks with the real reactor model and controllers (both modes), its six controller-mode
// presentations, and its schematic arrangement in twips.
#include "Controller.h"
#include "PlottingFunctions.h"
#include "Process.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "ReactorDisplay.h"
#include "ReactorLayout.h"
#include "ReactorProfile.h"
#include "SignalGenerator.h"
#include "SimulationRun.h"
#include "StartupDefaults.h"
#include "StripChartData.h"

#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

double& el(int n) { return run().ProcessState.element(n); }

class ReactorTick : public ::testing::Test {
  protected:
    void SetUp() override {
        Process::resetModuleState();
        Controller1().resetModuleState();
        Controller2().resetModuleState();
        savedLink = setDMCLink({});
        Startup::SetCascadeCSTRDefaults();
        Startup::SetCSTRDefaults();
    }
    void TearDown() override {
        setDMCLink(savedLink);
        run().SignalSettings.fill(0.0);
        Process::resetModuleState();
        Controller1().resetModuleState();
        Controller2().resetModuleState();
    }
    // The window's load of the given mode, noise off.
    void load(bool cascade) {
        Startup::SetCommonDefaults();
        el(PS::ProcessKind) = cascade ? 5 : 4;
        el(PS::SimTime) = 0.0;
        Process::StepProcess(run().ProcessState);
        el(PS::NoiseSpan1) = 0.0;
        el(PS::SetPoint2) = 0.0; // the jacket measurement's noise
        el(PS::ControllerOutput2) = el(PS::ControllerOutput1);
        el(PS::ProcessVariable2) = 75.6;
        el(PS::Disturbance2) = el(PS::Disturbance1);
        el(PS::SecondarySetPoint) = 75.6;
        primary = 50.0;
        SignalGenerator::SetSignalDefaults(el(PS::ControllerOutput1), el(PS::Disturbance1), el(PS::SetPoint1), 0.0,
                                           el(PS::SecondarySetPoint), 0.0);
        setType(Controller1(), controllers().CascadePrimaryController, CA::Manual);
        setType(Controller2(), controllers().CascadeSecondaryController, CA::Manual);
        if (cascade)
            PlottingFunctions::SetUpStripChartCascade(chart, 92.0, 42.0, 75.6);
        else
            PlottingFunctions::SetUpStripChartSingleLoop(chart, el(PS::ControllerOutput1), 92.0);
    }
    static void setType(Controller& c, ControllerArray stored, short type) {
        cell(stored, CA::ControllerType) = type;
        cell(stored, CA::Bias) = type == CA::Manual ? el(PS::ControllerOutput1) : cell(stored, CA::Bias);
        c.LoadControllerState(stored);
    }
    SimulationRun make(bool cascade) {
        SimulationProfile p = cascade ? cascadeProfile(primary, &chart, [this] { sampleEnded(); })
                                      : reactorSingleLoopProfile(&chart, [this] { sampleEnded(); });
        auto append = p.appendStripPoints;
        p.appendStripPoints = [this, append] {
            pointTimes.push_back(el(PS::SimTime));
            append();
            if (afterPoint)
                afterPoint();
        };
        SimulationRun r(std::move(p));
        r.setTrendRecorder([this](double, const TrendChannels& v) { last = v; });
        return r;
    }
    void sampleEnded() {
        ++samples;
        if (afterSample)
            afterSample();
    }

    DMCLink savedLink;
    plot::StripChartData chart;
    double primary = 0.0;
    int samples = 0;
    std::vector<double> pointTimes;
    TrendChannels last{};
    std::function<void()> afterSample, afterPoint;
};

// T = 1, 4, 20 (dt = 1): 10 samples of 1 step, 2 of 4, 1 of 20 per tick, in both modes; a strip point every 20 s.
TEST_F(ReactorTick, SamplesAndStepsPerTick) {
    struct Case {
        double T;
        int samples, steps;
    };
    for (bool cascade : {false, true}) {
        for (const Case c : {Case{1, 10, 1}, Case{4, 2, 4}, Case{20, 1, 20}}) {
            load(cascade);
            el(PS::SampleTime) = c.T;
            SimulationRun r = make(cascade);
            samples = 0;
            pointTimes.clear();
            const SimulationRun::TickReport rep = r.tick();
            EXPECT_EQ(rep.samples, c.samples) << cascade << " T " << c.T;
            EXPECT_EQ(rep.steps, c.samples * c.steps) << cascade << " T " << c.T;
            EXPECT_EQ(samples, c.samples);
            for (int i = 0; i < 11; ++i)
                r.tick();
            ASSERT_GE(pointTimes.size(), 2u);
            for (std::size_t i = 1; i < pointTimes.size(); ++i)
                EXPECT_DOUBLE_EQ(pointTimes[i] - pointTimes[i - 1], 20.0) << cascade << " T " << c.T;
        }
    }
}

// Secondary manual: its set point is the jacket temperature at every sample and every strip point; the valve takes
// the secondary output.
TEST_F(ReactorTick, ManualSecondaryFollowsTheJacket) {
    load(true);
    SimulationRun r = make(true);
    int checked = 0;
    afterSample = [&] {
        EXPECT_EQ(el(PS::SecondarySetPoint), el(PS::AuxValue1));
        EXPECT_EQ(el(PS::ControllerOutput1), el(PS::ControllerOutput2));
        EXPECT_EQ(primary, el(PS::SecondarySetPoint)); // the manual primary follows
        ++checked;
    };
    afterPoint = [&] { EXPECT_EQ(el(PS::SecondarySetPoint), el(PS::AuxValue1)); };
    el(PS::ControllerOutput2) = 60.0; // the operator opens the valve: the jacket cools
    for (int i = 0; i < 5; ++i)
        r.tick();
    EXPECT_EQ(checked, 50);
    EXPECT_EQ(el(PS::ControllerOutput1), 60.0);
    EXPECT_LT(el(PS::AuxValue1), 75.0);
    EXPECT_EQ(last[4], last[2]); // channel 5 is the primary output, which follows the secondary set point
    EXPECT_EQ(last[5], el(PS::ControllerOutput2));
}

// A controller-output signal drives the valve: the secondary output reports it; once it ends the valve takes the
// secondary output again.
TEST_F(ReactorTick, OutputSignalDrivesTheValve) {
    load(true);
    SimulationRun r = make(true);
    RunState& rs = run();
    rs.SignalSettings(SS::CO1, SS::Mode) = 2; // a ramp on CO1
    rs.SignalSettings(SS::CO1, SS::RampRate) = 5.0;
    rs.SignalSettings(SS::CO1, SS::RampFinalValue) = 80.0;
    Process::SetSignals(rs.SignalSettings);
    el(PS::ControllerOutput2) = 30.0;
    r.tick();
    EXPECT_GT(el(PS::ControllerOutput1), 42.0);
    EXPECT_EQ(el(PS::ControllerOutput2), el(PS::ControllerOutput1));
    rs.SignalSettings(SS::CO1, SS::Mode) = 0;
    Process::SetSignals(rs.SignalSettings);
    el(PS::ControllerOutput2) = 30.0;
    r.tick();
    EXPECT_EQ(el(PS::ControllerOutput1), 30.0);
}

// Primary automatic: the secondary set point is the primary output after every sample; a signal on the secondary
// set point moves it only while the primary is manual.
TEST_F(ReactorTick, AutomaticPrimaryDrivesTheSecondarySetPoint) {
    load(true);
    setType(Controller2(), controllers().CascadeSecondaryController, CA::PID);
    SimulationRun r = make(true);
    RunState& rs = run();
    rs.SignalSettings(SS::SP2, SS::Mode) = 2; // a ramp on the secondary set point
    rs.SignalSettings(SS::SP2, SS::RampRate) = 10.0;
    rs.SignalSettings(SS::SP2, SS::RampFinalValue) = 100.0;
    Process::SetSignals(rs.SignalSettings);
    // Primary manual: the ramp moves the set point and the primary output follows it.
    r.tick();
    EXPECT_GT(el(PS::SecondarySetPoint), 75.7);
    EXPECT_EQ(primary, el(PS::SecondarySetPoint));
    // Primary automatic: the set point is the primary's output after every sample, the ramp notwithstanding.
    ControllerArray a = controllers().CascadePrimaryController;
    cell(a, CA::ControllerType) = CA::PID;
    cell(a, CA::Bias) = el(PS::SecondarySetPoint);
    Controller1().LoadControllerState(a);
    el(PS::SetPoint1) = 95.0;
    int checked = 0;
    afterSample = [&] {
        EXPECT_EQ(el(PS::SecondarySetPoint), primary);
        ++checked;
    };
    for (int i = 0; i < 3; ++i)
        r.tick();
    EXPECT_EQ(checked, 30);
    EXPECT_EQ(el(PS::SetPoint1), 95.0);
}

// The DMC history's newest output is the valve in the single loop and the secondary set point in the cascade.
TEST_F(ReactorTick, DMCFeedsTheLoopsOutput) {
    for (bool cascade : {false, true}) {
        load(cascade);
        ControllersState& c = controllers();
        c.DMCNumU = c.DMCNumY = c.DMCNumD = 1;
        el(PS::ControllerOutput1) = 33.0;
        el(PS::SecondarySetPoint) = 77.0;
        SimulationProfile p = cascade ? cascadeProfile(primary, nullptr, {}) : reactorSingleLoopProfile(nullptr, {});
        p.feedDMC();
        EXPECT_EQ(c.DMCUHistory(1, 1), cascade ? 77.0 : 33.0);
    }
}

// ---- The six presentations ----

TEST(ReactorDisplay, SixPresentations) {
    using reactor::presentation;
    struct Case {
        bool cascade;
        int t1, t2;
        bool setPoint, setPoint2, setPoint2Locked, uLocked, arrow2, arrow3, wire2, coPri;
        bool priItems, secOutItems, secSpItems;
        const char* sp2Caption;
    };
    const Case cases[] = {
        {false, 0, 0, false, false, false, false, false, false, false, false, true, false, false, ""},
        {false, 1, 0, true, false, false, true, false, false, false, false, false, false, false, ""},
        {true, 0, 0, false, false, false, false, false, false, false, false, true, true, true, ""},
        {true, 0, 1, false, true, false, true, true, false, true, false, true, false, true, "Set Point (\u00B0C)"},
        {true, 1, 0, true, true, true, false, false, true, false, true, false, true, false, "(Set Point)"},
        {true, 1, 1, true, true, true, true, false, true, true, true, false, false, false, "(Set Point)"},
    };
    for (const Case& c : cases) {
        const reactor::Presentation p = presentation(c.cascade, c.t1, c.t2, false);
        SCOPED_TRACE(testing::Message() << c.cascade << c.t1 << c.t2);
        EXPECT_EQ(p.txtSetPoint.visible, c.setPoint);
        EXPECT_EQ(p.lblSetPoint, c.setPoint);
        EXPECT_EQ(p.txtSetPoint2.visible, c.setPoint2);
        EXPECT_EQ(p.txtSetPoint2.locked, c.setPoint2Locked);
        EXPECT_EQ(p.txtU.locked, c.uLocked);
        EXPECT_EQ(p.picArrow2, c.arrow2);
        EXPECT_EQ(p.picArrow3, c.arrow3);
        EXPECT_EQ(p.picArrow1, c.cascade && c.t1 != 0);
        EXPECT_FALSE(c.cascade && p.picArrow);
        EXPECT_EQ(p.Wire2, c.wire2);
        EXPECT_EQ(p.labelCOPri, c.coPri);
        EXPECT_EQ(p.primaryOutputItems, c.priItems);
        EXPECT_EQ(p.secondaryOutputItems, c.cascade && c.secOutItems);
        EXPECT_EQ(p.secondarySetPointItems, c.cascade && c.secSpItems);
        EXPECT_EQ(p.lblSetPoint2Caption, c.sp2Caption);
        EXPECT_EQ(p.cancelsOutputSignal, !c.cascade && c.t1 != 0);
        EXPECT_EQ(p.SensorLabel, c.cascade ? "Primary Temp (\u00B0C)" : "Reactor Exit Temp (\u00B0C)");
        EXPECT_EQ(p.Label5, c.cascade ? "Secondary Temp (\u00B0C)" : "Temp (\u00B0C)");
        EXPECT_EQ(p.LabelU, "Flow (L/min)");
        if (c.t1 != 0) {
            EXPECT_EQ(p.lblSetPointCaption, "Set Point (\u00B0C)");
        }
    }
}

// Feed forward and constraints follow the primary once it runs, else the secondary; nothing while all is manual.
TEST(ReactorDisplay, FeedForwardAndConstraintPictures) {
    using reactor::presentation;
    struct Case {
        bool cascade;
        int t1, t2;
        bool on;
        int dist, ff2;
        bool constraint;
    };
    const Case cases[] = {
        {false, 2, 0, true, 3579, 3581, false}, {false, 0, 2, true, 3578, 0, false},
        {false, 5, 0, true, 3578, 0, true},     {false, 5, 0, false, 3578, 0, false},
        {true, 0, 2, true, 3579, 3581, false},  {true, 1, 2, true, 3578, 0, false},
        {true, 2, 1, true, 3579, 3581, false},  {true, 0, 5, true, 3578, 0, true},
        {true, 1, 5, true, 3578, 0, false},     {true, 5, 1, true, 3578, 0, true},
        {true, 0, 0, true, 3578, 0, false},
    };
    for (const Case& c : cases) {
        const reactor::Presentation p = presentation(c.cascade, c.t1, c.t2, c.on);
        SCOPED_TRACE(testing::Message() << c.cascade << c.t1 << c.t2 << c.on);
        EXPECT_EQ(p.distFeedForwardPicture, c.dist);
        EXPECT_EQ(p.feedForward2Picture, c.ff2);
        EXPECT_EQ(p.constraint, c.constraint);
    }
    EXPECT_EQ(reactor::controllerCaption(true, "PID", "Manual Mode"), "Pri: PID  /  Sec: Manual Mode");
    EXPECT_EQ(reactor::controllerCaption(false, "PID", "Manual Mode"), "PID");
}

// ---- The arrangement ----

constexpr double kTol = 0.05;

TEST(ReactorLayout, BothArrangementsAtTheDesignSizes) {
    for (bool cascade : {false, true}) {
        reactor::Schematic s = reactor::designSchematic();
        reactor::arrange(s, cascade);
        SCOPED_TRACE(cascade);
        EXPECT_NEAR(s.board.W, 5148, kTol);
        EXPECT_NEAR(s.line("Line21").X2, 4721, kTol);
        EXPECT_NEAR(s.at("imgArrow1").L, 4721, kTol);
        EXPECT_NEAR(s.at("imgArrow2").L, 4721, kTol);
        for (const char* n : {"lblAux", "lblUManip1", "lblY", "lblAux2"})
            EXPECT_NEAR(s.at(n).L, 4168, kTol) << n;
        const reactor::Seg& l2 = s.line("Line2");
        EXPECT_NEAR(l2.X1, 1396.4, kTol);
        EXPECT_NEAR(l2.X2, 1396.4, kTol);
        EXPECT_NEAR(l2.Y1, 250.9, kTol);
        EXPECT_NEAR(l2.Y2, 580, kTol);
        EXPECT_NEAR(s.line("Line1").Y1, 250.9, kTol);
        EXPECT_EQ(s.line("Line1").X1, 0.0);
        EXPECT_NEAR(s.line("Line4").Y1, 2155.9, kTol);
        EXPECT_NEAR(s.line("Line4").X2, 650, kTol);
        EXPECT_NEAR(s.at("imgValve1").L, 2769, kTol);
        EXPECT_NEAR(s.at("imgValve1").T, 1182.3, kTol);
        EXPECT_NEAR(s.at("cmdController").T, 4116.1, kTol);
        EXPECT_NEAR(s.at("cmdController").L, cascade ? 3551.6 : 2664.8, kTol);
        const reactor::Seg& l3 = s.line("Line3");
        EXPECT_NEAR(l3.X1, 1779.5, kTol);
        EXPECT_NEAR(l3.Y1, 2904, kTol);
        EXPECT_NEAR(l3.Y2, 4778.1, kTol);
        EXPECT_NEAR(s.at("imgStirrer").L, 1539.7, kTol);
        EXPECT_NEAR(s.at("imgStirrer").T, 1893.7, kTol);
        EXPECT_NEAR(s.line("Line21").Y1, 1272.6, kTol);
        EXPECT_FALSE(s.visible.at("picArrow1"));
        const reactor::Box& C1 = s.at("cmdController");
        const reactor::Box& arrow = s.at("picArrow");
        const reactor::Box& sp = s.at("txtSetPoint");
        if (cascade) {
            const reactor::Seg& l5 = s.line("Line5");
            EXPECT_NEAR(l5.X1, 3855, kTol);
            EXPECT_NEAR(l5.Y1, 1272.6, kTol);
            EXPECT_NEAR(l5.Y2, 2072.6, kTol);
            EXPECT_NEAR(s.at("cmdController2").L, 3551.6, kTol);
            EXPECT_NEAR(s.at("cmdController2").T, 2072.6, kTol);
            const reactor::Box& w2 = s.at("Wire2");
            EXPECT_NEAR(w2.L, 2912, kTol);
            EXPECT_NEAR(w2.T, 1272.6, kTol);
            EXPECT_NEAR(w2.L + w2.W, 3551.6, kTol); // the output wire ends at the secondary controller's side
            EXPECT_NEAR(w2.H, 1103.4, kTol);
            const reactor::Seg& w1 = s.line("lineWire1");
            EXPECT_NEAR(w1.X1, 3818.6, kTol);
            EXPECT_NEAR(w1.Y1, 4116.1, kTol);
            EXPECT_NEAR(w1.Y2, 3666.1, kTol);
            EXPECT_FALSE(s.visible.at("lineWire1"));
            EXPECT_NEAR(s.line("Line7").X1, 3818.6, kTol);
            // The set-point arrow comes from the left; the box stands 40 right of its left end.
            EXPECT_NEAR(arrow.L + arrow.W, C1.L, kTol);
            EXPECT_NEAR(sp.L, arrow.L + 40, kTol);
            EXPECT_FALSE(s.dotted.at("lineWire1"));
        } else {
            EXPECT_NEAR(arrow.L, C1.L + C1.W, kTol);
            EXPECT_NEAR(sp.L + sp.W / 2, arrow.L + arrow.W / 2, kTol);
            EXPECT_FALSE(s.visible.at("cmdController2"));
            EXPECT_TRUE(s.dotted.at("lineWire1"));
        }
    }
}

// At another twips per pixel the product outlet ends 200 lower and the stirrer stands 39 further right; a second
// run starts from the arranged places (the shaft ends at the arranged stirrer top).
TEST(ReactorLayout, OtherScreensAndASecondRun) {
    reactor::Schematic a = reactor::designSchematic();
    reactor::Schematic b = reactor::designSchematic();
    reactor::arrange(a, false, true);
    reactor::arrange(b, false, false);
    EXPECT_NEAR(b.line("Line3").Y2 - a.line("Line3").Y2, 200, 1e-9);
    EXPECT_NEAR(b.at("imgStirrer").L - a.at("imgStirrer").L, 39, 1e-9);
    EXPECT_EQ(a.line("LineStirrerRod").Y2, 2385.0);
    reactor::arrange(a, false, true);
    EXPECT_NEAR(a.line("LineStirrerRod").Y2, 1893.7, kTol);
    // The board, already within 1.1 times the desk, keeps its width; a wider desk leaves it alone too.
    EXPECT_NEAR(a.board.W, 5148, kTol);
}

TEST(ReactorLayout, StirrerFrames) {
    const std::pair<double, int> cases[] = {{0, 0},     {4.99, 0},  {5, 0},      {15, 1302}, {25, 1302},
                                            {75, 0},    {85, 0},    {95, 1306},  {155, 0},   {10, 1301},
                                            {70, 1307}, {90, 1307}, {150, 1301}, {130, 1303}};
    for (const auto& [t, frame] : cases)
        EXPECT_EQ(reactor::stirrerPicture(t), frame) << t;
}

} // namespace
} // namespace corvane
