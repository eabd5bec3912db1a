// One MIMO call runs once per integration step of the two-by-two window's tick.
#include "CorvMimo.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

double& cell(std::array<double, 400>& m, int row, int col) {
    return m[static_cast<std::size_t>((row - 1) + 50 * (col - 1))];
}

// The program's default model: six overdamped channels with two lags each, ranges 0 to 100 starting at 50.
// With scheduled forms every channel runs its three levels and blends them.
std::array<double, 400> model(double form) {
    std::array<double, 400> m{};
    for (int c = 1; c <= 6; ++c) {
        cell(m, 1, c) = form;
        const bool disturbance = c >= 5;
        const double gain[3] = {c == 2 || c == 3 ? 0.5 : 1, c == 2 || c == 3 ? 1 : 1.5, c == 2 || c == 3 ? 1.5 : 2};
        for (int L = 0; L < 3; ++L) {
            cell(m, 15 + 9 * L, c) = gain[L];
            cell(m, 16 + 9 * L, c) = (disturbance ? 1000 : 10) * (1 + 0.5 * L);
            cell(m, 17 + 9 * L, c) = (disturbance ? 100 : 5) * (1 + L);
            cell(m, 19 + 9 * L, c) = 3 + L; // dead time
            cell(m, 21 + 9 * L, c) = (disturbance ? 1000 : 10) * (1 + 0.5 * L);
            cell(m, 22 + 9 * L, c) = 0.5 + 0.1 * L;
        }
    }
    for (int c = 2; c <= 7; ++c) {
        cell(m, c, 1) = 20;
        cell(m, c, 2) = 50;
        cell(m, c, 3) = 80;
    }
    for (int col = 1; col <= 3; ++col)
        for (int base : {8, 11}) {
            cell(m, base, col) = 0;
            cell(m, base + 1, col) = 100;
            cell(m, base + 2, col) = 50;
        }
    return m;
}

void stepLoop(benchmark::State& state, double form) {
    auto m = model(form);
    SETMIMO(m.data());
    std::array<double, 70> ps{};
    ps[3] = 1;
    ps[4] = 1;
    ps[10] = 1;
    ps[30] = 1;
    double type1 = 1, type2 = 1;
    MIMO(ps.data(), &type1, &type2); // initialise
    ps[11] = 55;
    ps[31] = 45;
    for (auto _ : state) {
        MIMO(ps.data(), &type1, &type2);
        benchmark::DoNotOptimize(ps[13]);
    }
}

void BM_MimoStepLinear(benchmark::State& state) { stepLoop(state, 0); }
void BM_MimoStepScheduled(benchmark::State& state) { stepLoop(state, 1); }

} // namespace

BENCHMARK(BM_MimoStepLinear);
BENCHMARK(BM_MimoStepScheduled);
