#pragma once
// Writes the live-data file: every header block and every row is appended and handed to the system at once,
// so a crash loses at most the row being written. A write failure is shown and ends the recording; the
// simulation goes on.
#include "LiveData.h"

class QWidget;

namespace corvane {

// Opens the file for appending, writes and closes it again for every call; nothing stays open between rows, so
// an editor that replaces the file meanwhile does not lose later rows. A write that fails part way (a full disk)
// is taken back: the file ends at the last complete row, and the failure is the system's description of it.
class FileAppender final : public TextAppender {
  public:
    std::optional<std::string> append(const std::string& path, std::string_view bytes) override;
};

namespace FilePreProcessor {
// The header block of the running process kind while recording (one-loop or two-loop form).
void WriteLiveDataHeader(SimulationFileHost& host, QWidget* window);
} // namespace FilePreProcessor

namespace VexloDataArchive {
// After every control sample: a row when one is due.
void AppendLiveDataRow(QWidget* window);
} // namespace VexloDataArchive

} // namespace corvane
