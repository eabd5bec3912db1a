// Forcing signals of the single-loop process module and the unit Gaussian source that they and every model's
// measurement noise draw from.
#include "Convert.h"
#include "Process.h"
#include "ProcessInternal.h"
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

// A mode that is not a 16-bit integer behaves as 0 (no modulation).
short readMode(double v) { return RoundHalfEven<short>(v).value_or(0); }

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
        const SignalDefinition& d = k.Definition;
        const double mode = t(r, SS::Mode);
        // Signal 1 compares its levels and magnitudes with the percent values it was given last time.
        const bool co = r == 1;
        const double mean = co ? k.PercentMean : d.SineMean;
        const double amplitude = co ? k.PercentAmplitude : d.Amplitude;
        const double rate = co ? k.PercentRate : d.Rate;
        const double finalValue = co ? k.PercentFinalValue : d.FinalValue;

        bool restart = static_cast<double>(d.Mode) != mode;
        if (mode == 1.0 &&
            (t(r, SS::SineMean) != mean || t(r, SS::SineAmplitude) != amplitude || t(r, SS::SinePeriod) != d.Period))
            restart = true;
        if (mode == 2.0 && (t(r, SS::RampRate) != rate || t(r, SS::RampFinalValue) != finalValue))
            restart = true;
        if (mode == 3.0) {
            restart = true; // a PRBS restarts on every call, with a new random pulse sequence
            k.NextSwitch = 0.0;
        }
        if (restart)
            signalElapsedTime(r) = 0.0;
    }

    // Then keep the new definitions; signal 1 converts its percent values into the actuator's range.
    const WorkingCopies& w = working();
    const double L = w.COLow;
    const double H = w.COHigh;
    for (int r = 1; r <= 4; ++r) {
        KeptSignal& k = internal::keptSignalMutable(r);
        SignalDefinition& d = k.Definition;
        d.Mode = readMode(t(r, SS::Mode));
        d.Period = t(r, SS::SinePeriod);
        d.PulseDuration = t(r, SS::PulseDuration);
        d.Span = t(r, SS::PulseSpan);
        if (r == 1) {
            k.PercentMean = t(r, SS::SineMean);
            k.PercentAmplitude = t(r, SS::SineAmplitude);
            k.PercentRate = t(r, SS::RampRate);
            k.PercentFinalValue = t(r, SS::RampFinalValue);
            k.PercentPRBSMean = t(r, SS::PRBSMean);
            k.PercentPRBSAmplitude = t(r, SS::PRBSAmplitude);
            d.SineMean = L + (H - L) * k.PercentMean / 100.0;
            d.Amplitude = (H - L) * k.PercentAmplitude / 100.0;
            d.Rate = (H - L) * k.PercentRate / 100.0;
            d.FinalValue = L + (H - L) * k.PercentFinalValue / 100.0;
            d.PRBSMean = L + (H - L) * k.PercentPRBSMean / 100.0;
            d.PRBSAmplitude = (H - L) * k.PercentPRBSAmplitude / 100.0;
        } else {
            d.SineMean = t(r, SS::SineMean);
            d.Amplitude = t(r, SS::SineAmplitude);
            d.Rate = t(r, SS::RampRate);
            d.FinalValue = t(r, SS::RampFinalValue);
            d.PRBSMean = t(r, SS::PRBSMean);
            d.PRBSAmplitude = t(r, SS::PRBSAmplitude);
        }
    }
}

void GenerateSignal(const SignalDefinition& s, double& value, double minimum, double maximum, double& nextSwitch,
                    double& elapsed, double Dt, int kind) {
    // Kinds 6 and 7 run sine and ramp in their own time unit, kind 7 the PRBS too; the case studies run in
    // seconds while the signal's periods, rates and durations are per minute.
    const bool ownTime = kind == 6 || kind == 7;
    const bool ownTimePRBS = kind == 7;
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

void setUniformSource(UniformSource source) { signals().source = std::move(source); }

} // namespace corvane::Process
