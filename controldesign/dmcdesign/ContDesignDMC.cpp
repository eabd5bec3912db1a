/*
 * Runs the modal dialog that edits the DMC settings of one loop or two coupled loops. One window
 * is current at a time, while the working values sit in a static state that outlives it, since
 * Cancel removes the window before GetTuning runs. Constructor stores the caller's values, loads
 * the window and fills it, and the caller then shows it. Done reads the boxes back, checks them
 * and hides the window; Cancel marks the outcome and unloads it. GetTuning comes last: it hands
 * over the result and, after Done, unloads the window.
 */
#include "ContDesignDMC.h"

#include "BitmapTransparency.h"
#include "ControllerDesignGeometry.h"
#include "Convert.h"
#include "DMCConstraints.h"
#include "DesignControls.h"
#include "DialogControls.h"
#include "FormGeometry.h"
#include "Help.h"
#include "KeyPress.h"
#include "Look.h"
#include "ModuleResets.h"
#include "NumberPattern.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "Seams.h"
#include "ShownValue.h"
#include "StepResponseDialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <exception>
#include <vector>

namespace corvane {

using namespace design;
using namespace design::geometry;
using dialogs::button;
using dialogs::frame;
using dialogs::indexed;
using dialogs::label;
using dialogs::twOf;
using dialogs::warn;

namespace {

// The window as designed, before the DMC arrangement sizes it.
constexpr double kDesignedWidth = 10590, kDesignedHeight = 6960;
// Rows of the left panel: sample time, set point 1, set point 2.
constexpr double kRowTop[3] = {860, 1205, 1545};

// The QPointer turns null by itself when the window is deleted, so a stale pointer is not handed
// out. The first call also registers the reset; state() does the same, because either of the two
// may be touched first.
QPointer<ContDesignDMC>& current() {
    static QPointer<ContDesignDMC> w;
    [[maybe_unused]] static const bool registered = registerModuleReset(&ContDesignDMC::resetWorkingState);
    return w;
}

// Moves a control and keeps its size; ShowDMCLayout relies on this when it measures the same
// controls again on its next run.
void moveTw(QWidget* w, double L, double T) {
    const TwRect r = twOf(w);
    placeTw(w, TwRect{L, T, r.W, r.H});
}

// An entry box; a click into it selects its whole text, so that typing replaces the entry.
QLineEdit* box(QWidget* parent, const QString& name, const TwRect& r) {
    QLineEdit* b = dialogs::box(parent, name, r);
    dialogs::selectOnClick(b);
    return b;
}

} // namespace

// ---------------------------------------------------------------- the opening

ContDesignDMCState& ContDesignDMC::state() {
    // Static rather than a member of the window: GetTuning still needs the outcome and the given
    // sample times after Cancel has unloaded the window.
    static ContDesignDMCState s;
    [[maybe_unused]] static const bool registered = registerModuleReset(&ContDesignDMC::resetWorkingState);
    return s;
}

void ContDesignDMC::resetWorkingState() {
    if (ContDesignDMC* w = current()) {
        // Set before the window goes, so that a late close event does not run CancelBtn_Click and
        // write a cancel mark into the fresh state.
        w->unloading_ = true;
        w->hide();
        w->deleteLater();
        // deleteLater only schedules the deletion. Clearing the pointer at once makes the next
        // form() build a new window instead of returning the dying one.
        current() = nullptr;
    }
    state() = ContDesignDMCState{};
}

bool ContDesignDMC::isLoaded() { return current() != nullptr; }

ContDesignDMC& ContDesignDMC::form() {
    if (!current()) {
        // The constructor builds and connects the controls, and Form_Load then fills the lists.
        // The pointer is set in between, so the window already counts as loaded while Form_Load
        // runs.
        current() = new ContDesignDMC();
        current()->Form_Load();
    }
    return *current();
}

int ContDesignDMC::processKind() const {
    // A stored kind that does not fit an int counts as kind 0.
    return RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0);
}

