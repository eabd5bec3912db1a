// Display formatting and text-to-number conversion run for every refreshed label and every entry.
#include "CommonProc.h"
#include "GeneralFunctions.h"

#include <benchmark/benchmark.h>

static void BM_FormatByMagnitude(benchmark::State& state) {
    double v = 0.000123;
    for (auto _ : state) {
        benchmark::DoNotOptimize(corvane::GeneralFunctions::FormatByMagnitude(v));
        v = v * 1.7 + 0.01;
        if (v > 1e6)
            v = 0.000123;
    }
}
BENCHMARK(BM_FormatByMagnitude);

static void BM_ToNumber(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(corvane::CommonProc::ToNumber("  12 345.678 kg/h"));
}
BENCHMARK(BM_ToNumber);
