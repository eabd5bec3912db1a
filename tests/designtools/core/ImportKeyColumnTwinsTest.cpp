// Twins of the data import and the paste for the columns that key a line out: a line holds no sample only where every
// value in it stands in a column that numbers the rows or is the time, and a column is such a key only where its
// heading and its cells agree. A time named by a unit of time and more words ("Minuten nach Zugabe", "Age [s]") after
// pandas' index, R's row names or "Nr." keeps its rows of missing values out, as the same file under "Time"; a first
// column that numbers the lines by one under a heading with a unit, brackets or R's dots ("Nr. [-]", "Probe (Nr.)",
// "Lfd..Nr.") keeps a prepared sheet's unfilled lines out, as under "Nr."; so does a counter of two words ("Sample
// number") after an index or row names. A channel whose name holds a time's word inside a word, a unit that is no unit
// of time, R's dotted unit or a counter's word, rising unevenly on every line, keys no line after an index and leaves
// daily dates after it the time, as the same file under "Meter". Dates beside runs timed from 0, one run past midnight
// among them, and beside a growth curve's hours are the runs' dates, a note; a stopwatch cell that is not minutes and
// seconds is a replaced value. Read on four desktops (English and German, each reading open dates day first and month
// first), in ",", ";" and TAB, with hand-computed rows.
#include "ImportColumnsBeforeDates.h"
#include "ImportRowNumbering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datesafter;
using namespace rownumbering;

// The names this file gives its channels, notes and twins, from a table of its own: names that none of the import's
// tables of times and counters holds, nor a unit of time.
struct OwnNames {
    const char *meter, *use, *ph, *temperature, *od, *run;
};
constexpr OwnNames kNames = {"Meter", "Verbrauch", "pH", "T [°C]", "OD600", "Lauf A"};

// Names of a time: a unit of time as the first word before more words, or a name before a unit of time in brackets;
// the time's step and decimals.
const NamedTime kTimeNamesByUnit[] = {{"Minuten nach Zugabe", 2.5, 1},
                                      {"Minutes after injection", 2.5, 1},
                                      {"Hours post infection", 0.5, 1},
                                      {"Sekunden seit Start", 10, 0},
                                      {"Days in culture", 0.25, 2},
                                      {"Horas de cultivo", 0.5, 1},
                                      {"Age [s]", 10, 0},
                                      {"Alter [min]", 2.5, 1},
                                      {"Relativ [s]", 0.5, 1},
                                      {"Stopwatch [s]", 10, 0},
                                      {"Zaman (s)", 0.5, 1}};

// A time under each name, 30 lines after pandas' index, R's row names or "Nr.", CO and PV missing on every fifth line
// (the time written there too): those lines hold no sample, so the file reads as the same file under "Time" without
// them, the index, row names or counter kept as they are; the paste writes every line.
TEST(ImportKeyColumnTwins, ATimeNamedByAUnitOfTimeAfterRowNamesOrACounterKeepsTheRowsOfMissingValuesOut) {
    expectDatedLikeTheirTwins(missingRowTwins(kTimeNamesByUnit));
}

// Names whose time's word stands only inside another word, timed by a logger whose jitter puts every other time
// early (steps of 4.56 s and 5.44 s in turn, one sample skipped): steps that repeat, so the rows of missing values go
// as under "Time".
const NamedTime kTimeNamesInsideAWordOnAJitteredGrid[] = {
    {"Abtastzeit", 5, 2, .22}, {"Reaktionsdauer", 5, 2, .22}, {"Sampletime", 10, 2, .45}};

TEST(ImportKeyColumnTwins, ATimeNamedInsideAWordOnAJitteredGridKeepsTheRowsOfMissingValuesOut) {
    expectDatedLikeTheirTwins(missingRowTwins(kTimeNamesInsideAWordOnAJitteredGrid));
}

