#pragma once
// The integration of the model forms' response tracks, shared by the per-sample response (ModelForms.cpp), the
// gain search's error sums and the curvature pass of the Levenberg-Marquardt step.
#include "FitEngine.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace corvane::fitting::kernel {

inline constexpr double kResponseCap = 9.9e50; // a diverging response is held at this magnitude

// The integration schemes, by pair of codes.
enum class Form { FirstOrder, IntegratingLag, TwoLags, LeadLag, Underdamped, Integrator };

constexpr Form formOf(int code) {
    switch (code) {
    case 1:
    case 2:
        return Form::FirstOrder;
    case 3:
    case 4:
        return Form::IntegratingLag;
    case 5:
    case 6:
        return Form::TwoLags;
    case 7:
    case 8:
        return Form::LeadLag;
    case 9:
    case 10:
        return Form::Underdamped;
    default:
        return Form::Integrator;
    }
}

// The highest of slots 1..4 that a form's equation uses (each slot below it is used too).
inline int usedSlots(int code) {
    if (withLead(code))
        return kSlotLead;
    if (usesSlotT2(code))
        return kSlotT2;
    return kSlotT1;
}

// The perturbation step of each slot 1..used of the parameters q (steps[s - 1] for slot s).
inline void perturbSteps(const FormParams& q, int used, double* steps) {
    const double slot[4] = {q.K, q.T1, q.T2, q.TL};
    for (int s = 1; s <= used; ++s) {
        double step = std::fabs(slot[s - 1]) * 1e-6;
        if (step <= 1e-10)
            step = 1e-10;
        steps[s - 1] = step;
    }
}

// The parameters q with slot s (1..4) raised by d.
inline FormParams raised(const FormParams& q, int s, double d) {
    FormParams r = q;
    double* slot[4] = {&r.K, &r.T1, &r.T2, &r.TL};
    *slot[s - 1] += d;
    return r;
}

// What every track of one sample shares: the input column (element k at u[k - 1]), the sample, the sub-steps.
struct SampleStep {
    const double* u;
    int i;
    int n;
    double h;
    double u0, y0, S;
};

// The parameters of NT tracks as the schemes use them, with the parts of the rates that do not change across
// the sub-steps.
template <int NT> struct Lanes { double K[NT], TL[NT], T1[NT], T2[NT], c1[NT], c2[NT]; };

// When the sub-step cap binds, the sub-step is longer than a third of the fastest time constant and the
// explicit schemes would diverge (a curve of 1e50 for a lag of 0.004 on samples of 10). A lag faster than three
// sub-steps is then integrated as a lag of three sub-steps, the fastest the schemes follow stably; at 1000
// sub-steps per sample that lag is below 1/300 of the sample interval, so the curve still reaches its input
// within the sample. Integrator time constants (codes 11 and 12) set a rate, not a lag, and the damping ratio
// of codes 9 and 10 is not a time: both stay as given.
inline double fastestLag(int n, double h) { return n >= kMaxSubSteps ? 3.0 * h : 0.0; }

template <Form F, int NT> void prepare(const FormParams* q, double fastest, Lanes<NT>& L) {
    constexpr bool hasLag = F != Form::Integrator;
    constexpr bool twoLags = F == Form::TwoLags || F == Form::LeadLag;
    const auto lag = [&](double T) { return T >= 0.0 && T < fastest ? fastest : T; };
    for (int t = 0; t < NT; ++t) {
        L.K[t] = q[t].K;
        L.TL[t] = q[t].TL;
        const double T1 = hasLag ? lag(q[t].T1) : q[t].T1, T2 = twoLags ? lag(q[t].T2) : q[t].T2;
        L.T1[t] = T1;
        L.T2[t] = T2;
        if constexpr (F == Form::TwoLags) {
            L.c1[t] = 1.0 / (T1 * T2);
            L.c2[t] = T1 + T2;
        } else if constexpr (F == Form::LeadLag) {
            L.c1[t] = T1 * T2;
            L.c2[t] = (T1 + T2) / L.c1[t];
        } else if constexpr (F == Form::Underdamped) {
            L.c1[t] = 1.0 / (T1 * T1);
            L.c2[t] = 2.0 * T1 * T2;
        } else {
            L.c1[t] = L.c2[t] = 0.0;
        }
    }
}

