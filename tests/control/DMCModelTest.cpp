// The DMC's records, histories and model: saving and loading the settings, the history feed, the step test
// through the transfer-function stepper, the dynamic matrix, the inversion, and every model the controller
// refuses to build.
#include "DMCFixture.h"
#include "ProcessKinds.h"

#include <Eigen/LU>

#include <cmath>
#include <limits>
#include <vector>

using namespace corvane;
using corvane::test::ChannelModel;
using corvane::test::DMCSettings;
using corvane::test::DMCTest;
using corvane::test::ProcessSnapshot;
namespace Q = corvane::QDMCControlLaw;

namespace {

// Refers to the live model, so a value that must outlast the next build has to be copied first, as
// the tests below do.
const Q::Model& model() { return Q::state().model; }

// Loads a DMC record after Done in the given process and returns the status.
Q::DMCStatus build(const DMCSettings& s, const ProcessSnapshot& p = {}) {
    // The process goes in before the load, which takes the kind and the integration step from it.
    // Channel parameters are the caller's task and must also be set beforehand.
    test::setProcess(p);
    ControllerArray a = test::dmcRecord(s);
    return Q::LoadDMCState(a);
}

} // namespace

// ---- Records and histories ----

TEST_F(DMCTest, SaveAfterLoadReproducesEverySettingOfBothLoops) {
    // Kind 8 has two loops, so both columns of the DMC block are loaded and saved.
    test::setProcess({.kind = 8});
    ControllerArray a = test::dmcRecord({.designOutcome = 1.0}); // settings only: no model
    // Distinct values in every DMC cell of both loops.
    double v = 1.5;
    // The sixteen cells run from 2.75 to 21.5 in steps of 1.25. No two are alike, so a swapped row
    // or column shows up in the comparison.
    for (int row : {CA::MoveSuppressionRow, CA::OutputWeightRow, CA::LargestMoveRow, CA::SmallestMoveRow,
                    CA::LargestOutputRow, CA::SmallestOutputRow, CA::LargestCVRow, CA::SmallestCVRow})
        for (int m = 1; m <= 2; ++m)
            cell(a, CA::dmc(row, m)) = (v += 1.25);
    cell(a, CA::ModelHorizon) = 40.0;
    cell(a, CA::PredictionHorizon) = 30.0;
    cell(a, CA::ControlHorizon) = 7.0;
    cell(a, CA::ConstraintsSwitch) = 1.0;
    cell(a, CA::DMCSampleTime) = 2.75;
    // The six ranks fill column 6 first and then column 7: 6, 5, 4 and 3, 2, 1.
    for (int e = 0; e < 6; ++e)
        a(CA::FirstRankRow + e % 3, 6 + e / 3) = 6 - e;
    // The settings are taken over even though the status is Unchanged; the status speaks of the
    // model only.
    EXPECT_EQ(Q::LoadDMCState(a), Q::DMCStatus::Unchanged);
    EXPECT_EQ(controllers().DMCNumU, 2);
    EXPECT_EQ(controllers().DMCNumY, 2);
    EXPECT_EQ(controllers().DMCNumD, 2);

    ControllerArray saved("saved");
    Q::SaveDMCState(saved);
    for (int row = 1; row <= 15; ++row)
        for (int col = 6; col <= 7; ++col) {
            if (col == 7 && row <= 3)
                continue; // horizons live in column 6 only
            if (col == 7 && row == 6)
                continue; // the constraints switch too
            EXPECT_EQ(saved(row, col), a(row, col)) << "cell (" << row << "," << col << ")";
        }
    EXPECT_EQ(cell(saved, CA::DMCSampleTime), 2.75);
    // Nothing else of the record is written.
    EXPECT_EQ(cell(saved, CA::ControllerType), 0.0);
    // The loaded record held 1 here, so a save that copied the whole record would fail this check.
    EXPECT_EQ(cell(saved, CA::DesignOutcome), 0.0);
}

