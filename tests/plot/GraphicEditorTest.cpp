// The plot window as the graphical data editor, opened as the labelling grid opens it: a test host with typed
// grid rows, a recording recent-file function and a save chooser answered by the file responder. The editor is
// driven with real mouse moves, presses and keys; files are read back byte by byte.
#include "EntryClicks.h"
#include "FileChoosers.h"
#include "GeneralFunctions.h"
#include "ProgramState.h"
#include "RecentFiles.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "SpinButton.h"
#include "TestSupport.h"
#include "ZarPlot.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace corvane;
using namespace corvane::plot;
namespace pt = corvane::platform::testing;

namespace {

QString fmt(double v) { return QString::fromStdString(GeneralFunctions::FormatByMagnitude(v)); }

// Row i of the step test: time 10 + 2 i, CO 30 then 40 from row 10, PV 50 rising by 5 (1 - e^(-(i - 10) / 5)).
double timeOf(int i) { return 10 + 2 * i; }
double coOf(int i) { return i >= 10 ? 40 : 30; }
double pvOf(int i) { return i >= 10 ? 50 + 5 * (1 - std::exp(-(i - 10) / 5.0)) : 50; }

// The save dialog answered with an existing file whose replacement the user confirmed in the dialog.
pt::Responder replaceFile(const QString& path) {
    return [=](QWidget& w) {
        auto* dlg = qobject_cast<QFileDialog*>(&w);
        ASSERT_NE(dlg, nullptr);
        dlg->setOption(QFileDialog::DontConfirmOverwrite);
        dlg->selectFile(path);
        static_cast<QDialog*>(dlg)->accept();
    };
}

QString number(double v) { return QString::number(v, 'g', 17); }

class GraphicEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        releaseZarPlot();
        flush();
        pt::resetRecords();
        // The grid's columns: CO, time, PV (the editor must not depend on their order).
        for (int i = 0; i < 40; ++i)
            grid.push_back({number(coOf(i)), number(timeOf(i)), number(pvOf(i))});
        input = test::tempDir() + "/input.dat";
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("data\r\n");
        f.close();
        DesignToolsState& d = designTools();
        d.NumDataRows = 40;
        d.DataFilePath = input.toStdString();
        d.DataFileTitle = "input.dat";
    }
    void TearDown() override {
        releaseZarPlot();
        flush();
        EXPECT_EQ(pt::pendingResponders(), 0);
    }
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ZarPlot::EditorOpener opener() {
        ZarPlot::EditorOpener o;
        o.rowCount = [this] { return int(grid.size()); };
        o.columnCount = [] { return 3; };
        o.cellText = [this](int r, int c) { return grid[std::size_t(r)][c]; };
        o.ownerRect = [] { return TwRect{600, 500, 12000, 8000}; };
        o.updateRecentFiles = [this](const std::string& p) {
            recent.push_back(p);
            if (realRecent)
                RecentFileList::UpdateRecentFiles(p, false);
        };
        // As the grid binds it.
        o.chooseSavePath = [] {
            return VexloFunctions::chooseSavePath(existingZarPlot(), QStringLiteral("Save Bracketed Data"),
                                                  VexloFunctions::dataFileFilter(), QStringLiteral("dat"));
        };
        return o;
    }

    // The grid's graphical-editor command up to the modal showing; false when the set-up refused.
    bool setUp(short t = 2, short pv = 3, short co = 1) {
        ZarPlot& z = zarPlot();
        z.NewData = 0;
        z.PlotRequester = 3;
        if (!z.SetPlotForGEdit(t, pv, co, opener()))
            return false;
        z.AutoRescaleYAxes();
        return true;
    }
    // The whole command: the responder acts on the open editor, which it closes (by the close box unless it
    // closed it otherwise).
    void run(const std::function<void(ZarPlot&)>& act) {
        ASSERT_TRUE(setUp());
        ZarPlot& z = zarPlot();
        pt::pushResponder(QStringLiteral("ZarPlot"), [&](QWidget&) {
            z.Pesgo1().replot();
            act(z);
            if (z.isVisible())
                z.close();
        });
        platform::ShowModal(z);
    }

    // The command on a fresh editor, in front.
    void runFresh(const std::function<void(ZarPlot&)>& act) {
        releaseZarPlot();
        flush();
        run([&](ZarPlot& z) {
            z.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
            act(z);
        });
    }

    // Widget position of graph values on an axis.
    static QPoint at(ZarPlot& z, int axis, double x, double y) {
        ScientificGraph& g = z.Pesgo1();
        const QRect r = g.axisArea(axis);
        const double fx = (x - g.drawnMinX()) / (g.drawnMaxX() - g.drawnMinX());
        const double fy = (y - g.drawnMinY(axis)) / (g.drawnMaxY(axis) - g.drawnMinY(axis));
        return QPoint(int(std::lround(r.left() + fx * r.width())), int(std::lround(r.bottom() - fy * r.height())));
    }
    static QWidget* plotArea(ZarPlot& z) { return z.Pesgo1().plot(); }
    static void hover(ZarPlot& z, QPoint p) { QTest::mouseMove(plotArea(z), p); }
    static void drag(ZarPlot& z, QPoint from, QPoint to) {
        hover(z, from);
        QTest::mousePress(plotArea(z), Qt::LeftButton, {}, from);
        QTest::mouseMove(plotArea(z), to);
        QTest::mouseRelease(plotArea(z), Qt::LeftButton, {}, to);
    }
    static void key(ZarPlot& z, const char* k) {
        QTest::mouseClick(z.editorButton(QString::fromLatin1(k)), Qt::LeftButton);
    }
    static void enter(ZarPlot& z, int box, const QString& text) {
        QLineEdit* b = z.graphEditBox(box);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::vector<QStringList> grid;
    std::vector<std::string> recent;
    bool realRecent = false;
    QString input;
};

} // namespace

