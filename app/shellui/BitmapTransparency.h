#pragma once
#include <QSize>
// Shows a picture resource on a panel without a frame, its light-grey background blending into the window.
namespace corvane {
class PicturePanel;
}

namespace corvane::BitmapTransparency {

// The panel length in twips for a picture length in HIMETRIC: Int(himetric / 1.76491) + 1. The divisor is
// slightly above 2540 / 1440, so the panel comes out a little smaller than the picture's nominal size, plus
// one twip.
int PanelTwips(double himetric);

// Sizes the panel to the picture by that rule (left and top stay) and shows the picture on it. An unknown
// number leaves the panel empty at its size.
void DrawTransparentBitmap(int number, PicturePanel& panel);
// The same at another pixel size than the picture's nominal one (a picture two dialogs show at two sizes):
// the panel takes that size by the same rule and the picture keeps its proportions and scale on it.
void DrawTransparentBitmap(int number, PicturePanel& panel, const QSize& pixelSize);

} // namespace corvane::BitmapTransparency
