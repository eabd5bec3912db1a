// Recording a run through the window's file services with a small test host, into a real file: the file's
// bytes against a fixture typed by hand from the file layout; choosing, stopping and failing.
#include "DialogDriving.h"
#include "FileChoosers.h"
#include "FileSizeLimit.h"
#include "LiveDataWriter.h"
#include "ProgramState.h"
#include "SettingsExport.h"
#include "TestSupport.h"
#include "TextFile.h"
#include "WindowFiles.h"
#include "core/FileTestHost.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::platform;
using namespace corvane::platform::testing;

namespace {

std::string readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

// The storage-rate dialog's OK, optionally with a typed rate and the clock-reset box cleared.
Responder confirmStorage(const QString& rate = QString(), bool resetClock = true) {
    return [=](QWidget& w) {
        if (!rate.isEmpty())
            test::retype(test::box(w, "Text1"), rate);
        w.findChild<QCheckBox*>("Check1")->setChecked(resetClock);
        QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    };
}

// The gravity drained tanks under a PID: reverse acting, gain 2.5, reset time 72 s, anti-reset windup.
void caseStudy(TestHost& host) {
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 1;
    ps.element(PS::SampleTime) = 1;
    run().ProcessName = "Gravity Drained Tanks";
    host.loop1(6, 1) = 1;
    host.loop1(1, 1) = 0;
    host.loop1(3, 1) = 2.5;
    host.loop1(4, 1) = 72;
    host.loop1(7, 1) = 1;
    host.loop1(8, 1) = 0;
    host.loop1(11, 1) = 1;
    host.loop1(14, 1) = 1;
}

// One control sample at t seconds: CO 60 + t, PV 4.25, SP 4.5, D 2.
void sample(SimulationFiles& files, double t) {
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::SimTime) = t;
    ps.element(PS::ControllerOutput1) = 60 + t;
    ps.element(PS::ProcessVariable1) = 4.25;
    ps.element(PS::SetPoint1) = 4.5;
    ps.element(PS::Disturbance1) = 2;
    files.appendLiveDataRow();
}

// Starts recording into the file at `path` with a row at every sample, its header block written.
void startRecording(WindowFiles& files, const QString& path) {
    pushResponder(kSaveFile, chooseFile(path));
    pushResponder("popSave", confirmStorage("1"));
    ASSERT_TRUE(files.chooseLiveDataFile());
    files.writeLiveDataHeader();
}

} // namespace

// A row that does not fit on the disk is not left half written: the file ends at the last whole row, and the
// failure is the system's reason.
TEST(LiveDataFile, ARowThatDoesNotFitIsTakenBackWhole) {
    const std::string path = (tempDir() + "/full.dat").toStdString();
    const std::string rows = "        0.15        69.0        4.25\r\n        0.30        78.0        4.25\r\n";
    FileAppender out;
    ASSERT_FALSE(out.append(path, rows));
    const auto failed = [&] {
        const auto err = out.append(path, "        0.45        87.0        4.25\r\n");
        return err && *err == "File too large" ? 0 : 1;
    };
    EXPECT_EQ(underFileSizeLimit(rows.size() + 10, failed), 0);
    EXPECT_EQ(readFile(QString::fromStdString(path)), rows);
    EXPECT_EQ(out.append("/dev/full", rows), std::optional<std::string>("No space left on device"));
}

