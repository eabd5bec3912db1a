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
using Rows = std::vector<std::vector<std::string>>;

// How a file parts its cells and writes its decimals.
struct Writing {
    char separator, mark;
};
const Writing kWritings[] = {{',', '.'}, {';', '.'}, {';', ','}, {'\t', '.'}, {'\t', ','}};

std::string nameOf(const Writing& w) {
    return std::string(w.separator == '\t' ? "TAB" : std::string(1, w.separator)) + " " + w.mark;
}

std::string textOf(const Rows& rows, char separator) {
    std::string out;
    for (const std::vector<std::string>& row : rows)
        out += rowText(row, separator);
    return out;
}

// The civil date of a day counted from 1 January 1970.
struct Civil {
    int y, m, d;
};
Civil civilOf(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1), m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2)), m, d};
}

// A stamp of the given second counted from 1970 in a form: "iso" (2020-07-24 23:55:00), "dmy" (24/07/2020 ...), "dmy2"
// (24/07/20 ...), "dotted2" (24.07.20 ...), "mdy2ampm" (7/24/20 11:55:00 PM), "clock" (23:55:00).
std::string stampOf(long long second, const std::string& form) {
    const Civil c = civilOf(second / 86400);
    const int s = int(second % 86400), h = s / 3600;
    const std::string time = two(h) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
    const std::string yy = two(c.y % 100), yyyy = std::to_string(c.y);
    if (form == "dmy")
        return two(c.d) + "/" + two(c.m) + "/" + yyyy + " " + time;
    if (form == "dmy2")
        return two(c.d) + "/" + two(c.m) + "/" + yy + " " + time;
    if (form == "dotted2")
        return two(c.d) + "." + two(c.m) + "." + yy + " " + time;
    if (form == "mdy2ampm")
        return std::to_string(c.m) + "/" + std::to_string(c.d) + "/" + yy + " " +
               std::to_string(h % 12 == 0 ? 12 : h % 12) + time.substr(2) + (h < 12 ? " AM" : " PM");
    if (form == "clock")
        return time;
    return yyyy + "-" + two(c.m) + "-" + two(c.d) + " " + time;
}

constexpr long long kDay = 86400;
long long secondOf(int y, int m, int d, int h, int mi, int s) {
    // Days from 1970 by the inverse of civilOf.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400, doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return (era * 146097 + doe - 719468) * kDay + h * 3600 + mi * 60 + s;
}

// A file and its twin, and what must hold between them: the file reads as the twin, or, with a first column more, as
// the twin with that column's values first (its empty cells as 0); where rows are given, the twin reads as them.
struct TimeTwin {
    std::string name, file, twin;
    std::vector<double> firstColumn;       // none: the file has no column more
    std::vector<std::vector<double>> rows; // none: not checked
    bool pasteKeepsLines = false;          // the paste writes lines the import leaves out
};

void expectReadLikeTheirTwins(const std::vector<TimeTwin>& twins) {
    std::vector<std::string> failures;
    const auto near = [](const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
        bool same = a.size() == b.size();
        for (std::size_t i = 0; same && i < a.size(); ++i) {
            same = a[i].size() == b[i].size();
            for (std::size_t j = 0; same && j < a[i].size(); ++j)
                same = std::fabs(a[i][j] - b[i][j]) < 1e-6;
        }
        return same;
    };
    for (const TimeTwin& t : twins)
        for (const StringProcessor::NumberLocale& locale : desktops()) {
            const Reading file = readingOf(t.file, locale), twin = readingOf(t.twin, locale);
            Reading want = twin;
            if (!t.firstColumn.empty()) {
                const auto prefix = [&](std::vector<std::vector<double>>& rows) {
                    for (std::size_t i = 0; i < rows.size() && i < t.firstColumn.size(); ++i)
                        rows[i].insert(rows[i].begin(), t.firstColumn[i]);
                };
                prefix(want.imported);
                prefix(want.pasted);
            }
            std::string failure;
            if (!near(file.imported, want.imported))
                failure += ", the import";
            if (t.pasteKeepsLines ? !pastedAmong(file.pasted, want.pasted) : !near(file.pasted, want.pasted))
                failure += ", the paste";
            if (twin.imported.empty() || (!t.rows.empty() && !near(twin.imported, t.rows)))
                failure += ", the twin as written";
            if (!failure.empty())
                failures.push_back(t.name + " with the decimal mark " + locale.decimal + ":" + failure.substr(1));
        }
    std::string shown;
    for (std::size_t k = 0; k < failures.size() && k < 8; ++k)
        shown += "\n" + failures[k];
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << twins.size() * desktops().size()
                                  << " readings differ:" << shown;
}

