#pragma once
// The simulation tick of a window, without the window: per tick a number of control samples, per sample a number of
// model steps, each step followed by set-point tracking, a trend record and (when due) a strip-chart point; each
// sample ends with the DMC history shift, the controllers and the live-data row. The window refreshes its display,
// paces and handles unloading after tick() returns.
//
// The work of one tick is bounded: when a tick would need more than stepBudget() model steps (a very short dt), the
// samples are spread over several ticks, continuing where the previous tick stopped, so the window never freezes.
#include "SimulationProfile.h"

#include <functional>
#include <optional>

namespace corvane {

// Stores one trend record in the recorder library's ring.
void recordTrend(double time, const TrendChannels& channels);

class SimulationRun {
  public:
    // Model steps one tick may run; a larger batch continues in the following ticks.
    static constexpr int kDefaultStepBudget = 5000;

    struct Counts {
        int samples = 0; // control samples per tick, m
        int steps = 0;   // model steps per sample, n
    };
    struct TickReport {
        int steps = 0;        // model steps run by this tick
        int samples = 0;      // control samples completed by this tick
        bool pending = false; // part of the tick's batch is left for the next tick
        bool refused = false; // T or dt gave no valid counts: nothing ran
    };

    // Stores one trend record (the recorder library by default).
    using TrendRecorder = std::function<void(double time, const TrendChannels& channels)>;

    explicit SimulationRun(SimulationProfile profile);

    // The counts of a tick for sample time T and step dt: n = nearest(T / dt), m = nearest(10 / T) (times dt when
    // the profile says so), nearest rounding halves to even, m at least 1 and at most the profile's cap. Empty when
    // T or dt is not positive or a count does not fit an int. n is raised to 1 when T / dt rounds to 0.
    static std::optional<Counts> countsFor(double T, double dt, const SimulationProfile& profile);

    // One tick on the state record (run().ProcessState unless another was given).
    TickReport tick();

    // The simulated time at which the next strip-chart point is due (0: the next step plots).
    double NextPlotTime = 0.0;

    // A restart or a new load: the next step plots a point and a batch left over from an earlier tick is dropped.
    void restart();
    bool hasPendingWork() const { return pending_; }

    void setStepBudget(int steps);
    int stepBudget() const { return budget_; }
    void setTrendRecorder(TrendRecorder recorder) { recorder_ = std::move(recorder); }
    void setStateRecord(ProcessStateRecord& ps) { ps_ = &ps; }
    const SimulationProfile& profile() const { return profile_; }
    SimulationProfile& profile() { return profile_; }

  private:
    void modelStep(ProcessStateRecord& ps);
    void endSample(ProcessStateRecord& ps);

    SimulationProfile profile_;
    ProcessStateRecord* ps_;
    TrendRecorder recorder_;
    int budget_ = kDefaultStepBudget;
    // The batch in progress: its counts and how far it got.
    bool pending_ = false;
    Counts batch_{};
    int sample_ = 0;
    int step_ = 0;
    TrendChannels channels_{};
};

} // namespace corvane
