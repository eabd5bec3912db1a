/*
 * Computes every element's place for the 2x2 strip-chart diagram by filling rule records with this
 * view's offsets and passing them to the shared mimodiagram arrangers. The load-time sizes seed
 * one Sketch, which all the steps then change in place. Order matters: loop 1 comes first, because
 * loop 2 and the interaction blocks take their starting points from boxes as they stand after it.
 * The finished diagram is returned by value.
 */
#include "MimoStripDiagram.h"

namespace corvane::mimostripdiagram {

using mimodiagram::horizontal;
using mimodiagram::idx;
using mimodiagram::Sketch;
using mimodiagram::vertical;

namespace {
// The last point of the lower feedback leg stops just short of the rail.
constexpr double kLowerLegEnd = 5595;
} // namespace

// Boxes start at the origin, since only width and height count here. The height factor is applied
// in this function alone, giving 465 * 1.06 = 492.9 for a model block; arrange does not apply it
// again, so heights passed to arrange must already include it.
std::map<std::string, Box> loadedSizes() {
    std::map<std::string, Box> s;
    auto size = [&s](const std::string& n, double w, double h) { s[n] = Box{0, 0, w, h}; };
    for (int i = 0; i < 6; ++i)
        size(idx("Process", i), 1040, 465 * kBlockHeightFactor);
    for (int i = 0; i < 2; ++i) {
        size(idx("lblSetPoint", i), 735, 195);
        size(idx("lblSetPointDMC", i), 735, 195);
        size(idx("PicArrow", i), 900, 181);
        size(idx("PicArrowDMC", i), 900, 181);
        size(idx("Image1", i), 270, 286);
        size(idx("Image2", i), 286, 270);
        size(idx("LabelU", i), 360, 150);
        size(idx("Arrow", i), 225, 225);
        size(idx("imgArrowDMC", i), 225, 225);
        size(idx("imgBreak", i), 61, 151);
    }
    size("SensorLabel(0)", 420, 150);
    size("SensorLabel(1)", 300, 150);
    size("LabelDist(0)", 225, 195);
    size("LabelDist(1)", 345, 150);
    mimodiagram::addSharedSizes(s);
    return s;
}

Diagram arrange(const std::map<std::string, Box>& sizes, double boardWidth) {
    Sketch s(loadedSizes(), sizes);
    // Both lookups return references into the sketch, so an assignment through them changes the
    // diagram that is returned at the end.
    auto B = [&s](const std::string& n) -> Box& { return s.B(n); };
    auto L = [&s](const std::string& n) -> Wire& { return s.L(n); };

    // Line styles: the measurement paths dotted, the error wires and the DMC outputs solid; the rest as designed.
    for (const char* n : {"lnDMC(0)", "lnDMC(1)", "lnDMC(2)",  "lnDMC(3)",  "lineWire1(0)", "lineWire1(1)", "Line1(0)",
                          "Line1(1)", "Line1(2)", "Line1(3)",  "Line1(4)",  "Line1(5)",     "Line2",        "Line3(0)",
                          "Line3(1)", "Line4(0)", "Line4(1)",  "Line5",     "Line6",        "Line9",        "Line10",
                          "Line11",   "Line12",   "Line13(0)", "Line13(1)", "Line14"})
        L(n).dotted = false;
    mimodiagram::dotFeedbackPaths(s);
    // Overrides a width supplied by the caller as well as the loaded 1040, and does so before any
    // arranger runs; heights stay as given.
    for (int i = 0; i < 6; ++i)
        B(idx("Process", i)).W = kBlockWidth;

    // ---- Loop 1: its set point at the board's left edge ----
    mimodiagram::Loop1Rule loop1;
    loop1.setPointLabelT = 1400;
    loop1.errorWireFrom = 0.5;
    loop1.errorWireAt = 0.51;
    loop1.outputWire = 1200;
    loop1.outputBoxDrop = -150;
    loop1.outputBoxGap = -50;
    loop1.blockArrowBack = 775;
    loop1.pvWire = 1100;
    loop1.pvLabelDrop = 175;
    loop1.sensorLabelDrop = 150;
    loop1.feedbackAt = 0.49;
    loop1.railLegBack = 100;
    loop1.disturbanceRise = 359;
    loop1.distBoxBack = 300;
    loop1.distBoxRise = 125;
    loop1.topRail = kTopRail;
    mimodiagram::arrangeLoop1(s, loop1);

    // ---- Loop 2: 2142 below loop 1, its blocks under loop 1's ----
    mimodiagram::Loop2Rule loop2;
    // Needs loop 1 already arranged, because the offset is added to the set-point box's current
    // top.
    loop2.setPointT = B("txtSetPoint1").T + 2142;
    loop2.outputWire = 1600;
    loop2.outputBoxDrop = 200;
    loop2.outputBoxGap = -50;
    loop2.underLoop1Block = true;
    loop2.line2AtSum = true;
    loop2.line2End = 50;
    loop2.pvWireLessSum = true;
    loop2.pvWire = 1150;
    loop2.pvLabelDrop = -200;
    loop2.pvLabelShift = 100;
    loop2.sensorLabelDrop = -175;
    // A fixed number 5 short of kBottomRail (5600), not derived from it, so moving the rail means
    // changing both.
    loop2.legEnd = kLowerLegEnd;
    loop2.railLegBack = 100;
    loop2.disturbanceAt = 0.47;
    loop2.disturbanceDrop = 395;
    loop2.disturbanceWire = 600;
    loop2.distWireAt = 0.45;
    loop2.distBoxBack = 300;
    loop2.distBoxDropsOwnHeight = true;
    loop2.distBoxDrop = -150;
    loop2.bottomRail = kBottomRail;
    mimodiagram::arrangeLoop2(s, loop2);

    // ---- Cross-interaction blocks and the line jump: both branches 250 right of controller 1 ----
    mimodiagram::InteractionRule interactions;
    interactions.branch1X = B("cmdController1").right() + 250;
    interactions.branch2X = interactions.branch1X;
    interactions.arrow11Drop = 10;
    interactions.jumpEndFraction = 0.48;
    mimodiagram::arrangeInteractions(s, interactions);

    // ---- Settings buttons: from the board's width at the call ----
    Box& imp = B("Import");
    Box& exp = B("Export");
    // Import's right edge falls 1500 left of the board's middle, and Export follows 60 further
    // right, so Import must be placed first. With a board 10000 wide and Import 800 wide, Import
    // starts at 2700 and Export at 3560. A board narrower than twice Import's width plus 3000
    // gives a negative left edge.
    imp.L = boardWidth / 2 - imp.W - 1500;
    exp.L = imp.right() + 60;
    imp.T = L("Line8(1)").Y1 + 35;
    exp.T = L("Line8(1)").Y1 + 35;

    // ---- DMC block: its set points at the board's left edge ----
    mimodiagram::DMCRule dmc;
    dmc.blockShift = 25;
    dmc.loop2WireRise = 5;
    // The same rail constants go to the loops and to this block, which keeps their wires on common
    // heights.
    dmc.topRail = kTopRail;
    dmc.bottomRail = kBottomRail;
    mimodiagram::arrangeDMC(s, dmc);
    return s.d;
}

} // namespace corvane::mimostripdiagram
