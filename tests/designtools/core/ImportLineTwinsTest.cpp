// Twins of the data import and the paste for the lines and cells that hold no sample. In a file whose first column is
// its time, a line without a time value there (a heading, a total, a summary, a row commented out, an event, a failure
// text where the time should be) and a line of one cell where the rows have several (a note) add no row and have no
// say in the layout, the number form, the date order or the time column: the clean files with such lines put in,
// before, between and after their rows, read as the clean files without them. And the cells around them: a note of a
// clock time with words, a status row whose value cells hold failure texts, a channel only some rows carry, a value
// with its unit and a quality word, a grouped lot number in a note column, each read as its plain twin.
// The paste writes every line into the grid, the lines put in too: there the clean file's rows are found among the
// file's, alike.
#include "ImportTwins.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

// pandas writes its index first and, for columns without names, a heading of their numbers under an empty first cell
// (",0,1,2"), also once more above each block appended to the file; a heading of names is ",Time,CO,PV". The file
// with the heading of numbers reads as the same file without it; the file with a heading of names written again
// between two blocks as the file with it once, at the top.
TEST(ImportLineTwins, APandasHeadingAboveItsIndexColumnHoldsNoSample) {
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([](const Base& b) { return b.parting <= Parting::Blank; })) {
        Sheet s = sheetOf(b);
        // The index, first.
        if (!s.heading.empty())
            s.heading.insert(s.heading.begin(), "");
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            s.rows[i].insert(s.rows[i].begin(), std::to_string(i));
            s.values[i].insert(s.values[i].begin(), double(i));
        }
        ++s.coCell, ++s.pvCell, ++s.coValue, ++s.pvValue;
        if (b.heading) {
            // Between blanks, a heading of one name less than the rows' cells names no column by its place.
            if (b.parting == Parting::Blank)
                continue;
            const Sheet once = s;
            twins.push_back(
                putTwin(b, "a pandas heading of names again between two blocks", once, {{6, lineOf(b, s.heading)}}));
            continue;
        }
        std::vector<std::string> numbers = {""};
        for (std::size_t j = 1; j < s.rows[0].size(); ++j)
            numbers.push_back(std::to_string(j - 1));
        const std::string heading = lineOf(b, numbers);
        twins.push_back(putTwin(b, "a pandas heading of numbers", s, {{0, heading}}));
        twins.push_back(
            putTwin(b, "a pandas heading of numbers above each of two blocks", s, {{0, heading}, {6, heading}}));
        twins.push_back(putTwin(b, "a pandas heading of numbers above each of three blocks", s,
                                {{0, heading}, {4, heading}, {8, heading}}));
    }
    expectWhollyReadLikeTheirTwins(twins, 250, desktops(), kLinesPut);
}

// A total or an average under a label ("Total,660.0,378.27", "Average;55,0;31,52") or with its first cell empty
// (",55.0,31.52", as a spreadsheet's sum under the columns is written), one or several, before, between or after the
// rows, holds no sample. Blanks that part cells cannot hold an empty first one.
void expectTotalsHoldNoSample(std::size_t group) {
    const auto totals = [](const std::string& first, const std::string& second) {
        return [first, second](const Base& b, const Sheet& s) {
            std::vector<std::string> lines;
            for (const auto& [label, co, pv] : {std::tuple{first, 660.0, 378.58}, std::tuple{second, 55.0, 31.5483}})
                // Blanks that part cells cannot hold an empty first one.
                if (!label.empty() && (label != "-" || !blanksPart(b)))
                    lines.push_back(lineOf(b, labelled(s, label == "-" ? "" : quotedWhereBlanksPart(label, b.parting),
                                                       fixedText(co, 1, b.mark), fixedText(pv, 2, b.mark))));
            return lines;
        };
    };
    const std::vector<Kind> kinds = {{"a total", totals("Total", "")},
                                     {"an average", totals("", "Average")},
                                     {"a sum and a mean", totals("Sum", "Mean")},
                                     {"a total with its first cell empty", totals("-", "")},
                                     {"an average with its first cell empty", totals("", "-")},
                                     {"a total and an average", totals("Total", "Average")},
                                     {"a total of two words", totals("Grand total", "")}};
    const std::vector<Twin> twins = putAtPlaces(kinds, [group](const Base& b) { return inGroup(b, group); });
    expectWhollyReadLikeTheirTwins(twins, 600, desktops(), kLinesPut);
}
TEST(ImportLineTwins, ATotalOrAverageRowHoldsNoSampleBetweenCommasOrSemicolons) { expectTotalsHoldNoSample(0); }
TEST(ImportLineTwins, ATotalOrAverageRowHoldsNoSampleBetweenTabsOrBlanks) { expectTotalsHoldNoSample(1); }
TEST(ImportLineTwins, ATotalOrAverageRowHoldsNoSampleBetweenCommaBlanksOrInFixedWidth) { expectTotalsHoldNoSample(2); }

