/*
 * Turns the process kind, controller types and run settings into the layout, captions, titles and
 * time window of a history graph. For a hand-over, handOverRule picks the rule, historyWindow
 * applies it to the newest label and the number of points, and applyHistoryWindow writes the
 * result to the x axis. The title functions copy controller descriptions from the run state into
 * the graph; both write the same bottom lines, so the later call wins where they overlap.
 */
#include "RunHistory.h"

#include "CommonProc.h"
#include "Convert.h"
#include "NumberPattern.h"
#include "ProcessKinds.h"

#include <cmath>

namespace corvane::plot {

namespace {

constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};

constexpr const char* kSubsetLabels[kHistorySubsets] = {"Primary SP",   "Primary PV",   "Primary CO",  "Secondary SP",
                                                        "Secondary PV", "Secondary CO", "Disturbance", "Disturbance 2"};
constexpr Rgb kColors[kHistorySubsets] = {kYellow, kWhite, kWhite, kYellow, kWhite, kWhite, kWhite, kWhite};
constexpr Rgb kFurnaceColors[kHistorySubsets] = {kYellow, kWhite, kYellow, kWhite, kWhite, kYellow, kWhite, kWhite};
constexpr const char* kAxisLabels[6] = {"Process Variable/Setpoint", "Controller Output", "Process Variable/Setpoint",
                                        "Controller Output",         "Disturbance",       "Disturbance 2"};

// A bottom-title line as the titles write it: the text centred between bars.
std::string centred(const std::string& s) { return "|" + s + "|"; }

} // namespace

// Spreads the eight curves over six axes, or over five for the furnace, whose second axis takes
// two curves: 2+1+2+1+1+1 and 2+2+1+2+1 both make eight. The checkbox tables in
// shownHistorySubsets use the same grouping and must change with it.
void setHistoryLayout(GraphData& graph, int processKind) {
    const bool furnace = processKind == PK::Furnace;
    for (int s = 0; s < kHistorySubsets; ++s) {
        graph.setSubsetLabel(s, kSubsetLabels[s]);
        graph.setSubsetColor(s, furnace ? kFurnaceColors[s] : kColors[s]);
    }
    static constexpr int kAxes[6] = {2, 1, 2, 1, 1, 1};
    static constexpr int kFurnaceAxes[5] = {2, 2, 1, 2, 1};
    static constexpr double kShares[6] = {0.2, 0.2, 0.2, 0.2, 0.2, 0.2};
    if (furnace)
        graph.setAxes(kFurnaceAxes, kShares, 5);
    else
        graph.setAxes(kAxes, kShares, 6);
    for (int k = 0; k < 6; ++k)
        graph.yAxis(k).label = kAxisLabels[k];
    graph.xAxis().label = PK::customProcess(processKind) ? "Time  (time units)" : "Time (mins)";
}

std::array<std::string, 4> historyCaptions(int processKind, double dt) {
    if (PK::customProcess(processKind))
        return {"Short Time History", "Medium Time History", "Long Time History", "Ex. Long Time History"};
    // These are fixed figures that do not follow the strip decimation. The column's match
    // historyItemWidth at a decimation of 20, as 20 * 50 gives 1000, while the default ones are
    // rounded: 1000 seconds is 16.7 minutes, captioned as 15.
    std::array<double, 4> n{15, 30, 80, 250};
    if (processKind == PK::Column)
        n = {1000, 2000, 5000, 15000};
    else if (processKind == PK::MultiTank)
        n = {1000 * dt, 2000 * dt, 5000 * dt, 15000 * dt};
    else if (processKind == PK::Furnace)
        n = {200, 350, 800, 2500};
    std::array<std::string, 4> captions;
    for (std::size_t i = 0; i < 4; ++i)
        captions[i] = "Last " + formatPattern(n[i], "####") + " mins";
    return captions;
}

// Gives the width in the units of the time axis, and 0 for an item outside 0 to 3. With item 0 and
// a decimation of 20, n is 1000: the column shows 1000 minutes, a multi-tank run with dt 0.1 shows
// 100, and a furnace with dt 12 shows 200.
double historyItemWidth(int item, int processKind, std::int32_t stripDecimation, double dt) {
    static constexpr double kSamples[4] = {50, 100, 250, 750};
    if (item < 0 || item > 3)
        return 0.0;
    const double n = double(stripDecimation) * kSamples[item];
    if (PK::customProcess(processKind) || processKind == PK::MultiTank)
        return n * dt;
    if (processKind == PK::Column)
        return n;
    if (processKind == PK::Furnace)
        return n * dt / 60.0;
    // The remaining kinds count one second per step, so dt does not enter: 1000 steps are 16.7
    // minutes.
    return n / 60.0;
}

