// The distillation column's and the multi-tank window's commands, driven as a user does: the two loop buttons and
// the DMC button through their dialogs, the Tasks and popup items, the toolbar, File, Navigate and Help, the plot
// hand-over, recording and the closed loops. Each test runs over both windows' rows, typed from their design
// tables.
#include "CommonProc.h"
#include "ContDesignDMC.h"
#include "ControllerArrayCells.h"
#include "FormGeometry.h"
#include "Help.h"
#include "ScientificGraph.h"
#include "StripChart.h"
#include "WindowFixture.h"
#include "ZarPlot.h"
#include "procDistillation.h"
#include "procFourTanksProc.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <cmath>
#include <vector>

namespace corvane::test {
namespace {

using platform::testing::answerMsgBox;
using platform::testing::cancelDialog;
using platform::testing::chooseMenuItem;
using platform::testing::kMsgBox;
using platform::testing::pendingResponders;
using platform::testing::pushResponder;

// What a Tasks or popup item does.
enum class Act { Separator, Noise1, Noise2, Output1, Output2, SetPoint1, SetPoint2, Tuning1, Tuning2, Dist1, Dist2 };

struct CommandRow {
    const char* name;
    ModuleId id;
    const char* caseItem;
    int kind;
    int helpContext;
    ControllerArray ControllersState::*stored1;
    ControllerArray ControllersState::*stored2;
    // Tasks items 1 .. 11 and popup items 4 .. 14 (index 0 and 0 .. 3 unused; null: a separator).
    const char* tasks[12];
    const char* popups[15];
    Act acts[12];
    // The forcing dialogs' titles of the disturbance boxes.
    const char* distTitle[2];
    // The design dialog's model captions per loop: own CO, other CO.
    const char* modelCaption[2][2];
    // Cell (10,1) of the stored array after a cancelled dialog of loop 1 and of loop 2.
    double cancelledCell10[2];
    double dt;
    // The DMC dialog's sample times in seconds and the element 3 each leaves.
    std::vector<std::pair<double, double>> dmcSnaps;
    std::vector<std::string> axisTitles;
    // The set-point step of the closed-loop cases and the tolerance of "settled".
    double spStep;
    double settled;
};

const CommandRow kRows[] = {
    {"Column",
     ModuleId::Distillation,
     "mnuCase(11)",
     6,
     100,
     &ControllersState::DistillationController1,
     &ControllersState::DistillationController2,
     {nullptr, "Top:  Change Measurement &Noise", "Top:  Change Controller &Output", "Top:  Change &Set Point",
      "Top:  Change Controller/&Tuning", nullptr, "Bottom:  Change &Measurement Noise",
      "Bottom:  Change Controller O&utput", "Bottom:  Change S&et Point", "Bottom:  Change Cont&roller/Tuning", nullptr,
      "Change Process &Disturbance"},
     {nullptr, nullptr, nullptr, nullptr, "Top:  Change Measurement &Noise", "Top:  Change Controller &Output",
      "Top:  Change &Set Point", "Top:  Change Controller/&Tuning", nullptr, "Bottom:  Change &Measurement Noise ",
      "Bottom:  Change Controller O&utput", "Bottom:  Change S&et Point", "Bottom:  Change Cont&roller/Tuning", nullptr,
      "Change Process &Disturbance "},
     {Act::Separator, Act::Noise1, Act::Output1, Act::SetPoint1, Act::Tuning1, Act::Separator, Act::Noise2,
      Act::Output2, Act::SetPoint2, Act::Tuning2, Act::Separator, Act::Dist1},
     {"Disturbance", ""},
     {{"Top Comp. response to Top CO changes", "Top Comp. response to Bottom CO changes"},
      {"Bottom Comp. response to Bottom CO changes", "Bottom Comp. response to Top CO changes"}},
     {100.0, 200.0},
     1.0,
     {{150, 3.0}, {144, 2.0}, {90, 2.0}},
     {"Top Comp.", "Top CO", "Bottom Comp.", "Bottom CO", "Feed Rate"},
     1.0,
     0.05},
    {"MultiTank",
     ModuleId::FourTanks,
     "mnuCase(10)",
     9,
     90,
     &ControllersState::FourTanksController1,
     &ControllersState::FourTanksController2,
     {nullptr, "Tank 1:  Change Measurement &Noise", "Tank 1:  Change Controller &Output", "Tank 1:  Change &Set Point",
      "Tank 1:  Change Controller/&Tuning", "Tank 1:  Change &Disturbance", nullptr,
      "Tank 2:  Change &Measurement Noise", "Tank 2:  Change Controller O&utput", "Tank 2:  Change S&et Point",
      "Tank 2:  Change Cont&roller/Tuning", "Tank 2:  Change D&isturbance"},
     {nullptr, nullptr, nullptr, nullptr, "Tank 1:  Change Measurement &Noise", "Tank 1:  Change Controller &Output",
      "Tank 1:  Change &Set Point", "Tank 1:  Change Controller/&Tuning", "Tank 1:  Change &Disturbance ", nullptr,
      "Tank 2:  Change &Measurement Noise ", "Tank 2:  Change Controller O&utput", "Tank 2:  Change S&et Point",
      "Tank 2:  Change Cont&roller/Tuning", "Tank 2:  Change D&isturbance "},
     {Act::Separator, Act::Noise1, Act::Output1, Act::SetPoint1, Act::Tuning1, Act::Dist1, Act::Separator, Act::Noise2,
      Act::Output2, Act::SetPoint2, Act::Tuning2, Act::Dist2},
     {"Disturbance 1", "Disturbance 2"},
     {{"Level 1 response to CO1", "Level 1 response to CO2"}, {"Level 2 response to CO2", "Level 2 response to CO1"}},
     {100.0, 0.0},
     0.1,
     {{20, 0.3}, {150, 2.5}},
     {"Level 1", "CO 1", "Level 2", "CO 2", "Disturb 1", "Disturb 2"},
     0.5,
     0.01},
};

class TwoLoopCommands : public WindowFixture, public ::testing::WithParamInterface<CommandRow> {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        registerDistillation(launcher());
        registerFourTanks(launcher());
    }
    const CommandRow& row() const { return GetParam(); }
    bool column() const { return row().kind == PK::Column; }
    SimulationWindow& openIt() { return openWindow(row().id, row().caseItem); }
    QLineEdit* box(const char* name) { return sw->entryBox(QString::fromLatin1(name)); }
    ControllerArray& stored(int loop) { return controllers().*(loop == 0 ? row().stored1 : row().stored2); }
    static Controller& controller(int loop) { return loop == 0 ? Controller1() : Controller2(); }
    // The cells a controller keeps alike: all 200 but the design dialog's own (9,1) and (10,1), which a saved
    // running setting does not carry.
    static bool sameCells(const ControllerArray& a, const ControllerArray& b) {
        for (int row = 1; row <= 20; ++row)
            for (int col = 1; col <= 10; ++col)
                if (col != 1 || (row != 9 && row != 10))
                    if (a(row, col) != b(row, col))
                        return false;
        return true;
    }
    static ControllerArray running(int loop) {
        ControllerArray a("running");
        controller(loop).SaveControllerState(a);
        return a;
    }
    // Puts the loops at these types as the buttons would and refreshes the display.
    void setTypes(short t1, short t2) {
        for (int loop : {0, 1}) {
            ControllerArray a = stored(loop);
            cell(a, CA::ControllerType) = loop == 0 ? t1 : t2;
            controller(loop).LoadControllerState(a);
        }
        sw->UpdateControllerDisplay();
    }
    QAction* item(const QString& name) { return sw->menuItem(name); }
    QAction* task(int i) { return item(QStringLiteral("mnuParameters(%1)").arg(i)); }
    QAction* popup(int i) { return item(QStringLiteral("mnuFloating1(%1)").arg(i)); }
    // Presses loop n's button; the responder works on the design dialog.
    void loopDialog(int n, std::function<void(QWidget&)> act) {
        pushResponder(QStringLiteral("ControllerDesign"), std::move(act));
        QTest::mouseClick(sw->controllerButton(n), Qt::LeftButton);
        EXPECT_EQ(pendingResponders(), 0);
    }
    static void dmcCancel(QWidget& dlg) { clickButton(dlg, "CancelBtn"); }
    void dmcDialog(std::function<void(QWidget&)> act) {
        pushResponder(QStringLiteral("ContDesignDMC"), std::move(act));
        QTest::mouseClick(sw->findChild<QToolButton*>(QStringLiteral("cmdDMC")), Qt::LeftButton);
        EXPECT_EQ(pendingResponders(), 0);
    }
    static QLineEdit* field(QWidget& dlg, const char* name) {
        auto* e = dlg.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    static double number(QLineEdit* e) { return e ? CommonProc::ToNumber(e->text().toStdString()) : NAN; }
    static void dmcType(QWidget& dlg, int index) { chooseType(dlg, index); }
    // Measurement noise off on both loops through the Tasks items.
    void noiseOff() {
        for (Act a : {Act::Noise1, Act::Noise2})
            for (int i = 1; i <= 11; ++i)
                if (row().acts[i] == a) {
                    pushResponder(platform::testing::kInputBox, platform::testing::typeIntoInputBox("0"));
                    task(i)->trigger();
                }
        ASSERT_EQ(el(PS::NoiseSpan1), 0.0);
        ASSERT_EQ(el(PS::NoiseSpan2), 0.0);
    }
    // Runs the simulation until its clock reaches t (minutes).
    void runTo(double t, const std::function<void()>& each = {}) {
        if (!sw->timer1().isEnabled())
            sw->cmdStart();
        for (int guard = 0; el(PS::SimTime) < t - 1e-9 && guard < 1000000; ++guard) {
            ticks(1);
            if (each)
                each();
        }
    }
};

// Every Tasks item and its popup twin: caption (trailing blanks included) and action. Each action is told from its
// neighbours by the state it needs: an output box opens its dialog only while its loop is manual, a set-point box
// shows the manual-mode message instead, the design dialog shows the loop's own model caption.
TEST_P(TwoLoopCommands, TasksAndPopupItems) {
    const CommandRow& r = row();
    SimulationWindow& w = openIt();
    w.cmdPause();
    for (int i = 1; i <= 11; ++i) {
        for (bool fromPopup : {false, true}) {
            SCOPED_TRACE(testing::Message() << (fromPopup ? "popup " : "task ") << i);
            QAction* a = fromPopup ? popup(i + 3) : task(i);
            ASSERT_NE(a, nullptr);
            const char* caption = fromPopup ? r.popups[i + 3] : r.tasks[i];
            const Act act = r.acts[i];
            if (!caption) {
                EXPECT_TRUE(a->isSeparator());
                EXPECT_EQ(act, Act::Separator);
                continue;
            }
            EXPECT_EQ(a->text(), QString::fromUtf8(caption));
            EXPECT_TRUE(a->isVisible());
            switch (act) {
            case Act::Noise1:
            case Act::Noise2: {
                const int mine = act == Act::Noise1 ? PS::NoiseSpan1 : PS::NoiseSpan2;
                const int other = act == Act::Noise1 ? PS::NoiseSpan2 : PS::NoiseSpan1;
                el(mine) = el(other) = 0.25;
                pushResponder(platform::testing::kInputBox, platform::testing::typeIntoInputBox("0.37"));
                a->trigger();
                EXPECT_EQ(el(mine), 0.37);
                EXPECT_EQ(el(other), 0.25);
                break;
            }
            case Act::Output1:
            case Act::Output2: {
                // Only the target loop is manual: the other output box would open nothing.
                const bool one = act == Act::Output1;
                setTypes(one ? CA::Manual : CA::PID, one ? CA::PID : CA::Manual);
                ASSERT_TRUE(a->isEnabled());
                pushResponder(QStringLiteral("InputDialog"), cancelDialog());
                a->trigger();
                break;
            }
            case Act::SetPoint1:
            case Act::SetPoint2: {
                // The target loop manual, the other automatic: the other box would open its dialog.
                const bool one = act == Act::SetPoint1;
                setTypes(one ? CA::Manual : CA::PID, one ? CA::PID : CA::Manual);
                QString message;
                pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &message));
                a->trigger();
                EXPECT_EQ(message, QStringLiteral("Setpoint cannot be changed when the controller is in manual mode"));
                break;
            }
            case Act::Tuning1:
            case Act::Tuning2: {
                setTypes(CA::Manual, CA::Manual);
                const int n = act == Act::Tuning1 ? 0 : 1;
                QString own, other;
                pushResponder(QStringLiteral("ControllerDesign"), [&](QWidget& dlg) {
                    auto& cd = static_cast<ControllerDesign&>(dlg);
                    own = cd.Label7(0)->text();
                    other = cd.Label7(1)->text();
                    cancelDialog()(dlg);
                });
                a->trigger();
                EXPECT_EQ(own, QString::fromUtf8(r.modelCaption[n][0]));
                EXPECT_EQ(other, QString::fromUtf8(r.modelCaption[n][1]));
                break;
            }
            case Act::Dist1:
            case Act::Dist2: {
                QString title;
                pushResponder(QStringLiteral("InputDialog"), [&title](QWidget& dlg) {
                    title = dlg.windowTitle();
                    cancelDialog()(dlg);
                });
                a->trigger();
                const QString want = QString::fromUtf8(r.distTitle[act == Act::Dist1 ? 0 : 1]);
                EXPECT_TRUE((title.startsWith(want) && !title.startsWith(want + QStringLiteral(" "))) || title == want)
                    << title.toStdString();
                break;
            }
            case Act::Separator:
                ADD_FAILURE() << "a separator with a caption";
                break;
            }
            EXPECT_EQ(pendingResponders(), 0);
            platform::testing::clearResponders();
            w.cmdPause();
        }
    }
    EXPECT_TRUE(task(12)->isSeparator());
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(popup(i)->isVisible());
}

