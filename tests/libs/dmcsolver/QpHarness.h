#pragma once
// A quadratic program laid out as the entry point takes it (column-major with leading dimensions), the call
// through any QPDMC1 function pointer, and the KKT check of an answer.
#include "CorvDMC.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qptest {

using QpFn = decltype(QPDMC1);

struct Problem {
    int nvar = 0, ncon = 0, neq = 0, lda = 1, ldh = 1;
    std::vector<double> A, B, G, H;

    Problem() = default;
    Problem(int nvar_, int ncon_, int neq_, int lda_ = -1, int ldh_ = -1)
        : nvar(nvar_), ncon(ncon_), neq(neq_), lda(lda_ >= 0 ? lda_ : std::max(ncon_, 1)),
          ldh(ldh_ >= 0 ? ldh_ : nvar_) {
        A.assign(static_cast<std::size_t>(std::max(lda, 1)) * static_cast<std::size_t>(nvar), 0.0);
        B.assign(static_cast<std::size_t>(std::max(ncon, 1)), 0.0);
        G.assign(static_cast<std::size_t>(nvar), 0.0);
        H.assign(static_cast<std::size_t>(ldh) * static_cast<std::size_t>(nvar), 0.0);
    }
    // 0-based element accessors.
    double& a(int i, int j) { return A[static_cast<std::size_t>(i + j * lda)]; }
    double& h(int i, int j) { return H[static_cast<std::size_t>(i + j * ldh)]; }
    double a(int i, int j) const { return A[static_cast<std::size_t>(i + j * lda)]; }
    double h(int i, int j) const { return H[static_cast<std::size_t>(i + j * ldh)]; }
};

// A program of nvar variables from its constraint rows (nvar values each), b, g (nvar values) and H (nvar x nvar),
// the first neq rows equalities.
inline Problem fromRows(int nvar, const std::vector<std::vector<double>>& rows, const std::vector<double>& b,
                        const std::vector<double>& g, const std::vector<std::vector<double>>& H, int neq = 0) {
    const int ncon = static_cast<int>(rows.size());
    Problem p(nvar, ncon, neq);
    for (int i = 0; i < ncon; ++i) {
        for (int j = 0; j < nvar; ++j)
            p.a(i, j) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        p.B[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < nvar; ++i) {
        p.G[static_cast<std::size_t>(i)] = g[static_cast<std::size_t>(i)];
        for (int j = 0; j < nvar; ++j)
            p.h(i, j) = H[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    return p;
}

struct Answer {
    double iercd = -1, diag = -1, nact = -1;
    std::vector<double> sol, alamda, iact;
};

// Calls with mode 1 and fresh output arrays (IACT, NACT and IERCD start at 0 as the DMC passes them).
inline Answer solve(QpFn* fn, Problem& p, double mode = 1.0) {
    Answer r;
    r.iercd = 0;
    r.nact = 0;
    r.sol.assign(static_cast<std::size_t>(p.nvar), 0.0);
    r.alamda.assign(static_cast<std::size_t>(p.nvar), 0.0);
    r.iact.assign(CorvDMC_IactSize, 0.0);
    double nvar = p.nvar, ncon = p.ncon, neq = p.neq, lda = p.lda, ldh = p.ldh;
    fn(&mode, &nvar, &ncon, &neq, p.A.data(), &lda, p.B.data(), p.G.data(), p.H.data(), &ldh, &r.diag, r.sol.data(),
       &r.nact, r.iact.data(), r.alamda.data(), &r.iercd);
    return r;
}

// Checks the optimality conditions of a convex program at an answer: stationarity
// (H + DIAG I on the variables in use) x + g = sum of multiplier x active row, feasibility of every row, sign of
// the inequality multipliers, and the active rows holding with equality. Each test is relative to the size of
// the terms it compares. Returns an empty text when all hold.
inline std::string kktFailure(const Problem& p, const Answer& r, double tol) {
    const int n = p.nvar;
    const int nact = static_cast<int>(r.nact);
    if (r.iercd != 0)
        return "not solved";
    if (nact < 0 || nact > n)
        return "NACT out of range";
    double xNorm = 0;
    for (double v : r.sol)
        xNorm = std::max(xNorm, std::fabs(v));
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    for (int j = 0; j < n; ++j) {
        bool u = p.G[static_cast<std::size_t>(j)] != 0;
        for (int i = 0; i < n; ++i)
            u = u || p.h(i, j) != 0 || p.h(j, i) != 0;
        for (int i = 0; i < p.ncon; ++i)
            u = u || p.a(i, j) != 0;
        used[static_cast<std::size_t>(j)] = u;
        if (!u && r.sol[static_cast<std::size_t>(j)] != 0)
            return "variable not in use moved";
    }
    // Stationarity.
    std::vector<double> res(static_cast<std::size_t>(n)), scale(static_cast<std::size_t>(n), 1.0);
    for (int j = 0; j < n; ++j) {
        double s = p.G[static_cast<std::size_t>(j)];
        double sc = std::fabs(s);
        for (int i = 0; i < n; ++i) {
            const double hji = 0.5 * (p.h(j, i) + p.h(i, j));
            s += hji * r.sol[static_cast<std::size_t>(i)];
            sc += std::fabs(hji * r.sol[static_cast<std::size_t>(i)]);
        }
        if (used[static_cast<std::size_t>(j)]) {
            s += r.diag * r.sol[static_cast<std::size_t>(j)];
            sc += std::fabs(r.diag * r.sol[static_cast<std::size_t>(j)]);
        }
        res[static_cast<std::size_t>(j)] = s;
        scale[static_cast<std::size_t>(j)] = 1.0 + sc;
    }
    std::vector<bool> isActive(static_cast<std::size_t>(p.ncon), false);
    for (int k = 0; k < nact; ++k) {
        const double row = r.iact[static_cast<std::size_t>(k)];
        if (row != std::trunc(row) || row < 1 || row > p.ncon)
            return "IACT entry out of range";
        const int i = static_cast<int>(row) - 1;
        if (isActive[static_cast<std::size_t>(i)])
            return "row listed twice";
        isActive[static_cast<std::size_t>(i)] = true;
        const double lam = r.alamda[static_cast<std::size_t>(k)];
        if (i >= p.neq && lam < -tol)
            return "negative multiplier of row " + std::to_string(i + 1);
        for (int j = 0; j < n; ++j) {
            res[static_cast<std::size_t>(j)] -= lam * p.a(i, j);
            scale[static_cast<std::size_t>(j)] += std::fabs(lam * p.a(i, j));
        }
    }
    for (int j = 0; j < n; ++j)
        if (std::fabs(res[static_cast<std::size_t>(j)]) > tol * scale[static_cast<std::size_t>(j)])
            return "stationarity fails in variable " + std::to_string(j + 1);
    // Feasibility and complementarity.
    for (int i = 0; i < p.ncon; ++i) {
        double ax = 0, sc = std::fabs(p.B[static_cast<std::size_t>(i)]);
        for (int j = 0; j < n; ++j) {
            ax += p.a(i, j) * r.sol[static_cast<std::size_t>(j)];
            sc += std::fabs(p.a(i, j)) * xNorm;
        }
        const double s = ax - p.B[static_cast<std::size_t>(i)];
        const double t = tol * (1.0 + sc);
        if ((i < p.neq || isActive[static_cast<std::size_t>(i)]) && std::fabs(s) > t)
            return "row " + std::to_string(i + 1) + " does not hold with equality";
        if (s < -t)
            return "row " + std::to_string(i + 1) + " violated";
    }
    return {};
}

} // namespace qptest
