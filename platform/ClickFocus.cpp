#include "ClickFocus.h"

#include "EntryFocus.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

namespace corvane::platform {

namespace {

// Set on a window whose clicks follow the rule.
const char* const kClicksTakeKeys = "corvaneClicksTakeKeys";
// When the window last became active, until the next press in it.
const char* const kActivatedAt = "corvaneActivatedAt";

// A list, a grid, a text area or a bar of tabs is an input when a click gives it the keys; one that never takes them
// (a table that only shows values, tabs that take the keys only by the Tab key) is a display like a caption, so a
// click on the tab already shown takes the keys from the box as a click beside it does.
bool isInput(const QWidget& w) {
    if (qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QTabBar*>(&w))
        return (w.focusPolicy() & Qt::ClickFocus) != 0;
    return qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractButton*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QAbstractSlider*>(&w) || qobject_cast<const QMenuBar*>(&w);
}

// A press at `at` (in `hit`'s coordinates) is an input's own: an enabled entry box, button, list, spin box, slider,
// tab bar, menu bar or scroll area that takes a click's focus, or a part of one. A menu bar takes only a press on a
// menu's title: its bare stretch beside the titles is the window's.
bool takesItsOwnClick(const QWidget& hit, QPoint at) {
    for (const QWidget* w = &hit; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->isEnabled() && isInput(*w)) {
            const auto* bar = qobject_cast<const QMenuBar*>(w);
            return !bar || bar->actionAt(at);
        }
        at = w->mapToParent(at);
    }
    return false;
}

qint64 now() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// The press that brings `top` forward: the first since the window became active, right after it (the window system
// activates a window under the pointer just before it hands it the press). Every press ends the window's coming
// forward.
bool bringsForward(QWidget& top) {
    const QVariant at = top.property(kActivatedAt);
    top.setProperty(kActivatedAt, QVariant());
    return at.isValid() && now() - at.toLongLong() <= QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// The bar of a working window that shows `menu` as the menu of its title, opened by a click on that title: the bar
// never took the keys (as it does when a menu opens from the keyboard), so they are still with the control that had
// them. Null for any other menu (a submenu, a popup, a menu opened from the keyboard).
const QMenuBar* barThatTheMouseOpened(const QMenu& menu) {
    for (const QObject* o : menu.menuAction()->associatedObjects()) {
        const auto* bar = qobject_cast<const QMenuBar*>(o);
        if (bar && bar->activeAction() == menu.menuAction() && bar->window()->property(kClicksTakeKeys).toBool() &&
            QApplication::focusWidget() != bar)
            return bar;
    }
    return nullptr;
}

// Watches every mouse press of the application. The desktop has already given the focus to what takes a click's
// focus at the point (an entry box, a locked box); where nothing did, the window takes it from the box. Watches the
// Escape that closes a menu of a working window's menu bar too.
class ClickFocusRule : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::WindowActivate) {
            if (auto* top = qobject_cast<QWidget*>(watched);
                top && top->isWindow() && top->property(kClicksTakeKeys).toBool())
                top->setProperty(kActivatedAt, now());
            return false;
        }
        if (type == QEvent::KeyPress) {
            // Escape closes a menu that a click on its title opened and gives the keys back where they were, as a
            // second click on the title does: the bar does not keep them (a window that came forward by that click
            // still takes a typed number into its box). A menu opened from the keyboard keeps the desktop's rule.
            auto* menu = qobject_cast<QMenu*>(watched);
            if (!menu || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !barThatTheMouseOpened(*menu))
                return false;
            menu->hide();
            return true;
        }
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || !event->spontaneous())
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        QWidget* top = w->window();
        if (!top->property(kClicksTakeKeys).toBool())
            return false;
        const bool forward = bringsForward(*top);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == top || focus->window() != top)
            return false;
        // The press that brings the window forward leaves the keys to a box its coming forward selected whole: a
        // click on the title bar, the menu bar or the bare window alike lets a typed number replace the value.
        if (const auto* box = qobject_cast<const QLineEdit*>(focus); forward && box && untypedSinceOpening(*box))
            return false;
        // The press goes up from the widget under the pointer to its parents: the widget under the pointer decides.
        const QPoint at = w->mapTo(top, static_cast<QMouseEvent*>(event)->position().toPoint());
        QWidget* hit = top->childAt(at);
        if (!hit)
            hit = top;
        if (takesItsOwnClick(*hit, hit->mapFrom(top, at)) || focus == hit || focus->isAncestorOf(hit))
            return false;
        top->setFocus(Qt::MouseFocusReason);
        return false;
    }
};

} // namespace

void clicksTakeTheKeys(QWidget& window) {
    static QPointer<ClickFocusRule> rule;
    if (!rule) {
        rule = new ClickFocusRule(qApp);
        qApp->installEventFilter(rule);
    }
    window.setProperty(kClicksTakeKeys, true);
}

} // namespace corvane::platform
