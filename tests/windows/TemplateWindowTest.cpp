// The template's behaviour in every case-study window on it: each test runs once per window, opened from the main
// window's Case Studies menu. Each row gives the window's own values (typed from its design tables).
#include "CommonProc.h"
#include "ControllerArrayCells.h"
#include "GeneralFunctions.h"
#include "Help.h"
#include "StartupDefaults.h"
#include "StripChart.h"
#include "WindowFixture.h"

#include <QLabel>
#include <bit>
#include <cmath>
#include <cstdint>

namespace corvane::test {
namespace {

struct WindowRow {
    const char* name;
    ModuleId id;
    const char* caseItem;
    int kind;
    const char* caption;
    int helpContext;
    const char* helpTitle;
    const char* yUnit;
    double noise, lowAlarm, hiAlarm, spMin, spMax, dMax;
    // PV and SP after the load (NaN: the model's own start, with SP equal to PV), D after the load.
    double loadPV, loadD;
    ControllerArray ControllersState::*stored;
    bool ShellState::*keep;
    void (*defaults)();
    double restartPV, restartCO, restartD;
    // The time after the load and after the first tick, the clock after that tick and after a clock reset, the
    // disturbance unit, and the stored controller times per dialog time unit.
    double loadTime = 1.0, tickTime = 11.0;
    const char* firstClock = "Time:  0:11  Min:Sec";
    const char* resetClock = "Time:  0:01  Min:Sec";
    const char* dUnit = "L/min";
    double timeScale = 60.0;
    // Where Continue stores a value typed into txtU (the cascade's box stores the secondary output).
    int uStore = PS::ControllerOutput1;
    // The output and set-point boxes, the PV label, the time after the keep-values restart and the next strip
    // point's time after the first tick from a clock reset.
    const char* uBox = "txtU";
    const char* spBox = "txtSetPoint";
    const char* pvName = "lblY";
    double restartTime = 0.01;
    double resetNextPlot = 22.0;
};

const WindowRow kRows[] = {
    {"GDT",
     ModuleId::GDT,
     "mnuCase(1)",
     1,
     "Gravity Drained Tank",
     30,
     "Gravity Drained Tanks",
     "m",
     0.5,
     1,
     9,
     0.5,
     10,
     10,
     4.0,
     2.0,
     &ControllersState::GDTController,
     &ShellState::KeepValuesGDT,
     Startup::SetGDTDefaults,
     4.0,
     70.0,
     2.0},
    {"HeatEx",
     ModuleId::HeatEx,
     "mnuCase(2)",
     3,
     "Heat Exchanger",
     40,
     "Heat Exchanger",
     "\u00B0 C",
     0.25,
     130,
     200,
     110,
     240,
     50,
     NAN,
     10.0,
     &ControllersState::HeatExController,
     &ShellState::KeepValuesHeatEx,
     Startup::SetHeatExDefaults,
     140.0,
     38.9,
     10.0},
    {"PumpTank",
     ModuleId::PumpTank,
     "mnuCase(3)",
     2,
     "Pumped Tank",
     50,
     "Pumped Tank",
     "m",
     0.5,
     1,
     9,
     0.5,
     10,
     10,
     4.0,
     2.5,
     &ControllersState::PumpTankController,
     &ShellState::KeepValuesPumpTank,
     Startup::SetPumpTankDefaults,
     4.0,
     0x1.17ffff2aaaaaap+6,
     2.5},
    // The custom process: alarms 1 % inside the model's PV range, the run counting from the pre-filled -15 000 000
    // to time 0 at the first step, a clock in time units since the last reset, controller times as stored.
    {"DAP",
     ModuleId::DAP,
     "mnuCustom(1)",
     7,
     "Single Loop Custom Process",
     140,
     "Custom Process", // the page shared with the 2x2 window
     "",
     0.0,
     1,
     99,
     0,
     100,
     100,
     NAN,
     50.0,
     &ControllersState::DAPController,
     &ShellState::KeepControllerDAP,
     Startup::SetDAPControllerDefaults,
     50.0,
     50.0,
     50.0,
     -15000000.0,
     1.0,
     "Time:  1  time units",
     "Time:  0  time units",
     "",
     1.0},
    // The jacketed reactor in both modes: the reactor model's start (92 C, jacket inlet 50 C), the loop-1 array of
    // the mode; the cascade's output box stores the secondary output.
    {"CSTR",
     ModuleId::CSTR,
     "mnuCase(4)",
     4,
     "Single Loop Jacketed Reactor",
     60,
     "Jacketed Reactor",
     "\u00B0 C",
     0.1,
     35,
     100,
     20,
     120,
     60,
     NAN,
     50.0,
     &ControllersState::CSTRController,
     &ShellState::KeepValuesCSTR,
     Startup::SetCSTRDefaults,
     92.0,
     42.0,
     50.0,
     1.0,
     11.0,
     "Time:  0:11  Min:Sec",
     "Time:  0:01  Min:Sec",
     "\u00B0 C",
     60.0},
    {"Cascade",
     ModuleId::CSTR,
     "mnuCase(6)",
     5,
     "Cascade Jacketed Reactor",
     70,
     "Cascade Jacketed Reactor",
     "\u00B0 C",
     0.1,
     35,
     100,
     20,
     120,
     60,
     NAN,
     50.0,
     &ControllersState::CascadePrimaryController,
     &ShellState::KeepValuesCascade,
     Startup::SetCascadeCSTRDefaults,
     92.0,
     42.0,
     50.0,
     1.0,
     11.0,
     "Time:  0:11  Min:Sec",
     "Time:  0:01  Min:Sec",
     "\u00B0 C",
     60.0,
     PS::ControllerOutput2},
    // The furnace: T = dt = 10 s, a tick of 100 s, the clock in whole minutes, a strip point every 20 steps; its
    // boxes txtU1 and txtSetPoint1; the restart's clock at 0.1 s.
    {"Furnace",
     ModuleId::Furnace,
     "mnuCase(8)",
     10,
     "Furnace Air/Fuel Ratio",
     80,
     "Furnace Air/Fuel Ratio",
     "\u00B0 C",
     0.1,
     120,
     660,
     100,
     700,
     500,
     NAN,
     60.0,
     &ControllersState::FurnaceController1,
     &ShellState::KeepValuesFurnace,
     Startup::SetFurnaceDefaults,
     210.0,
     23.0,
     60.0,
     10.0,
     110.0,
     "Time:  1  Min",
     "Time:  0  Min",
     "L/min",
     60.0,
     PS::ControllerOutput1,
     "txtU1",
     "txtSetPoint1",
     "lblY1",
     0.1,
     211.0},
};

class TemplateWindow : public WindowFixture, public ::testing::WithParamInterface<WindowRow> {
  protected:
    SimulationWindow& openIt() { return openWindow(GetParam().id, GetParam().caseItem); }
    QLineEdit* uBox() { return sw->entryBox(QString::fromLatin1(GetParam().uBox)); }
    QLineEdit* spBox() { return sw->entryBox(QString::fromLatin1(GetParam().spBox)); }
    ControllerArray& stored() { return controllers().*(GetParam().stored); }
};

TEST_P(TemplateWindow, LaunchLoadsInManualAndRuns) {
    const WindowRow& row = GetParam();
    SimulationWindow& g = openIt();
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.windowTitle(), QString::fromUtf8(row.caption));
    EXPECT_EQ(run().ProcessName, row.caption);
    EXPECT_TRUE(shell().*(row.keep));
    EXPECT_EQ(el(PS::ProcessKind), row.kind);
    EXPECT_EQ(el(PS::SimTime), row.loadTime);
    if (std::isnan(row.loadPV))
        EXPECT_GT(el(PS::ProcessVariable1), 0.0);
    else
        EXPECT_EQ(el(PS::ProcessVariable1), row.loadPV);
    EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1));
    EXPECT_EQ(el(PS::Disturbance1), row.loadD);
    EXPECT_EQ(el(PS::NoiseSpan1), row.noise);
    EXPECT_EQ(run().LowAlarm1, row.lowAlarm);
    EXPECT_EQ(run().HiAlarm1, row.hiAlarm);
    EXPECT_EQ(run().SetPoint1Min, row.spMin);
    EXPECT_EQ(run().SetPoint1Max, row.spMax);
    EXPECT_EQ(run().Dist1Max, row.dMax);
    EXPECT_EQ(run().YUnit, row.yUnit);
    EXPECT_EQ(run().DUnit, row.dUnit);
    // Manual mode with the bias at the present output, the stored array keeping its own type.
    EXPECT_EQ(Controller1().GetControllerType(), 0);
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_TRUE(g.toolbarButton(10)->isEnabled());
    EXPECT_FALSE(g.toolbarButton(11)->isEnabled());
    EXPECT_EQ(g.fileLabel()->text(), QStringLiteral("File Storage:  OFF"));
    EXPECT_TRUE(menu("mnuHistory(1)")->isChecked());
    EXPECT_FALSE(spBox()->isVisible());
    EXPECT_EQ(ticks(1), 1);
    EXPECT_NEAR(el(PS::SimTime), row.tickTime, 1e-9);
    EXPECT_EQ(g.clockLabel()->text(), QString::fromUtf8(row.firstClock));
}

