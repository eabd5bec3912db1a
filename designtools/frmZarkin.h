#pragma once
// The design-tools window "Design Tools": opens and labels a measured data file, chooses the model form to fit,
// shows the equation of that model, the progress of a fit, the fitted parameters and the controller tunings,
// and routes every command of the workbench. One instance, created and loaded by the launcher; closing it
// unloads and discards it, so the next opening loads a fresh window.
//
// The records it works on live in designTools() (the model code, the design data, the stored fits); the
// fitting library is reached through corvTools(); the labelling window through labelDataWindow().
#include "FitSequence.h"
#include "FormGeometry.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace corvane {

namespace platform {
class Ticker;
}

class Launcher;
class PicturePanel;
class RecentFileMenu;

// What the design tools need of the labelling window: fill its grid from RawData, show it modally over the
// design-tools window at the given outer rectangle and state, and tell whether its data or labels changed.
struct LabelDataWindow {
    std::function<void()> LoadRawDataToGrid;
    std::function<void(QWidget& owner, const TwRect& outerTw, FormState state)> showModal;
    std::function<bool()> SomethingChanged;
    bool available() const { return LoadRawDataToGrid && showModal && SomethingChanged; }
};
// The labelling window the design tools open: frmLabelData unless a test put another in its place.
LabelDataWindow& labelDataWindow();
LabelDataWindow defaultLabelDataWindow();

// What the design tools need of the graphical fit window of the two integrating forms fitted by hand: show it
// modally over the design-tools window (viewPlot false: to fit, true: to view the accepted fit), and recompute
// its model curve and statistics from an integrator gain, a steady CO and a dead time while it is closed. Empty
// until that window is built; the codes it serves cannot be chosen before.
struct GraphicalFitWindow {
    std::function<void(QWidget& owner, bool viewPlot)> show;
    std::function<void(double KpStarIn, double UssIn, double DeadTimeIn)> CalcFOIntModel;
    bool available() const { return show && CalcFOIntModel; }
};
GraphicalFitWindow& graphicalFitWindow();

class frmZarkin : public QMainWindow {
    Q_OBJECT
  public:
    frmZarkin();
    ~frmZarkin() override;

    // ---- Public window-level values ----
    bool bLabelDataCanOpen = false;
    bool bOpenFileFails = false;
    bool SteadyState = true;

    // ---- Life cycle ----
    void Form_Load();
    void Form_Resize();
    // Rebuilds the recent-file items of the File menu.
    void Form_Activate();
    void Form_QueryUnload();
    void Form_Unload();
    // Exit, "&Return to Main Screen": unloads the window and releases it.
    void unloadMe();
    bool isUnloaded() const { return unloaded_; }

    // ---- Window state and commands ----
    void UpdateFormAppearance();
    void AddToRecentFiles(const std::string& path, bool remove);
    void SetTabOrder();
    void SaveModelFit();
    void ShowNavigateMenu();
    void Toolbar1_ButtonClick(const QString& key);
    void mnuFileItem_Click(int Index);
    void mnuNavigate_Click(int Index);
    void mnuSelectRecentFile_Click(int Index);
    void mnuFileExit_Click();
    void mnuTask_Click(int Index);
    // 0 the help contents, 1 the acknowledgement, 2 the more-information tab of the about box.
    void mnuHelpItem_Click(int Index);
    // 0 the toolbar's Help, 1 the tuning panel's "?" button.
    void cmdHelp_Click(int Index);

    // ---- Data file opening and labelling ----
    void cmdOpen_Click();
    void SelectDataFile();
    void LaunchLabelData();
    void LabelDataSet();

    // ---- Model choice ----
    void SelectModel();
    void ApplyModelChoice(int Index);
    void SetPicEquation(int Index);
    void cmbModel_Change();
    void cmbModel_Click();
    void cmdSymbols_Click();
    // The stored fit of the current model: parameter grid, curves and statistics, FitParams.
    void DisplayFitResults();
    // The two-minima list's choice.
    void cmbSelectMinima_Click();
    // The plot of the data and the shown fit, and what the user chose in it.
    void cmdPlot_Click();

    // ---- The fit ----
    // Start Fitting / Stop Fitting.
    void StartStopFitting();
    // One tick of the fit timer.
    void Timer1_Timer();
    void ComputeInitialGuesses(double& Pass);
    void ShowFitProgress();
    // The end of a least-squares fit: conversion, storage, display, warnings and the plot.
    void FinishFit();
    // True from a started fit until its end gives the Start Fitting caption back.
    bool fitRunning() const { return fitRunning_; }
    platform::Ticker& fitTimer() const { return *Timer1; }
    const FitSequence& fitSequence() const { return *fit_; }
    // The clock and time budget of a tick (the steady clock and 8 ms unless a test sets others), and whether the
    // initial guesses run in the background (they do unless a test that counts ticks has them run in the click
    // and in the tick that ends pass 1).
    void setFitClock(FitSequence::Clock clock, std::chrono::nanoseconds budget, bool backgroundGuesses = false);
    // False for a command whose work is not built yet (its button and items stay disabled).
    static bool commandAvailable(const QString& key);

    // ---- Controller tunings, DMC tuning, the fit report and implementing (frmZarkinTuning.cpp) ----
    // The correlations of the shown fit into TuningTable and the tuning panel; UserTC 0 asks for the recommended
    // closed-loop time constant.
    // The sample time box, where the user specifies it, read whole; a text that is not a number is said so and gives
    // nothing.
    std::optional<double> typedSampleTime();
    void ComputeControllerTunings(double UserTC);
    // A key in the closed-loop time constant box; true when the key is consumed.
    bool txtIMC_TC_KeyPress(int KeyAscii);
    void TuningTab_Click();
    void cmbTimeUnits_Click();
    void cmbSamTUnits_Click();
    void cmbCompSpecSamT_Click();
    void cmdGenerateDMCTuning_Click(int Index);
    void WriteModelFitReport();
    void ImplementParameters();
    // The closed-loop time constants of the standard and the conservative tunings.
    double StandardClosedLoopTC = 0;
    double ConservativeClosedLoopTC = 0;

