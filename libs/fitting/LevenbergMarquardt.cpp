// Levenberg-Marquardt fit of the varied slots: one iteration per FITTING call, or a whole fit for the
// preliminary fits of the initial guesses. Bounds keep the time constants and the dead time meaningful.
#include "Convert.h"
#include "FitEngine.h"

#include <cmath>

namespace corvane::fitting {

namespace {
constexpr double kCap = 1e100; // derivatives and residuals are held at this magnitude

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
    out[0] = P(1, c);
    out[1] = P(2, c);
    out[2] = c > 4 ? P(3, c) : 0.0;
    out[3] = (c == 7 || c == 8) ? P(4, c) : 0.0;
    out[4] = hasDeadTime(c) ? P(5, c) : 0.0;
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

void FitEngine::LevenbergMarquardtStep(double& chisq) {
    const int n = st.FitCount;
    const int c = st.ModelCode;
    auto& P = st.ParamTable;
    auto& trial = lm.TrialTable;
    if (st.Lambda < 0.0) {
        if (!arrangeFitList())
            return;
        st.Lambda = kSingle0_001;
        double start = 0.0;
        if (!startUsable(P) || !BuildCurvature(P, st.Alpha, st.Beta, start) || std::isnan(start)) {
            // No usable starting set: the step fails and the next call restarts again.
            st.FitFailed = 1;
            st.Lambda = -1.0;
            return;
        }
        chisq = start;
        lm.BestChiSq = chisq;
        for (int s = 1; s <= st.ParamSlots; ++s)
            trial(s, c) = P(s, c);
    }
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k)
            st.Covar(j, k) = st.Alpha(j, k);
        st.Covar(j, j) = st.Alpha(j, j) * (1.0 + st.Lambda);
        lm.StepVector(j) = st.Beta(j);
    }
    if (!SolveLinearSystem(st.Covar, st.Beta, lm.StepVector, n, lm.Solver))
        st.FitFailed = 1;
    if (st.FitFailed == 1)
        return;
    for (int j = 1; j <= n; ++j)
        trial(st.FitList(j), c) = P(st.FitList(j), c) + lm.StepVector(j);

    // Pinning: a trial that would cross a bound on which the accepted value sits stays at the bound.
    const double lower = kSingle0_1 * st.SampleScale;
    const double deadMax = kSingle0_9 * st.DataCount;
    auto pinTime = [&](int s) {
        if (P(s, c) == lower && trial(s, c) < lower)
            trial(s, c) = P(s, c);
        if (P(s, c) == 3.0 && trial(s, c) > 3.0)
            trial(s, c) = P(s, c);
    };
    pinTime(2);
    if (c >= 5 && c <= 8)
        pinTime(3);
    if (c == 9 || c == 10) {
        if (P(3, c) == 0.0 && trial(3, c) < 0.0)
            trial(3, c) = P(3, c);
        if (P(3, c) == 10.0 && trial(3, c) > 10.0)
            trial(3, c) = P(3, c);
    }
    if (hasDeadTime(c)) {
        if (P(5, c) == deadMax && trial(5, c) > deadMax)
            trial(5, c) = P(5, c);
        if (trial(5, c) < 0.0)
            trial(5, c) = 0.0;
    }

    // Feasibility: a trial outside a bounded interval is not evaluated.
    bool feasible = trial(2, c) >= lower && trial(2, c) <= 3.0;
    if (c >= 5 && c <= 8)
        feasible = feasible && trial(3, c) >= lower && trial(3, c) <= 3.0;
    if (c == 9 || c == 10)
        feasible = feasible && trial(3, c) >= 0.0 && trial(3, c) <= 10.0;
    if (hasDeadTime(c))
        feasible = feasible && trial(5, c) >= 0.0 && trial(5, c) <= deadMax;
    // A trial that is not a number is a failed step: rejected like an infeasible one.
    bool usable = true;
    for (int j = 1; j <= n; ++j)
        if (!std::isfinite(trial(st.FitList(j), c)))
            usable = false;

