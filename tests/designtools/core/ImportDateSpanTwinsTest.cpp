// Twins of the data import and the paste for the order a slash-date log of several lines a day shows by the time its
// dates span, read on four desktops (English and German, each reading open dates day first and month first): where
// the dates, read change by change, go one way in one order only, or span the shorter time from first to last in it,
// that order reads the log whatever the desktop, and the time-zero box names time zero as written (US and British logs
// every other day, on Monday, Wednesday and Friday and from a Friday to the Monday after, two-digit years first over
// the same days, monthly readings across a year's end and on the first Monday of each month). Wherever another order
// also reads every change of date forward, the time-zero box names the order read and time zero in it (every other
// day, a weekend and monthly readings, which the other order reads as months or days; readings on the same day of each
// month within a year, which the days read). Each against the same log in ISO dates, in ",",
// ";" and TAB, with hand-computed times.
#include "ImportDatedLogs.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datedlogs;

// From the Monday given, logs that never step one day: every other day (five days, to the Tuesday of the next week),
// on Monday, Wednesday and Friday (over a weekend into the next week), and from a Friday to the Monday after.
std::vector<Log> neverOneDay(long long monday) {
    const auto on = [monday](const std::vector<int>& days) {
        std::vector<long long> at;
        for (const int d : days)
            at.push_back(monday + d * kDay);
        return at;
    };
    return {workdays("every other day", on({0, 2, 4, 6, 8})),
            workdays("on Monday, Wednesday and Friday", on({0, 2, 4, 7, 9})),
            workdays("from a Friday to the Monday after", on({4, 7}))};
}

// Each log in each form, as stamps and as date and clock columns, read in the form's own order on every desktop; the
// other orders read every change forward too, over a longer span, so the time-zero box names the order read.
std::vector<DatedTwin> ownOrderTwins(const std::vector<Form>& forms, const std::vector<Log>& logs) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Log& k : logs)
                for (const Layout layout : {Layout::Stamp, Layout::Columns})
                    twins.push_back(namedWhereAnotherReadsForward(dateTwin(w, f, k, layout, false), f, k, layout));
    return twins;
}

// US logs of five lines a day in March 2026 (03/02/2026, 03/04/2026, ..., with AM/PM and two-digit years too) that
// never step one day: read month first their dates go one way over 8, 9 and 3 days, read day first over as many months
// (3 February to 3 October, 3 February to 3 November, 3 June to 3 September), so they read month first on every
// desktop, a day-first one too (not three months on), as the same log in ISO dates (times hand-computed); the
// time-zero box names time zero as written and the order read ("read month first as 2026-03-02 08:00:00").
TEST(ImportDateSpanTwins, UsLogsThatNeverStepOneDayReadMonthFirstOnEveryDesktop) {
    expectDatedLikeTheirTwins(
        ownOrderTwins({{"mm/dd/yyyy hh:mm", DateOrder::MonthFirst, false, true, ClockForm::HM, ""},
                       {"m/d/yy h:mm:ss AM/PM", DateOrder::MonthFirst, true, false, ClockForm::AmPmSeconds, ""},
                       {"m/d/yyyy h:mm", DateOrder::MonthFirst, false, false, ClockForm::HMUnpadded, ""}},
                      neverOneDay(dayOf(2026, 3, 2))));
}

// The same logs written day first, as a British logger writes them (02/03/2026, 04/03/26): they span days read day
// first and months read month first, so they read day first on every desktop, a month-first one too, as the same log
// in ISO dates; the time-zero box names time zero as written and the order read.
TEST(ImportDateSpanTwins, BritishLogsThatNeverStepOneDayReadDayFirstOnEveryDesktop) {
    expectDatedLikeTheirTwins(
        ownOrderTwins({{"dd/mm/yyyy hh:mm", DateOrder::DayFirst, false, true, ClockForm::HM, ""},
                       {"dd/mm/yy hh:mm:ss", DateOrder::DayFirst, true, true, ClockForm::HMS, ""}},
                      neverOneDay(dayOf(2026, 3, 2))));
}

