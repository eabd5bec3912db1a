#pragma once
// Shared inside the process module only: its kept signals and the models that come with the program.
#include "Process.h"

namespace corvane::Process::internal {

// Signal r (1 to 4) as kept by the module, writable.
KeptSignal& keptSignalMutable(int r);
// Puts the kept signals and the random source back as at program start.
void resetSignals();

// The model the program brings for a kind (1 to 5, 7), or an empty function.
ModelStep builtInModel(int kind);

// The largest kind a model can be installed for.
inline constexpr int kMaxModelKind = 7;

} // namespace corvane::Process::internal