void ContDesignDMC::Constructor(ControllerArray& MyController1Array, double MySampleTime, double MySetPoint1,
                                double MySetPoint1Min, double MySetPoint1Max, double MySetPoint2, double MySetPoint2Min,
                                double MySetPoint2Max, double MyLowAlarm, double MyHiAlarm, const QString& MyTimeUnit,
                                const QString& MyY1Unit, const QString& MyY2Unit, double MyPIDSampleTime,
                                double MyDMCSampleTime, const QString& MySetPoint1Name,
                                const QString& MySetPoint2Name) {
    DMCDesignCallerValues v;
    v.MySampleTime = MySampleTime;
    v.MySetPoint1 = MySetPoint1;
    v.MySetPoint1Min = MySetPoint1Min;
    v.MySetPoint1Max = MySetPoint1Max;
    v.MySetPoint2 = MySetPoint2;
    v.MySetPoint2Min = MySetPoint2Min;
    v.MySetPoint2Max = MySetPoint2Max;
    v.MyLowAlarm = MyLowAlarm;
    v.MyHiAlarm = MyHiAlarm;
    v.MyTimeUnit = MyTimeUnit.toStdString();
    v.MyY1Unit = MyY1Unit.toStdString();
    v.MyY2Unit = MyY2Unit.toStdString();
    v.MyPIDSampleTime = MyPIDSampleTime;
    v.MyDMCSampleTime = MyDMCSampleTime;
    v.MySetPoint1Name = MySetPoint1Name.toStdString();
    v.MySetPoint2Name = MySetPoint2Name.toStdString();

    // The same reading as processKind(), done here because the sample times must be converted
    // before form() may create the window.
    const int kind = RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0);
    auto& s = state();
    // 1, 2: the sample times.
    beginDMCConstructor(s, v, kind);
    // 3: the first touch of a control loads the window.
    ContDesignDMC& f = form();
    // A first showing only. FillFields later selects the controller type, and cmbMainType_Click
    // then puts the DMC sample time in this box if it is not 0.
    dialogs::showValue(*f.txtSam, s.SampleTime);
    // 4: the set-point captions.
    f.Label1[4]->setText(MySetPoint1Name);
    f.Label1[5]->setText(MySetPoint2Name);
    // 4 to 7: the values, the loop counts, the record's DMC settings and the outcome mark.
    auto& c = controllers();
    // Must come after beginDMCConstructor and before FillFields, which shows what is loaded here.
    // It also sets the shared loop counts that GetTuning uses to decide how many columns to write
    // back.
    finishDMCConstructor(s, MyController1Array, v, kind, c.DMCNumU, c.DMCNumY, c.DMCNumD);
    // 8.
    f.FillFields();
}

void ContDesignDMC::GetTuning(ControllerArray& MyController1Array, double& MySampleTime, double& MySetPoint1,
                              double& MySetPoint2, double& MyLowAlarm, double& MyHiAlarm, double& MyPIDSampleTime,
                              double& MyDMCSampleTime) {
    const int kind = RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0);
    DMCDesignTuningValues out;
    const auto& c = controllers();
    // Reads the state, not the controls, so it works whether the window is still hidden after Done
    // or already gone after Cancel.
    const bool accepted = storeDMCTuning(state(), MyController1Array, out, kind, c.DMCNumU, c.DMCNumY);
    // The three sample times go back in both cases: after Cancel they are the caller's own, after
    // Done the edited ones. The remaining arguments change only after Done.
    MySampleTime = out.MySampleTime;
    MyPIDSampleTime = out.MyPIDSampleTime;
    MyDMCSampleTime = out.MyDMCSampleTime;
    if (!accepted)
        return; // Cancel: the window is already gone
    MySetPoint1 = out.MySetPoint1;
    MySetPoint2 = out.MySetPoint2;
    MyHiAlarm = out.MyHiAlarm;
    MyLowAlarm = out.MyLowAlarm;
    // Done has only hidden the window; it is unloaded here, once its values are handed over.
    if (ContDesignDMC* w = current())
        w->Form_Unload();
}

