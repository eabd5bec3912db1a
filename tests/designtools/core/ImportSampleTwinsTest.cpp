// Twins of the data import and the paste for what makes a line a sample: its time. A word that its writer puts after
// every stamp of the time column ("08:00:00 Uhr", "... (UTC)", "8:05 a.m.") leaves the stamps as they are; a first
// column of events, flags or status codes that some rows fill and others leave empty keeps every row, the time being
// a later column; a line padded to the rows' width that holds one cell ("40 rows,,") holds no sample; and the cells
// round them: a constant value with its unit beside a failure text, a units row with an empty cell, a bare clock time
// in a note column, a quoted stamp with its zone's name.
#include "ImportTwins.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

// A stamp of a row: the clock of the first row plus a minute a row, with its date (ISO or day first) or without.
enum class StampForm { IsoSeconds, IsoMinutes, DayFirstSeconds, ClockSeconds, ClockMinutes, TwelveHour };
const char* const kStampForms[] = {"ISO date and seconds",    "ISO date and minutes",  "day-first date and seconds",
                                   "clock time with seconds", "clock time in minutes", "month-first 12-hour clock"};
constexpr int kFirstMinute = 14 * 60 + 39;

std::string stampOf(StampForm f, int row, const std::string& meridiem = "") {
    const int minute = kFirstMinute + row, h = minute / 60, m = minute % 60;
    switch (f) {
    case StampForm::IsoSeconds:
        return "2026-09-21 " + two(h) + ":" + two(m) + ":24";
    case StampForm::IsoMinutes:
        return "2026-09-21 " + two(h) + ":" + two(m);
    case StampForm::DayFirstSeconds:
        return "21.09.2026 " + two(h) + ":" + two(m) + ":24";
    case StampForm::ClockSeconds:
        return two(h) + ":" + two(m) + ":24";
    case StampForm::ClockMinutes:
        return two(h) + ":" + two(m);
    case StampForm::TwelveHour:
        return "9/21/2026 " + std::to_string(h > 12 ? h - 12 : h) + ":" + two(m) + " " + meridiem;
    }
    return {};
}

// A sheet of a stamp, CO and PV a row, each stamp given by the function; its values in seconds from the first.
Sheet stampSheet(const Base& b, const std::function<std::string(int)>& stamp) {
    Sheet s;
    s.heading = {"Time", "CO", "PV"};
    for (int i = 0; i < kRows; ++i) {
        s.rows.push_back({stamp(i), fixedText(kCO[i], 1, b.mark), fixedText(kPV[i], 2, b.mark)});
        s.values.push_back({60.0 * i, kCO[i], kPV[i]});
    }
    s.coCell = s.coValue = 1;
    s.pvCell = s.pvValue = 2;
    return s;
}

// The boxes name the first stamp as written: they are left out.
const Compared kStampsAsWritten = {false, 0, false};

std::vector<Base> separatorFiles() {
    return cleanFiles([](const Base& b) {
        return b.parting <= Parting::Tab && b.heading && b.clock == Clock::Seconds && b.text == Text::None;
    });
}

TEST(ImportSampleTwins, AWordAfterEveryStampIsTheWritersAndTheStampsKeepTheirTime) {
    std::vector<Twin> twins;
    for (const Base& b : separatorFiles()) {
        for (const StampForm f : {StampForm::IsoSeconds, StampForm::IsoMinutes, StampForm::DayFirstSeconds,
                                  StampForm::ClockSeconds, StampForm::ClockMinutes})
            for (const char* const word :
                 {"Uhr", "h", "hrs", "(UTC)", "UTC+01:00", "GMT+1", "Local", "Europe/Berlin"}) {
                const Sheet file = stampSheet(b, [&](int i) { return stampOf(f, i) + " " + word; });
                const Sheet twin = stampSheet(b, [&](int i) { return stampOf(f, i); });
                twins.push_back(
                    twinOf(b, std::string(kStampForms[int(f)]) + " followed by \"" + word + "\"", file, twin));
            }
        // The marks of the morning and afternoon with dots read as "AM" and "PM".
        for (const auto& [dotted, plain] : {std::pair{"p.m.", "PM"}, std::pair{"nachm.", "PM"}}) {
            const Sheet file = stampSheet(b, [&](int i) { return stampOf(StampForm::TwelveHour, i, dotted); });
            const Sheet twin = stampSheet(b, [&](int i) { return stampOf(StampForm::TwelveHour, i, plain); });
            twins.push_back(twinOf(b, std::string("a 12-hour clock with \"") + dotted + "\"", file, twin));
        }
        const Sheet morning = stampSheet(b, [](int i) { return two(8) + ":" + two(5 + i) + ":00 vorm."; });
        const Sheet twin = stampSheet(b, [](int i) { return two(8) + ":" + two(5 + i) + ":00 AM"; });
        twins.push_back(twinOf(b, "a clock with \"vorm.\"", morning, twin));
    }
    expectWhollyReadLikeTheirTwins(twins, 215, desktops(), kStampsAsWritten);
}

