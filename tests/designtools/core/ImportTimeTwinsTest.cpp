// Twins of the data import and the paste for the time of a file's lines: dates as the desktop reads them (slash dates
// day first, two-digit years) against the same file in ISO dates; a first column that rows fill now and then (event
// numbers, a channel switched on late) over a later time that passes midnight, starts again, repeats an hour, skips a
// sample or jitters, against the same file without that column; a time of day with its writer's word against the same
// without it; a line of missing values against the file without it. Each in ",", ";" and TAB, read on an English and a
// German desktop.
#include "ImportTwins.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

// A slash date day first, above and below 13, a two-digit year day first, dotted, and month first with AM/PM after a
// record number (a logger's export), each past midnight (or noon), reads as the same file in ISO dates.
TEST(ImportTimeTwins, DatesReadAsTheirIsoTwins) {
    struct Form {
        std::string name, form;
        long long first;
        bool record;
    };
    const Form forms[] = {{"day-first slash dates above 12", "dmy", secondOf(2020, 7, 24, 23, 55, 0), false},
                          {"day-first slash dates below 13", "dmy", secondOf(2026, 3, 9, 23, 55, 0), false},
                          {"two-digit years day first", "dmy2", secondOf(2020, 7, 24, 23, 55, 0), false},
                          {"two-digit years dotted", "dotted2", secondOf(2026, 3, 9, 23, 55, 0), false},
                          {"two-digit years month first with AM/PM after a record number", "mdy2ampm",
                           secondOf(2019, 10, 10, 11, 55, 0), true}};
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms) {
            Rows file = {{"Time", "CO", "PV"}}, twin = file;
            if (f.record)
                file = twin = {{"#", "Date Time, GMT-05:00",
                                "Temp, \xc2\xb0"
                                "F"}};
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < kRows; ++i) {
                const long long t = f.first + 60 * i;
                std::vector<std::string> cells = valueCells(i, w);
                std::vector<double> v = values(i);
                if (f.record)
                    cells = {std::to_string(i + 1), cells[1]}, v = {double(i + 1), v[1]};
                const std::size_t at = f.record ? 1 : 0;
                std::vector<std::string> fileCells = cells, twinCells = cells;
                fileCells.insert(fileCells.begin() + at, stampOf(t, f.form));
                twinCells.insert(twinCells.begin() + at, stampOf(t, "iso"));
                v.insert(v.begin() + at, 60.0 * i);
                file.push_back(fileCells);
                twin.push_back(twinCells);
                rows.push_back(v);
            }
            twins.push_back(
                {nameOf(w) + ", " + f.name, textOf(file, w.separator), textOf(twin, w.separator), {}, rows});
        }
    expectReadLikeTheirTwins(twins);
}

std::vector<TimeKind> timeKinds() {
    const long long midnight = secondOf(2026, 3, 9, 23, 59, 1);
    const long long change = secondOf(2026, 10, 25, 2, 59, 30);
    return {
        {"clock times past midnight", 12, [=](int i, char) { return stampOf(midnight + 10 * i, "clock"); },
         [](int i) { return 10.0 * i; }},
        {"clock times that start again", 12,
         [](int i, char) { return stampOf(secondOf(2026, 3, 9, 8, 0, 0) + 10 * (i % 6), "clock"); }, nullptr},
        {"dated stamps that repeat the hour", 12,
         [=](int i, char) { return stampOf(i < 3 ? change + 10 * i : change - 3600 + 30 + 10 * (i - 3), "iso"); },
         nullptr},
        {"seconds that skip a sample", 12, [](int i, char) { return std::to_string(10 * (i + (i > 5))); },
         [](int i) { return 10.0 * (i + (i > 5)); }},
        {"seconds that jitter", 12, [](int i, char mark) { return fixedText(10.0 * i + (i % 3 - 1) * 0.02, 2, mark); },
         nullptr},
    };
}

