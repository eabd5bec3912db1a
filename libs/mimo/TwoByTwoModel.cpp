/*
 * Simulates a process with two controller outputs, two disturbances and two process variables as
 * six channels, each with its own level responses, blending and dead time. SetModel fills the
 * shared MimoState from the model array, and InitModel2x2 puts every channel at rest at its PV's
 * start value. On each later step RunSignals moves the inputs first; StepModel2x2 then
 * interpolates the channel parameters at the schedule PV, runs StepChannel and sums the channel
 * outputs into the PVs. The sums become the schedule PVs of the next step, so each step depends on
 * the state the last one left.
 */
#include "TwoByTwoModel.h"

#include "Convert.h"

#include <cmath>

namespace corvane::Mimo {

namespace sig = LibrarySignals;

namespace {

// A value a stage, blend or gain may take.
bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= StateBound; }

// Takes the new value only when it is usable; otherwise the field keeps its last value.
void accept(double& field, double v) {
    // The stages are recursive, so one overflow or NaN stored here would spoil every later step.
    // Refusing the value leaves the field at its last usable one.
    if (usable(v))
        field = v;
}

// A code held in a Double (form code, integrator flag) truncated toward zero; -1 when it is not a number.
int codeOf(double v) { return Fix<int>(v).value_or(-1); }

int formOf(const ChannelState& ch) { return codeOf(ch.FormCode); }
// The flag is truncated before the test, so 1.9 still switches the integrator on, while 0.9 and 2
// do not.
bool integrating(const ChannelState& ch) { return codeOf(ch.ChannelParams[IntegratorFlagValue - 1]) == 1; }

// Equal neighbours are allowed, so three equal levels pass both tests. Callers try ascending
// first, and that order decides which branch such a set takes.
bool ascending(double B1, double B2, double B3) { return B1 <= B2 && B2 <= B3; }
bool descending(double B1, double B2, double B3) { return B3 <= B2 && B2 <= B1; }

// What a channel is wired to: its input now, at start and one step earlier, its PV's start value and the
// schedule PV it shares with the other channels of that PV.
struct Wiring {
    double u, u0, uPrev, pv0;
    // A reference, not a copy: assigning to it changes SchedulePV1 or SchedulePV2 in the state,
    // and the channels of the same PV that run later in the step read the new value.
    double& schedulePV;
};

// Channels 1 and 2 carry valves 1 and 2 to PV1, channels 3 and 4 carry the same valves to PV2, and
// 5 and 6 carry D1 to PV1 and D2 to PV2. The inputs are the valve positions, not CO1 and CO2, so
// StepModel2x2 must copy the outputs to the valves before it asks for the wiring.
Wiring wiring(MimoState& s, int c) {
    switch (c) {
    case 1:
        return {s.Valve1, s.CO1Start(), s.PrevValve1, s.PV1Start(), s.SchedulePV1};
    case 2:
        return {s.Valve2, s.CO2Start(), s.PrevValve2, s.PV1Start(), s.SchedulePV1};
    case 3:
        return {s.Valve1, s.CO1Start(), s.PrevValve1, s.PV2Start(), s.SchedulePV2};
    case 4:
        return {s.Valve2, s.CO2Start(), s.PrevValve2, s.PV2Start(), s.SchedulePV2};
    case 5:
        return {s.D1, s.D1Start(), s.PrevD1, s.PV1Start(), s.SchedulePV1};
    default:
        return {s.D2, s.D2Start(), s.PrevD2, s.PV2Start(), s.SchedulePV2};
    }
}

// This grouping must agree with the PV that wiring() gives each channel.
double pvStart(const MimoState& s, int c) { return (c == 1 || c == 2 || c == 5) ? s.PV1Start() : s.PV2Start(); }

// A ring position guaranteed inside the used part of the ring.
std::size_t ringIndex(std::int32_t pos) {
    if (pos < 0)
        return 0;
    if (pos > MaxDeadTimeSteps)
        return MaxDeadTimeSteps;
    return static_cast<std::size_t>(pos);
}

// The dead time on the value v: with n steps, the value stored n steps earlier comes out.
void delay(ChannelState& ch, double v) {
    if (ch.DeadTimeSteps <= 0) {
        ch.ChannelOutput = v;
        return;
    }
    // The old value is read before the new one is written. Example with n = 3 after
    // initialisation: read 0, write 3. The first three calls return the start value from positions
    // 0, 1 and 2 while storing at 3, 4 and 5; the fourth call returns what the first one stored.
    const std::int32_t n = ch.DeadTimeSteps > MaxDeadTimeSteps ? MaxDeadTimeSteps : ch.DeadTimeSteps;
    ch.ChannelOutput = ch.DeadTimeRing[ringIndex(ch.RingRead)];
    const std::size_t w = ringIndex(ch.RingWrite);
    ch.DeadTimeRing[w] = v;
    ch.RingWrite = static_cast<std::int32_t>((w + 1) % RingLength);
    // RingLength is added before the modulo so that a write position smaller than n wraps to the
    // end of the ring instead of going negative.
    ch.RingRead = (ch.RingWrite + RingLength - n) % RingLength;
}

// The overdamped level response: up to three first-order lags with a lead on the first, and the integrator.
double overdamped(ChannelState& ch, std::size_t i, bool withIntegrator, double K, const ActiveParameters& a,
                  const Wiring& w, double Dt) {
    // The old stage values are copied first because each lag is an explicit Euler step driven by
    // the previous step's value of the stage before it. Example: K = 2, input 5 above its start,
    // T1 = 10, Dt = 1, stage at pv0 = 50 and no lead: the target is 10 above the start, so the
    // stage moves to 50 + 10 * 1 / 10 = 51. The lead term adds a kick proportional to the input's
    // change since the last step.
    const double s1 = ch.Stage1[i], s2 = ch.Stage2[i], s3 = ch.Stage3[i], integ = ch.IntegratorState[i];
    if (withIntegrator && a.T1 == 0 && a.T2 == 0 && a.T3 == 0) {
        // The pure integrator.
        accept(ch.Stage1[i], s1 + (w.u - w.u0) * K * Dt);
        return ch.Stage1[i];
    }
    // A first time constant of 0 or less (or not a number) has no lag to divide by: the stage passes its
    // steady-state value through.
    const double n1 = a.T1 > 0
                          ? s1 + (K * (w.u - w.u0) - (s1 - w.pv0)) * Dt / a.T1 + (a.TL / a.T1) * K * (w.u - w.uPrev)
                          : w.pv0 + K * (w.u - w.u0);
    accept(ch.Stage1[i], n1);
    // A stage without a time constant copies the stage before it after that one's update, so an
    // unused lag does not delay the response by a step.
    accept(ch.Stage2[i], a.T2 > 0 ? s2 + (s1 - s2) * Dt / a.T2 : ch.Stage1[i]);
    accept(ch.Stage3[i], a.T3 > 0 ? s3 + (s2 - s3) * Dt / a.T3 : ch.Stage2[i]);
    if (withIntegrator) {
        // Only the deviation from the start value is integrated, so a channel at rest stays level.
        accept(ch.IntegratorState[i], integ + (s3 - w.pv0) * Dt);
        return ch.IntegratorState[i];
    }
    return ch.Stage3[i];
}

// The underdamped level response: a second-order lag with a lead, one further lag and the integrator.
double underdamped(ChannelState& ch, std::size_t i, bool withIntegrator, double K, const ActiveParameters& a,
                   const Wiring& w, double Dt) {
    // p1 is Stage1 one step before s1; the second-order equation needs both, since s1 - p1 stands
    // for the slope. Example: s1 = p1 = pv0 = 50, K = 2, input 5 above its start and unchanged, Pn
    // = 10, Dt = 1 gives 50 + 10 / 100 = 50.1.
    const double s1 = ch.Stage1[i], p1 = ch.Stage1Prev[i], s2 = ch.Stage2[i], integ = ch.IntegratorState[i];
    double n1 = w.pv0 + K * (w.u - w.u0); // a natural period of 0 or less: pass-through
    if (a.Pn > 0) {
        const double Pn2 = a.Pn * a.Pn;
        n1 = 2 * s1 - p1 - (2 * a.Zeta * Dt / a.Pn) * (s1 - p1) + (K * (w.u - w.u0) - (s1 - w.pv0)) * Dt * Dt / Pn2 +
             (K * a.TL * Dt / Pn2) * (w.u - w.uPrev);
    }
    accept(ch.Stage1[i], n1);
    accept(ch.Stage2[i], a.Tu > 0 ? s2 + (s1 - s2) * Dt / a.Tu : ch.Stage1[i]);
    // Uses the saved s1, because Stage1 may already hold the new value.
    ch.Stage1Prev[i] = s1;
    if (withIntegrator) {
        accept(ch.IntegratorState[i], integ + (s2 - w.pv0) * Dt);
        return ch.IntegratorState[i];
    }
    return ch.Stage2[i];
}

} // namespace

