/*
 * Supplies what the two views of the 2x2 process have in common, working on widgets found by
 * object name, so the names must match the strings used here. At load, drawDiagramPictures() and
 * applyDiagram() fill the layout plan and the board, and setUpPairChart() prepares the chart.
 * During a run, showValues() formats the present process values once and writes them through the
 * pointers that valueControlsOf() collected. menuRows() turns a ViewMenus record into a flat list
 * of menu rows, each naming the menu it belongs to.
 */
#include "MimoViews.h"

#include "BitmapTransparency.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "PlottingFunctions.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "SchematicBoard.h"
#include "SchematicKit.h"
#include "SimulationWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace corvane::mimoviews {

using kit::el;

namespace {
// The model blocks' pictures, by index.
constexpr int kBlockPictures[] = {3605, 3562, 3561, 3606, 3607, 3608};
// The chart shows 100 points at load.
constexpr int kLoadPoints = 100;
} // namespace

void drawDiagramPictures(QWidget& view, kit::TwPlan& plan) {
    for (const auto& [name, id] : {std::pair{"cmdController1", 3559}, std::pair{"cmdController2", 3560}}) {
        auto* c = view.findChild<QToolButton*>(QString::fromLatin1(name));
        if (!c)
            continue;
        c->setIcon(platform::pictureIcon(id));
        c->setIconSize(QSize(38, 38));
        // This is a reference into the plan, so setting the size here changes the stored place
        // while its left and top stay. The disc's 572.4 twips are 38.16 pixels at 15 twips per
        // pixel, which matches the 38-pixel icon.
        TwRect& r = plan.at(c);
        r.W = r.H = kit::kControllerDisc;
    }
    // The bound of 6 must stay equal to the number of entries in kBlockPictures, which is indexed
    // by the same i.
    for (int i = 0; i < 6; ++i)
        if (auto* p = view.findChild<QToolButton*>(QStringLiteral("Process(%1)").arg(i))) {
            p->setIcon(platform::pictureIcon(kBlockPictures[i]));
            p->setIconSize(QSize(67, 33));
        }
    // A missing panel or picture ends the call before the plan is touched, so that panel keeps its
    // planned size and the lists below can name panels a view does not have.
    auto draw = [&view, &plan](int id, const QString& name) {
        auto* p = view.findChild<PicturePanel*>(name);
        if (!p || !platform::picture(id))
            return;
        BitmapTransparency::DrawTransparentBitmap(id, *p);
        plan.fitPicture(p);
    };
    draw(3537, QStringLiteral("Image1(0)"));
    draw(1405, QStringLiteral("Image1(1)"));
    draw(3536, QStringLiteral("Image2(0)"));
    draw(3536, QStringLiteral("Image2(1)"));
    // Arrow 2 takes picture 1501, arrow 8 takes 1506 and the other ten take 1505.
    for (int i = 0; i < 12; ++i)
        draw(i == 2 ? 1501 : i == 8 ? 1506 : 1505, QStringLiteral("imgArrow(%1)").arg(i));
    for (int i = 0; i < 4; ++i)
        draw(i % 2 == 0 ? 1501 : 1506, QStringLiteral("imgArrow3(%1)").arg(i));
    draw(1501, QStringLiteral("imgArrowDMC(0)"));
    draw(1506, QStringLiteral("imgArrowDMC(1)"));
    for (int j = 0; j < 2; ++j) {
        draw(1505, QStringLiteral("Arrow(%1)").arg(j));
        draw(3944, QStringLiteral("PicArrow(%1)").arg(j));
        draw(3944, QStringLiteral("PicArrowDMC(%1)").arg(j));
        draw(3973, QStringLiteral("imgBreak(%1)").arg(j));
    }
}

void applyDiagram(const mimodiagram::Diagram& d, SchematicBoard& board, kit::TwPlan& plan) {
    // Boxes are only recorded in the plan here; the widgets take their places at plan.apply()
    // below. A name the board does not have is skipped.
    for (const auto& [name, box] : d.boxes)
        if (auto* w = board.findChild<QWidget*>(qs(name)))
            plan.at(w) = TwRect{box.L, box.T, box.W, box.H};
    for (const auto& [name, w] : d.wires) {
        // The reference reaches the board's own line, so the new ends bypass the plan and are
        // there for the repaint requested at the end.
        BoardLine& l = board.line(qs(name));
        l.X1 = w.X1;
        l.Y1 = w.Y1;
        l.X2 = w.X2;
        l.Y2 = w.Y2;
        l.dotted = w.dotted;
    }
    plan.apply();
    for (int i = 0; i < 6; ++i)
        if (auto* p = board.findChild<QToolButton*>(QStringLiteral("Process(%1)").arg(i)))
            p->raise();
    board.update();
}

