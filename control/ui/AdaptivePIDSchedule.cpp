/*
 * Runs a modal dialog that edits a PID schedule at three process variable levels. Constructor has
 * to run before ShowOver: it copies the schedule out of the controller record into levels_ and
 * keeps a second copy in given_. While the dialog is open, pressing Enter in a parameter box
 * checks the text and updates levels_. Done repeats those checks on every level, then tests the
 * basis values before it closes the dialog. GetSettings afterwards writes levels_ back to a
 * record, but only while ScheduleAccepted is set, and leaving through reject puts given_ back.
 */
#include "AdaptivePIDSchedule.h"

#include "DialogControls.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "Look.h"
#include "NumericEntry.h"
#include "Resources.h"
#include "Seams.h"
#include "ShownValue.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>

namespace corvane {

namespace {

constexpr double kWidthTw = 7740;
constexpr double kHeightTw = 4125;
// Carriage return. CommitEntries also passes this code to the key handlers itself, to run the same
// checks as a real Enter.
constexpr int kEnter = 13;
constexpr int kIcon = platform::kProgramIcon;
constexpr int kTitleString = 400;

// Rows of the schedule in the controller record.
constexpr int kBasisRow = 15, kGainRow = 16, kResetRow = 17, kDerivativeRow = 18, kFilterRow = 19;

constexpr double kMaxGain = 1e15;
// Upper limit shared by the reset time, the derivative time and the filter constant; the gain has
// its own.
constexpr double kMaxTime = 10000;
// Replaces any reset time of smaller magnitude when Done commits the boxes.
constexpr double kSmallestReset = 0.001;

// Positions on the tab in the tab strip's own twips, as on a tab whose headings are part of it; the page
// starts the tab row's height lower. The columns of the three levels: the basis boxes stand in them like every
// row below (a wider basis box would stand out of its column).
constexpr double kBoxLeft[3] = {2445, 4000, 5400};
// A box must stay narrower than the column spacing: the first ends at 2445 + 1095 = 3540, before
// the second column at 4000, and the second at 5095, before 5400.
constexpr double kBoxW = 1095, kBoxH = 285;
constexpr double kHeadingTop = 360;
constexpr double kRowTop[5] = {600, 930, 1275, 1620, 1965}; // basis, gain, reset, derivative, filter
// The order here is that of imgSymbol, not that of the rows, so index 0 belongs to row 2, index 1
// to row 3 and index 2 to row 1. The rows array in Form_Load holds the same mapping and has to
// change with it.
constexpr double kSymbolTop[3] = {1290, 1620, 930};         // beside the reset, derivative and gain rows
constexpr double kSymbolW = 360, kSymbolH = 300;
constexpr double kLabelLeft = 150;
// The last column of boxes ends at 5400 + 1095 = 6495, which leaves 75 twips before the units.
// They end at 7350, inside the strip's width of 7500.
constexpr double kUnitLeft = 6570, kUnitW = 780;

TwRect onPage(double L, double T, double W, double H) { return TwRect{L, T - dialogs::kTabRowTw, W, H}; }

// A box whose whole text is selected by a click, so that typing replaces it.
class SelectingLineEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    // The base class handles the release first, so the full selection is the last thing applied.
    // Dragging over part of the text therefore also ends with all of it selected.
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLineEdit::mouseReleaseEvent(e);
        selectAll();
    }
};

// The width of 2200 makes a label end at 150 + 2200 = 2350, just short of the first box at 2445.
QLabel* rowLabel(QWidget* page, const QString& name, double top, const QString& text) {
    auto* l = make<QLabel>(page, name, onPage(kLabelLeft, top, 2200, kBoxH), text);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

void exclaim(const QString& text) {
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::resString(kTitleString));
}

QString formatted(double v) { return QString::fromStdString(GeneralFunctions::FormatByMagnitude(v)); }

} // namespace

