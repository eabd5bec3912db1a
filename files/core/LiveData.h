#pragma once
// The live-data file: a header block (process, custom models, controllers, column headings) whenever the
// recording starts or the setting it describes changes, and one row of right-aligned numbers per stored
// control sample. The texts are built here; the bytes go to the file through a TextAppender.
#include "SimulationFiles.h"

#include <string>

namespace corvane {

namespace FilePreProcessor {

// Header block of a one-loop process (kinds 1-4 and 7): process name, the model section of kind 7, the
// loop-1 controller section, the two heading lines.
std::string liveDataHeaderText(SimulationFileHost& host);
// Header block of a two-loop process (kinds 5, 6, 8, 9 and 10): process name, the model section of kind 8,
// the controller sections of both loops (loop 1 only in the furnace), the heading lines of the kind.
std::string twoLoopLiveDataHeaderText(SimulationFileHost& host);

// Appends the header block of the running kind (the two-loop form for kinds 5, 6, 8, 9 and 10) while a file
// is being recorded. Empty on success or when not recording; otherwise the failure's description, and the
// recording has stopped.
std::optional<std::string> WriteHeader(SimulationFileHost& host, TextAppender& out);

} // namespace FilePreProcessor

namespace VexloDataArchive {

// Texts of the model section (kinds 7 and 8) and of one loop's controller section, as the header holds them.
std::string modelSectionText();
std::string controllerSectionText(int loop, SimulationFileHost& host);

// The row of the running process kind for the present state, ended by CR LF.
std::string liveDataRowText();

enum class RowOutcome { NotRecording, NotDue, Written, Failed };
struct RowResult {
    RowOutcome outcome = RowOutcome::NotRecording;
    std::string path;  // the file written or that failed
    std::string error; // the failure's description
};

// Called after every control sample. A row is due while a file is being recorded and the clock (time less
// ClockOffset) is past NextStoreTime. After a row NextStoreTime moves on by StorageRate sample times; when it
// would still not be ahead of the clock (a file chosen late in a run) it is set StorageRate samples ahead of
// the present sample instead, so a late start never writes a burst of catch-up rows. A failure stops the
// recording (LiveDataPath := "NoneSelected") and leaves NextStoreTime as it was. With a host, a row that would begin
// the file (it was removed while recording, and the append creates it again) follows a header block, as at the
// start of a recording.
RowResult AppendLiveDataRow(TextAppender& out, SimulationFileHost* host = nullptr);

// The window zeroed its clock while recording: the next control sample stores a row.
void ClockReset();

// Text of the warning shown when a row cannot be written.
std::string rowFailureMessage(const std::string& path, const std::string& error);

} // namespace VexloDataArchive

} // namespace corvane
