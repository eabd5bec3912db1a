#pragma once
// Driving the dialogs as a user does: clicks on tabs and buttons, keys typed into boxes.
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

} // namespace corvane::test
