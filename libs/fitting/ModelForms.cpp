// The twelve model forms: the per-sample integration of their responses to the prepared CO, the forward-
// difference derivatives by slot, and the sum of squared errors used by the gain search.
#include "FitEngine.h"

#include <cmath>

namespace corvane::fitting {

namespace {
constexpr double kResponseCap = 9.9e50; // a diverging response is held at this magnitude
constexpr double kErrorSumCap = 1e10;   // a response above this counts as this in the gain search

// The highest of slots 1..4 that a form's equation uses (each slot below it is used too).
int usedSlots(int code) {
    if (withLead(code))
        return kSlotLead;
    if (usesSlotT2(code))
        return kSlotT2;
    return kSlotT1;
}
} // namespace

bool FitEngine::ApplySubStepRule(int i, const ParamTableT& P) {
    const int c = st.ModelCode;
    const double h = (i == 1) ? st.DataT(2) - st.DataT(1) : st.DataT(i) - st.DataT(i - 1);
    double r = std::fabs(P(2, c));
    if (twoTimeConstants(c)) {
        const double r2 = std::fabs(P(3, c));
        if (r2 < r)
            r = r2;
    }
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
    st.SubSteps = static_cast<int>(q);
    st.StepSize = h / st.SubSteps;
    return std::isfinite(st.StepSize) && st.StepSize > 0.0;
}

double FitEngine::ModelResponse(int i, const ParamTableT& P) {
    const double y0 = st.InitialPV;
    auto& tracks = resp.Tracks;
    auto& D = resp.Derivs;
    for (auto& t : tracks)
        t(1) = y0;
    if (i == 1) {
        for (auto& t : tracks)
            t(2) = y0;
        for (int s = 1; s <= 5; ++s)
            D(s) = 0.0;
        return y0;
    }
    const double e = tracks[0](i);
    if (std::fabs(e) >= kResponseCap) {
        settleOwedTracks(); // the tracks beyond this element are read as earlier evaluations left them
        const double capped = std::copysign(kResponseCap, e);
        tracks[0](i) = capped;
        tracks[0](i + 1) = capped;
    } else {
        familyStep(i, P);
    }

    const int c = st.ModelCode;
    const bool even = hasDeadTime(c);
    // Dead time in samples; a negative one would read responses not yet computed and counts as none.
    double Dt = even ? P(5, c) : 0.0;
    if (!(Dt > 0.0))
        Dt = 0.0;
    const auto& t0 = tracks[0];
    int j = i;
    double f = 0.0;
    if (even) {
        const double whole = std::trunc(Dt);
        if (static_cast<double>(i) <= whole + 1.0) {
            for (int s = 1; s <= 5; ++s)
                D(s) = 0.0;
            return y0;
        }
        j = i - static_cast<int>(whole);
        f = Dt - whole;
    }
    auto read = [&](const Column& t, int jj, double ff) { return t(jj - 1) + (t(jj) - t(jj - 1)) * (1.0 - ff); };
    const double y = read(t0, j, f);

    const double* d = resp.PerturbSteps.data(); // d[0..3] for slots 1..4
    D(1) = (read(tracks[1], j, f) - y) / d[0];
    D(2) = (read(tracks[2], j, f) - y) / d[1];
    if (usesSlotT2(c))
        D(3) = (read(tracks[3], j, f) - y) / d[2];
    if (withLead(c))
        D(4) = (read(tracks[4], j, f) - y) / d[3];
    if (even) {
        double dD = std::fabs(Dt) * 1e-5;
        if (dD < 1e-10)
            dD = 1e-10;
        const double D2 = Dt + dD;
        const double whole2 = std::trunc(D2);
        double y2 = y0;
        if (static_cast<double>(i) > whole2 + 1.0)
            y2 = read(t0, i - static_cast<int>(whole2), D2 - whole2);
        D(5) = (y2 - y) / dD;
    }
    return y;
}

namespace {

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

// What every track of one sample shares: the input column (element k at u[k - 1]), the sample, the sub-steps.
struct SampleStep {
    const double* u;
    int i;
    int n;
    double h;
    double u0, y0, S;
};

// Advances NT tracks from element i to element i + 1 across n sub-steps, the input moving linearly from u(i) to
// u(i + 1). First-order forms: Heun's predictor-corrector. Second-order forms: a central second difference,
// y_next = 2 yy - yp + c h^2 a, with a predictor: the acceleration a is the average of k1 (rates from the
// sub-step behind) and k2 (rates towards the predicted point), both with the input and the level of the present
// point, so that the rates come out centred on it. (Taking the input and level of the predicted point in k2
// would advance the response by half a sub-step: a quarter sample of dead time and half a sub-step added to the
// lag of every second-order fit.) The tracks are independent: stepping them side by side lets the processor
// overlap their chains of divisions; each track's arithmetic is the same, operation for operation, as if it
// were stepped alone. tr[t] points at element 1 of track t; prev[t] is its value one sub-step back.
template <Form F, int NT> void stepTracks(const SampleStep& s, const FormParams* q, double* const* tr, double* prev) {
    constexpr bool secondOrderForm = F != Form::FirstOrder && F != Form::Integrator;
    constexpr bool hasLag = F != Form::Integrator;
    constexpr bool twoLags = F == Form::TwoLags || F == Form::LeadLag;
    const int n = s.n;
    const int i = s.i;
    const double h = s.h, u0 = s.u0, y0 = s.y0, S = s.S;
    const double* u = s.u - 1; // u[k] is element k

    const double du = (u[i + 1] - u[i]) / n;
    double uu = u[i];
    double ub = 0.0;
    if constexpr (F == Form::LeadLag)
        ub = u[i] - (u[i] - u[i - 1]) / n;

    // When the sub-step cap binds, the sub-step is longer than a third of the fastest time constant and the
    // explicit schemes would diverge (a curve of 1e50 for a lag of 0.004 on samples of 10). A lag faster than
    // three sub-steps is then integrated as a lag of three sub-steps, the fastest the schemes follow stably; at
    // 1000 sub-steps per sample that lag is below 1/300 of the sample interval, so the curve still reaches its
    // input within the sample. Integrator time constants (codes 11 and 12) set a rate, not a lag, and the
    // damping ratio of codes 9 and 10 is not a time: both stay as given.
    const double fastest = n >= kMaxSubSteps ? 3.0 * h : 0.0;
    const auto lag = [&](double T) { return T >= 0.0 && T < fastest ? fastest : T; };

    double yy[NT], yp[NT], K[NT], TL[NT], T1[NT], T2[NT], c1[NT], c2[NT];
    for (int t = 0; t < NT; ++t) {
        yy[t] = tr[t][i - 1];
        yp[t] = 0.0;
        if constexpr (secondOrderForm)
            yp[t] = (i == 2) ? y0 : prev[t];
        K[t] = q[t].K;
        TL[t] = q[t].TL;
        T1[t] = hasLag ? lag(q[t].T1) : q[t].T1;
        T2[t] = twoLags ? lag(q[t].T2) : q[t].T2;
        // The parts of the rates that do not change across the sub-steps.
        if constexpr (F == Form::TwoLags) {
            c1[t] = 1.0 / (T1[t] * T2[t]);
            c2[t] = T1[t] + T2[t];
        } else if constexpr (F == Form::LeadLag) {
            c1[t] = T1[t] * T2[t];
            c2[t] = (T1[t] + T2[t]) / c1[t];
        } else if constexpr (F == Form::Underdamped) {
            c1[t] = 1.0 / (T1[t] * T1[t]);
            c2[t] = 2.0 * T1[t] * T2[t];
        } else {
            c1[t] = c2[t] = 0.0;
        }
    }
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
        tr[t][i] = yy[t];
        if constexpr (secondOrderForm)
            prev[t] = yp[t];
    }
}

// Steps NT tracks of the code's form.
template <int NT> void stepForm(int code, const SampleStep& s, const FormParams* q, double* const* tr, double* prev) {
    switch (formOf(code)) {
    case Form::FirstOrder:
        return stepTracks<Form::FirstOrder, NT>(s, q, tr, prev);
    case Form::IntegratingLag:
        return stepTracks<Form::IntegratingLag, NT>(s, q, tr, prev);
    case Form::TwoLags:
        return stepTracks<Form::TwoLags, NT>(s, q, tr, prev);
    case Form::LeadLag:
        return stepTracks<Form::LeadLag, NT>(s, q, tr, prev);
    case Form::Underdamped:
        return stepTracks<Form::Underdamped, NT>(s, q, tr, prev);
    case Form::Integrator:
        return stepTracks<Form::Integrator, NT>(s, q, tr, prev);
    }
}

// The perturbation step of each slot 1..used of the parameters q.
void perturbSteps(const FormParams& q, int used, Vec<1, 4>& steps) {
    const double slot[4] = {q.K, q.T1, q.T2, q.TL};
    for (int s = 1; s <= used; ++s) {
        double step = std::fabs(slot[s - 1]) * 1e-6;
        if (step <= 1e-10)
            step = 1e-10;
        steps(s) = step;
    }
}

// The base parameters with slot s (1..4) raised by d.
FormParams raised(const FormParams& base, int s, double d) {
    FormParams q = base;
    double* slot[4] = {&q.K, &q.T1, &q.T2, &q.TL};
    *slot[s - 1] += d;
    return q;
}

} // namespace