// Both custom kinds share one context, and a kind not listed gets the default 290.
int helpContextOfKind(int processKind) {
    switch (processKind) {
    case PK::GravityTanks:
        return 30;
    case PK::PumpedTank:
        return 50;
    case PK::HeatExchanger:
        return 40;
    case PK::Reactor:
        return 60;
    case PK::CascadeReactor:
        return 70;
    case PK::Column:
        return 100;
    case PK::CustomSiso:
    case PK::CustomMimo:
        return 140;
    case PK::MultiTank:
        return 90;
    case PK::Furnace:
        return 80;
    default:
        return 290;
    }
}

// Each checkbox stands for one axis and brings in all curves of that axis, in ascending order.
// Boxes 0 and 2 give curves 0, 1, 3, 4, but 0, 1, 4 for the furnace, where the sixth box adds
// nothing.
std::vector<int> shownHistorySubsets(const std::array<bool, 6>& checked, int processKind) {
    static const std::vector<int> kItems[6] = {{0, 1}, {2}, {3, 4}, {5}, {6}, {7}};
    static const std::vector<int> kFurnaceItems[6] = {{0, 1}, {2, 3}, {4}, {5, 6}, {7}, {}};
    const auto& items = processKind == PK::Furnace ? kFurnaceItems : kItems;
    std::vector<int> shown;
    for (std::size_t i = 0; i < 6; ++i)
        if (checked[i])
            shown.insert(shown.end(), items[i].begin(), items[i].end());
    return shown;
}

void SetControllerTitles(GraphData& graph, RunState& r, int processKind, int plotRequester, int t1, int t2) {
    const int kind = processKind;
    // This changes the run state and not just the graph, so whatever reads these descriptions
    // later gets the replaced text too.
    if (PK::coupled2x2(kind)) {
        if (t1 == 2)
            r.Controller1Description[0] = "PID w/ Decoupler ";
        if (t2 == 2)
            r.Controller2Description[0] = "PID w/ Decoupler ";
    }
    const std::string P = "Process: " + r.ProcessName + "||";
    const std::string& C1 = r.Controller1Description[0];
    const std::string& C2 = r.Controller2Description[0];
    const bool dmc = t1 == 5 || t2 == 5;
    // Cases that set only sub[0] leave sub[1] as it was, so a second line from an earlier call
    // stays unless the caller clears it.
    auto& sub = graph.subtitleLines;
    switch (kind) {
    case PK::GravityTanks:
    case PK::PumpedTank:
    case PK::HeatExchanger:
    case PK::Reactor:
    case PK::CustomSiso:
        sub[0] = P + "Cont.: " + C1;
        break;
    case PK::CascadeReactor:
        sub[0] = P + "Pri: " + C1;
        sub[1] = "||Sec: " + C2;
        break;
    case PK::Column:
    case PK::CustomMimo:
    case PK::MultiTank:
        if (dmc) {
            sub[0] = P + "Cont.: Dynamic Matrix Control";
        } else {
            static constexpr const char* kFirst[3] = {"Top: ", "Cont. 1: ", "Level 1: "};
            static constexpr const char* kSecond[3] = {"||Bot: ", "||Cont. 2: ", "||Level 2: "};
            const int i = kind == PK::Column ? 0 : kind == PK::CustomMimo ? 1 : 2;
            sub[0] = P + kFirst[i] + C1;
            sub[1] = kSecond[i] + C2;
        }
        break;
    case PK::Furnace:
        sub[0] = P + "Pri: " + C1;
        break;
    default:
        break;
    }
    auto& bottom = graph.bottomLines;
    if (plotRequester == 0) {
        const auto& d = r.ControllerDescription; // line n at index n - 1
        if (t1 == 2) {
            bottom[2] = centred(d[1]);
            bottom[1] = centred(d[2]);
            bottom[0] = centred(d[3]);
        } else if (t1 == 3 || t1 == 5) {
            bottom[1] = centred(d[1]);
            bottom[0] = centred(d[2]);
        } else {
            bottom[0] = centred(d[1]);
        }
    }
    if (plotRequester == 2 || plotRequester == 3)
        bottom[2].clear();
}

