/*
 * Runs the modal controller design window: it loads a loop's record into one shared
 * ControllerDesignState, shows it in the controls, and reads and checks the edits at Done. The
 * caller runs Constructor, shows the window and then calls GetTuning; the state is static, so
 * GetTuning still works after a Cancel has unloaded the window. List changes go through Click
 * handlers that update the state and pick a layout, saving the sample time per type on the way.
 * Done reads the boxes, computes the model step, runs its checks and hides the window.
 */
#include "ControllerDesign.h"
#include "ControllerDesignGeometry.h"

#include "AdaptivePIDSchedule.h"
#include "BitmapTransparency.h"
#include "CommonProc.h"
#include "Convert.h"
#include "DMCConstraints.h"
#include "DesignControls.h"
#include "DialogControls.h"
#include "FeedForward.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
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
#include "frmProcessLead.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

namespace corvane {

using namespace design;
using namespace design::geometry;
using dialogs::setBase;
using dialogs::twOf;
using dialogs::warn;

namespace {

// The character code of the Enter key (carriage return), which asks a box to check its text.
constexpr int kEnter = 13;
const QColor kButtonFace(192, 192, 192);

// The QPointer turns null by itself when Qt destroys the window, so isLoaded and form cannot be
// left with a dangling pointer. The static initialiser registers the reset once, on the first
// call; state() registers the same function, so touching either one is enough.
QPointer<ControllerDesign>& current() {
    static QPointer<ControllerDesign> w;
    [[maybe_unused]] static const bool registered = registerModuleReset(&ControllerDesign::resetWorkingState);
    return w;
}

// Holds a schedule dialog that is handed over through setScheduleDialog and is not deleted here.
// When it is destroyed elsewhere the pointer becomes null, and cmdCreatePIDSched_Click then does
// nothing.
QPointer<AdaptivePIDSchedule>& scheduleDialog() {
    static QPointer<AdaptivePIDSchedule> d;
    return d;
}

void plain(const std::string& text) { platform::MsgBox(qs(text), platform::MsgButtons::OK, platform::MsgIcon::None); }

std::string boxText(const QLineEdit* b) { return b->text().toStdString(); }

// Centres a picture window over the dialog and shows it modally.
void showCentred(QDialog& picture, const QWidget& over) {
    // Both rectangles are outer ones in twips. A host at left 1000 with width 9000 and a picture
    // 4000 wide give a left edge of 1000 + 4500 - 2000 = 3500; the top works the same way.
    const TwRect me = form::outerRectTw(picture);
    const TwRect host = form::outerRectTw(over);
    form::setOuterRectTw(picture, TwRect{host.L + host.W / 2 - me.W / 2, host.T + host.H / 2 - me.H / 2, me.W, me.H});
    platform::ShowModal(picture);
}

} // namespace

// ---------------------------------------------------------------- the opening

design::ControllerDesignState& ControllerDesign::state() {
    static ControllerDesignState s;
    [[maybe_unused]] static const bool registered = registerModuleReset(&ControllerDesign::resetWorkingState);
    return s;
}

void ControllerDesign::resetWorkingState() {
    // unloading_ is set before the window is hidden, so that a close or reject arriving afterwards
    // does not run Cancel and write to the state. deleteLater frees the window on a later turn of
    // the event loop; current() is cleared at once so that the next form() builds a new window.
    if (ControllerDesign* w = current()) {
        w->unloading_ = true;
        w->hide();
        w->deleteLater();
        current() = nullptr;
    }
    // The working variables go back to their defaults here, whereas an ordinary unload keeps them
    // for the next opening.
    state() = ControllerDesignState{};
    scheduleDialog() = nullptr;
}

void ControllerDesign::setScheduleDialog(AdaptivePIDSchedule* schedule) { scheduleDialog() = schedule; }

bool ControllerDesign::isLoaded() { return current() != nullptr; }

ControllerDesign& ControllerDesign::form() {
    if (!current()) {
        // current() is set before Form_Load runs, so a call to form() or isLoaded() during the
        // load finds this window and does not build a second one.
        current() = new ControllerDesign();
        current()->Form_Load();
    }
    return *current();
}

int ControllerDesign::processKind() const {
    // The kind is kept as a floating-point element and is rounded to an integer, halves to even; a
    // value that yields no integer counts as kind 0.
    return RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0);
}

void ControllerDesign::Constructor(ControllerArray& MyController1Array, double MySampleTime, double MySetPoint,
                                   double MySetPointMin, double MySetPointMax, double MyLowAlarm, double MyHiAlarm,
                                   const QString& MyTimeUnit, const QString& MyYUnit, const QString& MyUUnit,
                                   double MyPIDSampleTime, double MySampledDataSampleTime, double MyDMCSampleTime,
                                   short MyMultipleControllers) {
    DesignCallerValues v;
    v.MySampleTime = MySampleTime;
    v.MySetPoint = MySetPoint;
    v.MySetPointMin = MySetPointMin;
    v.MySetPointMax = MySetPointMax;
    v.MyLowAlarm = MyLowAlarm;
    v.MyHiAlarm = MyHiAlarm;
    v.MyTimeUnit = MyTimeUnit.toStdString();
    v.MyYUnit = MyYUnit.toStdString();
    v.MyUUnit = MyUUnit.toStdString();
    v.MyPIDSampleTime = MyPIDSampleTime;
    v.MySampledDataSampleTime = MySampledDataSampleTime;
    v.MyDMCSampleTime = MyDMCSampleTime;
    v.MyMultipleControllers = MyMultipleControllers;

    const int kind = RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0);
    auto& s = state();
    // The type and the sample times have to be in the state before form() is called, because
    // Form_Load arranges the window by ControllerType.
    beginConstructor(s, MyController1Array, v, kind);
    // The first touch of a control loads the window, with the sample times and the type already in place.
    ControllerDesign& f = form();
    // The box must show the type's own sample time before FillFields runs. FillFields triggers
    // cmbMainType_Click, which saves whatever number txtSam holds as the sample time of the type
    // being left; a number from an earlier opening would overwrite the value just loaded.
    dialogs::showValue(*f.txtSam, typeSampleTime(s));
    auto& c = controllers();
    // The modes are taken from the record after the window has loaded, since applyBasicMode, which
    // the load can run, switches the schedule and the filter off in the state. Loading the record
    // earlier would lose its values to those Clicks.
    finishConstructor(s, MyController1Array, v, kind, c.DMCNumU, c.DMCNumY, c.DMCNumD);
    f.FillFields();
}

void ControllerDesign::GetTuning(ControllerArray& MyController1Array, double& MySampleTime, double& MySetPoint,
                                 double& MyLowAlarm, double& MyHiAlarm, double& MyPIDSampleTime,
                                 double& MySampledDataSampleTime, double& MyDMCSampleTime) {
    const int kind = RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0);
    DesignTuningValues out;
    const auto& c = controllers();
    // storeTuning writes the outcome cell in either case and reports whether the edits were
    // accepted. The caller's reference arguments are assigned below just after acceptance, so a
    // Cancel leaves them as they were.
    if (!storeTuning(state(), MyController1Array, out, kind, c.DMCNumU, c.DMCNumY))
        return; // Cancel: only the outcome cell; the window is already gone
    MySampleTime = out.MySampleTime;
    MySetPoint = out.MySetPoint;
    MyLowAlarm = out.MyLowAlarm;
    MyHiAlarm = out.MyHiAlarm;
    MyPIDSampleTime = out.MyPIDSampleTime;
    MySampledDataSampleTime = out.MySampledDataSampleTime;
    MyDMCSampleTime = out.MyDMCSampleTime;
    // A passed Done merely hides the window, so it is discarded here, once its values have been
    // handed back.
    if (ControllerDesign* w = current())
        w->Form_Unload();
}

