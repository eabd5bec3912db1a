// The gravity drained tanks window driven as a user drives it: launch, entry boxes, controller dialog, run commands,
// restarts, help and closing.
#include "CommonProc.h"
#include "ControllerArrayCells.h"
#include "GeneralFunctions.h"
#include "Help.h"
#include "StartupDefaults.h"
#include "StripChart.h"
#include "WindowFixture.h"

#include <QLabel>
#include <cmath>

namespace corvane::test {
namespace {

using platform::testing::answerMsgBox;
using platform::testing::cancelDialog;
using platform::testing::kMsgBox;
using platform::testing::pushResponder;

using GDTWindow = WindowFixture;

TEST_F(GDTWindow, LaunchFromTheMainWindowLoadsAndRuns) {
    procGDT& g = open();
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Gravity Drained Tank"));
    EXPECT_EQ(run().ProcessName, "Gravity Drained Tank");
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr); // the main window unloaded itself
    EXPECT_TRUE(shell().KeepValuesGDT);
    // The load's operating point: time 1 after the initialising step, PV = SP = 4, CO 70, D 2.
    EXPECT_EQ(el(PS::ProcessKind), 1.0);
    EXPECT_EQ(el(PS::SimTime), 1.0);
    EXPECT_EQ(el(PS::ProcessVariable1), 4.0);
    EXPECT_EQ(el(PS::SetPoint1), 4.0);
    EXPECT_EQ(el(PS::ControllerOutput1), 70.0);
    EXPECT_EQ(el(PS::Disturbance1), 2.0);
    EXPECT_EQ(el(PS::NoiseSpan1), 0.5);
    EXPECT_EQ(run().HiAlarm1, 9.0);
    EXPECT_EQ(run().SetPoint1Min, 0.5);
    EXPECT_EQ(run().YUnit, "m");
    EXPECT_EQ(Controller1().GetControllerType(), 0);
    EXPECT_EQ(g.stripChart().data().pointsToGraph(), 100);
    EXPECT_EQ(run().StripDecimation, 20);
    // Running: the timer on, Pause enabled, Continue disabled; the status bar names the controller.
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_TRUE(g.toolbarButton(10)->isEnabled());
    EXPECT_FALSE(g.toolbarButton(11)->isEnabled());
    EXPECT_EQ(g.controllerLabel()->text(), QStringLiteral("Manual Mode"));
    EXPECT_EQ(g.fileLabel()->text(), QStringLiteral("File Storage:  OFF"));
    EXPECT_EQ(menu("mnuHistory(0)")->text(), QStringLiteral("Last 15 mins"));
    EXPECT_EQ(menu("mnuHistory(3)")->text(), QStringLiteral("Last 250 mins"));
    EXPECT_TRUE(menu("mnuHistory(1)")->isChecked());
    // Manual mode: the set-point box is hidden and the output box is open.
    EXPECT_FALSE(g.entrySetPoint()->isVisible());
    EXPECT_FALSE(g.entryU()->isReadOnly());

    // The first tick: ten samples of one step, the clock at 11 s, SP following PV.
    EXPECT_EQ(ticks(1), 1);
    EXPECT_EQ(el(PS::SimTime), 11.0);
    EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1));
    EXPECT_EQ(g.clockLabel()->text(), QStringLiteral("Time:  0:11  Min:Sec"));
}

TEST_F(GDTWindow, DisplayValuesFormatsAndAlarms) {
    procGDT& g = open();
    g.UpdateGUI(); // the load leaves the time at 1.0
    EXPECT_EQ(g.clockLabel()->text(), QStringLiteral("Time:  0:01  Min:Sec"));
    el(PS::ControllerOutput1) = 100.0;
    el(PS::Disturbance1) = 2.0;
    el(PS::SetPoint1) = 4.0;
    g.UpdateGUI();
    EXPECT_EQ(g.entryU()->text(), QStringLiteral("   100.0"));
    EXPECT_EQ(g.entryDist()->text(), QStringLiteral("     2.0"));
    EXPECT_EQ(g.entrySetPoint()->text(), QStringLiteral("    4.00"));

    // Clock: 125 s is 2:05, 3600 s is 60:00; 59.6 s rounds to a whole minute before splitting.
    const std::pair<double, const char*> clocks[] = {
        {125.0, "Time:  2:05  Min:Sec"}, {3600.0, "Time:  60:00  Min:Sec"}, {59.6, "Time:  1:00  Min:Sec"}};
    for (const auto& [t, text] : clocks) {
        el(PS::SimTime) = t;
        g.UpdateGUI();
        EXPECT_EQ(g.clockLabel()->text(), QString::fromLatin1(text)) << t;
    }

    // Alarm colours: a PV on the limit is normal, beyond it red with white text.
    const std::pair<double, bool> alarms[] = {{9.0, false}, {9.001, true}, {1.0, false}, {0.999, true}};
    for (const auto& [pv, alarm] : alarms) {
        el(PS::ProcessVariable1) = pv;
        g.UpdateGUI();
        const QColor back = g.levelLabel()->palette().color(QPalette::Window);
        const QColor text = g.levelLabel()->palette().color(QPalette::WindowText);
        EXPECT_EQ(back, alarm ? QColor(128, 0, 0) : QColor(192, 192, 192)) << pv;
        EXPECT_EQ(text, alarm ? QColor(255, 255, 255) : QColor(0, 0, 0)) << pv;
    }

    // Gauges: ten times the level, held within 9 .. 91.
    const std::pair<double, float> gauges[] = {{4.0, 40.0f}, {0.5, 9.0f}, {9.5, 91.0f}, {NAN, 9.0f}};
    for (const auto& [pv, shown] : gauges) {
        el(PS::ProcessVariable1) = pv;
        g.AnimateDrawing();
        EXPECT_EQ(g.bottomTank()->value(), shown) << pv;
    }
}

