/*
 * Picks an integration step for a two-channel process and disturbance model and adapts the model
 * to it. Each channel is turned into a step model whose candidates yield at most one offer, and
 * the offers are combined with the present step into one step. That step then fixes the dead times
 * in one copy of the record, and a second copy built from it also gets its time constants
 * reordered and trimmed. The input record is never changed.
 */
#include "CustomStepRule.h"

#include "DesignProcessModel.h"
#include "SisoModelLayout.h"
#include "StepLadder.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace corvane::customstep {

namespace {
// One channel of the record as the step rule reads it.
procdesign::StepModel channelModel(const SisoModelRecord& m, int c) {
    procdesign::StepModel s;
    s.form = static_cast<int>(m(SM::FormRow, c));
    s.integrating = m(SM::IntegratorRow, c) == 1.0;
    // Index 0 holds the Low level, so the three level numbers must be consecutive.
    for (int L = 0; L < 3; ++L) {
        const int level = SM::Low + L;
        s.gain[L] = m(SM::levelRow(level, SM::Gain), c);
        s.T1[L] = m(SM::levelRow(level, SM::Tau1), c);
        s.T2[L] = m(SM::levelRow(level, SM::Tau2), c);
        s.T3[L] = m(SM::levelRow(level, SM::Tau3), c);
        s.dead[L] = m(SM::levelRow(level, SM::DeadTime), c);
        s.period[L] = m(SM::levelRow(level, SM::NaturalPeriod), c);
        s.utc[L] = m(SM::levelRow(level, SM::UnderdampedTau), c);
    }
    const int out = c == SM::ProcessChannel ? SM::PVColumn : SM::DColumn;
    s.outputSpan = m(SM::MaxRow, out) - m(SM::MinRow, out);
    s.coSpan = m(SM::MaxRow, SM::COColumn) - m(SM::MinRow, SM::COColumn);
    return s;
}

// Below the ladder a positive candidate gives its lowest step.
constexpr double kStepFloor = steprule::kLadder.front();
} // namespace

StepAndModel integrationStepAndModel(const SisoModelRecord& model, double fraction, double presentStep) {
    const auto& f = steprule::kWindowFactors;
    const double frac = steprule::effectiveFraction(fraction, f);
    constexpr std::array<int, 2> channels{SM::ProcessChannel, SM::DisturbanceChannel};
    std::array<std::optional<double>, 2> offers{};
    for (size_t i = 0; i < channels.size(); ++i)
        offers[i] = steprule::modelOffer(procdesign::stepCandidates(channelModel(model, channels[i]), frac, f));
    StepAndModel r;
    r.step = steprule::combineOffers(offers, presentStep, kStepFloor);
    // This is the raw smallest offer, not the final step. With no offer it is 0, so no time
    // constant of zero or more is dropped below.
    const double D = steprule::smallestOffer(offers).value_or(0.0);

    // Dead times onto the grid.
    r.current = model;
    for (int c : channels)
        for (int level = SM::Low; level <= SM::High; ++level) {
            double& theta = r.current(SM::levelRow(level, SM::DeadTime), c);
            // Needs the final step, so it cannot move above the combination. A dead time that gets
            // no snapped value stays as it was.
            theta = steprule::snapDeadTime(theta, r.step).value_or(theta);
        }
    // The module runs the time constants as the rule used them: each level of an overdamped form largest first,
    // and the second and third of the upper levels dropped below the combined candidate.
    r.loaded = r.current;
    for (int c : channels) {
        const double form = model(SM::FormRow, c);
        // Form 0 sorts the Low level only, form 1 all three, any other form none.
        const int sortedLevels = form == 0.0 ? 1 : form == 1.0 ? 3 : 0;
        for (int level = SM::Low; level <= SM::High; ++level) {
            std::array<double*, 3> T{&r.loaded(SM::levelRow(level, SM::Tau1), c),
                                     &r.loaded(SM::levelRow(level, SM::Tau2), c),
                                     &r.loaded(SM::levelRow(level, SM::Tau3), c)};
            if (level - SM::Low < sortedLevels) {
                std::array<double, 3> v{*T[0], *T[1], *T[2]};
                std::sort(v.begin(), v.end(), std::greater<>());
                for (size_t k = 0; k < 3; ++k)
                    *T[k] = v[k];
            }
            // The first constant always stays. With form 1 and D = 0.5, an upper level of 0.2, 3,
            // 0.4 is sorted to 3, 0.4, 0.2 and ends as 3, 0, 0.
            if (level != SM::Low)
                for (size_t k = 1; k < 3; ++k)
                    if (*T[k] < D)
                        *T[k] = 0.0;
        }
    }
    // A snapped dead time alone is enough to set this, since loaded started from current.
    r.reload = !(r.loaded == model);
    return r;
}

double ComputeIntegrationStep(const SisoModelRecord& model, double fraction, double presentStep) {
    return integrationStepAndModel(model, fraction, presentStep).step;
}

} // namespace corvane::customstep
