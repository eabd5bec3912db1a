// Compiled-in controller settings of the case-study windows and their DMC step-response models. Each window
// has one table of the cells (row, column) of its stored controller array(s); cells not listed are 0. Times
// are in the window's process time unit (seconds in the single-loop case studies); the DMCParam times are in
// minutes for process kinds 1-5 and 10 and in the process's own unit for kinds 6 and 9.
#include "DefaultTables.h"
#include "ProgramState.h"
#include "StartupDefaults.h"

namespace corvane::Startup {

using detail::Cell;
using detail::CellPair;
using detail::derivedAt;
using detail::DMCDefault;
using detail::highLevel;
using detail::kNoSampledData;
using detail::kNotWritten;
using detail::lowLevel;
using detail::middleLevel;

namespace {

// clang-format off

// ---- Gravity drained tanks (process kind 1) ----

constexpr Cell kGDTController[] = {
    {CA::Action, 0},                              // action: reverse
    {CA::Gain, 4}, {CA::ResetTime, 240},          // Kc, Ti
    {CA::ControllerType, 0},                      // type: manual mode
    {CA::IntegralMode, 1},                        // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1},                       // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1},                        // derivative filter: off
    {CA::ScheduleSwitch, 1},                      // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 3},          // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 3},
    {lowLevel(CA::ScheduleResetRow), 120},
    {middleLevel(CA::ScheduleBasisRow), 4},       // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 4},
    {middleLevel(CA::ScheduleResetRow), 180},
    {highLevel(CA::ScheduleBasisRow), 5},         // schedule, high level
    {highLevel(CA::ScheduleGainRow), 5},
    {highLevel(CA::ScheduleResetRow), 240},
    {CA::FeedForwardForm, 1},                     // feed-forward form: dynamic
    {CA::ProcessGain, 2},                         // process model: gain, time constant, dead time
    {CA::ProcessTau1, 120},
    {CA::ProcessDeadTime, 0},
    {CA::DMCSampleTime, 24},                      // DMC sample time
    {CA::DisturbanceGain, -2},                    // disturbance model: gain, time constant, dead time
    {CA::DisturbanceTau1, 120},
    {CA::DisturbanceDeadTime, 0},
    {CA::ModelHorizon, 22}, {CA::PredictionHorizon, 22}, {CA::ControlHorizon, 6}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 0.0025}, // DMC move suppression of CO1
    {CA::dmc(CA::LargestMoveRow, 1), 10},         // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10},
    {CA::dmc(CA::LargestOutputRow, 1), 100}, {CA::dmc(CA::SmallestOutputRow, 1), 0}, // DMC upper and lower limit of CO1
    {CA::dmc(CA::LargestCVRow, 1), 9}, {CA::dmc(CA::SmallestCVRow, 1), 1}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::FirstRankRow, 1), 3},            // DMC priorities: moves, CO limits, PV limits
    {CA::dmc(CA::FirstRankRow + 1, 1), 2},
    {CA::dmc(CA::LastRankRow, 1), 1},
};
constexpr DMCDefault kGDTDMC[] = {
    // CO, PV, gain, T1, T2, dead time, natural period, damping, integrator
    {1, 1, 0.13, 1.64, kNotWritten, 0.73, 1.64, 0.5, kNotWritten},
};

// ---- Heat exchanger (process kind 3) ----

