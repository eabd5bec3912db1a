#pragma once
// Driving the dialogs as a user does: clicks on tabs and buttons, keys typed into boxes.
#include "TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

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

inline void clickButton(QWidget& w, const QString& name) {
    auto* b = w.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

inline void clickTab(QWidget& w, const QString& tabsName, int index) {
    auto* tabs = w.findChild<QTabWidget*>(tabsName);
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    EXPECT_EQ(tabs->currentIndex(), index);
}

inline QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

inline QComboBox* list(QWidget& w, const QString& name) {
    auto* c = w.findChild<QComboBox*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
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

// Expects a message box next, answers it with OK and keeps its text.
inline void expectMessage(QString* textOut) { platform::testing::expectMsgBox(textOut); }

} // namespace corvane::test
