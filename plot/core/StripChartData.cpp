/*
 * Keeps a strip chart's samples, labels and axis grouping in fixed arrays that never grow. Readers
 * and writers turn a point number into a storage slot through one mapping, so an append only
 * overwrites the oldest slot and moves the ring's head. Values are stored either finite or as the
 * missing-point mark, which the bounds scan relies on. The curve count has to be set before the
 * axes, whose grouping is checked against it. Nothing here raises the version; callers do that
 * with apply() once a set of changes is complete.
 */
#include "StripChartData.h"

#include "Checked.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace corvane::plot {

namespace {
constexpr double kFloatMax = static_cast<double>(std::numeric_limits<float>::max());

// An index outside its store stops a checked build; otherwise it is held inside the store.
int checkedIndex(int i, int count, const char* what) {
    // With 751 points, index 751 is held at 750 and -1 at 0 when the build is unchecked.
    if (i >= 0 && i < count)
        return i;
    if constexpr (kChecked)
        checkedFailure("index out of bounds", what, i);
    return std::clamp(i, 0, count - 1);
}
} // namespace

float toStripValue(double v) {
    // The range test comes before the cast because converting a double beyond the float range is
    // undefined in C++.
    if (!std::isfinite(v) || std::fabs(v) > kFloatMax)
        return kNullDataSingle;
    return static_cast<float>(v);
}

float roundToSingle(double v) {
    if (std::isnan(v))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(v) > kFloatMax)
        return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

StripChartData::StripChartData() {
    // The label lengths start at zero, so resetData() is needed to give each point its "0" text.
    colors_.fill(Rgb{255, 255, 255});
    resetData();
}

void StripChartData::setSubsets(int n) { subsets_ = std::clamp(n, 1, kMaxSubsets); }

void StripChartData::setPointsToGraph(int n) { pointsToGraph_ = std::clamp(n, 1, kStripPoints); }

bool StripChartData::setAxes(const int* subsetsPerAxis, const double* proportions, int axisCount) {
    if (axisCount < 1 || axisCount > kMaxAxes)
        return false;
    int total = 0;
    for (int k = 0; k < axisCount; ++k) {
        // Every check runs before the first member is written, so a refused layout leaves the old
        // one whole.
        if (subsetsPerAxis[k] < 1 || !std::isfinite(proportions[k]) || proportions[k] <= 0)
            return false;
        total += subsetsPerAxis[k];
    }
    if (total != subsets_)
        return false;
    axisCount_ = axisCount;
    for (int k = 0; k < kMaxAxes; ++k) {
        // Unused axes are zeroed and so report no curves.
        axisSubsets_[k] = k < axisCount ? subsetsPerAxis[k] : 0;
        axisProportion_[k] = k < axisCount ? proportions[k] : 0.0;
    }
    return true;
}

int StripChartData::axisFirstSubset(int axis) const {
    const int k = checkedAxis(axis);
    int first = 0;
    for (int i = 0; i < k; ++i)
        first += axisSubsets_[i];
    return first;
}

int StripChartData::axisSubsetCount(int axis) const { return axisSubsets_[checkedAxis(axis)]; }

double StripChartData::axisProportion(int axis) const { return axisProportion_[checkedAxis(axis)]; }

int StripChartData::axisOfSubset(int subset) const {
    const int s = checkedSubset(subset);
    int first = 0;
    for (int k = 0; k < axisCount_; ++k) {
        // With axes of 2, 3 and 1 curves, curve 4 passes the first sum 2 and stops at 5, giving
        // axis 1. A curve beyond the grouped ones falls to the last axis.
        first += axisSubsets_[k];
        if (s < first)
            return k;
    }
    return axisCount_ - 1;
}

void StripChartData::setManualRangeY(int axis, double minY, double maxY) {
    const int k = checkedAxis(axis);
    if (!std::isfinite(minY) || !std::isfinite(maxY))
        return;
    minY_[k] = minY;
    maxY_[k] = maxY;
}

double StripChartData::manualMinY(int axis) const { return minY_[checkedAxis(axis)]; }
double StripChartData::manualMaxY(int axis) const { return maxY_[checkedAxis(axis)]; }

void StripChartData::resetData() {
    for (auto& row : values_)
        row.fill(0.0f);
    // Only the first character is rewritten; the length of 1 set below hides whatever older text
    // follows it.
    for (auto& l : labels_)
        l[0] = '0';
    labelLengths_.fill(1);
    head_ = 0;
    appendCount_ = 0;
}

