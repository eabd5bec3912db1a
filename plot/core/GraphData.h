#pragma once
// What the plot window's scientific graph shows, kept apart from the drawing: curves (subsets) of 8-byte X (time)
// and 4-byte Y points, each with a colour, a label and a line type; Y axes stacked from the top, each holding
// consecutive subsets with a share of the height, a manual range, a label and manual grid-line and tick units; the X
// axis alike; the main title, subtitle lines and bottom-title lines; grid, colour or monochrome, the list of shown
// subsets and the zoom window. The widget in plot/ (ScientificGraph) only draws this.
//
// Ranges and units are kept exactly as written, even when they cannot be drawn: the drawing decides how to show
// a reversed range or a unit of 0 (see ScientificGraph). Nothing here allocates after setSize().
#include "StripChartData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::plot {

inline constexpr int kGraphMaxSubsets = 8;
inline constexpr int kGraphMaxAxes = 8;
// Points of all curves together: the plot window hands the graph at most two buffers of this many values.
inline constexpr int kGraphMaxValues = 30000;
inline constexpr int kGraphTitleLines = 8;

// Line types of a curve: the width the drawing gives them.
inline constexpr int kLineThin = 0;
inline constexpr int kLineMedium = 5;
inline constexpr int kLineThick = 6;

struct GraphAxis {
    // Manual: the range below is drawn; otherwise the range of the axis's data.
    bool manualScale = false;
    double manualMin = 0.0;
    double manualMax = 0.0;
    std::string label;
    // Manual units: grid lines every `line`, ticks every `tick`; otherwise automatic ticks.
    bool manualTicks = false;
    double line = 0.0;
    double tick = 0.0;
    // The zoomed range, while the graph is zoomed and this axis takes part.
    bool zoomed = false;
    double zoomMin = 0.0;
    double zoomMax = 0.0;
};

// A vertical line across every axis at an X value, with a text at its top (the editor's time markers).
struct GraphVLine {
    double x = 0.0;
    std::string text;
    Rgb color{255, 255, 0};
    bool dashed = false;
    // The text's side of the line: 1 right of it, -1 left of it, 0 centred on it.
    int textSide = 0;
};

// Kinds of an annotation point: a point of kind kMarkLine, kMarkLineDragged, kMarkLineSecond or kMarkLineSolid
// starts a line (solid, dashed, dotted, solid), each following kMarkLineTo point continues it, also onto another
// axis; kMarkNode and kMarkHandle draw a marker (a filled square, a filled triangle) and start no line;
// kMarkNone draws nothing. A text, when not empty, stands at the point.
inline constexpr int kMarkNone = 0;
inline constexpr int kMarkNode = 16;
inline constexpr int kMarkHandle = 18;
inline constexpr int kMarkLine = 38;
inline constexpr int kMarkLineDragged = 40;
inline constexpr int kMarkLineSecond = 41;
inline constexpr int kMarkLineSolid = 43;
inline constexpr int kMarkLineTo = 45;

struct GraphMark {
    int axis = 0;
    double x = 0.0;
    double y = 0.0;
    int kind = kMarkNone;
    Rgb color{255, 255, 0};
    std::string text;
};

class GraphData {
  public:
    GraphData();

    // ---- Curves ----
    // Subsets (0 to kGraphMaxSubsets) of `points` points each; at most kGraphMaxValues values in all (the point
    // count is cut to fit). Every value becomes 0; labels, colours and line types stay.
    void setSize(int subsets, int points);
    int subsets() const { return subsets_; }
    int points() const { return points_; }
    // Empties the curves (no subset, no point) as the closing step of the window does.
    void clearData() { setSize(0, 0); }
    double x(int subset, int point) const { return x_[index(subset, point)]; }
    float y(int subset, int point) const { return y_[index(subset, point)]; }
    void setX(int subset, int point, double v) {
        x_[index(subset, point)] = finite(v);
        dataVersion_ = nextStamp();
    }
    void setY(int subset, int point, float v) {
        y_[index(subset, point)] = finite(v);
        dataVersion_ = nextStamp();
    }
    // The X (or Y) values of every curve in one block, curve after curve (count = subsets x points; a shorter
    // block fills the front). A value that is not finite is taken as 0.
    void setXBlock(const double* block, int count);
    void setYBlock(const float* block, int count);
    // The points of one curve (points() values; none in a graph without points).
    const double* xOf(int subset) const { return x_.data() + curveStart(subset); }
    const float* yOf(int subset) const { return y_.data() + curveStart(subset); }

