#pragma once
// The base of every simulation window: the window frame of the template (toolbar, strip chart with its axis
// captions and clock bar, schematic desk and board, status bar), its menus and popups, the run (WindowRun: the tick
// engine and the timers), the operator entry boxes, the controller dialog round trip, the load sequence, the
// restarts, live-data recording and the recent-file menu.
//
// A window is data plus hooks: its Constants (values, loops, the toolbar, menu and entry-box tables, the chart
// layout, the profile factory) and the protected virtual steps it overrides. The named handlers (Form_Load,
// cmdController_Click, UpdateControllerDisplay, the restarts, Form_Unload) are non-virtual and run a fixed sequence
// of those steps, so that every path that reaches a handler (button, menu, popup, restart) runs the window's own
// steps.
//
// The tick is the Qt-free SimulationRun (windows/core) driven by Timer1; after it the window refreshes its values
// (UpdateGUI, AnimateDrawing, afterTick) and the next tick is scheduled after the pacing pause. Charts and gauges
// repaint from the display timer, at most 50 times a second.
#include "FileStatus.h"
#include "FormGeometry.h"
#include "Launcher.h"
#include "PlottingFunctions.h"
#include "Resources.h"
#include "SettingsImport.h"
#include "SimulationFiles.h"
#include "SimulationRun.h"
#include "SingleLoopProfile.h"
#include "Twips.h"
#include "WindowLoops.h"
#include "WindowRun.h"
#include "WindowTables.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QAction;
class QDialog;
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
class StripChartData;
} // namespace plot
namespace platform {
class Gauge;
class Ticker;
} // namespace platform

class SimulationWindow : public QMainWindow, public SimulationFileHost {
    Q_OBJECT
  public:
    // How the clock bar shows the time and how the clock is reset.
    enum class ClockForm { MinSec, Plain, Minutes, WholeMinutesOfSeconds };
    enum class ClockReset { BySimTime, ByClockOffset };
    // The room a schematic keeps at either side of its board, so that nothing drawn at the board's edge touches the
    // window's frame (twips).
    static constexpr double kBoardClearance = 90;

    // A value label or box of the display refresh: the element, its pattern, right-aligned to 8 characters or not,
    // and the loop whose alarm limits colour it (-1: none).
    struct ValueRow {
        QString objectName;
        int element = 0;
        const char* pattern = "##0.0";
        bool padded = false;
        int alarmLoop = -1;
    };
    // The second loop's start values and limits of a two-loop window (written at load after the first loop's).
    struct SecondLoopSettings {
        double noiseSpan2 = 0.0;
        double SP1 = 0.0, SP2 = 0.0;
        double CO1Min = 0, CO1Max = 100, CO2Min = 0, CO2Max = 100;
        double LowAlarm2 = 0, HiAlarm2 = 0;
        double SetPoint2Min = 0, SetPoint2Max = 0;
        // D2's limits (globals and elements 42, 43); a process without D2 leaves them as they are.
        bool hasDisturbance2 = false;
        double Dist2Min = 0, Dist2Max = 0;
    };
    // An axis caption of the chart: its centre at fraction x the chart's height (plus the chart's top when
    // fromChartTop) plus offset; a caption never starts above the foot of the one before it.
    struct CaptionRow {
        double fraction = 0.25;
        bool fromChartTop = true;
        double offset = 0.0;
    };

