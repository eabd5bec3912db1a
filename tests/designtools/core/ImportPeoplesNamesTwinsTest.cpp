// Twins of the data import and the paste for the names people give their columns, in the languages labs write and in
// units of time: a time named in Spanish, French, Dutch, Swedish, Polish, Italian, Finnish or by its unit, after
// pandas' index or R's row names on a grid with rows of missing values, reads as the same file under "Time" without
// those rows, and so does a lab sheet under such a name filled part way; an hours meter or elapsed days named like a
// time, or a channel whose name holds "time" inside a word ("Multimeter"), after a counter and daily dates leaves the
// dates the time, as a channel "Meter"; a run's date between a counter and a time by its name that starts again each
// day is a note; a daily sheet numbered under a counter's word in any language and filled part way reads as under
// "Nr."; a step input, a run number held over three lines and measured fractions under a counter's word are a channel,
// as "Input"; a stopwatch column whose heading says minutes and seconds reads as seconds. Read on four desktops
// (English and German, each reading open dates day first and month first), in ",", ";" and TAB, with hand-computed
// rows.
#include "ImportColumnsBeforeDates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datesafter;

// pandas' to_csv() with its index (an empty name, a missing value an empty cell, floats with their decimal) or R's
// write.csv with its row names (every name quoted, the row names too, a missing value NA).
struct Writer {
    bool pandas;
    std::string first(int i) const { return pandas ? std::to_string(i) : quoted(std::to_string(i + 1)); }
    std::string name(const std::string& n) const { return pandas ? n : quoted(n); }
    std::string missing() const { return pandas ? "" : "NA"; }
    std::string number(double v, char mark) const { return pandas ? floatText(v, mark) : numberText(v, mark); }
    double index(int i) const { return pandas ? i : i + 1; }
    std::string what() const { return pandas ? ", pandas' index, " : ", R's row names, "; }
};

// A time as labs name it in their languages, as a duration, by its unit alone (a microcontroller's too), any name
// before a unit of time, and R's writing of "Tiempo (s)".
const char* const kTimeNames[] = {
    "Tiempo", "Tiempo (s)", "Temps", "Temps (s)", "Tijd", "Tid", "Czas [s]", "Tempo", "Aika", "Duration",
    "Duration (s)", "Durée", "millis", "micros", "us", "µs", "Clock (s)", "T [s]", "t (in s)", "Temps écoulé (s)",
    "Days", "Segundos", "Secondes", "Tiempo..s.",
    // units written with a dot, French minutes, the Finnish plural, Norwegian, R's writing of "(in s)", and two names
    // in Latin-1 as a spreadsheet's ANSI text writes them ("Durée", "µs")
    "t (sec.)", "t [Sek.]", "Tiempo (seg.)", "Temps (mn)", "Sekunnit", "Varighet", "Tiempo..in.s.",
    "Dur\xe9"
    "e",
    "\xb5s"};

// A time on a 2 s grid of 30 lines under each name, CO and PV missing on every third line: those lines hold no sample,
// so the file reads as the same file under "Time" without them, the index or row names kept as they are; the paste
// writes every line.
TEST(ImportPeoplesNamesTwins, ATimeNamedInAnyLanguageOrUnitKeepsTheRowsOfMissingValuesOut) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer{true}, Writer{false}})
            for (const char* const name : kTimeNames) {
                Rows file = {{writer.name(""), writer.name(name), writer.name("CO"), writer.name("PV")}};
                Rows twin = {{writer.name(""), writer.name("Time"), writer.name("CO"), writer.name("PV")}};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 30; ++i) {
                    const bool gone = i % 3 == 2;
                    const std::vector<std::string> cells = {writer.first(i), std::to_string(2 * i),
                                                            gone ? writer.missing() : writer.number(coOf(i), w.mark),
                                                            gone ? writer.missing() : writer.number(pvOf(i), w.mark)};
                    file.push_back(cells);
                    if (gone)
                        continue;
                    twin.push_back(cells);
                    rows.push_back({writer.index(i), 2.0 * i, coOf(i), pvOf(i)});
                }
                DatedTwin t = twinOf(nameOf(w) + writer.what() + name, joined(file, w.separator),
                                     joined(twin, w.separator), rows);
                t.pasteKeepsLines = true;
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

