#include "EntryFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace corvane::platform {

namespace {

const char* const kKeepsCaret = "corvaneKeepsCaret";
// Set on a window the program has just shown, cleared by the first focus that arrives in it.
const char* const kOpening = "corvaneOpening";

// True for the first focus into a window since the program showed it: the focus the window system gives the box
// that the window opens with.
bool opensWindow(const QObject& box, const QFocusEvent& e) {
    const auto* w = qobject_cast<const QWidget*>(&box);
    if (!w || e.reason() != Qt::ActiveWindowFocusReason)
        return false;
    return w->window()->property(kOpening).toBool();
}

} // namespace

void keepCaretOnFocus(QLineEdit& box) { box.setProperty(kKeepsCaret, true); }

bool selectsOnFocus(const QObject& box, const QFocusEvent& e) {
    const auto* line = qobject_cast<const QLineEdit*>(&box);
    if (!line || line->property(kKeepsCaret).toBool())
        return false;
    // A spin box's or a list's edit line follows its control's own rule.
    const QObject* holder = line->parent();
    if (qobject_cast<const QAbstractSpinBox*>(holder) || qobject_cast<const QComboBox*>(holder))
        return false;
    // Tab, Backtab and a shortcut select by Qt's own rule; a page or tab change and the program give the focus
    // with the "other" reason; a window that opens gives it to its box as it becomes active.
    return e.reason() == Qt::OtherFocusReason || opensWindow(box, e);
}

void applyEntryFocusRule(QObject& receiver, const QFocusEvent& e) {
    if (e.type() != QEvent::FocusIn)
        return;
    if (selectsOnFocus(receiver, e))
        static_cast<QLineEdit&>(receiver).selectAll();
    // Coming back to the window later leaves its box as the user left it. (A dialog's note to its box as it shows,
    // before the window is active, gives no focus and is no opening.)
    if (auto* w = qobject_cast<QWidget*>(&receiver); w && w->hasFocus())
        w->window()->setProperty(kOpening, QVariant());
}

void noteWindowShown(QObject& receiver, const QEvent& e) {
    // A window the program shows (not one the window system restores from an icon) opens afresh.
    auto* w = qobject_cast<QWidget*>(&receiver);
    if (e.type() == QEvent::Show && !e.spontaneous() && w && w->isWindow())
        w->setProperty(kOpening, true);
}

} // namespace corvane::platform
