#pragma once
// Driving the DMC dialogs as a user does: picks in lists, keys typed into boxes, clicks, the close box.
#include "DialogDriving.h"

#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// Failure messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace corvane::test {

// Picks an item of a list with the mouse: opens the drop-down and clicks the item.
inline void pick(QComboBox* c, int index) {
    c->showPopup();
    QAbstractItemView* v = c->view();
    const QRect r = v->visualRect(v->model()->index(index, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// Clicks into a box and types over its entry, without Enter.
inline void type(QWidget& w, const QString& name, const QString& value) {
    QLineEdit* b = box(w, name);
    QTest::mouseClick(b, Qt::LeftButton);
    retype(b, value);
}

// The next control that Tab reaches after w (labels and other controls without a tab stop are passed over).
inline QWidget* nextTabStop(QWidget* w) {
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus)
            return n;
    return nullptr;
}

// The window's close box.
inline void closeBox(QWidget& w) { w.close(); }

} // namespace corvane::test
