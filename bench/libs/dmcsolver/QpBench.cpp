// QPDMC1 on the DMC controller's own problem size: 200 variables, 4800 rows (column by column, leading
// dimensions 4800 and 200), of which only the blocks of the horizons in use are filled, for a constrained move
// after a set-point step with a handful of move limits active.
#include "CorvDMC.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int kVars = 200, kRows = 4800;

struct DmcProblem {
    std::vector<double> Q = std::vector<double>(static_cast<std::size_t>(kRows) * kVars, 0.0);
    std::vector<double> b = std::vector<double>(kRows, 0.0);
    std::vector<double> g = std::vector<double>(kVars, 0.0);
    std::vector<double> H = std::vector<double>(static_cast<std::size_t>(kVars) * kVars, 0.0);
    double& q(int r, int c) { return Q[static_cast<std::size_t>(r) + static_cast<std::size_t>(c) * kRows]; }
    double& h(int r, int c) { return H[static_cast<std::size_t>(r) + static_cast<std::size_t>(c) * kVars]; }
};

// The move problem of numU COs and numY PVs with first-order channels S_ij(k) = K_ij (1 - e^(-k/tau_ij)):
// dynamic matrix A, H = A'A + lambda I, g = -A'E for a set-point error E, and the DMC's row blocks (move, CO
// and PV limits). Rows beyond 4n + 2q and variables beyond n stay zero.
DmcProblem makeProblem(int numU, int numY, int P, int M, double moveLimit, bool limitsOn) {
    const double K[2][2] = {{1.0, 0.4}, {0.3, 0.8}};
    const double tau[2][2] = {{5.0, 8.0}, {6.0, 4.0}};
    const double E[2] = {1.0, -0.5};
    const double lambda = 0.1, co = 50.0, coMin = 0.0, coMax = 100.0, pvMin = -10.0, pvMax = 10.0;
    const int n = numU * M, q = numY * P;
    std::vector<double> A(static_cast<std::size_t>(q) * n, 0.0); // q x n, column by column
    auto a = [&](int r, int c) -> double& { return A[static_cast<std::size_t>(r) + static_cast<std::size_t>(c) * q]; };
    for (int i = 0; i < numU; ++i)
        for (int j = 0; j < numY; ++j)
            for (int k = 0; k < P; ++k)
                for (int m = 0; m <= k && m < M; ++m)
                    a(j * P + k, i * M + m) = K[i][j] * (1.0 - std::exp(-(k - m + 1) / tau[i][j]));

    DmcProblem p;
    for (int c1 = 0; c1 < n; ++c1) {
        for (int c2 = 0; c2 < n; ++c2) {
            double s = c1 == c2 ? lambda : 0.0;
            for (int r = 0; r < q; ++r)
                s += a(r, c1) * a(r, c2);
            p.h(c1, c2) = s;
        }
        double s = 0.0;
        for (int r = 0; r < q; ++r)
            s += a(r, c1) * E[r / P];
        p.g[static_cast<std::size_t>(c1)] = -s;
    }
    if (!limitsOn)
        return p;
    for (int i = 0; i < numU; ++i)
        for (int m = 0; m < M; ++m) {
            const int c = i * M + m;
            p.q(c, c) = -1.0;
            p.b[static_cast<std::size_t>(c)] = -moveLimit;
            p.q(n + c, c) = 1.0;
            p.b[static_cast<std::size_t>(n + c)] = -moveLimit;
            for (int m2 = 0; m2 <= m; ++m2) {
                p.q(2 * n + c, i * M + m2) = -1.0;
                p.q(3 * n + c, i * M + m2) = 1.0;
            }
            p.b[static_cast<std::size_t>(2 * n + c)] = co - coMax;
            p.b[static_cast<std::size_t>(3 * n + c)] = coMin - co;
        }
    for (int r = 0; r < q; ++r) {
        for (int c = 0; c < n; ++c) {
            p.q(4 * n + r, c) = -a(r, c);
            p.q(4 * n + q + r, c) = a(r, c);
        }
        p.b[static_cast<std::size_t>(4 * n + r)] = std::min(0.0, 0.0 - pvMax); // free response 0
        p.b[static_cast<std::size_t>(4 * n + q + r)] = std::min(0.0, pvMin - 0.0);
    }
    return p;
}

void runQp(benchmark::State& state, DmcProblem p) {
    double mode = 0, nvar = kVars, ncon = kRows, neq = 0, lda = kRows, ldh = kVars, diag = 0, nact = 0, iercd = 0;
    std::vector<double> sol(kVars), iact(200), alamda(kVars);
    QPDMC1(&mode, &nvar, &ncon, &neq, p.Q.data(), &lda, p.b.data(), p.g.data(), p.H.data(), &ldh, &diag, sol.data(),
           &nact, iact.data(), alamda.data(), &iercd);
    mode = 1;
    for (auto _ : state) {
        iercd = 0;
        std::fill(sol.begin(), sol.end(), 0.0);
        QPDMC1(&mode, &nvar, &ncon, &neq, p.Q.data(), &lda, p.b.data(), p.g.data(), p.H.data(), &ldh, &diag, sol.data(),
               &nact, iact.data(), alamda.data(), &iercd);
        benchmark::DoNotOptimize(sol.data());
    }
    state.counters["IERCD"] = iercd;
    state.counters["NACT"] = nact;
    state.counters["firstMove"] = sol[0];
}

// One CO and one PV, P 30, M 10: 100 rows in use; move limits +-0.3 hold the first moves.
void BM_QPDMC1_OneLoop(benchmark::State& state) { runQp(state, makeProblem(1, 1, 30, 10, 0.3, true)); }
BENCHMARK(BM_QPDMC1_OneLoop)->Unit(benchmark::kMicrosecond);

// Two COs and two PVs, P 65, M 15: 30 variables and 380 rows in use; move limits +-0.2.
void BM_QPDMC1_TwoLoops(benchmark::State& state) { runQp(state, makeProblem(2, 2, 65, 15, 0.2, true)); }
BENCHMARK(BM_QPDMC1_TwoLoops)->Unit(benchmark::kMicrosecond);

// Every limit set relaxed (all 4800 rows zero): the fixed cost of reading the arrays.
void BM_QPDMC1_AllRelaxed(benchmark::State& state) { runQp(state, makeProblem(2, 2, 65, 15, 0.2, false)); }
BENCHMARK(BM_QPDMC1_AllRelaxed)->Unit(benchmark::kMicrosecond);

// The largest program the DMC can pose: two loops, P 1000, M 100, so all 200 variables and 4800 rows in use.
void BM_QPDMC1_LargestHorizons(benchmark::State& state) { runQp(state, makeProblem(2, 2, 1000, 100, 0.2, true)); }
BENCHMARK(BM_QPDMC1_LargestHorizons)->Unit(benchmark::kMillisecond);
} // namespace
