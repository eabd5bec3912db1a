#pragma once
// The file services of one simulation window: its dialogs open over the window, its controllers are asked
// through the window's host.
#include "SimulationFiles.h"

class QWidget;

namespace corvane {

class WindowFiles final : public SimulationFiles {
  public:
    WindowFiles(QWidget* window, SimulationFileHost& host) : window_(window), host_(host) {}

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
    QWidget* window_;
    SimulationFileHost& host_;
};

} // namespace corvane
