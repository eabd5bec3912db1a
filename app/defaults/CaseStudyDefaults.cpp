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
using detail::DMCDefault;
using detail::kDeriveAtT1;
using detail::kNoSampledData;
using detail::kNotWritten;

namespace {

// clang-format off

// ---- Gravity drained tanks (process kind 1) ----

constexpr Cell kGDTController[] = {
    {1, 1, 0},                                   // action: reverse
    {3, 1, 4},     {4, 1, 240},                  // Kc, Ti
    {6, 1, 0},                                   // type: manual mode
    {7, 1, 1},                                   // integral mode: on, with anti-reset windup
    {9, 1, 1},                                   // last design dialog: as after its Cancel
    {11, 1, 1},                                  // derivative filter: off
    {14, 1, 1},                                  // parameter schedule: off
    {15, 1, 3},    {16, 1, 3},    {17, 1, 120},  // schedule, low level: PV basis, Kc, Ti
    {15, 2, 4},    {16, 2, 4},    {17, 2, 180},  // schedule, middle level
    {15, 3, 5},    {16, 3, 5},    {17, 3, 240},  // schedule, high level
    {10, 2, 1},                                  // feed-forward form: dynamic
    {1, 4, 2},     {2, 4, 120},   {5, 4, 0},     // process model: gain, time constant, dead time
    {9, 4, 24},                                  // DMC sample time
    {1, 5, -2},    {2, 5, 120},   {5, 5, 0},     // disturbance model: gain, time constant, dead time
    {1, 6, 22},    {2, 6, 22},    {3, 6, 6},     // DMC horizons N, P, M
    {4, 6, 0.0025},                              // DMC move suppression of CO1
    {7, 6, 10},    {8, 6, -10},                  // DMC largest and smallest move of CO1
    {9, 6, 100},   {10, 6, 0},                   // DMC upper and lower limit of CO1
    {11, 6, 9},    {12, 6, 1},                   // DMC upper and lower limit of PV1
    {13, 6, 3},    {14, 6, 2},    {15, 6, 1},    // DMC priorities: moves, CO limits, PV limits
};
constexpr DMCDefault kGDTDMC[] = {
    // CO, PV, gain, T1, T2, dead time, natural period, damping, integrator
    {1, 1, 0.13, 1.64, kNotWritten, 0.73, 1.64, 0.5, kNotWritten},
};

// ---- Heat exchanger (process kind 3) ----

constexpr Cell kHeatExController[] = {
    {1, 1, 1},                                   // action: direct
    {3, 1, 2},     {4, 1, 120},                  // Kc, Ti
    {6, 1, 0},                                   // type: manual mode
    {7, 1, 1},                                   // integral mode: on, with anti-reset windup
    {9, 1, 1},                                   // last design dialog: as after its Cancel
    {11, 1, 1},                                  // derivative filter: off
    {14, 1, 1},                                  // parameter schedule: off
    {15, 1, 130},  {16, 1, 3},    {17, 1, 60},   // schedule, low level: PV basis, Kc, Ti
    {15, 2, 145},  {16, 2, 2},    {17, 2, 120},  // schedule, middle level
    {15, 3, 160},  {16, 3, 1},    {17, 3, 180},  // schedule, high level
    {10, 2, 1},                                  // feed-forward form: dynamic
    {1, 4, -1},    {2, 4, 60},    {5, 4, 60},    // process model: gain, time constant, dead time
    {9, 4, 24},                                  // DMC sample time
    {1, 5, -1},    {2, 5, 60},    {5, 5, 60},    // disturbance model: gain, time constant, dead time
    {1, 6, 16},    {2, 6, 16},    {3, 6, 5},     // DMC horizons N, P, M
    {4, 6, 0.0352},                              // DMC move suppression of CO1
    {7, 6, 10},    {8, 6, -10},                  // DMC largest and smallest move of CO1
    {9, 6, 100},   {10, 6, 0},                   // DMC upper and lower limit of CO1
    {11, 6, 200},  {12, 6, 130},                 // DMC upper and lower limit of PV1
    {13, 6, 3},    {14, 6, 2},    {15, 6, 1},    // DMC priorities: moves, CO limits, PV limits
};
constexpr DMCDefault kHeatExDMC[] = {
    {1, 1, -0.6226, 1.05, kNotWritten, 0.851, 1.05, 0.5, kNotWritten},
};

// ---- Pumped tank (process kind 2, an integrating level) ----

constexpr Cell kPumpTankController[] = {
    {1, 1, 1},                                   // action: direct
    {3, 1, 20},    {4, 1, 1200},                 // Kc, Ti
    {6, 1, 0},                                   // type: manual mode
    {7, 1, 1},                                   // integral mode: on, with anti-reset windup
    {9, 1, 1},                                   // last design dialog: as after its Cancel
    {11, 1, 1},                                  // derivative filter: off
    {14, 1, 1},                                  // parameter schedule: off
    {15, 1, 3},    {16, 1, 20},   {17, 1, 1200}, // schedule, low level: PV basis, Kc, Ti
    {15, 2, 4},    {16, 2, 22},   {17, 2, 1200}, // schedule, middle level
    {15, 3, 5},    {16, 3, 24},   {17, 3, 1200}, // schedule, high level
    {10, 2, 1},                                  // feed-forward form: dynamic
    {1, 4, -1},    {2, 4, 60},    {5, 4, 0},     // process model: gain, time constant, dead time
    {9, 4, 4},                                   // DMC sample time
    {1, 5, 1},     {2, 5, 60},    {5, 5, 0},     // disturbance model: gain, time constant, dead time
    {1, 6, 79},    {2, 6, 79},    {3, 6, 18},    // DMC horizons N, P, M
    {4, 6, 0.811},                               // DMC move suppression of CO1
    {7, 6, 10},    {8, 6, -10},                  // DMC largest and smallest move of CO1
    {9, 6, 100},   {10, 6, 0},                   // DMC upper and lower limit of CO1
    {11, 6, 9},    {12, 6, 1},                   // DMC upper and lower limit of PV1
    {13, 6, 3},    {14, 6, 2},    {15, 6, 1},    // DMC priorities: moves, CO limits, PV limits
};
constexpr DMCDefault kPumpTankDMC[] = {
    {1, 1, -0.024, 1.02, kNotWritten, 0.14, 55.35, 0.5, 1.0},
};

// ---- Jacketed reactor, single loop (process kind 4) ----

constexpr Cell kCSTRController[] = {
    {1, 1, 1},                                   // action: direct
    {3, 1, 4},     {4, 1, 240},                  // Kc, Ti
    {6, 1, 0},                                   // type: manual mode
    {7, 1, 1},                                   // integral mode: on, with anti-reset windup
    {9, 1, 1},                                   // last design dialog: as after its Cancel
    {11, 1, 1},                                  // derivative filter: off
    {14, 1, 1},                                  // parameter schedule: off
    {15, 1, 90},   {16, 1, 5},    {17, 1, 240},  // schedule, low level: PV basis, Kc, Ti
    {15, 2, 92},   {16, 2, 4},    {17, 2, 180},  // schedule, middle level
    {15, 3, 94},   {16, 3, 3},    {17, 3, 120},  // schedule, high level
    {10, 2, 1},                                  // feed-forward form: dynamic
    {1, 4, -1},    {2, 4, 60},    {5, 4, 60},    // process model: gain, time constant, dead time
    {9, 4, 24},                                  // DMC sample time
    {1, 5, 1},     {2, 5, 60},    {5, 5, 60},    // disturbance model: gain, time constant, dead time
    {1, 6, 29},    {2, 6, 29},    {3, 6, 7},     // DMC horizons N, P, M
    {4, 6, 0.0337},                              // DMC move suppression of CO1
    {7, 6, 10},    {8, 6, -10},                  // DMC largest and smallest move of CO1
    {9, 6, 100},   {10, 6, 0},                   // DMC upper and lower limit of CO1
    {11, 6, 110},  {12, 6, 80},                  // DMC upper and lower limit of PV1
    {13, 6, 3},    {14, 6, 2},    {15, 6, 1},    // DMC priorities: moves, CO limits, PV limits
};
constexpr DMCDefault kCSTRDMC[] = {
    {1, 1, -0.37, 2.2, kNotWritten, 0.72, 2.2, 0.5, kNotWritten},
};

// ---- Jacketed reactor in cascade (process kind 5): outer (primary) and inner (secondary) loop ----
// The inner loop has no DMC setting and DMC sample time 0.

constexpr CellPair kCascadeControllers[] = {
    // row, col, primary, secondary
    {1, 1, 0, 1},                                // action: primary reverse, secondary direct
    {3, 1, 2, 5},                                // Kc
    {4, 1, 180, 300},                            // Ti
    {6, 1, 0, 0},                                // type: manual mode
    {7, 1, 1, 1},                                // integral mode: on, with anti-reset windup
    {9, 1, 1, 1},                                // last design dialog: as after its Cancel
    {11, 1, 1, 1},                               // derivative filter: off
    {14, 1, 1, 1},                               // parameter schedule: off
    {15, 1, 90, 70},   {16, 1, 1, 6},   {17, 1, 120, 300}, // schedule, low level: PV basis, Kc, Ti
    {15, 2, 92, 78.6}, {16, 2, 2, 5},   {17, 2, 180, 240}, // schedule, middle level
    {15, 3, 94, 85},   {16, 3, 3, 4},   {17, 3, 240, 180}, // schedule, high level
    {10, 2, 1, 1},                               // feed-forward form: dynamic
    {1, 4, 2, -0.4},   {2, 4, 60, 126}, {5, 4, 60, 12},    // process model: gain, time constant, dead time
    {9, 4, 18, 0},                               // DMC sample time
    {1, 5, 1, 0.9},    {2, 5, 120, 156}, {5, 5, 60, 30},   // disturbance model: gain, time constant, dead time
    {1, 6, 13, 0},     {2, 6, 13, 0},   {3, 6, 4, 0},      // DMC horizons N, P, M
    {4, 6, 0.0277, 0},                           // DMC move suppression of CO1
    {7, 6, 10, 0},     {8, 6, -10, 0},           // DMC largest and smallest move of CO1
    {9, 6, 100, 0},    {10, 6, 0, 0},            // DMC upper and lower limit of CO1
    {11, 6, 110, 0},   {12, 6, 80, 0},           // DMC upper and lower limit of PV1
    {13, 6, 3, 0},     {14, 6, 2, 0},   {15, 6, 1, 0},     // DMC priorities: moves, CO limits, PV limits
};
constexpr DMCDefault kCascadeDMC[] = {
    {1, 1, 0.66, 0.68, kNotWritten, 0.57, 0.68, 0.5, kNotWritten},
};

// ---- Furnace (process kind 10): temperature loop and the furnace's own second-loop controller ----
// Loop 2 is a PI setting with bias 15 and the furnace's controller type 6; it gets no sampled-data
// coefficients and no DMC values. Loop 1 has a single-loop DMC setting in column 6 only.

constexpr CellPair kFurnaceControllers[] = {
    // row, col, loop 1, loop 2
    {1, 1, 0, 0},                                // action: reverse
    {2, 1, 0, 15},                               // bias
    {3, 1, 0.1, 25},                             // Kc
    {4, 1, 1200, 30},                            // Ti
    {6, 1, 0, 6},                                // type: manual mode; loop 2 the furnace's own kind
    {7, 1, 1, 1},                                // integral mode: on, with anti-reset windup
    {9, 1, 1, 1},                                // last design dialog: as after its Cancel
    {11, 1, 1, 1},                               // derivative filter: off
    {14, 1, 1, 1},                               // parameter schedule: off
    {15, 1, 190, 0},   {16, 1, 0.1, 0}, {17, 1, 1200, 0},  // schedule, low level: PV basis, Kc, Ti
    {15, 2, 210, 0},   {16, 2, 0.5, 0}, {17, 2, 1200, 0},  // schedule, middle level
    {15, 3, 230, 0},   {16, 3, 1, 0},   {17, 3, 1200, 0},  // schedule, high level
    {10, 2, 1, 1},                               // feed-forward form: dynamic
    {1, 4, 1, 0},      {2, 4, 1200, 0}, {5, 4, 0, 0},      // process model: gain, time constant, dead time
    {9, 4, 120, 0},                              // DMC sample time
    {1, 5, -1, 0},     {2, 5, 1200, 0}, {5, 5, 0, 0},      // disturbance model: gain, time constant, dead time
    {1, 6, 25, 0},     {2, 6, 25, 0},   {3, 6, 6, 0},      // DMC horizons N, P, M
    {4, 6, 143, 0},    {4, 7, 0, 0},                       // DMC move suppression of CO1, CO2
    {5, 6, 0, 0},      {5, 7, 0, 0},                       // DMC weight of PV1, PV2
    {7, 6, 10, 0},     {8, 6, -10, 0},                     // DMC largest and smallest move of CO1
    {9, 6, 100, 0},    {10, 6, 0, 0},                      // DMC upper and lower limit of CO1
    {11, 6, 700, 0},   {12, 6, 100, 0},                    // DMC upper and lower limit of PV1
    {13, 6, 3, 0},     {14, 6, 2, 0},   {15, 6, 1, 0},     // DMC priorities of loop 1
};
constexpr DMCDefault kFurnaceDMC[] = {
    {1, 1, 3.92, 9.28, 0.0, 3.53, 1200, 0, kNotWritten},
};

// ---- Distillation column (process kind 6): both arrays hold the same 2 x 2 DMC setting ----

constexpr CellPair kDistillationControllers[] = {
    // row, col, loop 1, loop 2
    {1, 1, 0, 1},                                // action: loop 1 reverse, loop 2 direct
    {3, 1, 5, 10},                               // Kc
    {4, 1, 60, 120},                             // Ti
    {6, 1, 0, 0},                                // type: manual mode
    {7, 1, 1, 1},                                // integral mode: on, with anti-reset windup
    {9, 1, 1, 1},                                // last design dialog: as after its Cancel
    {11, 1, 1, 1},                               // derivative filter: off
    {14, 1, 1, 1},                               // parameter schedule: off
    {15, 1, 90, 2},    {16, 1, 4, 10},  {17, 1, 240, 120}, // schedule, low level: PV basis, Kc, Ti
    {15, 2, 94.5, 2.6}, {16, 2, 5, 10}, {17, 2, 180, 120}, // schedule, middle level
    {15, 3, 99, 3.1},  {16, 3, 6, 10},  {17, 3, 120, 120}, // schedule, high level
    {10, 2, 1, 1},                               // feed-forward form: dynamic
    {1, 4, 2, -2},     {2, 4, 120, 120}, {5, 4, 120, 120}, // decoupler model: gain, time constant, dead time
    {9, 4, 4.5, 4.5},                            // DMC sample time
    {1, 5, -1, 2},     {2, 5, 120, 120}, {5, 5, 120, 120}, // disturbance model: gain, time constant, dead time
    {1, 6, 15, 15},    {2, 6, 15, 15},  {3, 6, 4, 4},      // DMC horizons N, P, M
    {4, 6, 0.05, 0.05}, {4, 7, 0.1, 0.1},                  // DMC move suppression of CO1, CO2
    {5, 6, 1, 1},      {5, 7, 1, 1},                       // DMC weight of PV1, PV2
    {7, 6, 10, 10},    {8, 6, -10, -10},                   // DMC largest and smallest move of CO1
    {7, 7, 10, 10},    {8, 7, -10, -10},                   // DMC largest and smallest move of CO2
    {9, 6, 100, 100},  {10, 6, 0, 0},                      // DMC upper and lower limit of CO1
    {9, 7, 100, 100},  {10, 7, 0, 0},                      // DMC upper and lower limit of CO2
    {11, 6, 99, 99},   {12, 6, 70, 70},                    // DMC upper and lower limit of PV1
    {11, 7, 30, 30},   {12, 7, 0.1, 0.1},                  // DMC upper and lower limit of PV2
    {13, 6, 3, 3},     {14, 6, 2, 2},   {15, 6, 1, 1},     // DMC priorities of loop 1
    {13, 7, 3, 3},     {14, 7, 2, 2},   {15, 7, 1, 1},     // DMC priorities of loop 2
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
    // row, col, loop 1, loop 2
    {1, 1, 0, 0},                                // action: reverse
    {3, 1, 10, 1},                               // Kc
    {4, 1, 15, 4},                               // Ti
    {6, 1, 0, 0},                                // type: manual mode
    {7, 1, 1, 1},                                // integral mode: on, with anti-reset windup
    {9, 1, 1, 1},                                // last design dialog: as after its Cancel
    {11, 1, 1, 1},                               // derivative filter: off
    {14, 1, 1, 1},                               // parameter schedule: off
    {15, 1, 4, 4},     {16, 1, 1, 1},   {17, 1, 10, 4},    // schedule, low level: PV basis, Kc, Ti
    {15, 2, 5, 5},     {16, 2, 2, 1.5}, {17, 2, 20, 5},    // schedule, middle level
    {15, 3, 6, 6},     {16, 3, 3, 2},   {17, 3, 30, 6},    // schedule, high level
    {10, 2, 1, 1},                               // feed-forward form: dynamic
    {1, 4, 1, 1},      {2, 4, 10, 4},   {5, 4, 1, 2},      // decoupler model: gain, time constant, dead time
    {9, 4, 2, 2},                                // DMC sample time
    {1, 5, 0.5, 0.5},  {2, 5, 10, 4},   {5, 5, 1, 3},      // disturbance model: gain, time constant, dead time
    {1, 6, 36, 36},    {2, 6, 36, 36},  {3, 6, 12, 12},    // DMC horizons N, P, M
    {4, 6, 0.05, 0.05}, {4, 7, 1, 1},                      // DMC move suppression of CO1, CO2
    {5, 6, 1, 1},      {5, 7, 1, 1},                       // DMC weight of PV1, PV2
    {7, 6, 10, 10},    {8, 6, -10, -10},                   // DMC largest and smallest move of CO1
    {7, 7, 10, 10},    {8, 7, -10, -10},                   // DMC largest and smallest move of CO2
    {9, 6, 100, 100},  {10, 6, 0, 0},                      // DMC upper and lower limit of CO1
    {9, 7, 100, 100},  {10, 7, 0, 0},                      // DMC upper and lower limit of CO2
    {11, 6, 10, 10},   {12, 6, 0.1, 0.1},                  // DMC upper and lower limit of PV1
    {11, 7, 10, 10},   {12, 7, 0.1, 0.1},                  // DMC upper and lower limit of PV2
    {13, 6, 3, 3},     {14, 6, 2, 2},   {15, 6, 1, 1},     // DMC priorities of loop 1
    {13, 7, 3, 3},     {14, 7, 2, 2},   {15, 7, 1, 1},     // DMC priorities of loop 2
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
    detail::setController(controllers().GDTController, kGDTController, kDeriveAtT1);
    detail::setDMCParam(1, kGDTDMC);
}

void SetHeatExDefaults() {
    detail::setController(controllers().HeatExController, kHeatExController, kDeriveAtT1);
    detail::setDMCParam(3, kHeatExDMC);
}

void SetPumpTankDefaults() {
    detail::setController(controllers().PumpTankController, kPumpTankController, kDeriveAtT1);
    detail::setDMCParam(2, kPumpTankDMC);
}

void SetCSTRDefaults() {
    detail::setController(controllers().CSTRController, kCSTRController, kDeriveAtT1);
    detail::setDMCParam(4, kCSTRDMC);
}

void SetCascadeCSTRDefaults() {
    ControllersState& c = controllers();
    detail::setControllerPair(c.CascadePrimaryController, kDeriveAtT1, c.CascadeSecondaryController, kDeriveAtT1,
                              kCascadeControllers);
    detail::setDMCParam(5, kCascadeDMC);
}

void SetFurnaceDefaults() {
    ControllersState& c = controllers();
    detail::setControllerPair(c.FurnaceController1, kDeriveAtT1, c.FurnaceController2, kNoSampledData,
                              kFurnaceControllers);
    detail::setDMCParam(10, kFurnaceDMC);
}

void SetDistillationDefaults() {
    ControllersState& c = controllers();
    detail::setControllerPair(c.DistillationController1, kDeriveAtT1, c.DistillationController2, kDeriveAtT1,
                              kDistillationControllers);
    detail::setDMCParam(6, kDistillationDMC);
}

void SetFourTanksDefaults() {
    ControllersState& c = controllers();
    detail::setControllerPair(c.FourTanksController1, kDeriveAtT1, c.FourTanksController2, kDeriveAtT1,
                              kFourTanksControllers);
    detail::setDMCParam(9, kFourTanksDMC);
}

} // namespace corvane::Startup
