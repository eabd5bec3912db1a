// The entry point QPDMC1 as the program sees it: a private copy of the built library, the conversion of the
// integral arguments in every mode, the 200 IACT entries, and the refused counts.
#include "PrivateLibrary.h"
#include "QpHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace qptest;

namespace {

constexpr double kSentinel = -12345.5;

class QpEntry : public ::testing::Test {
  protected:
    void SetUp() override {
        lib_ = std::make_unique<corvane::test::PrivateLibrary>(QStringLiteral(CORVDMC_PATH));
        ASSERT_TRUE(lib_->loaded()) << lib_->error().toStdString();
        fn_ = lib_->symbol<QpFn>("QPDMC1");
        ASSERT_NE(fn_, nullptr);
    }
    std::unique_ptr<corvane::test::PrivateLibrary> lib_;
    QpFn* fn_ = nullptr;
};

// Every argument of one call, with IACT inside a buffer guarded by a sentinel on each side.
struct Call {
    double mode = 1, nvar = 2, ncon = 1, neq = 0, lda = 1, ldh = 2;
    std::vector<double> A{-1, -1}, B{-2}, G{-2, -4}, H{2, 0, 0, 2};
    double diag = kSentinel, nact = 0, iercd = 0;
    std::vector<double> sol = std::vector<double>(2, kSentinel), alamda = std::vector<double>(2, kSentinel);
    std::vector<double> iactBuffer = std::vector<double>(CorvDMC_IactSize + 2, 0.0);