// Event numbers in one row and in three, over clock times past midnight, clock times that start again and dated
// stamps that repeat an hour; a channel switched on late over seconds that skip a sample or jitter; empty cells written
// "", NA or #N/A: every row is a sample, and the paste writes no negative time.
TEST(ImportTimeTwins, AFirstColumnFilledNowAndThenKeepsEveryRowWhateverTheTimeDoes) {
    const FirstKind events1{"an event number in one row", inRows({5}, [](int) { return "1"; })};
    const FirstKind events3{"event numbers in three rows", inRows({2, 5, 9}, [](int i) {
                                return std::to_string(i < 3 ? 1 : i < 6 ? 2 : 3);
                            })};
    const FirstKind late{"a channel switched on late",
                         inRows({4, 5, 6, 7, 8, 9, 10, 11}, [](int i) { return std::to_string(100 + 2 * i); })};
    const FirstKind second{
        "a channel switched on in the second row",
        inRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, [](int i) { return std::to_string(100 + 2 * i); })};
    const FirstKind early{
        "a channel switched off in the last row",
        inRows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, [](int i) { return std::to_string(100 + 2 * i); })};
    const std::vector<TimeKind> times = timeKinds();
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings) {
        for (const FirstKind& f : {events1, events3})
            for (std::size_t t = 0; t < 3; ++t)
                twins.push_back(firstColumnTwin(w, f, times[t], ""));
        for (const std::string empty : {"", "\"\"", "NA", "#N/A"})
            for (std::size_t t = 3; t < 5; ++t)
                twins.push_back(firstColumnTwin(w, late, times[t], empty));
        for (const FirstKind& f : {second, early})
            twins.push_back(firstColumnTwin(w, f, times[0], "NA"));
        for (const std::string empty : {"\"\"", "NA"})
            twins.push_back(firstColumnTwin(w, events3, times[0], empty));
    }
    expectReadLikeTheirTwins(twins);
}

// Clock times without their date that pass midnight and then repeat an hour (the clock put back at 03:00), under an
// event number in one row: read as the same times with their dates (the repeated hour steps back one hour), in the
// import and the paste; no time lies before time zero.
TEST(ImportTimeTwins, AClockPastMidnightThatRepeatsAnHourReadsAsItsDatedTwin) {
    const long long first = secondOf(2026, 10, 24, 23, 20, 0);
    const auto at = [&](int i) { return first + 1200 * i - (i >= 11 ? 3600 : 0); };
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings) {
        Rows file = {{"Event", "Time", "CO", "PV"}}, twin = {{"Time", "CO", "PV"}};
        std::vector<double> events;
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < 14; ++i) {
            std::vector<std::string> cells = valueCells(i, w);
            cells.insert(cells.begin(), stampOf(at(i), "iso"));
            twin.push_back(cells);
            cells[0] = stampOf(at(i), "clock");
            cells.insert(cells.begin(), i == 5 ? "1" : "");
            file.push_back(cells);
            events.push_back(i == 5 ? 1 : 0);
            std::vector<double> v = values(i);
            v.insert(v.begin(), double(at(i) - first));
            rows.push_back(v);
        }
        twins.push_back({nameOf(w), textOf(file, w.separator), textOf(twin, w.separator), events, rows});
    }
    expectReadLikeTheirTwins(twins);
}

// A first column left empty for half of 320 rows, in runs of 70 and 90 (the first before any filled row), over seconds.
// (Where the first column steps over the empty rows as the time does, it is the time and those rows miss theirs.)
TEST(ImportTimeTwins, AFirstColumnEmptyForLongRunsKeepsEveryRow) {
    const FirstKind blocks{"events counted in rows 70-149 and 240-319", [](int i) {
                               return i < 70 || (i >= 150 && i < 240) ? std::string()
                                                                      : std::to_string(i < 150 ? i - 69 : i - 159);
                           }};
    const TimeKind seconds{"seconds", 320, [](int i, char) { return std::to_string(5 * i); },
                           [](int i) { return 5.0 * i; }};
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const std::string empty : {"", "NA"})
            twins.push_back(firstColumnTwin(w, blocks, seconds, empty));
    expectReadLikeTheirTwins(twins);
}

// A status word written only on the line where the day changes, over day-first dates below 13, in a TAB file whose
// other lines leave the first column empty (they begin with a number after the TAB): that line's date tells the day
// from the month as in the file without the word.
TEST(ImportTimeTwins, TheDayChangesOnALineWithAWordFirst) {
    const long long first = secondOf(2026, 3, 8, 23, 59, 20);
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings) {
        if (w.separator != '\t')
            continue; // "," or ";" first: no line begins with a number
        std::string file, twin;
        for (int i = 0; i < 6; ++i) {
            std::vector<std::string> cells = valueCells(i, w);
            cells.insert(cells.begin(), {i == 5 ? "Good" : "", stampOf(first + 8 * i, "dmy")});
            file += rowText(cells, w.separator);
            cells[0] = "";
            twin += rowText(cells, w.separator);
        }
        twins.push_back({nameOf(w) + ", a status word on one line", file, twin, {}, {}});
    }
    expectReadLikeTheirTwins(twins);
}

