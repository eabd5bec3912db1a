// The preliminary fits of the initial guesses run side by side (the ranking's first-order fits, the span
// trials of the second-order forms) give what the fits run one after another give, bit for bit: every result
// of the two-start fit, and the state that the library keeps for the fits after it. Two engines run the same
// calls, one with the fits side by side and one without.
#include "Analytic.h"
#include "EngineHarness.h"
#include "FitDriver.h"
#include "FitEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

using corvane::fitdriver::CorvToolsApi;
using corvane::fitdriver::DesignArray;
using corvane::fitdriver::PairOutcome;
using corvane::fitdriver::runFitPair;
using corvane::fitting::FitEngine;
using namespace corvane::fittest;

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <typename R> bool sameRecord(const R& a, const R& b) {
    return std::memcmp(a.data(), b.data(), sizeof(*a.data()) * R::size) == 0;
}

void expectSameOutcome(const PairOutcome& a, const PairOutcome& b, const DesignArray& da, const DesignArray& db) {
    for (std::size_t k = 0; k < a.params.size(); ++k)
        EXPECT_TRUE(sameBits(a.params[k], b.params[k])) << "FitParams " << k + 1;
    for (std::size_t k = 0; k < a.out4.size(); ++k)
        EXPECT_TRUE(sameBits(a.out4[k], b.out4[k])) << "Out4 " << k + 1;
    EXPECT_TRUE(sameBits(a.a, b.a));
    EXPECT_TRUE(sameBits(a.b, b.b));
    EXPECT_TRUE(sameBits(a.guessOut1, b.guessOut1));
    EXPECT_TRUE(sameBits(a.guessOut2, b.guessOut2));
    EXPECT_EQ(a.fit1.calls, b.fit1.calls);
    EXPECT_EQ(a.fit2.calls, b.fit2.calls);
    EXPECT_TRUE(sameBits(a.fit1.status, b.fit1.status));
    EXPECT_TRUE(sameBits(a.fit2.status, b.fit2.status));
    EXPECT_TRUE(sameBits(a.fit1.done, b.fit1.done));
    EXPECT_TRUE(sameBits(a.fit2.done, b.fit2.done));
    for (int row = 1; row <= da.rows; ++row) {
        EXPECT_TRUE(sameBits(da.at(row, 4), db.at(row, 4))) << "curve 1, row " << row;
        EXPECT_TRUE(sameBits(da.at(row, 5), db.at(row, 5))) << "curve 2, row " << row;
    }
}

// What the engines keep for the fits that follow: parameters, matrices, damping, the convergence test's memory.
void expectSameState(const FitEngine& a, const FitEngine& b) {
    EXPECT_TRUE(sameRecord(a.st.ParamTable, b.st.ParamTable));
    EXPECT_TRUE(sameRecord(a.st.Alpha, b.st.Alpha));
    EXPECT_TRUE(sameRecord(a.st.Beta, b.st.Beta));
    EXPECT_TRUE(sameRecord(a.lm.TrialTable, b.lm.TrialTable));
    EXPECT_TRUE(sameBits(a.st.Lambda, b.st.Lambda));
    EXPECT_TRUE(sameBits(a.st.ChiSq, b.st.ChiSq));
    EXPECT_EQ(a.st.FitFailed, b.st.FitFailed);
    const double pa[6] = {a.lm.PrevChiSq, a.lm.PrevK, a.lm.PrevT1, a.lm.PrevX, a.lm.PrevL, a.lm.PrevD};
    const double pb[6] = {b.lm.PrevChiSq, b.lm.PrevK, b.lm.PrevT1, b.lm.PrevX, b.lm.PrevL, b.lm.PrevD};
    EXPECT_EQ(std::memcmp(pa, pb, sizeof pa), 0);
}

struct Case {
    const char* name;
    ModelSpec truth;
    int fitCode;
    int rows;
    int stepAt;
    double noiseAmplitude;
};

} // namespace

TEST(SideBySideFits, GiveTheResultsOfTheFitsRunOneAfterAnother) {
    const Case cases[] = {
        {"first order", {1, 2.0, 20.0, 0, 0, 0}, 1, 300, 20, 0.0},
        {"FOPDT", {2, 2.0, 20.0, 0, 0, 3.4}, 2, 300, 20, 0.0},
        {"second order", {5, 1.5, 30.0, 10.0, 0, 0}, 5, 300, 20, 0.0},
        {"SOPDT", {6, 2.0, 18.0, 6.0, 0, 3.4}, 6, 600, 60, 0.0},
        {"SOPDT, noisy", {6, 1.5, 30.0, 10.0, 0, 4.3}, 6, 400, 20, 1.5},
        {"lead-lag with dead time", {8, 1.5, 40.0, 15.0, 5.0, 3.7}, 8, 300, 20, 0.0},
        // Degenerate: flat data, a single step at the last sample, noise only, a lag far below the sample
        // interval, time constants far beyond the record, a dead time of most of the record.
        {"flat", {6, 0.0, 20.0, 5.0, 0, 3.4}, 6, 200, 20, 0.0},
        {"step at the last sample", {6, 1.5, 20.0, 5.0, 0, 2.0}, 6, 100, 98, 0.0},
        {"noise only", {2, 0.0, 20.0, 0, 0, 0}, 2, 300, 20, 1.0},
        {"noise only, second order", {6, 0.0, 20.0, 5.0, 0, 0}, 6, 300, 20, 1.0},
        {"tiny lag", {2, 2.0, 0.004, 0, 0, 0}, 2, 200, 20, 0.0},
        {"tiny lags, second order", {6, 2.0, 0.004, 0.002, 0, 0}, 5, 200, 20, 0.0},
        {"huge lags", {6, 2.0, 50000.0, 20000.0, 0, 1.0}, 6, 300, 20, 0.0},
        {"dead time of most of the record", {6, 1.5, 3.0, 1.0, 0, 150.0}, 6, 200, 5, 0.0},
    };
    auto plain = std::make_unique<FitEngine>();
    auto side = std::make_unique<FitEngine>();
    plain->sideBySide = false;
    ASSERT_TRUE(side->sideBySide);
    // One pair of engines for all cases: each fit also starts from what the fits before it left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = c.noiseAmplitude > 0.0 ? uniformNoise(c.rows, c.noiseAmplitude) : std::vector<double>{};
        DesignArray da = stepTest(c.truth, c.rows, 1.0, c.stepAt, 50.0, 60.0, 100.0, 0.0, e);
        DesignArray db = da;
        drivenEngine = plain.get();
        const PairOutcome a = runFitPair(kEngineApi, da, c.fitCode);
        drivenEngine = side.get();
        const PairOutcome b = runFitPair(kEngineApi, db, c.fitCode);
        expectSameOutcome(a, b, da, db);
        expectSameState(*plain, *side);
    }
}
