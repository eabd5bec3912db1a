// Levenberg-Marquardt fit of the varied slots: one iteration per FITTING call, or a whole fit for the
// preliminary fits of the initial guesses. Bounds keep the time constants and the dead time meaningful.
#include "Convert.h"
#include "ResponseKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvane::fitting {

namespace {
constexpr double kCap = 1e100; // derivatives and residuals are held at this magnitude
constexpr std::size_t kMaxFitRecords = 16;

double cap(double v) {
    if (std::fabs(v) > kCap)
        return v >= 0.0 ? kCap : -kCap;
    return v;
}

// Relative change of q against its previous value: by the new value when both are nonzero, absolute when one
// of them is zero, none when both are.
double relativeChange(double q, double prev) {
    if (q != 0.0 && prev != 0.0)
        return std::fabs(q - prev) / q;
    if (q == 0.0 && prev == 0.0)
        return 0.0;
    return std::fabs(q - prev);
}
} // namespace

void FitEngine::FITTING(double* FitParams, double* Status, const double* Iteration, double* Done) {
    if (!fitReady()) {
        *Status = 1.0;
        *Done = 1.0;
        return;
    }
    int status = Fix<int>(*Status).value_or(0);
    const int iteration = Fix<int>(*Iteration).value_or(0);
    st.Iteration = iteration;
    st.FitFailed = Fix<int>(*Done).value_or(0);
    const int e = st.FitNumber == 1 ? 4 : 10;
    const double span = st.PVMax - st.PVMin;
    double chisq = FitParams[e - 1] / (span * span);
    if (iteration == 1)
        st.Lambda = -1.0;
    const double old = st.Lambda;
    LevenbergMarquardtStep(chisq);
    if (st.Lambda < old)
        status = TestConvergence(chisq) ? 1 : 0;
    if (st.FitFailed == 1) {
        *Done = 1.0;
        return;
    }
    if (st.Lambda > 1e50)
        status = 1;
    *Status = static_cast<double>(status);
    const double objective = chisq * (span * span);
    if (std::isfinite(objective))
        FitParams[e - 1] = objective;
    CopyParamsOut(FitParams);
    st.ChiSq = chisq;
}

void FitEngine::CopyParamsOut(double* FitParams) const {
    const int c = st.ModelCode;
    const auto& P = st.ParamTable;
    double* out = FitParams + (st.FitNumber == 1 ? 4 : 10); // elements 5..9 or 11..15
    out[0] = P(kSlotGain, c);
    out[1] = P(kSlotT1, c);
    // Every code above 4 hands back slot T2 as it stands, the integrating forms 11 and 12 included.
    out[2] = c > 4 ? P(kSlotT2, c) : 0.0;
    out[3] = withLead(c) ? P(kSlotLead, c) : 0.0;
    out[4] = hasDeadTime(c) ? P(kSlotDeadTime, c) : 0.0;
}

// Each slot 1..ParamSlots at most once among the varied entries; the slots not varied are appended after them
// in increasing order. False when the list is inconsistent.
bool FitEngine::arrangeFitList() {
    const int n = st.FitCount;
    const int slots = st.ParamSlots;
    if (n < 1 || n > 6 || slots < 1 || slots > 6)
        return false;
    int count[7] = {};
    for (int j = 1; j <= n; ++j) {
        const int s = st.FitList(j);
        if (s >= 1 && s <= slots && ++count[s] > 1)
            return false;
    }
    int m = n;
    for (int s = 1; s <= slots; ++s) {
        if (count[s] == 0) {
            if (++m > 6)
                return false;
            st.FitList(m) = s;
        }
    }
    return m == slots;
}

// The starting set must be numbers: the fit cannot move away from a set whose response is not defined.
bool FitEngine::startUsable(const ParamTableT& P) const {
    for (int s = 1; s <= st.ParamSlots; ++s)
        if (!std::isfinite(P(s, st.ModelCode)))
            return false;
    return true;
}

namespace {

// The interval each bounded slot must stay in. The time constants lie between a tenth of the mean sample
// interval and 3 (the time axis is normalised), the damping ratio between 0 and 10, and the dead time between
// 0 and 90 % of the samples.
struct SlotBounds {
    double timeLower;
    double timeUpper;
    double dampingLower;
    double dampingUpper;
    double deadTimeLower;
    double deadTimeUpper;
};

SlotBounds boundsOf(const FitState& st) {
    return {kSingle0_1 * st.SampleScale, 3.0, 0.0, 10.0, 0.0, kSingle0_9 * st.DataCount};
}

bool within(double v, double lower, double upper) { return v >= lower && v <= upper; }

// Solves the damped system (the curvature with its diagonal raised by the factor 1 + Lambda, the gradient)
// for the step, and moves the varied slots of the accepted set by it into the trial set. False when the step
// failed: the system is singular, or an earlier step of this call already failed.
bool solveTrial(FitState& st, StepState& lm) {
    const int n = st.FitCount;
    const int c = st.ModelCode;
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k)
            st.Covar(j, k) = st.Alpha(j, k);
        st.Covar(j, j) = st.Alpha(j, j) * (1.0 + st.Lambda);
        lm.StepVector(j) = st.Beta(j);
    }
    if (!SolveLinearSystem(st.Covar, st.Beta, lm.StepVector, n, lm.Solver))
        st.FitFailed = 1;
    if (st.FitFailed == 1)
        return false;
    for (int j = 1; j <= n; ++j) {
        const int s = st.FitList(j);
        lm.TrialTable(s, c) = st.ParamTable(s, c) + lm.StepVector(j);
    }
    return true;
}

