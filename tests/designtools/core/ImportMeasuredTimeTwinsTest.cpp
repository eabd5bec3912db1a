// Twins of the data import and the paste for a measured time after pandas' index, R's row names or a counter, with
// rows of missing values: a time from 120 s, with a logger's jitter, in Unix seconds, with a pause, in minutes from 0.5
// unevenly, of two runs the second from 0 s; an index that counts from 0 or 1, that skips (rows dropped before it was
// written) or starts elsewhere (R's row names of a subset); a counter in quotes under "Sample", "Index", "Record" or
// "No" (Python's QUOTE_ALL). A row whose values are all missing holds no sample, so each file reads as the same file
// without those rows (the index, the row names or the counter kept as they are, being a column of the file), read on
// four desktops (English and German, each reading open dates day first and month first), in ",", ";" and TAB, with
// hand-written rows.
#include "ImportTwins.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

// A measured time: its value in line i of a log.
struct Measured {
    std::string name;
    double (*at)(int);
};
const Measured kMeasured[] = {
    {"a time from 120 s", [](int i) { return 120.0 + 10 * i; }},
    // Every 10 s from 2.7 s, each within 0.3 s of its place.
    {"a time with a logger's jitter", [](int i) { return (2700 + 10000.0 * i + 13 * kNoise[i % 17]) / 1000; }},
    {"a time in Unix seconds", [](int i) { return 1741514400.0 + 10 * i; }},
    // Every 10 s from 60 s, and one gap of 5 steps after the 15th line.
    {"a time with a pause", [](int i) { return 60.0 + 10 * i + (i >= 15 ? 40 : 0); }},
    // Every half minute from 0.5 minutes, each within 0.05 minutes of its place.
    {"a time in minutes from 0.5, unevenly", [](int i) { return (500 + 500.0 * i + 2 * kNoise[i % 17]) / 1000; }},
    // A run from 50 s (the first lines cut off) and a run appended after it that starts again from 0 s.
    {"two runs, the second from 0 s", [](int i) { return i < 15 ? 50.0 + 10 * i : 10.0 * (i - 15); }}};

// The writers: pandas' to_csv() with its index (",Time,CO,PV" over "0,120,50.0,30.13", a missing value an empty cell,
// floats with their decimal) and R's write.csv with row names ("","Time","CO","PV" over "1",120,50,30.13, a missing
// value NA).
enum class Writer { Pandas, R };
const char* const kWriterNames[] = {"pandas' index", "R's row names"};

// The index: counting on from its first (0 for pandas, 1 for R), or skipping where rows were dropped before the file
// was written (pandas: 0, 1, 2, 5, 6, ...; R's row names of a subset: 25, 26, 30, 31, ...).
int indexOf(int line, Writer writer, bool skips) {
    if (!skips)
        return writer == Writer::Pandas ? line : line + 1;
    if (writer == Writer::Pandas)
        return line + (line >= 3 ? 2 : 0) + (line >= 8 ? 1 : 0) + (line >= 20 ? 3 : 0);
    return 25 + line + (line >= 2 ? 3 : 0) + (line >= 9 ? 1 : 0) + (line >= 21 ? 2 : 0);
}

