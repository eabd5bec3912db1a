// Twins of the data import and the paste for the order a slash-date log shows by its days, read on four desktops
// (English and German, each reading open dates day first and month first): a log of several lines a day reads in the
// order in which its changes of date step one day (US and British loggers stopped overnight, once or for several
// nights, read twice a day, paused over midnight; two-digit years first over a weekend and a month's end), whatever
// the desktop's order; a log of one line a day (a daily log whose first day and month are alike, two-digit dates
// alone) reads in the desktop's order, named in the time-zero box; a day-first date left out after midnight (in TAB
// files and after R's row names too) reads in the order its midnight shows. Each against the same log in ISO dates and
// dated on every line, in ",", ";" and TAB, with hand-computed times.
#include "ImportDatedLogs.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datedlogs;

// Each kind in each form, as stamps and as date and clock columns, read in the file's own order or the desktop's.
std::vector<DatedTwin> twinsOf(const std::vector<Form>& forms, const std::vector<Log>& kinds, bool desktopDecides) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Log& k : kinds)
                for (const Layout layout : {Layout::Stamp, Layout::Columns})
                    twins.push_back(
                        desktopDecides ? dateTwin(w, f, k, layout, true)
                                       : namedWhereAnotherReadsForward(dateTwin(w, f, k, layout, false), f, k, layout));
    return twins;
}

// Logs of several lines a day over days 4 to 8 of March 2026 (every field 12 or below): stopped overnight three times
// and once, read twice a day, paused over midnight.
std::vector<Log> severalLinesADay() {
    const long long fourth = dayOf(2026, 3, 4);
    return {stoppedOvernight(fourth), stoppedOneNight(fourth), twiceADay(fourth), pausedOverMidnight(fourth)};
}

// US logs (03/04/2026 17:00 -> 03/05/2026 08:00, with AM/PM too, and 3/4/2026 17:00 -> 3/5/2026 8:00 as a spreadsheet
// writes its date-time cells) of several lines a day: every change of date steps one day read month first and a month
// read day first, so they read month first on every desktop, a day-first one too, as the same log in ISO dates (times
// hand-computed); the time-zero box names time zero as written and, the month reading being as even, the order read.
TEST(ImportDayStepTwins, UsLogsOfSeveralLinesADayReadMonthFirstOnEveryDesktop) {
    expectDatedLikeTheirTwins(
        twinsOf({{"mm/dd/yyyy hh:mm", DateOrder::MonthFirst, false, true, ClockForm::HM, ""},
                 {"mm/dd/yyyy hh:mm AM/PM", DateOrder::MonthFirst, false, true, ClockForm::AmPm, ""},
                 {"m/d/yy h:mm:ss AM/PM", DateOrder::MonthFirst, true, false, ClockForm::AmPmSeconds, ""},
                 {"m/d/yyyy h:mm", DateOrder::MonthFirst, false, false, ClockForm::HMUnpadded, ""}},
                severalLinesADay(), false));
}

// British logs (04/03/2026 17:00 -> 05/03/2026 08:00) of several lines a day: read day first on every desktop, a
// month-first one too, as the same log in ISO dates, the box naming the order read.
TEST(ImportDayStepTwins, BritishLogsOfSeveralLinesADayReadDayFirstOnEveryDesktop) {
    expectDatedLikeTheirTwins(twinsOf({{"dd/mm/yyyy hh:mm", DateOrder::DayFirst, false, true, ClockForm::HM, ""},
                                       {"dd/mm/yy hh:mm:ss", DateOrder::DayFirst, true, true, ClockForm::HMS, ""}},
                                      severalLinesADay(), false));
}

// Two-digit years first (24/03/08 08:00), five lines a day, stopped over a weekend (24/03/06 to 24/03/08, then
// 24/03/11 and 24/03/12) and over a month's end (24/03/27 to 24/03/29, then 24/04/01 and 24/04/02): most changes of
// date step one day read year first and a year read day first (the weekend three, the month's end 28 back), so they
// read year first on every desktop, as the same log in ISO dates (times hand-computed); the time-zero box names time
// zero as written, without a reading of its own.
TEST(ImportDayStepTwins, TwoDigitYearsFirstOverAWeekendAndAMonthsEndReadYearFirst) {
    const auto day = [](int m, int d) { return dayOf(2024, m, d); };
    expectDatedLikeTheirTwins(
        twinsOf({{"yy/mm/dd hh:mm", DateOrder::YearFirst, true, true, ClockForm::HM, ""},
                 {"yy/mm/dd hh:mm:ss", DateOrder::YearFirst, true, true, ClockForm::HMS, ""}},
                {workdays("stopped over a weekend", {day(3, 6), day(3, 7), day(3, 8), day(3, 11), day(3, 12)}),
                 workdays("stopped over a month's end", {day(3, 27), day(3, 28), day(3, 29), day(4, 1), day(4, 2)})},
                false));
}

