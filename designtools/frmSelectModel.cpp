/*
 * Lets the user pick one of six process models and turns the state of the boxes into a single
 * model code. The caller passes the current code to Constructor, then calls Form_Load, shows the
 * dialog modally and reads GetOrder. A change of a box, made by the user or by code, runs a
 * handler that previews the equation on the owner; a family box also rearranges the window. Within
 * the dialog, Done alone stores a new code and the owner's SteadyState, so after Cancel GetOrder
 * still returns the code passed in.
 */
#include "frmSelectModel.h"

#include "FormGeometry.h"
#include "Help.h"
#include "Look.h"
#include "ModelCodes.h"
#include "Resources.h"
#include "Seams.h"
#include "Twips.h"
#include "frmZarkin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace corvane {

namespace {

constexpr double kWidthTw = 4830;
constexpr double kPanelW = 4710;
constexpr double kButtonW = 1215, kButtonH = 375;
constexpr double kFrame1W = 4470;
constexpr double kFrame3H = 660;

// The family boxes: caption and top in the frame (boxes 3 and 4 move with the layout).
struct FamilyBox {
    const char* caption;
    double top;
};
constexpr std::array<FamilyBox, 6> kFamilies{{
    {"FOPDT (First Order Plus Dead Time)", 360},
    {"SOPDT (Second Order Plus Dead Time)", 600},
    {"SOPDT with Lead Time", 840},
    {"SOPDT Integrating", 1860},
    {"SOPDT Underdamped", 2160},
    {"FOPDT Integrating", 1140},
}};

// The two layouts: the integrating family's (options shown) and the compact one.
struct Layout {
    bool options;
    // Values are in twips. The tops of boxes 3 and 4 count from SSFrame1, frame3Top from SSPanel1
    // and buttonsTop from the window. In both layouts the buttons start 30 twips below the panel
    // (3735 to 3765, 3495 to 3525), so panelH and buttonsTop must change together.
    double box3Top, box4Top, frame1H, panelH, windowH, buttonsTop, frame3Top;
};
constexpr Layout kIntegrating{true, 1860, 2160, 2475, 3735, 4740, 3765, 2760};
// Box 3 moves up to 1380, which is also the top of the first option button, so this layout works
// only with the options hidden.
constexpr Layout kCompact{false, 1380, 1680, 2055, 3495, 4470, 3525, 2400};

} // namespace

frmSelectModel::frmSelectModel(frmZarkin& owner) : QDialog(&owner), owner_(owner) {
    setObjectName(QStringLiteral("frmSelectModel"));
    platform::helpOnF1(*this, [this] { cmdHelp_Click(); });
    setWindowTitle(QStringLiteral("Select Model"));
    platform::setFixedDialogFlags(*this);
    form::setOwner(*this, &owner);

    SSPanel1 = make<QFrame>(this, QStringLiteral("SSPanel1"), TwRect{0, 0, kPanelW, kIntegrating.panelH});
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSFrame1 = make<QGroupBox>(SSPanel1, QStringLiteral("SSFrame1"), TwRect{120, 120, kFrame1W, kIntegrating.frame1H});
    SSFrame1->setTitle(QStringLiteral("Select Process Model"));
    for (int i = 0; i < 6; ++i) {
        const FamilyBox& f = kFamilies[static_cast<std::size_t>(i)];
        auto* b = make<QCheckBox>(SSFrame1, QStringLiteral("ProcessModel(%1)").arg(i), TwRect{240, f.top, 3600, 255});
        b->setText(QString::fromLatin1(f.caption));
        ProcessModel[static_cast<std::size_t>(i)] = b;
        // The toggled signal also fires when setChecked changes a box from code, which Form_Load
        // and ProcessModel_Click rely on. The handler reads all six boxes and DeadTimeCheck, so no
        // box may be checked until the constructor has made them all.
        connect(b, &QCheckBox::toggled, this, [this, i](bool on) { ProcessModel_Click(i, on); });
    }
    OptSteadyState = make<QRadioButton>(SSFrame1, QStringLiteral("OptSteadyState"), TwRect{600, 1380, 3700, 255});
    OptSteadyState->setText(QStringLiteral("Process data starts at steady state"));
    OptUnSteadyState = make<QRadioButton>(SSFrame1, QStringLiteral("OptUnSteadyState"), TwRect{600, 1620, 3700, 255});
    OptUnSteadyState->setText(QStringLiteral("Process data has 2 periods of constant CO"));
    OptSteadyState->setChecked(true);
    cmdHelp = make<QToolButton>(SSFrame1, QStringLiteral("cmdHelp"), TwRect{kFrame1W - 420, 300, 300, 300});
    connect(cmdHelp, &QToolButton::clicked, this, [this] { cmdHelp_Click(); });

    SSFrame3 =
        make<QGroupBox>(SSPanel1, QStringLiteral("SSFrame3"), TwRect{120, kIntegrating.frame3Top, kFrame1W, kFrame3H});
    SSFrame3->setTitle(QStringLiteral("Advanced Model Fitting Options"));
    DeadTimeCheck = make<QCheckBox>(SSFrame3, QStringLiteral("DeadTimeCheck"), TwRect{240, 300, 4000, 255});
    DeadTimeCheck->setText(QStringLiteral("Force dead time to zero during model fit"));
    connect(DeadTimeCheck, &QCheckBox::toggled, this, [this] { DeadTimeCheck_Click(); });

    DoneBtn = make<QPushButton>(this, QStringLiteral("DoneBtn"),
                                TwRect{kPanelW / 2 - kButtonW - 120, kIntegrating.buttonsTop, kButtonW, kButtonH});
    DoneBtn->setText(QStringLiteral("&Done"));
    CancelBtn = make<QPushButton>(this, QStringLiteral("CancelBtn"),
                                  TwRect{kPanelW / 2 + 120, kIntegrating.buttonsTop, kButtonW, kButtonH});
    CancelBtn->setText(QStringLiteral("&Cancel"));
    // With autoDefault left on, Enter in the dialog would press one of these buttons.
    for (QPushButton* b : {DoneBtn, CancelBtn})
        b->setAutoDefault(false);
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });

    AdvancedModelPanel = make<QFrame>(this, QStringLiteral("AdvancedModelPanel"), TwRect{kPanelW, 0, 3000, 2000});
    form::setFixedOuterSizeTw(*this, kWidthTw, kIntegrating.windowH);
}