// A summary written after each of two blocks appended to one file ("Average", "Min" and "Max" twice) holds no sample:
// its labels recur in the first column as a status word does.
TEST(ImportLineTwins, SummaryLinesAfterEachBlockHoldNoSample) {
    const auto summary = [](const Base& b, const Sheet& s, int from, int to) {
        double co[3] = {0, 1e9, -1e9}, pv[3] = {0, 1e9, -1e9};
        for (int i = from; i < to; ++i) {
            co[0] += kCO[i] / (to - from), pv[0] += kPV[i] / (to - from);
            co[1] = std::min(co[1], kCO[i]), pv[1] = std::min(pv[1], kPV[i]);
            co[2] = std::max(co[2], kCO[i]), pv[2] = std::max(pv[2], kPV[i]);
        }
        std::string lines;
        const char* const labels[] = {"Average", "Min", "Max"};
        for (int k = 0; k < 3; ++k)
            lines += lineOf(b, labelled(s, labels[k], fixedText(co[k], 1, b.mark), fixedText(pv[k], 2, b.mark)));
        return lines;
    };
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles()) {
        const Sheet s = sheetOf(b);
        for (const int split : {4, 6, 9})
            twins.push_back(putTwin(b,
                                    "a summary after each of two blocks, the second from row " + std::to_string(split),
                                    s, {{split, summary(b, s, 0, split)}, {kRows, summary(b, s, split, kRows)}}));
        // With a blank line after each summary, as a block appended to a file begins.
        twins.push_back(putTwin(b, "a summary and a blank line after each of two blocks", s,
                                {{6, summary(b, s, 0, 6) + "\r\n"}, {kRows, summary(b, s, 6, kRows) + "\r\n"}}));
    }
    expectWhollyReadLikeTheirTwins(twins, 1000, desktops(), kLinesPut);
}

// A data row commented out ("#20,50.0,99.9", "# 50,57.5,30.47", "//20,...", "%20,..."; a copy of a row, or of a row
// with another value, with a mark before it) holds no sample, before, between or after the rows, one or several. A
// case reads the files of one parting, each with the lines at the places it takes among the files of its group.
class ARowCommentedOutHoldsNoSample : public testing::TestWithParam<Parting> {};
TEST_P(ARowCommentedOutHoldsNoSample, Reads) {
    const auto commented = [](const std::string& mark, bool otherValue) {
        return [mark, otherValue](const Base& b, const Sheet& s) {
            std::vector<std::string> lines;
            for (const std::size_t i : {2, 7}) {
                std::vector<std::string> cells = s.rows[i];
                if (otherValue)
                    cells[s.pvCell] = fixedText(99.9, 2, b.mark);
                cells[0] = mark + cells[0];
                lines.push_back(lineOf(b, cells));
            }
            return lines;
        };
    };
    std::vector<Kind> kinds;
    for (const char* const mark : {"#", "# ", "//", "%", "; ", "REM "})
        for (const bool otherValue : {false, true})
            kinds.push_back(
                {std::string("rows commented out by \"") + mark + "\"" + (otherValue ? " with another PV" : ""),
                 [mark, otherValue, commented](const Base& b, const Sheet& s) {
                     // A ";" parts a comment mark from the row of a ";" file.
                     if (mark[0] == ';' && b.parting == Parting::Semicolon)
                         return std::vector<std::string>{};
                     return commented(mark, otherValue)(b, s);
                 }});
    PartingCase twins(GetParam());
    const std::size_t group = groupOf(GetParam());
    const auto inItsGroup = [group](const Base& b) { return inGroup(b, group); };
    putAtPlaces(kinds, inItsGroup, twins);
    expectWhollyReadLikeTheirTwins(twins, 1400, desktops(), kLinesPut);
}
INSTANTIATE_TEST_SUITE_P(ImportLineTwins, ARowCommentedOutHoldsNoSample, testing::ValuesIn(kPartings), partingName);

