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

void FitEngine::familyStep(int i, const ParamTableT& P) {
    const int c = st.ModelCode;
    const int used = usedSlots(c);
    for (int s = 1; s <= used; ++s) {
        double step = std::fabs(P(s, c)) * 1e-6;
        if (step <= 1e-10)
            step = 1e-10;
        resp.PerturbSteps(s) = step;
    }
    const FormParams base{P(1, c), P(2, c), P(3, c), P(4, c)};
    stepTrack(0, i, base);
    for (int s = 1; s <= used; ++s) {
        FormParams q = base;
        double* slot[4] = {&q.K, &q.T1, &q.T2, &q.TL};
        *slot[s - 1] += resp.PerturbSteps(s);
        stepTrack(s, i, q);
    }
}

// Advances one track from element i to element i + 1 across SubSteps sub-steps, the input moving linearly from
// u(i) to u(i + 1). First-order forms: Heun's predictor-corrector. Second-order forms: a central second
// difference, y_next = 2 yy - yp + c h^2 a, with a predictor: the acceleration a is the average of k1 (rates
// from the sub-step behind) and k2 (rates towards the predicted point), both with the input and the level of
// the present point, so that the rates come out centred on it. (Taking the input and level of the predicted
// point in k2 would advance the response by half a sub-step: a quarter sample of dead time and half a
// sub-step added to the lag of every second-order fit.)
void FitEngine::stepTrack(int track, int i, const FormParams& q) {
    const int c = st.ModelCode;
    const int n = st.SubSteps;
    const double h = st.StepSize;
    const double u0 = st.InitialCO;
    const double y0 = st.InitialPV;
    const double S = st.TMax - st.TMin;
    const auto& u = st.DataCO;
    Column& tr = resp.Tracks[track];

    const double du = (u(i + 1) - u(i)) / n;
    double uu = u(i);
    double yy = tr(i);
    const bool secondOrderForm = secondOrder(c);
    double yp = 0.0;
    if (secondOrderForm)
        yp = (i == 2) ? y0 : resp.PreviousValue[track];
    double ub = 0.0;
    if (withLead(c))
        ub = u(i) - (u(i) - u(i - 1)) / n;

    // When the sub-step cap binds, the sub-step is longer than a third of the fastest time constant and the
    // explicit schemes would diverge (a curve of 1e50 for a lag of 0.004 on samples of 10). A lag faster than
    // three sub-steps is then integrated as a lag of three sub-steps, the fastest the schemes follow stably; at
    // 1000 sub-steps per sample that lag is below 1/300 of the sample interval, so the curve still reaches its
    // input within the sample. Integrator time constants (codes 11 and 12) set a rate, not a lag, and the
    // damping ratio of codes 9 and 10 is not a time: both stay as given.
    const double fastest = n >= kMaxSubSteps ? 3.0 * h : 0.0;
    const auto lag = [&](double T) { return T >= 0.0 && T < fastest ? fastest : T; };
    const bool hasLag = c <= 10;
    const bool twoLags = c >= 5 && c <= 8;
    const double K = q.K, TL = q.TL;
    const double T1 = hasLag ? lag(q.T1) : q.T1, T2 = twoLags ? lag(q.T2) : q.T2;
    for (int k = 0; k < n; ++k) {
        double next;
        switch (c) {
        case 1:
        case 2: {
            const double k1 = (K * (uu - u0) - (yy - y0)) / T1;
            const double yq = yy + h * k1;
            const double k2 = (K * (uu + du - u0) - (yq - y0)) / T1;
            next = yy + h * (k1 + k2) / 2.0;
            break;
        }
        case 11:
        case 12: {
            // The corrector of a pure integrator does not depend on the predicted value.
            const double k1 = K * (uu - u0) / T1;
            const double k2 = K * (uu + du - u0) / T1;
            next = yy + h * (k1 + k2) / 2.0;
            break;
        }
        case 3:
        case 4: {
            const double k1 = (K * (uu - u0) - (yy - yp) / (S * h)) / T1;
            const double yq = 2.0 * yy - yp + S * h * h * k1;
            const double k2 = (K * (uu - u0) - (yq - yy) / (S * h)) / T1;
            next = 2.0 * yy - yp + S * h * h * (k1 + k2) / 2.0;
            break;
        }
        case 5:
        case 6: {
            const double inv = 1.0 / (T1 * T2);
            const double k1 = (K * (uu - u0) - (yy - y0) - (T1 + T2) * (yy - yp) / h) * inv;
            const double yq = 2.0 * yy - yp + h * h * k1;
            const double k2 = (K * (uu - u0) - (yy - y0) - (T1 + T2) * (yq - yy) / h) * inv;
            next = 2.0 * yy - yp + h * h * (k1 + k2) / 2.0;
            break;
        }
        case 7:
        case 8: {
            const double prod = T1 * T2;
            const double damp = (T1 + T2) / prod;
            const double k1 = (K * (TL * (uu - ub) / h + (uu - u0)) - (yy - y0)) / prod - damp * (yy - yp) / h;
            const double yq = 2.0 * yy - yp + h * h * k1;
            const double k2 = (K * (TL * ((uu + du) - uu) / h + (uu - u0)) - (yy - y0)) / prod - damp * (yq - yy) / h;
            next = 2.0 * yy - yp + h * h * (k1 + k2) / 2.0;
            break;
        }
        default: { // 9, 10: natural period T1, damping ratio T2
            const double inv = 1.0 / (T1 * T1);
            const double k1 = (K * (uu - u0) - (yy - y0) - 2.0 * T1 * T2 * (yy - yp) / h) * inv;
            const double yq = 2.0 * yy - yp + h * h * k1;
            const double k2 = (K * (uu - u0) - (yy - y0) - 2.0 * T1 * T2 * (yq - yy) / h) * inv;
            next = 2.0 * yy - yp + h * h * (k1 + k2) / 2.0;
            break;
        }
        }
        ub = uu;
        uu = uu + du;
        yp = yy;
        yy = next;
    }
    tr(i + 1) = yy;
    if (secondOrderForm)
        resp.PreviousValue[track] = yp;
}

double FitEngine::ModelErrorSum() {
    double sum = 0.0;
    for (int i = 1; i <= st.DataCount; ++i) {
        double y = ModelResponse(i, st.ParamTable);
        if (std::fabs(y) > kErrorSumCap)
            y = kErrorSumCap;
        const double r = y - st.DataPV(i);
        sum += r * r;
    }
    return sum;
}

} // namespace corvane::fitting
