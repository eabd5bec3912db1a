#pragma once
// What a strip chart shows, kept apart from the drawing: a fixed ring of 751 points, each with one time label
// and one 4-byte value per curve (subset), the curves grouped onto stacked Y axes with a share of the height
// and a manual range each, and the chart's colours. The widget in plot/ only draws this.
//
// Points are addressed oldest first: point 0 is the oldest, point 750 the newest. An append puts a new point
// at 750 and drops point 0; it moves no data and allocates nothing.
#include <array>
#include <cstdint>
#include <string_view>

namespace corvane::plot {

inline constexpr int kStripPoints = 751;
inline constexpr int kMaxSubsets = 7;
inline constexpr int kMaxAxes = 4;
// Room for one label text (the longest time label is far shorter).
inline constexpr int kLabelCapacity = 31;
// The value that marks a missing point (drawn as a gap), as the chart stores it.
inline constexpr double kNullDataValue = -999999999999.0;
inline constexpr float kNullDataSingle = static_cast<float>(kNullDataValue);

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The nearest 4-byte float of a value, or the missing-point mark when the value is not a number or lies
// beyond the range of a 4-byte float.
float toStripValue(double v);
// The nearest 4-byte float for comparisons: beyond the float range it is an infinity of the value's sign.
float roundToSingle(double v);

// New ranges of a chart's axes, minimum and maximum per axis.
struct AxisRanges {
    std::array<double, kMaxAxes> min{};
    std::array<double, kMaxAxes> max{};
};

class StripChartData {
  public:
    StripChartData();

    // ---- Layout ----
    // Number of curves, 1 to kMaxSubsets (values outside are clamped).
    void setSubsets(int n);
    int subsets() const { return subsets_; }
    static constexpr int points() { return kStripPoints; }
    // The newest this many points are shown (1 to 751; values outside are clamped).
    void setPointsToGraph(int n);
    int pointsToGraph() const { return pointsToGraph_; }
    int firstVisiblePoint() const { return kStripPoints - pointsToGraph_; }

    // Stacked axes, top to bottom: axis k holds subsetsPerAxis[k] consecutive curves and gets the share
    // proportion[k] of the plot height. Refused (nothing changes) unless 1 to kMaxAxes axes hold, together,
    // exactly subsets() curves.
    bool setAxes(const int* subsetsPerAxis, const double* proportions, int axisCount);
    int axisCount() const { return axisCount_; }
    int axisFirstSubset(int axis) const;
    int axisSubsetCount(int axis) const;
    double axisProportion(int axis) const;
    // The axis that a curve is drawn on.
    int axisOfSubset(int subset) const;

    // Manual Y range of an axis. A non-finite limit is refused and the axis keeps its range.
    void setManualRangeY(int axis, double minY, double maxY);
    double manualMinY(int axis) const;
    double manualMaxY(int axis) const;

    // ---- Data ----
    // Every value 0 and every label "0".
    void resetData();
    // The value of one curve at one point (point 0 oldest, 750 newest); kNullDataSingle marks a gap.
    float y(int subset, int point) const;
    bool isMissing(int subset, int point) const { return y(subset, point) == kNullDataSingle; }
    // The smallest and largest value of a curve over the points first..750, gaps left out; false when that
    // stretch holds nothing but gaps.
    bool valueBounds(int subset, int first, float& minValue, float& maxValue) const;
    void setY(int subset, int point, double v);
    std::string_view label(int point) const;
    // A text longer than kLabelCapacity is cut.
    void setLabel(int point, std::string_view text);
    // Appends one point: its label and one value per curve (values[0 .. subsets()-1]); the oldest point
    // leaves the chart.
    void append(std::string_view label, const float* values);
    // Appends since the last resetData(); lets the drawing keep label ticks on the same points as they move.
    std::uint64_t appendCount() const { return appendCount_; }

    // ---- Look ----
    void setSubsetColor(int subset, Rgb c);
    Rgb subsetColor(int subset) const;
    // 0 thin solid line; other codes are kept and drawn as thicker lines.
    void setSubsetLineType(int subset, int type);
    int subsetLineType(int subset) const;
    // Text size of the axes: 1 normal, below 1 small.
    double fontSize = 1.0;
    // Width in pixels of the bands that separate the stacked axes.
    int axisSeparator = 4;
    Rgb deskColor{192, 192, 192};
    Rgb graphBackColor{0, 0, 0};
    Rgb graphForeColor{128, 128, 128};
    Rgb shadowColor{192, 192, 192};
    // Grid lines: 0 none, 1 solid, 2 dotted (both directions).
    int gridStyle = 2;
    // The pointer shows the coordinates of the point under it.
    bool coordinatePrompting = true;

    // ---- Apply ----
    // Marks the present settings and data as complete: the drawing picks them up at its next refresh.
    void apply() { ++version_; }
    std::uint64_t version() const { return version_; }

  private:
    int physical(int point) const;
    int checkedSubset(int subset) const;
    int checkedAxis(int axis) const;
    int checkedPoint(int point) const;

    int subsets_ = 1;
    int pointsToGraph_ = 100;
    int axisCount_ = 1;
    std::array<int, kMaxAxes> axisSubsets_{1, 0, 0, 0};
    std::array<double, kMaxAxes> axisProportion_{1.0, 0, 0, 0};
    std::array<double, kMaxAxes> minY_{-1.0, -1.0, -1.0, -1.0};
    std::array<double, kMaxAxes> maxY_{1.0, 1.0, 1.0, 1.0};
    std::array<Rgb, kMaxSubsets> colors_{};
    std::array<int, kMaxSubsets> lineTypes_{};

    // Ring storage: the physical slot of point 0 is head_.
    int head_ = 0;
    std::array<std::array<float, kStripPoints>, kMaxSubsets> values_{};
    std::array<std::array<char, kLabelCapacity>, kStripPoints> labels_{};
    std::array<std::uint8_t, kStripPoints> labelLengths_{};
    std::uint64_t appendCount_ = 0;
    std::uint64_t version_ = 0;
};

} // namespace corvane::plot
