// The single-loop template's tables: toolbar, menus and popups, entry boxes and its loop. The case-study windows
// take them as they are; a window whose design differs gives its own rows.
#include "SimulationWindow.h"

#include "Controller.h"
#include "Launcher.h"
#include "ProgramState.h"
#include "QtText.h"

#include <QCursor>
#include <QMenu>

namespace corvane {

// The handler tells the buttons apart only by the number it receives, so the ToolIndex values must
// be the ones Toolbar1_ButtonClick expects. It holds the window by reference, so the rows must not
// outlive it.
std::vector<ToolbarRow> SimulationWindow::singleLoopToolbar(SimulationWindow& w) {
    using namespace ToolIndex;
    return toolbarRows({{ClockFunctions, "CFunction"},
                        {Rescale, "RescaleVert"},
                        {History, "History"},
                        {Plot, "Plot"},
                        {Save, "Save"},
                        {EditFile, "EditFile"},
                        {Pause, "Pause"},
                        {Continue, "Continue"},
                        {Navigate, "Navigate"},
                        {Help, "Help"}},
                       [&w](int i) { w.Toolbar1_ButtonClick(i); });
}

std::vector<MenuRow> SimulationWindow::caseStudyMenus(SimulationWindow& w) {
    std::vector<MenuRow> rows = singleLoopMenus(w);
    // The template shows separator 3 and hides 5; here it is the reverse. For index 3 the
    // comparison gives false, for index 5 true. Item 4 between them stays hidden, so one line
    // still parts Design Tools from Return to Main Screen.
    for (MenuRow& r : rows)
        if (r.group == QLatin1String("mnuNavigate") && (r.index == 3 || r.index == 5))
            r.visible = r.index == 5;
    return rows;
}

// Makes two rows from each table entry, one for the Tasks menu and one for the floating popup,
// then carries the case-study rows over while dropping the template's own task rows. The table is
// read only during this call, because the commands keep their own copies of the effects.
std::vector<MenuRow> SimulationWindow::caseStudyTaskMenus(SimulationWindow& w, const std::vector<TaskRow>& table) {
    const QString tasks = QStringLiteral("mnuParametersTitle"), floating = QStringLiteral("mnuFloatingMenu");
    // An entry without an effect becomes a separator, and its caption, command and shortcut are
    // then ignored.
    auto row = [](const QString& menu, const char* group, int index, const TaskRow& t, const QString& caption,
                  std::function<void()> command, const QKeySequence& shortcut) {
        MenuRow r = t.effect ? itemRow(menu, group, index, caption, std::move(command), shortcut)
                             : separatorRow(menu, group, index);
        r.visible = t.visible;
        return r;
    };
    std::vector<MenuRow> taskRows, popupRows;
    for (const TaskRow& t : table) {
        // The effect is copied into the closure because t refers to a table that may be gone when
        // the item is chosen. The Tasks item runs it through withTimerHeld, while the popup item
        // below calls it directly.
        taskRows.push_back(row(
            tasks, "mnuParameters", t.task, t, t.caption, [&w, e = t.effect] { w.withTimerHeld(e); }, t.shortcut));
        // The caption falls back to the Tasks caption when the table gives no other. No shortcut
        // is passed, since Qt treats one key on two active actions as ambiguous and triggers
        // neither.
        popupRows.push_back(row(floating, "mnuFloating1", t.popup, t,
                                t.popupCaption.isEmpty() ? t.caption : t.popupCaption, t.effect, {}));
    }
    taskRows.push_back(separatorRow(tasks, "mnuParameters", 12));

    std::vector<MenuRow> rows;
    bool tasksDone = false;
    for (MenuRow& r : caseStudyMenus(w)) {
        // This test has to come before the separator test below. The template's separator 5
        // belongs to this group and is the first in the Tasks menu; if it got through, the new
        // rows would go in there and the later separator would remain as an extra line.
        if (r.group == QLatin1String("mnuParameters"))
            continue;
        if (r.group == QLatin1String("mnuFloating1") && r.index >= 4)
            continue;
        // The template's separator before the history submenu becomes the last task row.
        if (!tasksDone && r.menu == tasks && r.kind == MenuRow::Kind::Separator) {
            rows.insert(rows.end(), taskRows.begin(), taskRows.end());
            tasksDone = true;
            continue;
        }
        if (r.group == QLatin1String("mnuFile") && r.index == 1)
            r.caption = QStringLiteral("&Save Live Data to File");
        rows.push_back(std::move(r));
    }
    // The template lists its floating menu last, so appending here puts the new entries right
    // after Pause, Continue and their separator.
    rows.insert(rows.end(), popupRows.begin(), popupRows.end());
    return rows;
}

// A row's group and index are the key by which caseStudyMenus, caseStudyTaskMenus and twoLoopMenus
// find it, and the index is also the number the click handler receives. Renumbering an item
// therefore means changing all the places that use it.
std::vector<MenuRow> SimulationWindow::singleLoopMenus(SimulationWindow& w) {
    const QString file = QStringLiteral("mnuFileTitle"), nav = QStringLiteral("mnuFile(6)"),
                  tasks = QStringLiteral("mnuParametersTitle"), hist = QStringLiteral("mnuHistoryTitle"),
                  clock = QStringLiteral("mnuClockFunctionsTitle"), floating = QStringLiteral("mnuFloatingMenu");
    auto fileItem = [&w](int i) { return [&w, i] { w.mnuFile_Click(i); }; };
    auto navItem = [&w](int i) { return [&w, i] { w.mnuNavigate_Click(i); }; };
    auto taskItem = [&w](int i) { return [&w, i] { w.mnuParameters_Click(i); }; };
    auto floatItem = [&w](int i) { return [&w, i] { w.mnuFloating1_Click(i); }; };

    std::vector<MenuRow> rows;
    // File, with the Navigate submenu, the recent files and Exit.
    rows.push_back(titleRow(file, QStringLiteral("&File")));
    rows.push_back(itemRow(file, "mnuFile", 1, QStringLiteral("&Save Live Data To File"), fileItem(1)));
    rows.push_back(itemRow(file, "mnuFile", 2, QStringLiteral("&Edit File"), fileItem(2)));
    rows.push_back(separatorRow(file, "mnuFile", 3));
    rows.push_back(itemRow(file, "mnuFile", 4, QStringLiteral("&View and Print Plot"), fileItem(4),
                           QKeySequence(Qt::CTRL | Qt::Key_P)));
    rows.push_back(separatorRow(file, "mnuFile", 5));
    rows.push_back(submenuRow(file, nav, nav, QStringLiteral("&Navigate")));
    // Hidden and disabled here. twoLoopMenus finds this row by its object name, mnuNavigate(0),
    // and has to set both flags to bring it back.
    MenuRow cases = hiddenRow(submenuRow(nav, QStringLiteral("mnuCaseStudies"), QStringLiteral("mnuNavigate(0)"),
                                         QStringLiteral("&Case Studies")));
    cases.enabled = false;
    rows.push_back(cases);
    for (const char* c : {"&Gravity Drained Tank", "&Heat Exchanger", "&Pumped Tank", "&Jacketed Reactor"}) {
        MenuRow i;
        i.menu = cases.menuName;
        i.caption = QString::fromUtf8(c);
        rows.push_back(i);
    }
    // Hidden rows stay in the list so that another window can show them by changing a flag. As
    // built here, the Navigate group shows items 2 and 6 with separator 3 between them.
    rows.push_back(hiddenRow(separatorRow(nav, "mnuNavigate", 1)));
    rows.push_back(itemRow(nav, "mnuNavigate", 2, QStringLiteral("&Design Tools"), navItem(2)));
    rows.push_back(separatorRow(nav, "mnuNavigate", 3));
    rows.push_back(hiddenRow(itemRow(nav, "mnuNavigate", 4, QStringLiteral("C&ustomize Process"), navItem(4))));
    rows.push_back(hiddenRow(separatorRow(nav, "mnuNavigate", 5)));
    rows.push_back(itemRow(nav, "mnuNavigate", 6, QStringLiteral("&Return to Main Screen"), navItem(6),
                           QKeySequence(Qt::CTRL | Qt::Key_Q)));
    rows.push_back(separatorRow(file, nullptr, -1));
    recentFileAndExitRows(rows, w, file);

    // Run.
    runMenuRows(rows, w);

    // Tasks, with the strip-chart history.
    rows.push_back(titleRow(tasks, QStringLiteral("&Tasks")));
    rows.push_back(itemRow(tasks, "mnuParameters", 1, QStringLiteral("Change Measurement &Noise"), taskItem(1)));
    rows.push_back(itemRow(tasks, "mnuParameters", 2, QStringLiteral("Change Controller &Output"), taskItem(2)));
    rows.push_back(itemRow(tasks, "mnuParameters", 3, QStringLiteral("Change Process &Disturbance"), taskItem(3)));
    rows.push_back(itemRow(tasks, "mnuParameters", 4, QStringLiteral("Change &Set Point"), taskItem(4)));
    rows.push_back(separatorRow(tasks, "mnuParameters", 5));
    rows.push_back(itemRow(tasks, "mnuParameters", 6, QStringLiteral("Change &Controller/Tuning"), taskItem(6),
                           QKeySequence(Qt::CTRL | Qt::Key_C)));
    // As the one Tasks separator outside the mnuParameters group, this row marks where
    // caseStudyTaskMenus inserts its tasks. Given that group, it would be dropped and the new rows
    // would not be inserted at all.
    rows.push_back(separatorRow(tasks, nullptr, -1));
    rows.push_back(submenuRow(tasks, hist, QString(), QStringLiteral("Change Strip Chart &History")));
    historyItemRows(rows, hist, [&w](int i) { w.mnuHistory_Click(i); });
    helpMenuRows(
        rows, [&w](int i) { w.mnuHelp_Click(i); }, true);

    // Popups that are not in the menu bar: the clock functions and the floating menu.
    rows.push_back(popupRow(clock, QStringLiteral("Clock &Functions")));
    clockItemRows(rows, clock, [&w](int i) { w.mnuClockFunctions_Click(i); });

    rows.push_back(popupRow(floating, QStringLiteral("Floating1")));
    rows.push_back(itemRow(floating, "mnuFloating1", 1, QStringLiteral("&Pause"), floatItem(1)));
    rows.push_back(itemRow(floating, "mnuFloating1", 2, QStringLiteral("&Continue"), floatItem(2)));
    rows.push_back(separatorRow(floating, "mnuFloating1", 3));
    // From here on a popup index is the Tasks index plus 3: noise is 4 here and 1 there, the
    // separator 8 and 5, controller tuning 9 and 6. mnuFloating1_Click receives the popup number.
    rows.push_back(itemRow(floating, "mnuFloating1", 4, QStringLiteral("Change Measurement &Noise"), floatItem(4)));
    rows.push_back(itemRow(floating, "mnuFloating1", 5, QStringLiteral("Change Controller &Output"), floatItem(5)));
    rows.push_back(itemRow(floating, "mnuFloating1", 6, QStringLiteral("Change Process &Disturbance "), floatItem(6)));
    rows.push_back(itemRow(floating, "mnuFloating1", 7, QStringLiteral("Change &Set Point"), floatItem(7)));
    rows.push_back(separatorRow(floating, "mnuFloating1", 8));
    rows.push_back(itemRow(floating, "mnuFloating1", 9, QStringLiteral("Change &Controller/Tuning"), floatItem(9)));
    return rows;
}

void SimulationWindow::recentFileAndExitRows(std::vector<MenuRow>& rows, SimulationWindow& w, const QString& file) {
    recentFileAndExitRows(
        rows, [&w] { w.mnuExit_Click(); }, file);
}

void SimulationWindow::recentFileAndExitRows(std::vector<MenuRow>& rows, std::function<void()> exitCommand,
                                             const QString& file) {
    // This row has neither caption nor command, so it is hidden at once to keep a blank entry out
    // of the File menu.
    MenuRow placeholder = itemRow(file, "mnuSelectRecentFile", 0, QString(), {});
    placeholder.visible = false;
    rows.push_back(placeholder);
    MenuRow spacer = separatorRow(file, nullptr, -1);
    spacer.objectName = QStringLiteral("spacer");
    rows.push_back(spacer);
    MenuRow exit;
    exit.menu = file;
    exit.objectName = QStringLiteral("mnuExit");
    exit.caption = QStringLiteral("E&xit Corvane");
    exit.command = std::move(exitCommand);
    rows.push_back(exit);
}

void SimulationWindow::runMenuRows(std::vector<MenuRow>& rows, SimulationWindow& w) {
    runMenuRows(rows, [&w](int i) { w.mnuSimulation_Click(i); });
}

void SimulationWindow::runMenuRows(std::vector<MenuRow>& rows, const std::function<void(int)>& simulationItem) {
    const QString sim = QStringLiteral("mnuSimulationTitle");
    // simulationItem refers to the caller's function, so it is copied into the helper and again
    // into each command. A captured reference could dangle once this call returns.
    auto simItem = [simulationItem](int i) { return [simulationItem, i] { simulationItem(i); }; };
    rows.push_back(titleRow(sim, QStringLiteral("&Run")));
    rows.push_back(itemRow(sim, "mnuSimulation", 1, QStringLiteral("&Pause"), simItem(1), QKeySequence(Qt::Key_F4)));
    rows.push_back(itemRow(sim, "mnuSimulation", 2, QStringLiteral("&Continue"), simItem(2), QKeySequence(Qt::Key_F5)));
    rows.push_back(separatorRow(sim, "mnuSimulation", 3));
    rows.push_back(
        itemRow(sim, "mnuSimulation", 4, QStringLiteral("Restart Process Keeping Your &Values"), simItem(4)));
    rows.push_back(
        itemRow(sim, "mnuSimulation", 5, QStringLiteral("&Restart Process Using Program Defaults"), simItem(5)));
}

void SimulationWindow::clockItemRows(std::vector<MenuRow>& rows, const QString& clock,
                                     const std::function<void(int)>& clockItem) {
    rows.push_back(itemRow(clock, "mnuClockFunctions", 0, QStringLiteral("Reset Simulation Cl&ock to Zero"),
                           [clockItem] { clockItem(0); }));
    rows.push_back(itemRow(clock, "mnuClockFunctions", 1, QStringLiteral("Change &Execution Speed"),
                           [clockItem] { clockItem(1); }));
}

void SimulationWindow::historyItemRows(std::vector<MenuRow>& rows, const QString& hist,
                                       const std::function<void(int)>& historyItem) {
    // The four rows begin with the same caption and differ by index, which is what historyItem
    // receives. The second row, index 1, starts out ticked.
    for (int i = 0; i < 4; ++i) {
        MenuRow r = itemRow(hist, "mnuHistory", i, QStringLiteral("History"), [historyItem, i] { historyItem(i); });
        r.checkable = true;
        r.checked = i == 1;
        rows.push_back(r);
    }
}

// Without the separator, index 1 is simply left out. The other items keep 0, 2 and 3, so one
// handler serves both forms.
void SimulationWindow::helpMenuRows(std::vector<MenuRow>& rows, const std::function<void(int)>& helpItem,
                                    bool separator) {
    const QString help = QStringLiteral("mnuHelpTitle");
    auto item = [helpItem](int i) { return [helpItem, i] { helpItem(i); }; };
    rows.push_back(titleRow(help, QStringLiteral("&Help")));
    rows.push_back(
        itemRow(help, "mnuHelp", 0, QStringLiteral("Show Tunara") + QChar(0x00AE) + QStringLiteral(" &Help"), item(0)));
    if (separator)
        rows.push_back(separatorRow(help, "mnuHelp", 1));
    rows.push_back(itemRow(help, "mnuHelp", 2, QStringLiteral("&Acknowledgements"), item(2)));
    rows.push_back(itemRow(help, "mnuHelp", 3, QStringLiteral("&More Information"), item(3)));
}

// Each box has two sets of limits: a pair of functions given to entryRow, and a pair of element
// numbers for the commit. The functions read the limits when called, so a limit changed during a
// run needs no new rows.
std::vector<EntryRow> SimulationWindow::singleLoopEntryBoxes() {
    EntryRow u = entryRow(QStringLiteral("txtU"), PS::ControllerOutput1, elementLimit(PS::ControllerOutput1Min),
                          elementLimit(PS::ControllerOutput1Max), SS::CO1, QStringLiteral("Controller Output"),
                          runUnit(&RunState::UUnit));
    u.commitMinElement = PS::ControllerOutput1Min;
    u.commitMaxElement = PS::ControllerOutput1Max;
    // The output is entered in manual only and the set point below in automatic only, so these two
    // boxes exclude each other, while the disturbance box serves both modes.
    u.use = EntryRow::Use::ManualOnly;
    u.keysLockedWhenAutomatic = true;
    u.cancel = EntryRow::Cancel::OnEnterOrCommit;

    EntryRow d = entryRow(
        QStringLiteral("txtDist"), PS::Disturbance1, [] { return run().Dist1Min; }, [] { return run().Dist1Max; },
        SS::D1, QStringLiteral("Disturbance"), runUnit(&RunState::DUnit));
    d.commitMinElement = PS::Disturbance1Min;
    d.commitMaxElement = PS::Disturbance1Max;
    d.use = EntryRow::Use::Both;
    d.cancel = EntryRow::Cancel::OnEnterOrCommit;

    EntryRow sp = entryRow(
        QStringLiteral("txtSetPoint"), PS::SetPoint1, [] { return run().SetPoint1Min; },
        [] { return run().SetPoint1Max; }, SS::SP1, QStringLiteral("Set Point"), runUnit(&RunState::YUnit));
    sp.commitMinElement = PS::SetPointLimit1Min;
    sp.commitMaxElement = PS::SetPointLimit1Max;
    sp.use = EntryRow::Use::AutomaticOnly;
    sp.cancel = EntryRow::Cancel::OnEnter;
    // Made in this order: the output box, the set-point box, the disturbance box.
    return {u, sp, d};
}

// The member pointers say which array and which flag the loop uses without holding any state
// themselves. Fields not set here keep the defaults of Loop.
Loop SimulationWindow::singleLoop(ControllerArray ControllersState::*stored, bool ShellState::*keepValues,
                                  std::function<void()> defaultsInitialiser) {
    Loop l;
    // This is the address of the accessor function, so the controller is looked up when called,
    // not fixed here.
    l.controller = &Controller1;
    l.stored = stored;
    l.keepValues = keepValues;
    l.implementPending = &ShellState::ImplementPending1;
    l.defaultsInitialiser = std::move(defaultsInitialiser);
    // These names must equal the ones in singleLoopEntryBoxes. The set-point box serves both
    // automatic and DMC control, and the disturbance box is listed whatever the mode.
    l.continueManual = QStringLiteral("txtU");
    l.continueAutomatic = QStringLiteral("txtSetPoint");
    l.continueDMC = QStringLiteral("txtSetPoint");
    l.continueAlways = {QStringLiteral("txtDist")};
    return l;
}

} // namespace corvane
