// What the import and the paste make of a text, and the checks that read a file against its twin: the same file with
// one change that must not change its reading (a failure word for "NaN", a value with its unit for the plain value).
// Shared by the tests of the data import.
#pragma once

#include "FilePreProcessorImport.h"
#include "GermanMonths.h"
#include "NumberText.h"
#include "PasteConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace corvane::FilePreProcessor::importtwins {

using StringProcessor::Notice;

// What a paste of a text wrote into the grid (every row it writes, headings and notes too, each as many columns as the
// widest) and the boxes it showed; no rows when the paste was refused. Every question is answered Yes; shown holds the
// boxes and the questions in the order they came.
struct Pasted {
    std::vector<std::vector<double>> rows;
    std::vector<Notice> boxes;
    std::vector<Notice> shown;
};
inline Pasted paste(const std::string& text, const StringProcessor::NumberLocale& locale) {
    struct Grid final : StringProcessor::CellWriter {
        std::map<std::pair<int, int>, double> cells;
        void writeCell(int row, int col, double value) override { cells[{row, col}] = value; }
        void setCurrentCell(int, int) override {}
    } grid;
    struct Yes final : StringProcessor::PasteQuestions {
        std::vector<Notice> boxes, shown;
        void show(const Notice& n) override {
            boxes.push_back(n);
            shown.push_back(n);
        }
        bool ask(const Notice& n) override {
            shown.push_back(n);
            return true;
        }
    } yes;
    Pasted out;
    const bool pasted = StringProcessor::PasteIntoGrid(grid, text, 0, 0, 999, 99, false, yes, locale);
    out.boxes = std::move(yes.boxes);
    out.shown = std::move(yes.shown);
    if (!pasted)
        return out;
    int cols = 0;
    for (const auto& [at, value] : grid.cells)
        cols = std::max(cols, at.second + 1);
    for (const auto& [at, value] : grid.cells) {
        out.rows.resize(static_cast<std::size_t>(at.first) + 1, std::vector<double>(std::size_t(cols), 0.0));
        out.rows[static_cast<std::size_t>(at.first)][static_cast<std::size_t>(at.second)] = value;
    }
    return out;
}

// What a file gives, in the import and the paste: the import's rows (none when refused) and the paste's rows.
struct Reading {
    std::vector<std::vector<double>> imported;
    std::vector<std::vector<double>> pasted;
    int replaced = 0;
    bool operator==(const Reading&) const = default;
};
inline Reading readingOf(const ImportResult& i, Pasted pasted) {
    Reading r;
    if (i.matrix && !i.refused)
        for (int row = 1; row <= i.numDataRows; ++row) {
            r.imported.emplace_back();
            for (int col = 1; col <= i.numDataCols; ++col)
                r.imported.back().push_back(i.matrix->at(row, col));
        }
    r.replaced = i.replaced;
    for (std::vector<double>& row : pasted.rows)
        if (std::any_of(row.begin(), row.end(), [](double v) { return v != 0.0; }))
            r.pasted.push_back(std::move(row));
    return r;
}
inline Reading readingOf(const std::string& file, const StringProcessor::NumberLocale& locale) {
    return readingOf(importDataBytes(file, 0, "", locale), paste(file, locale));
}

// A table's failures as one expectation: how many of its readings differ, in each aspect, and the first eight.
template <std::size_t N>
void expectNoFailures(const std::vector<std::string>& failures, const char* const (&aspects)[N], const int (&counts)[N],
                      std::size_t readings) {
    std::string shown;
    for (std::size_t k = 0; k < N; ++k)
        shown += std::string(k ? ", " : " (") + aspects[k] + " " + std::to_string(counts[k]);
    shown += "), the first:";
    for (std::size_t k = 0; k < failures.size() && k < 8; ++k)
        shown += "\n" + failures[k];
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << readings << " readings differ" << shown;
}

inline std::string quoted(const std::string& cell) { return "\"" + cell + "\""; }

// Cells parted by the separator as they are given, quotes and all; CR LF after each line.
inline std::string joined(const std::vector<std::vector<std::string>>& rows, char separator) {
    std::string out;
    for (const std::vector<std::string>& cells : rows) {
        for (std::size_t j = 0; j < cells.size(); ++j)
            out += (j > 0 ? std::string(1, separator) : "") + cells[j];
        out += "\r\n";
    }
    return out;
}

// A CO that steps once and a PV that moves every line: a slow rise and a noise of its own (hundredths from a table).
inline constexpr int kNoise[] = {13, -8, 21, -17, 4, 9, -22, 16, -3, 11, -14, 7, 19, -6, -11, 2, 15};
inline double coOf(int i) { return i < 20 ? 50.0 : 57.5; }
inline double pvOf(int i) { return (3000 + 3 * i + kNoise[i % 17]) / 100.0; }

// Where a channel's first reading stands in its noise: the noise on line i is kNoise from the given place on, whose
// first value is the table's highest (21), its lowest (-22) or its middle (4).
struct NoiseStart {
    std::string name;
    int at;
};
inline const NoiseStart kNoiseStarts[] = {{"at the top", 2}, {"at the bottom", 6}, {"in the middle", 4}};
// Noise levels: the table's hundredths times 1, 4 and 10 (within 0.22, 0.88 and 2.2 of the channel's course).
inline constexpr double kNoiseLevels[] = {1.0, 4.0, 10.0};
inline double noiseOf(int i, const NoiseStart& start, double level) {
    return kNoise[(i + start.at) % 17] * level / 100.0;
}

