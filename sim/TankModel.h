#pragma once
// The two level case studies: the gravity drained tanks (kind 1: two tanks in series, the inlet flow set by a
// valve, the lower level controlled, a pumped draw-off from the lower tank as disturbance) and the pumped tank
// (kind 2: one tank emptied by a pump, fed by a constant brine feed and a disturbance inflow).
//
// Working copies used: COValue (u, the valve or pump flow demand in L/min), ManipulatedFlow1 (F), ProcessVariable1
// (PV, level in m), Disturbance1 (D), AuxValue1, AuxValue2, SimTime, IntegrationStep, ProcessKind, NoiseSpan1.
// Inside the model the levels are ten times the level in metres.
#include "Process.h"

namespace corvane::Process {

// Module state of the tank models; it lasts between calls and is shared by kinds 1 and 2.
struct TankState {
    double OutletCoefficient = 2.5; // k of the free outflow k sqrt(level)
    double TankArea = 10.0;         // cross-section A of each tank
    double UpperLevel = 51.0;       // h1 (gravity tanks)
    double UpperOutflow = 17.8;     // k sqrt(h1), kept from the previous step
    double LowerLevel = 40.0;       // h: the lower tank (kind 1) or the pumped tank (kind 2)
    double PumpLagState = 17.8;     // output of the first of the pumped tank's two pump lags
    double SavedFlow = 0.0;         // the flow switched off by the cut-off, restored when the level recovers
    double PumpStopped = 0.0;       // cut-off flag, 0.0 or 1.0
};

const TankState& tankState();

// The model of kinds 1 and 2: one step when SimTime > 0 (the pumped tank for kind 2, the gravity tanks for
// every other kind), otherwise the initialisation to the kind's steady state.
void TankModel(WorkingCopies& w);

void InitialiseTanks(WorkingCopies& w);
void StepGravityTanks(WorkingCopies& w);
void StepPumpedTank(WorkingCopies& w);

} // namespace corvane::Process
