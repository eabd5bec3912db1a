/*
 * Runs the modal dialog in which the models of several process and disturbance panels are edited.
 * Constructor copies a model record into a static working state and into the controls of the
 * single window; the list, box, tab and slider handlers then change that state and refresh the
 * preview of the selected tab. DoneBtn_Click computes the integration step, re-validates the
 * panels and checks the spans before it accepts. GetSettings writes back to a record only while
 * DoneClicked is set and the window is loaded, so it has to run before unload. LoadingFlag holds
 * back much of the preview work while code fills the controls.
 */
#include "MimoDAPDialog.h"

#include "BitmapTransparency.h"
#include "Controller.h"
#include "DesignerEntry.h"
#include "DialogControls.h"
#include "FormGeometry.h"
#include "ModelDisplayControls.h"
#include "ModuleResets.h"
#include "NumberText.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "ShownValue.h"
#include "Ticker.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>

namespace corvane {

using namespace mimodesign;

namespace {

// The key code validatePanel passes to keyPress to imitate Enter in a box.
constexpr int kEnter = 13;
constexpr int kWindowIcon = 3004;
constexpr int kDistGainUnitsPicture = 1141;
constexpr int kProcessGainUnitsPicture = 1139;

// Holds the one window, or null when none is loaded. The static bool makes the registration happen
// once, on first use. state() registers the same reset; should it run twice, the second run finds
// no window and only clears the state again.
MimoDAPDialog*& current() {
    static MimoDAPDialog* w = nullptr;
    [[maybe_unused]] static const bool registered = registerModuleReset(&MimoDAPDialog::resetWorkingState);
    return w;
}

double number(const QLineEdit* b) { return dialogs::boxNumber(*b); }

// Sets a list's entry from code: the list's handler runs, also when the entry stays the same.
void selectEntry(QComboBox* c, int entry, const std::function<void()>& handler) {
    // QComboBox signals an index change only when the index differs, so the equal case has to call
    // the handler directly.
    if (c->currentIndex() != entry)
        c->setCurrentIndex(entry);
    else
        handler();
}

TwRect tw(const QWidget* w) { return dialogs::twOf(w); }

} // namespace

// ---------------------------------------------------------------- the module's window and working values

MimoDAPState& MimoDAPDialog::state() {
    static MimoDAPState s;
    [[maybe_unused]] static const bool registered = registerModuleReset(&MimoDAPDialog::resetWorkingState);
    return s;
}

void MimoDAPDialog::resetWorkingState() {
    // Takes the window down without Form_QueryUnload. unloading_ keeps closeEvent from running
    // Cancel, and the pointer is cleared at once, although deletion waits for the event loop, so
    // the next form() builds a new window.
    if (MimoDAPDialog* w = current()) {
        w->unloading_ = true;
        w->hide();
        w->deleteLater();
        current() = nullptr;
    }
    // Replaces the whole state, including the form codes that Form_Load would otherwise take over
    // from the previous edit cycle.
    state() = MimoDAPState{};
}

bool MimoDAPDialog::isLoaded() { return current() != nullptr; }

MimoDAPDialog& MimoDAPDialog::form() {
    // Builds the window on first use. The pointer is set before Form_Load runs, so a call to
    // form() during loading gets this window and does not build a second one.
    if (!current()) {
        current() = new MimoDAPDialog();
        current()->Form_Load();
    }
    return *current();
}

void MimoDAPDialog::unload() {
    MimoDAPDialog* w = current();
    if (!w)
        return;
    // Clears DoneClicked, so GetSettings writes nothing from here on.
    w->Form_QueryUnload();
    w->unloading_ = true;
    current() = nullptr;
    // Deletion is deferred because unload can be called from one of the window's own handlers, as
    // CancelBtn_Click does.
    w->deleteLater();
}

MimoDAPDialog::MimoDAPDialog() : QDialog(nullptr) {
    setModal(true);
    buildControls();
}

MimoDAPDialog::~MimoDAPDialog() {
    // Deletion comes late, when form() may already have made another window; the pointer is
    // cleared only if it still names this one.
    if (current() == this)
        current() = nullptr;
}

// ---------------------------------------------------------------- the edit cycle

void MimoDAPDialog::Constructor(const MimoModelRecord& MimoModel, int Index) {
    MimoDAPState& s = state();
    // Set before form(), because building the window runs the type lists' handlers, which would
    // otherwise refresh the preview from controls not yet filled.
    s.LoadingFlag = true;
    for (int p = 0; p < kPanelCount; ++p)
        for (int k = 0; k < kBoxCount; ++k)
            s.Params[p][k] = MimoModel(MM::FirstLevelRow + k, p + 1);
    // Params keeps the record's row order, while the boxes have an order of their own: boxRow
    // leads from a box to its record row and boxSlot to its place in Params.
    MimoDAPDialog& f = form();
    for (int r = 0; r < kRangeCount; ++r) {
        const RangeCells c = rangeCells(r);
        for (int i = 0; i < 3; ++i)
            dialogs::showValue(*f.rangeBox(r, i), MimoModel(c.minimumRow + i, c.column));
    }
    for (int p = 0; p < kPanelCount; ++p)
        for (int b = 0; b < kBoxCount; ++b)
            dialogs::showValue(*f.panel_[p].txt[b], MimoModel(boxRow(b), p + 1));
    // A record value of 1 selects entry 1, any other value entry 0. The handler runs even for an
    // unchanged entry, so the gain pictures are drawn for it.
    for (int p = 0; p < kPanelCount; ++p)
        selectEntry(f.panel_[p].cmbIntegrator, MimoModel(MM::IntegratorRow, p + 1) == 1 ? 1 : 0,
                    [&f, p] { f.integratorClicked(p); });
    for (int p = 0; p < kPanelCount; ++p)
        for (int L = 0; L < 3; ++L)
            dialogs::showValue(*f.panel_[p].level[L], MimoModel(MM::basisRow(p + 1), L + 1));
    // All codes are stored, but only the list of the panel named by Index is set here. The other
    // lists catch up in SSTab1_Click when their tab is opened. An Index out of range selects
    // nothing.
    for (int p = 0; p < kPanelCount; ++p)
        s.Type[p] = MimoModel(MM::FormRow, p + 1);
    if (Index >= 0 && Index < kPanelCount)
        f.selectForm(Index);
    s.LoadingFlag = false;
    s.DoneClicked = false;
}

void MimoDAPDialog::GetSettings(MimoModelRecord& MimoModel) {
    const MimoDAPState& s = state();
    if (!s.DoneClicked || !isLoaded())
        return;
    const MimoDAPDialog& f = *current();
    // The codes come from the state and not from the type lists, since the list of a panel whose
    // tab was not opened may still show an earlier entry.
    for (int p = 0; p < kPanelCount; ++p)
        MimoModel(MM::FormRow, p + 1) = s.Type[p];
    for (int r = 0; r < kRangeCount; ++r) {
        const RangeCells c = rangeCells(r);
        for (int i = 0; i < 3; ++i)
            MimoModel(c.minimumRow + i, c.column) = number(f.rangeBox(r, i));
    }
    for (int p = 0; p < kPanelCount; ++p)
        for (int b = 0; b < kBoxCount; ++b)
            MimoModel(boxRow(b), p + 1) = number(f.panel_[p].txt[b]);
    // Only entry 1 counts as integrating, so a list without a selection is written as 0.
    for (int p = 0; p < kPanelCount; ++p)
        MimoModel(MM::IntegratorRow, p + 1) = f.integrating(p) ? 1 : 0;
    for (int p = 0; p < kPanelCount; ++p)
        for (int L = 0; L < 3; ++L)
            MimoModel(MM::basisRow(p + 1), L + 1) = number(f.panel_[p].level[L]);
}

void MimoDAPDialog::Form_Load() {
    MimoDAPState& s = state();
    setWindowIcon(platform::pictureIcon(kWindowIcon));
    // The outer size is the client area plus 8 x 15 = 120 units across and 31 x 15 = 465 units
    // down.
    form::setFixedOuterSizeTw(*this, kClientWidth + 8 * 15, kClientHeight + 31 * 15);
    form::centreOverOwner(*this, QApplication::activeWindow());
    for (QLabel* l : lblTimeUnits)
        l->setText(QStringLiteral("time units"));
    for (int p = Gd1; p <= Gd2; ++p)
        BitmapTransparency::DrawTransparentBitmap(kDistGainUnitsPicture, *panel_[p].unitsPicture);
    for (int p = 0; p < kPanelCount; ++p) {
        PanelControls& c = panel_[p];
        // The first item added to an empty QComboBox becomes its selection and would run the
        // handler with the lists half filled. Setting -1 afterwards leaves both lists unselected,
        // so the first real choice counts as a change.
        const QSignalBlocker blockType(c.cmbType);
        const QSignalBlocker blockIntegrator(c.cmbIntegrator);
        for (const char* n : kFormNames)
            c.cmbType->addItem(QString::fromLatin1(n));
        for (const char* n :
             panel(p).disturbance ? procdesign::kDistIntegratorNames : procdesign::kProcessIntegratorNames)
            c.cmbIntegrator->addItem(QString::fromLatin1(n));
        c.cmbType->setCurrentIndex(-1);
        c.cmbIntegrator->setCurrentIndex(-1);
    }
    // The form codes of the previous edit cycle (all Overdamped Linear in the first).
    for (int p : {Gp2, Gp3, Gd1, Gd2, Gp4, Gp1})
        selectForm(p);
    // Base keyboard order: the tab strip, the chains of tabs 0 to 6, the solution-method slider, Done, Cancel; the
    // disturbance integrator lists and the view tab strips are no tab stops.
    QWidget* before = SSTab1_->tabBar();
    for (int t = 0; t < 7; ++t)
        for (const ChainItem& item : tabChain(t)) {
            // setTabOrder puts its second widget right after its first, so the chain is built by
            // handing each placed widget on as the next starting point.
            QWidget::setTabOrder(before, chainWidget(t, item));
            before = chainWidget(t, item);
        }
    QWidget::setTabOrder(before, ModelAccSlider);
    QWidget::setTabOrder(ModelAccSlider, DoneBtn);
    QWidget::setTabOrder(DoneBtn, CancelBtn);
    for (int p = 0; p < kPanelCount; ++p) {
        panel_[p].viewTabs->tabBar()->setFocusPolicy(Qt::ClickFocus);
        if (panel(p).disturbance)
            panel_[p].cmbIntegrator->setFocusPolicy(Qt::ClickFocus);
    }
    ShowGeneralModelForm();
    SetTabOrder();
    LoadParameterPictures();
    for (int t = 0; t < kPanelCount; ++t) {
        DisplayControls& v = display_[t];
        using namespace procdesign;
        // These four controls keep their Left and Top and get a fixed size of 42 x 15 = 630 by 40
        // x 15 = 600 units.
        for (int k : {kPic1, kPic2, kPic3, kOutput})
            placeTw(v.el[k], TwRect{tw(v.el[k]).L, tw(v.el[k]).T, 42 * 15, 40 * 15});
    }
    designers::showSolutionMethod(*ModelAccSlider, shell().SolutionMethodIndex);
    // Taken when the window loads, not on each Constructor call. CancelBtn_Click gives these two
    // values back to the shell.
    s.SavedSolutionFraction = shell().SolutionMethodFraction;
    s.SavedSolutionIndex = shell().SolutionMethodIndex;
    Timer1->setEnabled(true);
}

void MimoDAPDialog::Form_QueryUnload() {
    state().DoneClicked = false;
    hide();
}

// ---------------------------------------------------------------- Done, Cancel, the close box

void MimoDAPDialog::DoneBtn_Click() {
    MimoDAPState& s = state();
    s.DoneClicked = true;
    // Cleared so that the flag tells only of refusals in the checks below. The step is computed
    // first because the dead-time bounds in validatePanel depend on it.
    shell().InputErrorFlag = 0;
    ComputeIntegrationStep();
    ValidateModelPanelGp1();
    ValidateModelPanelGp3();
    ValidateModelPanelGp2();
    ValidateModelPanelGp4();
    ValidateModelPanelGd1();
    ValidateModelPanelGd2();
    // checkSpans gets both the text and the number of each range box, along with the schedule
    // levels of all panels.
    std::vector<procdesign::SpanRange> ranges(kRangeCount);
    for (int r = 0; r < kRangeCount; ++r)
        for (int i = 0; i < 3; ++i) {
            ranges[r].text[i] = dialogs::programText(rangeBox(r, i)->text());
            ranges[r].value[i] = number(rangeBox(r, i));
        }
    std::array<std::array<double, 3>, kPanelCount> levels{};
    for (int p = 0; p < kPanelCount; ++p)
        for (int L = 0; L < 3; ++L)
            levels[p][L] = number(panel_[p].level[L]);
    const procdesign::ZerosSpansResult r = procdesign::checkSpans(ranges, scheduleBases(s.Type, levels), true);
    // An entry of clamped is set only where a value was changed; those boxes show the new value
    // before the message appears.
    for (int k = 0; k < kRangeCount; ++k)
        for (int i = 0; i < 3; ++i)
            if (r.clamped[k][i])
                dialogs::showValue(*rangeBox(k, i), *r.clamped[k][i]);
    if (r.any()) {
        dialogs::warn(procdesign::zerosSpansMessage(r));
        return;
    }
    // A box refused by the panel checks keeps the dialog open without a further message here.
    if (shell().InputErrorFlag)
        return;
    // The window is not unloaded here, so GetSettings can still read its controls.
    done(QDialog::Accepted);
}

void MimoDAPDialog::CancelBtn_Click() {
    MimoDAPState& s = state();
    designers::cancelDesign(s.SavedSolutionIndex, s.SavedSolutionFraction);
    s.DoneClicked = false;
    done(QDialog::Rejected);
    unload();
}

// Only a visible window that is not being taken down runs Cancel. Otherwise the event is just
// accepted, so the solution method is not restored a second time.
void MimoDAPDialog::closeEvent(QCloseEvent* e) {
    // The close box is Cancel: it restores the solution method and abandons a pending import.
    if (!unloading_ && isVisible())
        CancelBtn_Click();
    e->accept();
}

void MimoDAPDialog::keyPressEvent(QKeyEvent* e) {
    // Keys taken here do not reach QDialog, which by default presses the default button on Enter
    // and rejects the dialog on Escape.
    if (dialogs::dialogEndKey(*this, e))
        return;
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- field entry and re-validation

bool MimoDAPDialog::integrating(int p) const { return panel_[p].cmbIntegrator->currentIndex() == 1; }

// An Index outside the boxes is ignored. The value behind the box is found through boxSlot, and
// the limits depend on whether the panel's integrator list stands at entry 1.
void MimoDAPDialog::keyPress(int p, int Index, int& KeyAscii) {
    if (Index < 0 || Index >= kBoxCount)
        return;
    designers::modelBoxKeyPress(*panel_[p].txt[Index], KeyAscii, state().Params[p][boxSlot(Index)],
                                boxLimits(p, Index, integrating(p)));
}

void MimoDAPDialog::txtGp1_KeyPress(int Index, int& KeyAscii) { keyPress(Gp1, Index, KeyAscii); }
void MimoDAPDialog::txtGp2_KeyPress(int Index, int& KeyAscii) { keyPress(Gp2, Index, KeyAscii); }
void MimoDAPDialog::txtGp3_KeyPress(int Index, int& KeyAscii) { keyPress(Gp3, Index, KeyAscii); }
void MimoDAPDialog::txtGp4_KeyPress(int Index, int& KeyAscii) { keyPress(Gp4, Index, KeyAscii); }
void MimoDAPDialog::txtGd1_KeyPress(int Index, int& KeyAscii) { keyPress(Gd1, Index, KeyAscii); }
void MimoDAPDialog::txtGd2_KeyPress(int Index, int& KeyAscii) { keyPress(Gd2, Index, KeyAscii); }

// Checks one panel as if the user had pressed Enter in each box its form sweeps, then holds the
// dead times against a bound. s.Delt must be up to date, so callers run ComputeIntegrationStep
// first.
void MimoDAPDialog::validatePanel(int p) {
    MimoDAPState& s = state();
    const int form = formOf(s.Type[p]);
    for (int b : sweepBoxes(form)) {
        // A fresh key for each box, because keyPress takes it by reference and the entry rule may
        // change it.
        int k = kEnter;
        keyPress(p, b, k);
    }
    const bool branch = integratingBranch(p, form, integrating(p));
    for (int b : deadTimeChecks(form)) {
        QLineEdit& box = *panel_[p].txt[b];
        const double bound = deadTimeBound(number(&box), s.Delt, branch);
        // Only the name is taken from boxLimits; the range checked is 0 to the bound worked out
        // above.
        designers::rangeCheckBox(box, s.Params[p][boxSlot(b)], 0, bound, qs(boxLimits(p, b, false).name));
    }
}

void MimoDAPDialog::ValidateModelPanelGp1() { validatePanel(Gp1); }
void MimoDAPDialog::ValidateModelPanelGp2() { validatePanel(Gp2); }
void MimoDAPDialog::ValidateModelPanelGp3() { validatePanel(Gp3); }
void MimoDAPDialog::ValidateModelPanelGp4() { validatePanel(Gp4); }
void MimoDAPDialog::ValidateModelPanelGd1() { validatePanel(Gd1); }
void MimoDAPDialog::ValidateModelPanelGd2() { validatePanel(Gd2); }

// ---------------------------------------------------------------- integration step and solution method

QLineEdit* MimoDAPDialog::rangeBox(int range, int i) const {
    // Two ranges share an array, three boxes each: an even range starts at box 0, an odd one at
    // box 3. Range 3 with i = 1 gives 3 x 1 + 1 = 4. This relies on the ranges being numbered in
    // pairs.
    const auto& boxes = range <= CO2 ? txtU : range <= PV2 ? txtY : txtD;
    return boxes[3 * (range % 2) + i];
}

// Box 0 holds the minimum and box 1 the maximum, so entries of 50 and 150 give 100. Nothing here
// keeps the result above zero.
double MimoDAPDialog::rangeSpan(int range) const { return number(rangeBox(range, 1)) - number(rangeBox(range, 0)); }

void MimoDAPDialog::ComputeIntegrationStep() {
    MimoDAPState& s = state();
    std::array<StepPanel, kPanelCount> models;
    for (int p = 0; p < kPanelCount; ++p) {
        StepPanel& m = models[p];
        m.form = s.Type[p];
        m.integrating = integrating(p);
        for (int b = 0; b < kBoxCount; ++b)
            m.box[b] = number(panel_[p].txt[b]);
        m.outputSpan = rangeSpan(panel(p).outputRange);
        m.inputSpan = rangeSpan(panel(p).inputRange);
    }
    // The qualifier is needed, since the bare name would find this member function. The previous
    // step goes in as the last argument and is replaced by the result.
    s.Delt = mimodesign::ComputeIntegrationStep(models, shell().SolutionMethodFraction, s.Delt);
}

void MimoDAPDialog::CalcLargestDTMIMO() {
    std::array<std::array<double, 3>, kPanelCount> dead{};
    for (int p = 0; p < kPanelCount; ++p)
        for (int L = 0; L < 3; ++L)
            dead[p][L] = number(panel_[p].txt[kDeadTimeBoxes[L]]);
    // Left in the shell, where the slider's second callback compares it with the step.
    shell().LargestDeadTime = largestDeadTime(state().Type, dead);
}

void MimoDAPDialog::ModelAccSlider_Scroll() {
    // One controller with a non-zero type is enough to count as automatic and refuse the move.
    const bool automatic = Controller1().GetControllerType() != 0 || Controller2().GetControllerType() != 0;
    designers::solutionMethodScroll(
        *ModelAccSlider, automatic,
        [this] {
            // The new fraction is already in the shell at this point. The step has to follow it
            // before the panels are checked, as their dead-time bounds use the step.
            ComputeIntegrationStep();
            ValidateModelPanelGp1();
            ValidateModelPanelGp3();
            ValidateModelPanelGp2();
            ValidateModelPanelGp4();
            ValidateModelPanelGd1();
            ValidateModelPanelGd2();
        },
        [this] {
            // Runs only after the re-validation passed. Returning false makes solutionMethodScroll
            // fall back to position 0, so the reason is shown first.
            CalcLargestDTMIMO();
            if (deadTimeFits(shell().LargestDeadTime, state().Delt))
                return true;
            dialogs::warn(deadTimeTooLargeText(shell().LargestDeadTime));
            return false;
        });
}

// ---------------------------------------------------------------- form and integrator lists, tabs

void MimoDAPDialog::selectForm(int p) {
    selectEntry(panel_[p].cmbType, formOf(state().Type[p]), [this, p] { typeClicked(p); });
}

void MimoDAPDialog::typeClicked(int p) {
    PanelControls& c = panel_[p];
    const int entry = c.cmbType->currentIndex();
    // With no selection (-1) the stored code and the panel's layout stay as they are.
    if (entry >= 0)
        state().Type[p] = entry;
    if (procdesign::isLinear(entry))
        RefreshModelDisplay(p);
    if (entry >= 0)
        layoutPanel(p, entry);
    // Only Left changes with the form; Top and size are kept.
    const TwRect r = tw(c.unitsPicture);
    placeTw(c.unitsPicture, TwRect{procdesign::gainUnitsLeft(entry), r.T, r.W, r.H});
    Timer1->setEnabled(true);
    if (!state().LoadingFlag) {
        ShowGeneralModelForm();
        ShowLaplaceModel();
    }
}

// Index counts from 0 within the group, so Index 2 means panel Gp1 + 2. The panel constants of a
// group must therefore stay consecutive; the integrator handlers count the same way.
void MimoDAPDialog::cmbProcessType_Click(int Index) { typeClicked(Gp1 + Index); }
void MimoDAPDialog::cmbDistType_Click(int Index) { typeClicked(Gd1 + Index); }

void MimoDAPDialog::integratorClicked(int p) {
    PanelControls& c = panel_[p];
    const bool disturbance = panel(p).disturbance;
    const int entry = c.cmbIntegrator->currentIndex();
    // The gain and units pictures depend on the entry; without a selection the old ones stay. Only
    // entry 1 also moves the units picture to the Left of the current form.
    if (entry == 0 || entry == 1) {
        const auto [gain, units] = procdesign::gainPictures(disturbance, entry);
        BitmapTransparency::DrawTransparentBitmap(gain, *c.img[0]);
        BitmapTransparency::DrawTransparentBitmap(units, *c.unitsPicture);
        if (entry == 1) {
            const TwRect r = tw(c.unitsPicture);
            placeTw(c.unitsPicture, TwRect{procdesign::gainUnitsLeft(c.cmbType->currentIndex()), r.T, r.W, r.H});
        }
    }
    // A disturbance list refreshes the displays even while LoadingFlag is set; a process list
    // waits until loading is over.
    if (disturbance) {
        ShowGeneralModelForm();
        ShowLaplaceModel();
        Timer1->setEnabled(true);
        return;
    }
    Timer1->setEnabled(true);
    if (!state().LoadingFlag) {
        ShowGeneralModelForm();
        ShowLaplaceModel();
    }
}

void MimoDAPDialog::cmbProcessIntegrator_Click(int Index) { integratorClicked(Gp1 + Index); }
void MimoDAPDialog::cmbDistIntegrator_Click(int Index) { integratorClicked(Gd1 + Index); }

void MimoDAPDialog::SSTab1_Click() {
    if (const auto p = panelOfTab(SSTab1_->currentIndex())) {
        QComboBox* list = panel_[*p].cmbType;
        {
            // With the signal blocked, setting the list does not run typeClicked, so the direct
            // call below runs it exactly once, also when the entry was already right.
            const QSignalBlocker block(list);
            list->setCurrentIndex(formOf(state().Type[*p]));
        }
        typeClicked(*p);
    }
    SetTabOrder();
    ShowLaplaceModel();
    Timer1->setEnabled(true);
}

void MimoDAPDialog::SSTab2_Click() { Timer1->setEnabled(true); }

void MimoDAPDialog::Form_Activate() { ShowLaplaceModel(); }

void MimoDAPDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Brings the preview up to date on each show, including the box changes that boxChanged passed
    // over while Constructor was filling the boxes.
    Form_Activate();
}

void MimoDAPDialog::boxChanged() {
    // Constructor fills the boxes one after another; without this test a change signal could start
    // a preview from a half-filled panel.
    if (!state().LoadingFlag)
        ShowLaplaceModel();
}

void MimoDAPDialog::txtGp1_Change() { boxChanged(); }
void MimoDAPDialog::txtGp2_Change() { boxChanged(); }
void MimoDAPDialog::txtGp3_Change() { boxChanged(); }
void MimoDAPDialog::txtGp4_Change() { boxChanged(); }
void MimoDAPDialog::txtGd1_Change() { boxChanged(); }
void MimoDAPDialog::txtGd2_Change() { boxChanged(); }

void MimoDAPDialog::Timer1_Timer() {
    // A one-shot: the twelve model frames of all panels, hidden ones included, are redrawn once.
    for (const DisplayControls& v : display_)
        v.laplaceFrame->repaint();
    for (const DisplayControls& v : display_)
        v.timeFrame->repaint();
    ++frameRepaints_;
    // Any handler that needs another redraw switches the timer on again.
    Timer1->setEnabled(false);
}

// ---------------------------------------------------------------- presentation

void MimoDAPDialog::layoutPanel(int p, int form) {
    // A form without a layout leaves the panel as it stands.
    const auto l = panelLayout(form);
    if (!l)
        return;
    PanelControls& c = panel_[p];
    // The equation panels of all panels are hidden first, so at most the one of the panel laid out
    // last stays visible. Form_Load ends with Gp1 for this reason.
    for (PanelControls& other : panel_)
        other.eqPanel->setVisible(false);
    if (l->equationPanel)
        c.eqPanel->setVisible(true);
    // The time units stand after the anchor field's right edge, a little clear of it.
    constexpr double kUnitsGapTw = 60;
    const TwRect anchor = tw(c.txt[l->unitsAnchor]);
    for (int row = 0; row < 5; ++row) {
        // Each panel owns five consecutive labels: panel 2, row 3 is label 5 x 2 + 3 = 13.
        QLabel* units = lblTimeUnits[5 * p + row];
        const TwRect r = tw(units);
        // An anchor at Left 1000 with width 600 puts the label at 1000 + 600 + 60 = 1660.
        placeTw(units, TwRect{static_cast<float>(anchor.L + anchor.W + kUnitsGapTw), r.T, r.W, r.H});
    }
    for (int j = 0; j < 3; ++j) {
        c.level[j]->setVisible(l->scheduleGroup);
        c.levelLine[j]->setVisible(l->scheduleGroup);
    }
    c.basisCaption->setVisible(l->scheduleGroup);
    // A moved control takes the Top, then the Left of the one whose place it takes; it keeps its own size.
    auto moveOnto = [](QWidget* moved, const QWidget* onto) {
        const TwRect m = tw(moved), o = tw(onto);
        placeTw(moved, TwRect{o.L, o.T, m.W, m.H});
    };
    for (int k = 0; k < 9; ++k)
        c.img[k]->setVisible(l->picture[k]);
    // Moves run in list order, and each reads where its target stands at that moment, so the order
    // matters if a control is both moved and used as a target.
    for (auto [moved, onto] : l->pictureMoves)
        moveOnto(c.img[moved], c.img[onto]);
    for (int b = 0; b < kBoxCount; ++b)
        c.txt[b]->setVisible(l->field[b]);
    for (auto [moved, onto] : l->fieldMoves)
        moveOnto(c.txt[moved], c.txt[onto]);
    for (QLabel* caption : c.levelCaption)
        caption->setVisible(l->scheduleGroup);
}

void MimoDAPDialog::RefreshModelDisplay(int) {
    // The panel number is not used, because ShowLaplaceModel works from the selected tab.
    if (!state().LoadingFlag)
        ShowLaplaceModel();
}

void MimoDAPDialog::ShowLaplaceModel() {
    ++laplaceRuns_;
    // Cleared first, so a tab without a panel does not keep the display of the tab before it.
    shown_ = {};
    const int t = SSTab1_->currentIndex();
    if (const auto p = panelOfTab(t)) {
        const PanelControls& c = panel_[*p];
        DisplayInput in;
        in.tab = t;
        in.formCode = state().Type[*p];
        in.integratorEntry = c.cmbIntegrator->currentIndex();
        for (int b = 0; b < kBoxCount; ++b) {
            // A text that is no number stands for the value the box was last given, as everywhere the boxes are
            // read: a refused text never shows in the preview, not even while its message is up.
            const QString typed = c.txt[b]->text();
            in.box[b] = dialogs::typedNumber(typed) ? dialogs::programText(typed) : numtext::shortest(number(c.txt[b]));
        }
        shown_ = modelDisplay(in);
        // Without a Laplace display the labels keep their last texts. Otherwise they are fitted to
        // the new ones, because the bar is sized from them: a wider text of 1000 units gives a bar
        // of 1100.
        if (shown_.laplace) {
            DisplayControls& v = display_[t];
            v.numerator->setText(qs(shown_.laplace->numerator));
            v.denominator->setText(qs(shown_.laplace->denominator));
            v.numerator->adjustSize();
            v.denominator->adjustSize();
        }
    }
    ShowTimeDomainModel();
}

void MimoDAPDialog::ShowTimeDomainModel() {
    const int t = SSTab1_->currentIndex();
    if (!panelOfTab(t))
        return;
    DisplayControls& v = display_[t];
    // The Laplace fraction: the bar 1.1 times the wider text, the group centred on the frame.
    designers::placeFraction({v.laplaceFrame, v.output, v.input, v.numerator, v.denominator, v.bar}, 1.1, true);
    // The equation's terms and texts (the schedules keep the captions of their last linear display), then its
    // places on one row or two, sized from the Laplace frame.
    const designers::EquationControls c{v.el, v.leadLine};
    // A time display must come with a Laplace one, since laplace is read here without a test. The
    // coefficient is kept in v because the placement below needs it also when there is no new time
    // display.
    if (shown_.time) {
        designers::showTimeTerms(c, *shown_.time);
        static_cast<QLabel*>(v.el[procdesign::kGain])->setText(qs(shown_.laplace->gain));
        v.coefficient = shown_.laplace->coefficientValue;
    }
    const TwRect frame = tw(v.laplaceFrame);
    designers::placeEquation(c, frame.W, frame.H, v.coefficient, shown_.derivativePictures, 0);
}

void MimoDAPDialog::ShowGeneralModelForm() {
    for (int p = 0; p < kPanelCount; ++p) {
        PanelControls& c = panel_[p];
        // A panel whose list entries yield no pictures keeps its old ones, but its holders are
        // still centred below.
        if (const auto pics = procdesign::generalFormPictures(panel(p).disturbance, c.cmbType->currentIndex(),
                                                              c.cmbIntegrator->currentIndex(), true)) {
            BitmapTransparency::DrawTransparentBitmap(pics->first, *c.laplaceForm);
            BitmapTransparency::DrawTransparentBitmap(pics->second, *c.timeForm);
        }
        // Measured after drawing, so each holder is centred by the size it has now.
        for (PicturePanel* holder : {c.laplaceForm, c.timeForm}) {
            const TwRect r = tw(holder);
            const auto [left, top] = procdesign::centredInFormFrame(r.W, r.H);
            placeTw(holder, TwRect{static_cast<float>(left), static_cast<float>(top), r.W, r.H});
        }
    }
}

void MimoDAPDialog::LoadParameterPictures() {
    for (const DisplayControls& v : display_) {
        BitmapTransparency::DrawTransparentBitmap(1090, *static_cast<PicturePanel*>(v.el[procdesign::kLeftBracket]));
        BitmapTransparency::DrawTransparentBitmap(1091, *static_cast<PicturePanel*>(v.el[procdesign::kRightBracket]));
    }
    for (int p = 0; p < kPanelCount; ++p) {
        const auto& pictures = procdesign::rowPictures(panel(p).disturbance);
        for (int k = 0; k < 9; ++k)
            BitmapTransparency::DrawTransparentBitmap(pictures[k].number, *panel_[p].img[k],
                                                      QSize(pictures[k].w, pictures[k].h));
    }
    // The disturbance panels get their units picture in Form_Load. Both kinds are redrawn by
    // integratorClicked once an entry is chosen.
    for (int p = Gp1; p <= Gp4; ++p)
        BitmapTransparency::DrawTransparentBitmap(kProcessGainUnitsPicture, *panel_[p].unitsPicture);
}

QWidget* MimoDAPDialog::chainWidget(int tab, const ChainItem& item) const {
    // Handled before the panel lookup, because the tab of the range boxes has no panel. The index
    // packs range and box: 7 means range 7 / 3 = 2, box 7 % 3 = 1.
    if (item.kind == ChainItem::RangeBox)
        return rangeBox(item.index / 3, item.index % 3);
    // The remaining kinds need a tab that has a panel; the result of panelOfTab is used without a
    // test.
    const PanelControls& c = panel_[*panelOfTab(tab)];
    switch (item.kind) {
    case ChainItem::TypeList:
        return c.cmbType;
    case ChainItem::Basis:
        return c.level[item.index];
    case ChainItem::Box:
        return c.txt[item.index];
    default:
        return c.cmbIntegrator;
    }
}

void MimoDAPDialog::SetTabOrder() {
    // Every chain loses its tab stops; the selected tab's chain gets them back and is placed, in order, after
    // the last control of the chain before it (tab 0 after the tab strip); Done and Cancel follow the last
    // zeros-and-spans box. Controls of no chain are never tab stops.
    for (int t = 0; t < 7; ++t)
        for (const ChainItem& item : tabChain(t))
            chainWidget(t, item)->setFocusPolicy(Qt::ClickFocus);
    const int t = SSTab1_->currentIndex();
    QWidget* before = SSTab1_->tabBar();
    if (t > 0) {
        const std::vector<ChainItem> previous = tabChain(t - 1);
        // back() needs a chain with at least one entry, so tabChain must not return an empty one
        // for the tab before.
        before = chainWidget(t - 1, previous.back());
    }
    for (const ChainItem& item : tabChain(t)) {
        QWidget* w = chainWidget(t, item);
        // StrongFocus accepts both Tab and mouse, while the ClickFocus set above leaves a control
        // reachable by mouse only.
        w->setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(before, w);
        before = w;
    }
    // The solution-method slider at the foot, then Done and Cancel.
    QWidget* lastRange = rangeBox(D2, 2);
    // Repeated on every call, whichever tab is selected, so moving a chain above does not leave
    // these three out of place.
    QWidget::setTabOrder(lastRange, ModelAccSlider);
    QWidget::setTabOrder(ModelAccSlider, DoneBtn);
    QWidget::setTabOrder(DoneBtn, CancelBtn);
}

} // namespace corvane