    // The values in which the windows of the template differ.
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
        QString processName;     // the caption and ProcessName when not empty (else from captionResource)
        int iconResource = platform::kProgramIcon;
        int helpContext = 0;
        // The four strip-chart history choices: minutes in the captions and PointsToGraph.
        std::array<int, 4> historyMinutes{15, 30, 80, 250};
        std::array<int, 4> historyPoints{50, 100, 250, 750};
        int initialHistory = 1;
        // The four history items' captions (empty: "Last n mins" from historyMinutes).
        std::array<QString, 4> historyCaptions{};
        // The trend-recorder pre-fill at load: records (time 1 .. n) and their channels (empty: SP1, PV1, CO1, and
        // in channel 7 the present D1 when prefillUsesDisturbance, else prefillV7).
        int prefillRecords = 15000;
        double prefillV7 = 0.0;
        bool prefillUsesDisturbance = false;
        std::function<TrendChannels()> prefillChannels;
        // The time of pre-fill record k (1 .. prefillRecords); empty: k.
        std::function<double(int)> prefillTime;
        SingleLoopFillers fillers;
        // The operating point of the load (PV and SP set after the model's initialisation when setsOperatingPoint).
        bool setsOperatingPoint = false;
        double loadPV = 0, loadSP = 0;
        // "Restart Process Keeping Your Values": PV = SP, CO, D and whether a second model step follows.
        double restartPV = 0, restartCO = 0, restartD = 0;
        bool restartTakesSecondStep = true;
        ModuleId module = ModuleId::GDT;
        // The model step of load, restart and tick (empty: the Process module's).
        std::function<void(ProcessStateRecord&)> modelStep;
        // Two-loop windows: the second loop's values at load (empty: a single-loop window).
        std::optional<SecondLoopSettings> secondLoop;
        // The display refresh's table (empty: the window shows its values itself).
        std::vector<ValueRow> valueRows;
        // The chart's start values CO1, PV1, CO2, PV2 at load and restart (empty: the loops' elements).
        std::optional<std::array<double, 4>> chartStarts;
        // "Restart Process Keeping Your Values" of a two-loop window: the elements written after the first model
        // call (empty: the single-loop restart values below), the boxes and labels shown through FormatByMagnitude
        // (empty: txtU, the PV label and txtDist), the time it leaves and the Dt of the bumpless controller sample
        // (0: the integration step).
        std::vector<std::pair<int, double>> restartValues;
        std::vector<std::pair<QString, int>> restartBoxes;
        double restartTime = 0.01;
        double restartControllerDt = 0.0;
        // An automatic loop's output forcing signal ends when the controller display is updated.
        bool automaticEndsOutputSignal = true;
        // An automatic loop's locked output box leaves the tab order (the gravity tanks only lock it).
        bool lockedOutputLeavesTabOrder = true;
        // The chart's axis captions (empty: the two-caption rule at a quarter and three quarters).
        std::vector<CaptionRow> captionRows;

        // The loops (one or two; the cascade's primary and secondary).
        std::vector<Loop> loops;
        // Two loops that one DMC runs both or neither (loop 1's controller carries it): a loop dialog's DMC takes
        // the other loop into DMC, and a loop that leaves DMC leaves the other in manual mode at its output.
        bool oneDMCForBothLoops = false;
        // The keep flag of the window's stored process model (custom processes), cleared and set again by the
        // defaults restart as the loops' flags are; null: the window keeps no model.
        bool ShellState::*keepModel = nullptr;

        // Timer1's period (ms), the clock's text and reset, the forcing dialog's time unit.
        int timer1Interval = 1;
        ClockForm clockForm = ClockForm::MinSec;
        ClockReset clockReset = ClockReset::BySimTime;
        QString forcingTimeUnit = QStringLiteral("min");
        // Form_Unload sets the process kind to 0 (else leaves it), and the loops' stored arrays to manual (else they
        // keep their type).
        bool unloadClearsKind = true;
        bool unloadSetsLoopsManual = true;
        // Stored arrays that Form_Unload also puts back to manual (besides the loops' own), and a shell flag it
        // clears (null: none).
        std::vector<ControllerArray ControllersState::*> manualAtUnload;
        bool ShellState::*clearedAtUnload = nullptr;
        // Continue's commits in order (empty: each loop's own commit boxes).
        std::vector<CommitRow> continueRows;
        // Continue commits a value typed but not entered (the 2x2 views commit none).
        bool continueCommits = true;
        // The windows of the same process that Form_Unload closes with this one (a second view).
        std::vector<ModuleId> closesWith;

        // The chart: its layout (none: the window has no chart of its own), the share of the width it takes, its
        // top below the toolbar, and the caption panels at its left.
        bool hasChart = true;
        PlottingFunctions::StripLayout chartLayout = PlottingFunctions::StripLayout::SingleLoop;
        double chartWidthShare = 0.5;
        double chartTop = 585 + 216;
        // A schematic wider than the share the chart leaves: the chart gives up width so the board shows whole,
        // kBoardClearance clear of the window's frame (else it gives up no more than that clearance).
        bool chartYieldsToBoard = false;
        // The CO axis caption takes the PV caption's left (else it keeps its own).
        bool captionsShareLeft = false;
        // The single-loop value display: the formats of PV1 and SP1 (the other values are the template's).
        const char* pvFormat = "##0.00";
        const char* spFormat = "##0.00";
        // The tab order by objectName, as the window was designed (a name the window lacks is passed over).
        std::vector<QString> tabOrder;
        // Over a maximized window the plot window opens maximized too (else it is only moved onto this window).
        bool plotMaximized = true;
        int captionPanels = 2;
        // The gap between the upper caption's right edge and the chart (below 0: the chart starts at the
        // caption's width, the captions' own left not counted).
        double chartGap = -1.0;