// Lines 7, 8 and 19 of 30 with every value missing, the index and the time written: they hold no sample, so the file
// reads as the same file without them (hand-written rows: the index, the time, CO and PV), and the paste writes every
// line.
std::vector<DatedTwin> measuredTwins(bool skips) {
    const int lines = 30, none[] = {7, 8, 19};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer::Pandas, Writer::R})
            for (const Measured& time : kMeasured) {
                const bool pandas = writer == Writer::Pandas;
                const auto number = [&](double v) {
                    const std::string text = numberText(v, w.mark);
                    return pandas && text.find(w.mark) == std::string::npos ? text + w.mark + "0" : text;
                };
                Rows file = {pandas ? std::vector<std::string>{"", "Time", "CO", "PV"}
                                    : std::vector<std::string>{quoted(""), quoted("Time"), quoted("CO"), quoted("PV")}};
                Rows twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < lines; ++i) {
                    const int index = indexOf(i, writer, skips);
                    // The time of the line the index names: rows dropped before writing take their times with them.
                    const double at = time.at(skips ? index - indexOf(0, writer, skips) : i);
                    const std::vector<std::string> first = {
                        pandas ? std::to_string(index) : quoted(std::to_string(index)), numberText(at, w.mark)};
                    std::vector<std::string> cells = first;
                    if (std::find(std::begin(none), std::end(none), i) != std::end(none)) {
                        const std::string missing = pandas ? "" : "NA";
                        cells.insert(cells.end(), {missing, missing});
                        file.push_back(cells);
                        continue;
                    }
                    cells.insert(cells.end(), {number(coOf(i)), number(pvOf(i))});
                    file.push_back(cells);
                    twin.push_back(cells);
                    rows.push_back({double(index), at, coOf(i), pvOf(i)});
                }
                DatedTwin t;
                t.name = nameOf(w) + ", " + kWriterNames[int(writer)] + (skips ? " (skipping)" : "") + " before " +
                         time.name;
                t.file = joined(file, w.separator);
                t.twins = {joined(twin, w.separator), joined(twin, w.separator)};
                t.rows = {rows, rows};
                t.pasteKeepsLines = true;
                twins.push_back(t);
            }
    return twins;
}

// pandas' index from 0 and R's row names from 1, counting on by one, before each measured time.
TEST(ImportMeasuredTimeTwins, RowsOfMissingValuesAfterAnIndexHoldNoSample) {
    expectDatedLikeTheirTwins(measuredTwins(false));
}

// pandas' index after rows were dropped (0, 1, 2, 5, 6, ...) and R's row names of a subset (25, 26, 30, 31, ...), the
// time skipping with them, before each measured time.
TEST(ImportMeasuredTimeTwins, RowsOfMissingValuesAfterAnIndexThatSkipsHoldNoSample) {
    expectDatedLikeTheirTwins(measuredTwins(true));
}

// Every cell quoted, as Python's csv module writes with QUOTE_ALL, a counter first under "Sample", "Record" or "No"
// (1, 2, 3, ...) or "Index" (0, 1, 2, ...), then a time (seconds from 0, from 120 s, with a logger's jitter), CO and
// PV, with "" for CO and PV in lines 5, 12 and 13 of 30: those lines hold no sample, so the file reads as the same file
// without them (the counter kept as it is, its numbers skipping them; hand-written rows), and the paste writes every
// line.
TEST(ImportMeasuredTimeTwins, RowsOfMissingValuesUnderAQuotedCounterHoldNoSample) {
    const int lines = 30, none[] = {5, 12, 13};
    const Measured times[] = {{"seconds from 0", [](int i) { return 10.0 * i; }}, kMeasured[0], kMeasured[1]};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const std::string counter : {"Sample", "Index", "Record", "No"})
            for (const Measured& time : times) {
                Rows file = {{quoted(counter), quoted("Time"), quoted("CO"), quoted("PV")}}, twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < lines; ++i) {
                    const int count = counter == "Index" ? i : i + 1;
                    std::vector<std::string> cells = {quoted(std::to_string(count)),
                                                      quoted(numberText(time.at(i), w.mark))};
                    if (std::find(std::begin(none), std::end(none), i) != std::end(none)) {
                        cells.insert(cells.end(), {quoted(""), quoted("")});
                        file.push_back(cells);
                        continue;
                    }
                    cells.insert(cells.end(),
                                 {quoted(fixedText(coOf(i), 1, w.mark)), quoted(numberText(pvOf(i), w.mark))});
                    file.push_back(cells);
                    twin.push_back(cells);
                    rows.push_back({double(count), time.at(i), coOf(i), pvOf(i)});
                }
                DatedTwin t;
                t.name = nameOf(w) + ", \"" + counter + "\" before " + time.name;
                t.file = joined(file, w.separator);
                t.twins = {joined(twin, w.separator), joined(twin, w.separator)};
                t.rows = {rows, rows};
                t.pasteKeepsLines = true;
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