// Builds the widgets and connects the handlers, but puts no schedule values in the boxes. Those
// come from fillBoxes, once Constructor has supplied the levels.
AdaptivePIDSchedule::AdaptivePIDSchedule(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AdaptivePIDSchedule"));
    platform::setFixedDialogFlags(*this);
    setWindowTitle(QStringLiteral("PID Parameter Schedule"));
    form::setFixedOuterSizeTw(*this, kWidthTw, kHeightTw);

    lblHeading = make<QLabel>(this, QStringLiteral("lblHeading"), TwRect{60, 90, 7500, 285},
                              QStringLiteral("Construct Adaptive PID Parameter Schedule"));
    lblHeading->setFont(fonts::sansSerif(8.0, true));
    lblHeading->setAlignment(Qt::AlignCenter);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabSchedule"));
    SSTab1 = dialogs::captionlessStrip(this, QStringLiteral("SSTab1"), TwRect{60, 450, 7500, 2580}, page);

    const char* headings[3] = {"Low PV", "Middle PV", "High PV"};
    for (int i = 0; i < kLevels; ++i) {
        auto* h = make<QLabel>(page, QStringLiteral("lblLevel(%1)").arg(i),
                               onPage(kBoxLeft[i], kHeadingTop, kBoxW, 240), QString::fromLatin1(headings[i]));
        h->setAlignment(Qt::AlignCenter);
    }

    lblRow[0] = rowLabel(page, QStringLiteral("lblBasis"), kRowTop[0], QStringLiteral("Process Variable Basis"));
    lblRow[1] = rowLabel(page, QStringLiteral("lblGain"), kRowTop[1], QStringLiteral("Controller Gain, "));
    lblRow[2] = rowLabel(page, QStringLiteral("lblReset"), kRowTop[2], QStringLiteral("Reset Time, "));
    lblRow[3] = rowLabel(page, QStringLiteral("lblDerivative"), kRowTop[3], QStringLiteral("Derivative Time, "));
    lblRow[4] = rowLabel(page, QStringLiteral("lblFilter"), kRowTop[4], QStringLiteral("Derivative Filter Constant,"));
    // This position is provisional and lies on top of the row's own label. Form_Load moves the
    // letter behind the label's text once that text can be measured.
    lblAlpha = make<QLabel>(page, QStringLiteral("lblAlpha"), onPage(kLabelLeft, kRowTop[4], kSymbolW, kBoxH),
                            fonts::symbolLetter('a'));

    // The parameter symbols: reset time, derivative time, gain (placed beside their rows at load).
    // Drawn a little larger than the row labels, the letter in italics, so the subscript stays legible.
    const char* symbols[3] = {"<span style=\"font-size:10pt\"><i>&tau;</i><sub>I</sub></span>",
                              "<span style=\"font-size:10pt\"><i>&tau;</i><sub>D</sub></span>",
                              "<span style=\"font-size:10pt\"><i>K</i><sub>c</sub></span>"};
    for (int k = 0; k < 3; ++k) {
        imgSymbol[static_cast<std::size_t>(k)] = make<QLabel>(page, QStringLiteral("imgSymbol(%1)").arg(k),
                                                              onPage(kLabelLeft, kSymbolTop[k], kSymbolW, kSymbolH));
        imgSymbol[static_cast<std::size_t>(k)]->setTextFormat(Qt::RichText);
        imgSymbol[static_cast<std::size_t>(k)]->setText(QString::fromLatin1(symbols[k]));
        imgSymbol[static_cast<std::size_t>(k)]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Makes one box of a level; the level number goes into the object name, for example txtGain(0)
    // for Low PV.
    auto makeBox = [page](const char* name, int i, double left, double top, double w) {
        auto* b = make<SelectingLineEdit>(page, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i),
                                          onPage(left, top, w, kBoxH));
        return static_cast<QLineEdit*>(b);
    };
    for (int i = 0; i < kLevels; ++i) {
        const auto k = static_cast<std::size_t>(i);
        txtProcLevel[k] = makeBox("txtProcLevel", i, kBoxLeft[i], kRowTop[0], kBoxW);
        txtGain[k] = makeBox("txtGain", i, kBoxLeft[i], kRowTop[1], kBoxW);
        txtReset[k] = makeBox("txtReset", i, kBoxLeft[i], kRowTop[2], kBoxW);
        txtDerivative[k] = makeBox("txtDerivative", i, kBoxLeft[i], kRowTop[3], kBoxW);
        txtFilter[k] = makeBox("txtFilter", i, kBoxLeft[i], kRowTop[4], kBoxW);
        // Each lambda captures i by value because it runs long after the loop has ended. The key
        // code comes by reference, so a handler can set it to 0. The basis boxes get no handler
        // here; their values are tested in DoneBtn_Click.
        entry::onKeyPress(txtGain[k], [this, i](int& a) { txtGain_KeyPress(i, a); });
        entry::onKeyPress(txtReset[k], [this, i](int& a) { txtReset_KeyPress(i, a); });
        entry::onKeyPress(txtDerivative[k], [this, i](int& a) { txtDerivative_KeyPress(i, a); });
        entry::onKeyPress(txtFilter[k], [this, i](int& a) { txtFilter_KeyPress(i, a); });
    }

    GainUnit = make<QLabel>(page, QStringLiteral("GainUnit"), onPage(kUnitLeft, kRowTop[1], kUnitW, kBoxH));
    TauIUnit = make<QLabel>(page, QStringLiteral("TauIUnit"), onPage(kUnitLeft, kRowTop[2], kUnitW, kBoxH));
    TauDUnit = make<QLabel>(page, QStringLiteral("TauDUnit"), onPage(kUnitLeft, kRowTop[3], kUnitW, kBoxH));

    DoneBtn =
        make<QPushButton>(this, QStringLiteral("DoneBtn"), TwRect{2280, 3225, 1335, 375}, QStringLiteral("&Done"));
    CancelBtn =
        make<QPushButton>(this, QStringLiteral("CancelBtn"), TwRect{4020, 3225, 1335, 375}, QStringLiteral("&Cancel"));
    // Qt makes push buttons in a dialog auto-default, so Enter in a text box could click one of
    // them. Here Enter has to stay a check of the box being edited.
    for (QPushButton* b : {DoneBtn, CancelBtn})
        b->setAutoDefault(false);
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
}

