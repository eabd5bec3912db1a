/*
 * Carries the parameter-box checks to the dialogs helpers and keeps the solution-method slider,
 * its caption and the shell's SolutionMethodFraction and SolutionMethodIndex in step. During a
 * slider move the fraction changes first, while the index holds the accepted position until the
 * end, so a refusal can be undone from it.
 */
#include "DesignerEntry.h"

#include "DialogControls.h"
#include "ModelBoxEntry.h"
#include "ProgramState.h"
#include "Seams.h"
#include "ShownValue.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

namespace corvane::designers {

void modelBoxKeyPress(QLineEdit& box, int& KeyAscii, double& value, const procdesign::BoxLimits& l) {
    dialogs::modelBoxKeyPress(box, KeyAscii, value, QString::fromStdString(l.name), l.minimum, l.maximum,
                              l.refusedValue);
}

void rangeCheckBox(QLineEdit& box, double& value, double minimum, double maximum, const QString& name) {
    dialogs::rangeCheckBox(box, value, minimum, maximum, name);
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
    // Setting the value would otherwise signal the slider's handler and start a move. The caption
    // is looked up from slider.value(), so it fits the position the slider settled on within its
    // range.
    const QSignalBlocker block(&slider);
    slider.setValue(position);
    slider.setToolTip(QString::fromLatin1(procdesign::solutionMethod(slider.value()).caption));
}

void solutionMethodScroll(QSlider& slider, bool automatic, const std::function<void()>& recheck,
                          const std::function<bool()>& keep) {
    // The user has already moved the slider, but nothing is stored yet, so the index still gives
    // the position to go back to.
    if (automatic) {
        dialogs::warn(procdesign::automaticModeText());
        showSolutionMethod(slider, shell().SolutionMethodIndex);
        return;
    }
    const double previousFraction = shell().SolutionMethodFraction;
    const int position = slider.value();
    const procdesign::SolutionMethod method = procdesign::solutionMethod(position);
    slider.setToolTip(QString::fromLatin1(method.caption));
    // Must be stored before recheck() runs, since the callback computes its step from the shell's
    // fraction.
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
    // An empty std::function tests as false, so a caller that gives no keep skips this check.
    if (keep && !keep()) {
        showSolutionMethod(slider, 0);
        shell().SolutionMethodFraction = procdesign::solutionMethod(0).fraction;
        shell().SolutionMethodIndex = 0;
        return;
    }
    shell().SolutionMethodIndex = static_cast<short>(position);
}

} // namespace corvane::designers