// Piecewise linear in PV through the three basis levels, with the outer segments extended beyond
// the end levels. Example: levels 20, 50, 80 with values 1, 2, 4 give 2 + 15 / 30 * 2 = 3 at PV
// 65, and 5 at PV 95. Extrapolation can turn a time constant negative, which the stages treat as
// no lag. Linear forms use the level 1 value; unknown forms and levels in no order give 0.
double InterpolateLevels(double B1, double B2, double B3, double Y1, double Y2, double Y3, double PV, int form) {
    if (form == OverdampedLinear || form == UnderdampedLinear)
        return Y1;
    if (form != OverdampedScheduled && form != UnderdampedScheduled)
        return 0;
    if (ascending(B1, B2, B3)) {
        // Two equal levels would divide by zero, so the segment collapses to one end's value.
        // StepChannel picks its segment and its end in the same way, and the two must stay in
        // step.
        if (PV > B2)
            return B3 == B2 ? Y2 : Y2 + (PV - B2) / (B3 - B2) * (Y3 - Y2);
        return B2 == B1 ? Y1 : Y1 + (PV - B1) / (B2 - B1) * (Y2 - Y1);
    }
    if (descending(B1, B2, B3)) {
        if (PV > B2)
            return B1 == B2 ? Y2 : Y2 + (PV - B2) / (B1 - B2) * (Y1 - Y2);
        return B3 == B2 ? Y3 : Y3 + (PV - B3) / (B2 - B3) * (Y2 - Y3);
    }
    return 0;
}

