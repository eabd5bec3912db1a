// Logs written in slash dates, as loggers and writers put them down (their fields' order, two-digit or four-digit
// years, a clock with seconds or AM/PM, a zone's name after the stamp), and the twin of each: the same log in ISO dates
// as each of the four dated desktops must read it, with the seconds from its first line worked out by hand. Shared by
// the twin tests of the data import's dates.
#pragma once

#include "ImportTwins.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace corvane::FilePreProcessor::datedlogs {

using namespace importtwins;
using StringProcessor::DateOrder;

inline std::vector<std::string> cellsWith(std::vector<std::string> first, int i, const Writing& w) {
    first.push_back(fixedText(coOf(i), 1, w.mark));
    first.push_back(fixedText(pvOf(i), 2, w.mark));
    return first;
}
inline std::vector<double> rowOf(double time, int i) { return {time, coOf(i), pvOf(i)}; }

// How a file writes its clock: hh:mm, h:mm, hh:mm:ss, h:mm:ss, hh:mm AM/PM, h:mm:ss AM/PM, h:mm AM/PM.
enum class ClockForm { HM, HMUnpadded, HMS, HMSUnpadded, AmPm, AmPmSeconds, AmPmUnpadded };
inline std::string clockText(long long t, ClockForm form) {
    const int s = int(t % kDay), h = s / 3600, h12 = h % 12 == 0 ? 12 : h % 12;
    const std::string half = h < 12 ? " AM" : " PM";
    switch (form) {
    case ClockForm::HM:
        return two(h) + ":" + two(s / 60 % 60);
    case ClockForm::HMUnpadded:
        return std::to_string(h) + ":" + two(s / 60 % 60);
    case ClockForm::HMS:
        return two(h) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
    case ClockForm::HMSUnpadded:
        return std::to_string(h) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
    case ClockForm::AmPm:
        return two(h12) + ":" + two(s / 60 % 60) + half;
    case ClockForm::AmPmSeconds:
        return std::to_string(h12) + ":" + two(s / 60 % 60) + ":" + two(s % 60) + half;
    case ClockForm::AmPmUnpadded:
        return std::to_string(h12) + ":" + two(s / 60 % 60) + half;
    }
    return {};
}

// A slash date as a file writes it: its fields' order, a two-digit year or four, fields padded to two digits or not;
// its clock, and the words after the clock (" EDT": a zone's name, which the reading does not apply as an offset).
struct Form {
    std::string name;
    DateOrder order;
    bool twoDigitYear, padded;
    ClockForm clock;
    std::string zone;
};
inline std::string dateText(long long t, const Form& f) {
    const Civil c = civilOf(t / kDay);
    const auto field = [&](int v) { return f.padded ? two(v) : std::to_string(v); };
    const std::string year = f.twoDigitYear ? two(c.y % 100) : std::to_string(c.y);
    if (f.order == DateOrder::YearFirst)
        return year + "/" + field(c.m) + "/" + field(c.d);
    return f.order == DateOrder::DayFirst ? field(c.d) + "/" + field(c.m) + "/" + year
                                          : field(c.m) + "/" + field(c.d) + "/" + year;
}

// The second a line written in the form's order is read at in another: day and month change places.
inline long long readIn(long long t, DateOrder written, DateOrder reading) {
    if (written == DateOrder::YearFirst || written == reading)
        return t;
    const Civil c = civilOf(t / kDay);
    return secondOf(c.y, c.d, c.m, 0, 0, 0) + t % kDay;
}

inline std::string isoDate(long long t) { return stampOf(t, "iso").substr(0, 10); }

