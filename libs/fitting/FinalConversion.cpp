// After both fits: the same-minimum decision, the conversion to engineering units, and the model curves on
// the measured data.
#include "Convert.h"
#include "FitEngine.h"

#include <cmath>
#include <limits>

namespace corvane::fitting {

namespace {
// |a - b| / a as the comparisons of two fits use it; two zeros are the same value, and a zero against a
// nonzero value is as far apart as can be.
double relativeDifference(double a, double b) {
    if (a == b)
        return 0.0;
    if (a == 0.0)
        return std::numeric_limits<double>::infinity();
    return std::fabs(a - b) / a;
}
} // namespace

void FitEngine::FINADEFI(double* FitParams, double* Out4, double* A, double* B) {
    dataChanging();
    if (!fitReady())
        return;
    if (st.FitNumber == 2)
        CompareFits(FitParams);
    convertToEngineering(FitParams, 5);
    Out4[0] = st.DataT(2);
    Out4[1] = st.DataT(1);
    Out4[2] = st.TMax;
    Out4[3] = st.TMin;
    *A = st.DataT(1);
    *B = st.DataT(2);
    convertToEngineering(FitParams, 11);
    // Takes away the row that the preparation added (once, however often this runs).
    if (st.DataCount > st.LoadedCount)
        st.DataCount = st.DataCount - 1;
}

// Elements base..base + 4 (K, T1, T2, lead, dead time) from normalised to engineering units.
void FitEngine::convertToEngineering(double* FitParams, int base) const {
    double* p = FitParams + (base - 1);
    const double span = st.TMax - st.TMin;
    p[0] = p[0] * (st.PVMax - st.PVMin) / (st.COMax - st.COMin);
    p[1] = p[1] * span + st.TMin;
    if (st.ModelCode <= 8)
        p[2] = p[2] * span + st.TMin;
    p[3] = p[3] * span + st.TMin;
    if (!(p[4] > 1e-5))
        p[4] = 0.0;
    p[4] = span * (st.DataT(2) - st.DataT(1)) * p[4];
}

void FitEngine::CompareFits(double* FitParams) {
    auto F = [&](int k) -> double& { return FitParams[k - 1]; };
    const int c = st.ModelCode;
    F(2) = 2.0;
    F(3) = 2.0;
    const double T1a = F(6), T1b = F(12), T2a = F(7), T2b = F(13);
    const double tol = kSingle0_01;
    const double d11 = relativeDifference(T1a, T1b);
    bool same = false;
    if (c >= 5 && c <= 8) {
        same = (d11 <= tol && relativeDifference(T2a, T2b) <= tol) ||
               (relativeDifference(T1a, T2b) < tol && relativeDifference(T2a, T1b) < tol);
    } else if (c == 9 || c == 10) {
        same = d11 <= tol && relativeDifference(T2a, T2b) <= tol;
    } else {
        same = d11 <= tol;
    }
    if (same) {
        F(2) = 1.0;
        F(3) = 1.0;
    }
    if (st.FitFailed == 1) {
        F(2) = 1.0;
        F(3) = 1.0;
    }
    if (F(2) != 2.0)
        return;

    // Error of fit 1 on the prepared data; the error of fit 2 is what the last fit left.
    for (int s = 1; s <= 5; ++s)
        st.ParamTable(s, c) = F(s + 4);
    double S1 = 0.0;
    if (!ResponsesInTurn(st.ParamTable, nullptr, &S1))
        S1 = std::numeric_limits<double>::quiet_NaN();
    const double S2 = st.ChiSq;
    const double f = c <= 2 ? 2.0 : 5.0;
    if (f * S2 < S1) {
        F(2) = 1.0;
        F(3) = 2.0;
    }
    if (f * S1 < S2) {
        F(2) = 1.0;
        F(3) = 1.0;
    }
    if (F(2) != 2.0)
        return;

    // Bound test: a time constant at a bound marks its fit as stopped by the bound, not by a minimum.
    const double lim = kSingle0_1 * st.SampleScale;
    auto atT1Bound = [&](double t) { return t >= 3.0 || t <= lim; };
    auto atT2Bound = [&](double t) { return t >= kSingle2_9 || t <= lim; };
    const bool twoTimes = c >= 5 && c <= 8;
    const bool a1 = atT1Bound(T1a), b1 = atT1Bound(T1b);
    const bool a2 = twoTimes && atT2Bound(T2a), b2 = twoTimes && atT2Bound(T2b);
    const int count = int(a1) + int(b1) + int(a2) + int(b2);
    if (count == 0) {
        if (S2 < S1)
            F(3) = 2.0;
        else if (S1 < S2)
            F(3) = 1.0;
        else
            F(3) = 2.0;
    } else if (count == 1) {
        F(2) = 1.0;
        F(3) = (a1 || a2) ? 2.0 : 1.0;
    }
}

void FitEngine::PLOTDATA(double* Data, double* FitParams) {
    dataChanging();
    if (!ready())
        return;
    const int N0 = st.LoadedCount;
    const double* time = Data;
    const double* co = Data + kDataRows;
    const double* pv = Data + 2 * kDataRows;
    for (int k = 0; k < N0; ++k)
        if (!std::isfinite(time[k]) || !std::isfinite(co[k]) || !std::isfinite(pv[k]))
            return;
    const double kept[6] = {st.TMin, st.TMax, st.COMin, st.COMax, st.PVMin, st.PVMax};
    auto reload = [&]() {
        for (int k = 1; k <= N0; ++k) {
            st.DataT(k) = time[k - 1];
            st.DataCO(k) = co[k - 1];
            st.DataPV(k) = pv[k - 1];
        }
        st.DataCount = N0;
    };
    reload();
    prepareData(false);

    const int n = Fix<int>(FitParams[1]).value_or(0);
    const int shown = Fix<int>(FitParams[2]).value_or(0);
    int fits[2] = {0, 0};
    int count = 0;
    if (n == 1 && (shown == 1 || shown == 2))
        fits[count++] = shown;
    else if (n == 2) {
        fits[count++] = 1;
        fits[count++] = 2;
    }

    // Every curve is computed before anything is written: a curve that cannot be computed (times that do not
    // increase, a response that is not a number) leaves both columns and both errors as they were.
    const int c = st.ModelCode;
    bool ok = true;
    double sse[2] = {0.0, 0.0};
    for (int m = 0; m < count && ok; ++m) {
        const int base = fits[m] == 1 ? 5 : 11;
        for (int s = 1; s <= 5; ++s) {
            st.ParamTable(s, c) = FitParams[base + s - 2];
            ok = ok && std::isfinite(st.ParamTable(s, c));
        }
        st.DataCount = N0 + 1;
        ok = ok && ComputeModelCurve(N0);
        if (!ok)
            break;
        auto& curve = scratch.Curves[m];
        double sum = 0.0;
        for (int k = 1; k <= N0; ++k) {
            const double v = st.ModelCurve(k);
            if (!std::isfinite(v))
                ok = false;
            curve(k) = v;
            const double r = v - pv[k - 1];
            sum += r * r;
        }
        sse[m] = sum;
        ok = ok && std::isfinite(sum);
    }
    if (ok) {
        for (int m = 0; m < count; ++m) {
            const int column = fits[m] == 1 ? 4 : 5;
            double* out = Data + (column - 1) * kDataRows;
            for (int k = 1; k <= N0; ++k)
                out[k - 1] = scratch.Curves[m](k);
            FitParams[fits[m] == 1 ? 3 : 9] = sse[m];
        }
    }

    reload();
    st.TMin = kept[0];
    st.TMax = kept[1];
    st.COMin = kept[2];
    st.COMax = kept[3];
    st.PVMin = kept[4];
    st.PVMax = kept[5];
    // What PLOTDATA leaves is the data as loaded: the next INITZAR(1) prepares from it.
    for (int k = 1; k <= N0; ++k) {
        st.LoadedT(k) = st.DataT(k);
        st.LoadedCO(k) = st.DataCO(k);
        st.LoadedPV(k) = st.DataPV(k);
    }
}

bool FitEngine::ComputeModelCurve(int N0) {
    const int c = st.ModelCode;
    auto& P = st.ParamTable;
    P(5, c) = P(5, c) / (st.DataT(2) - st.DataT(1));
    st.TMax = 1.0;
    st.PVMax = 1.0;
    st.COMax = 1.0;
    st.TMin = 0.0;
    st.PVMin = 0.0;
    st.COMin = 0.0;
    st.ModelCurve(1) = st.InitialPV;
    // The curve at samples 1..N0 + 1 (DataCount is N0 + 1 here).
    if (!ResponsesInTurn(P, st.ModelCurve.data(), nullptr))
        return false;
    for (int k = 1; k <= N0; ++k)
        st.ModelCurve(k) = st.ModelCurve(k + 1);
    st.DataCount = N0;
    if (hasDeadTime(c) && st.NonUniform == 1)
        InterpolateBack();
    return true;
}

void FitEngine::InterpolateBack() {
    const auto& T = st.DataT;
    const auto& orig = scratch.OrigTimes;
    auto& mc = st.ModelCurve;
    auto& value = scratch.ResampledPV; // free at this point: the values before they replace the curve
    const int N = st.DataCount;
    st.SearchIndex = 1;
    for (int k = 1; k <= N; ++k) {
        while (st.SearchIndex <= N && !(orig(k) < T(st.SearchIndex)))
            ++st.SearchIndex;
        if (st.SearchIndex > N)
            st.SearchIndex = N;
        const int i = st.SearchIndex < 2 ? 2 : st.SearchIndex;
        value(k) = mc(i - 1) + (orig(k) - T(i - 1)) * (mc(i) - mc(i - 1)) / (T(i) - T(i - 1));
    }
    for (int k = 1; k <= N; ++k)
        mc(k) = value(k);
}

} // namespace corvane::fitting