        // The tables (empty: the single-loop template's own). The factories get the window, whose handlers the
        // rows call.
        std::function<std::vector<ToolbarRow>(SimulationWindow&)> toolbar;
        std::function<std::vector<MenuRow>(SimulationWindow&)> menus;
        // The objectName of the Navigate submenu, which the toolbar's Navigate key pops up.
        QString navigateMenu = QStringLiteral("mnuFile(6)");
        std::function<std::vector<EntryRow>()> entryBoxes;
        // The tick's profile (empty: the single-loop profile on the window's chart and live-data file).
        std::function<SimulationProfile(SimulationWindow&)> profile;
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
    void RestartKeepingValues();
    void RestartWithDefaults();

    // ---- Entry boxes (the rows of the entry table, by objectName) ----
    void entryClick(const QString& box);
    void entryDblClick(const QString& box);
    void entryKeyPress(const QString& box, int& KeyAscii);
    // The same protocol on another view's box of a row's input (a second view of the run, the 2x2 strip view):
    // that box is selected and typed into, and the forcing dialog carries that view's title.
    void entryClick(const QString& row, QLineEdit* box);
    void entryDblClick(const QString& row, QLineEdit* box, const QString& title);
    void entryKeyPress(const QString& row, QLineEdit* box, int& KeyAscii);
    void txtU_Click() { entryClick(QStringLiteral("txtU")); }
    void txtU_DblClick() { entryDblClick(QStringLiteral("txtU")); }
    void txtU_KeyPress(int& KeyAscii) { entryKeyPress(QStringLiteral("txtU"), KeyAscii); }
    void txtDist_Click() { entryClick(QStringLiteral("txtDist")); }
    void txtDist_DblClick() { entryDblClick(QStringLiteral("txtDist")); }
    void txtDist_KeyPress(int& KeyAscii) { entryKeyPress(QStringLiteral("txtDist"), KeyAscii); }
    void txtSetPoint_Click() { entryClick(QStringLiteral("txtSetPoint")); }
    void txtSetPoint_DblClick() { entryDblClick(QStringLiteral("txtSetPoint")); }
    void txtSetPoint_KeyPress(int& KeyAscii) { entryKeyPress(QStringLiteral("txtSetPoint"), KeyAscii); }

    // ---- Controller buttons: loop 0 is loop 1 ----
    void cmdController_Click() { controllerRoundTrip(0); }
    void cmdController2_Click() { controllerRoundTrip(1); }
    void controllerRoundTrip(int loop);
    // The 2x2 DMC design dialog for both loops of a two-loop window (loop 1 carries the DMC; loop 2 follows it
    // after Done only). The sample time comes back on the integration step's grid.
    void cmdDMC_Click();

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
    // Opens a recent file in the editor with the run held (the recent-file pick of this window or a second view).
    void editRecentFile(const QString& path);
    void mnuExit_Click();
    // Navigate > Design Tools over `host` (this window or a second view): both views paused, the design tools at
    // the host's place and state unless they are open already.
    void openDesignTools(QWidget& host);
    // Mouse-button release on the window, the board, the desk or the chart (2: the right button).
    void Form_MouseUp(int Button);
    // Runs a command that opens a dialog or popup with Timer1 held off, then restores it and the run buttons.
    void withTimerHeld(const std::function<void()>& body);

    // ---- SimulationFileHost ----
    void saveControllerState(int loop, ControllerArray& settings) override;
    int controllerType(int loop) override;
    void recordingEnded() override;

    // ---- Window state ----
    double& NextPlotTime() { return run_->simulation().NextPlotTime; }
    bool UnloadRequested = false;
    double WindowPIDSampleTime = 0.0;
    double WindowSampledDataSampleTime = 0.0;

