// The Levenberg-Marquardt step: the Crout solver, the restart, the bounds and pinning, the convergence test and
// a singular system.
#include "EngineHarness.h"

#include <Eigen/Dense>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace corvane::fittest;
using corvane::fitting::CroutScratch;
using corvane::fitting::Matrix6;
using corvane::fitting::SolveLinearSystem;
using corvane::fitting::Vector6;

TEST(FitCroutSolver, MatchesAnLuSolveWithPivoting) {
    // Independent truth: Eigen's LU with full pivoting. Random matrices, some rows scaled by 1e6 and one column
    // of small leading entries so that the scaled pivoting has to exchange rows.
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int trial = 0; trial < 50; ++trial) {
        const int n = 1 + trial % 6;
        Eigen::MatrixXd M(n, n);
        Eigen::VectorXd b(n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                M(i, j) = u(gen) * (i == 1 ? 1e6 : 1.0);
            M(i, 0) *= (i == 0 ? 1e-8 : 1.0);
            b(i) = u(gen);
        }
        Matrix6 A;
        Vector6 rhs, x;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                A(i, j) = M(i - 1, j - 1);
            rhs(i) = b(i - 1);
        }
        const Vector6 rhsBefore = rhs;
        CroutScratch scratch;
        ASSERT_TRUE(SolveLinearSystem(A, rhs, x, n, scratch)) << trial;
        const Eigen::VectorXd expected = M.fullPivLu().solve(b);
        for (int i = 1; i <= n; ++i)
            EXPECT_NEAR(x(i), expected(i - 1), 1e-8 * (1.0 + expected.cwiseAbs().maxCoeff())) << trial << " " << i;
        EXPECT_TRUE(rhs == rhsBefore); // the right side is not changed
    }
}

TEST(FitCroutSolver, SingularSystemsFail) {
    CroutScratch scratch;
    Vector6 b, x;
    b(1) = b(2) = b(3) = 1.0;
    Matrix6 zeroRow; // row 2 all zero
    zeroRow(1, 1) = 2;
    zeroRow(1, 2) = 1;
    zeroRow(3, 3) = 1;
    EXPECT_FALSE(SolveLinearSystem(zeroRow, b, x, 3, scratch));
    Matrix6 dependent; // row 3 = row 1 + row 2, exactly in binary
    const double rows[3][3] = {{1, 2, 4}, {2, 1, 8}, {3, 3, 12}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            dependent(i, j) = rows[i - 1][j - 1];
    EXPECT_FALSE(SolveLinearSystem(dependent, b, x, 3, scratch));
}

namespace {

// Code 2 prepared on a first-order-plus-dead-time step test, its start in ParamTable and the restart done.
std::unique_ptr<FitEngine> restarted(int code, std::array<double, 5> start) {
    const auto d = stepTest({code, 2.0, 20.0, 0.3, 0, 3.0}, 200, 1.0, 20);
    auto e = engineWith(d, code);
    initzar(*e, 1);
    for (int s = 1; s <= 5; ++s)
        e->st.ParamTable(s, code) = start[s - 1];
    e->st.Lambda = -1.0;
    double chisq = 0.0;
    e->LevenbergMarquardtStep(chisq);
    return e;
}

// A prescribed step: with Alpha the identity and Beta the wanted step times (1 + Lambda), the solve gives
// exactly that step (in FitList order).
void prescribeStep(FitEngine& e, const std::vector<double>& step) {
    const int n = e.st.FitCount;
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k)
            e.st.Alpha(j, k) = j == k ? 1.0 : 0.0;
        e.st.Beta(j) = step[j - 1] * (1.0 + e.st.Lambda);
    }
}

} // namespace

