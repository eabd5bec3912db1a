#pragma once
// What the tests of the simulation libraries build and check on the records they pass: the signal table made
// from its rows, whether a record holds only finite numbers, and the extreme values they feed in.
#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <span>

namespace corvane::test {

// Columns 1 to 10 of one row of the signal table.
using SignalRowValues = std::array<double, 10>;

// The 8 x 12 signal table stored column by column (element (r, p) at (r - 1) + 8 (p - 1)), rows 1 to N taken
// from `rows` and every other cell 0.
template <std::size_t N> std::array<double, 96> SignalTable(const std::array<SignalRowValues, N>& rows) {
    static_assert(N <= 8, "the signal table has 8 rows");
    std::array<double, 96> table{};
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t p = 0; p < 10; ++p)
            table[r + 8 * p] = rows[r][p];
    return table;
}

// True when every value is a finite number.
inline bool AllFinite(std::span<const double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// One value from the ordinary to the extreme, some of them no number at all: NaN (3 %), an infinity (2 %),
// up to 1e300 in size (5 %), down to 1e-300 (5 %), 0 (10 %), otherwise between -60 and 140.
inline double WildValue(std::mt19937& rng, std::uniform_real_distribution<double>& unit) {
    const double r = unit(rng);
    if (r < 0.03)
        return std::nan("");
    if (r < 0.05)
        return r < 0.04 ? INFINITY : -INFINITY;
    if (r < 0.1)
        return (unit(rng) - 0.5) * 1e300;
    if (r < 0.15)
        return (unit(rng) - 0.5) * 1e-300;
    if (r < 0.25)
        return 0;
    return (unit(rng) - 0.3) * 200;
}

} // namespace corvane::test
