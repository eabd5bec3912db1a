// The controller dialog round trip of every declared loop and the controller display.
#include "SimulationWindow.h"

#include "AdaptivePIDSchedule.h"
#include "ContDesignDMC.h"
#include "Controller.h"
#include "ControllerDesign.h"
#include "EntryFocus.h"
#include "FileTexts.h"
#include "NumberPattern.h"
#include "ProgramState.h"
#include "QtText.h"
#include "SchematicKit.h"
#include "Seams.h"
#include "StripChart.h"
#include "Ticker.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace corvane {

using kit::el;

namespace {

// The 16 time cells of the controller array that the dialog shows in its own time unit.
constexpr ControllerCell kTimeCells[] = {
    {4, 1},  {5, 1},                   // Ti, Td
    {17, 1}, {17, 2}, {17, 3},         // schedule Ti
    {18, 1}, {18, 2}, {18, 3},         // schedule Td
    {2, 4},  {3, 4},  {5, 4},  {6, 4}, // process model times
    {2, 5},  {3, 5},  {5, 5},  {6, 5}, // disturbance model times
};

void scaleTimeCells(ControllerArray& a, double factor) {
    if (factor == 1.0)
        return;
    for (const auto& c : kTimeCells)
        cell(a, c) = cell(a, c) * factor;
}

} // namespace

void SimulationWindow::controllerRoundTrip(int n) {
    if (n < 0 || n >= loopCount())
        return;
    const Loop& l = loop(n);
    RunState& r = run();
    Controller& c = l.controller();
    const bool was = Timer1->isEnabled();
    Timer1->setEnabled(false);
    const double T = el(PS::SampleTime);
    const double SP = el(l.setPointElement);

    ControllerArray W = designStartArray(n);
    scaleTimeCells(W, 1.0 / l.timeScale);
    beforeDesignDialog(n, W);

    const QString uUnit = l.designUUnit.isEmpty() ? qs(r.UUnit) : l.designUUnit;
    if (l.editsSecondaryLoop)
        r.EditingSecondaryLoop = -1;
    ControllerDesign::Constructor(W, T, SP, r.*(l.setPointMin), r.*(l.setPointMax), r.*(l.lowAlarm), r.*(l.highAlarm),
                                  l.timeUnit, qs(r.YUnit), uUnit, WindowPIDSampleTime, WindowSampledDataSampleTime,
                                  cell(W, CA::DMCSampleTime), l.multipleControllers ? 1 : 0);
    AdaptivePIDSchedule schedule(dialogHost());
    schedule.setObjectName(QStringLiteral("AdaptivePIDSchedule"));
    schedule.Constructor(W, SP, r.*(l.setPointMin), r.*(l.setPointMax), l.timeUnit, qs(r.YUnit), uUnit);
    ControllerDesign::setScheduleDialog(&schedule);

    ControllerDesign& dlg = ControllerDesign::form();
    if (!l.processModelCaption.isEmpty())
        dlg.Label7(0)->setText(l.processModelCaption);
    if (!l.otherModelCaption.isEmpty())
        dlg.Label7(1)->setText(l.otherModelCaption);
    showOverHost(dlg);

    double dmcT = cell(W, CA::DMCSampleTime);
    ControllerDesign::GetTuning(W, el(PS::SampleTime), el(l.setPointElement), r.*(l.lowAlarm), r.*(l.highAlarm),
                                WindowPIDSampleTime, WindowSampledDataSampleTime, dmcT);
    cell(W, CA::DMCSampleTime) = dmcT;
    ControllerDesign::setScheduleDialog(nullptr);
    schedule.GetSettings(W);
    if (l.editsSecondaryLoop)
        r.EditingSecondaryLoop = 0;
    scaleTimeCells(W, l.timeScale);
    afterDesignDialog(n, W);
    c.LoadControllerState(W);
    controllers().*(l.stored) = W;
    if (k_.oneDMCForBothLoops)
        alignOtherLoop(n, W);
    if (l.copiesActionToElement1)
        el(PS::ControllerAction1) = cell(W, CA::Action);
    // Every loop is described again, since the dialog may have changed what the loops share (the sample time);
    // the dialog's own loop last, so the working description is its.
    for (int m = 0; m < loopCount(); ++m)
        if (m != n && loop(m).controller)
            files_->describeController(loop(m).describeIndex);
    files_->describeController(l.describeIndex);
    UpdateControllerDisplay();
    writeLiveDataHeader();
    if (QLineEdit* sp = entryBox(l.continueAutomatic))
        platform::rewriteBox(*sp, qs(formatPattern(el(l.setPointElement), "##0.0")));
    if (unloaded_)
        return;
    Timer1->setEnabled(was);
    syncRunButtons();
    RefreshTimer->setEnabled(true);
    Form_Activate();
}

