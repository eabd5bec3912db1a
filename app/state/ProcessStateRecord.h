#pragma once
// The state record of the running simulation and the forcing-signal table, with a name for every element.
#include "Record.h"

namespace corvane {

// 70 Doubles, (1 To 10, 1 To 7), stored column by column. Cells are named by their element number N, the
// 0-based position in storage: N = (i - 1) + 10 (j - 1). For elements 10-14 and 20-25 the second loop's
// counterpart is the element 30 higher.
using ProcessStateRecord = Record<10, 7>;

// Forcing-signal table: 8 Doubles per parameter column, (1 To 8, 1 To 12); row = signal, column = parameter.
using SignalTable = Record<8, 12>;

// Element numbers of ProcessStateRecord.
namespace PS {
inline constexpr int ProcessKind = 0;       // 1 tanks ... 10 furnace; 0 when no window runs
inline constexpr int ControllerAction1 = 1; // copy of the loop-1 controller's action
inline constexpr int SimTime = 2;           // 0: the next step initialises the model
inline constexpr int SampleTime = 3;        // controller sample time T
inline constexpr int IntegrationStep = 4;   // model step Dt
inline constexpr int SetPoint1 = 5;
inline constexpr int SetPoint2 = 6; // also the jacket temperature's noise span in kinds 4 and 5
inline constexpr int Spare7 = 7;
inline constexpr int Spare8 = 8;
inline constexpr int Spare9 = 9;
inline constexpr int NoiseSpan1 = 10;
inline constexpr int ControllerOutput1 = 11; // percent of the actuator range (kind 7: the model's CO units)
inline constexpr int ManipulatedFlow1 = 12;
inline constexpr int ProcessVariable1 = 13;
inline constexpr int Disturbance1 = 14;
inline constexpr int AuxValue1 = 15;
inline constexpr int AuxValue2 = 16;
inline constexpr int AuxValue3 = 17;
inline constexpr int AuxValue4 = 18;
inline constexpr int AuxValue5 = 19;
inline constexpr int ControllerOutput1Min = 20;
inline constexpr int ControllerOutput1Max = 21;
inline constexpr int Disturbance1Min = 22;
inline constexpr int Disturbance1Max = 23;
inline constexpr int SetPointLimit1Min = 24;
inline constexpr int SetPointLimit1Max = 25;
inline constexpr int Spare26 = 26;
inline constexpr int Spare27 = 27;
inline constexpr int Spare28 = 28;
inline constexpr int Spare29 = 29;
inline constexpr int NoiseSpan2 = 30;
inline constexpr int ControllerOutput2 = 31;
inline constexpr int ManipulatedFlow2 = 32;
inline constexpr int ProcessVariable2 = 33;
inline constexpr int Disturbance2 = 34;
inline constexpr int SecondarySetPoint = 35;
inline constexpr int AuxValue6 = 36;
inline constexpr int AuxValue7 = 37;
inline constexpr int AuxValue8 = 38;
inline constexpr int Spare39 = 39;
inline constexpr int ControllerOutput2Min = 40;
inline constexpr int ControllerOutput2Max = 41;
inline constexpr int Disturbance2Min = 42;
inline constexpr int Disturbance2Max = 43;
inline constexpr int SetPointLimit2Min = 44;
inline constexpr int SetPointLimit2Max = 45;
inline constexpr int Spare46 = 46;
inline constexpr int Spare47 = 47;
inline constexpr int Spare48 = 48;
inline constexpr int Spare49 = 49;
inline constexpr int Spare50 = 50;
inline constexpr int ControllerOutput3 = 51;
inline constexpr int ManipulatedFlow3 = 52;
inline constexpr int Spare53 = 53;
inline constexpr int Spare54 = 54;
inline constexpr int AuxValue9 = 55;
inline constexpr int Spare56 = 56;
inline constexpr int Spare57 = 57;
inline constexpr int Spare58 = 58;
inline constexpr int Spare59 = 59;
inline constexpr int ControllerOutput3Min = 60;
inline constexpr int ControllerOutput3Max = 61;
inline constexpr int Spare62 = 62;
inline constexpr int Spare63 = 63;
inline constexpr int Spare64 = 64;
inline constexpr int Spare65 = 65;
inline constexpr int Spare66 = 66;
inline constexpr int Spare67 = 67;
inline constexpr int Spare68 = 68;
inline constexpr int Spare69 = 69;
} // namespace PS

// Rows (signals) and columns (parameters) of SignalTable.
namespace SS {
// Rows.
inline constexpr int CO1 = 1;
inline constexpr int D1 = 2;
inline constexpr int SP1 = 3;
inline constexpr int SP2 = 4; // the inner loop's set point in the cascade reactor
inline constexpr int CO2 = 5;
inline constexpr int D2 = 6;
// Columns.
inline constexpr int Mode = 1; // 0 step, 1 sine, 2 ramp, 3 PRBS; any other value as 0
inline constexpr int SineMean = 2;
inline constexpr int SineAmplitude = 3;
inline constexpr int SinePeriod = 4;
inline constexpr int RampRate = 5;
inline constexpr int RampFinalValue = 6;
inline constexpr int PRBSMean = 7;
inline constexpr int PRBSAmplitude = 8; // half the distance between the two levels
inline constexpr int PulseDuration = 9; // mean PRBS pulse duration
inline constexpr int PulseSpan = 10;    // span of the PRBS pulse duration
} // namespace SS

} // namespace corvane