// The seconds of a log's lines.
struct Log {
    std::string name;
    std::vector<long long> at;
};
inline long long dayOf(int y, int m, int d) { return secondOf(y, m, d, 0, 0, 0); }
// Every 10 minutes over the given sessions, each a day after the first and an hour: a logger that runs from 17:00 to
// 17:50, then from 08:00 to 08:50 the next day, and so on (the clock comes back 9 h 50 min, less than half a day).
inline Log sessions(const std::string& name, long long day, const std::vector<std::pair<int, int>>& runs) {
    Log k{name, {}};
    for (const auto& [days, hour] : runs)
        for (int n = 0; n < 6; ++n)
            k.at.push_back(day + days * kDay + hour * 3600 + 600 * n);
    return k;
}
// Stopped overnight three times: 17:00, then 08:00 and 17:00 the next days.
inline Log stoppedOvernight(long long day) {
    return sessions("a logger stopped overnight", day, {{0, 17}, {1, 8}, {1, 17}, {2, 8}, {2, 17}, {3, 8}});
}
// Stopped over one night only: 17:00 to 17:50, then 08:00 to 08:50 the next day.
inline Log stoppedOneNight(long long day) {
    return sessions("a logger stopped over one night", day, {{0, 17}, {1, 8}});
}
// At 18:00 and 06:00 over four nights (the clock comes back exactly half a day).
inline Log twiceADay(long long day) {
    Log k{"read twice a day", {}};
    for (int n = 0; n < 8; ++n)
        k.at.push_back(day + (n + 1) / 2 * kDay + (n % 2 ? 6 : 18) * 3600);
    return k;
}
// Every 30 minutes from 18:00 to 20:00, from 09:00 to 20:00 the next day and from 09:00 to 10:00 the day after: a pause
// over midnight where the clock comes back 11 hours.
inline Log pausedOverMidnight(long long day) {
    Log k{"a pause over midnight", {}};
    const int runs[][3] = {{0, 18 * 2, 20 * 2}, {1, 9 * 2, 20 * 2}, {2, 9 * 2, 10 * 2}};
    for (const auto& r : runs)
        for (int half = r[1]; half <= r[2]; ++half)
            k.at.push_back(day + r[0] * kDay + half * 1800LL);
    return k;
}
// Five lines a day (08:00 to 16:00, the clock coming back eight hours where the date changes) on the given days.
inline Log workdays(const std::string& name, const std::vector<long long>& days) {
    Log k{name, {}};
    for (const long long day : days)
        for (int hour = 8; hour <= 16; hour += 2)
            k.at.push_back(day + hour * 3600LL);
    return k;
}
// Daily at the given hour, ten days from the first.
inline Log daily(long long day, int hour, const std::string& name) {
    Log k{name, {}};
    for (int n = 0; n < 10; ++n)
        k.at.push_back(day + n * kDay + hour * 3600LL);
    return k;
}
// From the given step on, every step from the first.
inline Log every(const std::string& name, long long first, int step, int lines) {
    Log k{name, {}};
    for (int i = 0; i < lines; ++i)
        k.at.push_back(first + step * static_cast<long long>(i));
    return k;
}

// Two runs of six lines every 10 minutes from 08:00, on the given days of 2026 (month, day).
inline Log twoRuns(const std::string& name, std::pair<int, int> first, std::pair<int, int> second) {
    Log k{name, {}};
    for (const auto& [month, day] : {first, second})
        for (int n = 0; n < 6; ++n)
            k.at.push_back(dayOf(2026, month, day) + 8 * 3600 + 600 * n);
    return k;
}

// Where a file writes its time: a stamp (date and clock in one cell), a date column and a clock column, a date alone.
enum class Layout { Stamp, Columns, DateAlone };

