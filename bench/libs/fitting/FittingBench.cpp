// Model-fitting library on a first-order-plus-dead-time step test of 5000 rows: a whole fit from the initial
// guesses to convergence, and one Levenberg-Marquardt iteration (one FITTING call). Then the whole two-start
// fit as the design tools run it (data, both sets of initial guesses, both fits, conversion and curves) for
// first and second order plus dead time on 600 and 5000 rows, noise-free and noisy, one and two CO steps: the
// time per iteration is the pair. Last, one curvature pass of a main fit on the noisy pairs, with the number of
// such passes the two main fits make one after another (each pass starts from what the one before decided).
#include "Analytic.h"
#include "CorvTools.h"
#include "EngineHarness.h"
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

// Step tests of the two-start fits: CO steps from 50 to 60 at a tenth of the rows (one step), or also back to 50
// at 55 % of the rows (two steps); the time constants scale with the rows. Noisy: uniform noise in +-0.4 PV units
// (a fiftieth of the 20-unit response) from a fixed sequence, the same on every run.
fitdriver::DesignArray twoStartData(int code, int rows, int steps, bool noisy) {
    const double scale = rows / 5000.0;
    const fittest::ModelSpec m = code == 2 ? fittest::ModelSpec{2, 2.0, 200.0 * scale, 0, 0, 3.4}
                                           : fittest::ModelSpec{6, 2.0, 150.0 * scale, 50.0 * scale, 0, 3.4};
    std::vector<double> t(static_cast<std::size_t>(rows)), co(t.size());
    for (int k = 0; k < rows; ++k) {
        t[static_cast<std::size_t>(k)] = k;
        const bool up = k + 1 > rows / 10 && (steps == 1 || k + 1 <= rows * 55 / 100);
        co[static_cast<std::size_t>(k)] = up ? 60.0 : 50.0;
    }
    return fittest::testOnTimes(m, t, co, 100.0, noisy ? fittest::uniformNoise(rows, 0.4) : std::vector<double>{});
}

void runTwoStart(benchmark::State& state, bool noisy) {
    const int code = static_cast<int>(state.range(0));
    auto d = twoStartData(code, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), noisy);
    fitdriver::PairOutcome r;
    for (auto _ : state) {
        r = fitdriver::runFitPair(kApi, d, code);
        benchmark::DoNotOptimize(r);
    }
    state.counters["FITTING calls"] = r.fit1.calls + r.fit2.calls;
    state.counters["K"] = r.params[r.params[2] == 2.0 ? 10 : 4];
}

// The whole two-start fit, both sets of initial guesses included, on noise-free data.
void BM_TwoStartFitWithGuessesNoiseFree(benchmark::State& state) { runTwoStart(state, false); }
// The same on noisy data: the figures set against other least-squares fitters.
void BM_TwoStartFitWithGuessesNoisy(benchmark::State& state) { runTwoStart(state, true); }

// Code 2: first order plus dead time; code 6: second order plus dead time.
BENCHMARK(BM_TwoStartFitWithGuessesNoiseFree)
    ->Args({2, 600, 1})
    ->Args({2, 5000, 1})
    ->Args({6, 600, 1})
    ->Args({6, 5000, 1})
    ->ArgNames({"code", "rows", "steps"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoStartFitWithGuessesNoisy)
    ->ArgsProduct({{2, 6}, {600, 5000}, {1, 2}})
    ->ArgNames({"code", "rows", "steps"})
    ->Unit(benchmark::kMillisecond);

// One Levenberg-Marquardt curvature pass at the fitted parameters of the noisy pair, on an engine of its own.
// Counters: the curvature passes of fit 1 and fit 2 (guess stages left out), and those passes times the time of
// one: what the two main fits take at the least, whatever the guesses cost.
void BM_MainFitPassOfTheNoisyPair(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const auto d = twoStartData(code, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), true);
    auto e = fittest::engineWith(d, code);
    fitdriver::Params p{};
    p[0] = -1.0;
    long passes = 0;
    for (double fit : {1.0, 2.0}) {
        e->INITZAR(&fit);
        double out = 0.0, flag = 0.0;
        e->INITGUE(p.data(), &out, &flag);
        const long before = e->resp.CurvaturePasses;
        double status = 0.0;
        for (int it = 1; it <= 10001; ++it) {
            double iteration = it, done = 0.0;
            e->FITTING(p.data(), &status, &iteration, &done);
            if (status > 0.0 || (fit == 2.0 && done == 1.0))
                break;
        }
        passes += e->resp.CurvaturePasses - before;
    }
    fitting::Matrix6 M{"M"};
    fitting::Vector6 g{"g"};
    double chisq = 0.0;
    for (auto _ : state) {
        e->BuildCurvature(e->st.ParamTable, M, g, chisq);
        benchmark::DoNotOptimize(chisq);
    }
    state.counters["main-fit passes"] = static_cast<double>(passes);
    state.counters["passes x pass (s)"] = benchmark::Counter(
        1.0 / static_cast<double>(passes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MainFitPassOfTheNoisyPair)
    ->ArgsProduct({{2, 6}, {600, 5000}, {1, 2}})
    ->ArgNames({"code", "rows", "steps"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
