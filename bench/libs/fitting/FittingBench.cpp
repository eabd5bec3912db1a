// Model-fitting library on a first-order-plus-dead-time step test of 5000 rows: a whole fit from the initial
// guesses to convergence, and one Levenberg-Marquardt iteration (one FITTING call). Then the whole two-start
// fit as the design tools run it (data, both sets of initial guesses, both fits, conversion and curves) for
// first and second order plus dead time on 600 and 5000 rows: the time per iteration is the pair.
#include "Analytic.h"
#include "CorvTools.h"
#include "FitDriver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace corvane;

const fitdriver::CorvToolsApi kApi{&SETKMOD, &SETDATA, &INITZAR, &INITGUE, &FITTING, &FINADEFI, &PLOTDATA};

// Gain 2, time constant 200 and dead time 3.4 sample intervals; CO steps at row 500.
fitdriver::DesignArray fopdt5000() { return fittest::stepTest({2, 2.0, 200.0, 0, 0, 3.4}, 5000, 1.0, 500); }

void prepare(fitdriver::DesignArray& d) {
    double code = 2.0;
    SETKMOD(&code);
    fitdriver::loadData(kApi, d);
}

void BM_Fopdt5000FromInitgueToConvergence(benchmark::State& state) {
    auto d = fopdt5000();
    prepare(d);
    int calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        double fit = 1.0;
        INITZAR(&fit);
        state.ResumeTiming();
        fitdriver::Params p{};
        double out = 0.0, reserved = 0.0, flag = 0.0;
        INITGUE(p.data(), &out, &reserved, &flag);
        const auto r = fitdriver::runFit(kApi, p, 1);
        calls = r.calls;
        benchmark::DoNotOptimize(p);
    }
    state.counters["FITTING calls"] = calls;
}
BENCHMARK(BM_Fopdt5000FromInitgueToConvergence)->Unit(benchmark::kMillisecond);

void BM_OneFittingCall(benchmark::State& state) {
    auto d = fopdt5000();
    prepare(d);
    double fit = 1.0;
    INITZAR(&fit);
    fitdriver::Params p{};
    double out = 0.0, reserved = 0.0, flag = 0.0;
    INITGUE(p.data(), &out, &reserved, &flag);
    double status = 0.0, iteration = 1.0, done = 0.0;
    FITTING(p.data(), &status, &iteration, &done); // the restart
    iteration = 2.0;
    for (auto _ : state) {
        FITTING(p.data(), &status, &iteration, &done); // one trial pass over 5001 rows
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_OneFittingCall)->Unit(benchmark::kMicrosecond);

// Step tests of the two-start fits: CO steps at a tenth of the rows; the time constants scale with the rows.
fitdriver::DesignArray twoStartData(int code, int rows) {
    const double scale = rows / 5000.0;
    const fittest::ModelSpec m = code == 2 ? fittest::ModelSpec{2, 2.0, 200.0 * scale, 0, 0, 3.4}
                                           : fittest::ModelSpec{6, 2.0, 150.0 * scale, 50.0 * scale, 0, 3.4};
    return fittest::stepTest(m, rows, 1.0, rows / 10);
}

void BM_TwoStartFit(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    auto d = twoStartData(code, static_cast<int>(state.range(1)));
    fitdriver::PairOutcome r;
    for (auto _ : state) {
        r = fitdriver::runFitPair(kApi, d, code);
        benchmark::DoNotOptimize(r);
    }
    state.counters["FITTING calls"] = r.fit1.calls + r.fit2.calls;
    state.counters["K"] = r.params[r.params[2] == 2.0 ? 10 : 4];
}
// Code 2: first order plus dead time; code 6: second order plus dead time.
BENCHMARK(BM_TwoStartFit)
    ->Args({2, 600})
    ->Args({2, 5000})
    ->Args({6, 600})
    ->Args({6, 5000})
    ->ArgNames({"code", "rows"})
    ->Unit(benchmark::kMillisecond);

} // namespace
