// The design-tools window: its fresh state, what it shows for stored fits, the recent-file menu, help, how it
// is opened from the main window and a simulation window and how it closes.
#include "DesignToolsFixture.h"
#include "Help.h"
#include "Pictures.h"
#include "RecentFileMenu.h"
#include "RecentFiles.h"
#include "ZarPlot.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace corvane::test {
namespace {

using platform::MsgResult;
using platform::testing::answerMsgBox;
using platform::testing::kMsgBox;
using platform::testing::pushResponder;

using DesignToolsWindow = DesignToolsFixture;

bool shown(frmZarkin& w, const char* name) { return w.control(QString::fromLatin1(name))->isVisibleTo(&w); }

TEST_F(DesignToolsWindow, AFreshWindowHasNoFileNoFitAndTheFOPDTModel) {
    // A stale state from an earlier use of the design tools.
    DesignToolsState& d = designTools();
    d.ModelOrder = 7;
    d.FitResults(3, 1) = 1;
    d.FitResults(3, 5) = 2.5;
    frmZarkin& z = open();
    screenshot(z);

    EXPECT_EQ(d.ModelOrder, 2);
    // The load tells the library and then applies the code through the hidden model list.
    ASSERT_FALSE(libraryLog().setkmod.empty());
    for (double code : libraryLog().setkmod)
        EXPECT_EQ(code, 2.0);
    for (int m = 1; m <= 20; ++m) {
        EXPECT_EQ(d.FitResults(m, 1), -1.0) << m;
        for (int k = 2; k <= 15; ++k)
            EXPECT_EQ(d.FitResults(m, k), 0.0) << m << "," << k;
    }
    EXPECT_EQ(d.FitParams(1, 1), -1.0);
    EXPECT_EQ(d.DataFilePath, "NoneSelected");
    EXPECT_EQ(qobject_cast<QLabel*>(z.control(QStringLiteral("lblFileName")))->text(), QString());
    EXPECT_FALSE(shown(z, "ModelParameterPanel"));
    EXPECT_FALSE(shown(z, "pnlPIDTuning"));
    EXPECT_FALSE(shown(z, "InitialGuessSelectionPanel"));
    EXPECT_FALSE(shown(z, "CurrentStatePanel"));
    EXPECT_FALSE(shown(z, "InitialGuessPanel"));
    EXPECT_EQ(z.equationPicture(), 1002);
    EXPECT_FALSE(shown(z, "cmbModel"));
    EXPECT_EQ(z.windowTitle(), QStringLiteral("Design Tools"));

    // The grids as the load leaves them.
    auto* state = qobject_cast<QTableWidget*>(z.control(QStringLiteral("CurrentStateGrid")));
    EXPECT_EQ(state->item(0, 0)->text(), QStringLiteral("Count"));
    EXPECT_EQ(state->item(1, 0)->text(), QStringLiteral("SSE :"));
    auto* tuning = qobject_cast<QTableWidget*>(z.control(QStringLiteral("PIDTuningGrid")));
    ASSERT_EQ(tuning->rowCount(), 7);
    ASSERT_EQ(tuning->columnCount(), 5);
    const int header[5] = {3708, 1027, 1025, 1026, 3706};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(qobject_cast<PicturePanel*>(tuning->cellWidget(0, c))->pictureNumber(), header[c]);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(qobject_cast<PicturePanel*>(tuning->cellWidget(r, 0))->pictureNumber(), 3699 + r);
    // Grey: row 1 columns 2-4, row 2 columns 3-4, rows 3 and 4 column 4; nothing else.
    const QColor grey(0xE0, 0xE0, 0xE0);
    const bool greyCell[7][5] = {{}, {0, 0, 1, 1, 1}, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {}, {}};
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(tuning->item(r, c)->background().color() == grey, greyCell[r][c]) << r << "," << c;

    // Every command is there.
    for (const char* key :
         {"Open", "LabelData", "SelectModel", "StartFitting", "Plot", "Export", "Save", "Navigate", "Help"})
        EXPECT_TRUE(z.toolbarButton(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_TRUE(item("mnuFileItem(2)")->isEnabled());
    EXPECT_EQ(z.toolbarButton(QStringLiteral("Open"))->toolTip(), QStringLiteral("Step 1:  Open Data File"));
    EXPECT_EQ(z.toolbarButton(QStringLiteral("StartFitting"))->toolTip(),
              QStringLiteral("Step 4:  Start Fitting Model to Data"));
    EXPECT_TRUE(item("mnuTask(1)")->isEnabled());
    EXPECT_TRUE(item("mnuFileItem(3)")->isEnabled());
    EXPECT_TRUE(item("mnuTask(3)")->isEnabled());
}

// Label Data and Save Fit without a data file answer that no valid file has been selected.
TEST_F(DesignToolsWindow, CommandsWithoutADataFileSaySo) {
    frmZarkin& z = open();
    QString label, save;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &label));
    z.Toolbar1_ButtonClick(QStringLiteral("LabelData"));
    EXPECT_EQ(label, QStringLiteral("Design Tools cannot label data.\n\nNo valid data file has been selected.\n"
                                    "Please open another data file."));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &save));
    z.SaveModelFit();
    EXPECT_EQ(save, QStringLiteral("Design Tools cannot save data.\n\nNo valid data file has been selected.\n"
                                   "Please open another data file."));
    EXPECT_EQ(grid.shows, 0);
}

