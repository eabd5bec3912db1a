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
    auto click = [&w](int i) { return [&w, i] { w.Toolbar1_ButtonClick(i); }; };
    using namespace StripTool;
    namespace pic = ToolPicture;
    const auto off = [] { return false; };
    return {
        {ClockFunctions,
         QStringLiteral("CFunction"),
         pic::Clock,
         QStringLiteral(" Clock Functions "),
         click(ClockFunctions),
         {}},
        {ModelList,
         QStringLiteral("Model"),
         ModelListPicture,
         QStringLiteral(" Toggle to Model List Display "),
         click(ModelList),
         {}},
        {Rescale,
         QStringLiteral("RescaleVert"),
         pic::Rescale,
         QStringLiteral(" Rescale Vertical Axis "),
         click(Rescale),
         {}},
        {History,
         QStringLiteral("History"),
         pic::History,
         QStringLiteral(" Change Strip Chart History "),
         click(History),
         {}},
        {Plot, QStringLiteral("Plot"), pic::Plot, QStringLiteral(" View and Print Plot "), click(Plot), {}},
        {Save, QStringLiteral("Save"), pic::Save, QStringLiteral(" Save Live Data to File "), click(Save), {}},
        {EditFile, QStringLiteral("EditFile"), pic::EditFile, QStringLiteral(" Edit File "), click(EditFile), {}},
        {Pause, QStringLiteral("Pause"), pic::Pause, QStringLiteral(" Pause "), click(Pause), {}},
        {Continue, QStringLiteral("Continue"), pic::Continue, QStringLiteral(" Continue "), click(Continue), off},
        {Navigate, QStringLiteral("Navigate"), pic::Navigate, QStringLiteral(" Navigate "), click(Navigate), {}},
        {Help,
         QStringLiteral("Help"),
         pic::Help,
         QStringLiteral(" Show Tunara") + QChar(0x00AE) + QStringLiteral(" Help "),
         click(Help),
         {}},
    };
}

