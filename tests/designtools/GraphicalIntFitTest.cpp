// The graphical integrating fit window, driven as a user drives it: opened modally over a stand-in of the
// design tools, with real mouse and key events on its graph, boxes, buttons and menus.
#include "DialogDriving.h"
#include "FormGeometry.h"
#include "GraphData.h"
#include "Launcher.h"
#include "ProgramState.h"
#include "ScientificGraph.h"
#include "SpinButton.h"
#include "TestSupport.h"
#include "frmGraphicalIntFit.h"
#include "frmZarkin.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace corvane {
namespace {

namespace pt = platform::testing;
using test::shownIn;

// Time = row; CO 40 on rows 1 to 40 and 50 after; PV from 50 with y(i) = y(i - 1) + 0.02 (u(i - delay) - 45).
void loadStepData(int delay, short code, int n = 200) {
    // The window under test reads its data from this shared state, so it is filled before the
    // window opens. The routine writes columns 1 to 3 and the ranges; FitResults and columns 4 and
    // 5 keep whatever they held before.
    DesignToolsState& d = designTools();
    d.NumDataRows = static_cast<short>(n);
    d.ModelOrder = code;
    d.DataFileTitle = "step.txt";
    auto u = [](int i) { return i <= 40 ? 40.0 : 50.0; };
    // With delay 6 the PV falls 0.1 a row, 0.02 * (40 - 45), from 50 on row 1 to 45.5 on row 46.
    // Row 47 is the first to see u(41) = 50, and from there it rises 0.1 a row to 60.9 on row 200.
    double y = 50.0;
    d.DataPVMin = d.DataPVMax = y;
    for (int i = 1; i <= n; ++i) {
        // Row 1 keeps the starting value, and the range above is seeded with it. For rows up to
        // the delay, i - delay is zero or negative, which u() answers with 40, as if the CO had
        // stood there before the data began.
        if (i > 1)
            y += 0.02 * (u(i - delay) - 45.0);
        d.DesignData(i, 1) = i;
        d.DesignData(i, 2) = u(i);
        d.DesignData(i, 3) = y;
        d.DataPVMin = std::min(d.DataPVMin, y);
        d.DataPVMax = std::max(d.DataPVMax, y);
    }
    // Fixed rather than gathered in the loop: both levels occur as long as n is above 40, which
    // the default of 200 meets.
    d.DataCOMin = 40;
    d.DataCOMax = 50;
    d.DataTMin = 1;
    d.DataTMax = n;
}

// The plot surface is a child widget of the graph, and the mouse events must go to it. Positions
// given to press, moveTo and release are therefore in its coordinates.
QWidget* plotArea(frmGraphicalIntFit& w) { return w.Pesgo1().findChild<QWidget*>(QStringLiteral("GraphPlot")); }

// Looks the pixel up afresh at each call, so ask again after a drag or a recompute has moved the
// marks. A mark without a pixel fails the test and yields (0, 0); EXPECT is used because gtest
// allows ASSERT only in functions returning void.
QPoint markPoint(frmGraphicalIntFit& w, int index) {
    const auto at = w.Pesgo1().markPixel(index);
    EXPECT_TRUE(at.has_value()) << index;
    return at ? at->toPoint() : QPoint();
}

// Press, move and release are separate so that a test can look at the window's state in the middle
// of a drag.
void press(frmGraphicalIntFit& w, QPoint at) { QTest::mousePress(plotArea(w), Qt::LeftButton, Qt::NoModifier, at); }
void moveTo(frmGraphicalIntFit& w, QPoint at) { QTest::mouseMove(plotArea(w), at); }
void release(frmGraphicalIntFit& w, QPoint at) { QTest::mouseRelease(plotArea(w), Qt::LeftButton, Qt::NoModifier, at); }

QString nodesCaption(frmGraphicalIntFit& w) { return w.findChild<QPushButton*>(QStringLiteral("cmdNodes"))->text(); }

// ASSERT leaves this helper alone, not the test calling it: a missing button is reported, the
// click is skipped and the caller runs on.
void clickTool(frmGraphicalIntFit& w, const char* key) {
    QToolButton* b = w.toolbarButton(QString::fromLatin1(key));
    ASSERT_NE(b, nullptr) << key;
    QTest::mouseClick(b, Qt::LeftButton);
}

QAction* item(frmGraphicalIntFit& w, const QString& name) {
    QAction* a = w.menuItem(name);
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a;
}

// Every test gets a new fixture object, but the launcher, the design tools' state and the
// remembered window state are global. SetUp and TearDown therefore reset what the tests could pass
// on to each other through the launcher and the window, while the data is reloaded by each test
// with loadStepData.
class GraphicalIntFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        launcher().reset();
        registerGraphicalIntFit(launcher());
        owner.setObjectName(QStringLiteral("frmZarkin"));
        // PlacementOverTheDesignTools counts on these numbers: the fit window is expected 400
        // further right and down, at 1300 and 1000, in the same size.
        form::setOuterRectTw(owner, TwRect{900, 600, 11000, 8000});
        owner.show();
    }
    void TearDown() override {
        // A responder left over from a failed test would otherwise answer a window of the next
        // one.
        pt::clearResponders();
        // Puts back the state kept outside the window object, so that the next test's window
        // starts from defaults.
        graphicalFitWindow() = {};
        launcher().reset();
    }

    // Opens the window in the mode given; act runs while it is shown and must close it.
    void open(bool view, const std::function<void(frmGraphicalIntFit&)>& act) {
        // The responder has to be queued before the window opens, because the modal open below
        // does not return until the window has closed. It is found by object name, which is what
        // makes the cast to frmGraphicalIntFit valid. It holds act by reference, which is good for
        // the length of this call.
        pt::pushResponder(QStringLiteral("frmGraphicalIntFit"), [&](QWidget& w) {
            auto& f = static_cast<frmGraphicalIntFit&>(w);
            // Delivers events still waiting from the opening, so that act meets a window whose
            // layout has settled.
            QCoreApplication::sendPostedEvents();
            act(f);
        });
        // The callback counts acceptances instead of setting a flag, so a test can tell one Accept
        // from two as well as from none. The count runs on over several opens within one test.
        frmGraphicalIntFit::open(view, &owner, [this] { ++accepted; });
    }

    QWidget owner;
    int accepted = 0;
};

