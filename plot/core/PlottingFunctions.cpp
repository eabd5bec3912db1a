/*
 * Drives the strip chart from four constant layout tables, which name the curves, their
 * process-state elements, their axes and the range tests. Set-up lays out axes and flat starting
 * lines; after that each append reads the running values from the shared run state, adds one
 * labelled point and runs the widening, which may refit axes from the visible points. The
 * functions per layout only bind a table to this common code, and the generic ones at the end pick
 * them by enum. Set-up has to come first, because the widening compares values with the manual
 * ranges it stores.
 */
#include "PlottingFunctions.h"

#include "Convert.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "StripLabel.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvane::PlottingFunctions {

namespace {

using plot::kMaxAxes;
using plot::kMaxSubsets;
using plot::kStripPoints;
using plot::Rgb;

constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
// The button face of the program's fixed palette, the colour of the desk around the graph.
constexpr Rgb kButtonFace{192, 192, 192};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{128, 128, 128};

// Margin of a freshly set-up axis around its start value, in the axis's own units.
constexpr double kSetUpMargin = 1.2;

// One out-of-range test of the widening: the value of a ProcessState element against an axis. loop is the
// loop whose manual mode suspends the test (0: always tested); roundValue compares the value as a 4-byte
// float (single-loop layout only).
struct Check {
    int element;
    int axis;
    int loop;
    bool roundValue;
};

// The layout fixes the rule, but the process kind is looked up again at each append, so one layout
// can serve custom and built-in processes with different label units.
enum class LabelRule {
    SingleLoop, // kinds 7 and 8: elapsed custom time by Dt; else minutes
    TwoLoops,   // kind 8: elapsed custom time by Dt; else the time as it is (kept in minutes)
    Minutes,    // minutes
};

// Curves belong to axes in consecutive blocks: with subsetsPerAxis {2, 1}, curves 0 and 1 share
// axis 0 and curve 2 has axis 1. The order of colors and elements must follow these blocks, and
// the axis in each check must agree with them, or a value is tested against another curve's range.
struct Layout {
    int subsets;
    int axes;
    int subsetsPerAxis[kMaxAxes];
    double share; // fraction of the graph's height each axis takes
    int separator;
    Rgb colors[kMaxSubsets];
    int elements[kMaxSubsets]; // ProcessState element shown by each curve
    int checkCount;
    Check checks[kMaxSubsets];
    bool singlePrecision; // limits rounded to 4-byte floats before comparing
    LabelRule label;
    std::optional<double> fontSize = std::nullopt; // the set-up's font size; none keeps the chart's
};

// clang-format off
const Layout kSingleLoop{
    .subsets = 3,
    .axes = 2,
    .subsetsPerAxis = {2, 1},
    .share = 0.5,
    .separator = 4,
    .colors = {kYellow, kWhite, kWhite},
    .elements = {PS::SetPoint1, PS::ProcessVariable1, PS::ControllerOutput1},
    .checkCount = 3,
    .checks = {{PS::ProcessVariable1,  0, 0, true},
               {PS::SetPoint1,         0, 1, true},
               {PS::ControllerOutput1, 1, 0, false}},
    .singlePrecision = true,
    .label = LabelRule::SingleLoop,
    .fontSize = 0.5,
};

// Each set-point check names its own loop, 1 or 2, so putting one loop in manual does not suspend
// the test of the other loop's set point.
const Layout kMultiLoop{
    .subsets = 6,
    .axes = 4,
    .subsetsPerAxis = {2, 1, 2, 1},
    .share = 0.25,
    .separator = 8,
    .colors = {kYellow, kWhite, kWhite, kYellow, kWhite, kWhite},
    .elements = {PS::SetPoint1, PS::ProcessVariable1, PS::ControllerOutput1,
                 PS::SetPoint2, PS::ProcessVariable2, PS::ControllerOutput2},
    .checkCount = 6,
    .checks = {{PS::ProcessVariable1,  0, 0, false},
               {PS::SetPoint1,         0, 1, false},
               {PS::ControllerOutput1, 1, 0, false},
               {PS::ProcessVariable2,  2, 0, false},
               {PS::SetPoint2,         2, 2, false},
               {PS::ControllerOutput2, 3, 0, false}},
    .singlePrecision = false,
    .label = LabelRule::TwoLoops,
};

// Only the SetPoint1 check names a loop. SecondarySetPoint and SetPoint2 carry loop 0, so they are
// tested whatever mode the loops are in.
const Layout kFurnace{
    .subsets = 7,
    .axes = 4,
    .subsetsPerAxis = {2, 2, 1, 2},
    .share = 0.25,
    .separator = 8,
    .colors = {kYellow, kWhite, kYellow, kWhite, kWhite, kYellow, kWhite},
    .elements = {PS::SetPoint1, PS::ProcessVariable1, PS::SecondarySetPoint, PS::AuxValue3, PS::AuxValue2,
                 PS::SetPoint2, PS::ProcessVariable2},
    .checkCount = 7,
    .checks = {{PS::ProcessVariable1,  0, 0, false},
               {PS::SetPoint1,         0, 1, false},
               {PS::AuxValue3,         1, 0, false},
               {PS::SecondarySetPoint, 1, 0, false},
               {PS::AuxValue2,         2, 0, false},
               {PS::ProcessVariable2,  3, 0, false},
               {PS::SetPoint2,         3, 0, false}},
    .singlePrecision = false,
    .label = LabelRule::Minutes,
};

// Axis 1 pairs the secondary set point with AuxValue1, and that set point's check depends on loop
// 2. The middle axis therefore follows the inner loop's mode, the first axis loop 1's.
const Layout kCascade{
    .subsets = 5,
    .axes = 3,
    .subsetsPerAxis = {2, 2, 1},
    .share = 0.33,
    .separator = 8,
    .colors = {kYellow, kWhite, kYellow, kWhite, kWhite},
    .elements = {PS::SetPoint1, PS::ProcessVariable1, PS::SecondarySetPoint, PS::AuxValue1, PS::ControllerOutput2},
    .checkCount = 5,
    .checks = {{PS::ProcessVariable1,  0, 0, false},
               {PS::SetPoint1,         0, 1, false},
               {PS::AuxValue1,         1, 0, false},
               {PS::SecondarySetPoint, 1, 2, false},
               {PS::ControllerOutput2, 2, 0, false}},
    .singlePrecision = false,
    .label = LabelRule::Minutes,
};
// clang-format on

// ---- Set-up ----

void setUp(StripChartData& chart, const Layout& layout, const double* axisStart) {
    if (layout.fontSize)
        chart.fontSize = *layout.fontSize;
    // The reset precedes all writing of points, since the loop below starts at point 1 and relies
    // on point 0 holding reset values.
    chart.resetData();
    chart.coordinatePrompting = true;
    chart.gridStyle = 2;
    chart.axisSeparator = layout.separator;
    chart.deskColor = kButtonFace;
    chart.graphBackColor = kBlack;
    chart.graphForeColor = kGrey;
    // Copied from the desk colour, so that colour must be set before this line.
    chart.shadowColor = chart.deskColor;
    chart.setSubsets(layout.subsets);
    // This goes to the shared run state, not the chart: setting up a strip chart changes the
    // decimation for the whole run.
    run().StripDecimation = 20;
    for (int s = 0; s < layout.subsets; ++s) {
        chart.setSubsetColor(s, layout.colors[s]);
        chart.setSubsetLineType(s, 0);
    }
    // The table holds one share for all axes, while setAxes takes one per axis. Entries past the
    // layout's axis count stay unset, which is why the count is passed along.
    double shares[kMaxAxes];
    for (int k = 0; k < layout.axes; ++k)
        shares[k] = layout.share;
    // The axes must be assigned before the ranges are set and before axisOfSubset is asked below
    // which start value a curve gets.
    chart.setAxes(layout.subsetsPerAxis, shares, layout.axes);
    // A start value of 50 gives the range 48.8 to 51.2, so the first change of more than 1.2
    // triggers a widening.
    for (int k = 0; k < layout.axes; ++k)
        chart.setManualRangeY(k, axisStart[k] - kSetUpMargin, axisStart[k] + kSetUpMargin);
    // Flat lines at the start values; point 0 keeps the reset values and leaves with the first append.
    for (int i = 1; i < kStripPoints; ++i) {
        // Curves sharing an axis start on the same line: in the single-loop layout both the set
        // point and the process variable begin at PVStart.
        for (int s = 0; s < layout.subsets; ++s)
            chart.setY(s, i, axisStart[chart.axisOfSubset(s)]);
        chart.setLabel(i, "0");
    }
    chart.apply();
}

// ---- Ranges ----

void writeRanges(StripChartData& chart, const AxisRanges& r) {
    // Loops over the chart's own axis count, the same bound computeStripRanges fills to, so no
    // unfilled entry is read.
    for (int k = 0; k < chart.axisCount(); ++k)
        chart.setManualRangeY(k, r.min[k], r.max[k]);
    chart.apply();
}

// ---- Append ----

// The time label of the newest point.
std::size_t makeLabel(LabelRule rule, char* out, std::size_t cap) {
    const RunState& r = run();
    const double t = r.ProcessState.element(PS::SimTime);
    const double dt = r.ProcessState.element(PS::IntegrationStep);
    // The state stores the kind as a double. If rounding yields no integer, kind 0 is used rather
    // than failing the append.
    const int kind = RoundHalfEven<int>(r.ProcessState.element(PS::ProcessKind)).value_or(0);

    double value = t / 60.0; // the case studies run in seconds and label in minutes
    const char* pattern = "####";
    // The single-loop layout accepts any custom kind here, the two-loop layout only CustomMimo;
    // its other kinds fall through to the unscaled time below.
    const bool customTime = (rule == LabelRule::SingleLoop && PK::customProcess(kind)) ||
                            (rule == LabelRule::TwoLoops && kind == PK::CustomMimo);
    if (customTime) {
        value = t - r.ClockOffset;
        // Smaller integration steps need more decimals to keep neighbouring labels apart: a step
        // of 0.1 takes the first pattern, 0.01 the second and 0.001 the third. Both limits belong
        // to the coarser pattern, so exactly 0.05 still uses the first.
        pattern = dt >= 0.05 ? "###0" : dt >= 0.005 ? "###0.0" : "###0.0##";
    } else if (rule == LabelRule::TwoLoops) {
        value = t; // the distillation and multi-tank processes keep time in minutes
    }
    // A time too large for the label store shows no label.
    return plot::formatPatternInto(value, pattern, out, cap).value_or(0);
}

// Works entirely in stack buffers to avoid allocating per point. It does not call apply; the
// widening that follows it in each append does.
void appendPoint(StripChartData& chart, const Layout& layout) {
    char label[plot::kLabelCapacity];
    const std::size_t n = makeLabel(layout.label, label, sizeof label);
    float values[kMaxSubsets];
    const auto& ps = run().ProcessState;
    for (int s = 0; s < layout.subsets; ++s)
        values[s] = plot::toStripValue(ps.element(layout.elements[s]));
    // The array always has kMaxSubsets entries, so the slots the layout does not use get the null
    // value instead of uninitialised stack contents.
    for (int s = layout.subsets; s < kMaxSubsets; ++s)
        values[s] = plot::kNullDataSingle;
    // The label is a view into the local buffer, valid only until this function returns.
    chart.append(std::string_view(label, n), values);
}

// ---- Widening ----

bool outOfRange(const Check& c, double v, double lo, double hi, bool singlePrecision) {
    // The limits themselves count as inside, and a NaN fails both comparisons, so it never
    // triggers a widening. roundValue has no effect on this path.
    if (!singlePrecision)
        return v < lo || v > hi;
    const float flo = plot::roundToSingle(lo);
    const float fhi = plot::roundToSingle(hi);
    if (c.roundValue) {
        // With both sides rounded, a value of 0.1 equals a limit of 0.1. In the comparison below
        // the double 0.1 is less than that limit's float, about 0.1000000015, and counts as
        // outside when it is the lower limit.
        const float fv = plot::roundToSingle(v);
        return fv < flo || fv > fhi;
    }
    // Compared unrounded against the rounded limits.
    return v < static_cast<double>(flo) || v > static_cast<double>(fhi);
}

// Runs the layout's checks in table order and refits only the axes that were left. A refit can
// also tighten the far side: if the process variable reaches 52 on an axis of 48.8 to 51.2 and the
// visible values span 50 to 52, the axis becomes 49.8 to 52.2.
void widen(StripChartData& chart, const Layout& layout, const LoopManualQuery& isManual,
           const RangeComputation& compute) {
    // The ranges as they stand before this call are the ones every check compares against.
    double lo[kMaxAxes];
    double hi[kMaxAxes];
    const int axes = chart.axisCount();
    for (int k = 0; k < axes; ++k) {
        lo[k] = chart.manualMinY(k);
        hi[k] = chart.manualMaxY(k);
    }
    const auto& ps = run().ProcessState;
    bool computed = false;
    AxisRanges fresh;
    for (int i = 0; i < layout.checkCount; ++i) {
        const Check& c = layout.checks[i];
        // lo and hi are filled only up to the chart's axis count, so a check on a further axis
        // would read unset values.
        if (c.axis >= axes)
            continue;
        // isManual is tested before it is called because calling an empty std::function throws.
        // Without a query the check is simply carried out.
        if (c.loop != 0 && isManual && isManual(c.loop))
            continue;
        if (!outOfRange(c, ps.element(c.element), lo[c.axis], hi[c.axis], layout.singlePrecision))
            continue;
        // Delayed until the first value outside its axis, since scanning the visible points is the
        // costly part and most appends may not need it. Later hits reuse the same result.
        if (!computed) {
            fresh = compute ? compute(chart) : computeStripRanges(chart);
            computed = true;
        }
        // Two curves on one axis can both get here in the same call; the second write repeats the
        // first, as both take their numbers from the one computation.
        chart.setManualRangeY(c.axis, fresh.min[c.axis], fresh.max[c.axis]);
    }
    // Called even if no range changed, because after an append this is also the call that passes
    // on the new point.
    chart.apply();
}

} // namespace

