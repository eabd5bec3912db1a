/*
 * Lets the user edit DMC step response models in a modal dialog, with one page for a single loop
 * or four for a 2x2 process, and writes them back to the DMC parameter table.
 * specifyStepResponseModel sets the order: Constructor fills the boxes from the table, the dialog
 * runs, and GetSettings stores the result if Done was the way out. The base class handles the
 * window and its buttons, while the two derived classes supply loading, step computation and
 * validation. Form types, values and the integration step live in one static state per class,
 * which outlasts the window until a module reset.
 */
#include "StepResponseDialogs.h"

#include "Convert.h"
#include "DialogControls.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "KeyPress.h"
#include "Look.h"
#include "MimoModelLayout.h"
#include "ModuleResets.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "Resources.h"
#include "Seams.h"
#include "ShownValue.h"
#include "SisoModelLayout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace corvane {

using namespace dmcstep;

namespace {

constexpr int kWindowIcon = 3004;
constexpr double kClientHeight = StepResponseDialog::kOuterHeight - 31 * 15;

// A process kind that cannot be turned into an integer counts as 0; Constructor and GetSettings
// test the result with PK::known before they use it as a table index.
int runningKind() { return RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0); }

// The CO/PV pairs of the loop counts (1 x 1 for a single loop, 2 x 2 for a coupled process).
int loopsU() { return std::clamp<int>(controllers().DMCNumU, 1, 2); }
// The clamp keeps loops and comparisons over the pairs within 1 to 2 even when the stored count is
// 0 or larger than 2.
int loopsY() { return std::clamp<int>(controllers().DMCNumY, 1, 2); }

// Sets a list's entry from code; the list's handler runs, also when the entry stays the same.
void selectEntry(QComboBox* c, int entry, const std::function<void()>& handler) {
    // Qt emits currentIndexChanged only when the index really changes. Without the direct call,
    // choosing the same entry again would leave the layout and the composed model stale.
    if (c->currentIndex() != entry)
        c->setCurrentIndex(entry);
    else
        handler();
}

// Label4 indices beside rows 2-6 of the first column, by control index (single loop: Gp1's).
constexpr std::array<std::array<int, 5>, 4> kUnitLabels{
    {{0, 5, 4, 3, 2}, {30, 34, 33, 32, 31}, {6, 10, 9, 8, 7}, {45, 49, 48, 47, 46}}};

// Each dialog class gets its own static slot. It is returned by reference so that loaded can fill
// it and release can clear it.
template <typename W> StepResponseDialog*& current() {
    static StepResponseDialog* w = nullptr;
    return w;
}

// The window of a dialog class, loaded (Form_Load) on first use.
template <typename W> W& loaded() {
    StepResponseDialog*& w = current<W>();
    if (!w) {
        auto* fresh = new W();
        // The slot is filled before Form_Load runs, so a call to form() made during loading finds
        // this window instead of building a second one.
        w = fresh;
        fresh->Form_Load();
    }
    // The downcast is valid because the slot for W is filled nowhere but here, with a W.
    return static_cast<W&>(*w);
}

} // namespace

QString integratorQuestionText() {
    return QStringLiteral("DMC is based on the assumption that the \n"
                          "step response model is stable.  That is, \n"
                          "the step response model is able to reach \n"
                          "a new steady state value within a finite \n"
                          "time interval. \n"
                          "\n"
                          "If a step response model uses the integrator \n"
                          "term, then the system does not reach a new \n"
                          "steady state value.  Therefore, a modified DMC \n"
                          "controller must be used.  If the controller is \n"
                          "not tuned properly this may cause instabilities \n"
                          "in the DMC controller.\n"
                          "\n"
                          "Corvane does not provide DMC tuning \n"
                          "parameters for MIMO processes that include an \n"
                          "integrator.\n"
                          "\n"
                          "Do you wish to continue?");
}

// ---------------------------------------------------------------- the common window

