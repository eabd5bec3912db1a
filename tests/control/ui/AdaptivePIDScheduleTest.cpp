/*
 * Drives the schedule dialog as a user would and checks what reaches the controller record. In the
 * Schedule tests, Constructor loads the dialog from the record, show runs a scripted user while
 * the dialog is open, and GetSettings then copies the outcome into a copy of the record for
 * comparison. The fixture's one dialog serves every opening in a test, so tests that loop over
 * cases while reopening it call Constructor again before each case. The two tests at the end build
 * their own dialog and inspect its widgets without showing it.
 */
#include "AdaptivePIDSchedule.h"
#include "DialogDriving.h"
#include "FormGeometry.h"
#include "TestSupport.h"

#include <QLabel>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::platform;
using namespace corvane::platform::testing;
using corvane::test::box;
using corvane::test::clickButton;
using corvane::test::pressEnter;
using corvane::test::retype;

namespace {

// Rows of the schedule in the controller record; columns 1-3 are the low, middle and high PV levels.
constexpr int kBasis = 15, kGain = 16, kReset = 17, kDerivative = 18, kFilter = 19;

// The dialog is centred by halving the spare room on each axis: 1500 + (9000 - 7740) / 2 = 2130
// from the left and 1200 + (7000 - 4125) / 2 = 2637.5 from the top.
const TwRect kDesignForm{1500, 1200, 9000, 7000};

// Compared character for character, so the blanks before the line breaks count.
const QString kBasisWarning = "Warning: A problem has been detected:\n\n"
                              "When creating a Nonlinear Schedule, a Process Variable \n"
                              "Basis value must be between the process variable's \n"
                              "max and min\n\n"
                              "Please correct the problem and then click Done";

// Box indexes start at 0 while record columns start at 1: boxName("txtGain", 1) gives
// "txtGain(1)", the middle level, which is stored in column 2.
QString boxName(const char* array, int level) { return QString("%1(%2)").arg(array).arg(level); }

// A loop's record with a schedule over a PV range of 0 to 100 and a mark in every other cell.
struct Schedule : ::testing::Test {
    ControllerArray record{"record"};
    AdaptivePIDSchedule dlg;

    void SetUp() override {
        // Column j and row i together make each mark unique, for example 2016 in row 16 of column
        // 2, so a value written to the wrong cell shows up when whole records are compared.
        for (int j = 1; j <= 10; ++j)
            for (int i = 1; i <= 20; ++i)
                record(i, j) = 1000 * j + i; // marks cells that must not change
        const double table[5][3] = {{20, 50, 80}, {1.5, 2, 2.5}, {10, 12, 14}, {0, 1, 2}, {0.1, 0.1, 0.2}};
        // The rows of the table follow the order of kBasis to kFilter: r = 2 lands in row 17, the
        // reset times. This has to come after the marks, which would otherwise overwrite the
        // schedule.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                record(kBasis + r, c + 1) = table[r][c];
        // The record must be complete by now, because the dialog takes its starting values from
        // it.
        dlg.Constructor(record, 50, 0, 100, "min", "m", "%");
    }

    // Shows the dialog from the design dialog's button with a scripted user; returns the modal result.
    int show(std::function<void(QWidget&)> user) {
        // The script is queued first because ShowOver does not return until the dialog closes.
        // Each script in these tests therefore ends by closing it, with Done, Cancel or the close
        // box.
        pushResponder("AdaptivePIDSchedule", std::move(user));
        return dlg.ShowOver(kDesignForm);
    }
};

} // namespace

