// The 2x2 model view's commands: its toolbar and menu tables, pause and continue, the clock reset, the two
// restarts, the eight entry boxes and the three controller dialogs, driven as a user does.
#include "CommonProc.h"
#include "ContDesignDMC.h"
#include "ControllerArrayCells.h"
#include "CorvRecord.h"
#include "GeneralFunctions.h"
#include "Help.h"
#include "MimoFixture.h"
#include "MimoModelLayout.h"
#include "QtText.h"
#include "ScientificGraph.h"
#include "StripChartData.h"
#include "ZarPlot.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <vector>

namespace corvane::test {
namespace {

using platform::testing::answerMsgBox;
using platform::testing::cancelDialog;
using platform::testing::kMsgBox;
using platform::testing::pushResponder;

// Adds to MimoFixture short names for menu actions and run state, and a count of signal-table
// hand-overs. While a test runs, the function in slot 8 only counts: it does not call the one it
// replaced, so a test sees that a command passed the table on, not what a model does with it.
class MimoCommands : public MimoFixture {
  protected:
    // setSignalHandOff gives back the function it replaces, which has to be kept here because
    // TearDown needs it to restore the slot.
    void SetUp() override {
        MimoFixture::SetUp();
        // The table the 2x2 library receives, counted.
        saved = SignalGenerator::setSignalHandOff(8, [this](SignalTable&) { ++handOvers; });
    }
    // The counting lambda captures this fixture, so it must leave slot 8 before the fixture is
    // destroyed; otherwise a later hand-over would write to a dead object. The steps run in the
    // reverse order of SetUp.
    void TearDown() override {
        SignalGenerator::setSignalHandOff(8, std::move(saved));
        MimoFixture::TearDown();
    }
    QAction* item(const QString& name) { return sw->menuItem(name); }
    // The simulation timer's enabled state is the measure of a running simulation in these tests;
    // the toolbar is checked apart from it, so that a timer and buttons that disagree are noticed.
    bool running() { return sw->timer1().isEnabled(); }
    bool buttonsShowRunning() { return sw->toolbarButton(10)->isEnabled() && !sw->toolbarButton(11)->isEnabled(); }
    SignalGenerator::SignalHandOff saved;
    // Counts from SetUp on, so a test that expects an exact number sets it to 0 just before the
    // action it measures.
    int handOvers = 0;
};

TEST_F(MimoCommands, ToolbarAndMenuTables) {
    procMimo& w = mimo();
    struct Tool {
        int index;
        const char* key;
        const char* tip;
        bool enabled;
    };
    // The enabled column describes a running window: Pause (10) on, Continue (11) off. The menu's
    // own Continue, mnuSimulation(2) in the table further down, is expected to be enabled in the
    // same state, so the two do not follow one rule.
    const Tool tools[] = {
        {1, "CFunction", " Clock Functions ", true},   {3, "Stripchart", " Toggle to Strip Chart Display ", true},
        {5, "Plot", " View and Print Plot ", true},    {7, "Save", " Save Live Data to File ", true},
        {8, "EditFile", " Edit File ", true},          {10, "Pause", " Pause ", true},
        {11, "Continue", " Continue ", false},         {13, "Navigate", " Navigate ", true},
        {14, "Help", " Show Tunara\u00AE Help ", true}};
    for (const Tool& t : tools) {
        QToolButton* b = w.toolbarButton(t.index);
        ASSERT_NE(b, nullptr) << t.index;
        // The tips are read as UTF-8 because one of them holds the registered sign, which takes
        // two bytes there; read as Latin-1 it would become two characters and the comparison would
        // fail.
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(t.tip)) << t.index;
        EXPECT_EQ(b->isEnabled(), t.enabled) << t.index;
    }
    // Button indexes are not contiguous: these positions hold no button, and toolbarButton must
    // answer null for them instead of a neighbour.
    for (int gap : {2, 4, 6, 9, 12})
        EXPECT_EQ(w.toolbarButton(gap), nullptr) << gap;

    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    };
    // An empty {} stands for a default QKeySequence, so the shortcut comparison below also fails
    // when an item has a shortcut that this table does not list.
    const Item items[] = {
        {"mnuFile(1)", "&Save Live Data to File", {}, true},
        {"mnuFile(2)", "Export &Model Parameters to File", {}, true},
        {"mnuFile(3)", "&Import Model Parameters from File", {}, true},
        {"mnuFile(4)", "&Edit File", {}, true},
        {"mnuFile(6)", "&View and Print Plot", QKeySequence(Qt::CTRL | Qt::Key_P), true},
        {"mnuNavigate(2)", "&Design Tools", {}, false},
        {"mnuNavigate(4)", "Customize Process", {}, true},
        {"mnuNavigate(6)", "&Return to Main Screen", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
        {"mnuExit", "E&xit Corvane", {}, true},
        {"mnuSimulation(1)", "&Pause", QKeySequence(Qt::Key_F4), true},
        {"mnuSimulation(2)", "&Continue", QKeySequence(Qt::Key_F5), true},
        {"mnuSimulation(4)", "Restart Process Keeping Your &Values", {}, true},
        {"mnuSimulation(5)", "&Restart Process Using Program Defaults", {}, true},
        {"mnuClockFunctions(0)", "Reset Simulation Cl&ock to Zero", {}, true},
        {"mnuClockFunctions(1)", "Change &Execution Speed", {}, true},
        {"mnuParametersProc1(1)", "Change Measurement Noise", {}, true},
        {"mnuParametersProc1(2)", "Change Controller Output", {}, true},
        {"mnuParametersProc1(3)", "Change Set Point", {}, true},
        {"mnuParametersProc1(4)", "Construct Process Model", {}, true},
        {"mnuParametersProc2(5)", "Change Controller/Tuning", {}, true},
        {"mnuParametersInteract1(1)", "Construct Process Model", {}, true},
        {"mnuParametersDist2(1)", "Change Disturbance", {}, true},
        {"mnuParametersDist1(2)", "Construct Disturbance Model", {}, true},
        {"mnuParameters(10)", "Toggle to Strip Chart Display", {}, true},
        {"mnuHelp(0)", "Show Tunara\u00AE &Help", {}, true},
        {"mnuHelp(2)", "&Acknowledgements", {}, true},
        {"mnuHelp(3)", "&More Information", {}, true},
        {"mnuFloatingProc1(4)", "Change Controller/Tuning", {}, true},
        {"mnuFloatingProc2(2)", "Change Controller Output", {}, true},
        {"mnuFloatingDist1(1)", "Change Disturbance", {}, true},
        {"mnuCaseStudies(3)", "&Jacketed Reactor", {}, true},
    };
    for (const Item& i : items) {
        QAction* a = item(QString::fromLatin1(i.name));
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(i.caption)) << i.name;
        EXPECT_EQ(a->shortcut(), i.shortcut) << i.name;
        EXPECT_EQ(a->isEnabled(), i.enabled) << i.name;
    }
    for (const char* hiddenItem : {"mnuFloating1(1)", "mnuFloating1(2)", "mnuFloating1(3)"})
        EXPECT_FALSE(item(QString::fromLatin1(hiddenItem))->isVisible()) << hiddenItem;
    EXPECT_TRUE(item(QStringLiteral("mnuNavigate(0)"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("mnuNavigate(4)"))->isVisible());
    // The Clock Functions are the Run menu's submenu and the toolbar's popup.
    EXPECT_NE(w.menu(QStringLiteral("mnuClockFunctionsTitle")), nullptr);
    // The case-study items do nothing.
    const double t = el(PS::SimTime);
    // No tick runs between reading the time and comparing it, so a changed time could only come
    // from the command itself, for example by loading or restarting a process.
    item(QStringLiteral("mnuCaseStudies(0)"))->trigger();
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    EXPECT_EQ(el(PS::SimTime), t);
}

// Goes through the menu for pause and continue, then through the toolbar with an unfinished entry
// in a box. Both routes have to leave the timer and the two buttons in agreement.
TEST_F(MimoCommands, PauseContinueAndTypedTextStaysUncommitted) {
    procMimo& w = mimo();
    item(QStringLiteral("mnuSimulation(1)"))->trigger();
    EXPECT_FALSE(running());
    EXPECT_FALSE(w.toolbarButton(10)->isEnabled());
    EXPECT_TRUE(w.toolbarButton(11)->isEnabled());
    item(QStringLiteral("mnuSimulation(2)"))->trigger();
    EXPECT_TRUE(running());
    EXPECT_TRUE(buttonsShowRunning());
    // A value typed but not entered is not taken by Continue.
    const double co = el(PS::ControllerOutput1);
    // Loop 1 is in manual mode, so this click pauses the run and thereby enables button 11, which
    // the click further down needs: a disabled button ignores the mouse. The typed 77 gets no
    // Enter, and the output must therefore still be the value read before.
    QTest::mouseClick(box("txtU1"), Qt::LeftButton);
    QTest::keyClicks(box("txtU1"), QStringLiteral("77"));
    QTest::mouseClick(w.toolbarButton(11), Qt::LeftButton);
    EXPECT_TRUE(running());
    EXPECT_EQ(el(PS::ControllerOutput1), co);
}

TEST_F(MimoCommands, ClockResetBlanksTheVisibleLabelsAndPlotsAtOnce) {
    procMimo& w = mimo();
    ticks(30);
    const double t = el(PS::SimTime);
    item(QStringLiteral("mnuClockFunctions(0)"))->trigger();
    // The reset does not touch the simulation time. It stores the present time as an offset, and
    // the display shows the difference: with a time of 30 the offset becomes 30 and the label
    // reads 0, while the model's own time runs on from 30.
    EXPECT_EQ(run().ClockOffset, t);
    EXPECT_EQ(el(PS::SimTime), t);
    EXPECT_EQ(w.clockLabel()->text(), QStringLiteral("Time:  0  time units"));
    const plot::StripChartData& d = w.windowRun().chartData();
    // A label passes when it is empty or holds blanks only, since the search for another character
    // then finds nothing. The range starts at the first visible point because older labels lie
    // outside the graph.
    for (int i = d.firstVisiblePoint(); i < plot::StripChartData::points(); ++i)
        EXPECT_EQ(std::string(d.label(i)).find_first_not_of(' '), std::string::npos) << i;
    EXPECT_TRUE(running());
    // One tick is enough to bring a new point with the label 0 to the right-hand end of the chart,
    // so the reset also makes the next plot due at once instead of after the rest of the current
    // plot interval.
    ticks(1);
    EXPECT_EQ(std::string(d.label(plot::StripChartData::points() - 1)), "0");
}

TEST_F(MimoCommands, RestartKeepingValues) {
    procMimo& w = mimo();
    // Both manual: the model restarts from its start values and no controller computes an output.
    ticks(20);
    // CO1 and the second disturbance are set by hand first, so that the comparisons after the
    // restart show values written by the restart. The -7.0 in both LastD fields is a marker: with
    // both loops in manual mode the restart must leave it alone.
    el(PS::ControllerOutput1) = 70;
    el(PS::Disturbance2) = 12.5;
    Controller1().LastD = Controller2().LastD = -7.0;
    item(QStringLiteral("mnuSimulation(4)"))->trigger();
    const MimoModelRecord& m = w.CurrentMimoModel();
    EXPECT_EQ(el(PS::ControllerOutput1), m(MM::Var1StartRow, MM::COColumn));
    EXPECT_EQ(Controller1().LastD, -7.0);
    EXPECT_EQ(Controller2().LastD, -7.0);
    EXPECT_EQ(box("txtDist2")->text(), qs(GeneralFunctions::FormatByMagnitude(m(MM::Var2StartRow, MM::DColumn))));
    EXPECT_EQ(run().ClockOffset, 0.0);
    // The restart leaves the time far below zero, behind the stretch of equal records checked
    // next. The first tick afterwards brings it above zero again, which the check after ticks(1)
    // relies on.
    EXPECT_LT(el(PS::SimTime), -14000000.0);
    EXPECT_TRUE(running());
    // The recorder holds 15000 equal records before the restart time.
    std::vector<float> X(30000), Y(30000);
    double t0 = 0, tNow = 0, dt = el(PS::IntegrationStep);
    XYDAP(&t0, &tNow, &dt, X.data(), Y.data());
    // Each record is compared with the first one, and the ASSERT form ends the test at the first
    // difference instead of reporting thousands of them.
    for (int i = 1; i < 3750; ++i)
        ASSERT_EQ(Y[static_cast<std::size_t>(i)], Y[0]) << i;
    ticks(1);
    EXPECT_GT(el(PS::SimTime), 0.0);

    // Loop 1 automatic, paused: SP1 = PV1 afterwards; loop 2's disturbance input is CO1 (its start value) and
    // loop 1's is CO2.
    setType(1, CA::PID);
    setType(2, CA::PID);
    // Pausing before the second restart lets the end of the test show that a restart keeps the run
    // state: it resumed a running window above and must not start a paused one here.
    item(QStringLiteral("mnuSimulation(1)"))->trigger();
    el(PS::SetPoint1) = 12.0;
    item(QStringLiteral("mnuSimulation(4)"))->trigger();
    EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1));
    // The loops are coupled crosswise: what one controller puts out disturbs the other. Loop 2
    // therefore takes its LastD from the start output in the row of variable 1, and loop 1 from
    // the row of variable 2. Both replace the -7.0 marker, which only the manual case keeps.
    EXPECT_EQ(Controller2().LastD, m(MM::Var1StartRow, MM::COColumn));
    EXPECT_EQ(Controller1().LastD, m(MM::Var2StartRow, MM::COColumn));
    EXPECT_EQ(Controller1().GetControllerType(), CA::PID);
    EXPECT_FALSE(running());
    EXPECT_FALSE(w.toolbarButton(10)->isEnabled());
}

