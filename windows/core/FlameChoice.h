#pragma once
// The burner flame of the furnace window: a warm random colour beneath, and over it one of 26 pictures chosen by a
// size band that follows the fuel-valve signal with a random jitter and by a random frame that never repeats the
// pair shown before. Every random number comes from the given uniform source, in this order per tick: the colour,
// then the band and the frame.
#include <functional>

namespace corvane::flame {

using Uniform = std::function<float()>;

// The last band and frame shown (0 before the first picture of a band).
struct FlameState {
    int band = 0;
    int frame = 0;
};

// The picture for the output (the fuel-valve signal in whole percent): 4000 for a closed valve (or below, no draw,
// the state kept), else 4000 + 10 band + frame.
int flamePicture(int output, FlameState& state, const Uniform& r);

struct Colour {
    int red = 0, green = 0, blue = 0;
};
// A warm yellow: red 235..254, green 140..254 within red - 25 .. red, blue 30..39.
Colour flameColour(const Uniform& r);

} // namespace corvane::flame