    // ---- Access for the program, the second view and tests ----
    WindowRun& windowRun() { return *run_; }
    platform::Ticker& timer1() { return run_->timer1(); }
    platform::Ticker& refreshTimer() { return run_->refreshTimer(); }
    platform::Ticker& displayTimer() { return run_->displayTimer(); }
    SimulationRun& simulation() { return run_->simulation(); }
    // The window's chart (null for a window without one).
    plot::StripChart& stripChart() { return *StripChart; }
    bool hasChart() const { return StripChart != nullptr; }
    QLineEdit* entryU() const { return entryBox(QStringLiteral("txtU")); }
    QLineEdit* entryDist() const { return entryBox(QStringLiteral("txtDist")); }
    QLineEdit* entrySetPoint() const { return entryBox(QStringLiteral("txtSetPoint")); }
    QLineEdit* entryBox(const QString& objectName) const;
    QToolButton* toolbarButton(int Index) const;
    QAction* menuItem(const QString& objectName) const;
    QMenu* menu(const QString& objectName) const { return menus_.menu(objectName); }
    QLabel* clockLabel() const { return lblClock; }
    QLabel* controllerLabel() const { return lblController; }
    QLabel* fileLabel() const { return lblFile; }
    QAbstractButton* controllerButton(int loop = 0) const;
    const Constants& constants() const { return k_; }
    const std::vector<EntryRow>& entryTable() const { return boxes_; }
    const std::vector<ToolbarRow>& toolbarTable() const { return toolRows_; }
    SimulationFiles& files();
    // Appends a header block to the live-data file; a write that fails ends the recording, shown at once.
    void writeLiveDataHeader();
    // Replaces the file services (tests give a recording double); null restores the window's own.
    void setFiles(std::unique_ptr<SimulationFiles> files);
    // How many times the board was repainted by RefreshTimer (tests).
    int boardRepaints() const { return boardRepaints_; }
    // The subsets the strip chart draws: the set point is left out while the loop is manual.
    bool setPointCurveShown() const { return setPointShown_; }
    // The window over which the dialogs of its commands open and which owns them (a window shown in two views:
    // the active one).
    virtual QWidget* dialogHost() { return this; }

    // The single-loop template's tables (the case-study windows use them as they are).
    static std::vector<ToolbarRow> singleLoopToolbar(SimulationWindow& w);
    static std::vector<MenuRow> singleLoopMenus(SimulationWindow& w);
    // The single-loop menus with the Navigate submenu's one separator between Design Tools and Return to Main
    // Screen (the heat exchanger and pumped tank windows).
    static std::vector<MenuRow> caseStudyMenus(SimulationWindow& w);
    // The case-study menus with the window's own Tasks items and popup twins (a task item holds the run, its popup
    // twin runs inside the hold of the popup that raised it), the separator mnuParameters(12) before the history
    // submenu, and File item 1 reading "&Save Live Data to File".
    static std::vector<MenuRow> caseStudyTaskMenus(SimulationWindow& w, const std::vector<TaskRow>& tasks);
    static std::vector<EntryRow> singleLoopEntryBoxes();
    // Rows every window's menus share: the recent files, their separator and Exit at the foot of the File menu
    // `file`; the Run menu's pause, continue and restart items.
    static void recentFileAndExitRows(std::vector<MenuRow>& rows, SimulationWindow& w, const QString& file);
    static void runMenuRows(std::vector<MenuRow>& rows, SimulationWindow& w);
    // The same rows with the commands of a window that is not a SimulationWindow.
    static void recentFileAndExitRows(std::vector<MenuRow>& rows, std::function<void()> exit, const QString& file);
    static void runMenuRows(std::vector<MenuRow>& rows, const std::function<void(int)>& simulationItem);
    // The clock functions' two items in the menu `clock`; the four strip-chart history items in the submenu `hist`
    // (the second ticked); the Help menu (the single-loop template keeps a separator mnuHelp(1) after its first
    // item, the 2x2 views have none).
    static void clockItemRows(std::vector<MenuRow>& rows, const QString& clock,
                              const std::function<void(int)>& clockItem);
    static void historyItemRows(std::vector<MenuRow>& rows, const QString& hist,
                                const std::function<void(int)>& historyItem);
    static void helpMenuRows(std::vector<MenuRow>& rows, const std::function<void(int)>& helpItem, bool separator);
    // The single-loop template's loop on the given stored array and flags.
    static Loop singleLoop(ControllerArray ControllersState::*stored, bool ShellState::*keepValues,
                           std::function<void()> defaultsInitialiser);