void ControllerDesign::FillFields() {
    auto& s = state();
    // 1 to 3: the lists, each running its Click.
    const short type = (s.ControllerType >= 0 && s.ControllerType < cmbMainType->count()) ? s.ControllerType : 0;
    // A type code the list has no item for falls back to manual. Code 5, for example, needs a
    // sixth item, which Form_Load adds just for the known process kinds. The Click that follows
    // also writes the shown type into the state.
    setListIndex(cmbMainType, type);
    if (s.IntegralMode >= 0 && s.IntegralMode < cmbIntegralType->count())
        setListIndex(cmbIntegralType, s.IntegralMode);
    // A mode outside 0 to 4 gives no indexes, and both derivative lists then stay as they are.
    if (const auto idx = derivativeIndexesOf(s.DerivativeMode)) {
        // The derivative type list only shows its item: its Click would turn a derivative-off record's
        // filter off, and the filter the record holds stays in force. The filter list is usable exactly
        // when the derivative is on, as the Click would leave it.
        if (idx->first < cmbDerivativeType->count()) {
            {
                const QSignalBlocker b(cmbDerivativeType);
                cmbDerivativeType->setCurrentIndex(idx->first);
            }
            cmbFilter->setEnabled(idx->first != 0);
            // The Click of this list recomputes DerivativeMode from both list indexes, so the type
            // list has to show its item first; otherwise the loaded mode would be replaced by one
            // built on the old type index.
            setListIndex(cmbDerivativeOn, idx->second);
        } else {
            // The interacting derivative of a record opened in basic mode: the list lacks that item. The list
            // shows the ideal derivative and the mode stays as loaded until the user picks a derivative item.
            const QSignalBlocker b1(cmbDerivativeType), b2(cmbDerivativeOn);
            cmbDerivativeType->setCurrentIndex(1);
            cmbDerivativeOn->setCurrentIndex(idx->second);
            cmbFilter->setEnabled(true);
        }
    }
    if (s.FilterMode >= 0 && s.FilterMode < cmbFilter->count())
        setListIndex(cmbFilter, s.FilterMode);
    if (s.ScheduleMode >= 0 && s.ScheduleMode < cmbAdaptivePID->count())
        setListIndex(cmbAdaptivePID, s.ScheduleMode);
    if (s.ControllerAction >= 0 && s.ControllerAction < cmbProportionalType->count())
        setListIndex(cmbProportionalType, s.ControllerAction);
    // 4: the layout for the type.
    cmbMainType_Click();
    // 5: texts.
    dialogs::showValue(*txtSam, s.SampleTime);
    dialogs::showValue(*txtSet, s.SetPoint);
    SetUnit->setText(qs(s.YUnitText));
    dialogs::showValue(*txtBias, s.Bias);
    BiasUnit->setText(qs(s.UUnitText));
    dialogs::showValue(*txtGain, s.Gain);
    // The gain is output units per measurement unit, so "%" and "psi" show as "%/psi". With both
    // units empty the label stays blank instead of showing a lone slash.
    GainUnit->setText(s.UUnitText.empty() && s.YUnitText.empty() ? QString() : qs(s.UUnitText + "/" + s.YUnitText));
    dialogs::showValue(*txtReset, s.ResetTime);
    TauIUnit->setText(qs(s.TimeUnitText));
    dialogs::showValue(*txtDerivative, s.DerivativeTime);
    TauDUnit->setText(qs(s.TimeUnitText));
    dialogs::showValue(*txtFilter, s.FilterConstant);
    dialogs::showValue(*txtHiAlarm, s.HiAlarm);
    dialogs::showValue(*txtLowAlarm, s.LowAlarm);
    LowAlarmUnit->setText(qs(s.YUnitText));
    // 6: the sampled-data coefficients.
    for (int i = 0; i < 9; ++i)
        dialogs::showValue(*txtE[i], s.ECoefficients[i]);
    // Box i shows coefficient i + 1, because index 0 of UCoefficients is carried without a box:
    // box 0 is U(n-1) and box 7 is U(n-8).
    for (int i = 0; i < 8; ++i)
        dialogs::showValue(*txtU[i], s.UCoefficients[i + 1]);
    // 7, 8: the models and the static switches.
    for (int k = 0; k < 6; ++k) {
        dialogs::showValue(*txtGp[k], s.GpModel.field(k));
        dialogs::showValue(*txtGd[k], s.GdModel.field(k));
    }
    // The integrator flags are stored as doubles, and exactly 1.0 means present. ReadSmithModels
    // writes back 1.0 or 0.0, so the comparison holds for values that made the round trip.
    chkProcessIntegrator->setChecked(s.GpModel.Integrator == 1.0);
    chkDisturbanceIntegrator->setChecked(s.GdModel.Integrator == 1.0);
    chkStaticFFProc->setChecked(s.DynamicFeedForward == 0);
    chkStaticFFDist->setChecked(s.DynamicFeedForward == 0);
    // 9, 10: the model views show the models the dialog opened with.
    btnApply_Click(0);
    btnApply_Click(1);
    // btnApply_Click has just set AcceptEdits as if the user had asked for a preview. It is
    // cleared again so that merely opening the window does not let GetTuning hand values back.
    s.AcceptEdits = false;
    // 11, 12: DMC.
    showDMCBoxes(dmcBoxes(), s);
    if (cmbConstraints->count() == 0) // a window still loaded from a Done without GetTuning has them
        fillList(cmbConstraints, {1160, 1161});
    // An index the list does not have is skipped, and the loaded ConstraintsOn then stays as it
    // is.
    if (s.ConstraintsOn >= 0 && s.ConstraintsOn < cmbConstraints->count())
        setListIndex(cmbConstraints, s.ConstraintsOn);
}

// ---------------------------------------------------------------- load, activation, size, unload

void ControllerDesign::Form_Load() {
    const int kind = processKind();
    setWindowIcon(platform::pictureIcon(kWindowIcon));
    // The third lag is carried but never entered.
    txtGp[3]->hide();
    // Box 3 is the third time constant. It is hidden but still filled and read back, so a third
    // lag in the record survives an edit of the other boxes.
    txtGd[3]->hide();
    Label4[4]->hide();
    Label4[9]->hide();
    // Units of the model rows and the sample time.
    const bool custom = PK::customProcess(kind);
    for (QLabel* l : Label4)
        if (l)
            l->setText(custom ? QStringLiteral("time units") : QStringLiteral("min"));
    SamUnit->setText(custom ? QStringLiteral("time units") : QStringLiteral("sec"));
    if (custom) {
        // In the custom processes the smallest sample time is the integration step, which the user
        // cannot know beforehand, so the label next to the box states it.
        const double dt = run().ProcessState.element(PS::IntegrationStep);
        SamMin->setText(QStringLiteral("  (minimum = ") + qs(formatPattern(dt, "##0.0####")) + QStringLiteral(")"));
        SamMin->show();
    } else {
        SamMin->hide();
    }
    // The controller types; DMC for the process kinds that have it.
    fillList(cmbMainType, {1000, 1001, 1002, 1003, 1004});
    // The list index is the type code, so this item has to be added after the five others to land
    // at index 5, which is kDMC. Signals are blocked so that filling the list runs no type change,
    // and index -1 leaves nothing selected until FillFields picks the type.
    if (PK::known(kind)) {
        const QSignalBlocker b(cmbMainType);
        cmbMainType->addItem(platform::resString(1005));
        cmbMainType->setCurrentIndex(-1);
        auto& c = controllers();
        c.DMCNumU = c.DMCNumY = c.DMCNumD = dmcLoopCount(kind);
    }
    const bool two = PK::coupled2x2(kind);
    // Only the caption differs for two-loop kinds; the item keeps index 2, so the code that tests
    // kFeedForward serves the decoupler as well.
    if (two)
        cmbMainType->setItemText(kFeedForward, QStringLiteral("PID with Decoupler"));
    const QString switchText =
        two ? QStringLiteral("Use Static Decoupling") : QStringLiteral("Use Static Feed Forward");
    chkStaticFFProc->setText(switchText);
    chkStaticFFDist->setText(switchText);
    fillList(cmbIntegralType, {1010, 1011, 1012});
    fillList(cmbDerivativeType, {1100, 1101, 1102});
    fillList(cmbDerivativeOn, {1103, 1104});
    fillList(cmbFilter, {1105, 1106});
    fillList(cmbProportionalType, {1150, 1151});
    fillList(cmbAdaptivePID, {1105, 1106});
    cmdHelp->setIcon(platform::pictureIcon(kHelpPicture));
    applyTypeArrangement();
    SetTabOrder();
    const QString note = qs(staticFeedForwardNote(kind));
    pnlSFFDist->findChild<QLabel*>()->setText(note);
    pnlSFFProc->findChild<QLabel*>()->setText(note);
    // Ticking the pair applies the mode through the boxes' Click.
    const bool advanced = shell().AdvancedSettings;
    // Box 0 stands for the advanced mode and box 1 for the basic one, so exactly one of them is
    // ticked after these two lines.
    chkAdvanced[advanced ? 0 : 1]->setChecked(true);
    chkAdvanced[advanced ? 1 : 0]->setChecked(false);
    LoadSymbolPictures();
}

