// The distillation column and multi-tank windows as the user opens them from the main window: load values, the
// trend pre-fill, history captions, the display refresh, entry boxes, Continue, the clock reset, both restarts,
// closing, the chart and caption sizing, and screenshots. Each test runs over both windows' rows, typed from the
// windows' design tables.
#include "CorvRecord.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "ListFiles.h"
#include "MIMOProcess.h"
#include "Pictures.h"
#include "SchematicBoard.h"
#include "SignalGenerator.h"
#include "StartupDefaults.h"
#include "StripChart.h"
#include "WindowFixture.h"
#include "procDistillation.h"
#include "procFourTanksProc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <cmath>
#include <memory>
#include <vector>

namespace corvane::test {
namespace {

// One row holds what the shared test bodies expect of one window. The rows are filled by position,
// so a new field must go into both at the same place: a double slipped in among its neighbours
// would still compile and shift every limit after it. The member pointers let one test body reach
// the stored arrays and keep flag that belong to its window.
struct TwoLoopRow {
    const char* name;
    ModuleId id;
    const char* caseItem;
    int kind;
    const char* caption;
    double T, noise1, noise2;
    double lowAlarm1, hiAlarm1, lowAlarm2, hiAlarm2;
    double sp1Min, sp1Max, sp2Min, sp2Max, d1Min, d1Max;
    const char *dUnit, *uUnit, *yUnit;
    // Applied as controllers().*(r.stored1), which yields a reference into the live state, so a
    // test that writes through it changes what the window loads next. A test that needs the
    // earlier content has to copy it first.
    ControllerArray ControllersState::*stored1;
    ControllerArray ControllersState::*stored2;
    bool ShellState::*keep;
    void (*defaults)();
    // The object name of the box bound to Disturbance1. It differs between the windows (txtDist in
    // the column, txtDist1 in the multi-tank), so tests look it up through the row.
    const char* dist1;
    // Menu captions in minutes. They follow from the sample time: 1000 samples at 1.0 give "Last
    // 1000 mins" and at 0.1 give "Last 100 mins"; 15000 samples at 0.1 give "Last 1500 mins".
    const char* history[4];
    // The restart values written before the second model call (PV1, CO1, D1).
    double restartPV1, restartCO1, restartD1;
};

// The numbers are typed in here and not read from the window classes, so a changed constant in a
// window shows up as a failing test. A deliberate change there has to be repeated here.
const TwoLoopRow kRows[] = {
    {"Column",
     ModuleId::Distillation,
     "mnuCase(11)",
     6,
     "Distillation Column",
     1.0,
     0.02,
     0.01,
     75,
     99,
     0.1,
     25,
     70,
     99,
     0.1,
     30,
     498,
     1246,
     "kgmol/min",
     " %",
     " %",
     &ControllersState::DistillationController1,
     &ControllersState::DistillationController2,
     &ShellState::KeepValuesDistillation,
     Startup::SetDistillationDefaults,
     "txtDist",
     {"Last 1000 mins", "Last 2000 mins", "Last 5000 mins", "Last 15000 mins"},
     94.46,
     50,
     596},
    {"MultiTank",
     ModuleId::FourTanks,
     "mnuCase(10)",
     9,
     "Multi-Tank Process",
     0.1,
     0.02,
     0.01,
     0.5,
     9.5,
     0.5,
     9.5,
     0.1,
     10,
     0.1,
     10,
     0,
     4,
     "L/min",
     "%",
     "m",
     &ControllersState::FourTanksController1,
     &ControllersState::FourTanksController2,
     &ShellState::KeepValuesFourTanks,
     Startup::SetFourTanksDefaults,
     "txtDist1",
     {"Last 100 mins", "Last 200 mins", "Last 500 mins", "Last 1500 mins"},
     3.45,
     61.5,
     1.0},
};

// Runs every test body once per row. The tests open their window themselves through openIt, so
// that a test can first prepare the stored arrays or the keep flag, which are read while the
// window loads.
class TwoLoopWindows : public WindowFixture, public ::testing::WithParamInterface<TwoLoopRow> {
  protected:
    // The base set-up comes first, then both windows are registered with the launcher whichever
    // row is running. openIt can then open either of them by its id and menu item.
    void SetUp() override {
        WindowFixture::SetUp();
        registerDistillation(launcher());
        registerFourTanks(launcher());
    }
    const TwoLoopRow& row() const { return GetParam(); }
    // Picks the branch for the expectations that the row does not carry. It compares the row's
    // process kind, so the row's name can change without moving a test to the other branch.
    bool column() const { return row().kind == PK::Column; }
    SimulationWindow& openIt() { return openWindow(row().id, row().caseItem); }
    // Goes through sw, the window opened last, so box and label are usable only after openIt. An
    // unknown name is not caught here and shows up where the result is used.
    QLineEdit* box(const char* name) { return sw->entryBox(QString::fromLatin1(name)); }
    QLabel* label(const char* name) { return sw->findChild<QLabel*>(QString::fromLatin1(name)); }
    // Edits a copy and loads the copy into the running controller, so the stored array keeps its
    // own type. Tests about the stored arrays therefore write the cell directly. The window does
    // not follow by itself: callers run UpdateControllerDisplay afterwards where the boxes have to
    // match the new type.
    static void setType(Controller& c, ControllerArray& stored, short type) {
        ControllerArray a = stored;
        cell(a, CA::ControllerType) = type;
        c.LoadControllerState(a);
    }
};

// Values typed into a design table are compared exactly. Values known here to a few decimals use
// EXPECT_NEAR with half a unit of the last decimal given, for example 47.9386 within 5e-5.
TEST_P(TwoLoopWindows, LoadSetsBothLoopsAndLimits) {
    const TwoLoopRow& r = row();
    SimulationWindow& w = openIt();
    const RunState& rs = run();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(r.caption));
    EXPECT_EQ(rs.ProcessName, r.caption);
    EXPECT_EQ(el(PS::ProcessKind), r.kind);
    EXPECT_EQ(el(PS::ControllerAction1), 1.0);
    // The same row value is expected for both elements, since each of these windows integrates
    // once per sample: 1.0 for the column and 0.1 for the multi-tank.
    EXPECT_EQ(el(PS::SampleTime), r.T);
    EXPECT_EQ(el(PS::IntegrationStep), r.T);
    EXPECT_EQ(el(PS::NoiseSpan1), r.noise1);
    EXPECT_EQ(el(PS::NoiseSpan2), r.noise2);
    EXPECT_EQ(el(PS::ControllerOutput1Min), 0.0);
    EXPECT_EQ(el(PS::ControllerOutput1Max), 100.0);
    EXPECT_EQ(el(PS::ControllerOutput2Min), 0.0);
    EXPECT_EQ(el(PS::ControllerOutput2Max), 100.0);
    EXPECT_EQ(rs.LowAlarm1, r.lowAlarm1);
    EXPECT_EQ(rs.HiAlarm1, r.hiAlarm1);
    EXPECT_EQ(rs.LowAlarm2, r.lowAlarm2);
    EXPECT_EQ(rs.HiAlarm2, r.hiAlarm2);
    EXPECT_EQ(el(PS::SetPointLimit1Min), r.sp1Min);
    EXPECT_EQ(el(PS::SetPointLimit1Max), r.sp1Max);
    EXPECT_EQ(el(PS::SetPointLimit2Min), r.sp2Min);
    EXPECT_EQ(el(PS::SetPointLimit2Max), r.sp2Max);
    EXPECT_EQ(rs.SetPoint2Min, r.sp2Min);
    EXPECT_EQ(rs.SetPoint2Max, r.sp2Max);
    EXPECT_EQ(el(PS::Disturbance1Min), r.d1Min);
    EXPECT_EQ(el(PS::Disturbance1Max), r.d1Max);
    EXPECT_EQ(rs.Dist1Min, r.d1Min);
    EXPECT_EQ(rs.DUnit, r.dUnit);
    EXPECT_EQ(rs.UUnit, r.uUnit);
    EXPECT_EQ(rs.YUnit, r.yUnit);
    // The second disturbance separates the windows. The column has minimum and maximum both 0, so
    // its range is the single value 0, while the multi-tank opens it from 0 to 4.
    if (column()) {
        EXPECT_EQ(el(PS::SetPoint1), 94.46);
        EXPECT_EQ(el(PS::SetPoint2), 2.57);
        EXPECT_EQ(el(PS::ControllerOutput1), 50.0);
        EXPECT_NEAR(el(PS::ControllerOutput2), 47.9386, 5e-5);
        EXPECT_NEAR(el(PS::Disturbance1), 595.945, 5e-4);
        EXPECT_EQ(el(PS::Disturbance2Min), 0.0);
        EXPECT_EQ(el(PS::Disturbance2Max), 0.0);
    } else {
        EXPECT_NEAR(el(PS::SetPoint1), 3.4563, 5e-5);
        // Exact equality on purpose: the set point has to be the process variable itself and not a
        // rounded constant near 3.4563, or a loop switched to automatic would start with a small
        // error.
        EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1));
        EXPECT_NEAR(el(PS::SetPoint2), 3.256, 5e-4);
        EXPECT_EQ(el(PS::ControllerOutput1), 61.5);
        EXPECT_EQ(el(PS::ControllerOutput2), 61.5);
        EXPECT_EQ(el(PS::Disturbance1), 1.0);
        EXPECT_EQ(el(PS::Disturbance2), 1.0);
        EXPECT_EQ(el(PS::Disturbance2Min), 0.0);
        EXPECT_EQ(el(PS::Disturbance2Max), 4.0);
        EXPECT_EQ(rs.Dist2Min, 0.0);
        EXPECT_EQ(rs.Dist2Max, 4.0);
        // The D2 forcing signal is centred on D2 as D1's is on D1.
        EXPECT_EQ(rs.SignalSettings(SS::D2, SS::SineMean), el(PS::Disturbance2));
        // Both means are checked because each kind of signal has its own centre. With D2 loaded as
        // 1.0, a mean left at another value would make the disturbance jump when the signal is
        // switched on.
        EXPECT_EQ(rs.SignalSettings(SS::D2, SS::PRBSMean), el(PS::Disturbance2));
    }
    // Both loops start in manual whatever type is stored, so a freshly opened window does not move
    // its outputs by itself.
    EXPECT_EQ(Controller1().GetControllerType(), CA::Manual);
    EXPECT_EQ(Controller2().GetControllerType(), CA::Manual);
    // The timer already runs when the window appears, which is why Pause is offered and Continue
    // is not. Tests that set process values by hand pause first for the same reason.
    EXPECT_TRUE(w.timer1().isEnabled());
    EXPECT_TRUE(w.toolbarButton(ToolIndex::Pause)->isEnabled());
    EXPECT_FALSE(w.toolbarButton(ToolIndex::Continue)->isEnabled());
    EXPECT_EQ(w.stripChart().data().pointsToGraph(), 100);
    EXPECT_EQ(rs.StripDecimation, 20);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menu(QStringLiteral("mnuHistory(%1)").arg(i).toLatin1().constData())->text(),
                  QString::fromLatin1(r.history[i]));
    // Every command is offered at load; Continue waits for a pause.
    for (int i : {ToolIndex::ClockFunctions, ToolIndex::Rescale, ToolIndex::History, ToolIndex::Plot, ToolIndex::Save,
                  ToolIndex::EditFile, ToolIndex::Navigate, ToolIndex::Help})
        EXPECT_TRUE(w.toolbarButton(i)->isEnabled()) << i;
    EXPECT_TRUE(menu("mnuSimulation(4)")->isEnabled());
    EXPECT_TRUE(menu("mnuClockFunctions(0)")->isEnabled());
    EXPECT_TRUE(menu("mnuHelp(0)")->isEnabled());
}

