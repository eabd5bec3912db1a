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
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <utility>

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

// A stamp with the month's name reads in the desktop's language, asked at each import: the German desktop reads
// "Okt" and "M\xe4rz" (in Latin-1 and in UTF-8) as the same elapsed seconds as the ISO stamps, over midnight.
TEST(ImportDataFile, StampsWithTheDesktopsMonthNamesReadAsIsoStamps) {
    const std::string german = writeFile("monate.csv", "Zeit;CO;PV\r\n31-Okt-2026 23:59:58;50,5;20,5\r\n"
                                                       "01-Nov-2026 00:00:01;60,5;21,5\r\n"
                                                       "2. M\xe4rz 2027 00:00:04;60,5;22,5\r\n");
    const std::string utf8 = writeFile("utf8.csv", "Zeit;CO;PV\r\n10-M\xc3\xa4r-2026 08:00:00;50,5;20,5\r\n"
                                                   "10-M\xc3\xa4r-2026 08:00:30;60,5;21,5\r\n");
    const DesignToolsState& d = designTools();
    QString text, title;
    // English first, so that the German names are asked of the locale at the import, not kept from an earlier one.
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        const LocaleDefault desktop(locale);
        const bool de = locale.language() == QLocale::German;
        expectBox(text, title);
        // The English desktop reads English names only: the German stamps are no values there, replaced by zero in
        // the time column whose one English stamp ("01-Nov-2026") is read.
        QString summary, summaryTitle;
        if (!de)
            expectBox(summary, summaryTitle);
        FilePreProcessor::ImportDataFile(german);
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_TRUE(text.startsWith("Date/Time format found")) << text.toStdString();
        if (!de) {
            EXPECT_TRUE(summary.endsWith(" 2 non-numeric values were replaced by the value zero (0)."))
                << summary.toStdString();
            continue;
        }
        ASSERT_EQ(d.NumDataRows, 3);
        EXPECT_EQ(d.RawData(1, 1), 0.0);
        EXPECT_EQ(d.RawData(2, 1), 3.0);
        EXPECT_EQ(d.RawData(3, 1), 3.0 + 121 * 86400.0 + 3.0);
        EXPECT_EQ(d.RawData(3, 3), 22.5);
        expectBox(text, title);
        ASSERT_TRUE(FilePreProcessor::ImportDataFile(utf8));
        EXPECT_EQ(d.RawData(2, 1), 30.0);
    }
}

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
    // Three digits after the comma show no decimal mark: the desktop says which it is.
    const std::string open = writeFile("offen.txt", "0 1,500\r\n1 2,500\r\n");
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
    EXPECT_EQ(d.NumDataCols, 2);
    EXPECT_EQ(d.RawData(2, 2), 2500.0);
}