// A line with words where the time stands holds no sample: an event with the value it set ("Step applied,60.0,"), the
// heading written again (of channel numbers, "Time,1,2", or of names), a failure text where the time should be
// ("Bad,45.5,101.5").
void expectWordedLinesHoldNoSample(std::size_t group) {
    const auto event = [](const std::string& label) {
        return [label](const Base& b, const Sheet& s) {
            return std::vector<std::string>{
                lineOf(b, labelled(s, quotedWhereBlanksPart(label, b.parting), fixedText(60, 1, b.mark), ""))};
        };
    };
    const auto failure = [](const std::string& word) {
        return [word](const Base& b, const Sheet& s) {
            std::vector<std::string> cells = s.rows[5];
            cells[0] = quotedWhereBlanksPart(word, b.parting);
            if (b.clock == Clock::DateAndTime)
                cells[1] = cells[0];
            cells[s.coCell] = fixedText(45.5, 1, b.mark);
            cells[s.pvCell] = fixedText(101.5, 1, b.mark);
            return std::vector<std::string>{lineOf(b, cells)};
        };
    };
    const std::vector<Kind> kinds = {{"an event line", event("Step applied")},
                                     {"an event line of one word", event("Step")},
                                     {"a failure text where the time should be", failure("Bad")},
                                     {"a failure text of two words where the time should be", failure("Comm Fail")},
                                     {"the heading again", [](const Base& b, const Sheet& s) {
                                          return b.heading ? std::vector<std::string>{lineOf(b, s.heading)}
                                                           : std::vector<std::string>{};
                                      }}};
    std::vector<Twin> twins = putAtPlaces(kinds, [group](const Base& b) { return inGroup(b, group); });
    // A heading of channel numbers, at the top and written again.
    for (const Base& b : cleanFiles([group](const Base& b) { return b.heading && inGroup(b, group); })) {
        Sheet s = sheetOf(b);
        for (std::size_t j = b.clock == Clock::DateAndTime ? 2 : 1, n = 1; j < s.heading.size(); ++j, ++n)
            s.heading[j] = std::to_string(n);
        const std::string heading = lineOf(b, s.heading);
        twins.push_back(putTwin(b, "a heading of channel numbers again between the rows", s, {{6, heading}}));
        twins.push_back(putTwin(b, "a heading of channel numbers again after the rows", s, {{kRows, heading}}));
        twins.push_back(putTwin(b, "a heading of channel numbers again above each of three blocks", s,
                                {{4, heading}, {8, heading}}));
    }
    expectWhollyReadLikeTheirTwins(twins, 900, desktops(), kLinesPut);
}
TEST(ImportLineTwins, AnEventHeadingOrFailureLineHoldsNoSampleBetweenCommasOrSemicolons) {
    expectWordedLinesHoldNoSample(0);
}
TEST(ImportLineTwins, AnEventHeadingOrFailureLineHoldsNoSampleBetweenTabsOrBlanks) { expectWordedLinesHoldNoSample(1); }
TEST(ImportLineTwins, AnEventHeadingOrFailureLineHoldsNoSampleBetweenCommaBlanksOrInFixedWidth) {
    expectWordedLinesHoldNoSample(2);
}

