#pragma once
// Model-fitting library: fits one of twelve linear dynamic model forms to one step test (time, controller
// output CO, process variable PV), twice from two starting points, and returns the parameters and the model
// curves. Every argument is passed by reference as a pointer to its first element; counts, codes and flags
// travel as doubles and are truncated toward zero inside. One caller at a time: the state is static.
//
// Call order: SETKMOD(code); SETDATA(...); INITZAR(1); INITGUE; FITTING once per tick until Status > 0;
// INITZAR(2); INITGUE; FITTING ...; FINADEFI; PLOTDATA.
//
// A data set that SETDATA refuses (N outside 2..5000, a non-finite value or one beyond CorvTools_LargestValue, a
// constant time, CO or PV column, times that do not increase strictly, a range that is not positive) leaves the
// library data-invalid until the next SETDATA: INITGUE then returns Out = 1, FITTING returns Status = 1 and Done = 1,
// and FINADEFI and PLOTDATA write nothing.

#define CORVTOOLS_API __attribute__((visibility("default")))

extern "C" {

// Selects the model form 1..12 (a code outside that range is ignored).
CORVTOOLS_API void SETKMOD(double* Code) noexcept;
// Loads N rows of Data (5000 x 5 Doubles, column by column: time, CO, PV, curve 1, curve 2) and the smallest
// and largest value of each of the three columns. Spare is not read.
CORVTOOLS_API void SETDATA(double* Data, double* N, double* Spare, double* TMin, double* TMax, double* COMin,
                           double* COMax, double* PVMin, double* PVMax) noexcept;
// Starts fit 1 (prepares the data: resampling, one-row delay, normalisation) or fit 2.
CORVTOOLS_API void INITZAR(double* Fit) noexcept;
// Starting parameters of the present fit: Flag 1 takes FitParams(5..9) as given, anything else computes them
// (and reports a singular preliminary fit in Out).
CORVTOOLS_API void INITGUE(double* FitParams, double* Out, double* Reserved, double* Flag) noexcept;
// One Levenberg-Marquardt iteration; Iteration 1 restarts. Status comes back 1 when the fit has converged or
// given up; Done comes back 1 when the step failed (singular system, unusable starting set).
CORVTOOLS_API void FITTING(double* FitParams, double* Status, double* Iteration, double* Done) noexcept;
// Decides whether the two fits found one minimum and converts both to engineering units. Out4 receives the
// second and first normalised time, TMax and TMin; A and B the first and second normalised time.
CORVTOOLS_API void FINADEFI(double* FitParams, double* Out4, double* A, double* B) noexcept;
// Model curves of the fits named by FitParams(2) and (3) into Data columns 4 and 5, their sums of squared
// errors into FitParams(4) and (10).
CORVTOOLS_API void PLOTDATA(double* Data, double* FitParams) noexcept;

} // extern "C"

// Sizes shared with the callers.
inline constexpr int CorvTools_DataRows = 5000; // rows of the data array
inline constexpr int CorvTools_DataCols = 5;    // its columns
inline constexpr int CorvTools_FitParams = 15;  // values of the parameter array
// The largest size of a data value the fit can carry. The fit and its statistics square differences of values in
// their own units and add them up over as many as 5000 rows (sums of squared errors, the total sum of squares of
// R-squared); values within +-1e150 keep every such sum below 2e304, so it stays finite. Larger values are
// refused where data enter (data files, the start of a fit, SETDATA).
inline constexpr double CorvTools_LargestValue = 1e150;
