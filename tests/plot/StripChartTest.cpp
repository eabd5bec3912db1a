/*
 * Feeds a strip chart synthetic runs and compares what the plot draws with the data the chart
 * holds. A typical test picks a layout through a set-up function, writes process values into the
 * shared run state, has an append function turn them into points, and calls refreshDisplay before
 * it looks at the plot. The append calls take no values of their own here, so the state must be
 * written before them. The run state is not reset between tests, so a test sets the entries it
 * depends on.
 */
#include "StripChart.h"
#include "ProgramState.h"
#include "TestSupport.h"

#include <QFontInfo>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace corvane;
using namespace corvane::PlottingFunctions;
using plot::StripChart;

namespace {

// Returns a reference into the shared run state, so an assignment through it is what the next
// append sees, and the value stays until something overwrites it.
double& ps(int n) { return run().ProcessState.element(n); }

// Counts finished replots. The connection captures this and has no context object, so a counter
// must stay at its address and the plot must not replot after the counter is gone.
struct Counter {
    int replots = 0;
    explicit Counter(QCustomPlot* p) {
        QObject::connect(p, &QCustomPlot::afterReplot, [this] { ++replots; });
    }
};

// A run of a case study in seconds: set-point steps, a PV that follows with a lag, a CO that leads it.
void runSingleLoop(StripChart& chart, int points) {
    ps(PS::ProcessKind) = 1;
    ps(PS::IntegrationStep) = 1;
    // These starting values are a steady state: 0.25 * 40 + 40 = 50, so the PV stays near 50 until
    // the set point moves, apart from the small sine on the CO.
    double pv = 50, co = 40;
    for (int a = 1; a <= points; ++a) {
        ps(PS::SimTime) = 20.0 * a;
        // Integer division gives the step times: with 240 points the set point is 50 up to a = 79,
        // 58 from 80 to 159 and 46 from 160 on.
        const double sp = a < points / 3 ? 50 : a < 2 * points / 3 ? 58 : 46;
        co = std::clamp(40 + 3.0 * (sp - pv) + 2.0 * std::sin(a / 7.0), 0.0, 100.0);
        // Closes 6 % of the gap to the PV that the present CO would settle at, which gives the
        // lag.
        pv += 0.06 * (0.25 * co + 40 - pv);
        ps(PS::SetPoint1) = sp;
        ps(PS::ProcessVariable1) = pv;
        ps(PS::ControllerOutput1) = co;
        AppendStripPointSingleLoop(chart, {});
    }
}

// Checks what the graph draws against the chart's data: axes and shares, ranges, colours, visible window.
void expectDrawnAsData(StripChart& chart) {
    // A failed ASSERT leaves only this helper, not the test that called it. The two counts are
    // asserted first because the loops below index axis rects and graphs by them.
    const plot::StripChartData& d = chart.data();
    QCustomPlot* p = chart.plot();
    ASSERT_EQ(p->axisRectCount(), d.axisCount());
    ASSERT_EQ(p->graphCount(), d.subsets());
    auto* grid = p->plotLayout();
    for (int k = 0; k < d.axisCount(); ++k) {
        QCPAxisRect* r = p->axisRect(k);
        EXPECT_EQ(grid->element(k, 0), r) << "axes stacked top to bottom";
        EXPECT_EQ(grid->rowStretchFactors().at(k), d.axisProportion(k));
        EXPECT_EQ(r->axis(QCPAxis::atLeft)->range().lower, d.manualMinY(k));
        EXPECT_EQ(r->axis(QCPAxis::atLeft)->range().upper, d.manualMaxY(k));
        // Positions on the X axis are point indices 0 to 750, the newest at 750. With 100 points
        // to graph the window is 651 to 750, which is exactly 100 points.
        EXPECT_EQ(r->axis(QCPAxis::atBottom)->range().lower, 751 - d.pointsToGraph());
        EXPECT_EQ(r->axis(QCPAxis::atBottom)->range().upper, 750);
        EXPECT_EQ(r->axis(QCPAxis::atBottom)->tickLabels(), k == d.axisCount() - 1) << "time labels at the foot";
        EXPECT_EQ(r->backgroundBrush().color(), QColor(0, 0, 0));
    }
    for (int s = 0; s < d.subsets(); ++s) {
        QCPGraph* g = p->graph(s);
        EXPECT_EQ(g->valueAxis(), p->axisRect(d.axisOfSubset(s))->axis(QCPAxis::atLeft)) << "subset " << s;
        const plot::Rgb c = d.subsetColor(s);
        EXPECT_EQ(g->pen().color(), QColor(c.r, c.g, c.b)) << "subset " << s;
        // The graph holds all 751 points however few are visible or appended, so the window is a
        // matter of axis range alone.
        ASSERT_EQ(g->data()->size(), 751);
        for (int i = 0; i < 751; ++i) {
            const double v = g->data()->at(i)->value;
            // Gaps need their own branch: NaN compares unequal even to itself, so an equality
            // check could not confirm one.
            if (d.isMissing(s, i))
                ASSERT_TRUE(std::isnan(v)) << "a gap at " << i;
            else
                ASSERT_EQ(v, d.y(s, i)) << "subset " << s << " point " << i;
        }
    }
}

} // namespace

