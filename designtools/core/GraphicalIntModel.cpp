/*
 * Fits an integrating process with dead time to recorded data and holds the marks for editing that
 * fit by hand. LocateNodes runs the automatic path: periods of constant CO, four rows in two of
 * them, two slopes, K* and Uss, then a golden-section search that scores simulated curves for the
 * dead time. For editing, NodeLayout::slopeInput supplies what SlopesFromNodes takes, and both
 * paths meet in ComputeSlopes. Model works on the shared design data, whose column 4 takes the
 * curve. CalcFOIntModel must run before a search, because it sets the SampleInterval that the
 * search depends on.
 */
#include "GraphicalIntModel.h"

#include "CommonProc.h"
#include "Convert.h"
#include "GeneralFunctions.h"
#include "StatisticalAnalyzers.h"
#include "quickSort.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::GraphicalInt {

namespace {

// Never more than the matrix holds, whatever NumDataRows claims, so loops over rows 1..N stay
// inside it.
int rowCount(const DesignToolsState& d) { return std::clamp<int>(d.NumDataRows, 0, d.DesignData.rows); }

double t(const DesignToolsState& d, int i) { return d.DesignData(i, 1); }
double u(const DesignToolsState& d, int i) { return d.DesignData(i, 2); }
double pv(const DesignToolsState& d, int i) { return d.DesignData(i, 3); }

double meanCO(const DesignToolsState& d, int first, int last) {
    double sum = 0.0;
    for (int i = first; i <= last; ++i)
        sum += u(d, i);
    return sum / (last - first + 1);
}

double meanSampleInterval(const DesignToolsState& d) {
    const int n = rowCount(d);
    if (n < 2)
        return 0.0;
    // The steps telescope to the whole time span over n - 1, apart from rounding: times 0, 1, 3
    // give 3 / 2 = 1.5.
    double sum = 0.0;
    for (int i = 2; i <= n; ++i)
        sum += t(d, i) - t(d, i - 1);
    return sum / (n - 1);
}

// The dead time in whole samples, at least one; a dead time beyond every row counts as N + 1 samples.
int samples(double TD, double dt, int n) {
    int k = n + 1;
    if (dt > 0.0) {
        const auto whole = Int<long long>(TD / dt);
        // The cap is applied in long long, before the narrowing, so a huge quotient cannot
        // overflow int. With dt = 0.5 and TD = 1.7 the quotient 3.4 gives 3 samples.
        if (whole)
            k = static_cast<int>(std::min<long long>(*whole, n + 1));
    }
    // The minimum of 1 matters to simulate, whose recursion needs at least one row filled from the
    // PV.
    return k <= 0 ? 1 : k;
}

// The sampled model over rows 1..n into y[1..n] (y[0] unused); false when a value is not finite.
template <typename Out>
bool simulate(const DesignToolsState& d, int n, double dt, double K, double Uss, int k, Out&& y) {
    // The PV seeds the recursion: with k = 3, row 4 is the first computed one and uses y(3) =
    // PV(3) and u(1), so i - k never falls below row 1.
    for (int i = 1; i <= std::min(k, n); ++i)
        y(i) = pv(d, i);
    for (int i = k + 1; i <= n; ++i) {
        const double v = y(i - 1) + dt * K * (u(d, i - k) - Uss);
        if (!std::isfinite(v))
            return false;
        y(i) = v;
    }
    return true;
}

// A table of periods addressed (entry, field), as the sort reads it.
struct PeriodTable {
    std::vector<ConstantCOPeriod>& p;
    // Returns a reference so that the sort rearranges the caller's vector in place. This needs one
    // type for all fields, which is why row numbers are doubles too.
    double& operator()(int entry, int field) {
        ConstantCOPeriod& c = p[static_cast<std::size_t>(entry)];
        switch (field) {
        case 0:
            return c.start;
        case 1:
            return c.end;
        case 2:
            return c.duration;
        case 3:
            return c.first;
        case 4:
            return c.last;
        default:
            return c.meanCO;
        }
    }
};

int row(double v) { return static_cast<int>(v); }

} // namespace