StepResponseDialog::StepResponseDialog(bool mimo, StepResponseState& s) : QDialog(nullptr), s_(s), mimo_(mimo) {
    setModal(true);
    setWindowTitle(QStringLiteral("DMC Step Response Input Form"));
    setFont(fonts::defaultFont());
    platform::setFixedDialogFlags(*this);
    auto* heading = dialogs::label(this, QStringLiteral("Label1"),
                                   mimo ? QStringLiteral("Construct MIMO DMC Step Response Model")
                                        : QStringLiteral("Construct DMC Step Response Model"),
                                   TwRect{120, 60, 6000, 300});
    heading->setFont(fonts::sansSerif(9.75, true));
    const TwRect strip{60, 420, 8355, 3765};
    const int pages = mimo ? 4 : 1;
    // Sized once before any panel is built, so references to its elements stay valid while the
    // constructor fills them.
    panels_.resize(mimo ? 4 : 1);
    std::array<QWidget*, 4> page{};
    for (int t = 0; t < pages; ++t) {
        // Created without a parent; in the 2x2 dialog addTab hands each page over to the tab
        // widget, which then owns it.
        page[t] = new QWidget;
        page[t]->setObjectName(dialogs::indexed("SSTab1Page", t));
    }
    // The 2x2 dialog has a page per channel, each with its caption; the one-loop dialog's one page has none.
    if (mimo) {
        SSTab1_ = make<QTabWidget>(this, QStringLiteral("SSTab1"), strip);
        for (int t = 0; t < pages; ++t)
            SSTab1_->addTab(page[t], QString::fromLatin1(channel(channelOfPage(t)).caption));
    } else {
        SSTab1_ = dialogs::captionlessStrip(this, QStringLiteral("SSTab1"), strip, page[0]);
    }
    for (int n = 0; n < (mimo ? 4 : 1); ++n) {
        StepResponsePanel& p = panels_[n];
        // Channel and page numbers differ for the middle two channels, so the parent page is
        // looked up through channel(n).page and not taken as n.
        p = stepresponse::buildPanel(page[mimo ? channel(n).page : 0], TwRect{60, 60, 8175, 3225}, mimo ? n : -1,
                                     kUnitLabels[n]);
        // Boxes that buildPanel leaves null get no handler. The handler captures the panel and box
        // numbers and looks the panel up again on each key press.
        for (int b = 0; b < 27; ++b)
            if (p.txt[b])
                entry::onKeyPress(p.txt[b], [this, n, b](int& k) { keyPress(n, b, k); });
    }
    DoneBtn = dialogs::button(this, QStringLiteral("DoneBtn"), QStringLiteral("&Done"), TwRect{2280, 4380, 1695, 435});
    CancelBtn =
        dialogs::button(this, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), TwRect{4620, 4380, 1695, 435});
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
    form::setFixedOuterSizeTw(*this, kOuterWidth, kOuterHeight);
}

// Drops the window held in a slot; an empty slot is left alone. Taking the slot by reference lets
// it be cleared here, so the next form() call builds a fresh window.
void StepResponseDialog::release(StepResponseDialog*& slot, bool queryUnload) {
    StepResponseDialog* w = slot;
    if (!w)
        return;
    if (queryUnload)
        w->Form_QueryUnload();
    else
        w->hide();
    // Marks the window before it is destroyed, so that a late close event does not run Cancel on
    // it.
    w->unloading_ = true;
    slot = nullptr;
    // Deletion waits for the event loop, because release can be reached from one of the window's
    // own button handlers, as with Cancel.
    w->deleteLater();
}

void StepResponseDialog::centreOn(const TwRect& c) {
    // Puts the centre of the window on the centre of the caller. A caller at left 2000 with width
    // 10000 has its centre at 7000, and half of kOuterWidth is taken off that. The result is not
    // limited to the screen, so it can be negative.
    form::setOuterRectTw(
        *this, TwRect{c.L + c.W / 2 - kOuterWidth / 2, c.T + c.H / 2 - kOuterHeight / 2, kOuterWidth, kOuterHeight});
}

