/*
 * Builds a dialog that copies a chosen tuning and fitted model into the stored controller array of
 * one loop. The constructor makes the controls and wires their signals; Form_Load fills the
 * process list and preselects the running process. Each change of the list runs cmbProcess_Click,
 * which lays the frames out again for one loop or two, or puts a notice in their place when a
 * single loop is in automatic. The check boxes act as groups with at most one box checked, and
 * their positions are the numbers handed on as the choice. DoneBtn_Click reads the boxes back,
 * tests them in a fixed order and writes to the loop after the last test that returns.
 */
#include "frmExport.h"

#include "CommonProc.h"
#include "ControllerArrayCells.h"
#include "ControllerTunings.h"
#include "DialogControls.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "ImplementTuning.h"
#include "Look.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "Resources.h"
#include "Seams.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace corvane {

namespace {

// Sizes are in twips. The panel height is a starting value: placeButtons sets it anew for each
// layout.
constexpr double kPanelW = 4710, kPanelH = 6285;
constexpr double kListTop = 315, kListH = 315;
constexpr double kLoopFrameTop = 360, kLoopFrameH = 1095;
constexpr double kTuningFrameH = 3495, kModelFrameH = 1095, kFrameW = 4215, kFrameLeft = 240;
constexpr double kNoticeH = 1095;
constexpr double kButtonW = 1500, kButtonH = 450;

// The words put before and after a refusal by problem(). The automatic and DMC tuning refusals are
// passed to refuse() without them.
const char* const kProblem = "Warning: A problem has been detected\n\n";
const char* const kCorrect = "\n\nPlease correct the problem and then click Done";

// Shown by ShowChoicesForModel in place of the controller and tuning boxes when offersTunings says
// no.
const QString kExplanation = QStringLiteral(
    "Controller tuning values are not available for this model\n\n"
    "The First Order Plus Dead Time (FOPDT) model should be used for controller tuning.\n\n"
    "The exception is for non-self regulating (also called integrating) processes.  These processes do not "
    "settle at a new steady state when forced by a step in a manipulated variable.  Such processes should be "
    "modeled and tuned using the FOPDT with Integrator model.");

QString problem(const char* body) {
    return QString::fromLatin1(kProblem) + QString::fromLatin1(body) + QString::fromLatin1(kCorrect);
}

// Gives the first checked box or -1 for none. Since exclusive() leaves at most one box of a group
// checked, the first is also the only one. n must not exceed the length of the array behind boxes.
int checkedIndex(const QCheckBox* const* boxes, int n) {
    for (int i = 0; i < n; ++i)
        if (boxes[i]->isChecked())
            return i;
    return -1;
}

// The checking of one box clears the others of its group.
template <std::size_t N> void exclusive(std::array<QCheckBox*, N>& group, int Index, bool Value) {
    // Clearing a box changes no other, so a group can end with nothing checked. DoneBtn_Click
    // therefore has to deal with -1.
    if (!Value)
        return;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<int>(i) != Index) {
            // Without the blocker each cleared box would emit toggled(false) and run the click
            // handler again, nested in this one. Those runs would do nothing, but one click would
            // no longer mean one pass.
            QSignalBlocker block(group[i]);
            group[i]->setChecked(false);
        }
}

// Codes whose fit offers controller forms and tunings: the FOPDT, and the FOPDT with integrator with a usable
// integrator gain.
bool offersTunings(int code, const std::array<double, 5>& fit) {
    // For code 2 the fit is not looked at, so even a fit of zeros offers the boxes.
    if (code == 2)
        return true;
    // The gain is fit[0] / fit[1]: 3 and 1.5 give 2 and are offered, 0 and 5 give 0 and are not. A
    // zero divisor gives infinity or, for 0 / 0, a NaN; the NaN passes the test against 0.0, so
    // isfinite is needed to turn it down.
    return (code == 12 || code == 14) && fit[0] / fit[1] != 0.0 && std::isfinite(fit[0] / fit[1]);
}

// Zero in the stored cell means manual; every other value counts as automatic and blocks the
// export.
bool inManual(const ControllerArray& a) { return cell(a, CA::ControllerType) == 0; }

} // namespace