void ContDesignDMC::FillFields() {
    // The reference sees changes made on the way: selecting the controller type below already runs
    // cmbMainType_Click, which may replace SampleTime with DMCSampleTime. With a general time of 1
    // and a DMC time of 5, the box ends up showing 5.
    auto& s = state();
    // 1: the controller list; a loop of any type but DMC opens on "Manual Mode".
    setListIndex(cmbMainType, s.ControllerType == kDMC ? 1 : 0);
    // 2: sample time, set points and alarms.
    dialogs::showValue(*txtSam, s.SampleTime);
    dialogs::showValue(*txtSet1, s.SetPoint1);
    Set1Unit->setText(qs(s.Y1UnitText));
    dialogs::showValue(*txtSet2, s.SetPoint2);
    Set2Unit->setText(qs(s.Y2UnitText));
    // The alarm boxes are filled although ShowDMCLayout hides their frame. Nothing reads them
    // back, so the alarms return to the caller as they came.
    dialogs::showValue(*txtHiAlarm, s.HiAlarm);
    dialogs::showValue(*txtLowAlarm, s.LowAlarm);
    LowAlarmUnit->setText(qs(s.Y1UnitText));
    // 3, 4: the DMC parameters.
    showDMCBoxes(dmcBoxes(), s);
    // 5: the constraint switch, exactly two entries; any switch value but 0 is "ON".
    {
        // Without the blocker, clearing the list or adding its first entry would change the index
        // and run cmbConstraints_Click, which would set ConstraintsOn to 0 before it is read
        // below.
        const QSignalBlocker b(cmbConstraints);
        cmbConstraints->clear();
        cmbConstraints->addItem(platform::resString(1160));
        cmbConstraints->addItem(platform::resString(1161));
        cmbConstraints->setCurrentIndex(-1);
    }
    // The click handler run by setListIndex stores the index, so a loaded switch value of 5
    // becomes 1 in the state.
    setListIndex(cmbConstraints, s.ConstraintsOn != 0 ? 1 : 0);
}

// ---------------------------------------------------------------- load, activation, size, unload

void ContDesignDMC::Form_Load() {
    const int kind = processKind();
    setWindowIcon(platform::pictureIcon(kWindowIcon));
    const bool custom = PK::customProcess(kind);
    if (custom) {
        // The hint shows the same integration step that txtSam_KeyPress passes to the sample time
        // limits.
        const double dt = run().ProcessState.element(PS::IntegrationStep);
        SamMin->setText(QStringLiteral("  (minimum = ") + qs(formatPattern(dt, "##0.0####")) + QStringLiteral(")"));
        SamMin->show();
    } else {
        SamMin->hide();
    }
    SamUnit->setText(custom ? QStringLiteral("time units") : QStringLiteral("sec"));
    {
        // The handlers are already connected. Unblocked, the first entry added would become
        // current and cmbMainType_Click would overwrite the controller type with Manual.
        const QSignalBlocker b(cmbMainType);
        cmbMainType->clear();
        cmbMainType->addItem(platform::resString(1000));
        cmbMainType->addItem(platform::resString(1005));
        // Leaves nothing selected; FillFields makes the choice once the record has been read.
        cmbMainType->setCurrentIndex(-1);
    }
    cmdHelp->setIcon(platform::pictureIcon(kHelpPicture));
    // During Constructor this is still the type left by the previous opening, because the record
    // is loaded after the window. The layout does not depend on that: FillFields selects a type,
    // and cmbMainType_Click lays the dialog out again.
    const short type = state().ControllerType;
    if (type == kManual || type == kDMC)
        ShowDMCLayout();
    SetTabOrder();
}

// Runs at every show and again after the constraints dialog, so it must stay repeatable. It
// rebuilds the layout and tab order but leaves the boxes alone, which keeps entries not yet read
// by Done.
void ContDesignDMC::Form_Activate() {
    cmdHelp->setIcon(platform::pictureIcon(kHelpPicture));
    const short type = state().ControllerType;
    if (type == kManual || type == kDMC)
        ShowDMCLayout();
    SetTabOrder();
}

void ContDesignDMC::Form_Resize() {
    const double w = form::outerRectTw(*this).W;
    const TwRect inner = toTwRect(rect());
    // The bar sticks to the bottom edge. The buttons are its children, so their top is 0 and they
    // meet at half the window width, Done ending where Cancel begins.
    placeTw(picStatusBar, TwRect{0, inner.H - kButtonHeight, inner.W, kButtonHeight});
    moveTw(DoneBtn, w / 2 - twOf(DoneBtn).W, 0);
    moveTw(CancelBtn, w / 2, 0);
}

