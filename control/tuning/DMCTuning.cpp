#include "DMCTuning.h"

#include "Convert.h"
#include "ProgramState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane::QDMCControlLaw {

namespace {

// Entries of a FitResults row.
constexpr int kFit1Gain = 5, kFit1Tau = 6, kFit1DeadTime = 9;
constexpr int kFit2Gain = 11, kFit2Tau = 12, kFit2DeadTime = 15;

// The DMC cells of TuningTable.
constexpr int kSampleTimeCol = 13, kModelHorizonCol = 14, kPredictionHorizonCol = 15, kControlHorizonCol = 16,
              kMoveSuppressionCol = 17;

// One first-order-plus-dead-time channel.
struct Channel {
    double K = 0, tau = 0, theta = 0;
};

// The displayed fit of the current model: the second fit when entry 3 rounds to more than 1.
bool displayedFit(Channel& c) {
    const DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    if (m < 1 || m > d.FitResults.rows)
        return false;
    const bool second = d.ShownFit(m) == 2;
    c.K = d.FitResults(m, second ? kFit2Gain : kFit1Gain);
    c.tau = d.FitResults(m, second ? kFit2Tau : kFit1Tau);
    c.theta = d.FitResults(m, second ? kFit2DeadTime : kFit1DeadTime);
    return true;
}

double Int(double v) { return std::floor(v); }

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void storeTuning(double T, double P, double M, double lambda1) {
    Record<4, 18>& t = designTools().TuningTable;
    t(1, kSampleTimeCol) = T;
    t(1, kModelHorizonCol) = P; // N = P
    t(1, kPredictionHorizonCol) = P;
    t(1, kControlHorizonCol) = M;
    t(1, kMoveSuppressionCol) = lambda1;
}

} // namespace

double RoundToOneSignificantFigure(double T) {
    int n = 0;
    while (T < 1.0) {
        T *= 10.0;
        ++n;
    }
    T = std::round(T); // halves away from zero
    for (int i = 0; i < n; ++i)
        T /= 10.0;
    return T;
}

