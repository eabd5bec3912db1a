// Model selection, data loading and the preparation of the data for a fit.
#include "Convert.h"
#include "CorvTools.h"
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

// Finite and no larger than the fit can carry (CorvTools_LargestValue).
bool allFinite(const double* v, int n) {
    for (int k = 0; k < n; ++k)
        if (!(std::fabs(v[k]) <= CorvTools_LargestValue))
            return false;
    return true;
}

// Rounding of the time values themselves: a few units in the last place of the largest |time|, which covers
// decimal times stored in binary and a difference of two such times. Large time stamps (epoch seconds, serial
// dates) so keep intervals that differ by a second apart.
double binaryRounding(const double* t, int n) {
    constexpr double kUnitsInTheLastPlace = 64.0;
    double largest = 0.0;
    for (int k = 0; k < n; ++k)
        largest = std::fmax(largest, std::fabs(t[k]));
    return kUnitsInTheLastPlace * std::numeric_limits<double>::epsilon() * largest;
}

// A record whose times all lie within a quarter of an interval of one even grid is that grid, whatever moved its
// times off it: the rounding of how they were written (decimals, significant digits, a float's print, whole numbers
// of a fractional interval) or a clock's jitter. Put on the grid, no time moves by more than a quarter of a sample,
// where resampling may move a CO change by half a sample; a row missing from a record of six rows or more, a gap or
// a change of rate lies farther from every even grid.
constexpr double kNearAnEvenGrid = 0.25;
// A writing whose unit is coarser than half an interval (0.15 s samples to one decimal, 7.5 s samples in minutes to
// one decimal, 0.4 s samples in hours to four decimals, a 0.1 s grid near 1e6 s kept in single precision) rounds a
// time by up to half its unit, more than a quarter of an interval. Up to this share of an interval a record is
// fitted on its nearest grid where the way its times are written can move them as far as the grid's farthest time
// lies: a clock that loses every p-th row lies up to (p - 2)/(2p) of a step from its nearest grid, and with its
// times written finer than that it is resampled.
constexpr double kNearAnEvenGridAsWritten = 0.45;
// A writing explains a distance only where its unit is finer than the record's own interval. Clocks tick in tenths
// and hundredths of the unit they write (10 Hz and 100 Hz in seconds). Where every time is a whole number of such a
// unit, "3158.20" or "3158.200" alike, and the nearest grid's step is under kClockStepInUnits units, most intervals
// are one unit: that unit is the clock's own interval, a row's absence and not the rounding moved the grid, and the
// record is resampled. A clock that loses every p-th row (p >= 6) has a step of p/(p - 1) <= 1.2 units and lies
// (p - 2)/(2p) of it off its grid. A grid of 1.25 units written to the unit (7.5 s samples in minutes to one
// decimal, a step of 1.25 units, one interval in four two units long) keeps its grid, and a clock losing every
// fifth row is the same numbers. Finer units (minutes or hours to three or four decimals) are written units, not a
// clock's, and explain up to the share above (0.4 s samples in hours to four decimals: 0.9 of a step).
constexpr int kClockDecimals = 2;
constexpr double kClockStepInUnits = 1.225;
// The finest decimal unit looked for in the times (10^-12).
constexpr int kFinestDecimal = 12;

// 10^k for k = 0..22, each exact in a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kCoarsestDecimal = -22;

// The decimal unit 10^-d, d = kCoarsestDecimal..kFinestDecimal.
double decimalUnit(int d) { return d >= 0 ? 1.0 / kPowersOfTen[d] : kPowersOfTen[-d]; }

// Whether v is a whole multiple of 10^-d up to the binary rounding.
bool multipleOfDecimal(double v, int d, double binary) {
    const double m = d >= 0 ? std::round(v * kPowersOfTen[d]) / kPowersOfTen[d]
                            : std::round(v / kPowersOfTen[-d]) * kPowersOfTen[-d];
    return std::fabs(v - m) <= binary;
}

