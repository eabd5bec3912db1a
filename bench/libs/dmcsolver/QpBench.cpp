// QPDMC1 on the DMC's move programs posed as the controller poses them: the n = numU M moves and the 4n + 2q rows
// of move, CO and PV limits in use. Each program is timed two ways. Cold: every solve meets a program whose A or H
// differs from the last one's (two twins whose move suppressions differ by 1e-9 take turns), so it scans, factors
// and builds its active set from the unconstrained minimum, as the first move after a design is applied does.
// Warm, same program: the identical program over and over, so each solve keeps A, H and the factor and starts from
// the optimum's own active set: the time of confirming a known optimum, a floor rather than a running move. Then
// a sequence of moves whose errors, free responses and COs wander on the same A and H (the active set changes now
// and then), as a running controller sees them.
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

void report(benchmark::State& state, const Outputs& o) {
    state.counters["IERCD"] = o.iercd;
    state.counters["NACT"] = o.nact;
    state.counters["firstMove"] = o.sol[0];
}

// The identical program re-solved: every solve after the first is warm.
void runWarm(benchmark::State& state, Problem p) {
    Outputs o;
    for (auto _ : state) {
        call(p, o);
        benchmark::DoNotOptimize(o.sol.data());
    }
    report(state, o);
}

// The program and its twin (move suppression 1e-9 larger) in turn: no solve can keep the last one's A and H.
void runCold(benchmark::State& state, Problem p) {
    Problem twin = p;
    for (int j = 0; j < twin.nvar; ++j)
        twin.h(j, j) += 1e-9;
    Problem* programs[2] = {&p, &twin};
    Outputs o;
    std::size_t k = 0;
    for (auto _ : state) {
        call(*programs[k], o);
        k ^= 1;
        benchmark::DoNotOptimize(o.sol.data());
    }
    report(state, o);
}

// One CO and one PV, P 30, M 10: 100 rows in use; move limits +-0.3 hold the first moves.
Problem oneLoop() {
    DmcMove mv;
    mv.moveLimit = 0.3;
    return dmcProgram(1, 1, 30, 10, mv);
}
// Two COs and two PVs, P 65, M 15: 30 variables and 380 rows in use; move limits +-0.2.
Problem twoLoops() { return dmcProgram(2, 2, 65, 15, DmcMove{}); }
// Every limit set relaxed (the 380 rows all zero).
Problem allRelaxed() {
    DmcMove mv;
    mv.limitsOn = false;
    return dmcProgram(2, 2, 65, 15, mv);
}
// The largest program the DMC can pose: two loops, P 1000, M 100, so all 200 variables and 4800 rows in use.
Problem largestHorizons() { return dmcProgram(2, 2, 1000, 100, DmcMove{}); }

void BM_QPDMC1_OneLoop_Cold(benchmark::State& state) { runCold(state, oneLoop()); }
void BM_QPDMC1_OneLoop_WarmSameProgram(benchmark::State& state) { runWarm(state, oneLoop()); }
void BM_QPDMC1_TwoLoops_Cold(benchmark::State& state) { runCold(state, twoLoops()); }
void BM_QPDMC1_TwoLoops_WarmSameProgram(benchmark::State& state) { runWarm(state, twoLoops()); }
void BM_QPDMC1_AllRelaxed_Cold(benchmark::State& state) { runCold(state, allRelaxed()); }
void BM_QPDMC1_AllRelaxed_WarmSameProgram(benchmark::State& state) { runWarm(state, allRelaxed()); }
void BM_QPDMC1_LargestHorizons_Cold(benchmark::State& state) { runCold(state, largestHorizons()); }
void BM_QPDMC1_LargestHorizons_WarmSameProgram(benchmark::State& state) { runWarm(state, largestHorizons()); }
BENCHMARK(BM_QPDMC1_OneLoop_Cold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPDMC1_OneLoop_WarmSameProgram)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPDMC1_TwoLoops_Cold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPDMC1_TwoLoops_WarmSameProgram)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPDMC1_AllRelaxed_Cold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPDMC1_AllRelaxed_WarmSameProgram)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPDMC1_LargestHorizons_Cold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPDMC1_LargestHorizons_WarmSameProgram)->Unit(benchmark::kMillisecond);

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
