/*
 * Holds the controller design dialog's rules apart from its widgets: moving values between the
 * loop's record and the dialog state, choosing integration steps, switching sample times between
 * controller types, and supplying entry limits, Done checks and message texts. An opening goes
 * through beginConstructor, then finishConstructor, and ends in storeTuning, which writes edits
 * back only when they were accepted. Sample times are kept in the state as shown and are converted
 * on the way in and out. The DMC load, store and constraint check work on the DMCSettings part
 * alone, so another dialog's state can use them too.
 */
#include "ControllerDesignModel.h"

#include "Controller.h"
#include "ControllerArrayCells.h"
#include "Convert.h"
#include "GeneralFunctions.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace corvane::design {

namespace {

// The five model fields exchanged with a model column: gain, lags, dead time, lead (Tau3 and the integrator
// stay in the dialog).
void loadModel(TransferModel& m, const ControllerArray& a, int col) {
    m.Gain = a(CA::ModelGainRow, col);
    m.Tau1 = a(CA::ModelTau1Row, col);
    m.Tau2 = a(CA::ModelTau2Row, col);
    m.DeadTime = a(CA::ModelDeadTimeRow, col);
    m.Lead = a(CA::ModelLeadRow, col);
}

void storeModel(const TransferModel& m, ControllerArray& a, int col) {
    a(CA::ModelGainRow, col) = m.Gain;
    a(CA::ModelTau1Row, col) = m.Tau1;
    a(CA::ModelTau2Row, col) = m.Tau2;
    a(CA::ModelDeadTimeRow, col) = m.DeadTime;
    a(CA::ModelLeadRow, col) = m.Lead;
}

// Steps 3 to 6 shared by both step computations: the limit from the lag sum W, the ladder step, where it is
// kept, and the snapping of the given dead times for kinds 6 to 9.
StepResult finishStep(ControllerDesignState& s, int kind, double T, double dt, double W,
                      std::initializer_list<double*> deadTimes) {
    // The step aims at 2 percent of the lag sum but may exceed neither dt nor the sample time T.
    // With W = 100, dt = 5 and T = 1, d is 2, the first choice gives 2 and T then lowers the limit
    // to 1. A lag sum of 0 gives no usable d, so dt takes its place.
    const double d = 0.02 * W;
    double limit = (d > 0 && d < dt) ? d : dt;
    if (T < limit)
        limit = T;
    const double h = ladderStep(limit);
    // These kinds keep their step in a field of their own and leave the model's dead times as
    // entered; the snapping below is for the other kinds.
    if (!PK::ownTimeUnit(kind)) {
        s.ModelStepCaseStudy = h;
        return StepResult::Ok;
    }
    s.ModelStep = h;
    // Dead times are rewritten in place, one after the other. If a later one cannot be snapped,
    // the earlier ones and ModelStep already hold their new values when the error is returned.
    for (double* x : deadTimes) {
        const auto snapped = snapDeadTime(*x, h);
        if (!snapped)
            return StepResult::DivisionByZero;
        *x = *snapped;
    }
    return StepResult::Ok;
}

} // namespace

// The index order is gain, three lags, dead time, lead; modelBoxLimits and previewModel number
// their entries the same way, so a change here must be made there too. An index outside 0 to 4
// gives the lead.
double& TransferModel::field(int k) {
    switch (k) {
    case 0:
        return Gain;
    case 1:
        return Tau1;
    case 2:
        return Tau2;
    case 3:
        return Tau3;
    case 4:
        return DeadTime;
    default:
        return Lead;
    }
}

// Casting away const is only for sharing the switch: the other overload writes nothing, and the
// result leaves as a copy.
double TransferModel::field(int k) const { return const_cast<TransferModel*>(this)->field(k); }

// A cell that yields no 16-bit value leaves dst untouched, so the state keeps what it held before
// instead of a truncated number.
void loadShort(double v, short& dst) {
    if (const auto n = RoundHalfEven<std::int16_t>(v))
        dst = *n;
}

