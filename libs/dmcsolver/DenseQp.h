#pragma once
// Dense convex quadratic program, solved by the dual active-set method of Goldfarb and Idnani:
//   minimise g'x + x'Hx/2  subject to  a_i'x = b_i (the first neq rows)  and  a_i'x >= b_i (the others).
//
// The problem is first reduced to what is in use: variables whose H row and column, g entry and constraint
// column are all zero do not affect the objective or any constraint and stay at 0; rows that are zero on every
// variable and are satisfied by any x (0 = 0, 0 >= b with b <= 0) are dropped. The method starts from the
// unconstrained minimum and adds violated constraints one at a time while keeping the multipliers of the active
// set dual feasible, so it needs H positive definite on the variables in use; H is shifted by a multiple of the
// identity only when it is not.
//
// Successive programs of the DMC differ only in g and b while its horizons and limit sets stay: when A and H
// are those of the last solve (bit for bit, same sizes), the reduced problem and the factor of H are kept, and
// the solve starts from the last optimum's active rows (a warm start): they are made active together (with the
// factors the last solve ended with, which depend only on A, H and the rows), x is put on the minimum over them, rows
// with a negative multiplier leave, and the method goes on from there. Any failure of the warm start falls back to the
// solve from the unconstrained minimum.
#include <Eigen/Cholesky>
#include <Eigen/Core>
#include <cstddef>
#include <vector>

namespace corvane::dmcsolver {

// The problem as the caller stores it: column-major arrays with their leading dimensions, read in place.
struct QpInput {
    int nvar = 0;
    int ncon = 0;
    int neq = 0;
    const double* A = nullptr; // ncon rows used of lda, nvar columns
    std::ptrdiff_t lda = 0;
    const double* b = nullptr; // ncon values
    const double* g = nullptr; // nvar values
    const double* H = nullptr; // nvar rows used of ldh, nvar columns
    std::ptrdiff_t ldh = 0;
};

class DenseQp {
  public:
    // Solves the program; returns a CorvDMCCode (0 when solved). The counts must already be valid.
    int solve(const QpInput& in);
    // Warm starts on (the default) or off: off, every solve starts from the unconstrained minimum.
    void setWarmStart(bool on) { warmStart_ = on; }
    // The last solve started from the active rows of the one before and did not fall back.
    bool lastWarm() const { return lastWarm_; }

    // Results of the last successful solve.
    const Eigen::VectorXd& solution() const { return solution_; } // nvar values, 0 for variables not in use
    double shift() const { return shift_; }                       // multiple of the identity added to H
    int activeCount() const { return q_; }
    int activeRow(int k) const { return rows_[static_cast<std::size_t>(active_[static_cast<std::size_t>(k)])]; }
    double multiplier(int k) const { return u_(k); }

  private:
    int scan(const QpInput& in);
    void reduce(const QpInput& in);
    bool factor();
    void start();
    int iterate();
    int inequalities();
    int iterateWarm();
    int sameStructure(const QpInput& in, bool& same);
    void keepStructure(const QpInput& in);
    void stepFor(int k);
    bool dependent() const;
    void addConstraint(int k, double multiplier);
    void dropConstraint(int pos);
    int refine();
    double slack(int k) const;
    double feasibilityTolerance(int k) const;
    void moved(double size); // records a move of x of this size (maximum norm) and updates xScale_

    // Scan of the caller's arrays.
    std::vector<unsigned char> varUsed_, rowNonZero_;
    std::vector<int> vars_; // caller's variable index of each variable in use
    std::vector<int> rows_; // caller's row index of each row kept (equalities first, in the caller's order)
    int n_ = 0, m_ = 0, me_ = 0;

    // The reduced problem.
    Eigen::MatrixXd H_, Hs_;          // Hessian in use, and shifted when needed
    Eigen::VectorXd g_, b_;           // linear term, right-hand sides
    Eigen::MatrixXd Nt_;              // constraint normals, one row per kept row
    Eigen::MatrixXd N_;               // the same, one column per kept row
    Eigen::VectorXd norm1_, norm2_;   // their 1- and 2-norms
    Eigen::LLT<Eigen::MatrixXd> llt_; // Cholesky factor of the (shifted) Hessian

    // Active-set state: J = L^-T rotated so that J' N_active = [R; 0], R upper triangular.
    Eigen::MatrixXd J_, R_;
    Eigen::VectorXd x_, s_, d_, z_, r_, u_, grad_, res_;
    std::vector<int> active_; // kept-row index of each active position
    std::vector<unsigned char> isActive_;
    int q_ = 0, qEq_ = 0;
    double shift_ = 0;
    double xScale_ = 0;     // rounding scale of x: the largest of |x|, the last step and the last refinement
    double lastMove_ = 0;   // size of the last step of x
    double lastRefine_ = 0; // size of the last refinement of x

    Eigen::VectorXd solution_;

    // What the next solve may keep: the caller's A and H blocks of the last factored program (column by column,
    // without the leading dimensions), its sizes, the variables that H or A use, the rotation-free J and the
    // active rows of the last optimum.
    bool warmStart_ = true, lastWarm_ = false;
    bool kept_ = false;
    int keptNvar_ = 0, keptNcon_ = 0, keptNeq_ = 0;
    std::vector<double> keptA_, keptH_;
    std::vector<unsigned char> usedByMatrices_;
    Eigen::MatrixXd J0_;
    std::vector<int> warmRows_;
    // J and R of the last optimum's active rows (in warmRows_' order), valid while warmRows_ is not empty: a warm
    // start takes them as they are instead of making the rows active one by one again.
    Eigen::MatrixXd warmJ_, warmR_;
};

} // namespace corvane::dmcsolver
