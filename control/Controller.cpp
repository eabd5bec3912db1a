// The per-loop controller: loading and saving the settings record, the type dispatch of one control sample, the
// PID law with its anti-reset windup, the type-change initialisation and the discrete sampled-data law. The
// internal models of the feed forward and the Smith predictor are in ControllerModels.cpp.
#include "Controller.h"

#include "Convert.h"
#include "ModuleResets.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"

#include <cmath>
#include <utility>

namespace corvane {

namespace {

// An integer-valued cell read as the nearest 16-bit integer, halves to even; a cell that is not a number or lies
// beyond 16 bits keeps the previous value.
short roundCell(double v, short previous) { return RoundHalfEven<short>(v).value_or(previous); }

// The DMC module is linked in from the start, so type 5 runs wherever the controllers run.
DMCLink& linkStore() {
    static DMCLink link = QDMCControlLaw::Link();
    return link;
}

// Replaces a value only with a finite one.
void assignIfFinite(double& target, double v) {
    if (std::isfinite(v))
        target = v;
}

} // namespace

DMCLink setDMCLink(DMCLink link) { return std::exchange(linkStore(), std::move(link)); }
const DMCLink& dmcLink() { return linkStore(); }

Controller::Controller(const Twin& twin) : twin_(twin) {}

void Controller::resetModuleState() {
    const Twin twin = twin_;
    *this = Controller(twin);
}

Controller& Controller1() {
    static Controller c(Controller::Twin{"Controller1", true, false, true});
    [[maybe_unused]] static const bool registered = registerModuleReset([] { Controller1().resetModuleState(); });
    return c;
}

Controller& Controller2() {
    static Controller c(Controller::Twin{"Controller2", false, true, false});
    [[maybe_unused]] static const bool registered = registerModuleReset([] { Controller2().resetModuleState(); });
    return c;
}

// ---- Saving and loading ----

void Controller::SaveControllerState(ControllerArray& a) {
    cell(a, CA::Action) = ControllerAction;
    cell(a, CA::Bias) = ControllerBias;
    cell(a, CA::Gain) = std::abs(FixedKc);
    cell(a, CA::ResetTime) = FixedTi;
    cell(a, CA::DerivativeTime) = FixedTd;
    cell(a, CA::ControllerType) = ControllerType;
    cell(a, CA::IntegralMode) = IntegralMode;
    cell(a, CA::DerivativeMode) = DerivativeMode;
    cell(a, CA::FilterSwitch) = FilterFlag;
    cell(a, CA::FilterConstant) = FixedAlpha;
    cell(a, CA::ScheduleSwitch) = ScheduleFlag;
    for (int r = 0; r < CA::ModelValueCount; ++r) {
        a(r + 1, CA::ProcessModelColumn) = ControllerProcessModel[r];
        a(r + 1, CA::DisturbanceModelColumn) = ControllerDisturbanceModel[r];
    }
    cell(a, CA::FeedForwardForm) = FeedForwardForm;
    for (int k = 0; k < CA::CoefficientCount; ++k) {
        cell(a, CA::errorCoefficient(k)) = ErrorCoefficients[k];
        cell(a, CA::outputCoefficient(k)) = OutputCoefficients[k];
    }
    for (int i = 0; i < 3; ++i) {
        const int level = i + 1;
        cell(a, CA::schedule(CA::ScheduleBasisRow, level)) = PIDScheduleBasis[i];
        cell(a, CA::schedule(CA::ScheduleGainRow, level)) = std::abs(PIDScheduleKc[i]);
        cell(a, CA::schedule(CA::ScheduleResetRow, level)) = PIDScheduleTi[i];
        cell(a, CA::schedule(CA::ScheduleDerivativeRow, level)) = PIDScheduleTd[i];
        cell(a, CA::schedule(CA::ScheduleFilterRow, level)) = PIDScheduleAlpha[i];
    }
    if (dmcLink().SaveDMCState)
        dmcLink().SaveDMCState(a);
}

void Controller::LoadControllerState(ControllerArray& a) {
    // 1-2: the type and modes; the action as it was gives the sign of the gain before this load.
    PreviousType = ControllerType;
    const short previousAction = ControllerAction;
    ControllerAction = roundCell(cell(a, CA::Action), ControllerAction);
    ControllerType = roundCell(cell(a, CA::ControllerType), ControllerType);
    IntegralMode = roundCell(cell(a, CA::IntegralMode), IntegralMode);
    DerivativeMode = roundCell(cell(a, CA::DerivativeMode), DerivativeMode);
    FilterFlag = roundCell(cell(a, CA::FilterSwitch), FilterFlag);
    ControllerBias = cell(a, CA::Bias);

    // 3-4: gains are stored as magnitudes; the action signs them.
    KcBefore = previousAction == 0 ? std::abs(Kc) : -std::abs(Kc);
    FixedKc = ControllerAction == 0 ? std::abs(cell(a, CA::Gain)) : -std::abs(cell(a, CA::Gain));
    TiBefore = Ti;
    FixedTi = cell(a, CA::ResetTime);
    FixedTd = cell(a, CA::DerivativeTime);
    FixedAlpha = cell(a, CA::FilterConstant);

    // 5-7: the models. A (10,2) of 0 (static feed forward) is kept in the module but comes back as 1 in the
    // record, and the dead times are divided by that cell.
    const auto processBefore = ControllerProcessModel;
    const auto disturbanceBefore = ControllerDisturbanceModel;
    const double formBefore = FeedForwardForm, gainBefore = ModelGain, deadTimeBefore = ModelDeadTime;
    for (int r = 0; r < CA::ModelValueCount; ++r) {
        ControllerProcessModel[r] = a(r + 1, CA::ProcessModelColumn);
        ControllerDisturbanceModel[r] = a(r + 1, CA::DisturbanceModelColumn);
    }
    FeedForwardForm = cell(a, CA::FeedForwardForm);
    if (cell(a, CA::FeedForwardForm) == 0.0)
        cell(a, CA::FeedForwardForm) = 1.0;
    ModelGainAndDeadTime(ControllerType, ControllerProcessModel, ControllerDisturbanceModel,
                         cell(a, CA::FeedForwardForm), ModelGain, ModelDeadTime);
    if (processBefore != ControllerProcessModel || disturbanceBefore != ControllerDisturbanceModel ||
        formBefore != FeedForwardForm || gainBefore != ModelGain || deadTimeBefore != ModelDeadTime)
        modelEdited_ = true;
    // The delay in samples follows from the sample time of the latest sample (1 before the first one); every
    // sample computes it again from its own sample time.
    UpdateDelaySamples(LastT > 0.0 ? LastT : 1.0);

    // 8: the DMC settings. Controller2 leaves them alone in the cascade reactor and the furnace.
    bool loadDMC = true;
    if (twin_.skipsDMCLoadInKinds5And10) {
        const short kind = roundCell(run().ProcessState.element(PS::ProcessKind), 0);
        loadDMC = !PK::skipsDMCLoad(kind);
    }
    if (loadDMC && dmcLink().LoadDMCState)
        dmcLink().LoadDMCState(a);

    // 9-10: sampled-data coefficients and the schedule.
    for (int k = 0; k < CA::CoefficientCount; ++k) {
        ErrorCoefficients[k] = cell(a, CA::errorCoefficient(k));
        OutputCoefficients[k] = cell(a, CA::outputCoefficient(k));
    }
    ScheduleFlag = roundCell(cell(a, CA::ScheduleSwitch), ScheduleFlag);
    for (int i = 0; i < 3; ++i) {
        const int level = i + 1;
        const double gain = cell(a, CA::schedule(CA::ScheduleGainRow, level));
        PIDScheduleBasis[i] = cell(a, CA::schedule(CA::ScheduleBasisRow, level));
        PIDScheduleKc[i] = ControllerAction != 0 ? -std::abs(gain) : std::abs(gain);
        PIDScheduleTi[i] = cell(a, CA::schedule(CA::ScheduleResetRow, level));
        PIDScheduleTd[i] = cell(a, CA::schedule(CA::ScheduleDerivativeRow, level));
        PIDScheduleAlpha[i] = cell(a, CA::schedule(CA::ScheduleFilterRow, level));
    }

    // 11: the parameters in effect.
    if (ScheduleFlag == 0) {
        ApplySchedule(LastPV);
    } else {
        Kc = FixedKc;
        Ti = FixedTi;
        Td = FixedTd;
        Alpha = FixedAlpha;
    }

    // 12: an unchanged automatic type continues bumplessly: after a completed design, the integral term
    // Kc (T/Ti) S keeps its value across the new gain and reset time. A ratio that would divide by zero leaves the
    // sum as it is. A new sample time is taken up by the next sample, whatever set it (RescaleSumForSampleTime).
    if (PreviousType != CA::Manual && PreviousType == ControllerType) {
        const bool designDone = RoundHalfEven<int>(cell(a, CA::DesignOutcome)) == 0;
        if (designDone && (IntegralMode == 1 || IntegralMode == 2) && TiBefore != 0.0 && Kc != 0.0)
            assignIfFinite(IntegralSum, (Ti / TiBefore) * (KcBefore / Kc) * IntegralSum);
    } else {
        InitializeOnTypeChange();
    }
}

void Controller::ApplySchedule(double pv) {
    const auto& X = PIDScheduleBasis;
    Kc = Process::InterpolateSchedule(X[0], X[1], X[2], PIDScheduleKc[0], PIDScheduleKc[1], PIDScheduleKc[2], pv, 1.0);
    Ti = Process::InterpolateSchedule(X[0], X[1], X[2], PIDScheduleTi[0], PIDScheduleTi[1], PIDScheduleTi[2], pv, 1.0);
    Td = Process::InterpolateSchedule(X[0], X[1], X[2], PIDScheduleTd[0], PIDScheduleTd[1], PIDScheduleTd[2], pv, 1.0);
    Alpha = Process::InterpolateSchedule(X[0], X[1], X[2], PIDScheduleAlpha[0], PIDScheduleAlpha[1],
                                         PIDScheduleAlpha[2], pv, 1.0);
}

// ---- The type change ----

void Controller::InitializeOnTypeChange() {
    // Whatever law ran before, the derivative filter starts from the present output, and the back-calculation
    // inverts the filter from that memory, the one the next sample uses.
    FilteredOutput = FilteredOutputPrevious = LastCO;
    PutModelAtRest();
    if (PreviousType == CA::Manual) {
        // From manual: no integral, and the present PV and CO as the history.
        ControlError = Error1 = Error2 = 0.0;
        IntegralSum = 0.0;
        sumSampleTime_ = 0.0;
        PV1 = PV2 = LastPV;
    } else {
        // From another automatic type: the sum that gives the present output with the new parameters. The Smith
        // predictor's history holds the errors and PVs its model corrected; the new law continues from the measured
        // ones.
        if (PreviousType == CA::PIDSmith) {
            ControlError = Error1 = measuredError1_;
            Error2 = measuredError2_;
            LastPV = PV1 = measuredPV1_;
            PV2 = measuredPV2_;
        }
        if (LastT == 0.0)
            LastT = 1.0;
        double S = 0.0;
        if (IntegralMode == 1 && BackCalculatedSum(LastCO, PV1 - PV2, Error1 - Error2, S)) {
            IntegralSum = S;
            sumSampleTime_ = LastT;
        }
    }
    const double error = LastSP - LastPV;
    ErrorHistory.fill(error);
    OutputHistory.fill(LastCO);
}

void Controller::ResetIntegralFromOutput() {
    if (!twin_.resetsIntegralFromOutput)
        return;
    LastCO = run().ProcessState.element(PS::ControllerOutput1);
    double S = 0.0;
    if (IntegralMode == 1 && BackCalculatedSum(LastCO, PV1 - PV2, Error1 - Error2, S)) {
        IntegralSum = S;
        sumSampleTime_ = LastT;
    }
}

// ---- One control sample ----

void Controller::CalcControllerOutput(double T, double Dt, double& SP, double PV, double D, double COMin, double COMax,
                                      double& CO) {
    KeepSample(T, Dt, SP, PV, D, COMin, COMax, CO);
    const double measuredSP = SP; // manual mode moves SP to PV

    switch (ControllerType) {
    case CA::Manual:
        SP = PV; // set-point tracking; the kept SP keeps the value passed in
        status_ = ModelStatus::NotUsed;
        break;
    case CA::PID:
    case CA::PIDFeedForward:
    case CA::PIDSmith:
        // The model's delay in samples follows the sample time of this call; a running model keeps its state
        // and its line's history through a new sample time.
        if (ModelTypeActive() && T > 0.0)
            TakeSampleTime(T);
        CalcPIDOutput();
        break;
    case CA::SampledData:
        CalcSampledDataOutput();
        status_ = ModelStatus::NotUsed;
        break;
    default:
        status_ = ModelStatus::NotUsed;
        break;
    }

    // Nothing that is not a number leaves the controller: the output falls back to what the caller passed.
    if (!std::isfinite(LastCO))
        LastCO = std::isfinite(CO) ? CO : 0.0;
    if (LastCO < COMin)
        LastCO = COMin;
    if (LastCO > COMax)
        LastCO = COMax;

    if (ControllerType == CA::DMC && twin_.runsDMC && dmcLink().CalcDMCMove) {
        dmcLink().CalcDMCMove();
        LastCO = controllers().DMCUHistory(1, 1); // not clamped here: the move keeps its own limits
    }
    if (ControllerType != CA::PID && !ModelTypeActive())
        FollowSample();
    ShiftMeasuredHistory(measuredSP, PV);
    CO = LastCO;
}

void Controller::ShiftMeasuredHistory(double SP, double PV) {
    measuredError2_ = measuredError1_;
    measuredError1_ = SP - PV;
    measuredPV2_ = measuredPV1_;
    measuredPV1_ = PV;
}

void Controller::KeepSample(double T, double Dt, double SP, double PV, double D, double COMin, double COMax,
                            double CO) {
    LastT = T;
    LastDt = Dt;
    LastSP = SP;
    LastPV = PV;
    LastD = D;
    LastCOMin = COMin;
    LastCOMax = COMax;
    LastCO = CO;
}

void Controller::FollowSample() {
    ControlError = LastSP - LastPV;
    Error2 = Error1;
    Error1 = ControlError;
    PV2 = PV1;
    PV1 = LastPV;
    FilteredOutput = FilteredOutputPrevious = LastCO;
}

void Controller::FollowOutsideSample(double T, double Dt, double SP, double PV, double D, double COMin, double COMax,
                                     double CO) {
    KeepSample(T, Dt, SP, PV, D, COMin, COMax, CO);
    FollowSample();
    ShiftMeasuredHistory(SP, PV);
}

void Controller::RescaleSumForSampleTime(double T) {
    if (T <= 0.0)
        return;
    if (sumSampleTime_ > 0.0 && T != sumSampleTime_)
        assignIfFinite(IntegralSum, (sumSampleTime_ / T) * IntegralSum);
    sumSampleTime_ = T;
}

void Controller::CalcPIDOutput() {
    const double T = LastT;
    const double b = ControllerBias;

    // 1. Parameters. With the schedule the gain and reset time move with the PV; the sum is rescaled so that the
    // integral term Kc (T/Ti) S keeps its value across the move.
    if (ScheduleFlag != 0) {
        Kc = FixedKc;
        Ti = FixedTi;
        Td = FixedTd;
        Alpha = FixedAlpha;
    } else {
        const double kcBefore = Kc;
        const double tiBefore = Ti;
        ApplySchedule(LastPV);
        if (Kc != 0.0 && tiBefore != 0.0)
            assignIfFinite(IntegralSum, (kcBefore / Kc) * (Ti / tiBefore) * IntegralSum);
    }
    RescaleSumForSampleTime(T);

    // 2. Error; the Smith predictor corrects it (and the PV) while its model runs.
    if (ControllerType == CA::PIDSmith) {
        if (!CalcSmithPredictor())
            ControlError = LastSP - LastPV;
    } else {
        ControlError = LastSP - LastPV;
        if (ControllerType == CA::PID)
            status_ = ModelStatus::NotUsed;
    }
    const double e = ControlError;
    const double PV = LastPV;
    double& CO = LastCO;
    double& S = IntegralSum;

    // 3. Proportional term and bias; the interacting forms (modes 2, 4 and any unknown mode) scale the gain.
    const double tdOverTi = Ti != 0.0 ? Td / Ti : 0.0;
    const bool ideal = DerivativeMode == 0 || DerivativeMode == 1 || DerivativeMode == 3;
    CO = ideal ? e * Kc + b : (tdOverTi + 1.0) * Kc * e + b;

    // 4. Integral term in position form: the sum of errors is limited, not the term. A zero reset time leaves
    // the term out.
    if (IntegralMode != 0 && Ti != 0.0) {
        S = e + S;
        if (S > kSumLimit)
            S = kSumLimit;
        if (S < -kSumLimit)
            S = -kSumLimit;
        CO = (T / Ti) * Kc * S + CO;
    }

    // 5. Derivative term on measurement (1, 2) or on error (3, 4); left out with a zero sample time.
    if (T != 0.0) {
        const double tdOverT = Td / T;
        if (DerivativeMode == 1 || DerivativeMode == 2)
            CO = CO - tdOverT * Kc * (PV - PV1);
        else if (DerivativeMode == 3 || DerivativeMode == 4)
            CO = tdOverT * Kc * (e - Error1) + CO;
    }

    // 6-7. Derivative filter (whatever the derivative mode) and its memory.
    if (FilterFlag == 0 && T != 0.0) {
        const double c = (Td / T) * Alpha;
        if (c + 1.0 != 0.0)
            assignIfFinite(CO, (c * FilteredOutput + CO) / (c + 1.0));
    }
    FilteredOutput = CO;

    // 8. Feed forward or decoupler.
    if (ControllerType == CA::PIDFeedForward)
        CalcFeedForward();

    // 9. Anti-reset windup: at a limit the sum becomes the one that gives the limit, but only ever smaller in
    // magnitude.
    if (IntegralMode == 1) {
        const double S0 = S;
        double back = 0.0;
        if (CO > LastCOMax) {
            CO = LastCOMax;
            if (BackCalculatedSum(LastCOMax, PV - PV1, e - Error1, back))
                S = back;
        }
        if (CO < LastCOMin) {
            CO = LastCOMin;
            if (BackCalculatedSum(LastCOMin, PV - PV1, e - Error1, back))
                S = back;
        }
        if (std::abs(S) > std::abs(S0))
            S = S0;
    }

    // 10. Shift.
    Error2 = Error1;
    Error1 = e;
    PV2 = PV1;
    PV1 = PV;
    FilteredOutputPrevious = FilteredOutput;
}

bool Controller::BackCalculatedSum(double U, double dP, double dE, double& S) const {
    const double T = LastT;
    if (Kc == 0.0 || T == 0.0)
        return false;
    if (DerivativeMode < 0 || DerivativeMode > 4)
        return false;
    // Mode 0 uses the filter-off inversion whatever the flag; modes 1-4 know only the flags 0 (on) and 1 (off).
    bool filterOn = false;
    if (DerivativeMode != 0) {
        if (FilterFlag == 0)
            filterOn = true;
        else if (FilterFlag != 1)
            return false;
    }
    const double b = ControllerBias;
    const double e = ControlError;
    const double tdOverT = Td / T;
    const double gainFactor = (Ti != 0.0 ? Td / Ti : 0.0) + 1.0;
    double W = 0.0;
    if (filterOn) {
        const double c = Alpha * Td / T;
        W = ((c + 1.0) * U - c * FilteredOutput - b) / Kc;
    } else {
        W = (U - b) / Kc;
    }
    double x = 0.0;
    switch (DerivativeMode) {
    case 0:
        x = W - e;
        break;
    case 1:
        x = dP * tdOverT + (W - e);
        break;
    case 2:
        x = (W - gainFactor * e) + dP * tdOverT;
        break;
    case 3:
        x = (W - e) - dE * tdOverT;
        break;
    default: // 4
        x = (W - gainFactor * e) - dE * tdOverT;
        break;
    }
    const double sum = x * (Ti / T);
    if (!std::isfinite(sum))
        return false;
    S = sum;
    return true;
}

// ---- Discrete sampled-data law ----

void Controller::CalcSampledDataOutput() {
    for (int k = 8; k >= 1; --k)
        ErrorHistory[k] = ErrorHistory[k - 1];
    ErrorHistory[0] = LastSP - LastPV;
    double u = 0.0;
    for (int k = 0; k <= 8; ++k)
        u += ErrorCoefficients[k] * ErrorHistory[k];
    for (int k = 1; k <= 8; ++k)
        u += OutputCoefficients[k] * OutputHistory[k];
    for (int k = 8; k >= 2; --k)
        OutputHistory[k] = OutputHistory[k - 1];
    // An output that is not a number holds the previous one.
    if (!std::isfinite(u))
        u = OutputHistory[1];
    if (u < LastCOMin)
        u = LastCOMin;
    if (u > LastCOMax)
        u = LastCOMax;
    OutputHistory[1] = u; // the clamped output: the law does not wind up at the limits
    LastCO = u;
}

} // namespace corvane