// The counts are used directly as indexes into two-element vectors, so they must not exceed 2.
// With a count of 1 the second elements keep their earlier contents.
void loadDMCSettings(DMCSettings& s, const ControllerArray& a, short DMCNumU, short DMCNumY) {
    loadShort(cell(a, CA::ModelHorizon), s.ModelHorizon);
    loadShort(cell(a, CA::PredictionHorizon), s.PredictionHorizon);
    loadShort(cell(a, CA::ControlHorizon), s.ControlHorizon);
    for (int i = 1; i <= DMCNumU; ++i)
        s.Lambda(i) = cell(a, CA::dmc(CA::MoveSuppressionRow, i));
    for (int i = 1; i <= DMCNumY; ++i)
        s.Gamma(i) = cell(a, CA::dmc(CA::OutputWeightRow, i));
    loadShort(cell(a, CA::ConstraintsSwitch), s.ConstraintsOn);
    for (int i = 1; i <= DMCNumU; ++i) {
        s.DelUMax(i) = cell(a, CA::dmc(CA::LargestMoveRow, i));
        s.DelUMin(i) = cell(a, CA::dmc(CA::SmallestMoveRow, i));
        s.UMax(i) = cell(a, CA::dmc(CA::LargestOutputRow, i));
        s.UMin(i) = cell(a, CA::dmc(CA::SmallestOutputRow, i));
    }
    for (int i = 1; i <= DMCNumY; ++i) {
        s.YMax(i) = cell(a, CA::dmc(CA::LargestCVRow, i));
        s.YMin(i) = cell(a, CA::dmc(CA::SmallestCVRow, i));
    }
    // The six priorities lie in two record columns of three rows: column 6 fills ranks 1 to 3 and
    // column 7 ranks 4 to 6. For r = 2 the same row supplies ranks 3 and 6. Both groups are read
    // whatever the loop counts are.
    for (int r = 0; r < 3; ++r) {
        s.IRank(1 + r) = a(CA::FirstRankRow + r, 6);
        s.IRank(4 + r) = a(CA::FirstRankRow + r, 7);
    }
}

// Mirrors loadDMCSettings cell for cell; a setting added to one must be added to the other or it
// is lost between openings. Cells of a loop beyond the counts stay as the record had them.
void storeDMCSettings(const DMCSettings& s, ControllerArray& a, short DMCNumU, short DMCNumY) {
    cell(a, CA::ModelHorizon) = s.ModelHorizon;
    cell(a, CA::PredictionHorizon) = s.PredictionHorizon;
    cell(a, CA::ControlHorizon) = s.ControlHorizon;
    // The loop counts are 1 or 2; the bounds keep a stray count inside the record's two DMC columns.
    const int nu = std::clamp<int>(DMCNumU, 0, 2);
    const int ny = std::clamp<int>(DMCNumY, 0, 2);
    for (int i = 1; i <= nu; ++i)
        cell(a, CA::dmc(CA::MoveSuppressionRow, i)) = s.Lambda(i);
    for (int i = 1; i <= ny; ++i)
        cell(a, CA::dmc(CA::OutputWeightRow, i)) = s.Gamma(i);
    cell(a, CA::ConstraintsSwitch) = s.ConstraintsOn;
    for (int i = 1; i <= nu; ++i) {
        cell(a, CA::dmc(CA::LargestMoveRow, i)) = s.DelUMax(i);
        cell(a, CA::dmc(CA::SmallestMoveRow, i)) = s.DelUMin(i);
        cell(a, CA::dmc(CA::LargestOutputRow, i)) = s.UMax(i);
        cell(a, CA::dmc(CA::SmallestOutputRow, i)) = s.UMin(i);
    }
    for (int i = 1; i <= ny; ++i) {
        cell(a, CA::dmc(CA::LargestCVRow, i)) = s.YMax(i);
        cell(a, CA::dmc(CA::SmallestCVRow, i)) = s.YMin(i);
    }
    for (int r = 0; r < 3; ++r) {
        a(CA::FirstRankRow + r, 6) = s.IRank(1 + r);
        a(CA::FirstRankRow + r, 7) = s.IRank(4 + r);
    }
}

