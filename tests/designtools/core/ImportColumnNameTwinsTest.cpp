// Twins of the data import and the paste for what a column before daily or weekly dates is: its heading says so before
// its shape does. A channel (PV, Level, pH, T1) that goes up and down with its noise, falls, drifts as a random walk or
// rises on every line is no time, and neither is an unnamed column that goes up and down; a counter (ID, Nr., Sample,
// No., KW) numbers the rows whatever its numbers do (a repeat, a restart at 1, steps of 10, a year's end); the dates
// after them are the time, however many lines a day. Each file against the same file with the dates first and the
// columns before them moved after the last, in ",", ";" and TAB, read on four desktops (English and German, each
// reading open dates day first and month first), with hand-computed days.
#include "ImportColumnsBeforeDates.h"

#include <cmath>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datesafter;

// A channel that goes up and down before the dates: what it is, its heading, and its value on line i with the noise
// given there and its value on the line before.
struct Channel {
    std::string name, heading;
    double (*course)(int i, double noise, double before);
};
const Channel kChannels[] = {
    {"a PV around 30", "PV", [](int, double noise, double) { return 30.0 + noise; }},
    {"a level that falls", "Level", [](int i, double noise, double) { return 80.0 - 0.5 * i + noise; }},
    {"a pH around 7", "pH", [](int, double noise, double) { return 7.0 + noise / 4; }},
    // A temperature that drifts as a random walk from 50: each line the line before plus the noise.
    {"a random walk", "T1", [](int i, double noise, double before) { return i == 0 ? 50.0 : before + noise; }}};

// The channel's values on the lines, with its noise.
std::vector<double> channelValues(const Channel& c, const NoiseStart& start, double level, int lines) {
    std::vector<double> v;
    for (int i = 0; i < lines; ++i)
        v.push_back(c.course(i, noiseOf(i, start, level), i == 0 ? 0.0 : v.back()));
    // Written with two decimals, as the file holds them.
    for (double& x : v)
        x = std::round(x * 100) / 100;
    return v;
}

// The channel as the lead before the dates: a PV with its CO before it and the dates last (CO,PV,Date over
// 50.00,30.21,02/03/2026), or a channel alone under its name before the dates, CO and PV (Level,Date,CO,PV); with its
// heading line or without one.
Lead channelLead(const Channel& c, const NoiseStart& start, double level, bool headingLine) {
    const std::vector<double> v = channelValues(c, start, level, kLines);
    const std::string name = c.name + " with its first reading " + start.name + " of a noise within " +
                             fixedText(0.22 * level, 2, '.') + (headingLine ? "" : ", no heading line");
    if (c.heading == "PV")
        return {"CO and " + name + ", the dates last",
                {"CO", "PV"},
                {"CO", "PV"},
                headingLine,
                [v](int i) {
                    return std::vector<double>{i < 5 ? 50.0 : 57.5, v[std::size_t(i)]};
                },
                2,
                true};
    return {name, {c.heading}, {c.heading}, headingLine, [v](int i) { return std::vector<double>{v[std::size_t(i)]}; },
            2};
}

// Every channel at every start and level of its noise before the daily dates in each form and writing.
std::vector<MovedTwin> channelTwins(bool headingLine) {
    std::vector<MovedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Channel& c : kChannels)
            for (const NoiseStart& start : kNoiseStarts)
                for (const double level : kNoiseLevels)
                    for (const DateForm& f : kForms)
                        twins.push_back(leadTwin(w, channelLead(c, start, level, headingLine), f));
    return twins;
}

// Daily dates after a channel under its name: a PV around 30 with its CO before it and the dates last, a level that
// falls, a pH around 7 and a random walk from 50 (a temperature T1), each with its noise at three levels and its first
// reading at the top, the bottom and the middle of its noise. A channel is never the time before dates: the dates are
// the time (its label on their column), as the same file with the dates first; slash dates, which show no order here,
// read in the desktop's order and named in the time-zero box.
TEST(ImportColumnNameTwins, DailyDatesAfterANoisyChannelAreTheTime) {
    const std::vector<MovedTwin> twins = channelTwins(true);
    EXPECT_EQ(twins.size(), 720u);
    expectReadAsTheDatesFirst(twins);
}

