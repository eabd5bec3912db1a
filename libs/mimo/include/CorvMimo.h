#pragma once
// Two-by-two custom process library: six transfer-function channels (CO1 and CO2 to PV1 and PV2, and one
// disturbance channel for each PV), stepped on the program's process state record, with its forcing signals.

#define CORVMIMO_API __attribute__((visibility("default")))

extern "C" {

// Keeps the model MimoModel (50 x 8 Doubles, column by column): the form codes (row 1), the schedule bases
// (rows 2-7), the ranges (rows 8-13) and the 28 values of each channel (rows 15-42, columns 1-6). Converts the
// level-1 dead times to integration steps and fills the dead-time rings.
CORVMIMO_API void SETMIMO(double* MimoModel) noexcept;
// Writes the kept model cells back into MimoModel; every other cell of the array is left as it is.
CORVMIMO_API void GETMIMO(double* MimoModel) noexcept;
// Takes rows 1 to 6 of the forcing-signal table SignalSettings (8 x 12 Doubles, column by column):
// CO1, D1, SP1, SP2, CO2, D2. The CO rows are per cent of the model's CO ranges.
CORVMIMO_API void SETSIGNM(double* SignalSettings) noexcept;
// The elapsed times of the forcing signals on SP1 and SP2 into Times(1) and Times(2), in the process's time unit:
// the time at which each signal's next step evaluates its sine (the set-point prediction of the DMC reads them).
CORVMIMO_API void SPTIMEM(double* Times) noexcept;
// One integration step of the process on ProcessState (70 Doubles), or its initialisation when the time
// element is at or below 0; Type1 and Type2 are the controller type codes of loops 1 and 2 (0 manual).
// Advances the time element by the integration step.
CORVMIMO_API void MIMO(double* ProcessState, double* Type1, double* Type2) noexcept;
}
