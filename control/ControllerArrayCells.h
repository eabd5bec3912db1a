#pragma once
// Names of the cells of one loop's controller settings record (ControllerArray, 20 x 10, addressed (row, column)
// with 1-based indices), and the cells the controller design dialog writes when it closes.
#include "ControllerRecords.h"

namespace corvane {

// One cell of a ControllerArray.
struct ControllerCell {
    int row;
    int col;
};

inline double& cell(ControllerArray& a, ControllerCell c) { return a(c.row, c.col); }
inline double cell(const ControllerArray& a, ControllerCell c) { return a(c.row, c.col); }

// Cells of ControllerArray. Integer-valued cells hold doubles that are read back rounded to the nearest integer,
// halves to even. Times are in the process's time unit.
namespace CA {

// ---- Column 1: the PID settings ----
inline constexpr ControllerCell Action{1, 1};             // 0 reverse acting (signed gain +|Kc|), else direct (-|Kc|)
inline constexpr ControllerCell Bias{2, 1};               // output at zero error, CO units
inline constexpr ControllerCell Gain{3, 1};               // controller gain, a magnitude
inline constexpr ControllerCell ResetTime{4, 1};          // Ti
inline constexpr ControllerCell DerivativeTime{5, 1};     // Td
inline constexpr ControllerCell ControllerType{6, 1};     // 0 manual ... 5 DMC (the type codes below)
inline constexpr ControllerCell IntegralMode{7, 1};       // 0 off, 1 with anti-reset windup, 2 with windup
inline constexpr ControllerCell DerivativeMode{8, 1};     // 0 off, 1 ideal / 2 interacting on measurement,
                                                          // 3 ideal / 4 interacting on error
inline constexpr ControllerCell DesignOutcome{9, 1};      // last design dialog: 0 Done, 1 Cancel
inline constexpr ControllerCell DesignDialogValue{10, 1}; // the design dialog's own; the controllers ignore it
inline constexpr ControllerCell FilterSwitch{11, 1};      // derivative filter: 0 on, 1 off
inline constexpr ControllerCell FilterConstant{12, 1};    // alpha
inline constexpr ControllerCell Unused13{13, 1};
inline constexpr ControllerCell ScheduleSwitch{14, 1}; // 0 the three-level schedule is in use, else the fixed values

// Three-level PID schedule: rows 15-19, columns 1-3 (low, middle, high PV level).
inline constexpr int ScheduleBasisRow = 15;      // the PV of each level
inline constexpr int ScheduleGainRow = 16;       // gain magnitude
inline constexpr int ScheduleResetRow = 17;      // reset time
inline constexpr int ScheduleDerivativeRow = 18; // derivative time
inline constexpr int ScheduleFilterRow = 19;     // filter constant alpha
inline constexpr int LowLevel = 1;
inline constexpr int MiddleLevel = 2;
inline constexpr int HighLevel = 3;
inline constexpr ControllerCell schedule(int row, int level) { return {row, level}; }

// ---- Columns 2 and 3: the sampled-data coefficients ----
// a0..a8 of e(n)..e(n-8) in rows 1-9 of column 2; b0..b8 of u(n)..u(n-8) in rows 1-9 of column 3 (b0 unused).
inline constexpr int ErrorCoefficientColumn = 2;
inline constexpr int OutputCoefficientColumn = 3;
inline constexpr int CoefficientCount = 9;
inline constexpr ControllerCell errorCoefficient(int k) { return {k + 1, ErrorCoefficientColumn}; }   // a_k
inline constexpr ControllerCell outputCoefficient(int k) { return {k + 1, OutputCoefficientColumn}; } // b_k
inline constexpr ControllerCell FeedForwardForm{10, 2}; // 1 dynamic (lead-lag and dead time), 0 static

// ---- Columns 4 and 5: the process model and the disturbance (or interaction) model ----
inline constexpr int ProcessModelColumn = 4;
inline constexpr int DisturbanceModelColumn = 5;
inline constexpr int ModelValueCount = 6;
// Rows of both model columns.
inline constexpr int ModelGainRow = 1;
inline constexpr int ModelTau1Row = 2;
inline constexpr int ModelTau2Row = 3;
inline constexpr int ModelCarriedRow = 4; // saved and loaded, read by nothing
inline constexpr int ModelDeadTimeRow = 5;
inline constexpr int ModelLeadRow = 6;
inline constexpr ControllerCell ProcessGain{1, 4};
inline constexpr ControllerCell ProcessTau1{2, 4};
inline constexpr ControllerCell ProcessTau2{3, 4};
inline constexpr ControllerCell ProcessCarried{4, 4};
inline constexpr ControllerCell ProcessDeadTime{5, 4};
inline constexpr ControllerCell ProcessLead{6, 4};
inline constexpr ControllerCell DMCSampleTime{9, 4};
inline constexpr ControllerCell DisturbanceGain{1, 5};
inline constexpr ControllerCell DisturbanceTau1{2, 5};
inline constexpr ControllerCell DisturbanceTau2{3, 5};
inline constexpr ControllerCell DisturbanceCarried{4, 5};
inline constexpr ControllerCell DisturbanceDeadTime{5, 5};
inline constexpr ControllerCell DisturbanceLead{6, 5};

// ---- Columns 6 and 7: the DMC settings, column 5 + i for input (or output) i = 1, 2 ----
inline constexpr ControllerCell ModelHorizon{1, 6};
inline constexpr ControllerCell PredictionHorizon{2, 6};
inline constexpr ControllerCell ControlHorizon{3, 6};
inline constexpr ControllerCell ConstraintsSwitch{6, 6};
inline constexpr int MoveSuppressionRow = 4;
inline constexpr int OutputWeightRow = 5;
inline constexpr int LargestMoveRow = 7;
inline constexpr int SmallestMoveRow = 8;
inline constexpr int LargestOutputRow = 9;
inline constexpr int SmallestOutputRow = 10;
inline constexpr int LargestCVRow = 11;
inline constexpr int SmallestCVRow = 12;
inline constexpr int FirstRankRow = 13; // rows 13-15 of columns 6 and 7: the six constraint ranks
inline constexpr int LastRankRow = 15;
inline constexpr ControllerCell dmc(int row, int loop) { return {row, 5 + loop}; }

// ---- Controller type codes (cell (6,1)) ----
inline constexpr short Manual = 0;
inline constexpr short PID = 1;
inline constexpr short PIDFeedForward = 2; // a decoupler in process kinds 6, 8 and 9
inline constexpr short PIDSmith = 3;
inline constexpr short SampledData = 4;
inline constexpr short DMC = 5;

} // namespace CA

// What the controller design dialog chose when it closed.
struct ControllerDesignOutcome {
    bool done = false;                // Done (true) or Cancel / close box (false)
    bool staticFFProcess = false;     // chkStaticFFProc
    bool staticFFDisturbance = false; // chkStaticFFDist
    double dialogValue = 0.0;         // the dialog's own value for (10,1)
    bool adaptiveSchedule = false;    // the adaptive-schedule choice
    bool derivativeOn = false;        // a derivative mode other than off
};

// Writes the cells the design dialog owns: (9,1) := 0 after Done, 1 after Cancel, on every close. After Done also
// (10,2) := 1 when neither static feed-forward box is set, else 0; (10,1) := the dialog's value; (14,1) := 0 with
// the adaptive schedule, else 1; (11,1) := 1 (filter off) when the derivative is off. A Cancel writes nothing else.
void WriteDesignOutcome(ControllerArray& a, const ControllerDesignOutcome& outcome);

// The static or dynamic feed-forward choice the dialog shows for a record: dynamic unless (10,2) is 0.
bool FeedForwardIsDynamic(const ControllerArray& a);

} // namespace corvane
