/*
 * Joins the recent-file list logic to the stored settings and to the message box. The store
 * converts between standard and Qt strings, passes each call to RecentFileSettings and returns
 * nullopt on success or the translated failure. The RecentFileList functions here build a store
 * per call and hand it, with showFailure as the error callback, to the overloads that take both.
 */
#include "RecentFiles.h"

#include "RecentFileSettings.h"
#include "Seams.h"

namespace corvane {

namespace {
StoreError toStoreError(const RecentFileSettings::Failure& f) {
    return {f.number, f.description.toStdString(), f.state.toStdString()};
}
} // namespace

std::optional<StoreError> SettingsRecentFileStore::readEntries(std::vector<RecentFileEntry>& out) {
    QList<RecentFileSettings::Entry> entries;
    const auto failure = RecentFileSettings::readEntries(entries);
    // Entries are appended before the failure is checked, so those delivered ahead of an error
    // still reach the caller; out is not cleared first.
    for (const auto& e : entries)
        out.push_back({e.key.toStdString(), e.path.toStdString()});
    if (failure)
        return toStoreError(*failure);
    return std::nullopt;
}

std::optional<StoreError> SettingsRecentFileStore::readCount(std::string& out) {
    QString count;
    const auto failure = RecentFileSettings::readCount(count);
    // Overwritten even on failure, so the caller's earlier text does not survive a failed read.
    out = count.toStdString();
    if (failure)
        return toStoreError(*failure);
    return std::nullopt;
}

std::optional<StoreError> SettingsRecentFileStore::writeCount(const std::string& count) {
    if (const auto failure = RecentFileSettings::writeCount(QString::fromStdString(count)))
        return toStoreError(*failure);
    return std::nullopt;
}

// Passes the paths on in the order given, without sorting or dropping duplicates.
std::optional<StoreError> SettingsRecentFileStore::replaceEntries(const std::vector<std::string>& paths) {
    QStringList list;
    for (const std::string& p : paths)
        list << QString::fromStdString(p);
    if (const auto failure = RecentFileSettings::replaceEntries(list))
        return toStoreError(*failure);
    return std::nullopt;
}

namespace RecentFileList {

void showFailure(const std::string& message) {
    platform::MsgBox(QString::fromStdString(message), platform::MsgButtons::OK, platform::MsgIcon::Information);
}

std::vector<RecentFileEntry> GetRecentFiles() {
    SettingsRecentFileStore store;
    return GetRecentFiles(store, showFailure);
}

std::string GetRecentFileCount() {
    SettingsRecentFileStore store;
    return GetRecentFileCount(store, showFailure);
}

// EditFile passes remove as true when the editor could not find the file, and false after any
// other result.
std::vector<RecentFileEntry> UpdateRecentFiles(const std::string& path, bool remove) {
    SettingsRecentFileStore store;
    return UpdateRecentFiles(store, showFailure, path, remove);
}

} // namespace RecentFileList

} // namespace corvane
