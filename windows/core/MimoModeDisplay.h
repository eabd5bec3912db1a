#pragma once
// What the 2x2 process's views show for the two loops' controller types: one of five display states (a DMC type
// on either loop puts both into the DMC state) and, per state, the looks of the output boxes, the loop drawings,
// the set-point boxes, the "Change Controller Output" items, the controller and DMC blocks, the sliders, which
// forcing signals of the outputs end, the output captions and the status-bar caption. Both views apply the same
// settings. Qt-free.
#include <optional>
#include <string>

namespace corvane::mimomode {

enum class State { ManualManual, AutoManual, ManualAuto, AutoAuto, DMC };
// The state for the loops' controller types (0 manual, 5 DMC, any other automatic).
State stateOf(short type1, short type2);

struct Settings {
    State state = State::ManualManual;
    // Output boxes: editable (white, tab stop) or locked (button face, no tab stop).
    bool u1Editable = true, u2Editable = true;
    // The closed-loop drawings, the PV risers and the set-point boxes with their captions.
    bool loop1Drawing = false, loop1Riser = false, loop2Drawing = false, loop2Riser = false;
    bool setPoint1 = false, setPoint2 = false;
    // "Change Controller Output" of each loop in the Tasks and the popup menu.
    bool loop1OutputItems = true, loop2OutputItems = true;
    // The two controller blocks and the DMC drawing: shown or hidden; empty: left as they are.
    std::optional<bool> controllerBlocks, dmcDrawing;
    // Output sliders: a handle the user drags (true) or a display; set-point sliders: yellow with their arrow
    // (true) or grey.
    bool sliderU1Handle = true, sliderU2Handle = true;
    bool sliderSP1Yellow = false, sliderSP2Yellow = false;
    // The forcing signals of CO1 and CO2 that end (their loops are not manual).
    bool cancelCO1 = false, cancelCO2 = false;
    // The captions of the two output boxes (model view) and of the status bar.
    std::string labelU1, labelU2, caption;
};

// desc1, desc2: the first description line of each loop's controller. autoManualBlank: the output captions'
// first line ends in a blank in the Auto/Manual state (the model view's own copy of the display does so, the
// strip-chart view's does not).
Settings settingsFor(short type1, short type2, const std::string& desc1, const std::string& desc2,
                     bool autoManualBlank = true);

} // namespace corvane::mimomode
