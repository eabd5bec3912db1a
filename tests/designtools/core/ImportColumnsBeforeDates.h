// Files that write a column or more before their dates (a counter, a code, a channel), against the same file with the
// dates first and those columns moved after its last: the daily dates such files hold in four forms, the columns
// before them, and the check that reads each file on the four dated desktops as its twin. Shared by the twin tests of
// the data import's columns before the dates.
#pragma once

#include "ImportDatedLogs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor::datesafter {

using namespace datedlogs;

// Daily readings from Monday 2 March 2026 to Thursday 12 March, Saturday 7 and Sunday 8 March skipped: every field 12
// or below. The days from the first as read in the writer's order, and as read with day and month changed places
// (3 February, 3 March, 3 April, ... 3 December 2026).
inline constexpr int kDays[] = {2, 3, 4, 5, 6, 9, 10, 11, 12};
inline constexpr int kLines = int(std::size(kDays));
inline constexpr int kOwnDays[] = {0, 1, 2, 3, 4, 7, 8, 9, 10};
inline constexpr int kSwappedDays[] = {0, 28, 59, 89, 120, 212, 242, 273, 303};

// How the dates are written, and the order they are written in where their cells show none (the desktop's order reads
// them; none: every desktop reads them alike).
struct DateForm {
    std::string name;
    std::string (*text)(int day);
    std::optional<DateOrder> open;
};
inline const DateForm kForms[] = {
    {"ISO dates", [](int d) { return "2026-03-" + two(d); }, std::nullopt},
    {"dd.mm.yyyy dates", [](int d) { return two(d) + ".03.2026"; }, std::nullopt},
    {"dd/mm/yyyy dates", [](int d) { return two(d) + "/03/2026"; }, DateOrder::DayFirst},
    {"mm/dd/yyyy dates", [](int d) { return "03/" + two(d) + "/2026"; }, DateOrder::MonthFirst}};

// Whether a desktop reading in the given order (0 day first, 1 month first) reads the form's dates with day and month
// changed places, the seconds of line i from the first so read, and the order the time-zero box names.
inline bool swapped(const DateForm& f, std::size_t order) {
    return f.open && *f.open != (order == 0 ? DateOrder::DayFirst : DateOrder::MonthFirst);
}
inline double secondsOf(const DateForm& f, std::size_t order, int i) {
    return double(swapped(f, order) ? kSwappedDays[i] : kOwnDays[i]) * double(kDay);
}
inline std::string readAsOf(const DateForm& f, std::size_t order) {
    if (!f.open)
        return {};
    return std::string(order == 0 ? "day first as " : "month first as ") +
           (swapped(f, order) ? "2026-02-03" : "2026-03-02") + " 00:00:00";
}

// A file with columns before its dates, against the same file with the dates first and those columns moved after its
// last: the twin's rows on a day-first and a month-first desktop, and the order its time-zero box names (empty: none).
struct MovedTwin {
    std::string name, file, twin;
    std::size_t before; // the columns before the dates
    std::array<std::vector<std::vector<double>>, 2> rows;
    std::array<std::string, 2> readAs;
    // The file holds lines the twin lacks, which the paste writes as the grid takes every line: the twin's pasted rows
    // are among the file's, and the paste's other boxes (which count the rows) are left out.
    bool pasteKeepsLines = false;
};

// Whether a time-zero box names the order read as given ("..., read day first as 2026-03-02 00:00:00)."), or no order.
inline bool namesTheOrder(const std::string& box, const std::string& readAs) {
    if (readAs.empty())
        return box.find(", read ") == std::string::npos;
    const std::string tail = ", read " + readAs + ").";
    return box.size() >= tail.size() && box.compare(box.size() - tail.size(), tail.size(), tail) == 0;
}

