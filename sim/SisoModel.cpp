// The single-loop custom process: loading and reading back its model, its initialisation and its step. Each
// step schedules the parameters of both channels at the last noise-free PV, runs the disturbance channel and
// then the process channel through the transfer-function stepper, and adds their outputs.
#include "SisoModel.h"

#include "CaseStudyCommon.h"
#include "ModuleResets.h"
#include "Process.h"
#include "SisoModelLayout.h"

#include <cmath>

namespace corvane::Process {

namespace {

CustomProcessState& state() {
    static CustomProcessState s;
    [[maybe_unused]] static const bool registered = registerModuleReset(&resetModuleState);
    return s;
}

// SisoParameters entry of record row r (rows FirstLevelRow ... IntegratorRow), SisoRanges entry of row r
// (MinRow ... StartRow).
constexpr int parameterEntry(int row) { return row - SM::FirstLevelRow + 1; }
constexpr int rangeEntry(int row) { return row - SM::MinRow + 1; }

// Parameter n (SM::Gain ... SM::UnderdampedTau) of level L of channel column c.
double parameter(const CustomProcessState& m, int L, int n, int c) {
    return m.SisoParameters(parameterEntry(SM::levelRow(L, n)), c);
}
double integratorFlag(const CustomProcessState& m, int c) {
    return m.SisoParameters(parameterEntry(SM::IntegratorRow), c);
}

// Range entries and columns.
constexpr int kMin = rangeEntry(SM::MinRow), kMax = rangeEntry(SM::MaxRow), kStart = rangeEntry(SM::StartRow);
constexpr int kPV = SM::PVColumn, kCO = SM::COColumn, kD = SM::DColumn;

double scheduled(const CustomProcessState& m, const std::array<double, 3>& basis, double form, int c, int n, double X) {
    return InterpolateSchedule(basis[0], basis[1], basis[2], parameter(m, SM::Low, n, c),
                               parameter(m, SM::Middle, n, c), parameter(m, SM::High, n, c), X, form);
}

// The channel's dead time in steps at the operating point X.
void scheduleDeadTime(const CustomProcessState& m, SisoChannel& ch, const std::array<double, 3>& basis, double form,
                      int c, double X, double Dt) {
    ch.TD = scheduled(m, basis, form, c, SM::DeadTime, X);
    ch.State.DelaySamples = delaySamplesFor<kSisoRingLength>(ch.TD, Dt, ch.State.DelaySamples);
}

// Every scheduled parameter of a channel at the operating point X, in the order T1, T2, T3, TD, TL, P, zeta, Tu.
// The gains are not scheduled: the stepper blends the levels' responses.
void schedule(const CustomProcessState& m, SisoChannel& ch, const std::array<double, 3>& basis, double form, int c,
              double X, double Dt) {
    ch.T1 = scheduled(m, basis, form, c, SM::Tau1, X);
    ch.T2 = scheduled(m, basis, form, c, SM::Tau2, X);
    ch.T3 = scheduled(m, basis, form, c, SM::Tau3, X);
    scheduleDeadTime(m, ch, basis, form, c, X, Dt);
    ch.TL = scheduled(m, basis, form, c, SM::Lead, X);
    ch.P = scheduled(m, basis, form, c, SM::NaturalPeriod, X);
    ch.zeta = scheduled(m, basis, form, c, SM::Damping, X);
    ch.Tu = scheduled(m, basis, form, c, SM::UnderdampedTau, X);
}

// One stepper call for a channel: y0 is the PV start-up value, u0 the input's start-up value.
void stepChannel(const CustomProcessState& m, SisoChannel& ch, const std::array<double, 3>& basis, double form, int c,
                 double u, double u0, double Dt) {
    TransferFunctionParameters p;
    p.y0 = m.SisoRanges(kStart, kPV);
    p.u0 = u0;
    p.K = {parameter(m, SM::Low, SM::Gain, c), parameter(m, SM::Middle, SM::Gain, c),
           parameter(m, SM::High, SM::Gain, c)};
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
    startRing(m.ProcessChannel, m.ProcessBasis, m.ProcessForm, SM::ProcessChannel);
    startRing(m.DisturbanceChannel, m.DisturbanceBasis, m.DisturbanceForm, SM::DisturbanceChannel);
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
    schedule(m, m.DisturbanceChannel, m.DisturbanceBasis, m.DisturbanceForm, SM::DisturbanceChannel, m.NoiseFreePV, Dt);
    stepChannel(m, m.DisturbanceChannel, m.DisturbanceBasis, m.DisturbanceForm, SM::DisturbanceChannel, w.Disturbance1,
                m.SisoRanges(kStart, kD), Dt);
    schedule(m, m.ProcessChannel, m.ProcessBasis, m.ProcessForm, SM::ProcessChannel, m.NoiseFreePV, Dt);
    stepChannel(m, m.ProcessChannel, m.ProcessBasis, m.ProcessForm, SM::ProcessChannel, w.ManipulatedFlow1,
                m.SisoRanges(kStart, kCO), Dt);

    const double pv0 = m.SisoRanges(kStart, kPV);
    const double noiseFree = m.ProcessChannel.State.ChannelOut + m.DisturbanceChannel.State.ChannelOut - pv0;
    if (std::isfinite(noiseFree))
        m.NoiseFreePV = noiseFree;
    // One draw per step, whatever the span, so the noise sequence does not depend on the span.
    const double g = GaussianRandom();
    double pv = m.NoiseFreePV + FiniteNoise(w.NoiseSpan1 * g * 5.0 / 250.0);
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
    m.ProcessForm = SisoModel(SM::FormRow, SM::ProcessChannel);
    m.DisturbanceForm = SisoModel(SM::FormRow, SM::DisturbanceChannel);
    for (int L = SM::Low; L <= SM::High; ++L) {
        m.ProcessBasis[L - 1] = SisoModel(SM::basisRow(SM::ProcessChannel), L);
        m.DisturbanceBasis[L - 1] = SisoModel(SM::basisRow(SM::DisturbanceChannel), L);
    }
    for (int r = SM::FirstLevelRow; r <= SM::IntegratorRow; ++r)
        for (int c = 1; c <= SM::Channels; ++c)
            m.SisoParameters(parameterEntry(r), c) = SisoModel(r, c);
    for (int r = SM::MinRow; r <= SM::StartRow; ++r)
        for (int j = SM::PVColumn; j <= SM::DColumn; ++j)
            m.SisoRanges(rangeEntry(r), j) = SisoModel(r, j);
    w.COLow = SisoModel(SM::MinRow, SM::COColumn);
    w.COHigh = SisoModel(SM::MaxRow, SM::COColumn);
    w.DistLow = SisoModel(SM::MinRow, SM::DColumn);
    w.DistHigh = SisoModel(SM::MaxRow, SM::DColumn);
    w.SPLow = SisoModel(SM::MinRow, SM::PVColumn);
    w.SPHigh = SisoModel(SM::MaxRow, SM::PVColumn);
    if (!(w.IntegrationStep > 0.0))
        w.IntegrationStep = 1.0;
    const double Dt = w.IntegrationStep;

    // Each ring is refilled with what its channel delivers now, so the output holds its value until the
    // outputs written after this load reach the read position. (Refilling with PV1 and D1 would put the
    // disturbance's engineering value, and the disturbance's share of PV twice, into channels whose outputs
    // are in PV units.)
    SisoChannelState& proc = m.ProcessChannel.State;
    SisoChannelState& dist = m.DisturbanceChannel.State;
    proc.DelaySamples = delaySamplesFor<kSisoRingLength>(
        SisoModel(SM::levelRow(SM::Low, SM::DeadTime), SM::ProcessChannel), Dt, proc.DelaySamples);
    proc.DelayRing.fill(proc.ChannelOut);
    dist.DelayRing.fill(dist.ChannelOut);
    dist.DelaySamples = delaySamplesFor<kSisoRingLength>(
        SisoModel(SM::levelRow(SM::Low, SM::DeadTime), SM::DisturbanceChannel), Dt, dist.DelaySamples);
}

void GetSisoModel(SisoModelRecord& SisoModel) {
    const CustomProcessState& m = state();
    SisoModel(SM::FormRow, SM::ProcessChannel) = m.ProcessForm;
    SisoModel(SM::FormRow, SM::DisturbanceChannel) = m.DisturbanceForm;
    for (int L = SM::Low; L <= SM::High; ++L) {
        SisoModel(SM::basisRow(SM::ProcessChannel), L) = m.ProcessBasis[L - 1];
        SisoModel(SM::basisRow(SM::DisturbanceChannel), L) = m.DisturbanceBasis[L - 1];
    }
    for (int r = SM::FirstLevelRow; r <= SM::IntegratorRow; ++r)
        for (int c = 1; c <= SM::Channels; ++c)
            SisoModel(r, c) = m.SisoParameters(parameterEntry(r), c);
    for (int r = SM::MinRow; r <= SM::StartRow; ++r)
        for (int j = SM::PVColumn; j <= SM::DColumn; ++j)
            SisoModel(r, j) = m.SisoRanges(rangeEntry(r), j);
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
