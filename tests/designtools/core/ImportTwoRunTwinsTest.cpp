// Twins of the data import and the paste for the order of slash dates that both day first and month first read
// forward. Two runs in one file (six lines every 10 minutes from 08:00 on each day, the clock never passing midnight),
// US (mm/dd/yyyy hh:mm) and British (dd/mm/yyyy hh:mm), as stamps and as date and clock columns: a single change of
// date shows an order only where that order alone puts the runs within a week (a Friday and the Monday after), which
// then reads the file on every desktop; runs months apart in both orders read in the desktop's order; either way the
// time-zero box names the order read, since the other reads the change forward too. Runs that one order reads
// backwards read in the other on every desktop, the box naming no order. A log of five lines a day every other month
// or every quarter on the 5th reads in the order that spans the shorter time (the days), the box naming it. Each
// against the same file in ISO stamps as the desktop must read it, in ",", ";" and TAB, on four desktops (English and
// German, each reading open dates day first and month first), with hand-computed times.
#include "ImportDatedLogs.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datedlogs;

const Form kUs = {"mm/dd/yyyy hh:mm", DateOrder::MonthFirst, false, true, ClockForm::HM, ""};
const Form kBritish = {"dd/mm/yyyy hh:mm", DateOrder::DayFirst, false, true, ClockForm::HM, ""};

// Runs on 11 March and 12 June (03/11/2026 and 06/12/2026 US, 11/03/2026 and 12/06/2026 British), on 7 March and
// 7 December, on 3 February and 4 May: read in the writer's order 93, 275 and 90 days apart, read the other way 33
// (3 November to 6 December), 9 (3 to 12 July) and 34 (2 March to 5 April) days apart, so neither order puts them
// within a week and the desktop's order reads them: on the writer's desktop as the same file in ISO stamps, on the
// other as the ISO file with day and month changed places; the time-zero box names time zero as written and then the
// order read and its ISO reading ("read month first as 2026-03-11 08:00:00" US on a month-first desktop, "read day
// first as 2026-11-03 08:00:00" on a day-first one).
TEST(ImportTwoRunTwins, TwoRunsMonthsApartReadInTheDesktopsOrderNamedInTheBox) {
    const Log logs[] = {twoRuns("runs on 11 March and 12 June", {3, 11}, {6, 12}),
                        twoRuns("runs on 7 March and 7 December", {3, 7}, {12, 7}),
                        twoRuns("runs on 3 February and 4 May", {2, 3}, {5, 4})};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : {kUs, kBritish})
            for (const Log& k : logs)
                for (const Layout layout : {Layout::Stamp, Layout::Columns})
                    twins.push_back(dateTwin(w, f, k, layout, true));
    expectDatedLikeTheirTwins(twins);
}

// Runs on Friday 6 March and Monday 9 March 2026 (03/06/2026 and 03/09/2026 US, 06/03/2026 and 09/03/2026 British):
// 3 days apart in the writer's order, 92 (3 June to 3 September) read the other way, so the writer's order reads them
// on every desktop, as the same file in ISO stamps, and the time-zero box names it ("read month first as 2026-03-06
// 08:00:00" US, "read day first as ..." British).
TEST(ImportTwoRunTwins, RunsOnAFridayAndTheMondayAfterReadInTheWritersOrderNamedInTheBox) {
    const Log k = twoRuns("runs on a Friday and the Monday after", {3, 6}, {3, 9});
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : {kUs, kBritish})
            for (const Layout layout : {Layout::Stamp, Layout::Columns})
                twins.push_back(namingItsOrder(dateTwin(w, f, k, layout, false), f, k, layout));
    expectDatedLikeTheirTwins(twins);
}

// Runs on 3 November and 2 December 2026 (11/03/2026 and 12/02/2026 US, 03/11/2026 and 02/12/2026 British): the other
// order reads the second run before the first (11 March, then 12 February), so it is no order and the writer's reads
// the file on every desktop, as the same file in ISO stamps; the time-zero box names time zero as written and no order.
// With two-digit years (11/03/26, 12/02/26) they read so too, on a desktop of the other order as well; read year first
// they also go forward (2011 to 2012), so there the box names the order read.
TEST(ImportTwoRunTwins, RunsThatTheOtherOrderReadsBackwardsReadInTheWritersOrderOnEveryDesktop) {
    const Log k = twoRuns("runs on 3 November and 2 December", {11, 3}, {12, 2});
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f :
             {kUs, kBritish, Form{"mm/dd/yy hh:mm", DateOrder::MonthFirst, true, true, ClockForm::HM, ""},
              Form{"dd/mm/yy hh:mm", DateOrder::DayFirst, true, true, ClockForm::HM, ""}})
            for (const Layout layout : {Layout::Stamp, Layout::Columns})
                twins.push_back(namedWhereAnotherReadsForward(dateTwin(w, f, k, layout, false), f, k, layout));
    expectDatedLikeTheirTwins(twins);
}

// Five lines a day (08:00 to 16:00) on the 5th of every other month from January to July 2026 and of every quarter
// from January to October (05/01/2026, 05/03/2026, ... British; 01/05/2026, 03/05/2026, ... US). Both orders read every
// change of date forward: the writer's over 181 and 273 days (5 January to 5 July, to 5 October), the other over 6 and
// 9 (1 to 7 May, 1 to 10 May). The shorter span reads the log on every desktop: the British log month first, the US
// log day first, as the same log in ISO stamps with day and month changed places (times hand-computed from 1 May); the
// time-zero box names the order read ("read month first as 2026-05-01 08:00:00").
TEST(ImportTwoRunTwins, ALogEveryOtherMonthOrQuarterReadsAsDaysNamedInTheBox) {
    const auto fifths = [](const std::vector<int>& months) {
        std::vector<long long> days;
        for (const int month : months)
            days.push_back(dayOf(2026, month, 5));
        return days;
    };
    // Each log and the days from its first date to its last read the other way.
    const std::pair<Log, int> logs[] = {{workdays("on the 5th of every other month", fifths({1, 3, 5, 7})), 6},
                                        {workdays("on the 5th of every quarter", fifths({1, 4, 7, 10})), 9}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : {kUs, kBritish})
            for (const auto& [k, span] : logs)
                for (const Layout layout : {Layout::Stamp, Layout::Columns}) {
                    // The log read the other way, written in the other order, is the file as written.
                    const DateOrder other =
                        f.order == DateOrder::DayFirst ? DateOrder::MonthFirst : DateOrder::DayFirst;
                    Form read = f;
                    read.order = other;
                    Log swapped{k.name, {}};
                    for (const long long at : k.at)
                        swapped.at.push_back(readIn(at, f.order, other));
                    DatedTwin t = namingItsOrder(dateTwin(w, read, swapped, layout, false), read, swapped, layout);
                    EXPECT_EQ(t.file, dateTwin(w, f, k, layout, false).file) << t.name;
                    EXPECT_EQ(swapped.at.back() - swapped.at.front(), span * kDay + 8 * 3600) << t.name;
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
