#pragma once
// Layout of MimoModelRecord, the model of the 2x2 custom process, (1 To 50, 1 To 8). The multi-loop window,
// its model dialog, the settings files and the 2x2 simulation library exchange the cells in exactly this
// arrangement. Each of the six channels (columns 1-6) is described like one transfer function of the
// single-loop model, whose rows 8-35 it repeats seven rows lower: the 28 values of a channel (three levels of
// nine parameters and the integrator flag) lie contiguous in its column, rows 15 to 42. Row 14, rows 43-50 and
// columns 7 and 8 are not used.
namespace corvane::MM {

// Columns 1-6: the channels.
inline constexpr int CO1toPV1 = 1;
inline constexpr int CO2toPV1 = 2;
inline constexpr int CO1toPV2 = 3;
inline constexpr int CO2toPV2 = 4;
inline constexpr int D1toPV1 = 5;
inline constexpr int D2toPV2 = 6;
inline constexpr int Channels = 6;

// Row 1, columns 1-6: form code of the channel (0 overdamped linear, 1 overdamped nonlinear schedule,
// 2 underdamped linear, 3 underdamped nonlinear schedule).
inline constexpr int FormRow = 1;

// Rows 2-7, columns 1-3: the PV values of the three schedule levels of channel c are in row 1 + c.
constexpr int basisRow(int channel) { return 1 + channel; }
// Columns of the levels (in the basis rows and, for a level's parameters, levelRow's level argument).
inline constexpr int Low = 1;
inline constexpr int Middle = 2;
inline constexpr int High = 3;

// Rows 8-10 (variable 1: column 1 PV1, 2 CO1, 3 D1) and 11-13 (variable 2: column 1 PV2, 2 CO2, 3 D2):
// minimum, maximum and start-up value.
inline constexpr int Var1MinRow = 8;
inline constexpr int Var1MaxRow = 9;
inline constexpr int Var1StartRow = 10;
inline constexpr int Var2MinRow = 11;
inline constexpr int Var2MaxRow = 12;
inline constexpr int Var2StartRow = 13;
inline constexpr int PVColumn = 1;
inline constexpr int COColumn = 2;
inline constexpr int DColumn = 3;

// Rows 15-41: the nine parameters of each level, one row each, in this order.
inline constexpr int Gain = 0;
inline constexpr int Tau1 = 1;
inline constexpr int Tau2 = 2;
inline constexpr int Tau3 = 3;
inline constexpr int DeadTime = 4;
inline constexpr int Lead = 5;
inline constexpr int NaturalPeriod = 6;
inline constexpr int Damping = 7;
inline constexpr int UnderdampedTau = 8;
inline constexpr int ParamsPerLevel = 9;
inline constexpr int FirstLevelRow = 15;
// Row of one parameter (Gain ... UnderdampedTau) at one level (Low, Middle, High).
constexpr int levelRow(int level, int param) { return FirstLevelRow + ParamsPerLevel * (level - 1) + param; }

// Row 42, columns 1-6: integrator flag of the channel, 1 integrating, 0 self-regulating.
inline constexpr int IntegratorRow = 42;

// Rows 15-42 are the single-loop model's rows 8-35 moved down by this much.
inline constexpr int SisoRowOffset = 7;

static_assert(levelRow(Low, Gain) == 15 && levelRow(Middle, Gain) == 24 && levelRow(High, UnderdampedTau) == 41);

} // namespace corvane::MM