// Has to be called before each editing session that should start from a new record. The set point
// argument is ignored; the minimum and maximum are kept as the limits for the basis values.
void AdaptivePIDSchedule::Constructor(const ControllerArray& MyController1Array, double /*MySetPoint*/,
                                      double MySetPointMin, double MySetPointMax, const QString& MyTimeUnit,
                                      const QString& MyYUnit, const QString& MyUUnit) {
    MySetPointMin_ = MySetPointMin;
    MySetPointMax_ = MySetPointMax;
    MyTimeUnit_ = MyTimeUnit;
    MyYUnit_ = MyYUnit;
    MyUUnit_ = MyUUnit;
    for (int i = 0; i < kLevels; ++i) {
        Level& l = levels_[static_cast<std::size_t>(i)];
        // The record's columns count from 1: level 0 (Low PV) is column 1 and level 2 (High PV) is
        // column 3.
        const int col = i + 1;
        l.basis = MyController1Array(kBasisRow, col);
        l.gain = MyController1Array(kGainRow, col);
        l.reset = MyController1Array(kResetRow, col);
        l.derivative = MyController1Array(kDerivativeRow, col);
        l.filter = MyController1Array(kFilterRow, col);
    }
    // The snapshot is taken before any editing, so reject can undo values that key presses or an
    // unsuccessful Done have already put into levels_.
    given_ = levels_;
    ScheduleAccepted = false;
    fillBoxes();
}

// Writes rows 15 to 19 in columns 1 to 3 and leaves the rest of the record alone. Without an
// accepted schedule the caller's record is not changed at all, so it may be called after a cancel
// too.
void AdaptivePIDSchedule::GetSettings(ControllerArray& MyController1Array) const {
    if (!ScheduleAccepted)
        return;
    for (int i = 0; i < kLevels; ++i) {
        const Level& l = levels_[static_cast<std::size_t>(i)];
        const int col = i + 1;
        MyController1Array(kBasisRow, col) = l.basis;
        MyController1Array(kGainRow, col) = l.gain;
        MyController1Array(kResetRow, col) = l.reset;
        MyController1Array(kDerivativeRow, col) = l.derivative;
        MyController1Array(kFilterRow, col) = l.filter;
    }
}

