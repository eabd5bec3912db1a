// Model selection, data loading and the preparation of the data for a fit.
#include "Convert.h"
#include "FitEngine.h"

#include <cmath>
#include <limits>

namespace corvane::fitting {

namespace {
// code: family, fitted count, slots, varied slots
const CodeInfo kCodeTable[12] = {
    {1, 2, 2, {1, 2}},    {1, 3, 5, {1, 2, 5}},    {1, 2, 2, {1, 2}},       {1, 3, 5, {1, 2, 5}},
    {2, 3, 3, {1, 2, 3}}, {2, 4, 5, {1, 2, 3, 5}}, {2, 4, 4, {1, 2, 3, 4}}, {2, 5, 5, {1, 2, 3, 4, 5}},
    {2, 3, 3, {1, 2, 3}}, {2, 4, 5, {1, 2, 3, 5}}, {1, 2, 2, {1, 2}},       {1, 3, 5, {1, 2, 5}},
};

bool allFinite(const double* v, int n) {
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(v[k]))
            return false;
    return true;
}

// Rounding allowance of a time column: the rounding of the time values themselves (a few units in the last
// place of the largest |time|, which covers decimal times stored in binary and a difference of two such times).
// Large time stamps (epoch seconds, serial dates) so keep intervals that differ by a second apart. The rounding
// of how the times were written is allowed for apart from this, as a share of the interval (intervalTolerance).
double timeTolerance(const double* t, int n) {
    constexpr double kUnitsInTheLastPlace = 64.0;
    double largest = 0.0;
    for (int k = 0; k < n; ++k)
        largest = std::fmax(largest, std::fabs(t[k]));
    return kUnitsInTheLastPlace * std::numeric_limits<double>::epsilon() * largest;
}

// The share of an interval by which times written with rounding (stamps to the microsecond, seconds to seven
// decimals) may miss it: intervals that differ by less count as equal, a grid time that falls short of a
// measured time by less counts as that time.
constexpr double kWrittenRounding = 1e-6;

// The allowance between two intervals, or between a grid time and a measured time, for intervals of about d.
double intervalTolerance(double roundingOfTimes, double d) {
    return std::fmax(roundingOfTimes, kWrittenRounding * std::fabs(d));
}

bool constant(const double* v, int n) {
    for (int k = 1; k < n; ++k)
        if (v[k] != v[0])
            return false;
    return true;
}
} // namespace

const CodeInfo& codeInfo(int code) { return kCodeTable[code - 1]; }

void FitEngine::SETKMOD(const double* Code) {
    const auto code = Fix<int>(*Code);
    // A code outside 1..12 names no model form: it changes nothing.
    if (!code || !validCode(*code))
        return;
    st.ModelCode = *code;
    for (int s = 1; s <= 6; ++s)
        st.ParamTable(s, *code) = 0.0;
    st.ModelFamily = (*code < 5 || *code > 10) ? 1 : 2;
    st.ModelParamCount = codeInfo(*code).paramCount;
}

