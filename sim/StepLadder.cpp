/*
 * Turns model time scales into an integration step and fits times onto that step's grid. The basis
 * functions yield candidates, modelOffer keeps a model's smallest usable one, and combineOffers
 * takes the least across models and rounds it down through ladderStep. An empty optional means no
 * value could be formed; the functions here skip it or fall back. Nothing is stored between calls.
 */
#include "StepLadder.h"

#include "Convert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace corvane::steprule {

std::optional<double> ladderStep(double candidate) {
    if (!std::isfinite(candidate) || candidate < kLadder.front())
        return std::nullopt;
    double step = kLadder.front();
    // The ascending scan keeps the last value passed: 0.07 gives 0.05, and anything finite above
    // 50000 gives 50000.
    for (double v : kLadder)
        if (candidate >= v)
            step = v;
    return step;
}

double effectiveFraction(double fraction, const Factors& f) {
    if (fraction == 0.0 && f.zeroFractionFallback)
        return *f.zeroFractionFallback;
    return fraction;
}

double OverdampedStepBasis(double& T1, double& T2, double& T3, double fraction, const Factors& f) {
    // Compare and exchange: 2 with 3, 1 with 2, 2 with 3 again.
    if (T2 < T3)
        std::swap(T2, T3);
    if (T1 < T2)
        std::swap(T1, T2);
    if (T2 < T3)
        std::swap(T2, T3);
    const double Ta = T1, Tb = T2, Tc = T3;
    const double F = effectiveFraction(fraction, f);
    double m = Ta + Tb / 2 + Tc / 2;
    const double cut = f.cut.value_or(F) * m;
    if (Tc < cut)
        m = Ta + Tb / 2;
    // Uses the same cut and replaces the result above: for 10, 0.08 and 0.02 with a 0.01 cut, m
    // goes 10.05, 10.04, 10.01.
    if (Tb < cut)
        m = Ta + Tc / 2;
    return F * m;
}

double UnderdampedStepBasis(double period, double tc, const Factors& f) {
    const double shorter = (tc > 0 && tc < period) ? tc : period;
    return f.underdampedFactor * shorter;
}

std::optional<double> integratingSubstitute(double outputSpan, double coSpan, double gain) {
    if (coSpan == 0 || gain == 0)
        return std::nullopt;
    // A negative gain counts by its size: 100 / 50 / |-4| = 0.5.
    const double t = outputSpan / coSpan / std::fabs(gain);
    if (!std::isfinite(t))
        return std::nullopt;
    return t;
}

std::optional<double> modelOffer(std::span<const double> candidates) {
    std::optional<double> best;
    for (double c : candidates)
        if (c > 0 && std::isfinite(c) && (!best || c < *best))
            best = c;
    return best;
}

std::optional<double> smallestOffer(std::span<const std::optional<double>> offers) {
    std::optional<double> best;
    for (const auto& o : offers)
        if (o && (!best || *o < *best))
            best = *o;
    return best;
}

double combineOffers(std::span<const std::optional<double>> offers, double presentStep, std::optional<double> floor) {
    const std::optional<double> best = smallestOffer(offers);
    if (!best)
        return presentStep;
    if (const auto step = ladderStep(*best))
        return *step;
    // Reached by offers under the ladder, such as 0.000004; a zero or negative one, which
    // smallestOffer lets through, keeps the present step.
    if (floor && *best > 0 && *best < kLadder.front())
        return *floor;
    return presentStep;
}

std::optional<double> snapDeadTime(double x, double h) {
    if (x == 0)
        return 0.0;
    if (x < h)
        return h;
    if (!(h > 0))
        return std::nullopt; // no step to snap to
    // A decimal half (0.25 on 0.1) is not exact in binary: a quotient within rounding of a whole number is it.
    double q = (x + h / 2) / h;
    const double whole = std::round(q);
    // 0.25 on 0.1 lands on 3 steps, whereas 0.24 gives 2.9 and stays at 2.
    if (std::fabs(q - whole) <= 1e-9 * std::max(1.0, std::fabs(q)))
        q = whole;
    const auto n = Int<std::int64_t>(q);
    if (!n)
        return std::nullopt;
    const double grid = static_cast<double>(*n) * h;
    // A dead time already on the grid keeps its own value, so a model on the grid does not change.
    return std::fabs(x - grid) <= 1e-9 * std::fabs(grid) ? x : grid;
}

double sampleTimeOnGrid(double T, double dt) {
    if (!(dt > 0))
        return T;
    // Tested before snapping because snapDeadTime leaves 0 at 0, while a sample time of 0 becomes
    // one step.
    if (T < dt)
        return dt;
    return snapDeadTime(T, dt).value_or(T);
}

} // namespace corvane::steprule
