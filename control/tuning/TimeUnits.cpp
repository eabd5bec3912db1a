/*
 * Checks time-unit codes and converts times by the whole-number ratio of the two units' seconds.
 */
#include "TimeUnits.h"

namespace corvane::TimeUnits {

bool unitIndex(double unit, int& index) {
    for (int i = Seconds; i <= Hours; ++i)
        if (unit == i) {
            index = i;
            return true;
        }
    return false;
}

double secondsPer(int unit) {
    static constexpr double kSeconds[3] = {1, 60, 3600};
    return unit >= Seconds && unit <= Hours ? kSeconds[unit] : 1.0;
}

double convertTime(double t, int from, int to) {
    if (from == to)
        return t;
    // Codes grow with unit size: 2 hours to minutes is 2 x (3600 / 60) = 120.
    if (from > to)
        return t * (secondsPer(from) / secondsPer(to));
    return t / (secondsPer(to) / secondsPer(from));
}

} // namespace corvane::TimeUnits
