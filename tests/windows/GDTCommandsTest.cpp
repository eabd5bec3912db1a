// The gravity drained tanks window's less travelled paths: a menu shortcut over an entry box, the controller
// dialog's effect on the run state, the set point and a live-data file, the design tools, a restart during recording
// and the recent-file menu.
#include "CommonProc.h"
#include "FormGeometry.h"
#include "ListFiles.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QWindow>
#include <memory>

namespace corvane::test {
namespace {

using platform::testing::answerMsgBox;
using platform::testing::chooseFile;
using platform::testing::kMsgBox;
using platform::testing::kSaveFile;
using platform::testing::pushResponder;

using GDTCommands = WindowFixture;

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Starts recording into a file of the test's folder through File > Save Live Data To File.
QString startRecording(WindowFixture& f, const char* name) {
    const QString path = tempDir() + QLatin1Char('/') + QString::fromLatin1(name);
    pushResponder(kSaveFile, chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    (void)f;
    return path;
}

// A paused run stays paused across the controller dialog; a set point chosen there shows at once.
TEST_F(GDTCommands, ControllerDialogKeepsPauseAndShowsTheNewSetPoint) {
    procGDT& g = open();
    clickToolbar(10);
    controllerDialog([](QWidget& dlg) {
        chooseType(dlg, 1);
        auto* sp = dlg.findChild<QLineEdit*>(QStringLiteral("txtSet"));
        ASSERT_NE(sp, nullptr);
        retype(sp, QStringLiteral("6"));
        pressEnter(sp);
        clickButton(dlg, "DoneBtn");
    });
    EXPECT_EQ(el(PS::SetPoint1), 6.0);
    EXPECT_EQ(g.entrySetPoint()->text(), QStringLiteral("6.0"));
    EXPECT_FALSE(g.timer1().isEnabled());
    EXPECT_FALSE(g.toolbarButton(10)->isEnabled());
    EXPECT_TRUE(g.toolbarButton(11)->isEnabled());
    EXPECT_TRUE(g.refreshTimer().isEnabled()); // the schematic is repainted once after the dialog
}

// Each modal dialog belongs to the window or dialog that opened it, so a window manager stacks them in the order of
// opening: the schedule dialog above the design dialog, the design dialog above the simulation window.
TEST_F(GDTCommands, DialogsAreOwnedByTheirOpener) {
    procGDT& g = open();
    controllerDialog([&g](QWidget& dlg) {
        EXPECT_EQ(dlg.parentWidget(), &g);
        ASSERT_NE(dlg.windowHandle(), nullptr);
        EXPECT_EQ(dlg.windowHandle()->transientParent(), g.windowHandle());
        EXPECT_TRUE(dlg.isWindow());
        chooseType(dlg, 1);
        auto* adaptive = dlg.findChild<QComboBox*>(QStringLiteral("cmbAdaptivePID"));
        ASSERT_NE(adaptive, nullptr);
        QTest::keyClick(adaptive, Qt::Key_Home); // "ON": the schedule in use
        ASSERT_EQ(adaptive->currentIndex(), 0);
        bool scheduleShown = false;
        platform::testing::pushResponder(QStringLiteral("AdaptivePIDSchedule"), [&](QWidget& s) {
            scheduleShown = true;
            EXPECT_EQ(s.parentWidget(), &dlg);
            ASSERT_NE(s.windowHandle(), nullptr);
            EXPECT_EQ(s.windowHandle()->transientParent(), dlg.windowHandle());
            clickButton(s, "CancelBtn");
        });
        clickButton(dlg, "cmdCreatePIDSched");
        EXPECT_TRUE(scheduleShown);
        clickButton(dlg, "CancelBtn");
    });
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

// Ctrl+C is the menu's "Change &Controller/Tuning" also while an entry box has focus (as one has when the window
// opens); the box does not take it as Copy.
TEST_F(GDTCommands, MenuShortcutWinsOverAnEntryBox) {
    procGDT& g = open();
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(g.isActiveWindow());
    QLineEdit* box = g.entryU(); // the controller output box, enabled in manual mode
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(box->hasFocus());
    box->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    bool opened = false;
    platform::testing::pushResponder(QStringLiteral("ControllerDesign"), [&](QWidget& dlg) {
        opened = true;
        clickButton(dlg, "CancelBtn");
    });
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(opened) << "Ctrl+C was taken by the box";
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    platform::testing::clearResponders();
}

// The controller dialog, even cancelled, adds a header block to a live-data file being written.
TEST_F(GDTCommands, ControllerDialogWritesAHeaderBlock) {
    procGDT& g = open();
    const QString path = startRecording(*this, "ctl.dat");
    menu("mnuFile(1)")->trigger();
    ASSERT_EQ(shell().LiveDataPath, path.toStdString());
    ticks(2);
    const int before = readAll(path).count("Process:  Gravity Drained Tank");
    EXPECT_EQ(before, 1);
    controllerDialog([](QWidget& dlg) { clickButton(dlg, "CancelBtn"); });
    EXPECT_EQ(readAll(path).count("Process:  Gravity Drained Tank"), 2);
    EXPECT_TRUE(g.timer1().isEnabled());
}

// Restarting with the program defaults during a recording ends it; the file is not put on the recent-file list.
TEST_F(GDTCommands, DefaultsRestartEndsTheRecording) {
    procGDT& g = open();
    const QString path = startRecording(*this, "restart.dat");
    menu("mnuFile(1)")->trigger();
    ASSERT_EQ(shell().LiveDataPath, path.toStdString());
    ticks(2);
    menu("mnuSimulation(5)")->trigger();
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    EXPECT_EQ(shell().FileToEdit, "NoneSelected");
    EXPECT_EQ(g.fileLabel()->text(), QStringLiteral("File Storage:  OFF"));
    EXPECT_EQ(menu("mnuFile(1)")->text(), QStringLiteral("&Save Live Data to File"));
    for (int i = 1; i <= 9; ++i) {
        if (QAction* a = menu(QStringLiteral("mnuSelectRecentFile(%1)").arg(i).toLatin1().constData())) {
            EXPECT_NE(a->data().toString(), path) << i;
        }
    }
    EXPECT_FALSE(readAll(path).isEmpty()); // what was recorded stays
    EXPECT_TRUE(g.timer1().isEnabled());
}

// Design Tools pauses the run and opens the design-tools window over this one; a second time only the message.
// Closing the window then does not bring the main window back.
TEST_F(GDTCommands, DesignToolsOnceThenMessage) {
    int made = 0;
    launcher().registerWindow(ModuleId::DesignTools, [&made] {
        ++made;
        auto* d = new QWidget;
        d->setObjectName(QStringLiteral("frmZarkin"));
        return d;
    });
    procGDT& g = open();
    ASSERT_TRUE(menu("mnuNavigate(2)")->isEnabled());
    menu("mnuNavigate(2)")->trigger();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(shell().DesignToolsActive);
    EXPECT_FALSE(g.timer1().isEnabled());
    EXPECT_TRUE(g.toolbarButton(11)->isEnabled());
    QWidget* tools = launcher().existing(ModuleId::DesignTools);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());

    clickToolbar(11);
    QString text;
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
    menu("mnuNavigate(2)")->trigger();
    EXPECT_EQ(text, QStringLiteral("Design Tools Is Active"));
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(g.timer1().isEnabled()); // paused before the message

    g.close();
    flush();
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
    EXPECT_FALSE(shell().DesignToolsActive);
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// Paused, then Tasks > Change Process Disturbance and Done: the dialog's end restarts the run, the Tasks menu then
// puts back the pause it found, and the buttons show that real state.
TEST_F(WindowFixture, TasksMenuDialogKeepsThePause) {
    procGDT& g = open();
    clickToolbar(10);
    pushResponder(QStringLiteral("InputDialog"), [](QWidget& dlg) {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
    });
    menu("mnuParameters(3)")->trigger();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_FALSE(g.timer1().isEnabled());
    EXPECT_FALSE(g.toolbarButton(10)->isEnabled());
    EXPECT_TRUE(g.toolbarButton(11)->isEnabled());
    // The same from the running state: it runs on.
    clickToolbar(11);
    pushResponder(QStringLiteral("InputDialog"), platform::testing::cancelDialog());
    menu("mnuParameters(3)")->trigger();
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_TRUE(g.toolbarButton(10)->isEnabled());
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// The execution-speed dialog opens over the window at a tenth of the window's size in from its corner, with the run
// held (its size is its own fixed size: the window's 0.32 by 0.38 at the launch size); the toolbar's Edit File opens
// the editor with the run held as well.
TEST_F(WindowFixture, SpeedDialogAndEditFileHoldTheRun) {
    procGDT& g = open();
    form::setOuterRectTw(g, TwRect{600, 450, 12000, 8000});
    TwRect placed;
    bool heldDuring = false;
    pushResponder(QStringLiteral("frmSpeed"), [&](QWidget& dlg) {
        placed = form::outerRectTw(dlg);
        heldDuring = !w->timer1().isEnabled();
        platform::testing::cancelDialog()(dlg);
    });
    menu("mnuClockFunctions(1)")->trigger();
    EXPECT_TRUE(heldDuring);
    const TwRect me = form::outerRectTw(g);
    // Within a pixel (15 twips) after the round trip through whole pixels.
    EXPECT_NEAR(placed.L, me.L + 0.1 * me.W, 15);
    EXPECT_NEAR(placed.T, me.T + 0.1 * me.H, 15);
    EXPECT_TRUE(g.timer1().isEnabled());

    auto owned = std::make_unique<ListFiles>();
    ListFiles& files = *owned;
    g.setFiles(std::move(owned));
    clickToolbar(10);
    clickToolbar(8);
    EXPECT_EQ(files.edits, 1);
    EXPECT_FALSE(g.timer1().isEnabled()); // paused before, paused after
    EXPECT_TRUE(g.toolbarButton(11)->isEnabled());
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// The main window comes back in the closed window's state: maximized, or normal and centred at its start-up size.
TEST_F(WindowFixture, MainWindowReturnsInTheWindowsState) {
    for (const bool maximized : {true, false}) {
        SCOPED_TRACE(maximized);
        procGDT& g = open();
        if (maximized)
            g.showMaximized();
        g.close();
        flush();
        QWidget* main = launcher().existing(ModuleId::Main);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->isMaximized(), maximized);
        if (!maximized) {
            const TwRect r = form::outerRectTw(*main);
            const TwRect want = Launcher::centredMainRect();
            EXPECT_NEAR(r.L, want.L, 15); // one pixel
            EXPECT_NEAR(r.T, want.T, 15);
            EXPECT_NEAR(r.W, 10505, 15);
            EXPECT_NEAR(r.H, 8041, 15);
        }
    }
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// However Edit File ends, the window adds no message of its own (a failure was shown by the service that met it)
// and the run state comes back; the controller display is refreshed only when the command ran to its end.
TEST_F(WindowFixture, FileMenuOutcomes) {
    procGDT& g = open();
    auto owned = std::make_unique<ListFiles>();
    ListFiles& files = *owned;
    g.setFiles(std::move(owned));
    struct Case {
        FileOutcome outcome;
        bool refreshed;
    };
    for (const Case c :
         {Case{FileOutcome::Done, true}, Case{FileOutcome::Cancelled, false}, Case{FileOutcome::Failed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        files.editOutcome = c.outcome;
        g.controllerLabel()->setText(QStringLiteral("stale"));
        menu("mnuFile(2)")->trigger();
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        EXPECT_EQ(g.controllerLabel()->text() != QStringLiteral("stale"), c.refreshed);
        EXPECT_TRUE(g.timer1().isEnabled());
        EXPECT_TRUE(g.toolbarButton(10)->isEnabled());
    }
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// A stored PID opens in manual mode with the present output as its bias; the stored array keeps its type and bias
// until the window closes, when its type becomes manual.
TEST_F(WindowFixture, StoredControllerOpensInManual) {
    controllers().GDTController(6, 1) = 1;
    controllers().GDTController(2, 1) = 55.0;
    procGDT& g = open();
    EXPECT_EQ(Controller1().GetControllerType(), 0);
    ControllerArray running("running");
    Controller1().SaveControllerState(running);
    EXPECT_EQ(running(2, 1), 70.0);
    EXPECT_EQ(controllers().GDTController(6, 1), 1.0);
    EXPECT_EQ(controllers().GDTController(2, 1), 55.0);
    ticks(2);
    EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1)); // SP tracks PV in manual
    g.close();
    flush();
    EXPECT_EQ(controllers().GDTController(6, 1), 0.0);
    EXPECT_EQ(controllers().GDTController(2, 1), 55.0);
}

} // namespace
} // namespace corvane::test