// CO and PV of row i in a writing.
std::vector<std::string> valueCells(int i, const Writing& w) {
    return {fixedText(kCO[i % kRows], 1, w.mark), fixedText(kPV[i % kRows] + 0.01 * (i / kRows), 2, w.mark)};
}
std::vector<double> values(int i) { return {kCO[i % kRows], kPV[i % kRows] + 0.01 * (i / kRows)}; }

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

// A time column in one of its kinds: its cells and, where they rise from the first, its seconds.
struct TimeKind {
    std::string name;
    int rows;
    std::function<std::string(int, char mark)> cell;
    std::function<double(int)> seconds; // none where the twin is not checked against its rows
};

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

// A first column that rows fill now and then: its cell in row i (empty where the row leaves it empty).
struct FirstKind {
    std::string name;
    std::function<std::string(int)> cell;
};

// The file with the first column before the time, against the file without it.
TimeTwin firstColumnTwin(const Writing& w, const FirstKind& first, const TimeKind& time, const std::string& empty) {
    Rows file = {{"Event", "Time", "CO", "PV"}}, twin = {{"Time", "CO", "PV"}};
    std::vector<double> column;
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < time.rows; ++i) {
        std::vector<std::string> cells = valueCells(i, w);
        cells.insert(cells.begin(), time.cell(i, w.mark));
        twin.push_back(cells);
        const std::string event = first.cell(i);
        file.push_back({});
        column.push_back(event.empty() ? 0.0 : std::stod(event));
        if (time.seconds) {
            std::vector<double> v = values(i);
            v.insert(v.begin(), time.seconds(i));
            rows.push_back(v);
        }
    }
    // Written by hand: an empty cell as the writer spells it ("", NA), unquoted or in quotes as given.
    std::string text = rowText(file[0], w.separator);
    for (int i = 0; i < time.rows; ++i) {
        const std::string event = first.cell(i);
        text += (event.empty() ? empty : event) + std::string(1, w.separator) +
                rowText(twin[std::size_t(i) + 1], w.separator);
    }
    return {nameOf(w) + ", " + first.name + (empty.empty() ? "" : " (empty cells " + empty + ")") + " over " +
                time.name,
            text, textOf(twin, w.separator), column, rows};
}

const auto inRows = [](std::vector<int> rows, std::function<std::string(int)> text) {
    return
        [rows, text](int i) { return std::find(rows.begin(), rows.end(), i) != rows.end() ? text(i) : std::string(); };
};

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

// A first column left empty for 100 of 200 rows, in two blocks (the first before any filled row), over seconds. (Where
// the first column steps over the empty rows as the time does, it is the time and those rows miss theirs.)
TEST(ImportTimeTwins, AFirstColumnEmptyForHalfOfTwoHundredRowsKeepsThem) {
    const FirstKind blocks{"events counted in rows 60-119 and 160-199", [](int i) {
                               return i < 60 || (i >= 120 && i < 160) ? std::string()
                                                                      : std::to_string(i < 120 ? i - 59 : i - 99);
                           }};
    const TimeKind seconds{"seconds", 200, [](int i, char) { return std::to_string(5 * i); },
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
