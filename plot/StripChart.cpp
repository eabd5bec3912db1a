#include "StripChart.h"

#include "Fonts.h"

#include <QResizeEvent>
#include <cmath>
#include <qcustomplot.h>

namespace corvane::plot {

namespace {

QColor toColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Label ticks per visible window: about ten, kept on the same points while the points move left.
constexpr int kTicksPerWindow = 10;
// Room above the top axis, in pixels, for the upper half of its highest value label.
constexpr int kTopMargin = 7;

// A drawable range: an empty or reversed range is opened around its middle.
QCPRange drawableRange(double lo, double hi) {
    if (hi > lo && QCPRange::validRange(lo, hi))
        return QCPRange(lo, hi);
    const double mid = 0.5 * (lo + hi);
    const double half = std::max(0.5, std::fabs(mid) * 1e-6);
    return QCPRange(mid - half, mid + half);
}

Qt::PenStyle gridPenStyle(int gridStyle) {
    switch (gridStyle) {
    case 0:
        return Qt::NoPen;
    case 1:
        return Qt::SolidLine;
    default:
        return Qt::DotLine;
    }
}

} // namespace

StripChart::StripChart(QWidget* parent) : QWidget(parent) {
    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("StripChartGraph"));
    // No zooming, dragging, selection or pop-up menu: the chart only shows the run.
    plot_->setInteractions(QCP::Interactions());
    plot_->setContextMenuPolicy(Qt::NoContextMenu);
    plot_->setFocusPolicy(Qt::NoFocus);
    // Crisp one-pixel lines, as a strip recorder draws them, and less work per drawing.
    plot_->setNotAntialiasedElements(QCP::aeAll);
    plot_->setMouseTracking(true);
    connect(plot_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* e) { onMouseMove(e->position()); });
    plot_->setGeometry(rect());
}

StripChart::~StripChart() = default;

void StripChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    plot_->setGeometry(rect());
}

StripChart::Structure StripChart::structureOf(const StripChartData& d) const {
    Structure s;
    s.subsets = d.subsets();
    s.axes = d.axisCount();
    for (int k = 0; k < s.axes; ++k)
        s.perAxis[k] = d.axisSubsetCount(k);
    return s;
}

bool StripChart::refreshDisplay() {
    if (data_.version() == drawnVersion_)
        return false;
    drawnVersion_ = data_.version();
    const Structure s = structureOf(data_);
    if (!(s == built_))
        rebuild(s);
    applyLook();
    copyValues();
    applyRanges();
    applyTicks();
    plot_->replot();
    return true;
}

void StripChart::setBottomReserve(int px) {
    px = std::max(0, px);
    if (px == bottomReserve_)
        return;
    bottomReserve_ = px;
    plot_->plotLayout()->setAutoMargins(QCP::msNone);
    plot_->plotLayout()->setMargins(QMargins(0, 0, 0, bottomReserve_));
    plot_->replot();
}

void StripChart::rebuild(const Structure& s) {
    plot_->clearGraphs();
    plot_->plotLayout()->clear();
    delete margins_;
    margins_ = new QCPMarginGroup(plot_);
    for (int k = 0; k < s.axes; ++k) {
        auto* r = new QCPAxisRect(plot_);
        plot_->plotLayout()->addElement(k, 0, r);
        r->setMarginGroup(QCP::msLeft | QCP::msRight, margins_);
        // The axes sit one separator apart: no room above or below an axis but for the time labels at the
        // foot and a little headroom for the top axis's highest value.
        const bool last = k == s.axes - 1;
        r->setAutoMargins(last ? QCP::msLeft | QCP::msRight | QCP::msBottom : QCP::msLeft | QCP::msRight);
        r->setMargins(QMargins(0, k == 0 ? kTopMargin : 0, 0, 0));
        // The X axis carries the time labels on the lowest axis only.
        r->axis(QCPAxis::atBottom)->setTickLabels(k == s.axes - 1);
        r->axis(QCPAxis::atBottom)->setSubTicks(false);
        r->axis(QCPAxis::atLeft)->setSubTicks(false);
        r->axis(QCPAxis::atLeft)->ticker()->setTickCount(4);
    }
    int subset = 0;
    for (int k = 0; k < s.axes; ++k) {
        auto* r = plot_->axisRect(k);
        for (int j = 0; j < s.perAxis[k]; ++j, ++subset) {
            QCPGraph* g = plot_->addGraph(r->axis(QCPAxis::atBottom), r->axis(QCPAxis::atLeft));
            g->setLineStyle(QCPGraph::lsLine);
            g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
            g->setAdaptiveSampling(true);
            // Keys are the point numbers 0..750 for good; drawing only rewrites the values.
            QVector<QCPGraphData> pts(kStripPoints);
            for (int i = 0; i < kStripPoints; ++i)
                pts[i] = QCPGraphData(i, 0.0);
            g->data()->set(pts, true);
        }
    }
    built_ = s;
}

