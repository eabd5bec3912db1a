// A whole two-start fit of a 5000-row step test through the design tools' fit sequence, as the window drives
// it: the Start (INITZAR and the initial guesses, which run beside the window), then ticks back to back with
// the real clock and the 8 ms budget until the fit is stored (a tick that finds the guesses still running makes
// no call; the loop then waits 0.1 ms). The time per iteration is the whole fit, both sets of initial guesses
// included. Reports the ticks that made calls, the FITTING calls per such tick, the longest tick and the time
// the Start itself took (what the click blocks the window for). First and second order plus dead time,
// noise-free and with noise.
#include "Analytic.h"
#include "CorvTools.h"
#include "FitDriver.h"
#include "FitSequence.h"
#include "ProgramState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

using namespace corvane;
using Clock = std::chrono::steady_clock;

// Code 2: gain 2, time constant 200, dead time 3.4 sample intervals. Code 6: gain 2, time constants 150 and 50,
// the same dead time. CO steps at row 500. With noise: uniform in +-0.2 PV units (a hundredth of the 20-unit
// response), from a fixed linear congruential sequence.
fitdriver::DesignArray stepTest5000(int code, bool noisy) {
    std::vector<double> noise;
    if (noisy) {
        std::uint32_t x = 12345;
        for (int i = 0; i < 5000; ++i) {
            x = x * 1664525u + 1013904223u;
            noise.push_back(0.4 * (static_cast<double>(x >> 8) / static_cast<double>(1u << 24)) - 0.2);
        }
    }
    const fittest::ModelSpec m =
        code == 2 ? fittest::ModelSpec{2, 2.0, 200.0, 0, 0, 3.4} : fittest::ModelSpec{6, 2.0, 150.0, 50.0, 0, 3.4};
    return fittest::stepTest(m, 5000, 1.0, 500, 50.0, 60.0, 100.0, 0.0, noise);
}

void BM_WholeFitThroughTicksWithGuesses(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    auto data = stepTest5000(code, state.range(1) != 0);
    const fitdriver::CorvToolsApi api{&SETKMOD, &SETDATA, &INITZAR, &INITGUE, &FITTING, &FINADEFI, &PLOTDATA};
    double c = code;
    SETKMOD(&c);
    fitdriver::loadData(api, data);
    DesignToolsState& d = designTools();
    d.ModelOrder = code;
    d.DataTMax = data.at(data.rows, 1);

    int ticks = 0, calls = 0;
    Clock::duration longest{}, startTook{};
    for (auto _ : state) {
        bool running = true;
        FitSequence::Steps steps;
        steps.showProgress = [] {};
        steps.finishFit = [] { ConcludeFit(); };
        steps.refitChoice = [] { return 0; };
        steps.stopTimer = [&running] { running = false; };
        FitSequence fit(
            std::move(steps), [] { return Clock::now(); }, std::chrono::milliseconds(8), true);
        const auto began = Clock::now();
        fit.start();
        startTook = Clock::now() - began;
        ticks = calls = 0;
        longest = {};
        while (running) {
            const auto tickBegan = Clock::now();
            fit.tick();
            longest = std::max(longest, Clock::now() - tickBegan);
            if (fit.lastTickCalls() > 0) {
                ++ticks;
                calls += fit.lastTickCalls();
            } else if (fit.guessing()) {
                std::this_thread::sleep_for(std::chrono::microseconds(100)); // the guesses are still running
            }
        }
        benchmark::DoNotOptimize(d.FitResults(code, 5));
    }
    state.counters["calling ticks"] = ticks;
    state.counters["calls per calling tick"] = ticks ? static_cast<double>(calls) / ticks : 0.0;
    state.counters["longest tick ms"] = std::chrono::duration<double, std::milli>(longest).count();
    state.counters["start ms"] = std::chrono::duration<double, std::milli>(startTook).count();
    state.counters["K"] = d.FitResults(code, d.ShownFit(code) == 2 ? 11 : 5);
}
BENCHMARK(BM_WholeFitThroughTicksWithGuesses)
    ->ArgsProduct({{2, 6}, {0, 1}})
    ->ArgNames({"code", "noise"})
    ->Unit(benchmark::kMillisecond);

} // namespace
