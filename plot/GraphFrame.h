#pragma once
// What the program's two graphs (the strip chart and the plot window's scientific graph) share in drawing:
// Y axes stacked in one column, each in its own axis rectangle with a share of the height and the left and right
// margins of the column in common; the guard that makes any range drawable; the look of an axis rectangle; a
// graph widget that never draws at a size of no area.
#include <QColor>
#include <QFont>
#include <QPen>

class QCustomPlot;
class QCPAxisRect;
class QImage;
class QWidget;
class QCPLayoutGrid;
class QCPMarginGroup;
class QCPRange;

namespace corvane::plot::frame {

// A new graph widget that never lays out or draws at a size of no area. A widget gets such a size when it is laid
// out before its window has one, when its window is squeezed below its frame or when a window narrows it to
// nothing; a graph would then draw on paint buffers of no area, which fails on every layer. At such a size the
// graph keeps the size it last had: whatever draws it meanwhile draws at that size, unseen, and the next real size
// lays it out and draws it anew.
QCustomPlot* newPlot(QWidget* parent);

// The graph as a picture at its present size, or at the size it last had while it has no area.
QImage plotImage(QCustomPlot* plot);

// A drawable range: an empty or reversed range is opened around its middle.
QCPRange drawableRange(double lo, double hi);

// Grid pen style of a grid code: 0 none, 1 solid, any other dotted.
Qt::PenStyle gridPenStyle(int gridStyle);

// Adds an axis rectangle at the row of the column `grid`: its left and right margins follow the column's
// margin group; only the lowest rectangle keeps room at its foot (for the X labels) and only the top one gets
// topMarginPx above it. X tick labels show on the lowest rectangle only; no sub-ticks.
QCPAxisRect* addStackedAxisRect(QCustomPlot* plot, QCPLayoutGrid* grid, int row, QCPMarginGroup* margins, bool top,
                                bool lowest, int topMarginPx);

// The look of an axis rectangle: background, axes and tick labels in the fore colour with the font, grid lines
// with the grid pen (hidden when gridVisible is false), no zero line.
void styleAxisRect(QCPAxisRect* r, const QColor& back, const QColor& fore, const QFont& font, const QPen& gridPen,
                   bool gridVisible);

} // namespace corvane::plot::frame
