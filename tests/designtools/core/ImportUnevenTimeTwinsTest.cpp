// Twins of the data import and the paste for a measured time whose steps differ widely, after pandas' index, R's row
// names (write.csv, and write.table with its heading a cell short), a "#" counter, or an index and then a "Sample"
// counter, with rows of missing values: readings taken by hand at widening intervals (0, 5, 10, ... 600 s, as a step
// response is taken by hand) and a logger that writes on change (steps of 0.5 s to 6 s), each also with a second run
// appended; two rates; a logger that writes two lines in one tick. A row whose values are all missing holds no sample,
// so each file reads as the same file without those rows, and as the same data written with the time first (no index,
// no counter) or in ISO stamps. A channel that does not rise on every line (noise, a flat stretch before its step, a
// fall) after an index is no time: then no value column decides which rows are samples, and a row that holds that
// channel is a sample whose missing values are replaced. Read on four desktops (English and German, each reading open
// dates day first and month first), in ",", ";" and TAB, with hand-written rows.
#include "ImportTwins.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

// A measured time: its value on each line, and whether its writer keeps it as floats (pandas writes "3.0").
struct Measured {
    std::string name;
    std::vector<double> at;
    bool floats = false;
    bool startsAtZero = false; // whole seconds from 0 that rise throughout: ISO stamps can write them
};

// Readings by hand at widening intervals: every 5 s, every 10 s, then minutes apart.
const std::vector<double> kWidening = {0,  5,   10,  15,  20,  30,  40,  50,  60,  70,  80,
                                       90, 100, 110, 120, 150, 180, 240, 300, 360, 480, 600};
// A logger that writes on change: from 2.5 s, steps of 0.5 s to 6 s as the process moves.
std::vector<double> onChange(double from, int lines) {
    const double steps[] = {0.5, 3, 1.5, 6, 0.5, 2,   4.5, 1,   5.5, 2.5, 0.5, 3.5, 6, 1,   4,
                            1.5, 5, 0.5, 2, 3,   5.5, 1,   0.5, 4,   2.5, 6,   1.5, 3, 0.5, 2};
    std::vector<double> at = {from};
    for (int i = 1; i < lines; ++i)
        at.push_back(at.back() + steps[(i - 1) % std::size(steps)]);
    return at;
}
std::vector<double> appended(std::vector<double> first, const std::vector<double>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
std::vector<Measured> measuredTimes() {
    std::vector<double> twoRates;
    for (int i = 0; i < 30; ++i)
        twoRates.push_back(i < 16 ? i : 15 + 20.0 * (i - 15));
    // Line 10 written in the same tick as line 9: the same time, the lines after it as before.
    std::vector<double> oneTick = onChange(2.5, 30);
    oneTick.insert(oneTick.begin() + 10, oneTick[9]);
    oneTick.pop_back();
    return {{"readings by hand at widening intervals", kWidening, false, true},
            {"readings by hand at widening intervals, the step written at 0 s on two lines", appended({0}, kWidening),
             false},
            {"a logger writing on change", onChange(2.5, 30), true},
            {"readings by hand at widening intervals, a second run appended from 0 s",
             appended(kWidening, {0, 5, 10, 15, 20, 30, 40, 60, 90, 120}), false},
            {"a logger writing on change, a second run appended below its first time",
             appended(onChange(12.5, 24), onChange(0.5, 12)), true},
            {"two rates (every second, then every 20 s)", twoRates, false, true},
            {"a logger writing on change, two lines in one tick", oneTick, true}};
}

// What stands before the time: pandas' index (from 0, under an empty name), R's row names as write.csv writes them
// (quoted, under ""), as write.table writes them (quoted, the heading a cell short), a "#" counter from 1, and each of
// pandas' index and R's row names before a "Sample" counter from 1.
enum class Lead { PandasIndex, RowNames, WriteTable, Counter, PandasIndexSample, RowNamesSample, WriteTableSample };
const Lead kLeads[] = {Lead::PandasIndex,       Lead::RowNames,       Lead::WriteTable,      Lead::Counter,
                       Lead::PandasIndexSample, Lead::RowNamesSample, Lead::WriteTableSample};
const char* const kLeadNames[] = {"pandas' index",
                                  "R's write.csv row names",
                                  "R's write.table row names",
                                  "a \"#\" counter",
                                  "pandas' index and a Sample counter",
                                  "R's write.csv row names and a Sample counter",
                                  "R's write.table row names and a Sample counter"};

bool pandas(Lead lead) { return lead == Lead::PandasIndex || lead == Lead::PandasIndexSample; }
bool r(Lead lead) { return !pandas(lead) && lead != Lead::Counter; }
bool sample(Lead lead) { return lead >= Lead::PandasIndexSample; }
// The number of columns before the time.
std::size_t leadColumns(Lead lead) { return sample(lead) ? 2 : 1; }

// The heading: the leading names, then the given ones, quoted as the writer quotes strings.
std::vector<std::string> headingOf(Lead lead, const std::vector<std::string>& names) {
    std::vector<std::string> cells;
    if (lead == Lead::PandasIndex || lead == Lead::PandasIndexSample)
        cells.push_back("");
    if (lead == Lead::RowNames || lead == Lead::RowNamesSample)
        cells.push_back(quoted(""));
    if (lead == Lead::Counter)
        cells.push_back("#");
    if (sample(lead))
        cells.push_back(r(lead) ? quoted("Sample") : "Sample");
    for (const std::string& name : names)
        cells.push_back(r(lead) ? quoted(name) : name);
    return cells;
}
// The leading cells of line i and their values.
std::vector<std::string> leadCells(Lead lead, int i) {
    const std::string name = pandas(lead) ? std::to_string(i) : r(lead) ? quoted(std::to_string(i + 1)) : "";
    std::vector<std::string> cells = {lead == Lead::Counter ? std::to_string(i + 1) : name};
    if (sample(lead))
        cells.push_back(std::to_string(i + 1));
    return cells;
}
std::vector<double> leadValues(Lead lead, int i) {
    std::vector<double> values = {pandas(lead) ? double(i) : i + 1.0};
    if (sample(lead))
        values.push_back(i + 1.0);
    return values;
}

// A value as the writer writes it: pandas a float with its decimal ("50.0"), R as short as it goes ("50"), a sheet kept
// by hand with one decimal for CO and two for PV.
std::string valueText(Lead lead, double v, int decimals, char mark) {
    if (lead == Lead::Counter)
        return fixedText(v, decimals, mark);
    const std::string text = numberText(v, mark);
    return pandas(lead) && text.find(mark) == std::string::npos ? text + mark + "0" : text;
}
std::string timeText(Lead lead, const Measured& time, double at, char mark) {
    const std::string text = numberText(at, mark);
    return pandas(lead) && time.floats && text.find(mark) == std::string::npos ? text + mark + "0" : text;
}
// A missing value as the writer writes it: pandas and a sheet kept by hand an empty cell, R NA.
std::string missingText(Lead lead) { return r(lead) ? "NA" : ""; }

// Lines 6, 13 and 14 hold the time and no value.
constexpr int kMissing[] = {6, 13, 14};
bool missing(int i) { return std::find(std::begin(kMissing), std::end(kMissing), i) != std::end(kMissing); }

// The file: the leading cells, the time, CO and PV, with every value missing in the lines above.
std::string fileOf(const Writing& w, Lead lead, const Measured& time, bool withMissing) {
    Rows rows = {headingOf(lead, {"Time", "CO", "PV"})};
    for (int i = 0; i < int(time.at.size()); ++i) {
        if (missing(i) && !withMissing)
            continue;
        std::vector<std::string> cells = leadCells(lead, i);
        cells.push_back(timeText(lead, time, time.at[std::size_t(i)], w.mark));
        if (missing(i))
            cells.insert(cells.end(), {missingText(lead), missingText(lead)});
        else
            cells.insert(cells.end(), {valueText(lead, coOf(i), 1, w.mark), valueText(lead, pvOf(i), 2, w.mark)});
        rows.push_back(cells);
    }
    return joined(rows, w.separator);
}

// The lines of missing values hold no sample: the file reads as the same file without them (the index, the row names
// and the counters kept as they are, their numbers skipping those lines), with the same default labels and boxes, as
// the rows written; the paste writes every line.
std::vector<DatedTwin> withoutTheRows(const std::vector<Lead>& leads) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Lead lead : leads)
            for (const Measured& time : measuredTimes()) {
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < int(time.at.size()); ++i)
                    if (!missing(i)) {
                        std::vector<double> row = leadValues(lead, i);
                        row.insert(row.end(), {time.at[std::size_t(i)], coOf(i), pvOf(i)});
                        rows.push_back(row);
                    }
                DatedTwin t = twinOf(nameOf(w) + ", " + kLeadNames[int(lead)] + " before " + time.name,
                                     fileOf(w, lead, time, true), fileOf(w, lead, time, false), rows);
                t.pasteKeepsLines = true;
                twins.push_back(t);
            }
    return twins;
}

