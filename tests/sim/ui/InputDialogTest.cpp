/*
 * Drives the signal input dialog the way a user would and checks what it shows, what it refuses
 * and what it writes back. The fixture fills one row of the shared signal table; its edit() queues
 * a script, opens the dialog and returns once the script has closed it, after which the test
 * compares the result, the input variable and the row. Tests without the fixture build the dialog
 * directly to check labels, tab choice and focus order. Scripts and expected message boxes have to
 * be queued before the action that raises the window. The process kind and the table belong to the
 * global run state, so changes made by one loop pass are seen by the next unless they are put
 * back.
 */
#include "InputDialog.h"
#include "DialogDriving.h"
#include "FormGeometry.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "TestSupport.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::platform;
using namespace corvane::platform::testing;
using corvane::test::box;
using corvane::test::clickButton;
using corvane::test::clickTab;
using corvane::test::pressEnter;
using corvane::test::retype;

namespace {

// The dialog edits one row at a time; the fixture fills this row and the tests read their results
// from the same one.
constexpr int kRow = SS::SP1;

// One set-point signal of a case study: the table row, the input's present value and its limits.
struct SignalEdit : ::testing::Test {
    // A reference to the run's own table, not a copy: what Done commits is visible here at once,
    // and tests that need the old contents take a copy first.
    SignalTable& table = run().SignalSettings;
    // Passed to the dialog as the signal's present value and changed by an accepted Done, so loops
    // that reuse it have to reset it.
    double input = 50.0;
    double inputMin = 0.0;
    double inputMax = 100.0;
    QString title = "Set Point";
    QString unit = "%";

    // Kind 1 makes the dialog's time unit "min". Tests may then change single cells of the row
    // before they call edit().
    void SetUp() override {
        run().ProcessState.element(PS::ProcessKind) = 1;
        // Column order: mode, sine mean, amplitude and period, ramp rate and final value, then
        // PRBS mean, amplitude, pulse duration and span. Mode 0 opens the Step tab.
        const double row[10] = {0, 50, 5, 5, 0.1, 100, 50, 2, 1, 0.5};
        // The table counts columns from 1 and the array from 0, hence c - 1. Columns above 10 keep
        // whatever they held.
        for (int c = 1; c <= 10; ++c)
            table(kRow, c) = row[c - 1];
    }

    // Opens the dialog on the row with a scripted user; returns whether it ended with Done.
    bool edit(std::function<void(InputDialog&)> user) {
        // Queued before the dialog opens, because EditSignal does not return until the dialog has
        // ended. The script therefore has to finish with Done, Cancel or a close, and its checks
        // run while the widgets still exist.
        pushResponder("InputDialog", [user](QWidget& w) { user(static_cast<InputDialog&>(w)); });
        return InputDialog::EditSignal(nullptr, table, kRow, input, inputMin, inputMax, title, unit, "min");
    }
};

QString labelText(QWidget& w, const QString& name) {
    // A missing label is recorded as a failure and read as an empty text, so the remaining checks
    // of the test still run.
    auto* l = w.findChild<QLabel*>(name);
    EXPECT_NE(l, nullptr) << name.toStdString();
    return l ? l->text() : QString();
}

// Requires a dialog that has its "SSTab" widget; the result of the search is used without a check.
int currentTab(QWidget& w) { return w.findChild<QTabWidget*>("SSTab")->currentIndex(); }

// The text of the next message box, answered with OK.
QString* nextMessage() {
    // The message arrives after this function has returned, so its text needs storage that
    // outlives the call. Eight slots are used in turn: a pointer stays good for the next seven
    // calls, and the eighth takes its slot again.
    static QString text[8];
    static int n = 0;
    QString* t = &text[n++ % 8];
    // Emptied so that a box that never appears leaves "" and the later comparison fails, instead
    // of matching a text left from an earlier use of the slot.
    t->clear();
    expectMsgBox(t);
    return t;
}

QString rangeMessage(const QString& name, const QString& value, bool aboveMax, const QString& limit) {
    // Value and limit are given as display texts, not numbers: an Amplitude typed as 150 against a
    // maximum of 100 is reported as "150.0" and "100.0".
    return "The value you entered for the " + name + " is : " + value + "\nThe " + (aboveMax ? "Maximum" : "Minimum") +
           " Value permitted is: " + limit;
}

} // namespace

TEST_F(SignalEdit, DoneOnStepRoundsTheTypedValueToItsDisplay) {
    const SignalTable before = table;
    // Filled in by the script, since the dialog's rectangle can be measured only while it is open,
    // and checked after it has closed.
    TwRect placed;
    const bool done = edit([&placed](InputDialog& d) {
        placed = form::outerRectTw(d);
        EXPECT_EQ(currentTab(d), InputDialog::StepTab);
        // This box shows the current value for reference and takes no typing; the new value goes
        // into txtInitial(0).
        EXPECT_EQ(box(d, "txtInitial(4)")->text(), "50.0");
        EXPECT_TRUE(box(d, "txtInitial(4)")->isReadOnly());
        retype(box(d, "txtInitial(0)"), "3.14159");
        test::screenshot(d, "step");
        clickButton(d, "DoneBtn");
    });
    EXPECT_TRUE(done);
    // Without an owner the dialog is centred on the test screen (1280 x 1024 px = 19200 x 15360 twips); one
    // pixel is 15 twips.
    EXPECT_NEAR(placed.L, (19200 - 4665) / 2.0, 15);
    // Half of 15360 - 2625 is 6367.5 twips, or 424.5 pixels. The exact centre falls between two
    // pixels, so a tolerance of one pixel is needed.
    EXPECT_NEAR(placed.T, (15360 - 2625) / 2.0, 15);
    EXPECT_NEAR(placed.W, 4665, 15);
    EXPECT_NEAR(placed.H, 2625, 15);
    // "##0.00" for values from 1 to 10: the committed value is the display text's.
    EXPECT_EQ(input, 3.14);
    EXPECT_EQ(table(kRow, SS::Mode), 0.0);
    // The mode has its own check above, so the comparison starts at column 2. A Done on the Step
    // tab with only the step value typed leaves the other signal shapes' settings as they were.
    for (int c = 2; c <= 12; ++c)
        EXPECT_EQ(table(kRow, c), before(kRow, c)) << "column " << c;
}

TEST_F(SignalEdit, EveryTabCarriesTheInputsNameAndUnits) {
    title = "Disturbance";
    unit = "L/min";
    // Copied while the mode is still 0. The loop changes the mode itself, which is why it is set
    // back to 0 before the final comparison.
    const SignalTable before = table;
    const char* shots[4] = {"step", "oscillate", "ramp", "prbs"};
    // The mode stored in the row decides which tab is in front; the labels and boxes of the other
    // tabs are checked on each pass as well, since they are filled whichever tab is shown.
    for (int mode = 0; mode < 4; ++mode) {
        table(kRow, SS::Mode) = mode;
        const bool done = edit([&](InputDialog& d) {
            EXPECT_EQ(currentTab(d), mode);
            EXPECT_EQ(d.windowTitle(), "Disturbance");
            auto* tabs = d.findChild<QTabWidget*>("SSTab");
            EXPECT_EQ(tabs->tabText(0), "Step");
            EXPECT_EQ(tabs->tabText(1), "Oscillate");
            EXPECT_EQ(tabs->tabText(2), "Ramp");
            EXPECT_EQ(tabs->tabText(3), "PRBS");
            EXPECT_EQ(labelText(d, "Label1(2)"), "Step Disturbance");
            EXPECT_EQ(labelText(d, "lblCurrent"), "Current Disturbance Value");
            EXPECT_EQ(labelText(d, "lblStepTo"), "Step Disturbance To:");
            EXPECT_EQ(labelText(d, "lblTitleOscillate"), "Oscillate Disturbance");
            EXPECT_EQ(labelText(d, "lblTitleRamp"), "Ramp Disturbance");
            EXPECT_EQ(labelText(d, "lblTitlePRBS"), "Psuedo Random Binary Sequence");
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(labelText(d, QString("lblUnit(%1)").arg(k)), "L/min") << k;
            EXPECT_EQ(labelText(d, "lblTimeUnit(0)"), "min");
            EXPECT_EQ(labelText(d, "lblTimeUnit(1)"), "min");
            // A unit that already contains a slash is put in brackets before "/min" is added; a
            // plain one such as "%" is not.
            EXPECT_EQ(labelText(d, "lblUnitAndTime"), "[L/min]/min");
            // The character 0x03C3 is the Greek small sigma, written by its code so that the check
            // does not depend on the encoding of the source.
            EXPECT_EQ(labelText(d, "lblSigma"), QString("3") + QChar(0x03C3));
            // The boxes show the row: sine mean, amplitude, period, rate, final value, PRBS values.
            EXPECT_EQ(box(d, "txtInitial(1)")->text(), "50.0");
            // The number of decimals follows the size of the value: 5 shows as "5.00", while 50
            // shows as "50.0".
            EXPECT_EQ(box(d, "txtAmplitude(0)")->text(), "5.00");
            EXPECT_EQ(box(d, "txtPeriod")->text(), "5.00");
            EXPECT_EQ(box(d, "txtRate")->text(), "0.10");
            EXPECT_EQ(box(d, "txtFinalValue")->text(), "100.0");
            EXPECT_EQ(box(d, "txtInitial(3)")->text(), "50.0");
            EXPECT_EQ(box(d, "txtAmplitude(1)")->text(), "2.00");
            EXPECT_EQ(box(d, "txtPulseDuration")->text(), "1.00");
            EXPECT_EQ(box(d, "txtSpan")->text(), "0.50");
            test::screenshot(d, shots[mode]);
            clickButton(d, "CancelBtn");
        });
        EXPECT_FALSE(done);
    }
    table(kRow, SS::Mode) = 0;
    EXPECT_EQ(table, before);
    EXPECT_EQ(input, 50.0);
}

