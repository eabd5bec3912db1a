#pragma once
// The schematic of the jacketed reactor window in twips, arranged around the reactor picture: every place computed
// in floating point and kept unrounded. The window fills in the sizes (pictures as their panels draw them, the
// other controls at their design sizes) and the places the previous arrangement left, arranges, and puts its
// controls where this says.
#include "SchematicLayout.h"

namespace corvane::reactor {

using layout::Box;
using layout::Schematic;
using layout::Seg;

// The design of the schematic: every box at its design place and size, every line; pictures at the sizes their
// panels take at 15 twips per pixel (the window replaces them by what its panels measure).
Schematic designSchematic();

// The arrangement of one load: the board within the desk, the common steps, the cascade's or the single loop's,
// then the constraint caption. fifteenTwipsPerPixel: the screen's horizontal twips per pixel is 15.
void arrange(Schematic& s, bool cascade, bool fifteenTwipsPerPixel = true);

// The cascade's placements that follow the loops' modes: the secondary set-point box and its caption above the
// secondary set-point arrow (primary manual, secondary automatic) or under the primary's output caption (primary
// automatic); then the controller-output caption and box under the valve (secondary manual) or under the
// secondary's output wire (automatic).
void placeCascadeModes(Schematic& s, bool primaryManual, bool secondaryManual);

// The stirrer frame at simulated time t: 1301 .. 1307 and back, or 0 when the previous frame stays.
int stirrerPicture(double t);

} // namespace corvane::reactor
