#pragma once
// Driving windows and dialogs as a user does: clicks on tabs, buttons and check boxes, picks in lists, keys typed
// into boxes, the close box. Every GUI test speaks this one vocabulary.
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// Failure messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace corvane::test {

inline QLineEdit* box(QWidget& w, const QString& name) {
    auto* b = w.findChild<QLineEdit*>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
}

// Selects the whole text with the keyboard and types over it (no Enter).
inline void retype(QLineEdit* b, const QString& text) {
    QTest::keyClick(b, Qt::Key_End);
    QTest::keyClick(b, Qt::Key_Home, Qt::ShiftModifier);
    if (text.isEmpty())
        QTest::keyClick(b, Qt::Key_Backspace);
    else
        QTest::keyClicks(b, text);
}

inline void pressEnter(QLineEdit* b) { QTest::keyClick(b, Qt::Key_Return); }

// Clicks into a box, types over its entry and presses Enter.
inline void enter(QLineEdit* b, const QString& value) {
    QTest::mouseClick(b, Qt::LeftButton);
    retype(b, value);
    pressEnter(b);
}
inline void enter(QWidget& w, const QString& name, const QString& value) { enter(box(w, name), value); }

// Clicks into a box and types over its entry, without Enter.
inline void type(QWidget& w, const QString& name, const QString& value) {
    QLineEdit* b = box(w, name);
    QTest::mouseClick(b, Qt::LeftButton);
    retype(b, value);
}

inline void clickButton(QWidget& w, const QString& name) {
    auto* b = w.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// A click on a check box's square.
inline void tick(QWidget& w, const QString& name) {
    auto* c = w.findChild<QCheckBox*>(name);
    ASSERT_NE(c, nullptr) << name.toStdString();
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
}

inline void clickTab(QTabWidget* tabs, int index) {
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    EXPECT_EQ(tabs->currentIndex(), index);
}
inline void clickTab(QWidget& w, const QString& tabsName, int index) {
    clickTab(w.findChild<QTabWidget*>(tabsName), index);
}

// The window's close box.
inline void closeBox(QWidget& w) { w.close(); }

inline QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

inline QComboBox* list(QWidget& w, const QString& name) {
    auto* c = w.findChild<QComboBox*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Picks an item of a list from the keyboard: opens the drop-down (Alt+Down), moves to the item and takes it
// with Enter (the dialog may refuse the pick: the caller checks what the list shows).
inline void pick(QComboBox* c, int index) {
    ASSERT_NE(c, nullptr);
    QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* v = c->view();
    ASSERT_TRUE(v->isVisible()) << "the drop-down did not open";
    int row = v->currentIndex().row();
    for (; row < index; ++row)
        QTest::keyClick(v, Qt::Key_Down);
    for (; row > index; --row)
        QTest::keyClick(v, Qt::Key_Up);
    QTest::keyClick(v, Qt::Key_Return);
}
inline void pick(QWidget& w, const QString& listName, int index) { pick(list(w, listName), index); }

// The controller design dialog's choice of controller type (one the dialog takes).
inline void chooseType(QWidget& dlg, int type) {
    QComboBox* c = list(dlg, QStringLiteral("cmbMainType"));
    pick(c, type);
    ASSERT_EQ(c->currentIndex(), type);
}

inline bool shownIn(QWidget& dlg, const QString& name) {
    auto* c = dlg.findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c && c->isVisibleTo(&dlg);
}

// Not hidden by the dialog itself (it may lie on a tab not in view).
inline bool notHidden(QWidget& dlg, const QString& name) {
    auto* c = dlg.findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c && !c->isHidden();
}

// The next control that Tab reaches after w (labels and other controls without a tab stop are passed over).
inline QWidget* nextTabStop(QWidget* w) {
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus)
            return n;
    return nullptr;
}

inline QString text(QWidget& w, const QString& name) {
    if (auto* b = w.findChild<QLineEdit*>(name))
        return b->text();
    if (auto* l = w.findChild<QLabel*>(name))
        return l->text();
    ADD_FAILURE() << "no text control " << name.toStdString();
    return QString();
}

// Expects a message box next, answers it with OK and keeps its text.
inline void expectMessage(QString* textOut) { platform::testing::expectMsgBox(textOut); }

} // namespace corvane::test
