// The gravity drained tanks window's arrangement: the split into chart and schematic on every size change and the
// parts of the schematic that depend on the controller type.
#include "FormGeometry.h"
#include "SchematicBoard.h"
#include "StripChart.h"
#include "Twips.h"
#include "WindowFixture.h"

#include <QLabel>
#include <vector>

namespace corvane::test {
namespace {

using GDTLayout = WindowFixture;

// Positions are compared in twips after a round trip through whole pixels: one pixel is 15 twips, and a position
// made of two rounded sizes may be two pixels off.
constexpr double kTol = 30.0;

TwRect rectOf(QWidget& w, const char* name) {
    auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c ? toTwRect(c->geometry()) : TwRect{};
}

bool visible(QWidget& w, const char* name) {
    auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
    return c && c->isVisibleTo(&w);
}

// Resizes the window to an outer size in twips (the window system then runs the resize handler).
void resizeTo(procGDT& g, double W, double H) {
    form::setOuterRectTw(g, TwRect{0, 0, W, H});
    QCoreApplication::processEvents();
}

TEST_F(GDTLayout, ChartAndSchematicSplitTheWindow) {
    procGDT& g = open();
    struct Case {
        double W, H;
    };
    // The launch size, a tall one and a wide one.
    for (const Case c : {Case{11000, 7110}, Case{12000, 9000}, Case{16000, 7500}}) {
        resizeTo(g, c.W, c.H);
        const TwRect inner = rectOf(g, "central");
        const TwRect outer = form::outerRectTw(g);
        const TwRect yl1 = rectOf(g, "imgYLabel1");
        const TwRect yl2 = rectOf(g, "imgYLabel2");
        const TwRect chart = rectOf(g, "StripChart");
        const TwRect bar = rectOf(g, "picTimeBar");
        const TwRect status = rectOf(g, "picStatusBar");
        const TwRect toolbar = rectOf(g, "Toolbar1");
        SCOPED_TRACE(c.W);
        EXPECT_NEAR(chart.L, yl1.W, kTol);
        EXPECT_NEAR(chart.T, toolbar.H + 216, kTol);
        EXPECT_NEAR(chart.W, outer.W / 2, kTol);
        EXPECT_NEAR(chart.T + chart.H, inner.H - status.H, kTol); // down to the status bar
        // The clock bar lies over the chart's bottom strip, as wide as the chart.
        EXPECT_NEAR(bar.L, chart.L, kTol);
        EXPECT_NEAR(bar.W, chart.W, kTol);
        EXPECT_NEAR(bar.T + bar.H, inner.H - status.H, kTol);
        // The chart keeps that strip free, so the bar never hides its time labels.
        EXPECT_EQ(g.stripChart().bottomReserve(), g.findChild<QWidget*>("picTimeBar")->height());
        // The axis captions: the upper on the upper quarter line, the lower at three quarters of the chart height.
        EXPECT_NEAR(yl1.T, chart.T + chart.H / 4 - yl1.H / 2, kTol);
        EXPECT_NEAR(yl2.T, std::max(chart.H * 3 / 4 - yl2.H / 2, yl1.T + yl1.H), kTol);
        // The schematic panel fills the rest of the width; the board is centred in it.
        const TwRect desk = rectOf(g, "picDrawingDesk");
        const TwRect board = rectOf(g, "picDrawingBoard");
        EXPECT_TRUE(visible(g, "picDrawingDesk"));
        EXPECT_NEAR(desk.W, inner.W - (chart.L + chart.W), kTol);
        EXPECT_NEAR(board.L, std::max(0.0, desk.W / 2 - board.W / 2), kTol);
        EXPECT_NEAR(board.T, std::max(0.0, desk.H / 2 - board.H / 2), kTol);
        // Status bar: 70 % and 30 % of the width, the file label 15 twips right of the controller label, so that it
        // reaches 30 twips beyond the bar's right edge.
        const TwRect ctl = rectOf(g, "lblController");
        const TwRect file = rectOf(g, "lblFile");
        EXPECT_NEAR(ctl.L, 15, kTol);
        EXPECT_NEAR(ctl.W, inner.W * 0.7, kTol);
        EXPECT_NEAR(file.W, inner.W * 0.3, kTol);
        EXPECT_NEAR(file.L, ctl.L + ctl.W + 15, kTol);
        EXPECT_NEAR(file.L + file.W, inner.W + 30, kTol);
        const TwRect clock = rectOf(g, "lblClock");
        EXPECT_NEAR(clock.L, bar.W * 0.5 - clock.W * 0.5 + 260, kTol);
    }
}

// What every size keeps: the captions' column, the chart and the schematic panel tile the inner width (or the
// panel hides when the chart's half leaves no room), no two parts overlap, the clock bar covers none of the chart's
// time labels, and everything lies inside the window.
TEST_F(GDTLayout, EverySizeTilesTheWindow) {
    procGDT& g = open();
    struct Size {
        double W, H;
        bool deskShown;
    };
    const Size sizes[] = {{11000, 7110, true}, {12000, 9000, true}, {16000, 7500, true}, {9000, 5000, true},
                          {7000, 12000, true}, {20000, 3000, true}, {1500, 8000, false}};
    for (const Size& c : sizes) {
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
        resizeTo(g, c.W, c.H);
        const TwRect inner = rectOf(g, "central");
        const TwRect yl1 = rectOf(g, "imgYLabel1");
        const TwRect yl2 = rectOf(g, "imgYLabel2");
        const TwRect chart = rectOf(g, "StripChart");
        const TwRect bar = rectOf(g, "picTimeBar");
        const TwRect status = rectOf(g, "picStatusBar");
        const TwRect toolbar = rectOf(g, "Toolbar1");
        const TwRect desk = rectOf(g, "picDrawingDesk");
        // Captions, chart and schematic side by side across the width.
        EXPECT_NEAR(chart.L, yl1.L + yl1.W, kTol);
        EXPECT_EQ(visible(g, "picDrawingDesk"), c.deskShown);
        if (c.deskShown) {
            EXPECT_NEAR(chart.L + chart.W + desk.W, inner.W, kTol);
            EXPECT_GE(desk.L + 1, chart.L + chart.W - kTol);
        }
        // Top to bottom: toolbar, chart, status bar; the captions stay beside the chart and apart.
        EXPECT_GE(chart.T, toolbar.T + toolbar.H);
        EXPECT_LE(chart.T + chart.H, status.T + kTol);
        EXPECT_LE(yl1.T + yl1.H, yl2.T + kTol);
        // The clock bar lies on the chart's bottom strip that the chart keeps free of curves and time labels.
        EXPECT_NEAR(bar.L, chart.L, kTol);
        EXPECT_NEAR(bar.W, chart.W, kTol);
        EXPECT_NEAR(bar.T + bar.H, chart.T + chart.H, kTol);
        EXPECT_EQ(g.stripChart().bottomReserve(), g.findChild<QWidget*>("picTimeBar")->height());
        // Inside the window (lblFile alone reaches 30 twips beyond the status bar's edge; a window too narrow for
        // the schematic leaves the chart its half of the outer width, beyond the inner edge).
        for (const TwRect& r : {toolbar, status, yl1})
            EXPECT_LE(r.L + r.W, inner.W + kTol);
        if (c.deskShown) {
            for (const TwRect& r : {chart, bar, desk})
                EXPECT_LE(r.L + r.W, inner.W + kTol);
        }
        EXPECT_LE(status.T + status.H, inner.H + kTol);
        EXPECT_NEAR(rectOf(g, "lblFile").L + rectOf(g, "lblFile").W, inner.W + 30, kTol);
    }
}

// A chart too short for the upper caption to end above the lower one: the lower caption moves just below it.
TEST_F(GDTLayout, MaximizedWindowSplitsItsPresentWidth) {
    // Maximized, the chart takes half of the window's width on the screen (not half of the size it returns to
    // when restored) and the schematic panel the rest; restored, both go back.
    procGDT& g = open();
    resizeTo(g, 7000, 6000);
    const double restoredW = form::outerRectTw(g).W;
    form::applyState(g, FormState::Maximized);
    QCoreApplication::processEvents();
    ASSERT_TRUE(g.isMaximized());
    const TwRect inner = rectOf(g, "central");
    ASSERT_GT(inner.W, restoredW + 1500) << "the screen is wider than the restored window";
    const TwRect present = form::presentOuterRectTw(g);
    EXPECT_NEAR(present.W, inner.W + twips::fromPixels(2 * kFrameSidePx), kTol);
    const TwRect chart = rectOf(g, "StripChart");
    EXPECT_NEAR(chart.W, present.W / 2, kTol);
    EXPECT_NEAR(rectOf(g, "picTimeBar").W, chart.W, kTol);
    EXPECT_NEAR(rectOf(g, "picDrawingDesk").W, inner.W - (chart.L + chart.W), kTol);
    screenshot(g, "maximized");
    form::applyState(g, FormState::Normal);
    QCoreApplication::processEvents();
    EXPECT_NEAR(rectOf(g, "StripChart").W, restoredW / 2, kTol);
}

TEST_F(GDTLayout, AxisCaptionsNeverOverlap) {
    procGDT& g = open();
    resizeTo(g, 11000, 4500);
    const TwRect chart = rectOf(g, "StripChart");
    const TwRect yl1 = rectOf(g, "imgYLabel1");
    const TwRect yl2 = rectOf(g, "imgYLabel2");
    ASSERT_GT(yl1.T + yl1.H, chart.H * 3 / 4 - yl2.H / 2); // the case: they would overlap
    EXPECT_NEAR(yl2.T, yl1.T + yl1.H, kTol);
}

// A window lower than the toolbar and the status bar: the chart keeps a height of 360 twips.
TEST_F(GDTLayout, VeryLowWindowGivesTheChart360) {
    procGDT& g = open();
    resizeTo(g, 11000, 1000);
    const TwRect inner = rectOf(g, "central");
    ASSERT_GT(inner.H, 0);
    ASSERT_LT(inner.H - rectOf(g, "picStatusBar").H - rectOf(g, "StripChart").T, 0);
    EXPECT_NEAR(rectOf(g, "StripChart").H, 360, kTol);
}

// A schematic panel smaller than the board: the board sticks to its left and top edges.
TEST_F(GDTLayout, BoardSticksToASmallPanel) {
    procGDT& g = open();
    resizeTo(g, 9000, 5000);
    const TwRect desk = rectOf(g, "picDrawingDesk");
    const TwRect board = rectOf(g, "picDrawingBoard");
    ASSERT_LT(desk.W, board.W);
    ASSERT_LT(desk.H, board.H);
    EXPECT_EQ(board.L, 0.0);
    EXPECT_EQ(board.T, 0.0);
    // Widening again centres it.
    resizeTo(g, 14000, 9000);
    const TwRect wide = rectOf(g, "picDrawingDesk");
    EXPECT_NEAR(rectOf(g, "picDrawingBoard").L, wide.W / 2 - board.W / 2, kTol);
}

// Every resize asks for one deferred repaint of the schematic.
TEST_F(GDTLayout, ResizeRepaintsTheBoardOnce) {
    procGDT& g = open();
    g.refreshTimer().fire();
    const int before = g.boardRepaints();
    resizeTo(g, 12000, 8000);
    resizeTo(g, 12500, 8000);
    EXPECT_TRUE(g.refreshTimer().isEnabled());
    g.refreshTimer().fire();
    EXPECT_EQ(g.boardRepaints(), before + 1);
}

// Manual and automatic presentation of the schematic.
TEST_F(GDTLayout, ControllerModeMovesTheOutputBox) {
    procGDT& g = open();
    SchematicBoard* board = g.findChild<SchematicBoard*>(QStringLiteral("picDrawingBoard"));
    ASSERT_NE(board, nullptr);
    auto lineShown = [board](const char* name) { return board->findLine(QString::fromLatin1(name))->visible; };
    struct Expect {
        int type;
        double labelL, labelT, boxL;
        bool automatic;
    };
    for (const Expect e : {Expect{1, 3048, 522, 3108, true}, Expect{0, 2100, 288, 2160, false}}) {
        SCOPED_TRACE(e.type);
        switchController(e.type);
        const TwRect label = rectOf(g, "LabelU");
        const TwRect box = rectOf(g, "txtU");
        EXPECT_NEAR(label.L, e.labelL, kTol);
        EXPECT_NEAR(label.T, e.labelT, kTol);
        EXPECT_NEAR(box.L, e.boxL, kTol);
        EXPECT_NEAR(box.T, label.T + label.H, kTol);
        EXPECT_EQ(g.entryU()->isReadOnly(), e.automatic);
        EXPECT_EQ(visible(g, "txtSetPoint"), e.automatic);
        EXPECT_EQ(visible(g, "lblSetPoint"), e.automatic);
        EXPECT_EQ(visible(g, "picArrow"), e.automatic);
        EXPECT_EQ(lineShown("lineWire1"), e.automatic);
        EXPECT_EQ(lineShown("lineWire2"), e.automatic);
        EXPECT_EQ(g.setPointCurveShown(), e.automatic);
        EXPECT_EQ(g.menuItem(QStringLiteral("mnuParameters(2)"))->isEnabled(), !e.automatic);
        EXPECT_EQ(g.menuItem(QStringLiteral("mnuFloating1(5)"))->isEnabled(), !e.automatic);
        EXPECT_EQ(qobject_cast<QLabel*>(g.part(QStringLiteral("SensorLabel")))->text(),
                  QStringLiteral("Lower Tank\nLevel  (m)"));
    }
}

// Switching to automatic ends a forcing signal on the output; manual leaves it.
TEST_F(GDTLayout, AutomaticEndsTheOutputSignal) {
    procGDT& g = open();
    run().SignalSettings(SS::CO1, SS::Mode) = 1;
    g.UpdateControllerDisplay();
    EXPECT_EQ(run().SignalSettings(SS::CO1, SS::Mode), 1.0);
    switchController(1);
    EXPECT_EQ(run().SignalSettings(SS::CO1, SS::Mode), 0.0);
}

// The feed-forward pictures with a PID with feed forward; the constraint caption with a DMC whose constraints are
// on, and not with one whose constraints are off.
TEST_F(GDTLayout, FeedForwardPicturesAndConstraintCaption) {
    procGDT& g = open();
    struct Case {
        int type;
        short constraintsOn;
        bool feedForward, constraint;
    };
    for (const Case c : {Case{2, 0, true, false}, Case{5, 1, false, true}, Case{5, 0, false, false},
                         Case{1, 1, false, false}, Case{0, 1, false, false}}) {
        SCOPED_TRACE(c.type * 10 + c.constraintsOn);
        ControllerArray a("MyController1Array");
        Controller1().SaveControllerState(a);
        a(6, 1) = c.type;
        Controller1().LoadControllerState(a);
        ASSERT_EQ(Controller1().GetControllerType(), c.type);
        controllers().DMCConstraintsOn = c.constraintsOn;
        g.UpdateControllerDisplay();
        EXPECT_EQ(visible(g, "imgFeedForward"), c.feedForward);
        EXPECT_EQ(visible(g, "imgFeedForward2"), c.feedForward);
        EXPECT_EQ(visible(g, "imgConstraint"), c.constraint);
    }
}

// The screenshots of the schematic with the feed-forward pictures and with the constraint caption.
TEST_F(GDTLayout, ScreenshotsOfFeedForwardAndConstraints) {
    procGDT& g = open();
    ControllerArray a("MyController1Array");
    Controller1().SaveControllerState(a);
    a(6, 1) = 2;
    Controller1().LoadControllerState(a);
    g.UpdateControllerDisplay();
    g.refreshDisplay();
    screenshot(g, QStringLiteral("feedforward"));
    a(6, 1) = 5;
    Controller1().LoadControllerState(a);
    controllers().DMCConstraintsOn = 1;
    g.UpdateControllerDisplay();
    g.refreshDisplay();
    screenshot(g, QStringLiteral("constraints"));
    EXPECT_TRUE(visible(g, "imgConstraint"));
}

// The hand valve is 20 x 19 pixels (300 x 286 twips by the panel rule); the disturbance pipe runs down through its
// body at column 13 (156/240 of its width), from the pumped-flow pipe above to the arrow below.
TEST_F(GDTLayout, DisturbancePipeRunsThroughTheHandValve) {
    procGDT& g = open();
    const TwRect hv = rectOf(g, "img4");
    EXPECT_NEAR(hv.W, 300, 15);
    EXPECT_NEAR(hv.H, 286, 15);
    auto* b = g.findChild<SchematicBoard*>(QStringLiteral("picDrawingBoard"));
    const BoardLine& above = b->line(QStringLiteral("Line3"));
    const BoardLine& below = b->line(QStringLiteral("Line4"));
    const BoardLine& feed = b->line(QStringLiteral("Line7"));
    EXPECT_NEAR(above.X1, hv.L + 13 * 15, kTol);
    EXPECT_EQ(above.X1, below.X1);
    EXPECT_NEAR(above.X1, std::min(feed.X1, feed.X2), 1.0); // the vertical pipe leaves the horizontal one's end
    EXPECT_NEAR(above.Y1, feed.Y1, 1.0);
    EXPECT_NEAR(above.Y2, hv.T, kTol);
    EXPECT_NEAR(below.Y1, hv.T + hv.H, kTol);
    const TwRect arrow = rectOf(g, "imgArrow2");
    EXPECT_NEAR(arrow.L + arrow.W / 2, above.X1, kTol);
}

} // namespace
} // namespace corvane::test
