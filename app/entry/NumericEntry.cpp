/*
 * Turns key codes typed into numeric line edits into accepted numbers or refusals. Each key
 * protocol first drops the keys that IsNumericKeystroke rejects, lets the others go on to the box,
 * and on Enter reads the whole text, checks it and either stores the number or writes the kept one
 * back. The key code travels by reference, and a code set to 0 tells the KeyPress filter to
 * swallow the key. The protocols differ mainly in how they report a refusal: by return value,
 * through InputErrorFlag or through a short of the caller.
 */
#include "NumericEntry.h"

#include "Convert.h"
#include "GeneralFunctions.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Seams.h"
#include "ShownValue.h"
#include "Ticker.h"

#include <QLineEdit>
#include <cstdint>

namespace corvane {

namespace {

// The KeyPress filter gives this code for Return and for Enter alike. IsNumericKeystroke has to
// accept it, or no protocol would get as far as its Enter step.
constexpr int kEnter = 13;

// The typed text read whole; nothing when it is not a number.
std::optional<double> typedValue(const QLineEdit& box) { return dialogs::typedNumber(box.text()); }

// A refused key is swallowed with two beeps; returns true when the key was refused.
bool refuseKey(int& KeyAscii) {
    if (GeneralFunctions::IsNumericKeystroke(KeyAscii))
        return false;
    KeyAscii = 0;
    platform::Beep();
    platform::Beep();
    return true;
}

void exclaim(const QString& text) { platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation); }

// Enter step shared by the protocols: returns true when the entry was taken into value. A refusal (a text that is
// no number, the refused value, a value out of range) has one message and writes the kept value back.
bool enterStep(QLineEdit& box, double& value, double minimum, double maximum, const QString& name,
               std::optional<double> refusedValue = std::nullopt) {
    // The tests form one chain, so a refused value that is also out of range gets only its own
    // message. An accepted entry leaves the text as typed and the box still marked as modified.
    const std::optional<double> typed = typedValue(box);
    if (!typed)
        dialogs::sayNotANumber(box, name);
    else if (refusedValue && *typed == *refusedValue)
        exclaim(QStringLiteral("A Value of Zero cannot be entered for the ") + name);
    else if (GeneralFunctions::CheckValueRange(*typed, minimum, maximum, name)) {
        value = *typed;
        return true;
    }
    // setText clears the modified flag, which is how rememberRestored later tells a refusal from
    // an accepted entry. value still holds the number from before the Enter.
    box.setText(qs(GeneralFunctions::FormatByMagnitude(value)));
    return false;
}

} // namespace

