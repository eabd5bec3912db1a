#pragma once
// Outer geometry of top-level windows in twips. A window's left, top, width and height include a fixed
// nominal frame (4 px each side, 23 px caption); Qt's own frame is never read. The menu bar lies inside the
// widget and takes a fixed 20 px, so a window's inner (client) area is the outer size less frame, caption
// and menu bar.
#include "Twips.h"

class QMenuBar;
class QWidget;

namespace corvane {

// The window state a form is given: as a form's WindowState property, one of three.
enum class FormState { Normal, Minimized, Maximized };

namespace form {

// The window's outer rectangle in twips (its normal geometry while it is minimized or maximized).
TwRect outerRectTw(const QWidget& w);
// The window's outer rectangle in twips as it is now on the screen, maximized or not: what a layout rule that
// reads the window's width or height, and a dialog centred over the window, take.
TwRect presentOuterRectTw(const QWidget& w);
// Places the window so that its outer rectangle is r; the window state is left as it is.
void setOuterRectTw(QWidget& w, const TwRect& r);
// A fixed outer size in twips for a dialog (no menu bar): the inner size is fixed to match.
void setFixedOuterSizeTw(QWidget& w, double widthTw, double heightTw);
// Centres the window's outer rectangle over the owner's as it is now on the screen, or over the screen when
// there is no owner.
void centreOverOwner(QWidget& w, const QWidget* owner);

// Makes the dialog owned by owner (null: by no window), keeping it a top-level window with its flags: the
// window manager keeps an owned dialog above its owner, so dialogs stack in the order they were opened.
void setOwner(QWidget& dialog, QWidget* owner);

// Lays a window out as a menu bar over its client area, edge to edge.
void stackMenuBarOver(QWidget& w, QMenuBar* menuBar, QWidget* client);

FormState stateOf(const QWidget& w);
// Applies the state; a hidden window takes it when it is shown.
void applyState(QWidget& w, FormState state);

} // namespace form
} // namespace corvane
