// Twins of the data import and the paste for the rows of a file that writes a name or a counter first: pandas' index,
// R's row names and a whole-second time in quotes beside a channel that rises, with a value or a channel missing; R's
// write.table with rows of missing values, its heading a cell short over the data alone or over a date and a time; an
// unread clock just before midnight; a date-like note after the seconds; a counter headed "#", "No." or "Nr." over rows
// of missing values. Each against the same file with zeros for the missing values, written by write.csv, without the
// row or with a plain word note, in ",", ";" and TAB (where the writer allows), read on four desktops (English and
// German, each reading open dates day first and month first).
#include "ImportTwins.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

// How a writer puts down a table with a name or a time first: pandas' to_csv() with its index (",PV,CO" over
// "0,30.12,50.0", a missing value an empty cell), R's write.csv with row names ("","PV","CO" over "1",30.12,50, a
// missing value NA) and Python's csv module with QUOTE_ALL under a time in whole seconds from 1 ("Time","Temp","Flow"
// over "1","26.0","3.1", a missing value "").
enum class Writer { Pandas, R, PythonAll };
const char* const kWriterNames[] = {"pandas' index", "R's row names", "Python's QUOTE_ALL seconds"};

// A channel that rises: a PV with its noise, a set point ramped half a unit a line, a totaliser.
struct Rising {
    std::string name;
    double (*value)(int);
};
const Rising kRising[] = {{"PV", [](int i) { return 30.0 + 0.2 * i + kNoise[i % 17] / 200.0; }},
                          {"SP", [](int i) { return 20.0 + 0.5 * i; }},
                          {"Total", [](int i) { return 1000.0 + 3.0 * i + 0.1 * (i % 3); }}};

// pandas', R's and Python's files with a rising channel and another (CO, or Flow under Python's seconds) that misses a
// value in one line, or misses it in every line: each line holds a value, so each is a sample, and a missing value is
// a value replaced by 0; the file reads as the same file with 0 written for each missing value (0.0 where the writer
// writes floats so), that many values more replaced, and the twin as the rows written (the first column the index,
// the row name or the time, hand-read). A channel missing throughout is a column of zeros, never "No rows of data".
// A channel named as one (a set point ramped evenly, a totaliser, a PV whose noise never turns it back) is no time
// right after an index or row names, however it rises: the line that misses its other value is a sample there too.
TEST(ImportRowNameTwins, AMissingValueBesideARisingChannelCostsNoRow) {
    const int lines = 40, gap = 17;
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer::Pandas, Writer::R, Writer::PythonAll})
            for (const Rising& rising : kRising)
                for (const bool throughout : {false, true}) {
                    const auto cell = [&](const std::string& text) {
                        return writer == Writer::PythonAll ? quoted(text) : text;
                    };
                    const auto number = [&](double v) {
                        const std::string text = numberText(v, w.mark);
                        const bool whole = text.find(w.mark) == std::string::npos;
                        return cell(writer != Writer::R && whole ? text + w.mark + "0" : text);
                    };
                    const std::string missing = writer == Writer::Pandas ? "" : writer == Writer::R ? "NA" : "\"\"";
                    const bool python = writer == Writer::PythonAll;
                    Rows heading = {{writer == Writer::Pandas ? ""
                                     : writer == Writer::R    ? quoted("")
                                                              : quoted("Time"),
                                     writer == Writer::Pandas
                                         ? rising.name
                                         : quoted(python && rising.name == "PV" ? "Temp" : rising.name),
                                     writer == Writer::Pandas ? "CO" : quoted(python ? "Flow" : "CO")}};
                    Rows file = heading, twin = heading;
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < lines; ++i) {
                        const int name = writer == Writer::Pandas ? i : i + 1;
                        const std::string first =
                            writer == Writer::R ? quoted(std::to_string(name)) : cell(std::to_string(name));
                        const bool gone = throughout || i == gap;
                        file.push_back({first, number(rising.value(i)), gone ? missing : number(coOf(i))});
                        twin.push_back({first, number(rising.value(i)), number(gone ? 0.0 : coOf(i))});
                        rows.push_back({double(name), rising.value(i), gone ? 0.0 : coOf(i)});
                    }
                    DatedTwin t =
                        twinOf(nameOf(w) + ", " + kWriterNames[int(writer)] + " beside a rising " + rising.name +
                                   (throughout ? ", a channel missing throughout" : ", a value missing in one line"),
                               joined(file, w.separator), joined(twin, w.separator), rows);
                    t.replacedBeyondTheTwin = throughout ? lines : 1;
                    t.otherBoxes = false;
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

