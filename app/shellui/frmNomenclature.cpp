#include "frmNomenclature.h"

#include "FormGeometry.h"
#include "PictureDialog.h"
#include "Pictures.h"
#include "Resources.h"

#include <QPushButton>

namespace corvane {

namespace {
constexpr double kOkHeightTw = 375;
} // namespace

frmNomenclature::frmNomenclature(QWidget* owner) : QDialog(owner) {
    // Sized by the load, to its picture.
    const PictureDialogParts parts = buildPictureDialog(*this, {.name = "frmNomenclature",
                                                                .caption = "Nomenclature",
                                                                .pictureName = "imgNomenclature",
                                                                .picture = {0, 0, 3615, 3090},
                                                                .okName = "cmdOK",
                                                                .okText = "&OK",
                                                                .ok = {0, 0, 1215, kOkHeightTw}});
    imgNomenclature = parts.picture;
    cmdOK = parts.ok;
    imgNomenclature->setFrameStyle(QFrame::NoFrame);
    imgNomenclature->setAutoFillBackground(true);
    QPalette pal = imgNomenclature->palette();
    pal.setColor(QPalette::Window, Qt::white);
    imgNomenclature->setPalette(pal);
}

void frmNomenclature::Form_Load() {
    // The picture box sits in the top left corner, sized to its picture.
    imgNomenclature->setPicture(kPicture);
    const platform::PictureInfo* info = platform::picture(kPicture);
    const double picW = info ? twips::fromPixels(info->widthPx) : 0.0;
    const double picH = info ? twips::fromPixels(info->heightPx) : 0.0;
    placeTw(imgNomenclature, TwRect{0, 0, picW, picH});

    // Window: its client area as wide as the picture (a window only as wide as the picture outside would cut the
    // picture's right edge by its frame), as high as the picture plus three button heights and 120 twips; the
    // button one button height below the picture, centred.
    form::setFixedOuterSizeTw(*this, picW + twips::fromPixels(2 * kFrameSidePx), 3 * kOkHeightTw + picH + 120);
    centreButtonTw(*this, *cmdOK, picH + kOkHeightTw);
}

} // namespace corvane