TuningOutcome CalcDMCTuning(short Index) {
    const DesignToolsState& d = designTools();
    // Loop count from the Index alone: 1 x 1 for one loop, 2 x 2 otherwise.
    const int numLoops = Index == 0 ? 1 : 2;

    // 1. Models per channel (u, y): u the controller output, y the controlled variable.
    Channel ch[2][2]{};
    double Lambda = 0, taubar = 0, thetabar = 0;
    if (numLoops == 1) {
        if (!displayedFit(ch[0][0]))
            return TuningOutcome::NoSuchModel;
    } else {
        // FOPDTArrayMIMO channels: 1 CO1 to PV1, 2 CO1 to PV2, 3 CO2 to PV1, 4 CO2 to PV2.
        const FOPDTArrayRecord& f = controllers().FOPDTArrayMIMO;
        for (int u = 1; u <= 2; ++u)
            for (int y = 1; y <= 2; ++y) {
                const int c = 2 * (u - 1) + y;
                ch[u - 1][y - 1] = Channel{f(c, 1), f(c, 2), f(c, 3)};
                taubar += f(c, 2);
                thetabar += f(c, 3);
            }
        taubar /= 4;
        thetabar /= 4;
        const double K11 = ch[0][0].K, K12 = ch[0][1].K, K21 = ch[1][0].K, K22 = ch[1][1].K;
        const double denominator = K11 * K22 - K12 * K21;
        if (denominator == 0.0)
            return TuningOutcome::RelativeGainUndefined;
        Lambda = K11 * K22 / denominator;
    }

    // 2. Sample time: the user's, or the smallest over the channels of max(0.1 tau, 0.5 theta), rounded.
    double T = 0;
    if (d.SpecifySampleTime != 0.0) {
        T = d.TuningTable(1, kSampleTimeCol);
    } else {
        T = 1e8;
        for (int y = 0; y < numLoops; ++y)
            for (int u = 0; u < numLoops; ++u) {
                const double candidate = std::max(0.1 * ch[u][y].tau, 0.5 * ch[u][y].theta);
                if (candidate < T)
                    T = candidate;
            }
        if (T > 0.0 && std::isfinite(T))
            T = RoundToOneSignificantFigure(T);
    }
    if (!(T > 0.0) || !std::isfinite(T))
        return TuningOutcome::SampleTimeNotPositive;

    // 3. Horizons: k the dead time in samples plus one; P and M the largest over the channels.
    double k[2][2]{};
    double P = 0, M = 0;
    for (int y = 0; y < numLoops; ++y)
        for (int u = 0; u < numLoops; ++u) {
            const Channel& c = ch[u][y];
            k[u][y] = Int(c.theta / T) + 1;
            P = std::max(P, Int(5 * c.tau / T) + k[u][y]);
            M = std::max(M, Int(c.tau / T) + k[u][y]);
        }

    // 4. Scaling factor.
    double f = 10;
    if (numLoops == 2)
        f = std::pow(Lambda * Lambda * 260 / (Int(3 * taubar / T) + Int(thetabar / T) + 1), 1 / 0.94);

    // 5. Move suppression per controller output, every weight 1.
    std::array<double, 2> lambda{0, 0};
    for (int u = 0; u < numLoops; ++u) {
        double S1 = 0, S2 = 0;
        for (int y = 0; y < numLoops; ++y) {
            const Channel& c = ch[u][y];
            const double w = 1;
            S1 += w * c.K * c.K * (P - k[u][y] - 1.5 * c.tau / T + 2);
            S2 += w * c.K * c.K;
        }
        lambda[static_cast<std::size_t>(u)] = (M / f) * (S1 - 0.5 * (M - 1) * S2);
    }

    // 6. Store, all or nothing.
    if (!finite({T, P, M, lambda[0], lambda[1]}))
        return TuningOutcome::NotRepresentable;
    storeTuning(T, P, M, lambda[0]);
    designTools().TuningTable(2, kMoveSuppressionCol) = lambda[1];
    return TuningOutcome::Tuned;
}

TuningOutcome CalcIntegratorDMCTuning(short Flag) {
    // 1. One loop only.
    if (Flag != 0)
        return TuningOutcome::NotRun;
    const DesignToolsState& d = designTools();

    // 2. Integrating gain and dead time of the displayed fit.
    Channel c;
    if (!displayedFit(c))
        return TuningOutcome::NoSuchModel;
    double theta = c.theta;

    // 3.-4. Sample time: the user's or half the dead time; 0 falls back to the mean data interval.
    double T = d.SpecifySampleTime != 0.0 ? d.TuningTable(1, kSampleTimeCol) : 0.5 * theta;
    double k = 0;
    if (T == 0.0) {
        T = d.DataSampleInterval();
        theta = T;
        k = 1;
    } else if (T > 0.0 && std::isfinite(T)) {
        k = Int(theta / T) + 1;
    }
    if (!(T >= 0.0) || !std::isfinite(T))
        return TuningOutcome::SampleTimeNotPositive;

    double P = 1, M = 1, lambda = 0;
    if (T > 0.0) {
        // 6. Closed-loop time constant sqrt(10) theta.
        const double Tc = std::sqrt(10.0) * theta;
        P = Int(5 * Tc / T) + k;
        M = Int(Tc / T) + k;
        if (M != 1) {
            const double Kstar = c.K / c.tau;
            const double C = P - k + 1;
            lambda = (Kstar * T) * (Kstar * T) / (10 * M) * (M * M * C * C * C / 3 - 0.08 * M * M * M * C * C);
        }
    }
    // 5. With T still 0: N = P = M = 1 and no move suppression.

    // 7. Store, all or nothing; (2,17) stays.
    if (!finite({T, P, M, lambda}))
        return TuningOutcome::NotRepresentable;
    storeTuning(T, P, M, lambda);
    return TuningOutcome::Tuned;
}

} // namespace corvane::QDMCControlLaw
