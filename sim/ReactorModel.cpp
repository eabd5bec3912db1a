// Jacketed reactor: two coolant-valve lags and the coolant inlet temperature lag, then one Runge-Kutta step of the
// three balances.
#include "ReactorModel.h"

#include "CaseStudyCommon.h"

#include <cmath>

namespace corvane::Process {

namespace {

ReactorState& reactor() {
    static ReactorState s;
    return s;
}

// Jacket temperatures stay within these bounds whatever the inputs.
constexpr double kJacketMin = 0.0;
constexpr double kJacketMax = 150.0;

void initialise(WorkingCopies& w) {
    ReactorState& s = reactor();
    ActuatorLag() = ReactorValveLag;
    // The initial state; the conversion appears with the first step.
    const ReactorState start{};
    s.Concentration = start.Concentration;
    s.ReactorTemperature = start.ReactorTemperature;
    s.JacketTemperature = start.JacketTemperature;
    const double CA = s.Concentration;
    const double T = s.ReactorTemperature;
    const double Tj = s.JacketTemperature;
    w.ProcessVariable1 = T;
    w.Disturbance1 = 50.0;
    s.JacketInletTemperature = 50.0;
    w.AuxValue1 = Tj;
    w.COValue = 47.8; // 42 % CO
    w.ManipulatedFlow1 = 47.8;
    s.CoolantLagState = 47.8;
    const double F = w.ManipulatedFlow1;
    const double D = w.Disturbance1;

    // The feed flow, heat transfer coefficient and heat capacity that make all three derivatives zero here.
    const double k = RateConstant(T);
    s.FeedFlow = k * ReactorVolume / (FeedConcentration / CA - 1.0);
    s.HeatTransferUA = CoolantHeatCapacity * CoolantDensity * F * (Tj - D) / (T - Tj);
    s.ReactorHeatCapacity = ((Tj - T) * s.HeatTransferUA - k * ReactionEnthalpy * CA * ReactorVolume) /
                            ((T - FeedTemperature) * s.FeedFlow);
    SetReactorRanges(w);
}

void step(WorkingCopies& w) {
    ReactorState& s = reactor();
    const double h = w.IntegrationStep / 60.0; // the model integrates in minutes
    const double u = w.COValue;
    double& F = w.ManipulatedFlow1;
    const double D = w.Disturbance1;

    // Coolant valve: two lags in series, the second following the first's new value.
    s.CoolantLagState = s.CoolantLagState + h / ActuatorLag() * (u - s.CoolantLagState);
    F = F + h / ActuatorLag() * (s.CoolantLagState - F);
    s.JacketInletTemperature = s.JacketInletTemperature + h / InletTemperatureLag * (D - s.JacketInletTemperature);
    const double Tin = s.JacketInletTemperature;

    // Runge-Kutta with F and Tin fixed over the four stages.
    const double CA = s.Concentration;
    const double T = s.ReactorTemperature;
    const double Tj = s.JacketTemperature;
    const ReactorDerivatives r1 = ReactorRates(s, CA, T, Tj, F, Tin);
    const double a1 = h * r1.dCA, b1 = h * r1.dT, c1 = h * r1.dTj;
    const ReactorDerivatives r2 = ReactorRates(s, CA + a1 / 2.0, T + b1 / 2.0, Tj + c1 / 2.0, F, Tin);
    const double a2 = h * r2.dCA, b2 = h * r2.dT, c2 = h * r2.dTj;
    const ReactorDerivatives r3 = ReactorRates(s, CA + a2 / 2.0, T + b2 / 2.0, Tj + c2 / 2.0, F, Tin);
    const double a3 = h * r3.dCA, b3 = h * r3.dT, c3 = h * r3.dTj;
    const ReactorDerivatives r4 = ReactorRates(s, CA + a3, T + b3, Tj + c3, F, Tin);
    const double a4 = h * r4.dCA, b4 = h * r4.dT, c4 = h * r4.dTj;
    double CAn = CA + a1 / 6.0 + a2 / 3.0 + a3 / 3.0 + a4 / 6.0;
    const double Tn = T + b1 / 6.0 + b2 / 3.0 + b3 / 3.0 + b4 / 6.0;
    double Tjn = Tj + c1 / 6.0 + c2 / 3.0 + c3 / 3.0 + c4 / 6.0;

    // The concentration stays within [0, CA0] and the jacket within [0, 150]; the reactor temperature is free.
    if (CAn < 0.0)
        CAn = 0.0;
    if (CAn > FeedConcentration)
        CAn = FeedConcentration;
    if (Tjn < kJacketMin)
        Tjn = kJacketMin;
    if (Tjn > kJacketMax)
        Tjn = kJacketMax;
    s.Concentration = CAn;
    s.ReactorTemperature = Tn;
    s.JacketTemperature = Tjn;

    s.Conversion = (FeedConcentration - CAn) / FeedConcentration * 100.0;
    w.AuxValue2 = s.Conversion;

    // Two measurements, two successive draws: the reactor temperature with the span of element 10, the jacket
    // temperature with its own span (element 6).
    w.ProcessVariable1 = Tn + caseStudyNoise(w.NoiseSpan1);
    w.AuxValue1 = Tjn + caseStudyNoise(w.SetPoint2);
}

} // namespace

const ReactorState& reactorState() { return reactor(); }

double RateConstant(double x) { return RateFactor * std::exp(-ActivationEnergy / ((x + 273.15) * GasConstant)); }

ReactorDerivatives ReactorRates(const ReactorState& s, double CA, double T, double Tj, double F, double Tin) {
    const double k = RateConstant(T);
    const double V = ReactorVolume;
    ReactorDerivatives d{};
    d.dCA = (FeedConcentration - CA) * s.FeedFlow / V - k * CA;
    d.dT = s.FeedFlow * (FeedTemperature - T) / V - k * ReactionEnthalpy * CA / s.ReactorHeatCapacity -
           (T - Tj) * s.HeatTransferUA / (V * s.ReactorHeatCapacity);
    d.dTj = (T - Tj) * s.HeatTransferUA / (CoolantDensity * JacketVolume * CoolantHeatCapacity) -
            (Tj - Tin) * F / JacketVolume;
    return d;
}

void SetReactorRanges(WorkingCopies& w) {
    w.SetPoint2 = 0.1;
    w.Spare7 = 50.0;
    w.COLow = 10.0;
    w.COHigh = 100.0;
    w.NoiseSpan1 = 0.1;
    w.SPLow = 20.0;
    w.SPHigh = 120.0;
    w.DistLow = 20.0;
    w.DistHigh = 60.0;
    w.SimTime = 0.0;
}

void ReactorModel(WorkingCopies& w) {
    if (w.SimTime < 0.0) {
        initialise(w);
        return;
    }
    stepIfFinite(w, reactor(), step, [](const ReactorState& s) {
        return allFinite(
            {s.Concentration, s.ReactorTemperature, s.JacketTemperature, s.CoolantLagState, s.JacketInletTemperature});
    });
}

} // namespace corvane::Process
