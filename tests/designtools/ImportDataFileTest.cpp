// The import from files on disk with its boxes through the seams, and the paste's boxes and questions.
#include "DataImportBoxes.h"
#include "FilePreProcessorImport.h"
#include "GridDataFile.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "RecentFiles.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>

namespace corvane {
namespace {

using namespace platform;
using namespace platform::testing;

std::vector<std::string> recentPaths() {
    std::vector<std::string> out;
    for (const RecentFileEntry& e : RecentFileList::GetRecentFiles())
        out.push_back(e.path);
    return out;
}

std::string writeFile(const char* name, const std::string& bytes) {
    const std::string path = (test::tempDir() + "/" + name).toStdString();
    EXPECT_EQ(textfile::writeAtomic(path, bytes), 0);
    return path;
}

// Answers the next box with OK and records its text and title.
void expectBox(QString& text, QString& title) { pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text, &title)); }

TEST(ImportDataFile, AMissingFileLeavesTheRecentList) {
    const std::string kept = writeFile("kept.dat", "1 2 3\r\n");
    const std::string gone = (test::tempDir() + "/gone.dat").toStdString();
    RecentFileList::UpdateRecentFiles(kept, false);
    RecentFileList::UpdateRecentFiles(gone, false);
    designTools().NumDataRows = 7;
    designTools().NumDataCols = 3;
    QString text, title;
    expectBox(text, title);
    EXPECT_FALSE(FilePreProcessor::ImportDataFile(gone));
    EXPECT_EQ(text, "The File (" + QString::fromStdString(gone) + ") cannot be found.");
    EXPECT_EQ(title, "Corvane");
    EXPECT_EQ(recentPaths(), std::vector<std::string>{kept});
    EXPECT_EQ(designTools().NumDataRows, 0);
    EXPECT_EQ(designTools().NumDataCols, 0);

    // A folder opens but cannot be read: the other message, with its error number.
    const std::string folder = (test::tempDir()).toStdString();
    expectBox(text, title);
    EXPECT_FALSE(FilePreProcessor::ImportDataFile(folder));
    EXPECT_TRUE(text.startsWith("Error #75 (")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(") occurred\nwhen opening the file (" + QString::fromStdString(folder) + ")"));
}

// A file that holds more than the import's limit before the row past the store is refused with its message:
// blank lines, or one endless number. A longer file whose rows past the store begin within the limit is read
// up to them (the store's own message), the rest never read.
TEST(ImportDataFile, AFileTooLargeForTheImportIsRefused) {
    const std::size_t over = FilePreProcessor::kMaxDataFileBytes + 1;
    for (const std::string& bytes : {std::string(over, '\n'), "1" + std::string(over, '9')}) {
        const std::string path = writeFile("hostile.dat", bytes);
        designTools().NumDataRows = 7;
        QString text, title;
        expectBox(text, title);
        EXPECT_FALSE(FilePreProcessor::ImportDataFile(path));
        EXPECT_EQ(text, "The file is too large for Design Tools.\n\nDesign Tools reads up to 16 MB of a data "
                        "file.\nPlease choose another data file.");
        EXPECT_EQ(title, "Corvane");
        EXPECT_EQ(designTools().NumDataRows, 0);
    }
    std::string rows;
    for (int i = 1; i <= 5001; ++i)
        rows += std::to_string(i) + " 2 3\r\n";
    const std::string path = writeFile("long.dat", rows + std::string(over, '\n'));
    QString text, title;
    expectBox(text, title);
    EXPECT_TRUE(FilePreProcessor::ImportDataFile(path));
    EXPECT_TRUE(text.startsWith("Design Tools can handle up to 5000 data points.")) << text.toStdString();
    EXPECT_EQ(designTools().NumDataRows, 5000);
    EXPECT_EQ(designTools().RawData(5000, 1), 5000);
}

