/*
 * Converts between a window's client rectangle, as Qt's geometry() gives it, and its outer
 * rectangle in twips. Reads go through outerOf and writes through clientFromOuter; the two are
 * inverses in pixels and must change together. The other functions centre, own, set the state of
 * and lay out windows.
 */
#include "FormGeometry.h"

#include "Look.h"

#include <QMenuBar>
#include <QRect>
#include <QVBoxLayout>
#include <QWidget>

namespace corvane::form {

namespace {
constexpr int kSide = kFrameSidePx;
constexpr int kCaption = kCaptionPx;

// An outer 400 by 300 pixels at 0,0 gives a client of 392 by 273 at 4,23.
QRect clientFromOuter(const QRect& outer) {
    return QRect(outer.x() + kSide, outer.y() + kCaption, outer.width() - 2 * kSide, outer.height() - kCaption - kSide);
}
} // namespace

namespace {
TwRect outerOf(const QRect& g) {
    return toTwRect(QRect(g.x() - kSide, g.y() - kCaption, g.width() + 2 * kSide, g.height() + kCaption + kSide));
}
} // namespace

TwRect outerRectTw(const QWidget& w) {
    return outerOf((w.isMaximized() || w.isMinimized()) ? w.normalGeometry() : w.geometry());
}

TwRect presentOuterRectTw(const QWidget& w) { return outerOf(w.geometry()); }

void setOuterRectTw(QWidget& w, const TwRect& r) {
    const QRect client = clientFromOuter(toPixelRect(r));
    // An outer rectangle no larger than the frame would leave no client area, so each side is kept
    // at 1 pixel or more.
    w.setGeometry(client.x(), client.y(), std::max(1, client.width()), std::max(1, client.height()));
}

void setFixedOuterSizeTw(QWidget& w, double widthTw, double heightTw) {
    const QRect client = clientFromOuter(toPixelRect(TwRect{0, 0, widthTw, heightTw}));
    w.setFixedSize(client.size());
}

void centreOverOwner(QWidget& w, const QWidget* owner) {
    const TwRect me = outerRectTw(w);
    TwRect host;
    if (owner) {
        host = presentOuterRectTw(*owner->window());
    } else {
        const QRect s = platform::ScreenGeometry();
        host = toTwRect(s);
    }
    // A host 9000 twips wide at 0 puts a 7020 wide dialog at 990.
    setOuterRectTw(w, TwRect{host.L + (host.W - me.W) / 2, host.T + (host.H - me.H) / 2, me.W, me.H});
}

void setOwner(QWidget& dialog, QWidget* owner) {
    if (dialog.parentWidget() == owner)
        return;
    // Passing the flags keeps the dialog a window. setParent also hides it, which the early return
    // avoids when the owner is unchanged.
    dialog.setParent(owner, dialog.windowFlags());
}

FormState stateOf(const QWidget& w) {
    // A minimized window can carry the maximized flag too, so this test comes first.
    if (w.windowState() & Qt::WindowMinimized)
        return FormState::Minimized;
    if (w.windowState() & Qt::WindowMaximized)
        return FormState::Maximized;
    return FormState::Normal;
}

void applyState(QWidget& w, FormState state) {
    Qt::WindowStates s = w.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == FormState::Maximized)
        s |= Qt::WindowMaximized;
    else if (state == FormState::Minimized)
        s |= Qt::WindowMinimized;
    w.setWindowState(s);
}

void stackMenuBarOver(QWidget& w, QMenuBar* menuBar, QWidget* client) {
    auto* layout = new QVBoxLayout(&w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);
}

} // namespace corvane::form
