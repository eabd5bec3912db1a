// QPDMC1 on the DMC's move programs posed as the controller poses them: the n = numU M moves and the 4n + 2q rows
// of move, CO and PV limits in use (the rest of the fixed 200 x 4800 store is never passed). Single programs solved
// over and over (every solve after the first keeps A and H and starts from the same active set), and a sequence of
// moves whose errors, free responses and COs wander (the active set changes now and then), as a running
// controller sees them.
#include "DmcProgram.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qptest;

struct Outputs {
    std::vector<double> sol, iact, alamda;
    double diag = 0, nact = 0, iercd = 0;
};

void call(Problem& p, Outputs& o) {
    double mode = 1, nvar = p.nvar, ncon = p.ncon, neq = p.neq, lda = p.lda, ldh = p.ldh;
    o.sol.assign(static_cast<std::size_t>(p.nvar), 0.0);
    o.alamda.assign(static_cast<std::size_t>(p.nvar), 0.0);
    o.iact.assign(CorvDMC_IactSize, 0.0);
    o.iercd = 0;
    QPDMC1(&mode, &nvar, &ncon, &neq, p.A.data(), &lda, p.B.data(), p.G.data(), p.H.data(), &ldh, &o.diag, o.sol.data(),
           &o.nact, o.iact.data(), o.alamda.data(), &o.iercd);
}

void runQp(benchmark::State& state, Problem p) {
    Outputs o;
    for (auto _ : state) {
        call(p, o);
        benchmark::DoNotOptimize(o.sol.data());
    }
    state.counters["IERCD"] = o.iercd;
    state.counters["NACT"] = o.nact;
    state.counters["firstMove"] = o.sol[0];
}

// One CO and one PV, P 30, M 10: 100 rows in use; move limits +-0.3 hold the first moves.
void BM_QPDMC1_OneLoop(benchmark::State& state) {
    DmcMove mv;
    mv.moveLimit = 0.3;
    runQp(state, dmcProgram(1, 1, 30, 10, mv));
}
BENCHMARK(BM_QPDMC1_OneLoop)->Unit(benchmark::kMicrosecond);

// Two COs and two PVs, P 65, M 15: 30 variables and 380 rows in use; move limits +-0.2.
void BM_QPDMC1_TwoLoops(benchmark::State& state) { runQp(state, dmcProgram(2, 2, 65, 15, DmcMove{})); }
BENCHMARK(BM_QPDMC1_TwoLoops)->Unit(benchmark::kMicrosecond);

// Every limit set relaxed (the 380 rows all zero).
void BM_QPDMC1_AllRelaxed(benchmark::State& state) {
    DmcMove mv;
    mv.limitsOn = false;
    runQp(state, dmcProgram(2, 2, 65, 15, mv));
}
BENCHMARK(BM_QPDMC1_AllRelaxed)->Unit(benchmark::kMicrosecond);

// The largest program the DMC can pose: two loops, P 1000, M 100, so all 200 variables and 4800 rows in use.
void BM_QPDMC1_LargestHorizons(benchmark::State& state) { runQp(state, dmcProgram(2, 2, 1000, 100, DmcMove{})); }
BENCHMARK(BM_QPDMC1_LargestHorizons)->Unit(benchmark::kMillisecond);

// Two loops, P 65, M 15: 64 moves in turn, each its own right-hand sides and gradient on the same A and H; the
// time per iteration is one move.
void BM_QPDMC1_TwoLoopsWanderingMoves(benchmark::State& state) {
    std::vector<Problem> programs;
    for (int k = 0; k < 64; ++k)
        programs.push_back(dmcProgram(2, 2, 65, 15, wanderingMove(k, 0.2)));
    Outputs o;
    std::size_t k = 0;
    for (auto _ : state) {
        call(programs[k], o);
        k = (k + 1) % programs.size();
        benchmark::DoNotOptimize(o.sol.data());
    }
    state.counters["IERCD"] = o.iercd;
}
BENCHMARK(BM_QPDMC1_TwoLoopsWanderingMoves)->Unit(benchmark::kMicrosecond);

} // namespace
