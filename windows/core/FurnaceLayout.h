#pragma once
// The schematic of the furnace window in twips, arranged around the furnace picture and the design places of its
// pipes: one arrangement, every place computed in floating point and kept unrounded (but for one whole-number
// offset).
#include "SchematicLayout.h"

namespace corvane::furnace {

using layout::Box;
using layout::Schematic;
using layout::Seg;

// The design: every control at its design place and size, pictures at the sizes their panels take at 15 twips per
// pixel, the lines at their design ends.
Schematic designSchematic();

// The arrangement of one load (run again by the defaults restart, from the places the first run left).
void arrange(Schematic& s);

} // namespace corvane::furnace