// Words that vary after the stamps, or one clock time with words among notes, stay notes: the column is text.
TEST(ImportSampleTwins, StampsFollowedByWordsThatVaryAreNotes) {
    std::vector<Twin> twins;
    for (const Base& b : cleanFiles([](const Base& b) {
             return b.parting <= Parting::Tab && b.clock == Clock::Seconds && b.text == Text::After;
         })) {
        Sheet file = sheetOf(b), twin = sheetOf(b);
        const std::size_t note = file.textCells[0];
        file.rows[3][note] = "12:30 start";
        file.rows[8][note] = "13:05 handover";
        twins.push_back(twinOf(b, "clock times with words that vary in a note column", file, twin));
        Sheet bare = sheetOf(b);
        bare.rows[3][note] = "12:30";
        bare.rows[8][note] = "2026-03-10";
        twins.push_back(twinOf(b, "a bare clock time and a date in a note column", bare, twin));
        Sheet once = sheetOf(b);
        once.rows[5][note] = "12:30 Uhr";
        twins.push_back(twinOf(b, "one clock time with a word in a note column", once, twin));
    }
    expectWhollyReadLikeTheirTwins(twins, 30, desktops());
}

// A note column first, empty but for a bare clock time or date in one row, or for clock times with a word in a few
// rows or every other row (a wall clock written now and then; between TABs, where the rows that leave it empty still
// begin with a number), names no time: the time column keeps its label, its times (in seconds or stamps) and its rows.
TEST(ImportSampleTwins, ClockTimesInANoteColumnFirstNameNoTime) {
    struct Note {
        const char* what;
        std::function<std::string(int)> at; // the note of row i
    };
    const std::vector<Note> notes = {
        {"a bare clock time", [](int i) { return i == 5 ? std::string("12:30") : std::string(); }},
        {"a bare date", [](int i) { return i == 5 ? std::string("10.03.2026") : std::string(); }},
        {"clock times with one word in two rows",
         [](int i) { return i == 1 || i == 3 ? "12:" + two(30 + 5 * i) + " Sprung" : std::string(); }},
        {"the wall clock every other row",
         [](int i) { return i % 2 == 0 ? stampOf(StampForm::ClockMinutes, i) + " Uhr" : std::string(); }},
    };
    for (const Note& note : notes)
        for (const bool stamps : {false, true}) {
            std::string file = "Note\tTime\tCO\tPV\r\n";
            for (int i = 0; i < kRows; ++i)
                file += note.at(i) + "\t" + (stamps ? stampOf(StampForm::ClockSeconds, i) : std::to_string(60 * i)) +
                        "\t50.0\t30.5\r\n";
            for (const StringProcessor::NumberLocale& locale : desktops()) {
                SCOPED_TRACE(std::string(note.what) + (stamps ? " before clock times" : " before seconds"));
                const ImportResult r = importDataBytes(file, 0, "", locale);
                ASSERT_TRUE(r.matrix.has_value());
                ASSERT_EQ(r.numDataRows, kRows);
                EXPECT_EQ(r.timeColumn, stamps ? 2 : 1);
                for (int i = 0; i < kRows; ++i)
                    EXPECT_EQ(r.matrix->at(i + 1, 2), 60.0 * i) << i;
                const Pasted pasted = paste(file, locale);
                ASSERT_EQ(pasted.rows.size(), std::size_t(kRows + 1));
                for (int i = 0; i < kRows; ++i)
                    EXPECT_EQ(pasted.rows[std::size_t(i) + 1].at(1), 60.0 * i) << i;
            }
        }
}

