#pragma once
// The list of recently used files, kept in the per-user settings store: section "Recent Files" with the keys
// "1" (the newest) to "5", and section "File Count" with the key "Count". The store itself is behind
// RecentFileStore; failures of the store are reported through a reporter (the program shows a message box)
// and never reach the caller.
#include "SimulationFiles.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct StoreError {
    int number = 0;
    std::string description;
    // The state of the store the failure met (for a file: its path, size and time); empty when not known.
    std::string state;
};

class RecentFileStore {
  public:
    virtual ~RecentFileStore() = default;
    // The entries of "Recent Files" in the order of their keys; what was read before a failure stays in out.
    virtual std::optional<StoreError> readEntries(std::vector<RecentFileEntry>& out) = 0;
    // "File Count"/"Count"; the empty text when it is absent.
    virtual std::optional<StoreError> readCount(std::string& out) = 0;
    virtual std::optional<StoreError> writeCount(const std::string& count) = 0;
    // Replaces every entry with the paths under the keys "1", "2", ... in one step: after a failure the
    // former entries are still in place.
    virtual std::optional<StoreError> replaceEntries(const std::vector<std::string>& paths) = 0;
};

namespace RecentFileList {

using Reporter = std::function<void(const std::string& message)>;

// At most this many entries after an addition, one fewer after a removal.
inline constexpr int kMaxEntries = 5;

// Every entry (newest first), or none; also rewrites the stored count to match.
// A failure is reported once while the store stays as it is: a menu rebuilt at every activation of its window
// reports a damaged store once, not at every rebuild.
std::vector<RecentFileEntry> GetRecentFiles(RecentFileStore& store, const Reporter& report);
// The stored count as text, empty when absent; a failure is reported as GetRecentFiles reports it.
std::string GetRecentFileCount(RecentFileStore& store, const Reporter& report);
// Puts the path on top of the list (remove false) or takes it out (remove true). The other entries keep
// their order; the path itself, empty entries and "NoneSelected" are dropped, and so is an empty or
// "NoneSelected" path. Every failure is reported, as the user asked for a change. Returns the new list (empty after a
// failure, which leaves the old list in place; a list that cannot be read is not rewritten).
std::vector<RecentFileEntry> UpdateRecentFiles(RecentFileStore& store, const Reporter& report, const std::string& path,
                                               bool remove);

// The messages of the three operations (the failure's number and description follow).
std::string failureMessage(const char* lead, const StoreError& e);
inline constexpr const char* kCollectFailure = "Cannot collect the list of recent files from the registry due to";
inline constexpr const char* kCountFailure = "Cannot retrieve the number of recent files in the registry due to";
inline constexpr const char* kUpdateFailure = "Cannot manage recent file list in the registry due to";

} // namespace RecentFileList
} // namespace corvane
