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
    case PK::GravityTanks:
    case PK::PumpedTank:
        return TankModel;
    case PK::HeatExchanger:
        return HeatExchangerModel;
    case PK::Reactor:
    case PK::CascadeReactor:
        return ReactorModel;
    case PK::CustomSiso: // kind 0 runs it too
        return StepCustomProcess;
    default:
        return {};
    }
}

} // namespace corvane::Process::internal
