// Twins of the data import and the paste. Clean files in the layouts people write (",", ";", TAB, blank, ", " and
// fixed width; a decimal point or comma; a heading or none; times in seconds, stamps, or a date and a time column; text
// columns before, between and after the values) are each changed in one way that must not change what they hold: a
// failure word where the twin has "NaN", a value with its unit where the twin has the plain value, a note holding the
// separator where the twin's note says "ok". Each file is read on an English and a German desktop, in the import and
// in the paste, against its twin, and each twin against the values it was written with.
#include "ImportTwins.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;
using StringProcessor::NumberLocale;

// The clean files themselves read as written, in the import and the paste, on both desktops: the twins below stand on
// them.
TEST(ImportTwins, TheCleanFilesReadAsWritten) {
    std::vector<std::string> failures;
    const auto near = [](const std::vector<std::vector<double>>& read, const std::vector<std::vector<double>>& rows) {
        bool same = read.size() == rows.size();
        for (std::size_t i = 0; same && i < rows.size(); ++i) {
            same = read[i].size() >= rows[i].size();
            for (std::size_t j = 0; same && j < read[i].size(); ++j)
                same = std::fabs(read[i][j] - (j < rows[i].size() ? rows[i][j] : 0.0)) < 1e-9;
        }
        return same;
    };
    for (const Base& b : cleanFiles())
        for (const NumberLocale& locale : desktops()) {
            const Sheet s = sheetOf(b);
            const Reading r = readingOf(written(s, b.parting), locale);
            if (!near(r.imported, s.values) || !near(r.pasted, s.values))
                failures.push_back(nameOf(b) + " with the decimal mark " + locale.decimal);
        }
    std::string shown;
    for (std::size_t k = 0; k < failures.size() && k < 6; ++k)
        shown += "\n" + failures[k];
    EXPECT_TRUE(failures.empty()) << failures.size() << " clean files read otherwise:" << shown;
}

// A failure text a historian writes in a value cell (a lost link, an outage of one sensor) reads as "NaN" there: in one
// cell, in every value cell of a row (which then holds no sample), and in 2 to 11 of the 12 rows of a column (17 to
// 92 %), of every clean file of a group of partings.
void expectFailureWordsReadAsNaN(std::size_t group) {
    struct Where {
        std::string name;
        bool co, pv;
        std::vector<int> rows;
    };
    const std::vector<Where> places = {{"in one PV cell", false, true, {5}},
                                       {"in one CO cell", true, false, {2}},
                                       {"in the CO and PV of a row", true, true, {5}},
                                       {"in CO and PV of 8 rows", true, true, outage(8)}};
    std::vector<Where> outages;
    for (const int length : {2, 4, 6, 8, 10, 11})
        outages.push_back({"in " + std::to_string(length) + " of 12 PV cells", false, true, outage(length)});
    std::vector<Twin> twins;
    std::size_t turn = 0, files = 0;
    for (const Base& b : cleanFiles([group](const Base& b) { return inGroup(b, group); })) {
        // Each file takes three of the outages, every other file the other three.
        std::vector<Where> here = places;
        for (std::size_t k = 0; k < 3; ++k)
            here.push_back(outages[(files % 2 + 2 * k) % outages.size()]);
        ++files;
        for (const Where& at : here) {
            const std::string word = quotedWhereBlanksPart(kFailureWords[turn++ % std::size(kFailureWords)], b.parting);
            Sheet file = sheetOf(b), twin = file;
            for (const int i : at.rows)
                for (const auto& [wanted, cell, value] :
                     {std::tuple{at.co, file.coCell, file.coValue}, std::tuple{at.pv, file.pvCell, file.pvValue}})
                    if (wanted) {
                        file.rows[std::size_t(i)][cell] = word;
                        twin.rows[std::size_t(i)][cell] = "NaN";
                        twin.values[std::size_t(i)][value] = 0;
                    }
            // A row without a value holds no sample.
            for (auto i = at.rows.rbegin(); at.co && at.pv && i != at.rows.rend(); ++i)
                twin.values.erase(twin.values.begin() + *i);
            twins.push_back(twinOf(b, word + " " + at.name, file, twin));
        }
    }
    expectWhollyReadLikeTheirTwins(twins, 600, desktops());
}
TEST(ImportTwins, AFailureWordReadsAsNaNBetweenCommasOrSemicolons) { expectFailureWordsReadAsNaN(0); }
TEST(ImportTwins, AFailureWordReadsAsNaNBetweenTabsOrBlanks) { expectFailureWordsReadAsNaN(1); }
TEST(ImportTwins, AFailureWordReadsAsNaNBetweenCommaBlanksOrInFixedWidth) { expectFailureWordsReadAsNaN(2); }

// An empty cell and the marks writers put for a missing value read as "NaN" there: in one cell of CO or PV and in a
// quarter or three quarters of PV. Blanks that part cells cannot hold an empty one.
TEST(ImportTwins, AnEmptyCellOrMissingMarkReadsAsNaN) {
    const char* const marks[] = {"", "NA", "#N/A", "N/A", "-", "---", "null", "nan", "?", "n/a"};
    struct Where {
        std::string name;
        std::size_t Sheet::*cell;
        std::size_t Sheet::*value;
        std::vector<int> rows;
    };
    const Where places[] = {{"in one PV cell", &Sheet::pvCell, &Sheet::pvValue, {6}},
                            {"in one CO cell", &Sheet::coCell, &Sheet::coValue, {3}},
                            {"in 3 of 12 PV cells", &Sheet::pvCell, &Sheet::pvValue, {2, 6, 9}},
                            {"in 9 of 12 PV cells", &Sheet::pvCell, &Sheet::pvValue, outage(9)}};
    std::vector<Twin> twins;
    std::size_t turn = 0;
    for (const Base& b : cleanFiles())
        for (const Where& at : places) {
            const std::string mark = marks[turn++ % std::size(marks)];
            if (mark.empty() && (b.parting == Parting::Blank || b.parting == Parting::Fixed))
                continue;
            Sheet file = sheetOf(b), twin = file;
            for (const int i : at.rows) {
                file.rows[std::size_t(i)][file.*at.cell] = mark;
                twin.rows[std::size_t(i)][file.*at.cell] = "NaN";
                twin.values[std::size_t(i)][file.*at.value] = 0;
            }
            twins.push_back(twinOf(b, "\"" + mark + "\" " + at.name, file, twin));
        }
    expectWhollyReadLikeTheirTwins(twins, 1000, desktops());
}