inline constexpr StringProcessor::NumberLocale kDesktops[] = {{'.', ','}, {',', '.'}};

// A file and its twin that must read alike, and the rows the twin is written with.
struct Twin {
    std::string name, file, twin;
    std::vector<std::vector<double>> rows;
};

// A number in a file's own writing: "." or "," as its decimal mark.
inline std::string numberText(double v, char mark) {
    std::string s = numtext::shortest(v);
    std::replace(s.begin(), s.end(), '.', mark);
    return s;
}

// A value as pandas writes a float: as short as it reads back, a whole number with its decimal (50.0).
inline std::string floatText(double v, char mark) {
    const std::string s = numberText(v, mark);
    return s.find(mark) == std::string::npos ? s + mark + "0" : s;
}

// The month names of a German desktop, as its platform gives them.
inline const StringProcessor::MonthNames& germanMonths() { return StringProcessor::germanMonthNames(); }

// What a file gives in full: its reading in the import and the paste, the import's default labels (the time, CO and PV
// columns) and refusal, and the title and text of each box the import shows and of each box and question of the paste,
// in order (the boxes a conversion shows for single cells stay away, as they do for a file).
struct WholeReading {
    Reading values;
    std::array<int, 3> labels{};
    bool refused = false;
    std::vector<std::string> importBoxes, pasteBoxes;
};
inline WholeReading wholeReadingOf(const std::string& file, const StringProcessor::NumberLocale& locale) {
    const ImportResult i = importDataBytes(file, 0, "", locale);
    Pasted p = paste(file, locale);
    WholeReading w;
    w.labels = {i.timeColumn, i.coColumn, i.pvColumn};
    w.refused = i.refused;
    for (const Notice& n : i.messages)
        w.importBoxes.push_back(n.title + ": " + n.text);
    for (const Notice& n : p.shown)
        w.pasteBoxes.push_back(n.title + ": " + n.text);
    w.values = readingOf(i, std::move(p));
    return w;
}

// Rows alike in shape and each value within the tolerance.
inline bool nearRows(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b,
                     double tolerance) {
    bool same = a.size() == b.size();
    for (std::size_t i = 0; same && i < a.size(); ++i) {
        same = a[i].size() == b[i].size();
        for (std::size_t j = 0; same && j < a[i].size(); ++j)
            same = std::fabs(a[i][j] - b[i][j]) < tolerance;
    }
    return same;
}

// Each file against its twin on both desktops, in all the user meets: the same import (rows, replaced values, refusal),
// the same paste, the same default labels and the same boxes; and the twin's import against the rows written. A reading
// that differs counts under each thing that differs, an import that differs under the first of: refused, other rows or
// columns, a number of a column the twin reads values in, only the cells the twin reads as zeros; the first are shown.
// What is compared can be narrowed: boxes that quote the file as written (a stamp's text) are left out, and a file
// whose text cells stand where the twin has numbers replaces that many values more. A file with lines put in that the
// twin lacks pastes them too, as the grid takes every line: then the twin's pasted rows are to be found among the
// file's, in order and alike in the twin's columns (the file's further columns empty), and the paste's boxes, which
// count the rows and the words, are left out.
struct Compared {
    bool boxes = true;
    int replacedBeyondTheTwin = 0;
    bool pasteHasMoreLines = false;
};
// The twin's pasted rows among the file's, in order, alike in the twin's columns and empty in the file's further ones.
inline bool pastedAmong(const std::vector<std::vector<double>>& file, const std::vector<std::vector<double>>& twin) {
    std::size_t at = 0;
    for (const std::vector<double>& row : file) {
        if (at == twin.size())
            break;
        const std::vector<double>& want = twin[at];
        bool same = row.size() >= want.size() && std::equal(want.begin(), want.end(), row.begin());
        for (std::size_t j = want.size(); same && j < row.size(); ++j)
            same = row[j] == 0.0;
        at += same ? 1 : 0;
    }
    return at == twin.size();
}
inline void expectWhollyReadLikeTheirTwins(
    const std::vector<Twin>& twins, std::size_t least,
    const std::vector<StringProcessor::NumberLocale>& desktops = {std::begin(kDesktops), std::end(kDesktops)},
    const Compared& compared = {}) {
    EXPECT_GE(twins.size(), least);
    // Files share their twins.
    std::map<std::tuple<std::string, char, const StringProcessor::MonthNames*>, WholeReading> twinReadings;
    const char* const aspects[] = {"the import", "the paste", "the labels", "the boxes", "the twin as written"};
    const char* const importKinds[] = {"refused", "rows or columns", "values", "text cells"};
    int counts[std::size(aspects)] = {}, importCounts[std::size(importKinds)] = {};
    std::vector<std::string> failures;
    const auto near = [](const std::vector<std::vector<double>>& read, const std::vector<std::vector<double>>& rows) {
        return nearRows(read, rows, 1e-9);
    };
    for (const Twin& c : twins)
        for (const StringProcessor::NumberLocale& locale : desktops) {
            const WholeReading file = wholeReadingOf(c.file, locale);
            const auto [at, fresh] = twinReadings.try_emplace({c.twin, locale.decimal, locale.months});
            if (fresh)
                at->second = wholeReadingOf(c.twin, locale);
            const WholeReading& twin = at->second;
            const bool differs[std::size(aspects)] = {
                file.values.imported != twin.values.imported ||
                    file.values.replaced != twin.values.replaced + compared.replacedBeyondTheTwin ||
                    file.refused != twin.refused,
                compared.pasteHasMoreLines ? !pastedAmong(file.values.pasted, twin.values.pasted)
                                           : file.values.pasted != twin.values.pasted,
                file.labels != twin.labels,
                compared.boxes && (file.importBoxes != twin.importBoxes ||
                                   (!compared.pasteHasMoreLines && file.pasteBoxes != twin.pasteBoxes)),
                twin.refused || !near(twin.values.imported, c.rows)};
            if (differs[0]) {
                const std::vector<std::vector<double>>&read = file.values.imported, &want = twin.values.imported;
                bool shape = read.size() == want.size(), values = false;
                for (std::size_t i = 0; shape && i < read.size(); ++i)
                    shape = read[i].size() == want[i].size();
                for (std::size_t j = 0; shape && !want.empty() && j < want[0].size(); ++j) {
                    bool valueColumn = false, same = true;
                    for (std::size_t i = 0; i < want.size(); ++i) {
                        valueColumn = valueColumn || want[i][j] != 0.0;
                        same = same && read[i][j] == want[i][j];
                    }
                    values = values || (valueColumn && !same);
                }
                ++importCounts[file.refused && !twin.refused ? 0 : !shape ? 1 : values ? 2 : 3];
            }
            std::string failure = c.name + " with the decimal mark " + locale.decimal;
            bool failed = false;
            for (std::size_t k = 0; k < std::size(aspects); ++k)
                if (differs[k]) {
                    ++counts[k];
                    failure += std::string(failed ? ", " : ": ") + aspects[k];
                    failed = true;
                }
            if (failed)
                failures.push_back(failure);
        }
    std::string shown;
    for (std::size_t k = 0; k < std::size(aspects); ++k) {
        shown += std::string(k ? ", " : " (") + aspects[k] + " " + std::to_string(counts[k]);
        for (std::size_t n = 0; k == 0 && n < std::size(importKinds); ++n)
            shown += std::string(n ? ", " : ": ") + importKinds[n] + " " + std::to_string(importCounts[n]);
    }
    shown += "), the first:";
    for (std::size_t k = 0; k < failures.size() && k < 6; ++k)
        shown += "\n" + failures[k];
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << twins.size() * desktops.size() << " readings differ"
                                  << shown;
}

