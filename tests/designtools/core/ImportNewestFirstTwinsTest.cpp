// Twins of the data import and the paste for slash dates whose order the changes of date show: a log written newest
// first (a historian's export) reads in its own order, as every change of its dates goes back a day in it and back a
// month in the other; two runs written year first that the desktop's day-first order reads more than a year apart read
// year first. Each against the same log in ISO dates, in ",", ";" and TAB, read on four desktops (English and German,
// each reading open dates day first and month first), with hand-computed times.
#include "ImportDatedLogs.h"

#include <algorithm>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datedlogs;

// The log's lines from its last to its first.
Log newestFirst(Log k) {
    std::reverse(k.at.begin(), k.at.end());
    k.name = k.name + ", newest first";
    return k;
}

// US and British logs of a logger stopped overnight (17:00 to 17:50, then 08:00 to 08:50 and 17:00 to 17:50 the next
// days; six lines each, every 10 minutes) from 2 to 5 March 2026 and from 9 to 12 December 2026, written newest first:
// every field is 12 or below, and read in the other order every change of date goes back a month (5 March, 4 March
// ... read as 3 May, 3 April ...), over a longer span than in the writer's order, which reads every change back a day.
// So each reads in its writer's order on every desktop, as the same log newest first in ISO stamps (the times from its
// first line, the newest, going back, hand-computed), and the time-zero box names the order read and time zero in it
// ("read month first as 2026-03-05 08:50:00"). As stamps, and as date and clock columns.
TEST(ImportNewestFirstTwins, ALogWrittenNewestFirstReadsInItsOwnOrderOnEveryDesktop) {
    const Form forms[] = {{"mm/dd/yyyy hh:mm", DateOrder::MonthFirst, false, true, ClockForm::HM, ""},
                          {"m/d/yy h:mm AM/PM", DateOrder::MonthFirst, true, false, ClockForm::AmPmUnpadded, ""},
                          {"dd/mm/yyyy hh:mm", DateOrder::DayFirst, false, true, ClockForm::HM, ""},
                          {"dd/mm/yy hh:mm:ss", DateOrder::DayFirst, true, true, ClockForm::HMS, ""}};
    const Log logs[] = {newestFirst(stoppedOvernight(dayOf(2026, 3, 2))),
                        newestFirst(stoppedOvernight(dayOf(2026, 12, 9)))};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Log& k : logs)
                for (const Layout layout : {Layout::Stamp, Layout::Columns})
                    twins.push_back(namingItsOrder(dateTwin(w, f, k, layout, false), f, k, layout));
    expectDatedLikeTheirTwins(twins);
}

// Two runs of six lines every 10 minutes from 08:00 written year first with two-digit years (yy/mm/dd hh:mm), on
// 11 March and 12 June 2026 (26/03/11, 26/06/12) and on 3 February and 4 May 2026 (26/02/03, 26/05/04): month first
// reads no date (no month 26), day first reads them forward but more than a year apart (26 March 2011 to 26 June
// 2012, 26 February 2003 to 26 May 2004), year first 93 and 90 days apart. So they read year first on every desktop,
// a day-first one too, as the same runs in ISO stamps, and the time-zero box names the order read, which day first
// also reads forward ("read year first as 2026-03-11 08:00:00"). As stamps, and as date and clock columns.
TEST(ImportNewestFirstTwins, TwoRunsWrittenYearFirstReadYearFirstOnADayFirstDesktop) {
    const Form forms[] = {{"yy/mm/dd hh:mm", DateOrder::YearFirst, true, true, ClockForm::HM, ""},
                          {"yy/mm/dd hh:mm:ss", DateOrder::YearFirst, true, true, ClockForm::HMS, ""}};
    const Log logs[] = {twoRuns("runs on 11 March and 12 June", {3, 11}, {6, 12}),
                        twoRuns("runs on 3 February and 4 May", {2, 3}, {5, 4})};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Log& k : logs)
                for (const Layout layout : {Layout::Stamp, Layout::Columns}) {
                    DatedTwin t = namedWhereAnotherReadsForward(dateTwin(w, f, k, layout, false), f, k, layout);
                    EXPECT_EQ(t.readAs[0], "year first as " + stampOf(k.at[0], "iso")) << t.name;
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
