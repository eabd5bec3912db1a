#pragma once
// The program's shared globals, one struct per owner, each reached through an accessor that returns a
// function-local static. Plain data only.
#include "ControllerRecords.h"
#include "Convert.h"
#include "ImportRecords.h"
#include "ProcessStateRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace corvane {

// Program shell: keep and implement-pending flags, execution speed, file paths, entry-error flag.
struct ShellState {
    // Set by the model dialogs' entry protocol whenever it refuses an entry (-1 true, 0 false); never cleared
    // by the protocol itself.
    short InputErrorFlag = 0;

    // Per-window keep flags: a window keeps its stored settings at load when true, else reloads its defaults.
    bool KeepValuesGDT = false;
    bool KeepValuesHeatEx = false;
    bool KeepValuesPumpTank = false;
    bool KeepValuesCSTR = false;
    bool KeepValuesCascade = false;
    bool KeepValuesFurnace = false;
    bool KeepValuesDistillation = false;
    bool KeepValuesFourTanks = false;
    bool KeepControllerDAP = false;
    bool KeepModelDAP = false;
    bool KeepControllerMimo = false;
    bool KeepModelMimo = false;
    // A tuning implemented from the design tools waits for the loop-1 (loop-2) controller dialog.
    bool ImplementPending1 = false;
    bool ImplementPending2 = false;
    // The controller dialog shows its advanced options.
    bool AdvancedSettings = false;
    // File the text editor opens next and path of the live-data file; "NoneSelected" means none chosen.
    std::string FileToEdit;
    std::string LiveDataPath;
    // A live-data row is stored every this many control samples.
    short StorageRate = 0;
    // File name (without folder) of the live-data file, shown by the windows while they record.
    std::string LiveDataFileTitle;
    // Time after which the next live-data row is due; -1 makes the next control sample store one.
    double NextStoreTime = 0.0;
    // Set by the storage-rate dialog; the window that starts the recording zeroes its clock and clears it.
    bool ResetClockOnSave = false;
    // Settings file being exported or imported; "NoneSelected" between exports and imports.
    std::string ModelTuningPath = "NoneSelected";
    // The text editor's file ("NoneSelected": none).
    std::string EditorFilePath = "NoneSelected";
    // The jacketed reactor window loads in cascade mode when true.
    bool CascadeMode = false;
    // True while the design tools were opened from a simulation window rather than from the main window.
    bool DesignToolsActive = false;
    // Simulation speed 1 (slowest) to 5 (no pacing).
    double ExecutionSpeed = 0.0;
    // The model dialogs' solution-method slider: position 0 to 2 and its integration-step fraction.
    short SolutionMethodIndex = 0;
    double SolutionMethodFraction = 0.0;
    // The largest dead time among the models in use, found by the designers' slider before its check.
    double LargestDeadTime = 0.0;
};

// The running simulation.
struct RunState {
    // The state record every window, model, controller and library exchanges (names in PS).
    ProcessStateRecord ProcessState{"ProcessState"};
    // The forcing-signal table (rows and columns in SS).
    SignalTable SignalSettings{"SignalSettings"};
    // Elapsed times of the set-point signals 1 and 2 (SP1, SP2); the DMC law reads them to predict the set point.
    double SPSignalTime1 = 0.0;
    double SPSignalTime2 = 0.0;
    // Simulated time at which the custom processes' clock was last set to zero.
    double ClockOffset = 0.0;
    // Name of the running process: the window's caption, first text line of the live-data and settings files.
    std::string ProcessName;
    // Description lines of the controllers, line k at index k - 1 (line 1 is the controller label's caption):
    // the loop described last, loop 1 and loop 2.
    std::array<std::string, 4> ControllerDescription{};
    std::array<std::string, 4> Controller1Description{};
    std::array<std::string, 4> Controller2Description{};
    // Custom-process models 1..6 at index m - 1: form name and the parameter lines of levels 1..3.
    std::array<std::string, 6> ModelFormDescription{};
    std::array<std::array<std::string, 3>, 6> ModelParameterDescription{};
    // Time units (or integration steps, in some windows) between two strip-chart points; 20 after every
    // strip-chart set-up.
    std::int32_t StripDecimation = 0;
    // Alarm limits, entry limits and unit texts of the running window's loops, written by its load.
    double HiAlarm1 = 0.0, LowAlarm1 = 0.0, HiAlarm2 = 0.0, LowAlarm2 = 0.0;
    double SetPoint1Min = 0.0, SetPoint1Max = 0.0, SetPoint2Min = 0.0, SetPoint2Max = 0.0;
    double Dist1Min = 0.0, Dist1Max = 0.0, Dist2Min = 0.0, Dist2Max = 0.0;
    std::string DUnit, UUnit, YUnit;
    // -1 while the cascade reactor window has the controller dialog open for its inner loop, else 0.
    short EditingSecondaryLoop = 0;
};