// After pandas' index, R's row names (write.csv and write.table) and a "#" counter, each measured time whose steps
// differ widely.
TEST(ImportUnevenTimeTwins, RowsOfMissingValuesAfterRowNamesHoldNoSampleWhateverTheSteps) {
    expectDatedLikeTheirTwins(withoutTheRows({Lead::PandasIndex, Lead::RowNames, Lead::WriteTable, Lead::Counter}));
}

// After pandas' index and R's row names (write.csv and write.table) and then a "Sample" counter: the time is the
// column after both.
TEST(ImportUnevenTimeTwins, RowsOfMissingValuesAfterAnIndexAndACounterHoldNoSampleWhateverTheSteps) {
    expectDatedLikeTheirTwins(withoutTheRows({Lead::PandasIndexSample, Lead::RowNamesSample, Lead::WriteTableSample}));
}

// A file against the same data with its first columns left out, and what must hold between them: the file's import
// without those columns is the twin's (rows, refusal, values replaced) and so is its paste (the twin's rows among the
// file's, in order: the paste writes every line); the twin reads as the rows written.
struct WithoutTheFirst {
    std::string name, file, twin;
    std::size_t columns;
    std::vector<std::vector<double>> rows;
};

void expectReadWithoutTheFirstColumnsAsTheirTwins(const std::vector<WithoutTheFirst>& twins) {
    const char* const aspects[] = {"the import", "the paste", "the twin as written"};
    int counts[std::size(aspects)] = {};
    std::vector<std::string> failures;
    const auto near = [](const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
        return nearRows(a, b, 1e-6);
    };
    const auto without = [](std::vector<std::vector<double>> rows, std::size_t columns) {
        for (std::vector<double>& row : rows)
            row.erase(row.begin(), row.begin() + std::ptrdiff_t(std::min(columns, row.size())));
        return rows;
    };
    for (const WithoutTheFirst& t : twins)
        for (const StringProcessor::NumberLocale& locale : datedDesktops()) {
            const WholeReading file = wholeReadingOf(t.file, locale), twin = wholeReadingOf(t.twin, locale);
            const bool differs[std::size(aspects)] = {
                file.refused != twin.refused || file.values.imported.empty() ||
                    !near(without(file.values.imported, t.columns), twin.values.imported) ||
                    file.values.replaced != twin.values.replaced,
                !pastedAmong(without(file.values.pasted, t.columns), twin.values.pasted),
                twin.refused || !near(twin.values.imported, t.rows)};
            std::string failure;
            for (std::size_t k = 0; k < std::size(aspects); ++k)
                if (differs[k]) {
                    ++counts[k];
                    failure += std::string(failure.empty() ? ": " : ", ") + aspects[k];
                }
            if (differs[0])
                failure += " (" + std::to_string(file.values.imported.size()) + " rows for " +
                           std::to_string(twin.values.imported.size()) + ", " + std::to_string(file.values.replaced) +
                           " values replaced for " + std::to_string(twin.values.replaced) + ")";
            if (!failure.empty())
                failures.push_back(t.name + " with " + desktopName(locale) + failure);
        }
    expectNoFailures(failures, aspects, counts, twins.size() * datedDesktops().size());
}

// The same data written with the time first, without the lines of missing values: by pandas without its index
// (",Time,CO,PV" -> "Time,CO,PV"), by R without row names ("Time","CO","PV"), by hand without the counter; where the
// time is whole seconds from 0 that rise throughout, also in ISO stamps from 2026-03-10 08:00:00.
std::string timeFirst(const Writing& w, Lead lead, const Measured& time, bool stamps) {
    const Lead plain = pandas(lead) ? Lead::PandasIndex : r(lead) ? Lead::RowNames : Lead::Counter;
    std::vector<std::string> heading = headingOf(plain, {"Time", "CO", "PV"});
    heading.erase(heading.begin());
    Rows rows = {heading};
    const long long zero = secondOf(2026, 3, 10, 8, 0, 0);
    for (int i = 0; i < int(time.at.size()); ++i) {
        if (missing(i))
            continue;
        const double at = time.at[std::size_t(i)];
        const std::string stamp = stampOf(zero + static_cast<long long>(at), "iso");
        rows.push_back({stamps ? (r(lead) ? quoted(stamp) : stamp) : timeText(lead, time, at, w.mark),
                        valueText(lead, coOf(i), 1, w.mark), valueText(lead, pvOf(i), 2, w.mark)});
    }
    return joined(rows, w.separator);
}

