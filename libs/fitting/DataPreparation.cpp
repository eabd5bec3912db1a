// Model selection, data loading and the preparation of the data for a fit.
#include "Convert.h"
#include "CorvTools.h"
#include "FitEngine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <system_error>
#include <vector>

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

// The unit of the last decimal the times were written with: the coarsest power of ten from 1 down of which every
// time is a whole multiple (up to the binary rounding). 0 when the times carry more decimals than their binary
// rounding can tell apart, which is the case of times computed rather than written.
double writtenUnit(const double* t, int n, double binary) {
    for (double unit = 1.0; unit > 2.0 * binary; unit /= 10.0) {
        // One decimal less each pass; the unit itself need not be exact: the test allows the binary rounding.
        bool onTheUnit = true;
        for (int k = 0; k < n && onTheUnit; ++k)
            onTheUnit = std::fabs(t[k] - std::nearbyint(t[k] / unit) * unit) <= binary;
        if (onTheUnit)
            return unit;
    }
    return 0.0;
}

// How far the times may lie from where a uniform grid puts them for a record read as a whole: the binary
// rounding of the times and, where it is well under the mean interval (at most a twentieth), the finest unit the
// times were written to. A time written to the unit u lies within u/2 of its true value and the grid through the
// first and last written times within u/2 of the true grid, so a time within u of that grid is on it. The
// resampling of uneven records matches grid times to measured times by this allowance.
double timeTolerance(const double* t, int n) {
    constexpr double kWellUnderAnInterval = 1.0 / 20.0;
    const double binary = binaryRounding(t, n);
    const double unit = writtenUnit(t, n, binary);
    const double meanInterval = std::fabs(t[n - 1] - t[0]) / (n - 1);
    return unit <= kWellUnderAnInterval * meanInterval ? std::fmax(binary, unit + binary) : binary;
}

// How one time was written, as far as its value tells: the rounding of its last decimal (half a unit of the last
// digit of the shortest decimal that reads back as the value) and, for a value a single-precision float can have
// written (the float itself, or the float nearest the value written to as many significant digits, nine at most),
// the float's own spacing. A value whose last digit a float of its size cannot reach ("10000012.3": floats there
// are whole numbers) was not written from a float. A whole number shows no decimal of its own: a written "1.000"
// reads as 1, so it takes the rounding of the times around it.
struct Writing {
    bool whole = false;
    int lastDigit = 0; // the power of ten of the last digit shown
    int decade = 0;    // the power of ten of the first digit
    double magnitude = 0.0;
    double decimal = 0.0; // half a unit of the last digit
    double asFloat = 0.0; // the float's spacing there, when a float can have written the value
};

Writing writingOf(double t) {
    constexpr int kFloatDigits = 9; // a float written to its shortest decimal needs at most nine digits
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, t, std::chars_format::scientific);
    int digits = 0, exponent = 0;
    const char* c = text;
    for (; c != written.ptr && *c != 'e'; ++c)
        digits += (*c >= '0' && *c <= '9') ? 1 : 0;
    if (c != written.ptr)
        std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), written.ptr, exponent);
    Writing w;
    w.lastDigit = exponent - (digits - 1);
    w.decade = exponent;
    w.whole = w.lastDigit >= 0;
    if (w.whole)
        return w;
    w.magnitude = std::fabs(t);
    w.decimal = 0.5 * std::pow(10.0, w.lastDigit);
    const auto f = static_cast<float>(t);
    if (!std::isfinite(f))
        return w;
    bool floatWrites = static_cast<double>(f) == t;
    if (!floatWrites && digits <= kFloatDigits) {
        char asFloat[64];
        const auto end = std::to_chars(asFloat, asFloat + sizeof asFloat, static_cast<double>(f),
                                       std::chars_format::scientific, digits - 1);
        double readBack = 0.0;
        floatWrites = std::from_chars(asFloat, end.ptr, readBack).ec == std::errc() && readBack == t;
    }
    if (floatWrites) {
        const double up = static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity())) - f;
        const double down = f - static_cast<double>(std::nextafter(f, -std::numeric_limits<float>::infinity()));
        w.asFloat = std::fmax(up, down);
    }
    return w;
}

