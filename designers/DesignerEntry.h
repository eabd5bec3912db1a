#pragma once
// What both process designers (single-loop and 2x2) do alike with their parameter boxes, their Cancel and their
// solution-method slider. Each dialog resolves which box, slot and limits are meant; these do the rest.
#include "DesignProcessModel.h"

#include <QString>
#include <functional>

class QLineEdit;
class QSlider;

namespace corvane::designers {

// A key in a model parameter box: the non-zero entry protocol with the box's limits and refused value. Enter on
// a box the user has not edited checks the exact value behind its text, so an unedited value is kept exactly;
// a refusal sets InputErrorFlag.
void modelBoxKeyPress(QLineEdit& box, int& KeyAscii, double& value, const procdesign::BoxLimits& limits);

// Re-checks a box against [minimum, maximum] (the re-validations' dead-time bound): refused, the box shows its
// kept value again and InputErrorFlag is set.
void rangeCheckBox(QLineEdit& box, double& value, double minimum, double maximum, const QString& name);

// Cancel (and the close box): the solution method in force when the dialog loaded comes back; with an import
// pending, the import-halted warning and the import is erased.
void cancelDesign(short savedIndex, double savedFraction);

// Puts the slider at a method's position with its caption, without running its handler.
void showSolutionMethod(QSlider& slider, int position);

// A move of the solution-method slider. With a controller in automatic: the automatic-mode message and the
// slider goes back. Otherwise the new fraction is put in force and recheck() runs the dialog's step rule and
// re-validations (InputErrorFlag cleared first, so it tells whether a field is wrong now); a refusal puts
// slider, caption and fraction back to the method in force. Then keep(), when given, may refuse the method
// (having said why): the method falls back to Fast. Otherwise the new position becomes SolutionMethodIndex.
void solutionMethodScroll(QSlider& slider, bool automatic, const std::function<void()>& recheck,
                          const std::function<bool()>& keep = {});

} // namespace corvane::designers