namespace {
// The DMC settings both loops share: rows 1 to 15 of columns 6 and 7.
void copyDMCColumns(const ControllerArray& from, ControllerArray& to) {
    for (int row = 1; row <= 15; ++row)
        for (int col : {6, 7})
            to(row, col) = from(row, col);
}
} // namespace

void SimulationWindow::alignOtherLoop(int n, const ControllerArray& W) {
    if (loopCount() != 2)
        return;
    const Loop& m = loop(1 - n);
    Controller& other = m.controller();
    ControllerArray& stored = controllers().*(m.stored);
    if (cell(W, CA::ControllerType) == CA::DMC) {
        other.SaveControllerState(stored);
        cell(stored, CA::ControllerType) = CA::DMC;
        copyDMCColumns(W, stored);
    } else if (other.GetControllerType() == CA::DMC) {
        // Left at DMC the other loop would keep a DMC type that its own controller cannot run.
        other.SaveControllerState(stored);
        cell(stored, CA::ControllerType) = CA::Manual;
        cell(stored, CA::Bias) = el(m.biasElement);
    } else {
        return;
    }
    other.LoadControllerState(stored);
}

void SimulationWindow::cmdDMC_Click() {
    if (loopCount() != 2)
        return;
    withTimerHeld([this] {
        RunState& r = run();
        const Loop& l1 = loop(0);
        const Loop& l2 = loop(1);
        const double T = el(PS::SampleTime), sp1 = el(l1.setPointElement), sp2 = el(l2.setPointElement);
        ControllerArray A = designStartArray(0);
        ContDesignDMC::Constructor(A, T, sp1, r.SetPoint1Min, r.SetPoint1Max, sp2, r.SetPoint2Min, r.SetPoint2Max,
                                   r.LowAlarm1, r.HiAlarm1, QStringLiteral("time units"), qs(r.YUnit), qs(r.YUnit), 0.0,
                                   cell(A, CA::DMCSampleTime), QStringLiteral("Set Point 1"),
                                   QStringLiteral("Set Point 2"));
        showOverHost(ContDesignDMC::form());
        double pidT = 0.0;
        double dmcT = cell(A, CA::DMCSampleTime);
        ContDesignDMC::GetTuning(A, el(PS::SampleTime), el(l1.setPointElement), el(l2.setPointElement), r.LowAlarm1,
                                 r.HiAlarm1, pidT, dmcT);
        cell(A, CA::DMCSampleTime) = dmcT;
        el(PS::SampleTime) = snapToStep(el(PS::SampleTime), el(PS::IntegrationStep));
        l1.controller().LoadControllerState(A);
        controllers().*(l1.stored) = A;
        // Loop 2 follows loop 1 only after Done (a Cancel hands back loop 1's own type, which loop 2 must not
        // take); it keeps its own DMC sample time cell.
        if (cell(A, CA::DesignOutcome) == 0) {
            ControllerArray B("MyController1Array");
            l2.controller().SaveControllerState(B);
            cell(B, CA::ControllerType) = cell(A, CA::ControllerType);
            cell(B, CA::DesignOutcome) = cell(A, CA::DesignOutcome);
            copyDMCColumns(A, B);
            if (cell(B, CA::ControllerType) == CA::Manual)
                cell(B, CA::Bias) = el(l2.biasElement);
            l2.controller().LoadControllerState(B);
            controllers().*(l2.stored) = B;
        }
        if (l1.copiesActionToElement1)
            el(PS::ControllerAction1) = cell(A, CA::Action);
        files_->describeController(l1.describeIndex);
        files_->describeController(l2.describeIndex);
        UpdateControllerDisplay();
        writeLiveDataHeader();
        for (const Loop* l : {&l1, &l2})
            if (QLineEdit* sp = entryBox(l->continueDMC))
                platform::rewriteBox(*sp, qs(formatPattern(el(l->setPointElement), "##0.0")));
        RefreshTimer->setEnabled(true);
    });
}