    Call() {
        iactBuffer.front() = kSentinel;
        iactBuffer.back() = kSentinel;
    }
    double* iact() { return iactBuffer.data() + 1; }
    void run(QpFn* fn) {
        fn(&mode, &nvar, &ncon, &neq, A.data(), &lda, B.data(), G.data(), H.data(), &ldh, &diag, sol.data(), &nact,
           iact(), alamda.data(), &iercd);
    }
};

// Modes 0 and 2 (and any mode but 1) solve nothing: IERCD, NACT and the 200 IACT values come back truncated
// toward zero, and the solver's outputs are not touched.
TEST_F(QpEntry, ModesOtherThanOneReturnTheTruncatedInputs) {
    for (double mode : {0.0, 2.0, 0.9, -0.5, 2.7, -3.0}) {
        Call c;
        c.mode = mode;
        c.iercd = 1.0;
        c.nact = 3.7;
        for (int k = 0; k < CorvDMC_IactSize; ++k)
            c.iact()[k] = (k % 2 ? -1.0 : 1.0) * (k + 0.75); // 0.75, -1.75, 2.75, ...
        c.run(fn_);
        EXPECT_EQ(c.iercd, 1.0) << "mode " << mode;
        EXPECT_EQ(c.nact, 3.0) << "mode " << mode;
        for (int k = 0; k < CorvDMC_IactSize; ++k)
            ASSERT_EQ(c.iact()[k], (k % 2 ? -1.0 : 1.0) * k) << "mode " << mode << " IACT(" << k + 1 << ")";
        EXPECT_EQ(c.iactBuffer.front(), kSentinel);
        EXPECT_EQ(c.iactBuffer.back(), kSentinel);
        EXPECT_EQ(c.diag, kSentinel);
        EXPECT_EQ(c.sol[0], kSentinel);
        EXPECT_EQ(c.alamda[0], kSentinel);
    }
}

// Mode 1 (1.9 truncates to 1) solves: the first NACT places of IACT hold the active rows, the rest of the 200
// come back as they went in (truncated), and nothing beyond the 200 is written.
TEST_F(QpEntry, ModeOneWritesTheActiveSetIntoExactly200Entries) {
    for (double mode : {1.0, 1.9}) {
        Call c;
        c.mode = mode;
        for (int k = 0; k < CorvDMC_IactSize; ++k)
            c.iact()[k] = 7.5;
        c.run(fn_);
        ASSERT_EQ(c.iercd, 0.0);
        // (1, 2) projected onto x1 + x2 <= 2 is (0.5, 1.5) with multiplier 1 (hand-computed).
        EXPECT_NEAR(c.sol[0], 0.5, 1e-12);
        EXPECT_NEAR(c.sol[1], 1.5, 1e-12);
        EXPECT_EQ(c.diag, 0.0);
        EXPECT_EQ(c.nact, 1.0);
        EXPECT_EQ(c.iact()[0], 1.0);
        EXPECT_NEAR(c.alamda[0], 1.0, 1e-12);
        EXPECT_EQ(c.alamda[1], 0.0);
        for (int k = 1; k < CorvDMC_IactSize; ++k)
            ASSERT_EQ(c.iact()[k], 7.0) << "IACT(" << k + 1 << ")";
        EXPECT_EQ(c.iactBuffer.front(), kSentinel);
        EXPECT_EQ(c.iactBuffer.back(), kSentinel);
    }
}

// Counts out of range or not convertible are refused with a non-zero IERCD and NACT 0; the arrays (sized for the
// valid problem) are neither read past their ends nor written.
TEST_F(QpEntry, InvalidCountsAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Counts {
        const char* what;
        double nvar, ncon, neq, lda, ldh;
    };
    const Counts cases[] = {
        {"NVAR 0", 0, 1, 0, 1, 2},
        {"NVAR 201", 201, 1, 0, 1, 201},
        {"NVAR -1", -1, 1, 0, 1, 2},
        {"NCON -1", 2, -1, 0, 1, 2},
        {"NEQ -1", 2, 1, -1, 1, 2},
        {"NEQ above NCON", 2, 1, 2, 1, 2},
        {"LDA below NCON", 2, 1, 0, 0, 2},
        {"LDH below NVAR", 2, 1, 0, 1, 1},
        {"NVAR NaN", nan, 1, 0, 1, 2},
        {"NCON infinite", 2, inf, 0, 1, 2},
        {"NCON beyond 32 bits", 2, 3e9, 0, 3e9, 2},
        {"LDH huge", 2, 1, 0, 1, 1e300},
    };
    for (const Counts& k : cases) {
        Call c;
        c.nvar = k.nvar;
        c.ncon = k.ncon;
        c.neq = k.neq;
        c.lda = k.lda;
        c.ldh = k.ldh;
        c.nact = 2.0;
        c.run(fn_);
        EXPECT_EQ(c.iercd, static_cast<double>(CorvDMC_BadArgument)) << k.what;
        EXPECT_EQ(c.nact, 0.0) << k.what;
        EXPECT_EQ(c.sol[0], kSentinel) << k.what;
        EXPECT_EQ(c.diag, kSentinel) << k.what;
        EXPECT_EQ(c.iactBuffer.back(), kSentinel) << k.what;
    }
    // Fractions truncate toward zero before the check: NVAR 2.9 is 2, NEQ -0.5 is 0 and the call solves.
    Call c;
    c.nvar = 2.9;
    c.neq = -0.5;
    c.run(fn_);
    EXPECT_EQ(c.iercd, 0.0);
}

// An integral in/out argument that cannot be truncated to 32 bits refuses the call in any mode.
TEST_F(QpEntry, UnconvertibleIntegralArgumentsAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int which = 0; which < 4; ++which) {
        Call c;
        c.mode = 0;
        if (which == 0)
            c.mode = nan;
        else if (which == 1)
            c.nact = nan;
        else if (which == 2)
            c.iact()[199] = std::numeric_limits<double>::infinity();
        else
            c.iercd = 1e12;
        c.run(fn_);
        EXPECT_EQ(c.iercd, static_cast<double>(CorvDMC_BadArgument)) << which;
        EXPECT_TRUE(std::isfinite(c.nact)) << which;
        for (int k = 0; k < CorvDMC_IactSize; ++k)
            ASSERT_TRUE(std::isfinite(c.iact()[k])) << which;
        EXPECT_EQ(c.sol[0], kSentinel) << which;
    }
}

// A failed solve reports a non-zero IERCD and NACT 0 and leaves SOL as the caller set it; the next call on the
// same library solves normally (nothing is carried from one call to the next).
TEST_F(QpEntry, InfeasibleThenFeasibleOnTheSameLibrary) {
    Call bad;
    bad.ncon = 2;
    bad.lda = 2;
    bad.A = {1, -1, 0, 0}; // x1 >= 1 and -x1 >= 0
    bad.B = {1, 0};
    bad.nact = 1;
    bad.run(fn_);
    EXPECT_EQ(bad.iercd, static_cast<double>(CorvDMC_Infeasible));
    EXPECT_EQ(bad.nact, 0.0);
    EXPECT_EQ(bad.sol[0], kSentinel);

    Call good;
    good.run(fn_);
    EXPECT_EQ(good.iercd, 0.0);
    EXPECT_NEAR(good.sol[1], 1.5, 1e-12);
}

} // namespace
