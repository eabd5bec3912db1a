// The quadratic-programming solver behind QPDMC1, called through the linked library: small programs whose optimum
// is worked out by hand, random strictly convex programs checked against the optimality conditions, and the
// DMC's own layout (200 variables, 4800 rows, few in use).
#include "QpHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

using namespace qptest;

namespace {

using Rows = std::vector<std::vector<double>>;

struct Case {
    const char* name;
    int nvar, neq;
    Rows rows; // constraint rows, nvar values each
    std::vector<double> b, g;
    Rows H; // nvar x nvar
    bool solved;
    std::vector<double> x;                  // the optimum
    std::optional<std::vector<int>> active; // active rows (1-based) in any order, when unique
    std::vector<double> lambda;             // their multipliers, in the order of `active`
};

Problem build(const Case& c) { return fromRows(c.nvar, c.rows, c.b, c.g, c.H, c.neq); }

// Optima worked out by hand from the stationarity condition H x + g = sum of lambda_i a_i.
const Case kCases[] = {
    {"unconstrained", 2, 0, {}, {}, {-2, -8}, {{2, 0}, {0, 4}}, true, {1, 2}, std::vector<int>{}, {}},
    {"inactive bound", 2, 0, {{1, 0}}, {0}, {-2, -8}, {{2, 0}, {0, 4}}, true, {1, 2}, std::vector<int>{}, {}},
    // (1, 2) projected onto x1 + x2 <= 2; H x + g = (-1, -1) = 1 x (-1, -1).
    {"one active bound",
     2,
     0,
     {{-1, -1}},
     {-2},
     {-2, -4},
     {{2, 0}, {0, 2}},
     true,
     {0.5, 1.5},
     std::vector<int>{1},
     {1}},
    // x1 <= 0.25 and x2 >= 2: H x + g = (-0.75, 1) = 0.75 (-1, 0) + 1 (0, 1).
    {"two active bounds",
     2,
     0,
     {{-1, 0}, {0, 1}},
     {-0.25, 2},
     {-1, -1},
     {{1, 0}, {0, 1}},
     true,
     {0.25, 2},
     std::vector<int>{1, 2},
     {0.75, 1}},
    // With H = diag(1, 100), x1 >= 1 is brought in first and then dropped when x1 + x2 >= 1.2 comes in:
    // x = lambda (1, 1/100), lambda (1 + 1/100) = 1.2.
    {"bound dropped again",
     2,
     0,
     {{1, 0}, {1, 1}},
     {1, 1.2},
     {0, 0},
     {{1, 0}, {0, 100}},
     true,
     {1.2 / 1.01, 1.2 / 101},
     std::vector<int>{2},
     {1.2 / 1.01}},
    // x1 + x2 + x3 = 3 with x1 >= 0 inactive: 2 x = 2 (1, 1, 1).
    {"equality row",
     3,
     1,
     {{1, 1, 1}, {1, 0, 0}},
     {3, 0},
     {0, 0, 0},
     {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}},
     true,
     {1, 1, 1},
     std::vector<int>{1},
     {2}},
    // An equality multiplier may be negative: unconstrained optimum (2, 2), held to x1 + x2 = 2.
    {"equality with negative multiplier",
     2,
     1,
     {{1, 1}},
     {2},
     {-4, -4},
     {{2, 0}, {0, 2}},
     true,
     {1, 1},
     std::vector<int>{1},
     {-2}},
    // x1 - x2 = 1 and x1 + x2 >= 3: 2 x = (4, 2) = 1 (1, -1) + 3 (1, 1).
    {"equality and bound",
     2,
     1,
     {{1, -1}, {1, 1}},
     {1, 3},
     {0, 0},
     {{2, 0}, {0, 2}},
     true,
     {2, 1},
     std::vector<int>{1, 2},
     {1, 3}},
    // The same row x1 >= 1 (unconstrained optimum x1 = 3): as an equality it holds x1 at 1 with multiplier
    // 2 - 6 = -4; with NEQ 0 it is an inequality and stays inactive.
    {"row as equality", 2, 1, {{1, 0}}, {1}, {-6, 0}, {{2, 0}, {0, 2}}, true, {1, 0}, std::vector<int>{1}, {-4}},
    {"same row with NEQ 0", 2, 0, {{1, 0}}, {1}, {-6, 0}, {{2, 0}, {0, 2}}, true, {3, 0}, std::vector<int>{}, {}},
    // A repeated row: the optimum is unique, which copy is listed is not.
    {"repeated row", 2, 0, {{1, 1}, {1, 1}}, {2, 2}, {0, 0}, {{2, 0}, {0, 2}}, true, {1, 1}, std::nullopt, {}},
    // A repeated equality is redundant and accepted.
    {"repeated equality", 2, 2, {{1, 1}, {2, 2}}, {2, 4}, {0, 0}, {{2, 0}, {0, 2}}, true, {1, 1}, std::nullopt, {}},
    // Zero rows that any x satisfies are skipped; the row numbers reported are the caller's. Variable 2 is not
    // in use (its H row and column, g entry and constraint column are zero) and stays at 0: x1 + x3 <= 1 from
    // the unconstrained optimum (1, 0, 1), H x + g = (-1, 0, -1) = 1 x (-1, 0, -1).
    {"zero rows and a variable not in use",
     3,
     0,
     {{0, 0, 0}, {0, 0, 0}, {-1, 0, -1}, {0, 0, 0}},
     {0, -5, -1, 0},
     {-2, 0, -2},
     {{2, 0, 0}, {0, 0, 0}, {0, 0, 2}},
     true,
     {0.5, 0, 0.5},
     std::vector<int>{3},
     {1}},
    // Semidefinite H: variables 2, 4 and 5 are not in use; [[2, 1], [1, 2]] x = (3, 3) on variables 1 and 3.
    {"semidefinite H with unused variables",
     5,
     0,
     {{0, 0, 0, 0, 0}},
     {0},
     {-3, 0, -3, 0, 0},
     {{2, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 2, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
     true,
     {1, 0, 1, 0, 0},
     std::vector<int>{},
     {}},
    // Nothing in use: every row is zero and satisfied, x stays 0.
    {"nothing in use", 2, 1, {{0, 0}, {0, 0}}, {0, -1}, {0, 0}, {{0, 0}, {0, 0}}, true, {0, 0}, std::vector<int>{}, {}},
    // Infeasible sets.
    {"contradicting bounds", 1, 0, {{1}, {-1}}, {1, 0}, {0}, {{1}}, false, {}, std::nullopt, {}},
    {"inconsistent equalities", 2, 2, {{1, 1}, {2, 2}}, {1, 3}, {0, 0}, {{1, 0}, {0, 1}}, false, {}, std::nullopt, {}},
    {"zero row with positive bound",
     2,
     0,
     {{1, 0}, {0, 0}},
     {0, 1},
     {0, 0},
     {{1, 0}, {0, 1}},
     false,
     {},
     std::nullopt,
     {}},
    {"zero equality row with nonzero side", 2, 1, {{0, 0}}, {1}, {0, 0}, {{1, 0}, {0, 1}}, false, {}, std::nullopt, {}},
    {"empty triangle",
     2,
     0,
     {{1, 0}, {0, 1}, {-1, -1}},
     {1, 1, -1},
     {0, 0},
     {{1, 0}, {0, 1}},
     false,
     {},
     std::nullopt,
     {}},
    {"bounds against an equality",
     2,
     1,
     {{1, 1}, {1, 0}, {0, 1}},
     {0, 1, 1},
     {0, 0},
     {{1, 0}, {0, 1}},
     false,
     {},
     std::nullopt,
     {}},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class QpCases : public ::testing::TestWithParam<Case> {};

TEST_P(QpCases, KnownOptimum) {
    const Case& c = GetParam();
    Problem p = build(c);
    const Answer r = solve(&QPDMC1, p);
    if (!c.solved) {
        EXPECT_NE(r.iercd, 0.0);
        EXPECT_EQ(r.nact, 0.0);
        return;
    }
    ASSERT_EQ(r.iercd, 0.0);
    EXPECT_EQ(r.diag, 0.0); // H is positive definite on the variables in use: no shift
    // Tolerance: the solve is a few rotations on numbers of order 1, so errors stay at the rounding level.
    constexpr double kTol = 1e-12;
    for (int j = 0; j < c.nvar; ++j)
        EXPECT_NEAR(r.sol[static_cast<std::size_t>(j)], c.x[static_cast<std::size_t>(j)], kTol) << "x" << j + 1;
    if (c.active) {
        ASSERT_EQ(r.nact, static_cast<double>(c.active->size()));
        for (std::size_t k = 0; k < c.active->size(); ++k) {
            // Find the reported position of the expected row.
            std::size_t at = 0;
            while (at < c.active->size() && r.iact[at] != (*c.active)[k])
                ++at;
            ASSERT_LT(at, c.active->size()) << "row " << (*c.active)[k] << " not active";
            EXPECT_NEAR(r.alamda[at], c.lambda[k], kTol) << "multiplier of row " << (*c.active)[k];
        }
    }
    EXPECT_EQ(kktFailure(p, r, 1e-12), "");
}

INSTANTIATE_TEST_SUITE_P(Table, QpCases, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string s = info.param.name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
});

// H = [[1, 1], [1, 1]] is singular on the variables in use: min (x1 + x2)^2 / 2 - (x1 + x2) has the whole line
// x1 + x2 = 1 as optimum. The shift picks the point of that line nearest the origin, up to the shift's size.
TEST(QpSolver, SemidefiniteHessianInUseIsShifted) {
    Problem p(2, 2, 0);
    p.h(0, 0) = p.h(0, 1) = p.h(1, 0) = p.h(1, 1) = 1;
    p.G = {-1, -1};
    p.a(0, 0) = 1; // x1 >= 0
    p.a(1, 1) = 1; // x2 >= 0
    const Answer r = solve(&QPDMC1, p);
    ASSERT_EQ(r.iercd, 0.0);
    EXPECT_GT(r.diag, 0.0);
    EXPECT_LT(r.diag, 1e-6);
    // Tolerance: the shift (below 1e-6) moves the optimum by about its own size.
    EXPECT_NEAR(r.sol[0], 0.5, 1e-6);
    EXPECT_NEAR(r.sol[1], 0.5, 1e-6);
    EXPECT_EQ(kktFailure(p, r, 1e-10), ""); // exact for the shifted program
}

// A variable used only by a constraint (zero H row and column) is in use: H is singular there and shifted, and
// the constraint still holds.
TEST(QpSolver, VariableOnlyInAConstraintIsKept) {
    Problem p(2, 1, 0);
    p.h(0, 0) = 2;
    p.G = {-2, 0};
    p.a(0, 0) = -1; // x1 + x2 <= 0.5
    p.a(0, 1) = -1;
    p.B[0] = -0.5;
    const Answer r = solve(&QPDMC1, p);
    ASSERT_EQ(r.iercd, 0.0);
    EXPECT_GT(r.diag, 0.0);
    EXPECT_LE(r.sol[0] + r.sol[1], 0.5 + 1e-12);
    EXPECT_EQ(kktFailure(p, r, 1e-10), "");
}

// Random strictly convex programs with a known feasible point x0: rows are a_i'x >= a_i'x0 - slack (about half
// of them tight at x0), the first few are equalities through x0. The answer must satisfy the optimality
// conditions to 1e-8.
TEST(QpSolver, RandomStrictlyConvexProgramsSatisfyKkt) {
    std::mt19937 rng(20240511);
    std::uniform_real_distribution<double> U(-1.0, 1.0);
    std::uniform_int_distribution<int> nDist(1, 25), mDist(0, 45);
    int withActive = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = nDist(rng), m = mDist(rng);
        const int neq = std::min(m, std::uniform_int_distribution<int>(0, std::min(3, n - 1))(rng));
        // Leading dimensions above the counts, with NaN in the padding that must never be read.
        Problem p(n, m, neq, m + 2, n + 1);
        std::fill(p.A.begin(), p.A.end(), std::numeric_limits<double>::quiet_NaN());
        std::fill(p.H.begin(), p.H.end(), std::numeric_limits<double>::quiet_NaN());
        std::vector<double> M(static_cast<std::size_t>(n * n)), x0(static_cast<std::size_t>(n));
        for (double& v : M)
            v = U(rng);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double s = i == j ? 0.1 : 0.0;
                for (int k = 0; k < n; ++k)
                    s += M[static_cast<std::size_t>(i * n + k)] * M[static_cast<std::size_t>(j * n + k)];
                p.h(i, j) = s;
            }
        for (double& v : p.G)
            v = 5 * U(rng);
        for (double& v : x0)
            v = U(rng);
        for (int i = 0; i < m; ++i) {
            double ax = 0;
            for (int j = 0; j < n; ++j) {
                p.a(i, j) = U(rng);
                ax += p.a(i, j) * x0[static_cast<std::size_t>(j)];
            }
            const double slack = (i < neq || U(rng) < 0) ? 0.0 : U(rng) + 1.0;
            p.B[static_cast<std::size_t>(i)] = ax - slack;
        }
        const Answer r = solve(&QPDMC1, p);
        ASSERT_EQ(r.iercd, 0.0) << "trial " << trial;
        EXPECT_EQ(r.diag, 0.0) << "trial " << trial;
        ASSERT_EQ(kktFailure(p, r, 1e-8), "") << "trial " << trial << " n " << n << " m " << m;
        withActive += r.nact > static_cast<double>(neq);
    }
    EXPECT_GT(withActive, 100); // the set exercises active inequalities, not only interior optima
}