// Rounds to the nearest whole step: 7.4 at Dt = 1 gives 7 and 7.5 gives 8. Dt must be positive; a
// NaN quotient ends as 0 because the comparison is negated.
std::int32_t DeadTimeToSteps(double deadTime, double Dt) {
    double n = deadTime / Dt;
    // Clamped to the ring in floating point, so the conversion never sees a value it cannot hold.
    if (!(n > 0))
        n = 0;
    if (n > MaxDeadTimeSteps)
        n = MaxDeadTimeSteps;
    return static_cast<std::int32_t>(n + 0.5);
}

void SetModel(MimoState& s, const double* model) {
    // Values that are not finite become 0, so the later arithmetic starts from finite parameters.
    auto take = [model](int row, int col) {
        const double v = model[cell(row, col)];
        return std::isfinite(v) ? v : 0.0;
    };
    for (int c = 1; c <= ChannelCount; ++c) {
        ChannelState& ch = s.channel(c);
        ch.FormCode = take(1, c);
        for (int L = 1; L <= LevelCount; ++L)
            ch.BasisLevel[static_cast<std::size_t>(L - 1)] = take(1 + c, L);
        for (int v = 1; v <= ValuesPerChannel; ++v)
            ch.ChannelParams[static_cast<std::size_t>(v - 1)] = take(14 + v, c);
    }
    for (int row = 8; row <= 13; ++row)
        for (int col = 1; col <= 3; ++col)
            s.ModelRanges[static_cast<std::size_t>(row - 8)][static_cast<std::size_t>(col - 1)] = take(row, col);

    s.SignalLimits[SigCO1] = {s.range(8, 2), s.range(9, 2)};
    s.SignalLimits[SigCO2] = {s.range(11, 2), s.range(12, 2)};
    s.SignalLimits[SigD1] = {s.range(8, 3), s.range(9, 3)};
    s.SignalLimits[SigD2] = {s.range(11, 3), s.range(12, 3)};
    s.SignalLimits[SigSP1] = {s.range(8, 1), s.range(9, 1)};
    s.SignalLimits[SigSP2] = {s.range(11, 1), s.range(12, 1)};

    // The model may be set before a process record has supplied a step, and the dead-time
    // conversion below divides by Dt.
    if (!(s.Dt > 0))
        s.Dt = 1.0;
    for (ChannelState& ch : s.Channels) {
        ch.DeadTimeSteps = DeadTimeToSteps(ch.level(1, DeadTime), s.Dt);
        // Every channel's ring holds its own present output, so a step without a new initialisation delays the
        // channel's own response.
        ch.DeadTimeRing.fill(ch.ChannelOutput);
    }
}