void StepResponseDialog::keyPress(int n, int Index, int& KeyAscii) {
    stepresponse::keyPress(panels_[n], s_.Values[n], Index, KeyAscii);
}

void StepResponseDialog::DoneBtn_Click() {
    s_.DoneClicked = true;
    // Cleared before validation because the flag is shared through shell(); a value left from
    // earlier input would block Done.
    shell().InputErrorFlag = 0;
    // The step has to be computed before validate, since the sweep receives s_.IntegrationStep and
    // would otherwise work with the previous one.
    ComputeIntegrationStep();
    validate();
    // An input error leaves the dialog open with the boxes as they are, so the user can correct
    // them and press Done again.
    if (shell().InputErrorFlag)
        return;
    if (mimo_) {
        bool integrator = false;
        // One integrating panel among the four is enough to raise the question; the single-loop
        // dialog never asks it.
        for (const StepResponsePanel& p : panels_)
            integrator = integrator || p.integrating();
        if (integrator &&
            platform::MsgBox(integratorQuestionText(), platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                             QString(), nullptr, platform::MsgResult::No) != platform::MsgResult::Yes)
            return;
    }
    // Ends the modal run but keeps the window loaded, because GetSettings still has to read the
    // panel's boxes afterwards.
    done(QDialog::Accepted);
}

void StepResponseDialog::CancelBtn_Click() {
    // With the flag cleared, the GetSettings call that follows the modal run returns at once and
    // the parameter table keeps its values.
    s_.DoneClicked = false;
    done(QDialog::Rejected);
    unloadWindow();
}

void StepResponseDialog::Form_QueryUnload() {
    // Unloading also discards an earlier Done, so settings have to be fetched before unload is
    // called.
    s_.DoneClicked = false;
    hide();
}

// Cancel runs just for a visible window that is not being released. Without these tests, closing a
// window already hidden by Done would clear DoneClicked and lose the accepted input.
void StepResponseDialog::closeEvent(QCloseEvent* e) {
    // The close box: nothing is handed back and the window is unloaded.
    if (!unloading_ && isVisible())
        CancelBtn_Click();
    e->accept();
}

