#pragma once
// Helpers shared by the DMC module's source files.
#include "ProcessKinds.h"
#include "QDMCControlLaw.h"

namespace corvane::QDMCControlLaw {

// Element 0 of ProcessState rounded to the nearest integer (0 when it is not a number or beyond an int).
int processKind();
// A count of the shared globals limited to the 0..2 the storage holds.
int countInUse(short count);
QPSolver qpSolver();
void showIndicator(short pictureId);

} // namespace corvane::QDMCControlLaw