// Mirrors the cell layout of SetModel: form codes in row 1, basis levels in rows 2 to 7, ranges in
// rows 8 to 13 and channel parameters from row 15. A change to one must be made in both.
void GetModel(const MimoState& s, double* model) {
    for (int c = 1; c <= ChannelCount; ++c) {
        const ChannelState& ch = s.channel(c);
        model[cell(1, c)] = ch.FormCode;
        for (int L = 1; L <= LevelCount; ++L)
            model[cell(1 + c, L)] = ch.BasisLevel[static_cast<std::size_t>(L - 1)];
        for (int v = 1; v <= ValuesPerChannel; ++v)
            model[cell(14 + v, c)] = ch.ChannelParams[static_cast<std::size_t>(v - 1)];
    }
    for (int row = 8; row <= 13; ++row)
        for (int col = 1; col <= 3; ++col)
            model[cell(row, col)] = s.range(row, col);
}

// The rows of t do not follow the signal order: CO2 is row 5 and D2 is row 6, while the set points
// are rows 3 and 4. The percent conversion uses the controller-output ranges in force at this
// call, so the model should be set first.
void SetSignals(MimoState& s, const double* t) {
    const sig::RowConversion co1{sig::RowConversion::PercentOfRange, s.CO1Min(), s.CO1Max(), 1};
    const sig::RowConversion co2{sig::RowConversion::PercentOfRange, s.CO2Min(), s.CO2Max(), 1};
    const sig::RowConversion none{};
    sig::SetSignal(s.Signals[SigCO1], sig::ReadRow(t, 1), co1);
    sig::SetSignal(s.Signals[SigCO2], sig::ReadRow(t, 5), co2);
    sig::SetSignal(s.Signals[SigD1], sig::ReadRow(t, 2), none);
    sig::SetSignal(s.Signals[SigD2], sig::ReadRow(t, 6), none);
    sig::SetSignal(s.Signals[SigSP1], sig::ReadRow(t, 3), none);
    sig::SetSignal(s.Signals[SigSP2], sig::ReadRow(t, 4), none);
}

void RunSignals(MimoState& s) {
    constexpr auto perTime = sig::RampRule::RatePerTime;
    // Each signal changes its variable in place within the limits SetModel stored. All six share
    // one random source, so reordering the calls below can change which signal gets which draw.
    auto run = [&](SignalIndex k, double& x) {
        const Limits& l = s.SignalLimits[k];
        sig::RunSignal(s.Signals[k], x, l.Low, l.High, s.Dt, perTime, s.random);
    };
    run(SigCO1, s.CO1);
    run(SigCO2, s.CO2);
    run(SigD1, s.D1);
    run(SigD2, s.D2);
    run(SigSP1, s.SP1);
    run(SigSP2, s.SP2);
}

void InitModel2x2(MimoState& s) {
    s.CO1 = s.CO1Start();
    s.Valve1 = s.CO1Start();
    s.D1 = s.D1Start();
    s.CO2 = s.CO2Start();
    s.Valve2 = s.CO2Start();
    s.D2 = s.D2Start();

    for (int c = 1; c <= ChannelCount; ++c) {
        ChannelState& ch = s.channel(c);
        const double pv0 = pvStart(s, c);
        for (auto* a : {&ch.Stage1, &ch.Stage2, &ch.Stage3, &ch.Stage1Prev, &ch.IntegratorState, &ch.LevelOutput,
                        &ch.LevelOutputPrev})
            a->fill(pv0);
        ch.BlendedOutput = pv0;
        ch.ChannelOutput = pv0;
        ch.DeadTimeRing.fill(pv0);
    }

    s.PV1 = s.PV1Start();
    s.PV2 = s.PV2Start();
    s.SchedulePV1 = s.PV1Start();
    s.SchedulePV2 = s.PV2Start();
    // The set points start on the PVs, so a loop begins with no error.
    s.SP1 = s.PV1;
    s.SP2 = s.PV2;

    // Equal present and previous inputs keep the lead terms at zero until an input moves.
    s.PrevValve1 = s.Valve1;
    s.PrevValve2 = s.Valve2;
    s.PrevD1 = s.D1;
    s.PrevD2 = s.D2;

    // A second loop is needed because the dead time is interpolated at the schedule PVs, which are
    // set only after the first.
    for (int c = 1; c <= ChannelCount; ++c) {
        ChannelState& ch = s.channel(c);
        const Wiring w = wiring(s, c);
        const auto& B = ch.BasisLevel;
        const double deadTime = InterpolateLevels(B[0], B[1], B[2], ch.level(1, DeadTime), ch.level(2, DeadTime),
                                                  ch.level(3, DeadTime), w.schedulePV, formOf(ch));
        // A dead time that extrapolates below zero counts as none, as it does while stepping.
        ch.DeadTimeSteps = DeadTimeToSteps(deadTime, s.Dt);
        // The write position leads the read position by the dead time, and the ring already holds
        // the start value, so the output stays at rest until the first stored response arrives.
        ch.RingWrite = ch.DeadTimeSteps;
        ch.RingRead = 0;
    }
}

