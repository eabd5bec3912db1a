// The tuning panel of the design-tools window (correlation grids, closed-loop time constant, DMC tab), the
// model fit report command and the Implement command with its dialog.
#include "CommonProc.h"
#include "ControllerArrayCells.h"
#include "DesignToolsFixture.h"
#include "EntryClicks.h"
#include "Help.h"
#include "ImplementTuning.h"
#include "ProcessKinds.h"
#include "RecentFileMenu.h"
#include "RecentFiles.h"
#include "frmDMCTuningValues.h"
#include "frmExport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace corvane::test {

namespace {

using platform::MsgResult;
using platform::testing::expectMsgBox;
using platform::testing::pushResponder;

// Compared with the label's whole text, so the double spaces after the sentences and the blank
// lines between paragraphs are part of what is checked.
const QString kExplanation = QStringLiteral(
    "Controller tuning values are not available for this model.\n\n"
    "The First Order Plus Dead Time (FOPDT) model should be used for controller tuning.\n\n"
    "The exception is for non-self regulating (also called integrating) processes.  These processes do not "
    "settle at a new steady state when forced by a step in a manipulated variable.  Such processes should be "
    "modeled and tuned using the FOPDT with Integrator model.");

// Works on the window through its named controls, so w must have been set by open(), or by hand as
// in the gravity tanks test, before a helper is called. The helpers return null when no control
// has the name or its type differs.
class DesignToolsTuning : public DesignToolsFixture {
  protected:
    // The DMC values window is separate from the design-tools window, so a test that opened it
    // closes it here, before the base teardown resets the launcher and flushes the pending
    // deletes. isLoaded() is asked first, so form() is called for a loaded window only.
    void TearDown() override {
        if (frmDMCTuningValues::isLoaded())
            frmDMCTuningValues::form().close();
        DesignToolsFixture::TearDown();
    }

    // A stored fit of `code` (gain, first time constant, dead time), shown by the window.
    void fit(int code, double K, double T1, double TD, int shown = 1) {
        // Writes straight into the shared state, without the fitting library, and then runs the
        // two display steps: DisplayFitResults takes the row in, and UpdateFormAppearance settles
        // which controls show. The row of FitResults is the model code.
        DesignToolsState& d = designTools();
        d.ModelOrder = static_cast<short>(code);
        d.FitResults(code, 1) = 1;
        d.FitResults(code, 2) = 1;
        d.FitResults(code, 3) = shown;
        // The third column says which of two result blocks is shown. With shown = 1 the gain, time
        // constant and dead time go to columns 5, 6 and 9; with shown = 2 they go to 11, 12 and
        // 15. The columns between are not touched and keep what an earlier step left there.
        const int base = shown == 2 ? 11 : 5;
        d.FitResults(code, base) = K;
        d.FitResults(code, base + 1) = T1;
        d.FitResults(code, base + 4) = TD;
        w->DisplayFitResults();
        w->UpdateFormAppearance();
    }

