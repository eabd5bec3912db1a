// The operator entry boxes of every single-loop window, driven as a user drives them: a value typed and entered
// reaches its element, Continue commits a typed value, a value out of range brings the range message and the old
// value back, a refused key beeps, the double click opens the forcing-signal dialog, and the controller mode hides,
// locks or refuses the box. Each row is one box of one window, with the window's own elements, limits, names, units
// and rules.
#include "CommonProc.h"
#include "EntryClicks.h"
#include "EveryWindow.h"
#include "GeneralFunctions.h"
#include "ShownValue.h"
#include "SignalGenerator.h"

#include <QLabel>
#include <functional>
#include <optional>
#include <ostream>

namespace corvane::test {
namespace {

using platform::testing::answerMsgBox;
using platform::testing::kMsgBox;
using platform::testing::pushResponder;

// When the box can be used: in manual mode of its loop only, in both modes, or in automatic mode only.
enum class Use { Manual, Both, Automatic };
// How a typed value ends the forcing signal of its input: at any key whose text differs from the input (A), at an
// Enter that changed the input (B), never.
enum class Cancel { A, B, None };

struct Box {
    const char* window; // a row of kWindows
    const char* name;   // the box's objectName
    // ProcessState elements: the one the box shows, the one an entered value goes to, the one the forcing dialog's
    // new value goes to.
    int shown, stored, dialogReturn;
    // Limits of the typed value at load and as the range message shows them.
    double min, max;
    const char* minText;
    const char* maxText;
    const char* rangeName; // name in the range message of a typed value
    const char* title;     // the forcing dialog's title
    const char* unit;      // the forcing dialog's unit
    int signalRow;
    Use use;
    int loop; // the loop (1 or 2) whose mode `use` reads
    Cancel cancel;
    int task;          // the Tasks item that runs the box's double click
    const char* typed; // a round in-range value (committed by Continue, shown exactly)
    double dialogMax;  // the forcing dialog's upper limit ...
    const char* dialogMaxText;
    const char* commitName = nullptr;       // name in Continue's range message (null: rangeName)
    bool dialogNeedsLoop2Automatic = false; // the dialog refuses while loop 2 is manual
};

void PrintTo(const Box& b, std::ostream* os) { *os << b.window << '.' << b.name; }

const char* const kDegC = "\u00B0 C";

// The boxes as the windows' tables give them. The case-study windows and the custom process share one protocol;
// the reactor and the furnace add their secondary and ratio boxes. Columns: window, box; elements shown, stored,
// returned by the dialog; typed limits and their texts; names in the range message and the dialog; unit; signal row;
// use and its loop; cancel rule; Tasks item; a value for Continue; the dialog's upper limit and its text; Continue's
// name when it differs; whether the dialog wants loop 2 automatic.
// clang-format off
const Box kBoxes[] = {
    // Gravity drained tanks: CO 0..100 %, D 0..10 L/min, SP 0.5..10 m.
    {"GDT", "txtU",        11, 11, 11, 0, 100, "0.0", "100.0", "Controller Output", "Controller Output", "%", 1,
     Use::Manual, 1, Cancel::A, 2, "55", 100, "100.0"},
    {"GDT", "txtDist",     14, 14, 14, 0, 10, "0.0", "10.0", "Disturbance", "Disturbance", "L/min", 2,
     Use::Both, 1, Cancel::A, 3, "3", 10, "10.0"},
    {"GDT", "txtSetPoint",  5,  5,  5, 0.5, 10, "0.50", "10.0", "Set Point", "Set Point", "m", 3,
     Use::Automatic, 1, Cancel::B, 4, "5", 10, "10.0"},
    // Heat exchanger: D 0..50 L/min, SP 110..240 deg C.
    {"HeatEx", "txtU",        11, 11, 11, 0, 100, "0.0", "100.0", "Controller Output", "Controller Output", "%", 1,
     Use::Manual, 1, Cancel::A, 2, "45", 100, "100.0"},
    {"HeatEx", "txtDist",     14, 14, 14, 0, 50, "0.0", "50.0", "Disturbance", "Disturbance", "L/min", 2,
     Use::Both, 1, Cancel::A, 3, "20", 50, "50.0"},
    {"HeatEx", "txtSetPoint",  5,  5,  5, 110, 240, "110.0", "240.0", "Set Point", "Set Point", kDegC, 3,
     Use::Automatic, 1, Cancel::B, 4, "150", 240, "240.0"},
    // Pumped tank: D 0..10 L/min, SP 0.5..10 m.
    {"PumpTank", "txtU",        11, 11, 11, 0, 100, "0.0", "100.0", "Controller Output", "Controller Output", "%", 1,
     Use::Manual, 1, Cancel::A, 2, "55", 100, "100.0"},
    {"PumpTank", "txtDist",     14, 14, 14, 0, 10, "0.0", "10.0", "Disturbance", "Disturbance", "L/min", 2,
     Use::Both, 1, Cancel::A, 3, "3", 10, "10.0"},
    {"PumpTank", "txtSetPoint",  5,  5,  5, 0.5, 10, "0.50", "10.0", "Set Point", "Set Point", "m", 3,
     Use::Automatic, 1, Cancel::B, 4, "5", 10, "10.0"},
    // Custom process: the default model's ranges 0..100, no units.
    {"DAP", "txtU",        11, 11, 11, 0, 100, "0.0", "100.0", "Controller Output", "Controller Output", "", 1,
     Use::Manual, 1, Cancel::A, 2, "60", 100, "100.0"},
    {"DAP", "txtDist",     14, 14, 14, 0, 100, "0.0", "100.0", "Disturbance", "Disturbance", "", 2,
     Use::Both, 1, Cancel::A, 3, "40", 100, "100.0"},
    {"DAP", "txtSetPoint",  5,  5,  5, 0, 100, "0.0", "100.0", "Set Point", "Set Point", "", 3,
     Use::Automatic, 1, Cancel::B, 4, "60", 100, "100.0"},
    // Jacketed reactor, single loop: D 20..60 deg C, SP 20..120 deg C.
    {"CSTR", "txtDist",     14, 14, 14, 20, 60, "20.0", "60.0", "Disturbance", "Disturbance", kDegC, 2,
     Use::Both, 1, Cancel::A, 11, "40", 60, "60.0"},
    {"CSTR", "txtSetPoint",  5,  5,  5, 20, 120, "20.0", "120.0", "Set Point", "Set Point", kDegC, 3,
     Use::Automatic, 1, Cancel::B, 3, "95", 120, "120.0", "Primary Set Point"},
    {"CSTR", "txtU",        11, 11, 11, 0, 100, "0.0", "100.0", "Controller Output", "Controller Output", "%", 1,
     Use::Manual, 1, Cancel::A, 2, "55", 100, "100.0"},
    // Cascade: the output box stores and returns the secondary's output (31); the secondary set point (35) is
    // typed within elements 44..45 while the primary is manual, its dialog within elements 20..21 and refused
    // while the secondary is manual.
    {"Cascade", "txtDist",      14, 14, 14, 20, 60, "20.0", "60.0", "Disturbance", "Disturbance", kDegC, 2,
     Use::Both, 1, Cancel::A, 11, "40", 60, "60.0"},
    {"Cascade", "txtSetPoint",   5,  5,  5, 20, 120, "20.0", "120.0", "Set Point", "Set Point", kDegC, 3,
     Use::Automatic, 1, Cancel::B, 3, "95", 120, "120.0", "Primary Set Point"},
    {"Cascade", "txtSetPoint2", 35, 35, 35, 20, 120, "20.0", "120.0", "Set Point", "Set Point", kDegC, 4,
     Use::Manual, 1, Cancel::None, 8, "80", 100, "100.0", " Secondardary Set Point", true},
    {"Cascade", "txtU",         11, 31, 31, 0, 100, "0.0", "100.0", "Controller Output", "Controller Output", "%", 1,
     Use::Manual, 2, Cancel::A, 7, "55", 100, "100.0"},
    // Furnace: D 0..500 L/min, SP 100..700 deg C, the air/fuel ratio 10.2..25; the air-flow box within elements
    // 40..41, named "Set Point" in its messages and dialog.
    {"Furnace", "txtDist",      14, 14, 14, 0, 500, "0.0", "500.0", "Disturbance", "Disturbance", "L/min", 2,
     Use::Both, 1, Cancel::A, 8, "300", 500, "500.0"},
    {"Furnace", "txtSetPoint1",  5,  5,  5, 100, 700, "100.0", "700.0", "Set Point", "Set Point", kDegC, 3,
     Use::Automatic, 1, Cancel::B, 3, "400", 700, "700.0", "Set Point 1"},
    {"Furnace", "txtSetPoint2",  6,  6,  6, 10.2, 25, "10.2", "25.0", "Set Point", "Air/Fuel Ratio", "Flow/Flow", 4,
     Use::Both, 1, Cancel::B, 6, "12", 25, "25.0", "Set Point 2"},
    {"Furnace", "txtU1",        11, 11, 11, 0, 100, "0.0", "100.0", "Set Point", "Set Point", " m3/min", 1,
     Use::Manual, 1, Cancel::A, 2, "20", 100, "100.0", "Controller Output 1"},
};
// clang-format on

std::string boxName(const ::testing::TestParamInfo<Box>& i) { return std::string(i.param.window) + "_" + i.param.name; }

// The forcing dialog counts in the custom process's time units, else in minutes.
QString dialogTimeUnit(const Box& b) {
    return std::string_view(b.window) == "DAP" ? QStringLiteral("time units") : QStringLiteral("min");
}

QString rangeText(const char* name, const char* typed, const char* bound, const char* limit) {
    return QStringLiteral("The value you entered for the %1 is : %2\nThe %3 Value permitted is: %4")
        .arg(QString::fromUtf8(name), QString::fromLatin1(typed), QString::fromLatin1(bound),
             QString::fromLatin1(limit));
}

class EveryWindowEntry : public EveryWindowFixture, public ::testing::WithParamInterface<Box> {
  protected:
    SimulationWindow& openIt() { return openRow(opening(GetParam().window)); }
    QLineEdit* theBox() {
        QLineEdit* b = sw->entryBox(QString::fromLatin1(GetParam().name));
        EXPECT_NE(b, nullptr) << GetParam().name;
        return b;
    }
    // Opens the window with the box in a mode that takes it: its loop automatic for a set point, the secondary
    // automatic where the dialog asks for it.
    SimulationWindow& openUsable() {
        const Box& b = GetParam();
        SimulationWindow& w = openIt();
        if (b.use == Use::Automatic)
            switchLoop(b.loop - 1, 1);
        if (b.dialogNeedsLoop2Automatic)
            switchLoop(1, 1);
        return w;
    }
    bool running() { return sw->timer1().isEnabled(); }
    // Running: Pause enabled and Continue disabled; paused the reverse.
    void expectRunButtons(bool run) {
        EXPECT_EQ(running(), run);
        EXPECT_EQ(sw->toolbarButton(10)->isEnabled(), run);
        EXPECT_EQ(sw->toolbarButton(11)->isEnabled(), !run);
    }
    QAction* task() { return menu(indexed("mnuParameters", GetParam().task).toLatin1().constData()); }
};

// A click pauses; the upper limit typed and entered is taken into the box's element as typed, the run resumes, and
// the input's forcing signal ends by the box's rule.
TEST_P(EveryWindowEntry, EnteredValueReachesItsElement) {
    const Box& b = GetParam();
    openUsable();
    EXPECT_TRUE(theBox()->isVisible());
    EXPECT_FALSE(theBox()->isReadOnly());
    if (b.use == Use::Manual) { // open: in the tab order, black on bright white
        EXPECT_NE(theBox()->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(theBox()->palette().color(QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(theBox()->palette().color(QPalette::Text), QColor(0, 0, 0));
    }
    run().SignalSettings(b.signalRow, SS::Mode) = 1; // a sine runs on the input
    const double shownBefore = el(b.shown);
    QTest::mouseClick(theBox(), Qt::LeftButton);
    expectRunButtons(false);
    EXPECT_EQ(theBox()->selectedText(), theBox()->text());
    const QString typed = QString::number(b.max);
    retype(theBox(), typed);
    pressEnter(theBox());
    EXPECT_EQ(el(b.stored), b.max);
    if (b.stored != b.shown) {
        EXPECT_EQ(el(b.shown), shownBefore);
    }
    EXPECT_EQ(theBox()->text(), typed);
    expectRunButtons(true);
    EXPECT_EQ(run().SignalSettings(b.signalRow, SS::Mode), b.cancel == Cancel::None ? 1.0 : 0.0);
    run().SignalSettings(b.signalRow, SS::Mode) = 0;
}

// With the box showing its input exactly and a sine on the input: typed keys end nothing before their value is
// taken, and no key touches another input's signal. An entered "12" ends the signal when it is taken and leaves it
// running when it is refused (out of range).
TEST_P(EveryWindowEntry, SignalEndsOnlyByTheBoxsRule) {
    const Box& b = GetParam();
    SimulationWindow& w = openUsable();
    const double value = CommonProc::ToNumber(b.typed);
    double& mode = run().SignalSettings(b.signalRow, SS::Mode);
    auto showExactly = [&] {
        el(b.shown) = value;
        el(b.stored) = value;
        w.UpdateGUI();
        ASSERT_EQ(CommonProc::ToNumber(theBox()->text().toStdString()), value) << theBox()->text().toStdString();
        mode = 1;
        QTest::mouseClick(theBox(), Qt::LeftButton);
    };

    // A ramp on another input, which no key of this box touches.
    const int other = b.signalRow == SS::D1 ? SS::CO1 : SS::D1;
    run().SignalSettings(other, SS::Mode) = 2;
    showExactly();
    QTest::keyClick(theBox(), Qt::Key_1);
    QTest::keyClick(theBox(), Qt::Key_2);
    EXPECT_EQ(mode, 1.0);
    const bool inRange = 12 >= b.min && 12 <= b.max;
    if (!inRange)
        pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK));
    pressEnter(theBox());
    EXPECT_EQ(el(b.stored), inRange ? 12.0 : value);
    // A typed value taken ends the signal, whether or not it changed the input.
    const bool ends = inRange && b.cancel != Cancel::None;
    EXPECT_EQ(mode, ends ? 0.0 : 1.0);
    EXPECT_EQ(run().SignalSettings(other, SS::Mode), 2.0);
    run().SignalSettings(other, SS::Mode) = 0;
    mode = 0;
}

// What the user does in a box that shows its input exactly (the input held at a whole value), the click having
// selected the text: the keys typed and whether Enter takes what they make.
struct Typing {
    const char* what;
    std::function<void(QLineEdit*)> keys; // after the click, before Enter
    bool edits;                           // false: Enter without an edit
};

// A digit of the box's range other than the held value (0 for none).
char oneDigitIn(const Box& b, double held) {
    for (char d = '1'; d <= '9'; ++d)
        if (d - '0' >= b.min && d - '0' <= b.max && d - '0' != held)
            return d;
    return 0;
}

// A value typed and taken by Enter is the input's value from then on: against a sine, a ramp and a PRBS it ends
// the signal and holds through the ticks that follow, whether it took one key or several and whatever the box
// showed (the held value typed again included); a box that never ends its signal keeps it. Enter without an edit,
// a value out of range and an emptied box end nothing: the signal runs on.
TEST_P(EveryWindowEntry, TakenEntryEndsTheSignalAndHolds) {
    const Box& b = GetParam();
    SimulationWindow& w = openUsable();
    const double held = CommonProc::ToNumber(b.typed);
    const char digit = oneDigitIn(b, held);
    const Typing typings[] = {
        {"one digit over the selection", [digit](QLineEdit* e) { QTest::keyClick(e, digit ? digit : '9'); }, true},
        {"one key after the text", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_End), QTest::keyClick(e, '5'); },
         true},
        {"the held value typed again", [&b](QLineEdit* e) { QTest::keyClicks(e, QString::fromLatin1(b.typed)); }, true},
        {"several keys", [&b](QLineEdit* e) { QTest::keyClicks(e, QString::number(b.max)); }, true},
        {"Enter without an edit", [](QLineEdit*) {}, false},
        {"out of range", [](QLineEdit* e) { QTest::keyClicks(e, QStringLiteral("999999")); }, true},
        {"emptied", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Backspace); }, true},
    };
    const int kind = static_cast<int>(el(PS::ProcessKind));
    // Past the process's first tick, which writes its start state.
    EXPECT_EQ(ticks(2), 2);
    // The value held, up to the last bits of a model's own arithmetic.
    const auto expectHeld = [this, &b](double v) { EXPECT_NEAR(el(b.stored), v, 1e-9 * (b.max - b.min)); };
    for (const int signal : {1, 2, 3}) {
        for (const Typing& t : typings) {
            SCOPED_TRACE(std::string(signal == 1 ? "sine, " : signal == 2 ? "ramp, " : "PRBS, ") + t.what);
            el(b.shown) = held;
            el(b.stored) = held;
            run().SignalSettings(b.signalRow, SS::Mode) = signal;
            SignalGenerator::handOver(kind, run().SignalSettings);
            w.UpdateGUI();
            ASSERT_EQ(CommonProc::ToNumber(theBox()->text().toStdString()), held) << theBox()->text().toStdString();
            QTest::mouseClick(theBox(), Qt::LeftButton);
            t.keys(theBox());
            const std::optional<double> typed = dialogs::typedNumber(theBox()->text());
            const bool taken = t.edits && typed && *typed >= b.min && *typed <= b.max;
            pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK));
            pressEnter(theBox());
            EXPECT_EQ(platform::testing::pendingResponders(), taken || !t.edits ? 1 : 0);
            platform::testing::clearResponders();
            const bool ends = taken && b.cancel != Cancel::None;
            EXPECT_EQ(run().SignalSettings(b.signalRow, SS::Mode), ends ? 0.0 : signal);
            if (taken)
                EXPECT_EQ(el(b.stored), *typed);
            if (ends) {
                EXPECT_EQ(ticks(20), 20);
                expectHeld(*typed);
            }
        }
    }
    run().SignalSettings(b.signalRow, SS::Mode) = 0;
}

// A refused entry changes nothing but the box's text. With a sine, a ramp or a PRBS on the box's input, "1,5" (no
// number here) and a value out of range, each typed and entered, leave the signal running and the process where a
// run without them is after as many ticks; the box shows the input's value again.
TEST_P(EveryWindowEntry, RefusalLeavesTheSignalRunning) {
    const Box& b = GetParam();
    struct Outcome {
        ProcessStateRecord state;
        double mode;
    };
    auto runFor = [&](int signalMode, bool refusals) {
        // A fresh program for each run, as at its start.
        TearDown();
        ResetProgramState();
        SetUp();
        SimulationWindow& w = openUsable();
        const int kind = static_cast<int>(el(PS::ProcessKind));
        run().SignalSettings(b.signalRow, SS::Mode) = signalMode;
        SignalGenerator::handOver(kind, run().SignalSettings);
        EXPECT_EQ(ticks(30), 30);
        if (refusals) {
            const double before = el(b.stored);
            for (const char* typed : {"1,5", "999999"}) {
                SCOPED_TRACE(typed);
                QString text;
                pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
                enter(theBox(), QString::fromLatin1(typed));
                EXPECT_EQ(platform::testing::pendingResponders(), 0);
                EXPECT_TRUE(text.startsWith(QStringLiteral("The value you entered for the "))) << text.toStdString();
                EXPECT_EQ(el(b.stored), before);
                EXPECT_EQ(theBox()->text(), QString::fromStdString(GeneralFunctions::FormatByMagnitude(before)));
                expectRunButtons(true);
            }
        }
        EXPECT_EQ(ticks(30), 30);
        (void)w;
        return Outcome{run().ProcessState, run().SignalSettings(b.signalRow, SS::Mode)};
    };
    for (const int signalMode : {1, 2, 3}) {
        SCOPED_TRACE(signalMode == 1 ? "sine" : signalMode == 2 ? "ramp" : "PRBS");
        const Outcome plain = runFor(signalMode, false);
        const Outcome refused = runFor(signalMode, true);
        EXPECT_EQ(refused.mode, signalMode);
        for (int n = 0; n < ProcessStateRecord::size; ++n)
            ASSERT_EQ(refused.state.element(n), plain.state.element(n)) << "element " << n;
    }
}

// A value typed while paused, without Enter, is committed by Continue; one out of range brings Continue's range
// message under the box's name there and leaves the element as it was.
TEST_P(EveryWindowEntry, ContinueCommitsTheTypedValue) {
    const Box& b = GetParam();
    openUsable();
    const double before = el(b.stored);
    QTest::mouseClick(theBox(), Qt::LeftButton);
    QTest::keyClicks(theBox(), QStringLiteral("999999"));
    QString text;
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
    clickToolbar(11);
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    const QString name = QString::fromLatin1(b.commitName ? b.commitName : b.rangeName);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The value you entered for the %1 is : 999999\n"
                                               "The Maximum Value permitted is: ")
                                    .arg(name)))
        << text.toStdString();
    EXPECT_EQ(el(b.stored), before);
    expectRunButtons(true);

    clickToolbar(10);
    QTest::mouseClick(theBox(), Qt::LeftButton);
    QTest::keyClicks(theBox(), QString::fromLatin1(b.typed));
    expectRunButtons(false);
    clickToolbar(11);
    EXPECT_EQ(el(b.stored), CommonProc::ToNumber(b.typed));
    expectRunButtons(true);
}

// Above the upper or below the lower limit: the range message names the box and shows the limit, the element keeps
// its value, the box shows it again, the run resumes. The limit itself is taken.
TEST_P(EveryWindowEntry, OutOfRangeShowsTheMessageAndRestores) {
    const Box& b = GetParam();
    openUsable();
    struct Case {
        const char* typed;
        const char* bound;
        const char* limit;
    };
    for (const Case& c : {Case{"999999", "Maximum", b.maxText}, Case{"-999999", "Minimum", b.minText}}) {
        SCOPED_TRACE(c.typed);
        const double before = el(b.stored);
        QString text;
        pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
        enter(theBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        EXPECT_EQ(text, rangeText(b.rangeName, c.typed, c.bound, c.limit));
        EXPECT_EQ(el(b.stored), before);
        EXPECT_EQ(theBox()->text(), QString::fromStdString(GeneralFunctions::FormatByMagnitude(before)));
        expectRunButtons(true);
    }
    // The lower limit itself is in range.
    enter(theBox(), QString::number(b.min));
    EXPECT_EQ(el(b.stored), b.min);
}

// An empty box entered is no number: refused as an out-of-range value is (its message, the value stays, the run goes
// on), whether or not 0 lies in the range.
TEST_P(EveryWindowEntry, EmptyEntryIsRefusedAsNoNumber) {
    const Box& b = GetParam();
    openUsable();
    const double before = el(b.stored);
    QString text;
    pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
    QTest::mouseClick(theBox(), Qt::LeftButton);
    QTest::keyClick(theBox(), Qt::Key_Backspace); // the click selected the whole text
    pressEnter(theBox());
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_EQ(el(b.stored), before);
    EXPECT_EQ(text, QStringLiteral("The value you entered for the ") + QLatin1String(b.rangeName) +
                        QStringLiteral(" is : \nThis is not a number."));
    expectRunButtons(true);
}

// A key the box refuses beeps twice and changes nothing, not even the run; "-" and "," pass and pause.
TEST_P(EveryWindowEntry, RefusedKeyBeepsAndChangesNothing) {
    const Box& b = GetParam();
    openUsable();
    const double before = el(b.stored);
    const QString text = theBox()->text();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Plus, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        platform::testing::resetRecords();
        QTest::keyClick(theBox(), key);
        EXPECT_EQ(platform::testing::beepCount(), 2);
        EXPECT_EQ(el(b.stored), before);
        EXPECT_EQ(theBox()->text(), text);
        expectRunButtons(true);
    }
    for (const Qt::Key key : {Qt::Key_Minus, Qt::Key_Comma}) {
        SCOPED_TRACE(key);
        platform::testing::resetRecords();
        QTest::keyClick(theBox(), key);
        EXPECT_EQ(platform::testing::beepCount(), 0);
        expectRunButtons(false);
        // The value it had, entered again: the run goes on.
        retype(theBox(), QString::number(before, 'g', 17));
        pressEnter(theBox());
        expectRunButtons(true);
    }
}

