// The commands of the template: toolbar, menus and popups, the run control and the File menu.
#include "SimulationWindow.h"

#include "AboutDialog.h"
#include "Controller.h"
#include "GeneralFunctions.h"
#include "Help.h"
#include "HistoryHandOver.h"
#include "NumericEntry.h"
#include "ProgramState.h"
#include "SchematicKit.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "StripChart.h"
#include "Ticker.h"
#include "ZarPlot.h"
#include "frmSpeed.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <new>

namespace corvane {

using kit::el;

// ---------------------------------------------------------------------------------------------------------------
// Run control.

void SimulationWindow::showRunButtons(bool running) {
    // A missing Pause or Continue button is skipped, but the signal still goes out, so listeners
    // hear of the change either way.
    if (QToolButton* p = toolbarButton(ToolIndex::Pause))
        p->setEnabled(running);
    if (QToolButton* c = toolbarButton(ToolIndex::Continue))
        c->setEnabled(!running);
    emit run_->runButtonsShown(running);
}

void SimulationWindow::syncRunButtons() { showRunButtons(Timer1->isEnabled()); }

// Stops the timer, runs the body and puts the timer back as it was, whatever the body did to it.
// Holds may nest: the File menu's plot item holds here and again in ViewAndPrintPlot. The inner
// hold finds the timer stopped and leaves it so, and the outer one restores the true state.
void SimulationWindow::withTimerHeld(const std::function<void()>& body) {
    const bool was = Timer1->isEnabled();
    Timer1->setEnabled(false);
    body();
    // The body may have unloaded the window. The timer then stays stopped and the buttons are left
    // alone.
    if (unloaded_)
        return;
    Timer1->setEnabled(was);
    syncRunButtons();
}

void SimulationWindow::cmdPause() {
    Timer1->setEnabled(false);
    showRunButtons(false);
}

void SimulationWindow::cmdStart() {
    Timer1->setEnabled(true);
    // A window with a commit table commits its rows in order; the others, per loop, the box of its present mode,
    // then the boxes it always commits.
    for (const CommitRow& c : k_.continueRows)
        if (!c.when || c.when())
            if (EntryRow* e = row(c.box))
                commitPending(*e, c.element, c.minElement, c.maxElement, c.name);
    // A non-empty table ends the command here even if none of its rows applied, so the per-loop
    // commits below never run on top of it.
    if (!k_.continueRows.empty()) {
        showRunButtons(true);
        return;
    }
    if (!k_.continueCommits) {
        showRunButtons(true);
        return;
    }
    for (const Loop& l : k_.loops) {
        // The mode is read per loop, so two loops in different modes each commit their own box.
        // Any type other than Manual and DMC takes the automatic box. A box name for which no row
        // is found is passed over.
        const short t = loopType(l);
        const QString& box = t == CA::Manual ? l.continueManual : t == CA::DMC ? l.continueDMC : l.continueAutomatic;
        if (EntryRow* e = row(box))
            commitPending(*e);
        for (const QString& always : l.continueAlways)
            if (EntryRow* e = row(always))
                commitPending(*e);
    }
    showRunButtons(true);
}

void SimulationWindow::cmdReset() {
    // Either the simulation time itself is rewound, or it runs on and its present value becomes
    // the offset: at 250 the offset is set to 250.
    if (k_.clockReset == ClockReset::BySimTime)
        el(PS::SimTime) = 1.0; // 0 would re-initialise the model at the next step
    else
        run().ClockOffset = el(PS::SimTime);
    // The labels are left alone only when a chart is declared but does not exist at the moment.
    if (StripChart || !k_.hasChart)
        blankVisibleLabels(shownChartData(), " ");
    // With the time set back to 1, a next plot time of, say, 250 would lie far ahead of the clock.
    NextPlotTime() = 0.0;
    files_->clockReset();
    UpdateGUI();
}

void SimulationWindow::ShowHelp() { platform::ShowHelp(k_.helpContext); }

void SimulationWindow::ChangeHistory() {
    withTimerHeld([this] {
        platform::PopupMenu(*menus_.menu(QStringLiteral("mnuHistoryTitle")), QCursor::pos());
        // Runs once the popup call returns, whether or not an item was chosen.
        rescaleStripChart();
    });
}

void SimulationWindow::ViewAndPrintPlot() {
    withTimerHeld([this] {
        plot::ZarPlot& z = plot::zarPlot();
        z.HostMode = 1;
        const PlotPlacement p = plotWindowRect();
        z.place(p.outerTw, p.state);
        handOverToPlotWindow();
    });
}

// A maximized window hands over its own rectangle unchanged, and the plot is maximized too only if
// the window's declaration asks for it. Otherwise the plot keeps the size and moves 400 right and
// down: from 1000, 600 it opens at 1400, 1000.
SimulationWindow::PlotPlacement SimulationWindow::plotWindowRect() const {
    const TwRect own = form::outerRectTw(*this);
    if (form::stateOf(*this) == FormState::Maximized)
        return {own, k_.plotMaximized ? FormState::Maximized : FormState::Normal};
    return {TwRect{own.L + 400, own.T + 400, own.W, own.H}, FormState::Normal};
}

void SimulationWindow::handOverToPlotWindow() {
    if (StripChart)
        PlottingFunctions::MatchHistoryWindowSingleLoop(*StripChart);
}

// The chart's settings are matched before the 2x2 layout is built, and the axis labels are written
// after it. Without a chart the match is skipped and the window still opens.
void SimulationWindow::handOverTwoLoopPlot(void (*match)(plot::StripChart&), const std::vector<QString>& axisLabels) {
    plot::ZarPlot& z = plot::zarPlot();
    z.SetPesgoForSimulations();
    if (StripChart)
        match(*StripChart);
    z.ConstructFor2x2();
    plot::GraphData& g = z.Pesgo1().data();
    for (std::size_t i = 0; i < axisLabels.size(); ++i)
        g.yAxis(static_cast<int>(i)).label = axisLabels[i].toStdString();
    // The plot window starts with the same history choice ticked. The actions are used without a
    // null check, so a window that comes here must have mnuHistory items 0 to 3.
    for (int i = 0; i < 4; ++i)
        z.historyItem(i)->setChecked(menus_.action("mnuHistory", i)->isChecked());
    z.Pesgo1().redraw();
    platform::ShowModal(z);
    // Must follow the modal call, and z must not be used after it.
    plot::releaseZarPlot();
}

void SimulationWindow::EditLiveDataFile() { mnuFile_Click(2); }

// ---------------------------------------------------------------------------------------------------------------
// Toolbar and menus.

void SimulationWindow::Toolbar1_ButtonClick(int Index) {
    switch (Index) {
    case ToolIndex::ClockFunctions:
        platform::PopupMenu(*menus_.menu(QStringLiteral("mnuClockFunctionsTitle")), QCursor::pos());
        break;
    case ToolIndex::Rescale:
        rescaleStripChart();
        break;
    case ToolIndex::History:
        ChangeHistory();
        break;
    case ToolIndex::Plot:
        ViewAndPrintPlot();
        break;
    case ToolIndex::Save: {
        mnuFile_Click(1);
        // The File command can end with the window unloaded, and the tip needs its label and
        // button.
        if (unloaded_)
            return;
        showSaveKeyTip(fileStatus());
        break;
    }
    case ToolIndex::EditFile:
        EditLiveDataFile();
        break;
    case ToolIndex::Pause:
        cmdPause();
        break;
    case ToolIndex::Continue:
        cmdStart();
        break;
    case ToolIndex::Navigate:
        platform::PopupMenu(*menus_.menu(k_.navigateMenu), QCursor::pos());
        break;
    case ToolIndex::Help:
        ShowHelp();
        break;
    default:
        break;
    }
}

void SimulationWindow::mnuSimulation_Click(int Index) {
    switch (Index) {
    case 1:
        cmdPause();
        break;
    case 2:
        cmdStart();
        break;
    case 4:
        RestartKeepingValues();
        break;
    case 5:
        RestartWithDefaults();
        break;
    default:
        break;
    }
}

void SimulationWindow::mnuClockFunctions_Click(int Index) {
    withTimerHeld([this, Index] {
        if (Index == 0) {
            cmdReset();
        } else if (Index == 1) {
            QWidget* host = dialogHost();
            frmSpeed dlg(host);
            dlg.setObjectName(QStringLiteral("frmSpeed"));
            dlg.Form_Load();
            const TwRect me = form::presentOuterRectTw(*host);
            // The dialog opens a tenth of the host's size in from its corner. For a host at left
            // 1000 and 10000 wide, that is left 2000 and width 3200.
            form::setOuterRectTw(dlg, TwRect{me.L + 0.1 * me.W, me.T + 0.1 * me.H, 0.32 * me.W, 0.38 * me.H});
            platform::ShowModal(dlg);
        }
    });
}

void SimulationWindow::mnuParameters_Click(int Index) {
    withTimerHeld([this, Index] {
        switch (Index) {
        case 1:
            GeneralFunctions::AskMeasurementNoise(el(PS::NoiseSpan1));
            break;
        case 2:
            txtU_DblClick();
            break;
        case 3:
            txtDist_DblClick();
            break;
        case 4:
            txtSetPoint_DblClick();
            break;
        case 6:
            cmdController_Click();
            break;
        default:
            break;
        }
    });
}

void SimulationWindow::mnuHistory_Click(int Index) {
    // Index also picks from historyPoints, so it must be in range before anything is touched.
    if (Index < 0 || Index > 3)
        return;
    // The four items act as a radio group: choosing 2 clears 0, 1 and 3. The tick moves even when
    // there is no chart to update.
    for (int i = 0; i < 4; ++i)
        menus_.action("mnuHistory", i)->setChecked(i == Index);
    if (!StripChart)
        return;
    StripChart->data().setPointsToGraph(k_.historyPoints[static_cast<std::size_t>(Index)]);
    StripChart->data().apply();
    rescaleStripChart();
}

void SimulationWindow::mnuFile_Click(int Index) {
    ShellState& sh = shell();
    bool completed = true;
    withTimerHeld([&] {
        switch (Index) {
        case 1:
            files_->chooseLiveDataFile();
            writeLiveDataHeader();
            // A one-time request: it is cleared once served, so the next save leaves the clock
            // running on.
            if (sh.ResetClockOnSave) {
                cmdReset();
                sh.ResetClockOnSave = false;
            }
            break;
        case 2:
            // A cancelled choice or a file the editor could not load (it has said why) ends the command here.
            completed = files_->editFile() == FileOutcome::Done;
            break;
        case 4:
            ViewAndPrintPlot();
            break;
        default:
            break;
        }
    });
    // The same test in withTimerHeld returns from that helper alone, so it has to be repeated here
    // before the display is touched.
    if (unloaded_)
        return;
    // Only the edit command can clear this flag. Form_Activate below runs in either case.
    if (completed)
        UpdateControllerDisplay();
    Form_Activate();
}

void SimulationWindow::mnuNavigate_Click(int Index) {
    switch (Index) {
    case 2:
        openDesignTools(*this);
        break;
    case 4:
        unloadMe();
        launcher().customizeProcessPopup();
        break;
    case 6:
        // Set before the unload so that code running during it can already see the request.
        UnloadRequested = true;
        unloadMe();
        break;
    default:
        break;
    }
}

void SimulationWindow::openDesignTools(QWidget& host) {
    // There is no timer hold here: the simulation stays paused afterwards, even if the tools turn
    // out to be active already or not registered.
    cmdPause();
    ShellState& sh = shell();
    if (sh.DesignToolsActive) {
        platform::MsgBox(QStringLiteral("Design Tools Is Active"), platform::MsgButtons::OK, platform::MsgIcon::None,
                         QString(), &host);
        return;
    }
    Launcher& l = launcher();
    if (!l.isRegistered(ModuleId::DesignTools))
        return;
    const TwRect me = form::outerRectTw(host);
    // Placed before it is shown, at the host's size and state but shifted by 5 percent: a host at
    // left 1000 and 10000 wide gives left 1500.
    l.place(ModuleId::DesignTools, TwRect{me.L + 0.05 * me.W, me.T + 0.05 * me.H, me.W, me.H}, form::stateOf(host));
    l.show(ModuleId::DesignTools);
    // Set last, so an unregistered module does not leave the tools marked as active.
    sh.DesignToolsActive = true;
}

void SimulationWindow::mnuHelp_Click(int Index) {
    switch (Index) {
    case 0:
        ShowHelp();
        break;
    case 2:
        withTimerHeld([this] { AboutDialog::ShowAckMsgBox(dialogHost()); });
        break;
    case 3:
        withTimerHeld([this] { AboutDialog::ShowMoreInfoMsgBox(dialogHost()); });
        break;
    default:
        break;
    }
}

void SimulationWindow::mnuFloating1_Click(int Index) {
    switch (Index) {
    case 1:
        Timer1->setEnabled(false);
        break;
    case 2:
        Timer1->setEnabled(true);
        break;
    case 4:
        // Goes through the Parameters menu to get its timer hold. The entries below call their
        // handlers directly.
        mnuParameters_Click(1);
        break;
    case 5:
        txtU_DblClick();
        break;
    case 6:
        txtDist_DblClick();
        break;
    case 7:
        txtSetPoint_DblClick();
        break;
    case 9:
        cmdController_Click();
        break;
    default:
        break;
    }
}

void SimulationWindow::Form_MouseUp(int Button) {
    withTimerHeld([this, Button] {
        // Other buttons pass through the hold without effect, apart from the run buttons being
        // synchronised.
        if (Button == 2)
            platform::PopupMenu(*menus_.menu(QStringLiteral("mnuFloatingMenu")), QCursor::pos());
    });
}

void SimulationWindow::mnuSelectRecentFile_Click(int Index) {
    // Entry 0 cannot be chosen here: with a list of size 5, the valid indexes are 1 to 4.
    if (!recent_ || Index < 1 || Index >= recent_->size())
        return;
    editRecentFile(recent_->path(Index));
}

void SimulationWindow::editRecentFile(const QString& path) {
    // Capturing the path by reference is sound because the body runs before withTimerHeld returns.
    withTimerHeld([this, &path] { files_->editRecentFile(path.toStdString()); });
    Form_Activate();
}

void SimulationWindow::mnuExit_Click() {
    // Stopped first so that no further timer tick starts while the window unloads and the program
    // ends.
    Timer1->setEnabled(false);
    unloadMe();
    launcher().endProgram();
}

} // namespace corvane