    // Hides the base fixture's data member of the same name, the labelling window's log; a test of
    // this class that needs that log has to write DesignToolsFixture::grid.
    QTableWidget* grid(bool conservative = false) {
        return qobject_cast<QTableWidget*>(
            w->control(conservative ? QStringLiteral("PIDTuningGridCons") : QStringLiteral("PIDTuningGrid")));
    }
    // Row and column are the reverse of TuningTable's: the cell (2, 1), the PI gain, shows
    // TuningTable(1, 2). A blank cell still has an item with empty text, which this relies on,
    // since item() is dereferenced unchecked.
    QString cellText(int r, int c, bool conservative = false) { return grid(conservative)->item(r, c)->text(); }
    QLineEdit* edit(const char* name) { return qobject_cast<QLineEdit*>(w->control(QString::fromLatin1(name))); }
    QComboBox* combo(const char* name) { return qobject_cast<QComboBox*>(w->control(QString::fromLatin1(name))); }
    // Index 0 is the button that fills the DMC values window for one loop, index 1 the MIMO one.
    QPushButton* generate(int i) {
        return qobject_cast<QPushButton*>(w->control(QStringLiteral("cmdGenerateDMCTuning(%1)").arg(i)));
    }
    // Goes through enter() rather than setText(), because the tests need the entry to be taken
    // over by the window, with its checks and the recalculation of the grid.
    void typeTC(const QString& text) { enter(edit("txtIMC_TC"), text); }
    // Opens a data file so the commands that need one run (the data's time unit stays the start's minutes).
    void withData() { openFile(dataFile("step.txt", 12)); }
};

// The numbers follow from K = 2, T1 = 10, TD = 2 and the closed-loop time constants 1.6 (standard)
// and 8 (conservative). PI gain: 10 / (2 (2 + 1.6)) = 1.39 and 10 / (2 (2 + 8)) = 0.50. Ideal PID
// gain: 11 / (2 (1.6 + 1)) = 2.12 and 11 / (2 (8 + 1)) = 0.611. The P-Only gain, reset times and
// derivative times do not contain the closed-loop time constant, so they agree in both grids.
TEST_F(DesignToolsTuning, GridsShowTheCorrelationsWithEmptyCellsForZero) {
    open();
    fit(2, 2, 10, 2);
    EXPECT_EQ(edit("txtIMC_TC")->text(), QStringLiteral("1.60"));
    EXPECT_TRUE(w->tuningTab()->isVisibleTo(w));
    // One entry gives the same cell in both grids. Rows 5 and 6 end in the filter constants: 1.6 ×
    // 11 / (10 × 3.6) = 0.489 against 8 × 11 / (10 × 10) = 0.88, and 1.6 / 3.6 = 0.444 against 8 /
    // 10 = 0.80.
    struct Cell {
        int r, c;
        const char* standard;
        const char* conservative;
    } cells[] = {
        {1, 1, "0.718", "0.718"}, {1, 2, "", ""},          {2, 1, "1.39", "0.50"},   {2, 2, "10.0", "10.0"},
        {2, 3, "", ""},           {3, 1, "2.12", "0.611"}, {3, 3, "0.909", "0.909"}, {3, 4, "", ""},
        {4, 3, "1.00", "1.00"},   {5, 4, "0.489", "0.88"}, {6, 4, "0.444", "0.80"},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(cellText(c.r, c.c), QString::fromLatin1(c.standard)) << c.r << "," << c.c;
        EXPECT_EQ(cellText(c.r, c.c, true), QString::fromLatin1(c.conservative)) << c.r << "," << c.c;
    }
    screenshot(*w, QStringLiteral("standard"));
    // The single time constant box serves both grids: on the conservative tab it shows that grid's
    // value and is locked, and on the DMC tab it is hidden.
    clickTab(w->tuningTab(), 1);
    EXPECT_EQ(edit("txtIMC_TC")->text(), QStringLiteral("8.00"));
    EXPECT_FALSE(edit("txtIMC_TC")->isEnabled());
    screenshot(*w, QStringLiteral("conservative"));
    clickTab(w->tuningTab(), 2);
    EXPECT_FALSE(edit("txtIMC_TC")->isVisibleTo(w));
    screenshot(*w, QStringLiteral("dmc"));

    // A value below 0.0005 shows as an empty cell: a gain of 10000 gives a PI gain of 0.00014.
    clickTab(w->tuningTab(), 0);
    // The gain goes blank, but the reset time beside it is T1 whatever the process gain is, so it
    // must still show 10.0. This separates a blanked small value from a row that was not filled.
    fit(2, 10000, 10, 2);
    EXPECT_EQ(cellText(2, 1), QString());
    EXPECT_EQ(cellText(2, 2), QStringLiteral("10.0"));
}

// The two time constants are kept apart in the window. An accepted entry replaces the standard one
// and recomputes the standard grid, while the conservative value 8 and its grid stay; going to the
// conservative tab and back checks that the shared box does not mix them up.
TEST_F(DesignToolsTuning, TypedTimeConstantRetunesOnlyTheStandardGrid) {
    open();
    fit(2, 2, 10, 2);
    typeTC(QStringLiteral("3"));
    EXPECT_EQ(cellText(2, 1), QStringLiteral("1.00")); // 10 / (2 (2 + 3))
    EXPECT_EQ(cellText(2, 1, true), QStringLiteral("0.50"));
    EXPECT_EQ(w->StandardClosedLoopTC, 3);
    EXPECT_EQ(w->ConservativeClosedLoopTC, 8);
    clickTab(w->tuningTab(), 1);
    EXPECT_EQ(edit("txtIMC_TC")->text(), QStringLiteral("8.00"));
    clickTab(w->tuningTab(), 0);

    // Zero or below, and a text without any number (empty, blanks, letters), is refused with the minimum; a text
    // that begins with a number but is not one as a whole, with the not-a-number message.
    const QString minimum = QStringLiteral("Minimum Value for Closed Loop Time Constant is 0");
    // `minimum` picks which of the two refusal messages the text must bring.
    struct Case {
        const char* typed;
        bool minimum;
    };
    for (const Case& c : {Case{"0", true}, Case{"-1", true}, Case{"abc", true}, Case{"", true}, Case{"  ", true},
                          Case{"x3", true}, Case{"2,5,1", false}, Case{"3x", false}}) {
        SCOPED_TRACE(c.typed);
        // Puts an accepted value in first, so that the 1.60 expected below can only come from the
        // refusal. A refused entry goes back to the value computed from the fit, not to the 3
        // accepted before it.
        typeTC(QStringLiteral("3"));
        QString message;
        // The answer has to be queued before the entry is made, since the message box is modal and
        // holds up the call that opens it.
        expectMsgBox(&message);
        typeTC(QString::fromLatin1(c.typed));
        EXPECT_EQ(message, c.minimum ? minimum
                                     : QStringLiteral("The value you entered for the Closed Loop Time Constant is : ") +
                                           QString::fromLatin1(c.typed) + QStringLiteral("\nThis is not a number."));
        EXPECT_EQ(edit("txtIMC_TC")->text(), QStringLiteral("1.60"));
        // The grid follows the restored 1.60: 1.39 again, no longer the 1.00 of the typed 3.
        EXPECT_EQ(cellText(2, 1), QStringLiteral("1.39"));
    }
    // No answer may be left over; one still queued would mean that an expected message did not
    // appear.
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

TEST_F(DesignToolsTuning, CodesWithoutTuningsShowTheExplanation) {
    open();
    // The codes left out of this list, 2, 12 and 14, are the ones the DMC tab test fits with the
    // tuning tab in use. The window stays open throughout, so a code's display must not depend on
    // the one before.
    for (int code : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) {
        SCOPED_TRACE(code);
        fit(code, 2, 10, 2);
        auto* label = qobject_cast<QLabel*>(w->control(QStringLiteral("TuningWarningLabel")));
        EXPECT_EQ(label->text(), kExplanation);
        // isVisibleTo(w) asks whether the control would show when the window does, so the answer
        // depends on the panel's own state and not on the window being on screen.
        EXPECT_TRUE(label->isVisibleTo(w));
        EXPECT_FALSE(w->tuningTab()->isVisibleTo(w));
        EXPECT_FALSE(w->control(QStringLiteral("cmdHelp(1)"))->isVisibleTo(w));
    }
    screenshot(*w, QStringLiteral("explanation"));
}

// A good fit goes first, so that there are values in the table and the grid which the invalid fit
// could overwrite. Both are compared after it, since the grid could change without the table, or
// the table without the grid.
TEST_F(DesignToolsTuning, IntegratorGainZeroKeepsTheTableAndHidesThePanel) {
    open();
    fit(2, 2, 10, 2);
    const double before = designTools().TuningTable(1, 2);
    const QString shown = cellText(2, 1);
    QString message;
    expectMsgBox(&message);
    // Written out by hand instead of through fit(), so that the message and the hidden panel come
    // from DisplayFitResults alone, without the UpdateFormAppearance that fit() adds. Columns 5, 6
    // and 9 are the same block that fit() fills for shown = 1.
    DesignToolsState& d = designTools();
    d.ModelOrder = 12;
    d.FitResults(12, 1) = 1;
    d.FitResults(12, 3) = 1;
    d.FitResults(12, 5) = 0;
    d.FitResults(12, 6) = 10;
    d.FitResults(12, 9) = 2;
    w->DisplayFitResults();
    EXPECT_EQ(message, QStringLiteral("Invalid model fit, Integrator Gain approaches infinity."));
    EXPECT_FALSE(w->control(QStringLiteral("pnlPIDTuning"))->isVisibleTo(w));
    EXPECT_EQ(d.TuningTable(1, 2), before);
    EXPECT_EQ(cellText(2, 1), shown);
}

// Follows the MIMO button from a lag fit, where it is offered, to codes 12 and 14, where it is
// disabled and its caption says so. The tuning tab itself stays in use for these codes, so the
// help button can be tried on its three pages.
TEST_F(DesignToolsTuning, DmcTabButtonsAndHelpPages) {
    open();
    fit(2, 2, 10, 2);
    EXPECT_TRUE(generate(1)->isEnabled());
    EXPECT_EQ(generate(1)->text(), QStringLiteral("Generate MIMO DMC Tuning Values"));
    for (int code : {12, 14}) {
        fit(code, 0.5, 10, 2);
        EXPECT_FALSE(generate(1)->isEnabled());
        EXPECT_EQ(generate(1)->text(), QStringLiteral("MIMO DMC Tuning Values Not Available"));
    }
    auto* help = qobject_cast<QToolButton*>(w->control(QStringLiteral("cmdHelp(1)")));
    for (int tab : {0, 1, 2}) {
        clickTab(w->tuningTab(), tab);
        QTest::mouseClick(help, Qt::LeftButton);
        EXPECT_EQ(platform::lastHelpContext(), tab == 2 ? 380 : 360);
        // Comparing with the title of context 0 checks that the two numbers lead to help pages
        // with a title of their own, beyond being recorded as the last context.
        EXPECT_NE(platform::helpPageTitle(tab == 2 ? 380 : 360), platform::helpPageTitle(0));
    }
    // The help window is not part of the design tools, so it is closed here rather than left to
    // the teardown.
    platform::closeHelp();
}

TEST_F(DesignToolsTuning, SpecifiedSampleTimeIsConvertedForTheRuleAndShownInItsUnit) {
    open();
    fit(2, 2, 10, 2);
    // The data are in minutes (1) and the sample time below is given in seconds (0), so a sample
    // time used without conversion would give a different horizon. The fit is displayed again
    // after the unit is set.
    designTools().DataTimeUnit = 1;
    fit(2, 2, 10, 2);
    clickTab(w->tuningTab(), 2);
    pick(combo("cmbSamTUnits"), 0);
    pick(combo("cmbCompSpecSamT"), 1);
    EXPECT_EQ(designTools().SpecifySampleTime, 1);
    EXPECT_FALSE(edit("txtSamT")->isReadOnly());
    retype(edit("txtSamT"), QStringLiteral("30"));
    QTest::mouseClick(generate(0), Qt::LeftButton);
    ASSERT_TRUE(frmDMCTuningValues::isLoaded());
    frmDMCTuningValues& v = frmDMCTuningValues::form();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.findChild<QLineEdit*>(QStringLiteral("txtSam"))->text(), QStringLiteral("30.0"));
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("SamUnit"))->text(), QStringLiteral("seconds"));
    // T = 0.5 minutes: N = Int(50 / 0.5) + Int(2 / 0.5) + 1.
    EXPECT_EQ(v.findChild<QLineEdit*>(QStringLiteral("txtModelHor"))->text(), QStringLiteral("105"));
    // The table keeps the sample time in the unit the user chose, 30 seconds; the 0.5 minutes
    // exist for the calculation of the horizon only.
    EXPECT_EQ(designTools().TuningTable(1, 13), 30);

    // 0, and a text that is not one number, computes nothing.
    for (const char* typed : {"0", "abc", "", "3,0,1"}) {
        retype(edit("txtSamT"), QString::fromLatin1(typed));
        // 77 is a marker: a calculation would overwrite this cell, so finding it afterwards shows
        // that the refusal came before anything was computed.
        designTools().TuningTable(1, 14) = 77;
        QString message;
        expectMsgBox(&message);
        QTest::mouseClick(generate(0), Qt::LeftButton);
        // 0 is a number but not a usable sample time, so it gets a message of its own; the other
        // texts share the not-a-number message, which repeats what was typed.
        if (QLatin1String(typed) == QLatin1String("0"))
            EXPECT_EQ(message, QStringLiteral("The specified DMC sample time must be greater than zero."));
        else
            EXPECT_EQ(message, QStringLiteral("The value you entered for the Sample Time is : ") +
                                   QString::fromLatin1(typed) + QStringLiteral("\nThis is not a number."));
        EXPECT_EQ(designTools().TuningTable(1, 14), 77);
    }

    // "Compute Sample Time" locks the box in the button-face colour and ignores its text.
    pick(combo("cmbCompSpecSamT"), 0);
    EXPECT_EQ(designTools().SpecifySampleTime, 0);
    // Locked by read-only, not by disabling: the box stays enabled and its colour has to tell the
    // user that it does not take text.
    EXPECT_TRUE(edit("txtSamT")->isReadOnly());
    EXPECT_TRUE(edit("txtSamT")->isEnabled());
    EXPECT_NE(edit("txtSamT")->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::mouseClick(generate(0), Qt::LeftButton);
    // The refused text "3,0,1" is still in the box and must not matter now. The computed sample
    // time is 1 minute, so the horizon is Int(50 / 1) + Int(2 / 1) + 1 = 53. The values window has
    // stayed open since the first run and v still refers to it.
    EXPECT_EQ(v.findChild<QLineEdit*>(QStringLiteral("txtModelHor"))->text(), QStringLiteral("53"));
}

