/*
 * Passes a simulation window's file commands on to free functions, asking for the dialog owner at
 * the moment of the call. The object keeps no file state of its own: chosen paths live in shell()
 * and the running process in run().
 */
#include "WindowFiles.h"

#include "Descriptions.h"
#include "FileChoosers.h"
#include "FileTexts.h"
#include "LiveDataWriter.h"
#include "ProgramState.h"
#include "RecentFiles.h"

namespace corvane {

bool WindowFiles::chooseLiveDataFile() { return VexloFunctions::ChooseLiveDataFile(window()); }

void WindowFiles::stopRecording() {
    // The path is cleared first, so from here on AppendLiveDataRow finds no file and stores
    // nothing.
    shell().LiveDataPath = std::string(kNoneSelected);
    VexloDataArchive::EndLiveDataFile();
}

void WindowFiles::writeLiveDataHeader() { FilePreProcessor::WriteLiveDataHeader(host_, window()); }

void WindowFiles::appendLiveDataRow() { VexloDataArchive::AppendLiveDataRow(host_, window()); }

void WindowFiles::clockReset() { VexloDataArchive::ClockReset(); }

void WindowFiles::describeController(int loopSelector) { VexloFunctions::DescribeController(loopSelector, host_); }

// The kind goes over as the raw cell value; DescribeProcessModel rounds it.
void WindowFiles::describeProcessModel() {
    VexloFunctions::DescribeProcessModel(run().ProcessState.element(PS::ProcessKind));
}

FileOutcome WindowFiles::editFile() { return VexloFunctions::EditFile(window()); }

// EditFile takes no path, so the choice travels through FileToEdit, which must be set before the
// call and goes back to NoneSelected whatever the outcome. The list is updated first, even if the
// edit then fails.
FileOutcome WindowFiles::editRecentFile(const std::string& path) {
    RecentFileList::UpdateRecentFiles(path, false);
    ShellState& sh = shell();
    sh.FileToEdit = path;
    const FileOutcome outcome = VexloFunctions::EditFile(window());
    sh.FileToEdit = std::string(kNoneSelected);
    return outcome;
}

std::vector<RecentFileEntry> WindowFiles::recentFiles() { return RecentFileList::GetRecentFiles(); }

std::string WindowFiles::recentFileCount() { return RecentFileList::GetRecentFileCount(); }

void WindowFiles::updateRecentFiles(const std::string& path, bool remove) {
    RecentFileList::UpdateRecentFiles(path, remove);
}

bool WindowFiles::chooseExportFile() { return VexloFunctions::ChooseExportFile(window()); }

ImportChoice WindowFiles::chooseImportFile() { return VexloFunctions::ChooseImportFile(window()); }

} // namespace corvane
