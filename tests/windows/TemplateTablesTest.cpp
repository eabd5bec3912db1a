// The gravity drained tanks window's toolbar, menu and entry-box tables produce the controls the window has always
// had: objectNames, captions, shortcuts, tool tips and their enabled/visible states after the load.
#include "WindowFixture.h"

#include <QMenu>
#include <QMenuBar>

namespace corvane::test {
namespace {

// One expected menu item, found by its objectName and compared field by field in
// MenusAsTheWindowHasThem. The flags describe the window just after the load, before any command
// has run, so a change to the load can call for a change here.
struct MenuCase {
    const char* name;
    // Decoded as UTF-8 and compared exactly, mnemonic ampersands and trailing blanks included. An
    // empty caption is not compared as text; it selects the separator check instead.
    const char* caption;
    // {} is the empty sequence and is compared too, so an item that gains a shortcut fails its
    // row.
    QKeySequence shortcut;
    bool visible;
    // Counts only together with visible: mnuNavigate(0) with false/false and mnuNavigate(1) with
    // false/true both expect isEnabled() to be false.
    bool enabled;
};

// mnuHelp(0) is not in this table; the test checks its caption separately.
const MenuCase kMenus[] = {
    {"mnuFile(1)", "&Save Live Data to File", {}, true, true},
    {"mnuFile(2)", "&Edit File", {}, true, true},
    {"mnuFile(3)", "", {}, true, true},
    {"mnuFile(4)", "&View and Print Plot", QKeySequence(Qt::CTRL | Qt::Key_P), true, true},
    {"mnuFile(5)", "", {}, true, true},
    {"mnuFile(6)", "&Navigate", {}, true, true},
    {"mnuNavigate(0)", "&Case Studies", {}, false, false},
    {"mnuNavigate(1)", "", {}, false, true},
    {"mnuNavigate(2)", "&Design Tools", {}, true, false}, // no design tools registered in the fixture
    {"mnuNavigate(3)", "", {}, true, true},
    {"mnuNavigate(4)", "C&ustomize Process", {}, false, true},
    {"mnuNavigate(5)", "", {}, false, true},
    {"mnuNavigate(6)", "&Return to Main Screen", QKeySequence(Qt::CTRL | Qt::Key_Q), true, true},
    {"mnuSelectRecentFile(0)", "", {}, false, true},
    {"mnuExit", "E&xit Corvane", {}, true, true},
    {"mnuSimulation(1)", "&Pause", QKeySequence(Qt::Key_F4), true, true},
    {"mnuSimulation(2)", "&Continue", QKeySequence(Qt::Key_F5), true, true},
    {"mnuSimulation(3)", "", {}, true, true},
    {"mnuSimulation(4)", "Restart Process Keeping Your &Values", {}, true, true},
    {"mnuSimulation(5)", "&Restart Process Using Program Defaults", {}, true, true},
    {"mnuParameters(1)", "Change Measurement &Noise", {}, true, true},
    {"mnuParameters(2)", "Change Controller &Output", {}, true, true},
    {"mnuParameters(3)", "Change Process &Disturbance", {}, true, true},
    {"mnuParameters(4)", "Change &Set Point", {}, true, true},
    {"mnuParameters(5)", "", {}, true, true},
    {"mnuParameters(6)", "Change &Controller/Tuning", QKeySequence(Qt::CTRL | Qt::Key_C), true, true},
    {"mnuHistory(0)", "Last 15 mins", {}, true, true},
    {"mnuHistory(1)", "Last 30 mins", {}, true, true},
    {"mnuHistory(2)", "Last 80 mins", {}, true, true},
    {"mnuHistory(3)", "Last 250 mins", {}, true, true},
    {"mnuHelp(1)", "", {}, true, true},
    {"mnuHelp(2)", "&Acknowledgements", {}, true, true},
    {"mnuHelp(3)", "&More Information", {}, true, true},
    {"mnuClockFunctions(0)", "Reset Simulation Cl&ock to Zero", {}, true, true},
    {"mnuClockFunctions(1)", "Change &Execution Speed", {}, true, true},
    {"mnuFloating1(1)", "&Pause", {}, false, true},
    {"mnuFloating1(2)", "&Continue", {}, false, true},
    {"mnuFloating1(3)", "", {}, false, true},
    {"mnuFloating1(4)", "Change Measurement &Noise", {}, true, true},
    {"mnuFloating1(5)", "Change Controller &Output", {}, true, true},
    {"mnuFloating1(6)", "Change Process &Disturbance ", {}, true, true},
    {"mnuFloating1(7)", "Change &Set Point", {}, true, true},
    {"mnuFloating1(8)", "", {}, true, true},
    {"mnuFloating1(9)", "Change &Controller/Tuning", {}, true, true},
};

// One expected toolbar button. The index counts separators as well, so the buttons' numbers have
// gaps: 1 is followed by 3 because 2 is a separator.
struct ToolCase {
    int index;
    // Compared with the button's dynamic property "key"; the objectName is a different string,
    // built from the index.
    const char* key;
    QString tip;
    bool enabled;
};

// Adds nothing to the fixture but a suite name. GoogleTest builds a new fixture object for each
// test, so each one opens its own window and sees the state of a fresh load.
class TemplateTables : public WindowFixture {};

TEST_F(TemplateTables, MenusAsTheWindowHasThem) {
    procGDT& g = open();
    for (const MenuCase& c : kMenus) {
        SCOPED_TRACE(c.name);
        QAction* a = g.menuItem(QString::fromLatin1(c.name));
        // Leaves the test at the first missing item, since the checks below dereference the
        // pointer.
        ASSERT_NE(a, nullptr);
        // With an empty caption, mnuFile(3) must be a separator, while mnuSelectRecentFile(0) must
        // be an ordinary action although it has no text.
        if (*c.caption != '\0')
            EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
        else
            EXPECT_EQ(a->isSeparator(), QLatin1String(c.name) != QLatin1String("mnuSelectRecentFile(0)"));
        EXPECT_EQ(a->shortcut(), c.shortcut);
        EXPECT_EQ(a->isVisible(), c.visible);
        // A hidden action reports itself disabled.
        EXPECT_EQ(a->isEnabled(), c.enabled && c.visible);
    }
    EXPECT_EQ(g.menuItem(QStringLiteral("mnuHelp(0)"))->text(),
              QStringLiteral("Show Tunara") + QChar(0x00AE) + QStringLiteral(" &Help"));
    // The history choice of the load is checked, and only it.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g.menuItem(QStringLiteral("mnuHistory(%1)").arg(i))->isChecked(), i == 1);
    // Titles and popups, by objectName and caption.
    const std::pair<const char*, const char*> menus[] = {
        {"mnuFileTitle", "&File"},        {"mnuSimulationTitle", "&Run"},
        {"mnuParametersTitle", "&Tasks"}, {"mnuHistoryTitle", "Change Strip Chart &History"},
        {"mnuHelpTitle", "&Help"},        {"mnuClockFunctionsTitle", "Clock &Functions"},
        {"mnuFloatingMenu", "Floating1"}, {"mnuFile(6)", "&Navigate"},
    };
    for (const auto& [name, caption] : menus) {
        // The type argument matters for mnuFile(6): the table above checks it as an action, here
        // the QMenu of that name is wanted.
        auto* m = g.findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->title(), QString::fromUtf8(caption)) << name;
    }
    // The menu bar holds the four titles in this order.
    QStringList bar;
    for (QAction* a : g.menuBar()->actions())
        bar << a->text();
    // Comparing whole lists makes an extra, missing or swapped title fail, so the history, clock
    // and floating menus must stay out of the bar.
    EXPECT_EQ(bar, (QStringList{"&File", "&Run", "&Tasks", "&Help"}));
}

// Continue is the one disabled button because the window is already running after the load, which
// leaves only Pause to press.
TEST_F(TemplateTables, ToolbarAsTheWindowHasIt) {
    procGDT& g = open();
    const ToolCase tools[] = {
        {1, "CFunction", " Clock Functions ", true},
        {3, "RescaleVert", " Rescale Vertical Axis ", true},
        {4, "History", " Change Strip Chart History ", true},
        {5, "Plot", " View and Print Plot ", true},
        {7, "Save", " Save Live Data to File ", true},
        {8, "EditFile", " Edit File ", true},
        {10, "Pause", " Pause ", true},
        {11, "Continue", " Continue ", false},
        {13, "Navigate", " Navigate ", true},
        {14, "Help", QStringLiteral(" Show Tunara") + QChar(0x00AE) + QStringLiteral(" Help "), true},
    };
    for (const ToolCase& t : tools) {
        SCOPED_TRACE(t.index);
        QToolButton* b = g.toolbarButton(t.index);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), QStringLiteral("Toolbar1(%1)").arg(t.index));
        EXPECT_EQ(b->property("key").toString(), QString::fromLatin1(t.key));
        EXPECT_EQ(b->toolTip(), t.tip);
        EXPECT_EQ(b->isEnabled(), t.enabled);
    }
    // These four and the ten buttons above fill the indices 1 to 14; a separator's index yields
    // null, not a neighbouring button.
    for (int separator : {2, 6, 9, 12})
        EXPECT_EQ(g.toolbarButton(separator), nullptr);
    // Buttons left to right in index order, a gap at each separator.
    EXPECT_LT(g.toolbarButton(1)->x(), g.toolbarButton(3)->x());
    // From 1 to 3 lies a button and separator 2, from 3 to 4 only a button. With equally wide
    // buttons the first distance is larger just by the gap, so a separator without width fails.
    EXPECT_GT(g.toolbarButton(3)->x() - g.toolbarButton(1)->x(), g.toolbarButton(4)->x() - g.toolbarButton(3)->x());
}

