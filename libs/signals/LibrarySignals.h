#pragma once
// Forcing signals and measurement noise shared by the simulation libraries. The code holds no state of its
// own: every library keeps its own SignalDef and RandomState objects in its static storage, and the code is
// compiled with hidden visibility, so one library's calls never reach another library's copy.
#include <array>
#include <cstdint>

namespace corvane::LibrarySignals {

// Uniform generator (three linear congruential generators with a 97-entry shuffle table) and the polar
// normal draws with their cached second value. Zero-initialised: the first draw seeds the table.
struct RandomState {
    std::int32_t IX1 = 0;
    std::int32_t IX2 = 0;
    std::int32_t IX3 = 0;
    std::array<double, 98> R{}; // R(1) .. R(97); index 0 unused
    bool Seeded = false;
    double CachedNormal = 0.0;
    bool HasCachedNormal = false;
};

// A uniform draw in (0, 1). A seed below 0, or the first draw, (re)seeds the generator; the callers pass 1.
double UniformDraw(RandomState& rs, int seed = 1);
// A standard normal draw (polar method, one value cached for the next call).
double NormalDraw(RandomState& rs, int seed = 1);

// Signal modes.
enum SignalMode : int { NoModulation = 0, Sine = 1, Ramp = 2, Prbs = 3 };

// Parameters of one row of the signal table, as given (columns 1 to 10).
struct SignalRow {
    double Mode = 0;
    double SineMean = 0, SineAmplitude = 0, SinePeriod = 0;
    double RampRate = 0, RampFinal = 0;
    double PrbsMean = 0, PrbsAmplitude = 0;
    double PulseDuration = 0, PulseSpan = 0;
};

// One forcing signal: its converted definition, the row as it arrived (for the change test) and its timing.
struct SignalDef {
    int Mode = 0;
    double SineMean = 0, SineAmplitude = 0, SinePeriod = 0;
    double RampRate = 0, RampFinal = 0;
    double PrbsMean = 0, PrbsAmplitude = 0;
    double PulseDuration = 0, PulseSpan = 0;
    SignalRow Given;
    double ElapsedTime = 0;
    double NextSwitch = 0;
};

// How a row's levels (mean, final value, PRBS mean) and magnitudes (amplitude, rate, PRBS amplitude) are
// converted when they are taken.
struct RowConversion {
    enum Kind { None, PercentOfRange, DivideBy } kind = None;
    double Low = 0, High = 0; // PercentOfRange: level = Low + (High - Low) p / 100, magnitude = (High - Low) p / 100
    double Divisor = 1;       // DivideBy: level = p / Divisor, magnitude = p / Divisor
};

// How far a ramp moves per step.
enum class RampRule {
    RatePerTime, // rate x Dt
    RatePerCall  // rate, whatever Dt
};

// Row r (1-based) of the 8 x 12 signal table stored column by column (element (r, p) at (r - 1) + 8 (p - 1)).
SignalRow ReadRow(const double* signalSettings, int r);

// Takes a new definition: restarts the signal when the change test says so, then stores the row converted.
// The signal's present value is not touched.
void SetSignal(SignalDef& def, const SignalRow& row, const RowConversion& conversion);

// One step of one signal on the value x, clamped to [lo, hi] in every mode.
void RunSignal(SignalDef& def, double& x, double lo, double hi, double Dt, RampRule ramp, RandomState& rs);

} // namespace corvane::LibrarySignals
