#pragma once
// Helpers shared by the DMC module's source files.
#include "QDMCControlLaw.h"

namespace corvane::QDMCControlLaw {

// Element 0 of ProcessState rounded to the nearest integer (0 when it is not a number or beyond an int).
int processKind();
// The case studies and the furnace run their clock in seconds while the model table holds minutes; the column,
// the custom processes and the multi-tank process (kinds 6-9) use one time unit throughout.
bool secondsBasedKind(int kind);
// A count of the shared globals limited to the 0..2 the storage holds.
int countInUse(short count);
QPSolver qpSolver();
void showIndicator(short pictureId);

} // namespace corvane::QDMCControlLaw