// Runs at each show and again after the modal windows opened from here. It rebuilds the layout and
// the tab order from the state, and it does not shift the window sideways, so it can be repeated
// without the dialog creeping across the screen.
void ControllerDesign::Form_Activate() {
    cmdHelp->setIcon(platform::pictureIcon(kHelpPicture));
    applyTypeArrangement();
    SetTabOrder();
    const QString note = qs(staticFeedForwardNote(processKind()));
    pnlSFFDist->findChild<QLabel*>()->setText(note);
    pnlSFFProc->findChild<QLabel*>()->setText(note);
    const bool advanced = shell().AdvancedSettings;
    chkAdvanced[advanced ? 0 : 1]->setChecked(true);
    chkAdvanced[advanced ? 1 : 0]->setChecked(false);
}

void ControllerDesign::Form_Resize() {
    const double w = dialogWidthTw();
    const TwRect inner = toTwRect(rect());
    // The status bar takes the bottom strip. The two buttons meet at the middle of the dialog:
    // with a width of 9000 and a Done button of 1200, Done starts at 3300 and Cancel at 4500.
    placeTw(picStatusBar, TwRect{0, inner.H - kButtonHeight, inner.W, kButtonHeight});
    const TwRect done = twOf(DoneBtn);
    placeTw(DoneBtn, TwRect{w / 2 - done.W, 0, done.W, done.H});
    placeTw(CancelBtn, TwRect{w / 2, 0, twOf(CancelBtn).W, twOf(CancelBtn).H});
}

void ControllerDesign::Form_Unload() {
    // Unloading discards the window; the working values stay for the next opening. No file is closed here:
    // the dialog opens none.
    unloading_ = true;
    // Ending the dialog can raise close events, and with unloading_ already set they do not start
    // a second Cancel. The call names QDialog::done directly, and the result is Rejected because
    // an accepted dialog has been ended by accept() before.
    QDialog::done(QDialog::Rejected);
    // The pointer is cleared just if it still refers to this window, so that a newer one is not
    // dropped. Deletion is deferred because this method can run inside one of the window's own
    // event handlers.
    if (current() == this)
        current() = nullptr;
    deleteLater();
}

void ControllerDesign::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void ControllerDesign::closeEvent(QCloseEvent* e) {
    // The close box acts exactly as Cancel.
    if (!unloading_)
        CancelBtn_Click();
    e->accept();
}

void ControllerDesign::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void ControllerDesign::keyPressEvent(QKeyEvent* e) {
    // Enter does not end the dialog; Esc is the close box, which is Cancel.
    if (!dialogs::dialogEndKey(*this, e))
        QDialog::keyPressEvent(e);
}

void ControllerDesign::reject() {
    // Qt routes Esc in a dialog to reject(). Passing it to Cancel makes sure the cancel mark is
    // set and AcceptEdits is cleared, which the base class would not do.
    if (!unloading_)
        CancelBtn_Click();
}

// ---------------------------------------------------------------- lists and switches

void ControllerDesign::fillList(QComboBox* list, std::initializer_list<int> resources) {
    // Qt selects the first item when a list that was empty receives it. Blocking the signals keeps
    // that from running a Click, and the index -1 at the end leaves the list without a selection.
    const QSignalBlocker b(list);
    for (int r : resources)
        list->addItem(platform::resString(r));
    list->setCurrentIndex(-1);
}

void ControllerDesign::setListIndex(QComboBox* list, int index) {
    {
        // The signal is blocked and the Click is then run by hand, so it runs exactly once even if
        // the index does not change. Qt sends no change signal in that case, and FillFields relies
        // on the Click to apply a value that the list already shows.
        const QSignalBlocker b(list);
        list->setCurrentIndex(index);
    }
    clickList(list);
}

void ControllerDesign::clickList(QComboBox* list) {
    if (list == cmbMainType)
        cmbMainType_Click();
    else if (list == cmbProportionalType)
        cmbProportionalType_Click();
    else if (list == cmbIntegralType)
        cmbIntegralType_Click();
    else if (list == cmbDerivativeType)
        cmbDerivativeType_Click();
    else if (list == cmbDerivativeOn)
        cmbDerivativeOn_Click();
    else if (list == cmbFilter)
        cmbFilter_Click();
    else if (list == cmbAdaptivePID)
        cmbAdaptivePID_Click();
    else if (list == cmbConstraints)
        cmbConstraints_Click();
}

void ControllerDesign::cmbMainType_Click() {
    auto& s = state();
    const int kind = processKind();
    // ControllerType still holds the old type here and becomes PreviousType before the list index
    // replaces it. When FillFields repeats the current type, old and new are equal, so the
    // sideways shift below is undone again by the one in the switch.
    s.PreviousType = s.ControllerType;
    s.ControllerType = static_cast<short>(cmbMainType->currentIndex());
    // Leaving the previous type: the wide arrangements give back their room; the shown sample time is kept.
    if (s.PreviousType == kFeedForward || s.PreviousType == kSmith)
        moveLeftEdge(kWideShift);
    // This has to come before a new sample time is shown, since the number is taken from the box.
    // Types 0 to 3 share one slot, so changing from PID to Smith keeps the same sample time.
    keepShownSampleTime(s, s.PreviousType, dialogs::boxNumber(*txtSam));
    // Every type starts from the PID arrangement, and the other layouts then hide or widen what
    // they need.
    ShowPIDLayout();

    // Returns true when the type was refused and the previous one restored. The caller must then
    // return at once, because the nested Click has already arranged the window for the restored
    // type.
    const auto refused = [&](short type) {
        const auto message = cascadeRefusal(kind, run().EditingSecondaryLoop, type);
        if (!message)
            return false;
        plain(*message);
        // Back to the previous type: its sample time first, then the list, whose Click arranges it again. A
        // previous type the inner loop may not have either (a record that came with one) goes back to PID.
        short back = s.PreviousType;
        // The fallback itself has to be acceptable; otherwise the Click below would be refused
        // again and the handler would keep calling itself.
        if (cascadeRefusal(kind, run().EditingSecondaryLoop, back))
            back = kPID;
        // With two loops or a cascade, sampled data runs at the PID sample time, so that slot is
        // taken and copied into its own. This mirrors what enterTypeSampleTime does when the type
        // is chosen directly.
        if (back == kSampledData && s.MultipleControllers == -1) {
            takeSlot(s, s.PIDSampleTime);
            s.SampledDataSampleTime = s.SampleTime;
        } else if (back == kSampledData) {
            takeSlot(s, s.SampledDataSampleTime);
        } else {
            takeSlot(s, s.PIDSampleTime);
        }
        // The sample time is shown and ControllerType set before the list changes, because the
        // nested Click saves the number in txtSam under the type it finds in the state. In any
        // other order the restored type's slot would receive the refused type's number.
        showSampleTime(s.SampleTime);
        s.ControllerType = back;
        setListIndex(cmbMainType, back);
        return true;
    };

    switch (s.ControllerType) {
    case kManual:
    case kPID:
        showSampleTime(takeSlot(s, s.PIDSampleTime));
        break;
    case kFeedForward:
        // The refusal is tested before any layout or slot is touched, so a refused type leaves
        // neither a widened window nor a changed sample time behind.
        if (refused(kFeedForward))
            return;
        ShowFeedForwardLayout();
        showSampleTime(takeSlot(s, s.PIDSampleTime));
        // Balances the shift made at the top of this handler when a wide type is left, so going
        // from PID to feed forward and back returns the left edge to where it was.
        moveLeftEdge(-kWideShift);
        break;
    case kSmith:
        if (refused(kSmith))
            return;
        showSampleTime(takeSlot(s, s.PIDSampleTime));
        ShowSmithLayout();
        moveLeftEdge(-kWideShift);
        break;
    case kSampledData:
        showSampleTime(enterTypeSampleTime(s, kSampledData));
        ShowSampledDataLayout();
        break;
    case kDMC:
        if (refused(kDMC))
            return;
        // DMC has its own slot. If that slot is still zero, takeSlot fills it with the sample time
        // in use, so a first change to DMC starts from the previous type's value.
        showSampleTime(takeSlot(s, s.DMCSampleTime));
        ShowDMCLayout();
        break;
    default:
        break;
    }
}

