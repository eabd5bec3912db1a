#include "ReactorDisplay.h"

namespace corvane::reactor {

namespace {
constexpr int kPIDFeedForward = 2;
constexpr int kDMC = 5;
const std::string kDeg = "\u00B0C)";
} // namespace

Presentation presentation(bool cascade, int primaryType, int secondaryType, bool constraintsOn) {
    Presentation p;
    // The single loop has no secondary: it counts as manual there.
    const int secondary = cascade ? secondaryType : 0;
    const bool priAuto = primaryType != 0;
    const bool secAuto = secondary != 0;

    // Both modes: the primary's set point shows while it runs; its output items while it is manual.
    p.txtSetPoint = BoxLook{priAuto, false};
    p.lblSetPoint = priAuto;
    if (priAuto)
        p.lblSetPointCaption = "Set Point (" + kDeg;
    p.primaryOutputItems = !priAuto;
    p.LabelU = "Flow (L/min)";
    // The feed-forward pictures and the constraint caption follow the primary once it runs, else the secondary.
    const int shown = priAuto ? primaryType : secondary;
    const bool ff = (priAuto || secAuto) && shown == kPIDFeedForward;
    p.distFeedForwardPicture = ff ? 3579 : 3578;
    p.feedForward2Picture = ff ? 3581 : 0;
    p.constraint = (priAuto || secAuto) && shown == kDMC && constraintsOn;

    if (!cascade) {
        p.txtU = BoxLook{true, priAuto};
        p.lineWire1 = priAuto;
        p.picArrow = priAuto;
        p.picArrow1Unchanged = priAuto;
        p.txtSetPoint2 = BoxLook{false, false};
        p.SensorLabel = "Reactor Exit Temp (" + kDeg;
        p.Label5 = "Temp (" + kDeg;
        p.cancelsOutputSignal = priAuto;
        return p;
    }
    p.Label5 = "Secondary Temp (" + kDeg;
    p.SensorLabel = "Primary Temp (" + kDeg;
    p.labelCOPri = priAuto;
    p.picArrow1 = priAuto;
    p.picArrow2 = !priAuto && secAuto;
    p.picArrow3 = priAuto;
    p.Wire2 = secAuto;
    // The secondary set point: typed while the primary is manual (shown once the secondary runs), else locked
    // under the primary's output.
    p.txtSetPoint2 = BoxLook{priAuto || secAuto, priAuto};
    p.lblSetPoint2 = priAuto || secAuto;
    if (priAuto)
        p.lblSetPoint2Caption = "(Set Point)";
    else if (secAuto)
        p.lblSetPoint2Caption = "Set Point (" + kDeg;
    p.txtU = BoxLook{true, secAuto};
    p.secondaryOutputItems = !secAuto;
    p.secondarySetPointItems = !priAuto;
    return p;
}

std::string controllerCaption(bool cascade, const std::string& primary, const std::string& secondary) {
    if (!cascade)
        return primary;
    return "Pri: " + primary + "  /  Sec: " + secondary;
}

} // namespace corvane::reactor
