// The import of the largest data file the design tools take: 5000 rows of 35 columns; of a plain step test of 5000 rows
// between ",", between ";", between blanks and in fixed-width columns; and of files whose note holds 200 000 of their
// own or another separator, against the same file whose note holds words as long; of such a file whose note holds
// 200 000 values written with the Unicode minus; and of a log of 200 000 lines dated only where the day changes.
#include "FilePreProcessorImport.h"
#include "NumberText.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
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

// A plain step test of 5000 rows as a spreadsheet saves it: a heading, then time, CO and PV between ",", decimal
// points; the same between ";" with decimal commas, as a German desktop writes it; between single blanks; and in
// columns of fixed width, each value right-aligned in 12 characters (as "%12g" writes them).
std::string stepTest(char separator, char mark, std::size_t width = 0) {
    const auto cell = [&](std::string v) { return v.size() < width ? std::string(width - v.size(), ' ') + v : v; };
    const std::string sep = width > 0 ? std::string() : std::string(1, separator);
    std::string s = cell("Time") + sep + cell("CO") + sep + cell("PV") + "\r\n";
    for (int i = 0; i < 5000; ++i) {
        std::string co = corvane::numtext::shortest(i < 100 ? 50.0 : 57.5);
        std::string pv = corvane::numtext::shortest(30.125 + 0.001 * i);
        for (std::string* v : {&co, &pv})
            for (char& c : *v)
                c = c == '.' ? mark : c;
        s += cell(std::to_string(i)) + sep + cell(co) + sep + cell(pv) + "\r\n";
    }
    return s;
}

