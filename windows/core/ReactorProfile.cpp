/*
 * Builds the tick profiles of the reactor's two modes by taking the single-loop profile and
 * replacing some of its hooks. The cascade's hooks share the window's primaryOutput through a
 * pointer: cascadeControl writes it on each control sample and the trend record reads it on each
 * model step. The remaining values pass through the process state record.
 */
#include "ReactorProfile.h"

#include "Controller.h"
#include "PlottingFunctions.h"
#include "Process.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "SingleLoopProfile.h"

namespace corvane {

// Loop 1's output is a parameter because in the cascade ControllerOutput1 holds the valve
// position, while the primary's output lives outside the record. Channels from index 7 up stay
// zero.
void reactorChannels(const ProcessStateRecord& ps, double loop1Output, TrendChannels& v) {
    v = TrendChannels{};
    v[0] = ps.element(PS::SetPoint1);
    v[1] = ps.element(PS::ProcessVariable1);
    v[2] = ps.element(PS::SecondarySetPoint);
    v[3] = ps.element(PS::ProcessVariable2);
    v[4] = loop1Output;
    v[5] = ps.element(PS::ControllerOutput2);
    v[6] = ps.element(PS::Disturbance1);
}

// The secondary computes first, so it works with the set point the primary left on the previous
// sample. If the primary now computes 62, the secondary sees 62 one sample later.
void cascadeControl(ProcessStateRecord& ps, double& primaryOutput) {
    ps.element(PS::ProcessVariable2) = ps.element(PS::AuxValue1);
    ps.element(PS::Disturbance2) = ps.element(PS::Disturbance1);
    ps.element(PS::ControllerOutput2Min) = 0.0;
    ps.element(PS::ControllerOutput2Max) = 100.0;
    if (loopIsManual(2))
        ps.element(PS::SecondarySetPoint) = ps.element(PS::AuxValue1);
    Controller2().CalcControllerOutput(ps.element(PS::SampleTime), ps.element(PS::IntegrationStep),
                                       ps.element(PS::SecondarySetPoint), ps.element(PS::ProcessVariable2),
                                       ps.element(PS::Disturbance2), ps.element(PS::ControllerOutput2Min),
                                       ps.element(PS::ControllerOutput2Max), ps.element(PS::ControllerOutput2));
    Controller1().CalcControllerOutput(ps.element(PS::SampleTime), ps.element(PS::IntegrationStep),
                                       ps.element(PS::SetPoint1), ps.element(PS::ProcessVariable1),
                                       ps.element(PS::Disturbance1), ps.element(PS::ControllerOutput1Min),
                                       ps.element(PS::ControllerOutput1Max), primaryOutput);
    if (run().SignalSettings(SS::CO1, SS::Mode) != 0)
        ps.element(PS::ControllerOutput2) = ps.element(PS::ControllerOutput1);
    else
        ps.element(PS::ControllerOutput1) = ps.element(PS::ControllerOutput2);
    // This runs last and so overrides the tracking of a manual secondary above: with an automatic
    // primary the set point ends as the primary's output.
    if (!loopIsManual(1))
        ps.element(PS::SecondarySetPoint) = primaryOutput;
    else
        primaryOutput = ps.element(PS::SecondarySetPoint);
}

SimulationProfile reactorSingleLoopProfile(plot::StripChartData* chart, std::function<void()> liveDataRow) {
    // The single-loop tick with the reactor's trend channels.
    SimulationProfile p = singleLoopProfile(SingleLoopFillers{}, chart, std::move(liveDataRow));
    p.recorderChannels = [](const ProcessStateRecord& ps, TrendChannels& v) {
        reactorChannels(ps, ps.element(PS::ControllerOutput1), v);
    };
    return p;
}

SimulationProfile cascadeProfile(double& primaryOutput, plot::StripChartData* chart,
                                 std::function<void()> liveDataRow) {
    // The chart is withheld from the base profile, because the cascade appends its points through
    // its own hook below, set only when there is a chart.
    SimulationProfile p = singleLoopProfile(SingleLoopFillers{}, nullptr, std::move(liveDataRow));
    // The hooks copy this pointer, not the value, so they see later changes and the double must
    // outlive them.
    double* out = &primaryOutput;
    p.recorderChannels = [out](const ProcessStateRecord& ps, TrendChannels& v) { reactorChannels(ps, *out, v); };
    if (chart)
        p.appendStripPoints = [chart] {
            // The set points of manual loops are brought up to their measurements before the point is drawn.
            ProcessStateRecord& ps = run().ProcessState;
            if (loopIsManual(2))
                ps.element(PS::SecondarySetPoint) = ps.element(PS::AuxValue1);
            if (loopIsManual(1))
                ps.element(PS::SetPoint1) = ps.element(PS::ProcessVariable1);
            PlottingFunctions::AppendStripPointCascade(*chart, loopIsManual);
        };
    p.feedDMC = [] { QDMCControlLaw::FeedDMCHistories(QDMCControlLaw::DMCFeed::CascadePrimary); };
    p.runControllers = [out](ProcessStateRecord& ps) { cascadeControl(ps, *out); };
    return p;
}

} // namespace corvane
