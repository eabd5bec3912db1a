/*
 * Turns box contents and type codes into limits, check lists, step candidates and model text,
 * keeping no state between calls. A box number goes through fields and paramOfBox to the parameter
 * whose limit boxLimit fetches. For the integration step, singleLoopCandidate and mimoCandidate
 * reduce a model to a few facts, candidate computes one value from them, and nextStep combines the
 * values. A code other than 0 and 2 gives no boxes, no basis and no text.
 */
#include "DMCStepModel.h"

#include "CommonProc.h"

#include <algorithm>
#include <cmath>

namespace corvane::dmcstep {

namespace {

// clang-format off
constexpr std::array<Channel, kChannels> kChannelTable{{
    {1, 1, 0, "CO1 to PV1", "Process 1",           "Process 1 Gain"},
    {2, 1, 2, "CO2 to PV1", "Interact CO2 to PV1", "Process Gain (Interact CO2 to PV1)"},
    {1, 2, 1, "CO1 to PV2", "Interact CO1 to PV2", "Process Gain (Interact CO1 to PV2)"},
    {2, 2, 3, "CO2 to PV2", "Process 2",           "Process 2 Gain"},
}};
// clang-format on

double positive(double v) { return (std::isfinite(v) && v > 0) ? v : 0; }

double overdamped(double T1, double T2, double T3) {
    return steprule::OverdampedStepBasis(T1, T2, T3, kFraction, kFactors);
}

} // namespace

// An index outside 0 to 3 makes at() throw std::out_of_range, so the single loop's -1 must be
// turned away first, as boxLimit does.
const Channel& channel(int n) { return kChannelTable.at(static_cast<std::size_t>(n)); }

// Page and control index differ in the middle: page 1 shows index 2, page 2 index 1. An unknown
// page gives -1.
int channelOfPage(int page) {
    for (int n = 0; n < kChannels; ++n)
        if (kChannelTable[n].page == page)
            return n;
    return -1;
}

// Only the last entry varies with the panel: box 24 maps to UnderdampedTau when utcBox is 24, but
// paramOfBox gives 0 for it when utcBox is 20.
std::array<Field, 9> fields(int utcBox) {
    return {{{0, DMCP::Gain},
             {1, DMCP::Tau1},
             {2, DMCP::Tau2},
             {3, DMCP::Tau3},
             {4, DMCP::DeadTime},
             {5, DMCP::Lead},
             {18, DMCP::NaturalPeriod},
             {19, DMCP::Damping},
             {utcBox, DMCP::UnderdampedTau}}};
}

int paramOfBox(int box, int utcBox) {
    for (const Field& f : fields(utcBox))
        if (f.box == box)
            return f.param;
    return 0;
}

settingslimits::Limit boxLimit(int box, int utcBox, int n, bool integrating) {
    const int param = paramOfBox(box, utcBox);
    if (n < 0)
        return settingslimits::stepResponseDialogLimit(param, integrating);
    return settingslimits::stepResponseDialogLimit(param, integrating, channel(n).who, channel(n).gainName);
}

std::vector<int> sweepBoxes(int code, bool singleLoop) {
    if (code == 0)
        return {0, 1, 2, 3, 4, 5};
    if (code == 2)
        return singleLoop ? std::vector<int>{0, 18, 19, kSingleLoopUtcBox, 5}
                          : std::vector<int>{0, 18, 19, kMimoUtcBox, 4, 5};
    return {};
}

std::optional<double> deadTimeCap(double d, double step) {
    // Written as a negation so that a NaN step also yields no cap.
    if (!(step > 0))
        return std::nullopt;
    return d * step > 1000 ? 1000 : 1000 * step;
}

namespace {

// The candidate of one model: an integrating model without lags and dead time takes the span ratio as its first
// lag; then the basis of its form; an integrating model with a dead time and no first lag takes a tenth of the
// dead time instead. The facts may come from the boxes (single loop) or the stored process (2x2).
struct CandidateFacts {
    bool integrating = false;
    bool lagFree = false; // no lag and no dead time
    bool deadTimeRule = false;
    double gain = 0, dead = 0, pvSpan = 0, coSpan = 0;
};
double candidate(double code, double T1, double T2, double T3, double period, double utc, const CandidateFacts& f) {
    // The replaced T1 matters only to code 0, since the underdamped basis takes period and utc.
    if (f.integrating && f.lagFree && f.coSpan > 0)
        if (const auto t = steprule::integratingSubstitute(f.pvSpan, f.coSpan, f.gain))
            T1 = *t;
    double c = 0;
    if (code == 0)
        c = overdamped(T1, T2, T3);
    else if (code == 2)
        c = steprule::UnderdampedStepBasis(period, utc, kFactors);
    // Overrides the basis of either form: a dead time of 5 gives 0.5. Both callers require a
    // positive dead time here and a zero one for lagFree, so the two rules never meet in one
    // model.
    if (f.deadTimeRule)
        c = f.dead / 10;
    // A negative, infinite or NaN result becomes 0, which nextStep passes on as an empty offer.
    return positive(c);
}

} // namespace

double singleLoopCandidate(SingleLoopStep m) {
    CandidateFacts f;
    f.integrating = m.integrating;
    f.lagFree = m.T1 == 0 && m.T2 == 0 && m.T3 == 0 && m.dead == 0;
    f.deadTimeRule = m.T1 == 0 && m.integrating && m.dead > 0;
    f.gain = m.gain;
    f.dead = m.dead;
    f.pvSpan = m.pvSpan;
    f.coSpan = m.coSpan;
    return candidate(m.code, m.T1, m.T2, m.T3, m.period, m.utc, f);
}

// The rules look at the stored channel while the form and its times come from the boxes, so an
// edited lag changes the basis but not whether the dead-time rule overrides it.
double mimoCandidate(MimoChannelStep m) {
    const bool noLags = m.storedT1 == 0 && m.storedT2 == 0 && m.storedT3 == 0;
    CandidateFacts f;
    f.integrating = m.storedIntegrating;
    f.lagFree = noLags && m.storedDead == 0;
    f.deadTimeRule = noLags && m.storedDead > 0 && m.storedIntegrating;
    f.gain = m.storedGain;
    f.dead = m.storedDead;
    f.pvSpan = m.pvSpan;
    f.coSpan = m.coSpan;
    return candidate(m.code, m.T1, m.T2, m.T3, m.period, m.utc, f);
}

double nextStep(const std::vector<double>& candidates, double present) {
    std::vector<std::optional<double>> offers;
    for (double c : candidates)
        offers.push_back(c > 0 ? std::optional<double>(c) : std::nullopt);
    return steprule::combineOffers(offers, present);
}

bool leadFirst(int n, double code) {
    switch (n) {
    case 1:
        return false; // Gp2: dead time first in both forms
    case 2:
    case 3:
        return code == 2; // Gp3, Gp4: dead time first when overdamped
    default:
        return true; // the single loop and Gp1
    }
}

std::optional<ModelText> modelText(const ModelTextInput& in) {
    if (in.code != 0 && in.code != 2)
        return std::nullopt;
    // The number decides whether a factor appears, but the box's own text is printed.
    auto nonzero = [](const std::string& t) { return CommonProc::ToNumber(t) != 0; };
    ModelText t;
    t.numerator = in.gain;
    const std::string lead = nonzero(in.lead) ? "(" + in.lead + "s+1)" : "";
    const std::string dead = nonzero(in.dead) ? "exp(-" + in.dead + "s)" : "";
    t.numerator += in.leadFirst ? lead + dead : dead + lead;
    // Gain 2, lead 0, dead time 5 and lags 10, 3 and 0 with the integrator give 2exp(-5s) over
    // s(10s+1)(3s+1).
    t.denominator = in.integrating ? "s" : "";
    if (in.code == 0) {
        for (const std::string* T : {&in.T1, &in.T2, &in.T3})
            if (nonzero(*T))
                t.denominator += "(" + *T + "s+1)";
    } else {
        // The period alone decides on this factor; a damping of 0 still prints its middle term.
        if (nonzero(in.period))
            t.denominator += "(" + in.period + "\u00B2s\u00B2+2*" + in.period + "*" + in.damping + "*s+1)";
        if (nonzero(in.utc))
            t.denominator += "(" + in.utc + "s+1)";
    }
    return t;
}

} // namespace corvane::dmcstep
