#pragma once
// The tick of the furnace window: nearest(10 dt / T) samples per tick (1 to 10) of nearest(T / dt) model steps of
// the furnace module, a strip-chart point every 20 model steps; per sample the temperature controller (with the
// constant Dt of 10 s), the minimum-air override and the ratio station, then the live-data row.
#include "SimulationProfile.h"

#include <functional>

namespace corvane::plot {
class StripChartData;
}

namespace corvane {

// The furnace's trend record: SP1, PV1, the air set point, the air flow, the liquid flow, the excess O2, the ratio
// set point and the measured ratio (V5, V6, V8 and V9 hold 0).
void furnaceChannels(const ProcessStateRecord& ps, TrendChannels& v);

// The minimum-air override: in manual mode the air set point is the controller output (the flag stays); in
// automatic mode it never falls below 10 times the fuel flow, and while that minimum holds the controller's output
// is set to it (its integral re-based) and overrideActive is true.
void applyMinimumAirOverride(ProcessStateRecord& ps, bool& overrideActive);

// The ratio station: the fuel-flow set point is the air flow divided by the air/fuel ratio set point (a ratio set
// point that is not above 0 leaves it as it is).
void updateFuelSetPoint(ProcessStateRecord& ps);

// overrideActive: the window's flag, which outlives the profile.
SimulationProfile furnaceProfile(bool& overrideActive, plot::StripChartData* chart, std::function<void()> liveDataRow);

} // namespace corvane
