#include "frmProcessLead.h"

#include "BitmapTransparency.h"
#include "FormGeometry.h"
#include "Pictures.h"
#include "Resources.h"
#include "Twips.h"

#include <QPushButton>

namespace corvane {

namespace {
constexpr double kWidthTw = 6135;
constexpr double kHeightTw = 3525;
constexpr double kOkWidthTw = 975;
constexpr double kOkHeightTw = 345;
} // namespace

frmProcessLead::frmProcessLead(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmProcessLead"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    form::setFixedOuterSizeTw(*this, kWidthTw, kHeightTw);
    image1 = make<PicturePanel>(this, QStringLiteral("image1"), TwRect{15, 0, 5985, 2880});
    // The button lies on the picture's empty lower strip, below its text.
    cmdOk = make<QPushButton>(this, QStringLiteral("cmdOk"), TwRect{0, 2700, kOkWidthTw, kOkHeightTw});
    cmdOk->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
}

void frmProcessLead::Form_Load() {
    setWindowTitle(QStringLiteral("Feed Forward Element"));
    setWindowIcon(platform::pictureIcon(platform::kProgramIcon));
    cmdOk->setText(QStringLiteral("Ok"));
    const double innerW = twips::fromPixels(width());
    placeTw(cmdOk, TwRect{innerW / 2 - kOkWidthTw / 2, 2700, kOkWidthTw, kOkHeightTw});
    BitmapTransparency::DrawTransparentBitmap(kPicture, *image1);
}

void frmProcessLead::cmdOk_Click() { accept(); }

} // namespace corvane
