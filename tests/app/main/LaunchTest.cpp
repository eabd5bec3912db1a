/*
 * Launches modules from the main window through menu actions, click handlers, picture buttons and
 * the customize popup, then checks what is left standing. Modules are registered first, then the
 * main window is shown and a choice made; a launch loads and shows the module while the main
 * window is still loaded, and the main window goes last. The fixture's log.events holds the order
 * of loads and shows, shell() the flags a launch sets, and launcher().existing() tells which
 * windows remain. Pending deletes are flushed before a QPointer is checked, since it turns null
 * only once its object is destroyed.
 */
#include "FakeModules.h"
#include "Pictures.h"

#include <QAction>
#include <QPointer>
#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::platform::testing;

namespace {

using Launch = MainFixture;

// The main window's left, top and height with the module width 11000.
TwRect besideMain(const TwRect& main) { return TwRect{main.L, main.T, 11000, main.H}; }

} // namespace

TEST_F(Launch, CaseStudyFollowsTheOrderOfSteps) {
    registerAllModules();
    frmFacade* f = showMain();
    // Measured now, because the launch unloads the main window and its rectangle could not be read
    // afterwards.
    const TwRect mainRect = form::outerRectTw(*f);
    // Windows of earlier launches, including an old instance of the chosen one.
    QPointer<QWidget> oldGdt = launcher().instance(ModuleId::GDT);
    QPointer<QWidget> heatEx = launcher().instance(ModuleId::HeatEx);
    QPointer<QWidget> tools = launcher().instance(ModuleId::DesignTools);
    // Emptied so that the comparison below sees the events of this launch alone, not the loading
    // of the windows above.
    log.events.clear();

    f->findChild<QAction*>("mnuCase(1)")->trigger();
    flushDeletes();

    // A fresh window, loaded and shown while the main window was still loaded, which unloaded itself last.
    EXPECT_EQ(log.events, (QStringList{"load GDT (main loaded)", "show GDT (main loaded)"}));
    // The old pointer is null while existing() still finds a GDT window, which proves that the
    // instance was replaced and not reused.
    EXPECT_TRUE(oldGdt.isNull());
    QWidget* gdt = launcher().existing(ModuleId::GDT);
    ASSERT_NE(gdt, nullptr);
    EXPECT_TRUE(gdt->isVisible());
    EXPECT_TRUE(shell().KeepValuesGDT);
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
    // Unloading the main window as part of a launch must not count as ending the program.
    EXPECT_EQ(ended, 0);
    // Every other simulation window released; the design tools kept.
    EXPECT_TRUE(heatEx.isNull());
    EXPECT_FALSE(tools.isNull());
    // In the main window's place, 11000 twips wide.
    expectRectNear(form::outerRectTw(*gdt), besideMain(mainRect));
    EXPECT_FALSE(gdt->isMaximized());
}

// Indices 5, 7 and 9 are separators in the menu and have no row. Rows 4 and 6 open the same
// module, CSTR, and are told apart by their flag alone.
TEST_F(Launch, EveryCaseStudySetsItsOwnKeepFlag) {
    registerAllModules();
    struct Case {
        int index;
        ModuleId id;
        // A pointer to member lets one loop read, check and clear a different flag for each row.
        bool ShellState::*flag;
    } cases[] = {
        {1, ModuleId::GDT, &ShellState::KeepValuesGDT},
        {2, ModuleId::HeatEx, &ShellState::KeepValuesHeatEx},
        {3, ModuleId::PumpTank, &ShellState::KeepValuesPumpTank},
        {4, ModuleId::CSTR, &ShellState::KeepValuesCSTR},
        {6, ModuleId::CSTR, &ShellState::KeepValuesCascade},
        {8, ModuleId::Furnace, &ShellState::KeepValuesFurnace},
        {10, ModuleId::FourTanks, &ShellState::KeepValuesFourTanks},
        {11, ModuleId::Distillation, &ShellState::KeepValuesDistillation},
    };
    for (const auto& c : cases) {
        frmFacade* f = showMain();
        EXPECT_FALSE(shell().*c.flag) << c.index;
        f->mnuCase_Click(c.index);
        EXPECT_TRUE(shell().*c.flag) << c.index;
        EXPECT_NE(launcher().existing(c.id), nullptr) << c.index;
        EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr) << c.index;
        // Cleared by hand so that no row inherits a flag: after row 4 KeepValuesCSTR is false
        // again when row 6 opens CSTR once more.
        shell().*c.flag = false;
        flushDeletes();
    }
}