// What the window shows for the stored fit of the current model (rule: no fit when status is -1, or 0 with a
// gain of 0; the two-minima panel and message when two minima were found and no refit is chosen).
TEST_F(DesignToolsWindow, StoredFitDecidesThePanels) {
    struct Case {
        double status, gain, minima;
        short refit;
        bool panels, selection, message;
    };
    const Case cases[] = {
        {-1, 0, 0, 0, false, false, false}, {-1, 3, 0, 0, false, false, false}, {0, 0, 0, 0, false, false, false},
        {0, 1.5, 1, 0, true, false, false}, {1, 0, 1, 0, true, false, false},   {1, 2, 1, 0, true, false, false},
        {1, 2, 2, 0, true, true, true},     {1, 2, 2, 1, true, false, false},
    };
    frmZarkin& z = open();
    for (const Case& c : cases) {
        DesignToolsState& d = designTools();
        d.FitResults(2, 1) = c.status;
        d.FitResults(2, 5) = c.gain;
        d.FitResults(2, 2) = c.minima;
        plot::zarPlot().RefitChoice = c.refit;
        QString text;
        if (c.message)
            pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        z.UpdateFormAppearance();
        EXPECT_EQ(shown(z, "ModelParameterPanel"), c.panels) << c.status << " " << c.gain;
        EXPECT_EQ(shown(z, "pnlPIDTuning"), c.panels) << c.status << " " << c.gain;
        EXPECT_EQ(shown(z, "InitialGuessSelectionPanel"), c.selection) << c.minima << " " << c.refit;
        if (c.selection)
            screenshot(z, QStringLiteral("two-minima"));
        if (c.message) {
            EXPECT_EQ(text, QStringLiteral("Two Models Fit This Data with similar\nsum of squared errors (SSE)\n\n"
                                           "Displaying Best Model (lowest SSE)"));
            EXPECT_EQ(qobject_cast<QComboBox*>(z.control(QStringLiteral("cmbSelectMinima")))->currentIndex(), 0);
        }
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
    }
    plot::releaseZarPlot();
}

// The recent-file items follow the list at every activation: none hides the separator; after five files and
// one removal four items are left, the fifth removed from the menu.
TEST_F(DesignToolsWindow, RecentFileItemsFollowTheList) {
    frmZarkin& z = open();
    z.Form_Activate();
    EXPECT_FALSE(item("spacer")->isVisible());
    EXPECT_EQ(z.recentFiles().size() - 1, 0);

    std::vector<std::string> paths;
    for (int i = 1; i <= 5; ++i) {
        paths.push_back((tempDir() + QStringLiteral("/f%1.dat").arg(i)).toStdString());
        z.AddToRecentFiles(paths.back(), false);
    }
    EXPECT_TRUE(item("spacer")->isVisible());
    ASSERT_EQ(z.recentFiles().size() - 1, 5);
    EXPECT_EQ(z.recentFiles().path(1).toStdString(), paths[4]);

    z.AddToRecentFiles(paths[2], true);
    ASSERT_EQ(z.recentFiles().size() - 1, 4);
    int items = 0;
    for (QAction* a : z.fileMenu()->actions())
        if (a->property("group").toString() == QLatin1String("mnuSelectRecentFile"))
            ++items;
    EXPECT_EQ(items, 4);
    flush();
    EXPECT_EQ(z.menuItem(QStringLiteral("mnuSelectRecentFile(5)")), nullptr);
    EXPECT_EQ(z.recentFiles().path(4).toStdString(), paths[0]);
}

