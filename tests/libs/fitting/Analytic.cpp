/*
 * Builds test records whose PV is computed in closed form. stepTest lays out times and CO and
 * passes them to testOnTimes, which takes PV from analyticResponse; that function splits CO into
 * slope changes and sums one rampResponse for each nonzero change. uniformNoise stands apart: its
 * values come in through the noise argument and are added to PV only.
 */
#include "Analytic.h"

#include <cmath>
#include <cstdint>

namespace corvane::fittest {

double rampResponse(const ModelSpec& m, double t) {
    if (t <= 0.0)
        return 0.0;
    const double K = m.K, T1 = m.T1, T2 = m.T2, TL = m.TL;
    switch (m.code) {
    case 1:
    case 2: // K / (T1 s + 1)
        return K * (t - T1 * (1.0 - std::exp(-t / T1)));
    case 3:
    case 4: // K / (s (T1 s + 1))
        return K * (t * t / 2.0 - T1 * t + T1 * T1 * (1.0 - std::exp(-t / T1)));
    case 5:
    case 6:
    case 7:
    case 8: { // K (TL s + 1) / ((T1 s + 1)(T2 s + 1)), T1 != T2
        const double e1 = std::exp(-t / T1), e2 = std::exp(-t / T2);
        const double ramp = K * (t - (T1 + T2) + (T1 * T1 * e1 - T2 * T2 * e2) / (T1 - T2));
        // The numerator's TL s term contributes TL times the derivative of the ramp response,
        // which is the step response; with TL 0 only the ramp part remains.
        const double step = K * (1.0 - (T1 * e1 - T2 * e2) / (T1 - T2));
        return ramp + TL * step;
    }
    case 9:
    case 10: { // K / (tau^2 s^2 + 2 zeta tau s + 1), zeta < 1
        const double tau = T1, z = T2;
        const double root = std::sqrt(1.0 - z * z);
        const double wd = root / tau;
        return K * (t - 2.0 * z * tau +
                    tau * std::exp(-z * t / tau) *
                        (2.0 * z * std::cos(wd * t) + (2.0 * z * z - 1.0) / root * std::sin(wd * t)));
    }
    default: // 11, 12: K / (T1 s)
        return K / T1 * t * t / 2.0;
    }
}

std::vector<double> analyticResponse(const ModelSpec& m, const std::vector<double>& t, const std::vector<double>& co,
                                     double pv0) {
    const size_t n = t.size();
    // Slope changes of the piecewise-linear CO at each sample.
    std::vector<double> change(n, 0.0);
    // Starting from slope 0 makes the first interval's slope a change at t[0]. CO 50, 50, 60, 60
    // at 1 s steps gives changes 0, 10, -10, 0. Times must differ from one sample to the next, or
    // the slope divides by zero.
    double before = 0.0;
    for (size_t k = 0; k + 1 < n; ++k) {
        const double slope = (co[k + 1] - co[k]) / (t[k + 1] - t[k]);
        change[k] = slope - before;
        before = slope;
    }
    std::vector<double> pv(n, pv0);
    for (size_t k = 0; k < n; ++k) {
        if (change[k] == 0.0)
            continue;
        // Samples up to t[k] + TD get 0 from rampResponse, so the loop needs no lower bound.
        for (size_t i = 0; i < n; ++i)
            pv[i] += change[k] * rampResponse(m, t[i] - t[k] - m.TD);
    }
    return pv;
}

fitdriver::DesignArray testOnTimes(const ModelSpec& m, const std::vector<double>& t, const std::vector<double>& co,
                                   double pv0, const std::vector<double>& noise) {
    fitdriver::DesignArray d;
    d.rows = static_cast<int>(t.size());
    const auto pv = analyticResponse(m, t, co, pv0);
    for (int r = 1; r <= d.rows; ++r) {
        d.at(r, 1) = t[r - 1];
        d.at(r, 2) = co[r - 1];
        // A noise vector that is not empty needs a value for every row.
        d.at(r, 3) = pv[r - 1] + (noise.empty() ? 0.0 : noise[r - 1]);
    }
    return d;
}

fitdriver::DesignArray stepTest(const ModelSpec& m, int n, double dt, int stepAt, double co0, double co1, double pv0,
                                double t0, const std::vector<double>& noise) {
    std::vector<double> t(n), co(n);
    for (int k = 0; k < n; ++k) {
        t[k] = t0 + k * dt;
        // Samples count from 1: with stepAt 3, k = 0 to 2 hold co0 and k = 3 is the first at co1.
        co[k] = (k + 1 <= stepAt) ? co0 : co1;
    }
    return testOnTimes(m, t, co, pv0, noise);
}

std::vector<double> uniformNoise(int n, double amplitude) {
    std::vector<double> e;
    std::uint32_t x = 12345;
    for (int i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 lie in [0, 1), so each value lies from -amplitude up to, but
        // not including, +amplitude.
        e.push_back(amplitude * (2.0 * (static_cast<double>(x >> 8) / static_cast<double>(1u << 24)) - 1.0));
    }
    return e;
}

} // namespace corvane::fittest