// Random programs whose H has half the rank of the variables in use (as a DMC without move suppression may
// pass): H is shifted, the unconstrained start lies far out, and the steps back must not lose the constraints to
// rounding. Each is feasible (through x0, many rows tight there) and the answer meets the optimality conditions
// of the shifted program to 1e-8.
TEST(QpSolver, RandomSemidefiniteProgramsAreSolved) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> U(-1.0, 1.0);
    for (int trial = 0; trial < 150; ++trial) {
        const int n = std::uniform_int_distribution<int>(2, 40)(rng);
        const int m = std::uniform_int_distribution<int>(n, 150)(rng);
        const int neq = std::uniform_int_distribution<int>(0, std::min(3, n - 1))(rng);
        const int rank = n / 2;
        Problem p(n, m, neq);
        std::vector<double> M(static_cast<std::size_t>(n * rank)), x0(static_cast<std::size_t>(n));
        for (double& v : M)
            v = U(rng);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double s = 0;
                for (int k = 0; k < rank; ++k)
                    s += M[static_cast<std::size_t>(i * rank + k)] * M[static_cast<std::size_t>(j * rank + k)];
                p.h(i, j) = s;
            }
        for (double& v : p.G)
            v = 10 * U(rng);
        for (double& v : x0)
            v = U(rng);
        for (int i = 0; i < m; ++i) {
            double ax = 0;
            for (int j = 0; j < n; ++j) {
                p.a(i, j) = U(rng);
                ax += p.a(i, j) * x0[static_cast<std::size_t>(j)];
            }
            p.B[static_cast<std::size_t>(i)] = ax - ((i < neq || U(rng) < 0) ? 0.0 : U(rng) + 1.0);
        }
        const Answer r = solve(&QPDMC1, p);
        ASSERT_EQ(r.iercd, 0.0) << "trial " << trial << " n " << n << " m " << m;
        EXPECT_GT(r.diag, 0.0) << "trial " << trial;
        ASSERT_EQ(kktFailure(p, r, 1e-8), "") << "trial " << trial << " n " << n << " m " << m;
    }
}

