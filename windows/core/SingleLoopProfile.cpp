/*
 * Fills a SimulationProfile with the callbacks through which SimulationRun::tick drives a one-loop
 * window. After each model step the set point, trend channels and strip chart are served; after
 * each sample the DMC histories, controller 1 and the live-data row. The callbacks look up the
 * controller and read the state record when they run, so a change of controller type or sample
 * time needs no new profile.
 */
#include "SingleLoopProfile.h"

#include "QDMCControlLaw.h"

#include "Controller.h"
#include "PlottingFunctions.h"
#include "Process.h"
#include "ProgramState.h"

#include <algorithm>

namespace corvane {

// Any number other than 2 selects controller 1.
bool loopIsManual(int loop) {
    const Controller& c = loop == 2 ? Controller2() : Controller1();
    return c.GetControllerType() == CA::Manual;
}

SimulationProfile singleLoopProfile(const SingleLoopFillers& fillers, plot::StripChartData* chart,
                                    std::function<void()> liveDataRow) {
    SimulationProfile p;
    p.stepModel = [](ProcessStateRecord& ps) { Process::StepProcess(ps); };
    p.trackSetPoints = [](ProcessStateRecord& ps) {
        if (Controller1().GetControllerType() == CA::Manual)
            ps.element(PS::SetPoint1) = ps.element(PS::ProcessVariable1);
    };
    p.recorderChannels = [fillers](const ProcessStateRecord& ps, TrendChannels& v) {
        // The run hands in the same array at each step, so it is cleared first; channels 7 and up
        // stay 0.
        v = TrendChannels{};
        v[0] = ps.element(PS::SetPoint1);
        v[1] = ps.element(PS::ProcessVariable1);
        v[2] = fillers.V3;
        v[3] = fillers.V4;
        v[4] = ps.element(PS::ControllerOutput1);
        v[5] = fillers.V6;
        v[6] = ps.element(PS::Disturbance1);
    };
    // The chart is held by plain pointer and must outlive the profile. Without one the callback
    // stays empty, which modelStep tests before calling.
    if (chart)
        p.appendStripPoints = [chart] { PlottingFunctions::AppendStripPointSingleLoop(*chart, loopIsManual); };
    p.dmcActive = [] { return Controller1().GetControllerType() == CA::DMC; };
    p.feedDMC = [] { QDMCControlLaw::FeedDMCHistories(QDMCControlLaw::DMCFeed::OneLoop); };
    p.runControllers = [](ProcessStateRecord& ps) {
        Controller1().CalcControllerOutput(ps.element(PS::SampleTime), ps.element(PS::IntegrationStep),
                                           ps.element(PS::SetPoint1), ps.element(PS::ProcessVariable1),
                                           ps.element(PS::Disturbance1), ps.element(PS::ControllerOutput1Min),
                                           ps.element(PS::ControllerOutput1Max), ps.element(PS::ControllerOutput1));
    };
    p.liveDataRow = std::move(liveDataRow);
    return p;
}

} // namespace corvane