TEST_F(MimoCommands, RestartWithProgramDefaults) {
    procMimo& w = mimo();
    // The gain of 3.0 marks the stored model as edited by the user. The restart that keeps values
    // must leave it in place, and the restart with program defaults must overwrite it.
    controllers().StoredMimoModel(MM::levelRow(MM::Low, MM::Gain), 1) = 3.0;
    w.RestartKeepingValues(); // a restart keeping values keeps the stored model
    EXPECT_EQ(controllers().StoredMimoModel(MM::levelRow(MM::Low, MM::Gain), 1), 3.0);
    item(QStringLiteral("mnuSimulation(5)"))->trigger();
    // The copy has to be taken before SetMimoModelDefaults runs, because that call fills the same
    // stored record with the defaults and the comparison would otherwise set the record against
    // itself.
    MimoModelRecord reloaded = controllers().StoredMimoModel;
    Startup::SetMimoModelDefaults();
    EXPECT_EQ(reloaded, controllers().StoredMimoModel);
    EXPECT_TRUE(shell().KeepModelMimo);
    EXPECT_TRUE(shell().KeepControllerMimo);
    EXPECT_EQ(stripViews(), 1);
}

// ---- Entry boxes ----

TEST_F(MimoCommands, ClickSelectsAndPausesOutputBoxesOnlyInManual) {
    procMimo& w = mimo();
    struct Case {
        const char* box;
        bool acts;
    };
    // Only loop 2 leaves manual mode, so the two output boxes differ: txtU1 reacts to a click and
    // txtU2 does not. The set-point and disturbance boxes react whatever the mode of their loop,
    // as txtSetpointDMC1 shows with loop 1 in manual.
    setType(2, CA::PID);
    w.UpdateControllerDisplay();
    const Case cases[] = {{"txtU1", true},    {"txtU2", false},       {"txtDist1", true},
                          {"txtDist2", true}, {"txtSetPoint2", true}, {"txtSetpointDMC1", true}};
    for (const Case& c : cases) {
        // A box that reacts pauses the run, so each case starts it again; otherwise the pause left
        // by one case would be taken for the effect of the next.
        w.cmdStart();
        w.entryClick(QString::fromLatin1(c.box));
        EXPECT_EQ(!running(), c.acts) << c.box;
        // A selection counts only if the box holds text: in an empty box the selected text and the
        // whole text are both empty and would compare equal without any selection.
        EXPECT_EQ(box(c.box)->selectedText() == box(c.box)->text() && !box(c.box)->text().isEmpty(), c.acts) << c.box;
    }
}

