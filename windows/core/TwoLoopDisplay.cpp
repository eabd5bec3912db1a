#include "TwoLoopDisplay.h"

namespace corvane {

namespace {
constexpr short kManual = 0;
constexpr short kDMC = 5;
} // namespace

TwoLoopPresentation twoLoopPresentation(short t1, short t2, const std::string& line1, const std::string& line2) {
    TwoLoopPresentation p;
    const bool auto1 = t1 != kManual;
    const bool auto2 = t2 != kManual;
    // The four cases of the loop modes.
    p.setPoint1Shown = auto1;
    p.setPoint2Shown = auto2;
    p.output1Manual = p.output1ItemsEnabled = !auto1;
    p.output2Manual = p.output2ItemsEnabled = !auto2;
    p.columnPicture = auto1 ? 1516 : 2013;
    // The DMC overlay: DMC on either loop replaces both set-point groups and the controller buttons.
    if (t1 == kDMC || t2 == kDMC) {
        p.dmcShown = true;
        p.setPoint1Shown = p.setPoint2Shown = false;
        p.controllersShown = false;
    }
    // The caption follows loop 1 alone.
    p.controllerCaption =
        t1 == kDMC ? std::string("Controller: Dynamic Matrix Control") : "C1: " + line1 + "  /  C2: " + line2;
    return p;
}

} // namespace corvane