// The desktop's short date format gives the order it reads the slash dates a file leaves open in: day first on a
// British and a German desktop (dd/MM/yyyy, dd.MM.yy), month first on a US one (M/d/yy) and where no locale is set
// (the C locale, whose own short format "d MMM yyyy" writes no numeric date: month first as the C library does).
// The format alone decides, whatever the language: under LANG=C.UTF-8 a British or German LC_TIME reads day first;
// LC_TIME decides over LANG, and LC_ALL over both. Those settings are read once by a process, so each desktop is
// a program of its own started under them (Qt takes the formats from its own tables: no system locale is needed).
TEST(ImportDataFile, TheDesktopsDateOrderFollowsItsShortDateFormat) {
    using StringProcessor::DateOrder;
    const std::pair<QLocale, DateOrder> desktops[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), DateOrder::DayFirst},
        {QLocale(QLocale::German, QLocale::Germany), DateOrder::DayFirst},
        {QLocale(QLocale::English, QLocale::UnitedStates), DateOrder::MonthFirst},
        {QLocale::c(), DateOrder::MonthFirst}};
    for (const auto& [locale, order] : desktops) {
        const LocaleDefault desktop(locale);
        EXPECT_EQ(StringProcessor::userNumberLocale().dates, order) << locale.name().toStdString();
    }
    struct Settings {
        const char* variables; // NAME=value, blank-separated
        const char* order;
    };
    const Settings settings[] = {
        {"", "month first"},
        {"LANG=C.UTF-8", "month first"},
        {"LANG=C.UTF-8 LC_TIME=en_GB.UTF-8", "day first"},
        {"LANG=C.UTF-8 LC_TIME=de_DE.UTF-8", "day first"},
        {"LANG=C.UTF-8 LC_TIME=en_US.UTF-8", "month first"},
        {"LANG=C.UTF-8 LC_TIME=en_GB.UTF-8 LC_NUMERIC=en_US.UTF-8", "day first"},
        {"LANG=C.UTF-8 LC_TIME=en_GB.UTF-8 LC_ALL=C.UTF-8", "month first"},
        {"LANG=C.UTF-8 LC_TIME=en_US.UTF-8 LC_ALL=de_DE.UTF-8", "day first"},
        {"LANG=C.UTF-8 LC_ALL=en_GB.UTF-8", "day first"},
        {"LANG=en_GB.UTF-8", "day first"},
        {"LANG=en_GB.UTF-8 LC_TIME=en_US.UTF-8", "month first"},
        {"LANG=en_US.UTF-8 LC_TIME=de_DE.UTF-8", "day first"},
        {"LANG=de_DE.UTF-8 LC_TIME=C.UTF-8", "month first"},
        {"LANG=POSIX LC_TIME=en_GB.UTF-8", "day first"},
    };
    QProcessEnvironment unset = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset.keys())
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") || name.startsWith(QLatin1String("LC_")))
            unset.remove(name);
    for (const Settings& s : settings) {
        QProcessEnvironment env = unset;
        for (const QString& variable : QString::fromLatin1(s.variables).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        QProcess desktop;
        desktop.setProcessEnvironment(env);
        desktop.start(QStringLiteral(CORVANE_DATE_ORDER_PROGRAM), {});
        ASSERT_TRUE(desktop.waitForFinished(30000)) << s.variables;
        EXPECT_EQ(desktop.readAllStandardOutput().trimmed().toStdString(), s.order) << s.variables;
    }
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

// Step-test files as other tools write them, generated over every column separator, decimal mark, quoting (none,
// every cell, or only the cells that hold the separator or a comma, as spreadsheets quote), time stamp form with its
// fraction of a second after "." or "," (Python's logging writes "08:59:00,250"), and number of decimals of the
// values: each reads its three columns with the times exact (seconds from its first stamp, or the epoch seconds as
// written) and its values as written, the same on an English (US) and a German desktop wherever the file shows how
// it writes its numbers. A stamp's comma says nothing of the numbers. What the file leaves open falls to the
// desktop: values with three decimals after a comma and nothing else in the file to tell them from thousands
// grouped by "," (no ";", no other value) read as thousands on the English desktop, blank-separated or not, and a
// blank-separated file with other decimal commas and nothing else to tell splits its values at the commas there. A file
// with "," between its cells that writes a comma in a cell unquoted is written by no tool and is left out.
TEST(ImportDataFile, EveryWritingOfAStampedFileReadsItsColumnsOnEveryDesktop) {
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    constexpr int kRows = 30;
    // Row k lies 2k s after 08:59:00 plus, in the forms with a fraction of a second, a quarter second k times.
    auto clock = [](int s) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        return std::string(buf);
    };
    auto millis = [](int k, char mark) {
        static const char* const kQuarters[] = {"000", "250", "500", "750"};
        return std::string(1, mark) + kQuarters[k % 4];
    };
    constexpr int kStart = 8 * 3600 + 59 * 60;
    struct Stamp {
        const char* name;
        std::function<std::string(int k, char mark)> text; // mark: the one before the fraction of a second
        bool fraction;                                     // the row's time holds k % 4 quarters of a second
        bool epoch; // the time column holds the seconds themselves, a number written as the values are
    };
    const std::vector<Stamp> stamps = {
        {"ISO", [&](int k, char) { return "2026-03-10T" + clock(kStart + 2 * k); }, false, false},
        {"ISO with a fraction", [&](int k, char m) { return "2026-03-10T" + clock(kStart + 2 * k) + millis(k, m); },
         true, false},
        {"ISO with an offset", [&](int k, char) { return "2026-03-10T" + clock(kStart + 2 * k) + "+01:00"; }, false,
         false},
        {"ISO in UTC with a fraction",
         [&](int k, char m) { return "2026-03-10T" + clock(kStart + 2 * k) + millis(k, m) + "Z"; }, true, false},
        {"ISO with a blank, an offset and a fraction",
         [&](int k, char m) { return "2026-03-10 " + clock(kStart + 2 * k) + millis(k, m) + "-0500"; }, true, false},
        {"logging", [&](int k, char m) { return "2026-03-10 " + clock(kStart + 2 * k) + millis(k, m); }, true, false},
        {"German date", [&](int k, char) { return "10.03.2026 " + clock(kStart + 2 * k); }, false, false},
        {"German date with a fraction",
         [&](int k, char m) { return "10.03.26 " + clock(kStart + 2 * k) + millis(k, m); }, true, false},
        {"US date",
         [&](int k, char) {
             const int s = kStart + 2 * k;
             return "3/10/2026 " + std::to_string(s / 3600) + clock(s).substr(2) + " AM";
         },
         false, false},
        {"epoch seconds",
         [&](int k, char m) {
             static const char* const kQuarters[] = {"00", "25", "50", "75"};
             return std::to_string(1773133140 + 2 * k) + m + kQuarters[k % 4];
         },
         true, true},
    };
    enum class Quoting { None, Every, Needed };
    const std::pair<Quoting, const char*> quotings[] = {
        {Quoting::None, "no quotes"}, {Quoting::Every, "every cell quoted"}, {Quoting::Needed, "cells quoted"}};
    // X of row k is 50 before row 10 and -12 from there on, PV 20 + k; their decimals are the first of "2575" and
    // "9135".
    auto written = [](int whole, const char* digits, int decimals, char mark) {
        std::string s = std::to_string(whole);
        if (decimals > 0)
            s += mark + std::string(digits, static_cast<std::size_t>(decimals));
        return s;
    };
    auto xWhole = [](int k) { return k < 10 ? 50 : -12; };

    int files = 0;
    std::vector<std::string> failures;
    for (const char separator : {',', ';', '\t', ' '})
        for (int decimals = 0; decimals <= 4; ++decimals)
            for (const char mark : {'.', ','}) {
                if (decimals == 0 && mark == ',')
                    continue; // written alike
                for (const auto& [quoting, quotingName] : quotings)
                    for (const Stamp& stamp : stamps)
                        for (const char stampMark : {'.', ','}) {
                            if (stamp.epoch ? stampMark != mark : !stamp.fraction && stampMark == ',')
                                continue;
                            const bool commaNumbers = mark == ',' && decimals > 0;
                            const bool commaStamp = !stamp.epoch && stamp.fraction && stampMark == ',';
                            if (separator == ',' && quoting == Quoting::None && (commaNumbers || commaStamp))
                                continue;
                            auto cell = [&](const std::string& text) {
                                const bool quoted =
                                    quoting == Quoting::Every ||
                                    (quoting == Quoting::Needed &&
                                     text.find_first_of(std::string(1, separator) + ",") != std::string::npos);
                                return quoted ? '"' + text + '"' : text;
                            };
                            std::string bytes = cell("Time") + separator + cell("X") + separator + cell("PV") + "\r\n";
                            for (int k = 0; k < kRows; ++k)
                                bytes += cell(stamp.text(k, stampMark)) + separator +
                                         cell(written(xWhole(k), "2575", decimals, mark)) + separator +
                                         cell(written(20 + k, "9135", decimals, mark)) + "\r\n";
                            // What the file leaves open for the English desktop to settle (between blanks a comma
                            // inside a value is its number's, as between ";" or TABs).
                            const bool grouped = commaNumbers && decimals == 3 && separator != ';' && !stamp.epoch;
                            for (const QLocale* locale : {&english, &german}) {
                                const bool en = locale == &english;
                                const std::string name = std::string(stamp.name) + " after '" + stampMark +
                                                         "', separator '" + separator + "', " +
                                                         std::to_string(decimals) + " decimals after '" + mark + "', " +
                                                         quotingName + ", " + (en ? "en_US" : "de_DE");
                                ++files;
                                const LocaleDefault desktop(*locale);
                                const FilePreProcessor::ImportResult r = FilePreProcessor::importDataBytes(
                                    bytes, 0, "", StringProcessor::userNumberLocale());
                                auto fail = [&](const std::string& why) {
                                    failures.push_back(name + ": " + why + "\n" + bytes.substr(0, 160));
                                };
                                if (r.refused || !r.matrix) {
                                    fail("not read");
                                    continue;
                                }
                                if (r.replaced != 0 || r.numDataRows != kRows || r.timeColumn != 1) {
                                    fail(std::to_string(r.replaced) + " replaced, " + std::to_string(r.numDataRows) +
                                         " rows, time column " + std::to_string(r.timeColumn));
                                    continue;
                                }
                                if (std::any_of(r.messages.begin(), r.messages.end(), [](const auto& n) {
                                        return n.icon != StringProcessor::NoticeIcon::Information;
                                    })) {
                                    fail("a message: " + r.messages.back().text);
                                    continue;
                                }
                                if (r.numDataCols != 3) {
                                    fail(std::to_string(r.numDataCols) + " columns");
                                    continue;
                                }
                                for (int k = 0; k < kRows; ++k) {
                                    const double quarters = stamp.fraction ? 0.25 * (k % 4) : 0.0;
                                    const double t = stamp.epoch ? 1773133140.0 + 2 * k + quarters : 2 * k + quarters;
                                    // Read as grouped thousands, the decimals' digits follow the whole part's.
                                    auto value = [&](int whole, const char* digits) {
                                        std::string s = written(whole, digits, decimals, '.');
                                        if (en && grouped)
                                            std::erase(s, '.');
                                        return numtext::parse(s);
                                    };
                                    if (r.matrix->at(k + 1, 1) != t ||
                                        r.matrix->at(k + 1, 2) != value(xWhole(k), "2575") ||
                                        r.matrix->at(k + 1, 3) != value(20 + k, "9135")) {
                                        fail("row " + std::to_string(k + 1) + " reads " +
                                             numtext::shortest(r.matrix->at(k + 1, 1)) + " " +
                                             numtext::shortest(r.matrix->at(k + 1, 2)) + " " +
                                             numtext::shortest(r.matrix->at(k + 1, 3)));
                                        break;
                                    }
                                }
                            }
                        }
            }
    EXPECT_EQ(files, 3070);
    std::string shown;
    for (std::size_t i = 0; i < failures.size() && i < 25; ++i)
        shown += failures[i].substr(0, failures[i].find('\n')) + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << files << " files read wrongly:\n" << shown;
}

