// The run history's layout, captions, titles and the hand-over window, against the values worked out by hand.
#include "RunHistory.h"
#include "ProcessKinds.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::plot;

// X maximum = the newest label; X minimum = maximum - visible span; spacing by rule A or B.
TEST(HandOver, WindowsAndSpacingsByFamily) {
    struct Case {
        const char* name;
        HandOverFamily family;
        int kind;
        double dt;
        int points;
        const char* label;
        double xMin, xMax, spacing;
    };
    const Case cases[] = {
        // 20 x 100 / 60 = 33.33 minutes; 3.33 rounds to 3.
        {"case study 100", HandOverFamily::SingleLoop, 1, 1.0, 100, "12", 12 - 2000.0 / 60, 12, 3},
        {"case study 50", HandOverFamily::SingleLoop, 1, 1.0, 50, "12", 12 - 1000.0 / 60, 12, 2},
        {"case study 250", HandOverFamily::SingleLoop, 1, 1.0, 250, "12", 12 - 5000.0 / 60, 12, 8},
        {"case study 750", HandOverFamily::SingleLoop, 1, 1.0, 750, "12", 12 - 250, 12, 25},
        // Custom process: 0.1 x 20 x 250 = 500 time units.
        {"custom", HandOverFamily::SingleLoop, 7, 0.1, 250, "600", 100, 600, 50},
        // Furnace: 10 x 20 x 100 / 60 = 333.33; rule B: 333 / 10.
        {"furnace", HandOverFamily::Furnace, 10, 10, 100, "30", 30 - 2000.0 / 6, 30, 33.3},
        // Distillation: 20 x 100 = 2000; rule B: 200.
        {"distillation", HandOverFamily::ByKind, 6, 1.0, 100, "400", -1600, 400, 200},
        // Multi-loop: Dt x 20 x 100 = 100 with Dt 0.05 after rounding; rule A.
        {"multi-loop", HandOverFamily::MultiLoop, 9, 0.5, 100, "50", -950, 50, 100},
        {"cascade", HandOverFamily::Cascade, 5, 1.0, 100, "40", 40 - 2000.0 / 60, 40, 3.3},
        // Only the set-up's points: label "0", the window ends at 0.
        {"set-up only", HandOverFamily::SingleLoop, 1, 1.0, 100, "0", -2000.0 / 60, 0, 3},
        // A span of 5 or less gives spacing 0 (rule A), which the graph answers with its own ticks.
        {"tiny span", HandOverFamily::MultiLoop, 9, 0.001, 100, "1", 1 - 2.0, 1, 0},
    };
    for (const Case& c : cases) {
        const HandOverRule rule = handOverRule(c.family, c.kind);
        const HistoryWindow w = historyWindow(rule, c.label, c.points, 20, c.dt);
        EXPECT_NEAR(w.xMax, c.xMax, 1e-9) << c.name;
        EXPECT_NEAR(w.xMin, c.xMin, 1e-9) << c.name;
        EXPECT_NEAR(w.spacing, c.spacing, 1e-12) << c.name;
        GraphData g;
        applyHistoryWindow(g, w);
        EXPECT_TRUE(g.xAxis().manualScale);
        EXPECT_TRUE(g.xAxis().manualTicks);
        EXPECT_DOUBLE_EQ(g.xAxis().line, w.spacing);
        EXPECT_DOUBLE_EQ(g.xAxis().tick, w.spacing);
    }
    using Fit = HandOverRule::YFit;
    EXPECT_EQ(handOverRule(HandOverFamily::SingleLoop, 1).fit, Fit::AfterLoading);
    // Every other family fits its Y axes to the data inside the X window it has just set.
    for (auto f : {HandOverFamily::ByKind, HandOverFamily::MultiLoop, HandOverFamily::Furnace, HandOverFamily::Cascade})
        EXPECT_EQ(handOverRule(f, 1).fit, Fit::AfterWindow);
    // Rule A has no 16-bit limit: a span of 10^7 gives spacing 10^6.
    EXPECT_DOUBLE_EQ(historyWindow(handOverRule(HandOverFamily::MultiLoop, 9), "0", 750, 20, 1e7 / 15000).spacing, 1e6);
}