    void setSubsetLabel(int subset, std::string text);
    const std::string& subsetLabel(int subset) const;
    void setSubsetColor(int subset, Rgb c);
    Rgb subsetColor(int subset) const;
    void setSubsetLineType(int subset, int type);
    int subsetLineType(int subset) const;

    // ---- Axes ----
    // Stacked Y axes, top to bottom: axis k holds subsetsPerAxis[k] consecutive subsets and the share
    // proportions[k] of the height. Refused (nothing changes) unless 1 to kGraphMaxAxes axes hold 1 or more
    // subsets each with a positive share.
    bool setAxes(const int* subsetsPerAxis, const double* proportions, int axisCount);
    // One axis over every subset.
    void setSingleAxis();
    int axisCount() const { return axisCount_; }
    int axisFirstSubset(int axis) const;
    int axisSubsetCount(int axis) const;
    double axisProportion(int axis) const;
    // The axis that draws a subset; -1 when the axes hold fewer subsets.
    int axisOfSubset(int subset) const;
    void setAxisProportion(int axis, double share);

    GraphAxis& yAxis(int axis);
    const GraphAxis& yAxis(int axis) const;
    GraphAxis& xAxis() { return x_axis_; }
    const GraphAxis& xAxis() const { return x_axis_; }

    // ---- Titles ----
    std::string mainTitle;
    std::string subTitle;
    // Subtitle lines stand under the main title in index order; bottom-title lines stack up from the bottom
    // edge, line 0 lowest. A line splits at "|" into left, centre and right parts; an empty line takes no room.
    std::array<std::string, kGraphTitleLines> subtitleLines{};
    std::array<std::string, kGraphTitleLines> bottomLines{};

    // ---- Look ----
    bool gridOn = true;
    bool monochrome = false;

    // ---- Shown subsets ----
    // The subsets drawn, in order; an empty list draws every subset.
    std::vector<int> shownSubsets;
    bool isShown(int subset) const;

    // ---- Annotations ----
    // Drawn over the curves in their own colours (black in the output look).
    std::vector<GraphVLine> vLines;
    std::vector<GraphMark> marks;
    // The marks are drawn (and found under the pointer) only while this holds.
    bool marksShown = true;

    // ---- Zoom ----
    // While zoomMode holds, the X axis shows zoomMinX..zoomMaxX and each zoomed Y axis its zoom range. zoomAxis
    // >= 0: the zoom lay inside that axis, which fills the plot area; -1: every axis is drawn in its place.
    bool zoomMode = false;
    double zoomMinX = 0.0;
    double zoomMaxX = 0.0;
    int zoomAxis = -1;
    void undoZoom();

    // ---- Apply ----
    // Marks the settings and data as complete: the drawing picks them up at its next refresh.
    void apply() { version_ = nextStamp(); }
    std::uint64_t version() const { return version_; }
    // Changes with every change of the points (not of the settings): the drawing copies them only then.
    std::uint64_t dataVersion() const { return dataVersion_; }

  private:
    int index(int subset, int point) const;
    std::ptrdiff_t curveStart(int subset) const;
    int checkedAxis(int axis) const;
    static float finite(float v);
    static double finite(double v);

    int subsets_ = 0;
    int points_ = 0;
    std::vector<double> x_;
    std::vector<float> y_;
    std::array<std::string, kGraphMaxSubsets> labels_{};
    std::array<Rgb, kGraphMaxSubsets> colors_{};
    std::array<int, kGraphMaxSubsets> lineTypes_{};
    int axisCount_ = 1;
    std::array<int, kGraphMaxAxes> axisSubsets_{};
    std::array<double, kGraphMaxAxes> axisShare_{};
    std::array<GraphAxis, kGraphMaxAxes> y_axes_{};
    GraphAxis x_axis_;
    // Stamps are unique in the whole run, also across a graph's data being replaced by fresh data (a window's
    // load step): a drawing that remembers the stamp it drew can never mistake new data for what it drew.
    static std::uint64_t nextStamp();
    std::uint64_t version_ = nextStamp();
    std::uint64_t dataVersion_ = nextStamp();
};

} // namespace corvane::plot
