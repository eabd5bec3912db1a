// The labelling window's file commands: Save As of the grid as a grid data file, and the hand-offs of the data
// to the text editor and to the graphic editor, each followed by a reload of the grid from the re-imported data.
#include "frmLabelData.h"

#include "DataImportBoxes.h"
#include "FileChoosers.h"
#include "FilePreProcessorImport.h"
#include "FileTexts.h"
#include "GeneralFunctions.h"
#include "GridDataFile.h"
#include "LabelGridView.h"
#include "ProgramState.h"
#include "RecentFiles.h"
#include "Seams.h"
#include "TextFile.h"
#include "frmEditor.h"

#include <QFileInfo>
#include <QLineEdit>

namespace corvane {

namespace {

frmLabelData::GraphicEditor& graphicEditor() {
    static frmLabelData::GraphicEditor e = &openGraphicEditor;
    return e;
}

// True when both paths name one file, however spelled (links and "." resolved where the file exists).
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QFileInfo(fa.absoluteFilePath()).absoluteFilePath() == QFileInfo(fb.absoluteFilePath()).absoluteFilePath();
}

QString fromPath(const std::string& p) { return QString::fromStdString(p); }

} // namespace

void frmLabelData::setGraphicEditor(GraphicEditor editor) {
    graphicEditor() = editor ? std::move(editor) : GraphicEditor(&openGraphicEditor);
}

bool frmLabelData::SaveGridAsDataFile() {
    if (editBox_->isVisible()) {
        platform::MsgBox(QStringLiteral("The grid contents cannot be saved while a cell is being edited."),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Cannot Save Grid"),
                         this);
        return false;
    }
    DesignToolsState& d = designTools();
    QString path;
    for (;;) {
        // The dialog offers the data file's own name in its folder.
        path = VexloFunctions::chooseSavePath(this, QStringLiteral("Save Grid Edit Data"),
                                              VexloFunctions::dataFileFilter(), QStringLiteral("dat"),
                                              noFile(d.DataFilePath) ? QString() : fromPath(d.DataFilePath));
        if (path.isEmpty())
            return false; // cancelled: nothing written, nothing changed
        if (noFile(d.DataFilePath) || !sameFile(path, fromPath(d.DataFilePath)))
            break;
        platform::MsgBox(QStringLiteral("The original input file may not be overwritten.\n\n"
                                        "Please choose a different file name."),
                         platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Corvane"), this);
    }
    const GridDataFile::FileText file =
        GridDataFile::write(grid_.captions(), grid_.rows(), [this](int r, int c) { return grid_.cell(r, c); });
    if (const int err = textfile::writeAtomic(path.toStdString(), file.bytes); err != 0) {
        platform::MsgBox(QString::fromStdString(textfile::errorDescription(err)) +
                             QStringLiteral("\nCannot save on the drive you have selected \n"
                                            "Make sure the drive is available before saving."),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
        return false;
    }
    // The saved file becomes the data file once it is read back; one that is not read leaves the data file, its
    // name and its data as they were.
    FilePreProcessor::LoadedDataSet before = FilePreProcessor::LoadedDataSet::take();
    d.DataFilePath = path.toStdString();
    d.DataFileTitle = QFileInfo(path).fileName().toStdString();
    RecentFileList::UpdateRecentFiles(d.DataFilePath, false);
    grid_.dataSaved = true;
    SomethingChanged = true;
    if (!FilePreProcessor::ImportDataFile(d.DataFilePath, this))
        before.restore();
    setCaption();
    if (file.invalidCells >= 1)
        platform::MsgBox(QString::fromStdString(StringProcessor::signedNumber(file.invalidCells)) +
                             QStringLiteral(" invalid cell entries were replaced with the value zero (0) in ") + path +
                             QLatin1Char('.'),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                         QStringLiteral("Invalid Cell Entries"), this);
    return true;
}

void frmLabelData::EditDataFile() {
    ShellState& sh = shell();
    DesignToolsState& d = designTools();
    sh.EditorFilePath = std::string(kNoneSelected);
    frmEditor editor(this);
    editor.Form_Load();
    // Over this window when it is maximized, else 400 twips further right and lower with its size.
    const TwRect here = form::presentOuterRectTw(*this);
    if (form::stateOf(*this) == FormState::Maximized)
        form::setOuterRectTw(editor, here);
    else
        form::setOuterRectTw(editor, TwRect{here.L + 400, here.T + 400, here.W, here.H});
    if (!grid_.dataSaved && saveQuestion())
        SaveGridAsDataFile();
    sh.EditorFilePath = d.DataFilePath;
    // The editor is shown only when the file loaded (a failure has been reported).
    if (EditorDeclaresAndConstants::LoadFileIntoEditor(editor, d.DataFilePath) == 0) {
        platform::ShowModal(editor);
        if (FilePreProcessor::ImportDataFile(d.DataFilePath, this) && (d.NumDataRows < 10 || d.NumDataCols < 3)) {
            auto count = [](int n) { return QString::fromStdString(GeneralFunctions::FormatByMagnitude(n)); };
            platform::MsgBox(QStringLiteral("The File : ") + fromPath(d.DataFileTitle) +
                                 QStringLiteral(" is not a valid data file.\n\n"
                                                "Data File must have at least ten rows and three columns\n"
                                                "of valid data for model fitting.\n\n"
                                                "Number of rows detected    : ") +
                                 count(d.NumDataRows) + QStringLiteral("\nNumber of columns detected : ") +
                                 count(d.NumDataCols) + QStringLiteral("\n\nPlease open another data file."),
                             platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
        }
    }
    SomethingChanged = true;
    LoadEditedDataToGrid();
}

void frmLabelData::EditDataGraphically() {
    // The editor reads the three labelled columns: with one missing it cannot start.
    if (labelsMissingWarning())
        return;
    const std::array<int, 3> cols = grid_.graphicColumns();
    if (!grid_.dataSaved && saveQuestion())
        SaveGridAsDataFile();
    if (!graphicEditor())
        return;
    if (!graphicEditor()(*this, cols[0], cols[2], cols[1]))
        return;
    // The editor put its points into the design tools' data as time, CO and PV columns.
    if (designTools().NumDataRows <= 0 || designTools().NumDataCols <= 0) {
        LoadEditedDataToGrid(); // reports and keeps the grid
        return;
    }
    LoadEditedDataToGrid();
    Form_Load();
    for (int j = 0; j < 3 && j < grid_.cols(); ++j)
        grid_.setHeader(j, labelgrid::Header{std::string(labelgrid::kLabelNames[static_cast<std::size_t>(j)]), true});
    showHeaders();
    Form_Resize();
    SomethingChanged = true;
    RecentFileList::UpdateRecentFiles(designTools().DataFilePath, false);
}

void frmLabelData::mnuFileItem_Click(int Index) {
    switch (Index) {
    case 0:
        SaveGridAsDataFile();
        break;
    case 2:
        EditDataGraphically();
        break;
    case 3:
        EditDataFile();
        break;
    case 5:
        cmdDone_Click();
        break;
    case 6:
        cmdCancel_Click();
        break;
    default:
        break;
    }
}

void frmLabelData::mnuEditData_Click(int Index) {
    if (Index == 0)
        EditDataGraphically();
    else if (Index == 1)
        EditDataFile();
}

} // namespace corvane