void SimulationWindow::UpdateControllerDisplay() {
    showLoopModes();
    showFileStatus(fileStatus(), *files_, [this] { Form_Activate(); });
    // A load puts the model at rest: the next sample tells whether it runs.
    modelLeftOutWhy_.clear();
    lblController->setText(controllerCaption());
    afterControllerDisplay();
}

void SimulationWindow::showModelState() {
    QString why;
    for (int n = 0; n < loopCount() && why.isEmpty(); ++n) {
        if (!loop(n).controller)
            continue;
        switch (loop(n).controller().modelStatus()) {
        case ModelStatus::DeadTimeTooLong:
            why = QStringLiteral("dead time beyond the delay line");
            break;
        case ModelStatus::TooManySubSteps:
            why = QStringLiteral("too many steps per sample");
            break;
        case ModelStatus::ZeroModelGain:
            why = QStringLiteral("model gain 0");
            break;
        default:
            break;
        }
    }
    // The caption changes with the reason, not only when the model stops or runs again.
    if (why == modelLeftOutWhy_)
        return;
    modelLeftOutWhy_ = why;
    lblController->setText(why.isEmpty() ? controllerCaption() : QStringLiteral("PID, its model left out: ") + why);
}

void SimulationWindow::writeLiveDataHeader() {
    const bool recording = !noFile(shell().LiveDataPath);
    files_->writeLiveDataHeader();
    showRecordingEnded(recording);
}

void SimulationWindow::recordingEnded() { showRecordingEnded(true); }

void SimulationWindow::showRecordingEnded(bool wasRecording) {
    if (!wasRecording || !noFile(shell().LiveDataPath) || unloaded_)
        return;
    UpdateControllerDisplay();
}

void SimulationWindow::showLoopModes() {
    // Per loop: the output box is open in manual mode only; an automatic loop's output forcing signal ends.
    for (const EntryRow& e : boxes_) {
        if (e.use != EntryRow::Use::ManualOnly)
            continue;
        const bool manual = rowLoopManual(e);
        e.box->setReadOnly(!manual);
        e.box->setFocusPolicy(manual || !k_.lockedOutputLeavesTabOrder ? Qt::StrongFocus : Qt::ClickFocus);
        kit::setColours(e.box, manual ? kit::kBrightWhite : kit::kButtonFace, kit::kBlack);
        // A box that never ends its signal by a typed value keeps it in every mode too.
        if (!manual && k_.automaticEndsOutputSignal && e.cancel != EntryRow::Cancel::Never) {
            run().SignalSettings(e.signalRow, SS::Mode) = 0;
            handSignalsOver();
        }
    }
    const short t = loopType(loop(0));
    const bool manual = t == CA::Manual;
    // The menu items that open loop 1's output dialog follow its box.
    if (QAction* a = menus_.action("mnuParameters", 2))
        a->setEnabled(manual);
    if (QAction* a = menus_.action("mnuFloating1", 5))
        a->setEnabled(manual);
    showSetPointCurve(!manual);
    showControllerMode(t);
    // A mode's parts (set-point arrows, boxes, captions) stay on the board, and the window lays itself out again
    // for a board that grew.
    placeBoard();
    Form_Resize();
}

QString SimulationWindow::controllerCaption() const { return qs(run().Controller1Description[0]); }

FileStatusBlock SimulationWindow::fileStatus() const {
    return FileStatusBlock{lblFile, Toolbar1Buttons[ToolIndex::Save], menus_.action("mnuFile", 1)};
}

void SimulationWindow::showSetPointCurve(bool on) {
    // The set point is left out of the chart while the loop is manual (it only repeats the PV then). The chart
    // shows a curve by its colour; a hidden curve takes the graph's background colour.
    setPointShown_ = on;
    if (!StripChart)
        return;
    plot::StripChartData& d = StripChart->data();
    const plot::Rgb yellow{255, 255, 0};
    const plot::Rgb want = on ? yellow : d.graphBackColor;
    if (!(d.subsetColor(0) == want)) {
        d.setSubsetColor(0, want);
        d.apply();
    }
}

} // namespace corvane
