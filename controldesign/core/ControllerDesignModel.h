#pragma once
// The working state of the controller design dialog and everything it does that needs no window: loading a
// loop's controller record and the caller's settings, handing the edited settings back, the integration step
// of the feed-forward and Smith-predictor models, the limits of every entry box, the sample time each
// controller type keeps, and the checks and messages of Done. The dialog (ControllerDesign) shows this state
// in its controls and reads it back; the DMC design dialog shares the rules.
#include "ControllerRecords.h"
#include "ProcessKinds.h"
#include "Record.h"
#include "StepLadder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane::design {

// Controller type codes, the index of the type list.
enum Type : short { kManual = 0, kPID = 1, kFeedForward = 2, kSmith = 3, kSampledData = 4, kDMC = 5 };

// A process or disturbance model of the feed forward, decoupler or Smith predictor. Box k of the model tab
// shows field(k): 0 gain, 1 first, 2 second, 3 third time constant, 4 dead time, 5 lead time.
struct TransferModel {
    double Gain = 0, Tau1 = 0, Tau2 = 0, Tau3 = 0, DeadTime = 0, Lead = 0, Integrator = 0;
    double& field(int k);
    double field(int k) const;
};

// The DMC settings of a loop, as the controller design dialog and the DMC design dialog edit them and exchange
// them with the loop's controller record.
struct DMCSettings {
    short ModelHorizon = 0, ControlHorizon = 0, PredictionHorizon = 0;
    Vec<1, 2> Gamma{"Gamma"}, Lambda{"Lambda"};
    short ConstraintsOn = 0;
    Vec<1, 2> DelUMin{"DelUMin"}, DelUMax{"DelUMax"};
    Vec<1, 6> IRank{"IRank"}; // priorities: 1..3 loop 1 (move, output, PV), 4..6 loop 2
    Vec<1, 2> UMin{"UMin"}, UMax{"UMax"}, YMin{"YMin"}, YMax{"YMax"};
};

// The dialog's working variables. They live for the whole run: an opening starts from what the previous one
// left for everything its Constructor does not load.
struct ControllerDesignState : DMCSettings {
    double SampleTime = 0; // sample time of the type in use, the value txtSam shows
    double SetPoint = 0;
    double PIDSampleTime = 0;         // kept for types 0 to 3
    double SampledDataSampleTime = 0; // kept for type 4
    short MultipleControllers = 0;    // -1: the calling window runs two loops or a cascade
    double Bias = 0, Gain = 0, ResetTime = 0, DerivativeTime = 0, FilterConstant = 0;
    double SetPointMin = 0, SetPointMax = 0;
    double HiAlarm = 0, LowAlarm = 0;
    std::string TimeUnitText, UUnitText, YUnitText;
    short EntryRefused = 0;                // -1 once an entry check refused a value
    std::array<double, 9> ECoefficients{}; // index i: coefficient of E(n-i)
    std::array<double, 9> UCoefficients{}; // index i (1..8): coefficient of U(n-i); index 0 carried only
    short ControllerType = 0;
    short IntegralMode = 0;     // 0 off, 1 anti-reset windup, 2 windup
    short DerivativeMode = 0;   // 0 off, 1 ideal / 2 interacting on measurement, 3 ideal / 4 interacting on error
    short ControllerAction = 0; // 0 reverse, 1 direct
    short FilterMode = 0;       // 0 on, 1 off
    short ScheduleMode = 0;     // 0 on, 1 off
    double GainEntry = 0;       // scratch value of the gain box
    double DMCSampleTime = 0;   // kept for type 5
    double CancelMark = 0;      // 1 after Cancel, 0 after a passed Done and after the Constructor
    short PreviousType = 0;
    TransferModel GpModel, GdModel;
    short FeedForwardUnrealizable = 0, AlarmOrderError = 0;
    bool AcceptEdits = false; // Done or the model preview ran: the values may be handed back
    double ModelStep = 0;     // model step of kinds 6 to 9
    double ModelStepCaseStudy = 0;
    short DynamicFeedForward = 0; // 1 dynamic, 0 static (gain only)
};

// What the calling window hands to the Constructor.
struct DesignCallerValues {
    double MySampleTime = 0, MySetPoint = 0, MySetPointMin = 0, MySetPointMax = 0;
    double MyLowAlarm = 0, MyHiAlarm = 0;
    std::string MyTimeUnit, MyYUnit, MyUUnit;
    double MyPIDSampleTime = 0, MySampledDataSampleTime = 0, MyDMCSampleTime = 0;
    short MyMultipleControllers = 0;
};

