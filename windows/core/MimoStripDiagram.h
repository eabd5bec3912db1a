#pragma once
// The block diagram of the 2x2 process's strip-chart view as places in twips on its drawing board: the two loops
// (loop 2 mirrored below loop 1), the six model blocks with the cross-coupling wires and their line jump, the DMC
// block that stands in for both controllers, the entry boxes and the two settings buttons. Every place follows
// from the elements' sizes and the places set before it; the feedback rails lie at y 30 and 5600 whatever the
// sizes. Only the settings buttons read the board's width. Qt-free: the view applies the places to its controls.
#include "MimoDiagram.h"

#include <map>
#include <string>

namespace corvane::mimostripdiagram {

using mimodiagram::Box;
using mimodiagram::Diagram;
using mimodiagram::Wire;

// The model blocks' width and the factor their designed height takes once per load.
inline constexpr double kBlockWidth = 1045;
inline constexpr double kBlockHeightFactor = 1.06;
inline constexpr double kTopRail = 30;
inline constexpr double kBottomRail = 5600;

// The elements with their sizes as the view's load leaves them (pictures by the panel rule at 15 twips per pixel,
// the model blocks at their designed height times the factor), by the names of the view's controls.
std::map<std::string, Box> loadedSizes();
// The places for the elements' sizes (each element's W and H; a missing element takes its loaded size) on a board
// `boardWidth` twips wide. The model blocks end kBlockWidth wide whatever width they had.
Diagram arrange(const std::map<std::string, Box>& sizes, double boardWidth);

} // namespace corvane::mimostripdiagram
