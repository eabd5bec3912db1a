// The twelve model forms: the per-sample integration of their responses to the prepared CO, the forward-
// difference derivatives by slot, and the sum of squared errors used by the gain search.
#include "ResponseKernel.h"

#include <cmath>
#include <utility>

namespace corvane::fitting {

namespace {
constexpr double kErrorSumCap = 1e10; // a response above this counts as this in the gain search
} // namespace

using namespace kernel;

bool FitEngine::ApplySubStepRule(int i, const ParamTableT& P) {
    const int c = st.ModelCode;
    const double h = (i == 1) ? st.DataT(2) - st.DataT(1) : st.DataT(i) - st.DataT(i - 1);
    return subStepRule(h, ruleTimeConstant(&P(1, c), c), st.SubSteps, st.StepSize);
}

bool FitEngine::firstElements(int i) {
    const double y0 = st.InitialPV;
    for (auto& t : resp.Tracks)
        t(1) = y0;
    if (i != 1)
        return false;
    for (auto& t : resp.Tracks)
        t(2) = y0;
    for (int s = 1; s <= 5; ++s)
        resp.Derivs(s) = 0.0;
    return true;
}

double FitEngine::ModelResponse(int i, const ParamTableT& P) {
    if (firstElements(i))
        return st.InitialPV;
    auto& tracks = resp.Tracks;
    const double e = tracks[0](i);
    if (std::fabs(e) >= kResponseCap) {
        settleOwedTracks(); // the tracks beyond this element are read as earlier evaluations left them
        ++resp.CappedSamples;
        const double capped = std::copysign(kResponseCap, e);
        tracks[0](i) = capped;
        tracks[0](i + 1) = capped;
    } else {
        familyStep(i, P);
    }
    return readResponse(i, P);
}

double FitEngine::readResponse(int i, const ParamTableT& P) {
    const double* tr[5];
    for (int t = 0; t < 5; ++t)
        tr[t] = resp.Tracks[static_cast<std::size_t>(t)].data();
    const int c = st.ModelCode;
    return readTracks(c, &P(1, c), i, st.InitialPV, tr, resp.PerturbSteps.data(), resp.Derivs.data());
}

void FitEngine::familyStep(int i, const ParamTableT& P) {
    const int c = st.ModelCode;
    const int used = usedSlots(c);
    FormParams q[5];
    q[0] = FormParams{P(1, c), P(2, c), P(3, c), P(4, c)};
    perturbSteps(q[0], used, resp.PerturbSteps.data());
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
template <int... Ls>
void stepLanes(std::integer_sequence<int, Ls...>, int lanes, int code, const SampleStep& s, const FormParams* q,
               double* const* tr, double* prev, double* carried) {
    (void)((lanes == Ls + 1 ? (stepForm<Ls + 1>(code, s, q, tr, prev, carried), true) : false) || ...);
}

void stepLanes(int lanes, int code, const SampleStep& s, const FormParams* q, double* const* tr, double* prev,
               double* carried) {
    stepLanes(std::make_integer_sequence<int, kMaxLanes>{}, lanes, code, s, q, tr, prev, carried);
}

// The error sums' samples 2, 3, ... of NT lanes of the first-order form without dead time while no lane has
// reached the cap: the sum's terms are taken from the levels the steps carry in registers (element i - 1 and
// element i of each track, read as at a dead time of nothing), with every operation as the sample-by-sample
// loop does it; the tracks are written only where that loop takes over. Returns the sample at which the loop
// goes on (N + 1 when all are done).
template <int NT>
int firstOrderSums(int N, SampleStep step, const FormParams* q, double* const* tr, double* prev, double* level,
                   const double* pv, double* sums) {
    Lanes<NT> L;
    prepare<Form::FirstOrder, NT>(q, fastestLag(step.n, step.h), L);
    constexpr double f = 0.0;
    double older[NT]; // element i - 1 of each track
    for (int t = 0; t < NT; ++t)
        older[t] = tr[t][0];
    for (int i = 2; i <= N; ++i) {
        bool capped = false;
        for (int t = 0; t < NT; ++t)
            capped |= std::fabs(level[t]) >= kResponseCap;
        if (capped) {
            // The sample-by-sample loop goes on from the tracks' elements i - 1 and i.
            for (int t = 0; t < NT; ++t) {
                tr[t][i - 2] = older[t];
                tr[t][i - 1] = level[t];
            }
            return i;
        }
        double present[NT]; // element i
        for (int t = 0; t < NT; ++t)
            present[t] = level[t];
        step.i = i;
        advance<Form::FirstOrder, NT, false>(step, L, tr, prev, level);
        for (int t = 0; t < NT; ++t) {
            double y = older[t] + (present[t] - older[t]) * (1.0 - f);
            if (std::fabs(y) > kErrorSumCap)
                y = kErrorSumCap;
            const double r = y - pv[i - 1];
            sums[t] += r * r;
            older[t] = present[t];
        }
    }
    return N + 1;
}

template <int... Ls>
int firstOrderSums(std::integer_sequence<int, Ls...>, int lanes, int N, const SampleStep& step, const FormParams* q,
                   double* const* tr, double* prev, double* level, const double* pv, double* sums) {
    int next = 2;
    (void)((lanes == Ls + 1 ? (next = firstOrderSums<Ls + 1>(N, step, q, tr, prev, level, pv, sums), true) : false) ||
           ...);
    return next;
}

} // namespace

// Sums of squared errors of `lanes` parameter sets of the present code (the dead time from its column), each
// integrated on its own response track side by side; lasts receives the highest element of the perturbed
// tracks each evaluation would have integrated (N + 1, or the element where the response reached the cap).
// Every value of each response is as ModelResponse computes it, sample by sample. Writes nothing but the
// lanes' tracks; evaluated() leaves behind what each evaluation leaves.
namespace {

void errorSumsOf(const FitState& st, std::vector<Column>& laneColumns, int lanes, const FormParams* q, double* sums,
                 int* lasts) {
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
        tr[l] = laneColumns[static_cast<std::size_t>(l)].data();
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
    double level[kMaxLanes]; // element i of the lanes' tracks while no lane is capped
    for (int l = 0; l < lanes; ++l)
        level[l] = y0;
    int from = 2;
    if (!even && formOf(c) == Form::FirstOrder && N >= 2)
        from =
            firstOrderSums(std::make_integer_sequence<int, kMaxLanes>{}, lanes, N, step, q, tr, prev, level, pv, sums);
    for (int i = from; i <= N; ++i) {
        step.i = i;
        for (int l = 0; l < lanes; ++l) {
            if (!capped[l] && std::fabs(tr[l][i - 1]) >= kResponseCap) {
                capped[l] = true;
                lasts[l] = i;
                ++cappedLanes;
            }
        }
        if (cappedLanes == 0) {
            stepLanes(lanes, c, step, q, tr, prev, level);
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

// The same compiled for processors with 256-bit vectors (see the side-by-side pass).
[[gnu::target("avx2"), gnu::flatten]] void errorSumsWide(const FitState& st, std::vector<Column>& laneColumns,
                                                         int lanes, const FormParams* q, double* sums, int* lasts) {
    errorSumsOf(st, laneColumns, lanes, q, sums, lasts);
}

} // namespace

void FitEngine::errorSums(int lanes, const FormParams* q, double* sums, int* lasts) {
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        errorSumsWide(st, scratch.Lanes, lanes, q, sums, lasts);
    else
        errorSumsOf(st, scratch.Lanes, lanes, q, sums, lasts);
}

namespace {

// What a response pass of the final conversion does with each sample's response: keeps it as the curve's
// element, or adds the square of its error to a sum (the error as PV minus response).
struct ResponseSink {
    const double* pv = nullptr;
    double* curve = nullptr;
    double* sum = nullptr;
    bool operator()(int i, double y) const {
        if (curve)
            curve[i - 1] = y;
        if (sum) {
            const double r = pv[i - 1] - y;
            *sum += r * r;
        }
        return true;
    }
};

bool sinkPass(FitEngine& e, const ParamTableT& P, const ResponseSink& sink) { return responsePass(e, P, sink); }

// The same compiled for processors with 256-bit vectors (see the side-by-side pass).
[[gnu::target("avx2"), gnu::flatten]] bool sinkPassWide(FitEngine& e, const ParamTableT& P, const ResponseSink& sink) {
    return responsePass(e, P, sink);
}

} // namespace

bool FitEngine::ResponsesInTurn(const ParamTableT& P, double* curve, double* sumSq) {
    static const bool wide = __builtin_cpu_supports("avx2");
    const ResponseSink sink{st.DataPV.data(), curve, sumSq};
    return wide ? sinkPassWide(*this, P, sink) : sinkPass(*this, P, sink);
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
        perturbSteps(q, used, resp.PerturbSteps.data());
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
