// The DMC's heavy steps on the gravity drained tanks' compiled-in setting (N = P = 22, M = 6, T = 24 s, Dt = 1 s,
// a first-order model with a dead time of 44 s): building the model, one unconstrained move, one constrained move,
// the same on a coupled 2 x 2 process with both loops' limits, and the quadratic program of a typical constrained
// move posed as the move poses it, alone. The constrained cases are timed two ways. Cold: two designs whose move
// suppressions differ by a part in 10^9 take turns, so every solve meets a program it cannot keep from the last one
// (as the first move after a design is applied does). Warm, same program: the identical program re-solved, which
// only confirms the known optimum from its own active set: a floor, not a running move.
// Then the first tick after a design is applied (the design applied, then ten constrained moves on the coupled
// process, timed from the first move), and the DMC's ten moves of a 2 x 2 window tick at T = dt on the coupled
// process running in closed loop with a perfect model, at P 22, M 6 and at P 65, M 15, with every limit set on and
// tight (moves within 1, CO and PV ranges close around the operating point), set points that step, some beyond the
// PV limits, and loads that step in between, so that most moves meet limits. Their counters give the tick's mean
// and median and the move's median and 90th percentile (wall time of each tick and move), the mean count of active
// rows and the shares of moves that met a limit and that had to relax a set. The whole window tick (model,
// controller, recorder, display) is bench_windows' BM_TwoByTwoDMCWindowTick.
#include "ControllerArrayCells.h"
#include "CorvDMC.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "TwoLoopDMC.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace corvane;
namespace Q = corvane::QDMCControlLaw;

namespace {

// The tanks' defaults as type 5 after Done, with output weight 1, at PV 5 and CO 50; the move suppression is
// raised by `lambdaPlus` (the twin design of the cold cases).
void loadTanksDMC(bool constraints, double lambdaPlus = 0.0) {
    ResetProgramState();
    Q::resetModuleState();
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 1;
    ps.element(PS::IntegrationStep) = 1.0;
    ps.element(PS::ProcessVariable1) = 5.0;
    ps.element(PS::SetPoint1) = 5.0;
    ps.element(PS::ControllerOutput1) = 50.0;
    ps.element(PS::ControllerOutput1Min) = 0.0;
    ps.element(PS::ControllerOutput1Max) = 100.0;
    ControllerArray a = controllers().GDTController;
    cell(a, CA::ControllerType) = CA::DMC;
    cell(a, CA::DesignOutcome) = 0.0;
    cell(a, CA::dmc(CA::OutputWeightRow, 1)) = 1.0;
    cell(a, CA::ConstraintsSwitch) = constraints ? 1.0 : 0.0;
    cell(a, CA::dmc(CA::MoveSuppressionRow, 1)) += lambdaPlus;
    Q::LoadDMCState(a);
}

// A set-point step of 3 (PV limits 1 to 9): the first moves run into the move limits of 10.
void stepSetPoint() {
    run().ProcessState.element(PS::SetPoint1) = 8.0;
    Q::FeedDMCHistories(Q::DMCFeed::OneLoop);
}

// A coupled 2 x 2 process (first order, tau 3, dead time 1, cross gains 0.3) under one DMC for both loops with
// the tanks' horizons (or those given), every limit set on; both set points stepped into the move limits.
void loadTwoLoopDMC(int P = 22, int M = 6, bool tight = false, double lambdaPlus = 0.0) {
    ResetProgramState();
    Q::resetModuleState();
    constexpr int kind = PK::CustomMimo;
    bench::setTwoLoopModel(kind);
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = kind;
    ps.element(PS::IntegrationStep) = 1.0;
    ps.element(PS::ProcessVariable1) = ps.element(PS::SetPoint1) = 50.0;
    ps.element(PS::ProcessVariable2) = ps.element(PS::SetPoint2) = 20.0;
    ps.element(PS::ControllerOutput1) = 40.0;
    ps.element(PS::ControllerOutput2) = 60.0;
    ps.element(PS::ControllerOutput1Min) = ps.element(PS::ControllerOutput2Min) = 0.0;
    ps.element(PS::ControllerOutput1Max) = ps.element(PS::ControllerOutput2Max) = 100.0;
    ControllerArray a("DMC record");
    bench::setTwoLoopConstrainedDMC(a, P, M);
    if (tight)
        bench::setTwoLoopTightLimits(a);
    for (int m = 1; m <= 2; ++m)
        cell(a, CA::dmc(CA::MoveSuppressionRow, m)) += lambdaPlus;
    Q::LoadDMCState(a);
    ps.element(PS::SetPoint1) = 60.0;
    ps.element(PS::SetPoint2) = 10.0;
    Q::FeedDMCHistories(Q::DMCFeed::TwoLoop);
}

} // namespace