void ControllerDesign::cmbProportionalType_Click() {
    state().ControllerAction = static_cast<short>(cmbProportionalType->currentIndex());
}

void ControllerDesign::cmbIntegralType_Click() {
    auto& s = state();
    const int idx = cmbIntegralType->currentIndex();
    s.IntegralMode = static_cast<short>(idx);
    // With either integral mode on, the bias can be seen but not typed. It can be typed in manual
    // whatever the list shows, and with the integral off. ShowPIDLayout repeats the rule because a
    // type change alters the outcome too.
    if (s.ControllerType != kManual && (idx == 1 || idx == 2))
        setReadOnlyLook(txtBias, true);
    else if (s.ControllerType == kManual || idx == 0)
        setReadOnlyLook(txtBias, false);
}

void ControllerDesign::cmbDerivativeType_Click() {
    auto& s = state();
    const int idx = cmbDerivativeType->currentIndex();
    // The mode combines both lists, so each of the two Click handlers recomputes it from the pair.
    // Type index 0 means no derivative; the filter then has nothing to act on, so its list is
    // disabled and set to off, which also updates FilterMode.
    s.DerivativeMode = derivativeModeOf(idx, cmbDerivativeOn->currentIndex());
    cmbFilter->setEnabled(idx != 0);
    if (idx == 0)
        setListIndex(cmbFilter, 1);
}

void ControllerDesign::cmbDerivativeOn_Click() {
    state().DerivativeMode = derivativeModeOf(cmbDerivativeType->currentIndex(), cmbDerivativeOn->currentIndex());
}

void ControllerDesign::cmbFilter_Click() { state().FilterMode = cmbFilter->currentIndex() == 0 ? 0 : 1; }

void ControllerDesign::cmbAdaptivePID_Click() {
    auto& s = state();
    // Index 0 is on, and every other index, including no selection, counts as off. The button that
    // opens the schedule is visible just while the schedule is in use.
    const bool on = cmbAdaptivePID->currentIndex() == 0;
    s.ScheduleMode = on ? 0 : 1;
    cmdCreatePIDSched->setVisible(on);
    // With the schedule in use it supplies the gain, the times and the filter constant.
    for (QLineEdit* b : {txtGain, txtReset, txtDerivative, txtFilter})
        setReadOnlyLook(b, on);
}

void ControllerDesign::chkAdvanced_Click(int Index, int Value) {
    // A Value of -1 makes the pair exclusive: box Index stays ticked and its partner, 1 - Index,
    // is cleared. Other values just reapply the mode of the ticked box, and with both boxes clear
    // nothing happens.
    if (Value == -1) {
        chkAdvanced[1 - Index]->setChecked(false);
        chkAdvanced[Index]->setChecked(true);
    }
    if (chkAdvanced[1]->isChecked())
        applyBasicMode();
    else if (chkAdvanced[0]->isChecked())
        applyAdvancedMode();
}

void ControllerDesign::applyBasicMode() {
    frmAdaptivePID->setTitle(QStringLiteral(" PID Modes: "));
    // The schedule and the filter are switched off through their Clicks before they are hidden, so
    // the state follows and the four tuning boxes become writable. Hiding the lists alone would
    // leave a mode in force that the user can no longer see.
    setListIndex(cmbAdaptivePID, 1);
    cmbAdaptivePID->hide();
    cmdCreatePIDSched->hide();
    lblFilter->hide();
    image3->hide();
    txtFilter->hide();
    setListIndex(cmbFilter, 1);
    cmbFilter->hide();
    if (cmbDerivativeType->count() >= 3) {
        // A selected interacting derivative moves to the ideal one first, with its Click, so that
        // DerivativeMode matches. The item is then removed with signals blocked. The count test
        // lets this method run again when the item is already gone.
        if (cmbDerivativeType->currentIndex() == 2)
            setListIndex(cmbDerivativeType, 1);
        const QSignalBlocker b(cmbDerivativeType);
        cmbDerivativeType->removeItem(2);
    }
    shell().AdvancedSettings = false;
}

// Restores what applyBasicMode hid, but it does not turn the schedule or the filter back on: both
// stay as their lists show them. The schedule button reappears when the schedule list is set to
// on.
void ControllerDesign::applyAdvancedMode() {
    frmAdaptivePID->setTitle(QStringLiteral(" Adaptive PID: "));
    cmbAdaptivePID->show();
    lblFilter->show();
    image3->show();
    txtFilter->show();
    cmbFilter->show();
    // The item goes back to the end, index 2, where derivativeModeOf expects the interacting type.
    // The count test prevents a second copy when the mode is applied again.
    if (cmbDerivativeType->count() < 3) {
        const QSignalBlocker b(cmbDerivativeType);
        cmbDerivativeType->addItem(platform::resString(1102));
    }
    shell().AdvancedSettings = true;
}

void ControllerDesign::chkStaticFFProc_Click() {
    const bool on = chkStaticFFProc->isChecked();
    // The boxes on the two tabs mirror each other. Qt sends no toggle signal when a box already
    // has the requested state, so the exchange ends after one round. The state is not written
    // here; Done reads DynamicFeedForward from the boxes.
    chkStaticFFDist->setChecked(on);
    pnlSFFProc->setVisible(on);
    pnlSFFDist->setVisible(on);
}

void ControllerDesign::chkStaticFFDist_Click() {
    const bool on = chkStaticFFDist->isChecked();
    chkStaticFFProc->setChecked(on);
    pnlSFFProc->setVisible(on);
    pnlSFFDist->setVisible(on);
}

void ControllerDesign::cmbConstraints_Click() { state().ConstraintsOn = cmbConstraints->currentIndex() == 0 ? 0 : 1; }

void ControllerDesign::SSTab1_Click(int) {
    // Tab 1 is the disturbance model, which the Smith predictor leaves unused; its boxes are
    // greyed again in case they were enabled meanwhile. The tab order depends on the visible tab,
    // so it is rebuilt on every tab change.
    if (SSTab1->currentIndex() == 1 && state().ControllerType == kSmith) {
        for (int k : {0, 1, 4})
            setEnabledLook(txtGd[k], false);
        plain("Disturbance model is not used in Smith Predictor");
    }
    SetTabOrder();
}

// ---------------------------------------------------------------- arrangements

double ControllerDesign::dialogWidthTw() const { return form::outerRectTw(*this).W; }
double ControllerDesign::dialogHeightTw() const { return form::outerRectTw(*this).H; }

void ControllerDesign::setDialogSizeTw(double widthTw, double heightTw) {
    form::setFixedOuterSizeTw(*this, widthTw, heightTw);
    // The contents are arranged straight away instead of waiting for Qt's resize event, because
    // the layout methods go on to measure and place controls in the same call.
    Form_Resize();
}

void ControllerDesign::moveLeftEdge(double twips) {
    // Moves the whole window sideways and keeps its width; a positive distance goes to the right.
    TwRect r = form::outerRectTw(*this);
    r.L += twips;
    form::setOuterRectTw(*this, r);
}

void ControllerDesign::placeButtons() {
    const double w = dialogWidthTw();
    const TwRect done = twOf(DoneBtn);
    placeTw(DoneBtn, TwRect{w / 2 - done.W, 0, done.W, done.H});
    // The two terms in done.W cancel out, so Cancel starts at the middle of the dialog, the same
    // place Form_Resize gives it.
    placeTw(CancelBtn, TwRect{w / 2 - done.W + done.W, 0, twOf(CancelBtn).W, twOf(CancelBtn).H});
}

void ControllerDesign::keepOnScreen() {
    const double screenH = twips::fromPixels(platform::ScreenGeometry().height());
    TwRect r = form::outerRectTw(*this);
    // The bottom edge may reach 90 percent of the screen height. On a screen 10000 twips high, a
    // dialog 8000 high at top 2000 would end at 10000, so its top moves to 9000 - 8000 = 1000.
    if (r.T + r.H > 0.9 * screenH) {
        r.T = 0.9 * screenH - r.H;
        form::setOuterRectTw(*this, r);
    }
}

void ControllerDesign::setReadOnlyLook(QLineEdit* b, bool readOnly) {
    // The box is enabled first, because setEnabledLook may have disabled it. A read-only box still
    // takes the focus and lets its text be copied, unlike a disabled one.
    b->setEnabled(true);
    b->setReadOnly(readOnly);
    setBase(b, readOnly ? kButtonFace : QColor(Qt::white));
}