// A value followed by its unit, a flag or a quality word reads as the plain value: a unit in every row of CO and PV, a
// set point that holds with its unit in every row ("45,0 °C"), a unit that changes in the file (°C then K, bar then
// kPa), quality words after the PV ("30.1 Good", "30.2 Uncertain", "30.3 Bad"), in every clean file of a group of
// partings.
void expectValuesWithWordsReadAsTheValue(std::size_t group) {
    const std::string degrees = "\xc2\xb0"
                                "C",
                      latinDegrees = "\xb0"
                                     "C";
    struct Change {
        std::string name;
        std::function<std::string(int row)> co, pv; // the words after the value, none when empty
        bool setPoint;
    };
    const auto none = [](int) { return std::string(); };
    const auto always = [](const std::string& unit) { return [unit](int) { return unit; }; };
    const auto changing = [](const std::string& first, const std::string& then) {
        return [first, then](int row) { return row < kRows / 2 ? first : then; };
    };
    const std::vector<Change> changes = {{"a unit in every row of CO and PV", always("%"), always(degrees), false},
                                         {"a unit in every row of PV (Latin-1)", none, always(latinDegrees), false},
                                         {"a set point with its unit in every row", none, none, true},
                                         {"PV in C then in K", none, changing(degrees, "K"), false},
                                         {"CO in bar then in kPa", changing("bar", "kPa"), none, false},
                                         {"quality words after the PV", none,
                                          [](int row) {
                                              const char* const words[] = {"Good", "Uncertain", "Bad"};
                                              return std::string(words[row % 3]);
                                          },
                                          false},
                                         {"quality words after CO and PV", always("Good"), always("Good"), false}};
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([group](const Base& b) { return inGroup(b, group); }))
        for (const Change& c : changes) {
            Sheet file = sheetOf(b), twin = file;
            for (std::size_t i = 0; i < std::size_t(kRows); ++i)
                for (const auto& [words, cell] : {std::pair{c.co, file.coCell}, std::pair{c.pv, file.pvCell}}) {
                    const std::string after = words(int(i));
                    if (!after.empty())
                        file.rows[i][cell] = quotedWhereBlanksPart(file.rows[i][cell] + " " + after, b.parting);
                }
            if (c.setPoint) {
                // A column after PV: "45.0 °C" in every row of the file, "45.0" in the twin.
                const std::size_t at = file.pvCell + 1, value = file.pvValue + 1;
                const std::string plain = fixedText(45, 1, b.mark);
                for (Sheet* s : {&file, &twin}) {
                    if (!s->heading.empty())
                        s->heading.insert(s->heading.begin() + std::ptrdiff_t(at), "SP");
                    for (std::size_t i = 0; i < std::size_t(kRows); ++i) {
                        const std::string cell = s == &twin ? plain : plain + " " + degrees;
                        s->rows[i].insert(s->rows[i].begin() + std::ptrdiff_t(at),
                                          quotedWhereBlanksPart(cell, b.parting));
                        s->values[i].insert(s->values[i].begin() + std::ptrdiff_t(value), 45.0);
                    }
                }
            }
            twins.push_back(twinOf(b, c.name, file, twin));
        }
    expectWhollyReadLikeTheirTwins(twins, 450, desktops());
}
TEST(ImportTwins, AValueWithItsUnitOrQualityWordReadsAsTheValueBetweenCommasOrSemicolons) {
    expectValuesWithWordsReadAsTheValue(0);
}
TEST(ImportTwins, AValueWithItsUnitOrQualityWordReadsAsTheValueBetweenTabsOrBlanks) {
    expectValuesWithWordsReadAsTheValue(1);
}
TEST(ImportTwins, AValueWithItsUnitOrQualityWordReadsAsTheValueBetweenCommaBlanksOrInFixedWidth) {
    expectValuesWithWordsReadAsTheValue(2);
}

// A single row, as one pastes a line of a table or a file holds it: units and flags after its values read as the plain
// row ("0 TAB 50.0 % TAB 30.12 °C", "0,50.0,30.12 *"), with or without a heading, in every parting.
TEST(ImportTwins, ASingleRowWithUnitsOrAFlagReadsAsThePlainRow) {
    const std::vector<std::pair<std::string, std::string>> decorations = {{"%", "\xc2\xb0"
                                                                                "C"},
                                                                          {"", "*"},
                                                                          {"", "Good"},
                                                                          {"%", ""},
                                                                          {"bar", "\xb0"
                                                                                  "C"}};
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([](const Base& b) { return b.text == Text::None || b.text == Text::After; }))
        for (const auto& [co, pv] : decorations) {
            Sheet file = sheetOf(b);
            for (Sheet* s : {&file}) {
                s->rows.resize(1);
                s->values.resize(1);
            }
            Sheet twin = file;
            for (const auto& [after, cell] : {std::pair{co, file.coCell}, std::pair{pv, file.pvCell}})
                if (!after.empty())
                    file.rows[0][cell] = quotedWhereBlanksPart(file.rows[0][cell] + " " + after, b.parting);
            twins.push_back(twinOf(b, "one row, CO \"" + co + "\", PV \"" + pv + "\"", file, twin));
        }
    // As the user pasted them.
    twins.push_back({"a pasted TAB row with units",
                     "0\t50.0 %\t30.12 \xc2\xb0"
                     "C\r\n",
                     "0\t50.0\t30.12\r\n",
                     {{0, 50, 30.12}}});
    twins.push_back({"a pasted \",\" row with a flag", "0,50.0,30.1 *\r\n", "0,50.0,30.1\r\n", {{0, 50, 30.1}}});
    expectWhollyReadLikeTheirTwins(twins, 500, desktops());
}