constexpr Cell kHeatExController[] = {
    {CA::Action, 1},                              // action: direct
    {CA::Gain, 2}, {CA::ResetTime, 120},          // Kc, Ti
    {CA::ControllerType, 0},                      // type: manual mode
    {CA::IntegralMode, 1},                        // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1},                       // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1},                        // derivative filter: off
    {CA::ScheduleSwitch, 1},                      // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 130},        // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 3},
    {lowLevel(CA::ScheduleResetRow), 60},
    {middleLevel(CA::ScheduleBasisRow), 145},     // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 2},
    {middleLevel(CA::ScheduleResetRow), 120},
    {highLevel(CA::ScheduleBasisRow), 160},       // schedule, high level
    {highLevel(CA::ScheduleGainRow), 1},
    {highLevel(CA::ScheduleResetRow), 180},
    {CA::FeedForwardForm, 1},                     // feed-forward form: dynamic
    {CA::ProcessGain, -1},                        // process model: gain, time constant, dead time
    {CA::ProcessTau1, 60},
    {CA::ProcessDeadTime, 60},
    {CA::DMCSampleTime, 24},                      // DMC sample time
    {CA::DisturbanceGain, -1},                    // disturbance model: gain, time constant, dead time
    {CA::DisturbanceTau1, 60},
    {CA::DisturbanceDeadTime, 60},
    {CA::ModelHorizon, 16}, {CA::PredictionHorizon, 16}, {CA::ControlHorizon, 5}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 0.0352}, // DMC move suppression of CO1
    {CA::dmc(CA::LargestMoveRow, 1), 10},         // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10},
    {CA::dmc(CA::LargestOutputRow, 1), 100}, {CA::dmc(CA::SmallestOutputRow, 1), 0}, // DMC upper and lower limit of CO1
    {CA::dmc(CA::LargestCVRow, 1), 200}, {CA::dmc(CA::SmallestCVRow, 1), 130}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::FirstRankRow, 1), 3},            // DMC priorities: moves, CO limits, PV limits
    {CA::dmc(CA::FirstRankRow + 1, 1), 2},
    {CA::dmc(CA::LastRankRow, 1), 1},
};
constexpr DMCDefault kHeatExDMC[] = {
    {1, 1, -0.6226, 1.05, kNotWritten, 0.851, 1.05, 0.5, kNotWritten},
};

// ---- Pumped tank (process kind 2, an integrating level) ----

constexpr Cell kPumpTankController[] = {
    {CA::Action, 1},                             // action: direct
    {CA::Gain, 20}, {CA::ResetTime, 1200},       // Kc, Ti
    {CA::ControllerType, 0},                     // type: manual mode
    {CA::IntegralMode, 1},                       // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1},                      // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1},                       // derivative filter: off
    {CA::ScheduleSwitch, 1},                     // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 3},         // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 20},
    {lowLevel(CA::ScheduleResetRow), 1200},
    {middleLevel(CA::ScheduleBasisRow), 4},      // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 22},
    {middleLevel(CA::ScheduleResetRow), 1200},
    {highLevel(CA::ScheduleBasisRow), 5},        // schedule, high level
    {highLevel(CA::ScheduleGainRow), 24},
    {highLevel(CA::ScheduleResetRow), 1200},
    {CA::FeedForwardForm, 1},                    // feed-forward form: dynamic
    {CA::ProcessGain, -1},                       // process model: gain, time constant, dead time
    {CA::ProcessTau1, 60},
    {CA::ProcessDeadTime, 0},
    {CA::DMCSampleTime, 4},                      // DMC sample time
    {CA::DisturbanceGain, 1},                    // disturbance model: gain, time constant, dead time
    {CA::DisturbanceTau1, 60},
    {CA::DisturbanceDeadTime, 0},
    {CA::ModelHorizon, 79}, {CA::PredictionHorizon, 79}, {CA::ControlHorizon, 18}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 0.811}, // DMC move suppression of CO1
    {CA::dmc(CA::LargestMoveRow, 1), 10},        // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10},
    {CA::dmc(CA::LargestOutputRow, 1), 100}, {CA::dmc(CA::SmallestOutputRow, 1), 0}, // DMC upper and lower limit of CO1
    {CA::dmc(CA::LargestCVRow, 1), 9}, {CA::dmc(CA::SmallestCVRow, 1), 1}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::FirstRankRow, 1), 3},           // DMC priorities: moves, CO limits, PV limits
    {CA::dmc(CA::FirstRankRow + 1, 1), 2},
    {CA::dmc(CA::LastRankRow, 1), 1},
};
constexpr DMCDefault kPumpTankDMC[] = {
    {1, 1, -0.024, 1.02, kNotWritten, 0.14, 55.35, 0.5, 1.0},
};