// A lab sheet (Nr., the time under each name, pH, T [°C]) prepared for 30 samples, numbered and timed on every line,
// and filled for the first 12: the 18 lines left hold only their number and time, and no sample, so the sheet reads as
// the same 12 lines under "Time", none of their values replaced.
TEST(ImportKeyColumnTwins, APreparedSheetTimedUnderAUnitOfTimeReadsOnlyItsFilledLines) {
    const int prepared = 30, filled = 12;
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const NamedTime& time : kTimeNamesByUnit) {
            Rows file = {{"Nr.", time.name, kNames.ph, kNames.temperature}};
            Rows twin = {{"Nr.", "Time", kNames.ph, kNames.temperature}};
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < prepared; ++i) {
                const double t = time.step * i, ph = 7.2 - 0.05 * i + kNoise[i % 17] / 1000.0, temp = 25.0 + 0.1 * i;
                std::vector<std::string> cells = {std::to_string(i + 1), fixedText(t, time.decimals, w.mark), "", ""};
                if (i < filled) {
                    cells[2] = fixedText(ph, 3, w.mark);
                    cells[3] = fixedText(temp, 1, w.mark);
                    twin.push_back(cells);
                    rows.push_back({i + 1.0, t, ph, temp});
                }
                file.push_back(cells);
            }
            DatedTwin t = twinOf(nameOf(w) + ", Nr., " + time.name + ", filled for 12 of 30", joined(file, w.separator),
                                 joined(twin, w.separator), rows);
            t.pasteKeepsLines = true;
            twins.push_back(t);
        }
    expectDatedLikeTheirTwins(twins);
}

// A first column that numbers the lines from 1 by one under a heading with a unit, in brackets or with R's dots (as R's
// write.csv writes the names read.csv made, after its row names: "Lfd. Nr." as "Lfd..Nr.", "Zeit [s]" as "Zeit..s.",
// every name quoted).
struct NumberHeading {
    const char* name;
    bool r;
};
const NumberHeading kNumberHeadings[] = {{"Nr. [-]", false}, {"Probe (Nr.)", false}, {"Index [-]", false},
                                         {"No. (-)", false}, {"Sample (#)", false},  {"Messpunkt [Nr.]", false},
                                         {"Lfd..Nr.", true}, {"Pos..Nr.", true}};

// A sheet numbered under each heading (Zeit [s] every 10 s, CO [%], PV [°C]), 30 lines filled and 10 prepared lines at
// the end holding their number and time, or their number only (the rest empty, or NA as R writes it): those lines hold
// no sample, so the sheet reads as the same sheet under "Nr.", 30 rows, none of their values replaced.
TEST(ImportKeyColumnTwins, AFirstColumnNumberingTheLinesUnderAHeadingWithAUnitKeepsUnfilledLinesOut) {
    for (const bool timed : {true, false}) {
        SCOPED_TRACE(timed ? "unfilled lines numbered and timed" : "unfilled lines numbered only");
        std::vector<DatedTwin> twins;
        for (const Writing& w : kWritings)
            for (const NumberHeading& number : kNumberHeadings) {
                const auto named = [&](const std::vector<std::string>& names) {
                    std::vector<std::string> cells =
                        number.r ? std::vector<std::string>{quoted("")} : std::vector<std::string>{};
                    for (const std::string& n : names)
                        cells.push_back(number.r ? quoted(n) : n);
                    return cells;
                };
                const std::vector<std::string> rest = number.r
                                                          ? std::vector<std::string>{"Zeit..s.", "CO....", "PV...C."}
                                                          : std::vector<std::string>{"Zeit [s]", "CO [%]", "PV [°C]"};
                Rows file = {named({number.name, rest[0], rest[1], rest[2]})};
                Rows twin = {named({"Nr.", rest[0], rest[1], rest[2]})};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 40; ++i) {
                    const std::string empty = number.r ? "NA" : "";
                    std::vector<std::string> cells =
                        i < 30 ? cellsWith({std::to_string(i + 1), std::to_string(10 * i)}, i, w)
                               : std::vector<std::string>{std::to_string(i + 1), timed ? std::to_string(10 * i) : empty,
                                                          empty, empty};
                    if (number.r)
                        cells.insert(cells.begin(), quoted(std::to_string(i + 1)));
                    file.push_back(cells);
                    if (i >= 30)
                        continue;
                    twin.push_back(cells);
                    rows.push_back({i + 1.0, 10.0 * i, coOf(i), pvOf(i)});
                    if (number.r)
                        rows.back().insert(rows.back().begin(), i + 1.0);
                }
                DatedTwin t = twinOf(nameOf(w) + ", " + number.name + ", 10 unfilled lines at the end",
                                     joined(file, w.separator), joined(twin, w.separator), rows);
                t.pasteKeepsLines = true;
                twins.push_back(t);
            }
        expectDatedLikeTheirTwins(twins);
    }
}