// The output items follow their loop's mode; under DMC the set-point items open the set point's dialog.
TEST_P(TwoLoopCommands, OutputItemsAndSetPointUnderDMC) {
    const CommandRow& r = row();
    SimulationWindow& w = openIt();
    auto itemOf = [&r](Act act, bool fromPopup) {
        for (int i = 1; i <= 11; ++i)
            if (r.acts[i] == act)
                return fromPopup ? i + 3 : i;
        return 0;
    };
    struct Case {
        short t1, t2;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 2}, Case{3, 4}, Case{5, 5}}) {
        SCOPED_TRACE(testing::Message() << c.t1 << "/" << c.t2);
        setTypes(c.t1, c.t2);
        for (bool fromPopup : {false, true}) {
            auto get = [&](Act a) { return fromPopup ? popup(itemOf(a, true)) : task(itemOf(a, false)); };
            EXPECT_EQ(get(Act::Output1)->isEnabled(), c.t1 == 0);
            EXPECT_EQ(get(Act::Output2)->isEnabled(), c.t2 == 0);
            EXPECT_TRUE(get(Act::SetPoint1)->isEnabled());
        }
    }
    setTypes(CA::DMC, CA::DMC);
    for (Act a : {Act::SetPoint1, Act::SetPoint2}) {
        QString title;
        pushResponder(QStringLiteral("InputDialog"), [&title](QWidget& dlg) {
            title = dlg.windowTitle();
            cancelDialog()(dlg);
        });
        task(itemOf(a, false))->trigger();
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_TRUE(title.startsWith(QStringLiteral("Set Point"))) << title.toStdString();
    }
    (void)w;
}

// A manual loop opens with its CO as bias, T in seconds and the loop's captions; Done with PID and 120 s stores
// T = 2 minutes, the typed set point and alarms; the stored array is the running one. Cancel keeps the running
// setting without a bump and leaves the seed in cell (10,1).
TEST_P(TwoLoopCommands, LoopDialogsDoneAndCancel) {
    const CommandRow& r = row();
    SimulationWindow& w = openIt();
    w.cmdPause();
    const int co[] = {PS::ControllerOutput1, PS::ControllerOutput2};
    const int sp[] = {PS::SetPoint1, PS::SetPoint2};
    const double RunState::*hi[] = {&RunState::HiAlarm1, &RunState::HiAlarm2};
    const double RunState::*lo[] = {&RunState::LowAlarm1, &RunState::LowAlarm2};
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        el(PS::SampleTime) = r.dt;
        el(co[n]) = 43.25;
        const double spValue = column() ? (n == 0 ? 96.5 : 3.5) : 4.5;
        const double hiValue = column() ? (n == 0 ? 98.0 : 20.0) : 9.0;
        const double loValue = column() ? (n == 0 ? 80.0 : 0.5) : 1.0;
        double bias = 0, shownT = 0;
        QString own;
        loopDialog(n, [&](QWidget& dlg) {
            own = static_cast<ControllerDesign&>(dlg).Label7(0)->text();
            bias = number(field(dlg, "txtBias"));
            chooseType(dlg, 1);
            shownT = number(field(dlg, "txtSam"));
            retype(field(dlg, "txtSam"), QStringLiteral("120"));
            retype(field(dlg, "txtSet"), QString::number(spValue));
            retype(field(dlg, "txtHiAlarm"), QString::number(hiValue));
            retype(field(dlg, "txtLowAlarm"), QString::number(loValue));
            clickButton(dlg, "DoneBtn");
        });
        EXPECT_EQ(own, QString::fromUtf8(r.modelCaption[n][0]));
        EXPECT_EQ(bias, 43.25);
        // Loop 1 shows T in seconds; loop 2 then the PID sample time that loop 1's dialog handed back, which both
        // loops' dialogs share.
        EXPECT_NEAR(shownT, n == 0 ? r.dt * 60 : 120.0, 1e-9);
        EXPECT_DOUBLE_EQ(el(PS::SampleTime), 2.0); // minutes, not converted again by the window
        EXPECT_EQ(el(sp[n]), spValue);
        EXPECT_EQ(run().*hi[n], hiValue);
        EXPECT_EQ(run().*lo[n], loValue);
        EXPECT_EQ(controller(n).GetControllerType(), CA::PID);
        EXPECT_EQ(controller(1 - n).GetControllerType(), n == 0 ? CA::Manual : CA::PID);
        EXPECT_EQ(cell(stored(n), CA::ControllerType), CA::PID);
        EXPECT_TRUE(sameCells(stored(n), running(n)));
        EXPECT_EQ(box(n == 0 ? "txtSetPoint1" : "txtSetPoint2")->text(), QString::number(spValue, 'f', 1));
        EXPECT_FALSE(w.timer1().isEnabled());

        // Cancel: the running setting goes on unchanged (no bump in the output); the seed stays in (10,1).
        const ControllerArray before = running(n);
        const double out = el(co[n]);
        loopDialog(n, cancelDialog());
        EXPECT_EQ(el(co[n]), out);
        EXPECT_EQ(cell(stored(n), CA::DesignDialogValue), r.cancelledCell10[n]);
        const ControllerArray after = running(n);
        EXPECT_TRUE(sameCells(after, before));
        EXPECT_TRUE(sameCells(stored(n), after));
        EXPECT_EQ(cell(stored(n), CA::DesignOutcome), 1.0);
    }
}

