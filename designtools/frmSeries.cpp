/*
 * Asks for the start value and increment of a series and hands them back only if the user did not
 * cancel. The caller gives the proposal and its bounds to SetOrig, shows the dialog and then calls
 * GetValues. The Orig values keep the proposal, while the Cur values hold the last accepted
 * entries. Enter in a box and the Done button go through the same check in HandleEntryKey, and
 * each way of cancelling restores the proposal.
 */
#include "frmSeries.h"

#include "DialogControls.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "KeyPress.h"
#include "Look.h"
#include "QtText.h"
#include "Seams.h"
#include "ShownValue.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <optional>

namespace corvane {

namespace {
QString F(double x) { return QString::fromStdString(GeneralFunctions::FormatByMagnitude(x)); }

void plainBox(const QString& text, QWidget* parent) {
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, QString(), parent);
}
void infoBox(const QString& text, QWidget* parent) {
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Information, QString(), parent);
}

// Replaces a proposed bound that the proposal or the other bound violates by no bound, with its message.
struct Bounds {
    double min, max;
};
// The maximum is compared with the minimum already corrected, so one bad minimum does not also
// condemn the maximum. With value 5, min 10 and max 8, the minimum is dropped with a message and 8
// stays. With value 5, min 2 and max 1, the minimum stays and the maximum is dropped. Bounds equal
// to the value are kept, and the value itself is never changed.
Bounds checkedBounds(double value, double min, double max, const QString& what, QWidget* parent) {
    Bounds b{min, max};
    if (min > value) {
        plainBox(QStringLiteral("The minimum %1 value specified is larger than the %1 value specified.").arg(what),
                 parent);
        b.min = frmSeries::kNoLowerBound;
    }
    if (max < b.min) {
        plainBox(
            QStringLiteral("The maximum %1 value specified is less than the minimum %1 value specified.").arg(what),
            parent);
        b.max = frmSeries::kNoUpperBound;
    } else if (value > max) {
        plainBox(QStringLiteral("The maximum %1 value specified is less than the %1 value specified.").arg(what),
                 parent);
        b.max = frmSeries::kNoUpperBound;
    }
    return b;
}
} // namespace

