// The tick of the gravity drained tanks, heat exchanger and pumped tank windows at their default settings
// (T = dt = 1 s: ten control samples of one model step), and of the single-loop and 2x2 custom process windows at
// their default models (T = dt = 0.1 time units, ten samples of one step), offscreen: models, controllers, recorder,
// strip-chart append, the display refresh of the tick, and the
// chart and gauge repaints at most every 20 ms as the display timer does in the program, and the paints of the labels
// the ticks changed. Execution speed 5: no pacing
// pause, so the time per tick is the computation alone; it must stay well below the 1 ms timer period.
#include "Controller.h"
#include "PlottingFunctions.h"
#include "Process.h"
#include "ProgramState.h"
#include "SimulationRun.h"
#include "SingleLoopProfile.h"
#include "StripChartData.h"
#include "Ticker.h"
#include "procCSTR.h"
#include "procDAP.h"
#include "procFurnace.h"
#include "procGDT.h"
#include "procHeatEx.h"
#include "procMimo.h"
#include "procPumpTank.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace corvane {
namespace {

// Counts the paints of a widget, to show that the label repaints are part of what is measured.
struct PaintCounter : QObject {
    long count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The same measure for every case-study window on the template.
template <typename Window> void BM_WindowTick(benchmark::State& state) {
    ResetProgramState();
    Process::resetModuleState();
    Controller1().resetModuleState();
    Controller2().resetModuleState();
    shell().ExecutionSpeed = 5.0;
    PaintCounter paints;
    auto w = std::make_unique<Window>();
    w->Form_Load();
    w->resize(725, 491);
    w->show();
    w->refreshDisplay();
    paints.count = 0;
    w->clockLabel()->installEventFilter(&paints);
    using Clock = std::chrono::steady_clock;
    auto lastRepaint = Clock::now();
    auto lastPaint = lastRepaint;
    const double t0 = run().ProcessState.element(PS::SimTime);
    for (auto _ : state) {
        w->timer1().fire();
        const auto now = Clock::now();
        // The window system paints the labels and boxes a tick changed at its own pace (a few milliseconds); here the
        // whole inner area is rendered every 5 ms, which costs at least as much.
        if (now - lastPaint >= std::chrono::milliseconds(5)) {
            benchmark::DoNotOptimize(w->centralWidget()->grab());
            lastPaint = now;
        }
        // The display timer: chart and gauges redrawn at most every 20 ms.
        if (now - lastRepaint >= std::chrono::milliseconds(20)) {
            w->refreshDisplay();
            lastRepaint = now;
        }
    }
    // Simulated time per tick (the custom window starts at its pre-filled time; its first tick restarts at 0).
    const double t1 = run().ProcessState.element(PS::SimTime);
    state.counters["sim_time_per_tick"] =
        state.iterations() > 1 ? (t1 - std::max(t0, 0.0)) / static_cast<double>(state.iterations()) : 0.0;
    state.counters["clock_paints"] = static_cast<double>(paints.count);
    w->timer1().setEnabled(false);
    w->hide();
}
BENCHMARK(BM_WindowTick<procGDT>)->Name("BM_GDTWindowTick")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowTick<procHeatEx>)->Name("BM_HeatExWindowTick")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowTick<procPumpTank>)->Name("BM_PumpTankWindowTick")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowTick<procDAP>)->Name("BM_DAPWindowTick")->Unit(benchmark::kMicrosecond);
// The 2x2 custom process's model view at its defaults (T = dt = 0.1: ten samples of one step of six channels).
BENCHMARK(BM_WindowTick<procMimo>)->Name("BM_MimoWindowTick")->Unit(benchmark::kMicrosecond);
// The furnace at its defaults: ten model steps of the 100 ms tick with the temperature controller, the minimum-air
// override, the ratio station, the recorder, the display refresh and the flame.
BENCHMARK(BM_WindowTick<procFurnace>)->Name("BM_FurnaceWindowTick")->Unit(benchmark::kMicrosecond);
// The jacketed reactor at its defaults (single loop).
BENCHMARK(BM_WindowTick<procCSTR>)->Name("BM_ReactorWindowTick")->Unit(benchmark::kMicrosecond);

// The same tick without the window: the engine alone (model, controller, recorder, chart data).
void BM_GDTRunTickOnly(benchmark::State& state) {
    ResetProgramState();
    Process::resetModuleState();
    Controller1().resetModuleState();
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 1;
    ps.element(PS::SimTime) = 0.0;
    Process::StepProcess(ps);
    ps.element(PS::NoiseSpan1) = 0.5;
    auto chart = std::make_unique<plot::StripChartData>();
    PlottingFunctions::SetUpStripChartSingleLoop(*chart, ps.element(PS::ControllerOutput1),
                                                 ps.element(PS::ProcessVariable1));
    ControllerArray a = controllers().GDTController;
    Controller1().LoadControllerState(a);
    SimulationRun r(singleLoopProfile({6.0, 6.2, 22.0}, chart.get(), {}));
    for (auto _ : state)
        benchmark::DoNotOptimize(r.tick());
}
BENCHMARK(BM_GDTRunTickOnly)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvane
