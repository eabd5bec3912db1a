// The DMC move of one control sample: free response, future set point, the unconstrained and the constrained
// moves, the relaxation of the limit sets by priority, the clamp to the loop's CO range and the indicator.
#include "CorvDMC.h"
#include "DMCFixture.h"
#include "ProcessKinds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace corvane;
using corvane::test::ChannelModel;
using corvane::test::DMCSettings;
using corvane::test::DMCTest;
using corvane::test::ProcessSnapshot;
namespace Q = corvane::QDMCControlLaw;

namespace {

// The worked example: an integrating channel K 0.3 with T = Dt = 1 gives S = [0.3, 0.6]; P 2, M 1, gamma 1,
// lambda 0.1. H = 0.3^2 + 0.6^2 + 0.1 = 0.55 and K = [0.3, 0.6] / 0.55, so a unit set-point step moves the CO by
// 0.9 / 0.55 = 1.636364.
DMCSettings exampleSettings() {
    DMCSettings s;
    s.T = 1.0;
    s.N = 2;
    s.P = 2;
    s.M = 1;
    s.lambda = 0.1;
    s.gamma = 1.0;
    return s;
}

// Builds the model through Controller1's load, as the windows do.
void loadThroughController(const DMCSettings& s, const ProcessSnapshot& p = {}) {
    test::setProcess(p);
    ControllerArray a = test::dmcRecord(s);
    Controller1().LoadControllerState(a);
}

void loadExample(DMCSettings s = exampleSettings(), const ProcessSnapshot& p = {}) {
    test::setChannel(p.kind, 1, 1, {.gain = 0.3, .integrator = 1.0});
    loadThroughController(s, p);
    ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
}

// One control sample of a single-loop window: the histories fed with the present values, then Controller1.
double controlSample(double SP) {
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::SetPoint1) = SP;
    Q::FeedDMCHistories(Q::DMCFeed::OneLoop);
    double CO = ps.element(PS::ControllerOutput1);
    double sp = SP;
    Controller1().CalcControllerOutput(1.0, 1.0, sp, ps.element(PS::ProcessVariable1), 0.0,
                                       ps.element(PS::ControllerOutput1Min), ps.element(PS::ControllerOutput1Max), CO);
    ps.element(PS::ControllerOutput1) = CO;
    return CO;
}

// A quadratic-programming stand-in that always fails and records what each solve was given.
struct SolveRecord {
    std::array<double, 6> switches; // move, CO, PV of loop 1, then of loop 2
    std::array<bool, 3> rowsFilled; // first row of the move, CO and PV blocks of loop 1 (one CO, M = 1, P = 2)
};
std::vector<SolveRecord>& solves() {
    static std::vector<SolveRecord> v;
    return v;
}
void failingSolver(double* Mode, double*, double*, double*, double* A, double*, double*, double*, double*, double*,
                   double*, double*, double*, double*, double*, double* IERCD) {
    if (*Mode != 1.0)
        return;
    const Q::MoveData& mv = Q::state().move;
    solves().push_back({{mv.DMCMoveLimitsOn[0], mv.DMCCOLimitsOn[0], mv.DMCPVLimitsOn[0], mv.DMCMoveLimitsOn[1],
                         mv.DMCCOLimitsOn[1], mv.DMCPVLimitsOn[1]},
                        {A[0] != 0.0, A[2] != 0.0, A[4] != 0.0}});
    *IERCD = Q::state().model.NumU == 2 ? 3.0 : 2.0;
}

} // namespace

TEST_F(DMCTest, SteadyStateGivesZeroMoves) {
    test::setChannel(7, 1, 1, {.gain = 2.0, .tau1 = 5.0, .deadTime = 1.0});
    loadThroughController({.T = 1.0, .N = 20, .P = 15, .M = 3});
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(controlSample(50.0), 40.0);
        EXPECT_EQ(Q::state().move.DMCLastMove[0], 0.0);
        EXPECT_EQ(Q::state().move.DMCPredictionError.cwiseAbs().maxCoeff(), 0.0);
    }
}

