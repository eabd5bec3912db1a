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
    using namespace ToolIndex;
    auto& m = static_cast<procMimo&>(w);
    return corvane::toolbarRows({{ClockFunctions, "CFunction"},
                                 {3, "Stripchart", [&m] { m.ToggleDisplay(); }},
                                 {Plot, "Plot"},
                                 {Save, "Save"},
                                 {EditFile, "EditFile"},
                                 {Pause, "Pause"},
                                 {Continue, "Continue"},
                                 {Navigate, "Navigate"},
                                 {Help, "Help"}},
                                [&w](int i) { w.Toolbar1_ButtonClick(i); });
}

std::vector<MenuRow> procMimo::menuRows(SimulationWindow& w) {
    auto& m = static_cast<procMimo&>(w);
    mimoviews::ViewMenus v;
    mimoviews::bindSameNamedHandlers(v, m);
    // The template's File commands are 1 recording, 2 editing and 4 the plot window.
    v.saveLiveData = [&m] { m.mnuFile_Click(1); };
    v.exportSettings = [&m] { m.Export_Click(); };
    v.importSettings = [&m] { m.Import_Click(); };
    v.editFile = [&m] { m.mnuFile_Click(2); };
    v.viewPlot = [&m] { m.mnuFile_Click(4); };
    v.hold = [&m](const std::function<void()>& f) { m.withTimerHeld(f); };
    v.tuning = [&m](int loop) { m.controllerRoundTrip(loop); };
    v.holdModelItems = false;
    v.processChoices = true;
    v.handOverIndex = 10;
    v.handOverCaption = QStringLiteral("Toggle to Strip Chart Display");
    v.handOver = [&m] { m.ToggleDisplay(); };
    return mimoviews::menuRows(v);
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

QWidget* procMimo::dialogHost() { return commandView_ ? commandView_.data() : const_cast<QWidget*>(activeView()); }

void procMimo::runFromView(QWidget& view, const std::function<void()>& command) {
    QPointer<QWidget> before = commandView_;
    commandView_ = &view;
    command();
    commandView_ = before;
}

const QWidget* procMimo::activeView() const {
    QWidget* strip = launcher().existing(ModuleId::MimoStrip);
    return strip && strip == QApplication::activeWindow() ? strip : static_cast<const QWidget*>(this);
}

SimulationWindow::PlotPlacement procMimo::plotWindowRect() const {
    // 400 twips right of and below the active view, at its size.
    const TwRect r = form::outerRectTw(*activeView());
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
