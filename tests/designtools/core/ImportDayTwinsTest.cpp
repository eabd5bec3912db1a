// Twins of the data import and the paste for the day each line lies on: two-digit slash dates year, day or month
// first, monthly dates on the 1st, quoted date and clock columns, a date written only where the day changes, stamps
// beside a due date and undated clock times that come back, against the same file in ISO dates, unquoted or dated on
// every line; and the lines a first column or missing values must not cost: clock times with their writer's word after
// an event column, rows of missing values after an event, row names or an index, date-like notes and missing marks in
// a first column, against the same file without the word or the row, with event numbers or with empty cells. Each in
// ",", ";" and TAB (a word first: TAB only), read on an English and a German desktop.
#include "ImportTwins.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

std::vector<std::string> noisyCells(int i, const Writing& w) {
    return {fixedText(coOf(i), 1, w.mark), fixedText(pvOf(i), 2, w.mark)};
}
std::vector<double> noisyValues(int i) { return {coOf(i), pvOf(i)}; }

// The row's cells and values with the time (or what stands before the values) first.
std::vector<std::string> cellsWith(const std::vector<std::string>& first, int i, const Writing& w) {
    std::vector<std::string> cells = first;
    for (const std::string& cell : noisyCells(i, w))
        cells.push_back(cell);
    return cells;
}
std::vector<double> valuesWith(const std::vector<double>& first, int i) {
    std::vector<double> v = first;
    for (const double value : noisyValues(i))
        v.push_back(value);
    return v;
}

std::string datePart(const std::string& stamp) { return stamp.substr(0, stamp.find(' ')); }

// Two-digit years written first (yy/mm/dd: 24/07/20 is 20 July 2024), sampled hourly from 21:00 over two midnights,
// by a temperature logger after its record number and in a plain file: the field that steps by one where the clock
// passes midnight is the day, so they read as the same file in ISO dates, with years above and below 13 (09/03/05: all
// three fields below 13) and over a month's end (24/07/31 to 24/08/01). Hand-computed: 3600 seconds a row.
TEST(ImportDayTwins, YearFirstTwoDigitDatesPastMidnightReadAsTheirIsoTwin) {
    const long long starts[] = {secondOf(2024, 7, 20, 21, 0, 0), secondOf(2009, 3, 5, 21, 0, 0),
                                secondOf(2024, 7, 31, 21, 0, 0), secondOf(2012, 11, 30, 21, 0, 0)};
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const long long first : starts)
            for (const bool logger : {true, false}) {
                Rows file = {{"Time", "CO", "PV"}}, twin;
                if (logger)
                    file = {{quoted("#"), quoted("Date Time, GMT+00:00"),
                             quoted("Temp, \xc2\xb0"
                                    "C")}};
                twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 30; ++i) {
                    const long long t = first + 3600 * i;
                    // Three decimals after a comma alone would be thousands on an English desktop.
                    const int decimals = w.mark == '.' ? 3 : 2, thousandths = 11589 + 13 * kNoise[i % 17] - 25 * i;
                    const double temp = decimals == 3 ? thousandths / 1000.0 : (thousandths + 5) / 10 / 100.0;
                    const std::string record = std::to_string(i + 1), tempText = fixedText(temp, decimals, w.mark);
                    file.push_back(logger ? Rows::value_type{record, stampOf(t, "ymd2"), tempText}
                                          : cellsWith({stampOf(t, "ymd2")}, i, w));
                    twin.push_back(logger ? Rows::value_type{record, stampOf(t, "iso"), tempText}
                                          : cellsWith({stampOf(t, "iso")}, i, w));
                    rows.push_back(logger ? std::vector<double>{i + 1.0, 3600.0 * i, temp}
                                          : valuesWith({3600.0 * i}, i));
                }
                twins.push_back({nameOf(w) + ", " + datePart(stampOf(first, "ymd2")) + " hourly" +
                                     (logger ? " after a record number" : ""),
                                 joined(file, w.separator),
                                 joined(twin, w.separator),
                                 {},
                                 rows});
            }
    expectReadLikeTheirTwins(twins);
}

