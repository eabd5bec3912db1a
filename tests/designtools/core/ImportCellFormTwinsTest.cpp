// Twins of the data import and the paste for cells written in a form of their writer's: a minus sign written as the
// Unicode minus (Gnumeric's "−0,04"); a clock column beside a column of ISO stamps (a logger's
// "2025-05-24T23:59:56.046660;23:59:56"); a quoted note column that holds a few date-like notes before a clock. Each
// against the same file written with an ASCII minus, with the clock's date written, read on four desktops (English and
// German, each reading open dates day first and month first), in ",", ";" and TAB, with hand-computed rows.
#include "ImportTwins.h"

#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

// A number as Gnumeric writes it in a preserved format: its minus sign the Unicode minus (U+2212, UTF-8 E2 88 92).
std::string unicodeMinus(std::string text) {
    if (!text.empty() && text[0] == '-')
        text.replace(0, 1, "\xE2\x88\x92");
    return text;
}

// Seconds, a CO stepped down to -2.5 (a deviation from its working point) and a PV about zero, both signs among its
// values (-0.09, 0.09, ...), their minus signs the Unicode minus, and a time from -50 s (a trigger at 0): each reads as
// a minus sign, so the file reads as the same file with an ASCII minus, as the rows written.
TEST(ImportCellFormTwins, AUnicodeMinusReadsAsAMinusSign) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const int from : {0, -50}) {
            Rows file = {{"Time", "CO", "PV"}}, twin = file;
            std::vector<std::vector<double>> rows;
            for (int i = 0; i < 24; ++i) {
                const double time = from + 10.0 * i, co = i < 10 ? 0.0 : -2.5;
                const double pv = (4 - 3 * i - kNoise[i % 17]) / 100.0;
                const std::vector<std::string> cells = {std::to_string(from + 10 * i), fixedText(co, 1, w.mark),
                                                        fixedText(pv, 2, w.mark)};
                twin.push_back(cells);
                file.push_back({unicodeMinus(cells[0]), unicodeMinus(cells[1]), unicodeMinus(cells[2])});
                rows.push_back({time, co, pv});
            }
            twins.push_back(twinOf(nameOf(w) + ", a time from " + std::to_string(from) + " s",
                                   joined(file, w.separator), joined(twin, w.separator), rows));
        }
    expectDatedLikeTheirTwins(twins);
}

// ISO stamps (2025-05-24T23:59:56.046660, with their fraction and without) beside a clock column that writes the same
// time without its date (23:59:56), every 10 s past midnight and in an evening: each clock lies on its row's date, and
// every line, the first too, is timed from the same time zero, so the file reads as the same file with the clock's
// date written (2025-05-24 23:59:56): the stamps from 0 by 10 s, the clocks as much less as the fraction
// (hand-written).
TEST(ImportCellFormTwins, AClockBesideIsoStampsReadsOnItsRowsDate) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const long long first : {secondOf(2025, 5, 24, 23, 59, 56), secondOf(2025, 5, 24, 20, 0, 6)})
            for (const bool fraction : {true, false}) {
                Rows file = {{"Timestamp", "Time", "CO", "PV"}}, twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 12; ++i) {
                    const long long at = first + 10 * i;
                    const std::string iso = stampOf(at, "iso");
                    const std::string stamp = iso.substr(0, 10) + "T" + iso.substr(11) + (fraction ? ".046660" : "");
                    const std::vector<std::string> values = {fixedText(coOf(i), 1, w.mark),
                                                             fixedText(pvOf(i), 2, w.mark)};
                    file.push_back({stamp, stampOf(at, "clock"), values[0], values[1]});
                    twin.push_back({stamp, iso, values[0], values[1]});
                    rows.push_back({10.0 * i, 10.0 * i - (fraction ? 0.04666 : 0.0), coOf(i), pvOf(i)});
                }
                twins.push_back(twinOf(nameOf(w) + ", from " + stampOf(first, "clock") +
                                           (fraction ? ", a fraction of a second" : ", whole seconds"),
                                       joined(file, w.separator), joined(twin, w.separator), rows));
            }
    expectDatedLikeTheirTwins(twins);
}

// How a writer quotes a file's cells: Python's csv module with QUOTE_ALL (every cell in quotes, "" for a missing cell)
// and R's write.csv (strings in quotes, numbers bare, NA for a missing cell).
enum class Writer { PythonAll, R };
const char* const kWriterNames[] = {"Python's QUOTE_ALL", "R's write.csv"};

// A quoted note column first, three of its 60 lines holding date-like notes (12/05/99, 13/1/2003, 24/07/20) and the
// others "" or NA, then a quoted clock (hh:mm:ss, every 10 s from 23:55:00 past midnight, and from 08:00:00), CO and
// PV: a stamp in a few lines of a note column names nothing, so every line is kept with the clock as its time and the
// notes read as 0, as the same file with the clock's date written (2026-03-09 23:55:00; times hand-computed).
TEST(ImportCellFormTwins, DateLikeNotesInAQuotedFirstColumnBeforeAClockKeepEveryLine) {
    const int noted[] = {10, 30, 50};
    const char* const notes[] = {"12/05/99", "13/1/2003", "24/07/20"};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer::PythonAll, Writer::R})
            for (const long long first : {secondOf(2026, 3, 9, 23, 55, 0), secondOf(2026, 3, 9, 8, 0, 0)}) {
                const bool all = writer == Writer::PythonAll;
                Rows file = {{quoted("Note"), quoted("Time"), quoted("CO"), quoted("PV")}}, twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 60; ++i) {
                    const long long at = first + 10 * i;
                    const int k = int(std::find(std::begin(noted), std::end(noted), i) - std::begin(noted));
                    const std::string note = k < 3 ? quoted(notes[k]) : all ? quoted("") : "NA";
                    const std::string co = all ? quoted(fixedText(coOf(i), 1, w.mark)) : numberText(coOf(i), w.mark);
                    const std::string pv = all ? quoted(numberText(pvOf(i), w.mark)) : numberText(pvOf(i), w.mark);
                    file.push_back({note, quoted(stampOf(at, "clock")), co, pv});
                    twin.push_back({note, quoted(stampOf(at, "iso")), co, pv});
                    rows.push_back({0.0, 10.0 * i, coOf(i), pvOf(i)});
                }
                DatedTwin t = twinOf(nameOf(w) + ", " + kWriterNames[int(writer)] + ", from " + stampOf(first, "clock"),
                                     joined(file, w.separator), joined(twin, w.separator), rows);
                t.zero = {{stampOf(first, "iso").substr(0, 11), ""}};
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
