#include "MimoStepRule.h"

#include "ControllerDesignModel.h"
#include "CorvMimo.h"
#include "MimoModelLayout.h"
#include "StepLadder.h"

#include <array>
#include <optional>

namespace corvane::mimostep {

namespace {

constexpr int kLevels = 3;

// The ranges of a channel's integrating substitute: output span over input span. Both disturbance channels
// divide by the CO2 span.
struct Spans {
    double upper, lower;
};
double span(const MimoModelRecord& m, int column, int variable) {
    const int minRow = variable == 1 ? MM::Var1MinRow : MM::Var2MinRow;
    const int maxRow = variable == 1 ? MM::Var1MaxRow : MM::Var2MaxRow;
    return m(maxRow, column) - m(minRow, column);
}
Spans spansOf(const MimoModelRecord& m, int channel) {
    const double pv1 = span(m, MM::PVColumn, 1), pv2 = span(m, MM::PVColumn, 2);
    const double co1 = span(m, MM::COColumn, 1), co2 = span(m, MM::COColumn, 2);
    switch (channel) {
    case MM::CO1toPV1:
        return {pv1, co1};
    case MM::CO2toPV1:
        return {pv1, co2};
    case MM::CO1toPV2:
        return {pv2, co1};
    case MM::CO2toPV2:
        return {pv2, co2};
    case MM::D1toPV1:
        return {span(m, MM::DColumn, 1), co2};
    default:
        return {span(m, MM::DColumn, 2), co2};
    }
}

// The quotient only where the input span is positive and the result finite (no substitute otherwise).
std::optional<double> quotient(const Spans& s, double gain) {
    if (!(s.lower > 0))
        return std::nullopt;
    return steprule::integratingSubstitute(s.upper, s.lower, gain);
}

bool processChannel(int c) { return c <= MM::CO2toPV2; }
double cellOf(const MimoModelRecord& m, int level, int param, int c) { return m(MM::levelRow(level, param), c); }

struct Working {
    std::array<double, kLevels> T1{}, T2{}, T3{}, period{}, damping{}, tc{}, step{};
};

} // namespace

ModelLibrary libraryModel() {
    return ModelLibrary{[](MimoModelRecord& m) { GETMIMO(m.data()); }, [](MimoModelRecord& m) { SETMIMO(m.data()); }};
}

StepResult ComputeIntegrationStep(MimoModelRecord& current, double fraction, double presentStep,
                                  const ModelLibrary& library) {
    const steprule::Factors& f = steprule::kWindowFactors;
    const double F = steprule::effectiveFraction(fraction, f);

    // 1: the library's model and the working copies of every channel and level.
    MimoModelRecord local("MimoModel");
    library.get(local);
    std::array<Working, MM::Channels + 1> w{};
    for (int c = 1; c <= MM::Channels; ++c)
        for (int L = 0; L < kLevels; ++L) {
            const int level = MM::Low + L;
            w[c].T1[L] = cellOf(local, level, MM::Tau1, c);
            w[c].T2[L] = cellOf(local, level, MM::Tau2, c);
            w[c].T3[L] = cellOf(local, level, MM::Tau3, c);
            w[c].period[L] = cellOf(local, level, MM::NaturalPeriod, c);
            w[c].damping[L] = cellOf(local, level, MM::Damping, c);
            w[c].tc[L] = cellOf(local, level, MM::UnderdampedTau, c);
        }

    // 2: integrating channels without lags get a working T1 (zero gain: 50000).
    for (int c = 1; c <= MM::Channels; ++c) {
        if (local(MM::IntegratorRow, c) != 1.0)
            continue;
        for (int L = 0; L < kLevels; ++L) {
            const int level = MM::Low + L;
            const double gain = cellOf(local, level, MM::Gain, c);
            const double dead = cellOf(local, level, MM::DeadTime, c);
            const bool noLags = cellOf(local, level, MM::Tau1, c) == 0 && cellOf(local, level, MM::Tau2, c) == 0 &&
                                cellOf(local, level, MM::Tau3, c) == 0;
            if (gain == 0) {
                w[c].T1[L] = 50000.0;
            } else if (noLags && !processChannel(c) && dead != 0) {
                w[c].T1[L] = dead / 10;
            } else if (noLags && dead == 0) {
                if (const auto q = quotient(spansOf(local, c), gain))
                    w[c].T1[L] = *q;
            }
        }
    }

    // 3: the level steps of the levels the form uses.
    for (int c = 1; c <= MM::Channels; ++c) {
        const double form = local(MM::FormRow, c);
        const int used = (form == 1.0 || form == 3.0) ? kLevels : 1;
        for (int L = 0; L < used; ++L) {
            if (form == 0.0 || form == 1.0)
                w[c].step[L] = steprule::OverdampedStepBasis(w[c].T1[L], w[c].T2[L], w[c].T3[L], F, f);
            else if (form == 2.0 || form == 3.0)
                w[c].step[L] = steprule::UnderdampedStepBasis(w[c].period[L], w[c].tc[L], f);
        }
    }

    // 4: an integrating process channel with a dead time and no lags steps at a tenth of the dead time.
    for (int c = MM::CO1toPV1; c <= MM::CO2toPV2; ++c) {
        if (local(MM::IntegratorRow, c) != 1.0)
            continue;
        for (int L = 0; L < kLevels; ++L) {
            const int level = MM::Low + L;
            const double dead = cellOf(local, level, MM::DeadTime, c);
            if (cellOf(local, level, MM::Tau1, c) == 0 && cellOf(local, level, MM::Tau2, c) == 0 &&
                cellOf(local, level, MM::Tau3, c) == 0 && dead > 0)
                w[c].step[L] = dead / 10;
        }
    }

    // 5-8: each channel offers its smallest positive level step; a channel without one takes no part; the
    // smallest offer goes onto the ladder (no offer, or one below the ladder: the present step stays).
    std::array<std::optional<double>, MM::Channels> offers{};
    for (int c = 1; c <= MM::Channels; ++c)
        offers[static_cast<std::size_t>(c - 1)] = steprule::modelOffer(w[c].step);
    double m = 0.0;
    for (const auto& o : offers)
        if (o && (m == 0.0 || *o < m))
            m = *o;
    // 7: lags of the upper schedule levels shorter than m are dropped.
    for (int c = 1; c <= MM::Channels; ++c)
        for (int L = 1; L < kLevels; ++L) {
            if (w[c].T2[L] < m)
                w[c].T2[L] = 0;
            if (w[c].T3[L] < m)
                w[c].T3[L] = 0;
        }
    const double dt = steprule::combineOffers(offers, presentStep);

    // 9: every dead time on the step grid.
    std::array<std::array<double, kLevels>, MM::Channels + 1> readDead{};
    for (int c = 1; c <= MM::Channels; ++c)
        for (int L = 0; L < kLevels; ++L) {
            double& d = local(MM::levelRow(MM::Low + L, MM::DeadTime), c);
            readDead[c][L] = d;
            if (const auto s = design::snapDeadTime(d, dt))
                d = *s;
        }

    // 10: the window's copy: snapped dead times, time constants as entered.
    current = local;

    // 11-12: the working times into the library's model; substitutes of lag- and dead-time-free integrating
    // levels are not kept.
    for (int c = 1; c <= MM::Channels; ++c)
        for (int L = 0; L < kLevels; ++L) {
            const int level = MM::Low + L;
            local(MM::levelRow(level, MM::Tau1), c) = w[c].T1[L];
            local(MM::levelRow(level, MM::Tau2), c) = w[c].T2[L];
            local(MM::levelRow(level, MM::Tau3), c) = w[c].T3[L];
            local(MM::levelRow(level, MM::NaturalPeriod), c) = w[c].period[L];
            local(MM::levelRow(level, MM::Damping), c) = w[c].damping[L];
            local(MM::levelRow(level, MM::UnderdampedTau), c) = w[c].tc[L];
            if (current(MM::IntegratorRow, c) == 1.0 && cellOf(current, level, MM::Tau1, c) == 0 &&
                cellOf(current, level, MM::Tau2, c) == 0 && cellOf(current, level, MM::Tau3, c) == 0 &&
                cellOf(current, level, MM::DeadTime, c) == 0)
                local(MM::levelRow(level, MM::Tau1), c) = 0.0;
        }

    // 13: the library gets the model back only when a dead time or a time constant changed.
    bool changed = false;
    for (int c = 1; c <= MM::Channels && !changed; ++c)
        for (int L = 0; L < kLevels && !changed; ++L) {
            const int level = MM::Low + L;
            if (cellOf(local, level, MM::DeadTime, c) != readDead[c][L])
                changed = true;
            for (int p : {MM::Tau1, MM::Tau2, MM::Tau3})
                if (cellOf(local, level, p, c) != cellOf(current, level, p, c))
                    changed = true;
        }
    if (changed)
        library.set(local);
    return StepResult{dt, changed};
}

} // namespace corvane::mimostep
