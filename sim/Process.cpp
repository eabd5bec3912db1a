// The frame of the single-loop process module: load the state record into the working copies, initialise or
// apply the forcing signals and run one model step, advance the time, store the record.
#include "Process.h"

#include "Convert.h"
#include "ModuleResets.h"
#include "ProcessInternal.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "SisoModel.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace corvane::Process {

namespace {

struct FrameState {
    WorkingCopies copies;
    // False when element 0 could not be read as a 16-bit kind: the step then runs no model and the store
    // leaves element 0 as it found it.
    bool kindReadable = true;
    // The model of each kind the Process module steps, indexed by kind (the others stay empty).
    std::array<ModelStep, internal::kMaxModelKind + 1> models;
};

void installBuiltInModels(FrameState& f) {
    for (int kind = PK::First; kind <= internal::kMaxModelKind; ++kind)
        f.models[kind] = PK::processModule(kind) ? internal::builtInModel(kind) : ModelStep{};
}

FrameState& frame() {
    static FrameState f = [] {
        FrameState s;
        installBuiltInModels(s);
        return s;
    }();
    [[maybe_unused]] static const bool registered = registerModuleReset(&resetModuleState);
    return f;
}

bool modelKind(int kind) { return PK::processModule(kind) && kind <= internal::kMaxModelKind; }

// Writes a value into the record only when it is finite, so the frame never publishes NaN or infinity; the
// element then keeps what it held.
void put(ProcessStateRecord& r, int element, double v) {
    if (std::isfinite(v))
        r.element(element) = v;
}

} // namespace

WorkingCopies& working() { return frame().copies; }

ModelStep setModel(int kind, ModelStep model) {
    if (!modelKind(kind))
        return {};
    ModelStep previous = std::move(frame().models[kind]);
    frame().models[kind] = std::move(model);
    return previous;
}

void LoadState(const ProcessStateRecord& ProcessState) {
    FrameState& f = frame();
    WorkingCopies& w = f.copies;
    w.SampleTime = ProcessState.element(PS::SampleTime);
    w.IntegrationStep = ProcessState.element(PS::IntegrationStep);
    const std::optional<short> kind = RoundHalfEven<short>(ProcessState.element(PS::ProcessKind));
    f.kindReadable = kind.has_value();
    // An unreadable kind (NaN, or beyond 16 bits) is outside 0-7: it steps no model.
    w.ProcessKind = kind.value_or(std::numeric_limits<short>::min());
    w.SimTime = ProcessState.element(PS::SimTime);
    w.SetPoint1 = ProcessState.element(PS::SetPoint1);
    w.ManipulatedFlow1 = ProcessState.element(PS::ManipulatedFlow1);
    w.Disturbance1 = ProcessState.element(PS::Disturbance1);
    w.ProcessVariable1 = ProcessState.element(PS::ProcessVariable1);
    w.SecondarySetPoint = ProcessState.element(PS::SecondarySetPoint);
    w.AuxValue1 = ProcessState.element(PS::AuxValue1);
    w.AuxValue2 = ProcessState.element(PS::AuxValue2);
    w.NoiseSpan1 = ProcessState.element(PS::NoiseSpan1);

    const double co = ProcessState.element(PS::ControllerOutput1);
    if (w.ProcessKind == PK::CustomSiso) {
        w.COValue = co; // the custom model's CO units
    } else {
        // Narrow the actuator range by the published limits (0 and 100 leave it as it is), then convert the
        // percent into engineering units. A conversion that would not be finite keeps the previous range.
        const double low = w.COLow + ProcessState.element(PS::ControllerOutput1Min) / 100.0 * (w.COHigh - w.COLow);
        const double high = low + ProcessState.element(PS::ControllerOutput1Max) / 100.0 * (w.COHigh - low);
        if (std::isfinite(low) && std::isfinite(high)) {
            w.COLow = low;
            w.COHigh = high;
        }
        w.COValue = w.COLow + co / 100.0 * (w.COHigh - w.COLow);
    }
    w.SetPoint2 = ProcessState.element(PS::SetPoint2);
    w.Spare7 = ProcessState.element(PS::Spare7);
}