// Kinds 1, 2, 3, 5 and 10 count in minutes, kinds 7 and 8 in "time units". The rate label joins
// unit and time unit, but the bracketed form for a unit with a slash ends in "/min" for kind 7
// too.
TEST(InputDialogUnits, TimeUnitAndRateUnitFollowTheKindAndTheUnit) {
    struct Case {
        double kind;
        const char* unit;
        const char* time;
        const char* rate;
    } cases[] = {
        {1, "%", "min", "%/min"},
        {5, "degC", "min", "degC/min"},
        {7, "%", "time units", "%/time units"},
        {8, "m", "time units", "m/time units"},
        {1, "", "min", "/min"},
        {7, "", "time units", "/time units"},
        {1, "L/min", "min", "[L/min]/min"},
        {2, "Lb/min", "min", "[Lb/min]/min"},
        {3, "m3/min", "min", "[m3/min]/min"},
        {10, "Flow/Flow", "min", "[Flow/Flow]/min"},
        {7, "L/min", "time units", "[L/min]/min"},
    };
    for (const auto& c : cases) {
        // Set before SubConstructor, because the time texts are chosen from the kind held in the
        // run state.
        run().ProcessState.element(PS::ProcessKind) = c.kind;
        InputDialog d;
        // The last argument is "s", yet no expected text contains it: the labels follow the
        // process kind, not this argument.
        d.SubConstructor(3, 1, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, "Level", c.unit, "s");
        if (c.kind == PK::CustomSiso && QString(c.unit) == "%")
            test::screenshot(d, "time-units");
        EXPECT_EQ(labelText(d, "lblTimeUnit(0)"), c.time) << c.kind << c.unit;
        EXPECT_EQ(labelText(d, "lblTimeUnit(1)"), c.time) << c.kind << c.unit;
        EXPECT_EQ(labelText(d, "lblUnitAndTime"), c.rate) << c.kind << c.unit;
        EXPECT_EQ(labelText(d, "lblUnit(5)"), c.unit);
    }
}

// Enter checks a single box at once. The cases share one open dialog and run in order, so a value
// accepted by one case is what a later refusal in that box restores: 90 is accepted, then 90.5 is
// refused and the box returns to "90.0".
TEST_F(SignalEdit, EnterChecksEachBoxAgainstItsRangeWithItsName) {
    title = "Level";
    // With these limits the PRBS amplitude may reach 80, which is 90 - 10, the width of the
    // input's range. The sine amplitude has a fixed upper limit of 1000 instead.
    inputMin = 10;
    inputMax = 90;
    struct Case {
        int tab;
        const char* box;
        const char* typed;
        const char* message; // empty: accepted
        // The text expected after a refusal. For txtInitial(2) it is "90.0" although nothing was
        // accepted there before: the Step and Ramp boxes stand for the same input, which the first
        // case set to 90.
        const char* restored;
    } cases[] = {
        {0, "txtInitial(0)", "90", "", ""},
        {0, "txtInitial(0)", "90.5",
         "The value you entered for the Level is : 90.5\nThe Maximum Value permitted is: 90.0", "90.0"},
        {1, "txtInitial(1)", "9",
         "The value you entered for the Mean Oscillation is : 9.00\nThe Minimum Value permitted is: 10.0", "50.0"},
        {1, "txtAmplitude(0)", "1000", "", ""},
        {1, "txtAmplitude(0)", "1200",
         "The value you entered for the Amplitude is : 1200\nThe Maximum Value permitted is: 1000", "1000"},
        {1, "txtPeriod", "0.1", "", ""},
        {1, "txtPeriod", "0.05", "The value you entered for the Period is : 0.05\nThe Minimum Value permitted is: 0.10",
         "0.10"},
        {2, "txtInitial(2)", "91",
         "The value you entered for the Initial is : 91.0\nThe Maximum Value permitted is: 90.0", "90.0"},
        {2, "txtRate", "-10000000000", "", ""},
        {2, "txtRate", "20000000000",
         "The value you entered for the Rate is : 20000000000\nThe Maximum Value permitted is: 10000000000",
         "-10000000000"},
        {3, "txtInitial(3)", "9.99",
         "The value you entered for the Mean PRBS is : 9.99\nThe Minimum Value permitted is: 10.0", "50.0"},
        {3, "txtAmplitude(1)", "80", "", ""},
        {3, "txtAmplitude(1)", "80.5",
         "The value you entered for the Amplitude is : 80.5\nThe Maximum Value permitted is: 80.0", "80.0"},
        {3, "txtPulseDuration", "-1",
         "The value you entered for the Duration of Pulse is : -1.00\nThe Minimum Value permitted is: 0.0", "1.00"},
        {3, "txtSpan", "1000000000", "", ""},
        {3, "txtSpan", "-0.5", "The value you entered for the Span is : -0.50\nThe Minimum Value permitted is: 0.0",
         "1000000000"},
    };
    edit([&](InputDialog& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed);
            clickTab(d, "SSTab", c.tab);
            QLineEdit* b = box(d, c.box);
            // Cleared for each case, so that a -1 afterwards comes from this Enter and not from an
            // earlier refusal.
            shell().InputErrorFlag = 0;
            QString* seen = nullptr;
            // The expected box is registered before Enter is pressed, because the message appears
            // while the key is being handled.
            if (*c.message)
                seen = nextMessage();
            retype(b, c.typed);
            pressEnter(b);
            if (*c.message) {
                EXPECT_EQ(*seen, c.message);
                EXPECT_EQ(b->text(), c.restored);
                EXPECT_EQ(shell().InputErrorFlag, -1);
            } else {
                // An accepted text is not reformatted: "90" stays "90" and does not become "90.0".
                EXPECT_EQ(b->text(), c.typed); // the text stays as typed
                EXPECT_EQ(shell().InputErrorFlag, 0);
            }
        }
        clickButton(d, "CancelBtn");
    });
}

