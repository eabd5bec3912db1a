// The plot window: its load step per host mode, the run-history set-ups over a trend recorder filled through
// RECENT, the variable and line-type commands, the layout, the closing step and the instance's lifecycle.
#include "ZarPlot.h"
#include "Controller.h"
#include "CorvRecord.h"
#include "GraphRescale.h"
#include "Help.h"
#include "HistoryHandOver.h"
#include "PlotLayoutChecks.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "RunHistory.h"
#include "ScientificGraph.h"
#include "SpinButton.h"
#include "StripChart.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace corvane;
using namespace corvane::plot;

namespace {

double& ps(int n) { return run().ProcessState.element(n); }

// Fills the whole ring of the trend recorder: record k (1 .. 15000) at time k x dt with channel c holding
// value(c, t). The newest record is k = 15000.
void fillRecorder(double dt, const std::function<double(int, double)>& value) {
    for (int k = 1; k <= 15000; ++k) {
        double t = k * dt;
        double v[12];
        for (int c = 0; c < 12; ++c)
            v[c] = value(c + 1, t);
        RECENT(&t, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    }
    ps(PS::SimTime) = 15000 * dt;
    ps(PS::IntegrationStep) = dt;
}

// Channel c holds 100 c plus the record's time in thousandths: every curve tells its channel and its record.
double channelMark(int c, double t) { return 100.0 * c + t / 1000.0; }

class ZarPlotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        releaseZarPlot();
        flush();
    }
    void TearDown() override {
        releaseZarPlot();
        flush();
    }
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A run-history plot of the process kind over a recorder filled with channelMark.
    ZarPlot& history(int kind, double dt = 1.0) {
        ps(PS::ProcessKind) = kind;
        fillRecorder(dt, channelMark);
        ZarPlot& z = zarPlot();
        z.place(TwRect{1140, 2190, 9930, 5655}, FormState::Normal);
        z.SetPesgoForSimulations();
        return z;
    }
    static std::vector<int> visibleCurves(const ZarPlot& z) {
        std::vector<int> v;
        for (int s = 0; s < z.Pesgo1().data().subsets(); ++s)
            if (z.Pesgo1().curveVisible(s))
                v.push_back(s);
        return v;
    }
    // Shows the window at a size, its layout done, as the user sees it.
    static void showAt(ZarPlot& z, int w, int h) {
        z.resize(w, h);
        z.show();
        z.layout()->activate();
    }
    static float lastX(const ZarPlot& z) {
        const GraphData& g = z.Pesgo1().data();
        return g.x(0, g.points() - 1);
    }
};

} // namespace

TEST_F(ZarPlotTest, HistoryReaderAndXUnitsByProcessKind) {
    struct Case {
        int kind;
        double dt, clockOffset;
        double lastX;   // X of the newest point
        float lastCO;   // newest Y of subset 2 (channel 5, furnace: channel 3)
        float lastSub4; // subset 4 (channel 4, furnace: channel 10)
        int axes;
        const char* xLabel;
    };
    const Case cases[] = {
        {1, 1.0, 0, 15000.0 / 60, 515, 415, 6, "Time (mins)"},              // minutes
        {10, 1.0, 0, 15000.0 / 60, 315, 1015, 5, "Time (mins)"},            // furnace: channels 1, 2, 3, 4, 10 ...
        {6, 1.0, 0, 15000.0, 515, 415, 6, "Time (mins)"},                   // raw time
        {9, 0.5, 0, 7500.0, 507.5, 407.5, 6, "Time (mins)"},                // raw time
        {7, 0.1, 100, 1500.0 - 100, 501.5, 401.5, 6, "Time  (time units)"}, // record time - ClockOffset
        {8, 0.1, 200, 1500.0 - 200, 501.5, 401.5, 6, "Time  (time units)"},
    };
    for (const Case& c : cases) {
        run().ClockOffset = c.clockOffset;
        ZarPlot& z = history(c.kind, c.dt);
        const GraphData& g = z.Pesgo1().data();
        ASSERT_EQ(g.subsets(), 8) << c.kind;
        ASSERT_EQ(g.points(), 3750) << c.kind;
        EXPECT_NEAR(lastX(z), c.lastX, 1e-3) << c.kind;
        EXPECT_NEAR(g.y(2, 3749), c.lastCO, 1e-3) << c.kind;
        EXPECT_NEAR(g.y(4, 3749), c.lastSub4, 1e-3) << c.kind;
        EXPECT_EQ(g.axisCount(), c.axes) << c.kind;
        EXPECT_EQ(g.xAxis().label, c.xLabel) << c.kind;
        EXPECT_EQ(z.PlotRequester, 0);
        // The buffers hold the block the graph took: value i of curve s at s x 3750 + i.
        EXPECT_EQ(z.PlotYBuffer[2 * 3750 + 3749], g.y(2, 3749));
        releaseZarPlot();
        flush();
    }
}

