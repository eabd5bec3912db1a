// What a user finds who opens a simulation window, waits while it runs and then types a number: the box that holds
// the keys as the window (or a view of the 2x2 pair, toggled to) comes to the front keeps its whole text selected
// through the refreshes that rewrite it, also while a forcing signal moves its input, so the number typed replaces
// the value and Enter stores exactly that number. A window that stood behind another comes forward the same way,
// however it comes. Every window the main window's Modules menu opens.
#include "ComingForward.h"
#include "DialogDriving.h"
#include "EntryClicks.h"
#include "EveryWindow.h"
#include "OutsideClicks.h"
#include "SignalGenerator.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabWidget>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>

namespace corvane::test {
namespace {

class RunningWindowEntry : public EveryWindowFixture {
  protected:
    // The items of the main window's Modules menu and its submenus that open a window, by their names.
    static QStringList moduleItems() {
        QStringList items;
        auto* modules = mainWindow()->findChild<QMenu*>(QStringLiteral("mnuMainTitle"));
        EXPECT_NE(modules, nullptr);
        if (!modules)
            return items;
        std::function<void(const QMenu&)> walk = [&](const QMenu& m) {
            for (QAction* a : m.actions()) {
                if (a->isSeparator() || !a->isEnabled())
                    continue;
                if (a->menu())
                    walk(*a->menu());
                else
                    items << a->objectName();
            }
        };
        walk(*modules);
        return items;
    }

    // The simulation window shown (of the 2x2 pair, the model view).
    static SimulationWindow* shownSimulationWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<SimulationWindow*>(w); s && s->isVisible())
                return s;
        return nullptr;
    }

    // A sine on every input of the running simulation, each moving its input from the next tick on.
    static void signalsOnEveryInput() {
        RunState& r = run();
        for (int row = SS::CO1; row <= SS::D2; ++row)
            r.SignalSettings(row, SS::Mode) = 1;
        SignalGenerator::handOver(static_cast<int>(std::lround(r.ProcessState.element(PS::ProcessKind))),
                                  r.SignalSettings);
    }

    // The row of the window's entry table that `box` shows; null for none.
    const EntryRow* rowOf(const QLineEdit& box) const {
        for (const EntryRow& r : sw->entryTable())
            if (r.objectName == box.objectName())
                return &r;
        return nullptr;
    }

    // The value a user types into the box of `row`: a round number at `share` of its range.
    static double valueFor(const EntryRow& row, double share) {
        const double lo = row.keyMin(), hi = row.keyMax();
        const double v = lo + share * (hi - lo);
        return hi - lo >= 10 ? std::round(v) : std::round(v * 10) / 10;
    }

    // In `front`, in front and running, the box that holds the keys takes a number typed (as the window system
    // delivers keys) and Enter: the box shows the number alone and its input stores exactly that number.
    void expectTypedNumberTaken(QWidget& front, double share, QStringList& faults) {
        const QString where = nameOf(&front);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!box || box->window() != &front) {
            faults << where + QStringLiteral(": no box holds the keys");
            return;
        }
        const EntryRow* row = rowOf(*box);
        if (!row) {
            faults << where + QStringLiteral(": %1 is no entry box of the window").arg(nameOf(box));
            return;
        }
        const QString shown = box->text();
        const double v = valueFor(*row, share);
        const QString typed = QString::number(v);
        for (QChar c : typed)
            QTest::keyClick(front.windowHandle(), c.toLatin1());
        QTest::keyClick(front.windowHandle(), Qt::Key_Return);
        const int stored = row->storeElement ? row->storeElement : row->element;
        if (box->text() != typed || el(stored) != v)
            faults << QStringLiteral("%1: %2 showed \"%3\"; typed %4 and Enter give \"%5\", the input %6")
                          .arg(where, nameOf(box), shown, typed, box->text())
                          .arg(el(stored), 0, 'g', 17);
    }

    // Tasks > Toggle to ... of one view of the 2x2 pair.
    static void toggleFrom(QWidget& view) {
        QAction* toggle = nullptr;
        for (QAction* a : view.findChildren<QAction*>())
            if (a->objectName().startsWith(QLatin1String("mnuParameters(")) &&
                a->text().startsWith(QLatin1String("Toggle to")))
                toggle = a;
        ASSERT_NE(toggle, nullptr) << nameOf(&view).toStdString();
        toggle->trigger();
    }

    // The window of the main window's menu item `item`, come to the front as it opens (of the pair, the model view);
    // null when none does.
    QWidget* openInFront(const QString& item) {
        chooseInMainWindow(item);
        sw = shownSimulationWindow();
        EXPECT_NE(sw, nullptr) << item.toStdString() << " opened no simulation window";
        if (!sw)
            return nullptr;
        sw->activateWindow();
        const bool active = QTest::qWaitForWindowActive(sw);
        EXPECT_TRUE(active) << item.toStdString();
        return active ? sw : nullptr;
    }

    // Several refreshes, with the run going as it opened.
    void runAWhile() { EXPECT_GT(ticks(5), 0); }
};

