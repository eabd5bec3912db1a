// What the import and the paste make of a text, and the checks that read a file against its twin: the same file with
// one change that must not change its reading (a failure word for "NaN", a value with its unit for the plain value).
// Shared by the tests of the data import.
#pragma once

#include "FilePreProcessorImport.h"
#include "NumberText.h"
#include "PasteConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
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

// The month names of a German desktop, as its platform gives them.
inline const StringProcessor::MonthNames& germanMonths() {
    static const StringProcessor::MonthNames names = [] {
        StringProcessor::MonthNames german;
        german.full = {"Januar", "Februar", "M\xe4rz",   "April",   "Mai",      "Juni",
                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        german.abbreviated = {"Jan.", "Feb.", "M\xe4r.", "Apr.", "Mai",  "Jun.",
                              "Jul.", "Aug.", "Sep.",    "Okt.", "Nov.", "Dez."};
        return german;
    }();
    return names;
}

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

// Each file against its twin on both desktops, in all the user meets: the same import (rows, replaced values, refusal),
// the same paste, the same default labels and the same boxes; and the twin's import against the rows written. A reading
// that differs counts under each thing that differs, an import that differs under the first of: refused, other rows or
// columns, a number of a column the twin reads values in, only the cells the twin reads as zeros; the first are shown.
// What is compared can be narrowed: boxes that quote the file as written (a stamp's text) are left out, and a file
// whose text cells stand where the twin has numbers replaces that many values more.
struct Compared {
    bool boxes = true;
    int replacedBeyondTheTwin = 0;
};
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
        bool same = read.size() == rows.size();
        for (std::size_t i = 0; same && i < rows.size(); ++i) {
            same = read[i].size() == rows[i].size();
            for (std::size_t j = 0; same && j < rows[i].size(); ++j)
                same = std::fabs(read[i][j] - rows[i][j]) < 1e-9;
        }
        return same;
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
                file.values.pasted != twin.values.pasted, file.labels != twin.labels,
                compared.boxes && (file.importBoxes != twin.importBoxes || file.pasteBoxes != twin.pasteBoxes),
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

} // namespace corvane::FilePreProcessor::importtwins
