#pragma once
// Menu commands that every window with a scientific graph offers alike: the line type, grid and viewing-style
// groups (one item of each group checked), the zoom instructions and the help menu's three items.
#include <array>

class QAction;
class QWidget;

namespace corvane::plot {

class ScientificGraph;

// Index 0 "&Thin", 1 "&Medium", 2 "T&hick": every curve gets line type 0, 5 or 6 (any other index 0); the
// group's marks follow and the graph is redrawn.
void lineTypeCommand(ScientificGraph& graph, const std::array<QAction*, 3>& items, int Index);
// Index 0 "O&n", 1 "O&ff": grid lines on both axes or none.
void gridCommand(ScientificGraph& graph, const std::array<QAction*, 2>& items, int Index);
// Index 0 "&Color", 1 "&Monochrome".
void viewStyleCommand(ScientificGraph& graph, const std::array<QAction*, 2>& items, int Index);
// The message that explains zooming by a dragged box.
void zoomInstructions(QWidget* owner);
// 0 the help contents, 1 the acknowledgement, 2 the more-information tab of the about box.
void helpItemCommand(int Index, QWidget* owner);

} // namespace corvane::plot
