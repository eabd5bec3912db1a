// The "Plot Options" dialog in its four configurations, driven with real keys and clicks: over the plot window in
// each host mode (opened by its tool-bar key, menu item or button) and over a test host that plays the graphical
// integrating-fit window. What the dialog writes is read back from the graph and the host's menu marks.
#include "CustomizePlot.h"
#include "DialogDriving.h"
#include "FitWindowHost.h"
#include "GeneralFunctions.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "ScientificGraph.h"
#include "TestSupport.h"
#include "ZarPlot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;
using namespace corvane::plot;
using namespace corvane::test;
namespace pt = corvane::platform::testing;

namespace {

// Returns a reference, so the same helper reads a process-state element and assigns it.
double& ps(int n) { return run().ProcessState.element(n); }

// Expected box texts come from this formatter, so the tests pin which value a box shows and leave
// the number of digits to FormatByMagnitude.
QString fmt(double v) { return QString::fromStdString(GeneralFunctions::FormatByMagnitude(v)); }

// Records a failure when the name is not found but still returns the null pointer, because a
// function with a result cannot use ASSERT. Use it only for controls that must exist.
template <typename T = QWidget> T* child(QWidget& d, const QString& name) {
    T* w = d.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}
QCheckBox* check(QWidget& d, const QString& name) { return child<QCheckBox>(d, name); }
QTabWidget* tabs(QWidget& d) { return child<QTabWidget>(d, QStringLiteral("CustomTab")); }

// A history plot of a process kind: 8 curves of 40 points, every axis with a manual range and units.
ZarPlot& historyPlot(int kind, bool twoLoops) {
    // The process kind is global state and is set before the plot is fetched and set up for
    // simulations.
    ps(PS::ProcessKind) = kind;
    ZarPlot& z = zarPlot();
    z.place(TwRect{1140, 2190, 12930, 7655}, FormState::Normal);
    z.SetPesgoForSimulations();
    if (twoLoops)
        z.ConstructFor2x2();
    GraphData& g = z.Pesgo1().data();
    g.setSize(8, 40);
    // Curve s runs from 10s to 10s + 4, so the curves never overlap: curve 3 stays within 30 to
    // 34. X is the point number, 0 to 39.
    for (int s = 0; s < 8; ++s)
        for (int p = 0; p < 40; ++p) {
            g.setX(s, p, float(p));
            g.setY(s, p, float(10 * s + p % 5));
        }
    // The X range matches the points exactly. The label is passed back in, because assigning a
    // whole GraphAxis would otherwise replace the one the set-up gave.
    g.xAxis() = GraphAxis{true, 0.0, 39.0, g.xAxis().label, true, 10.0, 2.0};
    // Each Y axis gets a range of its own, so a box wired to the wrong axis shows a wrong number:
    // axis 1 runs from 8.75 to 16.125, axis 4 from 38.75 to 46.125. These values are exact in
    // binary, so the tests can compare them with ==.
    for (int a = 0; a < g.axisCount(); ++a) {
        GraphAxis& y = g.yAxis(a);
        y.manualScale = y.manualTicks = true;
        y.manualMin = 10.0 * a - 1.25;
        y.manualMax = 10.0 * a + 6.125;
        y.line = 2.5;
        y.tick = 0.5;
    }
    g.apply();
    return z;
}

// The design tools' plot of a small step test with two stored fits, fit `shown` on show.
ZarPlot& designPlot(int shown) {
    ps(PS::ProcessKind) = 0;
    DesignToolsState& d = designTools();
    // The table counts rows and columns from 1. Column 1 is time, 0 to 29; column 2 steps from 50
    // to 60 at row 6 (time 5), and column 3 from 20 to 25 at row 9 (time 8). Columns 4 and 5
    // follow column 3 at 1 and 2 above it, so the curves can be told apart.
    for (int i = 1; i <= 30; ++i) {
        d.DesignData(i, 1) = i - 1;
        d.DesignData(i, 2) = i > 5 ? 60 : 50;
        d.DesignData(i, 3) = 20 + (i > 8 ? 5 : 0);
        d.DesignData(i, 4) = d.DesignData(i, 3) + 1;
        d.DesignData(i, 5) = d.DesignData(i, 3) + 2;
    }
    d.NumDataRows = 30;
    d.DataTMin = 0;
    d.DataTMax = 29;
    d.InitialPV = 20;
    d.DataFileTitle = "step.txt";
    // With this order the model line reads "First Order Plus Dead Time (FOPDT)", which the
    // design-tools test expects.
    d.ModelOrder = 2;
    // The third value carries the number of the fit on show. The array counts from 0 and the
    // tables from 1, hence fit[i - 1], and both tables receive the same numbers.
    const double fit[15] = {1, 2, double(shown), 0.1, 0.5, 3, 0, 0, 2, 0.2, 0.6, 4, 0, 0, 1};
    for (int i = 1; i <= 15; ++i)
        d.FitResults(2, i) = d.FitParams(1, i) = fit[i - 1];
    ZarPlot& z = zarPlot();
    z.SetPlotForDesignTools();
    z.place(TwRect{1140, 2190, 12930, 7655}, FormState::Normal);
    z.AutoRescaleYAxes();
    return z;
}

// The editor's mode as its load step leaves the window.
ZarPlot& editorPlot() {
    ps(PS::ProcessKind) = 0;
    ZarPlot& z = zarPlot();
    z.PlotRequester = 3;
    z.place(TwRect{1140, 2190, 12930, 7655}, FormState::Normal);
    return z;
}

// The dialog of a run history's process kind.
const char* optionsName(int kind) {
    // Kinds not named here fall through to the two-loop dialog, a single-loop custom process among
    // them, so callers pass only kinds for which that holds: 1, 6, 8 and 10 in these tests.
    return kind == PK::GravityTanks                          ? "CustomizePlot"
           : kind == PK::CustomMimo || kind == PK::MultiTank ? "CustomizePlotMimo"
                                                             : "CustomizePlot2x2";
}

// Opens the dialog through the plot window's tool-bar key; the responder acts on the open dialog.
void withOptions(ZarPlot& z, const char* name, const std::function<void(QDialog&)>& act) {
    // The responder is queued before the click, because the dialog is answered while the click is
    // still being handled. It holds act by reference, so it has to run before this function
    // returns; act has to close the dialog itself.
    pt::pushResponder(QString::fromLatin1(name), [&](QWidget& w) { act(static_cast<QDialog&>(w)); });
    QTest::mouseClick(z.toolbarButton(QStringLiteral("PlotOptions")), Qt::LeftButton);
}

class PlotOptionsTest : public ::testing::Test {
  protected:
    // Drops any plot window left over and clears the recorded state before a test, so that beeps
    // and responders of an earlier test are not counted here.
    void SetUp() override {
        releaseZarPlot();
        flush();
        pt::resetRecords();
        ps(PS::ProcessKind) = 0;
    }
    void TearDown() override {
        releaseZarPlot();
        flush();
        // A responder still waiting means that a dialog the test expected never opened, so its
        // checks never ran.
        EXPECT_EQ(pt::pendingResponders(), 0);
    }
    // Objects given to deleteLater() go only when their deferred-delete event is delivered.
    // Sending those events now removes the old windows before the next plot is built, without
    // running an event loop.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Uses the frame geometry, so the title bar and borders count in the centring checks.
QPoint centreOf(const QWidget& w) { return w.frameGeometry().center(); }

} // namespace

// ---- Dispatch and load --------------------------------------------------------------------------------------

TEST_F(PlotOptionsTest, DialogTabsAndCaptionsByHostModeAndProcessKind) {
    // The mode picks the plot below: 0 is a single-loop history, 1 a two-loop or six-variable
    // history, 2 the design tools and 3 the editor.
    struct Case {
        int mode, kind;
        const char* name;
        std::vector<int> axes; // working axes of the Y tabs in use
        int hiddenTab;         // -1 none; a tab kept with an empty caption
        const char* major;
        const char* timeBox;
        bool displays, advanced;
    };
    const Case cases[] = {
        {0, 1, "CustomizePlot", {0, 1, 4}, -1, "Major Tick Unit", "chkTime", true, false},
        {0, 7, "CustomizePlot", {0, 1, 4}, -1, "Major Tick Unit", "chkTime", true, false},
        {1, 5, "CustomizePlot2x2", {0, 1, 2, 3, 4}, -1, "Major Unit", "Check1", true, false},
        {1, 6, "CustomizePlot2x2", {0, 1, 2, 3, 4}, -1, "Major Unit", "Check1", true, false},
        {1, 10, "CustomizePlot2x2", {0, 1, 2, 3, 4}, -1, "Major Unit", "Check1", true, false},
        {1, 8, "CustomizePlotMimo", {0, 1, 2, 3, 4, 5}, -1, "Major Unit", "chkTime", true, true},
        {1, 9, "CustomizePlotMimo", {0, 1, 2, 3, 4, 5}, -1, "Major Unit", "chkTime", true, true},
        {2, 0, "CustomizePlot", {0, 1}, 3, "Major Tick Unit", "chkTime", false, false},
        {3, 0, "CustomizePlot", {0, 1}, 3, "Major Tick Unit", "chkTime", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.kind));
        ZarPlot& z = c.mode == 2 ? designPlot(1) : c.mode == 3 ? editorPlot() : historyPlot(c.kind, c.mode == 1);
        z.show();
        const GraphData& g = z.Pesgo1().data();
        // The checks live in the responder, so a dialog that never opened would leave them unrun;
        // this flag makes that a failure of the case itself.
        bool opened = false;
        withOptions(z, c.name, [&](QDialog& d) {
            opened = true;
            EXPECT_EQ(d.objectName(), c.name);
            EXPECT_EQ(d.windowTitle(), "Plot Options");
            EXPECT_FALSE(d.windowIcon().isNull());
            EXPECT_EQ(d.parentWidget(), &z);
            // Two pixels in all, across and down together, allow for the rounding when odd sizes
            // are halved.
            EXPECT_LE((centreOf(d) - centreOf(z)).manhattanLength(), 2);
            QTabWidget* t = tabs(d);
            // A hidden tab still counts: the design tools use two Y axes but keep three Y tabs, so
            // with the X tab the count is 4.
            const int yTabs = c.hiddenTab < 0 ? int(c.axes.size()) : 3;
            ASSERT_EQ(t->count(), yTabs + 1);
            EXPECT_EQ(t->currentIndex(), 0);
            // A custom single-loop process shows the fixed caption "Time" instead of the axis
            // label.
            EXPECT_EQ(t->tabText(0),
                      c.kind == PK::CustomSiso ? QStringLiteral("Time") : QString::fromStdString(g.xAxis().label));
            // Tab i + 1 belongs to working axis axes[i]. In the single dialog the two part company
            // at the third Y tab, which shows axis 4.
            for (std::size_t i = 0; i < c.axes.size(); ++i)
                EXPECT_EQ(t->tabText(int(i) + 1), QString::fromStdString(g.yAxis(c.axes[i]).label)) << i;
            // Every caption shows whole, inside the dialog.
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i))
                    continue;
                const QRect r = t->tabBar()->tabRect(i);
                // The tab must be at least 8 pixels wider than its text, measured in the tab bar's
                // own font, or the caption would be cut short.
                EXPECT_GE(r.width(), QFontMetrics(t->tabBar()->font()).horizontalAdvance(t->tabText(i)) + 8)
                    << t->tabText(i).toStdString();
                EXPECT_LE(t->tabBar()->mapTo(&d, r.topRight()).x(), d.width()) << t->tabText(i).toStdString();
            }
            if (c.hiddenTab >= 0) {
                EXPECT_EQ(t->tabText(c.hiddenTab), QString());
                // Widgets on a page that is not current report themselves as not visible whatever
                // their own state. The page is therefore made current first, so that the check
                // proves its controls are really hidden.
                t->setCurrentIndex(c.hiddenTab);
                for (QWidget* w : t->widget(c.hiddenTab)->findChildren<QWidget*>())
                    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
                t->setCurrentIndex(0);
            }
            EXPECT_EQ(child<QLabel>(d, "lblGridLine(1)")->text(), c.major);
            EXPECT_EQ(child<QLabel>(d, "lblLabel(0)")->text(), "X Axis Label");
            // On tab 4 the two-loop and six-variable dialogs are expected to carry the caption "Y
            // Axis LabelE"; the other Y tabs read "Y Axis Label".
            for (int tab = 1; tab <= int(c.axes.size()); ++tab)
                EXPECT_EQ(child<QLabel>(d, QStringLiteral("lblLabel(%1)").arg(tab))->text(),
                          tab == 4 && c.mode == 1 ? "Y Axis LabelE" : "Y Axis Label");
            // The time box: disabled, greyed; hidden for the design tools and the editor.
            QCheckBox* time = check(d, c.timeBox);
            EXPECT_FALSE(time->isEnabled());
            EXPECT_EQ(time->checkState(), Qt::PartiallyChecked);
            // isHidden() tells whether the control itself was hidden, so it also holds for boxes
            // on tabs that are not in front, where isVisible() would be false in any case.
            EXPECT_EQ(!time->isHidden(), c.displays);
            for (std::size_t i = 0; i < c.axes.size(); ++i)
                EXPECT_EQ(!check(d, QStringLiteral("chkVarDisplay(%1)").arg(i))->isHidden(), c.displays);
            // Looked up directly and not through child(), because the button is absent in several
            // variants and child() would report that as a failure.
            QWidget* advanced = d.findChild<QWidget*>(QStringLiteral("btnAdvanced"));
            EXPECT_EQ(advanced != nullptr, c.advanced);
            if (advanced) {
                EXPECT_TRUE(advanced->isHidden());
            }
            clickButton(d, "btnCancel");
        });
        EXPECT_TRUE(opened);
        // Each case gets a new plot window, so menu marks, axes and tabs of one mode cannot carry
        // over into the next.
        releaseZarPlot();
        flush();
    }
}