// The first press after an implementation opens on the implemented setting and Cancel still loads it; the next
// press opens on the running setting. The DMC button consumes loop 1's flag only.
TEST_P(TwoLoopCommands, ImplementPending) {
    SimulationWindow& w = openIt();
    w.cmdPause();
    bool ShellState::*flags[] = {&ShellState::ImplementPending1, &ShellState::ImplementPending2};
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        cell(stored(n), CA::ControllerType) = CA::PID;
        cell(stored(n), CA::Gain) = 4.75;
        shell().*flags[n] = true;
        double gain = 0;
        loopDialog(n, [&gain](QWidget& dlg) {
            gain = number(field(dlg, "txtGain"));
            cancelDialog()(dlg);
        });
        EXPECT_EQ(gain, 4.75);
        EXPECT_FALSE(shell().*flags[n]);
        EXPECT_EQ(controller(n).GetControllerType(), CA::PID);
        EXPECT_EQ(cell(running(n), CA::Gain), 4.75);
        // The second press opens on the running setting, whatever the stored array says.
        cell(stored(n), CA::Gain) = 9.0;
        loopDialog(n, [&gain](QWidget& dlg) {
            gain = number(field(dlg, "txtGain"));
            cancelDialog()(dlg);
        });
        EXPECT_EQ(gain, 4.75);
    }
    shell().ImplementPending1 = shell().ImplementPending2 = true;
    dmcDialog(dmcCancel);
    EXPECT_FALSE(shell().ImplementPending1);
    EXPECT_TRUE(shell().ImplementPending2);
    shell().ImplementPending2 = false;
}

// DMC in either loop's dialog takes the other loop into DMC with the same DMC columns; a loop leaving DMC leaves
// the other manual at its present output, which then holds.
TEST_P(TwoLoopCommands, OneDMCForBothLoopsOrNeither) {
    SimulationWindow& w = openIt();
    w.cmdPause();
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        const int m = 1 - n;
        setTypes(CA::Manual, CA::Manual);
        cell(stored(n), CA::ModelHorizon) = 0; // the dialog writes its own
        loopDialog(n, [](QWidget& dlg) {
            chooseType(dlg, CA::DMC);
            clickButton(dlg, "DoneBtn");
        });
        EXPECT_EQ(Controller1().GetControllerType(), CA::DMC);
        EXPECT_EQ(Controller2().GetControllerType(), CA::DMC);
        for (int row = 1; row <= 15; ++row)
            for (int col : {6, 7})
                EXPECT_EQ(stored(m)(row, col), stored(n)(row, col)) << row << "," << col;
        EXPECT_TRUE(sameCells(stored(m), running(m)));
        EXPECT_EQ(w.controllerLabel()->text(), QStringLiteral("Controller: Dynamic Matrix Control"));

        // Loop n from DMC to PID: loop m goes manual at its present output, which stays over the next samples.
        const int coM = m == 0 ? PS::ControllerOutput1 : PS::ControllerOutput2;
        el(coM) = 37.5;
        loopDialog(n, [](QWidget& dlg) {
            chooseType(dlg, CA::PID);
            clickButton(dlg, "DoneBtn");
        });
        EXPECT_EQ(controller(n).GetControllerType(), CA::PID);
        EXPECT_EQ(controller(m).GetControllerType(), CA::Manual);
        EXPECT_EQ(cell(running(m), CA::Bias), 37.5);
        EXPECT_EQ(cell(stored(m), CA::ControllerType), CA::Manual);
        EXPECT_TRUE(w.controllerButton(0)->isVisibleTo(&w));
        EXPECT_TRUE(w.controllerButton(1)->isVisibleTo(&w));
        EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("cmdDMC"))->isVisibleTo(&w));
        EXPECT_TRUE(w.controllerLabel()->text().contains(QStringLiteral("C2: ")))
            << w.controllerLabel()->text().toStdString();
        w.cmdStart();
        ticks(5);
        EXPECT_EQ(el(coM), 37.5);
        w.cmdPause();
    }
}

