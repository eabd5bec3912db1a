#pragma once
// Window geometry in twips (15 twips = 1 logical pixel). Rectangles convert by their edges.
#include "TwipsMath.h"

#include <QRect>
#include <QString>
#include <QWidget>

namespace corvane {

struct TwRect {
    double L = 0, T = 0, W = 0, H = 0;
};

inline QRect toPixelRect(const TwRect& r) {
    const auto x = twips::spanToPixels(r.L, r.W);
    const auto y = twips::spanToPixels(r.T, r.H);
    return QRect(x.start, y.start, x.length, y.length);
}

inline TwRect toTwRect(const QRect& r) {
    return TwRect{twips::fromPixels(r.x()), twips::fromPixels(r.y()), twips::fromPixels(r.width()),
                  twips::fromPixels(r.height())};
}

inline void placeTw(QWidget* w, const TwRect& r) { w->setGeometry(toPixelRect(r)); }

// Makes a control with the given object name (its name in the window's design) at a twips rectangle.
template <typename T, typename... Args> T* make(QWidget* parent, const QString& name, const TwRect& r, Args&&... args) {
    T* w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    placeTw(w, r);
    return w;
}

// Nominal outer frame of a top-level window, never read from the window system.
inline constexpr int kFrameSidePx = 4;
inline constexpr int kCaptionPx = 23;
inline constexpr int kMenuBarPx = 20;

} // namespace corvane