// The double click on a paused window opens the forcing dialog under the box's title and units; a step beyond the
// dialog's upper limit is refused there, the limit itself goes into the box's element; the run goes on afterwards.
TEST_P(EveryWindowEntry, DoubleClickOpensTheForcingDialog) {
    const Box& b = GetParam();
    openUsable();
    clickToolbar(10);
    const double shownBefore = el(b.shown);
    QString refusal;
    pushResponder(QStringLiteral("InputDialog"), [&](QWidget& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(b.title));
        EXPECT_EQ(text(dlg, QStringLiteral("lblUnit(0)")), QString::fromUtf8(b.unit));
        EXPECT_EQ(text(dlg, QStringLiteral("lblTimeUnit(0)")), dialogTimeUnit(b));
        EXPECT_EQ(text(dlg, QStringLiteral("lblCurrent")),
                  QStringLiteral("Current %1 Value").arg(QString::fromUtf8(b.title)));
        QLineEdit* stepTo = test::box(dlg, QStringLiteral("txtInitial(0)"));
        retype(stepTo, QStringLiteral("999999"));
        pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &refusal));
        clickButton(dlg, "DoneBtn");
        retype(stepTo, QString::number(b.dialogMax));
        clickButton(dlg, "DoneBtn");
    });
    QTest::mouseDClick(theBox(), Qt::LeftButton);
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_EQ(refusal, rangeText(b.title, "999999", "Maximum", b.dialogMaxText));
    EXPECT_EQ(el(b.dialogReturn), b.dialogMax);
    if (b.dialogReturn != b.shown) {
        EXPECT_EQ(el(b.shown), shownBefore);
    }
    EXPECT_EQ(run().SignalSettings(b.signalRow, SS::Mode), 0.0); // a step
    expectRunButtons(true);
}

