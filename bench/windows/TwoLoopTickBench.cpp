// The tick of the distillation column and multi-tank windows at their defaults with both loops in PID, offscreen:
// ten control samples per tick (the column's ten model steps of a minute, the tanks' ten steps of 0.1 minute), both
// controllers, recorder, strip-chart append, the display refresh of the tick and the chart and gauge repaints at
// most every 20 ms. Execution speed 5: no pacing pause, so the time per tick is the computation alone.
#include "Controller.h"
#include "ControllerArrayCells.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "SpeedFiveWindow.h"
#include "Ticker.h"
#include "procDistillation.h"
#include "procFourTanksProc.h"
#include "procMimo.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace corvane {
namespace {

template <typename Window> void BM_TwoLoopWindowTick(benchmark::State& state) {
    ResetProgramState();
    Process::resetModuleState();
    Controller1().resetModuleState();
    Controller2().resetModuleState();
    shell().ExecutionSpeed = 5.0;
    auto w = std::make_unique<Window>();
    w->Form_Load();
    w->resize(725, 491);
    w->show();
    // Both loops in PID with the defaults' tuning.
    for (Controller* c : {&Controller1(), &Controller2()}) {
        ControllerArray a("A");
        c->SaveControllerState(a);
        cell(a, CA::ControllerType) = CA::PID;
        c->LoadControllerState(a);
    }
    w->UpdateControllerDisplay();
    w->refreshDisplay();
    using Clock = std::chrono::steady_clock;
    auto lastRepaint = Clock::now();
    for (auto _ : state) {
        w->timer1().fire();
        const auto now = Clock::now();
        if (now - lastRepaint >= std::chrono::milliseconds(20)) {
            w->refreshDisplay();
            lastRepaint = now;
        }
    }
    w->timer1().setEnabled(false);
    w->hide();
}
BENCHMARK(BM_TwoLoopWindowTick<procDistillation>)->Name("BM_ColumnWindowTick")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoLoopWindowTick<procFourTanksProc>)->Name("BM_MultiTankWindowTick")->Unit(benchmark::kMicrosecond);

// The 2x2 custom process window's whole tick with one constrained DMC driving both loops, offscreen, at speed 5:
// the process model, the DMC, the trend recorder, the strip-chart append, the display refresh of the tick and the
// chart and gauge repaints at most every 20 ms. The DMC's model (first order, tau 3, dead time 1, cross gains 0.3)
// is not the process's (the custom process's defaults: second order, gains 1.5 and 1, time constants 15 and 10):
// its predictions miss and the moves keep correcting. Moves are held within 1, so the set points, stepping
// every 100 ticks, drive most moves into their limits. Counters: the tick's median and 90th percentile (wall
// time) and the share of moves that met a limit.
void BM_TwoByTwoDMCWindowTick(benchmark::State& state) {
    const int P = static_cast<int>(state.range(0)), M = static_cast<int>(state.range(1));
    auto w = bench::openAtSpeedFive<procMimo>();
    bench::loadTwoLoopDMCIntoLoopOne(P, M);
    if (QDMCControlLaw::state().lastStatus != QDMCControlLaw::DMCStatus::Ready) {
        state.SkipWithError("model not built");
        return;
    }
    w->UpdateControllerDisplay();
    w->refreshDisplay();
    ProcessStateRecord& ps = run().ProcessState;
    static constexpr double sp1[4] = {60.0, 45.0, 55.0, 40.0}, sp2[4] = {40.0, 58.0, 45.0, 52.0};
    using Clock = std::chrono::steady_clock;
    auto lastRepaint = Clock::now();
    std::vector<double> ticks;
    long tick = 0, moves = 0, constrained = 0;
    for (auto _ : state) {
        if (tick % 100 == 0) {
            ps.element(PS::SetPoint1) = sp1[(tick / 100) % 4];
            ps.element(PS::SetPoint2) = sp2[(tick / 100) % 4];
        }
        ++tick;
        const auto began = Clock::now();
        w->timer1().fire();
        if (began - lastRepaint >= std::chrono::milliseconds(20)) {
            w->refreshDisplay();
            lastRepaint = began;
        }
        ticks.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
        ++moves;
        constrained += QDMCControlLaw::state().move.NACT > 0;
    }
    w->timer1().setEnabled(false);
    w->hide();
    if (!ticks.empty()) {
        std::sort(ticks.begin(), ticks.end());
        state.counters["tick median us"] = ticks[ticks.size() / 2];
        state.counters["tick p90 us"] = ticks[static_cast<std::size_t>(static_cast<double>(ticks.size() - 1) * 0.9)];
        state.counters["last move constrained %"] = 100.0 * static_cast<double>(constrained) / moves;
    }
}
BENCHMARK(BM_TwoByTwoDMCWindowTick)->Args({22, 6})->Args({65, 15})->ArgNames({"P", "M"})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvane
