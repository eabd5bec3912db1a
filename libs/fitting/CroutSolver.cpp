/*
 * Factors a small dense system in place and solves it by forward and back substitution.
 * SolveLinearSystem first sets up the scales and row order, then decomposes, then substitutes. The
 * scratch object links the stages: the decomposition reorders Perm, and the substitution must read
 * A and b through that same order.
 */
#include "CroutSolver.h"

#include <cmath>

namespace corvane::fitting {

namespace {

// Among positions k..n, the row with the largest |A(p(i), k)| / s(p(i)) becomes position k; a later row wins
// only when strictly larger.
void SelectPivot(Matrix6& A, int k, int n, CroutScratch& sc) {
    auto& p = sc.Perm;
    auto& s = sc.RowScale;
    int best = k;
    // Scaling makes the choice relative to each row: with rows (1, 100) and (0.5, 0.5) the ratios
    // are 0.01 and 1, so the second row is chosen despite its smaller element.
    double bestValue = std::fabs(A(p(k), k) / s(p(k)));
    for (int i = k + 1; i <= n; ++i) {
        const double v = std::fabs(A(p(i), k) / s(p(i)));
        if (v > bestValue) {
            bestValue = v;
            best = i;
        }
    }
    const int t = p(k);
    p(k) = p(best);
    p(best) = t;
}

// Row scales and the identity permutation; false at the first zero row.
bool RowScales(const Matrix6& A, int n, CroutScratch& sc) {
    for (int i = 1; i <= n; ++i) {
        sc.Perm(i) = i;
        double s = 0.0;
        for (int j = 1; j <= n; ++j) {
            const double a = std::fabs(A(i, j));
            if (a > s)
                s = a;
        }
        sc.RowScale(i) = s;
        if (s == 0.0)
            return false;
    }
    return true;
}

void CroutDecompose(Matrix6& A, int n, CroutScratch& sc) {
    auto& p = sc.Perm;
    SelectPivot(A, 1, n, sc);
    for (int j = 2; j <= n; ++j)
        A(p(1), j) = A(p(1), j) / A(p(1), 1);
    for (int k = 2; k <= n - 1; ++k) {
        // Column k of L is reduced for every remaining row before the pivot is chosen, because the
        // choice compares reduced values.
        for (int i = k; i <= n; ++i) {
            double sum = 0.0;
            for (int m = 1; m <= k - 1; ++m)
                sum += A(p(i), m) * A(p(m), k);
            A(p(i), k) = A(p(i), k) - sum;
        }
        SelectPivot(A, k, n, sc);
        for (int j = k + 1; j <= n; ++j) {
            // A zero pivot in the middle columns is replaced by a tiny one rather than stopping the solve.
            if (A(p(k), k) == 0.0)
                A(p(k), k) = 1e-12;
            double sum = 0.0;
            for (int m = 1; m <= k - 1; ++m)
                sum += A(p(k), m) * A(p(m), j);
            A(p(k), j) = (A(p(k), j) - sum) / A(p(k), k);
        }
    }
    // The last position has no other row to swap with and no U elements to its right, so only its
    // diagonal is reduced.
    if (n >= 2) {
        double sum = 0.0;
        for (int m = 1; m <= n - 1; ++m)
            sum += A(p(n), m) * A(p(m), n);
        A(p(n), n) = A(p(n), n) - sum;
    }
}

bool CroutSubstitute(const Matrix6& A, const Vector6& b, Vector6& x, int n, const CroutScratch& sc) {
    const auto& p = sc.Perm;
    x(1) = b(p(1)) / A(p(1), 1);
    for (int i = 2; i <= n; ++i) {
        // Middle pivots equal to zero were already replaced, so this stops a zero in the last
        // position.
        if (A(p(i), i) == 0.0)
            return false;
        double sum = 0.0;
        for (int m = 1; m <= i - 1; ++m)
            sum += A(p(i), m) * x(m);
        x(i) = (b(p(i)) - sum) / A(p(i), i);
    }
    // x(n) is already final because U has a unit diagonal; going upwards, each step uses only
    // finished values.
    for (int i = n - 1; i >= 1; --i) {
        double sum = 0.0;
        for (int m = i + 1; m <= n; ++m)
            sum += A(p(i), m) * x(m);
        x(i) = x(i) - sum;
    }
    return true;
}

} // namespace

bool SolveLinearSystem(Matrix6& A, const Vector6& b, Vector6& x, int n, CroutScratch& scratch) {
    if (n < 1 || n > 6)
        return false;
    // Must come first: SelectPivot divides by these scales, so a zero row has to be refused here.
    if (!RowScales(A, n, scratch))
        return false;
    CroutDecompose(A, n, scratch);
    return CroutSubstitute(A, b, x, n, scratch);
}

} // namespace corvane::fitting
