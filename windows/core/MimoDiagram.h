#pragma once
// The block diagram of the 2x2 process's model view as places in twips on its drawing board: two loop rows
// (loop 1 above, loop 2 mirrored below), the six model blocks, the cross-coupling wires, the DMC block that
// can replace both controllers, the entry boxes, the equation-panel column and the slider panels. Every place
// follows from the elements' sizes and the places set before it; the feedback rails stay at y 195 and 5600.
// The strip-chart view's diagram (MimoStripDiagram.h) shares the steps written here once: the dotted feedback paths,
// the cross-interaction blocks and the DMC block, each with the views' differences as its settings.
// Qt-free: the window applies the places to its controls and lines.
#include "SchematicLayout.h"

#include <map>
#include <string>

namespace corvane::mimodiagram {

// The schematics' one box in twips.
using layout::Box;
struct Wire {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool dotted = false;
};
struct Diagram {
    std::map<std::string, Box> boxes;
    std::map<std::string, Wire> wires;
};

// A diagram being arranged: the elements at their default sizes with the given sizes over them (W and H only), all
// at (0, 0); boxes and wires by name (a name not yet there starts at zero).
struct Sketch {
    Sketch(const std::map<std::string, Box>& defaults, const std::map<std::string, Box>& sizes);
    Box& B(const std::string& name) { return d.boxes[name]; }
    Wire& L(const std::string& name) { return d.wires[name]; }
    Diagram d;
};
void horizontal(Wire& w, double y);
void vertical(Wire& w, double x);
// "name(i)"
std::string idx(const char* name, int i);

// The sizes both views give their entry boxes, controller and DMC buttons, PV labels, arrows and settings buttons.
void addSharedSizes(std::map<std::string, Box>& sizes);

// The measurement feedback paths (both rails, their legs and the DMC block's) are dotted.
void dotFeedbackPaths(Sketch& s);

// Where the views draw loop 1's row differently. The row runs from the set point through the comparator, the
// controller, the output box and block 0 to the sum and the PV, with the disturbance block 4 above it and the
// feedback leg up to the top rail.
struct Loop1Rule {
    double setPointLabelL = 0, setPointLabelT = 0; // lblSetPoint(0)
    double errorWireFrom = 1;                      // lineWire1(0) starts at this fraction of Image1(0)'s width
    double errorWireAt = 0.5;                      // and runs at this fraction of its height
    double controllerGap = 0;                      // imgArrow(4) this far right of Image1(0)
    double outputWire = 0;                         // Line1(3)'s length
    double outputBoxDrop = 0;                      // txtU1 this far below txtSetPoint1
    double outputBoxGap = 0;                       // txtU1 this far right of the controller
    double blockArrowBack = 0;                     // imgArrow(3) this far left of Line1(3)'s end
    bool pvWireSpansSum = false;                   // Line1(4) is the sum's width longer than `pvWire`
    double pvWire = 0;                             // Line1(4)'s length
    double pvLabelDrop = 0;                        // lblY1 this far below txtU1
    double sensorLabelDrop = 0;                    // SensorLabel(0) this far below LabelU(0)
    double feedbackAt = 0.5;                       // lineWire2(0) at this fraction of imgArrow(2)'s width
    double railLegBack = 0;                        // Line7(0) this far left of lblY1
    bool feedForwardPicture = false; // imgFeedForward(0) under txtDist1; Line4(0) ends its height above LabelU(0)
    double disturbanceRise = 0;      // Line4(0)'s end above LabelU(0) (beyond the picture's height)
    double distBoxBack = 0;          // txtDist1 this far left of txtU1
    double distBoxRise = 0;          // txtDist1 this far above Line1(0)
    double topRail = 0;
};
void arrangeLoop1(Sketch& s, const Loop1Rule& r);

// Where the views draw loop 2's row, the mirror of loop 1's below it, differently.
struct Loop2Rule {
    double setPointT = 0;         // txtSetPoint2
    double controllerGap = 0;     // imgArrow(9) this far right of Image1(1)
    double outputWire = 0;        // Line1(2)'s length
    double outputBoxDrop = 0;     // txtU2 this far below txtSetPoint2
    double outputBoxGap = 0;      // txtU2 this far right of the controller
    bool underLoop1Block = false; // imgArrow(7) under imgArrow(3) and block 3 under block 0, else `blockArrowBack`
    double blockArrowBack = 0;    //   left of Line1(2)'s end
    double line2End = 0;          // Line2's end; with `line2AtSum`, beyond Image2(1)'s left
    bool line2AtSum = false;
    bool pvWireLessSum = false; // Line1(5) is the sum's width shorter than `pvWire`
    double pvWire = 0;
    double pvLabelDrop = 0;         // lblY2 this far below txtU2
    double pvLabelShift = 0;        // and this far right of its place over imgArrow(5)
    double sensorLabelDrop = 0;     // SensorLabel(1) this far below LabelU(1)
    double legEnd = 0;              // lineWire2(1)'s end
    bool railLegUnderLoop1 = false; // Line7(1) under Line7(0), else `railLegBack` left of lblY2
    double railLegBack = 0;
    double disturbanceAt = 0.5;          // Line4(1) at this fraction of imgArrow3(1)'s width
    double disturbanceDrop = 0;          // Line4(1)'s end below LabelU(1)
    bool disturbanceWireToBlock = false; // Line3(1) starts at block 5's right, else `disturbanceWire` before its end
    double disturbanceWire = 0;
    double distWireAt = 0.5;            // Line1(1) at this fraction of imgArrow(6)'s height
    double distBoxBack = 0;             // txtDist2 this far left of txtU2
    bool distBoxDropsOwnHeight = false; // txtDist2 its height further below Line1(1) than `distBoxDrop`
    double distBoxDrop = 0;
    double distLabelDrop = 0;        // LabelDist(1) this far below txtDist2
    bool feedForwardPicture = false; // imgFeedForward(1) under txtDist2
    double bottomRail = 0;
};
void arrangeLoop2(Sketch& s, const Loop2Rule& r);

// Where the views draw the cross-interaction blocks differently.
struct InteractionRule {
    double branch1X = 0;            // the branch off loop 1's controller output (Line11)
    double branch2X = 0;            // the branch off loop 2's (Line5)
    double arrow10Drop = 0;         // imgArrow(10) this far below the middle of its wire
    double arrow11Drop = 0;         // imgArrow(11) likewise
    double jumpEndFraction = 0.5;   // Line13(1) ends at this fraction of Image2(1)'s width
    double line14Shift = 0;         // Line14 this far left of that end
    bool arrow32OnLine14 = false;   // imgArrow3(2) centred on Line14, else on Image2(1)
    bool jumpMarksDesigned = false; // the line-jump marks take their design size of 40 x 150
};
// The blocks CO1 to PV2 and CO2 to PV1 under block 0 and their wires, with the line jump where the CO2 to PV1
// wire crosses the CO1 to PV2 one. Needs loop rows placed.
void arrangeInteractions(Sketch& s, const InteractionRule& r);

// Where the views draw the DMC block differently.
struct DMCRule {
    double blockShift = 0;          // cmdDMC this far left of Image1(0)
    double setPointLabelL[2] = {};  // lblSetPointDMC(0) and (1)
    bool loop1ArrowFollows = false; // PicArrow(0) takes txtSetpointDMC1's left
    double loop2WireRise = 0;       // lnDMC(3) starts this far above Line1(2)
    double topRail = 0, bottomRail = 0;
};
// The DMC block between the rows (under block 2's top), its set-point boxes and its wiring to both loops and rails.
// Needs the loop rows and the interaction blocks placed.
void arrangeDMC(Sketch& s, const DMCRule& r);

// The elements and their design sizes (pictures at 15 twips per pixel), by the names of the window's controls.
std::map<std::string, Box> designSizes();
// The places for the elements' sizes (each element's W and H; a missing element takes its design size) with the
// board at (boardLeft, boardTop) in its container.
Diagram arrange(const std::map<std::string, Box>& sizes, double boardLeft = 0, double boardTop = 0);

} // namespace corvane::mimodiagram
