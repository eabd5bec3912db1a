// The 2x2 custom process's strip-chart view beside its model view: launch and closing from the main window, the
// layout, the shared run state and the hand-overs, the refresh and the controller display of both views, the
// commands, the entry boxes, the File commands and screenshots.
#include "CommonProc.h"
#include "ContDesignDMC.h"
#include "ControllerArrayCells.h"
#include "Help.h"
#include "MimoDAPDialog.h"
#include "MimoFixture.h"
#include "MimoModelLayout.h"
#include "RecentFileMenu.h"
#include "SchematicBoard.h"
#include "StripChart.h"
#include "StripChartData.h"
#include "ZarPlot.h"
#include "frmFacade.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <qcustomplot.h>

namespace corvane::test {
namespace {

using platform::testing::answerMsgBox;
using platform::testing::cancelDialog;
using platform::testing::chooseMenuItem;
using platform::testing::kMsgBox;
using platform::testing::pushResponder;

// Drives the strip view and the model view of one process through their buttons, menu items and
// handlers, and checks that the pair stays in step. A test calls open() first, because the helpers
// use m and s with no null check. The views share the process elements, the run record and the
// model view's timer, so a command given in one view is often checked in the other. Dialogs, menus
// and message boxes are answered by responders, which must be pushed before the action that opens
// them. A pendingResponders() of 0 afterwards proves that the expected dialog really came up.
class MimoStrip : public MimoFixture {
  protected:
    // Both views, launched from the main window.
    frmMimoStrip& open() {
        // The pointers are fetched anew at each call, so a test that has closed the pair can call
        // open() again, as the closing test does in its loop.
        m = &mimo();
        s = &strip();
        return *s;
    }
    // The model view's timer stands for the run state of the pair; the strip view is not asked for
    // a timer of its own.
    bool running() { return m->timer1().isEnabled(); }
    // Both views' run buttons show `on` (model view 10/11, strip view 12/13).
    void expectButtons(bool on, const char* at) {
        // The enabled button is the one that can still act: Pause while running, Continue while
        // paused. Checking both halves catches a view that switched one button and forgot its
        // partner.
        EXPECT_EQ(m->toolbarButton(10)->isEnabled(), on) << at;
        EXPECT_EQ(m->toolbarButton(11)->isEnabled(), !on) << at;
        EXPECT_EQ(s->toolbarButton(StripTool::Pause)->isEnabled(), on) << at;
        EXPECT_EQ(s->toolbarButton(StripTool::Continue)->isEnabled(), !on) << at;
    }
    // findChild returns null for an unknown name and the callers use the result directly, so the
    // name must match the label's object name exactly.
    QLabel* modelLabel(const char* name) { return m->findChild<QLabel*>(QString::fromLatin1(name)); }
    QLabel* stripLabel(const char* name) { return s->findChild<QLabel*>(QString::fromLatin1(name)); }
    // Tells whether a named item is switched on in a view. Widgets are tried first; the board's
    // lines are not widgets, so they are looked up through findLine(). A name found in neither
    // place counts as not shown.
    bool shown(QWidget& view, const char* name) {
        const QString n = QString::fromLatin1(name);
        // isHidden() reports the item's own hidden flag, while isVisible() would also be false
        // whenever the window around it is not on screen.
        if (QWidget* w = view.findChild<QWidget*>(n))
            return !w->isHidden();
        auto* board = view.findChild<SchematicBoard*>();
        return board && board->findLine(n) && board->findLine(n)->visible;
    }

