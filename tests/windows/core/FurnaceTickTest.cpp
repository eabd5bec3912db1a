// The furnace window's tick with the furnace module: samples and steps per tick, the minimum-air override, the
// ratio station, and the flame's picture and colour choice from a scripted uniform source.
#include "Controller.h"
#include "CorvFurnace.h"
#include "FlameChoice.h"
#include "FurnaceLayout.h"
#include "FurnaceProfile.h"
#include "PlottingFunctions.h"
#include "Process.h"
#include "ProgramState.h"
#include "SimulationRun.h"
#include "StartupDefaults.h"
#include "StripChartData.h"

#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace corvane {
namespace {

double& el(int n) { return run().ProcessState.element(n); }

class FurnaceTick : public ::testing::Test {
  protected:
    void SetUp() override {
        Process::resetModuleState();
        Controller1().resetModuleState();
        savedLink = setDMCLink({});
        Startup::SetFurnaceDefaults();
        Startup::SetCommonDefaults();
        el(PS::ProcessKind) = 10;
        el(PS::SimTime) = 0.0;
        el(PS::SampleTime) = el(PS::IntegrationStep) = 10.0;
        el(PS::ControllerOutput1Max) = 100.0;
        el(PS::ControllerOutput2Max) = 100.0;
        el(PS::SecondarySetPoint) = 23.0;
        el(PS::AuxValue9) = 2.13;
        CorvFurnace::StepProcess(run().ProcessState);
        PlottingFunctions::SetUpStripChartFurnace(chart, 210.1, 23.0, 2.68, 10.8);
        setType(CA::Manual);
    }
    void TearDown() override {
        setDMCLink(savedLink);
        Process::resetModuleState();
        Controller1().resetModuleState();
    }
    static void setType(short type) {
        ControllerArray a = controllers().FurnaceController1;
        cell(a, CA::ControllerType) = type;
        cell(a, CA::Bias) = el(PS::ControllerOutput2);
        Controller1().LoadControllerState(a);
    }
    SimulationRun make() {
        SimulationProfile p = furnaceProfile(overrideActive, &chart, {});
        auto append = p.appendStripPoints;
        p.appendStripPoints = [this, append] {
            points.push_back(el(PS::SimTime));
            append();
        };
        return SimulationRun(std::move(p));
    }
    DMCLink savedLink;
    plot::StripChartData chart;
    bool overrideActive = false;
    std::vector<double> points;
};

// T = dt = 10: 10 samples of one step, 100 s per tick, a point every 200 s; T = 15: 7 x 2; T = 25: 4 x 2; T = 5: the
// cap of 10 samples of one step.
TEST_F(FurnaceTick, SamplesAndStepsPerTick) {
    struct Case {
        double T;
        int samples, steps;
    };
    for (const Case c : {Case{10, 10, 1}, Case{15, 7, 2}, Case{25, 4, 2}, Case{5, 10, 1}}) {
        el(PS::SampleTime) = c.T;
        SimulationRun r = make();
        const double t0 = el(PS::SimTime);
        const SimulationRun::TickReport rep = r.tick();
        EXPECT_EQ(rep.samples, c.samples) << c.T;
        EXPECT_EQ(rep.steps, c.samples * c.steps) << c.T;
        EXPECT_DOUBLE_EQ(el(PS::SimTime) - t0, 10.0 * c.samples * c.steps) << c.T;
    }
    el(PS::SampleTime) = 10.0;
    SimulationRun r = make();
    points.clear();
    for (int i = 0; i < 6; ++i)
        r.tick();
    ASSERT_GE(points.size(), 3u);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_DOUBLE_EQ(points[i] - points[i - 1], 200.0);
}

// The override by mode and output, and the ratio station.
TEST_F(FurnaceTick, OverrideAndRatio) {
    struct Case {
        short type;
        double output;
        double air; // element 35 afterwards
        double co;  // element 11 afterwards
        bool flagBefore, flagAfter;
    };
    const Case cases[] = {
        {CA::Manual, 12.0, 12.0, 12.0, true, true},  {CA::Manual, 40.0, 40.0, 40.0, false, false},
        {CA::PID, 25.0, 25.0, 25.0, false, true},    {CA::PID, 24.0, 25.0, 25.0, false, true},
        {CA::PID, 25.01, 25.01, 25.01, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.output);
        setType(c.type);
        el(PS::ManipulatedFlow3) = 2.5; // fuel flow: the minimum air is 25
        el(PS::ControllerOutput1) = c.output;
        overrideActive = c.flagBefore;
        applyMinimumAirOverride(run().ProcessState, overrideActive);
        EXPECT_EQ(el(PS::SecondarySetPoint), c.air);
        EXPECT_EQ(el(PS::ControllerOutput1), c.co);
        EXPECT_EQ(overrideActive, c.flagAfter);
    }
    el(PS::ManipulatedFlow2) = 23.0;
    el(PS::SetPoint2) = 10.8;
    updateFuelSetPoint(run().ProcessState);
    EXPECT_NEAR(el(PS::AuxValue9), 2.12963, 5e-6);
    el(PS::SetPoint2) = 0.0;
    el(PS::AuxValue9) = 1.5;
    updateFuelSetPoint(run().ProcessState);
    EXPECT_EQ(el(PS::AuxValue9), 1.5);
}

// After an override the next sample continues from the imposed output (the integral re-based, no windup).
TEST_F(FurnaceTick, OverrideRebasesTheIntegral) {
    ControllerArray a = controllers().FurnaceController1;
    cell(a, CA::ControllerType) = CA::PID;
    cell(a, CA::IntegralMode) = 1;
    cell(a, CA::Gain) = 1.0;
    cell(a, CA::ResetTime) = 600.0;
    cell(a, CA::Bias) = 5.0;
    Controller1().LoadControllerState(a);
    // A sample at zero error keeps the bias; the override then lifts the output to the minimum air.
    el(PS::SetPoint1) = el(PS::ProcessVariable1);
    auto sample = [] {
        Controller1().CalcControllerOutput(10.0, 10.0, el(PS::SetPoint1), el(PS::ProcessVariable1),
                                           el(PS::Disturbance1), 0.0, 100.0, el(PS::ControllerOutput1));
    };
    sample();
    ASSERT_NEAR(el(PS::ControllerOutput1), 5.0, 1e-9);
    el(PS::ManipulatedFlow3) = 2.5;
    applyMinimumAirOverride(run().ProcessState, overrideActive);
    ASSERT_TRUE(overrideActive);
    // At zero error the next sample continues from where the override put the output.
    sample();
    EXPECT_NEAR(el(PS::ControllerOutput1), 25.0, 1e-9);
}

// Manual: the air set point is the output after every sample of a real tick.
TEST_F(FurnaceTick, ManualAirSetPointIsTheOutput) {
    SimulationRun r = make();
    el(PS::ControllerOutput1) = 30.0;
    r.tick();
    EXPECT_EQ(el(PS::SecondarySetPoint), el(PS::ControllerOutput1));
    EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1));
    EXPECT_NEAR(el(PS::AuxValue9), el(PS::ManipulatedFlow2) / el(PS::SetPoint2), 1e-12);
}

