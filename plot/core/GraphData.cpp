/*
 * Curves live in two flat arrays, one for X and one for Y, laid out curve after curve, so one
 * offset finds a value in both. setSize() fixes the layout and zeroes the values; point and block
 * writes then fill it. Each write of points takes a fresh data stamp, while setters of labels,
 * colours and axes take none and rely on apply() to announce them. Subset, point and axis numbers
 * used as array positions are first held in range by checkedIndex().
 */
#include "GraphData.h"

#include "Checked.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace corvane::plot {

namespace {
// An index outside its store stops a checked build; otherwise it is held inside the store.
int checkedIndex(int i, int count, const char* what) {
    if (i >= 0 && i < count)
        return i;
    if constexpr (kChecked)
        checkedFailure("index out of bounds", what, i);
    // Index 9 in a store of 8 becomes 7, and -2 becomes 0. The inner max keeps the upper bound
    // from falling below the lower one when count is 0, which std::clamp does not allow.
    return std::clamp(i, 0, std::max(0, count - 1));
}
} // namespace

GraphData::GraphData() {
    // Room for the full limit is taken once, so setSize(), which never asks for more than
    // kGraphMaxValues, refills the stores of a graph built here without reallocating.
    x_.reserve(kGraphMaxValues);
    y_.reserve(kGraphMaxValues);
    colors_.fill(Rgb{255, 255, 255});
    // The axis arrays start as zeros; without this call axisOfSubset() would answer -1 for every
    // subset.
    setSingleAxis();
}

float GraphData::finite(float v) { return std::isfinite(v) ? v : 0.0f; }
double GraphData::finite(double v) { return std::isfinite(v) ? v : 0.0; }

