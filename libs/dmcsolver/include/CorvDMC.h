#pragma once
// Constrained move solver of the DMC controller: one dense quadratic program per call,
//   minimise G'x + x'Hx/2  subject to  A x = B (first NEQ rows),  A x >= B (the other rows).
// Every argument is passed by reference; integral values (Mode, the counts, NACT, IACT, IERCD) travel as
// doubles and are truncated toward zero inside. Matrices are stored column by column with the given leading
// dimension. One caller at a time: the library keeps its state in static storage.

#define CORVDMC_API __attribute__((visibility("default")))

// Mode 0: the set-up call. The solver never prints or stops (a failure always comes back as IERCD), so it
//         changes nothing.
// Mode 1: solves the program above, writing DIAG (the multiple of the identity added to H where H is not
//         positive definite on the variables in use, else 0), SOL (NVAR values), NACT, IACT (1-based numbers of
//         the active rows in the first NACT places), ALAMDA (their multipliers, then zeros up to NVAR) and IERCD.
//         A failed solve sets IERCD non-zero and NACT 0 and leaves DIAG, SOL and ALAMDA as they were.
// Any other mode does nothing. Every call writes IERCD, NACT and IACT(1..200) back, the entries not written by
// a solve as they came in, truncated. A value of these that cannot be truncated to 32 bits refuses the call.
extern "C" CORVDMC_API void QPDMC1(double* Mode, double* NVAR, double* NCON, double* NEQ, double* A, double* LDA,
                                   double* B, double* G, double* H, double* LDH, double* DIAG, double* SOL,
                                   double* NACT, double* IACT, double* ALAMDA, double* IERCD) noexcept;

// Codes returned in IERCD. Any code other than 0 means the solve did not succeed.
enum CorvDMCCode : int {
    CorvDMC_Solved = 0,
    CorvDMC_BadArgument = 1, // a count out of range, or NaN/infinity in an input
    CorvDMC_Infeasible = 2,  // the constraints have no common point (or the equalities are inconsistent)
    CorvDMC_NoProgress = 3,  // rounding stopped the iteration before it reached the optimum
    CorvDMC_Internal = 4,    // out of memory or another unexpected failure
};

// Number of IACT entries that every call converts and writes back.
inline constexpr int CorvDMC_IactSize = 200;
// Largest number of variables a call may pass.
inline constexpr int CorvDMC_MaxVariables = 200;
