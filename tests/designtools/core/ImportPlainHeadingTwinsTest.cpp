// Twins of the data import and the paste for headings that are plain and headings that are not. A time whose name
// holds a counter's word ("Time point", "Time No."), or stands inside a compound or CamelCase word ("Messzeitpunkt",
// "ElapsedTimeSec"), and a counter's word over quarter days ("Day", "Tag"), after pandas' index, R's row names or
// "Nr.", keep their rows of missing values out, as the same file under "Time" without them. A channel that rises on
// every line under a heading that is not plain ("Temp", "ADC", "Temp_min") and a whole-number channel before the time
// ("Valve" 0 0 1 1 ..., "Power [kW]") keep every line, their empty cells replaced and counted in the box, as the same
// file with the values they are replaced by written there. A meter before daily dates, named with a unit of time or
// not ("Betriebsstunden [h]", "Temp_min"), and a shift log's hours meter reset once at a service leave the dates the
// time, as the same file with the meter under "Meter". A filled line whose time alone is empty, its input before the
// time, is a sample. A stopwatch after the day's date, and one started at -1:30, reads as the same sheet in seconds.
// Read on four desktops (English and German, each reading open dates day first and month first), in ",", ";" and TAB,
// with hand-computed rows.
#include "ImportColumnsBeforeDates.h"
#include "ImportRowNumbering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datesafter;
using namespace rownumbering;

// The names this file gives its channels and meters, and the twins their meter, from a table of its own: names that
// none of the import's tables of times and counters holds, nor a unit of time.
struct OwnNames {
    const char *meter, *flow, *durchfluss, *valve, *stage, *adc, *heater, *temperature;
};
constexpr OwnNames kNames = {"Meter", "Flow", "Durchfluss", "Valve", "Stufe", "ADC", "Heater", "Temperatur"};

// A time's plain names that hold a counter's word beside the time's, or the time's word inside a compound or CamelCase
// word, on a 0.5 s grid; a counter's word alone over quarter days.
const NamedTime kPlainTimes[] = {
    {"Time point", 0.5, 1},        {"Time step", 0.5, 1}, {"time_step", 0.5, 1},     {"Time index", 0.5, 1},
    {"Zeitpunkt Messung", 0.5, 1}, {"Time No.", 0.5, 1},  {"Messzeitpunkt", 0.5, 1}, {"ElapsedTimeSec", 0.5, 1},
    {"SampleTimestamp", 0.5, 1},   {"Day", 0.25, 2},      {"Tag", 0.25, 2}};

// A time under each plain name, 30 lines after pandas' index, R's row names or "Nr.", CO and PV missing on every fifth
// line (the time written there too): those lines hold no sample, so the file reads as the same file under "Time"
// without them, the index, row names or counter kept as they are; the paste writes every line.
TEST(ImportPlainHeadingTwins, ATimeUnderAPlainNameAfterRowNamesOrACounterKeepsTheRowsOfMissingValuesOut) {
    expectDatedLikeTheirTwins(missingRowTwins(kPlainTimes));
}

// A channel that rises on every line, after pandas' index, under a heading that is not plain, and a channel after it
// empty on some lines: its value on line i and its decimals (0: whole numbers, which pandas writes without a decimal),
// and whether the channel after it is written on line i.
struct RisingChannel {
    std::string name, other;
    double (*value)(int i);
    int decimals;
    double (*otherValue)(int i);
    bool (*written)(int i);
};
bool pvWritten(int i) { return i != 6 && i != 13 && i != 14 && i != 22; }
double heaterOf(int i) { return i < 12 ? 100.0 : i < 24 ? 80.0 : 60.0; }
const RisingChannel kRisingChannels[] = {
    // A heat-up logged in whole degrees (steps of one and two), its heater written where it changes.
    {"Temp", kNames.heater, [](int i) { return 20.0 + i + i / 4; }, 0, heaterOf,
     [](int i) { return i == 0 || heaterOf(i) != heaterOf(i - 1); }},
    // The same heat-up in hundredths.
    {"Temp", kNames.heater, [](int i) { return 20.0 + 1.37 * i; }, 2, heaterOf,
     [](int i) { return i == 0 || heaterOf(i) != heaterOf(i - 1); }},
    // An ADC's raw counts, steps of one first and wider ones later.
    {kNames.adc, "PV", [](int i) { return 1000.0 + i + i * i / 8; }, 0, pvOf, pvWritten},
    // A minimum temperature.
    {"Temp_min", "PV", [](int i) { return 18.0 + 0.35 * i; }, 2, pvOf, pvWritten},
    // Tags in CamelCase whose parts hold a time's word across their hump ("TempS": "temps").
    {"TempSensor", kNames.heater, [](int i) { return 20.0 + 1.37 * i; }, 2, heaterOf,
     [](int i) { return i == 0 || heaterOf(i) != heaterOf(i - 1); }},
    {"TempSP", "PV", [](int i) { return 40.0 + i; }, 0, pvOf, pvWritten}};

