/*
 * Checks the strip chart's four set-up layouts and its rescaling against ranges worked by hand. A
 * set-up lays out the subsets and axes and fills the curves flat with the start values; the tests
 * then overwrite curve points, and a rescale fits each axis to the points in view. The newest
 * point has index 750, so a window of n points covers 751 - n up to 750. The decimation and the
 * process state live in the shared run() object, not in the chart.
 */
#include "PlottingFunctions.h"
#include "ProgramState.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace corvane;
using namespace corvane::PlottingFunctions;
using plot::Rgb;
using plot::StripChartData;

namespace {

constexpr Rgb Y{255, 255, 0};
constexpr Rgb W{255, 255, 255};

// What one set-up must produce. perAxis lists the number of subsets on each axis and adds up to
// subsets; colors is indexed by subset, axisStart by axis.
struct LayoutCase {
    const char* name;
    // Binds the start values, so that set-ups with different argument lists run through one loop.
    std::function<void(StripChartData&)> setUp;
    int subsets;
    std::vector<int> perAxis;
    double share;
    int separator;
    std::vector<Rgb> colors;
    std::vector<double> axisStart; // the start value each axis is centred on
};

// The four layouts with distinct start values, so that a start value given to the wrong axis shows.
std::vector<LayoutCase> layouts() {
    // axisStart follows the axes, not the arguments: the single loop's (30, 500) puts 500 on axis
    // 0 and 30 on axis 1, and the cascade's last two arguments change places as well.
    return {
        {"single loop",
         [](StripChartData& c) { SetUpStripChartSingleLoop(c, 30.0, 500.0); },
         3,
         {2, 1},
         0.5,
         4,
         {Y, W, W},
         {500.0, 30.0}},
        {"two loops",
         [](StripChartData& c) { SetUpStripChartMultiLoop(c, 10.0, 0.0, 20.0, 75.5); },
         6,
         {2, 1, 2, 1},
         0.25,
         8,
         {Y, W, W, Y, W, W},
         {0.0, 10.0, 75.5, 20.0}},
        {"furnace",
         [](StripChartData& c) { SetUpStripChartFurnace(c, 900.0, 0.0, 2.5, 40.0); },
         7,
         {2, 2, 1, 2},
         0.25,
         8,
         {Y, W, Y, W, W, Y, W},
         {900.0, 0.0, 2.5, 40.0}},
        {"cascade",
         [](StripChartData& c) { SetUpStripChartCascade(c, 150.0, 60.0, 120.0); },
         5,
         {2, 2, 1},
         0.33,
         8,
         {Y, W, Y, W, W},
         {150.0, 120.0, 60.0}},
    };
}

} // namespace