// Copies elements 1 to 15 under their own numbers, leaving index 0 at zero. Being a copy, it can
// be compared with a later one to show whether the stored row was touched.
std::array<double, 16> fitRow(int m) {
    std::array<double, 16> r{};
    for (int e = 1; e <= 15; ++e)
        r[static_cast<std::size_t>(e)] = designTools().FitResults(m, e);
    return r;
}

// The data has no noise, so the expected values follow from it. The PV slopes are -0.1 and +0.1 a
// row for CO 40 and 50: their difference 0.2 over the CO difference 10 gives K* = 0.02, and the
// slope is zero at CO 45, which is Uss.
TEST_F(GraphicalIntFitTest, FittingModeFindsTheDeadTimeAndAcceptWritesBothFits) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        EXPECT_EQ(w.windowTitle(), "Graphical Integrator Model Fit");
        EXPECT_EQ(test::text(w, "txtDT"), "6.00");
        EXPECT_EQ(test::text(w, "txtKpStar"), "0.0200");
        EXPECT_EQ(test::text(w, "txtUss"), "45.0");
        const plot::GraphData& g = w.Pesgo1().data();
        // Fatal, since the marks are indexed below and a shorter list would be read past its end.
        // The other tests use mark numbers up to 21, the last of these 22.
        ASSERT_EQ(g.marks.size(), 22u);
        EXPECT_TRUE(g.marksShown);
        // Node 0 on the PV of row 48 (graph point 47), node 4 on row 7.
        EXPECT_EQ(g.marks[0].x, 48.0);
        // The two nodes sit on different slopes: row 7 on the falling part, which ends at row 46,
        // and row 48 on the rising part.
        EXPECT_EQ(g.marks[4].x, 7.0);
        EXPECT_EQ(g.mainTitle, "Corvane: Unsteady State Integrating Model Fit");
        EXPECT_EQ(g.subtitleLines[0], "Model: FOPDT Integrating||File Name: step.txt");
        EXPECT_EQ(g.bottomLines[2], "|Integrator Gain (K*) = 0.0200, Dead Time (TD) = 6.00|");
        EXPECT_EQ(g.yAxis(0).label, "Process Variable");
        EXPECT_EQ(g.yAxis(1).label, "Manipulated Variable");
        EXPECT_FALSE(w.toolbarButton(QStringLiteral("Redo"))->isEnabled());
        // Item 7 is the exit of view mode; fitting mode leaves through Accept, item 6 or the close
        // box.
        EXPECT_FALSE(item(w, "mnuFileItem(7)")->isVisible());
        w.Pesgo1().replot();
        test::screenshot(w, QStringLiteral("nodes"));
        test::clickButton(w, QStringLiteral("cmdAccept"));
    });
    EXPECT_EQ(accepted, 1);
    // The row is chosen by the model code, 14 here, the same number loadStepData put into
    // ModelOrder.
    const auto r = fitRow(14);
    EXPECT_EQ(r[1], 0);
    for (int e : {2, 3, 6, 12})
        EXPECT_EQ(r[static_cast<std::size_t>(e)], 1) << e;
    for (int e : {7, 13})
        EXPECT_EQ(r[static_cast<std::size_t>(e)], 0) << e;
    // The fit is stored twice, six elements apart: 5 to 9 hold the same values as 11 to 15. The
    // gain goes in as 0.02 with a 1 in elements 6 and 12, the divisor that view mode applies when
    // it reads a fit back.
    EXPECT_NEAR(r[5], 0.02, 1e-12);
    EXPECT_NEAR(r[11], 0.02, 1e-12);
    EXPECT_NEAR(r[8], 45, 1e-9);
    EXPECT_NEAR(r[14], 45, 1e-9);
    EXPECT_EQ(r[9], 6.0);
    EXPECT_EQ(r[15], 6.0);
    EXPECT_NEAR(r[4], 0.0, 1e-18);
    for (int i = 1; i <= 200; ++i)
        ASSERT_EQ(designTools().DesignData(i, 5), designTools().DesignData(i, 4)) << i;
}