// pandas' index, the rising channel and the other channel, 30 lines: every line holds a value beside the index, so
// every line is a sample, each empty cell a value replaced by 0 and counted in the import's box, as the same file with
// 0.0 written there (and as many values more replaced).
TEST(ImportPlainHeadingTwins, AChannelRisingOnEveryLineAfterAnIndexKeepsEveryLine) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const RisingChannel& c : kRisingChannels) {
            Rows file = {{"", c.name, c.other}}, twin = file;
            std::vector<std::vector<double>> rows;
            int empty = 0;
            for (int i = 0; i < 30; ++i) {
                const double v = c.value(i), other = c.written(i) ? c.otherValue(i) : 0.0;
                const std::string cell = c.decimals == 0 ? numberText(v, w.mark) : floatText(v, w.mark);
                file.push_back({std::to_string(i), cell, c.written(i) ? floatText(other, w.mark) : ""});
                twin.push_back({std::to_string(i), cell, floatText(other, w.mark)});
                rows.push_back({double(i), v, other});
                empty += c.written(i) ? 0 : 1;
            }
            twins.push_back(replacing(twinOf(nameOf(w) + ", pandas' index, " + c.name +
                                                 (c.decimals == 0 ? " in whole numbers, " : ", ") + c.other +
                                                 " empty on " + std::to_string(empty) + " lines",
                                             joined(file, w.separator), joined(twin, w.separator), rows),
                                      empty));
        }
    expectDatedLikeTheirTwins(twins);
    expectTheBoxToCountTheValuesReplaced(twins);
}

// Whole-number channels before the time: a valve's position held over two lines (0 0 1 1 2 2 ...), a stage (1 1 2 2
// ...) and a power ramp in whole kW (10 10 11 12 12 13 ...), whose unit is no counter's word.
struct WholeChannel {
    const char* name;
    double (*value)(int i);
};
const WholeChannel kWholeChannels[] = {{kNames.valve, [](int i) { return double(i / 2); }},
                                       {kNames.stage, [](int i) { return 1.0 + i / 2; }},
                                       {"Power [kW]", [](int i) { return 10.0 + 2 * i / 3; }}};

// pandas' index, "ID" or "Nr.", the whole-number channel, the time every 10 s ("Time (s)", "Zeit [s]") and a PV empty
// on three of 24 lines: the channel is no row counter, so every line is a sample and each empty PV a value replaced by
// 0, counted in the import's box, as the same file with 0 written there (and three values more replaced).
TEST(ImportPlainHeadingTwins, AWholeNumberChannelBeforeTheTimeKeepsEveryLine) {
    const int lines = 24, gaps[] = {5, 11, 17};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const char* const lead : {"", "ID", "Nr."})
            for (const WholeChannel& c : kWholeChannels)
                for (const char* const time : {"Time (s)", "Zeit [s]"}) {
                    const bool pandas = *lead == '\0';
                    const auto pvText = [&](double v) {
                        return pandas ? floatText(v, w.mark) : fixedText(v, 2, w.mark);
                    };
                    Rows file = {{lead, c.name, time, "PV"}}, twin = file;
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < lines; ++i) {
                        const bool gap = std::find(std::begin(gaps), std::end(gaps), i) != std::end(gaps);
                        const int number = pandas ? i : i + 1;
                        std::vector<std::string> cells = {std::to_string(number), numberText(c.value(i), w.mark),
                                                          std::to_string(10 * i)};
                        file.push_back(cells);
                        file.back().push_back(gap ? "" : pvText(pvOf(i)));
                        twin.push_back(cells);
                        twin.back().push_back(pvText(gap ? 0.0 : pvOf(i)));
                        rows.push_back({double(number), c.value(i), 10.0 * i, gap ? 0.0 : pvOf(i)});
                    }
                    twins.push_back(replacing(twinOf(nameOf(w) + ", " + (pandas ? std::string("pandas' index") : lead) +
                                                         ", " + c.name + ", " + time + ", PV empty on three lines",
                                                     joined(file, w.separator), joined(twin, w.separator), rows),
                                              int(std::size(gaps))));
                }
    expectDatedLikeTheirTwins(twins);
    expectTheBoxToCountTheValuesReplaced(twins);
}