void ControllerDesign::setEnabledLook(QLineEdit* b, bool enabled) {
    b->setEnabled(enabled);
    setBase(b, enabled ? QColor(Qt::white) : kButtonFace);
}

void ControllerDesign::showSampleTime(double value) {
    // State and box are set together because the next type change saves the sample time from the
    // box, while the rest of the code uses the state.
    state().SampleTime = value;
    dialogs::showValue(*txtSam, value);
}

void ControllerDesign::applyTypeArrangement() {
    // Repeats the layout of the current type without the steps of a type change: no sample time is
    // swapped and the window is not shifted. The feed-forward, Smith and DMC layouts build on the
    // PID arrangement, so that one runs first; the sampled-data layout sets the frames it needs by
    // itself.
    switch (state().ControllerType) {
    case kManual:
        ShowPIDLayout();
        break;
    case kFeedForward:
        ShowPIDLayout();
        ShowFeedForwardLayout();
        break;
    case kSmith:
        ShowPIDLayout();
        ShowSmithLayout();
        break;
    case kSampledData:
        ShowSampledDataLayout();
        break;
    case kDMC:
        ShowPIDLayout();
        ShowDMCLayout();
        break;
    default: // PID: the type change has arranged it
        break;
    }
}

void ControllerDesign::ShowPIDLayout() {
    auto& s = state();
    pnlDigital->hide();
    pnlDMC->hide();
    SSTab1->hide();
    for (QWidget* f :
         {static_cast<QWidget*>(frmAdaptivePID), static_cast<QWidget*>(frmProportional),
          static_cast<QWidget*>(frmIntegral), static_cast<QWidget*>(frmDerivative), static_cast<QWidget*>(frmAlarm)})
        f->show();
    if (s.ControllerType != kManual && (s.IntegralMode == 1 || s.IntegralMode == 2))
        setReadOnlyLook(txtBias, true);
    else if (s.ControllerType == kManual || s.IntegralMode == 0)
        setReadOnlyLook(txtBias, false);
    const TwRect adaptive = twOf(frmAdaptivePID);
    TwRect alarm = twOf(frmAlarm);
    // The alarm frame sits directly under the PID frame, overlapping it by 40 twips, and takes its
    // width. DMC and sampled data leave it elsewhere, so it is placed anew each time.
    placeTw(frmAlarm, TwRect{alarm.L, adaptive.T + adaptive.H - 40, adaptive.W, alarm.H});
    alarm = twOf(frmAlarm);
    setDialogSizeTw(adaptive.W + kNarrowExtra, alarm.H + kHeightExtra);
    const TwRect pid = twOf(pnlPID);
    // The panel is sized from the dialog, so the dialog has to get its new size first. The buttons
    // come last for the same reason.
    placeTw(pnlPID, TwRect{pid.L, pid.T, dialogWidthTw() + 100, dialogHeightTw() - 855});
    placeButtons();
}

void ControllerDesign::ShowFeedForwardLayout() {
    const int kind = processKind();
    pnlDigital->hide();
    pnlDMC->hide();
    frmAlarm->show();
    SSTab1->show();
    const TwRect tab = twOf(SSTab1);
    // Uses the dialog height that ShowPIDLayout has set. The line below widens the dialog but
    // applies the same height formula, so the tab still fits afterwards.
    placeTw(SSTab1, TwRect{tab.L, tab.T, tab.W, dialogHeightTw() - twOf(DoneBtn).H - 600});
    setDialogSizeTw(twOf(frmAdaptivePID).W + kWideExtra, twOf(frmAlarm).H + kHeightExtra);
    placeButtons();
    // The Smith layout moves the model rows up by kRowShift. They go back down just when they are
    // found above their normal top, so calling this layout repeatedly does not push them further
    // each time.
    if (twOf(imgGp[0]).T < kRowTops[0])
        moveModelRows(kRowShift);
    // Undoes the greying done for the Smith predictor. Index 3 is left out because the third lag
    // is hidden.
    for (int k : {0, 1, 2, 4, 5})
        setEnabledLook(txtGd[k], true);
    chkProcessIntegrator->hide();
    chkDisturbanceIntegrator->hide();
    Label7_[0]->setVisible(PK::coupled2x2(kind));
    Label7_[1]->setVisible(PK::coupled2x2(kind));
    chkStaticFFProc->show();
    chkStaticFFDist->show();
    for (QFrame* note : {pnlSFFProc, pnlSFFDist}) {
        const TwRect r = twOf(note);
        placeTw(note, TwRect{kNoteLeft, kNoteTop, r.W, r.H});
        // The note covers the model rows while the static mode is in force, so it is raised above
        // them, and it goes away as soon as the dynamic mode is loaded.
        note->setVisible(state().DynamicFeedForward != 1);
        note->raise();
    }
    keepOnScreen();
}

void ControllerDesign::ShowSmithLayout() {
    pnlDigital->hide();
    pnlDMC->hide();
    frmAlarm->show();
    SSTab1->show();
    setDialogSizeTw(twOf(frmAdaptivePID).W + kWideExtra, twOf(frmAlarm).H + kHeightExtra);
    const TwRect tab = twOf(SSTab1);
    placeTw(SSTab1, TwRect{tab.L, tab.T, tab.W, twOf(pnlPID).H - 30});
    placeButtons();
    // The counterpart of the test in ShowFeedForwardLayout: the rows move up once, into the room
    // left by the hidden static switches, and stay there on later calls.
    if (twOf(imgGp[0]).T > kRowTops[0] - kRowShift)
        moveModelRows(-kRowShift);
    // The disturbance boxes stay visible on their tab but cannot be edited, since the predictor
    // uses just the process model.
    for (int k : {0, 1, 2, 4, 5})
        setEnabledLook(txtGd[k], false);
    for (QWidget* w : {static_cast<QWidget*>(chkProcessIntegrator), static_cast<QWidget*>(chkDisturbanceIntegrator),
                       static_cast<QWidget*>(Label7_[0]), static_cast<QWidget*>(Label7_[1]),
                       static_cast<QWidget*>(pnlSFFProc), static_cast<QWidget*>(pnlSFFDist),
                       static_cast<QWidget*>(chkStaticFFProc), static_cast<QWidget*>(chkStaticFFDist)})
        w->hide();
    keepOnScreen();
}

void ControllerDesign::moveModelRows(double dy) {
    // Collects the captions, boxes and unit labels of both tabs so that they move by the same
    // distance. The move is relative to where they are now, so the callers first check whether it
    // is still needed. Label4 has empty places, which are skipped.
    std::vector<QWidget*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(imgGp[i]);
        rows.push_back(imgGd[i]);
    }
    for (int k = 0; k < 6; ++k) {
        rows.push_back(txtGp[k]);
        rows.push_back(txtGd[k]);
    }
    for (QLabel* l : Label4)
        if (l)
            rows.push_back(l);
    for (QWidget* w : rows) {
        const TwRect r = twOf(w);
        placeTw(w, TwRect{r.L, r.T + dy, r.W, r.H});
    }
}

void ControllerDesign::ShowSampledDataLayout() {
    const TwRect adaptive = twOf(frmAdaptivePID);
    // The width comes from the PID frame, which is hidden below but keeps its geometry, so this
    // layout is as wide as the plain PID one.
    const double width = adaptive.W + kNarrowExtra;
    for (QWidget* f : {static_cast<QWidget*>(frmAdaptivePID), static_cast<QWidget*>(frmProportional),
                       static_cast<QWidget*>(frmIntegral), static_cast<QWidget*>(frmDerivative),
                       static_cast<QWidget*>(SSTab1), static_cast<QWidget*>(pnlDMC)})
        f->hide();
    pnlDigital->show();
    frmAlarm->show();
    setDialogSizeTw(width, twOf(frmAlarm).H + kHeightExtra);
    const TwRect pid = twOf(pnlPID);
    placeTw(pnlPID, TwRect{pid.L, pid.T, pid.W, dialogHeightTw() - twOf(DoneBtn).H - 400});
    const TwRect dig = twOf(pnlDigital);
    // The coefficient panel is centred at the PID frame's top, and the alarm frame goes 50 twips
    // below it. Both depend on the dialog size set just before.
    placeTw(pnlDigital, TwRect{dialogWidthTw() / 2 - dig.W / 2, adaptive.T, dig.W, dig.H});
    const TwRect alarm = twOf(frmAlarm);
    placeTw(frmAlarm, TwRect{alarm.L, adaptive.T + dig.H + 50, alarm.W, alarm.H});
    placeButtons();
}