// Builds the controls with no process chosen and no list entries, so Form_Load has to run before
// the dialog is shown. The sample time is kept as typed until Done hands it to the DMC tuning.
frmExport::frmExport(QWidget* owner, double typedSampleTime) : QDialog(owner), typedSampleTime_(typedSampleTime) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Implement Tuning and Model Parameters"));
    platform::setFixedDialogFlags(*this);
    setFont(fonts::defaultFont());
    form::setOwner(*this, owner);

    pnlExport = make<QFrame>(this, QStringLiteral("pnlExport"), TwRect{0, 0, kPanelW, kPanelH});
    pnlExport->setFrameStyle(QFrame::Panel | QFrame::Raised);

    frameProcess = make<QGroupBox>(pnlExport, QStringLiteral("frameProcess"),
                                   TwRect{kFrameLeft, kLoopFrameTop, kFrameW, kLoopFrameH});
    // The two boxes get their captions in cmbProcess_Click, because the names of the loops differ
    // from target to target.
    for (int i = 0; i < 2; ++i) {
        chkPriSec[static_cast<std::size_t>(i)] =
            make<QCheckBox>(frameProcess, dialogs::indexed("chkPriSec", i), TwRect{240, 465 + 255.0 * i, 3600, 255});
        connect(chkPriSec[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { chkPriSec_Click(i, on); });
    }
    cmbProcess = make<QComboBox>(pnlExport, QStringLiteral("cmbProcess"), TwRect{480, kListTop, 3615, kListH});
    cmbProcess->setFont(fonts::sansSerif(8.25, true));
    // This signal also comes when code changes the index, not just the user. Form_Load blocks it
    // while filling the list and then relies on it for the preselection.
    connect(cmbProcess, &QComboBox::currentIndexChanged, this, [this] { cmbProcess_Click(); });

    lblControllerOn = make<QLabel>(pnlExport, QStringLiteral("lblControllerOn"), TwRect{360, 960, 3975, kNoticeH});
    lblControllerOn->setWordWrap(true);
    lblControllerOn->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblControllerOn->hide();

    frameContTunings = make<QGroupBox>(pnlExport, QStringLiteral("frameContTunings"),
                                       TwRect{kFrameLeft, 1560, kFrameW, kTuningFrameH});
    frameContTunings->setTitle(QStringLiteral("Export Controller Tuning Parameters"));
    Label1[1] = dialogs::label(frameContTunings, QStringLiteral("Label1(1)"),
                               QStringLiteral("Use This Linear Controller"), TwRect{120, 360, 3600, 240});
    // The position in this list is the number passed on as Choice.form, and DoneBtn_Click tests 0
    // for P-Only. A new form in the middle would shift the meaning of those after it.
    static const char* const kForms[7] = {"P-Only",
                                          "PI",
                                          "PID Ideal (Non-interacting)",
                                          "PID Interacting",
                                          "PID Ideal with Filter",
                                          "PID Interacting with Filter",
                                          "DMC"};
    // Seven rows of 240 twips from 600 end at 2280, just above the next caption at 2415. An eighth
    // row would run into it.
    for (int i = 0; i < 7; ++i) {
        auto* b = make<QCheckBox>(frameContTunings, dialogs::indexed("chkController", i),
                                  TwRect{465, 600 + 240.0 * i, 3600, 240});
        b->setText(QString::fromLatin1(kForms[i]));
        chkController[static_cast<std::size_t>(i)] = b;
        connect(b, &QCheckBox::toggled, this, [this, i](bool on) { chkController_Click(i, on); });
    }
    Label1[0] = dialogs::label(frameContTunings, QStringLiteral("Label1(0)"),
                               QStringLiteral("Use This Tuning Correlation"), TwRect{120, 2415, 3600, 240});
    // The position is Choice.tuning; DoneBtn_Click tests 1 for the conservative correlation.
    static const char* const kTunings[3] = {"Standard IMC (Lambda) Tuning", "Conservative IMC (Lambda) Tuning",
                                            "DMC Tuning"};
    for (int i = 0; i < 3; ++i) {
        auto* b = make<QCheckBox>(frameContTunings, dialogs::indexed("chkTunings", i),
                                  TwRect{465, 2640 + 240.0 * i, 3600, 240});
        b->setText(QString::fromLatin1(kTunings[i]));
        chkTunings[static_cast<std::size_t>(i)] = b;
        connect(b, &QCheckBox::toggled, this, [this, i](bool on) { chkTunings_Click(i, on); });
    }
    // The explanation stands in place of the captions and boxes above, so it has the frame's whole room below its
    // title: the text of four paragraphs fits there in every font the dialog meets.
    lblControllerTunings = make<QLabel>(frameContTunings, QStringLiteral("lblControllerTunings"),
                                        TwRect{120, 360, 3975, kTuningFrameH - 360 - 120});
    lblControllerTunings->setWordWrap(true);
    lblControllerTunings->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblControllerTunings->hide();

    frameModel =
        make<QGroupBox>(pnlExport, QStringLiteral("frameModel"), TwRect{kFrameLeft, 5085, kFrameW, kModelFrameH});
    frameModel->setTitle(QStringLiteral("Export Controller Model Parameters"));
    // The position is Choice.model. The first two are subject to modelColumnTakes in
    // DoneBtn_Click, the third to the test of the time constant.
    static const char* const kModels[3] = {"Process Model  (FF, Decouple, Smith)", "Disturbance Model  (FF, Decoupler)",
                                           "Step Response Model (DMC)"};
    for (int i = 0; i < 3; ++i) {
        auto* b = make<QCheckBox>(frameModel, dialogs::indexed("chkModel", i), TwRect{480, 315 + 240.0 * i, 3600, 240});
        b->setText(QString::fromLatin1(kModels[i]));
        chkModel[static_cast<std::size_t>(i)] = b;
        connect(b, &QCheckBox::toggled, this, [this, i](bool on) { chkModel_Click(i, on); });
    }
    // The list spans 315 to 630 twips and so overlaps the loop frame, which starts at 360 and
    // reaches further on both sides. Raised, it stays visible and clickable as if set into the
    // frame's top edge.
    cmbProcess->raise();

    DoneBtn = dialogs::button(this, QStringLiteral("DoneBtn"), QStringLiteral("&Done"),
                              TwRect{900, kPanelH + 30, kButtonW, kButtonH});
    CancelBtn = dialogs::button(this, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"),
                                TwRect{2400, kPanelH + 30, kButtonW, kButtonH});
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
    // The same sum as in placeButtons, panel height + button height + 550; here 6285 + 450 + 550 =
    // 7285 twips.
    form::setFixedOuterSizeTw(*this, kPanelW, kPanelH + kButtonH + 550);
}

