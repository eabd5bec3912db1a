// The windows running on their own timers at execution speed 5, in the program's event loop (offscreen), as a user
// sees them: ticks per second, their share of the timer's limit (1000 a second on the 1 ms timer) and simulated
// time per second of wall time. The gravity drained tanks at their defaults, the column with both loops in PID, the
// 2x2 custom process with one constrained DMC driving both loops, and the furnace on its 100 ms timer; the tanks and
// the column also while recording the live-data file at storage rate 1 (a row every control sample; rows per
// second counted from the file). Each iteration runs the event loop for one second of wall time; the display and
// refresh timers run as in the program. A 1 ms timer whose ticks take well under a millisecond runs close to 1000
// ticks a second.
#include "Controller.h"
#include "ControllerArrayCells.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "SpeedFiveWindow.h"
#include "Ticker.h"
#include "TwoLoopDMC.h"
#include "procDistillation.h"
#include "procFurnace.h"
#include "procGDT.h"
#include "procMimo.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace corvane {
namespace {

void setControllerType(Controller& c, double type) {
    ControllerArray a("A");
    c.SaveControllerState(a);
    cell(a, CA::ControllerType) = type;
    c.LoadControllerState(a);
}

void bothLoopsPID(SimulationWindow&) {
    setControllerType(Controller1(), CA::PID);
    setControllerType(Controller2(), CA::PID);
}

// One DMC for both loops of the 2x2 process, every limit on (the benchmarks' two-loop DMC).
void constrainedDMC(SimulationWindow&) { bench::loadTwoLoopDMCIntoLoopOne(); }

void defaults(SimulationWindow&) {}

// Rows in the live-data file (its line ends).
long linesIn(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().count('\n');
}

template <typename Window>
void BM_FullSpeed(benchmark::State& state, void (*setUp)(SimulationWindow&), bool recording = false) {
    auto w = bench::openAtSpeedFive<Window>();
    setUp(*w);
    w->UpdateControllerDisplay();
    QTemporaryDir dir;
    const QString livePath = dir.filePath(QStringLiteral("live.dat"));
    if (recording) {
        ShellState& sh = shell();
        sh.LiveDataPath = livePath.toStdString();
        sh.StorageRate = 1;
        sh.NextStoreTime = 0.0;
        w->files().writeLiveDataHeader();
    }
    const long headerLines = linesIn(livePath);
    long ticks = 0;
    QObject::connect(&w->timer1(), &platform::Ticker::timeout, [&ticks] { ++ticks; });
    using Clock = std::chrono::steady_clock;
    double wall = 0.0, simulated = 0.0;
    long counted = 0;
    for (auto _ : state) {
        const long k0 = ticks;
        const double t0 = run().ProcessState.element(PS::SimTime);
        const auto c0 = Clock::now();
        w->timer1().setEnabled(true);
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
        QApplication::exec();
        w->timer1().setEnabled(false);
        wall += std::chrono::duration<double>(Clock::now() - c0).count();
        simulated += run().ProcessState.element(PS::SimTime) - t0;
        counted += ticks - k0;
    }
    if (wall > 0.0) {
        state.counters["ticks_per_s"] = static_cast<double>(counted) / wall;
        state.counters["of_limit"] = static_cast<double>(counted) / wall * std::max(1, w->timer1().interval()) / 1000.0;
        state.counters["sim_time_per_s"] = simulated / wall;
        if (recording)
            state.counters["rows_per_s"] = static_cast<double>(linesIn(livePath) - headerLines) / wall;
    }
    if (recording) {
        w->files().stopRecording();
        if (shell().LiveDataPath != "NoneSelected")
            state.SkipWithError("the recording stopped on a failure");
    }
    w->hide();
}
void BM_FullSpeedGDT(benchmark::State& state) { BM_FullSpeed<procGDT>(state, defaults); }
void BM_FullSpeedColumn(benchmark::State& state) { BM_FullSpeed<procDistillation>(state, bothLoopsPID); }
void BM_FullSpeedMimoConstrainedDMC(benchmark::State& state) { BM_FullSpeed<procMimo>(state, constrainedDMC); }
void BM_FullSpeedFurnace(benchmark::State& state) { BM_FullSpeed<procFurnace>(state, defaults); }
void BM_FullSpeedGDTRecording(benchmark::State& state) { BM_FullSpeed<procGDT>(state, defaults, true); }
void BM_FullSpeedColumnRecording(benchmark::State& state) { BM_FullSpeed<procDistillation>(state, bothLoopsPID, true); }
BENCHMARK(BM_FullSpeedGDT)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSpeedColumn)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSpeedMimoConstrainedDMC)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSpeedFurnace)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSpeedGDTRecording)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSpeedColumnRecording)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane
