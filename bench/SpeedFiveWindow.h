#pragma once
// The simulation windows as the window benchmarks open them, and the two-loop DMC put into one of them.
#include "Controller.h"
#include "Process.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "TwoLoopDMC.h"

#include <memory>

namespace corvane::bench {

// Program state as at start-up, the process and controller modules reset with the DMC link in place, execution
// speed 5 (no pacing pause), the window loaded, sized as at launch and shown (offscreen).
template <typename Window> std::unique_ptr<Window> openAtSpeedFive() {
    ResetProgramState();
    Process::resetModuleState();
    Controller1().resetModuleState();
    Controller2().resetModuleState();
    QDMCControlLaw::resetModuleState();
    QDMCControlLaw::InstallDMCLink();
    shell().ExecutionSpeed = 5.0;
    auto w = std::make_unique<Window>();
    w->Form_Load();
    w->resize(725, 491);
    w->show();
    return w;
}

// One DMC for both loops of the 2x2 process through loop 1's controller record, every limit on (the benchmarks'
// two-loop DMC and model), at the horizons given.
inline void loadTwoLoopDMCIntoLoopOne(int P = 22, int M = 6) {
    setTwoLoopModel(PK::CustomMimo);
    ControllerArray a("DMC record");
    Controller1().SaveControllerState(a);
    setTwoLoopConstrainedDMC(a, P, M);
    Controller1().LoadControllerState(a);
}

} // namespace corvane::bench