// With a delay of 1 each PV row follows from the CO one row before, which a model with zero dead
// time reproduces exactly. The gain is thus still 0.02, while both stored dead times, elements 9
// and 15, must be 0.
TEST_F(GraphicalIntFitTest, CodeThirteenHasNoDeadTimeControls) {
    loadStepData(1, 13);
    open(false, [&](frmGraphicalIntFit& w) {
        for (const char* name : {"txtDT", "picDT", "spnDT", "cmdRefit"})
            EXPECT_FALSE(shownIn(w, QString::fromLatin1(name))) << name;
        EXPECT_EQ(w.Pesgo1().data().bottomLines[2], "|Integrator Gain (K*) = 0.0200|");
        test::clickButton(w, QStringLiteral("cmdAccept"));
    });
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(designTools().FitResults(13, 9), 0.0);
    EXPECT_EQ(designTools().FitResults(13, 15), 0.0);
    EXPECT_NEAR(designTools().FitResults(13, 5), 0.02, 1e-12);
}

// The row is filled with 101 to 115, values this fit would not produce, so that any element
// written on the way out shows in the comparison.
TEST_F(GraphicalIntFitTest, RejectCloseBoxAndViewExitWriteNothing) {
    loadStepData(6, 14);
    DesignToolsState& d = designTools();
    for (int e = 1; e <= 15; ++e)
        d.FitResults(14, e) = 100 + e;
    const auto before = fitRow(14);
    // Both ways out of fitting mode that do not accept: the menu's item 6 and the close box. View
    // mode has its own exit, item 7, tried after them.
    const std::function<void(frmGraphicalIntFit&)> closes[] = {
        [](frmGraphicalIntFit& w) { item(w, "mnuFileItem(6)")->trigger(); },
        [](frmGraphicalIntFit& w) { w.close(); },
    };
    for (const auto& close : closes)
        open(false, close);
    open(true, [](frmGraphicalIntFit& w) { item(w, "mnuFileItem(7)")->trigger(); });
    EXPECT_EQ(accepted, 0);
    // Column 5 follows the model on show (its copy); the design tools rebuild it from the stored fit after a
    // close that stores nothing.
    EXPECT_EQ(fitRow(14), before);
}

// Nothing is fitted here: the numbers are put into the stored row by hand, and the window has to
// show them and build its curve from them.
TEST_F(GraphicalIntFitTest, ViewModeShowsTheStoredFitWithoutEditing) {
    loadStepData(6, 14);
    DesignToolsState& d = designTools();
    d.FitResults(14, 1) = 0;
    // The gain on show is element 5 over element 6, 0.06 / 3 = 0.02. A divisor other than 1
    // matters here: if it were ignored the box would read 0.0600.
    d.FitResults(14, 5) = 0.06;
    d.FitResults(14, 6) = 3; // K* = 0.02
    d.FitResults(14, 14) = 45;
    d.FitResults(14, 9) = 6;
    open(true, [&](frmGraphicalIntFit& w) {
        EXPECT_EQ(test::text(w, "txtKpStar"), "0.0200");
        EXPECT_EQ(test::text(w, "txtUss"), "45.0");
        EXPECT_EQ(test::text(w, "txtDT"), "6.00");
        EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("txtDT"))->isReadOnly());
        for (const char* name : {"spnDT", "cmdRefit", "cmdAccept", "cmdNodes"})
            EXPECT_FALSE(shownIn(w, QString::fromLatin1(name))) << name;
        EXPECT_TRUE(w.Pesgo1().data().marks.empty());
        // Even a search radius of 1000 pixels finds nothing, so a press in view mode has no node
        // to take hold of.
        EXPECT_EQ(w.Pesgo1().markAt(QPointF(100, 100), 1000), -1);
        EXPECT_FALSE(item(w, "mnuFileItem(5)")->isVisible());
        EXPECT_FALSE(item(w, "mnuFileItem(6)")->isVisible());
        EXPECT_TRUE(item(w, "mnuFileItem(7)")->isVisible());
        EXPECT_FALSE(w.toolbarButton(QStringLiteral("Undo"))->isVisibleTo(&w));
        EXPECT_FALSE(item(w, "mnuCustomize(1)")->isVisible());
        // The curve from the stored numbers: exact against the data (K* 0.02, Uss 45, six samples).
        EXPECT_NEAR(d.FitSSE, 0.0, 1e-18);
        // A release does nothing in view mode.
        const double before = d.DesignData(150, 4);
        // The -1 is a marker: the data on row 150 is 55.9, so a recomputed curve would overwrite
        // it with something far away. It must survive the press and release, and the old value
        // then goes back because the screenshot below draws this column.
        d.DesignData(150, 4) = -1;
        press(w, QPoint(200, 200));
        release(w, QPoint(200, 200));
        EXPECT_EQ(d.DesignData(150, 4), -1);
        d.DesignData(150, 4) = before;
        w.Pesgo1().replot();
        test::screenshot(w, QStringLiteral("view"));
        item(w, "mnuFileItem(7)")->trigger();
    });
}

TEST_F(GraphicalIntFitTest, LineTypeThickFromTheMenu) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        EXPECT_TRUE(w.lineTypeItem(0)->isChecked());
        item(w, "mnuLineArray(2)")->trigger();
        // The menu sets the type for all three curves at once, not just for the model's.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(w.Pesgo1().data().subsetLineType(s), plot::kLineThick) << s;
        EXPECT_EQ(w.Pesgo1().curvePenWidth(1), 3);
        // The line type items behave as one choice: the old check mark has to go when the new one
        // is set.
        EXPECT_FALSE(w.lineTypeItem(0)->isChecked());
        EXPECT_TRUE(w.lineTypeItem(2)->isChecked());
        w.close();
    });
}