void StepResponseDialog::keyPressEvent(QKeyEvent* e) {
    // Comes before the base class, whose default handling of Enter and Escape would otherwise act
    // on keys that dialogEndKey takes care of.
    if (dialogs::dialogEndKey(*this, e))
        return;
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- single loop

StepResponseState& DMCStepResponseProcess::state() {
    static StepResponseState s;
    // A static initialiser runs once, so the reset is registered on the first call to state() and
    // not again. The window's constructor calls state(), so registration precedes any window.
    [[maybe_unused]] static const bool registered = registerModuleReset(&DMCStepResponseProcess::resetWorkingState);
    return s;
}

void DMCStepResponseProcess::resetWorkingState() {
    // The window goes first because it holds a reference to the state. The state is then
    // overwritten in place, so the object itself keeps its address.
    release(current<DMCStepResponseProcess>(), false);
    state() = StepResponseState{};
}

bool DMCStepResponseProcess::isLoaded() { return current<DMCStepResponseProcess>() != nullptr; }

DMCStepResponseProcess& DMCStepResponseProcess::form() { return loaded<DMCStepResponseProcess>(); }

void DMCStepResponseProcess::unload() { release(current<DMCStepResponseProcess>(), true); }

DMCStepResponseProcess::DMCStepResponseProcess() : StepResponseDialog(false, state()) {
    setObjectName(QStringLiteral("DMCStepResponseProcess"));
    StepResponsePanel& p = panels_[0];
    connect(p.cmbProcessType, &QComboBox::currentIndexChanged, this, [this](int) { cmbProcessType_Click(); });
    connect(p.btnApply, &QPushButton::clicked, this, [this] { btnApply_Click(1); });
}

void DMCStepResponseProcess::Form_Load() {
    StepResponsePanel& p = panels_[0];
    stepresponse::loadPictures(p);
    setWindowIcon(platform::pictureIcon(kWindowIcon));
    SSTab1_->setCurrentIndex(0);
    SSTab1_->setTabText(0, QString());
    const QString units = runningKind() == PK::CustomSiso ? QStringLiteral("time units") : QStringLiteral("min");
    for (QLabel* l : p.units)
        l->setText(units);
    {
        // Qt makes the first item added to an empty list current. Unblocked, that signal would run
        // cmbProcessType_Click and overwrite the stored type before it is read below. Going back
        // to -1 leaves the list without a selection.
        const QSignalBlocker block(p.cmbProcessType);
        p.cmbProcessType->addItem(QStringLiteral("Overdamped Linear Model"));
        p.cmbProcessType->addItem(QStringLiteral("Underdamped Linear Model"));
        p.cmbProcessType->setCurrentIndex(-1);
    }
    // The state holds the form code, not the list entry, hence the conversion. The handler that
    // runs composes the model and lays out the panel.
    selectEntry(p.cmbProcessType, entryOfCode(s_.Type[0]), [this] { cmbProcessType_Click(); });
    SetTabOrder();
}

void DMCStepResponseProcess::Constructor(const DMCParamTable& DMCParam, int Index) {
    StepResponseState& s = state();
    DMCStepResponseProcess& f = form();
    const int k = runningKind();
    // With an unknown kind there is no valid table index, so neither the state nor the boxes are
    // touched.
    if (!PK::known(k))
        return;
    for (int i = 1; i <= loopsU(); ++i)
        for (int j = 1; j <= loopsY(); ++j) {
            stepresponse::load(f.panels_[0], s.Values[0], DMCParam, i, j, k);
            s.Type[0] = DMCParam(i, j, DMCP::FormCode, k);
        }
    // The state is already loaded at this point, so the handler composes and lays out the panel
    // from the new values.
    if (Index == 0)
        selectEntry(f.panels_[0].cmbProcessType, entryOfCode(s.Type[0]), [&f] { f.cmbProcessType_Click(); });
    f.btnApply_Click(1);
    // Clears the result of an earlier run, so GetSettings cannot take an old Done for a new one.
    s.DoneClicked = false;
}

void DMCStepResponseProcess::GetSettings(DMCParamTable& DMCParam) {
    const StepResponseState& s = state();
    const int k = runningKind();
    // All three conditions are needed: Done ended the dialog, the window still exists to read
    // from, and the kind is a valid table index.
    if (!s.DoneClicked || !isLoaded() || !PK::known(k))
        return;
    const auto& f = static_cast<const DMCStepResponseProcess&>(*current<DMCStepResponseProcess>());
    for (int i = 1; i <= loopsU(); ++i)
        for (int j = 1; j <= loopsY(); ++j)
            stepresponse::store(f.panels_[0], s.Type[0], DMCParam, i, j, k);
    // The step belongs to the whole controller, so it is stored once at pair (1, 1) and not for
    // each pair.
    DMCParam(1, 1, DMCP::IntegrationStep, k) = s.IntegrationStep;
}

void DMCStepResponseProcess::cmbProcessType_Click() {
    StepResponsePanel& p = panels_[0];
    const int entry = p.cmbProcessType->currentIndex();
    if (entry < 0)
        return;
    // Stored first, because both composing and laying out the panel read the type from the state.
    s_.Type[0] = codeOfEntry(entry);
    btnApply_Click(1);
    stepresponse::layout(p, s_.Type[0], 4350, false);
}

void DMCStepResponseProcess::btnApply_Click(int) { stepresponse::compose(panels_[0], s_.Type[0]); }

void DMCStepResponseProcess::txtGp_KeyPress(int Index, int& KeyAscii) { keyPress(0, Index, KeyAscii); }

void DMCStepResponseProcess::SetTabOrder() {
    const StepResponsePanel& p = panels_[0];
    std::vector<QWidget*> chain{p.cmbProcessType};
    // Underdamped boxes 18 and 19 and the time constant box stand next to the overdamped boxes
    // they alternate with. Tab passes over hidden widgets, so one chain serves both model types.
    for (int b : {0, 18, 1, 19, 2, kSingleLoopUtcBox, 3, 5, 4})
        chain.push_back(p.txt[b]);
    for (QWidget* w : {static_cast<QWidget*>(p.chkProcessIntegrator), static_cast<QWidget*>(p.btnApply),
                       static_cast<QWidget*>(DoneBtn), static_cast<QWidget*>(CancelBtn)})
        chain.push_back(w);
    // Links neighbours pairwise from front to back; the 14 widgets need 13 calls, and each builds
    // on the link made before it.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // The strip has a single page without a caption, so the tab bar is no useful stop for the
    // keyboard.
    SSTab1_->tabBar()->setFocusPolicy(Qt::NoFocus);
}

void DMCStepResponseProcess::ComputeIntegrationStep() {
    const StepResponsePanel& p = panels_[0];
    auto v = [&](int b) { return dialogs::boxNumber(*p.txt[b]); };
    const SisoModelRecord& m = controllers().StoredSisoModel;
    // Model values come from the boxes as they read now, while the spans come from the stored
    // model record. A range from 50 to 250 gives a span of 200.
    SingleLoopStep in;
    in.code = s_.Type[0];
    in.integrating = p.integrating();
    in.T1 = v(1);
    in.T2 = v(2);
    in.T3 = v(3);
    in.dead = v(kDeadTimeBox);
    in.gain = v(0);
    in.period = v(18);
    in.utc = v(kSingleLoopUtcBox);
    in.pvSpan = m(SM::MaxRow, SM::PVColumn) - m(SM::MinRow, SM::PVColumn);
    in.coSpan = m(SM::MaxRow, SM::COColumn) - m(SM::MinRow, SM::COColumn);
    // The present step is passed along with the one candidate, so repeated presses of Done start
    // from the last result.
    s_.IntegrationStep = nextStep({singleLoopCandidate(in)}, s_.IntegrationStep);
}

void DMCStepResponseProcess::ValidateOverdampedLinear() {
    stepresponse::sweep(panels_[0], s_.Values[0], 0, s_.IntegrationStep, QString::fromLatin1(kSingleLoopCapName));
}

void DMCStepResponseProcess::ValidateUnderdampedLinear() {
    stepresponse::sweep(panels_[0], s_.Values[0], 2, s_.IntegrationStep, QString::fromLatin1(kSingleLoopCapName));
}

// Chooses the sweep by form code, 0 for overdamped and 2 for underdamped linear; with another code
// nothing is checked and no error is raised.
void DMCStepResponseProcess::validate() {
    if (s_.Type[0] == 0)
        ValidateOverdampedLinear();
    else if (s_.Type[0] == 2)
        ValidateUnderdampedLinear();
}

// ---------------------------------------------------------------- 2x2

StepResponseState& DMCStepResMIMO::state() {
    // Kept apart from the single-loop state, so values entered for one kind of process do not show
    // up in the other dialog.
    static StepResponseState s;
    [[maybe_unused]] static const bool registered = registerModuleReset(&DMCStepResMIMO::resetWorkingState);
    return s;
}

void DMCStepResMIMO::resetWorkingState() {
    release(current<DMCStepResMIMO>(), false);
    state() = StepResponseState{};
}

bool DMCStepResMIMO::isLoaded() { return current<DMCStepResMIMO>() != nullptr; }

DMCStepResMIMO& DMCStepResMIMO::form() { return loaded<DMCStepResMIMO>(); }

void DMCStepResMIMO::unload() { release(current<DMCStepResMIMO>(), true); }

DMCStepResMIMO::DMCStepResMIMO() : StepResponseDialog(true, state()) {
    setObjectName(QStringLiteral("DMCStepResMIMO"));
    for (int n = 0; n < kChannels; ++n) {
        StepResponsePanel& p = panels_[n];
        // The channel number is captured by value, since the loop variable is gone by the time the
        // signal arrives.
        connect(p.cmbProcessType, &QComboBox::currentIndexChanged, this, [this, n](int) { cmbProcessType_Click(n); });
        connect(p.btnApply, &QPushButton::clicked, this, [this, n] { btnApply_Click(n); });
    }
}

void DMCStepResMIMO::Form_Load() {
    for (StepResponsePanel& p : panels_) {
        stepresponse::loadPictures(p);
        for (QLabel* l : p.units)
            l->setText(QStringLiteral("time units"));
        // Blocks the signals caused by filling the list, which would overwrite the stored type. It
        // ends with each pass of the loop, so the selections below do reach the handler.
        const QSignalBlocker block(p.cmbProcessType);
        p.cmbProcessType->addItem(QStringLiteral("Overdamped Linear"));
        p.cmbProcessType->addItem(QStringLiteral("Underdamped Linear"));
        p.cmbProcessType->setCurrentIndex(-1);
    }
    setWindowIcon(platform::pictureIcon(kWindowIcon));
    // Channel 0 comes last on purpose: each click hides the frames of the other channels, so the
    // last one handled is the one left showing.
    for (int n : {1, 2, 3, 0})
        selectEntry(panels_[n].cmbProcessType, entryOfCode(s_.Type[n]), [this, n] { cmbProcessType_Click(n); });
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });
    SetTabOrder();
}

