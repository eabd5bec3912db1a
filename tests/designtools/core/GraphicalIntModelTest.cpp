// The graphical integrating model against data worked by hand: the periods, the nodes, K* and Uss, the
// dead-time search and the model curve.
#include "GraphicalIntModel.h"

#include "ProgramState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace corvane {
namespace {

using GraphicalInt::ConstantCOPeriod;
using GraphicalInt::LocateResult;
using GraphicalInt::Model;
using GraphicalInt::NodeRows;

// Time = row; CO from the given rule; PV from 50 with y(i) = y(i - 1) + 0.02 (u(i - delay) - 45), the CO
// before the record taken as 40.
void loadIntegrator(int n, const std::function<double(int)>& co, int delay) {
    DesignToolsState& d = designTools();
    d.NumDataRows = static_cast<short>(n);
    auto u = [&](int i) { return i < 1 ? 40.0 : co(i); };
    double y = 50.0;
    d.DataCOMin = d.DataCOMax = co(1);
    d.DataPVMin = d.DataPVMax = y;
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            y += 0.02 * (u(i - delay) - 45.0);
        d.DesignData(i, 1) = i;
        d.DesignData(i, 2) = co(i);
        d.DesignData(i, 3) = y;
        d.DataCOMin = std::min(d.DataCOMin, co(i));
        d.DataCOMax = std::max(d.DataCOMax, co(i));
        d.DataPVMin = std::min(d.DataPVMin, y);
        d.DataPVMax = std::max(d.DataPVMax, y);
    }
    d.DataTMin = 1;
    d.DataTMax = n;
}

double stepCO(int i) { return i <= 40 ? 40.0 : 50.0; }

bool sameRows(const NodeRows& a, const NodeRows& b) { return a.p == b.p && a.q == b.q && a.r == b.r && a.s == b.s; }

TEST(GraphicalIntModel, PeriodsOfTheHandWorkedStepAreFoundAndSortedLongestFirst) {
    loadIntegrator(200, stepCO, 1);
    const std::vector<ConstantCOPeriod> p = GraphicalInt::FindConstantCOPeriods(designTools());
    ASSERT_EQ(p.size(), 2u);
    // Row 41 leaves the band of 0.5 and closes [1, 41]; the scan stops at row N - 2 = 198.
    EXPECT_EQ(p[0].first, 42);
    EXPECT_EQ(p[0].last, 198);
    EXPECT_EQ(p[0].duration, 156);
    EXPECT_EQ(p[0].meanCO, 50.0);
    EXPECT_EQ(p[1].first, 1);
    EXPECT_EQ(p[1].last, 41);
    EXPECT_NEAR(p[1].meanCO, 1650.0 / 41.0, 1e-12); // (40 x 40 + 50) / 41 = 40.2439
    EXPECT_TRUE(sameRows(GraphicalInt::InitialNodes(p, 1), {57, 182, 5, 37}));
}

TEST(GraphicalIntModel, InitialNodesSpreadNodesThatCoincide) {
    // Period 0 of one row: 3 back and 3 forward; a one-row second period: 3 back and 4 forward.
    const std::vector<ConstantCOPeriod> p = {{0, 0, 0, 20, 20, 50}, {0, 0, 0, 100, 101, 40}, {0, 0, 0, 60, 60, 30}};
    EXPECT_TRUE(sameRows(GraphicalInt::InitialNodes(p, 2), {17, 23, 57, 64}));
    // Two rows: Int(0.1) = Int(0.9) = 0, so the nodes coincide and spread too.
    EXPECT_TRUE(sameRows(GraphicalInt::InitialNodes(p, 1), {17, 23, 97, 104}));
    // Rows are held within 1..N.
    EXPECT_TRUE(sameRows(GraphicalInt::HeldRows({-2, 4, 198, 204}, 200), {1, 4, 198, 200}));
}

