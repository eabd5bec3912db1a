// The undelayed part of the transfer-function stepper: one explicit Euler step of each level and, for the
// scheduled forms, the blending of the level increments. Every right-hand side uses the values held on entry,
// so each stage is driven by the previous step's upstream value.
#include "TransferFunctionStepper.h"

namespace corvane::tf {

namespace {

// Coefficients shared by the levels of one call (the time constants are the same for every level).
struct Coefficients {
    bool pureIntegrator; // integrator on and no lag at all: the level only integrates its input
    bool integrator;
    double du;    // u - u0
    double dLead; // u - u_prev
    // Lags that are 0 or less (or not a number) are pass-throughs: their flag is off.
    bool lag1, lag2, lag3, secondOrder, lagU;
    double dt1, lead1, dt2, dt3;     // Dt / T1, TL / T1, Dt / T2, Dt / T3
    double damp, dt2P2, leadP2, dtU; // 2 zeta Dt / P, Dt^2 / P^2, TL Dt / P^2, Dt / Tu
};

Coefficients coefficients(double u, double u_prev, const TransferFunctionParameters& p) {
    Coefficients c{};
    c.integrator = p.Integrator == 1.0;
    c.pureIntegrator = c.integrator && p.T1 == 0.0 && p.T2 == 0.0 && p.T3 == 0.0;
    c.du = u - p.u0;
    c.dLead = u - u_prev;
    c.lag1 = p.T1 > 0.0;
    c.lag2 = p.T2 > 0.0;
    c.lag3 = p.T3 > 0.0;
    c.secondOrder = p.P > 0.0;
    c.lagU = p.Tu > 0.0;
    if (c.lag1) {
        c.dt1 = p.Dt / p.T1;
        c.lead1 = p.TL / p.T1;
    }
    if (c.lag2)
        c.dt2 = p.Dt / p.T2;
    if (c.lag3)
        c.dt3 = p.Dt / p.T3;
    if (c.secondOrder) {
        c.damp = 2.0 * p.zeta * p.Dt / p.P;
        c.dt2P2 = p.Dt * p.Dt / (p.P * p.P);
        c.leadP2 = p.TL * p.Dt / (p.P * p.P);
    }
    if (c.lagU)
        c.dtU = p.Dt / p.Tu;
    return c;
}

// The level's result: with the integrator on, the integral of the last stage's output as held on entry
// (lastOut); otherwise that stage's new value (lastNew).
void integrate(TransferFunctionLevel& v, const Coefficients& c, const TransferFunctionParameters& p, double lastOut,
               double lastNew) {
    if (c.integrator) {
        v.NewIntegrator = v.IntegratorOut + p.Dt * (lastOut - p.y0);
        v.LevelResult = v.NewIntegrator;
    } else {
        v.LevelResult = lastNew;
    }
}

// Overdamped level: up to three lags with the lead on the first, then the integrator. A first lag that is 0 or
// less passes its steady value y0 + K (u - u0) straight on.
void overdampedLevel(TransferFunctionLevel& v, double K, const Coefficients& c, const TransferFunctionParameters& p) {
    if (c.pureIntegrator) {
        v.NewStage1 = v.Stage1Out + K * p.Dt * c.du;
        v.LevelResult = v.NewStage1;
    } else {
        v.NewStage1 =
            c.lag1 ? v.Stage1Out + c.dt1 * (K * c.du - (v.Stage1Out - p.y0)) + K * c.lead1 * c.dLead : p.y0 + K * c.du;
        v.NewStage2 = c.lag2 ? v.Stage2Out + c.dt2 * (v.Stage1Out - v.Stage2Out) : v.NewStage1;
        v.NewStage3 = c.lag3 ? v.Stage3Out + c.dt3 * (v.Stage2Out - v.Stage3Out) : v.NewStage2;
        integrate(v, c, p, v.Stage3Out, v.NewStage3);
    }
    v.Stage1Out = v.NewStage1;
    v.Stage2Out = v.NewStage2;
    v.Stage3Out = v.NewStage3;
    v.IntegratorOut = v.NewIntegrator;
}

// Underdamped level: the explicit difference form of P^2 y'' + 2 zeta P y' + (y - y0) = K (u - u0) + K TL u',
// then the optional lag Tu and the integrator. A natural period of 0 or less passes y0 + K (u - u0) on.
void underdampedLevel(TransferFunctionLevel& v, double K, const Coefficients& c, const TransferFunctionParameters& p) {
    v.NewStage1 = c.secondOrder ? 2.0 * v.Stage1Out - v.Stage1Prev - c.damp * (v.Stage1Out - v.Stage1Prev) +
                                      c.dt2P2 * (K * c.du - (v.Stage1Out - p.y0)) + K * c.leadP2 * c.dLead
                                : p.y0 + K * c.du;
    v.NewStage2 = c.lagU ? v.Stage2Out + c.dtU * (v.Stage1Out - v.Stage2Out) : v.NewStage1;
    integrate(v, c, p, v.Stage2Out, v.NewStage2);
    v.Stage1Prev = v.Stage1Out;
    v.Stage1Out = v.NewStage1;
    v.Stage2Out = v.NewStage2;
    v.IntegratorOut = v.NewIntegrator;
}

bool finite(const TransferFunctionLevel& v) {
    return std::isfinite(v.Stage1Out) && std::isfinite(v.Stage2Out) && std::isfinite(v.Stage3Out) &&
           std::isfinite(v.Stage1Prev) && std::isfinite(v.IntegratorOut) && std::isfinite(v.LevelOut) &&
           std::isfinite(v.LevelOutPrev) && std::isfinite(v.NewStage1) && std::isfinite(v.NewStage2) &&
           std::isfinite(v.NewStage3) && std::isfinite(v.NewIntegrator) && std::isfinite(v.LevelResult);
}

// The channel follows the increments d of the two levels that bracket its present output B within the basis M;
// the weight w extends linearly beyond the basis. A basis in neither order leaves B as it is.
double blend(double B, const std::array<double, 3>& M, const std::array<double, 3>& d) {
    const double M1 = M[0], M2 = M[1], M3 = M[2];
    if (!(M1 > M2) && !(M2 > M3)) { // ascending (tested first)
        if (B <= M2) {
            if (M1 == M2)
                return B + d[0];
            const double w = (B - M1) / (M2 - M1);
            return B + (1.0 - w) * d[0] + w * d[1];
        }
        if (M2 == M3)
            return B + d[1];
        const double w = (B - M2) / (M3 - M2);
        return B + (1.0 - w) * d[1] + w * d[2];
    }
    if (!(M3 > M2) && !(M2 > M1)) { // descending
        if (B <= M2) {
            if (M2 == M3)
                return B + d[2];
            const double w = (B - M3) / (M2 - M3);
            return B + (1.0 - w) * d[2] + w * d[1];
        }
        if (M1 == M2)
            return B + d[1];
        const double w = (B - M2) / (M1 - M2);
        return B + (1.0 - w) * d[1] + w * d[0];
    }
    return B;
}

} // namespace

bool advanceLevels(std::array<TransferFunctionLevel, 3>& levels, double& BlendedOut, double u, double u_prev,
                   const TransferFunctionParameters& p, double& undelayed) {
    const Coefficients c = coefficients(u, u_prev, p);
    const bool overdamped = p.Form == 0.0 || p.Form == 1.0;
    auto levelStep = [&](TransferFunctionLevel& v, double K) {
        if (overdamped)
            overdampedLevel(v, K, c, p);
        else
            underdampedLevel(v, K, c, p);
    };

    if (linearForm(p.Form)) {
        TransferFunctionLevel v = levels[0];
        levelStep(v, p.K[0]);
        if (!finite(v))
            return false;
        levels[0] = v;
        undelayed = v.LevelResult;
        return true;
    }

    std::array<TransferFunctionLevel, 3> next = levels;
    std::array<double, 3> d{};
    for (int l = 0; l < 3; ++l) {
        TransferFunctionLevel& v = next[l];
        levelStep(v, p.K[l]);
        v.LevelOutPrev = v.LevelOut;
        v.LevelOut = v.LevelResult;
        d[l] = v.LevelOut - v.LevelOutPrev;
        if (!finite(v))
            return false;
    }
    const double B = blend(BlendedOut, p.Basis, d);
    if (!std::isfinite(B))
        return false;
    levels = next;
    BlendedOut = B;
    undelayed = B;
    return true;
}

} // namespace corvane::tf