// A meter that rises on every line, named with a unit of time (a time's name) or as a minimum: its name, its reading
// on line n and whether its name names a time.
struct RisingMeter {
    const char* name;
    double (*reading)(int n);
    bool time;
};
const RisingMeter kRisingMeters[] = {{"Betriebsstunden [h]", [](int n) { return 1520.5 + 7.75 * n; }, true},
                                     {"Operating hours [h]", [](int n) { return 310.25 + 8.5 * n; }, true},
                                     {"Temp_min", [](int n) { return 12.0 + 0.85 * n; }, false}};

// A flow with its noise, in hundredths.
double flowOf(int n) { return std::round(100 * (12.0 + noiseOf(n, kNoiseStarts[0], 4))) / 100; }

// The days of a log's lines (indexes into kDays): one line a day, or two or three.
const std::vector<int> kOneADay = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kSeveralADay = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 8, 8};

// The seconds of a log's lines from the first as a day-first and a month-first desktop reads them: one line a day as
// each desktop reads the dates its cells leave open; several a day in the order that reads the changes of date over
// the shorter span (the dates as written: 2 to 12 March), on both.
std::array<std::vector<double>, 2> secondsOfLines(const DateForm& f, const std::vector<int>& days) {
    const DatedLines d = dailyDates(f, days);
    if (days.size() == kOneADay.size())
        return d.seconds;
    std::vector<double> own;
    for (const int day : days)
        own.push_back(double(kOwnDays[day]) * double(kDay));
    return {own, own};
}

// The meter before daily dates (first, or after "Nr."), one line a day or two or three, in four date forms, and a flow
// after the dates: the dates are the time, so the file reads as the same file with the meter under "Meter". But a
// meter whose name names a time that rises through dates of two or three lines each shows finer steps than the dates
// (as a growth curve's hours do): there the dates are a note, as the same file with "ok" in their place.
TEST(ImportPlainHeadingTwins, AMeterBeforeDailyDatesLeavesTheDatesTheTime) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const RisingMeter& meter : kRisingMeters)
            for (const bool counted : {false, true})
                for (const DateForm& f : kForms)
                    for (const std::vector<int>* days : {&kOneADay, &kSeveralADay}) {
                        const DatedLines dates = dailyDates(f, *days);
                        const std::array<std::vector<double>, 2> seconds = secondsOfLines(f, *days);
                        const char* const flow = w.mark == ',' ? kNames.durchfluss : kNames.flow;
                        Rows file = {{meter.name, w.mark == ',' ? "Datum" : "Date", flow}};
                        Rows twin = {{kNames.meter, w.mark == ',' ? "Datum" : "Date", flow}};
                        if (counted) {
                            file[0].insert(file[0].begin(), "Nr.");
                            twin[0].insert(twin[0].begin(), "Nr.");
                        }
                        std::array<std::vector<std::vector<double>>, 2> rows;
                        for (int n = 0; n < int(days->size()); ++n) {
                            std::vector<std::string> cells = {fixedText(meter.reading(n), 2, w.mark),
                                                              dates.text[std::size_t(n)],
                                                              fixedText(flowOf(n), 2, w.mark)};
                            if (counted)
                                cells.insert(cells.begin(), std::to_string(n + 1));
                            const bool note = meter.time && days != &kOneADay;
                            file.push_back(cells);
                            twin.push_back(cells);
                            if (note)
                                twin.back()[counted ? 2 : 1] = "ok";
                            for (std::size_t o = 0; o < 2 && !note; ++o) {
                                rows[o].push_back({meter.reading(n), seconds[o][std::size_t(n)], flowOf(n)});
                                if (counted)
                                    rows[o].back().insert(rows[o].back().begin(), n + 1.0);
                            }
                        }
                        DatedTwin t = twinOf(nameOf(w) + (counted ? ", Nr., " : ", ") + meter.name + ", " + f.name +
                                                 (days == &kOneADay ? ", one a day" : ", two or three a day"),
                                             joined(file, w.separator), joined(twin, w.separator), {});
                        t.rows = rows;
                        twins.push_back(t);
                    }
    expectDatedLikeTheirTwins(twins);
}

