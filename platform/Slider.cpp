/*
 * Paints a vertical bar with ticks, labels and a pointer, and turns mouse presses and moves into
 * values. Drawing and input share one mapping: pixelOf() places a value on the track and valueAt()
 * reads one back, both from the rectangle track() gives. A left press either grabs the pointer,
 * starting a drag that moves report and the release ends, or sets the value at once. Setters
 * change the state and emit no signal.
 */
#include "Slider.h"

#include "Resources.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace corvane::platform {

// Nothing here handles keys, so a click leaves the keyboard focus where it was.
Slider::Slider(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Slider::setRange(double lower, double upper) {
    lower_ = lower;
    upper_ = upper;
    // Once setScale() has been called, the ticks keep their own ends and a new range no longer
    // moves them.
    if (ownScale_) {
        scaleLower_ = lower;
        scaleUpper_ = upper;
    }
    update();
}

void Slider::setScale(double lower, double upper) {
    ownScale_ = false;
    scaleLower_ = lower;
    scaleUpper_ = upper;
    update();
}

void Slider::setDivisionStep(double step) {
    // NaN or infinity becomes 0, which the painting takes as no ticks.
    division_ = std::isfinite(step) ? step : 0.0;
    update();
}

void Slider::setValue(double v) {
    // The value is stored unclamped; pixelOf() limits it when drawn.
    if (!std::isfinite(v) || v == value_)
        return;
    value_ = v;
    update();
}

void Slider::setPointerColor(const QColor& c) {
    color_ = c;
    update();
}
void Slider::setPointerPicture(int picture) {
    picture_ = picture;
    update();
}
void Slider::setPointerSize(double share) {
    size_ = share;
    update();
}
void Slider::setHandle(bool on) {
    handle_ = on;
    // Ends a drag in progress, so no released signal follows it.
    if (!on)
        dragging_ = false;
    update();
}
void Slider::setTrackShares(double a, double b) {
    shareA_ = a;
    shareB_ = b;
}

void Slider::setEndLabels(const QString& lower, const QString& upper) {
    lowerLabel_ = lower;
    upperLabel_ = upper;
    update();
}

// With end labels the bar stands at the right edge, the labels and ticks left of it.
QRect Slider::track() const {
    // At width 40 the track starts at x 18 unlabelled and at 29 with labels. The 6 pixels above
    // and below leave room for half the pointer at either end.
    const int x = lowerLabel_.isEmpty() && upperLabel_.isEmpty() ? width() / 2 - 2 : width() - 11;
    return QRect(x, 6, 5, std::max(1, height() - 12));
}

int Slider::pixelOf(double v) const {
    const QRect t = track();
    const double span = upper_ - lower_;
    double f = span > 0 ? (v - lower_) / span : 0.0;
    f = std::clamp(f, 0.0, 1.0);
    // In a widget 212 high the track runs from y 6 to 205. With range 0 to 100, value 50 gives 205
    // - lround(99.5) = 105. An empty or reversed range puts everything at the bottom.
    return t.bottom() - static_cast<int>(std::lround(f * (t.height() - 1)));
}

double Slider::valueAt(int y) const {
    const QRect t = track();
    // Clamping keeps a cursor beyond the track at the range's ends. The result is only as fine as
    // a pixel: y 105 in the example of pixelOf() gives about 50.25, not 50.
    const double f = std::clamp(static_cast<double>(t.bottom() - y) / std::max(1, t.height() - 1), 0.0, 1.0);
    return lower_ + f * (upper_ - lower_);
}

QRect Slider::pointerRect() const {
    // At least 6 pixels, so that a small share or a short widget still shows a pointer.
    const int h = std::max(6, static_cast<int>(std::lround(size_ * height())));
    const int y = pixelOf(value_);
    // A labelled bar's pointer sits on the bar, clear of the labels.
    const bool labelled = !lowerLabel_.isEmpty() || !upperLabel_.isEmpty();
    const int centre = track().center().x();
    if (picture_)
        return QRect(labelled ? centre - 8 : width() / 2 + 2, y - h / 2, 16, h);
    if (labelled)
        return QRect(centre - 6, y - h / 2, 12, h);
    return QRect(2, y - h / 2, width() - 4, h);
}

void Slider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!p.isActive())
        return;
    const QRect t = track();
    p.fillRect(t, isEnabled() ? QColor(255, 255, 255) : QColor(224, 224, 224));
    p.setPen(QColor(128, 128, 128));
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's size, hence the
    // reduction.
    p.drawRect(t.adjusted(0, 0, -1, -1));
    // Ticks: every division step of the scale over the range.
    const double span = scaleUpper_ - scaleLower_;
    // The limit of 1000 steps bounds the loop: 0 to 100 in steps of 0.05 would be 2000, so no
    // ticks are drawn. The half step added to the upper end keeps rounding errors in the repeated
    // addition from losing the last tick.
    if (division_ > 0 && span > 0 && span / division_ <= 1000) {
        p.setPen(QColor(0, 0, 0));
        for (double v = scaleLower_; v <= scaleUpper_ + division_ / 2; v += division_) {
            const int y = pixelOf(v);
            p.drawLine(t.left() - 5, y, t.left() - 2, y);
        }
    }
    if (!lowerLabel_.isEmpty() || !upperLabel_.isEmpty()) {
        // The end labels in a small font, smaller still where the longer one would not fit.
        const int labelRight = t.left() - 6;
        QFont f = font();
        // A font given in pixels has no point size of its own: take the one it is drawn at.
        const double points = f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF();
        f.setPointSizeF(points * 0.75);
        // A 10 point font is tried at 7.5, 6.375, about 5.4 and then 5 points, where shrinking
        // stops even if the text is still too wide.
        for (int i = 0; i < 4; ++i) {
            const QFontMetrics m(f);
            if (std::max(m.horizontalAdvance(upperLabel_), m.horizontalAdvance(lowerLabel_)) <= labelRight ||
                f.pointSizeF() <= 5.0)
                break;
            f.setPointSizeF(std::max(5.0, f.pointSizeF() * 0.85));
        }
        p.setFont(f);
        p.setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::Mid));
        const int h = QFontMetrics(f).height();
        p.drawText(QRect(0, pixelOf(upper_) - h / 2, labelRight, h), Qt::AlignRight | Qt::AlignVCenter, upperLabel_);
        p.drawText(QRect(0, pixelOf(lower_) - h / 2, labelRight, h), Qt::AlignRight | Qt::AlignVCenter, lowerLabel_);
    }
    // Drawn last so that the pointer covers the track and ticks.
    const QRect r = pointerRect();
    if (picture_) {
        p.drawPixmap(r, picturePixmap(picture_, r.size(), devicePixelRatioF()));
    } else {
        p.fillRect(r, color_);
        p.setPen(QColor(0, 0, 0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void Slider::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    const int y = static_cast<int>(e->position().y());
    // Only the height counts: a pointer 8 pixels high at y 105 is grabbed from 101 to 109.
    // Grabbing alone changes no value and emits nothing.
    if (handle_ && std::abs(y - pixelOf(value_)) <= std::max(4, pointerRect().height() / 2)) {
        dragging_ = true;
        return;
    }
    // A press on the bar moves the pointer there.
    value_ = valueAt(y);
    update();
    emit barClicked(value_);
}

void Slider::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_)
        return;
    // Qt keeps sending moves to the pressed widget outside its bounds; valueAt() clamps those.
    value_ = valueAt(static_cast<int>(e->position().y()));
    update();
    emit dragged(value_);
}

void Slider::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing another button leaves the drag running.
    if (!dragging_ || e->button() != Qt::LeftButton)
        return;
    // Cleared before the signal, so a slot already finds the drag finished and value() final.
    dragging_ = false;
    value_ = valueAt(static_cast<int>(e->position().y()));
    update();
    emit released(value_);
}

} // namespace corvane::platform