TEST(GraphicalIntModel, OneSampleDelayFitsExactlyAndTheSearchDoesNotConverge) {
    loadIntegrator(200, stepCO, 1);
    designTools().ModelOrder = 14;
    Model m;
    NodeRows rows;
    ASSERT_EQ(m.LocateNodes(14, rows), LocateResult::Ok);
    // Every dead time below 2 samples gives the same flat objective: the search shrinks toward 0 for 501 steps.
    EXPECT_FALSE(m.searchConverged);
    EXPECT_EQ(m.searchSteps, 501);
    EXPECT_EQ(m.deadTimeText, "0");
    EXPECT_LT(m.DeadTime, 1.0);
    EXPECT_TRUE(sameRows(rows, {42, 182, 1, 37}));
    EXPECT_NEAR(m.KStar, 0.02, 1e-12);
    EXPECT_NEAR(m.SteadyOutput, 45.0, 1e-9);
    EXPECT_EQ(m.kStarText, "0.0200");
    EXPECT_EQ(m.ussText, "45.0");
    EXPECT_NEAR(designTools().FitSSE, 0.0, 1e-18);
    EXPECT_NEAR(designTools().FitRSquared, 1.0, 1e-12);
    for (int i = 1; i <= 200; ++i)
        ASSERT_EQ(designTools().DesignData(i, 5), designTools().DesignData(i, 4)) << i;
    EXPECT_EQ(m.parameterLines[2], "|Integrator Gain (K*) = 0.0200, Dead Time (TD) = 0.0|");
}

TEST(GraphicalIntModel, SixSampleDelayIsFoundByTheSearch) {
    loadIntegrator(200, stepCO, 6);
    Model m;
    NodeRows rows;
    ASSERT_EQ(m.LocateNodes(14, rows), LocateResult::Ok);
    EXPECT_TRUE(m.searchConverged);
    EXPECT_EQ(m.deadTimeText, "6.00");
    EXPECT_TRUE(sameRows(rows, {48, 182, 7, 37}));
    EXPECT_EQ(m.kStarText, "0.0200");
    EXPECT_NEAR(designTools().FitSSE, 0.0, 1e-18);
    // The stored objective of the shown dead time is the SSE of the model (divisor N - 3 - 6).
    EXPECT_NEAR(m.AcceptedObjective(m.deadTimeNumber()), 0.0, 1e-18);
}

TEST(GraphicalIntModel, CodeThirteenHasNoDeadTime) {
    loadIntegrator(200, stepCO, 1);
    Model m;
    NodeRows rows;
    ASSERT_EQ(m.LocateNodes(13, rows), LocateResult::Ok);
    EXPECT_EQ(m.DeadTime, 0.0);
    EXPECT_EQ(m.deadTimeText, "0.0");
    EXPECT_TRUE(sameRows(rows, {42, 182, 1, 37}));
    EXPECT_EQ(m.parameterLines[2], "|Integrator Gain (K*) = 0.0200|");
}

TEST(GraphicalIntModel, DataWithoutTwoCOLevelsAreRefused) {
    // Constant CO: band 0, every row closes its own period, all with one mean.
    loadIntegrator(
        50, [](int) { return 45.0; }, 1);
    Model m;
    NodeRows rows{9, 9, 9, 9};
    EXPECT_EQ(m.LocateNodes(14, rows), LocateResult::NoDistinctCO);
    EXPECT_TRUE(sameRows(rows, {9, 9, 9, 9}));
    EXPECT_EQ(m.kStarText, "--");
}

TEST(GraphicalIntModel, TheSecondPeriodIsTheLongestWithAnotherMeanCO) {
    // 50, 40, 50, 40: [1, 61] and [102, 162] are equally long with the same mean; [62, 101] is next.
    auto co = [](int i) { return i <= 60 ? 50.0 : i <= 100 ? 40.0 : i <= 161 ? 50.0 : 40.0; };
    loadIntegrator(200, co, 1);
    const auto p = GraphicalInt::FindConstantCOPeriods(designTools());
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p[0].first, 1);
    EXPECT_EQ(p[1].first, 102);
    EXPECT_EQ(p[0].meanCO, p[1].meanCO);
    Model m;
    NodeRows rows;
    ASSERT_EQ(m.LocateNodes(14, rows), LocateResult::Ok);
    // Not moved by the dead time: the nodes of the first placement, the second pair in [62, 101].
    EXPECT_TRUE(sameRows(rows, {7, 55, 65, 97}));
}

