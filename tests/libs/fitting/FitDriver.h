#pragma once
// Runs the model-fitting library through the call order of the design tools: model, data, fit 1 and fit 2 to
// convergence, conversion and model curves. Used by the tests and the benchmarks, never by the program.
#include "CorvToolsApi.h"

#include <array>
#include <vector>

namespace corvane::fitdriver {

// The seven entry points, from a private copy of the library or from the linked one.
using CorvToolsApi = corvane::CorvToolsApi;

// The design tools' data array: 5000 rows by 5 columns (time, CO, PV, curve of fit 1, curve of fit 2), column
// by column, with the number of rows in use.
struct DesignArray {
    std::vector<double> values = std::vector<double>(CorvTools_DataRows * CorvTools_DataCols, 0.0);
    int rows = 0;
    double& at(int row, int col) { return values[(row - 1) + CorvTools_DataRows * (col - 1)]; }
    double at(int row, int col) const { return values[(row - 1) + CorvTools_DataRows * (col - 1)]; }
    double* data() { return values.data(); }
};

using Params = std::array<double, 15>; // FitParams, element k at index k - 1

struct FitOutcome {
    double status = 0; // Status after the last call
    double done = 0;   // Done after the last call
    int calls = 0;     // FITTING calls made
};

struct PairOutcome {
    FitOutcome fit1, fit2;
    double guessOut1 = 0, guessOut2 = 0; // INITGUE's Out for each fit
    Params params{};                     // FitParams after PLOTDATA (engineering units)
    std::array<double, 4> out4{};
    double a = 0, b = 0;
};

// SETDATA with N = rows, Spare 3 and the smallest and largest value of each column over those rows.
void loadData(const CorvToolsApi& api, DesignArray& data);

// FITTING with Iteration 1, 2, ... and Done 0 until Status comes back above 0 or the call with Iteration
// maxIteration has been made; for fit 2 also when Done comes back 1.
FitOutcome runFit(const CorvToolsApi& api, Params& params, int fitNumber, int maxIteration = 10001);

// The whole sequence for one model code: SETKMOD, SETDATA, INITZAR(1), INITGUE, fit 1, INITZAR(2), INITGUE,
// fit 2, FINADEFI, PLOTDATA. With a user start (normalised K, T1, T2, lead, dead time in samples) INITGUE
// takes those values (Flag 1), only fit 1 runs, and the curve of fit 1 is shown.
PairOutcome runFitPair(const CorvToolsApi& api, DesignArray& data, int code,
                       const std::array<double, 5>* userStart = nullptr);

} // namespace corvane::fitdriver