void frmExport::Form_Load() {
    setWindowIcon(platform::pictureIcon(platform::kProgramIcon));
    for (QCheckBox* b : chkPriSec)
        b->hide();
    frameProcess->hide();
    {
        // A combo box selects the first item added to an empty list, which would run
        // cmbProcess_Click for a process nobody chose. The final -1 also makes index 0 a real
        // change, so that preselecting the first target below still emits the signal.
        QSignalBlocker block(cmbProcess);
        cmbProcess->clear();
        for (const ImplementTuning::Target& t : ImplementTuning::targets())
            cmbProcess->addItem(QString::fromLatin1(t.name));
        cmbProcess->setCurrentIndex(-1);
    }
    // The running process is preselected, which runs the process choice.
    const int kind = PK::exactly(run().ProcessState.element(PS::ProcessKind));
    const int index = ImplementTuning::targetIndexOfKind(kind);
    // When no target matches, the index is already -1 and setting it again would emit nothing, so
    // the process choice is run by hand to reset the controls.
    if (index >= 0)
        cmbProcess->setCurrentIndex(index);
    else
        cmbProcess_Click();
    SetTabOrder();
    // This must come after the process choice, since cmbProcess_Click begins by enabling the DMC
    // boxes. It holds until the user picks another process.
    if (kind == PK::Column || kind == PK::MultiTank)
        setDMCBoxesEnabled(false);
}

// Switches the form, tuning and model box of DMC together. A disabled box keeps its check mark, so
// DoneBtn_Click tests the process again instead of relying on the greyed box.
void frmExport::setDMCBoxesEnabled(bool on) {
    chkController[ImplementTuning::kDMCForm]->setEnabled(on);
    chkTunings[ImplementTuning::kDMCTuning]->setEnabled(on);
    chkModel[ImplementTuning::kStepResponseModel]->setEnabled(on);
}

// Gives the panel a new height, sets both buttons 30 twips below it and fits the dialog around
// them. With the panel at the top and a height of 5000, the buttons go to 5030 and the outer
// height becomes 6000. The buttons keep their left edges, so callers place them sideways on their
// own.
void frmExport::placeButtons(double panelH) {
    const TwRect panel = dialogs::twOf(pnlExport);
    placeTw(pnlExport, TwRect{panel.L, panel.T, panel.W, panelH});
    const TwRect done = dialogs::twOf(DoneBtn);
    const TwRect cancel = dialogs::twOf(CancelBtn);
    placeTw(DoneBtn, TwRect{done.L, panel.T + panelH + 30, done.W, done.H});
    placeTw(CancelBtn, TwRect{cancel.L, panel.T + panelH + 30, cancel.W, cancel.H});
    // The width stays as shown (a caption may have widened the dialog).
    form::setFixedOuterSizeTw(*this, form::outerRectTw(*this).W, panelH + kButtonH + 550);
}

