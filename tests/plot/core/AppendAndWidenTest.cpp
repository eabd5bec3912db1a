/*
 * Checks what a strip chart shows after points are appended: the time label, the value each curve
 * takes and the axis limits that widen when a value falls outside them. The tests write time,
 * process kind and values into the shared run() state, set up a fresh chart, append to it and read
 * the chart back. Setting up comes before appending because it supplies the flat line and the
 * starting ranges that later checks compare against. The run() state is not restored between
 * tests, so a test has to write the elements its result depends on before it appends.
 */
#include "PlottingFunctions.h"
#include "ProgramState.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::PlottingFunctions;
using plot::StripChartData;

namespace {

// Returns a reference into the live state, so assigning to ps(n) changes what the next append
// reads.
double& ps(int n) { return run().ProcessState.element(n); }

// Sets three of the four inputs to the label. The clock offset is left as it was, so a test that
// depends on it must set it separately.
void setTime(double kind, double t, double dt) {
    ps(PS::ProcessKind) = kind;
    ps(PS::SimTime) = t;
    ps(PS::IntegrationStep) = dt;
}

using Append = void (*)(StripChartData&, const LoopManualQuery&);
using SetUpFn = std::function<void(StripChartData&)>;

// Uses a new chart for each call, so the label at 750, the newest point, comes from this one
// append. The text is copied into a string because the chart is destroyed on return.
std::string labelAfterAppend(const SetUpFn& setUp, Append append) {
    StripChartData chart;
    setUp(chart);
    append(chart, {});
    return std::string(chart.label(750));
}

// The set-up functions take different numbers of starting values. These wrappers give them one
// signature so that a table row can point to any of them, and the zeros centre the axes on 0.
const SetUpFn kSingle = [](StripChartData& c) { SetUpStripChartSingleLoop(c, 0, 0); };
const SetUpFn kMulti = [](StripChartData& c) { SetUpStripChartMultiLoop(c, 0, 0, 0, 0); };
const SetUpFn kFurnace = [](StripChartData& c) { SetUpStripChartFurnace(c, 0, 0, 0, 0); };
const SetUpFn kCascade = [](StripChartData& c) { SetUpStripChartCascade(c, 0, 0, 0); };

} // namespace

// Label texts worked by hand from the time, the process kind, Dt and the clock offset.
TEST(StripChartAppend, TimeLabelByLayoutAndProcessKind) {
    // An empty expected label stands for a time that rounds to 0: 25 s is 0.417 min and gives no
    // text, while 35 s is 0.583 min and gives "1".
    struct Row {
        const char* what;
        const SetUpFn* setUp;
        Append append;
        // In the single-loop rows, kinds 1 and 3 divide seconds by 60 and ignore the offset: 600 s
        // with offset 300 gives 10, not 5. Kinds 7 and 8 subtract it: 100.5 - 100 gives 0.5. For
        // kind 7 the decimals follow dt: 12.345 becomes "12" at 0.05, "12.3" at 0.01 and 0.005,
        // and "12.345" at 0.001.
        double kind, t, dt, clockOffset;
        // Halves round up: 150 s is 2.5 min and gives "3", where rounding to even would give "2".
        const char* label;
    } rows[] = {
        {"case study 25 s is 0.42 min", &kSingle, AppendStripPointSingleLoop, 1, 25, 1, 0, ""},
        {"case study 35 s", &kSingle, AppendStripPointSingleLoop, 1, 35, 1, 0, "1"},
        {"case study ignores the clock offset", &kSingle, AppendStripPointSingleLoop, 3, 600, 1, 300, "10"},
        {"custom Dt 0.05", &kSingle, AppendStripPointSingleLoop, 7, 12.345, 0.05, 0, "12"},
        {"custom Dt 0.01", &kSingle, AppendStripPointSingleLoop, 7, 12.345, 0.01, 0, "12.3"},
        {"custom Dt 0.001", &kSingle, AppendStripPointSingleLoop, 7, 12.345, 0.001, 0, "12.345"},
        {"custom Dt 0.005", &kSingle, AppendStripPointSingleLoop, 7, 12.345, 0.005, 0, "12.3"},
        {"custom after a clock reset", &kSingle, AppendStripPointSingleLoop, 7, 100.5, 0.01, 100, "0.5"},
        {"2x2 kind in a single-loop chart", &kSingle, AppendStripPointSingleLoop, 8, 7.25, 0.1, 2, "5"},
        {"two loops, 2x2 custom", &kMulti, AppendStripPointMultiLoop, 8, 100.5, 0.01, 100, "0.5"},
        {"two loops, column in minutes", &kMulti, AppendStripPointMultiLoop, 6, 12.6, 0.1, 5, "13"},
        {"two loops, multi-tank in minutes", &kMulti, AppendStripPointMultiLoop, 9, 0.4, 0.1, 0, ""},
        {"furnace 150 s is 2.5 min", &kFurnace, AppendStripPointFurnace, 10, 150, 1, 0, "3"},
        {"furnace whatever the kind", &kFurnace, AppendStripPointFurnace, 7, 90, 0.001, 30, "2"},
        {"cascade", &kCascade, AppendStripPointCascade, 5, 3600, 1, 0, "60"},
    };
    for (const Row& r : rows) {
        setTime(r.kind, r.t, r.dt);
        // Written for every row, including those with 0, since the offset of the previous row
        // would otherwise carry over.
        run().ClockOffset = r.clockOffset;
        EXPECT_EQ(labelAfterAppend(*r.setUp, r.append), r.label) << r.what;
    }
}

