/*
 * Owns the four shared state objects, each built on its accessor's first call, whatever the
 * static-initialisation order across files.
 */
#include "ProgramState.h"

namespace corvane {

ShellState& shell() {
    static ShellState s;
    return s;
}
RunState& run() {
    static RunState s;
    return s;
}
ControllersState& controllers() {
    static ControllersState s;
    return s;
}
DesignToolsState& designTools() {
    static DesignToolsState s;
    return s;
}

} // namespace corvane
