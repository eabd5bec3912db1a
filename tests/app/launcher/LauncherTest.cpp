/*
 * Checks how the launcher hands out, places, shows and lets go of one window per module id. The
 * tests share the single object behind launcher(), so the fixture resets it before and after each
 * test and registers factories that build plain main windows. A window comes into being on first
 * use, and after a discard the launcher forgets it at once while the widget itself waits for its
 * deferred delete. Tests that watch a widget die therefore have to flush those deletes first.
 * Sizes are given in twips, 15 to the pixel.
 */
#include "Launcher.h"
#include "ProgramState.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Deferred deletes wait for an event loop, and none runs in these tests, so they are delivered by
// hand. The null receiver means the posted deletes of all objects, not of one window.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Two twips rectangles equal within one pixel (15 twips): windows are placed on whole pixels.
void expectRectNear(const TwRect& a, const TwRect& b) {
    EXPECT_NEAR(a.L, b.L, 15.0);
    EXPECT_NEAR(a.T, b.T, 15.0);
    EXPECT_NEAR(a.W, b.W, 15.0);
    EXPECT_NEAR(a.H, b.H, 15.0);
}

// The lambdas handed to the launcher capture this fixture and count in its fields, so they must
// not be called once the test is over.
struct LauncherTest : ::testing::Test {
    int created = 0;
    int ended = 0;
    void SetUp() override {
        launcher().reset();
        // Ending the program only counts here, so the test process carries on and can look at the
        // launcher afterwards.
        launcher().setEndProgramHandler([this] { ++ended; });
        // Furnace is left out on purpose: the first test needs an id without a factory.
        for (ModuleId id : {ModuleId::GDT, ModuleId::HeatEx, ModuleId::Mimo, ModuleId::MimoStrip, ModuleId::DesignTools,
                            ModuleId::Main})
            launcher().registerWindow(id, [this] {
                ++created;
                return new QMainWindow;
            });
    }
    void TearDown() override {
        launcher().reset();
        flushDeletes();
    }
};

} // namespace

TEST_F(LauncherTest, OneInstancePerWindowUntilDiscarded) {
    EXPECT_FALSE(launcher().isRegistered(ModuleId::Furnace));
    EXPECT_EQ(launcher().instance(ModuleId::Furnace), nullptr);
    // Asking for the existing window must not build one, or the count of 1 below would not hold.
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    QPointer<QWidget> first = launcher().instance(ModuleId::GDT);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(launcher().instance(ModuleId::GDT), first);
    EXPECT_EQ(created, 1);
    launcher().discard(ModuleId::GDT);
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    flushDeletes();
    // The QPointer turns null only when the widget is really destroyed, which proves that
    // discarding deletes the window and does not just forget it.
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(launcher().instance(ModuleId::GDT), nullptr);
    EXPECT_EQ(created, 2);
}

TEST_F(LauncherTest, DiscardingSimulationWindowsSparesTheKeptOneThePairMainAndDesignTools) {
    for (ModuleId id :
         {ModuleId::GDT, ModuleId::HeatEx, ModuleId::Mimo, ModuleId::MimoStrip, ModuleId::DesignTools, ModuleId::Main})
        launcher().instance(id);
    // Mimo and MimoStrip go together: keeping either id must keep both windows.
    launcher().discardSimulationWindowsExcept(ModuleId::Mimo);
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    EXPECT_EQ(launcher().existing(ModuleId::HeatEx), nullptr);
    EXPECT_NE(launcher().existing(ModuleId::Mimo), nullptr);
    EXPECT_NE(launcher().existing(ModuleId::MimoStrip), nullptr);
    EXPECT_NE(launcher().existing(ModuleId::DesignTools), nullptr);
    EXPECT_NE(launcher().existing(ModuleId::Main), nullptr);

    // GDT is already gone, so no simulation window is left to spare and the pair goes too.
    launcher().discardSimulationWindowsExcept(ModuleId::GDT);
    EXPECT_EQ(launcher().existing(ModuleId::Mimo), nullptr);
    EXPECT_EQ(launcher().existing(ModuleId::MimoStrip), nullptr);
    EXPECT_NE(launcher().existing(ModuleId::DesignTools), nullptr);
}

TEST_F(LauncherTest, PlacementInNormalAndMaximizedState) {
    // 600 and 450 twips are 40 and 30 px exactly, but 11000 twips are 733.3 px, which is why the
    // rectangle is compared with a tolerance.
    const TwRect r{600, 450, 11000, 8040};
    launcher().place(ModuleId::GDT, r, FormState::Normal);
    launcher().show(ModuleId::GDT);
    QWidget* w = launcher().existing(ModuleId::GDT);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isMaximized());
    expectRectNear(form::outerRectTw(*w), r);
    // The client area lies inside the nominal frame: 4 px at the sides, a 23 px caption.
    EXPECT_EQ(w->geometry().topLeft(), QPoint(40 + 4, 30 + 23));

    const TwRect m{24, 200, 11000, 7110};
    launcher().place(ModuleId::HeatEx, m, FormState::Maximized);
    launcher().show(ModuleId::HeatEx);
    QWidget* h = launcher().existing(ModuleId::HeatEx);
    EXPECT_TRUE(h->isMaximized());
    // The placement is where the window returns when restored.
    expectRectNear(form::outerRectTw(*h), m);
}