// A first column that rows fill now and then (an event, a flag, an event number, a status word) keeps every row: the
// time is the next column. Each file reads as the same file with "NaN" in those cells; the twin as written holds every
// row. Rows whose first cell is empty begin with their separator, as R and pandas write them.
TEST(ImportSampleTwins, AFirstColumnThatRowsFillNowAndThenKeepsEveryRow) {
    struct Column {
        std::string name;
        std::function<std::string(int row)> filled; // empty where the row leaves it empty
        bool tabsOnly = false;                      // events alone leave no line that begins with a number but in TAB
    };
    const auto in = [](std::vector<int> rows, std::function<std::string(int)> text) {
        return [rows, text](int i) {
            return std::find(rows.begin(), rows.end(), i) != rows.end() ? text(i) : std::string();
        };
    };
    const std::vector<Column> columns = {
        {"an event in one row", in({5}, [](int) { return "step"; }), true},
        {"events in some rows", in({2, 5, 9}, [](int) { return "step"; }), true},
        {"events in most rows", in({0, 1, 2, 3, 5, 6, 7, 9, 10}, [](int) { return "valve"; }), true},
        {"a quoted comment in one row", in({4}, [](int) { return "\"2 pumps on\""; }), true},
        {"flags in four rows", in({1, 5, 6, 11}, [](int) { return "1"; })},
        {"flags in half the rows", in({0, 2, 4, 6, 8, 10}, [](int) { return "1"; })},
        {"flags in all rows but five", in({0, 1, 3, 4, 6, 8, 10}, [](int) { return "1"; })},
        {"event numbers in three rows", in({2, 5, 9}, [](int i) { return std::to_string(i); })},
        {"event numbers in half the rows", in({0, 2, 4, 6, 8, 10}, [](int i) { return std::to_string(i / 2 + 1); })},
        {"events counted in all rows but three",
         in({0, 1, 2, 4, 5, 7, 8, 9, 11}, [](int i) { return std::to_string(1 + i - (i > 3) - (i > 6) - (i > 10)); })},
        {"a channel switched on late, in the last eight rows",
         in({4, 5, 6, 7, 8, 9, 10, 11}, [](int i) { return std::to_string(100 + 2 * i); })},
        {"status codes in half the rows",
         in({3, 5, 6, 7, 9, 10}, [](int i) { return i == 7            ? "0"
                                                    : i == 3 || i > 8 ? "192"
                                                                      : "24"; })},
        {"status codes in all rows but one",
         in({0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}, [](int i) { return i == 4  ? "0"
                                                                    : i < 6 ? "24"
                                                                            : "192"; })},
        {"status codes with a word once", [](int i) { return i == 6 ? std::string("Good") : std::string("192"); }},
        {"status codes with a word twice",
         [](int i) { return i == 3 || i == 8 ? std::string("Bad") : std::string("192"); }}};
    std::vector<Twin> twins;
    for (const Base& b : separatorFiles())
        for (const Column& c : columns) {
            if (c.tabsOnly && b.parting != Parting::Tab)
                continue;
            Sheet file = sheetOf(b), twin = sheetOf(b);
            file.heading.insert(file.heading.begin(), "Event");
            twin.heading = file.heading;
            for (int i = 0; i < kRows; ++i) {
                const std::string cell = c.filled(i);
                file.rows[i].insert(file.rows[i].begin(), cell);
                const bool number = !cell.empty() && cell[0] >= '0' && cell[0] <= '9';
                twin.rows[i].insert(twin.rows[i].begin(), number ? cell : cell.empty() ? "" : "NaN");
                twin.values[i].insert(twin.values[i].begin(), number ? std::stod(cell) : 0.0);
            }
            // Events alone leave the column out (no row that begins with a number fills it).
            if (c.tabsOnly)
                for (std::vector<double>& v : twin.values)
                    v.erase(v.begin());
            twins.push_back(twinOf(b, c.name + " first", file, twin));
        }
    expectWhollyReadLikeTheirTwins(twins, 36, desktops());
}

