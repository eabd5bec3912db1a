#include "StripChart.h"

#include "Fonts.h"
#include "GraphFrame.h"

#include <QFontMetrics>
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

// Relative luminance of a colour (sRGB), for contrast between text and its background.
double luminance(const QColor& c) {
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The smallest contrast at which small figures read well on their background.
constexpr double kLegibleContrast = 4.5;
// The smallest tick-label height in pixels that reads well (the program's default font).
constexpr int kLegibleLabelPx = 11;

// Tick labels stand on the desk outside the axes: they keep the chart's foreground colour where it reads well
// there, and are black or white, whichever stands out more, where it does not (grey on a grey desk).
QColor legibleOn(const QColor& fore, const QColor& desk) {
    if (contrastRatio(fore, desk) >= kLegibleContrast)
        return fore;
    const QColor black(0, 0, 0), white(255, 255, 255);
    return contrastRatio(black, desk) >= contrastRatio(white, desk) ? black : white;
}

} // namespace

StripChart::StripChart(QWidget* parent) : QWidget(parent) {
    plot_ = frame::newPlot(this);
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
    // The labels that fit depend on the width.
    if (built_.axes > 0 && drawnVersion_ == data_->version()) {
        applyTicks();
        plot_->replot();
    }
}

StripChart::Structure StripChart::structureOf(const StripChartData& d) const {
    Structure s;
    s.subsets = d.subsets();
    s.axes = d.axisCount();
    for (int k = 0; k < s.axes; ++k)
        s.perAxis[k] = d.axisSubsetCount(k);
    return s;
}

void StripChart::setExternalData(StripChartData* data) {
    data_ = data ? data : &own_;
    // Whatever was drawn came from the other data: the next refresh draws anew.
    drawnVersion_ = ~std::uint64_t{0};
    built_ = Structure{};
}