// A lab sheet (No., Nr., # or Sample, then the time in Spanish, Polish or French, CO and PV) prepared for 60 readings
// every 10 s, its times written on every line or only on the lines filled, and filled for the first 24: the 36 lines
// left hold their number (and their time) only, and no sample, so the sheet reads as the same sheet under "Time"
// without them; the paste writes every line.
TEST(ImportPeoplesNamesTwins, ALabSheetWithATimeInItsLanguageFilledPartWayReadsItsReadings) {
    const int prepared = 60, filled = 24;
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const char* const counter : {"No.", "Nr.", "#", "Sample"})
            for (const char* const time : {"Tiempo (s)", "Czas [s]", "Temps (s)"})
                for (const bool timeEverywhere : {true, false}) {
                    Rows file = {{counter, time, "CO", "PV"}}, twin = {{counter, "Time", "CO", "PV"}};
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < prepared; ++i) {
                        if (i >= filled) {
                            file.push_back(
                                {std::to_string(i + 1), timeEverywhere ? std::to_string(10 * i) : "", "", ""});
                            continue;
                        }
                        const std::vector<std::string> cells =
                            cellsWith({std::to_string(i + 1), std::to_string(10 * i)}, i, w);
                        file.push_back(cells);
                        twin.push_back(cells);
                        rows.push_back({i + 1.0, 10.0 * i, coOf(i), pvOf(i)});
                    }
                    DatedTwin t = twinOf(nameOf(w) + ", " + counter + " and " + time +
                                             (timeEverywhere ? " on every line" : " on the lines filled") +
                                             " for 60 readings, filled for 24",
                                         joined(file, w.separator), joined(twin, w.separator), rows);
                    t.pasteKeepsLines = true;
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

// A daily log's columns after its counter and dates: a meter named like a time or holding "time" inside a word, its
// value on line i (two decimals), and the channels after it with theirs.
struct MeterLog {
    std::string counter, date, meter;
    std::vector<std::string> channels;
    double (*reading)(int i);
    std::vector<double> (*values)(int i);
};
// A channel's course with its noise (two decimals, as written).
double noisy(double course, int i, double level) {
    return std::round(100 * (course + noiseOf(i, kNoiseStarts[0], level))) / 100;
}
const MeterLog kMeterLogs[] = {{"ID",
                                "Date",
                                "Runtime [h]",
                                {"Flow"},
                                [](int i) { return 1520.5 + 22.25 * i; },
                                [](int i) { return std::vector<double>{noisy(12.0, i, 1)}; }},
                               {"Nr.",
                                "Datum",
                                "Betriebszeit [h]",
                                {"Druck [bar]", "Temperatur"},
                                [](int i) { return 8812.0 + 23.5 * i; },
                                [](int i) {
                                    return std::vector<double>{noisy(4.2, i, 0.5), noisy(61.3, i, 4)};
                                }},
                               {"No.",
                                "Date",
                                "Uptime [h]",
                                {"Load"},
                                [](int i) { return 310.75 + 24.0 * i; },
                                [](int i) { return std::vector<double>{noisy(72.0, i, 4)}; }},
                               // Reset to 0 at its service after the eighth day: it starts again once, not each day.
                               {"Nr.",
                                "Datum",
                                "Betriebsstunden seit Wartung [h]",
                                {"Durchfluss"},
                                [](int i) { return i < 8 ? 300.0 + 21.0 * i : 12.0 + 21.0 * (i - 8); },
                                [](int i) { return std::vector<double>{noisy(10.0, i, 1)}; }},
                               {"Nr.",
                                "Datum",
                                "Laufzeit [h]",
                                {"Druck [bar]"},
                                [](int i) { return 40.5 + 9.25 * i; },
                                [](int i) { return std::vector<double>{noisy(3.8, i, 0.5)}; }},
                               // Elapsed days at noon on each day read: half a day more than the days from the first.
                               {"Sample",
                                "Date",
                                "Elapsed (d)",
                                {"pH"},
                                [](int i) { return kOwnDays[i] + 0.5; },
                                [](int i) { return std::vector<double>{noisy(7.0, i, 0.25)}; }},
                               {"ID",
                                "Date",
                                "Multimeter [V]",
                                {"Current [A]"},
                                [](int i) { return 11.82 + 0.05 * i; },
                                [](int i) { return std::vector<double>{noisy(1.5, i, 0.5)}; }},
                               {"Nr.",
                                "Datum",
                                "Multimeter [V]",
                                {"Strom [A]"},
                                [](int i) { return 23.9 + 0.12 * i; },
                                [](int i) { return std::vector<double>{noisy(0.8, i, 0.25)}; }}};

