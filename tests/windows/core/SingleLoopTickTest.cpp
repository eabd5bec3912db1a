// The single-loop tick with the real tank model, loop-1 controller, recorder and strip-chart engine, as the gravity
// drained tanks window runs it.
#include "Controller.h"
#include "PlottingFunctions.h"
#include "Process.h"
#include "ProgramState.h"
#include "SimulationRun.h"
#include "SingleLoopProfile.h"
#include "StartupDefaults.h"
#include "StripChartData.h"

#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

class SingleLoopTick : public ::testing::Test {
  protected:
    void SetUp() override {
        savedLink = setDMCLink({});
        // The window's load: tanks kind, T = dt = 1, initialised model, PV = SP = 4, noise off for exact values.
        el(PS::ProcessKind) = 1;
        el(PS::SimTime) = 0.0;
        Process::StepProcess(ps());
        el(PS::NoiseSpan1) = 0.0;
        el(PS::ProcessVariable1) = 4.0;
        el(PS::SetPoint1) = 4.0;
        PlottingFunctions::SetUpStripChartSingleLoop(chart, el(PS::ControllerOutput1), el(PS::ProcessVariable1));
        loadController(CA::Manual);
    }
    void TearDown() override { setDMCLink(savedLink); }
    void loadController(short type) {
        ControllerArray a = controllers().GDTController;
        cell(a, CA::ControllerType) = type;
        cell(a, CA::Bias) = el(PS::ControllerOutput1);
        Controller1().LoadControllerState(a);
    }
    SimulationRun make() {
        SimulationRun r(singleLoopProfile({6.0, 6.2, 22.0}, &chart, [this] { ++rows; }));
        r.setTrendRecorder([this](double t, const TrendChannels& v) {
            times.push_back(t);
            last = v;
        });
        return r;
    }
    ProcessStateRecord& ps() { return run().ProcessState; }
    double& el(int n) { return run().ProcessState.element(n); }

    DMCLink savedLink;
    plot::StripChartData chart;
    int rows = 0;
    std::vector<double> times;
    TrendChannels last{};
};

TEST_F(SingleLoopTick, ManualSetPointFollowsPV) {
    SimulationRun r = make();
    el(PS::ControllerOutput1) = 90.0; // the level rises
    r.tick();
    EXPECT_GT(el(PS::ProcessVariable1), 4.0);
    EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1));
    EXPECT_EQ(last[0], last[1]); // the record shows SP = PV as well
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(times.size(), 10u);
    EXPECT_DOUBLE_EQ(el(PS::SimTime), 11.0);
}

TEST_F(SingleLoopTick, AutomaticSetPointStays) {
    loadController(CA::PID);
    el(PS::SetPoint1) = 5.0;
    SimulationRun r = make();
    const double co0 = el(PS::ControllerOutput1);
    r.tick();
    EXPECT_EQ(el(PS::SetPoint1), 5.0);
    EXPECT_GT(el(PS::ControllerOutput1), co0); // reverse acting: a set point above PV opens the valve
}

// Channels of the trend record: SP, PV, the fillers 6.0 and 6.2, CO, the filler 22.0, D, then zeros.
TEST_F(SingleLoopTick, TrendRecordChannels) {
    SimulationRun r = make();
    r.tick();
    EXPECT_EQ(last[0], el(PS::SetPoint1));
    EXPECT_EQ(last[1], el(PS::ProcessVariable1));
    EXPECT_EQ(last[2], 6.0);
    EXPECT_EQ(last[3], 6.2);
    EXPECT_EQ(last[4], el(PS::ControllerOutput1));
    EXPECT_EQ(last[5], 22.0);
    EXPECT_EQ(last[6], el(PS::Disturbance1));
    for (int i = 7; i < 12; ++i)
        EXPECT_EQ(last[static_cast<std::size_t>(i)], 0.0);
}

// A point every 20 s of simulated time: at T = 1 one every second tick.
TEST_F(SingleLoopTick, StripPointEveryTwentySeconds) {
    SimulationRun r = make();
    const auto before = chart.appendCount();
    for (int i = 0; i < 20; ++i)
        r.tick();
    EXPECT_EQ(chart.appendCount() - before, 10u); // 200 s of simulated time
    EXPECT_EQ(run().StripDecimation, 20);
}

// The DMC histories are shifted and fed before the controller runs: the move computed in a sample sees at age 1 the
// PV reached by that sample's steps and the output in force during them, and at age 2 those of the sample before.
TEST_F(SingleLoopTick, DMCHistoryShiftComesBeforeTheController) {
    controllers().DMCNumU = controllers().DMCNumY = controllers().DMCNumD = 1;
    struct Seen {
        double y1, y2, u1, pvNow, coNow;
    };
    std::vector<Seen> seen;
    DMCLink link;
    link.CalcDMCMove = [&] {
        ControllersState& c = controllers();
        seen.push_back({c.DMCYHistory(1, 1), c.DMCYHistory(1, 2), c.DMCUHistory(1, 1), el(PS::ProcessVariable1),
                        el(PS::ControllerOutput1)});
        c.DMCUHistory(1, 1) = c.DMCUHistory(1, 1) + 2.0; // the next move: the level keeps changing
    };
    setDMCLink(link);
    const double co0 = el(PS::ControllerOutput1);
    loadController(CA::DMC);
    SimulationRun r = make();
    r.tick();
    ASSERT_EQ(seen.size(), 10u);
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].y1, seen[k].pvNow) << k;
        EXPECT_EQ(seen[k].u1, seen[k].coNow) << k;
        EXPECT_DOUBLE_EQ(seen[k].coNow, co0 + 2.0 * static_cast<double>(k)) << k;
        if (k > 0) {
            EXPECT_EQ(seen[k].y2, seen[k - 1].pvNow) << k;
            EXPECT_NE(seen[k].y1, seen[k].y2) << k;
        }
    }
    EXPECT_EQ(controllers().DMCUHistory(2, 1), 0.0); // row 2 is not in use
}

} // namespace
} // namespace corvane
