#include "ScientificGraph.h"

#include "Fonts.h"
#include "GraphFrame.h"
#include "QtText.h"

#include "Convert.h"
#include "Seams.h"
#include "TextFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QResizeEvent>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <qcustomplot.h>
#include <utility>

namespace corvane::plot {

namespace {

// The screen look: light on black. Output (print and copy): black on white.
const QColor kBack(0, 0, 0);
const QColor kText(255, 255, 255);
const QColor kGrid(128, 128, 128);
const QColor kOutputBack(255, 255, 255);
const QColor kOutputText(0, 0, 0);
// Room above the top axis, in pixels, for the upper half of its highest value label.
constexpr int kTopMargin = 7;
// The ticks an axis asks for on its own; fewer where its labels would stand closer than their height and
// kTickLabelGapPx.
constexpr int kAutoTicks = 5;
constexpr int kTickLabelGapPx = 2;

// A title broken at the blank nearest its middle; the title itself where it holds no blank.
QString onTwoLines(const QString& s) {
    int best = -1;
    for (int i = 0; i < s.size(); ++i)
        if (s.at(i) == QLatin1Char(' ') && (best < 0 || std::abs(2 * i - s.size()) < std::abs(2 * best - s.size())))
            best = i;
    return best < 0 ? s : s.left(best).trimmed() + QLatin1Char('\n') + s.mid(best + 1).trimmed();
}
// A title broken after every blank and every slash.
QString wordPerLine(const QString& s) {
    QString out;
    for (const QChar c : s) {
        if (c == QLatin1Char(' ')) {
            if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
                out += QLatin1Char('\n');
            continue;
        }
        out += c;
        if (c == QLatin1Char('/'))
            out += QLatin1Char('\n');
    }
    return out.trimmed();
}
int longestLine(const QFontMetrics& fm, const QString& s) {
    int w = 0;
    for (const QString& line : s.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// More grid lines than this over an axis: the unit is not used and the axis ticks on its own.
constexpr double kMaxGridLines = 1000;

QColor toColor(Rgb c) { return QColor(c.r, c.g, c.b); }

int penWidth(int lineType) {
    switch (lineType) {
    case kLineMedium:
        return 2;
    case kLineThick:
        return 3;
    default:
        return 1;
    }
}

// Monochrome curves are told apart by their dash patterns.
Qt::PenStyle monochromeStyle(int subset) {
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine};
    return kStyles[subset % 5];
}

// Tick labels that tell every tick apart. Where the axis's own labels would read alike (time stamps of about
// 1.7e9 s over a range of minutes all read "1.7e9"), the ticks are written in fixed notation with the fewest
// decimals that tell them apart ("1700000020").
template <typename Ticker> class DistinctLabels : public Ticker {
  protected:
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale, QChar formatChar,
                                       int precision) override {
        constexpr int kMostDecimals = 17;
        QVector<QString> labels = Ticker::createLabelVector(ticks, locale, formatChar, precision);
        for (int decimals = 0; decimals <= kMostDecimals && !allDistinct(labels); ++decimals) {
            labels.clear();
            for (double t : ticks)
                labels.push_back(locale.toString(t, 'f', decimals));
        }
        return labels;
    }

  private:
    // The ticks are in order, so equal labels stand side by side.
    static bool allDistinct(const QVector<QString>& labels) {
        return std::adjacent_find(labels.cbegin(), labels.cend()) == labels.cend();
    }
};

// Grid lines every `line`, `tick` apart the minor ticks between them.
class UnitTicker : public DistinctLabels<QCPAxisTickerFixed> {
  public:
    UnitTicker(double line, double tick) : line_(line), subTicks_(0) {
        setTickStep(line);
        setScaleStrategy(QCPAxisTickerFixed::ssNone);
        if (tick > 0 && line / tick <= 100)
            subTicks_ = std::max(0, static_cast<int>(std::lround(line / tick)) - 1);
        unitSubTicks_ = subTicks_;
    }
    double line() const { return line_; }
    int every() const { return every_; }
    // Labels and grid lines on every `n`-th line only (an axis too short for a label on each); the lines between
    // become minor ticks where they are few enough.
    void labelEvery(int n) {
        every_ = std::max(1, n);
        setTickStep(line_ * every_);
        const int sub = (unitSubTicks_ + 1) * every_ - 1;
        subTicks_ = sub <= 100 ? sub : 0;
    }

  protected:
    int getSubTickCount(double) override { return subTicks_; }

  private:
    double line_;
    int every_ = 1;
    int unitSubTicks_;
    int subTicks_;
};

// Tick labels of the time axis that stay apart and inside the plot. Where labels as wide as the widest would run
// into each other (time stamps of about 1.7e9 s ten grid lines apart), only every k-th tick keeps its label (k
// the smallest that leaves room, on multiples of k ticks); a label that would reach past the left or right edge
// of the plot is left out. The grid lines stay where they are.
template <typename Ticker> class RoomyLabels : public Ticker {
  public:
    template <typename... Args> explicit RoomyLabels(QCPAxis* axis, Args... args) : Ticker(args...), axis_(axis) {}

  protected:
    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision, QVector<double>& ticks,
                  QVector<double>* subTicks, QVector<QString>* tickLabels) override {
        Ticker::generate(range, locale, formatChar, precision, ticks, subTicks, tickLabels);
        if (tickLabels && axis_ && axis_->parentPlot() && tickLabels->size() == ticks.size())
            makeRoom(ticks, *tickLabels);
    }