// A value written with the given decimals and decimal mark.
inline std::string fixedText(double v, int decimals, char mark) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', mark);
    return s;
}

// One row of cells parted by the separator; a cell that holds the separator is quoted, as writers quote it.
inline std::string rowText(const std::vector<std::string>& cells, char separator) {
    std::string line;
    for (std::size_t j = 0; j < cells.size(); ++j) {
        if (j > 0)
            line += separator;
        line += cells[j].find(separator) == std::string::npos ? cells[j] : "\"" + cells[j] + "\"";
    }
    return line + "\r\n";
}

// An English desktop, and a German one with its decimal comma and its month names.
inline const std::vector<StringProcessor::NumberLocale>& desktops() {
    static const std::vector<StringProcessor::NumberLocale> both = {{'.', ','}, {',', '.', &germanMonths()}};
    return both;
}

// The English and the German desktop, each reading the slash dates a file leaves open day first (as a British or a
// German desktop does) and month first (as a US one does).
inline const std::vector<StringProcessor::NumberLocale>& datedDesktops() {
    using StringProcessor::DateOrder;
    static const std::vector<StringProcessor::NumberLocale> four = {{'.', ',', nullptr, DateOrder::DayFirst},
                                                                    {'.', ',', nullptr, DateOrder::MonthFirst},
                                                                    {',', '.', &germanMonths(), DateOrder::DayFirst},
                                                                    {',', '.', &germanMonths(), DateOrder::MonthFirst}};
    return four;
}
inline std::string desktopName(const StringProcessor::NumberLocale& locale) {
    return std::string("the decimal mark ") + locale.decimal +
           (locale.dates == StringProcessor::DateOrder::DayFirst ? ", day first" : ", month first");
}

enum class Parting { Comma, Semicolon, Tab, Blank, CommaBlank, Fixed };
enum class Clock { Seconds, Stamps, DateAndTime };
enum class Text { None, Before, Between, After, BeforeAndAfter };

inline constexpr int kRows = 12;
inline constexpr int kStep = 10; // seconds from one row to the next
inline constexpr double kCO[kRows] = {50, 50, 50, 50, 57.5, 57.5, 57.5, 57.5, 57.5, 57.5, 57.5, 57.5};
inline constexpr double kPV[kRows] = {30.12, 30.12, 30.12, 30.12, 30.47, 31.03,
                                      31.56, 32.18, 32.64, 33.01, 33.27, 33.45};

// A clean file: how it parts its cells, its decimal mark, a heading or none, its clock, where its text columns stand,
// and the second of the day its first row was written at.
struct Base {
    Parting parting;
    char mark;
    bool heading;
    Clock clock;
    Text text;
    int firstSecond = 14 * 3600 + 39 * 60 + 24;
};

inline std::string nameOf(const Base& b) {
    const char* const partings[] = {"\",\"", "\";\"", "TAB", "blank", "\", \"", "fixed width"};
    const char* const clocks[] = {"seconds", "stamps", "date and time columns"};
    const char* const texts[] = {"", ", text before the values", ", text between the values", ", text after the values",
                                 ", text before and after the values"};
    return std::string(partings[int(b.parting)]) + " " + b.mark + (b.heading ? " heading, " : " ") +
           clocks[int(b.clock)] + texts[int(b.text)];
}