static void BM_InitializeDMCDefaultHorizons(benchmark::State& state) {
    loadTanksDMC(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(Q::InitializeDMC());
    if (Q::state().lastStatus != Q::DMCStatus::Ready)
        state.SkipWithError("model not built");
}
BENCHMARK(BM_InitializeDMCDefaultHorizons)->Unit(benchmark::kMicrosecond);

static void BM_CalcDMCMoveUnconstrained(benchmark::State& state) {
    loadTanksDMC(false);
    stepSetPoint();
    for (auto _ : state) {
        Q::CalcDMCMove();
        benchmark::DoNotOptimize(controllers().DMCUHistory(1, 1));
    }
}
BENCHMARK(BM_CalcDMCMoveUnconstrained)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

// The same move on the same design over and over: the solver keeps A, H and the optimum's active set.
void warmSameProgram(benchmark::State& state, int co) {
    for (auto _ : state) {
        Q::state().move.DMCLastMove = {}; // every sample the same problem
        Q::CalcDMCMove();
        benchmark::DoNotOptimize(controllers().DMCUHistory(co, 1));
    }
    if (Q::state().move.IERCD != 0.0 || Q::state().move.solves != 1)
        state.SkipWithError("the constrained move did not solve at the first try");
    state.counters["active"] = Q::state().move.NACT;
}

// The same move on the loaded design and its twin in turn (swapped between the timed moves): every solve is cold.
void coldTwins(benchmark::State& state, Q::State twin, int co) {
    for (auto _ : state) {
        std::swap(Q::state(), twin);
        Q::state().move.DMCLastMove = {};
        const auto began = Clock::now();
        Q::CalcDMCMove();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        benchmark::DoNotOptimize(controllers().DMCUHistory(co, 1));
    }
    if (Q::state().move.IERCD != 0.0 || Q::state().move.solves != 1)
        state.SkipWithError("the constrained move did not solve at the first try");
    state.counters["active"] = Q::state().move.NACT;
}

static void BM_CalcDMCMoveConstrained_WarmSameProgram(benchmark::State& state) {
    loadTanksDMC(true);
    stepSetPoint();
    warmSameProgram(state, 1);
}
BENCHMARK(BM_CalcDMCMoveConstrained_WarmSameProgram)->Unit(benchmark::kMicrosecond);

static void BM_CalcDMCMoveConstrained_Cold(benchmark::State& state) {
    loadTanksDMC(true, 1e-9);
    Q::State twin = Q::state();
    loadTanksDMC(true);
    stepSetPoint();
    coldTwins(state, std::move(twin), 1);
}
BENCHMARK(BM_CalcDMCMoveConstrained_Cold)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_CalcDMCMoveConstrainedTwoLoops_WarmSameProgram(benchmark::State& state) {
    loadTwoLoopDMC();
    if (Q::state().lastStatus != Q::DMCStatus::Ready) {
        state.SkipWithError("model not built");
        return;
    }
    warmSameProgram(state, 2);
}
BENCHMARK(BM_CalcDMCMoveConstrainedTwoLoops_WarmSameProgram)->Unit(benchmark::kMicrosecond);

static void BM_CalcDMCMoveConstrainedTwoLoops_Cold(benchmark::State& state) {
    loadTwoLoopDMC(22, 6, false, 1e-9);
    Q::State twin = Q::state();
    loadTwoLoopDMC();
    if (Q::state().lastStatus != Q::DMCStatus::Ready || twin.lastStatus != Q::DMCStatus::Ready) {
        state.SkipWithError("model not built");
        return;
    }
    coldTwins(state, std::move(twin), 2);
}
BENCHMARK(BM_CalcDMCMoveConstrainedTwoLoops_Cold)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The program exactly as the move poses it (the n moves and 4n + 2q rows of its store), alone: warm re-solves of
// the identical program, and cold solves of it and its twin (H's diagonal 1e-9 larger) in turn.
static void BM_QPDMC1TypicalConstrainedMove(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    loadTanksDMC(true);
    stepSetPoint();
    Q::CalcDMCMove();
    const Q::MoveData& mv = Q::state().move;
    const Q::Model& m = Q::state().model;
    std::vector<double> A(mv.DMCConstraintMatrix.data(), mv.DMCConstraintMatrix.data() + mv.DMCConstraintMatrix.size());
    std::vector<double> b(mv.DMCConstraintBounds.data(), mv.DMCConstraintBounds.data() + mv.DMCConstraintBounds.size());
    std::vector<double> g(mv.DMCGradient.data(), mv.DMCGradient.data() + Q::kMaxMoves);
    std::vector<double> H[2];
    H[0].assign(m.DMCHessian.data(), m.DMCHessian.data() + Q::kMaxMoves * Q::kMaxMoves);
    H[1] = H[0];
    for (int j = 0; j < m.n(); ++j)
        H[1][static_cast<std::size_t>(j) * Q::kMaxMoves + static_cast<std::size_t>(j)] += 1e-9;
    std::vector<double> sol(Q::kMaxMoves), iact(CorvDMC_IactSize), alamda(Q::kMaxMoves);
    double mode = 1, nvar = m.n(), ncon = 4 * m.n() + 2 * m.q(), neq = 0,
           lda = static_cast<double>(mv.DMCConstraintMatrix.rows()), ldh = Q::kMaxMoves, diag = 0, nact = 0, iercd = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        std::fill(sol.begin(), sol.end(), 0.0);
        QPDMC1(&mode, &nvar, &ncon, &neq, A.data(), &lda, b.data(), g.data(), H[k].data(), &ldh, &diag, sol.data(),
               &nact, iact.data(), alamda.data(), &iercd);
        if (cold)
            k ^= 1;
        benchmark::DoNotOptimize(sol.data());
    }
    if (iercd != 0.0)
        state.SkipWithError("QPDMC1 failed");
    state.counters["active"] = nact;
}
BENCHMARK(BM_QPDMC1TypicalConstrainedMove)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMicrosecond);