std::vector<ConstantCOPeriod> FindConstantCOPeriods(const DesignToolsState& d) {
    const int n = rowCount(d);
    std::vector<ConstantCOPeriod> periods;
    if (n < 4)
        return periods;
    // For a CO range of 40 to 60 the band is 1.0, so a running mean of 50 accepts rows strictly
    // between 49 and 51.
    const double band = 0.05 * std::fabs(d.DataCOMax - d.DataCOMin);
    auto close = [&](int first, int j) {
        periods.push_back({t(d, first), t(d, j), t(d, j) - t(d, first), double(first), double(j), meanCO(d, first, j)});
    };
    int first = 1, j = 2;
    // The running sum gives the mean of rows first..j without summing them again for every row.
    double sum = u(d, 1);
    while (j <= n - 3) {
        sum += u(d, j);
        const double m = sum / (j - first + 1);
        const double a = std::fabs(u(d, j));
        if (std::fabs(m) - band < a && a < std::fabs(m) + band) {
            ++j;
        } else {
            // The row that broke the band stays in the closed period as its last row and counts in
            // its mean; the next period starts one row later.
            close(first, j);
            first = j + 1;
            j = j + 1;
            // Zero here, unlike the first start, because j now equals first and the next pass adds
            // that row itself; seeding it here would count it twice.
            sum = 0.0;
        }
    }
    close(first, std::min(j, n));
    PeriodTable table{periods};
    quickSort::SortColumnsByRow(table, static_cast<int>(periods.size()) - 1, 2, 5);
    return periods;
}

NodeRows InitialNodes(const std::vector<ConstantCOPeriod>& periods, std::size_t b) {
    if (periods.empty() || b >= periods.size())
        return {};
    const ConstantCOPeriod& P0 = periods[0];
    const ConstantCOPeriod& Pb = periods[b];
    const int L0 = row(P0.last) - row(P0.first);
    const int Lb = row(Pb.last) - row(Pb.first);
    // A period of rows 10 to 30 has L0 = 20 and puts its nodes at 10 + 2 = 12 and 10 + 18 = 28.
    NodeRows r{row(P0.first) + Int(0.1 * L0).value_or(0), row(P0.first) + Int(0.9 * L0).value_or(0),
               row(Pb.first) + Int(0.1 * Lb).value_or(0), row(Pb.first) + Int(0.9 * Lb).value_or(0)};
    // When last - first is 0 or 1, both offsets are 0 and the slope would have no time span. Rows
    // 5 to 6 give 5 and 5, spread to 2 and 8. The spread can leave the data, so the result needs
    // HeldRows.
    if (r.p == r.q) {
        r.p -= 3;
        r.q += 3;
    }
    if (r.r == r.s) {
        r.r -= 3;
        r.s += 4;
    }
    return r;
}

NodeRows NodesAfterDeadTime(const std::vector<ConstantCOPeriod>& periods, int k, const NodeRows& rows) {
    // This looks at the second longest period, not at the b of InitialNodes; if its mean equals
    // that of the longest, the earlier placement stands.
    if (periods.size() < 2 || periods[0].meanCO == periods[1].meanCO)
        return rows;
    const ConstantCOPeriod& P0 = periods[0];
    const ConstantCOPeriod& P1 = periods[1];
    const int L0 = row(P0.last) - row(P0.first);
    const int L1 = row(P1.last) - row(P1.first);
    // A large k can put the first node of a period after the second. ComputeSlopes accepts that
    // order, since only equal times fail there.
    return {row(P0.first) + k, row(P0.first) + Int(0.9 * L0).value_or(0), row(P1.first) + k,
            row(P1.first) + Int(0.9 * L1).value_or(0)};
}

NodeRows HeldRows(const NodeRows& rows, int n) {
    auto held = [n](int v) { return std::clamp(v, 1, std::max(1, n)); };
    return {held(rows.p), held(rows.q), held(rows.r), held(rows.s)};
}

