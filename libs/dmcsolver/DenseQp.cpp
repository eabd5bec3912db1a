#include "DenseQp.h"

#include "CorvDMC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace corvane::dmcsolver {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMaxFinite = std::numeric_limits<double>::max();

// A new constraint whose normal lies within this relative distance of the span of the active normals (in the
// metric of H^-1) counts as dependent on them: the primal step along it is taken as zero.
constexpr double kDependent = 1e-11;
// A row counts as violated when it misses its bound by more than this multiple of the rounding scale of
// a_i'x - b_i; the same tolerance accepts a redundant equality. The scale is that of the numbers that formed x
// (|b_i|, and |a_i| times the larger of |x| and the last moves that brought x where it is), not of x alone: an
// optimum at or near x = 0 keeps the rounding of the steps that brought x there, and a test that shrinks with
// |x| would count that rounding as a violation of rows through the optimum.
constexpr double kFeasible = 1e-12;

inline std::uint64_t bitsOf(const double* p) {
    std::uint64_t u;
    std::memcpy(&u, p, sizeof u);
    return u;
}

inline bool finite(double v) { return std::fabs(v) <= kMaxFinite; } // false for NaN and both infinities

// Applies the plane rotation (c, s) to the columns u and v: u := c u + s v, v := -s u + c v.
inline void rotateColumns(double* u, double* v, int n, double c, double s) {
    for (int i = 0; i < n; ++i) {
        const double a = u[i], b = v[i];
        u[i] = c * a + s * b;
        v[i] = -s * a + c * b;
    }
}

} // namespace

int DenseQp::solve(const QpInput& in) {
    q_ = 0;
    lastWarm_ = false;
    bool same = false;
    if (kept_ && warmStart_) {
        if (const int code = sameStructure(in, same); code != CorvDMC_Solved)
            return code;
    }
    if (same) {
        start();
    } else {
        kept_ = false;
        warmRows_.clear();
        shift_ = 0;
        if (const int code = scan(in); code != CorvDMC_Solved)
            return code;
        reduce(in);
        if (!factor())
            return CorvDMC_NoProgress;
        keepStructure(in);
    }
    int code = CorvDMC_NoProgress;
    if (same && !warmRows_.empty() && me_ == 0) {
        code = iterateWarm();
        lastWarm_ = code == CorvDMC_Solved;
        if (code != CorvDMC_Solved) // the solve from the unconstrained minimum decides
            start();
    }
    if (!lastWarm_)
        code = iterate();
    warmRows_.clear();
    if (code != CorvDMC_Solved) {
        q_ = 0;
        return code;
    }
    solution_.setZero(in.nvar);
    for (int a = 0; a < n_; ++a)
        solution_(vars_[static_cast<std::size_t>(a)]) = x_(a);
    if (!solution_.allFinite() || !u_.head(q_).allFinite() || !finite(shift_)) {
        q_ = 0;
        return CorvDMC_NoProgress;
    }
    warmRows_.assign(active_.begin(), active_.begin() + q_);
    warmJ_ = J_;
    warmR_ = R_;
    return CorvDMC_Solved;
}

