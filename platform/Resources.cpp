#include "Resources.h"

#include "TwipsMath.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <cmath>

namespace corvane::platform {

namespace {

// Pictures by resource number, with their nominal pixel sizes.
constexpr std::array kPictures{
    PictureInfo{100, ":/corvane/pictures/corvane.svg", 32, 32},
    // Main window: picture buttons (normal, pressed), panel background, logo; the program icon.
    PictureInfo{2016, ":/corvane/pictures/button2016.svg", 134, 73},
    PictureInfo{2017, ":/corvane/pictures/button2017.svg", 134, 73},
    PictureInfo{2018, ":/corvane/pictures/button2018.svg", 134, 73},
    PictureInfo{2019, ":/corvane/pictures/button2019.svg", 134, 73},
    PictureInfo{2020, ":/corvane/pictures/button2020.svg", 134, 73},
    PictureInfo{2021, ":/corvane/pictures/button2021.svg", 134, 73},
    PictureInfo{2022, ":/corvane/pictures/button2022.svg", 134, 26},
    PictureInfo{2023, ":/corvane/pictures/button2023.svg", 134, 26},
    PictureInfo{2026, ":/corvane/pictures/panel2026.svg", 629, 428},
    PictureInfo{2030, ":/corvane/pictures/logo2030.svg", 180, 192},
    PictureInfo{3004, ":/corvane/pictures/icon3004.svg", 32, 32},
    // The feed-forward element note and the design tools' symbols.
    PictureInfo{3540, ":/corvane/pictures/note3540.svg", 399, 192},
    PictureInfo{3550, ":/corvane/pictures/nomenclature3550.svg", 241, 206},
};

struct StringEntry {
    int number;
    const char* text; // UTF-8
};

constexpr std::array kStrings{
    StringEntry{400, "Corvane"},
    StringEntry{1000, "Manual Mode"},
    StringEntry{1001, "PID"},
    StringEntry{1002, "PID with Feed Forward"},
    StringEntry{1003, "PID with Smith Predictor"},
    StringEntry{1004, "Discrete Sampled Data"},
    StringEntry{1005, "Dynamic Matrix Control, DMC"},
};

} // namespace

const PictureInfo* picture(int number) {
    for (const auto& p : kPictures)
        if (p.number == number)
            return &p;
    return nullptr;
}

QPixmap picturePixmap(int number, const QSize& size, qreal dpr) {
    const PictureInfo* p = picture(number);
    if (!p || size.isEmpty())
        return QPixmap();
    QSvgRenderer renderer(QString::fromLatin1(p->path));
    if (!renderer.isValid())
        return QPixmap();
    if (!(dpr > 0))
        dpr = 1.0;
    QPixmap pm(QSize(static_cast<int>(std::lround(size.width() * dpr)),
                     static_cast<int>(std::lround(size.height() * dpr))));
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    renderer.render(&painter);
    painter.end();
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QPixmap picturePixmap(int number, qreal dpr) {
    const PictureInfo* p = picture(number);
    if (!p)
        return QPixmap();
    return picturePixmap(number, QSize(p->widthPx, p->heightPx), dpr);
}

QIcon pictureIcon(int number) {
    QPixmap pm = picturePixmap(number, 2.0);
    return pm.isNull() ? QIcon() : QIcon(pm);
}

QSizeF pictureHimetric(int number) {
    const PictureInfo* p = picture(number);
    if (!p)
        return QSizeF();
    return QSizeF(twips::pixelsToHimetric(p->widthPx), twips::pixelsToHimetric(p->heightPx));
}

QString resString(int number) {
    for (const auto& s : kStrings)
        if (s.number == number)
            return QString::fromUtf8(s.text);
    return QString();
}

} // namespace corvane::platform
