/*
 * Builds a small two-curve graph and a set of checkable menu actions under one window, and hands
 * them out through the PlotOptionsHost overrides. The two command overrides leave their traces in
 * public fields, which a test reads after driving the code that takes the host.
 */
#pragma once
// A plot-options host for tests, playing the graphical integrating-fit window.
#include "CustomizePlot.h"
#include "FormGeometry.h"
#include "ScientificGraph.h"

#include <QAction>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

namespace corvane::test {

using plot::GraphAxis;
using plot::GraphData;
using plot::ScientificGraph;

// The graphical integrating-fit window as a host: time over two axes, the three menus, recorded commands.
class FitWindowHost : public plot::PlotOptionsHost {
  public:
    FitWindowHost() {
        window.setObjectName(QStringLiteral("frmGraphicalIntFit"));
        graph = new ScientificGraph(&window);
        graph->setGeometry(0, 0, 600, 400);
        form::setOuterRectTw(window, TwRect{1500, 1200, 9000, 6000});
        GraphData& g = graph->data();
        g.setSize(2, 20);
        for (int p = 0; p < 20; ++p) {
            g.setX(0, p, float(p));
            g.setX(1, p, float(p));
            // Climbs from 0 to 9.5 at p = 19, inside the 0 to 10 range given to the first Y axis
            // below.
            g.setY(0, p, float(p) * 0.5f);
            // A step: points 0 to 4 lie at 10, points 5 to 19 at 20, both inside the second axis's
            // 5 to 25.
            g.setY(1, p, p < 5 ? 10.f : 20.f);
        }
        const int perAxis[2] = {1, 1};
        const double shares[2] = {0.5, 0.5};
        g.setAxes(perAxis, shares, 2);
        g.xAxis() = GraphAxis{true, 0.0, 19.0, "Time", true, 5.0, 1.0};
        g.yAxis(0) = GraphAxis{true, 0.0, 10.0, "Process Variable", true, 2.0, 0.5};
        g.yAxis(1) = GraphAxis{true, 5.0, 25.0, "Manipulated Variable", true, 5.0, 1.0};
        g.mainTitle = "Graphical Fit";
        g.apply();
        for (int i = 0; i < 3; ++i)
            lines[std::size_t(i)] = makeItem(QStringLiteral("mnuLineArray(%1)").arg(i));
        for (int i = 0; i < 2; ++i) {
            grid[std::size_t(i)] = makeItem(QStringLiteral("mnuGrid(%1)").arg(i));
            view[std::size_t(i)] = makeItem(QStringLiteral("mnuViewStyle(%1)").arg(i));
        }
        lines[0]->setChecked(true);
        grid[0]->setChecked(true);
        view[0]->setChecked(true);
    }
    QWidget& optionsOwner() override { return window; }
    ScientificGraph& optionsGraph() override { return *graph; }
    // at() throws std::out_of_range for an index other than 0 or 1; -1 becomes a huge size_t and
    // throws too.
    QAction* gridItem(int i) override { return grid.at(std::size_t(i)); }
    QAction* viewStyleItem(int i) override { return view.at(std::size_t(i)); }
    QAction* lineTypeItem(int i) override { return lines.at(std::size_t(i)); }
    void mnuLineArray_Click(int Index) override {
        lineCalls.push_back(Index);
        // The actions share no QActionGroup, so the earlier check has to be cleared here; Index 2
        // then leaves just lines[2] checked.
        for (QAction* a : lines)
            a->setChecked(false);
        lines.at(std::size_t(Index))->setChecked(true);
    }
    void DisplayModelParameters() override {
        ++parameterCalls;
        // Copied at the moment of the call, so later subtitle changes don't show here; a further
        // call overwrites it.
        subtitleAtParameters = graph->data().subtitleLines[0];
    }

    QWidget window;
    ScientificGraph* graph = nullptr;
    std::array<QAction*, 3> lines{};
    std::array<QAction*, 2> grid{}, view{};
    std::vector<int> lineCalls;
    int parameterCalls = 0;
    std::string subtitleAtParameters;

  private:
    QAction* makeItem(const QString& name) {
        // The window is the parent and deletes the action, so the arrays hold plain pointers that
        // nobody else may delete.
        auto* a = new QAction(&window);
        a->setObjectName(name);
        // Without this, isChecked() would stay false whatever setChecked() is given.
        a->setCheckable(true);
        return a;
    }
};

} // namespace corvane::test