namespace {

// The coupled process of loadTwoLoopDMC in deviation from its start: first order with tau 3 and a dead time of
// one sample, stepped one sample of 1, with a load on each PV.
struct CoupledProcess {
    double x[2] = {0.0, 0.0};
    double du[2] = {0.0, 0.0}; // CO change from the start, one sample ago
    double load[2] = {0.0, 0.0};
    void step(ProcessStateRecord& ps) {
        const double a = std::exp(-1.0 / 3.0);
        for (int j = 0; j < 2; ++j) {
            const double input = du[j] + 0.3 * du[1 - j] + load[j];
            x[j] = a * x[j] + (1.0 - a) * input;
        }
        du[0] = ps.element(PS::ControllerOutput1) - 40.0;
        du[1] = ps.element(PS::ControllerOutput2) - 60.0;
        ps.element(PS::ProcessVariable1) = 50.0 + x[0];
        ps.element(PS::ProcessVariable2) = 20.0 + x[1];
    }
};

// One cycle of the scenario (240 samples): the set points step through four pairs, some beyond the PV limits,
// and a load on each PV steps in between, so the moves, CO and PV limits are met in turn and often together.
struct Scenario {
    static constexpr int kCycle = 240;
    void apply(long sample, ProcessStateRecord& ps, CoupledProcess& process) const {
        static constexpr double sp1[4] = {60.0, 45.0, 52.0, 40.0}, sp2[4] = {10.0, 30.0, 24.0, 16.0};
        static constexpr double load1[4] = {0.0, 4.0, -3.0, 2.0}, load2[4] = {0.0, -3.0, 4.0, -2.0};
        const long t = sample % kCycle;
        const int phase = static_cast<int>(t / 60), loadPhase = static_cast<int>(((t + 30) % kCycle) / 60);
        ps.element(PS::SetPoint1) = sp1[phase];
        ps.element(PS::SetPoint2) = sp2[phase];
        process.load[0] = load1[loadPhase];
        process.load[1] = load2[loadPhase];
    }
};

// One control sample of the coupled process under the DMC: the scenario's set points and loads, the process, the
// histories, the move (its wall time in microseconds returned) and the new COs.
double coupledSample(long sample, ProcessStateRecord& ps, CoupledProcess& process, const Scenario& scenario) {
    scenario.apply(sample, ps, process);
    process.step(ps);
    Q::FeedDMCHistories(Q::DMCFeed::TwoLoop);
    const auto began = Clock::now();
    Q::CalcDMCMove();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - began).count();
    ps.element(PS::ControllerOutput1) = controllers().DMCUHistory(1, 1);
    ps.element(PS::ControllerOutput2) = controllers().DMCUHistory(2, 1);
    return us;
}