SlopeResult ComputeSlopes(const SlopeInput& in) {
    SlopeResult r;
    if (in.T1 == in.T2 || in.T3 == in.T4 || in.U1 == in.U2)
        return r;
    const double s1 = (in.Y2 - in.Y1) / (in.T2 - in.T1);
    const double s2 = (in.Y4 - in.Y3) / (in.T4 - in.T3);
    if (s1 == s2)
        return r;
    // With U1 = 50, U2 = 60, s1 = 1 and s2 = -1, K* is -2 / 10 = -0.2 and Uss is (-10 - 1) / -0.2
    // = 55.
    const double K = (s2 - s1) / (in.U2 - in.U1);
    const double Uss = (K * in.U1 - s1) / K;
    // NaN input passes the equality tests above, since NaN equals nothing, and is caught here, as
    // is a K that underflowed to 0.
    if (!std::isfinite(K) || !std::isfinite(Uss) || K == 0.0)
        return r;
    r.ok = true;
    r.KStar = K;
    r.Uss = Uss;
    return r;
}

int NearestDataPoint(const double* times, int n, double X) {
    if (n <= 0)
        return 0;
    if (X <= times[0])
        return 0;
    if (X >= times[n - 1])
        return n - 1;
    // Times must ascend. The first interval with a < X <= b brackets X: for times 0, 1, 2 and X =
    // 1.6, i is 2 and 0.6 > 0.4 picks index 2.
    for (int i = 1; i < n; ++i) {
        const double a = times[i - 1], b = times[i];
        if (a < X && X <= b)
            return X - a > b - X ? i : i - 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Node layout.

void NodeLayout::place(const PlotPoints& pts, const NodeRows& rows) {
    auto point = [&](int row) { return std::clamp(row - 1, 0, std::max(0, pts.n - 1)); };
    auto pvAt = [&](int row) {
        const int i = point(row);
        return pts.n > 0 ? MarkPoint{pts.t[i], pts.pv[i]} : MarkPoint{};
    };
    auto coAt = [&](int row) {
        const int i = point(row);
        return pts.n > 0 ? MarkPoint{pts.t[i], pts.co[i]} : MarkPoint{};
    };
    at = {};
    at[0] = pvAt(rows.p);
    at[1] = pvAt(rows.q);
    at[4] = pvAt(rows.r);
    at[5] = pvAt(rows.s);
    at[17] = coAt((rows.p + rows.q) / 2);
    at[16] = coAt((rows.r + rows.s) / 2);
    // Connectors end at the handles, so nodes and handles must all be set before this.
    redrawPeriod(0);
    redrawPeriod(4);
    redrawBar(17);
    redrawBar(16);
}

void NodeLayout::redrawPeriod(int first) {
    // Slope line on the two nodes, connector from its middle to the period's handle.
    const int handle = first == 0 ? 17 : 16;
    const int line = first == 0 ? 2 : 6;
    const int connector = first == 0 ? 12 : 14;
    // Lines and connectors hold copies of the node positions, so they stay behind unless this runs
    // after every move.
    at[static_cast<std::size_t>(line)] = at[static_cast<std::size_t>(first)];
    at[static_cast<std::size_t>(line + 1)] = at[static_cast<std::size_t>(first + 1)];
    const MarkPoint& a = at[static_cast<std::size_t>(first)];
    const MarkPoint& b = at[static_cast<std::size_t>(first + 1)];
    at[static_cast<std::size_t>(connector)] = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    at[static_cast<std::size_t>(connector + 1)] = at[static_cast<std::size_t>(handle)];
}

void NodeLayout::redrawBar(int handle) {
    const int bar = handle == 17 ? 18 : 20;
    const MarkPoint& h = at[static_cast<std::size_t>(handle)];
    at[static_cast<std::size_t>(bar)] = {h.x - HandleWidth / 2, h.y};
    at[static_cast<std::size_t>(bar + 1)] = {h.x + HandleWidth / 2, h.y};
}

int NodeLayout::nodeOfMark(int index) {
    switch (index) {
    case 0:
    case 2:
        return 0;
    case 1:
    case 3:
        return 1;
    case 4:
    case 6:
        return 4;
    case 5:
    case 7:
        return 5;
    case 17:
    case 18:
    case 19:
        return 17;
    case 16:
    case 20:
    case 21:
        return 16;
    default:
        return -1;
    }
}

void NodeLayout::MoveNode(int node, double X, double Y, bool snap, const PlotPoints& pts) {
    const bool handle = node == 16 || node == 17;
    if (!handle && node != 0 && node != 1 && node != 4 && node != 5)
        return;
    MarkPoint target{X, Y};
    if (snap && pts.n > 0) {
        const int k = NearestDataPoint(pts.t, pts.n, X);
        target = {pts.t[k], handle ? pts.co[k] : pts.pv[k]};
    }
    const int first = handle ? (node == 17 ? 0 : 4) : (node < 4 ? 0 : 4);
    const int h = first == 0 ? 17 : 16;
    MarkPoint& hp = at[static_cast<std::size_t>(h)];
    if (!handle) {
        at[static_cast<std::size_t>(node)] = target;
        const double m = (at[static_cast<std::size_t>(first)].x + at[static_cast<std::size_t>(first + 1)].x) / 2;
        // Moving a node left can carry the middle past the handle, which then slides left with its
        // CO level kept; otherwise the handle stays where it is.
        if (m < hp.x) {
            hp.x = m;
            redrawBar(h);
        }
        redrawPeriod(first);
        return;
    }
    const double m = (at[static_cast<std::size_t>(first)].x + at[static_cast<std::size_t>(first + 1)].x) / 2;
    if (target.x <= m) {
        hp = target;
    } else {
        // Only the time is held back. A snapped level belongs to a point the handle did not reach,
        // so the old level stays: with the middle at 15, target (18, 40) gives (15, 40) unsnapped
        // and (15, old level) snapped.
        hp.x = m;
        if (!snap)
            hp.y = target.y;
    }
    redrawBar(h);
    redrawPeriod(first);
}

SlopeInput NodeLayout::slopeInput() const {
    // Filled by position in the field order of SlopeInput. Handle 17 must come before 16, or the
    // sign of K* flips.
    return {at[0].x, at[1].x, at[4].x, at[5].x, at[0].y, at[1].y, at[4].y, at[5].y, at[17].y, at[16].y};
}

void ModelCurve(DesignToolsState& d, double dt, double KStar, double Uss, double DeadTime) {
    const int n = rowCount(d);
    if (n < 1)
        return;
    const int k = samples(DeadTime, dt, n);
    // Into a copy first: a curve that overflows leaves the column as it was.
    std::vector<double> y(static_cast<std::size_t>(n) + 1);
    if (!simulate(d, n, dt, KStar, Uss, k, [&y](int i) -> double& { return y[static_cast<std::size_t>(i)]; }))
        return;
    for (int i = 1; i <= n; ++i)
        d.DesignData(i, 4) = y[static_cast<std::size_t>(i)];
}

void CalcFOIntModelData(double KStar, double Uss, double DeadTime) {
    DesignToolsState& d = designTools();
    ModelCurve(d, meanSampleInterval(d), KStar, Uss, DeadTime);
    for (int i = 1; i <= rowCount(d); ++i)
        d.DesignData(i, 5) = d.DesignData(i, 4);
    StatisticalAnalyzers::ComputeFitStatistics();
}

// ---------------------------------------------------------------------------------------------------------------
// Model.

void Model::MeanSampleInterval() { SampleInterval = meanSampleInterval(designTools()); }

double Model::MeanCO(int first, int last) const { return meanCO(designTools(), first, last); }

double Model::deadTimeNumber() const { return CommonProc::ToNumber(deadTimeText); }

int Model::samplesOf(double TD) const { return samples(TD, SampleInterval, rowCount(designTools())); }

void Model::showSlopes(const SlopeResult& s) {
    if (!s.ok) {
        kStarText = " -- ";
        return;
    }
    KStar = s.KStar;
    SteadyOutput = s.Uss;
    kStarText = GeneralFunctions::FormatByMagnitudePrecise(KStar);
    ussText = GeneralFunctions::FormatByMagnitude(SteadyOutput);
}

void Model::SlopesFromData(int p, int q, int r, int s, int mid1, int mid2) {
    const DesignToolsState& d = designTools();
    const SlopeInput in{t(d, p),  t(d, q),  t(d, r),  t(d, s),    pv(d, p),
                        pv(d, q), pv(d, r), pv(d, s), u(d, mid1), u(d, mid2)};
    const SlopeResult res = ComputeSlopes(in);
    showSlopes(res);
    acceptEnabled = res.ok;
}

void Model::SlopesFromNodes(const SlopeInput& in) { showSlopes(ComputeSlopes(in)); }

LocateResult Model::LocateNodes(short modelOrder, NodeRows& rows) {
    const DesignToolsState& d = designTools();
    const int n = rowCount(d);
    const std::vector<ConstantCOPeriod> periods = FindConstantCOPeriods(d);
    if (periods.size() < 2)
        return LocateResult::OnePeriod;
    std::size_t b = 1;
    while (b < periods.size() && periods[b].meanCO == periods[0].meanCO)
        ++b;
    if (b >= periods.size())
        return LocateResult::NoDistinctCO;

    auto slopes = [&] { SlopesFromData(rows.p, rows.q, rows.r, rows.s, (rows.p + rows.q) / 2, (rows.r + rows.s) / 2); };
    rows = HeldRows(InitialNodes(periods, b), n);
    slopes();
    // Must precede the first search: it sets SampleInterval, which gives the search its start
    // point and sample counts.
    CalcFOIntModel(modelOrder, KStar, SteadyOutput, 0.0);
    SearchDeadTime(modelOrder);

    // k is taken once, after the first search.
    const int k =
        SampleInterval > 0.0
            ? static_cast<int>(std::clamp<long long>(Int<long long>(DeadTime / SampleInterval).value_or(n), 0, n))
            : 0;
    rows = HeldRows(NodesAfterDeadTime(periods, k, rows), n);
    slopes();
    CalcFOIntModel(modelOrder, KStar, SteadyOutput, DeadTime);
    SearchDeadTime(modelOrder);
    // Periods and k are unchanged, so rows, K* and Uss come out as in the previous round; what is
    // new in the final curve is the DeadTime of the second search.
    rows = HeldRows(NodesAfterDeadTime(periods, k, rows), n);
    slopes();
    CalcFOIntModel(modelOrder, KStar, SteadyOutput, DeadTime);
    // Ok means two distinct periods were found; a failed slope fit shows only in acceptEnabled and
    // the K* text.
    return LocateResult::Ok;
}

// The curve uses the arguments, but the parameter lines print the KStar member and the dead-time
// box, so the two agree only if the caller passes matching values.
void Model::CalcFOIntModel(short modelOrder, double KpStarIn, double UssIn, double DeadTimeIn) {
    MeanSampleInterval();
    ModelCurve(designTools(), SampleInterval, KpStarIn, UssIn, DeadTimeIn);
    DisplayModelParameters(modelOrder);
}

void Model::DisplayModelParameters(short modelOrder) {
    DesignToolsState& d = designTools();
    for (int i = 1; i <= rowCount(d); ++i)
        d.DesignData(i, 5) = d.DesignData(i, 4);
    StatisticalAnalyzers::ComputeFitStatistics();
    using GeneralFunctions::FormatByMagnitude;
    parameterLines[0] = "||";
    parameterLines[1] = "|Goodness of Fit: R-Squared = " + FormatByMagnitude(d.FitRSquared) +
                        ", SSE = " + FormatByMagnitude(d.FitSSE) + "|";
    std::string gain = "|Integrator Gain (K*) = " + GeneralFunctions::FormatByMagnitudePrecise(KStar);
    if (modelOrder == 14)
        gain += ", Dead Time (TD) = " + FormatByMagnitude(deadTimeNumber());
    parameterLines[2] = gain + "|";
    parameterLines[3].clear();
}

Model::Objective Model::objectiveParts(double TD) const {
    const DesignToolsState& d = designTools();
    const int n = rowCount(d);
    Objective o;
    o.k = samplesOf(TD);
    // Two less than the number of rows counted below: N = 100 and k = 5 count rows 7..100, which
    // is 94, and divide by 92.
    o.divisor = n - 3 - o.k;
    // The working curve replaces the model's column only in this computation: rows before k + 1 are the PV.
    double prev = 0.0, sse = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double y = i <= o.k ? pv(d, i) : prev + KStar * SampleInterval * (u(d, i - o.k) - SteadyOutput);
        if (i >= o.k + 2)
            sse += (pv(d, i) - y) * (pv(d, i) - y);
        prev = y;
    }
    o.sse = std::isfinite(sse) ? sse : std::numeric_limits<double>::max();
    return o;
}

double Model::DeadTimeObjective(double TD) const {
    const Objective o = objectiveParts(TD);
    if (o.divisor <= 0)
        return std::numeric_limits<double>::max();
    return o.sse / o.divisor;
}

double Model::AcceptedObjective(double TD) const {
    const Objective o = objectiveParts(TD);
    if (o.divisor <= 0)
        return o.sse;
    const int n = rowCount(designTools());
    const int whole = SampleInterval > 0.0 ? Int(TD / SampleInterval).value_or(n) : n;
    // The whole count can be 0 where k is 1, so factor and divisor may differ: N = 100 and TD = 0
    // give 97 * (SSE / 96). From one whole sample up they cancel, apart from rounding.
    const double v = (n - 3 - std::min(whole, n)) * (o.sse / o.divisor);
    return std::isfinite(v) ? v : o.sse;
}

void Model::SearchDeadTime(short modelOrder) {
    searchSteps = 0;
    searchConverged = false;
    if (modelOrder == 13) {
        DeadTime = 0.0;
        deadTimeText = GeneralFunctions::FormatByMagnitude(0.0);
        searchConverged = true;
        return;
    }
    const double R = (std::sqrt(5.0) - 1.0) / 2.0;
    const double C = 1.0 - R;
    const double b = 10.0 * SampleInterval;
    double x0 = 0.0, x3 = designTools().DataTMax / 2.0, x1 = 0.0, x2 = 0.0;
    // The longer side of the start point gets the second probe: DataTMax = 200 and an interval of
    // 1 give b = 10, x3 = 100, x1 = 10 and x2 = 10 + 0.382 * 90, about 44.4.
    if (std::fabs(b - x0) < std::fabs(x3 - b)) {
        x1 = b;
        x2 = b + C * (x3 - b);
    } else {
        x2 = b;
        x1 = b - C * (b - x0);
    }
    double f1 = DeadTimeObjective(x1), f2 = DeadTimeObjective(x2);
    // The negated <= keeps a NaN looping up to the step limit instead of passing as convergence,
    // while a bracket of all zeros ends at once.
    while (!(std::fabs(x3 - x0) <= 0.0001 * (std::fabs(x1) + std::fabs(x2)))) {
        // The part around the lower probe is kept and its objective reused, so each step costs one
        // new evaluation. Ties take the other branch, toward shorter dead times.
        if (f2 < f1) {
            x0 = x1;
            x1 = x2;
            x2 = R * x1 + C * x3;
            DeadTime = x2;
            f1 = f2;
            f2 = DeadTimeObjective(x2);
        } else {
            x3 = x2;
            x2 = x1;
            x1 = R * x2 + C * x0;
            DeadTime = x1;
            f2 = f1;
            f1 = DeadTimeObjective(x1);
        }
        if (++searchSteps > 500)
            return; // no convergence: the box keeps its text
    }
    searchConverged = true;
    const double x = f1 < f2 ? x1 : x2;
    // The objective sees only whole samples, so it is flat within one and jumps between them. One
    // interval further tests the next count, which wins only if strictly lower.
    DeadTime = DeadTimeObjective(x + SampleInterval) < DeadTimeObjective(x) ? x + SampleInterval : x;
    deadTimeText = GeneralFunctions::FormatByMagnitude(DeadTime);
}

} // namespace corvane::GraphicalInt