  private:
    void makeRoom(const QVector<double>& ticks, QVector<QString>& labels) const {
        const QFontMetrics metrics(axis_->tickLabelFont());
        int widest = 0;
        for (const QString& l : labels)
            widest = std::max(widest, metrics.horizontalAdvance(l));
        const double gap = metrics.horizontalAdvance(QStringLiteral("00"));
        if (ticks.size() >= 2) {
            const double step = ticks[1] - ticks[0];
            const double apart = std::fabs(axis_->coordToPixel(ticks[1]) - axis_->coordToPixel(ticks[0]));
            if (step > 0 && apart > 0 && widest + gap > apart) {
                const auto k = static_cast<long long>(std::ceil((widest + gap) / apart));
                for (int i = 0; i < ticks.size(); ++i)
                    if (std::llround(ticks[i] / step) % k != 0)
                        labels[i].clear();
            }
        }
        const QRect plot = axis_->parentPlot()->viewport();
        for (int i = 0; i < ticks.size(); ++i) {
            const double centre = axis_->coordToPixel(ticks[i]);
            const double half = metrics.horizontalAdvance(labels[i]) / 2.0;
            if (centre - half < plot.left() || centre + half > plot.right())
                labels[i].clear();
        }
    }

    QPointer<QCPAxis> axis_;
};

// The ticker of an axis: its manual units when they can be drawn over the range, else automatic ticks. The
// ticker of the time axis keeps its labels apart and inside the plot (labelled: the axis that shows them).
QSharedPointer<QCPAxisTicker> tickerFor(const GraphAxis& a, const QCPRange& range, QCPAxis* labelled = nullptr) {
    if (a.manualTicks && std::isfinite(a.line) && a.line > 0 && range.size() / a.line <= kMaxGridLines) {
        if (labelled)
            return QSharedPointer<RoomyLabels<UnitTicker>>::create(labelled, a.line, a.tick);
        return QSharedPointer<UnitTicker>::create(a.line, a.tick);
    }
    QSharedPointer<DistinctLabels<QCPAxisTicker>> t;
    if (labelled)
        t = QSharedPointer<RoomyLabels<DistinctLabels<QCPAxisTicker>>>::create(labelled);
    else
        t = QSharedPointer<DistinctLabels<QCPAxisTicker>>::create();
    t->setTickCount(kAutoTicks);
    return t;
}

// A title line's parts: left, centre and right when it holds a bar, else the whole line centred.
struct TitleParts {
    QString left, centre, right;
    bool empty() const { return left.trimmed().isEmpty() && centre.trimmed().isEmpty() && right.trimmed().isEmpty(); }
};
TitleParts splitTitle(const std::string& line) {
    const QString s = qs(line);
    TitleParts t;
    if (!s.contains(QLatin1Char('|'))) {
        t.centre = s;
        return t;
    }
    const QStringList parts = s.split(QLatin1Char('|'));
    t.left = parts.value(0);
    t.centre = parts.value(1);
    t.right = parts.mid(2).join(QLatin1Char(' '));
    return t;
}

// One part of a title line with a little room of its own on each side. A part at the left or right end of its
// line joins the axes' margin group on that side, so it lines up with the plot area's edge there; its own room
// stays fixed however wide that margin grew (the group asks each member for it).
class TitlePart : public QCPTextElement {
  public:
    TitlePart(QCustomPlot* plot, const QString& text, const QFont& font) : QCPTextElement(plot, text, font) {
        setMargins(room_);
    }
    // The line at the graph's foot keeps its descenders clear of the graph's bottom edge.
    void keepClearOfFoot() {
        room_.setBottom(kFootRoom);
        setMargins(room_);
    }

  protected:
    int calculateAutoMargin(QCP::MarginSide side) override { return QCP::getMarginValue(room_, side); }

  private:
    static constexpr int kFootRoom = 5;
    QMargins room_{8, 1, 8, 1};
};

// A marker drawn at one point: a filled square (a node) or a filled triangle (a handle), 7 pixels wide.
class MarkerItem : public QCPAbstractItem {
  public:
    MarkerItem(QCustomPlot* plot, bool triangle, QColor colour)
        : QCPAbstractItem(plot), position(createPosition(QStringLiteral("position"))), triangle_(triangle),
          colour_(colour) {}
    double selectTest(const QPointF&, bool, QVariant*) const override { return -1; }
    QCPItemPosition* const position;

  protected:
    void draw(QCPPainter* painter) override {
        const QPointF c = position->pixelPosition();
        constexpr double h = 3.5;
        painter->setPen(QPen(colour_, 1));
        painter->setBrush(QBrush(colour_));
        if (triangle_) {
            const QPointF pts[3] = {{c.x(), c.y() - h - 1}, {c.x() - h - 1, c.y() + h}, {c.x() + h + 1, c.y() + h}};
            painter->drawPolygon(pts, 3);
        } else {
            painter->drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
        }
    }

  private:
    bool triangle_;
    QColor colour_;
};

} // namespace

ScientificGraph::ScientificGraph(QWidget* parent) : QWidget(parent) {
    plot_ = frame::newPlot(this);
    plot_->setObjectName(QStringLiteral("GraphPlot"));
    plot_->setInteractions(QCP::Interactions());
    plot_->setContextMenuPolicy(Qt::NoContextMenu);
    plot_->setFocusPolicy(Qt::NoFocus);
    plot_->setNotAntialiasedElements(QCP::aeAll);
    plot_->setBackground(QBrush(kBack));
    plot_->setSelectionRectMode(QCP::srmCustom);
    plot_->selectionRect()->setPen(QPen(kText, 1, Qt::DashLine));
    connect(plot_->selectionRect(), &QCPSelectionRect::accepted, this, [this](const QRect& r, QMouseEvent*) {
        if (zoomToBox(r))
            emit zoomed();
    });
    plot_->plotLayout()->clear();
    axes_ = new QCPLayoutGrid;
    axes_->setRowSpacing(4);
    plot_->plotLayout()->addElement(0, 0, axes_);
    margins_ = new QCPMarginGroup(plot_);
    plot_->setGeometry(rect());
    // Every layout (on screen, and for a print or a copy at another size) fits the axis titles to it; the time
    // axis's labels are made again for it, as their room depends on the width the layout gave the axis.
    connect(plot_, &QCustomPlot::afterLayout, this, [this] {
        fitAxisTitles();
        for (int k = 0; k < kGraphMaxAxes; ++k)
            if (QCPAxisRect* r = rectOf(k); r && r->axis(QCPAxis::atBottom)->tickLabels())
                r->update(QCPLayoutElement::upPreparation);
    });
    // Mouse moves report the cursor's place also without a button held; a right press is the window's.
    plot_->setMouseTracking(true);
    plot_->installEventFilter(this);
}

