// Heat exchanger: valve lag, disturbance lag and dead time, mixer, four counter-current cells and two outlet lags,
// all explicit Euler steps of IntegrationStep.
#include "HeatExchangerModel.h"

#include "CaseStudyCommon.h"

#include <cmath>

namespace corvane::Process {

namespace {

HeatExchangerState& exchanger() {
    static HeatExchangerState s;
    return s;
}

void initialise(WorkingCopies& w) {
    HeatExchangerState& s = exchanger();
    ActuatorLag() = 25.0; // valve lag 25 - 10 = 15 s, disturbance lag 25 + 10 = 35 s
    s = HeatExchangerState{};
    s.DeadTimeBuffer.fill(10.0);
    // The hot side and the outlet start in steady state: each cell exchanges 70 x 40/7 = 400, which the hot
    // side's factor makes 800, the 40 x 20 that the mixed flow carries in.
    w.Disturbance1 = 10.0;
    w.ManipulatedFlow1 = 20.1;
    w.COValue = 20.1; // 39 % CO
    w.AuxValue1 = 220.0;
    w.ProcessVariable1 = 140.0;
    SetHeatExchangerRanges(w);
    w.SimTime = 0.0;
}

// Advances a ring index by one within the ring's length (a length outside the store counts as the whole store).
short nextIndex(short index, short length) {
    const int n = length >= 1 && length <= kDeadTimeSlots ? length : kDeadTimeSlots;
    return static_cast<short>((index + 1) % n);
}

void step(WorkingCopies& w) {
    HeatExchangerState& s = exchanger();
    const double Dt = w.IntegrationStep;
    const double u = w.COValue;
    double& F = w.ManipulatedFlow1;
    const double D = w.Disturbance1;

    // 1, 2: valve lag and the warm flow's lag.
    F = F + Dt / (ActuatorLag() - 10.0) * (u - F);
    s.DelayedInput = s.DelayedInput + Dt / (ActuatorLag() + 10.0) * (D - s.DelayedInput);

    // 3: dead time. Both indices move together, so a value is read DeadTimeLength - 1 steps after it was stored.
    s.DeadTimeBuffer[static_cast<std::size_t>(s.DeadTimeWriteIndex)] = s.DelayedInput;
    s.DeadTimeWriteIndex = nextIndex(s.DeadTimeWriteIndex, s.DeadTimeLength);
    s.DeadTimeReadIndex = nextIndex(s.DeadTimeReadIndex, s.DeadTimeLength);
    const double Dd = s.DeadTimeBuffer[static_cast<std::size_t>(s.DeadTimeReadIndex)];

    // 4: mixer.
    s.MixedFlow = Dd + HotFeedFlow;
    w.AuxValue1 = (Dd * WarmFeedTemperature + HotFeedFlow * HotFeedTemperature) / s.MixedFlow;

    // 5: the four cells, every right-hand side on the temperatures from before this step. The heat exchanged
    // counts whole degrees of difference only (the difference rounded down).
    const std::array<double, 4>& Th = s.HotCellTemperature;
    const std::array<double, 4>& Tc = s.ColdCellTemperature;
    std::array<double, 4> ThNew{};
    std::array<double, 4> TcNew{};
    for (std::size_t i = 0; i < 4; ++i) {
        const double Q = std::floor(Th[i] - Tc[i]) * TransferCoefficient;
        const double hotIn = i == 0 ? w.AuxValue1 : Th[i - 1];
        const double coldIn = i == 3 ? CoolantInletTemperature : Tc[i + 1];
        ThNew[i] = Th[i] + Dt / HotCellVolume * (s.MixedFlow * hotIn - s.MixedFlow * Th[i] - Q / HotHeatFactor);
        TcNew[i] = Tc[i] + Dt / ColdCellVolume * (F * coldIn - F * Tc[i] + Q / ColdHeatFactor);
    }

    // 6: the two outlet lags, fed by hot cell 4 as it was before this step.
    s.OutletLag1 = s.OutletLag1 + Dt * s.MixedFlow / HotCellVolume * (Th[3] - s.OutletLag1);
    s.OutletLag2 = s.OutletLag2 + Dt * s.MixedFlow / HotCellVolume * (s.OutletLag1 - s.OutletLag2);

    // 7, 8: store the cells; measure.
    s.HotCellTemperature = ThNew;
    s.ColdCellTemperature = TcNew;
    w.ProcessVariable1 = s.OutletLag2 + caseStudyNoise(w.NoiseSpan1);
}

// The state a step leaves; the one dead-time slot it writes holds DelayedInput.
bool stateFinite(const HeatExchangerState& s) {
    for (std::size_t i = 0; i < 4; ++i)
        if (!std::isfinite(s.HotCellTemperature[i]) || !std::isfinite(s.ColdCellTemperature[i]))
            return false;
    return allFinite({s.DelayedInput, s.MixedFlow, s.OutletLag1, s.OutletLag2});
}

} // namespace

const HeatExchangerState& heatExchangerState() { return exchanger(); }

void SetHeatExchangerRanges(WorkingCopies& w) {
    w.COLow = 1.0;
    w.COHigh = 50.0;
    w.DistLow = 0.0;
    w.DistHigh = 50.0;
    w.SPLow = 110.0;
    w.SPHigh = 240.0;
}

void HeatExchangerModel(WorkingCopies& w) {
    if (w.SimTime < 0.0) {
        initialise(w);
        return;
    }
    stepIfFinite(w, exchanger(), step, stateFinite);
}

} // namespace corvane::Process