TEST(LiveDataFile, ARecordedRunMatchesTheLayout) {
    TestHost host;
    caseStudy(host);
    QWidget window;
    WindowFiles files(&window, host);
    files.describeController(0);
    EXPECT_EQ(run().Controller1Description[0], "PID ( P= RA, I= ARW, D= off, F = off)");

    const QString path = tempDir() + "/tanks.dat";
    pushResponder(kSaveFile, chooseFile(path));
    pushResponder("popSave", confirmStorage());
    ASSERT_TRUE(files.chooseLiveDataFile());
    EXPECT_EQ(shell().LiveDataPath, path.toStdString());
    EXPECT_EQ(shell().FileToEdit, path.toStdString());
    EXPECT_EQ(shell().LiveDataFileTitle, "tanks.dat");
    EXPECT_EQ(shell().StorageRate, 9);
    EXPECT_TRUE(shell().ResetClockOnSave);
    EXPECT_EQ(readFile(path), ""); // created empty
    files.writeLiveDataHeader();
    for (int t = 1; t <= 20; ++t)
        sample(files, t);
    // A controller dialog switches to manual: a new description and a new header block.
    host.loop1(6, 1) = 0;
    files.describeController(0);
    files.writeLiveDataHeader();
    for (int t = 21; t <= 30; ++t)
        sample(files, t);

    const std::string headings = sp(8) + "Time" + sp(5) + "Controller" + sp(3) + "Process";
    const std::string units =
        sp(7) + "(Min)" + sp(7) + "Output" + sp(5) + "Variable" + sp(3) + "Set Point" + sp(3) + "Disturbance";
    // Rows at the first sample and once the clock has passed 8, 17 and 26 s; the time in minutes.
    const std::string expected = crlfLines({
        "",
        "  Process:  Gravity Drained Tanks",
        "",
        "",
        "  Controller:  PID ( P= RA, I= ARW, D= off, F = off)",
        "",
        "  Tuning: Gain = 2.50, Reset Time = 1.20, Sample Time = 1.00",
        "",
        headings,
        units,
        sp(6) + "0.0167" + sp(8) + "61.0" + sp(8) + "4.25" + sp(8) + "4.50" + sp(8) + "2.00",
        sp(8) + "0.15" + sp(8) + "69.0" + sp(8) + "4.25" + sp(8) + "4.50" + sp(8) + "2.00",
        sp(8) + "0.30" + sp(8) + "78.0" + sp(8) + "4.25" + sp(8) + "4.50" + sp(8) + "2.00",
        "",
        "  Process:  Gravity Drained Tanks",
        "",
        "",
        "  Controller:  Manual Mode",
        "",
        "  ",
        "",
        headings,
        units,
        sp(8) + "0.45" + sp(8) + "87.0" + sp(8) + "4.25" + sp(8) + "4.50" + sp(8) + "2.00",
    });
    EXPECT_EQ(readFile(path), expected);

    // Choosing again stops the recording without a dialog; later samples write nothing.
    EXPECT_FALSE(files.chooseLiveDataFile());
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    sample(files, 40);
    files.writeLiveDataHeader();
    EXPECT_EQ(readFile(path), expected);
}

// The file stays open from the header through the rows while it records, and is closed as soon as the recording
// stops: by the window (stopRecording), by choosing again, or, when the path is cleared some other way, at the
// next sample. The rows written meanwhile are all there.
TEST(LiveDataFile, TheFileStaysOpenWhileItRecords) {
    TestHost host;
    caseStudy(host);
    QWidget window;
    WindowFiles files(&window, host);
    const QString path = tempDir() + "/open.dat";
    const std::vector<std::function<void()>> stops = {
        [&] { files.stopRecording(); },
        [&] { EXPECT_FALSE(files.chooseLiveDataFile()); },
        [&] {
            shell().LiveDataPath = "NoneSelected";
            sample(files, 100);
        },
    };
    for (const auto& stop : stops) {
        QFile::remove(path);
        ASSERT_NO_FATAL_FAILURE(startRecording(files, path));
        EXPECT_TRUE(VexloDataArchive::LiveDataFileOpen());
        const std::string header = readFile(path);
        for (int t = 1; t <= 5; ++t)
            sample(files, t);
        EXPECT_TRUE(VexloDataArchive::LiveDataFileOpen());
        const std::string recorded = readFile(path);
        ASSERT_EQ(recorded.substr(0, header.size()), header);
        const std::string rows = recorded.substr(header.size());
        EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 5) << rows; // a row at every sample
        stop();
        EXPECT_FALSE(VexloDataArchive::LiveDataFileOpen());
        EXPECT_EQ(readFile(path), recorded);
    }
}

TEST(LiveDataFile, CancellingTheDialogChangesNothing) {
    TestHost host;
    QWidget window;
    WindowFiles files(&window, host);
    pushResponder(kSaveFile, cancelDialog());
    EXPECT_FALSE(files.chooseLiveDataFile());
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    EXPECT_EQ(shell().FileToEdit, "NoneSelected");
    EXPECT_EQ(shell().LiveDataFileTitle, "");
}

TEST(LiveDataFile, ANameWithoutExtensionGetsDat) {
    TestHost host;
    QWidget window;
    WindowFiles files(&window, host);
    pushResponder(kSaveFile, chooseFile(tempDir() + "/run"));
    pushResponder("popSave", confirmStorage("3", false));
    ASSERT_TRUE(files.chooseLiveDataFile());
    EXPECT_EQ(shell().LiveDataPath, (tempDir() + "/run.dat").toStdString());
    EXPECT_TRUE(QFile::exists(tempDir() + "/run.dat"));
    EXPECT_EQ(shell().StorageRate, 3);
    EXPECT_FALSE(shell().ResetClockOnSave);

    // The name with the extension already exists: the user is asked; No ends the command.
    files.stopRecording();
    pushResponder(kSaveFile, chooseFile(tempDir() + "/run"));
    QString question;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::No, &question));
    EXPECT_FALSE(files.chooseLiveDataFile());
    EXPECT_EQ(question, "run.dat already exists.\nDo you want to replace it?");
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
}