// Loop 1 takes indices 5 to 3 and loop 2 takes 2 to 0, the first text line at the highest index.
// Type 2 fills three lines, type 3 two and the others one; unused lines are emptied so that no
// text of a previous controller remains.
void SetTwoLoopBottomTitles(GraphData& graph, const RunState& r, int processKind, int t1, int t2) {
    auto& B = graph.bottomLines;
    const auto& L1 = r.Controller1Description; // line n at index n - 1
    const auto& L2 = r.Controller2Description;
    // One controller handles both loops here, so its text runs on through both descriptions, three
    // lines from the first and two from the second. B[5] is not written.
    if (PK::coupled2x2(processKind) && (t1 == 5 || t2 == 5)) {
        B[4] = centred(L1[1]);
        B[3] = centred(L1[2]);
        B[2] = centred(L1[3]);
        B[1] = centred(L2[1]);
        B[0] = centred(L2[2]);
        return;
    }
    B[2] = centred(L2[1]);
    B[1] = t2 == 2 || t2 == 3 ? centred(L2[2]) : std::string();
    B[0] = t2 == 2 ? centred(L2[3]) : std::string();
    B[5] = centred(L1[1]);
    B[4] = t1 == 2 || t1 == 3 ? centred(L1[2]) : std::string();
    B[3] = t1 == 2 ? centred(L1[3]) : std::string();
}

HandOverRule handOverRule(HandOverFamily family, int processKind) {
    using Fit = HandOverRule::YFit;
    // The rules are filled by position, so reordering the fields of HandOverRule would change
    // their meaning without a compile error.
    switch (family) {
    case HandOverFamily::SingleLoop:
        // The custom process counts its points in integration steps and labels them in its time units.
        return PK::customProcess(processKind) ? HandOverRule{true, false, true, Fit::AfterLoading}
                                              : HandOverRule{false, true, true, Fit::AfterLoading};
    case HandOverFamily::MultiLoop:
        return {true, false, true, Fit::AfterWindow};
    case HandOverFamily::Furnace:
        return {true, true, false, Fit::AfterWindow};
    case HandOverFamily::ByKind:
        // The distillation window keeps its time in minutes.
        return {false, false, false, Fit::AfterWindow};
    case HandOverFamily::Cascade:
        return {false, true, false, Fit::AfterWindow};
    }
    return {};
}

// With a decimation of 20 and 250 points the product is 5000. A rule with only perMinute makes
// that 83.3, one with only timesDt and dt 0.1 makes it 500, and one with neither keeps 5000.
double visibleSpan(const HandOverRule& rule, int pointsToGraph, std::int32_t stripDecimation, double dt) {
    double span = static_cast<double>(stripDecimation) * pointsToGraph;
    if (rule.timesDt)
        span = dt * span;
    if (rule.perMinute)
        span /= 60;
    return span;
}

// Under rule A the spacing is a whole number, otherwise it can have tenths: a span of 83.3 gives 8
// or 8.3. Rule A rounds a span of 5 or less to spacing 0.
HistoryWindow historyWindow(const HandOverRule& rule, std::string_view newestLabel, int pointsToGraph,
                            std::int32_t stripDecimation, double dt) {
    HistoryWindow w;
    // The end is read back from the label text, so it has only the digits the label shows.
    w.xMax = CommonProc::ToNumber(newestLabel);
    const double span = visibleSpan(rule, pointsToGraph, stripDecimation, dt);
    // Early in a run this can be negative: a newest label of 2 with a span of 16.7 starts the
    // window at -14.7.
    w.xMin = w.xMax - span;
    // A spacing that cannot be formed (a span beyond 32-bit integers) is 0: the graph then ticks on its own.
    if (rule.ruleA)
        w.spacing = static_cast<double>(RoundHalfEven<std::int32_t>(span / 10).value_or(0));
    else
        w.spacing = static_cast<double>(RoundHalfEven<std::int32_t>(w.xMax - w.xMin).value_or(0)) / 10;
    return w;
}

// Scale and ticks are both switched to manual so that the given limits and spacing are used; apply
// comes last, once all fields are set.
void applyHistoryWindow(GraphData& graph, const HistoryWindow& w) {
    GraphAxis& x = graph.xAxis();
    x.manualScale = true;
    x.manualMax = w.xMax;
    x.manualMin = w.xMin;
    x.manualTicks = true;
    x.line = w.spacing;
    x.tick = w.spacing;
    graph.apply();
}

// Inverse of the sample table in historyItemWidth, so the two must change together. Any other
// count gives -1, for which historyItemWidth returns 0.
int historyItemForPoints(int pointsToGraph) {
    switch (pointsToGraph) {
    case 50:
        return 0;
    case 100:
        return 1;
    case 250:
        return 2;
    case 750:
        return 3;
    default:
        return -1;
    }
}

} // namespace corvane::plot