short dmcLoopCount(int kind) { return PK::coupled2x2(kind) ? 2 : 1; }

// A PID, sampled data or DMC time that is not above 0 is replaced by the general sample time
// before scaling, so the replacement is scaled exactly once. The controller type is read here
// already because typeSampleTime depends on it.
void beginConstructor(ControllerDesignState& s, const ControllerArray& a, const DesignCallerValues& v, int kind) {
    const double pid = v.MyPIDSampleTime > 0 ? v.MyPIDSampleTime : v.MySampleTime;
    const double sampled = v.MySampledDataSampleTime > 0 ? v.MySampledDataSampleTime : v.MySampleTime;
    const double dmc = v.MyDMCSampleTime > 0 ? v.MyDMCSampleTime : v.MySampleTime;
    s.MultipleControllers = v.MyMultipleControllers;
    s.SampleTime = shownSampleTime(v.MySampleTime, kind);
    s.PIDSampleTime = shownSampleTime(pid, kind);
    s.SampledDataSampleTime = shownSampleTime(sampled, kind);
    s.DMCSampleTime = shownSampleTime(dmc, kind);
    loadShort(cell(a, CA::ControllerType), s.ControllerType);
}

// Only sampled data and DMC have times of their own; every other type, feed forward and Smith
// predictor included, runs on the PID time.
double typeSampleTime(const ControllerDesignState& s) {
    if (s.ControllerType == kSampledData)
        return s.SampledDataSampleTime;
    if (s.ControllerType == kDMC)
        return s.DMCSampleTime;
    return s.PIDSampleTime;
}

void finishConstructor(ControllerDesignState& s, ControllerArray& a, const DesignCallerValues& v, int kind,
                       short& DMCNumU, short& DMCNumY, short& DMCNumD) {
    s.SetPoint = v.MySetPoint;
    s.SetPointMin = v.MySetPointMin;
    s.SetPointMax = v.MySetPointMax;
    s.HiAlarm = v.MyHiAlarm;
    s.LowAlarm = v.MyLowAlarm;
    s.TimeUnitText = v.MyTimeUnit;
    s.UUnitText = v.MyUUnit;
    s.YUnitText = v.MyYUnit;

    s.Bias = cell(a, CA::Bias);
    s.Gain = cell(a, CA::Gain);
    s.ResetTime = cell(a, CA::ResetTime);
    s.DerivativeTime = cell(a, CA::DerivativeTime);
    s.FilterConstant = cell(a, CA::FilterConstant);
    loadModel(s.GpModel, a, CA::ProcessModelColumn);
    loadModel(s.GdModel, a, CA::DisturbanceModelColumn);

    // Inputs, outputs and disturbances share one count, 2 for the coupled 2x2 kinds and 1
    // otherwise. The caller receives it because storeTuning needs the same counts later.
    DMCNumU = DMCNumY = DMCNumD = dmcLoopCount(kind);

    loadDMCSettings(s, a, DMCNumU, DMCNumY);
    // One controlled variable weighs 1 whatever the record holds; only the 2x2 custom process keeps its weight.
    if (kind != PK::CustomMimo)
        s.Gamma(1) = 1.0;

    loadShort(cell(a, CA::Action), s.ControllerAction);
    loadShort(cell(a, CA::IntegralMode), s.IntegralMode);
    loadShort(cell(a, CA::DerivativeMode), s.DerivativeMode);
    loadShort(cell(a, CA::FilterSwitch), s.FilterMode);
    loadShort(cell(a, CA::ScheduleSwitch), s.ScheduleMode);
    for (int k = 0; k < CA::CoefficientCount; ++k) {
        s.ECoefficients[k] = cell(a, CA::errorCoefficient(k));
        s.UCoefficients[k] = cell(a, CA::outputCoefficient(k));
    }
    loadShort(cell(a, CA::FeedForwardForm), s.DynamicFeedForward);

    // The record learns how the previous opening ended; GetTuning writes this opening's outcome.
    cell(a, CA::DesignOutcome) = s.CancelMark;
    // Clearing the mark must follow the copy into the record; the other way round the record would
    // always receive 0.
    s.CancelMark = 0;
}