TEST(ImportDataFile, ShowsTheImportsBoxesInOrderAndAppliesIt) {
    std::string bytes = "Time CO PV\r\n";
    bytes += "12/01/2003 10:00:00 AM\t1\t2\r\n12/01/2003 10:00:05 AM\tx\t2\r\n12/01/2003 10:00:10 AM\t1\t3\r\n";
    const std::string path = writeFile("stamped.dat", bytes);
    QString info, infoTitle, conversion, conversionTitle;
    expectBox(info, infoTitle);
    expectBox(conversion, conversionTitle);
    EXPECT_TRUE(FilePreProcessor::ImportDataFile(path));
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_EQ(info, "Date/Time format found and converted to seconds from time zero (12/01/2003 10:00:00 AM).");
    EXPECT_EQ(infoTitle, "Corvane");
    EXPECT_EQ(conversionTitle, "Data File Conversion");
    EXPECT_EQ(conversion, "Errors occurred in converting the data file into a numerical matrix.\n\n"
                          " 1 non-numeric values were replaced by the value zero (0).");
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.NumDataRows, 3);
    EXPECT_EQ(d.NumDataCols, 3);
    EXPECT_EQ(d.TimeColumn, 1);
    EXPECT_EQ(d.DateTimeColumn, 1);
    EXPECT_EQ(d.DateTimeUnit, "sec");
    EXPECT_NEAR(d.RawData(3, 1), 10.0, 2e-5);
}

