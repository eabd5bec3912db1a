#pragma once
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

} // namespace corvane::BitmapTransparency
