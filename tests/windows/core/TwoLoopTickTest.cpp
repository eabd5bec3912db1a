// The two-loop windows' ticks on SimulationRun: samples and steps per tick for both windows' rules, the set points
// tracked while a loop is manual, the trend record's D2, the strip-chart spacing, and the DMC feed of both rows.
#include "Controller.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "SimulationRun.h"
#include "TwoLoopProfile.h"

#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

double& el(int n) { return run().ProcessState.element(n); }

class TwoLoopTick : public ::testing::Test {
  protected:
    void SetUp() override {
        Controller1().resetModuleState();
        Controller2().resetModuleState();
        run().ProcessState = ProcessStateRecord("ProcessState");
        run().StripDecimation = 20;
        el(PS::SimTime) = 1.0;
    }
    void TearDown() override {
        Controller1().resetModuleState();
        Controller2().resetModuleState();
    }
    // A model that advances the time and moves both PVs by 0.5 per step.
    static void fakeStep(ProcessStateRecord& ps) {
        ps.element(PS::SimTime) += ps.element(PS::IntegrationStep);
        ps.element(PS::ProcessVariable1) += 0.5;
        ps.element(PS::ProcessVariable2) += 0.5;
    }
    static void setType(Controller& c, short type) {
        ControllerArray a("A");
        c.SaveControllerState(a);
        cell(a, CA::ControllerType) = type;
        cell(a, CA::Gain) = 1.0;
        cell(a, CA::ResetTime) = 10.0;
        c.LoadControllerState(a);
    }
};

TEST_F(TwoLoopTick, SamplesAndStepsPerTick) {
    struct Case {
        bool column;
        double T, dt;
        int samples, steps;
    };
    const Case cases[] = {{true, 1, 1, 10, 1},   {true, 2, 1, 5, 2},       {true, 4, 1, 2, 4},
                          {true, 20, 1, 1, 20},  {false, 0.1, 0.1, 10, 1}, {false, 1, 0.1, 10, 10},
                          {false, 4, 0.1, 2, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        el(PS::SampleTime) = c.T;
        el(PS::IntegrationStep) = c.dt;
        el(PS::SimTime) = 1.0;
        SimulationRun r(twoLoopProfile(c.column ? columnRules() : multiTankRules(), fakeStep, nullptr, {}));
        r.setTrendRecorder({});
        const SimulationRun::TickReport rep = r.tick();
        EXPECT_EQ(rep.samples, c.samples);
        EXPECT_EQ(rep.steps, c.samples * c.steps);
        EXPECT_NEAR(el(PS::SimTime), 1.0 + c.samples * c.steps * c.dt, 1e-9);
    }
}

// Loop 1 manual, loop 2 PID: SP1 follows PV1 after every step, SP2 stays; both manual: both follow.
TEST_F(TwoLoopTick, ManualLoopsTrackTheirSetPoints) {
    el(PS::SampleTime) = 1.0;
    el(PS::IntegrationStep) = 1.0;
    el(PS::SetPoint2) = 7.0;
    el(PS::ControllerOutput1Max) = el(PS::ControllerOutput2Max) = 100.0;
    setType(Controller2(), CA::PID);
    std::vector<std::pair<double, double>> seen; // SP1 - PV1 and SP2 in every record
    SimulationRun r(twoLoopProfile(columnRules(), fakeStep, nullptr, {}));
    r.setTrendRecorder([&seen](double, const TrendChannels& v) { seen.emplace_back(v[0] - v[1], v[2]); });
    r.tick();
    ASSERT_EQ(seen.size(), 10u);
    for (const auto& [d, sp2] : seen) {
        EXPECT_EQ(d, 0.0);
        EXPECT_EQ(sp2, 7.0);
    }
    setType(Controller2(), CA::Manual);
    r.tick();
    EXPECT_EQ(el(PS::SetPoint2), el(PS::ProcessVariable2));
}

// The column records D2 as 0, the multi-tank as element 34.
TEST_F(TwoLoopTick, TrendRecordCarriesD2ByWindow) {
    el(PS::SampleTime) = el(PS::IntegrationStep) = 1.0;
    el(PS::Disturbance2) = 2.5;
    for (const bool column : {true, false}) {
        std::vector<double> d2;
        SimulationRun r(twoLoopProfile(column ? columnRules() : multiTankRules(), fakeStep, nullptr, {}));
        r.setTrendRecorder([&d2](double, const TrendChannels& v) { d2.push_back(v[7]); });
        r.tick();
        ASSERT_FALSE(d2.empty());
        for (double v : d2)
            EXPECT_EQ(v, column ? 0.0 : 2.5);
    }
}

// Strip points: the column every 20 minutes, the multi-tank at the first step reaching the last point + 2.0.
TEST_F(TwoLoopTick, StripPointSpacing) {
    for (const bool column : {true, false}) {
        const double dt = column ? 1.0 : 0.1;
        el(PS::SampleTime) = el(PS::IntegrationStep) = dt;
        el(PS::SimTime) = 1.0;
        SimulationProfile p = twoLoopProfile(column ? columnRules() : multiTankRules(), fakeStep, nullptr, {});
        std::vector<double> points;
        p.appendStripPoints = [&points] { points.push_back(el(PS::SimTime)); };
        SimulationRun r(p);
        r.setTrendRecorder({});
        for (int i = 0; i < 10; ++i)
            r.tick();
        ASSERT_GE(points.size(), 3u);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double gap = points[i] - points[i - 1];
            if (column)
                EXPECT_EQ(gap, 20.0);
            else
                EXPECT_TRUE(gap >= 2.0 - 1e-9 && gap < 2.0 + dt + 1e-9) << gap; // at the first step reaching it
        }
    }
}

