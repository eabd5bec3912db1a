/*
 * Picks a flame picture and a background colour by drawing from the supplied source until the
 * numbers meet the rules; the last band and frame live in the caller's FlameState.
 */
#include "FlameChoice.h"

#include "Convert.h"

#include <cmath>

namespace corvane::flame {

namespace {
int nearest(double x) { return RoundHalfEven<int>(x).value_or(0); }
int floorOf(double x) { return static_cast<int>(std::floor(x)); }
} // namespace

int flamePicture(int output, FlameState& state, const Uniform& r) {
    if (output <= 0)
        return 4000;
    const int x = nearest(static_cast<double>(r()) * 25.0) + output;
    // Output 60 with a draw of 0.5 gives x = 12 + 60 = 72 (12.5 rounds to even), so the band is 72
    // / 25 + 1 = 3.
    const int band = x >= 100 ? 5 : x / 25 + 1;
    int frame = 0;
    for (;;) {
        frame = nearest(static_cast<double>(r()) * 6.0);
        // Rounding can also yield 0 and 6, which are drawn again.
        if (frame >= 1 && frame <= 5 && (band != state.band || frame != state.frame))
            break;
    }
    state.band = band;
    state.frame = frame;
    return 4000 + 10 * band + frame;
}

Colour flameColour(const Uniform& r) {
    Colour c;
    do {
        c.red = floorOf(static_cast<double>(r()) * 20.0) + 235;
        c.green = floorOf(static_cast<double>(r()) * 115.0) + 140;
    } while (!(c.red <= c.green + 25 && c.green <= c.red));
    c.blue = floorOf(static_cast<double>(r()) * 10.0) + 30;
    return c;
}

} // namespace corvane::flame
