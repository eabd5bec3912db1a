#pragma once
// The single-loop custom process (kind 7, also run for kind 0): a process channel from CO1 to PV1 and a
// disturbance channel from D1 to PV1 whose outputs add, each a transfer function of one of four forms with
// optional lead, dead time and integrator, the scheduled forms over three operating levels. The model travels as
// one SisoModelRecord, laid out as SisoModelLayout.h names it.
#include "ControllerRecords.h"
#include "Process.h"
#include "SisoModelLayout.h"
#include "TransferFunctionStepper.h"

#include <array>

namespace corvane::Process {

// The custom process's dead-time ring: positions 0 to 5000.
inline constexpr int kSisoRingLength = 5000;
using SisoChannelState = TransferFunctionState<kSisoRingLength>;

// One channel of the custom process: the stepper state and the parameters as scheduled at the last step.
struct SisoChannel {
    SisoChannelState State;
    double T1 = 0.0, T2 = 0.0, T3 = 0.0, TD = 0.0, TL = 0.0, P = 0.0, zeta = 0.0, Tu = 0.0;
};

// The module's working copy of the custom model and the state of its two channels.
struct CustomProcessState {
    double ProcessForm = 0.0;
    double DisturbanceForm = 0.0;
    std::array<double, 3> ProcessBasis{};
    std::array<double, 3> DisturbanceBasis{};
    // Entry (r - SM::FirstLevelRow + 1, c) holds cell (r, c) of the channel rows: the level parameters, then the
    // integrator flag.
    Record<SM::ChannelRows, SM::Channels> SisoParameters{"SisoParameters"};
    // Entry (r - SM::MinRow + 1, j) holds cell (r, j): rows minimum, maximum, start-up value; columns PV, CO, D.
    Record<3, 3> SisoRanges{"SisoRanges"};
    SisoChannel ProcessChannel;
    SisoChannel DisturbanceChannel;
    // Process output + disturbance output - PV start-up value at the last step: the operating point of the
    // schedules.
    double NoiseFreePV = 0.0;
};

// The custom process as it stands (tests and diagnostics).
const CustomProcessState& customProcess();

// Loads a model into the module: forms, bases, parameters, ranges (and with them the CO, D and SP limits the
// frame publishes), the level-1 dead times in steps of the working IntegrationStep (1.0 when that is not
// positive), and refills both dead-time rings with the output each channel delivers now, so a redesign during
// a run continues without a jump. Level states and ring positions continue.
void SetSisoModel(const SisoModelRecord& SisoModel);
// Writes the module's model into rows 1-6 and 8-35 of columns 1-2 and rows 2-6 of column 3; every other cell
// keeps its value.
void GetSisoModel(SisoModelRecord& SisoModel);
// The model step of kind 7 (and 0): one step when the working SimTime is positive, else the initialisation.
void StepCustomProcess(WorkingCopies& w);
// The process kind's stepper with the custom process's ring.
inline void StepTransferFunction(SisoChannelState& s, double u, double u_prev, const TransferFunctionParameters& p) {
    corvane::StepTransferFunction(s, u, u_prev, p);
}

namespace internal {
// Puts the custom model and its channels back as at program start.
void resetCustomProcess();
} // namespace internal

} // namespace corvane::Process
