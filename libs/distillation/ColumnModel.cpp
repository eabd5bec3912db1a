#include "ColumnModel.h"

#include <cmath>

namespace corvane::Distillation {

namespace {

// The model's constants are single-precision values held in Doubles.
constexpr double sp(float v) { return static_cast<double>(v); }

constexpr double SubStep = sp(0.1f);     // h: ten sub-steps make one time unit per call
constexpr double HoldupFloor = sp(0.1f); // no holdup falls below this

struct EnthalpyCoefficients {
    double a, b, c, d, e;
};
constexpr EnthalpyCoefficients LiquidCoeff[2] = {
    {sp(-7.273f), sp(0.3853f), sp(-0.000549f), sp(4.75e-7f), 0.0},
    {sp(1.808f), sp(0.4061f), sp(-0.000504f), sp(4.075e-7f), 0.0},
};
constexpr EnthalpyCoefficients VapourCoeff[2] = {
    {sp(18.59f), sp(-0.00587f), sp(0.000425f), sp(-5.2e-7f), sp(2.11e-10f)},
    {sp(31.82f), sp(-0.00808f), sp(0.000482f), sp(-5.72e-7f), sp(2.27e-10f)},
};

constexpr float InitialTrayX[NT] = {0.0518f, 0.077f,  0.1104f, 0.153f,  0.2052f, 0.2656f, 0.331f,  0.397f,
                                    0.4296f, 0.4989f, 0.5788f, 0.6622f, 0.7412f, 0.8098f, 0.8661f, 0.9104f};
constexpr float InitialVapour[NT + 1] = {13.26f, 13.27f, 13.27f, 13.27f, 13.28f, 13.31f, 13.36f, 13.42f, 13.48f,
                                         13.51f, 13.6f,  13.7f,  13.8f,  13.9f,  13.99f, 14.06f, 14.11f};
constexpr float InitialLiquidRef[NT] = {16.65f, 16.66f, 16.66f, 16.66f, 16.66f, 16.7f,  16.74f, 16.8f,
                                        9.87f,  9.9f,   9.98f,  10.09f, 10.19f, 10.29f, 10.38f, 10.45f};

double powerSum(const EnthalpyCoefficients& k, double T, double T0) {
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T, T5 = T4 * T;
    const double R2 = T0 * T0, R3 = R2 * T0, R4 = R3 * T0, R5 = R4 * T0;
    return k.a * (T - T0) + k.b * (T2 - R2) + k.c * (T3 - R3) + k.d * (T4 - R4) + k.e * (T5 - R5);
}

// Molar enthalpy of a liquid of composition x at T.
double liquidMix(const Column& c, double x, double T) {
    return x * LiquidEnthalpy(1, T, c.RefTemp) + (1.0 - x) * LiquidEnthalpy(2, T, c.RefTemp);
}

// Molar enthalpy of a vapour of composition y at T: the light component evaporates at the reference
// temperature, the heavy one is heated as a liquid to its boiling point and evaporates there.
double vapourMix(const Column& c, double y, double T) {
    const double h1 = VapourEnthalpy(1, T, c.RefTemp) + c.LatentHeat1;
    const double h2 =
        VapourEnthalpy(2, T, c.HeavyBoilTemp) + c.LatentHeat2 + LiquidEnthalpy(2, c.HeavyBoilTemp, c.RefTemp);
    return y * h1 + (1.0 - y) * h2;
}

bool sound(double v) { return std::isfinite(v) && std::fabs(v) <= StateBound; }

bool sound(const TrayArray& a) {
    for (double v : a)
        if (!sound(v))
            return false;
    return true;
}

bool sound(const Column& c) {
    const double scalars[] = {c.DistComp,       c.BottComp,    c.CondTemp,      c.CondHoldup,
                              c.CondCompHoldup, c.RebHoldup,   c.RebCompHoldup, c.DistillateFlow,
                              c.BottomsFlow,    c.BottomsEnth, c.RefluxEnth,    c.FeedEnth};
    for (double v : scalars)
        if (!sound(v))
            return false;
    return sound(c.TrayX) && sound(c.TrayY) && sound(c.TrayT) && sound(c.Holdup) && sound(c.CompHoldup) &&
           sound(c.LiquidFlow) && sound(c.VapourFlow) && sound(c.LiquidEnth) && sound(c.VapourEnth);
}

void initialise(ColumnState& s) {
    Column& c = s.column;
    c.InputLag = 25;
    c.TrayCount = NT;
    c.FeedTray = NF;
    c.TrayEfficiency = sp(0.6f);
    c.HydraulicLag = 1.0;
    c.FeedComp = 0.5;
    c.FeedTemp = BubbleTemp(c.FeedComp);
    c.RefTemp = 353;
    c.HeavyBoilTemp = sp(383.6f);
    c.LatentHeat1 = 30688;
    c.LatentHeat2 = 33159;

    c.BottComp = sp(0.0257f);
    for (int i = 1; i <= NT; ++i)
        c.TrayX[i] = sp(InitialTrayX[i - 1]);
    c.DistComp = sp(0.9446f);
    s.BottomComp = c.BottComp;
    s.TopComp = c.DistComp;

    for (int i = 0; i <= NT; ++i)
        c.VapourFlow[i] = sp(InitialVapour[i]);
    for (int i = 1; i <= NT; ++i)
        c.LiquidRef[i] = sp(InitialLiquidRef[i - 1]);
    c.DistillateFlow = sp(3.61f);
    c.BottomsFlow = sp(3.39f);

    s.Reflux = 10.5;
    s.RefluxTarget = 10.5;
    s.SteamDuty = 441083.3125;
    s.SteamTarget = s.SteamDuty;
    s.Feed = 7.0;

    for (int i = 1; i <= NT; ++i) {
        c.HoldupRef[i] = 10;
        c.Holdup[i] = 10;
        c.CompHoldup[i] = c.TrayX[i] * c.Holdup[i];
    }
    c.CondHoldup = 10;
    c.RebHoldup = 10;
    c.CondCompHoldup = c.CondHoldup * c.DistComp;
    c.RebCompHoldup = c.BottComp * c.RebHoldup;

    c.FeedEnth = c.FeedComp * LiquidEnthalpy(1, c.FeedTemp, c.RefTemp) +
                 (1.0 - c.FeedComp) * LiquidEnthalpy(2, c.FeedTemp, c.RefTemp);
}

// One explicit sub-step of h on the column, with reflux R, heat duty Q and feed F.
void subStep(Column& c, double R, double Q, double F) {
    const double E = c.TrayEfficiency;
    auto& X = c.TrayX;
    auto& Y = c.TrayY;
    auto& T = c.TrayT;
    auto& M = c.Holdup;
    auto& MX = c.CompHoldup;
    auto& L = c.LiquidFlow;
    auto& V = c.VapourFlow;
    auto& HL = c.LiquidEnth;
    auto& HV = c.VapourEnth;
    const double zF = c.FeedComp;

    // Vapour compositions.
    Y[0] = EquilibriumY(c.BottComp);
    for (int i = 1; i <= NT; ++i) {
        Y[i] = Y[i - 1] + E * (EquilibriumY(X[i]) - Y[i - 1]);
        if (Y[i] > 1)
            Y[i] = 1;
        if (Y[i] < 0)
            Y[i] = 0;
    }

    // Temperatures.
    c.CondTemp = BubbleTemp(c.DistComp);
    for (int i = 1; i <= NT; ++i)
        T[i] = BubbleTemp(X[i]);
    T[0] = BubbleTemp(c.BottComp);

    // Enthalpies.
    c.BottomsEnth = liquidMix(c, c.BottComp, T[0]);
    HV[0] = vapourMix(c, Y[0], T[0]);
    for (int i = 1; i <= NT; ++i) {
        HL[i] = liquidMix(c, X[i], T[i]);
        HV[i] = vapourMix(c, Y[i], T[i]);
    }
    c.RefluxEnth = liquidMix(c, c.DistComp, c.CondTemp);
    c.FeedEnth = liquidMix(c, zF, c.FeedTemp);

    // Liquid flows from the holdups.
    for (int i = 1; i <= NT; ++i) {
        L[i] = c.LiquidRef[i] + (M[i] - c.HoldupRef[i]) / c.HydraulicLag;
        if (L[i] < 0)
            L[i] = 0;
    }

    // Vapour flows from the energy balances, bottom to top (B of the previous sub-step).
    const double B = c.BottomsFlow;
    V[0] = (L[1] * HL[1] - B * c.BottomsEnth + Q) / HV[0];
    for (int i = 1; i <= NT - 1; ++i) {
        if (i == NF)
            V[i] = (L[i + 1] * HL[i + 1] - L[i] * HL[i] + V[i - 1] * HV[i - 1] + c.FeedEnth * F) / HV[i];
        else
            V[i] = (L[i + 1] * HL[i + 1] - L[i] * HL[i] + V[i - 1] * HV[i - 1]) / HV[i];
    }
    V[NT] = (V[NT - 1] * HV[NT - 1] + R * c.RefluxEnth - L[NT] * HL[NT]) / HV[NT];

    // Products.
    c.DistillateFlow = V[NT] - R;
    if (c.DistillateFlow < 0)
        c.DistillateFlow = 0;
    c.BottomsFlow = L[1] - V[0];
    if (c.BottomsFlow < 0)
        c.BottomsFlow = 0;
    const double D = c.DistillateFlow;
    const double Bn = c.BottomsFlow;
    const double XD = c.DistComp;
    const double XB = c.BottComp;

    // Material balances.
    const double dMD = V[NT] - R - D;
    const double dMXD = Y[NT] * V[NT] - (D + R) * XD;
    TrayArray dM{}, dMX{};
    dM[NT] = V[NT - 1] + R - L[NT] - V[NT];
    dMX[NT] = Y[NT - 1] * V[NT - 1] + XD * R - X[NT] * L[NT] - Y[NT] * V[NT];
    for (int i = 2; i <= NT - 1; ++i) {
        dM[i] = V[i - 1] + L[i + 1] - L[i] - V[i];
        dMX[i] = X[i + 1] * L[i + 1] + Y[i - 1] * V[i - 1] - X[i] * L[i] - Y[i] * V[i];
    }
    dM[NF] += F;
    dMX[NF] += zF * F;
    dM[1] = L[2] + V[0] - L[1] - V[1];
    dMX[1] = X[2] * L[2] + Y[0] * V[0] - X[1] * L[1] - Y[1] * V[1];
    const double dMB = L[1] - V[0] - Bn;
    const double dMXB = X[1] * L[1] - Y[0] * V[0] - XB * Bn;

    // Explicit Euler; a clamped composition leaves its component holdup as it is.
    const double h = SubStep;
    c.CondHoldup += h * dMD;
    if (c.CondHoldup < HoldupFloor)
        c.CondHoldup = HoldupFloor;
    c.CondCompHoldup += h * dMXD;
    c.DistComp = c.CondCompHoldup / c.CondHoldup;
    if (c.DistComp > 1)
        c.DistComp = 1;
    for (int i = 1; i <= NT; ++i) {
        M[i] += h * dM[i];
        if (M[i] < HoldupFloor)
            M[i] = HoldupFloor;
        MX[i] += h * dMX[i];
        X[i] = MX[i] / M[i];
        if (X[i] > 1)
            X[i] = 1;
        if (X[i] < 0)
            X[i] = 0;
    }
    c.RebHoldup += h * dMB;
    if (c.RebHoldup < HoldupFloor)
        c.RebHoldup = HoldupFloor;
    c.RebCompHoldup += h * dMXB;
    c.BottComp = c.RebCompHoldup / c.RebHoldup;
    if (c.BottComp < 0)
        c.BottComp = 0;
}

// A measured composition: the model's value plus noise, within [0, 1].
double measured(double x, double g, double span) {
    double v = x + g * span * 50 / 5000;
    if (std::isnan(v))
        v = x;
    if (v < 0)
        v = 0;
    if (v > 1)
        v = 1;
    return v;
}

void advance(ColumnState& s) {
    Column& c = s.column;

    // Input lags, once per call with the call's Dt. Lags that would leave the numbers are not taken.
    const double reflux = s.Reflux + (s.Dt / 25) * (s.RefluxTarget - s.Reflux);
    const double steam = s.SteamDuty + (s.Dt / 25) * (s.SteamTarget - s.SteamDuty);
    if (sound(reflux) && sound(steam)) {
        s.Reflux = reflux;
        s.SteamDuty = steam;
    }

    // One time unit in ten sub-steps, worked on a copy: the explicit step can become unstable when the
    // reflux drum or the reboiler sits at its holdup floor, and a diverging step is then not taken.
    Column next = c;
    for (int n = 0; n < 10; ++n)
        subStep(next, s.Reflux, s.SteamDuty, s.Feed);
    if (sound(next))
        c = next;

    // Measurements: both noise draws are made on every call.
    const double g1 = LibrarySignals::NormalDraw(s.random);
    const double g2 = LibrarySignals::NormalDraw(s.random);
    s.TopComp = measured(c.DistComp, g1, s.NoiseSpan1);
    s.BottomComp = measured(c.BottComp, g2, s.NoiseSpan2);
}

} // namespace

double EquilibriumY(double x) { return sp(0.00419f) + sp(2.154f) * x - sp(1.769f) * x * x + sp(0.613f) * x * x * x; }

double BubbleTemp(double x) { return sp(383.59f) - sp(46.296f) * x + sp(22.045f) * x * x - sp(6.2743f) * x * x * x; }

double LiquidEnthalpy(int component, double T, double T0) {
    return powerSum(LiquidCoeff[component == 1 ? 0 : 1], T, T0);
}

double VapourEnthalpy(int component, double T, double T0) {
    return powerSum(VapourCoeff[component == 1 ? 0 : 1], T, T0);
}

void ColumnModel(ColumnState& s) {
    if (s.Time < 0)
        initialise(s);
    else
        advance(s);
}

} // namespace corvane::Distillation