// Each file on the four dated desktops: its import and paste, each row's first values moved to its end, are the twin's
// (rows, refusal, values replaced); the dates' column takes the Time label and the others the default labels beside a
// later time column; the time-zero boxes (time zero as written, the order read) and the other boxes are the twin's; the
// twin, its dates first, reads as its rows with the default labels and one time-zero box that names the order as given.
inline void expectReadAsTheDatesFirst(const std::vector<MovedTwin>& twins) {
    const char* const aspects[] = {"the import",        "the paste",       "the labels",
                                   "the time-zero box", "the other boxes", "the twin as written"};
    int counts[std::size(aspects)] = {};
    std::vector<std::string> failures;
    const auto moved = [](std::vector<std::vector<double>> rows, std::size_t before) {
        for (std::vector<double>& row : rows)
            std::rotate(row.begin(), row.begin() + std::ptrdiff_t(std::min(before, row.size())), row.end());
        return rows;
    };
    for (const MovedTwin& t : twins)
        for (const StringProcessor::NumberLocale& locale : datedDesktops()) {
            const std::size_t order = locale.dates == DateOrder::DayFirst ? 0 : 1;
            const WholeReading file = wholeReadingOf(t.file, locale), twin = wholeReadingOf(t.twin, locale);
            const int time = int(t.before) + 1;
            const std::array<int, 3> labels = {time, 1, time <= 2 ? 3 : 2}, twinLabels = {1, 2, 3};
            const auto fileImport = timeZeroBoxes(file.importBoxes), twinImport = timeZeroBoxes(twin.importBoxes);
            const auto filePaste = timeZeroBoxes(file.pasteBoxes), twinPaste = timeZeroBoxes(twin.pasteBoxes);
            const bool differs[std::size(aspects)] = {
                file.refused != twin.refused ||
                    !nearRows(moved(file.values.imported, t.before), twin.values.imported, 1e-6) ||
                    file.values.replaced != twin.values.replaced,
                t.pasteKeepsLines ? !pastedAmong(moved(file.values.pasted, t.before), twin.values.pasted)
                                  : !nearRows(moved(file.values.pasted, t.before), twin.values.pasted, 1e-6),
                file.labels != labels,
                fileImport.first != twinImport.first || filePaste.first != twinPaste.first,
                fileImport.second != twinImport.second || (!t.pasteKeepsLines && filePaste.second != twinPaste.second),
                twin.refused || twin.labels != twinLabels || !nearRows(twin.values.imported, t.rows[order], 1e-6) ||
                    twinImport.first.size() != 1 || !namesTheOrder(twinImport.first[0], t.readAs[order])};
            std::string failure;
            for (std::size_t k = 0; k < std::size(aspects); ++k)
                if (differs[k]) {
                    ++counts[k];
                    failure += std::string(failure.empty() ? ": " : ", ") + aspects[k];
                }
            if (failure.empty())
                continue;
            failure += " (labels " + std::to_string(file.labels[0]) + "," + std::to_string(file.labels[1]) + "," +
                       std::to_string(file.labels[2]) + ", " + std::to_string(file.values.imported.size()) + " rows, " +
                       std::to_string(file.values.replaced) + " values replaced; box: " +
                       (fileImport.first.empty() ? std::string("none") : fileImport.first[0]) + ")";
            failures.push_back(t.name + " with " + desktopName(locale) + failure);
        }
    expectNoFailures(failures, aspects, counts, twins.size() * datedDesktops().size());
}

// What stands before the dates: its heading names (the file's, and the twin's after PV), whether the file has a
// heading line, its values on line i and how many decimals they are written with; where the dates are the last column,
// no CO and PV follow them (the lead holds the file's values).
struct Lead {
    std::string name;
    std::vector<std::string> names, movedNames;
    bool headingLine;
    std::function<std::vector<double>(int i)> values;
    int decimals = 0;
    bool datesLast = false;
};

// The dates of a file's lines as written, the seconds of each from the first as a day-first and a month-first desktop
// reads them, and the order the time-zero box names on each (empty: none); the dates of the weekend's lines, which a
// file of working days may write between its fifth and sixth line.
struct DatedLines {
    std::string name;
    std::vector<std::string> text;
    std::array<std::vector<double>, 2> seconds;
    std::array<std::string, 2> readAs;
    std::vector<std::string> weekend;
};

