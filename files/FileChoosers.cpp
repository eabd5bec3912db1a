#include "FileChoosers.h"

#include "FileTexts.h"
#include "FormGeometry.h"
#include "LiveDataWriter.h"
#include "ProgramState.h"
#include "RecentFiles.h"
#include "Seams.h"
#include "SettingsExport.h"
#include "frmEditor.h"
#include "popSave.h"

#include <QFile>
#include <QFileInfo>

namespace corvane::VexloFunctions {

namespace {

std::string toPath(const QString& s) { return s.toStdString(); }

// Opens the file and closes it again: for output (WriteOnly | Truncate) a new file exists empty and an existing
// one is emptied; for appending (WriteOnly | Append) the file is only checked for writing. Empty on success,
// else the failure's description.
QString openAndClose(const QString& path, QIODevice::OpenMode mode) {
    QFile f(path);
    if (!f.open(mode))
        return f.errorString();
    f.close();
    return QString();
}

QString createEmpty(const QString& path) { return openAndClose(path, QIODevice::WriteOnly | QIODevice::Truncate); }

void showDriveWarning(QWidget* window, const QString& description) {
    platform::MsgBox(description + QStringLiteral("\nCannot save on the drive you have selected \nMake sure the drive "
                                                  "is available before saving."),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), window);
}

} // namespace

QString editFileFilter() { return QStringLiteral("Data Files (*.txt *.dat *.csv);;All Files (*)"); }
QString dataFileFilter() { return QStringLiteral("Data Files (*.txt *.dat);;All Files (*)"); }

QString chooseSavePath(QWidget* parent, const QString& title, const QString& filter, const QString& extension,
                       const QString& startPath) {
    QString path = platform::ChooseSaveFile(parent, title, filter, startPath);
    if (path.isEmpty())
        return path;
    const QFileInfo chosen(path);
    if (chosen.fileName().contains(QLatin1Char('.')))
        return path;
    // The dialog asked about the name as typed; the name with the extension is a different file.
    path += QLatin1Char('.') + extension;
    if (QFileInfo::exists(path)) {
        const auto answer = platform::MsgBox(
            QFileInfo(path).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, title, parent);
        if (answer != platform::MsgResult::Yes)
            return QString();
    }
    return path;
}

bool ChooseLiveDataFile(QWidget* window) {
    ShellState& sh = shell();
    if (!noFile(sh.LiveDataPath)) {
        sh.LiveDataPath = std::string(kNoneSelected);
        VexloDataArchive::EndLiveDataFile();
        return false;
    }
    const QString path =
        chooseSavePath(window, QStringLiteral("Save Live Data to File"), dataFileFilter(), QStringLiteral("dat"));
    if (path.isEmpty())
        return false;
    sh.LiveDataPath = toPath(path);
    sh.FileToEdit = sh.LiveDataPath;
    sh.LiveDataFileTitle = toPath(QFileInfo(path).fileName());
    const bool existed = QFileInfo::exists(path);
    const QString failure = createEmpty(path);
    if (!failure.isEmpty()) {
        // The file to edit and the title keep the failed name; recording stays off.
        sh.LiveDataPath = std::string(kNoneSelected);
        showDriveWarning(window, failure);
        return false;
    }
    // A file created here goes again when the recording's start fails with nothing written to it.
    VexloDataArchive::liveDataFileCreated(existed ? std::string() : sh.LiveDataPath);
    popSave dlg(window);
    dlg.Form_Load();
    form::centreOverOwner(dlg, window);
    platform::ShowModal(dlg);
    return true;
}

bool ChooseExportFile(QWidget* window) {
    ShellState& sh = shell();
    VexloDataArchive::replaceOnNextExport(std::string());
    if (!noFile(sh.ModelTuningPath)) {
        sh.ModelTuningPath = std::string(kNoneSelected);
        return false;
    }
    const QString path = chooseSavePath(window, QStringLiteral("Export Model Parameters and Controller Tunings"),
                                        dataFileFilter(), QStringLiteral("dat"));
    if (path.isEmpty())
        return false;
    sh.ModelTuningPath = toPath(path);
    // A new file is created empty (and removed again when the export fails); an existing one is only checked for
    // writing: the export replaces it whole (replaceOnNextExport), so an export that fails leaves it as it was.
    const bool existed = QFileInfo::exists(path);
    const QString failure = existed ? openAndClose(path, QIODevice::WriteOnly | QIODevice::Append) : createEmpty(path);
    if (!failure.isEmpty()) {
        sh.ModelTuningPath = std::string(kNoneSelected);
        showDriveWarning(window, failure);
        return false;
    }
    VexloDataArchive::replaceOnNextExport(sh.ModelTuningPath, !existed);
    return true;
}

ImportChoice ChooseImportFile(QWidget* window) {
    ShellState& sh = shell();
    if (!noFile(sh.ModelTuningPath))
        return ImportChoice::AlreadySet;
    const QString path = platform::ChooseOpenFile(
        window, QStringLiteral("Import Model Parameters and Controller Tunings"), dataFileFilter());
    if (path.isEmpty())
        return ImportChoice::Cancelled;
    sh.ModelTuningPath = toPath(path);
    return ImportChoice::Chosen;
}

FileOutcome EditFile(QWidget* window) {
    ShellState& sh = shell();
    if (noFile(sh.FileToEdit)) {
        const QString path = platform::ChooseOpenFile(window, QStringLiteral("Edit File"), editFileFilter());
        if (path.isEmpty()) {
            // Cancelled: nothing to open and nothing to list.
            sh.FileToEdit = std::string(kNoneSelected);
            return FileOutcome::Cancelled;
        }
        sh.FileToEdit = toPath(path);
    }
    sh.EditorFilePath = sh.FileToEdit;
    int failure = 0;
    {
        frmEditor editor(window);
        failure = editor.Form_Load();
        // A load that failed has been reported; the window is not shown then.
        if (failure == 0)
            platform::ShowModal(editor);
    }
    RecentFileList::UpdateRecentFiles(sh.FileToEdit, failure == frmEditor::kNotFound);
    sh.FileToEdit = std::string(kNoneSelected);
    return failure == 0 ? FileOutcome::Done : FileOutcome::Failed;
}

} // namespace corvane::VexloFunctions
