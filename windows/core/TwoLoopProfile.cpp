/*
 * Builds the profile of the two-loop windows and holds the sample logic that couples their loops.
 * SimulationRun::tick calls the callbacks: set-point tracking, trend channels and strip chart
 * after each model step, then the DMC shift, twoLoopSample and the live-data row at the end of
 * each sample. Both loops work on the one state record, so the order of the controller calls
 * decides which output each loop sees. The rules are copied into the profile when it is built.
 */
#include "TwoLoopProfile.h"

#include "QDMCControlLaw.h"

#include "Controller.h"
#include "PlottingFunctions.h"
#include "ProgramState.h"
#include "SingleLoopProfile.h"

namespace corvane {

void twoLoopSample(ProcessStateRecord& ps, double Dt) {
    // Each loop's disturbance input is the other loop's output from before this sample.
    const double co1Before = ps.element(PS::ControllerOutput1);
    // Loop 1 goes first and sees CO2 as the previous sample left it; its call is given CO1 itself,
    // which is why the copy above comes before it.
    Controller1().CalcControllerOutput(ps.element(PS::SampleTime), Dt, ps.element(PS::SetPoint1),
                                       ps.element(PS::ProcessVariable1), ps.element(PS::ControllerOutput2),
                                       ps.element(PS::ControllerOutput1Min), ps.element(PS::ControllerOutput1Max),
                                       ps.element(PS::ControllerOutput1));
    if (Controller1().GetControllerType() == CA::DMC) {
        // The DMC move, run inside loop 1's call, left both outputs in the histories.
        ps.element(PS::ControllerOutput2) = controllers().DMCUHistory(2, 1);
        // Loop 2's own law does not run; its controller keeps the sample, with the inputs its own law would have
        // had, for a later change of type.
        Controller2().FollowOutsideSample(ps.element(PS::SampleTime), Dt, ps.element(PS::SetPoint2),
                                          ps.element(PS::ProcessVariable2), co1Before,
                                          ps.element(PS::ControllerOutput2Min), ps.element(PS::ControllerOutput2Max),
                                          ps.element(PS::ControllerOutput2));
        // Running loop 2's law after this would compute a second CO2 over the one from the DMC
        // move.
        return;
    }
    double d = co1Before; // the controller takes every argument by reference
    Controller2().CalcControllerOutput(ps.element(PS::SampleTime), Dt, ps.element(PS::SetPoint2),
                                       ps.element(PS::ProcessVariable2), d, ps.element(PS::ControllerOutput2Min),
                                       ps.element(PS::ControllerOutput2Max), ps.element(PS::ControllerOutput2));
}

// With both loops manual, both set points follow. With one loop manual and the other on DMC
// neither moves, because each test also asks that the other loop is not on DMC.
void trackTwoLoopSetPoints(ProcessStateRecord& ps) {
    const short t1 = Controller1().GetControllerType();
    const short t2 = Controller2().GetControllerType();
    if (t1 != CA::DMC && t2 == CA::Manual)
        ps.element(PS::SetPoint2) = ps.element(PS::ProcessVariable2);
    if (t2 != CA::DMC && t1 == CA::Manual)
        ps.element(PS::SetPoint1) = ps.element(PS::ProcessVariable1);
}

void twoLoopChannels(const ProcessStateRecord& ps, bool withD2, TrendChannels& v) {
    v = TrendChannels{};
    v[0] = ps.element(PS::SetPoint1);
    v[1] = ps.element(PS::ProcessVariable1);
    v[2] = ps.element(PS::SetPoint2);
    v[3] = ps.element(PS::ProcessVariable2);
    v[4] = ps.element(PS::ControllerOutput1);
    v[5] = ps.element(PS::ControllerOutput2);
    v[6] = ps.element(PS::Disturbance1);
    v[7] = withD2 ? ps.element(PS::Disturbance2) : 0.0;
}

SimulationProfile twoLoopProfile(const TwoLoopRules& rules, std::function<void(ProcessStateRecord&)> stepModel,
                                 plot::StripChartData* chart, std::function<void()> liveDataRow) {
    SimulationProfile p;
    p.samplesScaleWithStep = rules.samplesScaleWithStep;
    // Applied after rounding: with T = 0.5 and no step scaling, 10 / T gives 20 samples and the
    // tick runs 10.
    p.maxSamplesPerTick = 10;
    p.plotIntervalInSteps = rules.plotIntervalInSteps;
    p.stepModel = std::move(stepModel);
    p.trackSetPoints = trackTwoLoopSetPoints;
    const bool withD2 = rules.recordsDisturbance2;
    p.recorderChannels = [withD2](const ProcessStateRecord& ps, TrendChannels& v) { twoLoopChannels(ps, withD2, v); };
    if (chart)
        p.appendStripPoints = [chart] {
            PlottingFunctions::AppendStripPoint(*chart, PlottingFunctions::StripLayout::MultiLoop, loopIsManual);
        };
    p.dmcActive = [] { return Controller1().GetControllerType() == CA::DMC; };
    p.feedDMC = [] { QDMCControlLaw::FeedDMCHistories(QDMCControlLaw::DMCFeed::TwoLoop); };
    // A positive value is fixed for the life of the profile; with 0 the integration step is read
    // anew at each sample, so a changed step reaches the controllers.
    const double fixedDt = rules.controllerDt;
    p.runControllers = [fixedDt](ProcessStateRecord& ps) {
        twoLoopSample(ps, fixedDt > 0.0 ? fixedDt : ps.element(PS::IntegrationStep));
    };
    p.liveDataRow = std::move(liveDataRow);
    return p;
}

// With T = 0.5 and a step of 0.1, a tick runs 20 * 0.1 = 2 samples of 5 model steps, while both
// controllers are still given a Dt of 1.
TwoLoopRules columnRules() {
    TwoLoopRules r;
    r.samplesScaleWithStep = true;
    r.controllerDt = 1.0;
    r.recordsDisturbance2 = false;
    return r;
}

// With StripDecimation 5 and a step of 0.1, the next strip-chart point is due 0.5 time units
// later. The other rules keep their defaults, so the controllers get the integration step and D2
// is recorded.
TwoLoopRules multiTankRules() {
    TwoLoopRules r;
    r.plotIntervalInSteps = true;
    return r;
}

} // namespace corvane
