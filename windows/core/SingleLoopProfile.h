#pragma once
// The tick of the single-loop windows (gravity drained tanks, heat exchanger, pumped tank and the others of that
// template): the process module's model step, SP1 following PV1 while loop 1 is manual, the trend record with the
// window's constant second-loop channels, the single-loop strip-chart point, the DMC fed with loop 1's values and
// loop 1's controller.
#include "SimulationProfile.h"

#include <functional>

namespace corvane::plot {
class StripChartData;
}

namespace corvane {

// The constants a single-loop window stores in the second-loop channels V3, V4 and V6 of every trend record.
struct SingleLoopFillers {
    double V3 = 0.0;
    double V4 = 0.0;
    double V6 = 0.0;
};

// chart: the window's strip chart (null: no points are appended). liveDataRow: the window's live-data row writer.
SimulationProfile singleLoopProfile(const SingleLoopFillers& fillers, plot::StripChartData* chart,
                                    std::function<void()> liveDataRow);

// Loop 1 or 2 runs in manual mode (its controller's type is 0).
bool loopIsManual(int loop);

} // namespace corvane
