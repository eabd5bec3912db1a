// One column step runs once per integration step of the distillation window's tick.
#include "CorvRigDis.h"

#include <array>
#include <benchmark/benchmark.h>

static void BM_RigdistStep(benchmark::State& state) {
    std::array<double, 70> ps{};
    ps[0] = 6;
    ps[3] = 1;
    ps[4] = 1;
    ps[22] = 400;
    ps[23] = 800;
    ps[25] = 100;
    ps[45] = 100;
    ps[10] = 1;
    ps[30] = 1;
    RIGDIST(ps.data());
    for (auto _ : state) {
        RIGDIST(ps.data());
        benchmark::DoNotOptimize(ps[13]);
    }
}
BENCHMARK(BM_RigdistStep);
