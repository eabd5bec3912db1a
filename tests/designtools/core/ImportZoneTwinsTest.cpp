// Twins of the data import and the paste for slash-date stamps followed by their zone's name, as R's and pandas' %Z
// writes them (03/09/2026 23:58:00 EDT, 3/9/26 11:58:00 PM CST, 09/03/2026 23:58:00 MEZ), read on four desktops
// (English and German, each reading open dates day first and month first): the stamp shows its order as the bare
// stamp does, past midnight and over a month's end, and a daily log that shows none reads in the desktop's order with
// the order named in the time-zero box. Each against the same log in ISO dates without the zone's name (which is not
// applied as an offset), in ",", ";" and TAB, with hand-computed times.
#include "ImportDatedLogs.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datedlogs;

// Logs past midnight: every minute over one midnight (days below 13: 03/09 -> 03/10), hourly over two midnights, and
// hourly over a month's end (03/31 -> 04/01).
std::vector<Log> pastMidnight() {
    return {every("every minute past midnight", secondOf(2026, 3, 9, 23, 55, 0), 60, 12),
            every("hourly over two midnights", secondOf(2026, 3, 9, 21, 0, 0), 3600, 30),
            every("hourly over a month's end", secondOf(2026, 3, 31, 20, 0, 0), 3600, 12)};
}

std::vector<DatedTwin> pastMidnightTwins(const std::vector<Form>& forms) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Log& k : pastMidnight())
                twins.push_back(dateTwin(w, f, k, Layout::Stamp, false));
    return twins;
}

// US stamps with their zone's name (EDT, EST, PST; AM/PM with CST) past midnight and over a month's end: the field
// that steps by one where the clock passes midnight is the day (and 31 is no month), as in the bare stamp, so they
// read month first on every desktop, a day-first one too, as the same log in ISO dates without the zone's name (times
// hand-computed); the time-zero box names time zero as written, without a reading of its own.
TEST(ImportZoneTwins, UsStampsWithTheirZonesNameKeepMonthFirstOnEveryDesktop) {
    expectDatedLikeTheirTwins(pastMidnightTwins(
        {{"mm/dd/yyyy hh:mm:ss EDT", DateOrder::MonthFirst, false, true, ClockForm::HMS, " EDT"},
         {"mm/dd/yyyy hh:mm:ss EST", DateOrder::MonthFirst, false, true, ClockForm::HMS, " EST"},
         {"mm/dd/yyyy hh:mm:ss PST", DateOrder::MonthFirst, false, true, ClockForm::HMS, " PST"},
         {"mm/dd/yyyy hh:mm AM/PM CST", DateOrder::MonthFirst, false, true, ClockForm::AmPm, " CST"},
         {"m/d/yy h:mm:ss AM/PM CST", DateOrder::MonthFirst, true, false, ClockForm::AmPmSeconds, " CST"}}));
}

// British and German stamps with their zone's name (CET, CEST, MEZ, BST) past midnight and over a month's end: read
// day first on every desktop, a month-first one too, as the same log in ISO dates without the zone's name.
TEST(ImportZoneTwins, DayFirstStampsWithTheirZonesNameKeepDayFirstOnEveryDesktop) {
    expectDatedLikeTheirTwins(
        pastMidnightTwins({{"dd/mm/yyyy hh:mm:ss CET", DateOrder::DayFirst, false, true, ClockForm::HMS, " CET"},
                           {"dd/mm/yyyy hh:mm:ss CEST", DateOrder::DayFirst, false, true, ClockForm::HMS, " CEST"},
                           {"dd/mm/yyyy hh:mm MEZ", DateOrder::DayFirst, false, true, ClockForm::HM, " MEZ"},
                           {"dd/mm/yy hh:mm:ss BST", DateOrder::DayFirst, true, true, ClockForm::HMS, " BST"}}));
}

// A daily log with its zone's name (08:00 on days 1 to 10 of March 2024, written day first and month first): one line
// a day shows no order, so the desktop's decides, as for the bare stamp: a day-first desktop reads the day-first file
// as its ISO twin and the month-first file with day and month changed places, a month-first desktop the other way
// round (times hand-computed), and the time-zero box names time zero as written and then the order and its ISO reading
// ("read day first as 2024-03-01 08:00:00").
TEST(ImportZoneTwins, ADailyLogWithItsZonesNameReadsInTheDesktopsOrderNamedInTheBox) {
    const Form forms[] = {
        {"dd/mm/yyyy hh:mm MEZ", DateOrder::DayFirst, false, true, ClockForm::HM, " MEZ"},
        {"dd/mm/yyyy hh:mm:ss BST", DateOrder::DayFirst, false, true, ClockForm::HMS, " BST"},
        {"mm/dd/yyyy hh:mm:ss EDT", DateOrder::MonthFirst, false, true, ClockForm::HMS, " EDT"},
        {"m/d/yy h:mm:ss AM/PM CST", DateOrder::MonthFirst, true, false, ClockForm::AmPmSeconds, " CST"}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            twins.push_back(dateTwin(w, f, daily(dayOf(2024, 3, 1), 8, "daily at 08:00"), Layout::Stamp, true));
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
