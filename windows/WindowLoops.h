#pragma once
// The loops of a simulation window and its operator entry boxes as data. A single-loop window declares one loop,
// a two-loop window two, the cascade reactor its primary and secondary loop. The template's controller round trip,
// controller display, Continue, restarts and unload walk the declared loops; the entry-box protocol reads the rows.
#include "ControllerRecords.h"
#include "ProgramState.h"

#include <QString>
#include <functional>
#include <vector>

class QLineEdit;

namespace corvane {

class Controller;

struct Loop {
    // The controller that runs the loop (Controller1() or Controller2()).
    Controller& (*controller)() = nullptr;
    // The window's stored array of the loop (outlives the window), the keep flag of the window's load, the flag the
    // design tools set when they implemented a setting for this loop.
    ControllerArray ControllersState::*stored = nullptr;
    bool ShellState::*keepValues = nullptr;
    bool ShellState::*implementPending = nullptr;
    // Fills the stored arrays with the program defaults (run when the keep flag is off; one per window suffices).
    std::function<void()> defaultsInitialiser;
    // ProcessState elements of the loop.
    int setPointElement = PS::SetPoint1;
    int outputElement = PS::ControllerOutput1;
    int pvElement = PS::ProcessVariable1;
    int disturbanceElement = PS::Disturbance1;
    int outputMinElement = PS::ControllerOutput1Min;
    int outputMaxElement = PS::ControllerOutput1Max;
    // The element whose value a manual loop's bias takes before the dialog (11, 31 or 33).
    int biasElement = PS::ControllerOutput1;
    // The element whose value a kept loop's bias takes at load (-1: biasElement).
    int loadBiasElement = -1;
    // Limits and alarms of the loop in the run globals.
    double RunState::*setPointMin = &RunState::SetPoint1Min;
    double RunState::*setPointMax = &RunState::SetPoint1Max;
    double RunState::*lowAlarm = &RunState::LowAlarm1;
    double RunState::*highAlarm = &RunState::HiAlarm1;
    // Time unit text of the design dialog and the stored time cells per dialog time unit (60: the stored cells are
    // seconds and the dialog shows minutes, scaled by 1/60 on the way in; 1: no conversion).
    QString timeUnit = QStringLiteral("min");
    double timeScale = 60.0;
    // The unit text handed to the design dialog as its output unit (empty: UUnit).
    QString designUUnit;
    bool multipleControllers = false;
    // The button that opens the loop's design dialog.
    QString button = QStringLiteral("cmdController");
    // DescribeController's selector for this loop (0: loop 1, 1: loop 2).
    int describeIndex = 0;
    // The copy of the action cell into ProcessState element 1 after the dialog (reactor and furnace loops).
    bool copiesActionToElement1 = false;
    // The value the working array's cell (10,1) takes before the dialog (0: the saved value stays).
    double designValueSeed = 0.0;
    // The captions of the design dialog's two model panels (empty: the dialog's own).
    QString processModelCaption, otherModelCaption;
    // EditingSecondaryLoop while the dialog is open (the cascade's inner loop).
    bool editsSecondaryLoop = false;
    // Settings import (custom processes): the flag that makes the loop's next design dialog start once from the
    // accepted import's array ImportedControllers[importIndex] (null: the window imports no settings); whether
    // that array is taken before an implemented tuning (which then wins over it) or after it; the element of the
    // loop's measurement noise that the import sets.
    bool ControllersState::*importedPending = nullptr;
    int importIndex = 0;
    bool importBeforeImplemented = false;
    int noiseElement = PS::NoiseSpan1;
    // Continue commits: while manual the output box, while automatic other than DMC the set-point box, under DMC
    // the DMC set-point box (objectNames of rows in the entry table; empty: nothing).
    QString continueManual, continueAutomatic, continueDMC;
    // ... and after it, whatever the mode (the loop's disturbance boxes).
    std::vector<QString> continueAlways;
};

// One operator entry box.
struct EntryRow {
    QString objectName;
    int element = 0;                        // ProcessState element shown and typed into
    int storeElement = 0;                   // the element a committed value goes to when it differs (0: element)
    std::function<double()> keyMin, keyMax; // limits of the keystroke protocol
    // Limits of the forcing dialog (empty: the keystroke limits).
    std::function<double()> dialogMin, dialogMax;
    // The element the forcing dialog's start value goes back to after Done (-1: storeElement, else element).
    int returnElement = -1;
    int commitMinElement = 0, commitMaxElement = 0; // limits of Continue's commit
    int signalRow = 0;
    QString title;      // dialog title
    QString rangeName;  // name in the range message (empty: title)
    QString commitName; // name in the range message of Continue's commit (empty: rangeName)
    std::function<QString()> unit;
    // Manual only: the output box (refuses while automatic); automatic only: the set point (a message while
    // manual); both: the disturbances.
    enum class Use { ManualOnly, Both, AutomaticOnly } use = Use::Both;
    // The box passes no key while its loop is automatic (the single-loop output box).
    bool keysLockedWhenAutomatic = false;
    // How a typed value ends the forcing signal of its input once it is taken: taken by Enter (set points), by Enter
    // or by Continue's commit (outputs, disturbances), or never. An Enter without an edit and a refusal end nothing.
    enum class Cancel { OnEnter, OnEnterOrCommit, Never } cancel = Cancel::OnEnterOrCommit;
    // The loop (index into the window's loops) whose controller type the guards read.
    int loop = 0;
    // Past the silent guard, the forcing dialog refuses with the set-point message while this holds (empty: only
    // the use decides).
    std::function<bool()> dialogRefuses;
    QLineEdit* box = nullptr; // made by the window
};

// A box's row from what every box names: its control, element, keystroke limits, forcing-signal row, dialog title
// and unit; the rest at their defaults.
EntryRow entryRow(const QString& name, int element, std::function<double()> keyMin, std::function<double()> keyMax,
                  int signalRow, const QString& title, std::function<QString()> unit);
// The unit text the run state keeps under `unit`, read when shown.
std::function<QString()> runUnit(std::string RunState::*unit);
// A limit kept in ProcessState element n, read when used.
std::function<double()> elementLimit(int n);

// One commit of Continue: when `when` holds (empty: always), the text typed into the box goes into `element`
// within the limits in elements minElement..maxElement, the range message naming `name`. A window whose commits
// depend on the modes of several loops lists them in order instead of the loops' own commit boxes.
struct CommitRow {
    QString box;
    std::function<bool()> when;
    int element = 0;
    int minElement = 0, maxElement = 0;
    QString name;
};

// Loop n's controller runs in manual mode.
bool loopManual(const Loop& l);
short loopType(const Loop& l);

} // namespace corvane
