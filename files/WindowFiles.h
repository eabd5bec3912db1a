#pragma once
// The file services of one simulation window: its dialogs open over the window (or the view the command came from),
// its controllers are asked through the window's host.
#include "SimulationFiles.h"

#include <functional>

class QWidget;

namespace corvane {

class WindowFiles final : public SimulationFiles {
  public:
    WindowFiles(QWidget* window, SimulationFileHost& host) : owner_([window] { return window; }), host_(host) {}
    // The dialogs' owner is asked for each command.
    WindowFiles(std::function<QWidget*()> owner, SimulationFileHost& host) : owner_(std::move(owner)), host_(host) {}

    bool chooseLiveDataFile() override;
    void stopRecording() override;
    void writeLiveDataHeader() override;
    void appendLiveDataRow() override;
    void clockReset() override;
    void describeController(int loopSelector) override;
    void describeProcessModel() override;
    FileOutcome editFile() override;
    FileOutcome editRecentFile(const std::string& path) override;
    std::vector<RecentFileEntry> recentFiles() override;
    std::string recentFileCount() override;
    void updateRecentFiles(const std::string& path, bool remove) override;
    bool chooseExportFile() override;
    ImportChoice chooseImportFile() override;

  private:
    QWidget* window() const { return owner_(); }

    std::function<QWidget*()> owner_;
    SimulationFileHost& host_;
};

} // namespace corvane
