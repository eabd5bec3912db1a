// The template's loop seams end to end, through a two-loop test window over the multi-tank model (kind 9): each
// controller button round-trips its own stored array with its own time unit, Continue commits only the boxes typed
// into, per loop, the keep-values restart and the unload treat both stored arrays, and a typed forcing signal goes
// to the model's own signal hand-off. Also: a window declared without a chart, and a chart that draws another
// view's data.
#include "WindowFixture.h"

#include "MIMOProcess.h"
#include "PlottingFunctions.h"
#include "SignalGenerator.h"
#include "StartupDefaults.h"
#include "StripChart.h"

#include <QDir>
#include <QLabel>

namespace corvane::test {
namespace {

double& el(int n) { return run().ProcessState.element(n); }

EntryRow box(const char* name, int element, int minEl, int maxEl, int row, const char* title, EntryRow::Use use,
             int loop, EntryRow::Cancel cancel = EntryRow::Cancel::OnEnterOrCommit) {
    EntryRow e;
    e.objectName = QString::fromLatin1(name);
    e.element = element;
    e.keyMin = [minEl] { return el(minEl); };
    e.keyMax = [maxEl] { return el(maxEl); };
    e.commitMinElement = minEl;
    e.commitMaxElement = maxEl;
    e.signalRow = row;
    e.title = QString::fromLatin1(title);
    e.unit = [] { return QStringLiteral("m"); };
    e.use = use;
    e.cancel = cancel;
    e.loop = loop;
    return e;
}

// A two-loop window on the multi-tank model: loop 1 shows its times in minutes from stored seconds, loop 2 in the
// model's own unit.
class TwoLoopWindow : public SimulationWindow {
  public:
    static Constants constants(bool withChart) {
        Constants k;
        k.processKind = PK::MultiTank;
        k.sampleTime = 0.1;
        k.integrationStep = 0.1;
        k.captionResource = 301;
        k.module = ModuleId::FourTanks;
        k.DUnit = QStringLiteral("L/min");
        k.UUnit = QStringLiteral("%");
        k.YUnit = QStringLiteral("m");
        k.SetPoint1Min = 0.1;
        k.SetPoint1Max = 10;
        k.Dist1Min = 0;
        k.Dist1Max = 4;
        k.hasChart = withChart;
        k.chartLayout = PlottingFunctions::StripLayout::MultiLoop;
        Loop l1;
        l1.controller = &Controller1;
        l1.stored = &ControllersState::FourTanksController1;
        l1.keepValues = &ShellState::KeepValuesFourTanks;
        l1.implementPending = &ShellState::ImplementPending1;
        l1.button = QStringLiteral("cmdController1");
        l1.defaultsInitialiser = [] { Startup::SetFourTanksDefaults(); };
        l1.continueManual = QStringLiteral("txtU1");
        l1.continueAutomatic = l1.continueDMC = QStringLiteral("txtSetPoint1");
        l1.continueAlways = {QStringLiteral("txtDist1")};
        Loop l2 = l1;
        l2.defaultsInitialiser = {}; // one initialiser fills both stored arrays
        l2.controller = &Controller2;
        l2.stored = &ControllersState::FourTanksController2;
        l2.implementPending = &ShellState::ImplementPending2;
        l2.setPointElement = PS::SetPoint2;
        l2.outputElement = l2.biasElement = PS::ControllerOutput2;
        l2.pvElement = PS::ProcessVariable2;
        l2.disturbanceElement = PS::Disturbance2;
        l2.outputMinElement = PS::ControllerOutput2Min;
        l2.outputMaxElement = PS::ControllerOutput2Max;
        l2.setPointMin = &RunState::SetPoint2Min;
        l2.setPointMax = &RunState::SetPoint2Max;
        l2.lowAlarm = &RunState::LowAlarm2;
        l2.highAlarm = &RunState::HiAlarm2;
        l2.timeUnit = QStringLiteral("time units");
        l2.timeScale = 1.0;
        l2.button = QStringLiteral("cmdController2");
        l2.describeIndex = 1;
        l2.continueManual = QStringLiteral("txtU2");
        l2.continueAutomatic = l2.continueDMC = QStringLiteral("txtSetPoint2");
        l2.continueAlways = {QStringLiteral("txtDist2")};
        k.loops = {l1, l2};
        k.entryBoxes = [] {
            using U = EntryRow::Use;
            const auto sp = EntryRow::Cancel::OnEnter;
            return std::vector<EntryRow>{
                box("txtU1", PS::ControllerOutput1, PS::ControllerOutput1Min, PS::ControllerOutput1Max, SS::CO1,
                    "Controller Output 1", U::ManualOnly, 0),
                box("txtSetPoint1", PS::SetPoint1, PS::SetPointLimit1Min, PS::SetPointLimit1Max, SS::SP1, "Set Point 1",
                    U::AutomaticOnly, 0, sp),
                box("txtDist1", PS::Disturbance1, PS::Disturbance1Min, PS::Disturbance1Max, SS::D1, "Disturbance 1",
                    U::Both, 0),
                box("txtU2", PS::ControllerOutput2, PS::ControllerOutput2Min, PS::ControllerOutput2Max, SS::CO2,
                    "Controller Output 2", U::ManualOnly, 1),
                box("txtSetPoint2", PS::SetPoint2, PS::SetPointLimit2Min, PS::SetPointLimit2Max, SS::SP2, "Set Point 2",
                    U::AutomaticOnly, 1, sp),
                box("txtDist2", PS::Disturbance2, PS::Disturbance2Min, PS::Disturbance2Max, SS::D2, "Disturbance 2",
                    U::Both, 1),
            };
        };
        // The fake two-loop tick: the multi-tank model, both controllers, the multi-loop chart.
        k.profile = [](SimulationWindow& w) {
            SimulationProfile p;
            p.stepModel = [](ProcessStateRecord& ps) { MIMOProcess::StepProcess(ps); };
            if (w.hasChart()) {
                plot::StripChartData* chart = &w.stripChart().data();
                p.appendStripPoints = [chart] {
                    PlottingFunctions::AppendStripPoint(*chart, PlottingFunctions::StripLayout::MultiLoop,
                                                        loopIsManual);
                };
            }
            return p;
        };
        return k;
    }