TEST(ImportDataFile, AGridDataFileSavedToDiskReadsBackAsTheSameNumbers) {
    const double cells[3][3] = {{1000.5, 0.123456, -2}, {1001, 50, 1e-7}, {1001.5, 49.875, 150.256}};
    const GridDataFile::FileText f =
        GridDataFile::write({"Time", "Manipulated Variable", "Process Variable"}, 3,
                            [&cells](int r, int c) -> std::optional<double> { return cells[r][c]; });
    const std::string path = writeFile("grid.dat", f.bytes);
    EXPECT_TRUE(FilePreProcessor::ImportDataFile(path)); // no box: no responder queued
    const DesignToolsState& d = designTools();
    ASSERT_EQ(d.NumDataRows, 3);
    ASSERT_EQ(d.NumDataCols, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(d.RawData(i + 1, j + 1), cells[i][j]);
}

// The application's default locale for the length of a test.
class LocaleDefault {
  public:
    explicit LocaleDefault(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleDefault() { QLocale::setDefault(saved_); }

  private:
    QLocale saved_;
};

// The import reads its numbers in the user's locale, asked at each import, where the file leaves their form
// open: "1,5" alone is one and a half in a German locale and two values in an English one. A file whose
// semicolons keep "," for the numbers reads alike in both.
TEST(ImportDataFile, FollowsTheUsersLocaleAtEachImport) {
    const std::string path = writeFile("komma.csv", "Zeit;CO;PV\r\n0;50,0;20,5\r\n1;60,0;21,25\r\n");
    const DesignToolsState& d = designTools();
    {
        const LocaleDefault german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(StringProcessor::userNumberLocale().decimal, ',');
        EXPECT_TRUE(FilePreProcessor::ImportDataFile(path));
        ASSERT_EQ(d.NumDataCols, 3);
        EXPECT_EQ(d.RawData(2, 2), 60.0);
        EXPECT_EQ(d.RawData(2, 3), 21.25);
    }
    const std::string open = writeFile("offen.txt", "0 1,5\r\n1 2,5\r\n");
    {
        const LocaleDefault german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_TRUE(FilePreProcessor::ImportDataFile(open));
        ASSERT_EQ(d.NumDataCols, 2);
        EXPECT_EQ(d.RawData(2, 2), 2.5);
    }
    const LocaleDefault english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(FilePreProcessor::ImportDataFile(path));
    EXPECT_EQ(d.NumDataCols, 3);
    EXPECT_EQ(d.RawData(2, 3), 21.25);
    EXPECT_TRUE(FilePreProcessor::ImportDataFile(open));
    EXPECT_EQ(d.NumDataCols, 3);
    EXPECT_EQ(d.RawData(2, 3), 5.0);
}

// A file refused for a line against the others (here a hand edit in semicolons in a comma file) changes nothing:
// the counts and the matrix of the data loaded before stay, whoever imports it (the label grid's text editor too).
TEST(ImportDataFile, ARefusedFileLeavesTheLoadedData) {
    std::string rows;
    for (int k = 0; k < 12; ++k)
        rows += k == 5 ? "10,0;60,00;1039,00\r\n" : std::to_string(2 * k) + ".0,60.00,1039.00\r\n";
    const std::string odd = writeFile("hand-edit.csv", rows);
    const std::string good = writeFile("good.txt", "0 1 2\r\n1 2 3\r\n2 3 4\r\n");
    EXPECT_TRUE(FilePreProcessor::ImportDataFile(good));
    QString text, title;
    expectBox(text, title);
    EXPECT_FALSE(FilePreProcessor::ImportDataFile(odd));
    EXPECT_TRUE(text.contains("Line 6 (10,0;60,00;1039,00)")) << text.toStdString();
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.NumDataRows, 3);
    EXPECT_EQ(d.NumDataCols, 3);
    EXPECT_EQ(d.RawData(3, 3), 4.0);
}

// A cell that is no number (NaN, an infinity, a number too large for a double, in any spelling and any number form)
// is replaced by 0 and counted in the conversion's one message, as a word is, in whatever column it stands; the
// other cells of the file load. A finite value is kept as written, however large: the fit refuses it later, and only
// where its column is labelled.
TEST(ImportDataFile, CellsThatAreNoNumberAreReplacedAndCountedInAnyColumn) {
    struct Case {
        const char* name;
        const char* bytes;
        QLocale locale;
        int replaced;
        std::vector<std::pair<std::pair<int, int>, double>> cells; // (row, column) and the value read
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    const Case cases[] = {
        {"NaN and infinities in an unused column",
         "Time,CO,PV,Tag\r\n0,50,30,NaN\r\n2,60,30.5,inf\r\n4,60,31,-Infinity\r\n",
         english,
         3,
         {{{1, 4}, 0.0}, {{2, 4}, 0.0}, {{3, 4}, 0.0}, {{2, 3}, 30.5}, {{3, 2}, 60.0}}},
        {"NaN and infinities in an unused column, German desktop",
         "Time,CO,PV,Tag\r\n0,50,30,NaN\r\n2,60,31,inf\r\n4,60,31,-Infinity\r\n",
         german,
         3,
         {{{1, 4}, 0.0}, {{2, 4}, 0.0}, {{3, 4}, 0.0}, {{2, 3}, 31.0}, {{3, 2}, 60.0}}},
        {"NaN in the CO column", "0;50;30\r\n2;nan;30.5\r\n4;60;31\r\n", english, 1, {{{2, 2}, 0.0}, {{2, 3}, 30.5}}},
        {"beyond the largest double",
         "0 50 30\r\n2 60 1e400\r\n4 60 -1E+999\r\n",
         english,
         2,
         {{{2, 3}, 0.0}, {{3, 3}, 0.0}, {{3, 2}, 60.0}}},
        {"decimal commas beyond the largest double, German desktop",
         "0;50;30,5;1,0E+400\r\n2;60;31,5;-1,5E+400\r\n4;60;32,5;2,5\r\n",
         german,
         2,
         {{{1, 4}, 0.0}, {{2, 4}, 0.0}, {{3, 4}, 2.5}, {{2, 3}, 31.5}}},
        {"decimal commas beyond the largest double, English desktop",
         "0;50;30,5;1,0E+400\r\n2;60;31,5;-1,5E+400\r\n4;60;32,5;2,5\r\n",
         english,
         2,
         {{{1, 4}, 0.0}, {{2, 4}, 0.0}, {{3, 4}, 2.5}, {{2, 3}, 31.5}}},
        {"finite values beyond the fit are kept",
         "0 50 -1e150 1e308\r\n2 60 1e150 -1E+200\r\n4 60 0 1e200\r\n",
         english,
         0,
         {{{1, 3}, -1e150}, {{2, 3}, 1e150}, {{1, 4}, 1e308}, {{3, 4}, 1e200}}},
    };
    const DesignToolsState& d = designTools();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFile("nonumber.txt", c.bytes);
        const LocaleDefault locale(c.locale);
        QString text, title;
        if (c.replaced > 0)
            expectBox(text, title);
        EXPECT_TRUE(FilePreProcessor::ImportDataFile(path));
        EXPECT_EQ(pendingResponders(), 0);
        if (c.replaced > 0) {
            EXPECT_EQ(title, QStringLiteral("Data File Conversion"));
            EXPECT_EQ(text, QStringLiteral("Errors occurred in converting the data file into a numerical matrix.\n\n"
                                           " %1 non-numeric values were replaced by the value zero (0).")
                                .arg(c.replaced));
        }
        EXPECT_EQ(d.NumDataRows, 3);
        for (const auto& [at, value] : c.cells)
            EXPECT_EQ(d.RawData(at.first, at.second), value) << at.first << "," << at.second;
    }
}

// Step-test files as other tools write them, generated over every column separator, decimal mark (a "," only
// where the separator leaves it to the numbers), time stamp form and kind of value in the column after the time:
// each reads its three columns with the times exact (seconds from its first stamp, or the epoch seconds as
// written), the same on an English (US) and a German desktop. A blank-separated file with decimal commas is left
// out on the English desktop: nothing in it tells "," a decimal mark from a separator there, and that desktop's
// comma separates.
TEST(ImportDataFile, EveryWritingOfAStampedFileReadsItsColumnsOnEveryDesktop) {
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    constexpr int kRows = 30;
    // Row k lies 2k s after 08:59:00 plus, in the forms with a fraction of a second, a quarter second k times.
    auto clock = [](int s) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        return std::string(buf);
    };
    auto quarter = [](int k, char mark) { return std::string(1, mark) + std::to_string(k % 4 * 25); };
    constexpr int kStart = 8 * 3600 + 59 * 60;
    struct Stamp {
        const char* name;
        std::function<std::string(int k, char mark)> text;
        bool fraction; // the row's time holds k % 4 quarters of a second
        bool epoch;    // the time column holds the seconds themselves
    };
    const std::vector<Stamp> stamps = {
        {"ISO", [&](int k, char) { return "2026-03-10T" + clock(kStart + 2 * k); }, false, false},
        {"ISO with a fraction", [&](int k, char m) { return "2026-03-10T" + clock(kStart + 2 * k) + quarter(k, m); },
         true, false},
        {"ISO with an offset", [&](int k, char) { return "2026-03-10T" + clock(kStart + 2 * k) + "+01:00"; }, false,
         false},
        {"ISO in UTC with a fraction",
         [&](int k, char m) { return "2026-03-10T" + clock(kStart + 2 * k) + quarter(k, m) + "Z"; }, true, false},
        {"ISO with a blank, an offset and a fraction",
         [&](int k, char m) { return "2026-03-10 " + clock(kStart + 2 * k) + quarter(k, m) + "-0500"; }, true, false},
        {"German date", [&](int k, char) { return "10.03.2026 " + clock(kStart + 2 * k); }, false, false},
        {"German date with a fraction",
         [&](int k, char m) { return "10.03.26 " + clock(kStart + 2 * k) + quarter(k, m); }, true, false},
        {"US date",
         [&](int k, char) {
             const int s = kStart + 2 * k;
             return "3/10/2026 " + std::to_string(s / 3600) + clock(s).substr(2) + " AM";
         },
         false, false},
        {"epoch seconds", [&](int k, char m) { return std::to_string(1773133140 + 2 * k) + quarter(k, m); }, true,
         true},
    };
    struct Value {
        const char* name;
        std::function<std::string(int k, char mark)> text;
        std::function<double(int k)> value;
    };
    const std::vector<Value> values = {
        {"whole", [](int k, char) { return k < 10 ? "5" : "95"; }, [](int k) { return k < 10 ? 5.0 : 95.0; }},
        {"decimal", [](int k, char m) { return std::string(k < 10 ? "50" : "60") + m + "25"; },
         [](int k) { return k < 10 ? 50.25 : 60.25; }},
        {"negative", [](int k, char m) { return k < 10 ? std::string("-5") : std::string("-12") + m + "5"; },
         [](int k) { return k < 10 ? -5.0 : -12.5; }},
    };
    int files = 0;
    for (const char separator : {',', ';', '\t', ' '})
        for (const char mark : {'.', ','}) {
            if (mark == separator)
                continue;
            for (const Stamp& stamp : stamps)
                for (const Value& value : values) {
                    std::string bytes = std::string("Time") + separator + "X" + separator + "PV\r\n";
                    for (int k = 0; k < kRows; ++k)
                        bytes += stamp.text(k, mark) + separator + value.text(k, mark) + separator + "30" + mark +
                                 std::to_string(1250 + k) + "\r\n";
                    const std::string path = writeFile("written.txt", bytes);
                    for (const QLocale* locale : {&english, &german}) {
                        if (separator == ' ' && mark == ',' && locale == &english)
                            continue;
                        SCOPED_TRACE(std::string(stamp.name) + ", X " + value.name + ", separator '" + separator +
                                     "', mark '" + mark + "', " + (locale == &english ? "en_US" : "de_DE") + "\n" +
                                     bytes.substr(0, 200));
                        ++files;
                        const LocaleDefault desktop(*locale);
                        const FilePreProcessor::DataFileImport file =
                            FilePreProcessor::importDataFile(path, 0, "", StringProcessor::userNumberLocale());
                        ASSERT_TRUE(file.result);
                        const FilePreProcessor::ImportResult& r = *file.result;
                        ASSERT_FALSE(r.refused);
                        ASSERT_TRUE(r.matrix);
                        EXPECT_EQ(r.replaced, 0);
                        for (const StringProcessor::Notice& n : r.messages)
                            EXPECT_EQ(n.icon, StringProcessor::NoticeIcon::Information) << n.text;
                        ASSERT_EQ(r.numDataCols, 3);
                        ASSERT_EQ(r.numDataRows, kRows);
                        EXPECT_EQ(r.timeColumn, 1);
                        for (int k = 0; k < kRows; ++k) {
                            const double quarters = stamp.fraction ? 0.25 * (k % 4) : 0.0;
                            const double t = stamp.epoch ? 1773133140.0 + 2 * k + quarters : 2 * k + quarters;
                            ASSERT_EQ(r.matrix->at(k + 1, 1), t) << "row " << k + 1;
                            ASSERT_EQ(r.matrix->at(k + 1, 2), value.value(k)) << "row " << k + 1;
                            ASSERT_EQ(r.matrix->at(k + 1, 3), numtext::parse("30." + std::to_string(1250 + k)))
                                << "row " << k + 1;
                        }
                    }
                }
        }
    EXPECT_EQ(files, 7 * 9 * 3 * 2 - 9 * 3);
}

