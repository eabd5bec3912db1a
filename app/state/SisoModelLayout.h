#pragma once
// Layout of SisoModelRecord, the model of the single-loop custom process, (1 To 45, 1 To 4). The custom process
// window, its model dialog, the settings files and the process module exchange the cells in exactly this
// arrangement. The two channels are columns 1 (CO1 to PV1) and 2 (D1 to PV1); a channel's 28 values (three levels
// of nine parameters and the integrator flag) lie contiguous in its column, rows 8 to 35. The 2x2 model repeats
// these rows seven rows lower (MimoModelLayout.h) and shares the names of the levels and parameters. Row 7, rows
// 36-45, column 4 and column 3 outside rows 2-6 are not used.
#include "MimoModelLayout.h"

namespace corvane::SM {

inline constexpr int Rows = 45;
inline constexpr int Columns = 4;

// Columns 1-2: the channels.
inline constexpr int ProcessChannel = 1;     // CO1 to PV1
inline constexpr int DisturbanceChannel = 2; // D1 to PV1
inline constexpr int Channels = 2;

// Row 1, columns 1-2: form code of the channel (0 overdamped linear, 1 overdamped nonlinear schedule,
// 2 underdamped linear, 3 underdamped nonlinear schedule).
inline constexpr int FormRow = 1;

// Rows 2-3, columns 1-3: the PV values of the three schedule levels (Low, Middle, High) of channel c are in row
// 1 + c.
constexpr int basisRow(int channel) { return 1 + channel; }
using MM::High;
using MM::Low;
using MM::Middle;
inline constexpr int Levels = 3;

// Rows 4-6 (minimum, maximum, start-up value), columns 1-3 (PV1, CO1, D1): the ranges of the variables.
inline constexpr int MinRow = 4;
inline constexpr int MaxRow = 5;
inline constexpr int StartRow = 6;
inline constexpr int PVColumn = 1;
inline constexpr int COColumn = 2;
inline constexpr int DColumn = 3;

// Rows 8-34: the nine parameters of each level, one row each, in the order Gain ... UnderdampedTau.
using MM::Damping;
using MM::DeadTime;
using MM::Gain;
using MM::Lead;
using MM::NaturalPeriod;
using MM::ParamsPerLevel;
using MM::Tau1;
using MM::Tau2;
using MM::Tau3;
using MM::UnderdampedTau;
inline constexpr int FirstLevelRow = MM::FirstLevelRow - MM::SisoRowOffset;
// Row of one parameter (Gain ... UnderdampedTau) at one level (Low, Middle, High).
constexpr int levelRow(int level, int param) { return FirstLevelRow + ParamsPerLevel * (level - 1) + param; }

// Row 35, columns 1-2: integrator flag of the channel, 1 integrating, 0 self-regulating.
inline constexpr int IntegratorRow = MM::IntegratorRow - MM::SisoRowOffset;

// Rows 8-35, the rows a channel's model occupies.
inline constexpr int ChannelRows = IntegratorRow - FirstLevelRow + 1;

static_assert(levelRow(Low, Gain) == 8 && levelRow(High, UnderdampedTau) == 34 && IntegratorRow == 35);
static_assert(ChannelRows == Levels * ParamsPerLevel + 1);

} // namespace corvane::SM