// Every clean file: a comma parts no cells of a decimal-comma file.
inline std::vector<Base> cleanFiles(const std::function<bool(const Base&)>& wanted = nullptr) {
    std::vector<Base> out;
    for (const Parting parting :
         {Parting::Comma, Parting::Semicolon, Parting::Tab, Parting::Blank, Parting::CommaBlank, Parting::Fixed})
        for (const char mark : {'.', ','})
            for (const bool heading : {true, false})
                for (const Clock clock : {Clock::Seconds, Clock::Stamps, Clock::DateAndTime})
                    for (const Text text :
                         {Text::None, Text::Before, Text::Between, Text::After, Text::BeforeAndAfter}) {
                        const Base b{parting, mark, heading, clock, text};
                        if (mark == ',' && (parting == Parting::Comma || parting == Parting::CommaBlank))
                            continue;
                        if (!wanted || wanted(b))
                            out.push_back(b);
                    }
    return out;
}

// A file as cells before it is written, and the values it holds (a text cell reads as 0); where CO, PV and the text
// cells stand in a row's cells and in its values.
struct Sheet {
    std::vector<std::string> heading; // none when empty
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<double>> values;
    std::size_t coCell = 0, pvCell = 0, coValue = 0, pvValue = 0;
    std::vector<std::size_t> textCells;
};

