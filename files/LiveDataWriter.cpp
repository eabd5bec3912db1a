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

void showWriteFailure(QWidget* window, const std::string& path, const std::string& error) {
    platform::MsgBox(QString::fromStdString(VexloDataArchive::rowFailureMessage(path, error)), platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, QString(), window);
}
} // namespace

namespace FilePreProcessor {
void WriteLiveDataHeader(SimulationFileHost& host, QWidget* window) {
    const std::string path = shell().LiveDataPath;
    if (const auto err = WriteHeader(host, liveDataOut()))
        showWriteFailure(window, path, *err);
}
} // namespace FilePreProcessor

namespace VexloDataArchive {
void AppendLiveDataRow(SimulationFileHost& host, QWidget* window) {
    const RowResult r = AppendLiveDataRow(liveDataOut(), &host);
    if (r.outcome == RowOutcome::Failed)
        showWriteFailure(window, r.path, r.error);
    else if (r.outcome == RowOutcome::NotRecording && liveDataOut().isOpen())
        liveDataOut().close();
}

void EndLiveDataFile() { liveDataOut().close(); }

bool LiveDataFileOpen() { return liveDataOut().isOpen(); }
} // namespace VexloDataArchive

} // namespace corvane
