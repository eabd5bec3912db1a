#pragma once
// The transfer-function texts of the custom processes' equation panels: numerator and denominator of one model
// level in the Laplace variable s, numbers in the general number text ("0.5", "1E-05"). Qt-free.
#include "MimoModelLayout.h"

#include <string>

namespace corvane::equation {

struct Params {
    double form = 0; // 0 overdamped linear, 2 underdamped linear (the schedule forms show a notice instead)
    double gain = 0, T1 = 0, T2 = 0, T3 = 0, dead = 0, lead = 0, period = 0, damping = 0, tc = 0;
    bool integrating = false;
};

// The numbers of one model level: `level(param)` reads a parameter (MM::Gain ... MM::UnderdampedTau, the order both
// model records use); the form and the integrator cell come with it.
template <typename Level> Params paramsOf(double form, Level level, double integrator) {
    Params e;
    e.form = form;
    e.gain = level(MM::Gain);
    e.T1 = level(MM::Tau1);
    e.T2 = level(MM::Tau2);
    e.T3 = level(MM::Tau3);
    e.dead = level(MM::DeadTime);
    e.lead = level(MM::Lead);
    e.period = level(MM::NaturalPeriod);
    e.damping = level(MM::Damping);
    e.tc = level(MM::UnderdampedTau);
    e.integrating = integrator == 1.0;
    return e;
}

// K, then "(TLs+1)" for a lead time and "exp(-TDs)" for a dead time.
std::string numerator(const Params& p);
// "s" for an integrating model, then "(Ts+1)" per time constant (overdamped) or the second-order factor and
// "(TCs+1)" (underdamped).
std::string denominator(const Params& p);
// The two-line notice of a schedule form (1 overdamped, 3 underdamped); empty for any other form.
std::string scheduleNotice(double form);

} // namespace corvane::equation
