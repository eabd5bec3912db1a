/*
 * Drives one process value per call with a sine, a ramp or a two-level random switching signal,
 * and supplies the random draws that the switching needs. ReadRow picks a row out of the settings
 * table, SetSignal converts it to working units and decides whether the signal's clock restarts,
 * and RunSignal then advances the value by one step. The clock, the last given row and the
 * generator state live in the caller's SignalDef and RandomState, so signals that share a
 * RandomState draw from one sequence.
 */
#include "LibrarySignals.h"

#include "Convert.h"

#include <cmath>
#include <cstdio>

namespace corvane::LibrarySignals {

namespace {

// Generator constants; the two scale factors are single-precision values.
constexpr std::int64_t M1 = 259200, IA1 = 7141, IC1 = 54773;
constexpr std::int64_t M2 = 134456, IA2 = 8121, IC2 = 28411;
constexpr std::int64_t M3 = 243000, IA3 = 4561, IC3 = 51349;
constexpr double RM1 = static_cast<double>(1.0f / 259200.0f);
constexpr double RM2 = static_cast<double>(1.0f / 134456.0f);

// 2 pi as the single-precision 6.283185.
constexpr double TwoPi = static_cast<double>(6.283185f);

std::int32_t nextIX1(std::int64_t ix1) { return static_cast<std::int32_t>((IA1 * ix1 + IC1) % M1); }
std::int32_t nextIX2(std::int64_t ix2) { return static_cast<std::int32_t>((IA2 * ix2 + IC2) % M2); }
std::int32_t nextIX3(std::int64_t ix3) { return static_cast<std::int32_t>((IA3 * ix3 + IC3) % M3); }

// ix2 fills in the gap between neighbouring ix1 values, giving a finer result of about 0 to 1: ix1
// = 129600 with ix2 = 67228 gives about 129600.5 / 259200.
double tableValue(std::int32_t ix1, std::int32_t ix2) {
    return (static_cast<double>(ix1) + static_cast<double>(ix2) * RM2) * RM1;
}

// One chain of ix1 values starts all three generators, then 97 draws fill slots 1 to 97; slot 0
// stays unused. Seed 0 starts the chain at 54773 and makes IX2 55966.
void seed(RandomState& rs, int seedValue) {
    rs.Seeded = true;
    std::int64_t ix1 = (IC1 - static_cast<std::int64_t>(seedValue)) % M1;
    ix1 = nextIX1(ix1);
    rs.IX2 = static_cast<std::int32_t>(ix1 % M2);
    ix1 = nextIX1(ix1);
    rs.IX3 = static_cast<std::int32_t>(ix1 % M3);
    rs.IX1 = static_cast<std::int32_t>(ix1);
    for (int j = 1; j <= 97; ++j) {
        rs.IX1 = nextIX1(rs.IX1);
        rs.IX2 = nextIX2(rs.IX2);
        rs.R[static_cast<std::size_t>(j)] = tableValue(rs.IX1, rs.IX2);
    }
}

double convertLevel(double p, const RowConversion& c) {
    switch (c.kind) {
    case RowConversion::PercentOfRange:
        return c.Low + (c.High - c.Low) * p / 100.0;
    case RowConversion::DivideBy:
        return p / c.Divisor;
    case RowConversion::None:
        break;
    }
    return p;
}

// Amplitudes and rates are differences, so Low is left out: on a range of 50 to 150, 40 per cent
// is a magnitude of 40 but a level of 90.
double convertMagnitude(double p, const RowConversion& c) {
    switch (c.kind) {
    case RowConversion::PercentOfRange:
        return (c.High - c.Low) * p / 100.0;
    case RowConversion::DivideBy:
        return p / c.Divisor;
    case RowConversion::None:
        break;
    }
    return p;
}

} // namespace

// Seeds itself on first use; a negative seedValue restarts the sequence.
double UniformDraw(RandomState& rs, int seedValue) {
    if (!rs.Seeded || seedValue < 0)
        seed(rs, seedValue);
    rs.IX1 = nextIX1(rs.IX1);
    rs.IX2 = nextIX2(rs.IX2);
    rs.IX3 = nextIX3(rs.IX3);
    // IX3 from 0 to 242999 maps to slots 1 to 97.
    const std::int64_t j = 1 + (97 * static_cast<std::int64_t>(rs.IX3)) / M3;
    if (j < 1 || j > 97) {
        // Cannot happen while IX3 lies in [0, M3); the table is never read out of its bounds.
        std::fputs("j out of bounds\n", stderr);
        return 0.5;
    }
    const auto idx = static_cast<std::size_t>(j);
    const double result = rs.R[idx];
    // The slot is refilled only after its old value is taken, so the output order is shuffled
    // against the generation order.
    rs.R[idx] = tableValue(rs.IX1, rs.IX2);
    return result;
}

// Each accepted pair inside the unit circle yields two normal values; the second is kept for the
// next call, which returns it without looking at seedValue.
double NormalDraw(RandomState& rs, int seedValue) {
    if (rs.HasCachedNormal) {
        rs.HasCachedNormal = false;
        return rs.CachedNormal;
    }
    double a = 0, b = 0, r = 0;
    do {
        a = 2.0 * UniformDraw(rs, seedValue) - 1.0;
        b = 2.0 * UniformDraw(rs, seedValue) - 1.0;
        r = a * a + b * b;
    } while (r >= 1.0 || r == 0.0); // a pair at the centre has no direction: drawn again like one outside
    const double fac = std::sqrt(-2.0 * std::log(r) / r);
    rs.CachedNormal = a * fac;
    rs.HasCachedNormal = true;
    return b * fac;
}

// r counts from 1 and the table is stored column by column with 8 rows, so row 2, column 4 is
// s[25].
SignalRow ReadRow(const double* s, int r) {
    auto cell = [&](int p) { return s[(r - 1) + 8 * (p - 1)]; };
    SignalRow row;
    row.Mode = cell(1);
    row.SineMean = cell(2);
    row.SineAmplitude = cell(3);
    row.SinePeriod = cell(4);
    row.RampRate = cell(5);
    row.RampFinal = cell(6);
    row.PrbsMean = cell(7);
    row.PrbsAmplitude = cell(8);
    row.PulseDuration = cell(9);
    row.PulseSpan = cell(10);
    return row;
}

// Resending an unchanged sine row keeps its phase. The test uses the unconverted row, so a changed
// range alone does not restart the clock.
void SetSignal(SignalDef& def, const SignalRow& row, const RowConversion& conversion) {
    // Change test against the row as it arrived last time; all comparisons exact.
    const double m = row.Mode;
    if (static_cast<double>(def.Mode) != m)
        def.ElapsedTime = 0;
    if (m == 1 && (row.SineMean != def.Given.SineMean || row.SineAmplitude != def.Given.SineAmplitude ||
                   row.SinePeriod != def.Given.SinePeriod))
        def.ElapsedTime = 0;
    if (m == 2 && (row.RampRate != def.Given.RampRate || row.RampFinal != def.Given.RampFinal))
        def.ElapsedTime = 0;
    // Both zero makes the next RunSignal call switch at once.
    if (m == 3) {
        def.ElapsedTime = 0;
        def.NextSwitch = 0;
    }

    // A mode that is not a number behaves as no modulation.
    def.Mode = Fix<int>(m).value_or(0);
    def.Given = row;
    def.SineMean = convertLevel(row.SineMean, conversion);
    def.SineAmplitude = convertMagnitude(row.SineAmplitude, conversion);
    def.SinePeriod = row.SinePeriod;
    def.RampRate = convertMagnitude(row.RampRate, conversion);
    def.RampFinal = convertLevel(row.RampFinal, conversion);
    def.PrbsMean = convertLevel(row.PrbsMean, conversion);
    def.PrbsAmplitude = convertMagnitude(row.PrbsAmplitude, conversion);
    def.PulseDuration = row.PulseDuration;
    def.PulseSpan = row.PulseSpan;
}

void RunSignal(SignalDef& def, double& x, double lo, double hi, double Dt, RampRule ramp, RandomState& rs) {
    double v = x;
    switch (def.Mode) {
    case Sine:
        // A period of 0 or less has no phase: the value sits at the mean.
        if (def.SinePeriod > 0)
            v = def.SineMean + def.SineAmplitude * std::sin(TwoPi * def.ElapsedTime / def.SinePeriod);
        else
            v = def.SineMean;
        // Advanced after use, so a restarted sine begins at its mean.
        def.ElapsedTime += Dt;
        break;
    case Ramp:
        // The ramp starts from the present value and needs no clock. A rate of 0.5 with Dt 0.2
        // adds 0.1 under RatePerTime, otherwise 0.5 per call.
        v += ramp == RampRule::RatePerTime ? def.RampRate * Dt : def.RampRate;
        if (def.RampRate > 0 && v >= def.RampFinal)
            v = def.RampFinal;
        if (def.RampRate < 0 && v <= def.RampFinal)
            v = def.RampFinal;
        break;
    case Prbs:
        if (def.ElapsedTime < def.NextSwitch) {
            def.ElapsedTime += Dt;
        } else {
            // The side is judged from the present value: with mean 50 and amplitude 5, 50 goes to
            // 55, then 45.
            v = v <= def.PrbsMean ? def.PrbsMean + def.PrbsAmplitude : def.PrbsMean - def.PrbsAmplitude;
            def.ElapsedTime += Dt;
            // With Dt 1, duration 10 and span 0, a switch at elapsed 0 sets NextSwitch to 11.
            def.NextSwitch = def.ElapsedTime + def.PulseDuration + 0.5 * def.PulseSpan * NormalDraw(rs);
        }
        break;
    default:
        break;
    }
    // A definition that yields no number (a parameter that is not one) leaves the value as it was.
    if (std::isnan(v))
        v = x;
    // Applies in every mode, even with no modulation, and the clamped value is where the next step
    // starts.
    if (v > hi)
        v = hi;
    if (v < lo)
        v = lo;
    x = v;
}

} // namespace corvane::LibrarySignals
