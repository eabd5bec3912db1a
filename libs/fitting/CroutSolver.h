#pragma once
// Crout decomposition with scaled partial pivoting of the first n rows and columns of a 6 x 6 matrix, and the
// substitution that solves A x = b with it. The rows are never moved: a permutation vector addresses them.
#include "FitState.h"

namespace corvane::fitting {

struct CroutScratch {
    Vector6 RowScale{"RowScale"}; // largest magnitude of each row
    IntVector6 Perm{"Perm"};      // p(i): the row that stands at position i
};

// Solves A x = b for n equations (1 <= n <= 6). A is overwritten by its decomposition (L with its diagonal,
// U with a unit diagonal not stored); b is not changed. Returns false, with x partly written, when the matrix
// has a zero row or a zero diagonal element of L meets the substitution.
bool SolveLinearSystem(Matrix6& A, const Vector6& b, Vector6& x, int n, CroutScratch& scratch);

} // namespace corvane::fitting
