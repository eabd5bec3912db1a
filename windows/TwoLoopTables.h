#pragma once
// What the two-loop windows (distillation column, multi-tank process) share as data: their two loops, their entry
// boxes (with the window's titles and names), their menus and toolbar, the display table's shape, the chart's
// caption rows and the restart boxes. Each window gives the few values its tables differ in.
#include "SchematicKit.h"
#include "SimulationWindow.h"
#include "TwoLoopDisplay.h"

namespace corvane {

class SchematicBoard;

struct TwoLoopNames {
    ControllerArray ControllersState::*stored1 = nullptr;
    ControllerArray ControllersState::*stored2 = nullptr;
    bool ShellState::*keepValues = nullptr;
    std::function<void()> defaults;
    // The disturbance boxes: the column's one ("txtDist") or the multi-tank's two ("txtDist1", "txtDist2").
    QString dist1Box;
    QString dist2Box; // empty: no second disturbance
    // Titles of the forcing dialog and names of the range messages.
    QString dist1Title, setPoint1Title, setPoint2Title, output1Title, output2Title;
    QString dist1CommitName;
    // The controller dialog's model captions of loop 1 and loop 2 (the PV's response to its own CO, to the other's)
    // and the values each loop's dialog seeds into cell (10,1) (0: none).
    std::array<QString, 2> ownModelCaption, otherModelCaption;
    std::array<double, 2> designValueSeed{};
};

// Both loops: loop 1 on Controller1 with CO2 as its disturbance input, loop 2 on Controller2 with CO1; biases from
// elements 11 and 31; times in minutes as stored.
std::vector<Loop> twoLoopLoops(const TwoLoopNames& n);
// The entry boxes: the disturbances, both set points, the DMC block's set points and both outputs.
std::vector<EntryRow> twoLoopEntryBoxes(const TwoLoopNames& n);
// The effects of the Tasks items: the measurement-noise question on an element, an entry box's dialog, a loop's
// controller dialog.
std::function<void()> askNoiseTask(int element);
std::function<void()> entryDialogTask(SimulationWindow& w, const char* box);
std::function<void()> controllerTask(SimulationWindow& w, int loop);
// The menus of the two-loop windows: the case-study menus with the window's Tasks items and popup twins, and the
// whole Navigate submenu (its Case Studies entries do nothing here).
std::vector<MenuRow> twoLoopMenus(SimulationWindow& w, const std::vector<TaskRow>& tasks);
// The four axis captions at 1/8 (from the chart's top), 3.4/8 (plus label2Offset), 5.2/8 and 7/8 of the height.
std::vector<SimulationWindow::CaptionRow> twoLoopCaptionRows(double label2Offset);
// The history items' captions "Last n mins", n = minutes per point x 1000, 2000, 5000, 15000.
std::array<int, 4> twoLoopHistoryMinutes(double minutesPerPoint);
// The trend pre-fill of both loops (D2 from element 34 or 0).
TrendChannels twoLoopPrefill(bool withD2);

} // namespace corvane

namespace corvane {

// One control of a two-loop schematic at its design place: a caption in the small font, a value label, or an entry
// box or button the template made (moved and sized only).
struct BoardItem {
    enum class Kind { Caption, Value, Existing } kind = Kind::Caption;
    const char* name = "";
    TwRect at;
    const char* text = "";
};
// Makes (or moves) the items at their design places; with a plan, records each place there too.
void placeBoardItems(QWidget* board, const std::vector<BoardItem>& items, kit::TwPlan* plan = nullptr);

// Both controller buttons show the window's controller picture at 572.4 twips square (recorded in the plan too).
void setControllerPictures(SimulationWindow& w, int picture, kit::TwPlan* plan = nullptr);

// A two-loop window's groups of the controller display by objectName (widgets, or lines of the board), and the
// output menu items of each loop.
struct TwoLoopGroups {
    std::vector<const char*> setPoint1, setPoint2, controllers, dmc;
    std::vector<const char*> output1Items, output2Items;
};
// The presentation of the present controller types on the window: groups shown or hidden, the output items
// enabled or not. Returns it (the caller draws its own picture and caption from it).
TwoLoopPresentation showTwoLoopPresentation(SimulationWindow& w, SchematicBoard& board, const TwoLoopGroups& g);

} // namespace corvane