void FitEngine::SETDATA(const double* Data, const double* N, const double* TMin, const double* TMax,
                        const double* COMin, const double* COMax, const double* PVMin, const double* PVMax) {
    dataChanging();
    // Every check runs before anything is read past the count or changed: a refused set leaves the library
    // data-invalid and the previous columns untouched.
    st.DataValid = false;
    const auto n = Fix<int>(*N);
    if (!n || *n < 2 || *n > kDataRows)
        return;
    const double ranges[6] = {*TMin, *TMax, *COMin, *COMax, *PVMin, *PVMax};
    if (!allFinite(ranges, 6))
        return;
    const double* time = Data;
    const double* co = Data + kDataRows;
    const double* pv = Data + 2 * kDataRows;
    if (!allFinite(time, *n) || !allFinite(co, *n) || !allFinite(pv, *n))
        return;
    if (constant(time, *n) || constant(co, *n) || constant(pv, *n))
        return;
    // The spans the preparation divides by: the time span once the first time has been moved to 0.
    const double timeSpan = *TMax - (time[0] != 0.0 ? 0.0 : *TMin);
    const double coSpan = *COMax - *COMin;
    const double pvSpan = *PVMax - *PVMin;
    if (!(timeSpan > 0.0) || !(coSpan > 0.0) || !(pvSpan > 0.0) || !std::isfinite(timeSpan) || !std::isfinite(coSpan) ||
        !std::isfinite(pvSpan))
        return;

    st.DataCount = *n;
    st.TMin = *TMin;
    st.TMax = *TMax;
    st.COMin = *COMin;
    st.COMax = *COMax;
    st.PVMin = *PVMin;
    st.PVMax = *PVMax;
    for (int k = 1; k <= *n; ++k) {
        st.DataT(k) = time[k - 1];
        st.DataCO(k) = co[k - 1];
        st.DataPV(k) = pv[k - 1];
    }
    // Uniform sampling: each interval is compared with the one before it. Differences within the rounding of
    // the times themselves (decimal sample times such as 0.1 or 1.2 are not exact in binary) or within the
    // rounding of how they were written (a millionth of the interval) do not count.
    st.TimeTolerance = timeTolerance(time, *n);
    st.NonUniform = 0;
    double d0 = st.DataT(2) - st.DataT(1);
    for (int j = 3; j <= *n; ++j) {
        const double d = st.DataT(j) - st.DataT(j - 1);
        if (std::fabs(d - d0) > intervalTolerance(st.TimeTolerance, std::fmax(std::fabs(d), std::fabs(d0))))
            st.NonUniform = 1;
        d0 = d;
    }
    // The loaded copy from which every INITZAR(1) prepares, whatever calls came between.
    st.LoadedCount = *n;
    for (int k = 1; k <= *n; ++k) {
        st.LoadedT(k) = st.DataT(k);
        st.LoadedCO(k) = st.DataCO(k);
        st.LoadedPV(k) = st.DataPV(k);
    }
    st.LoadedTMin = st.TMin;
    st.LoadedTMax = st.TMax;
    st.LoadedCOMin = st.COMin;
    st.LoadedCOMax = st.COMax;
    st.LoadedPVMin = st.PVMin;
    st.LoadedPVMax = st.PVMax;
    st.DataValid = true;
}

void FitEngine::buildFitList(int code) {
    const CodeInfo& info = codeInfo(code);
    for (int j = 1; j <= 6; ++j)
        st.FitList(j) = 0;
    for (int j = 1; j <= info.paramCount; ++j)
        st.FitList(j) = info.list[j - 1];
}

void FitEngine::INITZAR(const double* Fit) {
    const auto fit = Fix<int>(*Fit);
    // Fit 1 prepares the data; any other value is the second fit.
    st.FitNumber = (fit && *fit == 1) ? 1 : 2;
    st.ParamTable.fill(0.0);
    st.ConvTol = kSingle1e_5;
    st.FitFailed = 0;
    if (validCode(st.ModelCode)) {
        st.ParamSlots = codeInfo(st.ModelCode).slotCount;
        st.FitCount = st.ModelParamCount;
        buildFitList(st.ModelCode);
    }
    if (st.FitNumber != 1 || !st.DataValid)
        return;
    // Prepare from the data as loaded (the working columns may still hold an earlier preparation).
    dataChanging();
    st.DataCount = st.LoadedCount;
    for (int k = 1; k <= st.LoadedCount; ++k) {
        st.DataT(k) = st.LoadedT(k);
        st.DataCO(k) = st.LoadedCO(k);
        st.DataPV(k) = st.LoadedPV(k);
    }
    st.TMin = st.LoadedTMin;
    st.TMax = st.LoadedTMax;
    st.COMin = st.LoadedCOMin;
    st.COMax = st.LoadedCOMax;
    st.PVMin = st.LoadedPVMin;
    st.PVMax = st.LoadedPVMax;
    prepareData(true);
}