// R's default write.table: blank-separated, every string in quotes, row names first under a heading a cell short
// ("CO" "PV" over "1" 50 30.12), the data alone or after a time in seconds or in clock times past midnight, with lines
// of NA in three places (two together): a line of missing values holds no sample, so the file reads as the same data
// written by write.csv (write.csv2 for a decimal comma) without those lines, the row names kept as they are, times
// hand-computed; the paste writes every line.
TEST(ImportRowNameTwins, RsWriteTableRowsOfMissingValuesHoldNoSample) {
    enum Time { None, Seconds, Clock };
    const char* const times[] = {"", " after seconds", " after clock times"};
    const int lines = 30, none[] = {4, 5, 19};
    std::vector<DatedTwin> twins;
    for (const char mark : {'.', ','})
        for (const Time time : {None, Seconds, Clock}) {
            const char csv = mark == '.' ? ',' : ';';
            Rows file = {{quoted("CO"), quoted("PV")}}, twin = {{quoted(""), quoted("CO"), quoted("PV")}};
            if (time != None) {
                file[0].insert(file[0].begin(), quoted("Time"));
                twin[0].insert(twin[0].begin() + 1, quoted("Time"));
            }
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < lines; ++i) {
                std::vector<std::string> first = {quoted(std::to_string(i + 1))};
                if (time != None)
                    first.push_back(time == Seconds
                                        ? std::to_string(10 * i)
                                        : quoted(stampOf(secondOf(2026, 3, 9, 23, 59, 0) + 10 * i, "clock")));
                std::vector<std::string> cells = first;
                if (std::find(std::begin(none), std::end(none), i) != std::end(none)) {
                    cells.insert(cells.end(), {"NA", "NA"});
                    file.push_back(cells);
                    continue;
                }
                cells.insert(cells.end(), {numberText(coOf(i), mark), numberText(pvOf(i), mark)});
                file.push_back(cells);
                twin.push_back(cells);
                rows.push_back(time == None ? std::vector<double>{i + 1.0, coOf(i), pvOf(i)}
                                            : std::vector<double>{i + 1.0, 10.0 * i, coOf(i), pvOf(i)});
            }
            DatedTwin t = twinOf(std::string("write.table") + times[time] + ", dec \"" + mark + "\"", joined(file, ' '),
                                 joined(twin, csv), rows);
            t.pasteKeepsLines = true;
            t.sameReplaced = t.otherBoxes = false;
            twins.push_back(t);
        }
    expectDatedLikeTheirTwins(twins);
}