// Whether A and H are those of the last factored program; on the way checks g and b as the scan does (the
// kept A and H passed it). same is false where anything but g and b differs, or a variable comes into or out
// of use with g.
int DenseQp::sameStructure(const QpInput& in, bool& same) {
    same = false;
    const int nvar = in.nvar, ncon = in.ncon;
    if (nvar != keptNvar_ || ncon != keptNcon_ || in.neq != keptNeq_)
        return CorvDMC_Solved;
    for (int j = 0; j < nvar; ++j) {
        if (std::memcmp(in.H + static_cast<std::ptrdiff_t>(j) * in.ldh,
                        keptH_.data() + static_cast<std::size_t>(j) * nvar,
                        sizeof(double) * static_cast<std::size_t>(nvar)) != 0)
            return CorvDMC_Solved;
        if (ncon > 0 && std::memcmp(in.A + static_cast<std::ptrdiff_t>(j) * in.lda,
                                    keptA_.data() + static_cast<std::size_t>(j) * ncon,
                                    sizeof(double) * static_cast<std::size_t>(ncon)) != 0)
            return CorvDMC_Solved;
    }
    unsigned char bad = 0;
    for (int j = 0; j < nvar; ++j) {
        const double v = in.g[j];
        bad |= !finite(v);
        if ((usedByMatrices_[static_cast<std::size_t>(j)] || v != 0.0) != (varUsed_[static_cast<std::size_t>(j)] != 0))
            return CorvDMC_Solved;
    }
    for (int i = 0; i < ncon; ++i)
        bad |= !finite(in.b[i]);
    if (bad)
        return CorvDMC_BadArgument;
    for (int i = 0; i < ncon; ++i) {
        if (rowNonZero_[static_cast<std::size_t>(i)])
            continue;
        if (i < in.neq ? in.b[i] != 0.0 : in.b[i] > 0.0)
            return CorvDMC_Infeasible;
    }
    for (int a = 0; a < n_; ++a)
        g_(a) = in.g[vars_[static_cast<std::size_t>(a)]];
    for (int k = 0; k < m_; ++k)
        b_(k) = in.b[rows_[static_cast<std::size_t>(k)]];
    same = true;
    return CorvDMC_Solved;
}

// Keeps the caller's A and H of a factored program for the next solve.
void DenseQp::keepStructure(const QpInput& in) {
    const int nvar = in.nvar, ncon = in.ncon;
    keptNvar_ = nvar;
    keptNcon_ = ncon;
    keptNeq_ = in.neq;
    keptH_.resize(static_cast<std::size_t>(nvar) * static_cast<std::size_t>(nvar));
    keptA_.resize(static_cast<std::size_t>(nvar) * static_cast<std::size_t>(ncon));
    usedByMatrices_.assign(static_cast<std::size_t>(nvar), 0);
    for (int j = 0; j < nvar; ++j) {
        const double* h = in.H + static_cast<std::ptrdiff_t>(j) * in.ldh;
        std::copy(h, h + nvar, keptH_.data() + static_cast<std::size_t>(j) * nvar);
        if (ncon > 0) {
            const double* a = in.A + static_cast<std::ptrdiff_t>(j) * in.lda;
            std::copy(a, a + ncon, keptA_.data() + static_cast<std::size_t>(j) * ncon);
        }
    }
    for (int j = 0; j < nvar; ++j) {
        for (int i = 0; i < nvar; ++i) {
            if (keptH_[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * nvar] != 0.0) {
                usedByMatrices_[static_cast<std::size_t>(i)] = 1;
                usedByMatrices_[static_cast<std::size_t>(j)] = 1;
            }
        }
        for (int i = 0; i < ncon; ++i)
            if (keptA_[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * ncon] != 0.0)
                usedByMatrices_[static_cast<std::size_t>(j)] = 1;
    }
    J0_ = J_;
    kept_ = true;
}