// The controller output comes first in the parameters but belongs to axis 1, so the values are
// reordered into axis order here.
void SetUpStripChartSingleLoop(StripChartData& chart, double COStart, double PVStart) {
    const double start[] = {PVStart, COStart};
    setUp(chart, kSingleLoop, start);
}

// As in the single-loop set-up, each loop's pair is swapped: PV1 to axis 0, CO1 to axis 1, PV2 to
// axis 2, CO2 to axis 3.
void SetUpStripChartMultiLoop(StripChartData& chart, double CO1Start, double PV1Start, double CO2Start,
                              double PV2Start) {
    const double start[] = {PV1Start, CO1Start, PV2Start, CO2Start};
    setUp(chart, kMultiLoop, start);
}

void SetUpStripChartFurnace(StripChartData& chart, double Axis0Start, double Axis1Start, double Axis2Start,
                            double Axis3Start) {
    const double start[] = {Axis0Start, Axis1Start, Axis2Start, Axis3Start};
    setUp(chart, kFurnace, start);
}

// The parameters run axis 0, 2, 1. All are doubles, so a caller that assumes ascending order
// compiles and swaps the two lower axes.
void SetUpStripChartCascade(StripChartData& chart, double Axis0Start, double Axis2Start, double Axis1Start) {
    const double start[] = {Axis0Start, Axis1Start, Axis2Start};
    setUp(chart, kCascade, start);
}