namespace GeneralFunctions {

bool CheckValueRange(double value, double minimum, double maximum, const QString& name) {
    const std::string n = name.toStdString();
    bool ok = true;
    if (value > maximum) {
        exclaim(qs(valueAboveMaximumText(n, value, maximum)));
        ok = false;
    }
    // The negated comparison also refuses NaN, for which every ordered comparison is false; value
    // < minimum would let it through. Both limits are inclusive: with 0 to 100, an entry of 100 is
    // accepted.
    if (!(value >= minimum)) {
        exclaim(qs(valueBelowMinimumText(n, value, minimum)));
        ok = false;
    }
    return ok;
}

bool CheckIntegerRange(int value, int minimum, int maximum, const QString& name) {
    const std::string n = name.toStdString();
    bool ok = true;
    if (maximum < value) {
        exclaim(qs(integerAboveMaximumText(n, value, maximum)));
        ok = false;
    }
    if (value < minimum) {
        exclaim(qs(integerBelowMinimumText(n, value, minimum)));
        ok = false;
    }
    return ok;
}

bool HandleNumericEntry(QLineEdit& box, platform::Ticker* partner, int& KeyAscii, double& value, double minimum,
                        double maximum, const QString& name) {
    if (refuseKey(KeyAscii))
        return false;
    // A refused key has returned by now and does not pause the partner. An accepted digit stops
    // it, and it stays stopped over the following keys until Enter.
    if (partner)
        partner->setEnabled(false);
    if (KeyAscii != kEnter)
        return false;
    const bool taken = enterStep(box, value, minimum, maximum, name);
    // The partner resumes whether the entry was taken or refused; without this, a refusal would
    // leave the simulation standing.
    if (partner)
        partner->setEnabled(true);
    KeyAscii = 0;
    return taken;
}

// InputErrorFlag is only raised here, not lowered, so a caller that tests it afterwards has to
// clear it before the key is sent.
void HandleNonZeroEntry(QLineEdit& box, int& KeyAscii, double& value, double minimum, double maximum,
                        const QString& name, std::optional<double> refusedValue) {
    if (refuseKey(KeyAscii) || KeyAscii != kEnter)
        return;
    // Only a typed number is a typed zero: neither a text that is no number nor the value written back for it.
    if (!enterStep(box, value, minimum, maximum, name, refusedValue))
        shell().InputErrorFlag = -1;
    KeyAscii = 0;
}

void HandleCheckedEntry(QLineEdit& box, int& KeyAscii, double& value, double minimum, double maximum,
                        const QString& name, short& accepted) {
    if (refuseKey(KeyAscii) || KeyAscii != kEnter)
        return;
    // Written on both outcomes, unlike exitstate in the protocols below, so an earlier refusal
    // does not linger after a good entry.
    accepted = enterStep(box, value, minimum, maximum, name) ? -1 : 0;
    KeyAscii = 0;
}

void AskMeasurementNoise(double& span) {
    const QString prompt = QStringLiteral("Measurement Noise is random error with normal\n"
                                          "distribution centered around the measured process variable.\n\n"
                                          "Enter the span of this error (") +
                           QChar(0x00B1) + QStringLiteral("3 sigma of normal distribution). ");
    const QString answer =
        platform::InputBox(prompt, QStringLiteral("Corvane:  Enter Measurement Noise"), qs(FormatByMagnitude(span)));
    if (answer.isEmpty())
        return; // Cancel or an empty answer: the span stays exactly as it was
    const std::optional<double> v = dialogs::typedNumber(answer);
    if (!v) {
        exclaim(qs(notANumberText("Measurement Noise", answer.toStdString())));
    } else if (*v < 0 || *v > 10) {
        exclaim(QStringLiteral("Maximum allowable span of Measurement Noise is between 0 and 10.\n\n"
                               "The Value Entered is out of range.  Measurement Noise left unchanged."));
    } else {
        span = *v;
    }
    // Also reached after a refused answer, so a span that came in negative becomes 0 even then. An
    // accepted answer already lies within 0 to 10.
    if (span < 0)
        span = 0;
}

} // namespace GeneralFunctions

namespace entry {

void TextBoxKeyPress4(QLineEdit& box, int& KeyAscii, double& MyParam, double MyMinParam, double MyMaxParam,
                      const QString& MyVariableName, short& exitstate) {
    if (refuseKey(KeyAscii) || KeyAscii != kEnter)
        return;
    RangeCheckText(box, MyParam, MyMinParam, MyMaxParam, MyVariableName, exitstate);
    KeyAscii = 0;
}

// exitstate is left alone on success, so one variable can collect refusals over several boxes; the
// caller sets its starting value.
void RangeCheckText(QLineEdit& box, double& MyParam, double MyMinParam, double MyMaxParam,
                    const QString& MyVariableName, short& exitstate) {
    if (!enterStep(box, MyParam, MyMinParam, MyMaxParam, MyVariableName))
        exitstate = -1;
}

void TextBoxKeyPressInteger(QLineEdit& box, int& KeyAscii, short& MyParam, int MyMinParam, int MyMaxParam,
                            const QString& MyVariableName, short& exitstate) {
    if (refuseKey(KeyAscii) || KeyAscii != kEnter)
        return;
    const std::optional<double> typed = typedValue(box);
    if (!typed) {
        dialogs::sayNotANumber(box, MyVariableName);
        box.setText(QString::number(MyParam));
        exitstate = -1;
        KeyAscii = 0;
        return;
    }
    const double v = *typed;
    // Rounding comes before the range check. With a maximum of 10, a typed 10.4 or 10.5 becomes 10
    // and is accepted, while 10.6 becomes 11 and is refused.
    const std::optional<std::int16_t> n = RoundHalfEven<std::int16_t>(v);
    bool ok = false;
    if (!n) {
        // Beyond the 16-bit range: refused with the message of the limit it passes.
        const std::string name = MyVariableName.toStdString();
        // There is no 16-bit number to show here, so the real-number texts are used with the typed
        // value. 40000 gives the maximum message, -40000 the minimum one.
        const std::string text = v > 0 ? GeneralFunctions::valueAboveMaximumText(name, v, MyMaxParam)
                                       : GeneralFunctions::valueBelowMinimumText(name, v, MyMinParam);
        exclaim(qs(text));
    } else {
        ok = GeneralFunctions::CheckIntegerRange(*n, MyMinParam, MyMaxParam, MyVariableName);
    }
    if (ok) {
        MyParam = *n;
    } else {
        box.setText(QString::number(MyParam));
        exitstate = -1;
    }
    KeyAscii = 0;
}

} // namespace entry

} // namespace corvane