TEST_F(DMCTest, UnconstrainedFirstMoveOfTheWorkedExample) {
    loadExample();
    const double CO = controlSample(51.0);
    // 0.9 / 0.55 from the hand computation above; the coefficients carry rounding only.
    EXPECT_NEAR(Q::state().move.DMCLastMove[0], 0.9 / 0.55, 1e-12);
    EXPECT_NEAR(CO, 40.0 + 1.636364, 5e-7);
    EXPECT_NEAR(Q::state().model.DMCGainMatrix.sum(), 0.9 / 0.55, 1e-12);
    EXPECT_EQ(controllers().DMCUHistory(1, 1), CO);
}

TEST_F(DMCTest, MoveUsesTheModelsHorizonsWhateverALaterLoadWrote) {
    loadExample();
    DMCSettings later = exampleSettings();
    later.N = 30;
    later.P = 30;
    later.M = 5;
    later.designOutcome = 1.0; // settings only
    loadThroughController(later);
    EXPECT_EQ(Q::state().settings.DMCPredictionHorizon, 30);
    controlSample(51.0);
    EXPECT_NEAR(Q::state().move.DMCLastMove[0], 0.9 / 0.55, 1e-12);
}

TEST_F(DMCTest, IntegratingFreeResponseContinuesTheLastSlope) {
    DMCSettings s = exampleSettings();
    s.N = 5;
    s.P = 5;
    loadExample(s);
    // Right after a load the PV looks settled: a flat prediction at the present PV.
    Q::CalcDMCMove();
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Q::state().move.DMCFreeResponse(r), 50.0);
    // A measured rise of 2 per sample: step k adds (k - 1) times the slope.
    controllers().DMCYHistory(1, 2) = 50.0;
    controllers().DMCYHistory(1, 1) = 52.0;
    Q::CalcDMCMove();
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(Q::state().move.DMCFreeResponse(k - 1), 52.0 + 2.0 * (k - 1));
}

TEST_F(DMCTest, FreeResponseCarriesThePastMovesOfASelfRegulatingChannel) {
    test::setChannel(7, 1, 1, {.gain = 1.0, .tau1 = 3.0});
    loadThroughController({.T = 1.0, .N = 6, .P = 4, .M = 1});
    Q::State& st = Q::state();
    st.move.DMCLastMove[0] = 2.0; // a move of 2 applied at the previous sample
    Q::CalcDMCMove();
    const Q::Model& m = st.model;
    for (int k = 1; k <= 4; ++k) // F(k) = y + (S(k + 1) - S(1)) x 2
        EXPECT_NEAR(st.move.DMCFreeResponse(k - 1), 50.0 + (m.S(1, 1, k + 1) - m.S(1, 1, 1)) * 2.0, 1e-13);
    EXPECT_EQ(st.move.DMCPastMoves(1, 1), 2.0);
}

TEST_F(DMCTest, MoveBeyondTheLoopsRangeIsCutAndTheCutMoveIsKept) {
    loadExample(exampleSettings(), {.coMax = 42.0});
    EXPECT_EQ(controlSample(60.0), 42.0);
    EXPECT_EQ(Q::state().move.DMCLastMove[0], 2.0);
    controlSample(60.0);
    EXPECT_EQ(Q::state().move.DMCPastMoves(1, 1), 2.0);
}

TEST_F(DMCTest, MoveLimitsAreHonouredThroughTheSolver) {
    DMCSettings s = exampleSettings();
    s.lambda = 0.001; // an unconstrained first move near 200
    s.constraints = 1.0;
    s.coMax = 1000.0;
    loadExample(s, {.coMax = 1000.0});
    std::vector<short> pictures;
    Q::setConstraintIndicator([&](short id) { pictures.push_back(id); });
    const double CO = controlSample(150.0);
    const Q::MoveData& mv = Q::state().move;
    EXPECT_EQ(mv.IERCD, 0.0);
    EXPECT_EQ(mv.solves, 1);
    EXPECT_NEAR(mv.DMCLastMove[0], 10.0, 1e-9); // the bound is active: the solver's optimum is exact
    EXPECT_NEAR(CO, 50.0, 1e-9);
    EXPECT_EQ(pictures, (std::vector<short>{3800, 3800}));
}