// Kept: the stored tuning with manual mode and the present output as bias in the loaded controller only. Not kept:
// the defaults routine first.
TEST_P(TwoLoopWindows, KeepFlagDecidesStoredOrDefaults) {
    // The first half shows that stored tuning reaches the running controller, the second that the
    // defaults restart replaces it. Loop 2 is used throughout, which also shows that the second
    // array is not forgotten.
    const TwoLoopRow& r = row();
    ControllersState& cs = controllers();
    // Starts from the defaults so that the type and the gain of 3.5 are the only differences. They
    // mark the stored array as the source of whatever the controller holds later.
    r.defaults();
    cell(cs.*(r.stored2), CA::ControllerType) = CA::PID;
    cell(cs.*(r.stored2), CA::Gain) = 3.5;
    // A snapshot taken before loading. It still says PID, so the later comparison fails if the
    // load writes the manual mode or the new bias back into the stored array.
    const ControllerArray stored2 = cs.*(r.stored2);
    shell().*(r.keep) = true;
    openIt();
    EXPECT_EQ(Controller2().GetControllerType(), CA::Manual);
    // The controller's state is read out into an array of its own. Reading it into the stored
    // array would overwrite the very content that is compared below.
    ControllerArray running("running");
    Controller2().SaveControllerState(running);
    EXPECT_EQ(cell(running, CA::Bias), el(PS::ControllerOutput2));
    EXPECT_EQ(cell(running, CA::Gain), 3.5);
    EXPECT_EQ(cs.*(r.stored2), stored2);
    // The first window has to be closed and its pending events worked off before the same module
    // is opened again, otherwise the second openIt could meet the old window.
    sw->close();
    flush();

    // The main window sets the keep flag at launch; the defaults restart is the way to the defaults.
    cell(cs.*(r.stored2), CA::Gain) = 3.5;
    openIt();
    menu("mnuSimulation(5)")->trigger();
    // The copy must be taken before r.defaults() rewrites the same array. Without it the
    // comparison below would set the defaults against themselves and could not fail.
    ControllerArray afterRestart = cs.*(r.stored2);
    r.defaults();
    EXPECT_EQ(afterRestart, cs.*(r.stored2));
    // The defaults restart has to leave the flag set, so that opening the window or restarting it
    // later keeps the values in place then.
    EXPECT_TRUE(shell().*(r.keep));
}

// The recorder ring holds 15000 start-up records before the first tick: times 1 .. 15000, D2 0 or element 34.
TEST_P(TwoLoopWindows, TrendPrefill) {
    // No tick is fired between opening and reading, so whatever comes back was written by the
    // window's start-up.
    openIt();
    // Room for 8 curves of 3750 rows, 30000 floats for each axis. The curves lie one after
    // another, so row i of curve c, counted from 0, is at c * 3750 + i.
    std::vector<float> X(30000), Y(30000);
    double now = 15000.0, dt = 1.0;
    XYDIST(&now, &dt, X.data(), Y.data());
    // The recorder hands out floats, so the expected value is narrowed the same way. The double
    // 94.46 is not equal to its float, and a direct comparison would fail on rounding alone.
    const float sp1 = static_cast<float>(el(PS::SetPoint1));
    const float d2 = column() ? 0.0f : static_cast<float>(el(PS::Disturbance2));
    // Curves: SP1, PV1, CO1, SP2, PV2, CO2, D1, D2, 3750 rows each.
    for (int i = 0; i < 3750; i += 500) {
        // Eight rows are sampled, 0 to 3500 in steps of 500. SP1 is curve 0. D2 is curve 7 and
        // starts at 26250, so the last index read is 29750, inside the 30000.
        ASSERT_EQ(Y[static_cast<std::size_t>(i)], sp1) << i;
        ASSERT_EQ(Y[static_cast<std::size_t>(7 * 3750 + i)], d2) << i;
    }
}