// The layout is run a second time after the visible count is set, so the final one is made with
// 100 points in force. Each run reads the outputs and PVs afresh.
void setUpPairChart(plot::StripChartData& d) {
    auto setUp = [&d] {
        PlottingFunctions::SetUpStripChartMultiLoop(d, el(PS::ControllerOutput1), el(PS::ProcessVariable1),
                                                    el(PS::ControllerOutput2), el(PS::ProcessVariable2));
    };
    setUp();
    d.setPointsToGraph(kLoadPoints);
    setUp();
}

// A control that is absent, or present under the name with another widget type, comes back as
// null. The pointers are not owned and hold only as long as the view's controls exist.
ValueControls valueControlsOf(const QWidget& view) {
    auto label = [&view](const char* n) { return view.findChild<QLabel*>(QString::fromLatin1(n)); };
    auto box = [&view](const char* n) { return view.findChild<QLineEdit*>(QString::fromLatin1(n)); };
    ValueControls c;
    c.lblClock = label("lblClock");
    c.lblY1 = label("lblY1");
    c.lblY2 = label("lblY2");
    c.txtU1 = box("txtU1");
    c.txtDist1 = box("txtDist1");
    c.txtSetPoint1 = box("txtSetPoint1");
    c.txtSetpointDMC1 = box("txtSetpointDMC1");
    c.txtU2 = box("txtU2");
    c.txtDist2 = box("txtDist2");
    c.txtSetPoint2 = box("txtSetPoint2");
    c.txtSetpointDMC2 = box("txtSetpointDMC2");
    return c;
}

// The step picks the pattern, tested from coarse to fine, so a step of exactly 0.05 still gives
// whole units. With time 12.34, offset 2 and step 0.01 the difference is 10.34, shown as "Time:
// 10.3  time units".
QString clockText(double time, double clockOffset, double dt, const char* finePattern) {
    const char* pattern = dt >= 0.05 ? "###0" : dt >= 0.005 ? "###0.0" : finePattern;
    return QStringLiteral("Time:  ") + kit::fmt(time - clockOffset, pattern) + QStringLiteral("  time units");
}

namespace {

QString shown(double v) { return kit::fmt(v, "##0.0"); }

// Right-aligned in 8 characters (a longer text is kept whole).
QString boxText(double v) {
    // A value of 42.5 gives four characters and so gets four leading spaces. The size test also
    // keeps the pad count from going negative for longer texts.
    const QString s = shown(v);
    return s.size() >= 8 ? s : QString(8 - s.size(), QLatin1Char(' ')) + s;
}

} // namespace

void showValues(const std::vector<const ValueControls*>& views, const char* fineClockPattern) {
    const RunState& r = run();
    // Runs one write on every non-null view. Texts are formatted before the call, so all views
    // receive the same string even though they are written one after another.
    auto each = [&views](auto write) {
        for (const ValueControls* v : views)
            if (v)
                write(*v);
    };
    const QString clock = clockText(el(PS::SimTime), r.ClockOffset, el(PS::IntegrationStep), fineClockPattern);
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.lblClock, clock); });
    const double pv1 = el(PS::ProcessVariable1), pv2 = el(PS::ProcessVariable2);
    const QString y1 = shown(pv1), u1 = boxText(el(PS::ControllerOutput1)), d1 = boxText(el(PS::Disturbance1)),
                  sp1 = boxText(el(PS::SetPoint1));
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.lblY1, y1); });
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.txtU1, u1); });
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.txtDist1, d1); });
    each([&](const ValueControls& v) {
        kit::setTextIfChanged(v.txtSetPoint1, sp1);
        kit::setTextIfChanged(v.txtSetpointDMC1, sp1);
    });
    const QString y2 = shown(pv2), u2 = boxText(el(PS::ControllerOutput2)), d2 = boxText(el(PS::Disturbance2)),
                  sp2 = boxText(el(PS::SetPoint2));
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.lblY2, y2); });
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.txtU2, u2); });
    each([&](const ValueControls& v) { kit::setTextIfChanged(v.txtDist2, d2); });
    each([&](const ValueControls& v) {
        kit::setTextIfChanged(v.txtSetPoint2, sp2);
        kit::setTextIfChanged(v.txtSetpointDMC2, sp2);
    });
    // The alarm test uses the unrounded PVs, not the texts: with a high limit of 90, a PV of 90.04
    // reads 90.0 and still raises the alarm. The comparisons are strict, so a PV exactly on a
    // limit raises none.
    const bool alarm1 = pv1 > r.HiAlarm1 || pv1 < r.LowAlarm1;
    const bool alarm2 = pv2 > r.HiAlarm2 || pv2 < r.LowAlarm2;
    each([&](const ValueControls& v) { kit::setAlarmColours(v.lblY1, alarm1); });
    each([&](const ValueControls& v) { kit::setAlarmColours(v.lblY2, alarm2); });
}

