// The 2x2 model view's commands: its toolbar and menu tables, the restart keeping values, the controller and DMC
// dialogs' window steps, the dialog host and the plot window.
#include "procMimo.h"

#include "BitmapTransparency.h"
#include "CommonProc.h"
#include "ContDesignDMC.h"
#include "Controller.h"
#include "CorvMimo.h"
#include "CorvRecord.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "HistoryHandOver.h"
#include "Launcher.h"
#include "MimoDiagram.h"
#include "MimoModelLayout.h"
#include "MimoProfile.h"
#include "NumberText.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "PlottingFunctions.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "RunHistory.h"
#include "SchematicBoard.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "SignalGenerator.h"
#include "Slider.h"
#include "StartupDefaults.h"
#include "ZarPlot.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace corvane {

using kit::el;

std::vector<ToolbarRow> procMimo::toolbarRows(SimulationWindow& w) {
    auto click = [&w](int i) { return [&w, i] { w.Toolbar1_ButtonClick(i); }; };
    auto& m = static_cast<procMimo&>(w);
    using namespace ToolIndex;
    namespace pic = ToolPicture;
    const auto off = [] { return false; };
    return {
        {ClockFunctions,
         QStringLiteral("CFunction"),
         pic::Clock,
         QStringLiteral(" Clock Functions "),
         click(ClockFunctions),
         {}},
        {3,
         QStringLiteral("Stripchart"),
         4112,
         QStringLiteral(" Toggle to Strip Chart Display "),
         [&m] { m.ToggleDisplay(); },
         {}},
        {Plot, QStringLiteral("Plot"), pic::Plot, QStringLiteral(" View and Print Plot "), click(Plot), {}},
        {Save, QStringLiteral("Save"), pic::Save, QStringLiteral(" Save Live Data to File "), click(Save), {}},
        {EditFile, QStringLiteral("EditFile"), pic::EditFile, QStringLiteral(" Edit File "), click(EditFile), {}},
        {Pause, QStringLiteral("Pause"), pic::Pause, QStringLiteral(" Pause "), click(Pause), {}},
        {Continue, QStringLiteral("Continue"), pic::Continue, QStringLiteral(" Continue "), click(Continue), off},
        {Navigate,
         QStringLiteral("Navigate"),
         pic::Navigate,
         QStringLiteral(" Navigate "),
         [&m] { platform::PopupMenu(*m.menu(QStringLiteral("mnuFile(8)")), QCursor::pos()); },
         {}},
        {Help,
         QStringLiteral("Help"),
         pic::Help,
         QStringLiteral(" Show Tunara") + QChar(0x00AE) + QStringLiteral(" Help "),
         click(Help),
         {}},
    };
}