// Writes process values straight into the state, calls UpdateGUI and reads the texts back. The
// model does not run in between, so each text depends on the written value alone.
TEST_P(TwoLoopWindows, DisplayRefresh) {
    SimulationWindow& w = openIt();
    // Stops the timer so that no tick can replace the values set by hand before they are read from
    // the boxes.
    clickToolbar(ToolIndex::Pause);
    struct Case {
        double time, pv1, sp1, d1, co1;
        const char *clock, *y1, *sp, *dist, *u1;
        bool alarm;
    };
    // The first case of each window puts PV1 exactly on the high alarm (99.0 and 9.5) and expects
    // no alarm; the second goes 0.05 above and expects one, so the limit itself is still normal.
    // The clock drops the fraction: 10.99 shows 10 and 0.5 shows 0. Box texts are right-aligned to
    // eight characters, which 123456.7 fills completely.
    const std::vector<Case> cases =
        column()
            ? std::vector<Case>{{10.99, 99.0, 94.46, 595.945, 50.0, "Time:  10  Min", "99.0", "    94.5", "     596",
                                 "    50.0", false},
                                {10.99, 99.05, 94.46, 595.945, 123456.7, "Time:  10  Min", "99.1", "    94.5",
                                 "     596", "123456.7", true}}
            : std::vector<Case>{
                  {10.99, 9.5, 2.25, 1.0, 50.0, "Time:  10  Min", "9.50", "    2.25", "     1.0", "    50.0", false},
                  {0.5, 9.55, 2.25, 1.0, 50.0, "Time:  0  Min", "9.55", "    2.25", "     1.0", "    50.0", true}};
    // Each case writes all five elements, so its result does not depend on the case before it and
    // cases can be added or reordered.
    for (const Case& c : cases) {
        el(PS::SimTime) = c.time;
        el(PS::ProcessVariable1) = c.pv1;
        el(PS::SetPoint1) = c.sp1;
        el(PS::Disturbance1) = c.d1;
        el(PS::ControllerOutput1) = c.co1;
        w.UpdateGUI();
        SCOPED_TRACE(c.y1);
        EXPECT_EQ(w.clockLabel()->text(), QString::fromLatin1(c.clock));
        EXPECT_EQ(label("lblY1")->text(), QString::fromLatin1(c.y1));
        EXPECT_EQ(box("txtSetPoint1")->text(), QString::fromLatin1(c.sp));
        // The set-point box of the DMC display gets the same text although the loop is in manual
        // and that box is hidden. It is then already current when the display switches over.
        EXPECT_EQ(box("txtSetpointDMC1")->text(), QString::fromLatin1(c.sp));
        EXPECT_EQ(box(row().dist1)->text(), QString::fromLatin1(c.dist));
        EXPECT_EQ(box("txtU1")->text(), QString::fromLatin1(c.u1));
        const QPalette p = label("lblY1")->palette();
        // Background and text colour change together. Checking the pair catches a label that turns
        // dark red but keeps its black text.
        EXPECT_EQ(p.color(QPalette::Window), c.alarm ? QColor(128, 0, 0) : QColor(192, 192, 192));
        EXPECT_EQ(p.color(QPalette::WindowText), c.alarm ? QColor(255, 255, 255) : QColor(0, 0, 0));
    }
    if (column()) {
        // Flows of this size are shown without decimals, so 828.2 becomes 828.
        el(PS::ManipulatedFlow1) = 828.2;
        w.UpdateGUI();
        EXPECT_EQ(label("lblUManip1In")->text(), QStringLiteral("828"));
    } else {
        // The tanks' gauges: 10 x level held within 9 .. 91.
        const std::pair<double, double> levels[] = {{0.5, 9}, {9.5, 91}, {5, 50}};
        // Level 0.5 gives 5 and is raised to 9, level 9.5 gives 95 and is lowered to 91, level 5
        // gives 50 and passes unchanged. The two gauges read different elements, so both are set
        // before AnimateDrawing.
        for (const auto& [level, value] : levels) {
            el(PS::ProcessVariable1) = level;
            el(PS::AuxValue6) = level;
            w.AnimateDrawing();
            EXPECT_EQ(w.findChild<platform::Gauge*>(QStringLiteral("BottomTank(0)"))->value(), value);
            EXPECT_EQ(w.findChild<platform::Gauge*>(QStringLiteral("TopTank(0)"))->value(), value);
        }
    }
}

// A new SP2 ends its own forcing signal alone; an unchanged set point calls no hand-over; a typed output cancels at
// the first key that makes the text differ from the value.
TEST_P(TwoLoopWindows, EntryBoxesCancelTheirOwnSignals) {
    // The six forcing signals are all switched on first, so that one cancelled by mistake is as
    // visible as one left running. Counting the hand-overs shows whether the model was told
    // exactly once.
    SimulationWindow& w = openIt();
    int handOvers = 0;
    // The setter returns the hand-off it replaces, so installing an empty one is how the built-in
    // is obtained. It is needed twice: the counting wrapper forwards to it, and the end of the
    // test puts it back.
    SignalGenerator::SignalHandOff builtIn = SignalGenerator::setSignalHandOff(row().kind, {});
    SignalGenerator::setSignalHandOff(row().kind, [&](SignalTable& t) {
        ++handOvers;
        builtIn(t);
    });
    RunState& rs = run();
    // The set-point box belongs to automatic mode, so loop 2 is switched to PID before anything is
    // typed. The refresh after it brings the boxes in line with the new type.
    setType(Controller2(), controllers().*(row().stored2), CA::PID);
    w.UpdateControllerDisplay();
    for (int r = 1; r <= 6; ++r)
        rs.SignalSettings(r, SS::Mode) = 1;
    // Enter takes back the text on show. If the box rounded the stored value, the unchanged text
    // would count as a new set point and end the signal, so a value without further decimals is
    // used.
    el(PS::SetPoint2) = 2.0; // a set point its box shows exactly
    w.UpdateGUI();
    // Reset after the set-up, so that only hand-overs caused by the keys below are counted.
    handOvers = 0;
    // The unchanged set point entered again: nothing is handed over.
    QLineEdit* sp2 = box("txtSetPoint2");
    QTest::mouseClick(sp2, Qt::LeftButton);
    QTest::keyClick(sp2, Qt::Key_Return);
    EXPECT_EQ(handOvers, 0);
    // Inside both set-point ranges (0.1 to 30 and 0.1 to 10) and different from the 2.0 set above,
    // so it is accepted and counts as a change.
    const double newSp = column() ? 3.0 : 4.0;
    enter(sp2, QString::number(newSp));
    EXPECT_EQ(el(PS::SetPoint2), newSp);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(rs.SignalSettings(r, SS::Mode), r == SS::SP2 ? 0 : 1) << r;
    EXPECT_EQ(handOvers, 1);
    // Entering a value must leave the simulation running, whatever the click into the box did to
    // the timer.
    EXPECT_TRUE(w.timer1().isEnabled());

    // CO1 50.0: "6" leaves "50.0" on show before it, "0" sees "6" (the user replaces the value); the signal goes on
    // until Enter takes 60, and ends then, handed over once.
    el(PS::ControllerOutput1) = 50.0;
    // Brings 50.0 into the box, because typing is compared with the value on show and the old text
    // would make the first key count differently.
    w.UpdateGUI();
    QLineEdit* u1 = box("txtU1");
    QTest::mouseClick(u1, Qt::LeftButton);
    // The count starts again after the click, so the later total of one belongs to Enter and not
    // to taking the focus.
    handOvers = 0;
    QTest::keyClick(u1, Qt::Key_6);
    QTest::keyClick(u1, Qt::Key_0);
    EXPECT_EQ(rs.SignalSettings(SS::CO1, SS::Mode), 1);
    EXPECT_EQ(handOvers, 0);
    QTest::keyClick(u1, Qt::Key_Return);
    EXPECT_EQ(el(PS::ControllerOutput1), 60.0);
    EXPECT_EQ(rs.SignalSettings(SS::CO1, SS::Mode), 0);
    EXPECT_EQ(handOvers, 1);
    // The installed wrapper refers to handOvers and builtIn, which end with this test. Left in
    // place, the next hand-over for this kind would call through dangling references.
    SignalGenerator::setSignalHandOff(row().kind, builtIn);
}

// The guards by the loop's type and the forcing dialog's title per window.
TEST_P(TwoLoopWindows, EntryGuardsAndDialogTitles) {
    // The window opens with both loops in manual, so the set-point guard is tried first. Loop 1
    // then goes to PID, which turns the guards round: the output box is locked and the set point
    // is open.
    SimulationWindow& w = openIt();
    QString message;
    // The answer is queued before the double click because the message box is modal: the call does
    // not return until something closes it. The responder stores the text in message on the way.
    platform::testing::pushResponder(platform::testing::kMsgBox,
                                     platform::testing::answerMsgBox(platform::MsgResult::OK, &message));
    w.entryDblClick(QStringLiteral("txtSetPoint1"));
    EXPECT_EQ(message, QStringLiteral("Setpoint cannot be changed when the controller is in manual mode"));
    // An automatic loop's output box: no pause, no dialog.
    setType(Controller1(), controllers().*(row().stored1), CA::PID);
    // Applies the new type to the boxes. Until it runs, txtU1 would still behave as the output box
    // of a manual loop.
    w.UpdateControllerDisplay();
    QTest::mouseClick(box("txtU1"), Qt::LeftButton);
    EXPECT_TRUE(w.timer1().isEnabled());
    QTest::mouseDClick(box("txtU1"), Qt::LeftButton);
    EXPECT_TRUE(w.timer1().isEnabled());
    // The dialog's title: "Set Point 1" in the multi-tank, "Set Point" in the column; cancelled on a paused
    // window, which then runs.
    clickToolbar(ToolIndex::Pause);
    QString title;
    // Reads the title while the dialog still exists, then passes the dialog on to the ready-made
    // cancelling responder. Both happen inside the double click below, so title is filled when
    // that call returns.
    platform::testing::pushResponder(QStringLiteral("InputDialog"), [&title](QWidget& dlg) {
        title = dlg.windowTitle();
        platform::testing::cancelDialog()(dlg);
    });
    w.entryDblClick(QStringLiteral("txtSetPoint1"));
    EXPECT_TRUE(title.startsWith(column() ? QStringLiteral("Set Point") : QStringLiteral("Set Point 1")))
        << title.toStdString();
    // Cancelling resumes the simulation even though it had been paused by hand before the dialog
    // opened.
    EXPECT_TRUE(w.timer1().isEnabled());
    EXPECT_TRUE(w.toolbarButton(ToolIndex::Pause)->isEnabled());
}

