// Entry points of the distillation column library: the translation between the window's units (per cent of
// the actuator ranges, mass flows) and the model's units (molar flows, heat duty), the forcing signals and one
// call of the column model.
#include "ColumnModel.h"
#include "Convert.h"
#include "CorvRigDis.h"
#include "LibraryRecord.h"

namespace {

using namespace corvane::Distillation;
namespace sig = corvane::LibrarySignals;
using corvane::LibraryRecord::put;
using corvane::LibraryRecord::take;

// Element numbers of the process state record used here: the shared ones and the column's own.
namespace PS {
using namespace corvane::LibraryRecord::Element;
// Index into the array of doubles the caller passes to RIGDIST, so the numbers are fixed by that
// layout.
constexpr int ProcessKind = 0;
constexpr int Disturbance1Min = 22;
constexpr int Disturbance1Max = 23;
constexpr int SetPointLimit1Min = 24;
constexpr int SetPointLimit1Max = 25;
constexpr int SetPointLimit2Min = 44;
constexpr int SetPointLimit2Max = 45;
} // namespace PS

constexpr double sp(float v) { return static_cast<double>(v); }

// load and store spell out the spans of these ranges as 7.0 and 190000.0, so a changed limit must
// be changed there too.
constexpr double RefluxLow = 7, RefluxHigh = 14;
constexpr double SteamLow = 350000, SteamHigh = 540000;
// Equals MW(0.5), the half-and-half feed that the column is initialised with.
constexpr double FeedMolarMass = sp(85.135f); // mass flow of the feed per molar flow
constexpr double SteamHeat = sp(2066.3f);     // heat duty per steam mass flow
constexpr double HeavyMolarMass = sp(92.15f);
constexpr double MolarMassSlope = sp(78.12f) - sp(92.15f);
// SteamLow as a percentage of the 190000 span, about 184.21; store subtracts it to undo the offset
// added in load.
constexpr double SteamPercentOffset = 350000.0 / 1900.0;

// Molar mass of a liquid of light-component mole fraction x.
double MW(double x) { return HeavyMolarMass + MolarMassSlope * x; }

// The one column instance behind all three entry points; it keeps its values between calls.
ColumnState& state() {
    static ColumnState s;
    return s;
}

// Overwrites the inputs from the record on every call. The column's compositions and holdups are
// not read back; they live only in the state.
void load(ColumnState& s, const double* ps) {
    // A kind that does not convert to int leaves the previous one in place.
    s.Kind = corvane::Fix<int>(ps[PS::ProcessKind]).value_or(s.Kind);
    take(s.Time, ps[PS::SimTime]);
    take(s.Dt, ps[PS::IntegrationStep]);
    take(s.SampleTime, ps[PS::SampleTime]);
    // 50 per cent gives 7 + 3.5 = 10.5.
    take(s.RefluxTarget, RefluxLow + 7.0 * ps[PS::ControllerOutput1] / 100.0);
    take(s.SteamTarget, SteamLow + 190000.0 * ps[PS::ControllerOutput2] / 100.0);
    // Divides by the molar mass at the same TopComp that the last store multiplied by, so an
    // unchanged flow returns the same molar reflux.
    take(s.Reflux, ps[PS::ManipulatedFlow1] / MW(s.TopComp));
    take(s.SteamDuty, ps[PS::ManipulatedFlow2] * SteamHeat);
    take(s.Feed, ps[PS::Disturbance1] / FeedMolarMass);
    take(s.FeedMin, ps[PS::Disturbance1Min] / FeedMolarMass);
    take(s.FeedMax, ps[PS::Disturbance1Max] / FeedMolarMass);
    take(s.SP1, ps[PS::SetPoint1]);
    take(s.SP1Min, ps[PS::SetPointLimit1Min]);
    take(s.SP1Max, ps[PS::SetPointLimit1Max]);
    take(s.SP2, ps[PS::SetPoint2]);
    take(s.SP2Min, ps[PS::SetPointLimit2Min]);
    take(s.SP2Max, ps[PS::SetPointLimit2Max]);
    take(s.NoiseSpan1, ps[PS::NoiseSpan1]);
    take(s.NoiseSpan2, ps[PS::NoiseSpan2]);
    s.RefluxMin = RefluxLow;
    s.RefluxMax = RefluxHigh;
    s.SteamMin = SteamLow;
    s.SteamMax = SteamHigh;
}

void store(const ColumnState& s, double* ps) {
    put(ps, PS::SimTime, s.Time);
    put(ps, PS::SampleTime, s.SampleTime);
    put(ps, PS::IntegrationStep, s.Dt);
    put(ps, PS::SetPoint1, s.SP1);
    put(ps, PS::SetPoint2, s.SP2);
    // The low limit equals the span of 7, so the offset is exactly 100: 10.5 gives 150 - 100 = 50.
    put(ps, PS::ControllerOutput1, (s.RefluxTarget / 7.0) * 100.0 - 100.0);
    put(ps, PS::ControllerOutput2, (s.SteamTarget / 190000.0) * 100.0 - SteamPercentOffset);
    put(ps, PS::ManipulatedFlow1, MW(s.TopComp) * s.Reflux);
    put(ps, PS::ManipulatedFlow2, s.SteamDuty / SteamHeat);
    put(ps, PS::ProcessVariable1, s.TopComp * 100.0);
    put(ps, PS::ProcessVariable2, s.BottomComp * 100.0);
    put(ps, PS::Disturbance1, s.Feed * FeedMolarMass);
    put(ps, PS::Disturbance1Min, s.FeedMin * FeedMolarMass);
    put(ps, PS::Disturbance1Max, s.FeedMax * FeedMolarMass);
    put(ps, PS::SetPointLimit1Min, s.SP1Min);
    put(ps, PS::SetPointLimit1Max, s.SP1Max);
    put(ps, PS::SetPointLimit2Min, s.SP2Min);
    put(ps, PS::SetPointLimit2Max, s.SP2Max);
}

// Runs before the model so that a changed target or feed acts in the same call. The signals share
// one random generator with the measurement noise, so their order can affect the sequence drawn.
void runSignals(ColumnState& s) {
    constexpr auto perCall = sig::RampRule::RatePerCall;
    sig::RunSignal(s.SignalCO1, s.RefluxTarget, s.RefluxMin, s.RefluxMax, s.Dt, perCall, s.random);
    sig::RunSignal(s.SignalCO2, s.SteamTarget, s.SteamMin, s.SteamMax, s.Dt, perCall, s.random);
    sig::RunSignal(s.SignalD1, s.Feed, s.FeedMin, s.FeedMax, s.Dt, perCall, s.random);
    sig::RunSignal(s.SignalSP1, s.SP1, s.SP1Min, s.SP1Max, s.Dt, perCall, s.random);
    sig::RunSignal(s.SignalSP2, s.SP2, s.SP2Min, s.SP2Max, s.Dt, perCall, s.random);
}

} // namespace