TEST_F(Schedule, OpensOnTheRecordCentredOnTheDesignDialog) {
    TwRect placed;
    const int result = show([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "PID Parameter Schedule");
        auto* tabs = w.findChild<QTabWidget*>("SSTab1");
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(0), "");
        EXPECT_EQ(w.findChild<QLabel*>("lblHeading")->text(), "Construct Adaptive PID Parameter Schedule");
        EXPECT_TRUE(w.findChild<QLabel*>("lblHeading")->font().bold());
        // The boxes show two decimals below 10 and one decimal from 10 up, while zero is written
        // as 0.0: 1.5 becomes 1.50 and 12 becomes 12.0.
        const char* expected[5][3] = {{"20.0", "50.0", "80.0"},
                                      {"1.50", "2.00", "2.50"},
                                      {"10.0", "12.0", "14.0"},
                                      {"0.0", "1.00", "2.00"},
                                      {"0.10", "0.10", "0.20"}};
        const char* arrays[5] = {"txtProcLevel", "txtGain", "txtReset", "txtDerivative", "txtFilter"};
        for (int r = 0; r < 5; ++r)
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(box(w, boxName(arrays[r], i))->text(), expected[r][i]) << arrays[r] << i;
        EXPECT_EQ(w.findChild<QLabel*>("GainUnit")->text(), "%/m");
        EXPECT_EQ(w.findChild<QLabel*>("TauIUnit")->text(), "min");
        EXPECT_EQ(w.findChild<QLabel*>("TauDUnit")->text(), "min");
        EXPECT_EQ(w.findChild<QLabel*>("lblAlpha")->text(), QString(QChar(0x03B1)));
        // Measured inside the script, while the window is still open, and checked after it has
        // closed.
        placed = form::outerRectTw(w);
        test::screenshot(w);
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // 7740 x 4125 twips centred on 1500, 1200, 9000 x 7000: left 2130, top 2637.5 (one pixel is 15 twips).
    EXPECT_NEAR(placed.L, 2130, 15);
    EXPECT_NEAR(placed.T, 2637.5, 15);
    EXPECT_NEAR(placed.W, 7740, 15);
    EXPECT_NEAR(placed.H, 4125, 15);
    // Done with nothing edited hands the schedule back exactly.
    ControllerArray out = record;
    dlg.GetSettings(out);
    EXPECT_TRUE(dlg.ScheduleAccepted);
    EXPECT_EQ(out, record);
}

TEST_F(Schedule, DoneWritesTheEditedScheduleAndNoOtherCell) {
    // The box shows only 14.1, so reading the text back on Done would lose digits. The comparison
    // at the end holds only if an untouched box keeps its loaded value.
    record(kReset, 3) = 14.123456; // an unedited value with more digits than its box shows
    dlg.Constructor(record, 50, 0, 100, "min", "m", "%");
    show([](QWidget& w) {
        retype(box(w, "txtGain(1)"), "3.25");
        retype(box(w, "txtReset(0)"), "0");
        // Only this box gets an Enter. The other edits must reach the record without one, at the
        // latest when Done is clicked.
        pressEnter(box(w, "txtReset(0)"));
        retype(box(w, "txtDerivative(2)"), "4");
        retype(box(w, "txtFilter(1)"), "0.3");
        retype(box(w, "txtProcLevel(2)"), "95");
        clickButton(w, "DoneBtn");
    });
    ControllerArray expected = record;
    expected(kGain, 2) = 3.25;
    expected(kReset, 1) = 0.001; // a reset time below 0.001 is stored as 0.001
    expected(kDerivative, 3) = 4;
    expected(kFilter, 2) = 0.3;
    expected(kBasis, 3) = 95;
    // Starting from a copy of the record makes the comparison cover all 200 cells: the five edits
    // must arrive and every other mark must survive.
    ControllerArray out = record;
    dlg.GetSettings(out);
    EXPECT_EQ(out, expected);
}

