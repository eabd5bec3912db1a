// One integration step of the multi-tank process and of the furnace, each through its frame with its forcing
// signals running and measurement noise on. The furnace step includes its two flow loops, the CO equilibrium
// and the bisection for the flue gas temperature.
#include "CorvFurnace.h"
#include "MIMOProcess.h"
#include "Process.h"
#include "ProgramState.h"

#include <benchmark/benchmark.h>

using namespace corvane;

static void BM_MultiTankStep(benchmark::State& state) {
    ResetProgramState();
    Process::resetModuleState();
    MIMOProcess::resetModuleState();
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 9;
    ps.element(PS::SampleTime) = 1.0;
    ps.element(PS::IntegrationStep) = 0.1;
    ps.element(PS::SimTime) = 0.0;
    ps.element(PS::NoiseSpan1) = 0.1;
    ps.element(PS::NoiseSpan2) = 0.1;
    MIMOProcess::StepProcess(ps);

    SignalTable t("bench");
    t(SS::CO1, SS::Mode) = 1; // sine on pump 1
    t(SS::CO1, SS::SineMean) = 60.0;
    t(SS::CO1, SS::SineAmplitude) = 10.0;
    t(SS::CO1, SS::SinePeriod) = 20.0;
    t(SS::D2, SS::Mode) = 3; // PRBS on draw-off 2
    t(SS::D2, SS::PRBSMean) = 1.0;
    t(SS::D2, SS::PRBSAmplitude) = 0.5;
    t(SS::D2, SS::PulseDuration) = 10.0;
    t(SS::D2, SS::PulseSpan) = 5.0;
    MIMOProcess::SetSignals(t);

    for (auto _ : state) {
        MIMOProcess::StepProcess(ps);
        benchmark::DoNotOptimize(ps.data());
    }
    MIMOProcess::resetModuleState();
    Process::resetModuleState();
}
BENCHMARK(BM_MultiTankStep);

static void BM_FurnaceStep(benchmark::State& state) {
    ResetProgramState();
    Process::resetModuleState();
    CorvFurnace::resetModuleState();
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 10;
    ps.element(PS::SimTime) = 0.0;
    CorvFurnace::StepProcess(ps);

    SignalTable t("bench");
    t(SS::D1, SS::Mode) = 1; // liquid flow sine, 60 +- 6 L/min over 5 min
    t(SS::D1, SS::SineMean) = 60.0;
    t(SS::D1, SS::SineAmplitude) = 6.0;
    t(SS::D1, SS::SinePeriod) = 5.0;
    t(SS::SP2, SS::Mode) = 3; // ratio set point PRBS
    t(SS::SP2, SS::PRBSMean) = 11.0;
    t(SS::SP2, SS::PRBSAmplitude) = 0.5;
    t(SS::SP2, SS::PulseDuration) = 2.0;
    t(SS::SP2, SS::PulseSpan) = 1.0;
    CorvFurnace::SetSignals(t);

    long trials = 0;
    long stepsRun = 0;
    for (auto _ : state) {
        CorvFurnace::StepProcess(ps);
        trials += CorvFurnace::model().SolveIterations;
        ++stepsRun;
        benchmark::DoNotOptimize(ps.data());
    }
    state.counters["bisection_trials"] =
        stepsRun > 0 ? static_cast<double>(trials) / static_cast<double>(stepsRun) : 0.0;
    CorvFurnace::resetModuleState();
    Process::resetModuleState();
}
BENCHMARK(BM_FurnaceStep);
