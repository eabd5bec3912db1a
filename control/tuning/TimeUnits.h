#pragma once
// The design tools' time-unit codes (0 seconds, 1 minutes, 2 hours) and the conversion of a time between them.
namespace corvane::TimeUnits {

inline constexpr int Seconds = 0;
inline constexpr int Minutes = 1;
inline constexpr int Hours = 2;

// The unit a setting names when it holds exactly 0, 1 or 2; false for any other value.
bool unitIndex(double unit, int& index);

// Seconds in one unit (1, 60, 3600).
double secondsPer(int unit);

// A time converted from unit `from` into unit `to`: x 60 or x 3600 towards a smaller unit, / 60 or / 3600
// towards a larger one, unchanged for equal units.
double convertTime(double t, int from, int to);

} // namespace corvane::TimeUnits