// The cascade goes first on purpose: both choices share the CSTR window, so a mode left over from
// choice 6 would still be true after choice 4.
TEST_F(Launch, JacketedReactorAfterTheCascadeRunsInSingleLoopMode) {
    registerAllModules();
    showMain()->mnuCase_Click(6);
    EXPECT_TRUE(shell().CascadeMode);
    EXPECT_TRUE(shell().KeepValuesCascade);
    // With the flag cleared here, the last check proves that choice 4 does not set it again.
    shell().KeepValuesCascade = false;
    showMain()->mnuCase_Click(4);
    EXPECT_FALSE(shell().CascadeMode);
    EXPECT_EQ(run().ProcessState.element(PS::ProcessKind), 4);
    EXPECT_TRUE(shell().KeepValuesCSTR);
    EXPECT_FALSE(shell().KeepValuesCascade);
}

TEST_F(Launch, MaximizedMainWindowOpensTheModuleMaximized) {
    registerAllModules();
    frmFacade* f = showMain(FormState::Maximized);
    ASSERT_TRUE(f->isMaximized());
    f->mnuCase_Click(2);
    QWidget* w = launcher().existing(ModuleId::HeatEx);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isMaximized());
    // The rectangle is expected in twips even though the window is maximized, and it keeps the
    // module width of 11000.
    expectRectNear(form::outerRectTw(*w), TwRect{24, 200, 11000, 7110});
}

TEST_F(Launch, SingleLoopCustomProcess) {
    registerAllModules();
    // A leftover case study window; a custom process has to release it just as another case study
    // would.
    QPointer<QWidget> gdt = launcher().instance(ModuleId::GDT);
    frmFacade* f = showMain();
    const TwRect mainRect = form::outerRectTw(*f);
    log.events.clear();
    f->mnuCustom_Click(1);
    flushDeletes();
    QWidget* dap = launcher().existing(ModuleId::DAP);
    ASSERT_NE(dap, nullptr);
    EXPECT_EQ(log.events, (QStringList{"load DAP (main loaded)", "show DAP (main loaded)"}));
    expectRectNear(form::outerRectTw(*dap), besideMain(mainRect));
    // Custom processes set a KeepModel flag where the case studies set a KeepValues flag.
    EXPECT_TRUE(shell().KeepModelDAP);
    EXPECT_TRUE(gdt.isNull());
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
}

TEST_F(Launch, MultiLoopPairInNormalState) {
    registerAllModules();
    QPointer<QWidget> dap = launcher().instance(ModuleId::DAP);
    frmFacade* f = showMain();
    const TwRect m = form::outerRectTw(*f);
    log.events.clear();
    f->mnuCustom_Click(2);
    flushDeletes();
    // The model view loads first; the strip charts show first, so the model view ends on top.
    EXPECT_EQ(log.events, (QStringList{"load Mimo (main loaded)", "load MimoStrip (main loaded)",
                                       "show MimoStrip (main loaded)", "show Mimo (main loaded)"}));
    QWidget* strip = launcher().existing(ModuleId::MimoStrip);
    QWidget* mimo = launcher().existing(ModuleId::Mimo);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(mimo, nullptr);
    // At 15 twips to the pixel 11670.75 twips are 778.05 pixels, which no window can have exactly,
    // hence the comparison with a tolerance.
    expectRectNear(form::outerRectTw(*strip), TwRect{m.L, m.T, 11670.75, 7785});
    expectRectNear(form::outerRectTw(*mimo), TwRect{m.L + 400, m.T + 400, 11670.75, 7785});
    EXPECT_TRUE(shell().KeepModelMimo);
    EXPECT_TRUE(dap.isNull());
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
}