void frmSelectModel::Form_Load() {
    setWindowIcon(platform::pictureIcon(platform::kProgramIcon));
    AdvancedModelPanel->hide();
    OptSteadyState->setChecked(true);
    cmdHelp->setIcon(platform::pictureIcon(3628));

    // A code without picker boxes leaves the boxes as they are, so a new picker then opens with
    // none checked, in the constructor's integrating layout and without a preview.
    if (const auto boxes = ModelCodes::pickerBoxes(ChosenModelOrder)) {
        for (int i = 0; i < 6; ++i)
            if (i != boxes->family)
                ProcessModel[static_cast<std::size_t>(i)]->setChecked(false);
        // Checking the family runs ProcessModel_Click, which sets layout and preview. The
        // dead-time box comes after it, so that its own preview, if it changes, already finds the
        // family.
        ProcessModel[static_cast<std::size_t>(boxes->family)]->setChecked(true);
        DeadTimeCheck->setChecked(boxes->deadTimeForcedZero);
        // The radio buttons share a parent, so checking one clears the other. The owner's
        // SteadyState counts for the integrating family alone, matching what DoneBtn_Click stores.
        if (ModelCodes::isGraphical(ChosenModelOrder) ||
            (boxes->family == ModelCodes::kIntegratingFamily && !owner_.SteadyState))
            OptUnSteadyState->setChecked(true);
    }
    SetTabOrder();
}

void frmSelectModel::SetTabOrder() {
    const std::array<QWidget*, 10> order{ProcessModel[0], ProcessModel[1], ProcessModel[5], ProcessModel[2],
                                         ProcessModel[3], ProcessModel[4], DeadTimeCheck,   DoneBtn,
                                         CancelBtn,       cmdHelp};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

int frmSelectModel::checkedFamily() const {
    for (int i = 0; i < 6; ++i)
        if (ProcessModel[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return -1;
}

// The steady argument is fixed to true, so the preview ignores the radio buttons; only
// DoneBtn_Click passes the real choice.
int frmSelectModel::boxesCode() const { return ModelCodes::codeOf(checkedFamily(), DeadTimeCheck->isChecked(), true); }

// A cleared box comes back here with Value false and clears nothing further, which ends the
// recursion. If box 0 is checked and the user checks box 5, box 0's handler lays the window out
// first and box 5's last, so the layout of the new choice wins. Both previews already see box 5 as
// the checked family.
void frmSelectModel::ProcessModel_Click(int Index, bool Value) {
    if (Value) {
        // One family at a time: clearing the others runs their handlers first.
        for (int i = 0; i < 6; ++i)
            if (i != Index)
                ProcessModel[static_cast<std::size_t>(i)]->setChecked(false);
    }
    LayoutForModelBox(Index);
    owner_.SetPicEquation(boxesCode());
}

void frmSelectModel::DeadTimeCheck_Click() { owner_.SetPicEquation(boxesCode()); }

void frmSelectModel::LayoutForModelBox(int Index) {
    const Layout& l = Index == ModelCodes::kIntegratingFamily ? kIntegrating : kCompact;
    OptSteadyState->setVisible(l.options);
    OptUnSteadyState->setVisible(l.options);
    // The sides that do not change are read back from the widget's present geometry, so only the
    // top is taken from the layout table.
    auto moveTop = [](QWidget* w, double top) {
        TwRect r = toTwRect(w->geometry());
        r.T = top;
        placeTw(w, r);
    };
    auto setHeight = [](QWidget* w, double h) {
        TwRect r = toTwRect(w->geometry());
        r.H = h;
        placeTw(w, r);
    };
    moveTop(ProcessModel[3], l.box3Top);
    moveTop(ProcessModel[4], l.box4Top);
    setHeight(SSFrame1, l.frame1H);
    setHeight(SSPanel1, l.panelH);
    moveTop(DoneBtn, l.buttonsTop);
    moveTop(CancelBtn, l.buttonsTop);
    moveTop(SSFrame3, l.frame3Top);
    form::setFixedOuterSizeTw(*this, kWidthTw, l.windowH);
}

void frmSelectModel::DoneBtn_Click() {
    const int family = checkedFamily();
    if (family < 0) {
        platform::MsgBox(QStringLiteral("No model has been selected.  Please \nselect a model and click done."),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
        return;
    }
    // Unsteady data is possible only for the integrating family. For the others the radio buttons
    // are hidden, and whatever they hold is ignored and counts as steady.
    const bool steady = !(family == ModelCodes::kIntegratingFamily && !OptSteadyState->isChecked());
    owner_.SteadyState = steady;
    ChosenModelOrder = ModelCodes::codeOf(family, DeadTimeCheck->isChecked(), steady);
    accept();
}

void frmSelectModel::CancelBtn_Click() { reject(); }

void frmSelectModel::cmdHelp_Click() { platform::ShowHelp(290); }

void frmSelectModel::closeEvent(QCloseEvent* e) {
    // The close box acts as Cancel.
    e->accept();
    reject();
}

} // namespace corvane
