#pragma once
// A timer with an Enabled state, as the windows' timers have: it fires only while enabled and while no modal
// seam is open, a tick never nests, and after each tick the next one is scheduled after the interval plus the
// pause the pacer asks for. In manual mode (tests) nothing fires by itself; fire() runs one tick.
#include <QObject>
#include <QTimer>
#include <functional>

namespace corvane::platform {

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
    // when the tick ran.
    bool fire();

    static void setManualMode(bool on);
    static bool manualMode();
    static void suspendAll();
    static void resumeAll();
    static bool suspended();

  signals:
    void timeout();

  private:
    void arm(int delayMs);
    void onTimer();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
    bool inTick_ = false;
    std::function<int()> pacer_;
};

} // namespace corvane::platform
