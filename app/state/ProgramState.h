#pragma once
// The program's shared globals, one struct per owner, each reached through an accessor that returns a
// function-local static. Plain data only.
#include <string>

namespace corvane {

// Program shell: keep and implement-pending flags, execution speed, file paths, entry-error flag.
struct ShellState {
    // Set by the model dialogs' entry protocol whenever it refuses an entry (-1 true, 0 false); never cleared
    // by the protocol itself.
    short InputErrorFlag = 0;
};

// The running simulation.
struct RunState {};

// Stored controller arrays, custom-process models and DMC values.
struct ControllersState {};

// Data and results of the design tools.
struct DesignToolsState {};

ShellState& shell();
RunState& run();
ControllersState& controllers();
DesignToolsState& designTools();

// Value-initialises every struct. Tests call it before each test, so every test starts from the same state.
void ResetProgramState();

} // namespace corvane
