// Forcing signals of the single-loop process module and the unit Gaussian source that they and every model's
// measurement noise draw from.
#include "HeldSignal.h"
#include "ModuleResets.h"
#include "Process.h"
#include "ProcessInternal.h"
#include "ProcessKinds.h"
#include "ProgramState.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace corvane::Process {

namespace {

// Pi as the signal generator has always taken it, so sine signals repeat the same values.
constexpr double kPi = 3.1415926;

// Small permuted congruential generator: 32-bit outputs from a 64-bit state, the same sequence on every
// platform for a given seed.
class Pcg32 {
  public:
    void seed(std::uint64_t s) {
        state_ = 0;
        next();
        state_ += s;
        next();
    }
    std::uint32_t next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

  private:
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
    std::uint64_t state_ = 0;
};

struct SignalState {
    std::array<KeptSignal, 4> kept; // signals 1 to 4
    Pcg32 generator;
    UniformSource source; // empty: the built-in generator
    // The second value of the last accepted pair, returned by the next draw.
    double cachedGaussian = 0.0;
    bool haveCachedGaussian = false;
};

SignalState& signals() {
    static SignalState s = [] {
        SignalState st;
        st.generator.seed(kDefaultRandomSeed);
        return st;
    }();
    [[maybe_unused]] static const bool registered = registerModuleReset(&resetModuleState);
    return s;
}

float uniform() {
    SignalState& s = signals();
    if (s.source)
        return s.source();
    // The top 24 bits give every float in [0, 1) on a grid of 2^-24, never 1.
    return static_cast<float>(s.generator.next() >> 8) * (1.0f / 16777216.0f);
}

void checkSignalRow(int r) {
    if constexpr (kChecked) {
        if (r < 1 || r > 4)
            checkedFailure("signal out of bounds", "KeptSignal", r);
    }
}

} // namespace

namespace internal {

KeptSignal& keptSignalMutable(int r) {
    checkSignalRow(r);
    return signals().kept[static_cast<std::size_t>(r - 1)];
}

void resetSignals() {
    SignalState& s = signals();
    s.kept = {};
    s.source = {};
    seedRandom(kDefaultRandomSeed);
}

} // namespace internal

const KeptSignal& keptSignal(int r) { return internal::keptSignalMutable(r); }

double& signalElapsedTime(int r) {
    checkSignalRow(r);
    if (r == 3)
        return run().SPSignalTime1;
    if (r == 4)
        return run().SPSignalTime2;
    return internal::keptSignalMutable(r).ElapsedTime;
}

void SetSignals(const SignalTable& t) {
    // First decide, per signal, whether it restarts: its phase (elapsed time) and, for a PRBS, its next switch.
    for (int r = 1; r <= 4; ++r) {
        KeptSignal& k = internal::keptSignalMutable(r);
        // Signal 1 compares its levels and magnitudes with the percent values it was given last time.
        SignalDefinition given = k.Definition;
        if (r == 1) {
            given.SineMean = k.PercentMean;
            given.Amplitude = k.PercentAmplitude;
            given.Rate = k.PercentRate;
            given.FinalValue = k.PercentFinalValue;
        }
        HeldSignals::restartIfChanged(t, r, given, signalElapsedTime(r), k.NextSwitch);
    }

    // Then keep the new definitions; signal 1 converts its percent values into the actuator's range. The custom
    // process (kind 7) runs CO1 in its model's own CO units: its window shows and edits element 11 in those units
    // and its defaults start from element 11 and the CO maximum (element 21) in those units, so the table's CO1
    // row is taken as it stands there. Converting it as a percent would move every level and magnitude unless the
    // CO range happened to be 0 to 100.
    const WorkingCopies& w = working();
    const double L = w.COLow;
    const double H = w.COHigh;
    const bool modelUnits = w.ProcessKind == PK::CustomSiso;
    for (int r = 1; r <= 4; ++r) {
        KeptSignal& k = internal::keptSignalMutable(r);
        SignalDefinition d = HeldSignals::readRow(t, r);
        if (r == 1) {
            k.PercentMean = d.SineMean;
            k.PercentAmplitude = d.Amplitude;
            k.PercentRate = d.Rate;
            k.PercentFinalValue = d.FinalValue;
            k.PercentPRBSMean = d.PRBSMean;
            k.PercentPRBSAmplitude = d.PRBSAmplitude;
            if (!modelUnits) {
                d.SineMean = L + (H - L) * k.PercentMean / 100.0;
                d.Amplitude = (H - L) * k.PercentAmplitude / 100.0;
                d.Rate = (H - L) * k.PercentRate / 100.0;
                d.FinalValue = L + (H - L) * k.PercentFinalValue / 100.0;
                d.PRBSMean = L + (H - L) * k.PercentPRBSMean / 100.0;
                d.PRBSAmplitude = (H - L) * k.PercentPRBSAmplitude / 100.0;
            }
        }
        k.Definition = d;
    }
}