// The toolbar's Navigate pops the Navigate submenu up; its one visible item returns to the main screen. A right
// click on the window pops the File menu up.
TEST_F(DesignToolsWindow, NavigateAndTheRightButtonMenu) {
    frmZarkin& z = open();
    bool sawFile = false;
    pushResponder(QStringLiteral("mnuFile"), [&](QWidget& menu) {
        sawFile = true;
        platform::testing::chooseMenuItem(QString())(menu);
    });
    QTest::mouseClick(z.centralWidget(), Qt::RightButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_TRUE(sawFile);
    pushResponder(QStringLiteral("mnuNavigate"),
                  platform::testing::chooseMenuItem(QStringLiteral("Return to Main Screen")));
    z.Toolbar1_ButtonClick(QStringLiteral("Navigate"));
    flush();
    EXPECT_EQ(launcher().existing(ModuleId::DesignTools), nullptr);
    ASSERT_NE(launcher().existing(ModuleId::Main), nullptr);
    EXPECT_TRUE(launcher().existing(ModuleId::Main)->isVisible());
}

TEST_F(DesignToolsWindow, HelpContexts) {
    frmZarkin& z = open();
    z.Toolbar1_ButtonClick(QStringLiteral("Help"));
    EXPECT_EQ(platform::lastHelpContext(), 150);
    EXPECT_EQ(platform::helpPageTitle(150), QStringLiteral("Design Tools"));
    item("mnuHelp(0)")->trigger();
    EXPECT_EQ(platform::lastHelpContext(), 0);
    platform::closeHelp();
}

// Opened from the main window: at the main window's place 11000 wide, or maximized at 24, 200 (11000 x 7110).
// Closing brings the main window back centred at 10505 x 8041, maximized when this window was.
TEST_F(DesignToolsWindow, FromTheMainWindowAndBack) {
    for (const bool maximized : {false, true}) {
        auto* main = qobject_cast<frmFacade*>(launcher().instance(ModuleId::Main));
        ASSERT_TRUE(main->findChild<QAction*>(QStringLiteral("mnuMain(4)"))->isEnabled());
        ASSERT_TRUE(main->findChild<QWidget*>(QStringLiteral("cmdDesignTools"))->isEnabled());
        form::applyState(*main, FormState::Normal);
        form::setOuterRectTw(*main, Launcher::centredMainRect());
        if (maximized)
            form::applyState(*main, FormState::Maximized);
        launcher().show(ModuleId::Main);
        const TwRect from = form::outerRectTw(*main);
        main->findChild<QAction*>(QStringLiteral("mnuMain(4)"))->trigger();
        flush();
        w = qobject_cast<frmZarkin*>(launcher().existing(ModuleId::DesignTools));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
        const TwRect at = form::outerRectTw(*w);
        if (maximized) {
            EXPECT_EQ(form::stateOf(*w), FormState::Maximized);
            EXPECT_NEAR(at.L, 24, 15);
            EXPECT_NEAR(at.T, 200, 15);
            EXPECT_NEAR(at.W, 11000, 15);
            EXPECT_NEAR(at.H, 7110, 15);
        } else {
            EXPECT_NEAR(at.L, from.L, 15);
            EXPECT_NEAR(at.T, from.T, 15);
            EXPECT_NEAR(at.W, 11000, 15);
        }
        item("mnuFileExit")->trigger();
        flush();
        EXPECT_EQ(launcher().existing(ModuleId::DesignTools), nullptr);
        auto* back = qobject_cast<frmFacade*>(launcher().existing(ModuleId::Main));
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->isVisible());
        EXPECT_EQ(form::stateOf(*back), maximized ? FormState::Maximized : FormState::Normal);
        const TwRect centred = Launcher::centredMainRect();
        const TwRect r = form::outerRectTw(*back);
        EXPECT_NEAR(r.W, 10505, 15);
        EXPECT_NEAR(r.H, 8041, 15);
        EXPECT_NEAR(r.L, centred.L, 15);
        EXPECT_NEAR(r.T, centred.T, 15);
    }
}