// A file of two rows whose first row carries an event keeps both: the time rises from the one to the other.
TEST(ImportSampleTwins, AnEventInTheFirstOfTwoRowsKeepsBoth) {
    for (const StringProcessor::NumberLocale& locale : desktops()) {
        const ImportResult r =
            importDataBytes("Event\tTime\tCO\tPV\r\nvalve opened\t0\t50\t30\r\n\t1\t55\t31\r\n", 0, "", locale);
        ASSERT_TRUE(r.matrix.has_value());
        ASSERT_EQ(r.numDataRows, 2);
        EXPECT_EQ(r.matrix->at(1, 1), 0.0);
        EXPECT_EQ(r.matrix->at(2, 1), 1.0);
        EXPECT_EQ(r.matrix->at(2, 3), 31.0);
    }
}

// A line that holds one cell where the rows have several holds no sample, padded with separators to the rows' width
// as spreadsheets write it, or not: a footer, a note, a stamp, before, between or after the rows.
void expectPaddedLinesHoldNoSample(std::size_t group) {
    const auto padded = [](const std::string& text) {
        return [text](const Base& b, const Sheet& s) {
            if (blanksPart(b))
                return std::vector<std::string>{};
            std::vector<std::string> cells(s.rows[0].size());
            cells[0] = text;
            return std::vector<std::string>{lineOf(b, cells)};
        };
    };
    const std::vector<Kind> kinds = {{"a padded footer \"40 rows\"", padded("40 rows")},
                                     {"a padded footer \"20 min test\"", padded("20 min test")},
                                     {"a padded note \"2 pumps on\"", padded("2 pumps on")},
                                     {"a padded stamp", padded("2026-03-10 08:00:00")},
                                     {"a padded number", padded("12")}};
    expectWhollyReadLikeTheirTwins(putAtPlaces(kinds, [group](const Base& b) { return inGroup(b, group); }), 300,
                                   desktops(), kLinesPut);
}
TEST(ImportSampleTwins, APaddedLineOfOneCellHoldsNoSampleBetweenCommasOrSemicolons) {
    expectPaddedLinesHoldNoSample(0);
}
TEST(ImportSampleTwins, APaddedLineOfOneCellHoldsNoSampleBetweenTabs) { expectPaddedLinesHoldNoSample(1); }
TEST(ImportSampleTwins, APaddedLineOfOneCellHoldsNoSampleBetweenCommaBlanks) { expectPaddedLinesHoldNoSample(2); }

// A summary under a first column that does not rise (a unit number, a step number) holds no sample.
TEST(ImportSampleTwins, ASummaryUnderAColumnThatDoesNotRiseHoldsNoSample) {
    std::vector<Twin> twins;
    for (const Base& b : separatorFiles())
        for (const bool steps : {false, true}) {
            Sheet s = sheetOf(b);
            s.heading.insert(s.heading.begin(), steps ? "Step" : "Unit");
            for (int i = 0; i < kRows; ++i) {
                const int first = steps ? 1 + i / 4 : 7;
                s.rows[i].insert(s.rows[i].begin(), std::to_string(first));
                s.values[i].insert(s.values[i].begin(), first);
            }
            ++s.coCell, ++s.pvCell;
            std::vector<std::string> average(s.rows[0].size()), total(s.rows[0].size());
            average[0] = "Average", total[0] = "Total";
            average[s.coCell] = fixedText(55.0, 1, b.mark), average[s.pvCell] = fixedText(31.5, 2, b.mark);
            total[s.coCell] = fixedText(660.0, 1, b.mark), total[s.pvCell] = fixedText(378.58, 2, b.mark);
            const std::string name = steps ? " under step numbers" : " under a unit number";
            twins.push_back(putTwin(b, "an average after each of two blocks" + name, s,
                                    {{6, lineOf(b, average)}, {kRows, lineOf(b, average)}}));
            twins.push_back(putTwin(b, "a total twice" + name, s, {{kRows, lineOf(b, total) + lineOf(b, total)}}));
        }
    expectWhollyReadLikeTheirTwins(twins, 20, desktops(), kLinesPut);
}