TEST_F(Schedule, GainBoxesTakeZeroUpTo1e15) {
    struct Case {
        const char* typed;
        double stored;
        const char* message; // empty: accepted
    } cases[] = {
        {"1000000000000000", 1e15, ""},
        {"0", 0, ""},
        {"1500000000000000", 1.5, "Maximum Value for Controller Gain is: 1000000000000000"},
        {"-1", 1.5,
         "Minimum Value for Controller Gain is: 0.0\nTo enter a negative controller gain switch \n"
         "the Proportional Action to ''Direct Acting'' \nand enter a positive number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dlg.Constructor(record, 50, 0, 100, "min", "m", "%");
        // Cleared by hand for each case, so that a -1 found afterwards can only come from this
        // entry.
        dlg.EntryRefused = 0;
        QString text, title;
        show([&](QWidget& w) {
            QLineEdit* gain = box(w, "txtGain(0)");
            // The answer must be waiting before Enter is pressed, since the message box opens
            // during that key press. It is queued only for the cases that expect a message.
            if (*c.message)
                pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text, &title));
            retype(gain, c.typed);
            pressEnter(gain);
            // A refused entry gives way to the loaded 1.5 in its display form, while an accepted
            // one stays as typed: "0" is not rewritten as "0.0".
            EXPECT_EQ(gain->text(), *c.message ? "1.50" : c.typed);
            clickButton(w, "DoneBtn");
        });
        ControllerArray out = record;
        dlg.GetSettings(out);
        if (*c.message) {
            EXPECT_EQ(text, c.message);
            EXPECT_EQ(title, "Corvane");
            EXPECT_EQ(dlg.EntryRefused, -1);
        } else {
            EXPECT_EQ(dlg.EntryRefused, 0);
        }
        EXPECT_EQ(out(kGain, 1), c.stored);
    }
}

TEST_F(Schedule, TimeAndFilterBoxesTakeZeroTo10000) {
    // The limit is tested on the typed number, not on its rounded display: 10000.5 is refused,
    // although the message shows it as 10001.
    struct Case {
        const char* box;
        const char* typed;
        const char* message;
        const char* restored;
    } cases[] = {
        {"txtReset(1)", "-1",
         "The value you entered for the Reset Time is : -1.00\nThe Minimum Value permitted is: 0.0", "12.0"},
        {"txtDerivative(0)", "10001",
         "The value you entered for the Derivative Time is : 10001\nThe Maximum Value permitted is: 10000", "0.0"},
        {"txtFilter(2)", "10000.5",
         "The value you entered for the Filter Constant is : 10001\nThe Maximum Value permitted is: 10000", "0.20"},
    };
    show([&](QWidget& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.box);
            QString text;
            expectMsgBox(&text);
            QLineEdit* b = box(w, c.box);
            retype(b, c.typed);
            pressEnter(b);
            EXPECT_EQ(text, c.message);
            EXPECT_EQ(b->text(), c.restored);
        }
        // The limits themselves are accepted.
        retype(box(w, "txtDerivative(0)"), "10000");
        // This box refused 10001 earlier in the same opening, so a refusal does not stop a later
        // valid entry.
        pressEnter(box(w, "txtDerivative(0)"));
        EXPECT_EQ(box(w, "txtDerivative(0)")->text(), "10000");
        clickButton(w, "DoneBtn");
    });
    // The flag stays set although the last entry was accepted; a valid entry does not clear an
    // earlier refusal.
    EXPECT_EQ(dlg.EntryRefused, -1);
    ControllerArray out = record;
    dlg.GetSettings(out);
    EXPECT_EQ(out(kReset, 2), 12.0);
    EXPECT_EQ(out(kDerivative, 1), 10000.0);
    EXPECT_EQ(out(kFilter, 3), 0.2);
}

TEST_F(Schedule, RefusedKeysBeepTwiceAndAClickSelectsTheWholeBox) {
    show([](QWidget& w) {
        for (const char* name : {"txtGain(0)", "txtReset(0)", "txtDerivative(1)", "txtFilter(2)"}) {
            // Clears the beep count so that the two beeps expected below belong to this box alone.
            resetRecords();
            QLineEdit* b = box(w, name);
            const QString before = b->text();
            QTest::keyClicks(b, "k");
            EXPECT_EQ(beepCount(), 2) << name;
            EXPECT_EQ(b->text(), before) << name;
        }
        QLineEdit* b = box(w, "txtReset(2)");
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(b->selectedText(), "14.0");
        // With the whole text selected, the key replaces it; without the selection, the 9 would be
        // added to 14.0.
        QTest::keyClicks(b, "9");
        EXPECT_EQ(b->text(), "9");
        clickButton(w, "CancelBtn");
    });
}

