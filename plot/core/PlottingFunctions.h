#pragma once
// The strip-chart engine: lays out and feeds the live strip chart of every simulation window. Four layouts:
// single loop (3 curves on 2 axes), two loops (6 curves on 4 axes), furnace (7 curves on 4 axes) and cascade
// (5 curves on 3 axes). Each has a set-up, a range computation, a rescale, an append and a widening.
//
// The engine keeps no state of its own between calls: it reads the running values straight from
// run().ProcessState and run().ClockOffset and writes run().StripDecimation. Every operation ends with
// chart.apply(); the widget draws the chart at its next display refresh, never once per point.
#include "StripChartData.h"

#include <array>
#include <functional>

namespace corvane::PlottingFunctions {

using plot::AxisRanges;
using plot::StripChartData;

// Whether loop 1 or loop 2 runs in manual mode (its controller type is 0). The windows answer it from their
// controllers; the widenings ask it only when they reach a set-point check. An empty function answers
// "automatic".
using LoopManualQuery = std::function<bool(int loop)>;

// New ranges of every axis of a chart from its visible points. The widenings take it as a parameter so that
// a caller can watch how often it runs; empty means the standard computation.
using RangeComputation = std::function<AxisRanges(const StripChartData&)>;

// ---- Set-up: configures the chart completely, fills 750 points with flat lines at the start values (label
// "0"), gives every axis the range start +/- 1.2 and sets StripDecimation to 20.
void SetUpStripChartSingleLoop(StripChartData& chart, double COStart, double PVStart);
void SetUpStripChartMultiLoop(StripChartData& chart, double CO1Start, double PV1Start, double CO2Start,
                              double PV2Start);
void SetUpStripChartFurnace(StripChartData& chart, double Axis0Start, double Axis1Start, double Axis2Start,
                            double Axis3Start);
void SetUpStripChartCascade(StripChartData& chart, double Axis0Start, double Axis2Start, double Axis1Start);

// ---- Range computation from the visible points: per axis the minimum and maximum of its curves, widened
// on each side by 10 % of the span, the span counted as at least 2. Changes nothing on the chart.
AxisRanges computeStripRanges(const StripChartData& chart);
void ComputeStripRangesSingleLoop(const StripChartData& chart, double& Min0, double& Max0, double& Min1, double& Max1);
void ComputeStripRangesMultiLoop(const StripChartData& chart, double& Min0, double& Max0, double& Min1, double& Max1,
                                 double& Min2, double& Max2, double& Min3, double& Max3);
void ComputeStripRangesFurnace(const StripChartData& chart, double& Min0, double& Max0, double& Min1, double& Max1,
                               double& Min2, double& Max2, double& Min3, double& Max3);
void ComputeStripRangesCascade(const StripChartData& chart, double& Min0, double& Max0, double& Min1, double& Max1,
                               double& Min2, double& Max2);

// ---- Rescale: every axis gets its newly computed range.
void RescaleStripChartSingleLoop(StripChartData& chart);
void RescaleStripChartMultiLoop(StripChartData& chart);
void RescaleStripChartFurnace(StripChartData& chart);
void RescaleStripChartCascade(StripChartData& chart);

// ---- Append: one point with its time label and the present values of the layout's curves, then the
// layout's widening. Allocates nothing.
void AppendStripPointSingleLoop(StripChartData& chart, const LoopManualQuery& isManual);
void AppendStripPointMultiLoop(StripChartData& chart, const LoopManualQuery& isManual);
void AppendStripPointFurnace(StripChartData& chart, const LoopManualQuery& isManual);
void AppendStripPointCascade(StripChartData& chart, const LoopManualQuery& isManual);

// ---- Widening: an axis whose present value (a set point only while its loop is not manual) has left its
// range gets the range computed from the visible points; the other axes keep theirs. The computation runs
// at most once per call.
void WidenStripChartSingleLoop(StripChartData& chart, const LoopManualQuery& isManual,
                               const RangeComputation& compute = {});
void WidenStripChartMultiLoop(StripChartData& chart, const LoopManualQuery& isManual,
                              const RangeComputation& compute = {});
void WidenStripChartFurnace(StripChartData& chart, const LoopManualQuery& isManual,
                            const RangeComputation& compute = {});
void WidenStripChartCascade(StripChartData& chart, const LoopManualQuery& isManual,
                            const RangeComputation& compute = {});

// ---- Layout-generic entry points: the window names its layout once and calls these.
enum class StripLayout { SingleLoop, MultiLoop, Furnace, Cascade };
// starts: the start values in the order of the layout's own set-up (single loop CO, PV; two loops CO1, PV1, CO2,
// PV2; furnace axes 0 to 3; cascade axes 0, 2, 1); the unused ones are ignored.
void SetUpStripChart(StripChartData& chart, StripLayout layout, const std::array<double, 4>& starts);
void RescaleStripChart(StripChartData& chart, StripLayout layout);
void AppendStripPoint(StripChartData& chart, StripLayout layout, const LoopManualQuery& isManual);

} // namespace corvane::PlottingFunctions
