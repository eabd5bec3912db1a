#pragma once
// The live strip chart of a simulation window: draws a StripChartData (stacked Y axes with their height
// shares and manual ranges, the newest PointsToGraph of 751 points, a time label under the X axis, one
// colour per curve, missing points as gaps). It only draws: the engine (PlottingFunctions) changes the
// data, and the window's display timer calls refreshDisplay(), which redraws when something was applied
// since the last drawing. Nothing is drawn per appended point.
#include "PlottingFunctions.h"
#include "StripChartData.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <unordered_map>

class QColor;
class QCustomPlot;
class QCPMarginGroup;
class QPointF;

namespace corvane::plot {

class StripChart : public QWidget {
    Q_OBJECT
  public:
    explicit StripChart(QWidget* parent = nullptr);
    ~StripChart() override;

    StripChartData& data() { return *data_; }
    const StripChartData& data() const { return *data_; }
    // Draws data that another view owns (a second view of the same run); null draws the chart's own data again.
    // The owner keeps the data alive while this chart draws them.
    void setExternalData(StripChartData* data);
    bool drawsExternalData() const { return data_ != &own_; }

    // Redraws when the data were applied since the last drawing; returns true when it redrew.
    bool refreshDisplay();

    // The coordinates of a position of the widget, as the pointer shows them: the time label of the nearest
    // point and the value of that height on the axis under it; empty outside the axes.
    QString coordinatePrompt(const QPointF& pos) const;

    // Height in pixels kept free below the time labels, for a bar the window lays over the chart's foot.
    void setBottomReserve(int px);
    int bottomReserve() const { return bottomReserve_; }

    // The graph that draws the chart (for the plot code and its tests).
    QCustomPlot* plot() const { return plot_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Structure {
        int subsets = 0;
        int axes = 0;
        int perAxis[kMaxAxes] = {};
        bool operator==(const Structure&) const = default;
    };
    Structure structureOf(const StripChartData& d) const;
    void rebuild(const Structure& s);
    void applyLook();
    void copyValues();
    void applyRanges();
    void applyTicks();
    void onMouseMove(const QPointF& pos);

    StripChartData own_;
    StripChartData* data_ = &own_;
    QCustomPlot* plot_ = nullptr;
    QCPMarginGroup* margins_ = nullptr;
    Structure built_;
    int bottomReserve_ = 0;
    std::uint64_t drawnVersion_ = ~std::uint64_t{0};
    // Width in pixels of each label text measured in labelFont_: the labels move one point per append, so each
    // repaint meets mostly texts already measured.
    std::unordered_map<std::string, int> labelWidths_;
    QFont labelFont_;
};

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

} // namespace corvane::plot

// The engine's operations on a chart widget: the same as on its data.
namespace corvane::PlottingFunctions {

inline void SetUpStripChartSingleLoop(plot::StripChart& c, double COStart, double PVStart) {
    SetUpStripChartSingleLoop(c.data(), COStart, PVStart);
}
inline void SetUpStripChartMultiLoop(plot::StripChart& c, double CO1Start, double PV1Start, double CO2Start,
                                     double PV2Start) {
    SetUpStripChartMultiLoop(c.data(), CO1Start, PV1Start, CO2Start, PV2Start);
}
inline void SetUpStripChartFurnace(plot::StripChart& c, double Axis0Start, double Axis1Start, double Axis2Start,
                                   double Axis3Start) {
    SetUpStripChartFurnace(c.data(), Axis0Start, Axis1Start, Axis2Start, Axis3Start);
}
inline void SetUpStripChartCascade(plot::StripChart& c, double Axis0Start, double Axis2Start, double Axis1Start) {
    SetUpStripChartCascade(c.data(), Axis0Start, Axis2Start, Axis1Start);
}
inline void RescaleStripChartSingleLoop(plot::StripChart& c) { RescaleStripChartSingleLoop(c.data()); }
inline void RescaleStripChartMultiLoop(plot::StripChart& c) { RescaleStripChartMultiLoop(c.data()); }
inline void RescaleStripChartFurnace(plot::StripChart& c) { RescaleStripChartFurnace(c.data()); }
inline void RescaleStripChartCascade(plot::StripChart& c) { RescaleStripChartCascade(c.data()); }
inline void AppendStripPointSingleLoop(plot::StripChart& c, const LoopManualQuery& isManual) {
    AppendStripPointSingleLoop(c.data(), isManual);
}
inline void AppendStripPointMultiLoop(plot::StripChart& c, const LoopManualQuery& isManual) {
    AppendStripPointMultiLoop(c.data(), isManual);
}
inline void AppendStripPointFurnace(plot::StripChart& c, const LoopManualQuery& isManual) {
    AppendStripPointFurnace(c.data(), isManual);
}
inline void AppendStripPointCascade(plot::StripChart& c, const LoopManualQuery& isManual) {
    AppendStripPointCascade(c.data(), isManual);
}

} // namespace corvane::PlottingFunctions