bool storeTuning(const ControllerDesignState& s, ControllerArray& a, DesignTuningValues& out, int kind, short DMCNumU,
                 short DMCNumY) {
    // Written ahead of the accept test so that a cancelled opening is recorded as well. After a
    // cancel this is the only cell changed, and out is not touched, so the caller's own values
    // stand.
    cell(a, CA::DesignOutcome) = s.CancelMark;
    if (!s.AcceptEdits)
        return false;
    cell(a, CA::ControllerType) = s.ControllerType;
    out.MySampleTime = callerSampleTime(s.SampleTime, kind);
    out.MyPIDSampleTime = callerSampleTime(s.PIDSampleTime, kind);
    out.MySampledDataSampleTime = callerSampleTime(s.SampledDataSampleTime, kind);
    out.MyDMCSampleTime = callerSampleTime(s.DMCSampleTime, kind);
    out.MySetPoint = s.SetPoint;
    out.MyHiAlarm = s.HiAlarm;
    out.MyLowAlarm = s.LowAlarm;
    cell(a, CA::Bias) = s.Bias;
    cell(a, CA::Gain) = s.Gain;
    cell(a, CA::ResetTime) = s.ResetTime;
    cell(a, CA::DerivativeTime) = s.DerivativeTime;
    cell(a, CA::FilterConstant) = s.FilterConstant;
    cell(a, CA::DesignDialogValue) = PK::sampleTimesInSeconds(kind) ? s.ModelStepCaseStudy : s.ModelStep;
    storeModel(s.GpModel, a, CA::ProcessModelColumn);
    storeModel(s.GdModel, a, CA::DisturbanceModelColumn);
    cell(a, CA::DMCSampleTime) = callerSampleTime(s.DMCSampleTime, kind);

    storeDMCSettings(s, a, DMCNumU, DMCNumY);

    for (int k = 0; k < CA::CoefficientCount; ++k) {
        cell(a, CA::errorCoefficient(k)) = s.ECoefficients[k];
        cell(a, CA::outputCoefficient(k)) = s.UCoefficients[k];
    }
    cell(a, CA::Action) = s.ControllerAction;
    cell(a, CA::IntegralMode) = s.IntegralMode;
    cell(a, CA::DerivativeMode) = s.DerivativeMode;
    cell(a, CA::FilterSwitch) = s.FilterMode;
    cell(a, CA::ScheduleSwitch) = s.ScheduleMode;
    cell(a, CA::FeedForwardForm) = s.DynamicFeedForward;
    return true;
}

// A limit for which the rule has no step becomes 0, and callers have to treat 0 as no step.
double ladderStep(double limit) { return steprule::ladderStep(limit).value_or(0.0); }

// The feed forward path divides the disturbance model by the process model, so the process lead
// ends up in the denominator and counts as a lag beside the two disturbance lags. The factor 60
// brings the model times to the unit of T and dt for kinds without their own time unit.
StepResult ComputeFeedForwardStep(ControllerDesignState& s, int kind, double T, double dt) {
    const double f = PK::ownTimeUnit(kind) ? 1.0 : 60.0;
    std::array<double, 3> lag{s.GdModel.Tau1 * f, s.GdModel.Tau2 * f, s.GpModel.Lead * f};
    std::sort(lag.begin(), lag.end(), std::greater<double>());
    const double a = lag[0], b = lag[1], c = lag[2];
    // Two percent of the full weighted sum is the threshold below which the smallest lag is
    // ignored. Lags of 100, 10 and 1 give a sum of 105.5 and a threshold of 2.11, so the 1 is
    // dropped and W becomes 105.
    const double t = 0.02 * (a + b / 2 + c / 2);
    double W = a + b / 2 + c / 2;
    if (c < t)
        W = a + b / 2;
    if (b < t)
        W = a + c / 2;
    return finishStep(s, kind, T, dt, W, {&s.GdModel.DeadTime, &s.GpModel.DeadTime});
}