// Each curve takes its ProcessState element, rounded to a 4-byte float; the newest point is 750 and every
// older point moves one place towards 0.
TEST(StripChartAppend, CurvesTakeTheirElements) {
    struct Row {
        const char* what;
        const SetUpFn* setUp;
        Append append;
        // The position in the list is the curve number and the value is the ProcessState element
        // that curve must show.
        std::vector<int> elements;
    } rows[] = {
        {"single loop", &kSingle, AppendStripPointSingleLoop, {5, 13, 11}},
        {"two loops", &kMulti, AppendStripPointMultiLoop, {5, 13, 11, 6, 33, 31}},
        {"furnace", &kFurnace, AppendStripPointFurnace, {5, 13, 35, 17, 16, 6, 33}},
        {"cascade", &kCascade, AppendStripPointCascade, {5, 13, 35, 15, 31}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        setTime(1, 60, 1);
        // Gives every element its own value, so a curve wired to the wrong one is noticed. The
        // added 0.1 has no exact 4-byte form, which makes the rounding to float visible.
        for (int n = 5; n < 40; ++n)
            ps(n) = n + 0.1;
        StripChartData chart;
        (*r.setUp)(chart);
        r.append(chart, {});
        // The sign is flipped for the second append so that the two new points differ and the
        // shift from 750 to 749 can be seen.
        for (int n = 5; n < 40; ++n)
            ps(n) = -(n + 0.1);
        r.append(chart, {});
        for (size_t s = 0; s < r.elements.size(); ++s) {
            // Repeats the sum used to fill the state, so both sides round from the same double and
            // can be compared exactly.
            const double v = r.elements[s] + 0.1;
            EXPECT_EQ(chart.y(static_cast<int>(s), 749), static_cast<float>(v)) << "subset " << s;
            EXPECT_EQ(chart.y(static_cast<int>(s), 750), static_cast<float>(-v)) << "subset " << s;
            EXPECT_EQ(chart.y(static_cast<int>(s), 748), 0.0f) << "the set-up's flat line moved left";
        }
    }
}

namespace {
// Stands in for the manual/automatic state of the loops. The query holds a pointer to this object,
// so the object must outlive it, and a later change to a flag is seen by a query already handed
// out.
struct Modes {
    bool loop1 = false, loop2 = false;
    LoopManualQuery query() {
        return [this](int loop) { return loop == 1 ? loop1 : loop == 2 ? loop2 : false; };
    }
};

// Copies the limits as (min, max) pairs in axis order, so a snapshot stays unchanged when the
// chart is widened afterwards.
std::vector<std::pair<double, double>> ranges(const StripChartData& c) {
    std::vector<std::pair<double, double>> r;
    for (int k = 0; k < c.axisCount(); ++k)
        r.emplace_back(c.manualMinY(k), c.manualMaxY(k));
    return r;
}
} // namespace

// Which value widens which axis: every element starts at 0 inside ranges of -1.2..1.2; one element jumps to 5.
TEST(StripChartWiden, EachCheckWidensOnlyItsAxis) {
    struct Row {
        const SetUpFn* setUp;
        Append append;
        const char* layout;
        int element;
        // A manual loop holds back its set point only. Loop 1 gates element 5 in every layout;
        // loop 2 gates element 6 with two loops and element 35 in the cascade. The other elements
        // widen their axis even when both loops are manual.
        bool loop1Manual, loop2Manual;
        int widenedAxis; // -1: none
    } rows[] = {
        {&kSingle, AppendStripPointSingleLoop, "single", 13, false, false, 0},
        {&kSingle, AppendStripPointSingleLoop, "single", 5, false, false, 0},
        {&kSingle, AppendStripPointSingleLoop, "single", 5, true, false, -1},
        {&kSingle, AppendStripPointSingleLoop, "single", 11, true, true, 1},
        {&kMulti, AppendStripPointMultiLoop, "multi", 13, false, false, 0},
        {&kMulti, AppendStripPointMultiLoop, "multi", 5, false, true, 0},
        {&kMulti, AppendStripPointMultiLoop, "multi", 5, true, false, -1},
        {&kMulti, AppendStripPointMultiLoop, "multi", 11, false, false, 1},
        {&kMulti, AppendStripPointMultiLoop, "multi", 33, false, false, 2},
        {&kMulti, AppendStripPointMultiLoop, "multi", 6, true, false, 2},
        {&kMulti, AppendStripPointMultiLoop, "multi", 6, false, true, -1},
        {&kMulti, AppendStripPointMultiLoop, "multi", 31, true, true, 3},
        {&kFurnace, AppendStripPointFurnace, "furnace", 13, false, false, 0},
        {&kFurnace, AppendStripPointFurnace, "furnace", 5, true, false, -1},
        {&kFurnace, AppendStripPointFurnace, "furnace", 17, false, false, 1},
        {&kFurnace, AppendStripPointFurnace, "furnace", 35, true, true, 1},
        {&kFurnace, AppendStripPointFurnace, "furnace", 16, false, false, 2},
        {&kFurnace, AppendStripPointFurnace, "furnace", 33, false, false, 3},
        {&kFurnace, AppendStripPointFurnace, "furnace", 6, true, true, 3}, // no loop gates it
        {&kCascade, AppendStripPointCascade, "cascade", 13, false, false, 0},
        {&kCascade, AppendStripPointCascade, "cascade", 5, true, false, -1},
        {&kCascade, AppendStripPointCascade, "cascade", 15, false, false, 1},
        {&kCascade, AppendStripPointCascade, "cascade", 35, false, false, 1},
        {&kCascade, AppendStripPointCascade, "cascade", 35, false, true, -1},
        {&kCascade, AppendStripPointCascade, "cascade", 31, true, true, 2},
        // A value no curve shows widens nothing.
        {&kSingle, AppendStripPointSingleLoop, "single", 15, false, false, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.layout) + " element " + std::to_string(r.element));
        setTime(1, 60, 1);
        // Clears what earlier tests and rows left behind, so the one element set to 5 is the sole
        // value outside -1.2..1.2.
        for (int n = 5; n < 40; ++n)
            ps(n) = 0.0;
        ps(r.element) = 5.0;
        StripChartData chart;
        chart.setPointsToGraph(100);
        (*r.setUp)(chart);
        const auto before = ranges(chart);
        Modes modes{r.loop1Manual, r.loop2Manual};
        r.append(chart, modes.query());
        const auto after = ranges(chart);
        for (int k = 0; k < chart.axisCount(); ++k) {
            if (k == r.widenedAxis) {
                // Visible values 0 and 5: span 5, margins 0.5 (hand-computed).
                EXPECT_NEAR(after[k].first, -0.5, 1e-12) << "axis " << k;
                EXPECT_NEAR(after[k].second, 5.5, 1e-12) << "axis " << k;
            } else {
                // Exact comparison is intended: an axis that was not widened must keep the very
                // same doubles.
                EXPECT_EQ(after[k], before[k]) << "axis " << k;
            }
        }
    }
}

