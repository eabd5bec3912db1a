/*
 * Drives a simulation run from three child tickers whose timeouts are forwarded as signals, so the
 * attached views share one clock. The simulation ticker asks its pacer for a delay, which is 0 at
 * speed 5 and otherwise comes from PaceSimulation.
 */
#include "WindowRun.h"

#include "ProgramState.h"
#include "SpeedControl.h"
#include "Ticker.h"

namespace corvane {

WindowRun::WindowRun(QObject* parent, int timer1Interval) : QObject(parent), run_(SimulationProfile{}) {
    Timer1 = new platform::Ticker(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(timer1Interval);
    Timer1->setPacer([] {
        const double speed = shell().ExecutionSpeed;
        if (speed == 5.0)
            return 0;
        return static_cast<int>(SpeedControl::PaceSimulation(speed).count());
    });
    connect(Timer1, &platform::Ticker::timeout, this, &WindowRun::tick);
    RefreshTimer = new platform::Ticker(this);
    RefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    RefreshTimer->setInterval(1);
    connect(RefreshTimer, &platform::Ticker::timeout, this, &WindowRun::refresh);
    DisplayTimer = new platform::Ticker(this);
    DisplayTimer->setObjectName(QStringLiteral("DisplayTimer"));
    DisplayTimer->setInterval(20);
    connect(DisplayTimer, &platform::Ticker::timeout, this, &WindowRun::display);
}

bool WindowRun::running() const { return Timer1->isEnabled(); }

// Only Timer1 is switched; the other two tickers keep their state. The signal goes out even when
// the state was already `on`.
void WindowRun::setRunning(bool on) {
    Timer1->setEnabled(on);
    emit runningChanged(on);
}

} // namespace corvane
