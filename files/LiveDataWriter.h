#pragma once
// Writes the live-data file: every header block and every row is appended and handed to the system at once,
// so a crash loses at most the row being written. A write failure is shown and ends the recording; the
// simulation goes on.
#include "LiveData.h"
#include "TextFile.h"

class QWidget;

namespace corvane {

// Appends to a file kept open from one call to the next (opened again for another path). Each call looks the
// path up first, so an editor that replaces the file meanwhile does not lose later rows: they go to the new file.
// A write that fails part way (a full disk) is taken back: the file ends at the last complete row, the failure is
// the system's description of it, and the file is closed.
class FileAppender final : public TextAppender {
  public:
    std::optional<std::string> append(const std::string& path, std::string_view bytes) override;
    bool beginsFile(const std::string& path) override;
    // Closes the file kept open.
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }

  private:
    textfile::AppendFile file_;
};

namespace FilePreProcessor {
// The header block of the running process kind while recording (one-loop or two-loop form).
void WriteLiveDataHeader(SimulationFileHost& host, QWidget* window);
} // namespace FilePreProcessor

namespace VexloDataArchive {
// After every control sample: a row when one is due (after a header block when the file must be created again).
// The file stays open while it records and is closed at the first sample after the recording stopped (or by
// EndLiveDataFile).
void AppendLiveDataRow(SimulationFileHost& host, QWidget* window);
// Closes the live-data file kept open (the recording stopped).
void EndLiveDataFile();
// The chooser has just created this live-data file empty ("": the file existed). Should the recording's first
// write fail, the file, still empty, is removed again; the first write that succeeds keeps it.
void liveDataFileCreated(const std::string& path);
// The live-data file is open (tests).
bool LiveDataFileOpen();
} // namespace VexloDataArchive

} // namespace corvane