std::uint64_t GraphData::nextStamp() {
    static std::atomic<std::uint64_t> stamp{0};
    // Only uniqueness matters, not ordering against other memory, so relaxed order is enough.
    // Adding 1 makes the first stamp 1.
    return stamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

void GraphData::setSize(int subsets, int points) {
    subsets_ = std::clamp(subsets, 0, kGraphMaxSubsets);
    points_ = std::max(0, points);
    // The test also guards the division. Eight subsets allow 30000 / 8 = 3750 points each; seven
    // allow 4285, as the division rounds down.
    if (subsets_ > 0)
        points_ = std::min(points_, kGraphMaxValues / subsets_);
    const auto n = static_cast<std::size_t>(subsets_) * static_cast<std::size_t>(points_);
    x_.assign(n, 0.0f);
    y_.assign(n, 0.0f);
    dataVersion_ = nextStamp();
}

int GraphData::index(int subset, int point) const {
    const int s = checkedIndex(subset, subsets_, "GraphData subset");
    const int p = checkedIndex(point, points_, "GraphData point");
    // With 100 points per curve, subset 2 and point 5 give 2 * 100 + 5 = 205.
    return s * points_ + p;
}

// Only the subset is checked, not a point, so the offset is also defined for a graph without
// points, where it is 0.
std::ptrdiff_t GraphData::curveStart(int subset) const {
    return static_cast<std::ptrdiff_t>(checkedIndex(subset, subsets_, "GraphData subset")) * points_;
}

void GraphData::setXBlock(const double* block, int count) {
    // A negative count copies nothing and a count beyond the store is cut to it; values past n
    // keep what they held.
    const int n = std::clamp(count, 0, static_cast<int>(x_.size()));
    for (int i = 0; i < n; ++i)
        x_[static_cast<std::size_t>(i)] = finite(block[i]);
    dataVersion_ = nextStamp();
}

void GraphData::setYBlock(const float* block, int count) {
    const int n = std::clamp(count, 0, static_cast<int>(y_.size()));
    for (int i = 0; i < n; ++i)
        y_[static_cast<std::size_t>(i)] = finite(block[i]);
    dataVersion_ = nextStamp();
}

// The limit is kGraphMaxSubsets rather than subsets_, so labels, colours and line types can be set
// before setSize() gives the curves.
void GraphData::setSubsetLabel(int subset, std::string text) {
    labels_[static_cast<std::size_t>(checkedIndex(subset, kGraphMaxSubsets, "GraphData label"))] = std::move(text);
}
const std::string& GraphData::subsetLabel(int subset) const {
    return labels_[static_cast<std::size_t>(checkedIndex(subset, kGraphMaxSubsets, "GraphData label"))];
}
void GraphData::setSubsetColor(int subset, Rgb c) {
    colors_[static_cast<std::size_t>(checkedIndex(subset, kGraphMaxSubsets, "GraphData colour"))] = c;
}
Rgb GraphData::subsetColor(int subset) const {
    return colors_[static_cast<std::size_t>(checkedIndex(subset, kGraphMaxSubsets, "GraphData colour"))];
}
void GraphData::setSubsetLineType(int subset, int type) {
    lineTypes_[static_cast<std::size_t>(checkedIndex(subset, kGraphMaxSubsets, "GraphData line type"))] = type;
}
int GraphData::subsetLineType(int subset) const {
    return lineTypes_[static_cast<std::size_t>(checkedIndex(subset, kGraphMaxSubsets, "GraphData line type"))];
}

bool GraphData::setAxes(const int* subsetsPerAxis, const double* proportions, int axisCount) {
    if (axisCount < 1 || axisCount > kGraphMaxAxes)
        return false;
    // Every entry is tested before the first write, which is what lets a refusal leave the old
    // layout whole. The shares need not add up to 1.
    for (int k = 0; k < axisCount; ++k)
        if (subsetsPerAxis[k] < 1 || !std::isfinite(proportions[k]) || proportions[k] <= 0)
            return false;
    axisCount_ = axisCount;
    // Slots past axisCount are zeroed too, so no count or share of an earlier, longer layout stays
    // behind.
    for (int k = 0; k < kGraphMaxAxes; ++k) {
        axisSubsets_[static_cast<std::size_t>(k)] = k < axisCount ? subsetsPerAxis[k] : 0;
        axisShare_[static_cast<std::size_t>(k)] = k < axisCount ? proportions[k] : 0.0;
    }
    return true;
}

void GraphData::setSingleAxis() {
    const int all = kGraphMaxSubsets;
    const double share = 1.0;
    setAxes(&all, &share, 1);
}

// The limit is the array size, not axisCount_, so callers may write settings for axes that are not
// in use, as AutoRescaleYAxes() does.
int GraphData::checkedAxis(int axis) const { return checkedIndex(axis, kGraphMaxAxes, "GraphData axis"); }

// Adds up the counts of the axes above: with counts 2, 1, 2, axis 2 starts at subset 3.
int GraphData::axisFirstSubset(int axis) const {
    const int k = checkedAxis(axis);
    int first = 0;
    for (int i = 0; i < k; ++i)
        first += axisSubsets_[static_cast<std::size_t>(i)];
    return first;
}

int GraphData::axisSubsetCount(int axis) const { return axisSubsets_[static_cast<std::size_t>(checkedAxis(axis))]; }

double GraphData::axisProportion(int axis) const { return axisShare_[static_cast<std::size_t>(checkedAxis(axis))]; }

void GraphData::setAxisProportion(int axis, double share) {
    if (std::isfinite(share) && share > 0)
        axisShare_[static_cast<std::size_t>(checkedAxis(axis))] = share;
}

// Compares the subset with a running end. Counts 2, 1, 2 give ends 2, 3, 5, so subset 2 lies on
// axis 1 and subset 5 on none.
int GraphData::axisOfSubset(int subset) const {
    int end = 0;
    for (int k = 0; k < axisCount_; ++k) {
        end += axisSubsets_[static_cast<std::size_t>(k)];
        if (subset < end)
            return k;
    }
    return -1;
}

GraphAxis& GraphData::yAxis(int axis) { return y_axes_[static_cast<std::size_t>(checkedAxis(axis))]; }
const GraphAxis& GraphData::yAxis(int axis) const { return y_axes_[static_cast<std::size_t>(checkedAxis(axis))]; }

bool GraphData::isShown(int subset) const {
    if (shownSubsets.empty())
        return true;
    return std::find(shownSubsets.begin(), shownSubsets.end(), subset) != shownSubsets.end();
}

// Only the flags and zoomAxis are reset; the zoom limits keep their old numbers and mean nothing
// until a zoom is set again.
void GraphData::undoZoom() {
    zoomMode = false;
    zoomAxis = -1;
    for (auto& a : y_axes_)
        a.zoomed = false;
}

} // namespace corvane::plot