TEST_F(PlotOptionsTest, BoxesShowTheManualOrTheZoomedRangesAndTheMenuMarks) {
    for (bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed);
        ZarPlot& z = historyPlot(1, false);
        GraphData& g = z.Pesgo1().data();
        // Values with more digits than a round box text, one on X and one on axis 4, so that Done
        // below also shows that the full numbers come back.
        g.xAxis().manualMin = 12.3456;
        g.yAxis(4).manualMax = 0.0012345;
        if (zoomed) {
            // The zoom covers X and Y axis 1 only: zoomMode with its X limits stands for X, and
            // the axis's own zoomed flag for Y. Axes 0 and 4 stay unflagged and must go on showing
            // their manual ranges.
            g.zoomMode = true;
            g.zoomMinX = 3.25;
            g.zoomMaxX = 1234.5678;
            g.zoomAxis = 1;
            g.yAxis(1).zoomed = true;
            g.yAxis(1).zoomMin = 11.5;
            g.yAxis(1).zoomMax = 13.75;
        }
        // Every choice is moved away from its default through the menu, so a dialog that ignored
        // the marks and showed defaults would fail.
        z.mnuLineArray_Click(2);
        z.mnuGrid_Click(1);
        z.mnuViewStyle_Click(1);
        z.variableItem(0)->setChecked(false); // shown as unchecked: items 1 and 4 stay as the set-up left them
        withOptions(z, "CustomizePlot", [&](QDialog& d) {
            EXPECT_EQ(box(d, "txtMinX")->text(), fmt(zoomed ? 3.25 : 12.3456));
            EXPECT_EQ(box(d, "txtMaxX")->text(), fmt(zoomed ? 1234.5678 : 39.0));
            EXPECT_EQ(box(d, "txtMinY(1)")->text(), fmt(zoomed ? 11.5 : 8.75));
            EXPECT_EQ(box(d, "txtMaxY(1)")->text(), fmt(zoomed ? 13.75 : 16.125));
            EXPECT_EQ(box(d, "txtMinY(0)")->text(), fmt(-1.25)); // axis 0 is not in the zoom
            // Box index 2 stands for axis 4, since the single dialog leaves axes 2 and 3 out.
            EXPECT_EQ(box(d, "txtMaxY(2)")->text(), fmt(0.0012345));
            EXPECT_EQ(box(d, "txtGridLineX")->text(), fmt(10));
            EXPECT_EQ(box(d, "txtGridTick(2)")->text(), fmt(0.5));
            EXPECT_EQ(box(d, "txtXLabel")->text(), QString::fromStdString(g.xAxis().label));
            EXPECT_EQ(box(d, "txtYAxisLabel(2)")->text(), QString::fromStdString(g.yAxis(4).label));
            EXPECT_EQ(box(d, "txtPlotTitle")->text(), "Corvane:  Case Studies");
            EXPECT_FALSE(check(d, "chkGrid(0)")->isChecked());
            EXPECT_TRUE(check(d, "chkGrid(1)")->isChecked());
            EXPECT_FALSE(check(d, "ChkViewingStyle(0)")->isChecked());
            EXPECT_TRUE(check(d, "ChkViewingStyle(1)")->isChecked());
            EXPECT_FALSE(check(d, "chkLineType(0)")->isChecked());
            EXPECT_TRUE(check(d, "chkLineType(2)")->isChecked());
            EXPECT_FALSE(check(d, "chkVarDisplay(0)")->isChecked());
            EXPECT_TRUE(check(d, "chkVarDisplay(1)")->isChecked());
            EXPECT_FALSE(check(d, "chkVarDisplay(2)")->isChecked()); // item 4
            // Done makes the zoom window the manual scale and ends the zoom.
            clickButton(d, "btnDone(0)");
        });
        EXPECT_FALSE(g.zoomMode);
        // After Done the zoom limits have become the manual limits: X starts at 3.25 in the zoomed
        // pass and keeps 12.3456 in the other.
        EXPECT_EQ(g.xAxis().manualMin, zoomed ? 3.25 : 12.3456);
        EXPECT_EQ(g.xAxis().manualMax, zoomed ? 1234.5678 : 39.0);
        EXPECT_EQ(g.yAxis(1).manualMin, zoomed ? 11.5 : 8.75);
        EXPECT_EQ(g.yAxis(4).manualMax, 0.0012345);
        EXPECT_EQ(g.yAxis(0).manualMin, -1.25);
        releaseZarPlot();
        flush();
    }
}

