#include "CustomStepRule.h"

#include "DesignProcessModel.h"
#include "SisoModelLayout.h"
#include "StepLadder.h"

#include <array>
#include <optional>

namespace corvane::customstep {

namespace {
// One channel of the record as the step rule reads it.
procdesign::StepModel channelModel(const SisoModelRecord& m, int c) {
    procdesign::StepModel s;
    s.form = static_cast<int>(m(SM::FormRow, c));
    s.integrating = m(SM::IntegratorRow, c) == 1.0;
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
} // namespace

double ComputeIntegrationStep(const SisoModelRecord& model, double fraction, double presentStep) {
    const auto& f = steprule::kWindowFactors;
    const double frac = steprule::effectiveFraction(fraction, f);
    const auto p = procdesign::stepCandidates(channelModel(model, SM::ProcessChannel), frac, f);
    const auto d = procdesign::stepCandidates(channelModel(model, SM::DisturbanceChannel), frac, f);
    const std::array<std::optional<double>, 2> offers{steprule::modelOffer(p), steprule::modelOffer(d)};
    return steprule::combineOffers(offers, presentStep);
}

} // namespace corvane::customstep
