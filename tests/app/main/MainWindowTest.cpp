/*
 * Checks the main window itself: menus, captions, pictures, layout in twips, disabled entries,
 * popups, the ways to end the program, help, the web link and the start. Controls are looked up by
 * object name, with the array index in parentheses, so renaming a control breaks these tests.
 * Whatever opens a menu or dialog needs its responder queued beforehand, as the answer is given
 * while the triggering call is still running. Tests that depend on available modules register them
 * before the window loads.
 */
#include "FakeModules.h"
#include "Help.h"
#include "Modules.h"
#include "OpenWebSite.h"
#include "Pictures.h"
#include "Startup.h"
#include "frmLabelData.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::platform;
using namespace corvane::platform::testing;

namespace {

using MainWindow = MainFixture;

// Both texts are UTF-8; the caption is decoded before comparing because one of them holds a
// character outside ASCII.
struct MenuItem {
    const char* name;
    const char* caption;
};

// The menus top to bottom: object name (array and index) and caption; "-" is a separator.
const MenuItem kFileMenu[] = {{"mnuFile(0)", "E&xit"}};
// Separators use up an index too, so Design Tools is number 4 although it is the third entry a
// user can choose.
const MenuItem kModulesMenu[] = {{"mnuMain(0)", "Case &Studies"},
                                 {"mnuMain(1)", "-"},
                                 {"mnuMain(2)", "Custom &Process"},
                                 {"mnuMain(3)", "-"},
                                 {"mnuMain(4)", "&Design Tools"}};
// This array counts from 1, unlike the File, Modules and Help arrays; the number in the name is
// the one mnuCase_Click takes.
const MenuItem kCaseMenu[] = {{"mnuCase(1)", "&Gravity Drained Tanks"},
                              {"mnuCase(2)", "&Heat Exchanger"},
                              {"mnuCase(3)", "&Pumped Tank"},
                              {"mnuCase(4)", "&Jacketed Reactor"},
                              {"mnuCase(5)", "-"},
                              {"mnuCase(6)", "&Cascade Jacketed Reactor"},
                              {"mnuCase(7)", "-"},
                              {"mnuCase(8)", "&Furnace Air/Fuel Ratio"},
                              {"mnuCase(9)", "-"},
                              {"mnuCase(10)", "Multi-&Tank Process"},
                              {"mnuCase(11)", "&Distillation Column"}};
const MenuItem kCustomMenu[] = {{"mnuCustom(1)", "Single Loop Process"}, {"mnuCustom(2)", "Multi-Loop Process"}};
const MenuItem kHelpMenu[] = {{"mnuHelp(0)", "Show Tunara\u00ae &Help"},
                              {"mnuHelp(1)", "-"},
                              {"mnuHelp(2)", "&More Information"},
                              {"mnuHelp(3)", "&Acknowledgement"}};

// The table's length N is deduced from the array, so a new row raises the expected count by
// itself. A failed ASSERT leaves this helper only; the calling test goes on to its next menu.
template <std::size_t N> void expectMenu(const QMenu* menu, const MenuItem (&items)[N]) {
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    // Has to stop here on a mismatch, since the loop indexes the actions up to N.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(N)) << menu->objectName().toStdString();
    for (std::size_t i = 0; i < N; ++i) {
        const QAction* a = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(a->objectName(), items[i].name);
        if (QString::fromUtf8(items[i].caption) == "-")
            EXPECT_TRUE(a->isSeparator()) << items[i].name;
        else
            EXPECT_EQ(a->text(), QString::fromUtf8(items[i].caption)) << items[i].name;
    }
}

} // namespace