// A constant value with its unit beside a failure text keeps its value: it reads as the plain value beside "NaN".
TEST(ImportSampleTwins, AConstantValueWithItsUnitBesideAFailureTextKeepsItsValue) {
    std::vector<Twin> twins;
    for (const Base& b : separatorFiles())
        for (const auto& [value, unit] : {std::pair{45.0, " %"}, std::pair{1.0, " degC"}})
            for (const char* const failure : {"Bad", "Comm Fail"}) {
                Sheet file = sheetOf(b), twin = sheetOf(b);
                file.heading.push_back("SP");
                twin.heading.push_back("SP");
                for (int i = 0; i < kRows; ++i) {
                    file.rows[i].push_back(i == 5 ? failure : fixedText(value, 1, b.mark) + unit);
                    twin.rows[i].push_back(i == 5 ? "NaN" : fixedText(value, 1, b.mark));
                    twin.values[i].push_back(i == 5 ? 0.0 : value);
                }
                twins.push_back(
                    twinOf(b, std::string("a constant value with its unit beside \"") + failure + "\"", file, twin));
            }
    expectWhollyReadLikeTheirTwins(twins, 20, desktops());
}

// A units row whose last cell is empty asks for no join: the notes after PV stay their own column (the boxes count
// the units as replaced values where no column takes them).
TEST(ImportSampleTwins, AUnitsRowWithAnEmptyCellJoinsNoColumns) {
    std::vector<Twin> twins;
    for (const Base& b : separatorFiles()) {
        Sheet twin = sheetOf(b);
        twin.heading.push_back("Note");
        for (int i = 0; i < kRows; ++i) {
            twin.rows[i].push_back("ok");
            twin.values[i].push_back(0.0);
        }
        Sheet file = twin;
        for (int i = 0; i < kRows; ++i)
            file.rows[i][file.pvCell] += " degC";
        const std::string units = lineOf(b, {"s", "%", "degC", ""});
        std::string withUnits = written(file, b.parting);
        withUnits.insert(withUnits.find("\r\n") + 2, units);
        twins.push_back({nameOf(b) + ", a units row with an empty last cell over values with their unit", withUnits,
                         written(twin, b.parting), twin.values});
    }
    expectWhollyReadLikeTheirTwins(twins, 5, desktops(), kStampsAsWritten);
}

// A quoted stamp with its zone's name or its writer's word begins a data line, as R writes a time column formatted
// with its zone and Gnumeric quotes every cell of a German export ("08:00:00 Uhr").
TEST(ImportSampleTwins, AQuotedStampWithItsZonesNameBeginsADataLine) {
    std::vector<Twin> twins;
    for (const Base& b : separatorFiles())
        for (const StampForm f : {StampForm::IsoSeconds, StampForm::ClockSeconds, StampForm::ClockMinutes})
            for (const char* const zone : {"CET", "CEST", "UTC", "Europe/Berlin", "Uhr", "h"}) {
                const Sheet file = stampSheet(b, [&](int i) { return "\"" + stampOf(f, i) + " " + zone + "\""; });
                const Sheet twin = stampSheet(b, [&](int i) { return "\"" + stampOf(f, i) + "\""; });
                twins.push_back(
                    twinOf(b, std::string(kStampForms[int(f)]) + " quoted with \"" + zone + "\"", file, twin));
            }
    expectWhollyReadLikeTheirTwins(twins, 20, desktops(), kStampsAsWritten);
}