TEST(StripChartWidget, SingleLoopLayout) {
    StripChart chart;
    chart.resize(640, 360);
    chart.data().setPointsToGraph(100);
    SetUpStripChartSingleLoop(chart, 40, 50);
    runSingleLoop(chart, 240);
    ASSERT_TRUE(chart.refreshDisplay());
    expectDrawnAsData(chart);
    // Time labels under the X axis: the points' own labels, about ten over the visible window.
    auto ticker = chart.plot()->axisRect(1)->axis(QCPAxis::atBottom)->ticker().dynamicCast<QCPAxisTickerText>();
    // The cast yields null for any other kind of ticker, and the checks below would then
    // dereference it.
    ASSERT_TRUE(ticker);
    const auto& ticks = ticker->ticks();
    EXPECT_GE(ticks.size(), 9);
    EXPECT_LE(ticks.size(), 11);
    for (auto it = ticks.begin(); it != ticks.end(); ++it) {
        // A tick's key is its position on the X axis and so the index of the point it labels. The
        // length is passed along so that the conversion does not rely on a terminating zero.
        const auto l = chart.data().label(static_cast<int>(it.key()));
        EXPECT_EQ(it.value(), QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size())));
    }
    EXPECT_EQ(chart.data().label(750), "80") << "4800 s";
    test::screenshot(chart);
}

TEST(StripChartWidget, TwoLoopLayout) {
    StripChart chart;
    chart.resize(640, 480);
    chart.data().setPointsToGraph(250);
    ps(PS::ProcessKind) = 9;
    ps(PS::IntegrationStep) = 0.1;
    SetUpStripChartMultiLoop(chart, 45, 30, 55, 20);
    for (int a = 1; a <= 400; ++a) {
        ps(PS::SimTime) = 2.0 * a;
        ps(PS::SetPoint1) = a < 150 ? 30 : 34;
        // The comparison multiplies as 0 or 1, so the PV sits on the set point until a = 150.
        // There the set point steps to 34 while the PV starts at 34 - 4 = 30 and closes the gap.
        // At a = 300 the remainder is 0 again, so the dip repeats without a set-point change.
        ps(PS::ProcessVariable1) = ps(PS::SetPoint1) - 4 * std::exp(-(a % 150) / 20.0) * (a >= 150);
        ps(PS::ControllerOutput1) = 45 + 8 * std::exp(-(a % 150) / 30.0) * (a >= 150);
        ps(PS::SetPoint2) = 20;
        ps(PS::ProcessVariable2) = 20 + 1.5 * std::sin(a / 15.0);
        ps(PS::ControllerOutput2) = 55 - 3 * std::sin(a / 15.0 + 0.5);
        AppendStripPointMultiLoop(chart, {});
    }
    ASSERT_TRUE(chart.refreshDisplay());
    expectDrawnAsData(chart);
    test::screenshot(chart);
}

