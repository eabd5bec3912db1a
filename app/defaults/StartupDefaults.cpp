#include "StartupDefaults.h"

#include "Convert.h"
#include "DefaultTables.h"
#include "ModuleResets.h"
#include "ProgramState.h"

#include <cmath>

namespace corvane {

namespace Startup {

namespace {

// Parameters (columns) of forcing signals 1-5 that the common reset writes. Columns 6 and 7 (ramp final value,
// PRBS mean), 11 and 12, signal 6 and the reserved rows 7 and 8 keep what they hold; every window's load
// rewrites the whole table with its own values afterwards.
struct SignalParameter {
    int col;
    double value;
};
constexpr SignalParameter kCommonSignalParameters[] = {
    {SS::Mode, 0.0},           // step, no modulation
    {SS::SineMean, 0.0},       //
    {SS::SineAmplitude, 2.0},  //
    {SS::SinePeriod, 200.0},   //
    {SS::RampRate, 0.1},       //
    {SS::PRBSAmplitude, 10.0}, //
    {SS::PulseDuration, 20.0}, //
    {SS::PulseSpan, 5.0},      //
};
constexpr int kCommonSignalRows[] = {SS::CO1, SS::D1, SS::SP1, SS::SP2, SS::CO2};

// The elements of ProcessState that the common reset clears: the first five columns of the 10 x 7 record.
constexpr int kClearedElements = 50;

constexpr const char* kNoneSelected = "NoneSelected";

} // namespace

void SetCommonDefaults() {
    ProcessStateRecord& ps = run().ProcessState;
    for (int n = 0; n < kClearedElements; ++n)
        ps.element(n) = 0.0;
    ps.element(PS::SampleTime) = 1.0;
    ps.element(PS::IntegrationStep) = ps.element(PS::SampleTime);

    ShellState& sh = shell();
    sh.FileToEdit = kNoneSelected;
    sh.LiveDataPath = kNoneSelected;
    sh.StorageRate = 9;

    SignalTable& ss = run().SignalSettings;
    for (int row : kCommonSignalRows)
        for (const SignalParameter& p : kCommonSignalParameters)
            ss(row, p.col) = p.value;
}

void RunStartupDefaults() {
    ShellState& sh = shell();
    sh.AdvancedSettings = true;

    SetCommonDefaults();

    sh.KeepValuesGDT = true;
    sh.KeepValuesHeatEx = true;
    sh.KeepValuesPumpTank = true;
    sh.KeepValuesCSTR = true;
    sh.KeepValuesCascade = true;
    sh.KeepValuesFurnace = true;
    sh.KeepValuesDistillation = true;
    sh.KeepValuesFourTanks = true;
    sh.KeepControllerDAP = true;
    sh.KeepModelDAP = true;
    sh.KeepControllerMimo = true;
    sh.KeepModelMimo = true;

    sh.ImplementPending1 = false;
    sh.ImplementPending2 = false;

    designTools().DataTimeUnit = 1.0; // minutes

    // They write disjoint arrays and disjoint DMCParam entries; the order is the program's own.
    SetGDTDefaults();
    SetHeatExDefaults();
    SetPumpTankDefaults();
    SetCSTRDefaults();
    SetCascadeCSTRDefaults();
    SetFurnaceDefaults();
    SetDistillationDefaults();
    SetFourTanksDefaults();
    SetDAPControllerDefaults();
    SetDAPModelDefaults();
    SetMimoModelDefaults();
    SetMimoControllerDefaults();

    sh.ExecutionSpeed = 4.0;
}

namespace detail {

namespace {
// The PI law's gain as the controller uses it: the record stores a magnitude, and a direct-acting record (any action
// other than 0 once rounded) turns its sign.
double signedGain(const ControllerArray& a) {
    const double magnitude = std::abs(cell(a, CA::Gain));
    return RoundHalfEven<int>(cell(a, CA::Action)) == 0 ? magnitude : -magnitude;
}

void deriveSampledData(ControllerArray& a, SampledData sd) {
    if (!sd.derive)
        return;
    const double kc = signedGain(a);
    const double ti = cell(a, CA::ResetTime);
    // Every table gives a nonzero reset time; a zero one would leave the coefficients at 0 rather than divide.
    if (ti == 0.0)
        return;
    cell(a, CA::errorCoefficient(0)) = kc * (1.0 + sd.sampleTime / ti);
    cell(a, CA::errorCoefficient(1)) = -kc;
    cell(a, CA::outputCoefficient(1)) = 1.0;
}
} // namespace

void setController(ControllerArray& a, std::span<const Cell> cells, SampledData sd) {
    a.fill(0.0);
    for (const Cell& c : cells)
        a(c.row, c.col) = c.value;
    deriveSampledData(a, sd);
}

void setControllerPair(ControllerArray& loop1, SampledData sd1, ControllerArray& loop2, SampledData sd2,
                       std::span<const CellPair> cells) {
    loop1.fill(0.0);
    loop2.fill(0.0);
    for (const CellPair& c : cells) {
        loop1(c.row, c.col) = c.loop1;
        loop2(c.row, c.col) = c.loop2;
    }
    deriveSampledData(loop1, sd1);
    deriveSampledData(loop2, sd2);
}

void setDMCParam(int kind, std::span<const DMCDefault> channels) {
    DMCParamTable& t = controllers().DMCParam;
    for (const DMCDefault& c : channels) {
        t(c.co, c.pv, DMCP::Gain, kind) = c.gain;
        t(c.co, c.pv, DMCP::Tau1, kind) = c.tau1;
        if (c.tau2)
            t(c.co, c.pv, DMCP::Tau2, kind) = *c.tau2;
        t(c.co, c.pv, DMCP::DeadTime, kind) = c.deadTime;
        t(c.co, c.pv, DMCP::NaturalPeriod, kind) = c.naturalPeriod;
        t(c.co, c.pv, DMCP::Damping, kind) = c.damping;
        if (c.integrator)
            t(c.co, c.pv, DMCP::Integrator, kind) = *c.integrator;
    }
}

} // namespace detail

} // namespace Startup

void ResetProgramState() {
    shell() = ShellState{};
    run() = RunState{};
    controllers() = ControllersState{};
    designTools() = DesignToolsState{};
    Startup::RunStartupDefaults();
    resetRegisteredModules();
}

} // namespace corvane