TEST(FitLevenbergMarquardt, RestartArrangesTheListAndDampingMovesByDecades) {
    auto e = restarted(2, {1.0, 0.2, 0, 0, 2.0});
    // Code 2 varies 1, 2, 5; the others are appended in increasing order.
    const int list[] = {1, 2, 5, 3, 4};
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(e->st.FitList(j), list[j - 1]);
    // 0.001 in single precision, then x 0.1 (single) on acceptance or x 10 on rejection.
    const double lambda = e->st.Lambda;
    EXPECT_TRUE(lambda == 1.0000000623986132e-4 || lambda == 0.010000000474974513) << lambda;
    // An inconsistent list: the restart does nothing and the damping stays negative.
    auto bad = restarted(1, {1.0, 0.2, 0, 0, 0});
    bad->st.FitList(2) = 1;
    bad->st.Lambda = -1.0;
    const auto table = bad->st.ParamTable;
    double chisq = 0.0;
    bad->LevenbergMarquardtStep(chisq);
    EXPECT_EQ(bad->st.Lambda, -1.0);
    EXPECT_TRUE(bad->st.ParamTable == table);
}

TEST(FitLevenbergMarquardt, BoundsPinAndRejectWithoutEvaluation) {
    // A trial dead time of -0.3 becomes 0 and is evaluated (the curvature of the trial replaces the identity).
    {
        auto e = restarted(2, {1.0, 0.2, 0, 0, 0.0});
        e->st.ParamTable(5, 2) = 0.0;
        prescribeStep(*e, {0.0, 0.0, -0.3});
        e->lm.BestChiSq = 1e300; // any evaluated trial is accepted
        double chisq = 0.0;
        e->LevenbergMarquardtStep(chisq);
        EXPECT_EQ(e->st.ParamTable(5, 2), 0.0);
        EXPECT_NE(e->st.Alpha(1, 1), 1.0);
        EXPECT_LT(chisq, 1e300);
    }
    // A trial dead time above 0.9 N is not evaluated: ten times the best chi-square, rejected.
    {
        auto e = restarted(2, {1.0, 0.2, 0, 0, 2.0});
        const double best = e->lm.BestChiSq, lambda = e->st.Lambda, accepted = e->st.ParamTable(5, 2);
        prescribeStep(*e, {0.0, 0.0, 0.9 * e->st.DataCount});
        double chisq = 0.0;
        e->LevenbergMarquardtStep(chisq);
        EXPECT_EQ(e->st.ParamTable(5, 2), accepted);
        EXPECT_EQ(e->st.Lambda, lambda * 10.0);
        EXPECT_EQ(chisq, best);
        EXPECT_EQ(e->st.Alpha(1, 1), 1.0); // no curvature pass ran
    }
    // T1 on its lower bound with a step downward stays there; the gain still moves.
    {
        auto e = restarted(1, {1.0, 0.2, 0, 0, 0});
        const double lower = static_cast<double>(0.1f) * e->st.SampleScale;
        e->st.ParamTable(2, 1) = lower;
        const double K = e->st.ParamTable(1, 1);
        prescribeStep(*e, {0.25, -0.01});
        e->lm.BestChiSq = 1e300;
        double chisq = 0.0;
        e->LevenbergMarquardtStep(chisq);
        EXPECT_EQ(e->st.ParamTable(2, 1), lower);
        EXPECT_DOUBLE_EQ(e->st.ParamTable(1, 1), K + 0.25);
    }
    // A damping ratio of 10 with a step upward stays at 10.
    {
        auto e = restarted(9, {1.0, 0.2, 10.0, 0, 0});
        prescribeStep(*e, {0.0, 0.0, 0.5});
        e->lm.BestChiSq = 1e300;
        double chisq = 0.0;
        e->LevenbergMarquardtStep(chisq);
        EXPECT_EQ(e->st.ParamTable(3, 9), 10.0);
    }
    // A trial that is not a number is a failed step: rejected, nothing evaluated.
    {
        auto e = restarted(1, {1.0, 0.2, 0, 0, 0});
        const double lambda = e->st.Lambda, K = e->st.ParamTable(1, 1);
        prescribeStep(*e, {std::nan(""), 0.0});
        double chisq = 0.0;
        e->LevenbergMarquardtStep(chisq);
        EXPECT_EQ(e->st.ParamTable(1, 1), K);
        EXPECT_EQ(e->st.Lambda, lambda * 10.0);
        EXPECT_EQ(e->st.FitFailed, 0);
    }
}

