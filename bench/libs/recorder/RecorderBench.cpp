// RECENT runs once per model integration step; an extraction runs when the plot window opens a run's history.
#include "CorvRecord.h"

#include <array>
#include <benchmark/benchmark.h>
#include <vector>

static void BM_Recent(benchmark::State& state) {
    double t = 0;
    std::array<double, 12> v{};
    for (std::size_t c = 0; c < v.size(); ++c)
        v[c] = 10.0 * static_cast<double>(c);
    for (auto _ : state) {
        // Time moves on by 1 before each call, so no two calls carry the same time.
        t += 1;
        v[1] = t * 0.5;
        RECENT(&t, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    }
}
BENCHMARK(BM_Recent);

static void BM_XYData(benchmark::State& state) {
    double t = 0;
    std::array<double, 12> v{};
    // Untimed fill: it leaves t at 15000, the time XYDATA is then given.
    for (int n = 0; n < 15000; ++n) {
        t += 1;
        v[0] = t;
        RECENT(&t, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    }
    // Room for eight curves of 3750 points, 8 x 3750 = 30000; XYDATA gets bare pointers without a
    // length, so too small a size here would go unnoticed.
    std::vector<float> X(30000), Y(30000);
    double dt = 1;
    for (auto _ : state) {
        XYDATA(&t, &dt, X.data(), Y.data());
        benchmark::DoNotOptimize(Y.data());
        // Makes pending writes to memory count as observed, so the stores cannot be dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_XYData);