// The DMC dialog: Done with DMC runs both loops (loop 2's own DMC sample time untouched), Done with manual both
// manual, Cancel leaves loop 2 as it was; the sample time comes back on the step grid after Done and Cancel.
TEST_P(TwoLoopCommands, DMCDialog) {
    const CommandRow& r = row();
    SimulationWindow& w = openIt();
    w.cmdPause();
    cell(stored(1), CA::DMCSampleTime) = 7.0;
    {
        ControllerArray a = stored(1);
        controller(1).LoadControllerState(a);
    }
    el(PS::SetPoint1) = column() ? 95.25 : 3.75;
    dmcDialog([](QWidget& dlg) {
        dmcType(dlg, 1);
        clickButton(dlg, "DoneBtn");
    });
    EXPECT_EQ(Controller1().GetControllerType(), CA::DMC);
    EXPECT_EQ(Controller2().GetControllerType(), CA::DMC);
    EXPECT_EQ(cell(stored(1), CA::DMCSampleTime), 7.0);
    for (int row = 1; row <= 15; ++row)
        for (int col : {6, 7})
            EXPECT_EQ(stored(1)(row, col), stored(0)(row, col)) << row << "," << col;
    EXPECT_TRUE(sameCells(stored(0), running(0)));
    EXPECT_TRUE(sameCells(stored(1), running(1)));
    EXPECT_EQ(box("txtSetpointDMC1")->text(), column() ? QStringLiteral("95.3") : QStringLiteral("3.8"));
    EXPECT_FALSE(w.timer1().isEnabled());

    // The sample times, typed in seconds.
    for (const auto& [seconds, minutes] : r.dmcSnaps) {
        SCOPED_TRACE(seconds);
        double shown = 0;
        dmcDialog([&, s = seconds](QWidget& dlg) {
            shown = number(field(dlg, "txtSam"));
            retype(field(dlg, "txtSam"), QString::number(s));
            clickButton(dlg, "DoneBtn");
        });
        EXPECT_NEAR(el(PS::SampleTime), minutes, 1e-12);
        EXPECT_NEAR(std::fmod(el(PS::SampleTime) + 1e-9, r.dt), 0.0, 1e-6);
    }
    // Cancel snaps what a loop dialog left: 2.4 minutes become 2.0 (the multi-tank: 0.24 become 0.2).
    // A T below the step becomes the step. Cancel hands back loop 1's array with the seed in (10,1).
    el(PS::SampleTime) = column() ? 2.4 : 0.24;
    dmcDialog(dmcCancel);
    EXPECT_NEAR(el(PS::SampleTime), column() ? 2.0 : 0.2, 1e-12);
    EXPECT_EQ(cell(stored(0), CA::DesignDialogValue), 100.0);
    el(PS::SampleTime) = 0.4 * r.dt;
    dmcDialog(dmcCancel);
    EXPECT_NEAR(el(PS::SampleTime), r.dt, 1e-12);

    // Manual: both loops manual.
    dmcDialog([](QWidget& dlg) {
        dmcType(dlg, 0);
        clickButton(dlg, "DoneBtn");
    });
    EXPECT_EQ(Controller1().GetControllerType(), CA::Manual);
    EXPECT_EQ(Controller2().GetControllerType(), CA::Manual);

    // Cancelled with loop 1 in PID and loop 2 manual: loop 2 stays manual.
    setTypes(CA::PID, CA::Manual);
    dmcDialog(dmcCancel);
    EXPECT_EQ(Controller1().GetControllerType(), CA::PID);
    EXPECT_EQ(Controller2().GetControllerType(), CA::Manual);
    EXPECT_FALSE(w.timer1().isEnabled());
}

// While recording every press appends one header block; with recording off no file is touched.
TEST_P(TwoLoopCommands, EveryPressAppendsAHeaderWhileRecording) {
    SimulationWindow& w = openIt();
    const QString path = tempDir() + QStringLiteral("/presses.dat");
    QFile::remove(path);
    loopDialog(0, cancelDialog());
    loopDialog(1, cancelDialog());
    dmcDialog(dmcCancel);
    EXPECT_FALSE(QFile::exists(path));
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) { clickButton(dlg, "Command1"); });
    item(QStringLiteral("mnuFile(1)"))->trigger();
    ASSERT_EQ(shell().LiveDataPath, path.toStdString());
    auto text = [&path] {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll());
    };
    auto headers = [&text] { return text().count(QStringLiteral("  Process:  ")); };
    EXPECT_EQ(headers(), 1);
    // The run stands still (no tick between the presses): each press appends the same block again, the block
    // RecordingFixture compares line by line.
    const QString block = text();
    loopDialog(0, cancelDialog());
    EXPECT_EQ(headers(), 2);
    loopDialog(1, cancelDialog());
    EXPECT_EQ(headers(), 3);
    dmcDialog(dmcCancel);
    EXPECT_EQ(headers(), 4);
    EXPECT_EQ(text(), block.repeated(4));
    item(QStringLiteral("mnuFile(1)"))->trigger();
    const qint64 size = QFileInfo(path).size();
    loopDialog(0, cancelDialog());
    EXPECT_EQ(QFileInfo(path).size(), size);
    (void)w;
}