// The same logs with two-digit years first, in March 2026 (26/03/06 -> 26/03/09) and in January 2012, where every
// field is 12 or below (12/01/06 -> 12/01/09): read year first they span days, read day first (26 March 2006 -> 2009)
// or month first (1 December 2006 -> 2009) years, so they read year first on every desktop (a Friday to the Monday
// after is three days, not three years), as the same log in ISO dates; the time-zero box names time zero as written
// and the order read ("read year first as 2026-03-02 08:00:00").
TEST(ImportDateSpanTwins, TwoDigitYearsFirstThatNeverStepOneDayReadYearFirstOnEveryDesktop) {
    std::vector<Log> logs = neverOneDay(dayOf(2026, 3, 2));
    for (const Log& k : neverOneDay(dayOf(2012, 1, 2)))
        logs.push_back({k.name + " in 2012", k.at});
    expectDatedLikeTheirTwins(
        ownOrderTwins({{"yy/mm/dd hh:mm", DateOrder::YearFirst, true, true, ClockForm::HM, ""},
                       {"yy/mm/dd hh:mm:ss", DateOrder::YearFirst, true, true, ClockForm::HMS, ""}},
                      logs));
}

// Lines on the given days at the given minutes of the day.
Log onDays(const std::string& name, const std::vector<long long>& days, const std::vector<int>& minutes) {
    Log k{name, {}};
    for (const long long day : days)
        for (const int minute : minutes)
            k.at.push_back(day + minute * 60LL);
    return k;
}
// The given day of each month for as many months from the month given, the year running on past December.
std::vector<long long> dayOfEachMonth(int year, int month, int months, int day) {
    std::vector<long long> days;
    for (int n = 0; n < months; ++n)
        days.push_back(dayOf(year + (month - 1 + n) / 12, (month - 1 + n) % 12 + 1, day));
    return days;
}
// Two readings, at 08:00 and 16:00.
const std::vector<int> kTwoReadings = {8 * 60, 16 * 60};
// A routine test: six readings 10 minutes apart from 09:00.
const std::vector<int> kSixReadings = {540, 550, 560, 570, 580, 590};

// The monthly forms: British with seconds, as R's write.csv on a British desktop writes a formatted stamp
// (01/01/2025 08:00:00), and US as a spreadsheet writes it (1/1/2025 8:00).
const Form kBritishMonthly = {"dd/mm/yyyy hh:mm:ss", DateOrder::DayFirst, false, true, ClockForm::HMS, ""};
const Form kUsMonthly = {"m/d/yyyy h:mm", DateOrder::MonthFirst, false, false, ClockForm::HMUnpadded, ""};

// The twin as R's write.csv (write.csv2 and write.table with a TAB alike) writes the same table: a row name first
// ("1", "2", ...; an empty quoted heading above), the heading and the date and clock cells in quotes, the numbers
// bare and as short as they read; the rows read with the row names first.
DatedTwin writtenByR(DatedTwin t, const Writing& w) {
    const char separator = w.separator;
    const auto rewrite = [&](const std::string& text) {
        std::string out;
        int line = 0;
        for (std::size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2, ++line) {
            std::vector<std::string> cells;
            const std::string row = text.substr(from, end - from);
            for (std::size_t at = 0, next;; at = next + 1) {
                next = row.find(separator, at);
                cells.push_back(row.substr(at, next == std::string::npos ? std::string::npos : next - at));
                if (next == std::string::npos)
                    break;
            }
            // The values as R writes a double: as short as it reads back (50, 30.13).
            std::vector<std::string> written = {importtwins::quoted(line == 0 ? "" : std::to_string(line))};
            for (std::size_t j = 0; j < cells.size(); ++j)
                written.push_back(line == 0 || j + 2 < cells.size()
                                      ? importtwins::quoted(cells[j])
                                      : numberText(j + 2 == cells.size() ? coOf(line - 1) : pvOf(line - 1), w.mark));
            out += joined({written}, separator);
        }
        return out;
    };
    t.name += ", as R writes it";
    t.file = rewrite(t.file);
    for (std::size_t o = 0; o < 2; ++o) {
        t.twins[o] = rewrite(t.twins[o]);
        for (std::size_t i = 0; i < t.rows[o].size(); ++i)
            t.rows[o][i].insert(t.rows[o][i].begin(), double(i + 1));
    }
    return t;
}

