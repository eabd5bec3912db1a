#include "Modules.h"

#include "Launcher.h"
#include "frmFacade.h"
#include "procGDT.h"

namespace corvane {

// One registration per module window that exists. A module without one has its menu item and button
// disabled in the main window.
void registerModules(Launcher& launcher) {
    registerMain(launcher);
    registerGDT(launcher);
}

} // namespace corvane
