#pragma once
// The tick of the 2x2 custom process: the 2x2 library's model step with both loops' types, the set points of
// manual loops following their process variables, the trend record of both loops, a strip-chart point every
// StripDecimation model steps on the pair's chart, the DMC fed with both loops, and the two controllers, each
// taking the other loop's output as its disturbance input (loop 2 the CO1 from before loop 1's update; under DMC
// the DMC's second output is CO2 and loop 2's controller does not run).
#include "SimulationProfile.h"

#include <functional>

namespace corvane::plot {
class StripChartData;
}

namespace corvane {

// The library's step (MIMO) with the present types of both loops; tests replace it.
using MimoStepper = std::function<void(ProcessStateRecord&, double type1, double type2)>;
MimoStepper libraryMimoStep();

// chart: the pair's chart data (null: no points are appended); liveDataRow: the window's live-data writer.
SimulationProfile mimoProfile(plot::StripChartData* chart, std::function<void()> liveDataRow,
                              MimoStepper step = libraryMimoStep());

} // namespace corvane
