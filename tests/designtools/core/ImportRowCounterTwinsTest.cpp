// Twins of the data import and the paste for the column that stands before a file's dates or values and is no time.
// Daily dates (a working week and four days more, the weekend skipped), written in ISO, as dd.mm.yyyy, dd/mm/yyyy and
// mm/dd/yyyy, after a column that numbers the rows (ID, "Lfd. Nr.", a batch number from 1041, a counter with no heading
// line or under an empty name, pandas' index and then a Sample counter, an ID with a row deleted), after a site code
// that is the same on every line and after a level that falls on every line, and after CO and PV (CO flat then stepped,
// PV flat then rising): the dates are the time, read as the same file with the dates first and the columns before them
// moved after the last, with the Time label on the dates' column and the default labels beside it (CO on column 1, PV
// on column 3, or 2 where the dates stand in column 3), the days from the first hand-computed (the weekend shows), and
// slash dates, which show no order of their own here, read in the desktop's order and named in the time-zero box.
// Elapsed seconds that repeat a value on the next line before a run's date: the seconds stay the time and the dates are
// a note, as the word "ok" in their place. A simulated response after pandas' index or R's row names, PV rising on
// every line without noise and CO written only where it changes: every line is a sample, the empty CO cells replaced by
// 0, as the same file with 0 written there. Read on four desktops (English and German, each reading open dates day
// first and month first), in ",", ";" and TAB.
#include "ImportColumnsBeforeDates.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datesafter;

// Columns that number the rows, a site code and a level, before the dates.
const Lead kLeads[] = {
    {"an ID", {"ID"}, {"ID"}, true, [](int i) { return std::vector<double>{i + 1.0}; }},
    {"a \"Lfd. Nr.\"", {"Lfd. Nr."}, {"Lfd. Nr."}, true, [](int i) { return std::vector<double>{i + 1.0}; }},
    {"a batch number from 1041", {"Batch"}, {"Batch"}, true, [](int i) { return std::vector<double>{1041.0 + i}; }},
    {"a counter without a heading line", {""}, {""}, false, [](int i) { return std::vector<double>{i + 1.0}; }},
    {"a counter under an empty name", {""}, {"No"}, true, [](int i) { return std::vector<double>{i + 1.0}; }},
    {"pandas' index and a Sample counter",
     {"", "Sample"},
     {"Index", "Sample"},
     true,
     [](int i) {
         return std::vector<double>{double(i), i + 1.0};
     }},
    {"an ID with a row deleted",
     {"ID"},
     {"ID"},
     true,
     [](int i) { return std::vector<double>{i + (i >= 3 ? 2.0 : 1.0)}; }},
    {"a site code 101 on every line", {"Site"}, {"Site"}, true, [](int) { return std::vector<double>{101.0}; }},
    {"a level that falls on every line",
     {"Level"},
     {"Level"},
     true,
     [](int i) { return std::vector<double>{80.0 - 0.5 * i}; },
     1}};

// Daily dates after a column that numbers the rows, a site code or a falling level: the dates are the time (its label
// on column 2, column 3 after pandas' index and a Sample counter), the weekend two days more between Friday and Monday.
TEST(ImportRowCounterTwins, DailyDatesAfterACounterOrACodeAreTheTime) {
    std::vector<MovedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Lead& lead : kLeads)
            for (const DateForm& f : kForms)
                twins.push_back(leadTwin(w, lead, f));
    EXPECT_EQ(twins.size(), 180u);
    expectReadAsTheDatesFirst(twins);
}

// The same after a column that numbers the rows, with the weekend's lines written and their CO and PV left empty or
// NA: those rows of missing values hold no sample, as where the dates stand first.
TEST(ImportRowCounterTwins, WeekendRowsOfMissingValuesAfterACounterHoldNoSample) {
    std::vector<MovedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Lead& lead : std::span(kLeads, 7))
            for (const DateForm& f : kForms)
                for (const char* weekend : {"", "NA"})
                    twins.push_back(leadTwin(w, lead, f, weekend));
    expectReadAsTheDatesFirst(twins);
}

// A daily step test with its dates last (CO,PV,Date over 50.0,30.0,02/03/2026): CO flat over five days and then
// stepped, PV flat and then rising on every line. The dates are the time, the label on column 3 (CO on 1, PV on 2), as
// the same file with the dates first (Date,CO,PV).
TEST(ImportRowCounterTwins, DailyDatesAfterAStepTestAreTheTime) {
    const double co[] = {50.0, 50.0, 50.0, 50.0, 50.0, 57.5, 57.5, 57.5, 57.5};
    const double pv[] = {30.0, 30.0, 30.0, 30.0, 30.0, 30.6, 31.5, 32.2, 32.7};
    std::vector<MovedTwin> twins;
    for (const Writing& w : kWritings)
        for (const DateForm& f : kForms) {
            Rows file = {{"CO", "PV", "Date"}}, twin = {{"Date", "CO", "PV"}};
            MovedTwin t{nameOf(w) + ", a step test over " + f.name + " last", {}, {}, 2, {}, {}};
            for (int i = 0; i < kLines; ++i) {
                const std::string c = fixedText(co[i], 1, w.mark), p = fixedText(pv[i], 1, w.mark);
                file.push_back({c, p, f.text(kDays[i])});
                twin.push_back({f.text(kDays[i]), c, p});
                for (std::size_t o = 0; o < 2; ++o)
                    t.rows[o].push_back({secondsOf(f, o, i), co[i], pv[i]});
            }
            t.file = joined(file, w.separator);
            t.twin = joined(twin, w.separator);
            t.readAs = {readAsOf(f, 0), readAsOf(f, 1)};
            twins.push_back(t);
        }
    expectReadAsTheDatesFirst(twins);
}

// Elapsed seconds every 10 s that repeat a value on the next line twice (0, 10, 10, 20, ... 100, 100, 110, ...), or
// counted by one (0, 1, 2, ...: a time, though it steps as a counter does, since the dates repeat), and a run's date (9
// March 2026) the same on every line or changing every eight lines, written as dd/mm/yyyy, mm/dd/yyyy, dd.mm.yyyy and
// ISO, right after the seconds (Time,Date,CO,PV) or after PV. The seconds are the time (label on column 1) and the
// dates a note, as the same file with "ok" in their place; rows hand-written, the note a 0.
TEST(ImportRowCounterTwins, ARunsDateAfterSecondsThatRepeatAValueIsANote) {
    const int lines = 24;
    const auto repeating = [](int i) { return 10 * (i - (i >= 2 ? 1 : 0) - (i >= 12 ? 1 : 0)); };
    const auto byOne = [](int i) { return i; };
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (int (*const seconds)(int) : {+repeating, +byOne})
            for (const DateForm& f : kForms)
                for (const int every : {lines, 8})
                    for (const bool afterTheTime : {true, false})
                        twins.push_back(noteColumnTwin(
                            nameOf(w) + ", " + f.name + " " +
                                (every == lines ? "the same on every line" : "changing every 8 lines") +
                                (afterTheTime ? " right after" : " after PV, after") +
                                (seconds == +byOne ? " seconds counted by one" : " seconds that repeat a value"),
                            w, lines, afterTheTime, [&](int i) { return std::to_string(seconds(i)); },
                            [&](int i) { return double(seconds(i)); }, [&](int i) { return f.text(9 + i / every); }));
    expectDatedLikeTheirTwins(twins);
}

// A simulated response of 30 lines after pandas' index (,PV,CO over 0,30.0,50.0 then 1,30.25, ) or R's row names
// ("","PV","CO" over "1",30,50 then "2",30.25,NA), PV first or after CO: PV rises on every line without noise, CO is
// written only on the lines where it changes (50 on the first, 57.5 from line 10; 65 from line 20 too), empty (pandas)
// or NA (R) elsewhere. A PV taken for the time would leave out all but the lines where CO changes, so it is no time:
// every line is a sample, each empty CO a value replaced by 0, as the same file with 0 written in those cells (and as
// many values more replaced); rows hand-written.
TEST(ImportRowCounterTwins, ASimulatedResponseAfterAnIndexWithCoWrittenOnChangeKeepsEveryLine) {
    const int lines = 30;
    const auto pv = [](int i) { return 30.0 + 0.25 * i + (i >= 10 ? 0.5 * (i - 10) : 0.0); };
    const std::vector<std::vector<std::pair<int, double>>> changes = {{{0, 50.0}, {10, 57.5}},
                                                                      {{0, 50.0}, {10, 57.5}, {20, 65.0}}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const bool r : {false, true})
            for (const bool pvFirst : {true, false})
                for (const auto& change : changes) {
                    // A value as the writer writes it: pandas a float with its decimal (50.0), R as short as it reads.
                    const auto text = [&](double v) {
                        const std::string s = numberText(v, w.mark);
                        return r || s.find(w.mark) != std::string::npos ? s : s + w.mark + "0";
                    };
                    // The row name, then PV and CO in the file's order.
                    const auto line = [&](const std::string& name, const std::string& pvCell,
                                          const std::string& coCell) {
                        return pvFirst ? std::vector<std::string>{name, pvCell, coCell}
                                       : std::vector<std::string>{name, coCell, pvCell};
                    };
                    Rows file = {r ? line(quoted(""), quoted("PV"), quoted("CO")) : line("", "PV", "CO")}, twin = file;
                    std::vector<std::vector<double>> rows;
                    int empty = 0;
                    for (int i = 0; i < lines; ++i) {
                        const auto at =
                            std::find_if(change.begin(), change.end(), [i](const auto& c) { return c.first == i; });
                        const std::string name = r ? quoted(std::to_string(i + 1)) : std::to_string(i);
                        const double co = at != change.end() ? at->second : 0.0;
                        file.push_back(line(name, text(pv(i)), at != change.end() ? text(co) : r ? "NA" : ""));
                        twin.push_back(line(name, text(pv(i)), text(co)));
                        rows.push_back({r ? i + 1.0 : double(i), pvFirst ? pv(i) : co, pvFirst ? co : pv(i)});
                        empty += at == change.end() ? 1 : 0;
                    }
                    DatedTwin t = twinOf(nameOf(w) + (r ? ", R's row names" : ", pandas' index") + " before " +
                                             (pvFirst ? "PV, then " : "") + "CO written " +
                                             std::to_string(change.size()) + " times" + (pvFirst ? "" : ", then PV"),
                                         joined(file, w.separator), joined(twin, w.separator), rows);
                    t.replacedBeyondTheTwin = empty;
                    t.otherBoxes = false; // the file's import and paste say how many values they replaced
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
