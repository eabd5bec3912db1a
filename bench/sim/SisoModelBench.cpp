// One transfer-function stepper call (a linear channel and a scheduled one, both with a dead time) and one
// integration step of the custom single-loop process through the frame (two channels, sixteen schedule
// interpolations, noise, a CO sine signal).
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "SignalGenerator.h"
#include "SisoModel.h"

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

// Both stepper benchmarks take this one parameter set and differ only in Form, so their figures
// compare the forms and nothing else.
TransferFunctionParameters benchParameters(double form) {
    TransferFunctionParameters p;
    p.y0 = 50.0;
    p.u0 = 50.0;
    p.K = {1.0, 1.5, 2.0};
    p.T1 = 10.0;
    p.T2 = 5.0;
    p.T3 = 2.0;
    p.TL = 1.0;
    p.P = 10.0;
    p.zeta = 0.5;
    p.Tu = 2.0;
    p.Dt = 0.1;
    p.Basis = {20.0, 50.0, 80.0};
    p.Form = form;
    return p;
}

// The channel state and the input carry over from one timed call to the next, so the figure is for
// a running channel, not for one started afresh each time.
void stepperBench(benchmark::State& state, double form) {
    const TransferFunctionParameters p = benchParameters(form);
    Process::SisoChannelState s;
    s.DelaySamples = 300;
    s.initialise(p.y0);
    // The channel starts at y0 while the input already stands 5 above u0, so the first call sees a
    // step from 50 to 55.
    double u = 55.0, uPrev = 50.0;
    long n = 0;
    for (auto _ : state) {
        StepTransferFunction(s, u, uPrev, p);
        benchmark::DoNotOptimize(s.ChannelOut);
        uPrev = u;
        // The input flips after calls 500, 1000 and so on, every 50 time units at Dt = 0.1. Since
        // uPrev was stored just before, call 501 gets u = 45 with uPrev = 55.
        if (++n % 500 == 0) // a square wave keeps the channel moving
            u = u > 50.0 ? 45.0 : 55.0;
    }
}

} // namespace

static void BM_StepTransferFunctionLinear(benchmark::State& state) { stepperBench(state, 0.0); }
BENCHMARK(BM_StepTransferFunctionLinear);

// Input and parameters match the linear run, so the gap between the two figures is the cost of the
// scheduled form.
static void BM_StepTransferFunctionScheduled(benchmark::State& state) { stepperBench(state, 3.0); }
BENCHMARK(BM_StepTransferFunctionScheduled);

static void BM_StepProcessCustomKind7(benchmark::State& state) {
    ResetProgramState();
    Process::resetModuleState();
    SisoModelRecord m;
    m(SM::FormRow, SM::ProcessChannel) = 1.0;     // scheduled overdamped process channel
    m(SM::FormRow, SM::DisturbanceChannel) = 3.0; // scheduled underdamped disturbance channel
    for (int L = SM::Low; L <= SM::High; ++L) {
        // Levels 1, 2 and 3 give bases of 20, 50 and 80 and gains of 1.0, 1.5 and 2.0, the same as
        // in benchParameters.
        m(SM::basisRow(SM::ProcessChannel), L) = m(SM::basisRow(SM::DisturbanceChannel), L) = 20.0 + 30.0 * (L - 1);
        for (int c = 1; c <= SM::Channels; ++c) {
            m(SM::levelRow(L, SM::Gain), c) = 0.5 + 0.5 * L;
            m(SM::levelRow(L, SM::Tau1), c) = 10.0 + 5.0 * L;
            m(SM::levelRow(L, SM::Tau2), c) = 5.0;
            m(SM::levelRow(L, SM::DeadTime), c) = 3.0;
            m(SM::levelRow(L, SM::NaturalPeriod), c) = 20.0;
            m(SM::levelRow(L, SM::Damping), c) = 0.6;
        }
    }
    // Each variable starts at 50, mid-range and on the middle schedule basis.
    for (int c = SM::PVColumn; c <= SM::DColumn; ++c) {
        m(SM::MinRow, c) = 0.0;
        m(SM::MaxRow, c) = 100.0;
        m(SM::StartRow, c) = 50.0;
    }
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = PK::CustomSiso;
    ps.element(PS::SampleTime) = 1.0;
    ps.element(PS::IntegrationStep) = 0.1;
    ps.element(PS::NoiseSpan1) = 1.0;
    // Written straight to the working copies too, because SetSisoModel runs before any StepProcess
    // call has been given the record.
    Process::working().IntegrationStep = 0.1;
    Process::SetSisoModel(m);
    ps.element(PS::SimTime) = 0.0;
    // Made outside the timed loop, which keeps the start at time 0 out of the figure.
    Process::StepProcess(ps);

    // Defaults go in before the CO1 cells, so that they cannot overwrite the sine, which swings
    // between 40 and 60.
    SignalGenerator::SetSignalDefaults(50.0, 50.0, 50.0, 0.0, 50.0, 0.0);
    SignalTable& t = run().SignalSettings;
    t(SS::CO1, SS::Mode) = 1; // sine on CO1
    t(SS::CO1, SS::SineMean) = 50.0;
    t(SS::CO1, SS::SineAmplitude) = 10.0;
    t(SS::CO1, SS::SinePeriod) = 60.0;
    Process::SetSignals(t);

    for (auto _ : state) {
        Process::StepProcess(ps);
        benchmark::DoNotOptimize(ps.data());
    }
    // Module state outlives this function; the reset keeps the model and signals from reaching the
    // next benchmark.
    Process::resetModuleState();
}
BENCHMARK(BM_StepProcessCustomKind7);