// Single loop: limits, PV and SP are compared as 4-byte floats, CO unrounded against the rounded limits.
TEST(StripChartWiden, SingleLoopComparesInFloat) {
    setTime(1, 60, 1);
    StripChartData chart;
    chart.setPointsToGraph(100);
    SetUpStripChartSingleLoop(chart, 50, 50);
    // Replaces the set-up's 50 ± 1.2 with limits computed from the flat line, 50 ± 0.2.
    RescaleStripChartSingleLoop(chart);
    const double top = chart.manualMaxY(0); // 50 + 0.2: no 4-byte float has this value
    ASSERT_NE(static_cast<double>(static_cast<float>(top)), top);
    // About 50.2000008, slightly above the double 50.2. The rows probe the gap between these two
    // numbers.
    const float topF = static_cast<float>(top);
    ASSERT_GT(static_cast<double>(topF), top) << "the cases below need the float above the double";
    const auto start = ranges(chart);

    // One double above topF gives opposite results: as PV it rounds back to topF and does not
    // widen, as CO it stays unrounded and does. The maximum of axis 0 also serves for CO because
    // both axes were set up with 50.
    struct Row {
        const char* what;
        double pv, co;
        bool widen0, widen1;
    } rows[] = {
        {"PV exactly at the maximum", top, 50, false, false},
        {"PV above the maximum as a double, equal as a float", std::nextafter(top, 100.0), 50, false, false},
        {"PV one float above the maximum", static_cast<double>(std::nextafter(topF, 100.0f)), 50, true, false},
        {"PV one double above the float maximum rounds back to it", std::nextafter(static_cast<double>(topF), 100.0),
         50, false, false},
        {"CO between the maximum and its float", 50, std::nextafter(top, 100.0), false, false},
        {"CO above the rounded maximum", 50, std::nextafter(static_cast<double>(topF), 100.0), false, true},
        {"PV at the rounded minimum", static_cast<float>(chart.manualMinY(0)), 50, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Works on a copy, so a row that widens an axis does not change the starting ranges of the
        // next row.
        StripChartData c = chart;
        ps(PS::SetPoint1) = 50;
        ps(PS::ProcessVariable1) = r.pv;
        ps(PS::ControllerOutput1) = r.co;
        AppendStripPointSingleLoop(c, {});
        const auto after = ranges(c);
        EXPECT_EQ(after[0] != start[0], r.widen0);
        EXPECT_EQ(after[1] != start[1], r.widen1);
    }
}

// The other layouts compare the doubles: a PV one step above the maximum widens.
TEST(StripChartWiden, TwoLoopsCompareInDouble) {
    setTime(6, 60, 1);
    StripChartData chart;
    chart.setPointsToGraph(100);
    SetUpStripChartMultiLoop(chart, 50, 50, 50, 50);
    // Puts all curves in the middle of their ranges, so the PV changed below is the one value that
    // can widen an axis.
    for (int n = 5; n < 40; ++n)
        ps(n) = 50;
    RescaleStripChartMultiLoop(chart);
    const auto start = ranges(chart);
    // The same single step is lost to float rounding in the single-loop layout; here it must be
    // enough.
    ps(PS::ProcessVariable1) = std::nextafter(start[0].second, 100.0);
    AppendStripPointMultiLoop(chart, {});
    const auto after = ranges(chart);
    EXPECT_NE(after[0], start[0]);
    EXPECT_EQ(after[1], start[1]);
    EXPECT_EQ(after[2], start[2]);
    EXPECT_EQ(after[3], start[3]);
}

// The gate is asked again at each append. A set point of 60 is stored in the curve while the loop
// is manual, but it affects the range only at the first append after the switch to automatic.
TEST(StripChartWiden, SetPointOfAManualLoopWaitsForAutomatic) {
    setTime(1, 60, 1);
    StripChartData chart;
    chart.setPointsToGraph(100);
    SetUpStripChartSingleLoop(chart, 50, 50);
    ps(PS::ProcessVariable1) = 50;
    ps(PS::ControllerOutput1) = 50;
    ps(PS::SetPoint1) = 60;
    Modes modes{true, false};
    const LoopManualQuery query = modes.query();
    AppendStripPointSingleLoop(chart, query);
    EXPECT_DOUBLE_EQ(chart.manualMaxY(0), 51.2) << "manual: the set point is not checked";
    modes.loop1 = false;
    AppendStripPointSingleLoop(chart, query);
    // Visible 50..60 on axis 0: span 10, margins 1.
    EXPECT_NEAR(chart.manualMinY(0), 49.0, 1e-12);
    EXPECT_NEAR(chart.manualMaxY(0), 61.0, 1e-12);
    // CO stays at 50, inside its range, so axis 1 keeps the set-up's limit of 50 + 1.2.
    EXPECT_DOUBLE_EQ(chart.manualMaxY(1), 51.2);
}

TEST(StripChartWiden, TwoValuesOutOfRangeShareOneComputation) {
    setTime(1, 60, 1);
    StripChartData chart;
    chart.setPointsToGraph(100);
    SetUpStripChartSingleLoop(chart, 0, 0);
    ps(PS::SetPoint1) = 0;
    ps(PS::ProcessVariable1) = 7;
    ps(PS::ControllerOutput1) = -9;
    // Holds the same numbers as the state, in curve order: set point, PV, CO. The widening check
    // and the range computation must agree on the newest point.
    const float point[] = {0.0f, 7.0f, -9.0f};
    // Appends directly to the chart, which leaves the widening to the explicit call below, where
    // the computation can be counted.
    chart.append("1", point);
    int computations = 0;
    AxisRanges seen;
    // Passes the real computation through while counting calls and keeping its result, so the
    // chart's limits can be compared exactly with what was computed.
    const RangeComputation counting = [&](const StripChartData& c) {
        ++computations;
        return seen = computeStripRanges(c);
    };
    WidenStripChartSingleLoop(chart, {}, counting);
    EXPECT_EQ(computations, 1);
    EXPECT_EQ(chart.manualMinY(0), seen.min[0]);
    EXPECT_EQ(chart.manualMaxY(0), seen.max[0]);
    EXPECT_EQ(chart.manualMinY(1), seen.min[1]);
    EXPECT_EQ(chart.manualMaxY(1), seen.max[1]);
    // 0..7 and -9..0 with 10 % margins (hand-computed).
    EXPECT_NEAR(chart.manualMaxY(0), 7.7, 1e-12);
    EXPECT_NEAR(chart.manualMinY(1), -9.9, 1e-12);

    // Nothing out of range: no computation, but the chart is still marked for drawing.
    const auto version = chart.version();
    // The state still holds 7 and -9, but they now lie inside -0.7..7.7 and -9.9..0.9.
    WidenStripChartSingleLoop(chart, {}, counting);
    EXPECT_EQ(computations, 1);
    EXPECT_GT(chart.version(), version);
}

// A value that is not a number is drawn as a gap and widens nothing; the next good value is drawn again.
TEST(StripChartAppend, NonNumbersBecomeGaps) {
    setTime(1, 60, 1);
    StripChartData chart;
    chart.setPointsToGraph(100);
    SetUpStripChartSingleLoop(chart, 0, 0);
    ps(PS::SetPoint1) = 0;
    ps(PS::ProcessVariable1) = std::nan("");
    // Finite as a double, so it can exceed the axis limit, yet it has no finite float to draw and
    // becomes a gap.
    ps(PS::ControllerOutput1) = 1e300; // beyond a 4-byte float
    const auto before = ranges(chart);
    AppendStripPointSingleLoop(chart, {});
    EXPECT_TRUE(chart.isMissing(1, 750));
    EXPECT_TRUE(chart.isMissing(2, 750));
    EXPECT_FALSE(chart.isMissing(0, 750));
    const auto after = ranges(chart);
    EXPECT_EQ(after[0], before[0]);
    // CO beyond the range widens its axis from the points that have values.
    EXPECT_NEAR(after[1].first, -0.2, 1e-12);
    // The remaining points are all 0, so the computed range is the flat-line one, 0 ± 0.2. It
    // replaces the set-up's 0 ± 1.2 and is narrower than it.
    EXPECT_NEAR(after[1].second, 0.2, 1e-12);
    ps(PS::ProcessVariable1) = 0.5;
    AppendStripPointSingleLoop(chart, {});
    // 0.5 is exact as a float, so no tolerance is needed. The earlier gap moves to 749 and is not
    // filled in.
    EXPECT_EQ(chart.y(1, 750), 0.5f);
    EXPECT_TRUE(chart.isMissing(1, 749));
}
