#pragma once
// The single-loop process module: the frame that advances the running case study or custom process by one
// integration step on the state record, the forcing signals it applies before each model step, the unit
// Gaussian source of every signal and measurement noise, and the three-level schedule interpolation.
#include "ProcessStateRecord.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace corvane::Process {

// The module's working copies of the running model: loaded from the state record before each step and stored
// back after it. They persist between calls and are shared by every single-loop window.
struct WorkingCopies {
    short ProcessKind = 0; // element 0 read as the nearest integer, halves to even
    double SimTime = 0.0;
    double SampleTime = 0.0;
    double IntegrationStep = 0.0;
    double SetPoint1 = 0.0;
    double SetPoint2 = 0.0; // the reactor reads it as the jacket temperature's noise span
    double Spare7 = 0.0;
    double NoiseSpan1 = 0.0;
    double ManipulatedFlow1 = 0.0;
    double ProcessVariable1 = 0.0;
    double Disturbance1 = 0.0;
    double AuxValue1 = 0.0;
    double AuxValue2 = 0.0;
    double SecondarySetPoint = 0.0;
    // CO1 in the actuator's engineering units: the input of the model.
    double COValue = 0.0;
    // The actuator's engineering range that 0 % and 100 % of CO1 map to; set by the model's initialiser.
    double COLow = 0.0;
    double COHigh = 0.0;
    // The model's limits of D1 (engineering units) and of SP1 (PV units); set by the model's initialiser.
    double DistLow = 0.0;
    double DistHigh = 0.0;
    double SPLow = 0.0;
    double SPHigh = 0.0;
};

WorkingCopies& working();

// One model of the frame. It initialises when the working SimTime is negative (the tank models: not positive)
// and otherwise runs one step of IntegrationStep. It reads and writes the working copies it needs: COValue,
// ManipulatedFlow1, ProcessVariable1, Disturbance1 and AuxValue1 above all, the ranges when it initialises, and
// draws its measurement noise from GaussianRandom.
using ModelStep = std::function<void(WorkingCopies&)>;

// Installs the model of a process kind (1 to 5 or 7) and returns the one it replaces; an empty function leaves
// the kind without a model. Other kinds cannot take a model (kind 6 steps nothing in this frame; kind 0 runs
// the model of kind 7). The models that come with the program are installed from the start.
ModelStep setModel(int kind, ModelStep model);

// Advances the running model by one step, or initialises it when SimTime (element 2) is exactly 0, and
// returns with the record updated and SimTime advanced by IntegrationStep.
void StepProcess(ProcessStateRecord& ProcessState);
// The two halves of the frame: record to working copies (CO1 from percent to engineering units) and back.
void LoadState(const ProcessStateRecord& ProcessState);
void StoreState(ProcessStateRecord& ProcessState);
// The initialisation path: forces T and Dt to 1.0 (not in kind 7), runs the model at time -1, SP1 := PV1.
void InitialiseModel();
// Runs the model of the working ProcessKind; a kind without a model steps nothing.
void RunModel();

// ---- Forcing signals ----

// One signal's definition as the generator uses it (columns 1-10 of its table row).
struct SignalDefinition {
    short Mode = 0; // 0 step, 1 sine, 2 ramp, 3 PRBS; any other value as 0
    double SineMean = 0.0;
    double Amplitude = 0.0;
    double Period = 0.0;
    double Rate = 0.0;
    double FinalValue = 0.0;
    double PRBSMean = 0.0;
    double PRBSAmplitude = 0.0;
    double PulseDuration = 0.0;
    double Span = 0.0;
};

// What the module keeps of signals 1 to 4 (CO1, D1, SP1, SP2). Signal 1's levels and magnitudes are kept in
// engineering units; the percent values they came from are kept as well, to detect changes (in the custom
// process, kind 7, the table already holds them in the model's CO units, and both copies are equal). The elapsed
// times of signals 3 and 4 are the shared SPSignalTime1 and SPSignalTime2; ElapsedTime serves signals 1, 2.
struct KeptSignal {
    SignalDefinition Definition;
    double PercentMean = 0.0, PercentAmplitude = 0.0, PercentRate = 0.0, PercentFinalValue = 0.0, PercentPRBSMean = 0.0,
           PercentPRBSAmplitude = 0.0; // signal 1 only
    double ElapsedTime = 0.0;
    double NextSwitch = 0.0;
};

// Signal r (1 to 4) as kept by the module.
const KeptSignal& keptSignal(int r);
// The elapsed time of signal r (1 to 4): the kept one for 1 and 2, SPSignalTime1/2 for 3 and 4.
double& signalElapsedTime(int r);

// Takes rows 1 to 4 of the table, restarting every signal whose definition requires it: a changed mode, a
// sine whose mean, amplitude or period changed, a ramp whose rate or final value changed, and every PRBS.
void SetSignals(const SignalTable& SignalSettings);

// Applies one signal for one step: changes value, elapsed time and next switch time in place, then clamps the
// value to [minimum, maximum]. Kind 6 or 7 takes sine and ramp times in its own time unit, kind 7 the PRBS
// times too; every other kind runs in seconds with the signal's times given in minutes.
void GenerateSignal(const SignalDefinition& signal, double& value, double minimum, double maximum, double& nextSwitch,
                    double& elapsed, double Dt, int kind);

// One draw of a normal deviate with mean 0 and variance 1 (polar method; the second value of each accepted
// pair is cached and returned by the next call).
double GaussianRandom();
// A measurement-noise term as a model adds it: the term itself when finite, otherwise 0, so a noise span that is
// not a number (or a product that overflows) drops the noise for that sample and the model steps on.
inline double FiniteNoise(double term) { return std::fabs(term) <= std::numeric_limits<double>::max() ? term : 0.0; }

// The uniform source behind GaussianRandom: single-precision values in [0, 1). The built-in generator starts
// from a fixed seed, so every run begins the same sequence.
using UniformSource = std::function<float()>;
inline constexpr std::uint32_t kDefaultRandomSeed = 20240611u;
// One uniform draw in [0, 1) from the source behind GaussianRandom (the furnace flame draws from it too).
float UniformRandom();
// Restarts the built-in generator from this seed and drops the cached Gaussian value.
void seedRandom(std::uint32_t seed);
// Replaces the built-in generator (tests); an empty function goes back to it.
void setUniformSource(UniformSource source);

// Puts the whole module back as it is at program start: working copies, kept signals, random sequence and the
// models that come with the program. Tests call it so each starts from the same state.
void resetModuleState();

// ---- Schedules ----

// The value of one scheduled parameter at the operating point X, from the basis X1 < X2 < X3 (or descending)
// and the values Y1, Y2, Y3 there. Mode 0 and 2: Y1 everywhere; mode 1 and 3: piecewise linear, extended
// linearly beyond the basis; any other mode, or a basis in neither order: 0.
double InterpolateSchedule(double X1, double X2, double X3, double Y1, double Y2, double Y3, double X, double Mode);

} // namespace corvane::Process
