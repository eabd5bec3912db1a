// Twins of the data import and the paste for a clock in its own column beside a date: a clock that carries its zone's
// name (08:00:00 EST, 13:30 CET), "Uhr" or AM/PM (1:30 PM) joins the date column before it as a bare clock does, in
// US and British dates whose days show their order (the 13th and later, or a day that steps at midnight), clocks after
// noon and past midnight; a clock apart from a date written without a clock (a column between them, or the clock after
// the values) lies on that date, after noon too; a clock beside a dated stamp lies on the day nearest that stamp. Each
// against the same log in ISO dates and clocks, or with the clock's date written, read on four desktops (English and
// German, each reading open dates day first and month first), in ",", ";" and TAB, with hand-computed times.
#include "ImportDatedLogs.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datedlogs;

// Logs from the 13th of March 2026 with clocks after noon: every 90 minutes from 06:00 over two midnights, a logger
// stopped overnight (17:00, then 08:00 and 17:00 the next days), at 18:00 and 06:00, and every 30 minutes on one day
// from 08:00 to 17:30; and every 90 minutes over two midnights from the 2nd (03/02/26: the field that steps by one
// where the clock passes midnight shows the order).
std::vector<Log> afterNoon() {
    const long long thirteenth = dayOf(2026, 3, 13);
    return {every("every 90 minutes over two midnights", secondOf(2026, 3, 13, 6, 0, 0), 5400, 36),
            stoppedOvernight(thirteenth), twiceADay(thirteenth),
            every("every 30 minutes on one day", secondOf(2026, 3, 13, 8, 0, 0), 1800, 20),
            every("every 90 minutes over two midnights from the 2nd", secondOf(2026, 3, 2, 6, 0, 0), 5400, 36)};
}

// Each form written as a date column and a clock column, against the same log in ISO dates and bare clocks.
std::vector<DatedTwin> clockColumnTwins(const std::vector<Form>& forms) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Log& k : afterNoon())
                twins.push_back(
                    namedWhereAnotherReadsForward(dateTwin(w, f, k, Layout::Columns, false), f, k, Layout::Columns));
    return twins;
}

// A clock with its zone's name in its own column (03/13/26 and 08:00:00 EST; 13/03/2026 and 13:30 CET): it joins the
// date before it, so the log reads in its own order on every desktop as the same log in ISO dates and bare clocks
// (the zone's name not applied as an offset; times hand-computed), never on the nearest day of the date alone.
TEST(ImportClockColumnTwins, AClockWithItsZonesNameJoinsTheDateBeforeIt) {
    expectDatedLikeTheirTwins(clockColumnTwins(
        {{"mm/dd/yy, hh:mm:ss EST", DateOrder::MonthFirst, true, true, ClockForm::HMS, " EST"},
         {"mm/dd/yyyy, hh:mm:ss EST", DateOrder::MonthFirst, false, true, ClockForm::HMS, " EST"},
         {"m/d/yyyy, h:mm:ss PST", DateOrder::MonthFirst, false, false, ClockForm::HMSUnpadded, " PST"},
         {"dd/mm/yy, hh:mm:ss CET", DateOrder::DayFirst, true, true, ClockForm::HMS, " CET"},
         {"dd/mm/yyyy, hh:mm CET", DateOrder::DayFirst, false, true, ClockForm::HM, " CET"},
         {"dd/mm/yyyy, hh:mm:ss MEZ", DateOrder::DayFirst, false, true, ClockForm::HMS, " MEZ"}}));
}

// A clock with AM/PM (8:00 AM, 1:30 PM; 08:00 AM; 1:30:00 PM CST) or "Uhr" (13:30 Uhr) in its own column joins the
// date before it in the same way.
TEST(ImportClockColumnTwins, AClockWithAmPmOrUhrJoinsTheDateBeforeIt) {
    expectDatedLikeTheirTwins(clockColumnTwins(
        {{"m/d/yy, h:mm AM/PM", DateOrder::MonthFirst, true, false, ClockForm::AmPmUnpadded, ""},
         {"mm/dd/yyyy, hh:mm AM/PM", DateOrder::MonthFirst, false, true, ClockForm::AmPm, ""},
         {"m/d/yy, h:mm:ss AM/PM CST", DateOrder::MonthFirst, true, false, ClockForm::AmPmSeconds, " CST"},
         {"dd/mm/yyyy, hh:mm Uhr", DateOrder::DayFirst, false, true, ClockForm::HM, " Uhr"},
         {"dd/mm/yy, hh:mm:ss Uhr", DateOrder::DayFirst, true, true, ClockForm::HMS, " Uhr"}}));
}

// Where a log keeps its clock apart from its date: a shift's letter between them (Date,Shift,Time,CO,PV), or the
// clock after the values (Date,CO,PV,Time).
enum class Apart { ShiftBetween, ClockLast };
const char* const kApartNames[] = {"a shift between date and clock", "the clock after the values"};