void DMCStepResMIMO::Constructor(const DMCParamTable& DMCParam, int Index) {
    StepResponseState& s = state();
    DMCStepResMIMO& f = form();
    const int k = runningKind();
    if (!PK::known(k))
        return;
    for (int n = 0; n < kChannels; ++n) {
        const Channel& c = channel(n);
        // A channel outside the loop counts keeps its present values. With one CO in use, for
        // example, the channels with co = 2 are skipped.
        if (c.co > loopsU() || c.pv > loopsY())
            continue;
        stepresponse::load(f.panels_[n], s.Values[n], DMCParam, c.co, c.pv, k);
        s.Type[n] = DMCParam(c.co, c.pv, DMCP::FormCode, k);
    }
    // Just the requested channel has its list updated here; the others catch up with their stored
    // type in SSTab1_Click when their page is opened.
    if (Index >= 0 && Index < kChannels)
        selectEntry(f.panels_[Index].cmbProcessType, entryOfCode(s.Type[Index]),
                    [&f, Index] { f.cmbProcessType_Click(Index); });
    // All four are composed again, because new values may have been loaded into pages whose list
    // did not change.
    for (int n = 0; n < kChannels; ++n)
        f.btnApply_Click(n);
    s.DoneClicked = false;
}

void DMCStepResMIMO::GetSettings(DMCParamTable& DMCParam) {
    const StepResponseState& s = state();
    const int k = runningKind();
    if (!s.DoneClicked || !isLoaded() || !PK::known(k))
        return;
    const auto& f = static_cast<const DMCStepResMIMO&>(*current<DMCStepResMIMO>());
    for (int n = 0; n < kChannels; ++n) {
        const Channel& c = channel(n);
        // Applies the same test as Constructor, so table entries of pairs that were never loaded
        // are not written either.
        if (c.co <= loopsU() && c.pv <= loopsY())
            stepresponse::store(f.panels_[n], s.Type[n], DMCParam, c.co, c.pv, k);
    }
    DMCParam(1, 1, DMCP::IntegrationStep, k) = s.IntegrationStep;
}

