// The custom processes' settings files in the template: export, import, the hand-over of an import to the
// process designer and its take-over, and the controller array a design dialog starts from.
#include "SimulationWindow.h"

#include "Controller.h"
#include "FormGeometry.h"
#include "ProgramState.h"
#include "QtText.h"
#include "SchematicKit.h"
#include "Seams.h"
#include "SettingsImport.h"
#include "Ticker.h"

#include <QDialog>

namespace corvane {

using kit::el;

void SimulationWindow::exportSettings(const std::function<std::optional<std::string>(const std::string& path)>& write) {
    std::optional<std::string> failure;
    withTimerHeld([this, &write, &failure] {
        ShellState& sh = shell();
        files().chooseExportFile();
        // A cancelled dialog leaves no path: the writer still settles the sample times and writes nothing.
        failure = write(sh.ModelTuningPath);
        sh.ModelTuningPath = "NoneSelected";
    });
    if (failure)
        platform::MsgBox(qs(*failure), platform::MsgButtons::OK, platform::MsgIcon::None);
}

void SimulationWindow::importSettings(
    const std::function<FileImportProcess::ImportResult(const std::string& path, const ImportRecords& base)>& read,
    const std::function<void()>& offer) {
    const bool was = Timer1->isEnabled();
    Timer1->setEnabled(false);
    for (const Loop& l : k_.loops) {
        if (loopManual(l))
            continue;
        platform::MsgBox(qs(FileImportProcess::manualModeText()), platform::MsgButtons::OK,
                         platform::MsgIcon::Exclamation);
        // The run is left paused.
        cmdPause();
        return;
    }
    Timer1->setEnabled(was);
    std::optional<FileImportProcess::ImportResult> refused;
    withTimerHeld([this, &read, &offer, &refused] {
        ShellState& sh = shell();
        ControllersState& cs = controllers();
        if (files().chooseImportFile() == ImportChoice::Cancelled) {
            sh.ModelTuningPath = "NoneSelected";
            return;
        }
        FileImportProcess::ImportResult result = read(sh.ModelTuningPath, cs.Imported);
        sh.ModelTuningPath = "NoneSelected";
        if (result.outcome != FileImportProcess::ImportOutcome::Accepted) {
            refused = std::move(result);
            return;
        }
        // Only the designer's Done puts the file in force.
        cs.Imported = std::move(result.records);
        cs.ImportPending = true;
        offer();
    });
    if (refused) {
        const bool plain = refused->outcome == FileImportProcess::ImportOutcome::Unreadable;
        platform::MsgBox(qs(FileImportProcess::importMessage(*refused, k_.processKind)), platform::MsgButtons::OK,
                         plain ? platform::MsgIcon::None : platform::MsgIcon::Exclamation);
    }
}

bool SimulationWindow::settleImport(bool accepted, const std::function<void()>& restoreModel) {
    ControllersState& cs = controllers();
    // Cancel (or the close box) halted the import: the model in force stays and nothing of the file applies.
    if (cs.ImportErased || (cs.ImportPending && !accepted)) {
        restoreModel();
        cs.ImportErased = cs.ImportPending = false;
        for (const Loop& l : k_.loops)
            if (l.importedPending)
                cs.*(l.importedPending) = false;
    }
    const bool taken = cs.ImportPending;
    if (taken)
        takeOverImport();
    cs.ImportPending = false;
    return taken;
}

void SimulationWindow::takeOverImport() {
    ControllersState& cs = controllers();
    const ImportRecords& im = cs.Imported;
    const ImportedSettingsRecord& s = im.ImportedSettings;
    shell().AdvancedSettings = s.AdvancedSettings;
    el(PS::SampleTime) = s.SampleTime;
    // The file's sample times: the window's two and each running controller's DMC sample time. The imported arrays
    // wait for each loop's next design dialog; the running controllers keep their settings.
    WindowPIDSampleTime = s.PIDSampleTime;
    WindowSampledDataSampleTime = s.SampledDataSampleTime;
    for (int n = 0; n < loopCount(); ++n) {
        const Loop& l = loop(n);
        if (l.importedPending)
            cs.*(l.importedPending) = true;
        cs.*(l.stored) = im.ImportedControllers[static_cast<std::size_t>(l.importIndex)];
        el(l.setPointElement) = n == 0 ? s.SetPoint1 : s.SetPoint2;
        el(l.noiseElement) = n == 0 ? s.Noise1 : s.Noise2;
        ControllerArray running("MyController1Array");
        l.controller().SaveControllerState(running);
        cell(running, CA::DMCSampleTime) = s.DMCSampleTime;
        l.controller().LoadControllerState(running);
    }
    // The step-response models of the file's channels (one per CO and PV pair of the loops).
    for (int i = 1; i <= loopCount(); ++i)
        for (int j = 1; j <= loopCount(); ++j)
            for (int p = 1; p <= DMCP::IntegrationStep; ++p)
                cs.DMCParam(i, j, p, k_.processKind) = im.ImportedDMCParam(i, j, p);
}

void SimulationWindow::resetImportRecords() {
    ControllersState& cs = controllers();
    cs.ImportPending = false;
    cs.ImportErased = false;
    for (const Loop& l : k_.loops) {
        if (!l.importedPending)
            continue;
        cs.*(l.importedPending) = false;
        cs.Imported.ImportedControllers[static_cast<std::size_t>(l.importIndex)] = cs.*(l.stored);
    }
    for (int i = 1; i <= loopCount(); ++i)
        for (int j = 1; j <= loopCount(); ++j)
            for (int p = 1; p <= DMCP::IntegrationStep; ++p)
                cs.Imported.ImportedDMCParam(i, j, p) = cs.DMCParam(i, j, p, k_.processKind);
    shell().ModelTuningPath = "NoneSelected";
}

ControllerArray SimulationWindow::designStartArray(int n) {
    const Loop& l = loop(n);
    ShellState& sh = shell();
    ControllersState& cs = controllers();
    ControllerArray W("MyController1Array");
    l.controller().SaveControllerState(W);
    auto imported = [&] {
        if (!l.importedPending || !(cs.*(l.importedPending)))
            return;
        W = cs.Imported.ImportedControllers[static_cast<std::size_t>(l.importIndex)];
        cs.*(l.importedPending) = false;
    };
    if (l.importBeforeImplemented)
        imported();
    if (sh.*(l.implementPending)) {
        W = cs.*(l.stored);
        sh.*(l.implementPending) = false;
    }
    if (!l.importBeforeImplemented)
        imported();
    if (cell(W, CA::ControllerType) == CA::Manual)
        cell(W, CA::Bias) = el(l.biasElement);
    return W;
}

double SimulationWindow::runningDMCSampleTime(int n) {
    ControllerArray running("MyController1Array");
    loop(n).controller().SaveControllerState(running);
    return cell(running, CA::DMCSampleTime);
}

void SimulationWindow::showOverHost(QDialog& dialog) {
    QWidget* host = dialogHost();
    form::setOwner(dialog, host); // stays above the host, and the dialogs it opens above it
    const TwRect me = form::presentOuterRectTw(*host);
    const TwRect d = form::outerRectTw(dialog);
    form::setOuterRectTw(dialog, TwRect{me.L + me.W / 2 - d.W / 2, me.T + me.H / 2 - d.H / 2, d.W, d.H});
    platform::ShowModal(dialog);
}

} // namespace corvane
