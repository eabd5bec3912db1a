// One integration step of each case-study model (1 gravity drained tanks, 2 pumped tank, 3 heat exchanger,
// 4 jacketed reactor, 5 the reactor in cascade), through the frame as the windows call it, with measurement noise
// on and the forcing signals off; and the model alone, without the frame's load and store.
#include "HeatExchangerModel.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "ReactorModel.h"
#include "TankModel.h"

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

ProcessStateRecord& startCaseStudy(int kind) {
    run().ProcessState.fill(0.0);
    Process::resetModuleState();
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = kind;
    ps.element(PS::SimTime) = 0.0;
    Process::StepProcess(ps); // initialises to the model's steady state
    ps.element(PS::NoiseSpan1) = 0.5;
    ps.element(PS::SetPoint2) = 0.5; // the reactor's jacket noise
    return ps;
}

} // namespace

static void BM_CaseStudyStep(benchmark::State& state) {
    ProcessStateRecord& ps = startCaseStudy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Process::StepProcess(ps);
        benchmark::DoNotOptimize(ps.data());
    }
    Process::resetModuleState();
}
BENCHMARK(BM_CaseStudyStep)->DenseRange(1, 5);

static void BM_CaseStudyModelOnly(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    ProcessStateRecord& ps = startCaseStudy(kind);
    Process::StepProcess(ps); // loads the noise spans into the working copies
    Process::WorkingCopies& w = Process::working();
    for (auto _ : state) {
        switch (kind) {
        case PK::GravityTanks:
        case PK::PumpedTank:
            Process::TankModel(w);
            break;
        case PK::HeatExchanger:
            Process::HeatExchangerModel(w);
            break;
        default:
            Process::ReactorModel(w);
            break;
        }
        benchmark::DoNotOptimize(w.ProcessVariable1);
    }
    Process::resetModuleState();
}
BENCHMARK(BM_CaseStudyModelOnly)->DenseRange(1, 4);