inline std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
inline std::string dateOf(const Base& b, int row) {
    return (b.firstSecond + kStep * row) / 86400 ? "2026-09-22" : "2026-09-21";
}
inline std::string timeOf(const Base& b, int row) {
    const int s = (b.firstSecond + kStep * row) % 86400;
    return two(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
}

inline Sheet sheetOf(const Base& b) {
    Sheet s;
    const auto column = [&s](const std::string& name) { s.heading.push_back(name); };
    if (b.clock == Clock::DateAndTime)
        column("Date");
    column("Time");
    const bool before = b.text == Text::Before || b.text == Text::BeforeAndAfter;
    const bool after = b.text == Text::After || b.text == Text::BeforeAndAfter;
    for (int i = 0; i < kRows; ++i) {
        std::vector<std::string> cells;
        std::vector<double> values = {double(kStep * i)};
        if (b.clock == Clock::Seconds)
            cells.push_back(std::to_string(kStep * i));
        else if (b.clock == Clock::Stamps)
            cells.push_back(dateOf(b, i) + " " + timeOf(b, i));
        else
            cells = {dateOf(b, i), timeOf(b, i)};
        const auto text = [&] {
            if (i == 0)
                s.textCells.push_back(cells.size());
            cells.push_back("ok");
            values.push_back(0);
        };
        if (before)
            text();
        s.coCell = cells.size();
        s.coValue = values.size();
        cells.push_back(fixedText(kCO[i], 1, b.mark));
        values.push_back(kCO[i]);
        if (b.text == Text::Between)
            text();
        s.pvCell = cells.size();
        s.pvValue = values.size();
        cells.push_back(fixedText(kPV[i], 2, b.mark));
        values.push_back(kPV[i]);
        if (after)
            text();
        s.rows.push_back(cells);
        s.values.push_back(values);
    }
    std::vector<std::string> names = s.heading;
    for (std::size_t j = names.size(); j < s.rows[0].size(); ++j)
        names.push_back(j == s.coCell ? "CO" : j == s.pvCell ? "PV" : j + 1 == s.rows[0].size() ? "Note" : "Mode");
    s.heading = b.heading ? names : std::vector<std::string>{};
    return s;
}

// The clean file with a channel "TI" after its columns in every row (20.5, 20.75, ...).
inline Sheet sheetWithChannel(const Base& b) {
    Sheet file = sheetOf(b);
    if (!file.heading.empty())
        file.heading.push_back("TI");
    for (std::size_t i = 0; i < std::size_t(kRows); ++i) {
        const double v = 20.5 + 0.25 * double(i);
        file.rows[i].push_back(fixedText(v, 2, b.mark));
        file.values[i].push_back(v);
    }
    return file;
}

// The cells written as the file parts them, each line ended by CR LF. Fixed width sets each cell right-aligned in 14
// characters (a longer one after a blank); tabs gives the number of TABs after a cell of a TAB file (line -1 is the
// heading).
inline std::string written(const Sheet& s, Parting parting,
                           const std::function<int(int line, std::size_t cell, const std::string&)>& tabs = nullptr) {
    const char* const separators[] = {",", ";", "\t", " ", ", ", ""};
    std::string out;
    const auto line = [&](const std::vector<std::string>& cells, int at) {
        for (std::size_t j = 0; j < cells.size(); ++j) {
            if (parting == Parting::Fixed)
                out += std::string(cells[j].size() < 14 ? 14 - cells[j].size() : 1, ' ');
            else if (j > 0)
                out += tabs ? std::string(std::size_t(tabs(at, j - 1, cells[j - 1])), '\t') : separators[int(parting)];
            out += cells[j];
        }
        out += "\r\n";
    };
    if (!s.heading.empty())
        line(s.heading, -1);
    for (std::size_t i = 0; i < s.rows.size(); ++i)
        line(s.rows[i], int(i));
    return out;
}

// A cell with blanks in it, quoted where blanks part the cells (as a statistics package writes its text cells).
inline std::string quotedWhereBlanksPart(const std::string& text, Parting parting) {
    const bool blanksPart = parting == Parting::Blank || parting == Parting::Fixed;
    return blanksPart && text.find(' ') != std::string::npos ? "\"" + text + "\"" : text;
}

inline Twin twinOf(const Base& b, const std::string& change, const Sheet& file, const Sheet& twin) {
    return {nameOf(b) + ", " + change, written(file, b.parting), written(twin, b.parting), twin.values};
}

// The rows of a column that an outage of the given length takes, around the record's middle.
inline std::vector<int> outage(int length) {
    std::vector<int> rows;
    for (int i = (kRows - length + 1) / 2; int(rows.size()) < length; ++i)
        rows.push_back(i);
    return rows;
}

inline const char* const kFailureWords[] = {"I/O Timeout", "Bad", "Comm Fail", "Shutdown", "No Data"};

// The partings of the clean files, in three groups (a test each, so that none runs long).
inline const std::vector<std::vector<Parting>> kPartingGroups = {
    {Parting::Comma, Parting::Semicolon}, {Parting::Tab, Parting::Blank}, {Parting::CommaBlank, Parting::Fixed}};
inline bool inGroup(const Base& b, std::size_t group) {
    const std::vector<Parting>& g = kPartingGroups[group];
    return std::find(g.begin(), g.end(), b.parting) != g.end();
}
// The group a parting is in.
inline std::size_t groupOf(Parting parting) {
    std::size_t group = 0;
    while (std::find(kPartingGroups[group].begin(), kPartingGroups[group].end(), parting) ==
           kPartingGroups[group].end())
        ++group;
    return group;
}

// The partings one by one: the cases of a twin test that reads the clean files a parting at a time (so that no case
// runs long), the same in every such test and named by their parting.
inline constexpr Parting kPartings[] = {Parting::Comma, Parting::Semicolon,  Parting::Tab,
                                        Parting::Blank, Parting::CommaBlank, Parting::Fixed};
inline constexpr const char* kPartingNames[] = {"Comma", "Semicolon", "Tab", "Blank", "CommaBlank", "FixedWidth"};
inline std::string partingName(const testing::TestParamInfo<Parting>& info) { return kPartingNames[int(info.param)]; }
inline void PrintTo(Parting parting, std::ostream* os) { *os << kPartingNames[int(parting)]; }

// The twins one case of such a test reads: the test makes the twins of every file, in the same order as ever (so that
// what turns from file to file turns alike), and the case keeps those of its parting (all where none is given) and
// counts them all, the count the test's least is checked against.
struct PartingCase {
    explicit PartingCase(std::optional<Parting> p = std::nullopt) : parting(p) {}
    void add(const Base& b, Twin t) {
        ++all;
        if (!parting || b.parting == *parting)
            twins.push_back(std::move(t));
    }
    std::optional<Parting> parting;
    std::vector<Twin> twins;
    std::size_t all = 0;
};
// At least as many twins over every parting as asked, and the case's files each against its twin as above.
inline void expectWhollyReadLikeTheirTwins(
    const PartingCase& c, std::size_t least,
    const std::vector<StringProcessor::NumberLocale>& desktops = {std::begin(kDesktops), std::end(kDesktops)},
    const Compared& compared = {}) {
    EXPECT_GE(c.all, least) << "twins over every parting";
    expectWhollyReadLikeTheirTwins(c.twins, 1, desktops, compared);
}

// A line put into a file as written: the data row it stands before (kRows or more: after the last; -1: above the
// heading) and its text, line end included.
struct Put {
    int before;
    std::string text;
};

// One line of cells as the file parts them.
inline std::string lineOf(const Base& b, const std::vector<std::string>& cells) {
    Sheet s;
    s.rows = {cells};
    return written(s, b.parting);
}

// The sheet written with the lines put in.
inline std::string writtenWith(const Base& b, const Sheet& s, const std::vector<Put>& put) {
    std::string out;
    const auto putBefore = [&](int row) {
        for (const Put& p : put)
            if (p.before == row || (row == int(s.rows.size()) && p.before > row))
                out += p.text;
    };
    putBefore(-1);
    Sheet heading = s;
    heading.rows.clear();
    out += written(heading, b.parting);
    for (std::size_t i = 0; i <= s.rows.size(); ++i) {
        putBefore(int(i));
        if (i < s.rows.size()) {
            Sheet row = s;
            row.heading.clear();
            row.rows = {s.rows[i]};
            out += written(row, b.parting);
        }
    }
    return out;
}

// The sheet with the lines put in, against the sheet alone.
inline Twin putTwin(const Base& b, const std::string& change, const Sheet& s, const std::vector<Put>& put) {
    return {nameOf(b) + ", " + change, writtenWith(b, s, put), written(s, b.parting), s.values};
}

// A line shaped as the sheet's rows: the label in the first cell (and the time cell of a date and a time column left
// empty), the given CO and PV cells, every other cell empty.
inline std::vector<std::string> labelled(const Sheet& s, const std::string& label, const std::string& co,
                                         const std::string& pv) {
    std::vector<std::string> cells(s.rows[0].size());
    cells[0] = label;
    cells[s.coCell] = co;
    cells[s.pvCell] = pv;
    return cells;
}

// Where lines are put: before the first row (under the heading), between the rows, after the last, and all three.
struct Places {
    std::string name;
    std::vector<int> before;
};
inline const std::vector<Places> kPlaces = {{"before the rows", {0}},
                                            {"between the rows", {6}},
                                            {"after the rows", {kRows}},
                                            {"before, between and after the rows", {0, 6, kRows}}};

// The lines of a kind, written for a clean file (none where the kind does not fit it).
struct Kind {
    std::string name;
    std::function<std::vector<std::string>(const Base&, const Sheet&)> lines;
};

// Each kind put at each place in each clean file that the filter keeps (each file takes two of the places, the next
// file the other two), against the clean file alone; into a case, which keeps those of its parting.
inline void putAtPlaces(const std::vector<Kind>& kinds, const std::function<bool(const Base&)>& wanted,
                        PartingCase& into) {
    std::size_t turn = 0;
    for (const Base& b : cleanFiles(wanted)) {
        const Sheet s = sheetOf(b);
        for (const Kind& k : kinds) {
            const std::vector<std::string> lines = k.lines(b, s);
            if (lines.empty())
                continue;
            for (std::size_t n = 0; n < 2; ++n) {
                const Places& at = kPlaces[(turn + 2 * n) % kPlaces.size()];
                std::vector<Put> put;
                for (const int row : at.before)
                    for (const std::string& line : lines)
                        put.push_back({row, line});
                into.add(b, putTwin(b, k.name + " " + at.name, s, put));
            }
            ++turn;
        }
    }
}
inline std::vector<Twin> putAtPlaces(const std::vector<Kind>& kinds, const std::function<bool(const Base&)>& wanted) {
    PartingCase every;
    putAtPlaces(kinds, wanted, every);
    return std::move(every.twins);
}

// The file with lines put in pastes them too.
inline const Compared kLinesPut = {true, 0, true};

inline bool blanksPart(const Base& b) { return b.parting == Parting::Blank || b.parting == Parting::Fixed; }

// Twins of a file's time, written row by row: a file and its twin as rows of cells in a writing.
using Rows = std::vector<std::vector<std::string>>;

// How a file parts its cells and writes its decimals.
struct Writing {
    char separator, mark;
};
inline const Writing kWritings[] = {{',', '.'}, {';', '.'}, {';', ','}, {'\t', '.'}, {'\t', ','}};

inline std::string nameOf(const Writing& w) {
    return std::string(w.separator == '\t' ? "TAB" : std::string(1, w.separator)) + " " + w.mark;
}

inline std::string textOf(const Rows& rows, char separator) {
    std::string out;
    for (const std::vector<std::string>& row : rows)
        out += rowText(row, separator);
    return out;
}

// The civil date of a day counted from 1 January 1970.
struct Civil {
    int y, m, d;
};
inline Civil civilOf(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1), m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2)), m, d};
}