TEST_F(MimoCommands, TypedValuesAndTheSignalsTheyEnd) {
    procMimo& w = mimo();
    setType(1, CA::PID);
    setType(2, CA::PID);
    w.UpdateControllerDisplay();
    SignalTable& t = run().SignalSettings;
    // An unchanged set point with Enter: no hand-over, the run goes on.
    el(PS::SetPoint1) = 50.0;
    // Writes the 50.0 into the box, so that the text on Enter matches the value in use and the
    // entry counts as unchanged.
    w.UpdateGUI();
    handOvers = 0;
    QTest::mouseClick(box("txtSetPoint1"), Qt::LeftButton);
    QTest::keyClick(box("txtSetPoint1"), Qt::Key_Return);
    EXPECT_EQ(handOvers, 0);
    EXPECT_TRUE(running());
    // A new SP2 while both set points oscillate: only row 4 ends.
    t(SS::SP1, SS::Mode) = 1;
    t(SS::SP2, SS::Mode) = 1;
    enter(box("txtSetPoint2"), QStringLiteral("40"));
    EXPECT_EQ(el(PS::SetPoint2), 40.0);
    EXPECT_EQ(t(SS::SP2, SS::Mode), 0.0);
    EXPECT_EQ(t(SS::SP1, SS::Mode), 1.0);
    // The counter was set to 0 before the unchanged entry and stayed there, so this 1 belongs to
    // the new set point alone: ending one signal hands the table over once.
    EXPECT_EQ(handOvers, 1);
    // The DMC box of set point 1 acts as the set-point box.
    retype(box("txtSetpointDMC1"), QStringLiteral("45"));
    pressEnter(box("txtSetpointDMC1"));
    EXPECT_EQ(el(PS::SetPoint1), 45.0);
    EXPECT_EQ(t(SS::SP1, SS::Mode), 0.0);
    // An emptied disturbance box is no number: refused with its message, the value stays.
    const double disturbance2 = el(PS::Disturbance2);
    QString notANumber;
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &notANumber));
    retype(box("txtDist2"), QString());
    pressEnter(box("txtDist2"));
    // Nothing stands between the colon and the line break because the message quotes the typed
    // text, which is empty here.
    EXPECT_TRUE(notANumber.endsWith(QStringLiteral(" is : \nThis is not a number."))) << notANumber.toStdString();
    EXPECT_EQ(el(PS::Disturbance2), disturbance2);
    // Out of range: the warning names the quantity, the value stays.
    QString warning;
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &warning));
    retype(box("txtDist1"), QStringLiteral("150"));
    pressEnter(box("txtDist1"));
    EXPECT_TRUE(warning.startsWith(QStringLiteral("The value you entered for the Disturbance is : 150")))
        << warning.toStdString();
    EXPECT_NE(el(PS::Disturbance1), 150.0);
}

