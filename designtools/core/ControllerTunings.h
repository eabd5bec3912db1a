#pragma once
// Controller tunings from the fit on show: the IMC (lambda) correlations of six PID-family forms into columns
// 1 to 6 (standard closed-loop time constant) and 7 to 12 (conservative) of TuningTable, and the one-loop DMC
// tuning of that fit with the sample time the user typed or the rule computes.
//
// TuningTable rows: 1 Kc, 2 reset time, 3 derivative time, 4 filter alpha. Times are in the data's time unit.
// No cell is ever written with NaN or infinity: a value whose formula cannot be formed is stored as 0.
#include "ProgramState.h"

namespace corvane::ControllerTunings {

// The six PID-family forms in the order of TuningTable's columns 1 to 6.
enum Form { POnly = 1, PI, PIDIdeal, PIDInteracting, PIDIdealFilter, PIDInteractingFilter };
inline constexpr int kForms = 6;
// Column of the conservative twin of a standard column.
inline constexpr int kConservativeOffset = 6;

// Codes with correlation tunings: the first order plus dead time (2) and the two FOPDT forms with integrator.
constexpr bool hasTunings(int code) { return code == 2 || code == 12 || code == 14; }
// Codes whose DMC tuning uses the integrating rule.
constexpr bool integratingDMC(int code) { return code >= 11 && code <= 14; }

// Gain, first time constant and dead time of the fit on show for model row m (fit 2 when entry 3 selects it).
struct FitTriple {
    double Kp = 0, T1 = 0, TD = 0;
};
FitTriple shownFit(const DesignToolsState& d, int m);

// The closed-loop time constants of the window: the standard one (recommended or typed) and the conservative
// one (five times the last recommended value).
struct ClosedLoop {
    double standard = 0;
    double conservative = 0;
};

enum class Outcome {
    NotFitted,          // the model was never fitted: nothing changed
    NoTunings,          // a code without tunings: only the closed-loop time constants may have changed
    IntegratorGainZero, // K* is 0: TuningTable unchanged
    Computed,           // columns 1 to 12 written
};

// Computes the tunings of the current model's shown fit. userTC 0 asks for the recommended closed-loop time
// constant; any other value is the user's. tc holds the window's values and is updated.
Outcome compute(DesignToolsState& d, double userTC, ClosedLoop& tc);

// The one-loop DMC tuning of the current model's shown fit.
enum class DMCOutcome {
    Tuned,                 // TuningTable(1,13..17) hold the tuning, (1,13) in the data's time unit
    SampleTimeNotPositive, // "Specify Sample Time" with a typed value of 0 or less: nothing computed
    RuleFailed,            // the tuning rule could not tune this model
};
// When the sample time is specified, TuningTable(1,13) is first set from typedSampleTime converted from
// SampleTimeUnit into DataTimeUnit. Codes 11 to 14 use the integrating rule, every other code the FOPDT rule.
DMCOutcome tuneDMC(DesignToolsState& d, double typedSampleTime);

// The typed sample time converted from SampleTimeUnit into DataTimeUnit (unchanged when a unit code is not
// 0, 1 or 2).
double typedSampleTimeInDataUnit(const DesignToolsState& d, double typed);

} // namespace corvane::ControllerTunings
