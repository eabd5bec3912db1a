// Load, activation and closing of a simulation window, and the two restarts.
#include "SimulationWindow.h"

#include "Controller.h"
#include "EntryFocus.h"
#include "FileTexts.h"
#include "GeneralFunctions.h"
#include "NumberPattern.h"
#include "Pictures.h"
#include "PlottingFunctions.h"
#include "Process.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "QtText.h"
#include "Resources.h"
#include "SchematicKit.h"
#include "Seams.h"
#include "SignalGenerator.h"
#include "StartupDefaults.h"
#include "StripChart.h"
#include "Ticker.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace corvane {

using kit::el;

// ---------------------------------------------------------------------------------------------------------------
// Form_Load: a fixed sequence of steps; the window overrides the steps, never the sequence.

void SimulationWindow::Form_Load() {
    unloaded_ = false;
    // Before the first controller load, so that its DMC status reaches this window.
    installDMCDisplays();

    // 1-4: run buttons, icon, pictures, caption.
    showRunButtons(true);
    setWindowIcon(platform::pictureIcon(k_.iconResource));
    LoadButtonPictures();
    run().ProcessName =
        k_.processName.isEmpty() ? platform::resString(k_.captionResource).toStdString() : k_.processName.toStdString();
    setWindowTitle(qs(run().ProcessName));

    // 5: the next strip-chart point is due at once; a batch left from before is dropped.
    simulation().restart();

    loadRunSettings();
    initialiseProcess();
    loadControllers();
    setSignalDefaults();
    setUpChart();
    prefillTrend();
    arrangeDisplay();
    startRun();
}

void SimulationWindow::loadRunSettings() {
    RunState& r = run();
    // A recording that runs ends here: the defaults put the live-data path back to none.
    if (!noFile(shell().LiveDataPath))
        files_->stopRecording();
    Startup::SetCommonDefaults();
    el(PS::ProcessKind) = k_.processKind;
    el(PS::ControllerAction1) = k_.element1;
    el(PS::SimTime) = 0.0;
    r.ClockOffset = 0.0;
    el(PS::NoiseSpan1) = k_.noiseSpan;
    el(PS::IntegrationStep) = k_.integrationStep;
    el(PS::SampleTime) = k_.sampleTime;
    r.Dist1Min = k_.Dist1Min;
    r.Dist1Max = k_.Dist1Max;
    r.LowAlarm1 = k_.LowAlarm1;
    r.HiAlarm1 = k_.HiAlarm1;
    r.SetPoint1Min = k_.SetPoint1Min;
    r.SetPoint1Max = k_.SetPoint1Max;
    if (k_.secondLoop)
        writeSecondLoopSettings(*k_.secondLoop);
}

void SimulationWindow::writeSecondLoopSettings(const SecondLoopSettings& s) {
    // Both loops' ranges, set points and limits, in the globals and in the elements the boxes and Continue read.
    RunState& r = run();
    el(PS::NoiseSpan2) = s.noiseSpan2;
    el(PS::ControllerOutput1Min) = s.CO1Min;
    el(PS::ControllerOutput1Max) = s.CO1Max;
    el(PS::ControllerOutput2Min) = s.CO2Min;
    el(PS::ControllerOutput2Max) = s.CO2Max;
    el(PS::SetPoint1) = s.SP1;
    el(PS::SetPoint2) = s.SP2;
    r.LowAlarm2 = s.LowAlarm2;
    r.HiAlarm2 = s.HiAlarm2;
    r.SetPoint2Min = s.SetPoint2Min;
    r.SetPoint2Max = s.SetPoint2Max;
    el(PS::SetPointLimit1Min) = r.SetPoint1Min;
    el(PS::SetPointLimit1Max) = r.SetPoint1Max;
    el(PS::SetPointLimit2Min) = s.SetPoint2Min;
    el(PS::SetPointLimit2Max) = s.SetPoint2Max;
    el(PS::Disturbance1Min) = r.Dist1Min;
    el(PS::Disturbance1Max) = r.Dist1Max;
    if (s.hasDisturbance2) {
        r.Dist2Min = s.Dist2Min;
        r.Dist2Max = s.Dist2Max;
        el(PS::Disturbance2Min) = s.Dist2Min;
        el(PS::Disturbance2Max) = s.Dist2Max;
    }
}