// Takes the bounds of each axis's block of curves from the first visible point on. Values from 40
// to 60 give 38 to 62; a flat line at 50 has its span raised to 2 and gives 49.8 to 50.2, so an
// axis never collapses to zero height. Only entries below the chart's axis count are filled.
AxisRanges computeStripRanges(const StripChartData& chart) {
    AxisRanges r;
    const int axes = chart.axisCount();
    const int first = chart.firstVisiblePoint();
    for (int k = 0; k < axes; ++k) {
        double mn = 1e15;
        double mx = -1e15;
        // Records whether some curve had a value at all, so the extreme seeds above cannot become
        // a range.
        bool any = false;
        const int s0 = chart.axisFirstSubset(k);
        const int s1 = s0 + chart.axisSubsetCount(k);
        for (int s = s0; s < s1; ++s) {
            // A missing point is a gap without a value: it does not pull the range.
            float lo = 0.0f, hi = 0.0f;
            if (!chart.valueBounds(s, first, lo, hi))
                continue;
            any = true;
            mn = std::min(mn, static_cast<double>(lo));
            mx = std::max(mx, static_cast<double>(hi));
        }
        if (!any) {
            // Nothing to fit: the axis keeps its range.
            r.min[k] = chart.manualMinY(k);
            r.max[k] = chart.manualMaxY(k);
            continue;
        }
        double span = mx - mn;
        if (span < 2)
            span = 2;
        r.max[k] = mx + 0.1 * span;
        r.min[k] = mn - 0.1 * span;
    }
    return r;
}