// Two-digit years written last, day first (09/03/26 23:58 to 10/03/26 00:02) and month first (03/09/26 to 03/10/26),
// with days below 13, in 2012 with all three fields below 13, and hourly over two midnights and a month's end (30/03/26
// to 01/04/26): the field that steps by one at midnight is the day, and they read as the same file in ISO dates.
// Hand-computed: a step of 30 or 3600 seconds a row.
TEST(ImportDayTwins, DayOrMonthFirstTwoDigitDatesPastMidnightReadAsTheirIsoTwin) {
    struct Run {
        long long first;
        int step, rows;
    };
    const Run runs[] = {{secondOf(2026, 3, 9, 23, 58, 0), 30, 12},
                        {secondOf(2012, 3, 9, 23, 58, 0), 30, 12},
                        {secondOf(2026, 3, 30, 21, 0, 0), 3600, 30}};
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const std::string form : {"dmy2", "mdy2"})
            for (const Run& run : runs) {
                Rows file = {{"Time", "CO", "PV"}}, twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < run.rows; ++i) {
                    const long long t = run.first + run.step * static_cast<long long>(i);
                    file.push_back(cellsWith({stampOf(t, form)}, i, w));
                    twin.push_back(cellsWith({stampOf(t, "iso")}, i, w));
                    rows.push_back(valuesWith({double(run.step) * i}, i));
                }
                twins.push_back({nameOf(w) + ", " + datePart(stampOf(run.first, form)) + " every " +
                                     std::to_string(run.step) + " s",
                                 joined(file, w.separator),
                                 joined(twin, w.separator),
                                 {},
                                 rows});
            }
    expectReadLikeTheirTwins(twins);
}

// Dates a month apart on the 1st, month first with a four-digit year: a step of one where no clock passes midnight
// tells nothing in a file of one line a day, so 1/1/2010, 2/1/2010, ... 12/1/2010 without a time are the months of
// 2010, as the same file in ISO dates. Two runs of clock times on 1/1/2010 and 2/1/2010 are a file of several lines a
// day whose one change of date steps a day read day first: they lie a day apart (1 and 2 January) on every desktop.
TEST(ImportDayTwins, MonthlyDatesOnTheFirstReadAsMonths) {
    const long long jan1 = secondOf(2010, 1, 1, 0, 0, 0);
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings) {
        Rows file = {{"Date", "CO", "PV"}}, twin = file;
        std::vector<std::vector<double>> rows;
        for (int m = 1; m <= 12; ++m) {
            const long long t = secondOf(2010, m, 1, 0, 0, 0);
            file.push_back(cellsWith({std::to_string(m) + "/1/2010"}, m - 1, w));
            twin.push_back(cellsWith({datePart(stampOf(t, "iso"))}, m - 1, w));
            rows.push_back(valuesWith({double(t - jan1)}, m - 1));
        }
        twins.push_back(
            {nameOf(w) + ", monthly dates", joined(file, w.separator), joined(twin, w.separator), {}, rows});

        file = twin = {{"Time", "CO", "PV"}};
        rows.clear();
        for (int i = 0; i < 24; ++i) {
            const int run = 1 + i / 12;
            const long long t = secondOf(2010, 1, run, 8, 0, 10 * (i % 12));
            file.push_back(cellsWith({std::to_string(run) + "/1/2010 " + stampOf(t, "clock")}, i, w));
            twin.push_back(cellsWith({stampOf(t, "iso")}, i, w));
            rows.push_back(valuesWith({double(t - secondOf(2010, 1, 1, 8, 0, 0))}, i));
        }
        twins.push_back({nameOf(w) + ", two runs on the same day of two months",
                         joined(file, w.separator),
                         joined(twin, w.separator),
                         {},
                         rows});
    }
    expectReadLikeTheirTwins(twins);
}

// A date column with a two-digit year and a clock column, both in quotes as R's write.csv and write.csv2 write them
// ("03/09/26","23:58:00",50.0,30.13), month first and day first, past midnight: read as the same file unquoted.
// Hand-computed: 30 seconds a row.
TEST(ImportDayTwins, QuotedDateAndClockColumnsReadAsUnquoted) {
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const std::string form : {"mdy2", "dmy2"}) {
            const long long first = secondOf(2026, 3, 9, 23, 58, 0);
            Rows file = {{quoted("Date"), quoted("Time"), quoted("CO"), quoted("PV")}},
                 twin = {{"Date", "Time", "CO", "PV"}};
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < 12; ++i) {
                const long long t = first + 30 * i;
                const std::string date = datePart(stampOf(t, form)), clock = stampOf(t, "clock");
                file.push_back(cellsWith({quoted(date), quoted(clock)}, i, w));
                twin.push_back(cellsWith({date, clock}, i, w));
                rows.push_back(valuesWith({30.0 * i}, i));
            }
            twins.push_back({nameOf(w) + ", quoted " + form + " dates and clock times",
                             joined(file, w.separator),
                             joined(twin, w.separator),
                             {},
                             rows});
        }
    expectReadLikeTheirTwins(twins);
}

