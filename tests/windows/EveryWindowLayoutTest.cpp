// What every simulation window keeps on screen, at its launch size and maximized on a 1600 x 1200 screen, in each
// of its controller modes: every visible box, caption and picture of a schematic lies on its board, every caption
// has room for its text, every drawn line stays on the board, and the board lies inside the window's client area.
// Nothing drawn on a board touches the window's frame, and no line runs through a caption's text.
// The controller dialog opened over each window keeps its parts inside it in the same way.
#include "EveryWindow.h"
#include "FormGeometry.h"
#include "LayoutChecks.h"
#include "SchematicBoard.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QLineF>
#include <QMainWindow>
#include <algorithm>
#include <ostream>
#include <string>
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
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
std::string caseName(const ::testing::TestParamInfo<LayoutCase>& i) { return i.param.name; }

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

QStringList windowFaults(const QMainWindow& w) {
    QStringList faults;
    for (const SchematicBoard* b : w.findChildren<SchematicBoard*>()) {
        if (!b->isVisibleTo(&w))
            continue;
        checkBoard(w, *b, faults);
        checkInside(*b, faults);
        checkClearOfEdges(w, *b, faults);
        checkLinesClearOfCaptions(*b, faults);
    }
    return faults;
}

// The screen's whole 1600 x 1200 as the window manager gives it to a maximized window (the offscreen screen of
// the tests is smaller, so the maximized window is then given that size).
void maximize(QMainWindow& w) {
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
        for (int i = 0; i < (c.type == CA::DMC ? 1 : 2) && win.controllerButton(i); ++i) {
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
    const QStringList faults = windowFaults(*w) + dialogFaults;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    if (!faults.isEmpty() || qEnvironmentVariableIsSet("CORVANE_SCREENSHOTS"))
        screenshot(*w);
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowLayout, ::testing::ValuesIn(kCases), caseName);

} // namespace
} // namespace corvane::test
