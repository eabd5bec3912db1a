#pragma once
// The per-loop controller: settings loaded from and saved to a loop's ControllerArray, and one output per control
// sample by the loop's type (manual, PID, PID with feed forward or decoupler, PID with Smith predictor, discrete
// sampled data, DMC). Controller1 runs loop 1 of every window; Controller2 runs loop 2 of the two-loop windows and
// the inner loop of the cascade. They are two instances of one implementation on separate state, differing only in
// the points their Twin lists.
#include "ControllerArrayCells.h"

#include <array>
#include <functional>

namespace corvane {

// The dynamic matrix controller that shares the settings record. It is saved and loaded with every record, and it
// computes loop 1's move when loop 1 runs type 5: CalcDMCMove writes the new outputs into DMCUHistory(i, 1), and
// Controller1 takes DMCUHistory(1, 1) as its output. The DMC module's link (QDMCControlLaw::Link) is in place from
// the start; a missing function does nothing (type 5 then holds the output within its limits).
struct DMCLink {
    std::function<void(ControllerArray&)> SaveDMCState;
    std::function<void(ControllerArray&)> LoadDMCState;
    std::function<void()> CalcDMCMove;
};
// Replaces the link and returns the one it replaces.
DMCLink setDMCLink(DMCLink link);
const DMCLink& dmcLink();

// State of the internal model of the feed forward (type 2) and the Smith predictor (type 3).
enum class ModelStatus {
    NotUsed,         // the type has no internal model
    Running,         // the model runs and corrects the PID law
    DeadTimeTooLong, // the dead time needs more samples than the delay line holds: model left out
    TooManySubSteps, // the sample needs more sub-steps than one sample may run: model left out
    ZeroModelGain,   // Smith predictor with a process gain of 0 (or not a number): model left out
};

class Controller {
  public:
    // The points in which Controller1 and Controller2 differ.
    struct Twin {
        const char* name;
        bool runsDMC;                   // type 5 takes its output from the DMC move
        bool skipsDMCLoadInKinds5And10; // no DMC load while ProcessKind is 5 (cascade) or 10 (furnace)
        bool resetsIntegralFromOutput;  // ResetIntegralFromOutput is available
    };

    // Delay-line storage: positions 0 to 1000.
    static constexpr int kDelayLineLast = 1000;
    // Longest delay in samples: 1000, the most a dead-time box accepts. The Smith predictor's line of N + 1
    // positions then takes the whole store; the first value written after a rest, just past the line's cycle, is
    // never read and is not stored.
    static constexpr int kMaxDelaySamples = kDelayLineLast;
    // Sub-steps one sample may run.
    static constexpr int kMaxSubSteps = 32767;
    // Limit of the integral sum.
    static constexpr double kSumLimit = 1000000.0;

    explicit Controller(const Twin& twin);

    // Writes the module's settings into the record, then the DMC's (cells (9,1), (10,1), (13,1), row 20 untouched).
    void SaveControllerState(ControllerArray& MyController1Array);
    // Reads the record into the module; bumpless on an unchanged type, the type-change initialisation otherwise.
    // A (10,2) of exactly 0 comes back as 1.0 in the caller's record.
    void LoadControllerState(ControllerArray& MyController1Array);
    short GetControllerType() const { return ControllerType; }
    // One control sample. Writes the new output into CO and, in manual mode, PV into SP.
    void CalcControllerOutput(double T, double Dt, double& SP, double PV, double D, double COMin, double COMax,
                              double& CO);
    // A sample whose output another controller set (the DMC driving both loops), or the loop as a window shows it
    // at its load, with the arguments a control sample takes: the law does not run, but the controller keeps the
    // sample as a sample of its own law outside the PID family would leave it (FollowSample), so that a change of
    // type starts from the present output.
    void FollowOutsideSample(double T, double Dt, double SP, double PV, double D, double COMin, double COMax,
                             double CO);
    // After the window imposed an output (element 11 of ProcessState): the law continues from it. Does nothing in a
    // twin without it.
    void ResetIntegralFromOutput();

    ModelStatus modelStatus() const { return status_; }
    // What the internal model of the record would do at sample time T and integration step Dt, by the rules a
    // control sample applies: Running, or the reason it would be left out; NotUsed for a type without a model.
    // The design dialog refuses a record whose model would be left out.
    static ModelStatus modelStatusFor(const ControllerArray& a, double T, double Dt);
    const Twin& twin() const { return twin_; }
    // Every variable back to zero, as at program start.
    void resetModuleState();

