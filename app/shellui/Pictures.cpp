/*
 * Paints numbered picture resources in a framed panel and in a button. The setters only store what
 * to show and request a repaint; the pixmap is made at paint time, for the current size and device
 * pixel ratio. The panel keeps its last pixmap between paints, while the button renders one at
 * each paint. Left-button events go on to QAbstractButton, and its down state together with
 * otherButtonDown_ decides which picture the button shows.
 */
#include "Pictures.h"

#include "Resources.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

namespace corvane {

namespace {
QPixmap renderPicture(int number, const QSize& size, qreal dpr) {
    if (number == 0 || size.isEmpty())
        return QPixmap();
    return platform::picturePixmap(number, size, dpr);
}
} // namespace

PicturePanel::PicturePanel(QWidget* parent) : QFrame(parent) {}

void PicturePanel::setPicture(int number, bool stretch) {
    number_ = number;
    stretch_ = stretch;
    fitted_ = false;
    // The paint compares the cache by size and ratio only, so without this a new number of the
    // same size would still show the old picture.
    cache_ = QPixmap();
    update();
}

void PicturePanel::setPictureFitted(int number) {
    number_ = number;
    stretch_ = false;
    fitted_ = true;
    cache_ = QPixmap();
    update();
}

void PicturePanel::paintEvent(QPaintEvent*) {
    // One painter for the frame and the picture: where it cannot begin (out of memory), nothing is drawn.
    QPainter p(this);
    if (!p.isActive())
        return;
    drawFrame(&p);
    if (number_ == 0)
        return;
    const QRect cr = contentsRect();
    // Stays empty for a number without picture information, and renderPicture then returns a null
    // pixmap.
    QSize size;
    if (stretch_) {
        size = cr.size();
    } else if (const auto* info = platform::picture(number_)) {
        size = QSize(info->widthPx, info->heightPx);
    }
    const qreal dpr = devicePixelRatioF();
    if (fitted_)
        size = cr.size();
    // Sizes are compared in logical pixels: a pixmap of 150 by 75 device pixels at ratio 1.5
    // counts as 100 by 50.
    if (cache_.isNull() || cache_.deviceIndependentSize().toSize() != size || cache_.devicePixelRatio() != dpr)
        cache_ = fitted_ ? platform::picturePixmapFitted(number_, size, dpr) : renderPicture(number_, size, dpr);
    if (cache_.isNull())
        return;
    p.setClipRect(cr);
    p.drawPixmap(cr.topLeft(), cache_);
}

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::TabFocus); }

void PictureButton::setPictures(int normal, int pressed) {
    normal_ = normal;
    pressed_ = pressed;
    update();
}

int PictureButton::currentPicture() const { return (isDown() || otherButtonDown_) ? pressed_ : normal_; }

void PictureButton::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    QPixmap pm = renderPicture(currentPicture(), size(), dpr);
    if (pm.isNull())
        return;
    if (!isEnabled()) {
        QStyleOption opt;
        opt.initFrom(this);
        pm = style()->generatedIconPixmap(QIcon::Disabled, pm, &opt);
        if (pm.isNull())
            return;
    }
    QPainter p(this);
    if (!p.isActive())
        return;
    p.drawPixmap(0, 0, pm);
    if (hasFocus())
        drawFocusMark(p);
}

void PictureButton::drawFocusMark(QPainter& p) const {
    // A two-pixel ring of black dashes on white, inside the picture's edge: it shows on dark and light
    // pictures alike, whether focus came by the keyboard or with the window.
    const QRectF ring =
        QRectF(rect()).adjusted(kFocusInsetPx + 1, kFocusInsetPx + 1, -kFocusInsetPx - 1, -kFocusInsetPx - 1);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(ring);
    QPen dashes(Qt::black, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths count in pen widths, so 2 and 2 with this pen give four black pixels, then four
    // where the white ring shows through.
    dashes.setDashPattern({2, 2});
    p.setPen(dashes);
    p.drawRect(ring);
    p.restore();
}

void PictureButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        otherButtonDown_ = true;
        update();
        e->accept();
        return;
    }
    QAbstractButton::mousePressEvent(e);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        // A slot run by rightReleased may delete the button, so the members are touched afterwards
        // only if it still exists.
        e->accept();
        // The pressed picture stays while a menu opened by the release is up; the normal one returns after.
        QPointer<PictureButton> self(this);
        if (e->button() == Qt::RightButton && rect().contains(e->position().toPoint()))
            emit rightReleased();
        if (self) {
            otherButtonDown_ = false;
            update();
        }
        return;
    }
    QAbstractButton::mouseReleaseEvent(e);
}

} // namespace corvane