void DMCStepResMIMO::cmbProcessType_Click(int Index) {
    if (Index < 0 || Index >= kChannels)
        return;
    StepResponsePanel& p = panels_[Index];
    const int entry = p.cmbProcessType->currentIndex();
    if (entry < 0)
        return;
    s_.Type[Index] = codeOfEntry(entry);
    btnApply_Click(Index);
    // Hides the frames of the other three channels; SSTab1_Click depends on this handler to bring
    // the right one back after a page change.
    for (int n = 0; n < kChannels; ++n)
        if (n != Index)
            panels_[n].modelFrame->setVisible(false);
    stepresponse::layout(p, s_.Type[Index], 4400, true);
}

void DMCStepResMIMO::btnApply_Click(int Index) {
    if (Index >= 0 && Index < kChannels)
        stepresponse::compose(panels_[Index], s_.Type[Index]);
}

void DMCStepResMIMO::SSTab1_Click() {
    const int n = channelOfPage(SSTab1_->currentIndex());
    if (n >= 0) {
        QComboBox* list = panels_[n].cmbProcessType;
        {
            // The entry is brought in line with the stored type silently, since the handler is
            // called explicitly just below and would otherwise run twice.
            const QSignalBlocker block(list);
            list->setCurrentIndex(entryOfCode(s_.Type[n]));
        }
        // Needed even when the type is unchanged, because work on another page has hidden this
        // channel's frame.
        cmbProcessType_Click(n);
    }
    // The chain depends on the page shown, so it has to be rebuilt after each change of page.
    SetTabOrder();
}