// One pass over the caller's arrays: refuses NaN and infinity, marks the variables and rows in use, and finds
// the zero rows that no x can satisfy.
int DenseQp::scan(const QpInput& in) {
    const int nvar = in.nvar, ncon = in.ncon;
    varUsed_.assign(static_cast<std::size_t>(nvar), 0);
    rowNonZero_.assign(static_cast<std::size_t>(ncon), 0);
    unsigned char bad = 0;

    for (int j = 0; j < nvar; ++j) {
        const double v = in.g[j];
        bad |= !finite(v);
        varUsed_[static_cast<std::size_t>(j)] |= (v != 0.0);
    }
    for (int j = 0; j < nvar; ++j) {
        const double* col = in.H + static_cast<std::ptrdiff_t>(j) * in.ldh;
        for (int i = 0; i < nvar; ++i) {
            const double v = col[i];
            if (v != 0.0) {
                bad |= !finite(v);
                varUsed_[static_cast<std::size_t>(i)] = 1;
                varUsed_[static_cast<std::size_t>(j)] = 1;
            }
        }
    }
    // The constraint matrix is the bulk of the data (4800 x 200 for the DMC, mostly zero). Blocks of eight
    // entries are tested for zero at once on their bit patterns (the sign bit shifted out, so -0.0 counts as
    // zero); only blocks holding a non-zero entry are looked at one by one.
    unsigned char* rowNz = rowNonZero_.data();
    for (int j = 0; j < nvar; ++j) {
        const double* col = in.A + static_cast<std::ptrdiff_t>(j) * in.lda;
        unsigned char colNz = 0;
        const auto mark = [&](int i) {
            const double v = col[i];
            if (v != 0.0) {
                rowNz[i] = 1;
                colNz = 1;
                bad |= !finite(v);
            }
        };
        int i = 0;
        for (; i + 8 <= ncon; i += 8) {
            std::uint64_t any = 0;
            for (int k = 0; k < 8; ++k)
                any |= bitsOf(col + i + k);
            if ((any << 1) == 0)
                continue;
            for (int k = i; k < i + 8; ++k)
                mark(k);
        }
        for (; i < ncon; ++i)
            mark(i);
        varUsed_[static_cast<std::size_t>(j)] |= colNz;
    }
    for (int i = 0; i < ncon; ++i)
        bad |= !finite(in.b[i]);
    if (bad)
        return CorvDMC_BadArgument;

    // A zero row constrains nothing when 0 = b (equality) or 0 >= b (inequality) holds; otherwise no x can
    // satisfy it.
    for (int i = 0; i < ncon; ++i) {
        if (rowNz[i])
            continue;
        if (i < in.neq ? in.b[i] != 0.0 : in.b[i] > 0.0)
            return CorvDMC_Infeasible;
    }
    return CorvDMC_Solved;
}

// Copies the part in use into the dense reduced problem.
void DenseQp::reduce(const QpInput& in) {
    vars_.clear();
    for (int j = 0; j < in.nvar; ++j)
        if (varUsed_[static_cast<std::size_t>(j)])
            vars_.push_back(j);
    rows_.clear();
    me_ = 0;
    for (int i = 0; i < in.ncon; ++i)
        if (rowNonZero_[static_cast<std::size_t>(i)]) {
            rows_.push_back(i);
            if (i < in.neq)
                ++me_;
        }
    n_ = static_cast<int>(vars_.size());
    m_ = static_cast<int>(rows_.size());

    H_.resize(n_, n_);
    g_.resize(n_);
    for (int a = 0; a < n_; ++a) {
        const std::ptrdiff_t va = vars_[static_cast<std::size_t>(a)];
        g_(a) = in.g[va];
        for (int c = 0; c < n_; ++c) {
            const std::ptrdiff_t vc = vars_[static_cast<std::size_t>(c)];
            // x'Hx only sees the symmetric part of H.
            H_(a, c) = 0.5 * in.H[va + vc * in.ldh] + 0.5 * in.H[vc + va * in.ldh];
        }
    }
    Nt_.resize(m_, n_);
    b_.resize(m_);
    for (int k = 0; k < m_; ++k)
        b_(k) = in.b[rows_[static_cast<std::size_t>(k)]];
    for (int a = 0; a < n_; ++a) {
        const double* col = in.A + static_cast<std::ptrdiff_t>(vars_[static_cast<std::size_t>(a)]) * in.lda;
        double* out = Nt_.col(a).data();
        for (int k = 0; k < m_; ++k)
            out[k] = col[rows_[static_cast<std::size_t>(k)]];
    }
    N_ = Nt_.transpose();
    norm1_.resize(m_);
    norm2_.resize(m_);
    for (int k = 0; k < m_; ++k) {
        norm1_(k) = Nt_.row(k).lpNorm<1>();
        norm2_(k) = Nt_.row(k).norm();
    }
}

