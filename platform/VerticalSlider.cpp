/*
 * Draws a vertical bar with its scale and thumb, and turns mouse and key input into values.
 * valueAt and positionOf convert between pixels and values over the same track, so a click and the
 * thumb painted after it agree to within a pixel. The mouse and key handlers go through userSets,
 * which limits the value to the range, stores it through setValue and only then raises
 * userChanged; setValue by itself raises nothing. paintEvent works out the whole picture again
 * from the current size and state.
 */
#include "VerticalSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace corvane::platform {

namespace {
constexpr int kThumbHeight = 14;
constexpr int kMargin = 3;
} // namespace

VerticalSlider::VerticalSlider(QWidget* parent) : QWidget(parent) {
    // Clicks and Tab do not move the focus here, so the keys work only once other code has given
    // the slider focus or another policy.
    setFocusPolicy(Qt::NoFocus);
    // paintEvent covers only parts of the widget, so Qt must still fill the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void VerticalSlider::setRange(double lower, double upper) {
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return;
    lower_ = lower;
    upper_ = upper;
    update();
}

void VerticalSlider::setEndLabels(const QString& lower, const QString& upper) {
    lowerLabel_ = lower;
    upperLabel_ = upper;
    update();
}

void VerticalSlider::setDivisions(int divisions) {
    divisions_ = std::max(0, divisions);
    update();
}

double VerticalSlider::tickStep() const { return divisions_ > 0 ? (upper_ - lower_) / divisions_ : 0.0; }

void VerticalSlider::setValue(double v) {
    if (std::isnan(v) || v == value_)
        return;
    // The value is stored as given and may lie beyond the range; the repaint is spared when the
    // thumb stays on the same pixel.
    const int before = positionOf(value_);
    value_ = v;
    if (positionOf(v) != before)
        update();
}

void VerticalSlider::setThumbColor(const QColor& c) {
    thumb_ = c;
    update();
}

void VerticalSlider::setThumbPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

// The margin and half a thumb stay free at either end, so the thumb is drawn whole at the ends of
// the range. At a height of 120 the track runs from 10 to 110.
int VerticalSlider::trackTop() const { return kMargin + kThumbHeight / 2; }
int VerticalSlider::trackBottom() const { return std::max(trackTop(), height() - kMargin - kThumbHeight / 2); }

double VerticalSlider::valueAt(int y) const {
    const int top = trackTop(), bottom = trackBottom();
    if (bottom <= top)
        return lower_;
    // A drag past the track is held at its ends. With a track from 10 to 110 and a range of 0 to
    // 100, y = 85 gives 25.
    const double f = std::clamp(static_cast<double>(bottom - y) / (bottom - top), 0.0, 1.0);
    return lower_ + f * (upper_ - lower_);
}

int VerticalSlider::positionOf(double v) const {
    const int top = trackTop(), bottom = trackBottom();
    const double span = upper_ - lower_;
    // An empty range would divide by zero, so it puts the thumb at the bottom.
    const double f = span != 0 ? std::clamp((v - lower_) / span, 0.0, 1.0) : 0.0;
    return static_cast<int>(std::lround(bottom - f * (bottom - top)));
}

void VerticalSlider::userSets(double v) {
    if (!isEnabled())
        return;
    // setRange accepts a lower end above the upper one, and std::clamp needs its bounds in order.
    v = std::clamp(v, std::min(lower_, upper_), std::max(lower_, upper_));
    if (v == value_)
        return;
    setValue(v);
    emit userChanged(value_);
}

void VerticalSlider::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        userSets(valueAt(static_cast<int>(e->position().y())));
}

void VerticalSlider::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton)
        userSets(valueAt(static_cast<int>(e->position().y())));
}

void VerticalSlider::keyPressEvent(QKeyEvent* e) {
    // A tenth of a tick, or a hundredth of the range without ticks. For 0 to 100 with 10 divisions
    // an arrow key moves by 1 and a page key by 10.
    const double step = tickStep() != 0 ? tickStep() / 10 : (upper_ - lower_) / 100;
    switch (e->key()) {
    case Qt::Key_Up:
        userSets(value_ + step);
        break;
    case Qt::Key_Down:
        userSets(value_ - step);
        break;
    case Qt::Key_PageUp:
        userSets(value_ + step * 10);
        break;
    case Qt::Key_PageDown:
        userSets(value_ - step * 10);
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void VerticalSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int top = trackTop(), bottom = trackBottom();
    const int thumbW = std::clamp(width() / 3, 8, 12);
    const int trackX = width() - thumbW / 2 - 3;
    const int labelRight = trackX - thumbW / 2 - 2;
    const QColor ink = isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Mid);

    p.setPen(ink);
    // Ticks between the end labels, left of the thumb.
    if (divisions_ > 0 && bottom > top)
        for (int i = 1; i < divisions_; ++i) {
            const int y = bottom - static_cast<int>(std::lround(static_cast<double>(i) * (bottom - top) / divisions_));
            // An even number of divisions has a tick in the middle, drawn longer; with 5 divisions
            // every tick is short.
            const int len = i * 2 == divisions_ ? 6 : 3;
            p.drawLine(labelRight - len, y, labelRight, y);
        }
    // The end labels in a small font, smaller still where the longer one would not fit left of the thumb.
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.75);
    for (int i = 0; i < 4; ++i) {
        const QFontMetrics m(f);
        if (std::max(m.horizontalAdvance(upperLabel_), m.horizontalAdvance(lowerLabel_)) <= labelRight ||
            f.pointSizeF() <= 5.0)
            break;
        f.setPointSizeF(std::max(5.0, f.pointSizeF() * 0.85));
    }
    p.setFont(f);
    const QFontMetrics fm(f);
    p.drawText(QRect(0, top - fm.height() / 2, labelRight, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
               upperLabel_);
    p.drawText(QRect(0, bottom - fm.height() / 2, labelRight, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
               lowerLabel_);

    // The track: a sunken groove.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(trackX - 1, top, trackX - 1, bottom);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(trackX + 1, top, trackX + 1, bottom);

    // The thumb, raised, with its picture centred on it.
    const int y = positionOf(value_);
    const QRect thumb(trackX - thumbW / 2, y - kThumbHeight / 2, thumbW, kThumbHeight);
    p.fillRect(thumb, thumb_);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(thumb.topLeft(), thumb.topRight());
    p.drawLine(thumb.topLeft(), thumb.bottomLeft());
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(thumb.bottomLeft(), thumb.bottomRight());
    p.drawLine(thumb.topRight(), thumb.bottomRight());
    if (!picture_.isNull()) {
        const QSize s = picture_.deviceIndependentSize().toSize();
        p.drawPixmap(QPoint(thumb.center().x() - s.width() / 2 + 1, thumb.center().y() - s.height() / 2 + 1), picture_);
    }
}

} // namespace corvane::platform