TEST_F(MimoCommands, DoubleClickOpensTheSignalDialogWithItsTitle) {
    procMimo& w = mimo();
    // A set point in manual mode: the message only.
    QString message;
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &message));
    // Both loops are still in manual mode. The single queued answer is for a message box, and the
    // check for pending responders shows that it was used up.
    item(QStringLiteral("mnuParametersProc1(3)"))->trigger();
    EXPECT_EQ(message, QStringLiteral("Setpoint cannot be changed when the controller is in manual mode"));
    EXPECT_EQ(platform::testing::pendingResponders(), 0);

    struct Case {
        const char* box;
        const char* title;
    };
    setType(1, CA::PID);
    setType(2, CA::PID);
    w.UpdateControllerDisplay();
    const Case automatic[] = {{"txtSetPoint1", "Set Point 1"},
                              {"txtSetpointDMC2", "Set Point 2"},
                              {"txtDist1", "Disturbance 1"},
                              {"txtDist2", "Disturbance 2"}};
    for (const Case& c : automatic) {
        QString title, timeLabel;
        handOvers = 0;
        // The run is paused before each double click, so that finding it running afterwards proves
        // that the dialog's return starts it, and not merely that it was never stopped.
        w.cmdPause();
        // The responder writes to locals through references. It is called while entryDblClick
        // holds the dialog open, so they are still alive. If no label reads "time units",
        // timeLabel stays empty and the check after the dialog fails.
        pushResponder(QStringLiteral("InputDialog"), [&](QWidget& dlg) {
            title = dlg.windowTitle();
            for (QLabel* l : dlg.findChildren<QLabel*>())
                if (l->text() == QStringLiteral("time units"))
                    timeLabel = l->text();
            cancelDialog()(dlg);
        });
        w.entryDblClick(QString::fromLatin1(c.box));
        EXPECT_EQ(title, QString::fromLatin1(c.title)) << c.box;
        EXPECT_EQ(timeLabel, QStringLiteral("time units")) << c.box;
        // Cancel still hands the table over, and the run resumes.
        EXPECT_EQ(handOvers, 1) << c.box;
        EXPECT_TRUE(running()) << c.box;
    }
    // An output box under PID does nothing.
    w.entryDblClick(QStringLiteral("txtU2"));
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    // Back in manual mode, loop 1's output belongs to the user again, so its box opens the signal
    // dialog, which the box of loop 2 under PID refused just before.
    setType(1, CA::Manual);
    w.UpdateControllerDisplay();
    QString title;
    pushResponder(QStringLiteral("InputDialog"), [&](QWidget& dlg) {
        title = dlg.windowTitle();
        cancelDialog()(dlg);
    });
    w.entryDblClick(QStringLiteral("txtU1"));
    EXPECT_EQ(title, QStringLiteral("Controller Output 1"));
}