void StepChannel(MimoState& s, int c) {
    ChannelState& ch = s.channel(c);
    Wiring w = wiring(s, c);

    // Both loops in manual: the schedule PV follows this channel's blended response.
    if (s.LoopType1 == 0 && s.LoopType2 == 0)
        w.schedulePV = ch.BlendedOutput;

    const int form = formOf(ch);
    // An unknown form leaves the channel's output as it was. The range test relies on the four
    // form codes being consecutive.
    if (form < OverdampedLinear || form > UnderdampedScheduled)
        return;
    const bool linear = form == OverdampedLinear || form == UnderdampedLinear;
    const bool over = form == OverdampedLinear || form == OverdampedScheduled;
    const bool withIntegrator = integrating(ch);
    const int levels = linear ? 1 : LevelCount;

    std::array<double, LevelCount> y{};
    // The level models run side by side on the same input and share the interpolated time
    // parameters; only the gain differs from level to level.
    for (int L = 1; L <= levels; ++L) {
        const auto i = static_cast<std::size_t>(L - 1);
        const double K = ch.level(L, Gain);
        y[i] = over ? overdamped(ch, i, withIntegrator, K, ch.ActiveParams, w, s.Dt)
                    : underdamped(ch, i, withIntegrator, K, ch.ActiveParams, w, s.Dt);
    }

    if (linear) {
        if (form == OverdampedLinear)
            ch.ReportedGain = ch.level(1, Gain); // kept model values are finite
        delay(ch, y[0]);
        return;
    }

    // The blend works on each level's change in this step, not on its value. A moving schedule PV
    // therefore alters the weights without making the output jump when the levels themselves are
    // at rest.
    std::array<double, LevelCount> d{};
    for (std::size_t i = 0; i < LevelCount; ++i) {
        ch.LevelOutputPrev[i] = ch.LevelOutput[i];
        ch.LevelOutput[i] = y[i];
        d[i] = ch.LevelOutput[i] - ch.LevelOutputPrev[i];
    }
    const double B1 = ch.BasisLevel[0], B2 = ch.BasisLevel[1], B3 = ch.BasisLevel[2];
    const double PV = w.schedulePV;
    const double K1 = ch.level(1, Gain), K2 = ch.level(2, Gain), K3 = ch.level(3, Gain);
    if (ascending(B1, B2, B3)) {
        double inc = 0, gain = 0;
        if (PV <= B2) {
            if (B1 == B2) {
                inc = d[0];
                gain = K1;
            } else {
                // Example: levels 20, 50, 80 and PV 35 give wt = 0.5, so level changes of 1 and 2
                // add 1.5 to the blended output. Outside the levels wt leaves 0 to 1 and the blend
                // extrapolates.
                const double wt = (PV - B1) / (B2 - B1);
                inc = (1 - wt) * d[0] + wt * d[1];
                gain = (1 - wt) * K1 + wt * K2;
            }
        } else {
            if (B3 == B2) {
                inc = d[1];
                gain = K2;
            } else {
                const double wt = (PV - B2) / (B3 - B2);
                inc = (1 - wt) * d[1] + wt * d[2];
                gain = (1 - wt) * K2 + wt * K3;
            }
        }
        accept(ch.BlendedOutput, ch.BlendedOutput + inc);
        if (form == OverdampedScheduled)
            accept(ch.ReportedGain, gain);
    } else if (descending(B1, B2, B3)) {
        double inc = 0;
        if (PV <= B2) {
            if (B3 == B2) {
                inc = d[2];
            } else {
                const double wt = (PV - B3) / (B2 - B3);
                inc = (1 - wt) * d[2] + wt * d[1];
            }
        } else {
            if (B1 == B2) {
                inc = d[1];
            } else {
                const double wt = (PV - B2) / (B1 - B2);
                inc = (1 - wt) * d[1] + wt * d[0];
            }
        }
        accept(ch.BlendedOutput, ch.BlendedOutput + inc);
    }
    // With basis levels in neither order, no branch above changed BlendedOutput, and the held
    // value goes into the dead time.
    delay(ch, ch.BlendedOutput);
}

