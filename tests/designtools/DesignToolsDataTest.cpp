// Opening and labelling a data file in the design-tools window, with files the tests write.
#include "AllocationFailure.h"
#include "DesignToolsFixture.h"
#include "RecentFileMenu.h"
#include "RecentFiles.h"

#include "SettingsStore.h"

#include <QFile>
#include <QLabel>
#include <QLocale>

namespace corvane::test {
namespace {

using platform::MsgResult;
using platform::testing::answerMsgBox;
using platform::testing::cancelDialog;
using platform::testing::kMsgBox;
using platform::testing::kOpenFile;
using platform::testing::pushResponder;

using DesignToolsData = DesignToolsFixture;

std::vector<std::string> recentPaths() {
    std::vector<std::string> out;
    for (const RecentFileEntry& e : RecentFileList::GetRecentFiles())
        out.push_back(e.path);
    return out;
}

void storeSomeFits() {
    DesignToolsState& d = designTools();
    for (int m : {1, 2, 12}) {
        d.FitResults(m, 1) = 1;
        d.FitResults(m, 5) = 1.5 * m;
        d.FitResults(m, 3) = 2;
    }
    d.BestFit(2) = 2;
}

void expectNoFits() {
    for (int m = 1; m <= 20; ++m) {
        EXPECT_EQ(designTools().FitResults(m, 1), -1.0) << m;
        for (int k = 2; k <= 15; ++k)
            EXPECT_EQ(designTools().FitResults(m, k), 0.0) << m << "," << k;
    }
}

// Nine rows are too few: the message gives both counts by magnitude and no file is loaded.
TEST_F(DesignToolsData, NineRowsAreRefused) {
    frmZarkin& z = open();
    const std::string path = dataFile("nine.txt", 9);
    QString text;
    pushResponder(kOpenFile, platform::testing::chooseFile(QString::fromStdString(path)));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    z.cmdOpen_Click();
    EXPECT_EQ(text, QStringLiteral("The File : nine.txt is not a valid data file.\n\n"
                                   "Data File must have at least ten rows and three columns\n"
                                   "of valid data for model fitting.\n\n"
                                   "Number of rows detected   : 9.00\n"
                                   "Number of columns detected : 3.00\n\n"
                                   "Please open another data file."));
    EXPECT_EQ(designTools().DataFilePath, "NoneSelected");
    EXPECT_EQ(designTools().DataFileTitle, "NoneSelected");
    EXPECT_TRUE(z.bOpenFileFails);
    EXPECT_FALSE(z.bLabelDataCanOpen);
    EXPECT_EQ(grid.shows, 0);
    EXPECT_TRUE(libraryLog().setdata.empty());
    EXPECT_EQ(qobject_cast<QLabel*>(z.control(QStringLiteral("lblFileName")))->text(), QString());
}

// A stamp and one whole number with a comma between them, on a German desktop: the file is refused for its two
// columns (the number is no fraction of the stamp's seconds).
TEST_F(DesignToolsData, AStampAndOneNumberBetweenCommasAreRefusedForTheirTwoColumns) {
    struct GermanDesktop {
        QLocale saved;
        GermanDesktop() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
        ~GermanDesktop() { QLocale::setDefault(saved); }
    } desktop;
    frmZarkin& z = open();
    std::string bytes = "Time,PV\r\n";
    for (int k = 0; k < 12; ++k)
        bytes += "2026-03-10 08:59:" + std::string(k < 5 ? "0" : "") + std::to_string(2 * k) + "," +
                 std::to_string(k < 3 ? 50 : 60) + "\r\n";
    const std::string path = (tempDir() + "/stamp-and-co.csv").toStdString();
    ASSERT_EQ(textfile::writeAtomic(path, bytes), 0);
    QString information, text;
    pushResponder(kOpenFile, platform::testing::chooseFile(QString::fromStdString(path)));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &information));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    z.cmdOpen_Click();
    EXPECT_TRUE(information.startsWith(QStringLiteral("Date/Time format found"))) << information.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Number of rows detected   : 12.0\nNumber of columns detected : 2.00\n")))
        << text.toStdString();
    EXPECT_EQ(designTools().DataFilePath, "NoneSelected");
}