TEST_F(MainWindow, MenusHaveTheirCaptionsInOrderWithTheirIndices) {
    frmFacade* f = showMain();
    ASSERT_NE(f, nullptr);
    const auto titles = f->menuBar()->actions();
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[0]->text(), "&File");
    EXPECT_EQ(titles[1]->text(), "&Modules");
    EXPECT_EQ(titles[2]->text(), "&Help");
    expectMenu(f->findChild<QMenu*>("mnuFileTitle"), kFileMenu);
    expectMenu(f->findChild<QMenu*>("mnuMainTitle"), kModulesMenu);
    // The name mnuMain(0) belongs to both an action and its submenu; the type given to findChild
    // decides which one is found.
    expectMenu(f->findChild<QMenu*>("mnuMain(0)"), kCaseMenu);
    expectMenu(f->findChild<QMenu*>("mnuMain(2)"), kCustomMenu);
    expectMenu(f->findChild<QMenu*>("mnuHelpTitle"), kHelpMenu);
}

TEST_F(MainWindow, LoadSetsCaptionPicturesLabelsAndResetsTheSolutionMethod) {
    // Values other than the defaults, set before loading, so that the checks below can tell a
    // reset from fields nobody touched.
    shell().SolutionMethodIndex = 2;
    shell().SolutionMethodFraction = 1.0 / 250.0;
    shell().DesignToolsActive = true;
    frmFacade* f = showMain();
    EXPECT_EQ(f->windowTitle(), QString("Corvane") + QChar(0x00AE));
    EXPECT_EQ(shell().SolutionMethodIndex, 0);
    EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 50.0);
    EXPECT_FALSE(shell().DesignToolsActive);
    EXPECT_EQ(f->findChild<PicturePanel*>("SSPanel1")->pictureNumber(), facade::kPanel);
    // Picture numbers of the released state; the pressed picture is the next number, such as 2017
    // for 2016.
    const struct {
        const char* name;
        int normal;
    } buttons[] = {
        {"cmdCaseStudies", 2016}, {"cmdCustomizeProcess", 2018}, {"cmdDesignTools", 2020}, {"cmdExit", 2022}};
    for (const auto& b : buttons)
        EXPECT_EQ(f->findChild<PictureButton*>(b.name)->currentPicture(), b.normal) << b.name;
    auto* version = f->findChild<QLabel*>("Label2");
    EXPECT_EQ(version->text(), "Version 3.7");
    // 8 points are 160 twips, and 160 / 15 = 10.67 pixels, rounded to 11.
    EXPECT_EQ(version->font().pixelSize(), 11);                        // MS Sans Serif 8
    EXPECT_EQ(f->findChild<QLabel*>("Label4")->font().pixelSize(), 9); // Small Fonts
    EXPECT_TRUE(f->findChild<QLabel*>("Label5")->font().bold());
    EXPECT_EQ(f->findChild<QLabel*>("Label4")->text().count('\n'), 1); // two lines
    // The logo is not the control that reacts to the mouse: Label3 covers the same rectangle and
    // takes the click.
    EXPECT_FALSE(f->findChild<PicturePanel*>("imgLogo")->isEnabled());
    // Keyboard order of the buttons.
    EXPECT_EQ(f->findChild<QWidget*>("cmdCaseStudies")->nextInFocusChain(),
              f->findChild<QWidget*>("cmdCustomizeProcess"));
    EXPECT_EQ(f->findChild<QWidget*>("cmdDesignTools")->nextInFocusChain(), f->findChild<QWidget*>("cmdExit"));
}

