#include "DesignerEntry.h"

#include "DialogControls.h"
#include "GeneralFunctions.h"
#include "NumericEntry.h"
#include "ProgramState.h"
#include "Seams.h"
#include "ShownValue.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

namespace corvane::designers {

namespace {
constexpr int kEnter = 13;
}

void modelBoxKeyPress(QLineEdit& box, int& KeyAscii, double& value, const procdesign::BoxLimits& l) {
    const QString name = QString::fromStdString(l.name);
    if (KeyAscii == kEnter && !dialogs::edited(box)) {
        // The box still shows what the dialog wrote: the value behind that text is checked.
        if (!dialogs::enterUnedited(box, value, l.minimum, l.maximum, name))
            shell().InputErrorFlag = -1;
        if (l.refusedValue && dialogs::boxNumber(box) == *l.refusedValue) {
            dialogs::warn("A Value of Zero cannot be entered for the " + l.name);
            shell().InputErrorFlag = -1;
        }
        KeyAscii = 0;
        return;
    }
    const bool enter = KeyAscii == kEnter;
    GeneralFunctions::HandleNonZeroEntry(box, KeyAscii, value, l.minimum, l.maximum, name, l.refusedValue);
    if (enter)
        dialogs::rememberRestored(box, value);
}

void rangeCheckBox(QLineEdit& box, double& value, double minimum, double maximum, const QString& name) {
    if (!dialogs::edited(box)) {
        if (!dialogs::enterUnedited(box, value, minimum, maximum, name))
            shell().InputErrorFlag = -1;
        return;
    }
    entry::RangeCheckText(box, value, minimum, maximum, name, shell().InputErrorFlag);
    dialogs::rememberRestored(box, value);
}

void cancelDesign(short savedIndex, double savedFraction) {
    shell().SolutionMethodFraction = savedFraction;
    shell().SolutionMethodIndex = savedIndex;
    if (controllers().ImportPending) {
        platform::MsgBox(QString::fromStdString(procdesign::cancelImportText()), platform::MsgButtons::OK,
                         platform::MsgIcon::None);
        controllers().ImportErased = true;
    }
}

void showSolutionMethod(QSlider& slider, int position) {
    const QSignalBlocker block(&slider);
    slider.setValue(position);
    slider.setToolTip(QString::fromLatin1(procdesign::solutionMethod(slider.value()).caption));
}

void solutionMethodScroll(QSlider& slider, bool automatic, const std::function<void()>& recheck,
                          const std::function<bool()>& keep) {
    if (automatic) {
        dialogs::warn(procdesign::automaticModeText());
        showSolutionMethod(slider, shell().SolutionMethodIndex);
        return;
    }
    const double previousFraction = shell().SolutionMethodFraction;
    const int position = slider.value();
    const procdesign::SolutionMethod method = procdesign::solutionMethod(position);
    slider.setToolTip(QString::fromLatin1(method.caption));
    shell().SolutionMethodFraction = method.fraction;
    // Only this move's re-validation decides; an earlier refusal has had its message.
    shell().InputErrorFlag = 0;
    recheck();
    if (shell().InputErrorFlag) {
        // Refused: the accepted method stays in force, on the slider as in the fraction.
        shell().SolutionMethodFraction = previousFraction;
        showSolutionMethod(slider, shell().SolutionMethodIndex);
        return;
    }
    if (keep && !keep()) {
        showSolutionMethod(slider, 0);
        shell().SolutionMethodFraction = procdesign::solutionMethod(0).fraction;
        shell().SolutionMethodIndex = 0;
        return;
    }
    shell().SolutionMethodIndex = static_cast<short>(position);
}

} // namespace corvane::designers