void StepModel2x2(MimoState& s) {
    // The valves still hold the last step's positions here, so they must be saved before CO1 and
    // CO2 overwrite them.
    s.PrevValve1 = s.Valve1;
    s.Valve1 = s.CO1;
    s.PrevValve2 = s.Valve2;
    s.Valve2 = s.CO2;

    for (int c : {5, 6, 1, 2, 3, 4}) {
        ChannelState& ch = s.channel(c);
        // Read afresh for each channel, since StepChannel may have changed the shared schedule PV
        // for the channel before.
        const double PV = wiring(s, c).schedulePV;
        const int form = formOf(ch);
        const auto& B = ch.BasisLevel;
        auto at = [&](int p) {
            return InterpolateLevels(B[0], B[1], B[2], ch.level(1, p), ch.level(2, p), ch.level(3, p), PV, form);
        };
        ActiveParameters& a = ch.ActiveParams;
        a.T1 = at(FirstTimeConstant);
        a.T2 = at(SecondTimeConstant);
        a.T3 = at(ThirdTimeConstant);
        a.DeadTime = at(DeadTime);
        ch.DeadTimeSteps = DeadTimeToSteps(a.DeadTime, s.Dt);
        a.TL = at(LeadTime);
        a.Pn = at(NaturalPeriod);
        a.Zeta = at(DampingFactor);
        a.Tu = at(UnderdampedTimeConstant);
        StepChannel(s, c);
    }

    const double K11 = s.channel(1).ReportedGain, K12 = s.channel(2).ReportedGain;
    const double K21 = s.channel(3).ReportedGain, K22 = s.channel(4).ReportedGain;
    const double diag = K11 * K22, cross = K12 * K21;
    // Example: K11 = 2, K22 = 3, K12 = 1, K21 = 2 gives 6 / (6 - 2) = 1.5. Equal products would
    // divide by zero and report 100 instead.
    accept(s.RelativeGain, diag == cross ? 100.0 : diag / (diag - cross));

    // Each of the three outputs contains the PV's start value, so two of them are taken off. With
    // a start of 50, outputs 52, 49 and 50 give 151 - 100 = 51.
    const double sched1 =
        s.channel(5).ChannelOutput + s.channel(2).ChannelOutput + s.channel(1).ChannelOutput - 2 * s.PV1Start();
    const double sched2 =
        s.channel(6).ChannelOutput + s.channel(4).ChannelOutput + s.channel(3).ChannelOutput - 2 * s.PV2Start();
    if (std::isfinite(sched1))
        s.SchedulePV1 = sched1;
    if (std::isfinite(sched2))
        s.SchedulePV2 = sched2;

    // Both noise draws are taken on every step, so the random sequence the signals see does not depend on the
    // noise spans.
    const double g1 = sig::NormalDraw(s.random);
    const double g2 = sig::NormalDraw(s.random);
    // Noise goes on the reported PV only; the schedule PV stays noise-free, so the noise added
    // here does not shake the interpolated parameters.
    const double pv1 = s.SchedulePV1 + g1 * s.NoiseSpan1 * 5.0 / 250.0;
    const double pv2 = s.SchedulePV2 + g2 * s.NoiseSpan2 * 5.0 / 250.0;
    if (std::isfinite(pv1))
        s.PV1 = pv1;
    if (std::isfinite(pv2))
        s.PV2 = pv2;
    // Only the reported PVs are clamped. The schedule PVs and channel states may run past the
    // range and come back from there.
    if (s.PV1 > s.PV1Max())
        s.PV1 = s.PV1Max();
    if (s.PV1 < s.PV1Min())
        s.PV1 = s.PV1Min();
    if (s.PV2 > s.PV2Max())
        s.PV2 = s.PV2Max();
    if (s.PV2 < s.PV2Min())
        s.PV2 = s.PV2Min();

    // Saved at the end, unlike the valves, because RunSignals or the process record changes D1 and
    // D2 before the next step begins.
    s.PrevD1 = s.D1;
    s.PrevD2 = s.D2;
}

} // namespace corvane::Mimo
