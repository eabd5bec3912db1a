#pragma once
// Model of the two-by-two custom process: six transfer-function channels, each a gain with up to three
// first-order lags (overdamped forms) or an underdamped second-order lag with one further lag, a lead time, an
// optional integrator and a dead time. The scheduled forms run three gain levels and blend their responses by
// the present PV; their time parameters are interpolated by the same PV.
#include "LibrarySignals.h"

#include <array>
#include <cstdint>

namespace corvane::Mimo {

constexpr int ChannelCount = 6;
constexpr int LevelCount = 3;
constexpr int ValuesPerChannel = 28; // nine parameters at each of three levels, then the integrator flag
constexpr int RingPositions = 5001;  // positions 0 to 5000
constexpr int RingLength = 5000;     // stepping uses positions 0 to 4999
constexpr int MaxDeadTimeSteps = RingLength - 1;

// Largest magnitude a stage, a blended output or a gain may take; a new value beyond it (or not a number) is
// not taken and the old one stays.
constexpr double StateBound = 1e100;

// The model record: 50 x 8 Doubles, column by column.
constexpr int ModelRows = 50;
constexpr int ModelCols = 8;
constexpr int ModelCells = ModelRows * ModelCols;
constexpr int cell(int row, int col) { return (row - 1) + ModelRows * (col - 1); }

// Form codes.
enum Form : int { OverdampedLinear = 0, OverdampedScheduled = 1, UnderdampedLinear = 2, UnderdampedScheduled = 3 };

// Parameter numbers p within a level (value 9 (L - 1) + p of a channel).
enum Param : int {
    Gain = 1,
    FirstTimeConstant = 2,
    SecondTimeConstant = 3,
    ThirdTimeConstant = 4,
    DeadTime = 5,
    LeadTime = 6,
    NaturalPeriod = 7,
    DampingFactor = 8,
    UnderdampedTimeConstant = 9,
};
constexpr int IntegratorFlagValue = 28;

// The parameters of one step, interpolated at the schedule PV.
struct ActiveParameters {
    double T1 = 0, T2 = 0, T3 = 0, DeadTime = 0, TL = 0, Pn = 0, Zeta = 0, Tu = 0;
};

struct ChannelState {
    double FormCode = 0;
    std::array<double, LevelCount> BasisLevel{};
    std::array<double, ValuesPerChannel> ChannelParams{}; // value v at index v - 1
    double ChannelOutput = 0;
    double ReportedGain = 0;
    std::int32_t DeadTimeSteps = 0;
    std::int32_t RingWrite = 0;
    std::int32_t RingRead = 0;
    std::array<double, RingPositions> DeadTimeRing{};
    // Per level L at index L - 1.
    std::array<double, LevelCount> Stage1{}, Stage2{}, Stage3{}, Stage1Prev{}, IntegratorState{};
    std::array<double, LevelCount> LevelOutput{}, LevelOutputPrev{};
    double BlendedOutput = 0;
    ActiveParameters ActiveParams;

    // Value p (1 to 9) of level L (1 to 3).
    double level(int L, int p) const { return ChannelParams[static_cast<std::size_t>(9 * (L - 1) + p - 1)]; }
};

// Order of the forcing signals in SignalLimits and Signals.
enum SignalIndex : int { SigCO1 = 0, SigCO2, SigD1, SigD2, SigSP1, SigSP2, SignalCount };

struct Limits {
    double Low = 0, High = 0;
};

// The library's whole state; all zero when the library is loaded.
struct MimoState {
    double Time = 0, SampleTime = 0;
    double StepElement = 0; // the integration step as the record holds it (written back unchanged)
    double Dt = 0;          // the step in use: StepElement, or 1.0 when that is at or below 0
    std::int32_t LoopType1 = 0, LoopType2 = 0;
    double CO1 = 0, CO2 = 0, Valve1 = 0, Valve2 = 0, PV1 = 0, PV2 = 0, D1 = 0, D2 = 0, SP1 = 0, SP2 = 0;
    double NoiseSpan1 = 0, NoiseSpan2 = 0;
    std::array<double, 4> Carried{};
    // Model rows 8 to 13 (index row - 8), columns 1 PV, 2 CO, 3 D (index col - 1).
    std::array<std::array<double, 3>, 6> ModelRanges{};
    std::array<Limits, SignalCount> SignalLimits{};
    std::array<ChannelState, ChannelCount> Channels{};
    double RelativeGain = 0;
    double SchedulePV1 = 0, SchedulePV2 = 0;
    double PrevValve1 = 0, PrevValve2 = 0, PrevD1 = 0, PrevD2 = 0;
    std::array<LibrarySignals::SignalDef, SignalCount> Signals{};
    LibrarySignals::RandomState random;

    // Channel c, 1 to 6.
    ChannelState& channel(int c) { return Channels[static_cast<std::size_t>(c - 1)]; }
    const ChannelState& channel(int c) const { return Channels[static_cast<std::size_t>(c - 1)]; }
    // Model cell (row, col) of rows 8 to 13, columns 1 to 3.
    double range(int row, int col) const {
        return ModelRanges[static_cast<std::size_t>(row - 8)][static_cast<std::size_t>(col - 1)];
    }
    double PV1Min() const { return range(8, 1); }
    double PV1Max() const { return range(9, 1); }
    double PV1Start() const { return range(10, 1); }
    double CO1Min() const { return range(8, 2); }
    double CO1Max() const { return range(9, 2); }
    double CO1Start() const { return range(10, 2); }
    double D1Start() const { return range(10, 3); }
    double PV2Min() const { return range(11, 1); }
    double PV2Max() const { return range(12, 1); }
    double PV2Start() const { return range(13, 1); }
    double CO2Min() const { return range(11, 2); }
    double CO2Max() const { return range(12, 2); }
    double CO2Start() const { return range(13, 2); }
    double D2Start() const { return range(13, 3); }
};

// Keeps the used cells of the model record (a cell that is not a finite number is kept as 0), sets the signal
// limits, converts the level-1 dead times to steps and fills the rings.
void SetModel(MimoState& s, const double* model);
// Writes the kept cells into the model record; other cells are left as they are.
void GetModel(const MimoState& s, double* model);
// Takes the six signal rows of the 8 x 12 signal table; the CO rows are per cent of the kept CO ranges.
void SetSignals(MimoState& s, const double* signalSettings);
// Runs the six forcing signals on CO1, CO2, D1, D2, SP1 and SP2, each clamped to its limits.
void RunSignals(MimoState& s);

// A parameter of the three levels at the schedule PV (see the .cpp for the rule per form and basis order).
double InterpolateLevels(double B1, double B2, double B3, double Y1, double Y2, double Y3, double PV, int form);
// A dead time in integration steps: clamped to the ring (0 to 4999) before the rounding, halves away from zero;
// a value that is not a number gives 0.
std::int32_t DeadTimeToSteps(double deadTime, double Dt);

// The initialisation: inputs at their start values, every stage and ring at its PV start value, dead times.
void InitModel2x2(MimoState& s);
// One integration step of all six channels (the forcing signals have already run).
void StepModel2x2(MimoState& s);
// One step of channel c with its dead time.
void StepChannel(MimoState& s, int c);

} // namespace corvane::Mimo
