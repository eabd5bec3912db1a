#pragma once
// What the two views of the 2x2 custom process (the model view procMimo and the strip-chart view frmMimoStrip)
// show alike: the controls of the value refresh, which both views carry under the same names, the one refresh
// that writes the clock, the values and the alarm colours into every view given, and the one menu table whose
// differences between the views are its settings.
#include "MimoDiagram.h"
#include "WindowTables.h"

#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace corvane {
class SchematicBoard;
namespace plot {
class StripChartData;
}
} // namespace corvane
namespace corvane::kit {
class TwPlan;
}

namespace corvane::mimoviews {

// The pictures both views' block diagrams carry: the controller discs and the six model blocks' pictures, and
// the comparators, junctions, arrows, set-point arrows and line-jump marks on their panels (each panel's place in
// `plan` takes its picture's size). The discs take their size of 572.4 twips square.
void drawDiagramPictures(QWidget& view, kit::TwPlan& plan);
// Puts the board's controls named in the arrangement at its places (through `plan`) and the board's lines at its
// ends and styles; the model blocks stay above the wires that end inside them.
void applyDiagram(const mimodiagram::Diagram& d, SchematicBoard& board, kit::TwPlan& plan);

// The pair's chart in the two-loop layout from the present outputs and PVs, 100 points shown (both views' loads).
void setUpPairChart(plot::StripChartData& d);

// The refresh's controls of one view, found once by their names.
struct ValueControls {
    QLabel* lblClock = nullptr;
    QLabel* lblY1 = nullptr;
    QLabel* lblY2 = nullptr;
    QLineEdit* txtU1 = nullptr;
    QLineEdit* txtDist1 = nullptr;
    QLineEdit* txtSetPoint1 = nullptr;
    QLineEdit* txtSetpointDMC1 = nullptr;
    QLineEdit* txtU2 = nullptr;
    QLineEdit* txtDist2 = nullptr;
    QLineEdit* txtSetPoint2 = nullptr;
    QLineEdit* txtSetpointDMC2 = nullptr;
};
ValueControls valueControlsOf(const QWidget& view);

// The clock text: the time since the last clock reset in time units, whole units for integration steps of 0.05 and
// more, one decimal from 0.005, and `finePattern` below (the views differ there).
QString clockText(double time, double clockOffset, double integrationStep, const char* finePattern);

// Writes, in this order and each into every view before the next: the clock, PV1, CO1, D1, SP1 (the set-point box,
// then the DMC one), PV2, CO2, D2, SP2, then the alarm colours of PV1 and PV2. Values in one decimal, the boxes
// right-aligned in 8 characters. Null views are left out.
void showValues(const std::vector<const ValueControls*>& views, const char* fineClockPattern);

// What a view's menus run, and where the two views' menus differ.
struct ViewMenus {
    // File items 1 to 4 and 6: start or stop recording, export, import, edit a file, the plot window.
    std::function<void()> saveLiveData, exportSettings, importSettings, editFile, viewPlot;
    std::function<void(int)> navigate, simulation, clock, help;
    std::function<void()> exit;
    // A Tasks item runs its action under `hold`; a popup item runs under the hold of the popup that raised it.
    std::function<void(const std::function<void()>&)> hold;
    std::function<void(const QString&)> entryDblClick;
    // The controller dialog of loop 0 or 1; the designer on model block 0 to 5.
    std::function<void(int)> tuning, model;
    // The model view's Tasks model items run the designer, which holds the run itself; the strip view holds its
    // timer around them as around every Tasks item.
    bool holdModelItems = true;
    // The model view's Navigate submenu offers the case studies and Customize Process; the strip view keeps them
    // hidden (its case studies disabled too) and the separators between them.
    bool processChoices = false;
    // The Tasks menu's last item, the hand-over to the other view (the separator before it at index - 1), and in
    // the strip view the strip-chart history submenu after it (empty: none).
    int handOverIndex = 0;
    QString handOverCaption;
    std::function<void()> handOver;
    std::function<void(int)> history;
};
// The menu bar (File with Navigate, Run with the clock functions, Tasks, Help) and the popup over the drawing.
std::vector<MenuRow> menuRows(const ViewMenus& v);
// The commands whose handlers both views have under the same names.
template <class View> void bindSameNamedHandlers(ViewMenus& v, View& w) {
    v.navigate = [&w](int i) { w.mnuNavigate_Click(i); };
    v.simulation = [&w](int i) { w.mnuSimulation_Click(i); };
    v.clock = [&w](int i) { w.mnuClockFunctions_Click(i); };
    v.help = [&w](int i) { w.mnuHelp_Click(i); };
    v.exit = [&w] { w.mnuExit_Click(); };
    v.entryDblClick = [&w](const QString& box) { w.entryDblClick(box); };
    v.model = [&w](int block) { w.Process_Click(block); };
}

} // namespace corvane::mimoviews