TEST(StripChartWidget, FurnaceLayout) {
    StripChart chart;
    chart.resize(640, 480);
    chart.data().setPointsToGraph(100);
    ps(PS::ProcessKind) = 10;
    SetUpStripChartFurnace(chart, 600, 10, 3, 15);
    for (int a = 1; a <= 300; ++a) {
        ps(PS::SimTime) = 200.0 * a;
        ps(PS::SetPoint1) = a < 200 ? 600 : 620;
        // At a = 200 the set point jumps by 20 and the same 20 is taken off, so the PV leaves from
        // about 600 without a jump. The last term is a small ripple that runs throughout.
        ps(PS::ProcessVariable1) =
            ps(PS::SetPoint1) - (a >= 200 ? 20 * std::exp(-(a - 200) / 15.0) : 0) + 0.4 * std::sin(a * 1.3);
        ps(PS::SecondarySetPoint) = 10 + (a >= 200 ? 2 : 0);
        // Lags its set point with a constant of 6 points against 15 for the primary PV: at a = 200
        // it is 12 - 1.5 = 10.5 and has nearly caught up some 20 points later.
        ps(PS::AuxValue3) = ps(PS::SecondarySetPoint) - (a >= 200 ? 1.5 * std::exp(-(a - 200) / 6.0) : 0);
        ps(PS::AuxValue2) = 3 + 0.3 * std::sin(a / 9.0);
        ps(PS::SetPoint2) = 15;
        ps(PS::ProcessVariable2) = 15 + 0.5 * std::sin(a / 11.0);
        AppendStripPointFurnace(chart, {});
    }
    ASSERT_TRUE(chart.refreshDisplay());
    expectDrawnAsData(chart);
    test::screenshot(chart);
}

TEST(StripChartWidget, CascadeLayout) {
    StripChart chart;
    chart.resize(640, 480);
    chart.data().setPointsToGraph(100);
    ps(PS::ProcessKind) = 5;
    SetUpStripChartCascade(chart, 85, 50, 60);
    for (int a = 1; a <= 200; ++a) {
        ps(PS::SimTime) = 20.0 * a;
        ps(PS::SetPoint1) = a < 120 ? 85 : 88;
        ps(PS::ProcessVariable1) = ps(PS::SetPoint1) - (a >= 120 ? 3 * std::exp(-(a - 120) / 12.0) : 0);
        // Jumps from 60 to 64 at a = 120 and decays back to 60, while the primary PV climbs from
        // 85 to 88.
        ps(PS::SecondarySetPoint) = 60 + (a >= 120 ? 4 * std::exp(-(a - 120) / 25.0) : 0);
        ps(PS::AuxValue1) = ps(PS::SecondarySetPoint) - (a >= 120 ? 1.0 * std::exp(-(a - 120) / 5.0) : 0);
        ps(PS::ControllerOutput2) = 50 - (a >= 120 ? 10 * std::exp(-(a - 120) / 20.0) : 0);
        AppendStripPointCascade(chart, {});
    }
    ASSERT_TRUE(chart.refreshDisplay());
    expectDrawnAsData(chart);
    test::screenshot(chart);
}

// Appends change only the data: the graph follows at the next display refresh, and a refresh with nothing
// new draws nothing.
TEST(StripChartWidget, DrawsOnlyFromTheDisplayRefresh) {
    StripChart chart;
    chart.resize(400, 300);
    SetUpStripChartSingleLoop(chart, 10, 20);
    // Connected after the set-up, so only replots from here on are counted.
    Counter counter(chart.plot());
    // The set-up alone counts as something new to draw, even with no point appended.
    ASSERT_TRUE(chart.refreshDisplay());
    EXPECT_EQ(counter.replots, 1);
    ps(PS::ProcessKind) = 1;
    ps(PS::SetPoint1) = 20;
    ps(PS::ControllerOutput1) = 10;
    for (int a = 0; a < 25; ++a) {
        ps(PS::ProcessVariable1) = 20.5 + a * 0.01;
        AppendStripPointSingleLoop(chart, {});
    }
    EXPECT_EQ(counter.replots, 1);
    // Still the value the set-up was given for this curve, although 25 points have been appended
    // to the data by now.
    EXPECT_EQ(chart.plot()->graph(1)->data()->at(750)->value, 20.0) << "not drawn yet";
    ASSERT_TRUE(chart.refreshDisplay());
    EXPECT_EQ(counter.replots, 2);
    // The last append is a = 24, so 20.5 + 0.24 = 20.74. The expected value is narrowed to float
    // because the chart's data keeps that precision, and the double 20.74 would not compare equal.
    EXPECT_EQ(chart.plot()->graph(1)->data()->at(750)->value, static_cast<float>(20.74));
    EXPECT_FALSE(chart.refreshDisplay());
    EXPECT_EQ(counter.replots, 2);
}