// The number of loops limits the per-loop settings but not the priorities, which are copied whole
// from both columns.
TEST_F(DMCTest, OneLoopKindLoadsOneSetAndStillCopiesAllSixPriorities) {
    DMCSettings s;
    s.designOutcome = 1.0;
    s.priorities = {1, 2, 3, 4, 5, 6};
    s.lambda = 0.7;
    test::setProcess({.kind = 3});
    ControllerArray a = test::dmcRecord(s);
    // A marker that must not arrive: in a one-loop process the second setting has to keep its
    // reset value of 0.
    cell(a, CA::dmc(CA::MoveSuppressionRow, 2)) = 99.0;
    Q::LoadDMCState(a);
    EXPECT_EQ(controllers().DMCNumU, 1);
    EXPECT_EQ(controllers().DMCNumY, 1);
    EXPECT_EQ(controllers().DMCNumD, 1);
    const Q::Settings& st = Q::state().settings;
    EXPECT_EQ(st.DMCMoveSuppression[0], 0.7);
    EXPECT_EQ(st.DMCMoveSuppression[1], 0.0); // column 7 ignored
    EXPECT_EQ(st.DMCPriority, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
}

TEST_F(DMCTest, HorizonsAreRoundedAndClampedToTheStorage) {
    struct Case {
        double N, P, M;
        short wantN, wantP, wantM;
    };
    // Rounding comes with clamping to 0 .. 1000 for N and P and 0 .. 100 for M. So 23.5 becomes 24
    // while 22.5 becomes 22, and -0.4 ends at 0.
    const Case cases[] = {
        {22.5, 23.5, 4.5, 22, 24, 4},          // halves to even
        {5000.0, 1e9, 250.0, 1000, 1000, 100}, // beyond the storage
        {-3.0, -0.4, -7.0, 0, 0, 0},           // horizons of 0 are accepted
    };
    for (const Case& c : cases) {
        DMCSettings s;
        // With an outcome of 1 no model is built, so horizons of 0 or 1000 can be tried without
        // running a step test.
        s.designOutcome = 1.0;
        s.N = c.N;
        s.P = c.P;
        s.M = c.M;
        build(s);
        const Q::Settings& st = Q::state().settings;
        EXPECT_EQ(st.DMCModelHorizon, c.wantN) << c.N;
        EXPECT_EQ(st.DMCPredictionHorizon, c.wantP) << c.P;
        EXPECT_EQ(st.DMCControlHorizon, c.wantM) << c.M;
    }
    // A cell that is not a number keeps the previous horizon.
    DMCSettings s;
    s.designOutcome = 1.0;
    s.N = std::numeric_limits<double>::quiet_NaN();
    build(s);
    // The last case above left N at 0, so 0 is the kept value. Reordering the cases would change
    // this expectation.
    EXPECT_EQ(Q::state().settings.DMCModelHorizon, 0);
}

TEST_F(DMCTest, LoadMakesTheProcessLookSettledAtItsPresentValues) {
    struct Case {
        int kind;
        double wantU1; // the CO history of loop 1: element 11, or the secondary set point in the cascade
    };
    // One kind for each layout: a single loop, the cascade, and two loops.
    for (const Case& c : {Case{1, 40.0}, Case{5, 33.0}, Case{8, 40.0}}) {
        ControllersState& cs = controllers();
        // The -1 marks cells the load does not reach; without it, values left from the previous
        // kind could pass for freshly filled ones.
        cs.DMCYHistory.fill(-1.0);
        cs.DMCUHistory.fill(-1.0);
        test::setProcess({.kind = c.kind});
        run().ProcessState.element(PS::SecondarySetPoint) = 33.0;
        run().ProcessState.element(PS::Disturbance1) = 7.0;
        run().ProcessState.element(PS::SetPoint1) = 55.0; // not taken: the set-point history starts at the PV
        ControllerArray a = test::dmcRecord({.designOutcome = 1.0});
        Q::LoadDMCState(a);
        // Both ends of the history are checked, since the load must fill the full length and not
        // just the ages a short horizon would use.
        for (int age : {1, 2, 1000}) {
            EXPECT_EQ(cs.DMCYHistory(1, age), 50.0) << c.kind;
            EXPECT_EQ(cs.DMCSPHistory(1, age), 50.0) << c.kind;
            EXPECT_EQ(cs.DMCUHistory(1, age), c.wantU1) << c.kind;
            EXPECT_EQ(cs.DMCDHistory(1, age), 7.0) << c.kind;
        }
        if (c.kind == PK::CustomMimo) {
            EXPECT_EQ(cs.DMCYHistory(2, 1000), 20.0);
            EXPECT_EQ(cs.DMCUHistory(2, 1000), 60.0);
        } else {
            EXPECT_EQ(cs.DMCUHistory(2, 1000), -1.0); // rows beyond the counts are left alone
        }
        const Q::MoveData& mv = Q::state().move;
        // The limit flags are on after a load that builds no model, so they do not depend on a
        // successful build.
        EXPECT_EQ(mv.DMCMoveLimitsOn[0], 1.0);
        EXPECT_EQ(mv.DMCCOLimitsOn[0], 1.0);
        EXPECT_EQ(mv.DMCPVLimitsOn[0], 1.0);
    }
}

TEST_F(DMCTest, FeedShiftsTheRowsInUseAndInsertsThePresentValues) {
    struct Case {
        Q::DMCFeed feed;
        int kind;
        double wantU1;
        bool row2;
    };
    // The feed mode picks the source of loop 1's CO: the controller output for one or two loops,
    // the secondary set point for the cascade. Only TwoLoop also feeds row 2.
    const Case cases[] = {
        {Q::DMCFeed::OneLoop, 1, 40.0, false},
        {Q::DMCFeed::CascadePrimary, 5, 33.0, false},
        {Q::DMCFeed::TwoLoop, 9, 40.0, true},
    };
    for (const Case& c : cases) {
        test::setProcess({.kind = c.kind});
        ControllerArray a = test::dmcRecord({.designOutcome = 1.0});
        Q::LoadDMCState(a);
        ControllersState& cs = controllers();
        // The ramps go in after the load, which would otherwise overwrite them with the settled
        // values. The negative sign keeps row 2 apart from row 1.
        for (int age = 1; age <= 1000; ++age) {
            cs.DMCYHistory(1, age) = age;
            cs.DMCYHistory(2, age) = -age;
        }
        ProcessStateRecord& ps = run().ProcessState;
        ps.element(PS::ProcessVariable1) = 51.0;
        ps.element(PS::SetPoint1) = 52.0;
        ps.element(PS::Disturbance1) = 53.0;
        // Both possible CO sources are set in every case with different values, so the fed U shows
        // which one was read.
        ps.element(PS::ControllerOutput1) = 40.0;
        ps.element(PS::SecondarySetPoint) = 33.0;
        ps.element(PS::ProcessVariable2) = 21.0;
        ps.element(PS::SetPoint2) = 22.0;
        Q::FeedDMCHistories(c.feed);
        EXPECT_EQ(cs.DMCYHistory(1, 1), 51.0);
        EXPECT_EQ(cs.DMCYHistory(1, 2), 1.0);
        EXPECT_EQ(cs.DMCYHistory(1, 1000), 999.0);
        EXPECT_EQ(cs.DMCSPHistory(1, 1), 52.0);
        EXPECT_EQ(cs.DMCDHistory(1, 1), 53.0);
        EXPECT_EQ(cs.DMCUHistory(1, 1), c.wantU1);
        if (c.row2) {
            EXPECT_EQ(cs.DMCYHistory(2, 1), 21.0);
            EXPECT_EQ(cs.DMCYHistory(2, 2), -1.0);
            EXPECT_EQ(cs.DMCSPHistory(2, 1), 22.0);
        } else {
            EXPECT_EQ(cs.DMCYHistory(2, 1), -1.0); // row 2 is not in use: neither shifted nor fed
        }
    }
}

// ---- Step test ----

TEST_F(DMCTest, SubStepsFollowTheIntegrationStepTable) {
    // The expected counts fit 500 Dt + 1 below a step of 1 and 50 Dt + 1 from 1 upwards: 0.25
    // gives 126 and 2 gives 101. The count therefore drops from 251 at 0.5 to 51 at 1.
    const std::pair<double, int> table[] = {{1.0, 51}, {0.1, 51}, {0.25, 126}, {0.5, 251}, {2.0, 101}, {10.0, 501}};
    for (auto [Dt, want] : table)
        EXPECT_EQ(Q::SubStepsFor(Dt), want) << Dt;
    // A step that is not positive yields no sub-steps; a load with a step of 0 is refused in the
    // refusal test below.
    EXPECT_EQ(Q::SubStepsFor(0.0), 0);
    EXPECT_EQ(Q::SubStepsFor(-1.0), 0);

    // The step test publishes the count it runs with.
    test::setChannel(7, 1, 1, {.gain = 1.0, .tau1 = 5.0});
    ASSERT_EQ(build({.T = 1.0, .N = 3, .P = 3}, {.Dt = 0.25}), Q::DMCStatus::Ready);
    EXPECT_EQ(Q::state().StepResponseSubSteps, 126);
}

TEST_F(DMCTest, FirstOrderCoefficientsFollowTheEulerResponse) {
    // K 1, tau 1 minute in a case study (kind 1: times in minutes), T 24 s, Dt 1 s: 51 sub-steps of 1/51 s.
    test::setChannel(1, 1, 1, {.gain = 1.0, .tau1 = 1.0});
    // One sample is 24 x 51 = 1224 sub-steps, so S(1) = 1 - (1 - 1/3060)^1224 = 0.3297238. The
    // continuous response would give 1 - e^-0.4 = 0.3296800, which lies outside the tolerance: the
    // model is expected to carry the Euler error.
    ASSERT_EQ(build({.T = 24.0, .N = 5, .P = 5}, {.kind = 1, .Dt = 1.0}), Q::DMCStatus::Ready);
    // Reference values to the 7 decimals given.
    EXPECT_NEAR(model().S(1, 1, 1), 0.3297238, 5e-8);
    EXPECT_NEAR(model().S(1, 1, 2), 0.5507298, 5e-8);
    EXPECT_NEAR(model().S(1, 1, 5), 0.8647089, 5e-8);
    // Analytic Euler response 1 - (1 - h/tau)^(k s m), h = 1/51 s, tau = 60 s, s = 24, m = 51; rounding only.
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(model().S(1, 1, k), 1.0 - std::pow(1.0 - 1.0 / (51.0 * 60.0), k * 24 * 51), 1e-12) << k;
}

TEST_F(DMCTest, IntegratingChannelGrowsByGainTimesSampleTime) {
    struct Case {
        int kind;
        double K, T, Dt;
        double perSample; // K T, or K T / 60 for the pumped tank's gain per minute
    };
    // In kind 7 the gain uses the process's own time unit, giving 0.3 x 2 = 0.6 per sample. In
    // kind 2 it is per minute, giving 0.3 x 24 / 60 = 0.12.
    const Case cases[] = {{7, 0.3, 2.0, 0.5, 0.6}, {2, 0.3, 24.0, 1.0, 0.12}};
    for (const Case& c : cases) {
        test::setChannel(c.kind, 1, 1, {.gain = c.K, .integrator = 1.0});
        ASSERT_EQ(build({.T = c.T, .N = 6, .P = 6}, {.kind = c.kind, .Dt = c.Dt}), Q::DMCStatus::Ready);
        for (int k = 1; k <= 6; ++k)
            EXPECT_NEAR(model().S(1, 1, k), c.perSample * k, 1e-12) << c.kind << " k " << k; // sums of h-steps
        // The free response skips flagged channels in its sum over past moves and extends the
        // measured slope of the PV instead, so a wrong flag would change the prediction.
        EXPECT_TRUE(model().integrating[0][0]);
    }
}

TEST_F(DMCTest, DeadTimeDelaysTheFirstCoefficientByWholeIntegrationSteps) {
    // T = Dt = 1 and a dead time of 2: S(1) = S(2) = 0, and S(3) is the undelayed first coefficient.
    test::setChannel(7, 1, 1, {.gain = 2.0, .tau1 = 4.0});
    ASSERT_EQ(build({.T = 1.0, .N = 4, .P = 4}), Q::DMCStatus::Ready);
    // Kept as a number because the next build replaces the model.
    const double undelayed = model().S(1, 1, 1);
    test::setChannel(7, 1, 1, {.gain = 2.0, .tau1 = 4.0, .deadTime = 2.0});
    ASSERT_EQ(build({.T = 1.0, .N = 4, .P = 4}), Q::DMCStatus::Ready);
    // Exactly 0, not merely small: the step has not yet left the delay, so nothing has been
    // integrated.
    EXPECT_EQ(model().S(1, 1, 1), 0.0);
    EXPECT_EQ(model().S(1, 1, 2), 0.0);
    EXPECT_DOUBLE_EQ(model().S(1, 1, 3), undelayed);
}

TEST_F(DMCTest, LeadAddsItsKickOnceWhenTheStepArrives) {
    // First order with a lead: the first integration step adds K TL / T1 on top of the lag (T = Dt = 1, 51
    // sub-steps of h): S(1) = K TL/T1 (1 - h/T1)^50 + lag response, evaluated in closed form below.
    const double K = 1.5, T1 = 10.0, TL = 4.0, h = 1.0 / 51.0;
    test::setChannel(7, 1, 1, {.gain = K, .tau1 = T1, .lead = TL});
    ASSERT_EQ(build({.T = 1.0, .N = 2, .P = 2}), Q::DMCStatus::Ready);
    const double a = 1.0 - h / T1;
    // The kick is 1.5 x 4 / 10 = 0.6 and decays over the remaining 50 sub-steps to about 0.544.
    // The lag adds about 0.143, so S(1) is near 0.687. A kick applied in every sub-step would land
    // far above that.
    const double want = K * (1.0 - std::pow(a, 51)) + K * TL / T1 * std::pow(a, 50);
    EXPECT_NEAR(model().S(1, 1, 1), want, 1e-12); // rounding only
}

TEST_F(DMCTest, DynamicMatrixIsLowerTriangularToeplitzPerChannel) {
    // Four different gains and time constants make an exchange of CO and PV indices visible.
    test::setChannel(8, 1, 1, {.gain = 1.0, .tau1 = 3.0});
    test::setChannel(8, 1, 2, {.gain = -0.5, .tau1 = 2.0});
    test::setChannel(8, 2, 1, {.gain = 0.25, .tau1 = 5.0});
    test::setChannel(8, 2, 2, {.gain = 2.0, .tau1 = 1.0});
    ASSERT_EQ(build({.T = 1.0, .N = 7, .P = 5, .M = 3}, {.kind = 8}), Q::DMCStatus::Ready);
    const Q::Model& m = model();
    // Two PVs times P = 5 give the 10 rows; two COs times M = 3 give the 6 columns.
    ASSERT_EQ(m.DMCDynamicMatrix.rows(), 10);
    ASSERT_EQ(m.DMCDynamicMatrix.cols(), 6);
    EXPECT_EQ(m.DMCModelLength, 7);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 5; ++k)
                for (int a = 1; a <= 3; ++a) {
                    // A move made at step a acts on the PV from step a onwards, hence the zeros
                    // above the diagonal. For CO 2, PV 1, k = 3 and a = 2 the entry is row 2,
                    // column 4 and holds S(2, 1, 2).
                    const double want = k >= a ? m.S(i, j, k - a + 1) : 0.0;
                    EXPECT_EQ(m.DMCDynamicMatrix((j - 1) * 5 + k - 1, (i - 1) * 3 + a - 1), want);
                }
    // N > P: the coefficients run to N although A stops at P.
    EXPECT_NE(m.S(1, 1, 7), 0.0);
    EXPECT_EQ(m.S(1, 1, 8), 0.0);
}

