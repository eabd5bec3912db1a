#pragma once
// A test double of a window's file services: a recent-file list of the test's choosing, and a record of what the
// window asks of the services (files opened, edits, pushes onto the recent-file list).
#include "SimulationFiles.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace corvane::test {

// File services that hold a recent-file list of the test's choosing and record what the window asks of them.
class ListFiles : public SimulationFiles {
  public:
    std::vector<RecentFileEntry> list;
    std::string count;
    std::vector<std::string> opened;
    int edits = 0;
    FileOutcome editOutcome = FileOutcome::Done;

    bool chooseLiveDataFile() override { return false; }
    void stopRecording() override {}
    void writeLiveDataHeader() override {}
    void appendLiveDataRow() override {}
    void clockReset() override {}
    void describeController(int) override {}
    void describeProcessModel() override {}
    FileOutcome editFile() override {
        ++edits;
        return editOutcome;
    }
    FileOutcome editRecentFile(const std::string& path) override {
        opened.push_back(path);
        return FileOutcome::Done;
    }
    std::vector<RecentFileEntry> recentFiles() override { return list; }
    std::string recentFileCount() override { return count; }
    // Every push onto (false) or removal from (true) the recent-file list, in order.
    std::vector<std::pair<std::string, bool>> updates;
    void updateRecentFiles(const std::string& path, bool remove) override { updates.emplace_back(path, remove); }
    bool chooseExportFile() override { return false; }
    ImportChoice chooseImportFile() override { return ImportChoice::Cancelled; }

    void set(std::initializer_list<const char*> paths) {
        list.clear();
        int key = 1;
        for (const char* p : paths)
            list.push_back(RecentFileEntry{std::to_string(key++), p});
        count = std::to_string(list.size());
    }
};

} // namespace corvane::test