TEST(GraphicalIntModel, DeadTimesCountInWholeSamplesOfAtLeastOne) {
    loadIntegrator(60, stepCO, 1);
    DesignToolsState& d = designTools();
    auto curve = [&](double td) {
        GraphicalInt::ModelCurve(d, 1.0, 0.02, 45.0, td);
        std::vector<double> c;
        for (int i = 1; i <= 60; ++i)
            c.push_back(d.DesignData(i, 4));
        return c;
    };
    EXPECT_EQ(curve(0.4 * 1.0), curve(1.9 * 1.0));
    EXPECT_NE(curve(1.9), curve(2.0));
    // Longer than the record: the PV itself.
    const std::vector<double> longer = curve(1000.0);
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(longer[static_cast<std::size_t>(i - 1)], d.DesignData(i, 3));
    // By hand, k = 1: y(2) = 50 + 0.02 (40 - 45) = 49.9.
    EXPECT_NEAR(curve(0.0)[1], 49.9, 1e-12);
}

TEST(GraphicalIntModel, ObjectiveStaysFiniteNearTheEndOfTheRecord) {
    loadIntegrator(20, stepCO, 1);
    Model m;
    m.MeanSampleInterval();
    m.KStar = 0.02;
    m.SteadyOutput = 45;
    // N - 3 - k = 0 at k = 17.
    EXPECT_EQ(m.DeadTimeObjective(17.0), std::numeric_limits<double>::max());
    EXPECT_LT(m.DeadTimeObjective(16.0), std::numeric_limits<double>::max());
    // The accepted objective is then the SSE over the counted rows: rows 19 and 20 against the model.
    const double sse = m.AcceptedObjective(17.0);
    EXPECT_TRUE(std::isfinite(sse));
    EXPECT_GE(sse, 0.0);
    // Below one sample: (N - 3) x SSE / (N - 4) with the one-sample model exact, so 0.
    EXPECT_NEAR(m.AcceptedObjective(0.5), 0.0, 1e-18);
}

TEST(GraphicalIntModel, SlopeFailures) {
    struct Case {
        GraphicalInt::SlopeInput in;
        bool ok;
    };
    const Case cases[] = {
        {{0, 10, 20, 30, 0, 1, 1, 0, 50, 40}, true},  // s1 0.1, s2 -0.1: K* 0.02, Uss 45
        {{0, 0, 20, 30, 0, 1, 1, 0, 50, 40}, false},  // equal times in period 1
        {{0, 10, 20, 20, 0, 1, 1, 0, 50, 40}, false}, // equal times in period 2
        {{0, 10, 20, 30, 0, 1, 1, 0, 50, 50}, false}, // equal CO
        {{0, 10, 20, 30, 0, 1, 0, 1, 50, 40}, false}, // equal slopes
    };
    for (const Case& c : cases) {
        const GraphicalInt::SlopeResult r = GraphicalInt::ComputeSlopes(c.in);
        EXPECT_EQ(r.ok, c.ok);
        if (r.ok) {
            EXPECT_NEAR(r.KStar, 0.02, 1e-15);
            EXPECT_NEAR(r.Uss, 45.0, 1e-12);
        }
    }
    Model m;
    m.KStar = 3;
    m.SteadyOutput = 4;
    m.ussText = "4.00";
    m.SlopesFromNodes(cases[3].in);
    EXPECT_EQ(m.kStarText, " -- ");
    EXPECT_EQ(m.KStar, 3);
    EXPECT_EQ(m.ussText, "4.00");
}