  protected:
    // ---- Form_Load's steps, in this order ----
    // 6-7: common defaults, then this window's run settings (kind, element 1, T, dt, noise, limits).
    virtual void loadRunSettings();
    // 8-9: the model initialises (time 0), then the window's operating point.
    virtual void initialiseProcess();
    // 10-12: every loop's controller in manual mode from its stored array or the program defaults.
    virtual void loadControllers();
    // 13: the forcing signals from the present inputs.
    virtual void setSignalDefaults();
    // 14: the strip chart in the window's layout, twice around the history choice.
    virtual void setUpChart();
    // 15: the recorder ring filled with the initial steady state.
    virtual void prefillTrend();
    // 16-19: time bar, schematic, tool tips, controller display, tab order.
    virtual void arrangeDisplay();
    // 20-26: units, unload flag, the run starts; menus, history captions, the deferred repaint.
    virtual void startRun();

    // The window's model step on the state record (load, restart).
    void stepModel();
    void writeSecondLoopSettings(const SecondLoopSettings& s);

    // ---- Settings files of the custom processes (the window's timer held throughout) ----
    // Export: the file chosen, then `write` given its path ("NoneSelected" when none was chosen); the path is
    // cleared and a failure shown.
    void exportSettings(const std::function<std::optional<std::string>(const std::string& path)>& write);
    // Import: refused with the manual-mode message while any loop is not manual (the run is left paused);
    // otherwise the file chosen and read by `read` on the import records. An accepted file becomes the import
    // records with ImportPending set and goes to `offer` (the process designer); any other shows its message once
    // the run state is restored. The records stay as they were unless the file was accepted.
    void importSettings(
        const std::function<FileImportProcess::ImportResult(const std::string& path, const ImportRecords& base)>& read,
        const std::function<void()>& offer);
    // After the process designer: a pending import that the designer did not accept (its Cancel or close box) is
    // dropped, `restoreModel` putting the model in force back into the working model, and the loops' import flags
    // are cleared; an accepted one is taken over. No import is pending afterwards. True when one was taken over.
    bool settleImport(bool accepted, const std::function<void()>& restoreModel);
    // The import records start from the window's present definitions: a file that leaves a cell out keeps its
    // value. Every import flag is cleared.
    void resetImportRecords();
    // The controller array loop n's design dialog starts from: the running settings, or an accepted import's
    // array and an implemented tuning in the loop's order (each once); a manual array's bias the loop's output;
    // the loop's seed in (10,1).
    ControllerArray designStartArray(int n);
    // The DMC sample time of loop n's running controller.
    double runningDMCSampleTime(int n);
    // Shows a dialog modally, owned by and centred over the dialog host.
    void showOverHost(QDialog& dialog);

    // ---- The controller round trip's hooks ----
    virtual void beforeDesignDialog(int loop, ControllerArray& working) { (void)loop, (void)working; }
    virtual void afterDesignDialog(int loop, ControllerArray& working) { (void)loop, (void)working; }

    // ---- Restart keeping values: the whole sequence (the default: the process part, the display, the chart and
    // the controllers), and its process part (model re-initialised, the restart values written) ----
    virtual void restartKeepingValues();
    virtual void restartProcess();
    // The running loops (those not manual) restart bumplessly from their arrays in working (by loop): one manual
    // sample from the present state, then their own type again.
    void restartControllersBumplessly(std::vector<ControllerArray>& working);
    // The controller's sample time on the integration step's grid: at least one step, else the nearest whole
    // number of steps (halves up).
    static double snapToStep(double T, double dt);
    // The chart data the window shows: its own chart's, or for a window without a chart the run's (which a
    // second view draws).
    plot::StripChartData& shownChartData();

    // ---- The plot window ----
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

    // The start values of the chart's set-up in the order of its layout (at load, and at the keep-values restart
    // when `restart`); the default takes the loops' outputs and process variables.
    virtual std::array<double, 4> stripChartStarts(bool restart) const;
    // The status bar's controller caption (the default: line 1 of loop 1's description).
    virtual QString controllerCaption() const;
    // The status bar never names a controller whose internal model a sample left out: it then says the PID law
    // runs without it, until the model runs again or the controller is loaded anew.
    void showModelState();
    // The two-loop hand-over to the plot window: the recorded run, the window's match of the time span, the
    // two-loop layout, the captions of axes 0, 1, ... (the axes after the last keep the plot's own), this window's
    // history marks; shown modally, then released.
    void handOverTwoLoopPlot(void (*match)(plot::StripChart&), const std::vector<QString>& axisLabels);