// A shift log (Nr., the date, an hours meter, a flow) with two or three lines a day over nine working days, its meter
// reset once at a service (where a day begins, or within a day): the meter starts again once, not at each change of
// date, so the dates stay the time, as the same log with the meter under "Meter".
TEST(ImportPlainHeadingTwins, AShiftLogWhoseMeterIsResetOnceKeepsItsDates) {
    const std::pair<const char*, const char*> headings[] = {{"Betriebsstunden [h]", "Datum"},
                                                            {"Operating hours [h]", "Date"}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const auto& [meter, date] : headings)
            for (const DateForm& f : kForms)
                for (const int service : {11, 12}) { // the first line of the fifth day, or its second
                    const DatedLines dates = dailyDates(f, kSeveralADay);
                    const std::array<std::vector<double>, 2> seconds = secondsOfLines(f, kSeveralADay);
                    const auto reading = [&](int n) { return n < service ? 4210.25 + 8 * n : 0.5 + 8 * (n - service); };
                    Rows file = {{"Nr.", date, meter, kNames.flow}}, twin = {{"Nr.", date, kNames.meter, kNames.flow}};
                    std::array<std::vector<std::vector<double>>, 2> rows;
                    for (int n = 0; n < int(kSeveralADay.size()); ++n) {
                        const std::vector<std::string> cells = {std::to_string(n + 1), dates.text[std::size_t(n)],
                                                                fixedText(reading(n), 2, w.mark),
                                                                fixedText(flowOf(n), 2, w.mark)};
                        file.push_back(cells);
                        twin.push_back(cells);
                        for (std::size_t o = 0; o < 2; ++o)
                            rows[o].push_back({n + 1.0, seconds[o][std::size_t(n)], reading(n), flowOf(n)});
                    }
                    DatedTwin t = twinOf(nameOf(w) + ", " + meter + ", " + f.name + ", reset " +
                                             (service == 11 ? "as a day begins" : "within a day"),
                                         joined(file, w.separator), joined(twin, w.separator), {});
                    t.rows = rows;
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

// A lab sheet (Nr., a step's input, the time every 10 s, the PV), 20 lines, whose input stands before the time, and one
// line without its time (the 10th or the 15th): where that line holds its PV ("10;10;;21,90") it is a sample, its time
// a value replaced by 0 and counted in the import's box, as the same sheet with 0 written there (and one value more
// replaced); where it holds only its
// number and the planned input ("10;10;;") it holds no sample, as the same sheet without it.
TEST(ImportPlainHeadingTwins, AFilledLineWithoutItsTimeAfterTheInputIsASample) {
    const std::pair<const char*, const char*> headings[] = {
        {"Stellgröße", "Zeit [s]"}, {"Stellgröße [%]", "Zeit [s]"}, {kNames.valve, "Time (s)"}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const auto& [input, time] : headings)
            for (const int empty : {9, 14})
                for (const bool filled : {true, false}) {
                    Rows file = {{"Nr.", input, time, "PV"}}, twin = file;
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < 20; ++i) {
                        const double u = i < 4 ? 0.0 : 10.0, pv = 20.0 + 0.21 * i;
                        std::vector<std::string> cells = {std::to_string(i + 1), numberText(u, w.mark),
                                                          std::to_string(10 * i), fixedText(pv, 2, w.mark)};
                        if (i != empty) {
                            file.push_back(cells);
                            twin.push_back(cells);
                            rows.push_back({i + 1.0, u, 10.0 * i, pv});
                            continue;
                        }
                        cells[2] = "";
                        if (!filled)
                            cells[3] = "";
                        file.push_back(cells);
                        if (!filled)
                            continue;
                        cells[2] = "0";
                        twin.push_back(cells);
                        rows.push_back({i + 1.0, u, 0.0, pv});
                    }
                    DatedTwin t =
                        twinOf(nameOf(w) + ", Nr., " + input + ", " + time + ", line " + std::to_string(empty + 1) +
                                   (filled ? " filled without its time" : " holding its number and input"),
                               joined(file, w.separator), joined(twin, w.separator), rows);
                    t.pasteKeepsLines = !filled;
                    twins.push_back(filled ? replacing(t, 1) : t);
                }
    expectDatedLikeTheirTwins(twins);
    expectTheBoxToCountTheValuesReplaced(twins);
}

// A stopwatch column whose heading says minutes and seconds, read every 30 s to 12:00: after the day's date on every
// line (dd.mm.yyyy or ISO; "0:30" is 30 s, the date a note), and first, started at -1:30 ("-1:30" is -90 s, "-0:30"
// -30 s; the minutes as they come or in two digits), as the same sheet in seconds, which shows no time-zero box.
TEST(ImportPlainHeadingTwins, AStopwatchAfterADateOrStartedBeforeZeroReadsAsSeconds) {
    // (R writes "Zeit (mm:ss)" as "Zeit..mm.ss.".)
    const std::pair<const char*, const char*> headings[] = {
        {"Zeit (mm:ss)", "Zeit [s]"}, {"Time (min:sec)", "Time (s)"}, {"Zeit..mm.ss.", "Zeit..s."}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const auto& [heading, seconds] : headings) {
            // After the day's date, and a temperature.
            for (const bool iso : {false, true}) {
                const std::string date = iso ? "2026-03-02" : "02.03.2026";
                Rows file = {{"Datum", heading, kNames.temperature}}, twin = {{"Datum", seconds, kNames.temperature}};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i <= 24; ++i) {
                    const int s = 30 * i;
                    const double temp = 20.0 + 0.45 * i;
                    const std::string clock = std::to_string(s / 60) + ":" + two(s % 60);
                    file.push_back({date, clock, fixedText(temp, 2, w.mark)});
                    twin.push_back({date, std::to_string(s), fixedText(temp, 2, w.mark)});
                    rows.push_back({0.0, double(s), temp});
                }
                twins.push_back(
                    twinOf(nameOf(w) + ", " + heading + " after the day's date " + (iso ? "(ISO)" : "(dotted)"),
                           joined(file, w.separator), joined(twin, w.separator), rows));
            }
            // Started at -1:30.
            for (const bool padded : {false, true}) {
                Rows file = {{heading, "CO", "PV"}}, twin = {{seconds, "CO", "PV"}};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i <= 27; ++i) {
                    const int s = 30 * i - 90, a = std::abs(s);
                    const std::string minutes = padded ? two(a / 60) : std::to_string(a / 60);
                    file.push_back(cellsWith({(s < 0 ? "-" : "") + minutes + ":" + two(a % 60)}, i, w));
                    twin.push_back(cellsWith({std::to_string(s)}, i, w));
                    rows.push_back(rowOf(s, i));
                }
                twins.push_back(twinOf(nameOf(w) + ", " + heading + " from -1:30" + (padded ? ", -01:30" : ""),
                                       joined(file, w.separator), joined(twin, w.separator), rows));
            }
        }
    expectDatedLikeTheirTwins(twins);
}