int AdaptivePIDSchedule::ShowOver(const TwRect& designForm) {
    // Stored first because Form_Load centres the dialog on this rectangle.
    designForm_ = designForm;
    Form_Load();
    return platform::ShowModal(*this);
}

// Shows levels_ in the boxes, replacing any text there. It runs from Constructor and again from
// Form_Load, so a dialog shown again after a cancel displays the restored values.
void AdaptivePIDSchedule::fillBoxes() {
    for (std::size_t k = 0; k < levels_.size(); ++k) {
        const Level& l = levels_[k];
        dialogs::showValue(*txtProcLevel[k], l.basis);
        dialogs::showValue(*txtGain[k], l.gain);
        dialogs::showValue(*txtReset[k], l.reset);
        dialogs::showValue(*txtDerivative[k], l.derivative);
        dialogs::showValue(*txtFilter[k], l.filter);
    }
    // The gain's unit is output unit over process variable unit, for example "%/C". With both
    // empty the label is cleared, because otherwise a lone slash would remain.
    if (MyUUnit_.isEmpty() && MyYUnit_.isEmpty())
        GainUnit->clear();
    else
        GainUnit->setText(MyUUnit_ + QLatin1Char('/') + MyYUnit_);
    TauIUnit->setText(MyTimeUnit_);
    TauDUnit->setText(MyTimeUnit_);
}

void AdaptivePIDSchedule::Form_Load() {
    setWindowIcon(platform::pictureIcon(kIcon));
    // Centred on the controller design dialog.
    const TwRect me = form::outerRectTw(*this);
    // Half the difference in size goes to each side: over a form at left 1000 and 9000 wide, a
    // dialog 7740 wide gets 1000 + 4500 - 3870 = 1630.
    form::setOuterRectTw(*this, TwRect{designForm_.L + designForm_.W / 2 - me.W / 2,
                                       designForm_.T + designForm_.H / 2 - me.H / 2, me.W, me.H});
    SSTab1->setCurrentIndex(0);
    SSTab1->setTabText(0, QString());
    SetTabOrder();
    fillBoxes();
    // Each symbol sits right after the text of its row's label.
    const QFontMetrics fm(lblRow[1]->font());
    const int rows[3] = {2, 3, 1}; // reset, derivative, gain
    for (int k = 0; k < 3; ++k) {
        QLabel* l = lblRow[static_cast<std::size_t>(rows[k])];
        // The width is measured in pixels and converted to twips before it is added to the label's
        // left edge. The font of row 1 serves for all rows, so the row labels have to share one
        // font.
        const double left = kLabelLeft + twips::fromPixels(fm.horizontalAdvance(l->text()));
        placeTw(imgSymbol[static_cast<std::size_t>(k)], onPage(left, kSymbolTop[k], kSymbolW, kSymbolH));
    }
    // This label's text has no trailing space, unlike the gain, reset and derivative labels, so
    // one is added to the measured text to keep the letter off the comma.
    const double alphaLeft = kLabelLeft + twips::fromPixels(fm.horizontalAdvance(lblRow[4]->text() + QLatin1Char(' ')));
    placeTw(lblAlpha, onPage(alphaLeft, kRowTop[4], kSymbolW, kBoxH));
}