extern "C" {

// Loads the record, advances or initialises the column, then stores. Exceptions end here, and one
// thrown before store leaves the caller's record as it was.
void RIGDIST(double* ProcessState) noexcept {
    try {
        if (!ProcessState)
            return;
        ColumnState& s = state();
        load(s, ProcessState);
        if (s.Time != 0) {
            runSignals(s);
            ColumnModel(s);
        } else {
            // ColumnModel initialises only on a negative time, so time 0 is passed as -1 and then
            // restored. Initialising replaces the loaded targets and feed, so store returns a
            // reflux output of 50 per cent whatever came in.
            s.Time = -1;
            ColumnModel(s);
            s.Time = 0;
        }
        // With Dt 0 a start at time 0 stays at 0, and the next call initialises again.
        s.Time = s.Time + s.Dt;
        store(s, ProcessState);
    } catch (...) {
    }
}

// The percentage conversions use the ranges that load sets, which are zero until RIGDIST has run
// once.
void SETSIGN2(double* SignalSettings) noexcept {
    try {
        if (!SignalSettings)
            return;
        ColumnState& s = state();
        sig::RowConversion reflux{sig::RowConversion::PercentOfRange, s.RefluxMin, s.RefluxMax, 1};
        sig::RowConversion steam{sig::RowConversion::PercentOfRange, s.SteamMin, s.SteamMax, 1};
        sig::RowConversion feed{sig::RowConversion::DivideBy, 0, 0, FeedMolarMass};
        sig::RowConversion none{};
        sig::SetSignal(s.SignalCO1, sig::ReadRow(SignalSettings, 1), reflux);
        // The second controller output sits in row 5, after the disturbance and both set points.
        sig::SetSignal(s.SignalCO2, sig::ReadRow(SignalSettings, 5), steam);
        sig::SetSignal(s.SignalD1, sig::ReadRow(SignalSettings, 2), feed);
        sig::SetSignal(s.SignalSP1, sig::ReadRow(SignalSettings, 3), none);
        sig::SetSignal(s.SignalSP2, sig::ReadRow(SignalSettings, 4), none);
    } catch (...) {
    }
}

// Times must have room for two values.
void SPTIME2(double* Times) noexcept {
    if (!Times)
        return;
    const ColumnState& s = state();
    Times[0] = s.SignalSP1.ElapsedTime;
    Times[1] = s.SignalSP2.ElapsedTime;
}

} // extern "C"
