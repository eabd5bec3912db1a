#pragma once
// Driving the DMC dialogs as a user does: picks in lists, keys typed into boxes, clicks, the close box.
#include "DialogDriving.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// Failure messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace corvane::test {

inline QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

inline QComboBox* list(QWidget& w, const QString& name) {
    auto* c = w.findChild<QComboBox*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Picks an item of a list with the mouse: opens the drop-down and clicks the item.
inline void pick(QComboBox* c, int index) {
    c->showPopup();
    QAbstractItemView* v = c->view();
    const QRect r = v->visualRect(v->model()->index(index, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

inline bool shownIn(QWidget& dlg, const QString& name) {
    auto* c = dlg.findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c && c->isVisibleTo(&dlg);
}

inline QString text(QWidget& w, const QString& name) {
    if (auto* b = w.findChild<QLineEdit*>(name))
        return b->text();
    if (auto* l = w.findChild<QLabel*>(name))
        return l->text();
    ADD_FAILURE() << "no text control " << name.toStdString();
    return QString();
}

// Clicks into a box, types over its entry and presses Enter.
inline void enter(QWidget& w, const QString& name, const QString& value) {
    QLineEdit* b = box(w, name);
    QTest::mouseClick(b, Qt::LeftButton);
    retype(b, value);
    pressEnter(b);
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

// Expects a message box next, answers OK and keeps its text.
inline void expectMessage(QString* textOut) { platform::testing::expectMsgBox(textOut); }

} // namespace corvane::test
