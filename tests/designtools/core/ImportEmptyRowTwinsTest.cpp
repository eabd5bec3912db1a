// Twins of the data import and the paste for rows that hold no values, whatever their share, after pandas' index, R's
// row names or a counter, and for channels there that are no time. A time grid with values on one row in two or one in
// four, a lab sheet prepared for 60 readings and filled for 25: the rows without values hold no sample, so each file
// reads as the same file without them. Whole seconds counted by one under a time's name, a simulated PV and a valve
// with three readings missing, and a heating curve with its heater written only where it changes: a channel is no
// time there, so every row is a sample and each empty cell a value replaced by 0, as the same file with 0 written
// there. Read on four desktops (English and German, each reading open dates day first and month first), in ",", ";"
// and TAB, with hand-written rows.
#include "ImportTwins.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

// How a writer puts down a table with its index or row names first: pandas' to_csv() (",Time,PV" over "0,0.0,30.12",
// a missing value an empty cell), R's write.csv (`"","Time","PV"` over `"1",0,30.12`, a missing value NA) and R's
// write.table with its row names under a heading a cell short (`"Time","PV"` over `"1",0,30.12`).
enum class Writer { Pandas, RCsv, RTable };
const char* const kWriterNames[] = {"pandas' index", "R's write.csv", "R's write.table"};

// A PV's step response from 30 with its noise (the first reading at the top of it), rounded as written.
double responseOf(double t, int i) {
    return std::round(100 * (30.0 + 2.0 * (1 - std::exp(-t / 5)) + noiseOf(i, kNoiseStarts[0], 1))) / 100;
}

// A time on a 0.5 s grid of 48 lines (0 to 23.5 s) before a PV written on one line in two or one in four (the first
// line among them), the lines between left empty (pandas) or NA (R): whatever their share, those lines hold no
// sample, so the file reads as the same file without them, the index or row names kept as they are; the paste writes
// every line.
TEST(ImportEmptyRowTwins, ATimeGridWithValuesOnOneRowInTwoOrFourKeepsOnlyTheRowsWithValues) {
    const int lines = 48;
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Writer writer : {Writer::Pandas, Writer::RCsv, Writer::RTable})
            for (const int every : {2, 4}) {
                const bool pandas = writer == Writer::Pandas;
                const auto number = [&](double v) { return pandas ? floatText(v, w.mark) : numberText(v, w.mark); };
                Rows heading = {pandas ? std::vector<std::string>{"", "Time", "PV"}
                                : writer == Writer::RTable
                                    ? std::vector<std::string>{quoted("Time"), quoted("PV")}
                                    : std::vector<std::string>{quoted(""), quoted("Time"), quoted("PV")}};
                Rows file = heading, twin = heading;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < lines; ++i) {
                    const double t = 0.5 * i;
                    const int index = pandas ? i : i + 1;
                    std::vector<std::string> cells = {pandas ? std::to_string(index) : quoted(std::to_string(index)),
                                                      number(t)};
                    if (i % every != 0) {
                        cells.push_back(pandas ? "" : "NA");
                        file.push_back(cells);
                        continue;
                    }
                    cells.push_back(number(responseOf(t, i)));
                    file.push_back(cells);
                    twin.push_back(cells);
                    rows.push_back({double(index), t, responseOf(t, i)});
                }
                DatedTwin t =
                    twinOf(nameOf(w) + ", " + kWriterNames[int(writer)] + " before a time every 0.5 s, a PV " +
                               (every == 2 ? "on one line in two" : "on one line in four"),
                           joined(file, w.separator), joined(twin, w.separator), rows);
                t.pasteKeepsLines = true;
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

// A German lab sheet (Nr.;Zeit [s];Stellgröße;Regelgröße, the time named in four ways) prepared for 60 readings every
// 10 s, its numbers and times written in every line, and filled for the first 25: a valve opened from 20 % to 35 % on
// the sixth reading and a temperature that follows it with its noise (its first reading at the top, the bottom and the
// middle of it). The 35 lines without readings hold no sample, so the sheet reads as the same sheet without them; the
// paste writes every line.
TEST(ImportEmptyRowTwins, ALabSheetPreparedFor60ReadingsAndFilledFor25ReadsItsReadings) {
    const int prepared = 60, filled = 25;
    const std::string times[] = {"Zeit [s]", "Zeit/s", "t [s]", "Zeit"};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const std::string& time : times)
            for (const NoiseStart& start : kNoiseStarts) {
                Rows file = {{"Nr.", time, "Stellgröße", "Regelgröße"}}, twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < prepared; ++i) {
                    std::vector<std::string> cells = {std::to_string(i + 1), std::to_string(10 * i)};
                    if (i >= filled) {
                        cells.insert(cells.end(), {"", ""});
                        file.push_back(cells);
                        continue;
                    }
                    const double co = i < 5 ? 20.0 : 35.0;
                    const double pv = std::round(100 * (45.0 + (i < 5 ? 0.0 : 6.0 * (1 - std::exp(-(i - 4) / 6.0))) +
                                                        noiseOf(i, start, 4))) /
                                      100;
                    cells.insert(cells.end(), {fixedText(co, 1, w.mark), fixedText(pv, 2, w.mark)});
                    file.push_back(cells);
                    twin.push_back(cells);
                    rows.push_back({i + 1.0, 10.0 * i, co, pv});
                }
                DatedTwin t = twinOf(nameOf(w) + ", Nr. and " + time +
                                         " for 60 readings, filled for 25, the noise's first " + start.name,
                                     joined(file, w.separator), joined(twin, w.separator), rows);
                t.pasteKeepsLines = true;
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