// The same files with no heading line: the shape decides, and a column that goes up and down with its noise, falls or
// drifts is no rising time (nor is a CO that stays the same over three lines), so the dates are the time.
TEST(ImportColumnNameTwins, DailyDatesAfterANoisyChannelWithoutAHeadingAreTheTime) {
    expectReadAsTheDatesFirst(channelTwins(false));
}

// How a counter numbers the lines when it does not count by one (its value on line i): a sample measured twice (1, 2,
// 3, 3, 4, ...), two sheets joined (1 ... 5, 1 ... 4), steps of 10 (10, 20, 30, ...).
struct Numbering {
    std::string name;
    double (*number)(int i);
};
const Numbering kNumberings[] = {{"repeats a number", [](int i) { return i < 3 ? i + 1.0 : double(i); }},
                                 {"starts again at 1", [](int i) { return i < 5 ? i + 1.0 : i - 4.0; }},
                                 {"steps by 10", [](int i) { return 10.0 * (i + 1); }}};
// Counters' names as sheets write them, in English and German, in any case.
const std::string kCounterNames[] = {"ID", "Nr.", "No.", "#", "Lfd. Nr.", "Sample", "Record", "Batch", "Run", "id"};

// Daily dates after a counter under its name whose numbers repeat, start again at 1 or step by 10, and after pandas'
// index and a Sample that repeats a number: the counter numbers the rows and the dates are the time (its label on
// their column), as the same file with the dates first.
TEST(ImportColumnNameTwins, DailyDatesAfterACounterThatRepeatsOrStartsAgainAreTheTime) {
    std::vector<Lead> leads;
    for (const std::string& name : kCounterNames)
        for (const Numbering& n : kNumberings)
            leads.push_back({"a \"" + name + "\" that " + n.name, {name}, {name}, true, [n](int i) {
                                 return std::vector<double>{n.number(i)};
                             }});
    leads.push_back(
        {"pandas' index and a Sample that repeats a number", {"", "Sample"}, {"Index", "Sample"}, true, [](int i) {
             return std::vector<double>{double(i), kNumberings[0].number(i)};
         }});
    std::vector<MovedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Lead& lead : leads)
            for (const DateForm& f : kForms)
                twins.push_back(leadTwin(w, lead, f));
    expectReadAsTheDatesFirst(twins);
}

// Weekly readings on Mondays from 15 December 2025 to 9 February 2026 under their calendar week ("KW" 51, 52, 1, 2,
// ... 7 across the year's end), the dates ISO, dd.mm.yyyy, dd/mm/yyyy and mm/dd/yyyy: the calendar week numbers the
// rows and the dates are the time, a week from line to line, as the same file with the dates first. The slash dates
// show their order (a day above 12), so every desktop reads them alike and the time-zero box names no order.
TEST(ImportColumnNameTwins, WeeklyDatesAfterCalendarWeeksAcrossAYearsEndAreTheTime) {
    const long long first = dayOf(2025, 12, 15);
    const std::pair<std::string, std::string (*)(const Civil&)> forms[] = {
        {"weekly ISO dates", [](const Civil& c) { return std::to_string(c.y) + "-" + two(c.m) + "-" + two(c.d); }},
        {"weekly dd.mm.yyyy dates",
         [](const Civil& c) { return two(c.d) + "." + two(c.m) + "." + std::to_string(c.y); }},
        {"weekly dd/mm/yyyy dates",
         [](const Civil& c) { return two(c.d) + "/" + two(c.m) + "/" + std::to_string(c.y); }},
        {"weekly mm/dd/yyyy dates",
         [](const Civil& c) { return two(c.m) + "/" + two(c.d) + "/" + std::to_string(c.y); }}};
    const Lead week = {"calendar weeks 51, 52, 1, 2, ...", {"KW"}, {"KW"}, true, [](int i) {
                           return std::vector<double>{i < 2 ? 51.0 + i : i - 1.0};
                       }};
    std::vector<MovedTwin> twins;
    for (const Writing& w : kWritings)
        for (const auto& [name, text] : forms) {
            DatedLines dates{name, {}, {}, {}, {}};
            for (int i = 0; i < kLines; ++i) {
                dates.text.push_back(text(civilOf((first + 7 * kDay * i) / kDay)));
                for (std::size_t o = 0; o < 2; ++o)
                    dates.seconds[o].push_back(7.0 * double(kDay) * i);
            }
            twins.push_back(leadTwin(w, week, dates));
        }
    expectReadAsTheDatesFirst(twins);
}

