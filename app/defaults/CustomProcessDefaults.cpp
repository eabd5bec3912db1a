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
using detail::derivedAt;
using detail::DMCDefault;
using detail::highLevel;
using detail::kNotWritten;
using detail::lowLevel;
using detail::middleLevel;

namespace {

// clang-format off

// ---- Single-loop custom process: controller ----

constexpr Cell kDAPController[] = {
    {CA::Action, 0},                      // action: reverse
    {CA::Gain, 1.5}, {CA::ResetTime, 10}, // Kc, Ti
    {CA::ControllerType, 0},              // type: manual mode
    {CA::IntegralMode, 1},                // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1},               // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1},                // derivative filter: off
    {CA::ScheduleSwitch, 1},              // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 20}, // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 1},
    {lowLevel(CA::ScheduleResetRow), 15},
    {middleLevel(CA::ScheduleBasisRow), 50}, // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 1.5},
    {middleLevel(CA::ScheduleResetRow), 20},
    {highLevel(CA::ScheduleBasisRow), 80}, // schedule, high level
    {highLevel(CA::ScheduleGainRow), 2},
    {highLevel(CA::ScheduleResetRow), 25},
    {CA::FeedForwardForm, 1},             // feed-forward form: dynamic
    {CA::ProcessGain, 1},                 // process model: gain, first and second time constant
    {CA::ProcessTau1, 10},
    {CA::ProcessTau2, 5},
    {CA::DMCSampleTime, 1},               // DMC sample time
    {CA::DisturbanceGain, 1},             // disturbance model: gain, first and second time constant
    {CA::DisturbanceTau1, 1000},
    {CA::DisturbanceTau2, 100},
    {CA::ModelHorizon, 65}, {CA::PredictionHorizon, 65}, {CA::ControlHorizon, 15}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 1.18}, // DMC move suppression of CO1, CO2
    {CA::dmc(CA::MoveSuppressionRow, 2), 0},
    {CA::dmc(CA::OutputWeightRow, 1), 0}, {CA::dmc(CA::OutputWeightRow, 2), 0}, // DMC weight of PV1, PV2
    {CA::dmc(CA::LargestMoveRow, 1), 10}, // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10},
    {CA::dmc(CA::LargestMoveRow, 2), 0}, {CA::dmc(CA::SmallestMoveRow, 2), 0}, // DMC largest and smallest move of CO2
    {CA::dmc(CA::LargestOutputRow, 1), 100}, {CA::dmc(CA::SmallestOutputRow, 1), 0}, // DMC upper and lower limit of CO1
    {CA::dmc(CA::LargestOutputRow, 2), 0}, {CA::dmc(CA::SmallestOutputRow, 2), 0}, // DMC upper and lower limit of CO2
    {CA::dmc(CA::LargestCVRow, 1), 100}, {CA::dmc(CA::SmallestCVRow, 1), 0}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::LargestCVRow, 2), 0}, {CA::dmc(CA::SmallestCVRow, 2), 0}, // DMC upper and lower limit of PV2
    {CA::dmc(CA::FirstRankRow, 1), 3},    // DMC priorities of loop 1
    {CA::dmc(CA::FirstRankRow + 1, 1), 2},
    {CA::dmc(CA::LastRankRow, 1), 1},
    {CA::dmc(CA::FirstRankRow, 2), 0},    // DMC priorities of loop 2
    {CA::dmc(CA::FirstRankRow + 1, 2), 0},
    {CA::dmc(CA::LastRankRow, 2), 0},
};
constexpr DMCDefault kDAPDMC[] = {
    // CO, PV, gain, T1, T2, dead time, natural period, damping, integrator
    {1, 1, 1.01, 12, kNotWritten, 2.8, 12, 0.5, kNotWritten},
};

// ---- 2 x 2 custom process: controllers ----

