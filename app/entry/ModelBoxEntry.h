#pragma once
// The entry protocol of a model dialog's parameter box, shared by the process designers and the step-response
// dialogs: a box the user has not edited checks the exact value behind its text, so an unedited value is kept
// exactly; a refusal sets InputErrorFlag.
#include <QString>
#include <optional>

class QLineEdit;

namespace corvane::dialogs {

// A key in the box: the numeric entry protocol with the box's limits and name; refusedValue, when given, is
// refused even inside the limits (with its own message).
void modelBoxKeyPress(QLineEdit& box, int& KeyAscii, double& value, const QString& name, double minimum, double maximum,
                      std::optional<double> refusedValue = std::nullopt);

// Re-checks a box against [minimum, maximum]: refused, the box shows its kept value again and InputErrorFlag is
// set.
void rangeCheckBox(QLineEdit& box, double& value, double minimum, double maximum, const QString& name);

} // namespace corvane::dialogs