// ---- Set-up -----------------------------------------------------------------------------------------------------

TEST_F(GraphicEditorTest, SetUpRefusesColumnsRowsAndCellsItCannotGraph) {
    struct Case {
        short t, pv, co;
        int rows;
        int badRow; // -1: none
        const char* says;
    };
    const Case cases[] = {
        {0, 3, 1, 40, -1, "column 0"},
        {2, 4, 1, 40, -1, "column 4"},
        {2, 3, 1, 1, -1, "two rows"},
        {2, 3, 1, 40, 7, "Row 8 of column 3"},
    };
    for (const Case& c : cases) {
        designTools().NumDataRows = short(c.rows);
        auto saved = grid;
        if (c.badRow >= 0)
            grid[std::size_t(c.badRow)][2] = "n/a";
        QString text;
        pt::expectMsgBox(&text);
        EXPECT_FALSE(setUp(c.t, c.pv, c.co)) << c.says;
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.says))) << text.toStdString();
        grid = saved;
        releaseZarPlot();
        flush();
    }
}

TEST_F(GraphicEditorTest, SetUpShowsTheDataWithTheMarkersAtTheEnds) {
    designTools().NumDataRows = 30; // fewer than the grid's rows: 30 are graphed
    run([&](ZarPlot& z) {
        EXPECT_EQ(z.windowTitle(), "Corvane: Graphic Editor - [input.dat]");
        const GraphData& g = z.Pesgo1().data();
        ASSERT_EQ(g.points(), 30);
        EXPECT_FLOAT_EQ(g.x(0, 29), float(timeOf(29)));
        EXPECT_FLOAT_EQ(g.y(0, 12), float(pvOf(12)));
        EXPECT_FLOAT_EQ(g.y(1, 12), float(coOf(12)));
        EXPECT_EQ(g.mainTitle, "Corvane: Graphic Edit");
        ASSERT_EQ(g.vLines.size(), 2u);
        EXPECT_EQ(g.vLines[0].x, timeOf(0));
        EXPECT_EQ(g.vLines[1].x, timeOf(29));
        EXPECT_EQ(g.vLines[0].text, "Start");
        // The time axis over the data plus 1 % each side.
        EXPECT_DOUBLE_EQ(g.xAxis().manualMin, 10 - 0.58);
        EXPECT_DOUBLE_EQ(g.xAxis().manualMax, 68 + 0.58);
        EXPECT_EQ(z.graphEditBox(0)->text(), fmt(10));
        EXPECT_EQ(z.graphEditBox(1)->text(), fmt(68));
        EXPECT_EQ(z.graphEditBox(2)->text(), fmt(50));
        EXPECT_EQ(z.graphEditBox(3)->text(), fmt(30));
        for (const char* k : {"Crop", "Undo", "Redo"})
            EXPECT_FALSE(z.editorButton(k)->isEnabled()) << k;
        EXPECT_TRUE(z.editorButton("UndoZoom")->isEnabled());
        EXPECT_TRUE(z.control("picGEToolBar")->isVisible());
        EXPECT_FALSE(z.control("picToolBar")->isVisible());
        EXPECT_FALSE(z.menu("mnuVariables")->menuAction()->isVisible());
        EXPECT_TRUE(z.menuItem("mnuSaveAs")->isVisible());
        EXPECT_GT(z.pvStep(), 0.0);
        EXPECT_GT(z.coStep(), 0.0);
        // The editor stands 400 twips right of and below its opener, with its size.
        EXPECT_NEAR(form::outerRectTw(z).L, 1000, 15);
        z.Pesgo1().replot();
        test::screenshot(z, "setup");
    });
    EXPECT_EQ(zarPlot().NewData, 0); // closed unchanged: nothing handed back
}

