#pragma once
// Integration steps of the custom-process models, chosen from the models' time scales. Each model level in use
// yields a step basis (a fraction of the level's characteristic time, or a share of its oscillation); each model
// offers its smallest positive candidate; the smallest offer wins and is rounded down onto a fixed ladder of 20
// step sizes. The process designer and the custom-process window use the same code with their own factors.
#include <array>
#include <optional>
#include <span>

namespace corvane::steprule {

// Which levels of an integrating model take a tenth of their dead time as their candidate.
enum class IntegratorDeadTime {
    // Every level with a dead time, once the level-1 first time constant is 0 (the process designer).
    LevelOneT1,
    // Each level on its own, when its three time constants are 0 and it has a dead time (the custom window).
    EachLevel,
};

// The factors in which the users of the rule differ.
struct Factors {
    // Share of the characteristic time below which a lag is dropped; empty: the solution-method fraction itself.
    std::optional<double> cut;
    double underdampedFactor;                   // basis of an underdamped level as a share of its shorter time
    std::optional<double> zeroFractionFallback; // fraction taken when the solution-method fraction is 0
    IntegratorDeadTime integratorDeadTime = IntegratorDeadTime::LevelOneT1;
};

// The process designer's rule: 1 % cut, a hundredth of the shorter time, no fallback.
inline constexpr Factors kDesignerFactors{0.01, 0.01, std::nullopt, IntegratorDeadTime::LevelOneT1};
// The custom-process window's rule: 2 % cut, 2 % of the shorter time, 0.02 for a zero fraction, the dead time of
// each lag-free level.
inline constexpr Factors kWindowFactors{0.02, 0.02, 0.02, IntegratorDeadTime::EachLevel};
// The 2x2 process designer's rule: the solution-method fraction is both the cut and the share, the windows'
// underdamped basis, no fallback.
inline constexpr Factors kMimoDesignerFactors{std::nullopt, 0.02, std::nullopt};

// The step sizes, ascending: 1 and 5 per decade from 0.00001 to 50000.
inline constexpr std::array<double, 20> kLadder{0.00001, 0.00005, 0.0001, 0.0005, 0.001, 0.005, 0.01,
                                                0.05,    0.1,     0.5,    1,      5,     10,    50,
                                                100,     500,     1000,   5000,   10000, 50000};

// Largest ladder value not above the candidate; empty below 0.00001 or when the candidate is not finite.
std::optional<double> ladderStep(double candidate);

// The solution-method fraction in force: a zero fraction becomes the fallback where the factors have one.
double effectiveFraction(double fraction, const Factors& f);

// Basis of an overdamped level. The time constants come back ordered largest first (Ta >= Tb >= Tc);
// m = Ta + Tb/2 + Tc/2, dropping Tc and then Tb when below cut x m (the cut taken once from that first m) (Tc stays in
// m when Tb is dropped); basis = fraction x m.
double OverdampedStepBasis(double& T1, double& T2, double& T3, double fraction, const Factors& f);

// Basis of an underdamped level: the factor times the shorter of natural period and underdamped time constant,
// a time constant of 0 or less not counting. Equal values give the factor times that value.
double UnderdampedStepBasis(double period, double tc, const Factors& f);

// The integrating substitute for T1 of a level without lags and dead time: output span / CO span / |gain|.
// Empty where a span or the gain is 0 or the result is not finite.
std::optional<double> integratingSubstitute(double outputSpan, double coSpan, double gain);

// A model's offer: its smallest positive candidate; empty when it has none.
std::optional<double> modelOffer(std::span<const double> candidates);

// The smallest of the offers; empty when no model offers one.
std::optional<double> smallestOffer(std::span<const std::optional<double>> offers);

// The next step: the ladder step of the smallest offer; a model without an offer takes no part; with no offer
// at all the present step stays. A combined candidate below the ladder gives the floor when one is given (the
// windows' rule), else the present step stays.
double combineOffers(std::span<const std::optional<double>> offers, double presentStep,
                     std::optional<double> floor = std::nullopt);

// A dead time on the grid of the step h: 0 stays 0, a value below h becomes h, any other the nearest whole
// number of steps with halves rounding up. One within a relative 1e-9 of its grid value keeps its own value, so
// a model already on the grid does not change. Empty when h is not positive (no step to snap to: the controller
// design reports a division by zero, the windows keep the dead time) or the multiple is out of range.
std::optional<double> snapDeadTime(double x, double h);

// A sample time on the grid of the integration step dt, as the custom-process windows take one over: below dt it
// becomes dt, else the nearest whole number of steps; unchanged when dt is not positive or the grid fails.
double sampleTimeOnGrid(double T, double dt);

} // namespace corvane::steprule
