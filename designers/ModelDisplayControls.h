#pragma once
// The model displays both process designers share: a Laplace fraction (output label, numerator over a bar over
// the denominator, input label) and a differential equation built from labels and picture panels. The texts and
// the arithmetic of the places come from procdesign (DesignProcessModel.h); these functions write them into the
// controls and read the controls' real sizes back.
#include "DesignProcessModel.h"

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QWidget;

namespace corvane::designers {

struct FractionControls {
    QWidget* frame = nullptr; // the frame whose width and height the fraction is centred in
    QLabel* output = nullptr;
    QLabel* input = nullptr;
    QLabel* numerator = nullptr;
    QLabel* denominator = nullptr;
    QFrame* bar = nullptr;
};
// Places the fraction by procdesign::placeFraction with the designer's options.
void placeFraction(const FractionControls& c, double centredShare, bool equalWidthsKeepPlaces);

struct EquationControls {
    std::array<QWidget*, procdesign::kTimeElementCount> el{}; // labels and picture panels by TimeElement
    QFrame* leadLine = nullptr;
};
// Writes the coefficient and input captions and shows or hides the terms.
void showTimeTerms(const EquationControls& c, const procdesign::TimeTerms& terms);
// Sizes the labels to their captions, draws the derivative pictures (when given) and places the equation in a
// frame of F x H twips.
void placeEquation(const EquationControls& c, double F, double H, const std::array<double, 3>& coefficients,
                   const std::optional<std::array<int, 4>>& pictures, double secondRowLift);

} // namespace corvane::designers