    // Borrowed pointers. Closing either view takes both away, so after a close they must be set
    // again, by open() or from the launcher, before a helper uses them.
    procMimo* m = nullptr;
    frmMimoStrip* s = nullptr;
};

// ---- Launch and closing ----

TEST_F(MimoStrip, LaunchPlacesBothViewsFromTheMainWindow) {
    auto* main = qobject_cast<frmFacade*>(launcher().instance(ModuleId::Main));
    ASSERT_NE(main, nullptr);
    // Both views registered: the item and the Custom Process button are offered.
    EXPECT_TRUE(main->findChild<QAction*>(QStringLiteral("mnuCustom(2)"))->isEnabled());
    EXPECT_TRUE(main->findChild<QWidget*>(QStringLiteral("cmdCustomizeProcess"))->isEnabled());
    // Read before the launch as the reference corner: the strip view is expected exactly there and
    // the model view 400 further right and down, both in the same size.
    const TwRect at = Launcher::centredMainRect();
    open();
    EXPECT_EQ(stripViews(), 1);
    EXPECT_EQ(s->modelView(), m);
    expectRectNear(form::outerRectTw(*s), TwRect{at.L, at.T, 11670.75, 7785});
    expectRectNear(form::outerRectTw(*m), TwRect{at.L + 400, at.T + 400, 11670.75, 7785});
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(m->isVisible());
    // The process name and the window title carry the strip chart's wording although the model
    // view was launched too.
    EXPECT_EQ(run().ProcessName, "Multi-Loop Custom Process - Strip Chart");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Multi-Loop Custom Process - Strip Chart"));
    // The chart draws the pair's data: 100 points shown, "Medium Time History" ticked.
    EXPECT_EQ(&s->stripChart().data(), &m->windowRun().chartData());
    EXPECT_EQ(s->stripChart().data().pointsToGraph(), 100);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s->menuItem(QStringLiteral("mnuHistory(%1)").arg(i))->isChecked(), i == 1) << i;
    // The pair runs after the launch, both toolbars show it.
    EXPECT_TRUE(running());
    expectButtons(true, "launch");
    // Maximised main window: the pair's own places.
    s->close();
    flush();
    main = qobject_cast<frmFacade*>(launcher().instance(ModuleId::Main));
    // The main window must be maximised before the menu item is triggered, since its state at the
    // launch decides which of the two placements the pair gets.
    form::applyState(*main, FormState::Maximized);
    launcher().show(ModuleId::Main);
    main->findChild<QAction*>(QStringLiteral("mnuCustom(2)"))->trigger();
    flush();
    // This launch went through the menu and not through open(), so the members are set by hand.
    // existing() gives null for a view that is not there, so a launch that failed shows up in the
    // assertion below.
    m = qobject_cast<procMimo*>(launcher().existing(ModuleId::Mimo));
    s = qobject_cast<frmMimoStrip*>(launcher().existing(ModuleId::MimoStrip));
    ASSERT_TRUE(m && s);
    EXPECT_EQ(stripViews(), 1);
    // Here the strip view lies 200 right of and below the model view (224 - 24 and 400 - 200). The
    // model view is maximised, yet its rectangle is expected to be its normal place, so
    // outerRectTw() must not return the maximised size.
    expectRectNear(form::outerRectTw(*s), TwRect{224, 400, 11115, 7785});
    expectRectNear(form::outerRectTw(*m), TwRect{24, 200, 11115, 7785});
    EXPECT_EQ(form::stateOf(*m), FormState::Maximized);
    EXPECT_EQ(form::stateOf(*s), FormState::Normal);
}

TEST_F(MimoStrip, ClosingEitherViewClosesBoth) {
    // One way of closing the pair, the design tools flag in force at that moment, and whether the
    // main window should be on screen afterwards.
    struct Case {
        const char* how;
        bool designTools;
        bool mainShown;
    };
    // With the design tools open, only the strip view's closing clears the flag first and so shows the main
    // window.
    const Case cases[] = {
        {"strip close box", false, true}, {"model close box", false, true}, {"strip close box", true, true},
        {"model close box", true, false}, {"return to main", false, true},
    };
    for (const Case& c : cases) {
        // The case before has closed the pair, so it is launched again here and m and s are
        // renewed.
        open();
        shell().LiveDataPath = "NoneSelected";
        // Set after the launch, so that the flag bears on the closing and not on how the views
        // were opened.
        shell().DesignToolsActive = c.designTools;
        const QString how = QString::fromLatin1(c.how);
        if (how == QLatin1String("strip close box"))
            s->close();
        else if (how == QLatin1String("model close box"))
            m->close();
        else
            s->menuItem(QStringLiteral("mnuNavigate(6)"))->trigger();
        // The checks below expect the launcher to have let go of both views, so the events still
        // queued by the close are worked off first.
        flush();
        EXPECT_EQ(launcher().existing(ModuleId::Mimo), nullptr) << c.how;
        EXPECT_EQ(launcher().existing(ModuleId::MimoStrip), nullptr) << c.how;
        EXPECT_EQ(stripViews(), 0) << c.how;
        EXPECT_EQ(el(PS::ProcessKind), 0.0) << c.how;
        EXPECT_EQ(shell().LiveDataPath, "NoneSelected") << c.how;
        QWidget* main = launcher().existing(ModuleId::Main);
        // A main window that does not exist and one that exists but is hidden both count as not
        // shown.
        EXPECT_EQ(main && main->isVisible(), c.mainShown) << c.how << (c.designTools ? " with design tools" : "");
        // Hidden again, so that a visible main window in the next case can come only from that
        // case's closing.
        if (main)
            main->hide();
    }
}

// ---- Layout ----

TEST_F(MimoStrip, LayoutByWindowSize) {
    open();
    struct Case {
        double W, H;
    };
    // Three ordinary sizes and one very low window, which is there to reach the smallest chart
    // height.
    for (const Case& c : {Case{11670.75, 7785}, Case{9000, 6000}, Case{14000, 10000}, Case{9000, 2700}}) {
        form::setOuterRectTw(*s, TwRect{600, 600, c.W, c.H});
        // Called directly, so the layout is done before the geometry is read and does not depend
        // on a resize event having been delivered.
        s->Form_Resize();
        const TwRect chart = toTwRect(s->stripChart().geometry());
        const TwRect bar = toTwRect(s->findChild<QFrame*>(QStringLiteral("picTimeBar"))->geometry());
        const TwRect inner = toTwRect(s->centralWidget()->geometry());
        const std::string at = std::to_string(c.W) + " x " + std::to_string(c.H);
        // The width follows the outer window width, not the inner one. The tolerance of 15 takes
        // up rounding, because geometry() holds whole pixels that are then converted.
        EXPECT_NEAR(chart.W, 0.45 * c.W, 15) << at;
        // The height left after 360 at the foot and 801 for the rest. An inner height of 6000
        // leaves 4839, which the chart takes in full; an inner height of 2200 leaves 1039, under
        // the limit of 1100, so the chart is expected at 360.
        const double room = inner.H - 360 - 801;
        EXPECT_NEAR(chart.H, room >= 1100 ? room : 360, 15) << at;
        // The clock bar lies over the chart's foot and the chart keeps that strip free for its time labels.
        EXPECT_NEAR(bar.T + bar.H, inner.H - 360, 15) << at;
        // Both sides are in pixels with no conversion between them, so they are compared exactly.
        EXPECT_EQ(s->stripChart().bottomReserve(), s->findChild<QFrame*>(QStringLiteral("picTimeBar"))->height());
        // The captions are in order from the top, none over the one above it.
        double foot = -1e9;
        // foot starts far above any real position so that the first caption passes. After a
        // caption at 500 with height 200 the next may start at 699 at the earliest; the 1 forgives
        // rounding.
        for (int i = 1; i <= 4; ++i) {
            const TwRect r = toTwRect(s->findChild<QWidget*>(QStringLiteral("imgYLabel%1").arg(i))->geometry());
            EXPECT_GE(r.T + 1, foot) << at << " caption " << i;
            foot = r.T + r.H;
        }
        const TwRect board = toTwRect(s->board()->geometry());
        // The board takes half the inner width and sits against the right edge: for an inner width
        // of 11000 it is 5500 wide and starts at 5500.
        EXPECT_NEAR(board.W, 0.5 * inner.W, 15) << at;
        // Its right edge at the window's (a little right of the three-quarter line would run 2.5 % of the width
        // beyond it).
        EXPECT_NEAR(board.L, inner.W - board.W, 15) << at;
    }
    // Minimised, nothing moves.
    const TwRect before = toTwRect(s->stripChart().geometry());
    s->showMinimized();
    // The resize handler is called although the window is minimised; it must leave the chart as it
    // was, or the layout would be worked out from a size that is not the user's.
    s->Form_Resize();
    EXPECT_EQ(toTwRect(s->stripChart().geometry()).W, before.W);
}

// ---- Run state and hand-overs ----

TEST_F(MimoStrip, PauseAndContinueFromEitherViewSwitchBoth) {
    open();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool runs;
    };
    // The order matters. The pair starts out running and every step has to reverse what the one
    // before left, so a command that does nothing fails at once. Pause and Continue also change
    // views between steps, which shows that the state belongs to the pair.
    const Step steps[] = {
        {"strip Pause", [&] { s->Toolbar1_ButtonClick(StripTool::Pause); }, false},
        {"model Continue", [&] { m->Toolbar1_ButtonClick(11); }, true},
        {"model Pause", [&] { m->Toolbar1_ButtonClick(10); }, false},
        {"strip Continue", [&] { s->Toolbar1_ButtonClick(StripTool::Continue); }, true},
        {"strip F4", [&] { s->menuItem(QStringLiteral("mnuSimulation(1)"))->trigger(); }, false},
        {"strip F5", [&] { s->menuItem(QStringLiteral("mnuSimulation(2)"))->trigger(); }, true},
    };
    for (const Step& st : steps) {
        st.act();
        EXPECT_EQ(running(), st.runs) << st.what;
        expectButtons(st.runs, st.what);
    }
    // trigger() goes past the keyboard, so the key bindings are checked on their own.
    EXPECT_EQ(s->menuItem(QStringLiteral("mnuSimulation(1)"))->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(s->menuItem(QStringLiteral("mnuSimulation(2)"))->shortcut(), QKeySequence(Qt::Key_F5));
}

TEST_F(MimoStrip, HandOversMoveTheOtherViewAndKeepTheRunState) {
    open();
    // The starting places of the strip view and the model view. Their corners and sizes all
    // differ, so a view that took the other's position or size is noticed.
    const TwRect sr{3000, 1500, 9000, 6000}, mr{600, 300, 11115, 7785};
    struct Case {
        bool fromStrip;
        FormState stripState, modelState;
        bool runs;
    };
    // Four hand-overs start in each view: two with both views normal, once running and once
    // paused, and two with one of the views maximised.
    const Case cases[] = {
        {true, FormState::Normal, FormState::Normal, true},     {true, FormState::Normal, FormState::Normal, false},
        {true, FormState::Normal, FormState::Maximized, true},  {true, FormState::Maximized, FormState::Normal, true},
        {false, FormState::Normal, FormState::Normal, true},    {false, FormState::Normal, FormState::Normal, false},
        {false, FormState::Maximized, FormState::Normal, true}, {false, FormState::Normal, FormState::Maximized, false},
    };
    for (const Case& c : cases) {
        for (auto [view, r, st] : {std::tuple<QWidget*, TwRect, FormState>{s, sr, c.stripState},
                                   std::tuple<QWidget*, TwRect, FormState>{m, mr, c.modelState}}) {
            // Back to normal first, because the case before may have left the view maximised. The
            // rectangle is then set in the normal state and the wanted state is applied on top, so
            // the rectangle remains the view's normal place.
            form::applyState(*view, FormState::Normal);
            form::setOuterRectTw(*view, r);
            form::applyState(*view, st);
            view->show();
        }
        // Set after the views are placed and shown, so it is the last thing before the hand-over
        // and the state found afterwards can be compared with it.
        c.runs ? m->cmdStart() : m->cmdPause();
        const std::string at = std::string(c.fromStrip ? "strip" : "model") + (c.runs ? " running" : " paused");
        if (c.fromStrip) {
            s->Toolbar1_ButtonClick(StripTool::ModelList);
            // The model view to the strip view's corner unless maximised; then the strip view 400 up and left
            // unless it is maximised.
            const bool modelMoves = c.modelState != FormState::Maximized;
            // With both views normal, the model view goes to 3000, 1500 and keeps its size of
            // 11115 x 7785, and the strip view steps back to 2600, 1100.
            expectRectNear(form::outerRectTw(*m), modelMoves ? TwRect{sr.L, sr.T, mr.W, mr.H} : mr);
            // A maximised model view stops the whole move: the strip view then keeps its place
            // too, even though it is in the normal state.
            const bool stripMoves = modelMoves && c.stripState != FormState::Maximized;
            expectRectNear(form::outerRectTw(*s), stripMoves ? TwRect{sr.L - 400, sr.T - 400, sr.W, sr.H} : sr);
        } else {
            m->toolbarButton(3)->click();
            // The same rule the other way round: if the strip view is maximised, neither rectangle
            // changes.
            const bool stripMoves = c.stripState != FormState::Maximized;
            expectRectNear(form::outerRectTw(*s), stripMoves ? TwRect{mr.L, mr.T, sr.W, sr.H} : sr);
            const bool modelMoves = stripMoves && c.modelState != FormState::Maximized;
            // The model view is centred behind the strip view's new place and then shifted by 400.
            // Across: 600 + 5557.5 - 400 - 4500 = 1257.5. Down: 300 + 3892.5 - 400 - 3000 = 792.5.
            // Its own size is kept.
            expectRectNear(form::outerRectTw(*m), modelMoves ? TwRect{mr.L + mr.W / 2 - 400 - sr.W / 2,
                                                                      mr.T + mr.H / 2 - 400 - sr.H / 2, mr.W, mr.H}
                                                             : mr);
        }
        EXPECT_EQ(running(), c.runs) << at;
        expectButtons(c.runs, at.c_str());
        EXPECT_TRUE(s->isVisible() && m->isVisible()) << at;
    }
}

TEST_F(MimoStrip, MinimisedModelViewMinimisesTheStripViewAtTheNextTick) {
    open();
    s->show();
    m->show();
    s->showMinimized();
    ticks(1);
    EXPECT_FALSE(m->isMinimized()); // not the reverse
    // The strip view is restored before the second half, so that its minimised state at the end
    // can come only from the model view.
    s->showNormal();
    m->showMinimized();
    // Minimising the model view does nothing to the strip view by itself; the following tick
    // carries it over. Hence one check before the tick and one after.
    EXPECT_FALSE(s->isMinimized());
    ticks(1);
    EXPECT_TRUE(s->isMinimized());
}

// ---- Refresh and controller display of both views ----

TEST_F(MimoStrip, RefreshWritesBothViews) {
    open();
    // Paused, so that no tick changes the clock or the process elements between writing them here
    // and reading the boxes.
    m->cmdPause();
    struct Case {
        double dt, t;
        const char* strip;
        const char* model;
    };
    // The number of decimals depends on the integration step. At 0.001 the strip view's refresh
    // shows up to two and the model view's up to three, so 12.3456 gives 12.35 and 12.346, while
    // 12.0 keeps one decimal. At 0.005 both show one decimal, and at 0.05 none.
    const Case cases[] = {
        {0.001, 12.3456, "Time:  12.35  time units", "Time:  12.346  time units"},
        {0.001, 12.0, "Time:  12.0  time units", "Time:  12.0  time units"},
        {0.001, 12.25, "Time:  12.25  time units", "Time:  12.25  time units"},
        {0.005, 12.3456, "Time:  12.3  time units", "Time:  12.3  time units"},
        {0.05, 12.3456, "Time:  12  time units", "Time:  12  time units"},
    };
    for (const Case& c : cases) {
        el(PS::IntegrationStep) = c.dt;
        el(PS::SimTime) = c.t;
        // The label shows the simulation time less this offset, so zero makes it show the value
        // just written.
        run().ClockOffset = 0;
        // Each view's refresh writes both clock labels in its own format. The strip view goes
        // first and the model view second, so in the 12.3456 case at step 0.001 the second pair of
        // checks sees the text really being replaced.
        s->UpdateGUI();
        EXPECT_EQ(s->clockLabel()->text(), QString::fromLatin1(c.strip)) << c.t;
        EXPECT_EQ(m->clockLabel()->text(), QString::fromLatin1(c.strip)) << c.t;
        m->UpdateGUI();
        EXPECT_EQ(s->clockLabel()->text(), QString::fromLatin1(c.model)) << c.t;
        EXPECT_EQ(m->clockLabel()->text(), QString::fromLatin1(c.model)) << c.t;
    }
    el(PS::ControllerOutput1) = 0;
    el(PS::Disturbance2) = -12.5;
    el(PS::SetPoint2) = 123.46;
    // Loop 1 is put just above its high alarm limit and loop 2 exactly on it, to pin the
    // comparison down as strictly greater.
    el(PS::ProcessVariable1) = run().HiAlarm1 + 0.05;
    el(PS::ProcessVariable2) = run().HiAlarm2;
    s->UpdateGUI();
    for (QWidget* view : {static_cast<QWidget*>(s), static_cast<QWidget*>(m)}) {
        auto box = [view](const char* n) { return view->findChild<QLineEdit*>(QString::fromLatin1(n))->text(); };
        // Values are written with one decimal, right-aligned to eight characters: 123.46 becomes
        // three blanks and 123.5. Set point 2 has to appear in its normal box and in its DMC box.
        EXPECT_EQ(box("txtU1"), QStringLiteral("     0.0"));
        EXPECT_EQ(box("txtDist2"), QStringLiteral("   -12.5"));
        EXPECT_EQ(box("txtSetPoint2"), QStringLiteral("   123.5"));
        EXPECT_EQ(box("txtSetpointDMC2"), QStringLiteral("   123.5"));
        auto* y1 = view->findChild<QLabel*>(QStringLiteral("lblY1"));
        auto* y2 = view->findChild<QLabel*>(QStringLiteral("lblY2"));
        EXPECT_EQ(y1->palette().color(QPalette::Window), QColor(128, 0, 0));
        EXPECT_EQ(y2->palette().color(QPalette::Window), QColor(192, 192, 192)); // at the limit: no alarm
    }
}

TEST_F(MimoStrip, ControllerDisplayIsTheSameInBothViews) {
    open();
    struct Case {
        short t1, t2;
        bool setPoint1, setPoint2, dmc, controllers, u1Editable;
        const char* caption;
    };
    // Whether output 1 can be edited follows loop 1, except that DMC on loop 2 locks it even with
    // loop 1 manual and also replaces the controller buttons by the DMC one. The last row repeats
    // the first, to show that manual mode brings everything back after DMC.
    const Case cases[] = {
        {CA::Manual, CA::Manual, false, false, false, true, true, nullptr},
        {CA::PID, CA::Manual, true, false, false, true, false, nullptr},
        {CA::Manual, CA::PID, false, true, false, true, true, nullptr},
        {CA::PID, CA::PIDFeedForward, true, true, false, true, false, nullptr},
        {CA::Manual, CA::DMC, false, false, true, false, false, "Controller: Dynamic Matrix Control"},
        {CA::Manual, CA::Manual, false, false, false, true, true, nullptr},
    };
    for (const Case& c : cases) {
        for (bool fromStrip : {true, false}) {
            setType(1, c.t1);
            setType(2, c.t2);
            // describeController() counts the loops from 0, setType() from 1. Both loops are
            // described again after the types change and before the display is updated from them.
            m->files().describeController(0);
            m->files().describeController(1);
            // Only one view's copy runs in a pass, yet both views are examined below, so either
            // copy has to update its partner as well.
            fromStrip ? s->UpdateControllerDisplay() : m->UpdateControllerDisplay();
            const std::string at =
                std::to_string(c.t1) + "/" + std::to_string(c.t2) + (fromStrip ? " strip copy" : " model copy");
            for (QWidget* view : {static_cast<QWidget*>(s), static_cast<QWidget*>(m)}) {
                EXPECT_EQ(shown(*view, "txtSetPoint1"), c.setPoint1) << at;
                EXPECT_EQ(shown(*view, "txtSetPoint2"), c.setPoint2) << at;
                EXPECT_EQ(shown(*view, "cmdDMC"), c.dmc) << at;
                EXPECT_EQ(shown(*view, "lnDMC(4)"), c.dmc) << at;
                EXPECT_EQ(shown(*view, "cmdController1"), c.controllers) << at;
                EXPECT_EQ(!view->findChild<QLineEdit*>(QStringLiteral("txtU1"))->isReadOnly(), c.u1Editable) << at;
                EXPECT_EQ(view->findChild<QAction*>(QStringLiteral("mnuParametersProc1(2)"))->isEnabled(), c.u1Editable)
                    << at;
                EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("lblFile"))->text(),
                          QStringLiteral("File Storage:  OFF"))
                    << at;
            }
            EXPECT_EQ(s->controllerLabel()->text(), m->controllerLabel()->text()) << at;
            if (c.caption) {
                EXPECT_EQ(s->controllerLabel()->text(), QString::fromLatin1(c.caption)) << at;
            }
            // The strip view's own output captions keep their texts; the model view's lose the Auto/Manual blank
            // only in the strip view's copy.
            EXPECT_EQ(stripLabel("LabelU(0)")->text(), QStringLiteral("CO1")) << at;
            // In this table it is true for a single pass: PID on loop 1, manual on loop 2, updated
            // by the model view's copy. The caption then has a blank before its line break.
            const bool blank = !fromStrip && c.t1 != CA::Manual && c.t2 == CA::Manual && c.t1 != CA::DMC;
            EXPECT_EQ(modelLabel("LabelU(0)")->text(), blank ? QStringLiteral("Controller \nOutput 1, CO1")
                                                             : QStringLiteral("Controller\nOutput 1, CO1"))
                << at;
        }
    }
}