// An event number in one row of 80 over clock times with the writer's word after every time ("23:55:00 Uhr", in
// quotes or not), past midnight, beside a PV that moves every row: every row is a sample, read as the same file
// without the word and without the event column (its empty cells as 0). Hand-computed: 10 seconds a row.
TEST(ImportDayTwins, AnEventOverClockTimesWithTheWritersWordKeepsEveryRow) {
    const long long first = secondOf(2026, 3, 9, 23, 55, 0);
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const bool inQuotes : {false, true}) {
            Rows file = {{"Event", "Zeit", "CO", "PV"}}, twin = {{"Zeit", "CO", "PV"}};
            std::vector<double> events;
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < 80; ++i) {
                const std::string clock = stampOf(first + 10 * i, "clock");
                file.push_back(
                    cellsWith({i == 58 ? "1" : "", inQuotes ? quoted(clock + " Uhr") : clock + " Uhr"}, i, w));
                twin.push_back(cellsWith({clock}, i, w));
                events.push_back(i == 58 ? 1 : 0);
                rows.push_back(valuesWith({10.0 * i}, i));
            }
            twins.push_back({nameOf(w) + (inQuotes ? ", \"hh:mm:ss Uhr\"" : ", hh:mm:ss Uhr"),
                             joined(file, w.separator), joined(twin, w.separator), events, rows});
        }
    expectReadLikeTheirTwins(twins);
}

// A row whose values are all missing holds no sample wherever the time stands: after an event column over quoted
// clock times past midnight (R's write.csv: NA,"00:00:20",NA,NA), after R's row names ("9",40,NA,NA) and after
// pandas' index (8,40.0,,), after R's row names under a heading a cell short (write.table without quotes), and a row
// missing its time too above the first event number (NA,NA,NA,NA). It reads as the same file without that row, missing
// values counted alike; the paste writes it as before.
TEST(ImportDayTwins, ARowOfMissingValuesAfterAnEventRowNamesOrAnIndexHoldsNoSample) {
    enum Layout { Event, RowNames, Index, Unnamed, Above };
    const char* const names[] = {"an event column over clock times", "R's row names", "pandas' index",
                                 "row names under a heading a cell short", "a whole row missing above the first event"};
    const int missing = 8;
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const Layout layout : {Event, RowNames, Index, Unnamed, Above}) {
            const bool event = layout == Event || layout == Above;
            Rows file = {event ? Rows::value_type{quoted("Event"), quoted("Time"), quoted("CO"), quoted("PV")}
                         : layout == RowNames ? Rows::value_type{quoted(""), quoted("Time"), quoted("CO"), quoted("PV")}
                         : layout == Index    ? Rows::value_type{"", "Time", "CO", "PV"}
                                              : Rows::value_type{"Time", "CO", "PV"}},
                 twin = file;
            for (int i = 0; i < 13; ++i) {
                const std::string clock = quoted(stampOf(secondOf(2026, 3, 9, 23, 59, 0) + 10 * i, "clock"));
                const std::vector<std::string> first =
                    event ? std::vector<std::string>{i == (layout == Event ? 3 : 10) ? "1" : "NA", clock}
                    : layout == RowNames
                        ? std::vector<std::string>{quoted(std::to_string(i + 1)), std::to_string(5 * i)}
                    : layout == Index ? std::vector<std::string>{std::to_string(i), fixedText(5.0 * i, 1, w.mark)}
                                      : std::vector<std::string>{std::to_string(i + 1), std::to_string(5 * i)};
                std::vector<std::string> cells = cellsWith(first, i, w);
                if (i != (layout == Above ? 5 : missing)) {
                    twin.push_back(cells);
                } else {
                    cells[2] = cells[3] = layout == Index ? "" : "NA";
                    if (layout == Above)
                        cells[1] = "NA";
                }
                file.push_back(cells);
            }
            twins.push_back({nameOf(w) + ", " + names[layout],
                             joined(file, w.separator),
                             joined(twin, w.separator),
                             {},
                             {},
                             true,
                             true});
        }
    expectReadLikeTheirTwins(twins);
}