bool ScientificGraph::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::RightButton) {
                // Never starts a zoom box: the graph does not see the press.
                emit rightClicked(me->globalPosition().toPoint());
                return true;
            }
            emit mousePressed(me->position());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::RightButton)
                emit mouseReleased(me->position());
        } else if (event->type() == QEvent::MouseMove) {
            emit mouseMoved(static_cast<QMouseEvent*>(event)->position());
        }
    }
    return QWidget::eventFilter(watched, event);
}

ScientificGraph::~ScientificGraph() = default;

void ScientificGraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A graph resized draws itself at once: with changes pending it waits for them, and draws once.
    if (data_.version() != drawnVersion_)
        redraw();
    else
        plot_->setGeometry(rect());
}

void ScientificGraph::setZoomEnabled(bool on) {
    zoomEnabled_ = on;
    plot_->setSelectionRectMode(on ? QCP::srmCustom : QCP::srmNone);
}

ScientificGraph::Structure ScientificGraph::structureOf(const GraphData& d) const {
    Structure s;
    s.subsets = d.subsets();
    s.axisCount = d.axisCount();
    s.zoomAxis = d.zoomMode && d.zoomAxis >= 0 && d.zoomAxis < d.axisCount() ? d.zoomAxis : -1;
    bool any = false;
    for (int k = 0; k < s.axisCount; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        s.perAxis[ks] = d.axisSubsetCount(k);
        const int first = d.axisFirstSubset(k);
        for (int sub = first; sub < std::min(d.subsets(), first + d.axisSubsetCount(k)); ++sub)
            s.drawn[ks] = s.drawn[ks] || d.isShown(sub);
        any = any || s.drawn[ks];
    }
    if (!any)
        for (int k = 0; k < s.axisCount; ++k)
            s.drawn[static_cast<std::size_t>(k)] = true;
    return s;
}

void ScientificGraph::redraw() {
    data_.apply();
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshQueued_ = false;
            refreshDisplay();
        },
        Qt::QueuedConnection);
}

void ScientificGraph::sync() const {
    if (data_.version() != drawnVersion_)
        const_cast<ScientificGraph*>(this)->refreshDisplay();
}

void ScientificGraph::replot() {
    data_.apply();
    refreshDisplay();
    plot_->replot();
    // The ticks are made before the layout that fits their count: a count fitted anew is drawn by a second pass.
    if (std::exchange(ticksRefitted_, false))
        plot_->replot();
}

bool ScientificGraph::refreshDisplay() {
    if (data_.version() == drawnVersion_)
        return false;
    drawnVersion_ = data_.version();
    const Structure s = structureOf(data_);
    if (!builtOnce_ || !(s == built_)) {
        rebuild(s);
        copiedDataVersion_ = ~std::uint64_t{0};
    }
    rebuildTitles();
    applyLook();
    if (copiedDataVersion_ != data_.dataVersion()) {
        copyValues();
        copiedDataVersion_ = data_.dataVersion();
    }
    applyRanges();
    drawAnnotations();
    if (plot_->geometry() != rect()) {
        plot_->setGeometry(rect()); // lays out and draws
        return true;
    }
    // The layout now, so that positions and values read from pixels hold at once; the painting is queued.
    plot_->plotLayout()->update(QCPLayoutElement::upPreparation);
    plot_->plotLayout()->update(QCPLayoutElement::upMargins);
    plot_->plotLayout()->update(QCPLayoutElement::upLayout);
    fitAxisTitles();
    plot_->replot(QCustomPlot::rpQueuedReplot);
    return true;
}

void ScientificGraph::rebuild(const Structure& s) {
    // The annotations go with the axes they were drawn on.
    for (QCPAbstractItem* item : annotationItems_)
        plot_->removeItem(item);
    annotationItems_.clear();
    plot_->clearGraphs();
    axes_->clear();
    rects_.assign(kGraphMaxAxes, nullptr);
    graphs_.assign(static_cast<std::size_t>(s.subsets), nullptr);
    // The zoomed axis alone, else every axis that shows a curve, top to bottom.
    std::vector<int> stacked;
    for (int k = 0; k < s.axisCount; ++k)
        if (s.zoomAxis >= 0 ? k == s.zoomAxis : s.drawn[static_cast<std::size_t>(k)])
            stacked.push_back(k);
    for (std::size_t row = 0; row < stacked.size(); ++row) {
        const int k = stacked[row];
        QCPAxisRect* r = frame::addStackedAxisRect(plot_, axes_, static_cast<int>(row), margins_, row == 0,
                                                   row + 1 == stacked.size(), kTopMargin);
        axes_->setRowStretchFactor(static_cast<int>(row), std::max(1e-3, data_.axisProportion(k)));
        rects_[static_cast<std::size_t>(k)] = r;
    }
    for (int sub = 0; sub < s.subsets; ++sub) {
        int k = data_.axisOfSubset(sub);
        if (k < 0)
            k = s.axisCount - 1; // subsets beyond the axes' share are drawn on the lowest axis
        QCPAxisRect* r = rectOf(k);
        if (!r)
            continue;
        QCPGraph* g = plot_->addGraph(r->axis(QCPAxis::atBottom), r->axis(QCPAxis::atLeft));
        g->setLineStyle(QCPGraph::lsLine);
        g->setAdaptiveSampling(true);
        graphs_[static_cast<std::size_t>(sub)] = g;
    }
    built_ = s;
    builtOnce_ = true;
}