// The rounding of a time a float wrote, given the rounding of its print. A print whose last digit tells the float
// from its neighbours (half a unit of that digit no more than half their spacing: the float's shortest decimal,
// nine digits) lies within half a spacing of the float, and the float within half a spacing of the time it
// rounded: the float's spacing covers both. A float printed to fewer digits than that (seven significant digits
// of a float whose shortest decimal takes eight or nine: "0.03333334" for 2 s in minutes) shares its print with
// the floats around it, so both roundings add: the print's, and half the spacing of the coarsest float that prints
// alike (floats grow coarser with size: the one at the value's size plus the print's rounding).
double floatRounding(const Writing& w, double print) {
    if (!(print > 0.5 * w.asFloat))
        return w.asFloat;
    const auto widest = static_cast<float>(w.magnitude + print);
    const double spacing = static_cast<double>(std::nextafter(widest, std::numeric_limits<float>::infinity())) - widest;
    return std::isfinite(spacing) ? std::fmax(w.asFloat, print + 0.5 * spacing) : w.asFloat;
}

// The rounding of one time as the record writes it: `band`, how far the time may lie from its true value, and
// `lastDigit`, the share of it that is half a unit of the last decimal written (the rest is a float's spacing).
struct TimeRounding {
    double band = 0.0;
    double lastDigit = 0.0;
};

// The digits a record shows around each time: for each time, the nearest time before it (or after it) that shows
// a finer last digit than the time itself; -1 where there is none. Whole numbers show no digit of their own and
// count as coarser than any decimal.
std::vector<int> nearestFinerDigits(const std::vector<Writing>& w, bool before) {
    const int n = static_cast<int>(w.size());
    std::vector<int> nearest(w.size(), -1);
    std::map<int, int> lastSeen; // the last digit shown -> the nearest time that shows it
    for (int i = 0; i < n; ++i) {
        const int k = before ? i : n - 1 - i;
        const Writing& wk = w[static_cast<std::size_t>(k)];
        int best = -1;
        for (const auto& [digit, at] : lastSeen) {
            if (!wk.whole && digit >= wk.lastDigit)
                break;
            if (best < 0 || std::abs(at - k) < std::abs(best - k))
                best = at;
        }
        nearest[static_cast<std::size_t>(k)] = best;
        if (!wk.whole)
            lastSeen[wk.lastDigit] = k;
    }
    return nearest;
}

// The rounding of how each time was written, kept under half the mean interval d: a decimal writing no coarser
// than half the largest power of ten below d, and any writing no more than 0.49 of d (a float's spacing need not
// be a power of ten: floats of times near 1e6 s lie 0.0625 s apart, under half of a 0.1 s interval). A float's
// rounding counts only in a record every decimal time of which a float can have written. A writing
// that rounds by nearly half an interval cannot tell rounding from a missing sample: with one sample of 300
// missing the mean interval is a 299th longer, and times written to the unit of the interval (0.1 s samples
// written "0.10", which reads as 0.1) lie within half a unit of that longer grid.
// A written time shows no trailing zeros: "2.50" and "12.0" read as 2.5 and 12. So a time that shows a coarser last
// digit than the times around it (a whole number among decimal times, "2.5" among times to 0.01 s) was written
// to their digit: it takes the coarser rounding of the nearest times before and after it that show a finer digit,
// however many times lie between (a clock of 1.0002 s written to 0.1 s reads 0, 1, 2 ... for 250 rows), where that
// is finer than its own. A record of whole numbers shows no rounding at all and is taken as written.
std::vector<TimeRounding> writtenRoundings(const double* t, int n, double d) {
    constexpr double kUnderHalfAnInterval = 0.49;
    double unitUnderInterval = std::pow(10.0, std::floor(std::log10(d)));
    if (!(unitUnderInterval < d))
        unitUnderInterval /= 10.0;
    const double largest = kUnderHalfAnInterval * d;
    const double largestDecimal = std::fmin(0.5 * unitUnderInterval, largest);
    std::vector<Writing> w(static_cast<std::size_t>(n));
    bool fromFloats = true; // every time that shows a decimal can be a float's writing
    for (int k = 0; k < n; ++k) {
        w[static_cast<std::size_t>(k)] = writingOf(t[k]);
        fromFloats =
            fromFloats && (w[static_cast<std::size_t>(k)].whole || w[static_cast<std::size_t>(k)].asFloat > 0.0);
    }
    const std::vector<int> finerBefore = nearestFinerDigits(w, true);
    const std::vector<int> finerAfter = nearestFinerDigits(w, false);
    auto printOf = [&](int k) { return std::fmin(w[static_cast<std::size_t>(k)].decimal, largestDecimal); };
    std::vector<TimeRounding> rounding(static_cast<std::size_t>(n));
    // Times that show a decimal first, the whole numbers then from them.
    for (int k = 0; k < n; ++k) {
        const Writing& wk = w[static_cast<std::size_t>(k)];
        if (wk.whole)
            continue;
        const int before = finerBefore[static_cast<std::size_t>(k)];
        const int after = finerAfter[static_cast<std::size_t>(k)];
        // A time of a smaller size shows as many digits as this one to a finer last digit (six significant
        // digits: "9.99999" before "10.0001"): its digit counts as many places coarser here.
        auto printAround = [&](int j) {
            if (j < 0)
                return 0.0;
            const int places = std::max(0, wk.decade - w[static_cast<std::size_t>(j)].decade);
            return std::fmin(printOf(j) * std::pow(10.0, places), largestDecimal);
        };
        double print = printOf(k);
        if (before >= 0 || after >= 0)
            print = std::fmin(print, std::fmax(printAround(before), printAround(after)));
        TimeRounding& r = rounding[static_cast<std::size_t>(k)];
        r.lastDigit = print;
        r.band = fromFloats ? std::fmax(print, std::fmin(floatRounding(wk, print), largest)) : print;
    }
    for (int k = 0; k < n; ++k) {
        if (!w[static_cast<std::size_t>(k)].whole)
            continue;
        TimeRounding& r = rounding[static_cast<std::size_t>(k)];
        for (const int around : {finerBefore[static_cast<std::size_t>(k)], finerAfter[static_cast<std::size_t>(k)]})
            if (around >= 0) {
                r.lastDigit = std::fmax(r.lastDigit, rounding[static_cast<std::size_t>(around)].lastDigit);
                r.band = std::fmax(r.band, rounding[static_cast<std::size_t>(around)].band);
            }
    }
    return rounding;
}

