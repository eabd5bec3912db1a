// One integration step of the single-loop frame with every forcing signal running (CO1 sine, D1 ramp, SP1
// PRBS, the cascade's inner set point sine), on a light stand-in model, so the figure is the frame's own cost.
#include "Process.h"
#include "ProgramState.h"
#include "SignalGenerator.h"

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

void benchModel(Process::WorkingCopies& w) {
    if (w.SimTime < 0.0) {
        w.COLow = 1.0;
        w.COHigh = 25.0;
        w.DistLow = 0.0;
        w.DistHigh = 10.0;
        w.SPLow = 0.5;
        w.SPHigh = 10.0;
        w.COValue = w.ManipulatedFlow1 = 13.0;
        w.Disturbance1 = 5.0;
        w.ProcessVariable1 = 4.0;
        return;
    }
    w.ManipulatedFlow1 += 0.1 * (w.COValue - w.ManipulatedFlow1);
    w.ProcessVariable1 += 0.05 * (w.ManipulatedFlow1 / 3.0 - w.ProcessVariable1) +
                          w.NoiseSpan1 * Process::GaussianRandom() * 50.0 / 250.0;
}

} // namespace

static void BM_StepProcessAllSignals(benchmark::State& state) {
    ResetProgramState();
    Process::resetModuleState();
    Process::setModel(5, benchModel);
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 5;
    ps.element(PS::SimTime) = 0.0;
    ps.element(PS::NoiseSpan1) = 0.1;
    Process::StepProcess(ps);

    SignalGenerator::SetSignalDefaults(50.0, 5.0, 4.0, 0.0, 13.0, 0.0);
    SignalTable& t = run().SignalSettings;
    t(SS::CO1, SS::Mode) = 1;
    t(SS::D1, SS::Mode) = 2;
    t(SS::D1, SS::RampFinalValue) = 1e9; // keeps ramping until the limit
    t(SS::SP1, SS::Mode) = 3;
    t(SS::SP2, SS::Mode) = 1;
    Process::SetSignals(t);

    for (auto _ : state) {
        Process::StepProcess(ps);
        benchmark::DoNotOptimize(ps.data());
    }
    Process::resetModuleState();
}
BENCHMARK(BM_StepProcessAllSignals);
