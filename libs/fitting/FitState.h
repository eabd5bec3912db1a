#pragma once
// Static state of the model-fitting library, field by field, and the fixed sizes of its stores.
#include "Record.h"

namespace corvane::fitting {

inline constexpr int kDataRows = 5000;    // rows of the caller's data array
inline constexpr int kRows = 5005;        // working columns: the loaded rows plus the rows the preparation adds
inline constexpr int kCodes = 20;         // columns of the parameter table (codes 13..20 are never used)
inline constexpr int kMaxSubSteps = 1000; // integration sub-steps per sample at most

using Column = Vec<1, kRows>;
using ParamTableT = Record<6, kCodes>;
using Matrix6 = Record<6, 6>;
using Vector6 = Vec<1, 6>;
using IntVector6 = Vec<1, 6, int>;

// Single-precision constants of the algorithms, held as the Doubles they widen to.
inline constexpr double kSingle0_001 = static_cast<double>(0.001f); // 0.0010000000474974513
inline constexpr double kSingle0_01 = static_cast<double>(0.01f);   // 0.009999999776482582
inline constexpr double kSingle0_1 = static_cast<double>(0.1f);     // 0.10000000149011612
inline constexpr double kSingle0_9 = static_cast<double>(0.9f);     // 0.8999999761581421
inline constexpr double kSingle1e_5 = static_cast<double>(1e-5f);   // 9.999999747378752e-06
inline constexpr double kSingle2_9 = static_cast<double>(2.9f);     // 2.9000000953674316

struct FitState {
    int ParamSlots = 0;                   // parameter slots of the model form
    int FitCount = 0;                     // number of varied parameters
    IntVector6 FitList{"FitList"};        // slots of the varied parameters, in order (first FitCount count)
    double Lambda = 0;                    // Levenberg-Marquardt damping factor; negative requests a restart
    int FitNumber = 0;                    // 1 or 2
    Vec<1, 3> GainBracket{"GainBracket"}; // lower, interior and upper gain of the gain search
    double ChiSq = 0;                     // sum of squared errors of the last completed fit or evaluation
    int SearchIndex = 0;                  // running row of the search through a time column
    int FitFailed = 0;                    // 1 when a step failed (singular system, unusable starting set)
    ParamTableT ParamTable{"ParamTable"}; // slots 1..6 of every code: K, T1, T2, lead, dead time (samples)
    int SubSteps = 0;                     // integration sub-steps of the present sample
    double StepSize = 0;                  // integration sub-step length of the present sample
    double SampleScale = 0;               // mean of the first nine prepared sample intervals
    int NonUniform = 0;                   // 1 when the sample intervals differ
    Column DataT{"DataT"};
    Column DataCO{"DataCO"};
    Column DataPV{"DataPV"};
    double InitialCO = 0;
    double InitialPV = 0;
    double ConvTol = 0; // convergence tolerance of the fit
    Column ModelCurve{"ModelCurve"};
    int DataCount = 0;       // rows in use
    int ModelCode = 0;       // 1..12; 0 before the first SETKMOD
    int ModelFamily = 0;     // 1 for codes 1..4, 11, 12; 2 for 5..10
    int ModelParamCount = 0; // fitted parameters of the code
    int Iteration = 0;       // FITTING's iteration argument
    double TMax = 0, TMin = 0;
    double COMax = 0, COMin = 0;
    double PVMax = 0, PVMin = 0;
    Matrix6 Alpha{"Alpha"}; // curvature at the accepted set
    Matrix6 Covar{"Covar"}; // working matrix
    Vector6 Beta{"Beta"};   // gradient at the accepted set

    // Kept beyond the fields above so that no call sequence can corrupt the data or read past a store:
    bool DataValid = false; // false from load and after a refused SETDATA
    int LoadedCount = 0;    // rows as SETDATA (or PLOTDATA's reload) left them
    double GridStep = 0;    // the step of the even grid the loaded times are put on; 0 when they stay as loaded
    Column LoadedT{"LoadedT"};
    Column LoadedCO{"LoadedCO"};
    Column LoadedPV{"LoadedPV"};
    double LoadedTMin = 0, LoadedTMax = 0, LoadedCOMin = 0, LoadedCOMax = 0, LoadedPVMin = 0, LoadedPVMax = 0;
};

// Per model code: family, fitted count, slots and the varied slots in order.
struct CodeInfo {
    int family;
    int paramCount;
    int slotCount;
    int list[5];
};

// Codes 1..12; the caller checks the range.
const CodeInfo& codeInfo(int code);

// Slots of a parameter-table column (a code's column holds them whether or not its form uses them).
inline constexpr int kSlotGain = 1;
inline constexpr int kSlotT1 = 2;       // first time constant; natural period of the underdamped forms
inline constexpr int kSlotT2 = 3;       // second time constant; damping ratio of the underdamped forms
inline constexpr int kSlotLead = 4;     // lead time constant
inline constexpr int kSlotDeadTime = 5; // dead time in samples

// Model families by code. Codes come in pairs: the odd code without dead time, the even one with it.
inline bool validCode(int code) { return code >= 1 && code <= 12; }
inline bool hasDeadTime(int code) { return code % 2 == 0; }
// Codes 5 to 8: two real time constants, T1 and T2.
inline bool twoTimeConstants(int code) { return code >= 5 && code <= 8; }
// Codes 7 and 8: the two time constants with a lead.
inline bool withLead(int code) { return code == 7 || code == 8; }
// Codes 9 and 10: underdamped second order, natural period in slot T1 and damping ratio in slot T2.
inline bool underdamped(int code) { return code == 9 || code == 10; }
// Codes 5 to 10 use slot T2.
inline bool usesSlotT2(int code) { return twoTimeConstants(code) || underdamped(code); }
// Codes 3 to 10: second-order responses, integrated by the central second difference.
inline bool secondOrder(int code) { return code >= 3 && code <= 10; }

} // namespace corvane::fitting