// Advances NT tracks from element i to element i + 1 across n sub-steps, the input moving linearly from u(i) to
// u(i + 1). First-order forms: Heun's predictor-corrector. Second-order forms: a central second difference,
// y_next = 2 yy - yp + c h^2 a, with a predictor: the acceleration a is the average of k1 (rates from the
// sub-step behind) and k2 (rates towards the predicted point), both with the input and the level of the present
// point, so that the rates come out centred on it. (Taking the input and level of the predicted point in k2
// would advance the response by half a sub-step: a quarter sample of dead time and half a sub-step added to the
// lag of every second-order fit.) The tracks are independent: stepping them side by side lets the processor
// overlap their chains of divisions; each track's arithmetic is the same, operation for operation, as if it
// were stepped alone. tr[t] points at element 1 of track t; prev[t] is its value one sub-step back.
// carried (when given) holds element i of every track as the last step wrote it, and receives element i + 1:
// a pass that steps sample after sample keeps the tracks' levels in registers across its samples. Without Store
// the new elements are left in carried alone (a pass that reads nothing back from the tracks).
template <Form F, int NT, bool Store = true>
[[gnu::always_inline]] inline void advance(const SampleStep& s, const Lanes<NT>& L, double* const* tr, double* prev,
                                           double* carried = nullptr) {
    constexpr bool secondOrderForm = F != Form::FirstOrder && F != Form::Integrator;
    const int n = s.n;
    const int i = s.i;
    const double h = s.h, u0 = s.u0, y0 = s.y0, S = s.S;
    const double* u = s.u - 1; // u[k] is element k

    const double du = (u[i + 1] - u[i]) / n;
    double uu = u[i];
    double ub = 0.0;
    if constexpr (F == Form::LeadLag)
        ub = u[i] - (u[i] - u[i - 1]) / n;

    double yy[NT], yp[NT];
    for (int t = 0; t < NT; ++t) {
        yy[t] = carried ? carried[t] : tr[t][i - 1];
        yp[t] = 0.0;
        if constexpr (secondOrderForm)
            yp[t] = (i == 2) ? y0 : prev[t];
    }
    const double *K = L.K, *TL = L.TL, *T1 = L.T1, *c1 = L.c1, *c2 = L.c2;
    for (int k = 0; k < n; ++k) {
        for (int t = 0; t < NT; ++t) {
            double next;
            if constexpr (F == Form::FirstOrder) {
                const double k1 = (K[t] * (uu - u0) - (yy[t] - y0)) / T1[t];
                const double yq = yy[t] + h * k1;
                const double k2 = (K[t] * (uu + du - u0) - (yq - y0)) / T1[t];
                next = yy[t] + h * (k1 + k2) / 2.0;
            } else if constexpr (F == Form::Integrator) {
                // The corrector of a pure integrator does not depend on the predicted value.
                const double k1 = K[t] * (uu - u0) / T1[t];
                const double k2 = K[t] * (uu + du - u0) / T1[t];
                next = yy[t] + h * (k1 + k2) / 2.0;
            } else if constexpr (F == Form::IntegratingLag) {
                const double k1 = (K[t] * (uu - u0) - (yy[t] - yp[t]) / (S * h)) / T1[t];
                const double yq = 2.0 * yy[t] - yp[t] + S * h * h * k1;
                const double k2 = (K[t] * (uu - u0) - (yq - yy[t]) / (S * h)) / T1[t];
                next = 2.0 * yy[t] - yp[t] + S * h * h * (k1 + k2) / 2.0;
            } else if constexpr (F == Form::TwoLags) {
                const double k1 = (K[t] * (uu - u0) - (yy[t] - y0) - c2[t] * (yy[t] - yp[t]) / h) * c1[t];
                const double yq = 2.0 * yy[t] - yp[t] + h * h * k1;
                const double k2 = (K[t] * (uu - u0) - (yy[t] - y0) - c2[t] * (yq - yy[t]) / h) * c1[t];
                next = 2.0 * yy[t] - yp[t] + h * h * (k1 + k2) / 2.0;
            } else if constexpr (F == Form::LeadLag) {
                const double k1 =
                    (K[t] * (TL[t] * (uu - ub) / h + (uu - u0)) - (yy[t] - y0)) / c1[t] - c2[t] * (yy[t] - yp[t]) / h;
                const double yq = 2.0 * yy[t] - yp[t] + h * h * k1;
                const double k2 = (K[t] * (TL[t] * ((uu + du) - uu) / h + (uu - u0)) - (yy[t] - y0)) / c1[t] -
                                  c2[t] * (yq - yy[t]) / h;
                next = 2.0 * yy[t] - yp[t] + h * h * (k1 + k2) / 2.0;
            } else { // natural period T1, damping ratio T2
                const double k1 = (K[t] * (uu - u0) - (yy[t] - y0) - c2[t] * (yy[t] - yp[t]) / h) * c1[t];
                const double yq = 2.0 * yy[t] - yp[t] + h * h * k1;
                const double k2 = (K[t] * (uu - u0) - (yy[t] - y0) - c2[t] * (yq - yy[t]) / h) * c1[t];
                next = 2.0 * yy[t] - yp[t] + h * h * (k1 + k2) / 2.0;
            }
            yp[t] = yy[t];
            yy[t] = next;
        }
        ub = uu;
        uu = uu + du;
    }
    for (int t = 0; t < NT; ++t) {
        if constexpr (Store)
            tr[t][i] = yy[t];
        if (carried)
            carried[t] = yy[t];
        if constexpr (secondOrderForm)
            prev[t] = yp[t];
    }
}

