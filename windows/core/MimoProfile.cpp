#include "MimoProfile.h"

#include "Controller.h"
#include "CorvMimo.h"
#include "PlottingFunctions.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "SingleLoopProfile.h"

namespace corvane {

namespace {
short type1() { return Controller1().GetControllerType(); }
short type2() { return Controller2().GetControllerType(); }
} // namespace

MimoStepper libraryMimoStep() {
    return [](ProcessStateRecord& ps, double t1, double t2) { MIMO(ps.data(), &t1, &t2); };
}

SimulationProfile mimoProfile(plot::StripChartData* chart, std::function<void()> liveDataRow, MimoStepper step) {
    SimulationProfile p;
    p.samplesScaleWithStep = true;
    p.maxSamplesPerTick = 10;
    p.oneSampleWhenTTiny = true;
    p.plotIntervalInSteps = true;
    p.stepModel = [step = std::move(step)](ProcessStateRecord& ps) {
        step(ps, static_cast<double>(type1()), static_cast<double>(type2()));
    };
    p.trackSetPoints = [](ProcessStateRecord& ps) {
        if (type1() != CA::DMC && type2() == CA::Manual)
            ps.element(PS::SetPoint2) = ps.element(PS::ProcessVariable2);
        if (type2() != CA::DMC && type1() == CA::Manual)
            ps.element(PS::SetPoint1) = ps.element(PS::ProcessVariable1);
    };
    p.recorderChannels = [](const ProcessStateRecord& ps, TrendChannels& v) {
        v = TrendChannels{};
        v[0] = ps.element(PS::SetPoint1);
        v[1] = ps.element(PS::ProcessVariable1);
        v[2] = ps.element(PS::SetPoint2);
        v[3] = ps.element(PS::ProcessVariable2);
        v[4] = ps.element(PS::ControllerOutput1);
        v[5] = ps.element(PS::ControllerOutput2);
        v[6] = ps.element(PS::Disturbance1);
        v[7] = ps.element(PS::Disturbance2);
    };
    if (chart)
        p.appendStripPoints = [chart] { PlottingFunctions::AppendStripPointMultiLoop(*chart, loopIsManual); };
    p.dmcActive = [] { return type1() == CA::DMC; };
    p.feedDMC = [] { QDMCControlLaw::FeedDMCHistories(QDMCControlLaw::DMCFeed::TwoLoop); };
    p.runControllers = [](ProcessStateRecord& ps) {
        const double T = ps.element(PS::SampleTime);
        const double dt = ps.element(PS::IntegrationStep);
        const double c1 = ps.element(PS::ControllerOutput1);
        Controller1().CalcControllerOutput(T, dt, ps.element(PS::SetPoint1), ps.element(PS::ProcessVariable1),
                                           ps.element(PS::ControllerOutput2), ps.element(PS::ControllerOutput1Min),
                                           ps.element(PS::ControllerOutput1Max), ps.element(PS::ControllerOutput1));
        if (type1() == CA::DMC) {
            ps.element(PS::ControllerOutput2) = controllers().DMCUHistory(2, 1);
            return;
        }
        double d2 = c1;
        Controller2().CalcControllerOutput(T, dt, ps.element(PS::SetPoint2), ps.element(PS::ProcessVariable2), d2,
                                           ps.element(PS::ControllerOutput2Min),
                                           ps.element(PS::ControllerOutput2Max), ps.element(PS::ControllerOutput2));
    };
    p.liveDataRow = std::move(liveDataRow);
    return p;
}

} // namespace corvane