// The Tasks item of the box runs its double click: Cancel hands nothing back and the run goes on as it was.
TEST_P(EveryWindowEntry, TasksItemOpensTheSameDialog) {
    const Box& b = GetParam();
    openUsable();
    const SignalTable before = run().SignalSettings;
    const double value = el(b.dialogReturn);
    QString title;
    pushResponder(QStringLiteral("InputDialog"), [&title](QWidget& dlg) {
        title = dlg.windowTitle();
        clickButton(dlg, "CancelBtn");
    });
    task()->trigger();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_EQ(title, QString::fromUtf8(b.title));
    EXPECT_EQ(run().SignalSettings, before);
    EXPECT_EQ(el(b.dialogReturn), value);
    expectRunButtons(true);
}

class EveryWindowEntryMode : public EveryWindowEntry {};

// In the other mode a manual-only box is locked, grey and (but in the gravity tanks) out of the tab order: a click
// gives it the focus, so the keys typed next reach no box; a click, a key or a double click changes nothing and does
// not pause, and its Tasks item is disabled. An automatic-only box is hidden in manual mode and its Tasks item refuses
// with the set-point message, the run going on.
TEST_P(EveryWindowEntryMode, TheOtherModeLocksOrHidesTheBox) {
    const Box& b = GetParam();
    openIt();
    if (b.use == Use::Manual) {
        switchLoop(b.loop - 1, 1);
        QLineEdit* box = theBox();
        EXPECT_TRUE(box->isReadOnly());
        // The gravity tanks only lock the box; the other windows also take it out of the tab order.
        const bool keepsTabStop = std::string_view(b.window) == "GDT";
        EXPECT_EQ(box->focusPolicy(), keepsTabStop ? Qt::StrongFocus : Qt::ClickFocus);
        EXPECT_EQ((box->focusPolicy() & Qt::TabFocus) != 0, keepsTabStop);
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(192, 192, 192)); // black on button face
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0, 0));
        const double before = el(b.stored);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->selectedText().isEmpty());
        QTest::keyClick(box, Qt::Key_5);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::mouseDClick(box, Qt::LeftButton); // a dialog here would fail the test
        EXPECT_EQ(el(b.stored), before);
        expectRunButtons(true);
        EXPECT_FALSE(task()->isEnabled());
        // Every box of the window in this mode, clicked as the user clicks: the locked box takes the keys itself.
        QStringList faults;
        for (QWidget* w : shownWindows())
            checkEntryClicks(*w, faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    } else {
        EXPECT_FALSE(theBox()->isVisible());
        QString text;
        pushResponder(kMsgBox, answerMsgBox(platform::MsgResult::OK, &text));
        task()->trigger();
        EXPECT_EQ(text, QStringLiteral("Setpoint cannot be changed when the controller is in manual mode"));
        expectRunButtons(true);
    }
}

std::vector<Box> modeBoxes() {
    std::vector<Box> rows;
    for (const Box& b : kBoxes)
        if (b.use != Use::Both)
            rows.push_back(b);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Boxes, EveryWindowEntry, ::testing::ValuesIn(kBoxes), boxName);
INSTANTIATE_TEST_SUITE_P(Boxes, EveryWindowEntryMode, ::testing::ValuesIn(modeBoxes()), boxName);

} // namespace
} // namespace corvane::test