// A log's lines written in a form and layout, against the same log in ISO dates (yyyy-mm-dd hh:mm:ss, no zone's name)
// as each desktop must read it: where the desktop decides, in its own order (day and month change places on the
// desktop whose order the file is not written in), and the time-zero box names the order and the ISO reading after the
// text as written; else in the order the file is written in, on every desktop, and the box names the text alone. The
// twin's rows are the seconds from its first line, hand-computed.
inline DatedTwin dateTwin(const Writing& w, const Form& f, const Log& k, Layout layout, bool desktopDecides) {
    const std::vector<std::string> heading = layout == Layout::Stamp ? std::vector<std::string>{"Time", "CO", "PV"}
                                             : layout == Layout::Columns
                                                 ? std::vector<std::string>{"Date", "Time", "CO", "PV"}
                                                 : std::vector<std::string>{"Date", "CO", "PV"};
    const auto cells = [&](const std::string& date, const std::string& clock) {
        return layout == Layout::Stamp     ? std::vector<std::string>{date + " " + clock}
               : layout == Layout::Columns ? std::vector<std::string>{date, clock}
                                           : std::vector<std::string>{date};
    };
    Rows file = {heading};
    for (std::size_t i = 0; i < k.at.size(); ++i)
        file.push_back(cellsWith(cells(dateText(k.at[i], f), clockText(k.at[i], f.clock) + f.zone), int(i), w));
    DatedTwin t;
    const std::string layoutName = layout == Layout::Stamp     ? " stamps"
                                   : layout == Layout::Columns ? " dates and clocks apart"
                                                               : " dates alone";
    t.name = nameOf(w) + ", " + f.name + layoutName + ", " + k.name;
    t.file = joined(file, w.separator);
    const DateOrder orders[] = {DateOrder::DayFirst, DateOrder::MonthFirst};
    for (std::size_t o = 0; o < 2; ++o) {
        const auto read = [&](long long at) { return desktopDecides ? readIn(at, f.order, orders[o]) : at; };
        Rows twin = {heading};
        for (std::size_t i = 0; i < k.at.size(); ++i) {
            const long long at = read(k.at[i]);
            twin.push_back(cellsWith(cells(isoDate(at), stampOf(at, "clock")), int(i), w));
            t.rows[o].push_back(rowOf(double(at - read(k.at[0])), int(i)));
        }
        t.twins[o] = joined(twin, w.separator);
        const long long zero = read(k.at[0]);
        if (desktopDecides)
            t.readAs[o] = std::string(o == 0 ? "day first as " : "month first as ") +
                          (layout == Layout::DateAlone ? isoDate(zero) + " 00:00:00" : stampOf(zero, "iso"));
    }
    // Time zero as each twin writes it (its date, then its clock), and as the file does (without the zone's name).
    const long long first = k.at[0];
    for (const DateOrder order : orders)
        t.zero.push_back({isoDate(desktopDecides ? readIn(first, f.order, order) : first), dateText(first, f)});
    t.zero.push_back({stampOf(first, "clock"), clockText(first, f.clock)});
    return t;
}

// A twin read in the file's own order whose time-zero box names that order and time zero read in it: another order
// also reads every change of its dates forward (day after day with every field 12 or below reads as the same day of
// each month the other way; a two-digit year first reads as a day or month first), so the box says which one it took.
inline DatedTwin namingItsOrder(DatedTwin t, const Form& f, const Log& k, Layout layout) {
    const std::string readAs = std::string(f.order == DateOrder::DayFirst    ? "day first as "
                                           : f.order == DateOrder::YearFirst ? "year first as "
                                                                             : "month first as ") +
                               (layout == Layout::DateAlone ? isoDate(k.at[0]) + " 00:00:00" : stampOf(k.at[0], "iso"));
    t.readAs = {readAs, readAs};
    return t;
}

