#pragma once
// The furnace with air/fuel ratio control (process kind 10). A liquid flowing through a coil is heated by a
// gas-fired furnace; its outlet temperature is PV1. The temperature controller's air demand (CO1, m3/min) and the
// fuel flow set point come from the window; inside this module two flow loops of fixed tuning move the air and
// fuel valves so the flows follow their set points, and the combustion and heat model turns the valve flows into
// lagged flows, flue gas temperature, excess oxygen and liquid temperature.
//
// Units: time in s; in the record temperatures in deg C (the flue gas in K), gas flows in m3/min, the liquid
// flow in L/min, valve positions in percent. The model works in s, L, L/s, mol/L, K and J.
//
// The module follows the shape of the single-loop frame on the same state record; its model, loop and signal
// state last for the whole run, across window sessions; only an initialisation replaces the model state.
#include "HeldSignal.h"
#include "ProcessStateRecord.h"

#include <array>

namespace corvane::CorvFurnace {

// The module's copies of the record and the values of the frame.
struct WorkingCopies {
    short ProcessKind = 0;          // (0) read as the nearest integer, halves to even
    double SimTime = 0.0;           // (2)
    double SampleTime = 0.0;        // (3)
    double IntegrationStep = 0.0;   // (4)
    double ControllerOutput1 = 0.0; // (11) air demand, m3/min
    double SetPoint1 = 0.0;         // (5) liquid temperature set point, deg C
    double RatioSetPoint = 0.0;     // (6) air/fuel ratio set point
    double NoiseSpan1 = 0.0;        // (10) noise span of the liquid temperature, K

    // Valve ranges in L/min that 0 % and 100 % map to.
    double AirMin = 0.0, AirMax = 0.0, FuelMin = 0.0, FuelMax = 0.0;

    // The model's arguments: flows in L/s, temperatures in K, oxygen in mol/L.
    double AirValveFlow = 0.0;
    double AirFlow = 0.0; // lagged, into the firebox
    double FuelValveFlow = 0.0;
    double FuelFlow = 0.0; // lagged
    double LiquidFlow = 0.0;
    double LiquidTemperature = 0.0; // measured outlet temperature
    double FlueGasTemperature = 0.0;
    double Oxygen = 0.0;
    double MeasuredAirFlow = 0.0; // with noise; published as element 17

    // Clamps of the forcing signals: liquid flow in L/min, SP1 in deg C, the ratio set point.
    double LiquidFlowMin = 0.0, LiquidFlowMax = 0.0;
    double SetPoint1Min = 0.0, SetPoint1Max = 0.0;
    double RatioMin = 0.0, RatioMax = 0.0;

    // Error sums of the air and fuel flow loops.
    double AirSum = 0.0, FuelSum = 0.0;
};

// The combustion and heat model's own state.
struct ModelState {
    // Firebox concentrations in mol/L (oxygen travels in WorkingCopies::Oxygen).
    double CO = 0.0, CO2 = 0.0, H2O = 0.0, N2 = 0.0, CH4 = 0.0;
    std::array<double, 5> Coil{};  // section temperatures, K
    double LiquidOutlet = 0.0;     // outlet temperature without noise, K
    double ConversionFactor = 0.0; // share of the methane feed that burns when oxygen is in excess
    double CpFeedCH4 = 0.0, CpFeedO2 = 0.0, CpFeedN2 = 0.0; // at the feed temperature
    double K = 0.0;                                         // equilibrium constant of CO + 0.5 O2 = CO2
    double MethaneBurnt = 0.0;                              // mol/s in the last step
    double COBurnt = 0.0;                                   // mol/s in the last step
    int SolveIterations = 0;                                // energy-solve trials in the last step
};

WorkingCopies& working();
const ModelState& model();

// Heat capacity of an ideal gas species, J/(mol K), T in K.
enum Species { CH4 = 0, O2, CO, CO2, H2O, N2 };
double HeatCapacity(Species species, double T);

// Advances the furnace by one integration step, or initialises it when element 2 is exactly 0.
void StepProcess(ProcessStateRecord& ProcessState);

// Takes rows 1 to 4 of the table (CO1, D1, SP1, SP2). CO1 is converted with the air valve range of the moment,
// so the furnace must have been initialised first.
void SetSignals(const SignalTable& SignalSettings);

// The two flow loops: positional PI with anti-windup by back-calculation, on the record directly.
void AirFlowControl(ProcessStateRecord& ProcessState);
void FuelFlowControl(ProcessStateRecord& ProcessState);
void LoadState(const ProcessStateRecord& ProcessState);
void StoreState(ProcessStateRecord& ProcessState);
void InitialiseModel(ProcessStateRecord& ProcessState);

// The combustion and heat model: at a negative module time it sets the initial steady state (the eight
// arguments included) and the module time to 0; otherwise it advances one step.
void FurnaceModel(double& AirValveFlow, double& AirFlow, double& FuelValveFlow, double& FuelFlow,
                  double& LiquidTemperature, double& LiquidFlow, double& FlueGasTemperature, double& Oxygen);

// The flue gas temperature, K, at which gas of these concentrations (mol/L, indexed by Species) holds the energy
// target, J, above 298 K: bisection on [310, 3000] K from a first trial at 1500 K, stopping within 0.01 J of the
// target, on a bracket narrower than 1e-9 K or after 200 trials; a target that no temperature in the bracket
// reaches takes the nearer bound. trials receives the number of energy evaluations of the bisection.
double SolveFlueGasTemperature(const std::array<double, 6>& concentrations, double target, int& trials);

// The largest root of the CO burn-off cubic e^3 + a2 e^2 + a1 e + a0 = 0 that lies in [0, c] with e / 2 <= o,
// by Cardano's formulas; 0 when none does.
double EquilibriumExtent(double a2, double a1, double a0, double c, double o);

// The four forcing signals, in the order the step applies them.
enum Signal { SignalCO1 = 0, SignalD1, SignalSP1, SignalSP2 };
const HeldSignals::HeldSignal& heldSignal(Signal s);

// Puts the module back as at program start. Tests call it so each starts fresh.
void resetModuleState();

} // namespace corvane::CorvFurnace