TEST(HandOver, HistoryItemOfPointsToGraph) {
    EXPECT_EQ(historyItemForPoints(50), 0);
    EXPECT_EQ(historyItemForPoints(100), 1);
    EXPECT_EQ(historyItemForPoints(250), 2);
    EXPECT_EQ(historyItemForPoints(750), 3);
    EXPECT_EQ(historyItemForPoints(500), -1);
}

TEST(RunHistory, CaptionsOfTheFourHistoryItems) {
    using A = std::array<std::string, 4>;
    EXPECT_EQ(historyCaptions(1, 1.0), (A{"Last 15 mins", "Last 30 mins", "Last 80 mins", "Last 250 mins"}));
    EXPECT_EQ(historyCaptions(10, 12.0), (A{"Last 200 mins", "Last 350 mins", "Last 800 mins", "Last 2500 mins"}));
    EXPECT_EQ(historyCaptions(9, 0.5), (A{"Last 500 mins", "Last 1000 mins", "Last 2500 mins", "Last 7500 mins"}));
    EXPECT_EQ(historyCaptions(6, 1.0), (A{"Last 1000 mins", "Last 2000 mins", "Last 5000 mins", "Last 15000 mins"}));
    const A custom{"Short Time History", "Medium Time History", "Long Time History", "Ex. Long Time History"};
    EXPECT_EQ(historyCaptions(7, 0.1), custom);
    EXPECT_EQ(historyCaptions(8, 0.1), custom);
}