// ---- Jacketed reactor, single loop (process kind 4) ----

constexpr Cell kCSTRController[] = {
    {CA::Action, 1},                              // action: direct
    {CA::Gain, 4}, {CA::ResetTime, 240},          // Kc, Ti
    {CA::ControllerType, 0},                      // type: manual mode
    {CA::IntegralMode, 1},                        // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1},                       // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1},                        // derivative filter: off
    {CA::ScheduleSwitch, 1},                      // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 90},         // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 5},
    {lowLevel(CA::ScheduleResetRow), 240},
    {middleLevel(CA::ScheduleBasisRow), 92},      // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 4},
    {middleLevel(CA::ScheduleResetRow), 180},
    {highLevel(CA::ScheduleBasisRow), 94},        // schedule, high level
    {highLevel(CA::ScheduleGainRow), 3},
    {highLevel(CA::ScheduleResetRow), 120},
    {CA::FeedForwardForm, 1},                     // feed-forward form: dynamic
    {CA::ProcessGain, -1},                        // process model: gain, time constant, dead time
    {CA::ProcessTau1, 60},
    {CA::ProcessDeadTime, 60},
    {CA::DMCSampleTime, 24},                      // DMC sample time
    {CA::DisturbanceGain, 1},                     // disturbance model: gain, time constant, dead time
    {CA::DisturbanceTau1, 60},
    {CA::DisturbanceDeadTime, 60},
    {CA::ModelHorizon, 29}, {CA::PredictionHorizon, 29}, {CA::ControlHorizon, 7}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 0.0337}, // DMC move suppression of CO1
    {CA::dmc(CA::LargestMoveRow, 1), 10},         // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10},
    {CA::dmc(CA::LargestOutputRow, 1), 100}, {CA::dmc(CA::SmallestOutputRow, 1), 0}, // DMC upper and lower limit of CO1
    {CA::dmc(CA::LargestCVRow, 1), 110}, {CA::dmc(CA::SmallestCVRow, 1), 80}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::FirstRankRow, 1), 3},            // DMC priorities: moves, CO limits, PV limits
    {CA::dmc(CA::FirstRankRow + 1, 1), 2},
    {CA::dmc(CA::LastRankRow, 1), 1},
};
constexpr DMCDefault kCSTRDMC[] = {
    {1, 1, -0.37, 2.2, kNotWritten, 0.72, 2.2, 0.5, kNotWritten},
};

// ---- Jacketed reactor in cascade (process kind 5): outer (primary) and inner (secondary) loop ----
// The inner loop has no DMC setting and DMC sample time 0.