// The DMC's layout: 200 variables of which the first n are in use, 4800 rows of which a few blocks are filled
// and the rest zero with right-hand side 0. The answer equals that of the same program passed compactly, and the
// reported rows are the caller's row numbers.
TEST(QpSolver, DmcLayoutMatchesTheCompactProgram) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> U(-1.0, 1.0);
    for (int trial = 0; trial < 12; ++trial) {
        const int n = 5 + 3 * trial, m = 4 * n;
        Problem compact(n, m, 0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j <= i; ++j) {
                const double v = (i == j ? 2.0 + std::fabs(U(rng)) : 0.3 * U(rng));
                compact.h(i, j) = compact.h(j, i) = v;
            }
        for (double& v : compact.G)
            v = 3 * U(rng);
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < n; ++j)
                compact.a(i, j) = U(rng);
            compact.B[static_cast<std::size_t>(i)] = -0.2 - 0.5 * std::fabs(U(rng)); // x = 0 is feasible
        }
        // Spread the rows over the 4800 in blocks, like the DMC's limit blocks.
        Problem full(200, 4800, 0, 4800, 200);
        std::vector<int> rowOf(static_cast<std::size_t>(m));
        for (int i = 0; i < m; ++i)
            rowOf[static_cast<std::size_t>(i)] = (i % 4) * 1000 + i;
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < n; ++j)
                full.a(rowOf[static_cast<std::size_t>(i)], j) = compact.a(i, j);
            full.B[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(i)])] =
                compact.B[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < n; ++i) {
            full.G[static_cast<std::size_t>(i)] = compact.G[static_cast<std::size_t>(i)];
            for (int j = 0; j < n; ++j)
                full.h(i, j) = compact.h(i, j);
        }
        const Answer rc = solve(&QPDMC1, compact);
        const Answer rf = solve(&QPDMC1, full);
        ASSERT_EQ(rc.iercd, 0.0);
        ASSERT_EQ(rf.iercd, 0.0);
        EXPECT_EQ(rf.diag, 0.0);
        ASSERT_EQ(rf.nact, rc.nact);
        for (int j = 0; j < n; ++j) // same arithmetic on the same reduced program: equal to rounding
            EXPECT_NEAR(rf.sol[static_cast<std::size_t>(j)], rc.sol[static_cast<std::size_t>(j)], 1e-12);
        for (int j = n; j < 200; ++j)
            EXPECT_EQ(rf.sol[static_cast<std::size_t>(j)], 0.0);
        for (int k = 0; k < static_cast<int>(rc.nact); ++k) {
            const int compactRow = static_cast<int>(rc.iact[static_cast<std::size_t>(k)]) - 1;
            EXPECT_EQ(rf.iact[static_cast<std::size_t>(k)], rowOf[static_cast<std::size_t>(compactRow)] + 1);
            EXPECT_NEAR(rf.alamda[static_cast<std::size_t>(k)], rc.alamda[static_cast<std::size_t>(k)], 1e-12);
        }
        EXPECT_EQ(kktFailure(full, rf, 1e-8), "") << "trial " << trial;
    }
}

