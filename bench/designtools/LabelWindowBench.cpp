// The labelling window with the largest data set: loading 5000 rows of 35 columns into the window (grid,
// headers and the first snapshot of the history) and one undo step on it.
#include "ProgramState.h"
#include "frmLabelData.h"

#include <benchmark/benchmark.h>

namespace {

using namespace corvane;

void fillLargest() {
    DesignToolsState& d = designTools();
    d.NumDataRows = 5000;
    d.NumDataCols = 35;
    for (int r = 1; r <= 5000; ++r)
        for (int c = 1; c <= 35; ++c)
            d.RawData(r, c) = r * 0.5 + c * 0.001;
    d.TimeColumn = 1;
    d.COColumn = 2;
    d.PVColumn = 3;
}

void BM_LoadLargestDataSet(benchmark::State& state) {
    fillLargest();
    frmLabelData& w = labelData();
    for (auto _ : state)
        w.LoadRawDataToGrid();
    releaseLabelData();
}
BENCHMARK(BM_LoadLargestDataSet)->Unit(benchmark::kMillisecond);

void BM_UndoOnLargestDataSet(benchmark::State& state) {
    fillLargest();
    frmLabelData& w = labelData();
    w.LoadRawDataToGrid();
    w.grid().commitEdit(0, 0, "7");
    int step = 1;
    for (auto _ : state) {
        // Undo, then redo, so every iteration restores one whole snapshot.
        benchmark::DoNotOptimize(w.StepUndoHistory(step));
        step = -step;
    }
    releaseLabelData();
}
BENCHMARK(BM_UndoOnLargestDataSet)->Unit(benchmark::kMillisecond);

} // namespace
