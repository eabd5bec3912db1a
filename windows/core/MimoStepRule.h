#pragma once
// The integration step of the 2x2 custom process window, chosen from the six channels of the model that the 2x2
// library holds: integrating substitutes for lag-free channels, the overdamped and underdamped step bases with the
// windows' factors, the fastest channel on the step ladder, the dead times snapped to the new step, negligible
// lags of the upper schedule levels dropped. The window keeps the model as read (dead times snapped) and hands
// the library a model back only when the rule changed one of its times. Qt-free.
#include "ControllerRecords.h"

#include <functional>

namespace corvane::mimostep {

// The library's model exchange (GETMIMO and SETMIMO by default); tests count the calls.
struct ModelLibrary {
    std::function<void(MimoModelRecord&)> get;
    std::function<void(MimoModelRecord&)> set;
};
ModelLibrary libraryModel();

struct StepResult {
    double step = 0.0;       // the new integration step (the present one when no channel offers a step)
    bool handedBack = false; // the library was given the changed model
};

// Reads the library's model, computes the step, writes the window's copy into `current` and hands a changed
// model back. fraction: the solution-method fraction (0 counts as 0.02); presentStep: element 4 now.
StepResult ComputeIntegrationStep(MimoModelRecord& current, double fraction, double presentStep,
                                  const ModelLibrary& library);

} // namespace corvane::mimostep