// The ramp starts at the input's value, here 20. A positive rate makes 20 the minimum of the final
// value, a negative rate makes it the maximum, and 20 itself is accepted both ways.
TEST_F(SignalEdit, RampFinalValueLiesInTheRampsDirection) {
    input = 20;
    struct Case {
        const char* rate;
        const char* final;
        double rateValue, finalValue;
        const char* message; // empty: Done accepts
    } cases[] = {
        {"0.5", "19", 0.5, 19,
         "The value you entered for the Final Value is : 19.0\nThe Minimum Value permitted is: 20.0"},
        {"0.5", "20", 0.5, 20, ""},
        {"0.5", "100", 0.5, 100, ""},
        {"-0.5", "21", -0.5, 21,
         "The value you entered for the Final Value is : 21.0\nThe Maximum Value permitted is: 20.0"},
        {"-0.5", "0", -0.5, 0, ""},
        {"-0.5", "20", -0.5, 20, ""},
        // A rate of 0 never ends; the final value is held to the input's own limits.
        {"0", "0", 0, 0, ""},
        {"0", "100", 0, 100, ""},
        {"0", "101", 0, 101,
         "The value you entered for the Final Value is : 101.0\nThe Maximum Value permitted is: 100.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " -> " + c.final);
        const SignalTable before = table;
        // Visibility has to be noted inside the script; by the time edit() returns, the dialog has
        // closed in either case.
        bool stayedOpen = false;
        const bool done = edit([&](InputDialog& d) {
            clickTab(d, "SSTab", InputDialog::RampTab);
            EXPECT_EQ(box(d, "txtInitial(2)")->text(), "20.0");
            // The rate is typed without Enter and still sets the direction for the check: with
            // -0.5 typed over the row's 0.1, a final value of 21 is refused as above the maximum
            // of 20.
            retype(box(d, "txtRate"), c.rate);
            retype(box(d, "txtFinalValue"), c.final);
            QString* seen = *c.message ? nextMessage() : nullptr;
            clickButton(d, "DoneBtn");
            if (seen) {
                EXPECT_EQ(*seen, c.message);
                stayedOpen = d.isVisible();
                EXPECT_EQ(box(d, "txtFinalValue")->text(), "100.0"); // its previous value again
                // After a refusal the dialog is still waiting, so the script has to end it; Cancel
                // makes edit() return false and leaves the row alone.
                clickButton(d, "CancelBtn");
            }
        });
        if (*c.message) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_FALSE(done);
            EXPECT_EQ(table, before);
        } else {
            EXPECT_TRUE(done);
            EXPECT_EQ(table(kRow, SS::Mode), 2.0);
            EXPECT_EQ(table(kRow, SS::RampRate), c.rateValue);
            EXPECT_EQ(table(kRow, SS::RampFinalValue), c.finalValue);
            EXPECT_EQ(input, 20.0);
        }
        // An accepted case has written mode, rate and final value. Without this the next dialog
        // would no longer show "100.0" as the previous final value that a refusal is expected to
        // restore.
        table = before;
        input = 20;
    }
}

