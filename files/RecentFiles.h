#pragma once
// The recent-file list on the program's settings store. Failures of the store are shown in a message box
// (information icon) and never reach the caller.
#include "RecentFileList.h"

namespace corvane {

// The list's store on the per-user settings store.
class SettingsRecentFileStore final : public RecentFileStore {
  public:
    std::optional<StoreError> readEntries(std::vector<RecentFileEntry>& out) override;
    std::optional<StoreError> readCount(std::string& out) override;
    std::optional<StoreError> writeCount(const std::string& count) override;
    std::optional<StoreError> replaceEntries(const std::vector<std::string>& paths) override;
};

namespace RecentFileList {
std::vector<RecentFileEntry> GetRecentFiles();
std::string GetRecentFileCount();
std::vector<RecentFileEntry> UpdateRecentFiles(const std::string& path, bool remove);
// Shows a failure of the store.
void showFailure(const std::string& message);
} // namespace RecentFileList

} // namespace corvane