// A line of one cell where the rows have several is a note, whatever it holds: a stamp alone ("2026-03-10 23:55:00")
// above the heading, under it or between the rows, a number alone, a footer "20 rows".
void expectLinesOfOneCellReadAsNotes(std::size_t group) {
    struct Note {
        std::string name, text;
        std::vector<int> before;
    };
    const std::vector<Note> notes = {
        {"a stamp alone above the heading", "2026-03-10 23:55:00", {-1}},
        {"a stamp alone under the heading", "2026-03-10 23:55:00", {0}},
        {"a stamp alone between the rows", "2026-03-10 23:55:00", {6}},
        {"a stamp alone between the rows and after them", "2026-03-10 23:55:00", {6, kRows}},
        {"a day-first stamp alone under the heading", "10.03.2026 23:55", {0}},
        {"a number alone above the heading", "12", {-1}},
        {"a number alone under the heading", "12", {0}},
        {"a number alone between the rows", "7", {5}},
        {"a number with a fraction alone between the rows", "57.5", {5}},
        {"a number alone after the rows", "12", {kRows}},
        {"a footer \"20 rows\"", "20 rows", {kRows}},
        {"a footer \"20 rows\" between two blocks and after them", "20 rows", {6, kRows}}};
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([group](const Base& b) { return inGroup(b, group); }))
        for (const Note& n : notes) {
            // Blanks part the words of a footer into cells.
            if (blanksPart(b) && n.text == "20 rows")
                continue;
            std::vector<Put> put;
            for (const int row : n.before)
                put.push_back({row, n.text + "\r\n"});
            twins.push_back(putTwin(b, n.name, sheetOf(b), put));
        }
    expectWhollyReadLikeTheirTwins(twins, 900, desktops(), kLinesPut);
}
TEST(ImportLineTwins, ALineOfOneCellIsANoteBetweenCommasOrSemicolons) { expectLinesOfOneCellReadAsNotes(0); }
TEST(ImportLineTwins, ALineOfOneCellIsANoteBetweenTabsOrBlanks) { expectLinesOfOneCellReadAsNotes(1); }
TEST(ImportLineTwins, ALineOfOneCellIsANoteBetweenCommaBlanksOrInFixedWidth) { expectLinesOfOneCellReadAsNotes(2); }

// A comment that the file's separator parts ("# CO step, manual") has no say in a file whose CO carries its unit
// ("50.0 %"), with three channels or a fourth: the file reads as the file without the comment.
void expectCommentsHaveNoSayAmongUnits(std::size_t group) {
    const auto comment = [](Parting p) {
        switch (p) {
        case Parting::Comma:
            return std::string("# CO step, manual");
        case Parting::CommaBlank:
            return std::string("# CO step, manual");
        case Parting::Semicolon:
            return std::string("# CO step; manual");
        case Parting::Tab:
            return std::string("# CO step\tmanual");
        default:
            return std::string("# CO step manual");
        }
    };
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([group](const Base& b) { return inGroup(b, group); }))
        for (const bool fourth : {false, true}) {
            Sheet s = sheetOf(b);
            for (std::size_t i = 0; i < s.rows.size(); ++i) {
                s.rows[i][s.coCell] = quotedWhereBlanksPart(s.rows[i][s.coCell] + " %", b.parting);
                if (fourth) {
                    const double v = 20.5 + 0.25 * double(i);
                    s.rows[i].push_back(fixedText(v, 2, b.mark));
                    s.values[i].push_back(v);
                }
            }
            if (fourth && !s.heading.empty())
                s.heading.push_back("TI");
            const std::string line = comment(b.parting) + "\r\n", channels = fourth ? ", four channels" : "";
            twins.push_back(putTwin(b, "a comment above the heading" + channels, s, {{-1, line}}));
            twins.push_back(putTwin(b, "a comment under the heading" + channels, s, {{0, line}}));
            twins.push_back(putTwin(b, "a comment between the rows" + channels, s, {{4, line}}));
            twins.push_back(putTwin(b, "two comments between the rows" + channels, s, {{4, line}, {9, line}}));
        }
    expectWhollyReadLikeTheirTwins(twins, 600, desktops(), kLinesPut);
}
TEST(ImportLineTwins, ACommentTheSeparatorPartsHasNoSayAmongUnitsBetweenCommasOrSemicolons) {
    expectCommentsHaveNoSayAmongUnits(0);
}
TEST(ImportLineTwins, ACommentTheSeparatorPartsHasNoSayAmongUnitsBetweenTabsOrBlanks) {
    expectCommentsHaveNoSayAmongUnits(1);
}
TEST(ImportLineTwins, ACommentTheSeparatorPartsHasNoSayAmongUnitsBetweenCommaBlanksOrInFixedWidth) {
    expectCommentsHaveNoSayAmongUnits(2);
}