// What GetTuning hands back besides the record.
struct DesignTuningValues {
    double MySampleTime = 0, MySetPoint = 0, MyLowAlarm = 0, MyHiAlarm = 0;
    double MyPIDSampleTime = 0, MySampledDataSampleTime = 0, MyDMCSampleTime = 0;
};

// DMC loop counts for a process kind: 2 for the two-loop kinds, else 1.
short dmcLoopCount(int kind);

// ---- Exchange with the controller record, shared by both design dialogs ----
// A sample time as the dialog shows it (x60 for kinds 6 and 9) and as the caller keeps it (/60).
inline double shownSampleTime(double v, int kind) { return PK::sampleTimesInSeconds(kind) ? v * 60.0 : v; }
inline double callerSampleTime(double v, int kind) { return PK::sampleTimesInSeconds(kind) ? v / 60.0 : v; }
// 16-bit working variables are loaded rounded to the nearest integer, halves to even. A cell that no 16-bit
// integer can hold leaves the variable as it was.
void loadShort(double v, short& dst);
// The DMC settings from the record: horizons, move suppressions (DMCNumU of them), weights (DMCNumY), the
// constraint switch, limits and priorities.
void loadDMCSettings(DMCSettings& s, const ControllerArray& a, short DMCNumU, short DMCNumY);
// The DMC settings into the record; the loop counts are bounded to the record's two DMC columns.
void storeDMCSettings(const DMCSettings& s, ControllerArray& a, short DMCNumU, short DMCNumY);

// Constructor, steps before the window loads: missing sample times take MySampleTime, the multiple-loop flag,
// the four sample times (x60 for kinds 6 and 9) and the controller type from cell (6,1).
void beginConstructor(ControllerDesignState& s, const ControllerArray& a, const DesignCallerValues& v, int kind);
// The sample time txtSam shows right after: the type's own one.
double typeSampleTime(const ControllerDesignState& s);
// Constructor, steps after the window loaded: set point, limits, alarms and units, the tuning, models, DMC
// settings and modes from the record, the DMC loop counts; cell (9,1) := the previous mark, mark := 0.
void finishConstructor(ControllerDesignState& s, ControllerArray& a, const DesignCallerValues& v, int kind,
                       short& DMCNumU, short& DMCNumY, short& DMCNumD);

// GetTuning: cell (9,1) always; everything else only while AcceptEdits is set. Returns AcceptEdits.
bool storeTuning(const ControllerDesignState& s, ControllerArray& a, DesignTuningValues& out, int kind, short DMCNumU,
                 short DMCNumY);

// ---- Model step of the feed-forward and Smith models ----
// The step ladder of the simulation windows (steprule::ladderStep), with 0 where the limit is below its first value.
double ladderStep(double limit);
// The dead-time grid rule the simulation windows use too.
using steprule::snapDeadTime;
enum class StepResult { Ok, DivisionByZero };
// T and dt are ProcessState elements 3 and 4. Kinds 6 to 9 set ModelStep and snap the dead times; the others
// set ModelStepCaseStudy.
StepResult ComputeFeedForwardStep(ControllerDesignState& s, int kind, double T, double dt);
StepResult ComputeSmithStep(ControllerDesignState& s, int kind, double T, double dt);

// ---- Sample time kept per controller type (the type change) ----
// The slot of a type: PID types 0-3, sampled data 4, DMC 5.
double& sampleTimeSlot(ControllerDesignState& s, short type);
// Leaving a type: the number shown in txtSam is kept for it (sampled data in a multiple-loop window keeps it
// as the PID sample time as well).
void keepShownSampleTime(ControllerDesignState& s, short previousType, double shown);
// Taking a slot: a nonzero slot becomes SampleTime; an empty one takes SampleTime. Returns the value to show.
double takeSlot(ControllerDesignState& s, double& slot);
// Entering a type: the slot the type takes (sampled data in a multiple-loop window takes the PID sample time
// and copies it into its own). Returns the value to show.
double enterTypeSampleTime(ControllerDesignState& s, short type);
// The inner loop of the cascade reactor refuses types 2, 3 and 5: the message, or empty when accepted.
std::optional<std::string> cascadeRefusal(int kind, short editingSecondaryLoop, short type);

// ---- Derivative lists ----
// DerivativeMode from the derivative type index and the "computed on" index.
short derivativeModeOf(int typeIndex, int onIndex);
// The two list indexes that show a mode; empty for a value outside 0..4.
std::optional<std::pair<int, int>> derivativeIndexesOf(short mode);

