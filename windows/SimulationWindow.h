#pragma once
// The base of every simulation window: the window frame of the template (toolbar, strip chart with its axis
// captions and clock bar, schematic desk and board, status bar), its menus and popups, the two timers of the run and
// the display timer, the operator entry boxes, the controller dialog round trip, the load sequence, the restarts,
// live-data recording and the recent-file menu. A window derives from it once and supplies its constants, its
// schematic (pictures, gauges, lines and labels on the board, their arrangement) and its display values.
//
// The tick is the Qt-free SimulationRun (windows/core) driven by Timer1; after it the window refreshes its values
// (UpdateGUI, AnimateDrawing) and the next tick is scheduled after the pacing pause. Charts and gauges repaint from
// the display timer, at most 50 times a second.
#include "FormGeometry.h"
#include "Launcher.h"
#include "Resources.h"
#include "SimulationFiles.h"
#include "SimulationRun.h"
#include "SingleLoopProfile.h"
#include "Twips.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace corvane {

class PicturePanel;
class SchematicBoard;
class WindowFiles;

namespace plot {
class StripChart;
}
namespace platform {
class Gauge;
class Ticker;
} // namespace platform

class SimulationWindow : public QMainWindow, public SimulationFileHost {
    Q_OBJECT
  public:
    // The values in which the single-loop windows of the template differ.
    struct Constants {
        int processKind = 0;
        double element1 = 1.0;        // ProcessState element 1 at load
        double sampleTime = 1.0;      // element 3 at load
        double integrationStep = 1.0; // element 4 at load
        double noiseSpan = 0.0;       // element 10 at load
        double LowAlarm1 = 0, HiAlarm1 = 0;
        double SetPoint1Min = 0, SetPoint1Max = 0;
        double Dist1Min = 0, Dist1Max = 0;
        QString DUnit, UUnit, YUnit;
        int captionResource = 0; // string resource of the caption and ProcessName
        int iconResource = platform::kProgramIcon;
        int helpContext = 0;
        // The four strip-chart history choices: minutes in the captions and PointsToGraph.
        std::array<int, 4> historyMinutes{15, 30, 80, 250};
        std::array<int, 4> historyPoints{50, 100, 250, 750};
        int initialHistory = 1;
        // The trend-recorder pre-fill at load: records and the constant of channel 7 (the disturbance channel
        // takes the present D1 when prefillUsesDisturbance).
        int prefillRecords = 15000;
        double prefillV7 = 0.0;
        bool prefillUsesDisturbance = false;
        SingleLoopFillers fillers;
        // The operating point of the load (PV and SP set after the model's initialisation when setsOperatingPoint).
        bool setsOperatingPoint = false;
        double loadPV = 0, loadSP = 0;
        // "Restart Process Keeping Your Values": PV = SP, CO, D and whether a second model step follows.
        double restartPV = 0, restartCO = 0, restartD = 0;
        bool restartTakesSecondStep = true;
        ModuleId module = ModuleId::GDT;
        // The window's stored controller array, keep flag and program-default initialiser.
        std::function<ControllerArray&()> storedController;
        std::function<bool&()> keepValues;
        std::function<void()> defaultsInitialiser;
    };

    explicit SimulationWindow(const Constants& k, QWidget* parent = nullptr);
    ~SimulationWindow() override;

    // ---- Life cycle ----
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Form_QueryUnload();
    void Form_Unload();
    // Unloads the window as every way of closing does (both close handlers), then releases the instance.
    void unloadMe();
    bool isUnloaded() const { return unloaded_; }

    // ---- The run ----
    void Timer1_Timer();
    void RefreshTimer_Timer();
    // Repaints the chart, the gauges and the board when something changed (the display timer runs it).
    void refreshDisplay();

    // ---- Template procedures ----
    void cmdPause();
    void cmdStart();
    void cmdReset();
    void ShowHelp();
    void ChangeHistory();
    void ViewAndPrintPlot();
    void EditLiveDataFile();
    virtual void UpdateGUI() = 0;
    virtual void AnimateDrawing() {}
    void UpdateControllerDisplay();

    // ---- Entry boxes ----
    void txtU_Click();
    void txtU_DblClick();
    void txtU_KeyPress(int& KeyAscii);
    void txtDist_Click();
    void txtDist_DblClick();
    void txtDist_KeyPress(int& KeyAscii);
    void txtSetPoint_Click();
    void txtSetPoint_DblClick();
    void txtSetPoint_KeyPress(int& KeyAscii);

