// The plot command of the gravity drained tanks window, end to end: the run handed over to the plot window.
#include "CommonProc.h"
#include "Modules.h"
#include "ScientificGraph.h"
#include "StripChart.h"
#include "WindowFixture.h"
#include "ZarPlot.h"

using namespace corvane;
using namespace corvane::test;
using platform::testing::pushResponder;

namespace {

class GDTPlot : public WindowFixture {
  protected:
    void TearDown() override {
        plot::releaseZarPlot();
        WindowFixture::TearDown();
    }

    // Runs the loop under PID for 10 minutes, steps the set point to 5 and runs 20 minutes more.
    void runWithSetPointStep() {
        switchController(1);
        ticks(60);
        enter(w->entrySetPoint(), QStringLiteral("5"));
        ticks(120);
    }

    struct Seen {
        bool opened = false;
        std::vector<int> shown;
        double xMin = 0, xMax = 0, lastSP = 0, lastPV = 0, lastCO = 0;
        bool itemChecked = false;
        TwRect rect;
        FormState state = FormState::Normal;
        short hostMode = 0;
    };
    // The responder: reads the plot window as the user sees it, then closes it with "Cl&ose".
    void expectPlotWindow(Seen& seen, int item, const char* shot = nullptr) {
        pushResponder(QStringLiteral("ZarPlot"), [&seen, item, shot](QWidget& dlg) {
            auto& z = static_cast<plot::ZarPlot&>(dlg);
            const plot::GraphData& g = z.Pesgo1().data();
            seen.opened = true;
            seen.shown = g.shownSubsets;
            seen.xMin = g.xAxis().manualMin;
            seen.xMax = g.xAxis().manualMax;
            seen.lastSP = g.y(0, g.points() - 1);
            seen.lastPV = g.y(1, g.points() - 1);
            seen.lastCO = g.y(2, g.points() - 1);
            seen.itemChecked = z.historyItem(item)->isChecked();
            seen.rect = form::outerRectTw(z);
            seen.state = form::stateOf(z);
            seen.hostMode = z.HostMode;
            if (shot) {
                z.Pesgo1().replot();
                screenshot(z, QString::fromLatin1(shot));
            }
            z.menuItem(QStringLiteral("mnuClose"))->trigger();
        });
    }
};

} // namespace

TEST_F(GDTPlot, ToolbarPlotOpensTheRunOverTheStripChartsSpan) {
    procGDT& g = open();
    runWithSetPointStep();
    ASSERT_TRUE(g.toolbarButton(5)->isEnabled());
    ASSERT_TRUE(menu("mnuFile(4)")->isEnabled());
    const plot::StripChartData& d = g.stripChart().data();
    const double newest = CommonProc::ToNumber(d.label(plot::kStripPoints - 1));
    ASSERT_GT(newest, 25.0); // 30 minutes of run
    const TwRect own = form::outerRectTw(g);
    Seen seen;
    expectPlotWindow(seen, 1, "toolbar");
    clickToolbar(5);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.hostMode, 1);
    EXPECT_EQ(seen.shown, (std::vector<int>{0, 1, 2}));
    // The X window ends at the newest strip-chart time and spans its 100 visible points of 20 s.
    EXPECT_DOUBLE_EQ(seen.xMax, newest);
    EXPECT_NEAR(seen.xMin, newest - 2000.0 / 60, 1e-9);
    EXPECT_TRUE(seen.itemChecked);
    // The run's newest values are the recorder's newest records.
    EXPECT_FLOAT_EQ(seen.lastSP, 5.0f);
    EXPECT_NEAR(seen.lastPV, el(PS::ProcessVariable1), 0.05);
    EXPECT_NEAR(seen.lastCO, el(PS::ControllerOutput1), 2.0);
    EXPECT_NEAR(seen.rect.L, own.L + 400, 15);
    EXPECT_NEAR(seen.rect.T, own.T + 400, 15);
    EXPECT_NEAR(seen.rect.W, own.W, 15);
    EXPECT_NEAR(seen.rect.H, own.H, 15);
    EXPECT_EQ(seen.state, FormState::Normal);
    // Closed and released; the run goes on.
    EXPECT_EQ(plot::existingZarPlot(), nullptr);
    EXPECT_TRUE(g.timer1().isEnabled());
    EXPECT_TRUE(g.toolbarButton(10)->isEnabled());
}

TEST_F(GDTPlot, FileMenuPlotKeepsAPausedRunPausedAndFollowsTheHistory) {
    procGDT& g = open();
    runWithSetPointStep();
    // The strip chart's longest history: 750 points, item 3.
    g.mnuHistory_Click(3);
    ASSERT_EQ(g.stripChart().data().pointsToGraph(), 750);
    g.cmdPause();
    Seen seen;
    expectPlotWindow(seen, 3);
    menu("mnuFile(4)")->trigger();
    ASSERT_TRUE(seen.opened);
    EXPECT_NEAR(seen.xMax - seen.xMin, 250.0, 1e-9);
    EXPECT_TRUE(seen.itemChecked);
    EXPECT_FALSE(g.timer1().isEnabled());
    EXPECT_TRUE(g.toolbarButton(11)->isEnabled());
    EXPECT_EQ(plot::existingZarPlot(), nullptr);
}

TEST_F(GDTPlot, MaximizedWindowOpensTheMaximizedPlotOverItsOwnRectangle) {
    procGDT& g = open();
    ticks(10);
    const TwRect own = form::outerRectTw(g);
    form::applyState(g, FormState::Maximized);
    Seen seen;
    expectPlotWindow(seen, 1);
    clickToolbar(5);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.state, FormState::Maximized);
    EXPECT_NEAR(seen.rect.L, own.L, 15);
    EXPECT_NEAR(seen.rect.T, own.T, 15);
}

TEST_F(GDTPlot, MainWindowUnloadReleasesThePlotWindow) {
    registerModules(launcher());
    plot::zarPlot().RefitChoice = 1;
    ASSERT_NE(plot::existingZarPlot(), nullptr);
    open(); // the main window unloads when the simulation window opens
    EXPECT_EQ(plot::existingZarPlot(), nullptr);
}