// ---- Markers with the mouse ---------------------------------------------------------------------------------------

TEST_F(GraphicEditorTest, HoverPointersAndDragsOfTheMarkersAndLevelLines) {
    run([&](ZarPlot& z) {
        const GraphicEdit& e = z.graphicEdit();
        // Hovering the start marker: the sizing pointer, no zoom box.
        hover(z, at(z, 0, timeOf(0), 52));
        EXPECT_EQ(z.hoverMarker(), 0);
        EXPECT_EQ(z.Pesgo1().cursor().shape(), Qt::SizeHorCursor);
        EXPECT_FALSE(z.Pesgo1().zoomEnabled());
        hover(z, at(z, 0, 40, 52));
        EXPECT_EQ(z.hoverMarker(), -1);
        EXPECT_EQ(z.Pesgo1().cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(z.Pesgo1().zoomEnabled());
        // The start marker dragged past the end stops one point before it; the levels follow the start point.
        hover(z, at(z, 0, timeOf(0), 52));
        QTest::mousePress(plotArea(z), Qt::LeftButton, {}, at(z, 0, timeOf(0), 52));
        QTest::mouseMove(plotArea(z), at(z, 0, 40, 52));
        EXPECT_TRUE(z.dragging());
        EXPECT_TRUE(z.Pesgo1().data().vLines[0].dashed);
        EXPECT_EQ(e.start(), 15);
        z.Pesgo1().replot();
        test::screenshot(z, "dragging");
        QTest::mouseMove(plotArea(z), at(z, 0, 200, 52));
        QTest::mouseRelease(plotArea(z), Qt::LeftButton, {}, at(z, 0, 200, 52));
        EXPECT_FALSE(z.Pesgo1().data().vLines[0].dashed);
        EXPECT_EQ(e.start(), 38);
        EXPECT_EQ(e.yss(), pvOf(38));
        EXPECT_EQ(e.uss(), coOf(38));
        EXPECT_FALSE(z.dragging());
        EXPECT_TRUE(z.editorButton("Crop")->isEnabled());
        // Back to the start by the spin button, then the Yss line: hover shows the vertical pointer.
        for (int i = 0; i < 38; ++i)
            z.graphEditSpin(0)->downArrow()->click();
        ASSERT_EQ(e.start(), 0);
        const double along = timeOf(0) + 5 * z.timeStep();
        hover(z, at(z, 0, along, e.yss()));
        EXPECT_EQ(z.hoverMarker(), 2);
        EXPECT_EQ(z.Pesgo1().cursor().shape(), Qt::SizeVerCursor);
        // Above the PV axis: one step below the top of its range; into the CO area: one step above its bottom.
        const GraphAxis& pv = z.Pesgo1().data().yAxis(0);
        QPoint above = at(z, 0, along, pv.manualMax);
        above.ry() = z.Pesgo1().axisArea(0).top() - 3;
        drag(z, at(z, 0, along, e.yss()), above);
        EXPECT_DOUBLE_EQ(e.yss(), pv.manualMax - z.pvStep());
        drag(z, at(z, 0, along, e.yss()), at(z, 1, along, 35));
        EXPECT_DOUBLE_EQ(e.yss(), pv.manualMin + z.pvStep());
        // A right click opens the popup and never starts a drag.
        hover(z, at(z, 0, timeOf(0), 52));
        pt::pushResponder(QStringLiteral("mnuCustomize"), pt::chooseMenuItem(QString()));
        QTest::mousePress(plotArea(z), Qt::RightButton, {}, at(z, 0, timeOf(0), 52));
        QTest::mouseRelease(plotArea(z), Qt::RightButton, {}, at(z, 0, timeOf(0), 52));
        EXPECT_FALSE(z.dragging());
        QTest::mouseMove(plotArea(z), at(z, 0, 50, 52));
        EXPECT_EQ(e.start(), 0);
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::No)); // "Save Changes?"
    });
}

// ---- Boxes and spin buttons ---------------------------------------------------------------------------------------

