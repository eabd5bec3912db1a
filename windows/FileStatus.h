#pragma once
// The pieces of a simulation window's file handling that a second view of the run (the 2x2 strip view, which is not
// a SimulationWindow) shows as well: the file-status block of the controller display, the recent-file menu, the
// blanking of the chart's time labels and the routing of a right click to the window's popup.
#include "RecentFileMenu.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace corvane {

class SimulationFiles;
struct MenuSet;
namespace plot {
class StripChartData;
}

// The status bar at a window's foot with its two sunken labels: the loops' modes and the file status.
struct StatusBar {
    QFrame* bar = nullptr; // picStatusBar
    QLabel* lblController = nullptr;
    QLabel* lblFile = nullptr;
};
StatusBar makeStatusBar(QWidget* parent);

// lblFile, the toolbar's Save button and the File menu's first item.
struct FileStatusBlock {
    QLabel* label = nullptr;
    QToolButton* saveButton = nullptr;
    QAction* saveItem = nullptr;
};

// Shows whether live data are being recorded: the status bar's file label, the Save key's picture and tip, File's
// first item, alike after a start or Stop by the key or the menu and after a failed write. When recording is off and a
// file was just recorded, that file goes on top of the recent-file list and recentChanged runs (the window rebuilds its
// menu).
void showFileStatus(const FileStatusBlock& b, SimulationFiles& files, const std::function<void()>& recentChanged);

// After the toolbar's Save key has started or stopped recording: while a file is recorded the key offers to stop;
// otherwise it offers to start and the label reads "File Storage:  OFF".
void showSaveKeyTip(const FileStatusBlock& b);

// The recent-file entries of a menu table's File menu, between its placeholder mnuSelectRecentFile(0) and the
// separator `spacer`; null when the table lacks any of the three.
std::unique_ptr<RecentFileMenu> recentFileMenuOf(const MenuSet& menus, std::function<void(int)> onSelect);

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