bool StripChart::refreshDisplay() {
    if (data_->version() == drawnVersion_)
        return false;
    drawnVersion_ = data_->version();
    const Structure s = structureOf(*data_);
    if (!(s == built_))
        rebuild(s);
    applyLook();
    copyValues();
    applyRanges();
    if (!rect().isEmpty() && plot_->viewport() != rect()) {
        // Not laid out at this size yet (a chart not shown takes its size only when it is): the layout first, so
        // that the labels are spaced for the width they get. A chart of no area keeps the size it last had.
        plot_->setViewport(rect());
        plot_->plotLayout()->update(QCPLayoutElement::upPreparation);
        plot_->plotLayout()->update(QCPLayoutElement::upMargins);
        plot_->plotLayout()->update(QCPLayoutElement::upLayout);
    }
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
        auto* r =
            frame::addStackedAxisRect(plot_, plot_->plotLayout(), k, margins_, k == 0, k == s.axes - 1, kTopMargin);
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

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void StripChart::applyLook() {
    // The small text of the single-loop layout is the default font: anything smaller does not read.
    QFont font = data_->fontSize < 1.0 ? fonts::smallFonts() : fonts::defaultFont();
    if (font.pixelSize() < kLegibleLabelPx)
        font.setPixelSize(kLegibleLabelPx);
    const QColor fore = toColor(data_->graphForeColor);
    const QColor labels = legibleOn(fore, toColor(data_->deskColor));
    plot_->setBackground(QBrush(toColor(data_->deskColor)));
    plot_->plotLayout()->setRowSpacing(std::max(0, data_->axisSeparator));
    const QPen grid(fore, 0, frame::gridPenStyle(data_->gridStyle));
    for (int k = 0; k < built_.axes; ++k) {
        plot_->plotLayout()->setRowStretchFactor(k, data_->axisProportion(k));
        QCPAxisRect* r = plot_->axisRect(k);
        frame::styleAxisRect(r, toColor(data_->graphBackColor), fore, font, grid, data_->gridStyle != 0);
        for (QCPAxis* a : {r->axis(QCPAxis::atBottom), r->axis(QCPAxis::atLeft)})
            a->setTickLabelColor(labels);
    }
    for (int s = 0; s < built_.subsets; ++s) {
        const int width = data_->subsetLineType(s) == 0 ? 1 : 2;
        plot_->graph(s)->setPen(QPen(toColor(data_->subsetColor(s)), width));
    }
}

void StripChart::copyValues() {
    const double gap = std::numeric_limits<double>::quiet_NaN();
    for (int s = 0; s < built_.subsets; ++s) {
        auto it = plot_->graph(s)->data()->begin();
        for (int i = 0; i < kStripPoints; ++i, ++it)
            it->value = data_->isMissing(s, i) ? gap : static_cast<double>(data_->y(s, i));
    }
}

void StripChart::applyRanges() {
    // The visible window: the newest pointsToGraph points, the newest at the right edge.
    const int first = data_->firstVisiblePoint();
    const QCPRange x =
        first >= kStripPoints - 1 ? QCPRange(first - 0.5, first + 0.5) : QCPRange(first, kStripPoints - 1);
    for (int k = 0; k < built_.axes; ++k) {
        QCPAxisRect* r = plot_->axisRect(k);
        r->axis(QCPAxis::atBottom)->setRange(x);
        r->axis(QCPAxis::atLeft)->setRange(frame::drawableRange(data_->manualMinY(k), data_->manualMaxY(k)));
    }
}

void StripChart::applyTicks() {
    if (built_.axes <= 0)
        return;
    const int first = data_->firstVisiblePoint();
    // About ten labels over the window; fewer where their text would run together: a label, the widest of the
    // window, and a gap of two figures must fit between two labels. The step stays a multiple of the ten-label
    // step, so labels keep to the same points while the points move left.
    const int base = std::max(1, data_->pointsToGraph() / kTicksPerWindow);
    QCPAxis* bottom = plot_->axisRect(built_.axes - 1)->axis(QCPAxis::atBottom);
    const QFontMetrics metrics(bottom->tickLabelFont());
    if (labelFont_ != bottom->tickLabelFont() || labelWidths_.size() > 4u * kStripPoints) {
        labelFont_ = bottom->tickLabelFont();
        labelWidths_.clear();
    }
    int widest = 0;
    for (int i = first; i < kStripPoints; ++i) {
        const std::string_view l = data_->label(i);
        if (l.empty())
            continue;
        auto [it, added] = labelWidths_.try_emplace(std::string(l), 0);
        if (added)
            it->second = metrics.horizontalAdvance(QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size())));
        widest = std::max(widest, it->second);
    }
    const double axisWidth = plot_->axisRect(built_.axes - 1)->width() > 1 ? plot_->axisRect(built_.axes - 1)->width()
                                                                           : 0.85 * plot_->width();
    const double pixelsPerPoint = axisWidth / std::max(1, kStripPoints - 1 - first);
    int step = base;
    if (pixelsPerPoint > 0 && widest > 0) {
        const double room = widest + metrics.horizontalAdvance(QStringLiteral("00"));
        const int needed = static_cast<int>(std::ceil(room / pixelsPerPoint));
        step = base * std::max(1, (needed + base - 1) / base);
    }
    QVector<double> positions;
    QVector<QString> labels;
    // Point i has been appended as number appendCount + i: ticks sit on every step-th of those numbers.
    const auto count = data_->appendCount();
    for (int i = first; i < kStripPoints; ++i) {
        if ((count + static_cast<std::uint64_t>(i)) % static_cast<std::uint64_t>(step) != 0)
            continue;
        positions.append(i);
        const std::string_view l = data_->label(i);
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
        const std::string_view l = data_->label(point);
        return QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size())) + QStringLiteral(", ") +
               QString::number(y, 'g', 5);
    }
    return {};
}

void StripChart::onMouseMove(const QPointF& pos) {
    if (!data_->coordinatePrompting) {
        plot_->setToolTip(QString());
        return;
    }
    plot_->setToolTip(coordinatePrompt(pos));
}

} // namespace corvane::plot