// A set point typed and entered: the set-point signal is cancelled, the simulation runs on, the next samples move
// the output, and after some hundreds of simulated seconds the level is at the new set point.
TEST_F(GDTWindow, SetPointStepUnderTheDefaultPID) {
    procGDT& g = open();
    noiseOff();
    switchController(1);
    ASSERT_EQ(Controller1().GetControllerType(), 1);
    EXPECT_TRUE(g.entrySetPoint()->isVisible());
    EXPECT_TRUE(g.entryU()->isReadOnly());
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_EQ(cell(controllers().GDTController, CA::ControllerType), 1.0);
    ticks(3);
    // The output box is locked in automatic mode: a key changes nothing and does not pause.
    const double locked = el(PS::ControllerOutput1);
    QTest::keyClick(g.entryU(), Qt::Key_5);
    EXPECT_EQ(el(PS::ControllerOutput1), locked);
    EXPECT_TRUE(g.timer1().isEnabled());

    run().SignalSettings(SS::SP1, SS::Mode) = 1; // a sine on the set point that the entry ends
    const double co = el(PS::ControllerOutput1);
    QTest::mouseClick(g.entrySetPoint(), Qt::LeftButton);
    EXPECT_FALSE(g.timer1().isEnabled()); // the click paused the run
    EXPECT_TRUE(g.toolbarButton(11)->isEnabled());
    QTest::keyClicks(g.entrySetPoint(), QStringLiteral("5"));
    QTest::keyClick(g.entrySetPoint(), Qt::Key_Return);
    EXPECT_EQ(el(PS::SetPoint1), 5.0);
    EXPECT_EQ(run().SignalSettings(SS::SP1, SS::Mode), 0.0);
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_TRUE(g.toolbarButton(10)->isEnabled());
    EXPECT_FALSE(g.toolbarButton(11)->isEnabled());

    ticks(1);
    EXPECT_GT(el(PS::ControllerOutput1), co); // reverse acting: a higher level asks for more inflow
    ticks(29);                                // 300 s after the step
    EXPECT_GT(el(PS::ProcessVariable1), 4.5);
    ticks(270); // 3000 s after the step: the loop settles with a time constant of about 600 s
    EXPECT_NEAR(el(PS::ProcessVariable1), 5.0, 0.01); // integral action leaves no offset; 0.01: settling left
    EXPECT_EQ(el(PS::SetPoint1), 5.0);
}