void ContDesignDMC::Form_Unload() {
    // The window goes; the working values stay for the next opening. The dialog opens no file, so it closes
    // none.
    unloading_ = true;
    // Calls the base class directly because reject() is empty here. After Cancel this ends the
    // caller's modal show.
    QDialog::done(QDialog::Rejected);
    // Cleared only if it still names this window, so that unloading an old window cannot drop a
    // newer one.
    if (current() == this)
        current() = nullptr;
    // Deferred because this often runs inside an event of the window itself, such as the Cancel
    // click or the close box; deleting at once would destroy the object under its own handler.
    deleteLater();
}

void ContDesignDMC::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void ContDesignDMC::closeEvent(QCloseEvent* e) {
    // The close box is Cancel: nothing that was not validated goes back.
    e->accept();
    // While the window is unloading, a further close must not run Cancel again: it would replace
    // the outcome of an accepted Done with a cancel mark.
    if (!unloading_)
        CancelBtn_Click();
}

void ContDesignDMC::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void ContDesignDMC::keyPressEvent(QKeyEvent* e) {
    // Enter does not end the dialog; Esc is the close box, which is Cancel.
    if (!dialogs::dialogEndKey(*this, e))
        QDialog::keyPressEvent(e);
}

// Left empty so that Qt's own ways of rejecting a dialog cannot close it past CancelBtn_Click,
// which sets the outcome that GetTuning reports.
void ContDesignDMC::reject() {}

// ---------------------------------------------------------------- lists

void ContDesignDMC::setListIndex(QComboBox* list, int index) {
    {
        // Qt signals only a changed index. Blocking the signal and calling the handler by hand
        // makes it run exactly once, even when the index stays the same.
        const QSignalBlocker b(list);
        list->setCurrentIndex(index);
    }
    if (list == cmbMainType)
        cmbMainType_Click();
    else if (list == cmbConstraints)
        cmbConstraints_Click();
}

void ContDesignDMC::cmbMainType_Click() {
    auto& s = state();
    // An index below 0 means that nothing is selected; the stored type then stays.
    const int index = cmbMainType->currentIndex();
    if (index < 0)
        return;
    s.ControllerType = index == 0 ? kManual : kDMC;
    ShowDMCLayout();
    // The dialog opens on the DMC sample time whenever one is stored.
    if (s.DMCSampleTime != 0) {
        showSampleTime(s.DMCSampleTime);
    } else {
        // With no DMC sample time stored, the general one is shown and becomes the DMC one, so
        // both agree from here on.
        dialogs::showValue(*txtSam, s.SampleTime);
        s.DMCSampleTime = s.SampleTime;
    }
}

// Index 1 is on; index 0 and an empty selection both count as off.
void ContDesignDMC::cmbConstraints_Click() { state().ConstraintsOn = cmbConstraints->currentIndex() > 0 ? 1 : 0; }

void ContDesignDMC::showSampleTime(double value) {
    state().SampleTime = value;
    dialogs::showValue(*txtSam, value);
}

// ---------------------------------------------------------------- arrangement

void ContDesignDMC::setDialogSizeTw(double widthTw, double heightTw) {
    // Form_Resize is called by hand below because Qt holds back the resize event of a hidden
    // window until it is shown, while ShowDMCLayout needs the bar and buttons in place at once.
    form::setFixedOuterSizeTw(*this, widthTw, heightTw);
    Form_Resize();
}

