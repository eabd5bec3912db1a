// The move's fast paths against what they stand for: the free response summed step by step as written (to the
// bit), and a busy constrained 2 x 2 run whose programs, solved one after another by the quadratic-programming
// entry (warm from the last active set), each reach the optimum of a solve from the unconstrained minimum (to
// 1e-9).
#include "CorvDMC.h"
#include "DMCFixture.h"
#include "ProcessKinds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace corvane;
using corvane::test::DMCSettings;
using corvane::test::DMCTest;
namespace Q = corvane::QDMCControlLaw;

namespace {

// F((j - 1) P + k) = y(j) [+ (k - 1) slope] + sum over the self-regulating CO i of
// sum over l = 1 .. N of (S(i, j, min(k + l, L)) - S(i, j, l)) x past move (i, l), in this order.
double freeResponseAsWritten(int j, int k) {
    const Q::State& st = Q::state();
    const Q::Model& m = st.model;
    const ControllersState& c = controllers();
    bool integrating = false;
    for (int i = 1; i <= m.NumU; ++i)
        integrating = integrating || m.integrating[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    double F = c.DMCYHistory(j, 1);
    if (integrating)
        F += (k - 1) * (c.DMCYHistory(j, 1) - c.DMCYHistory(j, 2));
    for (int i = 1; i <= m.NumU; ++i) {
        if (m.integrating[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)])
            continue;
        double sum = 0.0;
        for (int l = 1; l <= m.N; ++l)
            sum += (m.S(i, j, std::min(k + l, m.DMCModelLength)) - m.S(i, j, l)) * st.move.DMCPastMoves(i, l);
        F += sum;
    }
    return F;
}

} // namespace