// Cholesky factor of H, shifted by a multiple of the identity only when H is not numerically positive definite
// (a pivot at or below the rounding level of its largest entry); then J = L^-T and the unconstrained minimum.
bool DenseQp::factor() {
    const int n = n_;
    double scale = n > 0 ? H_.cwiseAbs().maxCoeff() : 0.0;
    if (!(scale > 0.0))
        scale = 1.0;
    const double pivotFloor = std::max(n, 1) * kEps * scale;
    const auto positiveDefinite = [&](const Eigen::MatrixXd& M) {
        llt_.compute(M);
        if (llt_.info() != Eigen::Success)
            return false;
        return llt_.matrixLLT().diagonal().array().square().minCoeff() > pivotFloor;
    };

    shift_ = 0.0;
    if (n > 0 && !positiveDefinite(H_)) {
        shift_ = std::sqrt(kEps) * scale;
        bool ok = false;
        for (int attempt = 0; attempt < 40 && !ok; ++attempt) {
            Hs_ = H_;
            Hs_.diagonal().array() += shift_;
            ok = positiveDefinite(Hs_);
            if (!ok)
                shift_ *= 10.0;
        }
        if (!ok)
            return false;
    }

    J_.setIdentity(n, n);
    if (n > 0)
        llt_.matrixU().solveInPlace(J_); // J = U^-1 = L^-T, so J J' = H^-1
    if (!J_.allFinite())
        return false;
    J0_ = J_;
    start();
    return x_.allFinite();
}

// The start of every solve: the unconstrained minimum with no row active.
void DenseQp::start() {
    const int n = n_;
    J_ = J0_;
    x_.noalias() = -(J_ * (J_.transpose() * g_));
    R_.setZero(n, n);
    u_.setZero(n);
    d_.resize(n);
    z_.resize(n);
    r_.resize(n);
    grad_.resize(n);
    res_.resize(n);
    active_.assign(static_cast<std::size_t>(n), -1);
    isActive_.assign(static_cast<std::size_t>(m_), 0);
    q_ = 0;
    qEq_ = 0;
    // The unconstrained minimum is the first move.
    lastRefine_ = 0.0;
    moved(x_.lpNorm<Eigen::Infinity>());
}

// Corrects the rounding that builds up along the steps (worst when H is nearly singular and the unconstrained
// minimum lies far out): moves x to the minimum over the active rows held as equalities and recomputes their
// multipliers from the gradient there, H x + g = N_active u. Returns the active inequality whose multiplier came
// out most negative (-1 when none did) before it is held at 0.
int DenseQp::refine() {
    const int n = n_, q = q_;
    const Eigen::MatrixXd& Hm = shift_ > 0.0 ? Hs_ : H_;
    grad_.noalias() = Hm * x_;
    grad_ += g_;
    for (int c = 0; c < q; ++c)
        res_(c) = -slack(active_[static_cast<std::size_t>(c)]);
    // dx = -J2 J2' grad + J1 R^-T res: the Newton step within the active rows plus the smallest (in the metric
    // of H) move that makes them hold.
    res_.head(q) = R_.topLeftCorner(q, q).transpose().triangularView<Eigen::Lower>().solve(res_.head(q));
    d_.head(q) = res_.head(q);
    d_.tail(n - q).noalias() = -(J_.rightCols(n - q).transpose() * grad_);
    grad_.noalias() = J_ * d_;
    x_ += grad_;
    lastRefine_ = grad_.lpNorm<Eigen::Infinity>();
    moved(lastMove_);
    grad_.noalias() = Hm * x_;
    grad_ += g_;
    d_.head(q).noalias() = J_.leftCols(q).transpose() * grad_;
    u_.head(q) = R_.topLeftCorner(q, q).triangularView<Eigen::Upper>().solve(d_.head(q));
    int mostNegative = -1;
    for (int c = qEq_; c < q; ++c) {
        if (u_(c) < 0.0 && (mostNegative < 0 || u_(c) < u_(mostNegative)))
            mostNegative = c;
    }
    for (int c = qEq_; c < q; ++c)
        u_(c) = std::max(u_(c), 0.0); // an inequality's multiplier is never negative; below 0 is rounding
    return mostNegative;
}

double DenseQp::slack(int k) const { return N_.col(k).dot(x_) - b_(k); }