// Enter and Continue refuse a value out of range under the box's name; the column's feed minimum is 498.
TEST_P(TwoLoopWindows, RangeChecks) {
    // Covers both ways a typed value is taken: Enter on the disturbance box, in the column only,
    // and Continue on the second output box in both windows.
    SimulationWindow& w = openIt();
    std::vector<QString> messages;
    // Wraps the standard answer so that each message is appended to the list. The same callable
    // can be queued several times, and the list length tells how many boxes appeared.
    auto answer = [&messages](QWidget& m) {
        QString text;
        platform::testing::answerMsgBox(platform::MsgResult::OK, &text)(m);
        messages.push_back(text);
    };
    QLineEdit* d1 = box(row().dist1);
    if (column()) {
        platform::testing::pushResponder(platform::testing::kMsgBox, answer);
        // Just 0.1 below the minimum. The message has to name the box and show the limit with one
        // decimal, 498.0.
        enter(d1, QStringLiteral("497.9"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Disturbance"))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("498.0"))) << messages[0].toStdString();
        // The limit itself is accepted, so the range includes its ends. The message count is still
        // 1 after this entry and the next, which shows that neither raised a box.
        enter(d1, QStringLiteral("498"));
        EXPECT_EQ(el(PS::Disturbance1), 498.0);
        enter(d1, QStringLiteral("499"));
        EXPECT_EQ(el(PS::Disturbance1), 499.0);
        EXPECT_EQ(messages.size(), 1u);
    }
    // Continue with an out-of-range typed output: the message under the Continue label, the value kept, running.
    const double co2 = el(PS::ControllerOutput2);
    QLineEdit* u2 = box("txtU2");
    QTest::mouseClick(u2, Qt::LeftButton);
    // Typed without Enter, so the value is still pending in the box when Continue is clicked. The
    // loop is in manual, so its output box is the one to be committed, and 150 is above the
    // maximum of 100.
    QTest::keyClicks(u2, QStringLiteral("150"));
    platform::testing::pushResponder(platform::testing::kMsgBox, answer);
    clickToolbar(ToolIndex::Continue);
    ASSERT_FALSE(messages.empty());
    // The last message is read, not the first: in the column the list already holds the one from
    // the disturbance box, in the multi-tank it was empty until now.
    EXPECT_TRUE(messages.back().contains(QStringLiteral("Controller Output 2"))) << messages.back().toStdString();
    EXPECT_EQ(el(PS::ControllerOutput2), co2);
    // A refused value does not hold the simulation back. Continue goes on with the output as it
    // was.
    EXPECT_TRUE(w.timer1().isEnabled());
}

// Gives the two loops different types, so that one click on Continue has to take the set point
// from loop 1 and the output from loop 2.
TEST_P(TwoLoopWindows, ContinueCommitsByLoopType) {
    SimulationWindow& w = openIt();
    const double sp1 = el(PS::SetPoint1);
    setType(Controller1(), controllers().*(row().stored1), CA::PID);
    w.UpdateControllerDisplay();
    // Continue is disabled while the timer runs, so the pause has to come before the click on it.
    clickToolbar(ToolIndex::Pause);
    QLineEdit* s = box("txtSetPoint1");
    // Inside each window's range (70 to 99 and 0.1 to 10) and clearly away from the loaded set
    // point, 94.46 or about 3.456, so a commit that did not happen cannot pass.
    const double typed = column() ? 90.0 : 5.0;
    // Clears the box so that the keys form the whole number. In Qt setText also resets the
    // modified mark, and the key strokes set it again, which makes the box count as typed into.
    s->setText(QString());
    QTest::keyClicks(s, QString::number(typed));
    QLineEdit* u2 = box("txtU2");
    u2->setText(QString());
    QTest::keyClicks(u2, QStringLiteral("40"));
    clickToolbar(ToolIndex::Continue);
    EXPECT_EQ(el(PS::SetPoint1), typed);
    EXPECT_NE(el(PS::SetPoint1), sp1);
    EXPECT_EQ(el(PS::ControllerOutput2), 40.0);
    EXPECT_TRUE(w.timer1().isEnabled());
}

TEST_P(TwoLoopWindows, ClockResetKeepsPause) {
    SimulationWindow& w = openIt();
    // A few ticks first, so that the clock and the chart have something to reset.
    ticks(3);
    clickToolbar(ToolIndex::Pause);
    menu("mnuClockFunctions(0)")->trigger();
    EXPECT_EQ(el(PS::SimTime), 1.0);
    EXPECT_EQ(w.NextPlotTime(), 0.0);
    EXPECT_EQ(w.clockLabel()->text(), QStringLiteral("Time:  1  Min"));
    // The data object is held by reference, so it shows the state after the reset. The visible
    // time labels are blanked to a single space, not to an empty text.
    const auto& d = w.stripChart().data();
    for (int i = d.firstVisiblePoint(); i < plot::StripChartData::points(); ++i)
        ASSERT_EQ(d.label(i), " ") << i;
    // The reset is not allowed to restart a paused simulation.
    EXPECT_FALSE(w.timer1().isEnabled());
}

// Keep-values restart while paused: still paused, time 0.1, an automatic loop keeps its type with SP = PV.
TEST_P(TwoLoopWindows, RestartKeepingValues) {
    const TwoLoopRow& r = row();
    SimulationWindow& w = openIt();
    setType(Controller1(), controllers().*(r.stored1), CA::PID);
    setType(Controller2(), controllers().*(r.stored2), CA::PID);
    w.UpdateControllerDisplay();
    // Without noise the process variables repeat exactly, so the set points can be compared with
    // them for equality and PV1 can be held to within 1e-3.
    el(PS::NoiseSpan1) = el(PS::NoiseSpan2) = 0.0;
    ticks(5);
    clickToolbar(ToolIndex::Pause);
    menu("mnuSimulation(4)")->trigger();
    EXPECT_FALSE(w.timer1().isEnabled());
    // The same 0.1 is expected of both windows, although the column samples at 1.0. It is a
    // starting value and not one sample time.
    EXPECT_EQ(el(PS::SimTime), 0.1);
    EXPECT_EQ(Controller1().GetControllerType(), CA::PID);
    EXPECT_EQ(Controller2().GetControllerType(), CA::PID);
    EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1));
    EXPECT_EQ(el(PS::SetPoint2), el(PS::ProcessVariable2));
    // In the column this is the rounded 596, not the 595.945 found after loading, so the check
    // tells a restart from a window that merely kept its old disturbance.
    EXPECT_EQ(el(PS::Disturbance1), r.restartD1);
    if (!column()) {
        EXPECT_NEAR(el(PS::ProcessVariable1), 3.4563, 1e-3); // the model's own, not the 3.45 written
    }
    // The timer is stopped, so no tick refreshes the texts. They match only if the restart itself
    // updates the display.
    EXPECT_EQ(label("lblY1")->text(),
              QString::fromStdString(GeneralFunctions::FormatByMagnitude(el(PS::ProcessVariable1))));
    EXPECT_EQ(box("txtU2")->text(),
              QString::fromStdString(GeneralFunctions::FormatByMagnitude(el(PS::ControllerOutput2))));
}

TEST_P(TwoLoopWindows, RestartWithDefaultsRuns) {
    const TwoLoopRow& r = row();
    SimulationWindow& w = openIt();
    // Spoils one stored value so that the arrays can agree at the end only if the restart ran the
    // defaults routine.
    cell(controllers().*(r.stored1), CA::Gain) = 9.0;
    clickToolbar(ToolIndex::Pause);
    menu("mnuSimulation(5)")->trigger();
    // Copied before r.defaults() fills the same array again, so two separate results are compared.
    ControllerArray after = controllers().*(r.stored1);
    r.defaults();
    EXPECT_EQ(after, controllers().*(r.stored1));
    EXPECT_TRUE(shell().*(r.keep));
    // Unlike the keep-values restart, this one starts the simulation even if it was paused before.
    EXPECT_TRUE(w.timer1().isEnabled());
    EXPECT_TRUE(w.toolbarButton(ToolIndex::Pause)->isEnabled());
}

// The types are written straight into the stored arrays, because those are what closing has to
// change. The gain of 4.25 shows that only the mode is put back and the tuning survives for the
// next opening.
TEST_P(TwoLoopWindows, ClosingPutsBothStoredLoopsInManual) {
    const TwoLoopRow& r = row();
    openIt();
    cell(controllers().*(r.stored1), CA::ControllerType) = CA::PID;
    cell(controllers().*(r.stored2), CA::ControllerType) = CA::PID;
    cell(controllers().*(r.stored2), CA::Gain) = 4.25;
    // States that no recording is in progress, so closing has no live-data file to deal with and
    // the path has to come out unchanged.
    shell().LiveDataPath = "NoneSelected";
    sw->close();
    flush();
    EXPECT_EQ(cell(controllers().*(r.stored1), CA::ControllerType), CA::Manual);
    EXPECT_EQ(cell(controllers().*(r.stored2), CA::ControllerType), CA::Manual);
    EXPECT_EQ(cell(controllers().*(r.stored2), CA::Gain), 4.25);
    EXPECT_EQ(el(PS::ProcessKind), 0.0);
    EXPECT_FALSE(shell().DesignToolsActive);
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    EXPECT_TRUE(launcher().instance(ModuleId::Main)->isVisible());
}