    // ---- Controller button ----
    void cmdController_Click();

    // ---- Commands ----
    void Toolbar1_ButtonClick(int Index);
    void mnuSimulation_Click(int Index);
    void mnuClockFunctions_Click(int Index);
    void mnuParameters_Click(int Index);
    void mnuHistory_Click(int Index);
    void mnuFile_Click(int Index);
    void mnuNavigate_Click(int Index);
    void mnuHelp_Click(int Index);
    void mnuFloating1_Click(int Index);
    void mnuSelectRecentFile_Click(int Index);
    void mnuExit_Click();
    // Mouse-button release on the window, the board, the desk or the chart (2: the right button).
    void Form_MouseUp(int Button);

    // ---- SimulationFileHost ----
    void saveControllerState(int loop, ControllerArray& settings) override;
    int controllerType(int loop) override;

    // ---- Window state ----
    double& NextPlotTime() { return run_.NextPlotTime; }
    bool UnloadRequested = false;
    double WindowPIDSampleTime = 0.0;
    double WindowSampledDataSampleTime = 0.0;

    // ---- Access for the program and tests ----
    platform::Ticker& timer1() { return *Timer1; }
    platform::Ticker& refreshTimer() { return *RefreshTimer; }
    platform::Ticker& displayTimer() { return *DisplayTimer; }
    SimulationRun& simulation() { return run_; }
    plot::StripChart& stripChart() { return *StripChart; }
    QLineEdit* entryU() const { return txtU; }
    QLineEdit* entryDist() const { return txtDist; }
    QLineEdit* entrySetPoint() const { return txtSetPoint; }
    QToolButton* toolbarButton(int Index) const;
    QAction* menuItem(const QString& objectName) const;
    QLabel* clockLabel() const { return lblClock; }
    QLabel* controllerLabel() const { return lblController; }
    QLabel* fileLabel() const { return lblFile; }
    QAbstractButton* controllerButton() const;
    const Constants& constants() const { return k_; }
    SimulationFiles& files();
    // Replaces the file services (tests give a recording double); null restores the window's own.
    void setFiles(std::unique_ptr<SimulationFiles> files);
    // How many times the board was repainted by RefreshTimer (tests).
    int boardRepaints() const { return boardRepaints_; }
    // The subsets the strip chart draws: the set point is left out while the loop is manual.
    bool setPointCurveShown() const { return setPointShown_; }

  protected:
    // ---- What each window supplies ----
    // Pictures of the board and the controller button (once per load).
    virtual void LoadButtonPictures() {}
    // Places the schematic's items relative to each other (once per load).
    virtual void ArrangeDrawing() {}
    // The mode-dependent part of the schematic: wires, set-point box, labels and their places, feed-forward
    // pictures and the DMC constraint caption, for controller type t.
    virtual void showControllerMode(short t) { (void)t; }
    // The label that shows PV1 (the keep-values restart writes it at once).
    virtual QLabel* pvLabel() const { return nullptr; }
    // Where the plot command opens the plot window: over this window and maximized when this window is, else at
    // its left + 400 and top + 400 twips with its size.
    struct PlotPlacement {
        TwRect outerTw;
        FormState state = FormState::Normal;
    };
    virtual PlotPlacement plotWindowRect() const;
    // The hand-over of the run to the plot window: the single-loop one, which loads, shows and releases it. The
    // two-loop, cascade and furnace windows set the window up, hand over, show and release it themselves.
    virtual void handOverToPlotWindow();
    // Shows the DMC constraint indicator's picture (3800 .. 3807), which the DMC move reports while this window
    // runs. A window without an indicator shows nothing.
    virtual void showConstraintPicture(short pictureId) { (void)pictureId; }