template <Form F, int NT>
void stepTracks(const SampleStep& s, const FormParams* q, double* const* tr, double* prev, double* carried) {
    Lanes<NT> L;
    prepare<F, NT>(q, fastestLag(s.n, s.h), L);
    advance<F, NT>(s, L, tr, prev, carried);
}

// Steps NT tracks of the code's form (carried as for advance).
template <int NT>
void stepForm(int code, const SampleStep& s, const FormParams* q, double* const* tr, double* prev,
              double* carried = nullptr) {
    switch (formOf(code)) {
    case Form::FirstOrder:
        return stepTracks<Form::FirstOrder, NT>(s, q, tr, prev, carried);
    case Form::IntegratingLag:
        return stepTracks<Form::IntegratingLag, NT>(s, q, tr, prev, carried);
    case Form::TwoLags:
        return stepTracks<Form::TwoLags, NT>(s, q, tr, prev, carried);
    case Form::LeadLag:
        return stepTracks<Form::LeadLag, NT>(s, q, tr, prev, carried);
    case Form::Underdamped:
        return stepTracks<Form::Underdamped, NT>(s, q, tr, prev, carried);
    case Form::Integrator:
        return stepTracks<Form::Integrator, NT>(s, q, tr, prev, carried);
    }
}

// The per-sample sub-step rule for a sample interval h and the shortest time constant r of the parameters
// (|T1|, or the smaller of |T1| and |T2| for the forms with two): n sub-steps of length size. False when the
// interval is not a positive finite number or the time constant not a number (nothing is written then, or
// only n and size when the length comes out unusable).
inline bool subStepRule(double h, double r, int& n, double& size) {
    double step = r / 3.0;
    if (step >= h)
        step = h / 2.0;
    double q = h / step;
    // Times that do not increase, or a time constant that is not a number, leave nothing to integrate.
    if (!(h > 0.0) || !std::isfinite(h) || !(q >= 1.0))
        return false;
    // A vanishing time constant would ask for an unbounded number of sub-steps.
    if (q > kMaxSubSteps)
        q = kMaxSubSteps;
    n = static_cast<int>(q);
    size = h / n;
    return std::isfinite(size) && size > 0.0;
}