// A note that holds the file's separator unquoted ("valve 2, manual"; "Ventil 2; Hand"; a TAB typed in a remark; words
// between blanks) reads as the note "ok": in one row, in half the rows, in 7 of 12 and in every row, in a text column
// before the values, between them or after them, with another text column before the values too. A case reads
// the files of one parting.
class ANoteHoldingTheSeparatorReadsAsItsOkTwin : public testing::TestWithParam<Parting> {};
TEST_P(ANoteHoldingTheSeparatorReadsAsItsOkTwin, Reads) {
    const auto notesOf = [](Parting p) -> std::vector<std::string> {
        switch (p) {
        case Parting::Comma:
            return {"valve 2, manual", "4-20 mA, 2 wire", "step, manual"};
        case Parting::CommaBlank:
            return {"valve 2, manual", "step, then hold"};
        case Parting::Semicolon:
            return {"Ventil 2; Hand", "Sprung; manuell"};
        case Parting::Tab:
            return {"step\tmanual", "valve 2\topen"};
        default:
            return {"step manual", "valve 2 open"};
        }
    };
    // (A note written 700 times over in one row parts it into more cells than any file has columns.)
    const std::vector<std::tuple<std::string, std::vector<int>, int>> shares = {
        {"in one row", {5}, 1},
        {"in 6 of 12 rows", {0, 2, 4, 6, 8, 10}, 1},
        {"in 7 of 12 rows", {0, 2, 4, 5, 6, 8, 10}, 1},
        {"in every row", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1},
        {"700 times over in one row", {7}, 700}};
    PartingCase twins(GetParam());
    std::size_t turn = 0;
    for (const Base& b : cleanFiles([](const Base& b) { return b.text != Text::None; }))
        for (std::size_t k = 0; k < sheetOf(b).textCells.size(); ++k)
            for (const auto& [share, rows, times] : shares) {
                const std::vector<std::string> notes = notesOf(b.parting);
                std::string note = notes[turn++ % notes.size()];
                const std::string once = note, between = b.parting == Parting::Tab         ? "\t"
                                                         : b.parting == Parting::Semicolon ? "; "
                                                         : b.parting == Parting::Comma     ? ", "
                                                                                           : " ";
                for (int r = 1; r < times; ++r)
                    note += between + once;
                // In every row, a note whose TAB, blank or ", " parts it as the file's cells are parted shows nothing
                // of being one note but where a heading names one column less (never among blanks, where a heading's
                // names are parted by blanks too): the file has a text column more than its twin.
                const bool partedAlike =
                    b.parting == Parting::Blank || b.parting == Parting::Fixed ||
                    ((b.parting == Parting::Tab || b.parting == Parting::CommaBlank) && !b.heading);
                if (rows.size() == std::size_t(kRows) && partedAlike)
                    continue;
                Sheet file = sheetOf(b);
                const Sheet twin = file;
                for (const int i : rows)
                    file.rows[std::size_t(i)][file.textCells[k]] = note;
                twins.add(b,
                          twinOf(b, "the note \"" + once + "\" in text column " + std::to_string(k + 1) + " " + share,
                                 file, twin));
            }
    expectWhollyReadLikeTheirTwins(twins, 1000, desktops());
}
INSTANTIATE_TEST_SUITE_P(ImportTwins, ANoteHoldingTheSeparatorReadsAsItsOkTwin, testing::ValuesIn(kPartings),
                         partingName);

