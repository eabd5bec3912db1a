#include "LiveDataWriter.h"

#include "ProgramState.h"
#include "Seams.h"
#include "TextFile.h"

#include <sys/stat.h>

namespace corvane {

std::optional<std::string> FileAppender::append(const std::string& path, std::string_view bytes) {
    if (const int err = file_.append(path, bytes))
        return textfile::errorDescription(err);
    return std::nullopt;
}

bool FileAppender::beginsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 || st.st_size == 0;
}

namespace {
// The live-data file's header blocks and rows: one file kept open while it records.
FileAppender& liveDataOut() {
    static FileAppender out;
    return out;
}

// The live-data file the chooser created, until the first write to it has run.
std::string& createdFile() {
    static std::string path;
    return path;
}

// A write to the live-data file has run: a file the chooser created for the recording stays when it succeeded,
// and goes again, still empty, when it failed.
void settleCreatedFile(const std::string& path, bool failed) {
    if (path != createdFile())
        return;
    if (failed)
        textfile::removeIfEmpty(path);
    createdFile().clear();
}

// The recording has ended: the window shows it off, then the failure's message comes up.
void showWriteFailure(SimulationFileHost& host, QWidget* window, const std::string& path, const std::string& error) {
    settleCreatedFile(path, true);
    host.recordingEnded();
    platform::MsgBox(QString::fromStdString(VexloDataArchive::rowFailureMessage(path, error)), platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, QString(), window);
}
} // namespace

namespace FilePreProcessor {
void WriteLiveDataHeader(SimulationFileHost& host, QWidget* window) {
    const std::string path = shell().LiveDataPath;
    if (const auto err = WriteHeader(host, liveDataOut()))
        showWriteFailure(host, window, path, *err);
    else
        settleCreatedFile(path, false);
}
} // namespace FilePreProcessor

namespace VexloDataArchive {
void AppendLiveDataRow(SimulationFileHost& host, QWidget* window) {
    const RowResult r = AppendLiveDataRow(liveDataOut(), &host);
    if (r.outcome == RowOutcome::Failed)
        showWriteFailure(host, window, r.path, r.error);
    else if (r.outcome == RowOutcome::Written)
        settleCreatedFile(r.path, false);
    else if (r.outcome == RowOutcome::NotRecording && liveDataOut().isOpen())
        liveDataOut().close();
}

void EndLiveDataFile() { liveDataOut().close(); }

void liveDataFileCreated(const std::string& path) { createdFile() = path; }

bool LiveDataFileOpen() { return liveDataOut().isOpen(); }
} // namespace VexloDataArchive

} // namespace corvane