// R's write.table with its row names and a heading a cell short over a date and a time ("Date","Time","CO","PV" over
// "1","19/03/2026","23:58:00",50,30.13), parted by ",", by ";" with decimal commas, by TAB and by a blank, its dates
// ISO or day first (19/03/2026), every 10 s over midnight, with CO and PV NA in three lines (two together): the first
// cell names the row and the date and the time make the time, and a line of missing values holds no sample, so the file
// reads as the same data written by write.csv (write.csv2 for a decimal comma) in ISO dates under a full heading and
// without those lines, the row names kept as they are, times hand-computed; the paste writes every line.
TEST(ImportRowNameTwins, RsRowNamesUnderAHeadingACellShortOverADateAndATime) {
    const int lines = 30, none[] = {4, 5, 19};
    const Writing writings[] = {{',', '.'}, {';', ','}, {'\t', '.'}, {' ', '.'}};
    const long long first = secondOf(2026, 3, 19, 23, 58, 0);
    const auto isoDate = [](long long at) { return stampOf(at, "iso").substr(0, 10); };
    const auto dayFirst = [](long long at) { return stampOf(at, "dmy").substr(0, 10); };
    std::vector<DatedTwin> twins;
    for (const Writing& w : writings)
        for (const bool iso : {true, false}) {
            Rows file = {{quoted("Date"), quoted("Time"), quoted("CO"), quoted("PV")}},
                 twin = {{quoted(""), quoted("Date"), quoted("Time"), quoted("CO"), quoted("PV")}};
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < lines; ++i) {
                const long long at = first + 10 * i;
                const std::string name = quoted(std::to_string(i + 1)), clock = quoted(stampOf(at, "clock"));
                const std::string date = quoted(iso ? isoDate(at) : dayFirst(at));
                if (std::find(std::begin(none), std::end(none), i) != std::end(none)) {
                    file.push_back({name, date, clock, "NA", "NA"});
                    continue;
                }
                const std::string co = numberText(coOf(i), w.mark), pv = numberText(pvOf(i), w.mark);
                file.push_back({name, date, clock, co, pv});
                twin.push_back({name, quoted(isoDate(at)), clock, co, pv});
                rows.push_back({i + 1.0, 10.0 * i, coOf(i), pvOf(i)});
            }
            DatedTwin t = twinOf(std::string("write.table, sep \"") +
                                     (w.separator == '\t' ? "\\t" : std::string(1, w.separator)) + "\", dec \"" +
                                     w.mark + "\", " + (iso ? "ISO dates" : "dd/mm/yyyy dates"),
                                 joined(file, w.separator), joined(twin, w.mark == '.' ? ',' : ';'), rows);
            if (!iso)
                t.zero = {{isoDate(first), dayFirst(first)}};
            t.pasteKeepsLines = true;
            t.sameReplaced = t.otherBoxes = false;
            twins.push_back(t);
        }
    expectDatedLikeTheirTwins(twins);
}

// An Arduino's clock that leaves its seconds unpadded ("23:59:2", no time) on the last line before midnight, the lines
// after it padded past midnight (00:00:02), in a log of every minute from 23:50 and in logs that started more than
// half a day before midnight (every 10 minutes from 10:09, every 15 minutes from 09:14): that line's time is a value
// replaced by 0, and the stamps after it continue from the last stamp read, on the next day, never at negative times:
// the file reads as the rows written, times hand-computed.
TEST(ImportRowNameTwins, StampsAfterAnUnreadClockBeforeMidnightGoOnTheNextDay) {
    struct Run {
        long long first;
        int step, lines;
    };
    const Run runs[] = {{secondOf(2026, 3, 9, 23, 50, 2), 60, 21},
                        {secondOf(2026, 3, 9, 10, 9, 2), 600, 90},
                        {secondOf(2026, 3, 9, 9, 14, 3), 900, 67}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Run& run : runs) {
            Rows file = {{"Time", "CO", "PV"}}, twin = file;
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < run.lines; ++i) {
                const long long at = run.first + run.step * static_cast<long long>(i);
                const std::string clock = stampOf(at, "clock");
                const std::vector<std::string> cells = {clock, fixedText(coOf(i), 1, w.mark),
                                                        fixedText(pvOf(i), 2, w.mark)};
                // The last line before midnight whose seconds are one digit.
                const bool unpadded = at % kDay >= 86400 - 60 && at % kDay % 60 < 10;
                if (unpadded) {
                    std::vector<std::string> written = cells;
                    written[0] = clock.substr(0, 6) + std::to_string(at % 60);
                    file.push_back(written);
                    rows.push_back({0.0, coOf(i), pvOf(i)});
                    continue;
                }
                file.push_back(cells);
                twin.push_back(cells);
                rows.push_back({double(at - run.first), coOf(i), pvOf(i)});
            }
            DatedTwin t = twinOf(nameOf(w) + ", every " + std::to_string(run.step) + " s", joined(file, w.separator),
                                 joined(file, w.separator), rows);
            t.pasteKeepsLines = true;
            t.sameReplaced = t.otherBoxes = false;
            twins.push_back(t);
        }
    expectDatedLikeTheirTwins(twins);
}

