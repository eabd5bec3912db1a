/*
 * Builds the common shell of the picture dialogs from a layout and hands back the panel and
 * button, so that the caller can draw, resize and then centre.
 */
#include "PictureDialog.h"

#include "FormGeometry.h"
#include "Look.h"
#include "Pictures.h"
#include "Resources.h"

#include <QDialog>
#include <QPushButton>

namespace corvane {

PictureDialogParts buildPictureDialog(QDialog& dialog, const PictureDialogLayout& layout) {
    dialog.setObjectName(QString::fromLatin1(layout.name));
    dialog.setWindowTitle(QString::fromLatin1(layout.caption));
    platform::setFixedDialogFlags(dialog);
    dialog.setWindowIcon(platform::pictureIcon(platform::kProgramIcon));
    // Both lengths must be above zero, otherwise no size is fixed here.
    if (layout.widthTw > 0 && layout.heightTw > 0) {
        if (layout.innerSize)
            dialog.setFixedSize(toPixelRect(TwRect{0, 0, layout.widthTw, layout.heightTw}).size());
        else
            form::setFixedOuterSizeTw(dialog, layout.widthTw, layout.heightTw);
    }
    PictureDialogParts parts;
    parts.picture = make<PicturePanel>(&dialog, QString::fromLatin1(layout.pictureName), layout.picture);
    parts.ok = make<QPushButton>(&dialog, QString::fromLatin1(layout.okName), layout.ok);
    parts.ok->setText(QString::fromLatin1(layout.okText));
    parts.ok->setAutoDefault(false);
    parts.ok->setDefault(true); // Enter closes the picture
    QObject::connect(parts.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    return parts;
}

// Call it once the dialog has its final width, since it reads that width and does not follow later
// changes. A 6000 twip client and a 1200 twip button give a left of 2400.
void centreButtonTw(const QDialog& dialog, QPushButton& button, double topTw) {
    const TwRect at = toTwRect(button.geometry());
    const double innerW = twips::fromPixels(dialog.width());
    placeTw(&button, TwRect{innerW / 2 - at.W / 2, topTw, at.W, at.H});
}

} // namespace corvane