// Starts from a full reset, because the previous choice may have left the notice, a hidden Done or
// disabled DMC boxes behind. It then takes one of three ways: notice, single loop or two loops.
// ShowChoicesForModel comes last on the latter two, as the fitted model decides which boxes are
// shown.
void frmExport::cmbProcess_Click() {
    // 1. Reset.
    frameContTunings->show();
    frameModel->show();
    frameProcess->show();
    lblControllerOn->hide();
    setDMCBoxesEnabled(true);
    DoneBtn->show();
    const TwRect panel = dialogs::twOf(pnlExport);
    const TwRect cancel = dialogs::twOf(CancelBtn);
    // Undoes the centring done by ShowAutomaticNotice: the button starts 40 twips right of the
    // panel's middle, at 2355 + 40 = 2395 for the panel's width of 4710.
    placeTw(CancelBtn, TwRect{panel.L + panel.W / 2 + 40, cancel.T, cancel.W, cancel.H});
    CancelBtn->setText(QStringLiteral("&Cancel"));
    SelectedProcessIndex = cmbProcess->currentIndex();
    // Without a process the reset state stays as it is. The range test also guards the array
    // access that follows.
    if (SelectedProcessIndex < 0 || SelectedProcessIndex >= ImplementTuning::kTargets)
        return;

    const ImplementTuning::Target& t = ImplementTuning::targets()[static_cast<std::size_t>(SelectedProcessIndex)];
    const TwRect tuning = dialogs::twOf(frameContTunings);
    const TwRect model = dialogs::twOf(frameModel);
    double panelH = 0;
    // A null second member pointer marks a target with a single loop.
    if (!t.loop2) {
        // 2. A single loop in automatic gets the notice only.
        if (!inManual(controllers().*t.loop1)) {
            // For one loop the mode is known as soon as the process is picked. With two loops it
            // depends on the box checked later, so that case is left to DoneBtn_Click.
            ShowAutomaticNotice();
            return;
        }
        for (QCheckBox* b : chkPriSec)
            b->hide();
        frameProcess->hide();
        // The loop frame is hidden, so the tuning frame moves up to 315 + 500 = 815 twips, and the
        // model frame follows 50 below it.
        const double tuningTop = kListTop + 500;
        placeTw(frameContTunings, TwRect{tuning.L, tuningTop, tuning.W, tuning.H});
        placeTw(frameModel, TwRect{model.L, tuningTop + tuning.H + 50, model.W, model.H});
        // With the panel at 0 this gives 315 + 3495 + 1095 + 700 = 5605, about 150 twips below the
        // end of the model frame.
        panelH = panel.T + kListH + tuning.H + model.H + 700;
    } else {
        // 3. Two loops: their captions; the loop is checked by Done.
        chkPriSec[0]->setText(QString::fromLatin1(t.loop1Caption));
        chkPriSec[1]->setText(QString::fromLatin1(t.loop2Caption));
        for (QCheckBox* b : chkPriSec)
            b->show();
        if (!t.dmcOffered)
            setDMCBoxesEnabled(false);
        const TwRect loops = dialogs::twOf(frameProcess);
        // Here the tuning frame starts under the loop frame, at 360 + 1095 + 50 = 1505. The panel
        // height comes to 1095 + 3495 + 1095 + 600 = 6285, the value of kPanelH.
        const double tuningTop = loops.T + loops.H + 50;
        placeTw(frameContTunings, TwRect{tuning.L, tuningTop, tuning.W, tuning.H});
        placeTw(frameModel, TwRect{model.L, tuningTop + tuning.H + 50, model.W, model.H});
        panelH = panel.T + loops.H + tuning.H + model.H + 600;
    }
    // The dialog is centred after its height is set, so that the new height counts.
    placeButtons(panelH);
    form::centreOverOwner(*this, parentWidget());
    // The boxes the fitted model offers, after every choice that shows them.
    ShowChoicesForModel();
}