TEST_F(GraphicalIntFitTest, PlacementOverTheDesignTools) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        const TwRect r = form::outerRectTw(w);
        EXPECT_NEAR(r.L, 1300, 15);
        EXPECT_NEAR(r.T, 1000, 15);
        EXPECT_NEAR(r.W, 11000, 15);
        EXPECT_NEAR(r.H, 8000, 15);
        w.close();
    });
    // Over a maximized owner the window takes the owner's left edge and size, without the offset
    // of 400 used above.
    owner.showMaximized();
    QCoreApplication::sendPostedEvents();
    // Read after the posted events have run, so that it is the maximized rectangle. It is measured
    // and not written as a number because it depends on the screen.
    const TwRect big = form::presentOuterRectTw(owner);
    open(false, [&](frmGraphicalIntFit& w) {
        const TwRect r = form::outerRectTw(w);
        EXPECT_NEAR(r.L, big.L, 15);
        EXPECT_NEAR(r.W, big.W, 15);
        EXPECT_NEAR(r.H, big.H, 15);
        w.close();
    });
}

TEST_F(GraphicalIntFitTest, SmallSizesKeepTheLayout) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        // Copied on purpose: geometry() returns a reference to the widget's live rectangle, and
        // holding that would compare the graph with itself.
        const QRect graphBefore = w.Pesgo1().geometry();
        const QRect accept = w.findChild<QPushButton*>(QStringLiteral("cmdAccept"))->geometry();
        // Parts tile downwards: tool bar, strip, graph.
        EXPECT_GE(w.Pesgo1().y(), w.control(QStringLiteral("pnlTop"))->geometry().bottom());
        // Each size is too small in one direction only, 6900 in width or 3500 in height, while the
        // other stays at the full 11000 by 8000. Either one alone must leave the layout as it was.
        for (const TwRect& small : {TwRect{0, 0, 6900, 8000}, TwRect{0, 0, 11000, 3500}}) {
            form::setOuterRectTw(w, small);
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(w.Pesgo1().geometry(), graphBefore);
            EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("cmdAccept"))->geometry(), accept);
        }
        // Counter-check: 9000 by 6000 is large enough in both directions, so the layout follows
        // again and the frozen sizes above were not just a layout that never moves.
        form::setOuterRectTw(w, TwRect{0, 0, 9000, 6000});
        QCoreApplication::sendPostedEvents();
        EXPECT_NE(w.Pesgo1().geometry(), graphBefore);
        w.close();
    });
}

// ---- Node editing -----------------------------------------------------------------------------------------

TEST_F(GraphicalIntFitTest, PressesSelectNodesHandlesOrNothing) {
    // The mark under the mouse and the node being dragged can have different numbers: mark 3 gives
    // node 1, mark 18 gives handle 17 and mark 21 gives handle 16. Marks 12 and 14 start no drag,
    // and their -1 is a filler that is not compared.
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        struct Case {
            int mark;
            bool drags;
            int node;
        };
        // The connector's start lies alone at the middle of slope line 2-3; a bar's end names its handle.
        const Case cases[] = {{12, false, -1}, {14, false, -1}, {3, true, 1}, {18, true, 17}, {21, true, 16}};
        for (const Case& c : cases) {
            const QPoint at = markPoint(w, c.mark);
            press(w, at);
            EXPECT_EQ(w.Dragging, c.drags) << c.mark;
            if (c.drags) {
                EXPECT_EQ(w.DragNode, c.node) << c.mark;
            }
            // Released on the spot where it was pressed, so that one case does not drag the marks
            // away before the next looks up its own.
            release(w, at);
            EXPECT_FALSE(w.Dragging);
        }
        w.close();
    });
}

TEST_F(GraphicalIntFitTest, DraggingMovesLabelsAndTheReleaseTheCurve) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        const DesignToolsState& d = designTools();
        QPushButton* refit = w.findChild<QPushButton*>(QStringLiteral("cmdRefit"));
        // Switched off by hand, so that finding it enabled after the release proves the release
        // did it.
        refit->setEnabled(false);
        const QString kBefore = test::text(w, "txtKpStar");
        // Column 4 is the model curve. Its value on row 190 tells whether the model was computed
        // again: it must hold still during the drag and change on the release, while the gain
        // label already follows the mouse.
        const double curveBefore = d.DesignData(190, 4);
        const QPoint from = markPoint(w, 1);
        press(w, from);
        moveTo(w, from + QPoint(0, -40));
        EXPECT_NE(test::text(w, "txtKpStar"), kBefore);
        EXPECT_EQ(d.DesignData(190, 4), curveBefore); // no model while dragging
        release(w, from + QPoint(0, -40));
        EXPECT_NE(d.DesignData(190, 4), curveBefore);
        EXPECT_TRUE(refit->isEnabled());
        // Past the left end of the time axis: 5 % of the range inside it; past the top of the PV axis alike.
        const plot::GraphData& g = w.Pesgo1().data();
        // The ranges are taken before the drag, and the limits are worked out from them: on an
        // axis from 0 to 200 a mark pulled out at the left would stop at 10.
        const double x0 = g.xAxis().manualMin, x1 = g.xAxis().manualMax;
        const double y0 = g.yAxis(0).manualMin, y1 = g.yAxis(0).manualMax;
        const QPoint node4 = markPoint(w, 4);
        press(w, node4);
        // Negative coordinates lie outside the plot widget, above and to the left, so this one
        // move tests both limits.
        moveTo(w, QPoint(-50, -50));
        EXPECT_NEAR(g.marks[4].x, x0 + 0.05 * (x1 - x0), 1e-9);
        EXPECT_NEAR(g.marks[4].y, y1 - 0.05 * (y1 - y0), 1e-9);
        release(w, QPoint(-50, -50));
        // A release without a drag recomputes too.
        refit->setEnabled(false);
        // There is no press before this one, so the recompute hangs on the release itself and not
        // on a drag being under way.
        release(w, QPoint(300, 300));
        EXPECT_TRUE(refit->isEnabled());
        w.close();
    });
}