// A channel that only the later rows carry, at the rows' end (a tag added to the record while it ran), reads as the
// file whose earlier rows have "NaN" in it: the first 1, 2 or 4 of 12 rows lack it.
TEST(ImportTwins, AChannelOnlyLaterRowsCarryIsMissingInTheEarlierRows) {
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles())
        for (const int lacking : {1, 2, 4}) {
            Sheet file = sheetWithChannel(b);
            Sheet twin = file;
            for (std::size_t i = 0; i < std::size_t(lacking); ++i) {
                file.rows[i].pop_back();
                twin.rows[i].back() = "NaN";
                twin.values[i].back() = 0;
            }
            twins.push_back(twinOf(b, "a channel the first " + std::to_string(lacking) + " rows lack", file, twin));
        }
    expectWhollyReadLikeTheirTwins(twins, 750, desktops());
}

// TAB files aligned by their writer read as the same file with single TABs: "%d\t%f\t\t%f" in every line (the heading
// too, or a heading with single TABs), two TABs after every short cell (a TAB stop of 8) under a heading with one, two
// TABs after every cell, two TABs after the first cell of some rows only.
TEST(ImportTwins, TabAlignmentIsNoColumn) {
    using Tabs = std::function<int(int, std::size_t, const std::string&)>;
    struct Alignment {
        std::string name;
        std::function<Tabs(const Sheet&)> tabs;
    };
    const std::vector<Alignment> alignments = {
        {"two TABs after CO in every line",
         [](const Sheet& s) {
             return Tabs([&s](int, std::size_t j, const std::string&) { return j == s.coCell ? 2 : 1; });
         }},
        {"two TABs after CO in every row under a heading with one",
         [](const Sheet& s) {
             return Tabs(
                 [&s](int line, std::size_t j, const std::string&) { return line >= 0 && j == s.coCell ? 2 : 1; });
         }},
        {"two TABs after each short cell under a heading with one",
         [](const Sheet&) {
             return Tabs(
                 [](int line, std::size_t, const std::string& cell) { return line >= 0 && cell.size() < 8 ? 2 : 1; });
         }},
        {"two TABs after every cell",
         [](const Sheet&) { return Tabs([](int, std::size_t, const std::string&) { return 2; }); }},
        // Only the rows whose first cell is short: no channel among the others.
        {"two TABs after the first cell of every third row", [](const Sheet&) {
             return Tabs([](int line, std::size_t j, const std::string&) { return line % 3 == 1 && j == 0 ? 2 : 1; });
         }}};
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([](const Base& b) { return b.parting == Parting::Tab; }))
        for (const Alignment& a : alignments) {
            const Sheet s = sheetOf(b);
            twins.push_back(
                {nameOf(b) + ", " + a.name, written(s, b.parting, a.tabs(s)), written(s, b.parting), s.values});
        }
    expectWhollyReadLikeTheirTwins(twins, 200, desktops());
}

