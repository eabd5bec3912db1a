// The modal dialogs of the design dialogs, the designers and the simulation windows under the dialog contract.
#include "DialogContract.h"
#include "AdaptivePIDSchedule.h"
#include "ContDesignDMC.h"
#include "ControllerArrayCells.h"
#include "ControllerDesign.h"
#include "DMCConstraints.h"
#include "DesignProcessHost.h"
#include "InputDialog.h"
#include "MimoDesignHost.h"
#include "StepResponseHost.h"
#include "dlgDMCTuningMIMO.h"
#include "frmExport.h"
#include "frmSeries.h"
#include "frmSpeed.h"
#include "popSave.h"

#include <QRadioButton>
#include <memory>

#include <QCheckBox>

namespace corvane::test {

namespace {

// The series dialog as the labelling window opens it: a proposal in, the values read back after it closed.
struct SeriesRun {
    // Starts true so that only a GetValues call that returned false can pass the check; an opening
    // that never reached the read-back counts as a change.
    bool changed = true;
    double start = 0.0, increment = 0.0;
};
// The reset, open and check steps of a table row are separate functions with no captures, so they
// share one static object and reset assigns a fresh value to it. The other accessors of this kind
// below work the same way.
SeriesRun& seriesRun() {
    static SeriesRun r;
    return r;
}
void openSeries() {
    frmSeries d;
    // 1000.25 and 0.125 are exact in binary, so the check can compare the values read back with ==
    // and no tolerance.
    d.SetOrig(1000.25, 0.125, false, false, frmSeries::kNoLowerBound, frmSeries::kNoUpperBound, false, 0.0,
              frmSeries::kNoUpperBound, true);
    platform::ShowModal(d);
    SeriesRun& r = seriesRun();
    r.changed = d.GetValues(r.start, r.increment);
    // After a cancel both values are forced to 0, whatever GetValues left in them, which gives the
    // check one plain mark for "nothing handed back".
    if (d.SeriesCancelled())
        r.start = r.increment = 0.0;
}

SisoModelRecord& sisoModel() {
    static SisoModelRecord m{"SisoModel"};
    return m;
}
MimoModelRecord& mimoModel() {
    static MimoModelRecord m{"MimoModel"};
    return m;
}

// The stored controller array the implement dialog would write, as it stood before the opening.
ControllerArray& exportBefore() {
    // Filled by the row's reset and compared after the dialog has closed, since the export dialog
    // has no read-back call of its own here.
    static ControllerArray a{"exportBefore"};
    return a;
}

// Compares element by element with no tolerance, so a value that came back through its rounded
// display text counts as changed: 0.123456 returned as 0.123 fails.
template <typename R> bool sameRecord(const R& a, const R& b) {
    for (int i = 0; i < R::size; ++i)
        if (a.element(i) != b.element(i))
            return false;
    return true;
}

// ---- The controller design dialogs, opened as a single-loop or a two-loop window opens them.

// What a window hands in and what comes back.
struct DesignRun {
    ControllerArray record{"DesignRecord"};
    ControllerArray before{"DesignBefore"};
    // These initial values double as the expected results, because the checks compare against a
    // fresh DesignRun. The set point and alarms lie inside the limits 0.5 to 10 and 0 to 10 that
    // the two open functions pass.
    double sampleTime = 1, setPoint = 5.25, lowAlarm = 1.5, hiAlarm = 9.5;
    double pidSampleTime = 1, sampledDataSampleTime = 1, dmcSampleTime = 1;
    double setPoint2 = 3.75;
};
DesignRun& designRun() {
    static DesignRun r;
    return r;
}

// Every cell but the Done/Cancel mark as it was.
bool sameTuning(const ControllerArray& a, const ControllerArray& b) {
    // Works on copies, so blanking the cells that are exempt does not alter the records under
    // test.
    ControllerArray x = a, y = b;
    // The Done/Cancel mark and the dialog's own cell are the dialog's to write.
    cell(x, CA::DesignOutcome) = cell(y, CA::DesignOutcome) = 0;
    cell(x, CA::DesignDialogValue) = cell(y, CA::DesignDialogValue) = 0;
    // The loop only reports: each differing cell adds a non-fatal failure with its position and
    // both values, so one run lists them all. The verdict is the whole-record comparison after it.
    for (int i = 1; i <= ControllerArray::rows; ++i)
        for (int j = 1; j <= ControllerArray::cols; ++j)
            if (x(i, j) != y(i, j))
                ADD_FAILURE() << "cell (" << i << ", " << j << "): " << x(i, j) << " after, " << y(i, j) << " before";
    return x == y;
}

// Starts from the stored controller record and then sets the cells this test depends on. A new
// seeded cell belongs above the snapshot on the last line.
void resetControllerDesign() {
    DesignRun& r = designRun();
    r = DesignRun{};
    auto& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = PK::GravityTanks;
    ps.element(PS::SampleTime) = 1;
    ps.element(PS::IntegrationStep) = 1;
    r.record = controllers().GDTController;
    cell(r.record, CA::ControllerType) = 1;
    cell(r.record, CA::Gain) = 2.25;
    // A one-loop design shows and hands back a controlled-variable weight of 1 whatever the cell held, so the
    // record a window holds after its first design carries 1 there.
    cell(r.record, CA::dmc(CA::OutputWeightRow, 1)) = 1;
    r.dmcSampleTime = cell(r.record, CA::DMCSampleTime); // the window passes the record's DMC sample time
    // Taken last, so the seeded type, gain and weight are part of the reference; an earlier
    // snapshot would show them as changes made by the dialog.
    r.before = r.record;
}
// Hands the values in, runs the dialog to its close, then reads the results into the same fields.
// Any value the dialog alters therefore shows up as a difference from the defaults of DesignRun.
void openControllerDesign() {
    DesignRun& r = designRun();
    ControllerDesign::Constructor(r.record, r.sampleTime, r.setPoint, 0.5, 10, r.lowAlarm, r.hiAlarm, "min", "m", "%",
                                  r.pidSampleTime, r.sampledDataSampleTime, r.dmcSampleTime, 0);
    platform::ShowModal(ControllerDesign::form());
    ControllerDesign::GetTuning(r.record, r.sampleTime, r.setPoint, r.lowAlarm, r.hiAlarm, r.pidSampleTime,
                                r.sampledDataSampleTime, r.dmcSampleTime);
}
// The EXPECT lines tell which value moved, and the returned expression gives the contract its
// verdict. A field added to one should be added to the other.
bool controllerDesignUnchanged() {
    const DesignRun& r = designRun();
    const DesignRun fresh;
    EXPECT_EQ(r.sampleTime, fresh.sampleTime);
    EXPECT_EQ(r.setPoint, fresh.setPoint);
    EXPECT_EQ(r.lowAlarm, fresh.lowAlarm);
    EXPECT_EQ(r.hiAlarm, fresh.hiAlarm);
    EXPECT_EQ(r.pidSampleTime, fresh.pidSampleTime);
    return sameTuning(r.record, r.before) && r.sampleTime == fresh.sampleTime && r.setPoint == fresh.setPoint &&
           r.lowAlarm == fresh.lowAlarm && r.hiAlarm == fresh.hiAlarm && r.pidSampleTime == fresh.pidSampleTime;
}

// Builds its record from an empty one rather than from the stored controller, so the cells that
// matter to the test are the ones set here.
void resetContDesignDMC() {
    DesignRun& r = designRun();
    r = DesignRun{};
    // A loop under DMC runs at its stored DMC sample time, and the dialog opens on that time.
    r.sampleTime = 4.5;
    // Differs from the 4.5 of the loop's sample time, so a dialog that hands back one time in
    // place of the other is noticed.
    r.pidSampleTime = 2;
    auto& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = PK::Column;
    ps.element(PS::IntegrationStep) = 0.05;
    ps.element(PS::ControllerOutput1Min) = 0, ps.element(PS::ControllerOutput1Max) = 100;
    ps.element(PS::ControllerOutput2Min) = 0, ps.element(PS::ControllerOutput2Max) = 100;
    run().SetPoint1Min = 0, run().SetPoint1Max = 100, run().SetPoint2Min = 0, run().SetPoint2Max = 100;
    ControllerArray& c = r.record;
    c = ControllerArray{"DesignRecord"};
    cell(c, CA::ControllerType) = 5;
    // Must equal r.sampleTime above, as the dialog receives both: one as an argument of its own,
    // the other from this cell.
    cell(c, CA::DMCSampleTime) = 4.5;
    cell(c, CA::ModelHorizon) = 50, cell(c, CA::PredictionHorizon) = 40, cell(c, CA::ControlHorizon) = 5;
    // Loop 1 and loop 2 get different numbers, 1.5 and 2.5 here and 2 and 3 below, so a swap of
    // the loops changes the record.
    cell(c, CA::dmc(CA::MoveSuppressionRow, 1)) = 1.5, cell(c, CA::dmc(CA::MoveSuppressionRow, 2)) = 2.5;
    cell(c, CA::dmc(CA::OutputWeightRow, 1)) = 2, cell(c, CA::dmc(CA::OutputWeightRow, 2)) = 3;
    r.before = c;
}
void openContDesignDMC() {
    DesignRun& r = designRun();
    // The DMC sample time goes in straight from the record's cell, while the read-back puts it in
    // r.dmcSampleTime. The set points 5.25 and 3.75 lie within their limits of 0 to 10 and 0 to 8.
    ContDesignDMC::Constructor(r.record, r.sampleTime, r.setPoint, 0, 10, r.setPoint2, 0, 8, r.lowAlarm, r.hiAlarm,
                               "time units", "%", "m", r.pidSampleTime, cell(r.record, CA::DMCSampleTime),
                               "Set Point 1", "Set Point 2");
    platform::ShowModal(ContDesignDMC::form());
    ContDesignDMC::GetTuning(r.record, r.sampleTime, r.setPoint, r.setPoint2, r.lowAlarm, r.hiAlarm, r.pidSampleTime,
                             r.dmcSampleTime);
}
bool contDesignDMCUnchanged() {
    const DesignRun& r = designRun();
    const DesignRun fresh;
    // Literals, because the reset replaced the defaults: a fresh DesignRun holds 1 for both sample
    // times, not 4.5 and 2.
    EXPECT_EQ(r.sampleTime, 4.5);
    EXPECT_EQ(r.pidSampleTime, 2);
    EXPECT_EQ(r.setPoint, fresh.setPoint);
    EXPECT_EQ(r.setPoint2, fresh.setPoint2);
    EXPECT_EQ(r.lowAlarm, fresh.lowAlarm);
    EXPECT_EQ(r.hiAlarm, fresh.hiAlarm);
    return sameTuning(r.record, r.before) && r.sampleTime == 4.5 && r.setPoint == fresh.setPoint &&
           r.setPoint2 == fresh.setPoint2 && r.lowAlarm == fresh.lowAlarm && r.hiAlarm == fresh.hiAlarm;
}

// The constraints a design dialog hands to the constraints dialog, for two loops.
struct ConstraintsRun {
    design::ConstraintPair DelUMax{"DelUMax"}, DelUMin{"DelUMin"}, UMax{"UMax"}, UMin{"UMin"}, YMax{"YMax"},
        YMin{"YMin"};
    design::ConstraintRanks IRank{"IRank"};
    ConstraintsRun() {
        // The commas make all six assignments one statement, and so the body of the loop. The
        // maxima carry more digits than a short display text keeps, which exposes a rewrite from
        // the text.
        for (int m = 1; m <= 2; ++m)
            DelUMax(m) = 10.123456789, DelUMin(m) = -10, UMax(m) = 90.0123456, UMin(m) = 10, YMax(m) = 9.87654321,
            YMin(m) = 1;
        // Gives the ranks 1, 2, 3, 1, 2, 3 for i from 1 to 6.
        for (int i = 1; i <= 6; ++i)
            IRank(i) = (i - 1) % 3 + 1;
    }
    bool operator==(const ConstraintsRun& o) const {
        return DelUMax == o.DelUMax && DelUMin == o.DelUMin && UMax == o.UMax && UMin == o.UMin && YMax == o.YMax &&
               YMin == o.YMin && IRank == o.IRank;
    }
};
ConstraintsRun& constraintsRun() {
    static ConstraintsRun r;
    return r;
}
// The limits set here enclose the constraints: outputs of 10 to 90.0123456 within 0 to 100, and
// controlled variables of 1 to 9.87654321 within both set point ranges, 0.5 to 10 and 0 to 20.
void resetConstraints() {
    constraintsRun() = ConstraintsRun{};
    auto& r = run();
    r.ProcessState.element(PS::ProcessKind) = PK::GravityTanks;
    r.ProcessState.element(PS::ControllerOutput1Min) = 0, r.ProcessState.element(PS::ControllerOutput1Max) = 100;
    r.ProcessState.element(PS::ControllerOutput2Min) = 0, r.ProcessState.element(PS::ControllerOutput2Max) = 100;
    r.SetPoint1Min = 0.5, r.SetPoint1Max = 10, r.SetPoint2Min = 0, r.SetPoint2Max = 20;
}
void openConstraints() {
    ConstraintsRun& c = constraintsRun();
    DMCConstraints::Constructor(c.DelUMax, c.DelUMin, c.UMax, c.UMin, c.YMax, c.YMin, c.IRank);
    platform::ShowModal(DMCConstraints::form());
    DMCConstraints::GetSettings(c.DelUMax, c.DelUMin, c.UMax, c.UMin, c.YMax, c.YMin, c.IRank);
}

// The 2x2 FOPDT models of the design tools: a first opening types them, the opening under test shows them again.
constexpr std::array<const char*, 12> kFOPDT{"2.125", "10.5", "2", "0.5", "12", "3", "0.8", "8", "1", "1.5", "9", "2"};
// Runs a complete first opening of its own, so the opening under test starts with a dialog that
// has already been filled in and accepted.
void resetFOPDT() {
    dlgDMCTuningMIMO::discard();
    // Queued before ShowModal, because the modal call does not return until the dialog closes and
    // the script has to be waiting for it.
    platform::testing::pushResponder("dlgDMCTuningMIMO", [](QWidget& d) {
        for (int i = 0; i < 12; ++i)
            enter(d, indexed("txtGp", i), QString::fromLatin1(kFOPDT[static_cast<std::size_t>(i)]));
        clickButton(d, "DoneBtn");
    });
    platform::ShowModal(dlgDMCTuningMIMO::form());
    // Stores the typed models as the starting state, so a later opening that hands nothing back
    // still leaves the array matching kFOPDT.
    dlgDMCTuningMIMO::GetSettings(controllers().FOPDTArrayMIMO);
}
void openFOPDT() {
    platform::ShowModal(dlgDMCTuningMIMO::form());
    dlgDMCTuningMIMO::GetSettings(controllers().FOPDTArrayMIMO);
}
bool fopdtUnchanged() {
    // Each model c takes three successive entries of the flat list: c = 3, p = 2 gives index 3 * 2
    // + 2 - 1 = 7, the text "8".
    for (int c = 1; c <= 4; ++c)
        for (int p = 1; p <= 3; ++p)
            if (controllers().FOPDTArrayMIMO(c, p) != QString::fromLatin1(kFOPDT[3 * (c - 1) + p - 1]).toDouble())
                return false;
    return true;
}

// ---- The dialogs a simulation window opens on its own.

// A set-point signal row and the input it drives, with values the display rounds.
struct SignalRun {
    SignalTable table;
    double input = 3.14159265;
};
SignalRun& signalRun() {
    static SignalRun r;
    return r;
}
// Builds the row afresh at each call, serving both as the seed and as the expected result, so the
// two cannot drift apart.
SignalTable signalRow() {
    SignalTable t;
    const double row[10] = {0, 50.123456, 5, 5, 0.123456789, 100, 50, 2, 1, 0.5};
    for (int c = 1; c <= 10; ++c)
        t(SS::SP1, c) = row[c - 1];
    return t;
}
void resetSignal() {
    run().ProcessState.element(PS::ProcessKind) = PK::GravityTanks;
    signalRun().table = signalRow();
    signalRun().input = 3.14159265;
}
// EditSignal takes the table, the row and the input in one call, with no separate read-back; the
// check looks at the same two fields afterwards.
void openSignal() {
    SignalRun& r = signalRun();
    InputDialog::EditSignal(nullptr, r.table, SS::SP1, r.input, 0, 100, "Set Point", "%", "min");
}
bool signalUnchanged() { return signalRun().table == signalRow() && signalRun().input == 3.14159265; }

// A PID schedule in a controller record, shown over the design dialog.
struct ScheduleRun {
    ControllerArray record{"ScheduleRecord"};
    ControllerArray out{"ScheduleOut"};
    // Created by the reset and released once the opening has been read back; afterEachOpening
    // releases it if the opening did not get that far.
    std::unique_ptr<AdaptivePIDSchedule> dlg;
};
ScheduleRun& scheduleRun() {
    static ScheduleRun r;
    return r;
}
void resetSchedule() {
    ScheduleRun& r = scheduleRun();
    const double table[5][3] = {
        {20.123456, 50, 80}, {1.5123456, 2, 2.5}, {10, 12.0123456, 14}, {0, 1, 2}, {0.1, 0.1, 0.2}};
    // Fills rows 15 to 19, columns 1 to 3, of the record: table[1][2], which is 2.5, lands in
    // record(16, 3). This has to precede the dialog's Constructor, which is given the record.
    for (int rw = 0; rw < 5; ++rw)
        for (int c = 0; c < 3; ++c)
            r.record(15 + rw, c + 1) = table[rw][c];
    r.dlg = std::make_unique<AdaptivePIDSchedule>();
    r.dlg->Constructor(r.record, 50, 0, 100, "min", "m", "%");
}
void openSchedule() {
    ScheduleRun& r = scheduleRun();
    r.dlg->ShowOver(TwRect{1500, 1200, 9000, 7000});
    // Seeded with the whole record, so the cells GetSettings leaves alone compare equal and only
    // what it writes can make a difference.
    r.out = r.record;
    r.dlg->GetSettings(r.out);
    r.dlg.reset();
}
bool scheduleUnchanged() { return scheduleRun().out == scheduleRun().record; }

// The storage-rate dialog proposes a rate; the rate the user did not change is the one taken.
void resetStorage() {
    run().ProcessState.element(PS::ProcessKind) = PK::GravityTanks;
    // Deliberately not the 9 that the check expects: a dialog that stored nothing would leave 1
    // and fail.
    shell().StorageRate = 1;
}
void openStorage() {
    popSave dlg;
    dlg.Form_Load();
    platform::ShowModal(dlg);
}
bool storageUnchanged() { return shell().StorageRate == 9; }

void resetSpeed() { shell().ExecutionSpeed = 4.0; }
void openSpeed() {
    frmSpeed dlg;
    dlg.Form_Load();
    platform::ShowModal(dlg);
}
bool speedUnchanged() { return shell().ExecutionSpeed == 4.0; }
// Has to return void, as ASSERT_NE leaves the function by a plain return when the button is not
// found, before the click uses the pointer.
void pickFastest(QWidget& w) {
    auto* fastest = w.findChild<QRadioButton*>(QStringLiteral("optSpeed(4)"));
    ASSERT_NE(fastest, nullptr);
    QTest::mouseClick(fastest, Qt::LeftButton);
}

} // namespace

// The table is built once and lives to the end of the program, so the returned reference stays
// valid. A row's position is its test parameter. Building a row opens no dialog; the functions
// stored in it do that when a test calls them.
const std::vector<Opener>& dialogOpeners() {
    static const std::vector<Opener> rows{
        {"DesignProcessDialog", kDesigner, QStringLiteral("txtGp(1)"), [] { sisoModel() = defaultSisoModel(); },
         [] {
             designProcess(sisoModel(), 0, TwRect{1000, 500, 9000, 8000});
         },
         [] { return sameRecord(sisoModel(), defaultSisoModel()); }},
        {"MimoDAPDialog", kMimoDesigner, QStringLiteral("txtGp1(1)"),
         [] {
             // Clears the dialog's static working state before the model is seeded, so nothing
             // from an earlier opening carries over.
             MimoDAPDialog::resetWorkingState();
             mimoModel() = defaultMimoModel();
         },
         [] {
             MimoDAPDialog::Constructor(mimoModel(), 0);
             MimoDAPDialog::form().SSTab1()->setCurrentIndex(0);
             platform::ShowModal(MimoDAPDialog::form());
             MimoDAPDialog::GetSettings(mimoModel());
             // Last, because GetSettings still reads from the form that this call unloads.
             MimoDAPDialog::unload();
         },
         [] { return sameRecord(mimoModel(), defaultMimoModel()); }},
        {"frmSeries", QStringLiteral("frmSeries"), QStringLiteral("txtIncrement"), [] { seriesRun() = SeriesRun{}; },
         openSeries,
         // Cancel and the close box hand nothing back; Done unchanged hands back the proposal exactly and
         // reports nothing to do.
         [] {
             const SeriesRun& r = seriesRun();
             return !r.changed && (r.start == 0.0 || (r.start == 1000.25 && r.increment == 0.125));
         },
         QStringLiteral("cmdDone"), QStringLiteral("cmdCancel")},
        {"DMCStepResponseProcess", QStringLiteral("DMCStepResponseProcess"), QStringLiteral("txtGp(1)"),
         [] {
             resetStepResponseDialogs();
             // The process kind decides which dialog the shared specifyStepResponseModel call
             // opens: GravityTanks leads to DMCStepResponseProcess here, CustomMimo to
             // DMCStepResMIMO in the next row. The parameters seeded and compared must be those of
             // the same kind.
             runKind(PK::GravityTanks);
             controllers().DMCParam = defaultDMCParam(PK::GravityTanks);
         },
         [] {
             specifyStepResponseModel(TwRect{1000, 500, 9000, 8000});
         },
         [] { return sameModels(controllers().DMCParam, defaultDMCParam(PK::GravityTanks), PK::GravityTanks); }},
        {"DMCStepResMIMO", QStringLiteral("DMCStepResMIMO"), QStringLiteral("txtGp1(1)"),
         [] {
             resetStepResponseDialogs();
             runKind(PK::CustomMimo);
             controllers().DMCParam = defaultDMCParam(PK::CustomMimo);
         },
         [] {
             specifyStepResponseModel(TwRect{1000, 500, 9000, 8000});
         },
         [] { return sameModels(controllers().DMCParam, defaultDMCParam(PK::CustomMimo), PK::CustomMimo); }},
        {"frmExport", QStringLiteral("frmExport"), QString(),
         [] {
             run().ProcessState.element(PS::ProcessKind) = PK::GravityTanks;
             DesignToolsState& d = designTools();
             // The results filled in below are in row 2 of FitResults, the row that matches this
             // order.
             d.ModelOrder = 2;
             d.FitResults(2, 1) = 1;
             d.FitResults(2, 5) = 2;
             d.FitResults(2, 6) = 10;
             d.FitResults(2, 9) = 2;
             exportBefore() = controllers().GDTController;
         },
         [] {
             frmExport d(nullptr, 0);
             d.Form_Load();
             platform::ShowModal(d);
         },
         [] { return controllers().GDTController == exportBefore(); }, QStringLiteral("DoneBtn"),
         QStringLiteral("CancelBtn"),
         [](QWidget& w) {
             for (const char* name : {"chkController(1)", "chkTunings(0)", "chkModel(0)"})
                 w.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);
         }},
        {"ControllerDesign", QStringLiteral("ControllerDesign"), QStringLiteral("txtGain"), resetControllerDesign,
         openControllerDesign, controllerDesignUnchanged},
        {"ContDesignDMC", QStringLiteral("ContDesignDMC"), QStringLiteral("txtModelHor"), resetContDesignDMC,
         openContDesignDMC, contDesignDMCUnchanged},
        {"DMCConstraints", QStringLiteral("DMCConstraints"), QStringLiteral("txtUMaxMin(0)"), resetConstraints,
         openConstraints, [] { return constraintsRun() == ConstraintsRun{}; }},
        {"dlgDMCTuningMIMO", QStringLiteral("dlgDMCTuningMIMO"), QStringLiteral("txtGp(0)"), resetFOPDT, openFOPDT,
         fopdtUnchanged},
        {"InputDialog", QStringLiteral("InputDialog"), QStringLiteral("txtInitial(0)"), resetSignal, openSignal,
         signalUnchanged},
        {"AdaptivePIDSchedule", QStringLiteral("AdaptivePIDSchedule"), QStringLiteral("txtGain(0)"), resetSchedule,
         openSchedule, scheduleUnchanged},
        // No typed number is refused here: the rate is read as far as it is a number.
        {"popSave",
         QStringLiteral("popSave"),
         QStringLiteral("Text1"),
         resetStorage,
         openStorage,
         storageUnchanged,
         QStringLiteral("Command1"),
         QString(),
         {},
         false},
        {"frmSpeed", QStringLiteral("frmSpeed"), QString(), resetSpeed, openSpeed, speedUnchanged,
         QStringLiteral("Command1"), QString(), pickFastest, false},
    };
    return rows;
}

// Puts back the shared shell and controller settings that the rows' own resets do not set, so the
// result of one row does not depend on which ran before it.
void beforeEachOpening() {
    shell().SolutionMethodIndex = 0;
    shell().SolutionMethodFraction = 1.0 / 50.0;
    Controller1().ControllerType = 0;
    Controller2().ControllerType = 0;
}

// Resetting an empty pointer does nothing, so this can run after the rows that have no schedule
// dialog too.
void afterEachOpening() { scheduleRun().dlg.reset(); }

// Range leaves out its end value, so the parameters run from 0 to size - 1, and a row added to the
// table becomes a test with no change here. The table is built while tests are being registered,
// before any of them runs.
INSTANTIATE_TEST_SUITE_P(Designers, DialogContract, ::testing::Range<std::size_t>(0, dialogOpeners().size()),
                         openerName);

} // namespace corvane::test