constexpr CellPair kCascadeControllers[] = {
    // cell, primary, secondary
    {CA::Action, 0, 1},                              // action: primary reverse, secondary direct
    {CA::Gain, 2, 5},                                // Kc
    {CA::ResetTime, 180, 300},                       // Ti
    {CA::ControllerType, 0, 0},                      // type: manual mode
    {CA::IntegralMode, 1, 1},                        // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1, 1},                       // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1, 1},                        // derivative filter: off
    {CA::ScheduleSwitch, 1, 1},                      // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 90, 70},        // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 1, 6},
    {lowLevel(CA::ScheduleResetRow), 120, 300},
    {middleLevel(CA::ScheduleBasisRow), 92, 78.6},   // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 2, 5},
    {middleLevel(CA::ScheduleResetRow), 180, 240},
    {highLevel(CA::ScheduleBasisRow), 94, 85},       // schedule, high level
    {highLevel(CA::ScheduleGainRow), 3, 4},
    {highLevel(CA::ScheduleResetRow), 240, 180},
    {CA::FeedForwardForm, 1, 1},                     // feed-forward form: dynamic
    {CA::ProcessGain, 2, -0.4},                      // process model: gain, time constant, dead time
    {CA::ProcessTau1, 60, 126},
    {CA::ProcessDeadTime, 60, 12},
    {CA::DMCSampleTime, 18, 0},                      // DMC sample time
    {CA::DisturbanceGain, 1, 0.9},                   // disturbance model: gain, time constant, dead time
    {CA::DisturbanceTau1, 120, 156},
    {CA::DisturbanceDeadTime, 60, 30},
    {CA::ModelHorizon, 13, 0}, {CA::PredictionHorizon, 13, 0}, {CA::ControlHorizon, 4, 0}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 0.0277, 0}, // DMC move suppression of CO1
    {CA::dmc(CA::LargestMoveRow, 1), 10, 0},         // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10, 0},
    {CA::dmc(CA::LargestOutputRow, 1), 100, 0},      // DMC upper and lower limit of CO1
    {CA::dmc(CA::SmallestOutputRow, 1), 0, 0},
    {CA::dmc(CA::LargestCVRow, 1), 110, 0}, {CA::dmc(CA::SmallestCVRow, 1), 80, 0}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::FirstRankRow, 1), 3, 0},            // DMC priorities: moves, CO limits, PV limits
    {CA::dmc(CA::FirstRankRow + 1, 1), 2, 0},
    {CA::dmc(CA::LastRankRow, 1), 1, 0},
};
constexpr DMCDefault kCascadeDMC[] = {
    {1, 1, 0.66, 0.68, kNotWritten, 0.57, 0.68, 0.5, kNotWritten},
};

// ---- Furnace (process kind 10): temperature loop and the furnace's own second-loop controller ----
// Loop 2 is a PI setting with bias 15 and the furnace's controller type 6; it gets no sampled-data
// coefficients and no DMC values. Loop 1 has a single-loop DMC setting in column 6 only.

constexpr CellPair kFurnaceControllers[] = {
    // cell, loop 1, loop 2
    {CA::Action, 0, 0},          // action: reverse
    {CA::Bias, 0, 15},           // bias
    {CA::Gain, 0.1, 25},         // Kc
    {CA::ResetTime, 1200, 30},   // Ti
    {CA::ControllerType, 0, 6},  // type: manual mode; loop 2 the furnace's own kind
    {CA::IntegralMode, 1, 1},    // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1, 1},   // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1, 1},    // derivative filter: off
    {CA::ScheduleSwitch, 1, 1},  // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 190, 0}, // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 0.1, 0},
    {lowLevel(CA::ScheduleResetRow), 1200, 0},
    {middleLevel(CA::ScheduleBasisRow), 210, 0}, // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 0.5, 0},
    {middleLevel(CA::ScheduleResetRow), 1200, 0},
    {highLevel(CA::ScheduleBasisRow), 230, 0}, // schedule, high level
    {highLevel(CA::ScheduleGainRow), 1, 0},
    {highLevel(CA::ScheduleResetRow), 1200, 0},
    {CA::FeedForwardForm, 1, 1}, // feed-forward form: dynamic
    {CA::ProcessGain, 1, 0},     // process model: gain, time constant, dead time
    {CA::ProcessTau1, 1200, 0},
    {CA::ProcessDeadTime, 0, 0},
    {CA::DMCSampleTime, 120, 0}, // DMC sample time
    {CA::DisturbanceGain, -1, 0}, // disturbance model: gain, time constant, dead time
    {CA::DisturbanceTau1, 1200, 0},
    {CA::DisturbanceDeadTime, 0, 0},
    {CA::ModelHorizon, 25, 0}, {CA::PredictionHorizon, 25, 0}, {CA::ControlHorizon, 6, 0}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 143, 0}, // DMC move suppression of CO1, CO2
    {CA::dmc(CA::MoveSuppressionRow, 2), 0, 0},
    {CA::dmc(CA::OutputWeightRow, 1), 0, 0}, {CA::dmc(CA::OutputWeightRow, 2), 0, 0}, // DMC weight of PV1, PV2
    {CA::dmc(CA::LargestMoveRow, 1), 10, 0}, // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10, 0},
    {CA::dmc(CA::LargestOutputRow, 1), 100, 0}, // DMC upper and lower limit of CO1
    {CA::dmc(CA::SmallestOutputRow, 1), 0, 0},
    {CA::dmc(CA::LargestCVRow, 1), 700, 0}, {CA::dmc(CA::SmallestCVRow, 1), 100, 0}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::FirstRankRow, 1), 3, 0}, // DMC priorities of loop 1
    {CA::dmc(CA::FirstRankRow + 1, 1), 2, 0},
    {CA::dmc(CA::LastRankRow, 1), 1, 0},
};
constexpr DMCDefault kFurnaceDMC[] = {
    {1, 1, 3.92, 9.28, 0.0, 3.53, 1200, 0, kNotWritten},
};

