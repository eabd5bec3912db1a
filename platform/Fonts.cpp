#include "Fonts.h"

#include <QFontMetrics>
#include <cmath>

namespace corvane::fonts {

namespace {
QFont pixelFont(const char* family, int px, bool bold) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}
} // namespace

QFont sansSerif(double points, bool bold) {
    return pixelFont("Liberation Sans", static_cast<int>(std::lround(points * 96.0 / 72.0)), bold);
}

QFont serif(double points, bool bold) {
    QFont f = pixelFont("Liberation Serif", static_cast<int>(std::lround(points * 96.0 / 72.0)), bold);
    f.setStyleHint(QFont::Serif);
    return f;
}

QFont smallFonts(double points) { return sansSerif(points); }

QFont courierNew() {
    QFont f = pixelFont("Liberation Mono", 14, false);
    f.setStyleHint(QFont::Monospace);
    return f;
}

QFont defaultFont() { return sansSerif(8.0); }

// Window managers draw captions in their own font, commonly a bold sans serif of 12 to 13 px, wider than the
// default font: the caption is measured in the largest of these.
QFont captionFont() { return pixelFont("Liberation Sans", 13, true); }

int captionWidthPx(const QString& caption) {
    // Window icon 16 px, three buttons of 22 px, and the gaps between them, around the text and at the bar's
    // ends (about 56 px in all under common window managers).
    constexpr int kIconPx = 16, kButtonsPx = 3 * 22, kGapsPx = 56;
    return QFontMetrics(captionFont()).horizontalAdvance(caption) + kIconPx + kButtonsPx + kGapsPx;
}

QString symbolLetter(char c) {
    // The Symbol font maps Latin letters onto Greek ones by position.
    static const char* latin = "abgdezhqiklmnxoprstufcywjvABGDEZHQIKLMNXOPRSTUFCYWJV";
    static const char16_t* greek = u"αβγδεζηθικλμνξοπρστυφχψωϑϖΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩϑς";
    for (int i = 0; latin[i]; ++i)
        if (latin[i] == c)
            return QString(QChar(greek[i]));
    return QString(QLatin1Char(c));
}

} // namespace corvane::fonts