// Only the process model matters here, and its two lags may be entered in either order. Lags of 50
// and 2 give W = 51, since 2 is above 2 percent of 51; lags of 50 and 1 give W = 50, since 1 is
// below 2 percent of 50.5.
StepResult ComputeSmithStep(ControllerDesignState& s, int kind, double T, double dt) {
    const double f = PK::ownTimeUnit(kind) ? 1.0 : 60.0;
    const double a = std::max(s.GpModel.Tau1, s.GpModel.Tau2) * f;
    const double b = std::min(s.GpModel.Tau1, s.GpModel.Tau2) * f;
    double W = a + b / 2;
    if (b < 0.02 * (a + b / 2))
        W = a;
    return finishStep(s, kind, T, dt, W, {&s.GpModel.DeadTime});
}

// Makes the same choice as typeSampleTime, but for a type passed in and as a reference, so that
// takeSlot can fill the slot.
double& sampleTimeSlot(ControllerDesignState& s, short type) {
    if (type == kSampledData)
        return s.SampledDataSampleTime;
    if (type == kDMC)
        return s.DMCSampleTime;
    return s.PIDSampleTime;
}

// Files the shown time under the type being left, so that enterTypeSampleTime finds it when the
// user returns to that type. With MultipleControllers at -1, sampled data and PID share one time,
// and both slots are written to keep them equal.
void keepShownSampleTime(ControllerDesignState& s, short previousType, double shown) {
    if (previousType == kSampledData && s.MultipleControllers == -1) {
        s.PIDSampleTime = shown;
        s.SampledDataSampleTime = s.PIDSampleTime;
    } else if (previousType == kSampledData) {
        s.SampledDataSampleTime = shown;
    } else if (previousType == kDMC) {
        s.DMCSampleTime = shown;
    } else {
        s.PIDSampleTime = shown;
    }
}

// A slot of 0 means that the type has no time yet. With SampleTime 5, a slot of 2 changes
// SampleTime to 2, while a slot of 0 is set to 5; afterwards the two agree in either case.
double takeSlot(ControllerDesignState& s, double& slot) {
    if (slot != 0)
        s.SampleTime = slot;
    else
        slot = s.SampleTime;
    return s.SampleTime;
}

// With multiple controllers, sampled data takes the PID slot rather than its own and then copies
// the result, so a differing older sampled data time is overwritten.
double enterTypeSampleTime(ControllerDesignState& s, short type) {
    if (type == kSampledData && s.MultipleControllers != 0) {
        takeSlot(s, s.PIDSampleTime);
        s.SampledDataSampleTime = s.SampleTime;
        return s.SampleTime;
    }
    return takeSlot(s, sampleTimeSlot(s, type));
}

// An empty result means the type may be used. Refusals arise only while the secondary loop of the
// cascade reactor is edited, and only for the three types that belong on the outer loop.
std::optional<std::string> cascadeRefusal(int kind, short editingSecondaryLoop, short type) {
    if (kind != PK::CascadeReactor || editingSecondaryLoop != -1)
        return std::nullopt;
    switch (type) {
    case kFeedForward:
        return std::string("The Feed Forward model should be used on the outer loop");
    case kSmith:
        return std::string("The Smith Predictor model should be used on the outer loop");
    case kDMC:
        return std::string("The DMC controller should be used on the outer loop");
    default:
        return std::nullopt;
    }
}

// Type index 0 switches the derivative off, and the second index is then ignored. Otherwise the
// pair maps to modes 1 to 4: index 1 with a nonzero onIndex gives 3, index 2 with 0 gives 2.
short derivativeModeOf(int typeIndex, int onIndex) {
    if (typeIndex == 0)
        return 0;
    const bool ideal = typeIndex == 1;
    const bool onError = onIndex != 0;
    if (onError)
        return ideal ? 3 : 4;
    return ideal ? 1 : 2;
}

