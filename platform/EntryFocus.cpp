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
// Set on every box of a window the program shows (or brings back), cleared when the user types into the box.
const char* const kUntyped = "corvaneUntyped";
// Set on a box whose typing the rule watches.
const char* const kWatched = "corvaneWatched";
// Set on a box whose whole text was selected when the menu bar took the keys from it.
const char* const kWholeBeforeMenu = "corvaneWholeBeforeMenu";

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

// The window opens (or comes back) afresh: none of its boxes has been typed into.
void markUntyped(QWidget& window) {
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        box->setProperty(kUntyped, true);
}

// From the box's first focus on, what the user types (or pastes, cuts, undoes) into it ends its untyped state.
void watchTyping(QLineEdit& box) {
    if (box.property(kWatched).toBool())
        return;
    box.setProperty(kWatched, true);
    QObject::connect(&box, &QLineEdit::textEdited, &box, [&box] { box.setProperty(kUntyped, QVariant()); });
}

} // namespace

void keepCaretOnFocus(QLineEdit& box) { box.setProperty(kKeepsCaret, true); }

bool selectsOnFocus(const QObject& box, const QFocusEvent& e) {
    if (!selectingBox(box))
        return false;
    // Tab, Backtab and a shortcut select by Qt's own rule; a page or tab change and the program give the focus
    // with the "other" reason. The window coming forward (however it comes: opening, a click on its title bar or
    // its menu bar, the window manager's keys) gives it to a box the user has not typed into since the window
    // opened: so a number typed replaces its value, whatever the refreshes did to its caret meanwhile.
    return e.reason() == Qt::OtherFocusReason ||
           (e.reason() == Qt::ActiveWindowFocusReason && box.property(kUntyped).toBool());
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
    if (auto* box = qobject_cast<QLineEdit*>(&receiver); box && selectingBox(*box))
        watchTyping(*box);
}

void noteWindowShown(QObject& receiver, const QEvent& e) {
    // A window the program shows (not one the window system restores from an icon) opens afresh.
    auto* w = qobject_cast<QWidget*>(&receiver);
    if (e.type() == QEvent::Show && !e.spontaneous() && w && w->isWindow())
        markUntyped(*w);
}

void noteWindowBroughtBack(QWidget& window) {
    // Shown afresh: the box selects now, and as the window comes forward.
    markUntyped(window);
    if (QWidget* f = window.focusWidget(); f && selectingBox(*f))
        static_cast<QLineEdit*>(f)->selectAll();
}

bool untypedSinceOpening(const QLineEdit& box) { return selectingBox(box) && box.property(kUntyped).toBool(); }

bool userIsEditing(const QLineEdit& box) { return box.isModified() && box.hasFocus() && !box.isReadOnly(); }

void rewriteBox(QLineEdit& box, const QString& text) {
    const bool whole = whollySelected(box);
    box.setText(text);
    if (whole)
        box.selectAll();
}

} // namespace corvane::platform