// The grids a + k d that pass within a band of each time at the step d where they have the most room: offsets
// from `bottom` to `top`, `slack` = top - bottom (negative when none passes at any step). The slack of a step, the
// lowest top of the bands less the highest bottom once the grid's k d is taken off every time, is a concave
// function of d; it is searched over the steps the first and last bands allow, and the search stops at a step
// with more than `enough` slack.
struct GridSlice {
    double step = 0.0, bottom = 0.0, top = 0.0, slack = -1.0;
};

GridSlice widestGrids(const double* t, int n, const std::vector<double>& band, double binary, double enough) {
    auto sliceAt = [&](double step) {
        GridSlice g;
        g.step = step;
        g.top = std::numeric_limits<double>::infinity();
        g.bottom = -g.top;
        for (int k = 0; k < n; ++k) { // finite values: plain comparisons
            const double off = t[k] - k * step;
            g.top = std::min(g.top, off + band[static_cast<std::size_t>(k)]);
            g.bottom = std::max(g.bottom, off - band[static_cast<std::size_t>(k)]);
        }
        g.slack = g.top - g.bottom;
        return g;
    };
    double lo = (t[n - 1] - band.back() - (t[0] + band.front())) / (n - 1);
    double hi = (t[n - 1] + band.back() - (t[0] - band.front())) / (n - 1);
    // Each pass keeps two thirds of the range of steps, until the steps left move no time by its binary rounding.
    constexpr int kPasses = 200;
    for (int pass = 0; pass < kPasses && lo < hi && (hi - lo) * (n - 1) > binary; ++pass) {
        const double third = (hi - lo) / 3.0;
        const GridSlice g1 = sliceAt(lo + third), g2 = sliceAt(hi - third);
        if (g1.slack > enough)
            return g1;
        if (g2.slack > enough)
            return g2;
        if (g1.slack < g2.slack)
            lo += third;
        else
            hi -= third;
    }
    return sliceAt(0.5 * (lo + hi));
}