// A trial that would cross a bound on which the accepted value sits stays at the bound; a negative dead time
// becomes none.
void pinToBounds(const FitState& st, ParamTableT& trial, const SlotBounds& b) {
    const int c = st.ModelCode;
    const auto& P = st.ParamTable;
    const auto pin = [&](int s, double lower, double upper) {
        if (P(s, c) == lower && trial(s, c) < lower)
            trial(s, c) = P(s, c);
        if (P(s, c) == upper && trial(s, c) > upper)
            trial(s, c) = P(s, c);
    };
    pin(kSlotT1, b.timeLower, b.timeUpper);
    if (twoTimeConstants(c))
        pin(kSlotT2, b.timeLower, b.timeUpper);
    if (underdamped(c))
        pin(kSlotT2, b.dampingLower, b.dampingUpper);
    if (hasDeadTime(c)) {
        if (P(kSlotDeadTime, c) == b.deadTimeUpper && trial(kSlotDeadTime, c) > b.deadTimeUpper)
            trial(kSlotDeadTime, c) = P(kSlotDeadTime, c);
        if (trial(kSlotDeadTime, c) < b.deadTimeLower)
            trial(kSlotDeadTime, c) = b.deadTimeLower;
    }
}

// Every bounded slot of the form inside its interval: only such a trial is evaluated.
bool feasible(const ParamTableT& trial, int c, const SlotBounds& b) {
    bool ok = within(trial(kSlotT1, c), b.timeLower, b.timeUpper);
    if (twoTimeConstants(c))
        ok = ok && within(trial(kSlotT2, c), b.timeLower, b.timeUpper);
    if (underdamped(c))
        ok = ok && within(trial(kSlotT2, c), b.dampingLower, b.dampingUpper);
    if (hasDeadTime(c))
        ok = ok && within(trial(kSlotDeadTime, c), b.deadTimeLower, b.deadTimeUpper);
    return ok;
}

// Every varied slot of the trial a number.
bool variedFinite(const FitState& st, const ParamTableT& trial) {
    for (int j = 1; j <= st.FitCount; ++j)
        if (!std::isfinite(trial(st.FitList(j), st.ModelCode)))
            return false;
    return true;
}

// The trial becomes the accepted set with its curvature and gradient; the damping falls tenfold.
void acceptTrial(FitState& st, StepState& lm, double chisq) {
    const int n = st.FitCount;
    const int c = st.ModelCode;
    st.Lambda = st.Lambda * kSingle0_1;
    lm.BestChiSq = chisq;
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k)
            st.Alpha(j, k) = st.Covar(j, k);
        st.Beta(j) = lm.StepVector(j);
        st.ParamTable(st.FitList(j), c) = lm.TrialTable(st.FitList(j), c);
    }
}

// The accepted set stays; the damping rises tenfold and the objective is the best one so far.
void rejectTrial(FitState& st, const StepState& lm, double& chisq) {
    st.Lambda = st.Lambda * 10.0;
    chisq = lm.BestChiSq;
}

} // namespace

// A restart (negative Lambda) orders the fit list and asks for the curvature at the starting set. Nothing is
// asked for when there is nothing to step from: a fit list that does not fit the form (nothing changes), or a
// starting set that is not numbers (the step fails and the next call restarts again).
Pass FitEngine::beginStep(double& chisq) {
    if (st.Lambda < 0.0) {
        if (!arrangeFitList())
            return Pass::None;
        st.Lambda = kSingle0_001;
        if (!startUsable(st.ParamTable)) {
            startFailed();
            return Pass::None;
        }
        return Pass::Start;
    }
    return trialStep(chisq);
}

void FitEngine::startFailed() {
    st.FitFailed = 1;
    st.Lambda = -1.0;
}

// The curvature at the starting set (into Alpha and Beta): a set whose response could not be integrated or is
// not a number fails the step; otherwise the set becomes the best so far and the trial table's start.
Pass FitEngine::startTaken(bool complete, double start, double& chisq) {
    if (!complete || std::isnan(start)) {
        startFailed();
        return Pass::None;
    }
    chisq = start;
    lm.BestChiSq = chisq;
    const int c = st.ModelCode;
    for (int s = 1; s <= st.ParamSlots; ++s)
        lm.TrialTable(s, c) = st.ParamTable(s, c);
    return trialStep(chisq);
}

