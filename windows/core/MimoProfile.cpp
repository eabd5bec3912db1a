#include "MimoProfile.h"

#include "Controller.h"
#include "CorvMimo.h"
#include "TwoLoopProfile.h"

namespace corvane {

MimoStepper libraryMimoStep() {
    return [](ProcessStateRecord& ps, double t1, double t2) { MIMO(ps.data(), &t1, &t2); };
}

SimulationProfile mimoProfile(plot::StripChartData* chart, std::function<void()> liveDataRow, MimoStepper step) {
    // The two-loop tick with samples scaling with the step, points every StripDecimation steps, one sample per
    // tick for a sample time of 0.0001 or less, and the library's step given both loops' present types.
    TwoLoopRules rules;
    rules.samplesScaleWithStep = true;
    rules.plotIntervalInSteps = true;
    auto stepModel = [step = std::move(step)](ProcessStateRecord& ps) {
        step(ps, static_cast<double>(Controller1().GetControllerType()),
             static_cast<double>(Controller2().GetControllerType()));
    };
    SimulationProfile p = twoLoopProfile(rules, std::move(stepModel), chart, std::move(liveDataRow));
    p.oneSampleWhenTTiny = true;
    return p;
}

} // namespace corvane