TEST_F(ZarPlotTest, SetUpShowsLoopOneInThinLinesWithTheKindsVariableItems) {
    for (int kind : {PK::GravityTanks, PK::CustomMimo, PK::MultiTank, PK::Furnace}) {
        ZarPlot& z = history(kind);
        const GraphData& g = z.Pesgo1().data();
        EXPECT_EQ(g.mainTitle, "Corvane:  Case Studies");
        EXPECT_EQ(g.subsetLabel(1), "Primary PV");
        const std::vector<int> loop1 = kind == PK::Furnace ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1, 2};
        EXPECT_EQ(visibleCurves(z), loop1) << kind;
        for (int s = 0; s < 8; ++s) {
            if (z.Pesgo1().curveVisible(s)) {
                EXPECT_EQ(z.Pesgo1().curvePenWidth(s), 1) << kind;
            }
        }
        EXPECT_TRUE(z.variableItem(0)->isChecked());
        EXPECT_TRUE(z.variableItem(1)->isChecked());
        EXPECT_FALSE(z.variableItem(2)->isVisible());
        EXPECT_FALSE(z.variableItem(3)->isVisible());
        const bool two = kind == PK::CustomMimo || kind == PK::MultiTank;
        EXPECT_EQ(z.variableItem(5)->isVisible(), two) << kind;
        EXPECT_EQ(z.variableItem(4)->text(), two ? "Measured Disturbance 1" : "Measured  Disturbance") << kind;
        EXPECT_TRUE(z.lineTypeItem(0)->isChecked());
        EXPECT_FALSE(z.menu(QStringLiteral("mnuSelectModel"))->menuAction()->isVisible());
        EXPECT_FALSE(z.control(QStringLiteral("cmdRefit"))->isVisibleTo(&z));
        EXPECT_TRUE(z.control(QStringLiteral("cmdHistory"))->isVisibleTo(&z));
        releaseZarPlot();
        flush();
    }
}

