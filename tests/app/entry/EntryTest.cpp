#include "GeneralFunctions.h"
#include "ModelBoxEntry.h"
#include "NumericEntry.h"
#include "ProgramState.h"
#include "ShownValue.h"
#include "TestSupport.h"
#include "Ticker.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::platform;
using namespace corvane::platform::testing;

namespace {

// A numeric box of a running window wired to HandleNumericEntry with its simulation timer as partner.
struct RunningBox : ::testing::Test {
    QLineEdit box;
    Ticker timer;
    double value = 5.0;
    void SetUp() override {
        timer.setEnabled(true);
        box.setText("5.00");
        entry::onKeyPress(&box, [this](int& k) {
            GeneralFunctions::HandleNumericEntry(box, &timer, k, value, 0.0, 100.0, "Set Point");
        });
    }
    void retype(const QString& text) {
        box.clear();
        QTest::keyClicks(&box, text);
    }
};

} // namespace

TEST_F(RunningBox, RefusedKeyBeepsTwiceAndLeavesThePartner) {
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(beepCount(), 2);
    EXPECT_EQ(box.text(), "5.00");
    EXPECT_TRUE(timer.isEnabled());
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); // clipboard shortcut alone is not a number key
}

TEST_F(RunningBox, DigitPausesThePartnerUntilEnter) {
    retype("7");
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(value, 5.0); // nothing taken before Enter
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(timer.isEnabled());
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(box.text(), "7"); // the text stays as typed
    EXPECT_EQ(beepCount(), 0);
}

TEST_F(RunningBox, EnterAtTheMaximumIsAcceptedJustAboveIsRefusedAndRestored) {
    retype("100");
    QTest::keyClick(&box, Qt::Key_Enter);
    EXPECT_EQ(value, 100.0);
    QString text;
    expectMsgBox(&text);
    retype("100.01");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(text, "The value you entered for the Set Point is : 100.01\nThe Maximum Value permitted is: 100.0");
    EXPECT_EQ(value, 100.0);
    EXPECT_EQ(box.text(), "100.0"); // restored from the kept value
    EXPECT_TRUE(timer.isEnabled());
}

// A paste is taken whole or not at all: a character the box refuses refuses the paste (with the key's beeps).
TEST_F(RunningBox, PasteGoesThroughTheSameFilterWhole) {
    QApplication::clipboard()->setText("12a3");
    box.clear();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(beepCount(), 2); // the "a" was refused
    QApplication::clipboard()->setText(" 42\n");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "42"); // blanks and line breaks around it aside
    EXPECT_FALSE(timer.isEnabled());
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(value, 42.0);
}

TEST(CheckRanges, BothLimitsAndTheirMessages) {
    QString a, b;
    expectMsgBox(&a);
    expectMsgBox(&b);
    // A minimum above the maximum can give both messages, one after the other.
    EXPECT_FALSE(GeneralFunctions::CheckValueRange(5, 10, 1, "Gain"));
    EXPECT_EQ(a, "The value you entered for the Gain is : 5.00\nThe Maximum Value permitted is: 1.00");
    EXPECT_EQ(b, "The value you entered for the Gain is : 5.00\nThe Minimum Value permitted is: 10.0");
    EXPECT_TRUE(GeneralFunctions::CheckValueRange(10, 10, 10, "Gain")); // bounds inclusive
    QString c;
    expectMsgBox(&c);
    EXPECT_FALSE(GeneralFunctions::CheckIntegerRange(0, -10, -1, "Control Horizon"));
    EXPECT_EQ(c, "The value you entered for the Control Horizon is : \nThe Maximum Value permitted is: -1");
}

TEST(HandleNonZeroEntry, RangeRefusalAndRefusedValueSetTheErrorFlag) {
    QLineEdit box;
    double gain = 2.0;
    std::optional<double> refused = 0.0;
    entry::onKeyPress(&box, [&](int& k) {
        GeneralFunctions::HandleNonZeroEntry(box, k, gain, -10000, 10000, "Process Gain", refused);
    });
    QTest::keyClicks(&box, "3");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(gain, 3.0);
    EXPECT_EQ(shell().InputErrorFlag, 0);

    expectMsgBox();
    box.setText("20000");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(gain, 3.0);
    EXPECT_EQ(box.text(), "3.00");
    EXPECT_EQ(shell().InputErrorFlag, -1);

    shell().InputErrorFlag = 0;
    QString text;
    expectMsgBox(&text);
    box.setText("0");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(text, "A Value of Zero cannot be entered for the Process Gain");
    EXPECT_EQ(shell().InputErrorFlag, -1);

    // Without a refused value, 0 and -1 are ordinary entries.
    refused.reset();
    shell().InputErrorFlag = 0;
    box.setText("-1");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(gain, -1.0);
    EXPECT_EQ(shell().InputErrorFlag, 0);
}