TEST_F(DMCTest, HessianAndGainUseTheDiagonalWeights) {
    // H = A'WA + Lambda and K = H^-1 A'W against dense products of the same A.
    test::setChannel(8, 1, 1, {.gain = 1.0, .tau1 = 3.0});
    test::setChannel(8, 1, 2, {.gain = -0.5, .tau1 = 2.0});
    test::setChannel(8, 2, 1, {.gain = 0.25, .tau1 = 5.0});
    test::setChannel(8, 2, 2, {.gain = 2.0, .tau1 = 1.0});
    test::setProcess({.kind = 8});
    // The record is loaded by hand instead of through build, because the weights of the two loops
    // are edited between making it and loading it.
    ControllerArray a = test::dmcRecord({.T = 1.0, .N = 6, .P = 6, .M = 2});
    cell(a, CA::dmc(CA::MoveSuppressionRow, 1)) = 0.3;
    cell(a, CA::dmc(CA::MoveSuppressionRow, 2)) = 0.05;
    cell(a, CA::dmc(CA::OutputWeightRow, 1)) = 2.0;
    cell(a, CA::dmc(CA::OutputWeightRow, 2)) = 0.5;
    ASSERT_EQ(Q::LoadDMCState(a), Q::DMCStatus::Ready);
    const Q::Model& m = model();
    const Eigen::MatrixXd& A = m.DMCDynamicMatrix;
    Eigen::MatrixXd W = Eigen::MatrixXd::Zero(12, 12), L = Eigen::MatrixXd::Zero(4, 4);
    // The weights follow the stacking of A: six prediction rows of PV 1, then six of PV 2. Lambda
    // likewise has two moves of CO 1, then two of CO 2.
    W.diagonal() << 2, 2, 2, 2, 2, 2, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5;
    L.diagonal() << 0.3, 0.3, 0.05, 0.05;
    const Eigen::MatrixXd H = A.transpose() * W * A + L;
    const Eigen::MatrixXd K = H.inverse() * A.transpose() * W;
    EXPECT_LT((m.DMCHessian.topLeftCorner(4, 4) - H).cwiseAbs().maxCoeff(), 1e-12);
    // The Hessian has storage for 200 moves and only the leading 4 x 4 block is in use; the block
    // beyond it must stay zero.
    EXPECT_EQ(m.DMCHessian.bottomRightCorner(196, 196).cwiseAbs().maxCoeff(), 0.0);
    EXPECT_LT((m.DMCGainMatrix - K).cwiseAbs().maxCoeff(), 1e-10); // two inversions of a well-conditioned H
}