    explicit TwoLoopWindow(bool withChart = true) : SimulationWindow(constants(withChart)) {
        setObjectName(QStringLiteral("TwoLoopWindow"));
    }
    void UpdateGUI() override {}

    // What the design dialog was given, per loop: the reset time in the dialog's unit.
    std::vector<std::pair<int, double>> dialogResetTimes;

  protected:
    void loadRunSettings() override {
        SimulationWindow::loadRunSettings();
        RunState& r = run();
        r.SetPoint2Min = 0.1;
        r.SetPoint2Max = 10;
        r.Dist2Min = 0;
        r.Dist2Max = 4;
        // The commit limits of the disturbance and set-point boxes.
        for (int e : {PS::Disturbance1Min, PS::Disturbance2Min})
            el(e) = 0.0;
        for (int e : {PS::Disturbance1Max, PS::Disturbance2Max})
            el(e) = 4.0;
        for (int e : {PS::SetPointLimit1Min, PS::SetPointLimit2Min})
            el(e) = 0.1;
        for (int e : {PS::SetPointLimit1Max, PS::SetPointLimit2Max})
            el(e) = 10.0;
    }
    void initialiseProcess() override { MIMOProcess::StepProcess(run().ProcessState); }
    void restartProcess() override {
        MIMOProcess::StepProcess(run().ProcessState);
        el(PS::SetPoint2) = el(PS::ProcessVariable2) = 3.25;
    }
    void beforeDesignDialog(int loop, ControllerArray& W) override {
        dialogResetTimes.emplace_back(loop, cell(W, CA::ResetTime));
    }
};

class TwoLoopTemplate : public WindowFixture {
  protected:
    void TearDown() override {
        delete two;
        two = nullptr;
        SignalGenerator::setSignalHandOff(9, [](SignalTable& t) { MIMOProcess::SetSignals(t); });
        WindowFixture::TearDown();
    }
    TwoLoopWindow& openTwo() {
        shell().KeepValuesFourTanks = true;
        two = new TwoLoopWindow;
        two->Form_Load();
        two->resize(725, 491);
        return *two;
    }
    static void setType(Controller& c, ControllerArray& stored, short type) {
        cell(stored, CA::ControllerType) = type;
        cell(stored, CA::Gain) = 1.0;
        cell(stored, CA::ResetTime) = 600.0;
        c.LoadControllerState(stored);
    }
    TwoLoopWindow* two = nullptr;
};

TEST_F(TwoLoopTemplate, EachButtonRoundTripsItsOwnArrayInItsOwnTimeUnit) {
    ControllersState& cs = controllers();
    TwoLoopWindow& w = openTwo();
    ASSERT_NE(w.controllerButton(1), nullptr);
    EXPECT_EQ(w.controllerButton(0)->objectName(), QStringLiteral("cmdController1"));
    EXPECT_EQ(w.controllerButton(1)->objectName(), QStringLiteral("cmdController2"));
    cell(cs.FourTanksController1, CA::ResetTime) = 120.0;
    cell(cs.FourTanksController2, CA::ResetTime) = 120.0;
    cell(cs.FourTanksController2, CA::ControllerType) = CA::PID;
    cell(cs.FourTanksController2, CA::Gain) = 2.0;
    shell().ImplementPending2 = true;
    const ControllerArray before1 = cs.FourTanksController1;

    // Loop 2: the implemented array (PID, Ti 120 in the model's unit) goes into the dialog unscaled; Done makes
    // it loop 2's running and stored setting; loop 1 is not touched, its flag stays.
    shell().ImplementPending1 = true;
    platform::testing::pushResponder(QStringLiteral("ControllerDesign"),
                                     [](QWidget& dlg) { clickButton(dlg, "DoneBtn"); });
    QTest::mouseClick(w.controllerButton(1), Qt::LeftButton);
    ASSERT_EQ(w.dialogResetTimes.size(), 1u);
    EXPECT_EQ(w.dialogResetTimes[0].first, 1);
    EXPECT_DOUBLE_EQ(w.dialogResetTimes[0].second, 120.0);
    EXPECT_FALSE(shell().ImplementPending2);
    EXPECT_TRUE(shell().ImplementPending1);
    EXPECT_EQ(Controller2().GetControllerType(), CA::PID);
    EXPECT_EQ(cell(cs.FourTanksController2, CA::ControllerType), CA::PID);
    EXPECT_DOUBLE_EQ(cell(cs.FourTanksController2, CA::ResetTime), 120.0);
    EXPECT_EQ(Controller1().GetControllerType(), CA::Manual);
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 10; ++c)
            if (!(r == 2 && c == 1)) { // the bias of a manual loop follows its output at load
                ASSERT_EQ(cs.FourTanksController1(r, c), before1(r, c)) << r << "," << c;
            }