// Inverse of derivativeModeOf for modes 0 to 4. Mode 0 always comes back as {0, 0}, because the
// second index is not kept when the derivative is off. An unknown mode gives no pair, leaving the
// reaction to the caller.
std::optional<std::pair<int, int>> derivativeIndexesOf(short mode) {
    switch (mode) {
    case 0:
        return std::pair{0, 0};
    case 1:
        return std::pair{1, 0};
    case 2:
        return std::pair{2, 0};
    case 3:
        return std::pair{1, 1};
    case 4:
        return std::pair{2, 1};
    default:
        return std::nullopt;
    }
}

FieldLimits sampleTimeLimits(int kind, double dt) {
    switch (kind) {
    case PK::Column:
        return {"Sample Time", 60, 6000};
    case PK::MultiTank:
        return {"Sample Time", 6, 600};
    case PK::Furnace:
        return {"Sample Time", 10, 6000};
    case PK::CustomSiso:
    case PK::CustomMimo:
        // For the custom processes the lower bound follows dt, so a sample time shorter than dt is
        // refused.
        return {"Sample Time", dt, 10000};
    default:
        return {"Sample Time", 1, 100};
    }
}

// k counts as in TransferModel::field. Lags start at 0, while the gain and the lead may be
// negative; the dead time of a custom process ends at 15 instead of 1000.
FieldLimits modelBoxLimits(bool disturbance, int k, int kind) {
    const std::string who = disturbance ? "Disturbance" : "Process";
    switch (k) {
    case 0:
        return {who + " Gain", -10000, 10000};
    case 1:
        return {"First " + who + " Time Constant", 0, 10000};
    case 2:
        return {"Second " + who + " Time Constant", 0, 10000};
    case 3:
        return {"Third " + who + " Time Constant", 0, 10000};
    case 4:
        return {who + " Dead Time", 0, PK::customProcess(kind) ? 15.0 : 1000.0};
    default:
        return {who + " Lead Time", -10000, 10000};
    }
}

FieldLimits setPointLimits(const ControllerDesignState& s) { return {"Set Point", s.SetPointMin, s.SetPointMax}; }

std::string gainAboveMaximumText() {
    return "Maximum Value for Controller Gain is: " + GeneralFunctions::FormatByMagnitude(kGainMaximum);
}

std::string gainBelowMinimumText() {
    return "Minimum Value for Controller Gain is: " + GeneralFunctions::FormatByMagnitude(0) +
           "\nTo enter a negative controller gain switch \nthe Proportional Action to ''Direct Acting'' \n"
           "and enter a positive number.";
}

// The model messages state the controller's storage bounds.
static_assert(Controller::kMaxDelaySamples == 1000 && Controller::kMaxSubSteps == 32767);

std::vector<std::string> doneMessageLines(DoneMessage m) {
    switch (m) {
    case DoneMessage::AlarmOrder:
        return {"The high alarm value must be greater than or equal to", " the low alarm value."};
    case DoneMessage::ProcessGain:
        return {"The process gain  must be greater than 0.01 or", " less than -0.01"};
    case DoneMessage::DisturbanceGain:
        return {"The disturbance gain must be greater than 0.01 or", " less than -0.01"};
    case DoneMessage::NotRealizable:
        return {"For a feed forward model to be mathematically solvable ",
                "(realizable), the disturbance dead time must be greater ",
                "than or equal to the process dead time.  This is not ",
                "a limitation of Corvane but a requirement of the theory.",
                "",
                "1)  Verify that you have entered the model values correctly, ",
                "2)  If the model values are correct, we suggest you reduce ",
                "     the process dead time to equal that of the disturbance."};
    case DoneMessage::EqualPriorities:
        return {"The priority given to the DMC constraints cannot ", "be equal. The values must range from 1 to 3 ",
                "with 1 being the highest priority."};
    case DoneMessage::LimitsOutOfOrder:
        return {"The maximum value for a constraint must  ", "be greater than its minimum. "};
    case DoneMessage::ModelDeadTimeTooLong:
        return {"The model dead time is longer than the controller can ", "hold: it may span at most 1000 samples. ",
                "Shorten the dead time or lengthen the sample time."};
    case DoneMessage::ModelTooManySubSteps:
        return {"The model time constants are too short for the sample ",
                "time: the model would need more than 32767 steps ",
                "per sample. Lengthen the time constants or shorten ", "the sample time."};
    }
    // Reached by a value without a case above. The switch has no default, so compilers that warn
    // about unhandled enumerators can point out a new message that still lacks its text.
    return {};
}