// Solves for the trial and pins it to the bounds; asks for its curvature (into Covar and StepVector) when it is
// to be evaluated. A trial outside the bounds counts as ten times the best objective and is not integrated; a
// trial that is not a number is rejected.
Pass FitEngine::trialStep(double& chisq) {
    if (!solveTrial(st, lm))
        return Pass::None;
    const SlotBounds bounds = boundsOf(st);
    pinToBounds(st, lm.TrialTable, bounds);
    const bool inBounds = feasible(lm.TrialTable, st.ModelCode, bounds);
    if (variedFinite(st, lm.TrialTable) && inBounds)
        return Pass::Trial;
    bool improves = false;
    if (variedFinite(st, lm.TrialTable)) {
        chisq = 10.0 * lm.BestChiSq;
        improves = chisq < lm.BestChiSq;
    }
    if (improves)
        acceptTrial(st, lm, chisq);
    else
        rejectTrial(st, lm, chisq);
    return Pass::None;
}

// The trial's objective: accepted when its response reached the last sample and it improves on the best.
void FitEngine::trialTaken(bool complete, double trial, double& chisq) {
    chisq = trial;
    if (complete && chisq < lm.BestChiSq)
        acceptTrial(st, lm, chisq);
    else
        rejectTrial(st, lm, chisq);
}

void FitEngine::LevenbergMarquardtStep(double& chisq) {
    Pass need = beginStep(chisq);
    if (need == Pass::Start) {
        double start = 0.0;
        const bool complete = BuildCurvature(st.ParamTable, st.Alpha, st.Beta, start);
        need = startTaken(complete, start, chisq);
    }
    if (need == Pass::Trial) {
        double trial = 0.0;
        const bool complete = BuildCurvature(lm.TrialTable, st.Covar, lm.StepVector, trial);
        trialTaken(complete, trial, chisq);
    }
}

namespace {

// Adds one sample's residual and derivatives (D[s - 1] for slot s, the varied ones capped in place) to the
// curvature, gradient and objective, for n varied slots known when compiled (the terms stay in registers).
template <int n>
void addTerms(double r, const int* slot, double* D, double* m /* M(j, k) at m[(j - 1) + 6 (k - 1)] */, double* v) {
    double w[n];
    for (int j = 0; j < n; ++j)
        D[slot[j] - 1] = cap(D[slot[j] - 1]);
    for (int j = 0; j < n; ++j)
        w[j] = D[slot[j] - 1];
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k <= j; ++k)
            m[j + 6 * k] += w[j] * w[k];
        v[j] += r * w[j];
    }
}

// False when the residual is not a number (nothing is added then).
bool addSample(double pv, double y, int n, const IntVector6& list, double* D, Matrix6& M, Vector6& g, double& chisq) {
    const double r = cap(pv - y);
    if (std::isnan(r))
        return false;
    const int* slot = list.data(); // slot[j - 1] is list(j)
    switch (n) {
    case 1:
        addTerms<1>(r, slot, D, M.data(), g.data());
        break;
    case 2:
        addTerms<2>(r, slot, D, M.data(), g.data());
        break;
    case 3:
        addTerms<3>(r, slot, D, M.data(), g.data());
        break;
    case 4:
        addTerms<4>(r, slot, D, M.data(), g.data());
        break;
    case 5:
        addTerms<5>(r, slot, D, M.data(), g.data());
        break;
    case 6:
        addTerms<6>(r, slot, D, M.data(), g.data());
        break;
    default:
        break;
    }
    chisq += r * r;
    return true;
}

void clearCurvature(int n, Matrix6& M, Vector6& g, double& chisq) {
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k)
            M(j, k) = 0.0;
        g(j) = 0.0;
    }
    chisq = 0.0;
}

void mirrorCurvature(int n, Matrix6& M) {
    for (int j = 2; j <= n; ++j)
        for (int k = 1; k < j; ++k)
            M(k, j) = M(j, k);
}

bool wideVectors() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

// What a curvature pass does with each sample's response.
struct CurvatureSum {
    const FitState& st;
    ResponseState& resp;
    int n;
    Matrix6& M;
    Vector6& g;
    double& chisq;
    bool operator()(int i, double y) const {
        return addSample(st.DataPV(i), y, n, st.FitList, resp.Derivs.data(), M, g, chisq);
    }
};

bool curvaturePass(FitEngine& e, const ParamTableT& table, CurvatureSum& sum) {
    return kernel::responsePass(e, table, sum);
}

