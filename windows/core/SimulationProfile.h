#pragma once
// What makes one simulation window's tick its own: the rules that differ between the windows (samples per tick,
// strip-chart spacing) and the hooks the tick calls at its fixed points. A window builds its profile once; tests and
// benchmarks build one without any window.
#include "ControllerRecords.h"
#include "ProcessStateRecord.h"

#include <array>
#include <functional>

namespace corvane {

struct ControllersState;

// The twelve channels of one trend record, V1 at index 0 (V1 SP1, V2 PV1, V3 SP2, V4 PV2, V5 CO1, V6 CO2, V7 D1,
// V8 D2, V9 to V12 extras of particular processes).
using TrendChannels = std::array<double, 12>;

struct SimulationProfile {
    // Samples per tick: nearest(10 / T), multiplied by dt first when samplesScaleWithStep; at least 1, and at most
    // maxSamplesPerTick when that is above 0.
    bool samplesScaleWithStep = false;
    int maxSamplesPerTick = 0;
    // One control sample per tick whenever T <= 0.0001 (whatever dt is); the custom windows' rule.
    bool oneSampleWhenTTiny = false;
    // After a strip-chart point the next one is due StripDecimation time units later, or StripDecimation model steps
    // later when plotIntervalInSteps.
    bool plotIntervalInSteps = false;

    // ---- Hooks, in the order the tick calls them. An empty hook is skipped. ----
    // Per model step: advance the model by one step (and the time by dt).
    std::function<void(ProcessStateRecord&)> stepModel;
    // Per model step: the set points that follow their process variables while their loops are manual.
    std::function<void(ProcessStateRecord&)> trackSetPoints;
    // Per model step: the channels of the trend record stored with the time.
    std::function<void(const ProcessStateRecord&, TrendChannels&)> recorderChannels;
    // Per model step when a strip-chart point is due: append it.
    std::function<void()> appendStripPoints;
    // Per control sample: true while the DMC runs; the histories are then shifted and fed before the controllers.
    std::function<bool()> dmcActive;
    // Per control sample while the DMC runs: every history one sample older, then the present values at age 1
    // (the DMC module's feed for the window's loop arrangement).
    std::function<void()> feedDMC;
    // Per control sample: the controllers compute their outputs.
    std::function<void(ProcessStateRecord&)> runControllers;
    // Per control sample: the live-data file gets a row when one is due.
    std::function<void()> liveDataRow;
};

} // namespace corvane