// A counter (1, 2, 3, ...), daily dates in four forms, a meter that rises on through every change of date and the
// channels after it: the dates are the time, read as the same log with the meter under "Meter"; the days from the first
// hand-computed on a day-first and a month-first desktop (slash dates whose fields are 12 or below read in the
// desktop's order, named in the time-zero box, in the file and its twin alike).
TEST(ImportPeoplesNamesTwins, AMeterNamedLikeATimeAfterACounterAndDailyDatesLeavesTheDatesTheTime) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const MeterLog& log : kMeterLogs)
            for (const DateForm& f : kForms) {
                const DatedLines dates = dailyDates(f);
                std::vector<std::string> heading = {log.counter, log.date, log.meter};
                heading.insert(heading.end(), log.channels.begin(), log.channels.end());
                Rows file = {heading}, twin = file;
                twin[0][2] = "Meter";
                std::array<std::vector<std::vector<double>>, 2> rows;
                for (int i = 0; i < kLines; ++i) {
                    std::vector<std::string> cells = {std::to_string(i + 1), dates.text[std::size_t(i)],
                                                      fixedText(log.reading(i), 2, w.mark)};
                    for (const double v : log.values(i))
                        cells.push_back(fixedText(v, 2, w.mark));
                    file.push_back(cells);
                    twin.push_back(cells);
                    for (std::size_t o = 0; o < 2; ++o) {
                        rows[o].push_back({i + 1.0, dates.seconds[o][std::size_t(i)], log.reading(i)});
                        for (const double v : log.values(i))
                            rows[o].back().push_back(v);
                    }
                }
                DatedTwin t = twinOf(nameOf(w) + ", " + log.counter + ", " + dates.name + ", " + log.meter,
                                     joined(file, w.separator), joined(twin, w.separator), {});
                t.rows = rows;
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

// A counter (Nr., ID, Sample), a run's date (dd.mm.yyyy or ISO, a run on each of three days) and a time by its name in
// seconds that starts again at 0 each day (every 30 s, six lines a run): the date is a note between them, as "ok" in
// its place; the note reads as 0.
TEST(ImportPeoplesNamesTwins, ARunsDateBeforeARuntimeThatStartsAgainEachDayIsANote) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const char* const counter : {"Nr.", "ID", "Sample"})
            for (const char* const time : {"Zeit [s]", "Betriebszeit [s]", "Runtime (s)", "Laufzeit [s]", "Tiempo (s)"})
                for (const bool iso : {false, true}) {
                    Rows file = {{counter, "Datum", time, "CO", "PV"}}, twin = file;
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < 18; ++i) {
                        const int day = 10 + i / 6, seconds = 30 * (i % 6);
                        const std::string date = iso ? "2025-06-" + two(day) : two(day) + ".06.2025";
                        file.push_back(cellsWith({std::to_string(i + 1), date, std::to_string(seconds)}, i, w));
                        twin.push_back(cellsWith({std::to_string(i + 1), "ok", std::to_string(seconds)}, i, w));
                        rows.push_back({i + 1.0, 0.0, double(seconds), coOf(i), pvOf(i)});
                    }
                    twins.push_back(twinOf(nameOf(w) + ", " + counter + ", a run's date " +
                                               (iso ? "(ISO)" : "(dotted)") + " each day, " + time,
                                           joined(file, w.separator), joined(twin, w.separator), rows));
                }
    expectDatedLikeTheirTwins(twins);
}

// A counter's word as labs write it in their languages.
const char* const kCounterWords[] = {"Probe", "Pos.",    "Versuch", "Count",  "N°",
                                     "Nº",    "Muestra", "idx",     "Zähler", "Item"};

