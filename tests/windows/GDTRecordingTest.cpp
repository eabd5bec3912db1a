// Recording a run of the gravity drained tanks window into a live-data file, started and stopped from the File menu as
// a user does, compared with the file typed from the file format.
#include "WindowFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>

namespace corvane::test {
namespace {

using platform::testing::chooseFile;
using platform::testing::kSaveFile;
using platform::testing::pushResponder;

using GDTRecording = WindowFixture;

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Manual mode, noise span 0, CO 70 % and D 2 L/min held for 3000 s first: the tanks settle where the outflows match
// the inflows, 17.8 L/min through the valve (1 + 0.7 x 24) and 2.5 sqrt(h) = 17.8 - 2.0 out of the lower tank, so
// PV = (15.8 / 2.5)^2 / 10 = 3.994 m ("3.99"), SP = PV in manual. The storage dialog proposes 9 samples and resets the
// clock (time 1 s); a row is due when the time exceeds the next store time (-1 at the start, then 9 s more per row):
// rows at t = 2, 9, 18, 27, 36, 45 and 54 s, the time column in minutes (0.0333, 0.15, 0.30 ... 0.90).
TEST_F(GDTRecording, RecordedFileMatchesTheFormat) {
    procGDT& g = open();
    noiseOff();
    ticks(300);
    const QString path = tempDir() + QStringLiteral("/run.dat");
    pushResponder(kSaveFile, chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) {
        auto* reset = dlg.findChild<QCheckBox*>(QStringLiteral("Check1"));
        ASSERT_NE(reset, nullptr);
        EXPECT_TRUE(reset->isChecked());
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    menu("mnuFile(1)")->trigger();
    EXPECT_EQ(shell().LiveDataPath, path.toStdString());
    EXPECT_EQ(el(PS::SimTime), 1.0); // the clock reset asked for in the storage dialog
    EXPECT_EQ(g.fileLabel()->text(), QStringLiteral("run.dat"));
    EXPECT_EQ(menu("mnuFile(1)")->text(), QStringLiteral("&Stop Saving Live Data to File"));
    EXPECT_TRUE(g.timer1().isEnabled());

    ticks(6);                      // samples at t = 2 .. 61
    menu("mnuFile(1)")->trigger(); // stops the recording
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    EXPECT_EQ(g.fileLabel()->text(), QStringLiteral("File Storage:  OFF"));
    // The recorded file heads the recent-file menu.
    QAction* recent = menu("mnuSelectRecentFile(1)");
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->isVisible());
    EXPECT_EQ(recent->data().toString(), path);

    const char* expected = "\r\n"
                           "  Process:  Gravity Drained Tank\r\n"
                           "\r\n"
                           "\r\n"
                           "  Controller:  Manual Mode\r\n"
                           "\r\n"
                           "  \r\n"
                           "\r\n"
                           "        Time     Controller   Process\r\n"
                           "       (Min)       Output     Variable   Set Point   Disturbance\r\n"
                           "      0.0333        70.0        3.99        3.99        2.00\r\n"
                           "        0.15        70.0        3.99        3.99        2.00\r\n"
                           "        0.30        70.0        3.99        3.99        2.00\r\n"
                           "        0.45        70.0        3.99        3.99        2.00\r\n"
                           "        0.60        70.0        3.99        3.99        2.00\r\n"
                           "        0.75        70.0        3.99        3.99        2.00\r\n"
                           "        0.90        70.0        3.99        3.99        2.00\r\n";
    EXPECT_EQ(readAll(path).toStdString(), std::string(expected));
}

// Closing the window while recording ends the recording.
TEST_F(GDTRecording, ClosingEndsTheRecording) {
    procGDT& g = open();
    const QString path = tempDir() + QStringLiteral("/close.dat");
    pushResponder(kSaveFile, chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    menu("mnuFile(1)")->trigger();
    ticks(2);
    g.close();
    flush();
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    EXPECT_FALSE(readAll(path).isEmpty());
}

// Cancelling the file dialog: no message, recording off, the run resumes.
TEST_F(GDTRecording, CancelledFileDialog) {
    procGDT& g = open();
    pushResponder(kSaveFile, platform::testing::cancelDialog());
    clickToolbar(7);
    EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
    EXPECT_EQ(g.fileLabel()->text(), QStringLiteral("File Storage:  OFF"));
    EXPECT_EQ(g.toolbarButton(7)->toolTip(), QStringLiteral(" Click to Start Saving Live Data "));
    EXPECT_TRUE(g.timer1().isEnabled());
}

} // namespace
} // namespace corvane::test