// ---- Entry boxes ----
struct FieldLimits {
    std::string name;
    double minimum = 0;
    double maximum = 0;
};
// Sample time: kind 6 60..6000, kind 9 6..600, kind 10 10..6000, kinds 7 and 8 dt..10000, others 1..100.
FieldLimits sampleTimeLimits(int kind, double dt);
// Box k of the process (disturbance when disturbance is true) model tab.
FieldLimits modelBoxLimits(bool disturbance, int k, int kind);
FieldLimits setPointLimits(const ControllerDesignState& s);
inline const FieldLimits kBiasLimits{"Controller Bias", -9999, 9999};
inline const FieldLimits kResetLimits{"Reset Time", 0, 10000};
inline const FieldLimits kDerivativeLimits{"Derivative Time", 0, 10000};
inline const FieldLimits kFilterLimits{"Filter Constant", 0, 10000};
inline const FieldLimits kErrorCoefficientLimits{"Error Coefficient", -1e15, 1e15};
inline const FieldLimits kUCoefficientLimits{"U Coefficient", -1e15, 1e15};
inline const FieldLimits kModelHorizonLimits{"Model Horizon", 0, 1000};
inline const FieldLimits kPredictionHorizonLimits{"Prediction Horizon", 0, 1000};
inline const FieldLimits kControlHorizonLimits{"Control Horizon", 0, 100};
inline const FieldLimits kLambdaLimits{"Move Suppression Coefficient", 0, 100000};
inline const FieldLimits kGammaLimits{"Controlled Varaiable Weights", 0, 100000};
inline constexpr double kGainMaximum = 1e15;
// The gain box's own messages.
std::string gainAboveMaximumText();
std::string gainBelowMinimumText();

// ---- Done ----
// The model messages refuse a feed-forward or Smith model that the controller would leave out: a dead time
// beyond its delay line, or more sub-steps per sample than it may run.
enum class DoneMessage {
    AlarmOrder,
    ProcessGain,
    DisturbanceGain,
    NotRealizable,
    EqualPriorities,
    LimitsOutOfOrder,
    ModelDeadTimeTooLong,
    ModelTooManySubSteps
};
// The lines of a Done warning's message.
std::vector<std::string> doneMessageLines(DoneMessage m);
// The full text of a Done warning: the heading, the message lines and the closing line.
std::string doneMessageText(DoneMessage m);
// The limit of a dead-time box at Done: C = 1000 and s = ModelStep for kinds 6 to 9, C = 15 and
// s = ModelStepCaseStudy otherwise; C when x s exceeds C, else C s.
double deadTimeMaximum(const ControllerDesignState& s, int kind, double x);
// The factor C of that limit, the most any dead time can reach at Done.
double deadTimeLimitFactor(int kind);
// Strict decimal reading of a dead-time text (blanks around it allowed); empty when it is not a number.
std::optional<double> strictNumber(const std::string& text);
// The feed-forward element has more leads than lags.
bool feedForwardImproper(const ControllerDesignState& s);
// The disturbance dead time is below the process dead time.
bool feedForwardUnrealizable(const ControllerDesignState& s);
// Two of the priorities first..first+2 are equal.
bool prioritiesEqual(const Vec<1, 6>& IRank, int first);
// Not every maximum of loop m is strictly above its minimum.
bool limitsOutOfOrder(const Vec<1, 2>& UMax, const Vec<1, 2>& UMin, const Vec<1, 2>& DelUMax, const Vec<1, 2>& DelUMin,
                      const Vec<1, 2>& YMax, const Vec<1, 2>& YMin, int m);
// The constraint checks of Done with the constraints on: the warnings to show, in order (equal priorities,
// then limits out of order, both of the first loop); empty when the constraints pass or are off.
std::vector<DoneMessage> dmcConstraintFaults(const DMCSettings& s);
// The sample time the controller will run at after Done: the type's sample time in the caller's unit, and in the
// custom processes (kinds 7 and 8) on the grid of the integration step dt, as their windows take it over.
double runningSampleTime(const ControllerDesignState& s, int kind, double dt);
// Done's model check of types 2 and 3: the message when the controller would leave the model out at the sample
// time it will run at and the integration step dt (a dead time beyond its delay line, more sub-steps per sample
// than it may run); empty when the model runs (a zero gain has its own message).
std::optional<DoneMessage> modelLeftOutMessage(const ControllerDesignState& s, int kind, double dt);
// Description of the run-time fault Done reports in a plain box.
inline const std::string kDivisionByZeroText = "Division by zero";

// ---- Texts shown by the dialog ----
// The static feed-forward (decoupling) note of a process kind.
std::string staticFeedForwardNote(int kind);

// Model preview from the six box texts and their numbers (box order as TransferModel::field).
struct ModelPreview {
    std::string numerator;
    std::string denominator;
};
ModelPreview previewModel(const std::array<std::string, 6>& texts, const std::array<double, 6>& values,
                          bool staticGain);

} // namespace corvane::design
