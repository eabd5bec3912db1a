#include "StepLadder.h"

#include <cmath>
#include <utility>

namespace corvane::steprule {

std::optional<double> ladderStep(double candidate) {
    if (!std::isfinite(candidate) || candidate < kLadder.front())
        return std::nullopt;
    double step = kLadder.front();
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
    if (floor && *best > 0 && *best < kLadder.front())
        return *floor;
    return presentStep;
}

double snapDeadTime(double deadTime, double step) {
    if (!(deadTime > 0) || !(step > 0))
        return deadTime;
    if (deadTime < step)
        return step;
    const double grid = std::floor(deadTime / step + 0.5 + 1e-9) * step;
    if (!std::isfinite(grid) || std::abs(deadTime - grid) <= 1e-9 * std::abs(grid))
        return deadTime;
    return grid;
}

} // namespace corvane::steprule