// ---- Distillation column (process kind 6): both arrays hold the same 2 x 2 DMC setting ----

constexpr CellPair kDistillationControllers[] = {
    // cell, loop 1, loop 2
    {CA::Action, 0, 1},            // action: loop 1 reverse, loop 2 direct
    {CA::Gain, 5, 10},             // Kc
    {CA::ResetTime, 60, 120},      // Ti
    {CA::ControllerType, 0, 0},    // type: manual mode
    {CA::IntegralMode, 1, 1},      // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1, 1},     // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1, 1},      // derivative filter: off
    {CA::ScheduleSwitch, 1, 1},    // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 90, 2}, // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 4, 10},
    {lowLevel(CA::ScheduleResetRow), 240, 120},
    {middleLevel(CA::ScheduleBasisRow), 94.5, 2.6}, // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 5, 10},
    {middleLevel(CA::ScheduleResetRow), 180, 120},
    {highLevel(CA::ScheduleBasisRow), 99, 3.1}, // schedule, high level
    {highLevel(CA::ScheduleGainRow), 6, 10},
    {highLevel(CA::ScheduleResetRow), 120, 120},
    {CA::FeedForwardForm, 1, 1},   // feed-forward form: dynamic
    {CA::ProcessGain, 2, -2},      // decoupler model: gain, time constant, dead time
    {CA::ProcessTau1, 120, 120},
    {CA::ProcessDeadTime, 120, 120},
    {CA::DMCSampleTime, 4.5, 4.5}, // DMC sample time
    {CA::DisturbanceGain, -1, 2},  // disturbance model: gain, time constant, dead time
    {CA::DisturbanceTau1, 120, 120},
    {CA::DisturbanceDeadTime, 120, 120},
    {CA::ModelHorizon, 15, 15}, {CA::PredictionHorizon, 15, 15}, {CA::ControlHorizon, 4, 4}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 0.05, 0.05}, // DMC move suppression of CO1, CO2
    {CA::dmc(CA::MoveSuppressionRow, 2), 0.1, 0.1},
    {CA::dmc(CA::OutputWeightRow, 1), 1, 1}, {CA::dmc(CA::OutputWeightRow, 2), 1, 1}, // DMC weight of PV1, PV2
    {CA::dmc(CA::LargestMoveRow, 1), 10, 10}, // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10, -10},
    {CA::dmc(CA::LargestMoveRow, 2), 10, 10}, // DMC largest and smallest move of CO2
    {CA::dmc(CA::SmallestMoveRow, 2), -10, -10},
    {CA::dmc(CA::LargestOutputRow, 1), 100, 100}, // DMC upper and lower limit of CO1
    {CA::dmc(CA::SmallestOutputRow, 1), 0, 0},
    {CA::dmc(CA::LargestOutputRow, 2), 100, 100}, // DMC upper and lower limit of CO2
    {CA::dmc(CA::SmallestOutputRow, 2), 0, 0},
    {CA::dmc(CA::LargestCVRow, 1), 99, 99}, {CA::dmc(CA::SmallestCVRow, 1), 70, 70}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::LargestCVRow, 2), 30, 30}, // DMC upper and lower limit of PV2
    {CA::dmc(CA::SmallestCVRow, 2), 0.1, 0.1},
    {CA::dmc(CA::FirstRankRow, 1), 3, 3}, // DMC priorities of loop 1
    {CA::dmc(CA::FirstRankRow + 1, 1), 2, 2},
    {CA::dmc(CA::LastRankRow, 1), 1, 1},
    {CA::dmc(CA::FirstRankRow, 2), 3, 3}, // DMC priorities of loop 2
    {CA::dmc(CA::FirstRankRow + 1, 2), 2, 2},
    {CA::dmc(CA::LastRankRow, 2), 1, 1},
};
constexpr DMCDefault kDistillationDMC[] = {
    // CO, PV, gain, T1, T2, dead time, natural period, damping, integrator
    {1, 1, 0.94, 65, 0.0, 20, 65, 0.5, kNotWritten},
    {2, 1, -0.8, 65, 0.0, 20, 65, 0.5, kNotWritten},
    {1, 2, 0.41, 65, 0.0, 20, 65, 0.5, kNotWritten},
    {2, 2, -0.4, 65, 0.0, 6, 65, 0.5, kNotWritten},
};