// The coarsest decimal unit 10^-d, d = 0..kFinestDecimal, of which every time is a whole multiple up to the binary
// rounding; 0 when none is (times such as 7/60 of a minute from stamps).
double commonDecimalUnit(const double* t, int n, double binary) {
    for (int d = 0; d <= kFinestDecimal; ++d) {
        bool every = true;
        for (int k = 0; k < n && every; ++k)
            every = multipleOfDecimal(t[k], d, binary);
        if (every)
            return decimalUnit(d);
    }
    return 0.0;
}

// How far the times lie from the single-precision numbers they print, when every time is what a float prints as:
// within half the unit of its own last decimal (the coarsest power of ten it is a multiple of) of the float nearest
// to it. That holds for a float printed to its shortest decimal ("1000000.1" for 1000000.125), to any number of
// significant digits or with six decimals. Negative when some time is no float's print, and when no time shows a
// float's rounding: times that are single-precision numbers exactly (0.25 s samples near 3e6 s, where floats lie
// 0.25 s apart) are as likely exact times as floats, and the float's spacing explains nothing of them.
double distanceFromFloats(const double* t, int n, double binary) {
    double farthest = 0.0;
    bool shown = false; // some time lies off its float: a print of it
    for (int k = 0; k < n; ++k) {
        if (!(std::fabs(t[k]) <= std::numeric_limits<float>::max()))
            return -1.0;
        int d = kCoarsestDecimal;
        while (d < kFinestDecimal && !multipleOfDecimal(t[k], d, binary))
            ++d;
        const double off = std::fabs(t[k] - static_cast<float>(t[k]));
        if (!(off <= 0.5 * decimalUnit(d) + binary))
            return -1.0;
        shown = shown || off > binary;
        farthest = std::fmax(farthest, off);
    }
    return shown ? farthest : -1.0;
}

// How far the writing of the times can have moved them: half the unit of their last decimal; where they are
// single-precision numbers as printed, the float's rounding of the time (half the spacing of single precision at
// the largest time) and the print's rounding of the float on top (half the unit of the last decimal, or as far as a
// shortest print lies from its float). Whole numbers show no decimal at all ("31588" and "31588.0" read alike), so
// they tell nothing of how coarsely they were written: they move no time by the writing, and only the quarter rule
// puts them on a grid. Nor does a tenth or a hundredth that is the clock's own interval (kClockStepInUnits), whatever
// the float or the print did before: every time lies on that unit.
double writingReach(const double* t, int n, double binary, double step) {
    const double unit = commonDecimalUnit(t, n, binary);
    if (unit >= 1.0)
        return 0.0;
    if (unit >= decimalUnit(kClockDecimals) && step < kClockStepInUnits * unit)
        return 0.0;
    const double printed = distanceFromFloats(t, n, binary);
    if (printed < 0.0)
        return 0.5 * unit;
    double largest = 0.0;
    for (int k = 0; k < n; ++k)
        largest = std::fmax(largest, std::fabs(t[k]));
    const auto f = static_cast<float>(largest);
    const double spacing = std::nextafter(f, std::numeric_limits<float>::infinity()) - f;
    return 0.5 * spacing + std::fmax(0.5 * unit, printed);
}

// The step of the even grid t0 + k d nearest to the times: the one whose farthest time lies nearest. The spread of
// the times about a grid of step d, max(t_k - k d) - min(t_k - k d), is convex in d; twice the distance of the
// farthest time from the grid's middle line is that spread. No grid nearer than the one through the first and
// last times takes a step farther from theirs than their spread over n - 1, so the search runs there.
struct EvenGrid {
    double step = 0.0;
    double farthest = 0.0; // the largest distance of a time from the grid
};