// Out of range on Enter: the range message names "Set Point", the box shows the old value, the run resumes.
TEST_F(GDTWindow, SetPointOutOfRange) {
    procGDT& g = open();
    switchController(1);
    QString text;
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
    enter(g.entrySetPoint(), QStringLiteral("12"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("The value you entered for the Set Point is : 12")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The Maximum Value permitted is: 10"))) << text.toStdString();
    EXPECT_EQ(el(PS::SetPoint1), 4.0);
    EXPECT_EQ(g.entrySetPoint()->text(), QStringLiteral("4.00"));
    EXPECT_TRUE(g.timer1().isEnabled());
}

// Typing into the disturbance box ends the disturbance's own signal at the key, not the output's.
TEST_F(GDTWindow, DisturbanceKeyCancelsOnlyItsOwnSignal) {
    procGDT& g = open();
    ticks(1);
    // A ramp moves the disturbance away from its rounded display; the output's table row is marked only.
    SignalTable& s = run().SignalSettings;
    s(SS::D1, SS::Mode) = 2;
    s(SS::D1, SS::RampRate) = 0.5;
    s(SS::D1, SS::RampFinalValue) = 10.0;
    Process::SetSignals(s);
    ticks(1);
    ASSERT_NE(el(PS::Disturbance1), 2.0);
    s(SS::CO1, SS::Mode) = 2;
    QTest::mouseClick(g.entryDist(), Qt::LeftButton);
    QTest::keyClicks(g.entryDist(), QStringLiteral("3"));
    EXPECT_FALSE(g.timer1().isEnabled());
    // The first key found the shown text no longer equal to the input; the signal ends once the value is taken.
    EXPECT_EQ(s(SS::D1, SS::Mode), 2.0);
    QTest::keyClick(g.entryDist(), Qt::Key_Return);
    EXPECT_EQ(el(PS::Disturbance1), 3.0);
    EXPECT_EQ(run().SignalSettings(SS::D1, SS::Mode), 0.0);
    EXPECT_EQ(run().SignalSettings(SS::CO1, SS::Mode), 2.0);
    EXPECT_TRUE(g.timer1().isEnabled());
}

// Manual mode: a new output typed into the output box moves the valve.
TEST_F(GDTWindow, ManualOutputEntry) {
    procGDT& g = open();
    enter(g.entryU(), QStringLiteral("80"));
    EXPECT_EQ(el(PS::ControllerOutput1), 80.0);
    ticks(5);
    EXPECT_NEAR(el(PS::ControllerOutput1), 80.0, 1e-9); // through the model's percent-to-flow conversion and back
    EXPECT_GT(el(PS::ProcessVariable1), 4.0);
}

// A double click on the disturbance box opens the forcing-signal dialog; after Cancel the table is handed to the
// model unchanged and the run goes on even when it was paused before.
TEST_F(GDTWindow, DisturbanceDialogCancelledStillRuns) {
    procGDT& g = open();
    clickToolbar(10);
    ASSERT_FALSE(g.timer1().isEnabled());
    const SignalTable before = run().SignalSettings;
    pushResponder(QStringLiteral("InputDialog"), cancelDialog());
    QTest::mouseDClick(g.entryDist(), Qt::LeftButton);
    EXPECT_EQ(run().SignalSettings, before);
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_TRUE(g.toolbarButton(10)->isEnabled());
    EXPECT_FALSE(g.toolbarButton(11)->isEnabled());
}

// Cancel in the controller dialog: no bump, the stored array equals the running controller's settings.
TEST_F(GDTWindow, ControllerDialogCancelCausesNoBump) {
    procGDT& g = open();
    noiseOff();
    switchController(1);
    enter(g.entrySetPoint(), QStringLiteral("5"));
    ticks(10);
    ControllerArray before("before");
    Controller1().SaveControllerState(before);
    const double integral = Controller1().IntegralSum;
    controllerDialog([](QWidget& dlg) { clickButton(dlg, "CancelBtn"); });
    ControllerArray after("after");
    Controller1().SaveControllerState(after);
    // The stored array is the running controller's settings, plus the dialog's outcome cell: 1 after Cancel.
    EXPECT_EQ(cell(controllers().GDTController, CA::DesignOutcome), 1.0);
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 10; ++j)
            if (!(i == 9 && j == 1)) {
                EXPECT_EQ(controllers().GDTController(i, j), after(i, j)) << "stored " << i << "," << j;
            }
    EXPECT_EQ(Controller1().IntegralSum, integral);
    EXPECT_EQ(Controller1().GetControllerType(), 1);
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 10; ++j)
            if (!(i == 9 && j == 1)) {
                EXPECT_EQ(after(i, j), before(i, j)) << i << "," << j;
            }
    EXPECT_TRUE(g.timer1().isEnabled());
}

// In manual mode the dialog offers the present output as the bias; a tuning implemented from the design tools is
// the starting point of the next opening only.
TEST_F(GDTWindow, ControllerDialogStartsFromBiasAndImplementedTuning) {
    procGDT& g = open();
    enter(g.entryU(), QStringLiteral("63.5"));
    cell(controllers().GDTController, CA::Gain) = 7.0;
    shell().ImplementPending1 = true;
    QString bias, gain;
    controllerDialog([&](QWidget& dlg) {
        bias = dlg.findChild<QLineEdit*>(QStringLiteral("txtBias"))->text();
        gain = dlg.findChild<QLineEdit*>(QStringLiteral("txtGain"))->text();
        clickButton(dlg, "CancelBtn");
    });
    EXPECT_EQ(CommonProc::ToNumber(bias.toStdString()), 63.5) << bias.toStdString();
    EXPECT_EQ(CommonProc::ToNumber(gain.toStdString()), 7.0) << gain.toStdString();
    EXPECT_FALSE(shell().ImplementPending1);
    EXPECT_EQ(el(PS::ControllerOutput1), 63.5); // no bump from the round trip
    EXPECT_TRUE(g.timer1().isEnabled());
}

