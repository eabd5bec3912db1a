#include "ClickFocus.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

namespace corvane::platform {

namespace {

// Set on a window whose clicks follow the rule.
const char* const kClicksTakeKeys = "corvaneClicksTakeKeys";

bool isInput(const QWidget& w) {
    return qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractButton*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QAbstractSlider*>(&w) || qobject_cast<const QTabBar*>(&w) ||
           qobject_cast<const QMenuBar*>(&w) || qobject_cast<const QAbstractScrollArea*>(&w);
}

// A press at `at` (in `hit`'s coordinates) is an input's own: an enabled entry box, button, list, spin box, slider,
// tab bar, menu bar or scroll area, or a part of one. A menu bar takes only a press on a menu's title: its bare
// stretch beside the titles is the window's.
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

// Watches every mouse press of the application. The desktop has already given the focus to what takes a click's
// focus at the point (an entry box, a locked box); where nothing did, the window takes it from the box.
class ClickFocusRule : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || !event->spontaneous())
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        QWidget* top = w->window();
        if (!top->property(kClicksTakeKeys).toBool())
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == top || focus->window() != top)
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