frmSeries::frmSeries(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSeries"));
    platform::setFixedDialogFlags(*this);
    // 4680 x 2910 twips, the height taken as the inner height: the buttons end 2850 twips down, which an outer
    // height of 2910 would cut off below the caption bar.
    form::setFixedOuterSizeTw(*this, 4680, 2910 + twips::fromPixels(kCaptionPx + 2 * kFrameSidePx));
    lblHeading = make<QLabel>(this, QStringLiteral("lblHeading"), TwRect{113, 240, 4455, 735});
    lblHeading->setWordWrap(true);
    lblStart = make<QLabel>(this, QStringLiteral("lblStart"), TwRect{533, 1200, 2535, 255});
    txtStart = make<QLineEdit>(this, QStringLiteral("txtStart"), TwRect{3173, 1200, 975, 315});
    lblIncrement = make<QLabel>(this, QStringLiteral("lblIncrement"), TwRect{533, 1800, 2535, 255});
    txtIncrement = make<QLineEdit>(this, QStringLiteral("txtIncrement"), TwRect{3173, 1785, 975, 285});
    cmdDone = make<QPushButton>(this, QStringLiteral("cmdDone"), TwRect{840, 2400, 1500, 450});
    cmdDone->setText(QStringLiteral("&Done"));
    cmdCancel = make<QPushButton>(this, QStringLiteral("cmdCancel"), TwRect{2340, 2400, 1500, 450});
    cmdCancel->setText(QStringLiteral("&Cancel"));
    // Enter has to reach the entry check of the text boxes, so neither button may take it as a
    // default button.
    for (QPushButton* b : {cmdDone, cmdCancel})
        b->setAutoDefault(false);
    for (QLineEdit* b : {txtStart, txtIncrement})
        dialogs::selectOnClick(b);
    entry::onKeyPress(txtStart, [this](int& k) { txtStart_KeyPress(k); });
    entry::onKeyPress(txtIncrement, [this](int& k) { txtIncrement_KeyPress(k); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Loading: the captions, then the proposal in the boxes.
    setWindowTitle(QStringLiteral("Corvane"));
    lblHeading->setText(QStringLiteral("Please enter the numerical start and increment values.\n"
                                       "Please make certain that the values have the same units."));
    lblStart->setText(QStringLiteral("Start Value"));
    lblIncrement->setText(QStringLiteral("Incremental Value"));
    // Until SetOrig is called the proposal is 0 for both values.
    ResetToOrig();
    form::centreOverOwner(*this, owner);
}

// Must run before the dialog is shown, as it replaces the proposal, the bounds and both flags. It
// also clears an earlier cancellation, so the same dialog can be used again. A zero proposal is
// not tested against the non-zero flags here; that happens in HandleEntryKey.
void frmSeries::SetOrig(double DStart, double dIncrement, bool bVariantInc, bool bInvalid, double dStartMin,
                        double dStartMax, bool bStartNonZero, double dIncMin, double dIncMax, bool bIncNonZero) {
    IncVaries = bVariantInc;
    InvalidCells = bInvalid;
    const Bounds s = checkedBounds(DStart, dStartMin, dStartMax, QStringLiteral("start"), this);
    StartMin = s.min;
    StartMax = s.max;
    OrigStart = DStart;
    StartNonZero = bStartNonZero;
    const Bounds i = checkedBounds(dIncrement, dIncMin, dIncMax, QStringLiteral("increment"), this);
    IncMin_ = i.min;
    IncMax = i.max;
    IncNonZero = bIncNonZero;
    OrigIncrement = dIncrement;
    ResetToOrig();
    SeriesCancelled_ = false;
}

void frmSeries::ResetToOrig() {
    CurStart = OrigStart;
    CurIncrement_ = OrigIncrement;
    // setText also clears the box's modified flag, so HandleEntryKey then uses the exact value and
    // not the formatted text.
    txtStart->setText(F(CurStart));
    txtIncrement->setText(F(CurIncrement_));
}

bool frmSeries::GetValues(double& DStart, double& dIncrement) const {
    // After Cancel the caller's variables are left untouched; in the other cases they are written
    // even when the result is false.
    if (SeriesCancelled_)
        return false;
    DStart = CurStart;
    dIncrement = CurIncrement_;
    // Accepting the proposal unchanged still counts as work when cells were invalid or the
    // increment varied. The exact comparison works because an unedited box never passes its value
    // through text.
    return InvalidCells || IncVaries || CurStart != OrigStart || CurIncrement_ != OrigIncrement;
}

bool frmSeries::HandleEntryKey(QLineEdit* box, double& value, const QString& name, int& key, double min, double max,
                               bool nonZero) {
    // Composed while value still holds the last accepted number, which each refusal below writes
    // back into the box.
    const QString reset = QStringLiteral("The %1 will reset to its previous value (%2).").arg(name, F(value));
    // 13 is Enter. Other keys are only filtered, and the value is not checked until Enter or Done.
    if (key != 13) {
        if (!GeneralFunctions::IsNumericKeystroke(key)) {
            key = 0;
            platform::Beep();
            platform::Beep();
        }
        return false;
    }
    // A box the user did not edit stands for its value exactly, not for its rounded text. A value that is no
    // number, typed or proposed (the increment of cells beyond the range), is refused alike.
    const std::optional<double> entered =
        box->isModified() ? dialogs::typedNumber(box->text()) : std::optional<double>(value);
    if (!entered || !std::isfinite(*entered)) {
        infoBox(QStringLiteral("The %1 entry is non-numeric.\n").arg(name) + reset, this);
        // Putting the old text back also marks the box as unmodified. If 7 is refused with a
        // maximum of 5 and an old value of 3, the box shows 3 again and the next Enter accepts it.
        box->setText(F(value));
        key = 0;
        return false;
    }
    const double v = *entered;
    if (v < min) {
        infoBox(QStringLiteral("The %1 entry is less than the minimum value of %2\n").arg(name, F(min)) + reset, this);
        box->setText(F(value));
        return false;
    }
    if (v == 0 && nonZero) {
        // When the kept value is itself 0 there is no earlier number to return to, so the message
        // leaves out the reset and the result is true: the zero stands.
        const bool wasZero = value == 0;
        infoBox(wasZero ? QStringLiteral("The %1 entry should be non-zero.\nPlease enter a non-zero value.").arg(name)
                        : QStringLiteral("The %1 entry is zero.\n").arg(name) + reset,
                this);
        box->setText(F(value));
        return wasZero;
    }
    if (v > max) {
        infoBox(QStringLiteral("The %1 entry is greater than the maximum value of %2\n").arg(name, F(max)) + reset,
                this);
        box->setText(F(value));
        return false;
    }
    // The typed text stays in the box, and the cleared flag makes later checks use this number
    // directly.
    value = v;
    box->setModified(false);
    return true;
}

void frmSeries::txtStart_KeyPress(int& KeyAscii) {
    HandleEntryKey(txtStart, CurStart, lblStart->text(), KeyAscii, StartMin, StartMax, StartNonZero);
}

void frmSeries::txtIncrement_KeyPress(int& KeyAscii) {
    HandleEntryKey(txtIncrement, CurIncrement_, lblIncrement->text(), KeyAscii, IncMin_, IncMax, IncNonZero);
}

void frmSeries::cmdDone_Click() {
    SeriesCancelled_ = false;
    // The check may set the key to 0, so each box gets its own variable holding Enter.
    int k1 = 13, k2 = 13;
    // Both results are taken before they are combined, so the increment is checked and reported
    // even when the start is refused. An accepted start is kept in CurStart although the dialog
    // stays open.
    const bool startOk = HandleEntryKey(txtStart, CurStart, lblStart->text(), k1, StartMin, StartMax, StartNonZero);
    const bool incOk =
        HandleEntryKey(txtIncrement, CurIncrement_, lblIncrement->text(), k2, IncMin_, IncMax, IncNonZero);
    if (startOk && incOk) {
        // The flag tells closeEvent that a close event arriving during done() is the dialog's own,
        // so an accepted entry is not turned into a cancellation.
        closing_ = true;
        QDialog::done(QDialog::Accepted);
        closing_ = false;
    }
}

void frmSeries::cmdCancel_Click() {
    SeriesCancelled_ = true;
    ResetToOrig();
    closing_ = true;
    QDialog::done(QDialog::Rejected);
    closing_ = false;
}

// Escape reaches a QDialog as reject(), so this gives it the same reset and flag as the Cancel
// button.
void frmSeries::reject() { cmdCancel_Click(); }

void frmSeries::closeEvent(QCloseEvent* e) {
    // The close box acts as Cancel.
    if (!closing_) {
        SeriesCancelled_ = true;
        ResetToOrig();
    }
    QDialog::closeEvent(e);
}

} // namespace corvane
