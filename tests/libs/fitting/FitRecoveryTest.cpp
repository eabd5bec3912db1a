// Fits of noise-free, noisy and non-uniformly sampled step tests made from the exact responses of known models
// (Analytic.cpp): the whole call order of the design tools through a private copy of the library.
#include "Analytic.h"
#include "CorvToolsFixture.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <random>

using namespace corvane::fittest;
using corvane::fitdriver::DesignArray;
using corvane::fitdriver::PairOutcome;
using corvane::fitdriver::runFitPair;

namespace {

// The parameters of the fit the library shows (FitParams(3)), engineering units.
ModelSpec shownFit(const PairOutcome& r, int code) {
    const int base = r.params[2] == 2.0 ? 10 : 4;
    const auto& p = r.params;
    return {code, p[base], p[base + 1], p[base + 2], p[base + 3], p[base + 4]};
}

// A user start in the library's normalised units from engineering values (the refit path, Flag 1).
std::array<double, 5> normalisedStart(const ModelSpec& m, const DesignArray& d, double dt) {
    double lo[3], hi[3];
    for (int c = 1; c <= 3; ++c) {
        lo[c - 1] = hi[c - 1] = d.at(1, c);
        for (int r = 2; r <= d.rows; ++r) {
            lo[c - 1] = std::min(lo[c - 1], d.at(r, c));
            hi[c - 1] = std::max(hi[c - 1], d.at(r, c));
        }
    }
    const double span = hi[0] - lo[0];
    const bool damped = m.code == 9 || m.code == 10;
    return {m.K * (hi[1] - lo[1]) / (hi[2] - lo[2]), m.T1 / span, damped ? m.T2 : m.T2 / span, m.TL / span, m.TD / dt};
}

double rel(double fit, double truth) { return std::fabs(fit - truth) / std::fabs(truth); }

struct RecoveryCase {
    const char* name;
    ModelSpec truth;
    double dt; // sample interval
    int rows;
    bool userStart; // start from values 20 % off the truth (Flag 1) instead of the computed guesses
};

} // namespace

