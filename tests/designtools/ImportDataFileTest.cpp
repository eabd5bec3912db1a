// The import from files on disk with its boxes through the seams, and the paste's boxes and questions.
#include "DataImportBoxes.h"
#include "FilePreProcessorImport.h"
#include "GridDataFile.h"
#include "ProgramState.h"
#include "RecentFiles.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <QLocale>
#include <gtest/gtest.h>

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

// A value the fit cannot carry (not finite, or beyond +-1e150) refuses the file naming its line as the file counts
// it (the header counted), in any column and any number form; the data loaded before stay. 1e150 itself is kept.
TEST(ImportDataFile, AValueTheFitCannotCarryIsRefusedByItsLine) {
    const std::string good = writeFile("good.txt", "0 1 2\r\n1 2 3\r\n2 3 4\r\n");
    struct Case {
        const char* name;
        const char* bytes;
        QLocale locale;
        QString refusal; // empty: loaded
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    const Case cases[] = {
        {"1e308 in the PV column", "Time\tCO\tPV\r\n0\t50\t30\r\n2\t60\t1e308\r\n4\t60\t31\r\n", english,
         QStringLiteral("Line 3 of the data file holds a value the model fit cannot use: 1e+308.")},
        {"NaN in the CO column", "Time,CO,PV\r\n0,50,30\r\n2,60,30.5\r\n4,NaN,31\r\n", english,
         QStringLiteral("Line 4 of the data file holds a value the model fit cannot use: NaN.")},
        {"minus infinity in the CO column", "0;50;30\r\n2;-inf;30\r\n4;60;31\r\n", english,
         QStringLiteral("Line 2 of the data file holds a value the model fit cannot use: -inf.")},
        {"beyond the largest double", "0 50 30\r\n2 60 1e400\r\n", english,
         QStringLiteral("Line 2 of the data file holds a value the model fit cannot use: 1e400.")},
        {"decimal comma, German desktop", "0;50;30\r\n2;60;1,5E+200\r\n", german,
         QStringLiteral("Line 2 of the data file holds a value the model fit cannot use: 1.5e+200.")},
        {"1e150 and -1e150 are carried", "0 50 -1e150\r\n2 60 1e150\r\n4 60 0\r\n", english, {}},
    };
    const DesignToolsState& d = designTools();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FilePreProcessor::ImportDataFile(good));
        const std::string path = writeFile("beyond.txt", c.bytes);
        const LocaleDefault locale(c.locale);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(FilePreProcessor::ImportDataFile(path));
            EXPECT_EQ(d.NumDataRows, 3);
            EXPECT_EQ(d.RawData(1, 3), -1e150);
            EXPECT_EQ(d.RawData(2, 3), 1e150);
            continue;
        }
        QString text, title;
        expectBox(text, title);
        EXPECT_FALSE(FilePreProcessor::ImportDataFile(path));
        EXPECT_EQ(title, QStringLiteral("Data File Conversion"));
        EXPECT_EQ(text, c.refusal + QStringLiteral("\n\nEvery value must be a finite number from -1e+150 to 1e+150."
                                                   "\n\nThe file was not loaded."));
        EXPECT_EQ(d.NumDataRows, 3);
        EXPECT_EQ(d.NumDataCols, 3);
        EXPECT_EQ(d.RawData(3, 3), 4.0);
        EXPECT_EQ(pendingResponders(), 0);
    }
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
