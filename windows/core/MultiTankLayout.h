#pragma once
// The multi-tank window's schematic in twips: four tank gauges, the two inflows through their control valves, the
// drains (the two crossing ones with a break), the outlets and disturbance draw-offs, both level controllers with
// their set points and wires, and the 2 x 2 DMC controller with its own set points and wiring. One arrangement from
// the elements' sizes, every place in floating point, unrounded and not clamped to the board.
#include "SchematicLayout.h"

#include <string>
#include <vector>

namespace corvane::multitank {

using layout::Box;
using layout::Schematic;
using layout::Seg;

// The design: the gauges at their places, every other element at its design size (pictures at the sizes their
// panels take at 15 twips per pixel, the breaks at their pictures' size), every line at zero.
Schematic designSchematic();

// The elements the arrangement places, by objectName: boxes and lines.
const std::vector<std::string>& boxNames();
const std::vector<std::string>& lineNames();
// The lines drawn dotted: the controllers' output wires and the DMC wiring (the pipes and measurement wires are
// solid).
bool isDotted(const std::string& line);
// The measurement wires from the tanks to the controllers (and the DMC's junctions on them), drawn thinner than the
// pipes.
bool isMeasurementWire(const std::string& line);

// Places every element of both controller displays, in one fixed order of rules.
void arrange(Schematic& s);

// The CO2 box 120 right of F2's value, its caption centred over it at the CO1 caption's height (the controller
// display repeats this on every call; it leaves the arranged places as they are).
void placeCO2(Schematic& s);

} // namespace corvane::multitank
