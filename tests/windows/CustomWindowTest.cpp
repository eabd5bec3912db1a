// The single-loop custom process window's own behaviour: the model's step and limits at load, the clock in time
// units, the controller's sample time on the step grid, the model dialog's outcomes, the model equations and
// screenshots. The template's behaviour is TemplateWindowTest's row "DAP".
#include "CommonProc.h"
#include "ControllerArrayCells.h"
#include "CustomStepRule.h"
#include "GDTFixture.h"
#include "SisoModel.h"
#include "SisoModelLayout.h"
#include "StartupDefaults.h"
#include "procDAP.h"

#include <QLabel>
#include <cmath>

namespace corvane::test {
namespace {

class CustomWindow : public GDTFixture {
  protected:
    void SetUp() override {
        GDTFixture::SetUp();
        shell().SolutionMethodIndex = 0;
        shell().SolutionMethodFraction = 1.0 / 50.0;
        shell().KeepModelDAP = true;
        shell().KeepControllerDAP = true;
        Startup::SetDAPModelDefaults();
        Startup::SetDAPControllerDefaults();
    }
    procDAP& dap() {
        openWindow(ModuleId::DAP, "mnuCustom(1)");
        auto* d = qobject_cast<procDAP*>(sw);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // Opens the model dialog on a page with a scripted user.
    void modelDialog(procDAP& d, int index, std::function<void(QWidget&)> user) {
        platform::testing::pushResponder(QStringLiteral("DesignProcessDialog"), std::move(user));
        d.Process_Click(index);
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
    }
    static QLineEdit* field(QWidget& w, const char* name) {
        auto* b = w.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
};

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
    for (const Case& c : {Case{0.5, 1.25, 1.5}, Case{0.5, 1.2, 1.0}, Case{0.5, 0.6, 0.5}, Case{0.1, 0.25, 0.3},
                          Case{0.1, 0.24, 0.2}}) {
        el(PS::IntegrationStep) = c.dt;
        QString unit;
        controllerDialog([&](QWidget& dlg) {
            chooseType(dlg, 1);
            retype(field(dlg, "txtSam"), QString::number(c.typed));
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
        retype(field(w, "txtGp(1)"), QStringLiteral("12"));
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
        retype(field(w, "txtU(2)"), QStringLiteral("40"));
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
    for (const Item& i : {Item{"mnuFile(1)", "&Save Live Data to File", true},
                          Item{"mnuFile(2)", "Export &Model Parameters to File", false},
                          Item{"mnuFile(3)", "&Import Model Parameters from File", false},
                          Item{"mnuFile(4)", "&Edit File", true}, Item{"mnuFile(6)", "&View and Print Plot", true},
                          Item{"mnuParameters(6)", "Construct &Process Model", true},
                          Item{"mnuParameters(7)", "Construct &Disturbance Model", true},
                          Item{"mnuParameters(8)", "Change &Controller/Tuning", true},
                          Item{"mnuHistory(0)", "Short Time History", true},
                          Item{"mnuHistory(3)", "Ex. Long Time History", true}}) {
        QAction* a = menu(i.name);
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(i.caption)) << i.name;
        EXPECT_EQ(a->isEnabled(), i.enabled) << i.name;
    }
    EXPECT_EQ(menu("mnuFile(6)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(menu("mnuParameters(8)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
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

} // namespace
} // namespace corvane::test