// A move problem shaped like the DMC's: the dynamic matrix of a first-order process (S(k) = 1 - e^(-k/5)),
// P 30, M 10, move suppression 0.1, a unit set-point error, and move limits of +-0.3. The unconstrained first
// move is above 0.3, so the largest-move rows of the first moves are active and the answer still meets the
// optimality conditions.
TEST(QpSolver, DmcMoveWithActiveMoveLimits) {
    constexpr int P = 30, M = 10;
    Problem p(200, 4800, 0, 4800, 200);
    double S[P + 1];
    for (int k = 0; k <= P; ++k)
        S[k] = 1.0 - std::exp(-k / 5.0);
    auto dyn = [&](int k, int m) { return k >= m ? S[k - m + 1] : 0.0; }; // 0-based step k, move m
    for (int a = 0; a < M; ++a) {
        for (int c = 0; c < M; ++c) {
            double s = a == c ? 0.1 : 0.0;
            for (int k = 0; k < P; ++k)
                s += dyn(k, a) * dyn(k, c);
            p.h(a, c) = s;
        }
        double s = 0;
        for (int k = 0; k < P; ++k)
            s += dyn(k, a) * 1.0;
        p.G[static_cast<std::size_t>(a)] = -s;
        p.a(a, a) = -1; // largest move
        p.B[static_cast<std::size_t>(a)] = -0.3;
        p.a(M + a, a) = 1; // smallest move
        p.B[static_cast<std::size_t>(M + a)] = -0.3;
    }
    const Answer r = solve(&QPDMC1, p);
    ASSERT_EQ(r.iercd, 0.0);
    EXPECT_EQ(r.diag, 0.0);
    EXPECT_NEAR(r.sol[0], 0.3, 1e-12); // the first move sits on its limit
    EXPECT_GE(r.nact, 1.0);
    EXPECT_EQ(r.iact[0] >= 1 && r.iact[0] <= 2 * M, true);
    EXPECT_EQ(kktFailure(p, r, 1e-8), "");
}