void StripChart::applyLook() {
    const QFont font = data_.fontSize < 1.0 ? fonts::smallFonts() : fonts::defaultFont();
    const QColor fore = toColor(data_.graphForeColor);
    plot_->setBackground(QBrush(toColor(data_.deskColor)));
    plot_->plotLayout()->setRowSpacing(std::max(0, data_.axisSeparator));
    for (int k = 0; k < built_.axes; ++k) {
        QCPAxisRect* r = plot_->axisRect(k);
        r->setBackground(QBrush(toColor(data_.graphBackColor)));
        plot_->plotLayout()->setRowStretchFactor(k, data_.axisProportion(k));
        for (QCPAxis* a : {r->axis(QCPAxis::atBottom), r->axis(QCPAxis::atLeft)}) {
            a->setBasePen(QPen(fore));
            a->setTickPen(QPen(fore));
            a->setTickLabelColor(fore);
            a->setTickLabelFont(font);
            QPen grid(fore, 0, gridPenStyle(data_.gridStyle));
            a->grid()->setPen(grid);
            a->grid()->setVisible(data_.gridStyle != 0);
            a->grid()->setZeroLinePen(Qt::NoPen);
        }
    }
    for (int s = 0; s < built_.subsets; ++s) {
        const int width = data_.subsetLineType(s) == 0 ? 1 : 2;
        plot_->graph(s)->setPen(QPen(toColor(data_.subsetColor(s)), width));
    }
}

void StripChart::copyValues() {
    const double gap = std::numeric_limits<double>::quiet_NaN();
    for (int s = 0; s < built_.subsets; ++s) {
        auto it = plot_->graph(s)->data()->begin();
        for (int i = 0; i < kStripPoints; ++i, ++it)
            it->value = data_.isMissing(s, i) ? gap : static_cast<double>(data_.y(s, i));
    }
}

void StripChart::applyRanges() {
    // The visible window: the newest pointsToGraph points, the newest at the right edge.
    const int first = data_.firstVisiblePoint();
    const QCPRange x =
        first >= kStripPoints - 1 ? QCPRange(first - 0.5, first + 0.5) : QCPRange(first, kStripPoints - 1);
    for (int k = 0; k < built_.axes; ++k) {
        QCPAxisRect* r = plot_->axisRect(k);
        r->axis(QCPAxis::atBottom)->setRange(x);
        r->axis(QCPAxis::atLeft)->setRange(drawableRange(data_.manualMinY(k), data_.manualMaxY(k)));
    }
}

void StripChart::applyTicks() {
    const int first = data_.firstVisiblePoint();
    const int step = std::max(1, data_.pointsToGraph() / kTicksPerWindow);
    QVector<double> positions;
    QVector<QString> labels;
    // Point i has been appended as number appendCount + i: ticks sit on every step-th of those numbers.
    const auto count = data_.appendCount();
    for (int i = first; i < kStripPoints; ++i) {
        if ((count + static_cast<std::uint64_t>(i)) % static_cast<std::uint64_t>(step) != 0)
            continue;
        positions.append(i);
        const std::string_view l = data_.label(i);
        labels.append(QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size())));
    }
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    ticker->setTicks(positions, labels);
    for (int k = 0; k < built_.axes; ++k)
        plot_->axisRect(k)->axis(QCPAxis::atBottom)->setTicker(ticker);
}

QString StripChart::coordinatePrompt(const QPointF& pos) const {
    for (int k = 0; k < built_.axes; ++k) {
        QCPAxisRect* r = plot_->axisRect(k);
        if (!r->rect().contains(pos.toPoint()))
            continue;
        const double x = r->axis(QCPAxis::atBottom)->pixelToCoord(pos.x());
        const double y = r->axis(QCPAxis::atLeft)->pixelToCoord(pos.y());
        const int point = std::clamp(static_cast<int>(std::lround(x)), 0, kStripPoints - 1);
        const std::string_view l = data_.label(point);
        return QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size())) + QStringLiteral(", ") +
               QString::number(y, 'g', 5);
    }
    return {};
}

void StripChart::onMouseMove(const QPointF& pos) {
    if (!data_.coordinatePrompting) {
        plot_->setToolTip(QString());
        return;
    }
    plot_->setToolTip(coordinatePrompt(pos));
}

} // namespace corvane::plot