// ---- Done and Apply --------------------------------------------------------------------------------------------

TEST_F(PlotOptionsTest, DoneWithoutAnEditLeavesEveryRangeAndUnitExactly) {
    ZarPlot& z = historyPlot(6, true);
    GraphData& g = z.Pesgo1().data();
    // One third and the two long decimals do not survive rounding to a box's text, so writing the
    // shown text back would change them.
    g.xAxis().manualMin = 1.0 / 3.0;
    g.yAxis(3).manualMax = 1234.5678901;
    g.yAxis(2).tick = 0.123456789;
    // This is a copy, whereas g refers to the live data that the dialog writes to.
    const GraphData before = g;
    withOptions(z, "CustomizePlot2x2", [&](QDialog& d) { clickButton(d, "btnDone(0)"); });
    auto same = [](const GraphAxis& a, const GraphAxis& b) {
        return a.manualScale == b.manualScale && a.manualMin == b.manualMin && a.manualMax == b.manualMax &&
               a.line == b.line && a.tick == b.tick && a.label == b.label;
    };
    EXPECT_TRUE(same(g.xAxis(), before.xAxis()));
    for (int a = 0; a < 5; ++a)
        EXPECT_TRUE(same(g.yAxis(a), before.yAxis(a))) << a;
    EXPECT_FALSE(g.zoomMode);
}

