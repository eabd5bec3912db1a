#pragma once
// The numeric text-box protocols shared by every window and dialog, and the range checks with their
// message boxes. A window wires a box with one line, for example:
//   entry::onKeyPress(txtSP, [this](int& k) { GeneralFunctions::HandleNumericEntry(*txtSP, &Timer1, k, SP, 0, 100, "Set
//   Point"); });
#include "KeyPress.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace corvane::platform {
class Ticker;
}

namespace corvane::GeneralFunctions {

// True when minimum <= value <= maximum; otherwise one exclamation box per violated limit.
bool CheckValueRange(double value, double minimum, double maximum, const QString& name);
// The same on 16-bit integers; the value is shown as "#####" (0 as an empty field), the limit as "####0".
bool CheckIntegerRange(int value, int minimum, int maximum, const QString& name);

// Numeric box of a running window: a refused key beeps twice; any accepted key pauses the partner (the
// simulation timer); Enter converts, range-checks, accepts (text stays as typed) or restores the text to the
// kept value, then resumes the partner. True only for an Enter whose value was taken.
bool HandleNumericEntry(QLineEdit& box, platform::Ticker* partner, int& KeyAscii, double& value, double minimum,
                        double maximum, const QString& name);

// Numeric box of a model dialog: a refusal also sets InputErrorFlag. With a refused value, an Enter whose text
// converts to it is refused with "A Value of Zero cannot be entered for the " + name alone: the value stays and
// the box shows it again.
void HandleNonZeroEntry(QLineEdit& box, int& KeyAscii, double& value, double minimum, double maximum,
                        const QString& name, std::optional<double> refusedValue = std::nullopt);

// As HandleNumericEntry without a partner; on Enter accepted := -1 when the value was taken, 0 when the
// text was restored. Other keys leave accepted alone.
void HandleCheckedEntry(QLineEdit& box, int& KeyAscii, double& value, double minimum, double maximum,
                        const QString& name, short& accepted);

// Asks for the measurement-noise span (0 to 10); Cancel or an empty answer leaves the span exactly as it was.
void AskMeasurementNoise(double& span);

} // namespace corvane::GeneralFunctions

namespace corvane::entry {

// The real-number protocol of the model dialogs: a refused key beeps twice; Enter converts and range-checks,
// MyParam := the value when accepted (text stays as typed), otherwise the text shows MyParam again and
// exitstate := -1. Enter is always consumed.
void TextBoxKeyPress4(QLineEdit& box, int& KeyAscii, double& MyParam, double MyMinParam, double MyMaxParam,
                      const QString& MyVariableName, short& exitstate);

// The same for 16-bit integers: the entry is rounded halves to even; an entry beyond the 16-bit range is
// refused like one out of range. A refused entry puts back the decimal text of MyParam.
void TextBoxKeyPressInteger(QLineEdit& box, int& KeyAscii, short& MyParam, int MyMinParam, int MyMaxParam,
                            const QString& MyVariableName, short& exitstate);

// The Enter step of TextBoxKeyPress4 alone.
void RangeCheckText(QLineEdit& box, double& MyParam, double MyMinParam, double MyMaxParam,
                    const QString& MyVariableName, short& exitstate);

} // namespace corvane::entry
