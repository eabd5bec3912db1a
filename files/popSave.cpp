#include "popSave.h"

#include "DialogControls.h"
#include "FormGeometry.h"
#include "LiveData.h"
#include "Look.h"
#include "NumericEntry.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "ShownValue.h"
#include "Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace corvane {

namespace {
// The client area is 3360 x 1320 twips (the controls fill it to its lower edge); the outer size adds the
// nominal frame and caption.
constexpr double kWidthTw = 3360 + 2 * kFrameSidePx * 15.0;
constexpr double kHeightTw = 1320 + (kCaptionPx + kFrameSidePx) * 15.0;
// The rates a 16-bit count holds. Any of them is a valid rate: 1 or less stores a row at every sample.
constexpr int kMinRate = -32768;
constexpr int kMaxRate = 32767;
} // namespace

popSave::popSave(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("popSave"));
    platform::setFixedDialogFlags(*this);
    // One line that reads as a sentence with the number in the box: "Storage Rate:  Every [9]th   Sample".
    Label3 = make<QLabel>(this, QStringLiteral("Label3"), TwRect{144, 204, 1590, 255});
    Text1 = make<QLineEdit>(this, QStringLiteral("Text1"), TwRect{1740, 132, 456, 288});
    dialogs::selectOnClick(Text1);
    Label4 = make<QLabel>(this, QStringLiteral("Label4"), TwRect{2250, 195, 960, 255});
    Check1 = make<QCheckBox>(this, QStringLiteral("Check1"), TwRect{144, 492, 3000, 255});
    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), TwRect{648, 852, 1596, 360});
    Command1->setAutoDefault(false);
    Command1->setDefault(true); // OK is the only button: Enter takes the rate
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    form::setFixedOuterSizeTw(*this, kWidthTw, kHeightTw);
}

void popSave::Form_Load() {
    setWindowTitle(QStringLiteral("Save Simulation History"));
    Label3->setText(QStringLiteral("Storage Rate:  Every "));
    Label4->setText(QStringLiteral("th   Sample"));
    Check1->setText(QStringLiteral("Reset Simulation clock to Zero"));
    Command1->setText(QStringLiteral("&OK"));
    Check1->setChecked(true);
    // The custom processes run on shorter sample times: every tenth sample there, every ninth elsewhere.
    const double kind = run().ProcessState.element(PS::ProcessKind);
    ShellState& sh = shell();
    sh.StorageRate = PK::customProcess(PK::exactly(kind)) ? 10 : 9;
    Text1->setText(QString::number(sh.StorageRate));
}

void popSave::Command1_Click() {
    // The typed number read whole, rounded halves to even; a text that is not a number, or a rate the 16-bit count
    // cannot hold, is refused: the box shows the stored rate again.
    ShellState& sh = shell();
    const std::optional<double> typed = dialogs::typedNumber(Text1->text());
    if (!typed) {
        dialogs::sayNotANumber(*Text1, QStringLiteral("Storage Rate"));
        Text1->setText(QString::number(sh.StorageRate));
        return;
    }
    const double rate = std::nearbyint(*typed);
    if (!GeneralFunctions::CheckValueRange(rate, kMinRate, kMaxRate, QStringLiteral("Storage Rate"))) {
        Text1->setText(QString::number(sh.StorageRate));
        return;
    }
    sh.ResetClockOnSave = Check1->isChecked();
    sh.StorageRate = static_cast<short>(rate);
    VexloDataArchive::ClockReset();
    accept();
}

void popSave::reject() {
    // The close box takes nothing: the proposed rate stays, and the time of the next row too (only OK resets it).
    QDialog::reject();
}

} // namespace corvane