TEST(LiveDataFile, AnExistingFileIsEmptiedBeforeTheHeader) {
    const QString path = tempDir() + "/old.dat";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older recording\r\n");
    }
    TestHost host;
    QWidget window;
    WindowFiles files(&window, host);
    // Typed without the extension: the replace question comes from the command itself.
    pushResponder(kSaveFile, chooseFile(tempDir() + "/old"));
    pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes));
    pushResponder("popSave", confirmStorage());
    ASSERT_TRUE(files.chooseLiveDataFile());
    EXPECT_EQ(readFile(path), "");
}

TEST(LiveDataFile, AFileThatCannotBeCreatedShowsTheDriveWarning) {
    TestHost host;
    QWidget window;
    WindowFiles files(&window, host);
    const QString blocked = tempDir() + "/blocked";
    {
        QFile f(blocked); // a file where the folder would be
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString path = blocked + "/run.dat";
    pushResponder(kSaveFile, chooseFile(path));
    QString text;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    EXPECT_FALSE(VexloFunctions::ChooseLiveDataFile(&window));
    EXPECT_TRUE(text.endsWith("\nCannot save on the drive you have selected \nMake sure the drive is available "
                              "before saving."))
        << text.toStdString();
    EXPECT_FALSE(text.startsWith("\n"));
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    // The failed name is kept for the file to edit and the title.
    EXPECT_EQ(shell().FileToEdit, path.toStdString());
    EXPECT_EQ(shell().LiveDataFileTitle, "run.dat");
}

TEST(LiveDataFile, AWriteFailureStopsTheRecordingAndTheRunGoesOn) {
    TestHost host;
    caseStudy(host);
    QWidget window;
    WindowFiles files(&window, host);
    QDir(tempDir()).mkdir("rec");
    const QString path = tempDir() + "/rec/live.dat";
    pushResponder(kSaveFile, chooseFile(path));
    pushResponder("popSave", confirmStorage("1"));
    ASSERT_TRUE(files.chooseLiveDataFile());
    files.writeLiveDataHeader();
    sample(files, 1);
    sample(files, 2);
    // The folder disappears under the recording.
    ASSERT_TRUE(QDir(tempDir() + "/rec").removeRecursively());
    QString text;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    sample(files, 3);
    EXPECT_TRUE(
        text.startsWith("Error has Ocurred While Writing to Disk\nFile: " + path + "\nWill be closed\n\nError is :"))
        << text.toStdString();
    EXPECT_GT(
        text.size(),
        QString("Error has Ocurred While Writing to Disk\nFile: " + path + "\nWill be closed\n\nError is :").size());
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    // No further message, no file: an unexpected message box would fail the test.
    for (int t = 4; t <= 10; ++t)
        sample(files, t);
    files.writeLiveDataHeader();
    EXPECT_FALSE(QFile::exists(path));
}

// A live-data file removed while it records is made again at its next row, and it begins as a recording does: with
// the header block, then the rows written since.
TEST(LiveDataFile, AFileMadeAgainStartsWithItsHeader) {
    TestHost host;
    caseStudy(host);
    QWidget window;
    WindowFiles files(&window, host);
    const QString path = tempDir() + "/again.dat";
    ASSERT_NO_FATAL_FAILURE(startRecording(files, path));
    const std::string header = readFile(path);
    ASSERT_FALSE(header.empty());
    sample(files, 1);
    sample(files, 2);
    ASSERT_GT(readFile(path).size(), header.size());

    ASSERT_TRUE(QFile::remove(path));
    sample(files, 3);
    sample(files, 4);
    const std::string again = readFile(path);
    ASSERT_EQ(again.substr(0, header.size()), header);
    const std::string rows = again.substr(header.size());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2) << rows;
    EXPECT_EQ(shell().LiveDataPath, path.toStdString());
    files.stopRecording();
}

