/*
 * Keeps named lines in twips and paints the visible ones as the widget's own content, so child
 * widgets appear on top. The name is the key for adding and for lookup. Code that changes a line
 * through a returned reference must call update() itself, as setLineVisible does.
 */
#include "SchematicBoard.h"

#include "Twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstdlib>

namespace corvane {

SchematicBoard::SchematicBoard(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

BoardLine& SchematicBoard::addLine(const QString& name, double X1, double Y1, double X2, double Y2, bool dashed,
                                   int widthPx, const QColor& color) {
    // A name already present gives back the old line unchanged; the new end points, style, width
    // and colour are ignored.
    for (BoardLine& l : lines_)
        if (l.name == name)
            return l;
    lines_.push_back(BoardLine{name, X1, Y1, X2, Y2, true, dashed, false, color, widthPx});
    return lines_.back();
}

BoardLine& SchematicBoard::addDottedLine(const QString& name, double X1, double Y1, double X2, double Y2, int widthPx,
                                         const QColor& color) {
    BoardLine& l = addLine(name, X1, Y1, X2, Y2, false, widthPx, color);
    l.dotted = true;
    return l;
}

const BoardLine* SchematicBoard::findLine(const QString& name) const {
    for (const BoardLine& l : lines_)
        if (l.name == name)
            return &l;
    return nullptr;
}

BoardLine& SchematicBoard::line(const QString& name) {
    for (BoardLine& l : lines_)
        if (l.name == name)
            return l;
    // qFatal ends the program, so callers unsure of a name ask findLine first and test for null.
    qFatal("SchematicBoard: no line named %s", qPrintable(name));
    std::abort();
}

void SchematicBoard::setLineVisible(const QString& name, bool on) {
    BoardLine& l = line(name);
    if (l.visible != on) {
        l.visible = on;
        update();
    }
}

void SchematicBoard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!p.isActive())
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const BoardLine& l : lines_) {
        if (!l.visible)
            continue;
        // The flat cap ends a thick line exactly at its end points instead of half a width beyond
        // them.
        QPen pen(l.color, l.widthPx, l.dashed ? Qt::DashLine : l.dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        const auto px = [](double tw) { return twips::toPixels(tw); };
        p.drawLine(QPointF(px(l.X1), px(l.Y1)), QPointF(px(l.X2), px(l.Y2)));
    }
}

} // namespace corvane
