#pragma once
// DMC tuning rules: from a first-order-plus-dead-time model (the displayed fit of the design tools, or the
// four channels of a 2x2 process in FOPDTArrayMIMO) to a complete DMC tuning, written into the design
// tools' TuningTable: (1,13) sample time T in the data's time unit, (1,14) model horizon N, (1,15)
// prediction horizon P, (1,16) control horizon M, (1,17) and (2,17) the move suppression of controller
// outputs 1 and 2.
//
// The rules take their loop count from their Index argument and never touch DMCNumU and DMCNumY, which
// belong to the running controller. A rule that cannot produce a tuning (a sample time of 0 or less, a 2x2
// model whose relative gain is undefined, numbers that do not fit a record) writes nothing and says why.
namespace corvane::QDMCControlLaw {

enum class TuningOutcome {
    Tuned,                 // TuningTable holds the new tuning
    NotRun,                // the integrating rule was asked for two loops: nothing computed
    NoSuchModel,           // ModelOrder names no row of FitResults
    SampleTimeNotPositive, // the given or computed sample time is 0 or less
    RelativeGainUndefined, // K11 K22 - K12 K21 is 0 in the 2x2 model
    NotRepresentable,      // the model gives a tuning that is not a finite number
};

// Self-regulating models. Index 0: one loop from the displayed fit (FitResults row ModelOrder); any other
// value: the 2x2 model of FOPDTArrayMIMO. The sample time is TuningTable(1,13) when SpecifySampleTime is
// not 0, else computed and rounded to one significant figure.
TuningOutcome CalcDMCTuning(short Index);

// Integrating models (codes 11-14), one loop only: runs when Flag is 0, otherwise returns NotRun at once.
// A sample time of 0 falls back to the data set's mean sample interval; when that is 0 too the tuning is
// N = P = M = 1 without move suppression. (2,17) is left as it was.
TuningOutcome CalcIntegratorDMCTuning(short Flag);

// T rounded to one significant figure: multiplied by 10 until at least 1, rounded to a whole number
// (halves away from zero), divided by 10 as often (0.237 -> 0.2, 0.25 -> 0.3, 14.5 -> 15). T must be
// positive and finite.
double RoundToOneSignificantFigure(double T);

} // namespace corvane::QDMCControlLaw