TEST_F(GraphicEditorTest, TypedTimesPickTheNearestPointAndEveryStartMoveResetsTheLevels) {
    run([&](ZarPlot& z) {
        const GraphicEdit& e = z.graphicEdit();
        struct Case {
            int box;
            const char* text;
            int start, end;
        };
        const Case cases[] = {
            {1, "50", 0, 20},                      // exactly a point
            {0, "5", 0, 20},                       // before the first point
            {0, "13", 1, 20},                      // half-way between 12 and 14: the earlier
            {0, "13.1", 2, 20}, {1, "999", 2, 39}, // after the last point
            {0, "200", 38, 39},                    // beyond the end marker: one point before it
        };
        for (const Case& c : cases) {
            enter(z, c.box, c.text);
            EXPECT_EQ(e.start(), c.start) << c.text;
            EXPECT_EQ(e.end(), c.end) << c.text;
            EXPECT_EQ(e.yss(), pvOf(e.start())) << c.text;
            EXPECT_EQ(e.uss(), coOf(e.start())) << c.text;
        }
        // Spun onto the end marker, the start goes back one point; the end spun onto the start goes one after.
        z.graphEditSpin(0)->upArrow()->click();
        EXPECT_EQ(e.start(), 38);
        enter(z, 0, "10");
        enter(z, 1, "12");
        z.graphEditSpin(1)->downArrow()->click();
        EXPECT_EQ(e.end(), 1);
        // A text that is not a number is refused on Enter with its message, and the box restored.
        enter(z, 2, "52.5");
        EXPECT_EQ(e.yss(), 52.5);
        QString message;
        pt::expectMsgBox(&message);
        enter(z, 2, "-");
        EXPECT_EQ(message, "The value you entered for the Yss is : -\nThis is not a number.");
        EXPECT_EQ(z.graphEditBox(2)->text(), fmt(52.5));
        EXPECT_EQ(e.yss(), 52.5);
        // Crop: offered while a level differs from the first point or a marker is off the ends.
        enter(z, 1, "999");
        EXPECT_TRUE(z.editorButton("Crop")->isEnabled());
        enter(z, 2, "50");
        EXPECT_FALSE(z.editorButton("Crop")->isEnabled());
        z.graphEditSpin(3)->upArrow()->click();
        EXPECT_DOUBLE_EQ(e.uss(), 30 + z.coStep());
        EXPECT_TRUE(z.editorButton("Crop")->isEnabled());
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::No));
    });
}

// A number half typed in one box, then a click on the spin arrow of another: the half typed number is entered as a
// click beside the boxes enters it, and the arrow's box takes the keys with its stepped value selected, so that the
// number typed next replaces that value instead of running on after the first box's text. Both ways end alike: the
// editor and every box as after a click on a caption, the arrow and the same keys.
TEST_F(GraphicEditorTest, AnotherBoxsArrowTakesTheKeysAndLeavesTheTypedBoxAsAClickBesideDoes) {
    struct Case {
        int typedInto;
        const char* half;
        int arrowOf;
        bool up;
        const char* typed;
        int start, end;  // the markers' points at the end
        double yss, uss; // the levels at the end
    };
    const Case cases[] = {
        {2, "31", 1, true, "50", 0, 20, 31, 30},           // Yss, then the end time
        {0, "20", 3, false, "35", 5, 39, pvOf(5), 35},     // the start time, then Uss
        {3, "33", 0, true, "14", 2, 39, pvOf(2), coOf(2)}, // Uss, then the start time: a start move resets it
        {1, "60", 2, false, "52", 0, 25, 52, 30},          // the end time, then Yss
    };
    struct Outcome {
        QStringList boxes;
        int start = -1, end = -1;
        double yss = 0, uss = 0;
    };
    for (const Case& c : cases) {
        Outcome outcome[2];
        for (const bool beside : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 half typed in box %2, %3 the %4 arrow of box %5")
                             .arg(QLatin1String(c.half))
                             .arg(c.typedInto)
                             .arg(QLatin1String(beside ? "a click on a caption and" : "a click on"),
                                  QLatin1String(c.up ? "up" : "down"))
                             .arg(c.arrowOf)
                             .toStdString());
            runFresh([&](ZarPlot& z) {
                QWindow* window = z.windowHandle();
                test::clickCentre(z, *z.graphEditBox(c.typedInto));
                ASSERT_EQ(QApplication::focusWidget(), z.graphEditBox(c.typedInto));
                test::typeKeys(z, QLatin1String(c.half));
                if (beside)
                    test::clickCentre(z, *z.findChild<QWidget*>(QStringLiteral("Label2(0)")));
                SpinButton* spin = z.graphEditSpin(c.arrowOf);
                test::clickCentre(z, *(c.up ? spin->upArrow() : spin->downArrow()));
                QLineEdit* stepped = z.graphEditBox(c.arrowOf);
                ASSERT_EQ(QApplication::focusWidget(), stepped);
                EXPECT_EQ(stepped->selectedText(), stepped->text());
                test::typeKeys(z, QLatin1String(c.typed));
                EXPECT_EQ(stepped->text(), QLatin1String(c.typed));
                QTest::keyClick(window, Qt::Key_Return);
                Outcome& o = outcome[beside ? 0 : 1];
                for (int i = 0; i < 4; ++i)
                    o.boxes << z.graphEditBox(i)->text();
                const GraphicEdit& e = z.graphicEdit();
                o = {o.boxes, e.start(), e.end(), e.yss(), e.uss()};
                if (e.altered())
                    pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::No)); // "Save Changes?"
            });
        }
        EXPECT_EQ(outcome[1].boxes, outcome[0].boxes);
        for (const Outcome& o : outcome) {
            EXPECT_EQ(o.start, c.start);
            EXPECT_EQ(o.end, c.end);
            EXPECT_DOUBLE_EQ(o.yss, c.yss);
            EXPECT_DOUBLE_EQ(o.uss, c.uss);
        }
    }
}