// The strip chart takes its share of the outer width from top 801 down to the status bar; the four captions sit
// at 1/8, 3.4/8, 5.2/8 and 7/8 of the chart's height, each pushed below the one above.
TEST_P(TwoLoopWindows, Sizing) {
    // Compares the geometry with the layout rule worked out again here, in twips. A pixel is 15
    // twips, as the 15-pixel arrows of 225 show.
    SimulationWindow& w = openIt();
    form::setOuterRectTw(w, TwRect{0, 0, 11000, 7110});
    QCoreApplication::processEvents();
    // Measures the real widgets, whose positions are whole pixels, and converts them back to
    // twips. A misspelt name would dereference null.
    auto rectOf = [&w](const char* name) {
        return toTwRect(w.findChild<QWidget*>(QString::fromLatin1(name))->geometry());
    };
    const TwRect chart = rectOf("StripChart");
    const TwRect inner = rectOf("central");
    const TwRect outer = form::outerRectTw(w);
    // Two pixels. The rule gives fractions of a pixel, and a position and a size can each be
    // rounded once on the way to the widget.
    constexpr double kTol = 30.0;
    EXPECT_NEAR(chart.T, 801, kTol);
    // The chart yields to its schematic: the desk holds the whole board with room at either side.
    const double board = rectOf("picDrawingBoard").W;
    const double room = 2 * SimulationWindow::kBoardClearance;
    // With an outer width of about 11000 this is 5280 for the column and 4950 for the multi-tank.
    // It is an upper bound: the next check takes the smaller of it and what the board and its
    // clearance leave free.
    const double share = outer.W * (column() ? 0.48 : 0.45);
    EXPECT_NEAR(chart.W, std::min(share, inner.W - chart.L - board - room), kTol);
    EXPECT_LE(board + room, rectOf("picDrawingDesk").W + kTol);
    // The chart ends 360 twips above the bottom of the central area, which leaves the strip for
    // the status bar.
    EXPECT_NEAR(chart.T + chart.H, inner.H - 360, kTol);
    const double H = chart.H;
    // Far below any real position, so the first caption is not pushed down by a neighbour that
    // does not exist.
    double above = -1e9;
    const double fractions[] = {1.0 / 8, 3.4 / 8, 5.2 / 8, 7.0 / 8};
    for (int i = 0; i < 4; ++i) {
        const TwRect c = rectOf(QStringLiteral("imgYLabel%1").arg(i + 1).toLatin1().constData());
        // Each caption is centred on its fraction of the height, hence the half height taken off.
        // Only the first is measured from the chart's top; the other three leave that offset out,
        // and the multi-tank's second sits 50 lower.
        double want = (i == 0 ? chart.T : 0.0) + H * fractions[i] - c.H / 2 + (i == 1 && !column() ? 50.0 : 0.0);
        // A caption may not start above the bottom edge of the one before it, so on a low chart
        // the row closes up without overlapping.
        want = std::max(want, above);
        EXPECT_NEAR(c.T, want, kTol) << i;
        EXPECT_NEAR(c.L, 0.0, kTol);
        const double heights[] = {690, 795, 720, 795};
        EXPECT_EQ(c.H, column() ? 765.0 : heights[i]);
        // The measured bottom is carried on, not the computed one, so rounding in one caption does
        // not build up in the next expectation.
        above = c.T + c.H;
    }
    // Too short: the chart keeps 360; too narrow: the desk goes and comes back.
    form::setOuterRectTw(w, TwRect{0, 0, 11000, 1000});
    QCoreApplication::processEvents();
    EXPECT_NEAR(rectOf("StripChart").H, 360, kTol);
    form::setOuterRectTw(w, TwRect{0, 0, 300, 7110});
    QCoreApplication::processEvents();
    // isVisibleTo asks whether the desk itself was hidden relative to the window, independently of
    // whether the window is on screen.
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("picDrawingDesk"))->isVisibleTo(&w));
    form::setOuterRectTw(w, TwRect{0, 0, 11000, 7110});
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("picDrawingDesk"))->isVisibleTo(&w));
    EXPECT_GE(rectOf("picDrawingBoard").L, 0.0);
}

// Produces pictures to look at and makes no checks of its own. The first is taken in manual after
// 60 ticks, the second under PID after a set-point change.
TEST_P(TwoLoopWindows, Screenshots) {
    SimulationWindow& w = openIt();
    form::setOuterRectTw(w, TwRect{0, 0, 11000, 7110});
    QCoreApplication::processEvents();
    ticks(60);
    w.refreshDisplay();
    screenshot(w, QString::fromLatin1(row().name) + QStringLiteral("_manual"));
    setType(Controller1(), controllers().*(row().stored1), CA::PID);
    setType(Controller2(), controllers().*(row().stored2), CA::PID);
    w.UpdateControllerDisplay();
    // The new set points, 96 and 4, lie inside the ranges, so no message box appears. The 120
    // ticks that follow give the loops time to answer, so the change is visible in the curves.
    enter(box("txtSetPoint1"), column() ? QStringLiteral("96") : QStringLiteral("4"));
    ticks(120);
    w.refreshDisplay();
    screenshot(w, QString::fromLatin1(row().name) + QStringLiteral("_pid"));
}

// The controller display on the window: groups, the output boxes' style, the column's picture, the caption, and the
// multi-tank's CO2 box 120 right of F2's value with its caption centred over it, after every call.
TEST_P(TwoLoopWindows, ControllerDisplay) {
    // Walks through pairs of controller types and reads the display back after each. The window is
    // not reopened in between, so each case also checks the way from the previous state.
    SimulationWindow& w = openIt();
    struct Case {
        short t1, t2;
        bool sp1, sp2, buttons, dmc;
    };
    // Type 0 is manual and 5 is DMC. The last pair has DMC in loop 2 alone and still expects the
    // whole DMC display, so either loop is enough to switch the groups.
    const Case cases[] = {{0, 0, false, false, true, false}, {0, 1, false, true, true, false},
                          {1, 0, true, false, true, false},  {1, 1, true, true, true, false},
                          {5, 5, false, false, false, true}, {0, 5, false, false, false, true}};
    // Reports a missing widget as a failure under its name and returns false instead of
    // dereferencing null, so the remaining checks still run.
    auto shown = [&w](const char* name) {
        auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c && c->isVisibleTo(&w);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t1 << "/" << c.t2);
        setType(Controller1(), controllers().*(row().stored1), c.t1);
        setType(Controller2(), controllers().*(row().stored2), c.t2);
        w.UpdateControllerDisplay();
        EXPECT_EQ(shown("txtSetPoint1"), c.sp1);
        EXPECT_EQ(shown("lblSetPoint1"), c.sp1);
        EXPECT_EQ(shown("txtSetPoint2"), c.sp2);
        EXPECT_EQ(shown("cmdController1"), c.buttons);
        EXPECT_EQ(shown("cmdController2"), c.buttons);
        EXPECT_EQ(shown("cmdDMC"), c.dmc);
        EXPECT_EQ(shown("txtSetpointDMC1"), c.dmc);
        EXPECT_EQ(shown("lblSetPointDMC(1)"), c.dmc);
        // Each output box follows its own loop. In the pair 0 and 5 the first box stays editable
        // although the DMC display is on.
        const std::pair<const char*, short> outputs[] = {{"txtU1", c.t1}, {"txtU2", c.t2}};
        for (const auto& [name, t] : outputs) {
            QLineEdit* b = box(name);
            // Any type other than manual locks the box, because the controller then writes the
            // output. Grey replaces white as its background, while the text stays black.
            EXPECT_EQ(b->isReadOnly(), t != 0) << name;
            EXPECT_EQ(b->focusPolicy(), t != 0 ? Qt::ClickFocus : Qt::StrongFocus)
                << name; // locked: a click takes the keys
            EXPECT_EQ(b->palette().color(QPalette::Base), t != 0 ? QColor(192, 192, 192) : QColor(255, 255, 255));
            EXPECT_EQ(b->palette().color(QPalette::Text), QColor(0, 0, 0));
        }
        const QString caption = w.controllerLabel()->text();
        // Depends on loop 1 alone: the pair 0 and 5 shows the DMC group but keeps the caption with
        // both loops named.
        if (c.t1 == 5)
            EXPECT_EQ(caption, QStringLiteral("Controller: Dynamic Matrix Control"));
        else
            EXPECT_TRUE(caption.startsWith(QStringLiteral("C1: ")) && caption.contains(QStringLiteral("  /  C2: ")))
                << caption.toStdString();
        if (column()) {
            auto* pic = w.findChild<PicturePanel*>(QStringLiteral("imgDistill"));
            // The picture follows loop 1 only, so the pair 0 and 5 still shows 2013.
            EXPECT_EQ(pic->pictureNumber(), c.t1 == 0 ? 2013 : 1516);
        } else {
            const TwRect u2 = toTwRect(box("txtU2")->geometry());
            const TwRect m2 = toTwRect(label("lblUManip2")->geometry());
            const TwRect c1 = toTwRect(label("lblContOut1")->geometry());
            const TwRect c2 = toTwRect(label("lblContOut2")->geometry());
            // Checked after every change of type, because showing and hiding groups must not leave
            // the box at an older place. The tolerance of 15 is one pixel.
            EXPECT_NEAR(u2.L, m2.L + 120, 15);
            EXPECT_NEAR(c2.T, c1.T, 15);
            EXPECT_NEAR(c2.L + c2.W / 2, u2.L + u2.W / 2, 15);
        }
    }
    setType(Controller1(), controllers().*(row().stored1), 0);
    setType(Controller2(), controllers().*(row().stored2), 0);
    // The caption takes its wording from these two descriptions, so they are set by hand to have a
    // text that can be compared in full.
    run().Controller1Description[0] = run().Controller2Description[0] = "Manual Mode";
    w.UpdateControllerDisplay();
    EXPECT_EQ(w.controllerLabel()->text(), QStringLiteral("C1: Manual Mode  /  C2: Manual Mode"));
}

