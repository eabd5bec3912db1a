// The 2x2 model view's model editing and settings files: the designer round trip on one of the six blocks, with
// the restart at a new operating point, the hand-over of a changed model to the library and the re-initialisation
// at a new integration step; the settings export and import.
#include "procMimo.h"

#include "Controller.h"
#include "CorvMimo.h"
#include "EntryFocus.h"
#include "GeneralFunctions.h"
#include "MimoDAPDialog.h"
#include "MimoModelLayout.h"
#include "PlottingFunctions.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QtText.h"
#include "SettingsExport.h"
#include "SettingsImport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace corvane {

using kit::el;

namespace {

// The model cells whose change restarts the run at a new operating point: the six forms and the start values of
// both loops' PV, CO and D.
bool operatingPointChanged(const MimoModelRecord& a, const MimoModelRecord& b) {
    for (int c = 1; c <= MM::Channels; ++c)
        if (a(MM::FormRow, c) != b(MM::FormRow, c))
            return true;
    for (int row : {MM::Var1StartRow, MM::Var2StartRow})
        for (int c : {MM::PVColumn, MM::COColumn, MM::DColumn})
            if (a(row, c) != b(row, c))
                return true;
    return false;
}

// The cells the designer edits: forms, schedule bases, ranges, the three levels' parameters and the integrator
// flags of the six channels. The library's other cells stay as it returned them.
void copyDesignedCells(MimoModelRecord& to, const MimoModelRecord& from) {
    for (int r = 1; r <= MM::IntegratorRow; ++r)
        for (int c = 1; c <= MM::Channels; ++c)
            to(r, c) = from(r, c);
}

// The designer's tabs run CO1->PV1, CO1->PV2, CO2->PV1, CO2->PV2, D1->PV1, D2->PV2: blocks 1 and 2 swap.
int designerTab(int Index) { return Index == 1 ? 2 : Index == 2 ? 1 : Index; }

} // namespace

void procMimo::showStartTexts(const MimoModelRecord& m) {
    auto text = [&m](int row, int column) { return qs(GeneralFunctions::FormatByMagnitude(m(row, column))); };
    const std::pair<const char*, QString> texts[] = {
        {"txtU1", text(MM::Var1StartRow, MM::COColumn)},   {"lblY1", text(MM::Var1StartRow, MM::PVColumn)},
        {"txtDist1", text(MM::Var1StartRow, MM::DColumn)}, {"txtU2", text(MM::Var2StartRow, MM::COColumn)},
        {"lblY2", text(MM::Var2StartRow, MM::PVColumn)},   {"txtDist2", text(MM::Var2StartRow, MM::DColumn)}};
    // This view first, then the strip-chart view's controls of the same names.
    for (QWidget* view : {static_cast<QWidget*>(this), launcher().existing(ModuleId::MimoStrip)}) {
        if (!view)
            continue;
        for (const auto& [name, t] : texts) {
            const QString n = QString::fromLatin1(name);
            if (auto* e = view->findChild<QLineEdit*>(n))
                platform::rewriteBox(*e, t);
            else if (auto* l = view->findChild<QLabel*>(n))
                l->setText(t);
        }
    }
}

void procMimo::fillTrendBackwards() {
    const TrendChannels c = constants().prefillChannels();
    double t = el(PS::SimTime);
    for (int i = 0; i < kPrefillRecords; ++i) {
        t -= kPrefillSpacing;
        recordTrend(t, c);
    }
    el(PS::SimTime) = t;
}

