// What every simulation window keeps on screen, at its launch size and maximized on a 1600 x 1200 screen, in each
// of its controller modes: every visible box, caption and picture of a schematic lies on its board, every caption
// has room for its text, every drawn line stays on the board, and the board lies inside the window's client area.
// Nothing drawn on a board touches the window's frame, no line runs through a caption's text, no control covers
// another's text, box or drawing, and every picture shows whole.
// The controller dialog opened over each window keeps its parts inside it in the same way, and the plot window
// each window opens writes nothing over anything else.
#include "EveryWindow.h"
#include "FormGeometry.h"
#include "LayoutChecks.h"
#include "Pictures.h"
#include "PlotLayoutChecks.h"
#include "Resources.h"
#include "SchematicBoard.h"
#include "Twips.h"
#include "WindowTables.h"
#include "ZarPlot.h"

#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QLineF>
#include <QMainWindow>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {
namespace {

enum class Size { Launch, Maximized };

struct LayoutCase {
    const char* name;
    const char* window; // a row of kWindows
    short type;         // the controller type every loop runs (CA::Manual: as the window opens)
    Size size;
    bool stripView = false; // the 2x2 process's strip-chart view instead of its model view
    int loops = 2;          // how many loops switch to `type` (the first ones)
    int feedForwardPx = 0;  // the feed-forward block by the controller at least this many pixels square (0: any)
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
std::string caseName(const ::testing::TestParamInfo<LayoutCase>& i) { return i.param.name; }

// The feed-forward block the gravity tanks and the jacketed reactors draw by their controller: 32 px square.
constexpr int kFeedForwardBlockPx = 32;

// The rows the screenshots showed cut first, then every window in each mode at both sizes.
const LayoutCase kCases[] = {
    {"GDTAutomaticSetPointOnBoard", "GDT", CA::PID, Size::Launch},
    {"GDTAutomaticSetPointOnBoardMaximized", "GDT", CA::PID, Size::Maximized},
    {"HeatExAutomaticSetPointArrowOnBoard", "HeatEx", CA::PID, Size::Launch},
    {"MimoModelViewPVCaptionOnBoard", "Mimo", CA::Manual, Size::Launch},
    {"MimoModelViewPVCaptionOnBoardMaximized", "Mimo", CA::Manual, Size::Maximized},
    {"MimoStripViewBoardInWindow", "Mimo", CA::Manual, Size::Launch, true},
    {"MimoStripViewBoardInWindowMaximized", "Mimo", CA::Manual, Size::Maximized, true},
    {"DistillationDMCSetPointArrowsInWindow", "Distillation", CA::DMC, Size::Launch},
    {"DistillationSchematicInWindow", "Distillation", CA::Manual, Size::Launch},
    {"FourTanksBoardOnItsDesk", "FourTanks", CA::Manual, Size::Launch},
    {"FourTanksOutletArrowClearOfTheFrame", "FourTanks", CA::Manual, Size::Launch},
    {"GDTSetPointArrowClearOfTheFrame", "GDT", CA::PID, Size::Launch},
    {"GDTOutputWireClearOfTheDisturbanceCaption", "GDT", CA::PID, Size::Launch},
    {"FurnaceBurnerLineClearOfTheMinimumRatioCaption", "Furnace", CA::PID, Size::Launch},
    {"MimoModelViewBelowTheToolbarAboveTheStatusBar", "Mimo", CA::Manual, Size::Launch},
    {"DAPAutomaticSetPointBoxClearOfTheControllerButton", "DAP", CA::PID, Size::Launch},
    {"GDTFeedForwardPictureClearOfTheCaptions", "GDT", CA::PIDFeedForward, Size::Launch, false, 2, kFeedForwardBlockPx},
    {"GDTFeedForwardPictureClearOfTheCaptionsMaximized", "GDT", CA::PIDFeedForward, Size::Maximized, false, 2,
     kFeedForwardBlockPx},
    {"CascadeSecondaryWiresClearOfItsBubble", "Cascade", CA::PID, Size::Launch},
    {"CSTRFeedForwardBlockFullSize", "CSTR", CA::PIDFeedForward, Size::Launch, false, 2, kFeedForwardBlockPx},
    {"CSTRFeedForwardBlockFullSizeMaximized", "CSTR", CA::PIDFeedForward, Size::Maximized, false, 2,
     kFeedForwardBlockPx},
    {"CascadeFeedForwardBlockFullSize", "Cascade", CA::PIDFeedForward, Size::Launch, false, 1, kFeedForwardBlockPx},
    {"FurnaceFeedForward", "Furnace", CA::PIDFeedForward, Size::Launch},
    {"HeatExFeedForward", "HeatEx", CA::PIDFeedForward, Size::Launch},
    {"PumpTankFeedForward", "PumpTank", CA::PIDFeedForward, Size::Launch},
    {"DAPFeedForward", "DAP", CA::PIDFeedForward, Size::Launch},
    {"GDTManual", "GDT", CA::Manual, Size::Launch},
    {"GDTManualMaximized", "GDT", CA::Manual, Size::Maximized},
    {"GDTDMC", "GDT", CA::DMC, Size::Launch},
    {"HeatExManual", "HeatEx", CA::Manual, Size::Launch},
    {"HeatExManualMaximized", "HeatEx", CA::Manual, Size::Maximized},
    {"HeatExAutomaticMaximized", "HeatEx", CA::PID, Size::Maximized},
    {"PumpTankManual", "PumpTank", CA::Manual, Size::Launch},
    {"PumpTankAutomatic", "PumpTank", CA::PID, Size::Launch},
    {"PumpTankAutomaticMaximized", "PumpTank", CA::PID, Size::Maximized},
    {"CSTRManual", "CSTR", CA::Manual, Size::Launch},
    {"CSTRAutomatic", "CSTR", CA::PID, Size::Launch},
    {"CSTRAutomaticMaximized", "CSTR", CA::PID, Size::Maximized},
    {"CascadeManual", "Cascade", CA::Manual, Size::Launch},
    {"CascadeAutomatic", "Cascade", CA::PID, Size::Launch},
    {"CascadeAutomaticMaximized", "Cascade", CA::PID, Size::Maximized},
    {"FurnaceManual", "Furnace", CA::Manual, Size::Launch},
    {"FurnaceAutomatic", "Furnace", CA::PID, Size::Launch},
    {"FurnaceAutomaticMaximized", "Furnace", CA::PID, Size::Maximized},
    {"FourTanksManualMaximized", "FourTanks", CA::Manual, Size::Maximized},
    {"FourTanksAutomatic", "FourTanks", CA::PID, Size::Launch},
    {"FourTanksDMC", "FourTanks", CA::DMC, Size::Launch},
    {"DistillationAutomatic", "Distillation", CA::PID, Size::Launch},
    {"DistillationDMCMaximized", "Distillation", CA::DMC, Size::Maximized},
    {"DAPManual", "DAP", CA::Manual, Size::Launch},
    {"DAPAutomatic", "DAP", CA::PID, Size::Launch},
    {"DAPAutomaticMaximized", "DAP", CA::PID, Size::Maximized},
    {"MimoAutomatic", "Mimo", CA::PID, Size::Launch},
    {"MimoDMC", "Mimo", CA::DMC, Size::Launch},
    {"MimoDMCMaximized", "Mimo", CA::DMC, Size::Maximized},
};

// A board's lines stay on it; the board lies inside its desk, and the desk inside the window's client area.
void checkBoard(const QMainWindow& w, const SchematicBoard& b, QStringList& faults) {
    const TwRect own = toTwRect(b.rect().adjusted(-kSlackPx, -kSlackPx, kSlackPx, kSlackPx));
    const auto on = [&own](double x, double y) {
        return x >= own.L && x <= own.L + own.W && y >= own.T && y <= own.T + own.H;
    };
    for (const BoardLine& l : b.lines()) {
        if (l.visible && !(on(l.X1, l.Y1) && on(l.X2, l.Y2)))
            faults << QStringLiteral("line %1 (%2, %3)-(%4, %5) off the board (%6 x %7)")
                          .arg(l.name)
                          .arg(l.X1)
                          .arg(l.Y1)
                          .arg(l.X2)
                          .arg(l.Y2)
                          .arg(own.W)
                          .arg(own.H);
    }
    const QWidget* central = w.centralWidget();
    const QRect client = central->rect();
    const QRect board(b.mapTo(central, QPoint(0, 0)), b.size());
    QRect shown = client;
    for (const QWidget* p = b.parentWidget(); p && p != central; p = p->parentWidget())
        shown &= QRect(p->mapTo(central, QPoint(0, 0)), p->size());
    if (!shown.adjusted(-kSlackPx, -kSlackPx, kSlackPx, kSlackPx).contains(board))
        faults << QStringLiteral("board at (%1, %2) %3 x %4 beyond what shows of it, (%5, %6) %7 x %8")
                      .arg(board.x())
                      .arg(board.y())
                      .arg(board.width())
                      .arg(board.height())
                      .arg(shown.x())
                      .arg(shown.y())
                      .arg(shown.width())
                      .arg(shown.height());
}

// A line as the board paints it, in board pixels: the pen's width across it, flat ends along it.
QLineF centreLine(const BoardLine& l) {
    return QLineF(twips::toPixels(l.X1), twips::toPixels(l.Y1), twips::toPixels(l.X2), twips::toPixels(l.Y2));
}
QRectF painted(const BoardLine& l) {
    const QLineF c = centreLine(l);
    const double half = l.widthPx / 2.0;
    const QRectF r = QRectF(c.p1(), c.p2()).normalized();
    if (c.dx() == 0.0)
        return r.adjusted(-half, 0, half, 0);
    if (c.dy() == 0.0)
        return r.adjusted(0, -half, 0, half);
    return r.adjusted(-half, -half, half, half);
}

// What a board shows, in board pixels: each visible control's shown part (a caption its text) and each visible line.
struct Drawn {
    QString name;
    QRect rect;
};
std::vector<Drawn> drawnOn(const SchematicBoard& b) {
    std::vector<Drawn> d;
    for (QObject* o : b.children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && c->isVisibleTo(&b) && !c->size().isEmpty()) {
            bool fits = true;
            d.push_back({nameOf(c), shownPart(*c, fits).translated(c->pos())});
        }
    for (const BoardLine& l : b.lines())
        if (l.visible)
            d.push_back({l.name, painted(l).toAlignedRect()});
    return d;
}

// Nothing drawn on the board touches the window's frame: a pipe, an arrowhead or a caption keeps a few pixels clear
// of the edges of the client area, and none lies under the toolbar or the status bar.
constexpr int kEdgeClearPx = 3;
void checkClearOfEdges(const QMainWindow& w, const SchematicBoard& b, QStringList& faults) {
    const QWidget* central = w.centralWidget();
    const QRect shown = central->rect();
    const QRect clear = shown.adjusted(kEdgeClearPx, kEdgeClearPx, -kEdgeClearPx, -kEdgeClearPx);
    const QPoint at = b.mapTo(central, QPoint(0, 0));
    // The toolbar and the status bar lie over the schematic's panel: nothing drawn goes under them.
    QRect open = clear;
    if (const auto* bar = central->findChild<QWidget*>(QStringLiteral("Toolbar1"), Qt::FindDirectChildrenOnly))
        open.setTop(std::max(open.top(), bar->geometry().bottom() + 1));
    if (const auto* bar = central->findChild<QWidget*>(QStringLiteral("picStatusBar"), Qt::FindDirectChildrenOnly))
        open.setBottom(std::min(open.bottom(), bar->geometry().top() - 1));
    for (const Drawn& d : drawnOn(b)) {
        const QRect r = d.rect.translated(at);
        const QString where =
            QStringLiteral("%1 at (%2, %3) %4 x %5").arg(d.name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        if (!clear.contains(r))
            faults << where + QStringLiteral(" touches the edge of the window's client area, %1 x %2")
                                  .arg(shown.width())
                                  .arg(shown.height());
        else if (!open.contains(r))
            faults << where + QStringLiteral(" lies under the toolbar or the status bar (%1 to %2)")
                                  .arg(open.top())
                                  .arg(open.bottom());
    }
}

// Whether the segment p-q passes through the inside of the rectangle r (Liang-Barsky clipping).
bool crosses(QPointF p, QPointF q, const QRectF& r) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = q.x() - p.x(), dy = q.y() - p.y();
    const double pk[] = {-dx, dx, -dy, dy};
    const double qk[] = {p.x() - r.left(), r.right() - p.x(), p.y() - r.top(), r.bottom() - p.y()};
    for (int i = 0; i < 4; ++i) {
        if (pk[i] == 0.0) {
            if (qk[i] <= 0.0)
                return false;
            continue;
        }
        const double t = qk[i] / pk[i];
        if (pk[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

// No line drawn on the board runs through the text of a caption on it or touches it from the side: a line keeps a
// pixel clear of the left and right of the box the text's lines take (whose height holds the font's leading
// already, so a pipe may run just under a caption).
void checkLinesClearOfCaptions(const SchematicBoard& b, QStringList& faults) {
    for (QObject* o : b.children()) {
        auto* c = qobject_cast<QLabel*>(o);
        if (!c || !c->isVisibleTo(&b) || c->text().trimmed().isEmpty() || !c->pixmap().isNull())
            continue;
        bool fits = true;
        const QRect text = shownPart(*c, fits).translated(c->pos());
        const QRectF keepOut = QRectF(text).adjusted(-1, 0, 1, 0);
        for (const BoardLine& l : b.lines()) {
            if (!l.visible)
                continue;
            const QLineF line = centreLine(l);
            const bool axial = line.dx() == 0.0 || line.dy() == 0.0;
            const double half = l.widthPx / 2.0;
            if (axial ? painted(l).intersects(keepOut)
                      : crosses(line.p1(), line.p2(), keepOut.adjusted(-half, -half, half, half)))
                faults << QStringLiteral("line %1 (%2, %3)-(%4, %5) runs through the caption %6 \"%7\" (text at "
                                         "(%8, %9) %10 x %11 px)")
                              .arg(l.name)
                              .arg(l.X1)
                              .arg(l.Y1)
                              .arg(l.X2)
                              .arg(l.Y2)
                              .arg(nameOf(c), c->text())
                              .arg(text.x())
                              .arg(text.y())
                              .arg(text.width())
                              .arg(text.height());
        }
    }
}

// Nothing on the board covers what another control shows: no pixel is drawn by a caption, a box or a button and by
// any other control (a caption by what its text inks, a box or a button by its whole box less a pixel for rounding,
// a picture, a drawn wire or a gauge by what it inks: the pixels of its grab unlike its background). Pictures
// may meet pictures (an arrow's tip meets its block).
struct Face {
    QWidget* control;
    QRect rect; // in board pixels: the whole box of a box or a button, else the box around the ink
    Ink ink;    // null for a box or a button
    bool text;  // a caption, a box or a button
    bool draws(int x, int y) const {
        return ink.image.isNull() ? rect.contains(x, y) : ink.inked(x - control->x(), y - control->y());
    }
};
std::vector<Face> facesOn(const SchematicBoard& b) {
    std::vector<Face> faces;
    for (QObject* o : b.children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow() || !c->isVisibleTo(&b) || c->size().isEmpty())
            continue;
        bool holds = false;
        for (QObject* k : c->children())
            if (auto* kw = qobject_cast<QWidget*>(k); kw && !kw->isWindow() && kw->isVisibleTo(&b))
                holds = true;
        if (holds)
            continue;
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c)) {
            faces.push_back({c, c->geometry().adjusted(kSlackPx, kSlackPx, -kSlackPx, -kSlackPx), Ink(), true});
            continue;
        }
        const auto* l = qobject_cast<const QLabel*>(c);
        Ink ink = inkImageOf(*c, true);
        if (!ink.box.isEmpty())
            faces.push_back({c, ink.box.translated(c->pos()), std::move(ink),
                             l && l->pixmap().isNull() && !l->text().trimmed().isEmpty()});
    }
    return faces;
}
void checkNothingCovered(const SchematicBoard& b, QStringList& faults) {
    const std::vector<Face> faces = facesOn(b);
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            const Face& f = faces[i];
            const Face& g = faces[j];
            const QRect both = f.rect & g.rect;
            if (!(f.text || g.text) || both.isEmpty())
                continue;
            bool met = false;
            for (int y = both.top(); y <= both.bottom() && !met; ++y)
                for (int x = both.left(); x <= both.right() && !met; ++x)
                    met = f.draws(x, y) && g.draws(x, y);
            if (met)
                faults << QStringLiteral("%1 at (%2, %3) %4 x %5 and %6 at (%7, %8) %9 x %10 cover each other")
                              .arg(nameOf(f.control))
                              .arg(f.rect.x())
                              .arg(f.rect.y())
                              .arg(f.rect.width())
                              .arg(f.rect.height())
                              .arg(nameOf(g.control))
                              .arg(g.rect.x())
                              .arg(g.rect.y())
                              .arg(g.rect.width())
                              .arg(g.rect.height());
        }
}

// A picture shows whole: its panel holds the picture at the picture's own size (the panel's size in twips is
// rounded down from the picture's, so it may come out a pixel short).
constexpr int kPictureSlackPx = 2;
void checkPicturesWhole(const SchematicBoard& b, QStringList& faults) {
    for (PicturePanel* p : b.findChildren<PicturePanel*>()) {
        const platform::PictureInfo* info = platform::picture(p->pictureNumber());
        if (!p->isVisibleTo(&b) || !info)
            continue;
        const QSize room = p->contentsRect().size();
        if (std::abs(room.width() - info->widthPx) > kPictureSlackPx ||
            std::abs(room.height() - info->heightPx) > kPictureSlackPx)
            faults << QStringLiteral("%1 shows picture %2 (%3 x %4) on %5 x %6")
                          .arg(nameOf(p))
                          .arg(p->pictureNumber())
                          .arg(info->widthPx)
                          .arg(info->heightPx)
                          .arg(room.width())
                          .arg(room.height());
    }
}

QStringList windowFaults(const QMainWindow& w) {
    QStringList faults;
    for (const SchematicBoard* b : w.findChildren<SchematicBoard*>()) {
        if (!b->isVisibleTo(&w))
            continue;
        checkBoard(w, *b, faults);
        checkInside(*b, faults);
        checkClearOfEdges(w, *b, faults);
        checkLinesClearOfCaptions(*b, faults);
        checkNothingCovered(*b, faults);
        checkPicturesWhole(*b, faults);
    }
    return faults;
}

// The screen's whole 1600 x 1200 as the window manager gives it to a maximized window (the offscreen screen of
// the tests is smaller, so the maximized window is then given that size).
void maximize(QWidget& w) {
    form::applyState(w, FormState::Maximized);
    QCoreApplication::processEvents();
    const QRect frame = w.frameGeometry();
    const QRect inner = w.geometry();
    w.setGeometry(QRect(inner.x() - frame.x(), inner.y() - frame.y(), 1600 - (frame.width() - inner.width()),
                        1200 - (frame.height() - inner.height())));
    QCoreApplication::processEvents();
}

class EveryWindowLayout : public EveryWindowFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EveryWindowLayout, EverythingOnItsBoardAndTheBoardInTheWindow) {
    const LayoutCase& c = GetParam();
    SimulationWindow& win = openRow(opening(c.window));
    QStringList dialogFaults;
    if (c.type != CA::Manual) {
        for (int i = 0; i < (c.type == CA::DMC ? 1 : c.loops) && win.controllerButton(i); ++i) {
            platform::testing::pushResponder(QStringLiteral("ControllerDesign"), [&, type = c.type](QWidget& dlg) {
                checkInside(dlg, dialogFaults);
                chooseType(dlg, type);
                clickButton(dlg, "DoneBtn");
            });
            QTest::mouseClick(win.controllerButton(i), Qt::LeftButton);
        }
    }
    QMainWindow* w = &win;
    if (c.stripView)
        w = &strip();
    if (c.size == Size::Maximized)
        maximize(*w);
    QCoreApplication::processEvents();
    QStringList faults = windowFaults(*w) + dialogFaults;
    if (c.feedForwardPx > 0) {
        const auto* ff = w->findChild<QWidget*>(QStringLiteral("imgFeedForward2"));
        if (!ff || !ff->isVisibleTo(w) || ff->width() < c.feedForwardPx || ff->height() < c.feedForwardPx)
            faults << QStringLiteral("the feed-forward block is %1 x %2, not %3 px square")
                          .arg(ff && ff->isVisibleTo(w) ? ff->width() : 0)
                          .arg(ff && ff->isVisibleTo(w) ? ff->height() : 0)
                          .arg(c.feedForwardPx);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    if (!faults.isEmpty() || qEnvironmentVariableIsSet("CORVANE_SCREENSHOTS"))
        screenshot(*w);
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowLayout, ::testing::ValuesIn(kCases), caseName);

// The run's history as the window's Plot key hands it to the plot window, in the controller mode of the row: at
// the plot window's launch size and at the whole screen nothing it writes overprints and every axis title shows
// whole.
struct PlotCase {
    const char* name;
    const char* window;
    short type;
};
void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }
std::string plotCaseName(const ::testing::TestParamInfo<PlotCase>& i) { return i.param.name; }

const PlotCase kPlotCases[] = {
    {"DistillationDMC", "Distillation", CA::DMC},
    {"DistillationPID", "Distillation", CA::PID},
    {"FourTanksDMC", "FourTanks", CA::DMC},
    {"FourTanksPID", "FourTanks", CA::PID},
    {"CascadePID", "Cascade", CA::PID},
    {"FurnacePID", "Furnace", CA::PID},
    {"GDTPID", "GDT", CA::PID},
    {"DAPPID", "DAP", CA::PID},
};

class EveryWindowPlotLayout : public EveryWindowFixture, public ::testing::WithParamInterface<PlotCase> {
  protected:
    void TearDown() override {
        plot::releaseZarPlot();
        EveryWindowFixture::TearDown();
    }
};

TEST_P(EveryWindowPlotLayout, NothingOverprintedAndEveryAxisTitleWhole) {
    const PlotCase& c = GetParam();
    SimulationWindow& win = openRow(opening(c.window));
    for (int i = 0; i < (c.type == CA::DMC ? 1 : 2) && win.controllerButton(i); ++i)
        switchLoop(i, c.type);
    ticks(200);
    QStringList faults;
    bool opened = false;
    platform::testing::pushResponder(QStringLiteral("ZarPlot"), [&](QWidget& dlg) {
        auto& z = static_cast<plot::ZarPlot&>(dlg);
        opened = true;
        for (const char* size : {"launch size", "maximized"}) {
            if (size != std::string_view("launch size"))
                maximize(z);
            z.layout()->activate();
            z.Pesgo1().replot();
            for (const std::string& f : overprints(z.Pesgo1()))
                faults << QStringLiteral("%1 (%2 x %3): %4")
                              .arg(QLatin1String(size))
                              .arg(z.width())
                              .arg(z.height())
                              .arg(QString::fromStdString(f));
            if (!faults.isEmpty() || qEnvironmentVariableIsSet("CORVANE_SCREENSHOTS"))
                screenshot(z, QString::fromLatin1(size).remove(QLatin1Char(' ')));
        }
        z.menuItem(QStringLiteral("mnuClose"))->trigger();
    });
    clickToolbar(ToolIndex::Plot);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowPlotLayout, ::testing::ValuesIn(kPlotCases), plotCaseName);

} // namespace
} // namespace corvane::test