// The Oscillate tab's first box serves two targets: Done stores 60 both as the signal's present
// value and as the centre of the sine. The period was not typed and keeps its 5.
TEST_F(SignalEdit, OscillateMeanTypedBecomesTheInputAndTheMean) {
    const bool done = edit([](InputDialog& d) {
        clickTab(d, "SSTab", InputDialog::OscillateTab);
        retype(box(d, "txtInitial(1)"), "60");
        retype(box(d, "txtAmplitude(0)"), "7.5");
        clickButton(d, "DoneBtn");
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(input, 60.0);
    EXPECT_EQ(table(kRow, SS::Mode), 1.0);
    EXPECT_EQ(table(kRow, SS::SineMean), 60.0);
    EXPECT_EQ(table(kRow, SS::SineAmplitude), 7.5);
    EXPECT_EQ(table(kRow, SS::SinePeriod), 5.0);
    EXPECT_EQ(table(kRow, SS::PRBSMean), 50.0); // the PRBS mean is its own tab's
}

TEST_F(SignalEdit, PRBSMeanTypedBecomesTheInputAndTheMean) {
    const bool done = edit([](InputDialog& d) {
        clickTab(d, "SSTab", InputDialog::PRBSTab);
        retype(box(d, "txtInitial(3)"), "45.123");
        // Zero is the lower limit of the span and is itself allowed, so Done raises no message
        // here.
        retype(box(d, "txtSpan"), "0");
        clickButton(d, "DoneBtn");
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(table(kRow, SS::Mode), 3.0);
    // The input takes the typed value; the mean is committed through its display text "##0.0#".
    EXPECT_EQ(input, 45.123);
    EXPECT_EQ(table(kRow, SS::PRBSMean), 45.12);
    EXPECT_EQ(table(kRow, SS::PulseSpan), 0.0);
    EXPECT_EQ(table(kRow, SS::SineMean), 50.0);
}

// Done does not stop at the first bad box: one click raises a message for the amplitude and then
// one for the span, and the dialog stays open.
TEST_F(SignalEdit, DoneChecksEveryBoxOfTheTabBeforeItStops) {
    const SignalTable before = table;
    const bool done = edit([](InputDialog& d) {
        clickTab(d, "SSTab", InputDialog::PRBSTab);
        retype(box(d, "txtAmplitude(1)"), "150");
        retype(box(d, "txtSpan"), "-1");
        // Both expectations are queued before the single click, in the order in which the messages
        // come; swapping them would exchange the two texts.
        QString* amp = nextMessage();
        QString* span = nextMessage();
        clickButton(d, "DoneBtn");
        EXPECT_EQ(*amp, rangeMessage("Amplitude", "150.0", true, "100.0"));
        EXPECT_EQ(*span, rangeMessage("Span", "-1.00", false, "0.0"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(box(d, "txtSpan")->text(), "0.50");
        // Each refused box already shows its previous, valid value again, so correcting the span
        // alone is enough for the second Done.
        EXPECT_EQ(box(d, "txtAmplitude(1)")->text(), "2.00");
        // Corrected, Done goes through.
        retype(box(d, "txtSpan"), "0.25");
        clickButton(d, "DoneBtn");
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(table(kRow, SS::PulseSpan), 0.25);
    // The refused 150 has left no trace: the row still holds the 2 it had before the dialog
    // opened.
    EXPECT_EQ(table(kRow, SS::PRBSAmplitude), before(kRow, SS::PRBSAmplitude));
}

TEST_F(SignalEdit, AnInputOutOfItsLimitsKeepsTheDialogOpen) {
    const bool done = edit([](InputDialog& d) {
        retype(box(d, "txtInitial(0)"), "120");
        QString* seen = nextMessage();
        clickButton(d, "DoneBtn");
        EXPECT_EQ(*seen, rangeMessage("Set Point", "120.0", true, "100.0"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(box(d, "txtInitial(0)")->text(), "50.0");
        // Closing the window counts as not done, just like Cancel, so edit() returns false and the
        // input stays at 50.
        d.close(); // the close box
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(input, 50.0);
}

TEST_F(SignalEdit, CancelAndTheCloseBoxLeaveTheRowAndTheInput) {
    // Mode 1 opens the dialog on the Oscillate tab, where the script begins typing.
    table(kRow, SS::Mode) = 1;
    const SignalTable before = table;
    for (bool closeBox : {false, true}) {
        const bool done = edit([closeBox](InputDialog& d) {
            retype(box(d, "txtInitial(1)"), "70");
            // Enter accepts the 70 inside the dialog but commits nothing to the row or the input;
            // that happens at Done. The period of 9 is typed without Enter, so both kinds of
            // pending edit are covered.
            pressEnter(box(d, "txtInitial(1)"));
            retype(box(d, "txtPeriod"), "9");
            clickTab(d, "SSTab", InputDialog::StepTab);
            retype(box(d, "txtInitial(0)"), "12");
            pressEnter(box(d, "txtInitial(0)"));
            if (closeBox)
                d.close();
            else
                clickButton(d, "CancelBtn");
        });
        EXPECT_FALSE(done);
        EXPECT_EQ(table, before);
        EXPECT_EQ(input, 50.0);
    }
}

// Done checks the boxes of the tab in front but takes the texts of the others too. The period of
// -5 reaches the row without a message, so a stored value is not proof that its range was checked.
TEST_F(SignalEdit, BoxesOfOtherTabsAreTakenUncheckedAtDone) {
    const bool done = edit([](InputDialog& d) {
        clickTab(d, "SSTab", InputDialog::OscillateTab);
        retype(box(d, "txtPeriod"), "-5"); // below its 0.1, but never Entered and not on the Done tab
        clickTab(d, "SSTab", InputDialog::RampTab);
        retype(box(d, "txtRate"), "2.5");
        clickTab(d, "SSTab", InputDialog::StepTab);
        clickButton(d, "DoneBtn");
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(table(kRow, SS::Mode), 0.0);
    EXPECT_EQ(table(kRow, SS::SinePeriod), -5.0);
    EXPECT_EQ(table(kRow, SS::RampRate), 2.5);
    EXPECT_EQ(input, 50.0);
}

TEST_F(SignalEdit, ValuesTheUserDidNotEditComeBackExactly) {
    // These values have more digits than their boxes show. If Done read the display text back,
    // each opening and closing of the dialog would round them a little further.
    input = 3.14159265;
    table(kRow, SS::SineMean) = 50.123456;
    table(kRow, SS::SinePeriod) = 0.123456789;
    table(kRow, SS::RampRate) = 0.0123456;
    const SignalTable before = table;
    // Done on the Step tab with nothing typed: nothing moves.
    EXPECT_TRUE(edit([](InputDialog& d) { clickButton(d, "DoneBtn"); }));
    EXPECT_EQ(input, 3.14159265);
    EXPECT_EQ(table, before);
    // Done on the Oscillate tab with nothing typed: the input goes to the sine mean, exactly.
    EXPECT_TRUE(edit([](InputDialog& d) {
        clickTab(d, "SSTab", InputDialog::OscillateTab);
        clickButton(d, "DoneBtn");
    }));
    // Even with nothing typed, Done on this tab moves the input from 3.14159265 to the sine mean,
    // because the mean is also the signal's present value.
    EXPECT_EQ(input, 50.123456);
    EXPECT_EQ(table(kRow, SS::Mode), 1.0);
    EXPECT_EQ(table(kRow, SS::SineMean), 50.123456);
    EXPECT_EQ(table(kRow, SS::SinePeriod), 0.123456789);
    EXPECT_EQ(table(kRow, SS::RampRate), 0.0123456);
}

// Enter must not count as an edit: the box shows "0.1235", and parsing that text would replace
// 0.123456789 in the row.
TEST_F(SignalEdit, EnterOnAnUneditedBoxKeepsItsExactValue) {
    table(kRow, SS::SinePeriod) = 0.123456789;
    EXPECT_TRUE(edit([](InputDialog& d) {
        clickTab(d, "SSTab", InputDialog::OscillateTab);
        pressEnter(box(d, "txtPeriod"));
        EXPECT_EQ(box(d, "txtPeriod")->text(), "0.1235");
        clickButton(d, "DoneBtn");
    }));
    EXPECT_EQ(table(kRow, SS::SinePeriod), 0.123456789);
}

TEST_F(SignalEdit, RefusedKeysBeepTwiceAndChangeNothing) {
    EXPECT_FALSE(edit([](InputDialog& d) {
        clickTab(d, "SSTab", InputDialog::RampTab);
        QLineEdit* rate = box(d, "txtRate");
        QTest::keyClicks(rate, "a");
        // Each refused key adds two beeps and the counter runs on: 2 after "a", 4 after "+". The
        // first check also relies on the count starting at 0.
        EXPECT_EQ(beepCount(), 2);
        QTest::keyClicks(rate, "+");
        EXPECT_EQ(beepCount(), 4);
        EXPECT_EQ(rate->text(), "0.10");
        clickButton(d, "CancelBtn");
    }));
}

TEST(InputDialogMode, TheModeSelectsItsTabAndOthersTheStepTab) {
    struct Case {
        // A mode with a fraction is rounded to the nearest whole number, halves going to the even
        // one: 1.5 and 2.5 both give tab 2, and 0.4 gives tab 0. Results outside 0 to 3 select the
        // Step tab.
        double mode;
        int tab;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {2.5, 2}, {1.5, 2}, {0.4, 0}, {4, 0}, {-1, 0}, {7, 0}};
    for (const auto& c : cases) {
        InputDialog d;
        d.SubConstructor(c.mode, 1, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, "Level", "m", "min");
        EXPECT_EQ(currentTab(d), c.tab) << c.mode;
    }
}

TEST(InputDialogTabOrder, BoxesFollowTheTabsThenDoneAndCancel) {
    InputDialog d;
    d.SubConstructor(0, 1, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, "Level", "m", "min");
    const QStringList expected{"SSTab",           "txtInitial(4)", "txtInitial(0)",   "txtInitial(1)",
                               "txtAmplitude(0)", "txtPeriod",     "txtInitial(2)",   "txtRate",
                               "txtFinalValue",   "txtInitial(3)", "txtAmplitude(1)", "txtPulseDuration",
                               "txtSpan",         "DoneBtn",       "CancelBtn"};
    QStringList seen;
    QWidget* w = d.findChild<QWidget*>("SSTab");
    // The focus chain is a ring that also holds widgets not listed here. Other names are skipped,
    // repeats are ignored, and the limit of 200 steps ends the walk if an expected widget is
    // missing.
    for (int k = 0; k < 200 && seen.size() < expected.size(); ++k, w = w->nextInFocusChain()) {
        if (expected.contains(w->objectName()) && !seen.contains(w->objectName()))
            seen << w->objectName();
    }
    EXPECT_EQ(seen, expected);
    // The chain lists widgets whatever their focus policy, so the read-only box appears in it
    // although the Tab key passes it by.
    EXPECT_EQ(d.findChild<QWidget*>("txtInitial(4)")->focusPolicy() & Qt::TabFocus, 0);
}

// After a click in a box, a tab change moves the focus to the new tab's first box and selects its text, as Tab does: a
// typed 3 gives 3, not the shown value with 3 after it. The tabs change by a click on the strip and by Ctrl+Tab; the
// keys go to the dialog as the window system delivers them.
TEST_F(SignalEdit, TabChangeSelectsTheTextOfTheBoxItFocuses) {
    struct Case {
        int tab;
        bool byKeyboard;
        const char* box;
    };
    // The order matters, since Ctrl+Tab moves on from the tab in front: from Ramp it reaches PRBS,
    // and from PRBS, the last one, it wraps round to Step.
    const Case cases[] = {{InputDialog::OscillateTab, false, "txtInitial(1)"},
                          {InputDialog::RampTab, false, "txtInitial(2)"},
                          {InputDialog::PRBSTab, true, "txtInitial(3)"},
                          {InputDialog::StepTab, true, "txtInitial(0)"}};
    const bool done = edit([&cases](InputDialog& d) {
        d.activateWindow();
        // Focus and key delivery depend on the window being active, which the window system may
        // grant only after a delay.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(box(d, "txtInitial(0)"), Qt::LeftButton);
        QWindow* window = d.windowHandle();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            if (c.byKeyboard)
                QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
            else
                clickTab(d, "SSTab", c.tab);
            ASSERT_EQ(currentTab(d), c.tab);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus ? focus->objectName() : QString(), c.box);
            // Sent to the window and not to the box, so the key lands wherever the focus really
            // is. A box whose text was not selected would keep its old digits beside the 3.
            QTest::keyClick(window, Qt::Key_3);
            EXPECT_EQ(box(d, c.box)->text(), "3");
        }
        clickButton(d, "CancelBtn");
    });
    EXPECT_FALSE(done);
}

namespace {

// The dialog shown and in front, as the user meets it.
void inFront(InputDialog& d) {
    // Activation is only a request to the window system, so the wait is needed before focus is
    // read or keys are sent.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

QString focusName() {
    QWidget* f = QApplication::focusWidget();
    // With no focus widget the name is empty, so the comparison fails with a readable text instead
    // of following a null pointer.
    return f ? f->objectName() : QString();
}

// Keys typed as the window system delivers them: to the dialog's focus widget.
void typeKeys(InputDialog& d, const char* keys) {
    for (const char* k = keys; *k; ++k)
        QTest::keyClick(d.windowHandle(), *k);
}

} // namespace

// The dialog opens with the keys in the first entry box of the signal's page, its whole text selected: the digits
// typed replace the value and Done takes them as the input's new value.
TEST_F(SignalEdit, OpensWithTheFirstBoxOfItsPageSelected) {
    struct Case {
        double mode;
        const char* first;
        int mean; // the row's mean that the first box of the page gives as well (0: none)
    };
    const Case cases[] = {{0, "txtInitial(0)", 0},
                          {1, "txtInitial(1)", SS::SineMean},
                          {2, "txtInitial(2)", 0},
                          {3, "txtInitial(3)", SS::PRBSMean}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        table(kRow, SS::Mode) = c.mode;
        // The previous pass left 45 here, which would hide a Done that changed nothing. The row's
        // means need no reset, because each mode that has one writes its own column.
        input = 50;
        const bool done = edit([&c](InputDialog& d) {
            inFront(d);
            EXPECT_EQ(focusName(), QString::fromLatin1(c.first));
            QLineEdit* first = box(d, QString::fromLatin1(c.first));
            EXPECT_EQ(first->selectedText(), first->text());
            typeKeys(d, "45");
            EXPECT_EQ(first->text(), "45");
            // On the Ramp page this passes the direction check as well: with the row's rate of
            // 0.1, the final value 100 lies above the new start of 45.
            clickButton(d, "DoneBtn");
        });
        EXPECT_TRUE(done);
        EXPECT_EQ(input, 45.0);
        EXPECT_EQ(table(kRow, SS::Mode), c.mode);
        if (c.mean) {
            EXPECT_EQ(table(kRow, c.mean), 45.0);
        }
    }
}

// With the keys on the tab strip (Shift+Tab from the first box), the arrow keys walk the pages one by one and the
// keys stay on the strip: a digit typed there changes no box. A click on a tab then takes the keys to the first box
// of its page, its text selected: 45 typed replaces it, and Done takes the Ramp page's 45 as the input's value.
TEST_F(SignalEdit, ArrowKeysOnTheTabStripWalkThePages) {
    const bool done = edit([](InputDialog& d) {
        inFront(d);
        auto* tabs = d.findChild<QTabWidget*>("SSTab");
        QTabBar* strip = tabs->tabBar();
        QTest::keyClick(d.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), strip) << focusName().toStdString();
        struct Step {
            Qt::Key key;
            int page;
        };
        // The walk ends on page 1, so the later click on the Ramp tab is a real change of page.
        const Step walk[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Left, 2},
                             {Qt::Key_Left, 1},  {Qt::Key_Left, 0},  {Qt::Key_Right, 1}};
        // Texts are recorded before the first arrow key and compared after the last, so a "4" that
        // reached a box on any page of the walk is found.
        QHash<QLineEdit*, QString> texts;
        for (QLineEdit* b : d.findChildren<QLineEdit*>())
            texts.insert(b, b->text());
        for (const Step& s : walk) {
            QTest::keyClick(d.windowHandle(), s.key);
            EXPECT_EQ(tabs->currentIndex(), s.page);
            EXPECT_EQ(QApplication::focusWidget(), strip) << "page " << s.page << ": " << focusName().toStdString();
            QTest::keyClick(d.windowHandle(), '4');
        }
        for (QLineEdit* b : d.findChildren<QLineEdit*>())
            EXPECT_EQ(b->text(), texts.value(b)) << b->objectName().toStdString();
        clickTab(d, "SSTab", InputDialog::RampTab);
        EXPECT_EQ(focusName(), "txtInitial(2)");
        typeKeys(d, "45");
        EXPECT_EQ(box(d, "txtInitial(2)")->text(), "45");
        clickButton(d, "DoneBtn");
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(table(kRow, SS::Mode), 2.0);
    EXPECT_EQ(input, 45.0);
}

// Opened on the Step page, a click on the Oscillate tab takes the keys to the sine's mean with its text selected:
// 45 typed there is the sine's mean and the input's value after Done. A click into the amplitude box selects it as
// well: 2 typed replaces the 5 it showed.
TEST_F(SignalEdit, ATabClickTakesTheKeysToTheFirstBoxOfThePage) {
    const bool done = edit([](InputDialog& d) {
        inFront(d);
        clickTab(d, "SSTab", InputDialog::OscillateTab);
        EXPECT_EQ(focusName(), "txtInitial(1)");
        typeKeys(d, "45");
        QLineEdit* amplitude = box(d, "txtAmplitude(0)");
        // The click goes to the window at the box's centre, converted to dialog coordinates, so it
        // takes the same route as a real mouse click.
        QTest::mouseClick(d.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          amplitude->mapTo(&d, amplitude->rect().center()));
        typeKeys(d, "2");
        EXPECT_EQ(amplitude->text(), "2");
        clickButton(d, "DoneBtn");
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(table(kRow, SS::Mode), 1.0);
    EXPECT_EQ(input, 45.0);
    EXPECT_EQ(table(kRow, SS::SineMean), 45.0);
    // Had the click only placed the cursor, the 2 would have been inserted into "5.00" instead of
    // replacing it.
    EXPECT_EQ(table(kRow, SS::SineAmplitude), 2.0);
}