// A daily step test with its dates last (CO,PV,Date) whose PV rises on every line from the first day, without noise
// and with a noise that never turns it back: a PV under its name is no time, whatever its shape, so the dates are the
// time, as the same file with the dates first.
TEST(ImportColumnNameTwins, DailyDatesAfterAPvThatRisesOnEveryLineAreTheTime) {
    std::vector<MovedTwin> twins;
    for (const Writing& w : kWritings)
        for (const double level : {0.0, 1.0})
            for (const DateForm& f : kForms) {
                const Lead lead = {std::string("CO and a PV that rises on every line") +
                                       (level > 0 ? " with its noise" : "") + ", the dates last",
                                   {"CO", "PV"},
                                   {"CO", "PV"},
                                   true,
                                   [level](int i) {
                                       return std::vector<double>{i < 5 ? 50.0 : 57.5,
                                                                  30.0 + 0.5 * i + noiseOf(i, kNoiseStarts[0], level)};
                                   },
                                   2,
                                   true};
                twins.push_back(leadTwin(w, lead, f));
            }
    expectReadAsTheDatesFirst(twins);
}

// Daily dates after an ID (1, 2, 3, ...) or pandas' index (0, 1, 2, ...) on a sheet read three times a day (three
// lines on each of the nine days) and on one read once a day but three times on its third day: the dates are the time
// however many lines a day, each line on its day (no clock), as the same file with the dates first. Read three times a
// day, the slash dates read in their own order on every desktop (it spans days, the other months) and the time-zero
// box names it; three times on one day only, they read in the desktop's order, as once a day.
TEST(ImportColumnNameTwins, DailyDatesAfterACounterSeveralTimesADayAreTheTime) {
    std::vector<int> threeADay, threeOnOneDay = {0, 1, 2, 2};
    for (int i = 0; i < 3 * kLines; ++i)
        threeADay.push_back(i / 3);
    for (int day = 2; day < kLines; ++day)
        threeOnOneDay.push_back(day);
    struct Sheet {
        std::string name;
        std::vector<int> days;
        bool ownOrder; // read in the order written on every desktop
    };
    const Sheet sheets[] = {{" read three times a day", threeADay, true},
                            {" three times on one day", threeOnOneDay, false}};
    const Lead leads[] = {
        {"an ID", {"ID"}, {"ID"}, true, [](int i) { return std::vector<double>{i + 1.0}; }},
        {"pandas' index", {""}, {"Index"}, true, [](int i) { return std::vector<double>{double(i)}; }}};
    std::vector<MovedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Sheet& sheet : sheets)
            for (const Lead& lead : leads)
                for (const DateForm& f : kForms) {
                    DatedLines dates = dailyDates(f, sheet.days);
                    dates.name += sheet.name;
                    if (sheet.ownOrder && f.open) {
                        const std::size_t own = *f.open == DateOrder::DayFirst ? 0 : 1;
                        dates.seconds = {dates.seconds[own], dates.seconds[own]};
                        dates.readAs = {dates.readAs[own], dates.readAs[own]};
                    }
                    twins.push_back(leadTwin(w, lead, dates));
                }
    expectReadAsTheDatesFirst(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