    // ---- Helpers for the derived windows ----
    SchematicBoard* board() const { return picDrawingBoard; }
    // Sets a label's text or an entry box's text only when it changed (the tick refreshes every value).
    static void setTextIfChanged(QLabel* l, const QString& text);
    static void setTextIfChanged(QLineEdit* e, const QString& text);
    // The value label's alarm colours: red with white text beyond the limits, else button face with black.
    static void setAlarmColours(QLabel* l, bool alarm);
    // The clock text of the case studies: "Time:  m:ss  Min:Sec" from the time in seconds.
    static QString clockText(double seconds);
    // Right-aligned to 8 characters (blanks in front; a longer text is kept whole).
    static QString padTo8(const QString& s);
    // Gauges the display timer repaints.
    void addGauge(platform::Gauge* g) { gauges_.push_back(g); }
    // The controller button made by the base on the board; the window gives it its picture and place.
    QToolButton* cmdController = nullptr;
    QLineEdit* txtU = nullptr;
    QLineEdit* txtDist = nullptr;
    QLineEdit* txtSetPoint = nullptr;
    PicturePanel* imgYLabel1 = nullptr;
    PicturePanel* imgYLabel2 = nullptr;

    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // One operator entry box and the rules of its input.
    struct EntryBox {
        QLineEdit* box = nullptr;
        int element = 0;                                // ProcessState element of the input
        std::function<double()> keyMin, keyMax;         // limits of the keystroke protocol
        int commitMinElement = 0, commitMaxElement = 0; // limits of Continue's commit (state array's own)
        int signalRow = 0;
        QString title; // dialog title and range-message name
        std::function<QString()> unit;
        enum class Use { ManualOnly, Both, AutomaticOnly } use = Use::Both;
        bool cancelsOnEnterOnly = false; // the set-point rule
    };

    void buildFrame();
    void buildMenus();
    void buildToolbar();
    void buildEntryBoxes();
    QAction* item(QMenu* menu, const char* group, int index, const QString& caption);
    void dispatch(QAction* a);

    void entryClick(EntryBox& e);
    void entryDblClick(EntryBox& e);
    void entryKeyPress(EntryBox& e, int& KeyAscii);
    // Continue's commit of a typed but not entered value.
    void commitPending(EntryBox& e);
    bool loopManual() const;
    // Toolbar buttons 10 (Pause) and 11 (Continue) show Timer1's state.
    void syncRunButtons();
    // Runs a command that opens a dialog or popup with Timer1 held off, then restores it and the buttons.
    void withTimerHeld(const std::function<void()>& body);
    void restartKeepingValues(ControllerArray& working);
    void restartWithDefaults();
    void blankVisibleLabels(const char* text);
    void showSetPointCurve(bool on);
    void buildRecentFileMenu();
    // The DMC module reports the status of a load that failed and its constraint picture to the running window:
    // installed at load and activation, removed at unload and destruction.
    void installDMCDisplays();
    void removeDMCDisplays();

    Constants k_;
    SimulationRun run_;
    std::unique_ptr<SimulationFiles> files_;

    platform::Ticker* Timer1 = nullptr;
    platform::Ticker* RefreshTimer = nullptr;
    platform::Ticker* DisplayTimer = nullptr;

    QWidget* central_ = nullptr;
    QWidget* Toolbar1 = nullptr;
    std::array<QToolButton*, 15> Toolbar1Buttons{}; // 1 .. 14; separators null
    plot::StripChart* StripChart = nullptr;
    QFrame* picTimeBar = nullptr;
    QLabel* lblClock = nullptr;
    QFrame* picDrawingDesk = nullptr;
    SchematicBoard* picDrawingBoard = nullptr;
    QFrame* picStatusBar = nullptr;
    QLabel* lblController = nullptr;
    QLabel* lblFile = nullptr;
    std::vector<platform::Gauge*> gauges_;

    QMenu* mnuFileTitle = nullptr;
    QMenu* mnuNavigateMenu = nullptr;
    QMenu* mnuSimulationTitle = nullptr;
    QMenu* mnuParametersTitle = nullptr;
    QMenu* mnuHistoryMenu = nullptr;
    QMenu* mnuHelpTitle = nullptr;
    QMenu* mnuClockFunctionsTitle = nullptr;
    QMenu* mnuFloatingMenu = nullptr;
    std::array<QAction*, 7> mnuFile{};
    std::array<QAction*, 7> mnuNavigate{};
    std::array<QAction*, 6> mnuSimulation{};
    std::array<QAction*, 7> mnuParameters{};
    std::array<QAction*, 4> mnuHistory{};
    std::array<QAction*, 2> mnuClockFunctions{};
    std::array<QAction*, 4> mnuHelp{};
    std::array<QAction*, 10> mnuFloating1{};
    std::vector<QAction*> mnuSelectRecentFile; // index 0 is the hidden placeholder
    QAction* spacer = nullptr;
    QAction* mnuExit = nullptr;

    EntryBox boxU_, boxDist_, boxSP_;
    bool unloaded_ = false;
    bool setPointShown_ = true;
    bool boardDirty_ = false;
    int boardRepaints_ = 0;
    bool inRecentBuild_ = false;
};

} // namespace corvane
