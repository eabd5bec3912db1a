/*
 * Builds the display strings of a transfer function by appending one text factor after another, so
 * a factor that does not count leaves no text. numerator and denominator write their numbers
 * through num, while scheduleNotice picks its text from the form alone.
 */
#include "EquationText.h"

#include "CommonProc.h"
#include "NumberText.h"

namespace corvane::equation {

namespace {
std::string num(double v) { return numtext::general(v); }
// A lead or dead time counts when its text reads back as other than 0.
bool nonzero(double v) { return CommonProc::ToNumber(numtext::general(v)) != 0.0; }
} // namespace

std::string numerator(const Params& p) {
    std::string t = num(p.gain);
    if (nonzero(p.lead))
        t += "(" + num(p.lead) + "s+1)";
    if (nonzero(p.dead))
        t += "exp(-" + num(p.dead) + "s)";
    return t;
}

std::string denominator(const Params& p) {
    // Without an integrator and with all constants 0 the result is empty. Form 0 with T1 = 10, T2
    // = 5 and T3 = 0 gives "(10s+1)(5s+1)".
    std::string t = p.integrating ? "s" : "";
    if (p.form == 0.0) {
        for (double T : {p.T1, p.T2, p.T3})
            if (T != 0)
                t += "(" + num(T) + "s+1)";
    } else {
        const std::string sq = "\u00B2";
        if (p.period != 0)
            t += "(" + num(p.period) + sq + "s" + sq + "+2*" + num(p.period) + "*" + num(p.damping) + "*s+1)";
        if (p.tc != 0)
            t += "(" + num(p.tc) + "s+1)";
    }
    return t;
}

std::string scheduleNotice(double form) {
    if (form == 1.0)
        return "The Overdamped Nonlinear\nModel is in use.";
    if (form == 3.0)
        return "The Underdamped Nonlinear\nModel is in use.";
    return {};
}

} // namespace corvane::equation