// A number half typed in a box, then a click on that box's own arrow: the number is entered as Enter enters it, and
// the arrow steps from it; the editor and every box end as after the number, Enter and the arrow. A text the box
// refuses has its message on the press, which takes the click: nothing steps, and the box shows its value selected.
TEST_F(GraphicEditorTest, AValueHalfTypedInTheArrowsOwnBoxIsEnteredAndSteppedFrom) {
    struct Case {
        int box;
        const char* half;
        bool up;
        const char* refusal; // the message of the half typed text; null: none
    };
    const Case cases[] = {
        {2, "53", true, nullptr},  // Yss: 53 and a step up
        {1, "50", false, nullptr}, // the end time: the point at 50 (20) and one before
        {0, "20", true, nullptr},  // the start time: the point at 20 (5) and one after, the levels reset to it
        {3, "35", false, nullptr}, // Uss: 35 and a step down
        {2, "-", true, "The value you entered for the Yss is : -\nThis is not a number."},
    };
    struct Outcome {
        QStringList boxes;
        int start = -1, end = -1;
        double yss = 0, uss = 0, pvStep = 0, coStep = 0;
    };
    for (const Case& c : cases) {
        Outcome outcome[2];
        for (const bool entered : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 in box %3, its %4 arrow")
                             .arg(QLatin1String(c.half), QLatin1String(entered ? "entered" : "half typed"))
                             .arg(c.box)
                             .arg(QLatin1String(c.up ? "up" : "down"))
                             .toStdString());
            runFresh([&](ZarPlot& z) {
                QWindow* window = z.windowHandle();
                QLineEdit* b = z.graphEditBox(c.box);
                const QString shown = b->text();
                test::clickCentre(z, *b);
                ASSERT_EQ(QApplication::focusWidget(), b);
                test::typeKeys(z, QLatin1String(c.half));
                QString message;
                if (c.refusal)
                    pt::expectMsgBox(&message);
                // The message closed, the window is in front again.
                auto inFront = [&z] {
                    z.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&z));
                };
                if (entered) {
                    QTest::keyClick(window, Qt::Key_Return);
                    if (c.refusal)
                        inFront();
                }
                QToolButton* arrow = c.up ? z.graphEditSpin(c.box)->upArrow() : z.graphEditSpin(c.box)->downArrow();
                test::clickCentre(z, *arrow);
                EXPECT_EQ(message, QLatin1String(c.refusal ? c.refusal : ""));
                if (c.refusal && !entered)
                    inFront();
                ASSERT_EQ(QApplication::focusWidget(), b);
                EXPECT_EQ(b->selectedText(), b->text());
                if (c.refusal) {
                    EXPECT_FALSE(arrow->isDown());
                    QTest::qWait(arrow->autoRepeatDelay() + 3 * arrow->autoRepeatInterval());
                    if (!entered) {
                        EXPECT_EQ(b->text(), shown); // the arrow stepped nothing
                    }
                }
                Outcome& o = outcome[entered ? 0 : 1];
                for (int i = 0; i < 4; ++i)
                    o.boxes << z.graphEditBox(i)->text();
                const GraphicEdit& e = z.graphicEdit();
                o = {o.boxes, e.start(), e.end(), e.yss(), e.uss(), z.pvStep(), z.coStep()};
                if (e.altered())
                    pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::No)); // "Save Changes?"
            });
        }
        const Outcome& o = outcome[1];
        if (!c.refusal) {
            EXPECT_EQ(o.boxes, outcome[0].boxes);
        }
        const int start = c.box == 0 ? 6 : 0;
        EXPECT_EQ(o.start, start);
        EXPECT_EQ(o.end, c.box == 1 ? 19 : 39);
        EXPECT_DOUBLE_EQ(o.yss, c.box == 2 && !c.refusal ? 53 + o.pvStep : pvOf(start));
        EXPECT_DOUBLE_EQ(o.uss, c.box == 3 ? 35 - o.coStep : coOf(start));
    }
}

