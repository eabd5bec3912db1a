// Twins of the data import and the paste for the order of a file's slash dates and the day of its lines, each read on
// four desktops (English and German, each reading open dates day first and month first): slash dates whose fields show
// no order, day first and month first with AM/PM, read in the order their days step where the log holds several lines
// a day, else in the desktop's order, named with its ISO reading in the time-zero box; month-first and day-first stamps
// past midnight and two-digit years written first (a day of one digit too), read in the file's own order on every
// desktop; an undated log stopped overnight; a date column written only where the day changes (in a log kept by hand,
// over skipped days too) or left out after midnight; date-like notes in a quoted note column before elapsed seconds.
// Each against the same file in ISO dates, dated on every line or with plain word notes, in ",", ";" and TAB, with
// hand-computed times.
#include "ImportDatedLogs.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;
using namespace datedlogs;
using StringProcessor::DateOrder;

// The logs whose slash dates show no order, days 1 to 10 of March 2024: stopped overnight, read twice a day, paused
// over midnight, read daily at 08:00.
std::vector<Log> openKinds() {
    const long long fourth = dayOf(2024, 3, 4);
    return {stoppedOvernight(fourth), twiceADay(fourth), pausedOverMidnight(fourth),
            daily(dayOf(2024, 3, 1), 8, "read daily at 08:00")};
}

// Whether a log holds one line a day: then only the desktop's order reads its open dates.
bool oneLineADay(const Log& k) {
    for (std::size_t i = 1; i < k.at.size(); ++i)
        if (k.at[i] / kDay == k.at[i - 1] / kDay)
            return false;
    return true;
}

// Day-first slash dates (04/03/2024 17:00, 04/03/24 17:00:00) whose fields show no order: every field 12 or below, and
// no line where the clock comes back by more than half a day while the date steps (a logger stopped overnight, read
// twice a day, a pause over midnight, read daily; dates alone with four-digit years), as stamps and as a date column
// beside a clock column. A log of several lines a day shows its order by its days: each change of date steps one day
// read day first (a month read month first), so it reads day first on every desktop, as the same log in ISO dates,
// and the time-zero box names time zero as written and the order read. Read once a day, nothing in the file tells 4
// March from 3 April: the desktop's order decides, a day-first desktop reads them as the same log in ISO dates, a
// month-first one as the ISO log with day and month changed places (3 April, 3 May, ...), times hand-computed; the date
// changes, so the time-zero box names time zero as written and then "read day first as" or "read month first as" its
// ISO reading.
TEST(ImportDateOrderTwins, OpenDayFirstDatesReadInTheDesktopsOrder) {
    const Form forms[] = {{"dd/mm/yyyy", DateOrder::DayFirst, false, true, ClockForm::HM, ""},
                          {"dd/mm/yy", DateOrder::DayFirst, true, true, ClockForm::HMS, ""}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms) {
            for (const Log& k : openKinds())
                for (const Layout layout : {Layout::Stamp, Layout::Columns})
                    twins.push_back(oneLineADay(k) ? dateTwin(w, f, k, layout, true)
                                                   : namingItsOrder(dateTwin(w, f, k, layout, false), f, k, layout));
            if (!f.twoDigitYear)
                twins.push_back(dateTwin(w, f, daily(dayOf(2024, 3, 1), 0, "daily"), Layout::DateAlone, true));
        }
    expectDatedLikeTheirTwins(twins);
}

// The same logs written month first with AM/PM, as a US logger writes them (03/04/2024 05:00 PM, 3/4/24 5:00:00 PM):
// with several lines a day they read month first on every desktop, the box naming the order read; read once a day, a
// month-first desktop reads them as the same log in ISO dates, a day-first one with day and month changed places, as
// the desktop decides where the file does not, and the time-zero box names the order and the ISO reading of the desktop
// after the text.
TEST(ImportDateOrderTwins, OpenMonthFirstDatesWithAmPmReadInTheDesktopsOrder) {
    const Form forms[] = {{"mm/dd/yyyy hh:mm AM/PM", DateOrder::MonthFirst, false, true, ClockForm::AmPm, ""},
                          {"m/d/yy h:mm:ss AM/PM", DateOrder::MonthFirst, true, false, ClockForm::AmPmSeconds, ""}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Log& k : openKinds())
                for (const Layout layout : {Layout::Stamp, Layout::Columns})
                    twins.push_back(oneLineADay(k) ? dateTwin(w, f, k, layout, true)
                                                   : namingItsOrder(dateTwin(w, f, k, layout, false), f, k, layout));
    expectDatedLikeTheirTwins(twins);
}

