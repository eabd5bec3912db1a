/*
 * Fits the Y axes to the data in the visible X range. A host mode picks a table of subset groups,
 * scanWindow() turns the X limits into point numbers, and fitAxes() measures each group there and
 * adds the margin. AutoRescaleYAxes() runs the last two on a graph and stores the ranges;
 * ResetLinesTicks() must follow, because it derives its units from those ranges. Either way the
 * graph is applied last, so the drawing gets the finished settings.
 */
#include "GraphRescale.h"

#include "Convert.h"
#include "NumberText.h"
#include "ProcessKinds.h"

#include <algorithm>
#include <cmath>

namespace corvane::plot {

RescaleTable rescaleGroups(int plotRequester, int processKind, int distinctFits) {
    switch (plotRequester) {
    case kRunHistory:
    case kTwoLoopHistory:
        // Each entry reads axis, subsets, floor. The furnace puts subsets 2 and 3 on one axis and
        // so fills five axes where other processes fill six; both tables cover subsets 0 to 7.
        if (processKind == PK::Furnace)
            return {{0, {0, 1}, 1}, {1, {2, 3}, 1}, {2, {4}, 1}, {3, {5, 6}, 1}, {4, {7}, 1}};
        return {{0, {0, 1}, 1}, {1, {2}, 1}, {2, {3, 4}, 1}, {3, {5}, 1}, {4, {6}, 1}, {5, {7}, 1}};
    case kDesignTools:
        // Subset 0 is the measured PV, then the model curves (none, one or two), last the CO: with two fits
        // the PV axis is fitted to the PV and fit 1's curve only.
        switch (distinctFits) {
        case 0:
            return {{0, {0}, 1}, {1, {1}, 1}};
        case 1:
            return {{0, {0, 1}, 1}, {1, {2}, 2}};
        case 2:
            // The second fit's curve is subset 2, which pushes the CO to subset 3.
            return {{0, {0, 1}, 1}, {1, {3}, 2}};
        default:
            return {};
        }
    case kDataEditor:
        return {{0, {0}, 1}, {1, {1}, 1}};
    case kGraphicalIntFit:
        return {{0, {0, 1}, 1}, {1, {2}, 2}};
    default:
        return {};
    }
}

ScanWindow scanWindow(const double* x, int points, double xmin, double xmax) {
    ScanWindow w;
    int start = 0;
    // Written as a negated test so that a NaN limit or X value counts as not reached. X values 0,
    // 1, 2, 3, 4 with limits 1.5 and 3.5 give start 2 and end 3.
    while (start < points && !(static_cast<double>(x[start]) >= xmin))
        ++start;
    if (start >= points)
        return w;
    w.found = true;
    w.start = start;
    int end = points - 1;
    while (end > start && !(static_cast<double>(x[end]) <= xmax))
        --end;
    // Limits 1.5 and 2.5 on those values leave only point 2, so end becomes 3 and the scan reads
    // one point beyond xmax.
    if (end == start && start < points - 1)
        end = start + 1; // no point after start lies at or left of xmax: the next point closes the window
    w.end = end;
    return w;
}

std::vector<AxisFit> fitAxes(const float* y, int subsets, int points, const ScanWindow& window,
                             const RescaleTable& groups) {
    // The smallest and largest value per subset over the window; at most kGraphMaxSubsets subsets take part.
    std::array<double, kGraphMaxSubsets> yMin{}, yMax{};
    // The seeds are the wrong way round on purpose: the first ordinary value replaces both, and a
    // subset with nothing measured keeps min above max.
    yMin.fill(1e15);
    yMax.fill(-1e15);
    const int n = std::min(subsets, kGraphMaxSubsets);
    for (int s = 0; s < n; ++s) {
        const float* curve = y + static_cast<std::ptrdiff_t>(s) * points;
        for (int p = window.start; p <= window.end; ++p) {
            const double v = curve[p];
            if (v <= yMin[static_cast<std::size_t>(s)])
                yMin[static_cast<std::size_t>(s)] = v;
            if (v >= yMax[static_cast<std::size_t>(s)])
                yMax[static_cast<std::size_t>(s)] = v;
        }
    }
    std::vector<AxisFit> fits;
    fits.reserve(groups.size());
    for (const RescaleGroup& g : groups) {
        AxisFit f;
        f.axis = g.axis;
        double lo = 1e15, hi = -1e15;
        for (int s : g.subsets) {
            // Lets a table written for eight subsets serve a graph with fewer.
            if (s < 0 || s >= n)
                continue;
            lo = std::min(lo, yMin[static_cast<std::size_t>(s)]);
            hi = std::max(hi, yMax[static_cast<std::size_t>(s)]);
        }
        // Fails when no subset of the group exists, as lo and hi still hold their seeds.
        if (lo <= hi) {
            double span = hi - lo;
            // Data from 20 to 70 has a margin of 5 and gives 15 to 75. The floor enters only
            // through the margin: a flat 50 with floor 2 gives 49.8 to 50.2.
            if (span < g.floor)
                span = g.floor;
            f.valid = true;
            f.min = lo - 0.1 * span;
            f.max = hi + 0.1 * span;
        }
        fits.push_back(f);
    }
    return fits;
}

void AutoRescaleYAxes(GraphData& graph, const RescaleTable& groups, bool resetLinesTicks) {
    // Takes in unused axes and those without a valid fit; they show whatever manual range they
    // already hold.
    for (int k = 0; k < kGraphMaxAxes; ++k)
        graph.yAxis(k).manualScale = true;
    GraphAxis& xa = graph.xAxis();
    xa.manualScale = true;
    // Must come before undoZoom(), which clears zoomMode; the scan below then reads the manual
    // range in both cases.
    if (graph.zoomMode) {
        xa.manualMin = graph.zoomMinX;
        xa.manualMax = graph.zoomMaxX;
    }
    if (graph.subsets() > 0 && graph.points() > 0) {
        const ScanWindow w = scanWindow(graph.xOf(0), graph.points(), xa.manualMin, xa.manualMax);
        if (w.found) {
            for (const AxisFit& f : fitAxes(graph.yOf(0), graph.subsets(), graph.points(), w, groups)) {
                if (!f.valid)
                    continue;
                graph.yAxis(f.axis).manualMin = f.min;
                graph.yAxis(f.axis).manualMax = f.max;
            }
        }
    }
    if (graph.zoomMode)
        graph.undoZoom();
    // ResetLinesTicks() applies the graph itself, so each branch applies once.
    if (resetLinesTicks)
        ResetLinesTicks(graph, 4, 2);
    else
        graph.apply();
}

void ResetLinesTicks(GraphData& graph, int mainDivisions, int subDivisionsPerMain) {
    const int main = std::max(1, mainDivisions);
    const int sub = std::max(1, subDivisionsPerMain);
    for (int k = 0; k < kGraphMaxAxes; ++k) {
        GraphAxis& a = graph.yAxis(k);
        a.manualTicks = true;
        // Rounded to one decimal as its one-decimal text reads back.
        const double raw = (a.manualMax - a.manualMin) / main;
        const auto line = numtext::parse(numtext::fixed(raw, 1));
        // A range from 0 to 10.5 over 4 is 2.625, giving lines every 2.6 and, with 2 subdivisions,
        // ticks every 1.3. A result that is not finite or does not parse gives 0.
        a.line = line && std::isfinite(raw) ? *line : 0.0;
        a.tick = a.line / sub;
    }
    GraphAxis& xa = graph.xAxis();
    xa.manualTicks = true;
    // An X range of 25 gives 2.5, which rounds to the even 2, with ticks every 1. A range of 5 or
    // less rounds to 0, and so does a value that cannot be converted.
    xa.line = static_cast<double>(RoundHalfEven<std::int32_t>((xa.manualMax - xa.manualMin) / 10).value_or(0));
    xa.tick = xa.line / 2;
    graph.apply();
}

} // namespace corvane::plot