// A stamp of the given second counted from 1970 in a form: "iso" (2020-07-24 23:55:00), "dmy" (24/07/2020 ...), "dmy2"
// (24/07/20 ...), "mdy" (07/24/2020 ...), "mdy2" (07/24/20 ...), "ymd2" (20/07/24 ...), "dotted2" (24.07.20 ...),
// "mdy2ampm" (7/24/20 11:55:00 PM), "clock" (23:55:00).
inline std::string stampOf(long long second, const std::string& form) {
    const Civil c = civilOf(second / 86400);
    const int s = int(second % 86400), h = s / 3600;
    const std::string time = two(h) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
    const std::string yy = two(c.y % 100), yyyy = std::to_string(c.y);
    if (form == "dmy")
        return two(c.d) + "/" + two(c.m) + "/" + yyyy + " " + time;
    if (form == "dmy2")
        return two(c.d) + "/" + two(c.m) + "/" + yy + " " + time;
    if (form == "mdy")
        return two(c.m) + "/" + two(c.d) + "/" + yyyy + " " + time;
    if (form == "mdy2")
        return two(c.m) + "/" + two(c.d) + "/" + yy + " " + time;
    if (form == "ymd2")
        return yy + "/" + two(c.m) + "/" + two(c.d) + " " + time;
    if (form == "dotted2")
        return two(c.d) + "." + two(c.m) + "." + yy + " " + time;
    if (form == "mdy2ampm")
        return std::to_string(c.m) + "/" + std::to_string(c.d) + "/" + yy + " " +
               std::to_string(h % 12 == 0 ? 12 : h % 12) + time.substr(2) + (h < 12 ? " AM" : " PM");
    if (form == "clock")
        return time;
    return yyyy + "-" + two(c.m) + "-" + two(c.d) + " " + time;
}

inline constexpr long long kDay = 86400;
inline long long secondOf(int y, int m, int d, int h, int mi, int s) {
    // Days from 1970 by the inverse of civilOf.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400, doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return (era * 146097 + doe - 719468) * kDay + h * 3600 + mi * 60 + s;
}

// A file and its twin, and what must hold between them: the file reads as the twin, or, with a first column more, as
// the twin with that column's values first (its empty cells as 0); where rows are given, the twin reads as them.
struct TimeTwin {
    std::string name, file, twin;
    std::vector<double> firstColumn;       // none: the file has no column more
    std::vector<std::vector<double>> rows; // none: not checked
    bool pasteKeepsLines = false;          // the paste writes lines the import leaves out
    bool sameReplaced = false;             // the import replaces as many values as the twin's
    bool firstColumnAside = false;         // the first column is not compared (text where the twin has numbers)
};