// Stored controller arrays, custom-process models and DMC values.
struct ControllersState {
    // Stored controller arrays of every window and loop.
    ControllerArray GDTController{"GDTController"};
    ControllerArray HeatExController{"HeatExController"};
    ControllerArray PumpTankController{"PumpTankController"};
    ControllerArray CSTRController{"CSTRController"};
    ControllerArray CascadePrimaryController{"CascadePrimaryController"};
    ControllerArray CascadeSecondaryController{"CascadeSecondaryController"};
    ControllerArray FurnaceController1{"FurnaceController1"};
    ControllerArray FurnaceController2{"FurnaceController2"};
    ControllerArray DistillationController1{"DistillationController1"};
    ControllerArray DistillationController2{"DistillationController2"};
    ControllerArray FourTanksController1{"FourTanksController1"};
    ControllerArray FourTanksController2{"FourTanksController2"};
    ControllerArray DAPController{"DAPController"};
    ControllerArray MimoController1{"MimoController1"};
    ControllerArray MimoController2{"MimoController2"};
    // The custom processes' models as the user last left them.
    SisoModelRecord StoredSisoModel{"StoredSisoModel"};
    // True while a model read from a settings file waits to be accepted in the process designer.
    bool ImportPending = false;
    // Set by the process designer's Cancel while an import is pending: the window drops the import.
    bool ImportErased = false;
    // The import buffers: a settings file read and validated whole, offered to the process designer.
    ImportRecords Imported;
    // An accepted import's controller array waits for the next opening of the single-loop controller dialog.
    bool ImportedCtrlPending = false;
    // The same for loop 1 and loop 2 of the 2x2 process.
    bool ImportedCtrl1Pending = false;
    bool ImportedCtrl2Pending = false;
    MimoModelRecord StoredMimoModel{"StoredMimoModel"};
    // DMC: step-response models, counts, constraint switch and the four sample histories.
    DMCParamTable DMCParam;
    short DMCNumU = 0;
    short DMCNumY = 0;
    short DMCNumD = 0;
    short DMCConstraintsOn = 0;
    DMCHistoryRecord DMCUHistory{"DMCUHistory"};
    DMCHistoryRecord DMCYHistory{"DMCYHistory"};
    DMCHistoryRecord DMCDHistory{"DMCDHistory"};
    DMCHistoryRecord DMCSPHistory{"DMCSPHistory"};
    // The 2x2 first-order-plus-dead-time model handed from its entry dialog to the DMC tuning rules.
    FOPDTArrayRecord FOPDTArrayMIMO{"FOPDTArrayMIMO"};
    bool MIMOTuningCancelled = false;
};