// A footer that writes its numbers in the other form than the rows ("Max;55.0;33.45" under decimal-comma rows,
// "Max;57,5;33,45" under decimal-point rows, quoted where a comma parts the cells) has no say in the number form; nor
// has "Total rows: 12" under a file as R's write.table writes it (quoted names and row names, blanks between).
TEST(ImportLineTwins, AFooterInTheOtherNumberFormHasNoSay) {
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles()) {
        const Sheet s = sheetOf(b);
        const char other = b.mark == '.' ? ',' : '.';
        const auto quoted = [&](const std::string& v) {
            return b.parting == Parting::Comma || b.parting == Parting::CommaBlank ? "\"" + v + "\"" : v;
        };
        for (const char* const label : {"Max", "Average"}) {
            const std::string footer =
                lineOf(b, labelled(s, label, quoted(fixedText(57.5, 1, other)), quoted(fixedText(33.45, 2, other))));
            twins.push_back(
                putTwin(b, std::string("a footer \"") + label + "\" in the other number form", s, {{kRows, footer}}));
            twins.push_back(putTwin(b,
                                    std::string("a footer \"") + label + "\" in the other number form between the rows",
                                    s, {{6, footer}}));
        }
    }
    // R's write.table, with dec = "." or ",", and a line added under it.
    for (const Base& b : cleanFiles([](const Base& b) { return b.parting == Parting::Blank && b.heading; })) {
        Sheet s = sheetOf(b);
        for (std::string& name : s.heading)
            name = "\"" + name + "\"";
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            for (const std::size_t j : s.textCells)
                s.rows[i][j] = "\"" + s.rows[i][j] + "\"";
            if (b.clock != Clock::Seconds)
                for (std::size_t j = 0; j < (b.clock == Clock::Stamps ? 1u : 2u); ++j)
                    s.rows[i][j] = "\"" + s.rows[i][j] + "\"";
            s.rows[i].insert(s.rows[i].begin(), "\"" + std::to_string(i + 1) + "\"");
            s.values[i].insert(s.values[i].begin(), double(i + 1));
        }
        twins.push_back(
            putTwin(b, "as write.table writes it, \"Total rows: 12\" under it", s, {{kRows, "Total rows: 12\r\n"}}));
        twins.push_back(
            putTwin(b, "as write.table writes it, \"Total rows: 12\" and \"Max 57.5\" under it", s,
                    {{kRows, "Total rows: 12\r\nMax " + fixedText(57.5, 1, b.mark == '.' ? ',' : '.') + "\r\n"}}));
    }
    expectWhollyReadLikeTheirTwins(twins, 1000, desktops(), kLinesPut);
}

// A note column whose notes are clock times with words ("12:30 start" twice among "ok"; "06:00 handover" and
// "14:00 handover"; "09:00 step" and "09:30 step") reads as its twin whose notes all say "ok": the time column stays
// the first (the labels are compared too).
TEST(ImportLineTwins, ANoteOfAClockTimeWithWordsReadsAsItsOkTwin) {
    const std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> notes = {
        {"\"12:30 start\" twice", {{3, "12:30 start"}, {8, "12:30 start"}}},
        {"\"06:00 handover\" and \"14:00 handover\"", {{2, "06:00 handover"}, {9, "14:00 handover"}}},
        {"\"09:00 step\" and \"09:30 step\"", {{4, "09:00 step"}, {5, "09:30 step"}}},
        {"\"12:30 start\" in the first row", {{0, "12:30 start"}}},
        {"a clock time with words in every row",
         {{0, "06:00 a"},
          {1, "06:10 b"},
          {2, "06:20 c"},
          {3, "06:30 d"},
          {4, "06:40 e"},
          {5, "06:50 f"},
          {6, "07:00 g"},
          {7, "07:10 h"},
          {8, "07:20 i"},
          {9, "07:30 j"},
          {10, "07:40 k"},
          {11, "07:50 l"}}}};
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([](const Base& b) { return b.text != Text::None; }))
        for (std::size_t k = 0; k < sheetOf(b).textCells.size(); ++k)
            for (const auto& [name, cells] : notes) {
                const Sheet twin = sheetOf(b);
                Sheet file = twin;
                for (const auto& [row, note] : cells)
                    file.rows[std::size_t(row)][file.textCells[k]] = quotedWhereBlanksPart(note, b.parting);
                twins.push_back(twinOf(b, name + " in text column " + std::to_string(k + 1), file, twin));
            }
    expectWhollyReadLikeTheirTwins(twins, 1500, desktops());
}