// While loop 1 runs DMC both history rows take this sample's values at age 1; with DMCNumD 1 only row 1 of the
// disturbance history is shifted.
TEST_F(TwoLoopTick, DMCFeedWritesBothRows) {
    SimulationProfile p = twoLoopProfile(multiTankRules(), fakeStep, nullptr, {});
    ControllersState& c = controllers();
    c.DMCNumU = c.DMCNumY = 2;
    c.DMCNumD = 1;
    c.DMCDHistory(1, 1) = 11.0;
    c.DMCDHistory(2, 1) = 22.0;
    c.DMCDHistory(2, 2) = 99.0;
    el(PS::Disturbance1) = 1.5;
    el(PS::Disturbance2) = 2.5;
    el(PS::ControllerOutput1) = 30.0;
    el(PS::ControllerOutput2) = 40.0;
    p.feedDMC();
    EXPECT_EQ(c.DMCDHistory(1, 2), 11.0);
    EXPECT_EQ(c.DMCDHistory(2, 2), 99.0);
    EXPECT_EQ(c.DMCDHistory(1, 1), 1.5);
    EXPECT_EQ(c.DMCDHistory(2, 1), 2.5);
    EXPECT_EQ(c.DMCUHistory(1, 1), 30.0);
    EXPECT_EQ(c.DMCUHistory(2, 1), 40.0);
    EXPECT_FALSE(p.dmcActive());
}

// Each loop's disturbance input is the other's output from before this sample. Static decouplers of gain 1 on
// controllers of gain 0 make it visible: CO = bias - D (a controller fresh from its reset holds 0 as the
// disturbance its decoupler counts from).
TEST_F(TwoLoopTick, DecouplersReadTheOtherOutputFromBeforeTheSample) {
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::SampleTime) = ps.element(PS::IntegrationStep) = 1.0;
    ps.element(PS::ControllerOutput1Max) = ps.element(PS::ControllerOutput2Max) = 100.0;
    ps.element(PS::ControllerOutput1) = 50.0;
    ps.element(PS::ControllerOutput2) = 40.0;
    const std::pair<Controller*, double> loops[] = {{&Controller1(), 80.0}, {&Controller2(), 90.0}};
    for (const auto& [c, bias] : loops) {
        ControllerArray a("A");
        c->SaveControllerState(a);
        cell(a, CA::ControllerType) = CA::PIDFeedForward;
        cell(a, CA::Gain) = 0.0;
        cell(a, CA::Bias) = bias;
        cell(a, CA::IntegralMode) = 0;
        cell(a, CA::DerivativeMode) = 0;
        cell(a, CA::FeedForwardForm) = 0; // static
        a(CA::ModelGainRow, CA::ProcessModelColumn) = 1.0;
        a(CA::ModelGainRow, CA::DisturbanceModelColumn) = 1.0;
        for (int r : {CA::ModelTau1Row, CA::ModelTau2Row, CA::ModelDeadTimeRow, CA::ModelLeadRow}) {
            a(r, CA::ProcessModelColumn) = 0.0;
            a(r, CA::DisturbanceModelColumn) = 0.0;
        }
        c->LoadControllerState(a);
    }
    // Sample 1: loop 1 sees CO2 = 40, loop 2 the CO1 of 50 from before loop 1 ran (the new 40 would give 50).
    twoLoopSample(ps, 1.0);
    EXPECT_DOUBLE_EQ(ps.element(PS::ControllerOutput1), 40.0);
    EXPECT_DOUBLE_EQ(ps.element(PS::ControllerOutput2), 40.0);
    // Sample 2 with CO2 moved to 30: loop 1 gives 50, loop 2 sees the 40 from before it (50 would give 40).
    ps.element(PS::ControllerOutput2) = 30.0;
    twoLoopSample(ps, 1.0);
    EXPECT_DOUBLE_EQ(ps.element(PS::ControllerOutput1), 50.0);
    EXPECT_DOUBLE_EQ(ps.element(PS::ControllerOutput2), 50.0);
}

// Both loops under DMC: no set point follows, CO1 and CO2 are the move's two outputs.
TEST_F(TwoLoopTick, DMCSetsBothOutputsAndTracksNothing) {
    DMCLink fake;
    fake.SaveDMCState = [](ControllerArray&) {};
    fake.LoadDMCState = [](ControllerArray&) {};
    fake.CalcDMCMove = [] {
        controllers().DMCUHistory(1, 1) = 11.0;
        controllers().DMCUHistory(2, 1) = 22.0;
    };
    const DMCLink before = setDMCLink(fake);
    setType(Controller1(), CA::DMC);
    setType(Controller2(), CA::DMC);
    el(PS::SampleTime) = el(PS::IntegrationStep) = 1.0;
    el(PS::ControllerOutput1Max) = el(PS::ControllerOutput2Max) = 100.0;
    el(PS::SetPoint1) = 90.0;
    el(PS::SetPoint2) = 3.0;
    controllers().DMCNumU = controllers().DMCNumY = controllers().DMCNumD = 2;
    SimulationRun r(twoLoopProfile(columnRules(), fakeStep, nullptr, {}));
    r.setTrendRecorder({});
    r.tick();
    EXPECT_EQ(el(PS::SetPoint1), 90.0);
    EXPECT_EQ(el(PS::SetPoint2), 3.0);
    EXPECT_EQ(el(PS::ControllerOutput1), 11.0);
    EXPECT_EQ(el(PS::ControllerOutput2), 22.0);
    // The feed before each move entered the outputs in force then, both rows.
    EXPECT_EQ(controllers().DMCUHistory(2, 2), 22.0);
    setDMCLink(before);
}

} // namespace
} // namespace corvane