// The file-status block on both windows with a recording double: recording on shows the file's title in white on
// dark red and offers to stop; when it stops, the finished file goes once onto the recent-file list.
TEST_P(TwoLoopWindows, FileStatus) {
    // Switches recording on and off through the shell's values alone; no file is written.
    // UpdateControllerDisplay is the call that notices the change.
    SimulationWindow& w = openIt();
    auto owned = std::make_unique<ListFiles>();
    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object where it is, so files stays valid as long as the window keeps it.
    ListFiles& files = *owned;
    w.setFiles(std::move(owned));
    ShellState& sh = shell();
    const std::string path = "/runs/column run.dat";
    sh.LiveDataPath = path;
    sh.LiveDataFileTitle = "column run.dat";
    // Remembers which file is being recorded. When recording ends the live path is already gone,
    // so this is where the finished file's name comes from.
    sh.FileToEdit = path;
    w.UpdateControllerDisplay();
    EXPECT_EQ(w.fileLabel()->text(), QStringLiteral("column run.dat"));
    EXPECT_EQ(w.fileLabel()->palette().color(QPalette::Window), QColor(128, 0, 0));
    EXPECT_EQ(w.fileLabel()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(menu("mnuFile(1)")->text(), QStringLiteral("&Stop Saving Live Data to File"));
    EXPECT_EQ(sh.FileToEdit, path);
    // While recording goes on, the file is not yet put on the list.
    EXPECT_TRUE(files.updates.empty());

    sh.LiveDataPath = "NoneSelected";
    w.UpdateControllerDisplay();
    EXPECT_EQ(w.fileLabel()->text(), QStringLiteral("File Storage:  OFF"));
    EXPECT_EQ(w.fileLabel()->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(menu("mnuFile(1)")->text(), QStringLiteral("&Save Live Data to File"));
    EXPECT_EQ(sh.FileToEdit, "NoneSelected");
    // A second refresh with nothing changed. FileToEdit was reset by the first one, so the
    // finished file is not listed again and the count stays at 1.
    w.UpdateControllerDisplay();
    ASSERT_EQ(files.updates.size(), 1u);
    EXPECT_EQ(files.updates[0], std::make_pair(path, false));
}

// Both windows in the four mode pairs and under DMC, recording off and on. Beside the pictures: every element of a
// hidden group is hidden, every element of a shown one shown, and the board's contents never move.
TEST_P(TwoLoopWindows, ScreenshotsOfEveryMode) {
    SimulationWindow& w = openIt();
    w.setFiles(std::make_unique<ListFiles>());
    form::setOuterRectTw(w, TwRect{0, 0, 11000, 7110});
    QCoreApplication::processEvents();
    ticks(30);
    auto* b = w.findChild<SchematicBoard*>(QStringLiteral("picDrawingBoard"));
    // Positions are noted before the first change of mode and compared after each one. Direct
    // children are enough, since anything nested is placed relative to its own parent.
    std::vector<std::pair<QWidget*, QRect>> places;
    for (QWidget* c : b->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places.emplace_back(c, c->geometry());
    // Lines are asked for first because they are drawn by the board and are not widgets, so they
    // carry a visible flag of their own. A name that is no line is looked up as a widget.
    auto shown = [&w, b](const char* name) {
        if (const BoardLine* l = b->findLine(QString::fromLatin1(name)))
            return l->visible;
        auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c && c->isVisibleTo(&w);
    };
    // The four lists are the groups switched together: the set-point wiring of loop 1, that of
    // loop 2, the parts of the two separate controllers, and the DMC parts. Each is a sample under
    // the window's own names.
    const std::vector<const char*> sp1 = column() ? std::vector<const char*>{"imgArrowTop", "lineWire1a", "LineWire1b"}
                                                  : std::vector<const char*>{"imgArrow1", "lineWire1a"};
    const std::vector<const char*> sp2 = column() ? std::vector<const char*>{"imgArrowBot", "LineWire2"}
                                                  : std::vector<const char*>{"imgArrow2(0)", "lineWire2b"};
    const std::vector<const char*> two =
        column() ? std::vector<const char*>{"imgValveBox", "cmdController1Box", "LineTop2", "LineBot3"}
                 : std::vector<const char*>{"cmdController1", "cmdController2"};
    const std::vector<const char*> dmc =
        column() ? std::vector<const char*>{"imgValveDMCBox", "LineDMC(1)",    "LineWireDMC(3)",
                                            "imgBreak2",      "imgSouthArrow", "PicArrowDMC(1)"}
                 : std::vector<const char*>{"lineDMC(8)", "lineDMClevel(1)", "imgWestArrow", "imgNorthArrow",
                                            "PicArrowDMC(0)"};
    struct Mode {
        short t1, t2;
        const char* name;
    };
    // Five modes, each without and with recording, give ten pictures per window. The earlier mode
    // is not undone, so parts left over from it would be caught.
    for (const Mode m : {Mode{0, 0, "manual_manual"}, Mode{0, 1, "manual_auto"}, Mode{1, 0, "auto_manual"},
                         Mode{1, 1, "auto_auto"}, Mode{5, 5, "dmc"}}) {
        for (const bool recording : {false, true}) {
            SCOPED_TRACE(testing::Message() << m.name << (recording ? " recording" : ""));
            // Set before the display is refreshed, because that call reads the path to decide what
            // the file label shows.
            shell().LiveDataPath = recording ? "/runs/two loops.dat" : "NoneSelected";
            shell().LiveDataFileTitle = "two loops.dat";
            setType(Controller1(), controllers().*(row().stored1), m.t1);
            setType(Controller2(), controllers().*(row().stored2), m.t2);
            w.UpdateControllerDisplay();
            w.refreshDisplay();
            // Loop 1 is enough to tell here, since the list has type 5 in both loops or in
            // neither.
            const bool isDMC = m.t1 == 5;
            for (const char* n : sp1)
                EXPECT_EQ(shown(n), m.t1 != 0 && !isDMC) << n;
            for (const char* n : sp2)
                EXPECT_EQ(shown(n), m.t2 != 0 && !isDMC) << n;
            for (const char* n : two)
                EXPECT_EQ(shown(n), !isDMC) << n;
            for (const char* n : dmc)
                EXPECT_EQ(shown(n), isDMC) << n;
            // Exact pixels are compared, so showing or hiding a group must not trigger a new
            // arrangement of the board.
            for (const auto& [c, r] : places)
                EXPECT_EQ(c->geometry(), r) << c->objectName().toStdString();
            // The parts join to names such as Column_manual_auto_recording, which keeps the
            // pictures of one run from overwriting each other.
            screenshot(w, QString::fromLatin1(row().name) + QLatin1Char('_') + QString::fromLatin1(m.name) +
                              (recording ? QStringLiteral("_recording") : QString()));
        }
    }
    // Ends with recording off, so that the window is not torn down as if a live file were still
    // open.
    shell().LiveDataPath = "NoneSelected";
}

// The row's name becomes the suffix of the test name. GoogleTest requires these to be unique and
// made of letters, digits or underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Windows, TwoLoopWindows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<TwoLoopRow>& i) { return std::string(i.param.name); });

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

using ColumnLayout = WindowFixture;

// The column's schematic as arranged, in twips (the rounding picture layer's sizes: arrows 225 x 225, the long
// arrow 1050 x 181, breaks 151 x 61, the column 2519 x 5098, buttons 572.4).
TEST_F(ColumnLayout, ArrangedPlaces) {
    registerDistillation(launcher());
    // The cast gives access to planned(). It is unchecked, so it holds only as long as this module
    // id opens this class.
    auto& w = static_cast<procDistillation&>(openWindow(ModuleId::Distillation, "mnuCase(11)"));
    struct Place {
        const char* name;
        double L, T;
    };
    // Planned places keep their fractions of a twip, which is why they are compared to 0.05.
    // Widget geometry is rounded to pixels and needs a tolerance of 15.
    const Place places[] = {
        {"cmdController1Box", 3365.39, 1223.25},
        {"imgArrow1", 4559, 1049.55},
        {"lblY1", 3669, 809.55},
        {"SensorLabel", 3415.5, 449.55},
        {"lblUManip1In", 1903.58, 649.75},
        {"txtU1", 2004.08, 1919.45},
        {"txtSetPoint1", 4095.29, 1814.95},
        {"imgValveBox", 3233.05, 3628.54},
        {"cmdController2Box", 3089.35, 4273.54},
        {"txtSetPoint2", 3844.25, 4181.24},
        {"txtU2", 3530.55, 3320.54},
        {"txtDist", 50, 2201},
        {"lblDist", -10, 2201 - 360},
        {"Label1", -77.5, 2549 + 83},
        {"imgArrow3", 706, 2444},
        {"cmdDMC", 3525.67, 1695.65},
        {"PicArrowDMC(0)", 4290.67, 1848.65},
        {"txtSetpointDMC1", 4348.17, 1560.65},
    };
    for (const Place& p : places) {
        const TwRect* r = w.planned(QString::fromLatin1(p.name));
        ASSERT_NE(r, nullptr) << p.name;
        EXPECT_NEAR(r->L, p.L, 0.05) << p.name;
        EXPECT_NEAR(r->T, p.T, 0.05) << p.name;
    }
    EXPECT_NEAR(w.planned(QStringLiteral("imgBreak"))->T, 2849.54, 0.05);
    EXPECT_NEAR(w.planned(QStringLiteral("lblSetPointDMC(1)"))->T, 2595.65, 0.05);
    EXPECT_NEAR(w.planned(QStringLiteral("lblSetpoint2"))->L + 80, w.planned(QStringLiteral("txtSetPoint2"))->L, 0.05);
    auto* b = w.findChild<SchematicBoard*>(QStringLiteral("picDrawingBoard"));
    struct Line {
        const char* name;
        double X1, Y1, X2, Y2;
    };
    // The ends can be derived from the places above: cmdController1Box starts at 3365.39 and its
    // middle height is 1223.25 + 572.4 / 2 = 1509.45, which is where LineWire1b arrives. LineTop1
    // ends at 4559, the left edge of imgArrow1. LineBot4 has equal ends, so it has no length.
    const Line lines[] = {
        {"lineWire1a", 2365.39, 1409.45, 2365.39, 1509.45}, {"LineWire1b", 2365.39, 1509.45, 3365.39, 1509.45},
        {"LineTop1", 3359, 1154.55, 4559, 1154.55},         {"LineBot1", 3518.05, 3718.54, 4134, 3718.54},
        {"LineBot2", 3359, 4978.05, 4559, 4978.05},         {"LineBot4", 3359, 3718.54, 3359, 3718.54},
        {"LineWireDMC(1)", 3374, 1886.9, 3374, 1500},       {"LineWireDMC(3)", 3375.55, 2269.4, 3375.55, 3473.29},
        {"LineDMC(0)", 3908.17, 1695.65, 3908.17, 1154.55},
    };
    for (const Line& l : lines) {
        const BoardLine& got = b->line(QString::fromLatin1(l.name));
        EXPECT_NEAR(got.X1, l.X1, 0.05) << l.name;
        EXPECT_NEAR(got.Y1, l.Y1, 0.05) << l.name;
        EXPECT_NEAR(got.X2, l.X2, 0.05) << l.name;
        EXPECT_NEAR(got.Y2, l.Y2, 0.05) << l.name;
    }
    // These two share the X of LineDMC(0) at both ends, so the three stay on one vertical.
    for (const char* name : {"LineDMC(1)", "LineDMC(2)"}) {
        EXPECT_NEAR(b->line(QString::fromLatin1(name)).X1, 3908.17, 0.05) << name;
        EXPECT_NEAR(b->line(QString::fromLatin1(name)).X2, 3908.17, 0.05) << name;
    }
    // Sizes by the panel rule (the long arrow 70 x 12, the break 10 x 4, the column 168 x 340, arrows 15 x 15), the
    // holders as large as their buttons.
    struct Size {
        const char* name;
        double W, H;
    };
    // The planned sizes lie close to the pixel size times 15 without being exactly that: 70 pixels
    // give 1050, while 12 pixels are planned as 181 and not 180.
    for (const Size& z : {Size{"imgArrowTop", 1050, 181}, Size{"PicArrowDMC(1)", 1050, 181}, Size{"imgBreak", 151, 61},
                          Size{"imgArrow2", 225, 225}, Size{"imgNorthArrow", 225, 225}, Size{"imgDistill", 2519, 5098},
                          Size{"cmdController1Box", 572.4, 572.4}, Size{"cmdController2Box", 572.4, 572.4}}) {
        EXPECT_NEAR(w.planned(QString::fromLatin1(z.name))->W, z.W, 0.05) << z.name;
        EXPECT_NEAR(w.planned(QString::fromLatin1(z.name))->H, z.H, 0.05) << z.name;
    }
    // Measured on the widget itself, so one pixel is allowed.
    const TwRect valve = toTwRect(w.findChild<QWidget*>(QStringLiteral("imgValve"))->geometry());
    EXPECT_NEAR(valve.W, 286, 15);
    EXPECT_NEAR(valve.H, 346, 15);
    // The captions in the small font (9 px), the disturbance note one pixel smaller.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblDist"))->font().pixelSize(), 9);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->font().pixelSize(), 8);
    // The wires are dotted, the pipes solid.
    EXPECT_TRUE(b->line(QStringLiteral("lineWire1a")).dotted);
    EXPECT_FALSE(b->line(QStringLiteral("LineTop1")).dotted);
    // The board follows the column picture's height; switching to the DMC display moves nothing.
    form::setOuterRectTw(w, TwRect{0, 0, 11000, 7110});
    QCoreApplication::processEvents();
    // 1.2 times the column picture's height: 1.2 * 5098 = 6117.6.
    EXPECT_NEAR(toTwRect(b->geometry()).H, 6117.6, 15);
    const QRect before = w.findChild<QWidget*>(QStringLiteral("txtU2"))->geometry();
    // Works on a copy, so the stored array keeps its type. Only loop 1 is loaded, which is enough
    // to bring up the DMC display.
    ControllerArray a = controllers().DistillationController1;
    cell(a, CA::ControllerType) = CA::DMC;
    Controller1().LoadControllerState(a);
    w.UpdateControllerDisplay();
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("txtU2"))->geometry(), before);
}

// A defaults restart runs the arrangement again: the board narrows to the desk and nothing on it moves; a wider
// window later leaves the board as it is, its height 1.2 times the column picture's. At the launch width the chart
// gives up enough of its share for the desk to hold the whole schematic with room at either side.
TEST_F(ColumnLayout, DefaultsRestartNarrowsTheBoardToTheDesk) {
    registerDistillation(launcher());
    auto& w = static_cast<procDistillation&>(openWindow(ModuleId::Distillation, "mnuCase(11)"));
    form::setOuterRectTw(w, TwRect{0, 0, 11000, 7110});
    QCoreApplication::processEvents();
    auto* b = w.findChild<SchematicBoard*>(QStringLiteral("picDrawingBoard"));
    // Measured at the launch width and kept. After the later widening the board is still compared
    // with this old desk, which is what shows that it did not grow along.
    const TwRect desk = toTwRect(b->parentWidget()->geometry());
    const double room = 2 * SimulationWindow::kBoardClearance;
    EXPECT_NEAR(desk.W, 5670 + room, 15);
    // The rectangles are copied out of the pointers planned() returns, since the restart may write
    // new values behind those pointers.
    std::vector<std::pair<QString, TwRect>> before;
    for (const char* name : {"imgDistill", "cmdController1", "txtU2", "cmdDMC", "imgBreak", "lblDist"})
        before.emplace_back(QString::fromLatin1(name), *w.planned(QString::fromLatin1(name)));
    const double wire = b->line(QStringLiteral("LineWireDMC(3)")).Y2;
    menu("mnuSimulation(5)")->trigger();
    EXPECT_NEAR(toTwRect(b->geometry()).W, desk.W - room, 15);
    for (const auto& [name, r] : before) {
        // Exact equality, because the same arrangement has to repeat the same arithmetic. Any
        // drift would mean it started from its own earlier result.
        EXPECT_EQ(w.planned(name)->L, r.L) << name.toStdString();
        EXPECT_EQ(w.planned(name)->T, r.T) << name.toStdString();
    }
    EXPECT_EQ(b->line(QStringLiteral("LineWireDMC(3)")).Y2, wire);
    // Widening alone does not arrange the board again, so its width stays at the value from the
    // restart.
    form::setOuterRectTw(w, TwRect{0, 0, 16000, 7110});
    QCoreApplication::processEvents();
    EXPECT_NEAR(toTwRect(b->geometry()).W, desk.W - room, 15);
    EXPECT_NEAR(toTwRect(b->geometry()).H, 6117.6, 15);
}

using MultiTankLayout = WindowFixture;

// The multi-tank schematic as the window arranges it, in twips: the pictures at the sizes the panel rule gives them
// (set-point arrows 840 x 181, valves 286 x 346, hand valves 300 x 286, arrows 225 x 225), the buttons 572.4, the
// breaks 40 x 150; the output and DMC wires dotted; resizing moves nothing on the board.
TEST_F(MultiTankLayout, ArrangedPlaces) {
    registerFourTanks(launcher());
    auto& w = static_cast<procFourTanksProc&>(openWindow(ModuleId::FourTanks, "mnuCase(10)"));
    struct Place {
        const char* name;
        double L, T, W, H;
    };
    // Many numbers depend on each other, so moving one picture moves several rows. The lower left
    // tank has its middle at 3496.25 + 487.5 = 3983.75; cmdController1 (3697.55 + 286.2) and
    // imgArrow1 (3893.25 + 90.5) are centred on that height, and the arrow ends at 820, where the
    // button begins.
    const Place places[] = {
        {"TopTank(0)", 1550, 1045, 765, 975},
        {"TopTank(1)", 4130, 1045, 735, 975},
        {"BottomTank(0)", 1550, 3496.25, 765, 975},
        {"BottomTank(1)", 4130, 2765, 735, 975},
        {"lblUManip1", 167.5, 345, 720, 285},
        {"imgControlValve1", 973.2, 609.74, 286, 346},
        {"cmdController1", 820, 3697.55, 572.4, 572.4},
        {"cmdController2", 3400, 2966.3, 572.4, 572.4},
        {"imgArrow1", -20, 3893.25, 840, 181},
        {"LabelU2", 2680, 150, 765, 195},
        {"lblContOut1", 250, 895, 690, 195},
        {"txtU1", 250, 1090, 684, 288},
        {"txtU2", 2822.5, 1090, 720, 288},
        {"lblContOut2", 2837.5, 895, 690, 195},
        {"imgBreak(0)", 2043.75, 2247.5, 40, 150},
        {"imgBreak(1)", 2173.75, 2247.5, 40, 150},
        {"imgArrow(1)", 5481.5, 4537.5, 225, 225},
        {"img4(0)", 1546.25, 4631.25, 300, 286},
        {"txtDist1", 863.75, 5112.25, 720, 288},
        {"txtDist2", 3443.75, 4446, 720, 288},
        {"lblY2", 4900, 3155, 720, 285},
        {"cmdDMC", 820, 2262.5, 765, 765},
        {"imgWestArrow", 1238.1, 3027.5, 225, 225},
        {"txtSetpointDMC1", 37.5, 2127.5, 720, 288},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        const TwRect* r = w.planned(QString::fromLatin1(p.name));
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->L, p.L, 0.05);
        EXPECT_NEAR(r->T, p.T, 0.05);
        EXPECT_NEAR(r->W, p.W, 0.05);
        EXPECT_NEAR(r->H, p.H, 0.05);
    }
    auto* b = w.findChild<SchematicBoard*>(QStringLiteral("picDrawingBoard"));
    struct Line {
        const char* name;
        double X1, Y1, X2, Y2;
        bool dotted;
    };
    // Line ends meet the pictures above. lineWire1a leaves the valve at its middle, 973.2 + 143 =
    // 1116.2, and its bottom, 609.74 + 346 = 955.74. Line10(0) stops at 2213.75, the right edge of
    // imgBreak(1), and Line10(1) goes on from 2043.75, the left edge of imgBreak(0). lineDMC(6)
    // has no length.
    const Line lines[] = {
        {"Line1(0)", 167.5, 700, 1932.5, 700, false},
        {"Line1(1)", 1932.5, 700, 1932.5, 950, false},
        {"Line2", 1741.25, 1922.5, 1741.25, 3496.25 + 426.25, false},
        {"Line21(0)", 2123.75, 5373.75, 2950, 5373.75, false},
        {"Line21(1)", 4681.25, 4642.5, 5507.5, 4642.5, false},
        {"Line10(0)", 4313.75, 2322.5, 2213.75, 2322.5, false},
        {"Line10(1)", 2043.75, 2322.5, 1940.15, 2322.5, false},
        {"Line18(1)", 4130, 2907.1, 4062.4, 2907.1, false},
        {"lineWire1a", 1116.2, 955.74, 1116.2, 3697.55, true},
        {"lineDMC(8)", 1350.6, 2141.25, 1350.6, 2262.5, true},
        {"lineDMC(6)", 1350.6, 3252.5, 1350.6, 3252.5, true},
        {"lineDMC(7)", 1350.6, 3252.5, 3972.4, 3252.5, true},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.name);
        const BoardLine& got = b->line(QString::fromLatin1(l.name));
        EXPECT_NEAR(got.X1, l.X1, 0.05);
        EXPECT_NEAR(got.Y1, l.Y1, 0.05);
        EXPECT_NEAR(got.X2, l.X2, 0.05);
        EXPECT_NEAR(got.Y2, l.Y2, 0.05);
        EXPECT_EQ(got.dotted, l.dotted);
    }
    // Real geometry is noted here besides the planned places, because the resizing below could
    // move widgets without touching the plan.
    std::vector<std::pair<QWidget*, QRect>> places0;
    for (QWidget* c : b->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places0.emplace_back(c, c->geometry());
    // The launch size, a larger one and a smaller one. The board may be covered or surrounded by
    // more desk, but its contents keep their exact pixels.
    for (const TwRect r : {TwRect{0, 0, 11000, 7110}, TwRect{0, 0, 16000, 9000}, TwRect{0, 0, 9000, 6000}}) {
        form::setOuterRectTw(w, r);
        QCoreApplication::processEvents();
        for (const auto& [c, g] : places0)
            EXPECT_EQ(c->geometry(), g) << c->objectName().toStdString();
    }
    EXPECT_NEAR(b->line(QStringLiteral("lineDMC(7)")).X2, 3972.4, 0.05);
    // The defaults restart loads the window again: the same places.
    menu("mnuSimulation(5)")->trigger();
    // The list holds plain pointers to the widgets, so this relies on the restart reusing them. If
    // it built new ones, these pointers would dangle.
    for (const auto& [c, g] : places0)
        EXPECT_EQ(c->geometry(), g) << c->objectName().toStdString();
    EXPECT_NEAR(w.planned(QStringLiteral("imgBreak(1)"))->W, 40, 0.05);
    EXPECT_NEAR(b->line(QStringLiteral("Line10(0)")).X2, 2213.75, 0.05);
}

