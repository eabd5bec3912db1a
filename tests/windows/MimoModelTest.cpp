// The 2x2 model view's model editing and settings files, driven as a user does: the designer opened from each
// block and Tasks item, what an edit restarts or re-initialises, and the Export and Import commands with every
// message captured exactly.
#include "CommonProc.h"
#include "ControllerArrayCells.h"
#include "CorvMimo.h"
#include "CorvRecord.h"
#include "MimoDesignHost.h"
#include "MimoFixture.h"
#include "MimoModelLayout.h"
#include "SettingsFileDriving.h"
#include "Slider.h"
#include "StripChartData.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <vector>

namespace corvane::test {
namespace {

using platform::testing::cancelDialog;
using platform::testing::chooseFile;
using platform::testing::expectMsgBox;
using platform::testing::kOpenFile;
using platform::testing::kSaveFile;
using platform::testing::pendingResponders;
using platform::testing::pushResponder;

MimoModelRecord libraryModel() {
    MimoModelRecord m("library");
    GETMIMO(m.data());
    return m;
}

double runningDMCSampleTime(Controller& c) {
    ControllerArray a("a");
    c.SaveControllerState(a);
    return cell(a, CA::DMCSampleTime);
}

void setRunningDMCSampleTime(Controller& c, double T) {
    ControllerArray a("a");
    c.SaveControllerState(a);
    cell(a, CA::DMCSampleTime) = T;
    c.LoadControllerState(a);
}

// What an import may change, gathered to compare before and after.
struct Snapshot {
    MimoModelRecord current{"current"}, stored{"stored"}, library{"library"};
    ControllerArray stored1{"stored1"}, stored2{"stored2"};
    double dmc1 = 0, dmc2 = 0, pid = 0, sampledData = 0, T = 0, SP1 = 0, SP2 = 0, noise1 = 0, noise2 = 0;
    DMCParamTable dmc;
    bool pending = false, erased = false, ctrl1 = false, ctrl2 = false;
    bool operator==(const Snapshot&) const = default;
};

class MimoModel : public MimoFixture {
  protected:
    void SetUp() override {
        MimoFixture::SetUp();
        w = &mimo();
    }
    // One opening of the designer through a block button with a scripted user.
    void designer(int block, std::function<void(QWidget&)> user) {
        pushResponder(kMimoDesigner, std::move(user));
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Process(%1)").arg(block)), Qt::LeftButton);
        EXPECT_EQ(pendingResponders(), 0);
    }
    void click(const char* name) {
        QTest::mouseClick(w->findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void exportTo(const QString& path) {
        pushResponder(kSaveFile, chooseFile(path));
        click("Export");
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
    }
    void importFrom(const QString& path, std::function<void(QWidget&)> user) {
        pushResponder(kOpenFile, chooseFile(path));
        pushResponder(kMimoDesigner, std::move(user));
        click("Import");
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
    }
    QString refusedImport(const QString& path) {
        QString text;
        pushResponder(kOpenFile, chooseFile(path));
        expectMsgBox(&text);
        click("Import");
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
        return text;
    }
    Snapshot snapshot() {
        Snapshot s;
        const ControllersState& cs = controllers();
        s.current = w->CurrentMimoModel();
        s.stored = cs.StoredMimoModel;
        s.library = libraryModel();
        s.stored1 = cs.MimoController1;
        s.stored2 = cs.MimoController2;
        s.dmc1 = runningDMCSampleTime(Controller1());
        s.dmc2 = runningDMCSampleTime(Controller2());
        s.pid = w->WindowPIDSampleTime;
        s.sampledData = w->WindowSampledDataSampleTime;
        s.T = el(PS::SampleTime);
        s.SP1 = el(PS::SetPoint1);
        s.SP2 = el(PS::SetPoint2);
        s.noise1 = el(PS::NoiseSpan1);
        s.noise2 = el(PS::NoiseSpan2);
        s.dmc = cs.DMCParam;
        s.pending = cs.ImportPending;
        s.erased = cs.ImportErased;
        s.ctrl1 = cs.ImportedCtrl1Pending;
        s.ctrl2 = cs.ImportedCtrl2Pending;
        return s;
    }
    // State A, written to a file: its own sample times, gains, noise, set points and one step-response gain.
    QString exportStateA() {
        w->WindowPIDSampleTime = 0.3;
        w->WindowSampledDataSampleTime = 0.4;
        setRunningDMCSampleTime(Controller1(), 0.5);
        cell(controllers().MimoController1, CA::Gain) = 7;
        cell(controllers().MimoController2, CA::Gain) = 8;
        el(PS::NoiseSpan1) = 0.2;
        el(PS::NoiseSpan2) = 0.3;
        el(PS::SetPoint1) = 40;
        el(PS::SetPoint2) = 60;
        controllers().DMCParam(1, 2, DMCP::Gain, PK::CustomMimo) = 0.75;
        const QString path = tempDir() + QStringLiteral("/a.dat");
        exportTo(path);
        return path;
    }
    // State B, in force when the file is read: another CO2-to-PV1 gain (through the designer) and other values.
    void enterStateB() {
        designer(1, [](QWidget& d) {
            retypeOnItsTab(d, indexed("txtGp2", 0), QStringLiteral("0.8"));
            clickDone(d);
        });
        ASSERT_EQ(w->CurrentMimoModel()(MM::levelRow(MM::Low, MM::Gain), MM::CO2toPV1), 0.8);
        w->WindowPIDSampleTime = 0.6;
        w->WindowSampledDataSampleTime = 0.7;
        setRunningDMCSampleTime(Controller1(), 0.8);
        setRunningDMCSampleTime(Controller2(), 0.9);
        cell(controllers().MimoController1, CA::Gain) = 9;
        cell(controllers().MimoController2, CA::Gain) = 10;
        el(PS::NoiseSpan1) = el(PS::NoiseSpan2) = 0.0;
        el(PS::SetPoint1) = el(PS::SetPoint2) = 50;
        controllers().DMCParam(1, 2, DMCP::Gain, PK::CustomMimo) = 0.5;
    }
    bool running() { return w->timer1().isEnabled(); }

    procMimo* w = nullptr;
};

// ---------------------------------------------------------------------------------------------------------------
// Model editing

// Every block and Tasks item opens the designer on its own model's tab, owned by the window.
TEST_F(MimoModel, EachBlockOpensItsOwnTab) {
    struct Case {
        const char* item; // empty: the block button
        int block;
        int tab;
    };
    const Case cases[] = {{"", 0, 0},
                          {"", 1, 2},
                          {"", 2, 1},
                          {"", 3, 3},
                          {"", 4, 4},
                          {"", 5, 5},
                          {"mnuParametersProc1(4)", 0, 0},
                          {"mnuParametersInteract1(1)", 2, 1},
                          {"mnuParametersInteract2(1)", 1, 2},
                          {"mnuParametersProc2(4)", 3, 3},
                          {"mnuParametersDist1(2)", 4, 4},
                          {"mnuParametersDist2(2)", 5, 5}};
    for (const Case& c : cases) {
        int tab = -1;
        bool paused = false;
        QWidget* owner = nullptr;
        auto user = [&](QWidget& d) {
            tab = test::mimo(d).SSTab1()->currentIndex();
            paused = !running();
            owner = d.parentWidget();
            clickCancel(d);
        };
        if (*c.item) {
            pushResponder(kMimoDesigner, user);
            w->menuItem(QString::fromLatin1(c.item))->trigger();
            EXPECT_EQ(pendingResponders(), 0);
        } else {
            designer(c.block, user);
        }
        EXPECT_EQ(tab, c.tab) << c.item << c.block;
        EXPECT_TRUE(paused) << c.item << c.block;
        EXPECT_EQ(owner, w) << c.item << c.block;
        EXPECT_TRUE(running()) << c.item << c.block;
        EXPECT_FALSE(MimoDAPDialog::isLoaded());
    }
}

// The designer over the shown window, on the CO2-to-PV1 block's tab; the window with its settings buttons.
TEST_F(MimoModel, Screenshots) {
    w->show();
    QString shot;
    designer(1, [&shot](QWidget& d) {
        shot = screenshot(d, QStringLiteral("designer"));
        clickCancel(d);
    });
    EXPECT_FALSE(shot.isEmpty());
    EXPECT_FALSE(screenshot(*w).isEmpty());
}

// A changed gain goes to the library; time, chart labels, trend and controllers are kept.
TEST_F(MimoModel, ChangedGainOnlyReachesTheLibrary) {
    ticks(20);
    setType(1, CA::PID);
    const double time = el(PS::SimTime), step = el(PS::IntegrationStep), next = w->NextPlotTime();
    const std::string label(w->windowRun().chartData().label(plot::StripChartData::points() - 1));
    designer(0, [](QWidget& d) {
        retype(field(d, "txtGp1", 0), QStringLiteral("2.5"));
        clickDone(d);
    });
    const int gainRow = MM::levelRow(MM::Low, MM::Gain);
    EXPECT_EQ(libraryModel()(gainRow, MM::CO1toPV1), 2.5);
    EXPECT_EQ(w->CurrentMimoModel()(gainRow, MM::CO1toPV1), 2.5);
    EXPECT_EQ(controllers().StoredMimoModel(gainRow, MM::CO1toPV1), 2.5);
    EXPECT_EQ(el(PS::SimTime), time);
    EXPECT_EQ(el(PS::IntegrationStep), step);
    EXPECT_EQ(w->NextPlotTime(), next);
    EXPECT_EQ(std::string(w->windowRun().chartData().label(plot::StripChartData::points() - 1)), label);
    EXPECT_EQ(Controller1().GetControllerType(), CA::PID);
}

// A change of the integration step re-initialises the model at the start values and keeps the clock; the sample
// time becomes the new step; the chart's visible labels are blanked.
TEST_F(MimoModel, NewStepReinitialisesAtTheSameTime) {
    ticks(20);
    el(PS::ControllerOutput1) = 70;
    const double time = el(PS::SimTime), step = el(PS::IntegrationStep);
    designer(0, [](QWidget& d) {
        // Lags ten times shorter: a shorter step.
        retype(field(d, "txtGp1", 1), QStringLiteral("1"));
        retype(field(d, "txtGp1", 2), QStringLiteral("0.5"));
        clickDone(d);
    });
    EXPECT_LT(el(PS::IntegrationStep), step);
    EXPECT_EQ(el(PS::SampleTime), el(PS::IntegrationStep));
    EXPECT_EQ(el(PS::SimTime), time);
    EXPECT_EQ(w->NextPlotTime(), time);
    EXPECT_EQ(el(PS::ControllerOutput1), 50.0);
    EXPECT_EQ(box("txtU1")->text(), QStringLiteral("50.0"));
    EXPECT_EQ(label("lblY1")->text(), QStringLiteral("50.0"));
    const plot::StripChartData& c = w->windowRun().chartData();
    for (int i = c.firstVisiblePoint(); i < plot::StripChartData::points(); ++i)
        ASSERT_EQ(std::string(c.label(i)), "") << i;
}

// A new start value restarts the run: flat history before time 0, automatic loops re-initialised at the new
// operating point, manual loops left manual, the clock from 0 at the first tick and a live-data row at once.
TEST_F(MimoModel, NewStartValueRestarts) {
    const QString path = tempDir() + QStringLiteral("/live.dat");
    pushResponder(kSaveFile, chooseFile(path));
    pushResponder(QStringLiteral("popSave"), [](QWidget& dlg) {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    w->menuItem(QStringLiteral("mnuFile(1)"))->trigger();
    ticks(30);
    setType(1, CA::PID);
    el(PS::SetPoint1) = 65;
    designer(0, [](QWidget& d) {
        retypeOnItsTab(d, indexed("txtY", 2), QStringLiteral("40")); // PV1 start-up
        retypeOnItsTab(d, indexed("txtU", 5), QStringLiteral("30")); // CO2 start-up
        clickDone(d);
    });
    EXPECT_EQ(el(PS::SetPoint1), 40.0);
    EXPECT_EQ(el(PS::ProcessVariable1), 40.0);
    EXPECT_EQ(el(PS::ControllerOutput2), 30.0);
    EXPECT_EQ(el(PS::SetPoint2), 50.0);
    EXPECT_EQ(run().ClockOffset, 0.0);
    EXPECT_LT(el(PS::SimTime), -14000000.0);
    EXPECT_EQ(Controller1().GetControllerType(), CA::PID);
    EXPECT_EQ(Controller2().GetControllerType(), CA::Manual);
    // Loop 1 restarted bumplessly with CO2's new start value as its other input.
    EXPECT_EQ(Controller1().LastD, 30.0);
    EXPECT_EQ(label("lblY1")->text(), QStringLiteral("40.0"));
    std::vector<float> X(30000), Y(30000);
    double t0 = 0, tNow = 0, dt = el(PS::IntegrationStep);
    XYDAP(&t0, &tNow, &dt, X.data(), Y.data());
    for (int i = 1; i < 3750; ++i)
        ASSERT_EQ(Y[static_cast<std::size_t>(i)], Y[0]) << i;
    ticks(1);
    EXPECT_GT(el(PS::SimTime), 0.0);
    EXPECT_LT(el(PS::SimTime), 2.0);
    w->menuItem(QStringLiteral("mnuFile(1)"))->trigger();
    const QStringList lines = QString::fromLatin1(readBytes(path)).split(QStringLiteral("\r\n"));
    // After the restart: a header for the new model, then the first row at the first sample.
    int header = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("Process:  ")))
            header = i;
    ASSERT_GT(header, 0);
    QString firstRow;
    for (int i = header; i < lines.size() && firstRow.isEmpty(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.size() == 9 && cells[0].toDouble() > 0)
            firstRow = lines[i];
    }
    ASSERT_FALSE(firstRow.isEmpty());
    EXPECT_LT(firstRow.split(QLatin1Char(' '), Qt::SkipEmptyParts)[0].toDouble(), 1.0);
}

// Cancel without an import keeps model, time and chart, and refreshes limits, sliders and the stored model;
// a new PV range leaves the set points where they are.
TEST_F(MimoModel, CancelAndNewRangesKeepTheRun) {
    ticks(10);
    const Snapshot before = snapshot();
    const double time = el(PS::SimTime);
    run().HiAlarm1 = 5;
    controllers().StoredMimoModel(MM::Var1MaxRow, MM::PVColumn) = 3;
    w->slider(QStringLiteral("SliderY2"))->setRange(0, 1);
    designer(2, [](QWidget& d) { clickCancel(d); });
    Snapshot after = snapshot();
    EXPECT_TRUE(after == before);
    EXPECT_EQ(el(PS::SimTime), time);
    EXPECT_EQ(run().HiAlarm1, 99.0);
    EXPECT_EQ(w->slider(QStringLiteral("SliderY2"))->upper(), 100.0);

    el(PS::SetPoint1) = 80;
    designer(0, [](QWidget& d) {
        retypeOnItsTab(d, indexed("txtY", 1), QStringLiteral("60")); // PV1 maximum
        clickDone(d);
    });
    EXPECT_EQ(el(PS::SetPoint1), 80.0);
    EXPECT_EQ(run().SetPoint1Max, 60.0);
    EXPECT_DOUBLE_EQ(run().HiAlarm1, 59.4);
    EXPECT_DOUBLE_EQ(run().LowAlarm1, 0.6);
    EXPECT_EQ(w->slider(QStringLiteral("SliderSP1"))->upper(), 60.0);
    EXPECT_EQ(el(PS::SimTime), time);
}

// ---------------------------------------------------------------------------------------------------------------
// Settings files

// Export and Import on the diagram and in the File menu; an export right after the start writes the controller
// sample time for the window's unset sample times and keeps it; a second export to the file replaces the first.
TEST_F(MimoModel, ExportAfterStartUpAndTwiceToOneFile) {
    EXPECT_EQ(w->findChild<QToolButton*>(QStringLiteral("Import"))->toolTip(),
              QStringLiteral(" Import Model Parameters from File "));
    EXPECT_EQ(w->findChild<QToolButton*>(QStringLiteral("Export"))->toolTip(),
              QStringLiteral(" Export Model Parameters to File "));
    ASSERT_EQ(w->WindowPIDSampleTime, 0.0);
    const QString path = tempDir() + QStringLiteral("/start.dat");
    exportTo(path);
    const std::string once = readBytes(path);
    // The strip-chart view loads last in the pair's load and names the process.
    EXPECT_EQ(once.rfind("\r\nCustom Process:  \r\r\nMulti-Loop Custom Process - Strip Chart\r\n", 0), 0u);
    const double T = el(PS::SampleTime);
    EXPECT_EQ(w->WindowPIDSampleTime, T);
    EXPECT_EQ(w->WindowSampledDataSampleTime, T);
    EXPECT_TRUE(running());
    pushResponder(kSaveFile, chooseFile(path));
    w->menuItem(QStringLiteral("mnuFile(2)"))->trigger();
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_EQ(readBytes(path), once);
}

// Either loop automatic: the manual-mode message before any file dialog, and the run is left paused.
TEST_F(MimoModel, ImportNeedsBothLoopsManual) {
    for (int loop : {1, 2}) {
        setType(1, CA::Manual);
        setType(2, CA::Manual);
        setType(loop, CA::PID);
        w->cmdStart();
        QString text;
        expectMsgBox(&text);
        w->menuItem(QStringLiteral("mnuFile(3)"))->trigger();
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(text, kImportWarning + QStringLiteral("The controller must be in manual mode in order to \n"
                                                        "import the controller and process parameters.\n\n"
                                                        "Please turn the controller to manual mode before \n"
                                                        "attempting to import data."));
        EXPECT_FALSE(running()) << loop;
        EXPECT_FALSE(w->toolbarButton(10)->isEnabled()) << loop;
        EXPECT_TRUE(w->toolbarButton(11)->isEnabled()) << loop;
        EXPECT_FALSE(controllers().ImportPending);
    }
}

// Cancelled file dialogs write and read nothing and leave the run state as it was.
TEST_F(MimoModel, CancelledFileDialogs) {
    w->WindowPIDSampleTime = 0.3;
    w->WindowSampledDataSampleTime = 0.4;
    for (bool run : {true, false}) {
        w->timer1().setEnabled(run);
        const Snapshot before = snapshot();
        pushResponder(kSaveFile, cancelDialog());
        click("Export");
        pushResponder(kOpenFile, cancelDialog());
        click("Import");
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_TRUE(snapshot() == before) << run;
        EXPECT_EQ(running(), run);
        EXPECT_EQ(w->toolbarButton(10)->isEnabled(), run);
        EXPECT_EQ(w->toolbarButton(11)->isEnabled(), !run);
        EXPECT_EQ(shell().ModelTuningPath, "NoneSelected");
        EXPECT_TRUE(QDir(tempDir()).entryList({QStringLiteral("*.dat")}, QDir::Files).isEmpty());
    }
}

// Refused files: a single-loop file, a damaged file and a value out of range each show one message and change
// nothing, neither the window nor the import records.
TEST_F(MimoModel, RefusedFilesChangeNothing) {
    const std::string text = readBytes(exportStateA());
    struct Case {
        const char* name;
        std::string bytes;
        QString message; // empty: the invalid-file message and a line naming the entry
    };
    const std::vector<Case> cases{
        {"single", replaced(text, run().ProcessName, "Single Loop Custom Process"),
         kImportWarning + QStringLiteral("The file is valid only for the single \nloop custom process.\n\n"
                                         "Please choose another data file.")},
        {"indented single", replaced(text, run().ProcessName, "   Single Loop Custom Process"),
         kImportWarning + QStringLiteral("The file is valid only for the single \nloop custom process.\n\n"
                                         "Please choose another data file.")},
        {"cut", text.substr(0, text.find("E(n-3)")), kInvalidImport},
        {"noise", replaced(text, "Measurement Noise (PV2) = 0.30", "Measurement Noise (PV2) = 20."), QString()},
    };
    enterStateB();
    const Snapshot before = snapshot();
    const ImportRecords records = controllers().Imported;
    for (const Case& c : cases) {
        const QString path = tempDir() + QStringLiteral("/%1.dat").arg(QString::fromLatin1(c.name));
        writeBytes(path, c.bytes);
        const QString shown = refusedImport(path);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.startsWith(kInvalidImport + QStringLiteral("\n\n"))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QStringLiteral("Measurement Noise (PV2)"))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, c.message) << c.name;
        }
        EXPECT_TRUE(snapshot() == before) << c.name;
        EXPECT_TRUE(controllers().Imported == records) << c.name;
        EXPECT_TRUE(running()) << c.name;
    }
}

// The exported file with a letter inside the number of any one line: the conversion message naming the line, and
// neither the window nor the import records change.
TEST_F(MimoModel, ALetterInsideAnyNumberIsRefused) {
    const std::string text = readBytes(exportStateA());
    enterStateB();
    const Snapshot before = snapshot();
    const ImportRecords records = controllers().Imported;
    expectEachDamagedLineRefused(
        text, 120, tempDir() + QStringLiteral("/damaged.dat"), [this](const QString& p) { return refusedImport(p); },
        [&] { return snapshot() == before && controllers().Imported == records; });
    EXPECT_TRUE(running());
}

// A read file opens the designer on the CO1-to-PV1 tab with the imported model; Cancel or the close box warns and
// leaves everything as it was.
TEST_F(MimoModel, HaltedImportChangesNothing) {
    const QString path = exportStateA();
    enterStateB();
    for (bool closeBox : {false, true}) {
        const Snapshot before = snapshot();
        QString warning;
        int tab = -1;
        QString gain;
        importFrom(path, [&](QWidget& d) {
            tab = test::mimo(d).SSTab1()->currentIndex();
            gain = field(d, "txtGp2", 0)->text().trimmed();
            expectMsgBox(&warning);
            closeBox ? (void)d.close() : clickCancel(d);
        });
        EXPECT_EQ(tab, 0);
        EXPECT_EQ(CommonProc::ToNumber(gain.toStdString()), 0.5) << gain.toStdString();
        EXPECT_TRUE(warning.startsWith(QStringLiteral("Warning: File import halted."))) << closeBox;
        EXPECT_TRUE(snapshot() == before) << closeBox;
        EXPECT_TRUE(running());
    }
}

// Done takes the file over: model, both controllers, sample times, set points, noise and step-response models.
// Written again it gives the same file. Each loop's controller dialog then starts once from the imported array,
// loop 1's after a tuning implemented since, which wins.
TEST_F(MimoModel, AcceptedImportRoundTrips) {
    const QString path = exportStateA();
    const MimoModelRecord modelA = w->CurrentMimoModel();
    enterStateB();
    importFrom(path, [](QWidget& d) { clickDone(d); });
    EXPECT_EQ(w->CurrentMimoModel(), modelA);
    EXPECT_EQ(controllers().StoredMimoModel, modelA);
    EXPECT_EQ(w->WindowPIDSampleTime, 0.3);
    EXPECT_EQ(w->WindowSampledDataSampleTime, 0.4);
    EXPECT_EQ(runningDMCSampleTime(Controller1()), 0.5);
    EXPECT_EQ(runningDMCSampleTime(Controller2()), 0.5);
    EXPECT_EQ(el(PS::SampleTime), 0.3);
    EXPECT_EQ(el(PS::SetPoint1), 40.0);
    EXPECT_EQ(el(PS::SetPoint2), 60.0);
    EXPECT_EQ(el(PS::NoiseSpan1), 0.2);
    EXPECT_EQ(el(PS::NoiseSpan2), 0.3);
    EXPECT_EQ(controllers().DMCParam(1, 2, DMCP::Gain, PK::CustomMimo), 0.75);
    EXPECT_EQ(cell(controllers().MimoController1, CA::Gain), 7.0);
    EXPECT_EQ(cell(controllers().MimoController2, CA::Gain), 8.0);
    EXPECT_TRUE(controllers().ImportedCtrl1Pending);
    EXPECT_TRUE(controllers().ImportedCtrl2Pending);
    EXPECT_FALSE(controllers().ImportPending);
    EXPECT_EQ(run().HiAlarm1, 99.0);
    EXPECT_TRUE(running());

    const QString again = tempDir() + QStringLiteral("/again.dat");
    exportTo(again);
    EXPECT_EQ(readBytes(again), readBytes(path));

    auto shownGain = [this](int loop) {
        QString gain;
        pushResponder(QStringLiteral("ControllerDesign"), [&gain](QWidget& dlg) {
            gain = dlg.findChild<QLineEdit*>(QStringLiteral("txtGain"))->text().trimmed();
            clickCancel(dlg);
        });
        w->controllerRoundTrip(loop);
        EXPECT_EQ(pendingResponders(), 0);
        return CommonProc::ToNumber(gain.toStdString());
    };
    EXPECT_EQ(shownGain(1), 8.0);
    EXPECT_FALSE(controllers().ImportedCtrl2Pending);
    shell().ImplementPending1 = true;
    cell(controllers().MimoController1, CA::Gain) = 4;
    EXPECT_EQ(shownGain(0), 4.0);
    EXPECT_FALSE(controllers().ImportedCtrl1Pending);
}

} // namespace
} // namespace corvane::test
