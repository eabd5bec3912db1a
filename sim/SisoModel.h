#pragma once
// The single-loop custom process (kind 7, also run for kind 0): a process channel from CO1 to PV1 and a
// disturbance channel from D1 to PV1 whose outputs add, each a transfer function of one of four forms with
// optional lead, dead time and integrator, the scheduled forms over three operating levels. The model travels as
// one SisoModelRecord (45 x 4):
//   (1,1), (1,2)            form code of the process and of the disturbance channel
//   (2,1..3), (3,1..3)      schedule basis (PV of the low, middle, high level) of the process / disturbance channel
//   (4..6, 1), (4..6, 2), (4..6, 3)   minimum, maximum and start-up value of PV, CO and D
//   rows 8-34, columns 1-2  the nine parameters of level L in row 8 + 9 (L - 1) + (n - 1): K, T1, T2, T3, TD, TL,
//                           P, zeta, Tu (n = 1 ... 9)
//   (35,1), (35,2)          integrator flag: 1 integrating, 0 self-regulating
//   row 7, rows 36-45, column 4, column 3 outside rows 2-6: not used
#include "ControllerRecords.h"
#include "Process.h"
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
    // Entry (r - 7, c) holds cell (r, c) of rows 8-35: entries 1-27 the level parameters, entry 28 the flag.
    Record<28, 2> SisoParameters{"SisoParameters"};
    // Entry (i, j) holds cell (i + 3, j): rows minimum, maximum, start-up value; columns PV, CO, D.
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