void SimulationWindow::stepModel() {
    if (k_.modelStep)
        k_.modelStep(run().ProcessState);
    else
        Process::StepProcess(run().ProcessState);
}

void SimulationWindow::initialiseProcess() {
    stepModel();
    if (k_.setsOperatingPoint) {
        el(PS::ProcessVariable1) = k_.loadPV;
        el(PS::SetPoint1) = k_.loadSP;
    }
}

void SimulationWindow::loadControllers() {
    // Every loop starts in manual mode with the present output as its bias, from the stored array or, without the
    // keep flag, from the program defaults. The controller then keeps the loop as the window shows it, as a sample
    // would have left it: a change of type before the first sample continues from these values, not from those of
    // the last window that ran the controller.
    for (int n = 0; n < loopCount(); ++n) {
        const Loop& l = loop(n);
        ControllerArray& stored = controllers().*(l.stored);
        ControllerArray W("MyController1Array");
        if (shell().*(l.keepValues)) {
            W = stored;
            cell(W, CA::ControllerType) = CA::Manual;
            cell(W, CA::Bias) = el(l.loadBiasElement >= 0 ? l.loadBiasElement : l.biasElement);
        } else {
            if (l.defaultsInitialiser)
                l.defaultsInitialiser();
            W = stored;
        }
        l.controller().LoadControllerState(W);
        l.controller().FollowOutsideSample(el(PS::SampleTime), el(PS::IntegrationStep), el(l.setPointElement),
                                           el(l.pvElement), el(l.disturbanceElement), el(l.outputMinElement),
                                           el(l.outputMaxElement), el(l.outputElement));
        files_->describeController(l.describeIndex);
    }
}

void SimulationWindow::setSignalDefaults() {
    const double co2 = loopCount() > 1 ? el(loop(1).outputElement) : 0.0;
    const double sp2 = loopCount() > 1 ? el(loop(1).setPointElement) : 0.0;
    SignalGenerator::SetSignalDefaults(el(PS::ControllerOutput1), el(PS::Disturbance1), el(PS::SetPoint1), co2, sp2,
                                       loopCount() > 1 ? el(PS::Disturbance2) : 0.0);
}

void SimulationWindow::setUpChart() {
    if (!StripChart)
        return;
    setUpStripChart();
    StripChart->data().setPointsToGraph(k_.historyPoints[static_cast<std::size_t>(k_.initialHistory)]);
    setUpStripChart();
    for (int i = 0; i < 4; ++i)
        menus_.action("mnuHistory", i)->setChecked(i == k_.initialHistory);
}

void SimulationWindow::prefillTrend() {
    // The recorder ring filled with the initial steady state; the record number is the time.
    TrendChannels c{};
    if (k_.prefillChannels) {
        c = k_.prefillChannels();
    } else {
        c[0] = el(PS::SetPoint1);
        c[1] = el(PS::ProcessVariable1);
        c[4] = el(PS::ControllerOutput1);
        c[6] = k_.prefillUsesDisturbance ? el(PS::Disturbance1) : k_.prefillV7;
    }
    for (int i = 1; i <= k_.prefillRecords; ++i)
        recordTrend(k_.prefillTime ? k_.prefillTime(i) : i, c);
}

void SimulationWindow::arrangeDisplay() {
    picTimeBar->setFrameStyle(QFrame::NoFrame);
    ArrangeDrawing();
    // The boxes stand above the pictures and captions of the drawing they share: a picture panel that shows
    // through where it has no ink would still take the clicks meant for a box under it.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->raise();
    applyToolbarLoadState(toolRows_, Toolbar1Buttons);
    if (QAction* tools = menus_.action("mnuNavigate", 2))
        tools->setEnabled(launcher().isRegistered(ModuleId::DesignTools));
    UpdateControllerDisplay();
    setTabOrders();
}

