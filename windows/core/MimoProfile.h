#pragma once
// The tick of the 2x2 custom process: the two-loop windows' tick on the 2x2 library's model step with both loops'
// types, samples per tick scaling with the step (one sample while T <= 0.0001), a strip-chart point every
// StripDecimation model steps on the pair's chart.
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