TEST(StripChartWidget, GapsAndDegenerateRanges) {
    StripChart chart;
    chart.resize(400, 300);
    SetUpStripChartSingleLoop(chart, 10, 20);
    ps(PS::ProcessKind) = 1;
    ps(PS::SetPoint1) = 20;
    // A PV that is not a number has to arrive in the graph as a gap at the newest point.
    ps(PS::ProcessVariable1) = std::numeric_limits<double>::quiet_NaN();
    ps(PS::ControllerOutput1) = 10;
    AppendStripPointSingleLoop(chart, {});
    // Minimum and maximum coincide, which leaves an axis no length to scale by. The drawn range
    // must therefore open out on both sides of 5.
    chart.data().setManualRangeY(1, 5, 5);
    chart.data().apply();
    ASSERT_TRUE(chart.refreshDisplay());
    EXPECT_TRUE(std::isnan(chart.plot()->graph(1)->data()->at(750)->value)) << "a gap, not a line to the mark";
    const QCPRange r = chart.plot()->axisRect(1)->axis(QCPAxis::atLeft)->range();
    EXPECT_LT(r.lower, 5.0);
    EXPECT_GT(r.upper, 5.0);
}

// A chart set up again with another layout is drawn with the new axes.
TEST(StripChartWidget, ChangesLayout) {
    StripChart chart;
    chart.resize(400, 300);
    SetUpStripChartSingleLoop(chart, 10, 20);
    chart.refreshDisplay();
    // The same chart object is reused, so axes and graphs of the first layout must be replaced;
    // the count checks in expectDrawnAsData would catch any left over.
    SetUpStripChartFurnace(chart, 1, 2, 3, 4);
    ASSERT_TRUE(chart.refreshDisplay());
    expectDrawnAsData(chart);
    EXPECT_EQ(chart.data().fontSize, 0.5) << "the single loop's small text stays, as the furnace sets none";
}

TEST(StripChartWidget, PointerShowsLabelAndValue) {
    StripChart chart;
    chart.resize(400, 300);
    chart.data().setPointsToGraph(100);
    SetUpStripChartSingleLoop(chart, 10, 20);
    // With 100 points to graph the window runs from 651 to 750, so point 700 lies inside it.
    chart.data().setLabel(700, "42");
    chart.refreshDisplay();
    // The chart is never shown here, so this replot settles the layout before coordToPixel turns
    // coordinates into pixels.
    chart.plot()->replot();
    QCPAxisRect* r = chart.plot()->axisRect(0);
    const double x = r->axis(QCPAxis::atBottom)->coordToPixel(700);
    const double y = r->axis(QCPAxis::atLeft)->coordToPixel(20.5);
    // The first part is the label of the point under the pointer; the second is the pointer's own
    // height on the axis, 20.5, and not the curve's value.
    EXPECT_EQ(chart.coordinatePrompt(QPointF(x, y)), QStringLiteral("42, 20.5"));
    // A position outside the axes gives an empty prompt.
    EXPECT_EQ(chart.coordinatePrompt(QPointF(-5, -5)), QString());
}

TEST(StripChartWidget, TickLabelsAreLegibleInEveryLayout) {
    // Contrast ratios, hand-computed from the sRGB luminances: black on white 21; the grey foreground (128) on
    // the grey desk (192) only about 2.2, too faint for small figures.
    EXPECT_NEAR(plot::contrastRatio(QColor(0, 0, 0), QColor(255, 255, 255)), 21.0, 1e-9);
    // The relative luminances are about 0.216 and 0.527, so the ratio is (0.527 + 0.05) / (0.216 +
    // 0.05) = 2.17.
    EXPECT_NEAR(plot::contrastRatio(QColor(128, 128, 128), QColor(192, 192, 192)), 2.17, 0.01);
    const std::pair<const char*, std::function<void(StripChart&)>> layouts[] = {
        {"single loop", [](StripChart& c) { SetUpStripChartSingleLoop(c, 40, 50); }},
        {"two loops", [](StripChart& c) { SetUpStripChartMultiLoop(c, 45, 30, 55, 20); }},
        {"furnace", [](StripChart& c) { SetUpStripChartFurnace(c, 600, 10, 3, 15); }},
        {"cascade", [](StripChart& c) { SetUpStripChartCascade(c, 85, 50, 60); }},
    };
    for (const auto& [name, setUp] : layouts) {
        StripChart chart;
        chart.resize(640, 360);
        setUp(chart);
        // The single-loop run serves all four layouts, since only labels, fonts and colours are
        // checked here and not the curves.
        runSingleLoop(chart, 120);
        chart.refreshDisplay();
        const plot::Rgb desk = chart.data().deskColor;
        const plot::Rgb fore = chart.data().graphForeColor;
        QCustomPlot* p = chart.plot();
        for (int k = 0; k < p->axisRectCount(); ++k) {
            for (QCPAxis* a : {p->axisRect(k)->axis(QCPAxis::atLeft), p->axisRect(k)->axis(QCPAxis::atBottom)}) {
                // Measured against the desk colour, because the tick labels stand outside the
                // black plot area.
                EXPECT_GE(plot::contrastRatio(a->tickLabelColor(), QColor(desk.r, desk.g, desk.b)), 4.5)
                    << name << " axis " << k;
                // QFontInfo tells the size of the font really in use, whereas a QFont sized in
                // points reports -1 as its pixel size.
                EXPECT_GE(QFontInfo(a->tickLabelFont()).pixelSize(), 11) << name << " axis " << k;
                // The chart's own colours stay: axis lines and grid in the foreground colour.
                EXPECT_EQ(a->basePen().color(), QColor(fore.r, fore.g, fore.b)) << name;
            }
        }
        corvane::test::screenshot(chart, QString::fromLatin1(name).replace(' ', '_'));
    }
}