// Daily logs whose first day and month are alike (03/03/2026 08:00, 04/03/2026 08:00, ... in a British log; 03/03 and
// 01/01 in a US one with AM/PM): one line a day shows no order, so the desktop's decides: a desktop in the file's order
// reads it as its ISO twin, the other with day and month changed places (the second line a month after the first,
// times hand-computed); time zero reads alike in both orders, so the time-zero box says which ("read day first as
// 2026-03-03 08:00:00", "read month first as 2026-03-03 08:00:00").
TEST(ImportDayStepTwins, ADailyLogFromADayLikeItsMonthNamesTheDesktopsOrder) {
    const Form british = {"dd/mm/yyyy hh:mm", DateOrder::DayFirst, false, true, ClockForm::HM, ""};
    const Form us = {"mm/dd/yyyy hh:mm AM/PM", DateOrder::MonthFirst, false, true, ClockForm::AmPm, ""};
    const Log third = daily(dayOf(2026, 3, 3), 8, "daily from the 3rd of March");
    const Log first = daily(dayOf(2026, 1, 1), 8, "daily from the 1st of January");
    std::vector<DatedTwin> twins = twinsOf({british, us}, {third, first}, true);
    for (const Writing& w : kWritings)
        twins.push_back(dateTwin(w, british, daily(dayOf(2026, 3, 3), 0, "daily"), Layout::DateAlone, true));
    expectDatedLikeTheirTwins(twins);
}

// Dates alone with two-digit years, one line a day (01/03/24, 02/03/24, ... day first, padded and not; 03/01/24,
// 03/02/24, ... month first): read as dates in the desktop's order, as its ISO twin (2024-03-01, ...) on the desktop in
// the file's order and with day and month changed places on the other (days hand-computed), the time-zero box naming
// the order and the ISO reading ("read day first as 2024-03-01 00:00:00").
TEST(ImportDayStepTwins, TwoDigitYearDatesAloneReadInTheDesktopsOrder) {
    const Form forms[] = {{"dd/mm/yy", DateOrder::DayFirst, true, true, ClockForm::HM, ""},
                          {"d/m/yy", DateOrder::DayFirst, true, false, ClockForm::HM, ""},
                          {"mm/dd/yy", DateOrder::MonthFirst, true, true, ClockForm::HM, ""}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            twins.push_back(dateTwin(w, f, daily(dayOf(2024, 3, 1), 0, "daily"), Layout::DateAlone, true));
    expectDatedLikeTheirTwins(twins);
}

// The file with its date written on the first line of each day only: the date cell of the other lines as `leftOut`.
DatedTwin writtenWhereTheDayChanges(DatedTwin t, char separator, const std::string& leftOut) {
    std::string file, above;
    for (std::size_t from = 0, end; (end = t.file.find("\r\n", from)) != std::string::npos; from = end + 2) {
        const std::string line = t.file.substr(from, end - from), date = line.substr(0, line.find(separator));
        file += (from > 0 && date == above ? leftOut + line.substr(date.size()) : line) + "\r\n";
        above = date;
    }
    t.name += ", the date written where the day changes (else " + (leftOut.empty() ? "empty" : leftOut) + ")";
    t.file = file;
    return t;
}

// Logs kept by hand in a date column and a clock column, the date written on the first line of each day, the others
// left empty, NA or "": US (03/04/2026, 03/05/2026), British (04/03/2026) and two-digit years first (26/03/04), stopped
// overnight three times and once, read twice a day, over a weekend and in a shift that starts later each day (its
// clock never comes back where the date changes): the lines without their date have their say in the order, so each
// reads in the file's own order on every desktop, as the same log dated on every line in ISO dates (times
// hand-computed), the time-zero box naming the order read where the days follow each other (read the other way, the
// same day of each month) and no reading otherwise.
TEST(ImportDayStepTwins, AHandKeptLogOfSeveralLinesADayReadsInTheOrderOfItsDays) {
    const Form forms[] = {{"mm/dd/yyyy hh:mm", DateOrder::MonthFirst, false, true, ClockForm::HM, ""},
                          {"dd/mm/yyyy hh:mm", DateOrder::DayFirst, false, true, ClockForm::HM, ""},
                          {"yy/mm/dd hh:mm", DateOrder::YearFirst, true, true, ClockForm::HM, ""}};
    const long long fourth = dayOf(2026, 3, 4);
    const Log kinds[] = {stoppedOvernight(fourth), stoppedOneNight(fourth), twiceADay(fourth),
                         workdays("over a weekend", {dayOf(2026, 3, 5), dayOf(2026, 3, 6), dayOf(2026, 3, 9)}),
                         sessions("a shift that starts later each day", fourth, {{0, 8}, {1, 10}, {2, 12}})};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Log& k : kinds)
                for (const std::string leftOut : {"", "NA", "\"\""}) {
                    const DatedTwin t =
                        namedWhereAnotherReadsForward(dateTwin(w, f, k, Layout::Columns, false), f, k, Layout::Columns);
                    twins.push_back(writtenWhereTheDayChanges(t, w.separator, leftOut));
                }
    expectDatedLikeTheirTwins(twins);
}

