// The single-loop custom process window's own behaviour: the model's step and limits at load, the clock in time
// units, the controller's sample time on the step grid, the model dialog's outcomes, the model equations and
// screenshots. The template's behaviour is TemplateWindowTest's row "DAP".
#include "CommonProc.h"
#include "Controller.h"
#include "ControllerArrayCells.h"
#include "CustomFixture.h"
#include "CustomStepRule.h"
#include "DesignProcessModel.h"
#include "FormGeometry.h"
#include "NumberText.h"
#include "SchematicBoard.h"
#include "SisoModel.h"
#include "SisoModelLayout.h"
#include "Slider.h"
#include "StartupDefaults.h"
#include "Twips.h"
#include "procDAP.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace corvane::test {
namespace {

TEST_F(CustomWindow, LoadsTheModelsStepAndLimits) {
    procDAP& d = dap();
    EXPECT_EQ(el(PS::ProcessKind), 7.0);
    EXPECT_EQ(el(PS::IntegrationStep), 0.1);
    EXPECT_EQ(el(PS::SampleTime), 0.1);
    EXPECT_EQ(run().HiAlarm1, 99.0);
    EXPECT_EQ(run().LowAlarm1, 1.0);
    EXPECT_EQ(run().Dist1Min, 0.0);
    EXPECT_EQ(run().Dist1Max, 100.0);
    EXPECT_EQ(el(PS::SimTime), -15000000.0);
    EXPECT_EQ(d.CurrentModel(), controllers().StoredSisoModel);
    EXPECT_EQ(run().ProcessName, "Single Loop Custom Process");
    ticks(1);
    EXPECT_EQ(d.clockLabel()->text(), QStringLiteral("Time:  1  time units"));
    // Ten samples of one step each ran: PV rests at the operating point without noise.
    EXPECT_EQ(el(PS::ProcessVariable1), 50.0);
}

// The clock shows the time since the last reset with decimals as fine as the step.
TEST_F(CustomWindow, ClockFormatFollowsTheStep) {
    procDAP& d = dap();
    clickToolbar(10);
    struct Case {
        double dt;
        const char* text;
    };
    for (const Case& c : {Case{0.05, "Time:  12  time units"}, Case{0.01, "Time:  12.3  time units"},
                          Case{0.005, "Time:  12.3  time units"}, Case{0.001, "Time:  12.346  time units"}}) {
        el(PS::IntegrationStep) = c.dt;
        el(PS::SimTime) = 20.3456;
        run().ClockOffset = 8.0;
        d.UpdateGUI();
        EXPECT_EQ(d.clockLabel()->text(), QString::fromLatin1(c.text)) << c.dt;
    }
}

// The clock reset moves the origin and the time runs on; the next step still plots.
TEST_F(CustomWindow, ClockResetByOffset) {
    procDAP& d = dap();
    ticks(5);
    const double t = el(PS::SimTime);
    menu("mnuClockFunctions(0)")->trigger();
    EXPECT_EQ(run().ClockOffset, t);
    EXPECT_EQ(d.clockLabel()->text(), QStringLiteral("Time:  0  time units"));
    ticks(1);
    EXPECT_GT(el(PS::SimTime), t);
    EXPECT_NEAR(d.NextPlotTime(), el(PS::SimTime) - 0.9 + run().StripDecimation * 0.1, 1e-6);
}

// The controller dialog shows stored times in time units; its sample time comes back on the step grid.
TEST_F(CustomWindow, SampleTimeOnTheStepGrid) {
    dap();
    struct Case {
        double dt, typed, T;
    };
    // Halves go up, also where the half is decimal (0.25 on 0.1 is 2.5 steps, though not exactly in binary).
    for (const Case& c :
         {Case{0.5, 1.25, 1.5}, Case{0.5, 1.2, 1.0}, Case{0.5, 0.6, 0.5}, Case{0.1, 0.25, 0.3}, Case{0.1, 0.24, 0.2}}) {
        el(PS::IntegrationStep) = c.dt;
        QString unit;
        controllerDialog([&](QWidget& dlg) {
            chooseType(dlg, 1);
            retype(box(dlg, "txtSam"), QString::number(c.typed));
            pressEnter(box(dlg, "txtSam"));
            clickButton(dlg, "DoneBtn");
        });
        EXPECT_DOUBLE_EQ(el(PS::SampleTime), c.T) << c.dt << " " << c.typed;
    }
}

// Cancel: no restart and no reload; the alarms go back to 1 % inside the PV range.
TEST_F(CustomWindow, ModelDialogCancelKeepsTheRun) {
    procDAP& d = dap();
    ticks(3);
    run().HiAlarm1 = 80;
    const double t = el(PS::SimTime);
    const SisoModelRecord before = d.CurrentModel();
    modelDialog(d, 0, [](QWidget& w) { clickButton(w, "CancelBtn"); });
    EXPECT_EQ(el(PS::SimTime), t);
    EXPECT_EQ(d.CurrentModel(), before);
    EXPECT_EQ(run().HiAlarm1, 99.0);
    EXPECT_TRUE(d.timer1().isEnabled());
}

// A new time constant keeps the step and the clock; the window, the module and the stored model agree.
TEST_F(CustomWindow, ModelDialogTimeConstantReloads) {
    procDAP& d = dap();
    ticks(3);
    const double t = el(PS::SimTime);
    modelDialog(d, 0, [](QWidget& w) {
        retype(box(w, "txtGp(1)"), QStringLiteral("12"));
        pressEnter(box(w, "txtGp(1)"));
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(el(PS::SimTime), t);
    EXPECT_EQ(el(PS::IntegrationStep), 0.1);
    EXPECT_EQ(d.CurrentModel()(SM::levelRow(SM::Low, SM::Tau1), SM::ProcessChannel), 12.0);
    EXPECT_EQ(controllers().StoredSisoModel, d.CurrentModel());
    SisoModelRecord module("m");
    Process::GetSisoModel(module);
    EXPECT_EQ(module(SM::levelRow(SM::Low, SM::Tau1), SM::ProcessChannel), 12.0);
}

// A new start value restarts the run at the new operating point with the clock at 0.
TEST_F(CustomWindow, ModelDialogStartValueRestarts) {
    procDAP& d = dap();
    ticks(3);
    run().ClockOffset = 0.2;
    modelDialog(d, 0, [](QWidget& w) {
        retype(box(w, "txtU(2)"), QStringLiteral("40"));
        pressEnter(box(w, "txtU(2)"));
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(run().ClockOffset, 0.0);
    EXPECT_EQ(d.NextPlotTime(), 0.0);
    EXPECT_EQ(el(PS::ControllerOutput1), 40.0);
    EXPECT_EQ(el(PS::SimTime), -15000000.0);
    ticks(1);
    EXPECT_EQ(d.clockLabel()->text(), QStringLiteral("Time:  1  time units"));
}

// The menus' items where this window differs from the case studies.
TEST_F(CustomWindow, MenuItems) {
    dap();
    struct Item {
        const char* name;
        const char* caption;
        bool enabled;
    };
    for (const Item& i :
         {Item{"mnuFile(1)", "&Save Live Data to File", true},
          Item{"mnuFile(2)", "Export &Model Parameters to File", true},
          Item{"mnuFile(3)", "&Import Model Parameters from File", true}, Item{"mnuFile(4)", "&Edit File", true},
          Item{"mnuFile(6)", "&View and Print Plot", true}, Item{"mnuParameters(6)", "Construct &Process Model", true},
          Item{"mnuParameters(7)", "Construct Disturbance &Model", true},
          Item{"mnuParameters(8)", "Change &Controller/Tuning", true},
          Item{"mnuHistory(0)", "Short Time History", true}, Item{"mnuHistory(3)", "Ex. Long Time History", true}}) {
        QAction* a = menu(i.name);
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(i.caption)) << i.name;
        EXPECT_EQ(a->isEnabled(), i.enabled) << i.name;
    }
    EXPECT_EQ(menu("mnuFile(6)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(menu("mnuParameters(8)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    // The Navigate submenu is item 8, apart from the plot command at 6.
    QMenu* navigate = sw->menu(QStringLiteral("mnuFile(8)"));
    ASSERT_NE(navigate, nullptr);
    EXPECT_EQ(navigate->title(), QStringLiteral("&Navigate"));
    EXPECT_EQ(sw->menu(QStringLiteral("mnuFile(6)")), nullptr);
    EXPECT_EQ(sw->findChildren<QObject*>(QStringLiteral("mnuFile(6)")).size(), 1);
    EXPECT_EQ(menu("mnuNavigate(6)")->parent(), navigate);
    EXPECT_FALSE(menu("mnuNavigate(3)")->isVisible());
    EXPECT_TRUE(menu("mnuNavigate(5)")->isVisible());
}

TEST(CustomEquations, Texts) {
    SisoModelRecord m("m");
    const int c = SM::ProcessChannel;
    auto set = [&](int param, double v) { m(SM::levelRow(SM::Low, param), c) = v; };
    set(SM::Gain, 2);
    set(SM::DeadTime, 1.5);
    set(SM::Tau1, 10);
    set(SM::Tau2, 3);
    EXPECT_EQ(procDAP::equationNumerator(m, c), QStringLiteral("2exp(-1.5s)"));
    EXPECT_EQ(procDAP::equationDenominator(m, c), QStringLiteral("(10s+1)(3s+1)"));
    set(SM::Gain, 1.2);
    set(SM::Lead, 0.5);
    set(SM::DeadTime, 2);
    EXPECT_EQ(procDAP::equationNumerator(m, c), QStringLiteral("1.2(0.5s+1)exp(-2s)"));
    set(SM::Tau1, 5);
    set(SM::Tau2, 0);
    m(SM::IntegratorRow, c) = 1;
    EXPECT_EQ(procDAP::equationDenominator(m, c), QStringLiteral("s(5s+1)"));
    m(SM::IntegratorRow, c) = 0;
    set(SM::Tau1, 0);
    EXPECT_EQ(procDAP::equationDenominator(m, c), QString());
    // The underdamped form of the disturbance model reads the disturbance column.
    const int dc = SM::DisturbanceChannel;
    m(SM::FormRow, dc) = 2;
    m(SM::levelRow(SM::Low, SM::NaturalPeriod), dc) = 4;
    m(SM::levelRow(SM::Low, SM::Damping), dc) = 0.3;
    EXPECT_EQ(procDAP::equationDenominator(m, dc), QStringLiteral("(4\u00B2s\u00B2+2*4*0.3*s+1)"));
    m(SM::levelRow(SM::Low, SM::Gain), dc) = 0.00001;
    EXPECT_EQ(procDAP::equationNumerator(m, dc), QStringLiteral("1E-05"));
}

// The window's step rule: the default model's step per solution method, a zero fraction taken as 0.02.
TEST(CustomStepRule, DefaultModelAndFallback) {
    Startup::SetDAPModelDefaults();
    const SisoModelRecord& m = controllers().StoredSisoModel;
    EXPECT_EQ(customstep::ComputeIntegrationStep(m, 1.0 / 50.0, 1.0), 0.1);
    EXPECT_EQ(customstep::ComputeIntegrationStep(m, 0.0, 1.0), 0.1);
    // A model without any lag or dead time offers nothing: the present step stays.
    SisoModelRecord flat("flat");
    flat(SM::MaxRow, SM::PVColumn) = 100;
    flat(SM::MaxRow, SM::COColumn) = 100;
    EXPECT_EQ(customstep::ComputeIntegrationStep(flat, 1.0 / 50.0, 1.0), 1.0);
}

// The model as the step leaves it: lags ordered, small upper-level lags dropped, dead times on the grid, and a
// reload only when one of these moved.
TEST(CustomStepRule, ModelAsTheStepLeavesIt) {
    Startup::SetDAPModelDefaults();
    const SisoModelRecord defaults = controllers().StoredSisoModel;
    const int p = SM::ProcessChannel;
    auto at = [p](const SisoModelRecord& m, int level, int param) { return m(SM::levelRow(level, param), p); };
    // 5, 10, 0 run as 10, 5, 0; the window's copy keeps them as entered.
    {
        SisoModelRecord m = defaults;
        m(SM::levelRow(SM::Low, SM::Tau1), p) = 5;
        m(SM::levelRow(SM::Low, SM::Tau2), p) = 10;
        const auto r = customstep::integrationStepAndModel(m, 1.0 / 50.0, 1.0);
        EXPECT_EQ(r.step, 0.1);
        EXPECT_TRUE(r.reload);
        EXPECT_EQ(at(r.current, SM::Low, SM::Tau1), 5);
        EXPECT_EQ(at(r.loaded, SM::Low, SM::Tau1), 10);
        EXPECT_EQ(at(r.loaded, SM::Low, SM::Tau2), 5);
        EXPECT_FALSE(customstep::integrationStepAndModel(r.loaded, 1.0 / 50.0, 1.0).reload);
    }
    // Dead times at step 0.1: snapped in both copies; one already on the grid causes no reload.
    struct Dead {
        double theta, snapped;
        bool reload;
    };
    for (const Dead& c : {Dead{0, 0, false}, Dead{0.04, 0.1, true}, Dead{0.24, 0.2, true}, Dead{0.25, 0.3, true},
                          Dead{0.26, 0.3, true}, Dead{0.3, 0.3, false}}) {
        SisoModelRecord m = defaults;
        m(SM::levelRow(SM::Low, SM::DeadTime), p) = c.theta;
        const auto r = customstep::integrationStepAndModel(m, 1.0 / 50.0, 1.0);
        EXPECT_DOUBLE_EQ(at(r.current, SM::Low, SM::DeadTime), c.snapped) << c.theta;
        EXPECT_DOUBLE_EQ(at(r.loaded, SM::Low, SM::DeadTime), c.snapped) << c.theta;
        EXPECT_EQ(r.reload, c.reload) << c.theta;
    }
    // A schedule whose levels give 0.2: a second lag of 0.05 is dropped at levels 2 and 3, kept at level 1.
    {
        SisoModelRecord m = defaults;
        m(SM::FormRow, p) = 1;
        for (int level = SM::Low; level <= SM::High; ++level) {
            m(SM::levelRow(level, SM::Gain), p) = 1;
            m(SM::levelRow(level, SM::Tau1), p) = 10;
            m(SM::levelRow(level, SM::Tau2), p) = 0.05;
            m(SM::levelRow(level, SM::Tau3), p) = 0;
        }
        const auto r = customstep::integrationStepAndModel(m, 1.0 / 50.0, 1.0);
        EXPECT_EQ(r.step, 0.1);
        EXPECT_EQ(at(r.loaded, SM::Low, SM::Tau2), 0.05);
        EXPECT_EQ(at(r.loaded, SM::Low + 1, SM::Tau2), 0.0);
        EXPECT_EQ(at(r.loaded, SM::High, SM::Tau2), 0.0);
        EXPECT_EQ(at(r.current, SM::High, SM::Tau2), 0.05);
        EXPECT_TRUE(r.reload);
    }
    // A candidate below the ladder gives its lowest step.
    {
        SisoModelRecord m = defaults;
        m(SM::levelRow(SM::Low, SM::Tau1), p) = 0.0004;
        m(SM::levelRow(SM::Low, SM::Tau2), p) = 0;
        EXPECT_EQ(customstep::ComputeIntegrationStep(m, 1.0 / 50.0, 1.0), 0.00001);
    }
}

// The window's dead-time rule for integrating models goes level by level: a level whose own three time constants
// are 0 and that has a dead time steps at a tenth of it, whatever the other levels hold (the process designer
// instead looks at the level-1 first time constant alone). Process model integrating, disturbance model as at
// start-up (basis 1050 x fraction); the steps are hand-computed from the rule.
TEST(CustomStepRule, IntegratingDeadTimeRuleGoesLevelByLevel) {
    struct Level {
        double T1, T2, T3, dead;
    };
    struct Case {
        const char* name;
        double form;
        std::array<Level, 3> level;
        double fraction;
        double step;
    };
    const double fast = 1.0 / 50.0, accurate = 1.0 / 250.0;
    const Case cases[] = {
        // Level 1: 10 and 5 give 12.5 x 0.02 = 0.25; level 2, which the linear form ignores, has only a dead
        // time of 0.5 and takes part with 0.05.
        {"linear, dead time on level 2", 0, {{{10, 5, 0, 0}, {0, 0, 0, 0.5}, {}}}, fast, 0.05},
        // T1 0 but T2 5: the lag gives 5 x 0.02 = 0.1; the dead time does not replace it.
        {"T1 0, T2 5, dead time 0.5", 0, {{{0, 5, 0, 0.5}, {}, {}}}, fast, 0.1},
        // No lags, dead time 3: 0.3 whatever the method (the disturbance gives 1050 / 250 = 4.2).
        {"pure integrator with dead time", 0, {{{0, 0, 0, 3}, {}, {}}}, accurate, 0.1},
        // Level 1 lag-free with 3 (0.3); level 2 has a lag, so its dead time 0.2 gives nothing.
        {"lagged level keeps its dead time out", 0, {{{0, 0, 0, 3}, {4, 0, 0, 0.2}, {}}}, fast, 0.1},
        // Schedule: levels 1 and 2 lagged (10: 0.2), level 3 lag-free with dead time 0.8 (0.08).
        {"schedule, lag-free level 3", 1, {{{10, 0, 0, 0}, {10, 0, 0, 0}, {0, 0, 0, 0.8}}}, fast, 0.05},
    };
    for (const Case& c : cases) {
        Startup::SetDAPModelDefaults();
        SisoModelRecord m = controllers().StoredSisoModel;
        const int p = SM::ProcessChannel;
        m(SM::FormRow, p) = c.form;
        m(SM::IntegratorRow, p) = 1;
        for (int L = 0; L < 3; ++L) {
            const Level& v = c.level[static_cast<std::size_t>(L)];
            m(SM::levelRow(SM::Low + L, SM::Gain), p) = 1;
            m(SM::levelRow(SM::Low + L, SM::Tau1), p) = v.T1;
            m(SM::levelRow(SM::Low + L, SM::Tau2), p) = v.T2;
            m(SM::levelRow(SM::Low + L, SM::Tau3), p) = v.T3;
            m(SM::levelRow(SM::Low + L, SM::DeadTime), p) = v.dead;
        }
        EXPECT_EQ(customstep::ComputeIntegrationStep(m, c.fraction, 1.0), c.step) << c.name;
    }
}

// The window runs the model with its dead times on its step; a model already on the grid is not reloaded.
TEST_F(CustomWindow, DeadTimeSnappedWithReload) {
    procDAP& d = dap();
    const QByteArray dead = QStringLiteral("txtGp(%1)").arg(procdesign::levelBoxes(1).dead).toLatin1();
    modelDialog(d, 0, [&dead](QWidget& w) {
        retype(box(w, dead.constData()), QStringLiteral("0.26"));
        pressEnter(box(w, dead.constData()));
        clickButton(w, "DoneBtn");
    });
    SisoModelRecord module("m");
    Process::GetSisoModel(module);
    EXPECT_DOUBLE_EQ(module(SM::levelRow(SM::Low, SM::DeadTime), SM::ProcessChannel), 0.3);
    EXPECT_DOUBLE_EQ(d.CurrentModel()(SM::levelRow(SM::Low, SM::DeadTime), SM::ProcessChannel), 0.3);
    EXPECT_EQ(controllers().StoredSisoModel, d.CurrentModel());
}

// The diagram's places in twips, as the arrangement rules give them from the design places and picture sizes.
TEST_F(CustomWindow, DiagramLayoutInTwips) {
    procDAP& d = dap();
    struct Place {
        const char* name;
        std::optional<double> left, top;
    };
    for (const Place& c :
         {Place{"Process(0)", 2420, {}}, Place{"Process(1)", 2420, 2811.75}, Place{"txtDist", {}, 2645},
          Place{"imgArrow(0)", 2195, 2931.75}, Place{"imgArrow3", 3598.5, 4080.5}, Place{"SSPanel1", 2880, 170},
          Place{"HelperFrame(1)", 30, 1120}, Place{"imgConstraint", 2880, 2300}, Place{"Import", 1210.25, 5095},
          Place{"Export", 2160.25, 5095}}) {
        const TwRect* r = d.planned(QString::fromLatin1(c.name));
        ASSERT_NE(r, nullptr) << c.name;
        if (c.left) {
            EXPECT_NEAR(r->L, *c.left, 0.01) << c.name;
        }
        if (c.top) {
            EXPECT_NEAR(r->T, *c.top, 0.01) << c.name;
        }
    }
    auto* b = d.findChild<SchematicBoard*>(QStringLiteral("picDrawingBoard"));
    ASSERT_NE(b, nullptr);
    const BoardLine& dLine = b->line(QStringLiteral("Line1(0)"));
    EXPECT_NEAR(dLine.Y1, 3033, 0.01);
    EXPECT_NEAR(dLine.Y2, 3033, 0.01);
    const BoardLine& l4 = b->line(QStringLiteral("Line4"));
    EXPECT_NEAR(l4.Y1, 3044.25, 0.01);
    EXPECT_NEAR(l4.Y2, 4090.5, 0.01);
    const BoardLine& l7 = b->line(QStringLiteral("Line7"));
    const BoardLine& w2 = b->line(QStringLiteral("lineWire2"));
    EXPECT_NEAR(l7.Y2, 5000, 0.01);
    EXPECT_NEAR(w2.Y1, 5000, 0.01);
}

// The chart takes 0.45 of the window's width; a window too narrow for the chart and its caption hides the desk.
TEST_F(CustomWindow, ChartShareAndNarrowWindow) {
    procDAP& d = dap();
    constexpr double kTol = 30.0; // two pixels of rounding
    auto widthOf = [&d](const char* name) {
        return toTwRect(d.findChild<QWidget*>(QString::fromLatin1(name))->geometry());
    };
    for (double W : {11000.0, 14000.0}) {
        form::setOuterRectTw(d, TwRect{0, 0, W, 7500});
        QCoreApplication::processEvents();
        const double outer = form::presentOuterRectTw(d).W;
        EXPECT_NEAR(widthOf("StripChart").W, 0.45 * outer, kTol) << W;
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("picDrawingDesk"))->isVisibleTo(&d)) << W;
    }
    form::setOuterRectTw(d, TwRect{0, 0, 600, 7500});
    QCoreApplication::processEvents();
    const TwRect chart = widthOf("StripChart");
    ASSERT_GT(chart.L + chart.W, widthOf("central").W);
    EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("picDrawingDesk"))->isVisibleTo(&d));
}

// The slider bars: scales from the model's ranges, values as the boxes show them, the CO bar for manual mode and
// the yellow SP bar for automatic mode; only a user's move changes CO or SP.
TEST_F(CustomWindow, SliderBars) {
    procDAP& d = dap();
    platform::Slider& u = *d.slider(0);
    platform::Slider& y = *d.slider(1);
    platform::Slider& sp = *d.slider(2);
    EXPECT_EQ(u.lower(), 0.0);
    EXPECT_EQ(u.upper(), 100.0);
    EXPECT_EQ(y.upperLabel(), QStringLiteral("100"));
    EXPECT_EQ(sp.lowerLabel(), y.lowerLabel());
    EXPECT_EQ(y.value(), 50.0);
    EXPECT_TRUE(u.isEnabled());
    EXPECT_FALSE(sp.isEnabled());
    EXPECT_EQ(sp.pointerPicture(), 0);
    EXPECT_FALSE(y.isEnabled());

    // Manual mode: a click on the CO bar's upper quarter sets CO there.
    QTest::mouseClick(&u, Qt::LeftButton, {}, QPoint(u.width() / 2, u.pixelOf(75)));
    EXPECT_NEAR(el(PS::ControllerOutput1), 75, 100.0 / u.height());
    ticks(1);
    EXPECT_EQ(u.value(), CommonProc::ToNumber(d.entryU()->text().toStdString()));

    switchController(1);
    EXPECT_FALSE(u.isEnabled());
    EXPECT_TRUE(sp.isEnabled());
    EXPECT_EQ(sp.pointerPicture(), 1509);
    EXPECT_EQ(sp.pointerColor(), QColor(255, 255, 0));
    // A value set by code raises nothing: SP keeps its unrounded value.
    el(PS::SetPoint1) = 50.04;
    sp.setValue(20);
    EXPECT_EQ(el(PS::SetPoint1), 50.04);
    // A user's move sets SP as the bar's value reads.
    QTest::mouseClick(&sp, Qt::LeftButton, {}, QPoint(sp.width() / 2, sp.pixelOf(30)));
    EXPECT_EQ(el(PS::SetPoint1), CommonProc::ToNumber(numtext::general(sp.value())));
    EXPECT_NEAR(el(PS::SetPoint1), 30, 100.0 / sp.height());
}

TEST_F(CustomWindow, Screenshots) {
    procDAP& d = dap();
    ticks(40);
    d.refreshDisplay();
    screenshot(d, QStringLiteral("custom_manual"));
    switchController(1);
    enter(d.entrySetPoint(), QStringLiteral("60"));
    ticks(200);
    d.refreshDisplay();
    screenshot(d, QStringLiteral("custom_automatic"));
}

// The status bar names the Smith predictor only while its model runs. At the longest dead time the dialog accepts
// (100 at the sample time 0.1: 1000 samples) the model runs; a sample time of 0.05, which the controller meets
// without the dialog, asks for 2000 samples and leaves the model out: the status bar says that the PID law runs
// without it and why, the reason following the model's status, until the model runs again.
TEST_F(CustomWindow, StatusBarNamesTheSmithPredictorOnlyWhileItsModelRuns) {
    dap();
    el(PS::IntegrationStep) = 0.1;
    el(PS::SampleTime) = 0.1;
    controllerDialog([](QWidget& dlg) {
        chooseType(dlg, 3);
        retype(box(dlg, "txtGp(0)"), "2");
        retype(box(dlg, "txtGp(1)"), "10");
        retype(box(dlg, "txtGp(2)"), "0");
        retype(box(dlg, "txtGp(4)"), "100");
        clickButton(dlg, "DoneBtn");
    });
    ASSERT_EQ(Controller1().GetControllerType(), CA::PIDSmith);
    auto* caption = sw->findChild<QLabel*>(QStringLiteral("lblController"));
    ASSERT_NE(caption, nullptr);
    ticks(2);
    EXPECT_EQ(Controller1().modelStatus(), ModelStatus::Running);
    EXPECT_EQ(Controller1().DeadTimeSamples, 1000);
    EXPECT_EQ(caption->text(), "PID with Smith Predictor");
    el(PS::SampleTime) = 0.05;
    ticks(1);
    EXPECT_EQ(Controller1().modelStatus(), ModelStatus::DeadTimeTooLong);
    EXPECT_EQ(caption->text(), "PID, its model left out: dead time beyond the delay line");
    // The model stays out for another reason, then for the first again: the caption names each reason.
    const double gain = Controller1().ModelGain;
    Controller1().ModelGain = 0;
    ticks(1);
    EXPECT_EQ(Controller1().modelStatus(), ModelStatus::ZeroModelGain);
    EXPECT_EQ(caption->text(), "PID, its model left out: model gain 0");
    Controller1().ModelGain = gain;
    ticks(1);
    EXPECT_EQ(Controller1().modelStatus(), ModelStatus::DeadTimeTooLong);
    EXPECT_EQ(caption->text(), "PID, its model left out: dead time beyond the delay line");
    el(PS::SampleTime) = 0.1;
    ticks(1);
    EXPECT_EQ(Controller1().modelStatus(), ModelStatus::Running);
    EXPECT_EQ(caption->text(), "PID with Smith Predictor");
}

// The Smith predictor's prediction through a new sample time, as a user meets it: the process 1 e^-5s / (10 s + 1),
// a PI law (Kc 1, Ti 10, T 1) with the Smith predictor and a perfect model, a set-point step from 50 to 55, and in
// mid-transient only the sample time changed to 0.5 in the controller dialog. With a perfect model the loop's output
// is that of the same PI law on the process without its dead time, which the same window runs as the truth with the
// same steps, the same dialogs and the same change; the outputs are compared at the end of each tick (one time unit).
// The model steps as the process does (0.1), so before the change only rounding separates the two; after it the
// line's entries halfway between two old samples are interpolated linearly, 0.007 at most for this response (1/8 of
// its curvature, a move of 5 over 10^2), which the law's gain of 1 passes on. Tolerance 0.015. Losing the prediction
// at the change moves the output by about 1.
TEST_F(CustomWindow, SmithPredictorKeepsItsPredictionThroughANewSampleTime) {
    struct Sample {
        double t, pv, co;
    };
    auto runFor = [&](double deadTime, int type) {
        // A fresh program for each run, as at its start.
        TearDown();
        ResetProgramState();
        SetUp();
        procDAP& d = dap();
        noiseOff();
        const procdesign::LevelBoxes level = procdesign::levelBoxes(1);
        auto gp = [](int i) { return QStringLiteral("txtGp(%1)").arg(i).toLatin1(); };
        modelDialog(d, 0, [&](QWidget& w) {
            for (const auto& [index, value] : {std::pair{level.T2, 0.0}, std::pair{level.dead, deadTime}}) {
                retype(box(w, gp(index).constData()), QString::number(value));
                pressEnter(box(w, gp(index).constData()));
            }
            clickButton(w, "DoneBtn");
        });
        ticks(3); // in manual at the operating point
        controllerDialog([&](QWidget& dlg) {
            chooseType(dlg, type);
            for (const auto& [name, value] :
                 {std::pair{"txtSam", "1"}, std::pair{"txtGain", "1"}, std::pair{"txtReset", "10"}}) {
                retype(box(dlg, name), QString::fromLatin1(value));
                pressEnter(box(dlg, name));
            }
            if (type == CA::PIDSmith)
                for (const auto& [index, value] :
                     {std::pair{0, "1"}, std::pair{1, "10"}, std::pair{2, "0"}, std::pair{4, "5"}})
                    retype(box(dlg, gp(index).constData()), QString::fromLatin1(value));
            clickButton(dlg, "DoneBtn");
        });
        EXPECT_EQ(Controller1().GetControllerType(), type);
        EXPECT_EQ(el(PS::SampleTime), 1.0);
        ticks(5);
        enter(d.entrySetPoint(), QStringLiteral("55"));
        std::vector<Sample> samples;
        for (int n = 0; n < 60; ++n) {
            if (n == 12) {
                controllerDialog([](QWidget& dlg) {
                    retype(box(dlg, "txtSam"), QStringLiteral("0.5"));
                    pressEnter(box(dlg, "txtSam"));
                    clickButton(dlg, "DoneBtn");
                });
                EXPECT_EQ(el(PS::SampleTime), 0.5);
                EXPECT_EQ(Controller1().GetControllerType(), type);
            }
            ticks(1);
            samples.push_back({el(PS::SimTime), el(PS::ProcessVariable1), el(PS::ControllerOutput1)});
        }
        if (type == CA::PIDSmith) {
            EXPECT_EQ(Controller1().modelStatus(), ModelStatus::Running);
            EXPECT_EQ(Controller1().DeadTimeSamples, 10);
        }
        return samples;
    };
    const std::vector<Sample> truth = runFor(0.0, CA::PID);
    const std::vector<Sample> smith = runFor(5.0, CA::PIDSmith);
    ASSERT_EQ(truth.size(), smith.size());
    for (size_t i = 0; i < truth.size(); ++i) {
        ASSERT_EQ(smith[i].t, truth[i].t) << i;
        EXPECT_NEAR(smith[i].co, truth[i].co, 0.015) << "at " << smith[i].t;
    }
    // The change came in mid-transient: the PV was still on its way to the set point.
    EXPECT_GT(smith[12].pv - smith[11].pv, 0.1);
}

} // namespace
} // namespace corvane::test