// Stamps past midnight with days below 13, month first (03/09/2026 23:58:00 -> 03/10/2026 00:00:00, in four-digit and
// two-digit years and with AM/PM) and day first (09/03/2026 -> 10/03/2026), every 30 s over one midnight and hourly
// over two, as stamps and as date and clock columns: the field that steps by one where the clock passes midnight is
// the day, so the file's own order holds on every desktop, against the desktop's, as the same log in ISO dates (times
// hand-computed), and the time-zero box names time zero as written, without a reading of its own.
TEST(ImportDateOrderTwins, DatesPastMidnightKeepTheirOwnOrderOnEveryDesktop) {
    const Form forms[] = {{"mm/dd/yyyy", DateOrder::MonthFirst, false, true, ClockForm::HMS, ""},
                          {"mm/dd/yy", DateOrder::MonthFirst, true, true, ClockForm::HMS, ""},
                          {"m/d/yy AM/PM", DateOrder::MonthFirst, true, false, ClockForm::AmPmSeconds, ""},
                          {"dd/mm/yyyy", DateOrder::DayFirst, false, true, ClockForm::HMS, ""},
                          {"dd/mm/yy", DateOrder::DayFirst, true, true, ClockForm::HMS, ""}};
    Log seconds{"every 30 s past midnight", {}}, hourly{"hourly over two midnights", {}};
    for (int i = 0; i < 12; ++i)
        seconds.at.push_back(secondOf(2026, 3, 9, 23, 58, 0) + 30 * i);
    for (int i = 0; i < 30; ++i)
        hourly.at.push_back(secondOf(2026, 3, 9, 21, 0, 0) + 3600 * i);
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const Log& k : {seconds, hourly})
                for (const Layout layout : {Layout::Stamp, Layout::Columns})
                    twins.push_back(dateTwin(w, f, k, layout, false));
    expectDatedLikeTheirTwins(twins);
}

// Two-digit years written first (24/03/04 17:00 -> 24/03/05 08:00, and 26/10/05), stopped overnight, read twice a day
// and paused over midnight, as stamps and as date and clock columns: read day first the dates step a year at each
// change of date (24 March 2004, 2005, ...) in a log of several lines a day, read year first a day, so they read year
// first on every desktop, as the same log in ISO dates (times hand-computed), and the time-zero box names time zero as
// written, without a reading of its own.
TEST(ImportDateOrderTwins, TwoDigitYearsFirstReadYearFirstOnEveryDesktop) {
    const Form forms[] = {{"yy/mm/dd hh:mm", DateOrder::YearFirst, true, true, ClockForm::HM, ""},
                          {"yy/mm/dd hh:mm:ss", DateOrder::YearFirst, true, true, ClockForm::HMS, ""}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const long long day : {dayOf(2024, 3, 4), dayOf(2026, 10, 5)})
                for (const Log& k : {stoppedOvernight(day), twiceADay(day), pausedOverMidnight(day)})
                    for (const Layout layout : {Layout::Stamp, Layout::Columns})
                        twins.push_back(namedWhereAnotherReadsForward(dateTwin(w, f, k, layout, false), f, k, layout));
    expectDatedLikeTheirTwins(twins);
}

// Two-digit years first with a month and a day of one digit, as a logger writes them (24/3/4 17:00:00, 22/3/7
// 8:00:00), from a logger stopped overnight and from logs running past midnight (a pause over midnight, every 10
// minutes from 22:00, hourly over two midnights), as stamps and as date and clock columns, the days of 2022 reaching
// the 10th (22/3/10): a last field of one digit is no year, so they read year first on every desktop, as the same log
// in ISO dates (times hand-computed), and the time-zero box names time zero as written, without a reading of its own.
TEST(ImportDateOrderTwins, TwoDigitYearsFirstWithADayOfOneDigitReadYearFirstOnEveryDesktop) {
    const Form forms[] = {{"yy/m/d hh:mm:ss", DateOrder::YearFirst, true, false, ClockForm::HMS, ""},
                          {"yy/m/d h:mm:ss", DateOrder::YearFirst, true, false, ClockForm::HMSUnpadded, ""}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms)
            for (const long long day : {dayOf(2024, 3, 4), dayOf(2022, 3, 7)}) {
                Log tenMinutes{"every 10 minutes past midnight", {}}, hourly{"hourly over two midnights", {}};
                for (int i = 0; i < 18; ++i)
                    tenMinutes.at.push_back(day + 22 * 3600 + 600 * i);
                for (int i = 0; i < 30; ++i)
                    hourly.at.push_back(day + 21 * 3600 + 3600 * i);
                for (const Log& k : {stoppedOvernight(day), pausedOverMidnight(day), tenMinutes, hourly})
                    for (const Layout layout : {Layout::Stamp, Layout::Columns})
                        twins.push_back(namedWhereAnotherReadsForward(dateTwin(w, f, k, layout, false), f, k, layout));
            }
    expectDatedLikeTheirTwins(twins);
}

