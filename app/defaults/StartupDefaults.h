#pragma once
// The program's start-up steps that show no window, and every compiled-in default they put in place: the
// common reset every simulation window performs when it loads, and the initialisers of the stored controller
// arrays, the two stored custom-process models and the DMC step-response entries of every window.
namespace corvane::Startup {

// Clears ProcessState elements 0-49 (50-69 keep their values), sets the controller sample time and the
// integration step (elements 3 and 4) to 1.0, resets the editor file and live-data path to "NoneSelected" and
// the storage rate to 9, and writes parameters 1-5 and 8-10 of forcing signals 1-5. Every other cell of
// SignalSettings keeps its value.
void SetCommonDefaults();

// The sample time at which each window runs its loops when it opens (ProcessState element 3 after its load, in the
// window's own time unit). Every default record's sampled-data coefficients are derived at its window's sample time,
// so that the discrete law of a default record starts as the velocity form of the record's PI at the sample time its
// loop runs at. The custom-process windows run at the integration step of their model: the values here are the
// steps of their default models.
inline constexpr double kGDTSampleTime = 1.0;
inline constexpr double kHeatExSampleTime = 1.0;
inline constexpr double kPumpTankSampleTime = 1.0;
inline constexpr double kReactorSampleTime = 1.0; // the single loop and the cascade
inline constexpr double kFurnaceSampleTime = 10.0;
inline constexpr double kColumnSampleTime = 1.0;
inline constexpr double kMultiTankSampleTime = 0.1;
inline constexpr double kDAPSampleTime = 0.1;
inline constexpr double kMimoSampleTime = 0.1;

// Initialisers of the case-study windows: each sets its stored controller arrays (cleared first, then the
// listed cells, then the derived sampled-data coefficients) and its process kind's DMCParam entries.
void SetGDTDefaults();
void SetHeatExDefaults();
void SetPumpTankDefaults();
void SetCSTRDefaults();
void SetCascadeCSTRDefaults();
void SetFurnaceDefaults();
void SetDistillationDefaults();
void SetFourTanksDefaults();

// Initialisers of the two custom processes: their controller arrays with their DMCParam entries, and their
// stored models. A model initialiser touches neither the controller arrays nor DMCParam, and the reverse.
void SetDAPControllerDefaults();
void SetDAPModelDefaults();
void SetMimoModelDefaults();
void SetMimoControllerDefaults();

// Every step of the program's start before the main window loads, in order: AdvancedSettings on, the common
// defaults, the twelve keep flags on, both implement-pending flags off, DataTimeUnit 1 (minutes), the twelve
// initialisers and the execution speed 4. ResetProgramState() runs it after clearing every global.
void RunStartupDefaults();

} // namespace corvane::Startup