// ---- Controller dialogs ----

TEST_F(MimoCommands, ControllerDialogOfEachLoop) {
    procMimo& w = mimo();
    ticks(3);
    w.cmdPause();
    // Manual loop 2: the dialog starts from the present CO2; its panels are captioned for loop 2.
    el(PS::ControllerOutput2) = 61.0;
    double bias = 0;
    QString caption0, caption1;
    // The captions and the bias are read before a type is chosen and Done is clicked, so they show
    // what the dialog opened with. The cast relies on the responder's name: it answers only the
    // ControllerDesign dialog.
    pushResponder(QStringLiteral("ControllerDesign"), [&](QWidget& dlg) {
        auto& cd = static_cast<ControllerDesign&>(dlg);
        caption0 = cd.Label7(0)->text();
        caption1 = cd.Label7(1)->text();
        bias = CommonProc::ToNumber(dlg.findChild<QLineEdit*>(QStringLiteral("txtBias"))->text().toStdString());
        chooseType(dlg, 1);
        clickButton(dlg, "DoneBtn");
    });
    // Buttons count from 0, so index 1 opens loop 2. The same holds for controllerRoundTrip, where
    // 0 is loop 1.
    QTest::mouseClick(w.controllerButton(1), Qt::LeftButton);
    EXPECT_EQ(caption0, QStringLiteral("PV2 response to CO2 changes"));
    EXPECT_EQ(caption1, QStringLiteral("PV2 response to CO1 changes"));
    EXPECT_EQ(bias, 61.0);
    EXPECT_EQ(Controller2().GetControllerType(), CA::PID);
    EXPECT_EQ(cell(controllers().MimoController2, CA::ControllerType), CA::PID);
    EXPECT_EQ(el(PS::ControllerAction1), cell(controllers().MimoController2, CA::Action));
    // A paused run stays paused.
    EXPECT_FALSE(running());
    EXPECT_FALSE(w.toolbarButton(10)->isEnabled());
    EXPECT_TRUE(w.toolbarButton(11)->isEnabled());
    EXPECT_EQ(w.controllerLabel()->text().left(4), QStringLiteral("C1: "));

    // Cancel still snaps the sample time onto the step.
    struct Snap {
        double dt, T, snapped;
    };
    // The sample time becomes a whole number of integration steps, at least one, and a half rounds
    // up. With a step of 0.5, 1.3 is 2.6 steps and gives 3, or 1.5; 0.2 is 0.4 steps, held at one,
    // or 0.5; 1.25 is exactly 2.5 steps and gives 3, or 1.5, where rounding halves to even would
    // give 1.0.
    for (const Snap& s : {Snap{0.5, 1.3, 1.5}, Snap{0.5, 0.2, 0.5}, Snap{0.5, 1.25, 1.5}, Snap{1, 2.6, 3}}) {
        el(PS::IntegrationStep) = s.dt;
        el(PS::SampleTime) = s.T;
        pushResponder(QStringLiteral("ControllerDesign"), cancelDialog());
        w.controllerRoundTrip(0);
        EXPECT_DOUBLE_EQ(el(PS::SampleTime), s.snapped) << s.T;
    }
}