// A counter of two words ("Sample number", "Laufende Nummer", ...) after pandas' index or R's row names, the time every
// 10 s under "Time (s)", 30 lines, CO and PV missing on every fifth line (pandas: empty cells, R: NA; the counter and
// the time written): those rows hold no sample, so the file reads as the same file under "Nr.", without them.
TEST(ImportKeyColumnTwins, ACounterOfTwoWordsAfterAnIndexKeepsTheRowsOfMissingValuesOut) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Numbering& lead : {kNumberings[0], kNumberings[1]})
            for (const char* const counter :
                 {"Sample number", "Laufende Nummer", "Run number", "Probennummer", "Sample index"}) {
                Rows file = {
                    {lead.heading(), lead.name(counter), lead.name("Time (s)"), lead.name("CO"), lead.name("PV")}};
                Rows twin = {
                    {lead.heading(), lead.name("Nr."), lead.name("Time (s)"), lead.name("CO"), lead.name("PV")}};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 30; ++i) {
                    const bool gone = i % 5 == 3;
                    const std::vector<std::string> cells = {lead.first(i), std::to_string(i + 1),
                                                            std::to_string(10 * i),
                                                            gone ? lead.missing() : lead.number(coOf(i), 1, w.mark),
                                                            gone ? lead.missing() : lead.number(pvOf(i), 2, w.mark)};
                    file.push_back(cells);
                    twin.push_back(cells);
                    if (!gone)
                        rows.push_back({double(lead.index(i)), i + 1.0, 10.0 * i, coOf(i), pvOf(i)});
                }
                twins.push_back(twinOf(nameOf(w) + ", " + lead.what() + ", " + counter + ", NA rows",
                                       joined(file, w.separator), joined(twin, w.separator), rows));
            }
    expectDatedLikeTheirTwins(twins);
}

// Channels whose names name no time: a time's word inside another word, a unit that is no unit of time, R's dotted
// unit, a counter's word over a meter's readings.
const char* const kChannelNames[] = {"Tempsoll",
                                     "Tempsensor",
                                     "tempsp",
                                     "Sentiment",
                                     "Temporary",
                                     "Clockwise",
                                     "Betriebszeitzähler",
                                     "Laufzeitzähler",
                                     "Ts [°C]",
                                     "Clock speed [MHz]",
                                     "Tempo [km/h]",
                                     "Temps (°C)",
                                     "Dauerleistung [kW]",
                                     "v..m.s.",
                                     "Speed..m.s.",
                                     "Rate..mol.s.",
                                     "Viskosität (mPa.s)",
                                     "Vitesse (m.s-1)",
                                     "Zähler",
                                     "Counter",
                                     "Reading",
                                     "Cycle",
                                     "Index"};

// A meter's reading on line n, in hundredths: rising on every line by uneven steps (from a table of fourteen steps, no
// two alike).
constexpr int kUnevenSteps[] = {37, 112, 5, 241, 88, 19, 163, 71, 302, 46, 127, 9, 55, 190};
// A set point ramped by steps that grow along the run, up and down by turns: most of them lie within 15 % of one
// value, yet no more than ten of its 23 within a quarter of one another.
constexpr int kGrowingSteps[] = {170, 136, 167, 188, 154, 185, 206, 172, 203, 224, 190, 221,
                                 242, 208, 239, 260, 226, 257, 278, 244, 275, 296, 262};
double meterOf(int n, std::span<const int> steps = kUnevenSteps) {
    int hundredths = 152050;
    for (int k = 0; k < n; ++k)
        hundredths += steps[std::size_t(k) % steps.size()];
    return hundredths / 100.0;
}

