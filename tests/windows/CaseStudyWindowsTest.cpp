// What is the heat exchanger's and the pumped tank's own: their schematics in twips (values computed by hand from
// the pictures' sizes at 15 twips a pixel), display formats and alarm colours, the level gauge, the controller
// display, the plot placement, screenshots and the heat exchanger's set-point step under the sampled-data law with its
// default coefficients. The template's behaviour is TemplateWindowTest's.
#include "ControllerArrayCells.h"
#include "FormGeometry.h"
#include "Pictures.h"
#include "SchematicBoard.h"
#include "SchematicKit.h"
#include "WindowFixture.h"

#include <QLabel>
#include <QPalette>

#include <algorithm>

namespace corvane::test {
namespace {

class CaseStudies : public WindowFixture {
  protected:
    procHeatEx& heatEx() { return *qobject_cast<procHeatEx*>(&openWindow(ModuleId::HeatEx, "mnuCase(2)")); }
    procPumpTank& pumpTank() { return *qobject_cast<procPumpTank*>(&openWindow(ModuleId::PumpTank, "mnuCase(3)")); }
    static const BoardLine& line(SimulationWindow& w, const char* name) {
        const BoardLine* l = w.findChild<SchematicBoard*>()->findLine(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return *l;
    }
    template <typename W> static TwRect at(W& w, const char* name) {
        const TwRect* r = w.planned(QString::fromLatin1(name));
        EXPECT_NE(r, nullptr) << name;
        return r ? *r : TwRect{};
    }
};

constexpr double kTol = 0.01;

TEST_F(CaseStudies, HeatExchangerSchematicInTwips) {
    procHeatEx& w = heatEx();
    EXPECT_NEAR(line(w, "Line2").Y1, 417, kTol);
    const TwRect hx = at(w, "imgHx");
    EXPECT_NEAR(hx.L, 2043, kTol);
    EXPECT_NEAR(hx.T, 1737, kTol);
    EXPECT_NEAR(hx.W, 1290, kTol);
    EXPECT_NEAR(hx.H, 2249, kTol);
    EXPECT_NEAR(line(w, "Line10").Y1, 2441.69, kTol);
    EXPECT_NEAR(line(w, "Line9").Y1, 3401.26, kTol);
    const TwRect ctl = at(w, "cmdController");
    EXPECT_NEAR(ctl.L, 1470.6, kTol);
    EXPECT_NEAR(ctl.T, 4136.47, kTol);

    // Each pipe end on its picture's attachment row or column.
    const TwRect a1 = at(w, "imgArrow1"), a2 = at(w, "imgArrow2"), a4 = at(w, "imgArrow4"), a5 = at(w, "imgArrow5");
    const TwRect v1 = at(w, "imgValve1"), v2 = at(w, "imgValve2");
    struct Meet {
        const char* what;
        double got, want;
    } meets[] = {
        {"Line2 ends at arrow 1", line(w, "Line2").X2, a1.L},
        {"Line3 on the top nozzle", line(w, "Line3").X1, hx.L + hx.W * 42.5 / 86 - hx.W * 0.5 / 86},
        {"Line3 ends on the exchanger", line(w, "Line3").Y2, hx.T},
        {"Line4 on arrow 2's shaft", line(w, "Line4").Y1, a2.T + a2.H * 7 / 15},
        {"Line4 leaves the hand valve", line(w, "Line4").X1, v1.L + v1.W},
        {"hand valve pipe row", line(w, "Line1").Y1, v1.T + v1.H * 13 / 20},
        {"Line1 ends at the hand valve", line(w, "Line1").X2, v1.L},
        {"Line10 leaves the right nozzle", line(w, "Line10").X1, hx.L + hx.W},
        {"arrow 4 shaft on Line10", a4.T + a4.H * 7 / 15, line(w, "Line10").Y1},
        {"Line5 leaves the bottom nozzle", line(w, "Line5").Y1, hx.T + hx.H},
        {"arrow 5 shaft on Line6", a5.T + a5.H * 7 / 15, line(w, "Line6").Y1},
        {"Line9 into the left nozzle", line(w, "Line9").X2, hx.L},
        {"control valve pipe row", line(w, "Line9").Y1, v2.T + v2.H * 6 / 23},
        {"Line8 ends at the control valve", line(w, "Line8").X2, v2.L},
        {"Line9 leaves the control valve", line(w, "Line9").X1, v2.L + v2.W},
        {"Line7 ends at the controller", line(w, "Line7").X1, ctl.L + ctl.W},
        {"lineWire2 from the actuator", line(w, "lineWire2").Y1, v2.T + v2.H},
        {"lineWire1 into the controller", line(w, "lineWire1").X2, ctl.L},
    };
    for (const Meet& m : meets)
        EXPECT_NEAR(m.got, m.want, kTol) << m.what;
    EXPECT_TRUE(line(w, "lineWire1").dotted && line(w, "lineWire2").dotted);
}

TEST_F(CaseStudies, PumpedTankSchematicInTwips) {
    procPumpTank& w = pumpTank();
    const TwRect a3 = at(w, "imgArrow3");
    EXPECT_NEAR(a3.L, 1539.17, kTol);
    EXPECT_NEAR(a3.T, 1545, kTol);
    const TwRect ctl = at(w, "cmdController");
    EXPECT_NEAR(ctl.L, 2555, kTol);
    EXPECT_NEAR(ctl.T, 2454, kTol);
    const BoardLine& l20 = line(w, "Line20");
    EXPECT_NEAR(l20.X1, 1810, kTol);
    EXPECT_NEAR(l20.Y1, 3470, kTol);
    EXPECT_NEAR(l20.Y2, 4214, kTol);
    const TwRect pump = at(w, "imgPump");
    EXPECT_NEAR(pump.L, 1823, kTol);
    EXPECT_NEAR(pump.T, 4019, kTol);
    EXPECT_NEAR(line(w, "Line3").Y1, 4109, kTol);
    // The control valve is 286 x 346 twips (whole HIMETRIC before the panel rule): centred under the controller.
    const TwRect v2 = at(w, "imgValve2");
    EXPECT_NEAR(v2.W, 286, kTol);
    EXPECT_NEAR(v2.H, 346, kTol);
    EXPECT_NEAR(v2.L, 2698.2, kTol);
    EXPECT_NEAR(v2.T, 4109 - 346.0 * 192 / 276, kTol);

    const TwRect a1 = at(w, "imgArrow1"), a4 = at(w, "imgArrow4"), v1 = at(w, "imgValve1"), tank = at(w, "BottomTank");
    const TwRect arrow = at(w, "PicArrow");
    struct Meet {
        const char* what;
        double got, want;
    } meets[] = {
        {"Line2 on arrow 3's shaft", line(w, "Line2").X1, a3.L + a3.W * 7 / 15},
        {"Line1 ends at Line2", line(w, "Line1").X2, line(w, "Line2").X1},
        {"Line4 on arrow 4's shaft", line(w, "Line4").X1, a4.L + a4.W * 7 / 15},
        {"Line4 ends on the hand valve", line(w, "Line4").Y2, v1.T},
        {"hand valve pipe column over the shaft", v1.L + v1.W * 72 / 240, a4.L + a4.W * 7 / 15},
        {"Line5 as long as Line1", line(w, "Line5").X2 - line(w, "Line5").X1, line(w, "Line1").X2},
        {"Line20 leaves the tank's bottom", line(w, "Line20").Y1, tank.T + tank.H},
        {"pump inlet row on Line20's end", pump.T + pump.H * 13 / 25, line(w, "Line20").Y2},
        {"pump outlet row on Line3", pump.T + pump.H * 6 / 25, line(w, "Line3").Y1},
        {"Line3 leaves the pump", line(w, "Line3").X1, pump.L + pump.W},
        {"control valve pipe row", v2.T + v2.H * 16 / 23, line(w, "Line3").Y1},
        {"Line21 leaves the valve", line(w, "Line21").X1, v2.L + v2.W},
        {"Line21 ends at the outlet arrow", line(w, "Line21").X2, a1.L},
        {"outlet arrow level with Line5's end", a1.L, line(w, "Line5").X2},
        {"lineWire1 into the actuator", line(w, "lineWire1").Y2, v2.T},
        {"Line12 into the controller", line(w, "Line12").X2, ctl.L},
        {"Line13 mirrors Line12", line(w, "Line13").Y1 - ctl.T, ctl.T + ctl.H - line(w, "Line12").Y1},
        {"set-point arrow at the controller", arrow.L, ctl.L + ctl.W},
    };
    for (const Meet& m : meets)
        EXPECT_NEAR(m.got, m.want, kTol) << m.what;
    EXPECT_TRUE(line(w, "lineWire1").dotted);
}

// The layout comes out the same after the defaults restart loads the window again.
TEST_F(CaseStudies, DefaultsRestartKeepsTheSchematic) {
    for (int i = 0; i < 2; ++i) {
        SimulationWindow& w = i ? static_cast<SimulationWindow&>(pumpTank()) : heatEx();
        const BoardLine before = line(w, "Line3");
        menu("mnuSimulation(5)")->trigger();
        EXPECT_EQ(line(w, "Line3").X1, before.X1);
        EXPECT_EQ(line(w, "Line3").Y1, before.Y1);
    }
}

// The heat exchanger is direct acting. Its default record offered to the sampled-data law is the velocity form of its
// PI controller, so a set-point step of +0.5 degrees settles at the new set point; coefficients that ignore the
// action would drive the cooling flow to 100 % and the temperature far below the set point.
TEST_F(CaseStudies, HeatExchangerSampledDataWithTheOfferedCoefficientsSettles) {
    procHeatEx& h = heatEx();
    noiseOff();
    ticks(3); // the window runs at its operating point before the user opens the controller dialog
    switchController(CA::SampledData);
    ASSERT_EQ(Controller1().GetControllerType(), CA::SampledData);
    ControllerArray running("running");
    Controller1().SaveControllerState(running);
    // Kc 2, Ti 120, T 1, direct acting: a0 = -2 (1 + 1/120), a1 = 2, b1 = 1.
    EXPECT_NEAR(cell(running, CA::errorCoefficient(0)), -2.0 * (1.0 + 1.0 / 120.0), 1e-12);
    EXPECT_EQ(cell(running, CA::errorCoefficient(1)), 2.0);
    EXPECT_EQ(cell(running, CA::outputCoefficient(1)), 1.0);
    ticks(30);
    const double co = el(PS::ControllerOutput1);
    EXPECT_NEAR(el(PS::ProcessVariable1), el(PS::SetPoint1), 1e-9); // still at rest under the new law

    const double target = el(PS::SetPoint1) + 0.5;
    enter(h.entrySetPoint(), QString::number(target, 'f', 1));
    ASSERT_NEAR(el(PS::SetPoint1), target, 1e-9);
    ticks(1);
    EXPECT_LT(el(PS::ControllerOutput1), co); // a hotter exit asks for less cooling flow
    double highest = el(PS::ControllerOutput1), lowest = highest;
    for (int n = 0; n < 400; ++n) { // 4000 s: the loop settles well within this
        ticks(1);
        highest = std::max(highest, el(PS::ControllerOutput1));
        lowest = std::min(lowest, el(PS::ControllerOutput1));
    }
    EXPECT_LT(highest, 100.0);
    EXPECT_GT(lowest, 0.0);
    EXPECT_NEAR(el(PS::ProcessVariable1), target, 1e-3); // integral action leaves no offset; 1e-3: settling left
}

TEST_F(CaseStudies, FormatsAndAlarmColours) {
    struct Case {
        bool heat;
        double pv;
        bool alarm;
    } cases[] = {{true, 130, false}, {true, 200, false}, {true, 129.9, true}, {true, 200.1, true},
                 {false, 1, false},  {false, 9, false},  {false, 0.99, true}, {false, 9.01, true}};
    for (const Case& c : cases) {
        SimulationWindow& w = c.heat ? static_cast<SimulationWindow&>(heatEx()) : pumpTank();
        auto* lblY = w.findChild<QLabel*>(QStringLiteral("lblY"));
        el(PS::ProcessVariable1) = c.pv;
        w.UpdateGUI();
        EXPECT_EQ(lblY->palette().color(QPalette::Window), c.alarm ? kit::kRed : kit::kButtonFace) << c.pv;
        EXPECT_EQ(lblY->palette().color(QPalette::WindowText), c.alarm ? kit::kBrightWhite : kit::kBlack) << c.pv;
    }
    procHeatEx& h = heatEx();
    el(PS::SetPoint1) = 140;
    el(PS::ProcessVariable1) = 141.26;
    h.UpdateGUI();
    EXPECT_EQ(h.entrySetPoint()->text(), QStringLiteral("   140.0"));
    EXPECT_EQ(h.levelLabel()->text(), QStringLiteral("141.3"));
    procPumpTank& p = pumpTank();
    el(PS::SetPoint1) = 4;
    el(PS::ProcessVariable1) = 4.256;
    p.UpdateGUI();
    EXPECT_EQ(p.entrySetPoint()->text(), QStringLiteral("    4.00"));
    EXPECT_EQ(p.levelLabel()->text(), QStringLiteral("4.26"));
}

TEST_F(CaseStudies, LevelGauge) {
    procPumpTank& p = pumpTank();
    EXPECT_EQ(p.bottomTank()->focusPolicy(), Qt::NoFocus);
    for (auto [level, shown] : {std::pair{4.0, 40.0f}, {0.5, 9.0f}, {9.5, 91.0f}}) {
        el(PS::ProcessVariable1) = level;
        p.AnimateDrawing();
        EXPECT_EQ(p.bottomTank()->value(), shown) << level;
    }
}

// Captions in both modes; wires, arrow and set-point box only in automatic; the output box never moves.
TEST_F(CaseStudies, ControllerDisplay) {
    procHeatEx& h = heatEx();
    auto text = [&h](const char* n) { return h.findChild<QLabel*>(QString::fromLatin1(n))->text(); };
    const QString deg = QStringLiteral("\u00B0C");
    EXPECT_EQ(text("SensorLabel"), QStringLiteral("Exit\nTemp  (") + deg + ")");
    EXPECT_EQ(text("Label6"), QStringLiteral("Mixed Stream\nTemp  (") + deg + ")");
    EXPECT_EQ(text("LabelU"), QStringLiteral("Cooling\nFlow  (L/min)"));
    const QRect u = h.entryU()->geometry();
    EXPECT_FALSE(h.part(QStringLiteral("picArrow"))->isVisible());
    switchController(2); // PID with feed forward
    EXPECT_EQ(text("lblSetPoint"), QStringLiteral("Set Point  (") + deg + ")");
    EXPECT_TRUE(h.part(QStringLiteral("picArrow"))->isVisible());
    EXPECT_TRUE(h.entrySetPoint()->isVisible());
    EXPECT_TRUE(h.entryU()->isReadOnly());
    EXPECT_EQ(h.entryU()->focusPolicy(), Qt::ClickFocus); // a click takes the keys; out of the Tab order
    EXPECT_EQ(h.entryU()->geometry(), u);
    EXPECT_EQ(qobject_cast<PicturePanel*>(h.part(QStringLiteral("imgFeedForward")))->pictureNumber(), 3582);
    EXPECT_EQ(qobject_cast<PicturePanel*>(h.part(QStringLiteral("imgFeedForward2")))->pictureNumber(), 3583);
    EXPECT_TRUE(h.part(QStringLiteral("imgFeedForward"))->isVisible());
    EXPECT_TRUE(line(h, "lineWire1").visible && line(h, "lineWire2").visible);
    switchController(1);
    EXPECT_FALSE(h.part(QStringLiteral("imgFeedForward"))->isVisible());
    switchController(0);
    EXPECT_FALSE(line(h, "lineWire1").visible);
    EXPECT_FALSE(h.entryU()->isReadOnly());

    procPumpTank& p = pumpTank();
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("SensorLabel"))->text(), QStringLiteral("Tank\nLevel  (m)"));
}

// The frame: chart top 801, the CO caption under the PV caption's left (heat exchanger), room 0 gives 360.
TEST_F(CaseStudies, Frame) {
    procHeatEx& h = heatEx();
    h.showNormal();
    form::setOuterRectTw(h, TwRect{600, 600, 10500, 8000});
    const TwRect chart = toTwRect(h.findChild<QWidget*>(QStringLiteral("StripChart"))->geometry());
    EXPECT_EQ(chart.T, 801 - 6); // 801 twips sit in pixel row 53 (795 twips)
    auto* y1 = h.findChild<QWidget*>(QStringLiteral("imgYLabel1"));
    auto* y2 = h.findChild<QWidget*>(QStringLiteral("imgYLabel2"));
    EXPECT_EQ(y1->x(), y2->x());
    EXPECT_GE(y2->y(), y1->y() + y1->height());
    // Too narrow: the desk hides, the chart keeps half the width.
    form::setOuterRectTw(h, TwRect{600, 600, 1500, 8000});
    EXPECT_FALSE(h.findChild<QWidget*>(QStringLiteral("picDrawingDesk"))->isVisible());
}

// Over a maximized window the plot window is moved onto its rectangle, not maximized; else offset by 400.
TEST_F(CaseStudies, PlotPlacement) {
    struct Probe : procHeatEx {
        using procHeatEx::plotWindowRect;
    };
    procHeatEx& h = heatEx();
    auto place = [&h] { return (h.*(&Probe::plotWindowRect))(); };
    const TwRect own = form::outerRectTw(h);
    auto p = place();
    EXPECT_EQ(p.state, FormState::Normal);
    EXPECT_EQ(p.outerTw.L, own.L + 400);
    EXPECT_EQ(p.outerTw.T, own.T + 400);
    EXPECT_EQ(p.outerTw.W, own.W);
    h.showMaximized();
    p = place();
    EXPECT_EQ(p.state, FormState::Normal);
    EXPECT_EQ(p.outerTw.L, form::outerRectTw(h).L);
    EXPECT_EQ(p.outerTw.W, form::outerRectTw(h).W);
}

TEST_F(CaseStudies, NavigateMenuShowsOneSeparator) {
    heatEx();
    EXPECT_FALSE(menu("mnuNavigate(3)")->isVisible());
    EXPECT_TRUE(menu("mnuNavigate(5)")->isVisible());
    EXPECT_EQ(menu("mnuNavigate(6)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(CaseStudies, Screenshots) {
    for (int i = 0; i < 2; ++i) {
        SimulationWindow& w = i ? static_cast<SimulationWindow&>(pumpTank()) : heatEx();
        const QString name = i ? QStringLiteral("pumptank_") : QStringLiteral("heatex_");
        noiseOff();
        ticks(40);
        w.refreshDisplay();
        screenshot(w, name + QStringLiteral("manual"));
        switchController(1);
        enter(w.entrySetPoint(), i ? QStringLiteral("4.5") : QStringLiteral("145"));
        ticks(80);
        w.refreshDisplay();
        screenshot(w, name + QStringLiteral("automatic"));
    }
}

} // namespace
} // namespace corvane::test