void procMimo::Process_Click(int Index) {
    if (Index < 0 || Index >= MM::Channels)
        return;
    setCursor(Qt::WaitCursor);
    withTimerHeld([this, Index] {
        ControllersState& cs = controllers();
        // The designer edits the model in force, or the imported one while an import waits.
        MimoModelRecord W("MimoModel");
        GETMIMO(W.data());
        copyDesignedCells(W, cs.ImportPending ? cs.Imported.ImportedModel : CurrentMimoModel_);
        MimoDAPDialog::Constructor(W, Index);
        MimoDAPDialog& dlg = MimoDAPDialog::form();
        dlg.SSTab1()->setCurrentIndex(designerTab(Index));
        unsetCursor();
        showOverHost(dlg);
        setCursor(Qt::WaitCursor);
        MimoDAPDialog::GetSettings(W);
        const bool accepted = MimoDAPDialog::state().DoneClicked;
        const bool imported = settleImport(accepted, [&] { copyDesignedCells(W, CurrentMimoModel_); });

        const double co1 = W(MM::Var1StartRow, MM::COColumn), pv1 = W(MM::Var1StartRow, MM::PVColumn);
        const double co2 = W(MM::Var2StartRow, MM::COColumn), pv2 = W(MM::Var2StartRow, MM::PVColumn);
        const double d1 = W(MM::Var1StartRow, MM::DColumn), d2 = W(MM::Var2StartRow, MM::DColumn);
        auto showStarts = [&] {
            PlottingFunctions::SetUpStripChartMultiLoop(windowRun().chartData(), co1, pv1, co2, pv2);
            blankVisibleLabels(windowRun().chartData(), "");
            showStartTexts(W);
        };
        // Outputs, process variables and disturbances at the start values; the set points too when asked.
        auto atStart = [&](bool setPoints) {
            if (setPoints) {
                el(PS::SetPoint1) = pv1;
                el(PS::SetPoint2) = pv2;
            }
            el(PS::ControllerOutput1) = co1;
            el(PS::ProcessVariable1) = pv1;
            el(PS::ControllerOutput2) = co2;
            el(PS::ProcessVariable2) = pv2;
            el(PS::Disturbance1) = d1;
            el(PS::Disturbance2) = d2;
        };
        // A new operating point or model form: the run restarts at the new start values with the clock at 0.
        if (operatingPointChanged(W, CurrentMimoModel_)) {
            showStarts();
            el(PS::SimTime) = 0.0;
            run().ClockOffset = 0.0;
            simulation().restart();
            files().clockReset();
            // The running loops restart bumplessly at the new operating point; manual loops stay manual.
            atStart(true);
            std::vector<ControllerArray> working(2, ControllerArray("MyController1Array"));
            Controller1().SaveControllerState(working[0]);
            Controller2().SaveControllerState(working[1]);
            restartControllersBumplessly(working);
            atStart(true);
            // Flat history before time 0; the time ends negative, so the next step initialises the model.
            fillTrendBackwards();
        }
        if (!(W == CurrentMimoModel_))
            SETMIMO(W.data());

        // The step of the new model; a changed step re-initialises the model at the start values and keeps the
        // clock.
        const double oldStep = el(PS::IntegrationStep);
        ComputeIntegrationStep();
        const double time = el(PS::SimTime);
        if (el(PS::IntegrationStep) != oldStep) {
            atStart(false);
            showStarts();
            el(PS::SampleTime) = el(PS::IntegrationStep);
            el(PS::SimTime) = 0.0;
            initialiseProcess();
            el(PS::SimTime) = time;
            NextPlotTime() = time;
        }
        // An imported sample time is at least one integration step, as the controller dialogs require.
        if (imported && el(PS::SampleTime) < el(PS::IntegrationStep))
            el(PS::SampleTime) = el(PS::IntegrationStep);
        limitsFromModel(W);
        setUpSliders(W, {el(PS::ControllerOutput1), el(PS::ProcessVariable1), el(PS::ControllerOutput2),
                         el(PS::ProcessVariable2)});
        showEquationPanels();
        cs.StoredMimoModel = CurrentMimoModel_;
        files().describeProcessModel();
        writeLiveDataHeader();
    });
    unsetCursor();
    MimoDAPDialog::unload();
}

void procMimo::Export_Click() {
    exportSettings([this](const std::string& path) {
        double dmcT = runningDMCSampleTime(0);
        // One pair of sample times serves both loops: each is settled once, in the window's own variables.
        return VexloDataArchive::ExportMultiLoopSettings(path, WindowPIDSampleTime, WindowSampledDataSampleTime,
                                                         WindowPIDSampleTime, WindowSampledDataSampleTime, dmcT);
    });
}

void procMimo::Import_Click() {
    importSettings(
        [](const std::string& path, const ImportRecords& base) {
            return FileImportProcess::ImportMultiLoopSettingsFile(path, PK::CustomMimo, base);
        },
        [this] { Process_Click(0); });
}

} // namespace corvane
