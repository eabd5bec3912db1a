#pragma once
// The DMC's move program posed as the controller poses it: only the block in use (n = numU M moves, 4n + 2q rows
// of move, CO and PV limits, q = numY P), for first-order channels S_ij(k) = K_ij (1 - e^(-k/tau_ij)) and move
// suppression 0.1: H = A'A + 0.1 I, g = -A'E for the set-point errors E. Used by the solver's tests and benchmark.
#include "QpHarness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qptest {

struct DmcMove {
    double E[2] = {1.0, -0.5};  // set-point error per PV
    double F[2] = {0.0, 0.0};   // free response per PV (the same for every prediction)
    double u[2] = {50.0, 50.0}; // present CO per CO
    double moveLimit = 0.2;     // largest move either way
    bool limitsOn = true;       // every limit set enforced; off, every row is zero
    double coMin = 0.0, coMax = 100.0, pvMin = -10.0, pvMax = 10.0;
};

inline Problem dmcProgram(int numU, int numY, int P, int M, const DmcMove& mv) {
    const double K[2][2] = {{1.0, 0.4}, {0.3, 0.8}};
    const double tau[2][2] = {{5.0, 8.0}, {6.0, 4.0}};
    const double coMin = mv.coMin, coMax = mv.coMax, pvMin = mv.pvMin, pvMax = mv.pvMax;
    const int n = numU * M, q = numY * P;
    std::vector<double> A(static_cast<std::size_t>(q) * n, 0.0); // q x n, column by column
    auto a = [&](int r, int c) -> double& { return A[static_cast<std::size_t>(r) + static_cast<std::size_t>(c) * q]; };
    for (int i = 0; i < numU; ++i)
        for (int j = 0; j < numY; ++j)
            for (int k = 0; k < P; ++k)
                for (int m = 0; m <= k && m < M; ++m)
                    a(j * P + k, i * M + m) = K[i][j] * (1.0 - std::exp(-(k - m + 1) / tau[i][j]));

    Problem p(n, 4 * n + 2 * q, 0);
    for (int c1 = 0; c1 < n; ++c1) {
        for (int c2 = 0; c2 < n; ++c2) {
            double s = c1 == c2 ? 0.1 : 0.0;
            for (int r = 0; r < q; ++r)
                s += a(r, c1) * a(r, c2);
            p.h(c1, c2) = s;
        }
        double s = 0.0;
        for (int r = 0; r < q; ++r)
            s += a(r, c1) * mv.E[r / P];
        p.G[static_cast<std::size_t>(c1)] = -s;
    }
    if (!mv.limitsOn)
        return p;
    for (int i = 0; i < numU; ++i)
        for (int m = 0; m < M; ++m) {
            const int c = i * M + m;
            p.a(c, c) = -1.0;
            p.B[static_cast<std::size_t>(c)] = -mv.moveLimit;
            p.a(n + c, c) = 1.0;
            p.B[static_cast<std::size_t>(n + c)] = -mv.moveLimit;
            for (int m2 = 0; m2 <= m; ++m2) {
                p.a(2 * n + c, i * M + m2) = -1.0;
                p.a(3 * n + c, i * M + m2) = 1.0;
            }
            p.B[static_cast<std::size_t>(2 * n + c)] = mv.u[i] - coMax;
            p.B[static_cast<std::size_t>(3 * n + c)] = coMin - mv.u[i];
        }
    for (int r = 0; r < q; ++r) {
        for (int c = 0; c < n; ++c) {
            p.a(4 * n + r, c) = -a(r, c);
            p.a(4 * n + q + r, c) = a(r, c);
        }
        // Where the free response alone is beyond a limit, the moves must not carry it further out.
        p.B[static_cast<std::size_t>(4 * n + r)] = std::min(mv.F[r / P] - pvMax, 0.0);
        p.B[static_cast<std::size_t>(4 * n + q + r)] = std::min(pvMin - mv.F[r / P], 0.0);
    }
    return p;
}

// Step k of a sequence of moves: the errors, free responses and COs wander, so the active set changes now and
// then while A and H stay.
inline DmcMove wanderingMove(int k, double moveLimit) {
    DmcMove mv;
    mv.E[0] = 3.0 * std::cos(0.7 * k);
    mv.E[1] = -2.0 * std::sin(0.4 * k);
    mv.F[0] = 8.0 + 3.0 * std::sin(0.3 * k);
    mv.F[1] = -9.0 + 2.5 * std::cos(0.5 * k);
    mv.u[0] = 50.0 + 45.0 * std::sin(0.2 * k);
    mv.u[1] = 50.0 - 48.0 * std::cos(0.25 * k);
    mv.moveLimit = moveLimit;
    return mv;
}

// Step k of a busy run: large set-point errors, the present COs close to narrow CO limits and free responses at
// or beyond narrow PV limits, so that many rows of every kind are active and the set changes from step to step.
inline DmcMove busyMove(int k) {
    DmcMove mv = wanderingMove(k, 0.5);
    mv.E[0] = 12.0 * std::cos(0.31 * k);
    mv.E[1] = -10.0 * std::sin(0.23 * k);
    mv.coMin = 40.0;
    mv.coMax = 60.0;
    mv.u[0] = 50.0 + 9.5 * std::sin(0.2 * k);
    mv.u[1] = 50.0 - 9.8 * std::cos(0.17 * k);
    mv.pvMin = -4.0;
    mv.pvMax = 4.0;
    mv.F[0] = 4.5 * std::sin(0.13 * k);
    mv.F[1] = -4.2 * std::cos(0.11 * k);
    return mv;
}

} // namespace qptest