TEST_F(GraphicalIntFitTest, HandlesFollowTheirRulesWhenDragged) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        const plot::GraphData& g = w.Pesgo1().data();
        // Handle 17 belongs to the slope line from node 0 to node 1 and may not pass the middle of
        // it. g refers to the live data, so the marks read after a drag are the moved ones.
        const double middle = (g.marks[0].x + g.marks[1].x) / 2;
        // Handle 17 dragged far right: held at the middle of its slope line.
        const QPoint h = markPoint(w, 17);
        press(w, h);
        moveTo(w, QPoint(plotArea(w)->width() - 20, h.y()));
        release(w, QPoint(plotArea(w)->width() - 20, h.y()));
        EXPECT_NEAR(g.marks[17].x, middle, 1e-9);
        // Snap To Data on: the height stays when it is held at the middle.
        item(w, "mnuDataItem(0)")->trigger();
        EXPECT_TRUE(w.SnapToData);
        const double y = g.marks[17].y;
        const QPoint h2 = markPoint(w, 17);
        press(w, h2);
        // This drag also goes 30 pixels up. With snapping on, a handle held at the middle keeps
        // its height, so y must be exactly the old value.
        moveTo(w, QPoint(plotArea(w)->width() - 20, h2.y() - 30));
        release(w, QPoint(plotArea(w)->width() - 20, h2.y() - 30));
        EXPECT_EQ(g.marks[17].y, y);
        // Switched off again, because the node drag below is meant to run without snapping.
        item(w, "mnuDataItem(0)")->trigger();
        EXPECT_FALSE(w.SnapToData);
        // Node 1 dragged left of the handle pulls it along in X.
        const QPoint n1 = markPoint(w, 1);
        // Four pixels right of node 0: the middle of the shortened line is then about two pixels
        // from node 0, left of where the handle stands, so the handle has to come along. Its
        // height must not change.
        const QPoint left(markPoint(w, 0).x() + 4, n1.y());
        press(w, n1);
        moveTo(w, left);
        release(w, left);
        // The middle is worked out anew here, since node 1 has moved and the value from the start
        // no longer applies.
        EXPECT_NEAR(g.marks[17].x, (g.marks[0].x + g.marks[1].x) / 2, 1e-9);
        EXPECT_EQ(g.marks[17].y, y);
        w.close();
    });
}

TEST_F(GraphicalIntFitTest, HideAndUnhideNodes) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        test::clickButton(w, QStringLiteral("cmdNodes"));
        // The ampersand marks the shortcut letter of a Qt button, so the comparison includes it.
        // It is H in both captions, and the same key works the button either way.
        EXPECT_EQ(nodesCaption(w), "Un&hide Nodes");
        EXPECT_FALSE(w.Pesgo1().data().marksShown);
        // A hidden mark still has a pixel, which markPoint relies on here, but markAt no longer
        // reports it, so it cannot be grabbed. After unhiding, the same point gives node 0 again.
        EXPECT_EQ(w.Pesgo1().markAt(QPointF(markPoint(w, 0)), 5), -1);
        w.Pesgo1().replot();
        test::screenshot(w, QStringLiteral("hidden"));
        test::clickButton(w, QStringLiteral("cmdNodes"));
        EXPECT_EQ(nodesCaption(w), "&Hide Nodes");
        EXPECT_EQ(w.Pesgo1().markAt(QPointF(markPoint(w, 0)), 5), 0);
        w.close();
    });
}

// ---- The dead-time box ------------------------------------------------------------------------------------

