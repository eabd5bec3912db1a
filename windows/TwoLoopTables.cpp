/*
 * Builds the loops, entry boxes and menus of a two-loop window from its TwoLoopNames and TaskRow
 * table, and arranges the controls of its schematic. Loops and boxes are tied together by box
 * name, so both must be built from the same TwoLoopNames. Task effects are closures that a window
 * puts in its table, which twoLoopMenus turns into rows. With a shared TwPlan, placeBoardItems
 * records the places that setControllerPictures then reads and resizes, so placing comes first.
 * showTwoLoopPresentation reads the controller types at the time of the call and has to run again
 * when they change.
 */
#include "TwoLoopTables.h"

#include "Controller.h"
#include "NumericEntry.h"
#include "ProgramState.h"
#include "QtText.h"
#include "SchematicKit.h"
#include "TwoLoopProfile.h"

#include <cmath>

namespace corvane {

using kit::el;

namespace {

// Adds the commit limits, the message names and the loop to the row made by the general helper,
// which the corvane:: prefix selects. keyMin and keyMax are functions read later, while commitMin
// and commitMax are element numbers.
EntryRow entryRow(const QString& name, int element, std::function<double()> keyMin, std::function<double()> keyMax,
                  int commitMin, int commitMax, int row, const QString& title, const QString& rangeName,
                  const QString& commitName, std::string RunState::*unit, EntryRow::Use use, int loop) {
    EntryRow e = corvane::entryRow(name, element, std::move(keyMin), std::move(keyMax), row, title, runUnit(unit));
    e.commitMinElement = commitMin;
    e.commitMaxElement = commitMax;
    e.rangeName = rangeName;
    e.commitName = commitName;
    e.use = use;
    // A set point's signal ends when Enter takes a typed value; an output's or a disturbance's also when Continue
    // commits one.
    e.cancel = use == EntryRow::Use::AutomaticOnly ? EntryRow::Cancel::OnEnter : EntryRow::Cancel::OnEnterOrCommit;
    e.loop = loop;
    return e;
}

// Keeps a pointer to the member, not its value, so each call reads the limit as the run state
// holds it then.
std::function<double()> global(double RunState::*g) {
    return [g] { return run().*g; };
}
} // namespace

std::vector<Loop> twoLoopLoops(const TwoLoopNames& n) {
    Loop l1;
    l1.controller = &Controller1;
    l1.stored = n.stored1;
    l1.keepValues = n.keepValues;
    l1.implementPending = &ShellState::ImplementPending1;
    l1.defaultsInitialiser = n.defaults;
    l1.disturbanceElement = PS::ControllerOutput2;
    l1.biasElement = PS::ControllerOutput1;
    // The windows keep their controller times in minutes.
    l1.timeUnit = QStringLiteral("min");
    l1.timeScale = 1.0;
    l1.multipleControllers = true;
    l1.button = QStringLiteral("cmdController1");
    l1.continueManual = QStringLiteral("txtU1");
    l1.continueAutomatic = QStringLiteral("txtSetPoint1");
    l1.continueDMC = QStringLiteral("txtSetpointDMC1");
    l1.continueAlways = {n.dist1Box};
    l1.processModelCaption = n.ownModelCaption[0];
    l1.otherModelCaption = n.otherModelCaption[0];
    l1.designValueSeed = n.designValueSeed[0];

    // Copied only once loop 1 is complete, so whatever is not overwritten below is shared: the
    // keep-values flag, the time unit and scale, and the multiple-controller setting. A field
    // added to loop 1 reaches loop 2 as well unless it is set again here.
    Loop l2 = l1;
    l2.controller = &Controller2;
    l2.stored = n.stored2;
    l2.implementPending = &ShellState::ImplementPending2;
    l2.defaultsInitialiser = {}; // one routine fills both stored arrays
    l2.setPointElement = PS::SetPoint2;
    l2.outputElement = l2.biasElement = PS::ControllerOutput2;
    l2.pvElement = PS::ProcessVariable2;
    l2.disturbanceElement = PS::ControllerOutput1;
    l2.outputMinElement = PS::ControllerOutput2Min;
    l2.outputMaxElement = PS::ControllerOutput2Max;
    l2.setPointMin = &RunState::SetPoint2Min;
    l2.setPointMax = &RunState::SetPoint2Max;
    l2.lowAlarm = &RunState::LowAlarm2;
    l2.highAlarm = &RunState::HiAlarm2;
    l2.button = QStringLiteral("cmdController2");
    l2.describeIndex = 1;
    l2.processModelCaption = n.ownModelCaption[1];
    l2.otherModelCaption = n.otherModelCaption[1];
    l2.designValueSeed = n.designValueSeed[1];
    l2.continueManual = QStringLiteral("txtU2");
    l2.continueAutomatic = QStringLiteral("txtSetPoint2");
    l2.continueDMC = QStringLiteral("txtSetpointDMC2");
    // The copy still lists loop 1's disturbance box. Without this clear, a window with no second
    // disturbance would have that box in both loops.
    l2.continueAlways.clear();
    if (!n.dist2Box.isEmpty())
        l2.continueAlways = {n.dist2Box};
    return {l1, l2};
}

std::vector<EntryRow> twoLoopEntryBoxes(const TwoLoopNames& n) {
    using U = EntryRow::Use;
    const QString sp = QStringLiteral("Set Point");
    const QString co = QStringLiteral("Controller Output");
    std::vector<EntryRow> rows;
    rows.push_back(entryRow(n.dist1Box, PS::Disturbance1, global(&RunState::Dist1Min), global(&RunState::Dist1Max),
                            PS::Disturbance1Min, PS::Disturbance1Max, SS::D1, n.dist1Title, n.dist1Title,
                            n.dist1CommitName, &RunState::DUnit, U::Both, 0));
    // With no second disturbance the row is left out, and the list has 7 rows instead of 8.
    if (!n.dist2Box.isEmpty())
        rows.push_back(entryRow(n.dist2Box, PS::Disturbance2, global(&RunState::Dist2Min), global(&RunState::Dist2Max),
                                PS::Disturbance2Min, PS::Disturbance2Max, SS::D2, QStringLiteral("Disturbance 2"),
                                QStringLiteral("Disturbance 2"), QStringLiteral("Disturbance 2"), &RunState::DUnit,
                                U::Both, 1));
    // Both boxes edit the same element under the same limits, one of them for the DMC block. Their
    // names must match those in twoLoopLoops, capitals included.
    for (const char* name : {"txtSetPoint1", "txtSetpointDMC1"})
        rows.push_back(entryRow(QString::fromLatin1(name), PS::SetPoint1, global(&RunState::SetPoint1Min),
                                global(&RunState::SetPoint1Max), PS::SetPointLimit1Min, PS::SetPointLimit1Max, SS::SP1,
                                name[6] == 'D' ? sp : n.setPoint1Title, sp, QStringLiteral("Set Point 1"),
                                &RunState::YUnit, U::AutomaticOnly, 0));
    for (const char* name : {"txtSetPoint2", "txtSetpointDMC2"})
        rows.push_back(entryRow(QString::fromLatin1(name), PS::SetPoint2, global(&RunState::SetPoint2Min),
                                global(&RunState::SetPoint2Max), PS::SetPointLimit2Min, PS::SetPointLimit2Max, SS::SP2,
                                name[6] == 'D' ? sp : n.setPoint2Title, sp, QStringLiteral("Set Point 2"),
                                &RunState::YUnit, U::AutomaticOnly, 1));
    rows.push_back(entryRow(QStringLiteral("txtU1"), PS::ControllerOutput1, elementLimit(PS::ControllerOutput1Min),
                            elementLimit(PS::ControllerOutput1Max), PS::ControllerOutput1Min, PS::ControllerOutput1Max,
                            SS::CO1, n.output1Title, co, QStringLiteral("Controller Output 1"), &RunState::UUnit,
                            U::ManualOnly, 0));
    rows.push_back(entryRow(QStringLiteral("txtU2"), PS::ControllerOutput2, elementLimit(PS::ControllerOutput2Min),
                            elementLimit(PS::ControllerOutput2Max), PS::ControllerOutput2Min, PS::ControllerOutput2Max,
                            SS::CO2, n.output2Title, co, QStringLiteral("Controller Output 2"), &RunState::UUnit,
                            U::ManualOnly, 1));
    return rows;
}

// Holds the element number and looks the element up when the task runs.
std::function<void()> askNoiseTask(int element) {
    return [element] { GeneralFunctions::AskMeasurementNoise(el(element)); };
}
// The pointer is stored, not the text, so box must stay valid as long as the task does, as a
// string literal does.
std::function<void()> entryDialogTask(SimulationWindow& w, const char* box) {
    return [&w, box] { w.entryDblClick(QString::fromLatin1(box)); };
}
std::function<void()> controllerTask(SimulationWindow& w, int loop) {
    return [&w, loop] { w.controllerRoundTrip(loop); };
}

std::vector<MenuRow> twoLoopMenus(SimulationWindow& w, const std::vector<TaskRow>& tasks) {
    std::vector<MenuRow> rows = SimulationWindow::caseStudyTaskMenus(w, tasks);
    // Overrides the hiding done by singleLoopMenus and caseStudyMenus, so separators 3 and 5 both
    // show, with Customize Process between them. The Case Studies row must be enabled too, since
    // it was made disabled.
    for (MenuRow& r : rows) {
        if (r.group == QLatin1String("mnuNavigate"))
            r.visible = true;
        if (r.objectName == QLatin1String("mnuNavigate(0)"))
            r.visible = r.enabled = true;
    }
    return rows;
}

// On a chart 800 units high the fractions come to 100, 340, 520 and 700.
std::vector<SimulationWindow::CaptionRow> twoLoopCaptionRows(double label2Offset) {
    return {{1.0 / 8, true, 0.0}, {3.4 / 8, false, label2Offset}, {5.2 / 8, false, 0.0}, {7.0 / 8, false, 0.0}};
}

// Rounds to the nearest whole minute instead of cutting off: at 1/60 minute per point, 1000 points
// last 16.67 minutes and give 17, and the other three give 33, 83 and 250.
std::array<int, 4> twoLoopHistoryMinutes(double minutesPerPoint) {
    std::array<int, 4> n{};
    const int points[] = {1000, 2000, 5000, 15000};
    for (int i = 0; i < 4; ++i)
        n[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(minutesPerPoint * points[i]));
    return n;
}

TrendChannels twoLoopPrefill(bool withD2) {
    TrendChannels v{};
    twoLoopChannels(run().ProcessState, withD2, v);
    return v;
}

} // namespace corvane

