#pragma once
// The run of a simulation window, apart from its views: the tick engine (SimulationRun), the simulation timer
// Timer1, the deferred-repaint timer RefreshTimer and the display timer, and whether it runs or is paused. A window
// makes one and attaches to it; a second view of the same process (the 2x2 strip view) attaches to the same run, so
// pausing or continuing in either view switches both.
#include "SimulationRun.h"
#include "StripChartData.h"

#include <QObject>
#include <functional>

namespace corvane::platform {
class Ticker;
}

namespace corvane {

class WindowRun : public QObject {
    Q_OBJECT
  public:
    // timer1Interval: the simulation timer's period in milliseconds (1 for most windows, 100 for the furnace).
    explicit WindowRun(QObject* parent = nullptr, int timer1Interval = 1);

    SimulationRun& simulation() { return run_; }
    platform::Ticker& timer1() { return *Timer1; }
    platform::Ticker& refreshTimer() { return *RefreshTimer; }
    platform::Ticker& displayTimer() { return *DisplayTimer; }

    // The chart data of a process shown in two views (the 2x2 pair): the views' charts draw these data.
    plot::StripChartData& chartData() { return chartData_; }

    bool running() const;
    void setRunning(bool on);

  signals:
    // Timer1's tick, the deferred repaint and the display refresh; every attached view answers them.
    void tick();
    void refresh();
    void display();
    // The run state changed by setRunning (not by a view's own timer handling).
    void runningChanged(bool running);
    // A view showed the run state on its Pause and Continue buttons; the other views show the same.
    void runButtonsShown(bool running);

  private:
    SimulationRun run_;
    plot::StripChartData chartData_;
    platform::Ticker* Timer1 = nullptr;
    platform::Ticker* RefreshTimer = nullptr;
    platform::Ticker* DisplayTimer = nullptr;
};

} // namespace corvane