TEST_F(GraphicalIntFitTest, DeadTimeBoxRules) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        QLineEdit* dt = w.findChild<QLineEdit*>(QStringLiteral("txtDT"));
        dt->selectAll();
        // A lone minus sign is let through as the start of a number. The next digit makes it -2,
        // and the box turns the negative value into 0 at once, without waiting for Enter.
        QTest::keyClicks(dt, QStringLiteral("-"));
        EXPECT_EQ(dt->text(), "-");
        QTest::keyClicks(dt, QStringLiteral("2"));
        EXPECT_EQ(dt->text(), "0");
        // Above DataTMax (200): the range message naming the box, then "0.0" and the model with one sample.
        dt->selectAll();
        QTest::keyClicks(dt, QStringLiteral("250"));
        QString message;
        // Set up before the key that brings the message, because the message box is modal and
        // keyClick would not return without something to answer it.
        test::expectMessage(&message);
        QTest::keyClick(dt, Qt::Key_Return);
        EXPECT_TRUE(message.contains(QStringLiteral("Dead Time"))) << message.toStdString();
        EXPECT_EQ(dt->text(), "0.0");
        // Spin down from "0.0": "0".
        QTest::mouseClick(w.findChild<plot::SpinButton*>(QStringLiteral("spnDT"))->downArrow(), Qt::LeftButton);
        // The value stays at zero, since a dead time cannot go below it, but the arrow writes its
        // own text: "0" in place of the "0.0" left by the message.
        EXPECT_EQ(dt->text(), "0");
        QTest::mouseClick(w.findChild<plot::SpinButton*>(QStringLiteral("spnDT"))->upArrow(), Qt::LeftButton);
        EXPECT_EQ(dt->text(), "1.00");
        // Refit finds the six samples again.
        test::clickButton(w, QStringLiteral("cmdRefit"));
        EXPECT_EQ(dt->text(), "6.00");
        w.close();
    });
}

// The dead-time box holding the keys, its value selected as the window opened or a number half typed into it: an arrow
// of its spin button steps the value and leaves it wholly selected, as a spin box does, so the number typed next
// replaces the stepped value instead of running on after it (no "52.045"). Where a click beside the box (on a value
// caption) or on a button took the keys from the box, the arrow gives them back to it, its stepped value selected.
TEST_F(GraphicalIntFitTest, NumberTypedAfterAnArrowReplacesTheSteppedDeadTime) {
    struct Case {
        const char* half; // typed before the arrow; null: the value as the window opened with it selected
        bool up;
        const char* clicked = nullptr; // clicked between the typing and the arrow
    };
    const Case cases[] = {
        {nullptr, true},           {nullptr, false},        {"3", true}, {"9", false}, {"3", true, "txtKpStar"},
        {"4", false, "txtKpStar"}, {"2", false, "cmdNodes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.half ? "half typed" : "selected") + (c.up ? ", up" : ", down") +
                     (c.clicked ? std::string(", after a click on ") + c.clicked : std::string()));
        // Loaded again for each case, so that every window opens with the dead time found at 6.00,
        // whatever the case before did.
        loadStepData(6, 14);
        open(false, [&](frmGraphicalIntFit& w) {
            // Typed keys reach the focus widget of the active window, so the window must be active
            // before focus means anything.
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            auto* dt = w.findChild<QLineEdit*>(QStringLiteral("txtDT"));
            // The starting point all cases rest on: the box has the focus and its whole text is
            // selected, so the first key typed replaces 6.00.
            ASSERT_EQ(QApplication::focusWidget(), dt);
            ASSERT_EQ(dt->selectedText(), dt->text());
            // Keys and clicks go to the window and not straight to the box, so Qt hands them to
            // whichever widget has the focus. Sent to the box directly, they would arrive even
            // after it had lost the focus, and the test would miss that.
            if (c.half)
                for (const char* k = c.half; *k; ++k)
                    QTest::keyClick(w.windowHandle(), *k);
            if (c.clicked) {
                auto* beside = w.findChild<QWidget*>(QLatin1String(c.clicked));
                QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  beside->mapTo(&w, beside->rect().center()));
                // Makes sure the click did take the focus away; otherwise the arrow would have
                // nothing to give back.
                ASSERT_NE(QApplication::focusWidget(), dt);
            }
            const QString before = dt->text();
            auto* spin = w.findChild<plot::SpinButton*>(QStringLiteral("spnDT"));
            QToolButton* arrow = c.up ? spin->upArrow() : spin->downArrow();
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              arrow->mapTo(&w, arrow->rect().center()));
            ASSERT_NE(dt->text(), before) << "the arrow stepped nothing";
            ASSERT_EQ(QApplication::focusWidget(), dt);
            const QString stepped = dt->text();
            // Two digits, because the first replaces the selection and the second must follow it.
            // If the stepped value were not wholly selected, some of its digits would remain and
            // the text would not be 45.
            for (const char k : {'4', '5'})
                QTest::keyClick(w.windowHandle(), k);
            EXPECT_EQ(dt->text(), QStringLiteral("45")) << "stepped to \"" << stepped.toStdString() << "\"";
            w.close();
        });
    }
}

// Accept reads the dead-time box whole: a text that is not one number (pasted, say) is refused with the box's
// message and nothing is accepted.
TEST_F(GraphicalIntFitTest, AcceptRefusesADeadTimeThatIsNotANumber) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        // setText puts the text in without key events, as a paste would, so the rules applied to
        // typed keys do not come into it. The text begins with the valid number 2.5, which a
        // reader stopping at the second point would have accepted.
        w.findChild<QLineEdit*>(QStringLiteral("txtDT"))->setText(QStringLiteral("2.5.1"));
        QString message;
        test::expectMessage(&message);
        test::clickButton(w, QStringLiteral("cmdAccept"));
        EXPECT_EQ(message, QStringLiteral("The value you entered for the Dead Time is : 2.5.1\nThis is not a number."));
        // Checked while the window is still open after the refusal, and once more after closing,
        // which must not count as accepting either.
        EXPECT_EQ(accepted, 0);
        w.close();
    });
    EXPECT_EQ(accepted, 0);
}

