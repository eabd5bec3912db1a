#include "Modules.h"

#include "Launcher.h"
#include "ZarPlot.h"
#include "frmFacade.h"
#include "frmGraphicalIntFit.h"
#include "frmLabelData.h"
#include "frmMimoStrip.h"
#include "frmZarkin.h"
#include "procCSTR.h"
#include "procDAP.h"
#include "procDistillation.h"
#include "procFourTanksProc.h"
#include "procFurnace.h"
#include "procGDT.h"
#include "procHeatEx.h"
#include "procMimo.h"
#include "procPumpTank.h"

namespace corvane {

// One registration per module window that exists. A module without one has its menu item and button
// disabled in the main window.
void registerModules(Launcher& launcher) {
    registerMain(launcher);
    registerGDT(launcher);
    registerHeatEx(launcher);
    registerPumpTank(launcher);
    registerDAP(launcher);
    registerDistillation(launcher);
    registerFourTanks(launcher);
    registerCSTR(launcher);
    registerFurnace(launcher);
    registerDesignTools(launcher);
    registerGraphicalIntFit(launcher);
    registerMimo(launcher);
    registerMimoStrip(launcher);
    // The main window's unload releases the plot window when one exists.
    launcher.addMainUnloadStep([] { plot::releaseZarPlot(); });
    // ... and the design tools' labelling window.
    launcher.addMainUnloadStep([] { releaseLabelData(); });
}

} // namespace corvane