struct FakeGrid final : StringProcessor::CellWriter {
    std::map<std::pair<int, int>, double> cells;
    void writeCell(int row, int col, double value) override { cells[{row, col}] = value; }
    void setCurrentCell(int, int) override {}
};

// Whole numbers grouped by "," ("1,040", as an English sheet writes "#,##0") in a TAB or ";" file read both as
// grouped and as decimal commas: the desktop's locale decides, a thousand and forty on an English desktop, one
// point zero four on a German one.
TEST(ImportDataFile, GroupedWholeNumbersFollowTheLocale) {
    const std::string tabs = writeFile("grouped.txt", "Time\tCO\tPV\r\n0\t1,040\t2,000\r\n1\t1,050\t2,000\r\n");
    const std::string semicolons = writeFile("grouped.csv", "0;1,040;2,000\r\n1;1,050;2,000\r\n");
    struct Case {
        const char* name;
        QLocale locale;
        double co1, co2, pv;
    };
    const Case cases[] = {
        {"English desktop", QLocale(QLocale::English, QLocale::UnitedStates), 1040.0, 1050.0, 2000.0},
        {"German desktop", QLocale(QLocale::German, QLocale::Germany), 1.04, 1.05, 2.0},
    };
    const DesignToolsState& d = designTools();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LocaleDefault locale(c.locale);
        for (const std::string& path : {tabs, semicolons}) {
            EXPECT_TRUE(FilePreProcessor::ImportDataFile(path));
            ASSERT_EQ(d.NumDataCols, 3);
            EXPECT_EQ(d.RawData(1, 2), c.co1);
            EXPECT_EQ(d.RawData(2, 2), c.co2);
            EXPECT_EQ(d.RawData(2, 3), c.pv);
        }
        // A pasted block alike.
        FakeGrid grid;
        EXPECT_TRUE(StringProcessor::PasteIntoGrid(grid, QStringLiteral("1,040\t2,000\r\n1,050\t2,000\r\n"), 0, 0, 1, 1,
                                                   false));
        EXPECT_EQ(grid.cells, (std::map<std::pair<int, int>, double>{
                                  {{0, 0}, c.co1}, {{0, 1}, c.pv}, {{1, 0}, c.co2}, {{1, 1}, c.pv}}));
    }
}

