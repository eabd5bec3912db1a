// The custom window's settings file through its Export and Import buttons: what is written, what a read file
// changes only after the process designer's Done, and the messages of every refusal, captured exactly.
#include "ControllerArrayCells.h"
#include "CustomFixture.h"
#include "FormGeometry.h"
#include "SettingsFileDriving.h"
#include "SisoModelLayout.h"

#include <QDir>
#include <QFile>

namespace corvane::test {
namespace {

using platform::testing::cancelDialog;
using platform::testing::chooseFile;
using platform::testing::expectMsgBox;
using platform::testing::kOpenFile;
using platform::testing::kSaveFile;
using platform::testing::pendingResponders;
using platform::testing::pushResponder;

// What an import may change, gathered to compare before and after.
struct Snapshot {
    SisoModelRecord model{"model"};
    ControllerArray stored{"stored"};
    ControllerArray running{"running"};
    double pid = 0, sampledData = 0, T = 0, SP = 0, noise = 0;
    bool pending = false, erased = false, ctrlPending = false;
    bool operator==(const Snapshot&) const = default;
};

class CustomSettingsFile : public CustomWindow {
  protected:
    void SetUp() override {
        CustomWindow::SetUp();
        d = &dap();
    }
    QPushButton* button(const char* name) {
        auto* b = d->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    void exportTo(const QString& path) {
        pushResponder(kSaveFile, chooseFile(path));
        click("Export");
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
    }
    // Imports the file; the designer opens (when the file is accepted) and the user acts in it.
    void importFrom(const QString& path, std::function<void(QWidget&)> designer) {
        pushResponder(kOpenFile, chooseFile(path));
        if (designer)
            pushResponder(QStringLiteral("DesignProcessDialog"), std::move(designer));
        click("Import");
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
    }
    // Imports a file that is refused: one message box, its text returned.
    QString refusedImport(const QString& path) {
        QString text;
        pushResponder(kOpenFile, chooseFile(path));
        expectMsgBox(&text);
        click("Import");
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
        return text;
    }

    double runningDMCSampleTime() {
        ControllerArray a("a");
        Controller1().SaveControllerState(a);
        return cell(a, CA::DMCSampleTime);
    }
    void setRunningDMCSampleTime(double T) {
        ControllerArray a("a");
        Controller1().SaveControllerState(a);
        cell(a, CA::DMCSampleTime) = T;
        Controller1().LoadControllerState(a);
    }
    Snapshot snapshot() {
        Snapshot s;
        s.model = d->CurrentModel();
        s.stored = controllers().DAPController;
        Controller1().SaveControllerState(s.running);
        s.pid = d->WindowPIDSampleTime;
        s.sampledData = d->WindowSampledDataSampleTime;
        s.T = el(PS::SampleTime);
        s.SP = el(PS::SetPoint1);
        s.noise = el(PS::NoiseSpan1);
        s.pending = controllers().ImportPending;
        s.erased = controllers().ImportErased;
        s.ctrlPending = controllers().ImportedCtrlPending;
        return s;
    }

    // State A, written to the file: sample times 0.3, 0.4 and 0.5, a stored controller gain of 7, noise 0.2.
    QString exportStateA() {
        d->WindowPIDSampleTime = 0.3;
        d->WindowSampledDataSampleTime = 0.4;
        setRunningDMCSampleTime(0.5);
        cell(controllers().DAPController, CA::Gain) = 7;
        el(PS::NoiseSpan1) = 0.2;
        const QString path = tempDir() + QStringLiteral("/a.dat");
        exportTo(path);
        return path;
    }
    // State B, in force when the file is read: another first time constant (through the designer), other
    // sample times, gain and noise.
    void enterStateB() {
        modelDialog(*d, 0, [](QWidget& w) {
            retype(box(w, "txtGp(1)"), QStringLiteral("12"));
            pressEnter(box(w, "txtGp(1)"));
            clickButton(w, "DoneBtn");
        });
        ASSERT_EQ(d->CurrentModel()(SM::levelRow(SM::Low, SM::Tau1), SM::ProcessChannel), 12.0);
        d->WindowPIDSampleTime = 0.6;
        d->WindowSampledDataSampleTime = 0.7;
        setRunningDMCSampleTime(0.8);
        cell(controllers().DAPController, CA::Gain) = 9;
        el(PS::NoiseSpan1) = 0.0;
    }

    procDAP* d = nullptr;
};

// Both commands are on the diagram and in the File menu, enabled.
TEST_F(CustomSettingsFile, ButtonsAndMenuItems) {
    EXPECT_EQ(button("Import")->text(), QStringLiteral("Import"));
    EXPECT_EQ(button("Export")->text(), QStringLiteral("Export"));
    EXPECT_EQ(button("Import")->toolTip(), QStringLiteral(" Import Model Parameters from File "));
    EXPECT_EQ(button("Export")->toolTip(), QStringLiteral(" Export Model Parameters to File "));
    for (const char* name : {"Import", "Export", "mnuFile(2)", "mnuFile(3)"}) {
        if (QAction* a = menu(name))
            EXPECT_TRUE(a->isEnabled()) << name;
        else
            EXPECT_TRUE(button(name)->isEnabled()) << name;
    }
    // The File item writes as the button does.
    const QString path = tempDir() + QStringLiteral("/menu.dat");
    pushResponder(kSaveFile, chooseFile(path));
    menu("mnuFile(2)")->trigger();
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_NE(readBytes(path).find("Version = 3.70"), std::string::npos);
}

// Right after start-up the window's two sample times are unset: both are written as T and kept so.
TEST_F(CustomSettingsFile, ExportAfterStartUp) {
    ASSERT_EQ(d->WindowPIDSampleTime, 0.0);
    const QString path = tempDir() + QStringLiteral("/start.dat");
    exportTo(path);
    const std::string text = readBytes(path);
    EXPECT_EQ(text.rfind("\r\nCustom Process:  \r\r\nSingle Loop Custom Process\r\n", 0), 0u);
    ASSERT_GE(text.size(), 16u);
    EXPECT_EQ(text.substr(text.size() - 16), "Version = 3.70\r\n");
    EXPECT_NE(text.find("Sample Time (time units) = 0.10\r\nSet Point = 50.0\r\n"), std::string::npos);
    EXPECT_EQ(d->WindowPIDSampleTime, 0.1);
    EXPECT_EQ(d->WindowSampledDataSampleTime, 0.1);
    EXPECT_TRUE(d->timer1().isEnabled());
}

// A cancelled file dialog writes and reads nothing, says nothing and leaves the run as it was.
TEST_F(CustomSettingsFile, CancelledFileDialogs) {
    for (bool running : {true, false}) {
        d->timer1().setEnabled(running);
        const Snapshot before = snapshot();
        pushResponder(kSaveFile, cancelDialog());
        click("Export");
        pushResponder(kOpenFile, cancelDialog());
        click("Import");
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(d->timer1().isEnabled(), running);
        EXPECT_EQ(d->toolbarButton(10)->isEnabled(), running);
        EXPECT_EQ(d->toolbarButton(11)->isEnabled(), !running);
        EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
        EXPECT_TRUE(QDir(tempDir()).entryList({QStringLiteral("*.dat")}, QDir::Files).isEmpty());
        // Only the unset window sample times were settled, as by an export.
        Snapshot after = snapshot();
        after.pid = before.pid;
        after.sampledData = before.sampledData;
        EXPECT_TRUE(after == before);
    }
}

// An import while the loop is automatic is refused before any dialog and leaves the run paused.
TEST_F(CustomSettingsFile, ImportNeedsManualMode) {
    switchController(1);
    ASSERT_TRUE(d->timer1().isEnabled());
    QString text;
    expectMsgBox(&text);
    click("Import");
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_EQ(text, kImportWarning + QStringLiteral("The controller must be in manual mode in order to \n"
                                                    "import the controller and process parameters.\n\n"
                                                    "Please turn the controller to manual mode before \n"
                                                    "attempting to import data."));
    EXPECT_FALSE(d->timer1().isEnabled());
    EXPECT_FALSE(d->toolbarButton(10)->isEnabled());
    EXPECT_TRUE(d->toolbarButton(11)->isEnabled());
    EXPECT_FALSE(controllers().ImportPending);
    EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
}

// Refused files: a multi-loop file, a damaged file and a value out of range each show one message and change
// nothing, neither the window nor the import buffers; the run state is restored.
TEST_F(CustomSettingsFile, RefusedFilesChangeNothing) {
    const QString good = exportStateA();
    const std::string text = readBytes(good);
    struct Case {
        const char* name;
        std::string bytes;
        QString message; // empty: the invalid-file message followed by a line naming the entry
    };
    const std::vector<Case> cases{
        {"multi", replaced(text, "Single Loop Custom Process", "Multi-Loop Custom Process - Models"),
         kImportWarning + QStringLiteral("The file is valid only for the multi- \nloop custom process.\n\n"
                                         "Please choose another data file.")},
        {"cut", text.substr(0, text.find("Kp = ")), kInvalidImport},
        {"noise", replaced(text, "Measurement Noise = 0.20", "Measurement Noise = 12."), QString()},
    };
    enterStateB();
    for (bool running : {true, false}) {
        d->timer1().setEnabled(running);
        const Snapshot before = snapshot();
        const ImportRecords buffers = controllers().Imported;
        for (const Case& c : cases) {
            const QString path = tempDir() + QStringLiteral("/%1.dat").arg(QString::fromLatin1(c.name));
            writeBytes(path, c.bytes);
            const QString shown = refusedImport(path);
            if (c.message.isEmpty()) {
                EXPECT_TRUE(shown.startsWith(kInvalidImport + QStringLiteral("\n\n"))) << shown.toStdString();
                EXPECT_TRUE(shown.contains(QStringLiteral("Measurement Noise"))) << shown.toStdString();
                EXPECT_TRUE(shown.contains(QStringLiteral("12"))) << shown.toStdString();
            } else {
                EXPECT_EQ(shown, c.message) << c.name;
            }
            EXPECT_TRUE(snapshot() == before) << c.name;
            EXPECT_TRUE(controllers().Imported == buffers) << c.name;
            EXPECT_EQ(d->timer1().isEnabled(), running) << c.name;
            EXPECT_EQ(d->toolbarButton(10)->isEnabled(), running) << c.name;
        }
    }
}

// The exported file with a letter inside the number of any one line: the conversion message naming the line, and
// neither the window nor the import buffers change.
TEST_F(CustomSettingsFile, ALetterInsideAnyNumberIsRefused) {
    const std::string text = readBytes(exportStateA());
    enterStateB();
    const Snapshot before = snapshot();
    const ImportRecords buffers = controllers().Imported;
    expectEachDamagedLineRefused(
        text, 60, tempDir() + QStringLiteral("/damaged.dat"), [this](const QString& p) { return refusedImport(p); },
        [&] { return snapshot() == before && controllers().Imported == buffers; });
}

// A read file then Cancel or the close box in the designer: the designer warns, and nothing of the file is in
// force: model, controller, the window's sample times and the running controller's DMC sample time.
TEST_F(CustomSettingsFile, HaltedImportChangesNothing) {
    const QString path = exportStateA();
    enterStateB();
    for (bool closeBox : {false, true}) {
        const Snapshot before = snapshot();
        QString warning;
        importFrom(path, [&](QWidget& w) {
            // The designer offers the file's model.
            EXPECT_EQ(box(w, "txtGp(1)")->text().trimmed().toDouble(),
                      controllers().Imported.ImportedModel(SM::levelRow(SM::Low, SM::Tau1), SM::ProcessChannel));
            expectMsgBox(&warning);
            closeBox ? (void)w.close() : clickButton(w, "CancelBtn");
        });
        EXPECT_TRUE(warning.startsWith(QStringLiteral("Warning: File import halted."))) << closeBox;
        EXPECT_TRUE(snapshot() == before) << closeBox;
        EXPECT_EQ(runningDMCSampleTime(), 0.8);
        EXPECT_EQ(d->WindowPIDSampleTime, 0.6);
    }
}

// A read file then Done: the file is in force, and written again it gives the same file. The next controller
// dialog starts once from the imported array.
TEST_F(CustomSettingsFile, AcceptedImportRoundTrips) {
    const QString path = exportStateA();
    const SisoModelRecord modelA = d->CurrentModel();
    enterStateB();
    // The designer opens 400 twips in from the window's top-left corner, over the window.
    TwRect window, designer;
    importFrom(path, [&](QWidget& w) {
        window = form::outerRectTw(*sw);
        designer = form::outerRectTw(w);
        clickButton(w, "DoneBtn");
    });
    EXPECT_NEAR(designer.L, window.L + 400, 15);
    EXPECT_NEAR(designer.T, window.T + 400, 15);
    EXPECT_EQ(d->CurrentModel(), modelA);
    EXPECT_EQ(controllers().StoredSisoModel, modelA);
    EXPECT_EQ(d->WindowPIDSampleTime, 0.3);
    EXPECT_EQ(d->WindowSampledDataSampleTime, 0.4);
    EXPECT_EQ(runningDMCSampleTime(), 0.5);
    EXPECT_EQ(el(PS::NoiseSpan1), 0.2);
    EXPECT_EQ(cell(controllers().DAPController, CA::Gain), 7.0);
    EXPECT_TRUE(controllers().ImportedCtrlPending);
    EXPECT_FALSE(controllers().ImportPending);
    EXPECT_EQ(run().HiAlarm1, 99.0);

    const QString again = tempDir() + QStringLiteral("/again.dat");
    exportTo(again);
    EXPECT_EQ(readBytes(again), readBytes(path));

    // The imported array is offered once, even over implemented tunings.
    shell().ImplementPending1 = true;
    cell(controllers().DAPController, CA::Gain) = 4;
    QString shownGain;
    controllerDialog([&](QWidget& dlg) {
        shownGain = dlg.findChild<QLineEdit*>(QStringLiteral("txtGain"))->text().trimmed();
        clickButton(dlg, "CancelBtn");
    });
    EXPECT_EQ(shownGain.toDouble(), 7.0);
    EXPECT_FALSE(controllers().ImportedCtrlPending);
}

// Closing the window leaves no settings path behind.
TEST_F(CustomSettingsFile, UnloadClearsThePath) {
    shell().ModelTuningPath = "/somewhere/settings.dat";
    d->unloadMe();
    flush();
    EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
}

} // namespace
} // namespace corvane::test