void DMCStepResMIMO::SetTabOrder() {
    auto chainOf = [this](int n) {
        const StepResponsePanel& p = panels_[n];
        std::vector<QWidget*> chain{p.cmbProcessType};
        for (int b : {0, 18, 1, 19, 2, kMimoUtcBox, 3, 4, 5})
            chain.push_back(p.txt[b]);
        chain.push_back(p.chkProcessIntegrator);
        chain.push_back(p.btnApply);
        return chain;
    };
    // First takes all four channels out of the Tab sequence while still allowing clicks; the
    // channel of the current page gets full focus back further down.
    for (int n : {0, 2, 1, 3})
        for (QWidget* w : chainOf(n))
            w->setFocusPolicy(Qt::ClickFocus);
    QWidget* anchor = SSTab1_->tabBar();
    anchor->setFocusPolicy(Qt::TabFocus);
    const int n = channelOfPage(SSTab1_->currentIndex());
    if (n >= 0) {
        // Indexed by page, not by channel. On page 2 the anchor is the button of channel 2, which
        // sits on page 1; page 0 has no left neighbour and starts from the tab bar.
        const std::array<int, 4> anchorChannel{-1, 0, 2, 1}; // the preview button of the page to the left
        const int page = channel(n).page;
        if (anchorChannel[page] >= 0)
            anchor = panels_[anchorChannel[page]].btnApply;
        for (QWidget* w : chainOf(n)) {
            w->setFocusPolicy(Qt::StrongFocus);
            // Each widget is linked behind the previous one and then becomes the anchor itself,
            // which keeps the chain in order.
            QWidget::setTabOrder(anchor, w);
            anchor = w;
        }
    }
    // Done follows the last channel's button whatever the page; Tab passes over the click-only
    // widgets that lie between.
    QWidget::setTabOrder(panels_[3].btnApply, DoneBtn);
    QWidget::setTabOrder(DoneBtn, CancelBtn);
    // Done and Cancel stay tab stops whatever the page.
}