// Every flow on the multi-tank schematic (pump flows F1 and F2, the lower tanks' outflows F, the draw-offs D1 and
// D2) is captioned in the unit of the model and of the window's disturbance dialog, L/min; no caption on the board
// names another flow unit.
TEST_F(MultiTankLayout, FlowCaptionsSayTheModelsUnit) {
    registerFourTanks(launcher());
    auto& w = static_cast<procFourTanksProc&>(openWindow(ModuleId::FourTanks, "mnuCase(10)"));
    // Asserted first, because the suffix checked below is typed in. If the window's unit changed,
    // this line would say so before six captions fail.
    ASSERT_EQ(run().DUnit, "L/min");
    const QString unit = QStringLiteral(" (L/min)");
    const std::pair<const char*, const char*> flows[] = {{"LabelU1", "F1"},      {"LabelU2", "F2"},
                                                         {"Label6(0)", "F"},     {"Label6(1)", "F"},
                                                         {"LabelDist(0)", "D1"}, {"LabelDist(1)", "D2"}};
    // These six are compared in full, flow name and unit together, so a right unit on the wrong
    // flow is caught as well.
    for (const auto& [name, flow] : flows) {
        auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->text(), QString::fromLatin1(flow) + unit) << name;
    }
    // Counts the captions that mention a rate per minute, so a flow label added outside the list
    // above does not pass unnoticed.
    int flowCaptions = 0;
    for (const QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->text().contains(QStringLiteral("/min")))
            continue;
        ++flowCaptions;
        // The text has to end in the unit with its brackets. A caption in "kgmol/min" would pass
        // the filter above and fail here.
        EXPECT_TRUE(l->text().endsWith(unit)) << l->objectName().toStdString() << ": " << l->text().toStdString();
    }
    // Exactly the six captions named above. A seventh needs an entry in that list and a new number
    // here.
    EXPECT_EQ(flowCaptions, 6);
}

} // namespace
} // namespace corvane::test