QCPAxisRect* ScientificGraph::rectOf(int axis) const {
    if (axis < 0 || axis >= static_cast<int>(rects_.size()))
        return nullptr;
    return rects_[static_cast<std::size_t>(axis)];
}

void ScientificGraph::rebuildTitles() {
    // The axes keep their place; the title rows around them are made anew.
    QCPLayoutGrid* top = plot_->plotLayout();
    top->take(axes_);
    top->clear();
    int row = 0;
    std::vector<TitlePart*> lowest;
    auto addLine = [&](const std::string& line, const QFont& font) {
        const TitleParts t = splitTitle(line);
        if (t.empty())
            return;
        lowest.clear();
        auto* grid = new QCPLayoutGrid;
        top->addElement(row++, 0, grid);
        const QString parts[3] = {t.left, t.centre, t.right};
        const int flags[3] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
                              Qt::AlignRight | Qt::AlignVCenter};
        for (int c = 0; c < 3; ++c) {
            auto* e = new TitlePart(plot_, parts[c], font);
            e->setTextColor(textColor());
            e->setTextFlags(flags[c]);
            if (c == 0)
                e->setMarginGroup(QCP::msLeft, margins_);
            else if (c == 2)
                e->setMarginGroup(QCP::msRight, margins_);
            grid->addElement(0, c, e);
            lowest.push_back(e);
        }
    };
    addLine(data_.mainTitle, fonts::sansSerif(12, true));
    addLine(data_.subTitle, fonts::sansSerif(9.75));
    for (const std::string& l : data_.subtitleLines)
        addLine(l, fonts::sansSerif(8.25));
    top->addElement(row, 0, axes_);
    top->setRowStretchFactor(row, 1000.0);
    ++row;
    lowest.clear();
    for (int i = kGraphTitleLines - 1; i >= 0; --i)
        addLine(data_.bottomLines[static_cast<std::size_t>(i)], fonts::sansSerif(8.25));
    for (TitlePart* e : lowest)
        e->keepClearOfFoot();
    for (int r = 0; r < top->rowCount(); ++r)
        if (top->element(r, 0) != axes_)
            top->setRowStretchFactor(r, 0.001);
}

void ScientificGraph::applyLook() {
    const QFont font = fonts::defaultFont();
    const QPen grid(kGrid, 0, Qt::DotLine);
    for (int k = 0; k < kGraphMaxAxes; ++k) {
        QCPAxisRect* r = rectOf(k);
        if (!r)
            continue;
        frame::styleAxisRect(r, backColor(), textColor(), font, grid, data_.gridOn);
        // Axis labels in the small font: six stacked axes leave little height for a rotated label.
        r->axis(QCPAxis::atLeft)->setLabel(qs(data_.yAxis(k).label));
        r->axis(QCPAxis::atLeft)->setLabelFont(fonts::smallFonts());
        r->axis(QCPAxis::atLeft)->setLabelPadding(2);
        r->axis(QCPAxis::atLeft)->setSubTicks(true);
        r->axis(QCPAxis::atBottom)->setSubTicks(true);
        const bool lowest = r->axis(QCPAxis::atBottom)->tickLabels();
        r->axis(QCPAxis::atBottom)->setLabel(lowest ? qs(data_.xAxis().label) : QString());
    }
    plot_->setBackground(QBrush(backColor()));
    spaceAxes();
    for (int s = 0; s < static_cast<int>(graphs_.size()); ++s) {
        QCPGraph* g = graphs_[static_cast<std::size_t>(s)];
        if (!g)
            continue;
        const int width = penWidth(data_.subsetLineType(s));
        if (data_.monochrome)
            g->setPen(QPen(textColor(), width, monochromeStyle(s)));
        else if (outputLook_)
            g->setPen(QPen(kOutputText, width));
        else
            g->setPen(QPen(toColor(data_.subsetColor(s)), width));
        g->setName(qs(data_.subsetLabel(s)));
        g->setVisible(data_.isShown(s));
    }
}

void ScientificGraph::spaceAxes() {
    axes_->setRowSpacing(QFontMetrics(fonts::defaultFont()).height() + 2 * kTickLabelGapPx);
}

void ScientificGraph::fitAxisTitles() {
    for (int k = 0; k < kGraphMaxAxes; ++k) {
        QCPAxisRect* r = rectOf(k);
        if (!r)
            continue;
        QCPAxis* y = r->axis(QCPAxis::atLeft);
        const QString full = qs(data_.yAxis(k).label);
        const int room = r->rect().height();
        QString shown = full;
        if (!full.isEmpty() && room > 0) {
            // A title longer than its axis goes on two lines, broken at the blank nearest its middle, else on a
            // line for each word; one still too long is cut short.
            const QFontMetrics fm(y->labelFont());
            if (fm.horizontalAdvance(full) > room) {
                shown = onTwoLines(full);
                if (longestLine(fm, shown) > room)
                    shown = wordPerLine(full);
                if (longestLine(fm, shown) > room)
                    shown = fm.elidedText(full, Qt::ElideRight, room);
            }
            if (shown.isEmpty())
                shown = QStringLiteral(" "); // keeps the room of the title, so the layout stays as it is
        }
        if (y->label() != shown)
            y->setLabel(shown);
        if (fitTickCount(*y))
            ticksRefitted_ = true;
    }
    if (ticksRefitted_)
        plot_->replot(QCustomPlot::rpQueuedReplot);
}