// A daily sheet (the counter's word, Datum, pH) prepared for 30 days from 1 March 2026, numbered 1 to 30, its dates
// written on every line or only on the lines filled (ISO, dd.mm.yyyy, dd/mm/yyyy, mm/dd/yyyy: a day above 12 shows the
// order), and filled for the first 18: the 12 lines left hold their number (and their date) only, and no sample, so the
// sheet reads as the same sheet under "Nr.", 18 rows a day apart.
TEST(ImportPeoplesNamesTwins, ADailySheetNumberedUnderACountersWordFilledPartWayReadsItsDays) {
    const std::pair<std::string, std::string (*)(int day)> forms[] = {
        {"ISO dates", [](int d) { return "2026-03-" + two(d); }},
        {"dd.mm.yyyy dates", [](int d) { return two(d) + ".03.2026"; }},
        {"dd/mm/yyyy dates", [](int d) { return two(d) + "/03/2026"; }},
        {"mm/dd/yyyy dates", [](int d) { return "03/" + two(d) + "/2026"; }}};
    const int prepared = 30, filled = 18;
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const char* const word : kCounterWords)
            for (const auto& [form, date] : forms)
                for (const bool datesEverywhere : {true, false}) {
                    Rows file = {{word, "Datum", "pH"}}, twin = {{"Nr.", "Datum", "pH"}};
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < prepared; ++i) {
                        const double ph = noisy(7.0, i, 0.25);
                        const std::vector<std::string> cells =
                            i < filled
                                ? std::vector<std::string>{std::to_string(i + 1), date(i + 1), fixedText(ph, 2, w.mark)}
                                : std::vector<std::string>{std::to_string(i + 1), datesEverywhere ? date(i + 1) : "",
                                                           ""};
                        file.push_back(cells);
                        twin.push_back(cells);
                        if (i < filled)
                            rows.push_back({i + 1.0, double(i * kDay), ph});
                    }
                    twins.push_back(twinOf(nameOf(w) + ", " + word + ", " + form +
                                               (datesEverywhere ? " on every line" : " on the lines filled") +
                                               " for 30 days, filled for 18",
                                           joined(file, w.separator), joined(twin, w.separator), rows));
                }
    expectDatedLikeTheirTwins(twins);
}

// A lab sheet (the counter's word, Zeit [s], Stellgröße, Regelgröße) prepared for 60 readings every 10 s, numbered 1 to
// 60, and filled for the first 25, the time written on every line or only on the lines filled: the lines left hold no
// sample, so the sheet reads as the same sheet under "Nr.", 25 rows.
TEST(ImportPeoplesNamesTwins, ALabSheetNumberedUnderACountersWordFilledPartWayReadsItsReadings) {
    const int prepared = 60, filled = 25;
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const char* const word : kCounterWords)
            for (const bool timeEverywhere : {true, false}) {
                Rows file = {{word, "Zeit [s]", "Stellgröße", "Regelgröße"}};
                Rows twin = {{"Nr.", "Zeit [s]", "Stellgröße", "Regelgröße"}};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < prepared; ++i) {
                    const std::string time = i < filled || timeEverywhere ? std::to_string(10 * i) : "";
                    const std::vector<std::string> cells =
                        i < filled ? cellsWith({std::to_string(i + 1), time}, i, w)
                                   : std::vector<std::string>{std::to_string(i + 1), time, "", ""};
                    file.push_back(cells);
                    twin.push_back(cells);
                    if (i < filled)
                        rows.push_back({i + 1.0, 10.0 * i, coOf(i), pvOf(i)});
                }
                twins.push_back(twinOf(nameOf(w) + ", " + word + ", Zeit [s] " +
                                           (timeEverywhere ? "on every line" : "on the lines filled") +
                                           " for 60 readings, filled for 25",
                                       joined(file, w.separator), joined(twin, w.separator), rows));
            }
    expectDatedLikeTheirTwins(twins);
}

