#include "frmNomenclature.h"

#include "FormGeometry.h"
#include "Pictures.h"
#include "Resources.h"
#include "Twips.h"

#include <QPushButton>

namespace corvane {

namespace {
constexpr double kOkWidthTw = 1215;
constexpr double kOkHeightTw = 375;
} // namespace

frmNomenclature::frmNomenclature(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmNomenclature"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    imgNomenclature = make<PicturePanel>(this, QStringLiteral("imgNomenclature"), TwRect{0, 0, 3615, 3090});
    imgNomenclature->setFrameStyle(QFrame::NoFrame);
    imgNomenclature->setAutoFillBackground(true);
    QPalette pal = imgNomenclature->palette();
    pal.setColor(QPalette::Window, Qt::white);
    imgNomenclature->setPalette(pal);
    cmdOK = make<QPushButton>(this, QStringLiteral("cmdOK"), TwRect{0, 0, kOkWidthTw, kOkHeightTw});
    cmdOK->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmNomenclature::Form_Load() {
    setWindowTitle(QStringLiteral("Nomenclature"));
    setWindowIcon(platform::pictureIcon(platform::kProgramIcon));
    cmdOK->setText(QStringLiteral("&OK"));

    // The picture box sits in the top left corner, sized to its picture.
    imgNomenclature->setPicture(kPicture);
    const platform::PictureInfo* info = platform::picture(kPicture);
    const double picW = info ? twips::fromPixels(info->widthPx) : 0.0;
    const double picH = info ? twips::fromPixels(info->heightPx) : 0.0;
    placeTw(imgNomenclature, TwRect{0, 0, picW, picH});

    // Window: as wide as the picture, as high as the picture plus three button heights and 120 twips; the
    // button one button height below the picture, centred.
    const double winW = picW;
    const double winH = 3 * kOkHeightTw + picH + 120;
    form::setFixedOuterSizeTw(*this, winW, winH);
    const double innerW = twips::fromPixels(width());
    placeTw(cmdOK, TwRect{innerW / 2 - kOkWidthTw / 2, picH + kOkHeightTw, kOkWidthTw, kOkHeightTw});
}

void frmNomenclature::cmdOK_Click() { accept(); }

} // namespace corvane