std::vector<MenuRow> procMimo::menuRows(SimulationWindow& w) {
    using K = MenuRow::Kind;
    auto& m = static_cast<procMimo&>(w);
    const QString file = QStringLiteral("mnuFileTitle"), nav = QStringLiteral("mnuFile(8)"),
                  sim = QStringLiteral("mnuSimulationTitle"), tasks = QStringLiteral("mnuParameterTitle"),
                  help = QStringLiteral("mnuHelpTitle"), clock = QStringLiteral("mnuClockFunctionsTitle"),
                  floating = QStringLiteral("mnuFloatingMenu");
    auto fileItem = [&w](int i) { return [&w, i] { w.mnuFile_Click(i); }; };
    auto navItem = [&w](int i) { return [&w, i] { w.mnuNavigate_Click(i); }; };
    auto helpItem = [&w](int i) { return [&w, i] { w.mnuHelp_Click(i); }; };
    auto clockItem = [&w](int i) { return [&w, i] { w.mnuClockFunctions_Click(i); }; };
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
    // A Tasks item holds this view's timer off around its action; a popup item runs under the popup's hold.
    auto task = [&m](std::function<void()> f) { return [&m, f] { m.withTimerHeld(f); }; };
    auto noise = [](int element) { return [element] { GeneralFunctions::AskMeasurementNoise(el(element)); }; };
    auto dbl = [&m](const char* box) { return [&m, box] { m.entryDblClick(QString::fromLatin1(box)); }; };
    auto tuning = [&m](int loop) { return [&m, loop] { m.controllerRoundTrip(loop); }; };
    // The model items run the designer, which holds the run itself.
    auto model = [&m](int block) { return [&m, block] { m.Process_Click(block); }; };

    std::vector<MenuRow> rows;
    // File, with the Navigate submenu, the recent files and Exit.
    rows.push_back(titleRow(file, QStringLiteral("&File")));
    rows.push_back(itemRow(file, "mnuFile", 1, QStringLiteral("&Save Live Data To File"), fileItem(1)));
    rows.push_back(
        itemRow(file, "mnuFile", 2, QStringLiteral("Export &Model Parameters to File"), [&m] { m.Export_Click(); }));
    rows.push_back(
        itemRow(file, "mnuFile", 3, QStringLiteral("&Import Model Parameters from File"), [&m] { m.Import_Click(); }));
    rows.push_back(itemRow(file, "mnuFile", 4, QStringLiteral("&Edit File"), fileItem(2)));
    rows.push_back(separatorRow(file, "mnuFile", 5));
    rows.push_back(itemRow(file, "mnuFile", 6, QStringLiteral("&View and Print Plot"), fileItem(4),
                           QKeySequence(Qt::CTRL | Qt::Key_P)));
    rows.push_back(separatorRow(file, "mnuFile", 7));
    rows.push_back(submenu(file, nav, nav, QStringLiteral("&Navigate")));
    rows.push_back(submenu(nav, QStringLiteral("mnuCaseStudies"), QStringLiteral("mnuNavigate(0)"),
                           QStringLiteral("&Case Studies")));
    int c = 0;
    for (const char* caption : {"&Gravity Drained Tank", "&Heat Exchanger", "&Pumped Tank", "&Jacketed Reactor"})
        rows.push_back(
            itemRow(QStringLiteral("mnuCaseStudies"), "mnuCaseStudies", c++, QString::fromUtf8(caption), {}));
    rows.push_back(separatorRow(nav, "mnuNavigate", 1));
    rows.push_back(itemRow(nav, "mnuNavigate", 2, QStringLiteral("&Design Tools"), navItem(2)));
    rows.push_back(separatorRow(nav, "mnuNavigate", 3));
    rows.push_back(itemRow(nav, "mnuNavigate", 4, QStringLiteral("Customize Process"), navItem(4)));
    rows.push_back(separatorRow(nav, "mnuNavigate", 5));
    rows.push_back(itemRow(nav, "mnuNavigate", 6, QStringLiteral("&Return to Main Screen"), navItem(6),
                           QKeySequence(Qt::CTRL | Qt::Key_Q)));
    rows.push_back(separatorRow(file, "mnuFile", 9));
    recentFileAndExitRows(rows, w, file);

    // Run, with the Clock Functions (also the toolbar's popup).
    runMenuRows(rows, w);
    rows.push_back(separatorRow(sim, "mnuSimulation", 6));
    rows.push_back(submenu(sim, clock, clock, QStringLiteral("Clock &Functions")));
    rows.push_back(
        itemRow(clock, "mnuClockFunctions", 0, QStringLiteral("Reset Simulation Cl&ock to Zero"), clockItem(0)));
    rows.push_back(itemRow(clock, "mnuClockFunctions", 1, QStringLiteral("Change &Execution Speed"), clockItem(1)));

    // Tasks: a submenu per loop, interaction and disturbance.
    rows.push_back(titleRow(tasks, QStringLiteral("&Tasks")));
    struct LoopItems {
        int index;
        const char* name;
        const char* caption;
        int noise;
        const char* u;
        const char* sp;
        int tuning;
        int block;
    };
    for (const LoopItems& l :
         {LoopItems{0, "mnuParametersProc1", "Process 1", PS::NoiseSpan1, "txtU1", "txtSetPoint1", 0, 0},
          LoopItems{5, "mnuParametersProc2", "Process 2", PS::NoiseSpan2, "txtU2", "txtSetPoint2", 1, 3}}) {
        const QString sub = QString::fromLatin1(l.name);
        rows.push_back(
            submenu(tasks, sub, QStringLiteral("mnuParameters(%1)").arg(l.index), QString::fromLatin1(l.caption)));
        rows.push_back(itemRow(sub, l.name, 1, QStringLiteral("Change Measurement Noise"), task(noise(l.noise))));
        rows.push_back(itemRow(sub, l.name, 2, QStringLiteral("Change Controller Output"), task(dbl(l.u))));
        rows.push_back(itemRow(sub, l.name, 3, QStringLiteral("Change Set Point"), task(dbl(l.sp))));
        rows.push_back(itemRow(sub, l.name, 4, QStringLiteral("Construct Process Model"), model(l.block)));
        rows.push_back(itemRow(sub, l.name, 5, QStringLiteral("Change Controller/Tuning"), task(tuning(l.tuning))));
        if (l.index == 0) {
            rows.push_back(separatorRow(tasks, "mnuParameters", 1));
            for (const auto& [index, name, caption, block] :
                 {std::tuple{2, "mnuParametersInteract1", "Interact CO1 to PV2", 2},
                  std::tuple{3, "mnuParametersInteract2", "Interact CO2 to PV1", 1}}) {
                const QString isub = QString::fromLatin1(name);
                rows.push_back(
                    submenu(tasks, isub, QStringLiteral("mnuParameters(%1)").arg(index), QString::fromLatin1(caption)));
                rows.push_back(itemRow(isub, name, 1, QStringLiteral("Construct Process Model"), model(block)));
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
        rows.push_back(itemRow(sub, name, 2, QStringLiteral("Construct Disturbance Model"), model(block)));
    }
    rows.push_back(separatorRow(tasks, "mnuParameters", 9));
    rows.push_back(itemRow(tasks, "mnuParameters", 10, QStringLiteral("Toggle to Strip Chart Display"),
                           [&m] { m.ToggleDisplay(); }));

    // Help.
    rows.push_back(titleRow(help, QStringLiteral("&Help")));
    rows.push_back(itemRow(help, "mnuHelp", 0, QStringLiteral("Show Tunara") + QChar(0x00AE) + QStringLiteral(" &Help"),
                           helpItem(0)));
    rows.push_back(itemRow(help, "mnuHelp", 2, QStringLiteral("&Acknowledgements"), helpItem(2)));
    rows.push_back(itemRow(help, "mnuHelp", 3, QStringLiteral("&More Information"), helpItem(3)));

    // The popup over the drawing: per loop and disturbance (its first three items stay hidden).
    rows.push_back(popupRow(floating, QStringLiteral("Floating1")));
    rows.push_back(hidden(itemRow(floating, "mnuFloating1", 1, QStringLiteral("&Pause"), {})));
    rows.push_back(hidden(itemRow(floating, "mnuFloating1", 2, QStringLiteral("&Continue"), {})));
    rows.push_back(hidden(separatorRow(floating, "mnuFloating1", 3)));
    for (const LoopItems& l :
         {LoopItems{4, "mnuFloatingProc1", "Process 1", PS::NoiseSpan1, "txtU1", "txtSetPoint1", 0, 0},
          LoopItems{6, "mnuFloatingProc2", "Process 2", PS::NoiseSpan2, "txtU2", "txtSetPoint2", 1, 3}}) {
        const QString sub = QString::fromLatin1(l.name);
        rows.push_back(
            submenu(floating, sub, QStringLiteral("mnuFloating1(%1)").arg(l.index), QString::fromLatin1(l.caption)));
        rows.push_back(itemRow(sub, l.name, 1, QStringLiteral("Change Measurement Noise"), noise(l.noise)));
        rows.push_back(itemRow(sub, l.name, 2, QStringLiteral("Change Controller Output"), dbl(l.u)));
        rows.push_back(itemRow(sub, l.name, 3, QStringLiteral("Change Set Point"), dbl(l.sp)));
        rows.push_back(itemRow(sub, l.name, 4, QStringLiteral("Change Controller/Tuning"), tuning(l.tuning)));
        rows.push_back(separatorRow(floating, "mnuFloating1", l.index + 1));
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
// Run control and the controller dialogs

void procMimo::restartKeepingValues() {
    const MimoModelRecord& m = CurrentMimoModel_;
    auto start = [&m](int row, int column) { return static_cast<double>(static_cast<float>(m(row, column))); };
    PlottingFunctions::SetUpStripChartMultiLoop(
        windowRun().chartData(), start(MM::Var1StartRow, MM::COColumn), start(MM::Var1StartRow, MM::PVColumn),
        start(MM::Var2StartRow, MM::COColumn), start(MM::Var2StartRow, MM::PVColumn));
    showStartTexts(m);
    el(PS::SimTime) = 0.0;
    run().ClockOffset = 0.0;
    simulation().restart();
    // The clock moved back: the next sample stores a live-data row.
    files().clockReset();
    initialiseProcess();
    blankVisibleLabels(windowRun().chartData(), "");
    // Both loops restart through manual mode; loop 2's disturbance input is CO1 as it was before loop 1's.
    std::vector<ControllerArray> working(2, ControllerArray("MyController1Array"));
    Controller1().SaveControllerState(working[0]);
    Controller2().SaveControllerState(working[1]);
    restartControllersBumplessly(working);
    // The trend recorder holds the present values only; the time ends negative, so the next step initialises.
    fillTrendBackwards();
}

void procMimo::afterDesignDialog(int loop, ControllerArray& W) {
    (void)loop, (void)W;
    el(PS::SampleTime) = snapToStep(el(PS::SampleTime), el(PS::IntegrationStep));
}

QWidget* procMimo::dialogHost() {
    QWidget* strip = launcher().existing(ModuleId::MimoStrip);
    return strip && strip == QApplication::activeWindow() ? strip : this;
}

SimulationWindow::PlotPlacement procMimo::plotWindowRect() const {
    // 400 twips right of and below the active view, at its size.
    QWidget* strip = launcher().existing(ModuleId::MimoStrip);
    const QWidget* host = strip && strip == QApplication::activeWindow() ? strip : static_cast<const QWidget*>(this);
    const TwRect r = form::outerRectTw(*host);
    return {TwRect{r.L + 400, r.T + 400, r.W, r.H}, FormState::Normal};
}

void procMimo::handOverToPlotWindow() {
    // The recorded run over the span the pair's chart shows, in the two-loop layout with this process's axis
    // titles and history mark; shown modally, then released.
    plot::ZarPlot& z = plot::zarPlot();
    z.SetPesgoForSimulations();
    const plot::StripChartData& d = windowRun().chartData();
    PlottingFunctions::MatchHistoryWindowMultiLoop(d);
    z.ConstructFor2x2();
    const char* const titles[] = {"PV 1", "CO 1", "PV 2", "CO 2", "Disturb 1", "Disturb 2"};
    for (int i = 0; i < 6; ++i)
        z.Pesgo1().data().yAxis(i).label = titles[i];
    const int item = plot::historyItemForPoints(d.pointsToGraph());
    for (int i = 0; i < 4; ++i)
        z.historyItem(i)->setChecked(i == item);
    z.Pesgo1().refreshDisplay();
    platform::ShowModal(z);
    plot::releaseZarPlot();
}

} // namespace corvane
