// Compiled-in models and controller settings of the two custom processes: the single-loop process of the DAP
// window (process kind 7) and the 2 x 2 process of the multi-loop window (kind 8). Times are in the processes'
// own time unit. Cells not listed are 0.
#include "DefaultTables.h"
#include "MimoModelLayout.h"
#include "ProgramState.h"
#include "SisoModelLayout.h"
#include "StartupDefaults.h"

#include <array>

namespace corvane::Startup {

using detail::Cell;
using detail::CellPair;
using detail::DMCDefault;
using detail::kNotWritten;
using detail::SampledData;

namespace {

// clang-format off

// ---- Single-loop custom process: controller ----

// Its sampled-data coefficients are derived at a sample time of 0.1, the other windows' at 1.
constexpr SampledData kDAPSampledData{true, 0.1};

constexpr Cell kDAPController[] = {
    {1, 1, 0},                                   // action: reverse
    {3, 1, 1.5},   {4, 1, 10},                   // Kc, Ti
    {6, 1, 0},                                   // type: manual mode
    {7, 1, 1},                                   // integral mode: on, with anti-reset windup
    {9, 1, 1},                                   // last design dialog: as after its Cancel
    {11, 1, 1},                                  // derivative filter: off
    {14, 1, 1},                                  // parameter schedule: off
    {15, 1, 20},   {16, 1, 1},    {17, 1, 15},   // schedule, low level: PV basis, Kc, Ti
    {15, 2, 50},   {16, 2, 1.5},  {17, 2, 20},   // schedule, middle level
    {15, 3, 80},   {16, 3, 2},    {17, 3, 25},   // schedule, high level
    {10, 2, 1},                                  // feed-forward form: dynamic
    {1, 4, 1},     {2, 4, 10},    {3, 4, 5},     // process model: gain, first and second time constant
    {9, 4, 1},                                   // DMC sample time
    {1, 5, 1},     {2, 5, 1000},  {3, 5, 100},   // disturbance model: gain, first and second time constant
    {1, 6, 65},    {2, 6, 65},    {3, 6, 15},    // DMC horizons N, P, M
    {4, 6, 1.18},  {4, 7, 0},                    // DMC move suppression of CO1, CO2
    {5, 6, 0},     {5, 7, 0},                    // DMC weight of PV1, PV2
    {7, 6, 10},    {8, 6, -10},                  // DMC largest and smallest move of CO1
    {7, 7, 0},     {8, 7, 0},                    // DMC largest and smallest move of CO2
    {9, 6, 100},   {10, 6, 0},                   // DMC upper and lower limit of CO1
    {9, 7, 0},     {10, 7, 0},                   // DMC upper and lower limit of CO2
    {11, 6, 100},  {12, 6, 0},                   // DMC upper and lower limit of PV1
    {11, 7, 0},    {12, 7, 0},                   // DMC upper and lower limit of PV2
    {13, 6, 3},    {14, 6, 2},    {15, 6, 1},    // DMC priorities of loop 1
    {13, 7, 0},    {14, 7, 0},    {15, 7, 0},    // DMC priorities of loop 2
};
constexpr DMCDefault kDAPDMC[] = {
    // CO, PV, gain, T1, T2, dead time, natural period, damping, integrator
    {1, 1, 1.01, 12, kNotWritten, 2.8, 12, 0.5, kNotWritten},
};

// ---- 2 x 2 custom process: controllers ----

constexpr SampledData kMimoSampledData{true, 1.0};

constexpr CellPair kMimoControllers[] = {
    // row, col, loop 1, loop 2
    {1, 1, 0, 0},                                // action: reverse
    {3, 1, 1, 1},                                // Kc
    {4, 1, 12.3, 12.3},                          // Ti
    {6, 1, 0, 0},                                // type: manual mode
    {7, 1, 1, 1},                                // integral mode: on, with anti-reset windup
    {9, 1, 1, 1},                                // last design dialog: as after its Cancel
    {11, 1, 1, 1},                               // derivative filter: off
    {14, 1, 1, 1},                               // parameter schedule: off
    {15, 1, 20, 20},   {16, 1, 1, 1},     {17, 1, 12.3, 12.3}, // schedule, low level: PV basis, Kc, Ti
    {15, 2, 50, 50},   {16, 2, 1.5, 1.5}, {17, 2, 20, 20},     // schedule, middle level
    {15, 3, 80, 80},   {16, 3, 2, 2},     {17, 3, 30, 30},     // schedule, high level
    {10, 2, 1, 1},                               // feed-forward form: dynamic
    {1, 4, 1, 1},      {2, 4, 10, 10},    {3, 4, 5, 5},        // decoupler model: gain, first and second T
    {9, 4, 5, 5},                                // DMC sample time
    {1, 5, 0.5, 0.5},  {2, 5, 10, 10},    {3, 5, 5, 5},        // disturbance model: gain, first and second T
    {1, 6, 20, 20},    {2, 6, 20, 20},    {3, 6, 3, 3},        // DMC horizons N, P, M
    {4, 6, 1.75, 1.75}, {4, 7, 2.25, 2.25},                    // DMC move suppression of CO1, CO2
    {5, 6, 1, 1},      {5, 7, 1, 1},                           // DMC weight of PV1, PV2
    {7, 6, 10, 10},    {8, 6, -10, -10},                       // DMC largest and smallest move of CO1
    {7, 7, 10, 10},    {8, 7, -10, -10},                       // DMC largest and smallest move of CO2
    {9, 6, 100, 100},  {10, 6, 0, 0},                          // DMC upper and lower limit of CO1
    {9, 7, 100, 100},  {10, 7, 0, 0},                          // DMC upper and lower limit of CO2
    {11, 6, 100, 100}, {12, 6, 0, 0},                          // DMC upper and lower limit of PV1
    {11, 7, 100, 100}, {12, 7, 0, 0},                          // DMC upper and lower limit of PV2
    {13, 6, 3, 3},     {14, 6, 2, 2},     {15, 6, 1, 1},       // DMC priorities of loop 1
    {13, 7, 3, 3},     {14, 7, 2, 2},     {15, 7, 1, 1},       // DMC priorities of loop 2
};
constexpr DMCDefault kMimoDMC[] = {
    // CO, PV, gain, T1, T2, dead time, natural period, damping, integrator
    {1, 1, 1.0, 10, 5.0, 0, 12, 0.5, kNotWritten},
    {2, 1, 0.5, 10, 5.0, 0, 12, 0.5, kNotWritten},
    {1, 2, 0.5, 10, 5.0, 0, 12, 0.5, kNotWritten},
    {2, 2, 1.0, 10, 5.0, 0, 12, 0.5, kNotWritten},
};

// ---- The models ----

// Values of one parameter at the three schedule levels (low, middle, high).
using Levels = std::array<double, 3>;
constexpr Levels kBasis{20, 50, 80}; // PV basis of the three levels, every channel of both models

// Single-loop model (layout in SisoModelLayout.h). Every cell not written here (form codes 0, overdamped linear;
// third time constant, dead time, lead, underdamped time constant, integrator flag) is 0.
struct SisoLevelDefault {
    int param;
    Levels process;
    Levels disturbance;
};
constexpr SisoLevelDefault kSisoModelLevels[] = {
    {SM::Gain, {1, 1.5, 2}, {1, 1, 1}},
    {SM::Tau1, {10, 15, 20}, {1000, 1500, 2000}},
    {SM::Tau2, {5, 10, 15}, {100, 200, 300}},
    {SM::NaturalPeriod, {10, 15, 20}, {1000, 1500, 2000}},
    {SM::Damping, {0.5, 0.6, 0.7}, {0.5, 0.6, 0.7}},
};
// Rows 4-6: minimum, maximum and start value; columns 1 PV, 2 CO, 3 D.
constexpr Cell kSisoModelRanges[] = {
    {4, 1, 0}, {5, 1, 100}, {6, 1, 50}, // PV
    {4, 2, 0}, {5, 2, 100}, {6, 2, 50}, // CO
    {4, 3, 0}, {5, 3, 100}, {6, 3, 50}, // D
};
constexpr int kSisoBasisRows[] = {SM::basisRow(SM::ProcessChannel), SM::basisRow(SM::DisturbanceChannel)};

// 2 x 2 model (layout in MimoModelLayout.h). Every cell not written here (form codes 0, overdamped linear;
// third time constant, dead time, lead, underdamped time constant, integrator flags) is 0.
struct MimoLevelDefault {
    int param;
    std::array<int, MM::Channels> channels; // channel columns; 0 ends the list
    Levels values;
};
constexpr MimoLevelDefault kMimoModelLevels[] = {
    {MM::Gain, {MM::CO1toPV1, MM::CO2toPV2}, {1, 1.5, 2}},
    {MM::Gain, {MM::CO2toPV1, MM::CO1toPV2}, {0.5, 1, 1.5}},
    {MM::Tau1, {MM::CO1toPV1, MM::CO2toPV1, MM::CO1toPV2, MM::CO2toPV2}, {10, 15, 20}},
    {MM::Tau2, {MM::CO1toPV1, MM::CO2toPV1, MM::CO1toPV2, MM::CO2toPV2}, {5, 10, 15}},
    {MM::NaturalPeriod, {MM::CO1toPV1, MM::CO2toPV1, MM::CO1toPV2, MM::CO2toPV2}, {10, 15, 20}},
    {MM::Gain, {MM::D1toPV1, MM::D2toPV2}, {1, 1.5, 2}},
    {MM::Tau1, {MM::D1toPV1, MM::D2toPV2}, {1000, 1500, 2000}},
    {MM::Tau2, {MM::D1toPV1, MM::D2toPV2}, {100, 200, 300}},
    {MM::NaturalPeriod, {MM::D1toPV1, MM::D2toPV2}, {1000, 1500, 2000}},
    {MM::Damping, {1, 2, 3, 4, 5, 6}, {0.5, 0.6, 0.7}},
};
// Every variable of both loops ranges from 0 to 100 and starts at 50.
struct MimoRangeDefault {
    int minRow, maxRow, startRow;
};
constexpr MimoRangeDefault kMimoModelRangeRows[] = {
    {MM::Var1MinRow, MM::Var1MaxRow, MM::Var1StartRow},
    {MM::Var2MinRow, MM::Var2MaxRow, MM::Var2StartRow},
};
constexpr int kRangeColumns[] = {MM::PVColumn, MM::COColumn, MM::DColumn};
constexpr double kRangeMin = 0, kRangeMax = 100, kRangeStart = 50;

// clang-format on

} // namespace

void SetDAPControllerDefaults() {
    detail::setController(controllers().DAPController, kDAPController, kDAPSampledData);
    detail::setDMCParam(7, kDAPDMC);
}

void SetDAPModelDefaults() {
    SisoModelRecord& m = controllers().StoredSisoModel;
    detail::setRecord(m, kSisoModelRanges);
    for (int row : kSisoBasisRows)
        for (int level = MM::Low; level <= MM::High; ++level)
            m(row, level) = kBasis[level - 1];
    for (const SisoLevelDefault& d : kSisoModelLevels)
        for (int level = MM::Low; level <= MM::High; ++level) {
            m(SM::levelRow(level, d.param), SM::ProcessChannel) = d.process[level - 1];
            m(SM::levelRow(level, d.param), SM::DisturbanceChannel) = d.disturbance[level - 1];
        }
}

void SetMimoModelDefaults() {
    MimoModelRecord& m = controllers().StoredMimoModel;
    m.fill(0.0);
    for (int channel = 1; channel <= MM::Channels; ++channel)
        for (int level = MM::Low; level <= MM::High; ++level)
            m(MM::basisRow(channel), level) = kBasis[level - 1];
    for (const MimoRangeDefault& r : kMimoModelRangeRows)
        for (int col : kRangeColumns) {
            m(r.minRow, col) = kRangeMin;
            m(r.maxRow, col) = kRangeMax;
            m(r.startRow, col) = kRangeStart;
        }
    for (const MimoLevelDefault& d : kMimoModelLevels)
        for (int channel : d.channels) {
            if (channel == 0)
                break;
            for (int level = MM::Low; level <= MM::High; ++level)
                m(MM::levelRow(level, d.param), channel) = d.values[level - 1];
        }
}

void SetMimoControllerDefaults() {
    ControllersState& c = controllers();
    detail::setControllerPair(c.MimoController1, kMimoSampledData, c.MimoController2, kMimoSampledData,
                              kMimoControllers);
    detail::setDMCParam(8, kMimoDMC);
}

} // namespace corvane::Startup
