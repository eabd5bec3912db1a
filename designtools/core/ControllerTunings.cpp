/*
 * Turns the shown fit of the current model into controller settings held in TuningTable. compute
 * settles the closed-loop time constants, then fills the standard and the conservative columns
 * with the same formulas, and put does the writing. A caller must keep its ClosedLoop between
 * calls, because a typed time constant leaves the conservative one from the last recommendation in
 * use. tuneDMC works apart from this and hands over to one of two DMC rules, chosen by the model
 * code.
 */
#include "ControllerTunings.h"

#include "DMCTuning.h"
#include "TimeUnits.h"

#include <algorithm>
#include <cmath>

namespace corvane::ControllerTunings {

namespace {

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

// Writes one form's values into a TuningTable column, each value that cannot be formed as 0.
void put(Record<4, 18>& t, int col, double Kc, double Ti = 0, double Td = 0, double alpha = 0, int count = 1) {
    // Only the first count rows are written, at most 4; the rows below keep what they held.
    const double values[4] = {Kc, Ti, Td, alpha};
    for (int q = 1; q <= count; ++q)
        t(q, col) = finiteOrZero(values[q - 1]);
}

// With Kp 2, T1 10, TD 2 and Tc 1.6, the PI gain is 10 / (2 * 3.6) = 1.39 with a reset time of 10.
// The P-only gain does not use Tc, so its standard and conservative columns agree.
void fopdt(Record<4, 18>& t, int offset, double Kp, double T1, double TD, double Tc) {
    put(t, POnly + offset, (0.202 / Kp) * std::pow(TD / T1, -1.219));
    put(t, PI + offset, T1 / (Kp * (TD + Tc)), T1, 0, 0, 2);
    const double idealTi = T1 + TD / 2;
    const double idealTd = T1 * TD / (2 * T1 + TD);
    put(t, PIDIdeal + offset, (T1 + TD / 2) / (Kp * (Tc + TD / 2)), idealTi, idealTd, 0, 3);
    put(t, PIDInteracting + offset, T1 / (Kp * (Tc + TD / 2)), T1, TD / 2, 0, 3);
    put(t, PIDIdealFilter + offset, (2 * T1 + TD) / (2 * Kp * (TD + Tc)), idealTi, idealTd,
        Tc * (2 * T1 + TD) / (2 * T1 * (TD + Tc)), 4);
    put(t, PIDInteractingFilter + offset, T1 / (Kp * (TD + Tc)), T1, TD / 2, Tc / (TD + Tc), 4);
}

void integrating(Record<4, 18>& t, int offset, double Ks, double TD, double Tc) {
    // S is the shared denominator of the two filtered forms: TD 2 and Tc 4 give 16 + 16 + 2 = 34.
    const double S = Tc * Tc + 2 * TD * Tc + TD * TD / 2;
    put(t, POnly + offset, 1 / (Ks * TD));
    put(t, PI + offset, (2 * Tc + TD) / (Ks * (Tc + TD) * (Tc + TD)), 2 * Tc + TD, 0, 0, 2);
    put(t, PIDIdeal + offset, (2 * Tc + TD) / (Ks * (Tc + TD / 2) * (Tc + TD / 2)), 2 * Tc + TD,
        (TD * TD / 4 + TD * Tc) / (2 * Tc + TD), 0, 3);
    put(t, PIDInteracting + offset, (2 * Tc + TD / 2) / (Ks * (Tc + TD / 2) * (Tc + TD / 2)), 2 * Tc + TD / 2, TD / 2,
        0, 3);
    put(t, PIDIdealFilter + offset, (2 * Tc + 1.5 * TD) / (Ks * S), 2 * Tc + 1.5 * TD,
        (TD * TD / 2 + TD * Tc) / (2 * Tc + 1.5 * TD), Tc * Tc * (Tc + 0.75 * TD) / (S * (Tc + TD / 2)), 4);
    put(t, PIDInteractingFilter + offset, (2 * Tc + TD) / (Ks * S), 2 * Tc + TD, TD / 2, Tc * Tc / S, 4);
}

} // namespace

FitTriple shownFit(const DesignToolsState& d, int m) {
    if (m < 1 || m > d.FitResults.rows)
        return {};
    // Gain, time constant and dead time lie in columns 5, 6 and 9 for the first fit, and in 11, 12
    // and 15 for the second.
    const int base = d.ShownFit(m) == 2 ? 11 : 5;
    return {d.FitResults(m, base), d.FitResults(m, base + 1), d.FitResults(m, base + 4)};
}

Outcome compute(DesignToolsState& d, double userTC, ClosedLoop& tc) {
    const int m = d.ModelOrder;
    // 1. A model never fitted: nothing changes.
    if (m < 1 || m > d.FitResults.rows || d.FitResults(m, 1) == -1.0)
        return Outcome::NotFitted;
    // 2.-3. The shown fit; a dead time of 0 or less counts as the first sample interval.
    FitTriple f = shownFit(d, m);
    // Written as a negation so that NaN is replaced too. Only the local copy changes; the stored
    // fit keeps its dead time.
    if (!(f.TD > 0))
        f.TD = d.DesignData(2, 1) - d.DesignData(1, 1);

    // 4. Closed-loop time constants.
    if (userTC != 0) {
        tc.standard = userTC;
    } else {
        // Code 2 with T1 10 and TD 2 takes the larger of 1 and 1.6, so the conservative value is
        // 8. Codes without a rule here keep the standard value passed in.
        if (m == 2)
            tc.standard = std::max(f.T1 / 10, 0.8 * f.TD);
        else if (m == 12 || m == 14)
            tc.standard = std::sqrt(10.0) * f.TD;
        tc.standard = finiteOrZero(tc.standard);
        tc.conservative = 5 * tc.standard;
    }
    // Checked only now, so that models without tunings still get their time constants updated.
    if (!hasTunings(m))
        return Outcome::NoTunings;

    Record<4, 18>& t = d.TuningTable;
    if (m == 2) {
        fopdt(t, 0, f.Kp, f.T1, f.TD, tc.standard);
        fopdt(t, kConservativeOffset, f.Kp, f.T1, f.TD, tc.conservative);
        return Outcome::Computed;
    }
    // 7. Integrating forms: K* = Kp / T1.
    const double Ks = f.Kp / f.T1;
    // A T1 of 0 does not stop here: K* is then infinite or NaN, and the gains end up as 0.
    if (Ks == 0.0)
        return Outcome::IntegratorGainZero;
    integrating(t, 0, Ks, f.TD, tc.standard);
    integrating(t, kConservativeOffset, Ks, f.TD, tc.conservative);
    return Outcome::Computed;
}

double typedSampleTimeInDataUnit(const DesignToolsState& d, double typed) {
    int from = 0, to = 0;
    if (TimeUnits::unitIndex(d.SampleTimeUnit, from) && TimeUnits::unitIndex(d.DataTimeUnit, to))
        return TimeUnits::convertTime(typed, from, to);
    return typed;
}

DMCOutcome tuneDMC(DesignToolsState& d, double typedSampleTime) {
    if (d.SpecifySampleTime != 0) {
        // The negated test refuses NaN as well, and a refusal comes before the table is touched,
        // so the earlier sample time stays.
        if (!(typedSampleTime > 0) || !std::isfinite(typedSampleTime))
            return DMCOutcome::SampleTimeNotPositive;
        d.TuningTable(1, 13) = typedSampleTimeInDataUnit(d, typedSampleTime);
    }
    const QDMCControlLaw::TuningOutcome outcome =
        integratingDMC(d.ModelOrder) ? QDMCControlLaw::CalcIntegratorDMCTuning(0) : QDMCControlLaw::CalcDMCTuning(0);
    return outcome == QDMCControlLaw::TuningOutcome::Tuned ? DMCOutcome::Tuned : DMCOutcome::RuleFailed;
}

} // namespace corvane::ControllerTunings
