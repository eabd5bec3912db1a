/*
 * Adapts the single-loop tick to the furnace by taking singleLoopProfile's settings and replacing
 * the model step, the recorder channels and the controller pass. In that pass the temperature
 * controller computes an output, applyMinimumAirOverride turns it into the air set point, and
 * updateFuelSetPoint derives the fuel set point from the air flow. They share state through the
 * ProcessStateRecord and the caller's override flag.
 */
#include "FurnaceProfile.h"

#include "Controller.h"
#include "CorvFurnace.h"
#include "PlottingFunctions.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "SingleLoopProfile.h"

namespace corvane {

namespace {
// The temperature controller always computes with a 10 s step, whatever dt is.
constexpr double kControllerDt = 10.0;
// The air set point never falls below this many times the fuel flow while the controller runs.
constexpr double kMinimumRatio = 10.0;
} // namespace

void furnaceChannels(const ProcessStateRecord& ps, TrendChannels& v) {
    // Cleared first, so the channels not assigned below, v[4], v[5], v[7] and v[8], hold 0.
    v = TrendChannels{};
    v[0] = ps.element(PS::SetPoint1);
    v[1] = ps.element(PS::ProcessVariable1);
    v[2] = ps.element(PS::SecondarySetPoint);
    v[3] = ps.element(PS::ManipulatedFlow2);
    v[6] = ps.element(PS::Disturbance1);
    v[9] = ps.element(PS::AuxValue2);
    v[10] = ps.element(PS::SetPoint2);
    v[11] = ps.element(PS::ProcessVariable2);
}

void applyMinimumAirOverride(ProcessStateRecord& ps, bool& overrideActive) {
    const double c = ps.element(PS::ControllerOutput1);
    if (loopIsManual(1)) {
        ps.element(PS::SecondarySetPoint) = c;
        return;
    }
    const double minimum = kMinimumRatio * ps.element(PS::ManipulatedFlow3);
    // A fuel flow of 12 gives a minimum of 120: an output of 130 passes, while 120 or less becomes
    // 120 and sets the flag, since equality counts as the override.
    if (c > minimum) {
        ps.element(PS::SecondarySetPoint) = c;
        overrideActive = false;
        return;
    }
    ps.element(PS::SecondarySetPoint) = minimum;
    ps.element(PS::ControllerOutput1) = minimum;
    overrideActive = true;
    Controller1().ResetIntegralFromOutput();
}

void updateFuelSetPoint(ProcessStateRecord& ps) {
    const double ratio = ps.element(PS::SetPoint2);
    // Keeps a zero or negative ratio out of the division; an air flow of 300 at ratio 20 gives 15.
    if (ratio > 0.0)
        ps.element(PS::AuxValue9) = (1.0 / ratio) * ps.element(PS::ManipulatedFlow2);
}

SimulationProfile furnaceProfile(bool& overrideActive, plot::StripChartData* chart, std::function<void()> liveDataRow) {
    SimulationProfile p = singleLoopProfile(SingleLoopFillers{}, nullptr, std::move(liveDataRow));
    p.samplesScaleWithStep = true;
    p.maxSamplesPerTick = 10;
    p.plotIntervalInSteps = true;
    p.stepModel = [](ProcessStateRecord& ps) { CorvFurnace::StepProcess(ps); };
    p.recorderChannels = furnaceChannels;
    // A null chart leaves appendStripPoints as singleLoopProfile set it.
    if (chart)
        p.appendStripPoints = [chart] { PlottingFunctions::AppendStripPointFurnace(*chart, loopIsManual); };
    // Captured by address, so copies of the profile still write to the caller's bool.
    bool* flag = &overrideActive;
    p.runControllers = [flag](ProcessStateRecord& ps) {
        Controller1().CalcControllerOutput(ps.element(PS::SampleTime), kControllerDt, ps.element(PS::SetPoint1),
                                           ps.element(PS::ProcessVariable1), ps.element(PS::Disturbance1),
                                           ps.element(PS::ControllerOutput1Min), ps.element(PS::ControllerOutput1Max),
                                           ps.element(PS::ControllerOutput1));
        applyMinimumAirOverride(ps, *flag);
        updateFuelSetPoint(ps);
    };
    return p;
}

} // namespace corvane
