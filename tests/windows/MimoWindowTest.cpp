// The 2x2 custom process's model view: load from the stored model and controllers, the refresh of values, clock
// and alarm colours, the slider bars, the controller-mode display on the window, the block diagram's places, the
// equation panels and screenshots; launched from the main window with its strip-chart view.
#include "CommonProc.h"
#include "ControllerArrayCells.h"
#include "CorvRecord.h"
#include "FormGeometry.h"
#include "MimoFixture.h"
#include "MimoModelLayout.h"
#include "SchematicBoard.h"
#include "Slider.h"
#include "StripChartData.h"

#include <QLabel>
#include <QTest>
#include <vector>

namespace corvane::test {
namespace {

using MimoWindow = MimoFixture;

TEST_F(MimoWindow, LoadsTheDefaultModelStepLimitsAndStripView) {
    procMimo& w = mimo();
    EXPECT_EQ(el(PS::ProcessKind), 8.0);
    EXPECT_EQ(el(PS::ControllerAction1), 1.0);
    EXPECT_EQ(el(PS::IntegrationStep), 0.1);
    EXPECT_EQ(el(PS::SampleTime), 0.1);
    EXPECT_EQ(el(PS::SimTime), 0.0);
    EXPECT_EQ(run().ClockOffset, 0.0);
    // The strip-chart view loads last, inside the model view's load, and names the process.
    EXPECT_EQ(run().ProcessName, "Multi-Loop Custom Process - Strip Chart");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Multi-Loop Custom Process - Models"));
    // The default ranges are 0 .. 100: alarms 1 % inside, limits the ranges.
    const RunState& r = run();
    for (double v : {r.LowAlarm1, r.LowAlarm2})
        EXPECT_EQ(v, 1.0);
    for (double v : {r.HiAlarm1, r.HiAlarm2})
        EXPECT_EQ(v, 99.0);
    for (double v : {r.SetPoint1Min, r.SetPoint2Min, r.Dist1Min, r.Dist2Min})
        EXPECT_EQ(v, 0.0);
    for (double v : {r.SetPoint1Max, r.SetPoint2Max, r.Dist1Max, r.Dist2Max})
        EXPECT_EQ(v, 100.0);
    EXPECT_TRUE(r.DUnit.empty() && r.UUnit.empty() && r.YUnit.empty());
    EXPECT_EQ(w.CurrentMimoModel()(MM::FormRow, MM::CO1toPV1), controllers().StoredMimoModel(MM::FormRow, 1));
    // Exactly one strip-chart view, created by the load, showing 100 points of the pair's data.
    EXPECT_EQ(stripViews(), 1);
    EXPECT_NE(launcher().existing(ModuleId::MimoStrip), nullptr);
    EXPECT_EQ(w.windowRun().chartData().pointsToGraph(), 100);
    EXPECT_EQ(w.clockLabel()->text(), QStringLiteral("Time:  0  time units"));
}

TEST_F(MimoWindow, LimitsFollowTheModelWhileTheRecordLimitsStayAt0And100) {
    MimoModelRecord& m = controllers().StoredMimoModel;
    m(MM::Var1MinRow, MM::PVColumn) = 20;
    m(MM::Var1MaxRow, MM::PVColumn) = 70;
    m(MM::Var1StartRow, MM::PVColumn) = 40;
    m(MM::Var2MinRow, MM::DColumn) = -10;
    m(MM::Var2MaxRow, MM::DColumn) = 30;
    m(MM::Var2StartRow, MM::DColumn) = 5;
    mimo();
    const RunState& r = run();
    EXPECT_EQ(r.LowAlarm1, 20.5);
    EXPECT_EQ(r.HiAlarm1, 69.5);
    EXPECT_EQ(r.SetPoint1Min, 20.0);
    EXPECT_EQ(r.SetPoint1Max, 70.0);
    EXPECT_EQ(r.Dist2Min, -10.0);
    EXPECT_EQ(r.Dist2Max, 30.0);
    for (int e : {PS::Disturbance1Min, PS::SetPointLimit1Min, PS::Disturbance2Min, PS::SetPointLimit2Min})
        EXPECT_EQ(el(e), 0.0) << e;
    for (int e : {PS::Disturbance1Max, PS::SetPointLimit1Max, PS::Disturbance2Max, PS::SetPointLimit2Max})
        EXPECT_EQ(el(e), 100.0) << e;
}

TEST_F(MimoWindow, KeptControllersStartManualWithTheirOutputAsBias) {
    for (ControllerArray* a : {&controllers().MimoController1, &controllers().MimoController2}) {
        cell(*a, CA::ControllerType) = CA::PID;
        cell(*a, CA::Gain) = 2.0;
    }
    mimo();
    EXPECT_EQ(Controller1().GetControllerType(), CA::Manual);
    EXPECT_EQ(Controller2().GetControllerType(), CA::Manual);
    ControllerArray a1("a1"), a2("a2");
    Controller1().SaveControllerState(a1);
    Controller2().SaveControllerState(a2);
    EXPECT_EQ(cell(a1, CA::Bias), el(PS::ControllerOutput1));
    EXPECT_EQ(cell(a2, CA::Bias), el(PS::ControllerOutput2));
    EXPECT_EQ(cell(controllers().MimoController1, CA::ControllerType), CA::PID);
    EXPECT_EQ(cell(controllers().MimoController2, CA::ControllerType), CA::PID);
}

TEST_F(MimoWindow, WithoutKeepFlagsTheDefaultsReplaceTheStoredModelAndControllers) {
    shell().KeepModelMimo = false;
    shell().KeepControllerMimo = false;
    controllers().StoredMimoModel(MM::levelRow(MM::Low, MM::Gain), MM::CO1toPV1) = 7.5;
    cell(controllers().MimoController1, CA::Gain) = 9.0;
    mimo();
    MimoModelRecord defaults = controllers().StoredMimoModel;
    ControllerArray c1 = controllers().MimoController1;
    Startup::SetMimoModelDefaults();
    Startup::SetMimoControllerDefaults();
    EXPECT_EQ(defaults, controllers().StoredMimoModel);
    EXPECT_EQ(c1, controllers().MimoController1);
    EXPECT_EQ(Controller1().GetControllerType(), CA::Manual);
}

TEST_F(MimoWindow, TrendPrefillAndTheFirstTickPlots) {
    procMimo& w = mimo();
    // The ring holds 15000 records of the start values at -1000 .. -15 000 000. The reader takes the slots whose
    // number is a multiple of four, and the ring goes on from where earlier runs left it, so the oldest record
    // read back lies within three records of the oldest written.
    std::vector<float> X(30000), Y(30000);
    double t0 = 0, tNow = 0, dt = 0.1;
    XYDAP(&t0, &tNow, &dt, X.data(), Y.data());
    const auto [lo, hi] = std::minmax_element(X.begin(), X.begin() + 3750);
    EXPECT_GE(*lo, -15000000.0f);
    EXPECT_LE(*lo, -14997000.0f);
    EXPECT_GE(*hi, -4000.0f);
    EXPECT_LT(*hi, 0.0f);
    const int before = w.windowRun().chartData().firstVisiblePoint();
    (void)before;
    const std::string lastLabel(w.windowRun().chartData().label(plot::StripChartData::points() - 1));
    EXPECT_EQ(lastLabel, "0");
    EXPECT_EQ(w.NextPlotTime(), 0.0);
    ticks(1);
    // The first step plotted: the next point is due 20 steps on.
    EXPECT_NEAR(w.NextPlotTime(), el(PS::IntegrationStep) * 21, 1e-9);
}

TEST_F(MimoWindow, UnloadLeavesKindZeroManualControllersAndNoRecording) {
    procMimo& w = mimo();
    cell(controllers().MimoController1, CA::ControllerType) = CA::PID;
    cell(controllers().MimoController2, CA::ControllerType) = CA::PID;
    shell().LiveDataPath = "NoneSelected";
    w.close();
    flush();
    EXPECT_EQ(el(PS::ProcessKind), 0.0);
    EXPECT_EQ(cell(controllers().MimoController1, CA::ControllerType), CA::Manual);
    EXPECT_EQ(cell(controllers().MimoController2, CA::ControllerType), CA::Manual);
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    // The strip view closes with it; the main window is back.
    EXPECT_EQ(launcher().existing(ModuleId::MimoStrip), nullptr);
    ASSERT_NE(launcher().existing(ModuleId::Main), nullptr);
    EXPECT_TRUE(launcher().existing(ModuleId::Main)->isVisible());
}

TEST_F(MimoWindow, ClosingWhileTheDesignToolsAreOpenLeavesTheMainWindowHidden) {
    procMimo& w = mimo();
    shell().DesignToolsActive = true;
    w.close();
    flush();
    QWidget* main = launcher().existing(ModuleId::Main);
    EXPECT_TRUE(main == nullptr || !main->isVisible());
    EXPECT_FALSE(shell().DesignToolsActive);
}

// ---- Refresh ----

TEST_F(MimoWindow, ValuesBoxesAndClockAsShown) {
    procMimo& w = mimo();
    struct Case {
        double value;
        const char* label;
        const char* box;
    };
    const Case cases[] = {{123.46, "123.5", "   123.5"},
                          {0.0, "0.0", "     0.0"},
                          {-12.5, "-12.5", "   -12.5"},
                          {12345678.0, "12345678.0", "12345678.0"}};
    for (const Case& c : cases) {
        el(PS::ProcessVariable1) = c.value;
        el(PS::ControllerOutput1) = c.value;
        el(PS::Disturbance2) = c.value;
        el(PS::SetPoint2) = c.value;
        w.UpdateGUI();
        EXPECT_EQ(label("lblY1")->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(box("txtU1")->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(box("txtDist2")->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(box("txtSetPoint2")->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(box("txtSetpointDMC2")->text(), QString::fromLatin1(c.box));
    }
    struct Clock {
        double t, dt;
        const char* text;
    };
    const Clock clocks[] = {{12.3456, 0.05, "Time:  12  time units"},
                            {12.3456, 0.01, "Time:  12.3  time units"},
                            {12.3456, 0.001, "Time:  12.346  time units"},
                            {12.0, 0.001, "Time:  12.0  time units"}};
    for (const Clock& c : clocks) {
        el(PS::SimTime) = c.t;
        el(PS::IntegrationStep) = c.dt;
        w.UpdateGUI();
        EXPECT_EQ(w.clockLabel()->text(), QString::fromLatin1(c.text));
    }
}

TEST_F(MimoWindow, AlarmColoursStrictlyBeyondTheLimits) {
    procMimo& w = mimo();
    auto back = [this](const char* n) { return label(n)->palette().color(QPalette::Window); };
    auto text = [this](const char* n) { return label(n)->palette().color(QPalette::WindowText); };
    el(PS::ProcessVariable1) = run().HiAlarm1;
    el(PS::ProcessVariable2) = run().LowAlarm2;
    w.UpdateGUI();
    EXPECT_EQ(back("lblY1"), QColor(192, 192, 192));
    EXPECT_EQ(text("lblY1"), QColor(0, 0, 0));
    EXPECT_EQ(back("lblY2"), QColor(192, 192, 192));
    el(PS::ProcessVariable1) = run().HiAlarm1 + 0.05;
    el(PS::ProcessVariable2) = run().LowAlarm2 - 0.05;
    w.UpdateGUI();
    EXPECT_EQ(back("lblY1"), QColor(128, 0, 0));
    EXPECT_EQ(text("lblY1"), QColor(255, 255, 255));
    EXPECT_EQ(back("lblY2"), QColor(128, 0, 0));
}

TEST_F(MimoWindow, SlidersFollowTheShownValuesAndWriteOnlyOnUserMoves) {
    procMimo& w = mimo();
    ticks(1);
    platform::Slider* y1 = w.slider(QStringLiteral("SliderY1"));
    platform::Slider* u1 = w.slider(QStringLiteral("SliderU1"));
    platform::Slider* sp2 = w.slider(QStringLiteral("SliderSP2"));
    el(PS::ControllerOutput1) = 42.04;
    w.UpdateGUI();
    w.AnimateDrawing();
    // The bar shows the displayed value; the element keeps its own.
    EXPECT_EQ(u1->value(), 42.0);
    EXPECT_EQ(el(PS::ControllerOutput1), 42.04);
    EXPECT_EQ(sp2->value(), CommonProc::ToNumber(box("txtSetPoint2")->text().toStdString()));
    // The set-point slider takes its PV slider's scale.
    EXPECT_EQ(w.slider(QStringLiteral("SliderSP1"))->divisionStep(), y1->divisionStep());

    // A release on SliderY1 writes PV1; the next step works from it.
    y1->setValue(33.3);
    w.sliderEvent(QStringLiteral("SliderY1"), procMimo::SliderEvent::Release);
    EXPECT_EQ(el(PS::ProcessVariable1), 33.3);
    // Dragging SliderY1 writes nothing; dragging SliderU2 writes CO2 as it is.
    y1->setValue(50.0);
    w.sliderEvent(QStringLiteral("SliderY1"), procMimo::SliderEvent::Drag);
    EXPECT_EQ(el(PS::ProcessVariable1), 33.3);
    w.slider(QStringLiteral("SliderU2"))->setValue(61.25);
    w.sliderEvent(QStringLiteral("SliderU2"), procMimo::SliderEvent::Drag);
    EXPECT_EQ(el(PS::ControllerOutput2), 61.25);
    // A click on SliderSP1's bar writes SP1; SliderSP2 has no click event.
    w.slider(QStringLiteral("SliderSP1"))->setValue(12.5);
    w.sliderEvent(QStringLiteral("SliderSP1"), procMimo::SliderEvent::Click);
    EXPECT_EQ(el(PS::SetPoint1), 12.5);
    const double sp2Before = el(PS::SetPoint2);
    sp2->setValue(77.0);
    w.sliderEvent(QStringLiteral("SliderSP2"), procMimo::SliderEvent::Click);
    EXPECT_EQ(el(PS::SetPoint2), sp2Before);

    // A mouse drag on the real bar reports the move and the release.
    w.show();
    u1->setHandle(true);
    u1->setEnabled(true);
    const QPoint from(u1->width() / 2, u1->pixelOf(u1->value()));
    const QPoint to(u1->width() / 2, u1->pixelOf(80.0));
    QTest::mousePress(u1, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), u1->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(u1, &move);
    QTest::mouseRelease(u1, Qt::LeftButton, {}, to);
    EXPECT_NEAR(el(PS::ControllerOutput1), 80.0, 1.0);
}

// ---- Mode display on the window ----

TEST_F(MimoWindow, ModeDisplayOnTheWindow) {
    procMimo& w = mimo();
    SchematicBoard* b = w.findChild<SchematicBoard*>();
    auto shown = [&](const char* n) {
        if (QWidget* x = w.part(QString::fromLatin1(n)))
            return x->isVisibleTo(&w);
        return b->findLine(QString::fromLatin1(n))->visible;
    };
    w.show();
    // Manual/Manual at load.
    EXPECT_TRUE(shown("cmdController1"));
    EXPECT_FALSE(shown("cmdDMC"));
    EXPECT_FALSE(shown("Image1(0)"));
    EXPECT_FALSE(shown("Line7(0)"));
    EXPECT_FALSE(box("txtU1")->isReadOnly());
    EXPECT_EQ(w.controllerLabel()->text().left(4), QStringLiteral("C1: "));

    // Loop 1 PID: its drawing and set point appear, its output locks, its CO1 forcing signal ends.
    run().SignalSettings(SS::CO1, SS::Mode) = 1;
    run().SignalSettings(SS::CO2, SS::Mode) = 1;
    setType(1, CA::PID);
    w.UpdateControllerDisplay();
    EXPECT_TRUE(shown("Image1(0)"));
    EXPECT_TRUE(shown("Line7(0)"));
    EXPECT_TRUE(shown("txtSetPoint1"));
    EXPECT_FALSE(shown("txtSetPoint2"));
    EXPECT_TRUE(box("txtU1")->isReadOnly());
    EXPECT_EQ(label("LabelU(0)")->text(), QStringLiteral("Controller \nOutput 1, CO1"));
    EXPECT_EQ(run().SignalSettings(SS::CO1, SS::Mode), 0.0);
    EXPECT_EQ(run().SignalSettings(SS::CO2, SS::Mode), 1.0);
    EXPECT_EQ(w.slider(QStringLiteral("SliderSP1"))->pointerPicture(), 1509);
    EXPECT_FALSE(w.slider(QStringLiteral("SliderU1"))->isEnabled());

    // Loop 2 DMC (loop 1 back to manual): the DMC state; the controller blocks give way to the DMC drawing.
    setType(1, CA::Manual);
    setType(2, CA::DMC);
    w.UpdateControllerDisplay();
    EXPECT_FALSE(shown("cmdController1"));
    EXPECT_TRUE(shown("cmdDMC"));
    EXPECT_TRUE(shown("lnDMC(5)"));
    EXPECT_TRUE(shown("Line7(1)"));
    EXPECT_FALSE(shown("Image1(1)"));
    EXPECT_EQ(w.controllerLabel()->text(), QStringLiteral("Controller: Dynamic Matrix Control"));
    EXPECT_EQ(run().SignalSettings(SS::CO2, SS::Mode), 0.0);

    // Manual/Auto after DMC keeps the DMC drawing as it was; Manual/Manual restores the blocks.
    setType(2, CA::PID);
    w.UpdateControllerDisplay();
    EXPECT_TRUE(shown("cmdDMC"));
    EXPECT_FALSE(shown("cmdController2"));
    setType(2, CA::Manual);
    w.UpdateControllerDisplay();
    EXPECT_TRUE(shown("cmdController2"));
    EXPECT_FALSE(shown("cmdDMC"));
    EXPECT_FALSE(shown("imgFeedForward(0)"));
}

// ---- Diagram and panels ----

TEST_F(MimoWindow, DiagramPlacedOnTheBoardAndPanelsFilled) {
    procMimo& w = mimo();
    SchematicBoard* b = w.findChild<SchematicBoard*>();
    EXPECT_EQ(b->line(QStringLiteral("Line8(0)")).Y1, 195.0);
    EXPECT_EQ(b->line(QStringLiteral("Line8(1)")).Y1, 5600.0);
    EXPECT_TRUE(b->line(QStringLiteral("Line7(0)")).dotted);
    EXPECT_FALSE(b->line(QStringLiteral("lnDMC(0)")).dotted);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w.planned(QStringLiteral("Process(%1)").arg(i))->W, 1040.0) << i;
    EXPECT_EQ(w.planned(QStringLiteral("HelperFrame(4)"))->T, 100.0);
    EXPECT_EQ(w.planned(QStringLiteral("HelperFrame(4)"))->L, 30.0);
    // The clock stands under the last equation panel.
    const TwRect p5 = *w.planned(QStringLiteral("HelperFrame(5)"));
    w.show();
    w.Form_Resize();
    const TwRect clock = toTwRect(w.clockLabel()->geometry());
    EXPECT_NEAR(clock.T, p5.T + p5.H + 52, 15.0);
    EXPECT_NEAR(clock.L + clock.W / 2, p5.L + p5.W / 2, 15.0);
    // Panels of the default model: headings and inputs.
    EXPECT_EQ(label("HelperTitle(4)")->text(), QStringLiteral("Disturbance Model 1:"));
    EXPECT_EQ(label("lblRHS(4)")->text(), QStringLiteral("D"));
    EXPECT_EQ(label("HelperTitle(3)")->text(), QStringLiteral("Process Model 4:"));
    EXPECT_EQ(label("lblRHS(3)")->text(), QStringLiteral("CO"));
    EXPECT_TRUE(w.part(QStringLiteral("HelperFrame(0)"))->isVisibleTo(&w));
}

// The resize: the desk, the board's size with the board at its origin, centred across the window and standing at
// the window's middle but at least 216 twips below the toolbar (801); maximized at the window's height / 2 less the
// desk's height / 1.8. Where the diagram would reach under the status bar the desk moves up, as far as the toolbar.
// A resize to zero inner height or width leaves every control where it was.
TEST_F(MimoWindow, ResizeRule) {
    procMimo& w = mimo();
    w.show();
    SchematicBoard* b = w.findChild<SchematicBoard*>();
    QWidget* desk = b->parentWidget();
    QWidget* central = w.centralWidget();
    auto resizeTo = [&w](double W, double H) {
        form::setOuterRectTw(w, TwRect{0, 0, W, H});
        QCoreApplication::processEvents();
    };
    // The board as it shows: 10935 x 6080 at whole pixels (10935 x 6075), 45 twips wider for the diagram's right
    // column; its parts end at 5850 (the clock under the last equation panel).
    resizeTo(11670.75, 7785);
    const TwRect board = toTwRect(b->geometry());
    EXPECT_EQ(board.L, 0.0);
    EXPECT_EQ(board.T, 0.0);
    EXPECT_EQ(board.W, 10980.0);
    EXPECT_EQ(board.H, 6075.0);
    EXPECT_EQ(toTwRect(w.clockLabel()->geometry()).T + toTwRect(w.clockLabel()->geometry()).H, 5850.0);
    constexpr double kTol = 15.0; // one pixel
    struct Case {
        double W, H;
        const char* what;
    };
    // The launch size and the window the issue measured (board top 690): the middle is above 801, so 801; their
    // diagrams end above the status bar (801 + 5850 <= inner height - 360).
    for (const Case c : {Case{11670.75, 7785, "launch size"}, Case{11500, 7900, "11500 x 7900"}}) {
        SCOPED_TRACE(c.what);
        resizeTo(c.W, c.H);
        const TwRect inner = toTwRect(central->geometry());
        const TwRect d = toTwRect(desk->geometry());
        ASSERT_LT(inner.H / 2 - 6075.0 / 2, 801.0);
        EXPECT_NEAR(d.T, 801, kTol);
        EXPECT_NEAR(d.L, (inner.W - 10980) / 2, kTol);
        EXPECT_EQ(d.W, board.W);
        EXPECT_EQ(d.H, board.H);
        EXPECT_EQ(b->pos(), QPoint(0, 0));
    }
    // A tall window: the desk at the middle, (inner height - 6075) / 2.
    resizeTo(11670.75, 10000);
    const TwRect tall = toTwRect(central->geometry());
    EXPECT_NEAR(toTwRect(desk->geometry()).T, (tall.H - 6075) / 2, kTol);
    EXPECT_GT(toTwRect(desk->geometry()).T, 801 + kTol);
    // A window lower than 801 + 5850 + 360: the diagram ends at the status bar's top.
    resizeTo(11670.75, 7785 - 300);
    const TwRect low = toTwRect(central->geometry());
    EXPECT_NEAR(toTwRect(desk->geometry()).T, low.H - 360 - 5850, kTol);
    EXPECT_LT(toTwRect(desk->geometry()).T, 801.0);
    // Lower still: the desk stops under the toolbar.
    resizeTo(11500, 6000);
    EXPECT_EQ(toTwRect(desk->geometry()).T, 585.0);
    // A narrow window: the desk sticks to the left edge.
    resizeTo(9000, 7785);
    EXPECT_EQ(toTwRect(desk->geometry()).L, 0.0);

    // Maximized on a 1600 x 1200 screen: 18000 / 2 - 6075 / 1.8 = 5625 (the window as the offscreen screen gives
    // it may be a few pixels lower).
    form::applyState(w, FormState::Maximized);
    QCoreApplication::processEvents();
    w.setGeometry(
        QRect(kFrameSidePx, kFrameSidePx + kCaptionPx, 1600 - 2 * kFrameSidePx, 1200 - 2 * kFrameSidePx - kCaptionPx));
    QCoreApplication::processEvents();
    const double H = form::presentOuterRectTw(w).H;
    ASSERT_NEAR(H, 18000, 90);
    EXPECT_NEAR(toTwRect(desk->geometry()).T, 5625 - (18000 - H) / 2, kTol);
    EXPECT_EQ(b->pos(), QPoint(0, 0));
    form::applyState(w, FormState::Normal);
    QCoreApplication::processEvents();

    // A resize to zero inner height: nothing moves.
    resizeTo(11670.75, 7785);
    std::vector<std::pair<QWidget*, QRect>> before;
    for (QWidget* c : central->findChildren<QWidget*>())
        before.emplace_back(c, c->geometry());
    central->resize(central->width(), 0);
    w.Form_Resize();
    for (const auto& [c, r] : before)
        EXPECT_EQ(c->geometry(), r) << c->objectName().toStdString();
}

TEST_F(MimoWindow, Screenshots) {
    procMimo& w = mimo();
    w.show();
    ticks(30);
    w.refreshDisplay();
    screenshot(w, QStringLiteral("mimo_load"));
    setType(1, CA::DMC);
    setType(2, CA::DMC);
    w.UpdateControllerDisplay();
    w.UpdateGUI();
    screenshot(w, QStringLiteral("mimo_dmc"));
    setType(1, CA::PID);
    setType(2, CA::PID);
    w.UpdateControllerDisplay();
    screenshot(w, QStringLiteral("mimo_pid"));
}

} // namespace
} // namespace corvane::test