TEST_F(MimoCommands, DMCRunsBothLoopsOrNeither) {
    procMimo& w = mimo();
    w.cmdPause();
    // DMC chosen for loop 1: loop 2 becomes DMC with loop 1's DMC columns.
    pushResponder(QStringLiteral("ControllerDesign"), [](QWidget& dlg) {
        chooseType(dlg, 5);
        clickButton(dlg, "DoneBtn");
    });
    w.controllerRoundTrip(0);
    EXPECT_EQ(Controller1().GetControllerType(), CA::DMC);
    EXPECT_EQ(Controller2().GetControllerType(), CA::DMC);
    const ControllersState& cs = controllers();
    // Only columns 6 and 7 in rows 1 to 15 are required to match; other cells of the two arrays
    // may differ between the loops.
    for (int r = 1; r <= 15; ++r)
        for (int c : {6, 7})
            EXPECT_EQ(cs.MimoController2(r, c), cs.MimoController1(r, c)) << r << "," << c;
    EXPECT_EQ(w.controllerLabel()->text(), QStringLiteral("Controller: Dynamic Matrix Control"));

    // Loop 2 leaves DMC for PID: loop 1 goes to manual at its present output.
    el(PS::ControllerOutput1) = 44.0;
    pushResponder(QStringLiteral("ControllerDesign"), [](QWidget& dlg) {
        chooseType(dlg, 1);
        clickButton(dlg, "DoneBtn");
    });
    // DMC computes both outputs together, so one loop cannot stay in it alone. When loop 2 changes
    // to PID, loop 1 falls back to manual with its present output of 44.0 as the bias, which keeps
    // the output from jumping.
    w.controllerRoundTrip(1);
    EXPECT_EQ(Controller2().GetControllerType(), CA::PID);
    EXPECT_EQ(Controller1().GetControllerType(), CA::Manual);
    ControllerArray a("a");
    // Reads the settings out of the running controller, not out of the stored array, so the bias
    // checked is the one in use.
    Controller1().SaveControllerState(a);
    EXPECT_EQ(cell(a, CA::Bias), 44.0);
}

TEST_F(MimoCommands, DMCDialogCancelLeavesLoop2AndDoneSetsBoth) {
    procMimo& w = mimo();
    w.cmdPause();
    setType(2, CA::PID);
    // Loop 2 was put under PID first, so a Cancel that still switched the pair to DMC, or reset
    // loop 2, would show in its type.
    pushResponder(QStringLiteral("ContDesignDMC"), [](QWidget& dlg) { clickButton(dlg, "CancelBtn"); });
    w.cmdDMC_Click();
    EXPECT_EQ(Controller1().GetControllerType(), CA::Manual);
    EXPECT_EQ(Controller2().GetControllerType(), CA::PID);
    EXPECT_FALSE(running());

    el(PS::SetPoint1) = 42.25;
    pushResponder(QStringLiteral("ContDesignDMC"), [](QWidget& dlg) {
        chooseType(dlg, 1);
        clickButton(dlg, "DoneBtn");
    });
    w.cmdDMC_Click();
    EXPECT_EQ(Controller1().GetControllerType(), CA::DMC);
    EXPECT_EQ(Controller2().GetControllerType(), CA::DMC);
    // 42.25 is exact in binary and so a true tie at one decimal. The expected 42.3 fixes that the
    // display rounds a half upwards; rounding to even would show 42.2.
    EXPECT_EQ(box("txtSetpointDMC1")->text(), QStringLiteral("42.3"));
    EXPECT_FALSE(running());
}