void SimulationWindow::setTabOrders() {
    QWidget* previous = nullptr;
    for (const QString& name : k_.tabOrder) {
        auto* w = findChild<QWidget*>(name);
        if (!w)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void SimulationWindow::startRun() {
    RunState& r = run();
    r.DUnit = k_.DUnit.toStdString();
    r.UUnit = k_.UUnit.toStdString();
    r.YUnit = k_.YUnit.toStdString();
    UnloadRequested = false;
    Timer1->setEnabled(true);

    for (int i = 1; i <= 3; ++i)
        if (QAction* a = menus_.action("mnuFloating1", i))
            a->setVisible(false);
    for (int i = 0; i < 4; ++i)
        if (QAction* a = menus_.action("mnuHistory", i);
            a && !k_.historyCaptions[static_cast<std::size_t>(i)].isEmpty())
            a->setText(k_.historyCaptions[static_cast<std::size_t>(i)]);
        else if (a)
            a->setText(QStringLiteral("Last ") +
                       qs(formatPattern(k_.historyMinutes[static_cast<std::size_t>(i)], "####")) +
                       QStringLiteral(" mins"));
    RefreshTimer->setEnabled(true);
    DisplayTimer->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Activation and the recent-file menu.

void SimulationWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    Form_Activate();
}

bool SimulationWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(e);
}

void SimulationWindow::Form_Activate() {
    if (unloaded_ || inRecentBuild_)
        return;
    installDMCDisplays();
    inRecentBuild_ = true;
    buildRecentFileMenu();
    inRecentBuild_ = false;
}

void SimulationWindow::buildRecentFileMenu() {
    if (recent_)
        recent_->rebuild(*files_);
}

// ---------------------------------------------------------------------------------------------------------------
// Closing.

void SimulationWindow::Form_QueryUnload() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!shell().DesignToolsActive)
        launcher().showMain(form::stateOf(*this));
    shell().DesignToolsActive = false;
    QApplication::restoreOverrideCursor();
}

void SimulationWindow::Form_Unload() {
    ShellState& sh = shell();
    // The only file this window opens is the live-data file.
    if (!noFile(shell().LiveDataPath))
        files_->stopRecording();
    sh.LiveDataPath = "NoneSelected";
    for (const Loop& l : k_.loops)
        if (k_.unloadSetsLoopsManual)
            cell(controllers().*(l.stored), CA::ControllerType) = CA::Manual;
    for (ControllerArray ControllersState::*stored : k_.manualAtUnload)
        cell(controllers().*stored, CA::ControllerType) = CA::Manual;
    if (k_.clearedAtUnload)
        sh.*(k_.clearedAtUnload) = false;
    if (k_.unloadClearsKind)
        el(PS::ProcessKind) = 0;
    sh.DesignToolsActive = false;
    Timer1->setEnabled(false);
    RefreshTimer->setEnabled(false);
    DisplayTimer->setEnabled(false);
    UnloadRequested = true;
    removeDMCDisplays();
    unloadWindow();
    // The other views of this process close with it.
    for (ModuleId id : k_.closesWith)
        if (launcher().existing(id))
            launcher().discard(id);
}

namespace {
// The window whose DMC displays are installed (null when none is).
SimulationWindow* dmcDisplayOwner = nullptr;
} // namespace

void SimulationWindow::installDMCDisplays() {
    dmcDisplayOwner = this;
    // The functions check the window again: the DMC module keeps them until they are replaced.
    QPointer<SimulationWindow> self(this);
    QDMCControlLaw::setStatusReporter([self](QDMCControlLaw::DMCStatus status) {
        if (!self || self->unloaded_)
            return;
        const char* text = QDMCControlLaw::StatusMessage(status);
        if (text == nullptr || *text == '\0')
            return;
        platform::MsgBox(QString::fromUtf8(text), platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(),
                         self);
    });
    QDMCControlLaw::setConstraintIndicator([self](short pictureId) {
        if (self && !self->unloaded_)
            self->showConstraintPicture(pictureId);
    });
}

void SimulationWindow::removeDMCDisplays() {
    if (dmcDisplayOwner != this)
        return;
    dmcDisplayOwner = nullptr;
    QDMCControlLaw::setStatusReporter({});
    QDMCControlLaw::setConstraintIndicator({});
}

void SimulationWindow::unloadMe() {
    launcher().unloadWindow(k_.module, *this, unloaded_, [this] {
        Form_QueryUnload();
        Form_Unload();
    });
}

void SimulationWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    unloadMe();
}

// ---------------------------------------------------------------------------------------------------------------
// Restarts.

