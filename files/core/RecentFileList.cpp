#include "RecentFileList.h"

#include "FileTexts.h"

#include <algorithm>
#include <charconv>

namespace corvane::RecentFileList {

namespace {
std::string decimal(long long n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}
} // namespace

std::string failureMessage(const char* lead, const StoreError& e) {
    return std::string(lead) + "\nError #" + decimal(e.number) + ": " + e.description;
}

namespace {
// Reports the failure unless the same failure (number and description, whichever operation met it) was reported
// before for the same state of the store and `repeat` is not set.
void reportFailure(const Reporter& report, const char* lead, const StoreError& err, bool repeat) {
    static std::string reportedState;
    static std::vector<std::string> reported; // the failures reported for reportedState
    if (err.state.empty()) {
        report(failureMessage(lead, err));
        return;
    }
    if (err.state != reportedState) {
        reportedState = err.state;
        reported.clear();
    }
    const std::string failure = failureMessage("", err);
    const bool before = std::find(reported.begin(), reported.end(), failure) != reported.end();
    if (!before)
        reported.push_back(failure);
    if (repeat || !before)
        report(failureMessage(lead, err));
}

// The list as GetRecentFiles gives it; complete is false when the store could not be read to its end. A failure
// reported before for the same state of the store is reported again only when `repeat` is set.
std::vector<RecentFileEntry> readList(RecentFileStore& store, const Reporter& report, bool repeat, bool& complete) {
    const auto reportOnce = [&](const StoreError& err) { reportFailure(report, kCollectFailure, err, repeat); };
    std::vector<RecentFileEntry> entries;
    complete = true;
    if (auto err = store.readEntries(entries)) {
        reportOnce(*err);
        complete = false;
        return entries;
    }
    if (auto err = store.writeCount(decimal(static_cast<long long>(entries.size()))))
        reportOnce(*err);
    return entries;
}
} // namespace

std::vector<RecentFileEntry> GetRecentFiles(RecentFileStore& store, const Reporter& report) {
    bool complete = true;
    return readList(store, report, false, complete);
}

std::string GetRecentFileCount(RecentFileStore& store, const Reporter& report) {
    std::string count;
    if (auto err = store.readCount(count)) {
        reportFailure(report, kCountFailure, *err, false);
        return {};
    }
    return count;
}

std::vector<RecentFileEntry> UpdateRecentFiles(RecentFileStore& store, const Reporter& report, const std::string& path,
                                               bool remove) {
    bool complete = true;
    const std::vector<RecentFileEntry> old = readList(store, report, true, complete);
    // A list that could not be read whole is not rewritten: the new list would lose the entries not read.
    if (!complete)
        return {};

    // The new list is made whole first and then replaces the old one in a single step.
    const std::size_t limit = remove ? kMaxEntries - 1 : kMaxEntries;
    std::vector<std::string> paths;
    if (!remove && !noFile(path))
        paths.push_back(path);
    for (const RecentFileEntry& e : old) {
        if (paths.size() >= limit)
            break;
        if (e.path != path && !noFile(e.path))
            paths.push_back(e.path);
    }
    if (auto err = store.replaceEntries(paths)) {
        report(failureMessage(kUpdateFailure, *err));
        return {};
    }
    return GetRecentFiles(store, report);
}

} // namespace corvane::RecentFileList