TEST_F(DMCTest, FullSizeTwoByTwoModelFillsTheLargestMatrices) {
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            test::setChannel(9, i, j, {.gain = i == j ? 1.0 : 0.3, .tau1 = 20.0, .deadTime = 2.0});
    // These horizons are the upper clamps of the settings, so two loops give 2 x 1000 prediction
    // rows and 2 x 100 moves.
    ASSERT_EQ(build({.T = 1.0, .N = 1000, .P = 1000, .M = 100}, {.kind = 9}), Q::DMCStatus::Ready);
    EXPECT_EQ(model().DMCDynamicMatrix.rows(), 2000);
    EXPECT_EQ(model().DMCDynamicMatrix.cols(), 200);
    EXPECT_EQ(model().DMCGainMatrix.rows(), 200);
    EXPECT_EQ(model().DMCGainMatrix.cols(), 2000);
    EXPECT_TRUE(model().DMCGainMatrix.allFinite());
}

TEST_F(DMCTest, InvertMatrixMatchesAnIndependentInverseAndStopsAtAZeroPivot) {
    Eigen::MatrixXd a(2, 2);
    a << 0, 2, 3, 1; // needs both interchanges
    // InvertMatrix overwrites its argument, so the original is kept for the comparison.
    Eigen::MatrixXd inv = a;
    ASSERT_TRUE(Q::InvertMatrix(inv));
    EXPECT_LT((inv - a.inverse()).cwiseAbs().maxCoeff(), 1e-15);

    Eigen::MatrixXd b(5, 5);
    // Several of the largest entries lie off the diagonal, so the result depends on rows being
    // exchanged correctly. Multiplying back to the identity needs no second inversion routine.
    b << 4, 1, 0, 2, 3, 1, 0.5, 7, 0, 1, 0, 7, 2, 1, 0, 2, 0, 1, 9, 4, 3, 1, 0, 4, 0.25;
    Eigen::MatrixXd binv = b;
    ASSERT_TRUE(Q::InvertMatrix(binv));
    EXPECT_LT((b * binv - Eigen::MatrixXd::Identity(5, 5)).cwiseAbs().maxCoeff(), 1e-13);

    Eigen::MatrixXd s(2, 2);
    // The second row is twice the first, so one elimination leaves a pivot of exactly 0 and no
    // tolerance is involved.
    s << 1, 2, 2, 4;
    EXPECT_FALSE(Q::InvertMatrix(s));
}

