#pragma once
// The integration step of the single-loop custom process window: both channels of the model as the process module
// holds them, offered to the shared step ladder with the window's factors (2 % cut, 2 % of an underdamped level's
// shorter time, 0.02 for a zero solution-method fraction). Qt-free.
#include "ControllerRecords.h"

namespace corvane::customstep {

// The step for the model: the smallest offer of the two channels on the ladder; the present step when neither
// channel offers one (or the combined candidate lies below the ladder).
double ComputeIntegrationStep(const SisoModelRecord& model, double fraction, double presentStep);

} // namespace corvane::customstep
