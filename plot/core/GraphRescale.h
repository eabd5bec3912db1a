#pragma once
// The plot window's Y-axis auto-rescale and its grid and tick reset, on the graph's data alone.
//
// The rescale fits every Y axis to the data inside the visible X window (the zoom window while zoomed, else the
// manual X range, which the zoom window becomes), with 10 % of the span as margin above and below. Which subsets
// share an axis and the smallest span an axis may get (its floor) depend on the host of the plot window, one
// table per host mode (rescaleGroups). A subset that is hidden still counts for its axis.
#include "GraphData.h"

#include <vector>

namespace corvane::plot {

// One Y axis of a rescale: the subsets whose data fit it and the smallest span it gets.
struct RescaleGroup {
    int axis = 0;
    std::vector<int> subsets;
    double floor = 1.0;
};
using RescaleTable = std::vector<RescaleGroup>;

// Host modes of the plot window.
inline constexpr int kRunHistory = 0;
inline constexpr int kTwoLoopHistory = 1;
inline constexpr int kDesignTools = 2;
inline constexpr int kDataEditor = 3;
// Not a plot-window mode: the graphical integrating fit's graph (PV and model on axis 0, CO on axis 1).
inline constexpr int kGraphicalIntFit = 4;

// The axis groups of a host mode: run histories by process kind (the furnace, kind 10, has its own), the design
// tools by the number of distinct fits of the model form (0, 1 or 2; any other: no axis changes), the data
// editor; any other mode changes no axis.
RescaleTable rescaleGroups(int plotRequester, int processKind, int distinctFits);

// The points a rescale reads: start is the first point, counting up, whose X is at or right of xmin; end the
// first, counting down from the last point while above start, whose X is at or left of xmax (start + 1 when
// none is, the last point when start is the last). found is false when no point lies at or right of xmin.
struct ScanWindow {
    bool found = false;
    int start = 0;
    int end = 0;
};
ScanWindow scanWindow(const double* x, int points, double xmin, double xmax);

// The new range of each group's axis from plain curve arrays (subset s at y + s x points): the smallest and
// largest value of its subsets over the window, widened by 10 % of the span (at least the floor) on each side.
// A group without any of its subsets among the curves gets no range (valid false).
struct AxisFit {
    int axis = 0;
    bool valid = false;
    double min = 0.0;
    double max = 0.0;
};
std::vector<AxisFit> fitAxes(const float* y, int subsets, int points, const ScanWindow& window,
                             const RescaleTable& groups);

// The whole rescale on the graph: every axis and X made manual; the zoom window becomes the manual X range;
// the groups' axes fitted; the zoom ended; ResetLinesTicks(4, 2) unless resetLinesTicks is false; applied. An
// empty graph changes no axis, and with no point at or right of xmin the Y axes keep their ranges.
void AutoRescaleYAxes(GraphData& graph, const RescaleTable& groups, bool resetLinesTicks = true);

// Grid lines and ticks of every axis from its manual range: Y axes get (max - min) / mainDivisions rounded to one
// decimal as grid-line unit and a tick unit of that over subDivisionsPerMain; X gets (max - min) / 10 rounded to
// a whole number (halves to even) and half of it. A count below 1 counts as 1.
void ResetLinesTicks(GraphData& graph, int mainDivisions, int subDivisionsPerMain);

} // namespace corvane::plot