TEST(FitLevenbergMarquardt, ConvergenceTest) {
    const double tol = static_cast<double>(1e-5f);
    struct Case {
        const char* name;
        int code;
        std::array<double, 6> prev; // chi-square, K, T1, X, L, D
        std::array<double, 6> now;
        bool converged;
    } cases[] = {
        {"no change", 1, {1, 1, 0.2, 0, 0, 0}, {1, 1, 0.2, 0, 0, 0}, true},
        {"gain 0 before and after", 1, {1, 0, 0.2, 0, 0, 0}, {1, 0, 0.2, 0, 0, 0}, true},
        {"gain from 0 to 0.5", 1, {1, 0, 0.2, 0, 0, 0}, {1, 0.5, 0.2, 0, 0, 0}, false},
        {"objective changes", 1, {1, 1, 0.2, 0, 0, 0}, {1.001, 1, 0.2, 0, 0, 0}, false},
        {"T2 exchanged with T1", 5, {1, 1, 0.2, 0.6, 0, 0}, {1, 1, 0.6, 0.2, 0, 0}, false},
        {"T2 changed by half the tolerance", 5, {1, 1, 0.2, 0.2 * (1 + tol / 2), 0, 0}, {1, 1, 0.2, 0.2, 0, 0}, true},
        {"dead time ignored for odd codes", 1, {1, 1, 0.2, 0, 0, 0}, {1, 1, 0.2, 0, 0, 7}, true},
        {"dead time counts for even codes", 2, {1, 1, 0.2, 0, 0, 3}, {1, 1, 0.2, 0, 0, 4}, false},
        {"lead counts for code 7", 7, {1, 1, 0.2, 0.1, 0.3, 0}, {1, 1, 0.2, 0.1, 0.4, 0}, false},
        {"damping from 0 to 0", 9, {1, 1, 0.2, 0, 0, 0}, {1, 1, 0.2, 0, 0, 0}, true},
    };
    const auto d = stepTest({1, 1.0, 5.0, 0, 0, 0}, 30, 1.0, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = engineWith(d, c.code);
        initzar(*e, 1);
        auto& m = e->lm;
        m.PrevChiSq = c.prev[0];
        m.PrevK = c.prev[1];
        m.PrevT1 = c.prev[2];
        m.PrevX = c.prev[3];
        m.PrevL = c.prev[4];
        m.PrevD = c.prev[5];
        for (int s = 1; s <= 5; ++s)
            e->st.ParamTable(s, c.code) = c.now[s];
        EXPECT_EQ(e->TestConvergence(c.now[0]), c.converged);
        EXPECT_EQ(m.PrevD, c.now[5]); // the memory takes every value
    }
}

TEST(FitLevenbergMarquardt, SingularSystemEndsTheCallWithDone) {
    // A dead time longer than the record holds the response at rest: no parameter has any effect.
    const auto d = stepTest({2, 2.0, 20.0, 0, 0, 3.0}, 100, 1.0, 20);
    auto e = engineWith(d, 2);
    initzar(*e, 1);
    double fp[15] = {};
    fp[4] = 0.5;
    fp[5] = 0.2;
    fp[8] = 500.0;
    double out = 0.0, flag = 1.0;
    e->INITGUE(fp, &out, &flag);
    double params[15];
    std::copy(fp, fp + 15, params);
    double status = 7.0, iteration = 1.0, done = 0.0;
    e->FITTING(params, &status, &iteration, &done);
    EXPECT_EQ(done, 1.0);
    EXPECT_EQ(status, 7.0);
    EXPECT_TRUE(std::equal(fp, fp + 15, params));
}