void FitEngine::familyStep(int i, const ParamTableT& P) {
    const int c = st.ModelCode;
    const int used = usedSlots(c);
    FormParams q[5];
    q[0] = FormParams{P(1, c), P(2, c), P(3, c), P(4, c)};
    perturbSteps(q[0], used, resp.PerturbSteps);
    for (int s = 1; s <= used; ++s)
        q[s] = raised(q[0], s, resp.PerturbSteps(s));
    double* tr[5];
    for (int t = 0; t < 5; ++t)
        tr[t] = resp.Tracks[static_cast<std::size_t>(t)].data();
    const SampleStep step{st.DataCO.data(), i, st.SubSteps, st.StepSize, st.InitialCO, st.InitialPV, st.TMax - st.TMin};
    double* prev = resp.PreviousValue.data();
    if (used == kSlotT1)
        stepForm<3>(c, step, q, tr, prev);
    else if (used == kSlotT2)
        stepForm<4>(c, step, q, tr, prev);
    else
        stepForm<5>(c, step, q, tr, prev);
    if (resp.AnyOwed)
        tracksWritten(used, i + 1);
}

// Tracks 1..used now hold this evaluation's values up to element last.
void FitEngine::tracksWritten(int used, int last) {
    bool any = false;
    for (int t = 1; t <= used; ++t) {
        OwedTrack& o = resp.Owed[static_cast<std::size_t>(t)];
        if (o.active && o.from < last) {
            o.from = last;
            o.active = o.from < o.last;
        }
    }
    for (int t = 1; t < 5; ++t)
        any = any || resp.Owed[static_cast<std::size_t>(t)].active;
    resp.AnyOwed = any;
}