// Opened from a simulation window's Navigate menu: there at the window's place plus 5 %; closing leaves that
// window in front, clears DesignToolsActive and does not bring the main window back. The window opened next
// has forgotten its data file.
TEST_F(DesignToolsWindow, FromASimulationWindowAndBack) {
    procGDT* gdt = openGravityTanks();
    ASSERT_NE(gdt, nullptr);
    QAction* navigate = gdt->findChild<QAction*>(QStringLiteral("mnuNavigate(2)"));
    ASSERT_TRUE(navigate->isEnabled());
    const TwRect g = form::outerRectTw(*gdt);
    navigate->trigger();
    w = qobject_cast<frmZarkin*>(launcher().existing(ModuleId::DesignTools));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(shell().DesignToolsActive);
    const TwRect at = form::outerRectTw(*w);
    EXPECT_NEAR(at.L, g.L + 0.05 * g.W, 15);
    EXPECT_NEAR(at.T, g.T + 0.05 * g.H, 15);
    EXPECT_NEAR(at.W, g.W, 15);
    EXPECT_NEAR(at.H, g.H, 15);

    QString text;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    navigate->trigger();
    EXPECT_EQ(text, QStringLiteral("Design Tools Is Active"));

    designTools().DataFilePath = "/some/data.txt";
    designTools().DataFileTitle = "data.txt";
    item("mnuNavigate(6)")->trigger();
    flush();
    EXPECT_EQ(launcher().existing(ModuleId::DesignTools), nullptr);
    EXPECT_FALSE(shell().DesignToolsActive);
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
    EXPECT_TRUE(gdt->isVisible());
    EXPECT_EQ(designTools().DataFilePath, "NoneSelected");
    EXPECT_EQ(designTools().DataFileTitle, "NoneSelected");

    navigate->trigger();
    w = qobject_cast<frmZarkin*>(launcher().existing(ModuleId::DesignTools));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->bLabelDataCanOpen);
    EXPECT_EQ(qobject_cast<QLabel*>(w->control(QStringLiteral("lblFileName")))->text(), QString());
    // The close box closes it the same way.
    w->close();
    flush();
    EXPECT_FALSE(shell().DesignToolsActive);
    EXPECT_EQ(launcher().existing(ModuleId::Main), nullptr);
}

// The layout at the design size: the file caption in the bottom right corner, the equation above it across
// the window, the parameter panel on the equation and the tuning panel beside it, bottoms level.
TEST_F(DesignToolsWindow, LayoutFollowsTheWindow) {
    frmZarkin& z = open();
    for (const QSize inner : {QSize(700, 420), QSize(900, 560), QSize(1200, 800)}) {
        z.resize(inner + QSize(0, kMenuBarPx));
        QCoreApplication::sendPostedEvents();
        z.Form_Resize();
        auto g = [&](const char* name) { return z.control(QString::fromLatin1(name))->geometry(); };
        const QRect client = z.centralWidget()->rect();
        EXPECT_EQ(g("lblFileName").bottomRight(), client.bottomRight()) << inner.width();
        EXPECT_EQ(g("picEquation").bottom() + 1, g("lblFileName").top());
        EXPECT_EQ(g("ModelParameterPanel").bottom() + 1, g("picEquation").top());
        EXPECT_EQ(g("pnlPIDTuning").bottom(), g("ModelParameterPanel").bottom());
        EXPECT_EQ(g("pnlPIDTuning").left(), g("ModelParameterPanel").right() + 1);
        EXPECT_EQ(g("CurrentStatePanel").top(), g("Toolbar1").bottom() + 1);
        EXPECT_EQ(g("Toolbar1").width(), client.width());
    }
}

} // namespace
} // namespace corvane::test