// Ten rows open the labelling grid over the window (400 twips down and right); an unchanged labelling still
// copies the columns, sets the ranges, hands the data to the library and takes the first PV.
TEST_F(DesignToolsData, TenRowsOpenTheGridAndReachTheLibrary) {
    frmZarkin& z = open();
    storeSomeFits();
    const std::string path = dataFile("ten.txt", 10);
    openFile(path);
    screenshot(z);
    EXPECT_EQ(grid.loads, 1);
    EXPECT_EQ(grid.shows, 1);
    const TwRect me = form::outerRectTw(z);
    EXPECT_NEAR(grid.at.L, me.L + 400, 1);
    EXPECT_NEAR(grid.at.T, me.T + 400, 1);
    EXPECT_NEAR(grid.at.W, me.W, 1);
    EXPECT_NEAR(grid.at.H, me.H, 1);
    EXPECT_EQ(designTools().DataFilePath, path);
    EXPECT_EQ(designTools().DataFileTitle, "ten.txt");
    EXPECT_TRUE(z.bLabelDataCanOpen);
    EXPECT_FALSE(z.bOpenFileFails);
    EXPECT_EQ(qobject_cast<QLabel*>(z.control(QStringLiteral("lblFileName")))->text(),
              QStringLiteral("Data File: ten.txt"));
    expectNoFits();
    EXPECT_EQ(designTools().BestFit(2), 2);

    // Rows 0..9: time 0..9, CO 50 then 60 from row 3, PV 20..29; SETDATA takes the CO range before the PV's.
    ASSERT_EQ(libraryLog().setdata.size(), 1u);
    const LibraryLog::SetData& s = libraryLog().setdata[0];
    EXPECT_EQ(s.n, 10);
    EXPECT_EQ(s.spare, 3);
    EXPECT_EQ(s.tmin, 0);
    EXPECT_EQ(s.tmax, 9);
    EXPECT_EQ(s.comin, 50);
    EXPECT_EQ(s.comax, 60);
    EXPECT_EQ(s.pvmin, 20);
    EXPECT_EQ(s.pvmax, 29);
    EXPECT_EQ(s.firstTime, 0);
    EXPECT_EQ(s.firstCO, 50);
    EXPECT_EQ(s.firstPV, 20);
    EXPECT_EQ(designTools().InitialPV, 20);
    EXPECT_EQ(recentPaths().front(), path);

    // Label Data with nothing changed takes only the first PV again.
    designTools().InitialPV = -1;
    z.Toolbar1_ButtonClick(QStringLiteral("LabelData"));
    EXPECT_EQ(grid.shows, 2);
    EXPECT_EQ(libraryLog().setdata.size(), 1u);
    EXPECT_EQ(designTools().InitialPV, 20);

    // A changed labelling forgets every fit and hands the data over again.
    storeSomeFits();
    grid.changed = true;
    item("mnuFileItem(1)")->trigger();
    EXPECT_EQ(grid.shows, 3);
    EXPECT_EQ(libraryLog().setdata.size(), 2u);
    expectNoFits();
    EXPECT_EQ(designTools().BestFit(2), 2);
}