// Date-like notes in the first column of 3 lines of 60 (12/05/99, 13/1/2003, 24/07/20), the other first cells empty,
// beside clock times past midnight: a stamp in a few rows of a note column names nothing, so every line keeps its
// time, CO and PV as in the same file with event numbers in those lines (the note column itself is not compared).
TEST(ImportDayTwins, DateLikeNotesInAFirstColumnKeepEveryLine) {
    const long long first = secondOf(2026, 3, 9, 23, 55, 0);
    const int noted[] = {10, 30, 50};
    const char* const notes[] = {"12/05/99", "13/1/2003", "24/07/20"};
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings) {
        Rows file = {{"Note", "Time", "CO", "PV"}}, twin = file;
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < 60; ++i) {
            const std::string clock = stampOf(first + 10 * i, "clock");
            const int k = int(std::find(std::begin(noted), std::end(noted), i) - std::begin(noted));
            file.push_back(cellsWith({k < 3 ? notes[k] : "", clock}, i, w));
            twin.push_back(cellsWith({k < 3 ? std::to_string(k + 1) : "", clock}, i, w));
            rows.push_back(valuesWith({k < 3 ? k + 1.0 : 0.0, 10.0 * i}, i));
        }
        TimeTwin t{nameOf(w) + ", date-like notes", joined(file, w.separator), joined(twin, w.separator), {}, rows};
        t.firstColumnAside = true;
        twins.push_back(t);
    }
    expectReadLikeTheirTwins(twins);
}

// A date column filled only in the first line and where the day changes, beside a clock column, in ISO and in German
// dotted dates, every 10 seconds over one midnight and hourly over two, beside a PV that moves every row: every line
// lies on the day written last above it, as in the same file with the date on every line. Hand-computed.
TEST(ImportDayTwins, ADateWrittenOnlyWhereTheDayChangesHoldsForTheLinesBelowIt) {
    struct Run {
        long long first;
        int step;
    };
    const Run runs[] = {{secondOf(2026, 3, 9, 23, 58, 0), 10}, {secondOf(2026, 3, 9, 22, 0, 0), 3600}};
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const Run& run : runs)
            for (const bool dotted : {false, true}) {
                Rows file = {{"Date", "Time", "CO", "PV"}}, twin = file;
                std::vector<std::vector<double>> rows;
                std::string above;
                for (int i = 0; i < 60; ++i) {
                    const long long t = run.first + run.step * static_cast<long long>(i);
                    const Civil c = civilOf(t / kDay);
                    const std::string date =
                        dotted ? two(c.d) + "." + two(c.m) + "." + std::to_string(c.y) : datePart(stampOf(t, "iso"));
                    const std::string clock = stampOf(t, "clock");
                    file.push_back(cellsWith({date == above ? "" : date, clock}, i, w));
                    twin.push_back(cellsWith({date, clock}, i, w));
                    rows.push_back(valuesWith({double(run.step) * i}, i));
                    above = date;
                }
                twins.push_back(
                    {nameOf(w) + (dotted ? ", dotted" : ", ISO") + " dates every " + std::to_string(run.step) + " s",
                     joined(file, w.separator),
                     joined(twin, w.separator),
                     {},
                     rows});
            }
    expectReadLikeTheirTwins(twins);
}

// Month-first stamps with days below 13 past midnight (03/09/2026 23:59:00 to 03/10/2026 00:00:50) beside a day-first
// due date (25/12/2026 in every row) after them or after the values: a column of one value tells nothing of the date
// order, so the stamps read as the same file in ISO stamps beside the same due dates.
TEST(ImportDayTwins, MonthFirstStampsBesideADayFirstDueDateReadAsTheirIsoTwin) {
    const long long first = secondOf(2026, 3, 9, 23, 59, 0);
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const bool dueLast : {true, false}) {
            const auto row = [&](const std::vector<std::string>& time, int i) {
                std::vector<std::string> cells = cellsWith(time, i, w);
                cells.insert(dueLast ? cells.end() : cells.begin() + 1, "25/12/2026");
                return cells;
            };
            Rows file = {row({"Time"}, 0)}, twin;
            file[0][dueLast ? 3 : 1] = "Due";
            file[0][dueLast ? 1 : 2] = "CO";
            file[0][dueLast ? 2 : 3] = "PV";
            twin = file;
            for (int i = 0; i < 12; ++i) {
                file.push_back(row({stampOf(first + 10 * i, "mdy")}, i));
                twin.push_back(row({stampOf(first + 10 * i, "iso")}, i));
            }
            twins.push_back({nameOf(w) + (dueLast ? ", due date last" : ", due date after the time"),
                             joined(file, w.separator),
                             joined(twin, w.separator),
                             {},
                             {}});
        }
    expectReadLikeTheirTwins(twins);
}