void GenerateSignal(const SignalDefinition& s, double& value, double minimum, double maximum, double& nextSwitch,
                    double& elapsed, double Dt, int kind) {
    // The case studies run in seconds while the signal's periods, rates and durations are per minute.
    const bool ownTime = PK::signalTimesInOwnUnit(kind);
    const bool ownTimePRBS = PK::prbsTimesInOwnUnit(kind);
    const double previous = value;

    switch (s.Mode) {
    case 1: // sine, starting at its mean, rising
        if (s.Period > 0.0) {
            const double period = ownTime ? s.Period : 60.0 * s.Period;
            value = s.SineMean + s.Amplitude * std::sin(2.0 * kPi * elapsed / period);
        } else {
            value = s.SineMean; // no period: no oscillation
        }
        elapsed = elapsed + Dt;
        break;
    case 2: // ramp, held at its final value once reached; a rate of 0 never ends
        value = ownTime ? value + s.Rate * Dt : value + s.Rate * Dt / 60.0;
        if (s.Rate > 0.0 && value >= s.FinalValue)
            value = s.FinalValue;
        if (s.Rate < 0.0 && value <= s.FinalValue)
            value = s.FinalValue;
        break;
    case 3: // PRBS: switch between mean - amplitude and mean + amplitude after a random pulse duration
        if (elapsed >= nextSwitch) {
            value = value > s.PRBSMean ? s.PRBSMean - s.PRBSAmplitude : s.PRBSMean + s.PRBSAmplitude;
            elapsed = elapsed + Dt;
            const double g = GaussianRandom();
            nextSwitch = ownTimePRBS ? elapsed + s.PulseDuration + 0.5 * s.Span * g
                                     : elapsed + 60.0 * s.PulseDuration + 30.0 * s.Span * g;
        } else {
            elapsed = elapsed + Dt;
        }
        break;
    default: // a step is written by the window itself; here the value only keeps within its limits
        break;
    }

    if (value > maximum)
        value = maximum;
    if (value < minimum)
        value = minimum;
    if (!std::isfinite(value))
        value = previous; // a definition that yields no number leaves the input as it was
}

double GaussianRandom() {
    SignalState& st = signals();
    if (st.haveCachedGaussian) {
        st.haveCachedGaussian = false;
        return st.cachedGaussian;
    }
    double V1 = 0.0;
    double V2 = 0.0;
    double S = 0.0;
    // Polar method: a point drawn uniformly in the unit square is kept when it lies inside the unit circle.
    // The centre (S = 0) has no logarithm and is drawn again, as is anything that is not a number.
    do {
        V1 = 2.0 * static_cast<double>(uniform()) - 1.0;
        V2 = 2.0 * static_cast<double>(uniform()) - 1.0;
        S = V2 * V2 + V1 * V1;
    } while (!(S > 0.0 && S < 1.0));
    const double F = std::sqrt(-2.0 * std::log(S) / S);
    st.cachedGaussian = F * V1;
    st.haveCachedGaussian = true;
    return F * V2;
}

void seedRandom(std::uint32_t seed) {
    SignalState& s = signals();
    s.generator.seed(seed);
    s.haveCachedGaussian = false;
    s.cachedGaussian = 0.0;
}

float UniformRandom() { return uniform(); }

void setUniformSource(UniformSource source) { signals().source = std::move(source); }

} // namespace corvane::Process