std::vector<MenuRow> frmMimoStrip::menuRows(frmMimoStrip& w) {
    using K = MenuRow::Kind;
    const QString file = QStringLiteral("mnuFileTitle"), nav = QStringLiteral("mnuFile(8)"),
                  sim = QStringLiteral("mnuSimulationTitle"), tasks = QStringLiteral("mnuParameterTitle"),
                  help = QStringLiteral("mnuHelpTitle"), clock = QStringLiteral("mnuClockFunctionsTitle"),
                  hist = QStringLiteral("mnuHistoryTitle"), floating = QStringLiteral("mnuFloatingMenu");
    auto submenu = [](const QString& in, const QString& name, const QString& objectName, const QString& caption) {
        MenuRow r;
        r.kind = K::Submenu;
        r.menu = in;
        r.menuName = name;
        r.objectName = objectName;
        r.caption = caption;
        return r;
    };
    auto hidden = [](MenuRow r) {
        r.visible = false;
        return r;
    };
    auto fileItem = [&w](int i) { return [&w, i] { w.mnuFile_Click(i); }; };
    auto navItem = [&w](int i) { return [&w, i] { w.mnuNavigate_Click(i); }; };
    auto helpItem = [&w](int i) { return [&w, i] { w.mnuHelp_Click(i); }; };
    auto clockItem = [&w](int i) { return [&w, i] { w.mnuClockFunctions_Click(i); }; };
    auto histItem = [&w](int i) { return [&w, i] { w.mnuHistory_Click(i); }; };
    // A Tasks item holds the run around its action; a popup item runs under the popup's hold.
    auto task = [&w](std::function<void()> f) { return [&w, f] { w.withRunHeld(f); }; };
    auto noise = [](int element) { return [element] { GeneralFunctions::AskMeasurementNoise(el(element)); }; };
    auto dbl = [&w](const char* box) { return [&w, box] { w.entryDblClick(QString::fromLatin1(box)); }; };
    auto model = [&w](int index) { return [&w, index] { w.Process_Click(index); }; };
    auto tuning = [&w](int loop) {
        return [&w, loop] { loop == 0 ? w.cmdController1_Click() : w.cmdController2_Click(); };
    };

    std::vector<MenuRow> rows;
    // File, with the Navigate submenu, the recent files and Exit.
    rows.push_back(titleRow(file, QStringLiteral("&File")));
    rows.push_back(itemRow(file, "mnuFile", 1, QStringLiteral("&Save Live Data To File"), fileItem(1)));
    rows.push_back(itemRow(file, "mnuFile", 2, QStringLiteral("Export &Model Parameters to File"), fileItem(2)));
    rows.push_back(itemRow(file, "mnuFile", 3, QStringLiteral("&Import Model Parameters from File"), fileItem(3)));
    rows.push_back(itemRow(file, "mnuFile", 4, QStringLiteral("&Edit File"), fileItem(4)));
    rows.push_back(separatorRow(file, "mnuFile", 5));
    rows.push_back(itemRow(file, "mnuFile", 6, QStringLiteral("&View and Print Plot"), fileItem(6),
                           QKeySequence(Qt::CTRL | Qt::Key_P)));
    rows.push_back(separatorRow(file, "mnuFile", 7));
    rows.push_back(submenu(file, nav, nav, QStringLiteral("&Navigate")));
    {
        MenuRow cases = submenu(nav, QStringLiteral("mnuCaseStudies"), QStringLiteral("mnuNavigate(0)"),
                                QStringLiteral("&Case Studies"));
        cases.visible = false;
        cases.enabled = false;
        rows.push_back(cases);
    }
    int c = 0;
    for (const char* caption : {"&Gravity Drained Tank", "&Heat Exchanger", "&Pumped Tank", "&Jacketed Reactor"})
        rows.push_back(
            itemRow(QStringLiteral("mnuCaseStudies"), "mnuCaseStudies", c++, QString::fromLatin1(caption), {}));
    rows.push_back(hidden(separatorRow(nav, "mnuNavigate", 1)));
    rows.push_back(itemRow(nav, "mnuNavigate", 2, QStringLiteral("&Design Tools"), navItem(2)));
    rows.push_back(hidden(separatorRow(nav, "mnuNavigate", 3)));
    rows.push_back(hidden(itemRow(nav, "mnuNavigate", 4, QStringLiteral("Customize Process"), {})));
    rows.push_back(separatorRow(nav, "mnuNavigate", 5));
    rows.push_back(itemRow(nav, "mnuNavigate", 6, QStringLiteral("&Return to Main Screen"), navItem(6),
                           QKeySequence(Qt::CTRL | Qt::Key_Q)));
    rows.push_back(separatorRow(file, "mnuFile", 9));
    SimulationWindow::recentFileAndExitRows(
        rows, [&w] { w.mnuExit_Click(); }, file);

    // Run, with the Clock Functions (also the toolbar's popup).
    SimulationWindow::runMenuRows(rows, [&w](int i) { w.mnuSimulation_Click(i); });
    rows.push_back(separatorRow(sim, "mnuSimulation", 6));
    rows.push_back(submenu(sim, clock, clock, QStringLiteral("Clock &Functions")));
    rows.push_back(
        itemRow(clock, "mnuClockFunctions", 0, QStringLiteral("Reset Simulation Cl&ock to Zero"), clockItem(0)));
    rows.push_back(itemRow(clock, "mnuClockFunctions", 1, QStringLiteral("Change &Execution Speed"), clockItem(1)));

    // Tasks: a submenu per loop, interaction and disturbance; the hand-over; the strip-chart history.
    rows.push_back(titleRow(tasks, QStringLiteral("&Tasks")));
    struct LoopItems {
        int index;
        const char* name;
        const char* caption;
        int noise;
        const char* u;
        const char* sp;
        int model;
        int loop;
    };
    const LoopItems loops[] = {{0, "mnuParametersProc1", "Process 1", PS::NoiseSpan1, "txtU1", "txtSetPoint1", 0, 0},
                               {5, "mnuParametersProc2", "Process 2", PS::NoiseSpan2, "txtU2", "txtSetPoint2", 3, 1}};
    for (const LoopItems& l : loops) {
        const QString sub = QString::fromLatin1(l.name);
        rows.push_back(
            submenu(tasks, sub, QStringLiteral("mnuParameters(%1)").arg(l.index), QString::fromLatin1(l.caption)));
        rows.push_back(itemRow(sub, l.name, 1, QStringLiteral("Change Measurement Noise"), task(noise(l.noise))));
        rows.push_back(itemRow(sub, l.name, 2, QStringLiteral("Change Controller Output"), task(dbl(l.u))));
        rows.push_back(itemRow(sub, l.name, 3, QStringLiteral("Change Set Point"), task(dbl(l.sp))));
        rows.push_back(itemRow(sub, l.name, 4, QStringLiteral("Construct Process Model"), task(model(l.model))));
        rows.push_back(itemRow(sub, l.name, 5, QStringLiteral("Change Controller/Tuning"), task(tuning(l.loop))));
        if (l.index == 0) {
            rows.push_back(separatorRow(tasks, "mnuParameters", 1));
            for (const auto& [index, name, caption, block] :
                 {std::tuple{2, "mnuParametersInteract1", "Interact CO1 to PV2", 2},
                  std::tuple{3, "mnuParametersInteract2", "Interact CO2 to PV1", 1}}) {
                const QString isub = QString::fromLatin1(name);
                rows.push_back(
                    submenu(tasks, isub, QStringLiteral("mnuParameters(%1)").arg(index), QString::fromLatin1(caption)));
                rows.push_back(itemRow(isub, name, 1, QStringLiteral("Construct Process Model"), task(model(block))));
            }
            rows.push_back(separatorRow(tasks, "mnuParameters", 4));
        }
    }
    rows.push_back(separatorRow(tasks, "mnuParameters", 6));
    for (const auto& [index, name, caption, box, block] :
         {std::tuple{7, "mnuParametersDist1", "Disturbance 1", "txtDist1", 4},
          std::tuple{8, "mnuParametersDist2", "Disturbance 2", "txtDist2", 5}}) {
        const QString sub = QString::fromLatin1(name);
        rows.push_back(
            submenu(tasks, sub, QStringLiteral("mnuParameters(%1)").arg(index), QString::fromLatin1(caption)));
        rows.push_back(itemRow(sub, name, 1, QStringLiteral("Change Disturbance"), task(dbl(box))));
        rows.push_back(itemRow(sub, name, 2, QStringLiteral("Construct Disturbance Model"), task(model(block))));
    }
    rows.push_back(separatorRow(tasks, "mnuParameters", 13));
    rows.push_back(itemRow(tasks, "mnuParameters", 14, QStringLiteral("Toggle to Model List Display"),
                           [&w] { w.mnuParameters_Click(14); }));
    rows.push_back(separatorRow(tasks, "mnuParameters", 15));
    rows.push_back(
        submenu(tasks, hist, QStringLiteral("mnuParameters(16)"), QStringLiteral("Change Strip Chart &History")));
    for (int i = 0; i < 4; ++i) {
        MenuRow r = itemRow(hist, "mnuHistory", i, QStringLiteral("History"), histItem(i));
        r.checkable = true;
        r.checked = i == 1;
        rows.push_back(r);
    }

    // Help.
    rows.push_back(titleRow(help, QStringLiteral("&Help")));
    rows.push_back(itemRow(help, "mnuHelp", 0, QStringLiteral("Show Tunara") + QChar(0x00AE) + QStringLiteral(" &Help"),
                           helpItem(0)));
    rows.push_back(itemRow(help, "mnuHelp", 2, QStringLiteral("&Acknowledgements"), helpItem(2)));
    rows.push_back(itemRow(help, "mnuHelp", 3, QStringLiteral("&More Information"), helpItem(3)));

    // The popup over the board, the chart and the free area (its first three items stay hidden).
    rows.push_back(popupRow(floating, QStringLiteral("Floating1")));
    rows.push_back(hidden(itemRow(floating, "mnuFloating1", 1, QStringLiteral("&Pause"), {})));
    rows.push_back(hidden(itemRow(floating, "mnuFloating1", 2, QStringLiteral("&Continue"), {})));
    rows.push_back(hidden(separatorRow(floating, "mnuFloating1", 3)));
    for (const auto& [index, name, caption, noiseElement, u, sp, loop] :
         {std::tuple{4, "mnuFloatingProc1", "Process 1", PS::NoiseSpan1, "txtU1", "txtSetPoint1", 0},
          std::tuple{6, "mnuFloatingProc2", "Process 2", PS::NoiseSpan2, "txtU2", "txtSetPoint2", 1}}) {
        const QString sub = QString::fromLatin1(name);
        rows.push_back(
            submenu(floating, sub, QStringLiteral("mnuFloating1(%1)").arg(index), QString::fromLatin1(caption)));
        rows.push_back(itemRow(sub, name, 1, QStringLiteral("Change Measurement Noise"), noise(noiseElement)));
        rows.push_back(itemRow(sub, name, 2, QStringLiteral("Change Controller Output"), dbl(u)));
        rows.push_back(itemRow(sub, name, 3, QStringLiteral("Change Set Point"), dbl(sp)));
        rows.push_back(itemRow(sub, name, 4, QStringLiteral("Change Controller/Tuning"), tuning(loop)));
        rows.push_back(separatorRow(floating, "mnuFloating1", index + 1));
    }
    for (const auto& [index, name, caption, box] : {std::tuple{8, "mnuFloatingDist1", "Disturbance 1", "txtDist1"},
                                                    std::tuple{9, "mnuFloatingDist2", "Disturbance 2", "txtDist2"}}) {
        const QString sub = QString::fromLatin1(name);
        rows.push_back(
            submenu(floating, sub, QStringLiteral("mnuFloating1(%1)").arg(index), QString::fromLatin1(caption)));
        rows.push_back(itemRow(sub, name, 1, QStringLiteral("Change Disturbance"), dbl(box)));
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------------------------
// Forwarded handlers: the model view's.

void frmMimoStrip::Process_Click(int Index) {
    if (mimo_)
        mimo_->Process_Click(Index);
}

void frmMimoStrip::cmdController1_Click() {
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
        if (unloaded_)
            return;
        QToolButton* save = toolbarButton(Save);
        const std::string& path = shell().LiveDataPath;
        if (path == "NoneSelected") {
            lblFile->setText(QStringLiteral("File Storage:  OFF"));
            save->setToolTip(QStringLiteral(" Click to Start Saving Live Data "));
        } else {
            save->setToolTip(QStringLiteral(" Click to Stop Saving Live Data "));
        }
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
    switch (Index) {
    case 1:
        m->mnuFile_Click(1);
        break;
    case 2:
        Export_Click();
        break;
    case 3:
        Import_Click();
        break;
    case 4:
        m->mnuFile_Click(2);
        break;
    case 6:
        m->mnuFile_Click(4);
        break;
    default:
        return;
    }
    if (unloaded_ || m->isUnloaded())
        return;
    UpdateGUI();
    UpdateControllerDisplay();
}

// The settings files are the model view's commands: both views write and read the same file for the same state.
void frmMimoStrip::Export_Click() {
    if (mimo_)
        mimo_->Export_Click();
}

void frmMimoStrip::Import_Click() {
    if (mimo_)
        mimo_->Import_Click();
}

void frmMimoStrip::mnuNavigate_Click(int Index) {
    procMimo* m = mimo_.data();
    if (!m)
        return;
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
    if (Index < 0 || Index > 3)
        return;
    for (int i = 0; i < 4; ++i)
        menus_.action("mnuHistory", i)->setChecked(i == Index);
    plot::StripChartData& d = StripChart->data();
    d.setPointsToGraph(kHistoryPoints[Index]);
    d.apply();
    PlottingFunctions::RescaleStripChartMultiLoop(d);
}

void frmMimoStrip::ChangeHistory() {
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

void frmMimoStrip::EditLiveDataFile() { mnuFile_Click(4); }

void frmMimoStrip::mnuHelp_Click(int Index) {
    // The model view's Help items; its about boxes open over this view while it is the active one.
    if (mimo_)
        mimo_->mnuHelp_Click(Index);
}

void frmMimoStrip::mnuSelectRecentFile_Click(int Index) {
    if (!mimo_ || !recent_ || Index < 1 || Index >= recent_->size())
        return;
    mimo_->editRecentFile(recent_->path(Index));
    Form_Activate();
}

void frmMimoStrip::mnuExit_Click() {
    if (mimo_)
        mimo_->timer1().setEnabled(false);
    unloadMe();
    launcher().endProgram();
}

void frmMimoStrip::Form_MouseUp(int Button) {
    withRunHeld([this, Button] {
        if (Button == 2)
            platform::PopupMenu(*menus_.menu(QStringLiteral("mnuFloatingMenu")), QCursor::pos());
    });
}

} // namespace corvane