// What a counter's word may hold that counts nothing: a step test's input (0 on eight lines, then 1), a run's number
// held over three lines (1 1 1 2 2 2 ...), measured fractions that go up and down (4.51, 4.56, 4.25, ...); its value
// on line i and its decimals.
struct Held {
    std::string name;
    double (*value)(int i);
    int decimals;
};
const Held kHeld[] = {{"Step", [](int i) { return i < 8 ? 0.0 : 1.0; }, 0},
                      {"Run", [](int i) { return 1.0 + i / 3; }, 0},
                      {"Messung", [](int i) { return (447 + kNoise[(i + 4) % 17]) / 100.0; }, 2}};

// Each column under its counter's word, 20 lines, after pandas' index and before a PV (",Step,PV"), or first and before
// a time every 10 s and a PV ("Step;Zeit [s];PV"), the PV empty on the 6th and the 14th line: the column is a channel,
// so every line is a sample and each empty PV a value replaced by 0 (counted in the import's message), as the same file
// with the column named "Input".
TEST(ImportPeoplesNamesTwins, ACountersWordOverValuesThatCountNothingIsAChannel) {
    const int lines = 20, gaps[] = {5, 13};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Held& held : kHeld)
            for (const bool index : {true, false}) {
                // pandas' index before the column, or the time after it.
                const auto line = [&](const std::string& value, const std::string& pv, int i) {
                    const std::string number = i < 0 ? "" : std::to_string(index ? i : 10 * i);
                    return index ? std::vector<std::string>{number, value, pv}
                                 : std::vector<std::string>{value, i < 0 ? "Zeit [s]" : number, pv};
                };
                Rows file = {line(held.name, "PV", -1)}, twin = {line("Input", "PV", -1)};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < lines; ++i) {
                    const bool gap = std::find(std::begin(gaps), std::end(gaps), i) != std::end(gaps);
                    const std::vector<std::string> cells =
                        line(fixedText(held.value(i), held.decimals, w.mark), gap ? "" : floatText(pvOf(i), w.mark), i);
                    file.push_back(cells);
                    twin.push_back(cells);
                    const double pv = gap ? 0.0 : pvOf(i);
                    rows.push_back(index ? std::vector<double>{double(i), held.value(i), pv}
                                         : std::vector<double>{held.value(i), 10.0 * i, pv});
                }
                twins.push_back(twinOf(nameOf(w) + (index ? ", pandas' index, " : ", first, ") + held.name +
                                           (index ? "" : ", Zeit [s]") + ", PV empty on two lines",
                                       joined(file, w.separator), joined(twin, w.separator), rows));
            }
    expectDatedLikeTheirTwins(twins);
    // The twins count their empty PVs in the import's message.
    std::vector<std::string> uncounted;
    for (const DatedTwin& t : twins)
        for (const StringProcessor::NumberLocale& locale : desktops())
            if (const int replaced = readingOf(t.twins[0], locale).replaced; replaced != int(std::size(gaps)))
                uncounted.push_back(t.name + " with the decimal mark " + locale.decimal + ": " +
                                    std::to_string(replaced) + " values replaced");
    EXPECT_TRUE(uncounted.empty()) << uncounted.size() << " twins count other than two, the first: "
                                   << (uncounted.empty() ? std::string() : uncounted[0]);
}

// A lab sheet (Nr., a step test's planned input under Schritt, Step or Run, Zeit [s], PV) prepared for 30 readings
// every 10 s with the input written on every line, and filled for the first 12: a line without its time holds no
// sample, so the sheet reads as the same sheet without the 18 lines left, 12 rows.
TEST(ImportPeoplesNamesTwins, APlannedInputOnALabSheetFilledPartWayLeavesTheLinesWithoutATimeOut) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const char* const input : {"Schritt", "Step", "Run"}) {
            Rows file = {{"Nr.", input, "Zeit [s]", "PV"}}, twin = file;
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < 30; ++i) {
                const double planned = std::string(input) == "Run" ? 1.0 : i < 6 ? 0.0 : 1.0;
                const bool filled = i < 12;
                const std::vector<std::string> cells = {std::to_string(i + 1), fixedText(planned, 0, w.mark),
                                                        filled ? std::to_string(10 * i) : "",
                                                        filled ? floatText(pvOf(i), w.mark) : ""};
                file.push_back(cells);
                if (!filled)
                    continue;
                twin.push_back(cells);
                rows.push_back({i + 1.0, planned, 10.0 * i, pvOf(i)});
            }
            DatedTwin t = twinOf(nameOf(w) + ", Nr., a planned " + input + ", Zeit [s], filled for 12 of 30",
                                 joined(file, w.separator), joined(twin, w.separator), rows);
            t.pasteKeepsLines = true;
            twins.push_back(t);
        }
    expectDatedLikeTheirTwins(twins);
}

