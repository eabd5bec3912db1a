/*
 * Carries out menu commands on a scientific graph and shows help items. The line-type, grid and
 * viewing-style commands write the setting into the graph's data, move the check mark within their
 * group, then redraw, so the picture and the menu change together. The graph's data holds the
 * setting; the check marks only mirror it.
 */
#include "GraphCommands.h"

#include "AboutDialog.h"
#include "Help.h"
#include "ScientificGraph.h"
#include "Seams.h"

#include <QAction>

namespace corvane::plot {

namespace {
// Clears the whole group before marking one item, so the marks stay exclusive. Null entries are
// skipped, and an Index outside 0 to N-1 leaves nothing checked.
template <std::size_t N> void checkOnly(const std::array<QAction*, N>& items, int Index) {
    for (QAction* a : items)
        if (a)
            a->setChecked(false);
    if (Index >= 0 && Index < static_cast<int>(N) && items[static_cast<std::size_t>(Index)])
        items[static_cast<std::size_t>(Index)]->setChecked(true);
}
} // namespace

void lineTypeCommand(ScientificGraph& graph, const std::array<QAction*, 3>& items, int Index) {
    // Index 2 gives thick; 0 or an unexpected value falls back to thin.
    const int type = Index == 1 ? kLineMedium : Index == 2 ? kLineThick : kLineThin;
    GraphData& g = graph.data();
    for (int s = 0; s < g.subsets(); ++s)
        g.setSubsetLineType(s, type);
    checkOnly(items, Index);
    graph.redraw();
}

void gridCommand(ScientificGraph& graph, const std::array<QAction*, 2>& items, int Index) {
    // Only 1 turns the grid off.
    graph.data().gridOn = Index != 1;
    checkOnly(items, Index);
    graph.redraw();
}

void viewStyleCommand(ScientificGraph& graph, const std::array<QAction*, 2>& items, int Index) {
    graph.data().monochrome = Index == 1;
    checkOnly(items, Index);
    graph.redraw();
}

void zoomInstructions(QWidget* owner) {
    platform::MsgBox(QStringLiteral("To use the zoom feature: \r\n\r\n1) Place your mouse pointer within the borders "
                                    "\r\n    of the graph\r\n2) Hold down the left mouse button\r\n3) Drag the mouse "
                                    "so that the box covers the \r\n    area of the graph that is of interest\r\n4) "
                                    "Release the mouse button"),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), owner);
}

// An Index other than 0, 1 or 2 does nothing.
void helpItemCommand(int Index, QWidget* owner) {
    if (Index == 0)
        platform::ShowHelp(0); // the contents
    else if (Index == 1)
        AboutDialog::ShowAckMsgBox(owner);
    else if (Index == 2)
        AboutDialog::ShowMoreInfoMsgBox(owner);
}

} // namespace corvane::plot