// The value at fraction f of the sorted values (0 for none).
double percentile(std::vector<double>& v, double f) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[static_cast<std::size_t>(static_cast<double>(v.size() - 1) * f)];
}

} // namespace

// The first tick after a design is applied: each iteration applies a design (the twins take turns, so the solver
// has kept nothing of it), outside the time, then runs a tick's ten constrained moves on the coupled process,
// timed from the first move, on fresh memory. The counters give the first move alone (median and 99th percentile) and
// the applying of the design (module reset, record load and model build).
static void BM_FirstDMCTickAfterApply(benchmark::State& state) {
    const int P = static_cast<int>(state.range(0)), M = static_cast<int>(state.range(1));
    // Large blocks come fresh from the system every time, as in a program that has not made one before (the
    // allocator would otherwise keep handing back the pages of the last iteration's).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::vector<double> firstMoves, applies; // microseconds
    long twin = 0;
    for (auto _ : state) {
        const auto applyBegan = Clock::now();
        loadTwoLoopDMC(P, M, true, (twin++ % 2) * 1e-9);
        applies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - applyBegan).count());
        if (Q::state().lastStatus != Q::DMCStatus::Ready) {
            state.SkipWithError("model not built");
            return;
        }
        CoupledProcess process;
        const auto tickBegan = Clock::now();
        for (int k = 0; k < 10; ++k) {
            const double us = coupledSample(k, run().ProcessState, process, Scenario{});
            if (k == 0)
                firstMoves.push_back(us);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - tickBegan).count());
    }
    state.counters["first move median us"] = percentile(firstMoves, 0.5);
    state.counters["first move p99 us"] = percentile(firstMoves, 0.99);
    state.counters["apply median us"] = percentile(applies, 0.5);
}
BENCHMARK(BM_FirstDMCTickAfterApply)
    ->Args({22, 6})
    ->Args({65, 15})
    ->ArgNames({"P", "M"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

static void BM_TwoByTwoDMCTenMoves(benchmark::State& state) {
    loadTwoLoopDMC(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    if (Q::state().lastStatus != Q::DMCStatus::Ready) {
        state.SkipWithError("model not built");
        return;
    }
    ProcessStateRecord& ps = run().ProcessState;
    CoupledProcess process;
    const Scenario scenario;
    std::vector<double> moves, ticks; // microseconds per move and per tick
    double activeRows = 0.0;
    long sample = 0, relaxed = 0, constrained = 0;
    for (auto _ : state) {
        const auto tickBegan = Clock::now();
        for (int k = 0; k < 10; ++k, ++sample) {
            moves.push_back(coupledSample(sample, ps, process, scenario));
            activeRows += Q::state().move.NACT;
            relaxed += Q::state().move.solves > 1;
            constrained += Q::state().move.NACT > 0;
        }
        ticks.push_back(std::chrono::duration<double, std::micro>(Clock::now() - tickBegan).count());
    }
    const auto at = percentile;
    if (!moves.empty()) {
        double sum = 0.0;
        for (double t : ticks)
            sum += t;
        state.counters["tick mean us"] = sum / static_cast<double>(ticks.size());
        state.counters["tick median us"] = at(ticks, 0.5);
        state.counters["move median us"] = at(moves, 0.5);
        state.counters["move p90 us"] = at(moves, 0.9);
        state.counters["active rows"] = activeRows / static_cast<double>(sample);
        state.counters["constrained %"] = 100.0 * static_cast<double>(constrained) / static_cast<double>(sample);
        state.counters["relaxed %"] = 100.0 * static_cast<double>(relaxed) / static_cast<double>(sample);
    }
}
BENCHMARK(BM_TwoByTwoDMCTenMoves)->Args({22, 6})->Args({65, 15})->ArgNames({"P", "M"})->Unit(benchmark::kMicrosecond);
