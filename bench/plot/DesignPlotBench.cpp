// One accepted parameter edit of the design-tools plot on a full data set of 5000 rows: the model curve
// recomputed by the fitting library, the fit statistics, the boxes and the set-up of the plot, and one drawing.
// A held spin arrow repeats this edit, so it has to stay well inside the arrow's repeat interval (100 ms).
#include "CorvTools.h"
#include "ProgramState.h"
#include "ScientificGraph.h"
#include "ZarPlot.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace corvane;

namespace {

void BM_ApplyModelParameters5000Rows(benchmark::State& state) {
    DesignToolsState& d = designTools();
    const int n = 5000;
    for (int i = 1; i <= n; ++i) {
        const double t = i - 1;
        d.DesignData(i, 1) = t;
        d.DesignData(i, 2) = t >= 100 ? 60 : 50;
        d.DesignData(i, 3) = 20 + (t > 110 ? 20 * (1 - std::exp(-(t - 110) / 300)) : 0);
    }
    d.NumDataRows = n;
    d.InitialPV = 20;
    // The library takes the data set as the design tools hand it over.
    double code = 2, rows = n, spare = 3, tmin = 0, tmax = n - 1, comin = 50, comax = 60, pvmin = 20,
           pvmax = d.DesignData(n, 3);
    SETKMOD(&code);
    SETDATA(d.DesignData.data(), &rows, &spare, &tmin, &tmax, &comin, &comax, &pvmin, &pvmax);
    d.ModelOrder = 2;
    const double row[15] = {1, 1, 1, 0, 2, 300, 0, 0, 10, 0, 0, 0, 0, 0, 0};
    for (int i = 1; i <= 15; ++i)
        d.FitResults(2, i) = d.FitParams(1, i) = row[i - 1];
    plot::ZarPlot& z = plot::zarPlot();
    z.SetPlotForDesignTools();
    z.resize(1000, 700);
    z.show();
    double k = 2;
    for (auto _ : state) {
        k = k == 2 ? 2.2 : 2;
        z.paramBox(plot::ParamBox::Kp)->setText(QString::number(k));
        z.paramBox(plot::ParamBox::Kp)->setModified(true);
        z.ApplyModelParameters();
        z.Pesgo1().replot();
        benchmark::DoNotOptimize(d.DesignData(n, 4));
    }
    plot::releaseZarPlot();
}
BENCHMARK(BM_ApplyModelParameters5000Rows)->Unit(benchmark::kMillisecond);

} // namespace