// Data and results of the design tools.
struct DesignToolsState {
    // Time unit of the design tools' data: 0 seconds, 1 minutes, 2 hours.
    double DataTimeUnit = 0.0;
    // Unit of the DMC sample time the user types and the DMC tuning display shows: 0 seconds, 1 minutes, 2 hours.
    double SampleTimeUnit = 0.0;
    // 1 when the user gives the DMC sample time, 0 when the tuning rules compute it.
    double SpecifySampleTime = 0.0;
    // Model code of the displayed fit, 1 to 14 (11 to 14 the integrating forms); the row of FitResults.
    short ModelOrder = 0;
    // Stored fits, (model code 1 To 20, entry 1 To 15): 3 the fit on show (1 or 2), 5-9 gain, first and second
    // time constant, lead and dead time of fit 1, 11-15 the same of fit 2.
    Record<20, 15> FitResults{"FitResults"};
    // Controller tunings, (1 To 4, 1 To 18); the DMC cells are (1,13) sample time, (1,14) N, (1,15) P, (1,16) M,
    // (1,17) and (2,17) the move suppression of controller outputs 1 and 2.
    Record<4, 18> TuningTable{"TuningTable"};
    // Time range and row count of the loaded data set.
    double DataTMin = 0.0;
    double DataTMax = 0.0;
    short NumDataRows = 0;
    // Mean sample interval of the loaded data set: (DataTMax - DataTMin) / (NumDataRows - 1), 0 below two rows.
    double DataSampleInterval() const { return NumDataRows >= 2 ? (DataTMax - DataTMin) / (NumDataRows - 1) : 0.0; }
    // The fit on show for model row m, 1 or 2: the second fit when FitResults(m, 3) rounds to more than 1
    // (0 and 1 show the first). 1 for a row outside the table.
    int ShownFit(int m) const {
        if (m < 1 || m > FitResults.rows)
            return 1;
        const auto shown = RoundHalfEven(FitResults(m, 3));
        return shown && *shown > 1 ? 2 : 1;
    }
    // True when model row m holds a fit: unless its status (entry 1) is -1, or it is 0 with a gain (entry 5)
    // of 0 (a fit stopped before it moved). False for a row outside the table.
    bool HasStoredFit(int m) const {
        if (m < 1 || m > FitResults.rows)
            return false;
        const double status = FitResults(m, 1);
        return !(status == -1.0 || (status == 0.0 && FitResults(m, 5) == 0.0));
    }
    // Forgets every stored fit: each row's status -1, every other entry 0. BestFit is kept.
    void ForgetAllFits() {
        for (int m = 1; m <= FitResults.rows; ++m) {
            FitResults(m, 1) = -1.0;
            for (int k = 2; k <= FitResults.cols; ++k)
                FitResults(m, k) = 0.0;
        }
    }
    // The better of the two fits (1 or 2) the last least-squares fit of each model code found; 0 until the
    // code's first fit in the run. Opening a data file keeps it.
    Vec<1, 20, short> BestFit{"BestFit"};

    // The imported measured-data matrix (rows 1..NumDataRows, columns 1..NumDataCols of at most 5000 x 35)
    // and the columns chosen as time, controller output and process variable.
    Record<5000, 35> RawData{"RawData"};
    short NumDataCols = 0;
    short TimeColumn = 0;
    short COColumn = 0;
    short PVColumn = 0;
    // Column of the last converted row's date/time stamp (0 when it had none) and the unit text of the
    // elapsed time ("sec" after the first date/time conversion).
    short DateTimeColumn = 0;
    std::string DateTimeUnit;
    // The design data set: 1 time, 2 controller output, 3 process variable, 4 and 5 the two fits' responses.
    Record<5000, 5> DesignData{"DesignData"};
    // The parameter vector of the form being fitted or shown (the FitResults row layout) and the user's
    // initial guesses for a refit in the fitting library's normalised units (written by the plot window).
    Record<1, 15> FitParams{"FitParams"};
    Record<1, 15> GuessParams{"GuessParams"};
    // The first PV value of the data set as it was loaded.
    double InitialPV = 0.0;
    // Ranges of DesignData's controller-output and process-variable columns (time: DataTMin, DataTMax).
    double DataCOMin = 0.0;
    double DataCOMax = 0.0;
    double DataPVMin = 0.0;
    double DataPVMax = 0.0;
    // Sum of squared errors and R-squared of the fit on show, and the PV's total sum of squares about its mean.
    double FitSSE = 0.0;
    double FitRSquared = 0.0;
    double FitSSTotal = 0.0;
    // Path and file title of the design tools' data file; "NoneSelected" when none.
    std::string DataFilePath = "NoneSelected";
    std::string DataFileTitle = "NoneSelected";
};

ShellState& shell();
RunState& run();
ControllersState& controllers();
DesignToolsState& designTools();

// Value-initialises every struct, puts the program's start-up defaults in place (every step of the start
// except showing a window), then resets every module that has registered its own state (ModuleResets.h).
// Defined with the defaults (corvane_app_defaults); the test main calls it before each test, so every test
// starts from the program's defaults.
void ResetProgramState();

} // namespace corvane