TEST_F(MainWindow, ResizePlacesTheControlsInsideTheCentredPanel) {
    frmFacade* f = showMain();
    // Hand-computed from the design sizes: buttons 2010 x 1095, panel 9435 x 6420, logo 2700 x 2880.
    EXPECT_DOUBLE_EQ(f->controlTw("cmdCaseStudies").T, 972);
    EXPECT_DOUBLE_EQ(f->controlTw("cmdCustomizeProcess").T, 972 + 1095);
    EXPECT_DOUBLE_EQ(f->controlTw("cmdDesignTools").T, 972 + 2190);
    // The gap above Exit is wider than in the rest of the column: 3162 + 1423.5 + 390 = 4975.5,
    // where an even step would give 4257.
    EXPECT_DOUBLE_EQ(f->controlTw("cmdExit").T, 3162 + 1.3 * 1095 + 390);
    // 1005 is half the button width, so the column is centred on 72.5 % of the panel width:
    // 6840.375 - 1005 = 5835.375.
    EXPECT_DOUBLE_EQ(f->controlTw("cmdCaseStudies").L, 0.725 * 9435 - 1005);
    EXPECT_DOUBLE_EQ(f->controlTw("cmdExit").W, 2010);
    EXPECT_DOUBLE_EQ(f->controlTw("cmdExit").L, f->controlTw("cmdDesignTools").L);
    const TwRect logo = f->controlTw("imgLogo");
    EXPECT_DOUBLE_EQ(logo.T, 772);
    // The same rule for the logo with half its width, 1350, around 32.5 %: 3066.375 - 1350 =
    // 1716.375.
    EXPECT_DOUBLE_EQ(logo.L, 0.325 * 9435 - 1350);
    const TwRect l2 = f->controlTw("Label2"), l5 = f->controlTw("Label5"), l4 = f->controlTw("Label4");
    // Only a lower bound: Label2 starts no higher than 772 + 2880 + 580 = 4232, and the labels
    // below are measured from wherever it lands.
    EXPECT_GE(l2.T - (logo.T + logo.H), 580);
    EXPECT_DOUBLE_EQ(l5.T, l2.T + 200 + 280);
    EXPECT_DOUBLE_EQ(l4.T, l5.T + 200 + 50);
    EXPECT_DOUBLE_EQ(l2.L + l2.W / 2, logo.L + logo.W / 2);
    EXPECT_DOUBLE_EQ(l4.W, 3480);
    // Label3 must match the logo on all four sides, or part of the logo would not answer a click.
    const TwRect link = f->controlTw("Label3");
    EXPECT_DOUBLE_EQ(link.L, logo.L);
    EXPECT_DOUBLE_EQ(link.T, logo.T);
    EXPECT_DOUBLE_EQ(link.W, logo.W);
    EXPECT_DOUBLE_EQ(link.H, logo.H);
    // The panel centred in the client area under the 20 px menu bar.
    const QWidget* client = f->centralWidget();
    const TwRect panel = f->controlTw("SSPanel1");
    EXPECT_DOUBLE_EQ(panel.L, twips::fromPixels(client->width()) / 2 - 9435 / 2.0);
    // With the client height of 489 pixels checked below, 7335 twips, the panel top is 3667.5 -
    // 3210 = 457.5.
    EXPECT_DOUBLE_EQ(panel.T, twips::fromPixels(client->height()) / 2 - 6420 / 2.0);
    EXPECT_EQ(client->height(), 536 - 27 - 20);

    // Smaller than the panel: held at the left edge and 50 twips from the top.
    f->resize(400, 300);
    // 400 pixels are 6000 twips, so centring would give 3000 - 4717.5 = -1717.5 and push the left
    // part of the panel out of view; 0 is the limit.
    EXPECT_DOUBLE_EQ(f->controlTw("SSPanel1").L, 0);
    EXPECT_DOUBLE_EQ(f->controlTw("SSPanel1").T, 50);
}

