/*
 * Lets the user pick one of five execution speeds. The constructor creates the widgets, Form_Load
 * fills in the texts and checks the option matching shell().ExecutionSpeed, and Command1_Click
 * writes the checked option back before accepting. Option indexes run from 0 to 4 and speeds from
 * 1 to 5, so both directions shift by one. Form_Resize does the horizontal placing, at load and
 * after each resize.
 */
#include "frmSpeed.h"

#include "Convert.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "Look.h"
#include "ProgramState.h"
#include "Resources.h"
#include "Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace corvane {

namespace {
constexpr double kWidthTw = 3480;
constexpr double kHeightTw = 2715;
constexpr double kLabelW = 3135, kLabelH = 735, kLabelTop = 90;
constexpr double kPanelTop = 900;
constexpr double kOkW = 1095, kOkH = 345, kOkTop = 1785;
} // namespace

frmSpeed::frmSpeed(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSpeed"));
    platform::setFixedDialogFlags(*this);
    Label1 = make<QLabel>(this, QStringLiteral("Label1"), TwRect{0, kLabelTop, kLabelW, kLabelH});
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    SSPanel1 = make<QFrame>(this, QStringLiteral("SSPanel1"), TwRect{0, kPanelTop, kLabelW, kLabelH});
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setLineWidth(1);

    // Five options evenly spaced across the panel, with the three speed names above them.
    const double slot = kLabelW / 5;
    // A slot is 3135 / 5 = 627 twips wide, so option 0 is centred at 313.5 and option 4 at 2821.5.
    // The shared parent SSPanel1 makes the radio buttons exclude one another.
    for (int k = 0; k < 5; ++k) {
        const double centre = slot * (k + 0.5);
        auto* o =
            make<QRadioButton>(SSPanel1, QStringLiteral("optSpeed(%1)").arg(k), TwRect{centre - 120, 390, 240, 240});
        optSpeed[static_cast<std::size_t>(k)] = o;
    }
    auto* slow = make<QLabel>(SSPanel1, QStringLiteral("lblSlow"), TwRect{slot * 0.5 - 450, 75, 900, 255},
                              QStringLiteral("Slow"));
    auto* medium = make<QLabel>(SSPanel1, QStringLiteral("lblMedium"), TwRect{slot * 2.5 - 450, 75, 900, 255},
                                QStringLiteral("Medium"));
    auto* fast = make<QLabel>(SSPanel1, QStringLiteral("lblFast"), TwRect{slot * 4.5 - 450, 75, 900, 255},
                              QStringLiteral("Fast"));
    for (QLabel* l : {slow, medium, fast})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), TwRect{0, kOkTop, kOkW, kOkH});
    Command1->setAutoDefault(false);
    Command1->setDefault(true); // Enter takes the chosen speed
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Comes after the widgets are made, because a resize leads to Form_Resize, which places
    // Label1, SSPanel1 and Command1.
    form::setFixedOuterSizeTw(*this, kWidthTw, kHeightTw);
}

void frmSpeed::Form_Load() {
    setWindowTitle(QStringLiteral("Execution Speed"));
    setWindowIcon(platform::pictureIcon(platform::kProgramIcon));
    Label1->setText(
        QStringLiteral("The speed at which Corvane runs can be changed by clicking on one of the options below."));
    Command1->setText(QStringLiteral("&OK"));
    Form_Resize();
    // The option of the present speed; a speed outside 1 to 5 selects none.
    const auto k = RoundHalfEven(shell().ExecutionSpeed - 1.0);
    // Speed 3 gives index 2. A speed between two steps goes to a neighbour: 2.5 gives 1.5, which
    // rounds to the even 2, the option for speed 3.
    if (k && *k >= 0 && *k <= 4) {
        optSpeed[static_cast<std::size_t>(*k)]->setChecked(true);
        // The arrow keys move on from the present speed.
        optSpeed[static_cast<std::size_t>(*k)]->setFocus();
    }
}

void frmSpeed::Form_Resize() {
    // The size is fixed; the label, the panel under it and the OK button are centred across the window.
    const double innerW = twips::fromPixels(width());
    // With an inner width of 3375 twips, for example, the label and panel start at 120 and the
    // button at 1140.
    const double left = (innerW - kLabelW) / 2;
    placeTw(Label1, TwRect{left, kLabelTop, kLabelW, kLabelH});
    placeTw(SSPanel1, TwRect{left, kPanelTop, kLabelW, kLabelH});
    placeTw(Command1, TwRect{innerW / 2 - kOkW / 2, kOkTop, kOkW, kOkH});
}

void frmSpeed::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

// With no option checked the loop writes nothing, so the former speed stays, and the dialog is
// accepted all the same.
void frmSpeed::Command1_Click() {
    for (int k = 0; k < 5; ++k) {
        if (optSpeed[static_cast<std::size_t>(k)]->isChecked()) {
            shell().ExecutionSpeed = k + 1.0;
            break;
        }
    }
    accept();
}

} // namespace corvane