// With the real labelling window: ten rows open it over the design tools and Done hands the data over.
TEST_F(DesignToolsData, TheLabellingWindowOpensAndDoneHandsTheDataOver) {
    frmZarkin& z = open();
    labelDataWindow() = defaultLabelDataWindow();
    bool opened = false;
    TwRect at{};
    pushResponder(kOpenFile, platform::testing::chooseFile(QString::fromStdString(dataFile("real.txt", 10))));
    pushResponder(QStringLiteral("frmLabelData"), [&](QWidget& dlg) {
        opened = true;
        at = form::outerRectTw(dlg);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Label Data Columns of real.txt"));
        clickButton(dlg, QStringLiteral("cmdDone"));
    });
    z.cmdOpen_Click();
    EXPECT_TRUE(opened);
    const TwRect me = form::outerRectTw(z);
    EXPECT_NEAR(at.L, me.L + 400, 15);
    EXPECT_NEAR(at.T, me.T + 400, 15);
    ASSERT_EQ(libraryLog().setdata.size(), 1u);
    EXPECT_EQ(libraryLog().setdata[0].n, 10);
    EXPECT_EQ(designTools().InitialPV, 20);
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

// Open forgets every fit first, also when its dialog is then cancelled; the loaded file stays.
TEST_F(DesignToolsData, OpenForgetsFitsEvenWhenCancelled) {
    frmZarkin& z = open();
    openFile(dataFile("kept.txt", 12));
    storeSomeFits();
    pushResponder(kOpenFile, cancelDialog());
    z.Toolbar1_ButtonClick(QStringLiteral("Open"));
    expectNoFits();
    EXPECT_EQ(designTools().BestFit(2), 2);
    EXPECT_EQ(designTools().DataFileTitle, "kept.txt");
    EXPECT_EQ(designTools().NumDataRows, 12);
    EXPECT_EQ(grid.shows, 1);
}

// A recent-file item opens its file without a dialog, titled by the path's last component.
TEST_F(DesignToolsData, ARecentItemOpensWithoutADialog) {
    frmZarkin& z = open();
    const std::string first = dataFile("first.txt", 10);
    const std::string second = dataFile("second.txt", 11);
    RecentFileList::UpdateRecentFiles(first, false);
    RecentFileList::UpdateRecentFiles(second, false);
    z.Form_Activate();
    ASSERT_EQ(z.recentFiles().path(2).toStdString(), first);
    z.recentFiles().item(2)->trigger();
    EXPECT_EQ(designTools().DataFilePath, first);
    EXPECT_EQ(designTools().DataFileTitle, "first.txt");
    EXPECT_EQ(designTools().NumDataRows, 10);
    EXPECT_EQ(grid.shows, 1);
    EXPECT_EQ(z.recentFiles().path(1).toStdString(), first);
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
}

// A file that cannot be read (a recent entry whose file is gone) leaves the loaded file in place, newest in the
// list, with its counts; the gone file leaves the list.
TEST_F(DesignToolsData, AFailedOpenKeepsTheLoadedFile) {
    frmZarkin& z = open();
    const std::string loaded = dataFile("loaded.txt", 14);
    openFile(loaded);
    const std::string missing = (tempDir() + QStringLiteral("/missing.txt")).toStdString();
    RecentFileList::UpdateRecentFiles(missing, false);
    z.Form_Activate();
    ASSERT_EQ(z.recentFiles().path(1).toStdString(), missing);
    QString text;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    z.recentFiles().item(1)->trigger();
    EXPECT_TRUE(text.contains(QStringLiteral("cannot be found"))) << text.toStdString();
    EXPECT_TRUE(z.bOpenFileFails);
    EXPECT_EQ(designTools().DataFilePath, loaded);
    EXPECT_EQ(designTools().DataFileTitle, "loaded.txt");
    EXPECT_EQ(designTools().NumDataRows, 14);
    EXPECT_EQ(designTools().NumDataCols, 3);
    EXPECT_EQ(recentPaths(), std::vector<std::string>{loaded});
    EXPECT_EQ(grid.shows, 1);
    EXPECT_EQ(qobject_cast<QLabel*>(z.control(QStringLiteral("lblFileName")))->text(),
              QStringLiteral("Data File: loaded.txt"));
}

// A damaged recent-file store (random bytes, a quoted value without its end) is reported once for that state of
// the file: the menu is rebuilt at every activation of the window (closing the box activates it again), and the
// rebuilds after the first are silent. The window stays usable: a file still opens (the list, which cannot be
// read, is not rewritten: that command's own message says so). A change of the file is a new state, reported once.
TEST_F(DesignToolsData, ADamagedRecentFileStoreIsReportedOnce) {
    const QString store = tempDir() + QStringLiteral("/damaged.ini");
    const auto damage = [&](const QByteArray& bytes) {
        {
            QFile f(store);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        platform::setSettingsFile(store);
    };
    QByteArray damaged("[Corvane]\nRecent%20Files\\1=\"/d/a.dat\n");
    for (int i = 0; i < 600; ++i)
        damaged += static_cast<char>((i * 7919 + 13) % 256);
    while (damaged.size() < 4096)
        damaged += "\na line that is no setting";
    damage(damaged);
    QString first;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &first));
    frmZarkin& z = open();
    for (int i = 0; i < 20; ++i) {
        QEvent activation(QEvent::ActivationChange);
        z.Form_Activate();
        QCoreApplication::sendEvent(&z, &activation);
    }
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_TRUE(first.startsWith("Cannot ")) << first.toStdString();

    QString update;
    pushResponder(kOpenFile, platform::testing::chooseFile(QString::fromStdString(dataFile("still.txt", 10))));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &update));
    z.cmdOpen_Click();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_TRUE(update.startsWith("Cannot collect the list of recent files")) << update.toStdString();
    EXPECT_EQ(designTools().DataFileTitle, "still.txt");
    EXPECT_EQ(grid.shows, 1);
    z.Form_Activate();

    damage(damaged + "\"unterminated");
    QString second;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &second));
    for (int i = 0; i < 5; ++i)
        z.Form_Activate();
    EXPECT_EQ(platform::testing::pendingResponders(), 0);
    EXPECT_FALSE(second.isEmpty());
}