// ---- Refusals and the singular case ----

TEST_F(DMCTest, ModelsThatCannotBeBuiltAreRefusedAndThePreviousModelStays) {
    test::setChannel(7, 1, 1, {.gain = 1.0, .tau1 = 5.0});
    ASSERT_EQ(build({.T = 1.0, .N = 8, .P = 8, .M = 2}), Q::DMCStatus::Ready);
    // A copy, not a reference: it has to show what the gain was before the refused loads.
    const Eigen::MatrixXd gain = model().DMCGainMatrix;
    Q::state().move.DMCLastMove[0] = 0.5; // must survive a refusal

    struct Case {
        const char* what;
        DMCSettings s;
        ProcessSnapshot p;
        ChannelModel channel;
        Q::DMCStatus want;
    };
    const ChannelModel ok{.gain = 1.0, .tau1 = 5.0};
    // Each case spoils one thing. The stepper-call case asks for 1000 integration steps per sample
    // over 1000 samples, a million steps before sub-steps are counted.
    const Case cases[] = {
        {"sample time 0", {.T = 0.0}, {}, ok, Q::DMCStatus::NoSampleTime},
        {"negative sample time", {.T = -1.0}, {}, ok, Q::DMCStatus::NoSampleTime},
        {"integration step 0", {}, {.Dt = 0.0}, ok, Q::DMCStatus::NoIntegrationStep},
        {"no process kind", {}, {.kind = 0}, ok, Q::DMCStatus::UnknownProcessKind},
        {"process kind 16", {}, {.kind = 16}, ok, Q::DMCStatus::UnknownProcessKind},
        {"dead time of 998 steps",
         {},
         {},
         {.gain = 1.0, .tau1 = 5.0, .deadTime = 998.0},
         Q::DMCStatus::DeadTimeTooLong},
        {"too many stepper calls", {.T = 1000.0, .N = 1000, .P = 1000}, {}, ok, Q::DMCStatus::StepTestTooLong},
        {"gain not a number",
         {},
         {},
         {.gain = std::numeric_limits<double>::quiet_NaN(), .tau1 = 5.0},
         Q::DMCStatus::ModelNotFinite},
    };
    for (const Case& c : cases) {
        // A kind outside the parameter table has no entry to write to, so its channel goes to the
        // custom single-loop process instead.
        test::setChannel(c.p.kind >= PK::First && c.p.kind <= DMCParamTable::kKinds ? c.p.kind : PK::CustomSiso, 1, 1,
                         c.channel);
        EXPECT_EQ(build(c.s, c.p), c.want) << c.what;
        EXPECT_EQ(Q::state().lastStatus, c.want) << c.what;
        // P, the gain and the last move together show that a refusal leaves both the model and the
        // running move data in place, so control can go on with the old model.
        EXPECT_EQ(model().P, 8) << c.what;
        EXPECT_EQ(model().DMCGainMatrix, gain) << c.what;
        EXPECT_EQ(Q::state().move.DMCLastMove[0], 0.5) << c.what;
    }
    // The longest dead time the step test holds is accepted.
    test::setChannel(7, 1, 1, {.gain = 1.0, .tau1 = 5.0, .deadTime = 997.0});
    // One step less than the refused 998. The horizons reach 999 so that S(998), the first
    // coefficient after the dead time, exists.
    EXPECT_EQ(build({.T = 1.0, .N = 999, .P = 999}), Q::DMCStatus::Ready);
    EXPECT_EQ(model().S(1, 1, 997), 0.0);
    EXPECT_GT(model().S(1, 1, 998), 0.0);
}

