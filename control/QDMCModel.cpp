// The DMC model: the step test of every channel through the transfer-function stepper, the dynamic matrix, the
// Hessian H = A'WA + Lambda with its inverse, and the unconstrained gain K = H^-1 A'W.
#include "ControllerArrayCells.h"
#include "ProgramState.h"
#include "QDMCInternal.h"
#include "TransferFunctionStepper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace corvane::QDMCControlLaw {

namespace {

// The step test runs each channel in deviation form from 0 with a ring of 1000 that it never uses (no delay
// inside the stepper: the dead time is applied to the input as a whole number of integration steps).
using StepTestChannel = TransferFunctionState<1000>;

// One channel of the step test: the stepper's parameters at the integration step and the dead time in steps.
struct Channel {
    TransferFunctionParameters p;
    int d = 0;
    bool integrating = false;
};

// Everything a step test needs, checked before anything changes.
struct Plan {
    int NumU = 0, NumY = 0, N = 0, P = 0, M = 0, L = 0;
    double T = 0.0, Dt = 0.0;
    int s = 0;        // integration steps per sample
    int subSteps = 0; // stepper calls per integration step
    int kind = 0;
    std::array<std::array<Channel, kMaxPV>, kMaxCO> channels{};
};

// Reads channel (i, j) of the model table; times in minutes become seconds for the second-based kinds, and the
// pumped tank's gain per minute becomes a gain per second. A negative dead time acts as none.
DMCStatus readChannel(int i, int j, const Plan& plan, Channel& ch) {
    const DMCParamTable& t = controllers().DMCParam;
    const int k = plan.kind;
    const double timeScale = PK::ownTimeUnit(k) ? 1.0 : 60.0;
    TransferFunctionParameters& p = ch.p;
    p.Form = t(i, j, DMCP::FormCode, k);
    double K = t(i, j, DMCP::Gain, k);
    if (k == PK::PumpedTank)
        K /= 60.0;
    p.K = {K, 0.0, 0.0};
    p.T1 = t(i, j, DMCP::Tau1, k) * timeScale;
    p.T2 = t(i, j, DMCP::Tau2, k) * timeScale;
    p.T3 = t(i, j, DMCP::Tau3, k) * timeScale;
    p.TL = t(i, j, DMCP::Lead, k) * timeScale;
    p.P = t(i, j, DMCP::NaturalPeriod, k) * timeScale;
    p.zeta = t(i, j, DMCP::Damping, k);
    p.Tu = t(i, j, DMCP::UnderdampedTau, k) * timeScale;
    p.Integrator = t(i, j, DMCP::Integrator, k);
    p.y0 = 0.0;
    p.u0 = 0.0;
    p.Basis = {0.0, 0.0, 0.0};
    ch.integrating = p.Integrator != 0.0;
    const double TD = t(i, j, DMCP::DeadTime, k) * timeScale;
    for (double v : {p.Form, K, p.T1, p.T2, p.T3, p.TL, p.P, p.zeta, p.Tu, p.Integrator, TD})
        if (!std::isfinite(v))
            return DMCStatus::ModelNotFinite;
    const double steps = std::clamp(TD / plan.Dt, 0.0, kMaxDeadTimeSteps + 1.0);
    ch.d = RoundHalfEven<int>(steps).value_or(kMaxDeadTimeSteps + 1);
    return ch.d > kMaxDeadTimeSteps ? DMCStatus::DeadTimeTooLong : DMCStatus::Ready;
}

DMCStatus makePlan(Plan& plan) {
    const Settings& st = state().settings;
    const ControllersState& c = controllers();
    plan.NumU = countInUse(c.DMCNumU);
    plan.NumY = countInUse(c.DMCNumY);
    plan.N = std::clamp<int>(st.DMCModelHorizon, 0, kMaxModelHorizon);
    plan.P = std::clamp<int>(st.DMCPredictionHorizon, 0, kMaxModelHorizon);
    plan.M = std::clamp<int>(st.DMCControlHorizon, 0, kMaxControlHorizon);
    plan.L = std::max(plan.N, plan.P);
    plan.T = st.DMCSampleTime;
    plan.Dt = st.DMCStep;
    if (!std::isfinite(plan.T) || plan.T <= 0.0)
        return DMCStatus::NoSampleTime;
    if (!std::isfinite(plan.Dt) || plan.Dt <= 0.0)
        return DMCStatus::NoIntegrationStep;
    plan.kind = processKind();
    if (plan.kind < PK::First || plan.kind > DMCParamTable::kKinds)
        return DMCStatus::UnknownProcessKind;

    // A step larger than the sample is lowered to it.
    if (plan.T < plan.Dt)
        plan.Dt = plan.T;
    const auto s = RoundHalfEven<int>(plan.T / plan.Dt);
    plan.subSteps = SubStepsFor(plan.Dt);
    if (!s || *s < 1 || plan.subSteps == 0)
        return DMCStatus::StepTestTooLong;
    plan.s = *s;
    const double calls = static_cast<double>(plan.NumU) * plan.NumY * plan.L * plan.s * plan.subSteps;
    if (calls > kMaxStepperCalls)
        return DMCStatus::StepTestTooLong;

    for (int i = 1; i <= plan.NumU; ++i) {
        for (int j = 1; j <= plan.NumY; ++j) {
            Channel& ch = plan.channels[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            const DMCStatus read = readChannel(i, j, plan, ch);
            if (read != DMCStatus::Ready)
                return read;
        }
    }
    return DMCStatus::Ready;
}

// One integration step of the test of CO i: every PV's channel runs `subSteps` stepper calls of Dt / subSteps.
// The unit step reaches a channel with a dead time of d steps at its (d + 1)-th integration step; the lead term
// sees the step once, on the first sub-step of that integration step.
void StepResponseStep(const Plan& plan, int i, int step, std::array<StepTestChannel, kMaxPV>& channels,
                      std::array<double, kMaxPV>& out) {
    state().StepResponseSubSteps = plan.subSteps;
    const double h = plan.Dt / plan.subSteps;
    for (int j = 1; j <= plan.NumY; ++j) {
        const Channel& ch = plan.channels[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        StepTestChannel& tf = channels[static_cast<std::size_t>(j - 1)];
        TransferFunctionParameters p = ch.p;
        p.Dt = h;
        const double u = step >= ch.d + 1 ? 1.0 : 0.0;
        double uPrev = step >= ch.d + 2 ? 1.0 : 0.0;
        // Only level 1 carries state from one integration step to the next.
        tf.Levels[1] = TransferFunctionLevel{};
        tf.Levels[2] = TransferFunctionLevel{};
        tf.DelaySamples = tf.WritePos = tf.ReadPos = 0;
        for (int m = 0; m < plan.subSteps; ++m) {
            StepTransferFunction(tf, u, uPrev, p);
            uPrev = u;
        }
        out[static_cast<std::size_t>(j - 1)] = tf.ChannelOut;
    }
}

// The step test of CO i: S(i, j, k) is the response of PV j after k samples of s integration steps each.
void StepTest(const Plan& plan, int i, Model& model) {
    auto channels = std::make_unique<std::array<StepTestChannel, kMaxPV>>();
    for (StepTestChannel& tf : *channels) {
        tf.Levels = {};
        tf.BlendedOut = 0.0;
        tf.ChannelOut = 0.0;
    }
    std::array<double, kMaxPV> out{};
    int step = 0;
    for (int k = 1; k <= plan.L; ++k) {
        for (int r = 0; r < plan.s; ++r)
            StepResponseStep(plan, i, ++step, *channels, out);
        for (int j = 1; j <= plan.NumY; ++j)
            model.S(i, j, k) = out[static_cast<std::size_t>(j - 1)];
    }
}

// A: the block of channel (i, j) is the lower-triangular Toeplitz matrix A(k, m) = S(i, j, k - m + 1), k >= m.
void BuildDynamicMatrix(Model& m) {
    m.DMCDynamicMatrix = Eigen::MatrixXd::Zero(m.q(), m.n());
    for (int i = 1; i <= m.NumU; ++i)
        for (int j = 1; j <= m.NumY; ++j)
            for (int k = 1; k <= m.P; ++k)
                for (int a = 1; a <= std::min(k, m.M); ++a)
                    m.DMCDynamicMatrix((j - 1) * m.P + k - 1, (i - 1) * m.M + a - 1) = m.S(i, j, k - a + 1);
}

} // namespace

int SubStepsFor(double Dt) {
    if (!std::isfinite(Dt) || Dt <= 0.0)
        return 0;
    double x = Dt;
    while (x < 1.0)
        x *= 10.0;
    const auto m = RoundHalfEven<int>(50.0 * x);
    if (!m || *m >= std::numeric_limits<int>::max())
        return 0;
    return *m + 1;
}

bool InvertMatrix(Eigen::Ref<Eigen::MatrixXd> a) {
    const int n = static_cast<int>(a.rows());
    std::vector<int> r(static_cast<std::size_t>(n)), c(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Pivot: the entry of largest magnitude in the remaining block, scanned column by column; a later entry
        // replaces the candidate only when strictly larger.
        double pivot = a(k, k);
        int pr = k, pc = k;
        for (int j = k; j < n; ++j)
            for (int i = k; i < n; ++i)
                if (std::abs(a(i, j)) > std::abs(pivot)) {
                    pivot = a(i, j);
                    pr = i;
                    pc = j;
                }
        r[static_cast<std::size_t>(k)] = pr;
        c[static_cast<std::size_t>(k)] = pc;
        // Interchanges; the entry that moves away from row (column) k changes sign.
        if (pr > k)
            for (int j = 0; j < n; ++j) {
                const double hold = -a(k, j);
                a(k, j) = a(pr, j);
                a(pr, j) = hold;
            }
        if (pc > k)
            for (int i = 0; i < n; ++i) {
                const double hold = -a(i, k);
                a(i, k) = a(i, pc);
                a(i, pc) = hold;
            }
        if (pivot == 0.0)
            return false;
        for (int i = 0; i < n; ++i)
            if (i != k)
                a(i, k) /= -pivot;
        for (int j = 0; j < n; ++j) {
            if (j == k)
                continue;
            const double akj = a(k, j);
            for (int i = 0; i < n; ++i)
                if (i != k)
                    a(i, j) += a(i, k) * akj;
        }
        for (int j = 0; j < n; ++j)
            if (j != k)
                a(k, j) /= pivot;
        a(k, k) = 1.0 / pivot;
    }
    // Undo the interchanges in reverse order: rows become columns and columns rows.
    for (int k = n - 2; k >= 0; --k) {
        const int i = r[static_cast<std::size_t>(k)];
        if (i > k)
            for (int j = 0; j < n; ++j) {
                const double hold = a(j, k);
                a(j, k) = -a(j, i);
                a(j, i) = hold;
            }
        const int j = c[static_cast<std::size_t>(k)];
        if (j > k)
            for (int col = 0; col < n; ++col) {
                const double hold = a(k, col);
                a(k, col) = -a(j, col);
                a(j, col) = hold;
            }
    }
    return true;
}

DMCStatus InitializeDMC() {
    State& st = state();
    Plan plan;
    const DMCStatus planned = makePlan(plan);
    if (planned != DMCStatus::Ready) {
        st.lastStatus = planned;
        return planned;
    }

    Model m;
    m.NumU = plan.NumU;
    m.NumY = plan.NumY;
    m.N = plan.N;
    m.P = plan.P;
    m.M = plan.M;
    m.DMCModelLength = plan.L;
    m.T = plan.T;
    m.Dt = plan.Dt;
    m.samplesPerStep = plan.s;
    m.kind = plan.kind;
    for (int i = 0; i < plan.NumU; ++i)
        for (int j = 0; j < plan.NumY; ++j)
            m.integrating[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                plan.channels[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].integrating;

    // Step tests and the dynamic matrix.
    for (int i = 1; i <= plan.NumU; ++i)
        StepTest(plan, i, m);
    for (double v : m.DMCStepCoefficients)
        if (!std::isfinite(v)) {
            st.lastStatus = DMCStatus::ModelNotFinite;
            return st.lastStatus;
        }
    BuildDynamicMatrix(m);

    // W and Lambda are diagonal: A'W scales the columns of A' by the output weights, and Lambda adds to the
    // diagonal of A'WA.
    const int n = m.n();
    const int q = m.q();
    Eigen::VectorXd w(q), lambda(n);
    for (int j = 1; j <= m.NumY; ++j)
        w.segment((j - 1) * m.P, m.P).setConstant(st.settings.DMCOutputWeight[static_cast<std::size_t>(j - 1)]);
    for (int i = 1; i <= m.NumU; ++i)
        lambda.segment((i - 1) * m.M, m.M).setConstant(st.settings.DMCMoveSuppression[static_cast<std::size_t>(i - 1)]);
    m.DMCWeightedTranspose = m.DMCDynamicMatrix.transpose() * w.asDiagonal();
    Eigen::MatrixXd H(n, n);
    H.noalias() = m.DMCWeightedTranspose * m.DMCDynamicMatrix;
    H.diagonal() += lambda;
    if (!H.allFinite() || !m.DMCWeightedTranspose.allFinite()) {
        st.lastStatus = DMCStatus::ModelNotFinite;
        return st.lastStatus;
    }
    m.DMCHessian = Eigen::MatrixXd::Zero(kMaxMoves, kMaxMoves);
    m.DMCHessian.topLeftCorner(n, n) = H;

    // Inversion and gain. A zero pivot (or an inverse beyond the range of a Double) is singular: the gain stays 0.
    Eigen::MatrixXd inverse = H;
    bool regular = InvertMatrix(inverse) && inverse.allFinite();
    if (regular) {
        m.DMCGainMatrix.noalias() = inverse * m.DMCWeightedTranspose;
        regular = m.DMCGainMatrix.allFinite();
    }
    if (!regular)
        m.DMCGainMatrix = Eigen::MatrixXd::Zero(n, q);
    m.built = true;

    // The new model takes over; the controller starts as if the process had rested for the whole horizon.
    st.model = std::move(m);
    st.settings.DMCStep = plan.Dt;
    st.move.DMCLastMove = {};
    st.move.DMCPastMoves.fill(0.0);
    st.move.DMCMoves.setZero();
    MakeWorkingStore(st.model, st.move); // the quadratic program's store, sized to this design

    if (!regular) {
        st.lastStatus = DMCStatus::Singular;
        return st.lastStatus;
    }
    // The set-up call reads no array: QPDMC1 reports every failure through IERCD anyway.
    MoveData& mv = st.move;
    double mode = 0.0, nvar = moveColumns(st.model), ncon = constraintRows(st.model), neq = 0.0,
           lda = mv.DMCConstraintMatrix.rows(), ldh = kMaxMoves;
    qpSolver()(&mode, &nvar, &ncon, &neq, mv.DMCConstraintMatrix.data(), &lda, mv.DMCConstraintBounds.data(),
               mv.DMCGradient.data(), st.model.DMCHessian.data(), &ldh, &mv.DIAG, mv.DMCMoves.data(), &mv.NACT,
               mv.IACT.data(), mv.ALAMDA.data(), &mv.IERCD);
    st.lastStatus = DMCStatus::Ready;
    return st.lastStatus;
}

} // namespace corvane::QDMCControlLaw