// Tab runs down one level before it moves to the next: basis, gain, reset, derivative and filter
// of Low PV, then Middle PV, High PV and the two buttons.
void AdaptivePIDSchedule::SetTabOrder() {
    QWidget* previous = nullptr;
    // Links each widget to the one before it; the first call only records its widget, as there is
    // nothing yet to link from.
    auto link = [&previous](QWidget* w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    for (std::size_t k = 0; k < levels_.size(); ++k) {
        link(txtProcLevel[k]);
        link(txtGain[k]);
        link(txtReset[k]);
        link(txtDerivative[k]);
        link(txtFilter[k]);
    }
    link(DoneBtn);
    link(CancelBtn);
}

// Checks the gain box and stores its number in the level only if it passes. An entry of 2.5 is
// stored, and 0 is accepted too; text that is no number, -1 or 1e16 brings a message and leaves
// the stored gain as it was.
bool AdaptivePIDSchedule::gainEnter(int Index) {
    const auto k = static_cast<std::size_t>(Index);
    QLineEdit& box = *txtGain[k];
    const std::optional<double> typed = dialogs::boxValue(box);
    const double v = typed.value_or(0.0);
    bool ok = true;
    if (!typed) {
        dialogs::sayNotANumber(box, QStringLiteral("Controller Gain"));
        ok = false;
    } else if (v > kMaxGain) {
        exclaim(QStringLiteral("Maximum Value for Controller Gain is: ") + formatted(kMaxGain));
        ok = false;
    }
    if (typed && v < 0) {
        // The sign of the controller's action is set by a separate option, so the message sends
        // the user there instead of accepting a negative gain.
        exclaim(QStringLiteral("Minimum Value for Controller Gain is: ") + formatted(0) +
                QStringLiteral("\nTo enter a negative controller gain switch \n"
                               "the Proportional Action to ''Direct Acting'' \n"
                               "and enter a positive number."));
        ok = false;
    }
    if (ok) {
        levels_[k].gain = v;
    } else {
        // The refused text is replaced by the last stored gain, so code that reads the box
        // afterwards does not meet the bad entry.
        dialogs::showValue(box, levels_[k].gain);
        EntryRefused = -1;
    }
    return ok;
}

// Filters keys while the user types and runs the range check only on Enter. A code set to 0 marks
// the key as used up, for refused characters and for Enter alike.
void AdaptivePIDSchedule::txtGain_KeyPress(int Index, int& KeyAscii) {
    if (!GeneralFunctions::IsNumericKeystroke(KeyAscii)) {
        KeyAscii = 0;
        platform::Beep();
        platform::Beep();
        return;
    }
    if (KeyAscii != kEnter)
        return;
    gainEnter(Index);
    KeyAscii = 0;
}

// Shared by the reset, derivative and filter boxes. Enter in an untouched box checks the stored
// number itself, since the displayed text may carry fewer digits; any other key, and Enter after
// an edit, goes through the general entry check.
void AdaptivePIDSchedule::parameterKeyPress(QLineEdit& box, int& KeyAscii, double& value, const QString& name) {
    if (KeyAscii == kEnter && !dialogs::edited(box)) {
        // The box still shows the value it was given: check that exact value, not its display text.
        if (!dialogs::enterUnedited(box, value, 0, kMaxTime, name))
            EntryRefused = -1;
        KeyAscii = 0;
        return;
    }
    // Noted before the call because the entry check takes KeyAscii by reference and may change it.
    const bool enter = KeyAscii == kEnter;
    entry::TextBoxKeyPress4(box, KeyAscii, value, 0, kMaxTime, name, EntryRefused);
    // Comes after the entry check so that it is given the value as that check left it.
    if (enter)
        dialogs::rememberRestored(box, value);
}

// The lower limit applied on a key press is 0; the floor of 0.001 is applied only in
// CommitEntries.
void AdaptivePIDSchedule::txtReset_KeyPress(int Index, int& KeyAscii) {
    const auto k = static_cast<std::size_t>(Index);
    parameterKeyPress(*txtReset[k], KeyAscii, levels_[k].reset, QStringLiteral("Reset Time"));
}

void AdaptivePIDSchedule::txtDerivative_KeyPress(int Index, int& KeyAscii) {
    const auto k = static_cast<std::size_t>(Index);
    parameterKeyPress(*txtDerivative[k], KeyAscii, levels_[k].derivative, QStringLiteral("Derivative Time"));
}

void AdaptivePIDSchedule::txtFilter_KeyPress(int Index, int& KeyAscii) {
    const auto k = static_cast<std::size_t>(Index);
    parameterKeyPress(*txtFilter[k], KeyAscii, levels_[k].filter, QStringLiteral("Filter Constant"));
}

// Sends every parameter box through its Enter check, so text typed without pressing Enter is
// tested as well. Each level then takes the number read back from its box, which must happen after
// the check because a refused gain has been replaced by then. The basis values are left to
// DoneBtn_Click.
void AdaptivePIDSchedule::CommitEntries() {
    for (int i = 0; i < kLevels; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Level& l = levels_[k];
        gainEnter(i);
        l.gain = dialogs::boxNumber(*txtGain[k]);
        int key = kEnter;
        txtReset_KeyPress(i, key);
        l.reset = dialogs::boxNumber(*txtReset[k]);
        // The comparison uses the magnitude, so 0, 0.0004 and -0.0005 all become 0.001, while 0.02
        // stays as entered.
        if (std::abs(l.reset) < kSmallestReset)
            l.reset = kSmallestReset; // the PID law divides by the reset time
        // The handler receives key by reference and can set it to 0, so it has to be loaded again
        // before each call; otherwise the next handler would not see an Enter.
        key = kEnter;
        txtDerivative_KeyPress(i, key);
        l.derivative = dialogs::boxNumber(*txtDerivative[k]);
        key = kEnter;
        txtFilter_KeyPress(i, key);
        l.filter = dialogs::boxNumber(*txtFilter[k]);
    }
}

// Commits the parameters first, then tests the basis values for range and for order. Either
// failure shows a message and returns with the dialog still open, so the user can correct the
// entry and click Done again.
void AdaptivePIDSchedule::DoneBtn_Click() {
    ScheduleAccepted = true;
    CommitEntries();
    double basis[kLevels];
    bool problem = false;
    for (int i = 0; i < kLevels; ++i) {
        basis[i] = dialogs::boxNumber(*txtProcLevel[static_cast<std::size_t>(i)]);
        // Both limits are allowed: with a range of 0 to 100, the values 0 and 100 pass and 100.5
        // does not. The negated comparison also catches a value that is not a number, since every
        // comparison with it is false.
        if (!(basis[i] >= MySetPointMin_) || basis[i] > MySetPointMax_)
            problem = true;
    }
    if (problem) {
        platform::MsgBox(QStringLiteral("Warning: A problem has been detected:\n\n"
                                        "When creating a Nonlinear Schedule, a Process Variable \n"
                                        "Basis value must be between the process variable's \n"
                                        "max and min\n\n"
                                        "Please correct the problem and then click Done"),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // The schedule interpolates between levels in basis order; a basis that neither rises nor falls from
    // Low to High would give every parameter 0, and the PID law divides by the reset time.
    const bool ascending = basis[0] <= basis[1] && basis[1] <= basis[2];
    // Equal neighbours are allowed in both directions: 20, 20, 80 counts as rising and 80, 50, 20
    // as falling, but 20, 80, 50 is neither and is refused.
    const bool descending = basis[2] <= basis[1] && basis[1] <= basis[0];
    if (!ascending && !descending) {
        platform::MsgBox(QStringLiteral("Warning: A problem has been detected:\n\n"
                                        "The Process Variable Basis values must rise (or fall) \n"
                                        "from Low PV through Middle PV to High PV.\n\n"
                                        "Please correct the problem and then click Done"),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // The basis values are stored only after both tests have passed, so levels_ takes all three or
    // none.
    for (int i = 0; i < kLevels; ++i)
        levels_[static_cast<std::size_t>(i)].basis = basis[i];
    accept();
}

// Takes the same path as Escape, which QDialog also sends to reject, so both restore the given
// schedule.
void AdaptivePIDSchedule::CancelBtn_Click() { reject(); }

void AdaptivePIDSchedule::reject() {
    // The edits are discarded: the next showing starts again from the schedule the Constructor gave.
    ScheduleAccepted = false;
    // Restores all three levels at once, including basis values stored by an earlier accepted
    // showing if Constructor has not run since.
    levels_ = given_;
    QDialog::reject();
}

} // namespace corvane
