// The import of the largest data file the design tools take: 5000 rows of 35 columns.
#include "FilePreProcessorImport.h"
#include "NumberText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string largestFile() {
    std::string s = "Corvane Version 3.5\r\nGrid Editor Output\r\n\r\n";
    for (int i = 0; i < 5000; ++i) {
        for (int j = 0; j < 35; ++j) {
            s += corvane::numtext::shortest(i * 0.5 + j * 0.001 - 3.25);
            s += '\t';
        }
        s += "\r\n";
    }
    return s;
}

void BM_ImportLargestFile(benchmark::State& state) {
    const std::string file = largestFile();
    for (auto _ : state) {
        auto r = corvane::FilePreProcessor::importDataBytes(file, 0, "");
        benchmark::DoNotOptimize(r.numDataRows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ImportLargestFile)->Unit(benchmark::kMillisecond);

} // namespace
