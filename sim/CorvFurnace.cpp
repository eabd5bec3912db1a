// The furnace: its frame on the state record, the two flow loops, the four forcing signals, and the combustion
// and heat model (methane burns to CO and water, CO burns on to CO2 up to equilibrium, the flue gas heats a
// five-section coil and loses heat through the wall).
#include "CorvFurnace.h"

#include "Convert.h"
#include "ModuleResets.h"
#include "Process.h"
#include "ProcessKinds.h"

#include <cmath>
#include <limits>
#include <optional>

namespace corvane::CorvFurnace {

namespace {

// ---- Frame and loop constants ----

constexpr int kFurnaceKind = PK::Furnace; // the signal generator takes its per-minute forms for this kind
constexpr double kAirRangeMax = 100000.0; // L/min at 100 % of the air valve
constexpr double kFuelRangeMax = 10000.0; // L/min at 100 % of the fuel valve
constexpr double kLiquidFlowMin = 0.0;    // L/min
constexpr double kLiquidFlowMax = 500.0;
constexpr double kSetPoint1Min = 100.0; // deg C
constexpr double kSetPoint1Max = 700.0;
constexpr double kRatioMin = 10.2; // air/fuel ratio set point range, as the furnace window holds it
constexpr double kRatioMax = 25.0;
constexpr double kCelsiusOffset = 273.0;
constexpr double kLitresPerCubicMetre = 1000.0;

// Both flow loops run with a step of 10 s and an integral time of 40 s.
constexpr double kLoopStep = 10.0;
constexpr double kLoopIntegralTime = 40.0;
constexpr double kAirLoopGain = 0.2; // %/(m3/min)
constexpr double kAirLoopBias = 23.0;
constexpr double kFuelLoopGain = 10.0;
constexpr double kFuelLoopBias = 21.3;

// ---- Model constants ----

constexpr double kFireboxVolume = 150000.0; // L
constexpr double kModelStep = 10.0;         // s, step of the species, coil and energy balances
constexpr double kFlowLag = 40.0;           // s, air and fuel flows
constexpr double kFeedTemperature = 310.0;  // K, air and gas inlet
constexpr double kReferenceTemperature = 298.0;
constexpr double kGasConstantLitreAtm = 0.082;                                   // L atm/(mol K)
constexpr double kGasConstant = 8.314;                                           // J/(mol K)
constexpr double kFeedDensity = 1.0 / (kGasConstantLitreAtm * kFeedTemperature); // mol/L
constexpr double kAirO2 = 0.21;
constexpr double kAirN2 = 0.79;
constexpr double kMethaneHeat = 519641.0; // J/mol, CH4 + 1.5 O2 -> CO + 2 H2O
constexpr double kCOHeat = 282984.0;      // J/mol, CO + 0.5 O2 -> CO2
constexpr int kCoilSections = 5;
constexpr double kSectionVolume = 200.0;         // L
constexpr double kLiquidDensity = 0.9;           // kg/L
constexpr double kLiquidHeatCapacity = 2428.34;  // J/(kg K)
constexpr double kSectionTransfer = 10.0 * 10.0; // W/K, flue gas to each section
constexpr double kLiquidInletTemperature = 310.0;
constexpr double kWallLoss = 1.2 * 175.0; // W/K to the 310 K surroundings
constexpr double kSurroundings = 310.0;
constexpr double kSearchLow = 310.0;
constexpr double kSearchHigh = 3000.0;
constexpr double kSearchFirst = 1500.0;
constexpr double kSearchTolerance = 0.01; // J
constexpr double kSearchNarrowest = 1e-9; // K: a bracket this narrow holds no better answer
constexpr int kSearchMaxTrials = 200;
constexpr double kLiquidNoise = 0.2;   // x span x g, K
constexpr double kAirFlowNoise = 0.04; // x g, L/s
constexpr double kCardanoPi = 3.141592654;

// Heat capacity coefficients: Cp = R (A + B T + C T^2 + D / T^2), by Species.
struct Coefficients {
    double A, B, C, D;
};
constexpr Coefficients kCp[6] = {
    {1.702, 0.009081, -2.164e-6, 0.0}, // CH4
    {3.639, 0.000506, 0.0, -22700.0},  // O2
    {3.376, 0.000557, 0.0, -31000.0},  // CO
    {5.457, 0.001045, 0.0, -115700.0}, // CO2
    {3.470, 0.00145, 0.0, 12100.0},    // H2O
    {3.280, 0.000593, 0.0, 4000.0},    // N2
};

// Concentrations of the six species in the firebox, mol/L, indexed by Species.
using Composition = std::array<double, 6>;

// The heat capacity of a mixture, sum of c x Cp(T), with the species' coefficients summed once so each
// temperature costs one evaluation.
struct MixtureHeatCapacity {
    double A = 0.0, B = 0.0, C = 0.0, D = 0.0;
    explicit MixtureHeatCapacity(const Composition& c) {
        for (int i = 0; i < 6; ++i) {
            A += c[i] * kCp[i].A;
            B += c[i] * kCp[i].B;
            C += c[i] * kCp[i].C;
            D += c[i] * kCp[i].D;
        }
    }
    double at(double T) const { return kGasConstant * (A + B * T + C * T * T + D / (T * T)); }
    // Sensible heat of one litre above the reference temperature, J/L.
    double heatAbove(double T) const { return at(T) * (T - kReferenceTemperature); }
};

struct Module {
    WorkingCopies w;
    ModelState m;
    std::array<HeldSignals::HeldSignal, 4> signals; // in the order of Signal
    // False when element 0 could not be read as a 16-bit kind: the store then leaves element 0 as it was.
    bool kindReadable = true;
};

WorkingCopies programStartCopies() {
    WorkingCopies w;
    w.AirMax = kAirRangeMax;
    w.FuelMax = kFuelRangeMax;
    w.LiquidFlowMin = kLiquidFlowMin;
    w.LiquidFlowMax = kLiquidFlowMax;
    w.SetPoint1Min = kSetPoint1Min;
    w.SetPoint1Max = kSetPoint1Max;
    w.RatioMin = kRatioMin;
    w.RatioMax = kRatioMax;
    return w;
}

Module& module() {
    static Module m = [] {
        Module x;
        x.w = programStartCopies();
        return x;
    }();
    [[maybe_unused]] static const bool registered = registerModuleReset(&resetModuleState);
    return m;
}

void take(double& into, const ProcessStateRecord& r, int element, double scale = 1.0, double offset = 0.0) {
    const double v = r.element(element) * scale + offset;
    if (std::isfinite(v))
        into = v;
}

void put(ProcessStateRecord& r, int element, double v) {
    if (std::isfinite(v))
        r.element(element) = v;
}

// Narrows a valve's range by its published limits (0 and 100 leave it unchanged) and converts the valve
// position into the flow it delivers, L/s. A result that is not a number keeps the previous range or flow.
void loadValve(const ProcessStateRecord& r, int minElement, int maxElement, int positionElement, double& low,
               double& high, double& valveFlow) {
    const double newLow = low + r.element(minElement) / 100.0 * (high - low);
    const double newHigh = newLow + r.element(maxElement) / 100.0 * (high - newLow);
    if (std::isfinite(newLow) && std::isfinite(newHigh)) {
        low = newLow;
        high = newHigh;
    }
    const double flow = (low + r.element(positionElement) / 100.0 * (high - low)) / 60.0;
    if (std::isfinite(flow))
        valveFlow = flow;
}

// Publishes a valve's position as percent of its range (the inverse of loadValve) and its limits as 0 and
// 100 %. With no span there is no position to give, and the element keeps its previous value.
void storeValve(ProcessStateRecord& r, int minElement, int maxElement, int positionElement, double low, double high,
                double valveFlow) {
    if (high != low)
        put(r, positionElement, 100.0 * (60.0 * valveFlow - low) / (high - low));
    put(r, minElement, 0.0);
    put(r, maxElement, 100.0);
}

// A positional PI on the record with anti-windup by back-calculation: when the output saturates, the error sum
// is reset to the value that gives exactly the limit for this error, so it never grows while the valve is
// against a stop.
void flowLoop(ProcessStateRecord& r, int setPointElement, int flowElement, int valveElement, double gain, double bias,
              double& sum) {
    constexpr double ratio = kLoopStep / kLoopIntegralTime;
    const double e = r.element(setPointElement) - r.element(flowElement);
    const double newSum = sum + e;
    const double out = bias + gain * (e + ratio * newSum);
    if (!std::isfinite(out))
        return; // a set point or flow that is no number leaves valve and sum as they were
    if (out > 100.0) {
        r.element(valveElement) = 100.0;
        sum = (100.0 - bias - gain * e) / (gain * ratio);
    } else if (out < 0.0) {
        r.element(valveElement) = 0.0;
        sum = (-bias - gain * e) / (gain * ratio);
    } else {
        r.element(valveElement) = out;
        sum = newSum;
    }
}

// The energy held by the firebox gas of composition c at temperature T, J.
double energyAt(const MixtureHeatCapacity& mix, double T) { return kFireboxVolume * mix.heatAbove(T); }

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The initial steady state: air/fuel ratio 10.8, excess O2 2.68 %, liquid outlet 210.06 deg C.
void initialiseModel(ModelState& m, double& AirValveFlow, double& AirFlow, double& FuelValveFlow, double& FuelFlow,
                     double& LiquidTemperature, double& LiquidFlow, double& FlueGasTemperature, double& Oxygen) {
    m.K = 1260000.0 * std::sqrt(kGasConstantLitreAtm * 2500.0 / 1.8);
    m.CpFeedCH4 = HeatCapacity(CH4, kFeedTemperature);
    m.CpFeedO2 = HeatCapacity(O2, kFeedTemperature);
    m.CpFeedN2 = HeatCapacity(N2, kFeedTemperature);
    AirValveFlow = AirFlow = 383.333;
    FuelValveFlow = FuelFlow = 35.494;
    LiquidFlow = 1.0;
    FlueGasTemperature = 1173.399;
    m.Coil = {347.777, 383.901, 418.445, 451.477, 483.064};
    m.LiquidOutlet = LiquidTemperature = 483.064;
    m.CO = 8.415034e-5;
    m.CO2 = 7.961708e-4;
    m.H2O = 1.760642e-3;
    m.N2 = 7.514657e-3;
    m.CH4 = 4.403808e-7;
    Oxygen = 2.79e-4;
}

} // namespace

WorkingCopies& working() { return module().w; }
const ModelState& model() { return module().m; }
const HeldSignals::HeldSignal& heldSignal(Signal s) { return module().signals[static_cast<std::size_t>(s)]; }

double HeatCapacity(Species species, double T) {
    const Coefficients& k = kCp[species];
    return kGasConstant * (k.A + k.B * T + k.C * T * T + k.D / (T * T));
}

double SolveFlueGasTemperature(const std::array<double, 6>& concentrations, double target, int& trials) {
    const MixtureHeatCapacity mix(concentrations);
    double lo = kSearchLow;
    double hi = kSearchHigh;
    double T = kSearchFirst;
    trials = 0;
    while (true) {
        ++trials;
        const double err = energyAt(mix, T) - target;
        if (std::fabs(err) < kSearchTolerance)
            return T;
        if (err >= 0.0)
            hi = T;
        else
            lo = T;
        T = (lo + hi) / 2.0;
        if (hi - lo < kSearchNarrowest || trials >= kSearchMaxTrials)
            break;
    }
    // No temperature in the bracket met the tolerance: a target beyond what the bracket holds takes the
    // nearer bound, anything else the last midpoint.
    if (target <= energyAt(mix, kSearchLow))
        return kSearchLow;
    if (target >= energyAt(mix, kSearchHigh))
        return kSearchHigh;
    return T;
}

double EquilibriumExtent(double a2, double a1, double a0, double c, double o) {
    const double Q = (3.0 * a1 - a2 * a2) / 9.0;
    const double R = (9.0 * a2 * a1 - 27.0 * a0 - 2.0 * a2 * a2 * a2) / 54.0;
    const double D = Q * Q * Q + R * R;
    const double shift = a2 / 3.0;
    double roots[3] = {0.0, 0.0, 0.0};
    if (D > 0.0) {
        const double root = std::sqrt(D);
        roots[0] = std::cbrt(R + root) + std::cbrt(R - root) - shift;
    } else if (D == 0.0) {
        const double S = std::cbrt(R);
        roots[0] = 2.0 * S - shift;
        roots[1] = -S - shift;
    } else {
        // Three real roots. Rounding can put the ratio a hair outside [-1, 1]; it is held there.
        double ratio = R / std::sqrt(-Q * Q * Q);
        if (ratio > 1.0)
            ratio = 1.0;
        if (ratio < -1.0)
            ratio = -1.0;
        const double theta = std::acos(ratio);
        const double radius = 2.0 * std::sqrt(-Q);
        for (int k = 0; k < 3; ++k)
            roots[k] = radius * std::cos(theta / 3.0 + k * 2.0 * kCardanoPi / 3.0) - shift;
    }
    // The extent cannot burn more CO than there is, nor more oxygen; the largest root that fits wins.
    double best = 0.0;
    bool found = false;
    for (double e : roots) {
        if (e >= 0.0 && e <= c && e / 2.0 <= o && (!found || e > best)) {
            best = e;
            found = true;
        }
    }
    return found ? best : 0.0;
}

void FurnaceModel(double& AirValveFlow, double& AirFlow, double& FuelValveFlow, double& FuelFlow,
                  double& LiquidTemperature, double& LiquidFlow, double& FlueGasTemperature, double& Oxygen) {
    Module& mod = module();
    WorkingCopies& w = mod.w;
    ModelState& m = mod.m;
    if (w.SimTime < 0.0) {
        initialiseModel(m, AirValveFlow, AirFlow, FuelValveFlow, FuelFlow, LiquidTemperature, LiquidFlow,
                        FlueGasTemperature, Oxygen);
        w.SimTime = 0.0;
        return;
    }

    const double Dt = w.IntegrationStep;
    const double h = kModelStep;
    const double V = kFireboxVolume;

    // 1. Flow lags.
    const double air = AirFlow + (AirValveFlow - AirFlow) * Dt / kFlowLag;
    const double fuel = FuelFlow + Dt / kFlowLag * (FuelValveFlow - FuelFlow);

    // 2. Feeds in mol/s, and the flue gas volume flow: the feed volume at the firebox temperature.
    const double O2in = kAirO2 * air * kFeedDensity;
    const double N2in = kAirN2 * air * kFeedDensity;
    const double CH4in = kFeedDensity * fuel;
    const double Tf = FlueGasTemperature;
    const double Vf = (air + fuel) * Tf / kFeedTemperature;

    // 3. Sensible heat of the feeds above the reference temperature.
    const double Qin =
        (CH4in * m.CpFeedCH4 + O2in * m.CpFeedO2 + N2in * m.CpFeedN2) * (kFeedTemperature - kReferenceTemperature);

    // 4. Heat carried out by the flue gas and energy held, at the present composition and temperature.
    Composition c{};
    c[CH4] = m.CH4;
    c[O2] = Oxygen;
    c[CO] = m.CO;
    c[CO2] = m.CO2;
    c[H2O] = m.H2O;
    c[N2] = m.N2;
    const double heldPerLitre = MixtureHeatCapacity(c).heatAbove(Tf);
    const double Qout = Vf * heldPerLitre;
    const double Eold = V * heldPerLitre;

    // 5. Methane burn. With no fuel flowing nothing burns and the conversion factor keeps its value.
    double f = m.ConversionFactor;
    double Rm = 0.0;
    if (CH4in > 0.0) {
        const double r = O2in / CH4in;
        if (r > 2.6)
            f = 0.9999;
        else if (r > 2.0)
            f = 0.9995;
        else if (r >= 1.5)
            f = 0.999;
        Rm = 1.5 * CH4in >= O2in ? 0.995 * O2in / 1.5 : f * CH4in; // oxygen-limited, or in excess
    }

    // 6. CO burns on to CO2 up to equilibrium: the extent e solves K^2 (c - e)^2 (o - e/2) = (d + e)^2.
    const double K2 = m.K * m.K;
    const double co = c[CO];
    const double o = c[O2];
    const double d = c[CO2];
    const double scale = -0.5 * K2;
    const double a2 = (K2 * o + K2 * co - 1.0) / scale;
    const double a1 = -(2.0 * K2 * co * o + 0.5 * K2 * co * co + 2.0 * d) / scale;
    const double a0 = (K2 * co * co * o - d * d) / scale;
    const double e = EquilibriumExtent(a2, a1, a0, co, o);
    const double Rc = e * V / h;

    // 7. Heats of reaction, W.
    const double Hm = kMethaneHeat * Rm;
    const double Hc = kCOHeat * Rc;

    // 8. Species balances, explicit Euler over h on the values before this step.
    Composition n{};
    n[CH4] = c[CH4] + h / V * (CH4in - Vf * c[CH4] - Rm);
    n[O2] = c[O2] + h / V * (O2in - Vf * c[O2] - 1.5 * Rm - 0.5 * Rc);
    n[CO2] = c[CO2] + h / V * (Rc - Vf * c[CO2]);
    n[CO] = c[CO] + h / V * (Rm - Rc - Vf * c[CO]);
    n[H2O] = c[H2O] + h / V * (2.0 * Rm - Vf * c[H2O]);
    n[N2] = c[N2] + h / V * (N2in - Vf * c[N2]);

    // 9. Coil: the liquid carries heat from section to section, the flue gas heats every section.
    constexpr double liquidHeat = kLiquidDensity * kLiquidHeatCapacity; // J/(L K)
    std::array<double, kCoilSections> coil{};
    double Qcoil = 0.0;
    for (int i = 0; i < kCoilSections; ++i) {
        const double upstream = i == 0 ? kLiquidInletTemperature : m.Coil[i - 1];
        const double Ti = m.Coil[i];
        coil[i] = Ti + h * (liquidHeat * LiquidFlow * (upstream - Ti) + kSectionTransfer * (Tf - Ti)) /
                           (kSectionVolume * liquidHeat);
        Qcoil += kSectionTransfer * (Tf - Ti);
    }

    // 10, 11. Wall loss, and the energy the gas holds after the step.
    const double Qloss = kWallLoss * (Tf - kSurroundings);
    const double target = Eold + h * (Qin - Qout + Hm + Hc - Qloss - Qcoil);

    // 12. The new flue gas temperature holds that energy with the new composition.
    int trials = 0;
    const double T = SolveFlueGasTemperature(n, target, trials);

    // 13. Measurements, one fresh draw each.
    const double liquidMeasured =
        coil[kCoilSections - 1] + Process::FiniteNoise(kLiquidNoise * w.NoiseSpan1 * Process::GaussianRandom());
    const double airMeasured = air + kAirFlowNoise * Process::GaussianRandom();

    // The step is kept only when every result is a number; otherwise the furnace keeps its previous state.
    if (!allFinite({air, fuel, n[CH4], n[O2], n[CO], n[CO2], n[H2O], n[N2], coil[0], coil[1], coil[2], coil[3], coil[4],
                    T, liquidMeasured, airMeasured, Rm, Rc}))
        return;
    AirFlow = air;
    FuelFlow = fuel;
    m.ConversionFactor = f;
    m.MethaneBurnt = Rm;
    m.COBurnt = Rc;
    m.SolveIterations = trials;
    m.CH4 = n[CH4];
    Oxygen = n[O2];
    m.CO = n[CO];
    m.CO2 = n[CO2];
    m.H2O = n[H2O];
    m.N2 = n[N2];
    m.Coil = coil;
    m.LiquidOutlet = coil[kCoilSections - 1];
    FlueGasTemperature = T;
    LiquidTemperature = liquidMeasured;
    w.MeasuredAirFlow = airMeasured;
}

void AirFlowControl(ProcessStateRecord& ps) {
    flowLoop(ps, PS::SecondarySetPoint, PS::ManipulatedFlow2, PS::ControllerOutput2, kAirLoopGain, kAirLoopBias,
             module().w.AirSum);
}

void FuelFlowControl(ProcessStateRecord& ps) {
    flowLoop(ps, PS::AuxValue9, PS::ManipulatedFlow3, PS::ControllerOutput3, kFuelLoopGain, kFuelLoopBias,
             module().w.FuelSum);
}

void LoadState(const ProcessStateRecord& ps) {
    Module& mod = module();
    WorkingCopies& w = mod.w;
    const std::optional<short> kind = RoundHalfEven<short>(ps.element(PS::ProcessKind));
    mod.kindReadable = kind.has_value();
    if (kind)
        w.ProcessKind = *kind;
    take(w.SimTime, ps, PS::SimTime);
    take(w.SampleTime, ps, PS::SampleTime);
    take(w.IntegrationStep, ps, PS::IntegrationStep);
    take(w.ControllerOutput1, ps, PS::ControllerOutput1);
    take(w.SetPoint1, ps, PS::SetPoint1);
    take(w.RatioSetPoint, ps, PS::SetPoint2);
    take(w.NoiseSpan1, ps, PS::NoiseSpan1);

    constexpr double perMinuteToPerSecond = kLitresPerCubicMetre / 60.0;
    take(w.AirFlow, ps, PS::ManipulatedFlow2, perMinuteToPerSecond);
    take(w.FuelFlow, ps, PS::ManipulatedFlow3, perMinuteToPerSecond);
    take(w.LiquidFlow, ps, PS::Disturbance1, 1.0 / 60.0);
    take(w.FlueGasTemperature, ps, PS::AuxValue1);
    take(w.LiquidTemperature, ps, PS::ProcessVariable1, 1.0, kCelsiusOffset);

    // Excess oxygen in percent by volume back to a concentration at the flue gas temperature.
    const double Tg = w.SimTime == 0.0 ? kFeedTemperature : ps.element(PS::AuxValue1);
    const double oxygen = ps.element(PS::AuxValue2) / kGasConstantLitreAtm / Tg / 100.0;
    if (std::isfinite(oxygen))
        w.Oxygen = oxygen;

    loadValve(ps, PS::ControllerOutput2Min, PS::ControllerOutput2Max, PS::ControllerOutput2, w.AirMin, w.AirMax,
              w.AirValveFlow);
    loadValve(ps, PS::ControllerOutput3Min, PS::ControllerOutput3Max, PS::ControllerOutput3, w.FuelMin, w.FuelMax,
              w.FuelValveFlow);
}

void StoreState(ProcessStateRecord& ps) {
    const Module& mod = module();
    const WorkingCopies& w = mod.w;
    if (mod.kindReadable)
        put(ps, PS::ProcessKind, w.ProcessKind);
    put(ps, PS::SimTime, w.SimTime);
    put(ps, PS::SampleTime, w.SampleTime);
    put(ps, PS::IntegrationStep, w.IntegrationStep);
    put(ps, PS::SetPoint1, w.SetPoint1);
    put(ps, PS::SetPoint2, w.RatioSetPoint);
    put(ps, PS::NoiseSpan1, w.NoiseSpan1);
    put(ps, PS::ControllerOutput1, w.ControllerOutput1);
    put(ps, PS::ProcessVariable1, w.LiquidTemperature - kCelsiusOffset);
    put(ps, PS::Disturbance1, w.LiquidFlow * 60.0);
    put(ps, PS::AuxValue1, w.FlueGasTemperature);
    put(ps, PS::AuxValue2, w.Oxygen * kGasConstantLitreAtm * w.FlueGasTemperature * 100.0);
    put(ps, PS::AuxValue3, w.MeasuredAirFlow * 60.0 / kLitresPerCubicMetre);
    put(ps, PS::Disturbance1Min, w.LiquidFlowMin);
    put(ps, PS::Disturbance1Max, w.LiquidFlowMax);
    put(ps, PS::SetPointLimit1Min, w.SetPoint1Min);
    put(ps, PS::SetPointLimit1Max, w.SetPoint1Max);
    storeValve(ps, PS::ControllerOutput2Min, PS::ControllerOutput2Max, PS::ControllerOutput2, w.AirMin, w.AirMax,
               w.AirValveFlow);
    put(ps, PS::ManipulatedFlow2, w.AirFlow * 60.0 / kLitresPerCubicMetre);
    // With no fuel flowing there is no ratio to show: element 33 keeps its previous value.
    if (w.FuelFlow != 0.0)
        put(ps, PS::ProcessVariable2, w.AirFlow / w.FuelFlow);
    storeValve(ps, PS::ControllerOutput3Min, PS::ControllerOutput3Max, PS::ControllerOutput3, w.FuelMin, w.FuelMax,
               w.FuelValveFlow);
    put(ps, PS::ManipulatedFlow3, w.FuelFlow * 60.0 / kLitresPerCubicMetre);
}

void InitialiseModel(ProcessStateRecord& ps) {
    WorkingCopies& w = working();
    w.SimTime = -1.0;
    w.SampleTime = 10.0;
    w.IntegrationStep = 10.0;
    FurnaceModel(w.AirValveFlow, w.AirFlow, w.FuelValveFlow, w.FuelFlow, w.LiquidTemperature, w.LiquidFlow,
                 w.FlueGasTemperature, w.Oxygen);
    w.SimTime = 0.0;
    w.RatioSetPoint = 10.8;
    w.LiquidFlowMin = kLiquidFlowMin;
    w.LiquidFlowMax = kLiquidFlowMax;
    w.SetPoint1Min = kSetPoint1Min;
    w.SetPoint1Max = kSetPoint1Max;
    w.RatioMin = kRatioMin;
    w.RatioMax = kRatioMax;
    w.AirMin = 0.0;
    w.AirMax = kAirRangeMax;
    w.FuelMin = 0.0;
    w.FuelMax = kFuelRangeMax;
    w.NoiseSpan1 = 0.1;
    w.AirSum = 0.0;
    w.FuelSum = 0.0;
    w.ControllerOutput1 = w.AirValveFlow * 60.0 / kLitresPerCubicMetre;
    w.SetPoint1 = w.LiquidTemperature - kCelsiusOffset;
    ps.element(PS::SecondarySetPoint) = 23.0;
    ps.element(PS::AuxValue9) = 2.13;
}

void StepProcess(ProcessStateRecord& ProcessState) {
    Module& mod = module();
    WorkingCopies& w = mod.w;
    // The flow loops move the valves before the load, so the positions they write are the ones loaded next.
    // The module's time is 0 only before the first call of the run.
    if (w.SimTime != 0.0) {
        AirFlowControl(ProcessState);
        FuelFlowControl(ProcessState);
    }
    LoadState(ProcessState);
    if (w.SimTime != 0.0) {
        const double Dt = w.IntegrationStep;
        auto apply = [&](Signal s, double& value, double minimum, double maximum) {
            HeldSignals::HeldSignal& h = mod.signals[static_cast<std::size_t>(s)];
            Process::GenerateSignal(h.Used, value, minimum, maximum, h.NextSwitch, h.ElapsedTime, Dt, kFurnaceKind);
        };
        // The clamps are in the units of the values: valve flow and liquid flow in L/s.
        apply(SignalCO1, w.AirValveFlow, w.AirMin / 60.0, w.AirMax / 60.0);
        apply(SignalD1, w.LiquidFlow, w.LiquidFlowMin / 60.0, w.LiquidFlowMax / 60.0);
        apply(SignalSP1, w.SetPoint1, w.SetPoint1Min, w.SetPoint1Max);
        apply(SignalSP2, w.RatioSetPoint, w.RatioMin, w.RatioMax);
        FurnaceModel(w.AirValveFlow, w.AirFlow, w.FuelValveFlow, w.FuelFlow, w.LiquidTemperature, w.LiquidFlow,
                     w.FlueGasTemperature, w.Oxygen);
    } else {
        InitialiseModel(ProcessState);
    }
    w.SimTime = w.SimTime + w.IntegrationStep;
    StoreState(ProcessState);
}

void SetSignals(const SignalTable& t) {
    Module& mod = module();
    for (std::size_t i = 0; i < mod.signals.size(); ++i)
        HeldSignals::applyRestartRules(mod.signals[i], t, static_cast<int>(i) + 1);

    const WorkingCopies& w = mod.w;
    const double airSpan = w.AirMax - w.AirMin;
    for (std::size_t i = 0; i < mod.signals.size(); ++i) {
        HeldSignals::HeldSignal& h = mod.signals[i];
        h.Given = HeldSignals::readRow(t, static_cast<int>(i) + 1);
        h.Used = h.Given;
        const Process::SignalDefinition& g = h.Given;
        Process::SignalDefinition& u = h.Used;
        if (i == SignalCO1) {
            // Percent of the air valve range, as a valve flow in L/s.
            u.SineMean = (w.AirMin + g.SineMean / 100.0 * airSpan) / 60.0;
            u.Amplitude = g.Amplitude / 100.0 * airSpan / 60.0;
            u.Rate = g.Rate / 100.0 * airSpan / 60.0;
            u.FinalValue = (w.AirMin + g.FinalValue / 100.0 * airSpan) / 60.0;
            u.PRBSMean = (w.AirMin + g.PRBSMean / 100.0 * airSpan) / 60.0;
            u.PRBSAmplitude = g.PRBSAmplitude / 100.0 * airSpan / 60.0;
        } else if (i == SignalD1) {
            // L/min as L/s.
            u.SineMean = g.SineMean / 60.0;
            u.Amplitude = g.Amplitude / 60.0;
            u.Rate = g.Rate / 60.0;
            u.FinalValue = g.FinalValue / 60.0;
            u.PRBSMean = g.PRBSMean / 60.0;
            u.PRBSAmplitude = g.PRBSAmplitude / 60.0;
        }
    }
}

void resetModuleState() {
    Module& m = module();
    m = Module{};
    m.w = programStartCopies();
}

} // namespace corvane::CorvFurnace