// Leaves just the text and one button. Cancel is renamed to OK but still runs reject(), so nothing
// is written. The caller returns straight after this; going on to ShowChoicesForModel would hide
// the notice and show the model frame again.
void frmExport::ShowAutomaticNotice() {
    lblControllerOn->setText(QStringLiteral("The controller you selected is in automatic.  To export parameters, you "
                                            "must first switch the controller to manual mode."));
    lblControllerOn->show();
    frameContTunings->hide();
    frameModel->hide();
    frameProcess->hide();
    const TwRect panel = dialogs::twOf(pnlExport);
    // With the panel at 0: 315 + 1095 + 700 = 2110 twips, enough for the notice, which ends at 960
    // + 1095 = 2055.
    const double panelH = panel.T + kListH + dialogs::twOf(lblControllerOn).H + 700;
    placeButtons(panelH);
    DoneBtn->hide();
    // Read after placeButtons, which has just changed the button's top; an earlier copy would put
    // it back at its old height.
    const TwRect cancel = dialogs::twOf(CancelBtn);
    placeTw(CancelBtn, TwRect{panel.L + (panel.W - cancel.W) / 2, cancel.T, cancel.W, cancel.H});
    CancelBtn->setText(QStringLiteral("OK"));
    // Centred horizontally over the design-tools window; top kept.
    if (QWidget* owner = parentWidget()) {
        const TwRect here = form::outerRectTw(*this);
        const TwRect o = form::outerRectTw(*owner);
        form::setOuterRectTw(*this, TwRect{o.L + (o.W - here.W) / 2, here.T, here.W, here.H});
    }
}

// Depends on the model fitted in the design tools, not on the process. The model boxes are left
// alone, so a model can be exported even when no tunings are offered.
void frmExport::ShowChoicesForModel() {
    const DesignToolsState& d = designTools();
    lblControllerOn->hide();
    frameModel->show();
    const bool offered = offersTunings(d.ModelOrder, ImplementTuning::displayedFit(d, d.ModelOrder));
    for (QCheckBox* b : chkController) {
        // A hidden box is cleared as well, because DoneBtn_Click reads the check marks and not
        // whether a box is visible.
        b->setVisible(offered);
        if (!offered)
            b->setChecked(false);
    }
    for (QCheckBox* b : chkTunings) {
        b->setVisible(offered);
        if (!offered)
            b->setChecked(false);
    }
    for (QLabel* l : Label1)
        l->setVisible(offered);
    lblControllerTunings->setText(offered ? QString() : kExplanation);
    lblControllerTunings->setVisible(!offered);
}

