// The graphical integrating fit on the largest data set (5000 rows): one step of a node drag as the window runs
// it (move, K* and Uss, the graph repainted at once) and the whole dead-time search.
#include "GraphicalIntModel.h"
#include "Launcher.h"
#include "ProgramState.h"
#include "ScientificGraph.h"
#include "frmGraphicalIntFit.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace corvane;

// CO 40 for the first fifth, then 50; PV integrates with K* 0.02, Uss 45 and six samples of dead time.
void fillLargest() {
    DesignToolsState& d = designTools();
    const int n = 5000;
    d.NumDataRows = n;
    d.ModelOrder = 14;
    auto u = [](int i) { return i <= 1000 ? 40.0 : 50.0; };
    double y = 50.0;
    d.DataPVMin = d.DataPVMax = y;
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            y += 0.02 * (u(i - 6) - 45.0);
        d.DesignData(i, 1) = i;
        d.DesignData(i, 2) = u(i);
        d.DesignData(i, 3) = y;
        d.DataPVMin = std::min(d.DataPVMin, y);
        d.DataPVMax = std::max(d.DataPVMax, y);
    }
    d.DataCOMin = 40;
    d.DataCOMax = 50;
    d.DataTMin = 1;
    d.DataTMax = n;
}

void BM_DeadTimeSearch(benchmark::State& state) {
    fillLargest();
    GraphicalInt::Model m;
    m.MeanSampleInterval();
    m.KStar = 0.02;
    m.SteadyOutput = 45;
    for (auto _ : state) {
        m.SearchDeadTime(14);
        benchmark::DoNotOptimize(m.DeadTime);
    }
}
BENCHMARK(BM_DeadTimeSearch)->Unit(benchmark::kMillisecond);

void BM_NodeDragStep(benchmark::State& state) {
    fillLargest();
    registerGraphicalIntFit(launcher());
    auto* w = qobject_cast<frmGraphicalIntFit*>(launcher().instance(ModuleId::GraphicalIntFit));
    w->ViewPlot = false;
    w->Form_Load();
    w->show();
    QCoreApplication::sendPostedEvents();
    const auto at = w->Pesgo1().markPixel(1);
    int step = 0;
    for (auto _ : state) {
        // Back and forth by a few pixels, as a mouse moves.
        const QPointF pos = *at + QPointF(0, (step++ % 2) ? 3 : -3);
        w->Dragging = true;
        w->DragNode = 1;
        w->Pesgo1_MouseMove(pos);
    }
    w->Dragging = false;
    w->hide();
    launcher().reset();
}
BENCHMARK(BM_NodeDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