TEST(HandleCheckedEntry, AcceptedOnlyWrittenOnEnter) {
    QLineEdit box;
    double amp = 1.0;
    short accepted = 7;
    entry::onKeyPress(&box,
                      [&](int& k) { GeneralFunctions::HandleCheckedEntry(box, k, amp, 0, 50, "Amplitude", accepted); });
    QTest::keyClicks(&box, "12");
    EXPECT_EQ(accepted, 7);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(accepted, -1);
    EXPECT_EQ(amp, 12.0);
    expectMsgBox();
    box.setText("51");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(box.text(), "12.0");
}

TEST(TextBoxKeyPress4, ExitStateAndRestoreFromTheWorkingValue) {
    QLineEdit box;
    double reset = 2.5;
    short exitstate = 0;
    entry::onKeyPress(&box, [&](int& k) { entry::TextBoxKeyPress4(box, k, reset, 0, 10000, "Reset Time", exitstate); });
    QTest::keyClicks(&box, "1e3"); // an exponent cannot be typed
    EXPECT_EQ(box.text(), "13");
    EXPECT_EQ(beepCount(), 2);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(reset, 13.0);
    EXPECT_EQ(exitstate, 0);

    box.setText("10000");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(reset, 10000.0); // the exact limit is accepted

    expectMsgBox();
    box.setText("-0.5");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(reset, 10000.0);
    EXPECT_EQ(box.text(), "10000");
    EXPECT_EQ(exitstate, -1);

    // An accepted entry leaves the exit state as it was.
    box.setText("1");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(exitstate, -1);
    EXPECT_EQ(reset, 1.0);
}

TEST(TextBoxKeyPressInteger, HalvesToEvenTextStaysAndOverflowIsRefused) {
    QLineEdit box;
    short horizon = 30;
    short exitstate = 0;
    entry::onKeyPress(
        &box, [&](int& k) { entry::TextBoxKeyPressInteger(box, k, horizon, 0, 1000, "Model Horizon", exitstate); });
    struct Case {
        const char* text;
        short stored;
    } cases[] = {{"12.5", 12}, {"13.5", 14}, {"12.7", 13}, {"0", 0}, {"1000", 1000}};
    for (const auto& c : cases) {
        box.setText(c.text);
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(horizon, c.stored) << c.text;
        EXPECT_EQ(box.text(), c.text);
    }
    EXPECT_EQ(exitstate, 0);
    QString text;
    expectMsgBox(&text);
    box.setText("99999"); // beyond 16 bits: refused, never wrapped
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(horizon, 1000);
    EXPECT_EQ(box.text(), "1000");
    EXPECT_EQ(exitstate, -1);
    EXPECT_TRUE(text.contains("The Maximum Value permitted is: 1000"));
}

TEST(AskMeasurementNoise, AnswersTable) {
    enum Message { None, OutOfRange, NotANumber };
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    struct Case {
        const char* answer;
        bool accept;
        Message message;
        double span;
        const QLocale* locale = nullptr; // English unless given
    } cases[] = {
        {"10", true, None, 10.0},      {"2.5", true, None, 2.5},       {"10.01", true, OutOfRange, 1.5},
        {"-1", true, OutOfRange, 1.5}, {" 5", true, None, 5.0},        {"abc", true, NotANumber, 1.5},
        {"5x", true, NotANumber, 1.5}, {"1,5", true, NotANumber, 1.5}, {"2,5", true, None, 2.5, &german},
        {"", true, None, 1.5},         {"7", false, None, 1.5}, // Cancel keeps the span silently
    };
    const QLocale saved;
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale ? *c.locale : english);
        double span = 1.5;
        QString prompt, title, def, msg;
        pushResponder(kInputBox, typeIntoInputBox(c.answer, c.accept, &prompt, &title, &def));
        if (c.message != None)
            expectMsgBox(&msg);
        GeneralFunctions::AskMeasurementNoise(span);
        EXPECT_EQ(pendingResponders(), 0) << c.answer;
        clearResponders();
        EXPECT_EQ(span, c.span) << c.answer;
        EXPECT_EQ(title, "Corvane:  Enter Measurement Noise");
        EXPECT_EQ(def, "1.50");
        EXPECT_TRUE(prompt.contains(QString::fromUtf8("(±3 sigma of normal distribution). ")));
        if (c.message == OutOfRange) {
            EXPECT_EQ(msg, "Maximum allowable span of Measurement Noise is between 0 and 10.\n\n"
                           "The Value Entered is out of range.  Measurement Noise left unchanged.");
        } else if (c.message == NotANumber) {
            EXPECT_EQ(msg, QStringLiteral("The value you entered for the Measurement Noise is : %1\n"
                                          "This is not a number.")
                               .arg(QString::fromLatin1(c.answer)));
        }
    }
    QLocale::setDefault(saved);
}

