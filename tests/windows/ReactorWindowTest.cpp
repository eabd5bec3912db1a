// The jacketed reactor window in both modes, opened from the main window and driven as a user drives it: the
// load's values, the cascade's controller dialogs and wiring, the mode display, the boxes, the task items, the
// plot hand-over, the layout in twips and the screenshots.
#include "ControllerArrayCells.h"
#include "GeneralFunctions.h"
#include "Help.h"
#include "Pictures.h"
#include "SchematicBoard.h"
#include "ScientificGraph.h"
#include "SignalGenerator.h"
#include "StartupDefaults.h"
#include "StripChart.h"
#include "WindowFixture.h"
#include "ZarPlot.h"
#include "procCSTR.h"

#include <QFile>
#include <QLabel>
#include <QMenu>

namespace corvane::test {
namespace {

using platform::testing::kMsgBox;
using platform::testing::pushResponder;

class Reactor : public WindowFixture {
  protected:
    procCSTR& open(bool cascade) {
        openWindow(ModuleId::CSTR, cascade ? "mnuCase(6)" : "mnuCase(4)");
        r = qobject_cast<procCSTR*>(sw);
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // The secondary's controller dialog from its button.
    void secondaryDialog(std::function<void(QWidget&)> act) {
        pushResponder(QStringLiteral("ControllerDesign"), std::move(act));
        QTest::mouseClick(sw->controllerButton(1), Qt::LeftButton);
    }
    void switchSecondary(int type) {
        secondaryDialog([type](QWidget& dlg) {
            chooseType(dlg, type);
            clickButton(dlg, "DoneBtn");
        });
    }
    // Both measurement noises off through the Tasks items.
    void cascadeNoiseOff() {
        noiseOff();
        pushResponder(platform::testing::kInputBox, platform::testing::typeIntoInputBox("0"));
        menu("mnuParameters(6)")->trigger();
        ASSERT_EQ(el(PS::SetPoint2), 0.0);
    }
    QWidget* part(const char* name) { return r->part(QString::fromLatin1(name)); }
    QLineEdit* box(const char* name) { return sw->entryBox(QString::fromLatin1(name)); }
    procCSTR* r = nullptr;
};

// The load of each mode: the elements, globals and units of the window's tables.
TEST_F(Reactor, LoadsEachMode) {
    for (bool cascade : {false, true}) {
        SCOPED_TRACE(cascade);
        procCSTR& w = open(cascade);
        EXPECT_EQ(w.cascade(), cascade);
        EXPECT_EQ(el(PS::ProcessKind), cascade ? 5.0 : 4.0);
        EXPECT_EQ(el(PS::ControllerAction1), 1.0);
        EXPECT_EQ(el(PS::SampleTime), 1.0);
        EXPECT_EQ(el(PS::IntegrationStep), 1.0);
        EXPECT_EQ(el(PS::SetPoint2), 0.1);
        EXPECT_EQ(el(PS::NoiseSpan1), 0.1);
        EXPECT_EQ(el(PS::NoiseSpan2), 0.1);
        EXPECT_EQ(el(PS::Disturbance1Min), 20.0);
        EXPECT_EQ(el(PS::Disturbance1Max), 60.0);
        EXPECT_EQ(el(PS::SetPointLimit1Min), 20.0);
        EXPECT_EQ(el(PS::SetPointLimit1Max), 120.0);
        EXPECT_EQ(el(PS::Disturbance2Min), 20.0);
        EXPECT_EQ(el(PS::Disturbance2Max), 60.0);
        EXPECT_EQ(el(PS::SetPointLimit2Min), 20.0);
        EXPECT_EQ(el(PS::SetPointLimit2Max), 120.0);
        EXPECT_EQ(el(PS::ControllerOutput2), el(PS::ControllerOutput1));
        EXPECT_EQ(el(PS::ManipulatedFlow2), el(PS::ControllerOutput2));
        EXPECT_EQ(el(PS::ProcessVariable2), 75.6);
        EXPECT_EQ(el(PS::Disturbance2), el(PS::Disturbance1));
        EXPECT_EQ(el(PS::SecondarySetPoint), 75.6);
        EXPECT_EQ(w.PrimaryOutput, 75.6); // the manual primary follows the secondary set point
        EXPECT_EQ(run().SetPoint2Min, el(PS::ControllerOutput1Min));
        EXPECT_EQ(run().SetPoint2Max, el(PS::ControllerOutput1Max));
        EXPECT_EQ(run().UUnit, "%");
        EXPECT_EQ(run().DUnit, "\u00B0 C");
        EXPECT_EQ(run().EditingSecondaryLoop, 0);
        EXPECT_EQ(run().ClockOffset, 0.0);
        EXPECT_EQ(Controller1().GetControllerType(), 0);
        EXPECT_EQ(Controller2().GetControllerType(), 0);
        EXPECT_EQ(w.controllerButton(1) != nullptr, cascade);
        // The single loop's pre-fill holds 50 in the second loop's channels; the cascade's the load's values.
        const TrendChannels c = procCSTR::windowConstants(cascade).prefillChannels();
        EXPECT_EQ(c[0], el(PS::SetPoint1));
        EXPECT_EQ(c[1], el(PS::ProcessVariable1));
        EXPECT_EQ(c[2], cascade ? 75.6 : 50.0);
        EXPECT_EQ(c[3], cascade ? 75.6 : 50.0);
        EXPECT_EQ(c[4], cascade ? 75.6 : el(PS::ControllerOutput1));
        EXPECT_EQ(c[5], cascade ? el(PS::ControllerOutput2) : 50.0);
        EXPECT_EQ(c[6], el(PS::Disturbance1));
        sw->close();
        flush();
    }
}

// The task items as the keyboard meets them, in both modes: a mnemonic on each, unique in its menu, and Ctrl+C for
// the (primary) controller dialog, as in the other single-loop windows.
TEST_F(Reactor, TaskItemsHaveTheirOwnMnemonicsAndCtrlCOpensTheControllerDialog) {
    for (bool cascade : {false, true}) {
        SCOPED_TRACE(cascade);
        open(cascade);
        EXPECT_EQ(menu("mnuParameters(4)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        EXPECT_TRUE(menu("mnuFloating1(7)")->shortcut().isEmpty());
        expectTaskKeys();
        sw->close();
        flush();
    }
}

// Tasks and popup: captions, hidden items, the single loop's own captions; the history captions.
TEST_F(Reactor, TaskAndPopupItems) {
    const char* cascadeTasks[] = {"Primary:  Change Measurement &Noise ",
                                  "Primary:  Change Controller &Output",
                                  "Primary:  Change &Set Point",
                                  "Primary:  Change &Controller/Tuning",
                                  nullptr,
                                  "Secondary:  Change &Measurement Noise",
                                  "Secondary:  Change Controller O&utput",
                                  "Secondary:  Change Set &Point",
                                  "Secondary:  Change Controller/&Tuning",
                                  nullptr,
                                  "Change Process &Disturbance"};
    const char* singleTasks[] = {"Change Measurement &Noise", "Change Controller &Output", "Change &Set Point",
                                 "Change &Controller/Tuning"};
    for (bool cascade : {false, true}) {
        SCOPED_TRACE(cascade);
        open(cascade);
        for (int i = 1; i <= 11; ++i) {
            QAction* task = menu(QStringLiteral("mnuParameters(%1)").arg(i).toLatin1().constData());
            QAction* popup = menu(QStringLiteral("mnuFloating1(%1)").arg(i + 3).toLatin1().constData());
            ASSERT_NE(task, nullptr) << i;
            ASSERT_NE(popup, nullptr) << i;
            const bool hidden = !cascade && i >= 6 && i <= 10;
            EXPECT_EQ(task->isVisible(), !hidden) << i;
            EXPECT_EQ(popup->isVisible(), !hidden) << i;
            const char* want = !cascade && i <= 4 ? singleTasks[i - 1] : cascadeTasks[i - 1];
            if (want) {
                EXPECT_EQ(task->text(), QString::fromUtf8(want)) << i;
                EXPECT_EQ(popup->text(), QString::fromUtf8(want)) << i;
            } else {
                EXPECT_TRUE(task->isSeparator()) << i;
            }
        }
        EXPECT_TRUE(menu("mnuParameters(12)")->isSeparator());
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(menu(QStringLiteral("mnuFloating1(%1)").arg(i).toLatin1().constData())->isVisible());
        const char* history[] = {"Last 15 mins", "Last 30 mins", "Last 80 mins", "Last 250 mins"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(menu(QStringLiteral("mnuHistory(%1)").arg(i).toLatin1().constData())->text(),
                      QString::fromLatin1(history[i]));
        EXPECT_EQ(menu("mnuFile(1)")->text(), QStringLiteral("&Save Live Data to File"));
        sw->close();
        flush();
    }
}

// The keep flag: set, the stored tuning loads in manual with the valve as bias and the stored arrays unchanged;
// cleared, the stored arrays go back to the defaults. Closing zeroes the type of all three arrays.
TEST_F(Reactor, KeepFlagAndClosing) {
    ControllersState& cs = controllers();
    cell(cs.CascadePrimaryController, CA::ControllerType) = CA::PID;
    cell(cs.CascadePrimaryController, CA::Gain) = 7.0;
    cell(cs.CascadeSecondaryController, CA::Gain) = 3.0;
    const ControllerArray primary = cs.CascadePrimaryController;
    open(true);
    EXPECT_EQ(cs.CascadePrimaryController, primary);
    EXPECT_EQ(Controller1().GetControllerType(), 0);
    ControllerArray running("running");
    Controller1().SaveControllerState(running);
    EXPECT_EQ(cell(running, CA::Gain), 7.0);
    EXPECT_EQ(cell(running, CA::Bias), el(PS::ControllerOutput1));
    Controller2().SaveControllerState(running);
    EXPECT_EQ(cell(running, CA::Bias), el(PS::ControllerOutput1));
    sw->close();
    flush();
    for (ControllerArray* a : {&cs.CSTRController, &cs.CascadePrimaryController, &cs.CascadeSecondaryController})
        EXPECT_EQ(cell(*a, CA::ControllerType), 0.0);
    EXPECT_EQ(el(PS::ProcessKind), 0.0);
    EXPECT_FALSE(shell().CascadeMode);

    shell().KeepValuesCascade = false;
    cell(cs.CascadeSecondaryController, CA::Gain) = 3.0;
    open(true);
    ControllerArray defaults = cs.CascadeSecondaryController;
    Startup::SetCascadeCSTRDefaults();
    EXPECT_EQ(defaults, cs.CascadeSecondaryController);
    EXPECT_TRUE(shell().KeepValuesCascade);
}

// The keep-values restart writes the reactor's restart point; the cascade wires loop 2 as the secondary.
TEST_F(Reactor, RestartKeepingValues) {
    for (bool cascade : {false, true}) {
        SCOPED_TRACE(cascade);
        procCSTR& w = open(cascade);
        ticks(3);
        menu("mnuSimulation(4)")->trigger();
        EXPECT_EQ(el(PS::SimTime), 0.01);
        EXPECT_EQ(el(PS::Disturbance1), 50.0);
        EXPECT_EQ(el(PS::SetPoint1), 92.0);
        EXPECT_EQ(w.NextPlotTime(), 0.0);
        const auto& d = w.stripChart().data();
        EXPECT_EQ(d.label(plot::StripChartData::points() - 1), "");
        ticks(1);
        EXPECT_EQ(w.clockLabel()->text(), QStringLiteral("Time:  0:10  Min:Sec"));
        sw->close();
        flush();
    }
}

// The secondary's dialog refuses feed forward (the primary's does not); EditingSecondaryLoop is set only while the
// secondary's dialog is open; an implemented tuning opens the secondary's dialog once.
TEST_F(Reactor, SecondaryDialog) {
    open(true);
    QString refusal;
    short editing = 0;
    secondaryDialog([&](QWidget& dlg) {
        editing = run().EditingSecondaryLoop;
        pushResponder(kMsgBox, platform::testing::answerMsgBox(platform::MsgResult::OK, &refusal));
        auto* c = dlg.findChild<QComboBox*>(QStringLiteral("cmbMainType"));
        QTest::keyClick(c, Qt::Key_Home);
        QTest::keyClick(c, Qt::Key_Down);
        QTest::keyClick(c, Qt::Key_Down);
        clickButton(dlg, "CancelBtn");
    });
    EXPECT_EQ(editing, -1);
    EXPECT_EQ(run().EditingSecondaryLoop, 0);
    EXPECT_EQ(refusal, QStringLiteral("The Feed Forward model should be used on the outer loop"));
    EXPECT_EQ(Controller2().GetControllerType(), 0);
    switchController(2);
    EXPECT_EQ(Controller1().GetControllerType(), 2);

    // An implemented tuning: the secondary's dialog opens on the stored array once, loop 1's flag stays.
    cell(controllers().CascadeSecondaryController, CA::ControllerType) = CA::PID;
    cell(controllers().CascadeSecondaryController, CA::Gain) = 4.5;
    shell().ImplementPending2 = true;
    shell().ImplementPending1 = true;
    secondaryDialog([](QWidget& dlg) { clickButton(dlg, "DoneBtn"); });
    EXPECT_FALSE(shell().ImplementPending2);
    EXPECT_TRUE(shell().ImplementPending1);
    EXPECT_EQ(Controller2().GetControllerType(), CA::PID);
    ControllerArray now("now");
    Controller2().SaveControllerState(now);
    EXPECT_EQ(cell(now, CA::Gain), 4.5);
    EXPECT_EQ(sw->controllerLabel()->text(),
              QStringLiteral("Pri: ") + QString::fromStdString(run().Controller1Description[0]) +
                  QStringLiteral("  /  Sec: ") + QString::fromStdString(run().Controller2Description[0]));
}

// Secondary then primary to PID with the default tunings, noise off, a primary set-point step: the reactor settles
// at the new set point without offset; the primary's dialog cancelled at steady state leaves the secondary set
// point as it was.
TEST_F(Reactor, CascadeSettlesWithoutOffset) {
    open(true);
    cascadeNoiseOff();
    switchSecondary(1);
    switchController(1);
    ticks(30);
    enter(sw->entrySetPoint(), QStringLiteral("95"));
    EXPECT_EQ(el(PS::SetPoint1), 95.0);
    ticks(600);
    EXPECT_NEAR(el(PS::ProcessVariable1), 95.0, 0.02);
    EXPECT_EQ(el(PS::SecondarySetPoint), r->PrimaryOutput);
    const double sp2 = el(PS::SecondarySetPoint);
    controllerDialog([](QWidget& dlg) { clickButton(dlg, "CancelBtn"); });
    EXPECT_EQ(el(PS::SecondarySetPoint), sp2);
}

// The six presentations on the window: boxes, locks, arrows, wires, captions, menu items, the caption of the status
// bar; the single loop's automatic mode ends an output signal, which manual does not bring back.
TEST_F(Reactor, ModeDisplay) {
    procCSTR& w = open(false);
    run().SignalSettings(SS::CO1, SS::Mode) = 1;
    EXPECT_TRUE(box("txtU")->isVisible());
    EXPECT_FALSE(box("txtU")->isReadOnly());
    EXPECT_FALSE(part("picArrow")->isVisible());
    EXPECT_FALSE(part("txtSetPoint2")->isVisible());
    switchController(1);
    EXPECT_TRUE(box("txtU")->isReadOnly());
    EXPECT_EQ(box("txtU")->focusPolicy(), Qt::ClickFocus); // a click takes the keys; out of the Tab order
    EXPECT_TRUE(part("picArrow")->isVisible());
    EXPECT_TRUE(w.entrySetPoint()->isVisible());
    EXPECT_EQ(run().SignalSettings(SS::CO1, SS::Mode), 0.0);
    EXPECT_FALSE(menu("mnuParameters(2)")->isEnabled());
    EXPECT_EQ(static_cast<QLabel*>(part("SensorLabel"))->text(), QStringLiteral("Reactor Exit Temp (\u00B0C)"));
    run().SignalSettings(SS::CO1, SS::Mode) = 1;
    switchController(0);
    EXPECT_EQ(run().SignalSettings(SS::CO1, SS::Mode), 1.0);
    sw->close();
    flush();

    // The cascade: the four mode pairs.
    open(true);
    struct Case {
        int t1, t2;
        bool sp, sp2, sp2Locked, uLocked, arrow2, arrow3, wire2, coPri, priItem, secOut, secSp;
        const char* sp2Caption;
    };
    const Case cases[] = {
        {0, 1, false, true, false, true, true, false, true, false, true, false, true, "Set Point (\u00B0C)"},
        {1, 1, true, true, true, true, false, true, true, true, false, false, false, "(Set Point)"},
        {1, 0, true, true, true, false, false, true, false, true, false, true, false, "(Set Point)"},
        {0, 0, false, false, false, false, false, false, false, false, true, true, true, nullptr},
    };
    run().SignalSettings(SS::CO1, SS::Mode) = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t1 << c.t2);
        if (Controller2().GetControllerType() != c.t2)
            switchSecondary(c.t2);
        if (Controller1().GetControllerType() != c.t1)
            switchController(c.t1);
        EXPECT_EQ(part("txtSetPoint")->isVisible(), c.sp);
        EXPECT_EQ(part("txtSetPoint2")->isVisible(), c.sp2);
        EXPECT_EQ(box("txtSetPoint2")->isReadOnly(), c.sp2Locked);
        EXPECT_EQ(box("txtU")->isReadOnly(), c.uLocked);
        EXPECT_EQ(part("picArrow2")->isVisible(), c.arrow2);
        EXPECT_EQ(part("picArrow3")->isVisible(), c.arrow3);
        EXPECT_EQ(part("Wire2")->isVisible(), c.wire2);
        EXPECT_EQ(part("labelCOPri")->isVisible(), c.coPri);
        EXPECT_FALSE(part("picArrow")->isVisible());
        EXPECT_EQ(menu("mnuParameters(2)")->isEnabled(), c.priItem);
        EXPECT_EQ(menu("mnuFloating1(5)")->isEnabled(), c.priItem);
        EXPECT_EQ(menu("mnuParameters(7)")->isEnabled(), c.secOut);
        EXPECT_EQ(menu("mnuFloating1(10)")->isEnabled(), c.secOut);
        EXPECT_EQ(menu("mnuParameters(8)")->isEnabled(), c.secSp);
        EXPECT_EQ(menu("mnuFloating1(11)")->isEnabled(), c.secSp);
        if (c.sp2Caption) {
            EXPECT_EQ(static_cast<QLabel*>(part("lblSetPoint2"))->text(), QString::fromUtf8(c.sp2Caption));
        }
        // The cascade never ends a signal by its mode.
        EXPECT_EQ(run().SignalSettings(SS::CO1, SS::Mode), 1.0);
        // The output box hangs under the valve (secondary manual) or under the secondary's wire.
        const TwRect u = *r->planned(QStringLiteral("txtU"));
        const TwRect co = *r->planned(QStringLiteral("lblCO1"));
        const TwRect v = *r->planned(QStringLiteral("imgValve1"));
        const TwRect w2 = *r->planned(QStringLiteral("Wire2"));
        EXPECT_NEAR(co.T, c.t2 == 0 ? v.T + v.H + 50 : w2.T + w2.H + 30, 0.05);
        EXPECT_NEAR(u.T, co.T + co.H, 0.05);
    }
    run().SignalSettings(SS::CO1, SS::Mode) = 0;
}

// Boxes and commands of the cascade.
TEST_F(Reactor, CascadeBoxesAndTasks) {
    open(true);
    // With the primary automatic a double click on the secondary set point does nothing at all.
    switchSecondary(1);
    switchController(1);
    QTest::mouseDClick(box("txtSetPoint2"), Qt::LeftButton);
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_TRUE(sw->timer1().isEnabled());
    switchController(0);
    // A running signal on the secondary set point survives a typed value.
    run().SignalSettings(SS::SP2, SS::Mode) = 1;
    enter(box("txtSetPoint2"), QStringLiteral("80"));
    EXPECT_EQ(el(PS::SecondarySetPoint), 80.0);
    EXPECT_EQ(run().SignalSettings(SS::SP2, SS::Mode), 1.0);
    run().SignalSettings(SS::SP2, SS::Mode) = 0;
    // "Primary:  Change Controller Output" with the secondary automatic: the secondary set point's dialog.
    pushResponder(QStringLiteral("InputDialog"), [](QWidget& dlg) { clickButton(dlg, "CancelBtn"); });
    menu("mnuParameters(2)")->trigger();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    // ... with it manual: the message, and the run goes on.
    switchSecondary(0);
    QString text;
    pushResponder(kMsgBox, platform::testing::answerMsgBox(platform::MsgResult::OK, &text));
    menu("mnuParameters(2)")->trigger();
    EXPECT_EQ(text, QStringLiteral("Controller Output of the primary controller cannot\n"
                                   "be changed when the secondary controller is in manual mode"));
    EXPECT_TRUE(sw->timer1().isEnabled());
    // The output box stores the secondary output; the valve takes it at the next sample.
    enter(box("txtU"), QStringLiteral("61"));
    EXPECT_EQ(el(PS::ControllerOutput2), 61.0);
    ticks(1);
    EXPECT_EQ(el(PS::ControllerOutput1), 61.0);
    // The noise items: the jacket's on element 6.
    pushResponder(platform::testing::kInputBox, platform::testing::typeIntoInputBox("0.3"));
    menu("mnuFloating1(9)")->trigger();
    EXPECT_EQ(el(PS::SetPoint2), 0.3);
}

// With Controller2 left in PID by an earlier window, the single loop commits by its own loop's mode.
TEST_F(Reactor, SingleLoopContinueFollowsLoopOne) {
    ControllerArray a = controllers().CascadeSecondaryController;
    cell(a, CA::ControllerType) = CA::PID;
    Controller2().LoadControllerState(a);
    open(false);
    clickToolbar(10);
    QTest::mouseClick(sw->entryU(), Qt::LeftButton);
    QTest::keyClicks(sw->entryU(), QStringLiteral("55"));
    clickToolbar(11);
    EXPECT_EQ(el(PS::ControllerOutput1), 55.0);
}

// The cascade's plot hand-over: the two-loop plot with the reactor's axis labels and this window's history mark.
TEST_F(Reactor, CascadePlotHandOver) {
    open(true);
    ticks(5);
    menu("mnuHistory(2)")->trigger();
    std::vector<std::string> labels;
    bool third = false;
    pushResponder(QStringLiteral("ZarPlot"), [&](QWidget& dlg) {
        auto& z = static_cast<plot::ZarPlot&>(dlg);
        for (int i = 0; i < 5; ++i)
            labels.push_back(z.Pesgo1().data().yAxis(i).label);
        third = z.historyItem(2)->isChecked();
        z.Pesgo1().replot();
        screenshot(z, QStringLiteral("cascade_plot"));
        z.menuItem(QStringLiteral("mnuClose"))->trigger();
    });
    menu("mnuFile(4)")->trigger();
    const std::vector<std::string> want{"Primary PV", "Primary CO", "Secondary PV", "Secondary CO", "Disturbance"};
    EXPECT_EQ(labels, want);
    EXPECT_TRUE(third);
    EXPECT_TRUE(sw->timer1().isEnabled());
}

// The window's layout: the chart beside the captions, 0.45 of the width or what the schematic leaves; the arranged
// schematic on the window; the tab order; the stirrer follows the simulated time.
TEST_F(Reactor, LayoutAndTabOrder) {
    for (bool cascade : {false, true}) {
        SCOPED_TRACE(cascade);
        procCSTR& w = open(cascade);
        form::setOuterRectTw(w, TwRect{0, 0, 11000, 8000});
        w.Form_Resize();
        const TwRect chart = toTwRect(w.stripChart().geometry());
        // 0.45 of the width, less what the board (1.1 times its desk's design width) needs to show whole with room
        // at either side.
        const TwRect inner = toTwRect(w.centralWidget()->geometry());
        const double board = toTwRect(w.findChild<QWidget*>(QStringLiteral("picDrawingBoard"))->geometry()).W;
        EXPECT_NEAR(chart.W, std::min(4950.0, inner.W - chart.L - board - 2 * SimulationWindow::kBoardClearance), 15);
        const TwRect c1 = toTwRect(w.findChild<QWidget*>(QStringLiteral("imgYLabel1"))->geometry());
        EXPECT_EQ(c1.L, 75.0); // 72 twips, at whole pixels
        EXPECT_NEAR(chart.L, c1.L + c1.W + 12, 15);
        const TwRect c2 = toTwRect(w.findChild<QWidget*>(QStringLiteral("imgYLabel2"))->geometry());
        EXPECT_GE(c2.T, c1.T + c1.H - 15);
        EXPECT_NEAR(w.planned(QStringLiteral("cmdController"))->L, cascade ? 3551.6 : 2664.8, 0.05);
        EXPECT_NEAR(w.planned(QStringLiteral("cmdController"))->T, 4116.1, 0.05);
        EXPECT_NEAR(w.planned(QStringLiteral("imgStirrer"))->L, 1539.7, 0.05);
        EXPECT_NEAR(w.planned(QStringLiteral("imgValve1"))->T, 1182.3, 0.05);
        if (cascade) {
            EXPECT_NEAR(w.planned(QStringLiteral("Wire2"))->H, 1103.4, 0.05);
            EXPECT_NEAR(w.planned(QStringLiteral("cmdController2"))->W, 606.744, 1e-9);
        }
        // Tab order: txtDist, txtU, (txtSetPoint2, cmdController2,) txtSetPoint, cmdController.
        std::vector<QWidget*> chain{box("txtDist"), box("txtU"), box("txtSetPoint2")};
        if (cascade)
            chain.push_back(w.controllerButton(1));
        chain.push_back(w.entrySetPoint());
        chain.push_back(w.controllerButton(0));
        for (std::size_t i = 1; i < chain.size(); ++i)
            EXPECT_EQ(chain[i - 1]->nextInFocusChain(), chain[i]) << i;
        // The stirrer after the first tick (11 s of simulated time): frame 1301.
        ticks(1);
        EXPECT_EQ(static_cast<PicturePanel*>(part("imgStirrer"))->pictureNumber(), 1301);
        // A second arrangement after the defaults restart starts from the first: the same places.
        menu("mnuSimulation(5)")->trigger();
        EXPECT_NEAR(w.planned(QStringLiteral("cmdController"))->L, cascade ? 3551.6 : 2664.8, 0.05);
        EXPECT_NEAR(w.schematic().line("LineStirrerRod").Y2, 1893.7, 0.05);
        sw->close();
        flush();
    }
}

// A short cascade recording, both loops manual and the noise off, started with the storage dialog's clock reset
// (time 1 s, 9 samples of 1 s per row): rows at t = 2, 9, 18 and 27 s with the kind's seven value columns. The
// reactor stays at its start (reactor 91.9919 C, jacket 75.6048 C, valve 42 %, inlet 50 C); both set points follow
// their measurements in manual.
TEST_F(Reactor, CascadeRecording) {
    open(true);
    cascadeNoiseOff();
    const QString path = tempDir() + QStringLiteral("/cascade.dat");
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    menu("mnuFile(1)")->trigger();
    EXPECT_EQ(el(PS::SimTime), 1.0);
    ticks(3);
    menu("mnuFile(1)")->trigger();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const char* expected =
        "\r\n"
        "  Process:  Cascade Jacketed Reactor\r\n"
        "\r\n"
        "\r\n"
        "  Controller:  Manual Mode\r\n"
        "\r\n"
        "  \r\n"
        "\r\n"
        "  Controller:  Manual Mode\r\n"
        "\r\n"
        "  \r\n"
        "\r\n"
        "\r\n"
        "        Time     Secondary   Secondary   Secondary    Primary     Primary     Primary\r\n"
        "       (Min)        CO          PV       Setpoint       CO          PV        Setpoint     Disturb\r\n"
        "      0.0333       42.0         75.6       75.6         75.6       91.99       91.99        50.0\r\n"
        "        0.15       42.0         75.6       75.6         75.6       91.99       91.99        50.0\r\n"
        "        0.30       42.0         75.6       75.6         75.6       91.99       91.99        50.0\r\n"
        "        0.45       42.0         75.6       75.6         75.6       91.99       91.99        50.0\r\n";
    EXPECT_EQ(f.readAll().toStdString(), std::string(expected));
}

TEST_F(Reactor, Screenshots) {
    procCSTR& s = open(false);
    form::setOuterRectTw(s, TwRect{0, 0, 11000, 8000});
    noiseOff();
    ticks(40);
    s.refreshDisplay();
    screenshot(s, QStringLiteral("single_manual"));
    switchController(1);
    enter(s.entrySetPoint(), QStringLiteral("95"));
    ticks(80);
    s.refreshDisplay();
    screenshot(s, QStringLiteral("single_automatic"));
    sw->close();
    flush();

    procCSTR& c = open(true);
    form::setOuterRectTw(c, TwRect{0, 0, 11000, 8000});
    cascadeNoiseOff();
    const std::pair<int, int> modes[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto& [t1, t2] : modes) {
        if (Controller2().GetControllerType() != t2)
            switchSecondary(t2);
        if (Controller1().GetControllerType() != t1)
            switchController(t1);
        ticks(40);
        c.refreshDisplay();
        screenshot(c, QStringLiteral("cascade_%1%2").arg(t1).arg(t2));
    }
}

} // namespace
} // namespace corvane::test