// Times of day without a date (17:00:00, 08:00) from a logger stopped overnight (17:50 -> 08:00), read twice a day
// (18:00 -> 06:00) and paused over midnight (20:00 -> 09:00): a time that comes back by more than an hour lies on the
// next day, so each reads as the same log with ISO dates on every line, times hand-computed. A clock put back one hour
// (11:00 -> 10:00) keeps its day, as its dated twin reads it. The time-zero box names the first time as written.
TEST(ImportDateOrderTwins, AnUndatedLogStoppedOvernightGoesOnTheNextDay) {
    const long long ninth = dayOf(2026, 3, 9);
    Log putBack{"a clock put back an hour", {}};
    for (int i = 0; i < 14; ++i)
        putBack.at.push_back(ninth + 10 * 3600 + 600 * (i < 7 ? i : i - 7));
    const Log kinds[] = {stoppedOvernight(ninth), twiceADay(ninth), pausedOverMidnight(ninth), putBack};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const ClockForm clock : {ClockForm::HMS, ClockForm::HM})
            for (const Log& k : kinds) {
                Rows file = {{"Time", "CO", "PV"}}, twin = file;
                DatedTwin t;
                for (std::size_t i = 0; i < k.at.size(); ++i) {
                    file.push_back(cellsWith({clockText(k.at[i], clock)}, int(i), w));
                    twin.push_back(cellsWith({stampOf(k.at[i], "iso")}, int(i), w));
                    if (k.name != putBack.name)
                        t.rows[0].push_back(rowOf(double(k.at[i] - k.at[0]), int(i)));
                }
                t.name = nameOf(w) + (clock == ClockForm::HM ? ", hh:mm, " : ", hh:mm:ss, ") + k.name;
                t.file = joined(file, w.separator);
                t.twins = {joined(twin, w.separator), joined(twin, w.separator)};
                t.rows[1] = t.rows[0];
                t.zero = {{isoDate(k.at[0]) + " ", ""}, {stampOf(k.at[0], "clock"), clockText(k.at[0], clock)}};
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

// How a writer quotes a file's cells: R's write.csv (strings in quotes, numbers bare, NA for a missing cell) and
// Python's csv module with QUOTE_NONNUMERIC (strings in quotes, floats as Python writes them, "" for a missing cell) or
// QUOTE_ALL (every cell in quotes).
enum class Writer { R, PythonNonNumeric, PythonAll };
const char* const kWriterNames[] = {"R's write.csv", "Python's QUOTE_NONNUMERIC", "Python's QUOTE_ALL"};
std::string stringCell(const std::string& text, Writer writer) {
    return text.empty() ? (writer == Writer::R ? "NA" : "\"\"") : quoted(text);
}
std::vector<std::string> writtenValues(int i, const Writing& w, Writer writer) {
    if (writer == Writer::R)
        return {numberText(coOf(i), w.mark), numberText(pvOf(i), w.mark)};
    const std::vector<std::string> cells = {fixedText(coOf(i), 1, w.mark), numberText(pvOf(i), w.mark)};
    return writer == Writer::PythonAll ? std::vector<std::string>{quoted(cells[0]), quoted(cells[1])} : cells;
}

// A date column written only on the first line and where the day changes, the other lines NA (R's write.csv) or ""
// (Python's QUOTE_NONNUMERIC, "." files alone: it writes no decimal comma bare), beside a quoted clock column, in ISO
// dates and day-first dates (19/03/2026), every 10 s over one midnight and hourly over two: every line lies on the day
// written last above it and every line is kept, as the same file dated on every line (times hand-computed).
TEST(ImportDateOrderTwins, ADateWrittenOnlyWhereTheDayChangesHoldsForTheLinesBelowIt) {
    struct Run {
        long long first;
        int step;
    };
    const Run runs[] = {{secondOf(2026, 3, 19, 23, 58, 0), 10}, {secondOf(2026, 3, 19, 22, 0, 0), 3600}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer::R, Writer::PythonNonNumeric})
            for (const Run& run : runs)
                for (const bool iso : {true, false}) {
                    if (writer != Writer::R && w.mark != '.')
                        continue;
                    Rows file = {{quoted("Date"), quoted("Time"), quoted("CO"), quoted("PV")}}, twin = file;
                    DatedTwin t;
                    std::string above;
                    for (int i = 0; i < 60; ++i) {
                        const long long at = run.first + run.step * static_cast<long long>(i);
                        const Civil c = civilOf(at / kDay);
                        const std::string date =
                            iso ? isoDate(at) : two(c.d) + "/" + two(c.m) + "/" + std::to_string(c.y);
                        std::vector<std::string> cells = {quoted(date), quoted(stampOf(at, "clock"))};
                        for (const std::string& value : writtenValues(i, w, writer))
                            cells.push_back(value);
                        twin.push_back(cells);
                        cells[0] = date == above ? stringCell("", writer) : quoted(date);
                        file.push_back(cells);
                        above = date;
                        t.rows[0].push_back(rowOf(double(run.step) * i, i));
                    }
                    t.name = nameOf(w) + ", " + kWriterNames[int(writer)] + (iso ? ", ISO" : ", dd/mm/yyyy") +
                             " dates every " + std::to_string(run.step) + " s";
                    t.file = joined(file, w.separator);
                    t.twins = {joined(twin, w.separator), joined(twin, w.separator)};
                    t.rows[1] = t.rows[0];
                    t.otherBoxes = t.sameReplaced = false;
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

// A log kept by hand in a date and a clock column (hh:mm) whose date is left out (an empty cell) on the two lines just
// after each midnight and written again on the next, in ISO, dotted and day-first slash dates, every 30 minutes from
// 20:00 to 06:00 and hourly over two midnights: a line whose date is left out is an undated time after the line above,
// so it reads as the same log dated on every line (times hand-computed).
TEST(ImportDateOrderTwins, ADateLeftOutAfterMidnightReadsAsDatedOnEveryLine) {
    struct Run {
        long long first;
        int step, lines;
    };
    const Run runs[] = {{secondOf(2026, 3, 19, 20, 0, 0), 1800, 21}, {secondOf(2026, 3, 19, 21, 0, 0), 3600, 30}};
    const char* const forms[] = {"ISO", "dd.mm.yyyy", "dd/mm/yyyy"};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Run& run : runs)
            for (int form = 0; form < 3; ++form) {
                Rows file = {{"Date", "Time", "CO", "PV"}}, twin = file;
                DatedTwin t;
                for (int i = 0; i < run.lines; ++i) {
                    const long long at = run.first + run.step * static_cast<long long>(i);
                    const Civil c = civilOf(at / kDay);
                    const std::string date = form == 0   ? isoDate(at)
                                             : form == 1 ? two(c.d) + "." + two(c.m) + "." + std::to_string(c.y)
                                                         : two(c.d) + "/" + two(c.m) + "/" + std::to_string(c.y);
                    const std::string clock = clockText(at, ClockForm::HM);
                    twin.push_back(cellsWith({date, clock}, i, w));
                    const bool leftOut = i > 0 && at % kDay < 2LL * run.step;
                    file.push_back(cellsWith({leftOut ? "" : date, clock}, i, w));
                    t.rows[0].push_back(rowOf(double(run.step) * i, i));
                }
                t.name = nameOf(w) + ", " + forms[form] + " dates every " + std::to_string(run.step) + " s";
                t.file = joined(file, w.separator);
                t.twins = {joined(twin, w.separator), joined(twin, w.separator)};
                t.rows[1] = t.rows[0];
                t.otherBoxes = t.sameReplaced = false;
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

// A log kept by hand in a date and a clock column (hh:mm), the date written only where the day changes and the other
// date cells left empty, NA or "", where the first reading of a new day is later on the clock than the last reading of
// the day before (14:00, then 15:00 the next day) and days are skipped, by two and by a week, in ISO, dotted
// (dd.mm.yyyy) and day-first slash dates (days above 12): a date written again is the day of the lines below it, so
// the log reads as the same log dated on every line in ISO dates, with the times worked out by hand.
TEST(ImportDateOrderTwins, AHandKeptDateWrittenWhereTheDayChangesMaySkipDays) {
    struct Entry {
        int day, hour, minute;
    };
    struct Log {
        std::string name;
        std::vector<Entry> entries;
        std::vector<double> seconds;
    };
    const Log logs[] = {{"a day skipped",
                         {{0, 7, 0}, {0, 14, 0}, {1, 15, 0}, {1, 16, 0}, {3, 16, 0}, {3, 17, 0}},
                         {0, 25200, 115200, 118800, 291600, 295200}},
                        {"a week skipped",
                         {{0, 8, 0},
                          {0, 9, 30},
                          {0, 11, 0},
                          {1, 12, 0},
                          {1, 13, 15},
                          {8, 14, 0},
                          {8, 15, 30},
                          {10, 16, 0},
                          {10, 17, 0}},
                         {0, 5400, 10800, 100800, 105300, 712800, 718200, 892800, 896400}}};
    const char* const forms[] = {"ISO", "dd.mm.yyyy", "dd/mm/yyyy"};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Log& log : logs)
            for (int form = 0; form < 3; ++form)
                for (const std::string empty : {"", "NA", "\"\""}) {
                    const long long first = form == 2 ? dayOf(2026, 3, 16) : dayOf(2026, 3, 2);
                    const auto dateWritten = [form](long long at) {
                        const Civil c = civilOf(at / kDay);
                        return form == 0   ? isoDate(at)
                               : form == 1 ? two(c.d) + "." + two(c.m) + "." + std::to_string(c.y)
                                           : two(c.d) + "/" + two(c.m) + "/" + std::to_string(c.y);
                    };
                    Rows file = {{"Date", "Time", "CO", "PV"}}, twin = file;
                    DatedTwin t;
                    for (std::size_t i = 0; i < log.entries.size(); ++i) {
                        const Entry& e = log.entries[i];
                        const long long at = first + e.day * kDay + e.hour * 3600LL + e.minute * 60LL;
                        const std::string clock = clockText(at, ClockForm::HM);
                        const bool newDay = i == 0 || e.day != log.entries[i - 1].day;
                        file.push_back(cellsWith({newDay ? dateWritten(at) : empty, clock}, int(i), w));
                        twin.push_back(cellsWith({isoDate(at), clock}, int(i), w));
                        t.rows[0].push_back(rowOf(log.seconds[i], int(i)));
                    }
                    const long long zero = first + log.entries[0].hour * 3600LL;
                    t.name = nameOf(w) + ", " + forms[form] + ", " + log.name + ", empty dates " +
                             (empty.empty() ? "left empty" : empty);
                    t.file = joined(file, w.separator);
                    t.twins = {joined(twin, w.separator), joined(twin, w.separator)};
                    t.rows[1] = t.rows[0];
                    t.zero = {{isoDate(zero), dateWritten(zero)}};
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

// A quoted note column first, three of its 60 lines holding date-like notes (12/05/99, 13/1/2003, 24/07/20) and the
// others "" (Python's QUOTE_ALL) or NA (R's write.csv), then elapsed seconds, CO and PV: a stamp in a few lines of a
// note column names nothing, so every line is kept with the seconds as its time, the notes read as 0, as the rows
// written (hand-computed). (A twin with word notes has no line that begins with a number, and so no rows.)
TEST(ImportDateOrderTwins, DateLikeNotesInAQuotedFirstColumnKeepEveryLine) {
    const int noted[] = {10, 30, 50};
    const char* const notes[] = {"12/05/99", "13/1/2003", "24/07/20"};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer::PythonAll, Writer::R}) {
            Rows file = {{quoted("Note"), quoted("Time"), quoted("CO"), quoted("PV")}};
            DatedTwin t;
            for (int i = 0; i < 60; ++i) {
                const int k = int(std::find(std::begin(noted), std::end(noted), i) - std::begin(noted));
                const std::string seconds = std::to_string(10 * i);
                std::vector<std::string> cells = {stringCell(k < 3 ? notes[k] : "", writer),
                                                  writer == Writer::PythonAll ? quoted(seconds) : seconds};
                for (const std::string& value : writtenValues(i, w, writer))
                    cells.push_back(value);
                file.push_back(cells);
                std::vector<double> row = rowOf(10.0 * i, i);
                row.insert(row.begin(), 0.0);
                t.rows[0].push_back(row);
            }
            t.name = nameOf(w) + ", " + kWriterNames[int(writer)];
            t.file = joined(file, w.separator);
            t.twins = {t.file, t.file};
            t.rows[1] = t.rows[0];
            twins.push_back(t);
        }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