TEST(PasteIntoGrid, AsksAndTellsThroughTheSeams) {
    FakeGrid grid;
    QString question, questionTitle, note, noteTitle;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes, &question, &questionTitle));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &note, &noteTitle));
    EXPECT_TRUE(StringProcessor::PasteIntoGrid(grid, QStringLiteral("1\tz\r\n"), 0, 0, 0, 1, false));
    EXPECT_EQ(questionTitle, "Paste Error(s)");
    EXPECT_EQ(noteTitle, "Check Grid After Paste");
    EXPECT_TRUE(note.endsWith(" 1 non-numeric values were replaced by the value zero (0)."));
    EXPECT_EQ(grid.cells.size(), 2u);

    // A character outside Latin-1 is a non-numeric value like any other; No leaves the grid alone.
    FakeGrid untouched;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::No, &question, &questionTitle));
    EXPECT_FALSE(StringProcessor::PasteIntoGrid(untouched, QStringLiteral("1\t\u03c0"), 0, 0, 0, 1, false));
    EXPECT_TRUE(untouched.cells.empty());
    // Enter takes the question's default, No: one key press does not paste the errors.
    pushResponder(kMsgBox, pressEnterOnMsgBox(&question));
    EXPECT_FALSE(StringProcessor::PasteIntoGrid(untouched, QStringLiteral("1\tz"), 0, 0, 0, 1, false));
    EXPECT_TRUE(untouched.cells.empty());
}

// The paste reads the clipboard's numbers in the user's locale too.
TEST(PasteIntoGrid, FollowsTheUsersLocale) {
    const LocaleDefault german(QLocale(QLocale::German, QLocale::Germany));
    FakeGrid grid;
    EXPECT_TRUE(StringProcessor::PasteIntoGrid(grid, QStringLiteral("50,5\t1.250,75\r\n"), 0, 0, 0, 1, false));
    EXPECT_EQ(grid.cells, (std::map<std::pair<int, int>, double>{{{0, 0}, 50.5}, {{0, 1}, 1250.75}}));
}

} // namespace
} // namespace corvane