inline void expectReadLikeTheirTwins(const std::vector<TimeTwin>& twins) {
    std::vector<std::string> failures;
    const auto near = [](const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
        return nearRows(a, b, 1e-6);
    };
    for (const TimeTwin& t : twins)
        for (const StringProcessor::NumberLocale& locale : desktops()) {
            const Reading file = readingOf(t.file, locale), twin = readingOf(t.twin, locale);
            Reading want = twin;
            if (!t.firstColumn.empty()) {
                const auto prefix = [&](std::vector<std::vector<double>>& rows) {
                    for (std::size_t i = 0; i < rows.size() && i < t.firstColumn.size(); ++i)
                        rows[i].insert(rows[i].begin(), t.firstColumn[i]);
                };
                prefix(want.imported);
                prefix(want.pasted);
            }
            Reading read = file;
            if (t.firstColumnAside)
                for (Reading* r : {&read, &want})
                    for (std::vector<std::vector<double>>* rows : {&r->imported, &r->pasted})
                        for (std::vector<double>& row : *rows)
                            if (!row.empty())
                                row.erase(row.begin());
            std::string failure;
            if (!near(read.imported, want.imported))
                failure += ", the import";
            if (t.sameReplaced && file.replaced != twin.replaced)
                failure += ", the values replaced (" + std::to_string(file.replaced) + " for " +
                           std::to_string(twin.replaced) + ")";
            if (t.pasteKeepsLines ? !pastedAmong(read.pasted, want.pasted) : !near(read.pasted, want.pasted))
                failure += ", the paste";
            if (twin.imported.empty() || (!t.rows.empty() && !near(twin.imported, t.rows)))
                failure += ", the twin as written";
            if (!failure.empty())
                failures.push_back(t.name + " with the decimal mark " + locale.decimal + ":" + failure.substr(1));
        }
    std::string shown;
    for (std::size_t k = 0; k < failures.size() && k < 8; ++k)
        shown += "\n" + failures[k];
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << twins.size() * desktops().size()
                                  << " readings differ:" << shown;
}

// A file and its twin on the four dated desktops. The twin may differ with the order the desktop reads open slash dates
// in (twins[0] on a day-first desktop, twins[1] on a month-first one), and so may the rows it is written with (none:
// not checked). The file reads as the twin in the import (rows, refusal and, where asked, the values replaced: the
// twin's and as many more) and the paste, with the same default labels. The time-zero box of the import and the paste
// is the twin's with the twin's text of time zero put back as the file writes it (each pair in zero: the twin's text,
// the file's) and, where the desktop decided the file's date order, ", read " and the order and ISO reading after it
// (readAs: "day first as 2026-03-03 08:00:00";
// empty: the box names time zero as written only; given, the twin shows the box); the boxes that name no time zero are
// the twin's where otherBoxes holds.
struct DatedTwin {
    std::string name, file;
    std::array<std::string, 2> twins;
    std::array<std::vector<std::vector<double>>, 2> rows;
    std::vector<std::pair<std::string, std::string>> zero;
    std::array<std::string, 2> readAs;
    bool otherBoxes = true;
    bool sameReplaced = true;
    int replacedBeyondTheTwin = 0;
    bool pasteKeepsLines = false; // the paste writes lines the import leaves out
};

// The twin as one file for both date orders of the desktops, read as the rows given.
inline DatedTwin twinOf(const std::string& name, const std::string& file, const std::string& twin,
                        const std::vector<std::vector<double>>& rows) {
    DatedTwin t;
    t.name = name;
    t.file = file;
    t.twins = {twin, twin};
    t.rows = {rows, rows};
    return t;
}

// The boxes among a reading's (each its title and text) that name time zero, and the rest.
inline constexpr char kTimeZeroBox[] = "Corvane: Date/Time format found and converted to ";
inline std::pair<std::vector<std::string>, std::vector<std::string>>
timeZeroBoxes(const std::vector<std::string>& boxes) {
    std::pair<std::vector<std::string>, std::vector<std::string>> parted;
    for (const std::string& box : boxes)
        (box.rfind(kTimeZeroBox, 0) == 0 ? parted.first : parted.second).push_back(box);
    return parted;
}

// The time-zero boxes a file must show: the twin's, with time zero as the file writes it and read as readAs.
inline std::vector<std::string> expectedTimeZeroBoxes(const std::vector<std::string>& twinBoxes, const DatedTwin& t,
                                                      std::size_t order) {
    const std::string opening = " from time zero (";
    std::vector<std::string> boxes;
    for (const std::string& box : twinBoxes) {
        const std::size_t open = box.find(opening);
        if (open == std::string::npos || box.size() < open + opening.size() + 2) {
            boxes.push_back(box);
            continue;
        }
        const std::size_t from = open + opening.size();
        std::string shown = box.substr(from, box.size() - 2 - from); // without ")."
        for (const auto& [twinText, fileText] : t.zero)
            if (const std::size_t at = shown.find(twinText); at != std::string::npos)
                shown.replace(at, twinText.size(), fileText);
        boxes.push_back(box.substr(0, from) + shown + (t.readAs[order].empty() ? "" : ", read " + t.readAs[order]) +
                        ").");
    }
    return boxes;
}

