// One control sample of Controller1: the PID law (derivative on measurement, filter on, anti-reset windup) and
// the PID with Smith predictor (first-order-plus-dead-time model, ten sub-steps per sample, a delay of 5 samples).
#include "Controller.h"

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

ControllerArray record(short type) {
    ControllerArray a("bench");
    cell(a, CA::Bias) = 25.0;
    cell(a, CA::Gain) = 1.5;
    cell(a, CA::ResetTime) = 8.0;
    cell(a, CA::DerivativeTime) = 1.0;
    cell(a, CA::ControllerType) = type;
    cell(a, CA::IntegralMode) = 1.0;
    cell(a, CA::DerivativeMode) = 1.0;
    cell(a, CA::FilterSwitch) = 0.0;
    cell(a, CA::FilterConstant) = 0.1;
    cell(a, CA::ScheduleSwitch) = 1.0;
    cell(a, CA::FeedForwardForm) = 1.0;
    cell(a, CA::ProcessGain) = 2.0;
    cell(a, CA::ProcessTau1) = 10.0;
    cell(a, CA::ProcessDeadTime) = 5.0;
    return a;
}

// Runs the controller against a crude first-order process so the law sees moving values.
void runSamples(benchmark::State& state, short type) {
    Controller& c = Controller1();
    c.resetModuleState();
    ControllerArray manual = record(CA::Manual);
    ControllerArray automatic = record(type);
    c.LoadControllerState(manual);
    double SP = 50.0, CO = 25.0, PV = 50.0;
    c.CalcControllerOutput(1.0, 0.1, SP, PV, 0.0, 0.0, 100.0, CO);
    c.LoadControllerState(automatic);
    SP = 60.0;
    for (auto _ : state) {
        PV += 0.1 * (2.0 * (CO - 25.0) + 50.0 - PV);
        c.CalcControllerOutput(1.0, 0.1, SP, PV, 0.0, 0.0, 100.0, CO);
        benchmark::DoNotOptimize(CO);
    }
    c.resetModuleState();
}

} // namespace

static void BM_CalcControllerOutputPID(benchmark::State& state) { runSamples(state, CA::PID); }
BENCHMARK(BM_CalcControllerOutputPID);

static void BM_CalcControllerOutputSmith(benchmark::State& state) { runSamples(state, CA::PIDSmith); }
BENCHMARK(BM_CalcControllerOutputSmith);
