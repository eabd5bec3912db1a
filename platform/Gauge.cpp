/*
 * Draws a tank level as a liquid column beside a tick scale. Setters store their input and mark
 * the gauge dirty, setValue only if the column's pixel height differs from the one last drawn;
 * refreshDisplay then paints, and paintEvent records that height and clears the mark.
 */
#include "Gauge.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace corvane::platform {

namespace {
constexpr int kScaleWidth = 6; // pixels of tick marks on the right of the vessel
}

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

// An empty range or no height gives 0, which also keeps the division away from zero.
int Gauge::fillPixels(float v, int h) const {
    if (!(max_ > min_) || h <= 0)
        return 0;
    const double f = std::clamp((static_cast<double>(v) - min_) / (static_cast<double>(max_) - min_), 0.0, 1.0);
    return static_cast<int>(std::lround(f * h));
}

void Gauge::setValue(float v) {
    if (std::isnan(v))
        return;
    value_ = v;
    // The 4 matches paintEvent's 2 px inset at top and bottom. At height 100 and range 0 to 100,
    // values 50 and 50.4 both fill 48 of 96 pixels, so no repaint falls due.
    const int inner = std::max(0, height() - 4);
    if (fillPixels(v, inner) != drawnFill_)
        dirty_ = true;
}

void Gauge::setRange(float minimum, float maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(maximum > minimum))
        return;
    min_ = minimum;
    max_ = maximum;
    dirty_ = true;
}

void Gauge::setLiquidColor(const QColor& c) {
    liquid_ = c;
    dirty_ = true;
}

void Gauge::setDivisions(int n) {
    divisions_ = std::clamp(n, 0, 100);
    dirty_ = true;
}

bool Gauge::refreshDisplay() {
    if (!dirty_)
        return false;
    repaint();
    return true;
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!p.isActive())
        return;
    const int w = width();
    const int h = height();
    const QRect vessel(0, 0, std::max(1, w - kScaleWidth - 1), std::max(1, h));
    const QRect inner = vessel.adjusted(2, 2, -2, -2);
    p.fillRect(vessel, QColor(255, 255, 255));
    const int fill = fillPixels(value_, inner.height());
    // bottom() is the last row inside, hence the + 1: with bottom row 97, a fill of 48 covers rows
    // 50 to 97.
    if (fill > 0)
        p.fillRect(QRect(inner.left(), inner.bottom() - fill + 1, inner.width(), fill), liquid_);
    p.setPen(QPen(QColor(64, 64, 64), 2));
    p.drawRect(vessel.adjusted(1, 1, -1, -1));
    // Scale ticks: long at the middle and the ends, short between.
    if (divisions_ > 0) {
        p.setPen(QPen(QColor(0, 0, 0), 1));
        const int x0 = vessel.right() + 2;
        for (int i = 0; i <= divisions_; ++i) {
            const int y = inner.bottom() - static_cast<int>(std::lround(double(i) * inner.height() / divisions_));
            // An odd number of divisions has no middle tick, so only its ends are long.
            const bool major = i == 0 || i == divisions_ || 2 * i == divisions_;
            p.drawLine(x0, y, x0 + (major ? kScaleWidth - 1 : kScaleWidth / 2), y);
        }
    }
    drawnFill_ = fill;
    dirty_ = false;
}

} // namespace corvane::platform