// range(0): 0 the "," file on an English desktop, 1 the ";" file on a German one, 2 the blank-separated file and 3
// the fixed-width one on an English desktop.
void BM_ImportStepTest(benchmark::State& state) {
    const bool german = state.range(0) == 1;
    const std::string file = german                ? stepTest(';', ',')
                             : state.range(0) == 2 ? stepTest(' ', '.')
                             : state.range(0) == 3 ? stepTest(' ', '.', 12)
                                                   : stepTest(',', '.');
    const corvane::StringProcessor::NumberLocale locale =
        german ? corvane::StringProcessor::NumberLocale{',', '.'} : corvane::StringProcessor::NumberLocale{};
    for (auto _ : state) {
        auto r = corvane::FilePreProcessor::importDataBytes(file, 0, "", locale);
        benchmark::DoNotOptimize(r.numDataRows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ImportStepTest)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A file of a few rows whose first data row ends in a note of 200 000 pieces, each followed by the given character;
// its cells parted by the given separator and its decimals written with the given mark.
std::string fileWithLongNote(char between, char separator = ',', char mark = '.', const std::string& piece = "x") {
    std::string note = "note";
    for (int k = 0; k < 200000; ++k) {
        note += between;
        note += piece;
    }
    const std::string sep(1, separator);
    const auto row = [&](int i, const char* co, const char* pv) {
        std::string r = std::to_string(i) + sep + co + sep + pv + sep;
        for (char& c : r)
            c = c == '.' ? mark : c;
        return r;
    };
    std::string s = "Time" + sep + "CO" + sep + "PV" + sep + "Note\r\n" + row(0, "50.5", "30.125") + note + "\r\n";
    for (int i = 1; i < 10; ++i)
        s += row(i, "50.5", "30.25") + "ok\r\n";
    return s;
}

// range(0): a "," file whose note holds 0 words (blanks between), 1 ";", 2 TABs; 3 a TAB file whose note holds TABs;
// 4 a German ";" file (decimal commas, read on a German desktop) whose note holds ";".
void BM_ImportLongNote(benchmark::State& state) {
    struct Case {
        char between, separator, mark;
    };
    constexpr Case cases[] = {{' ', ',', '.'}, {';', ',', '.'}, {'\t', ',', '.'}, {'\t', '\t', '.'}, {';', ';', ','}};
    const Case c = cases[state.range(0)];
    const std::string file = fileWithLongNote(c.between, c.separator, c.mark);
    const corvane::StringProcessor::NumberLocale locale =
        c.mark == ',' ? corvane::StringProcessor::NumberLocale{',', '.'} : corvane::StringProcessor::NumberLocale{};
    for (auto _ : state) {
        auto r = corvane::FilePreProcessor::importDataBytes(file, 0, "", locale);
        benchmark::DoNotOptimize(r.numDataRows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ImportLongNote)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A "," file whose note holds 200 000 values between blanks, each written with the Unicode minus ("\u22120.04" in
// UTF-8): the line's minus signs are read in one pass.
void BM_ImportLongNoteOfUnicodeMinus(benchmark::State& state) {
    const std::string file = fileWithLongNote(' ', ',', '.',
                                              "\xe2\x88\x92"
                                              "0.04");
    for (auto _ : state) {
        auto r = corvane::FilePreProcessor::importDataBytes(file, 0, "");
        benchmark::DoNotOptimize(r.numDataRows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ImportLongNoteOfUnicodeMinus)->Unit(benchmark::kMillisecond);

// A log of the given lines every 10 s from 03/10/2026 20:00:00 (month first), kept by hand or by a logger: a date
// column and a clock column, the date written on the first line and where the day changes only, the others' left empty
// ("03/10/2026,20:00:00,50,30.1" then ",20:00:10,50,30.101" ... "03/11/2026,00:00:00,..."); CO steps at line 100.
std::string loggedWhereTheDayChanges(int lines) {
    std::string s = "Date,Time,CO,PV\r\n";
    char date[16], clock[16];
    int day = -1;
    for (int i = 0; i < lines; ++i) {
        const long long t = 20 * 3600 + 10LL * i;
        const int d = static_cast<int>(t / 86400), c = static_cast<int>(t % 86400);
        // March has 31 days: the 22nd day on is April.
        std::snprintf(date, sizeof date, "%02d/%02d/2026", 10 + d < 32 ? 3 : 4, 10 + d < 32 ? 10 + d : d - 21);
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", c / 3600, c / 60 % 60, c % 60);
        s += (d != day ? std::string(date) : std::string()) + "," + clock + ",";
        s += corvane::numtext::shortest(i < 100 ? 50.0 : 57.5) + "," +
             corvane::numtext::shortest(30.1 + 0.001 * (i % 1000));
        s += "\r\n";
        day = d;
    }
    return s;
}

// The log of 200 000 lines dated where the day changes on an English desktop. Its reading is checked once before the
// timing: the first 5000 lines, as many as the design tools take (over a midnight), each a sample 10 s after the one
// before, CO and PV as written.
void BM_ImportDatedWhereTheDayChanges(benchmark::State& state) {
    constexpr int kLines = 200000;
    const std::string file = loggedWhereTheDayChanges(kLines);
    {
        const auto r = corvane::FilePreProcessor::importDataBytes(file, 0, "");
        bool right = r.matrix && r.numDataRows == corvane::FilePreProcessor::kMaxDataRows &&
                     r.matrix->rowCount() == r.numDataRows && r.timeColumn == 1 && r.coColumn == 2 && r.pvColumn == 3;
        for (int i = 0; right && i < r.numDataRows; ++i)
            right = r.matrix->at(i + 1, 1) == 10.0 * i && r.matrix->at(i + 1, 2) == (i < 100 ? 50.0 : 57.5) &&
                    std::fabs(r.matrix->at(i + 1, 3) - (30.1 + 0.001 * (i % 1000))) < 1e-9;
        if (!right) {
            state.SkipWithError("the log dated where the day changes reads wrong");
            return;
        }
    }
    for (auto _ : state) {
        auto r = corvane::FilePreProcessor::importDataBytes(file, 0, "");
        benchmark::DoNotOptimize(r.numDataRows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ImportDatedWhereTheDayChanges)->Unit(benchmark::kMillisecond);

} // namespace