TEST(StripChartSetUp, EveryLayoutStartsFlatAtItsStartValuesWithLabelZero) {
    for (const LayoutCase& lc : layouts()) {
        SCOPED_TRACE(lc.name);
        StripChartData chart;
        chart.fontSize = 1.0;
        // Cleared first, so that the 20 expected below can only come from the set-up.
        run().StripDecimation = 0;
        chart.setPointsToGraph(750);
        lc.setUp(chart);

        EXPECT_EQ(run().StripDecimation, 20);
        ASSERT_EQ(chart.subsets(), lc.subsets);
        ASSERT_EQ(chart.axisCount(), static_cast<int>(lc.perAxis.size()));
        EXPECT_EQ(chart.pointsToGraph(), 750) << "the set-up leaves the visible window alone";
        EXPECT_EQ(chart.axisSeparator, lc.separator);
        // The separator of 4 occurs in the single loop alone and serves here to pick it out; the
        // other layouts must leave the 1.0 given above.
        EXPECT_EQ(chart.fontSize, lc.separator == 4 ? 0.5 : 1.0) << "only the single loop sets the text size";
        EXPECT_EQ(chart.graphBackColor, (Rgb{0, 0, 0}));
        EXPECT_EQ(chart.graphForeColor, (Rgb{128, 128, 128}));
        EXPECT_EQ(chart.deskColor, (Rgb{192, 192, 192}));
        EXPECT_EQ(chart.shadowColor, chart.deskColor);
        for (int s = 0; s < lc.subsets; ++s) {
            EXPECT_EQ(chart.subsetColor(s), lc.colors[static_cast<size_t>(s)]) << "subset " << s;
            EXPECT_EQ(chart.subsetLineType(s), 0);
        }
        // Runs on across the axes without a restart, so the subsets must be numbered
        // consecutively: with {2, 1} axis 0 holds subsets 0 and 1, axis 1 holds subset 2.
        int subset = 0;
        for (int k = 0; k < chart.axisCount(); ++k) {
            const double start = lc.axisStart[static_cast<size_t>(k)];
            EXPECT_EQ(chart.axisSubsetCount(k), lc.perAxis[static_cast<size_t>(k)]);
            EXPECT_EQ(chart.axisProportion(k), lc.share);
            // start +/- 1.2 in the axis's own units, worked in doubles exactly as written.
            EXPECT_EQ(chart.manualMinY(k), start - 1.2) << "axis " << k;
            EXPECT_EQ(chart.manualMaxY(k), start + 1.2) << "axis " << k;
            // The curves hold single precision, so the start value is cast before the exact
            // comparison, while the axis limits above are compared as doubles.
            for (int j = 0; j < chart.axisSubsetCount(k); ++j, ++subset)
                for (int i = chart.firstVisiblePoint(); i < 751; ++i)
                    ASSERT_EQ(chart.y(subset, i), static_cast<float>(start)) << "subset " << subset << " point " << i;
        }
        for (int i = 1; i < 751; ++i)
            ASSERT_EQ(chart.label(i), "0") << i;
    }
}

TEST(StripChartSetUp, RangeIsStartPlusMinusOnePointTwoWhateverTheMagnitude) {
    StripChartData chart;
    SetUpStripChartSingleLoop(chart, 0.0, 500.0);
    EXPECT_DOUBLE_EQ(chart.manualMinY(0), 498.8); // hand-computed, 4 ulp
    EXPECT_DOUBLE_EQ(chart.manualMaxY(0), 501.2);
    EXPECT_DOUBLE_EQ(chart.manualMinY(1), -1.2);
    EXPECT_DOUBLE_EQ(chart.manualMaxY(1), 1.2);
}

// Shares of one third would add up to 1 and fail here.
TEST(StripChartSetUp, CascadeSharesAddUpToNinetyNineHundredths) {
    StripChartData chart;
    SetUpStripChartCascade(chart, 1, 2, 3);
    double sum = 0;
    for (int k = 0; k < chart.axisCount(); ++k)
        sum += chart.axisProportion(k);
    EXPECT_NEAR(sum, 0.99, 1e-12); // three shares of 0.33, summed in doubles
}

TEST(StripChartSetUp, RepeatedSetUpStartsAfresh) {
    StripChartData chart;
    chart.setPointsToGraph(100);
    SetUpStripChartSingleLoop(chart, 50, 50);
    // 90 differs from both start values, 50 and 30, so a point left over from the first run cannot
    // pass for a fresh one.
    run().ProcessState.element(PS::ProcessVariable1) = 90;
    AppendStripPointSingleLoop(chart, {});
    SetUpStripChartSingleLoop(chart, 20, 30);
    EXPECT_EQ(chart.y(1, 750), 30.0f);
    EXPECT_EQ(chart.label(750), "0");
    // 30 + 1.2: axis 0 is centred on the second start value.
    EXPECT_DOUBLE_EQ(chart.manualMaxY(0), 31.2);
}

namespace {
// A single-loop chart whose visible points on axis 0 hold sp(i) and pv(i), on axis 1 co(i).
StripChartData singleLoopWith(int pointsToGraph, const std::function<double(int)>& sp,
                              const std::function<double(int)>& pv, const std::function<double(int)>& co) {
    StripChartData chart;
    chart.setPointsToGraph(pointsToGraph);
    // Must come before the loop, since a set-up fills the curves with its start values and would
    // wipe out the given ones.
    SetUpStripChartSingleLoop(chart, 0.0, 0.0);
    for (int i = 1; i < 751; ++i) {
        chart.setY(0, i, sp(i));
        chart.setY(1, i, pv(i));
        chart.setY(2, i, co(i));
    }
    return chart;
}
} // namespace

