#pragma once
// The integration step of the single-loop custom process window: both channels of the model as the process module
// holds them, offered to the shared step ladder with the window's factors (2 % cut, 2 % of an underdamped level's
// shorter time, 0.02 for a zero solution-method fraction, 0.00001 for a candidate below the ladder), and the
// model as the step leaves it: dead times on the step's grid, the time constants of each level ordered, the small
// lags of the upper levels dropped. Qt-free.
#include "ControllerRecords.h"

namespace corvane::customstep {

// The step for the model: the smallest offer of the two channels on the ladder; the present step when neither
// channel offers one.
double ComputeIntegrationStep(const SisoModelRecord& model, double fraction, double presentStep);

struct StepAndModel {
    double step = 0.0;
    // The model as read with its dead times on the grid (the window's copy of the model in force).
    SisoModelRecord current{"CurrentModel"};
    // The same with each level's time constants ordered and the upper levels' small lags dropped: what the process
    // module runs.
    SisoModelRecord loaded{"SisoModel"};
    // The module needs the model again: a dead time moved or a time constant was reordered or dropped.
    bool reload = false;
};
StepAndModel integrationStepAndModel(const SisoModelRecord& model, double fraction, double presentStep);

} // namespace corvane::customstep
