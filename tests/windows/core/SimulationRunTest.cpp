// The tick engine on its own: counts per tick, the order of the hooks, strip-chart spacing, spreading of a large batch
// over several ticks and the DMC history shift.
#include "SimulationRun.h"
#include "ProgramState.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane {
namespace {

struct CountCase {
    double T, dt;
    int samples, steps;
};

// Hand-computed: n = nearest(T / dt), m = nearest(10 / T) raised to 1, halves to even.
TEST(SimulationRunCounts, SamplesAndStepsPerTick) {
    const CountCase cases[] = {
        {1.0, 1.0, 10, 1}, {1.5, 1.0, 7, 2},   {2.0, 1.0, 5, 2},     {3.0, 1.0, 3, 3},
        {4.0, 1.0, 2, 4},  {20.0, 1.0, 1, 20}, {100.0, 1.0, 1, 100}, {0.5, 0.25, 20, 2},
    };
    const SimulationProfile p;
    for (const auto& c : cases) {
        const auto counts = SimulationRun::countsFor(c.T, c.dt, p);
        ASSERT_TRUE(counts) << "T " << c.T;
        EXPECT_EQ(counts->samples, c.samples) << "T " << c.T;
        EXPECT_EQ(counts->steps, c.steps) << "T " << c.T;
    }
}

// The two-loop rules: m = nearest(10 dt / T) for the column, capped at 10 for both.
TEST(SimulationRunCounts, ScaledAndCappedSamples) {
    SimulationProfile column;
    column.samplesScaleWithStep = true;
    column.maxSamplesPerTick = 10;
    EXPECT_EQ(SimulationRun::countsFor(4.0, 1.0, column)->samples, 2);
    SimulationProfile tanks;
    tanks.maxSamplesPerTick = 10;
    const auto c = SimulationRun::countsFor(0.1, 0.1, tanks);
    EXPECT_EQ(c->samples, 10); // 100 capped
    EXPECT_EQ(c->steps, 1);
}

// The custom windows' rule: m = nearest(10 dt / T) within 1 .. 10, and 1 whenever T <= 0.0001 (where 10 dt / T
// would give up to 10 samples, or overflow for a tiny T).
TEST(SimulationRunCounts, OneSampleWhenTheSampleTimeIsTiny) {
    SimulationProfile custom;
    custom.samplesScaleWithStep = true;
    custom.maxSamplesPerTick = 10;
    custom.oneSampleWhenTTiny = true;
    EXPECT_EQ(SimulationRun::countsFor(0.0001, 0.0001, custom)->samples, 1);
    EXPECT_EQ(SimulationRun::countsFor(1e-12, 1.0, custom)->samples, 1);
    EXPECT_EQ(SimulationRun::countsFor(0.00011, 0.0001, custom)->samples, 9); // 10 x 0.0001 / 0.00011 = 9.09
    custom.oneSampleWhenTTiny = false;
    EXPECT_EQ(SimulationRun::countsFor(0.0001, 0.0001, custom)->samples, 10);
}

TEST(SimulationRunCounts, RefusesWhatCannotBeCounted) {
    const SimulationProfile p;
    EXPECT_FALSE(SimulationRun::countsFor(0.0, 1.0, p));
    EXPECT_FALSE(SimulationRun::countsFor(1.0, 0.0, p));
    EXPECT_FALSE(SimulationRun::countsFor(-1.0, 1.0, p));
    EXPECT_FALSE(SimulationRun::countsFor(1e300, 1e-300, p));
    // T / dt rounding to 0 still runs one step per sample.
    EXPECT_EQ(SimulationRun::countsFor(0.4, 1.0, p)->steps, 1);
}

// A profile that logs every hook call and steps the time by dt.
class LoggedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        el(PS::SampleTime) = 1.0;
        el(PS::IntegrationStep) = 1.0;
        el(PS::SimTime) = 1.0;
        run().StripDecimation = 20;
        profile.stepModel = [this](ProcessStateRecord& ps) {
            ps.element(PS::SimTime) += ps.element(PS::IntegrationStep);
            log.push_back("step");
        };
        profile.trackSetPoints = [this](ProcessStateRecord&) { log.push_back("track"); };
        profile.recorderChannels = [this](const ProcessStateRecord&, TrendChannels&) { log.push_back("record"); };
        profile.appendStripPoints = [this] {
            log.push_back("point");
            pointTimes.push_back(el(PS::SimTime));
        };
        profile.dmcActive = [this] { return dmc; };
        profile.feedDMC = [this] { log.push_back("feed"); };
        profile.runControllers = [this](ProcessStateRecord&) { log.push_back("control"); };
        profile.liveDataRow = [this] { log.push_back("row"); };
    }
    double& el(int n) { return run().ProcessState.element(n); }
    SimulationRun make() {
        SimulationRun r(profile);
        r.setTrendRecorder([this](double time, const TrendChannels&) { recordTimes.push_back(time); });
        return r;
    }

    SimulationProfile profile;
    bool dmc = false;
    std::vector<std::string> log;
    std::vector<double> pointTimes;
    std::vector<double> recordTimes;
};

