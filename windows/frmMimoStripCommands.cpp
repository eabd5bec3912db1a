// The strip-chart view's commands: its toolbar and menu tables and their handlers. Most end in the model view's
// commands (the pair's one run, its controller, model, clock, restart, file and plot commands).
#include "frmMimoStrip.h"

#include "GeneralFunctions.h"
#include "Help.h"
#include "Launcher.h"
#include "NumericEntry.h"
#include "PlottingFunctions.h"
#include "ProgramState.h"
#include "RecentFileMenu.h"
#include "SchematicKit.h"
#include "Seams.h"
#include "SimulationWindow.h"
#include "StripChart.h"
#include "Ticker.h"
#include "procMimo.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace corvane {

using kit::el;

namespace {
// The chart's four history spans, whatever the process kind.
constexpr int kHistoryPoints[] = {50, 100, 250, 750};
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Tables.

std::vector<ToolbarRow> frmMimoStrip::toolbarRows(frmMimoStrip& w) {
    using namespace StripTool;
    // The one lambda serves all the buttons: a row's position comes back as its argument, so the
    // positions listed here and the cases in Toolbar1_ButtonClick have to agree. It holds the
    // window by reference, so the rows must not be used after the window is gone.
    return corvane::toolbarRows({{ClockFunctions, "CFunction"},
                                 {ModelList, "Model"},
                                 {Rescale, "RescaleVert"},
                                 {History, "History"},
                                 {Plot, "Plot"},
                                 {Save, "Save"},
                                 {EditFile, "EditFile"},
                                 {Pause, "Pause"},
                                 {Continue, "Continue"},
                                 {Navigate, "Navigate"},
                                 {Help, "Help"}},
                                [&w](int i) { w.Toolbar1_ButtonClick(i); });
}

std::vector<MenuRow> frmMimoStrip::menuRows(frmMimoStrip& w) {
    mimoviews::ViewMenus v;
    // Bound before the assignments below, so that where both set an entry, the one written out
    // here stands.
    mimoviews::bindSameNamedHandlers(v, w);
    // These numbers are this view's own File indexes (5 is not used); mnuFile_Click translates
    // them into the model view's.
    v.saveLiveData = [&w] { w.mnuFile_Click(1); };
    v.exportSettings = [&w] { w.mnuFile_Click(2); };
    v.importSettings = [&w] { w.mnuFile_Click(3); };
    v.editFile = [&w] { w.mnuFile_Click(4); };
    v.viewPlot = [&w] { w.mnuFile_Click(6); };
    v.hold = [&w](const std::function<void()>& f) { w.withRunHeld(f); };
    // Loops count from 0 here: 0 opens the first controller, any other value the second.
    v.tuning = [&w](int loop) { loop == 0 ? w.cmdController1_Click() : w.cmdController2_Click(); };
    // Has to stay equal to the index mnuParameters_Click tests for, as any other index does
    // nothing there.
    v.handOverIndex = 14;
    v.handOverCaption = QStringLiteral("Toggle to Model List Display");
    v.handOver = [&w] { w.mnuParameters_Click(14); };
    v.history = [&w](int i) { w.mnuHistory_Click(i); };
    return mimoviews::menuRows(v);
}

// ---------------------------------------------------------------------------------------------------------------
// Forwarded handlers: the model view's.

void frmMimoStrip::Process_Click(int Index) {
    // mimo_ is a QPointer and turns null when the model view is destroyed, so a late click does
    // nothing.
    if (mimo_)
        mimo_->Process_Click(Index);
}

void frmMimoStrip::cmdController1_Click() {
    // The buttons count from 1, the model view's loops from 0.
    if (mimo_)
        mimo_->controllerRoundTrip(0);
}

void frmMimoStrip::cmdController2_Click() {
    if (mimo_)
        mimo_->controllerRoundTrip(1);
}

void frmMimoStrip::cmdDMC_Click() {
    if (mimo_)
        mimo_->cmdDMC_Click();
}

void frmMimoStrip::mnuClockFunctions_Click(int Index) {
    if (mimo_)
        mimo_->mnuClockFunctions_Click(Index);
}

// ---------------------------------------------------------------------------------------------------------------
// Toolbar.

void frmMimoStrip::Toolbar1_ButtonClick(int Index) {
    using namespace StripTool;
    switch (Index) {
    case ClockFunctions:
        platform::PopupMenu(*menus_.menu(QStringLiteral("mnuClockFunctionsTitle")), QCursor::pos());
        break;
    case Rescale:
        PlottingFunctions::RescaleStripChartMultiLoop(*StripChart);
        break;
    case History:
        ChangeHistory();
        break;
    case ModelList:
        ToggleDisplay();
        break;
    case Plot:
        ViewAndPrintPlot();
        break;
    case Save: {
        mnuFile_Click(1);
        // The command can end with this view unloaded, which mnuFile_Click allows for as well; the
        // key tip is then left out.
        if (unloaded_)
            return;
        showSaveKeyTip(fileStatusBlock());
        break;
    }
    case EditFile:
        EditLiveDataFile();
        break;
    case Pause:
        cmdPause();
        break;
    case Continue:
        cmdStart();
        break;
    case Navigate:
        platform::PopupMenu(*menus_.menu(QStringLiteral("mnuFile(8)")), QCursor::pos());
        break;
    case StripTool::Help:
        ShowHelp();
        break;
    // Separator positions end here and do nothing.
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Menus.

void frmMimoStrip::mnuFile_Click(int Index) {
    procMimo* m = mimo_.data();
    if (!m)
        return;
    // The model view's File commands (its items 1, 4 and 6 are "Save", "Edit" and "Plot" there as 1, 2 and 4),
    // then this view's refresh and controller display.
    // The model view's dialogs open over this view and belong to it, so this view stays in front.
    QPointer<frmMimoStrip> self(this);
    switch (Index) {
    case 1:
        m->runFromView(*this, [m] { m->mnuFile_Click(1); });
        break;
    case 2:
        Export_Click();
        break;
    case 3:
        Import_Click();
        break;
    case 4:
        m->runFromView(*this, [m] { m->mnuFile_Click(2); });
        break;
    case 6:
        m->runFromView(*this, [m] { m->mnuFile_Click(4); });
        break;
    // Leaves at once, since a plain break would go on to refresh both views though no command ran.
    default:
        return;
    }
    // The order of the tests matters: self is null once this window is destroyed, and only a live
    // window may be asked for unloaded_. A closed pair is not refreshed.
    if (!self || unloaded_ || m->isUnloaded())
        return;
    UpdateGUI();
    UpdateControllerDisplay();
}

// The settings files are the model view's commands: both views write and read the same file for the same state.
void frmMimoStrip::Export_Click() {
    if (procMimo* m = mimo_.data())
        m->runFromView(*this, [m] { m->Export_Click(); });
}

void frmMimoStrip::Import_Click() {
    if (procMimo* m = mimo_.data())
        m->runFromView(*this, [m] { m->Import_Click(); });
}

void frmMimoStrip::mnuNavigate_Click(int Index) {
    procMimo* m = mimo_.data();
    if (!m)
        return;
    // Item 6 closes both views, as unloadMe takes the model view along.
    switch (Index) {
    case 2:
        m->openDesignTools(*this);
        break;
    case 6:
        unloadMe();
        break;
    default:
        break;
    }
}

void frmMimoStrip::mnuSimulation_Click(int Index) {
    procMimo* m = mimo_.data();
    if (!m)
        return;
    // Pause and start go through this view's own handlers; items 4 and 5 carry the same numbers in
    // the model view and are passed on unchanged.
    switch (Index) {
    case 1:
        cmdPause();
        break;
    case 2:
        cmdStart();
        break;
    case 4:
    case 5:
        m->mnuSimulation_Click(Index);
        break;
    default:
        break;
    }
}

void frmMimoStrip::mnuParameters_Click(int Index) {
    // The parent items raise nothing; the hand-over keeps the run state.
    if (Index == 14)
        ToggleDisplay();
}

void frmMimoStrip::mnuHistory_Click(int Index) {
    // Index selects one of the four entries of kHistoryPoints, so anything outside 0 to 3 must
    // stop here.
    if (Index < 0 || Index > 3)
        return;
    // Exactly one span stays ticked: the chosen item is set and the other three are cleared.
    for (int i = 0; i < 4; ++i)
        menus_.action("mnuHistory", i)->setChecked(i == Index);
    plot::StripChartData& d = StripChart->data();
    // Index 2, for example, gives 250 points. The span is set and applied before the rescale, so
    // that the scale is worked out for the points now shown.
    d.setPointsToGraph(kHistoryPoints[Index]);
    d.apply();
    PlottingFunctions::RescaleStripChartMultiLoop(d);
}

void frmMimoStrip::ChangeHistory() {
    // The rescale follows the popup whether or not a span was picked; a pick has already rescaled
    // once in mnuHistory_Click.
    withRunHeld([this] {
        platform::PopupMenu(*menus_.menu(QStringLiteral("mnuHistoryTitle")), QCursor::pos());
        PlottingFunctions::RescaleStripChartMultiLoop(StripChart->data());
    });
}

void frmMimoStrip::ViewAndPrintPlot() {
    if (mimo_)
        mimo_->ViewAndPrintPlot();
}

void frmMimoStrip::ShowHelp() {
    if (mimo_)
        mimo_->ShowHelp();
}

// Taken through mnuFile_Click, so that the toolbar's edit gets the same refresh afterwards as the
// menu's.
void frmMimoStrip::EditLiveDataFile() { mnuFile_Click(4); }

void frmMimoStrip::mnuHelp_Click(int Index) {
    // The model view's Help items; its about boxes open over this view while it is the active one.
    if (mimo_)
        mimo_->mnuHelp_Click(Index);
}

void frmMimoStrip::mnuSelectRecentFile_Click(int Index) {
    // Entries count from 1 and slot 0 is refused: with a size of 5, indexes 1 to 4 are accepted.
    if (!mimo_ || !recent_ || Index < 1 || Index >= recent_->size())
        return;
    mimo_->editRecentFile(recent_->path(Index));
    Form_Activate();
}

void frmMimoStrip::mnuExit_Click() {
    // The clock stops first, so that no tick starts while the views close and the program ends.
    if (mimo_)
        mimo_->timer1().setEnabled(false);
    unloadMe();
    launcher().endProgram();
}

void frmMimoStrip::Form_MouseUp(int Button) {
    // The run is held for the other buttons too, though only the right one opens a menu.
    withRunHeld([this, Button] {
        if (Button == 2)
            platform::PopupMenu(*menus_.menu(QStringLiteral("mnuFloatingMenu")), QCursor::pos());
    });
}

} // namespace corvane
