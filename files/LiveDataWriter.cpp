#include "LiveDataWriter.h"

#include "ProgramState.h"
#include "Seams.h"
#include "TextFile.h"

namespace corvane {

std::optional<std::string> FileAppender::append(const std::string& path, std::string_view bytes) {
    if (const int err = textfile::appendWhole(path, bytes))
        return textfile::errorDescription(err);
    return std::nullopt;
}

namespace {
void showWriteFailure(QWidget* window, const std::string& path, const std::string& error) {
    platform::MsgBox(QString::fromStdString(VexloDataArchive::rowFailureMessage(path, error)), platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, QString(), window);
}
} // namespace

namespace FilePreProcessor {
void WriteLiveDataHeader(SimulationFileHost& host, QWidget* window) {
    const std::string path = shell().LiveDataPath;
    FileAppender out;
    if (const auto err = WriteHeader(host, out))
        showWriteFailure(window, path, *err);
}
} // namespace FilePreProcessor

namespace VexloDataArchive {
void AppendLiveDataRow(QWidget* window) {
    FileAppender out;
    const RowResult r = AppendLiveDataRow(out);
    if (r.outcome == RowOutcome::Failed)
        showWriteFailure(window, r.path, r.error);
}
} // namespace VexloDataArchive

} // namespace corvane
