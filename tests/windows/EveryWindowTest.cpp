// What every simulation window shares through the template, over the table of windows.
#include "EveryWindow.h"
#include "CommonProc.h"
#include "EntryClicks.h"
#include "FileSizeLimit.h"
#include "ListFiles.h"
#include "OpeningFocus.h"
#include "RunValues.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace corvane::test {
namespace {

class EveryWindow : public EveryWindowFixture, public ::testing::WithParamInterface<Opening> {
  protected:
    SimulationWindow& openIt() { return openRow(GetParam()); }

    // Opens the window and runs `check` on every shown window (the window and its partner) as the window opens
    // (manual mode), then with loop 1 under PID, then with every loop under PID; the faults are reported per mode.
    void inEveryMode(const std::function<void(QWidget&, QStringList&)>& check) {
        SimulationWindow& w = openIt();
        for (int automatic = 0; automatic <= 2 && (automatic == 0 || w.controllerButton(automatic - 1)); ++automatic) {
            SCOPED_TRACE(automatic == 0 ? "manual" : automatic == 1 ? "loop 1 automatic" : "every loop automatic");
            if (automatic > 0)
                switchLoop(automatic - 1, CA::PID);
            QCoreApplication::sendPostedEvents();
            QStringList faults;
            for (QWidget* shown : shownWindows())
                check(*shown, faults);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
};

TEST_P(EveryWindow, RecentFileMenu) {
    SimulationWindow& g = openIt();
    auto owned = std::make_unique<ListFiles>();
    ListFiles& files = *owned;
    g.setFiles(std::move(owned));
    auto item = [this](int i) { return menu(QStringLiteral("mnuSelectRecentFile(%1)").arg(i).toLatin1().constData()); };

    // Five files: five visible items in list order, the separator shown, the placeholder hidden.
    files.set({"/a/one.dat", "/a/two.dat", "/a/three & four.dat", "/a/five.dat", "/a/six.dat"});
    g.Form_Activate();
    EXPECT_FALSE(item(0)->isVisible());
    EXPECT_TRUE(menu("spacer")->isVisible());
    for (int i = 1; i <= 5; ++i) {
        ASSERT_NE(item(i), nullptr) << i;
        EXPECT_TRUE(item(i)->isVisible()) << i;
        EXPECT_EQ(item(i)->data().toString().toStdString(), files.list[static_cast<std::size_t>(i - 1)].path);
    }
    EXPECT_EQ(item(3)->text(), QStringLiteral("/a/three && four.dat")); // shown as written, not as a shortcut

    // The list shrinks to four: the fifth item goes.
    files.set({"/a/one.dat", "/a/two.dat", "/a/three.dat", "/a/five.dat"});
    g.Form_Activate();
    flush();
    EXPECT_EQ(item(5), nullptr);
    EXPECT_EQ(item(4)->data().toString(), QStringLiteral("/a/five.dat"));

    // An entry with an empty path: its item exists but is hidden.
    files.set({"/a/one.dat", ""});
    g.Form_Activate();
    ASSERT_NE(item(2), nullptr);
    EXPECT_FALSE(item(2)->isVisible());
    EXPECT_TRUE(item(1)->isVisible());

    // Choosing an item opens that file, with the run held while the editor is open.
    item(1)->trigger();
    EXPECT_EQ(files.opened, (std::vector<std::string>{"/a/one.dat"}));
    EXPECT_TRUE(g.timer1().isEnabled());

    // No recent files: the separator and every item hidden.
    files.set({});
    g.Form_Activate();
    flush();
    EXPECT_FALSE(menu("spacer")->isVisible());
    EXPECT_EQ(item(1), nullptr);
    EXPECT_FALSE(item(0)->isVisible());
}

// A click at the centre of each shown, enabled entry box gives it the focus and a typed 7 lands in it, in no other
// box; a click on a display box, a locked output box or a value display leaves no entry box taking the keys.
// Whatever lies over a box takes its click. As the window opens (manual mode), then with loop 1 under PID, then with
// every loop under PID.
TEST_P(EveryWindow, ClickedBoxTakesTheKeys) { inEveryMode(checkEntryClicks); }

// After the user typed into an entry box, a click on any widget of the window (and its partner view) that is not an
// input control takes the keys from the box: the digit and Enter typed next change no box and no value of the run. As
// the window opens (manual mode), then with loop 1 under PID, then with every loop under PID.
TEST_P(EveryWindow, ClickOutsideTheBoxesTakesTheKeys) {
    inEveryMode([this](QWidget& shown, QStringList& faults) {
        ASSERT_EQ(ticks(2), 2); // the boxes show their values
        // Every window with entry boxes shows more than its bare frame: the board, the chart, the status bar.
        const int clicked = checkOutsideClicks(shown, faults, runWork());
        if (clicked >= 0) {
            EXPECT_GE(clicked, 10) << nameOf(&shown).toStdString();
        }
    });
}

// The window in front as the window (and its partner) opens: the box that holds the focus has its text selected, so
// the first key typed replaces the value.
TEST_P(EveryWindow, OpeningFocusSelectsTheBoxsText) {
    SimulationWindow& w = openIt();
    QWidget* front = QApplication::activeWindow();
    QStringList faults;
    checkOpeningFocus(front ? *front : w, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every shown item of every menu and popup of the window has a mnemonic, none shared within its menu.
TEST_P(EveryWindow, EveryMenuItemHasItsOwnMnemonic) {
    openIt();
    QStringList faults;
    for (QWidget* w : shownWindows())
        checkEveryMenu(*w, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// What the window shows of the live-data recording: the status bar's file label (text and colours), the Save key's
// picture and tip, File's first item.
struct RecordingShown {
    QString label;
    QColor labelBack, labelText;
    QImage savePicture;
    QString saveTip, fileItem;
    bool operator==(const RecordingShown&) const = default;
};
void PrintTo(const RecordingShown& r, std::ostream* os) {
    *os << '"' << r.label.toStdString() << "\" " << r.labelBack.name().toStdString() << ' '
        << r.labelText.name().toStdString() << " picture " << r.savePicture.cacheKey() << " \""
        << r.saveTip.toStdString() << "\" \"" << r.fileItem.toStdString() << '"';
}

// A live-data write that fails (the file may grow no further, as on a full disk) ends the recording with its
// message, and the window shows that before the message comes up, exactly as after Stop: whether the failing write is a
// row (in a tick) or a header block (after the controller dialog). Stop by the Save key and by File's first item show
// the same.
TEST_P(EveryWindow, WriteFailureShowsRecordingOffAsStopDoes) {
    using platform::testing::pushResponder;
    SimulationWindow& g = openIt();
    QToolButton* save = g.toolbarButton(ToolIndex::Save);
    auto shown = [&] {
        const QPalette p = g.fileLabel()->palette();
        return RecordingShown{g.fileLabel()->text(),
                              p.color(QPalette::Window),
                              p.color(QPalette::WindowText),
                              save->icon().pixmap(32, 32).toImage(),
                              save->toolTip(),
                              menu("mnuFile(1)")->text()};
    };
    auto byKey = [&] { QTest::mouseClick(save, Qt::LeftButton); };
    auto byMenu = [&] { menu("mnuFile(1)")->trigger(); };
    int files = 0;
    auto startRecording = [&](const std::function<void()>& start) {
        const QString path = tempDir() + QStringLiteral("/live%1.dat").arg(++files);
        pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
        pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) {
            QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        start();
        EXPECT_EQ(shell().LiveDataPath, path.toStdString());
        EXPECT_EQ(ticks(30), 30);
        return path;
    };
    const RecordingShown off = shown();
    startRecording(byKey);
    const RecordingShown recording = shown();
    EXPECT_NE(recording, off);
    EXPECT_EQ(recording.saveTip, QStringLiteral(" Click to Stop Saving Live Data "));
    byKey(); // Stop
    const RecordingShown stopped = shown();
    EXPECT_EQ(stopped.label, QStringLiteral("File Storage:  OFF"));
    EXPECT_EQ(stopped.saveTip, QStringLiteral(" Click to Start Saving Live Data "));
    EXPECT_EQ(stopped.fileItem, QStringLiteral("&Save Live Data to File"));

    // Started and stopped by File's first item: the window shows the same as by the key.
    {
        SCOPED_TRACE("by the menu");
        const QString path = startRecording(byMenu);
        RecordingShown now = shown();
        EXPECT_EQ(now.label, QFileInfo(path).fileName());
        now.label = recording.label;
        EXPECT_EQ(now, recording);
        byMenu(); // Stop
        EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
        EXPECT_EQ(shown(), stopped);
    }

    QString text;
    RecordingShown atMessage;
    auto failureMessage = [&] {
        pushResponder(platform::testing::kMsgBox, [&](QWidget& box) {
            atMessage = shown();
            platform::testing::answerMsgBox(platform::MsgResult::OK, &text)(box);
        });
    };
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"a row",
         [&] {
             failureMessage();
             ticks(60);
         }},
        {"a header",
         [&] {
             pushResponder(QStringLiteral("ControllerDesign"),
                           [](QWidget& dlg) { clickButton(dlg, QStringLiteral("DoneBtn")); });
             failureMessage();
             QTest::mouseClick(g.controllerButton(0), Qt::LeftButton);
         }},
    };
    for (const auto& [what, write] : failures) {
        SCOPED_TRACE(what);
        const QString path = startRecording(byKey);
        RecordingShown now = shown();
        EXPECT_EQ(now.label, QFileInfo(path).fileName());
        now.label = recording.label;
        ASSERT_EQ(now, recording);
        text.clear();
        {
            const FileSizeLimit full(static_cast<rlim_t>(QFileInfo(path).size()) + 10);
            write();
        }
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Error has Ocurred While Writing to Disk\nFile: ") + path))
            << text.toStdString();
        EXPECT_EQ(shell().LiveDataPath, "NoneSelected");
        EXPECT_EQ(shown(), stopped);
        // The window showed the recording off already while the message was up.
        EXPECT_EQ(atMessage, stopped);
        EXPECT_EQ(ticks(10), 10); // the run goes on, without a further message
    }
}

// File services whose next row write throws, as a tick may fail out of memory or on any fault of its own.
class ThrowingFiles : public ListFiles {
  public:
    int throwsLeft = 0;
    void appendLiveDataRow() override {
        if (throwsLeft > 0) {
            --throwsLeft;
            throw std::runtime_error("row write failed");
        }
    }
};

// A tick that throws (the exception goes on to the error trap) leaves the window's timer firing: the run goes on
// from the next tick, its clock moving as before.
TEST_P(EveryWindow, ATickThatThrowsLeavesTheRunGoing) {
    SimulationWindow& g = openIt();
    auto owned = std::make_unique<ThrowingFiles>();
    ThrowingFiles& files = *owned;
    g.setFiles(std::move(owned));
    ASSERT_EQ(ticks(5), 5);
    files.throwsLeft = 1;
    EXPECT_THROW(g.timer1().fire(), std::runtime_error);
    EXPECT_EQ(files.throwsLeft, 0);
    EXPECT_FALSE(g.timer1().isTicking());
    const double before = el(PS::SimTime);
    EXPECT_EQ(ticks(10), 10);
    EXPECT_GT(el(PS::SimTime), before);
}

// In a window whose loops share one sample time, a controller dialog that changes it appends a header block that
// tells the new sample time for every loop, not only for the loop of the dialog.
TEST_P(EveryWindow, HeaderAfterADialogTellsEveryLoopsSampleTime) {
    using platform::testing::pendingResponders;
    using platform::testing::pushResponder;
    SimulationWindow& g = openIt();
    int loops = 0;
    while (g.controllerButton(loops))
        ++loops;
    if (loops < 2)
        GTEST_SKIP() << "one loop";
    g.cmdPause();
    for (int n = 0; n < loops; ++n) {
        switchLoop(n, CA::PID);
        ASSERT_EQ(pendingResponders(), 0);
    }
    const QString path = tempDir() + QStringLiteral("/sampletime.dat");
    QFile::remove(path);
    pushResponder(platform::testing::kSaveFile, platform::testing::chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    menu("mnuFile(1)")->trigger();
    ASSERT_EQ(shell().LiveDataPath, path.toStdString());

    QString before;
    for (int n = 0; n < loops; ++n) {
        SCOPED_TRACE(n);
        // The dialog doubles the sample time it shows.
        pushResponder(QStringLiteral("ControllerDesign"), [](QWidget& dlg) {
            auto* t = dlg.findChild<QLineEdit*>(QStringLiteral("txtSam"));
            ASSERT_NE(t, nullptr);
            const double shown = CommonProc::ToNumber(t->text().toStdString());
            retype(t, QString::number(2.0 * shown));
            clickButton(dlg, QStringLiteral("DoneBtn"));
        });
        QTest::mouseClick(g.controllerButton(n), Qt::LeftButton);
        ASSERT_EQ(pendingResponders(), 0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        const QString block = text.mid(text.lastIndexOf(QStringLiteral("  Process:  ")));
        QStringList told;
        auto it = QRegularExpression(QStringLiteral("Sample Time = ([^,\\r\\n]*)")).globalMatch(block);
        while (it.hasNext())
            told << it.next().captured(1).trimmed();
        ASSERT_EQ(told.size(), loops) << block.toStdString();
        for (const QString& t : told)
            EXPECT_EQ(t, told.front()) << block.toStdString();
        EXPECT_NE(told.front(), before) << "the dialog changed the sample time";
        before = told.front();
    }
    menu("mnuFile(1)")->trigger();
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(kWindows), openingName);

} // namespace
} // namespace corvane::test