// The helper lambdas read v by reference, but the actions they return hold copies of its
// functions, so these actions do not need v once this function has returned. Whatever those
// functions captured themselves, such as the view bound by bindSameNamedHandlers(), must outlive
// the rows.
std::vector<MenuRow> menuRows(const ViewMenus& v) {
    const QString file = QStringLiteral("mnuFileTitle"), nav = QStringLiteral("mnuFile(8)"),
                  cases = QStringLiteral("mnuCaseStudies"), sim = QStringLiteral("mnuSimulationTitle"),
                  tasks = QStringLiteral("mnuParameterTitle"), clock = QStringLiteral("mnuClockFunctionsTitle"),
                  hist = QStringLiteral("mnuHistoryTitle"), floating = QStringLiteral("mnuFloatingMenu");
    // Fixes the index now and yields an action without arguments. The result is never an empty
    // function, even when f is empty, and calling it then would throw std::bad_function_call; the
    // callbacks wrapped this way must therefore be set.
    auto indexed = [](const std::function<void(int)>& f, int i) { return [f, i] { f(i); }; };
    // Hands the action to hold instead of running it, so hold decides what happens before and
    // after it.
    auto task = [&v](std::function<void()> f) { return [hold = v.hold, f] { hold(f); }; };
    // The element's number is stored and kit::el() is called only when the item is chosen, so the
    // dialog works on the element as it is then.
    auto noise = [](int element) { return [element] { GeneralFunctions::AskMeasurementNoise(kit::el(element)); }; };
    // Storing the bare pointer is sound because the callers below pass string literals, which live
    // as long as the program.
    auto dbl = [&v](const char* box) { return [f = v.entryDblClick, box] { f(QString::fromLatin1(box)); }; };
    auto modelItem = [&](int block) {
        // f already carries its block number; the setting only decides whether it goes through
        // hold as well. Both branches are converted to std::function because the two lambda types
        // differ.
        auto f = indexed(v.model, block);
        return v.holdModelItems ? std::function<void()>(task(f)) : std::function<void()>(f);
    };
    // Sets a row's visibility from processChoices. Inside this function the name hides the number
    // formatter shown(double) above.
    auto shown = [&v](MenuRow r) {
        r.visible = v.processChoices;
        return r;
    };

    std::vector<MenuRow> rows;
    // File, with the Navigate submenu, the recent files and Exit.
    rows.push_back(titleRow(file, QStringLiteral("&File")));
    rows.push_back(itemRow(file, "mnuFile", 1, QStringLiteral("&Save Live Data To File"), v.saveLiveData));
    rows.push_back(itemRow(file, "mnuFile", 2, QStringLiteral("Export &Model Parameters to File"), v.exportSettings));
    rows.push_back(itemRow(file, "mnuFile", 3, QStringLiteral("&Import Model Parameters from File"), v.importSettings));
    rows.push_back(itemRow(file, "mnuFile", 4, QStringLiteral("&Edit File"), v.editFile));
    rows.push_back(separatorRow(file, "mnuFile", 5));
    rows.push_back(itemRow(file, "mnuFile", 6, QStringLiteral("&View and Print Plot"), v.viewPlot,
                           QKeySequence(Qt::CTRL | Qt::Key_P)));
    rows.push_back(separatorRow(file, "mnuFile", 7));
    rows.push_back(submenuRow(file, nav, nav, QStringLiteral("&Navigate")));
    MenuRow caseStudies =
        shown(submenuRow(nav, cases, QStringLiteral("mnuNavigate(0)"), QStringLiteral("&Case Studies")));
    // Hiding alone would leave the submenu enabled, so it is disabled separately.
    caseStudies.enabled = v.processChoices;
    rows.push_back(caseStudies);
    int c = 0;
    for (const char* caption : {"&Gravity Drained Tank", "&Heat Exchanger", "&Pumped Tank", "&Jacketed Reactor"})
        rows.push_back(itemRow(cases, "mnuCaseStudies", c++, QString::fromLatin1(caption), {}));
    rows.push_back(shown(separatorRow(nav, "mnuNavigate", 1)));
    rows.push_back(itemRow(nav, "mnuNavigate", 2, QStringLiteral("&Design Tools"), indexed(v.navigate, 2)));
    rows.push_back(shown(separatorRow(nav, "mnuNavigate", 3)));
    // Where the item is hidden it gets a truly empty action, not a wrapper around navigate.
    rows.push_back(shown(itemRow(nav, "mnuNavigate", 4, QStringLiteral("Customize Process"),
                                 v.processChoices ? indexed(v.navigate, 4) : std::function<void()>())));
    rows.push_back(separatorRow(nav, "mnuNavigate", 5));
    rows.push_back(itemRow(nav, "mnuNavigate", 6, QStringLiteral("&Return to Main Screen"), indexed(v.navigate, 6),
                           QKeySequence(Qt::CTRL | Qt::Key_Q)));
    // The index continues at 9 because the Navigate submenu above holds mnuFile(8).
    rows.push_back(separatorRow(file, "mnuFile", 9));
    SimulationWindow::recentFileAndExitRows(rows, v.exit, file);

    // Run, with the Clock Functions (also the toolbar's popup).
    SimulationWindow::runMenuRows(rows, v.simulation);
    rows.push_back(separatorRow(sim, "mnuSimulation", 6));
    rows.push_back(submenuRow(sim, clock, clock, QStringLiteral("Clock &Functions")));
    SimulationWindow::clockItemRows(rows, clock, v.clock);

    // Tasks: a submenu per loop, interaction and disturbance, then the hand-over.
    struct LoopItems {
        int task;  // the Tasks submenu's index
        int popup; // the popup submenu's index
        const char* taskName;
        const char* popupName;
        const char* caption;
        // Number of the noise span's element, passed to noise() for both the Tasks item and the
        // popup item.
        int noise;
        // u and sp are the object names of the entry boxes that entryDblClick receives.
        const char* u;
        const char* sp;
        // Model block passed to v.model. The loops use 0 and 3, the interactions below 2 and 1,
        // the disturbances 4 and 5, so together they cover the six blocks once each.
        int block;
        int loop;
    };
    // clang-format off
    const LoopItems loops[] = {
        {0, 4, "mnuParametersProc1", "mnuFloatingProc1", "Process 1", PS::NoiseSpan1, "txtU1", "txtSetPoint1", 0, 0},
        {5, 6, "mnuParametersProc2", "mnuFloatingProc2", "Process 2", PS::NoiseSpan2, "txtU2", "txtSetPoint2", 3, 1}};
    // clang-format on
    struct DisturbanceItems {
        int task;
        int popup;
        const char* taskName;
        const char* popupName;
        const char* caption;
        const char* box;
        int block;
    };
    const DisturbanceItems disturbances[] = {
        {7, 8, "mnuParametersDist1", "mnuFloatingDist1", "Disturbance 1", "txtDist1", 4},
        {8, 9, "mnuParametersDist2", "mnuFloatingDist2", "Disturbance 2", "txtDist2", 5}};
    // Adds a submenu with two names: its place in the parent's array, such as mnuParameters(0),
    // and the name its own items use as parent, such as mnuParametersProc1.
    auto submenu = [&rows](const QString& in, const char* array, int index, const QString& name, const char* caption) {
        rows.push_back(submenuRow(in, name, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index),
                                  QString::fromLatin1(caption)));
    };
    rows.push_back(titleRow(tasks, QStringLiteral("&Tasks")));
    for (const LoopItems& l : loops) {
        const char* name = l.taskName;
        const QString sub = QString::fromLatin1(name);
        submenu(tasks, "mnuParameters", l.task, sub, l.caption);
        rows.push_back(itemRow(sub, name, 1, QStringLiteral("Change Measurement Noise"), task(noise(l.noise))));
        rows.push_back(itemRow(sub, name, 2, QStringLiteral("Change Controller Output"), task(dbl(l.u))));
        rows.push_back(itemRow(sub, name, 3, QStringLiteral("Change Set Point"), task(dbl(l.sp))));
        // modelItem() is not wrapped in task() here, since it applies hold itself when the view
        // asks for it; a second wrap would hold twice.
        rows.push_back(itemRow(sub, name, 4, QStringLiteral("Construct Process Model"), modelItem(l.block)));
        rows.push_back(
            itemRow(sub, name, 5, QStringLiteral("Change Controller/Tuning"), task(indexed(v.tuning, l.loop))));
        // The interactions go in after the first loop so that the Tasks indexes rise in menu
        // order: Process 1 at 0, a separator at 1, the interactions at 2 and 3, a separator at 4,
        // Process 2 at 5.
        if (l.loop == 0) {
            rows.push_back(separatorRow(tasks, "mnuParameters", 1));
            // The blocks run against the indexes: item 2, CO1 to PV2, opens block 2, while item 3,
            // CO2 to PV1, opens block 1.
            for (const auto& [index, array, caption, block] :
                 {std::tuple{2, "mnuParametersInteract1", "Interact CO1 to PV2", 2},
                  std::tuple{3, "mnuParametersInteract2", "Interact CO2 to PV1", 1}}) {
                const QString isub = QString::fromLatin1(array);
                submenu(tasks, "mnuParameters", index, isub, caption);
                rows.push_back(itemRow(isub, array, 1, QStringLiteral("Construct Process Model"), modelItem(block)));
            }
            rows.push_back(separatorRow(tasks, "mnuParameters", 4));
        }
    }
    rows.push_back(separatorRow(tasks, "mnuParameters", 6));
    for (const DisturbanceItems& d : disturbances) {
        const char* name = d.taskName;
        const QString sub = QString::fromLatin1(name);
        submenu(tasks, "mnuParameters", d.task, sub, d.caption);
        rows.push_back(itemRow(sub, name, 1, QStringLiteral("Change Disturbance"), task(dbl(d.box))));
        rows.push_back(itemRow(sub, name, 2, QStringLiteral("Construct Disturbance Model"), modelItem(d.block)));
    }
    // The disturbances end at index 8, so handOverIndex must be at least 10 to keep this separator
    // off a used index. With 10, the separator is 9, the hand-over 10 and, with a history, its
    // separator 11 and submenu 12.
    rows.push_back(separatorRow(tasks, "mnuParameters", v.handOverIndex - 1));
    rows.push_back(itemRow(tasks, "mnuParameters", v.handOverIndex, v.handOverCaption, v.handOver));
    if (v.history) {
        rows.push_back(separatorRow(tasks, "mnuParameters", v.handOverIndex + 1));
        submenu(tasks, "mnuParameters", v.handOverIndex + 2, hist, "Change Strip Chart &History");
        SimulationWindow::historyItemRows(rows, hist, v.history);
    }

    SimulationWindow::helpMenuRows(rows, v.help, false);

    // The popup over the drawing: per loop and disturbance (its first three items stay hidden).
    rows.push_back(popupRow(floating, QStringLiteral("Floating1")));
    // These rows take indexes 1 to 3 of the popup's array, which is why the visible entries start
    // at 4.
    rows.push_back(hiddenRow(itemRow(floating, "mnuFloating1", 1, QStringLiteral("&Pause"), {})));
    rows.push_back(hiddenRow(itemRow(floating, "mnuFloating1", 2, QStringLiteral("&Continue"), {})));
    rows.push_back(hiddenRow(separatorRow(floating, "mnuFloating1", 3)));
    for (const LoopItems& l : loops) {
        const char* name = l.popupName;
        const QString sub = QString::fromLatin1(name);
        submenu(floating, "mnuFloating1", l.popup, sub, l.caption);
        // The popup actions are passed without task(), because they run under the hold of the
        // popup itself. The popup has no model item, so the controller dialog is item 4 here and
        // item 5 under Tasks.
        rows.push_back(itemRow(sub, name, 1, QStringLiteral("Change Measurement Noise"), noise(l.noise)));
        rows.push_back(itemRow(sub, name, 2, QStringLiteral("Change Controller Output"), dbl(l.u)));
        rows.push_back(itemRow(sub, name, 3, QStringLiteral("Change Set Point"), dbl(l.sp)));
        rows.push_back(itemRow(sub, name, 4, QStringLiteral("Change Controller/Tuning"), indexed(v.tuning, l.loop)));
        // The separator takes the free index after each loop: 5 after Process 1 at 4, and 7 after
        // Process 2 at 6, just before the disturbances at 8 and 9.
        rows.push_back(separatorRow(floating, "mnuFloating1", l.popup + 1));
    }
    for (const DisturbanceItems& d : disturbances) {
        const char* name = d.popupName;
        const QString sub = QString::fromLatin1(name);
        submenu(floating, "mnuFloating1", d.popup, sub, d.caption);
        rows.push_back(itemRow(sub, name, 1, QStringLiteral("Change Disturbance"), dbl(d.box)));
    }
    return rows;
}

} // namespace corvane::mimoviews
