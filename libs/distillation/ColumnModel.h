#pragma once
// Tray-by-tray model of the two-component distillation column: 16 trays counted from the bottom (feed on
// tray 8), a total condenser with reflux drum, and a reboiler that is an equilibrium stage. Compositions are
// mole fractions of the light component; flows are molar flows.
#include "LibrarySignals.h"

#include <array>

namespace corvane::Distillation {

constexpr int NT = 16; // trays
constexpr int NF = 8;  // feed tray

using TrayArray = std::array<double, NT + 1>; // index 0 the reboiler where it has a meaning, 1 .. 16 the trays

// The column's own state, kept from one call to the next.
struct Column {
    int TrayCount = 0;
    int FeedTray = 0;
    double TrayEfficiency = 0; // E, Murphree vapour efficiency
    double InputLag = 0;       // time constant of the reflux and steam-duty lags
    double HydraulicLag = 0;   // tauL
    double FeedComp = 0;       // zF
    double FeedTemp = 0;       // TF
    double RefTemp = 0;        // Tref
    double HeavyBoilTemp = 0;  // Tb2
    double LatentHeat1 = 0;    // lambda1
    double LatentHeat2 = 0;    // lambda2
    TrayArray TrayX{};         // X(i)
    TrayArray TrayY{};         // Y(i), Y(0) the boil-up
    TrayArray TrayT{};         // T(i), T(0) the reboiler
    double DistComp = 0;       // XD
    double BottComp = 0;       // XB
    double CondTemp = 0;       // TD
    TrayArray Holdup{};        // M(i)
    TrayArray HoldupRef{};     // M0(i)
    TrayArray CompHoldup{};    // MX(i)
    double CondHoldup = 0;     // MD
    double CondCompHoldup = 0; // MXD
    double RebHoldup = 0;      // MB
    double RebCompHoldup = 0;  // MXB
    TrayArray LiquidRef{};     // L0(i)
    TrayArray LiquidFlow{};    // L(i)
    TrayArray VapourFlow{};    // V(i), V(0) the boil-up
    double DistillateFlow = 0; // D
    double BottomsFlow = 0;    // B
    TrayArray LiquidEnth{};    // HL(i)
    TrayArray VapourEnth{};    // HV(i), HV(0) the boil-up
    double BottomsEnth = 0;    // HB
    double RefluxEnth = 0;     // HD
    double FeedEnth = 0;       // HF
};

// The library's whole state: the window's values in the model's units, the column, the signals and the
// random generator.
struct ColumnState {
    int Kind = 0;
    double Time = 0, Dt = 0, SampleTime = 0;
    double RefluxTarget = 0, SteamTarget = 0;
    double Reflux = 0, SteamDuty = 0;
    double Feed = 0;
    double TopComp = 0, BottomComp = 0;
    double RefluxMin = 0, RefluxMax = 0, SteamMin = 0, SteamMax = 0;
    double FeedMin = 0, FeedMax = 0;
    double SP1 = 0, SP1Min = 0, SP1Max = 0, SP2 = 0, SP2Min = 0, SP2Max = 0;
    double NoiseSpan1 = 0, NoiseSpan2 = 0;
    Column column;
    LibrarySignals::SignalDef SignalCO1, SignalD1, SignalSP1, SignalSP2, SignalCO2;
    LibrarySignals::RandomState random;
};

// Largest magnitude a state value may take; a step that would go beyond it (or yield no number) is not taken.
constexpr double StateBound = 1e100;

// Property functions.
double EquilibriumY(double x);
double BubbleTemp(double x);
double LiquidEnthalpy(int component, double T, double T0);
double VapourEnthalpy(int component, double T, double T0);

// Initialises the column when Time < 0, otherwise advances it by one call: the input lags with Dt, ten
// sub-steps of 0.1, then the noisy measurements. A stage whose result would not be finite or would exceed
// StateBound is not taken: the state keeps its last values.
void ColumnModel(ColumnState& s);

} // namespace corvane::Distillation
