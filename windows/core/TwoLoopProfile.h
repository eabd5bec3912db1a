#pragma once
// The tick of the two-loop windows (distillation column, multi-tank process, 2 x 2 custom process): per model
// step the window's model, the set points that follow their process variables while a loop is manual, the trend
// record of both loops and the multi-loop strip-chart point; per sample the DMC histories of both loops (while loop 1
// runs DMC), loop 1's controller with CO2 as its disturbance input, loop 2's controller with the CO1 from before
// loop 1 ran (or, under DMC, CO2 from the DMC move) and the live-data row.
#include "SimulationProfile.h"

#include <functional>

namespace corvane::plot {
class StripChartData;
}

namespace corvane {

// What differs between the two-loop windows' ticks.
struct TwoLoopRules {
    // Samples per tick nearest(10 / T) times dt (else nearest(10 / T)), at most 10.
    bool samplesScaleWithStep = false;
    // The next strip-chart point StripDecimation model steps later (else StripDecimation time units later).
    bool plotIntervalInSteps = false;
    // The Dt argument of both controller calls (0: the integration step, element 4).
    double controllerDt = 0.0;
    // Channel D2 of the trend record is element 34 (else 0: a process without a second disturbance).
    bool recordsDisturbance2 = true;
};

// One control sample of both loops (the CO1 copy, loop 1, then loop 2 or the DMC's second output, which loop 2's
// controller follows without running its law).
void twoLoopSample(ProcessStateRecord& ps, double Dt);
// SP2 := PV2 while loop 2 is manual and loop 1 runs no DMC; then SP1 := PV1 while loop 1 is manual and loop 2 runs
// no DMC.
void trackTwoLoopSetPoints(ProcessStateRecord& ps);
// The trend record of both loops: SP1, PV1, SP2, PV2, CO1, CO2, D1, D2 (element 34 or 0) and four zeros.
void twoLoopChannels(const ProcessStateRecord& ps, bool withD2, TrendChannels& v);

// chart: the window's strip chart (null: no points). liveDataRow: the window's live-data row writer.
SimulationProfile twoLoopProfile(const TwoLoopRules& rules, std::function<void(ProcessStateRecord&)> stepModel,
                                 plot::StripChartData* chart, std::function<void()> liveDataRow);

// The two windows' rules.
TwoLoopRules columnRules();
TwoLoopRules multiTankRules();

} // namespace corvane
