#include "FeedForward.h"

#include "BitmapTransparency.h"
#include "FormGeometry.h"
#include "Pictures.h"
#include "Resources.h"
#include "Twips.h"

#include <QPushButton>

namespace corvane {

namespace {
// The designed 6360 x 5400 twips are the window's inner area: the picture (top 45, 4815 high) and the Ok
// button below it (top 4905, 465 high) need all of it.
constexpr double kInnerWidthTw = 6360;
constexpr double kInnerHeightTw = 5400;
constexpr int kIcon = platform::kProgramIcon;
} // namespace

FeedForward::FeedForward(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FeedForward"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Feed Forward Element"));
    form::setFixedOuterSizeTw(*this, kInnerWidthTw + twips::fromPixels(2 * kFrameSidePx),
                              kInnerHeightTw + twips::fromPixels(kCaptionPx + kFrameSidePx));
    imgFeedforwardElement =
        make<PicturePanel>(this, QStringLiteral("imgFeedforwardElement"), TwRect{150, 45, 6300, 4815});
    cmdOk = make<QPushButton>(this, QStringLiteral("cmdOk"), TwRect{2485, 4905, 1630, 465});
    cmdOk->setText(QStringLiteral("Ok"));
    cmdOk->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
}

void FeedForward::Form_Load() {
    setWindowIcon(platform::pictureIcon(kIcon));
    BitmapTransparency::DrawTransparentBitmap(kPicture, *imgFeedforwardElement);
}

void FeedForward::cmdOk_Click() { accept(); }

} // namespace corvane