    // Loop 1: stored seconds shown in minutes (120 s -> 2), back in seconds after the dialog.
    platform::testing::pushResponder(QStringLiteral("ControllerDesign"),
                                     [](QWidget& dlg) { clickButton(dlg, "DoneBtn"); });
    QTest::mouseClick(w.controllerButton(0), Qt::LeftButton);
    ASSERT_EQ(w.dialogResetTimes.size(), 2u);
    EXPECT_EQ(w.dialogResetTimes[1].first, 0);
    EXPECT_DOUBLE_EQ(w.dialogResetTimes[1].second, 2.0);
    EXPECT_FALSE(shell().ImplementPending1);
    EXPECT_DOUBLE_EQ(cell(cs.FourTanksController1, CA::ResetTime), 120.0);
}

TEST_F(TwoLoopTemplate, ContinueCommitsOnlyTheTypedBoxesPerLoop) {
    TwoLoopWindow& w = openTwo();
    setType(Controller1(), controllers().FourTanksController1, CA::PID);
    w.UpdateControllerDisplay();
    const double co1 = el(PS::ControllerOutput1), sp2 = el(PS::SetPoint2), d1 = el(PS::Disturbance1);
    // Loop 1 automatic: its set-point box counts; loop 2 manual: its output box. Typed, not entered.
    QLineEdit* sp1 = w.entryBox(QStringLiteral("txtSetPoint1"));
    QLineEdit* u2 = w.entryBox(QStringLiteral("txtU2"));
    QLineEdit* d2 = w.entryBox(QStringLiteral("txtDist2"));
    sp1->setText(QString());
    QTest::keyClicks(sp1, QStringLiteral("4.5"));
    u2->setText(QString());
    QTest::keyClicks(u2, QStringLiteral("40"));
    d2->setText(QString());
    QTest::keyClicks(d2, QStringLiteral("2.5"));
    // A box of the other mode typed into is not committed: loop 1's output box while loop 1 is automatic.
    QLineEdit* u1 = w.entryBox(QStringLiteral("txtU1"));
    u1->setModified(true);
    u1->setText(QStringLiteral("99"));
    EXPECT_FALSE(w.timer1().isEnabled());
    QTest::mouseClick(w.toolbarButton(ToolIndex::Continue), Qt::LeftButton);
    EXPECT_TRUE(w.timer1().isEnabled());
    EXPECT_DOUBLE_EQ(el(PS::SetPoint1), 4.5);
    EXPECT_DOUBLE_EQ(el(PS::ControllerOutput2), 40.0);
    EXPECT_DOUBLE_EQ(el(PS::Disturbance2), 2.5);
    EXPECT_DOUBLE_EQ(el(PS::ControllerOutput1), co1);
    EXPECT_DOUBLE_EQ(el(PS::SetPoint2), sp2);
    EXPECT_DOUBLE_EQ(el(PS::Disturbance1), d1);
}

TEST_F(TwoLoopTemplate, RestartAndUnloadTreatBothStoredArrays) {
    TwoLoopWindow& w = openTwo();
    setType(Controller1(), controllers().FourTanksController1, CA::PID);
    setType(Controller2(), controllers().FourTanksController2, CA::PID);
    w.menuItem(QStringLiteral("mnuSimulation(4)"))->trigger();
    // Both loops restart bumplessly and keep their own type; the window's restart values are in place.
    EXPECT_EQ(Controller1().GetControllerType(), CA::PID);
    EXPECT_EQ(Controller2().GetControllerType(), CA::PID);
    EXPECT_DOUBLE_EQ(el(PS::SetPoint2), 3.25);
    // The defaults restart reloads both loops in manual mode and leaves the keep flag set again.
    w.menuItem(QStringLiteral("mnuSimulation(5)"))->trigger();
    EXPECT_EQ(Controller1().GetControllerType(), CA::Manual);
    EXPECT_EQ(Controller2().GetControllerType(), CA::Manual);
    EXPECT_TRUE(shell().KeepValuesFourTanks);
    // Unload: every stored array of the window goes back to manual.
    setType(Controller1(), controllers().FourTanksController1, CA::PID);
    setType(Controller2(), controllers().FourTanksController2, CA::PID);
    w.unloadMe();
    EXPECT_EQ(cell(controllers().FourTanksController1, CA::ControllerType), CA::Manual);
    EXPECT_EQ(cell(controllers().FourTanksController2, CA::ControllerType), CA::Manual);
    EXPECT_EQ(el(PS::ProcessKind), 0.0);
}

TEST_F(TwoLoopTemplate, TypedSignalsGoToTheModelOfTheKind) {
    TwoLoopWindow& w = openTwo();
    int handed9 = 0;
    SignalGenerator::setSignalHandOff(9, [&](SignalTable& t) {
        ++handed9;
        MIMOProcess::SetSignals(t);
    });
    run().SignalSettings(SS::D2, SS::Mode) = 2; // a ramp on D2
    run().SignalSettings(SS::SP1, SS::Mode) = 1;
    QLineEdit* d2 = w.entryBox(QStringLiteral("txtDist2"));
    QTest::mouseClick(d2, Qt::LeftButton);
    QTest::keyClicks(d2, QStringLiteral("3"));
    QTest::keyClick(d2, Qt::Key_Return);
    // The typed disturbance ends its own signal alone, and the table went to kind 9's module.
    EXPECT_EQ(run().SignalSettings(SS::D2, SS::Mode), 0.0);
    EXPECT_EQ(run().SignalSettings(SS::SP1, SS::Mode), 1.0);
    EXPECT_GE(handed9, 1);

    // A kind-10 table goes to the furnace's hand-off, not to kind 9's.
    int handed10 = 0;
    const auto previous = SignalGenerator::setSignalHandOff(10, [&](SignalTable&) { ++handed10; });
    const int before9 = handed9;
    SignalGenerator::handOver(10, run().SignalSettings);
    EXPECT_EQ(handed10, 1);
    EXPECT_EQ(handed9, before9);
    SignalGenerator::setSignalHandOff(10, previous);
}

// A window without a chart of its own runs, and a chart drawing the running window's data shows the same curves
// as the window's own chart.
TEST_F(TwoLoopTemplate, ChartlessWindowAndExternalChartData) {
    TwoLoopWindow& w = openTwo();
    auto viewer = std::make_unique<TwoLoopWindow>(false);
    EXPECT_FALSE(viewer->hasChart());
    EXPECT_EQ(viewer->findChild<plot::StripChart*>(), nullptr);

    plot::StripChart shared;
    shared.setExternalData(&w.stripChart().data());
    EXPECT_TRUE(shared.drawsExternalData());
    for (int i = 0; i < 40; ++i)
        w.timer1().fire();
    const plot::StripChartData& own = w.stripChart().data();
    const plot::StripChartData& seen = shared.data();
    EXPECT_EQ(&own, &seen);
    w.show();
    shared.resize(w.stripChart().size());
    shared.setBottomReserve(w.stripChart().bottomReserve());
    shared.show();
    EXPECT_TRUE(w.stripChart().refreshDisplay());
    EXPECT_TRUE(shared.refreshDisplay());
    const QImage a = w.stripChart().grab().toImage();
    const QImage b = shared.grab().toImage();
    // The same curves, axes and labels; the two widgets may differ in a few antialiased text pixels (the window's
    // font is its own).
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    EXPECT_LT(differing, a.width() * a.height() / 100);
    if (const QByteArray dir = qgetenv("CORVANE_SCREENSHOTS"); !dir.isEmpty()) {
        a.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("two_loop_own_chart.png")));
        b.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("two_loop_external_chart.png")));
    }
    // Back to its own data: the chart no longer follows the window.
    shared.setExternalData(nullptr);
    EXPECT_FALSE(shared.drawsExternalData());
    EXPECT_NE(&shared.data(), &own);
}

} // namespace
} // namespace corvane::test