// Step tests written by Python (tests/data/python/write_files.py): its logging module's stamps in a TAB file, a ";"
// file with "%.3f" decimal commas, and csv.writer exports quoted in full or where a cell holds a comma. Each reads
// its columns with the times and values as written, the same on an English and a German desktop.
TEST(ImportDataFile, FilesWrittenByPythonReadTheSameOnEveryDesktop) {
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    struct Cell {
        int row, col;
        double value;
    };
    struct Case {
        const char* file;
        int rows, cols;
        std::vector<Cell> cells; // as the file writes them
    };
    const Case cases[] = {
        {"logging-stamps.txt", 241, 3, {{1, 1, 0}, {40, 1, 9.75}, {40, 3, 36.35}, {241, 1, 60}, {241, 3, 45}}},
        {"semicolons-three-decimals.csv", 121, 4, {{1, 4, 28.5}, {21, 1, 20}, {21, 3, 60}, {21, 4, 42.386}}},
        {"quote-all.csv", 121, 3, {{1, 3, 29}, {21, 1, 10}, {21, 2, 60}, {21, 3, 35.768}, {121, 3, 44}}},
        {"quote-minimal-decimal-comma.csv", 121, 3, {{1, 3, 29}, {21, 1, 10}, {21, 2, 60}, {21, 3, 35.768}}},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(CORVANE_TEST_DATA) + "/python/" + c.file;
        std::optional<StringProcessor::NumMatrix> first;
        for (const QLocale* locale : {&english, &german}) {
            SCOPED_TRACE(std::string(c.file) + (locale == &english ? ", en_US" : ", de_DE"));
            const LocaleDefault desktop(*locale);
            const FilePreProcessor::DataFileImport file =
                FilePreProcessor::importDataFile(path, 0, "", StringProcessor::userNumberLocale());
            ASSERT_TRUE(file.result);
            const FilePreProcessor::ImportResult& r = *file.result;
            ASSERT_TRUE(r.matrix);
            EXPECT_EQ(r.replaced, 0);
            EXPECT_EQ(r.numDataRows, c.rows);
            ASSERT_EQ(r.numDataCols, c.cols);
            EXPECT_EQ(r.timeColumn, 1);
            for (const Cell& cell : c.cells)
                EXPECT_EQ(r.matrix->at(cell.row, cell.col), cell.value) << cell.row << "," << cell.col;
            // Even times: the sample interval of the first row to the next, every row alike.
            const double step = r.matrix->at(2, 1) - r.matrix->at(1, 1);
            for (int i = 2; i <= c.rows; ++i)
                ASSERT_EQ(r.matrix->at(i, 1) - r.matrix->at(i - 1, 1), step) << "row " << i;
            if (!first) {
                first = r.matrix;
                continue;
            }
            for (int i = 1; i <= c.rows; ++i)
                for (int j = 1; j <= c.cols; ++j)
                    ASSERT_EQ(r.matrix->at(i, j), first->at(i, j)) << i << "," << j;
        }
    }
}

