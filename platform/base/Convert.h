#pragma once
// Checked double-to-integer conversions. NaN, infinity or a value outside the target type comes back
// refused (an empty optional): the caller refuses the input or keeps its previous state.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace corvane {

namespace detail {
template <typename I> std::optional<I> toIntegral(double r) {
    static_assert(std::numeric_limits<I>::is_integer);
    if (!std::isfinite(r))
        return std::nullopt;
    if (r < static_cast<double>(std::numeric_limits<I>::min()) ||
        r > static_cast<double>(std::numeric_limits<I>::max()))
        return std::nullopt;
    return static_cast<I>(r);
}
} // namespace detail

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
template <typename I = int> std::optional<I> RoundHalfEven(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return detail::toIntegral<I>(std::nearbyint(v)); // default rounding mode is to nearest, ties to even
}

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
template <typename I = int> std::optional<I> RoundHalfAway(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return detail::toIntegral<I>(std::round(v));
}

// Floor (-2.5 -> -3).
template <typename I = int> std::optional<I> Int(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return detail::toIntegral<I>(std::floor(v));
}

// Truncation toward zero (-2.5 -> -2).
template <typename I = int> std::optional<I> Fix(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return detail::toIntegral<I>(std::trunc(v));
}

// Booleans of records and files: -1 true, 0 false.
inline double boolToRecord(bool b) { return b ? -1.0 : 0.0; }
inline bool recordToBool(double v) { return v != 0.0; }

} // namespace corvane