// The daily dates in a form, line n on the day kDays[days[n]] (each day once where no days are given), the seconds
// hand-computed.
inline DatedLines dailyDates(const DateForm& f, std::vector<int> days = {}) {
    if (days.empty())
        for (int i = 0; i < kLines; ++i)
            days.push_back(i);
    DatedLines d{f.name, {}, {}, {readAsOf(f, 0), readAsOf(f, 1)}, {f.text(7), f.text(8)}};
    for (const int day : days) {
        d.text.push_back(f.text(kDays[day]));
        for (std::size_t o = 0; o < 2; ++o)
            d.seconds[o].push_back(secondsOf(f, o, day));
    }
    return d;
}

// The dates after the lead (ID,Date,CO,PV over 1,02/03/2026,50.0,30.13), against the same file with the lead after PV
// (Date,CO,PV,ID over 02/03/2026,50.0,30.13,1); where the dates are last (CO,PV,Date), the twin's dates stand first
// (Date,CO,PV). Where the weekend's mark is given, the file also holds the weekend's lines, the lead counting on over
// them and CO and PV left empty or missing ("", NA), lines that the twin lacks.
inline MovedTwin leadTwin(const Writing& w, const Lead& lead, const DatedLines& dates, const char* weekend = nullptr) {
    const std::vector<std::string> dated =
        lead.datesLast ? std::vector<std::string>{"Date"} : std::vector<std::string>{"Date", "CO", "PV"};
    Rows file, twin;
    if (lead.headingLine) {
        file.push_back(lead.names);
        file.back().insert(file.back().end(), dated.begin(), dated.end());
        twin.push_back(dated);
        twin.back().insert(twin.back().end(), lead.movedNames.begin(), lead.movedNames.end());
    }
    MovedTwin t;
    t.name = nameOf(w) + ", " + dates.name + " after " + lead.name +
             (weekend ? std::string(", the weekend's values \"") + weekend + "\"" : "");
    t.before = lead.names.size();
    t.pasteKeepsLines = weekend != nullptr;
    const auto cellsOf = [&](int n) {
        std::vector<std::string> cells;
        for (const double v : lead.values(n))
            cells.push_back(fixedText(v, lead.decimals, w.mark));
        return cells;
    };
    for (int i = 0; i < int(dates.text.size()); ++i) {
        const int n = weekend && i >= 5 ? i + int(dates.weekend.size()) : i; // the lead's count on the line
        for (int k = 0; weekend && i == 5 && k < int(dates.weekend.size()); ++k) {
            file.push_back(cellsOf(i + k));
            file.back().insert(file.back().end(), {dates.weekend[std::size_t(k)], weekend, weekend});
        }
        const std::vector<std::string> leadCells = cellsOf(n);
        const std::vector<std::string> cells = lead.datesLast ? std::vector<std::string>{dates.text[std::size_t(i)]}
                                                              : cellsWith({dates.text[std::size_t(i)]}, i, w);
        file.push_back(leadCells);
        file.back().insert(file.back().end(), cells.begin(), cells.end());
        twin.push_back(cells);
        twin.back().insert(twin.back().end(), leadCells.begin(), leadCells.end());
        for (std::size_t o = 0; o < 2; ++o) {
            const double seconds = dates.seconds[o][std::size_t(i)];
            std::vector<double> row = lead.datesLast ? std::vector<double>{seconds} : rowOf(seconds, i);
            for (const double v : lead.values(n))
                row.push_back(v);
            t.rows[o].push_back(row);
        }
    }
    t.file = joined(file, w.separator);
    t.twin = joined(twin, w.separator);
    t.readAs = dates.readAs;
    return t;
}
inline MovedTwin leadTwin(const Writing& w, const Lead& lead, const DateForm& f, const char* weekend = nullptr) {
    return leadTwin(w, lead, dailyDates(f), weekend);
}

} // namespace corvane::FilePreProcessor::datesafter
