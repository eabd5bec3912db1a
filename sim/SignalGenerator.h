#pragma once
// The compiled-in forcing-signal definitions of every simulation window, where the table goes next, and where each
// set-point signal keeps its time.
#include "ProcessStateRecord.h"

#include <functional>

namespace corvane::SignalGenerator {

// Fills the shared SignalSettings with the default definitions around the given start values (every signal in
// mode 0, ramps towards the upper limits read from ProcessState) and hands the table to the module that runs
// the present process kind (element 0): Process::SetSignals, or the hand-off installed for kinds 6, 8, 9, 10.
// The window must have initialised its model first, since signal 1 is converted with the model's CO range.
void SetSignalDefaults(double CO1Start, double D1Start, double SP1Start, double CO2Start, double SP2Start,
                       double D2Start);

// The modules and libraries that take the table for the processes that do not run in the Process module:
// kind 6 the distillation column, kind 8 the 2x2 custom process, kind 9 the multi-tank process, kind 10 the
// furnace. Each connects here; a kind without one takes no table.
using SignalHandOff = std::function<void(SignalTable& SignalSettings)>;
// Installs the hand-off of kind 6, 8, 9 or 10 (other kinds go to Process::SetSignals and are refused here) and
// returns the one it replaces; an empty function removes it.
SignalHandOff setSignalHandOff(int kind, SignalHandOff handOff);

// Hands the table to the module that runs process kind `kind`: the installed hand-off of kind 6, 8, 9 or 10 (none
// installed: nothing), Process::SetSignals for every other kind.
void handOver(int kind, SignalTable& table);

// The elapsed time of the forcing signal on set point j (1 or 2) of process kind `kind`, from the module that runs
// that signal: the time at which the signal's next integration step evaluates its sine, in that module's time unit
// (the column, the 2x2 library and the multi-tank keep their own signals; the furnace its own; every other kind's
// set-point signals run in the Process module on SPSignalTime1 and SPSignalTime2). The DMC predicts a set point that
// a signal drives from this time, whichever window runs it.
double setPointSignalTime(int kind, int j);

} // namespace corvane::SignalGenerator
