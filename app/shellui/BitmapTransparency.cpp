#include "BitmapTransparency.h"

#include "Convert.h"
#include "Pictures.h"
#include "Resources.h"
#include "Twips.h"

#include <QPalette>

namespace corvane::BitmapTransparency {

int PanelTwips(double himetric) {
    // Pictures are at most a few thousand pixels, far inside int; a refused value gives an empty panel.
    return Int(himetric / 1.76491).value_or(-1) + 1;
}

namespace {
void drawAt(int number, PicturePanel& panel, const QSizeF& hm, bool fitted) {
    // Frameless, nothing filled behind the picture, the button-face grey as the panel's own colour.
    panel.setFrameStyle(QFrame::NoFrame);
    panel.setLineWidth(0);
    panel.setMidLineWidth(0);
    panel.setAutoFillBackground(false);
    QPalette pal = panel.palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    panel.setPalette(pal);

    if (hm.isEmpty() || !platform::picture(number)) {
        panel.setPicture(0);
        return;
    }
    const TwRect at = toTwRect(panel.geometry());
    placeTw(&panel, TwRect{at.L, at.T, double(PanelTwips(hm.width())), double(PanelTwips(hm.height()))});
    if (fitted)
        panel.setPictureFitted(number);
    else
        panel.setPicture(number);
    panel.update();
}
} // namespace

void DrawTransparentBitmap(int number, PicturePanel& panel) {
    drawAt(number, panel, platform::pictureHimetric(number), false);
}

void DrawTransparentBitmap(int number, PicturePanel& panel, const QSize& pixelSize) {
    drawAt(number, panel,
           QSizeF(twips::pixelsToHimetric(pixelSize.width()), twips::pixelsToHimetric(pixelSize.height())), true);
}

} // namespace corvane::BitmapTransparency