TEST_F(ZarPlotTest, ConstructFor2x2ShowsLoopTwo) {
    ZarPlot& z = history(6);
    z.ConstructFor2x2();
    EXPECT_EQ(z.PlotRequester, 1);
    for (int i = 0; i <= 4; ++i)
        EXPECT_TRUE(z.variableItem(i)->isVisible()) << i;
    EXPECT_EQ(visibleCurves(z), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    releaseZarPlot();
    flush();
    // The cascade reactor starts without the primary CO.
    ZarPlot& c = history(5);
    c.ConstructFor2x2();
    EXPECT_FALSE(c.variableItem(1)->isChecked());
    EXPECT_EQ(visibleCurves(c), (std::vector<int>{0, 1, 3, 4, 5}));
}

TEST_F(ZarPlotTest, TabNeverReachesAHiddenBoxInARunsHistory) {
    // A single-loop history (mode 0) and a cascade's (mode 1), each shown and walked once round its tab ring.
    for (const bool twoLoop : {false, true}) {
        ZarPlot& z = history(twoLoop ? PK::CascadeReactor : PK::GravityTanks);
        if (twoLoop)
            z.ConstructFor2x2();
        ASSERT_EQ(z.PlotRequester, twoLoop ? 1 : 0);
        z.show();
        z.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
        for (int b = 0; b < kParamBoxes; ++b) {
            EXPECT_FALSE(z.paramBox(static_cast<ParamBox>(b))->isVisible()) << b;
            EXPECT_FALSE(z.spinButton(static_cast<ParamBox>(b))->isVisible()) << b;
        }
        std::vector<QWidget*> ring;
        for (int i = 0; i < 20; ++i) {
            QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : &z;
            QTest::keyClick(from, Qt::Key_Tab);
            if (QWidget* w = QApplication::focusWidget())
                ring.push_back(w);
        }
        ASSERT_FALSE(ring.empty());
        for (QWidget* w : ring) {
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            for (int b = 0; b < kParamBoxes; ++b)
                EXPECT_NE(w, z.paramBox(static_cast<ParamBox>(b))) << twoLoop;
        }
        // What the user types after the Tab reaches no box of the fit.
        for (int b = 0; b < kParamBoxes; ++b)
            EXPECT_FALSE(z.paramBox(static_cast<ParamBox>(b))->hasFocus()) << b;
        releaseZarPlot();
        flush();
    }
}

TEST_F(ZarPlotTest, HandOverFitsEveryYAxisToTheDataInsideTheWindowItOpensOn) {
    // Each family's hand-over on a run whose curves climb 15 units over the recording: the window shows the
    // newest part, far from the values near time 0.
    struct Case {
        const char* name;
        int kind;
        double dt;
        const char* newest; // the strip chart's newest label
        void (*match)(StripChart&);
    };
    const Case cases[] = {
        {"multi-loop", PK::MultiTank, 0.5, "7500", &PlottingFunctions::MatchHistoryWindowMultiLoop},
        {"furnace", PK::Furnace, 1.0, "250", &PlottingFunctions::MatchHistoryWindowFurnace},
        {"column", PK::Column, 1.0, "15000", &PlottingFunctions::MatchHistoryWindowByKind},
        {"cascade", PK::CascadeReactor, 1.0, "250", &PlottingFunctions::MatchHistoryWindowCascade},
    };
    for (const Case& c : cases) {
        run().StripDecimation = 20;
        ZarPlot& z = history(c.kind, c.dt);
        StripChart chart;
        chart.data().setPointsToGraph(100);
        chart.data().setLabel(kStripPoints - 1, c.newest);
        c.match(chart);
        z.ConstructFor2x2();
        const GraphData& g = z.Pesgo1().data();
        const double x0 = g.xAxis().manualMin, x1 = g.xAxis().manualMax;
        ASSERT_LT(x0, x1) << c.name;
        for (const RescaleGroup& grp : rescaleGroups(z.PlotRequester, c.kind, -1)) {
            double lo = 1e300, hi = -1e300;
            for (int s : grp.subsets)
                for (int i = 0; i < g.points(); ++i)
                    if (g.x(s, i) >= x0 && g.x(s, i) <= x1) {
                        lo = std::min<double>(lo, g.y(s, i));
                        hi = std::max<double>(hi, g.y(s, i));
                    }
            ASSERT_LE(lo, hi) << c.name;
            const GraphAxis& a = g.yAxis(grp.axis);
            EXPECT_LE(a.manualMin, lo) << c.name << " axis " << grp.axis;
            EXPECT_GE(a.manualMax, hi) << c.name << " axis " << grp.axis;
            // Fitted to the window: 10 % of the span (at least the axis's floor) of margin, no more.
            EXPECT_GE(a.manualMin, lo - 0.1 * std::max(hi - lo, grp.floor) - 1e-6) << c.name << " axis " << grp.axis;
        }
        releaseZarPlot();
        flush();
    }
}

TEST_F(ZarPlotTest, VariableItemsShowTheirSubsetsAndToggleBack) {
    ZarPlot& f = history(10);
    f.mnuSimulationSubsets_Click(1); // hide the primary CO
    f.mnuSimulationSubsets_Click(3); // show the secondary CO
    EXPECT_EQ(f.Pesgo1().data().shownSubsets, (std::vector<int>{0, 1, 5, 6}));
    releaseZarPlot();
    flush();
    ZarPlot& z = history(1);
    z.mnuSimulationSubsets_Click(1);
    z.mnuSimulationSubsets_Click(3);
    EXPECT_EQ(z.Pesgo1().data().shownSubsets, (std::vector<int>{0, 1, 5}));
    // The same item twice: marks and curves as they were.
    const auto before = visibleCurves(z);
    z.variableItem(4)->trigger();
    EXPECT_TRUE(z.variableItem(4)->isChecked());
    EXPECT_NE(visibleCurves(z), before);
    z.variableItem(4)->trigger();
    EXPECT_FALSE(z.variableItem(4)->isChecked());
    EXPECT_EQ(visibleCurves(z), before);
}

TEST_F(ZarPlotTest, LineTypesSetEverySubsetAndCheckOneItem) {
    ZarPlot& z = history(1);
    z.lineTypeItem(2)->trigger();
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(z.Pesgo1().data().subsetLineType(s), kLineThick);
    EXPECT_EQ(z.Pesgo1().curvePenWidth(0), 3);
    EXPECT_FALSE(z.lineTypeItem(0)->isChecked());
    EXPECT_TRUE(z.lineTypeItem(2)->isChecked());
    z.mnuLineArray_Click(1);
    EXPECT_EQ(z.Pesgo1().curvePenWidth(1), 2);
    EXPECT_FALSE(z.lineTypeItem(2)->isChecked());
    z.mnuLineArray_Click(7); // any other index: thin
    EXPECT_EQ(z.Pesgo1().data().subsetLineType(4), kLineThin);
}

TEST_F(ZarPlotTest, LoadStepPerHostMode) {
    struct Case {
        short mode;
        bool saveAs;
        int subsets;
        int axes;
    };
    for (const Case c : {Case{0, false, 0, 1}, Case{2, false, 0, 2}, Case{3, true, 2, 2}}) {
        ZarPlot& z = zarPlot();
        z.PlotRequester = c.mode;
        z.RefitChoice = 1;
        z.ensureLoaded();
        EXPECT_EQ(z.windowTitle(), "Print Data");
        EXPECT_EQ(z.menuItem(QStringLiteral("mnuSaveAs"))->isVisible(), c.saveAs) << c.mode;
        EXPECT_EQ(z.Pesgo1().data().subsets(), c.subsets) << c.mode;
        EXPECT_EQ(z.Pesgo1().data().axisCount(), c.axes) << c.mode;
        if (c.mode != 3) {
            EXPECT_TRUE(z.lineTypeItem(0)->isChecked());
            EXPECT_TRUE(z.menuItem(QStringLiteral("mnuGrid(0)"))->isChecked());
            EXPECT_TRUE(z.menuItem(QStringLiteral("mnuViewStyle(0)"))->isChecked());
            EXPECT_EQ(z.findChild<QWidget*>(QStringLiteral("lblCoord"))->property("text").toString(), "X-Y Pointer");
        }
        if (c.mode == 2) {
            EXPECT_EQ(z.RefitChoice, 0);
            EXPECT_FALSE(z.control(QStringLiteral("cmdRefit"))->isEnabled());
            EXPECT_EQ(z.Pesgo1().data().yAxis(1).label, "Manipulated Variable");
        }
        releaseZarPlot();
        flush();
    }
}

TEST_F(ZarPlotTest, CommandsOfThisWindowAreEnabledAndTheOthersDisabled) {
    ZarPlot& z = history(1);
    for (const char* key : {"UndoZoom", "RescaleVert", "Copy", "History", "PlotOptions", "Print", "Help"})
        EXPECT_TRUE(z.toolbarButton(QString::fromLatin1(key))->isEnabled()) << key;
    // The editor's save shows in the editor only.
    EXPECT_FALSE(z.menuItem(QStringLiteral("mnuSaveAs"))->isVisible());
    for (const char* item :
         {"mnuPlotOptions", "mnuClose", "mnuUndoZoom", "mnuAutoRescale", "mnuLineArray(1)", "mnuSimulationSubsets(4)",
          "mnuPrint", "mnuCopy", "mnuPrinterSetup", "mnuZoom", "mnuGrid(1)", "mnuViewStyle(1)", "mnuHistory(0)",
          "mnuHelpItem(0)", "mnuAlterData", "mnuModel(2)"})
        EXPECT_TRUE(z.menuItem(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_FALSE(z.menuItem(QStringLiteral("mnuAdvanced"))->isVisible());
    EXPECT_EQ(z.menuItem(QStringLiteral("mnuHistory(3)"))->text(), "Last 250 mins");
    EXPECT_EQ(z.menuItem(QStringLiteral("mnuHelpItem(0)"))->text(), QString::fromUtf8("Show Tunara\u00ae &Help"));
    EXPECT_EQ(z.toolbarButton(QStringLiteral("RescaleVert"))->toolTip(), "Rescale Vertical Axis");
}

TEST_F(ZarPlotTest, HistoryItemsSetTheXWindowOverTheNewestPartOfTheRun) {
    struct Case {
        int kind;
        double dt;
        int item;
        double width;
    };
    // StripDecimation 20: 1000, 2000, 5000 and 15000 samples.
    const Case cases[] = {{1, 1.0, 3, 250}, {7, 0.1, 0, 100}, {6, 1.0, 1, 2000}, {10, 12.0, 0, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        run().StripDecimation = 20;
        ZarPlot& z = history(c.kind, c.dt);
        const double last = z.Pesgo1().data().x(0, z.Pesgo1().data().points() - 1);
        // The tool bar's "History" pops the submenu up; its item sets the window.
        platform::testing::pushResponder(QStringLiteral("mnuHistoryMenu"),
                                         platform::testing::chooseMenuItem(z.historyItem(c.item)->text()));
        z.toolbarButton(QStringLiteral("History"))->click();
        const GraphAxis& x = z.Pesgo1().data().xAxis();
        EXPECT_TRUE(x.manualScale);
        EXPECT_DOUBLE_EQ(x.manualMax, last);
        EXPECT_NEAR(x.manualMin, last - c.width, 1e-9 * c.width);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(z.historyItem(i)->isChecked(), i == c.item);
        releaseZarPlot();
        flush();
    }
}

TEST_F(ZarPlotTest, RescaleAndUndoZoomFromTheToolBar) {
    ZarPlot& z = history(1);
    GraphData& g = z.Pesgo1().data();
    g.xAxis().manualScale = true;
    g.xAxis().manualMin = 200;
    g.xAxis().manualMax = 250;
    z.toolbarButton(QStringLiteral("RescaleVert"))->click();
    // Channel 5 over the records of minutes 200 .. 250 (times 12000 .. 15000 s): 512 .. 515, span 3.
    EXPECT_NEAR(g.yAxis(1).manualMin, 512 - 0.3, 1e-3);
    EXPECT_NEAR(g.yAxis(1).manualMax, 515 + 0.3, 1e-3);
    EXPECT_DOUBLE_EQ(g.xAxis().line, 5);
    EXPECT_NEAR(z.Pesgo1().drawnMinY(1), 511.7, 1e-3);
    // A box over axis 1 zooms it alone; undo brings the axes that show a curve back (SP/PV and CO).
    showAt(z, 800, 600);
    ASSERT_TRUE(z.Pesgo1().zoomToBox(z.Pesgo1().axisArea(1).adjusted(20, 5, -20, -5)));
    EXPECT_TRUE(g.zoomMode);
    EXPECT_EQ(z.Pesgo1().drawnAxisCount(), 1);
    z.toolbarButton(QStringLiteral("UndoZoom"))->click();
    EXPECT_FALSE(g.zoomMode);
    EXPECT_EQ(z.Pesgo1().drawnAxisCount(), 2);
}

// For print and copy the window is white behind the graph, as the graph is: the printer set-up, open over the
// window, shows no dark strip beside the graph or above it. The screen look comes back after.
TEST_F(ZarPlotTest, TheWindowIsBlackOnWhiteWithTheGraphWhileTheOutputRuns) {
    ZarPlot& z = history(1);
    showAt(z, 800, 600);
    const QRect graph = z.Pesgo1().geometry();
    const QWidget* client = z.Pesgo1().parentWidget();
    ASSERT_LT(graph.right() + 10, client->width()) << "room beside the graph";
    // Beside the graph at its middle, and the middle of the graph's own background above its title.
    const QPoint beside(graph.right() + 5, graph.center().y());
    const QPoint inGraph(graph.center().x(), graph.top() + 2);
    auto colourAt = [&z, client](QPoint p) { return QColor(z.grab().toImage().pixel(client->mapTo(&z, p))); };
    EXPECT_EQ(colourAt(beside), QColor(Qt::black));
    QColor besideDuring, inGraphDuring;
    platform::testing::pushResponder(platform::testing::kPrinter, [&](QWidget& dlg) {
        besideDuring = colourAt(beside);
        inGraphDuring = colourAt(inGraph);
        static_cast<QDialog&>(dlg).reject();
    });
    z.menuItem(QStringLiteral("mnuPrinterSetup"))->trigger();
    EXPECT_EQ(inGraphDuring, QColor(Qt::white));
    EXPECT_EQ(besideDuring, QColor(Qt::white));
    EXPECT_EQ(colourAt(beside), QColor(Qt::black));
    EXPECT_EQ(colourAt(inGraph), QColor(Qt::black));
}

TEST_F(ZarPlotTest, GraphHeightNeverNegative) {
    ZarPlot& z = history(1);
    showAt(z, 400, 10);
    EXPECT_EQ(z.Pesgo1().height(), 0);
    showAt(z, 800, 600);
    EXPECT_GT(z.Pesgo1().height(), 300);
}

TEST_F(ZarPlotTest, MembersSurviveTheUnloadUntilReleaseAndTheControlsComeBackAsDesigned) {
    ZarPlot& z = history(6);
    z.ConstructFor2x2();
    z.RefitChoice = 2;
    z.EditOption = -1;
    z.mnuLineArray_Click(2);
    z.mnuClose_Click();
    EXPECT_FALSE(z.isLoaded());
    // The closing step emptied the graph.
    EXPECT_EQ(z.Pesgo1().data().points(), 0);
    EXPECT_TRUE(z.Pesgo1().data().shownSubsets.empty());
    ASSERT_EQ(existingZarPlot(), &z);
    EXPECT_EQ(z.RefitChoice, 2);
    EXPECT_EQ(z.EditOption, -1);
    EXPECT_EQ(z.PlotRequester, 1);
    // The next touch loads the window again with its controls as designed.
    z.PlotRequester = 0;
    z.ensureLoaded();
    EXPECT_TRUE(z.lineTypeItem(0)->isChecked());
    EXPECT_FALSE(z.lineTypeItem(2)->isChecked());
    EXPECT_FALSE(z.variableItem(2)->isChecked());
    EXPECT_TRUE(z.variableItem(2)->isVisible());
    EXPECT_TRUE(z.menu(QStringLiteral("mnuSelectModel"))->menuAction()->isVisible());
    EXPECT_EQ(z.RefitChoice, 2);
    releaseZarPlot();
    EXPECT_EQ(existingZarPlot(), nullptr);
    EXPECT_EQ(zarPlot().RefitChoice, 0); // a fresh instance
}

namespace {
// A run worth looking at: a set-point step at t0, a first-order PV, a PI-like CO.
double stepRun(int c, double t, double t0, double sp0, double sp1) {
    const double sp = t < t0 ? sp0 : sp1;
    const double pv = t < t0 ? sp0 : sp1 + (sp0 - sp1) * std::exp(-(t - t0) / 400.0);
    const double co = 40 + 0.8 * (sp - pv) + (t < t0 ? 0 : 0.02 * (sp1 - sp0) * std::min(60.0, (t - t0) / 20));
    switch (c) {
    case 1:
    case 3:
        return sp;
    case 2:
    case 4:
        return pv + 0.3 * std::sin(t / 37.0);
    case 5:
    case 6:
        return co;
    case 10:
    case 11:
        return 900 - pv;
    case 12:
        return co * 2;
    default:
        return 5 + 0.5 * std::sin(t / 500.0);
    }
}

void describeRun(const char* name, const char* c1, const char* c2) {
    run().ProcessName = name;
    run().ControllerDescription = {c1, "Gain = 2.5   Reset = 120 s", "Derivative = 0", ""};
    run().Controller1Description = {c1, "Gain = 2.5   Reset = 120 s", "", ""};
    run().Controller2Description = {c2, "Gain = 1.2   Reset = 60 s", "", ""};
}

void look(ZarPlot& z, const char* suffix) {
    z.resize(900, 640);
    z.show();
    z.layout()->activate();
    z.Form_Resize();
    z.Pesgo1().replot();
    test::screenshot(z, QString::fromLatin1(suffix));
    z.hide();
}
} // namespace

TEST_F(ZarPlotTest, ScreenshotsOfThreeHistories) {
    describeRun("Gravity Drained Tanks", "PID", "");
    ps(PS::ProcessKind) = 1;
    fillRecorder(1.0, [](int c, double t) { return stepRun(c, t, 12000, 2.0, 3.0); });
    ZarPlot& z = zarPlot();
    z.place(TwRect{1140, 2190, 9930, 5655}, FormState::Normal);
    z.SetPesgoForSimulations();
    z.Pesgo1().data().xAxis().manualScale = true;
    z.Pesgo1().data().xAxis().manualMin = 160;
    z.Pesgo1().data().xAxis().manualMax = 250;
    z.AutoRescaleYAxes();
    look(z, "gdt");
    const QStringList rows = z.Pesgo1().drawnTitleRows();
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0], "|Corvane:  Case Studies|");
    EXPECT_EQ(rows[1], "Process: Gravity Drained Tanks||Cont.: PID");
    EXPECT_EQ(rows.last(), "|Gain = 2.5   Reset = 120 s|");
    releaseZarPlot();
    flush();

    describeRun("Furnace", "PID with Feed Forward", "");
    ps(PS::ProcessKind) = 10;
    fillRecorder(1.0, [](int c, double t) { return stepRun(c, t, 12000, 700, 720); });
    ZarPlot& f = zarPlot();
    f.place(TwRect{1140, 2190, 9930, 5655}, FormState::Normal);
    f.SetPesgoForSimulations();
    f.ConstructFor2x2();
    applyHistoryWindow(f.Pesgo1().data(), HistoryWindow{150, 250, 10});
    f.AutoRescaleYAxes();
    look(f, "furnace");
    EXPECT_EQ(f.Pesgo1().drawnAxisCount(), 4); // the fifth, the disturbance, shows no curve
    releaseZarPlot();
    flush();

    describeRun("Distillation Column", "PID", "PID");
    Controller1().resetModuleState();
    ps(PS::ProcessKind) = 6;
    fillRecorder(1.0, [](int c, double t) { return stepRun(c, t, 12000, 90, 92); });
    ZarPlot& d = zarPlot();
    d.place(TwRect{1140, 2190, 9930, 5655}, FormState::Normal);
    d.SetPesgoForSimulations();
    d.ConstructFor2x2();
    applyHistoryWindow(d.Pesgo1().data(), HistoryWindow{10000, 15000, 500});
    d.AutoRescaleYAxes();
    look(d, "twoloop");
    EXPECT_EQ(d.Pesgo1().drawnAxisCount(), 4); // the two disturbances show no curve
}

TEST_F(ZarPlotTest, NothingOverprintsAtTheDefaultSizeAndAnAxisWithoutACurveTakesNoRoom) {
    struct Case {
        const char* name;
        int kind;
        bool twoLoop;
        int axesShown; // at the start
    };
    const Case cases[] = {
        {"gravity tanks", PK::GravityTanks, false, 2},
        {"heat exchanger", PK::HeatExchanger, false, 2},
        {"custom", PK::CustomSiso, false, 2},
        {"cascade", PK::CascadeReactor, true, 3},
        {"furnace", PK::Furnace, true, 4},
        {"column", PK::Column, true, 4},
        {"multi-tank", PK::MultiTank, true, 4},
    };
    for (const Case& c : cases) {
        describeRun("Gravity Drained Tanks", "PID", "PID");
        ps(PS::ProcessKind) = c.kind;
        fillRecorder(1.0, [](int ch, double t) { return stepRun(ch, t, 12000, 36.6, 140); });
        ZarPlot& z = zarPlot();
        z.place(TwRect{1140, 2190, 9930, 5655}, FormState::Normal);
        z.SetPesgoForSimulations();
        if (c.twoLoop)
            z.ConstructFor2x2();
        const GraphData& g = z.Pesgo1().data();
        const double last = g.x(0, g.points() - 1);
        applyHistoryWindow(z.Pesgo1().data(), HistoryWindow{last - (last - g.x(0, 0)) / 3, last, 0});
        z.AutoRescaleYAxes();
        showAt(z, 725, 509);
        z.Pesgo1().replot();
        EXPECT_EQ(z.Pesgo1().drawnAxisCount(), c.axesShown) << c.name;
        for (const std::string& f : test::overprints(z.Pesgo1()))
            ADD_FAILURE() << c.name << ": " << f;
        // Ticking a variable brings its axis back; unticking takes it away again.
        z.variableItem(4)->trigger();
        z.Pesgo1().replot();
        EXPECT_EQ(z.Pesgo1().drawnAxisCount(), c.axesShown + 1) << c.name;
        z.variableItem(4)->trigger();
        z.Pesgo1().replot();
        EXPECT_EQ(z.Pesgo1().drawnAxisCount(), c.axesShown) << c.name;
        // Maximized the same holds.
        showAt(z, 1280, 960);
        z.Pesgo1().replot();
        for (const std::string& f : test::overprints(z.Pesgo1()))
            ADD_FAILURE() << c.name << " (large): " << f;
        look(z, c.name);
        releaseZarPlot();
        flush();
    }
}

// F1 opens the page the shown tool strip's help key opens: the process's page over a run's history (for each
// kind), the design tools' page over the design tools' plot.
TEST_F(ZarPlotTest, F1OpensThePageOfTheToolStripsHelpKey) {
    for (int kind : {1, 2, 6}) {
        ZarPlot& z = history(kind);
        showAt(z, 800, 600);
        platform::ShowHelp(0);
        z.toolbarButton(QStringLiteral("Help"))->click();
        const int keyPage = platform::lastHelpContext();
        EXPECT_EQ(keyPage, helpContextOfKind(kind));
        platform::ShowHelp(0);
        QTest::keyClick(&z.Pesgo1(), Qt::Key_F1);
        EXPECT_EQ(platform::lastHelpContext(), keyPage) << "kind " << kind;
        platform::closeHelp();
        releaseZarPlot();
        flush();
    }
}
