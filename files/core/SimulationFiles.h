#pragma once
// The one interface through which a simulation window reaches live-data recording, the controller and model
// descriptions, the text editor and the recent-file list, and the one through which those services ask the
// window about its controllers. The window owns an implementation of SimulationFiles (the program's opens its
// dialogs over the window); tests put a small host in place of a window.
#include "ControllerRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// What the file services need from the window that uses them.
class SimulationFileHost {
  public:
    virtual ~SimulationFileHost() = default;
    // The loop's running settings (loop 1 or 2), as that loop's controller saves them.
    virtual void saveControllerState(int loop, ControllerArray& settings) = 0;
    // The loop's controller type: 0 manual, 1 PID, 2 feed forward or decoupler, 3 Smith predictor, 4 discrete
    // sampled data, 5 DMC.
    virtual int controllerType(int loop) = 0;
    // A write failure has ended the recording and its message comes next: the window shows the recording off
    // first, so the message never stands beside a display that still says it records.
    virtual void recordingEnded() {}
};

// One entry of the recent-file list: its key ("1" the newest) and its path.
struct RecentFileEntry {
    std::string key;
    std::string path;
    bool operator==(const RecentFileEntry&) const = default;
};

// How a file command ended: done, cancelled by the user, or failed with the failure already shown to the user.
// The window decides from it whether the rest of its command runs.
enum class FileOutcome { Done, Cancelled, Failed };

// How choosing the settings file to import ended.
enum class ImportChoice { Chosen, Cancelled, AlreadySet };

// Everything a simulation window asks of the file services.
class SimulationFiles {
  public:
    virtual ~SimulationFiles() = default;

    // File > Save Live Data To File, a toggle: stops a running recording; otherwise chooses and creates a new
    // file and asks for the storage rate. True when a new recording has started (the window then writes the
    // header and, when ResetClockOnSave is set, zeroes its clock and clears the flag).
    virtual bool chooseLiveDataFile() = 0;
    // Ends the recording without a dialog (the window unloads).
    virtual void stopRecording() = 0;
    // Appends a header block of the running process kind to the live-data file; nothing while not recording.
    virtual void writeLiveDataHeader() = 0;
    // Called after every control sample: appends a row when one is due. A write failure is reported and ends
    // the recording; the simulation goes on.
    virtual void appendLiveDataRow() = 0;
    // The window has zeroed its clock: the next control sample stores a row.
    virtual void clockReset() = 0;

    // Rebuilds the description lines of loop 1 (selector 0) or loop 2 (any other selector).
    virtual void describeController(int loopSelector) = 0;
    // Rebuilds the descriptions of the custom-process models of the running process kind.
    virtual void describeProcessModel() = 0;

    // File > Edit File: opens FileToEdit (or a file chosen in a dialog) in the text editor.
    virtual FileOutcome editFile() = 0;
    // A recent-file menu item: puts the path on top of the list and opens it in the editor.
    virtual FileOutcome editRecentFile(const std::string& path) = 0;
    // The recent-file list, newest first, and the stored count ("" when absent).
    virtual std::vector<RecentFileEntry> recentFiles() = 0;
    virtual std::string recentFileCount() = 0;
    virtual void updateRecentFiles(const std::string& path, bool remove) = 0;

    // The custom-process windows' settings file: a toggle that chooses and creates the export file (true when
    // one was chosen), and the choice of the file to import.
    virtual bool chooseExportFile() = 0;
    virtual ImportChoice chooseImportFile() = 0;
};

// Appends bytes to the end of a file (creating it when missing) and hands them to the system before it
// returns. The live-data file is written through it.
class TextAppender {
  public:
    virtual ~TextAppender() = default;
    // Empty on success, else the failure's description.
    virtual std::optional<std::string> append(const std::string& path, std::string_view bytes) = 0;
    // True when an append to the path would begin a file: there is none (the append creates it) or it is empty.
    virtual bool beginsFile(const std::string& path) = 0;
};

} // namespace corvane