// Ti of 120 s shows as 2 min in the dialog; 3 min entered there is stored as 180 s (in a window whose dialog
// shows the stored time units, 120 and 3).
TEST_P(TemplateWindow, ControllerTimesInMinutes) {
    const double scale = GetParam().timeScale;
    cell(stored(), CA::ResetTime) = 120.0;
    openIt();
    QString shown;
    controllerDialog([&shown](QWidget& dlg) {
        chooseType(dlg, 1);
        auto* reset = dlg.findChild<QLineEdit*>(QStringLiteral("txtReset"));
        ASSERT_NE(reset, nullptr);
        shown = reset->text();
        retype(reset, QStringLiteral("3"));
        pressEnter(reset);
        clickButton(dlg, "DoneBtn");
    });
    EXPECT_EQ(CommonProc::ToNumber(shown.toStdString()), 120.0 / scale) << shown.toStdString();
    EXPECT_EQ(cell(stored(), CA::ResetTime), 3.0 * scale);
    EXPECT_EQ(Controller1().FixedTi, 3.0 * scale);
    EXPECT_EQ(Controller1().GetControllerType(), 1);
}

TEST_P(TemplateWindow, PauseAndContinue) {
    SimulationWindow& g = openIt();
    clickToolbar(10);
    EXPECT_FALSE(g.timer1().isEnabled());
    EXPECT_FALSE(g.toolbarButton(10)->isEnabled());
    EXPECT_TRUE(g.toolbarButton(11)->isEnabled());
    const double t = el(PS::SimTime);
    EXPECT_EQ(ticks(3), 0);
    EXPECT_EQ(el(PS::SimTime), t);
    clickToolbar(11);
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_EQ(ticks(1), 1);
    menu("mnuSimulation(1)")->trigger();
    EXPECT_FALSE(g.timer1().isEnabled());
    menu("mnuSimulation(2)")->trigger();
    EXPECT_TRUE(g.timer1().isEnabled());
}