TEST_F(LoggedRun, OrderOfOneSampleWithDMC) {
    el(PS::SampleTime) = 20.0; // one sample of 20 steps
    dmc = true;
    SimulationRun r = make();
    r.NextPlotTime = 0.0;
    const auto rep = r.tick();
    EXPECT_EQ(rep.steps, 20);
    EXPECT_EQ(rep.samples, 1);
    EXPECT_FALSE(rep.pending);
    const std::vector<std::string> first = {"step", "track", "record", "point", "step", "track", "record"};
    ASSERT_GE(log.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 7), first);
    // The sample ends: DMC feed before the controller, then the live-data row.
    const std::vector<std::string> tail = {"record", "feed", "control", "row"};
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()), tail);
    EXPECT_EQ(recordTimes.size(), 20u);
    EXPECT_DOUBLE_EQ(recordTimes.front(), 2.0);
}

TEST_F(LoggedRun, NoDMCWorkWhileTheDMCIsOff) {
    SimulationRun r = make();
    r.tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "feed"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "control"), 10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "row"), 10);
}

// T = 1, dt = 1: 10 s per tick; points at the first step after a restart and then every 20 s, counted from the step
// that plotted (hand-computed: time 1 -> 2, 22, 42, 62, 82 in ten ticks).
TEST_F(LoggedRun, StripPointEveryTwentySeconds) {
    SimulationRun r = make();
    for (int i = 0; i < 10; ++i)
        r.tick();
    EXPECT_DOUBLE_EQ(el(PS::SimTime), 101.0);
    EXPECT_EQ(pointTimes, (std::vector<double>{2, 22, 42, 62, 82}));
    EXPECT_DOUBLE_EQ(r.NextPlotTime, 102.0);
}

TEST_F(LoggedRun, TimeExactlyAtTheDueTimePlots) {
    SimulationRun r = make();
    r.NextPlotTime = 5.0;
    r.tick();
    ASSERT_FALSE(pointTimes.empty());
    EXPECT_DOUBLE_EQ(pointTimes.front(), 5.0);
}

// In steps: the next point is StripDecimation x dt later.
TEST_F(LoggedRun, PlotIntervalInSteps) {
    profile.plotIntervalInSteps = true;
    el(PS::SampleTime) = 0.1;
    el(PS::IntegrationStep) = 0.1;
    profile.maxSamplesPerTick = 10;
    SimulationRun r = make();
    r.tick();
    r.tick();
    r.tick();
    ASSERT_EQ(pointTimes.size(), 2u);
    EXPECT_NEAR(pointTimes[1] - pointTimes[0], 2.0, 1e-9); // 20 steps of 0.1, summation error only
}

// A batch larger than the step budget continues in the next ticks; the controller runs when its sample completes.
TEST_F(LoggedRun, LargeBatchIsSpreadOverTicks) {
    el(PS::SampleTime) = 100.0;
    el(PS::IntegrationStep) = 0.01; // 10000 steps in one sample
    SimulationRun r = make();
    r.setStepBudget(4000);
    auto rep = r.tick();
    EXPECT_EQ(rep.steps, 4000);
    EXPECT_EQ(rep.samples, 0);
    EXPECT_TRUE(rep.pending);
    // A sample time changed meanwhile does not cut the batch in progress.
    el(PS::SampleTime) = 1.0;
    rep = r.tick();
    EXPECT_EQ(rep.steps, 4000);
    EXPECT_TRUE(rep.pending);
    rep = r.tick();
    EXPECT_EQ(rep.steps, 2000);
    EXPECT_EQ(rep.samples, 1);
    EXPECT_FALSE(rep.pending);
    EXPECT_EQ(std::count(log.begin(), log.end(), "control"), 1);
    // The next tick takes the new sample time: T = 1 with dt 0.01 is 10 samples of 100 steps.
    rep = r.tick();
    EXPECT_EQ(rep.samples, 10);
    EXPECT_EQ(rep.steps, 1000);
}

TEST_F(LoggedRun, RestartDropsTheBatchInProgress) {
    el(PS::SampleTime) = 100.0;
    el(PS::IntegrationStep) = 0.01;
    SimulationRun r = make();
    r.setStepBudget(100);
    r.tick();
    EXPECT_TRUE(r.hasPendingWork());
    r.restart();
    EXPECT_FALSE(r.hasPendingWork());
    EXPECT_EQ(r.NextPlotTime, 0.0);
}

TEST_F(LoggedRun, RefusedCountsRunNothing) {
    el(PS::SampleTime) = 0.0;
    SimulationRun r = make();
    const auto rep = r.tick();
    EXPECT_TRUE(rep.refused);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace corvane