// Each channel rising unevenly (a meter's steps, or a ramp's that grow) on every line after pandas' index, R's row
// names or "Nr.", 24 lines, CO and PV missing on four of them: every line holds a value beside the row numbers, so
// every line is a sample, its missing values replaced (eight, counted in the import's box), as the same file under
// "Meter".
TEST(ImportKeyColumnTwins, AChannelRisingUnevenlyAfterRowNumbersKeepsEveryLine) {
    const int lines = 24, gaps[] = {5, 11, 12, 19};
    std::vector<DatedTwin> twins;
    for (const std::span<const int> steps : {std::span<const int>(kUnevenSteps), std::span<const int>(kGrowingSteps)})
        for (const Writing& w : kWritings)
            for (const Numbering& lead : kNumberings)
                for (const char* const channel : kChannelNames) {
                    Rows file = {{lead.heading(), lead.name(channel), lead.name("CO"), lead.name("PV")}};
                    Rows twin = {{lead.heading(), lead.name(kNames.meter), lead.name("CO"), lead.name("PV")}};
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < lines; ++i) {
                        const bool gap = std::find(std::begin(gaps), std::end(gaps), i) != std::end(gaps);
                        const double meter = meterOf(i, steps);
                        const std::vector<std::string> cells = {lead.first(i), lead.number(meter, 2, w.mark),
                                                                gap ? lead.missing() : lead.number(coOf(i), 1, w.mark),
                                                                gap ? lead.missing() : lead.number(pvOf(i), 2, w.mark)};
                        file.push_back(cells);
                        twin.push_back(cells);
                        rows.push_back({double(lead.index(i)), meter, gap ? 0.0 : coOf(i), gap ? 0.0 : pvOf(i)});
                    }
                    twins.push_back(twinOf(nameOf(w) + ", " + lead.what() + ", " + channel +
                                               (steps.size() == std::size(kGrowingSteps) ? " ramped" : "") +
                                               ", CO and PV missing on " + std::to_string(std::size(gaps)) + " lines",
                                           joined(file, w.separator), joined(twin, w.separator), rows));
                }
    expectDatedLikeTheirTwins(twins);
    expectTheBoxToCount(twins, [&](const DatedTwin&) { return 2 * int(std::size(gaps)); });
}

// A day's use, in hundredths.
double useOf(int n) { return (1250 + 7 * kNoise[n % 17]) / 100.0; }

