#include "GraphFrame.h"

#include <QImage>
#include <QLocale>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>

namespace corvane::plot::frame {

namespace {

class Plot : public QCustomPlot {
  public:
    using QCustomPlot::QCustomPlot;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        // The graph's own handling takes the new size as its viewport and draws at it; a size of no area keeps the
        // viewport it had (a new child widget starts at 100 x 30, so there always is one).
        if (event->size().isEmpty())
            return;
        QCustomPlot::resizeEvent(event);
    }
};

} // namespace

QCustomPlot* newPlot(QWidget* parent) {
    auto* plot = new Plot(parent);
    // Tick labels write numbers as every other display and file of the program does ("." as the decimal point, no
    // digit grouping), whatever the user's locale.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    plot->setLocale(c);
    return plot;
}

QImage plotImage(QCustomPlot* plot) {
    const QSize size = plot->size().isEmpty() ? plot->viewport().size() : plot->size();
    return plot->toPixmap(size.width(), size.height()).toImage();
}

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

QCPAxisRect* addStackedAxisRect(QCustomPlot* plot, QCPLayoutGrid* grid, int row, QCPMarginGroup* margins, bool top,
                                bool lowest, int topMarginPx) {
    auto* r = new QCPAxisRect(plot);
    grid->addElement(row, 0, r);
    r->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
    // The axes sit one separator apart: no room above or below an axis but for the X labels at the foot and a
    // little headroom for the top axis's highest value.
    r->setAutoMargins(lowest ? QCP::msLeft | QCP::msRight | QCP::msBottom : QCP::msLeft | QCP::msRight);
    r->setMargins(QMargins(0, top ? topMarginPx : 0, 0, 0));
    r->axis(QCPAxis::atBottom)->setTickLabels(lowest);
    r->axis(QCPAxis::atBottom)->setSubTicks(false);
    r->axis(QCPAxis::atLeft)->setSubTicks(false);
    return r;
}

void styleAxisRect(QCPAxisRect* r, const QColor& back, const QColor& fore, const QFont& font, const QPen& gridPen,
                   bool gridVisible) {
    r->setBackground(QBrush(back));
    for (QCPAxis* a : {r->axis(QCPAxis::atBottom), r->axis(QCPAxis::atLeft)}) {
        a->setBasePen(QPen(fore));
        a->setTickPen(QPen(fore));
        a->setSubTickPen(QPen(fore));
        a->setTickLabelColor(fore);
        a->setTickLabelFont(font);
        a->setLabelColor(fore);
        a->setLabelFont(font);
        a->grid()->setPen(gridPen);
        a->grid()->setVisible(gridVisible);
        a->grid()->setZeroLinePen(Qt::NoPen);
    }
}

} // namespace corvane::plot::frame