bool ScientificGraph::fitTickCount(QCPAxis& y) {
    const double need = QFontMetrics(y.tickLabelFont()).height() + kTickLabelGapPx;
    // Units: a label on every line the axis has room for, else on every second, third ... line.
    if (auto* u = dynamic_cast<UnitTicker*>(y.ticker().data())) {
        const int was = u->every();
        const double perLine = y.axisRect()->height() * u->line() / y.range().size();
        const double every = perLine > 0 ? std::ceil(need / perLine) : 1.0;
        u->labelEvery(std::isfinite(every) ? static_cast<int>(std::clamp(every, 1.0, 1000.0)) : 1);
        return u->every() != was;
    }
    auto* t = dynamic_cast<DistinctLabels<QCPAxisTicker>*>(y.ticker().data());
    if (!t)
        return false;
    const int was = t->tickCount();
    const QString format = y.numberFormat();
    const QChar formatChar = format.isEmpty() ? QLatin1Char('g') : format.at(0);
    for (int count = kAutoTicks; count >= 1; --count) {
        t->setTickCount(count);
        QVector<double> ticks;
        t->generate(y.range(), plot_->locale(), formatChar, y.numberPrecision(), ticks, nullptr, nullptr);
        double closest = std::numeric_limits<double>::infinity();
        for (int i = 1; i < ticks.size(); ++i)
            closest = std::min(closest, std::abs(y.coordToPixel(ticks[i]) - y.coordToPixel(ticks[i - 1])));
        if (closest >= need)
            break;
    }
    return t->tickCount() != was;
}

void ScientificGraph::copyValues() {
    const int n = data_.points();
    QVector<double> keys(n), values(n);
    for (int s = 0; s < static_cast<int>(graphs_.size()); ++s) {
        QCPGraph* g = graphs_[static_cast<std::size_t>(s)];
        if (!g)
            continue;
        const double* x = data_.xOf(s);
        const float* y = data_.yOf(s);
        for (int i = 0; i < n; ++i) {
            keys[i] = x[i];
            values[i] = y[i];
        }
        g->setData(keys, values, std::is_sorted(keys.cbegin(), keys.cend()));
    }
}

void ScientificGraph::applyRanges() {
    // X: the zoom window, the manual range or the data's extent; a range that cannot be drawn keeps the last.
    const GraphAxis& xa = data_.xAxis();
    double x0 = 0, x1 = 0;
    if (data_.zoomMode) {
        x0 = data_.zoomMinX;
        x1 = data_.zoomMaxX;
    } else if (xa.manualScale) {
        x0 = xa.manualMin;
        x1 = xa.manualMax;
    } else if (data_.subsets() > 0 && data_.points() > 0) {
        x0 = x1 = data_.x(0, 0);
        for (int s = 0; s < data_.subsets(); ++s)
            for (int i = 0; i < data_.points(); ++i) {
                x0 = std::min<double>(x0, data_.x(s, i));
                x1 = std::max<double>(x1, data_.x(s, i));
            }
    }
    if (x1 > x0 && QCPRange::validRange(x0, x1)) {
        lastMinX_ = x0;
        lastMaxX_ = x1;
        hadX_ = true;
    }
    const QCPRange xr = hadX_ ? QCPRange(lastMinX_, lastMaxX_) : frame::drawableRange(x0, x1);
    QCPAxis* xLabelled = nullptr;
    for (int k = 0; k < kGraphMaxAxes; ++k)
        if (QCPAxisRect* r = rectOf(k); r && r->axis(QCPAxis::atBottom)->tickLabels())
            xLabelled = r->axis(QCPAxis::atBottom);
    const auto xTicker = tickerFor(xa, xr, xLabelled);
    for (int k = 0; k < kGraphMaxAxes; ++k) {
        QCPAxisRect* r = rectOf(k);
        if (!r)
            continue;
        r->axis(QCPAxis::atBottom)->setRange(xr);
        r->axis(QCPAxis::atBottom)->setTicker(xTicker);
        const GraphAxis& a = data_.yAxis(k);
        double y0 = 0, y1 = 0;
        if (data_.zoomMode && a.zoomed) {
            y0 = a.zoomMin;
            y1 = a.zoomMax;
        } else if (a.manualScale) {
            y0 = a.manualMin;
            y1 = a.manualMax;
        } else {
            bool any = false;
            const int first = data_.axisFirstSubset(k);
            const int end = std::min(data_.subsets(), first + data_.axisSubsetCount(k));
            for (int s = first; s < end; ++s)
                for (int i = 0; i < data_.points(); ++i) {
                    const double v = data_.y(s, i);
                    y0 = any ? std::min(y0, v) : v;
                    y1 = any ? std::max(y1, v) : v;
                    any = true;
                }
        }
        const auto ks = static_cast<std::size_t>(k);
        if (y1 > y0 && QCPRange::validRange(y0, y1)) {
            lastMinY_[ks] = y0;
            lastMaxY_[ks] = y1;
            hadY_[ks] = true;
        }
        const QCPRange yr = hadY_[ks] ? QCPRange(lastMinY_[ks], lastMaxY_[ks]) : frame::drawableRange(y0, y1);
        r->axis(QCPAxis::atLeft)->setRange(yr);
        r->axis(QCPAxis::atLeft)->setTicker(tickerFor(a, yr));
    }
}

