/*
 * Keeps the header's shapes in twips, 15 to the pixel, and paints them back to front in pixels.
 * Geometry and look are separate: runResize refits the shapes through wideNess, highNess and
 * labelShift, while setHigh goes through colorChange to pick two border colours and the mask's
 * place in order_. Both change stored state and ask for a repaint, and paintEvent reads that
 * state. The margins have no fields of their own: they are MainSqr's left and top, which runResize
 * carries over.
 */
#include "CorvHeader.h"

#include "Fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace corvane {

namespace {
// System colours of the light palette: button face, 3-D highlight, button shadow, window text.
const QColor kButtonFace(192, 192, 192);
const QColor kHighlight3D(255, 255, 255);
const QColor kButtonShadow(128, 128, 128);
const QColor kWindowText(0, 0, 0);

// A 16-bit twips value, rounded half to even.
int tw(double v) { return static_cast<int>(std::nearbyint(v)); }

int buttonState(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
int shiftState(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

CorvHeader::CorvHeader(QWidget* parent) : QWidget(parent), mainColor_(kWindowText), shadeColor_(kHighlight3D) {
    setFocusPolicy(Qt::ClickFocus);
    setFont(fonts::defaultFont());
    // The design: 1860 x 780 twips with its shapes in their designed places.
    shapes_[Shape1] = TwRect{0, 720, 2055, 375};
    shapes_[Mask] = TwRect{60, 60, 1755, 555};
    shapes_[MainSqr] = TwRect{30, 30, 1800, 600};
    shapes_[Inner] = TwRect{45, 45, 1770, 570};
    shapes_[Label] = TwRect{30, 160, 1800, 400};
    shapes_[Shade] = TwRect{30, 30, 1815, 615};
    placeTw(this, TwRect{0, 0, 1860, 780});
    // Qt holds back the resize event of a hidden widget until it is shown, so the shapes are
    // fitted here at once.
    runResize();
}

void CorvHeader::setHigh(short value) {
    high_ = value;
    colorChange();
}

void CorvHeader::setCaption(const QString& c) {
    if (c == caption_)
        return;
    caption_ = c;
    update();
}

// The same margin goes on both sides: 90 in a width of 1860 leaves 1680. The label's left and
// width do not follow until labelShift runs.
void CorvHeader::setSideMargin(int s) { wideNess(s, tw(width() * 15.0 - 2.0 * s)); }
int CorvHeader::SideMargin() const { return tw(shapes_[MainSqr].L); }
void CorvHeader::setVertMargin(int v) { highNess(v, tw(height() * 15.0 - 2.0 * v)); }
int CorvHeader::vertMargin() const { return tw(shapes_[MainSqr].T); }

// Inner and Mask share the right edge lft + wd - 15, so the one drawn later shows there; highNess
// does the same for the bottom edge.
void CorvHeader::wideNess(int lft, int wd) {
    shapes_[MainSqr].L = lft;
    shapes_[MainSqr].W = wd;
    shapes_[Inner].L = lft + 15;
    shapes_[Inner].W = wd - 30;
    shapes_[Mask].L = lft + 30;
    shapes_[Mask].W = wd - 45;
    shapes_[Shade].L = lft;
    shapes_[Shade].W = wd + 15;
    update();
}

void CorvHeader::highNess(int tp, int ht) {
    shapes_[MainSqr].T = tp;
    shapes_[MainSqr].H = ht;
    shapes_[Inner].T = tp + 15;
    shapes_[Inner].H = ht - 30;
    shapes_[Mask].T = tp + 30;
    shapes_[Mask].H = ht - 45;
    shapes_[Shade].T = tp;
    shapes_[Shade].H = ht + 15;
    shapes_[Label].H = height() * 15.0 - (2.0 * tp + 60);
    update();
}

void CorvHeader::labelShift() {
    const TwRect& m = shapes_[MainSqr];
    // The caption starts a fifth of the way down: top 30 and height 720 give 174.
    shapes_[Label].T = m.T + 0.2 * m.H;
    shapes_[Label].L = m.L;
    shapes_[Label].W = m.W;
    update();
}

// The rotations keep the other shapes in their relative order, so repeating a call with the same
// flag changes nothing. The mask must reach the top first, because the raised case moves the last
// shape to the back.
void CorvHeader::colorChange() {
    auto it = std::find(order_.begin(), order_.end(), Mask);
    std::rotate(it, it + 1, order_.end()); // mask to the top
    if (high_ == -1) {
        // Raised: the mask goes to the back, so the whole inner outline shows.
        std::rotate(order_.begin(), order_.end() - 1, order_.end());
        mainColor_ = kHighlight3D;
        shadeColor_ = kWindowText;
    } else {
        // Pressed: the mask in front covers the inner outline's right and bottom edges.
        mainColor_ = kWindowText;
        shadeColor_ = kHighlight3D;
    }
    update();
}

void CorvHeader::runResize() {
    const double wTw = width() * 15.0, hTw = height() * 15.0;
    const int wd = tw(wTw - 2 * shapes_[MainSqr].L);
    const int ht = tw(hTw - 2 * shapes_[MainSqr].T);
    wideNess(tw(shapes_[MainSqr].L), wd);
    highNess(tw(shapes_[MainSqr].T), ht);
    // Must follow both calls above, as it reads MainSqr's new place and size; Shape1 below
    // likewise needs the new Shade.
    labelShift();
    shapes_[Shape1].T = shapes_[Shade].T + shapes_[Shade].H + 15;
    shapes_[Shape1].L = 0;
    shapes_[Shape1].W = wTw;
}

void CorvHeader::resizeEvent(QResizeEvent*) { runResize(); }

void CorvHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!p.isActive())
        return;
    p.fillRect(rect(), kButtonFace);
    for (Shape s : order_) {
        const QRect r = toPixelRect(shapes_[s]);
        switch (s) {
        case Shape1:
            p.fillRect(r, kButtonFace);
            break;
        case Label:
            p.setPen(kWindowText);
            p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption_);
            break;
        default: {
            const QColor c = s == Mask      ? kButtonFace
                             : s == Inner   ? kButtonShadow
                             : s == MainSqr ? mainColor_
                                            : shadeColor_;
            p.setPen(c);
            // Outlines only: a filled mask on top would hide the caption.
            p.setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect covers one pixel more than the given width and height,
            // hence the -1.
            if (r.width() > 0 && r.height() > 0)
                p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        }
    }
}

// The base handler is not called, so the event stays accepted and does not go on to the parent
// widget.
void CorvHeader::mousePressEvent(QMouseEvent* e) {
    emit MouseDown(buttonState(e->button()), shiftState(e->modifiers()), float(e->position().x() * 15.0),
                   float(e->position().y() * 15.0));
}

void CorvHeader::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(buttonState(e->button()), shiftState(e->modifiers()), float(e->position().x() * 15.0),
                 float(e->position().y() * 15.0));
}

void CorvHeader::mouseMoveEvent(QMouseEvent* e) {
    // Reports all buttons held, where press and release report the one that changed: left and
    // right together give 3. Without mouse tracking, Qt sends moves only while a button is down.
    emit MouseMove(buttonState(e->buttons()), shiftState(e->modifiers()), float(e->position().x() * 15.0),
                   float(e->position().y() * 15.0));
}

void CorvHeader::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    emit GotFocus();
}

} // namespace corvane