TEST_F(DMCTest, PredictionBeyondAPVLimitOnlyForbidsMovesThatRaiseItFurther) {
    DMCSettings s = exampleSettings();
    s.constraints = 1.0;
    s.pvMax = 45.0; // the present PV of 50 is already above it
    loadExample(s);
    controlSample(51.0);
    const Q::MoveData& mv = Q::state().move;
    EXPECT_EQ(mv.IERCD, 0.0);
    EXPECT_EQ(mv.DMCConstraintBounds(4), 0.0); // 4n + 1: PV upper limit, step 1
    EXPECT_EQ(mv.DMCConstraintBounds(5), 0.0);
    EXPECT_NEAR(mv.DMCLastMove[0], 0.0, 1e-12); // the unconstrained move would raise the PV
}

// A CO on its lower DMC limit with the PV above its upper limit: the controller wants the CO lower, the CO limit
// forbids it, and the PV rows (bounds replaced by 0 because the free response lies beyond the limit) forbid any
// move that raises the PV. Every row passes through the optimum, no move at all: the solve must succeed with
// all limit sets enforced, so the CO stays at 20 and the indicator shows no relaxed set.
TEST_F(DMCTest, CoOnItsLimitWithThePVBeyondItsLimitMakesNoMove) {
    // Move suppression, output weight and set point: rows through zero whatever they are (each row of this
    // table was reported infeasible by a solver whose test shrank with |x|, which relaxed a limit set and moved
    // the CO below 20).
    const struct {
        double lambda, gamma, SP;
    } cases[] = {{1.0, 1.0, 50.0}, {1.0, 1.0, 40.0}, {0.01, 0.1, 50.0}, {0.0, 1.0, 60.0}, {0.1, 1.0, 60.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lambda " << c.lambda << " gamma " << c.gamma << " SP " << c.SP);
        Controller1().resetModuleState();
        Q::resetModuleState();
        DMCSettings s;
        s.T = 1.0;
        s.N = 30;
        s.P = 5;
        s.M = 3;
        s.lambda = c.lambda;
        s.gamma = c.gamma;
        s.constraints = 1.0;
        s.moveMax = 5.0;
        s.moveMin = -5.0;
        s.coMin = 20.0;
        s.coMax = 40.0;
        s.pvMin = 40.0;
        s.pvMax = 60.0;
        s.priorities = {2.0, 3.0, 1.0, 0.0, 0.0, 0.0}; // move, CO, PV
        const ProcessSnapshot p{.kind = 7, .Dt = 0.5, .pv1 = 65.0, .co1 = 20.0, .sp1 = c.SP};
        test::setChannel(p.kind, 1, 1, {.gain = 1.0, .tau1 = 2.0});
        loadThroughController(s, p);
        ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
        std::vector<short> pictures;
        Q::setConstraintIndicator([&](short id) { pictures.push_back(id); });
        const double CO = controlSample(c.SP);
        const Q::MoveData& mv = Q::state().move;
        EXPECT_EQ(mv.IERCD, 0.0);
        EXPECT_EQ(mv.solves, 1);
        EXPECT_NEAR(CO, 20.0, 1e-9); // the optimum is exactly no move; the tolerance allows rounding only
        ASSERT_FALSE(pictures.empty());
        EXPECT_EQ(pictures.back(), 3800); // every limit set enforced, nothing relaxed
        Q::setConstraintIndicator({});
    }
}

// The move poses its program on the block in use (its moves and the rows a fill can reach), in a store of just
// that size, rather than on the largest store the sizes allow (4800 x 200). This stand-in checks that the store
// passed is the block, copies it into a zeroed store of the largest size, solves the program both ways and
// records whether the answers differ in anything: code, active set, or a single bit of the solution.
namespace {
struct StoreComparison {
    int solves = 0, differing = 0, blockSized = 0;
};
StoreComparison& comparison() {
    static StoreComparison c;
    return c;
}
void solveOnBlockAndOnWholeStore(double* Mode, double* NVAR, double* NCON, double* NEQ, double* A, double* LDA,
                                 double* B, double* G, double* H, double* LDH, double* DIAG, double* SOL, double* NACT,
                                 double* IACT, double* ALAMDA, double* IERCD) {
    double mode = *Mode, nvar = Q::kMaxMoves, ncon = Q::kConstraintRows, neq = *NEQ, lda = Q::kConstraintRows,
           ldh = *LDH;
    double diag = 0.0, nact = 0.0, iercd = 0.0;
    const auto rows = static_cast<std::size_t>(*NCON), cols = static_cast<std::size_t>(*NVAR);
    std::vector<double> wholeA(static_cast<std::size_t>(Q::kConstraintRows) * Q::kMaxMoves, 0.0),
        wholeB(Q::kConstraintRows, 0.0), wholeG(Q::kMaxMoves, 0.0);
    if (*Mode == 1.0) {
        if (*LDA == *NCON)
            ++comparison().blockSized;
        for (std::size_t c = 0; c < cols; ++c)
            for (std::size_t r = 0; r < rows; ++r)
                wholeA[c * Q::kConstraintRows + r] = A[c * static_cast<std::size_t>(*LDA) + r];
        std::copy(B, B + rows, wholeB.begin());
        std::copy(G, G + cols, wholeG.begin());
    }
    std::vector<double> sol(Q::kMaxMoves, 0.0), iact(CorvDMC_IactSize, 0.0), alamda(Q::kMaxMoves, 0.0);
    QPDMC1(&mode, &nvar, &ncon, &neq, wholeA.data(), &lda, wholeB.data(), wholeG.data(), H, &ldh, &diag, sol.data(),
           &nact, iact.data(), alamda.data(), &iercd);
    QPDMC1(Mode, NVAR, NCON, NEQ, A, LDA, B, G, H, LDH, DIAG, SOL, NACT, IACT, ALAMDA, IERCD);
    if (*Mode != 1.0)
        return;
    ++comparison().solves;
    bool same = *IERCD == iercd && *NACT == nact && *DIAG == diag;
    for (int k = 0; same && k < static_cast<int>(nact); ++k)
        same = IACT[k] == iact[static_cast<std::size_t>(k)] && ALAMDA[k] == alamda[static_cast<std::size_t>(k)];
    for (int j = 0; same && j < Q::kMaxMoves; ++j)
        same = SOL[j] == sol[static_cast<std::size_t>(j)];
    if (!same)
        ++comparison().differing;
}
} // namespace

TEST_F(DMCTest, ProgramOnTheBlockInUseSolvesAsOnTheWholeStore) {
    struct Case {
        const char* name;
        int kind;
        DMCSettings s;
        double sp1, sp2;
    };
    DMCSettings moves = exampleSettings();
    moves.lambda = 0.001;
    moves.constraints = 1.0;
    moves.moveMax = 2.0;
    moves.moveMin = -2.0;
    DMCSettings tight;
    tight.N = 20;
    tight.P = 12;
    tight.M = 4;
    tight.lambda = 0.01;
    tight.constraints = 1.0;
    tight.moveMax = 1.5;
    tight.moveMin = -1.5;
    tight.coMin = 30.0;
    tight.coMax = 44.0;
    tight.pvMin = 45.0;
    tight.pvMax = 52.0;
    const Case cases[] = {
        {"one loop, move limits active", 7, moves, 150.0, 20.0},
        {"one loop, move, CO and PV limits", 7, tight, 60.0, 20.0},
        {"two coupled loops, every set", 8, tight, 60.0, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller1().resetModuleState();
        Q::resetModuleState();
        for (int i = 1; i <= (c.kind == PK::CustomMimo ? 2 : 1); ++i)
            for (int j = 1; j <= (c.kind == PK::CustomMimo ? 2 : 1); ++j)
                test::setChannel(c.kind, i, j, {.gain = i == j ? 1.0 : 0.3, .tau1 = 3.0, .deadTime = 1.0});
        loadThroughController(c.s, {.kind = c.kind});
        ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
        Q::setQPSolver(&solveOnBlockAndOnWholeStore);
        comparison() = {};
        ProcessStateRecord& ps = run().ProcessState;
        for (int sample = 0; sample < 4; ++sample) {
            ps.element(PS::SetPoint1) = c.sp1;
            ps.element(PS::SetPoint2) = c.sp2;
            Q::FeedDMCHistories(c.kind == PK::CustomMimo ? Q::DMCFeed::TwoLoop : Q::DMCFeed::OneLoop);
            Q::CalcDMCMove();
            ps.element(PS::ControllerOutput1) = controllers().DMCUHistory(1, 1);
            ps.element(PS::ControllerOutput2) = controllers().DMCUHistory(2, 1);
        }
        EXPECT_GE(comparison().solves, 4);
        EXPECT_EQ(comparison().differing, 0);
        EXPECT_EQ(comparison().blockSized, comparison().solves);
        Q::setQPSolver(nullptr);
    }
    Controller1().resetModuleState();
    Q::resetModuleState();
}

// Applying a design makes the quadratic program's store, zeroed and sized to the design's moves and rows (4n + 2q
// by n), so the first constrained move after it makes nothing: it fills and solves in that very store. A new
// design gets a store of its own size.
TEST_F(DMCTest, ApplyingADesignMakesTheStoreTheFirstMoveUses) {
    struct Case {
        int kind, P, M, rows, cols;
    };
    const Case cases[] = {
        {7, 12, 4, 4 * 4 + 2 * 12, 4},              // one loop
        {PK::CustomMimo, 12, 4, 4 * 8 + 2 * 24, 8}, // two loops
        {PK::CustomMimo, 65, 15, 4 * 30 + 2 * 130, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", P " << c.P << ", M " << c.M);
        Controller1().resetModuleState();
        Q::resetModuleState();
        const bool twoLoops = c.kind == PK::CustomMimo;
        for (int i = 1; i <= (twoLoops ? 2 : 1); ++i)
            for (int j = 1; j <= (twoLoops ? 2 : 1); ++j)
                test::setChannel(c.kind, i, j, {.gain = i == j ? 1.0 : 0.3, .tau1 = 3.0, .deadTime = 1.0});
        DMCSettings s;
        s.N = c.P;
        s.P = c.P;
        s.M = c.M;
        s.lambda = 0.01;
        s.constraints = 1.0;
        s.moveMax = 1.0;
        s.moveMin = -1.0;
        loadThroughController(s, {.kind = c.kind});
        ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
        const Q::MoveData& mv = Q::state().move;
        EXPECT_EQ(mv.DMCConstraintMatrix.rows(), c.rows);
        EXPECT_EQ(mv.DMCConstraintMatrix.cols(), c.cols);
        EXPECT_EQ(mv.DMCConstraintBounds.size(), c.rows);
        EXPECT_EQ(mv.DMCConstraintMatrix.cwiseAbs().maxCoeff(), 0.0);
        const double* store = mv.DMCConstraintMatrix.data();
        ProcessStateRecord& ps = run().ProcessState;
        ps.element(PS::SetPoint1) = ps.element(PS::ProcessVariable1) + 20.0; // a step into the move limits
        Q::FeedDMCHistories(twoLoops ? Q::DMCFeed::TwoLoop : Q::DMCFeed::OneLoop);
        Q::CalcDMCMove();
        EXPECT_EQ(mv.IERCD, 0.0);
        EXPECT_NEAR(mv.DMCLastMove[0], 1.0, 1e-9); // held at the move limit
        EXPECT_EQ(mv.DMCConstraintMatrix.data(), store);
        EXPECT_EQ(mv.DMCConstraintMatrix.rows(), c.rows);
    }
    Controller1().resetModuleState();
    Q::resetModuleState();
}

TEST_F(DMCTest, FailedSolvesRelaxTheSetsByPriorityThenFallBackToTheGain) {
    struct Case {
        std::array<double, 3> priorities;
        // Enforced move, CO and PV sets at each of the five solves.
        std::array<std::array<double, 3>, 5> want;
        short finalPicture;
    };
    const Case cases[] = {
        {{3, 2, 1}, {{{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}}}, 3807},
        {{1, 3, 2}, {{{1, 1, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, 3807},
        // Equal priorities: only the last match of the wanted value 1 is ever relaxed.
        {{1, 1, 1}, {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 0}, {1, 1, 0}}}, 3803},
    };
    for (const Case& c : cases) {
        DMCSettings s = exampleSettings();
        s.constraints = 1.0;
        s.priorities = {c.priorities[0], c.priorities[1], c.priorities[2], 0, 0, 0};
        loadExample(s);
        Q::setQPSolver(&failingSolver);
        solves().clear();
        controlSample(51.0);
        ASSERT_EQ(solves().size(), 5u);
        for (std::size_t t = 0; t < 5; ++t) {
            for (std::size_t e = 0; e < 3; ++e) {
                EXPECT_EQ(solves()[t].switches[e], c.want[t][e]) << "solve " << t << " set " << e;
                // A relaxed set leaves its rows empty.
                EXPECT_EQ(solves()[t].rowsFilled[e], c.want[t][e] == 1.0) << "solve " << t << " set " << e;
            }
        }
        EXPECT_NEAR(Q::state().move.DMCLastMove[0], 0.9 / 0.55, 1e-12); // the unconstrained move
        EXPECT_EQ(Q::state().move.ConstraintPicture, c.finalPicture);
        Q::setQPSolver(nullptr);
        Controller1().resetModuleState();
        Q::resetModuleState();
    }
}

TEST_F(DMCTest, TwoLoopRelaxationTakesLowestPriorityFirstAndLoopTwoBeforeLoopOne) {
    struct Case {
        std::array<double, 6> priorities;
        std::array<std::array<double, 6>, 5> want;
    };
    const Case cases[] = {
        {{3, 2, 1, 3, 2, 1},
         {{{1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 1, 1}, {0, 1, 1, 0, 1, 1}, {0, 1, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1}}}},
        {{1, 2, 3, 3, 2, 1},
         {{{1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 1, 1}, {1, 1, 0, 0, 1, 1}, {1, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}}}},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j)
                test::setChannel(8, i, j, {.gain = i == j ? 1.0 : 0.2, .tau1 = 3.0});
        DMCSettings s;
        s.N = 4;
        s.P = 4;
        s.M = 2;
        s.constraints = 1.0;
        s.priorities = c.priorities;
        loadThroughController(s, {.kind = 8});
        ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
        Q::setQPSolver(&failingSolver);
        solves().clear();
        ProcessStateRecord& ps = run().ProcessState;
        ps.element(PS::SetPoint1) = 51.0;
        ps.element(PS::SetPoint2) = 19.0;
        Q::FeedDMCHistories(Q::DMCFeed::TwoLoop);
        Q::CalcDMCMove();
        ASSERT_EQ(solves().size(), 5u);
        for (std::size_t t = 0; t < 5; ++t)
            EXPECT_EQ(solves()[t].switches, c.want[t]) << "solve " << t;
        // Both outputs take the unconstrained moves after the fifth failure.
        const Q::MoveData& mv = Q::state().move;
        const Eigen::VectorXd want = Q::state().model.DMCGainMatrix * mv.DMCPredictionError.head(8);
        EXPECT_NEAR(mv.DMCLastMove[0], want(0), 1e-12);
        EXPECT_NEAR(mv.DMCLastMove[1], want(2), 1e-12);
        EXPECT_NEAR(controllers().DMCUHistory(2, 1), 60.0 + want(2), 1e-12);
        Q::setQPSolver(nullptr);
        Controller1().resetModuleState();
        Q::resetModuleState();
    }
}

TEST_F(DMCTest, IndicatorPictureFollowsTheSwitchesOfLoopOne) {
    struct Case {
        double moves, co, pv;
        short picture;
    };
    const Case cases[] = {{1, 1, 1, 3800}, {0, 1, 1, 3801}, {1, 0, 1, 3802}, {1, 1, 0, 3803},
                          {0, 0, 1, 3804}, {0, 1, 0, 3805}, {1, 0, 0, 3806}, {0, 0, 0, 3807}};
    std::vector<short> shown;
    Q::setConstraintIndicator([&](short id) { shown.push_back(id); });
    Q::MoveData& mv = Q::state().move;
    mv.DMCMoveLimitsOn[1] = mv.DMCCOLimitsOn[1] = mv.DMCPVLimitsOn[1] = 0.0; // loop 2 does not count
    for (const Case& c : cases) {
        mv.DMCMoveLimitsOn[0] = c.moves;
        mv.DMCCOLimitsOn[0] = c.co;
        mv.DMCPVLimitsOn[0] = c.pv;
        EXPECT_EQ(Q::ConstraintPictureId(), c.picture);
        Q::ShowConstraintState();
        EXPECT_EQ(shown.back(), c.picture);
    }
}

// ---- Future set point ----

TEST_F(DMCTest, RampPredictionStepsByTheRatePerIntegrationStepUpToItsLimits) {
    // Rate 0.5 per minute in a second-based process, T 24, Dt 1: 24 x 0.5 / 60 = 0.2 per predicted sample.
    struct Case {
        double finalValue, pvMax;
        std::array<double, 5> want;
    };
    const Case cases[] = {
        {1000.0, 1000.0, {50.2, 50.4, 50.6, 50.8, 51.0}},
        {50.5, 1000.0, {50.2, 50.4, 50.5, 50.5, 50.5}},
        {1000.0, 50.3, {50.2, 50.3, 50.3, 50.3, 50.3}},
    };
    for (const Case& c : cases) {
        test::setChannel(1, 1, 1, {.gain = 1.0, .tau1 = 1.0});
        DMCSettings s;
        s.T = 24.0;
        s.N = 5;
        s.P = 5;
        s.pvMax = c.pvMax;
        loadThroughController(s, {.kind = 1});
        SignalTable& sig = run().SignalSettings;
        sig(SS::SP1, SS::Mode) = 2.0;
        sig(SS::SP1, SS::RampRate) = 0.5;
        sig(SS::SP1, SS::RampFinalValue) = c.finalValue;
        controlSample(50.0);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(Q::state().move.DMCFutureSetPoint(k), c.want[static_cast<std::size_t>(k)], 1e-12)
                << "final " << c.finalValue << " k " << k; // sums of 1/120
        sig(SS::SP1, SS::Mode) = 0.0;
    }
}

TEST_F(DMCTest, RampPredictionMovesAsTheSignalDoesWhateverTheIntegrationStep) {
    // The generators step a ramp by rate x Dt, per minute in the second-based kinds: a predicted sample moves by
    // rate x T (/ 60), however many integration steps it holds. Hand-computed: 0.5 x 120 / 60 = 1 (the furnace,
    // Dt 10 s), 0.5 x 2 = 1 (the multi-tank, Dt 0.1 min), 0.5 x 24 / 60 = 0.2 (a case study, Dt 4 s).
    struct Case {
        int kind;
        double T, Dt, perSample;
    };
    const Case cases[] = {{10, 120.0, 10.0, 1.0}, {9, 2.0, 0.1, 1.0}, {3, 24.0, 4.0, 0.2}};
    for (const Case& c : cases) {
        test::setChannel(c.kind, 1, 1, {.gain = 1.0, .tau1 = 5.0 * c.T});
        DMCSettings s;
        s.T = c.T;
        s.N = 4;
        s.P = 4;
        loadThroughController(s, {.kind = c.kind, .Dt = c.Dt});
        ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready) << c.kind;
        SignalTable& sig = run().SignalSettings;
        sig(SS::SP1, SS::Mode) = 2.0;
        sig(SS::SP1, SS::RampRate) = 0.5;
        sig(SS::SP1, SS::RampFinalValue) = 1000.0;
        controlSample(50.0);
        for (int k = 1; k <= 4; ++k)
            EXPECT_NEAR(Q::state().move.DMCFutureSetPoint(k - 1), 50.0 + k * c.perSample, 1e-9)
                << "kind " << c.kind << " k " << k;
        sig(SS::SP1, SS::Mode) = 0.0;
    }
}

namespace {
// The sine of the two tests below on set point 1: mean 10, amplitude 2, period 8 (kind 7, one time unit), 3 time units
// into its run.
void runSine() {
    SignalTable& sig = run().SignalSettings;
    sig(SS::SP1, SS::Mode) = 1.0;
    sig(SS::SP1, SS::SineMean) = 10.0;
    sig(SS::SP1, SS::SineAmplitude) = 2.0;
    sig(SS::SP1, SS::SinePeriod) = 8.0;
    run().SPSignalTime1 = 3.0;
}
// Its predicted value at step k from signal time t0 with T 1 and Dt 0.5: two evaluations per sample, the second one
// kept.
double predictedSine(double t0, int k) {
    return 10.0 + 2.0 * std::sin(2.0 * 3.1415926 * (t0 + (2 * k - 1) * 0.5) / 8.0);
}
} // namespace

TEST_F(DMCTest, SinePredictionRestartsFromOneSampleWhenTheSignalChanges) {
    test::setChannel(7, 1, 1, {.gain = 1.0, .tau1 = 3.0});
    loadThroughController({.T = 1.0, .N = 4, .P = 4}, {.Dt = 0.5});
    // A first move without modulation: the set point held is remembered.
    controlSample(10.0);
    runSine();
    // The mode changed since the last move: the prediction starts at t = T.
    controlSample(10.0);
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(Q::state().move.DMCFutureSetPoint(k - 1), predictedSine(1.0, k), 1e-12) << k;
    // Unchanged: from the signal's own elapsed time.
    controlSample(10.0);
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(Q::state().move.DMCFutureSetPoint(k - 1), predictedSine(3.0, k), 1e-12) << k;
    // A new amplitude is a change again.
    run().SignalSettings(SS::SP1, SS::SineAmplitude) = 3.0;
    controlSample(10.0);
    EXPECT_NEAR(Q::state().move.DMCFutureSetPoint(0), 10.0 + 3.0 * std::sin(2.0 * 3.1415926 * 1.5 / 8.0), 1e-12);
}

TEST_F(DMCTest, FirstMoveAfterALoadPredictsARunningSineFromItsOwnClock) {
    // A sine already running when the DMC loads, whatever the last move before the load saw (nothing at program
    // start, no modulation, another sine): the first move remembers no signal and predicts from the signal's own
    // elapsed time; a change after that first move starts from T again.
    test::setChannel(7, 1, 1, {.gain = 1.0, .tau1 = 3.0});
    SignalTable& sig = run().SignalSettings;
    struct Before {
        const char* what;
        std::function<void()> lastMove; // the moves of the DMC before the load
    };
    const Before cases[] = {
        {"program start", [] {}},
        {"no modulation", [] { controlSample(10.0); }},
        {"another sine",
         [&sig] {
             runSine();
             sig(SS::SP1, SS::SineAmplitude) = 5.0;
             controlSample(10.0);
         }},
    };
    for (const Before& c : cases) {
        SCOPED_TRACE(c.what);
        sig(SS::SP1, SS::Mode) = 0.0;
        Q::resetModuleState();
        loadThroughController({.T = 1.0, .N = 4, .P = 4}, {.Dt = 0.5});
        c.lastMove();
        loadThroughController({.T = 1.0, .N = 4, .P = 4}, {.Dt = 0.5});
        runSine();
        controlSample(10.0);
        for (int k = 1; k <= 4; ++k)
            EXPECT_NEAR(Q::state().move.DMCFutureSetPoint(k - 1), predictedSine(3.0, k), 1e-12) << k;
        sig(SS::SP1, SS::SinePeriod) = 6.0;
        controlSample(10.0);
        EXPECT_NEAR(Q::state().move.DMCFutureSetPoint(0), 10.0 + 2.0 * std::sin(2.0 * 3.1415926 * 1.5 / 6.0), 1e-12);
    }
}

TEST_F(DMCTest, StepAndPrbsSignalsPredictThePresentSetPointHeld) {
    test::setChannel(7, 1, 1, {.gain = 1.0, .tau1 = 3.0});
    loadThroughController({.T = 1.0, .N = 4, .P = 4});
    for (double mode : {0.0, 3.0, 7.0}) {
        run().SignalSettings(SS::SP1, SS::Mode) = mode;
        controlSample(55.0);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Q::state().move.DMCFutureSetPoint(k), 55.0) << mode;
    }
}