// A stopwatch sheet whose heading says minutes and seconds, read every 30 s from 0:00 (or from 1:30, the stopwatch
// started before the sheet) to 12:00 and last at 12:05, the minutes written as they come (0:30) or in two digits
// (00:30): the stopwatch's own seconds, no clock read from a time zero, as the same sheet in seconds (0, 30, 60, ...
// 720, 725; 90, 120, ... 725) under "Zeit [s]" or "Time (s)", which shows no time-zero box.
TEST(ImportPeoplesNamesTwins, AStopwatchColumnWhoseHeadingSaysMinutesAndSecondsReadsAsSeconds) {
    const std::pair<const char*, const char*> headings[] = {{"Zeit (mm:ss)", "Zeit [s]"},
                                                            {"Time (min:sec)", "Time (s)"},
                                                            {"Time (m:ss)", "Time (s)"},
                                                            {"Zeit (Minuten:Sekunden)", "Zeit [s]"},
                                                            {"Zeit [mm:ss]", "Zeit [s]"}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const auto& [heading, seconds] : headings)
            for (const bool padded : {false, true})
                for (const int start : {0, 90}) {
                    Rows file = {{heading, "CO", "PV"}}, twin = {{seconds, "CO", "PV"}};
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < 26 - start / 30; ++i) {
                        const int s = i < 25 - start / 30 ? start + 30 * i : 725;
                        const std::string clock = (padded ? two(s / 60) : std::to_string(s / 60)) + ":" + two(s % 60);
                        file.push_back(cellsWith({clock}, i, w));
                        twin.push_back(cellsWith({std::to_string(s)}, i, w));
                        rows.push_back(rowOf(s, i));
                    }
                    twins.push_back(twinOf(nameOf(w) + ", " + heading + (padded ? ", 00:30" : ", 0:30") +
                                               (start ? ", from 1:30" : ""),
                                           joined(file, w.separator), joined(twin, w.separator), rows));
                }
    expectDatedLikeTheirTwins(twins);
}

// A stopwatch sheet under "Zeit (mm:ss)" read every 5 min to 75 min, written as minutes past the hour ("75:00") or
// with the hour ("1:15:00"), and one read every 2.5 s in tenths ("0:07,5" with the file's mark): the stopwatch's
// seconds (0, 300, ... 4500; 0, 2.5, ... 47.5), as the same sheet in seconds under "Zeit [s]".
TEST(ImportPeoplesNamesTwins, AStopwatchPastAnHourOrInTenthsReadsAsSeconds) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const int form : {0, 1, 2}) {
            Rows file = {{"Zeit (mm:ss)", "CO", "PV"}}, twin = {{"Zeit [s]", "CO", "PV"}};
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < 16; ++i) {
                const double s = form == 2 ? 2.5 * i : 300.0 * i;
                const int whole = int(s), minutes = whole / 60;
                const std::string clock =
                    form == 2 ? "0:" + two(whole) + std::string(1, w.mark) + std::to_string(int(10 * s) % 10)
                    : form == 1 && minutes >= 60 ? std::to_string(minutes / 60) + ":" + two(minutes % 60) + ":00"
                                                 : std::to_string(minutes) + ":" + two(whole % 60);
                file.push_back(cellsWith({clock}, i, w));
                twin.push_back(cellsWith({fixedText(s, form == 2 ? 1 : 0, w.mark)}, i, w));
                rows.push_back(rowOf(s, i));
            }
            twins.push_back(twinOf(nameOf(w) + (form == 0   ? ", to 75:00"
                                                : form == 1 ? ", to 1:15:00"
                                                            : ", in tenths"),
                                   joined(file, w.separator), joined(twin, w.separator), rows));
        }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
