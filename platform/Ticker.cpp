#include "Ticker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::platform {

namespace {
struct TickerRegistry {
    std::vector<Ticker*> all;
    bool manual = false;
    int suspendDepth = 0;
    std::function<TickSchedule::Clock::time_point()> clock;
};
TickerRegistry& registry() {
    static TickerRegistry r;
    return r;
}
TickSchedule::Clock::time_point now() { return registry().clock ? registry().clock() : TickSchedule::Clock::now(); }
} // namespace

void TickSchedule::tickStarted(Clock::time_point now) {
    if (!onGrid_)
        due_ = now;
}

int TickSchedule::delayAfterTick(Clock::time_point now, int intervalMs, int pauseMs) {
    if (pauseMs > 0 || intervalMs <= 0) {
        onGrid_ = false;
        return std::max(0, intervalMs) + std::max(0, pauseMs);
    }
    const auto interval = std::chrono::milliseconds(intervalMs);
    auto next = due_ + interval;
    // Behind the grid by at most kCatchUpIntervals: the grid stays, so the ticks a short hold-up delayed start at
    // once, one after the other, until the grid is caught up. Further behind, the hold-up is given up: the next
    // tick starts at once and a new grid runs from it.
    if (next <= now && now - next > kCatchUpIntervals * interval)
        next = now;
    due_ = next;
    onGrid_ = true;
    if (next <= now)
        return 0;
    const std::chrono::duration<double, std::milli> wait = next - now;
    return static_cast<int>(std::lround(wait.count()));
}

Ticker::Ticker(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Ticker::onTimer);
    registry().all.push_back(this);
}

Ticker::~Ticker() {
    auto& all = registry().all;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Ticker::setInterval(int ms) {
    interval_ = std::max(0, ms);
    schedule_.reset();
    if (timer_.isActive())
        arm(interval_);
}

void Ticker::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        timer_.stop();
        schedule_.reset();
    } else if (!inTick_ && !timer_.isActive())
        arm(interval_);
}

void Ticker::arm(int delayMs) {
    if (!enabled_ || registry().manual || registry().suspendDepth > 0)
        return;
    timer_.start(std::max(0, delayMs));
}

bool Ticker::fire() {
    if (!enabled_ || inTick_ || registry().suspendDepth > 0)
        return false;
    timer_.stop();
    inTick_ = true;
    schedule_.tickStarted(now());
    // A tick that throws ends as any other: the next one is scheduled before the exception goes on to the
    // error trap, so the timer keeps firing.
    try {
        emit timeout();
    } catch (...) {
        endTick();
        throw;
    }
    endTick();
    return true;
}

void Ticker::endTick() {
    inTick_ = false;
    const int pause = pacer_ ? std::max(0, pacer_()) : 0;
    lastDelay_ = schedule_.delayAfterTick(now(), interval_, pause);
    arm(lastDelay_);
}

void Ticker::onTimer() { fire(); }

void Ticker::setManualMode(bool on) {
    registry().manual = on;
    for (Ticker* t : registry().all) {
        t->schedule_.reset();
        if (on)
            t->timer_.stop();
        else
            t->arm(t->interval_);
    }
}

bool Ticker::manualMode() { return registry().manual; }

void Ticker::suspendAll() {
    if (registry().suspendDepth++ == 0)
        for (Ticker* t : registry().all)
            t->timer_.stop();
}

void Ticker::resumeAll() {
    if (registry().suspendDepth > 0 && --registry().suspendDepth == 0)
        for (Ticker* t : registry().all) {
            t->schedule_.reset();
            if (!t->inTick_)
                t->arm(t->interval_);
        }
}

bool Ticker::suspended() { return registry().suspendDepth > 0; }

void Ticker::setClock(std::function<TickSchedule::Clock::time_point()> clock) { registry().clock = std::move(clock); }

} // namespace corvane::platform
