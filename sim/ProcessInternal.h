#pragma once
// Shared inside the process module only: its kept signals and the models that come with the program.
#include "Process.h"
#include "ProcessKinds.h"

namespace corvane::Process::internal {

// Signal r (1 to 4) as kept by the module, writable.
KeptSignal& keptSignalMutable(int r);
// Puts the kept signals and the random source back as at program start.
void resetSignals();

// The model the program brings for a kind the Process module steps, or an empty function.
ModelStep builtInModel(int kind);

// The largest kind a model can be installed for.
inline constexpr int kMaxModelKind = PK::CustomSiso;

} // namespace corvane::Process::internal