// Lab readings at 08:00 and 13:30 on the 13th, 14th and 16th of March 2026, and hourly from 06:00 to 20:00 on the 13th
// and 14th.
std::vector<Log> labReadings() {
    Log twice{"at 08:00 and 13:30 on three days", {}}, hourly{"hourly from 06:00 to 20:00 on two days", {}};
    for (const int day : {13, 14, 16})
        for (const int minute : {8 * 60, 13 * 60 + 30})
            twice.at.push_back(secondOf(2026, 3, day, 0, 0, 0) + 60LL * minute);
    for (const int day : {13, 14})
        for (int hour = 6; hour <= 20; ++hour)
            hourly.at.push_back(secondOf(2026, 3, day, hour, 0, 0));
    return {twice, hourly};
}

// US and British dates (03/13/2026, 13/03/2026, 13/03/26) beside a clock (13:30:00, 13:30) that stands apart from
// them: the date is the time, and the clock lies on its line's date (13:30 on the 13th is 48 600 s after its
// midnight), never on the nearest day (the day before, after noon), so the file reads as the same file in ISO dates
// with the clock's date written (2026-03-13 13:30:00; times hand-computed from the first date's midnight, the shift a
// text read as 0). Two-digit years (13/03/26) read year first go forward as well, so there the box names the order.
TEST(ImportClockColumnTwins, AClockApartFromADateAloneLiesOnThatDate) {
    const Form forms[] = {{"mm/dd/yyyy", DateOrder::MonthFirst, false, true, ClockForm::HMS, ""},
                          {"dd/mm/yyyy", DateOrder::DayFirst, false, true, ClockForm::HMS, ""},
                          {"dd/mm/yy", DateOrder::DayFirst, true, true, ClockForm::HM, ""}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Apart apart : {Apart::ShiftBetween, Apart::ClockLast})
                for (const Log& k : labReadings()) {
                    const bool between = apart == Apart::ShiftBetween;
                    const auto line = [&](const std::string& date, const std::string& shift, const std::string& clock,
                                          int i) {
                        std::vector<std::string> cells = cellsWith({date}, i, w);
                        if (between)
                            cells.insert(cells.begin() + 1, {shift, clock});
                        else
                            cells.push_back(clock);
                        return cells;
                    };
                    Rows file = {between ? std::vector<std::string>{"Date", "Shift", "Time", "CO", "PV"}
                                         : std::vector<std::string>{"Date", "CO", "PV", "Time"}};
                    Rows twin = file;
                    DatedTwin t;
                    const long long zero = k.at[0] - k.at[0] % kDay;
                    for (std::size_t n = 0; n < k.at.size(); ++n) {
                        const long long at = k.at[n];
                        const int i = int(n);
                        const std::string shift = at % kDay < 14 * 3600 ? "A" : "B";
                        file.push_back(line(dateText(at, f), shift, clockText(at, f.clock), i));
                        twin.push_back(line(isoDate(at), shift, stampOf(at, "iso"), i));
                        const double date = double(at - at % kDay - zero), clock = double(at - zero);
                        t.rows[0].push_back(between ? std::vector<double>{date, 0.0, clock, coOf(i), pvOf(i)}
                                                    : std::vector<double>{date, coOf(i), pvOf(i), clock});
                    }
                    t.name = nameOf(w) + ", " + f.name + " dates, " + kApartNames[int(apart)] + ", " + k.name;
                    t.file = joined(file, w.separator);
                    t.twins = {joined(twin, w.separator), joined(twin, w.separator)};
                    t.rows[1] = t.rows[0];
                    t.zero = {{isoDate(k.at[0]), dateText(k.at[0], f)}};
                    twins.push_back(namedWhereAnotherReadsForward(t, f, k, Layout::DateAlone));
                }
    expectDatedLikeTheirTwins(twins);
}

// ISO stamps (2026-03-13 23:59:50, every 2 s) beside a clock column a few seconds ahead of them (00:00:00 where the
// stamp says 23:59:56), and stamps from 13:29:50 beside a clock a few seconds behind: each clock lies on the day
// nearest its line's stamp, so the file reads as the same file with the clock's date written (2026-03-14 00:00:00),
// times hand-computed from the first stamp.
TEST(ImportClockColumnTwins, AClockBesideADatedStampLiesOnTheDayNearestIt) {
    struct Run {
        long long first;
        int offset;
    };
    const Run runs[] = {{secondOf(2026, 3, 13, 23, 59, 50), 4}, {secondOf(2026, 3, 13, 13, 29, 50), -3}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Run& run : runs) {
            Rows file = {{"Timestamp", "Time", "CO", "PV"}}, twin = file;
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < 20; ++i) {
                const long long at = run.first + 2 * i, clock = at + run.offset;
                file.push_back(cellsWith({stampOf(at, "iso"), stampOf(clock, "clock")}, i, w));
                twin.push_back(cellsWith({stampOf(at, "iso"), stampOf(clock, "iso")}, i, w));
                rows.push_back({2.0 * i, 2.0 * i + run.offset, coOf(i), pvOf(i)});
            }
            twins.push_back(twinOf(nameOf(w) + ", stamps from " + stampOf(run.first, "clock") + ", the clock " +
                                       std::to_string(run.offset) + " s off",
                                   joined(file, w.separator), joined(twin, w.separator), rows));
        }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