// The shortest time constant that the rule reads from a parameter column (col[s - 1] is slot s).
inline double ruleTimeConstant(const double* col, int code) {
    double r = std::fabs(col[kSlotT1 - 1]);
    if (twoTimeConstants(code)) {
        const double r2 = std::fabs(col[kSlotT2 - 1]);
        if (r2 < r)
            r = r2;
    }
    return r;
}

// The rule for one set of parameters over a pass. Where a third of the time constant is at least the interval
// (every sample but those of a lag far below the sample interval) the rule gives 2 sub-steps of h / 2 exactly:
// h / 2 and h / (h / 2) = 2 are exact for normal h, so the divisions are left out.
struct PassRule {
    double r = 0, third = 0;
    PassRule() = default;
    PassRule(const double* col, int code) : r(ruleTimeConstant(col, code)), third(r / 3.0) {}
    bool apply(double h, int& n, double& size) const {
        if (third >= h && h >= 2.0 * std::numeric_limits<double>::min() && h <= std::numeric_limits<double>::max()) {
            n = 2;
            size = h * 0.5;
            return true;
        }
        return subStepRule(h, r, n, size);
    }
};

// The response at sample i of the parameter column col of the code, read from its tracks (element k of track t
// at tr[t][k - 1], written up to element i), and its derivatives by slot into D[0..4] with the perturbation
// steps d[0..3]: the dead time read by interpolation, the derivatives by forward differences. Only the entries
// of the form's slots are written, all five while the dead time still holds the response.
inline double readTracks(int c, const double* col, int i, double y0, const double* const* tr, const double* d,
                         double* D) {
    const bool even = hasDeadTime(c);
    // Dead time in samples; a negative one would read responses not yet computed and counts as none.
    double Dt = even ? col[kSlotDeadTime - 1] : 0.0;
    if (!(Dt > 0.0))
        Dt = 0.0;
    int j = i;
    double f = 0.0;
    if (even) {
        const double whole = std::trunc(Dt);
        if (static_cast<double>(i) <= whole + 1.0) {
            for (int s = 0; s < 5; ++s)
                D[s] = 0.0;
            return y0;
        }
        j = i - static_cast<int>(whole);
        f = Dt - whole;
    }
    const auto read = [](const double* t, int jj, double ff) {
        return t[jj - 2] + (t[jj - 1] - t[jj - 2]) * (1.0 - ff);
    };
    const double y = read(tr[0], j, f);
    D[0] = (read(tr[1], j, f) - y) / d[0];
    D[1] = (read(tr[2], j, f) - y) / d[1];
    if (usesSlotT2(c))
        D[2] = (read(tr[3], j, f) - y) / d[2];
    if (withLead(c))
        D[3] = (read(tr[4], j, f) - y) / d[3];
    if (even) {
        double dD = std::fabs(Dt) * 1e-5;
        if (dD < 1e-10)
            dD = 1e-10;
        const double D2 = Dt + dD;
        const double whole2 = std::trunc(D2);
        double y2 = y0;
        if (static_cast<double>(i) > whole2 + 1.0)
            y2 = read(tr[0], i - static_cast<int>(whole2), D2 - whole2);
        D[4] = (y2 - y) / dD;
    }
    return y;
}

