#include "ModelBoxEntry.h"

#include "DialogControls.h"
#include "GeneralFunctions.h"
#include "NumericEntry.h"
#include "ProgramState.h"
#include "ShownValue.h"

#include <QLineEdit>

namespace corvane::dialogs {

namespace {
constexpr int kEnter = 13;
}

void modelBoxKeyPress(QLineEdit& box, int& KeyAscii, double& value, const QString& name, double minimum, double maximum,
                      std::optional<double> refusedValue) {
    if (KeyAscii == kEnter && !edited(box)) {
        // The box still shows what the dialog wrote: the value behind that text is checked. The refused value is
        // refused with its own message alone, and the box shows the kept value again.
        if (refusedValue && boxNumber(box) == *refusedValue) {
            warn("A Value of Zero cannot be entered for the " + name.toStdString());
            showValue(box, value);
            shell().InputErrorFlag = -1;
        } else if (!enterUnedited(box, value, minimum, maximum, name)) {
            shell().InputErrorFlag = -1;
        }
        KeyAscii = 0;
        return;
    }
    const bool enter = KeyAscii == kEnter;
    if (enter)
        rememberKept(box, value);
    GeneralFunctions::HandleNonZeroEntry(box, KeyAscii, value, minimum, maximum, name, refusedValue);
    if (enter) {
        // The value taken (or kept) is what the box stands for from now on, should its text stop being a number.
        rememberKept(box, value);
        rememberRestored(box, value);
    }
}

void rangeCheckBox(QLineEdit& box, double& value, double minimum, double maximum, const QString& name) {
    if (!edited(box)) {
        if (!enterUnedited(box, value, minimum, maximum, name))
            shell().InputErrorFlag = -1;
        return;
    }
    rememberKept(box, value);
    entry::RangeCheckText(box, value, minimum, maximum, name, shell().InputErrorFlag);
    rememberRestored(box, value);
}

} // namespace corvane::dialogs
