/*
 * Reduces the two loops' controller types to one display state, then derives the looks from that
 * state alone. The descriptions and the blank flag touch only the captions. Nothing is kept
 * between calls, so equal arguments give equal settings.
 */
#include "MimoModeDisplay.h"

#include "ControllerArrayCells.h"

namespace corvane::mimomode {

State stateOf(short type1, short type2) {
    // A DMC on either loop runs both.
    if (type1 == CA::DMC)
        type2 = CA::DMC;
    if (type2 == CA::DMC)
        type1 = CA::DMC;
    // Both types agree on DMC by now, so testing one is enough: types 0 and 5 have become 5 and 5.
    if (type1 == CA::DMC)
        return State::DMC;
    const bool manual1 = type1 == CA::Manual, manual2 = type2 == CA::Manual;
    if (manual1 && manual2)
        return State::ManualManual;
    // Both-manual has already returned, so loop 1 is automatic here; the state names put loop 1
    // first.
    if (manual2)
        return State::AutoManual;
    if (manual1)
        return State::ManualAuto;
    return State::AutoAuto;
}

Settings settingsFor(short type1, short type2, const std::string& desc1, const std::string& desc2,
                     bool autoManualBlank) {
    Settings s;
    s.state = stateOf(type1, type2);
    const bool dmc = s.state == State::DMC;
    // False under DMC too, which is why looks shared with DMC add it explicitly below.
    const bool auto1 = s.state == State::AutoManual || s.state == State::AutoAuto;
    const bool auto2 = s.state == State::ManualAuto || s.state == State::AutoAuto;
    s.u1Editable = !auto1 && !dmc;
    s.u2Editable = !auto2 && !dmc;
    s.loop1Drawing = auto1;
    s.loop2Drawing = auto2;
    s.loop1Riser = auto1 || dmc;
    s.loop2Riser = auto2 || dmc;
    s.setPoint1 = auto1;
    s.setPoint2 = auto2;
    s.loop1OutputItems = s.u1Editable;
    s.loop2OutputItems = s.u2Editable;
    // The three states with an automatic loop leave both optionals empty.
    if (s.state == State::ManualManual) {
        s.controllerBlocks = true;
        s.dmcDrawing = false;
    } else if (dmc) {
        s.controllerBlocks = false;
        s.dmcDrawing = true;
    }
    s.sliderU1Handle = s.u1Editable;
    s.sliderU2Handle = s.u2Editable;
    s.sliderSP1Yellow = auto1 || dmc;
    s.sliderSP2Yellow = auto2 || dmc;
    // An output that its loop's controller drives carries no forcing signal.
    s.cancelCO1 = auto1 || dmc;
    s.cancelCO2 = auto2 || dmc;
    const std::string first = s.state == State::AutoManual && autoManualBlank ? "Controller " : "Controller";
    s.labelU1 = first + "\nOutput 1, CO1";
    s.labelU2 = first + "\nOutput 2, CO2";
    s.caption = dmc ? std::string("Controller: Dynamic Matrix Control") : "C1: " + desc1 + "  /  C2: " + desc2;
    return s;
}

} // namespace corvane::mimomode