// ---- View tools -------------------------------------------------------------------------------------------

TEST_F(GraphicalIntFitTest, RescaleTakesTheZoomedRangeOver) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        plot::ScientificGraph& g = w.Pesgo1();
        const QRect area = g.axisArea(0);
        // The box spans the middle half of the width but nearly the full height, so the zoom
        // narrows mainly the time axis, whose range is followed below.
        ASSERT_TRUE(
            g.zoomToBox(QRect(area.left() + area.width() / 4, area.top() + 5, area.width() / 2, area.height() - 10)));
        // Copied before the rescale, which ends zoom mode.
        const double zx0 = g.data().zoomMinX, zx1 = g.data().zoomMaxX;
        clickTool(w, "RescaleVert");
        EXPECT_FALSE(g.data().zoomMode);
        EXPECT_EQ(g.data().xAxis().manualMin, zx0);
        EXPECT_EQ(g.data().xAxis().manualMax, zx1);
        EXPECT_FALSE(g.data().yAxis(0).manualTicks); // no grid reset
        // The rescale made the zoomed range the axis range proper, so undoing the zoom has nothing
        // left to undo: all four limits drawn must stay as they are, not return to the full data.
        const double y0 = g.drawnMinY(0), y1 = g.drawnMaxY(0);
        clickTool(w, "UndoZoom");
        EXPECT_EQ(g.drawnMinX(), zx0);
        EXPECT_EQ(g.drawnMaxX(), zx1);
        EXPECT_EQ(g.drawnMinY(0), y0);
        EXPECT_EQ(g.drawnMaxY(0), y1);
        w.close();
    });
}

TEST_F(GraphicalIntFitTest, CopyPrintAndUndo) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        // Emptied first, so that an image found afterwards can only come from the Copy button.
        QApplication::clipboard()->clear();
        clickTool(w, "Copy");
        EXPECT_FALSE(QApplication::clipboard()->image().isNull());
        // Copying and printing may switch the graph to its output look for the moment; both must
        // leave the screen look in place when done.
        EXPECT_FALSE(w.Pesgo1().outputLook());
        const QString pdf = test::tempDir() + QStringLiteral("/graph.pdf");
        // A file from an earlier run would satisfy the size check below without anything having
        // been printed.
        QFile::remove(pdf);
        plot::ScientificGraph::graphPrinter().setOutputFormat(QPrinter::PdfFormat);
        // The print asks for the file and names it once printed.
        platform::testing::pushResponder(platform::testing::kPrinter, [&](QWidget& dlg) {
            // Accepted first and the printer set afterwards, so that nothing the dialog hands to
            // the printer on closing replaces the format and file name given here.
            static_cast<QDialog&>(dlg).accept();
            plot::ScientificGraph::graphPrinter().setOutputFormat(QPrinter::PdfFormat);
            plot::ScientificGraph::graphPrinter().setOutputFileName(pdf);
        });
        QString status;
        // Queued behind the print dialog's responder, in the order the two windows appear.
        platform::testing::expectMsgBox(&status);
        clickTool(w, "Print");
        EXPECT_TRUE(status.contains(QStringLiteral("graph.pdf"))) << status.toStdString();
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        EXPECT_EQ(plot::ScientificGraph::graphPrinter().pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_FALSE(w.Pesgo1().outputLook());
        // Undo after moving nodes: the automatic placement, K*, Uss and dead time again.
        const plot::GraphData& g = w.Pesgo1().data();
        // Kept as plain numbers, since g refers to the live marks and these two are compared after
        // the nodes have moved.
        const double x0 = g.marks[0].x, y1 = g.marks[1].y;
        const QPoint n1 = markPoint(w, 1);
        press(w, n1);
        moveTo(w, n1 + QPoint(-30, -30));
        release(w, n1 + QPoint(-30, -30));
        QLineEdit* dt = w.findChild<QLineEdit*>(QStringLiteral("txtDT"));
        // Changes the dead time as well as the node, so that a single Undo has to restore both: it
        // returns to the automatic placement and does not step back one change at a time.
        QTest::mouseClick(w.findChild<plot::SpinButton*>(QStringLiteral("spnDT"))->upArrow(), Qt::LeftButton);
        EXPECT_NE(test::text(w, "txtKpStar"), "0.0200");
        clickTool(w, "Undo");
        EXPECT_EQ(g.marks[0].x, x0);
        EXPECT_EQ(g.marks[1].y, y1);
        EXPECT_EQ(test::text(w, "txtKpStar"), "0.0200");
        EXPECT_EQ(test::text(w, "txtUss"), "45.0");
        EXPECT_EQ(dt->text(), "6.00");
        EXPECT_TRUE(w.isVisible());
        w.close();
    });
    // The printer is shared by all graphs; without clearing the name, a later print would still go
    // to this file.
    plot::ScientificGraph::graphPrinter().setOutputFileName(QString());
}