// Every minor unit is typed as 5 against a major of 2, so each must fall back to the major. Index
// 0 is X and index i is Y axis i - 1.
TEST_F(PlotOptionsTest, MinorUnitAboveMajorTakesTheMajorBoxsTextOnEveryAxis) {
    ZarPlot& z = historyPlot(5, true);
    GraphData& g = z.Pesgo1().data();
    g.yAxis(2).line = 2.0004; // shown as "2.00", written back exactly
    withOptions(z, "CustomizePlot2x2", [&](QDialog& d) {
        const QStringList minors = {"txtGridTickX",   "txtGridTick(0)", "txtGridTick(1)",
                                    "txtGridTick(2)", "txtGridTick(3)", "txtGridTick(4)"};
        const QStringList majors = {"txtGridLineX",   "txtGridLine(0)", "txtGridLine(1)",
                                    "txtGridLine(2)", "txtGridLine(3)", "txtGridLine(4)"};
        for (int i = 0; i < minors.size(); ++i) {
            // Index 3 is Y axis 2. Its major box is left alone so that it still stands for 2.0004
            // while showing "2.00".
            if (i != 3)
                retype(box(d, majors[i]), i == 1 ? "2.0" : "2");
            retype(box(d, minors[i]), "5");
        }
        // Overrides the loop's 2 and 5 on Y axis 4 with equal units: only a minor above the major
        // is replaced, so 3 against 3 stays.
        retype(box(d, "txtGridLine(4)"), "3");
        retype(box(d, "txtGridTick(4)"), "3"); // equal units stay
        // This button is Apply, which leaves the dialog open, so the corrected minor boxes can be
        // read before Cancel closes it.
        clickButton(d, "btnDone(1)");
        EXPECT_EQ(box(d, "txtGridTickX")->text(), "2");
        // The text itself is taken over, not a newly formatted number: the major was typed as
        // "2.0" and the minor shows "2.0".
        EXPECT_EQ(box(d, "txtGridTick(0)")->text(), "2.0");
        EXPECT_EQ(box(d, "txtGridTick(2)")->text(), "2.00");
        EXPECT_EQ(box(d, "txtGridTick(4)")->text(), "3");
        clickButton(d, "btnCancel");
    });
    EXPECT_EQ(g.xAxis().tick, 2.0);
    EXPECT_EQ(g.xAxis().line, 2.0);
    for (int a : {0, 1, 3})
        EXPECT_EQ(g.yAxis(a).tick, 2.0) << a;
    // The minor box took the text "2.00", yet the graph gets the full 2.0004, the value behind the
    // major box that was not edited.
    EXPECT_EQ(g.yAxis(2).tick, 2.0004);
    EXPECT_EQ(g.yAxis(2).line, 2.0004);
    EXPECT_EQ(g.yAxis(4).tick, 3.0);
    for (int a = 0; a < 5; ++a)
        EXPECT_TRUE(g.yAxis(a).manualTicks);
}

