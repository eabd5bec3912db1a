// Twins of the data import and the paste for what a column's name in the heading makes it, as people write names: a
// time under any of the ways a time is named (R's "t..s." too) reads as the same file under "Time"; a channel whose
// name begins with a letter or a word that also names a time or a counter ("T [°C]", "h [m]", "Pos [%]", "Sample temp")
// reads as the same file under "PV"; pandas' index or R's row names of a thinned frame (0, 2, 4 ...) count the rows as
// a counter's name does; a run's date between a counter and a time by its name is a note; a heading between ";" keeps a
// name that holds a blank and a number ("Probe 1 [°C]") whole; a log every other month reads in the order it is written
// in, though the other order reads it backward over a shorter span. Read on four desktops (English and German, each
// reading open dates day first and month first), in ",", ";" and TAB, with hand-written rows.
#include "ImportDatedLogs.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datedlogs;

const char* const kTimeNames[] = {
    "Time (s)",     "t_s",         "Zeit [min]",     "t/s",         "Zeit in s",   "Zeit-s",
    "Messzeit [s]", "Runtime [s]", "TimeElapsed",    "Timestamp",   "Zeitstempel", "Relative Time (s)",
    "Sec.",         "Sekunde",     "Elapsed time",   "Sample time", "Run time",    "Versuchsdauer",
    "t..s.",        "Elapsed..s.", "Sample.time..s."};
const char* const kChannelNames[] = {"T [°C]",  "T_ist",       "h [m]",       "s [mm]",     "Pos [%]",
                                     "Probe 1", "Sample temp", "n [1/min]",   "Run status", "Flow [l/min]",
                                     "pH-Wert", "Level (%)",   "Temp 1 [°C]", "Tmin",       "t_ist"};

// pandas' to_csv() with its index (an empty name, a missing value an empty cell, floats with their decimal) or R's
// write.csv with its row names (every name quoted, the row names too, a missing value NA).
struct Writer {
    bool pandas;
    std::string first(int i) const { return pandas ? std::to_string(i) : quoted(std::to_string(i + 1)); }
    std::string name(const std::string& n) const { return pandas ? n : quoted(n); }
    std::string missing() const { return pandas ? "" : "NA"; }
    double index(int i) const { return pandas ? i : i + 1; }
};

// A time on a 0.5 s grid of 24 lines under each name, CO and PV missing on every third line: those lines hold no
// sample, as under "Time"; the paste writes every line.
TEST(ImportHeadingNameTwins, ATimeNamedAsPeopleNameItKeepsTheRowsOfMissingValuesOut) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer{true}, Writer{false}})
            for (const char* const name : kTimeNames) {
                Rows file = {{writer.name(""), writer.name(name), writer.name("CO"), writer.name("PV")}};
                Rows twin = {{writer.name(""), writer.name("Time"), writer.name("CO"), writer.name("PV")}};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 24; ++i) {
                    const bool gone = i % 3 == 1;
                    const std::vector<std::string> cells = {writer.first(i), numberText(0.5 * i, w.mark),
                                                            gone ? writer.missing() : numberText(coOf(i), w.mark),
                                                            gone ? writer.missing() : numberText(pvOf(i), w.mark)};
                    file.push_back(cells);
                    twin.push_back(cells);
                    if (!gone)
                        rows.push_back({writer.index(i), 0.5 * i, coOf(i), pvOf(i)});
                }
                DatedTwin t = twinOf(nameOf(w) + (writer.pandas ? ", pandas' index, " : ", R's row names, ") + name,
                                     joined(file, w.separator), joined(twin, w.separator), rows);
                t.pasteKeepsLines = true;
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

// A heating curve that rises on every line without noise under each channel's name, its heater written only where it
// changes (100 on the first line, 40 from the eleventh): no time, so every line is a sample and each empty heater a
// value replaced by 0, as under "PV".
TEST(ImportHeadingNameTwins, AChannelWhoseNameStartsLikeATimeOrACounterIsNoTimeAfterAnIndex) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer{true}, Writer{false}})
            for (const char* const name : kChannelNames) {
                Rows file = {{writer.name(""), writer.name(name), writer.name("Heater")}};
                Rows twin = {{writer.name(""), writer.name("PV"), writer.name("Heater")}};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 20; ++i) {
                    const double heater = i == 0 ? 100.0 : i == 10 ? 40.0 : 0.0;
                    const std::vector<std::string> cells = {writer.first(i), numberText(20.0 + 1.5 * i, w.mark),
                                                            heater > 0 ? numberText(heater, w.mark) : writer.missing()};
                    file.push_back(cells);
                    twin.push_back(cells);
                    rows.push_back({writer.index(i), 20.0 + 1.5 * i, heater});
                }
                twins.push_back(twinOf(nameOf(w) + (writer.pandas ? ", pandas' index, " : ", R's row names, ") + name,
                                       joined(file, w.separator), joined(twin, w.separator), rows));
            }
    expectDatedLikeTheirTwins(twins);
}