// A file whose every row begins with a tag word has no rows, whatever note lines stand among or under them; its paste
// writes the numbers of the rows as the paste of the same text without the note does.
TEST(ImportSampleTwins, AFileOfTagFirstRowsHasNoRowsWhateverNotesStandAmongThem) {
    for (const std::string tag : {"FIC101", "Good"})
        for (const std::string separator : {",", ";", "\t"}) {
            std::string plain = "Tag" + separator + "Time" + separator + "CO" + separator + "PV\r\n";
            for (int i = 0; i < kRows; ++i)
                plain += tag + separator + std::to_string(10 * i) + separator + "50.0" + separator + "30.5\r\n";
            for (const std::string& note : std::vector<std::string>{"2026-03-10 08:00:00", "10 min pause", "3 rows",
                                                                    "40 rows" + separator + separator + separator})
                for (const bool under : {false, true}) {
                    std::string file = plain;
                    file.insert(under ? file.size() : file.find(tag + separator + "60"), note + "\r\n");
                    for (const StringProcessor::NumberLocale& locale : desktops()) {
                        SCOPED_TRACE("\"" + note + (under ? "\" under the rows" : "\" among the rows") + " between \"" +
                                     separator + "\", " + tag + " first");
                        const ImportResult r = importDataBytes(file, 0, "", locale);
                        EXPECT_EQ(r.numDataRows, 0);
                        EXPECT_FALSE(r.matrix.has_value());
                        EXPECT_TRUE(pastedAmong(paste(file, locale).rows, paste(plain, locale).rows));
                    }
                }
        }
}

// A store of 5 000 rows counts samples only: a note line after every 100 rows takes no room.
TEST(ImportSampleTwins, NoteLinesTakeNoRoomInTheStore) {
    for (const std::string note : {"20 rows", "40 rows,,", "2026-03-10 08:00:00,,"}) {
        std::string file = "Time,CO,PV\r\n";
        for (int i = 0; i < 5000; ++i) {
            file += std::to_string(i) + ",50.0," + numtext::shortest(30 + 0.001 * i) + "\r\n";
            if (i % 100 == 99)
                file += note + "\r\n";
        }
        const ImportResult r = importDataBytes(file, 0, "", {});
        EXPECT_EQ(r.numDataRows, 5000) << note;
        EXPECT_TRUE(r.messages.empty()) << note << ": " << (r.messages.empty() ? "" : r.messages[0].text);
        ASSERT_TRUE(r.matrix.has_value()) << note;
        EXPECT_EQ(r.matrix->at(5000, 1), 4999.0) << note;
    }
}

// A paste of more rows than the conversion stores says so with its counts and writes nothing: no row of zeros.
TEST(ImportSampleTwins, APasteOfMoreRowsThanTheStoreHoldsIsRefusedWithItsCounts) {
    std::string record, commented;
    for (int i = 0; i < 6000; ++i)
        record += std::to_string(i) + "\t50.0\t30.5\r\n";
    for (int i = 0; i < 4000; ++i)
        commented += std::to_string(i) + ",50.0,30.5\r\n# sample " + std::to_string(i) + "\r\n";
    struct Grid final : StringProcessor::CellWriter {
        int written = 0;
        void writeCell(int, int, double) override { ++written; }
        void setCurrentCell(int, int) override {}
    };
    struct Yes final : StringProcessor::PasteQuestions {
        std::vector<Notice> boxes;
        void show(const Notice& n) override { boxes.push_back(n); }
        bool ask(const Notice&) override { return true; }
    };
    for (const auto& [text, rows] : {std::pair{record, 6000}, std::pair{commented, 8000}}) {
        Grid grid;
        Yes yes;
        // A selection of 10 000 rows: the store, not the selection, is what the text exceeds.
        EXPECT_FALSE(StringProcessor::PasteIntoGrid(grid, text, 0, 0, 9999, 9, false, yes, {}));
        EXPECT_EQ(grid.written, 0);
        ASSERT_FALSE(yes.boxes.empty());
        EXPECT_EQ(yes.boxes.back().text,
                  "Too many rows ( " + std::to_string(rows) + ") to paste into  5000 grid rows.");
    }
}

} // namespace
} // namespace corvane::FilePreProcessor