// Each file read without its index, row names or counters reads as the same data with the time first (and in ISO
// stamps) without the lines of missing values: the time, CO and PV of each sample, and no value replaced.
TEST(ImportUnevenTimeTwins, RowsOfMissingValuesAfterRowNamesReadAsTheTimeFirstWithoutThem) {
    std::vector<WithoutTheFirst> twins;
    for (const Writing& w : kWritings)
        for (const Lead lead : kLeads)
            for (const Measured& time : measuredTimes()) {
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < int(time.at.size()); ++i)
                    if (!missing(i))
                        rows.push_back({time.at[std::size_t(i)], coOf(i), pvOf(i)});
                const std::string name = nameOf(w) + ", " + kLeadNames[int(lead)] + " before " + time.name;
                twins.push_back(
                    {name, fileOf(w, lead, time, true), timeFirst(w, lead, time, false), leadColumns(lead), rows});
                if (time.startsAtZero)
                    twins.push_back({name + " (ISO stamps)", fileOf(w, lead, time, true),
                                     timeFirst(w, lead, time, true), leadColumns(lead), rows});
            }
    expectReadWithoutTheFirstColumnsAsTheirTwins(twins);
}

// A channel right after the index, the row names or the counters that does not rise on every line: a PV with its
// noise, a set point flat before its step and flat after, a level that falls.
struct Channel {
    std::string name;
    double (*value)(int);
};
const Channel kChannels[] = {{"PV", [](int i) { return 30.0 + 0.05 * i + kNoise[i % 17] / 100.0; }},
                             {"SP", [](int i) { return i < 12 ? 20.0 : 25.0; }},
                             {"Level", [](int i) { return 80.0 - 0.5 * i; }}};

// That channel, then CO and PV, the channel written in lines 6, 13 and 14 and CO and PV missing there: it is no time,
// so no column decides which rows are samples and those lines hold the channel's value: each is a sample with CO and
// PV replaced by 0. The file reads as the same file with 0 written for each missing value and that many values more
// replaced, as the rows written (the index, the row names and the counters as they are).
TEST(ImportUnevenTimeTwins, AChannelThatDoesNotRiseOnEveryLineAfterRowNamesIsNoTime) {
    const int lines = 30;
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Lead lead : kLeads)
            for (const Channel& channel : kChannels) {
                Rows file = {headingOf(lead, {channel.name, "CO", "PV"})}, twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < lines; ++i) {
                    std::vector<std::string> cells = leadCells(lead, i);
                    cells.push_back(valueText(lead, channel.value(i), 2, w.mark));
                    std::vector<std::string> zeros = cells;
                    std::vector<double> row = leadValues(lead, i);
                    row.push_back(channel.value(i));
                    if (missing(i)) {
                        cells.insert(cells.end(), {missingText(lead), missingText(lead)});
                        zeros.insert(zeros.end(), {valueText(lead, 0, 1, w.mark), valueText(lead, 0, 2, w.mark)});
                        row.insert(row.end(), {0.0, 0.0});
                    } else {
                        cells.insert(cells.end(),
                                     {valueText(lead, coOf(i), 1, w.mark), valueText(lead, pvOf(i), 2, w.mark)});
                        zeros = cells;
                        row.insert(row.end(), {coOf(i), pvOf(i)});
                    }
                    file.push_back(cells);
                    twin.push_back(zeros);
                    rows.push_back(row);
                }
                DatedTwin t = twinOf(nameOf(w) + ", " + kLeadNames[int(lead)] + " before a " + channel.name +
                                         " that does not rise on every line",
                                     joined(file, w.separator), joined(twin, w.separator), rows);
                t.replacedBeyondTheTwin = 2 * int(std::size(kMissing));
                t.otherBoxes = false;
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
