#pragma once
// The pieces of a simulation window's file handling that a second view of the run (the 2x2 strip view, which is not
// a SimulationWindow) shows as well: the file-status block of the controller display, the recent-file menu, the
// blanking of the chart's time labels and the routing of a right click to the window's popup.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace corvane {

class SimulationFiles;
namespace plot {
class StripChartData;
}

// lblFile, the toolbar's Save button and the File menu's first item.
struct FileStatusBlock {
    QLabel* label = nullptr;
    QToolButton* saveButton = nullptr;
    QAction* saveItem = nullptr;
};

// Shows whether live data are being recorded. When recording is off and a file was just recorded, that file goes on
// top of the recent-file list and recentChanged runs (the window rebuilds its menu).
void showFileStatus(const FileStatusBlock& b, SimulationFiles& files, const std::function<void()>& recentChanged);

// The recent-file entries of a File menu: a hidden placeholder (index 0), the entries inserted before `spacer`,
// each running onSelect(index) when chosen.
class RecentFileMenu {
  public:
    RecentFileMenu(QMenu* fileMenu, QAction* placeholder, QAction* spacer, std::function<void(int)> onSelect);
    // Rebuilds the entries from the settings the file services read.
    void rebuild(SimulationFiles& files);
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

// Labels of the chart's visible window (from Points - PointsToGraph to the last point) set to `text`.
void blankVisibleLabels(plot::StripChartData& chart, const char* text);

// Sends a right-button release on any watched widget (or a child of a watched tree) to `onRightClick`, and keeps
// it from the parent panels.
class RightClickRouter : public QObject {
  public:
    RightClickRouter(QObject* parent, std::function<void()> onRightClick);
    void watch(QWidget* w);
    // The widget and every child it has now (a chart draws through a child widget, which takes the mouse).
    void watchTree(QWidget* w);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onRightClick_;
};

} // namespace corvane
