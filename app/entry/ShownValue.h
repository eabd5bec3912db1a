#pragma once
// Numeric boxes that hand back exactly what they were given. A box filled by code remembers the exact value
// behind its display text; until the user edits the box, that value, not its rounded display text, is what
// the box stands for. Qt clears a line edit's modified flag whenever code sets its text and sets it on every
// edit by the user (typing, deleting, pasting).
#include <QString>

class QLineEdit;

namespace corvane::dialogs {

// Shows FormatByMagnitude of the value and remembers the value; the box counts as not edited.
void showValue(QLineEdit& box, double value);

// True when the user changed the text since the box was last filled by code.
bool edited(const QLineEdit& box);

// The box's number: its text through ToNumber once edited, otherwise the remembered value.
double boxNumber(const QLineEdit& box);

// Enter on a box the user has not edited: range-checks the remembered value with CheckValueRange (the same
// messages as a typed value). Accepted: value := the remembered value. Refused: the box shows value again.
bool enterUnedited(QLineEdit& box, double& value, double minimum, double maximum, const QString& name);

// After a protocol's Enter step on an edited box: when the protocol put the kept value back into the box,
// remember that value behind the restored text.
void rememberRestored(QLineEdit& box, double value);

// Rounds a typed value to its display text, as a box commits what it shows; keeps the value when the rounded
// one would leave [minimum, maximum].
double roundedToDisplay(double value, double minimum, double maximum);

} // namespace corvane::dialogs
