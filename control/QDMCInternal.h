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
// The rows (4n + 2q) and columns (n, at least 1) of the quadratic program of the model's moves.
int constraintRows(const Model& m);
int moveColumns(const Model& m);
// Makes the move's working store of the quadratic program for the model, zeroed: Q and b sized to the program.
// Called when a design is applied, so that no control sample has to make it.
void MakeWorkingStore(const Model& m, MoveData& mv);
void showIndicator(short pictureId);

} // namespace corvane::QDMCControlLaw