// With "Specify Sample Time" chosen, the sample-time box takes a click and the keys after it whenever the DMC tab
// shows it: after the choice, after the tuning tab changed away and back, after another opening of the window (the
// choice is kept) and after a tab change then.
TEST_F(DesignToolsTuning, SpecifiedSampleTimeBoxTakesClicksAfterEveryOpeningAndTabChange) {
    // Sets a known text, clicks the box and types 7. The result tells the failures apart: 30 means
    // that the key did not arrive, and both texts together mean that the click did not select.
    auto clickAndType7 = [this](const char* when) {
        SCOPED_TRACE(when);
        QLineEdit* b = edit("txtSamT");
        ASSERT_TRUE(b->isVisible());
        EXPECT_FALSE(b->isReadOnly());
        b->setText(QStringLiteral("30"));
        w->activateWindow(); // the window in front, as after the list's drop-down closed
        // Keys go to the active window, so without this wait the result would depend on how
        // quickly the window system activates it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        clickAndType(*w, *b);
        EXPECT_EQ(QApplication::focusWidget(), b);
        EXPECT_EQ(b->text(), QStringLiteral("7")); // the click selected the 30
    };
    auto showDmcTab = [this] { clickTab(w->tuningTab(), 2); };
    open();
    fit(2, 2, 10, 2);
    showDmcTab();
    pick(combo("cmbCompSpecSamT"), 1);
    clickAndType7("after the choice");
    clickTab(w->tuningTab(), 0);
    showDmcTab();
    clickAndType7("after a tab change");
    w->close();
    // Closing can leave the window's deletion posted for later. The flush carries it out, so that
    // the next open() cannot meet the old window; w must not be used between the flush and that
    // open().
    flush();
    open();
    // A fit is needed again before the tab can be shown, because the tuning tab appears with a
    // model that has tunings.
    fit(2, 2, 10, 2);
    showDmcTab();
    // Stops here if the choice was not kept, since the box would then be read-only for a different
    // reason than the one under test.
    ASSERT_EQ(combo("cmbCompSpecSamT")->currentIndex(), 1);
    clickAndType7("after another opening");
    clickTab(w->tuningTab(), 1);
    showDmcTab();
    clickAndType7("after a tab change then");
}