// The same compiled for processors with 256-bit vectors (see the side-by-side pass): the four tracks of the
// second-order forms are stepped as one vector.
[[gnu::target("avx2"), gnu::flatten]] bool curvaturePassWide(FitEngine& e, const ParamTableT& table,
                                                             CurvatureSum& sum) {
    return kernel::responsePass(e, table, sum);
}

} // namespace

bool FitEngine::BuildCurvature(const ParamTableT& table, Matrix6& M, Vector6& g, double& chisq) {
    const int n = st.FitCount;
    clearCurvature(n, M, g, chisq);
    ++resp.CurvaturePasses;
    CurvatureSum sum{st, resp, n, M, g, chisq};
    const bool complete = wideVectors() ? curvaturePassWide(*this, table, sum) : curvaturePass(*this, table, sum);
    resp.LastPassComplete = complete;
    if (!complete)
        return false;
    mirrorCurvature(n, M);
    return true;
}

namespace {

// One fit's part of a curvature pass run side by side with other fits of the same form: its parameter column,
// where its curvature goes, its own tracks, and what the pass leaves behind for it.
struct SideFit {
    const double* col = nullptr;
    Matrix6* M = nullptr;
    Vector6* g = nullptr;
    double chisq = 0;
    double* tr[5] = {}; // tracks 0..used, element k of track t at tr[t][k - 1]
    double prev[5] = {};
    double steps[4] = {};
    double derivs[5] = {};
    int subSteps = 0;
    double stepSize = 0;
    bool running = true;   // still in the pass
    bool complete = false; // reached the last sample
    bool capped = false;   // met the response cap (such a fit is not kept)
};

// The curvature pass of K fits at once, each sample of each fit computed as BuildCurvature computes it. Where
// all fits take the same sub-steps, their tracks are stepped side by side as lanes of one step.
template <kernel::Form F, int NT, int K> void sidePass(const FitState& st, SideFit* const* fits) {
    using namespace kernel;
    constexpr int L = NT * K;
    const int c = st.ModelCode;
    const int used = usedSlots(c);
    const int n = st.FitCount;
    const int N = st.DataCount;
    FormParams q[L];
    double* tr[L];
    double prev[L];
    PassRule rules[K];
    Lanes<NT> own[K];
    for (int f = 0; f < K; ++f) {
        SideFit& b = *fits[f];
        const FormParams p{b.col[0], b.col[1], b.col[2], b.col[3]};
        perturbSteps(p, used, b.steps);
        q[f * NT] = p;
        for (int s = 1; s < NT; ++s)
            q[f * NT + s] = raised(p, s, b.steps[s - 1]);
        for (int t = 0; t < NT; ++t) {
            tr[f * NT + t] = b.tr[t];
            prev[f * NT + t] = b.prev[t];
        }
        rules[f] = PassRule(b.col, c);
        prepare<F, NT>(q + f * NT, 0.0, own[f]);
        clearCurvature(n, *b.M, *b.g, b.chisq);
        b.running = true;
        b.complete = b.capped = false;
    }
    Lanes<L> all;
    prepare<F, L>(q, 0.0, all);
    double level[L]; // element i of every lane's track as the last step wrote it (from element 2 on)
    for (double& v : level)
        v = st.InitialPV;
    const double y0 = st.InitialPV;
    const double* T = st.DataT.data();
    const double* pv = st.DataPV.data();
    SampleStep step{st.DataCO.data(), 0, 0, 0.0, st.InitialCO, y0, st.TMax - st.TMin};
    for (int i = 1; i <= N; ++i) {
        const double h = (i == 1) ? T[1] - T[0] : T[i - 1] - T[i - 2];
        int running = 0, common = -1;
        bool same = true;
        for (int f = 0; f < K; ++f) {
            SideFit& b = *fits[f];
            if (!b.running)
                continue;
            if (!rules[f].apply(h, b.subSteps, b.stepSize)) {
                b.running = false;
                continue;
            }
            if (i >= 2 && std::fabs(b.tr[0][i - 1]) >= kResponseCap) {
                b.running = false;
                b.capped = true;
                continue;
            }
            ++running;
            if (common < 0)
                common = b.subSteps;
            same = same && b.subSteps == common && b.subSteps < kMaxSubSteps;
        }
        if (running == 0)
            return;
        if (i == 1) {
            for (int f = 0; f < K; ++f) {
                SideFit& b = *fits[f];
                if (!b.running)
                    continue;
                for (int t = 0; t < NT; ++t)
                    b.tr[t][0] = b.tr[t][1] = level[f * NT + t] = y0;
                for (double& d : b.derivs)
                    d = 0.0;
            }
        } else {
            step.i = i;
            if (same) {
                // The stopped fits' lanes are stepped along; nothing reads them.
                for (int f = 0; f < K; ++f) {
                    if (fits[f]->running) {
                        step.n = fits[f]->subSteps;
                        step.h = fits[f]->stepSize;
                        break;
                    }
                }
                advance<F, L>(step, all, tr, prev, level);
            } else {
                for (int f = 0; f < K; ++f) {
                    SideFit& b = *fits[f];
                    if (!b.running)
                        continue;
                    step.n = b.subSteps;
                    step.h = b.stepSize;
                    if (step.n >= kMaxSubSteps) {
                        Lanes<NT> bound;
                        prepare<F, NT>(q + f * NT, fastestLag(step.n, step.h), bound);
                        advance<F, NT>(step, bound, tr + f * NT, prev + f * NT, level + f * NT);
                    } else {
                        advance<F, NT>(step, own[f], tr + f * NT, prev + f * NT, level + f * NT);
                    }
                }
            }
        }
        for (int f = 0; f < K; ++f) {
            SideFit& b = *fits[f];
            if (!b.running)
                continue;
            const double y = i == 1 ? y0 : readTracks(c, b.col, i, y0, b.tr, b.steps, b.derivs);
            if (!addSample(pv[i - 1], y, n, st.FitList, b.derivs, *b.M, *b.g, b.chisq))
                b.running = false;
        }
    }
    for (int f = 0; f < K; ++f) {
        SideFit& b = *fits[f];
        for (int t = 0; t < NT; ++t)
            b.prev[t] = prev[f * NT + t];
        if (b.running) {
            b.complete = true;
            mirrorCurvature(n, *b.M);
        }
    }
}

// The same pass compiled for processors with 256-bit vectors (four lanes to an instruction, the divisions
// included). Everything it calls is compiled into it; it has no fused multiply-add, so every operation is the
// same, rounded the same.
template <kernel::Form F, int NT, int K>
[[gnu::target("avx2"), gnu::flatten]] void sidePassWide(const FitState& st, SideFit* const* fits) {
    sidePass<F, NT, K>(st, fits);
}

template <kernel::Form F, int NT, int K> void sidePassOn(const FitState& st, SideFit* const* fits) {
    if (wideVectors())
        sidePassWide<F, NT, K>(st, fits);
    else
        sidePass<F, NT, K>(st, fits);
}

template <kernel::Form F, int NT> void sidePass(const FitState& st, SideFit* const* fits, int count) {
    switch (count) {
    case 1:
        return sidePassOn<F, NT, 1>(st, fits);
    case 2:
        return sidePassOn<F, NT, 2>(st, fits);
    case 3:
        return sidePassOn<F, NT, 3>(st, fits);
    default:
        return sidePassOn<F, NT, 4>(st, fits);
    }
}

// The forms whose preliminary fits run side by side: the first order of the ranking and the second order of
// the span trials.
bool sidePass(const FitState& st, SideFit* const* fits, int count) {
    switch (kernel::formOf(st.ModelCode)) {
    case kernel::Form::FirstOrder:
        sidePass<kernel::Form::FirstOrder, 3>(st, fits, count);
        return true;
    case kernel::Form::TwoLags:
        sidePass<kernel::Form::TwoLags, 4>(st, fits, count);
        return true;
    default:
        return false;
    }
}

} // namespace