void FitEngine::prepareData(bool normalise) {
    int N = st.DataCount;
    if (validCode(st.ModelCode) && hasDeadTime(st.ModelCode) && st.NonUniform == 1)
        resample(N);
    // CO and PV one row later: rows 1 and 2 both hold the first record.
    for (int k = N + 1; k >= 2; --k) {
        st.DataCO(k) = st.DataCO(k - 1);
        st.DataPV(k) = st.DataPV(k - 1);
    }
    st.DataT(N + 1) = 2.0 * st.DataT(N) - st.DataT(N - 1);
    st.DataCount = N + 1;
    N = st.DataCount;
    if (st.DataT(1) != 0.0) {
        const double t1 = st.DataT(1);
        for (int k = 1; k <= N; ++k)
            st.DataT(k) -= t1;
        st.TMin = 0.0;
    }
    if (normalise) {
        const double tSpan = st.TMax - st.TMin;
        const double pvSpan = st.PVMax - st.PVMin;
        const double coSpan = st.COMax - st.COMin;
        for (int k = 1; k <= N; ++k) {
            st.DataT(k) = (st.DataT(k) - st.TMin) / tSpan;
            st.DataPV(k) = (st.DataPV(k) - st.PVMin) / pvSpan;
            st.DataCO(k) = (st.DataCO(k) - st.COMin) / coSpan;
        }
    }
    st.InitialCO = (st.DataCO(1) + st.DataCO(2)) / 2.0;
    st.InitialPV = (st.DataPV(1) + st.DataPV(2)) / 2.0;
    if (normalise) {
        // Mean of the first nine intervals, or of those that exist in a shorter record.
        const int m = N < 10 ? N : 10;
        st.SampleScale = (st.DataT(m) - st.DataT(1)) / (m - 1);
    }
}

// Resampling of N rows onto a uniform grid: CO held since the last measured sample, PV on the straight line
// between the two measured samples around the new time. The measured times go to OrigTimes.
void FitEngine::resample(int N) {
    auto& T = st.DataT;
    auto& CO = st.DataCO;
    auto& PV = st.DataPV;
    auto& newT = scratch.ResampledT;
    auto& newCO = scratch.ResampledCO;
    auto& newPV = scratch.ResampledPV;
    const double dt = (T(N) - T(1)) / (N - 1);
    const double tolerance = intervalTolerance(st.TimeTolerance, dt);
    newT(1) = T(1);
    newCO(1) = CO(1);
    newPV(1) = PV(1);
    st.SearchIndex = 1;
    for (int k = 2; k <= N; ++k) {
        // Each grid time from the first, so the grid does not drift by accumulated rounding.
        const double t = T(1) + (k - 1) * dt;
        newT(k) = t;
        // A new time within rounding of a measured time counts as that time.
        while (st.SearchIndex <= N && !(t + tolerance < T(st.SearchIndex)))
            ++st.SearchIndex;
        if (st.SearchIndex > N)
            st.SearchIndex = N;
        // Row 1 has no row before it (times that fall before the first sample use the first interval).
        const int i = st.SearchIndex < 2 ? 2 : st.SearchIndex;
        newCO(k) = CO(i - 1);
        newPV(k) = PV(i - 1) + (t - T(i - 1)) * (PV(i) - PV(i - 1)) / (T(i) - T(i - 1));
    }
    for (int k = 1; k <= N; ++k) {
        scratch.OrigTimes(k) = T(k);
        T(k) = newT(k);
        CO(k) = newCO(k);
        PV(k) = newPV(k);
    }
    const double t0 = scratch.OrigTimes(1);
    if (t0 != 0.0)
        for (int k = 1; k <= N; ++k)
            scratch.OrigTimes(k) -= t0;
}

} // namespace corvane::fitting
