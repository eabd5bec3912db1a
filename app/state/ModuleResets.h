#pragma once
// Modules that keep state of their own beside the program state (a process's working copies and signals, a
// controller's memory, a dialog's working values and open window) put it back to its start with their own
// reset. Each module registers its reset when its state is first made; ResetProgramState() then runs every
// registered reset, so that a fresh start puts back every module that has been used, without the caller
// knowing or linking the modules. Registration is an explicit call from the state's accessor (not a static
// object, which the linker would drop from a static library).
namespace corvane {

using ModuleReset = void (*)();

// Adds a reset; a reset already registered is not added again. Returns true, so that an accessor can register
// once through the initializer of a function-local static.
bool registerModuleReset(ModuleReset reset);

// Runs every registered reset, in the order they were registered.
void resetRegisteredModules();

} // namespace corvane
