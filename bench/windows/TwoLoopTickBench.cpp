// The tick of the distillation column and multi-tank windows at their defaults with both loops in PID, offscreen:
// ten control samples per tick (the column's ten model steps of a minute, the tanks' ten steps of 0.1 minute), both
// controllers, recorder, strip-chart append, the display refresh of the tick and the chart and gauge repaints at
// most every 20 ms. Execution speed 5: no pacing pause, so the time per tick is the computation alone.
#include "Controller.h"
#include "Process.h"
#include "ProgramState.h"
#include "Ticker.h"
#include "procDistillation.h"
#include "procFourTanksProc.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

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

} // namespace
} // namespace corvane
