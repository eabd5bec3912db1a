#include "ShownValue.h"

#include "CommonProc.h"
#include "GeneralFunctions.h"
#include "NumericEntry.h"

#include <QLineEdit>
#include <QVariant>

namespace corvane::dialogs {

namespace {
constexpr const char* kShownValue = "corvaneShownValue";
}

void showValue(QLineEdit& box, double value) {
    box.setText(QString::fromStdString(GeneralFunctions::FormatByMagnitude(value)));
    box.setModified(false);
    box.setProperty(kShownValue, value);
}

bool edited(const QLineEdit& box) { return box.isModified(); }

double boxNumber(const QLineEdit& box) {
    if (!edited(box)) {
        const QVariant v = box.property(kShownValue);
        if (v.isValid())
            return v.toDouble();
    }
    return CommonProc::ToNumber(box.text().toStdString());
}

bool enterUnedited(QLineEdit& box, double& value, double minimum, double maximum, const QString& name) {
    const double v = boxNumber(box);
    if (GeneralFunctions::CheckValueRange(v, minimum, maximum, name)) {
        value = v;
        return true;
    }
    showValue(box, value);
    return false;
}

void rememberRestored(QLineEdit& box, double value) {
    if (!edited(box))
        showValue(box, value);
}

double roundedToDisplay(double value, double minimum, double maximum) {
    const double r = CommonProc::ToNumber(GeneralFunctions::FormatByMagnitude(value));
    return (r >= minimum && r <= maximum) ? r : value;
}

} // namespace corvane::dialogs
