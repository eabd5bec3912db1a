#include "SignalGenerator.h"

#include "Convert.h"
#include "CorvFurnace.h"
#include "CorvMimo.h"
#include "CorvRigDis.h"
#include "MIMOProcess.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"

#include <array>
#include <optional>
#include <utility>

namespace corvane::SignalGenerator {

namespace {

// Hand-offs indexed by kind; only the kinds with a module of their own are ever set: the distillation column
// and 2x2 libraries, the multi-tank process and the furnace each take the table directly.
using HandOffs = std::array<SignalHandOff, PK::Last + 1>;
HandOffs builtInHandOffs() {
    HandOffs h;
    h[PK::Column] = [](SignalTable& table) { SETSIGN2(table.data()); };
    h[PK::CustomMimo] = [](SignalTable& t) { SETSIGNM(t.data()); };
    h[PK::MultiTank] = [](SignalTable& table) { MIMOProcess::SetSignals(table); };
    h[PK::Furnace] = [](SignalTable& table) { CorvFurnace::SetSignals(table); };
    return h;
}

HandOffs& handOffs() {
    static HandOffs h = builtInHandOffs();
    return h;
}

} // namespace

// The one place where the table leaves for the module of the running process kind.
void handOver(int kind, SignalTable& table) {
    if (PK::ownModule(kind)) {
        if (const SignalHandOff& h = handOffs()[static_cast<std::size_t>(kind)])
            h(table);
        return;
    }
    Process::SetSignals(table);
}

double setPointSignalTime(int kind, int j) {
    const bool first = j == 1;
    switch (kind) {
    case PK::Column:
    case PK::CustomMimo: {
        std::array<double, 2> times{};
        if (kind == PK::Column)
            SPTIME2(times.data());
        else
            SPTIMEM(times.data());
        return first ? times[0] : times[1];
    }
    case PK::MultiTank:
        return MIMOProcess::heldSignal(first ? MIMOProcess::SP1 : MIMOProcess::SP2).ElapsedTime;
    case PK::Furnace:
        return CorvFurnace::heldSignal(first ? CorvFurnace::SignalSP1 : CorvFurnace::SignalSP2).ElapsedTime;
    default:
        return Process::signalElapsedTime(first ? 3 : 4);
    }
}

SignalHandOff setSignalHandOff(int kind, SignalHandOff handOff) {
    if (!PK::ownModule(kind))
        return {};
    SignalHandOff previous = std::move(handOffs()[static_cast<std::size_t>(kind)]);
    handOffs()[static_cast<std::size_t>(kind)] = std::move(handOff);
    return previous;
}

void SetSignalDefaults(double CO1Start, double D1Start, double SP1Start, double CO2Start, double SP2Start,
                       double D2Start) {
    RunState& r = run();
    SignalTable& t = r.SignalSettings;
    const ProcessStateRecord& ps = r.ProcessState;
    // An unreadable kind is none of the special ones: the table goes to the Process module.
    const int kind = RoundHalfEven<int>(ps.element(PS::ProcessKind)).value_or(0);

    t.fill(0.0);

    const double start[7] = {0.0, CO1Start, D1Start, SP1Start, SP2Start, CO2Start, D2Start};
    const double upperLimit[7] = {0.0,
                                  ps.element(PS::ControllerOutput1Max),
                                  ps.element(PS::Disturbance1Max),
                                  ps.element(PS::SetPointLimit1Max),
                                  kind == PK::CascadeReactor ? ps.element(PS::ControllerOutput1Max)
                                                             : ps.element(PS::SetPointLimit2Max),
                                  ps.element(PS::ControllerOutput2Max),
                                  ps.element(PS::Disturbance2Max)};
    for (int row = SS::CO1; row <= SS::D2; ++row) {
        t(row, SS::SineMean) = start[row];
        t(row, SS::PRBSMean) = start[row];
        t(row, SS::RampFinalValue) = upperLimit[row];
        t(row, SS::Mode) = 0.0;
        t(row, SS::SineAmplitude) = 5.0;
        t(row, SS::SinePeriod) = 5.0;
        t(row, SS::RampRate) = 0.1;
        t(row, SS::PRBSAmplitude) = 2.0;
        t(row, SS::PulseDuration) = 1.0;
        t(row, SS::PulseSpan) = 0.5;
    }
    t(SS::D1, SS::SineAmplitude) = 2.0;
    t(SS::D1, SS::SinePeriod) = 3.0;

    // Processes that run in their own time unit get their times in steps of their model.
    if (PK::ownTimeUnit(kind)) {
        const double Dt = ps.element(PS::IntegrationStep);
        for (int row = SS::CO1; row <= SS::D2; ++row) {
            t(row, SS::SinePeriod) = 200.0 * Dt;
            t(row, SS::PulseDuration) = 100.0 * Dt;
            t(row, SS::PulseSpan) = 50.0 * Dt;
        }
    }

    handOver(kind, t);
}

} // namespace corvane::SignalGenerator
