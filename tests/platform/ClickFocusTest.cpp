#include "ClickFocus.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace corvane::test {
namespace {

// The reason of the last focus loss of the watched box.
class FocusOutReason : public QObject {
  public:
    std::optional<Qt::FocusReason> reason;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut)
            reason = static_cast<QFocusEvent*>(e)->reason();
        return false;
    }
};

// A window of the kinds of widgets a working window holds: two entry boxes, a caption, a framed panel with a value in
// it, a disabled display, a table that only shows values, a tool button, a menu bar and a bar of tabs.
struct Board {
    std::unique_ptr<QWidget> top;
    QLineEdit *box = nullptr, *other = nullptr;
    QLabel *caption = nullptr, *value = nullptr;
    QFrame* panel = nullptr;
    QWidget* display = nullptr;
    QTableWidget* table = nullptr;
    QToolButton* tool = nullptr;
    QMenuBar* menus = nullptr;
    QTabBar* tabs = nullptr;

    explicit Board(bool dialog) : top(dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>()) {
        QWidget* t = top.get();
        box = new QLineEdit(QStringLiteral("61.0"), t);
        box->setGeometry(10, 10, 80, 22);
        other = new QLineEdit(QStringLiteral("50.0"), t);
        other->setGeometry(10, 40, 80, 22);
        caption = new QLabel(QStringLiteral("Set Point"), t);
        caption->setGeometry(100, 10, 80, 22);
        panel = new QFrame(t);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(100, 40, 120, 60);
        value = new QLabel(QStringLiteral("50.0"), panel);
        value->setGeometry(4, 4, 50, 20);
        display = new QWidget(t);
        display->setGeometry(230, 10, 30, 90);
        display->setEnabled(false);
        table = new QTableWidget(2, 2, t);
        table->setGeometry(100, 105, 120, 40);
        table->setFocusPolicy(Qt::NoFocus);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tool = new QToolButton(t);
        tool->setGeometry(10, 110, 30, 30);
        menus = new QMenuBar(t);
        menus->addMenu(QStringLiteral("File"));
        menus->setGeometry(10, 150, 260, 24);
        tabs = new QTabBar(t);
        tabs->addTab(QStringLiteral("PID"));
        tabs->addTab(QStringLiteral("DMC"));
        tabs->setGeometry(10, 176, 150, 22);
        top->resize(280, 200);
    }
};

// A click in a window whose clicks take the keys: what the keys reach afterwards. Off the inputs (a caption, a value
// in its panel, the panel, a disabled display, a cell of a table that only shows values, the bare window, the menu bar
// beside its titles, the tab already shown in a bar of tabs that takes no focus by a click) no box takes them, and
// the box lost the focus by the mouse, as a click into the other box takes it; an input keeps the desktop's rule (a
// tool button takes no focus). A dialog keeps the desktop's rule everywhere.
TEST(ClickFocus, AClickOffTheInputsTakesTheKeysFromTheBox) {
    struct Case {
        const char* what;
        QWidget* (*target)(Board&);
        QPoint at; // in the target; (-1, -1) its centre
        bool takesKeys;
    };
    const Case cases[] = {
        {"the other box", [](Board& b) -> QWidget* { return b.other; }, {-1, -1}, true},
        {"a caption", [](Board& b) -> QWidget* { return b.caption; }, {-1, -1}, true},
        {"a value in its panel", [](Board& b) -> QWidget* { return b.value; }, {-1, -1}, true},
        {"the panel", [](Board& b) -> QWidget* { return b.panel; }, {100, 45}, true},
        {"a disabled display", [](Board& b) { return b.display; }, {-1, -1}, true},
        {"a cell of a table that only shows values",
         [](Board& b) -> QWidget* { return b.table->viewport(); },
         {20, 10},
         true},
        {"the bare window", [](Board& b) { return b.top.get(); }, {270, 190}, true},
        {"the menu bar beside its titles", [](Board& b) -> QWidget* { return b.menus; }, {250, 12}, true},
        {"the tab already shown", [](Board& b) -> QWidget* { return b.tabs; }, {8, 11}, true},
        {"a tool button", [](Board& b) -> QWidget* { return b.tool; }, {-1, -1}, false},
    };
    for (const bool dialog : {false, true}) {
        Board b(dialog);
        if (!dialog)
            platform::clicksTakeTheKeys(*b.top);
        FocusOutReason lost;
        b.box->installEventFilter(&lost);
        b.top->show();
        b.top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(b.top.get()));
        QWindow* window = b.top->windowHandle();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(dialog ? "dialog, " : "window, ") + c.what);
            b.box->setText(QStringLiteral("61.0"));
            b.other->setText(QStringLiteral("50.0"));
            b.box->setFocus(Qt::OtherFocusReason);
            b.box->deselect();
            lost.reason.reset();
            QWidget* target = c.target(b);
            const QPoint inTarget = c.at == QPoint(-1, -1) ? target->rect().center() : c.at;
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, target->mapTo(b.top.get(), inTarget));
            QTest::keyClick(window, Qt::Key_7);
            // Into the other box the 7 goes, and only there.
            const bool other = target == b.other;
            const bool taken = c.takesKeys && (!dialog || other);
            EXPECT_EQ(b.box->text(), taken ? QStringLiteral("61.0") : QStringLiteral("61.07"));
            EXPECT_EQ(b.other->text(), other ? QStringLiteral("50.07") : QStringLiteral("50.0"));
            if (taken)
                EXPECT_EQ(lost.reason, Qt::MouseFocusReason);
            else
                EXPECT_EQ(QApplication::focusWidget(), b.box);
        }
    }
}

