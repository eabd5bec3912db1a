// The plot window's Y rescale and grid reset on the graph's data, against hand-computed ranges.
#include "GraphRescale.h"

#include <gtest/gtest.h>
#include <vector>

using namespace corvane::plot;

namespace {

// A graph of `curves` subsets over X = 0, 1, ..., points - 1, each subset given by a function of the point.
GraphData graphOf(const std::vector<std::vector<float>>& curves, float x0 = 0.0f) {
    GraphData g;
    const int points = static_cast<int>(curves.front().size());
    g.setSize(static_cast<int>(curves.size()), points);
    for (int s = 0; s < g.subsets(); ++s)
        for (int i = 0; i < points; ++i) {
            g.setX(s, i, x0 + static_cast<float>(i));
            g.setY(s, i, curves[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)]);
        }
    g.xAxis().manualMin = x0;
    g.xAxis().manualMax = x0 + static_cast<float>(points - 1);
    return g;
}

std::vector<float> constant(float v, int n = 6) { return std::vector<float>(static_cast<std::size_t>(n), v); }

} // namespace

// Hand-computed: span = max - min (at least the floor); range = [min - 0.1 span, max + 0.1 span].
TEST(AutoRescale, RunHistoryAxesFitTheirSubsetsWithTenPercentMargin) {
    // SP 50, PV 48 .. 53: span 5 -> [47.5, 53.5]. CO constant 30: span floor 1 -> [29.9, 30.1].
    GraphData g = graphOf({constant(50),
                           {48, 49, 50, 53, 52, 51},
                           constant(30),
                           constant(0),
                           constant(0),
                           constant(0),
                           constant(0),
                           constant(0)});
    AutoRescaleYAxes(g, rescaleGroups(kRunHistory, 1, 0));
    EXPECT_DOUBLE_EQ(g.yAxis(0).manualMin, 47.5);
    EXPECT_DOUBLE_EQ(g.yAxis(0).manualMax, 53.5);
    EXPECT_NEAR(g.yAxis(1).manualMin, 29.9, 1e-12);
    EXPECT_NEAR(g.yAxis(1).manualMax, 30.1, 1e-12);
    EXPECT_TRUE(g.yAxis(0).manualScale);
    EXPECT_TRUE(g.xAxis().manualScale);
}

TEST(AutoRescale, DesignToolsAxesByNumberOfFits) {
    // One fit: PV, fit 1, CO 40 -> 41 on an axis of floor 2: [39.8, 41.2].
    GraphData one = graphOf({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {40, 40, 41, 41, 41, 41}});
    AutoRescaleYAxes(one, rescaleGroups(kDesignTools, 0, 1));
    EXPECT_NEAR(one.yAxis(1).manualMin, 39.8, 1e-12);
    EXPECT_NEAR(one.yAxis(1).manualMax, 41.2, 1e-12);
    // Two fits: fit 2 far off does not widen the PV axis (PV 0 .. 10, fit 1 inside it).
    GraphData two = graphOf({{0, 2, 4, 6, 8, 10}, {1, 2, 3, 4, 5, 6}, constant(1000), constant(40)});
    AutoRescaleYAxes(two, rescaleGroups(kDesignTools, 0, 2));
    EXPECT_DOUBLE_EQ(two.yAxis(0).manualMin, -1.0);
    EXPECT_DOUBLE_EQ(two.yAxis(0).manualMax, 11.0);
    EXPECT_NEAR(two.yAxis(1).manualMin, 39.8, 1e-12); // the CO is subset 3
    // Before any fit: each axis fits one subset, floor 1.
    GraphData none = graphOf({{5, 6, 7, 8, 9, 10}, constant(20)});
    AutoRescaleYAxes(none, rescaleGroups(kDesignTools, 0, 0));
    EXPECT_DOUBLE_EQ(none.yAxis(0).manualMin, 4.5);
    EXPECT_DOUBLE_EQ(none.yAxis(0).manualMax, 10.5);
    EXPECT_NEAR(none.yAxis(1).manualMin, 19.9, 1e-12);
    EXPECT_NEAR(none.yAxis(1).manualMax, 20.1, 1e-12);
}