// Monthly logs that cross a year's end, on the 5th from September 2019 to March 2020 (six readings) and on the 1st
// from October 2024 to March 2025 (two readings), British (05/12/2019 -> 05/01/2020) and US (12/5/2019 -> 1/5/2020):
// read in their own order each change of date steps one month, over 182 and 151 days; read in the other, they step
// one day but a year on at the year's end (12 May 2019 -> 1 May 2020), over 360 and 359 days. The shorter span reads
// them: in their own order on every desktop, as the same log in ISO dates (times hand-computed); the time-zero box
// names time zero as written and the order read, which the other also reads forward. As stamps, as date and clock
// columns, and as R writes the stamps.
TEST(ImportDateSpanTwins, MonthlyLogsAcrossAYearsEndReadAsMonthsOnEveryDesktop) {
    const Log logs[] = {onDays("on the 5th from September to March", dayOfEachMonth(2019, 9, 7, 5), kSixReadings),
                        onDays("on the 1st from October to March", dayOfEachMonth(2024, 10, 6, 1), kTwoReadings)};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : {kBritishMonthly, kUsMonthly})
            for (const Log& k : logs) {
                for (const Layout layout : {Layout::Stamp, Layout::Columns})
                    twins.push_back(namedWhereAnotherReadsForward(dateTwin(w, f, k, layout, false), f, k, layout));
                twins.push_back(writtenByR(
                    namedWhereAnotherReadsForward(dateTwin(w, f, k, Layout::Stamp, false), f, k, Layout::Stamp), w));
            }
    expectDatedLikeTheirTwins(twins);
}

// The first Monday of each month of 2026 (5 January, 2 February, 2 March, 6 April, ...: every field 12 or below), two
// readings each, British (05/01/2026, 02/02/2026) and US (1/5/2026, 2/2/2026): read in the other order the dates go
// back (1 May, then 2 February), though one change steps one day there (2 to 3 February), so they read in their own
// order on every desktop, as the same log in ISO dates; the time-zero box names time zero as written, without a
// reading of its own.
TEST(ImportDateSpanTwins, MonthlyLogsOnTheFirstMondayReadInTheirOwnOrderOnEveryDesktop) {
    std::vector<long long> mondays;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 7; ++day)
            if ((dayOf(2026, month, day) / kDay + 3) % 7 == 0) // 1 January 1970 was a Thursday
                mondays.push_back(dayOf(2026, month, day));
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : {kBritishMonthly, kUsMonthly})
            for (const Layout layout : {Layout::Stamp, Layout::Columns})
                twins.push_back(dateTwin(w, f, onDays("on the first Monday", mondays, kTwoReadings), layout, false));
    expectDatedLikeTheirTwins(twins);
}

// The log as the form writes it, read on every desktop in the other of day first and month first: as the same log in
// ISO dates with day and month changed places; the time-zero box names time zero as written and then that order and
// its ISO reading ("read month first as 2025-01-01 08:00:00").
DatedTwin readTheOtherWay(const Writing& w, const Form& f, const Log& k, Layout layout) {
    const DateOrder other = f.order == DateOrder::DayFirst ? DateOrder::MonthFirst : DateOrder::DayFirst;
    Form read = f;
    read.order = other;
    Log swapped{k.name, {}};
    for (const long long at : k.at)
        swapped.at.push_back(readIn(at, f.order, other));
    // The swapped log written in the other order is the file as written.
    DatedTwin t = dateTwin(w, read, swapped, layout, false);
    EXPECT_EQ(t.file, dateTwin(w, f, k, layout, false).file) << t.name;
    const std::string readAs =
        std::string(other == DateOrder::DayFirst ? "day first as " : "month first as ") + stampOf(swapped.at[0], "iso");
    t.readAs = {readAs, readAs};
    return t;
}

// Monthly logs within a year, on the 1st from January to December 2025 (two readings: 01/01/2025 08:00:00 ...
// 01/12/2025 16:00:00 British, 1/1/2025 8:00 ... 12/1/2025 16:00 US) and on the 5th from January to July 2020 (six
// readings): both orders go one way, and every change of date steps one month in the file's order and one day in the
// other (1 to 12 January, 1 to 7 May). The days read the log, as decided, on every desktop: the British log month
// first, the US log day first, as the same log in ISO dates with day and month changed places (times hand-computed);
// since nothing in the file showed the order, the time-zero box names time zero as written and then the order read
// and its ISO reading ("read month first as 2025-01-01 08:00:00", "read day first as 2020-05-01 09:00:00"). As stamps,
// as date and clock columns, and as R writes the stamps.
TEST(ImportDateSpanTwins, MonthlyLogsWithinAYearReadAsDaysNamedInTheBox) {
    const Log logs[] = {onDays("on the 1st from January to December", dayOfEachMonth(2025, 1, 12, 1), kTwoReadings),
                        onDays("on the 5th from January to July", dayOfEachMonth(2020, 1, 7, 5), kSixReadings)};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : {kBritishMonthly, kUsMonthly})
            for (const Log& k : logs) {
                for (const Layout layout : {Layout::Stamp, Layout::Columns})
                    twins.push_back(readTheOtherWay(w, f, k, layout));
                twins.push_back(writtenByR(readTheOtherWay(w, f, k, Layout::Stamp), w));
            }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