TEST_F(LauncherTest, ShowMainCentresTheMainWindowAndClearsDesignToolsActive) {
    shell().DesignToolsActive = true;
    launcher().showMain();
    QWidget* w = launcher().existing(ModuleId::Main);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(shell().DesignToolsActive);
    // Screen 1280 x 1024 px = 19200 x 15360 twips: left 9600 - 5253, top 7680 - 4021.
    const TwRect centred = Launcher::centredMainRect();
    // Half of 10505 is 5252.5, so the exact left edge would be 4347.5; whole twips are expected,
    // with the fraction dropped. The top goes the same way, from 3659.5 to 3659.
    EXPECT_EQ(centred.L, 4347);
    EXPECT_EQ(centred.T, 3659);
    EXPECT_EQ(centred.W, 10505);
    EXPECT_EQ(centred.H, 8041);
    expectRectNear(form::outerRectTw(*w), centred);

    // Maximized, from a fresh instance and from one last shown maximized: restoring gives the centred design
    // size, not a tiny window at the screen's corner.
    for (int round = 0; round < 2; ++round) {
        // Round 0 starts from a new window; round 1 reuses the one that round 0 hid while it was
        // still maximized.
        if (round == 0) {
            launcher().discard(ModuleId::Main);
            flushDeletes();
        }
        launcher().showMain(FormState::Maximized);
        QWidget* m = launcher().existing(ModuleId::Main);
        EXPECT_TRUE(m->isMaximized());
        expectRectNear(form::outerRectTw(*m), centred);
        m->hide();
    }
    QWidget* m = launcher().existing(ModuleId::Main);
    // The state changes while the window is hidden, so the next show must already use the centred
    // rectangle.
    form::applyState(*m, FormState::Normal);
    m->show();
    expectRectNear(form::outerRectTw(*m), centred);
}

TEST_F(LauncherTest, NothingShowsOnceTheProgramHasEnded) {
    launcher().endProgram();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(launcher().programEnded());
    launcher().showMain();
    // Stronger than hidden: after the end, showMain does not even build the window.
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
}

TEST_F(LauncherTest, CustomizeProcessAndUnloadStepsGoToTheirHandlers) {
    int popups = 0, steps = 0;
    launcher().customizeProcessPopup(); // no handler yet: nothing happens
    launcher().setCustomizeProcessHandler([&] { ++popups; });
    launcher().addMainUnloadStep([&] { ++steps; });
    // Adding 1 and 10 makes the sum of 11 show that both steps ran once each; it says nothing
    // about their order.
    launcher().addMainUnloadStep([&] { steps += 10; });
    launcher().customizeProcessPopup();
    launcher().runMainUnloadSteps();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(steps, 11);
}

TEST_F(LauncherTest, RaiseBringsBackTheWindowShownLast) {
    launcher().place(ModuleId::GDT, TwRect{600, 450, 11000, 8040}, FormState::Minimized);
    launcher().show(ModuleId::GDT);
    QWidget* w = launcher().existing(ModuleId::GDT);
    EXPECT_TRUE(w->isMinimized());
    // The call names no module, so the launcher has to remember which window it showed last.
    launcher().raiseCurrentWindow();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());
}

// Unload Me and the close box end in one closing: the unload steps run once, whichever comes first, and the
// module's next use builds a fresh window. A window that is not the module's instance is only hidden.
TEST_F(LauncherTest, AWindowUnloadsOnceAndIsLetGo) {
    QPointer<QWidget> w = launcher().instance(ModuleId::GDT);
    launcher().show(ModuleId::GDT);
    bool unloaded = false;
    int steps = 0;
    // The flag belongs to the caller and is passed on to the second call, where its true value
    // keeps the steps from running again.
    launcher().unloadWindow(ModuleId::GDT, *w, unloaded, [&] { ++steps; });
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    // The widget can still be dereferenced here because its delete is only pending; flushing
    // before this call would leave w null.
    launcher().unloadWindow(ModuleId::GDT, *w, unloaded, [&] { ++steps; }); // then its close box
    EXPECT_EQ(steps, 1);
    flushDeletes();
    EXPECT_TRUE(w.isNull());

    // This window lives on the stack, so the launcher must not schedule its deletion.
    QMainWindow stray;
    stray.show();
    QPointer<QWidget> kept = launcher().instance(ModuleId::GDT);
    bool strayUnloaded = false;
    // A fresh flag lets the steps run once more, taking the count from 1 to 2, while the
    // registered window stays in place.
    launcher().unloadWindow(ModuleId::GDT, stray, strayUnloaded, [&] { ++steps; });
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(stray.isVisible());
    EXPECT_EQ(launcher().existing(ModuleId::GDT), kept);
}