// pandas' index or R's row names of a frame thinned to every other row (0, 2, 4 ... or "1", "3", "5" ...) before daily
// ISO dates: they count the rows, so the dates are the time, as after a counter named "Nr." with the same numbers;
// the days from the first hand-computed.
TEST(ImportHeadingNameTwins, RowNamesOfAThinnedFrameCountTheRowsBeforeDailyDates) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer{true}, Writer{false}}) {
            Rows file = {{writer.name(""), writer.name("Date"), writer.name("CO"), writer.name("PV")}};
            Rows twin = {{"Nr.", "Date", "CO", "PV"}};
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < 9; ++i) {
                const std::string date = "2026-03-" + two(2 + i);
                file.push_back(cellsWith({writer.first(2 * i), date}, i, w));
                twin.push_back(cellsWith({std::to_string(int(writer.index(2 * i))), date}, i, w));
                rows.push_back({writer.index(2 * i), double(i * kDay), coOf(i), pvOf(i)});
            }
            twins.push_back(twinOf(nameOf(w) + (writer.pandas ? ", pandas' index" : ", R's row names") +
                                       " of a thinned frame before daily dates",
                                   joined(file, w.separator), joined(twin, w.separator), rows));
        }
    expectDatedLikeTheirTwins(twins);
}

// A counter (Nr., ID, Sample, Probe Nr., Mess-Nr., Step), a run's date (dd.mm.yyyy or ISO, the next day from the ninth
// line) and a time by its name in seconds that starts again at 0 on the next day: the date is a note between them, as
// "ok" in its place; the note reads as 0.
TEST(ImportHeadingNameTwins, ARunsDateBetweenACounterAndATimeByItsNameIsANote) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const char* const counter : {"Nr.", "ID", "Sample", "Probe Nr.", "Mess-Nr.", "Step"})
            for (const char* const time : {"Zeit [s]", "Time (s)", "t/s"})
                for (const bool iso : {false, true}) {
                    Rows file = {{counter, "Datum", time, "CO", "PV"}}, twin = file;
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < 17; ++i) {
                        const int day = 16 + i / 9, seconds = 60 * (i % 9);
                        const std::string date = iso ? "2024-09-" + two(day) : two(day) + ".09.2024";
                        file.push_back(cellsWith({std::to_string(i + 1), date, std::to_string(seconds)}, i, w));
                        twin.push_back(cellsWith({std::to_string(i + 1), "ok", std::to_string(seconds)}, i, w));
                        rows.push_back({i + 1.0, 0.0, double(seconds), coOf(i), pvOf(i)});
                    }
                    twins.push_back(twinOf(nameOf(w) + ", " + counter + ", a run's date " +
                                               (iso ? "(ISO)" : "(dotted)") + ", " + time,
                                           joined(file, w.separator), joined(twin, w.separator), rows));
                }
    expectDatedLikeTheirTwins(twins);
}

// A lab sheet between ";" whose heading holds names with a blank and a number ("No.;Datum;OP %;Probe 1 [°C]"), the
// rows numbered in tens and dated every other day, two lines a day: the heading names the counter, so the dates are the
// time, as under names without numbers ("No.;Datum;OP;Probe").
TEST(ImportHeadingNameTwins, AHeadingBetweenSemicolonsKeepsANameWithANumberWhole) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings) {
        if (w.separator == ',')
            continue;
        Rows file = {{"No.", "Datum", "OP %", "Probe 1 [°C]"}}, twin = {{"No.", "Datum", "OP", "Probe"}};
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < 12; ++i) {
            const int day = 13 + 2 * (i / 2);
            const std::vector<std::string> cells = cellsWith({std::to_string(10 * i + 1), two(day) + ".10.2020"}, i, w);
            file.push_back(cells);
            twin.push_back(cells);
            rows.push_back({10.0 * i + 1, double((day - 13) * kDay), coOf(i), pvOf(i)});
        }
        twins.push_back(twinOf(nameOf(w) + ", names with a blank and a number", joined(file, w.separator),
                               joined(twin, w.separator), rows));
    }
    expectDatedLikeTheirTwins(twins);
}

// Five lines a day on 5 March, 3 May and 1 July 2025, written day first (05/03, 03/05, 01/07) or month first (03/05,
// 05/03, 07/01): read in the order written, forward, on every desktop, though the other order reads the three dates
// backward over a shorter span (116 days for 118), as the same log in ISO stamps.
TEST(ImportHeadingNameTwins, ALogEveryOtherMonthReadsForwardThoughTheOtherOrderReadsItBackwardShorter) {
    const Log log = workdays("every other month", {dayOf(2025, 3, 5), dayOf(2025, 5, 3), dayOf(2025, 7, 1)});
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const DateOrder order : {DateOrder::DayFirst, DateOrder::MonthFirst})
            twins.push_back(dateTwin(
                w,
                Form{order == DateOrder::DayFirst ? "dd/mm/yyyy" : "mm/dd/yyyy", order, false, true, ClockForm::HM, ""},
                log, Layout::Stamp, false));
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
