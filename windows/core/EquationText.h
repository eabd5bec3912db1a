#pragma once
// The transfer-function texts of the custom processes' equation panels: numerator and denominator of one model
// level in the Laplace variable s, numbers in the general number text ("0.5", "1E-05"). Qt-free.
#include <string>

namespace corvane::equation {

struct Params {
    double form = 0; // 0 overdamped linear, 2 underdamped linear (the schedule forms show a notice instead)
    double gain = 0, T1 = 0, T2 = 0, T3 = 0, dead = 0, lead = 0, period = 0, damping = 0, tc = 0;
    bool integrating = false;
};

// K, then "(TLs+1)" for a lead time and "exp(-TDs)" for a dead time.
std::string numerator(const Params& p);
// "s" for an integrating model, then "(Ts+1)" per time constant (overdamped) or the second-order factor and
// "(TCs+1)" (underdamped).
std::string denominator(const Params& p);
// The two-line notice of a schedule form (1 overdamped, 3 underdamped); empty for any other form.
std::string scheduleNotice(double form);

} // namespace corvane::equation