// The three time-unit settings start as minutes (data), seconds (sample time) and "Compute Sample Time"; every
// opening of the window shows them in the DMC tab's lists without storing anything, and only a pick by the user
// changes them, for the rest of the run.
TEST_F(DesignToolsTuning, TimeUnitSettingsOutliveTheWindow) {
    // The list indexes of the three settings; the state stores the same numbers, so one value
    // serves for both comparisons.
    struct Units {
        int data, sample, specify;
    };
    // Compares the stored settings as well as the lists. A list that shows the right entry while
    // the state was changed, or the reverse, fails here.
    auto expectShown = [&](const Units& u) {
        const DesignToolsState& d = designTools();
        EXPECT_EQ(d.DataTimeUnit, u.data);
        EXPECT_EQ(d.SampleTimeUnit, u.sample);
        EXPECT_EQ(d.SpecifySampleTime, u.specify);
        EXPECT_EQ(combo("cmbTimeUnits")->currentIndex(), u.data);
        EXPECT_EQ(combo("cmbSamTUnits")->currentIndex(), u.sample);
        EXPECT_EQ(combo("cmbCompSpecSamT")->currentIndex(), u.specify);
        EXPECT_EQ(edit("txtSamT")->isReadOnly(), u.specify == 0);
    };
    open();
    expectShown(Units{1, 0, 0});
    fit(2, 2, 10, 2);
    expectShown(Units{1, 0, 0});
    // Each set differs from the one before it in all three settings, starting from 1, 0, 0, so a
    // pick that is not stored cannot pass because the old value happened to be right.
    for (const Units& u : {Units{2, 1, 1}, Units{0, 2, 0}, Units{1, 0, 1}}) {
        // The three indexes as digits: 211 stands for data 2, sample time 1, specify 1.
        SCOPED_TRACE(u.data * 100 + u.sample * 10 + u.specify);
        fit(2, 2, 10, 2);
        clickTab(w->tuningTab(), 2);
        pick(combo("cmbTimeUnits"), u.data);
        pick(combo("cmbSamTUnits"), u.sample);
        pick(combo("cmbCompSpecSamT"), u.specify);
        expectShown(u);
        w->close();
        flush();
        open();
        expectShown(u); // the next opening, before any fit
        fit(2, 2, 10, 2);
        expectShown(u); // and the display of a fit
    }
}