// The plot window: at this window's place (maximized) or 400 twips right and down at its size, with the window's
// axis titles, the history mark and the X window ending at the chart's newest time; the run state as before.
TEST_P(TwoLoopCommands, PlotHandOver) {
    const CommandRow& r = row();
    SimulationWindow& w = openIt();
    form::setOuterRectTw(w, TwRect{600, 450, 11000, 7110});
    runTo(column() ? 410.0 : 41.0);
    std::vector<std::string> titles;
    TwRect at;
    bool marks[4] = {};
    double xMin = 0, xMax = 0;
    auto capture = [&](QWidget& dlg) {
        auto& z = static_cast<plot::ZarPlot&>(dlg);
        titles.clear();
        for (std::size_t i = 0; i < r.axisTitles.size(); ++i)
            titles.push_back(z.Pesgo1().data().yAxis(static_cast<int>(i)).label);
        for (int i = 0; i < 4; ++i)
            marks[i] = z.historyItem(i)->isChecked();
        at = form::outerRectTw(z);
        xMin = z.Pesgo1().data().xAxis().manualMin;
        xMax = z.Pesgo1().data().xAxis().manualMax;
        cancelDialog()(dlg);
    };
    item(QStringLiteral("mnuHistory(2)"))->trigger();
    pushResponder(QStringLiteral("ZarPlot"), capture);
    clickToolbar(ToolIndex::Plot);
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_EQ(titles, r.axisTitles);
    EXPECT_TRUE(marks[2] && !marks[0] && !marks[1] && !marks[3]);
    const TwRect me = form::outerRectTw(w);
    EXPECT_NEAR(at.L, me.L + 400, 20);
    EXPECT_NEAR(at.T, me.T + 400, 20);
    EXPECT_NEAR(at.W, me.W, 20);
    EXPECT_NEAR(at.H, me.H, 20);
    EXPECT_TRUE(w.timer1().isEnabled());
    plot::releaseZarPlot();

    // Maximized, paused, 100 points: over the window, the X window ends at the newest chart time.
    item(QStringLiteral("mnuHistory(1)"))->trigger();
    form::applyState(w, FormState::Maximized);
    QCoreApplication::processEvents();
    w.cmdPause();
    pushResponder(QStringLiteral("ZarPlot"), capture);
    item(QStringLiteral("mnuFile(4)"))->trigger();
    EXPECT_EQ(pendingResponders(), 0);
    const TwRect max = form::outerRectTw(w);
    EXPECT_NEAR(at.L, max.L, 20);
    EXPECT_NEAR(at.W, max.W, 20);
    EXPECT_TRUE(marks[1] && !marks[2]);
    EXPECT_FALSE(w.timer1().isEnabled());
    const plot::StripChartData& d = w.stripChart().data();
    const double newest = CommonProc::ToNumber(std::string(d.label(plot::kStripPoints - 1)));
    EXPECT_GE(newest, column() ? 400.0 : 40.0);
    EXPECT_DOUBLE_EQ(xMax, newest);
    // 100 points on show: 20 minutes a point in the column, 2 in the multi-tank.
    EXPECT_NEAR(xMin, newest - (column() ? 2000.0 : 200.0), 1e-9);
    plot::releaseZarPlot();
    form::applyState(w, FormState::Normal);
}