// A status column first, of codes ("192", "0") and a word that recurs ("Bad"): a row whose status is that word and
// whose value cells hold failure texts ("Bad,20,Comm Fail,Comm Fail") keeps its place, as its twin "Bad,20,NaN,NaN".
// A case reads the files of one parting.
class AStatusRowWithFailureTextsKeepsItsPlace : public testing::TestWithParam<Parting> {};
TEST_P(AStatusRowWithFailureTextsKeepsItsPlace, Reads) {
    const std::vector<int> bad = {2, 5, 8, 11};
    PartingCase twins(GetParam());
    std::size_t turn = 0;
    for (const Base& b : cleanFiles())
        for (const int failed : {2, 5, 11}) {
            const std::string word = quotedWhereBlanksPart(kFailureWords[turn++ % std::size(kFailureWords)], b.parting);
            Sheet twin = sheetOf(b);
            if (!twin.heading.empty())
                twin.heading.insert(twin.heading.begin(), "Status");
            for (std::size_t i = 0; i < twin.rows.size(); ++i) {
                const bool worded = std::find(bad.begin(), bad.end(), int(i)) != bad.end();
                const std::string code = i % 3 == 0 ? "192" : "0";
                twin.rows[i].insert(twin.rows[i].begin(), worded ? "Bad" : code);
                twin.values[i].insert(twin.values[i].begin(), worded || i % 3 != 0 ? 0.0 : 192.0);
            }
            ++twin.coCell, ++twin.pvCell, ++twin.coValue, ++twin.pvValue;
            twin.rows[std::size_t(failed)][twin.coCell] = "NaN";
            twin.rows[std::size_t(failed)][twin.pvCell] = "NaN";
            twin.values[std::size_t(failed)][twin.coValue] = 0;
            twin.values[std::size_t(failed)][twin.pvValue] = 0;
            Sheet file = twin;
            file.rows[std::size_t(failed)][file.coCell] = word;
            file.rows[std::size_t(failed)][file.pvCell] = word;
            twins.add(b, twinOf(b, "\"Bad\" first and " + word + " in the values of row " + std::to_string(failed),
                                file, twin));
        }
    expectWhollyReadLikeTheirTwins(twins, 850, desktops());
}
INSTANTIATE_TEST_SUITE_P(ImportLineTwins, AStatusRowWithFailureTextsKeepsItsPlace, testing::ValuesIn(kPartings),
                         partingName);

// A channel after the others that only some rows carry (the first rows, the middle ones, the last, a few scattered)
// reads as the file with "NaN" in it in the rows without it.
TEST(ImportLineTwins, AChannelSomeRowsCarryIsMissingInTheOthers) {
    const std::vector<std::pair<std::string, std::vector<int>>> carriers = {
        {"the first 8 rows", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"the first 3 rows", {0, 1, 2}},
        {"the middle 6 rows", {3, 4, 5, 6, 7, 8}},
        {"the last 6 rows", {6, 7, 8, 9, 10, 11}},
        {"3 scattered rows", {1, 5, 9}},
        {"4 scattered rows with the first and the last", {0, 4, 7, 11}}};
    std::vector<Twin> twins;
    std::size_t turn = 0;
    for (const Base& b : cleanFiles())
        for (int n = 0; n < 3; ++n) {
            const auto& [name, rows] = carriers[turn++ % carriers.size()];
            Sheet file = sheetWithChannel(b);
            Sheet twin = file;
            for (std::size_t i = 0; i < std::size_t(kRows); ++i)
                if (std::find(rows.begin(), rows.end(), int(i)) == rows.end()) {
                    file.rows[i].pop_back();
                    twin.rows[i].back() = "NaN";
                    twin.values[i].back() = 0;
                }
            twins.push_back(twinOf(b, "a channel only " + name + " carry", file, twin));
        }
    expectWhollyReadLikeTheirTwins(twins, 850, desktops());
}