// A PI implemented from minutes data after the design tools were opened twice (the data's unit is the start's
// minutes, never picked): FOPDT K 1.2, T1 4.97 min, TD 1.1 min gives the IMC PI reset time T1 = 4.97 min. The
// gravity drained tanks keep controller times in seconds (298.2 s), and their controller dialog shows it as 4.97
// minutes, not 4.97 s = 0.0828 min.
TEST_F(DesignToolsTuning, APiFromMinutesDataArrivesInMinutes) {
    // The tanks are opened first because they are the running process that receives the tuning,
    // and their menu is used to reach the design tools.
    procGDT* gdt = openGravityTanks();
    ASSERT_NE(gdt, nullptr);
    // The Implement dialog turns down a controller in automatic, so the export below needs this
    // starting state.
    ASSERT_EQ(cell(controllers().GDTController, CA::ControllerType), 0); // manual
    QAction* navigate = gdt->findChild<QAction*>(QStringLiteral("mnuNavigate(2)"));
    for (int opening = 1; opening <= 2; ++opening) {
        navigate->trigger();
        // The design tools were opened from the tanks' menu and not with open(), so w is set by
        // hand. The second opening has to fetch it again, as the first window was left and its
        // deletion flushed.
        w = qobject_cast<frmZarkin*>(launcher().existing(ModuleId::DesignTools));
        ASSERT_NE(w, nullptr);
        if (opening == 1) {
            item("mnuNavigate(6)")->trigger(); // back to the tanks
            flush();
        }
    }
    openFile(dataFile("minutes.txt", 12));
    fit(2, 1.2, 4.97, 1.1);
    // The IMC reset time is T1 itself, still in the minutes of the data. The conversion to seconds
    // is therefore left to the export, which is what the next check measures.
    ASSERT_DOUBLE_EQ(designTools().TuningTable(2, 2), 4.97);
    pushResponder(QStringLiteral("frmExport"), [](QWidget& e) {
        // PI control with the standard IMC tuning, the two choices the export needs for a process
        // with one controller.
        for (const char* name : {"chkController(1)", "chkTunings(0)"}) {
            auto* b = e.findChild<QCheckBox*>(QString::fromLatin1(name));
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        }
        clickButton(e, "DoneBtn");
        EXPECT_FALSE(e.isVisible());
    });
    w->toolbarButton(QStringLiteral("Export"))->click();
    // 4.97 × 60 = 298.2 seconds. If the minutes were taken for seconds, 4.97 would be stored here.
    EXPECT_NEAR(cell(controllers().GDTController, CA::ResetTime), 4.97 * 60, 1e-9);
    item("mnuNavigate(6)")->trigger();
    flush();

    QString reset;
    // The controller dialog is modal, so the reset time is read inside the answer, while the
    // dialog exists, and compared after it has closed.
    pushResponder(QStringLiteral("ControllerDesign"), [&](QWidget& c) {
        reset = c.findChild<QLineEdit*>(QStringLiteral("txtReset"))->text();
        clickButton(c, "CancelBtn");
    });
    QTest::mouseClick(gdt->controllerButton(), Qt::LeftButton);
    EXPECT_NEAR(CommonProc::ToNumber(reset.toStdString()), 4.97, 1e-9) << reset.toStdString();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

// A cancelled MIMO request must leave three things alone: the values window stays away, the loop
// counts keep the 1 set here, and the marker 77 in the tuning table shows that nothing was
// computed.
TEST_F(DesignToolsTuning, CancelledTwoLoopRequestShowsNothing) {
    open();
    fit(2, 2, 10, 2);
    controllers().DMCNumU = 1;
    controllers().DMCNumY = 1;
    designTools().TuningTable(1, 14) = 77;
    pushResponder(QStringLiteral("dlgDMCTuningMIMO"), [](QWidget& d) { d.close(); });
    QTest::mouseClick(generate(1), Qt::LeftButton);
    // Not loaded and loaded but hidden both count as nothing shown; form() is asked only when the
    // window is loaded.
    EXPECT_FALSE(frmDMCTuningValues::isLoaded() && frmDMCTuningValues::form().isVisible());
    EXPECT_EQ(controllers().DMCNumU, 1);
    EXPECT_EQ(controllers().DMCNumY, 1);
    EXPECT_EQ(designTools().TuningTable(1, 14), 77);
}

// ---------------------------------------------------------------------------------------------------------------
// The report.

std::string readFile(const QString& path) {
    // Opened without text translation, so that the line ends \r\n can be compared as they are in
    // the file. A file that cannot be opened gives an empty string, the same as an empty file,
    // which makes the comparisons with expected text fail.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// Runs without withData(), the one step that separates it from the report tests below.
TEST_F(DesignToolsTuning, SaveFitWithoutDataRefuses) {
    open();
    QString message;
    expectMsgBox(&message);
    w->toolbarButton(QStringLiteral("Save"))->click();
    EXPECT_EQ(message, QStringLiteral("Design Tools cannot save data.\n\nNo valid data file has been selected.\n"
                                      "Please open another data file."));
}

TEST_F(DesignToolsTuning, ReportIsWrittenJoinsRecentFilesAndOpensInTheEditor) {
    open();
    withData();
    fit(2, 2, 10, 2);
    const QString path = tempDir() + QStringLiteral("/report.txt");
    // Three answers are queued in the order the command asks: the save dialog, the question
    // whether to view the file, and the editor, which opens because the question is answered with
    // Yes.
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    QString saved;
    expectMsgBox(&saved, MsgResult::Yes);
    QString shown;
    pushResponder(QStringLiteral("frmEditor"), [&](QWidget& e) {
        shown = e.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit"))->toPlainText();
        e.close();
    });
    w->toolbarButton(QStringLiteral("Save"))->click();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_EQ(saved, QStringLiteral("Model Fitting results saved to report.txt\n\n"
                                    "Do you want to view the file in the Text Editor?"));
    const std::string bytes = readFile(path);
    // rfind with start 0 looks at the beginning of the text alone, so this is a test for "begins
    // with". The report names the data file without its folder.
    EXPECT_EQ(bytes.rfind("File Name: step.txt\r\n", 0), 0u);
    // No sample time was specified, so the computed 1 minute applies: 50 + 2 + 1 = 53.
    EXPECT_NE(bytes.find("\t\tModel Horizon = 53.0\r\n"), std::string::npos);
    // The last data row, then one empty line.
    ASSERT_GE(bytes.size(), 6u);
    // Two line ends close the file, but not three: the first ends the last data row and the second
    // is the single empty line.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
    EXPECT_NE(bytes.substr(bytes.size() - 6), "\r\n\r\n\r\n");
    EXPECT_TRUE(shown.startsWith(QStringLiteral("File Name: step.txt")));
    // Entry 1 is the first of the window's recent files, where the file just saved must appear.
    EXPECT_EQ(w->recentFiles().path(1), path);
}

TEST_F(DesignToolsTuning, ExistingFileAsksOnceAndNoWritesNothing) {
    open();
    withData();
    fit(2, 2, 10, 2);
    const QString path = tempDir() + QStringLiteral("/old.txt");
    ASSERT_EQ(textfile::writeAtomic(path.toStdString(), "old"), 0);
    // No, and Enter, which takes No, the question's default.
    for (bool enter : {false, true}) {
        // Queued anew for both passes, as an answer is used up by the dialog it serves. With No or
        // Enter the command must end after the question, and the empty queue below shows that it
        // neither skipped the question nor left the save dialog unused.
        pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
        QString question, title;
        pushResponder(platform::testing::kMsgBox,
                      enter ? platform::testing::pressEnterOnMsgBox(&question)
                            : platform::testing::answerMsgBox(MsgResult::No, &question, &title));
        w->toolbarButton(QStringLiteral("Save"))->click();
        EXPECT_EQ(question, QStringLiteral("Overwrite existing file?"));
        // The title is collected by the No answer alone; the Enter answer takes just the
        // question's text.
        if (!enter) {
            EXPECT_EQ(title, QStringLiteral("Corvane"));
        }
        // Comparing the content, not the existence, shows that the file was not emptied before the
        // question was asked.
        EXPECT_EQ(readFile(path), "old");
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
    }
    // Cancel in the save dialog: nothing at all.
    pushResponder(platform::testing::kSaveFile, platform::testing::cancelDialog());
    w->toolbarButton(QStringLiteral("Save"))->click();
    EXPECT_EQ(readFile(path), "old");
    // Yes replaces it.
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    // The first Yes allows the overwriting; the No after it declines to view the saved report, so
    // no editor has to be answered.
    expectMsgBox(nullptr, MsgResult::Yes);
    expectMsgBox(nullptr, MsgResult::No);
    w->toolbarButton(QStringLiteral("Save"))->click();
    EXPECT_EQ(readFile(path).rfind("File Name: ", 0), 0u);
}

TEST_F(DesignToolsTuning, FailedWriteLeavesTheExistingNameAndReports) {
    open();
    withData();
    fit(2, 2, 10, 2);
    // The chosen name is a link into a folder that does not exist: the write cannot be done.
    const QString path = tempDir() + QStringLiteral("/link.txt");
    const QString target = tempDir() + QStringLiteral("/missing/report.txt");
    // If the link cannot be made the test has nothing to show, so it stops here.
    ASSERT_TRUE(QFile::link(target, path));
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    QString message;
    // One message is expected and no more: the failure report takes the place of the offer to view
    // the file.
    expectMsgBox(&message);
    w->toolbarButton(QStringLiteral("Save"))->click();
    // Only the beginning is compared, since the text after it gives the cause of the failure,
    // which depends on the system.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error occurred while trying to close file, please retry.\n")))
        << message.toStdString();
    // The link still points where it did, so the write neither replaced it with a plain file nor
    // created its target, and a report that was not written must not enter the recent files.
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_NE(w->recentFiles().path(1), path);
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

// The model's values are set without displaying a fit, because the failure has to come from
// writing the report. The division by zero is reported like a failed write, and no half-written
// file remains under the chosen name.
TEST_F(DesignToolsTuning, IntegratingFitWithoutTimeConstantWritesNoFile) {
    open();
    withData();
    designTools().ModelOrder = 13;
    designTools().FitResults(13, 1) = 0;
    designTools().FitResults(13, 5) = 2;
    const QString path = tempDir() + QStringLiteral("/none.txt");
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    QString message;
    expectMsgBox(&message);
    w->toolbarButton(QStringLiteral("Save"))->click();
    EXPECT_EQ(message, QStringLiteral("Error occurred while trying to close file, please retry.\nDivision by zero"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DesignToolsTuning, ReportAfterTheDmcWindowHasItsHorizons) {
    open();
    withData();
    fit(2, 2, 10, 2);
    pick(combo("cmbSamTUnits"), 0);
    pick(combo("cmbCompSpecSamT"), 1);
    retype(edit("txtSamT"), QStringLiteral("30"));
    QTest::mouseClick(generate(0), Qt::LeftButton);
    const QString horizon = frmDMCTuningValues::form().findChild<QLineEdit*>(QStringLiteral("txtModelHor"))->text();
    const QString path = tempDir() + QStringLiteral("/dmc.txt");
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    expectMsgBox(nullptr, MsgResult::No);
    w->toolbarButton(QStringLiteral("Save"))->click();
    EXPECT_EQ(horizon, QStringLiteral("105"));
    EXPECT_NE(readFile(path).find("\t\tSample Time = 30.0\r\n\t\tModel Horizon = 105.0\r\n"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------------------------
// Implement.

TEST_F(DesignToolsTuning, ImplementGates) {
    // The three conditions are removed one at a time, so the order of the checks is fixed too:
    // without data the missing fit is not mentioned, and the missing process is reported once data
    // and a fit are there.
    open();
    QString message;
    expectMsgBox(&message);
    w->toolbarButton(QStringLiteral("Export"))->click();
    EXPECT_EQ(message, QStringLiteral("Design Tools cannot export the \ncontroller information.\n\n"
                                      "No valid data file has been selected.\nPlease open another data file."));
    withData();
    expectMsgBox(&message);
    w->toolbarButton(QStringLiteral("Export"))->click();
    EXPECT_EQ(message, QStringLiteral("Warning: A problem has been detected\n\nYou must have fit a model to the data "
                                      "in \norder to export the controller type \nand the controller tunings.\n\n"
                                      "Please correct the problem and then click Done"));
    fit(2, 2, 10, 2);
    // Kind 0 stands for no running process.
    run().ProcessState.element(PS::ProcessKind) = 0;
    expectMsgBox(&message);
    w->toolbarButton(QStringLiteral("Export"))->click();
    EXPECT_EQ(message, QStringLiteral("Warning: A problem has been detected\n\nYou must have a simulation running in "
                                      "\norder to export data.\n\nPlease correct the problem and then click Done"));
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

// Starts with the window open and a data file loaded, so a test has to add the fit and the running
// process to get past the checks that come before the dialog.
class ImplementDialog : public DesignToolsTuning {
  protected:
    void SetUp() override {
        DesignToolsTuning::SetUp();
        open();
        withData();
    }
    // Opens the dialog from the Implement button with the process `kind` running; `act` works on it.
    void implement(int kind, std::function<void(frmExport&)> act) {
        // The click at the end returns when the dialog has closed, so the answer may capture `act`
        // and `opened` by reference. A dialog that `act` leaves open is closed here, as the click
        // would otherwise not return; `opened` catches a request that was turned down before the
        // dialog appeared.
        run().ProcessState.element(PS::ProcessKind) = kind;
        bool opened = false;
        pushResponder(QStringLiteral("frmExport"), [&](QWidget& d) {
            opened = true;
            act(static_cast<frmExport&>(d));
            if (d.isVisible())
                d.close();
        });
        w->toolbarButton(QStringLiteral("Export"))->click();
        EXPECT_TRUE(opened);
    }
    // Builds the control's name from group and index: chkModel and 2 give chkModel(2).
    static QCheckBox* box(QWidget& d, const char* group, int i) {
        return d.findChild<QCheckBox*>(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(i));
    }
    // A name that does not exist counts as not visible.
    static bool visible(QWidget& d, const char* name) {
        QWidget* c = d.findChild<QWidget*>(QString::fromLatin1(name));
        return c && c->isVisibleTo(&d);
    }
    // A click on the box's square.
    static void check(QWidget& d, const char* group, int i) {
        // The position is given because a check box can be wider than its square and label, and a
        // click in the middle of it could then miss them.
        QCheckBox* b = box(d, group, i);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
};

// The running heat exchanger is in automatic (1), so the dialog opens with the notice in place of
// its choices, and its remaining button reads OK. Entry 1, the pumped tank, is set to manual
// beforehand, so choosing it must bring the choices and the Cancel caption back within the same
// dialog.
TEST_F(ImplementDialog, AutomaticNoticeThenAnotherProcess) {
    fit(2, 2, 10, 2);
    cell(controllers().HeatExController, CA::ControllerType) = 1;
    cell(controllers().PumpTankController, CA::ControllerType) = 0;
    implement(PK::HeatExchanger, [&](frmExport& d) {
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("cmbProcess"))->currentText(),
                  QStringLiteral("Heat Exchanger"));
        EXPECT_TRUE(visible(d, "lblControllerOn"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblControllerOn"))->text(),
                  QStringLiteral("The controller you selected is in automatic.  To export parameters, you must first "
                                 "switch the controller to manual mode."));
        EXPECT_FALSE(visible(d, "DoneBtn"));
        EXPECT_FALSE(visible(d, "frameContTunings"));
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->text(), QStringLiteral("OK"));
        screenshot(d, QStringLiteral("notice"));
        pick(d, QStringLiteral("cmbProcess"), 1);
        EXPECT_TRUE(visible(d, "DoneBtn"));
        EXPECT_TRUE(visible(d, "frameContTunings"));
        EXPECT_TRUE(visible(d, "frameModel"));
        EXPECT_TRUE(box(d, "chkController", 1)->isVisibleTo(&d));
        EXPECT_FALSE(visible(d, "lblControllerTunings"));
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->text(), QStringLiteral("&Cancel"));
        screenshot(d, QStringLiteral("frames"));
    });
}

// The captions and the DMC boxes follow the process chosen in the list, not the one running: the
// column gives Top and Bottom with DMC disabled, and entry 4 gives Primary with DMC enabled.
TEST_F(ImplementDialog, TwoLoopCaptionsAndDmcBoxes) {
    fit(2, 2, 10, 2);
    implement(PK::Column, [&](frmExport& d) {
        EXPECT_EQ(box(d, "chkPriSec", 0)->text(), QStringLiteral("Top Controller"));
        EXPECT_EQ(box(d, "chkPriSec", 1)->text(), QStringLiteral("Bottom Controller"));
        EXPECT_TRUE(box(d, "chkPriSec", 0)->isVisibleTo(&d));
        EXPECT_FALSE(box(d, "chkController", 6)->isEnabled());
        EXPECT_FALSE(box(d, "chkTunings", 2)->isEnabled());
        EXPECT_FALSE(box(d, "chkModel", 2)->isEnabled());
        screenshot(d, QStringLiteral("column"));
        pick(d, QStringLiteral("cmbProcess"), 4);
        EXPECT_EQ(box(d, "chkPriSec", 0)->text(), QStringLiteral("Primary Controller"));
        EXPECT_TRUE(box(d, "chkController", 6)->isEnabled());
        EXPECT_TRUE(box(d, "chkTunings", 2)->isEnabled());
        EXPECT_TRUE(box(d, "chkModel", 2)->isEnabled());
        // One choice per group.
        check(d, "chkController", 0);
        check(d, "chkController", 1);
        EXPECT_FALSE(box(d, "chkController", 0)->isChecked());
        EXPECT_TRUE(box(d, "chkController", 1)->isChecked());
        check(d, "chkController", 1);
        EXPECT_FALSE(box(d, "chkController", 1)->isChecked());
    });
}

TEST_F(ImplementDialog, RefusalsInOrderLeaveTheDialogOpen) {
    const QString bad = QStringLiteral("Warning: A problem has been detected\n\n");
    const QString correct = QStringLiteral("\n\nPlease correct the problem and then click Done");
    // The choices to make in the dialog and the refusal they must bring. -1 leaves a group
    // unchecked. For `form`, 0 is P-Only, 1 is PI and 6 is DMC; for `tuning`, 0 is standard, 1 is
    // conservative and 2 is DMC; `loop` is the first or second controller of a process with two.
    struct Case {
        int kind;    // running process
        int process; // list entry chosen
        int form, tuning, loop;
        bool secondaryAutomatic;
        QString message;
    } cases[] = {
        {1, 0, 1, -1, -1, false,
         bad +
             "One of the following tuning correlations must \nbe checked: \n\n1)  Standard IMC (Lambda) Tuning or \n"
             "2)  Conservative IMC (Lambda) Tuning \n3)  DMC Tuning " +
             correct},
        {1, 0, -1, 0, -1, false,
         bad +
             "One of the following Controller types must \nbe checked: \n\n1)  P-Only Control, \n2)  PI Control, \n"
             "3)  PID Ideal Control, \n4)  PID Interacting Control, \n5)  PID Ideal with Filter Control, \n"
             "6)  PID Interacting with Filter Control, \n7)  DMC Control, " +
             correct},
        {1, 0, 1, 2, -1, false,
         bad +
             "Standard IMC (Lambda) and Conservative \nIMC (Lambda) Tunings are not available \nfor a DMC "
             "Controller.  Please select \na different contoller type, or use the \nDMC Tuning for the DMC "
             "Controller." +
             correct},
        {1, 0, 6, 0, -1, false, QString()}, // same message as above
        {1, 0, 0, 1, -1, false,
         bad +
             "Conservative IMC (Lambda) Tunings are \nnot available for a P-Only Controller.  \nPlease select a "
             "different contoller \ntype, or use the Standard IMC (Lambda) \nTuning for the P-Only Controller." +
             correct},
        {8, 9, 6, 2, 0, false,
         bad +
             "DMC Control is not available for the \nFour Tanks Case Study, the \nDistillation Column Case Study or "
             "\nthe Multi-Loop Custom Process. " +
             correct},
        {5, 4, 1, 0, -1, false,
         bad +
             "At the top of the form you are working on, \neither Primary or Secondary Controller must \nbe checked. " +
             correct},
        {6, 7, 1, 0, -1, false,
         bad + "At the top of the form you are working on, \neither Top or Bottom Controller must be \nchecked. " +
             correct},
        {5, 4, 1, 0, 1, true,
         QStringLiteral("The controller you selected is in automatic.  To  \nexport parameters, you must first switch "
                        "the controller \nto manual mode.")},
    };
    // DMC control with an IMC tuning is the reverse of the case before it, an IMC controller with
    // the DMC tuning, and both get the same text. It is filled in before the loop, which also uses
    // the text as the trace label.
    cases[3].message = cases[2].message;
    fit(2, 2, 10, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.left(60).toStdString());
        // Set for each case, so the automatic state of the last one cannot depend on what came
        // before. That case makes a full and fitting choice, which leaves the automatic controller
        // as the only reason to refuse.
        cell(controllers().CascadeSecondaryController, CA::ControllerType) = c.secondaryAutomatic ? 1 : 0;
        const ControllerArray before = controllers().GDTController;
        // Cleared before the attempt, so that a flag raised by a refused Done is seen afterwards.
        shell().ImplementPending1 = false;
        implement(c.kind, [&](frmExport& d) {
            pick(d, QStringLiteral("cmbProcess"), c.process);
            if (c.form >= 0)
                check(d, "chkController", c.form);
            if (c.tuning >= 0)
                check(d, "chkTunings", c.tuning);
            if (c.loop >= 0)
                check(d, "chkPriSec", c.loop);
            QString message;
            // Queued while the dialog's own answer is still running, because the refusal appears
            // on top of the open dialog.
            expectMsgBox(&message);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
            EXPECT_EQ(message, c.message);
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_FALSE(shell().ImplementPending1);
        EXPECT_TRUE(controllers().GDTController == before);
    }
}

// The same choice, P-Only with the conservative tuning, is refused for a lag fit in the test
// above. The FOPDT-with-integrator fit has a conservative P-Only gain, TuningTable(1, 7), and that
// value must arrive in the controller. An accepted Done closes the dialog and raises both flags.
TEST_F(ImplementDialog, ConservativePOnlyIsAcceptedForTheIntegratingFit) {
    fit(12, 0.5, 10, 2);
    cell(controllers().GDTController, CA::ControllerType) = 0;
    implement(PK::GravityTanks, [&](frmExport& d) {
        check(d, "chkController", 0);
        check(d, "chkTunings", 1);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(cell(controllers().GDTController, CA::Gain), designTools().TuningTable(1, 7));
    EXPECT_TRUE(shell().ImplementPending1 && shell().ImplementPending2);
}

// One integrating code and one other stand for the codes without tunings. The controller and
// tuning boxes disappear and a label takes their place, while the three model choices stay, since
// a model can be exported without a tuning.
TEST_F(ImplementDialog, CodesWithoutTuningsOfferOnlyTheModel) {
    for (int code : {13, 5}) {
        SCOPED_TRACE(code);
        fit(code, 2, 10, 2);
        implement(PK::GravityTanks, [&](frmExport& d) {
            for (int i = 0; i < 7; ++i)
                EXPECT_FALSE(box(d, "chkController", i)->isVisibleTo(&d));
            for (int i = 0; i < 3; ++i) {
                EXPECT_FALSE(box(d, "chkTunings", i)->isVisibleTo(&d));
                EXPECT_TRUE(box(d, "chkModel", i)->isVisibleTo(&d));
            }
            EXPECT_TRUE(visible(d, "lblControllerTunings"));
        });
    }
}

// Done with no choice is accepted, unlike Done with half a choice, which is refused. The full
// state is copied beforehand, so that the controller and the DMC parameters can both be compared.
TEST_F(ImplementDialog, NothingCheckedWritesNothingAndRaisesBothFlags) {
    fit(2, 2, 10, 2);
    const ControllersState before = controllers();
    implement(PK::GravityTanks, [&](frmExport& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(controllers().GDTController == before.GDTController);
    EXPECT_TRUE(controllers().DMCParam == before.DMCParam);
    EXPECT_TRUE(shell().ImplementPending1);
    EXPECT_TRUE(shell().ImplementPending2);
}

TEST_F(ImplementDialog, DmcIsComputedFreshAndStepResponseNeedsATimeConstant) {
    fit(2, 2, 10, 2);
    // Clears the stored sample time, so that the 60 and 53 below cannot be left from an earlier
    // calculation: the export has to compute them. 1 minute becomes 60 seconds, and the horizon is
    // 50 + 2 + 1 = 53.
    designTools().TuningTable(1, 13) = 0;
    implement(PK::GravityTanks, [&](frmExport& d) {
        check(d, "chkController", 6);
        check(d, "chkTunings", 2);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
    });
    EXPECT_EQ(cell(controllers().GDTController, CA::DMCSampleTime), 60);
    EXPECT_EQ(cell(controllers().GDTController, CA::ModelHorizon), 53);

    // An integrating fit with time constant 0: its step-response gain is K / T1, which does not
    // exist here. The refusal leaves the dialog open and the parameter table as it was.
    fit(12, 0.5, 0, 2);
    const DMCParamTable before = controllers().DMCParam;
    implement(PK::GravityTanks, [&](frmExport& d) {
        check(d, "chkModel", 2);
        QString message;
        expectMsgBox(&message);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
        EXPECT_EQ(message, QStringLiteral("Warning: A problem has been detected\n\nThe Step Response Model (DMC) "
                                          "cannot be exported \nbecause the fitted time constant is zero.\n\n"
                                          "Please correct the problem and then click Done"));
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_TRUE(controllers().DMCParam == before);
}

// Every integrating fit (codes 3, 4, 11 to 14) exported as the process model or the disturbance model of the
// feed-forward, decoupler and Smith controllers: the dialog says which model was left as it was, leaves that column
// alone and writes the other choices (here the PI tuning of the FOPDT-with-integrator fit, or the DMC step-response
// model); a lag fit (code 2) goes into either column as before.
TEST_F(ImplementDialog, AnIntegratingFitIsNotWrittenIntoAModelColumn) {
    cell(controllers().GDTController, CA::ControllerType) = 0;
    for (int code : {3, 4, 11, 12, 13, 14})
        for (int model : {0, 1}) {
            // Code and model as one number: 121 is code 12 with the disturbance model.
            SCOPED_TRACE(code * 10 + model);
            fit(code, 0.05, 1, 3);
            // Taken anew in each pass, because the passes with code 12 do write their PI tuning,
            // and later codes must be compared with that result.
            const ControllerArray before = controllers().GDTController;
            implement(PK::GravityTanks, [&](frmExport& d) {
                // Code 12 also gets a PI controller and the standard tuning, to show that leaving
                // out the model does not drop the other choices made with it.
                if (code == 12) {
                    check(d, "chkController", 1);
                    check(d, "chkTunings", 0);
                }
                check(d, "chkModel", model);
                QString message;
                // This message is a notice and not a refusal: after it the dialog closes, where a
                // refusal would leave it open.
                expectMsgBox(&message);
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
                EXPECT_EQ(message, QString::fromStdString(ImplementTuning::modelNotWrittenText(model)));
                EXPECT_TRUE(message.contains(model == 0 ? QStringLiteral("The process model was left as it was")
                                                        : QStringLiteral("The disturbance model was left as it was")));
                EXPECT_FALSE(d.isVisible());
            });
            const ControllerArray& after = controllers().GDTController;
            // Column 4 holds the process model and column 5 the disturbance model. Both are
            // compared in all rows, so a model written into the wrong column is found as well.
            for (int r = 1; r <= after.rows; ++r)
                for (int c : {4, 5})
                    EXPECT_EQ(after(r, c), before(r, c)) << r << "," << c;
            if (code == 12) {
                EXPECT_EQ(cell(after, CA::Gain), designTools().TuningTable(1, 2));
                // The table holds the reset time in minutes and the controller in seconds, hence
                // the factor 60.
                EXPECT_EQ(cell(after, CA::ResetTime), 60 * designTools().TuningTable(2, 2));
            } else {
                EXPECT_TRUE(after == before);
            }
        }

    // The step-response model of an integrating fit is still written, without a message.
    fit(12, 0.5, 10, 2);
    // No message is queued here.
    implement(PK::GravityTanks, [&](frmExport& d) {
        check(d, "chkModel", 2);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    // For an integrating fit the stored gain is K / T1, 0.5 / 10 = 0.05, and the integrator mark
    // is set to 1.
    EXPECT_EQ(controllers().DMCParam(1, 1, DMCP::Gain, PK::GravityTanks), 0.05);
    EXPECT_EQ(controllers().DMCParam(1, 1, DMCP::Integrator, PK::GravityTanks), 1);

    fit(2, 2, 10, 2);
    for (int model : {0, 1}) {
        implement(PK::GravityTanks, [&](frmExport& d) {
            check(d, "chkModel", model);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DoneBtn")), Qt::LeftButton);
        });
        // Model 0 goes to column 4 and model 1 to column 5. Row 1 has the gain, unchanged at 2;
        // rows 2 and 5 have the time constant and the dead time, turned from minutes into 600 and
        // 120 seconds.
        EXPECT_EQ(controllers().GDTController(1, 4 + model), 2);
        EXPECT_EQ(controllers().GDTController(2, 4 + model), 10 * 60);
        EXPECT_EQ(controllers().GDTController(5, 4 + model), 2 * 60);
    }
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

} // namespace
} // namespace corvane::test