// Reads the first two axes, so the chart must have been set up with at least that many; entries
// for axes it lacks are not computed.
void ComputeStripRangesSingleLoop(const StripChartData& chart, double& Min0, double& Max0, double& Min1, double& Max1) {
    const AxisRanges r = computeStripRanges(chart);
    Min0 = r.min[0], Max0 = r.max[0], Min1 = r.min[1], Max1 = r.max[1];
}

void ComputeStripRangesMultiLoop(const StripChartData& chart, double& Min0, double& Max0, double& Min1, double& Max1,
                                 double& Min2, double& Max2, double& Min3, double& Max3) {
    const AxisRanges r = computeStripRanges(chart);
    Min0 = r.min[0], Max0 = r.max[0], Min1 = r.min[1], Max1 = r.max[1];
    Min2 = r.min[2], Max2 = r.max[2], Min3 = r.min[3], Max3 = r.max[3];
}

// Can share the two-loop version because both layouts have four axes and the computation asks the
// chart, not a layout table, which curves belong where.
void ComputeStripRangesFurnace(const StripChartData& chart, double& Min0, double& Max0, double& Min1, double& Max1,
                               double& Min2, double& Max2, double& Min3, double& Max3) {
    ComputeStripRangesMultiLoop(chart, Min0, Max0, Min1, Max1, Min2, Max2, Min3, Max3);
}