// Every window, as it opens in manual mode: after several refreshes, with no signal and with a sine on every input.
TEST_F(RunningWindowEntry, TypedNumberReplacesTheOpeningBoxsValue) {
    const QStringList items = moduleItems();
    EXPECT_GE(items.size(), 10);
    for (const QString& item : items) {
        for (const bool withSignals : {false, true}) {
            SCOPED_TRACE(item.toStdString() + (withSignals ? ", a sine on every input" : ", no signal"));
            QWidget* front = openInFront(item);
            ASSERT_NE(front, nullptr);
            if (withSignals)
                signalsOnEveryInput();
            runAWhile();
            QStringList faults;
            expectTypedNumberTaken(*front, 0.37, faults);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Every window: the box that holds the keys as it opens, double-clicked as the window system delivers the clicks (the
// second click selects a word of the box's text), opens the forcing dialog; back from it (a sine started by Done, or
// Cancel), after several refreshes, the number typed replaces the box's value.
TEST_F(RunningWindowEntry, TypedNumberReplacesTheValueAfterTheForcingDialog) {
    const QStringList items = moduleItems();
    EXPECT_GE(items.size(), 10);
    for (const QString& item : items) {
        for (const bool done : {true, false}) {
            SCOPED_TRACE(item.toStdString() + (done ? ", a sine started by Done" : ", Cancel"));
            QWidget* front = openInFront(item);
            ASSERT_NE(front, nullptr);
            runAWhile();
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(box, nullptr);
            bool answered = false;
            platform::testing::pushResponder(QStringLiteral("InputDialog"), [&](QWidget& dlg) {
                answered = true;
                if (done) {
                    dlg.findChild<QTabWidget*>(QStringLiteral("SSTab"))->setCurrentIndex(1);
                    clickButton(dlg, QStringLiteral("DoneBtn"));
                } else {
                    clickButton(dlg, QStringLiteral("CancelBtn"));
                }
            });
            // Press, release, press and the double click; the last release comes up over the dialog.
            const QPoint at = box->rect().center();
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, at);
            QMouseEvent dbl(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(box, &dbl);
            ASSERT_TRUE(answered);
            // The window comes back to the front as the dialog closes.
            front->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(front));
            ASSERT_EQ(QApplication::focusWidget(), box);
            runAWhile();
            QStringList faults;
            expectTypedNumberTaken(*front, 0.37, faults);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Every window in automatic mode: each box that takes entry, holding the keys with its whole text selected, keeps it
// selected through a trip to the controller dialog (Done, the loop staying automatic) and the refreshes after it.
TEST_F(RunningWindowEntry, ControllerDialogKeepsTheFocusedBoxSelected) {
    const QStringList items = moduleItems();
    EXPECT_GE(items.size(), 10);
    for (const QString& item : items) {
        SCOPED_TRACE(item.toStdString());
        QWidget* front = openInFront(item);
        ASSERT_NE(front, nullptr);
        switchLoop(0, 1);
        QStringList faults;
        for (QLineEdit* box : shownBoxes(*front)) {
            if (!takesEntry(box) || !rowOf(*box))
                continue;
            front->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(front));
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            // The dialog as it comes (the loop's present mode), taken by Done.
            platform::testing::pushResponder(QStringLiteral("ControllerDesign"),
                                             [](QWidget& dlg) { clickButton(dlg, QStringLiteral("DoneBtn")); });
            QTest::mouseClick(sw->controllerButton(0), Qt::LeftButton);
            front->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(front));
            runAWhile();
            if (QApplication::focusWidget() != box || box->selectedText() != box->text())
                faults << QStringLiteral("%1: back from the controller dialog %2 shows \"%3\" with \"%4\" selected, "
                                         "the keys going to %5")
                              .arg(item, nameOf(box), box->text(), box->selectedText(),
                                   nameOf(QApplication::focusWidget()));
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The 2x2 pair: the model view as it opens, then each toggle between the views by the Tasks menu (the first toggle
// to the strip-chart view included) brings a view whose box holds the keys with its text selected, though the user
// typed there before or the view was in front only briefly as the pair opened.
TEST_F(RunningWindowEntry, EachToggleOfThePairSelectsTheShownViewsBox) {
    const double shares[] = {0.37, 0.63, 0.21, 0.79, 0.45};
    for (const bool withSignals : {false, true}) {
        SCOPED_TRACE(withSignals ? "a sine on every input" : "no signal");
        procMimo& m = mimo();
        QWidget* views[] = {&m, &strip()};
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        if (withSignals)
            signalsOnEveryInput();
        QStringList faults;
        for (int step = 0; step < 5; ++step) {
            QWidget& view = *views[step % 2];
            if (step > 0) {
                toggleFrom(*views[(step + 1) % 2]);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&view)) << step;
            }
            runAWhile();
            expectTypedNumberTaken(view, shares[step], faults);
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The 2x2 pair opens with the strip-chart view behind the model view. Brought forward however the user brings it
// (the window system's activation, a click on its menu bar or its background, a click on a menu's title and the menu
// closed again by Escape, by a click, or by an item that opens nothing), after the refreshes of the run, its box holds
// the keys with its whole text selected: the number typed replaces the value and Enter stores it.
TEST_F(RunningWindowEntry, TheStripViewBehindComesForwardWithItsBoxSelected) {
    const double shares[] = {0.37, 0.63, 0.21, 0.79, 0.45, 0.58, 0.12, 0.86};
    static_assert(std::size(shares) == std::size(kEveryWay));
    for (const Forward how : kEveryWay) {
        SCOPED_TRACE(forwardName(how));
        procMimo& m = mimo();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        runAWhile();
        frmMimoStrip& behind = strip();
        ASSERT_FALSE(behind.isActiveWindow());
        ASSERT_TRUE(bringForward(behind, how));
        runAWhile();
        QStringList faults;
        expectTypedNumberTaken(behind, shares[static_cast<int>(how)], faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Every window, opened while another program's window takes the front from it: brought forward however the user
// brings it, after the refreshes of the run, the number typed replaces the value of the box that holds the keys.
TEST_F(RunningWindowEntry, AWindowBehindAnotherComesForwardWithItsBoxSelected) {
    const QStringList items = moduleItems();
    EXPECT_GE(items.size(), 10);
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(200, 100);
    for (const QString& item : items) {
        for (const Forward how : kEveryWay) {
            SCOPED_TRACE(item.toStdString() + ", " + forwardName(how));
            QWidget* front = openInFront(item);
            ASSERT_NE(front, nullptr);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            runAWhile();
            ASSERT_TRUE(bringForward(*sw, how));
            runAWhile();
            QStringList faults;
            expectTypedNumberTaken(*sw, 0.37, faults);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            other.hide();
        }
    }
}

// Digits typed into the model view's box (no Enter) stay there while the toggle to the strip-chart view refreshes both
// views: coming back, the box shows them selected, and Enter takes them.
TEST_F(RunningWindowEntry, TypedDigitsOutliveTheRefreshOfAToggle) {
    procMimo& m = mimo();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    signalsOnEveryInput();
    runAWhile();
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->window(), &m);
    QTest::keyClick(m.windowHandle(), '1');
    QTest::keyClick(m.windowHandle(), '2');
    ASSERT_EQ(box->text(), "12");
    toggleFrom(m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&strip()));
    EXPECT_EQ(box->text(), "12");
    toggleFrom(strip());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), "12");
    QTest::keyClick(m.windowHandle(), Qt::Key_Return);
    const EntryRow* row = nullptr;
    for (const EntryRow& r : m.entryTable())
        if (r.objectName == box->objectName())
            row = &r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(el(row->storeElement ? row->storeElement : row->element), 12.0);
}

} // namespace
} // namespace corvane::test