void ScientificGraph::drawAnnotations() {
    for (QCPAbstractItem* item : annotationItems_)
        plot_->removeItem(item);
    annotationItems_.clear();
    auto colourOf = [this](Rgb c) { return outputLook_ ? kOutputText : toColor(c); };
    const QFont font = fonts::defaultFont();
    auto text = [&](QCPAxisRect* r, const QString& s, QColor colour) {
        auto* t = new QCPItemText(plot_);
        t->setClipAxisRect(r);
        t->setClipToAxisRect(true);
        t->position->setAxes(r->axis(QCPAxis::atBottom), r->axis(QCPAxis::atLeft));
        t->position->setAxisRect(r);
        t->setText(s);
        t->setColor(colour);
        t->setFont(font);
        annotationItems_.push_back(t);
        return t;
    };
    // Vertical lines across every drawn axis, their text at the top of the uppermost.
    QCPAxisRect* topRect = nullptr;
    for (int k = 0; k < kGraphMaxAxes && !topRect; ++k)
        topRect = rectOf(k);
    for (const GraphVLine& v : data_.vLines) {
        const QPen pen(colourOf(v.color), 1, v.dashed ? Qt::DashLine : Qt::SolidLine);
        for (int k = 0; k < kGraphMaxAxes; ++k) {
            QCPAxisRect* r = rectOf(k);
            if (!r)
                continue;
            auto* line = new QCPItemStraightLine(plot_);
            line->setClipAxisRect(r);
            line->setClipToAxisRect(true);
            for (QCPItemPosition* p : {line->point1, line->point2}) {
                p->setAxes(r->axis(QCPAxis::atBottom), r->axis(QCPAxis::atLeft));
                p->setAxisRect(r);
            }
            line->point1->setTypeY(QCPItemPosition::ptAxisRectRatio);
            line->point2->setTypeY(QCPItemPosition::ptAxisRectRatio);
            line->point1->setCoords(v.x, 0.0);
            line->point2->setCoords(v.x, 1.0);
            line->setPen(pen);
            annotationItems_.push_back(line);
        }
        if (topRect && !v.text.empty()) {
            QCPItemText* t = text(topRect, qs(v.text), colourOf(v.color));
            t->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
            t->position->setCoords(v.x, 0.0);
            t->setPositionAlignment((v.textSide > 0   ? Qt::AlignLeft
                                     : v.textSide < 0 ? Qt::AlignRight
                                                      : Qt::AlignHCenter) |
                                    Qt::AlignTop);
        }
    }
    // Marks: a line starts at a start kind and runs on through the following continuation points, also onto
    // another axis (then unclipped, as it crosses the gap between the axes).
    if (!data_.marksShown)
        return;
    const GraphMark* from = nullptr;
    for (const GraphMark& m : data_.marks) {
        QCPAxisRect* r = rectOf(m.axis);
        QCPAxisRect* fromRect = from ? rectOf(from->axis) : nullptr;
        if (m.kind == kMarkLineTo && from && r && fromRect) {
            auto* line = new QCPItemLine(plot_);
            const bool sameAxis = from->axis == m.axis;
            line->setClipAxisRect(r);
            line->setClipToAxisRect(sameAxis);
            line->start->setAxes(fromRect->axis(QCPAxis::atBottom), fromRect->axis(QCPAxis::atLeft));
            line->start->setAxisRect(fromRect);
            line->end->setAxes(r->axis(QCPAxis::atBottom), r->axis(QCPAxis::atLeft));
            line->end->setAxisRect(r);
            line->start->setCoords(from->x, from->y);
            line->end->setCoords(m.x, m.y);
            const Qt::PenStyle style = from->kind == kMarkLineDragged  ? Qt::DashLine
                                       : from->kind == kMarkLineSecond ? Qt::DotLine
                                                                       : Qt::SolidLine;
            line->setPen(QPen(colourOf(from->color), 1, style));
            annotationItems_.push_back(line);
        } else {
            from = (m.kind == kMarkLine || m.kind == kMarkLineDragged || m.kind == kMarkLineSecond ||
                    m.kind == kMarkLineSolid)
                       ? &m
                       : nullptr;
        }
        if (r && (m.kind == kMarkNode || m.kind == kMarkHandle)) {
            auto* marker = new MarkerItem(plot_, m.kind == kMarkHandle, colourOf(m.color));
            marker->setClipAxisRect(r);
            marker->setClipToAxisRect(false);
            marker->position->setAxes(r->axis(QCPAxis::atBottom), r->axis(QCPAxis::atLeft));
            marker->position->setAxisRect(r);
            marker->position->setCoords(m.x, m.y);
            annotationItems_.push_back(marker);
        }
        if (r && !m.text.empty()) {
            QCPItemText* t = text(r, qs(m.text), colourOf(m.color));
            t->position->setCoords(m.x, m.y);
            t->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        }
    }
}

std::optional<QPointF> ScientificGraph::markPixel(int index) const {
    sync();
    if (index < 0 || index >= static_cast<int>(data_.marks.size()))
        return std::nullopt;
    const GraphMark& m = data_.marks[static_cast<std::size_t>(index)];
    QCPAxisRect* r = rectOf(m.axis);
    if (!r || m.kind == kMarkNone)
        return std::nullopt;
    return QPointF(r->axis(QCPAxis::atBottom)->coordToPixel(m.x), r->axis(QCPAxis::atLeft)->coordToPixel(m.y));
}

int ScientificGraph::markAt(const QPointF& pos, double tolerance) const {
    if (!data_.marksShown)
        return -1;
    // Markers first: a line's end that lies on a marker names the marker.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < static_cast<int>(data_.marks.size()); ++i) {
            const int kind = data_.marks[static_cast<std::size_t>(i)].kind;
            if ((kind == kMarkNode || kind == kMarkHandle) != (pass == 0))
                continue;
            const std::optional<QPointF> at = markPixel(i);
            if (at && std::abs(at->x() - pos.x()) <= tolerance && std::abs(at->y() - pos.y()) <= tolerance)
                return i;
        }
    return -1;
}

void ScientificGraph::repaintNow() {
    data_.apply();
    refreshDisplay();
    plot_->replot(QCustomPlot::rpImmediateRefresh);
}

QColor ScientificGraph::backColor() const { return outputLook_ ? kOutputBack : kBack; }
QColor ScientificGraph::textColor() const { return outputLook_ ? kOutputText : kText; }

void ScientificGraph::setOutputLook(bool on) {
    if (outputLook_ == on)
        return;
    outputLook_ = on;
    // Everything is drawn afresh in the other colours, at once: what follows reads or renders the drawing.
    replot();
    emit outputLookChanged(on);
}

QImage ScientificGraph::outputImage() {
    const bool was = outputLook_;
    setOutputLook(true);
    const QImage image = frame::plotImage(plot_);
    setOutputLook(was);
    return image;
}

QRect ScientificGraph::printBand(double printableWidth, double printableHeight) {
    const int W = RoundHalfEven(printableWidth).value_or(0);
    const int h = RoundHalfEven(0.8 * printableHeight).value_or(0);
    const int y0 = RoundHalfEven(0.15 * printableHeight).value_or(0);
    return QRect(0, y0, W, h);
}

