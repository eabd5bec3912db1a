#pragma once
// The hand-over of a run from a simulation window's strip chart to the plot window: the plot window starts on the
// stretch of time the strip chart shows now (its X axis ends at the newest strip-chart time and starts one visible
// span earlier, grid lines about a tenth of that span apart) with its Y axes fitted to the data. One procedure per
// window family; the single-loop one also loads the history, shows the plot window modally and releases it.
namespace corvane::plot {
class StripChart;
class StripChartData;
} // namespace corvane::plot

namespace corvane::PlottingFunctions {

// Single-loop windows: X window, history item, history, Y fit, modal show, release.
void MatchHistoryWindowSingleLoop(plot::StripChart& chart);
// The multi-tank and the 2x2 custom process windows: X window, then Y fit.
void MatchHistoryWindowMultiLoop(plot::StripChart& chart);
// The same on chart data that a view other than the caller draws (the 2x2 pair's).
void MatchHistoryWindowMultiLoop(const plot::StripChartData& data);
// The furnace: X window, then Y fit.
void MatchHistoryWindowFurnace(plot::StripChart& chart);
// The distillation column: X window, then Y fit.
void MatchHistoryWindowByKind(plot::StripChart& chart);
// The jacketed reactor in cascade: X window, then Y fit.
void MatchHistoryWindowCascade(plot::StripChart& chart);

} // namespace corvane::PlottingFunctions