TEST_F(GraphicalIntFitTest, PlotOptionsEditTheGraphAndTheLineTypeMarks) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        // A second modal window inside the first: its responder is queued from within the outer
        // one, before the button that opens it is clicked.
        pt::pushResponder(QStringLiteral("CustomizePlotForGraphicalInt"), [&](QWidget& d) {
            EXPECT_EQ(d.parentWidget(), &w);
            QTest::mouseClick(d.findChild<QCheckBox*>(QStringLiteral("chkLineType(2)")), Qt::LeftButton);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnDone(0)")), Qt::LeftButton);
        });
        clickTool(w, "PlotOptions");
        // Nothing left waiting means the dialog really came up and ran the clicks above; had it
        // not, the responder would still be queued.
        EXPECT_EQ(pt::pendingResponders(), 0);
        // The choice was made in the dialog, yet the menu's check mark has to follow it, and the
        // title and result lines must come through the edit unchanged.
        EXPECT_TRUE(w.lineTypeItem(2)->isChecked());
        EXPECT_EQ(w.Pesgo1().data().subsetLineType(2), plot::kLineThick);
        EXPECT_EQ(w.Pesgo1().data().subtitleLines[0], "Model: FOPDT Integrating||File Name: step.txt");
        EXPECT_EQ(w.Pesgo1().data().bottomLines[2], "|Integrator Gain (K*) = 0.0200, Dead Time (TD) = 6.00|");
        w.close();
    });
}

TEST_F(GraphicalIntFitTest, RightClickPopsUpTheCustomizeMenu) {
    loadStepData(6, 14);
    open(false, [&](frmGraphicalIntFit& w) {
        // Both answers are prepared before the click, since the popup menu and the message it
        // leads to each wait for the user.
        pt::pushResponder(QStringLiteral("mnuCustomizeTitle"), pt::chooseMenuItem(QStringLiteral("Zoom")));
        QString message;
        test::expectMessage(&message);
        QTest::mousePress(plotArea(w), Qt::RightButton, Qt::NoModifier, QPoint(150, 150));
        QTest::mouseRelease(plotArea(w), Qt::RightButton, Qt::NoModifier, QPoint(150, 150));
        EXPECT_TRUE(message.startsWith(QStringLiteral("To use the zoom feature: "))) << message.toStdString();
        EXPECT_EQ(pt::pendingResponders(), 0);
        // The right button opens the menu and must not begin a node drag.
        EXPECT_FALSE(w.Dragging);
        w.close();
    });
}

TEST_F(GraphicalIntFitTest, DataWithoutTwoLevelsCloseAtOnce) {
    loadStepData(6, 14);
    // Constant CO leaves a single level, so there is no second slope to compare with. The range is
    // set to match, as the rows and DataCOMin and DataCOMax are stored separately.
    for (int i = 1; i <= 200; ++i)
        designTools().DesignData(i, 2) = 45;
    designTools().DataCOMin = designTools().DataCOMax = 45;
    QString message;
    test::expectMessage(&message);
    // Called directly and not through the fixture's open: the window closes before it is shown, so
    // a responder queued for it would never be used and would spoil the pending count below.
    frmGraphicalIntFit::open(false, &owner, [this] { ++accepted; });
    EXPECT_EQ(message, "Could not locate two distinct CO Values.");
    EXPECT_EQ(pt::pendingResponders(), 0);
    EXPECT_EQ(accepted, 0);
}

// A dead time half typed in the box is taken as Enter takes it before the arrow steps: a value past the data or one
// that is no number brings Enter's message, which takes the click (nothing steps), and leaves the box as Enter leaves
// it; a good value is stepped from.
TEST_F(GraphicalIntFitTest, ADeadTimeHalfTypedIsTakenAsEnterTakesItBeforeTheArrowSteps) {
    const struct {
        const char* typed;
        bool up;
        bool message;
    } cases[] = {{"900", true, true}, {".", false, true}, {"3", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Runs one case on fresh data and returns the text left in the box and the message seen.
        // With enterFirst the value goes through Enter first; without it the arrow has to do the
        // same taking over by itself.
        auto run = [&](bool enterFirst) {
            QString text, message;
            loadStepData(6, 14);
            open(false, [&](frmGraphicalIntFit& w) {
                w.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                auto* dt = w.findChild<QLineEdit*>(QStringLiteral("txtDT"));
                for (const char* k = c.typed; *k; ++k)
                    QTest::keyClick(w.windowHandle(), *k);
                if (c.message)
                    test::expectMessage(&message);
                if (enterFirst)
                    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
                // Where a message is due, the run with Enter leaves the arrow out: in the other
                // run the message uses up the click, so Enter alone is the right comparison. For
                // the good value 3 both runs step, one after Enter and one directly, and must end
                // on the same text.
                if (!enterFirst || !c.message) {
                    auto* spin = w.findChild<plot::SpinButton*>(QStringLiteral("spnDT"));
                    QToolButton* arrow = c.up ? spin->upArrow() : spin->downArrow();
                    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                      arrow->mapTo(&w, arrow->rect().center()));
                }
                text = dt->text();
                w.close();
            });
            return std::make_pair(text, message);
        };
        const auto entered = run(true), clicked = run(false);
        EXPECT_EQ(clicked.second, entered.second);
        // Comparing the two runs would also pass if neither showed a message, so its presence is
        // checked against the case itself.
        EXPECT_EQ(clicked.second.isEmpty(), !c.message);
        EXPECT_EQ(clicked.first, entered.first);
    }
}

} // namespace
} // namespace corvane