// One message per refusal: a start time that is no number, entered in the focused box, has its message once. The
// message takes the focus as on a desktop, and the box it leaves already shows the start time again, so leaving it
// enters nothing more.
TEST_F(GraphicEditorTest, ARefusedStartTimeHasOneMessage) {
    run([&](ZarPlot& z) {
        QApplication::setActiveWindow(&z);
        QLineEdit* b = z.graphEditBox(0);
        b->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(b->hasFocus());
        const QString before = b->text();
        const int start = z.graphicEdit().start();
        QString message;
        const pt::Responder answer = pt::answerMsgBox(platform::MsgResult::OK, &message);
        pt::pushResponder(pt::kMsgBox, [answer](QWidget& box) {
            QApplication::setActiveWindow(&box);
            answer(box);
        });
        enter(z, 0, "1,5");
        EXPECT_EQ(pt::pendingResponders(), 0);
        EXPECT_EQ(message, "The value you entered for the Start Time is : 1,5\nThis is not a number.");
        EXPECT_EQ(b->text(), before);
        EXPECT_EQ(z.graphicEdit().start(), start);
        QApplication::setActiveWindow(&z);
        b->clearFocus();
    });
}

// ---- Crop, undo, redo ------------------------------------------------------------------------------------------

TEST_F(GraphicEditorTest, CropUndoAndRedoThroughTheStrip) {
    run([&](ZarPlot& z) {
        const GraphicEdit& e = z.graphicEdit();
        const GraphData& g = z.Pesgo1().data();
        enter(z, 1, number(timeOf(20)));
        enter(z, 0, number(timeOf(5)));
        enter(z, 2, "49.5");
        key(z, "Crop");
        ASSERT_EQ(g.points(), 16);
        EXPECT_FLOAT_EQ(g.x(0, 0), float(timeOf(5)));
        EXPECT_FLOAT_EQ(g.y(0, 0), 49.5f);
        EXPECT_FLOAT_EQ(g.y(1, 0), float(coOf(5)));
        EXPECT_DOUBLE_EQ(g.xAxis().manualMin, timeOf(5) - 0.3);
        EXPECT_DOUBLE_EQ(g.xAxis().manualMax, timeOf(20) + 0.3);
        EXPECT_EQ(e.end(), 15);
        EXPECT_TRUE(z.editorButton("Undo")->isEnabled());
        EXPECT_FALSE(z.editorButton("Redo")->isEnabled());
        EXPECT_FALSE(z.editorButton("Crop")->isEnabled());
        z.Pesgo1().replot();
        test::screenshot(z, "cropped");
        key(z, "Undo");
        EXPECT_EQ(g.points(), 40);
        EXPECT_FLOAT_EQ(g.y(0, 0), float(pvOf(0)));
        EXPECT_FALSE(z.editorButton("Undo")->isEnabled());
        EXPECT_TRUE(z.editorButton("Redo")->isEnabled());
        key(z, "Redo");
        EXPECT_EQ(g.points(), 16);
        EXPECT_FLOAT_EQ(g.y(0, 0), 49.5f);
        EXPECT_FALSE(z.editorButton("Redo")->isEnabled());
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::No));
    });
    EXPECT_EQ(zarPlot().NewData, 0);
}

// ---- Save ------------------------------------------------------------------------------------------------------

