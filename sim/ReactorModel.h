#pragma once
// The jacketed stirred-tank reactor case study (kinds 4 and 5: the reactor temperature controlled by the coolant
// flow directly, or by a cascade over the jacket temperature; the model is the same for both). One first-order
// exothermic reaction in a continuously fed, perfectly mixed tank with a cooling jacket. Concentration, reactor
// temperature and jacket temperature advance by one classical fourth-order Runge-Kutta step per call, with the
// Arrhenius rate constant evaluated at each stage temperature.
//
// Working copies used: COValue (u, coolant flow demand in L/min), ManipulatedFlow1 (F, coolant flow after the two
// valve lags), ProcessVariable1 (PV, reactor temperature), Disturbance1 (D, coolant inlet temperature), AuxValue1
// (jacket temperature with its own noise), AuxValue2 (conversion in percent), SetPoint2 (the jacket temperature's
// noise span), Spare7, SimTime, IntegrationStep, NoiseSpan1. Time inside the model runs in minutes.
#include "Process.h"

namespace corvane::Process {

inline constexpr double GasConstant = 8314.39;
inline constexpr double ActivationEnergy = 7.0e7;
inline constexpr double RateFactor = 3.0e10;       // per minute
inline constexpr double ReactionEnthalpy = -7.0e7; // exothermic
inline constexpr double ReactorVolume = 70.0;
inline constexpr double JacketVolume = 80.0;
inline constexpr double CoolantDensity = 1.0;
inline constexpr double CoolantHeatCapacity = 4184.0;
inline constexpr double FeedConcentration = 0.01;
inline constexpr double FeedTemperature = 25.0;
inline constexpr double InletTemperatureLag = 60.0 / 60.0; // 1 min
inline constexpr double ReactorValveLag = 10.0 / 60.0;     // each of the two coolant-valve lags, 10 s

// Module state of the reactor; it lasts between calls and is shared by kinds 4 and 5.
struct ReactorState {
    double Concentration = 0.0009848734;   // CA
    double ReactorTemperature = 91.991908; // T
    double JacketTemperature = 75.6048;    // Tj
    double CoolantLagState = 47.8;         // output of the first coolant-valve lag
    double JacketInletTemperature = 50.0;  // coolant inlet temperature after its lag
    double Conversion = 0.0;               // 100 (CA0 - CA) / CA0, from the first step on
    // Derived by the initialiser so that the initial state is a steady state.
    double FeedFlow = 0.0;
    double HeatTransferUA = 0.0;
    double ReactorHeatCapacity = 0.0; // density times heat capacity of the reactor contents
};

const ReactorState& reactorState();

// The rate constant at a temperature x in degrees Celsius, per minute.
double RateConstant(double x);

// The derivatives per minute of (CA, T, Tj) at a state, with F the coolant flow and Tin the lagged coolant inlet
// temperature, on the derived constants of s.
struct ReactorDerivatives {
    double dCA, dT, dTj;
};
ReactorDerivatives ReactorRates(const ReactorState& s, double CA, double T, double Tj, double F, double Tin);

// The model of kinds 4 and 5: initialises when SimTime < 0, otherwise makes one step.
void ReactorModel(WorkingCopies& w);
// The ranges and noise spans of the reactor.
void SetReactorRanges(WorkingCopies& w);

} // namespace corvane::Process