// A value with its unit and a quality word or flag after it ("101.3 degC G", "19.6K Good", "30.69m3/h (manual)"; the
// unit the same in every row, the quality one of a few) reads as the plain value.
TEST(ImportLineTwins, AValueWithItsUnitAndAQualityWordReadsAsTheValue) {
    struct Words {
        std::string name, unit;
        std::vector<std::string> qualities; // the first in most rows, the others in rows 3, 7 and 10
        bool co;
    };
    const std::vector<Words> words = {{"PV in degC with G or B", " degC", {"G", "B"}, false},
                                      {"PV in K with Good, Bad or Uncertain", "K", {"Good", "Bad", "Uncertain"}, false},
                                      {"PV in m3/h, (manual) or (auto)", "m3/h", {"(manual)", "(auto)"}, false},
                                      {"CO in % with G or U", " %", {"G", "U"}, true},
                                      {"CO in % and PV in degC, with G or B", " degC", {"G", "B"}, true}};
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles())
        for (const Words& w : words) {
            const Sheet twin = sheetOf(b);
            Sheet file = twin;
            for (std::size_t i = 0; i < file.rows.size(); ++i) {
                const std::size_t q = i == 3 ? 1 : i == 7 || i == 10 ? w.qualities.size() - 1 : 0;
                const std::string quality = " " + w.qualities[q];
                std::string& pv = file.rows[i][file.pvCell];
                std::string& co = file.rows[i][file.coCell];
                if (w.co)
                    co = quotedWhereBlanksPart(co + " %" + quality, b.parting);
                if (!w.co || w.unit != " %")
                    pv = quotedWhereBlanksPart(pv + w.unit + quality, b.parting);
            }
            twins.push_back(twinOf(b, w.name, file, twin));
        }
    expectWhollyReadLikeTheirTwins(twins, 1400, desktops());
}

// A lot number grouped in thousands with a word ("1.234.567 lot") in three rows of a note column of a TAB file whose
// PV has three decimals ("ok" in the other rows) reads as its twin whose notes all say "ok": the lot tells nothing of
// the number form, and PV is not read a thousand times larger, where CO has one decimal, where it has three too (a
// decimal point then, which the twin reads alike on both desktops) and where the file has no CO.
TEST(ImportLineTwins, AGroupedLotNumberInANoteColumnHasNoSayInTheNumberForm) {
    enum class Co { OneDecimal, ThreeDecimals, None };
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([](const Base& b) { return b.parting == Parting::Tab && b.text != Text::None; }))
        for (const Co co : {Co::OneDecimal, Co::ThreeDecimals, Co::None}) {
            if (co != Co::OneDecimal && b.mark != '.')
                continue;
            Sheet twin = sheetOf(b);
            for (std::size_t i = 0; i < twin.rows.size(); ++i) {
                twin.rows[i][twin.pvCell] = fixedText(kPV[i], 3, b.mark);
                if (co == Co::ThreeDecimals)
                    twin.rows[i][twin.coCell] = fixedText(kCO[i], 3, b.mark);
            }
            if (co == Co::None) {
                for (std::size_t i = 0; i < twin.rows.size(); ++i) {
                    twin.rows[i].erase(twin.rows[i].begin() + std::ptrdiff_t(twin.coCell));
                    twin.values[i].erase(twin.values[i].begin() + std::ptrdiff_t(twin.coValue));
                }
                if (!twin.heading.empty())
                    twin.heading.erase(twin.heading.begin() + std::ptrdiff_t(twin.coCell));
                for (std::size_t& at : twin.textCells)
                    at -= at > twin.coCell ? 1 : 0;
            }
            const char* const cos[] = {"CO of one decimal", "CO of three decimals", "no CO"};
            for (std::size_t k = 0; k < twin.textCells.size(); ++k)
                for (const char* const lot : {"1.234.567 lot", "1,234,567 lot"}) {
                    Sheet file = twin;
                    for (const std::size_t i : {2, 6, 9})
                        file.rows[i][file.textCells[k]] = lot;
                    twins.push_back(twinOf(b,
                                           std::string("\"") + lot + "\" in text column " + std::to_string(k + 1) +
                                               ", PV of three decimals, " + cos[int(co)],
                                           file, twin));
                }
        }
    expectWhollyReadLikeTheirTwins(twins, 160, desktops());
}

} // namespace
} // namespace corvane::FilePreProcessor
