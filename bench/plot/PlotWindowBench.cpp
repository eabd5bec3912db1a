// Opening a full run history in the plot window: the set-up from the trend recorder (eight curves of 3750 points),
// the Y rescale and one drawing of all the points, as the plot command makes them. The goal: well under 100 ms.
#include "CorvRecord.h"
#include "ProgramState.h"
#include "ScientificGraph.h"
#include "ZarPlot.h"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace corvane;

namespace {

void fillRecorder() {
    for (int k = 1; k <= 15000; ++k) {
        double t = k;
        double v[12];
        for (int c = 0; c < 12; ++c)
            v[c] = 50 + 10 * std::sin(t / (100.0 + 10 * c)) + 0.5 * std::sin(t * 1.7);
        RECENT(&t, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    }
    run().ProcessState.element(PS::ProcessKind) = 1;
    run().ProcessState.element(PS::SimTime) = 15000;
    run().ProcessState.element(PS::IntegrationStep) = 1;
}

void BM_OpenFullHistory(benchmark::State& state) {
    fillRecorder();
    plot::ZarPlot& z = plot::zarPlot();
    z.resize(1000, 700);
    z.show();
    for (auto _ : state) {
        z.Form_Unload();
        z.place(TwRect{1140, 2190, 15000, 10500}, FormState::Normal);
        z.SetPesgoForSimulations();
        // Every curve shown, so that the drawing covers all 8 x 3750 points.
        z.Pesgo1().data().shownSubsets.clear();
        z.Pesgo1().data().xAxis().manualMin = 0;
        z.Pesgo1().data().xAxis().manualMax = 250;
        z.AutoRescaleYAxes();
        z.Pesgo1().replot(); // the one drawing
        benchmark::DoNotOptimize(z.Pesgo1().drawnMaxY(0));
    }
    plot::releaseZarPlot();
}
BENCHMARK(BM_OpenFullHistory)->Unit(benchmark::kMillisecond);

} // namespace