// Ranges worked by hand: margin 10 % of the span on each side, the span counted as at least 2.
TEST(StripChartRescale, MarginsFromTheVisiblePoints) {
    // With 100 points in view the window is 651 .. 750. In "0 to 100" the PV is 0 only at its
    // oldest point and 100 only at its newest, so a scan that misses either end fails. "SP 60, PV
    // 40 to 50" has span 20 and margin 2, giving 38 .. 62; "10 to 11" has span 1, counted as 2, so
    // margin 0.2 gives 9.8 .. 11.2.
    struct Row {
        const char* what;
        std::function<double(int)> sp, pv, co;
        double min0, max0, min1, max1;
    } rows[] = {
        {"flat 50", [](int) { return 50.0; }, [](int) { return 50.0; }, [](int) { return 50.0; }, 49.8, 50.2, 49.8,
         50.2},
        {"0 to 100", [](int) { return 50.0; }, [](int i) { return i <= 651 ? 0.0 : (i == 750 ? 100.0 : 50.0); },
         [](int i) { return i % 2 ? 0.0 : 100.0; }, -10, 110, -10, 110},
        {"SP 60, PV 40 to 50", [](int) { return 60.0; }, [](int i) { return 40.0 + (i % 11); },
         [](int) { return 10.0; }, 38, 62, 9.8, 10.2},
        {"10 to 11", [](int i) { return 10.0 + (i % 2); }, [](int) { return 10.5; }, [](int) { return -3.0; }, 9.8,
         11.2, -3.2, -2.8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StripChartData chart = singleLoopWith(100, r.sp, r.pv, r.co);
        double mn0, mx0, mn1, mx1;
        ComputeStripRangesSingleLoop(chart, mn0, mx0, mn1, mx1);
        EXPECT_NEAR(mn0, r.min0, 1e-12);
        EXPECT_NEAR(mx0, r.max0, 1e-12);
        EXPECT_NEAR(mn1, r.min1, 1e-12);
        EXPECT_NEAR(mx1, r.max1, 1e-12);
        RescaleStripChartSingleLoop(chart);
        // Compared exactly: the rescale must apply the very numbers that the compute function
        // returns.
        EXPECT_EQ(chart.manualMinY(0), mn0);
        EXPECT_EQ(chart.manualMaxY(0), mx0);
        EXPECT_EQ(chart.manualMinY(1), mn1);
        EXPECT_EQ(chart.manualMaxY(1), mx1);
    }
}

TEST(StripChartRescale, PointsOlderThanTheVisibleWindowAreIgnored) {
    // The 50 newest points sit at 20; everything older (also point 0) at 1000.
    StripChartData chart = singleLoopWith(
        50, [](int i) { return i >= 701 ? 20.0 : 1000.0; }, [](int i) { return i >= 701 ? 20.0 : 1000.0; },
        [](int i) { return i >= 701 ? 5.0 : -1000.0; });
    // Far above all other values, so point 0 would show in the maximum if a scan ever took it in.
    chart.setY(1, 0, 1e6);
    RescaleStripChartSingleLoop(chart);
    EXPECT_NEAR(chart.manualMinY(0), 19.8, 1e-12);
    EXPECT_NEAR(chart.manualMaxY(0), 20.2, 1e-12);
    EXPECT_NEAR(chart.manualMinY(1), 4.8, 1e-12);
    // One more visible point brings an old value in.
    chart.setPointsToGraph(51);
    // The window now starts at point 700, which holds 1000: span 1000 - 20 = 980, margin 98.
    RescaleStripChartSingleLoop(chart);
    EXPECT_NEAR(chart.manualMaxY(0), 1000 + 98.0, 1e-9);
    // 750 visible points never include point 0.
    chart.setPointsToGraph(750);
    RescaleStripChartSingleLoop(chart);
    EXPECT_NEAR(chart.manualMaxY(0), 1098.0, 1e-9);
}

// Flat curves have span 0, counted as 2, so the margin is 0.2 and the set-up's 1.2 on each side
// shrinks: 75.5 gives 75.3 .. 75.7.
TEST(StripChartRescale, RightAfterSetUpNarrowsToPlusMinusPointTwo) {
    StripChartData chart;
    chart.setPointsToGraph(100);
    SetUpStripChartMultiLoop(chart, 10.0, 0.0, 20.0, 75.5);
    RescaleStripChartMultiLoop(chart);
    const double start[] = {0.0, 10.0, 75.5, 20.0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(chart.manualMinY(k), start[k] - 0.2, 1e-12) << k;
        EXPECT_NEAR(chart.manualMaxY(k), start[k] + 0.2, 1e-12) << k;
    }
}

// Each axis takes its range from its own curves only: subset s holds 10 s, so the groups show in the ranges.
TEST(StripChartRescale, EachAxisScansItsOwnCurves) {
    auto fill = [](StripChartData& c) {
        for (int s = 0; s < c.subsets(); ++s)
            for (int i = 1; i < 751; ++i)
                c.setY(s, i, 10.0 * s);
    };
    {
        // No window size is set here: each curve is constant over points 1 .. 750, so the ranges
        // do not depend on it.
        StripChartData c;
        SetUpStripChartMultiLoop(c, 0, 0, 0, 0);
        fill(c);
        double r[8];
        // Filled as minimum and maximum per axis in turn. Axis 2 holds 30 and 40: span 10, margin
        // 1, so r[4] = 29 and r[5] = 41; axis 1 holds 20 alone and gets 19.8 .. 20.2.
        ComputeStripRangesMultiLoop(c, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
        // axes: {0,10} {20} {30,40} {50}
        const double want[] = {-1, 11, 19.8, 20.2, 29, 41, 49.8, 50.2};
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(r[i], want[i], 1e-12) << "two loops " << i;
    }
    {
        StripChartData c;
        SetUpStripChartFurnace(c, 0, 0, 0, 0);
        fill(c);
        double r[8];
        ComputeStripRangesFurnace(c, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
        // axes: {0,10} {20,30} {40} {50,60}
        const double want[] = {-1, 11, 19, 31, 39.8, 40.2, 49, 61};
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(r[i], want[i], 1e-12) << "furnace " << i;
    }
    {
        StripChartData c;
        SetUpStripChartCascade(c, 0, 0, 0);
        fill(c);
        // Three axes, hence six results.
        double r[6];
        ComputeStripRangesCascade(c, r[0], r[1], r[2], r[3], r[4], r[5]);
        // axes: {0,10} {20,30} {40}
        const double want[] = {-1, 11, 19, 31, 39.8, 40.2};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(r[i], want[i], 1e-12) << "cascade " << i;
    }
}

// A missing point is a gap: it does not pull the range to the missing-value mark. An axis with nothing but
// gaps in view keeps its range.
TEST(StripChartRescale, MissingPointsDoNotEnterTheRanges) {
    // Two kinds of gap: one NaN inside the visible PV, and a CO that is infinite at every point in
    // view.
    StripChartData chart = singleLoopWith(
        100, [](int) { return 5.0; }, [](int i) { return i == 740 ? std::nan("") : 5.0; },
        [](int) { return std::numeric_limits<double>::infinity(); });
    // Set after the set-up, which would replace it, and unlike the set-up's own -1.2 .. 1.2, so
    // the check below can tell a kept range from a reset one.
    chart.setManualRangeY(1, -7, 7);
    // Without a gap at point 740, inside the window 651 .. 750, the range checks would prove
    // nothing, so the test stops here.
    ASSERT_TRUE(chart.isMissing(1, 740));
    RescaleStripChartSingleLoop(chart);
    EXPECT_NEAR(chart.manualMinY(0), 4.8, 1e-12);
    EXPECT_NEAR(chart.manualMaxY(0), 5.2, 1e-12);
    EXPECT_EQ(chart.manualMinY(1), -7);
    EXPECT_EQ(chart.manualMaxY(1), 7);
}