    // ---- Tick and layout hooks ----
    // After each tick's display refresh (the flame, a second view following this one).
    virtual void afterTick() {}
    // In the resize, after the desk is placed and before the board is centred in it (a board that follows a
    // picture's height).
    virtual void afterResize() {}
    // The chart's place in the frame (twips, relative to the central area); the default is the template's rule.
    virtual TwRect chartRect(double innerW, double innerH) const;
    // The window's tab order (the default: txtU, txtSetPoint, txtDist, cmdController).
    virtual void setTabOrders();
    // The window's own part of Form_Unload, after the template's.
    virtual void unloadWindow() {}
    // After the controller display (a second view showing the same).
    virtual void afterControllerDisplay() {}
    // The clock's place at a resize (the default: centred under the chart in the time bar).
    virtual void placeClock(const TwRect& chart);
    // The schematic panel's place at a resize (the default: right of the chart, from the toolbar down to the
    // status bar, hidden when the chart leaves no room).
    virtual void placeDesk(const TwRect& chart, double innerW, double innerH);
    // Where the visible parts and lines on the board lie, in its pixels (empty when there are none).
    QRect boardParts() const;
    // The board grows to hold every visible part placed on it.
    void growBoard();
    // The board grows to hold every visible part placed on it and is centred in the schematic panel.
    void placeBoard();
    // The mode-dependent display of the loops (the default: per loop the output box open in manual mode only,
    // an automatic loop's output forcing signal ended, loop 1's output items and set-point curve, then
    // showControllerMode with loop 1's type).
    virtual void showLoopModes();

    // ---- What each window supplies ----
    // Pictures of the board and the controller button (once per load).
    virtual void LoadButtonPictures() {}
    // Places the schematic's items relative to each other (once per load).
    virtual void ArrangeDrawing() {}
    // The mode-dependent part of the schematic for controller type t of loop 0 (single-loop windows) or the whole
    // mode display (a window with more loops reads the other controllers itself).
    virtual void showControllerMode(short t) { (void)t; }
    // The label that shows PV1 (the keep-values restart writes it at once).
    virtual QLabel* pvLabel() const { return nullptr; }
    // Shows the DMC constraint indicator's picture (3800 .. 3807), which the DMC move reports while this window
    // runs. A window without an indicator shows nothing.
    virtual void showConstraintPicture(short pictureId) { (void)pictureId; }

    // ---- Helpers for the derived windows ----
    SchematicBoard* board() const { return picDrawingBoard; }
    // The file-status block of the controller display.
    FileStatusBlock fileStatus() const;
    // The single-loop value refresh: clock, PV (alarm colours), auxiliary value, manipulated flow and the three
    // boxes, in the window's PV and SP formats.
    void showSingleLoopValues(QLabel* pv, QLabel* aux, QLabel* manipulated);
    // The clock in the window's form.
    void showClock();
    // The clock, then the rows of the window's value table in their order, then each row's alarm colours.
    void showValueRows();
    // The mode-dependent parts every single-loop schematic has: the controller's wires, set-point arrow, box and
    // caption shown only in automatic mode; the two feed-forward pictures only for PID with feed forward; the
    // constraint note only for DMC with constraints on.
    struct ModeParts {
        std::vector<QString> wires;
        QWidget* setPointArrow = nullptr;
        QWidget* setPointLabel = nullptr;
        PicturePanel* feedForward = nullptr;
        PicturePanel* feedForward2 = nullptr;
        std::array<int, 2> feedForwardPictures{0, 0};
        PicturePanel* constraint = nullptr;
    };
    void showModeParts(const ModeParts& p, short t);
    // Draws the DMC indicator's picture on the constraint panel (nothing when it already shows it).
    static void drawConstraintPicture(PicturePanel& panel, short pictureId);
    static void setTextIfChanged(QLabel* l, const QString& text);
    static void setTextIfChanged(QLineEdit* e, const QString& text);
    static void setAlarmColours(QLabel* l, bool alarm);
    // The clock text of the case studies: "Time:  m:ss  Min:Sec" from the time in seconds.
    static QString clockText(double seconds);
    // The clock text of the two-loop windows: "Time:  m  Min" from the time in minutes, truncated.
    static QString minutesClockText(double minutes);
    // Right-aligned to 8 characters (blanks in front; a longer text is kept whole).
    static QString padTo8(const QString& s);
    // Gauges the display timer repaints.
    void addGauge(platform::Gauge* g) { gauges_.push_back(g); }
    const Loop& loop(int n) const { return k_.loops[static_cast<std::size_t>(n)]; }
    int loopCount() const { return static_cast<int>(k_.loops.size()); }
    // The chart's set-up and rescale in the window's layout.
    void setUpStripChart(bool restart = false);
    void rescaleStripChart();
    // The controller buttons made by the base on the board (one per loop); the window gives them pictures and places.
    QToolButton* cmdController = nullptr;
    std::vector<QToolButton*> controllerButtons_;
    QLineEdit* txtU = nullptr;
    QLineEdit* txtDist = nullptr;
    QLineEdit* txtSetPoint = nullptr;
    PicturePanel* imgYLabel1 = nullptr;
    PicturePanel* imgYLabel2 = nullptr;
    PicturePanel* imgYLabel3 = nullptr;
    PicturePanel* imgYLabel4 = nullptr;

    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // An accepted import in force: each loop's stored array and its flag for the next design dialog, the advanced
    // settings, the sample times (the window's, element 3, the running controllers' DMC sample time), the set
    // points, the noise spans and the step-response models of the process kind.
    void takeOverImport();
    // After loop n's dialog left its loop at type `type`: the other loop follows it into DMC with W's DMC columns,
    // or leaves DMC for manual mode at its present output (one DMC runs both loops or neither).
    void alignOtherLoop(int n, const ControllerArray& W);
    void buildFrame();
    void buildEntryBoxes();
    EntryRow* row(const QString& objectName);
    EntryRow* rowOf(QObject* box);

