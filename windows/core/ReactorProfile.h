#pragma once
// The ticks of the jacketed reactor window: the single loop (loop 1 moves the jacket valve) and the cascade, in
// which the primary controller's output is the set point of the secondary (jacket temperature) controller, whose
// output moves the valve. Both run nearest(10 / T) samples per tick (at least one, no cap) of nearest(T / dt)
// model steps.
#include "SimulationProfile.h"

#include <functional>

namespace corvane::plot {
class StripChartData;
}

namespace corvane {

// The trend record of both modes: SP1, PV1, the secondary set point and measurement, loop 1's output (the valve in
// the single loop, the primary output in the cascade), the secondary output and the disturbance.
void reactorChannels(const ProcessStateRecord& ps, double loop1Output, TrendChannels& v);

// The cascade's control of one sample, in its order: the secondary's measurement, disturbance and output limits;
// a manual secondary's set point follows the jacket temperature; the secondary, then the primary computes (its
// output `primaryOutput`); the valve takes the secondary output unless a controller-output signal drives it (then
// the secondary output reports the valve); an automatic primary drives the secondary set point, a manual one
// follows it.
void cascadeControl(ProcessStateRecord& ps, double& primaryOutput);

// chart: the window's strip chart (null: no points); liveDataRow: the window's live-data row writer.
SimulationProfile reactorSingleLoopProfile(plot::StripChartData* chart, std::function<void()> liveDataRow);
// primaryOutput: the window's value, which outlives the profile.
SimulationProfile cascadeProfile(double& primaryOutput, plot::StripChartData* chart, std::function<void()> liveDataRow);

} // namespace corvane