void FitEngine::fitSideBySide(int count, const double (*columns)[6]) {
    const int c = st.ModelCode;
    const int N = st.DataCount;
    if (!sideBySide || count < 2 || count > kMaxSideFits || st.FitFailed == 1 || N < 3 || !validCode(c))
        return;
    const int used = kernel::usedSlots(c);
    const std::size_t elements = static_cast<std::size_t>(N) + 1;
    struct Member {
        FitRecord rec;
        ConvergenceRun run;
        SideFit pass;
        double trial[6] = {};
        bool kept = true, ended = false, lastComplete = false;
        int passes = 0;
    };
    // What the fits change, put back when they are done: each fit's state is loaded for its steps and saved
    // after them.
    FitRecord saved;
    saveRegisters(saved);
    const int savedSubSteps = st.SubSteps;
    const double savedStepSize = st.StepSize;
    std::vector<Member> fits(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        Member& m = fits[static_cast<std::size_t>(k)];
        loadRegisters(saved);
        for (int j = 0; j < 6; ++j)
            st.ParamTable(j + 1, c) = columns[k][j];
        m.rec = fitKey();
        if (!guess.SpareTracks.empty()) {
            m.rec.tracks = std::move(guess.SpareTracks.back());
            guess.SpareTracks.pop_back();
        }
        m.rec.tracks.resize(static_cast<std::size_t>(used + 1) * elements);
        for (int t = 0; t <= used; ++t)
            m.pass.tr[t] = m.rec.tracks.data() + static_cast<std::size_t>(t) * elements;
        beginRun(m.run);
        saveRegisters(m.rec);
    }
    for (;;) {
        SideFit* pass[kMaxSideFits];
        Member* who[kMaxSideFits];
        int asking = 0;
        for (auto& m : fits) {
            if (!m.kept || m.ended)
                continue;
            loadRegisters(m.rec);
            st.FitFailed = 0;
            const bool wants = continueRun(m.run);
            saveRegisters(m.rec);
            if (!wants) {
                m.ended = true;
                m.kept = !m.run.failed;
                continue;
            }
            if (m.run.need == Pass::Start) {
                m.pass.col = m.rec.columnOut;
                m.pass.M = &m.rec.alpha;
                m.pass.g = &m.rec.beta;
            } else {
                for (int j = 0; j < 6; ++j)
                    m.trial[j] = lm.TrialTable(j + 1, c);
                m.pass.col = m.trial;
                m.pass.M = &m.rec.covar;
                m.pass.g = &m.rec.stepVector;
            }
            pass[asking] = &m.pass;
            who[asking++] = &m;
        }
        if (asking == 0 || !sidePass(st, pass, asking))
            break;
        for (int a = 0; a < asking; ++a) {
            Member& m = *who[a];
            ++m.passes;
            if (m.pass.capped) {
                m.kept = false;
                m.ended = true;
                continue;
            }
            loadRegisters(m.rec);
            st.FitFailed = 0;
            takePass(m.run, m.pass.complete, m.pass.chisq);
            saveRegisters(m.rec);
            m.lastComplete = m.pass.complete;
        }
    }
    loadRegisters(saved);
    st.FitFailed = 0;
    st.SubSteps = savedSubSteps;
    st.StepSize = savedStepSize;
    for (auto& m : fits) {
        FitRecord& r = m.rec;
        if (!m.kept || !m.ended || m.passes == 0 || !m.lastComplete) {
            guess.SpareTracks.push_back(std::move(r.tracks));
            continue;
        }
        r.tested = m.run.tested;
        std::copy(m.run.firstTest, m.run.firstTest + 6, r.firstTest);
        r.firstOutcome = m.run.firstOutcome;
        r.chiSq = m.run.c;
        r.subSteps = m.pass.subSteps;
        r.stepSize = m.pass.stepSize;
        r.previousValue = resp.PreviousValue;
        for (int t = 0; t <= used; ++t)
            r.previousValue[static_cast<std::size_t>(t)] = m.pass.prev[t];
        for (int s = 1; s <= 4; ++s)
            r.perturbSteps[s - 1] = s <= used ? m.pass.steps[s - 1] : resp.PerturbSteps(s);
        std::copy(m.pass.derivs, m.pass.derivs + 5, r.derivs);
        if (guess.Fits.size() >= kMaxFitRecords)
            forgetFits();
        guess.Fits.push_back(std::move(r));
    }
}

