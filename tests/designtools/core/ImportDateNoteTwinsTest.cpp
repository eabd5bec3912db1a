// Twins of the data import and the paste for a column of dates without a clock that stands after the time: a run's
// date (03/09/26 month first, 09/03/26 and 09/03/2026 day first), a lot code shaped like a date (24/03/01) and a part
// code (4/12/07), the same on every line, repeated over several lines or changing on every line, after elapsed
// seconds, clock times or ISO stamps. The time is the column that rises first, so such a column is a note (after
// seconds only where they show runs or finer steps than the dates): it holds no value, takes no label and leaves the
// time and the default labels where they were, as the same file with the word "ok" in its place. Dates alone first
// (daily readings) stay the time, with such a code after them too. Read on four desktops (English and German, each
// reading open dates day first and month first), in ",", ";" and TAB, with hand-computed rows.
#include "ImportDatedLogs.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace datedlogs;

// A date-shaped note: its text for the n-th value (a run's date n days after 9 March 2026, a code counted on by n).
struct DateNote {
    std::string name;
    std::string (*text)(int n);
};
const DateNote kNotes[] = {
    {"m/d/yy dates", [](int n) { return stampOf(secondOf(2026, 3, 9 + n, 0, 0, 0), "mdy2").substr(0, 8); }},
    {"dd/mm/yy dates", [](int n) { return stampOf(secondOf(2026, 3, 9 + n, 0, 0, 0), "dmy2").substr(0, 8); }},
    {"dd/mm/yyyy dates", [](int n) { return stampOf(secondOf(2026, 3, 9 + n, 0, 0, 0), "dmy").substr(0, 10); }},
    {"a lot code 24/03/01", [](int n) { return "24/03/" + two(1 + n); }},
    {"a part code 4/12/07", [](int n) { return "4/12/" + two(7 + n); }}};

// How the note goes on: its value for line i.
struct Repeat {
    std::string name;
    int (*n)(int i);
};
const Repeat kRepeats[] = {{"the same on every line", [](int) { return 0; }},
                           {"repeated over eight lines", [](int i) { return i / 8; }},
                           {"changing on every line", [](int i) { return i; }}};

// The time first: elapsed seconds every 10 s, clock times every 10 minutes from 08:00:00 past noon, ISO stamps as
// often, elapsed seconds in two runs (the second appended from 0 s); its cell in line i.
enum class Time { Seconds, Clock, Stamps, Runs };
const char* const kTimeNames[] = {"seconds", "clock times", "ISO stamps", "seconds in two runs"};
std::string timeCell(Time time, int i) {
    const long long at = secondOf(2026, 3, 9, 8, 0, 0) + 600LL * i;
    return time == Time::Seconds || time == Time::Runs ? std::to_string(time == Time::Runs ? 10 * (i % 15) : 10 * i)
                                                       : stampOf(at, time == Time::Clock ? "clock" : "iso");
}
double secondsOf(Time time, int i) {
    return time == Time::Seconds ? 10.0 * i : time == Time::Runs ? 10.0 * (i % 15) : 600.0 * i;
}

// The note after the time (between it and CO) or after PV, against the same file with "ok" for each note; line 17
// misses its CO and PV.
DatedTwin noteTwin(const Writing& w, Time time, const DateNote& note, const Repeat& repeat, bool afterTheTime) {
    return noteColumnTwin(
        nameOf(w) + ", " + note.name + " " + repeat.name + (afterTheTime ? " after the " : " after PV, ") +
            kTimeNames[int(time)],
        w, 30, afterTheTime, [&](int i) { return timeCell(time, i); }, [&](int i) { return secondsOf(time, i); },
        [&](int i) { return note.text(repeat.n(i)); }, 17);
}

// After elapsed seconds, one run or two: the note after PV (Time,CO,PV,Date over 0,50.0,30.13,03/09/26) and between
// the time and CO, where the seconds show runs or finer steps than the dates: one date on every line, or dates of
// eight lines each that the seconds rise through. Dates that change on every line, or whose changes the seconds do not
// start again at half of (two runs over four dates), are the time: the file reads as the same file with the seconds
// under "Meter", a channel rising as they do.
TEST(ImportDateNoteTwins, DatesAfterTheSecondsAreANoteWhereTheSecondsShowRunsOrFinerSteps) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const DateNote& note : kNotes)
            for (const Repeat& repeat : kRepeats)
                for (const bool afterTheTime : {false, true})
                    for (const Time time : {Time::Seconds, Time::Runs}) {
                        DatedTwin t = noteTwin(w, time, note, repeat, afterTheTime);
                        if (repeat.n(9) == 9 || (repeat.n(9) == 1 && time == Time::Runs)) {
                            t.twins.fill("Meter" + t.file.substr(std::string("Time").size()));
                            t.rows = {};
                        }
                        twins.push_back(t);
                    }
    expectDatedLikeTheirTwins(twins);
}

// After clock times past noon (08:00:00,50.0,30.13,03/09/26) and after ISO stamps, the note after PV.
TEST(ImportDateNoteTwins, DatesAfterAClockOrStampsAreANote) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Time time : {Time::Clock, Time::Stamps})
            for (const DateNote& note : kNotes)
                for (const Repeat& repeat : kRepeats)
                    twins.push_back(noteTwin(w, time, note, repeat, false));
    expectDatedLikeTheirTwins(twins);
}

// The file with a column more after its last: the heading's name, then each line's cell.
std::string withColumn(const std::string& text, char separator, const std::string& name,
                       const std::function<std::string(int)>& cell) {
    std::string out;
    int line = -1;
    for (std::size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2, ++line)
        out += text.substr(from, end - from) + separator + (line < 0 ? name : cell(line)) + "\r\n";
    return out;
}

// Daily dates alone first (01/03/24, 02/03/24, ... day first; 03/01/24 month first; 01/03/2024), alone or with a lot
// code after PV (24/03/01 on every line, or counted on each line): the dates are the time, read in the desktop's order
// as their ISO twin (2024-03-01, ...) and named in the time-zero box, and the code is a note, as "ok".
TEST(ImportDateNoteTwins, DatesAloneFirstStayTheTime) {
    const Form forms[] = {{"dd/mm/yy", DateOrder::DayFirst, true, true, ClockForm::HM, ""},
                          {"mm/dd/yy", DateOrder::MonthFirst, true, true, ClockForm::HM, ""},
                          {"dd/mm/yyyy", DateOrder::DayFirst, false, true, ClockForm::HM, ""}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Form& f : forms) {
            const DatedTwin alone = dateTwin(w, f, daily(dayOf(2024, 3, 1), 0, "daily"), Layout::DateAlone, true);
            twins.push_back(alone);
            for (const Repeat& repeat : {kRepeats[0], kRepeats[2]}) {
                DatedTwin t = alone;
                t.name += ", a lot code after PV " + repeat.name;
                t.file = withColumn(alone.file, w.separator, "Lot", [&](int i) { return kNotes[3].text(repeat.n(i)); });
                for (std::size_t o = 0; o < 2; ++o) {
                    t.twins[o] = withColumn(alone.twins[o], w.separator, "Lot", [](int) { return "ok"; });
                    for (std::vector<double>& row : t.rows[o])
                        row.push_back(0.0);
                }
                twins.push_back(t);
            }
        }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