    void doEntryClick(EntryRow& e);
    void doEntryDblClick(EntryRow& e);
    void doEntryKeyPress(EntryRow& e, int& KeyAscii);
    // Continue's commit of a typed but not entered value.
    void commitPending(EntryRow& e);
    void commitPending(EntryRow& e, int target, int minElement, int maxElement, const QString& name);
    // After a box's Enter or commit: a taken value ends the input's forcing signal when the box's rule says so; a
    // refused one ends nothing.
    void endSignalIfTaken(const EntryRow& e, bool typedValueTaken);
    // A live-data write failed while `wasRecording`: the recording has ended, and the window shows it as after
    // Stop (status bar, Save key, File's first item).
    void showRecordingEnded(bool wasRecording);
    static int storedElement(const EntryRow& e);
    bool rowLoopManual(const EntryRow& e) const;
    // The forcing signals go to the module that runs the present process kind.
    static void handSignalsOver();
    // Toolbar buttons 10 (Pause) and 11 (Continue) show Timer1's state.
    void syncRunButtons();
    void showRunButtons(bool running);
    void showSetPointCurve(bool on);
    void buildRecentFileMenu();
    // The DMC module reports the status of a load that failed and its constraint picture to the running window:
    // installed at load and activation, removed at unload and destruction.
    void installDMCDisplays();
    void removeDMCDisplays();

    Constants k_;
    WindowRun* run_ = nullptr;
    std::unique_ptr<SimulationFiles> files_;
    platform::Ticker* Timer1 = nullptr;
    platform::Ticker* RefreshTimer = nullptr;
    platform::Ticker* DisplayTimer = nullptr;

    QWidget* central_ = nullptr;
    QWidget* Toolbar1 = nullptr;
    std::vector<ToolbarRow> toolRows_;
    std::vector<QToolButton*> Toolbar1Buttons; // by index; separators null
    plot::StripChart* StripChart = nullptr;
    QFrame* picTimeBar = nullptr;
    QLabel* lblClock = nullptr;
    QFrame* picDrawingDesk = nullptr;
    SchematicBoard* picDrawingBoard = nullptr;
    QFrame* picStatusBar = nullptr;
    QLabel* lblController = nullptr;
    QLabel* lblFile = nullptr;
    std::vector<platform::Gauge*> gauges_;
    RightClickRouter* rightClicks_ = nullptr;

    MenuSet menus_;
    std::unique_ptr<RecentFileMenu> recent_;

    std::vector<EntryRow> boxes_;
    // The value table's controls (found once).
    std::vector<QWidget*> valueControls_;
    bool unloaded_ = false;
    // Why the latest sample left a loop's feed-forward or Smith model out, as the caption says it; empty while the
    // models run.
    QString modelLeftOutWhy_;
    bool setPointShown_ = true;
    int boardRepaints_ = 0;
    bool inRecentBuild_ = false;
};

} // namespace corvane