// ---- The flame ----

flame::Uniform script(std::deque<float>& values, int& drawn) {
    return [&values, &drawn] {
        ++drawn;
        if (values.empty())
            return 0.5f;
        const float v = values.front();
        values.pop_front();
        return v;
    };
}

TEST(Flame, PictureChoice) {
    std::deque<float> v;
    int drawn = 0;
    const flame::Uniform r = script(v, drawn);
    flame::FlameState s{3, 2};
    // Closed valve (or below): 4000, no draw, the last pair kept.
    EXPECT_EQ(flame::flamePicture(0, s, r), 4000);
    EXPECT_EQ(flame::flamePicture(-3, s, r), 4000);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(s.band, 3);
    // Output 1: band 2 exactly when nearest(25 r) is 24 or 25 (r = 0.93: 23.25 -> 23; r = 0.95: 23.75 -> 24).
    v = {0.93f, 0.5f};
    EXPECT_EQ(flame::flamePicture(1, s, r), 4013);
    v = {0.95f, 0.5f};
    EXPECT_EQ(flame::flamePicture(1, s, r), 4023);
    // Frames drawn as 0 or 6 are drawn again (r 0.05 -> 0, 0.95 -> 6, 0.3 -> 2); the same pair is drawn again too.
    v = {0.0f, 0.05f, 0.95f, 0.3f};
    drawn = 0;
    EXPECT_EQ(flame::flamePicture(100, s, r), 4052);
    EXPECT_EQ(drawn, 4);
    v = {0.0f, 0.3f, 0.3f, 0.7f};
    EXPECT_EQ(flame::flamePicture(100, s, r), 4054);
    // Output 100 is always band 5.
    for (float b : {0.0f, 0.5f, 0.99f}) {
        v = {b, 0.1f, 0.5f, 0.8f};
        EXPECT_EQ(flame::flamePicture(100, s, r) / 10, 405) << b;
    }
}

