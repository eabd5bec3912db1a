#pragma once
// Numeric boxes that hand back exactly what they were given. A box filled by code remembers the exact value
// behind its display text; until the user edits the box, that value, not its rounded display text, is what
// the box stands for. Qt clears a line edit's modified flag whenever code sets its text and sets it on every
// edit by the user (typing, deleting, pasting).
#include <QString>
#include <optional>
#include <string>

class QLineEdit;

namespace corvane::dialogs {

// Shows FormatByMagnitude of the value and remembers the value; the box counts as not edited.
void showValue(QLineEdit& box, double value);

// True when the user changed the text since the box was last filled by code.
bool edited(const QLineEdit& box);

// True when the user's decimal mark is "," (the application's default locale).
bool commaIsDecimal();

// A number the user typed, read whole: "." is the decimal point, and in a locale whose decimal mark is "," a single
// "," stands for it too. Nothing for any other text ("12abc", "2,5,1", a number beyond the double range).
std::optional<double> typedNumber(const QString& text);

// A box's text with the program's decimal point: a typed number's decimal comma becomes "." ("1,5" gives "1.5" in a
// locale with a decimal comma); any other text is given as it stands.
std::string programText(const QString& text);

// The box's number: the remembered value until the user edits the box, then its text read whole (typedNumber);
// nothing when the edited text is not a number.
std::optional<double> boxValue(const QLineEdit& box);

// boxValue, for read-backs after the entries were checked: a text that is not a number stands for the value the
// box was last given (0 when it was given none).
double boxNumber(const QLineEdit& box);

// The message for a box whose text is not a number: it names the quantity and shows the text.
void sayNotANumber(const QLineEdit& box, const QString& name);

// Enter on a box the user has not edited: range-checks the remembered value with CheckValueRange (the same
// messages as a typed value). Accepted: value := the remembered value. Refused: the box shows value again.
bool enterUnedited(QLineEdit& box, double& value, double minimum, double maximum, const QString& name);

// Before a protocol's Enter step on an edited box: the value the box will stand for should the step write it back,
// so that whatever follows the box's text (a model preview) reads it as the text changes.
void rememberKept(QLineEdit& box, double value);

// After a protocol's Enter step on an edited box: when the protocol put the kept value back into the box,
// remember that value behind the restored text.
void rememberRestored(QLineEdit& box, double value);

// Rounds a typed value to its display text, as a box commits what it shows; keeps the value when the rounded
// one would leave [minimum, maximum].
double roundedToDisplay(double value, double minimum, double maximum);

} // namespace corvane::dialogs