    // ---- Module state (read by tests and displays) ----
    short ControllerAction = 0;
    short ControllerType = 0;
    short PreviousType = 0;
    short IntegralMode = 0;
    short DerivativeMode = 0;
    short FilterFlag = 0;
    short ScheduleFlag = 0;
    double ControllerBias = 0.0;
    double FixedKc = 0.0, FixedTi = 0.0, FixedTd = 0.0, FixedAlpha = 0.0;
    double Kc = 0.0, Ti = 0.0, Td = 0.0, Alpha = 0.0;
    double KcBefore = 0.0, TiBefore = 0.0;
    std::array<double, 3> PIDScheduleBasis{}, PIDScheduleKc{}, PIDScheduleTi{}, PIDScheduleTd{}, PIDScheduleAlpha{};
    // Rows 1-6 of columns 4 and 5: gain, time constants 1 and 2, carried cell, dead time, lead time.
    std::array<double, 6> ControllerProcessModel{}, ControllerDisturbanceModel{};
    double FeedForwardForm = 0.0;
    std::array<double, 9> ErrorCoefficients{}, OutputCoefficients{};
    double ModelGain = 0.0;
    // The model's dead time in time units (the dead time divided by cell (10,2)); the delay in samples follows from
    // it and the sample time of each call.
    double ModelDeadTime = 0.0;
    short DeadTimeSamples = 0;
    double LastT = 0.0, LastDt = 0.0, LastSP = 0.0, LastPV = 0.0, LastD = 0.0, LastCOMin = 0.0, LastCOMax = 0.0,
           LastCO = 0.0;
    double ControlError = 0.0, Error1 = 0.0, Error2 = 0.0;
    double PV1 = 0.0, PV2 = 0.0;
    double IntegralSum = 0.0;
    double FilteredOutput = 0.0, FilteredOutputPrevious = 0.0;
    double ModelInputOffset = 0.0;
    double ModelStage1 = 0.0, ModelStage2 = 0.0, ModelStage3 = 0.0, ModelOutput = 0.0;
    std::array<double, kDelayLineLast + 1> DeadTimeLine{};
    short DeadTimeWrite = 0, DeadTimeRead = 0;
    double PreviousDisturbance = 0.0;
    std::array<double, 9> ErrorHistory{}, OutputHistory{};

    // ---- Parts of the law, public for tests ----
    // The sub-step for a step limit L: the largest ladder value not above L (the kept Dt below 1e-6).
    static double SubStepFor(double L, double keptDt);
    // Length of the delay line for a delay of N samples (0 for no delay). The line reads a value one cycle after
    // writing it: N + 1 positions for the Smith predictor (read N samples after writing), N for the feed forward
    // and decoupler (read N - 1 samples after writing). ControllerModels.cpp says why the two differ.
    static int DelayLineLength(int N, bool smithPredictor) { return N > 0 ? (smithPredictor ? N + 1 : N) : 0; }
    // The delay in samples of a dead time at the sample time T (nearest, halves to even); INT_MAX when it cannot
    // be formed or held.
    static int DelaySamplesFor(double deadTime, double T);