// The built-in source: the same band never repeats its frame, and every picture is one of the 26.
TEST(Flame, NeverRepeatsAndStaysInTheSet) {
    Process::resetModuleState();
    const flame::Uniform r = [] { return Process::UniformRandom(); };
    flame::FlameState s;
    int last = 0;
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int output = (i / 50) % 101;
        const int p = flame::flamePicture(output, s, r);
        if (output == 0) {
            EXPECT_EQ(p, 4000);
            continue;
        }
        const int band = (p - 4000) / 10, frame = (p - 4000) % 10;
        ASSERT_TRUE(band >= 1 && band <= 5 && frame >= 1 && frame <= 5) << p;
        EXPECT_NE(p, last);
        last = p;
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 25u);
    for (int i = 0; i < 10000; ++i) {
        const flame::Colour c = flame::flameColour(r);
        ASSERT_TRUE(c.red >= 235 && c.red <= 254 && c.green >= 140 && c.green <= 254 && c.blue >= 30 && c.blue <= 39 &&
                    c.red - 25 <= c.green && c.green <= c.red)
            << c.red << " " << c.green << " " << c.blue;
    }
    Process::resetModuleState();
}

// ---- The arrangement ----

// The design places and the picture sizes at 15 twips per pixel, arranged once and a second time.
TEST(FurnaceLayout, FirstAndSecondRun) {
    constexpr double tol = 0.05;
    furnace::Schematic s = furnace::designSchematic();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        furnace::arrange(s);
        EXPECT_NEAR(s.at("imgFurnace").L, 1673, tol);
        EXPECT_NEAR(s.at("imgFurnace").T, 525, tol);
        for (const char* n : {"ctlFlameMask", "picFlameColor"}) {
            EXPECT_NEAR(s.at(n).L, 1777.93, tol) << n;
            EXPECT_NEAR(s.at(n).T, 1815, tol) << n;
        }
        EXPECT_NEAR(s.at("picFlameColor").W, 1244.14, tol);
        EXPECT_NEAR(s.at("picFlameColor").H, 345, tol);
        EXPECT_NEAR(s.at("cmdController1").L, 3450, tol);
        EXPECT_NEAR(s.at("cmdController1").T, 2044, tol); // d = 303.75 made whole: 304
        const furnace::Seg& l1 = s.line("Line1");
        EXPECT_NEAR(l1.X1, 3736.2, tol);
        EXPECT_NEAR(l1.Y1, 1740, tol);
        EXPECT_NEAR(l1.Y2, 2044, tol);
        EXPECT_NEAR(s.at("imgFC2").L, 2806, tol);
        EXPECT_NEAR(s.at("imgFT2").L, 2460, tol);
        EXPECT_NEAR(s.at("imgFT2").T, 4862.5, tol);
        EXPECT_NEAR(s.at("imgAirArrow").L, 3181, tol);
        EXPECT_NEAR(s.at("imgAirArrow").T, 4897, tol);
        EXPECT_NEAR(s.line("Line23").X1, 3717.5, tol);
        const furnace::Seg& l22 = s.line("Line22");
        EXPECT_NEAR(l22.X1, run == 1 ? 3420 : 3721, tol);
        EXPECT_NEAR(l22.X2, 3717.5, tol);
        EXPECT_NEAR(l22.Y1, 4987.5, tol);
        EXPECT_NEAR(s.at("imgFuelValve").T, 3269.74, tol);
        EXPECT_NEAR(s.line("Line14").Y1, run == 1 ? 3646 : 3615.74, tol);
        EXPECT_NEAR(s.at("imgAirValve").L, 2309.74, tol);
        EXPECT_NEAR(s.line("Line11").X1, run == 1 ? 2656 : 2655.74, tol);
        EXPECT_NEAR(s.at("txtSetPoint2").T, 4256.5, tol);
        EXPECT_NEAR(s.at("imgRatioArrow").L, 120, tol);
        const furnace::Seg& l24 = s.line("Line24");
        EXPECT_EQ(l24.X1, l24.X2);
        const furnace::Seg& l25 = s.line("Line25");
        EXPECT_NEAR(l25.Y1, 4500, tol);
        EXPECT_NEAR(l25.Y2, 4440, tol);
        EXPECT_EQ(s.at("LabelAir").L, 60.0);
        EXPECT_EQ(s.at("LabelFuel").L, 60.0);
        EXPECT_EQ(s.line("Line30").X1, s.line("Line10").X1);
        EXPECT_EQ(s.line("Line29").X1, s.line("Line15").X1 - 13);
    }
    // A board wider than the desk takes the desk's width (not more).
    s.board.W = 6000;
    s.deskW = 5000;
    furnace::arrange(s);
    EXPECT_EQ(s.board.W, 5000.0);
}

} // namespace
} // namespace corvane
