#pragma once
// The multi-tank process (process kind 9): two pumps, driven by CO1 and CO2, feed two upper tanks; each upper
// tank drains into both lower tanks, whose levels are PV1 and PV2; D1 and D2 are draw-off flows taken out of the
// lower tanks. So each pump reaches both measured levels: a two-input, two-output plant with interaction.
// Time is in minutes, levels in m, flows in L/min, controller outputs in percent.
//
// The module follows the shape of the single-loop frame on the same state record (load, initialise at time 0
// by running the model at time -1, otherwise six forcing signals and one model step, advance the time, store),
// but keeps T and Dt as the caller set them and leaves SP1 alone. Its model and signal state last for the whole
// run, across window sessions; only an initialisation replaces the model state.
#include "HeldSignal.h"
#include "ProcessStateRecord.h"

#include <array>

namespace corvane::MIMOProcess {

// The module's copies of the record and the model's own state.
struct ModuleState {
    // Copies of the record (element numbers in brackets).
    double SimTime = 0.0;          // (2)
    double SampleTime = 0.0;       // (3)
    double IntegrationStep = 0.0;  // (4)
    double SetPoint1 = 0.0;        // (5) level of lower tank 1
    double SetPoint2 = 0.0;        // (6) level of lower tank 2
    double NoiseSpan1 = 0.0;       // (10)
    double NoiseSpan2 = 0.0;       // (30)
    double InletFlow1 = 0.0;       // (12) pump 1 flow after the pump lag, into upper tank 1
    double InletFlow2 = 0.0;       // (32)
    double ProcessVariable1 = 0.0; // (13) measured level of lower tank 1
    double ProcessVariable2 = 0.0; // (33)
    double Disturbance1 = 0.0;     // (14) draw-off from lower tank 1
    double Disturbance2 = 0.0;     // (34)
    double Flow11 = 0.0;           // (15) upper tank 1 to lower tank 1
    double Flow12 = 0.0;           // (16) upper tank 1 to lower tank 2
    double Flow21 = 0.0;           // (17) upper tank 2 to lower tank 1
    double Flow22 = 0.0;           // (18) upper tank 2 to lower tank 2
    double Outflow1 = 0.0;         // (19) outflow of lower tank 1
    double Outflow2 = 0.0;         // (35) outflow of lower tank 2
    double UpperLevelShown1 = 0.0; // (36) level of upper tank 1 as published
    double UpperLevelShown2 = 0.0; // (37)

    // The pumps: flow before the lag, and the range that 0 % and 100 % of CO map to.
    double PumpFlow1 = 0.0, PumpFlow2 = 0.0;
    double PumpMin1 = 0.0, PumpMax1 = 0.0, PumpMin2 = 0.0, PumpMax2 = 0.0;
    // The true levels; the measured PVs are these plus noise.
    double LowerLevel1 = 0.0, LowerLevel2 = 0.0, UpperLevel1 = 0.0, UpperLevel2 = 0.0;
    // Draw-off cut-off: flag (0 or 1) and the draw-off to restore.
    short CutOff1 = 0, CutOff2 = 0;
    double SavedDisturbance1 = 0.0, SavedDisturbance2 = 0.0;
    // The module's own clamps of the set-point and draw-off signals.
    double SetPointMin = 0.0, SetPointMax = 0.0;
    double DisturbanceMin = 0.0, DisturbanceMax = 0.0;
};

// Model constants.
inline constexpr double kTankArea = 10.0;    // all four tanks: level change = net flow x Dt / A
inline constexpr double kPumpLag = 10.0;     // time constant from pump flow to inlet flow
inline constexpr double kOutlet11 = 4.8;     // upper 1 to lower 1: flow = 4.8 sqrt(level of upper 1)
inline constexpr double kOutlet12 = 1.8;     // upper 1 to lower 2
inline constexpr double kOutlet21 = 2.8;     // upper 2 to lower 1
inline constexpr double kOutlet22 = 3.8;     // upper 2 to lower 2
inline constexpr double kOutletLower1 = 7.7; // outflow of lower tank 1
inline constexpr double kOutletLower2 = 5.7; // outflow of lower tank 2
inline constexpr double kNoiseFactor = 50.0 / 250.0;

const ModuleState& state();

// Signals in the module's order, with the table row each one takes.
enum Signal { CO1 = 0, CO2, D1, D2, SP1, SP2 };
inline constexpr std::array<int, 6> kSignalRows = {SS::CO1, SS::CO2, SS::D1, SS::D2, SS::SP1, SS::SP2};
const HeldSignals::HeldSignal& heldSignal(Signal s);

// Advances the process by one integration step, or initialises it when element 2 is exactly 0, and returns with
// the record updated and the time advanced by Dt.
void StepProcess(ProcessStateRecord& ProcessState);

// Takes rows 1 (CO1), 5 (CO2), 2 (D1), 6 (D2), 3 (SP1) and 4 (SP2) of the table. The CO levels and magnitudes
// are converted from percent into pump flow with each pump's present range, so the process must have been
// initialised first.
void SetSignals(const SignalTable& SignalSettings);

// The two halves of the frame: record to module (the pump flows from percent CO) and back.
void LoadState(const ProcessStateRecord& ProcessState);
void StoreState(ProcessStateRecord& ProcessState);
// Runs the model at time -1 (it initialises) and sets the time to 0.
void InitialiseModel();
// Runs the four-tank model on the module state.
void RunModel();
// The four-tank model: initialises at a negative time, otherwise one explicit Euler step of Dt.
void FourTankModel(ModuleState& s);
// One forcing signal for one step, in the process's own time unit, clamped to [minimum, maximum].
void GenerateSignal(HeldSignals::HeldSignal& signal, double& value, double minimum, double maximum, double Dt);

// Puts the module back as at program start (model and signal state). Tests call it so each starts fresh.
void resetModuleState();

} // namespace corvane::MIMOProcess