TEST_F(DMCTest, FreeResponseIsTheSumOfThePastMovesAsWritten) {
    struct Case {
        const char* name;
        int kind;
        double N, P;
        bool integratingCross; // channel (CO 2, PV 1) integrates
    };
    const Case cases[] = {
        {"one loop, N = P", 7, 10, 10, false},
        {"2 x 2, N below P", PK::CustomMimo, 30, 65, false},
        {"2 x 2, N above P", PK::CustomMimo, 65, 22, false},
        {"2 x 2, N = P = 65, one integrating channel", PK::CustomMimo, 65, 65, true},
        {"2 x 2, one step ahead", PK::CustomMimo, 40, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller1().resetModuleState();
        Q::resetModuleState();
        const int loops = c.kind == PK::CustomMimo ? 2 : 1;
        for (int i = 1; i <= loops; ++i)
            for (int j = 1; j <= loops; ++j)
                test::setChannel(c.kind, i, j,
                                 {.gain = i == j ? 1.3 : 0.4,
                                  .tau1 = 2.0 + i + 0.5 * j,
                                  .deadTime = 1.0 * j,
                                  .integrator = c.integratingCross && i == 2 && j == 1 ? 1.0 : 0.0});
        test::setProcess({.kind = c.kind});
        ControllerArray a = test::dmcRecord({.T = 1.0, .N = c.N, .P = c.P, .M = 3});
        Controller1().LoadControllerState(a);
        ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
        // Past moves of every size and sign, a last move and a measured slope.
        Q::MoveData& mv = Q::state().move;
        for (int i = 1; i <= loops; ++i) {
            for (int l = 1; l <= Q::kMaxModelHorizon; ++l)
                mv.DMCPastMoves(i, l) = std::sin(0.37 * l + i) * std::pow(10.0, (l % 7) - 3);
            mv.DMCLastMove[static_cast<std::size_t>(i - 1)] = 0.3 - 0.5 * i;
            controllers().DMCYHistory(i, 1) = 50.0 + i;
            controllers().DMCYHistory(i, 2) = 49.7 + i;
        }
        Q::CalcDMCMove();
        const int P = static_cast<int>(c.P);
        for (int j = 1; j <= loops; ++j)
            for (int k = 1; k <= P; ++k)
                ASSERT_EQ(mv.DMCFreeResponse((j - 1) * P + k - 1), freeResponseAsWritten(j, k))
                    << "PV " << j << ", step " << k;
        // Nothing beyond the rows in use.
        EXPECT_EQ(mv.DMCFreeResponse.tail(Q::kMaxPredictions - loops * P).cwiseAbs().maxCoeff(), 0.0);
    }
    Controller1().resetModuleState();
    Q::resetModuleState();
}

// Each program the move poses, kept as it was (the block in use, with its leading dimensions dropped), with the
// answer the entry gave while the run went on.
namespace {
struct Posed {
    int nvar = 0, ncon = 0;
    std::vector<double> A, b, g, H;
    double iercd = 0.0;
    std::vector<double> sol;
};
std::vector<Posed>& posed() {
    static std::vector<Posed> v;
    return v;
}
void recordingSolver(double* Mode, double* NVAR, double* NCON, double* NEQ, double* A, double* LDA, double* B,
                     double* G, double* H, double* LDH, double* DIAG, double* SOL, double* NACT, double* IACT,
                     double* ALAMDA, double* IERCD) {
    QPDMC1(Mode, NVAR, NCON, NEQ, A, LDA, B, G, H, LDH, DIAG, SOL, NACT, IACT, ALAMDA, IERCD);
    if (*Mode != 1.0)
        return;
    Posed p;
    p.nvar = static_cast<int>(*NVAR);
    p.ncon = static_cast<int>(*NCON);
    const auto lda = static_cast<std::ptrdiff_t>(*LDA), ldh = static_cast<std::ptrdiff_t>(*LDH);
    for (int j = 0; j < p.nvar; ++j) {
        p.A.insert(p.A.end(), A + j * lda, A + j * lda + p.ncon);
        p.H.insert(p.H.end(), H + j * ldh, H + j * ldh + p.nvar);
    }
    p.b.assign(B, B + p.ncon);
    p.g.assign(G, G + p.nvar);
    p.iercd = *IERCD;
    p.sol.assign(SOL, SOL + p.nvar);
    posed().push_back(std::move(p));
}

// Solves p from the unconstrained minimum: a program of another shape first, so that the entry keeps nothing of
// the one before.
double solveCold(Posed& p, std::vector<double>& sol) {
    double mode = 1.0, one = 1.0, zero = 0.0, h = 1.0, g = 0.0, diag = 0.0, nact = 0.0, iercd = 0.0, x = 0.0,
           lambda = 0.0;
    std::vector<double> iact(CorvDMC_IactSize, 0.0);
    QPDMC1(&mode, &one, &zero, &zero, nullptr, &one, nullptr, &g, &h, &one, &diag, &x, &nact, iact.data(), &lambda,
           &iercd);
    double nvar = p.nvar, ncon = p.ncon, neq = 0.0, lda = std::max(p.ncon, 1), ldh = p.nvar;
    std::vector<double> alamda(static_cast<std::size_t>(p.nvar), 0.0);
    sol.assign(static_cast<std::size_t>(p.nvar), 0.0);
    iercd = 0.0;
    QPDMC1(&mode, &nvar, &ncon, &neq, p.A.data(), &lda, p.b.data(), p.g.data(), p.H.data(), &ldh, &diag, sol.data(),
           &nact, iact.data(), alamda.data(), &iercd);
    return iercd;
}
} // namespace

TEST_F(DMCTest, BusyConstrainedRunReachesTheColdOptimumAtEveryMove) {
    constexpr int kind = PK::CustomMimo;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            test::setChannel(kind, i, j, {.gain = i == j ? 1.0 : 0.3, .tau1 = 3.0, .deadTime = 1.0});
    test::setProcess({.kind = kind, .pv1 = 50.0, .co1 = 40.0, .sp1 = 50.0, .pv2 = 48.0, .co2 = 44.0, .sp2 = 48.0});
    // Moves within 1, CO 32 to 56, PV 44 to 58 on both loops.
    const DMCSettings s{.N = 65,
                        .P = 65,
                        .M = 15,
                        .lambda = 0.01,
                        .constraints = 1.0,
                        .moveMax = 1.0,
                        .moveMin = -1.0,
                        .coMax = 56.0,
                        .coMin = 32.0,
                        .pvMax = 58.0,
                        .pvMin = 44.0};
    ControllerArray a = test::dmcRecord(s);
    Controller1().LoadControllerState(a);
    ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
    Q::setQPSolver(&recordingSolver);
    posed().clear();

    // The coupled process in deviation from its start (first order, tau 3, one sample of dead time) under set
    // points that step, some beyond the PV limits, and loads that step in between.
    ProcessStateRecord& ps = run().ProcessState;
    const double a1 = std::exp(-1.0 / 3.0);
    double x[2] = {0.0, 0.0}, du[2] = {0.0, 0.0};
    const double sp[4][2] = {{60.0, 40.0}, {45.0, 56.0}, {52.0, 50.0}, {40.0, 60.0}};
    const double load[4][2] = {{0.0, 0.0}, {4.0, -3.0}, {-3.0, 4.0}, {2.0, -2.0}};
    int constrained = 0;
    for (int sample = 0; sample < 160; ++sample) {
        const int phase = (sample / 40) % 4, loadPhase = ((sample + 20) / 40) % 4;
        ps.element(PS::SetPoint1) = sp[phase][0];
        ps.element(PS::SetPoint2) = sp[phase][1];
        for (int j = 0; j < 2; ++j)
            x[j] = a1 * x[j] + (1.0 - a1) * (du[j] + 0.3 * du[1 - j] + load[loadPhase][j]);
        du[0] = ps.element(PS::ControllerOutput1) - 40.0;
        du[1] = ps.element(PS::ControllerOutput2) - 44.0;
        ps.element(PS::ProcessVariable1) = 50.0 + x[0];
        ps.element(PS::ProcessVariable2) = 48.0 + x[1];
        Q::FeedDMCHistories(Q::DMCFeed::TwoLoop);
        Q::CalcDMCMove();
        ps.element(PS::ControllerOutput1) = controllers().DMCUHistory(1, 1);
        ps.element(PS::ControllerOutput2) = controllers().DMCUHistory(2, 1);
        constrained += Q::state().move.NACT > 0.0 ? 1 : 0;
    }
    Q::setQPSolver(nullptr);
    EXPECT_GT(constrained, 100); // limits met in most moves

    ASSERT_GE(posed().size(), 160u);
    std::vector<double> cold;
    for (std::size_t k = 0; k < posed().size(); ++k) {
        SCOPED_TRACE("program " + std::to_string(k));
        Posed& p = posed()[k];
        ASSERT_EQ(solveCold(p, cold), p.iercd);
        if (p.iercd != 0.0)
            continue;
        double scale = 1.0;
        for (double v : cold)
            scale = std::max(scale, std::fabs(v));
        for (int j = 0; j < p.nvar; ++j)
            ASSERT_NEAR(p.sol[static_cast<std::size_t>(j)], cold[static_cast<std::size_t>(j)], 1e-9 * scale)
                << "move " << j;
    }
    posed().clear();
    Controller1().resetModuleState();
    Q::resetModuleState();
}
