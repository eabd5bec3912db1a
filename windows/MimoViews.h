#pragma once
// What the two views of the 2x2 custom process (the model view procMimo and the strip-chart view frmMimoStrip)
// show alike: the controls of the value refresh, which both views carry under the same names, and the one refresh
// that writes the clock, the values and the alarm colours into every view given.
#include "MimoDiagram.h"

#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace corvane {
class SchematicBoard;
}
namespace corvane::kit {
class TwPlan;
}

namespace corvane::mimoviews {

// The pictures both views' block diagrams carry: the controller discs and the six model blocks' pictures, and
// the comparators, junctions, arrows, set-point arrows and line-jump marks on their panels (each panel's place in
// `plan` takes its picture's size). The discs take their size of 572.4 twips square.
void drawDiagramPictures(QWidget& view, kit::TwPlan& plan);
// Puts the board's controls named in the arrangement at its places (through `plan`) and the board's lines at its
// ends and styles; the model blocks stay above the wires that end inside them.
void applyDiagram(const mimodiagram::Diagram& d, SchematicBoard& board, kit::TwPlan& plan);

// The refresh's controls of one view, found once by their names.
struct ValueControls {
    QLabel* lblClock = nullptr;
    QLabel* lblY1 = nullptr;
    QLabel* lblY2 = nullptr;
    QLineEdit* txtU1 = nullptr;
    QLineEdit* txtDist1 = nullptr;
    QLineEdit* txtSetPoint1 = nullptr;
    QLineEdit* txtSetpointDMC1 = nullptr;
    QLineEdit* txtU2 = nullptr;
    QLineEdit* txtDist2 = nullptr;
    QLineEdit* txtSetPoint2 = nullptr;
    QLineEdit* txtSetpointDMC2 = nullptr;
};
ValueControls valueControlsOf(const QWidget& view);

// The clock text: the time since the last clock reset in time units, whole units for integration steps of 0.05 and
// more, one decimal from 0.005, and `finePattern` below (the views differ there).
QString clockText(double time, double clockOffset, double integrationStep, const char* finePattern);

// Writes, in this order and each into every view before the next: the clock, PV1, CO1, D1, SP1 (the set-point box,
// then the DMC one), PV2, CO2, D2, SP2, then the alarm colours of PV1 and PV2. Values in one decimal, the boxes
// right-aligned in 8 characters. Null views are left out.
void showValues(const std::vector<const ValueControls*>& views, const char* fineClockPattern);

} // namespace corvane::mimoviews
