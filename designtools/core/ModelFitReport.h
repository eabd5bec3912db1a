#pragma once
// The model fit report: a text file (CR LF lines, TAB-separated fields) with the data file's name, the model,
// the fitted parameters of the fit on show, the controller tunings (correlations as TuningTable holds them, the
// DMC tuning computed afresh) and the whole data set with the model's response beside it.
#include "ProgramState.h"

#include <string>

namespace corvane::ModelFitReport {

enum class Status {
    Built,                 // text holds the whole file
    DivisionByZero,        // an integrating fit with a first time constant of 0: no integrator gain
    SampleTimeNotPositive, // the DMC sample time is specified as 0 or less
    DMCFailed,             // the DMC rule could not tune the fit
};

struct Result {
    Status status = Status::Built;
    std::string text;
};

// Builds the report of the current model (ModelOrder): the whole file, ending with one empty line. modelName is
// the model's display name; typedSampleTime the DMC sample time the user typed (read only when the sample time is
// specified). For codes 2, 12 and 14 the DMC tuning is recomputed into TuningTable and (1,13) is left converted
// into SampleTimeUnit.
Result build(DesignToolsState& d, const std::string& modelName, double typedSampleTime);

} // namespace corvane::ModelFitReport