// Remembers that track t should hold elements 3..last integrated with q (elements 1 and 2 are the initial PV,
// written at once). Values an older evaluation owes beyond last stay owed: they are settled first.
void FitEngine::owe(int t, const FormParams& q, int last) {
    OwedTrack& o = resp.Owed[static_cast<std::size_t>(t)];
    if (o.active && o.last > last)
        settleTrack(t);
    o = OwedTrack{true, st.ModelCode, q, st.SubSteps, st.StepSize, 2, last};
    o.active = o.from < o.last;
    resp.AnyOwed = resp.AnyOwed || o.active;
}

// Integrates owed track t again as its evaluation would have (on the same data: everything owed is settled
// before the data change) and writes the elements still owed.
void FitEngine::settleTrack(int t) {
    OwedTrack& o = resp.Owed[static_cast<std::size_t>(t)];
    if (!o.active)
        return;
    double* tr[1] = {resp.Settle.data()};
    tr[0][0] = st.InitialPV;
    tr[0][1] = st.InitialPV;
    double prev[1] = {0.0};
    const double* u = st.DataCO.data();
    for (int i = 2; i < o.last; ++i) {
        const SampleStep step{u, i, o.subSteps, o.stepSize, st.InitialCO, st.InitialPV, st.TMax - st.TMin};
        stepForm<1>(o.code, step, &o.q, tr, prev);
    }
    double* out = resp.Tracks[static_cast<std::size_t>(t)].data();
    for (int k = o.from + 1; k <= o.last; ++k)
        out[k - 1] = tr[0][k - 1];
    o.active = false;
}

void FitEngine::settleOwedTracks() {
    if (!resp.AnyOwed)
        return;
    for (int t = 1; t < 5; ++t)
        settleTrack(t);
    resp.AnyOwed = false;
}

namespace {

// Steps `lanes` parameter sets of the code's form side by side, one track each.
void stepLanes(int lanes, int code, const SampleStep& s, const FormParams* q, double* const* tr, double* prev) {
    switch (lanes) {
    case 1:
        return stepForm<1>(code, s, q, tr, prev);
    case 2:
        return stepForm<2>(code, s, q, tr, prev);
    case 3:
        return stepForm<3>(code, s, q, tr, prev);
    case 4:
        return stepForm<4>(code, s, q, tr, prev);
    case 5:
        return stepForm<5>(code, s, q, tr, prev);
    default:
        return stepForm<6>(code, s, q, tr, prev);
    }
}

} // namespace

