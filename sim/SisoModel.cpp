// The single-loop custom process: loading and reading back its model, its initialisation and its step. Each
// step schedules the parameters of both channels at the last noise-free PV, runs the disturbance channel and
// then the process channel through the transfer-function stepper, and adds their outputs.
#include "SisoModel.h"

#include "CaseStudyCommon.h"

#include <cmath>

namespace corvane::Process {

namespace {

CustomProcessState& state() {
    static CustomProcessState s;
    return s;
}

// Parameter n (1 K, 2 T1, 3 T2, 4 T3, 5 TD, 6 TL, 7 P, 8 zeta, 9 Tu) of level L (1-3) of channel column c.
double parameter(const CustomProcessState& m, int L, int n, int c) {
    return m.SisoParameters(1 + 9 * (L - 1) + (n - 1), c);
}
double integratorFlag(const CustomProcessState& m, int c) { return m.SisoParameters(28, c); }

// Range rows and columns.
constexpr int kMin = 1, kMax = 2, kStart = 3;
constexpr int kPV = 1, kCO = 2, kD = 3;

double scheduled(const CustomProcessState& m, const std::array<double, 3>& basis, double form, int c, int n, double X) {
    return InterpolateSchedule(basis[0], basis[1], basis[2], parameter(m, 1, n, c), parameter(m, 2, n, c),
                               parameter(m, 3, n, c), X, form);
}

// The channel's dead time in steps at the operating point X.
void scheduleDeadTime(const CustomProcessState& m, SisoChannel& ch, const std::array<double, 3>& basis, double form,
                      int c, double X, double Dt) {
    ch.TD = scheduled(m, basis, form, c, 5, X);
    ch.State.DelaySamples = delaySamplesFor<kSisoRingLength>(ch.TD, Dt, ch.State.DelaySamples);
}

// Every scheduled parameter of a channel at the operating point X, in the order T1, T2, T3, TD, TL, P, zeta, Tu.
// The gains are not scheduled: the stepper blends the levels' responses.
void schedule(const CustomProcessState& m, SisoChannel& ch, const std::array<double, 3>& basis, double form, int c,
              double X, double Dt) {
    ch.T1 = scheduled(m, basis, form, c, 2, X);
    ch.T2 = scheduled(m, basis, form, c, 3, X);
    ch.T3 = scheduled(m, basis, form, c, 4, X);
    scheduleDeadTime(m, ch, basis, form, c, X, Dt);
    ch.TL = scheduled(m, basis, form, c, 6, X);
    ch.P = scheduled(m, basis, form, c, 7, X);
    ch.zeta = scheduled(m, basis, form, c, 8, X);
    ch.Tu = scheduled(m, basis, form, c, 9, X);
}

// One stepper call for a channel: y0 is the PV start-up value, u0 the input's start-up value.
void stepChannel(const CustomProcessState& m, SisoChannel& ch, const std::array<double, 3>& basis, double form, int c,
                 double u, double u0, double Dt) {
    TransferFunctionParameters p;
    p.y0 = m.SisoRanges(kStart, kPV);
    p.u0 = u0;
    p.K = {parameter(m, 1, 1, c), parameter(m, 2, 1, c), parameter(m, 3, 1, c)};
    p.T1 = ch.T1;
    p.T2 = ch.T2;
    p.T3 = ch.T3;
    p.TL = ch.TL;
    p.P = ch.P;
    p.zeta = ch.zeta;
    p.Tu = ch.Tu;
    p.Integrator = integratorFlag(m, c);
    p.Dt = Dt;
    p.Basis = basis;
    p.Form = form;
    StepTransferFunction(ch.State, u, ch.State.PrevInput, p);
}

void initialise(CustomProcessState& m, WorkingCopies& w) {
    const double pv0 = m.SisoRanges(kStart, kPV);
    const double co0 = m.SisoRanges(kStart, kCO);
    w.COValue = co0;
    w.ManipulatedFlow1 = co0;
    w.Disturbance1 = m.SisoRanges(kStart, kD);
    // Every level value, the stage and integrator scratch, both outputs and both rings rest at the PV start-up
    // value; the ring positions are set below, once the dead times are known.
    m.ProcessChannel.State.initialise(pv0);
    m.DisturbanceChannel.State.initialise(pv0);
    w.ProcessVariable1 = pv0;
    m.NoiseFreePV = pv0;
    w.SetPoint1 = pv0;
    m.ProcessChannel.State.PrevInput = w.ManipulatedFlow1;
    m.DisturbanceChannel.State.PrevInput = w.Disturbance1;
    const double Dt = w.IntegrationStep;
    auto startRing = [&](SisoChannel& ch, const std::array<double, 3>& basis, double form, int c) {
        scheduleDeadTime(m, ch, basis, form, c, m.NoiseFreePV, Dt);
        ch.State.WritePos = ch.State.DelaySamples;
        ch.State.ReadPos = 0;
    };
    startRing(m.ProcessChannel, m.ProcessBasis, m.ProcessForm, 1);
    startRing(m.DisturbanceChannel, m.DisturbanceBasis, m.DisturbanceForm, 2);
    ActuatorLag() = 0.0;
    w.SimTime = 0.0;
}

void step(CustomProcessState& m, WorkingCopies& w) {
    const double Dt = w.IntegrationStep;
    m.ProcessChannel.State.PrevInput = w.ManipulatedFlow1;
    // The actuator lag is shared with the case studies; this model's initialisation sets it to 0.
    if (ActuatorLag() > 1.0)
        w.ManipulatedFlow1 = w.ManipulatedFlow1 + Dt / ActuatorLag() * (w.COValue - w.ManipulatedFlow1);
    else
        w.ManipulatedFlow1 = w.COValue;

    // Both channels are scheduled at the same operating point, that of the last step.
    schedule(m, m.DisturbanceChannel, m.DisturbanceBasis, m.DisturbanceForm, 2, m.NoiseFreePV, Dt);
    stepChannel(m, m.DisturbanceChannel, m.DisturbanceBasis, m.DisturbanceForm, 2, w.Disturbance1,
                m.SisoRanges(kStart, kD), Dt);
    schedule(m, m.ProcessChannel, m.ProcessBasis, m.ProcessForm, 1, m.NoiseFreePV, Dt);
    stepChannel(m, m.ProcessChannel, m.ProcessBasis, m.ProcessForm, 1, w.ManipulatedFlow1, m.SisoRanges(kStart, kCO),
                Dt);

    const double pv0 = m.SisoRanges(kStart, kPV);
    const double noiseFree = m.ProcessChannel.State.ChannelOut + m.DisturbanceChannel.State.ChannelOut - pv0;
    if (std::isfinite(noiseFree))
        m.NoiseFreePV = noiseFree;
    // One draw per step, whatever the span, so the noise sequence does not depend on the span.
    const double g = GaussianRandom();
    double pv = m.NoiseFreePV + w.NoiseSpan1 * g * 5.0 / 250.0;
    if (!std::isfinite(pv))
        pv = m.NoiseFreePV;
    if (pv < m.SisoRanges(kMin, kPV))
        pv = m.SisoRanges(kMin, kPV);
    if (pv > m.SisoRanges(kMax, kPV))
        pv = m.SisoRanges(kMax, kPV);
    w.ProcessVariable1 = pv;
    m.DisturbanceChannel.State.PrevInput = w.Disturbance1;
}

} // namespace

const CustomProcessState& customProcess() { return state(); }

void SetSisoModel(const SisoModelRecord& SisoModel) {
    CustomProcessState& m = state();
    WorkingCopies& w = working();
    m.ProcessForm = SisoModel(1, 1);
    m.DisturbanceForm = SisoModel(1, 2);
    for (int L = 1; L <= 3; ++L) {
        m.ProcessBasis[L - 1] = SisoModel(2, L);
        m.DisturbanceBasis[L - 1] = SisoModel(3, L);
    }
    for (int r = 1; r <= 28; ++r)
        for (int c = 1; c <= 2; ++c)
            m.SisoParameters(r, c) = SisoModel(r + 7, c);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            m.SisoRanges(i, j) = SisoModel(i + 3, j);
    w.COLow = SisoModel(4, 2);
    w.COHigh = SisoModel(5, 2);
    w.DistLow = SisoModel(4, 3);
    w.DistHigh = SisoModel(5, 3);
    w.SPLow = SisoModel(4, 1);
    w.SPHigh = SisoModel(5, 1);
    if (!(w.IntegrationStep > 0.0))
        w.IntegrationStep = 1.0;
    const double Dt = w.IntegrationStep;

    // Each ring is refilled with what its channel delivers now, so the output holds its value until the
    // outputs written after this load reach the read position. (Refilling with PV1 and D1 would put the
    // disturbance's engineering value, and the disturbance's share of PV twice, into channels whose outputs
    // are in PV units.)
    SisoChannelState& proc = m.ProcessChannel.State;
    SisoChannelState& dist = m.DisturbanceChannel.State;
    proc.DelaySamples = delaySamplesFor<kSisoRingLength>(SisoModel(12, 1), Dt, proc.DelaySamples);
    proc.DelayRing.fill(proc.ChannelOut);
    dist.DelayRing.fill(dist.ChannelOut);
    dist.DelaySamples = delaySamplesFor<kSisoRingLength>(SisoModel(12, 2), Dt, dist.DelaySamples);
}

void GetSisoModel(SisoModelRecord& SisoModel) {
    const CustomProcessState& m = state();
    SisoModel(1, 1) = m.ProcessForm;
    SisoModel(1, 2) = m.DisturbanceForm;
    for (int L = 1; L <= 3; ++L) {
        SisoModel(2, L) = m.ProcessBasis[L - 1];
        SisoModel(3, L) = m.DisturbanceBasis[L - 1];
    }
    for (int r = 1; r <= 28; ++r)
        for (int c = 1; c <= 2; ++c)
            SisoModel(r + 7, c) = m.SisoParameters(r, c);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            SisoModel(i + 3, j) = m.SisoRanges(i, j);
}

void StepCustomProcess(WorkingCopies& w) {
    if (w.SimTime > 0.0)
        step(state(), w);
    else
        initialise(state(), w);
}

namespace internal {
void resetCustomProcess() { state() = CustomProcessState{}; }
} // namespace internal

} // namespace corvane::Process
