#pragma once
// Twips and HIMETRIC arithmetic: 15 twips make one logical pixel; a picture's HIMETRIC size is its nominal
// pixel size x 2540 / 96.
#include <cmath>

namespace corvane::twips {

inline constexpr double kTwipsPerPixel = 15.0;

inline int toPixels(double tw) { return static_cast<int>(std::lround(tw / kTwipsPerPixel)); }
inline double fromPixels(int px) { return px * kTwipsPerPixel; }

struct PixelSpan {
    int start;
    int length;
};
// A span converts by its edges, so neighbouring controls neither overlap nor leave gaps.
inline PixelSpan spanToPixels(double start, double length) {
    const int x0 = toPixels(start);
    const int x1 = toPixels(start + length);
    return {x0, x1 - x0};
}

inline double pixelsToHimetric(double px) { return px * 2540.0 / 96.0; }
inline double himetricToPixels(double hm) { return hm * 96.0 / 2540.0; }
inline double himetricToTwips(double hm) { return himetricToPixels(hm) * kTwipsPerPixel; }

} // namespace corvane::twips
