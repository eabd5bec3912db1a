#pragma once
// What a user finds when a window or dialog opens: the entry box that holds the focus has its whole text selected,
// as after Tab, so that the first key typed replaces the value instead of going after it.
#include "EntryClicks.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace corvane::test {

// `top`, shown, brought to the front; false (with the fault) when it does not come.
inline bool comesToTheFront(QWidget& top, QStringList& faults) {
    top.activateWindow();
    if (QTest::qWaitForWindowActive(&top))
        return true;
    faults << nameOf(&top) + QStringLiteral(" does not come to the front");
    return false;
}

// The entry box of `top` that holds the keys and shows a value; null for none.
inline QLineEdit* boxHoldingTheKeys(QWidget& top) {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return e && e->window() == &top && takesEntry(e) && !e->text().isEmpty() ? e : nullptr;
}

// `top`, as it comes to the front when it opens: a line edit of it that holds the focus has its text selected.
inline void checkOpeningFocus(QWidget& top, QStringList& faults) {
    if (!top.windowHandle() || !comesToTheFront(top, faults))
        return;
    QLineEdit* e = boxHoldingTheKeys(top);
    if (!e)
        return;
    if (e->selectedText() != e->text())
        faults << QStringLiteral("%1 opens with the focus in %2, its text \"%3\" not selected (\"%4\" is)")
                      .arg(nameOf(&top), nameOf(e), e->text(), e->selectedText());
}

} // namespace corvane::test