TEST(AutoRescale, GroupTablesOfTheHosts) {
    auto subsetsOf = [](const RescaleTable& t) {
        std::vector<std::vector<int>> r;
        for (const auto& g : t)
            r.push_back(g.subsets);
        return r;
    };
    using V = std::vector<std::vector<int>>;
    EXPECT_EQ(subsetsOf(rescaleGroups(kRunHistory, 1, 0)), (V{{0, 1}, {2}, {3, 4}, {5}, {6}, {7}}));
    EXPECT_EQ(subsetsOf(rescaleGroups(kTwoLoopHistory, 10, 0)), (V{{0, 1}, {2, 3}, {4}, {5, 6}, {7}}));
    EXPECT_EQ(subsetsOf(rescaleGroups(kDataEditor, 0, 0)), (V{{0}, {1}}));
    EXPECT_TRUE(rescaleGroups(kDesignTools, 0, 3).empty());
    EXPECT_TRUE(rescaleGroups(7, 1, 0).empty());
    // Furnace: subsets 2 and 3 share axis 1, so a CO of 10 and an SP of 20 fit it together.
    GraphData f = graphOf(
        {constant(1), constant(1), constant(10), constant(20), constant(0), constant(0), constant(0), constant(0)});
    AutoRescaleYAxes(f, rescaleGroups(kRunHistory, 10, 0));
    EXPECT_DOUBLE_EQ(f.yAxis(1).manualMin, 9.0);
    EXPECT_DOUBLE_EQ(f.yAxis(1).manualMax, 21.0);
}

TEST(AutoRescale, ZoomWindowBecomesManualXAndYFitsInsideIt) {
    GraphData g = graphOf({{0, 1, 100, 3, 4, 5, 6, 7, 8, 9}, constant(1, 10)});
    g.zoomMode = true;
    g.zoomMinX = 3;
    g.zoomMaxX = 6;
    g.zoomAxis = 0;
    g.yAxis(0).zoomed = true;
    AutoRescaleYAxes(g, rescaleGroups(kDataEditor, 0, 0));
    EXPECT_FALSE(g.zoomMode);
    EXPECT_EQ(g.zoomAxis, -1);
    EXPECT_DOUBLE_EQ(g.xAxis().manualMin, 3);
    EXPECT_DOUBLE_EQ(g.xAxis().manualMax, 6);
    // Points 3 .. 6 hold 3 .. 6: span 3 -> [2.7, 6.3]; the 100 at X 2 is outside.
    EXPECT_NEAR(g.yAxis(0).manualMin, 2.7, 1e-12);
    EXPECT_NEAR(g.yAxis(0).manualMax, 6.3, 1e-12);
}

TEST(AutoRescale, ScanWindowStopsAtTheFirstQualifyingPointAndNeverReadsPastTheLast) {
    const double x[] = {10, 11, 12, 13, 14};
    struct Case {
        double xmin, xmax;
        bool found;
        int start, end;
    };
    const Case cases[] = {
        {0, 12, true, 0, 2},      // ManualMinX below the first X: start 0
        {11, 100, true, 1, 4},    // a window past the last X: end is the last point
        {12.5, 12.7, true, 3, 4}, // nothing inside: start + 1
        {14, 20, true, 4, 4},     // the first point at or right of xmin is the last: that point alone
        {15, 20, false, 0, 0},    // no point at or right of xmin
    };
    for (const Case& c : cases) {
        const ScanWindow w = scanWindow(x, 5, c.xmin, c.xmax);
        EXPECT_EQ(w.found, c.found) << c.xmin;
        if (c.found) {
            EXPECT_EQ(w.start, c.start) << c.xmin;
            EXPECT_EQ(w.end, c.end) << c.xmin;
        }
    }
}

