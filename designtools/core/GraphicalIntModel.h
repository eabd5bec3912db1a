#pragma once
// The graphical fit of the two integrating models of unsteady data (codes 13 and 14): the integrating process
// with dead time
//
//     dPV/dt = K* (CO(t - TD) - Uss),     sampled:  y(i) = y(i - 1) + dt K* (u(i - k) - Uss),
//
// with dt the mean sample interval and k the dead time in whole samples (at least one). K* and Uss follow from
// the PV slopes s1, s2 in two periods of constant CO at levels U1, U2: K* = (s2 - s1) / (U2 - U1) and
// Uss = U1 - s1 / K*. The data set is the design tools' DesignData (rows 1..NumDataRows; column 1 time, 2 CO,
// 3 PV, 4 the model, 5 its copy). Everything here is Qt-free; the fit window draws what this computes and keeps
// its texts (the K* and Uss labels, the dead-time box, the lines under the graph) in step with the members below.
#include "ProgramState.h"

#include <array>
#include <string>
#include <vector>

namespace corvane::GraphicalInt {

// One period of constant CO: times, duration, first and last row and mean CO, in the order the sort reads them.
struct ConstantCOPeriod {
    double start = 0.0;
    double end = 0.0;
    double duration = 0.0;
    double first = 0.0;
    double last = 0.0;
    double meanCO = 0.0;
};

// The periods of constant CO of rows 1..N-2 (a row leaving the 5 % band of the CO range closes the period it
// is in; rows N - 1 and N belong to none), longest first; a period is displaced only by a strictly longer one.
std::vector<ConstantCOPeriod> FindConstantCOPeriods(const DesignToolsState& d);

// The rows of the four nodes: p, q in the first period, r, s in the second.
struct NodeRows {
    int p = 0;
    int q = 0;
    int r = 0;
    int s = 0;
};

// The first placement of the nodes in the longest period and in the chosen second period b: 10 % and 90 % into
// each; equal nodes are spread (period 0: 3 rows back and forward, period b: 3 back and 4 forward).
NodeRows InitialNodes(const std::vector<ConstantCOPeriod>& periods, std::size_t b);
// The placement after the dead-time search when the two longest periods differ in CO: the first node of each
// k rows after the period's start, the second 90 % into it. Otherwise the rows given.
NodeRows NodesAfterDeadTime(const std::vector<ConstantCOPeriod>& periods, int k, const NodeRows& rows);
// Each row held within 1..n.
NodeRows HeldRows(const NodeRows& rows, int n);

// The two slope points of each period and the two CO levels.
struct SlopeInput {
    double T1 = 0, T2 = 0, T3 = 0, T4 = 0;
    double Y1 = 0, Y2 = 0, Y3 = 0, Y4 = 0;
    double U1 = 0, U2 = 0;
};
struct SlopeResult {
    bool ok = false;
    double KStar = 0.0;
    double Uss = 0.0;
};
// Fails for equal times within a period, equal CO levels, equal slopes or a result that is not finite.
SlopeResult ComputeSlopes(const SlopeInput& in);

enum class LocateResult { Ok, OnePeriod, NoDistinctCO };
inline constexpr const char* kOnePeriodMessage = "There must be at least 2 different Controller Outputs";
inline constexpr const char* kNoDistinctCOMessage = "Could not locate two distinct CO Values.";

// Index of the point nearest in time among t[0..n-1]: 0 at or before t[0], n - 1 at or after t[n - 1],
// otherwise the nearer neighbour with a tie going to the earlier point. Times are doubles, as the graph keeps
// them, so time stamps of 1e9 s and more keep their seconds.
int NearestDataPoint(const double* t, int n, double X);

// The 22 annotation points of the node editing, in graph units: nodes 0, 1 (first period) and 4, 5 (second) on
// the PV axis with their slope lines 2-3 and 6-7, connectors 12-13 and 14-15 from the middle of each slope line
// to its period's handle, handles 17 (first period) and 16 (second) on the CO axis with their bars 18-19 and
// 20-21; 8 to 11 are unused.
struct MarkPoint {
    double x = 0.0;
    double y = 0.0;
};
inline constexpr int kNodeMarks = 22;

// The plotted points the nodes snap to: time, PV and CO per graph point.
struct PlotPoints {
    const double* t = nullptr;
    const float* pv = nullptr;
    const float* co = nullptr;
    int n = 0;
};

class NodeLayout {
  public:
    std::array<MarkPoint, kNodeMarks> at{};
    // Length of each handle's bar, in time units.
    double HandleWidth = 0.0;

