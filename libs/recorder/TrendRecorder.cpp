// The run history of the simulation that is running now. One ring for the whole program run; the library
// stores what it is given and does not interpret the channels.
#include "CorvRecord.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int RingCapacity = 15000;
constexpr int Channels = 12;
constexpr int Rows = 3750; // points per curve: the slots whose number is a multiple of 4
constexpr int Curves = 8;

struct TrendRing {
    int RingCounter = 0;                             // slot of the newest record; 0 before the first record
    std::array<double, RingCapacity + 1> TimeRing{}; // slots 1 .. 15000
    std::array<std::array<float, RingCapacity + 1>, Channels> ChannelRing{}; // channel c - 1, slots 1 .. 15000
};

TrendRing& ring() {
    static TrendRing r;
    return r;
}

// A Double rounded to the nearest Single. Values beyond the Single range keep to its largest value and a value
// that is not a number is taken as 0, so nothing that is not a finite number enters the ring or the plot arrays.
float toSingle(double v) {
    if (std::isnan(v))
        return 0.0f;
    constexpr double maxSingle = std::numeric_limits<float>::max();
    if (v > maxSingle)
        return std::numeric_limits<float>::max();
    if (v < -maxSingle)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

enum class XValue { MinutesFromNow, TimeFromNow, StoredTime };

// The walk shared by the four readers: from the newest slot backwards over the whole ring, taking the slots
// whose number is a multiple of 4 into rows 3750, 3749, ... 1.
void extract(const std::array<int, Curves>& channels, XValue xKind, double T0, double TNow, double Dt, float* X,
             float* Y) {
    const TrendRing& r = ring();
    // Before the first record the ring is all zero; the walk then starts at the top slot.
    int k = r.RingCounter >= 1 && r.RingCounter <= RingCapacity ? r.RingCounter : RingCapacity;
    int j = Rows;
    double t = TNow;
    while (j > 0) {
        if (k % 4 == 0) {
            float x = 0.0f;
            switch (xKind) {
            case XValue::MinutesFromNow:
                x = toSingle(t / 60.0);
                break;
            case XValue::TimeFromNow:
                x = toSingle(t);
                break;
            case XValue::StoredTime:
                x = toSingle(r.TimeRing[static_cast<std::size_t>(k)] - T0);
                break;
            }
            for (int c = 0; c < Curves; ++c) {
                const int pos = (j - 1) + Rows * c;
                X[pos] = x;
                Y[pos] = r.ChannelRing[static_cast<std::size_t>(channels[static_cast<std::size_t>(c)] - 1)]
                                      [static_cast<std::size_t>(k)];
            }
            --j;
            t -= 4.0 * Dt;
        }
        --k;
        if (k < 1)
            k = RingCapacity;
    }
}

constexpr std::array<int, Curves> DataChannels{1, 2, 5, 3, 4, 6, 7, 8};
constexpr std::array<int, Curves> FurnaceChannels{1, 2, 3, 4, 10, 11, 12, 7};

} // namespace

extern "C" {

void RECENT(double* Time, double* V1, double* V2, double* V3, double* V4, double* V5, double* V6, double* V7,
            double* V8, double* V9, double* V10, double* V11, double* V12) noexcept {
    try {
        const std::array<double*, Channels> v{V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12};
        if (!Time)
            return;
        for (double* p : v)
            if (!p)
                return;
        TrendRing& r = ring();
        r.RingCounter = r.RingCounter + 1;
        if (r.RingCounter > RingCapacity || r.RingCounter < 1)
            r.RingCounter = 1;
        const auto k = static_cast<std::size_t>(r.RingCounter);
        r.TimeRing[k] = std::isfinite(*Time) ? *Time : 0.0;
        for (std::size_t c = 0; c < Channels; ++c)
            r.ChannelRing[c][k] = toSingle(*v[c]);
    } catch (...) {
    }
}

void XYDATA(double* TNow, double* Dt, float* X, float* Y) noexcept {
    try {
        if (TNow && Dt && X && Y)
            extract(DataChannels, XValue::MinutesFromNow, 0.0, *TNow, *Dt, X, Y);
    } catch (...) {
    }
}

void XYFURN(double* TNow, double* Dt, float* X, float* Y) noexcept {
    try {
        if (TNow && Dt && X && Y)
            extract(FurnaceChannels, XValue::MinutesFromNow, 0.0, *TNow, *Dt, X, Y);
    } catch (...) {
    }
}

void XYDIST(double* TNow, double* Dt, float* X, float* Y) noexcept {
    try {
        if (TNow && Dt && X && Y)
            extract(DataChannels, XValue::TimeFromNow, 0.0, *TNow, *Dt, X, Y);
    } catch (...) {
    }
}

void XYDAP(double* T0, double* TNow, double* Dt, float* X, float* Y) noexcept {
    try {
        if (T0 && TNow && Dt && X && Y)
            extract(DataChannels, XValue::StoredTime, *T0, *TNow, *Dt, X, Y);
    } catch (...) {
    }
}

} // extern "C"