EvenGrid nearestEvenGrid(const double* t, int n, double binary) {
    auto spreadAt = [&](double d) {
        double low = t[0], high = t[0];
        for (int k = 1; k < n; ++k) {
            const double off = t[k] - k * d;
            low = std::fmin(low, off);
            high = std::fmax(high, off);
        }
        return high - low;
    };
    const double ends = (t[n - 1] - t[0]) / (n - 1);
    const double reach = spreadAt(ends) / (n - 1);
    double lo = ends - reach, hi = ends + reach;
    // Each pass keeps two thirds of the range of steps, until the steps left move no time by its binary rounding.
    constexpr int kPasses = 200;
    for (int pass = 0; pass < kPasses && lo < hi && (hi - lo) * (n - 1) > binary; ++pass) {
        const double third = (hi - lo) / 3.0;
        if (spreadAt(lo + third) > spreadAt(hi - third))
            lo += third;
        else
            hi -= third;
    }
    EvenGrid g;
    g.step = 0.5 * (lo + hi);
    g.farthest = 0.5 * spreadAt(g.step);
    return g;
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
    // Every interval is integrated over and the resampling divides by it: times must increase strictly.
    for (int k = 1; k < *n; ++k)
        if (!(time[k] > time[k - 1]))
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
    // Uniform sampling: a record is even when its intervals are equal up to the binary rounding of the times
    // (decimal sample times such as 0.1 are not exact in binary, and times summed step by step drift by that much)
    // or its times lie on the grid through the first and last times up to that rounding; such times stay as they
    // are. A record whose times all lie near one even grid is fitted on that grid; any other is uneven.
    const double binary = binaryRounding(time, *n);
    bool intervalsDiffer = false;
    double offTheGrid = 0.0; // the largest distance of a time from the grid through the first and last times
    const double grid = (st.DataT(*n) - st.DataT(1)) / (*n - 1);
    for (int j = 2; j <= *n; ++j) {
        if (j > 2 && std::fabs((st.DataT(j) - st.DataT(j - 1)) - (st.DataT(j - 1) - st.DataT(j - 2))) > binary)
            intervalsDiffer = true;
        offTheGrid = std::fmax(offTheGrid, std::fabs(st.DataT(j) - (st.DataT(1) + (j - 1) * grid)));
    }
    st.GridStep = 0.0;
    if (intervalsDiffer && offTheGrid > binary) {
        const EvenGrid near = nearestEvenGrid(time, *n, binary);
        auto within = [&](double share) { return near.farthest <= share * near.step + binary; };
        if (near.step > 0.0 &&
            (within(kNearAnEvenGrid) ||
             (within(kNearAnEvenGridAsWritten) && near.farthest <= writingReach(time, *n, binary, near.step) + binary)))
            st.GridStep = near.step;
    }
    st.NonUniform = intervalsDiffer && offTheGrid > binary && st.GridStep == 0.0 ? 1 : 0;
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
    // Times near an even grid are put on it from the first time: the fit then integrates the equal intervals it
    // integrates for the same data on exact times. Times even to their binary rounding stay as they are.
    if (st.GridStep > 0.0 && N == st.LoadedCount) {
        const double t1 = st.DataT(1);
        for (int k = 2; k <= N; ++k)
            st.DataT(k) = t1 + (k - 1) * st.GridStep;
    }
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

// Resampling of N rows onto a uniform grid: PV on the straight line between the two measured samples around the
// new time; CO changes at the first grid time after the middle of the measured interval in which it changed, which
// is where the fit on even times places a change (a row's CO counts from the middle of the interval before it).
// On an even grid that is the row itself; elsewhere no change moves by more than half an interval from where the
// measured times put it. The measured times go to OrigTimes.
void FitEngine::resample(int N) {
    auto& T = st.DataT;
    auto& CO = st.DataCO;
    auto& PV = st.DataPV;
    auto& newT = scratch.ResampledT;
    auto& newCO = scratch.ResampledCO;
    auto& newPV = scratch.ResampledPV;
    const double dt = (T(N) - T(1)) / (N - 1);
    newT(1) = T(1);
    newCO(1) = CO(1);
    newPV(1) = PV(1);
    st.SearchIndex = 1;
    int held = 1; // the last row whose interval's middle lies before the grid time
    for (int k = 2; k <= N; ++k) {
        // Each grid time from the first, so the grid does not drift by accumulated rounding.
        const double t = T(1) + (k - 1) * dt;
        newT(k) = t;
        while (held < N && 0.5 * (T(held) + T(held + 1)) < t)
            ++held;
        newCO(k) = CO(held);
        while (st.SearchIndex <= N && !(t < T(st.SearchIndex)))
            ++st.SearchIndex;
        if (st.SearchIndex > N)
            st.SearchIndex = N;
        // Row 1 has no row before it (times that fall before the first sample use the first interval).
        const int i = st.SearchIndex < 2 ? 2 : st.SearchIndex;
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