// Each channel rising unevenly before daily dates, one line a day in four date forms, and the day's use after them
// ("<channel>;Datum;Verbrauch"): the dates are the time, so the file reads as the same file under "Meter".
TEST(ImportKeyColumnTwins, AChannelRisingUnevenlyBeforeDailyDatesLeavesTheDatesTheTime) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const char* const channel : kChannelNames)
            for (const DateForm& f : kForms) {
                const DatedLines dates = dailyDates(f);
                Rows file = {{channel, "Datum", kNames.use}}, twin = {{kNames.meter, "Datum", kNames.use}};
                std::array<std::vector<std::vector<double>>, 2> rows;
                for (int n = 0; n < kLines; ++n) {
                    const std::vector<std::string> cells = {fixedText(meterOf(n), 2, w.mark),
                                                            dates.text[std::size_t(n)], fixedText(useOf(n), 2, w.mark)};
                    file.push_back(cells);
                    twin.push_back(cells);
                    for (std::size_t o = 0; o < 2; ++o)
                        rows[o].push_back({meterOf(n), dates.seconds[o][std::size_t(n)], useOf(n)});
                }
                DatedTwin t = twinOf(nameOf(w) + ", " + channel + ", " + f.name, joined(file, w.separator),
                                     joined(twin, w.separator), {});
                t.rows = rows;
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

// Runs timed from 0 every 30 s, each line's day (from the first) and seconds: three runs on their own days, or one run
// among them past midnight, a day on which the run goes on without starting again, a run of one line.
struct Runs {
    const char* name;
    std::vector<std::pair<int, int>> lines;
};
std::vector<std::pair<int, int>> run(int day, int from, int count) {
    std::vector<std::pair<int, int>> lines;
    for (int k = 0; k < count; ++k)
        lines.push_back({day, from + 30 * k});
    return lines;
}
std::vector<std::pair<int, int>> runs(std::initializer_list<std::vector<std::pair<int, int>>> parts) {
    std::vector<std::pair<int, int>> lines;
    for (const auto& p : parts)
        lines.insert(lines.end(), p.begin(), p.end());
    return lines;
}
const Runs kRuns[] = {{"three runs on their own days", runs({run(0, 0, 6), run(1, 0, 6), run(3, 0, 6)})},
                      {"the second run past midnight", runs({run(0, 0, 6), run(1, 0, 3), run(2, 90, 3), run(3, 0, 6)})},
                      {"a day whose run goes on", runs({run(0, 0, 6), run(1, 180, 6), run(2, 0, 6), run(3, 0, 6)})},
                      {"a run of one line", runs({run(0, 0, 6), run(1, 0, 1), run(2, 0, 6), run(3, 0, 6)})}};

// A counter (Nr., ID, Sample), the runs' dates (dd.mm.yyyy or ISO, from 10 June 2025) and a time by its name: the
// dates are the runs' dates, a note, and the time is the time, as the same file with "ok" in their place (read as 0).
TEST(ImportKeyColumnTwins, DatesBesideRunsPastMidnightAreTheRunsDates) {
    for (const Runs& r : kRuns) {
        SCOPED_TRACE(r.name);
        std::vector<DatedTwin> twins;
        for (const Writing& w : kWritings)
            for (const char* const counter : {"Nr.", "ID", "Sample"})
                for (const char* const time : {"Zeit [s]", "Time (s)"})
                    for (const bool iso : {false, true}) {
                        Rows file = {{counter, "Datum", time, "CO", "PV"}}, twin = file;
                        std::vector<std::vector<double>> rows;
                        for (int i = 0; i < int(r.lines.size()); ++i) {
                            const auto [day, seconds] = r.lines[std::size_t(i)];
                            const std::string date = iso ? "2025-06-" + two(10 + day) : two(10 + day) + ".06.2025";
                            file.push_back(cellsWith({std::to_string(i + 1), date, std::to_string(seconds)}, i, w));
                            twin.push_back(cellsWith({std::to_string(i + 1), "ok", std::to_string(seconds)}, i, w));
                            rows.push_back({i + 1.0, 0.0, double(seconds), coOf(i), pvOf(i)});
                        }
                        twins.push_back(twinOf(nameOf(w) + ", " + counter + ", " + r.name + " " +
                                                   (iso ? "(ISO)" : "(dotted)") + ", " + time,
                                               joined(file, w.separator), joined(twin, w.separator), rows));
                    }
        expectDatedLikeTheirTwins(twins);
    }
}

// A growth curve (Nr., the date, the time from inoculation, OD600), three samples a day at 8, 12 and 16 o'clock over
// five days from 2 March 2026, in four date forms, German and English headings, the time in hours or in days under a
// counter's word ("Tag", "Day": fractions of a day in even steps): the time rises through dates that hold several lines
// each, so the dates are the run's, a note, as the same curve with a note in their place.
TEST(ImportKeyColumnTwins, AGrowthCurvesDatesAreANoteBesideItsHours) {
    struct Heading {
        std::array<const char*, 4> names;
        double perHour;
        int decimals;
    };
    const Heading headings[] = {{{"Nr.", "Datum", "Zeit [h]", kNames.od}, 1.0, 0},
                                {{"No.", "Date", "Time [h]", kNames.od}, 1.0, 0},
                                {{"Nr.", "Datum", "Tag", kNames.od}, 1 / 24.0, 4},
                                {{"No.", "Date", "Day", kNames.od}, 1 / 24.0, 4}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Heading& h : headings)
            for (const DateForm& f : kForms) {
                Rows file = {{h.names[0], h.names[1], h.names[2], h.names[3]}}, twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 15; ++i) {
                    const double hours = 24.0 * (i / 3) + 4.0 * (i % 3);
                    const double time = std::round(hours * h.perHour * 1e4) / 1e4;
                    const double od = std::round(1000 * (0.05 + 1.6 / (1 + std::exp((48 - hours) / 12)))) / 1000;
                    const std::vector<std::string> cells = {fixedText(time, h.decimals, w.mark),
                                                            fixedText(od, 3, w.mark)};
                    file.push_back({std::to_string(i + 1), f.text(2 + i / 3), cells[0], cells[1]});
                    twin.push_back({std::to_string(i + 1), kNames.run, cells[0], cells[1]});
                    rows.push_back({i + 1.0, 0.0, time, od});
                }
                twins.push_back(twinOf(nameOf(w) + ", " + h.names[2] + ", " + f.name, joined(file, w.separator),
                                       joined(twin, w.separator), rows));
            }
    expectDatedLikeTheirTwins(twins);
}