TEST(RunHistory, LayoutAndShownSubsets) {
    GraphData g;
    setHistoryLayout(g, 10);
    EXPECT_EQ(g.axisCount(), 5);
    const Rgb yellow{255, 255, 0};
    for (int s : {0, 2, 5})
        EXPECT_EQ(g.subsetColor(s), yellow) << s;
    for (int s : {1, 3, 4, 6, 7})
        EXPECT_EQ(g.subsetColor(s), (Rgb{255, 255, 255})) << s;
    EXPECT_EQ(g.axisOfSubset(3), 1);
    EXPECT_EQ(g.axisOfSubset(7), 4);
    setHistoryLayout(g, 1);
    EXPECT_EQ(g.axisCount(), 6);
    EXPECT_EQ(g.subsetColor(3), yellow);
    EXPECT_EQ(g.subsetLabel(6), "Disturbance");
    EXPECT_EQ(g.yAxis(1).label, "Controller Output");
    EXPECT_EQ(g.xAxis().label, "Time (mins)");
    setHistoryLayout(g, 7);
    EXPECT_EQ(g.xAxis().label, "Time  (time units)");

    const std::array<bool, 6> pvAndSecondaryCO{true, false, false, true, false, false};
    EXPECT_EQ(shownHistorySubsets(pvAndSecondaryCO, 10), (std::vector<int>{0, 1, 5, 6}));
    EXPECT_EQ(shownHistorySubsets(pvAndSecondaryCO, 1), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(shownHistorySubsets({true, true, true, true, true, true}, 10),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

namespace {
void describe(RunState& r) {
    r.ProcessName = "Tank";
    r.ControllerDescription = {"PID", "Kc = 2", "Model", "More"};
    r.Controller1Description = {"L1", "L1 tuning", "L1 model", "L1 dmc"};
    r.Controller2Description = {"L2", "L2 tuning", "L2 model", "L2 dmc"};
}
} // namespace

TEST(RunHistory, ControllerTitlesByKindAndType) {
    struct Case {
        int kind, requester, t1, t2;
        std::string sub0, sub1;
        std::array<std::string, 3> bottom; // lines 0 .. 2
    };
    const std::string P = "Process: Tank||";
    const Case cases[] = {
        // PID writes bottom line 0 only; feed forward lines 2, 1, 0; Smith and DMC lines 1, 0.
        {1, 0, 1, 0, P + "Cont.: L1", "", {"|Kc = 2|", "", ""}},
        {1, 0, 2, 0, P + "Cont.: L1", "", {"|More|", "|Model|", "|Kc = 2|"}},
        {3, 0, 3, 0, P + "Cont.: L1", "", {"|Model|", "|Kc = 2|", ""}},
        {7, 0, 5, 0, P + "Cont.: L1", "", {"|Model|", "|Kc = 2|", ""}},
        {5, 1, 1, 1, P + "Pri: L1", "||Sec: L2", {"", "", ""}},
        {6, 1, 5, 1, P + "Cont.: Dynamic Matrix Control", "", {"", "", ""}},
        {6, 1, 1, 1, P + "Top: L1", "||Bot: L2", {"", "", ""}},
        {8, 1, 1, 5, P + "Cont.: Dynamic Matrix Control", "", {"", "", ""}},
        {8, 1, 1, 1, P + "Cont. 1: L1", "||Cont. 2: L2", {"", "", ""}},
        {9, 1, 1, 1, P + "Level 1: L1", "||Level 2: L2", {"", "", ""}},
        {10, 1, 1, 1, P + "Pri: L1", "", {"", "", ""}},
        {0, 1, 1, 1, "", "", {"", "", ""}},
    };
    for (const Case& c : cases) {
        RunState r;
        describe(r);
        GraphData g;
        SetControllerTitles(g, r, c.kind, c.requester, c.t1, c.t2);
        EXPECT_EQ(g.subtitleLines[0], c.sub0) << c.kind << " " << c.t1;
        EXPECT_EQ(g.subtitleLines[1], c.sub1) << c.kind << " " << c.t1;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(g.bottomLines[i], c.bottom[i]) << c.kind << " " << c.t1 << " line " << i;
    }
    // "PID w/ Decoupler " is written into the descriptions of a decoupled loop in kinds 6, 8 and 9 only.
    for (int kind : {PK::Column, PK::CustomMimo, PK::MultiTank, PK::CascadeReactor}) {
        RunState r;
        describe(r);
        GraphData g;
        SetControllerTitles(g, r, kind, 1, 2, 2);
        const bool decoupled = kind != PK::CascadeReactor;
        EXPECT_EQ(r.Controller1Description[0] == "PID w/ Decoupler ", decoupled) << kind;
        EXPECT_EQ(r.Controller2Description[0] == "PID w/ Decoupler ", decoupled) << kind;
    }
    // The design tools and the editor clear bottom line 2.
    RunState r;
    GraphData g;
    g.bottomLines[2] = "old";
    SetControllerTitles(g, r, 1, 2, 1, 0);
    EXPECT_EQ(g.bottomLines[2], "");
}

TEST(RunHistory, TwoLoopBottomTitles) {
    RunState r;
    describe(r);
    using L = std::array<std::string, 6>; // lines 0 .. 5
    auto lines = [&](int kind, int t1, int t2) {
        GraphData g;
        SetTwoLoopBottomTitles(g, r, kind, t1, t2);
        L out;
        for (std::size_t i = 0; i < 6; ++i)
            out[i] = g.bottomLines[i];
        return out;
    };
    // DMC in either loop of kinds 6, 8, 9: lines 4 .. 2 loop 1's lines 2 .. 4, lines 1, 0 loop 2's lines 2, 3.
    EXPECT_EQ(lines(6, 5, 1), (L{"|L2 model|", "|L2 tuning|", "|L1 dmc|", "|L1 model|", "|L1 tuning|", ""}));
    // Feed forward in both loops: loop 2 in lines 2 .. 0, loop 1 in lines 5 .. 3.
    EXPECT_EQ(lines(5, 2, 2), (L{"|L2 dmc|", "|L2 model|", "|L2 tuning|", "|L1 dmc|", "|L1 model|", "|L1 tuning|"}));
    EXPECT_EQ(lines(5, 3, 1), (L{"", "", "|L2 tuning|", "", "|L1 model|", "|L1 tuning|"}));
    // The DMC rule is for kinds 6, 8 and 9 only.
    EXPECT_EQ(lines(5, 5, 1), (L{"", "", "|L2 tuning|", "", "", "|L1 tuning|"}));
}