void ContDesignDMC::ShowDMCLayout() {
    // The window size follows from the alarm frame, even though that frame is hidden. The frame is
    // only moved below, not resized, so repeated runs arrive at the same window size.
    const TwRect alarm = twOf(frmAlarm);
    // 1 to 3: the size of the DMC arrangement; the alarms are never edited here.
    const double width = alarm.W + kNarrowExtra;
    pnlDMC->show();
    pnlDMC->raise();
    frmAlarm->hide();
    setDialogSizeTw(width, alarm.H + kHeightExtra);
    // Read back after sizing, so that the left panel follows the height the window really got. The
    // panel ends above the button bar, which is why the height of Done is taken off.
    const double height = form::outerRectTw(*this).H;
    const TwRect pid = twOf(pnlPID);
    placeTw(pnlPID, TwRect{pid.L, pid.T, pid.W, height - twOf(DoneBtn).H - 400});
    // 4, 5: the DMC panel below the second set point, the alarm frame below that.
    const TwRect set2 = twOf(txtSet2);
    // Centred in the window and then shifted 50 twips left: for a width of 6000 and a panel 5000
    // wide, the left edge is 3000 - 2500 - 50 = 450.
    const TwRect dmc = twOf(pnlDMC);
    moveTw(pnlDMC, width / 2 - dmc.W / 2 - 50, set2.T + set2.H + 50);
    moveTw(frmAlarm, alarm.L, twOf(pnlDMC).T + dmc.H + 50);
    // 6: the buttons.
    moveTw(DoneBtn, width / 2 - twOf(DoneBtn).W, 0);
    // Placed from where Done now stands, so the two buttons touch.
    moveTw(CancelBtn, twOf(DoneBtn).L + twOf(DoneBtn).W, 0);
    // 7: one or two loops.
    showDMCLoops(PK::coupled2x2(processKind()), dmcParameters);
}

void ContDesignDMC::SetTabOrder() {
    // Tab passes over hidden or disabled controls, so the second loop's boxes and the alarm boxes
    // can stay in the list whatever the layout shows.
    const std::vector<QWidget*> order{cmbMainType,
                                      cmdHelp,
                                      txtSam,
                                      txtSet1,
                                      txtSet2,
                                      txtModelHor,
                                      txtPredictionHor,
                                      txtControlHor,
                                      txtLambda[0],
                                      txtLambda[1],
                                      txtGamma[0],
                                      txtGamma[1],
                                      btnGenerateStepResponse,
                                      cmbConstraints,
                                      btnConstraints,
                                      txtHiAlarm,
                                      txtLowAlarm,
                                      DoneBtn,
                                      CancelBtn};
    // Qt takes the order pair by pair. The pairs must run from front to back, since each one
    // builds on the place the previous one gave its first widget.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    picStatusBar->setFocusPolicy(Qt::NoFocus);
}

// ---------------------------------------------------------------- entry boxes

void ContDesignDMC::realKeyPress(QLineEdit& box, int& KeyAscii, double& value, const FieldLimits& limits) {
    // Adds the dialog's shared refusal flag, so that a refusal in one of the real-number boxes is
    // seen by DoneBtn_Click.
    design::realKeyPress(box, KeyAscii, value, limits, state().EntryRefused);
}

void ContDesignDMC::txtSam_KeyPress(int& KeyAscii) {
    // A copy: an accepted entry changes only the box; Done takes it from there.
    double copy = state().SampleTime;
    // The limits depend on the process kind and the integration step, and are worked out afresh at
    // each key.
    realKeyPress(*txtSam, KeyAscii, copy,
                 sampleTimeLimits(processKind(), run().ProcessState.element(PS::IntegrationStep)));
}

void ContDesignDMC::txtSet1_KeyPress(int& KeyAscii) {
    const auto& s = state();
    // A copy for the same reason as in txtSam_KeyPress: an entry accepted with Enter must not
    // change the set point before Done reads it.
    double copy = s.SetPoint1;
    // The caption that Constructor took from the caller names the field, and the range is the
    // caller's own.
    realKeyPress(*txtSet1, KeyAscii, copy,
                 FieldLimits{Label1[4]->text().toStdString(), s.SetPoint1Min, s.SetPoint1Max});
}

void ContDesignDMC::txtSet2_KeyPress(int& KeyAscii) {
    const auto& s = state();
    double copy = s.SetPoint2;
    realKeyPress(*txtSet2, KeyAscii, copy,
                 FieldLimits{Label1[5]->text().toStdString(), s.SetPoint2Min, s.SetPoint2Max});
}

void ContDesignDMC::txtModelHor_KeyPress(int& KeyAscii) {
    // Unlike the sample time and set-point handlers, this and the other DMC handlers pass the
    // working state itself and not a copy. The index 0 has no meaning for a horizon, which belongs
    // to no single loop.
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::ModelHorizon, 0, KeyAscii, state(),
                           state().EntryRefused);
}