void ControllerDesign::ShowDMCLayout() {
    const int kind = processKind();
    const TwRect adaptive = twOf(frmAdaptivePID);
    const double width = adaptive.W + kNarrowExtra;
    for (QWidget* f :
         {static_cast<QWidget*>(frmAdaptivePID), static_cast<QWidget*>(frmProportional),
          static_cast<QWidget*>(frmIntegral), static_cast<QWidget*>(frmDerivative), static_cast<QWidget*>(SSTab1),
          static_cast<QWidget*>(pnlDigital), static_cast<QWidget*>(frmAlarm)})
        f->hide();
    pnlDMC->show();
    pnlDMC->raise();
    // The alarm frame is hidden for DMC, yet its height still sets the dialog height, which
    // therefore does not change between the narrow layouts.
    setDialogSizeTw(width, twOf(frmAlarm).H + kHeightExtra);
    const TwRect pid = twOf(pnlPID);
    placeTw(pnlPID, TwRect{pid.L, pid.T, pid.W, dialogHeightTw() - twOf(DoneBtn).H - 400});
    const TwRect dmc = twOf(pnlDMC);
    placeTw(pnlDMC, TwRect{dialogWidthTw() / 2 - dmc.W / 2 - 50, adaptive.T - 25, dmc.W, dmc.H});
    const TwRect alarm = twOf(frmAlarm);
    placeTw(frmAlarm, TwRect{alarm.L, twOf(pnlDMC).T + dmc.H + 50, alarm.W, alarm.H});
    placeButtons();
    showDMCLoops(PK::coupled2x2(kind), dmcParameters);
}

void ControllerDesign::LoadSymbolPictures() {
    BitmapTransparency::DrawTransparentBitmap(kGainSymbol, *Image6);
    BitmapTransparency::DrawTransparentBitmap(kResetSymbol, *Image8);
    BitmapTransparency::DrawTransparentBitmap(kDerivativeSymbol, *Image7);
    for (int i = 0; i < 5; ++i) {
        BitmapTransparency::DrawTransparentBitmap(kRowCaptions[0][i], *imgGp[i]);
        BitmapTransparency::DrawTransparentBitmap(kRowCaptions[1][i], *imgGd[i]);
        for (int tab = 0; tab < 2; ++tab)
            BitmapTransparency::DrawTransparentBitmap(kGeneralSymbols[tab][i], *generalSymbols_[tab][i]);
    }
    // Two-loop processes have two move suppressions and two weights, so other pictures are drawn
    // for them.
    const bool two = PK::coupled2x2(processKind());
    BitmapTransparency::DrawTransparentBitmap(kLambdaSymbol[two ? 1 : 0], *dmcParameters.imgL2);
    BitmapTransparency::DrawTransparentBitmap(kGammaSymbol[two ? 1 : 0], *dmcParameters.imgGamma);
}

// ---------------------------------------------------------------- entry boxes

void ControllerDesign::realKeyPress(QLineEdit& box, int& KeyAscii, double& value, const FieldLimits& limits) {
    // The design:: qualifier is needed because this member hides the free function of the same
    // name. The wrapper adds the shared EntryRefused flag, which Done clears at its start and
    // tests after its reads.
    design::realKeyPress(box, KeyAscii, value, limits, state().EntryRefused);
}

void ControllerDesign::txtSam_KeyPress(int& KeyAscii) {
    // A copy: an accepted entry changes only the box; the read-back takes it from there.
    double copy = state().SampleTime;
    realKeyPress(*txtSam, KeyAscii, copy,
                 sampleTimeLimits(processKind(), run().ProcessState.element(PS::IntegrationStep)));
}

void ControllerDesign::txtSet_KeyPress(int& KeyAscii) {
    // As with the sample time, a copy is passed, and SetPoint changes only when Done reads the
    // box. The limits come from the set point range in the state.
    double copy = state().SetPoint;
    realKeyPress(*txtSet, KeyAscii, copy, setPointLimits(state()));
}

void ControllerDesign::txtBias_KeyPress(int& KeyAscii) { realKeyPress(*txtBias, KeyAscii, state().Bias, kBiasLimits); }

void ControllerDesign::txtGain_KeyPress(int& KeyAscii) {
    auto& s = state();
    // GainEntry holds the gain to go back to. With a stored gain of 2.5, typing -1 and pressing
    // Enter gives the below-minimum warning, the box shows 2.5 again and EntryRefused becomes -1.
    // An accepted value goes into GainEntry; Gain itself changes when ReadPIDFields reads the box.
    s.GainEntry = s.Gain;
    if (!GeneralFunctions::IsNumericKeystroke(KeyAscii)) {
        KeyAscii = 0;
        platform::Beep();
        platform::Beep();
        return;
    }
    // Other permitted keys pass through unchanged; the text is checked just on Enter.
    if (KeyAscii != kEnter)
        return;
    const std::optional<double> typed = dialogs::boxValue(*txtGain);
    const double v = typed.value_or(0.0);
    bool refused = false;
    if (!typed) {
        dialogs::sayNotANumber(*txtGain, QStringLiteral("Controller Gain"));
        refused = true;
    } else if (v > kGainMaximum) {
        warn(gainAboveMaximumText());
        refused = true;
    }
    if (typed && v < 0) {
        warn(gainBelowMinimumText());
        refused = true;
    }
    if (refused) {
        dialogs::showValue(*txtGain, s.GainEntry);
        s.EntryRefused = -1;
    } else {
        s.GainEntry = v;
    }
    // The key is consumed, so Enter has no further effect in the box.
    KeyAscii = 0;
}

void ControllerDesign::txtReset_KeyPress(int& KeyAscii) {
    realKeyPress(*txtReset, KeyAscii, state().ResetTime, kResetLimits);
}

void ControllerDesign::txtDerivative_KeyPress(int& KeyAscii) {
    realKeyPress(*txtDerivative, KeyAscii, state().DerivativeTime, kDerivativeLimits);
}

void ControllerDesign::txtFilter_KeyPress(int& KeyAscii) {
    realKeyPress(*txtFilter, KeyAscii, state().FilterConstant, kFilterLimits);
}

void ControllerDesign::txtE_KeyPress(int Index, int& KeyAscii) {
    realKeyPress(*txtE[Index], KeyAscii, state().ECoefficients[Index], kErrorCoefficientLimits);
}

void ControllerDesign::txtU_KeyPress(int Index, int& KeyAscii) {
    // The boxes count from 0 and the coefficients from 1, so box 0 edits the coefficient of
    // U(n-1).
    realKeyPress(*txtU[Index], KeyAscii, state().UCoefficients[Index + 1], kUCoefficientLimits);
}

void ControllerDesign::txtModelHor_KeyPress(int& KeyAscii) {
    // The five DMC handlers go through one shared routine that picks the box and the field from
    // the DMCBox value and the index. The state is passed as its DMCSettings base.
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::ModelHorizon, 0, KeyAscii, state(),
                           state().EntryRefused);
}

void ControllerDesign::txtPredictionHor_KeyPress(int& KeyAscii) {
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::PredictionHorizon, 0, KeyAscii, state(),
                           state().EntryRefused);
}

void ControllerDesign::txtControlHor_KeyPress(int& KeyAscii) {
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::ControlHorizon, 0, KeyAscii, state(),
                           state().EntryRefused);
}

void ControllerDesign::txtLambda_KeyPress(int Index, int& KeyAscii) {
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::Lambda, Index, KeyAscii, state(), state().EntryRefused);
}

void ControllerDesign::txtGamma_KeyPress(int Index, int& KeyAscii) {
    design::dmcBoxKeyPress(dmcParameters.boxes, design::DMCBox::Gamma, Index, KeyAscii, state(), state().EntryRefused);
}

void ControllerDesign::txtGp_KeyPress(int Index, int& KeyAscii) {
    // The box index is the field number of TransferModel, so index 4 reaches the dead time and its
    // limits. The process kind matters because modelBoxLimits depends on it.
    realKeyPress(*txtGp[Index], KeyAscii, state().GpModel.field(Index), modelBoxLimits(false, Index, processKind()));
}