// On the desktop, through its own locale: a German numbered sheet of daily readings (Lfd. Nr.;Datum;Füllstand;Zulauf
// over 1;02.03.2026;3,0;40,0, the weekend skipped) reads its dates as the time (column 2, seconds from the first day,
// the weekend two days more) on every desktop; a US file of two runs on 11 March and 12 June (03/11/2026 08:00, ...)
// reads them in the order of the desktop's short dates, a month-first one 93 days apart, a day-first one 33 (3 November
// to 6 December), and its time-zero box names the order read.
TEST(ImportDataFile, NumberedDailySheetsAndTwoRunsFollowTheDesktop) {
    std::string sheet = "Lfd. Nr.;Datum;F\xc3\xbcllstand;Zulauf\r\n";
    const int days[] = {2, 3, 4, 5, 6, 9, 10};
    for (int i = 0; i < 7; ++i)
        sheet += std::to_string(i + 1) + ";" + (days[i] < 10 ? "0" : "") + std::to_string(days[i]) + ".03.2026;3," +
                 std::to_string(i) + ";40,0\r\n";
    const std::string sheetPath = writeFile("lfd.csv", sheet);
    std::string runs = "Time,CO,PV\r\n";
    for (const char* date : {"03/11/2026", "06/12/2026"})
        for (int n = 0; n < 3; ++n)
            runs += std::string(date) + " 08:" + std::to_string(n) + "0," + std::to_string(50 + n) + ",30.5\r\n";
    const std::string runsPath = writeFile("runs.csv", runs);
    struct Case {
        QLocale locale;
        double days; // from the first run to the second
        const char* readAs;
    };
    const Case cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), 93, "read month first as 2026-03-11"},
                          {QLocale(QLocale::English, QLocale::UnitedKingdom), 33, "read day first as 2026-11-03"},
                          {QLocale(QLocale::German, QLocale::Germany), 33, "read day first as 2026-11-03"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const LocaleDefault desktop(c.locale);
        const FilePreProcessor::DataFileImport numbered =
            FilePreProcessor::importDataFile(sheetPath, 0, "", StringProcessor::userNumberLocale());
        ASSERT_TRUE(numbered.result && numbered.result->matrix);
        const FilePreProcessor::ImportResult& r = *numbered.result;
        EXPECT_EQ(r.replaced, 0);
        ASSERT_EQ(r.numDataRows, 7);
        EXPECT_EQ(std::tuple(r.timeColumn, r.coColumn, r.pvColumn), std::tuple(2, 1, 3));
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(r.matrix->at(i + 1, 2), (days[i] - 2) * 86400.0) << i;
        EXPECT_EQ(r.matrix->at(7, 3), 3.6);
        const FilePreProcessor::DataFileImport twoRuns =
            FilePreProcessor::importDataFile(runsPath, 0, "", StringProcessor::userNumberLocale());
        ASSERT_TRUE(twoRuns.result && twoRuns.result->matrix);
        ASSERT_EQ(twoRuns.result->numDataRows, 6);
        EXPECT_EQ(twoRuns.result->matrix->at(4, 1), c.days * 86400.0);
        ASSERT_FALSE(twoRuns.result->messages.empty());
        EXPECT_NE(twoRuns.result->messages[0].text.find(c.readAs), std::string::npos)
            << twoRuns.result->messages[0].text;
    }
}