void ContDesignDMC::txtPredictionHor_KeyPress(int& KeyAscii) {
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::PredictionHorizon, 0, KeyAscii, state(),
                           state().EntryRefused);
}

void ContDesignDMC::txtControlHor_KeyPress(int& KeyAscii) {
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::ControlHorizon, 0, KeyAscii, state(),
                           state().EntryRefused);
}

void ContDesignDMC::txtLambda_KeyPress(int Index, int& KeyAscii) {
    // Index 0 is the box of loop 1 and index 1 that of loop 2, matching Lambda(1) and Lambda(2) in
    // the state.
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::Lambda, Index, KeyAscii, state(), state().EntryRefused);
}

void ContDesignDMC::txtGamma_KeyPress(int Index, int& KeyAscii) {
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::Gamma, Index, KeyAscii, state(), state().EntryRefused);
}

// ---------------------------------------------------------------- read-back, Done and Cancel

void ContDesignDMC::ReadDMCFields() {
    auto& s = state();
    // Each box gets its Enter before it is read, which runs its key handler and so its limit
    // check. A refusal does not stop the reading: the remaining boxes are still read, and
    // DoneBtn_Click looks at the flag once at the end.
    commit(txtSam);
    s.SampleTime = dialogs::boxNumber(*txtSam);
    // The one sample time box serves both values. PIDSampleTime is not touched and goes back as it
    // came.
    s.DMCSampleTime = s.SampleTime;
    commit(txtSet1);
    s.SetPoint1 = dialogs::boxNumber(*txtSet1);
    commit(txtSet2);
    s.SetPoint2 = dialogs::boxNumber(*txtSet2);
    readDMCBoxes(dmcBoxes(), s);
    s.ConstraintsOn = cmbConstraints->currentIndex() > 0 ? 1 : 0;
}

void ContDesignDMC::DoneBtn_Click() {
    try {
        auto& s = state();
        // Must be cleared before ReadDMCFields: a refusal left over from an earlier key press
        // would otherwise block a valid Done.
        s.EntryRefused = 0;
        // Set before the checks, so it is already true when an entry is refused and the window
        // stays open. CancelBtn_Click therefore has to take it back.
        s.AcceptEdits = true;
        s.AlarmOrderError = 0;
        s.ControllerType = cmbMainType->currentIndex() > 0 ? kDMC : kManual;
        // storeDMCTuning writes this into the record as the dialog's own value.
        s.ModelStep = run().ProcessState.element(PS::IntegrationStep);
        ReadDMCFields();
        // The alarms are not edited here (their boxes stay hidden), so their order is not tested: alarms
        // handed in out of order must not lock the dialog.
        if (s.EntryRefused == -1)
            return;
        bool constraintsInvalid = false;
        // Constraints are checked only for DMC, so faulty ones do not keep a loop in Manual from
        // being accepted. Each fault gets its own message before Done gives up, so the user sees
        // them all in one go.
        if (s.ControllerType == kDMC) {
            for (DoneMessage m : dmcConstraintFaults(s)) {
                warn(doneMessageText(m));
                constraintsInvalid = true;
            }
        }
        if (constraintsInvalid)
            return;
        s.CancelMark = 0;
        accept(); // hides the dialog: the caller's modal show returns and GetTuning hands the values back
    } catch (const std::exception& e) {
        // accept() is the last step, so an exception thrown before it leaves the window open with
        // its entries, and the user can try again.
        platform::MsgBox(QString::fromLocal8Bit(e.what()));
    }
}

void ContDesignDMC::CancelBtn_Click() {
    auto& s = state();
    // Both marks must be set before Form_Unload, which ends the caller's modal show; GetTuning
    // then finds them in the state. A refused Done may have left AcceptEdits true, which would
    // make this Cancel count as accepted.
    s.CancelMark = 1.0;
    s.AcceptEdits = false;
    Form_Unload();
}

// ---------------------------------------------------------------- hand-offs

void ContDesignDMC::btnConstraints_Click() {
    // The constraints dialog gets the working state itself, so what it stores there is what Done
    // checks and GetTuning returns.
    DMCConstraints::Edit(state(), this);
    // Called by hand because this window stayed visible behind the other one, so no show event
    // runs it.
    Form_Activate();
}