// ---- Commands ----

TEST_F(MimoStrip, HistoryChoicesShowThatManyRecentPointsAndFitThem) {
    open();
    plot::StripChartData& d = s->stripChart().data();
    // A ramp: each point one higher, so the visible span's range tells how many points it holds.
    for (int i = 0; i < plot::kStripPoints; ++i) {
        const float v[6] = {float(i), float(i), float(i), float(i), float(i), float(i)};
        d.append("t", v);
    }
    struct Case {
        int item;
        int points;
    };
    // The last choice is made twice on purpose. Triggering a checkable item toggles it, so picking
    // the one already ticked must not leave the menu without a mark.
    for (const Case& c : {Case{3, 750}, Case{0, 50}, Case{2, 250}, Case{1, 100}, Case{1, 100}}) {
        s->menuItem(QStringLiteral("mnuHistory(%1)").arg(c.item))->trigger();
        EXPECT_EQ(d.pointsToGraph(), c.points) << c.item;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s->menuItem(QStringLiteral("mnuHistory(%1)").arg(i))->isChecked(), i == c.item) << c.item;
        // The axes fit the visible values first .. 750.
        const double lo = plot::kStripPoints - c.points, hi = plot::kStripPoints - 1;
        for (int axis = 0; axis < d.axisCount(); ++axis) {
            EXPECT_LE(d.manualMinY(axis), lo) << c.item;
            EXPECT_GE(d.manualMaxY(axis), hi) << c.item;
            // An upper bound on the span, so that a range left over from a longer history fails.
            // For 50 points the visible values are 700 to 749 and the limit is 3 x 50 + 10 = 160,
            // while the 750 points of the choice before span 749.
            EXPECT_LT(d.manualMaxY(axis) - d.manualMinY(axis), 3.0 * (hi - lo + 1) + 10) << c.item;
        }
    }
    EXPECT_EQ(s->menuItem(QStringLiteral("mnuHistory(3)"))->text(), QStringLiteral("Ex. Long Time History"));
    // The toolbar's History key: the popup, a choice, the rescale; the run state is kept.
    pushResponder(QStringLiteral("mnuHistoryTitle"), chooseMenuItem(QStringLiteral("Ex. Long Time History")));
    // Goes through the toolbar handler and its popup instead of the menu item, and must end with
    // the same number of points.
    s->Toolbar1_ButtonClick(StripTool::History);
    EXPECT_EQ(d.pointsToGraph(), 750);
    EXPECT_TRUE(running());
}

