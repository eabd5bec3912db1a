#pragma once
// The controller and mode display of the jacketed reactor window as data: what the schematic, the boxes and the
// menu items show in each of its six presentations (single loop manual or automatic; the cascade by the modes of
// its primary and secondary loops), and the cascade's placements that depend on the modes.
#include <string>

namespace corvane::reactor {

// How an entry box shows: visible, locked (read-only, out of the tab order, black on button face) or open (black
// on bright white, in the tab order).
struct BoxLook {
    bool visible = true;
    bool locked = false;
};

struct Presentation {
    // Signal arrows, wires and captions.
    bool picArrow = false, picArrow1 = false, picArrow2 = false, picArrow3 = false;
    bool lineWire1 = false, Wire2 = false;
    bool labelCOPri = false;
    // picArrow1 keeps whatever it showed (the single loop's automatic mode leaves it alone).
    bool picArrow1Unchanged = false;
    BoxLook txtU, txtSetPoint, txtSetPoint2;
    bool lblSetPoint = false, lblSetPoint2 = false;
    std::string lblSetPointCaption, lblSetPoint2Caption; // empty: unchanged
    std::string SensorLabel, LabelU, Label5;
    // Menu items: loop 1's output (Tasks 2, popup 5), the secondary's output (7, 10) and set point (8, 11).
    bool primaryOutputItems = false, secondaryOutputItems = false, secondarySetPointItems = false;
    // The disturbance picture (3578, or 3579 with feed forward), the feed-forward block (0: hidden, else 3581, the
    // 32 x 32 block drawn by the controller) and the constraint caption.
    int distFeedForwardPicture = 3578;
    int feedForward2Picture = 0;
    bool constraint = false;
    // The single loop's automatic mode ends the controller-output signal.
    bool cancelsOutputSignal = false;
};

// The presentation for the mode, the two loops' controller types (0 manual, 2 PID with feed forward, 5 DMC) and
// whether the DMC works with constraints.
Presentation presentation(bool cascade, int primaryType, int secondaryType, bool constraintsOn);

// "Pri: " + primary + "  /  Sec: " + secondary in the cascade; the primary's line alone in the single loop.
std::string controllerCaption(bool cascade, const std::string& primary, const std::string& secondary);

} // namespace corvane::reactor