TEST_F(Schedule, BasisAtThePVLimitsIsAcceptedOutsideKeepsTheDialogOpen) {
    QString warning;
    const int result = show([&](QWidget& w) {
        retype(box(w, "txtProcLevel(0)"), "-0.5");
        expectMsgBox(&warning);
        clickButton(w, "DoneBtn");
        // The refused Done leaves the dialog open, so the same script can correct the value and
        // click Done again.
        EXPECT_TRUE(w.isVisible());
        retype(box(w, "txtProcLevel(0)"), "0");
        retype(box(w, "txtProcLevel(2)"), "100");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(warning, kBasisWarning);
    EXPECT_EQ(result, QDialog::Accepted);
    ControllerArray out = record;
    dlg.GetSettings(out);
    EXPECT_EQ(out(kBasis, 1), 0.0);
    EXPECT_EQ(out(kBasis, 2), 50.0);
    EXPECT_EQ(out(kBasis, 3), 100.0);
}

TEST_F(Schedule, BasisMustRiseOrFallFromLowToHigh) {
    // Equal neighbours fit either direction, so 50, 50, 80 and even 50, 50, 50 pass, while 20, 80,
    // 50 turns back and is refused. Every value lies within 0 to 100, which keeps the PV range
    // warning out of these cases.
    struct Case {
        const char* low;
        const char* middle;
        const char* high;
        bool accepted;
    } cases[] = {
        {"20", "80", "50", false}, {"50", "20", "80", false}, {"80", "50", "20", true},
        {"50", "50", "80", true},  {"50", "50", "50", true},  {"20", "50", "80", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " " + c.middle + " " + c.high);
        dlg.Constructor(record, 50, 0, 100, "min", "m", "%");
        QString text;
        const int result = show([&](QWidget& w) {
            retype(box(w, "txtProcLevel(0)"), c.low);
            retype(box(w, "txtProcLevel(1)"), c.middle);
            retype(box(w, "txtProcLevel(2)"), c.high);
            if (!c.accepted)
                expectMsgBox(&text);
            clickButton(w, "DoneBtn");
            if (!c.accepted) {
                EXPECT_TRUE(w.isVisible());
                // After a refusal the dialog is still open, and Cancel is what lets show return.
                clickButton(w, "CancelBtn");
            }
        });
        ControllerArray out = record;
        dlg.GetSettings(out);
        if (c.accepted) {
            EXPECT_EQ(result, QDialog::Accepted);
            EXPECT_EQ(out(kBasis, 1), QString(c.low).toDouble());
            EXPECT_EQ(out(kBasis, 3), QString(c.high).toDouble());
        } else {
            EXPECT_TRUE(text.startsWith("Warning: A problem has been detected:\n\n"));
            // The PV range warning begins with the same heading, so this phrase is what tells the
            // two messages apart.
            EXPECT_TRUE(text.contains("must rise (or fall)"));
            EXPECT_EQ(out, record);
        }
    }
}

TEST_F(Schedule, CancelOrTheCloseBoxAfterDoneWritesNothing) {
    for (bool closeBox : {false, true}) {
        dlg.Constructor(record, 50, 0, 100, "min", "m", "%");
        show([](QWidget& w) {
            retype(box(w, "txtGain(2)"), "9");
            clickButton(w, "DoneBtn");
        });
        EXPECT_TRUE(dlg.ScheduleAccepted);
        // Shown again, the accepted edit is there; then the user backs out.
        show([closeBox](QWidget& w) {
            EXPECT_EQ(box(w, "txtGain(2)")->text(), "9.00");
            retype(box(w, "txtReset(2)"), "3");
            if (closeBox)
                w.close();
            else
                clickButton(w, "CancelBtn");
        });
        // Backing out withdraws the earlier acceptance too: GetSettings then leaves the record
        // alone, and even the gain of 9 accepted in the first opening is dropped.
        EXPECT_FALSE(dlg.ScheduleAccepted);
        ControllerArray out = record;
        dlg.GetSettings(out);
        EXPECT_EQ(out, record);
        // Shown once more, it starts again from the record's schedule, not from empty boxes.
        show([](QWidget& w) {
            EXPECT_EQ(box(w, "txtGain(2)")->text(), "2.50");
            EXPECT_EQ(box(w, "txtReset(2)")->text(), "14.0");
            EXPECT_EQ(box(w, "txtProcLevel(1)")->text(), "50.0");
            clickButton(w, "DoneBtn");
        });
        dlg.GetSettings(out);
        EXPECT_EQ(out, record);
    }
}

TEST_F(Schedule, ARefusedDoneHasAlreadyCommittedTheParameters) {
    show([](QWidget& w) {
        // Typed once, before the refused Done, and never again; finding 0.7 at the end shows that
        // the refusal did not discard it.
        retype(box(w, "txtFilter(0)"), "0.7");
        retype(box(w, "txtProcLevel(1)"), "150");
        expectMsgBox();
        clickButton(w, "DoneBtn");
        EXPECT_TRUE(w.isVisible());
        retype(box(w, "txtProcLevel(1)"), "60");
        clickButton(w, "DoneBtn");
    });
    // Index 0 is the low level, which GetSettings writes to column 1.
    EXPECT_EQ(dlg.levels()[0].filter, 0.7);
    ControllerArray out = record;
    dlg.GetSettings(out);
    EXPECT_EQ(out(kFilter, 1), 0.7);
    EXPECT_EQ(out(kBasis, 2), 60.0);
}

TEST(ScheduleUnits, GainUnitIsEmptyWhenBothUnitsAre) {
    // The text is u, a slash, then y. The slash stays when just one unit is missing and goes only
    // when both are.
    struct Case {
        const char* y;
        const char* u;
        const char* shown;
    } cases[] = {{"m", "%", "%/m"}, {"", "", ""}, {"degC", "", "/degC"}, {"", "L/min", "L/min/"}};
    for (const auto& c : cases) {
        AdaptivePIDSchedule d;
        ControllerArray rec;
        d.Constructor(rec, 0, 0, 1, "s", c.y, c.u);
        EXPECT_EQ(d.findChild<QLabel*>("GainUnit")->text(), c.shown);
    }
}

TEST(ScheduleTabOrder, LevelByLevelThenDoneAndCancel) {
    AdaptivePIDSchedule d;
    ControllerArray rec;
    d.Constructor(rec, 0, 0, 1, "s", "m", "%");
    // Called directly because this dialog is never shown.
    d.Form_Load();
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        for (const char* a : {"txtProcLevel", "txtGain", "txtReset", "txtDerivative", "txtFilter"})
            expected << boxName(a, i);
    expected << "DoneBtn"
             << "CancelBtn";
    QStringList seen;
    QWidget* w = d.findChild<QWidget*>(expected.first());
    // The focus chain is a ring through all the widgets of the window, so the walk starts at the
    // first expected box and notes only expected names, each once. The cap of 300 steps ends it if
    // a name never turns up.
    for (int k = 0; k < 300 && seen.size() < expected.size(); ++k, w = w->nextInFocusChain()) {
        if (expected.contains(w->objectName()) && !seen.contains(w->objectName()))
            seen << w->objectName();
    }
    EXPECT_EQ(seen, expected);
    // The tab control must not take focus itself, or it would be an extra stop that the walk above
    // does not report.
    EXPECT_EQ(d.findChild<QWidget*>("SSTab1")->focusPolicy(), Qt::NoFocus);
}