    bool accept = false;
    if (!usable) {
        accept = false;
    } else if (!feasible) {
        chisq = 10.0 * lm.BestChiSq;
        accept = chisq < lm.BestChiSq;
    } else {
        // A trial whose response could not be integrated or is not a number is rejected.
        accept = BuildCurvature(trial, st.Covar, lm.StepVector, chisq) && chisq < lm.BestChiSq;
    }
    if (accept) {
        st.Lambda = st.Lambda * kSingle0_1;
        lm.BestChiSq = chisq;
        for (int j = 1; j <= n; ++j) {
            for (int k = 1; k <= n; ++k)
                st.Alpha(j, k) = st.Covar(j, k);
            st.Beta(j) = lm.StepVector(j);
            P(st.FitList(j), c) = trial(st.FitList(j), c);
        }
    } else {
        st.Lambda = st.Lambda * 10.0;
        chisq = lm.BestChiSq;
    }
}

bool FitEngine::BuildCurvature(const ParamTableT& table, Matrix6& M, Vector6& g, double& chisq) {
    const int n = st.FitCount;
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k)
            M(j, k) = 0.0;
        g(j) = 0.0;
    }
    chisq = 0.0;
    auto& d = resp.Derivs;
    for (int i = 1; i <= st.DataCount; ++i) {
        if (!ApplySubStepRule(i, table))
            return false;
        const double y = ModelResponse(i, table);
        const double r = cap(st.DataPV(i) - y);
        if (std::isnan(r))
            return false;
        for (int j = 1; j <= n; ++j)
            d(st.FitList(j)) = cap(d(st.FitList(j)));
        for (int j = 1; j <= n; ++j) {
            const double w = d(st.FitList(j));
            for (int k = 1; k <= j; ++k)
                M(j, k) += w * d(st.FitList(k));
            g(j) += r * w;
        }
        chisq += r * r;
    }
    for (int j = 2; j <= n; ++j)
        for (int k = 1; k < j; ++k)
            M(k, j) = M(j, k);
    return true;
}

bool FitEngine::TestConvergence(double chisq) {
    const double tol = st.ConvTol;
    const int c = st.ModelCode;
    const auto& P = st.ParamTable;
    const double K = P(1, c), T1 = P(2, c), X = P(3, c), L = P(4, c), D = P(5, c);
    const double dC = relativeChange(chisq, lm.PrevChiSq);
    const double dK = relativeChange(K, lm.PrevK);
    const double dT1 = std::fabs(T1 - lm.PrevT1) / T1;
    double dX = 0.0;
    if (c >= 5 && c <= 8) {
        // Two time constants that came out exchanged count as unchanged here; T1's own test still applies.
        const double a = std::fabs(T1 - lm.PrevT1) / T1;
        const double b = std::fabs(X - lm.PrevX) / X;
        const double a2 = std::fabs(T1 - lm.PrevX) / T1;
        const double b2 = std::fabs(X - lm.PrevT1) / X;
        dX = ((a < tol && b < tol) || (a2 < tol && b2 < tol)) ? kSingle0_1 * tol : 1.5 * tol;
    } else if (c == 9 || c == 10) {
        dX = relativeChange(X, lm.PrevX);
    }
    const double dL = (c == 7 || c == 8) ? relativeChange(L, lm.PrevL) : 0.0;
    const double dD = hasDeadTime(c) ? relativeChange(D, lm.PrevD) : 0.0;
    const bool converged = dC < tol && std::fabs(dK) < tol && dT1 < tol && std::fabs(dX) < tol &&
                           std::fabs(dL) < tol && dD < tol;
    lm.PrevChiSq = chisq;
    lm.PrevK = K;
    lm.PrevT1 = T1;
    lm.PrevX = X;
    lm.PrevL = L;
    lm.PrevD = D;
    return converged;
}

void FitEngine::FitToConvergence() {
    int count = 1;
    st.Lambda = -1.0;
    bool done = false;
    double c = st.ChiSq;
    while (!done && count < 2000) {
        const double old = st.Lambda;
        LevenbergMarquardtStep(c);
        if (st.Lambda < old)
            done = TestConvergence(c);
        if (st.FitFailed == 1)
            return;
        if (st.Lambda > 1e50)
            done = true;
        ++count;
    }
    st.ChiSq = c;
}

} // namespace corvane::fitting