// Continue commits what was typed but not entered; an untouched box changes nothing.
TEST_P(TemplateWindow, ContinueCommitsTypedText) {
    SimulationWindow& g = openIt();
    ticks(2);
    const double co = el(PS::ControllerOutput1);
    clickToolbar(10);
    clickToolbar(11);
    EXPECT_EQ(el(PS::ControllerOutput1), co);
    QTest::mouseClick(uBox(), Qt::LeftButton);
    QTest::keyClicks(uBox(), QStringLiteral("55"));
    clickToolbar(11);
    EXPECT_EQ(el(GetParam().uStore), 55.0);
    EXPECT_TRUE(g.timer1().isEnabled());
}

TEST_P(TemplateWindow, ClockReset) {
    SimulationWindow& g = openIt();
    ticks(30);
    const double before = el(PS::SimTime);
    menu("mnuClockFunctions(0)")->trigger();
    const bool byOffset = g.constants().clockReset == SimulationWindow::ClockReset::ByClockOffset;
    // The case studies put the time back; a window with a clock offset lets the time run on and moves the origin.
    EXPECT_EQ(el(PS::SimTime), byOffset ? before : 1.0);
    EXPECT_EQ(run().ClockOffset, byOffset ? before : 0.0);
    EXPECT_EQ(g.NextPlotTime(), 0.0);
    EXPECT_EQ(g.clockLabel()->text(), QString::fromUtf8(GetParam().resetClock));
    const auto& d = g.stripChart().data();
    for (int i = d.firstVisiblePoint(); i < plot::StripChartData::points(); ++i)
        ASSERT_EQ(d.label(i), " ") << i;
    EXPECT_TRUE(g.timer1().isEnabled());
    // The next model step draws a point (the next one is then due 20 s later).
    ticks(1);
    if (byOffset)
        EXPECT_GT(g.NextPlotTime(), el(PS::SimTime) - 1.0);
    else
        EXPECT_EQ(g.NextPlotTime(), GetParam().resetNextPlot);
}

