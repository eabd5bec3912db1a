/*
 * Runs one opening of a modal dialog over limits and priorities kept in a static working state.
 * The caller's arrays are copied into that state, the window is created on first touch and fills
 * its boxes from it, and key presses are checked against the limits of their box. Done sends an
 * Enter to the boxes, stores their numbers in the state and closes if the checks pass; Cancel and
 * the close box clear the acceptance flag instead. The state outlives the window, so Constructor
 * has to run before the window loads and GetSettings after it has closed.
 */
#include "DMCConstraints.h"

#include "Convert.h"
#include "DesignControls.h"
#include "DialogControls.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "KeyPress.h"
#include "Look.h"
#include "ModuleResets.h"
#include "NumericEntry.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "Seams.h"
#include "ShownValue.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace corvane {

using namespace design;
using dialogs::indexed;
using dialogs::selectOnClick;
using dialogs::warn;

namespace {

// Outer window size in twips; the constructor places its controls from the client width it
// measures once this size is set.
constexpr double kWidthTw = 5295;
constexpr double kHeightTw = 5400;
constexpr int kEnter = 13;
constexpr int kIcon = platform::kProgramIcon;

// Inside a frame: three rows of minimum box (left), maximum box (right) and priority box (far right).
constexpr double kRowTop[3] = {480, 870, 1260};
// The columns do not overlap: the minimum box ends at 960 + 810 = 1770, before the maximum label
// at 1860; the maximum box ends at 2730 + 810 = 3540, before the priority box at 3780.
constexpr double kMinLabelLeft = 90, kLabelWidth = 840;
constexpr double kMinBoxLeft = 960, kMaxLabelLeft = 1860, kMaxBoxLeft = 2730;
constexpr double kBoxWidth = 810, kBoxHeight = 288;
constexpr double kRankLeft = 3780, kRankWidth = 480;
constexpr double kFrameWidth = 4620, kFrameHeight = 1620;

// A QPointer turns null by itself when the window is destroyed, for example together with its
// owner, so no dangling pointer is handed out. The static flag registers the reset once, on the
// first call.
QPointer<DMCConstraints>& current() {
    static QPointer<DMCConstraints> w;
    [[maybe_unused]] static const bool registered = registerModuleReset(&DMCConstraints::resetWorkingState);
    return w;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. When the rounding yields no 16-bit
// value the result is 0.
short roundedRank(double v) { return RoundHalfEven<std::int16_t>(v).value_or(0); }

// Clearing the modified flag marks the text as put there by the dialog, not typed; boxValue treats
// the two cases differently.
void showRank(QLineEdit& box, double v) {
    box.setText(QString::number(roundedRank(v)));
    box.setModified(false);
}

} // namespace

// One state shared by the static entry points and the window. It registers the same reset as
// current(), so the reset is in place whichever of the two is touched first.
design::DMCConstraintsState& DMCConstraints::state() {
    static DMCConstraintsState s;
    [[maybe_unused]] static const bool registered = registerModuleReset(&DMCConstraints::resetWorkingState);
    return s;
}

// The flag is set before hiding so that a close event arriving now does not run the unload a
// second time. Deletion is deferred, so current() is cleared at once; otherwise form() could
// return the dying window.
void DMCConstraints::resetWorkingState() {
    if (DMCConstraints* w = current()) {
        w->unloading_ = true;
        w->hide();
        w->deleteLater();
        current() = nullptr;
    }
    state() = DMCConstraintsState{};
}

// Fills the state alone. A window that is already loaded keeps its old box contents, because
// Form_Load is what copies the state into the boxes.
void DMCConstraints::Constructor(const Pair& MyDelUMax, const Pair& MyDelUMin, const Pair& MyUMax, const Pair& MyUMin,
                                 const Pair& MyYMax, const Pair& MyYMin, const Ranks& MyIRank) {
    copyConstraintsIn(state(), MyDelUMax, MyDelUMin, MyUMax, MyUMin, MyYMax, MyYMin, MyIRank);
}

// The pointer is stored before Form_Load runs. The owner counts on creation alone; a call that
// finds a window returns it unchanged.
DMCConstraints& DMCConstraints::form(QWidget* owner) {
    if (!current()) {
        current() = new DMCConstraints(owner);
        current()->Form_Load();
    }
    return *current();
}

bool DMCConstraints::isLoaded() { return current() != nullptr; }

// Done merely hides the window through accept(), so this is where it is discarded. After Cancel or
// the close box current() is already null and the unload is skipped.
void DMCConstraints::GetSettings(Pair& MyDelUMax, Pair& MyDelUMin, Pair& MyUMax, Pair& MyUMin, Pair& MyYMax,
                                 Pair& MyYMin, Ranks& MyIRank) {
    copyConstraintsOut(state(), MyDelUMax, MyDelUMin, MyUMax, MyUMin, MyYMax, MyYMin, MyIRank);
    // The next opening loads the window afresh from its own Constructor.
    if (DMCConstraints* w = current())
        w->Form_Unload();
}

// The same settings are source and target, so a cancelled opening leaves them as they were.
void DMCConstraints::Edit(design::DMCSettings& settings, QWidget* owner) {
    auto& c = settings;
    Constructor(c.DelUMax, c.DelUMin, c.UMax, c.UMin, c.YMax, c.YMin, c.IRank);
    platform::ShowModal(form(owner));
    GetSettings(c.DelUMax, c.DelUMin, c.UMax, c.UMin, c.YMax, c.YMin, c.IRank);
}

// The process state stores the kind as a floating-point number; it is rounded to an integer, or
// taken as 0 when rounding gives no value.
int DMCConstraints::processKind() const {
    return RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0);
}