// A stamp with a blank before its zone offset ("2026-09-21 14:39:24 +0100", as "%z" writes it) in a ";" or TAB file,
// or quoted first in a "," file (R's write.csv), with a quality column or a column of "NA" is one cell: it reads as the
// stamp joined by "T" with its offset, and as the same instants in UTC. The date/time box quotes the stamp as written,
// so the boxes are not compared.
TEST(ImportTwins, AStampWithABlankBeforeItsZoneOffsetIsOneCell) {
    const std::vector<std::pair<std::string, int>> zones = {{"+0100", 3600}, {"-0500", -5 * 3600}, {"+01:00", 3600}};
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([](const Base& b) {
             return (b.parting == Parting::Semicolon || b.parting == Parting::Tab || b.parting == Parting::Comma) &&
                    b.clock == Clock::Stamps && b.text != Text::None;
         }))
        for (const char* const column : {"Good", "NA"})
            for (const auto& [zone, offset] : zones) {
                Sheet file = sheetOf(b);
                for (std::vector<std::string>& row : file.rows)
                    for (const std::size_t at : file.textCells)
                        row[at] = column;
                Sheet joined = file, utc = file;
                Base shifted = b;
                shifted.firstSecond -= offset;
                for (int i = 0; i < kRows; ++i) {
                    std::string& stamp = file.rows[std::size_t(i)][0];
                    stamp = b.parting == Parting::Comma ? "\"" + stamp + " " + zone + "\"" : stamp + " " + zone;
                    joined.rows[std::size_t(i)][0] = dateOf(b, i) + "T" + timeOf(b, i) + zone;
                    utc.rows[std::size_t(i)][0] = dateOf(shifted, i) + " " + timeOf(shifted, i);
                }
                const std::string change = std::string("\"") + column + "\" columns, the zone " + zone;
                twins.push_back(twinOf(b, change + " against its \"T\" twin", file, joined));
                twins.push_back(twinOf(b, change + " against its UTC twin", file, utc));
            }
    expectWhollyReadLikeTheirTwins(twins, 200, desktops(), {false, 0});
}

// A first column of tags, lots or notes that begin with a digit ("11-FT-001", "3.1.4-beta", "2 pumps on") in every row
// keeps every row: the file reads as its twin with a first column of 0, whose cells are numbers where the file's are
// text (so the file replaces 12 values more and its boxes say so).
TEST(ImportTwins, ADigitLedTagColumnFirstReadsAsAColumnOfZero) {
    const char* const tags[] = {"11-FT-001", "3.1.4-beta", "2 pumps on", "4-20 mA", "1st shift"};
    std::vector<Twin> twins;
    std::size_t turn = 0;
    for (const Base& b : cleanFiles())
        for (int k = 0; k < 2; ++k) {
            const std::string tag = quotedWhereBlanksPart(tags[turn++ % std::size(tags)], b.parting);
            // A line that begins with a quoted cell that is no value begins with no number: no data line. Between
            // blanks, a heading names a stamp's date and time apart, and the paste writes it as a row one cell longer
            // than the rows, whose extra cell joins a text column first but stands after the columns of a number.
            if (tag.front() == '"' || ((b.parting == Parting::Blank || b.parting == Parting::Fixed) && b.heading &&
                                       b.clock == Clock::DateAndTime))
                continue;
            Sheet file = sheetOf(b), twin = file;
            for (Sheet* s : {&file, &twin}) {
                if (!s->heading.empty())
                    s->heading.insert(s->heading.begin(), "Tag");
                for (std::size_t i = 0; i < std::size_t(kRows); ++i) {
                    s->rows[i].insert(s->rows[i].begin(), s == &file ? tag : "0");
                    s->values[i].insert(s->values[i].begin(), 0.0);
                }
            }
            twins.push_back(twinOf(b, "the tag " + tag + " first", file, twin));
        }
    expectWhollyReadLikeTheirTwins(twins, 350, desktops(), {false, kRows});
}

// A first column of status codes and words ("192", "0", "Good") keeps the rows whose status is a word: the file reads
// as its twin whose status is "0" there (and replaces one value more for each such row).
TEST(ImportTwins, AStatusColumnOfCodesAndWordsKeepsEveryRow) {
    for (const int everyThird : {1, 2}) {
        SCOPED_TRACE(everyThird == 1 ? "a word in 4 of 12 rows" : "a word in 8 of 12 rows");
        std::vector<Twin> twins;
        std::size_t turn = 0;
        for (const Base& b : cleanFiles()) {
            const char* const words[] = {"Good", "Bad", "Uncertain"};
            const std::string word = words[turn++ % std::size(words)];
            Sheet file = sheetOf(b), twin = file;
            for (Sheet* s : {&file, &twin}) {
                if (!s->heading.empty())
                    s->heading.insert(s->heading.begin(), "Status");
                for (std::size_t i = 0; i < std::size_t(kRows); ++i) {
                    const bool worded = int(i % 3) >= 3 - everyThird;
                    const std::string code = i % 3 == 0 ? "192" : "0";
                    s->rows[i].insert(s->rows[i].begin(), worded ? (s == &file ? word : "0") : code);
                    s->values[i].insert(s->values[i].begin(), worded || i % 3 != 0 ? 0.0 : 192.0);
                }
            }
            twins.push_back(twinOf(b, "a status column of codes and \"" + word + "\" first", file, twin));
        }
        expectWhollyReadLikeTheirTwins(twins, 250, desktops(), {false, 4 * everyThird});
    }
}

