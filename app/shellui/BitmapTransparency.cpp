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

void DrawTransparentBitmap(int number, PicturePanel& panel) {
    // Frameless, nothing filled behind the picture, the button-face grey as the panel's own colour.
    panel.setFrameStyle(QFrame::NoFrame);
    panel.setLineWidth(0);
    panel.setMidLineWidth(0);
    panel.setAutoFillBackground(false);
    QPalette pal = panel.palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    panel.setPalette(pal);

    const QSizeF hm = platform::pictureHimetric(number);
    if (hm.isEmpty()) {
        panel.setPicture(0);
        return;
    }
    const TwRect at = toTwRect(panel.geometry());
    placeTw(&panel, TwRect{at.L, at.T, double(PanelTwips(hm.width())), double(PanelTwips(hm.height()))});
    panel.setPicture(number);
    panel.update();
}

} // namespace corvane::BitmapTransparency