TEST_F(MainWindow, ModulesWithoutAWindowAreDisabled) {
    // No module is registered here, so everything that launches is off and only Exit stays usable.
    frmFacade* f = showMain();
    EXPECT_FALSE(f->findChild<QAction*>("mnuCase(1)")->isEnabled());
    EXPECT_FALSE(f->findChild<QAction*>("mnuMain(0)")->isEnabled());
    EXPECT_FALSE(f->findChild<QAction*>("mnuMain(4)")->isEnabled());
    EXPECT_FALSE(f->findChild<PictureButton*>("cmdCaseStudies")->isEnabled());
    EXPECT_FALSE(f->findChild<PictureButton*>("cmdCustomizeProcess")->isEnabled());
    EXPECT_FALSE(f->findChild<PictureButton*>("cmdDesignTools")->isEnabled());
    EXPECT_TRUE(f->findChild<PictureButton*>("cmdExit")->isEnabled());
    screenshot(*f, "unavailable");
    // Nothing pretends to launch.
    f->mnuCase_Click(1);
    // The handler was called directly, past the disabled action, so it has to refuse by itself and
    // leave the main window in place.
    EXPECT_EQ(launcher().existing(ModuleId::Main), f);
    EXPECT_TRUE(f->isVisible());

    // The loaded window is dropped first so that showMain() builds a new one that sees the modules
    // registered next; f is stale until it is assigned again.
    launcher().discard(ModuleId::Main);
    registerFake(ModuleId::GDT, "GDT", log);
    registerFake(ModuleId::Mimo, "Mimo", log); // without its strip-chart view the pair cannot launch
    f = showMain();
    EXPECT_TRUE(f->findChild<QAction*>("mnuCase(1)")->isEnabled());
    EXPECT_FALSE(f->findChild<QAction*>("mnuCase(2)")->isEnabled());
    // One available case study is enough to enable the whole submenu and its button.
    EXPECT_TRUE(f->findChild<QAction*>("mnuMain(0)")->isEnabled());
    EXPECT_TRUE(f->findChild<PictureButton*>("cmdCaseStudies")->isEnabled());
    EXPECT_FALSE(f->findChild<QAction*>("mnuCustom(2)")->isEnabled());
    // Neither custom choice can launch: DAP is not registered and the multi-loop pair is
    // incomplete, so the button stays off.
    EXPECT_FALSE(f->findChild<PictureButton*>("cmdCustomizeProcess")->isEnabled());
}

TEST_F(MainWindow, RightClickOnPanelOrBackgroundPopsUpTheModulesMenu) {
    frmFacade* f = showMain();
    auto* panel = f->findChild<QWidget*>("SSPanel1");
    auto* version = f->findChild<QWidget*>("Label2");
    // One responder is queued for each click. A click that opened no menu would leave its
    // responder waiting, which the count of pending responders reveals.
    pushResponder("mnuMainTitle", chooseMenuItem(QString()));
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(5, 5));
    pushResponder("mnuMainTitle", chooseMenuItem(QString()));
    QTest::mouseClick(version, Qt::RightButton); // a label on the panel passes the click on
    pushResponder("mnuMainTitle", chooseMenuItem(QString()));
    QTest::mouseClick(f->centralWidget(), Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(pendingResponders(), 0);
    // The left button pops up nothing.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(MainWindow, ButtonsShowTheirPressedPictureWhileHeld) {
    registerAllModules();
    frmFacade* f = showMain();
    auto* exitB = f->findChild<PictureButton*>("cmdExit");
    // The right button changes the picture on Exit as well, but does not end the program.
    QTest::mousePress(exitB, Qt::RightButton);
    EXPECT_EQ(exitB->currentPicture(), facade::kExitDown);
    QTest::mouseRelease(exitB, Qt::RightButton);
    EXPECT_EQ(exitB->currentPicture(), facade::kExit);

    // The right button released over Case Studies pops up its menu, then the normal picture returns.
    auto* cases = f->findChild<PictureButton*>("cmdCaseStudies");
    // Starts at 0, which is no picture of the button, so the check also fails if the menu never
    // opens.
    int pictureInMenu = 0;
    // Runs while the menu is open, inside the mouse release, and reads the picture before
    // dismissing the menu.
    pushResponder("mnuMain(0)", [&](QWidget& w) {
        pictureInMenu = cases->currentPicture();
        chooseMenuItem(QString())(w);
    });
    QTest::mousePress(cases, Qt::RightButton);
    QTest::mouseRelease(cases, Qt::RightButton);
    EXPECT_EQ(pictureInMenu, facade::kCaseStudiesDown);
    EXPECT_EQ(cases->currentPicture(), facade::kCaseStudies);
}