// The day a line's date, written in the form, reads as in an order (none where it reads as no date): its fields as
// written, taken in that order, a two-digit year as 1930-2029.
inline std::optional<long long> dayReadIn(long long at, const Form& f, DateOrder order) {
    const Civil c = civilOf(at / kDay);
    const int year = f.twoDigitYear ? c.y % 100 : c.y;
    const std::array<int, 3> written = f.order == DateOrder::YearFirst  ? std::array<int, 3>{year, c.m, c.d}
                                       : f.order == DateOrder::DayFirst ? std::array<int, 3>{c.d, c.m, year}
                                                                        : std::array<int, 3>{c.m, c.d, year};
    int y = written[2], m = written[0], d = written[1];
    if (order == DateOrder::DayFirst)
        std::swap(m, d);
    else if (order == DateOrder::YearFirst)
        std::tie(y, m, d) = std::tuple(written[0], written[1], written[2]);
    // (Read year first, a four-digit year last is no date; a day or a month read as a year has two digits. A day of one
    // digit last is no year: such a date reads year first only.)
    if ((order == DateOrder::YearFirst && !f.twoDigitYear && f.order != DateOrder::YearFirst) ||
        (order != DateOrder::YearFirst && f.order == DateOrder::YearFirst && !f.padded && c.d < 10))
        return std::nullopt;
    y = y < 100 ? (y < 30 ? 2000 + y : 1900 + y) : y;
    if (m < 1 || m > 12 || d < 1)
        return std::nullopt;
    const long long day = dayOf(y, m, d) / kDay;
    const Civil back = civilOf(day);
    return back.m == m && back.d == d ? std::optional(day) : std::nullopt;
}

// The twin with the time-zero box naming the order read where the log's date changes and another order also reads
// every change forward, unless the clock beside the dates comes back by more than half a day where the date changes
// (there the day it steps decides, and the box names nothing).
inline DatedTwin namedWhereAnotherReadsForward(DatedTwin t, const Form& f, const Log& k, Layout layout) {
    bool midnight = false, another = false, changes = false;
    for (std::size_t i = 1; i < k.at.size(); ++i) {
        const bool change = k.at[i] / kDay != k.at[i - 1] / kDay;
        changes = changes || change;
        midnight =
            midnight || (change && layout != Layout::DateAlone && k.at[i - 1] % kDay - k.at[i] % kDay > kDay / 2);
    }
    for (const DateOrder order : {DateOrder::MonthFirst, DateOrder::DayFirst, DateOrder::YearFirst}) {
        bool forward = order != f.order;
        for (std::size_t i = 0; forward && i < k.at.size(); ++i) {
            const auto day = dayReadIn(k.at[i], f, order);
            forward =
                day && (i == 0 || k.at[i] / kDay == k.at[i - 1] / kDay || *day > *dayReadIn(k.at[i - 1], f, order));
        }
        another = another || forward;
    }
    return changes && !midnight && another ? namingItsOrder(std::move(t), f, k, layout) : t;
}

// A note column after the time (between it and CO) or after PV, against the same file with "ok" for each note: the same
// import, paste, default labels and boxes, and the twin as the rows written (the note a 0). The line `missing` (none
// where negative) leaves its CO and PV empty, its time and note written: it holds no sample in either.
inline DatedTwin noteColumnTwin(const std::string& name, const Writing& w, int lines, bool afterTheTime,
                                const std::function<std::string(int)>& time, const std::function<double(int)>& seconds,
                                const std::function<std::string(int)>& note, int missing = -1) {
    const auto place = [&](std::vector<std::string> cells, const std::string& cell) {
        cells.insert(afterTheTime ? cells.begin() + 1 : cells.end(), cell);
        return cells;
    };
    Rows file = {place({"Time", "CO", "PV"}, "Date")}, twin = file;
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < lines; ++i) {
        const std::vector<std::string> cells =
            i == missing ? std::vector<std::string>{time(i), "", ""} : cellsWith({time(i)}, i, w);
        file.push_back(place(cells, note(i)));
        twin.push_back(place(cells, "ok"));
        if (i == missing)
            continue;
        std::vector<double> row = rowOf(seconds(i), i);
        row.insert(afterTheTime ? row.begin() + 1 : row.end(), 0.0);
        rows.push_back(row);
    }
    return twinOf(name, joined(file, w.separator), joined(twin, w.separator), rows);
}

} // namespace corvane::FilePreProcessor::datedlogs