TEST_F(PlotOptionsTest, ValuesReachTheGraphAsTypedAndApplyThenCancelKeepsThem) {
    ZarPlot& z = historyPlot(1, false);
    GraphData& g = z.Pesgo1().data();
    // Starts with automatic scaling on axis 4, so that the check further down shows Apply turning
    // the manual scale on.
    g.yAxis(4).manualScale = false;
    const double minX = g.xAxis().manualMin, minY = g.yAxis(0).manualMin;
    withOptions(z, "CustomizePlot", [&](QDialog& d) {
        // These entries mix texts that are no number with good ones. A bad text must leave its own
        // limit as it was without stopping the others: minimum X stays at its old value while
        // maximum X becomes 250.
        retype(box(d, "txtMinX"), "-5,5,1"); // not a number: the box stands for its last value
        retype(box(d, "txtMaxX"), "250");
        retype(box(d, "txtMinY(0)"), ""); // empty: no number either
        retype(box(d, "txtMaxY(0)"), "80.25");
        retype(box(d, "txtMinY(2)"), "-0.5");
        retype(box(d, "txtXLabel"), "Minutes");
        retype(box(d, "txtYAxisLabel(2)"), "Feed flow");
        retype(box(d, "txtPlotTitle"), "Step test of the tanks");
        clickButton(d, "btnDone(1)");
        // Apply leaves the dialog open and does not re-read the graph.
        EXPECT_TRUE(d.isVisible());
        // The label was typed as "Feed flow" and is already in the graph, but the tab keeps the
        // caption it got when the dialog was loaded.
        EXPECT_EQ(tabs(d)->tabText(3), QString::fromStdString("Disturbance"));
        // Typed after Apply, so Cancel must drop these two while the applied 250 and the applied
        // title remain.
        retype(box(d, "txtMaxX"), "999");
        retype(box(d, "txtPlotTitle"), "not applied");
        clickButton(d, "btnCancel");
    });
    EXPECT_EQ(g.xAxis().manualMin, minX);
    EXPECT_EQ(g.xAxis().manualMax, 250.0);
    EXPECT_EQ(g.yAxis(0).manualMin, minY);
    EXPECT_EQ(g.yAxis(0).manualMax, 80.25);
    EXPECT_EQ(g.yAxis(4).manualMin, -0.5);
    EXPECT_TRUE(g.yAxis(4).manualScale);
    EXPECT_EQ(g.xAxis().label, "Minutes");
    EXPECT_EQ(g.yAxis(4).label, "Feed flow");
    EXPECT_EQ(g.mainTitle, "Step test of the tanks");
    // The graph draws what was written.
    z.show();
    z.Pesgo1().replot();
    EXPECT_DOUBLE_EQ(z.Pesgo1().drawnMaxX(), 250.0);
    EXPECT_DOUBLE_EQ(z.Pesgo1().drawnMaxY(0), 80.25);
}

