/*
 * Collects gain, time constant and dead time for the four channels of a 2x2 process and hands them
 * over as an array. One shared window sits behind current(), and box order ties the code together:
 * box i belongs to channel i / 3 and parameter i % 3 in the layout, the entry limits, Done and
 * GetSettings alike. Keystrokes are judged box by box against kept_, then Done judges all twelve
 * together and leaves its verdict in ModelsAccepted. GetSettings belongs after the modal show has
 * returned, since it copies the boxes only while that flag stands. Cancel and the close box unload
 * the window, which GetSettings then reports as a cancelled tuning.
 */
#include "dlgDMCTuningMIMO.h"

#include "BitmapTransparency.h"
#include "DialogControls.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "KeyPress.h"
#include "Look.h"
#include "ModelBoxEntry.h"
#include "ModuleResets.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "Resources.h"
#include "Seams.h"
#include "ShownValue.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <string>

namespace corvane {

using dialogs::button;

namespace {

constexpr double kWidthTw = 8190;
constexpr double kHeightTw = 3690;
constexpr int kIcon = platform::kProgramIcon;
constexpr int kChannels = 4;
constexpr int kBoxes = 12;

// Positions on the tab page (below the tab strip).
constexpr double kCaptionLeft = 120;
// Columns are 1380 twips apart and a box is 1095 wide, which leaves a gap of 285 between
// neighbours.
constexpr double kColumnLeft[kChannels] = {2400, 3780, 5160, 6540};
constexpr double kBoxW = 1095, kBoxH = 285;
constexpr double kHeadingTop = 120;
constexpr double kRowTop[3] = {540, 900, 1260}; // gain, time constant, dead time

// The row pictures: image index and picture number.
constexpr int kRowImage[3] = {0, 1, 5};
// Paired by position with kRowImage: row 2, the dead time, draws picture 3510 into imgGp1[5].
constexpr int kRowPicture[3] = {3505, 3541, 3510};

// The order fixes the meaning of every channel index here and of the rows GetSettings fills; the
// fault texts in Done take their names from it too.
const char* const kChannelNames[kChannels] = {"CO1 to PV1", "CO1 to PV2", "CO2 to PV1", "CO2 to PV2"};

// Holds the one window. A QPointer turns null by itself if the owner destroys the window, so
// form() then makes a new one instead of returning a dead object. The static flag exists only for
// its initialiser, which registers discard() once, at the first use.
QPointer<dlgDMCTuningMIMO>& current() {
    static QPointer<dlgDMCTuningMIMO> w;
    [[maybe_unused]] static const bool registered = registerModuleReset(&dlgDMCTuningMIMO::discard);
    return w;
}

// Entry limits and names of the three parameters; every gain box (the interaction gains too) gets those of
// the gains.
struct ParameterLimits {
    const char* name;
    double minimum, maximum;
};
// Indexed by box number % 3. The lower limit of 0 for the two times is looser than Done, which
// wants them above 0.
constexpr ParameterLimits kLimits[3] = {
    {"Process Gain", -10000, 10000}, {"Time Constant", 0, 10000}, {"Dead Time", 0, 1000}};

// The box's number: its accepted or written-back value, or the text typed since (Done refuses a text that is no
// number first).
double number(const QLineEdit* b) { return dialogs::boxNumber(*b); }

} // namespace

dlgDMCTuningMIMO::dlgDMCTuningMIMO(QWidget* owner) : QDialog(owner), owner_(owner) {
    setObjectName(QStringLiteral("dlgDMCTuningMIMO"));
    setWindowTitle(QStringLiteral("Construct MIMO FOPDT Models"));
    platform::setFixedDialogFlags(*this);
    form::setFixedOuterSizeTw(*this, kWidthTw, kHeightTw);
    // Taken after the outer size is fixed, because the widths and the button positions below
    // derive from the client area.
    const TwRect inner = toTwRect(rect());

    lblTitle = make<QLabel>(this, QStringLiteral("lblTitle"), TwRect{60, 90, inner.W - 120, 285});
    lblTitle->setText(QStringLiteral("Construct MIMO FOPDT Models"));
    lblTitle->setFont(fonts::sansSerif(8.0, true));
    lblTitle->setAlignment(Qt::AlignCenter);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabModels"));
    SSTab1 = dialogs::captionlessStrip(this, QStringLiteral("SSTab1"), TwRect{60, 420, inner.W - 120, 2160}, page);

    SSPanel1 = make<QFrame>(page, QStringLiteral("SSPanel1(0)"), TwRect{45, 30, inner.W - 240, 1680});
    // The member is a plain QWidget pointer, so the cast is needed to reach setFrameStyle.
    static_cast<QFrame*>(SSPanel1)->setFrameStyle(QFrame::Panel | QFrame::Raised);

    for (int c = 0; c < kChannels; ++c) {
        auto* h = make<QLabel>(SSPanel1, QStringLiteral("lblChannel(%1)").arg(c),
                               TwRect{kColumnLeft[c], kHeadingTop, kBoxW, 240});
        h->setText(QString::fromLatin1(kChannelNames[c]));
        h->setAlignment(Qt::AlignCenter);
        lblChannel[static_cast<std::size_t>(c)] = h;
        auto* line = make<QFrame>(SSPanel1, QStringLiteral("Line(%1)").arg(c),
                                  TwRect{kColumnLeft[c], kHeadingTop + 255, kBoxW, 15});
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
    }
    for (int r = 0; r < 3; ++r)
        imgGp1[static_cast<std::size_t>(kRowImage[r])] = make<PicturePanel>(
            SSPanel1, QStringLiteral("imgGp1(%1)").arg(kRowImage[r]), TwRect{kCaptionLeft, kRowTop[r] + 15, 2070, 270});

    for (int i = 0; i < kBoxes; ++i) {
        // Box 7, for instance, gives c = 2 and p = 1: the time constant of CO2 to PV1, at left
        // 5160 and top 900.
        const int c = i / 3, p = i % 3;
        auto* b = make<QLineEdit>(SSPanel1, QStringLiteral("txtGp(%1)").arg(i),
                                  TwRect{kColumnLeft[c], kRowTop[p], kBoxW, kBoxH});
        dialogs::selectOnClick(b);
        // The index is captured by value, since the loop variable is gone by the time a key
        // arrives.
        entry::onKeyPress(b, [this, i](int& k) { txtGp_KeyPress(i, k); });
        txtGp[static_cast<std::size_t>(i)] = b;
    }

    const double buttonW = 1215, buttonH = 375;
    // The two buttons meet at the centre line: Done ends at inner.W / 2, where Cancel starts.
    DoneBtn = button(this, QStringLiteral("DoneBtn"), QStringLiteral("&Done"),
                     TwRect{inner.W / 2 - buttonW, 2700, buttonW, buttonH});
    CancelBtn = button(this, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"),
                       TwRect{inner.W / 2, 2700, buttonW, buttonH});
    connect(DoneBtn, &QPushButton::clicked, this, [this] { DoneBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
}

// The owner counts only when the window is made; a call that finds it loaded ignores the argument.
// The pointer is stored before Form_Load runs, so a nested call would find this window and not
// make a second.
dlgDMCTuningMIMO& dlgDMCTuningMIMO::form(QWidget* owner) {
    if (!current()) {
        current() = new dlgDMCTuningMIMO(owner);
        current()->Form_Load();
    }
    return *current();
}

bool dlgDMCTuningMIMO::isLoaded() { return current() != nullptr; }

void dlgDMCTuningMIMO::discard() {
    if (dlgDMCTuningMIMO* w = current())
        w->Form_Unload();
}

void dlgDMCTuningMIMO::Form_Load() {
    setWindowIcon(platform::pictureIcon(kIcon));
    form::centreOverOwner(*this, owner_);
    SSTab1->setCurrentIndex(0);
    SSTab1->setTabText(0, QString());
    for (QLineEdit* b : txtGp)
        b->setText(QStringLiteral("0"));
    // Must agree with the "0" texts just set, because a refused entry puts the kept value back
    // into its box.
    kept_.fill(0.0);
    SetTabOrder();
    for (int r = 0; r < 3; ++r)
        BitmapTransparency::DrawTransparentBitmap(kRowPicture[r], *imgGp1[static_cast<std::size_t>(kRowImage[r])]);
}

void dlgDMCTuningMIMO::SetTabOrder() {
    // Down each channel's column, across the channels, then Done and Cancel.
    QWidget* previous = txtGp[0];
    for (int i = 1; i < kBoxes; ++i) {
        QWidget::setTabOrder(previous, txtGp[static_cast<std::size_t>(i)]);
        previous = txtGp[static_cast<std::size_t>(i)];
    }
    QWidget::setTabOrder(previous, DoneBtn);
    QWidget::setTabOrder(DoneBtn, CancelBtn);
}

// Only the parameter decides the limits: boxes 0, 3, 6 and 9 are the gains and share the first
// entry.
void dlgDMCTuningMIMO::txtGp_KeyPress(int Index, int& KeyAscii) {
    const ParameterLimits& l = kLimits[Index % 3];
    // The model dialogs' protocol: an accepted entry is kept; a refused one shows the kept value again. A gain of 0
    // is taken here (Done judges it).
    const auto i = static_cast<std::size_t>(Index);
    dialogs::modelBoxKeyPress(*txtGp[i], KeyAscii, kept_[i], QString::fromLatin1(l.name), l.minimum, l.maximum);
}

void dlgDMCTuningMIMO::DoneBtn_Click() {
    // Starts as accepted, and any failed check below clears it. The cancel flag is lowered here as
    // well, so that an earlier cancelled opening does not spoil this one; after a failed check,
    // GetSettings would raise it again.
    ModelsAccepted = true;
    controllers().MIMOTuningCancelled = false;
    // A text that is not a number is refused before any model check: a zero check speaks only of a typed 0.
    for (std::size_t i = 0; i < txtGp.size(); ++i) {
        if (!dialogs::boxValue(*txtGp[i])) {
            ModelsAccepted = false;
            dialogs::sayNotANumber(*txtGp[i], QString::fromLatin1(kLimits[i % 3].name));
            return;
        }
    }
    // Box 3c holds the gain of channel c, with its time constant and dead time in the next two:
    // channel 2 reads boxes 6, 7 and 8.
    double K[kChannels], tau[kChannels], theta[kChannels];
    for (int c = 0; c < kChannels; ++c) {
        K[c] = number(txtGp[static_cast<std::size_t>(3 * c)]);
        tau[c] = number(txtGp[static_cast<std::size_t>(3 * c + 1)]);
        theta[c] = number(txtGp[static_cast<std::size_t>(3 * c + 2)]);
    }
    // The first digit is the controller output and the second the process variable, so K12 is CO1
    // to PV2.
    const double K11 = K[0], K12 = K[1], K21 = K[2], K22 = K[3];

    std::string message = "Please type in valid FOPDT models for all of the processes on the form.\n";
    // Adds a line and carries on, so one message lists the faults of all channels together.
    const auto fault = [&](const std::string& line) {
        ModelsAccepted = false;
        message += "\t" + line + "\n";
    };
    if (K11 == 0)
        fault("-(CO1 to PV1) gain cannot equal zero.");
    if (K22 == 0)
        fault("-(CO2 to PV2) gain cannot equal zero.");
    if (K12 == 0)
        fault("-(CO1 to PV2) gain cannot equal zero.");
    if (K21 == 0)
        fault("-(CO2 to PV1) gain cannot equal zero.");
    for (int c = 0; c < kChannels; ++c)
        if (!(tau[c] > 0))
            fault("-(" + std::string(kChannelNames[c]) + ") time constant must be larger then zero.");
    for (int c = 0; c < kChannels; ++c)
        if (!(theta[c] > 0))
            fault("-(" + std::string(kChannelNames[c]) + ") dead time must be larger then zero.");
    // This difference is the divisor of the relative gain K11 K22 / (K11 K22 - K12 K21). Gains K11
    // = 2, K22 = 3, K21 = 1.5 and K12 = 4 give 6 - 6 = 0 and are refused although none of them is
    // zero. The text replaces the list gathered above, so with all four gains at 0 only this
    // message appears.
    if (K11 * K22 - K21 * K12 == 0) {
        ModelsAccepted = false;
        message = "Relative Gain is approaching infinity, please adjust your gains.";
    }

    if (!ModelsAccepted) {
        platform::MsgBox(QString::fromStdString(message), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        // The window stays open with its texts untouched, ready for correction.
        return;
    }
    accept(); // hides the window: the modal show returns and GetSettings reads the boxes
}

void dlgDMCTuningMIMO::CancelBtn_Click() {
    ModelsAccepted = false;
    controllers().MIMOTuningCancelled = true;
    Form_Unload();
}

// Array indexes start at 1 and box indexes at 0: c = 2, p = 3 reads box 3 * 1 + 3 - 1 = 5, the
// dead time of CO1 to PV2. A missing window means Cancel or the close box unloaded it.
void dlgDMCTuningMIMO::GetSettings(FOPDTArrayRecord& FOPDTArrayMIMO) {
    dlgDMCTuningMIMO* w = current();
    if (!w || !w->ModelsAccepted) {
        controllers().MIMOTuningCancelled = true;
        return;
    }
    for (int c = 1; c <= kChannels; ++c)
        for (int p = 1; p <= 3; ++p)
            FOPDTArrayMIMO(c, p) = number(w->txtGp[static_cast<std::size_t>(3 * (c - 1) + p - 1)]);
}

// Ends a running modal show through QDialog::done, since reject() is empty here. The shared
// pointer is cleared at once because deleteLater destroys the object only later; a form() call in
// between must get a fresh window. Deletion has to wait, as this runs inside the window's own
// click and close handlers.
void dlgDMCTuningMIMO::Form_Unload() {
    unloading_ = true;
    ModelsAccepted = false;
    QDialog::done(QDialog::Rejected);
    if (current() == this)
        current() = nullptr;
    deleteLater();
}

void dlgDMCTuningMIMO::closeEvent(QCloseEvent* e) {
    // The close box: nothing is handed back, and the window is unloaded.
    e->accept();
    // A close event that arrives during Form_Unload stops here, so the unloading is not started
    // twice.
    if (unloading_)
        return;
    ModelsAccepted = false;
    controllers().MIMOTuningCancelled = true;
    Form_Unload();
}

void dlgDMCTuningMIMO::keyPressEvent(QKeyEvent* e) {
    // Enter does not end the dialog; Esc is the close box, which is Cancel.
    if (!dialogs::dialogEndKey(*this, e))
        QDialog::keyPressEvent(e);
}

// The base version would hide the dialog without unloading it or raising MIMOTuningCancelled.
void dlgDMCTuningMIMO::reject() {}

} // namespace corvane