std::string doneMessageText(DoneMessage m) {
    std::string body;
    for (const std::string& line : doneMessageLines(m))
        body += line + '\n';
    return "Warning: A problem has been detected\n\n" + body + "\nPlease correct the problem and then click Done";
}

double deadTimeLimitFactor(int kind) { return PK::ownTimeUnit(kind) ? 1000.0 : 15.0; }

double deadTimeMaximum(const ControllerDesignState& s, int kind, double x) {
    const double C = deadTimeLimitFactor(kind);
    // Reads the step from the field that finishStep fills for this kind.
    const double step = PK::ownTimeUnit(kind) ? s.ModelStep : s.ModelStepCaseStudy;
    return x * step > C ? C : C * step;
}

std::optional<double> strictNumber(const std::string& text) { return numtext::wholeNumber(text); }

// Checks must use the time the controller will run with, not the one shown: the shown value goes
// back to the caller's unit, and custom processes then take it on the dt grid. A check on the raw
// entry could judge a different number of samples.
double runningSampleTime(const ControllerDesignState& s, int kind, double dt) {
    const double T = callerSampleTime(s.SampleTime, kind);
    return PK::customProcess(kind) ? steprule::sampleTimeOnGrid(T, dt) : T;
}

std::optional<DoneMessage> modelLeftOutMessage(const ControllerDesignState& s, int kind, double dt) {
    if (s.ControllerType != kFeedForward && s.ControllerType != kSmith)
        return std::nullopt;
    // The record as the controller will load it: the model times in the window's own unit.
    ControllerArray a;
    // A scratch record lets the controller's own status function judge the model, so the dialog
    // needs no second copy of its rules. The loop's real record stays unchanged while Done is
    // still being checked.
    cell(a, CA::ControllerType) = s.ControllerType;
    storeModel(s.GpModel, a, CA::ProcessModelColumn);
    storeModel(s.GdModel, a, CA::DisturbanceModelColumn);
    cell(a, CA::FeedForwardForm) = s.DynamicFeedForward;
    const double f = PK::ownTimeUnit(kind) ? 1.0 : 60.0;
    // Only rows holding times are scaled; the gain must stay as it is. For a kind without its own
    // time unit, a dead time of 20 becomes 1200, which at a running sample time of 1 is 1200
    // samples and above the limit of 1000.
    for (int col : {CA::ProcessModelColumn, CA::DisturbanceModelColumn})
        for (int row : {CA::ModelTau1Row, CA::ModelTau2Row, CA::ModelDeadTimeRow, CA::ModelLeadRow})
            a(row, col) *= f;
    switch (Controller::modelStatusFor(a, runningSampleTime(s, kind, dt), dt)) {
    case ModelStatus::DeadTimeTooLong:
        return DoneMessage::ModelDeadTimeTooLong;
    case ModelStatus::TooManySubSteps:
        return DoneMessage::ModelTooManySubSteps;
    default:
        return std::nullopt;
    }
}

// Dividing the disturbance model by the process model turns process lags into numerator terms and
// the process lead into a denominator term. Two process lags against a single disturbance lag give
// 2 > 1, which would require differentiating the signal. Equal counts pass, and only whether a
// time is zero matters, not its size.
bool feedForwardImproper(const ControllerDesignState& s) {
    const int leads = (s.GdModel.Lead != 0) + (s.GpModel.Tau1 != 0) + (s.GpModel.Tau2 != 0);
    const int lags = (s.GpModel.Lead != 0) + (s.GdModel.Tau1 != 0) + (s.GdModel.Tau2 != 0);
    return leads > lags;
}