// NaN or infinity inside the arrays the call reads is refused, whether it sits among zero rows or in the last
// rows; outside them (beyond NCON in A's columns, beyond NVAR in H's columns) it is never read. The program has
// 20 rows of which only the first is non-zero, and a third variable whose A column is all -0.0 (zero, so the
// variable is not in use and H needs no shift).
TEST(QpSolver, NonFiniteInputsRefusedOnlyWhereRead) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Poke {
        const char* where;
        int row, col; // of A (row 20 and beyond: padding), or of H (row 3: padding)
        double value;
        bool refused;
    };
    const Poke pokes[] = {
        {"A among zero rows", 13, 1, nan, true},
        {"A in the last row", 19, 0, -inf, true},
        {"A in the first row", 0, 1, inf, true},
        {"B", 5, -1, nan, true},
        {"G", -1, 1, nan, true},
        {"H", 0, 1, inf, true},
        {"A padding", 21, 0, nan, false},
        {"H padding", 3, 1, inf, false},
        {"B beyond NCON", 21, -1, nan, false},
        {"nothing", -1, -1, 0.0, false},
    };
    for (const Poke& k : pokes) {
        Problem p(3, 20, 0, 23, 4);
        p.B.assign(23, 0.0);
        p.h(0, 0) = p.h(1, 1) = 2;
        p.G = {-2, -2, 0};
        p.a(0, 0) = -1; // x1 <= 0.5
        p.B[0] = -0.5;
        for (int i = 0; i < 20; ++i)
            p.a(i, 2) = -0.0;
        const std::string w = k.where;
        if (w.rfind("A", 0) == 0)
            p.a(k.row, k.col) = k.value;
        else if (w.rfind("B", 0) == 0)
            p.B[static_cast<std::size_t>(k.row)] = k.value;
        else if (w == "G")
            p.G[static_cast<std::size_t>(k.col)] = k.value;
        else if (w.rfind("H", 0) == 0)
            p.h(k.row, k.col) = k.value;
        const Answer r = solve(&QPDMC1, p);
        if (k.refused) {
            EXPECT_EQ(r.iercd, static_cast<double>(CorvDMC_BadArgument)) << k.where;
            EXPECT_EQ(r.sol[0], 0.0) << k.where; // nothing written
        } else {
            ASSERT_EQ(r.iercd, 0.0) << k.where;
            EXPECT_EQ(r.diag, 0.0) << k.where;
            EXPECT_NEAR(r.sol[0], 0.5, 1e-12) << k.where;
            EXPECT_NEAR(r.sol[1], 1.0, 1e-12) << k.where;
            EXPECT_EQ(r.sol[2], 0.0) << k.where;
        }
    }
}

} // namespace

