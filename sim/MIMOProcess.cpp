// The multi-tank process: its frame on the state record, its six forcing signals and the four-tank model.
#include "MIMOProcess.h"

#include "ModuleResets.h"

#include "Process.h"
#include "ProcessKinds.h"

#include <cmath>

namespace corvane::MIMOProcess {

namespace {

// The signal generator's forms for a process that runs in its own time unit (sine, ramp and PRBS alike) are
// those it uses for the single-loop custom process.
constexpr int kOwnTimeUnitKind = PK::CustomSiso;

// Program-start values of the range and clamp constants; the initialisation sets them again.
constexpr double kPumpMin = 1.0;  // pump flow at CO 0 %
constexpr double kPumpMax = 21.0; // pump flow at CO 100 %
constexpr double kSetPointMin = 0.1;
constexpr double kSetPointMax = 10.0;
constexpr double kDisturbanceMin = 0.0;
constexpr double kDisturbanceMax = 4.0;

ModuleState programStartState() {
    ModuleState s;
    s.PumpMin1 = s.PumpMin2 = kPumpMin;
    s.PumpMax1 = s.PumpMax2 = kPumpMax;
    s.SetPointMin = kSetPointMin;
    s.SetPointMax = kSetPointMax;
    s.DisturbanceMin = kDisturbanceMin;
    s.DisturbanceMax = kDisturbanceMax;
    return s;
}

struct Module {
    ModuleState s = programStartState();
    std::array<HeldSignals::HeldSignal, 6> signals; // in the order of Signal
};

Module& module() {
    static Module m;
    [[maybe_unused]] static const bool registered = registerModuleReset(&resetModuleState);
    return m;
}

// Takes an element into the module only when it is a number, so what a caller writes cannot put NaN or
// infinity into the model; the module value then stays as it was.
void take(double& into, const ProcessStateRecord& r, int element) {
    const double v = r.element(element);
    if (std::isfinite(v))
        into = v;
}

// Writes a value into the record only when it is finite; the element otherwise keeps what it held.
void put(ProcessStateRecord& r, int element, double v) {
    if (std::isfinite(v))
        r.element(element) = v;
}

// Narrows a pump's range by the published CO limits (0 and 100 leave it as it is) and converts the CO percent
// into the pump flow. A result that would not be a number keeps the previous range or flow.
void loadPump(const ProcessStateRecord& r, int minElement, int maxElement, int coElement, double& low, double& high,
              double& flow) {
    const double newLow = low + r.element(minElement) / 100.0 * (high - low);
    const double newHigh = newLow + r.element(maxElement) / 100.0 * (high - newLow);
    if (std::isfinite(newLow) && std::isfinite(newHigh)) {
        low = newLow;
        high = newHigh;
    }
    const double f = low + r.element(coElement) / 100.0 * (high - low);
    if (std::isfinite(f))
        flow = f;
}

// Publishes a pump's flow as percent of its range, and the range as 0 to 100 %. With no span there is no
// percent to give: element 11 (31) then keeps its previous value.
void storePump(ProcessStateRecord& r, int minElement, int maxElement, int coElement, double low, double high,
               double flow) {
    put(r, minElement, 0.0);
    if (high != low)
        put(r, coElement, 100.0 * (flow - low) / (high - low));
    put(r, maxElement, 100.0);
}

// True when every value the model step writes is a number.
bool modelFinite(const ModuleState& s) {
    const double values[] = {
        s.InletFlow1,        s.InletFlow2,       s.UpperLevel1,     s.UpperLevel2,  s.LowerLevel1,
        s.LowerLevel2,       s.Flow11,           s.Flow12,          s.Flow21,       s.Flow22,
        s.Outflow1,          s.Outflow2,         s.Disturbance1,    s.Disturbance2, s.SavedDisturbance1,
        s.SavedDisturbance2, s.ProcessVariable1, s.ProcessVariable2};
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The initial steady state: pump flows 13.3 L/min (CO 61.5 %), D1 = D2 = 1 L/min.
void initialise(ModuleState& s) {
    s.PumpMin1 = s.PumpMin2 = kPumpMin;
    s.PumpMax1 = s.PumpMax2 = kPumpMax;
    s.SetPointMin = kSetPointMin;
    s.SetPointMax = kSetPointMax;
    s.DisturbanceMin = kDisturbanceMin;
    s.DisturbanceMax = kDisturbanceMax;
    s.PumpFlow1 = s.PumpFlow2 = 13.3;
    s.InletFlow1 = s.InletFlow2 = 13.3;
    s.LowerLevel1 = s.ProcessVariable1 = s.SetPoint1 = 3.4563;
    s.LowerLevel2 = s.ProcessVariable2 = s.SetPoint2 = 3.256;
    s.UpperLevel1 = s.UpperLevel2 = 4.0608;
    s.Flow11 = 9.673;
    s.Flow12 = 3.63;
    s.Flow21 = 5.642;
    s.Flow22 = 7.658;
    s.Outflow1 = 14.32;
    s.Outflow2 = 10.285;
    s.Disturbance1 = s.Disturbance2 = 1.0;
    s.SavedDisturbance1 = s.SavedDisturbance2 = 1.0;
    s.CutOff1 = s.CutOff2 = 0;
}

// A draw-off that the flow feeding its tank from above no longer exceeds is switched off, and comes back at its
// saved value once that flow exceeds the saved value again.
void cutOff(double feed, double& disturbance, short& flag, double& saved) {
    if (feed <= disturbance && flag == 0) {
        saved = disturbance;
        flag = 1;
        disturbance = 0.0;
    }
    if (feed > saved && flag == 1) {
        disturbance = saved;
        flag = 0;
    }
}

void step(ModuleState& s) {
    const double Dt = s.IntegrationStep;
    // Pump lags.
    s.InletFlow1 = s.InletFlow1 + (s.PumpFlow1 - s.InletFlow1) * Dt / kPumpLag;
    s.InletFlow2 = s.InletFlow2 + (s.PumpFlow2 - s.InletFlow2) * Dt / kPumpLag;

    // Levels by explicit Euler on the previous step's flows and the present draw-offs.
    double upper2 = s.UpperLevel2 + (s.InletFlow2 - s.Flow21 - s.Flow22) * Dt / kTankArea;
    double upper1 = s.UpperLevel1 + (s.InletFlow1 - s.Flow11 - s.Flow12) * Dt / kTankArea;
    double lower2 = s.LowerLevel2 + (s.Flow12 + s.Flow22 - s.Outflow2 - s.Disturbance2) * Dt / kTankArea;
    double lower1 = s.LowerLevel1 + (s.Flow11 + s.Flow21 - s.Outflow1 - s.Disturbance1) * Dt / kTankArea;
    // An empty tank stays empty, so the square roots below always see a level of 0 or more.
    if (upper2 < 0.0)
        upper2 = 0.0;
    if (upper1 < 0.0)
        upper1 = 0.0;
    if (lower2 < 0.0)
        lower2 = 0.0;
    if (lower1 < 0.0)
        lower1 = 0.0;
    s.UpperLevel2 = upper2;
    s.UpperLevel1 = upper1;
    s.LowerLevel2 = lower2;
    s.LowerLevel1 = lower1;

    const double rootUpper1 = std::sqrt(s.UpperLevel1);
    const double rootUpper2 = std::sqrt(s.UpperLevel2);
    s.Flow11 = kOutlet11 * rootUpper1;
    s.Flow12 = kOutlet12 * rootUpper1;
    s.Flow21 = kOutlet21 * rootUpper2;
    s.Flow22 = kOutlet22 * rootUpper2;
    s.Outflow1 = kOutletLower1 * std::sqrt(s.LowerLevel1);
    s.Outflow2 = kOutletLower2 * std::sqrt(s.LowerLevel2);
    s.UpperLevelShown1 = s.UpperLevel1;
    s.UpperLevelShown2 = s.UpperLevel2;

    cutOff(s.Flow11, s.Disturbance1, s.CutOff1, s.SavedDisturbance1);
    cutOff(s.Flow22, s.Disturbance2, s.CutOff2, s.SavedDisturbance2);

    // Measurement: PV2 draws first.
    s.ProcessVariable2 = s.LowerLevel2 + Process::FiniteNoise(s.NoiseSpan2 * Process::GaussianRandom() * kNoiseFactor);
    s.ProcessVariable1 = s.LowerLevel1 + Process::FiniteNoise(s.NoiseSpan1 * Process::GaussianRandom() * kNoiseFactor);
}

} // namespace

const ModuleState& state() { return module().s; }

const HeldSignals::HeldSignal& heldSignal(Signal s) { return module().signals[static_cast<std::size_t>(s)]; }

void LoadState(const ProcessStateRecord& ps) {
    ModuleState& s = module().s;
    take(s.SimTime, ps, PS::SimTime);
    take(s.SampleTime, ps, PS::SampleTime);
    take(s.IntegrationStep, ps, PS::IntegrationStep);
    take(s.SetPoint1, ps, PS::SetPoint1);
    take(s.SetPoint2, ps, PS::SetPoint2);
    take(s.NoiseSpan1, ps, PS::NoiseSpan1);
    take(s.InletFlow1, ps, PS::ManipulatedFlow1);
    take(s.ProcessVariable1, ps, PS::ProcessVariable1);
    take(s.Disturbance1, ps, PS::Disturbance1);
    take(s.Flow11, ps, PS::AuxValue1);
    take(s.Flow12, ps, PS::AuxValue2);
    take(s.Flow21, ps, PS::AuxValue3);
    take(s.Flow22, ps, PS::AuxValue4);
    take(s.Outflow1, ps, PS::AuxValue5);
    take(s.NoiseSpan2, ps, PS::NoiseSpan2);
    take(s.InletFlow2, ps, PS::ManipulatedFlow2);
    take(s.ProcessVariable2, ps, PS::ProcessVariable2);
    take(s.Disturbance2, ps, PS::Disturbance2);
    take(s.Outflow2, ps, PS::SecondarySetPoint);
    take(s.UpperLevelShown1, ps, PS::AuxValue6);
    take(s.UpperLevelShown2, ps, PS::AuxValue7);
    loadPump(ps, PS::ControllerOutput1Min, PS::ControllerOutput1Max, PS::ControllerOutput1, s.PumpMin1, s.PumpMax1,
             s.PumpFlow1);
    loadPump(ps, PS::ControllerOutput2Min, PS::ControllerOutput2Max, PS::ControllerOutput2, s.PumpMin2, s.PumpMax2,
             s.PumpFlow2);
}

void StoreState(ProcessStateRecord& ps) {
    const ModuleState& s = module().s;
    put(ps, PS::SimTime, s.SimTime);
    put(ps, PS::SampleTime, s.SampleTime);
    put(ps, PS::IntegrationStep, s.IntegrationStep);
    put(ps, PS::SetPoint1, s.SetPoint1);
    put(ps, PS::SetPoint2, s.SetPoint2);
    put(ps, PS::ManipulatedFlow1, s.InletFlow1);
    put(ps, PS::ProcessVariable1, s.ProcessVariable1);
    put(ps, PS::Disturbance1, s.Disturbance1);
    put(ps, PS::AuxValue1, s.Flow11);
    put(ps, PS::AuxValue2, s.Flow12);
    put(ps, PS::AuxValue3, s.Flow21);
    put(ps, PS::AuxValue4, s.Flow22);
    put(ps, PS::AuxValue5, s.Outflow1);
    put(ps, PS::ManipulatedFlow2, s.InletFlow2);
    put(ps, PS::ProcessVariable2, s.ProcessVariable2);
    put(ps, PS::Disturbance2, s.Disturbance2);
    put(ps, PS::SecondarySetPoint, s.Outflow2);
    put(ps, PS::AuxValue6, s.UpperLevelShown1);
    put(ps, PS::AuxValue7, s.UpperLevelShown2);
    storePump(ps, PS::ControllerOutput1Min, PS::ControllerOutput1Max, PS::ControllerOutput1, s.PumpMin1, s.PumpMax1,
              s.PumpFlow1);
    storePump(ps, PS::ControllerOutput2Min, PS::ControllerOutput2Max, PS::ControllerOutput2, s.PumpMin2, s.PumpMax2,
              s.PumpFlow2);
}

void FourTankModel(ModuleState& s) {
    if (s.SimTime < 0.0)
        initialise(s);
    else
        step(s);
}

void RunModel() {
    // The step runs on a copy and is kept only when every result is a number (an integration step so large
    // that a flow overflows, say); otherwise the process keeps its previous state.
    ModuleState& s = module().s;
    ModuleState next = s;
    FourTankModel(next);
    if (modelFinite(next))
        s = next;
}

void InitialiseModel() {
    ModuleState& s = module().s;
    s.SimTime = -1.0;
    RunModel();
    s.SimTime = 0.0;
}

void GenerateSignal(HeldSignals::HeldSignal& signal, double& value, double minimum, double maximum, double Dt) {
    Process::GenerateSignal(signal.Used, value, minimum, maximum, signal.NextSwitch, signal.ElapsedTime, Dt,
                            kOwnTimeUnitKind);
}

void StepProcess(ProcessStateRecord& ProcessState) {
    LoadState(ProcessState);
    Module& m = module();
    ModuleState& s = m.s;
    if (s.SimTime != 0.0) {
        const double Dt = s.IntegrationStep;
        GenerateSignal(m.signals[CO1], s.PumpFlow1, s.PumpMin1, s.PumpMax1, Dt);
        GenerateSignal(m.signals[CO2], s.PumpFlow2, s.PumpMin2, s.PumpMax2, Dt);
        GenerateSignal(m.signals[D1], s.Disturbance1, s.DisturbanceMin, s.DisturbanceMax, Dt);
        GenerateSignal(m.signals[D2], s.Disturbance2, s.DisturbanceMin, s.DisturbanceMax, Dt);
        GenerateSignal(m.signals[SP1], s.SetPoint1, s.SetPointMin, s.SetPointMax, Dt);
        GenerateSignal(m.signals[SP2], s.SetPoint2, s.SetPointMin, s.SetPointMax, Dt);
        RunModel();
    } else {
        InitialiseModel();
    }
    s.SimTime = s.SimTime + s.IntegrationStep;
    StoreState(ProcessState);
}

void SetSignals(const SignalTable& t) {
    Module& m = module();
    for (std::size_t i = 0; i < m.signals.size(); ++i)
        HeldSignals::applyRestartRules(m.signals[i], t, kSignalRows[i]);

    const ModuleState& s = m.s;
    for (std::size_t i = 0; i < m.signals.size(); ++i) {
        HeldSignals::HeldSignal& h = m.signals[i];
        h.Given = HeldSignals::readRow(t, kSignalRows[i]);
        h.Used = h.Given;
        if (i == CO1 || i == CO2) {
            // CO levels and magnitudes are percent of the pump's present flow range.
            const double low = i == CO1 ? s.PumpMin1 : s.PumpMin2;
            const double span = (i == CO1 ? s.PumpMax1 : s.PumpMax2) - low;
            h.Used.SineMean = low + h.Given.SineMean / 100.0 * span;
            h.Used.Amplitude = h.Given.Amplitude / 100.0 * span;
            h.Used.Rate = h.Given.Rate / 100.0 * span;
            h.Used.FinalValue = low + h.Given.FinalValue / 100.0 * span;
            h.Used.PRBSMean = low + h.Given.PRBSMean / 100.0 * span;
            h.Used.PRBSAmplitude = h.Given.PRBSAmplitude / 100.0 * span;
        }
    }
}

void resetModuleState() { module() = Module{}; }

} // namespace corvane::MIMOProcess