// Clock times without a date that come back: put back two minutes, whole-second stamps four to a second (by day and
// over midnight), and a pause over midnight to 06:00 the next morning; the time first or after an event column. An
// undated time that comes back lies on the next day only where that is the nearer reading: each reads as the same file
// with ISO dates on every line (a repeated time or a step back as its dated twin reads them; the pause, hand-computed,
// a day on).
TEST(ImportDayTwins, UndatedClockTimesThatComeBackReadAsTheirDatedTwin) {
    struct Kind {
        std::string name;
        int rows;
        std::function<long long(int)> at;
        bool handComputed;
    };
    const long long eight = secondOf(2026, 3, 9, 8, 10, 0), late = secondOf(2026, 3, 9, 23, 50, 0);
    const Kind kinds[] = {
        {"a clock put back two minutes", 20, [=](int i) { return eight + 10 * (i < 13 ? i : i - 13); }, false},
        {"four lines a second", 24, [](int i) { return secondOf(2026, 3, 9, 15, 29, 42) + i / 4; }, false},
        {"four lines a second over midnight", 24, [](int i) { return secondOf(2026, 3, 9, 23, 59, 58) + i / 4; },
         false},
        {"a pause over midnight", 17,
         [=](int i) { return i < 11 ? late + 30 * i : secondOf(2026, 3, 10, 6, 0, 0) + 30 * (i - 11); }, true}};
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const Kind& kind : kinds)
            for (const bool event : {false, true}) {
                Rows file = {event ? Rows::value_type{"Event", "Time", "CO", "PV"}
                                   : Rows::value_type{"Time", "CO", "PV"}},
                     twin = {{"Time", "CO", "PV"}};
                std::vector<double> events;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < kind.rows; ++i) {
                    const long long t = kind.at(i);
                    std::vector<std::string> cells = cellsWith({stampOf(t, "clock")}, i, w);
                    if (event)
                        cells.insert(cells.begin(), i == 5 ? "1" : "");
                    file.push_back(cells);
                    twin.push_back(cellsWith({stampOf(t, "iso")}, i, w));
                    events.push_back(event && i == 5 ? 1 : 0);
                    if (kind.handComputed)
                        rows.push_back(valuesWith({double(t - kind.at(0))}, i));
                }
                twins.push_back({nameOf(w) + ", " + kind.name + (event ? " after an event column" : ""),
                                 joined(file, w.separator), joined(twin, w.separator),
                                 event ? events : std::vector<double>{}, rows});
            }
    expectReadLikeTheirTwins(twins);
}

// A word column first in a TAB file (Event: "step" in one row of 200, the others written NA, NaN, "" or #N/A) before
// seconds: a first cell written "", NA or NaN is as empty as an empty one, so every row is a sample, read as the same
// file with empty cells for the missing marks.
TEST(ImportDayTwins, AWordColumnFirstWithMissingMarksKeepsEveryRow) {
    std::vector<TimeTwin> twins;
    for (const Writing& w : kWritings)
        for (const std::string mark : {"NA", "NaN", "\"\"", "#N/A", "-", "n/a"}) {
            if (w.separator != '\t')
                continue; // "," or ";" first: no line begins with a number
            Rows file = {{"Event", "Time", "CO", "PV"}}, twin = file;
            for (int i = 0; i < 200; ++i) {
                const std::string word = i == 120 ? "step" : "";
                file.push_back(cellsWith({word.empty() ? mark : word, std::to_string(5 * i)}, i, w));
                twin.push_back(cellsWith({word, std::to_string(5 * i)}, i, w));
            }
            twins.push_back(
                {nameOf(w) + ", \"step\" among " + mark, joined(file, w.separator), joined(twin, w.separator), {}, {}});
        }
    expectReadLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