bool FitEngine::convergedAgainst(const double* v, const double* prev) const {
    const double tol = st.ConvTol;
    const int c = st.ModelCode;
    const double chisq = v[0], K = v[1], T1 = v[2], X = v[3], L = v[4], D = v[5];
    const double dC = relativeChange(chisq, prev[0]);
    const double dK = relativeChange(K, prev[1]);
    const double dT1 = std::fabs(T1 - prev[2]) / T1;
    double dX = 0.0;
    if (twoTimeConstants(c)) {
        // Two time constants that came out exchanged count as unchanged here; T1's own test still applies.
        const double a = std::fabs(T1 - prev[2]) / T1;
        const double b = std::fabs(X - prev[3]) / X;
        const double a2 = std::fabs(T1 - prev[3]) / T1;
        const double b2 = std::fabs(X - prev[2]) / X;
        dX = ((a < tol && b < tol) || (a2 < tol && b2 < tol)) ? kSingle0_1 * tol : 1.5 * tol;
    } else if (underdamped(c)) {
        dX = relativeChange(X, prev[3]);
    }
    const double dL = withLead(c) ? relativeChange(L, prev[4]) : 0.0;
    const double dD = hasDeadTime(c) ? relativeChange(D, prev[5]) : 0.0;
    return dC < tol && std::fabs(dK) < tol && dT1 < tol && std::fabs(dX) < tol && std::fabs(dL) < tol && dD < tol;
}

namespace {
void currentValues(const FitState& st, double chisq, double* v) {
    const int c = st.ModelCode;
    const auto& P = st.ParamTable;
    v[0] = chisq;
    v[1] = P(kSlotGain, c);
    v[2] = P(kSlotT1, c);
    v[3] = P(kSlotT2, c);
    v[4] = P(kSlotLead, c);
    v[5] = P(kSlotDeadTime, c);
}
} // namespace

bool FitEngine::TestConvergence(double chisq) {
    double v[6];
    currentValues(st, chisq, v);
    const double prev[6] = {lm.PrevChiSq, lm.PrevK, lm.PrevT1, lm.PrevX, lm.PrevL, lm.PrevD};
    const bool converged = convergedAgainst(v, prev);
    lm.PrevChiSq = v[0];
    lm.PrevK = v[1];
    lm.PrevT1 = v[2];
    lm.PrevX = v[3];
    lm.PrevL = v[4];
    lm.PrevD = v[5];
    return converged;
}