// A stopwatch cell whose minutes or seconds do not fit a number of seconds (18 digits and more) holds no value: the
// sheet reads as the same sheet with "NaN" there, one value more replaced than where the cell holds "2:00", on every
// desktop and in every separator.
TEST(ImportPlainHeadingTwins, AStopwatchCellWhoseMinutesDoNotFitIsAReplacedValue) {
    for (const std::string tooLong :
         {"999999999999999999:30", "153722867280912931:30", "99999999999999999999999:30", "0:99999999999999999999"})
        for (const Writing& w : kWritings) {
            Rows file = {{"Datum", "Zeit (mm:ss)", "PV"}}, twin = file, fitting = file;
            for (int i = 0; i < 8; ++i) {
                const std::string clock = std::to_string(i / 2) + ":" + two(30 * (i % 2));
                const std::string pv = fixedText(20.0 + i, 1, w.mark);
                file.push_back({"02.03.2026", i == 4 ? tooLong : clock, pv});
                twin.push_back({"02.03.2026", i == 4 ? "NaN" : clock, pv});
                fitting.push_back({"02.03.2026", clock, pv});
            }
            for (const StringProcessor::NumberLocale& locale : desktops()) {
                const Reading read = readingOf(joined(file, w.separator), locale);
                EXPECT_EQ(read, readingOf(joined(twin, w.separator), locale)) << nameOf(w) << ", " << tooLong;
                EXPECT_EQ(read.replaced, readingOf(joined(fitting, w.separator), locale).replaced + 1)
                    << nameOf(w) << ", " << tooLong;
            }
        }
}

} // namespace
} // namespace corvane::FilePreProcessor
