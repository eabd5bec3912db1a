#pragma once
// The equation panel of the custom processes' model views: a framed heading, "PV =" left of a fraction
// (numerator over a divider over denominator) with the input at its right, or a two-line notice for a schedule
// model. Built once per panel; show() fills it from one model level.
#include "EquationText.h"
#include "Twips.h"

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace corvane {

struct EquationFrame {
    QFrame* frame = nullptr;
    QLabel* HelperTitle = nullptr;
    QLabel* Title = nullptr;
    QLabel* lblLHS = nullptr;
    QLabel* Numerator = nullptr;
    QLabel* Denominator = nullptr;
    QLabel* lblRHS = nullptr;
    QFrame* Divider = nullptr;

    // The panel Index on parent at r (hidden until the window shows it); rhsWidth: the input label's width.
    static EquationFrame build(QWidget* parent, int Index, const TwRect& r, double rhsWidth = 360);
    // A linear form shows the fraction, a schedule form the notice; any other form code leaves the fraction and
    // the notice as they are. The input and the heading are set in every case.
    void show(const equation::Params& p, const QString& input, const QString& heading);
};

} // namespace corvane
