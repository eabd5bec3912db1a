// The solver's warm start against its solve from the unconstrained minimum: sequences of programs that keep A and
// H and change g and b (as the DMC's moves do), solved one after another by one solver (warm from the second on)
// and each by a solver that starts cold. The codes must agree and the optima to 1e-9; degenerate, semidefinite,
// infeasible and refused programs included.
#include "DenseQp.h"
#include "DmcProgram.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using corvane::dmcsolver::DenseQp;
using corvane::dmcsolver::QpInput;
using namespace qptest;

namespace {

QpInput inputOf(const Problem& p) {
    QpInput in;
    in.nvar = p.nvar;
    in.ncon = p.ncon;
    in.neq = p.neq;
    in.A = p.A.data();
    in.lda = p.lda;
    in.b = p.B.data();
    in.g = p.G.data();
    in.H = p.H.data();
    in.ldh = p.ldh;
    return in;
}

struct Sequence {
    const char* name;
    int steps;
    std::function<Problem(int)> program;
    bool warmExpected; // some solve of the sequence starts warm
};

} // namespace

TEST(QpWarmStart, SequencesOfProgramsReachTheColdOptimum) {
    const double nan = std::nan("");
    const Sequence sequences[] = {
        {"DMC 1x1, P 30, M 10", 40, [](int k) { return dmcProgram(1, 1, 30, 10, wanderingMove(k, 0.3)); }, true},
        {"DMC 2x2, P 22, M 6", 40, [](int k) { return dmcProgram(2, 2, 22, 6, wanderingMove(k, 0.2)); }, true},
        {"DMC 2x2, P 65, M 15", 30, [](int k) { return dmcProgram(2, 2, 65, 15, wanderingMove(k, 0.2)); }, true},
        {"DMC 2x2, P 65, M 15, tight move limits", 20,
         [](int k) { return dmcProgram(2, 2, 65, 15, wanderingMove(k, 0.02)); }, true},
        // Busy runs: many rows of every kind active, the set changing from move to move.
        {"DMC 2x2, P 22, M 6, busy", 40, [](int k) { return dmcProgram(2, 2, 22, 6, busyMove(k)); }, true},
        {"DMC 2x2, P 65, M 15, busy", 40, [](int k) { return dmcProgram(2, 2, 65, 15, busyMove(k)); }, true},
        // The same program three times: the warm start ends where it began.
        {"DMC 2x2, P 65, M 15, busy, each program three times", 24,
         [](int k) { return dmcProgram(2, 2, 65, 15, busyMove(k / 3)); }, true},
        // The optimum leaves a row and enters another as g turns.
        {"active set turning", 24,
         [](int k) {
             return fromRows(2, {{1, 0}, {0, 1}, {-1, -1}, {1, -1}}, {-1, -1, -1.5, -2},
                             {std::cos(0.5 * k) * 3, std::sin(0.5 * k) * 3}, {{1, 0}, {0, 1}});
         },
         true},
        // Degenerate: the same row twice and a third through the same vertex.
        {"repeated rows at the optimum", 8,
         [](int k) {
             return fromRows(2, {{1, 0}, {1, 0}, {1, 1}, {0, 1}}, {1.0 + 0.1 * k, 1.0 + 0.1 * k, 2.0 + 0.1 * k, 1.0},
                             {-0.0, -0.0}, {{2, 0}, {0, 2}});
         },
         true},
        // H singular (shifted by the solver): the minimum lies on the rows.
        {"semidefinite H", 8,
         [](int k) {
             return fromRows(2, {{1, 0}, {0, 1}, {-1, -1}}, {0.5 * k, 0, -10}, {-1, -1}, {{1, 1}, {1, 1}});
         },
         true},
        // The rows stop admitting any x at step 3, and admit one again after.
        {"infeasible midway", 7,
         [](int k) {
             const double gap = k == 3 ? 1.0 : -1.0;
             return fromRows(2, {{1, 0}, {-1, 0}, {0, 1}}, {0.5, -0.5 + gap, 0.2 * k}, {-2, 1}, {{1, 0}, {0, 1}});
         },
         true},
        // A row of zeros that asks 0 >= 1 at step 2.
        {"zero row unsatisfiable midway", 5,
         [](int k) {
             return fromRows(2, {{1, 0}, {0, 0}, {0, 1}}, {4.0 + 0.5 * k, k == 2 ? 1.0 : -1.0, 1.0}, {-3, -3},
                             {{1, 0}, {0, 1}});
         },
         true},
        // A bound that is not a number at step 2.
        {"not a number midway", 5,
         [nan](int k) {
             return fromRows(2, {{1, 0}, {0, 1}}, {k == 2 ? nan : 3.0 + 0.3 * k, 0.5}, {-2, -2}, {{1, 0}, {0, 1}});
         },
         true},
        // The third variable is used only when g asks for it (H and A leave it out).
        {"variable brought into use by g", 6,
         [](int k) {
             return fromRows(3, {{1, 0, 0}, {0, 1, 0}}, {3.0 + 0.1 * k, 0.5}, {-2, -2, k == 3 ? 1.0 : 0.0},
                             {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}});
         },
         true},
        // Equality rows are solved from the unconstrained minimum every time.
        {"with an equality row", 6,
         [](int k) {
             return fromRows(2, {{1, 1}, {1, 0}, {0, 1}}, {1.0, 0.1 * k, 0.2}, {-1, 2}, {{2, 0}, {0, 1}}, 1);
         },
         false},
    };
    for (const auto& s : sequences) {
        SCOPED_TRACE(s.name);
        DenseQp warm;
        int warmSolves = 0;
        for (int k = 0; k < s.steps; ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            const Problem p = s.program(k);
            DenseQp cold;
            cold.setWarmStart(false);
            const int codeCold = cold.solve(inputOf(p));
            const int codeWarm = warm.solve(inputOf(p));
            warmSolves += warm.lastWarm() ? 1 : 0;
            ASSERT_EQ(codeWarm, codeCold);
            if (codeCold != 0)
                continue;
            EXPECT_EQ(warm.shift(), cold.shift());
            double scale = 1.0;
            for (int j = 0; j < p.nvar; ++j)
                scale = std::max(scale, std::fabs(cold.solution()(j)));
            for (int j = 0; j < p.nvar; ++j)
                EXPECT_NEAR(warm.solution()(j), cold.solution()(j), 1e-9 * scale) << "x" << j;
        }
        if (s.warmExpected) {
            EXPECT_GT(warmSolves, 0);
        } else {
            EXPECT_EQ(warmSolves, 0);
        }
    }
}
