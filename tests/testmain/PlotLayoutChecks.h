#pragma once
// What a plot window's graph writes stays readable: no tick label, axis title or title part over another, every
// axis title whole along its axis, the Y tick labels of an axis a little apart.
#include "ScientificGraph.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <qcustomplot.h>
#include <string>
#include <utility>
#include <vector>

namespace corvane::test {

// Y tick labels at least this far apart: labels edge to edge read as one column of digits.
constexpr double kTickLabelGapPx = 2.0;

// Everything the graph writes, as extents in the graph's pixels: the Y tick labels (one column), the rotated
// axis titles (their extent along the axis), the X tick labels at the foot and the title rows' parts. Reports
// every pair that overlaps (Y tick labels closer than kTickLabelGapPx), every axis title cut short or longer
// than its axis and every title part wider than its place.
inline std::vector<std::string> overprints(plot::ScientificGraph& graph) {
    std::vector<std::string> faults;
    QCustomPlot* p = graph.plot();
    std::vector<std::pair<double, double>> yTicks, titles, xTicks; // extents along one direction
    std::vector<std::string> yNames, titleNames, xNames;
    // A tick label's extent: its height along a Y axis, its width along the X axis.
    auto ticksOf = [](QCPAxis* a, bool alongY, std::vector<std::pair<double, double>>& extents,
                      std::vector<std::string>& names) {
        const QFontMetrics fm(a->tickLabelFont());
        const auto values = a->tickVector();
        const auto labels = a->tickVectorLabels();
        for (int i = 0; i < values.size(); ++i) {
            if (!a->range().contains(values[i]))
                continue;
            const double at = a->coordToPixel(values[i]);
            const double half = (alongY ? fm.height() : fm.horizontalAdvance(labels.value(i))) / 2.0;
            extents.emplace_back(at - half, at + half);
            names.push_back(labels.value(i).toStdString());
        }
    };
    for (QCPAxisRect* r : p->axisRects()) {
        QCPAxis* y = r->axis(QCPAxis::atLeft);
        ticksOf(y, true, yTicks, yNames);
        // A title on two lines takes the length of its longer line.
        int length = 0;
        for (const QString& line : y->label().split(QLatin1Char('\n')))
            length = std::max(length, QFontMetrics(y->labelFont()).horizontalAdvance(line));
        const double half = length / 2.0;
        titles.emplace_back(r->center().y() - half, r->center().y() + half);
        titleNames.push_back(y->label().toStdString());
        if (y->label().contains(QChar(0x2026)))
            faults.push_back("axis title \"" + y->label().toStdString() + "\" cut short");
        else if (length > r->rect().height())
            faults.push_back("axis title \"" + y->label().toStdString() + "\" longer than its axis");
        if (r->axis(QCPAxis::atBottom)->tickLabels())
            ticksOf(r->axis(QCPAxis::atBottom), false, xTicks, xNames);
    }
    auto check = [&](const std::vector<std::pair<double, double>>& v, const std::vector<std::string>& n,
                     const char* what, double gap) {
        for (std::size_t i = 0; i < v.size(); ++i)
            for (std::size_t j = i + 1; j < v.size(); ++j)
                if (v[i].first < v[j].second + gap && v[j].first < v[i].second + gap)
                    faults.push_back(std::string(what) + " \"" + n[i] + "\" over \"" + n[j] + "\"");
    };
    check(yTicks, yNames, "Y tick label", kTickLabelGapPx);
    check(titles, titleNames, "axis title", 0.0);
    check(xTicks, xNames, "X tick label", 0.0);
    for (QCPLayoutElement* e : p->plotLayout()->elements(true)) {
        auto* t = qobject_cast<QCPTextElement*>(e);
        if (!t || t->text().trimmed().isEmpty())
            continue;
        if (QFontMetrics(t->font()).horizontalAdvance(t->text()) > t->rect().width())
            faults.push_back("title part \"" + t->text().toStdString() + "\" wider than its place");
    }
    return faults;
}

} // namespace corvane::test
