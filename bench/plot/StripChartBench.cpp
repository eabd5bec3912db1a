// The strip chart inside the simulation tick: one appended point (with and without a widening), and one
// full drawing of 751 points of the three single-loop curves, as the display timer makes it.
#include "ProgramState.h"
#include "StripChart.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <qcustomplot.h>

using namespace corvane;
using namespace corvane::PlottingFunctions;

namespace {

void setPoint(int a, double amplitude) {
    auto& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 1;
    ps.element(PS::SimTime) = 20.0 * a;
    ps.element(PS::SetPoint1) = 50;
    ps.element(PS::ProcessVariable1) = 50 + amplitude * std::sin(a * 0.01);
    ps.element(PS::ControllerOutput1) = 40 + amplitude * std::cos(a * 0.01);
}

// Values inside the axes: the append and the range checks, no new ranges.
void BM_AppendSingleLoop(benchmark::State& state) {
    plot::StripChartData chart;
    chart.setPointsToGraph(100);
    SetUpStripChartSingleLoop(chart, 40, 50);
    const LoopManualQuery automatic = [](int) { return false; };
    setPoint(0, 30);
    RescaleStripChartSingleLoop(chart);
    int a = 0;
    for (auto _ : state) {
        setPoint(++a, 1.0);
        AppendStripPointSingleLoop(chart, automatic);
    }
    benchmark::DoNotOptimize(chart.version());
}
BENCHMARK(BM_AppendSingleLoop);

// Every point leaves its axis: the append plus one range computation over 750 visible points.
void BM_AppendSingleLoopWidening(benchmark::State& state) {
    plot::StripChartData chart;
    chart.setPointsToGraph(750);
    SetUpStripChartSingleLoop(chart, 40, 50);
    const LoopManualQuery automatic = [](int) { return false; };
    int a = 0;
    for (auto _ : state) {
        setPoint(++a, 1.0);
        run().ProcessState.element(PS::ProcessVariable1) = 60.0;
        // Narrow the PV axis again so that this point leaves it.
        chart.setManualRangeY(0, 49.0, 51.0);
        AppendStripPointSingleLoop(chart, automatic);
    }
    benchmark::DoNotOptimize(chart.version());
}
BENCHMARK(BM_AppendSingleLoopWidening);

// One display refresh with all 750 points in view: values copied into the graph, labels, replot.
void BM_FullReplotSingleLoop(benchmark::State& state) {
    plot::StripChart chart;
    chart.resize(640, 360);
    chart.data().setPointsToGraph(750);
    SetUpStripChartSingleLoop(chart, 40, 50);
    const LoopManualQuery automatic = [](int) { return false; };
    for (int a = 1; a <= 751; ++a) {
        setPoint(a, 10.0);
        AppendStripPointSingleLoop(chart, automatic);
    }
    chart.refreshDisplay();
    int a = 751;
    for (auto _ : state) {
        state.PauseTiming();
        setPoint(++a, 10.0);
        AppendStripPointSingleLoop(chart, automatic);
        state.ResumeTiming();
        chart.refreshDisplay();
    }
}
BENCHMARK(BM_FullReplotSingleLoop)->Unit(benchmark::kMicrosecond);

} // namespace