// Date and time columns quoted (R's write.csv and write.csv2, a spreadsheet that quotes every cell) read as the same
// file unquoted, which reads as one stamp column: over midnight, with a heading or none, with text columns. The
// date/time box quotes the stamp as written, so the boxes are not compared.
TEST(ImportTwins, QuotedDateAndTimeColumnsReadAsTheUnquoted) {
    enum Quoting { kDateAndTime, kTextAndHeading, kEveryCell };
    const char* const quotings[] = {"the date and time quoted", "every text cell and the heading quoted",
                                    "every cell quoted"};
    const auto quote = [](std::string& cell) { cell = "\"" + cell + "\""; };
    std::vector<Twin> twins;
    for (Base b : cleanFiles([](const Base& b) {
             return b.clock == Clock::DateAndTime &&
                    (b.parting == Parting::Comma || b.parting == Parting::Semicolon || b.parting == Parting::Tab);
         }))
        for (const int start : {14 * 3600 + 39 * 60 + 24, 23 * 3600 + 58 * 60 + 30})
            for (const Quoting q : {kDateAndTime, kTextAndHeading, kEveryCell}) {
                b.firstSecond = start;
                const Sheet twin = sheetOf(b);
                Sheet file = twin;
                for (std::string& cell : file.heading)
                    if (q != kDateAndTime)
                        quote(cell);
                for (std::vector<std::string>& row : file.rows)
                    for (std::size_t j = 0; j < row.size(); ++j) {
                        const bool text =
                            std::find(file.textCells.begin(), file.textCells.end(), j) != file.textCells.end();
                        if (j < 2 || q == kEveryCell || (q == kTextAndHeading && text))
                            quote(row[j]);
                    }
                twins.push_back(
                    twinOf(b, std::string(quotings[q]) + (start > 80000 ? ", over midnight" : ""), file, twin));
            }
    expectWhollyReadLikeTheirTwins(twins, 150, desktops(), {false, 0});
}

// A lot number of digits right after a stamp in a "," file ("2026-09-21 14:39:24,20260310-01,77.24,8.68") is a cell of
// its own, as the lot "A-4711" there is: the comma after the seconds begins no fraction.
TEST(ImportTwins, ALotNumberAfterAStampIsACellOfItsOwn) {
    const char* const lots[] = {"20260310-01", "4711-01", "20260310/2", "123-A"};
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([](const Base& b) {
             return (b.parting == Parting::Comma || b.parting == Parting::CommaBlank) && b.clock == Clock::Stamps &&
                    (b.text == Text::Before || b.text == Text::BeforeAndAfter);
         }))
        for (const char* const lot : lots) {
            Sheet file = sheetOf(b), twin = file;
            for (std::size_t i = 0; i < std::size_t(kRows); ++i) {
                file.rows[i][file.textCells[0]] = lot;
                twin.rows[i][file.textCells[0]] = "A-4711";
            }
            twins.push_back(twinOf(b, std::string("the lot ") + lot + " after the stamp", file, twin));
        }
    expectWhollyReadLikeTheirTwins(twins, 15, desktops());
}

} // namespace
} // namespace corvane::FilePreProcessor