// The response and its derivatives at every sample 1, 2, ... in turn for the table's column ModelCode, each as
// ModelResponse computes it (after ApplySubStepRule), handed to fn(i, y) with the derivatives in resp.Derivs;
// stops with false where the sub-step rule refuses a sample or fn returns false. The parameters, perturbation
// steps and track pointers are set once for the pass, and the tracks of a sample are stepped side by side.
template <Form F, int NT, typename Fn> bool responsePass(FitEngine& e, const ParamTableT& P, Fn&& fn) {
    FitState& st = e.st;
    ResponseState& resp = e.resp;
    const int c = st.ModelCode;
    const int used = usedSlots(c);
    FormParams q[NT];
    q[0] = FormParams{P(1, c), P(2, c), P(3, c), P(4, c)};
    double steps[4] = {};
    perturbSteps(q[0], used, steps);
    for (int s = 1; s < NT; ++s)
        q[s] = raised(q[0], s, steps[s - 1]);
    Lanes<NT> unbound; // the lags as given, for every sample whose sub-step cap does not bind
    prepare<F, NT>(q, 0.0, unbound);
    double* tr[5];
    for (int t = 0; t < 5; ++t)
        tr[t] = resp.Tracks[static_cast<std::size_t>(t)].data();
    // The values one sub-step back live in the pass until it ends or leaves the tracks to ModelResponse.
    double prev[NT];
    for (int t = 0; t < NT; ++t)
        prev[t] = resp.PreviousValue[static_cast<std::size_t>(t)];
    const auto keepPrevious = [&] {
        for (int t = 0; t < NT; ++t)
            resp.PreviousValue[static_cast<std::size_t>(t)] = prev[t];
    };
    double level[NT] = {}; // element i of the tracks, as the last step wrote it
    bool carried = false;
    const double y0 = st.InitialPV;
    SampleStep step{st.DataCO.data(), 0, 0, 0.0, st.InitialCO, y0, st.TMax - st.TMin};
    const int N = st.DataCount;
    const PassRule rule(&P(1, c), c);
    const double* T = st.DataT.data();
    for (int i = 1; i <= N; ++i) {
        const double h = (i == 1) ? T[1] - T[0] : T[i - 1] - T[i - 2];
        if (!rule.apply(h, st.SubSteps, st.StepSize)) {
            keepPrevious();
            return false;
        }
        double y;
        if (e.firstElements(i)) {
            y = y0;
            carried = false;
        } else if (std::fabs(tr[0][i - 1]) >= kResponseCap) {
            keepPrevious();
            y = e.ModelResponse(i, P); // the response is held at the cap
            for (int t = 0; t < NT; ++t)
                prev[t] = resp.PreviousValue[static_cast<std::size_t>(t)];
            carried = false;
        } else {
            for (int s = 1; s <= used; ++s)
                resp.PerturbSteps(s) = steps[s - 1];
            step.i = i;
            step.n = st.SubSteps;
            step.h = st.StepSize;
            if (!carried) {
                for (int t = 0; t < NT; ++t)
                    level[t] = tr[t][i - 1];
                carried = true;
            }
            if (step.n >= kMaxSubSteps) {
                Lanes<NT> bound;
                prepare<F, NT>(q, fastestLag(step.n, step.h), bound);
                advance<F, NT>(step, bound, tr, prev, level);
            } else {
                advance<F, NT>(step, unbound, tr, prev, level);
            }
            if (resp.AnyOwed)
                e.tracksWritten(used, i + 1);
            y = readTracks(c, &P(1, c), i, y0, tr, steps, resp.Derivs.data()); // as readResponse reads it
        }
        if (!fn(i, y)) {
            keepPrevious();
            return false;
        }
    }
    keepPrevious();
    return true;
}

// The pass for the table's code.
template <typename Fn> bool responsePass(FitEngine& e, const ParamTableT& P, Fn&& fn) {
    switch (formOf(e.st.ModelCode)) {
    case Form::FirstOrder:
        return responsePass<Form::FirstOrder, 3>(e, P, fn);
    case Form::IntegratingLag:
        return responsePass<Form::IntegratingLag, 3>(e, P, fn);
    case Form::TwoLags:
        return responsePass<Form::TwoLags, 4>(e, P, fn);
    case Form::LeadLag:
        return responsePass<Form::LeadLag, 5>(e, P, fn);
    case Form::Underdamped:
        return responsePass<Form::Underdamped, 4>(e, P, fn);
    case Form::Integrator:
        return responsePass<Form::Integrator, 3>(e, P, fn);
    }
    return false;
}

} // namespace corvane::fitting::kernel