void ControllerDesign::txtGd_KeyPress(int Index, int& KeyAscii) {
    realKeyPress(*txtGd[Index], KeyAscii, state().GdModel.field(Index), modelBoxLimits(true, Index, processKind()));
}

void ControllerDesign::SetTabOrder() {
    const int tab = SSTab1->currentIndex();
    std::vector<QWidget*> order{chkAdvanced[0],
                                chkAdvanced[1],
                                cmbMainType,
                                cmdHelp,
                                txtSam,
                                txtSet,
                                txtBias,
                                cmbAdaptivePID,
                                cmdCreatePIDSched,
                                cmbProportionalType,
                                txtGain,
                                cmbIntegralType,
                                txtReset,
                                cmbDerivativeType,
                                txtDerivative,
                                cmbDerivativeOn,
                                txtFilter,
                                cmbFilter,
                                SSTab1,
                                txtModelHor,
                                txtPredictionHor,
                                txtControlHor,
                                txtLambda[0],
                                txtLambda[1],
                                txtGamma[0],
                                txtGamma[1],
                                btnGenerateStepResponse,
                                cmbConstraints,
                                btnConstraints};
    for (QLineEdit* e : txtE)
        order.push_back(e);
    for (QLineEdit* u : txtU)
        order.push_back(u);
    // The lead, box 5, comes before the dead time, box 4, in the tab sequence, unlike the field
    // numbering. btnApply[1] belongs to the process tab and btnApply[0] to the disturbance tab.
    const std::array<QWidget*, 7> proc{chkStaticFFProc, txtGp[0], txtGp[1], txtGp[2], txtGp[5], txtGp[4], btnApply[1]};
    const std::array<QWidget*, 7> dist{chkStaticFFDist, txtGd[0], txtGd[1], txtGd[2], txtGd[5], txtGd[4], btnApply[0]};
    const auto& inView = tab == 1 ? dist : proc;
    const auto& away = tab == 1 ? proc : dist;
    // Controls of the visible tab can be reached with the Tab key. Those of the other tab get
    // click focus, so the Tab key does not stop on a control that cannot be seen.
    for (QWidget* w : inView) {
        w->setFocusPolicy(Qt::StrongFocus);
        order.push_back(w);
    }
    for (QWidget* w : away)
        w->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : {txtHiAlarm, txtLowAlarm})
        order.push_back(w);
    order.push_back(DoneBtn);
    order.push_back(CancelBtn);
    // Qt sets the tab order pair by pair, so each control is linked to the one before it and the
    // list must be complete by now.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (QWidget* w : {static_cast<QWidget*>(picStatusBar), static_cast<QWidget*>(chkDisturbanceIntegrator),
                       static_cast<QWidget*>(chkProcessIntegrator), static_cast<QWidget*>(txtGp[3]),
                       static_cast<QWidget*>(txtGd[3])})
        w->setFocusPolicy(w == picStatusBar ? Qt::NoFocus : Qt::ClickFocus);
}

// ---------------------------------------------------------------- read-back

void ControllerDesign::ReadPIDFields() {
    auto& s = state();
    commit(txtSam);
    s.SampleTime = dialogs::boxNumber(*txtSam);
    // Manual, PID, feed forward and Smith share this slot, and this method reads the boxes for
    // those four types, so the slot follows the box.
    s.PIDSampleTime = s.SampleTime;
    commit(txtSet);
    s.SetPoint = dialogs::boxNumber(*txtSet);
    commit(txtBias);
    s.Bias = dialogs::boxNumber(*txtBias);
    commit(txtGain);
    s.Gain = dialogs::boxNumber(*txtGain);
    commit(txtReset);
    s.ResetTime = dialogs::boxNumber(*txtReset);
    // A reset time closer to zero than 0.001 is raised to 0.001, so an entry of 0 is stored as
    // 0.001 and no zero is kept.
    if (std::fabs(s.ResetTime) < 0.001)
        s.ResetTime = 0.001;
    commit(txtDerivative);
    s.DerivativeTime = dialogs::boxNumber(*txtDerivative);
    commit(txtFilter);
    s.FilterConstant = dialogs::boxNumber(*txtFilter);
    // The alarm boxes are read without a commit; their order is tested later in Done.
    s.HiAlarm = dialogs::boxNumber(*txtHiAlarm);
    s.LowAlarm = dialogs::boxNumber(*txtLowAlarm);
}

void ControllerDesign::ReadSmithModels() {
    auto& s = state();
    // Done sets AcceptEdits before it calls this. Without the flag the models stay as they were
    // loaded.
    if (!s.AcceptEdits)
        return;
    for (int k = 0; k < 6; ++k) {
        s.GpModel.field(k) = dialogs::boxNumber(*txtGp[k]);
        s.GdModel.field(k) = dialogs::boxNumber(*txtGd[k]);
    }
    s.GpModel.Integrator = chkProcessIntegrator->isChecked() ? 1.0 : 0.0;
    s.GdModel.Integrator = chkDisturbanceIntegrator->isChecked() ? 1.0 : 0.0;
}

void ControllerDesign::ReadFeedForwardModels() {
    auto& s = state();
    if (!s.AcceptEdits)
        return;
    ReadSmithModels();
    // One ticked box is enough for the static mode, although the two normally agree.
    s.DynamicFeedForward = (chkStaticFFProc->isChecked() || chkStaticFFDist->isChecked()) ? 0 : 1;
}

void ControllerDesign::ReadSampledDataFields() {
    auto& s = state();
    commit(txtSam);
    s.SampleTime = dialogs::boxNumber(*txtSam);
    s.SampledDataSampleTime = s.SampleTime;
    commit(txtSet);
    s.SetPoint = dialogs::boxNumber(*txtSet);
    // Eight pairs are read together and the ninth error coefficient after the loop, since E runs
    // from 0 to 8 and U from 1 to 8. UCoefficients[0] is left as it was loaded.
    for (int i = 0; i < 8; ++i) {
        s.ECoefficients[i] = dialogs::boxNumber(*txtE[i]);
        s.UCoefficients[i + 1] = dialogs::boxNumber(*txtU[i]);
    }
    s.ECoefficients[8] = dialogs::boxNumber(*txtE[8]);
    s.HiAlarm = dialogs::boxNumber(*txtHiAlarm);
    s.LowAlarm = dialogs::boxNumber(*txtLowAlarm);
}

void ControllerDesign::ReadDMCFields() {
    auto& s = state();
    commit(txtSam);
    s.SampleTime = dialogs::boxNumber(*txtSam);
    s.DMCSampleTime = s.SampleTime;
    commit(txtSet);
    s.SetPoint = dialogs::boxNumber(*txtSet);
    readDMCBoxes(dmcBoxes(), s);
    // A list without a selection counts as constraints off. The alarms are not read here, since
    // the DMC layout does not show them.
    s.ConstraintsOn = cmbConstraints->currentIndex() == 1 ? 1 : 0;
}

// ---------------------------------------------------------------- Done and Cancel

void ControllerDesign::checkDeadTime(QLineEdit* box, double& deadTime, const QString& name) {
    const auto& s = state();
    const int kind = processKind();
    // The limit grows with the model step; a text that is not a number is refused by the range check below.
    const double maximum = deadTimeMaximum(s, kind, dialogs::boxValue(*box).value_or(0.0));
    // An unedited box is checked with the stored dead time and an edited one from its text. Either
    // way a refusal sets EntryRefused, which stops Done later on.
    if (!dialogs::edited(*box)) {
        if (!dialogs::enterUnedited(*box, deadTime, 0, maximum, name))
            state().EntryRefused = -1;
    } else {
        entry::RangeCheckText(*box, deadTime, 0, maximum, name, state().EntryRefused);
        dialogs::rememberRestored(*box, deadTime);
    }
}

