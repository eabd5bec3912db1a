#pragma once
// The run history in the plot window, on the graph's data alone: the eight curves of the trend recorder with
// their labels, colours and stacked axes; the captions of the four history choices; the subsets behind the six
// "Select Variables to Display" items; the title lines written from the controller descriptions; and the X window
// with which a simulation window hands its run over (the strip chart's newest time, one visible span back).
#include "GraphData.h"
#include "ProgramState.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::plot {

inline constexpr int kHistorySubsets = 8;
inline constexpr int kHistoryPoints = 3750;

// Labels, colours (furnace colours for kind 10), the stacked axes (five for the furnace, six otherwise, each
// with a share of 0.2) and their labels, and the X label ("Time  (time units)" for kinds 7 and 8).
void setHistoryLayout(GraphData& graph, int processKind);

// The captions of the four history items for the process kind of the last simulation (Dt its integration step).
std::array<std::string, 4> historyCaptions(int processKind, double dt);

// The width in the history's X unit of the window of history item 0 to 3 (StripDecimation x 50, 100, 250 or
// 750 samples) for the process kind of the last simulation with integration step dt; 0 for another item.
double historyItemWidth(int item, int processKind, std::int32_t stripDecimation, double dt);

// The help context of a simulation window's process kind; 290 (the design tools' plot) for any other kind.
int helpContextOfKind(int processKind);

// The subsets shown for the checked variable items (0 to 5), in the order of the items.
std::vector<int> shownHistorySubsets(const std::array<bool, 6>& checked, int processKind);

// The title lines of a run history, from the controller descriptions of run(): subtitle lines by process kind
// and, for a single-loop history, bottom-title lines by loop 1's type. Writes "PID w/ Decoupler " into line 1
// of a loop's description for type 2 in kinds 6, 8 and 9. t1 and t2 are the loops' present controller types.
void SetControllerTitles(GraphData& graph, RunState& r, int processKind, int plotRequester, int t1, int t2);
// The bottom-title lines of a two-loop history.
void SetTwoLoopBottomTitles(GraphData& graph, const RunState& r, int processKind, int t1, int t2);

// ---- Hand-over of a run ----
// The window families, each with its own visible span, spacing rule and moment of the Y fit.
enum class HandOverFamily { SingleLoop, MultiLoop, Furnace, ByKind, Cascade };

struct HandOverRule {
    // Visible span = StripDecimation x PointsToGraph, times Dt when timesDt, over 60 when perMinute.
    bool timesDt = false;
    bool perMinute = false;
    // Rule A: spacing = span / 10 rounded (halves to even); rule B: (X maximum - X minimum) rounded, over 10.
    bool ruleA = true;
    // When the Y axes are fitted: right after the X window is set, or after the history is loaded (the
    // single-loop hand-over, which loads the history itself). Either way they fit the data inside the window
    // the plot opens on.
    enum class YFit { AfterWindow, AfterLoading } fit = YFit::AfterWindow;
};
HandOverRule handOverRule(HandOverFamily family, int processKind);

struct HistoryWindow {
    double xMin = 0.0;
    double xMax = 0.0;
    double spacing = 0.0;
};
// The span of time the strip chart's visible points cover, in the units of its labels.
double visibleSpan(const HandOverRule& rule, int pointsToGraph, std::int32_t stripDecimation, double dt);
// The X window that ends at the newest label (read as a number) and starts one visible span earlier.
HistoryWindow historyWindow(const HandOverRule& rule, std::string_view newestLabel, int pointsToGraph,
                            std::int32_t stripDecimation, double dt);
// Sets the graph's manual X range and its grid-line and tick unit to the window, and applies.
void applyHistoryWindow(GraphData& graph, const HistoryWindow& w);
// The history item that matches a strip chart's PointsToGraph (50, 100, 250, 750 give 0 to 3), else -1.
int historyItemForPoints(int pointsToGraph);

} // namespace corvane::plot