struct FakeGrid final : StringProcessor::CellWriter {
    std::map<std::pair<int, int>, double> cells;
    void writeCell(int row, int col, double value) override { cells[{row, col}] = value; }
    void setCurrentCell(int, int) override {}
};

// Whole numbers grouped by "," ("1,040", as an English sheet writes "#,##0") in a TAB file read both as grouped
// and as decimal commas: the desktop's locale decides, a thousand and forty on an English desktop, one point zero
// four on a German one. A ";" file writes "," as its decimal mark on every desktop: one point zero four, and
// "29,913" (as "%.3f" writes it on a decimal-comma desktop) twenty-nine point nine one three.
TEST(ImportDataFile, GroupedWholeNumbersFollowTheLocale) {
    const std::string tabs = writeFile("grouped.txt", "Time\tCO\tPV\r\n0\t1,040\t2,000\r\n1\t1,050\t2,000\r\n");
    const std::string semicolons = writeFile("grouped.csv", "0;1,040;2,000\r\n1;1,050;2,000\r\n");
    const std::string threeDecimals = writeFile("drei.csv", "Zeit;SP;CO;PV\r\n0;50;50;29,913\r\n1;50;60;29,955\r\n");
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
        EXPECT_TRUE(FilePreProcessor::ImportDataFile(tabs));
        ASSERT_EQ(d.NumDataCols, 3);
        EXPECT_EQ(d.RawData(1, 2), c.co1);
        EXPECT_EQ(d.RawData(2, 2), c.co2);
        EXPECT_EQ(d.RawData(2, 3), c.pv);
        EXPECT_TRUE(FilePreProcessor::ImportDataFile(semicolons));
        ASSERT_EQ(d.NumDataCols, 3);
        EXPECT_EQ(d.RawData(1, 2), 1.04);
        EXPECT_EQ(d.RawData(2, 2), 1.05);
        EXPECT_EQ(d.RawData(2, 3), 2.0);
        EXPECT_TRUE(FilePreProcessor::ImportDataFile(threeDecimals));
        ASSERT_EQ(d.NumDataCols, 4);
        EXPECT_EQ(d.RawData(1, 4), 29.913);
        EXPECT_EQ(d.RawData(2, 4), 29.955);
        EXPECT_EQ(d.RawData(2, 3), 60.0);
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
