#pragma once
// One model step of the processes that run in a library of their own, for the windows' ticks: the distillation
// column (process kind 6) and the 2 x 2 custom process (kind 8). Both step the state record in place, or initialise
// their model when the time element is 0, and advance the time by the integration step.
#include "ProcessStateRecord.h"

namespace corvane::OwnModelSteps {

// The column library's step on the record.
void StepColumn(ProcessStateRecord& ProcessState);
// The 2 x 2 library's step on the record; the controller types of loops 1 and 2 (0 manual) go with it.
void StepTwoByTwo(ProcessStateRecord& ProcessState, short type1, short type2);

} // namespace corvane::OwnModelSteps
