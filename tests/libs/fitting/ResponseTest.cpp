// Each form's model curve (PLOTDATA, engineering units) against the exact response of the form to the CO as
// the library sees it: moving linearly from sample to sample, starting at rest.
#include "Analytic.h"
#include "CorvToolsFixture.h"

#include <algorithm>
#include <cmath>

using namespace corvane::fittest;
using corvane::fitdriver::DesignArray;
using corvane::fitdriver::Params;

namespace {

// A CO record with two steps and a ramp, every 1.0 time unit from 0.
void richInput(std::vector<double>& t, std::vector<double>& co) {
    const int n = 400;
    t.resize(n);
    co.resize(n);
    for (int k = 0; k < n; ++k) {
        t[k] = k;
        double u = 50.0;
        if (k >= 20)
            u = 60.0;
        if (k >= 150)
            u = 60.0 - 15.0 * std::min(1.0, (k - 150) / 50.0);
        if (k >= 280)
            u = 55.0;
        co[k] = u;
    }
}

} // namespace

// The library delays a response by reading the undelayed one at the fractional sample i - D, on the straight
// line between the two samples around it; the reference is read the same way from the exact undelayed response.
std::vector<double> delayedAsSampled(const ModelSpec& m, const std::vector<double>& t, const std::vector<double>& co,
                                     double pv0) {
    ModelSpec undelayed = m;
    undelayed.TD = 0.0;
    const auto y = analyticResponse(undelayed, t, co, pv0);
    const double D = m.TD / (t[1] - t[0]); // samples
    std::vector<double> out(y.size(), pv0);
    for (size_t i = 0; i < y.size(); ++i) {
        const double at = static_cast<double>(i) - D;
        if (at <= 0.0)
            continue;
        const size_t j = static_cast<size_t>(at);
        const double f = at - static_cast<double>(j);
        out[i] = f == 0.0 ? y[j] : y[j] + (y[j + 1] - y[j]) * f;
    }
    return out;
}

TEST_F(CorvToolsTest, ModelCurvesFollowTheExactResponses) {
    // Sample interval a tenth of the shortest time constant or less; the integration (two sub-steps per sample:
    // Heun's method for the first-order forms, central differences for the second-order forms) stays within
    // 1e-3 of the response's largest excursion, which for the self-regulating forms is the gain times the
    // largest CO change.
    const ModelSpec cases[] = {
        {1, 2.0, 15.0, 0, 0, 0},      {2, 2.0, 15.0, 0, 0, 3.4},       {3, 0.05, 12.0, 0, 0, 0},
        {4, 0.05, 12.0, 0, 0, 2.6},   {5, 1.5, 25.0, 10.0, 0, 0},      {6, 1.5, 25.0, 10.0, 0, 4.3},
        {7, 1.5, 25.0, 10.0, 8.0, 0}, {8, 1.5, 25.0, 10.0, -8.0, 3.7}, {9, 1.2, 15.0, 0.3, 0, 0},
        {10, 1.2, 15.0, 0.3, 0, 2.2}, {11, 0.5, 10.0, 0, 0, 0},        {12, 0.5, 10.0, 0, 0, 3.3},
    };
    const double pv0 = 100.0;
    std::vector<double> t, co;
    richInput(t, co);
    for (const auto& m : cases) {
        SCOPED_TRACE(m.code);
        DesignArray data = testOnTimes(m, t, co, pv0);
        const auto reference = delayedAsSampled(m, t, co, pv0);
        double code = m.code;
        api.SETKMOD(&code);
        corvane::fitdriver::loadData(api, data);
        Params p{};
        p[1] = 1.0; // one fit, shown
        p[2] = 1.0;
        p[4] = m.K;
        p[5] = m.T1;
        p[6] = m.T2;
        p[7] = m.TL;
        p[8] = m.TD;
        api.PLOTDATA(data.data(), p.data());
        double worst = 0.0, excursion = 0.0;
        for (int k = 1; k <= data.rows; ++k) {
            worst = std::max(worst, std::fabs(data.at(k, 4) - reference[k - 1]));
            excursion = std::max(excursion, std::fabs(reference[k - 1] - pv0));
        }
        EXPECT_LT(worst, 1e-3 * excursion);
        EXPECT_EQ(data.at(1, 4), pv0); // at rest at the first record
        // The error element is the sum of squared differences to the PV column.
        double sse = 0.0;
        for (int k = 1; k <= data.rows; ++k)
            sse += (data.at(k, 4) - data.at(k, 3)) * (data.at(k, 4) - data.at(k, 3));
        EXPECT_NEAR(p[3], sse, 1e-12 * (1.0 + sse));
    }
}