    // ---- Controls that tests and the other design-tools windows read ----
    QWidget* control(const QString& objectName) const;
    QAction* menuItem(const QString& objectName) const;
    QToolButton* toolbarButton(const QString& key) const;
    QMenu* fileMenu() const { return mnuFile; }
    RecentFileMenu& recentFiles() const { return *recent_; }
    QTabWidget* tuningTab() const { return TuningTab; }
    // The equation picture shown (0 before any).
    int equationPicture() const;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void buildControls();
    void buildToolbar();
    void buildMenus();
    void buildTuningPanel();
    void setUpTuningGrid(QTableWidget* grid);
    // Grid sizes and fixed texts of the load.
    void loadGrids();
    // The equation picture inside its box, as large as the box allows at its proportions.
    void placeEquation();
    void popup(QMenu* menu, const QPoint& globalPos);
    void dispatch(QAction* action);
    QAction* addItem(QMenu* menu, const char* group, int index, const QString& caption);
    // Signals of the tuning panel's controls.
    void connectTuningPanel();
    // The tuning grids' cells from TuningTable.
    void fillTuningGrids();
    // The DMC tab's three lists filled and showing DataTimeUnit, SampleTimeUnit and SpecifySampleTime; filling
    // runs no handler, so it never stores a choice.
    void fillTimeUnitLists();
    // The sample-time box as "Specify Sample Time" (editable, white) or "Compute Sample Time" (locked) shows it.
    void styleSampleTimeBox(bool specify);
    // The path the report's save dialog returned last.
    QString lastReportPath_;
    // The plot window's refit choice (0 when there is no plot window).
    static int refitChoice();
    // The labelled columns into the design data and the library, then InitialPV (Open's step 4).
    void loadLabelledData();
    // Where a window this one opens over it goes: over it when it is maximized, else 400 twips further right and
    // down, at its size.
    TwRect ownedWindowRect() const;
    // The re-read of the data file at Start: false when the file could not be read.
    bool recheckDataFile();
    // The checks before a fit (file, constant columns, time order); each failure switches the timer off first.
    bool fitChecksPass();
    void setStartStopButton(bool running);
    // The commands that call the fitting library or overwrite FitParams, locked while a fit runs.
    void lockFitCommands(bool locked);
    bool commandLocked(const QString& key) const;
    void makeFitSequence();
    // The first pass's guesses are in: the guess panel and the wait cursor go; the fit's state panel shows
    // when they came in on a tick.
    void initialGuessesIn(bool showState);

    bool unloaded_ = false;
    bool inPopup_ = false;
    bool fitRunning_ = false;
    platform::Ticker* Timer1 = nullptr;
    std::unique_ptr<FitSequence> fit_;
    FitSequence::Clock fitClock_;
    bool guessPanelUp_ = false; // the guess panel and wait cursor of a Start are up
    std::chrono::nanoseconds fitBudget_{std::chrono::milliseconds(8)};
    bool backgroundGuesses_ = true;
    QString RecentFileToOpen;
    // The path the open dialog returned, read by SelectDataFile.
    QString chosenPath_;

    QWidget* client_ = nullptr;
    QFrame* Toolbar1 = nullptr;
    std::array<QToolButton*, 9> toolButtons_{};
    QFrame* InitialGuessPanel = nullptr;
    QLabel* lblInitialGuess = nullptr;
    QFrame* InitialGuessSelectionPanel = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cmbSelectMinima = nullptr;
    QFrame* picEquation = nullptr;
    PicturePanel* imgEquation = nullptr;
    QPushButton* cmdSymbols = nullptr;
    QGroupBox* CurrentStatePanel = nullptr;
    QTableWidget* CurrentStateGrid = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QGroupBox* ModelParameterPanel = nullptr;
    QTableWidget* ModelParamGrid = nullptr;
    QFrame* pnlPIDTuning = nullptr;
    QLabel* lblControllerTunings = nullptr;
    QTabWidget* TuningTab = nullptr;
    QTableWidget* PIDTuningGrid = nullptr;
    QTableWidget* PIDTuningGridCons = nullptr;
    QFrame* PanelIMC = nullptr;
    QLineEdit* txtIMC_TC = nullptr;
    std::array<QToolButton*, 2> cmdHelp{}; // index 1 only
    QLabel* TuningWarningLabel = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cmbTimeUnits = nullptr;
    QComboBox* cmbCompSpecSamT = nullptr;
    QComboBox* cmbSamTUnits = nullptr;
    QLineEdit* txtSamT = nullptr;
    std::array<QPushButton*, 2> cmdGenerateDMCTuning{};
    QLabel* lblFileName = nullptr;
    QComboBox* cmbModel = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuNavigate = nullptr;
    QMenu* mnuCaseStudies = nullptr;
    QMenu* mnuTasks = nullptr;
    QMenu* mnuHelpTitle = nullptr;
    std::array<QAction*, 7> mnuFileItem{};
    std::array<QAction*, 7> mnuNavigateItem{};
    std::array<QAction*, 4> mnuTask{}; // 1 to 3
    QAction* spacer = nullptr;
    QAction* mnuFileExit = nullptr;
    std::unique_ptr<RecentFileMenu> recent_;
};

// Registers the design-tools window with the launcher.
void registerDesignTools(Launcher& launcher);

} // namespace corvane