// A window the user has not typed into since it opened comes forward from behind another (its box rewritten by the
// program meanwhile, the caret at its end): its box holds the keys with the whole text selected, and the click that
// brought the window forward, on its caption or beside the menus' titles, leaves the box the keys, so a typed number
// replaces the value. A box the user typed into is left as the user left it, and the click takes the keys from it as
// any later click does.
TEST(ClickFocus, TheClickThatBringsAWindowForwardLeavesItsUntypedBoxTheKeys) {
    struct Case {
        const char* what;
        QWidget* (*target)(Board&);
        QPoint at; // in the target; (-1, -1) its centre
    };
    const Case cases[] = {
        {"by the window system alone", nullptr, {}},
        {"by a click on a caption", [](Board& b) -> QWidget* { return b.caption; }, {-1, -1}},
        {"by a click beside the menus' titles", [](Board& b) -> QWidget* { return b.menus; }, {250, 12}},
    };
    QWidget other;
    other.resize(100, 100);
    for (const bool typed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(typed ? "typed into, " : "untyped, ") + c.what);
            Board b(false);
            platform::clicksTakeTheKeys(*b.top);
            b.box->setFocus(Qt::OtherFocusReason);
            b.top->show();
            b.top->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(b.top.get()));
            QWindow* window = b.top->windowHandle();
            if (typed)
                QTest::keyClick(window, Qt::Key_5);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            const QString shown = b.box->text() + QStringLiteral("0");
            b.box->setText(shown);
            b.top->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(b.top.get()));
            if (c.target) {
                QWidget* target = c.target(b);
                const QPoint inTarget = c.at == QPoint(-1, -1) ? target->rect().center() : c.at;
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, target->mapTo(b.top.get(), inTarget));
            }
            QTest::keyClick(window, Qt::Key_7);
            const QString expected = !typed ? QStringLiteral("7") : c.target ? shown : shown + QStringLiteral("7");
            EXPECT_EQ(b.box->text(), expected);
            other.hide();
        }
    }
}

// A menu of a working window's menu bar that a click on its title opened gives the keys back as Escape closes it, to
// the box that had them as the user left it: a wholly selected value is replaced by the digit typed next, a caret
// takes it at its place. Escape in a submenu closes the submenu alone. A menu opened from the keyboard, and a menu of
// a window that keeps the desktop's rule, leave the keys with the menu bar until a second Escape.
TEST(ClickFocus, EscapeFromAMenuTheMouseOpenedGivesTheKeysBack) {
    struct Case {
        const char* what;
        bool working, byMouse, whole, submenu;
    };
    const Case cases[] = {
        {"a working window, its box wholly selected", true, true, true, false},
        {"a working window, the caret at the end of its box", true, true, false, false},
        {"a working window, Escape in a submenu first", true, true, true, true},
        {"a working window, the menu opened from the keyboard", true, false, true, false},
        {"a window with the desktop's rule", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMainWindow w;
        QMenu* file = w.menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Open"));
        QMenu* navigate = file->addMenu(QStringLiteral("&Navigate"));
        navigate->addAction(QStringLiteral("&Back"));
        auto* box = new QLineEdit(QStringLiteral("60.0"));
        w.setCentralWidget(box);
        w.resize(300, 120);
        if (c.working)
            platform::clicksTakeTheKeys(w);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        box->setFocus(Qt::MouseFocusReason);
        if (c.whole)
            box->selectAll();
        else
            box->end(false);
        QWindow* window = w.windowHandle();
        if (c.byMouse) {
            const QRect title = w.menuBar()->actionGeometry(file->menuAction());
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, w.menuBar()->mapTo(&w, title.center()));
        } else {
            QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        }
        ASSERT_TRUE(file->isVisible());
        if (c.submenu) {
            QTest::keyClick(window, Qt::Key_N);
            ASSERT_TRUE(navigate->isVisible());
            QTest::keyClick(window, Qt::Key_Escape);
            ASSERT_FALSE(navigate->isVisible());
            ASSERT_TRUE(file->isVisible());
        }
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_FALSE(file->isVisible());
        if (c.working && c.byMouse) {
            EXPECT_EQ(QApplication::focusWidget(), box);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), w.menuBar());
            QTest::keyClick(window, Qt::Key_Escape);
        }
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(window, Qt::Key_5);
        EXPECT_EQ(box->text(), c.whole ? QStringLiteral("5") : QStringLiteral("60.05"));
    }
}

} // namespace
} // namespace corvane::test
