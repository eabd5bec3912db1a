#pragma once
// A simulation window as the program opens it (the gravity drained tanks by default): the main window and the windows
// registered with the launcher, the window launched from the main window's Case Studies menu, every module at its
// program-start state. Tests drive it as a user would (clicks, keys, menu items; the words of DialogDriving.h) and run
// the simulation by firing its timer.
#include "Controller.h"
#include "ControllerDesign.h"
#include "DialogDriving.h"
#include "Gauge.h"
#include "Launcher.h"
#include "Process.h"
#include "ProgramState.h"
#include "TestSupport.h"
#include "Ticker.h"
#include "frmFacade.h"
#include "procCSTR.h"
#include "procDAP.h"
#include "procFurnace.h"
#include "procGDT.h"
#include "procHeatEx.h"
#include "procPumpTank.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

namespace corvane::test {

class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        launcher().reset();
        flush();
        registerMain(launcher());
        registerGDT(launcher());
        registerHeatEx(launcher());
        registerPumpTank(launcher());
        registerDAP(launcher());
        registerCSTR(launcher());
        registerFurnace(launcher());
        launcher().setEndProgramHandler([this] { ++ended; });
    }
    void TearDown() override {
        launcher().reset();
        flush();
    }

    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens the window from the main window's Case Studies menu, as the user does.
    procGDT& open() {
        openWindow(ModuleId::GDT, "mnuCase(1)");
        w = qobject_cast<procGDT*>(sw);
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // Opens the window of a module by its item of the main window's Case Studies menu.
    SimulationWindow& openWindow(ModuleId id, const char* caseItem) {
        chooseInMainWindow(QString::fromLatin1(caseItem));
        sw = qobject_cast<SimulationWindow*>(launcher().existing(id));
        EXPECT_NE(sw, nullptr);
        return *sw;
    }

    // The program's start (the main window centred at its start-up size), then the main window's menu item `item`.
    static void chooseInMainWindow(const QString& item) {
        frmFacade* main = mainWindow();
        form::applyState(*main, FormState::Normal); // a main window left maximized by an earlier round
        form::setOuterRectTw(*main, Launcher::centredMainRect());
        launcher().show(ModuleId::Main);
        auto* a = main->findChild<QAction*>(item);
        EXPECT_NE(a, nullptr) << item.toStdString();
        if (a)
            a->trigger();
        flush();
    }

    static frmFacade* mainWindow() {
        auto* main = qobject_cast<frmFacade*>(launcher().instance(ModuleId::Main));
        EXPECT_NE(main, nullptr);
        return main;
    }

    // Fires the simulation timer n times (each fire is one tick while the timer is enabled).
    int ticks(int n) {
        int ran = 0;
        for (int i = 0; i < n; ++i)
            ran += sw->timer1().fire() ? 1 : 0;
        return ran;
    }

    double& el(int n) { return run().ProcessState.element(n); }

    QAction* menu(const char* name) { return sw->menuItem(QString::fromLatin1(name)); }
    void clickToolbar(int index) { QTest::mouseClick(sw->toolbarButton(index), Qt::LeftButton); }

    // The objectNames focus visits in a window from its control `first` on, one Tab (or Shift+Tab) press after each.
    static std::vector<QString> tabChain(QWidget& w, const char* first, int presses, bool backwards = false) {
        std::vector<QString> names;
        auto* start = w.findChild<QWidget*>(QString::fromLatin1(first));
        if (!start)
            return names;
        start->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < presses; ++i) {
            QWidget* f = w.focusWidget();
            if (!f)
                break;
            names.push_back(f->objectName());
            QTest::keyClick(f, backwards ? Qt::Key_Backtab : Qt::Key_Tab);
        }
        return names;
    }

    // The faults of the Tasks menu and its popup twin as the keyboard meets them: an item without a mnemonic, a
    // mnemonic two shown items of one menu share. Then Ctrl+C, pressed in the window's first entry box, must open
    // the controller dialog.
    void expectTaskKeys() {
        for (const char* name : {"mnuParametersTitle", "mnuFloatingMenu"}) {
            QMenu* m = sw->findChild<QMenu*>(QString::fromLatin1(name));
            ASSERT_NE(m, nullptr) << name;
            std::map<QChar, QString> taken;
            for (QAction* a : m->actions()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                const QString t = QString(a->text()).replace(QStringLiteral("&&"), QString());
                const qsizetype amp = t.indexOf(QLatin1Char('&'));
                if (amp < 0 || amp + 1 >= t.size()) {
                    ADD_FAILURE() << name << ": no mnemonic in \"" << t.toStdString() << '"';
                    continue;
                }
                const QChar key = t.at(amp + 1).toUpper();
                auto [it, fresh] = taken.emplace(key, t);
                EXPECT_TRUE(fresh) << name << ": \"" << t.toStdString() << "\" and \"" << it->second.toStdString()
                                   << "\" share " << QString(key).toStdString();
            }
        }
        QApplication::setActiveWindow(sw);
        QLineEdit* box = nullptr;
        for (QLineEdit* b : sw->findChildren<QLineEdit*>())
            if (!box && b->isVisible() && b->isEnabled())
                box = b;
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::OtherFocusReason);
        bool opened = false;
        platform::testing::pushResponder(QStringLiteral("ControllerDesign"), [&](QWidget& dlg) {
            opened = true;
            QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
        });
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(opened) << "Ctrl+C opened no controller dialog";
        platform::testing::clearResponders();
    }

    // Measurement noise off through Tasks > Change Measurement Noise.
    void noiseOff() {
        platform::testing::pushResponder(platform::testing::kInputBox, platform::testing::typeIntoInputBox("0"));
        menu("mnuParameters(1)")->trigger();
        ASSERT_EQ(el(PS::NoiseSpan1), 0.0);
    }

    // Opens the controller dialog from the controller button; the responder works on the dialog.
    void controllerDialog(std::function<void(QWidget&)> act) {
        platform::testing::pushResponder(QStringLiteral("ControllerDesign"), std::move(act));
        QTest::mouseClick(sw->controllerButton(), Qt::LeftButton);
    }

    // Switches the loop to the given controller type with the dialog's other values as they are.
    void switchController(int type) {
        controllerDialog([type](QWidget& dlg) {
            chooseType(dlg, type);
            clickButton(dlg, "DoneBtn");
        });
    }

    procGDT* w = nullptr;
    SimulationWindow* sw = nullptr; // the open window, whichever it is
    int ended = 0;
};

} // namespace corvane::test
