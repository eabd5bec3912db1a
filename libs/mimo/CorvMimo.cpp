// Entry points of the two-by-two process library: the model in and out, the forcing-signal definitions and the
// set-point signals' clocks, and the step frame on the process state record (load, forcing signals and one model
// step or the initialisation, advance the time, store).
#include "CorvMimo.h"
#include "Convert.h"
#include "LibraryRecord.h"
#include "TwoByTwoModel.h"

#include <cmath>

namespace {

using namespace corvane::Mimo;
using corvane::LibraryRecord::put;
using corvane::LibraryRecord::take;

// Element numbers of the process state record used here: the shared ones and the two-by-two process's own.
namespace PS {
using namespace corvane::LibraryRecord::Element;
constexpr int Spare8 = 8;     // output of the D1 to PV1 channel
constexpr int Spare9 = 9;     // output of the D2 to PV2 channel
constexpr int AuxValue1 = 15; // 15 to 18 carried through unchanged
constexpr int AuxValue5 = 19; // relative gain of the CO1-PV1 pairing
constexpr int ControllerOutput1Min = 20;
constexpr int ControllerOutput1Max = 21;
constexpr int Spare29 = 29; // reported gain CO1 to PV1
constexpr int Disturbance2 = 34;
constexpr int SecondarySetPoint = 35; // 35 to 38: outputs of the channels CO1 to PV1 ... CO2 to PV2
constexpr int Spare39 = 39;           // reported gain CO2 to PV1
constexpr int ControllerOutput2Min = 40;
constexpr int ControllerOutput2Max = 41;
constexpr int Spare48 = 48; // reported gain CO2 to PV2
constexpr int Spare49 = 49; // reported gain CO1 to PV2
} // namespace PS

MimoState& state() {
    static MimoState s;
    return s;
}

void load(MimoState& s, const double* ps) {
    take(s.Time, ps[PS::SimTime]);
    take(s.SampleTime, ps[PS::SampleTime]);
    take(s.StepElement, ps[PS::IntegrationStep]);
    // A step of 0 or less would divide the dead times by zero and stop the clock: the model steps by 1.0.
    s.Dt = s.StepElement > 0 ? s.StepElement : 1.0;
    take(s.SP1, ps[PS::SetPoint1]);
    take(s.SP2, ps[PS::SetPoint2]);
    take(s.NoiseSpan1, ps[PS::NoiseSpan1]);
    take(s.CO1, ps[PS::ControllerOutput1]);
    take(s.Valve1, ps[PS::ManipulatedFlow1]);
    take(s.PV1, ps[PS::ProcessVariable1]);
    take(s.D1, ps[PS::Disturbance1]);
    for (int k = 0; k < 4; ++k)
        take(s.Carried[static_cast<std::size_t>(k)], ps[PS::AuxValue1 + k]);
    take(s.NoiseSpan2, ps[PS::NoiseSpan2]);
    take(s.CO2, ps[PS::ControllerOutput2]);
    take(s.Valve2, ps[PS::ManipulatedFlow2]);
    take(s.PV2, ps[PS::ProcessVariable2]);
    take(s.D2, ps[PS::Disturbance2]);
}

void store(const MimoState& s, double* ps) {
    put(ps, PS::SimTime, s.Time);
    put(ps, PS::SampleTime, s.SampleTime);
    put(ps, PS::IntegrationStep, s.StepElement);
    put(ps, PS::SetPoint1, s.SP1);
    put(ps, PS::SetPoint2, s.SP2);
    put(ps, PS::Spare8, s.channel(5).ChannelOutput);
    put(ps, PS::Spare9, s.channel(6).ChannelOutput);
    put(ps, PS::ControllerOutput1, s.CO1);
    put(ps, PS::ManipulatedFlow1, s.Valve1);
    put(ps, PS::ProcessVariable1, s.PV1);
    put(ps, PS::Disturbance1, s.D1);
    for (int k = 0; k < 4; ++k)
        put(ps, PS::AuxValue1 + k, s.Carried[static_cast<std::size_t>(k)]);
    put(ps, PS::AuxValue5, s.RelativeGain);
    put(ps, PS::ControllerOutput1Min, s.CO1Min());
    put(ps, PS::ControllerOutput1Max, s.CO1Max());
    put(ps, PS::Spare29, s.channel(1).ReportedGain);
    put(ps, PS::Spare39, s.channel(2).ReportedGain);
    put(ps, PS::Spare49, s.channel(3).ReportedGain);
    put(ps, PS::Spare48, s.channel(4).ReportedGain);
    put(ps, PS::ControllerOutput2, s.CO2);
    put(ps, PS::ManipulatedFlow2, s.Valve2);
    put(ps, PS::ProcessVariable2, s.PV2);
    put(ps, PS::Disturbance2, s.D2);
    for (int c = 1; c <= 4; ++c)
        put(ps, PS::SecondarySetPoint + c - 1, s.channel(c).ChannelOutput);
    put(ps, PS::ControllerOutput2Min, s.CO2Min());
    put(ps, PS::ControllerOutput2Max, s.CO2Max());
}

// A controller type code truncated toward zero; a value that is no 32-bit integer keeps the last type.
std::int32_t loopType(const double* type, std::int32_t last) {
    return type ? corvane::Fix<std::int32_t>(*type).value_or(last) : last;
}

} // namespace

extern "C" {

void SETMIMO(double* MimoModel) noexcept {
    try {
        if (MimoModel)
            SetModel(state(), MimoModel);
    } catch (...) {
    }
}

void GETMIMO(double* MimoModel) noexcept {
    try {
        if (MimoModel)
            GetModel(state(), MimoModel);
    } catch (...) {
    }
}

void SETSIGNM(double* SignalSettings) noexcept {
    try {
        if (SignalSettings)
            SetSignals(state(), SignalSettings);
    } catch (...) {
    }
}

void SPTIMEM(double* Times) noexcept {
    if (!Times)
        return;
    const MimoState& s = state();
    Times[0] = s.Signals[SigSP1].ElapsedTime;
    Times[1] = s.Signals[SigSP2].ElapsedTime;
}

void MIMO(double* ProcessState, double* Type1, double* Type2) noexcept {
    try {
        if (!ProcessState)
            return;
        MimoState& s = state();
        s.LoopType1 = loopType(Type1, s.LoopType1);
        s.LoopType2 = loopType(Type2, s.LoopType2);
        load(s, ProcessState);
        if (s.Time > 0) {
            RunSignals(s);
            StepModel2x2(s);
        } else {
            s.Time = -1;
            InitModel2x2(s);
            s.Time = 0;
        }
        const double next = s.Time + s.Dt;
        if (std::isfinite(next))
            s.Time = next;
        store(s, ProcessState);
    } catch (...) {
    }
}

} // extern "C"
