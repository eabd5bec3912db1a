#pragma once
// The process kinds, the code in ProcessState element 0 that says which simulation runs, and every rule that
// depends on the kind. Code that treats kinds differently asks one of these predicates (or compares with a named
// kind) instead of listing numbers, so each rule is written once.
namespace corvane::PK {

// clang-format off
inline constexpr int None           = 0;  // no simulation window runs (a cleared element reads 0)
inline constexpr int GravityTanks   = 1;  // two gravity drained tanks in series
inline constexpr int PumpedTank     = 2;  // pumped tank, an integrating level
inline constexpr int HeatExchanger  = 3;
inline constexpr int Reactor        = 4;  // jacketed reactor, single loop
inline constexpr int CascadeReactor = 5;  // jacketed reactor, temperature loop cascaded onto the jacket loop
inline constexpr int Column         = 6;  // distillation column, 2 x 2
inline constexpr int CustomSiso     = 7;  // single-loop custom process (the user's transfer functions)
inline constexpr int CustomMimo     = 8;  // 2 x 2 custom process (the user's transfer functions)
inline constexpr int MultiTank      = 9;  // multi-tank process, 2 x 2
inline constexpr int Furnace        = 10; // furnace: temperature loop and its own fuel-flow loop
inline constexpr int First = GravityTanks;
inline constexpr int Last  = Furnace;
// clang-format on

// The kind an element holds exactly (a whole number from None to Last), else -1, which no predicate accepts. For
// the places that read element 0 as it stands, where 7.5 is no kind; the others round it first.
constexpr int exactly(double element) {
    return (element >= None && element <= Last && element == static_cast<int>(element)) ? static_cast<int>(element)
                                                                                        : -1;
}

// One of the ten kinds (DMC is offered, and DMCParam holds models, for each of them).
constexpr bool known(int kind) { return kind >= First && kind <= Last; }

// A 2 x 2 coupled process: two loops on one process, so controller type 2 is a decoupler (not a feed forward)
// and one DMC drives both loops with two outputs and two variables.
constexpr bool coupled2x2(int kind) { return kind == Column || kind == CustomMimo || kind == MultiTank; }

// The kinds that run two controllers: the coupled processes plus the cascade and the furnace, whose second loop
// has its own controller record. Recording writes the two-loop header and columns for them.
constexpr bool hasTwoControllers(int kind) { return coupled2x2(kind) || kind == CascadeReactor || kind == Furnace; }

// The user's transfer-function processes: their boxes read "time units" (not minutes) and their sample time
// may go down to the integration step.
constexpr bool customProcess(int kind) { return kind == CustomSiso || kind == CustomMimo; }

// Model times, DMC sample times and signal periods count in the process's own time unit (the column, the custom
// processes and the multi-tank process). The case studies keep seconds and describe and edit times in minutes.
constexpr bool ownTimeUnit(int kind) { return kind >= Column && kind <= MultiTank; }

// The kinds whose design dialogs show sample times in seconds while their clock runs in minutes (x60 in, /60 out).
constexpr bool sampleTimesInSeconds(int kind) { return kind == Column || kind == MultiTank; }

// The kinds simulated by a module of their own (the column and 2 x 2 libraries, the multi-tank process and the
// furnace): the signal table is handed to that module and the Process module steps no model for them.
constexpr bool ownModule(int kind) {
    return kind == Column || kind == CustomMimo || kind == MultiTank || kind == Furnace;
}

// The kinds whose model the Process module steps (the case studies and the single-loop custom process).
constexpr bool processModule(int kind) { return known(kind) && !ownModule(kind); }

// The Process module's signal generator runs sine and ramp in the process's own time unit for the column and the
// single-loop custom process, and the PRBS only for the custom process; every other kind counts signal times per
// minute on a clock in seconds. (Narrower than ownTimeUnit: kinds 8 and 9 generate their signals in their own
// modules.)
constexpr bool signalTimesInOwnUnit(int kind) { return kind == Column || kind == CustomSiso; }
constexpr bool prbsTimesInOwnUnit(int kind) { return kind == CustomSiso; }

// The cascade and the furnace load no DMC into the controller when it starts: their second loop is not a DMC
// loop of a 2 x 2 model.
constexpr bool skipsDMCLoad(int kind) { return kind == CascadeReactor || kind == Furnace; }

} // namespace corvane::PK