namespace {

// Draws the graph's plot into the band of a page of `pageWidth` x `pageHeight` device pixels at `resolution`
// dots per inch. The graph is laid out at its screen resolution and scaled to the device's, so fonts and lines
// keep their proportions on paper.
void drawOnPage(QCustomPlot& plot, QCPPainter& painter, const QRectF& page, int resolution, int screenDpi) {
    const QRect band = ScientificGraph::printBand(page.width(), page.height());
    const double scale = std::max(1.0, resolution / std::max(1.0, double(screenDpi)));
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.translate(band.left(), band.top());
    painter.scale(scale, scale);
    plot.toPainter(&painter, std::max(1, int(std::lround(band.width() / scale))),
                   std::max(1, int(std::lround(band.height() / scale))));
}

// The choice of the printer set-up onto a printer of its own for one print.
void copyChoice(const QPrinter& from, QPrinter& to) {
    to.setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat)
        to.setPrinterName(from.printerName());
    to.setOutputFileName(from.outputFileName());
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setDocName(from.docName());
}

// The name a print to a file proposes: in the folder of the last print to a file (before any, the documents
// folder, else the home folder), the first of plot.pdf, plot-2.pdf, plot-3.pdf ... that names no file yet.
QString freshPdfPath(const QString& lastPath) {
    QString folder = lastPath.isEmpty() ? QString() : QFileInfo(lastPath).absolutePath();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("plot.pdf"));
    for (int n = 2; QFileInfo::exists(path) && n < 10000; ++n)
        path = dir.filePath(QStringLiteral("plot-%1.pdf").arg(n));
    return path;
}

} // namespace

QString ScientificGraph::printTo(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    QCPPainter painter;
    if (!painter.begin(&printer)) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        return QStringLiteral("The printer could not be opened") +
               (target.isEmpty() ? QStringLiteral(": no printer is installed.") : QStringLiteral(": ") + target);
    }
    drawOnPage(*plot_, painter, printer.pageRect(QPrinter::DevicePixel), printer.resolution(), logicalDpiY());
    if (!painter.end())
        return QStringLiteral("The page could not be sent to the printer.");
    return QString();
}

QString ScientificGraph::printToFile(const QPrinter& choice) {
    const QString path = choice.outputFileName();
    // The page is made in memory and replaces the file in one step once it is whole: a failed write (a full
    // disk, a folder without write permission) leaves the old file as it was and is reported.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(choice.resolution());
        writer.setPageLayout(choice.pageLayout());
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setTitle(choice.docName());
        writer.setCreator(QStringLiteral("Corvane"));
        QCPPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("The graph could not be printed to the file (") + path + QStringLiteral(").");
        drawOnPage(*plot_, painter, writer.pageLayout().paintRectPixels(writer.resolution()), writer.resolution(),
                   logicalDpiY());
        painter.end();
    }
    const int err = textfile::writeAtomic(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
    if (err != 0)
        return QStringLiteral("The graph could not be printed to the file (") + path + QStringLiteral(").\n\n") +
               QString::fromStdString(textfile::errorDescription(err));
    return QString();
}

QPrinter& ScientificGraph::graphPrinter() {
    // The choice of the printer set-up, kept for the rest of the run; the default printer before any set-up.
    // Nothing is ever printed on it (each print copies it onto a printer of its own), so it never stays
    // active after a failed print and the set-up can always change it.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

QString ScientificGraph::print(QWidget* owner) {
    QPrinter& choice = graphPrinter();
    // The page is landscape, and the next set-up shows it so.
    choice.setPageOrientation(QPageLayout::Landscape);
    const bool onPrinter = choice.outputFormat() == QPrinter::NativeFormat && !choice.printerName().isEmpty();
    if (!onPrinter) {
        // To a file, or no printer to print on: the print dialog every time, with print to a PDF file chosen under
        // a name that is still free, so one print never replaces another in silence.
        const QPrinter::OutputFormat format = choice.outputFormat();
        const QString last = choice.outputFileName();
        choice.setOutputFormat(QPrinter::PdfFormat);
        choice.setOutputFileName(freshPdfPath(last));
        for (;;) {
            if (!platform::ChoosePrinter(choice, owner)) {
                // Cancelled: nothing printed, nothing to say; the choice is as it was.
                choice.setOutputFormat(format);
                choice.setOutputFileName(last);
                return QString();
            }
            if (choice.outputFormat() != QPrinter::PdfFormat || choice.outputFileName().isEmpty())
                break; // a printer was chosen in the dialog
            const QString path = choice.outputFileName();
            if (QFileInfo::exists(path) && !platform::PrintDialogConfirmsOverwrite() &&
                platform::MsgBox(QFileInfo(path).fileName() +
                                     QStringLiteral(" already exists.\nDo you want to replace it?"),
                                 platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, QStringLiteral("Print"),
                                 owner, platform::MsgResult::No) != platform::MsgResult::Yes)
                continue; // not replaced: the dialog again
            QString failure = printToFile(choice);
            if (failure.isEmpty())
                platform::MsgBox(
                    QStringLiteral("The graph was printed to ") + QDir::toNativeSeparators(path) + QStringLiteral("."),
                    platform::MsgButtons::OK, platform::MsgIcon::Information, QStringLiteral("Print"), owner);
            return failure;
        }
    }
    QPrinter printer(QPrinter::HighResolution);
    copyChoice(choice, printer);
    return printTo(printer);
}

void ScientificGraph::PrintOrCopyGraph(int Mode, QWidget* owner) {
    QString failure;
    setOutputLook(true);
    if (Mode == 1) {
        QGuiApplication::clipboard()->setImage(frame::plotImage(plot_));
    } else if (Mode == 2) {
        // The set-up stores the choice for the next prints and prints nothing; cancelled, it changes nothing and
        // says nothing.
        platform::ChoosePrinter(graphPrinter(), owner, QStringLiteral("Store Choice"));
    } else if (Mode == 3) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        failure = print(owner);
        QGuiApplication::restoreOverrideCursor();
    }
    // The screen look again, also after a failure.
    setOutputLook(false);
    if (!failure.isEmpty())
        platform::MsgBox(failure, platform::MsgButtons::OK, platform::MsgIcon::None, QString(), owner);
}