constexpr CellPair kMimoControllers[] = {
    // cell, loop 1, loop 2
    {CA::Action, 0, 0},          // action: reverse
    {CA::Gain, 1, 1},            // Kc
    {CA::ResetTime, 12.3, 12.3}, // Ti
    {CA::ControllerType, 0, 0},  // type: manual mode
    {CA::IntegralMode, 1, 1},    // integral mode: on, with anti-reset windup
    {CA::DesignOutcome, 1, 1},   // last design dialog: as after its Cancel
    {CA::FilterSwitch, 1, 1},    // derivative filter: off
    {CA::ScheduleSwitch, 1, 1},  // parameter schedule: off
    {lowLevel(CA::ScheduleBasisRow), 20, 20}, // schedule, low level: PV basis, Kc, Ti
    {lowLevel(CA::ScheduleGainRow), 1, 1},
    {lowLevel(CA::ScheduleResetRow), 12.3, 12.3},
    {middleLevel(CA::ScheduleBasisRow), 50, 50}, // schedule, middle level
    {middleLevel(CA::ScheduleGainRow), 1.5, 1.5},
    {middleLevel(CA::ScheduleResetRow), 20, 20},
    {highLevel(CA::ScheduleBasisRow), 80, 80}, // schedule, high level
    {highLevel(CA::ScheduleGainRow), 2, 2},
    {highLevel(CA::ScheduleResetRow), 30, 30},
    {CA::FeedForwardForm, 1, 1}, // feed-forward form: dynamic
    {CA::ProcessGain, 1, 1},     // decoupler model: gain, first and second T
    {CA::ProcessTau1, 10, 10},
    {CA::ProcessTau2, 5, 5},
    {CA::DMCSampleTime, 5, 5},   // DMC sample time
    {CA::DisturbanceGain, 0.5, 0.5}, // disturbance model: gain, first and second T
    {CA::DisturbanceTau1, 10, 10},
    {CA::DisturbanceTau2, 5, 5},
    {CA::ModelHorizon, 20, 20}, {CA::PredictionHorizon, 20, 20}, {CA::ControlHorizon, 3, 3}, // DMC horizons N, P, M
    {CA::dmc(CA::MoveSuppressionRow, 1), 1.75, 1.75}, // DMC move suppression of CO1, CO2
    {CA::dmc(CA::MoveSuppressionRow, 2), 2.25, 2.25},
    {CA::dmc(CA::OutputWeightRow, 1), 1, 1}, {CA::dmc(CA::OutputWeightRow, 2), 1, 1}, // DMC weight of PV1, PV2
    {CA::dmc(CA::LargestMoveRow, 1), 10, 10}, // DMC largest and smallest move of CO1
    {CA::dmc(CA::SmallestMoveRow, 1), -10, -10},
    {CA::dmc(CA::LargestMoveRow, 2), 10, 10}, // DMC largest and smallest move of CO2
    {CA::dmc(CA::SmallestMoveRow, 2), -10, -10},
    {CA::dmc(CA::LargestOutputRow, 1), 100, 100}, // DMC upper and lower limit of CO1
    {CA::dmc(CA::SmallestOutputRow, 1), 0, 0},
    {CA::dmc(CA::LargestOutputRow, 2), 100, 100}, // DMC upper and lower limit of CO2
    {CA::dmc(CA::SmallestOutputRow, 2), 0, 0},
    {CA::dmc(CA::LargestCVRow, 1), 100, 100}, {CA::dmc(CA::SmallestCVRow, 1), 0, 0}, // DMC upper and lower limit of PV1
    {CA::dmc(CA::LargestCVRow, 2), 100, 100}, {CA::dmc(CA::SmallestCVRow, 2), 0, 0}, // DMC upper and lower limit of PV2
    {CA::dmc(CA::FirstRankRow, 1), 3, 3}, // DMC priorities of loop 1
    {CA::dmc(CA::FirstRankRow + 1, 1), 2, 2},
    {CA::dmc(CA::LastRankRow, 1), 1, 1},
    {CA::dmc(CA::FirstRankRow, 2), 3, 3}, // DMC priorities of loop 2
    {CA::dmc(CA::FirstRankRow + 1, 2), 2, 2},
    {CA::dmc(CA::LastRankRow, 2), 1, 1},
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
    detail::setController(controllers().DAPController, kDAPController, derivedAt(kDAPSampleTime));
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
    detail::setControllerPair(c.MimoController1, derivedAt(kMimoSampleTime), c.MimoController2,
                              derivedAt(kMimoSampleTime), kMimoControllers);
    detail::setDMCParam(8, kMimoDMC);
}

} // namespace corvane::Startup