TEST_F(MimoStrip, RightReleaseOpensThePopupLeftDoesNothing) {
    open();
    s->show();
    // Mouse events arrive at the innermost widget under the pointer, so the test clicks the
    // chart's inner drawing widget and not the chart itself.
    QWidget* drawing = s->stripChart().childAt(s->stripChart().width() / 2, s->stripChart().height() / 2);
    ASSERT_NE(drawing, nullptr);
    for (QWidget* target : {drawing, static_cast<QWidget*>(s->board()), s->centralWidget()}) {
        pushResponder(QStringLiteral("mnuFloatingMenu"), chooseMenuItem(QString()));
        // mouseClick() sends a press and then a release, and the release is what opens the popup.
        // The count below returns to 0 only if the popup really appeared over this widget.
        QTest::mouseClick(target, Qt::RightButton, {}, QPoint(3, 3));
        EXPECT_EQ(platform::testing::pendingResponders(), 0) << target->objectName().toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_TRUE(running());
    }
}

TEST_F(MimoStrip, ToolbarPopupsOfBothViews) {
    open();
    struct Case {
        bool stripView;
        int button;
        const char* menu;
    };
    // The button numbers belong to their view: 13 opens the navigation menu in the model view but
    // is Continue in the strip view. The menus they open have the same names in both.
    const Case cases[] = {{false, 1, "mnuClockFunctionsTitle"},
                          {false, 13, "mnuFile(8)"},
                          {true, StripTool::ClockFunctions, "mnuClockFunctionsTitle"},
                          {true, StripTool::Navigate, "mnuFile(8)"}};
    for (const Case& c : cases) {
        // The key pops up its menu at the pointer and pauses nothing.
        pushResponder(QString::fromLatin1(c.menu), chooseMenuItem(QString()));
        QToolButton* b = c.stripView ? s->toolbarButton(c.button) : m->toolbarButton(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        b->click();
        EXPECT_EQ(platform::testing::pendingResponders(), 0) << c.stripView << " " << c.button;
        EXPECT_TRUE(running()) << c.stripView << " " << c.button;
    }
}

TEST_F(MimoStrip, TasksReachTheDialogs) {
    open();
    // The set point dialog needs loop 1 out of manual mode, as manual gives a message instead.
    // Loop 2 is left as it was.
    setType(1, CA::PID);
    s->UpdateControllerDisplay();
    struct Case {
        const char* item;
        const char* dialog;
        const char* title;
    };
    // A null title means that only the opening of the dialog is checked, not its caption.
    const Case cases[] = {
        {"mnuParametersProc1(3)", "InputDialog", "Set Point"},
        {"mnuParametersProc2(2)", "InputDialog", "Controller Output"},
        {"mnuParametersDist1(1)", "InputDialog", "Disturbance"},
        {"mnuParametersDist2(1)", "InputDialog", "Disturbance"},
        {"mnuFloatingProc2(2)", "InputDialog", "Controller Output"},
        {"mnuParametersProc1(5)", "ControllerDesign", nullptr},
        {"mnuFloatingProc2(4)", "ControllerDesign", nullptr},
        {"mnuParametersProc2(1)", "InputBox", nullptr},
    };
    for (const Case& c : cases) {
        QString title;
        // The title is read before the dialog is cancelled, while the window is still there.
        pushResponder(QString::fromLatin1(c.dialog), [&title](QWidget& dlg) {
            title = dlg.windowTitle();
            cancelDialog()(dlg);
        });
        // trigger() does nothing on a disabled item, in which case the responder would stay
        // pending and the next check would fail.
        s->menuItem(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(platform::testing::pendingResponders(), 0) << c.item;
        if (c.title) {
            EXPECT_EQ(title, QString::fromLatin1(c.title)) << c.item;
        }
    }
}

TEST_F(MimoStrip, PlotWindowOverTheActiveViewWithThisViewsHistoryMarks) {
    open();
    form::setOuterRectTw(*s, TwRect{3000, 1500, 9000, 6000});
    s->show();
    // The plot window is placed relative to the active window, so the strip view is made active
    // explicitly; the launch leaves two candidates.
    QApplication::setActiveWindow(s);
    // Item 2 is chosen because the launch ticks item 1; a plot window showing its default mark
    // would then be found out.
    s->menuItem(QStringLiteral("mnuHistory(2)"))->trigger();
    TwRect rect;
    bool marked = false;
    // Place and marks are read inside the responder, while the plot window is open, and compared
    // once the command has returned.
    pushResponder(QStringLiteral("ZarPlot"), [&](QWidget& dlg) {
        rect = form::outerRectTw(dlg);
        marked = plot::zarPlot().historyItem(2)->isChecked() && !plot::zarPlot().historyItem(1)->isChecked();
        cancelDialog()(dlg);
    });
    s->Toolbar1_ButtonClick(StripTool::Plot);
    // The plot window takes the strip view's size and lies 400 right of and below it: 3000 + 400
    // and 1500 + 400.
    expectRectNear(rect, TwRect{3400, 1900, 9000, 6000});
    EXPECT_TRUE(marked);
    EXPECT_TRUE(running());
    // The plot window is reached through one shared accessor, so it is released here and not left
    // for the next test.
    plot::releaseZarPlot();
}

TEST_F(MimoStrip, NavigationHelpAndRecentFiles) {
    open();
    // No design tools registered: the item is offered disabled.
    EXPECT_FALSE(s->menuItem(QStringLiteral("mnuNavigate(2)"))->isEnabled());
    s->menuItem(QStringLiteral("mnuHelp(0)"))->trigger();
    EXPECT_EQ(platform::lastHelpContext(), 140);
    // Overwrites the recorded help context, so that the second 140 can come only from the F1 key.
    platform::ShowHelp(0);
    QTest::keyClick(s->centralWidget(), Qt::Key_F1);
    EXPECT_EQ(platform::lastHelpContext(), 140);
    platform::closeHelp();
    // A stored recent file: the entry shows its path and its pick opens the editor.
    const QString path = tempDir() + QStringLiteral("/run.dat");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1 2 3\r\n");
    f.close();
    // The file is entered through the model view's file commands, while the list is read from the
    // strip view, which takes it over when it is activated.
    m->files().updateRecentFiles(path.toStdString(), false);
    s->Form_Activate();
    // The stored file is expected at index 1, so there must be at least two entries before that
    // index is used.
    ASSERT_GE(s->recentFiles()->size(), 2);
    EXPECT_EQ(s->recentFiles()->path(1), path);
    bool edited = false;
    pushResponder(QStringLiteral("frmEditor"), [&](QWidget& dlg) {
        edited = true;
        cancelDialog()(dlg);
    });
    s->recentFiles()->item(1)->trigger();
    EXPECT_TRUE(edited);
    EXPECT_TRUE(running());
}

TEST_F(MimoStrip, RestartsRunInTheModelView) {
    open();
    // Moves away from the launch setting, so that the return to 100 points after the restart with
    // defaults can be seen.
    s->menuItem(QStringLiteral("mnuHistory(3)"))->trigger();
    ticks(50);
    // Keeping the values: the clock starts again, the pair stays as it was.
    s->menuItem(QStringLiteral("mnuSimulation(4)"))->trigger();
    // The restart may put the clock at zero or below, so the check is an upper bound and not an
    // exact value.
    EXPECT_LE(el(PS::SimTime), 0.0);
    EXPECT_EQ(run().ClockOffset, 0.0);
    EXPECT_EQ(stripViews(), 1);
    // With the program defaults: the model view reloads (this view stays), 100 points shown and marked, running.
    controllers().StoredMimoModel(MM::levelRow(MM::Low, MM::Gain), 1) = 3.0;
    // Paused first, so that running at the end shows the restart itself started the pair.
    s->Toolbar1_ButtonClick(StripTool::Pause);
    s->menuItem(QStringLiteral("mnuSimulation(5)"))->trigger();
    // A copy, taken before the next line writes the defaults into the same record; a reference
    // would compare the record with itself. The gain of 3.0 set above must be gone from the copy.
    MimoModelRecord reloaded = controllers().StoredMimoModel;
    Startup::SetMimoModelDefaults();
    EXPECT_EQ(reloaded, controllers().StoredMimoModel);
    EXPECT_EQ(stripViews(), 1);
    // The same object as before, not merely some strip view: the reload must not close and
    // recreate this one.
    EXPECT_EQ(launcher().existing(ModuleId::MimoStrip), s);
    EXPECT_EQ(s->stripChart().data().pointsToGraph(), 100);
    EXPECT_TRUE(s->menuItem(QStringLiteral("mnuHistory(1)"))->isChecked());
    EXPECT_FALSE(s->menuItem(QStringLiteral("mnuHistory(3)"))->isChecked());
    EXPECT_TRUE(running());
    expectButtons(true, "defaults");
}

// ---- Entry boxes ----

TEST_F(MimoStrip, EntryBoxesUseThisViewsTitles) {
    open();
    setType(1, CA::DMC);
    setType(2, CA::DMC);
    m->UpdateControllerDisplay();
    // A limit chosen for this test, so that the 90 in the message can be traced to set point 2's
    // own maximum and the typed 95 lies above it.
    run().SetPoint2Max = 90;
    QString title, range;
    pushResponder(QStringLiteral("InputDialog"), [&](QWidget& dlg) {
        title = dlg.windowTitle();
        // A step above set point 2's maximum is refused with that maximum.
        auto* to = dlg.findChild<QLineEdit*>(QStringLiteral("txtInitial(0)"));
        // With the old text selected, the typed digits replace it instead of being added to it.
        to->selectAll();
        QTest::keyClicks(to, QStringLiteral("95"));
        // Pushed from inside the first responder, because the message box comes up over the open
        // dialog when Done is clicked. The refused entry leaves the dialog open, so it still has
        // to be cancelled afterwards.
        pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &range));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
        cancelDialog()(dlg);
    });
    s->entryDblClick(QStringLiteral("txtSetpointDMC2"));
    EXPECT_EQ(title, QStringLiteral("Set Point 2"));
    EXPECT_TRUE(range.contains(QStringLiteral("The Maximum Value permitted is: 90"))) << range.toStdString();
    // Loop 1 manual: "Change Set Point" shows the manual-mode message and no dialog.
    setType(1, CA::Manual);
    setType(2, CA::Manual);
    // The types were changed directly in the process data, so the display is updated before the
    // menu item is used.
    s->UpdateControllerDisplay();
    QString text;
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
    s->menuItem(QStringLiteral("mnuParametersProc1(3)"))->trigger();
    EXPECT_EQ(text, QStringLiteral("Setpoint cannot be changed when the controller is in manual mode"));
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

TEST_F(MimoStrip, AValueTypedHereReachesTheModelView) {
    open();
    s->show();
    ticks(2); // past the model's initialisation at time 0
    QLineEdit* d1 = s->entryBox(QStringLiteral("txtDist1"));
    QTest::mouseClick(d1, Qt::LeftButton);
    EXPECT_FALSE(running()); // a click pauses both views
    expectButtons(false, "click");
    // One Backspace has to empty the box, which works because the click has selected its text.
    // Otherwise the digits would be added to the old value and 42 would not come out.
    QTest::keyClick(d1, Qt::Key_Backspace);
    QTest::keyClicks(d1, QStringLiteral("42"));
    QTest::keyClick(d1, Qt::Key_Return);
    // Enter stores the value at once, with no tick in between; the model view's box follows at the
    // next refresh, so it is checked after a tick.
    EXPECT_EQ(el(PS::Disturbance1), 42.0);
    EXPECT_TRUE(running()); // Enter resumes
    expectButtons(true, "enter");
    ticks(1);
    EXPECT_EQ(m->entryBox(QStringLiteral("txtDist1"))->text(), QStringLiteral("    42.0"));
}

// ---- File commands ----

TEST_F(MimoStrip, SaveWhileRecordingStopsWithoutADialog) {
    open();
    // Recording is faked by setting the path and title directly. Any path other than
    // "NoneSelected" counts as recording, so the Save button has to act as a stop.
    shell().LiveDataPath = (tempDir() + QStringLiteral("/live.dat")).toStdString();
    shell().LiveDataFileTitle = "live.dat";
    s->UpdateControllerDisplay();
    EXPECT_EQ(s->fileLabel()->text(), QStringLiteral("live.dat"));
    s->Toolbar1_ButtonClick(StripTool::Save);
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    EXPECT_EQ(s->fileLabel()->text(), QStringLiteral("File Storage:  OFF"));
    EXPECT_EQ(m->fileLabel()->text(), QStringLiteral("File Storage:  OFF"));
    EXPECT_EQ(s->toolbarButton(StripTool::Save)->toolTip(), QStringLiteral(" Click to Start Saving Live Data "));
    EXPECT_TRUE(running());
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

TEST_F(MimoStrip, SaveWithTheClockResetShowsClockZeroAndBlankLabels) {
    open();
    // Lets the clock run on first, so that the offset taken at the reset is not simply zero.
    ticks(30);
    const QString path = tempDir() + QStringLiteral("/live.dat");
    // The dialogs of a command from this view belong to this view (so it stays in front), not to the model view.
    QWidget* chooserOwner = nullptr;
    QWidget* noticeOwner = nullptr;
    // The command opens two dialogs in turn, the file chooser and then a notice, so both
    // responders are ready beforehand. The owners are noted while the dialogs exist and checked
    // later.
    pushResponder(platform::testing::kSaveFile, [&](QWidget& dlg) {
        chooserOwner = dlg.parentWidget();
        platform::testing::chooseFile(path)(dlg);
    });
    pushResponder(QStringLiteral("popSave"), [&](QWidget& dlg) {
        noticeOwner = dlg.parentWidget();
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    s->menuItem(QStringLiteral("mnuFile(1)"))->trigger();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_EQ(chooserOwner, static_cast<QWidget*>(s));
    EXPECT_EQ(noticeOwner, static_cast<QWidget*>(s));
    // The reset does not touch the simulation time. It stores the current time as the offset, and
    // the label shows the difference, which is now 0.
    EXPECT_EQ(run().ClockOffset, el(PS::SimTime));
    EXPECT_EQ(s->clockLabel()->text(), QStringLiteral("Time:  0  time units")); // dt 0.1: whole units
    const plot::StripChartData& d = s->stripChart().data();
    // The time labels of the visible points belong to the old clock, so they must be blank; the
    // points themselves stay on the chart.
    for (int i = d.firstVisiblePoint(); i < plot::kStripPoints; ++i)
        EXPECT_TRUE(d.label(i).find_first_not_of(' ') == std::string_view::npos) << i;
    const auto appends = d.appendCount();
    ticks(1);
    EXPECT_GT(d.appendCount(), appends); // a point at once
    EXPECT_EQ(s->fileLabel()->text(), QStringLiteral("live.dat"));
    EXPECT_EQ(m->fileLabel()->text(), QStringLiteral("live.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().isEmpty()); // the header and the row of the next sample
    // Recording is switched off again, so that the pair is not closed with a live data file still
    // selected.
    shell().LiveDataPath = "NoneSelected";
}

TEST_F(MimoStrip, ExportAndImportAreTheModelViewsCommands) {
    open();
    ticks(5);
    // Nothing may change between the two exports, or the byte-for-byte comparison would fail on a
    // later sample.
    m->cmdPause();
    // Export from this view writes the file the model view's export of the same state writes.
    const QString fromStrip = tempDir() + QStringLiteral("/strip.dat"),
                  fromModel = tempDir() + QStringLiteral("/model.dat");
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(fromStrip));
    QTest::mouseClick(s->findChild<QToolButton*>(QStringLiteral("Export")), Qt::LeftButton);
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(fromModel));
    QTest::mouseClick(m->findChild<QToolButton*>(QStringLiteral("Export")), Qt::LeftButton);
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    QFile a(fromStrip), b(fromModel);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray stripBytes = a.readAll();
    EXPECT_FALSE(stripBytes.isEmpty());
    EXPECT_EQ(stripBytes, b.readAll());
    // An export must not register its file as the model and tuning file in use.
    EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
    EXPECT_FALSE(running()); // the state it found

    // Import with loop 2 under DMC: the manual-mode message, both views paused.
    m->cmdStart();
    // Both loops are set to DMC while the pair runs, so the paused state checked below can come
    // only from the refused import.
    setType(1, CA::DMC);
    setType(2, CA::DMC);
    QString text;
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
    s->menuItem(QStringLiteral("mnuFile(3)"))->trigger();
    EXPECT_TRUE(text.contains(QStringLiteral("The controller must be in manual mode in order to ")))
        << text.toStdString();
    EXPECT_FALSE(running());
    expectButtons(false, "refused import");
    EXPECT_FALSE(controllers().ImportPending);

    // A malformed file: the "not a valid data file" message, nothing taken.
    setType(1, CA::Manual);
    setType(2, CA::Manual);
    const QString bad = tempDir() + QStringLiteral("/bad.dat");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line is the process's name and no data follows it, so reading has to stop with the
    // message and leave ImportPending unset.
    f.write("Multi-Loop Custom Process\r\nnothing else\r\n");
    f.close();
    pushResponder(platform::testing::kOpenFile, platform::testing::chooseFile(bad));
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
    QTest::mouseClick(s->findChild<QToolButton*>(QStringLiteral("Import")), Qt::LeftButton);
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_TRUE(text.contains(QStringLiteral("The file is not a valid data file for importing ")))
        << text.toStdString();
    EXPECT_FALSE(controllers().ImportPending);
    EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
}

TEST_F(MimoStrip, BlocksAndTasksOpenTheModelDialogOnTheirBlock) {
    open();
    struct Case {
        const char* item; // empty: the block button
        int block;
    };
    // Blocks 3 and 5 are opened by their buttons, the others by menu items, so both ways into the
    // dialog are covered.
    const Case cases[] = {{"", 3},
                          {"", 5},
                          {"mnuParametersProc1(4)", 0},
                          {"mnuParametersInteract1(1)", 2},
                          {"mnuParametersInteract2(1)", 1},
                          {"mnuParametersDist2(2)", 5}};
    for (const Case& c : cases) {
        // Starts at -1, which is no valid tab here, so a dialog that never opened cannot pass as
        // tab 0.
        int tab = -1;
        pushResponder(QStringLiteral("MimoDAPDialog"), [&tab](QWidget& dlg) {
            // The cast relies on the responder being called for the window named MimoDAPDialog.
            tab = static_cast<MimoDAPDialog&>(dlg).SSTab1()->currentIndex();
            cancelDialog()(dlg);
        });
        if (*c.item)
            s->menuItem(QString::fromLatin1(c.item))->trigger();
        else
            QTest::mouseClick(s->findChild<QToolButton*>(QStringLiteral("Process(%1)").arg(c.block)), Qt::LeftButton);
        EXPECT_EQ(platform::testing::pendingResponders(), 0) << c.item << c.block;
        // The designer's tabs: blocks 1 and 2 swap places (tab 2 shows CO2 to PV1, tab 1 CO1 to PV2).
        EXPECT_EQ(tab, c.block == 1 ? 2 : c.block == 2 ? 1 : c.block) << c.item << c.block;
        EXPECT_TRUE(running()) << c.item << c.block;
    }
}

// ---- Screenshots ----

TEST_F(MimoStrip, Screenshots) {
    open();
    form::setOuterRectTw(*s, TwRect{0, 0, 11670.75, 7785});
    s->show();
    ticks(200);
    // The layout is settled before the two refreshes, so the displays are drawn at their final
    // size when the picture is taken.
    s->Form_Resize();
    m->refreshDisplay();
    s->stripChart().refreshDisplay();
    screenshot(*s, QStringLiteral("manual"));
    // The second picture needs the controller display updated after the types change, followed by
    // more ticks so that the chart shows the process under DMC.
    setType(1, CA::DMC);
    setType(2, CA::DMC);
    s->UpdateControllerDisplay();
    ticks(200);
    s->stripChart().refreshDisplay();
    screenshot(*s, QStringLiteral("dmc"));
    // The popup menu is pictured as a plain widget taken from the view, so no responder is needed
    // for it.
    screenshot(*s->menu(QStringLiteral("mnuFloatingMenu")), QStringLiteral("popup"));
}

} // namespace
} // namespace corvane::test