bool ScientificGraph::zoomToBox(const QRect& box) {
    sync();
    const QRect b = box.normalized();
    if (!zoomEnabled_ || b.width() < 2 || b.height() < 2)
        return false;
    std::vector<int> covered;
    for (int k = 0; k < kGraphMaxAxes; ++k)
        if (QCPAxisRect* r = rectOf(k); r && r->rect().intersects(b))
            covered.push_back(k);
    if (covered.empty())
        return false;
    QCPAxisRect* first = rectOf(covered.front());
    const QRect xs = b.intersected(first->rect());
    QCPAxis* xAxis = first->axis(QCPAxis::atBottom);
    const double xa = xAxis->pixelToCoord(xs.left()), xb = xAxis->pixelToCoord(xs.right());
    data_.undoZoom();
    data_.zoomMode = true;
    data_.zoomMinX = std::min(xa, xb);
    data_.zoomMaxX = std::max(xa, xb);
    for (int k : covered) {
        QCPAxisRect* r = rectOf(k);
        const QRect part = b.intersected(r->rect());
        QCPAxis* yAxis = r->axis(QCPAxis::atLeft);
        const double ya = yAxis->pixelToCoord(part.top()), yb = yAxis->pixelToCoord(part.bottom());
        GraphAxis& a = data_.yAxis(k);
        a.zoomed = true;
        a.zoomMin = std::min(ya, yb);
        a.zoomMax = std::max(ya, yb);
    }
    data_.zoomAxis = covered.size() == 1 ? covered.front() : -1;
    redraw();
    return true;
}

int ScientificGraph::axisAt(const QPointF& pos) const {
    sync();
    for (int k = 0; k < kGraphMaxAxes; ++k)
        if (QCPAxisRect* r = rectOf(k); r && r->rect().contains(pos.toPoint()))
            return k;
    return -1;
}

double ScientificGraph::xValueAt(int axis, double px) const {
    sync();
    QCPAxisRect* r = rectOf(axis);
    return r ? r->axis(QCPAxis::atBottom)->pixelToCoord(px) : 0.0;
}

double ScientificGraph::yValueAt(int axis, double py) const {
    sync();
    QCPAxisRect* r = rectOf(axis);
    return r ? r->axis(QCPAxis::atLeft)->pixelToCoord(py) : 0.0;
}

QRect ScientificGraph::axisArea(int axis) const {
    sync();
    QCPAxisRect* r = rectOf(axis);
    return r ? r->rect() : QRect();
}

double ScientificGraph::drawnMinX() const {
    sync();
    for (QCPAxisRect* r : rects_)
        if (r)
            return r->axis(QCPAxis::atBottom)->range().lower;
    return 0.0;
}
double ScientificGraph::drawnMaxX() const {
    sync();
    for (QCPAxisRect* r : rects_)
        if (r)
            return r->axis(QCPAxis::atBottom)->range().upper;
    return 0.0;
}
double ScientificGraph::drawnMinY(int axis) const {
    sync();
    QCPAxisRect* r = rectOf(axis);
    return r ? r->axis(QCPAxis::atLeft)->range().lower : 0.0;
}
double ScientificGraph::drawnMaxY(int axis) const {
    sync();
    QCPAxisRect* r = rectOf(axis);
    return r ? r->axis(QCPAxis::atLeft)->range().upper : 0.0;
}
int ScientificGraph::drawnAxisCount() const {
    sync();
    return static_cast<int>(std::count_if(rects_.begin(), rects_.end(), [](QCPAxisRect* r) { return r != nullptr; }));
}
bool ScientificGraph::curveVisible(int subset) const {
    sync();
    if (subset < 0 || subset >= static_cast<int>(graphs_.size()) || !graphs_[static_cast<std::size_t>(subset)])
        return false;
    return graphs_[static_cast<std::size_t>(subset)]->visible();
}
int ScientificGraph::curvePenWidth(int subset) const {
    sync();
    if (subset < 0 || subset >= static_cast<int>(graphs_.size()) || !graphs_[static_cast<std::size_t>(subset)])
        return 0;
    return graphs_[static_cast<std::size_t>(subset)]->pen().width();
}

QStringList ScientificGraph::drawnTitleRows() const {
    sync();
    QStringList rows;
    QCPLayoutGrid* top = plot_->plotLayout();
    for (int r = 0; r < top->rowCount(); ++r) {
        auto* grid = qobject_cast<QCPLayoutGrid*>(top->element(r, 0));
        if (!grid || grid == axes_)
            continue;
        QStringList parts;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (auto* e = qobject_cast<QCPTextElement*>(grid->element(0, c)))
                parts << e->text();
        rows << parts.join(QLatin1Char('|'));
    }
    return rows;
}

QList<QRect> ScientificGraph::drawnTitleBoxes() const {
    sync();
    plot_->plotLayout()->update(QCPLayoutElement::upPreparation);
    plot_->plotLayout()->update(QCPLayoutElement::upMargins);
    plot_->plotLayout()->update(QCPLayoutElement::upLayout);
    QList<QRect> boxes;
    for (QCPLayoutElement* e : plot_->plotLayout()->elements(true))
        if (auto* t = qobject_cast<QCPTextElement*>(e); t && !t->text().isEmpty())
            boxes
                << QFontMetrics(t->font()).boundingRect(t->rect(), t->textFlags(), t->text()).translated(plot_->pos());
    return boxes;
}

} // namespace corvane::plot