// With a disturbance dead time of 2 and a process dead time of 5, the correction would have to
// start 3 time units before the disturbance is measured. Equal dead times are accepted.
bool feedForwardUnrealizable(const ControllerDesignState& s) { return s.GdModel.DeadTime < s.GpModel.DeadTime; }

// Compares a group of three ranks, of which the vector holds two: first is 1 for the group from
// record column 6 and 4 for the one from column 7. A larger first would read past the sixth
// element.
bool prioritiesEqual(const Vec<1, 6>& r, int first) {
    const double a = r(first), b = r(first + 1), c = r(first + 2);
    return a == c || a == b || c == b;
}

bool limitsOutOfOrder(const Vec<1, 2>& UMax, const Vec<1, 2>& UMin, const Vec<1, 2>& DelUMax, const Vec<1, 2>& DelUMin,
                      const Vec<1, 2>& YMax, const Vec<1, 2>& YMin, int m) {
    // Written as the negation of the valid case, so equal limits count as out of order, and so
    // does a NaN, for which each comparison is false. A UMax of 100 with a UMin of 100 is enough
    // to return true.
    return !(UMax(m) > UMin(m) && DelUMax(m) > DelUMin(m) && YMax(m) > YMin(m));
}

std::vector<DoneMessage> dmcConstraintFaults(const DMCSettings& s) {
    std::vector<DoneMessage> faults;
    // With the constraints off, their limits and ranks have no effect, so leftovers in those
    // fields must not block Done.
    if (s.ConstraintsOn != 1)
        return faults;
    if (prioritiesEqual(s.IRank, 1))
        faults.push_back(DoneMessage::EqualPriorities);
    if (limitsOutOfOrder(s.UMax, s.UMin, s.DelUMax, s.DelUMin, s.YMax, s.YMin, 1))
        faults.push_back(DoneMessage::LimitsOutOfOrder);
    // Both faults can be present at once; the priorities come first, so a caller that shows one
    // message at a time starts with them.
    return faults;
}

// For the coupled kinds the same setting acts as a decoupler between the loops, hence the separate
// wording.
std::string staticFeedForwardNote(int kind) {
    if (PK::coupled2x2(kind))
        return "Static decoupling does not consider the speed of response (time constant) or delay in response "
               "(dead time) when computing a corrective action to a cross-loop interaction.  Only the size of "
               "response (gain) is used in the decoupler calculation.";
    return "Static feed forward does not consider the speed of response (time constant) or delay in response "
           "(dead time) when computing a corrective action to a measured disturbance.  Only the size of "
           "response (gain) is used in the feed forward calculation.";
}

// The numbers in v decide which terms appear, while the texts in t are what is written, so the
// preview repeats the entries as typed. Texts "2", "10" and "3" for gain, first lag and dead time,
// with the rest zero, give the numerator 2exp(-3s) over (10s+1).
ModelPreview previewModel(const std::array<std::string, 6>& t, const std::array<double, 6>& v, bool staticGain) {
    // A static feed forward is a pure gain: the gain over 1.
    if (staticGain)
        return ModelPreview{t[0], std::string(1, '1')};
    ModelPreview p;
    p.numerator = t[0];
    if (v[5] != 0)
        p.numerator += "(" + t[5] + "s+1)";
    if (v[4] != 0)
        p.numerator += "exp(-" + t[4] + "s)";
    // The first lag is always written, also when it is zero.
    if (v[1] >= 0)
        p.denominator += "(" + t[1] + "s+1)";
    if (v[2] != 0)
        p.denominator += "(" + t[2] + "s+1)";
    if (v[3] != 0)
        p.denominator += "(" + t[3] + "s+1)";
    return p;
}

} // namespace corvane::design
