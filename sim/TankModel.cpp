// Gravity drained tanks and pumped tank: one explicit Euler step of IntegrationStep per call.
#include "TankModel.h"

#include "CaseStudyCommon.h"
#include "ProcessKinds.h"

#include <cmath>

namespace corvane::Process {

namespace {

TankState& tanks() {
    static TankState s;
    return s;
}

// The lower level below which the gravity tanks' draw-off pump stops, and the level above which it restarts.
constexpr double kDrawOffStopLevel = 0.25;
constexpr double kDrawOffRestartLevel = 0.5;
// The pumped tank's discharge pump stops below 0.5 and its flow returns above 2.5.
constexpr double kPumpStopLevel = 0.5;
constexpr double kPumpRestartLevel = 2.5;
// The pumped tank overflows at 103 (10.3 m).
constexpr double kPumpedTankTop = 103.0;

} // namespace

const TankState& tankState() { return tanks(); }

void TankModel(WorkingCopies& w) {
    if (w.SimTime > 0.0) {
        stepIfFinite(w, tanks(), w.ProcessKind == PK::PumpedTank ? StepPumpedTank : StepGravityTanks,
                     [](const TankState& s) {
                         return allFinite({s.UpperLevel, s.UpperOutflow, s.LowerLevel, s.PumpLagState, s.SavedFlow});
                     });
        return;
    }
    InitialiseTanks(w);
    w.SimTime = 0.0;
    TankState& s = tanks();
    s.SavedFlow = w.Disturbance1;
    s.PumpStopped = 0.0;
}

void InitialiseTanks(WorkingCopies& w) {
    TankState& s = tanks();
    const bool pumped = w.ProcessKind == PK::PumpedTank;
    ActuatorLag() = pumped ? 35.0 : 25.0;
    s.TankArea = pumped ? 60.0 : 10.0;
    s.OutletCoefficient = 2.5;
    // A steady state: 2.5 sqrt(51) is about 17.8 and 17.8 - 2.0 about 2.5 sqrt(40) (gravity tanks);
    // 15.3 + 2.5 = 17.8 (pumped tank). 17.8 L/min is 70 % CO.
    w.COValue = 17.8;
    w.ManipulatedFlow1 = 17.8;
    s.PumpLagState = 17.8;
    s.UpperOutflow = 17.8;
    s.UpperLevel = 51.0;
    s.LowerLevel = 40.0;
    w.ProcessVariable1 = 4.0;
    w.COLow = 1.0;
    w.COHigh = 25.0;
    w.DistLow = 0.0;
    w.DistHigh = 10.0;
    w.SPLow = 0.5;
    w.SPHigh = 10.0;
    if (pumped) {
        w.AuxValue1 = 15.3; // brine feed
        w.Disturbance1 = 2.5;
    } else {
        w.AuxValue1 = 17.8; // lower-tank outflow
        w.Disturbance1 = 2.0;
    }
}

void StepGravityTanks(WorkingCopies& w) {
    TankState& s = tanks();
    const double Dt = w.IntegrationStep;
    const double u = w.COValue;
    double& F = w.ManipulatedFlow1;
    double& D = w.Disturbance1;
    const double k = s.OutletCoefficient;
    const double A = s.TankArea;
    double& h1 = s.UpperLevel;
    double& h = s.LowerLevel;

    // Valve lag, then the two balances; the lower tank takes the upper tank's outflow of the previous step.
    F = F + (u - F) * Dt / ActuatorLag();
    double h1n = h1 + (F - k * std::sqrt(h1)) * Dt / A;
    double hn = h + (s.UpperOutflow - D - k * std::sqrt(h)) * Dt / A;
    if (h1n < 0.0)
        h1n = 0.0;
    if (hn < 0.0)
        hn = 0.0;
    h1 = h1n;
    h = hn;

    s.UpperOutflow = k * std::sqrt(h1);
    w.AuxValue1 = k * std::sqrt(h);
    w.AuxValue2 = h1 / 10.0;

    // The draw-off pump stops when the lower tank is nearly empty and takes up its former flow once the level
    // has recovered.
    if (h < kDrawOffStopLevel && s.PumpStopped == 0.0) {
        s.SavedFlow = D;
        s.PumpStopped = 1.0;
        D = 0.0;
    }
    if (h > kDrawOffRestartLevel && s.PumpStopped == 1.0) {
        D = s.SavedFlow;
        s.PumpStopped = 0.0;
    }

    w.ProcessVariable1 = (h + caseStudyNoise(w.NoiseSpan1)) / 10.0;
}

void StepPumpedTank(WorkingCopies& w) {
    TankState& s = tanks();
    const double Dt = w.IntegrationStep;
    const double u = w.COValue;
    double& F = w.ManipulatedFlow1;
    const double D = w.Disturbance1;
    double& h = s.LowerLevel;

    // Two pump lags in series; the second follows the first lag's value from before this step.
    const double L = s.PumpLagState + (u - s.PumpLagState) * Dt / ActuatorLag();
    F = F + (s.PumpLagState - F) * Dt / ActuatorLag();
    s.PumpLagState = L;

    h = h + (D + w.AuxValue1 - F) * Dt / s.TankArea;

    // Pump cut-off: below 0.5 the flow is saved and stopped at every step; the flow saved at the last step below
    // 0.5 returns once the level is above 2.5. The lags keep running meanwhile.
    if (h < kPumpStopLevel) {
        s.SavedFlow = F;
        s.PumpStopped = 1.0;
        F = 0.0;
    }
    if (s.PumpStopped == 1.0 && h > kPumpRestartLevel) {
        F = s.SavedFlow;
        s.PumpStopped = 0.0;
    }

    if (h < 0.0)
        h = 0.0;
    else if (h >= kPumpedTankTop)
        h = kPumpedTankTop;

    w.ProcessVariable1 = (h + caseStudyNoise(w.NoiseSpan1)) / 10.0;
}

} // namespace corvane::Process