// A time-first file whose time is missing in two lines beside a counter that steps as a clock: those lines hold no
// sample (the first column's time steps over them).
TEST(ImportTimeTwins, LinesWithoutTheirTimeBesideACounterHoldNoSample) {
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings) {
        Rows twin = {{"Time", "Sample", "CO", "PV"}};
        std::vector<std::vector<double>> rows;
        std::string file = rowText(twin[0], w.separator);
        for (int i = 0; i < kRows; ++i) {
            std::vector<std::string> cells = valueCells(i, w);
            cells.insert(cells.begin(), {std::to_string(5 * i), std::to_string(i + 1)});
            const bool missing = i == 5 || i == 6;
            if (!missing) {
                twin.push_back(cells);
                std::vector<double> v = values(i);
                v.insert(v.begin(), {5.0 * i, i + 1.0});
                rows.push_back(v);
            }
            if (missing)
                cells[0].clear();
            file += rowText(cells, w.separator);
        }
        twins.push_back({nameOf(w) + ", a time missing in two lines beside a counter",
                         file,
                         textOf(twin, w.separator),
                         {},
                         rows,
                         true});
    }
    expectReadLikeTheirTwins(twins);
}

// A time of day with its writer's word after it joins its date column as without it; bare stamps among a column's
// "Uhr" stamps are stamps, and the column stays the time.
TEST(ImportTimeTwins, AClockTimeWithItsWritersWordReadsAsWithoutIt) {
    // Apart: Datum and Uhrzeit, the word after every time (in capitals too), or a date with a two-digit year and a
    // bare time; in one column: the word after three stamps of four, or after one.
    enum Form { Apart, Capitals, ShortYear, ThreeOfFour, One };
    const char* const names[] = {"Datum and Uhrzeit with Uhr", "Datum and Uhrzeit with UHR",
                                 "a two-digit year's date beside the time", "Uhr after three stamps of four",
                                 "Uhr after one stamp"};
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form form : {Apart, Capitals, ShortYear, ThreeOfFour, One}) {
            const bool apart = form == Apart || form == Capitals || form == ShortYear;
            Rows file = {apart ? std::vector<std::string>{"Datum", "Uhrzeit", "CO", "PV"}
                               : std::vector<std::string>{"Zeit", "CO", "PV"}},
                 twin = file;
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < kRows; ++i) {
                const std::string clock = stampOf(secondOf(2026, 3, 10, 8, i, 0), "clock");
                std::vector<std::string> fileCells = valueCells(i, w), twinCells = fileCells;
                const bool word =
                    form == Apart || form == Capitals || (form == ThreeOfFour && i % 4 != 3) || (form == One && i == 0);
                fileCells.insert(fileCells.begin(), word ? clock + (form == Capitals ? " UHR" : " Uhr") : clock);
                twinCells.insert(twinCells.begin(), clock);
                if (apart) {
                    fileCells.insert(fileCells.begin(), form == ShortYear ? "10/03/26" : "10.03.2026");
                    twinCells.insert(twinCells.begin(), form == ShortYear ? "10/03/2026" : "10.03.2026");
                }
                file.push_back(fileCells);
                twin.push_back(twinCells);
                std::vector<double> v = values(i);
                v.insert(v.begin(), 60.0 * i);
                rows.push_back(v);
            }
            twins.push_back(
                {nameOf(w) + ", " + names[form], textOf(file, w.separator), textOf(twin, w.separator), {}, rows});
        }
    expectReadLikeTheirTwins(twins);
}

// A line whose values are all missing holds no sample, however they are written; the paste writes it as before.
TEST(ImportTimeTwins, ALineOfMissingValuesHoldsNoSample) {
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const std::string missing : {"", "NaN", "NA", "\"\"", "#N/A"}) {
            Rows twin = {{"Time", "CO", "PV"}};
            std::vector<std::vector<double>> rows;
            std::string file = rowText(twin[0], w.separator);
            for (int i = 0; i < kRows; ++i) {
                std::vector<std::string> cells = valueCells(i, w);
                cells.insert(cells.begin(), std::to_string(10 * i));
                twin.push_back(cells);
                file += rowText(cells, w.separator);
                if (i == 5)
                    file +=
                        "55" + std::string(1, w.separator) + missing + std::string(1, w.separator) + missing + "\r\n";
                std::vector<double> v = values(i);
                v.insert(v.begin(), 10.0 * i);
                rows.push_back(v);
            }
            twins.push_back({nameOf(w) + ", a line of " + (missing.empty() ? "empty cells" : missing),
                             file,
                             textOf(twin, w.separator),
                             {},
                             rows,
                             true});
        }
    expectReadLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