void ControllerDesign::DoneBtn_Click() {
    auto& s = state();
    const int kind = processKind();
    bool processGainZero = false, disturbanceGainZero = false, negativeLead = false, improper = false,
         dmcInvalid = false;
    // A value that cannot be computed (a model step of zero) or kept (a number too large for its field) is
    // reported in a plain box and nothing is handed back; the dialog stays open for a corrected entry.
    const auto fault = [](const std::string& description) { plain(description); };

    // A refusal left over from an earlier entry or an earlier Done must not block this attempt, so
    // the flag starts at 0 and reflects the checks made below.
    s.EntryRefused = 0;
    // Set before the boxes are read, because the model readers return early without it. If Done is
    // then turned down the flag stays set, and CancelBtn_Click clears it.
    s.AcceptEdits = true;
    s.AlarmOrderError = 0;
    s.ControllerType = static_cast<short>(cmbMainType->currentIndex());
    const double T = run().ProcessState.element(PS::SampleTime);
    const double dt = run().ProcessState.element(PS::IntegrationStep);
    // Both steps start from the integration step. The model computation then replaces the one its
    // process kind uses; the other types leave both at dt.
    s.ModelStep = dt;
    s.ModelStepCaseStudy = dt;

    switch (s.ControllerType) {
    case kManual:
    case kPID:
        ReadPIDFields();
        break;
    case kFeedForward:
        ReadPIDFields();
        ReadFeedForwardModels();
        // The models have to be read first, since the step is worked out from them. On a division
        // by zero the handler ends before CancelMark changes, and the dialog stays open.
        if (ComputeFeedForwardStep(s, kind, T, dt) != StepResult::Ok)
            return fault(kDivisionByZeroText);
        break;
    case kSmith:
        ReadPIDFields();
        ReadSmithModels();
        if (ComputeSmithStep(s, kind, T, dt) != StepResult::Ok)
            return fault(kDivisionByZeroText);
        break;
    case kSampledData:
        ReadSampledDataFields();
        break;
    case kDMC:
        ReadDMCFields();
        break;
    default:
        break;
    }

    // The DMC arrangement has no alarm boxes: their order is not tested there.
    if (s.ControllerType != kDMC && s.HiAlarm < s.LowAlarm) {
        s.AlarmOrderError = -1;
        warn(doneMessageText(DoneMessage::AlarmOrder));
    }

    if (s.ControllerType == kFeedForward) {
        for (int k = 0; k < 4; ++k) {
            commit(txtGp[k]);
            commit(txtGd[k]);
        }
        commit(txtGd[5]);
        // The dead times are checked apart from the other boxes because their limit varies with
        // the model step computed above. They are also settled here before the comparison of the
        // two further down.
        checkDeadTime(txtGd[4], s.GdModel.DeadTime, QStringLiteral("Disturbance Dead Time"));
        checkDeadTime(txtGp[4], s.GpModel.DeadTime, QStringLiteral("Process Dead Time"));
        if (s.GpModel.Gain == 0) {
            warn(doneMessageText(DoneMessage::ProcessGain));
            processGainZero = true;
        }
        if (s.GdModel.Gain == 0) {
            warn(doneMessageText(DoneMessage::DisturbanceGain));
            disturbanceGainZero = true;
        }
        commit(txtGp[5]);
        // A negative process lead has a picture window in place of a text warning. Form_Activate
        // afterwards restores the layout and the tab order.
        if (dialogs::boxNumber(*txtGp[5]) < 0) {
            negativeLead = true;
            // Owned by the dialog: it stays above it and out of the task bar.
            frmProcessLead lead(this);
            lead.Form_Load();
            showCentred(lead, *this);
            Form_Activate();
        }
    }

    if (s.ControllerType == kSmith) {
        // Just the process model is committed for the Smith predictor, because the disturbance
        // boxes are disabled.
        for (int k = 0; k < 4; ++k)
            commit(txtGp[k]);
        commit(txtGp[5]);
        checkDeadTime(txtGp[4], s.GpModel.DeadTime, QStringLiteral("Process Dead Time"));
        if (s.GpModel.Gain == 0) {
            warn(doneMessageText(DoneMessage::ProcessGain));
            processGainZero = true;
        }
    }

    if (s.ControllerType == kFeedForward && feedForwardImproper(s)) {
        improper = true;
        FeedForward picture(this);
        picture.Form_Load();
        showCentred(picture, *this);
        Form_Activate();
    }

    s.FeedForwardUnrealizable = 0;
    // Feed forward divides the disturbance model by the process model, so the dead times subtract.
    // A disturbance dead time of 2 with a process dead time of 5 would need an action 3 time units
    // ahead of the measurement; equal dead times pass.
    if (s.ControllerType == kFeedForward && feedForwardUnrealizable(s))
        s.FeedForwardUnrealizable = -1;
    if (s.FeedForwardUnrealizable == -1) {
        warn(doneMessageText(DoneMessage::NotRealizable));
        return;
    }

    // The refused entry has already had its own message, so Done just stays open.
    if (s.EntryRefused == -1)
        return;

    if (s.ControllerType == kDMC) {
        for (DoneMessage m : dmcConstraintFaults(s)) {
            warn(doneMessageText(m));
            dmcInvalid = true;
        }
    }

    // A feed-forward or Smith model that the controller would leave out at the sample time and step it will run
    // at is refused like a value out of range: a controller named in the window must run its model.
    bool modelLeftOut = false;
    // A zero gain has been reported above, and the model check is skipped so that the same model
    // does not draw a second message.
    if (!processGainZero && !disturbanceGainZero) {
        if (const auto m = modelLeftOutMessage(s, kind, dt)) {
            warn(doneMessageText(*m));
            modelLeftOut = true;
        }
    }

    // Every recorded fault keeps the dialog open, and CancelMark is not yet touched at this point.
    if (dmcInvalid || s.AlarmOrderError != 0 || processGainZero || disturbanceGainZero || improper || negativeLead ||
        modelLeftOut)
        return;
    // The mark 0 tells the caller that Done passed; GetTuning stores it in the record's outcome
    // cell.
    s.CancelMark = 0;
    accept(); // hides the dialog: the caller's modal show returns and GetTuning hands the values back
}

void ControllerDesign::CancelBtn_Click() {
    auto& s = state();
    // These two values are what GetTuning sees after a Cancel: the mark 1 goes into the outcome
    // cell and nothing else is handed back. They live in the static state, so unloading the window
    // right away does not lose them.
    s.CancelMark = 1.0;
    s.AcceptEdits = false;
    Form_Unload();
}

// ---------------------------------------------------------------- model views and hand-offs

void ControllerDesign::btnApply_Click(int) {
    auto& s = state();
    // Asking for a preview also permits the values to be handed back, which is why FillFields
    // clears the flag after its own two calls. The index of the button is ignored and both views
    // are redrawn.
    s.AcceptEdits = true;
    const bool staticGain = chkStaticFFProc->isChecked() || chkStaticFFDist->isChecked();
    if (!staticGain)
        Line1[0]->setVisible(true);
    for (int m = 0; m < 2; ++m) {
        const auto& boxes = m == 0 ? txtGp : txtGd;
        std::array<std::string, 6> texts;
        std::array<double, 6> values{};
        for (int k = 0; k < 6; ++k) {
            // The preview gets both the text and the number of each box, in the order of
            // TransferModel::field. The numbers come straight from the boxes, so the view can show
            // edits that the state does not hold yet.
            texts[k] = boxText(boxes[k]);
            values[k] = dialogs::boxNumber(*boxes[k]);
        }
        const ModelPreview p = previewModel(texts, values, staticGain);
        Numerator[m]->setText(qs(p.numerator));
        Denominator[m]->setText(qs(p.denominator));
    }
}

void ControllerDesign::btnConstraints_Click() {
    // The constraint dialog is given the shared state itself, so what it accepts is in place for
    // the checks in Done.
    DMCConstraints::Edit(state(), this);
    Form_Activate();
}

void ControllerDesign::btnGenerateStepResponse_Click() { specifyStepResponseModel(form::outerRectTw(*this)); }

void ControllerDesign::cmdCreatePIDSched_Click() {
    // The schedule dialog centres itself over this dialog and shows modally; its values stay in it until the
    // calling window reads them back.
    const QPointer<AdaptivePIDSchedule> schedule = scheduleDialog();
    if (!schedule)
        return;
    // While it runs the schedule dialog belongs to this dialog, so it stays above it and neither goes behind
    // the calling window; afterwards it goes back to its own owner, which keeps it.
    const QPointer<QWidget> keeper = schedule->parentWidget();
    form::setOwner(*schedule, this);
    schedule->ShowOver(form::outerRectTw(*this));
    // The schedule dialog may be destroyed while it is shown, so the pointer is tested again
    // before its owner is put back. The former owner is kept in a QPointer for the same reason.
    if (schedule)
        form::setOwner(*schedule, keeper);
    Form_Activate();
}

void ControllerDesign::cmdHelp_Click() { platform::ShowHelp(160); }

} // namespace corvane