DMCConstraints::DMCConstraints(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("DMCConstraints"));
    setWindowTitle(QStringLiteral("DMC Constraints Input Form"));
    platform::setFixedDialogFlags(*this);
    form::setFixedOuterSizeTw(*this, kWidthTw, kHeightTw);
    // Has to follow the size call above, since the width read here is the one that call set.
    const double innerW = twips::fromPixels(width());

    lblTitle = make<QLabel>(this, QStringLiteral("lblTitle"), TwRect{0, 105, innerW, 300});
    lblTitle->setText(QStringLiteral("Construct DMC Constraints"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFont(fonts::sansSerif(9.75, true));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SSTab1Page"));
    SSTab1 = dialogs::captionlessStrip(this, QStringLiteral("SSTab1"), TwRect{120, 480, innerW - 240, 3945}, page);
    buildFrame(0);
    buildFrame(1);

    // The two buttons leave a gap of 120 twips around the centre line: Done ends at centre - 1275
    // + 1215 = centre - 60, Cancel starts at centre + 60.
    DoneBtn = make<QPushButton>(this, QStringLiteral("DoneBtn"), TwRect{innerW / 2 - 1275, 4515, 1215, 390});
    DoneBtn->setText(QStringLiteral("&Done"));
    CancelBtn = make<QPushButton>(this, QStringLiteral("CancelBtn"), TwRect{innerW / 2 + 60, 4515, 1215, 390});
    CancelBtn->setText(QStringLiteral("&Cancel"));
    // Without this, QDialog would let an Enter typed in a text box press one of these buttons.
    for (QPushButton* b : {DoneBtn, CancelBtn})
        b->setAutoDefault(false);
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
}

// Builds one loop's three rows and hooks up their key handling. Loop 1 sits one frame height plus
// 60 lower, at 60 + 1680 = 1740.
void DMCConstraints::buildFrame(int loop) {
    QWidget* page = SSTab1->widget(0);
    auto* f = make<QGroupBox>(page, indexed("frmConstraints", loop),
                              TwRect{120, 60 + loop * (kFrameHeight + 60), kFrameWidth, kFrameHeight});
    frmConstraints[loop] = f;
    auto* heading = make<QLabel>(f, indexed("lblPriority", loop), TwRect{kRankLeft - 390, 60, kRankWidth + 780, 420});
    heading->setText(QStringLiteral("Priority (1=Highest)"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);

    const QString delta = fonts::symbolLetter('D');
    const QString minText[3] = {delta + QStringLiteral("CO Min"), QStringLiteral("CO Min"), QStringLiteral("PV Min")};
    const QString maxText[3] = {delta + QStringLiteral("CO Max"), QStringLiteral("CO Max"), QStringLiteral("PV Max")};
    std::array<QLineEdit*, 4>* arrays[3] = {&txtDelU, &txtUMaxMin, &txtYMaxMin};
    const char* names[3] = {"txtDelU", "txtUMaxMin", "txtYMaxMin"};
    const ConstraintArray kinds[3] = {ConstraintArray::DelU, ConstraintArray::UMaxMin, ConstraintArray::YMaxMin};
    for (int row = 0; row < 3; ++row) {
        const double top = kRowTop[row];
        // Even indexes are maxima and odd ones minima, though the minimum stands on the left. Loop
        // 1 therefore uses index 2 for its maximum and 3 for its minimum.
        const int maxIndex = 2 * loop;
        const int minIndex = 2 * loop + 1;
        auto* lmin = make<QLabel>(f, QStringLiteral("lblMin%1_%2").arg(loop).arg(row),
                                  TwRect{kMinLabelLeft, top + 15, kLabelWidth, 255});
        lmin->setText(minText[row]);
        lmin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* bmin = make<QLineEdit>(f, indexed(names[row], minIndex), TwRect{kMinBoxLeft, top, kBoxWidth, kBoxHeight});
        auto* lmax = make<QLabel>(f, QStringLiteral("lblMax%1_%2").arg(loop).arg(row),
                                  TwRect{kMaxLabelLeft, top + 15, kLabelWidth, 255});
        lmax->setText(maxText[row]);
        lmax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* bmax = make<QLineEdit>(f, indexed(names[row], maxIndex), TwRect{kMaxBoxLeft, top, kBoxWidth, kBoxHeight});
        (*arrays[row])[minIndex] = bmin;
        (*arrays[row])[maxIndex] = bmax;
        // Priorities are numbered through both loops: loop 1, row 2 gives 3 + 2 = 5, which the
        // state holds as IRank(6).
        const int r = 3 * loop + row;
        txtRank[r] = make<QLineEdit>(f, indexed("txtRank", r), TwRect{kRankLeft, top, kRankWidth, kBoxHeight});
        for (int idx : {minIndex, maxIndex}) {
            // Captured by value below, because the handlers run long after this loop has ended.
            const ConstraintBox b{kinds[row], idx};
            QLineEdit* e = (*arrays[row])[idx];
            entry::onKeyPress(e, [this, b](int& k) { limitKeyPress(b, k); });
            selectOnClick(e);
        }
        entry::onKeyPress(txtRank[r], [this, r](int& k) { txtRank_KeyPress(r, k); });
        selectOnClick(txtRank[r]);
    }
}

// Copies the state into the boxes and adapts the frames to the process. The second loop's boxes
// are filled even when their frame is hidden, so they agree with the state too.
void DMCConstraints::Form_Load() {
    auto& s = state();
    const int kind = processKind();
    setWindowIcon(platform::pictureIcon(kIcon));
    SSTab1->setCurrentIndex(0);
    SSTab1->setTabText(0, QString());
    for (int i = 0; i < 4; ++i) {
        dialogs::showValue(*txtDelU[i], constraintEntry(s, {ConstraintArray::DelU, i}));
        dialogs::showValue(*txtUMaxMin[i], constraintEntry(s, {ConstraintArray::UMaxMin, i}));
        dialogs::showValue(*txtYMaxMin[i], constraintEntry(s, {ConstraintArray::YMaxMin, i}));
    }
    for (int r = 0; r < 6; ++r)
        showRank(*txtRank[r], s.IRank(r + 1));
    // A single loop needs no title to tell it from another, so the first frame's caption is blank
    // then.
    const bool two = PK::coupled2x2(kind);
    frmConstraints[0]->setTitle(two ? QStringLiteral("Process 1") : QString());
    frmConstraints[1]->setTitle(two ? QStringLiteral("Process 2") : QString());
    frmConstraints[1]->setVisible(two);
    SetTabOrder();
    form::centreOverOwner(*this, parentWidget());
}

// Links neighbours pairwise. Each row goes minimum, maximum, priority, hence index 1 before 0 and
// 3 before 2.
void DMCConstraints::SetTabOrder() {
    // The second loop's boxes keep their own order; the first loop's follow the rows.
    const std::array<QWidget*, 9> second{txtDelU[3], txtDelU[2],    txtRank[3],    txtUMaxMin[3], txtUMaxMin[2],
                                         txtRank[4], txtYMaxMin[3], txtYMaxMin[2], txtRank[5]};
    for (size_t i = 1; i < second.size(); ++i)
        QWidget::setTabOrder(second[i - 1], second[i]);
    const std::array<QWidget*, 11> first{txtDelU[1],    txtDelU[0], txtRank[0],    txtUMaxMin[1],
                                         txtUMaxMin[0], txtRank[1], txtYMaxMin[1], txtYMaxMin[0],
                                         txtRank[2],    DoneBtn,    CancelBtn};
    for (size_t i = 1; i < first.size(); ++i)
        QWidget::setTabOrder(first[i - 1], first[i]);
}

// Rank leaves the switch and is served by the final return, which also gives every path a result.
QLineEdit* DMCConstraints::boxOf(ConstraintBox b) const {
    switch (b.array) {
    case ConstraintArray::DelU:
        return txtDelU[b.index];
    case ConstraintArray::UMaxMin:
        return txtUMaxMin[b.index];
    case ConstraintArray::YMaxMin:
        return txtYMaxMin[b.index];
    case ConstraintArray::Rank:
        break;
    }
    return txtRank[b.index];
}

// A stored priority of 1.4 is shown as 1; left untouched it still returns 1.4. Typed text that is
// no number falls back to the stored priority.
double DMCConstraints::boxValue(ConstraintBox b) const {
    const QLineEdit& box = *boxOf(b);
    if (b.array == ConstraintArray::Rank) {
        // A priority box shows its priority rounded; untouched, it stands for the priority as stored.
        if (!dialogs::edited(box))
            return state().IRank(b.index + 1);
        return dialogs::typedNumber(box.text()).value_or(state().IRank(b.index + 1));
    }
    return dialogs::boxNumber(box);
}

// Gathers the output and set point ranges afresh on each key press, so the limits follow the
// current process, then passes the state's own entry by reference to realKeyPress.
void DMCConstraints::limitKeyPress(ConstraintBox b, int& KeyAscii) {
    const int kind = processKind();
    // In a single-loop process the second loop's boxes are hidden and have no key handling.
    if (!PK::coupled2x2(kind) && b.index >= 2)
        return;
    auto& s = state();
    const auto& ps = run().ProcessState;
    ConstraintRanges r;
    r.co1Min = ps.element(PS::ControllerOutput1Min);
    r.co1Max = ps.element(PS::ControllerOutput1Max);
    r.co2Min = ps.element(PS::ControllerOutput2Min);
    r.co2Max = ps.element(PS::ControllerOutput2Max);
    r.sp1Min = run().SetPoint1Min;
    r.sp1Max = run().SetPoint1Max;
    r.sp2Min = run().SetPoint2Min;
    r.sp2Max = run().SetPoint2Max;
    design::realKeyPress(*boxOf(b), KeyAscii, constraintEntry(s, b), constraintBoxLimits(b, kind, r), s.EntryRefused);
}

void DMCConstraints::txtDelU_KeyPress(int Index, int& KeyAscii) {
    limitKeyPress({ConstraintArray::DelU, Index}, KeyAscii);
}

void DMCConstraints::txtUMaxMin_KeyPress(int Index, int& KeyAscii) {
    limitKeyPress({ConstraintArray::UMaxMin, Index}, KeyAscii);
}

void DMCConstraints::txtYMaxMin_KeyPress(int Index, int& KeyAscii) {
    limitKeyPress({ConstraintArray::YMaxMin, Index}, KeyAscii);
}

// Indexes 3 to 5 belong to the second loop and are ignored, key unchanged, in a single-loop
// process.
void DMCConstraints::txtRank_KeyPress(int Index, int& KeyAscii) {
    const int kind = processKind();
    if (!PK::coupled2x2(kind) && Index >= 3)
        return;
    auto& s = state();
    const FieldLimits L = constraintBoxLimits({ConstraintArray::Rank, Index}, kind, ConstraintRanges{});
    // A copy of the rounded priority: an accepted entry stays in the box until Done reads it; a refused one
    // brings back the stored priority.
    short copy = roundedRank(s.IRank(Index + 1));
    entry::TextBoxKeyPressInteger(*txtRank[Index], KeyAscii, copy, static_cast<int>(L.minimum),
                                  static_cast<int>(L.maximum), qs(L.name), s.EntryRefused);
}

// The refusal flag is cleared first so that an earlier refused key cannot block this Done. Each
// box then gets an Enter, which runs its limit check, before its number is stored. The state may
// thus change even when Done fails, but the caller's arrays do not, since they are written in
// GetSettings.
void DMCConstraints::DoneBtn_Click() {
    auto& s = state();
    const int kind = processKind();
    // Set ahead of the checks: if one fails the window stays open, and leaving it by Cancel or the
    // close box clears the flag again.
    s.ConstraintsAccepted = true;
    s.EntryRefused = 0;
    for (const ConstraintBox& b : kConstraintDoneOrder) {
        entry::sendKeyPress(boxOf(b), kEnter);
        constraintEntry(s, b) = boxValue(b);
    }
    if (s.EntryRefused == -1)
        return;
    // Both checks run before deciding, so one press can report both problems.
    bool problem = false;
    if (constraintPrioritiesEqual(s, kind)) {
        warn(doneMessageText(DoneMessage::EqualPriorities));
        problem = true;
    }
    if (constraintLimitsOutOfOrder(s, kind)) {
        warn(doneMessageText(DoneMessage::LimitsOutOfOrder));
        problem = true;
    }
    if (!problem)
        accept();
}

// Clearing the flag before unloading is what makes the later GetSettings leave the caller's arrays
// alone.
void DMCConstraints::CancelBtn_Click() {
    state().ConstraintsAccepted = false;
    Form_Unload();
}

void DMCConstraints::Form_QueryUnload() {
    state().ConstraintsAccepted = false;
    Form_Unload();
}

// The flag goes up first so that closeEvent and reject do not start another unload. done() ends
// the modal loop, and deletion is deferred because this can run inside a click handler of the
// window's own button.
void DMCConstraints::Form_Unload() {
    unloading_ = true;
    QDialog::done(QDialog::Rejected);
    if (current() == this)
        current() = nullptr;
    deleteLater();
}

// The close box counts as Cancel. During an unload already under way the event is simply accepted.
void DMCConstraints::closeEvent(QCloseEvent* e) {
    if (!unloading_)
        Form_QueryUnload();
    e->accept();
}

// Keys that dialogEndKey reports as handled stop here and do not reach QDialog's own Enter and Esc
// handling.
void DMCConstraints::keyPressEvent(QKeyEvent* e) {
    if (!dialogs::dialogEndKey(*this, e))
        QDialog::keyPressEvent(e);
}

// Replaces QDialog's plain hide, so a rejection also clears the acceptance flag and discards the
// window.
void DMCConstraints::reject() {
    if (!unloading_)
        Form_QueryUnload();
}

} // namespace corvane