// A fit with the same inputs as one kept for the present data is not run again: its record is left behind,
// provided its first convergence test comes out the same against the previous values of this moment.
void FitEngine::FitToConvergence() {
    FitRecord key = fitKey();
    if (replayFit(key))
        return;
    const long cappedBefore = resp.CappedSamples, passesBefore = resp.CurvaturePasses;
    const bool failedBefore = st.FitFailed == 1;
    ConvergenceRun r;
    beginRun(r);
    while (continueRun(r)) {
        double value = 0.0;
        const bool complete = r.need == Pass::Start ? BuildCurvature(st.ParamTable, st.Alpha, st.Beta, value)
                                                    : BuildCurvature(lm.TrialTable, st.Covar, lm.StepVector, value);
        takePass(r, complete, value);
    }
    if (r.failed)
        return;
    st.ChiSq = r.c;
    if (!failedBefore && resp.CappedSamples == cappedBefore && resp.CurvaturePasses > passesBefore &&
        resp.LastPassComplete)
        recordFit(std::move(key), r.tested, r.firstTest, r.firstOutcome);
}

void FitEngine::beginRun(ConvergenceRun& r) {
    r = ConvergenceRun{};
    st.Lambda = -1.0;
    r.c = st.ChiSq;
}

// At most 1999 steps; a step that lowered Lambda (an accepted trial) is tested for convergence.
bool FitEngine::continueRun(ConvergenceRun& r) {
    while (r.need == Pass::None) {
        if (r.stepOpen) {
            finishStep(r);
            if (r.failed)
                return false;
        }
        if (r.done || r.count >= 2000)
            return false;
        r.old = st.Lambda;
        r.stepOpen = true;
        r.need = beginStep(r.c);
    }
    return true;
}

void FitEngine::takePass(ConvergenceRun& r, bool complete, double value) {
    if (r.need == Pass::Start) {
        r.need = startTaken(complete, value, r.c);
    } else {
        trialTaken(complete, value, r.c);
        r.need = Pass::None;
    }
}

void FitEngine::finishStep(ConvergenceRun& r) {
    r.stepOpen = false;
    if (st.Lambda < r.old) {
        if (!r.tested)
            currentValues(st, r.c, r.firstTest);
        const bool converged = TestConvergence(r.c);
        if (!r.tested)
            r.firstOutcome = converged;
        r.tested = true;
        r.done = converged;
    }
    if (st.FitFailed == 1) {
        r.failed = true;
        return;
    }
    if (st.Lambda > 1e50)
        r.done = true;
    ++r.count;
}

FitRecord FitEngine::fitKey() const {
    FitRecord r;
    const int c = st.ModelCode;
    r.code = c;
    r.fitCount = st.FitCount;
    r.paramSlots = st.ParamSlots;
    for (int j = 0; j < 6; ++j) {
        r.fitList[j] = st.FitList(j + 1);
        r.column[j] = st.ParamTable(j + 1, c);
    }
    r.convTol = st.ConvTol;
    return r;
}

namespace {
bool sameBits(const double* a, const double* b, int n) { return std::memcmp(a, b, sizeof(double) * n) == 0; }

bool sameInputs(const FitRecord& a, const FitRecord& b) {
    return a.code == b.code && a.fitCount == b.fitCount && a.paramSlots == b.paramSlots &&
           std::equal(a.fitList, a.fitList + 6, b.fitList) && sameBits(a.column, b.column, 6) &&
           sameBits(&a.convTol, &b.convTol, 1);
}

} // namespace

bool FitEngine::replayFit(const FitRecord& key) {
    if (st.FitFailed == 1 || !validCode(st.ModelCode))
        return false;
    const FitRecord* found = nullptr;
    for (const auto& r : guess.Fits)
        if (sameInputs(r, key))
            found = &r;
    if (!found)
        return false;
    const FitRecord& r = *found;
    const double prev[6] = {lm.PrevChiSq, lm.PrevK, lm.PrevT1, lm.PrevX, lm.PrevL, lm.PrevD};
    if (r.tested && convergedAgainst(r.firstTest, prev) != r.firstOutcome)
        return false;
    loadRegisters(r);
    if (!r.tested) { // a fit that never tested convergence leaves the previous values as they were
        lm.PrevChiSq = prev[0];
        lm.PrevK = prev[1];
        lm.PrevT1 = prev[2];
        lm.PrevX = prev[3];
        lm.PrevL = prev[4];
        lm.PrevD = prev[5];
    }
    st.SubSteps = r.subSteps;
    st.StepSize = r.stepSize;
    const int c = st.ModelCode;
    const int used = kernel::usedSlots(c);
    const int elements = st.DataCount + 1;
    for (auto& t : resp.Tracks) { // as the first sample of every pass leaves them
        t(1) = st.InitialPV;
        t(2) = st.InitialPV;
    }
    for (int t = 0; t <= used; ++t)
        std::copy(r.tracks.begin() + static_cast<std::ptrdiff_t>(t) * elements,
                  r.tracks.begin() + static_cast<std::ptrdiff_t>(t + 1) * elements,
                  resp.Tracks[static_cast<std::size_t>(t)].data());
    // The values one sub-step back and the perturbation steps of the tracks the form does not use are not
    // the fit's: they stay.
    for (int t = 0; t <= used; ++t)
        resp.PreviousValue[static_cast<std::size_t>(t)] = r.previousValue[static_cast<std::size_t>(t)];
    for (int s = 1; s <= used; ++s)
        resp.PerturbSteps(s) = r.perturbSteps[s - 1];
    for (int s = 1; s <= 5; ++s)
        resp.Derivs(s) = r.derivs[s - 1];
    if (resp.AnyOwed)
        tracksWritten(used, elements);
    resp.LastPassComplete = true;
    return true;
}