// A record that is a uniform grid up to how its times were written: one grid passes within the rounding of every
// time's own writing (and the binary rounding). The grid is not taken through the first and last times as
// written, since those carry their own rounding.
// A grid that meets the times only at the very edges of their decimals' rounding makes every time an exact tie of
// its last digit, rounded now up, now down: that is the mark of times moved by a unit of their last digit ("0 1 2
// 3 4 5.1 6" for 1 s samples, "2.55" among 0.5 s samples to 0.01 s), not of a grid. A grid that meets ties meets
// them at some times only and lies on the others (a 0.25 s grid written to one decimal ties at every other time),
// so a grid passes that lies inside the last decimal's rounding of at least one time. Where only a float's spacing
// brings the grid to the times, its print's ties tell nothing.
bool onTheGridAsWritten(const double* t, int n, double binary) {
    const double d = (t[n - 1] - t[0]) / (n - 1);
    if (!(d > 0.0) || !std::isfinite(d))
        return false;
    const std::vector<TimeRounding> rounding = writtenRoundings(t, n, d);
    std::vector<double> band(static_cast<std::size_t>(n)), lastDigitBand(static_cast<std::size_t>(n));
    double floatShare = 0.0; // the largest share of a band that a float's spacing adds to its print's rounding
    for (int k = 0; k < n; ++k) {
        const TimeRounding& r = rounding[static_cast<std::size_t>(k)];
        band[static_cast<std::size_t>(k)] = r.band + binary;
        lastDigitBand[static_cast<std::size_t>(k)] = r.lastDigit + binary;
        floatShare = std::fmax(floatShare, r.band - r.lastDigit);
    }
    const double tie = 4.0 * binary; // how close to the edge of its rounding a tie lies
    // Grids with room to spare inside the floats' spacing lie inside every time's last decimal.
    const double roomInsideTheDecimals = 2.0 * (floatShare + tie);
    const GridSlice any = widestGrids(t, n, band, binary, roomInsideTheDecimals);
    if (!(any.slack >= 0.0))
        return false;
    if (any.slack > roomInsideTheDecimals)
        return true;
    const GridSlice decimals = floatShare > 0.0 ? widestGrids(t, n, lastDigitBand, binary, 2.0 * tie) : any;
    // No grid within the decimals' rounding alone, or one with room inside it: no tie decides.
    if (!(decimals.slack >= 0.0) || decimals.slack > 2.0 * tie)
        return true;
    for (int k = 0; k < n; ++k) {
        const double lastDigit = rounding[static_cast<std::size_t>(k)].lastDigit;
        const double nearest = std::clamp(t[k], decimals.bottom + k * decimals.step, decimals.top + k * decimals.step);
        if (!(lastDigit > tie) || std::fabs(t[k] - nearest) < lastDigit - tie)
            return true;
    }
    return false;
}

// Resampling takes a grid time that falls short of a measured time by the rounding of the times for that time.
// A millionth of the interval is allowed at least, for clocks that count in ticks (100 ns) and so write times
// whose last decimals are not rounding of a uniform grid.
constexpr double kClockTicks = 1e-6;

double gridMatchTolerance(double roundingOfTimes, double d) {
    return std::fmax(roundingOfTimes, kClockTicks * std::fabs(d));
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
    // Uniform sampling: the record is uneven when an interval differs from the one before it by more than the
    // binary rounding of the times (decimal sample times such as 0.1 are not exact in binary, and times summed
    // step by step drift by that much) and also a time lies off the grid through the first and last times by more
    // than the rounding of how the times were written (minutes or hours to a few decimals, six significant
    // digits or single-precision floats miss it by their last digit).
    const double binary = binaryRounding(time, *n);
    st.TimeTolerance = timeTolerance(time, *n);
    bool intervalsDiffer = false;
    double offTheGrid = 0.0; // the largest distance of a time from the grid
    const double grid = (st.DataT(*n) - st.DataT(1)) / (*n - 1);
    for (int j = 2; j <= *n; ++j) {
        if (j > 2 && std::fabs((st.DataT(j) - st.DataT(j - 1)) - (st.DataT(j - 1) - st.DataT(j - 2))) > binary)
            intervalsDiffer = true;
        offTheGrid = std::fmax(offTheGrid, std::fabs(st.DataT(j) - (st.DataT(1) + (j - 1) * grid)));
    }
    st.NonUniform = intervalsDiffer && offTheGrid > st.TimeTolerance && !onTheGridAsWritten(time, *n, binary) ? 1 : 0;
    // Uniform only by the rounding of how the times were written: the preparation puts them on the grid.
    st.OnGridByRounding = st.NonUniform == 0 && intervalsDiffer && offTheGrid > binary;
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
    // Times that lie on the uniform grid only up to the rounding of how they were written (minutes or hours to a
    // few decimals) are put on the grid through the first and last times: the fit then integrates the equal
    // intervals it integrates for the same data written exactly. Times exact to their binary rounding stay.
    if (st.OnGridByRounding && N == st.LoadedCount) {
        const double t1 = st.DataT(1), grid = (st.DataT(N) - t1) / (N - 1);
        for (int k = 2; k < N; ++k)
            st.DataT(k) = t1 + (k - 1) * grid;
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
    const double tolerance = gridMatchTolerance(st.TimeTolerance, dt);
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
