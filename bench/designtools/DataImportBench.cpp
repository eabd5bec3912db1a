// The import of the largest data file the design tools take: 5000 rows of 35 columns; and of a comma file whose note
// holds 200 000 ";" (or TABs), against the same file whose note holds words as long.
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

// A comma file of a few rows whose first data row ends in a note of 200 000 pieces, each followed by the given
// character.
std::string fileWithLongNote(char between) {
    std::string note = "note";
    for (int k = 0; k < 200000; ++k) {
        note += between;
        note += 'x';
    }
    std::string s = "Time,CO,PV,Note\r\n0,50.5,30.125," + note + "\r\n";
    for (int i = 1; i < 10; ++i)
        s += std::to_string(i) + ",50.5,30.25,ok\r\n";
    return s;
}

// range(0): 0 a note of words (blanks between), 1 of ";", 2 of TABs.
void BM_ImportLongNote(benchmark::State& state) {
    const char between[] = {' ', ';', '\t'};
    const std::string file = fileWithLongNote(between[state.range(0)]);
    for (auto _ : state) {
        auto r = corvane::FilePreProcessor::importDataBytes(file, 0, "");
        benchmark::DoNotOptimize(r.numDataRows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ImportLongNote)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
