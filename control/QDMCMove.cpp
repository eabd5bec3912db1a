// The DMC move of one control sample: free response, future set point, the moves (unconstrained or through the
// quadratic program with its relaxation of whole limit sets by priority), the applied first moves, and the
// constraint indicator.
#include "ProgramState.h"
#include "QDMCInternal.h"
#include "SignalGenerator.h"

#include <algorithm>
#include <cmath>

namespace corvane::QDMCControlLaw {

namespace {

// Limit sets in the order of the six priorities: move, CO and PV limits of loop 1, then of loop 2.
enum LimitSet { MoveLimits1 = 1, COLimits1, PVLimits1, MoveLimits2, COLimits2, PVLimits2 };

double& setSwitch(MoveData& mv, int e) {
    const std::size_t loop = e <= PVLimits1 ? 0 : 1;
    switch ((e - 1) % 3) {
    case 0:
        return mv.DMCMoveLimitsOn[loop];
    case 1:
        return mv.DMCCOLimitsOn[loop];
    default:
        return mv.DMCPVLimitsOn[loop];
    }
}

bool setExists(const Model& m, int e) {
    const int loop = e <= PVLimits1 ? 1 : 2;
    return (e - 1) % 3 == 2 ? m.NumY >= loop : m.NumU >= loop;
}

// After the tries-th failed solve, the set whose rank equals the wanted value is switched off (the last match
// wins; without a match the previous selection stays). With one loop the rank is the set's priority and the
// wanted value runs 3, 2, 1, 0 ... With two loops the priorities 1-3 of each loop are ranked across the loops:
// lowest priority first and, at equal priority, loop 2 before loop 1 (rank 2p - 1 for loop 1, 2p for loop 2,
// wanted value 6, 5, ... 1).
void relax(const Model& m, MoveData& mv, const Settings& s, int tries, int& selection) {
    const int loops = std::max(m.NumU, m.NumY);
    const double wanted = 3.0 * loops - tries + 1.0;
    for (int e = MoveLimits1; e <= PVLimits2; ++e) {
        if (!setExists(m, e))
            continue;
        const double p = s.DMCPriority[static_cast<std::size_t>(e - 1)];
        const double rank = loops == 1 ? p : (e <= PVLimits1 ? 2.0 * p - 1.0 : 2.0 * p);
        if (rank == wanted)
            selection = e;
    }
    if (selection != 0)
        setSwitch(mv, selection) = 0.0;
}

// Fills the rows of the enforced sets (Q Delta >= b); a relaxed set's rows stay 0 >= 0. The matrix depends only
// on the design and the sets in force; with keepMatrix only the bounds are filled (the matrix holds them).
void fillConstraints(const Model& m, MoveData& mv, const Settings& s, bool keepMatrix) {
    const ControllersState& c = controllers();
    const int n = m.n(), q = m.q(), M = m.M, P = m.P;
    Eigen::MatrixXd& Q = mv.DMCConstraintMatrix;
    Eigen::VectorXd& b = mv.DMCConstraintBounds;
    for (int i = 1; i <= m.NumU; ++i) {
        const std::size_t ui = static_cast<std::size_t>(i - 1);
        const int col0 = (i - 1) * M;
        const double u = c.DMCUHistory(i, 1);
        if (mv.DMCMoveLimitsOn[ui] == 1.0)
            for (int a = 0; a < M; ++a) {
                if (!keepMatrix) {
                    Q(col0 + a, col0 + a) = -1.0;
                    Q(n + col0 + a, col0 + a) = 1.0;
                }
                b(col0 + a) = -s.DMCMoveMax[ui];
                b(n + col0 + a) = s.DMCMoveMin[ui];
            }
        if (mv.DMCCOLimitsOn[ui] == 1.0)
            for (int a = 0; a < M; ++a) {
                if (!keepMatrix) {
                    Q.block(2 * n + col0 + a, col0, 1, a + 1).setConstant(-1.0);
                    Q.block(3 * n + col0 + a, col0, 1, a + 1).setConstant(1.0);
                }
                b(2 * n + col0 + a) = u - s.DMCCOMax[ui];
                b(3 * n + col0 + a) = s.DMCCOMin[ui] - u;
            }
    }
    const Eigen::MatrixXd& A = m.DMCDynamicMatrix;
    for (int j = 1; j <= m.NumY; ++j) {
        const std::size_t yj = static_cast<std::size_t>(j - 1);
        if (mv.DMCPVLimitsOn[yj] != 1.0)
            continue;
        for (int k = 0; k < P; ++k) {
            const int r = (j - 1) * P + k;
            const double F = mv.DMCFreeResponse(r);
            // Where the free response alone is beyond a limit, the moves must not carry it further out.
            if (!keepMatrix) {
                Q.row(4 * n + r).head(n) = -A.row(r);
                Q.row(4 * n + q + r).head(n) = A.row(r);
            }
            b(4 * n + r) = std::min(F - s.DMCPVMax[yj], 0.0);
            b(4 * n + q + r) = std::min(s.DMCPVMin[yj] - F, 0.0);
        }
    }
}

void unconstrainedMoves(const Model& m, MoveData& mv) {
    const int n = m.n(), q = m.q();
    mv.DMCMoves.head(n).noalias() = m.DMCGainMatrix * mv.DMCPredictionError.head(q);
}

// The ramp's increment per integration step, as the signal generators step it: the rate is per minute in the
// second-based kinds, whose steps last Dt seconds.
double rampIncrement(double rate, double Dt, int kind) { return PK::ownTimeUnit(kind) ? rate * Dt : rate * Dt / 60.0; }

} // namespace

int constraintRows(const Model& m) { return 4 * m.n() + 2 * m.q(); }
int moveColumns(const Model& m) { return std::max(m.n(), 1); }

void MakeWorkingStore(const Model& m, MoveData& mv) {
    const int rows = constraintRows(m);
    mv.DMCConstraintMatrix = Eigen::MatrixXd::Zero(rows, moveColumns(m));
    mv.DMCConstraintBounds = Eigen::VectorXd::Zero(rows);
    mv.dirtyRows = mv.dirtyCols = 0;
    mv.boundRowsUsed = 0;
    mv.matrixKept = false;
}

short ConstraintPictureId() {
    const MoveData& mv = state().move;
    const bool moves = mv.DMCMoveLimitsOn[0] == 1.0;
    const bool co = mv.DMCCOLimitsOn[0] == 1.0;
    const bool pv = mv.DMCPVLimitsOn[0] == 1.0;
    if (moves && co && pv)
        return 3800;
    if (!moves && co && pv)
        return 3801;
    if (moves && !co && pv)
        return 3802;
    if (moves && co && !pv)
        return 3803;
    if (!moves && !co && pv)
        return 3804;
    if (!moves && co && !pv)
        return 3805;
    if (moves && !co && !pv)
        return 3806;
    return 3807;
}

void ShowConstraintState() {
    const short id = ConstraintPictureId();
    state().move.ConstraintPicture = id;
    showIndicator(id);
}

void PredictSetPoint() {
    State& st = state();
    const Model& m = st.model;
    MoveData& mv = st.move;
    const Settings& s = st.settings;
    const ControllersState& c = controllers();
    const SignalTable& sig = run().SignalSettings;
    const int kind = processKind();
    const int steps = m.samplesPerStep;
    for (int j = 1; j <= m.NumY; ++j) {
        const std::size_t yj = static_cast<std::size_t>(j - 1);
        const int row = j == 1 ? SS::SP1 : SS::SP2;
        const short mode = RoundHalfEven<short>(sig(row, SS::Mode)).value_or(-1);
        const double mean = sig(row, SS::SineMean), amplitude = sig(row, SS::SineAmplitude),
                     period = sig(row, SS::SinePeriod), rate = sig(row, SS::RampRate),
                     finalValue = sig(row, SS::RampFinalValue);

        // The time of the signal that drives this set point, from the module that runs it in the present window; a
        // signal that changed since the last move is predicted from one sample into it. The first move after a load
        // remembers no signal: one already running is predicted from its own clock.
        double t = SignalGenerator::setPointSignalTime(kind, j);
        const bool changed = mv.DMCSignalSeen[yj] &&
                             (mode != mv.DMCSignalMode[yj] ||
                              (mode == 1 && (mean != mv.DMCSignalMean[yj] || amplitude != mv.DMCSignalAmplitude[yj] ||
                                             period != mv.DMCSignalPeriod[yj])) ||
                              (mode == 2 && (rate != mv.DMCSignalRate[yj] || finalValue != mv.DMCSignalFinal[yj])));
        if (changed)
            t = m.T;
        mv.DMCSignalSeen[yj] = true;
        mv.DMCSignalMode[yj] = mode;
        mv.DMCSignalRate[yj] = rate;
        mv.DMCSignalFinal[yj] = finalValue;
        mv.DMCSignalMean[yj] = mean;
        mv.DMCSignalAmplitude[yj] = amplitude;
        mv.DMCSignalPeriod[yj] = period;
        mv.DMCSetPointTime[yj] = t;

        // Any mode without a trajectory (step, PRBS, unknown) holds the present set point; so does a sine or
        // ramp whose prediction leaves the range of numbers.
        const double present = c.DMCSPHistory(j, 1);
        double v = present;
        auto rowOf = [&](int k) { return (j - 1) * m.P + k - 1; };
        for (int k = 1; k <= m.P; ++k)
            mv.DMCFutureSetPoint(rowOf(k)) = present;
        if (mode == 1) {
            const double Pd = PK::ownTimeUnit(kind) ? period : period * 60.0;
            for (int k = 1; k <= m.P; ++k) {
                // The sine is evaluated once per integration step; the sample's value is the last of them.
                for (int e = 1; e < steps; ++e)
                    t += m.Dt;
                v = mean + amplitude * std::sin(2.0 * 3.1415926 * t / Pd);
                t += m.Dt;
                if (!std::isfinite(v))
                    break;
                mv.DMCFutureSetPoint(rowOf(k)) = v;
            }
        } else if (mode == 2) {
            const double increment = rampIncrement(rate, m.Dt, kind);
            for (int k = 1; k <= m.P; ++k) {
                for (int e = 0; e < steps; ++e) {
                    v += increment;
                    if ((rate > 0.0 && v >= finalValue) || (rate < 0.0 && v <= finalValue))
                        v = finalValue;
                    if (v > s.DMCPVMax[yj])
                        v = s.DMCPVMax[yj];
                    if (v < s.DMCPVMin[yj])
                        v = s.DMCPVMin[yj];
                }
                if (!std::isfinite(v))
                    break;
                mv.DMCFutureSetPoint(rowOf(k)) = v;
            }
        }
        mv.DMCSetPointTime[yj] = t;
        mv.DMCSetPointValue[yj] = std::isfinite(v) ? v : present;
    }
}

void SolveConstrainedMove() {
    State& st = state();
    const Model& m = st.model;
    MoveData& mv = st.move;
    const Settings& s = st.settings;
    const int n = m.n(), q = m.q();

    // The linear term: the gradient of the weighted prediction error at Delta = 0.
    mv.DMCGradient.setZero();
    mv.DMCGradient.head(n).noalias() = -(m.DMCWeightedTranspose * mv.DMCPredictionError.head(q));

    // The design made the store when it was applied; a model put in place some other way gets it here.
    if (mv.DMCConstraintMatrix.rows() != constraintRows(m) || mv.DMCConstraintMatrix.cols() != moveColumns(m))
        MakeWorkingStore(m, mv);

    mv.IERCD = 1.0;
    int tries = 0;
    int selection = 0;
    for (int i = 0; i < m.NumU; ++i)
        mv.DMCMoveLimitsOn[static_cast<std::size_t>(i)] = mv.DMCCOLimitsOn[static_cast<std::size_t>(i)] = 1.0;
    for (int j = 0; j < m.NumY; ++j)
        mv.DMCPVLimitsOn[static_cast<std::size_t>(j)] = 1.0;
    ShowConstraintState();

    while (mv.IERCD != 0.0 && tries < kMaxSolves) {
        ++tries;
        mv.IERCD = 0.0;
        // The matrix stays as the last fill left it while the design and the sets in force are the same (the
        // solver then keeps its factorisation and starts from the last active set); otherwise only the block
        // that a fill can reach holds anything: it is cleared and filled. The bounds are filled every time.
        const bool keepMatrix = mv.matrixKept && mv.keptMoveLimitsOn == mv.DMCMoveLimitsOn &&
                                mv.keptCOLimitsOn == mv.DMCCOLimitsOn && mv.keptPVLimitsOn == mv.DMCPVLimitsOn;
        if (!keepMatrix) {
            mv.DMCConstraintMatrix.topLeftCorner(mv.dirtyRows, mv.dirtyCols).setZero();
            mv.dirtyRows = std::max(mv.dirtyRows, 4 * n + 2 * q);
            mv.dirtyCols = std::max(mv.dirtyCols, n);
        }
        mv.DMCConstraintBounds.head(mv.boundRowsUsed).setZero();
        mv.boundRowsUsed = 4 * n + 2 * q; // the rows a fill writes
        fillConstraints(m, mv, s, keepMatrix);
        mv.matrixKept = true;
        mv.keptMoveLimitsOn = mv.DMCMoveLimitsOn;
        mv.keptCOLimitsOn = mv.DMCCOLimitsOn;
        mv.keptPVLimitsOn = mv.DMCPVLimitsOn;

        mv.DMCMoves.setZero();
        // The program is posed on the block in use: the n moves and the 4n + 2q rows a fill can reach, which is
        // all the store holds. Every other variable and row of the largest program the sizes allow would be zero
        // and dropped by the solver anyway, so the solution is the same as on a store of the largest size.
        mv.ALAMDA.fill(0.0);
        double mode = 1.0, nvar = moveColumns(m), ncon = constraintRows(m), neq = 0.0,
               lda = mv.DMCConstraintMatrix.rows(), ldh = kMaxMoves;
        Eigen::MatrixXd& H = st.model.DMCHessian;
        qpSolver()(&mode, &nvar, &ncon, &neq, mv.DMCConstraintMatrix.data(), &lda, mv.DMCConstraintBounds.data(),
                   mv.DMCGradient.data(), H.data(), &ldh, &mv.DIAG, mv.DMCMoves.data(), &mv.NACT, mv.IACT.data(),
                   mv.ALAMDA.data(), &mv.IERCD);
        if (mv.IERCD == 0.0 && !mv.DMCMoves.allFinite())
            mv.IERCD = 1.0;
        if (mv.IERCD != 0.0)
            relax(m, mv, s, tries, selection);
    }
    mv.solves = tries;
    if (mv.IERCD != 0.0) {
        mv.DMCMoves.setZero();
        unconstrainedMoves(m, mv);
    }
    ShowConstraintState();
}

void CalcDMCMove() {
    State& st = state();
    const Model& m = st.model;
    MoveData& mv = st.move;
    ControllersState& c = controllers();
    const int numU = m.built ? m.NumU : countInUse(c.DMCNumU);
    const int n = m.n(), q = m.q();

    // 1. Nothing carried over from the last sample's prediction.
    mv.DMCFreeResponse.head(mv.predictionRowsUsed).setZero();
    mv.DMCFutureSetPoint.head(mv.predictionRowsUsed).setZero();
    mv.DMCPredictionError.head(mv.predictionRowsUsed).setZero();
    mv.predictionRowsUsed = q; // the rows this move writes
    mv.DMCMoves.setZero();

    // 2. The past moves one sample older.
    for (int i = 1; i <= m.NumU; ++i) {
        for (int l = m.N; l >= 2; --l)
            mv.DMCPastMoves(i, l) = mv.DMCPastMoves(i, l - 1);
        mv.DMCPastMoves(i, 1) = mv.DMCLastMove[static_cast<std::size_t>(i - 1)];
        mv.DMCLastMove[static_cast<std::size_t>(i - 1)] = 0.0;
    }

    // 3. Free response: the measured PV plus the unfinished effect of the past moves; an integrating PV continues
    //    its last measured slope (counted once, however many of its inputs integrate).
    //    The sums run over the past moves in order for each step k, as written; the steps are taken side by
    //    side (one running sum per step) so that the sums of all steps advance together.
    const int L = m.DMCModelLength;
    const int N = m.N, P = m.P;
    for (int j = 1; j <= m.NumY; ++j) {
        const double y = c.DMCYHistory(j, 1);
        const double slope = c.DMCYHistory(j, 1) - c.DMCYHistory(j, 2);
        bool integrating = false;
        for (int i = 1; i <= m.NumU; ++i)
            integrating =
                integrating || m.integrating[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        double* F = mv.DMCFreeResponse.data() + static_cast<std::ptrdiff_t>(j - 1) * P;
        for (int k = 1; k <= P; ++k) {
            F[k - 1] = y;
            if (integrating)
                F[k - 1] += (k - 1) * slope;
        }
        for (int i = 1; i <= m.NumU; ++i) {
            if (m.integrating[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)])
                continue;
            // S[l] = S(i, j, l + 1); the past moves of CO i are one row of the column-major record.
            const double* S = m.coefficients(i, j);
            const double* past = &mv.DMCPastMoves(i, 1);
            double* sum = mv.freeResponseSums.data();
            std::fill(sum, sum + P, 0.0);
            for (int l = 1; l <= N; ++l) {
                const double Sl = S[l - 1], du = past[static_cast<std::ptrdiff_t>(l - 1) * kMaxCO];
                // Steps whose index k + l stays within L, then those that take S(L).
                const int within = std::clamp(L - l, 0, P);
                const double* Sk = S + l; // S(k + l) at [k - 1]
                for (int k = 0; k < within; ++k)
                    sum[k] += (Sk[k] - Sl) * du;
                const double beyond = (S[L - 1] - Sl) * du;
                for (int k = within; k < P; ++k)
                    sum[k] += beyond;
            }
            for (int k = 0; k < P; ++k)
                F[k] += sum[k];
        }
    }

    // 4-5. Future set point and prediction error.
    PredictSetPoint();
    mv.DMCPredictionError.head(q) = mv.DMCFutureSetPoint.head(q) - mv.DMCFreeResponse.head(q);

    // 6. The moves.
    if (m.built) {
        if (c.DMCConstraintsOn == 0)
            unconstrainedMoves(m, mv);
        else
            SolveConstrainedMove();
    }
    if (!mv.DMCMoves.head(n).allFinite())
        mv.DMCMoves.setZero();

    // 7. The first move of each CO, limited to the loop's CO range; the move actually applied is kept.
    const ProcessStateRecord& ps = run().ProcessState;
    for (int i = 1; i <= numU; ++i) {
        const std::size_t ui = static_cast<std::size_t>(i - 1);
        const double previous = c.DMCUHistory(i, 2);
        const double move = m.M > 0 && i <= m.NumU ? mv.DMCMoves((i - 1) * m.M) : 0.0;
        double u = previous + move;
        const double lower = ps.element(i == 1 ? PS::ControllerOutput1Min : PS::ControllerOutput2Min);
        const double upper = ps.element(i == 1 ? PS::ControllerOutput1Max : PS::ControllerOutput2Max);
        if (u < lower)
            u = lower;
        if (u > upper)
            u = upper;
        if (!std::isfinite(u))
            u = previous;
        c.DMCUHistory(i, 1) = u;
        mv.DMCLastMove[ui] = u - previous;
    }
}

} // namespace corvane::QDMCControlLaw