void ComputeStripRangesCascade(const StripChartData& chart, double& Min0, double& Max0, double& Min1, double& Max1,
                               double& Min2, double& Max2) {
    const AxisRanges r = computeStripRanges(chart);
    Min0 = r.min[0], Max0 = r.max[0], Min1 = r.min[1], Max1 = r.max[1], Min2 = r.min[2], Max2 = r.max[2];
}

// The four rescales have the same body, since the curve grouping comes from the chart. Only the
// widenings and appends depend on the layout table.
void RescaleStripChartSingleLoop(StripChartData& chart) { writeRanges(chart, computeStripRanges(chart)); }
void RescaleStripChartMultiLoop(StripChartData& chart) { writeRanges(chart, computeStripRanges(chart)); }
void RescaleStripChartFurnace(StripChartData& chart) { writeRanges(chart, computeStripRanges(chart)); }
void RescaleStripChartCascade(StripChartData& chart) { writeRanges(chart, computeStripRanges(chart)); }

// The point is added before the widening so that a refit sees it among the visible points. No
// computation is passed, so computeStripRanges is used.
void AppendStripPointSingleLoop(StripChartData& chart, const LoopManualQuery& isManual) {
    appendPoint(chart, kSingleLoop);
    WidenStripChartSingleLoop(chart, isManual);
}