TEST_F(PlotOptionsTest, CancelAndTheCloseBoxWriteNothing) {
    for (const char* how : {"cancel", "close box", "escape"}) {
        SCOPED_TRACE(how);
        ZarPlot& z = historyPlot(1, false);
        GraphData& g = z.Pesgo1().data();
        const double min = g.xAxis().manualMin;
        withOptions(z, "CustomizePlot", [&](QDialog& d) {
            // One edit of each sort, a number, a grid choice, a line type and a display box, so
            // that a way out which writes any of them shows up.
            retype(box(d, "txtMinX"), "17");
            tick(d, "chkGrid(1)");
            tick(d, "chkLineType(1)");
            tick(d, "chkVarDisplay(0)");
            // The loop variable is a character pointer, so it is turned into a std::string to
            // compare the text and not the address.
            if (std::string(how) == "cancel")
                clickButton(d, "btnCancel");
            else if (std::string(how) == "close box")
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_EQ(g.xAxis().manualMin, min);
        // Each expectation names the state before the edits: grid on, thin lines and variable 0
        // shown.
        EXPECT_TRUE(g.gridOn);
        EXPECT_TRUE(z.menuItem(QStringLiteral("mnuGrid(0)"))->isChecked());
        EXPECT_EQ(g.subsetLineType(0), kLineThin);
        EXPECT_TRUE(z.variableItem(0)->isChecked());
        releaseZarPlot();
        flush();
    }
}

TEST_F(PlotOptionsTest, OptionGroupsCheckOneBoxOrNoneAndAnEmptyGroupChangesNothing) {
    ZarPlot& z = historyPlot(1, false);
    GraphData& g = z.Pesgo1().data();
    // The plot starts with chkGrid(0) and the thin line type checked. The test presses Apply with
    // two groups empty, then fills them and presses Done, all in one opening.
    withOptions(z, "CustomizePlot", [&](QDialog& d) {
        // Checking a box clears its partner; clearing the checked box leaves none.
        tick(d, "chkGrid(1)");
        EXPECT_FALSE(check(d, "chkGrid(0)")->isChecked());
        EXPECT_TRUE(check(d, "chkGrid(1)")->isChecked());
        // The same call ticks and clears a box, so the second one on chkGrid(1) leaves the group
        // empty and does not bring chkGrid(0) back.
        tick(d, "chkGrid(1)");
        EXPECT_FALSE(check(d, "chkGrid(0)")->isChecked());
        EXPECT_FALSE(check(d, "chkGrid(1)")->isChecked());
        tick(d, "chkLineType(0)"); // clears Thin: no line type
        tick(d, "ChkViewingStyle(1)");
        clickButton(d, "btnDone(1)");
        // With no box checked there is nothing to write, so the grid and line type keep their old
        // state and menu marks. The viewing style, which has a box checked, does change in the
        // same Apply.
        EXPECT_TRUE(g.gridOn);
        EXPECT_TRUE(z.menuItem(QStringLiteral("mnuGrid(0)"))->isChecked());
        EXPECT_FALSE(z.menuItem(QStringLiteral("mnuGrid(1)"))->isChecked());
        EXPECT_TRUE(z.lineTypeItem(0)->isChecked());
        EXPECT_TRUE(g.monochrome);
        EXPECT_TRUE(z.menuItem(QStringLiteral("mnuViewStyle(1)"))->isChecked());
        EXPECT_FALSE(z.menuItem(QStringLiteral("mnuViewStyle(0)"))->isChecked());
        // Display boxes are no group: each toggles alone.
        tick(d, "chkVarDisplay(2)");
        EXPECT_TRUE(check(d, "chkVarDisplay(0)")->isChecked());
        EXPECT_TRUE(check(d, "chkVarDisplay(2)")->isChecked());
        // Now both groups have a choice again, and Done writes them: grid off and medium lines.
        tick(d, "chkGrid(1)");
        tick(d, "chkLineType(1)");
        clickButton(d, "btnDone(0)");
    });
    EXPECT_FALSE(g.gridOn);
    EXPECT_TRUE(z.menuItem(QStringLiteral("mnuGrid(1)"))->isChecked());
    EXPECT_FALSE(z.menuItem(QStringLiteral("mnuGrid(0)"))->isChecked());
    // The line type goes to every curve of the graph, not just to those on show.
    for (int s = 0; s < g.subsets(); ++s)
        EXPECT_EQ(g.subsetLineType(s), kLineMedium) << s;
    EXPECT_TRUE(z.lineTypeItem(1)->isChecked());
    EXPECT_FALSE(z.lineTypeItem(0)->isChecked());
}

TEST_F(PlotOptionsTest, VariableItemsEndAsTheirBoxesAndTheCurvesFollow) {
    // items is the state wanted for the six variable items and shown the curve numbers left on the
    // graph; an item may stand for more than one curve, so the two lists differ in length.
    struct Case {
        int kind;
        bool twoLoops;
        std::vector<int> clear; // display boxes cleared
        std::vector<int> tick;  // display boxes ticked
        std::array<bool, 6> items;
        std::vector<int> shown;
    };
    // In the first case item 1 goes off and item 4 comes on, which leaves curves 0, 1 and 6. In
    // the last one item 1 goes off and item 5 comes on, which leaves all eight curves but number
    // 2.
    const Case cases[] = {
        // Single loop: boxes 0, 1, 2 are items 0, 1, 4.
        {1, false, {1}, {2}, {true, false, false, false, true, false}, {0, 1, 6}},
        // Two loops: clearing the disturbance box unchecks item 4 and hides its curve.
        {6, true, {4}, {}, {true, true, true, true, false, false}, {0, 1, 2, 3, 4, 5}},
        {10, true, {0, 2}, {}, {false, true, false, true, true, false}, {2, 3, 5, 6, 7}},
        // Six variables.
        {8, true, {1}, {5}, {true, false, true, true, true, true}, {0, 1, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ZarPlot& z = historyPlot(c.kind, c.twoLoops);
        // Box 4 has to start ticked in the two-loop cases, because one of them clears it and
        // another expects it to stay on.
        if (c.twoLoops) // the disturbance shown as well
            z.mnuSimulationSubsets_Click(4);
        withOptions(z, optionsName(c.kind), [&](QDialog& d) {
            // The click toggles, so the state is asserted before each one: on a box that already
            // stood as wanted it would do the opposite and the final comparison would mislead.
            for (int k : c.clear) {
                ASSERT_TRUE(check(d, QStringLiteral("chkVarDisplay(%1)").arg(k))->isChecked()) << k;
                tick(d, QStringLiteral("chkVarDisplay(%1)").arg(k));
            }
            for (int k : c.tick) {
                ASSERT_FALSE(check(d, QStringLiteral("chkVarDisplay(%1)").arg(k))->isChecked()) << k;
                tick(d, QStringLiteral("chkVarDisplay(%1)").arg(k));
            }
            clickButton(d, "btnDone(0)");
        });
        // All six items are compared, including those the dialog in use has no box for, which must
        // stay off.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(z.variableItem(i)->isChecked(), c.items[std::size_t(i)]) << i;
        EXPECT_EQ(z.Pesgo1().data().shownSubsets, c.shown);
        releaseZarPlot();
        flush();
    }
}

// ---- The design tools and the fit window: model line and parameters ---------------------------------------------

TEST_F(PlotOptionsTest, DesignToolsKeepTheHiddenFitAndRewriteTheModelLine) {
    ZarPlot& z = designPlot(1);
    GraphData& g = z.Pesgo1().data();
    // The starting set is asserted so that the same comparison after Done means something: the
    // display boxes are hidden in this mode, and the dialog must not alter the curves through
    // them.
    ASSERT_EQ(g.shownSubsets, (std::vector<int>{0, 1, 3}));
    // A marker text: if it is still there later, nobody has rewritten the model line.
    g.subtitleLines[0] = "stale";
    withOptions(z, "CustomizePlot", [&](QDialog& d) {
        retype(box(d, "txtMaxY(1)"), "70");
        clickButton(d, "btnDone(1)");
        // Read while the dialog is still open, so it is the dialog's own Apply that wrote the
        // line.
        EXPECT_EQ(g.subtitleLines[0], "Model: First Order Plus Dead Time (FOPDT)||File Name: step.txt");
        clickButton(d, "btnDone(0)");
    });
    EXPECT_EQ(g.shownSubsets, (std::vector<int>{0, 1, 3}));
    EXPECT_TRUE(z.menuItem(QStringLiteral("mnuModel(1)"))->isChecked());
    EXPECT_EQ(g.yAxis(1).manualMax, 70.0);
    // The tool-bar key and the button rewrite the model line after the dialog, even after Cancel; the menu
    // item does not.
    struct Path {
        const char* how;
        bool rewrites;
    };
    for (const Path& p : {Path{"key", true}, Path{"button", true}, Path{"menu", false}}) {
        SCOPED_TRACE(p.how);
        // The marker and a new file name are set on each pass; the expected line names other.dat,
        // so a line left from before cannot pass.
        g.subtitleLines[0] = "stale";
        designTools().DataFileTitle = "other.dat";
        pt::pushResponder(QStringLiteral("CustomizePlot"), [&](QWidget& d) {
            // Still the marker with the dialog open, which places the rewrite after the dialog has
            // closed and not before it opens.
            EXPECT_EQ(g.subtitleLines[0], "stale");
            clickButton(d, "btnCancel");
        });
        if (std::string(p.how) == "key")
            z.Toolbar_ButtonClick(QStringLiteral("PlotOptions"));
        else if (std::string(p.how) == "button")
            QTest::mouseClick(z.control(QStringLiteral("cmdPlotOptions")), Qt::LeftButton);
        else
            z.menuItem(QStringLiteral("mnuPlotOptions"))->trigger();
        EXPECT_EQ(g.subtitleLines[0],
                  p.rewrites ? "Model: First Order Plus Dead Time (FOPDT)||File Name: other.dat" : "stale");
    }
}

TEST_F(PlotOptionsTest, FitWindowDialogRewritesTheModelLineOnEveryPress) {
    struct Case {
        int model, kind;
        const char* name;
        const char* tab0;
    };
    // Two models and two process kinds. Both hosts label X "Time (s)"; kind 0 shows that label on
    // the tab, while kind 7 shows the fixed "Time".
    const Case cases[] = {{14, 0, "FOPDT Integrating", "Time (s)"}, {13, 7, "First Order Integrating", "Time"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Model, file name and process kind are global state that the host does not carry, so they
        // are set before the dialog opens.
        designTools().ModelOrder = short(c.model);
        designTools().DataFileTitle = "ramp.csv";
        ps(PS::ProcessKind) = c.kind;
        FitWindowHost host;
        host.graph->data().xAxis().label = "Time (s)";
        host.window.show();
        pt::pushResponder(QStringLiteral("CustomizePlotForGraphicalInt"), [&](QWidget& w) {
            auto& d = static_cast<CustomizePlot&>(w);
            EXPECT_EQ(d.parentWidget(), &host.window);
            EXPECT_LE((centreOf(d) - centreOf(host.window)).manhattanLength(), 2);
            QTabWidget* t = tabs(d);
            // Four tabs exist, X and three for Y, but the last is hidden, which agrees with the
            // two Y axes counted below.
            EXPECT_EQ(t->count(), 4);
            EXPECT_FALSE(t->isTabVisible(3));
            EXPECT_EQ(t->tabText(0), c.tab0);
            EXPECT_EQ(t->tabText(1), "Process Variable");
            EXPECT_EQ(t->tabText(2), "Manipulated Variable");
            EXPECT_EQ(d.NumberOfYAxis, 2);
            // child() requires each control to exist, so these are present and hidden, not left
            // out of the dialog.
            for (const char* hidden : {"txtMinY(2)", "chkVarDisplay(0)", "chkTime", "Label3", "btnAdvanced"})
                EXPECT_TRUE(child(d, hidden)->isHidden()) << hidden;
            EXPECT_EQ(child<QLabel>(d, "lblGridTick(2)")->text(), "Minor Tick Unit");
            EXPECT_TRUE(check(d, "chkLineType(0)")->isChecked());
            // Apply with no edit still writes the model line and has the fit lines rewritten.
            clickButton(d, "btnDone(1)");
            // The subtitle the host noted at the time of the call already holds the new text, so
            // the dialog writes the model line first and only then has the parameters rewritten.
            EXPECT_EQ(host.parameterCalls, 1);
            EXPECT_EQ(host.subtitleAtParameters, std::string("Model: ") + c.name + "||File Name: ramp.csv");
            tick(d, "chkGrid(1)");
            tick(d, "chkLineType(2)");
            retype(box(d, "txtMaxY(1)"), "30");
            clickButton(d, "btnDone(0)");
        });
        CustomizePlot::open(PlotOptionsVariant::GraphicalInt, host);
        // One call for Apply and one for Done. The line types follow the same order: 0 from the
        // box checked at opening, then 2 from the box ticked before Done.
        EXPECT_EQ(host.parameterCalls, 2);
        EXPECT_EQ(host.lineCalls, (std::vector<int>{0, 2}));
        EXPECT_TRUE(host.grid[1]->isChecked());
        EXPECT_FALSE(host.grid[0]->isChecked());
        EXPECT_FALSE(host.graph->data().gridOn);
        EXPECT_EQ(host.graph->data().yAxis(1).manualMax, 30.0);
        EXPECT_EQ(host.graph->data().subtitleLines[0], std::string("Model: ") + c.name + "||File Name: ramp.csv");
    }
}

// ---- Keys ----------------------------------------------------------------------------------------------------

TEST_F(PlotOptionsTest, NumberBoxesDropALetterWithOneBeepAndLabelBoxesTakeIt) {
    // The test host is enough here, as the key filter belongs to the boxes; the letters are typed
    // as real key presses.
    FitWindowHost host;
    host.window.show();
    pt::pushResponder(QStringLiteral("CustomizePlotForGraphicalInt"), [&](QWidget& d) {
        struct Case {
            const char* box;
            const char* keys;
            const char* text;
            int beeps;
        };
        // Number boxes take digits, the minus sign, the point and the comma, so "-3,5" passes
        // without a beep. In "a.5" only the letter is dropped, leaving ".5". The label and title
        // boxes keep letters, blanks and commas.
        const Case cases[] = {
            {"txtMinX", "1x2", "12", 1},
            {"txtMaxY(0)", "-3,5", "-3,5", 0},
            {"txtGridTick(1)", "a.5", ".5", 1},
            {"txtGridLineX", "Q", "", 1},
            {"txtXLabel", "1x2", "1x2", 0},
            {"txtYAxisLabel(0)", "Q a", "Q a", 0},
            {"txtPlotTitle", "Run 2, x", "Run 2, x", 0},
        };
        for (const Case& c : cases) {
            // The beep count runs on through all the cases, so each one is measured as a
            // difference.
            const int before = pt::beepCount();
            QLineEdit* b = box(d, c.box);
            b->clear();
            QTest::keyClicks(b, c.keys);
            EXPECT_EQ(b->text(), c.text) << c.box;
            EXPECT_EQ(pt::beepCount() - before, c.beeps) << c.box;
        }
        clickButton(d, "btnCancel");
    });
    CustomizePlot::open(PlotOptionsVariant::GraphicalInt, host);
}

TEST_F(PlotOptionsTest, TabWalksEachVariantsControlsInOrder) {
    // The controls below the tabs, in the order in which Tab reaches them; they are the same for
    // every variant and follow whichever tab is in front.
    const QStringList tail = {"ChkViewingStyle(0)", "ChkViewingStyle(1)", "chkGrid(0)",     "chkGrid(1)",
                              "chkLineType(0)",     "chkLineType(1)",     "chkLineType(2)", "txtPlotTitle",
                              "btnDone(0)",         "btnCancel"};
    const QStringList xTab = {"txtMinX", "txtMaxX", "txtGridLineX", "txtGridTickX", "txtXLabel"};
    for (PlotOptionsVariant v : {PlotOptionsVariant::Single, PlotOptionsVariant::TwoLoop, PlotOptionsVariant::Mimo,
                                 PlotOptionsVariant::GraphicalInt}) {
        SCOPED_TRACE(int(v));
        FitWindowHost host;
        host.window.show();
        // Built by hand and shown without open(), so the test itself keeps control and can send
        // one Tab at a time. Owner and Form_Load() therefore have to be seen to here, before
        // show().
        CustomizePlot d(v, host);
        form::setOwner(d, &host.window);
        d.Form_Load();
        d.show();
        d.activateWindow();
        // Focus moves only within the active window; without this the application might have no
        // focus widget to send the key to.
        QApplication::setActiveWindow(&d);
        auto walk = [&](int steps) {
            QStringList names;
            for (int i = 0; i < steps; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* f = QApplication::focusWidget();
                // A tab strip answers for its tab control.
                names << (qobject_cast<QTabWidget*>(f->parentWidget()) ? f->parentWidget()->objectName()
                                                                       : f->objectName());
            }
            return names;
        };
        // On the X tab: the tab strip, the X boxes, the groups, the title and the buttons; back to the tabs.
        d.CustomTab()->tabBar()->setFocus();
        const QStringList buttons = QStringList{"btnDone(1)", "CustomTab"};
        // Five X boxes, ten shared controls and two more stops make 17 steps, and the last must
        // land on the tab strip again, which shows that the walk is a closed ring.
        EXPECT_EQ(walk(int(xTab.size() + tail.size() + buttons.size())).join(' ').toStdString(),
                  (xTab + tail + buttons).join(' ').toStdString());
        // On the first Y tab its five boxes come in the X tab's place.
        d.CustomTab()->setCurrentIndex(1);
        d.CustomTab()->tabBar()->setFocus();
        // Six steps cover the five Y boxes and one beyond, which proves that the walk goes on to
        // the shared controls and skips the pages not in front.
        EXPECT_EQ(walk(6).join(' ').toStdString(),
                  "txtMinY(0) txtMaxY(0) txtGridLine(0) txtGridTick(0) txtYAxisLabel(0) ChkViewingStyle(0)");
        d.reject();
    }
}

// ---- Units and ranges the graph cannot draw ----------------------------------------------------------------------

TEST_F(PlotOptionsTest, UnitsOfZeroOrTinyAndReversedRangesStillDraw) {
    struct Case {
        const char *min, *max, *major, *minor;
    };
    // Units of zero give no spacing at all, a unit of 0.000000001 over a range of 1000000 would
    // ask for 10 to the power 15 lines, and the last range runs backwards from 50 to 10.
    const Case cases[] = {
        {"0", "10", "0", "0"}, {"0", "1000000", "0.000000001", "0.000000001"}, {"50", "10", "5", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        ZarPlot& z = historyPlot(1, false);
        z.show();
        withOptions(z, "CustomizePlot", [&](QDialog& d) {
            retype(box(d, "txtMinX"), c.min);
            retype(box(d, "txtMaxX"), c.max);
            retype(box(d, "txtGridLineX"), c.major);
            retype(box(d, "txtGridTickX"), c.minor);
            retype(box(d, "txtMinY(0)"), c.min);
            retype(box(d, "txtMaxY(0)"), c.max);
            // The minor unit of axis 0 is not typed and stays 0.5. That is above a major of 0 or
            // 0.000000001, so there it takes the major's value; below the major of 5 it stays.
            retype(box(d, "txtGridLine(0)"), c.major);
            clickButton(d, "btnDone(0)");
        });
        // Replotting must come to an end and leave limits in rising order, even for the reversed
        // entry. The drawn limits are checked because the stored ones may be as typed.
        z.Pesgo1().replot();
        EXPECT_LT(z.Pesgo1().drawnMinX(), z.Pesgo1().drawnMaxX());
        EXPECT_LT(z.Pesgo1().drawnMinY(0), z.Pesgo1().drawnMaxY(0));
        releaseZarPlot();
        flush();
    }
}

// ---- Screenshots -------------------------------------------------------------------------------------------------

TEST_F(PlotOptionsTest, ScreenshotsOfEachVariant) {
    struct Case {
        int mode, kind;
        const char* name;
    };
    // One history or design plot for each dialog reached from the plot window; the graphical
    // integrating-fit variant needs its own host and follows after the loop.
    for (const Case& c : {Case{0, 1, "single"}, Case{2, 0, "design"}, Case{1, 6, "twoloop"}, Case{1, 8, "mimo"}}) {
        ZarPlot& z = c.mode == 2 ? designPlot(1) : historyPlot(c.kind, c.mode == 1);
        z.show();
        withOptions(z, c.mode == 1 ? optionsName(c.kind) : "CustomizePlot", [&](QDialog& d) {
            EXPECT_FALSE(test::screenshot(d, QString::fromLatin1(c.name) + "-x").isEmpty());
            // Picks a Y tab that is in use: tab 4 exists in the two-loop and six-variable dialogs
            // only, and in the design tools tab 3 is hidden, so the others take tab 2.
            tabs(d)->setCurrentIndex(c.mode == 1 ? 4 : 2);
            EXPECT_FALSE(test::screenshot(d, QString::fromLatin1(c.name) + "-y").isEmpty());
            clickButton(d, "btnCancel");
        });
        releaseZarPlot();
        flush();
    }
    FitWindowHost host;
    host.window.show();
    // Opened straight over the test host, as no tool-bar key leads to this variant here; the
    // responder again has to be queued before open().
    pt::pushResponder(QStringLiteral("CustomizePlotForGraphicalInt"), [&](QWidget& d) {
        test::screenshot(d, "graphicalint-x");
        tabs(d)->setCurrentIndex(1);
        test::screenshot(d, "graphicalint-y");
        clickButton(d, "btnCancel");
    });
    CustomizePlot::open(PlotOptionsVariant::GraphicalInt, host);
}