// Chains the controls in their order on the screen. setTabOrder links two widgets at a time, so
// the loop ends one short of the list's end.
void frmExport::SetTabOrder() {
    QList<QWidget*> order{cmbProcess, chkPriSec[0], chkPriSec[1]};
    for (QCheckBox* b : chkController)
        order << b;
    for (QCheckBox* b : chkTunings)
        order << b;
    for (QCheckBox* b : chkModel)
        order << b;
    order << DoneBtn << CancelBtn;
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void frmExport::chkPriSec_Click(int Index, bool Value) { exclusive(chkPriSec, Index, Value); }
void frmExport::chkController_Click(int Index, bool Value) { exclusive(chkController, Index, Value); }
void frmExport::chkTunings_Click(int Index, bool Value) { exclusive(chkTunings, Index, Value); }
void frmExport::chkModel_Click(int Index, bool Value) { exclusive(chkModel, Index, Value); }

// Returns nothing, which lets DoneBtn_Click leave with "return refuse(...)". The boxes stay as the
// user set them.
void frmExport::refuse(const QString& text) {
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
}

// Takes the fit and the choice once at the start and works on those copies. A form and a tuning
// must come together or not at all; with both at -1 the tests on them pass, so a model can be
// exported alone.
void frmExport::DoneBtn_Click() {
    DesignToolsState& d = designTools();
    const int code = d.ModelOrder;
    const std::array<double, 5> fit = ImplementTuning::displayedFit(d, code);
    ImplementTuning::Choice choice;
    choice.form = checkedIndex(chkController.data(), 7);
    choice.tuning = checkedIndex(chkTunings.data(), 3);
    choice.model = checkedIndex(chkModel.data(), 3);
    const int process = SelectedProcessIndex;

    // Validation, in order; the dialog stays open after a refusal.
    if (choice.form >= 0 && choice.tuning < 0)
        return refuse(problem("One of the following tuning correlations must \nbe checked: \n\n"
                              "1)  Standard IMC (Lambda) Tuning or \n2)  Conservative IMC (Lambda) Tuning \n"
                              "3)  DMC Tuning "));
    if (choice.tuning >= 0 && choice.form < 0)
        return refuse(problem("One of the following Controller types must \nbe checked: \n\n"
                              "1)  P-Only Control, \n2)  PI Control, \n3)  PID Ideal Control, \n"
                              "4)  PID Interacting Control, \n5)  PID Ideal with Filter Control, \n"
                              "6)  PID Interacting with Filter Control, \n7)  DMC Control, "));
    // Unequal flags mean that just one of the pair is DMC. Past this test dmcForm stands for both.
    const bool dmcForm = choice.form == ImplementTuning::kDMCForm;
    const bool dmcTuning = choice.tuning == ImplementTuning::kDMCTuning;
    if (dmcForm != dmcTuning)
        return refuse(problem("Standard IMC (Lambda) and Conservative \nIMC (Lambda) Tunings are not available \n"
                              "for a DMC Controller.  Please select \na different contoller type, or use the \n"
                              "DMC Tuning for the DMC Controller."));
    // Applies to code 2 alone; the same pair passes for the integrating codes.
    if (choice.tuning == 1 && choice.form == 0 && code == 2)
        return refuse(problem("Conservative IMC (Lambda) Tunings are \nnot available for a P-Only Controller.  \n"
                              "Please select a different contoller \ntype, or use the Standard IMC (Lambda) \n"
                              "Tuning for the P-Only Controller."));
    // The numbers are positions in ImplementTuning::targets() and must be kept in step with its
    // order.
    if (dmcForm && (process == 6 || process == 7 || process == 9))
        return refuse(problem("DMC Control is not available for the \nFour Tanks Case Study, the \n"
                              "Distillation Column Case Study or \nthe Multi-Loop Custom Process. "));
    // No process chosen: Done does nothing. This also guards the index into the targets below.
    if (process < 0 || process >= ImplementTuning::kTargets)
        return;

    // The target loop.
    const ImplementTuning::Target& t = ImplementTuning::targets()[static_cast<std::size_t>(process)];
    ControllerArray ControllersState::*loop = t.loop1;
    if (t.loop2) {
        // Box 0 stands for loop1 and box 1 for loop2. The process number affects just the wording
        // of the refusal.
        const int checked = checkedIndex(chkPriSec.data(), 2);
        if (checked < 0)
            return refuse(process == 4 ? problem("At the top of the form you are working on, \n"
                                                 "either Primary or Secondary Controller must \nbe checked. ")
                                       : problem("At the top of the form you are working on, \n"
                                                 "either Top or Bottom Controller must be \nchecked. "));
        loop = checked == 0 ? t.loop1 : t.loop2;
    }
    ControllerArray& target = controllers().*loop;
    // For a target with two loops this is the first test of the mode, since the loop was not known
    // before.
    if (!inManual(target))
        return refuse(QStringLiteral("The controller you selected is in automatic.  To  \n"
                                     "export parameters, you must first switch the controller \nto manual mode."));
    // The integrating step-response model divides by the fitted time constant.
    if (choice.model == ImplementTuning::kStepResponseModel && ControllerTunings::integratingDMC(code) && fit[1] == 0.0)
        return refuse(problem("The Step Response Model (DMC) cannot be exported \n"
                              "because the fitted time constant is zero."));
    // The DMC tuning of the displayed fit, fresh.
    if (dmcForm) {
        // Runs before anything is written to the target, so a failed tuning leaves the stored
        // controller as it was.
        switch (ControllerTunings::tuneDMC(d, typedSampleTime_)) {
        case ControllerTunings::DMCOutcome::SampleTimeNotPositive:
            return refuse(QStringLiteral("The specified DMC sample time must be greater than zero."));
        case ControllerTunings::DMCOutcome::RuleFailed:
            return refuse(QStringLiteral("DMC tuning values cannot be computed for this model."));
        case ControllerTunings::DMCOutcome::Tuned:
            break;
        }
    }

    // There is no return here on purpose of the flow: the user is told that the model is not
    // written, and the rest of the choice is still carried out.
    if ((choice.model == 0 || choice.model == 1) && !ImplementTuning::modelColumnTakes(code))
        refuse(QString::fromStdString(ImplementTuning::modelNotWrittenText(choice.model)));
    ImplementTuning::implement(target, fit, d.TuningTable, d.DataTimeUnit, t.kind, code, choice);
    // Raised after the write, so that whoever acts on the flags finds the new values in place.
    shell().ImplementPending1 = true;
    shell().ImplementPending2 = true;
    accept();
}

// Also serves the OK button of the automatic notice.
void frmExport::CancelBtn_Click() { reject(); }

} // namespace corvane
