/*
 * Keeps an exact number behind the rounded text of a line edit, as a dynamic property on the box
 * itself. Qt's modified flag decides which of the two counts: the property while the flag is
 * clear, the text once the user has edited it. showValue writes both; a protocol's Enter step is
 * bracketed by rememberKept before it and rememberRestored after it, so the property stays in step
 * with text that the protocol writes back.
 */
#include "ShownValue.h"

#include "CommonProc.h"
#include "DialogControls.h"
#include "GeneralFunctions.h"
#include "NumberText.h"
#include "NumericEntry.h"

#include <QLineEdit>
#include <QLocale>
#include <QVariant>

namespace corvane::dialogs {

namespace {
constexpr const char* kShownValue = "corvaneShownValue";
}

void showValue(QLineEdit& box, double value) {
    // The value first: whatever follows the box's text (a model preview) reads it when the text changes.
    box.setProperty(kShownValue, value);
    box.setText(QString::fromStdString(GeneralFunctions::FormatByMagnitude(value)));
    box.setModified(false);
}

bool edited(const QLineEdit& box) { return box.isModified(); }

bool commaIsDecimal() { return QLocale().decimalPoint() == QLatin1String(","); }

std::optional<double> typedNumber(const QString& text) {
    return numtext::typedNumber(text.toStdString(), commaIsDecimal());
}

std::string programText(const QString& text) {
    QString t = text;
    // Only text that reads as a number is changed, so a name or a list such as "2,5,1" keeps its
    // commas.
    if (typedNumber(text))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toStdString();
}

std::optional<double> boxValue(const QLineEdit& box) {
    if (!edited(box)) {
        const QVariant v = box.property(kShownValue);
        // A box that code never filled has no such property, and its text is read instead.
        if (v.isValid())
            return v.toDouble();
    }
    return typedNumber(box.text());
}

double boxNumber(const QLineEdit& box) {
    if (const std::optional<double> v = boxValue(box))
        return *v;
    // A missing property converts to 0.
    return box.property(kShownValue).toDouble();
}

void sayNotANumber(const QLineEdit& box, const QString& name) {
    warn(GeneralFunctions::notANumberText(name.toStdString(), box.text().toStdString()));
}

bool enterUnedited(QLineEdit& box, double& value, double minimum, double maximum, const QString& name) {
    const std::optional<double> typed = boxValue(box);
    if (!typed) {
        sayNotANumber(box, name);
        showValue(box, value);
        return false;
    }
    const double v = *typed;
    if (GeneralFunctions::CheckValueRange(v, minimum, maximum, name)) {
        value = v;
        return true;
    }
    showValue(box, value);
    return false;
}

void rememberKept(QLineEdit& box, double value) {
    // The box stays marked as edited, so boxValue goes on reading the text until the step's
    // setText clears the flag.
    if (edited(box))
        box.setProperty(kShownValue, value);
}

void rememberRestored(QLineEdit& box, double value) {
    // After an accepted entry the flag is still set and nothing happens here.
    if (!edited(box))
        showValue(box, value);
}

double roundedToDisplay(double value, double minimum, double maximum) {
    const double r = CommonProc::ToNumber(GeneralFunctions::FormatByMagnitude(value));
    // If 9.996 were displayed as 10 under a maximum of 9.999, the result would stay 9.996.
    return (r >= minimum && r <= maximum) ? r : value;
}

} // namespace corvane::dialogs
