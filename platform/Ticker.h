#pragma once
// A timer with an Enabled state, as the windows' timers have: it fires only while enabled and while no modal
// seam is open, a tick never nests, and the next tick is scheduled by TickSchedule. In manual mode (tests)
// nothing fires by itself; fire() runs one tick.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace corvane::platform {

// When the next tick starts. Without a pause (full speed) ticks start one interval apart, start to start, on a
// grid: a tick that ends before the next start waits for it. Ticks held up (a long tick, a paint or a window-system
// round trip that kept the event loop) by at most kCatchUpIntervals intervals start at once, back to back, until
// the grid is caught up, so a short hold-up loses no ticks; a longer one is given up: the next tick starts at once
// and the grid moves on from there, so missed ticks never pile up into a burst. With a pause (the paced speeds)
// the next tick starts the interval plus the pause after the tick ended. Delays are whole milliseconds rounded to
// the nearest, so a tick starts at most half a millisecond off its grid point and the grid itself never drifts.
class TickSchedule {
  public:
    using Clock = std::chrono::steady_clock;
    // How far behind its grid point (in intervals) the next tick may be and still be caught up.
    static constexpr int kCatchUpIntervals = 5;

    // The next tick starts a new grid (after the timer was stopped, suspended or re-timed).
    void reset() { onGrid_ = false; }
    void tickStarted(Clock::time_point now);
    // The delay in milliseconds from `now`, the end of the tick, to the start of the next one.
    int delayAfterTick(Clock::time_point now, int intervalMs, int pauseMs);

  private:
    Clock::time_point due_{}; // the grid point of the running tick
    bool onGrid_ = false;
};

class Ticker : public QObject {
    Q_OBJECT
  public:
    explicit Ticker(QObject* parent = nullptr);
    ~Ticker() override;

    void setInterval(int ms);
    int interval() const { return interval_; }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isTicking() const { return inTick_; }
    // Extra pause in milliseconds added after each tick (real-time pacing); none when unset.
    void setPacer(std::function<int()> pacer) { pacer_ = std::move(pacer); }

    // Runs one tick now if the ticker is enabled, no seam is open and no tick is running. Returns true
    // when the tick ran. An exception out of the tick's slot goes on to the caller after the next tick has been
    // scheduled.
    bool fire();

    static void setManualMode(bool on);
    static bool manualMode();
    static void suspendAll();
    static void resumeAll();
    static bool suspended();
    // The clock the schedule reads; tests give a fake one. Null restores the steady clock.
    static void setClock(std::function<TickSchedule::Clock::time_point()> clock);
    // The delay the last tick scheduled the next one after (also in manual mode, where nothing is armed).
    int lastScheduledDelay() const { return lastDelay_; }

  signals:
    void timeout();

  private:
    void arm(int delayMs);
    void onTimer();
    // The end of a tick, however its slot ended: the next tick is scheduled.
    void endTick();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
    bool inTick_ = false;
    std::function<int()> pacer_;
    TickSchedule schedule_;
    int lastDelay_ = -1;
};

} // namespace corvane::platform