// Sums of squared errors of `lanes` parameter sets of the present code (the dead time from its column), each
// integrated on its own response track side by side; lasts receives the highest element of the perturbed
// tracks each evaluation would have integrated (N + 1, or the element where the response reached the cap).
// Every value of each response is as ModelResponse computes it, sample by sample. Writes nothing but the
// lanes' tracks; evaluated() leaves behind what each evaluation leaves.
void FitEngine::errorSums(int lanes, const FormParams* q, double* sums, int* lasts) {
    const int N = st.DataCount;
    const int c = st.ModelCode;
    const double y0 = st.InitialPV;
    const double* pv = st.DataPV.data();
    // Dead time in samples as ModelResponse reads it.
    const bool even = hasDeadTime(c);
    double Dt = even ? st.ParamTable(5, c) : 0.0;
    if (!(Dt > 0.0))
        Dt = 0.0;
    const double whole = std::trunc(Dt);
    const double f = even ? Dt - whole : 0.0;

    double* tr[kMaxLanes];
    double prev[kMaxLanes];
    bool capped[kMaxLanes];
    int cappedLanes = 0;
    for (int l = 0; l < lanes; ++l) {
        tr[l] = scratch.Lanes[static_cast<std::size_t>(l)].data();
        tr[l][0] = y0;
        tr[l][1] = y0;
        prev[l] = 0.0;
        capped[l] = false;
        lasts[l] = N + 1;
        sums[l] = 0.0;
    }
    const auto add = [&](int l, double y, int i) {
        if (std::fabs(y) > kErrorSumCap)
            y = kErrorSumCap;
        const double r = y - pv[i - 1];
        sums[l] += r * r;
    };
    for (int l = 0; l < lanes; ++l)
        add(l, y0, 1);
    SampleStep step{st.DataCO.data(), 0, st.SubSteps, st.StepSize, st.InitialCO, y0, st.TMax - st.TMin};
    for (int i = 2; i <= N; ++i) {
        step.i = i;
        for (int l = 0; l < lanes; ++l) {
            if (!capped[l] && std::fabs(tr[l][i - 1]) >= kResponseCap) {
                capped[l] = true;
                lasts[l] = i;
                ++cappedLanes;
            }
        }
        if (cappedLanes == 0) {
            stepLanes(lanes, c, step, q, tr, prev);
        } else {
            // A diverging response is held at the cap from here on; the other lanes step on their own.
            for (int l = 0; l < lanes; ++l) {
                if (capped[l]) {
                    const double v = std::copysign(kResponseCap, tr[l][i - 1]);
                    tr[l][i - 1] = v;
                    tr[l][i] = v;
                } else {
                    stepForm<1>(c, step, &q[l], &tr[l], &prev[l]);
                }
            }
        }
        const bool delayed = even && static_cast<double>(i) <= whole + 1.0;
        const int j = even && !delayed ? i - static_cast<int>(whole) : i;
        for (int l = 0; l < lanes; ++l) {
            const double* t = tr[l];
            add(l, delayed ? y0 : t[j - 2] + (t[j - 1] - t[j - 2]) * (1.0 - f), i);
        }
    }
}

// What an evaluation of the error sum with parameters q leaves behind, as the sample-by-sample evaluation did:
// the first two elements of every track, the derivatives cleared, the perturbation steps of q, and the
// perturbed tracks up to element last (owed, see OwedTrack).
void FitEngine::evaluated(const FormParams& q, int last) {
    const int N = st.DataCount;
    if (N < 1)
        return;
    const double y0 = st.InitialPV;
    for (auto& t : resp.Tracks) {
        t(1) = y0;
        t(2) = y0;
    }
    for (int s = 1; s <= 5; ++s)
        resp.Derivs(s) = 0.0;
    if (N < 2)
        return;
    const int c = st.ModelCode;
    const int used = usedSlots(c);
    if (last > 2)
        perturbSteps(q, used, resp.PerturbSteps);
    for (int s = 1; s <= used; ++s)
        owe(s, raised(q, s, resp.PerturbSteps(s)), last);
}

// The gain search needs only the response to the parameter set: the response is integrated alone and the
// perturbed tracks are owed.
double FitEngine::ModelErrorSum() {
    if (st.DataCount < 1)
        return 0.0;
    const auto& P = st.ParamTable;
    const int c = st.ModelCode;
    const FormParams q{P(1, c), P(2, c), P(3, c), P(4, c)};
    double sum = 0.0;
    int last = 0;
    errorSums(1, &q, &sum, &last);
    evaluated(q, last);
    return sum;
}

} // namespace corvane::fitting