// Help opens the window's context; a Case Studies entry changes nothing; Customize Process closes the window and
// pops up the main window's custom-process menu.
TEST_P(TwoLoopCommands, HelpAndNavigation) {
    SimulationWindow& w = openIt();
    clickToolbar(ToolIndex::Help);
    EXPECT_EQ(platform::lastHelpContext(), row().helpContext);
    EXPECT_EQ(platform::helpPageTitle(row().helpContext), w.windowTitle()); // the window's own page
    platform::closeHelp();
    item(QStringLiteral("mnuHelp(0)"))->trigger();
    EXPECT_EQ(platform::lastHelpContext(), row().helpContext);
    platform::closeHelp();
    EXPECT_TRUE(w.timer1().isEnabled());

    QMenu* cases = w.menu(QStringLiteral("mnuCaseStudies"));
    ASSERT_NE(cases, nullptr);
    EXPECT_TRUE(item(QStringLiteral("mnuNavigate(0)"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("mnuNavigate(0)"))->isEnabled());
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(item(QStringLiteral("mnuNavigate(%1)").arg(i))->isVisible()) << i;
    QStringList captions;
    const double t = el(PS::SimTime);
    for (QAction* a : cases->actions()) {
        captions << a->text();
        a->trigger();
    }
    EXPECT_EQ(captions, (QStringList{"&Gravity Drained Tank", "&Heat Exchanger", "&Pumped Tank", "&Jacketed Reactor"}));
    flush();
    EXPECT_EQ(launcher().existing(row().id), &w);
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    EXPECT_EQ(el(PS::SimTime), t);
    EXPECT_TRUE(w.timer1().isEnabled());

    pushResponder(QStringLiteral("mnuMain(2)"), chooseMenuItem(QString()));
    item(QStringLiteral("mnuNavigate(4)"))->trigger();
    flush();
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_EQ(launcher().existing(row().id), nullptr);
    sw = nullptr;
}

// The toolbar's commands all work here; the history choices set the points on show; Customize Process is offered.
TEST_P(TwoLoopCommands, ToolbarAndHistory) {
    SimulationWindow& w = openIt();
    for (int i : {ToolIndex::ClockFunctions, ToolIndex::Rescale, ToolIndex::History, ToolIndex::Plot, ToolIndex::Save,
                  ToolIndex::EditFile, ToolIndex::Pause, ToolIndex::Navigate, ToolIndex::Help})
        EXPECT_TRUE(w.toolbarButton(i)->isEnabled()) << i;
    EXPECT_FALSE(w.toolbarButton(ToolIndex::Continue)->isEnabled());
    for (const char* name : {"cmdController1", "cmdController2", "cmdDMC"})
        EXPECT_TRUE(w.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
    // From the toolbar on a paused window: the choice shows, the window stays paused.
    w.cmdPause();
    const int points[] = {50, 100, 250, 750};
    for (int i = 0; i < 4; ++i) {
        pushResponder(QStringLiteral("mnuHistoryTitle"),
                      chooseMenuItem(item(QStringLiteral("mnuHistory(%1)").arg(i))->text()));
        clickToolbar(ToolIndex::History);
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(w.stripChart().data().pointsToGraph(), points[i]);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(item(QStringLiteral("mnuHistory(%1)").arg(j))->isChecked(), i == j);
        EXPECT_FALSE(w.timer1().isEnabled());
    }
    // The popup from a right click on the chart: the window's own items.
    pushResponder(QStringLiteral("mnuFloatingMenu"), [this](QWidget& m) {
        QStringList shown;
        for (QAction* a : static_cast<QMenu&>(m).actions())
            if (a->isVisible() && !a->isSeparator())
                shown << a->text();
        EXPECT_EQ(shown.size(), column() ? 9 : 10);
        chooseMenuItem(QString())(m);
    });
    QTest::mouseClick(&w.stripChart(), Qt::RightButton);
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_FALSE(w.timer1().isEnabled());
}

// Closed loops with noise 0 through the dialogs: the column's top composition follows a +1 % step under PID; the
// multi-tank's levels follow SP1 + 0.5 m under PID and under DMC, the outputs within 0 .. 100 %.
TEST_P(TwoLoopCommands, ClosedLoopsSettle) {
    const CommandRow& r = row();
    SimulationWindow& w = openIt();
    form::setOuterRectTw(w, TwRect{0, 0, 11000, 7110});
    noiseOff();
    w.cmdPause();
    auto pid = [](QWidget& dlg) {
        chooseType(dlg, CA::PID);
        clickButton(dlg, "DoneBtn");
    };
    loopDialog(0, pid);
    if (!column())
        loopDialog(1, pid);
    const double wanted = el(PS::SetPoint1) + r.spStep, sp2 = el(PS::SetPoint2);
    enter(box("txtSetPoint1"), QString::number(wanted, 'f', 2));
    const double sp1 = el(PS::SetPoint1);
    ASSERT_NEAR(sp1, wanted, 0.005);
    // Settled: the error below the tolerance for 100 minutes on end, within 3000 minutes.
    double since = -1;
    runTo(el(PS::SimTime) + 3000, [&] {
        const bool in = std::abs(el(PS::ProcessVariable1) - sp1) < r.settled &&
                        (column() || std::abs(el(PS::ProcessVariable2) - sp2) < r.settled);
        if (!in)
            since = -1;
        else if (since < 0)
            since = el(PS::SimTime);
    });
    ASSERT_GE(since, 0);
    EXPECT_GE(el(PS::SimTime) - since, 100.0);
    w.refreshDisplay();
    screenshot(w, QStringLiteral("pid_after_step"));
    if (column())
        return;

    // DMC with the dialog's defaults, the same step from the new level.
    dmcDialog([](QWidget& dlg) {
        dmcType(dlg, 1);
        clickButton(dlg, "DoneBtn");
    });
    ASSERT_EQ(Controller1().GetControllerType(), CA::DMC);
    enter(box("txtSetpointDMC1"), QString::number(sp1 + r.spStep, 'f', 2));
    const double dmcSp1 = el(PS::SetPoint1);
    ASSERT_NEAR(dmcSp1, sp1 + r.spStep, 0.005);
    double lowCO = 100, highCO = 0;
    since = -1;
    runTo(el(PS::SimTime) + 3000, [&] {
        for (int e : {PS::ControllerOutput1, PS::ControllerOutput2}) {
            lowCO = std::min(lowCO, el(e));
            highCO = std::max(highCO, el(e));
        }
        const bool in = std::abs(el(PS::ProcessVariable1) - dmcSp1) < r.settled &&
                        std::abs(el(PS::ProcessVariable2) - sp2) < r.settled;
        if (!in)
            since = -1;
        else if (since < 0)
            since = el(PS::SimTime);
    });
    ASSERT_GE(since, 0);
    EXPECT_GE(el(PS::SimTime) - since, 100.0);
    EXPECT_GE(lowCO, 0.0);
    EXPECT_LE(highCO, 100.0);
    w.refreshDisplay();
    screenshot(w, QStringLiteral("dmc_after_step"));
}

// File > Edit File right after a recording started opens the live-data file without asking, and the file then
// heads the recent entries; a recent entry reopens it; Exit closes the window and ends the program.
TEST_P(TwoLoopCommands, EditFileRecentEntryAndExit) {
    SimulationWindow& w = openIt();
    const QString path = tempDir() + QStringLiteral("/edited.dat");
    QFile::remove(path);
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) { clickButton(dlg, "Command1"); });
    clickToolbar(ToolIndex::Save);
    ASSERT_EQ(shell().LiveDataPath, path.toStdString());
    EXPECT_EQ(w.toolbarButton(ToolIndex::Save)->toolTip(), QStringLiteral(" Click to Stop Saving Live Data "));
    QString shown;
    auto editor = [&shown](QWidget& d) {
        shown = d.windowTitle();
        d.close();
    };
    pushResponder(QStringLiteral("frmEditor"), editor);
    clickToolbar(ToolIndex::EditFile);
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("edited.dat"))) << shown.toStdString();
    EXPECT_TRUE(w.timer1().isEnabled());
    clickToolbar(ToolIndex::Save);
    EXPECT_EQ(w.toolbarButton(ToolIndex::Save)->toolTip(), QStringLiteral(" Click to Start Saving Live Data "));
    w.Form_Activate();
    QAction* recent = item(QStringLiteral("mnuSelectRecentFile(1)"));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->data().toString(), path);
    shown.clear();
    pushResponder(QStringLiteral("frmEditor"), editor);
    recent->trigger();
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("edited.dat"))) << shown.toStdString();

    item(QStringLiteral("mnuExit"))->trigger();
    flush();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(launcher().existing(row().id), nullptr);
    sw = nullptr;
}