// A prepared sheet (after pandas' index, R's row names or "Nr.": a time in seconds, T, p) filled for 14 lines, one of
// them with its time left empty, and 8 lines more holding only their number and time: those lines hold no sample and
// go, whatever the one empty time cell, as the same sheet without them; the line without its time stays, its time a
// replaced value.
TEST(ImportKeyColumnTwins, AnEmptyTimeCellKeepsThePreparedLinesOut) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Numbering& lead : kNumberings) {
            Rows file = {{lead.heading(), lead.name("Zeit [s]"), lead.name(kNames.temperature), lead.name("p")}};
            Rows twin = file;
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < 22; ++i) {
                const bool timed = i != 5, filled = i < 14;
                const std::vector<std::string> cells = {
                    lead.first(i), timed ? lead.number(2.0 * i, 0, w.mark) : lead.missing(),
                    filled ? lead.number(pvOf(i), 2, w.mark) : lead.missing(),
                    filled ? lead.number(1.0 + i / 100.0, 2, w.mark) : lead.missing()};
                file.push_back(cells);
                if (!filled)
                    continue;
                twin.push_back(cells);
                rows.push_back({double(lead.index(i)), timed ? 2.0 * i : 0.0, pvOf(i), 1.0 + i / 100.0});
            }
            DatedTwin t =
                twinOf(nameOf(w) + ", " + lead.what(), joined(file, w.separator), joined(twin, w.separator), rows);
            t.pasteKeepsLines = true;
            twins.push_back(t);
        }
    expectDatedLikeTheirTwins(twins);
}

// A stopwatch cell that is not minutes and seconds ("1:", ":30", "1::30") under a heading that says minutes and
// seconds, after the day's date, holds no value: the sheet reads as the same sheet with "NaN" there, one value more
// replaced than where the cell holds "2:00", on every desktop and in every separator.
TEST(ImportKeyColumnTwins, AStopwatchCellThatIsNotMinutesAndSecondsIsAReplacedValue) {
    for (const std::string broken : {"1:", ":30", "1::30"}) {
        std::vector<std::string> failures;
        int readings = 0;
        for (const char* const heading : {"Zeit (mm:ss)", "Time (min:sec)"})
            for (const Writing& w : kWritings) {
                Rows file = {{"Datum", heading, "PV"}}, twin = file, fitting = file;
                for (int i = 0; i < 8; ++i) {
                    const std::string clock = std::to_string(i / 2) + ":" + two(30 * (i % 2));
                    const std::string pv = fixedText(20.0 + i, 1, w.mark);
                    file.push_back({"02.03.2026", i == 4 ? broken : clock, pv});
                    twin.push_back({"02.03.2026", i == 4 ? "NaN" : clock, pv});
                    fitting.push_back({"02.03.2026", clock, pv});
                }
                for (const StringProcessor::NumberLocale& locale : desktops()) {
                    const Reading read = readingOf(joined(file, w.separator), locale);
                    ++readings;
                    if (read != readingOf(joined(twin, w.separator), locale) ||
                        read.replaced != readingOf(joined(fitting, w.separator), locale).replaced + 1)
                        failures.push_back(nameOf(w) + ", " + heading + " with the decimal mark " + locale.decimal);
                }
            }
        EXPECT_TRUE(failures.empty()) << "\"" << broken << "\": " << failures.size() << " of " << readings
                                      << " readings differ, the first: "
                                      << (failures.empty() ? std::string() : failures[0]);
    }
}

} // namespace
} // namespace corvane::FilePreProcessor