// Noise-free data: sample interval at most a tenth of the shortest time constant, CO step of 10 at sample 20.
// The fit must recover K, T1, T2 and the lead within 1 % and the dead time within 0.05 sample; for the pure
// integrators only K/T1 is identifiable.
TEST_F(CorvToolsTest, NoiseFreeStepTestsRecoverTheModel) {
    const RecoveryCase cases[] = {
        {"first order", {1, 2.0, 20.0, 0, 0, 0}, 1.0, 300, false},
        {"FOPDT", {2, 2.0, 20.0, 0, 0, 3.4}, 1.0, 300, false},
        // 1.2 is not exact in binary: the intervals differ in their last bits and still count as uniform.
        {"FOPDT, negative gain", {2, -0.8, 12.0, 0, 0, 7.25}, 1.2, 250, false},
        {"integrating with lag", {3, 0.05, 15.0, 0, 0, 0}, 1.0, 300, false},
        {"integrating with lag and dead time", {4, 0.05, 15.0, 0, 0, 2.6}, 1.0, 300, false},
        {"second order", {5, 1.5, 30.0, 10.0, 0, 0}, 1.0, 300, false},
        {"SOPDT", {6, 1.5, 30.0, 10.0, 0, 4.3}, 1.0, 300, false},
        {"lead-lag", {7, 1.5, 40.0, 15.0, 5.0, 0}, 1.0, 300, false},
        {"lead-lag with dead time", {8, 1.5, 40.0, 15.0, 5.0, 3.7}, 0.5, 600, false},
        // The computed starts of the lead forms begin fit 1 with T1 = T2, which this data set keeps on T1 = T2;
        // the refit from the user's own values recovers it.
        {"lead-lag, user start", {7, 1.5, 30.0, 10.0, 12.0, 0}, 0.5, 600, true},
        {"lead-lag with dead time, negative lead, user start", {8, 1.5, 30.0, 10.0, -12.0, 3.7}, 0.5, 600, true},
        {"underdamped", {9, 1.2, 15.0, 0.3, 0, 0}, 1.0, 300, false},
        {"underdamped with dead time", {10, 1.2, 15.0, 0.3, 0, 2.2}, 1.0, 300, false},
        {"integrating", {11, 0.5, 10.0, 0, 0, 0}, 1.0, 300, false},
        {"integrating with dead time", {12, 0.5, 10.0, 0, 0, 3.3}, 1.0, 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelSpec& m = c.truth;
        DesignArray data = stepTest(m, c.rows, c.dt, static_cast<int>(20 / c.dt));
        std::array<double, 5> start{};
        if (c.userStart) {
            ModelSpec off = m;
            off.K *= 1.2;
            off.T1 *= 0.8;
            off.T2 *= 1.2;
            off.TL *= 0.8;
            off.TD += 0.6 * c.dt;
            start = normalisedStart(off, data, c.dt);
        }
        const PairOutcome r = runFitPair(api, data, m.code, c.userStart ? &start : nullptr);
        EXPECT_EQ(r.fit1.status, 1.0);
        EXPECT_EQ(r.fit1.done, 0.0);
        const ModelSpec f = shownFit(r, m.code);
        if (m.code == 11 || m.code == 12) {
            EXPECT_LT(rel(f.K / f.T1, m.K / m.T1), 0.01) << f.K << " / " << f.T1;
        } else {
            EXPECT_LT(rel(f.K, m.K), 0.01) << f.K;
            if (m.code >= 5 && m.code <= 8) { // the two time constants in either order
                const double hi = std::max(f.T1, f.T2), lo = std::min(f.T1, f.T2);
                EXPECT_LT(rel(hi, std::max(m.T1, m.T2)), 0.01) << f.T1 << ", " << f.T2;
                EXPECT_LT(rel(lo, std::min(m.T1, m.T2)), 0.01) << f.T1 << ", " << f.T2;
            } else {
                EXPECT_LT(rel(f.T1, m.T1), 0.01) << f.T1;
            }
            if (m.code == 9 || m.code == 10) {
                EXPECT_LT(rel(f.T2, m.T2), 0.01) << f.T2;
            }
            if (m.code == 7 || m.code == 8) {
                EXPECT_LT(rel(f.TL, m.TL), 0.01) << f.TL;
            }
        }
        EXPECT_LT(std::fabs(f.TD - m.TD) / c.dt, 0.05) << f.TD;
    }
}

namespace {

using Member = double ModelSpec::*;

// Standard errors of the library's estimator under Gaussian noise sigma. The library takes the initial PV
// level from the first record, so that sample's noise enters every residual: with J the sensitivity of the
// exact response to the parameters (central differences) and M = (J'J)^-1 J', the estimate moves by
// M (e - e1 1) and its covariance is sigma^2 B B' with B = M - (M 1) u1'.
std::vector<double> standardErrors(const ModelSpec& m, const std::vector<double>& t, const std::vector<double>& co,
                                   double sigma, const std::vector<Member>& params) {
    const int n = static_cast<int>(t.size()), p = static_cast<int>(params.size());
    Eigen::MatrixXd J(n, p);
    for (int j = 0; j < p; ++j) {
        ModelSpec up = m, down = m;
        const double h = 1e-5 * std::max(1.0, std::fabs(m.*params[j]));
        up.*params[j] += h;
        down.*params[j] -= h;
        const auto yu = analyticResponse(up, t, co, 0.0), yd = analyticResponse(down, t, co, 0.0);
        for (int i = 0; i < n; ++i)
            J(i, j) = (yu[i] - yd[i]) / (2.0 * h);
    }
    const Eigen::MatrixXd M = (J.transpose() * J).inverse() * J.transpose();
    Eigen::MatrixXd B = M;
    B.col(0) -= M.rowwise().sum();
    const Eigen::MatrixXd cov = sigma * sigma * B * B.transpose();
    std::vector<double> se(p);
    for (int j = 0; j < p; ++j)
        se[j] = std::sqrt(cov(j, j));
    return se;
}

// The fitted time constants in the order of the true ones (codes 5..8 may return them exchanged).
ModelSpec alignTimeConstants(ModelSpec f, const ModelSpec& truth) {
    if (truth.code >= 5 && truth.code <= 8 && (f.T1 > f.T2) != (truth.T1 > truth.T2))
        std::swap(f.T1, f.T2);
    return f;
}

} // namespace

// With Gaussian noise on PV each parameter stays within four standard errors of its true value.
TEST_F(CorvToolsTest, NoisyStepTestsStayWithinAFewStandardErrors) {
    struct NoisyCase {
        const char* name;
        ModelSpec truth;
        std::vector<Member> params;
    } cases[] = {
        {"FOPDT", {2, 2.0, 20.0, 0, 0, 3.4}, {&ModelSpec::K, &ModelSpec::T1, &ModelSpec::TD}},
        {"SOPDT", {6, 1.5, 30.0, 10.0, 0, 4.3}, {&ModelSpec::K, &ModelSpec::T1, &ModelSpec::T2, &ModelSpec::TD}},
        {"underdamped", {9, 1.2, 15.0, 0.3, 0, 0}, {&ModelSpec::K, &ModelSpec::T1, &ModelSpec::T2}},
    };
    const double sigma = 0.1; // against a PV change of 12 to 20
    const int n = 300;
    std::vector<double> t(n), co(n);
    for (int k = 0; k < n; ++k) {
        t[k] = k;
        co[k] = k < 20 ? 50.0 : 60.0;
    }
    std::mt19937 gen(20240611);
    std::normal_distribution<double> normal(0.0, sigma);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> noise(n);
        for (double& v : noise)
            v = normal(gen);
        DesignArray data = testOnTimes(c.truth, t, co, 100.0, noise);
        const PairOutcome r = runFitPair(api, data, c.truth.code);
        const ModelSpec f = alignTimeConstants(shownFit(r, c.truth.code), c.truth);
        const auto se = standardErrors(c.truth, t, co, sigma, c.params);
        for (size_t j = 0; j < c.params.size(); ++j)
            EXPECT_LE(std::fabs(f.*c.params[j] - c.truth.*c.params[j]), 4.0 * se[j])
                << "parameter " << j << ": " << f.*c.params[j] << " against " << c.truth.*c.params[j] << ", SE "
                << se[j];
    }
}