void StoreState(ProcessStateRecord& ProcessState) {
    const FrameState& f = frame();
    const WorkingCopies& w = f.copies;
    put(ProcessState, PS::SampleTime, w.SampleTime);
    put(ProcessState, PS::IntegrationStep, w.IntegrationStep);
    put(ProcessState, PS::SetPoint1, w.SetPoint1);
    put(ProcessState, PS::ManipulatedFlow1, w.ManipulatedFlow1);
    put(ProcessState, PS::Disturbance1, w.Disturbance1);
    put(ProcessState, PS::ProcessVariable1, w.ProcessVariable1);
    put(ProcessState, PS::AuxValue1, w.AuxValue1);
    put(ProcessState, PS::AuxValue2, w.AuxValue2);
    put(ProcessState, PS::Disturbance1Min, w.DistLow);
    put(ProcessState, PS::Disturbance1Max, w.DistHigh);
    put(ProcessState, PS::SetPointLimit1Min, w.SPLow);
    put(ProcessState, PS::SetPointLimit1Max, w.SPHigh);
    put(ProcessState, PS::Spare7, w.Spare7);
    put(ProcessState, PS::SecondarySetPoint, w.SecondarySetPoint);
    if (f.kindReadable)
        put(ProcessState, PS::ProcessKind, w.ProcessKind);
    put(ProcessState, PS::SimTime, w.SimTime);
    if (w.ProcessKind == PK::CustomSiso) {
        put(ProcessState, PS::ControllerOutput1, w.COValue);
        put(ProcessState, PS::ControllerOutput1Min, w.COLow);
        put(ProcessState, PS::ControllerOutput1Max, w.COHigh);
    } else {
        put(ProcessState, PS::ControllerOutput1Min, 0.0);
        // A kind without a model may have no range yet (low = high): element 11 then keeps its percent.
        put(ProcessState, PS::ControllerOutput1, 100.0 * (w.COValue - w.COLow) / (w.COHigh - w.COLow));
        put(ProcessState, PS::ControllerOutput1Max, 100.0);
    }
}

void RunModel() {
    FrameState& f = frame();
    int kind = f.copies.ProcessKind;
    if (kind == PK::None)
        kind = PK::CustomSiso; // a cleared kind runs the custom model
    if (!f.kindReadable || !modelKind(kind))
        return;
    if (const ModelStep& model = f.models[kind])
        model(f.copies);
}

void InitialiseModel() {
    WorkingCopies& w = working();
    if (w.ProcessKind != PK::CustomSiso) {
        w.SampleTime = 1.0;
        w.IntegrationStep = 1.0;
    }
    w.SimTime = -1.0;
    RunModel();
    w.SetPoint1 = w.ProcessVariable1;
    w.SimTime = 0.0;
}

void StepProcess(ProcessStateRecord& ProcessState) {
    LoadState(ProcessState);
    WorkingCopies& w = working();
    if (w.SimTime == 0.0) {
        InitialiseModel();
    } else {
        const double Dt = w.IntegrationStep;
        const int kind = w.ProcessKind;
        RunState& r = run();
        GenerateSignal(keptSignal(1).Definition, w.COValue, w.COLow, w.COHigh,
                       internal::keptSignalMutable(1).NextSwitch, signalElapsedTime(1), Dt, kind);
        GenerateSignal(keptSignal(2).Definition, w.Disturbance1, w.DistLow, w.DistHigh,
                       internal::keptSignalMutable(2).NextSwitch, signalElapsedTime(2), Dt, kind);
        GenerateSignal(keptSignal(3).Definition, w.SetPoint1, w.SPLow, w.SPHigh,
                       internal::keptSignalMutable(3).NextSwitch, r.SPSignalTime1, Dt, kind);
        if (kind == PK::CascadeReactor)
            GenerateSignal(keptSignal(4).Definition, w.SecondarySetPoint, w.COLow, w.COHigh,
                           internal::keptSignalMutable(4).NextSwitch, r.SPSignalTime2, Dt, kind);
        RunModel();
    }
    w.SimTime = w.SimTime + w.IntegrationStep;
    StoreState(ProcessState);
}

void resetModuleState() {
    FrameState& f = frame();
    f.copies = WorkingCopies{};
    f.kindReadable = true;
    installBuiltInModels(f);
    internal::resetSignals();
    internal::resetCustomProcess();
}

} // namespace corvane::Process
