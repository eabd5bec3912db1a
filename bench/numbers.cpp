// Display formatting and text-to-number conversion run for every refreshed label and every entry.
#include "CommonProc.h"
#include "GeneralFunctions.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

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

// A settings line "1e" followed by 200,000 nines: one pass over the text, however long the number.
static void BM_ToNumberEndlessExponent(benchmark::State& state) {
    const std::string text = "1e" + std::string(static_cast<std::size_t>(state.range(0)), '9');
    for (auto _ : state)
        benchmark::DoNotOptimize(corvane::CommonProc::ToNumber(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ToNumberEndlessExponent)->Arg(2000)->Arg(200000)->Unit(benchmark::kMicrosecond);