TEST(StripChartWidget, TimeLabelsNeverRunTogether) {
    // Five-figure times over the whole window, at widths from narrow to wide: no two labels overlap, and where
    // about ten fit, about ten are drawn.
    for (const int width : {300, 640, 1600}) {
        StripChart chart;
        chart.resize(width, 360);
        // Must be visible: Qt holds back the resize event of a hidden widget until it is shown,
        // and the resize further down is checked straight away.
        chart.show();
        chart.data().setPointsToGraph(750);
        SetUpStripChartSingleLoop(chart, 40, 50);
        ps(PS::ProcessKind) = 7; // a custom process labels its points in its own time units
        ps(PS::IntegrationStep) = 0.1;
        run().ClockOffset = 0;
        // 800 appends overfill the 751 positions, so no label from the set-up remains. The times
        // run from 10002 to 11600, five figures throughout.
        for (int a = 1; a <= 800; ++a) {
            ps(PS::SimTime) = 10000.0 + 2.0 * a;
            AppendStripPointSingleLoop(chart, {});
        }
        chart.refreshDisplay();
        QCPAxis* x = chart.plot()->axisRect(1)->axis(QCPAxis::atBottom);
        auto ticker = x->ticker().dynamicCast<QCPAxisTickerText>();
        ASSERT_TRUE(ticker);
        const QFontMetrics fm(x->tickLabelFont());
        // Far left of any pixel, so the first label passes. The ticks come in ascending key order,
        // so comparing with the previous label's right edge is enough to rule out an overlap.
        double lastRight = -1e9;
        int drawn = 0;
        for (auto it = ticker->ticks().begin(); it != ticker->ticks().end(); ++it) {
            // Ticks outside the visible range are not drawn and must count neither as neighbours
            // nor towards the total.
            if (it.key() < x->range().lower || it.key() > x->range().upper)
                continue;
            ASSERT_EQ(it.value().size(), 5) << it.value().toStdString();
            const double centre = x->coordToPixel(it.key());
            // A label is centred on its tick and reaches half its text width to either side.
            const double half = fm.horizontalAdvance(it.value()) / 2.0;
            EXPECT_GT(centre - half, lastRight) << "width " << width << ": " << it.value().toStdString();
            lastRight = centre + half;
            ++drawn;
        }
        EXPECT_GE(drawn, 2) << width;
        if (width == 1600) {
            EXPECT_GE(drawn, 9);
        }
        // A resize spaces them again for the new width.
        chart.resize(width / 2, 360);
        // Fetched again because the resize may have given the axis a new ticker. No refreshDisplay
        // comes in between, so the resize itself must do the spacing.
        ticker = x->ticker().dynamicCast<QCPAxisTickerText>();
        lastRight = -1e9;
        for (auto it = ticker->ticks().begin(); it != ticker->ticks().end(); ++it) {
            const double centre = x->coordToPixel(it.key());
            const double half = fm.horizontalAdvance(it.value()) / 2.0;
            EXPECT_GT(centre - half, lastRight) << "resized to " << width / 2;
            lastRight = centre + half;
        }
    }
}