void SimulationWindow::restartProcess() {
    stepModel();
    if (k_.restartValues.empty()) {
        el(PS::ProcessVariable1) = k_.restartPV;
        el(PS::SetPoint1) = k_.restartPV;
        el(PS::ControllerOutput1) = k_.restartCO;
        el(PS::Disturbance1) = k_.restartD;
    } else {
        for (const auto& [element, value] : k_.restartValues)
            el(element) = value;
    }
    if (k_.restartTakesSecondStep)
        stepModel();
}

void SimulationWindow::RestartKeepingValues() { restartKeepingValues(); }

void SimulationWindow::restartKeepingValues() {
    // The running settings of every loop, taken before the restart.
    std::vector<ControllerArray> working;
    for (const Loop& l : k_.loops) {
        working.emplace_back("MyController1Array");
        l.controller().SaveControllerState(working.back());
    }
    // The controller's sample time is kept: the model's initialisation sets T to its own start value.
    const double T = el(PS::SampleTime);
    el(PS::SimTime) = 0.0;
    restartProcess();
    el(PS::SampleTime) = T;
    setUpStripChart(true);
    showSetPointCurve(!loopManual(loop(0)));
    if (k_.restartBoxes.empty()) {
        if (txtU)
            platform::rewriteBox(*txtU, qs(GeneralFunctions::FormatByMagnitude(el(PS::ControllerOutput1))));
        if (QLabel* pv = pvLabel())
            pv->setText(qs(GeneralFunctions::FormatByMagnitude(el(PS::ProcessVariable1))));
        if (txtDist)
            platform::rewriteBox(*txtDist, qs(GeneralFunctions::FormatByMagnitude(el(PS::Disturbance1))));
    }
    for (const auto& [name, element] : k_.restartBoxes) {
        const QString text = qs(GeneralFunctions::FormatByMagnitude(el(element)));
        if (auto* l = findChild<QLabel*>(name))
            l->setText(text);
        else if (auto* e = findChild<QLineEdit*>(name))
            platform::rewriteBox(*e, text);
    }
    el(PS::SimTime) = k_.restartTime;
    simulation().restart();
    if (StripChart)
        blankVisibleLabels(StripChart->data(), "");
    restartControllersBumplessly(working);
    // The clock and the set-point box keep their texts until the next tick.
}

void SimulationWindow::restartControllersBumplessly(std::vector<ControllerArray>& working) {
    // A running controller restarts bumplessly: one manual sample from the new state, then its own type again.
    // Each loop's disturbance input is read before any loop runs (in a two-loop window the other loop's output).
    std::vector<double> disturbances;
    for (int n = 0; n < loopCount(); ++n)
        disturbances.push_back(el(loop(n).disturbanceElement));
    const double Dt = k_.restartControllerDt > 0.0 ? k_.restartControllerDt : el(PS::IntegrationStep);
    for (int n = 0; n < loopCount() && n < static_cast<int>(working.size()); ++n) {
        const Loop& l = loop(n);
        if (loopManual(l))
            continue;
        ControllerArray& W = working[static_cast<std::size_t>(n)];
        Controller& c = l.controller();
        const double type = cell(W, CA::ControllerType);
        cell(W, CA::ControllerType) = CA::Manual;
        c.LoadControllerState(W);
        double& d = disturbances[static_cast<std::size_t>(n)];
        c.CalcControllerOutput(el(PS::SampleTime), Dt, el(l.setPointElement), el(l.pvElement), d,
                               el(l.outputMinElement), el(l.outputMaxElement), el(l.outputElement));
        c.SaveControllerState(W);
        cell(W, CA::ControllerType) = type;
        c.LoadControllerState(W);
    }
}

void SimulationWindow::RestartWithDefaults() {
    for (const Loop& l : k_.loops)
        shell().*(l.keepValues) = false;
    if (k_.keepModel)
        shell().*(k_.keepModel) = false;
    Form_Load();
    NextPlotTime() = 0.0;
    if (StripChart)
        StripChart->data().apply();
    for (const Loop& l : k_.loops)
        shell().*(l.keepValues) = true;
    if (k_.keepModel)
        shell().*(k_.keepModel) = true;
}

} // namespace corvane