// Degenerate feasible programs as the DMC builds them: rows through an optimum at x = 0 with b = 0 (a CO on its
// limit with the PV rows clipped to 0), rows through an optimum at a bound, dependent and repeated rows. Each is
// solved at data scales from 1e-3 to 1e3: H' = h H, g' = s g, rows' = r a, b' = r (s / h) b, whose optimum is
// (s / h) x. The optimum of each base program is worked out by hand; KKT is the truth at every scale.
TEST(QpSolver, DegenerateFeasibleProgramsAreSolvedAtEveryScale) {
    struct Base {
        const char* name;
        int nvar, neq;
        Rows rows;
        std::vector<double> b, g, x;
    };
    const Base bases[] = {
        // H = I: the three rows leave only x = 0 feasible (rows 2 and 3 give x2 <= 0, rows 1 and 2 x2 >= 0), and
        // H x + g = (-1, -1) = 0 (1, 1) + 5 (-1, -0.6) + 4 (1, 0.5) there.
        {"three rows through zero", 2, 0, {{1, 1}, {-1, -0.6}, {1, 0.5}}, {0, 0, 0}, {-1, -1}, {0, 0}},
        // x <= 0 in every coordinate and along sums: the optimum is 0 with six rows through it.
        {"six rows through zero",
         3,
         0,
         {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {-1, -1, 0}, {-1, -1, -1}, {-2, 0, -1}},
         {0, 0, 0, 0, 0, 0},
         {-1, -2, -3},
         {0, 0, 0}},
        // x <= 1 in both coordinates and along two sums, all tight at (1, 1); the unconstrained minimum is (3, 3).
        {"four rows through a bound", 2, 0, {{-1, 0}, {0, -1}, {-1, -1}, {-1, -2}}, {-1, -1, -2, -3}, {-3, -3}, {1, 1}},
        // x1 + x2 >= 1 three times over (once doubled): the projection of 0 is (0.5, 0.5).
        {"repeated and multiplied rows", 2, 0, {{1, 1}, {2, 2}, {1, 1}}, {1, 2, 1}, {0, 0}, {0.5, 0.5}},
        // x1 + x2 = 0 twice (the second a multiple), and x1 <= 0 through the optimum 0.
        {"dependent equalities", 2, 2, {{1, 1}, {2, 2}, {-1, 0}}, {0, 0, 0}, {-1, -1}, {0, 0}},
        // Move limits pinned: x1 >= 0 and x1 <= 0 (a CO held on its limit) with a PV row through 0 on x1 and x2.
        {"variable pinned by two bounds", 2, 0, {{1, 0}, {-1, 0}, {-1, -1}, {0, -1}}, {0, 0, 0, 0}, {2, -1}, {0, 0}},
    };
    const double scales[] = {1e-3, 1.0, 1e3};
    for (const Base& base : bases)
        for (double s : scales)
            for (double h : scales)
                for (double r : scales) {
                    const int ncon = static_cast<int>(base.rows.size());
                    Problem p(base.nvar, ncon, base.neq);
                    for (int i = 0; i < ncon; ++i) {
                        for (int j = 0; j < base.nvar; ++j)
                            p.a(i, j) = r * base.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
                        p.B[static_cast<std::size_t>(i)] = r * (s / h) * base.b[static_cast<std::size_t>(i)];
                    }
                    for (int j = 0; j < base.nvar; ++j) {
                        p.G[static_cast<std::size_t>(j)] = s * base.g[static_cast<std::size_t>(j)];
                        p.h(j, j) = h;
                    }
                    const Answer a = solve(&QPDMC1, p);
                    const std::string where = std::string(base.name) + " s " + std::to_string(s) + " h " +
                                              std::to_string(h) + " r " + std::to_string(r);
                    ASSERT_EQ(a.iercd, 0.0) << where;
                    EXPECT_EQ(kktFailure(p, a, 1e-10), "") << where;
                    for (int j = 0; j < base.nvar; ++j)
                        // Tolerance: rounding relative to the optimum's scale s / h.
                        EXPECT_NEAR(a.sol[static_cast<std::size_t>(j)], (s / h) * base.x[static_cast<std::size_t>(j)],
                                    1e-10 * (s / h))
                            << where << " x" << j + 1;
                }
}