    // The first placement: nodes at graph points p - 1, q - 1, r - 1, s - 1 (the rows the slopes use),
    // handles at the CO of the middle rows Int((p + q) / 2) and Int((r + s) / 2); points held within the data.
    void place(const PlotPoints& pts, const NodeRows& rows);
    // Moves node 0, 1, 4 or 5 or handle 16 or 17 (any other index changes nothing) to (X, Y), or with snap to
    // the plotted point nearest in time, keeping every handle at most at the middle of its slope line.
    void MoveNode(int node, double X, double Y, bool snap, const PlotPoints& pts);
    // The node a press on annotation index selects: 0 for 0 and 2, 1 for 1 and 3, 4 for 4 and 6, 5 for 5 and 7,
    // 17 for 17 to 19, 16 for 16, 20 and 21; -1 for any other index (no drag).
    static int nodeOfMark(int index);
    // The Y axis of a node: 1 (CO) for the handles, 0 (PV) for the period nodes.
    static int axisOfNode(int node) { return node == 16 || node == 17 ? 1 : 0; }
    // K* and Uss from nodes 0, 1, 4, 5 and the CO levels of handles 17 and 16.
    SlopeInput slopeInput() const;

  private:
    void redrawPeriod(int first);
    void redrawBar(int handle);
};

// The model curve of the design data into column 4 (rows 1..N): the PV over the first k rows, then the sampled
// model; dt is the mean sample interval. A curve that would not be finite leaves column 4 as it was.
void ModelCurve(DesignToolsState& d, double dt, double KStar, double Uss, double DeadTime);
// The model computation when the fit window is not open (the results display of a stored fit): the mean
// sample interval, the curve into column 4, its copy into column 5 and the fit statistics.
void CalcFOIntModelData(double KStar, double Uss, double DeadTime);

// The state of one graphical fit, as the fit window holds it.
class Model {
  public:
    double SampleInterval = 0.0;
    double KStar = 0.0;
    double SteadyOutput = 0.0;
    double DeadTime = 0.0;

    // The texts the window shows: the K* and Uss labels, the dead-time box and the four lines under the graph
    // (0 lowest); and whether "Exit and &Accept Model" is enabled.
    std::string kStarText = "--";
    std::string ussText = "--";
    std::string deadTimeText = "0";
    std::array<std::string, 4> parameterLines{};
    bool acceptEnabled = true;

    // The last dead-time search: steps taken and whether it converged.
    int searchSteps = 0;
    bool searchConverged = false;

    // The mean of the N - 1 time steps into SampleInterval (0 below two rows).
    void MeanSampleInterval();
    double MeanCO(int first, int last) const;
    // Finds the periods, places the nodes, estimates K* and Uss, searches the dead time (code 14) and computes
    // the model; the rows are held within 1..N. On a failure nothing else is computed and rows stay as given.
    LocateResult LocateNodes(short modelOrder, NodeRows& rows);
    // K* and Uss from the PV at rows p, q, r, s and the CO at rows mid1, mid2; a failure shows " -- " and
    // disables the acceptance item, keeping the previous K* and Uss.
    void SlopesFromData(int p, int q, int r, int s, int mid1, int mid2);
    // The same from the positions of the nodes and handles; the acceptance item is not touched.
    void SlopesFromNodes(const SlopeInput& in);
    // The model curve (column 4), its copy, the statistics and the parameter lines.
    void CalcFOIntModel(short modelOrder, double KpStarIn, double UssIn, double DeadTimeIn);
    // Column 5 := column 4, the fit statistics and the lines under the graph.
    void DisplayModelParameters(short modelOrder);
    // The objective of a dead time: the SSE of the model from the current K*, Uss and SampleInterval over rows
    // k + 2..N, divided by N - 3 - k; the largest finite Double when that divisor is 0 or less.
    double DeadTimeObjective(double TD) const;
    // The golden-section search of the dead time (code 13: 0).
    void SearchDeadTime(short modelOrder);
    // What the acceptance stores as the objective of dead time TD: (N - 3 - Int(TD / dt)) times the objective,
    // or the SSE over the counted rows when the objective's divisor is 0 or less.
    double AcceptedObjective(double TD) const;
    // The number in the dead-time box.
    double deadTimeNumber() const;

  private:
    struct Objective {
        double sse = 0.0;
        int k = 1;
        int divisor = 0;
    };
    Objective objectiveParts(double TD) const;
    int samplesOf(double TD) const;
    void showSlopes(const SlopeResult& s);
};

} // namespace corvane::GraphicalInt