void ContDesignDMC::btnGenerateStepResponse_Click() { specifyStepResponseModel(form::outerRectTw(*this)); }

void ContDesignDMC::cmdHelp_Click() { platform::ShowHelp(160); }

// ---------------------------------------------------------------- controls

ContDesignDMC::ContDesignDMC() : QDialog(nullptr) {
    setObjectName(QStringLiteral("ContDesignDMC"));
    platform::helpOnF1(*this, [this] { cmdHelp_Click(); });
    setWindowTitle(QStringLiteral("Controller Design"));
    platform::setFixedDialogFlags(*this);
    form::setFixedOuterSizeTw(*this, kDesignedWidth, kDesignedHeight);
    // The controls must exist before they are connected, and both must be done before Form_Load,
    // which fills the lists behind signal blockers.
    buildControls();
    connectHandlers();
    // Places the bar and buttons now, since the resize event caused above reaches the window only
    // when it is shown.
    Form_Resize();
}

void ContDesignDMC::buildControls() {
    // The left panel: controller list, sample time, the two set points, the alarms.
    pnlPID = make<QFrame>(this, QStringLiteral("pnlPID"), kPnlPID);
    pnlPID->setFrameStyle(QFrame::Panel | QFrame::Raised);
    lblController =
        label(pnlPID, QStringLiteral("lblController"), QStringLiteral("Controller:"), TwRect{450, 225, 1100, 225});
    cmbMainType = make<QComboBox>(pnlPID, QStringLiteral("cmbMainType"), TwRect{450, 470, 4035, 315});
    cmdHelp = make<QToolButton>(pnlPID, QStringLiteral("cmdHelp"), TwRect{4560, 470, 315, 315});
    cmdHelp->setAutoRaise(false);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Captions sit 30 twips below the top of their row, so that their text lines up with the box:
    // 860 + 30 = 890 for the sample time. The text is set in Form_Load, as it depends on the
    // process.
    SamMin = label(pnlPID, QStringLiteral("SamMin"), QString(), TwRect{105, kRowTop[0] + 30, 1830, 225});
    lblSam = label(pnlPID, QStringLiteral("lblSam"), QStringLiteral("Sample Time"),
                   TwRect{1560, kRowTop[0] + 30, 1320, 225}, right);
    txtSam = box(pnlPID, QStringLiteral("txtSam"), TwRect{kBoxLeft, kRowTop[0], kBoxWidth, kBoxHeight});
    SamUnit = label(pnlPID, QStringLiteral("SamUnit"), QString(), TwRect{3720, kRowTop[0] + 30, 1300, 225});
    // Placeholder captions: Constructor replaces them with the caller's set-point names, which the
    // key handlers then use to name the field.
    Label1[4] = label(pnlPID, indexed("Label1", 4), QStringLiteral("Set Point 1"),
                      TwRect{300, kRowTop[1] + 30, 2580, 225}, right);
    txtSet1 = box(pnlPID, QStringLiteral("txtSet1"), TwRect{kBoxLeft, kRowTop[1], kBoxWidth, kBoxHeight});
    Set1Unit = label(pnlPID, QStringLiteral("Set1Unit"), QString(), TwRect{3720, kRowTop[1] + 30, 1300, 225});
    Label1[5] = label(pnlPID, indexed("Label1", 5), QStringLiteral("Set Point 2"),
                      TwRect{300, kRowTop[2] + 30, 2580, 225}, right);
    txtSet2 = box(pnlPID, QStringLiteral("txtSet2"), TwRect{kBoxLeft, kRowTop[2], kBoxWidth, kBoxHeight});
    Set2Unit = label(pnlPID, QStringLiteral("Set2Unit"), QString(), TwRect{3720, kRowTop[2] + 30, 1300, 225});

    frmAlarm = frame(pnlPID, QStringLiteral("frmAlarm"), QString(), TwRect{105, 5780, 4920, kAlarmHeight});
    label(frmAlarm, QStringLiteral("lblHiAlarm"), QStringLiteral("Alarm:         High"), TwRect{120, 210, 1620, 255});
    txtHiAlarm = box(frmAlarm, QStringLiteral("txtHiAlarm"), TwRect{1785, 195, kBoxWidth, kBoxHeight});
    label(frmAlarm, QStringLiteral("lblLowAlarm"), QStringLiteral("Low"), TwRect{2580, 210, 510, 255}, right);
    txtLowAlarm = box(frmAlarm, QStringLiteral("txtLowAlarm"), TwRect{3135, 195, kBoxWidth, kBoxHeight});
    LowAlarmUnit = label(frmAlarm, QStringLiteral("LowAlarmUnit"), QString(), TwRect{3915, 210, 900, 255});

    // The DMC panel.
    pnlDMC = make<QFrame>(this, QStringLiteral("pnlDMC"), TwRect{0, kFrmAdaptivePID.T - 25, kDMCWidth, kDMCHeight});
    // The boxes stand right of the longest caption and its symbol; each symbol just after its caption.
    dmcParameters =
        buildDMCParameterFrame(pnlDMC, {.samplesName = "lblDMC",
                                        .columnNames = {"Label9(17)", "Label9(18)", "Label9(19)", "Label9(20)"},
                                        .boxLeft = 2700,
                                        .box2Left = 3540,
                                        .weightCaptionLeft = 90,
                                        .weightCaptionWidth = 2400});
    // These boxes come from the shared frame builder and not from the local box(), so selection on
    // click is added here.
    for (QLineEdit* b :
         {txtModelHor, txtPredictionHor, txtControlHor, txtLambda[0], txtLambda[1], txtGamma[0], txtGamma[1]})
        dialogs::selectOnClick(b);

    buildDMCPanelFrames(pnlDMC, frmDMCModel, btnGenerateStepResponse, frmConstraints, cmbConstraints, btnConstraints);

    // The bottom bar with Done and Cancel.
    picStatusBar = make<QWidget>(this, QStringLiteral("picStatusBar"), TwRect{0, 0, kNarrowWidth, kButtonHeight});
    // These positions are provisional; Form_Resize and ShowDMCLayout move the buttons but keep the
    // size given here.
    DoneBtn = button(picStatusBar, QStringLiteral("DoneBtn"), QStringLiteral("&Done"),
                     TwRect{0, 0, kButtonWidth, kButtonHeight});
    CancelBtn = button(picStatusBar, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"),
                       TwRect{kButtonWidth, 0, kButtonWidth, kButtonHeight});
}