// Irregular sample times: forms without dead time integrate across each interval as it is; forms with dead
// time are resampled onto a uniform grid (CO held, PV interpolated) and the model curve is interpolated back.
TEST_F(CorvToolsTest, NonUniformSampleTimesAreResampledAndStillFit) {
    const int n = 300;
    std::vector<double> t(n), co(n);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> interval(0.7, 1.3);
    t[0] = 0.0;
    for (int k = 1; k < n; ++k)
        t[k] = t[k - 1] + interval(gen);
    for (int k = 0; k < n; ++k)
        co[k] = k < 20 ? 50.0 : 60.0;
    struct NonUniformCase {
        const char* name;
        ModelSpec truth;
        double tolerance;   // relative, gain and time constants
        double deadTimeTol; // time units
        double curveTol;    // largest |model curve - PV| as a fraction of the PV change
    } cases[] = {
        // Integrated across the measured intervals. Heun's steps of the first-order forms are exact to the
        // interval; the second-order forms difference against the value one sub-step back as if the sub-steps
        // were equal, which costs a few per cent on intervals that jump by up to 30 %.
        {"first order", {1, 2.0, 20.0, 0, 0, 0}, 0.01, 0.0, 0.002},
        {"second order", {5, 1.5, 30.0, 10.0, 0, 0}, 0.05, 0.0, 0.015},
        // Resampled: the held CO reaches the grid up to one interval after the measured step, which the dead
        // time absorbs (up to one mean interval, here 1.0).
        {"FOPDT", {2, 2.0, 20.0, 0, 0, 3.4}, 0.01, 1.0, 0.01},
        {"SOPDT", {6, 1.5, 30.0, 10.0, 0, 4.3}, 0.01, 1.0, 0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignArray data = testOnTimes(c.truth, t, co);
        const PairOutcome r = runFitPair(api, data, c.truth.code);
        const ModelSpec f = alignTimeConstants(shownFit(r, c.truth.code), c.truth);
        EXPECT_LT(rel(f.K, c.truth.K), c.tolerance) << f.K;
        EXPECT_LT(rel(f.T1, c.truth.T1), c.tolerance) << f.T1;
        if (c.truth.code >= 5) {
            EXPECT_LT(rel(f.T2, c.truth.T2), c.tolerance) << f.T2;
        }
        EXPECT_LE(std::fabs(f.TD - c.truth.TD), c.deadTimeTol) << f.TD;
        // The curve of the shown fit comes back at the measured times.
        const int column = r.params[2] == 2.0 ? 5 : 4;
        const double change = std::fabs(c.truth.K) * 10.0;
        double worst = 0.0;
        for (int k = 1; k <= n; ++k)
            worst = std::max(worst, std::fabs(data.at(k, column) - data.at(k, 3)));
        EXPECT_LT(worst / change, c.curveTol);
    }
}
