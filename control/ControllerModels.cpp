// The internal models of the controller: the process model of the Smith predictor (type 3) and the feed-forward or
// decoupling compensator (type 2), integrated in explicit Euler sub-steps, and their shared delay line.
//
// The delay line writes at the write position and reads at the read position after both advanced; its first value
// goes to the position just past the cycle, so a line of length L reads a value L - 1 samples after writing it.
// The two models need different lengths for a delay of N samples:
// - Smith predictor, N + 1 positions (read N samples later): its input is the controller output of the previous
//   sample, which starts acting on the plant only now, so the delayed model output matches the PV of a process
//   that the model matches only when it is held the full N samples.
// - Feed forward and decoupler, N positions (read N - 1 samples later): the measured disturbance (or the other
//   loop's output) read at this sample has already acted on the plant during the interval that just ended, so it
//   is one sample older than its reading time, and N - 1 samples more make up the dead-time difference.
//
// The line holds the model output at past samples, so it stands for the model's recent history in time. A new
// sample time under a running model keeps the model's stages and rewrites the line at the new spacing from that
// history. A type change, a load that changes the delay length (a new dead time), a load that changes the model
// just before a new sample time, and a model left out put it at rest instead.
#include "Controller.h"

#include "Convert.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>

namespace corvane {

namespace {

// The sub-steps the models may take.
constexpr std::array<double, 26> kSubStepLadder = {
    1e-6, 5e-6, 1e-5, 5e-5,  1e-4,  5e-4,   0.001,  0.005,   0.01,    0.05,     0.1,      0.5,       1.0,
    5.0,  10.0, 50.0, 100.0, 500.0, 1000.0, 5000.0, 10000.0, 50000.0, 100000.0, 500000.0, 1000000.0, 5000000.0};

// Three values in descending order.
void sortDescending(double& a, double& b, double& c) {
    if (a < b)
        std::swap(a, b);
    if (b < c)
        std::swap(b, c);
    if (a < b)
        std::swap(a, b);
}

// The Euler factor of one sub-step of a lag. A lag shorter than the sub-step reaches its input within the
// sub-step instead of overshooting it (which would make the explicit step unstable).
double lagFactor(double h, double lag) { return std::min(h / lag, 1.0); }

} // namespace

double Controller::SubStepFor(double L, double keptDt) {
    if (!(L >= kSubStepLadder.front()))
        return keptDt;
    double h = kSubStepLadder.front();
    for (double v : kSubStepLadder)
        if (v <= L)
            h = v;
    return h;
}

int Controller::SubStepCount(double T, double h) {
    if (!(T > 0.0))
        return 1; // floor(T / h) is not positive: one sub-step
    if (!(h > 0.0))
        return 0;
    const double q = T / h;
    if (!(q <= kMaxSubSteps + 1.0))
        return 0;
    // A quotient that falls short of a whole number only by rounding (0.3 / 0.1) counts as that number.
    const double whole = std::floor(q * (1.0 + 1e-12));
    if (whole > kMaxSubSteps)
        return 0;
    return std::max(1, static_cast<int>(whole));
}

int Controller::DelaySamplesFor(double deadTime, double T) {
    const double q = deadTime / T;
    if (std::isnan(q) || q >= 1e9)
        return INT_MAX; // cannot be held: the model is left out
    if (q <= -1e9)
        return 0; // no delay
    return RoundHalfEven<int>(q).value_or(INT_MAX);
}

void Controller::ModelGainAndDeadTime(short type, std::array<double, 6>& process,
                                      const std::array<double, 6>& disturbance, double divisor, double& gain,
                                      double& deadTime) {
    double& Kp = process[CA::ModelGainRow - 1];
    const double thetaP = process[CA::ModelDeadTimeRow - 1];
    if (type == CA::PIDSmith) {
        gain = Kp;
        deadTime = thetaP / divisor;
        return;
    }
    if (Kp == 0.0)
        Kp = 0.1;
    gain = disturbance[CA::ModelGainRow - 1] / Kp;
    deadTime = (disturbance[CA::ModelDeadTimeRow - 1] - thetaP) / divisor;
}

Controller::SmithLags Controller::SmithModelLags(const std::array<double, 6>& process, double T, double Dt) {
    // One lag when the smaller time constant is below 2 % of the weighted sum; the third stage is unused.
    SmithLags g;
    g.tauA = process[CA::ModelTau1Row - 1];
    g.tauB = process[CA::ModelTau2Row - 1];
    if (g.tauB > g.tauA)
        std::swap(g.tauA, g.tauB);
    double h0 = 0.02 * (g.tauA + 0.5 * g.tauB);
    if (g.tauB < h0) {
        g.tauB = 0.0;
        h0 = 0.02 * g.tauA;
    }
    const double L = (h0 > 0.0 && h0 <= Dt) ? h0 : (T < Dt ? T : Dt);
    g.h = SubStepFor(L, Dt);
    return g;
}

Controller::FeedForwardStages Controller::FeedForwardModelStages(const std::array<double, 6>& P,
                                                                 const std::array<double, 6>& Q, double T, double Dt) {
    // The compensator (Tp1 s + 1)(Tp2 s + 1)(TdistL s + 1) / ((Tdist1 s + 1)(Tdist2 s + 1)(TpL s + 1)), each lead
    // paired with the lag of the same rank.
    FeedForwardStages f;
    f.Ld1 = P[CA::ModelTau1Row - 1];
    f.Ld2 = P[CA::ModelTau2Row - 1];
    f.Ld3 = Q[CA::ModelLeadRow - 1];
    sortDescending(f.Ld1, f.Ld2, f.Ld3);
    if (f.Ld2 == 0.0 && f.Ld3 != 0.0) {
        f.Ld2 = f.Ld3;
        f.Ld3 = 0.0;
    }
    f.Lg1 = Q[CA::ModelTau1Row - 1];
    f.Lg2 = Q[CA::ModelTau2Row - 1];
    f.Lg3 = P[CA::ModelLeadRow - 1];
    sortDescending(f.Lg1, f.Lg2, f.Lg3);
    const double h0 = 0.02 * (f.Lg1 + 0.5 * f.Lg2 + 0.5 * f.Lg3);
    const double L = (h0 > 0.0 && h0 < Dt) ? h0 : (T < Dt ? T : Dt);
    f.h = SubStepFor(L, Dt);
    return f;
}

ModelStatus Controller::modelStatusFor(const ControllerArray& a, double T, double Dt) {
    const short type = RoundHalfEven<short>(cell(a, CA::ControllerType)).value_or(-1);
    if (type != CA::PIDSmith && type != CA::PIDFeedForward)
        return ModelStatus::NotUsed;
    std::array<double, 6> P{}, Q{};
    for (int r = 0; r < CA::ModelValueCount; ++r) {
        P[static_cast<size_t>(r)] = a(r + 1, CA::ProcessModelColumn);
        Q[static_cast<size_t>(r)] = a(r + 1, CA::DisturbanceModelColumn);
    }
    const double form = cell(a, CA::FeedForwardForm);
    double gain = 0.0, deadTime = 0.0;
    ModelGainAndDeadTime(type, P, Q, form == 0.0 ? 1.0 : form, gain, deadTime);
    const bool delayFits = DelaySamplesFor(deadTime, T) <= kMaxDelaySamples;
    if (type == CA::PIDSmith) {
        if (!(gain != 0.0 && std::isfinite(gain)))
            return ModelStatus::ZeroModelGain;
        if (!delayFits)
            return ModelStatus::DeadTimeTooLong;
        const SmithLags g = SmithModelLags(P, T, Dt);
        return g.tauA > 0.0 && SubStepCount(T, g.h) == 0 ? ModelStatus::TooManySubSteps : ModelStatus::Running;
    }
    // The static form is the gain alone: no line, one sub-step.
    if (form == 0.0)
        return ModelStatus::Running;
    if (!delayFits)
        return ModelStatus::DeadTimeTooLong;
    const FeedForwardStages f = FeedForwardModelStages(P, Q, T, Dt);
    return f.Lg1 > 0.0 && SubStepCount(T, f.h) == 0 ? ModelStatus::TooManySubSteps : ModelStatus::Running;
}

void Controller::UpdateDelaySamples(double T) {
    const int n = DelaySamplesFor(ModelDeadTime, T);
    // A zero or negative delay is no delay.
    const int effective = std::max(n, 0);
    if (effective != std::max(delaySamples_, 0))
        modelNeedsRest_ = true;
    SetDelaySamples(n);
}

void Controller::SetDelaySamples(int n) {
    delaySamples_ = n;
    DeadTimeSamples = static_cast<short>(std::clamp(n, -32768, 32767));
}

void Controller::TakeSampleTime(double T) {
    const bool edited = std::exchange(modelEdited_, false);
    // Only a model that runs on a history of its own, unchanged since, is carried over to a new sample time; one
    // that is to be put at rest (or has not run since its rest) starts from the present values as before.
    const bool carried = !edited && !modelNeedsRest_ && lineSampleTime_ > 0.0 && T != lineSampleTime_;
    const int n = DelaySamplesFor(ModelDeadTime, T);
    if (!carried || !DelayFitsLine() || n > kMaxDelaySamples) {
        UpdateDelaySamples(T);
        return;
    }
    RetimeDelayLine(std::max(n, 0), T);
    SetDelaySamples(n);
}

void Controller::RetimeDelayLine(int samples, double T) {
    // The line's history: after an advance the read position holds the oldest value and the one before it the
    // newest, so the value j samples back lies at (R + L - 1 - j) mod L, j = 0 .. L - 1, at the age j times the
    // sample time it was written with. A line not in use holds only the model output of the last sample.
    const int oldLength = DelayLineLength();
    const double oldT = lineSampleTime_;
    const std::array<double, kDelayLineLast + 1> old = DeadTimeLine;
    const int read = DeadTimeRead >= 0 && DeadTimeRead < oldLength ? DeadTimeRead : 0;
    const int oldest = std::max(oldLength - 1, 0);
    auto back = [&](int j) {
        return oldLength > 0 ? old[static_cast<size_t>((read + oldLength - 1 - j) % oldLength)] : ModelOutput;
    };
    // The new line in the same order from position 0, its newest value (the last sample's) at the end: each
    // entry is the old history at its age, interpolated in time between the stored samples, and the oldest stored
    // value where the new line reaches back further. The first advance then writes at 0 and reads at 1.
    const int length = DelayLineLength(samples, ControllerType == CA::PIDSmith);
    for (int k = 0; k < length; ++k) {
        const double age = (length - 1 - k) * T / oldT;
        double v = back(oldest);
        if (age < oldest) {
            const int j = static_cast<int>(std::floor(age));
            const double f = age - j;
            v = f == 0.0 ? back(j) : back(j) + (back(j + 1) - back(j)) * f;
        }
        DeadTimeLine[static_cast<size_t>(k)] = v;
    }
    DeadTimeWrite = 0;
    DeadTimeRead = 0;
}

void Controller::PutModelAtRest() {
    if (ControllerType == CA::PIDSmith) {
        // All stages on the present PV, and the input offset for which the model output is that PV.
        ModelOutput = ModelStage1 = ModelStage2 = ModelStage3 = LastPV;
        FilteredOutput = FilteredOutputPrevious = LastCO;
        const double Km = ModelGain;
        const double u0 = LastCO - LastPV / Km;
        ModelInputOffset = (Km != 0.0 && std::isfinite(u0)) ? u0 : LastCO;
    } else if (ControllerType == CA::PIDFeedForward) {
        // The compensator contributes nothing until the feed-forward input moves.
        ModelOutput = ModelStage1 = ModelStage2 = ModelStage3 = 0.0;
        ModelInputOffset = LastD;
    }
    PreviousDisturbance = LastD;
    DeadTimeWrite = static_cast<short>(delaySamples_ > 0 && DelayFitsLine() ? DelayLineLength() : 0);
    DeadTimeRead = 0;
    DeadTimeLine.fill(ModelOutput);
    modelNeedsRest_ = false;
    lineSampleTime_ = 0.0;
}

void Controller::AdvanceDelayLine() {
    const int length = DelayLineLength();
    // Positions that a caller could have left outside the line start again at 0.
    if (DeadTimeWrite < 0 || DeadTimeWrite > length)
        DeadTimeWrite = 0;
    if (DeadTimeRead < 0 || DeadTimeRead >= length)
        DeadTimeRead = 0;
    // The first value after a rest goes just past the cycle, where it is never read: it is not stored, so the
    // longest line (the Smith predictor's 1001 positions) stays within the store.
    if (DeadTimeWrite < length)
        DeadTimeLine[DeadTimeWrite] = ModelOutput;
    DeadTimeWrite = static_cast<short>((DeadTimeWrite + 1) % length);
    DeadTimeRead = static_cast<short>((DeadTimeRead + 1) % length);
}

bool Controller::LeaveModelOut(ModelStatus why) {
    status_ = why;
    modelNeedsRest_ = true;
    return false;
}

int Controller::StartModelRun(bool dynamic, double T, double h) {
    int n = 1;
    if (dynamic) {
        n = SubStepCount(T, h);
        if (n == 0) {
            LeaveModelOut(ModelStatus::TooManySubSteps);
            return 0;
        }
    }
    if (modelNeedsRest_)
        PutModelAtRest();
    status_ = ModelStatus::Running;
    return n;
}

bool Controller::CalcSmithPredictor() {
    const double Km = ModelGain;
    if (!(Km != 0.0 && std::isfinite(Km))) {
        return LeaveModelOut(ModelStatus::ZeroModelGain);
    }
    if (!DelayFitsLine()) {
        return LeaveModelOut(ModelStatus::DeadTimeTooLong);
    }

    const double TpL = ControllerProcessModel[CA::ModelLeadRow - 1];
    const double T = LastT;
    const auto [tauA, tauB, h] = SmithModelLags(ControllerProcessModel, T, LastDt);
    LastDt = h;
    const int n = StartModelRun(tauA > 0.0, T, h);
    if (n == 0)
        return false;

    // The model input is the output of the previous sample; the lead acts on the change of the filter memory.
    const double CO = LastCO;
    const double u0 = ModelInputOffset;
    const double dU = FilteredOutput - FilteredOutputPrevious;
    if (tauA > 0.0) {
        double x1 = ModelStage1, x2 = ModelStage2;
        for (int i = 0; i < n; ++i) {
            const double lead = i == 0 ? Km * dU * TpL / tauA : 0.0;
            const double y1 = ((CO - u0) * Km - x1) * (h / tauA) + (x1 + lead);
            const double y2 = tauB > 0.0 ? x2 + (x1 - x2) * (h / tauB) : y1;
            x1 = y1;
            x2 = y2;
        }
        ModelStage1 = x1;
        ModelStage2 = x2;
        ModelStage3 = x2;
        ModelOutput = ModelStage3;
    } else {
        ModelOutput = (CO - u0) * Km;
    }
    FilteredOutput = CO; // the derivative filter starts from the previous final output

    // The error is the set point minus the PV predicted without dead time; the PV seen by the law is corrected
    // the same way.
    double delayed = ModelOutput;
    if (delaySamples_ > 0) {
        AdvanceDelayLine();
        delayed = DeadTimeLine[DeadTimeRead];
    }
    ControlError = ((delayed - LastPV) + LastSP) - ModelOutput;
    if (delaySamples_ > 0)
        LastPV = LastPV + ModelOutput - DeadTimeLine[DeadTimeRead];
    lineSampleTime_ = T;
    return true;
}

bool Controller::CalcFeedForward() {
    // The static form is the gain alone and never reads the line, so only the dynamic form needs the delay to fit.
    if (FeedForwardForm != 0.0 && !DelayFitsLine()) {
        return LeaveModelOut(ModelStatus::DeadTimeTooLong);
    }
    const double T = LastT;
    const auto [Ld1, Ld2, Ld3, Lg1, Lg2, Lg3, h] =
        FeedForwardModelStages(ControllerProcessModel, ControllerDisturbanceModel, T, LastDt);
    LastDt = h;
    // Without a lag (or with the static form) the compensator is its gain alone.
    const bool dynamic = Lg1 > 0.0 && FeedForwardForm != 0.0;
    const int n = StartModelRun(dynamic, T, h);
    if (n == 0)
        return false;

    const double D = LastD;
    const double u0 = ModelInputOffset;
    const double Km = ModelGain;
    if (!dynamic) {
        ModelOutput = Km * (D - u0);
    } else {
        double x1 = ModelStage1, x2 = ModelStage2, x3 = ModelStage3;
        for (int i = 0; i < n; ++i) {
            const double dD = i == 0 ? D - PreviousDisturbance : 0.0;
            const double y1 = ((D - u0) * Km - x1) * lagFactor(h, Lg1) + (x1 + Km * dD * Ld1 / Lg1);
            const double dY1 = i == 0 ? y1 - x1 : 0.0;
            const double y2 = Lg2 > 0.0 ? (x1 - x2) * lagFactor(h, Lg2) + (x2 + Ld2 * dY1 / Lg2) : y1;
            const double dY2 = i == 0 ? y2 - x2 : 0.0;
            const double y3 = Lg3 > 0.0 ? (x2 - x3) * lagFactor(h, Lg3) + (x3 + Ld3 * dY2 / Lg3) : y2;
            x1 = y1;
            x2 = y2;
            x3 = y3;
        }
        ModelStage1 = x1;
        ModelStage2 = x2;
        ModelStage3 = x3;
        ModelOutput = x3;
    }
    // The line advances once per control sample (its length counts samples); the static form does not use it.
    const bool delayed = FeedForwardForm != 0.0 && delaySamples_ > 0;
    if (delayed)
        AdvanceDelayLine();
    PreviousDisturbance = D;
    if (delayed)
        LastCO = LastCO - DeadTimeLine[DeadTimeRead];
    else
        LastCO = LastCO - ModelOutput;
    lineSampleTime_ = T;
    return true;
}

} // namespace corvane
