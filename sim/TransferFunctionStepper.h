#pragma once
// The transfer-function stepper: advances one transfer-function channel by one explicit Euler step Dt. A channel
// is an overdamped model of up to three first-order lags with a lead term, or an underdamped second-order model
// with an optional extra lag, either optionally followed by an integrator, optionally with a gain schedule over
// three operating levels, and a dead time held in a fixed ring of past outputs.
//
// One implementation serves every caller: the ring length is a template parameter (the single-loop custom
// process runs channels with a ring of 5000, the DMC step test channels with a ring of 1000). Qt-free.
#include "Convert.h"
#include "Record.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane {

// The state of one operating level of a channel (the linear forms use level 1 only).
struct TransferFunctionLevel {
    double Stage1Out = 0.0;     // first lag stage (overdamped) or the second-order stage (underdamped)
    double Stage2Out = 0.0;     // second lag stage (overdamped) or the underdamped time-constant lag
    double Stage3Out = 0.0;     // third lag stage (overdamped)
    double Stage1Prev = 0.0;    // second-order stage output of the step before (underdamped)
    double IntegratorOut = 0.0; // integrator output
    double LevelOut = 0.0;      // scheduled forms: this level's result at the last step; linear forms: delayed output
    double LevelOutPrev = 0.0;  // scheduled forms: this level's result one step earlier
    // Scratch that lasts between calls: the newest stage and integrator values and this step's level result. A
    // step that does not compute a stage (the pure integrator, an integrator that is off) takes that stage's new
    // value from here, as the last step that computed it left it.
    double NewStage1 = 0.0;
    double NewStage2 = 0.0;
    double NewStage3 = 0.0;
    double NewIntegrator = 0.0;
    double LevelResult = 0.0;

    bool operator==(const TransferFunctionLevel&) const = default;
};

// What one call is given besides the input: the parameters as the caller has scheduled them.
struct TransferFunctionParameters {
    double y0 = 0.0;                     // output start value: the output rests here while the input rests at u0
    double u0 = 0.0;                     // input start value
    std::array<double, 3> K{};           // gain of level 1, 2, 3
    double T1 = 0.0, T2 = 0.0, T3 = 0.0; // lag time constants
    double TL = 0.0;                     // lead time
    double P = 0.0;                      // natural period of oscillation
    double zeta = 0.0;                   // damping factor
    double Tu = 0.0;                     // underdamped time constant
    double Integrator = 0.0;             // the integrator acts when this is exactly 1
    double Dt = 0.0;                     // integration step
    std::array<double, 3> Basis{};       // the PV values of the low, middle and high level
    double Form = 0.0; // 0 overdamped linear, 1 overdamped schedule, 2 underdamped linear, 3 underdamped schedule
};

// The state of one channel between calls, with a dead-time ring of RingLength + 1 positions (0 to RingLength):
// positions 0 to RingLength - 1 form the cycle; position RingLength is written only when a delay of RingLength
// steps starts. The ring lives on the heap when it is long, so a state may sit anywhere.
template <int RingLength> struct TransferFunctionState {
    static_assert(RingLength >= 1 && RingLength <= 32767, "delay positions are 16-bit");
    static constexpr int ringLength = RingLength;

    std::array<TransferFunctionLevel, 3> Levels{}; // levels 1, 2, 3 at [0], [1], [2]
    double BlendedOut = 0.0; // scheduled forms: undelayed output, accumulated from weighted level increments
    double ChannelOut = 0.0; // the output after the dead time
    Vec<0, RingLength> DelayRing{"DelayRing"}; // undelayed outputs of past steps
    int DelaySamples = 0;   // dead time in steps, 0 to RingLength; the caller sets it before each call
    int WritePos = 0;       // ring position written next
    int ReadPos = 0;        // ring position read next
    double PrevInput = 0.0; // the input of the previous step, kept here for the caller

    // Puts the channel at rest on y0: every level value and scratch, both outputs and the whole ring; the ring
    // starts to write at DelaySamples and to read at 0, so the first DelaySamples outputs are y0.
    void initialise(double y0) {
        for (TransferFunctionLevel& l : Levels)
            l = {y0, y0, y0, y0, y0, y0, y0, y0, y0, y0, y0, y0};
        BlendedOut = y0;
        ChannelOut = y0;
        DelayRing.fill(y0);
        DelaySamples = std::clamp(DelaySamples, 0, RingLength);
        WritePos = DelaySamples;
        ReadPos = 0;
    }

    bool operator==(const TransferFunctionState&) const = default;
};

// The number of whole steps of a dead time TD at the step Dt: TD / Dt to the nearest integer, halves to even.
// The quotient is limited to 0 ... RingLength before it is converted, so a negative dead time gives 0 and one
// longer than the ring (or beyond any integer) gives RingLength; a quotient that is not a number keeps the
// previous count.
template <int RingLength> int delaySamplesFor(double TD, double Dt, int previous) {
    const double steps = TD / Dt;
    if (std::isnan(steps))
        return std::clamp(previous, 0, RingLength);
    return RoundHalfEven<int>(std::clamp(steps, 0.0, static_cast<double>(RingLength))).value_or(0);
}

namespace tf {

// True for the four known form codes 0-3, and for the linear ones 0 and 2.
inline bool knownForm(double form) { return form == 0.0 || form == 1.0 || form == 2.0 || form == 3.0; }
inline bool linearForm(double form) { return form == 0.0 || form == 2.0; }

// The level steps and, for the scheduled forms, the blending of the level increments into BlendedOut: one
// explicit Euler step of the undelayed model for a known form code. Returns the undelayed output in `undelayed`,
// or false, leaving levels and BlendedOut as they were, when any new value would not be finite.
bool advanceLevels(std::array<TransferFunctionLevel, 3>& levels, double& BlendedOut, double u, double u_prev,
                   const TransferFunctionParameters& p, double& undelayed);

} // namespace tf

// Advances the channel by one step with the present input u and the previous step's input u_prev. A form code
// other than 0-3 changes nothing, and so does a step that would give a value that is not finite: the channel
// keeps its previous state. With a non-zero DelaySamples the output is read from the ring before this step's
// undelayed output is written, and both positions advance; with DelaySamples 0 the output is undelayed and the
// ring and its positions stay. The linear forms keep the delayed output in level 1's LevelOut.
template <int RingLength>
void StepTransferFunction(TransferFunctionState<RingLength>& s, double u, double u_prev,
                          const TransferFunctionParameters& p) {
    if (!tf::knownForm(p.Form))
        return;
    double undelayed = 0.0;
    if (!tf::advanceLevels(s.Levels, s.BlendedOut, u, u_prev, p, undelayed))
        return;

    // The positions stay inside the ring whatever a caller left in them.
    s.DelaySamples = std::clamp(s.DelaySamples, 0, RingLength);
    double out = undelayed;
    if (s.DelaySamples != 0) {
        if (s.ReadPos < 0 || s.ReadPos > RingLength)
            s.ReadPos = 0;
        if (s.WritePos < 0 || s.WritePos > RingLength)
            s.WritePos = 0;
        out = s.DelayRing(s.ReadPos);
        s.DelayRing(s.WritePos) = undelayed;
        s.WritePos = (s.WritePos + 1) % RingLength;
        s.ReadPos = (s.WritePos - s.DelaySamples + RingLength) % RingLength;
    }
    // A ring filled from outside with a value that is not finite never reaches the output.
    if (!std::isfinite(out))
        return;
    if (tf::linearForm(p.Form))
        s.Levels[0].LevelOut = out;
    s.ChannelOut = out;
}

} // namespace corvane
