#pragma once
// What the case-study models of the process module (tanks, heat exchanger, jacketed reactor) share: the actuator
// lag parameter that each of their initialisers sets, and the form of their measurement noise.
#include "Process.h"

#include <cmath>
#include <initializer_list>

namespace corvane::Process {

// Time constant of the running case study's actuator lag (the tanks and the heat exchanger in seconds, the
// reactor in minutes). One value for all of them: each initialiser sets its own, and a model that steps without
// having been initialised works with whatever the last initialiser left.
inline double& ActuatorLag() {
    static double lag = 0.0;
    return lag;
}

// Measurement noise of the case studies: span x g x 50 / 250 with one fresh unit Gaussian draw g, so the
// noise has a standard deviation of one fifth of the span. A term that is not finite is dropped for that sample
// (the draw is still taken, so the sequence does not depend on the span).
inline double caseStudyNoise(double span) { return FiniteNoise(span * GaussianRandom() * 50.0 / 250.0); }

// True when every value is a finite number. A step whose new state is not finite (an actuator lag or a balance
// driven unstable by a step length far from the one the case studies use) is not taken: the model keeps its
// previous state, so no NaN or infinity ever settles in it.
inline bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The outputs of a step that every case study writes into the working copies.
inline bool outputsFinite(const WorkingCopies& w) {
    return allFinite({w.ManipulatedFlow1, w.ProcessVariable1, w.Disturbance1, w.AuxValue1, w.AuxValue2});
}

// One step of a case study that is taken only when it leaves finite outputs and a finite model state
// (stateFinite(state)); otherwise the model state and the working copies are put back as they were.
template <typename State, typename Step, typename StateFinite>
void stepIfFinite(WorkingCopies& w, State& state, Step&& step, StateFinite&& stateFinite) {
    const State before = state;
    const WorkingCopies inputs = w;
    step(w);
    if (!outputsFinite(w) || !stateFinite(state)) {
        state = before;
        w = inputs;
    }
}

} // namespace corvane::Process