void AppendStripPointMultiLoop(StripChartData& chart, const LoopManualQuery& isManual) {
    appendPoint(chart, kMultiLoop);
    WidenStripChartMultiLoop(chart, isManual);
}

void AppendStripPointFurnace(StripChartData& chart, const LoopManualQuery& isManual) {
    appendPoint(chart, kFurnace);
    WidenStripChartFurnace(chart, isManual);
}

void AppendStripPointCascade(StripChartData& chart, const LoopManualQuery& isManual) {
    appendPoint(chart, kCascade);
    WidenStripChartCascade(chart, isManual);
}

void WidenStripChartSingleLoop(StripChartData& chart, const LoopManualQuery& isManual,
                               const RangeComputation& compute) {
    widen(chart, kSingleLoop, isManual, compute);
}

void WidenStripChartMultiLoop(StripChartData& chart, const LoopManualQuery& isManual, const RangeComputation& compute) {
    widen(chart, kMultiLoop, isManual, compute);
}

void WidenStripChartFurnace(StripChartData& chart, const LoopManualQuery& isManual, const RangeComputation& compute) {
    widen(chart, kFurnace, isManual, compute);
}

void WidenStripChartCascade(StripChartData& chart, const LoopManualQuery& isManual, const RangeComputation& compute) {
    widen(chart, kCascade, isManual, compute);
}

// The slots follow the argument order of each set-up, not axis numbers: for the cascade s[1] ends
// up on axis 2 and s[2] on axis 1.
void SetUpStripChart(StripChartData& chart, StripLayout layout, const std::array<double, 4>& s) {
    switch (layout) {
    case StripLayout::SingleLoop:
        SetUpStripChartSingleLoop(chart, s[0], s[1]);
        break;
    case StripLayout::MultiLoop:
        SetUpStripChartMultiLoop(chart, s[0], s[1], s[2], s[3]);
        break;
    case StripLayout::Furnace:
        SetUpStripChartFurnace(chart, s[0], s[1], s[2], s[3]);
        break;
    case StripLayout::Cascade:
        SetUpStripChartCascade(chart, s[0], s[1], s[2]);
        break;
    }
}

void RescaleStripChart(StripChartData& chart, StripLayout layout) {
    switch (layout) {
    case StripLayout::SingleLoop:
        RescaleStripChartSingleLoop(chart);
        break;
    case StripLayout::MultiLoop:
        RescaleStripChartMultiLoop(chart);
        break;
    case StripLayout::Furnace:
        RescaleStripChartFurnace(chart);
        break;
    case StripLayout::Cascade:
        RescaleStripChartCascade(chart);
        break;
    }
}

// The layout must be the one the chart was set up with. It selects which process values go into
// which curve, and nothing here compares it with the chart.
void AppendStripPoint(StripChartData& chart, StripLayout layout, const LoopManualQuery& isManual) {
    switch (layout) {
    case StripLayout::SingleLoop:
        AppendStripPointSingleLoop(chart, isManual);
        break;
    case StripLayout::MultiLoop:
        AppendStripPointMultiLoop(chart, isManual);
        break;
    case StripLayout::Furnace:
        AppendStripPointFurnace(chart, isManual);
        break;
    case StripLayout::Cascade:
        AppendStripPointCascade(chart, isManual);
        break;
    }
}

} // namespace corvane::PlottingFunctions