// Checks the table rows first by name, then the live widgets against the same names, then the
// rules each row carries.
TEST_F(TemplateTables, EntryBoxesAsTheWindowHasThem) {
    procGDT& g = open();
    const auto& rows = g.entryTable();
    // The size must hold before rows[0] to rows[2] are indexed, so a mismatch ends the test here.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].objectName, QStringLiteral("txtU"));
    EXPECT_EQ(rows[1].objectName, QStringLiteral("txtSetPoint"));
    EXPECT_EQ(rows[2].objectName, QStringLiteral("txtDist"));
    // Ties the accessors to the table: entryU goes with row 0, entrySetPoint with row 1 and
    // entryDist with row 2.
    EXPECT_EQ(g.entryU()->objectName(), QStringLiteral("txtU"));
    EXPECT_EQ(g.entryDist()->objectName(), QStringLiteral("txtDist"));
    EXPECT_EQ(g.entrySetPoint()->objectName(), QStringLiteral("txtSetPoint"));
    EXPECT_EQ(g.controllerButton()->objectName(), QStringLiteral("cmdController"));
    EXPECT_EQ(g.controllerButton(1), nullptr); // one loop
    // Signal rows, elements and the use rules.
    EXPECT_EQ(rows[0].signalRow, SS::CO1);
    EXPECT_EQ(rows[1].signalRow, SS::SP1);
    EXPECT_EQ(rows[2].signalRow, SS::D1);
    // In manual mode the user sets the output, in automatic mode the controller does and the user
    // gives the set point; a disturbance can be entered in both.
    EXPECT_EQ(rows[0].use, EntryRow::Use::ManualOnly);
    EXPECT_EQ(rows[1].use, EntryRow::Use::AutomaticOnly);
    EXPECT_EQ(rows[2].use, EntryRow::Use::Both);
    // Read from the row itself; no key is sent to the box in this test.
    EXPECT_EQ(rows[1].cancel, EntryRow::Cancel::OnEnter);
}

} // namespace
} // namespace corvane::test