inline void expectDatedLikeTheirTwins(const std::vector<DatedTwin>& twins) {
    const char* const aspects[] = {"the import",        "the paste",       "the labels",
                                   "the time-zero box", "the other boxes", "the twin as written"};
    int counts[std::size(aspects)] = {};
    std::vector<std::string> failures;
    std::map<std::tuple<std::string, char, const StringProcessor::MonthNames*, StringProcessor::DateOrder>,
             WholeReading>
        twinReadings;
    const auto near = [](const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
        return nearRows(a, b, 1e-6);
    };
    for (const DatedTwin& t : twins)
        for (const StringProcessor::NumberLocale& locale : datedDesktops()) {
            const std::size_t order = locale.dates == StringProcessor::DateOrder::DayFirst ? 0 : 1;
            const WholeReading file = wholeReadingOf(t.file, locale);
            const auto [at, fresh] =
                twinReadings.try_emplace({t.twins[order], locale.decimal, locale.months, locale.dates});
            if (fresh)
                at->second = wholeReadingOf(t.twins[order], locale);
            const WholeReading& twin = at->second;
            const auto fileImport = timeZeroBoxes(file.importBoxes), twinImport = timeZeroBoxes(twin.importBoxes);
            const auto filePaste = timeZeroBoxes(file.pasteBoxes), twinPaste = timeZeroBoxes(twin.pasteBoxes);
            const auto zeroAsExpected = [&](const std::vector<std::string>& read, const std::vector<std::string>& was) {
                return read == expectedTimeZeroBoxes(was, t, order);
            };
            const bool differs[std::size(aspects)] = {
                file.refused != twin.refused || !near(file.values.imported, twin.values.imported) ||
                    (t.sameReplaced && file.values.replaced != twin.values.replaced + t.replacedBeyondTheTwin),
                t.pasteKeepsLines ? !pastedAmong(file.values.pasted, twin.values.pasted)
                                  : !near(file.values.pasted, twin.values.pasted),
                file.labels != twin.labels,
                !zeroAsExpected(fileImport.first, twinImport.first) ||
                    !zeroAsExpected(filePaste.first, twinPaste.first) ||
                    (!t.readAs[order].empty() && twinImport.first.empty()),
                t.otherBoxes && (fileImport.second != twinImport.second ||
                                 (!t.pasteKeepsLines && filePaste.second != twinPaste.second)),
                twin.refused || twin.values.imported.empty() ||
                    (!t.rows[order].empty() && !near(twin.values.imported, t.rows[order]))};
            std::string failure;
            for (std::size_t k = 0; k < std::size(aspects); ++k)
                if (differs[k]) {
                    ++counts[k];
                    failure += std::string(failure.empty() ? ": " : ", ") + aspects[k];
                }
            if (!failure.empty()) {
                const std::vector<std::string> want = expectedTimeZeroBoxes(twinImport.first, t, order);
                if (differs[3])
                    failure += " (read: " + (fileImport.first.empty() ? std::string("none") : fileImport.first[0]) +
                               "; want: " + (want.empty() ? std::string("none") : want[0]) + ")";
                failures.push_back(t.name + " with " + desktopName(locale) + failure);
            }
        }
    expectNoFailures(failures, aspects, counts, twins.size() * datedDesktops().size());
}

// CO and PV of row i in a writing.
inline std::vector<std::string> valueCells(int i, const Writing& w) {
    return {fixedText(kCO[i % kRows], 1, w.mark), fixedText(kPV[i % kRows] + 0.01 * (i / kRows), 2, w.mark)};
}
inline std::vector<double> values(int i) { return {kCO[i % kRows], kPV[i % kRows] + 0.01 * (i / kRows)}; }

// A time column in one of its kinds: its cells and, where they rise from the first, its seconds.
struct TimeKind {
    std::string name;
    int rows;
    std::function<std::string(int, char mark)> cell;
    std::function<double(int)> seconds; // none where the twin is not checked against its rows
};

// A first column that rows fill now and then: its cell in row i (empty where the row leaves it empty).
struct FirstKind {
    std::string name;
    std::function<std::string(int)> cell;
};

// The file with the first column before the time, against the file without it.
inline TimeTwin firstColumnTwin(const Writing& w, const FirstKind& first, const TimeKind& time,
                                const std::string& empty) {
    Rows file = {{"Event", "Time", "CO", "PV"}}, twin = {{"Time", "CO", "PV"}};
    std::vector<double> column;
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < time.rows; ++i) {
        std::vector<std::string> cells = valueCells(i, w);
        cells.insert(cells.begin(), time.cell(i, w.mark));
        twin.push_back(cells);
        const std::string event = first.cell(i);
        file.push_back({});
        column.push_back(event.empty() ? 0.0 : std::stod(event));
        if (time.seconds) {
            std::vector<double> v = values(i);
            v.insert(v.begin(), time.seconds(i));
            rows.push_back(v);
        }
    }
    // Written by hand: an empty cell as the writer spells it ("", NA), unquoted or in quotes as given.
    std::string text = rowText(file[0], w.separator);
    for (int i = 0; i < time.rows; ++i) {
        const std::string event = first.cell(i);
        text += (event.empty() ? empty : event) + std::string(1, w.separator) +
                rowText(twin[std::size_t(i) + 1], w.separator);
    }
    return {nameOf(w) + ", " + first.name + (empty.empty() ? "" : " (empty cells " + empty + ")") + " over " +
                time.name,
            text, textOf(twin, w.separator), column, rows};
}

// The text in the given rows, empty cells elsewhere.
inline std::function<std::string(int)> inRows(std::vector<int> rows, std::function<std::string(int)> text) {
    return
        [rows, text](int i) { return std::find(rows.begin(), rows.end(), i) != rows.end() ? text(i) : std::string(); };
}

} // namespace corvane::FilePreProcessor::importtwins
