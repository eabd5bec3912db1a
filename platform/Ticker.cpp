#include "Ticker.h"

#include <algorithm>
#include <vector>

namespace corvane::platform {

namespace {
struct TickerRegistry {
    std::vector<Ticker*> all;
    bool manual = false;
    int suspendDepth = 0;
};
TickerRegistry& registry() {
    static TickerRegistry r;
    return r;
}
} // namespace

Ticker::Ticker(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Ticker::onTimer);
    registry().all.push_back(this);
}

Ticker::~Ticker() {
    auto& all = registry().all;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Ticker::setInterval(int ms) {
    interval_ = std::max(0, ms);
    if (timer_.isActive())
        arm(interval_);
}

void Ticker::setEnabled(bool on) {
    enabled_ = on;
    if (!on)
        timer_.stop();
    else if (!inTick_ && !timer_.isActive())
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
    emit timeout();
    inTick_ = false;
    const int pause = pacer_ ? std::max(0, pacer_()) : 0;
    arm(interval_ + pause);
    return true;
}

void Ticker::onTimer() { fire(); }

void Ticker::setManualMode(bool on) {
    registry().manual = on;
    for (Ticker* t : registry().all) {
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
        for (Ticker* t : registry().all)
            if (!t->inTick_)
                t->arm(t->interval_);
}

bool Ticker::suspended() { return registry().suspendDepth > 0; }

} // namespace corvane::platform