TEST_F(DMCTest, SampleTimeBelowTheStepLowersTheStepUntilTheNextLoad) {
    test::setChannel(7, 1, 1, {.gain = 1.0, .tau1 = 5.0});
    // T = 0.5 is shorter than Dt = 2, so the step drops to 0.5 and one sample is one step. The
    // sub-steps follow the lowered step: 251, not the 101 of Dt = 2.
    ASSERT_EQ(build({.T = 0.5, .N = 3, .P = 3}, {.Dt = 2.0}), Q::DMCStatus::Ready);
    EXPECT_EQ(Q::state().settings.DMCStep, 0.5);
    EXPECT_EQ(model().samplesPerStep, 1);
    EXPECT_EQ(Q::state().StepResponseSubSteps, 251);
    // The load takes the process's step afresh. Since no model is built this time, nothing lowers
    // it again and it stays at 2.
    build({.T = 0.5, .N = 3, .P = 3, .designOutcome = 1.0}, {.Dt = 2.0});
    EXPECT_EQ(Q::state().settings.DMCStep, 2.0);
}

TEST_F(DMCTest, SingularHessianIsReportedAndLeavesAZeroGain) {
    std::vector<Q::DMCStatus> reported;
    Q::setStatusReporter([&](Q::DMCStatus s) { reported.push_back(s); });
    // All gains 0 and lambda 0: H = 0.
    test::setChannel(7, 1, 1, {.gain = 0.0, .tau1 = 5.0});
    test::setProcess({});
    ControllerArray a = test::dmcRecord({.T = 1.0, .N = 5, .P = 5, .M = 2, .lambda = 0.0});
    Controller1().LoadControllerState(a); // through the controllers' link, as the windows load
    ASSERT_EQ(reported, std::vector<Q::DMCStatus>{Q::DMCStatus::Singular});
    EXPECT_STREQ(Q::StatusMessage(reported[0]), "Singular matrix encountered in DMC");
    // Unlike a refusal, a singular Hessian still replaces the model: it counts as built, but with
    // a gain of zero.
    EXPECT_TRUE(model().built);
    EXPECT_EQ(model().DMCGainMatrix.cwiseAbs().maxCoeff(), 0.0);

    // With lambda > 0 the same model is regular: H = Lambda and K = 0.
    reported.clear();
    cell(a, CA::dmc(CA::MoveSuppressionRow, 1)) = 0.4;
    Controller1().LoadControllerState(a);
    // A successful build is not reported, so silence here means Ready.
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
    EXPECT_EQ(model().DMCHessian(0, 0), 0.4);
    // The gain is zero here as well, but because A is zero and not because the inversion failed;
    // only the status tells the two cases apart.
    EXPECT_EQ(model().DMCGainMatrix.cwiseAbs().maxCoeff(), 0.0);
}