TEST_F(GraphicEditorTest, SaveWritesTheBracketAndResetsTheHistory) {
    realRecent = true;
    const QString out = test::tempDir() + "/bracket.dat";
    run([&](ZarPlot& z) {
        enter(z, 1, number(timeOf(12)));
        enter(z, 0, number(timeOf(10)));
        enter(z, 2, "50.25");
        key(z, "Crop");
        pt::pushResponder(pt::kSaveFile, pt::chooseFile(out));
        key(z, "Save");
        EXPECT_EQ(read(out),
                  QByteArray("Corvane Version 3.7\r\nGraphical Editor Output\r\n\r\n"
                             "Time   Manipulated     Process\r\n"
                             "       Variable      Variable\r\n"
                             "30.0\t40.0\t50.25\r\n") +
                      QByteArray::fromStdString(GeneralFunctions::FormatDataFileValue(timeOf(11)) + "\t40.0\t" +
                                                GeneralFunctions::FormatDataFileValue(pvOf(11)) + "\r\n" +
                                                GeneralFunctions::FormatDataFileValue(timeOf(12)) + "\t40.0\t" +
                                                GeneralFunctions::FormatDataFileValue(pvOf(12))));
        const std::string full = QFileInfo(out).absoluteFilePath().toStdString();
        ASSERT_EQ(recent.size(), 1u);
        EXPECT_EQ(recent[0], full);
        ASSERT_FALSE(RecentFileList::GetRecentFiles().empty());
        EXPECT_EQ(RecentFileList::GetRecentFiles().front().path, full);
        EXPECT_FALSE(z.editorButton("Undo")->isEnabled());
        EXPECT_FALSE(z.editorButton("Redo")->isEnabled());
        EXPECT_EQ(z.windowTitle(), "Corvane: Graphic Edit - [bracket.dat]");
        EXPECT_TRUE(z.graphicEdit().saved());
    });
    // Saved and unchanged: handed back without a question, the data file switched to the saved one.
    ZarPlot& z = zarPlot();
    EXPECT_EQ(z.NewData, -1);
    EXPECT_EQ(z.GraphicallyEdited, -1);
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.NumDataRows, 3);
    EXPECT_EQ(d.NumDataCols, 3);
    EXPECT_EQ(d.TimeColumn, 1);
    EXPECT_EQ(d.COColumn, 2);
    EXPECT_EQ(d.PVColumn, 3);
    EXPECT_EQ(d.RawData(1, 1), 30.0);
    EXPECT_EQ(d.RawData(1, 2), 40.0);
    EXPECT_EQ(d.RawData(1, 3), 50.25);
    EXPECT_EQ(d.RawData(3, 1), timeOf(12));
    EXPECT_EQ(d.RawData(3, 2), coOf(12));
    EXPECT_EQ(d.RawData(3, 3), pvOf(12));
    EXPECT_EQ(d.DataFileTitle, "bracket.dat");
    EXPECT_EQ(d.DataFilePath, QFileInfo(out).absoluteFilePath().toStdString());
}

TEST_F(GraphicEditorTest, TheInputFileIsRefusedUnderAnySpellingAndFailuresChangeNothing) {
    const QString link = test::tempDir() + "/link.dat";
    ASSERT_TRUE(QFile::link(input, link));
    const QString plain = test::tempDir() + "/plain.txt";
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString out = test::tempDir() + "/ok.dat";
    run([&](ZarPlot& z) {
        enter(z, 0, number(timeOf(3)));
        key(z, "Crop");
        // The input file under another spelling: refused, and the chooser comes back.
        QString refusal;
        pt::pushResponder(pt::kSaveFile, replaceFile(link));
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::OK, &refusal));
        pt::pushResponder(pt::kSaveFile, pt::chooseFile(out));
        key(z, "Save");
        EXPECT_EQ(refusal, "The original input file may not be overwritten.\n\nPlease choose a different file name.");
        EXPECT_EQ(read(input), QByteArray("data\r\n"));
        EXPECT_TRUE(QFile::exists(out));
        EXPECT_TRUE(z.graphicEdit().saved());
        // Cancel: nothing changes.
        enter(z, 0, number(timeOf(5)));
        key(z, "Crop");
        pt::pushResponder(pt::kSaveFile, pt::cancelDialog());
        key(z, "Save");
        EXPECT_TRUE(z.editorButton("Undo")->isEnabled());
        EXPECT_FALSE(z.graphicEdit().saved());
        // A folder that cannot take the file: the drive message, no file, the history kept.
        QString failure;
        pt::pushResponder(pt::kSaveFile, pt::chooseFile(plain + "/out.dat"));
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::OK, &failure));
        key(z, "Save");
        EXPECT_TRUE(failure.endsWith("\nCannot save on the drive you have selected \n"
                                     "Make sure the drive is available before saving."))
            << failure.toStdString();
        EXPECT_FALSE(failure.startsWith("\n"));
        EXPECT_FALSE(QFile::exists(plain + "/out.dat"));
        EXPECT_TRUE(z.editorButton("Undo")->isEnabled());
        EXPECT_EQ(z.graphicEdit().historyTop(), 1);
        // Closed altered: the question; No hands nothing back.
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::No));
    });
    EXPECT_EQ(zarPlot().NewData, 0);
    EXPECT_EQ(designTools().DataFilePath, input.toStdString());
}

