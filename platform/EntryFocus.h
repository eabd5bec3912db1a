#pragma once
// How an entry box takes the focus, the same in every window and dialog: whether the focus arrives by Tab, by a page
// or tab change that moves it into the new page, because the program put it there, or because its window or dialog
// comes forward with the focus in it while the user has not typed into the box since the window opened (however the
// window comes: as it opens, by a click on its title bar, its menu bar or its background, by the window manager's
// keys), the box selects its whole text, so that what the user types replaces the value. A click keeps the caret
// where it lands (boxes that select on a click say so themselves); coming back to a box the user typed into, or out
// of a menu, leaves the box as the user left it. A view the program brings back to the front (one of a pair the user
// toggles between) is shown afresh, as a window that opens. When the program writes a new value into a box, a box
// whose whole text was selected keeps it selected, and a box the user is typing into is not written at all.
class QEvent;
class QFocusEvent;
class QLineEdit;
class QObject;
class QString;
class QWidget;

namespace corvane::platform {

// The rule applied to a focus event arriving at any object of the application (applyLook has every one pass here).
void applyEntryFocusRule(QObject& receiver, const QFocusEvent& e);

// The rule's note of a window's Show (applyLook has every one pass here): a window the program shows opens with none
// of its boxes typed into.
void noteWindowShown(QObject& receiver, const QEvent& e);

// The program brings `window`, already shown, to the front for the user (a view toggled to): its box that holds the
// focus selects its whole text, and its boxes count as not typed into, as when the window opens.
void noteWindowBroughtBack(QWidget& window);

// True for a box of a window the program showed (or brought back) that the user has not typed into since.
bool untypedSinceOpening(const QLineEdit& box);

// True while the user is editing the box: it holds the keys, takes entry, and its text was typed since the program
// last wrote it.
bool userIsEditing(const QLineEdit& box);

// The program's new text for a box that shows a value: a box whose whole text was selected stays wholly selected, so
// that the keys typed next still replace the value.
void rewriteBox(QLineEdit& box, const QString& text);

// A box that places its own caret when the program gives it the focus (the in-cell edit box that opens with the key
// typed into the cell, the caret after it) keeps that caret.
void keepCaretOnFocus(QLineEdit& box);

// The rule for one focus event: true when the box that receives it selects its text.
bool selectsOnFocus(const QObject& box, const QFocusEvent& e);

} // namespace corvane::platform