// Keep-values restart in automatic mode: the process at the window's restart point, CO bit for bit, SP = PV, the
// controller type kept; the clock and the set-point box keep their text until the next tick.
TEST_P(TemplateWindow, RestartKeepingValuesInAutomatic) {
    const WindowRow& row = GetParam();
    SimulationWindow& g = openIt();
    noiseOff();
    switchController(1);
    ticks(5);
    const QString clock = g.clockLabel()->text();
    const QString spText = spBox()->text();
    clickToolbar(10);
    menu("mnuSimulation(4)")->trigger();
    EXPECT_EQ(el(PS::SimTime), row.restartTime);
    EXPECT_EQ(el(PS::Disturbance1), row.restartD);
    EXPECT_EQ(el(PS::SetPoint1), el(PS::ProcessVariable1));
    EXPECT_EQ(g.clockLabel()->text(), clock);
    EXPECT_EQ(spBox()->text(), spText);
    EXPECT_EQ(Controller1().GetControllerType(), 1);
    EXPECT_FALSE(g.timer1().isEnabled()); // a paused window stays paused
    auto* lblY = g.findChild<QLabel*>(QString::fromLatin1(row.pvName));
    ASSERT_NE(lblY, nullptr);
    EXPECT_EQ(lblY->text(), QString::fromStdString(GeneralFunctions::FormatByMagnitude(el(PS::ProcessVariable1))));
}

// Without a second model step (the pumped tank) the restart values stand exactly: SP = PV = restart PV, CO bit for
// bit; in manual mode no output is computed in any window.
TEST_P(TemplateWindow, RestartKeepingValuesInManual) {
    const WindowRow& row = GetParam();
    openIt();
    noiseOff();
    ticks(5);
    menu("mnuSimulation(4)")->trigger();
    if (!sw->constants().restartTakesSecondStep) {
        EXPECT_EQ(el(PS::ProcessVariable1), row.restartPV);
        EXPECT_EQ(el(PS::SetPoint1), row.restartPV);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(el(PS::ControllerOutput1)), std::bit_cast<std::uint64_t>(row.restartCO));
    }
    EXPECT_EQ(el(PS::Disturbance1), row.restartD);
    EXPECT_EQ(Controller1().GetControllerType(), 0);
}

// Defaults restart: the stored controller back to the window's defaults, the keep flag true again, the window's
// sample times kept, the run on.
TEST_P(TemplateWindow, RestartWithProgramDefaults) {
    const WindowRow& row = GetParam();
    SimulationWindow& g = openIt();
    switchController(1);
    g.WindowPIDSampleTime = 3.0;
    cell(stored(), CA::Gain) = 9.0;
    clickToolbar(10);
    menu("mnuSimulation(5)")->trigger();
    ControllerArray defaults = stored();
    row.defaults();
    EXPECT_EQ(defaults, stored());
    EXPECT_TRUE(shell().*(row.keep));
    EXPECT_EQ(el(PS::SimTime), row.loadTime);
    EXPECT_EQ(Controller1().GetControllerType(), 0);
    EXPECT_EQ(g.WindowPIDSampleTime, 3.0);
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_TRUE(g.toolbarButton(10)->isEnabled());
}

TEST_P(TemplateWindow, HistoryChoiceKeepsOneCheck) {
    SimulationWindow& g = openIt();
    const int points[] = {50, 100, 250, 750};
    for (int i : {3, 0, 2, 1}) {
        menu(QStringLiteral("mnuHistory(%1)").arg(i).toLatin1().constData())->trigger();
        EXPECT_EQ(g.stripChart().data().pointsToGraph(), points[i]);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(menu(QStringLiteral("mnuHistory(%1)").arg(j).toLatin1().constData())->isChecked(), i == j);
    }
}

TEST_P(TemplateWindow, HelpOpensTheWindowsContext) {
    openIt();
    menu("mnuHelp(0)")->trigger();
    EXPECT_EQ(platform::lastHelpContext(), GetParam().helpContext);
    EXPECT_EQ(platform::helpPageTitle(GetParam().helpContext), QString::fromUtf8(GetParam().helpTitle));
    platform::closeHelp();
}

// Closed in automatic mode, the window reopens in manual mode with its tuning.
TEST_P(TemplateWindow, ClosedInAutomaticReopensInManual) {
    openIt();
    switchController(1);
    const double gain = cell(stored(), CA::Gain);
    sw->close();
    flush();
    openIt();
    EXPECT_EQ(Controller1().GetControllerType(), 0);
    EXPECT_EQ(cell(stored(), CA::Gain), gain);
}

INSTANTIATE_TEST_SUITE_P(Windows, TemplateWindow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<WindowRow>& i) { return std::string(i.param.name); });

} // namespace
} // namespace corvane::test