// pandas' index, then whole seconds counted by one (0, 1, 2, ...) under a time's name ("t", "Time (s)", "t_s",
// "Zeit [s]", "sec"), a simulated PV that rises on every line without noise and a valve CO stepped from 50 to 57.5 on
// the second line, CO empty on three of 40 lines (PV before CO, or after it): the named time is the time, the PV a
// channel, so every line is a sample, each empty CO a value replaced by 0, as the same file with 0.0 written there
// (and as many values more replaced).
TEST(ImportEmptyRowTwins, WholeSecondsAfterAnIndexBeforeAValveWithGapsKeepEveryLine) {
    const int lines = 40, gaps[] = {12, 25, 26};
    const std::string names[] = {"t", "Time (s)", "t_s", "Zeit [s]", "sec"};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const std::string& name : names)
            for (const bool pvFirst : {true, false}) {
                const auto line = [&](const std::string& index, const std::string& t, const std::string& pv,
                                      const std::string& co) {
                    return pvFirst ? std::vector<std::string>{index, t, pv, co}
                                   : std::vector<std::string>{index, t, co, pv};
                };
                Rows file = {line("", name, "PV", "CO")}, twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < lines; ++i) {
                    const double pv = 30.0 + 6.0 * (1 - std::exp(-i / 8.0)), co = i == 0 ? 50.0 : 57.5;
                    const bool gap = std::find(std::begin(gaps), std::end(gaps), i) != std::end(gaps);
                    const std::string index = std::to_string(i), t = std::to_string(i);
                    file.push_back(line(index, t, floatText(pv, w.mark), gap ? "" : floatText(co, w.mark)));
                    twin.push_back(line(index, t, floatText(pv, w.mark), floatText(gap ? 0.0 : co, w.mark)));
                    rows.push_back(pvFirst ? std::vector<double>{double(i), double(i), pv, gap ? 0.0 : co}
                                           : std::vector<double>{double(i), double(i), gap ? 0.0 : co, pv});
                }
                DatedTwin t = twinOf(nameOf(w) + ", pandas' index, \"" + name + "\" counted by one, " +
                                         (pvFirst ? "PV, then CO with three gaps" : "CO with three gaps, then PV"),
                                     joined(file, w.separator), joined(twin, w.separator), rows);
                t.replacedBeyondTheTwin = int(std::size(gaps));
                t.otherBoxes = false; // the file's import and paste say how many values they replaced
                twins.push_back(t);
            }
    expectDatedLikeTheirTwins(twins);
}

// pandas' index, a simulated heating curve Temp (from 20 °C, each line a fifteenth of the way to 20 + 0.6 times the
// heater) and its Heater written only on the lines where it changes (empty elsewhere), Temp first or after the heater,
// without noise and with it (its first reading at the top of it): a heater switched on at 100 % and off after 50
// lines, and one held at 20 % for ten lines and then ramped up on every line (Temp rising on every line). Temp is a
// channel, so every line is a
// sample, each empty heater cell a value replaced by 0, as the same file with 0.0 written there (and as many values
// more replaced).
TEST(ImportEmptyRowTwins, AHeatingCurveAfterAnIndexWithItsHeaterWrittenOnChangeKeepsEveryLine) {
    const int lines = 90;
    struct Program {
        std::string name;
        double (*heater)(int i);
    };
    const Program programs[] = {{"a heater on for 50 lines", [](int i) { return i < 50 ? 100.0 : 0.0; }},
                                {"a heater at 20 % for ten lines, then ramped up by 1 % a line",
                                 [](int i) { return i < 10 ? 20.0 : 20.0 + (i - 9); }}};
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Program& program : programs)
            for (const double level : {0.0, 1.0})
                for (const bool tempFirst : {true, false}) {
                    const auto line = [&](const std::string& index, const std::string& temp,
                                          const std::string& heater) {
                        return tempFirst ? std::vector<std::string>{index, temp, heater}
                                         : std::vector<std::string>{index, heater, temp};
                    };
                    Rows file = {line("", "Temp", "Heater")}, twin = file;
                    std::vector<std::vector<double>> rows;
                    int empty = 0;
                    double course = 20.0;
                    for (int i = 0; i < lines; ++i) {
                        const double u = program.heater(i);
                        const double temp = std::round(100 * (course + noiseOf(i, kNoiseStarts[0], level))) / 100;
                        course += (20.0 + 0.6 * u - course) / 15;
                        const bool written = i == 0 || u != program.heater(i - 1);
                        file.push_back(
                            line(std::to_string(i), floatText(temp, w.mark), written ? floatText(u, w.mark) : ""));
                        twin.push_back(
                            line(std::to_string(i), floatText(temp, w.mark), floatText(written ? u : 0.0, w.mark)));
                        rows.push_back(tempFirst ? std::vector<double>{double(i), temp, written ? u : 0.0}
                                                 : std::vector<double>{double(i), written ? u : 0.0, temp});
                        empty += written ? 0 : 1;
                    }
                    DatedTwin t =
                        twinOf(nameOf(w) + ", pandas' index, " + (tempFirst ? "Temp, then " : "") + program.name +
                                   (tempFirst ? "" : ", then Temp") + (level > 0 ? ", Temp with its noise" : ""),
                               joined(file, w.separator), joined(twin, w.separator), rows);
                    t.replacedBeyondTheTwin = empty;
                    t.otherBoxes = false; // the file's import and paste say how many values they replaced
                    twins.push_back(t);
                }
    expectDatedLikeTheirTwins(twins);
}

} // namespace
} // namespace corvane::FilePreProcessor