// A note column after elapsed seconds (Time,Note,CO,PV) holding "13/1/2003" in one line of 30, or in every line: a
// stamp in a line or two of a note column names nothing, and a column of one value tells nothing, so the time label
// stays on the seconds, every line is kept and the file reads as the same file with the plain word "ok" for the note
// (the note read as 0, times hand-computed).
TEST(ImportRowNameTwins, ADateLikeNoteAfterTheSecondsLeavesTheTimeOnTheSeconds) {
    const int lines = 30;
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const bool everyLine : {false, true}) {
            Rows file = {{"Time", "Note", "CO", "PV"}}, twin = file;
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < lines; ++i) {
                const bool noted = everyLine || i == 11;
                const std::vector<std::string> values = {fixedText(coOf(i), 1, w.mark), fixedText(pvOf(i), 2, w.mark)};
                file.push_back({std::to_string(10 * i), noted ? "13/1/2003" : "", values[0], values[1]});
                twin.push_back({std::to_string(10 * i), noted ? "ok" : "", values[0], values[1]});
                rows.push_back({10.0 * i, 0.0, coOf(i), pvOf(i)});
            }
            twins.push_back(
                twinOf(nameOf(w) + (everyLine ? ", a date-like note in every line" : ", a date-like note in one line"),
                       joined(file, w.separator), joined(twin, w.separator), rows));
        }
    expectDatedLikeTheirTwins(twins);
}

// A counter first under "#" or "No." (1, 2, 3, ...) before the time (seconds, or clock times past midnight), CO and
// PV, with the values missing (NA or an empty cell) in three lines: those lines hold no sample, so the file reads as
// the same file without them, the counter kept as it is (its numbers skip them), times hand-computed; the paste writes
// every line.
TEST(ImportRowNameTwins, ACounterFirstOverRowsOfMissingValuesHoldsNoSample) {
    const int lines = 30, none[] = {5, 12, 13};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const std::string counter : {"#", "No.", "Nr."})
            for (const bool clock : {false, true})
                for (const std::string missing : {"NA", ""}) {
                    Rows file = {{counter, "Time", "CO", "PV"}}, twin = file;
                    std::vector<std::vector<double>> rows;
                    const long long first = secondOf(2026, 3, 9, 23, 58, 0);
                    for (int i = 0; i < lines; ++i) {
                        const std::string time = clock ? stampOf(first + 10 * i, "clock") : std::to_string(10 * i);
                        if (std::find(std::begin(none), std::end(none), i) != std::end(none)) {
                            file.push_back({std::to_string(i + 1), time, missing, missing});
                            continue;
                        }
                        const std::vector<std::string> cells = {
                            std::to_string(i + 1), time, fixedText(coOf(i), 1, w.mark), fixedText(pvOf(i), 2, w.mark)};
                        file.push_back(cells);
                        twin.push_back(cells);
                        rows.push_back({i + 1.0, 10.0 * i, coOf(i), pvOf(i)});
                    }
                    DatedTwin t = twinOf(nameOf(w) + ", " + counter + (clock ? " over clock times" : " over seconds") +
                                             ", missing values " + (missing.empty() ? "empty" : missing),
                                         joined(file, w.separator), joined(twin, w.separator), rows);
                    t.pasteKeepsLines = true;
                    t.sameReplaced = t.otherBoxes = false;
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