#include "SchematicKit.h"

#include "Pictures.h"
#include "SchematicBoard.h"
#include <QAbstractButton>
#include <QAction>
#include <QLabel>

namespace corvane {

void placeBoardItems(QWidget* board, const std::vector<BoardItem>& items, kit::TwPlan* plan) {
    for (const BoardItem& i : items) {
        QWidget* w = nullptr;
        switch (i.kind) {
        case BoardItem::Kind::Caption:
            w = kit::smallCaption(board, i.name, i.at, QString::fromUtf8(i.text));
            break;
        case BoardItem::Kind::Value:
            w = kit::valueLabel(board, i.name, i.at);
            break;
        case BoardItem::Kind::Existing:
            // A name with no matching child leaves w null, so the item is neither moved nor
            // recorded in the plan.
            if ((w = board->findChild<QWidget*>(QString::fromLatin1(i.name))))
                placeTw(w, i.at);
            break;
        }
        if (w && plan)
            plan->add(w, i.at);
    }
}

void setControllerPictures(SimulationWindow& w, int picture, kit::TwPlan* plan) {
    for (int i = 0; i < 2; ++i) {
        QAbstractButton* c = w.controllerButton(i);
        c->setIcon(platform::pictureIcon(picture));
        c->setIconSize(QSize(26, 26));
        // With a plan the corner comes from the recorded place, otherwise from where the button
        // stands now. Only width and height are replaced, and the result goes back into the plan
        // so that plan and button agree.
        const TwRect r = plan ? plan->at(c) : kit::tw(c);
        const TwRect sized{r.L, r.T, kit::kControllerDisc, kit::kControllerDisc};
        placeTw(c, sized);
        if (plan)
            plan->at(c) = sized;
    }
}

TwoLoopPresentation showTwoLoopPresentation(SimulationWindow& w, SchematicBoard& board, const TwoLoopGroups& g) {
    const RunState& r = run();
    const TwoLoopPresentation p =
        twoLoopPresentation(Controller1().GetControllerType(), Controller2().GetControllerType(),
                            r.Controller1Description[0], r.Controller2Description[0]);
    // A name is tried first as a child widget, then as a line of the board, so one group can mix
    // both kinds. A name that is neither is passed over.
    auto show = [&board](const std::vector<const char*>& names, bool on) {
        for (const char* n : names) {
            const QString name = QString::fromLatin1(n);
            if (auto* c = board.findChild<QWidget*>(name))
                c->setVisible(on);
            else if (board.findLine(name))
                board.setLineVisible(name, on);
        }
    };
    // The order counts if a name is in more than one group: the last call decides, so dmc would
    // overrule controllers.
    show(g.setPoint1, p.setPoint1Shown);
    show(g.setPoint2, p.setPoint2Shown);
    show(g.controllers, p.controllersShown);
    show(g.dmc, p.dmcShown);
    // The output items are greyed, not hidden, and names the window has no menu item for are
    // skipped.
    auto enable = [&w](const std::vector<const char*>& names, bool on) {
        for (const char* n : names)
            if (QAction* a = w.menuItem(QString::fromLatin1(n)))
                a->setEnabled(on);
    };
    enable(g.output1Items, p.output1ItemsEnabled);
    enable(g.output2Items, p.output2ItemsEnabled);
    return p;
}

} // namespace corvane