TEST_F(MimoCommands, PlotWindowOverThisViewWithTheAxisTitlesAndHistoryMark) {
    procMimo& w = mimo();
    ticks(30);
    // 250 points correspond to history item 2, and the dialog must mark that item and none of 0, 1
    // and 3.
    w.windowRun().chartData().setPointsToGraph(250);
    std::vector<std::string> titles;
    bool marked = false, othersClear = true;
    TwRect rect;
    pushResponder(QStringLiteral("ZarPlot"), [&](QWidget& dlg) {
        auto& z = static_cast<plot::ZarPlot&>(dlg);
        for (int i = 0; i < 6; ++i)
            titles.push_back(z.Pesgo1().data().yAxis(i).label);
        marked = z.historyItem(2)->isChecked();
        for (int i : {0, 1, 3})
            othersClear = othersClear && !z.historyItem(i)->isChecked();
        // The rectangle is taken while the plot window is still open, before the cancel that
        // follows closes it.
        rect = form::outerRectTw(z);
        cancelDialog()(dlg);
    });
    item(QStringLiteral("mnuFile(6)"))->trigger();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_EQ(titles, (std::vector<std::string>{"PV 1", "CO 1", "PV 2", "CO 2", "Disturb 1", "Disturb 2"}));
    EXPECT_TRUE(marked);
    EXPECT_TRUE(othersClear);
    const TwRect me = form::outerRectTw(w);
    expectRectNear(rect, TwRect{me.L + 400, me.T + 400, me.W, me.H});
    EXPECT_TRUE(running());
    plot::releaseZarPlot();
    // Over the strip-chart view while that view is active.
    QWidget* strip = launcher().existing(ModuleId::MimoStrip);
    form::setOuterRectTw(*strip, TwRect{3000, 1500, 9000, 6000});
    strip->show();
    // The active window decides over which view the plot opens. With the strip view at 3000, 1500
    // and 9000 by 6000 in size, the plot is expected at 3400, 1900 in the same size.
    QApplication::setActiveWindow(strip);
    pushResponder(QStringLiteral("ZarPlot"), [&](QWidget& dlg) {
        rect = form::outerRectTw(dlg);
        cancelDialog()(dlg);
    });
    item(QStringLiteral("mnuFile(6)"))->trigger();
    const TwRect s = form::outerRectTw(*strip);
    expectRectNear(rect, TwRect{s.L + 400, s.T + 400, s.W, s.H});
    plot::releaseZarPlot();
}

TEST_F(MimoCommands, HelpAndNavigation) {
    procMimo& w = mimo();
    item(QStringLiteral("mnuHelp(0)"))->trigger();
    EXPECT_EQ(platform::lastHelpContext(), 140);
    EXPECT_EQ(platform::helpPageTitle(140), QStringLiteral("Custom Process")); // the 2x2 window's page too
    // F1 in the window opens the same page.
    platform::ShowHelp(0);
    // The ShowHelp(0) just before replaces the last context, so the 140 found afterwards must come
    // from the key and not from the menu command above.
    QTest::keyClick(w.centralWidget(), Qt::Key_F1);
    EXPECT_EQ(platform::lastHelpContext(), 140);
    platform::closeHelp();
    // Return to Main Screen closes both views and shows the main window.
    (void)w;
    // This closes the window that w refers to, so w must not be used from here on; the checks ask
    // the launcher instead.
    item(QStringLiteral("mnuNavigate(6)"))->trigger();
    flush();
    EXPECT_EQ(launcher().existing(ModuleId::Mimo), nullptr);
    EXPECT_EQ(launcher().existing(ModuleId::MimoStrip), nullptr);
    ASSERT_NE(launcher().existing(ModuleId::Main), nullptr);
    EXPECT_TRUE(launcher().existing(ModuleId::Main)->isVisible());
    EXPECT_EQ(el(PS::ProcessKind), 0.0);
}

TEST_F(MimoCommands, DialogsOpenOverTheActiveView) {
    procMimo& w = mimo();
    QWidget* strip = launcher().existing(ModuleId::MimoStrip);
    ASSERT_NE(strip, nullptr);
    // The two views get clearly different places, so that a dialog centred on the wrong one is
    // noticed: the centres are about 7500, 4500 for the strip view and 6157, 4192 for the model
    // view, far more than the tolerance of 30 apart.
    form::setOuterRectTw(*strip, TwRect{3000, 1500, 9000, 6000});
    form::setOuterRectTw(w, TwRect{600, 300, 11115, 7785});
    struct Seen {
        QWidget* owner = nullptr;
        TwRect rect;
    };
    // Builds a responder that notes the dialog's parent and place and only then passes it to the
    // given one, which may close it. The record is held by reference and must outlive the dialog;
    // the inner responder is copied, because the parameter is gone when the dialog opens.
    auto watch = [](Seen& seen, platform::testing::Responder then) {
        return [&seen, then](QWidget& dlg) {
            seen.owner = dlg.parentWidget();
            seen.rect = form::outerRectTw(dlg);
            then(dlg);
        };
    };
    auto centre = [](const TwRect& r) { return QPointF(r.L + r.W / 2, r.T + r.H / 2); };
    for (QWidget* active : {static_cast<QWidget*>(&w), strip}) {
        active->show();
        QApplication::setActiveWindow(active);
        const TwRect host = form::outerRectTw(*active);
        Seen design;
        pushResponder(QStringLiteral("ControllerDesign"), watch(design, cancelDialog()));
        w.controllerRoundTrip(0);
        EXPECT_EQ(design.owner, active);
        EXPECT_NEAR(centre(design.rect).x(), centre(host).x(), 30.0);
        EXPECT_NEAR(centre(design.rect).y(), centre(host).y(), 30.0);
        Seen speed;
        pushResponder(QStringLiteral("frmSpeed"), watch(speed, cancelDialog()));
        item(QStringLiteral("mnuClockFunctions(1)"))->trigger();
        EXPECT_EQ(speed.owner, active);
        // The speed dialog is not centred but set in by a tenth of the host's size: over a strip
        // view at 3000, 1500 of 9000 by 6000 it opens near 3900, 2100.
        EXPECT_NEAR(speed.rect.L, host.L + 0.1 * host.W, 30.0);
        EXPECT_NEAR(speed.rect.T, host.T + 0.1 * host.H, 30.0);
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
    }
}