TEST_F(DMCTest, OnlyADmcRecordAfterDoneRebuildsTheModel) {
    test::setChannel(7, 1, 1, {.gain = 1.0, .tau1 = 5.0});
    ASSERT_EQ(build({.T = 1.0, .N = 4, .P = 4}), Q::DMCStatus::Ready);
    const double s1 = model().S(1, 1, 1);
    // Tripling the plant's gain makes any rebuild visible in S(1), while the settings loaded next
    // keep the same horizons and sample time.
    test::setChannel(7, 1, 1, {.gain = 3.0, .tau1 = 5.0});
    EXPECT_EQ(build({.T = 1.0, .N = 4, .P = 4, .designOutcome = 1.0}), Q::DMCStatus::Unchanged);
    EXPECT_EQ(build({.T = 1.0, .N = 4, .P = 4, .type = 1.0}), Q::DMCStatus::Unchanged);
    EXPECT_EQ(model().S(1, 1, 1), s1);
    EXPECT_EQ(build({.T = 1.0, .N = 4, .P = 4}), Q::DMCStatus::Ready);
    // The step response is linear in the gain, so the rebuilt coefficient is three times the kept
    // one.
    EXPECT_DOUBLE_EQ(model().S(1, 1, 1), 3.0 * s1);
}

TEST_F(DMCTest, ControllerTwoSkipsTheDmcLoadInTheCascadeAndTheFurnace) {
    for (int kind : {5, 10}) {
        test::setProcess({.kind = kind});
        // A horizon of 17 differs from the reset value of 0, so it shows whether the DMC part of
        // the record was read.
        ControllerArray a = test::dmcRecord({.N = 17, .designOutcome = 1.0});
        Controller2().LoadControllerState(a);
        EXPECT_EQ(Q::state().settings.DMCModelHorizon, 0) << kind;
        Controller1().LoadControllerState(a);
        EXPECT_EQ(Q::state().settings.DMCModelHorizon, 17) << kind;
        // Puts the horizon back to 0 for the next kind; otherwise its first check would find the
        // 17 that Controller1 has just loaded.
        Q::resetModuleState();
    }
}
