#pragma once
// The controller display of the two-loop windows as a function of the two loops' controller types and their
// descriptions: which groups of the schematic show, each output box's style, the output menu items' states, the
// column's picture and the status bar's controller caption. Each call gives the whole presentation.
#include <string>

namespace corvane {

struct TwoLoopPresentation {
    bool setPoint1Shown = false;  // loop 1's set-point group (arrow, box, caption, output wires)
    bool setPoint2Shown = false;  // loop 2's
    bool controllersShown = true; // the two controller buttons (and in the column their holders and wires)
    bool dmcShown = false;        // the DMC button, its set points, wires and arrows
    bool output1Manual = true;    // txtU1 editable, white, a tab stop; else read-only on button face
    bool output2Manual = true;
    bool output1ItemsEnabled = true; // the Tasks and popup items that change CO1
    bool output2ItemsEnabled = true;
    int columnPicture = 2013; // the column drawing: without (2013) or with (1516) the reflux signal line
    std::string controllerCaption;
};

// t1, t2: the loops' controller types (0 manual, 5 DMC); line1, line2: line 1 of their descriptions.
TwoLoopPresentation twoLoopPresentation(short t1, short t2, const std::string& line1, const std::string& line2);

} // namespace corvane