void ContDesignDMC::connectHandlers() {
    // This fires only for a choice that changes the index by hand, since setListIndex and the list
    // filling block the signal.
    connect(cmbMainType, &QComboBox::currentIndexChanged, this, [this] { cmbMainType_Click(); });
    connect(cmbConstraints, &QComboBox::currentIndexChanged, this, [this] { cmbConstraints_Click(); });
    connect(btnConstraints, &QPushButton::clicked, this, [this] { btnConstraints_Click(); });
    connect(btnGenerateStepResponse, &QPushButton::clicked, this, [this] { btnGenerateStepResponse_Click(); });
    connect(cmdHelp, &QToolButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
    // The key is passed by reference, so a handler can change it. The alarm boxes get no handler,
    // as they stay hidden.
    entry::onKeyPress(txtSam, [this](int& k) { txtSam_KeyPress(k); });
    entry::onKeyPress(txtSet1, [this](int& k) { txtSet1_KeyPress(k); });
    entry::onKeyPress(txtSet2, [this](int& k) { txtSet2_KeyPress(k); });
    entry::onKeyPress(txtModelHor, [this](int& k) { txtModelHor_KeyPress(k); });
    entry::onKeyPress(txtPredictionHor, [this](int& k) { txtPredictionHor_KeyPress(k); });
    entry::onKeyPress(txtControlHor, [this](int& k) { txtControlHor_KeyPress(k); });
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, because the handler runs long after the loop variable is
        // gone.
        entry::onKeyPress(txtLambda[i], [this, i](int& k) { txtLambda_KeyPress(i, k); });
        entry::onKeyPress(txtGamma[i], [this, i](int& k) { txtGamma_KeyPress(i, k); });
    }
}

} // namespace corvane