TEST_F(GraphicEditorTest, ClosingAskedAndAnsweredYesSavesAndHandsBack) {
    const QString out = test::tempDir() + "/closing.dat";
    run([&](ZarPlot& z) {
        enter(z, 1, number(timeOf(8)));
        QString question, title;
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::Yes, &question, &title));
        pt::pushResponder(pt::kSaveFile, pt::chooseFile(out));
        z.menuItem("mnuClose")->trigger();
        EXPECT_EQ(title, "Save Changes?");
        EXPECT_EQ(question,
                  "The data set has been altered since your last save.\n\nWould you like to save these new changes?");
    });
    EXPECT_EQ(zarPlot().NewData, -1);
    EXPECT_EQ(designTools().NumDataRows, 9);
    EXPECT_EQ(designTools().DataFileTitle, "closing.dat");
    EXPECT_TRUE(QFile::exists(out));
}

TEST_F(GraphicEditorTest, ClosedByCodeHandsNothingBack) {
    ASSERT_TRUE(setUp());
    ZarPlot& z = zarPlot();
    pt::pushResponder(QStringLiteral("ZarPlot"), [&](QWidget&) {
        enter(z, 1, number(timeOf(8)));
        z.reject();
    });
    platform::ShowModal(z);
    EXPECT_EQ(z.NewData, 0);
}

// ---- Print colours -----------------------------------------------------------------------------------------------

TEST_F(GraphicEditorTest, OutputDrawsTheMarkersBlackAndTheScreenKeepsThemYellow) {
    run([&](ZarPlot& z) {
        enter(z, 0, number(timeOf(5)));
        auto yellow = [](const QImage& img) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    n += c.red() > 200 && c.green() > 200 && c.blue() < 60;
                }
            return n;
        };
        const QImage output = z.Pesgo1().outputImage();
        const QImage screen = z.Pesgo1().plot()->toPixmap().toImage();
        EXPECT_EQ(yellow(output), 0);
        EXPECT_GT(yellow(screen), 100);
        EXPECT_GT(yellow(z.Pesgo1().plot()->toPixmap().toImage()), 100); // the screen look is back
        pt::pushResponder(pt::kMsgBox, pt::answerMsgBox(platform::MsgResult::No));
    });
}

// ---- Keys, tool tips and keyboard order ----------------------------------------------------------------------------

TEST_F(GraphicEditorTest, StripKeysToolTipsAndTabOrder) {
    run([&](ZarPlot& z) {
        struct Tip {
            const char* key;
            const char* tip;
            const char* button;
            const char* buttonTip;
        };
        for (const Tip& t :
             {Tip{"Save", "Save As", "btnSave_GE", " Save As "}, Tip{"Crop", "Crop", "btnCropData", " Crop "},
              Tip{"Undo", "Undo Crop", "btnGoBack", " Undo Crop "},
              Tip{"Redo", "Redo Crop", "btnGoForward", " Redo Crop "}}) {
            EXPECT_EQ(z.editorButton(t.key)->toolTip(), t.tip);
            EXPECT_EQ(z.control(t.button)->toolTip(), t.buttonTip);
        }
        // The plot options of the editor: the general dialog with two Y tabs.
        pt::pushResponder(QStringLiteral("CustomizePlot"), [](QWidget& d) {
            EXPECT_EQ(d.findChild<QTabWidget*>("CustomTab")->tabText(3), QString());
            QTest::mouseClick(d.findChild<QWidget*>("btnCancel"), Qt::LeftButton);
        });
        key(z, "PlotOptions");
        // "&Save As" runs the editor's save; a cancelled chooser changes nothing.
        pt::pushResponder(pt::kSaveFile, pt::cancelDialog());
        z.menuItem("mnuSaveAs")->trigger();
        EXPECT_FALSE(z.graphicEdit().saved());
        // Tab walks the level boxes; the time boxes are no tab stops.
        z.activateWindow();
        QApplication::setActiveWindow(&z);
        z.graphEditBox(2)->setFocus();
        QTest::keyClick(z.graphEditBox(2), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), z.graphEditBox(3));
        EXPECT_EQ(z.graphEditBox(0)->focusPolicy(), Qt::ClickFocus);
        EXPECT_EQ(z.graphEditBox(1)->focusPolicy(), Qt::ClickFocus);
    });
}
