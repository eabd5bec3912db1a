#pragma once
// Distillation column library: the sixteen-tray binary column of the two-loop case study, stepped on the
// program's process state record, and its forcing signals.

#define CORVRIGDIS_API __attribute__((visibility("default")))

extern "C" {

// One integration step of the column on ProcessState (70 Doubles), or its initialisation when the time
// element is exactly 0. Advances the time element by the integration step.
CORVRIGDIS_API void RIGDIST(double* ProcessState) noexcept;
// Takes rows 1 to 5 of the forcing-signal table SignalSettings (8 x 12 Doubles, column by column):
// CO1 (reflux), D1 (feed), SP1, SP2, CO2 (steam duty).
CORVRIGDIS_API void SETSIGN2(double* SignalSettings) noexcept;
// The elapsed times of the forcing signals on SP1 and SP2 into Times(1) and Times(2), in minutes: the time at which
// each signal's next step evaluates its sine (the set-point prediction of the DMC reads them).
CORVRIGDIS_API void SPTIME2(double* Times) noexcept;
}