  private:
    void CalcPIDOutput();
    void CalcSampledDataOutput();
    // The model procedures; false when the model is left out this sample (the PID law then runs without it).
    bool CalcSmithPredictor();
    bool CalcFeedForward();
    void InitializeOnTypeChange();
    // Model stages, input offset, feed-forward memory and delay line at rest on the present values; for the Smith
    // predictor the filter memory and its previous value on the present output, so the model's lead sees no step.
    void PutModelAtRest();
    void AdvanceDelayLine();
    // Delay in samples for the sample time T; a change asks for the model to be put at rest again.
    void UpdateDelaySamples(double T);
    void SetDelaySamples(int n);
    // The delay for the sample time T of a control sample. A model that has run since its rest, on a record whose
    // model no load has changed since the last sample, keeps its state through a new sample time, and its line's
    // history is taken up at the new spacing (RetimeDelayLine); any other model follows UpdateDelaySamples. A
    // delay beyond the line leaves the model out as before.
    void TakeSampleTime(double T);
    // Rewrites the line for a delay of `samples` at the sample time T from the history it holds at the sample
    // time of its samples: each entry the model output of its age, interpolated linearly in time between the
    // stored samples and the oldest stored value beyond them. The next advance reads the new delay.
    void RetimeDelayLine(int samples, double T);
    int DelayLineLength() const { return DelayLineLength(delaySamples_, ControllerType == CA::PIDSmith); }
    // The line's cycle (positions 0 to DelayLineLength() - 1) must lie within the storage.
    bool DelayFitsLine() const { return delaySamples_ <= kMaxDelaySamples; }
    bool ModelTypeActive() const { return ControllerType == CA::PIDFeedForward || ControllerType == CA::PIDSmith; }
    // Sub-step count for this sample, or 0 when it exceeds kMaxSubSteps.
    static int SubStepCount(double T, double h);
    // The Smith model's lags, larger first (the smaller one 0 when it is dropped), and the sub-step they ask for
    // at sample time T and integration step Dt.
    struct SmithLags {
        double tauA = 0.0, tauB = 0.0, h = 0.0;
    };
    static SmithLags SmithModelLags(const std::array<double, 6>& process, double T, double Dt);
    // The feed-forward compensator's leads and lags, each in descending order, and its sub-step.
    struct FeedForwardStages {
        double Ld1 = 0.0, Ld2 = 0.0, Ld3 = 0.0, Lg1 = 0.0, Lg2 = 0.0, Lg3 = 0.0, h = 0.0;
    };
    static FeedForwardStages FeedForwardModelStages(const std::array<double, 6>& process,
                                                    const std::array<double, 6>& disturbance, double T, double Dt);
    // The model gain and dead time (in time units) that loading takes from the record's models; the feed forward's
    // process gain of 0 is read as 0.1 (in `process`, which the caller keeps).
    static void ModelGainAndDeadTime(short type, std::array<double, 6>& process,
                                     const std::array<double, 6>& disturbance, double divisor, double& gain,
                                     double& deadTime);
    // Leaves the model out this sample for the reason given; it is put at rest before it runs again. Returns false.
    bool LeaveModelOut(ModelStatus why);
    // Starts this sample's model run: the sub-step count (SubStepCount for a dynamic model, 1 otherwise), the
    // model put at rest when it must be, the status Running. A count beyond kMaxSubSteps leaves the model out
    // instead (TooManySubSteps) and returns 0.
    int StartModelRun(bool dynamic, double T, double h);
    // The back-calculated integral sum for the output U; false when it cannot be formed (no case in the table, a
    // zero gain or sample time).
    bool BackCalculatedSum(double U, double dP, double dE, double& S) const;
    // The set point less the PV and the PV of the last two samples as measured, whatever law ran them. The Smith
    // predictor's law works on the PV and error its model corrects; a change to another type continues from these.
    double measuredError1_ = 0.0, measuredError2_ = 0.0, measuredPV1_ = 0.0, measuredPV2_ = 0.0;
    void ShiftMeasuredHistory(double SP, double PV);
    // The arguments of a control sample, kept for the law and for a later change of type.
    void KeepSample(double T, double Dt, double SP, double PV, double D, double COMin, double COMax, double CO);
    // A sample of a law other than the PID family (manual, sampled data, DMC, in this loop or driving both) still
    // moves the PID law's error and PV history and puts the derivative filter's memory on the sample's output, so a
    // change to a PID type back-calculates from this sample's error, PV change and error change, and the filter
    // starts from the output the sample left. With KeepSample (the sample time, the disturbance input) this is the
    // whole state a type change starts from.
    void FollowSample();
    // The integral term Kc (T/Ti) S keeps its value when the sample time changes between two samples: the sum is
    // rescaled by the sample time it was formed with over the new one.
    void RescaleSumForSampleTime(double T);
    void ApplySchedule(double pv);

    Twin twin_;
    ModelStatus status_ = ModelStatus::NotUsed;
    // The model was left out (or never started) and must be put at rest before it runs again.
    bool modelNeedsRest_ = false;
    // A load changed the model (its gain, lags, dead time or form) since the last control sample.
    bool modelEdited_ = false;
    // The sample time of the samples the delay line holds: that of the model's latest run, 0 while the model is at
    // rest and has not run since.
    double lineSampleTime_ = 0.0;
    // The delay in samples as computed (DeadTimeSamples holds it within 16 bits); beyond kMaxDelaySamples when it
    // does not fit the line or could not be formed.
    int delaySamples_ = 0;
    // The sample time the integral sum was formed with (0 before the first sample).
    double sumSampleTime_ = 0.0;
};

// The two loops' controllers, alive for the whole run.
Controller& Controller1();
Controller& Controller2();

} // namespace corvane