TEST_F(MainWindow, ExitAndClosingEndTheProgram) {
    // Button, menu entry and close box must all lead to the same end, exactly once each.
    const std::function<void(frmFacade*)> ways[] = {
        [](frmFacade* f) { QTest::mouseClick(f->findChild<PictureButton*>("cmdExit"), Qt::LeftButton); },
        [](frmFacade* f) { f->findChild<QAction*>("mnuFile(0)")->trigger(); },
        [](frmFacade* f) { f->close(); }, // the title bar's close box
    };
    for (const auto& way : ways) {
        // Each way starts from a running program.
        launcher().reset();
        // The reset launcher has to be told about the main window again before showMain() can
        // build it.
        registerMain(launcher());
        int endedHere = 0;
        launcher().setEndProgramHandler([&endedHere] { ++endedHere; });
        frmFacade* f = showMain();
        ASSERT_NE(f, nullptr);
        way(f);
        // Exactly one: a way that both asks for the end and closes the window must not report it
        // twice.
        EXPECT_EQ(endedHere, 1);
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(launcher().programEnded());
        // Comes last because the checks above still read f, which has to be alive until then.
        flushDeletes();
    }
}

TEST_F(MainWindow, HelpMenuOpensHelpAndTheAboutBoxOnEachTab) {
    frmFacade* f = showMain();
    f->findChild<QAction*>("mnuHelp(0)")->trigger();
    EXPECT_EQ(lastHelpContext(), 0); // the contents

    // -1 matches neither expected tab, and after the first dialog the value is 1, so a second
    // dialog that never opened would fail the check for 0.
    int tab = -1;
    // Notes the tab first and then presses OK, which closes the dialog and lets the menu action
    // return.
    auto readTab = [&tab](QWidget& w) {
        tab = w.findChild<QTabWidget*>("SSTab1")->currentIndex();
        QTest::mouseClick(w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    };
    pushResponder("AboutDialog", readTab);
    f->findChild<QAction*>("mnuHelp(2)")->trigger();
    // The entries open the tabs in reverse: More Information leads to tab 1, Acknowledgement to
    // tab 0.
    EXPECT_EQ(tab, 1);
    pushResponder("AboutDialog", readTab);
    f->findChild<QAction*>("mnuHelp(3)")->trigger();
    EXPECT_EQ(tab, 0);
}

TEST_F(MainWindow, LogoOpensTheMakersWebSite) {
    frmFacade* f = showMain();
    QTest::mouseClick(f->findChild<QLabel*>("Label3"), Qt::LeftButton);
    EXPECT_EQ(lastOpenedUrl(), QUrl(OpenWebSite::kMakerWebSite));

    // Makes the next attempt fail as if no browser were installed, so the second click must end in
    // a message instead.
    setOpenUrlResult(UrlOpenResult::NoBrowser);
    QString text;
    // Has to be armed before the click; the text is filled in when the box appears and is read
    // only afterwards.
    expectMsgBox(&text);
    QTest::mouseClick(f->findChild<QLabel*>("Label3"), Qt::LeftButton);
    EXPECT_TRUE(text.startsWith("Could not find a web browser"));
}

TEST_F(MainWindow, StartShowsTheMainWindowCentred) {
    registerAllModules();
    // The result is true when this copy may run; a second copy gets false and its window stays
    // hidden.
    ASSERT_TRUE(Startup::ShowMainWindow());
    frmFacade* f = mainWindow();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    expectRectNear(form::outerRectTw(*f), Launcher::centredMainRect());
    screenshot(*f);
}

namespace {

// The main window's unload releases the kept windows of the registered modules.
TEST(MainUnload, ReleasesAnExistingLabellingWindow) {
    // This test has no fixture, so it resets the shared launcher itself, before and after.
    Launcher& l = launcher();
    l.reset();
    registerModules(l);
    // The first access creates the labelling data, and the pending change must not keep it from
    // being released.
    labelData().SomethingChanged = true;
    ASSERT_NE(existingLabelData(), nullptr);
    // Runs the unload steps alone, without ever showing a main window.
    l.runMainUnloadSteps();
    EXPECT_EQ(existingLabelData(), nullptr);
    l.reset();
}

} // namespace
