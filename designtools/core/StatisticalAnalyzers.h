#pragma once
// Goodness of fit of the model curves in the design data set.
namespace corvane::StatisticalAnalyzers {

// Sets FitSSE and FitRSquared of the fit on show (the shown-fit rule of designTools()) and FitSSTotal, the
// PV's total sum of squares about its mean, from DesignData rows 1..NumDataRows: column 3 the PV, 4 and 5 the
// two fits. R-squared is never below 0; no rows or a constant PV give R-squared 0.
void ComputeFitStatistics();

} // namespace corvane::StatisticalAnalyzers