// A fit's state besides its tracks: its column and trial, fit list, matrices, objective, damping, the
// convergence test's memory and the solver's scratch.
void FitEngine::saveRegisters(FitRecord& r) const {
    const int c = st.ModelCode;
    for (int j = 0; j < 6; ++j) {
        r.columnOut[j] = st.ParamTable(j + 1, c);
        r.fitListOut[j] = st.FitList(j + 1);
    }
    for (int s = 1; s <= st.ParamSlots; ++s)
        r.trialOut[s - 1] = lm.TrialTable(s, c);
    r.alpha = st.Alpha;
    r.covar = st.Covar;
    r.beta = st.Beta;
    r.stepVector = lm.StepVector;
    r.chiSq = st.ChiSq;
    r.lambda = st.Lambda;
    r.bestChiSq = lm.BestChiSq;
    const double prev[6] = {lm.PrevChiSq, lm.PrevK, lm.PrevT1, lm.PrevX, lm.PrevL, lm.PrevD};
    std::copy(prev, prev + 6, r.prev);
    r.solver = lm.Solver;
}

void FitEngine::loadRegisters(const FitRecord& r) {
    const int c = st.ModelCode;
    const int n = st.FitCount;
    for (int j = 0; j < 6; ++j) {
        st.ParamTable(j + 1, c) = r.columnOut[j];
        st.FitList(j + 1) = r.fitListOut[j];
    }
    for (int s = 1; s <= st.ParamSlots; ++s)
        lm.TrialTable(s, c) = r.trialOut[s - 1];
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k) {
            st.Alpha(j, k) = r.alpha(j, k);
            st.Covar(j, k) = r.covar(j, k);
        }
        st.Beta(j) = r.beta(j);
        lm.StepVector(j) = r.stepVector(j);
    }
    st.ChiSq = r.chiSq;
    st.Lambda = r.lambda;
    lm.BestChiSq = r.bestChiSq;
    lm.PrevChiSq = r.prev[0];
    lm.PrevK = r.prev[1];
    lm.PrevT1 = r.prev[2];
    lm.PrevX = r.prev[3];
    lm.PrevL = r.prev[4];
    lm.PrevD = r.prev[5];
    lm.Solver = r.solver;
}

void FitEngine::recordFit(FitRecord r, bool tested, const double* firstTest, bool firstOutcome) {
    const int c = st.ModelCode;
    r.tested = tested;
    std::copy(firstTest, firstTest + 6, r.firstTest);
    r.firstOutcome = firstOutcome;
    saveRegisters(r);
    r.subSteps = st.SubSteps;
    r.stepSize = st.StepSize;
    const int used = kernel::usedSlots(c);
    const int elements = st.DataCount + 1;
    if (guess.Fits.size() >= kMaxFitRecords)
        forgetFits();
    if (!guess.SpareTracks.empty()) {
        r.tracks = std::move(guess.SpareTracks.back());
        guess.SpareTracks.pop_back();
    }
    r.tracks.clear();
    for (int t = 0; t <= used; ++t) {
        const double* tr = resp.Tracks[static_cast<std::size_t>(t)].data();
        r.tracks.insert(r.tracks.end(), tr, tr + elements);
    }
    r.previousValue = resp.PreviousValue;
    for (int s = 1; s <= 4; ++s)
        r.perturbSteps[s - 1] = resp.PerturbSteps(s);
    for (int s = 1; s <= 5; ++s)
        r.derivs[s - 1] = resp.Derivs(s);
    guess.Fits.push_back(std::move(r));
}

void FitEngine::forgetFits() {
    for (auto& r : guess.Fits)
        guess.SpareTracks.push_back(std::move(r.tracks));
    guess.Fits.clear();
}

} // namespace corvane::fitting