// A logger every 10 s from 08:00 to 17:00 on a Friday and the two weekdays after (03/06/2026, 03/09/2026, 03/10/2026
// in a US log, 06/03/2026 ... in a British one), the date written where the day changes: more lines than the design
// tools take, the 5000 they take on the Friday and the Monday. It reads in the order every line shows (Monday to
// Tuesday steps one day), on every desktop, as the same log in ISO dates dated on every line: the Monday 3 days after
// the Friday (times hand-computed), the time-zero box naming no reading.
TEST(ImportDayStepTwins, ALogLongerThanTheDesignToolsTakeReadsInTheOrderOfAllItsDays) {
    Log k{"a logger on three weekdays, longer than the design tools take", {}};
    for (const long long day : {dayOf(2026, 3, 6), dayOf(2026, 3, 9), dayOf(2026, 3, 10)})
        for (long long s = 8 * 3600; s <= 17 * 3600; s += 10)
            k.at.push_back(day + s);
    std::vector<DatedTwin> twins;
    for (const Form& f : {Form{"mm/dd/yyyy hh:mm:ss", DateOrder::MonthFirst, false, true, ClockForm::HMS, ""},
                          Form{"dd/mm/yyyy hh:mm:ss", DateOrder::DayFirst, false, true, ClockForm::HMS, ""}}) {
        DatedTwin t = writtenWhereTheDayChanges(
            namedWhereAnotherReadsForward(dateTwin(kWritings[0], f, k, Layout::Columns, false), f, k, Layout::Columns),
            ',', "");
        for (std::vector<std::vector<double>>& rows : t.rows)
            rows.resize(kMaxDataRows);
        twins.push_back(t);
    }
    expectDatedLikeTheirTwins(twins);
}

// A day-first date column (09/03/2026, 10/03/2026: days below 13) beside a clock column, the date written on the first
// line and where the day changes, or left out on the two lines after each midnight, the other lines' dates empty (a
// log kept by hand) or NA (R's write.csv with its row names, the strings quoted), every 10 minutes over one midnight
// and hourly over two: where the day changes the date steps by one day read day first and a month read month first,
// and a line whose date is left out lies on the day above it, so each reads as the same file dated on every line in
// ISO dates on every desktop (times hand-computed, R's row names kept as they are).
TEST(ImportDayStepTwins, ADayFirstDateLeftOutAfterMidnightReadsAsDatedOnEveryLine) {
    struct Run {
        long long first;
        int step, lines;
    };
    const Run runs[] = {{secondOf(2026, 3, 9, 23, 0, 0), 600, 20}, {secondOf(2026, 3, 9, 21, 0, 0), 3600, 30}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const bool r : {false, true})
            for (const Run& run : runs)
                for (const bool onlyWhereTheDayChanges : {true, false}) {
                    const auto text = [r](const std::string& cell) { return r ? quoted(cell) : cell; };
                    Rows file = {{text("Date"), text("Time"), text("CO"), text("PV")}};
                    if (r)
                        file[0].insert(file[0].begin(), quoted(""));
                    Rows twin = file;
                    DatedTwin t;
                    std::string above;
                    for (int i = 0; i < run.lines; ++i) {
                        const long long at = run.first + run.step * static_cast<long long>(i);
                        const std::string date = stampOf(at, "dmy").substr(0, 10);
                        const std::string clock = r ? quoted(stampOf(at, "clock")) : clockText(at, ClockForm::HM);
                        const bool leftOut = onlyWhereTheDayChanges ? date == above : i > 0 && at % kDay < 2 * run.step;
                        above = date;
                        std::vector<std::string> first = {leftOut ? (r ? "NA" : "") : text(date), clock},
                                                 dated = {text(isoDate(at)), clock};
                        if (r) {
                            first.insert(first.begin(), quoted(std::to_string(i + 1)));
                            dated.insert(dated.begin(), quoted(std::to_string(i + 1)));
                            for (const double v : {coOf(i), pvOf(i)}) {
                                first.push_back(numberText(v, w.mark));
                                dated.push_back(numberText(v, w.mark));
                            }
                            file.push_back(first);
                            twin.push_back(dated);
                        } else {
                            file.push_back(cellsWith(first, i, w));
                            twin.push_back(cellsWith(dated, i, w));
                        }
                        std::vector<double> row = rowOf(double(run.step) * i, i);
                        if (r)
                            row.insert(row.begin(), i + 1.0);
                        t.rows[0].push_back(row);
                    }
                    t.name = nameOf(w) + (r ? ", R's write.csv" : ", kept by hand") + ", every " +
                             std::to_string(run.step) + " s, the date " +
                             (onlyWhereTheDayChanges ? "written where the day changes" : "left out after midnight");
                    t.file = joined(file, w.separator);
                    t.twins = {joined(twin, w.separator), joined(twin, w.separator)};
                    t.rows[1] = t.rows[0];
                    t.zero = {{isoDate(run.first), stampOf(run.first, "dmy").substr(0, 10)}};
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
