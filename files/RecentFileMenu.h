#pragma once
// The recent-file items of a File menu, rebuilt from the recent-file list at every activation of the window
// that shows them (the simulation windows, the 2x2 strip view and the design tools).
#include "SimulationFiles.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace corvane {

// The recent-file entries of a File menu: a hidden placeholder (index 0), the entries inserted before `spacer`,
// each running onSelect(index) when chosen.
class RecentFileMenu {
  public:
    RecentFileMenu(QMenu* fileMenu, QAction* placeholder, QAction* spacer, std::function<void(int)> onSelect);
    // Rebuilds the entries from the settings the file services read.
    void rebuild(SimulationFiles& files);
    // Rebuilds the entries from a list (newest first) and the stored count ("" when absent): entries above the
    // count are removed from the menu, not only hidden; the spacer shows while the count is not 0.
    void rebuild(const std::vector<RecentFileEntry>& list, const std::string& countText);
    int size() const { return static_cast<int>(items_.size()); }
    QAction* item(int index) const { return items_[static_cast<std::size_t>(index)]; }
    // The path of entry `index` (empty when there is none).
    QString path(int index) const;

  private:
    QMenu* menu_;
    QAction* spacer_;
    std::function<void(int)> onSelect_;
    std::vector<QAction*> items_; // index 0 is the placeholder
};

} // namespace corvane
