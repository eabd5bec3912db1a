#pragma once
// The strip-chart view of the 2x2 custom process: the second window of the running process beside the model view
// procMimo. It shows the block diagram of both loops with their entry boxes, the process's only strip chart (the
// pair's chart data, which the model view's tick feeds), the clock and the status bar. It has no simulation of its
// own: it attaches to the model view's run (one run state for both views), and its controller, DMC, block, clock,
// restart, file and plot commands are the model view's commands. Either view's closing closes both.
#include "FileStatus.h"
#include "MimoViews.h"
#include "SchematicKit.h"
#include "Twips.h"
#include "WindowTables.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace corvane {

class Launcher;
class PicturePanel;
class RecentFileMenu;
class SchematicBoard;
class procMimo;

namespace plot {
class StripChart;
}

// The toolbar's buttons by position (the separators 2, 4, 8, 11 and 14 have none).
namespace StripTool {
constexpr int ClockFunctions = 1, ModelList = 3, Rescale = 5, History = 6, Plot = 7, Save = 9, EditFile = 10,
              Pause = 12, Continue = 13, Navigate = 15, Help = 16;
constexpr int Count = 17; // positions 1 .. 16
} // namespace StripTool

class frmMimoStrip : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmMimoStrip(QWidget* parent = nullptr);
    ~frmMimoStrip() override;

    // ---- Life cycle ----
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Form_QueryUnload();
    void Form_Unload();
    // Closes this view as every way of closing does, which closes the model view too.
    void unloadMe();
    bool isUnloaded() const { return unloaded_; }

    // ---- Operations the model view calls ----
    void cmdPause();
    void cmdStart();
    // Refreshes both views (the finest clock with two decimals here).
    void UpdateGUI();
    // This view's copy of the controller display, for both views.
    void UpdateControllerDisplay();
    // The hand-over to the model view.
    void ToggleDisplay();
    // Ticks the history item of the span the chart shows (the model view's restart sets it back to 100 points).
    void showHistoryMark();

    // ---- Forwarded handlers ----
    void Process_Click(int Index);
    void cmdController1_Click();
    void cmdController2_Click();
    void cmdDMC_Click();
    void mnuClockFunctions_Click(int Index);

    // ---- Commands ----
    void Toolbar1_ButtonClick(int Index);
    void mnuFile_Click(int Index);
    void Export_Click();
    void Import_Click();
    void mnuNavigate_Click(int Index);
    void mnuSimulation_Click(int Index);
    void mnuParameters_Click(int Index);
    void mnuHistory_Click(int Index);
    void mnuHelp_Click(int Index);
    void mnuSelectRecentFile_Click(int Index);
    void mnuExit_Click();
    void ChangeHistory();
    void ViewAndPrintPlot();
    void ShowHelp();
    void EditLiveDataFile();
    // A mouse button released over the free area, the board or the chart (2: the right button).
    void Form_MouseUp(int Button);

    // ---- Entry boxes: the model view's rows on this view's boxes ----
    void entryClick(const QString& box);
    void entryDblClick(const QString& box);
    void entryKeyPress(const QString& box, int& KeyAscii);
    // The forcing dialog's title of a box here.
    static QString signalTitle(const QString& box);

    // ---- Access ----
    procMimo* modelView() const { return mimo_.data(); }
    plot::StripChart& stripChart() { return *StripChart; }
    QToolButton* toolbarButton(int Index) const;
    QAction* menuItem(const QString& objectName) const;
    QMenu* menu(const QString& objectName) const { return menus_.menu(objectName); }
    QLineEdit* entryBox(const QString& objectName) const;
    QLabel* clockLabel() const { return lblClock; }
    QLabel* controllerLabel() const { return lblController; }
    QLabel* fileLabel() const { return lblFile; }
    FileStatusBlock fileStatusBlock() const;
    const mimoviews::ValueControls& valueControls() const { return values_; }
    const RecentFileMenu* recentFiles() const { return recent_.get(); }
    // The diagram's places as the load arranged them (twips on the board).
    const TwRect* planned(const QString& objectName) const { return plan_.find(objectName); }
    SchematicBoard* board() const { return picDrawingBoard; }

    static std::vector<ToolbarRow> toolbarRows(frmMimoStrip& w);
    static std::vector<MenuRow> menuRows(frmMimoStrip& w);

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildFrame();
    void buildDiagram();
    void attach(procMimo& m);
    void showRunButtons(bool running);
    // The model view's run held off around a command that opens a popup or dialog.
    void withRunHeld(const std::function<void()>& body);
    void LoadButtonPictures();
    void ArrangeDrawing();
    void SetTabOrder();

    QPointer<procMimo> mimo_;
    QWidget* central_ = nullptr;
    QWidget* Toolbar1 = nullptr;
    std::vector<ToolbarRow> toolRows_;
    std::vector<QToolButton*> Toolbar1Buttons;
    std::array<PicturePanel*, 4> imgYLabel{};
    plot::StripChart* StripChart = nullptr;
    QFrame* picTimeBar = nullptr;
    QLabel* lblClock = nullptr;
    SchematicBoard* picDrawingBoard = nullptr;
    QFrame* picStatusBar = nullptr;
    QLabel* lblController = nullptr;
    QLabel* lblFile = nullptr;
    RightClickRouter* rightClicks_ = nullptr;
    MenuSet menus_;
    std::unique_ptr<RecentFileMenu> recent_;

    std::map<QString, QLineEdit*> boxes_;
    std::array<QToolButton*, 6> Process{};
    QToolButton* cmdController1 = nullptr;
    QToolButton* cmdController2 = nullptr;
    QToolButton* cmdDMC = nullptr;
    QToolButton* Import = nullptr;
    QToolButton* Export = nullptr;
    kit::TwPlan plan_;
    mimoviews::ValueControls values_;
    bool unloaded_ = false;
    bool inRecentBuild_ = false;
};

// Registers the strip-chart view with the launcher (made by the model view's load, which it then draws for).
void registerMimoStrip(Launcher& launcher);

} // namespace corvane