double DenseQp::feasibilityTolerance(int k) const { return kFeasible * (std::fabs(b_(k)) + norm1_(k) * xScale_); }

void DenseQp::moved(double size) {
    lastMove_ = size;
    xScale_ = std::max({x_.lpNorm<Eigen::Infinity>(), lastMove_, lastRefine_});
}

// For the normal of kept row k: d = J'n, the primal direction z = J2 d2 (the part of H^-1 n outside the active
// span) and the change of the active multipliers r = R^-1 d1.
void DenseQp::stepFor(int k) {
    const int n = n_, q = q_;
    d_.noalias() = J_.transpose() * N_.col(k);
    z_.noalias() = J_.rightCols(n - q) * d_.tail(n - q);
    r_.head(q) = R_.topLeftCorner(q, q).triangularView<Eigen::Upper>().solve(d_.head(q));
}

bool DenseQp::dependent() const { return d_.tail(n_ - q_).squaredNorm() <= kDependent * kDependent * d_.squaredNorm(); }

// Makes the row whose step was just computed active: rotates d2 onto its first entry (rotating J's columns
// alike) so that R gains the column d1.
void DenseQp::addConstraint(int k, double multiplier) {
    const int n = n_, q = q_;
    for (int j = n - 1; j > q; --j) {
        const double a = d_(j - 1), b = d_(j);
        if (b == 0.0)
            continue;
        const double h = std::hypot(a, b);
        const double c = a / h, s = b / h;
        d_(j - 1) = h;
        d_(j) = 0.0;
        rotateColumns(J_.col(j - 1).data(), J_.col(j).data(), n, c, s);
    }
    R_.col(q).head(q + 1) = d_.head(q + 1);
    active_[static_cast<std::size_t>(q)] = k;
    u_(q) = multiplier;
    isActive_[static_cast<std::size_t>(k)] = 1;
    ++q_;
}

// Removes the active constraint at position pos: its column leaves R, and the rotations that make R upper
// triangular again are applied to J's columns alike.
void DenseQp::dropConstraint(int pos) {
    const int n = n_, q = q_;
    isActive_[static_cast<std::size_t>(active_[static_cast<std::size_t>(pos)])] = 0;
    for (int c = pos; c + 1 < q; ++c) {
        R_.col(c).head(c + 2) = R_.col(c + 1).head(c + 2);
        active_[static_cast<std::size_t>(c)] = active_[static_cast<std::size_t>(c + 1)];
        u_(c) = u_(c + 1);
    }
    R_.col(q - 1).setZero();
    u_(q - 1) = 0.0;
    active_[static_cast<std::size_t>(q - 1)] = -1;
    for (int c = pos; c + 1 < q; ++c) {
        const double a = R_(c, c), b = R_(c + 1, c);
        if (b == 0.0)
            continue;
        const double h = std::hypot(a, b);
        const double cs = a / h, sn = b / h;
        R_(c, c) = h;
        R_(c + 1, c) = 0.0;
        for (int cc = c + 1; cc + 1 < q; ++cc) {
            const double r1 = R_(c, cc), r2 = R_(c + 1, cc);
            R_(c, cc) = cs * r1 + sn * r2;
            R_(c + 1, cc) = -sn * r1 + cs * r2;
        }
        rotateColumns(J_.col(c).data(), J_.col(c + 1).data(), n, cs, sn);
    }
    --q_;
}

int DenseQp::iterate() {
    // Equalities first: each is made to hold by a full step of either sign and stays active for good. One that
    // depends on those before it is redundant when it already holds and inconsistent otherwise.
    for (int k = 0; k < me_; ++k) {
        stepFor(k);
        const double sk = slack(k);
        if (dependent()) {
            if (std::fabs(sk) <= feasibilityTolerance(k))
                continue;
            return CorvDMC_Infeasible;
        }
        const double t = -sk / d_.tail(n_ - q_).squaredNorm();
        x_ += t * z_;
        moved(std::fabs(t) * z_.lpNorm<Eigen::Infinity>());
        u_.head(q_) -= t * r_.head(q_);
        addConstraint(k, t);
        qEq_ = q_;
    }

    return inequalities();
}