TEST_F(Launch, MultiLoopPairFromAMaximizedMainWindow) {
    registerAllModules();
    frmFacade* f = showMain(FormState::Maximized);
    f->mnuCustom_Click(2);
    QWidget* strip = launcher().existing(ModuleId::MimoStrip);
    QWidget* mimo = launcher().existing(ModuleId::Mimo);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(mimo, nullptr);
    EXPECT_FALSE(strip->isMaximized());
    EXPECT_TRUE(mimo->isMaximized());
    // The offset is the reverse of the normal state: here the strip charts stand 200 twips right
    // of and below the model view, and only the model view is maximized.
    expectRectNear(form::outerRectTw(*strip), TwRect{224, 400, 11115, 7785});
    expectRectNear(form::outerRectTw(*mimo), TwRect{24, 200, 11115, 7785});
}

TEST_F(Launch, DesignToolsKeepTheirInstanceBetweenOpenings) {
    registerAllModules();
    QPointer<QWidget> gdt = launcher().instance(ModuleId::GDT);
    frmFacade* f = showMain();
    QTest::mouseClick(f->findChild<PictureButton*>("cmdDesignTools"), Qt::LeftButton);
    QWidget* tools = launcher().existing(ModuleId::DesignTools);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
    // Opening the tools from the main window leaves this flag false.
    EXPECT_FALSE(shell().DesignToolsActive);
    flushDeletes();
    EXPECT_FALSE(gdt.isNull()); // nothing else released

    // Closing the design tools brings the main window back; the next opening finds the same window.
    tools->hide();
    // The pointer must be fetched again, as the first opening unloaded the earlier main window.
    f = showMain();
    f->findChild<QAction*>("mnuMain(4)")->trigger();
    EXPECT_EQ(launcher().existing(ModuleId::DesignTools), tools);
    // The log is not cleared in this test, so the count covers both openings: two shows, one load.
    EXPECT_EQ(log.events.count("load DesignTools (main loaded)"), 1);
    EXPECT_TRUE(tools->isVisible());
}

TEST_F(Launch, ReturningFromAModuleResetsTheSolutionMethod) {
    registerAllModules();
    showMain()->mnuCase_Click(1);
    // The module's model dialog moves the slider.
    shell().SolutionMethodIndex = 2;
    shell().SolutionMethodFraction = 1.0 / 250.0;
    // The module closes and brings the main window back.
    launcher().existing(ModuleId::GDT)->hide();
    // The launch unloaded the main window, so this loads a new one, and loading is what resets
    // index 2 and 1/250 to 0 and 1/50.
    showMain();
    EXPECT_EQ(shell().SolutionMethodIndex, 0);
    EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 50.0);
}

TEST_F(Launch, CaseStudiesButtonPopsUpItsMenuAndTheChoiceLaunches) {
    registerAllModules();
    frmFacade* f = showMain();
    // Queued before the click, because the menu opens and is answered inside the click itself.
    pushResponder("mnuMain(0)", chooseMenuItem("&Pumped Tank"));
    QTest::mouseClick(f->findChild<PictureButton*>("cmdCaseStudies"), Qt::LeftButton);
    flushDeletes();
    EXPECT_NE(launcher().existing(ModuleId::PumpTank), nullptr);
    EXPECT_TRUE(shell().KeepValuesPumpTank);
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
}

TEST_F(Launch, CustomizeProcessFromAClosedSimulationWindow) {
    registerAllModules();
    // A simulation window runs; its Navigate > Customize Process unloads it and asks for the popup.
    showMain()->mnuCase_Click(1);
    launcher().existing(ModuleId::GDT)->hide();
    // No main window is loaded at this point, yet the menu to answer is its mnuMain(2).
    pushResponder("mnuMain(2)", chooseMenuItem("Single Loop Process"));
    launcher().customizeProcessPopup();
    flushDeletes();
    EXPECT_NE(launcher().existing(ModuleId::DAP), nullptr);
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);

    // Dismissed without a choice: the main window shows, so the program is never left without a window.
    launcher().existing(ModuleId::DAP)->hide();
    pushResponder("mnuMain(2)", chooseMenuItem(QString()));
    launcher().customizeProcessPopup();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    // The same centred place as at program start, not the place of the closed module window.
    expectRectNear(form::outerRectTw(*mainWindow()), Launcher::centredMainRect());
}

TEST_F(Launch, MainWindowScreenshot) {
    registerAllModules();
    frmFacade* f = showMain();
    // Taken with the modules registered, so the picture shows the launch buttons enabled.
    screenshot(*f);
}