// ---- Multi-tank process (process kind 9): both arrays hold the same 2 x 2 DMC setting ----
// Both loops are reverse acting.

constexpr CellPair kFourTanksControllers[] = {
    // cell, loop 1, loop 2
    {CA::Action, 0, 0},          // action: reverse
    {CA::Gain, 10, 1},           // Kc
    {CA::ResetTime, 15, 4},      // Ti
    {CA::ControllerType, 0, 0},  // type: manual mode
    {CA::IntegralMode, 1, 1},    // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1, 1},   // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1, 1},    // derivative filter: off
    {CA::ScheduleSwitch, 1, 1},  // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 4, 4}, // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 1, 1},
    {lowLevel(CA::ScheduleResetRow), 10, 4},
    {middleLevel(CA::ScheduleBasisRow), 5, 5}, // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 2, 1.5},
    {middleLevel(CA::ScheduleResetRow), 20, 5},
    {highLevel(CA::ScheduleBasisRow), 6, 6}, // schedule, high level
    {highLevel(CA::ScheduleGainRow), 3, 2},
    {highLevel(CA::ScheduleResetRow), 30, 6},
    {CA::FeedForwardForm, 1, 1}, // feed-forward form: dynamic
    {CA::ProcessGain, 1, 1},     // decoupler model: gain, time constant, dead time
    {CA::ProcessTau1, 10, 4},
    {CA::ProcessDeadTime, 1, 2},
    {CA::DMCSampleTime, 2, 2},   // DMC sample time
    {CA::DisturbanceGain, 0.5, 0.5}, // disturbance model: gain, time constant, dead time
    {CA::DisturbanceTau1, 10, 4},
    {CA::DisturbanceDeadTime, 1, 3},
    {CA::ModelHorizon, 36, 36}, {CA::PredictionHorizon, 36, 36}, {CA::ControlHorizon, 12, 12}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 0.05, 0.05}, // DMC move suppression of CO1, CO2
    {CA::dmc(CA::MoveSuppressionRow, 2), 1, 1},
    {CA::dmc(CA::OutputWeightRow, 1), 1, 1}, {CA::dmc(CA::OutputWeightRow, 2), 1, 1}, // DMC weight of PV1, PV2
    {CA::dmc(CA::LargestMoveRow, 1), 10, 10}, // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10, -10},
    {CA::dmc(CA::LargestMoveRow, 2), 10, 10}, // DMC largest and smallest move of CO2
    {CA::dmc(CA::SmallestMoveRow, 2), -10, -10},
    {CA::dmc(CA::LargestOutputRow, 1), 100, 100}, // DMC upper and lower limit of CO1
    {CA::dmc(CA::SmallestOutputRow, 1), 0, 0},
    {CA::dmc(CA::LargestOutputRow, 2), 100, 100}, // DMC upper and lower limit of CO2
    {CA::dmc(CA::SmallestOutputRow, 2), 0, 0},
    {CA::dmc(CA::LargestCVRow, 1), 10, 10}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::SmallestCVRow, 1), 0.1, 0.1},
    {CA::dmc(CA::LargestCVRow, 2), 10, 10}, // DMC upper and lower limit of PV2
    {CA::dmc(CA::SmallestCVRow, 2), 0.1, 0.1},
    {CA::dmc(CA::FirstRankRow, 1), 3, 3}, // DMC priorities of loop 1
    {CA::dmc(CA::FirstRankRow + 1, 1), 2, 2},
    {CA::dmc(CA::LastRankRow, 1), 1, 1},
    {CA::dmc(CA::FirstRankRow, 2), 3, 3}, // DMC priorities of loop 2
    {CA::dmc(CA::FirstRankRow + 1, 2), 2, 2},
    {CA::dmc(CA::LastRankRow, 2), 1, 1},
};
constexpr DMCDefault kFourTanksDMC[] = {
    // CO, PV, gain, T1, T2, dead time, natural period, damping, integrator
    {1, 1, 0.07, 15, 0.0, 7, 15, 0.5, kNotWritten},
    {2, 1, 0.05, 15, 0.0, 7, 15, 0.5, kNotWritten},
    {1, 2, 0.05, 15, 0.0, 7, 15, 0.5, kNotWritten},
    {2, 2, 0.07, 15, 0.0, 7, 15, 0.5, kNotWritten},
};