TEST(AskMeasurementNoise, CancelKeepsASpanThatDoesNotRoundTripThroughItsText) {
    double span = 0.123456789;
    pushResponder(kInputBox, typeIntoInputBox("", false));
    GeneralFunctions::AskMeasurementNoise(span);
    EXPECT_EQ(span, 0.123456789);
}

// Keys that type no number but edit or navigate (Tab, Shift+Tab, Delete) are not key presses of the box's
// protocol: they keep their usual meaning and do not beep.
TEST(KeyPressFilter, TabAndDeleteKeepTheirMeaningWithoutBeeping) {
    QWidget form;
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    double a = 1.0, b = 2.0;
    short exitA = 0, exitB = 0;
    entry::onKeyPress(first, [&](int& k) { entry::TextBoxKeyPress4(*first, k, a, 0, 10, "A", exitA); });
    entry::onKeyPress(second, [&](int& k) { entry::TextBoxKeyPress4(*second, k, b, 0, 10, "B", exitB); });
    QWidget::setTabOrder(first, second);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    first->setText("123");
    first->setCursorPosition(0);

    QTest::keyClick(first, Qt::Key_Delete);
    EXPECT_EQ(first->text(), "23");
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(beepCount(), 0);
}

namespace {

struct LocaleDefault {
    explicit LocaleDefault(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleDefault() { QLocale::setDefault(saved_); }
    QLocale saved_;
};

const QLocale kGerman(QLocale::German, QLocale::Germany), kEnglish(QLocale::English, QLocale::UnitedStates);

// One box of each kind, wired as its window wires it: the simulation windows' CO and SP boxes (the running-window
// protocol with the simulation timer), a Controller Design box (the real-number protocol of the model dialogs,
// unedited boxes checked by their exact value), a designer's gain (the model-box protocol that refuses 0) and a
// forcing-dialog box (the non-zero protocol without a refused value, its Done check of an edited box).
struct BoxKind {
    const char* name;
    QString quantity;
    double minimum, maximum;
    std::function<void(QLineEdit&, Ticker&, double&, short&, int&)> key;
};

const std::vector<BoxKind>& boxKinds() {
    static const std::vector<BoxKind> kinds = {
        {"simulation CO", "Controller Output", 0, 100,
         [](QLineEdit& b, Ticker& t, double& v, short&, int& k) {
             GeneralFunctions::HandleNumericEntry(b, &t, k, v, 0, 100, "Controller Output");
         }},
        {"simulation SP", "Set Point", -50, 150,
         [](QLineEdit& b, Ticker& t, double& v, short&, int& k) {
             GeneralFunctions::HandleNumericEntry(b, &t, k, v, -50, 150, "Set Point");
         }},
        {"Controller Design", "Bias", -1000, 1000,
         [](QLineEdit& b, Ticker&, double& v, short& refused, int& k) {
             entry::TextBoxKeyPress4(b, k, v, -1000, 1000, "Bias", refused);
         }},
        {"designer gain", "Process 1 Gain", -10000, 10000,
         [](QLineEdit& b, Ticker&, double& v, short&, int& k) {
             dialogs::modelBoxKeyPress(b, k, v, "Process 1 Gain", -10000, 10000, 0.0);
         }},
        {"forcing dialog", "Final Value", -100, 100,
         [](QLineEdit& b, Ticker&, double& v, short& accepted, int& k) {
             GeneralFunctions::HandleCheckedEntry(b, k, v, -100, 100, "Final Value", accepted);
         }},
    };
    return kinds;
}

// What a box holds after one Enter, and what else it touched.
struct After {
    double value;
    QString text;
    bool timerOn;
    short refusal;
    short errorFlag;
    QString message;
    bool operator==(const After&) const = default;
};

After enterText(const BoxKind& kind, const QString& text, double stored, bool message) {
    QLineEdit box;
    Ticker timer;
    timer.setEnabled(true);
    double value = stored;
    short refusal = 0;
    shell().InputErrorFlag = 0;
    dialogs::showValue(box, stored);
    entry::onKeyPress(&box, [&](int& k) { kind.key(box, timer, value, refusal, k); });
    box.setText(text); // typed or pasted: the box holds it as the user's text
    box.setModified(true);
    QString shown;
    if (message)
        expectMsgBox(&shown);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(pendingResponders(), 0) << "a message box was expected";
    clearResponders();
    return {value, box.text(), timer.isEnabled(), refusal, shell().InputErrorFlag, shown};
}

} // namespace

TEST(TypedNumbers, EveryBoxKindReadsTheWholeTextOrRefusesItAsOutOfRange) {
    const QString nines(400, QLatin1Char('9'));
    struct Case {
        QString text;
        const QLocale* locale;
        std::optional<double> value; // nothing: refused as not a number
    } cases[] = {
        {"2,5", &kGerman, 2.5},
        {"2,5", &kEnglish, std::nullopt},
        {"1,5", &kEnglish, std::nullopt},
        {"1,5", &kGerman, 1.5},
        {"2,5,1", &kGerman, std::nullopt},
        {"12abc", &kEnglish, std::nullopt},
        {nines, &kGerman, std::nullopt},
        {nines, &kEnglish, std::nullopt},
        {"-0", &kEnglish, 0.0},
        {" 7 ", &kGerman, 7.0},
        {"2.5", &kGerman, 2.5},
    };
    constexpr double kStored = 12.5;
    for (const BoxKind& kind : boxKinds()) {
        // An out-of-range value's refusal, the model of every refusal.
        const LocaleDefault english(kEnglish);
        const After outOfRange = enterText(kind, QStringLiteral("1e6"), kStored, true);
        ASSERT_EQ(outOfRange.value, kStored) << kind.name;
        for (const Case& c : cases) {
            const LocaleDefault locale(*c.locale);
            const bool zeroRefused = kind.name == std::string("designer gain") && c.value == 0.0;
            const After a = enterText(kind, c.text, kStored, !c.value || zeroRefused);
            const std::string where =
                std::string(kind.name) + " / " + c.text.left(12).toStdString() + " / " + c.locale->name().toStdString();
            if (!c.value) {
                // A long text is shown by its start.
                const QString shownText = c.text.size() > 40 ? c.text.left(40) + "..." : c.text;
                EXPECT_EQ(a.message, "The value you entered for the " + kind.quantity + " is : " + shownText +
                                         "\nThis is not a number.")
                    << where;
                After expected = outOfRange;
                expected.message = a.message;
                EXPECT_EQ(a, expected) << where << ": refused as an out-of-range value is";
                EXPECT_EQ(a.text, "12.5") << where;
                continue;
            }
            if (zeroRefused) {
                // Refused as any other refusal is: its one message, nothing taken, the kept value shown again.
                EXPECT_EQ(a.message, "A Value of Zero cannot be entered for the Process 1 Gain") << where;
                After expected = outOfRange;
                expected.message = a.message;
                EXPECT_EQ(a, expected) << where;
                continue;
            }
            EXPECT_EQ(a.value, *c.value) << where;
            EXPECT_FALSE(std::signbit(a.value)) << where;
            EXPECT_EQ(a.text, c.text) << where << ": the text stays as typed";
            EXPECT_TRUE(a.timerOn) << where;
            EXPECT_EQ(a.message, "") << where;
            EXPECT_EQ(a.errorFlag, 0) << where;
        }
    }
}

// A zero check speaks only of a typed 0: "0,5" in a locale with a decimal point is not a number, not a zero.
TEST(TypedNumbers, ZeroCheckOnlyForATypedZero) {
    const LocaleDefault english(kEnglish);
    const After a = enterText(boxKinds()[3], QStringLiteral("0,5"), 2.0, true);
    EXPECT_EQ(a.message, "The value you entered for the Process 1 Gain is : 0,5\nThis is not a number.");
    EXPECT_EQ(a.value, 2.0);
    QLocale::setDefault(kGerman);
    const After b = enterText(boxKinds()[3], QStringLiteral("0,5"), 2.0, false);
    EXPECT_EQ(b.message, "");
    EXPECT_EQ(b.value, 0.5);
}

// Inside a number box: select all, copy and cut are the box's own editing (no beep); Esc goes on to the window the
// box sits in; any other character that is not a number key still beeps.
TEST(KeyPressFilter, EditingShortcutsAndEscInsideANumberBox) {
    struct Window : QWidget {
        int escapes = 0;
        void keyPressEvent(QKeyEvent* e) override {
            if (e->key() == Qt::Key_Escape)
                ++escapes;
        }
    } window;
    auto* box = new QLineEdit(&window);
    double value = 3.0;
    short exitstate = 0;
    entry::onKeyPress(box, [&](int& k) { entry::TextBoxKeyPress4(*box, k, value, 0, 100, "Gain", exitstate); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->setText("60.065");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), "60.065");
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "60.065");
    QTest::keyClicks(box, "60");
    EXPECT_EQ(box->text(), "60"); // typing replaces the selection
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "60");
    EXPECT_EQ(beepCount(), 0);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(window.escapes, 1);
    EXPECT_EQ(beepCount(), 0);
    QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(beepCount(), 2);
}