// The warm start (no equality rows): the last optimum's active rows are made active together, x goes to the
// minimum over them, and rows whose multiplier comes out negative leave one at a time (the most negative
// first) until every multiplier is >= 0; from there the method goes on as from the unconstrained minimum.
// A row that depends on those before it fails the warm start.
int DenseQp::iterateWarm() {
    // The rows were made active one by one (each independent of those before) by the last solve, which ended
    // with their J and R: x stays at the unconstrained minimum and their multipliers start at 0, as if each had
    // been added with a zero step.
    const int q = static_cast<int>(warmRows_.size());
    if (q > n_ || warmJ_.rows() != n_ || warmJ_.cols() != n_ || warmR_.rows() != n_ || warmR_.cols() != n_)
        return CorvDMC_NoProgress;
    for (int k : warmRows_) {
        if (k < 0 || k >= m_ || isActive_[static_cast<std::size_t>(k)])
            return CorvDMC_NoProgress;
        isActive_[static_cast<std::size_t>(k)] = 1;
    }
    std::copy(warmRows_.begin(), warmRows_.end(), active_.begin());
    J_ = warmJ_;
    R_ = warmR_;
    u_.head(q).setZero();
    q_ = q;
    for (int drop = refine(); drop >= 0; drop = refine())
        dropConstraint(drop);
    if (!x_.allFinite() || !u_.head(q_).allFinite())
        return CorvDMC_NoProgress;
    return inequalities();
}

// Inequalities: add the most violated row (relative to its norm) until none is violated. Every add or drop
// counts toward the limit, which only rounding trouble can reach.
int DenseQp::inequalities() {
    const int mi = m_ - me_;
    const long maxSteps = 5L * (n_ + m_) + 100;
    long steps = 0;
    for (;;) {
        if (++steps > maxSteps)
            return CorvDMC_NoProgress;
        refine();
        int p = -1;
        if (mi > 0) {
            s_.noalias() = Nt_.bottomRows(mi) * x_;
            s_ -= b_.tail(mi);
            double worst = 0.0;
            for (int i = 0; i < mi; ++i) {
                const int k = me_ + i;
                if (isActive_[static_cast<std::size_t>(k)] || !(s_(i) < -feasibilityTolerance(k)))
                    continue;
                const double v = s_(i) / norm2_(k);
                if (v < worst) {
                    worst = v;
                    p = k;
                }
            }
        }
        if (p < 0)
            return CorvDMC_Solved;

        double uNew = 0.0; // multiplier of row p while it is being brought in
        for (;;) {
            stepFor(p);
            // Partial step: the largest dual step that keeps every active inequality's multiplier >= 0.
            double t1 = kInf;
            int drop = -1;
            for (int j = qEq_; j < q_; ++j) {
                if (r_(j) > 0.0) {
                    const double ratio = u_(j) / r_(j);
                    if (ratio < t1) {
                        t1 = ratio;
                        drop = j;
                    }
                }
            }
            if (dependent()) {
                // No primal step exists along row p: a pure dual step, or no feasible point at all.
                if (drop < 0)
                    return CorvDMC_Infeasible;
                u_.head(q_) -= t1 * r_.head(q_);
                uNew += t1;
                dropConstraint(drop);
            } else {
                // Full step: the step along z that makes row p hold with equality.
                const double t2 = std::max(0.0, -slack(p) / d_.tail(n_ - q_).squaredNorm());
                const double t = std::min(t1, t2);
                x_ += t * z_;
                moved(t * z_.lpNorm<Eigen::Infinity>());
                u_.head(q_) -= t * r_.head(q_);
                uNew += t;
                if (t2 <= t1) {
                    addConstraint(p, uNew);
                    break;
                }
                dropConstraint(drop);
            }
            if (++steps > maxSteps)
                return CorvDMC_NoProgress;
        }
    }
}

} // namespace corvane::dmcsolver
