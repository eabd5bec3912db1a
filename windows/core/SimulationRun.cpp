#include "SimulationRun.h"

#include "Convert.h"
#include "CorvRecord.h"
#include "ProgramState.h"

#include <algorithm>
#include <cmath>

namespace corvane {

void recordTrend(double time, const TrendChannels& v) {
    // The recorder takes every argument by address; it gets copies so the caller's values stay untouched.
    double t = time;
    TrendChannels c = v;
    RECENT(&t, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
}

SimulationRun::SimulationRun(SimulationProfile profile)
    : profile_(std::move(profile)), ps_(&run().ProcessState), recorder_(recordTrend) {}

std::optional<SimulationRun::Counts> SimulationRun::countsFor(double T, double dt, const SimulationProfile& profile) {
    if (!(T > 0.0) || !(dt > 0.0))
        return std::nullopt;
    const std::optional<int> n = RoundHalfEven<int>(T / dt);
    double perTick = 10.0 / T;
    if (profile.samplesScaleWithStep)
        perTick *= dt;
    if (profile.oneSampleWhenTTiny && T <= 0.0001)
        perTick = 1.0;
    const std::optional<int> m = RoundHalfEven<int>(perTick);
    if (!n || !m)
        return std::nullopt;
    Counts c{std::max(1, *m), std::max(1, *n)};
    if (profile.maxSamplesPerTick > 0)
        c.samples = std::min(c.samples, profile.maxSamplesPerTick);
    return c;
}

void SimulationRun::restart() {
    NextPlotTime = 0.0;
    pending_ = false;
    sample_ = 0;
    step_ = 0;
}

void SimulationRun::setStepBudget(int steps) { budget_ = std::max(1, steps); }

SimulationRun::TickReport SimulationRun::tick() {
    TickReport report;
    ProcessStateRecord& ps = *ps_;
    if (!pending_) {
        // The counts come from the present T and dt, so a sample time changed between ticks takes effect here.
        const std::optional<Counts> c =
            countsFor(ps.element(PS::SampleTime), ps.element(PS::IntegrationStep), profile_);
        if (!c) {
            report.refused = true;
            return report;
        }
        batch_ = *c;
        sample_ = 0;
        step_ = 0;
        pending_ = true;
    }
    int budget = budget_;
    while (pending_) {
        while (step_ < batch_.steps) {
            if (budget == 0) {
                report.pending = true;
                return report;
            }
            modelStep(ps);
            ++step_;
            --budget;
            ++report.steps;
        }
        endSample(ps);
        ++report.samples;
        step_ = 0;
        if (++sample_ >= batch_.samples)
            pending_ = false;
    }
    return report;
}

void SimulationRun::modelStep(ProcessStateRecord& ps) {
    if (profile_.stepModel)
        profile_.stepModel(ps);
    if (profile_.trackSetPoints)
        profile_.trackSetPoints(ps);
    const double time = ps.element(PS::SimTime);
    if (profile_.recorderChannels) {
        profile_.recorderChannels(ps, channels_);
        if (recorder_)
            recorder_(time, channels_);
    }
    // Greater or equal: a time exactly at the due time plots. The next point is counted from this step's time.
    if (time >= NextPlotTime) {
        if (profile_.appendStripPoints)
            profile_.appendStripPoints();
        double interval = run().StripDecimation;
        if (profile_.plotIntervalInSteps)
            interval *= ps.element(PS::IntegrationStep);
        const double next = time + interval;
        if (std::isfinite(next))
            NextPlotTime = next;
    }
}

void SimulationRun::endSample(ProcessStateRecord& ps) {
    // The outputs entered at age 1 are those in force during the steps just run: the shift precedes the controllers.
    if (profile_.dmcActive && profile_.dmcActive()) {
        if (profile_.feedDMC)
            profile_.feedDMC();
    }
    if (profile_.runControllers)
        profile_.runControllers(ps);
    if (profile_.liveDataRow)
        profile_.liveDataRow();
}

} // namespace corvane
