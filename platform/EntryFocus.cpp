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
// Set on a box whose whole text was selected when the menu bar took the keys from it.
const char* const kWholeBeforeMenu = "corvaneWholeBeforeMenu";

// True for the first focus into a window since the program showed it: the focus the window system gives the box
// that the window opens with.
bool opensWindow(const QObject& box, const QFocusEvent& e) {
    const auto* w = qobject_cast<const QWidget*>(&box);
    if (!w || e.reason() != Qt::ActiveWindowFocusReason)
        return false;
    return w->window()->property(kOpening).toBool();
}

// A plain entry box that takes its whole text when the focus comes to it: neither one that places its own caret nor a
// spin box's or a list's edit line, which follow their control's own rule.
const QLineEdit* selectingBox(const QObject& w) {
    const auto* line = qobject_cast<const QLineEdit*>(&w);
    if (!line || line->property(kKeepsCaret).toBool())
        return nullptr;
    const QObject* holder = line->parent();
    if (qobject_cast<const QAbstractSpinBox*>(holder) || qobject_cast<const QComboBox*>(holder))
        return nullptr;
    return line;
}

// The whole text selected; an empty box the user has not typed into that holds its window's focus (a window that
// opens before its first refresh) counts as selected too.
bool whollySelected(const QLineEdit& box) {
    if (box.text().isEmpty())
        return !box.isModified() && box.window()->focusWidget() == &box;
    return box.hasSelectedText() && box.selectionStart() == 0 && box.selectionLength() == box.text().size();
}

} // namespace

void keepCaretOnFocus(QLineEdit& box) { box.setProperty(kKeepsCaret, true); }

bool selectsOnFocus(const QObject& box, const QFocusEvent& e) {
    if (!selectingBox(box))
        return false;
    // Tab, Backtab and a shortcut select by Qt's own rule; a page or tab change and the program give the focus
    // with the "other" reason; a window that opens gives it to its box as it becomes active.
    return e.reason() == Qt::OtherFocusReason || opensWindow(box, e);
}

void applyEntryFocusRule(QObject& receiver, const QFocusEvent& e) {
    // The menu bar taking the keys (Alt and a menu's letter) drops the box's selection as the box loses the focus;
    // the box gets it back when the keys return, so a menu leaves the box as the user left it.
    if (e.type() == QEvent::FocusOut) {
        if (const QLineEdit* box = selectingBox(receiver); box && e.reason() == Qt::MenuBarFocusReason)
            receiver.setProperty(kWholeBeforeMenu, whollySelected(*box));
        return;
    }
    if (e.type() != QEvent::FocusIn)
        return;
    const bool wholeBeforeMenu = receiver.property(kWholeBeforeMenu).toBool();
    if (wholeBeforeMenu)
        receiver.setProperty(kWholeBeforeMenu, QVariant());
    if (selectsOnFocus(receiver, e) || (wholeBeforeMenu && e.reason() != Qt::MouseFocusReason))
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

void noteWindowBroughtBack(QWidget& window) {
    // Shown afresh: the box selects now, and a window whose focus has not yet come to a box selects it as it comes.
    window.setProperty(kOpening, true);
    if (QWidget* f = window.focusWidget(); f && selectingBox(*f))
        static_cast<QLineEdit*>(f)->selectAll();
}

bool userIsEditing(const QLineEdit& box) { return box.isModified() && box.hasFocus() && !box.isReadOnly(); }

void rewriteBox(QLineEdit& box, const QString& text) {
    const bool whole = whollySelected(box);
    box.setText(text);
    if (whole)
        box.selectAll();
}

} // namespace corvane::platform
