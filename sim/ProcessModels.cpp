// The process models that come with the program, by kind. The frame installs them at start; a test or a later
// call of setModel may replace any of them.
#include "HeatExchangerModel.h"
#include "ProcessInternal.h"
#include "ReactorModel.h"
#include "SisoModel.h"
#include "TankModel.h"

namespace corvane::Process::internal {

ModelStep builtInModel(int kind) {
    switch (kind) {
    // 1, 2: tank models; 3: heat exchanger; 4, 5: jacketed reactor; 7: custom single-loop model.
    case 1:
    case 2:
        return TankModel;
    case 3:
        return HeatExchangerModel;
    case 4:
    case 5:
        return ReactorModel;
    case 7: // kind 0 runs it too
        return StepCustomProcess;
    default:
        return {};
    }
}

} // namespace corvane::Process::internal