// Recording: a row at the first sample after the start, then every StorageRate (10) samples; nine columns of
// twelve characters; a header block for each controller dialog while recording and none otherwise.
TEST_F(MimoCommands, RecordingRowsAndHeaders) {
    procMimo& w = mimo();
    pushResponder(QStringLiteral("ControllerDesign"), cancelDialog());
    w.controllerRoundTrip(0); // not recording: no file written
    const QString path = tempDir() + QStringLiteral("/mimo.dat");
    // Removes a file left by an earlier run, whose rows and headers would otherwise be able to
    // enter the counts.
    QFile::remove(path);
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    item(QStringLiteral("mnuFile(1)"))->trigger();
    ASSERT_EQ(shell().LiveDataPath, path.toStdString());
    EXPECT_EQ(w.fileLabel()->text(), QStringLiteral("mimo.dat"));
    ticks(3); // 30 samples
    pushResponder(QStringLiteral("ControllerDesign"), cancelDialog());
    w.controllerRoundTrip(1);
    ticks(1);
    // The same menu item that started the recording now stops it. The file is read only after
    // that, when the label already says OFF.
    item(QStringLiteral("mnuFile(1)"))->trigger();
    EXPECT_EQ(w.fileLabel()->text(), QStringLiteral("File Storage:  OFF"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    int headers = 0, rows = 0;
    QStringList times;
    for (const QString& l : lines) {
        if (l.contains(QStringLiteral("Process:  ")))
            ++headers;
        const QStringList cells = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool numeric = cells.size() == 9;
        for (const QString& c : cells)
            numeric = numeric && !std::isnan(c.toDouble(&numeric)) && numeric;
        if (numeric) {
            ++rows;
            times << cells.front();
            EXPECT_EQ(l.size(), 9 * 12) << l.toStdString();
        }
    }
    // One header comes from the start of the recording and one from the loop 2 dialog during it.
    // The dialog opened before the recording adds none.
    EXPECT_EQ(headers, 2);
    // Three ticks and one more make 40 samples; rows fall on samples 1, 11, 21 and 31, which are
    // the four times compared below. The dialog between the ticks does not disturb this rhythm.
    EXPECT_EQ(rows, 4);
    // The clock was reset by the storage dialog: the first sample at one step, then every 10 samples of 0.1.
    EXPECT_EQ(times, (QStringList{"0.10", "1.10", "2.10", "3.10"}));
}

// Takes pictures for a person to look at: apart from the existence of the task menu, nothing about
// the window is asserted here. Both loops are put under PID through their dialogs, and the ticks
// after that give the charts something to show in automatic mode.
TEST_F(MimoCommands, ScreenshotsWithMenus) {
    procMimo& w = mimo();
    w.show();
    ticks(20);
    QMenu* tasks = w.menu(QStringLiteral("mnuParameterTitle"));
    ASSERT_NE(tasks, nullptr);
    screenshot(w, QStringLiteral("mimo_manual"));
    pushResponder(QStringLiteral("ControllerDesign"), [](QWidget& dlg) {
        chooseType(dlg, 1);
        clickButton(dlg, "DoneBtn");
    });
    w.controllerRoundTrip(0);
    pushResponder(QStringLiteral("ControllerDesign"), [](QWidget& dlg) {
        chooseType(dlg, 1);
        clickButton(dlg, "DoneBtn");
    });
    w.controllerRoundTrip(1);
    ticks(20);
    screenshot(w, QStringLiteral("mimo_pid"));
    screenshot(*w.menu(QStringLiteral("mnuParametersProc1")), QStringLiteral("mimo_tasks_loop1"));
    screenshot(*w.menu(QStringLiteral("mnuFloatingMenu")), QStringLiteral("mimo_popup"));
}

} // namespace
} // namespace corvane::test
