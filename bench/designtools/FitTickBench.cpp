// A whole two-start fit of a 5000-row first-order-plus-dead-time step test through the design tools' fit
// sequence, as the window's timer drives it: the start, then ticks back to back with the real clock and the
// 8 ms budget until the fit is stored. Reports the ticks, the FITTING calls per tick and the longest tick; the
// time per iteration is the whole fit. Noise-free and with noise.
#include "Analytic.h"
#include "CorvTools.h"
#include "FitDriver.h"
#include "FitSequence.h"
#include "ProgramState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

using namespace corvane;
using Clock = std::chrono::steady_clock;

// Gain 2, time constant 200 and dead time 3.4 sample intervals; CO steps at row 500. With noise: uniform in
// +-0.2 PV units (a tenth of the 20-unit response), from a fixed linear congruential sequence.
fitdriver::DesignArray fopdt5000(bool noisy) {
    std::vector<double> noise;
    if (noisy) {
        std::uint32_t x = 12345;
        for (int i = 0; i < 5000; ++i) {
            x = x * 1664525u + 1013904223u;
            noise.push_back(0.4 * (static_cast<double>(x >> 8) / static_cast<double>(1u << 24)) - 0.2);
        }
    }
    return fittest::stepTest({2, 2.0, 200.0, 0, 0, 3.4}, 5000, 1.0, 500, 50.0, 60.0, 100.0, 0.0, noise);
}

void BM_FitThroughTicks(benchmark::State& state) {
    auto data = fopdt5000(state.range(0) != 0);
    const fitdriver::CorvToolsApi api{&SETKMOD, &SETDATA, &INITZAR, &INITGUE, &FITTING, &FINADEFI, &PLOTDATA};
    double code = 2.0;
    SETKMOD(&code);
    fitdriver::loadData(api, data);
    DesignToolsState& d = designTools();
    d.ModelOrder = 2;
    d.DataTMax = data.at(data.rows, 1);

    int ticks = 0, calls = 0;
    Clock::duration longest{};
    for (auto _ : state) {
        bool running = true;
        FitSequence::Steps steps;
        steps.showProgress = [] {};
        steps.finishFit = [] { ConcludeFit(); };
        steps.refitChoice = [] { return 0; };
        steps.stopTimer = [&running] { running = false; };
        FitSequence fit(
            std::move(steps), [] { return Clock::now(); }, std::chrono::milliseconds(8));
        fit.start();
        ticks = calls = 0;
        longest = {};
        while (running) {
            const auto began = Clock::now();
            fit.tick();
            longest = std::max(longest, Clock::now() - began);
            ++ticks;
            calls += fit.lastTickCalls();
        }
        benchmark::DoNotOptimize(d.FitResults(2, 5));
    }
    state.counters["ticks"] = ticks;
    state.counters["calls per tick"] = ticks ? static_cast<double>(calls) / ticks : 0.0;
    state.counters["longest tick ms"] = std::chrono::duration<double, std::milli>(longest).count();
    state.counters["K"] = d.FitResults(2, d.ShownFit(2) == 2 ? 11 : 5);
}
BENCHMARK(BM_FitThroughTicks)->Arg(0)->Arg(1)->ArgName("noise")->Unit(benchmark::kMillisecond);

} // namespace