// A short recording with noise 0, started with the storage dialog's clock reset: the header block of the two-loop
// writer (both loops manual) and the rows at the storage rate of 9 samples, the first at the first sample after
// the reset to 1.0.
TEST_P(TwoLoopCommands, RecordingFixture) {
    SimulationWindow& w = openIt();
    noiseOff();
    const QString path = tempDir() + QStringLiteral("/run.dat");
    QFile::remove(path);
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) { clickButton(dlg, "Command1"); });
    clickToolbar(ToolIndex::Save);
    ASSERT_EQ(shell().LiveDataPath, path.toStdString());
    EXPECT_EQ(el(PS::SimTime), 1.0);
    runTo(column() ? 27.5 : 3.85);
    clickToolbar(ToolIndex::Save);
    EXPECT_EQ(w.fileLabel()->text(), QStringLiteral("File Storage:  OFF"));

    // Cell(w, t): t right-aligned in w characters.
    auto cell = [](int width, const QString& t) { return t.rightJustified(width, QLatin1Char(' ')); };
    auto cells = [&cell](std::initializer_list<std::pair<int, const char*>> l) {
        QString s;
        for (const auto& [width, text] : l)
            s += cell(width, QString::fromLatin1(text));
        return s;
    };
    QStringList want{QString(), QStringLiteral("  Process:  ") + w.windowTitle(), QString(), QString()};
    for (int loop : {1, 2}) {
        if (loop == 2)
            want << QString();
        want << QStringLiteral("  Controller:  Manual Mode") << QString() << QStringLiteral("  ");
    }
    want << QString() << QString();
    if (column()) {
        want << cells({{12, "Time"}, {29, "Top Controller"}, {37, "Bottom Controller"}, {19, "Overall"}});
        want << cells({{13, "(Min)"},
                       {10, "CO"},
                       {11, "PV"},
                       {15, "Setpoint"},
                       {9, "CO"},
                       {12, "PV"},
                       {15, "Setpoint"},
                       {12, "Disturb"}});
        // Time, CO1, PV1, SP1, CO2, PV2, SP2, feed: the start-up steady state held.
        for (const char* t : {"2.00", "9.00", "18.0", "27.0"})
            want << cells({{12, t},
                           {12, "50.0"},
                           {12, "94.46"},
                           {12, "94.46"},
                           {12, "47.94"},
                           {12, "2.57"},
                           {12, "2.57"},
                           {12, "595.95"}});
    } else {
        want << cell(12, QStringLiteral("Time")) + QStringLiteral("        Tank 1    Tank 1      Tank 1       Tank 1") +
                    QStringLiteral("      Tank 2      Tank 2      Tank 2      Tank 2");
        want << cells({{12, "(Min)"},
                       {10, "CO"},
                       {12, "PV"},
                       {15, "Setpoint"},
                       {12, "Disturb"},
                       {9, "CO"},
                       {12, "PV"},
                       {16, "Setpoint"},
                       {12, "Disturb"}});
        // Time since the reset, CO1, PV1, SP1, D1, CO2, PV2, SP2, D2.
        for (const char* t : {"1.10", "2.00", "2.90", "3.80"})
            want << cells({{12, t},
                           {12, "61.5"},
                           {12, "3.46"},
                           {12, "3.46"},
                           {12, "1.00"},
                           {12, "61.5"},
                           {12, "3.26"},
                           {12, "3.26"},
                           {12, "1.00"}});
    }
    want << QString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList got = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i;
}

// Screenshots: both loops under PID after a set-point step (ClosedLoopsSettle takes those), the multi-tank under
// DMC, and the Tasks menu and the popup.
TEST_P(TwoLoopCommands, ScreenshotsWithMenus) {
    SimulationWindow& w = openIt();
    form::setOuterRectTw(w, TwRect{0, 0, 11000, 7110});
    w.show();
    QCoreApplication::processEvents();
    for (int n : {0, 1})
        loopDialog(n, [](QWidget& dlg) {
            chooseType(dlg, CA::PID);
            clickButton(dlg, "DoneBtn");
        });
    enter(box("txtSetPoint1"), QString::number(el(PS::SetPoint1) + row().spStep, 'f', 2));
    runTo(el(PS::SimTime) + (column() ? 200 : 20));
    w.refreshDisplay();
    screenshot(w, QStringLiteral("pid_both_loops"));
    screenshot(*w.menu(QStringLiteral("mnuParametersTitle")), QStringLiteral("tasks"));
    screenshot(*w.menu(QStringLiteral("mnuFloatingMenu")), QStringLiteral("popup"));
    screenshot(*w.menu(QStringLiteral("mnuFile(6)")), QStringLiteral("navigate"));
    if (!column()) {
        dmcDialog([](QWidget& dlg) {
            dmcType(dlg, 1);
            clickButton(dlg, "DoneBtn");
        });
        enter(box("txtSetpointDMC2"), QString::number(el(PS::SetPoint2) + row().spStep, 'f', 2));
        runTo(el(PS::SimTime) + 20);
        w.refreshDisplay();
        screenshot(w, QStringLiteral("dmc"));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TwoLoopCommands, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<CommandRow>& i) { return std::string(i.param.name); });

} // namespace
} // namespace corvane::test