int StripChartData::physical(int point) const {
    // Both terms are below 751, so one subtraction is enough to wrap: head 700 and point 100 give
    // 800, which is slot 49.
    const int p = head_ + checkedPoint(point);
    return p >= kStripPoints ? p - kStripPoints : p;
}

float StripChartData::y(int subset, int point) const {
    return values_[static_cast<std::size_t>(checkedSubset(subset))][static_cast<std::size_t>(physical(point))];
}

void StripChartData::setY(int subset, int point, double v) {
    values_[static_cast<std::size_t>(checkedSubset(subset))][static_cast<std::size_t>(physical(point))] =
        toStripValue(v);
}

bool StripChartData::valueBounds(int subset, int first, float& minValue, float& maxValue) const {
    const auto& v = values_[static_cast<std::size_t>(checkedSubset(subset))];
    // The stretch is at most two runs of the ring's storage.
    const int begin = physical(first);
    const int count = kStripPoints - checkedPoint(first);
    // With head 700 and first 0, the runs are slots 700 to 750 (51 values) and 0 to 699 (700
    // values). Without a wrap the second run is empty.
    const int run1 = std::min(count, kStripPoints - begin);
    bool any = false;
    float mn = 0.0f, mx = 0.0f;
    auto scan = [&](int from, int n) {
        for (int i = from; i < from + n; ++i) {
            const float x = v[static_cast<std::size_t>(i)];
            if (x == kNullDataSingle)
                continue;
            if (!any) {
                mn = mx = x;
                any = true;
            } else {
                mn = std::min(mn, x);
                mx = std::max(mx, x);
            }
        }
    };
    scan(begin, run1);
    scan(0, count - run1);
    // Both limits come back as 0 when only gaps were found.
    minValue = mn;
    maxValue = mx;
    return any;
}

std::string_view StripChartData::label(int point) const {
    const auto p = static_cast<std::size_t>(physical(point));
    // The view points into the ring, so its text changes once this slot is relabelled, reset or
    // reused by an append.
    return {labels_[p].data(), labelLengths_[p]};
}

void StripChartData::setLabel(int point, std::string_view text) {
    const auto p = static_cast<std::size_t>(physical(point));
    const std::size_t n = std::min<std::size_t>(text.size(), kLabelCapacity);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (n > 0)
        std::memcpy(labels_[p].data(), text.data(), n);
    labelLengths_[p] = static_cast<std::uint8_t>(n);
}

void StripChartData::append(std::string_view label, const float* values) {
    // The slot of the oldest point takes the new one, which becomes point 750.
    const auto slot = static_cast<std::size_t>(head_);
    // Rows of curves past the present count keep what the slot held before.
    for (int s = 0; s < subsets_; ++s) {
        const float v = values[s];
        values_[static_cast<std::size_t>(s)][slot] = std::isfinite(v) ? v : kNullDataSingle;
    }
    const std::size_t n = std::min<std::size_t>(label.size(), kLabelCapacity);
    if (n > 0)
        std::memcpy(labels_[slot].data(), label.data(), n);
    labelLengths_[slot] = static_cast<std::uint8_t>(n);
    // Moving the head last makes the written slot the newest: from head 10 it becomes 11, and
    // point 750 maps to 761 - 751 = 10.
    head_ = head_ + 1 == kStripPoints ? 0 : head_ + 1;
    ++appendCount_;
}

void StripChartData::setSubsetColor(int subset, Rgb c) { colors_[static_cast<std::size_t>(checkedSubset(subset))] = c; }
Rgb StripChartData::subsetColor(int subset) const { return colors_[static_cast<std::size_t>(checkedSubset(subset))]; }
void StripChartData::setSubsetLineType(int subset, int type) {
    lineTypes_[static_cast<std::size_t>(checkedSubset(subset))] = type;
}
int StripChartData::subsetLineType(int subset) const {
    return lineTypes_[static_cast<std::size_t>(checkedSubset(subset))];
}

// The limit is the array's capacity, not the present curve count, so a curve's look can be set
// before the curve is in use.
int StripChartData::checkedSubset(int subset) const { return checkedIndex(subset, kMaxSubsets, "StripChart subset"); }
int StripChartData::checkedAxis(int axis) const { return checkedIndex(axis, kMaxAxes, "StripChart axis"); }
int StripChartData::checkedPoint(int point) const { return checkedIndex(point, kStripPoints, "StripChart point"); }

} // namespace corvane::plot