void DMCStepResMIMO::ComputeIntegrationStep() {
    const MimoModelRecord& m = controllers().StoredMimoModel;
    std::vector<double> candidates;
    for (int n = 0; n < kChannels; ++n) {
        const StepResponsePanel& p = panels_[n];
        auto v = [&](int b) { return dialogs::boxNumber(*p.txt[b]); };
        const Channel& c = channel(n);
        // The record's first model column is 1, so channel 0 reads column 1.
        const int col = n + 1;
        MimoChannelStep in;
        in.code = s_.Type[n];
        in.T1 = v(1);
        in.T2 = v(2);
        in.T3 = v(3);
        in.period = v(18);
        in.utc = v(kMimoUtcBox);
        // Unlike the single-loop dialog, this one takes gain, dead time and the integrator flag
        // from the low level of the stored model record. The time constants are passed both as
        // typed and as stored.
        in.storedGain = m(MM::levelRow(MM::Low, MM::Gain), col);
        in.storedT1 = m(MM::levelRow(MM::Low, MM::Tau1), col);
        in.storedT2 = m(MM::levelRow(MM::Low, MM::Tau2), col);
        in.storedT3 = m(MM::levelRow(MM::Low, MM::Tau3), col);
        in.storedDead = m(MM::levelRow(MM::Low, MM::DeadTime), col);
        in.storedIntegrating = m(MM::IntegratorRow, col) == 1;
        const int pvMin = c.pv == 1 ? MM::Var1MinRow : MM::Var2MinRow;
        const int coMin = c.co == 1 ? MM::Var1MinRow : MM::Var2MinRow;
        // The maximum sits in the row right after the minimum, so pvMin + 1 minus pvMin gives the
        // span: 0 to 200 gives 200.
        in.pvSpan = m(pvMin + 1, MM::PVColumn) - m(pvMin, MM::PVColumn);
        in.coSpan = m(coMin + 1, MM::COColumn) - m(coMin, MM::COColumn);
        candidates.push_back(mimoCandidate(in));
    }
    // All four channels have put in a candidate, so one common step comes out for the whole 2x2
    // controller.
    s_.IntegrationStep = nextStep(candidates, s_.IntegrationStep);
}

void DMCStepResMIMO::validatePanel(int n) {
    const Channel& c = channel(n);
    // Passes the channel's own name for the dead-time field, so a message can tell which of the
    // four panels it concerns.
    stepresponse::sweep(panels_[n], s_.Values[n], s_.Type[n], s_.IntegrationStep,
                        QStringLiteral("Dead Time (%1)").arg(QLatin1String(c.who)));
}

void DMCStepResMIMO::ValidateGp1Panel() { validatePanel(0); }
void DMCStepResMIMO::ValidateGp2Panel() { validatePanel(1); }
void DMCStepResMIMO::ValidateGp3Panel() { validatePanel(2); }
void DMCStepResMIMO::ValidateGp4Panel() { validatePanel(3); }

// Follows the order of the pages, in which Gp3 precedes Gp2, so the panels are checked from left
// to right.
void DMCStepResMIMO::validate() {
    ValidateGp1Panel();
    ValidateGp3Panel();
    ValidateGp2Panel();
    ValidateGp4Panel();
}

// ---------------------------------------------------------------- the calling protocol

void specifyStepResponseModel(const TwRect& callerRect) {
    DMCParamTable& D = controllers().DMCParam;
    // Any kind that is not a coupled 2x2 process goes to the single-loop dialog.
    if (PK::coupled2x2(runningKind())) {
        DMCStepResMIMO::Constructor(D, 0);
        DMCStepResMIMO& w = DMCStepResMIMO::form();
        // A window kept from an earlier run may still stand on another page. If so, the change of
        // page runs SSTab1_Click, which lays out channel 0 again.
        w.SSTab1()->setCurrentIndex(0);
        w.centreOn(callerRect);
        platform::ShowModal(w);
        // A static call rather than one through w: after Cancel the window has already been
        // released, and GetSettings then returns without touching it.
        DMCStepResMIMO::GetSettings(D);
    } else {
        DMCStepResponseProcess::Constructor(D, 0);
        DMCStepResponseProcess& w = DMCStepResponseProcess::form();
        w.SSTab1()->setCurrentIndex(0);
        w.centreOn(callerRect);
        platform::ShowModal(w);
        DMCStepResponseProcess::GetSettings(D);
    }
}

} // namespace corvane