TEST(GraphicalIntModel, NearestDataPoint) {
    const double t[] = {1, 2, 4, 8};
    struct Case {
        double x;
        int index;
    };
    const Case cases[] = {{-5, 0},  {1, 0},   {1.4, 0},  {1.5, 0} /* tie: earlier */,
                          {1.6, 1}, {3.0, 1}, {3.01, 2}, {6.0, 2},
                          {7.9, 3}, {8, 3},   {100, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(GraphicalInt::NearestDataPoint(t, 4, c.x), c.index) << c.x;
}

// A plotted record of 11 points: t = 0..10, PV = 10 t, CO = 100 + t.
struct SmallPlot {
    std::array<double, 11> t{};
    std::array<float, 11> pv{}, co{};
    SmallPlot() {
        for (int i = 0; i < 11; ++i) {
            t[static_cast<std::size_t>(i)] = i;
            pv[static_cast<std::size_t>(i)] = static_cast<float>(10 * i);
            co[static_cast<std::size_t>(i)] = static_cast<float>(100 + i);
        }
    }
    GraphicalInt::PlotPoints points() const { return {t.data(), pv.data(), co.data(), 11}; }
};

TEST(GraphicalIntNodes, PlacementDrawsNodesAtTheRowsTheSlopesUse) {
    SmallPlot plot;
    GraphicalInt::NodeLayout n;
    n.HandleWidth = 2.0;
    n.place(plot.points(), {2, 6, 8, 11});
    // Row p at graph point p - 1.
    EXPECT_EQ(n.at[0].x, 1.0);
    EXPECT_EQ(n.at[1].y, 50.0);
    EXPECT_EQ(n.at[5].x, 10.0);
    // Handle 17 at the CO of row Int((2 + 6) / 2) = 4, handle 16 at row 9; bars 1 either side.
    EXPECT_EQ(n.at[17].x, 3.0);
    EXPECT_EQ(n.at[17].y, 103.0);
    EXPECT_EQ(n.at[16].x, 8.0);
    EXPECT_EQ(n.at[18].x, 2.0);
    EXPECT_EQ(n.at[19].x, 4.0);
    EXPECT_EQ(n.at[20].y, 108.0);
    // Slope lines on the nodes, connectors from their middles to the handles.
    EXPECT_EQ(n.at[2].x, n.at[0].x);
    EXPECT_EQ(n.at[3].y, n.at[1].y);
    EXPECT_EQ(n.at[12].x, 3.0);
    EXPECT_EQ(n.at[12].y, 30.0);
    EXPECT_EQ(n.at[13].x, n.at[17].x);
    EXPECT_EQ(n.at[15].y, n.at[16].y);
}

TEST(GraphicalIntNodes, HandlesStayLeftOfTheMiddleOfTheirSlopeLine) {
    SmallPlot plot;
    GraphicalInt::NodeLayout n;
    n.HandleWidth = 2.0;
    n.place(plot.points(), {1, 7, 8, 11}); // nodes at t 0 and 6: middle 3; handle 17 at t 3
    // Dragged right of the middle: held at the middle, at the new height (no snap) or the old (snap).
    n.MoveNode(17, 5.2, 104.5, false, plot.points());
    EXPECT_EQ(n.at[17].x, 3.0);
    EXPECT_EQ(n.at[17].y, 104.5);
    EXPECT_EQ(n.at[19].y, 104.5);
    n.MoveNode(17, 5.2, 101.0, true, plot.points());
    EXPECT_EQ(n.at[17].x, 3.0);
    EXPECT_EQ(n.at[17].y, 104.5);
    // Left of the middle with snap: the CO point nearest in time.
    n.MoveNode(17, 1.4, 0.0, true, plot.points());
    EXPECT_EQ(n.at[17].x, 1.0);
    EXPECT_EQ(n.at[17].y, 101.0);
    EXPECT_EQ(n.at[13].x, 1.0);
    // Node 1 dragged left until the middle (0 + 1) / 2 passes the handle: the handle follows in X only.
    n.MoveNode(1, 1.0, 77.0, false, plot.points());
    EXPECT_EQ(n.at[17].x, 0.5);
    EXPECT_EQ(n.at[17].y, 101.0);
    EXPECT_EQ(n.at[18].x, -0.5);
    EXPECT_EQ(n.at[3].y, 77.0);
    // Dragged right again: the handle stays.
    n.MoveNode(1, 9.0, 20.0, false, plot.points());
    EXPECT_EQ(n.at[17].x, 0.5);
    // Unknown node: nothing changes.
    const auto before = n.at;
    n.MoveNode(8, 3.0, 3.0, false, plot.points());
    n.MoveNode(12, 3.0, 3.0, false, plot.points());
    for (int i = 0; i < GraphicalInt::kNodeMarks; ++i)
        EXPECT_EQ(n.at[static_cast<std::size_t>(i)].x, before[static_cast<std::size_t>(i)].x);
}

TEST(GraphicalIntNodes, PressSelection) {
    const int expected[GraphicalInt::kNodeMarks] = {0,  1,  0,  1,  4,  5,  4,  5,  -1, -1, -1,
                                                    -1, -1, -1, -1, -1, 16, 17, 17, 17, 16, 16};
    for (int i = 0; i < GraphicalInt::kNodeMarks; ++i)
        EXPECT_EQ(GraphicalInt::NodeLayout::nodeOfMark(i), expected[i]) << i;
    EXPECT_EQ(GraphicalInt::NodeLayout::nodeOfMark(22), -1);
}

} // namespace
} // namespace corvane