// clang-format on

} // namespace

void SetGDTDefaults() {
    detail::setController(controllers().GDTController, kGDTController, derivedAt(kGDTSampleTime));
    detail::setDMCParam(1, kGDTDMC);
}

void SetHeatExDefaults() {
    detail::setController(controllers().HeatExController, kHeatExController, derivedAt(kHeatExSampleTime));
    detail::setDMCParam(3, kHeatExDMC);
}

void SetPumpTankDefaults() {
    detail::setController(controllers().PumpTankController, kPumpTankController, derivedAt(kPumpTankSampleTime));
    detail::setDMCParam(2, kPumpTankDMC);
}

void SetCSTRDefaults() {
    detail::setController(controllers().CSTRController, kCSTRController, derivedAt(kReactorSampleTime));
    detail::setDMCParam(4, kCSTRDMC);
}

void SetCascadeCSTRDefaults() {
    ControllersState& c = controllers();
    detail::setControllerPair(c.CascadePrimaryController, derivedAt(kReactorSampleTime), c.CascadeSecondaryController,
                              derivedAt(kReactorSampleTime), kCascadeControllers);
    detail::setDMCParam(5, kCascadeDMC);
}

void SetFurnaceDefaults() {
    ControllersState& c = controllers();
    detail::setControllerPair(c.FurnaceController1, derivedAt(kFurnaceSampleTime), c.FurnaceController2, kNoSampledData,
                              kFurnaceControllers);
    detail::setDMCParam(10, kFurnaceDMC);
}

void SetDistillationDefaults() {
    ControllersState& c = controllers();
    detail::setControllerPair(c.DistillationController1, derivedAt(kColumnSampleTime), c.DistillationController2,
                              derivedAt(kColumnSampleTime), kDistillationControllers);
    detail::setDMCParam(6, kDistillationDMC);
}

void SetFourTanksDefaults() {
    ControllersState& c = controllers();
    detail::setControllerPair(c.FourTanksController1, derivedAt(kMultiTankSampleTime), c.FourTanksController2,
                              derivedAt(kMultiTankSampleTime), kFourTanksControllers);
    detail::setDMCParam(9, kFourTanksDMC);
}

} // namespace corvane::Startup