// An open that runs out of memory while it reads the file (each large allocation of the import failing in turn)
// shows "Error # 7:Out of memory" once and leaves the data set loaded before: its path, title, counts and raw
// data, and no labelling window opens. Once memory suffices, the file opens.
TEST_F(DesignToolsData, AnOpenThatRunsOutOfMemoryKeepsTheLoadedData) {
    frmZarkin& z = open();
    const std::string loaded = dataFile("loaded.txt", 14);
    openFile(loaded);
    ASSERT_EQ(grid.shows, 1);
    const std::string big = dataFile("big.txt", 3000);
    const double raw = designTools().RawData(14, 3);
    int failures = 0;
    for (long n = 0; n < 1000; ++n) {
        SCOPED_TRACE(testing::Message() << "large allocation " << n);
        QString text;
        pushResponder(kOpenFile, platform::testing::chooseFile(QString::fromStdString(big)));
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        bool failed = false;
        {
            FailingAllocation fail(n, 20000);
            z.cmdOpen_Click();
            failed = fail.failed();
        }
        platform::testing::clearResponders();
        if (!failed)
            break;
        ++failures;
        EXPECT_EQ(text, "Error # 7:Out of memory");
        EXPECT_EQ(designTools().DataFilePath, loaded);
        EXPECT_EQ(designTools().DataFileTitle, "loaded.txt");
        EXPECT_EQ(designTools().NumDataRows, 14);
        EXPECT_EQ(designTools().NumDataCols, 3);
        EXPECT_EQ(designTools().RawData(14, 3), raw);
        EXPECT_TRUE(z.bOpenFileFails);
        EXPECT_EQ(grid.shows, 1);
        EXPECT_EQ(libraryLog().setdata.size(), 1u);
        EXPECT_EQ(qobject_cast<QLabel*>(z.control(QStringLiteral("lblFileName")))->text(),
                  QStringLiteral("Data File: loaded.txt"));
    }
    EXPECT_GT(failures, 2);
    EXPECT_EQ(designTools().DataFileTitle, "big.txt");
    EXPECT_EQ(designTools().NumDataRows, 3000);
    EXPECT_EQ(grid.shows, 2);
}

// Over a maximized window the labelling grid takes the window's own place and state.
TEST_F(DesignToolsData, TheGridCoversAMaximizedWindow) {
    frmZarkin& z = open();
    form::applyState(z, FormState::Maximized);
    openFile(dataFile("max.txt", 10));
    EXPECT_EQ(grid.state, FormState::Maximized);
    const TwRect me = form::presentOuterRectTw(z);
    EXPECT_NEAR(grid.at.L, me.L, 1);
    EXPECT_NEAR(grid.at.T, me.T, 1);
}

} // namespace
} // namespace corvane::test