// Keep-values restart in automatic mode: the process back at its start point, the set point at the PV the second
// model step gives, the controller type and the sample time kept.
TEST_F(GDTWindow, RestartKeepingValues) {
    procGDT& g = open();
    switchController(1);
    enter(g.entrySetPoint(), QStringLiteral("6"));
    el(PS::SampleTime) = 2.0;
    ticks(20);
    const QString clock = g.clockLabel()->text();
    menu("mnuSimulation(4)")->trigger();
    EXPECT_EQ(el(PS::SimTime), 0.01);
    // The restart writes the output, level and disturbance texts itself; the clock waits for the next tick.
    EXPECT_EQ(g.entryU()->text(), QStringLiteral("70.0"));
    EXPECT_EQ(g.entryDist()->text(), QStringLiteral("2.00"));
    EXPECT_EQ(g.levelLabel()->text(),
              QString::fromStdString(GeneralFunctions::FormatByMagnitude(el(PS::ProcessVariable1))));
    EXPECT_EQ(g.clockLabel()->text(), clock);
    EXPECT_EQ(el(PS::Disturbance1), 2.0);
    EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1));
    EXPECT_NEAR(el(PS::ProcessVariable1), 4.0, 0.3); // one model step from 4.0 (noise span 0.5)
    EXPECT_EQ(el(PS::SampleTime), 2.0);
    EXPECT_EQ(Controller1().GetControllerType(), 1);
    EXPECT_EQ(g.NextPlotTime(), 0.0);
    EXPECT_TRUE(g.timer1().isEnabled());
}

// A right click on the chart while running: the floating menu; Escape; the run continues.
TEST_F(GDTWindow, FloatingMenuKeepsTheRunState) {
    procGDT& g = open();
    // On the chart's drawing and on the schematic board, as the pointer reaches them.
    QWidget* drawing = g.stripChart().childAt(g.stripChart().width() / 2, g.stripChart().height() / 2);
    ASSERT_NE(drawing, nullptr);
    pushResponder(QStringLiteral("mnuFloatingMenu"), platform::testing::chooseMenuItem(QString()));
    QTest::mouseClick(drawing, Qt::RightButton);
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    // The floating menu's Pause and Continue are hidden; its commands hold the run while their dialog is open.
    EXPECT_FALSE(menu("mnuFloating1(1)")->isVisible());
    EXPECT_FALSE(menu("mnuFloating1(2)")->isVisible());
    clickToolbar(10);
    pushResponder(QStringLiteral("mnuFloatingMenu"), platform::testing::chooseMenuItem(QString()));
    QTest::mouseClick(g.part(QStringLiteral("TopTank")), Qt::RightButton);
    EXPECT_FALSE(g.timer1().isEnabled()); // a paused run stays paused
}

// Closing by the close box: the main window comes back, the stored controller is manual, no process runs.
TEST_F(GDTWindow, CloseBringsTheMainWindowBack) {
    procGDT& g = open();
    switchController(1);
    g.close();
    flush();
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    QWidget* main = launcher().existing(ModuleId::Main);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(cell(controllers().GDTController, CA::ControllerType), 0.0);
    EXPECT_EQ(cell(controllers().GDTController, CA::Gain), 4.0); // the tuning is kept
    EXPECT_EQ(el(PS::ProcessKind), 0.0);
}

TEST_F(GDTWindow, ReturnToMainScreenAndExit) {
    open();
    menu("mnuNavigate(6)")->trigger();
    flush();
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    EXPECT_NE(launcher().existing(ModuleId::Main), nullptr);
    open();
    w->menuItem(QStringLiteral("mnuExit"))->trigger();
    flush();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
}

// The controller dialog's repaint: one repaint however often it was asked for.
TEST_F(GDTWindow, RefreshTimerRepaintsOnce) {
    procGDT& g = open();
    const int before = g.boardRepaints();
    g.refreshTimer().setEnabled(true);
    g.refreshTimer().setEnabled(true);
    g.refreshTimer().fire();
    EXPECT_FALSE(g.refreshTimer().fire());
    EXPECT_EQ(g.boardRepaints(), before + 1);
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// Screenshots of the window running in manual mode, then in automatic mode after a set-point step.
TEST_F(WindowFixture, Screenshots) {
    procGDT& g = open();
    noiseOff();
    enter(g.entryU(), QStringLiteral("80"));
    ticks(40);
    g.refreshDisplay();
    screenshot(g, QStringLiteral("manual"));

    switchController(1);
    enter(g.entrySetPoint(), QStringLiteral("4.5"));
    ticks(80);
    g.refreshDisplay();
    screenshot(g, QStringLiteral("automatic"));
    EXPECT_TRUE(g.setPointCurveShown());
}

} // namespace
} // namespace corvane::test
