// The design-tools window's data commands: Open (through the dialog or a recent-file item), the choice and
// import of the file, the labelling pass and Label Data.
#include "frmZarkin.h"

#include "DataImportBoxes.h"
#include "DesignDataLoad.h"
#include "FileChoosers.h"
#include "FilePreProcessorImport.h"
#include "Guarded.h"
#include "ProgramState.h"
#include "RecentFiles.h"
#include "Seams.h"

#include <QFileInfo>
#include <utility>

namespace corvane {

void frmZarkin::cmdOpen_Click() {
    DesignToolsState& d = designTools();
    // Every fit is forgotten first, whatever follows.
    d.ForgetAllFits();
    const bool recent = !RecentFileToOpen.isEmpty();
    if (!recent) {
        // A cancelled dialog ends the command here.
        const QString path =
            platform::ChooseOpenFile(this, QStringLiteral("Open Data File"), VexloFunctions::editFileFilter());
        if (path.isEmpty())
            return;
        chosenPath_ = path;
    }
    SelectDataFile();
    if (d.DataFilePath != "NoneSelected")
        RecentFileList::UpdateRecentFiles(d.DataFilePath, false);
    if (bLabelDataCanOpen && !bOpenFileFails) {
        LaunchLabelData();
        loadLabelledData();
    }
    UpdateFormAppearance();
    Form_Activate();
}

void frmZarkin::SelectDataFile() {
    DesignToolsState& d = designTools();
    // What is loaded now stays loaded unless the new file is read: any failure, an exception part way (out of
    // memory) included, puts the path, title, counts and columns back.
    FilePreProcessor::LoadedDataSet before = FilePreProcessor::LoadedDataSet::take();
    const QString chosen = std::exchange(chosenPath_, QString());
    bool read = false;
    platform::Guarded("cmdOpen_Click", [&] {
        if (!RecentFileToOpen.isEmpty()) {
            d.DataFilePath = RecentFileToOpen.toStdString();
            d.DataFileTitle = DesignDataLoad::GetAName(d.DataFilePath);
        } else {
            d.DataFilePath = chosen.toStdString();
            d.DataFileTitle = QFileInfo(chosen).fileName().toStdString();
        }
        read = FilePreProcessor::ImportDataFile(d.DataFilePath, this);
    });
    if (read) {
        if (d.NumDataRows >= DesignDataLoad::kMinRows && d.NumDataCols >= DesignDataLoad::kMinCols) {
            bOpenFileFails = false;
            bLabelDataCanOpen = true;
            return;
        }
        platform::MsgBox(
            QString::fromStdString(DesignDataLoad::tooLittleDataMessage(d.DataFileTitle, d.NumDataRows, d.NumDataCols)),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
        d.DataFilePath = "NoneSelected";
        d.DataFileTitle = "NoneSelected";
        bOpenFileFails = true;
        return;
    }
    // The file could not be read: the previous file stays loaded.
    before.restore();
    bOpenFileFails = true;
}

void frmZarkin::LaunchLabelData() {
    DesignToolsState& d = designTools();
    if (d.DataFilePath == "NoneSelected") {
        platform::MsgBox(QStringLiteral("No data file selected, Please open a data file"),
                         platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation, QString(), this);
        return;
    }
    LabelDataWindow& grid = labelDataWindow();
    if (!grid.available())
        return;
    // A grid that cannot be filled (out of memory) is not shown.
    if (!platform::Guarded("LaunchLabelData", [&grid] { grid.LoadRawDataToGrid(); }))
        return;
    grid.showModal(*this, ownedWindowRect(), form::stateOf(*this));
    if (grid.SomethingChanged()) {
        d.ForgetAllFits();
        DesignDataLoad::LoadLabelledData();
        UpdateFormAppearance();
    }
    Form_Activate();
}

TwRect frmZarkin::ownedWindowRect() const {
    if (form::stateOf(*this) == FormState::Maximized)
        return form::presentOuterRectTw(*this);
    TwRect at = form::outerRectTw(*this);
    at.L += 400;
    at.T += 400;
    return at;
}

void frmZarkin::loadLabelledData() {
    DesignToolsState& d = designTools();
    DesignDataLoad::LoadLabelledData();
    d.InitialPV = d.DesignData(1, 3);
}

void frmZarkin::LabelDataSet() {
    DesignToolsState& d = designTools();
    if (d.DataFilePath != "NoneSelected" && bLabelDataCanOpen) {
        LaunchLabelData();
        d.InitialPV = d.DesignData(1, 3);
        return;
    }
    platform::MsgBox(QStringLiteral("Design Tools cannot label data.\n\nNo valid data file has been selected.\n"
                                    "Please open another data file."),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
}

} // namespace corvane