TEST(AutoRescale, OpenCasesKeepTheAxesButEndTheZoomAndResetTicks) {
    GraphData g = graphOf({constant(5), constant(5)});
    g.yAxis(0).manualMin = -3;
    g.yAxis(0).manualMax = 3;
    g.zoomMode = true;
    g.zoomMinX = 50; // right of every point
    g.zoomMaxX = 60;
    AutoRescaleYAxes(g, rescaleGroups(kDataEditor, 0, 0));
    EXPECT_DOUBLE_EQ(g.yAxis(0).manualMin, -3);
    EXPECT_DOUBLE_EQ(g.yAxis(0).manualMax, 3);
    EXPECT_FALSE(g.zoomMode);
    EXPECT_DOUBLE_EQ(g.yAxis(0).line, 1.5);
    EXPECT_DOUBLE_EQ(g.xAxis().line, 1.0);

    GraphData empty;
    empty.yAxis(0).manualMin = 1;
    empty.yAxis(0).manualMax = 2;
    AutoRescaleYAxes(empty, rescaleGroups(kRunHistory, 1, 0));
    EXPECT_DOUBLE_EQ(empty.yAxis(0).manualMin, 1);
    EXPECT_DOUBLE_EQ(empty.yAxis(0).manualMax, 2);
}

TEST(ResetLinesTicks, UnitsFromTheManualRanges) {
    // Y: (max - min) / 4 rounded to one decimal, tick half of it; X: (max - min) / 10 rounded, halves to even.
    struct Case {
        double ymin, ymax, yline, ytick;
        double xmin, xmax, xline, xtick;
    };
    const Case cases[] = {
        {47.5, 53.5, 1.5, 0.75, -1600, 400, 200, 100},
        {29.9, 30.1, 0.1, 0.05, 0, 25, 2, 1}, // 0.05 rounds up; 2.5 rounds to even 2
        {0, 0.1, 0.0, 0.0, 0, 4, 0, 0},       // units of 0: the graph ticks on its own
        {0, 1000, 250, 125, -21.333, 12, 3, 1.5},
    };
    for (const Case& c : cases) {
        GraphData g;
        g.yAxis(0).manualMin = c.ymin;
        g.yAxis(0).manualMax = c.ymax;
        g.xAxis().manualMin = c.xmin;
        g.xAxis().manualMax = c.xmax;
        ResetLinesTicks(g, 4, 2);
        EXPECT_DOUBLE_EQ(g.yAxis(0).line, c.yline) << c.ymax;
        EXPECT_DOUBLE_EQ(g.yAxis(0).tick, c.ytick) << c.ymax;
        EXPECT_TRUE(g.yAxis(0).manualTicks);
        EXPECT_DOUBLE_EQ(g.xAxis().line, c.xline) << c.xmax;
        EXPECT_DOUBLE_EQ(g.xAxis().tick, c.xtick) << c.xmax;
    }
    // A count below 1 counts as 1.
    GraphData g;
    g.yAxis(0).manualMax = 8;
    ResetLinesTicks(g, 0, -3);
    EXPECT_DOUBLE_EQ(g.yAxis(0).line, 8);
    EXPECT_DOUBLE_EQ(g.yAxis(0).tick, 8);
}

// The graphical integrating fit: PV and model on axis 0 (span at least 1), CO on axis 1 (span at least 2), and
// no grid reset when it asks for none.
TEST(AutoRescale, GraphicalFitFloorsAndNoGridReset) {
    // Flat PV 50 and model 50: span 1 -> [49.9, 50.1]; flat CO 40: span 2 -> [39.8, 40.2].
    GraphData g = graphOf({constant(50), constant(50), constant(40)});
    g.yAxis(0).manualTicks = false;
    AutoRescaleYAxes(g, rescaleGroups(kGraphicalIntFit, 0, 0), false);
    EXPECT_NEAR(g.yAxis(0).manualMin, 49.9, 1e-12);
    EXPECT_NEAR(g.yAxis(0).manualMax, 50.1, 1e-12);
    EXPECT_NEAR(g.yAxis(1).manualMin, 39.8, 1e-12);
    EXPECT_NEAR(g.yAxis(1).manualMax, 40.2, 1e-12);
    EXPECT_FALSE(g.yAxis(0).manualTicks);
    // The model widens the PV axis: PV 0 .. 5, model up to 15 -> span 15 -> [-1.5, 16.5].
    GraphData m = graphOf({{0, 1, 2, 3, 4, 5}, {0, 3, 6, 9, 12, 15}, constant(40)});
    AutoRescaleYAxes(m, rescaleGroups(kGraphicalIntFit, 0, 0), false);
    EXPECT_DOUBLE_EQ(m.yAxis(0).manualMin, -1.5);
    EXPECT_DOUBLE_EQ(m.yAxis(0).manualMax, 16.5);
}