// The export chooser leaves an existing file as it is: an export that then fails (a full disk) keeps it whole and
// its message names the file; the export that succeeds replaces it, so the file holds that one export.
TEST(LiveDataFile, ChoosingAnExistingExportFileKeepsItUntilTheExportSucceeds) {
    TestHost host;
    QWidget window;
    WindowFiles files(&window, host);
    const QString path = tempDir() + "/settings.dat";
    const std::string old = "Single Loop Custom Process\r\nVersion = 3.70 \r\n";
    ASSERT_EQ(textfile::writeAtomic(path.toStdString(), old), 0);
    pushResponder(kSaveFile, chooseFile(path));
    ASSERT_TRUE(files.chooseExportFile());
    EXPECT_EQ(readFile(path), old);

    const std::string exportText(4000, 'x');
    const std::string expected = "The settings could not be exported to the file (" + path.toStdString() +
                                 ").\nThe export failed: File too large.";
    EXPECT_EQ(underFileSizeLimit(1000,
                                 [&] {
                                     return VexloDataArchive::appendSettingsText(shell().ModelTuningPath, exportText) ==
                                                    expected
                                                ? 0
                                                : 1;
                                 }),
              0);
    EXPECT_EQ(readFile(path), old);
    EXPECT_FALSE(VexloDataArchive::appendSettingsText(shell().ModelTuningPath, "new export\r\n"));
    EXPECT_EQ(readFile(path), "new export\r\n");
    // A later export to the same file is appended.
    EXPECT_FALSE(VexloDataArchive::appendSettingsText(shell().ModelTuningPath, "again\r\n"));
    EXPECT_EQ(readFile(path), "new export\r\nagain\r\n");
}

// A live-data start or an export that fails on a full disk (no file may grow) takes away the file its chooser
// created empty for it; a file that was there before stays (the live-data chooser empties the file it replaces,
// the export chooser leaves it whole).
TEST(LiveDataFile, AFailedStartOrExportTakesAwayOnlyTheFileItsChooserCreated) {
    TestHost host;
    caseStudy(host);
    QWidget window;
    WindowFiles files(&window, host);
    struct Row {
        const char* what;
        bool liveData, existed;
        const char* leftBehind; // the file's bytes afterwards, when it is still there
    };
    const Row rows[] = {
        {"live data into a new file", true, false, nullptr},
        {"live data into an existing file", true, true, ""},
        {"export into a new file", false, false, nullptr},
        {"export into an existing file", false, true, "kept\r\n"},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const QString path = tempDir() + QStringLiteral("/full%1.dat").arg(++n);
        if (r.existed)
            ASSERT_EQ(textfile::writeAtomic(path.toStdString(), "kept\r\n"), 0);
        const FileSizeLimit full(0);
        pushResponder(kSaveFile, chooseFile(path));
        if (r.liveData) {
            pushResponder("popSave", confirmStorage("1"));
            ASSERT_TRUE(files.chooseLiveDataFile());
            QString text;
            pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
            files.writeLiveDataHeader();
            EXPECT_TRUE(text.startsWith("Error has Ocurred While Writing to Disk\nFile: " + path))
                << text.toStdString();
            EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
        } else {
            ASSERT_TRUE(files.chooseExportFile());
            EXPECT_TRUE(VexloDataArchive::appendSettingsText(shell().ModelTuningPath, "export\r\n").has_value());
            EXPECT_FALSE(files.chooseExportFile());
        }
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(QFile::exists(path), r.leftBehind != nullptr);
        if (r.leftBehind)
            EXPECT_EQ(readFile(path), r.leftBehind);
    }
}

TEST(LiveDataFile, ExportAndImportChoosers) {
    TestHost host;
    QWidget window;
    WindowFiles files(&window, host);
    const QString path = tempDir() + "/settings";
    pushResponder(kSaveFile, chooseFile(path));
    EXPECT_TRUE(files.chooseExportFile());
    EXPECT_EQ(shell().ModelTuningPath, (path + ".dat").toStdString());
    EXPECT_EQ(readFile(path + ".dat"), "");
    // A toggle: the second call clears the path without a dialog.
    EXPECT_FALSE(files.chooseExportFile());
    EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");

    pushResponder(kSaveFile, cancelDialog());
    EXPECT_FALSE(files.chooseExportFile());
    EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");

    pushResponder(kOpenFile, cancelDialog());
    EXPECT_EQ(files.chooseImportFile(), ImportChoice::Cancelled);
    pushResponder(kOpenFile, chooseFile(path + ".dat"));
    EXPECT_EQ(files.chooseImportFile(), ImportChoice::Chosen);
    EXPECT_EQ(shell().ModelTuningPath, (path + ".dat").toStdString());
    // With a path already set, no dialog and the path stays.
    EXPECT_EQ(files.chooseImportFile(), ImportChoice::AlreadySet);
    EXPECT_EQ(shell().ModelTuningPath, (path + ".dat").toStdString());
}
