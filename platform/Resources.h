#pragma once
// The program's pictures and strings, looked up by their resource numbers.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace corvane::platform {

struct PictureInfo {
    int number;
    const char* path; // Qt resource path of the SVG
    int widthPx;      // nominal size in logical pixels
    int heightPx;
};

// The program's icon picture: the icon of every window and dialog and the About box's logo.
inline constexpr int kProgramIcon = 3004;

// Null when the number is unknown.
const PictureInfo* picture(int number);
// The picture rendered at its nominal size times the device pixel ratio; a null pixmap when unknown.
QPixmap picturePixmap(int number, qreal devicePixelRatio = 1.0);
QPixmap picturePixmap(int number, const QSize& size, qreal devicePixelRatio);
// The picture drawn into a box of another shape without distorting it: at its nominal scale (evenly smaller
// only where its drawn part would not fit), its left edge kept, its drawn part centred in the box's height.
QPixmap picturePixmapFitted(int number, const QSize& size, qreal devicePixelRatio);
QIcon pictureIcon(int number);
// The HIMETRIC size of a picture (nominal pixels x 2540 / 96).
QSizeF pictureHimetric(int number);

// Empty when the number is unknown.
QString resString(int number);

} // namespace corvane::platform
