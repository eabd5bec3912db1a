#pragma once
// What a process module with its own forcing signals keeps of one signal: the definition as the table last gave
// it (for the change tests), the definition its generator runs (in the units of the value the signal acts on),
// and the signal's own elapsed time and next PRBS switch time. The multi-tank process and the furnace keep their
// signals this way and run them through Process::GenerateSignal. Reading a row of the table and the restart
// rules serve the single-loop module's signals as well.
#include "Convert.h"
#include "Process.h"
#include "ProcessStateRecord.h"

namespace corvane::HeldSignals {

struct HeldSignal {
    Process::SignalDefinition Given; // as in the table (CO levels in percent, flows in the table's units)
    Process::SignalDefinition Used;  // as the generator runs it
    double ElapsedTime = 0.0;
    double NextSwitch = 0.0;
};

// Row r of the table as given: the mode rounded to the nearest integer (halves to even; a value that is no
// 16-bit integer reads as 0, no modulation) and columns 2 to 10 as they stand.
inline Process::SignalDefinition readRow(const SignalTable& t, int r) {
    Process::SignalDefinition d;
    d.Mode = RoundHalfEven<short>(t(r, SS::Mode)).value_or(0);
    d.SineMean = t(r, SS::SineMean);
    d.Amplitude = t(r, SS::SineAmplitude);
    d.Period = t(r, SS::SinePeriod);
    d.Rate = t(r, SS::RampRate);
    d.FinalValue = t(r, SS::RampFinalValue);
    d.PRBSMean = t(r, SS::PRBSMean);
    d.PRBSAmplitude = t(r, SS::PRBSAmplitude);
    d.PulseDuration = t(r, SS::PulseDuration);
    d.Span = t(r, SS::PulseSpan);
    return d;
}

// Restarts a signal when row r asks for it: a mode other than the given one, a sine whose mean, amplitude or
// period changed, a ramp whose rate or final value changed, and a PRBS on every call (its next switch too, so
// it switches on the next step with a new random pulse sequence). All comparisons are exact, against `given`,
// the definition in the units the table last gave it. A restart sets the signal's elapsed time to 0.
inline void restartIfChanged(const SignalTable& t, int r, const Process::SignalDefinition& given, double& elapsed,
                             double& nextSwitch) {
    const Process::SignalDefinition& g = given;
    const double mode = t(r, SS::Mode);
    bool restart = static_cast<double>(g.Mode) != mode;
    if (mode == 1.0 && (t(r, SS::SineMean) != g.SineMean || t(r, SS::SineAmplitude) != g.Amplitude ||
                        t(r, SS::SinePeriod) != g.Period))
        restart = true;
    if (mode == 2.0 && (t(r, SS::RampRate) != g.Rate || t(r, SS::RampFinalValue) != g.FinalValue))
        restart = true;
    if (mode == 3.0) {
        restart = true;
        nextSwitch = 0.0;
    }
    if (restart)
        elapsed = 0.0;
}

// The same for a held signal, against the definition as last given.
inline void applyRestartRules(HeldSignal& s, const SignalTable& t, int r) {
    restartIfChanged(t, r, s.Given, s.ElapsedTime, s.NextSwitch);
}

} // namespace corvane::HeldSignals
