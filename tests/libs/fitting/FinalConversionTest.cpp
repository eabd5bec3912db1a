// The decision between the two fits, the conversion to engineering units and the model curves.
#include "CorvToolsFixture.h"
#include "EngineHarness.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane::fittest;
using corvane::fitdriver::DesignArray;
using corvane::fitdriver::Params;

namespace {

// An engine after fit 2 of the code on a first-order step test (300 rows, interval 1), with the error of fit 2
// that the last fit left.
std::unique_ptr<FitEngine> afterFitTwo(int code, double chiSqFit2) {
    const auto d = stepTest({1, 2.0, 20.0, 0, 0, 0}, 300, 1.0, 20);
    auto e = engineWith(d, code);
    initzar(*e, 1);
    initzar(*e, 2);
    e->st.ChiSq = chiSqFit2;
    return e;
}

// Error of fit 1 (elements 5..9) on the prepared data, summed as the decision sums it.
double errorOfFitOne(FitEngine& e, const Params& p) {
    const int c = e.st.ModelCode;
    for (int s = 1; s <= 5; ++s)
        e.st.ParamTable(s, c) = p[s + 3];
    double sum = 0.0;
    for (int k = 1; k <= e.st.DataCount; ++k) {
        e.ApplySubStepRule(k, e.st.ParamTable);
        const double r = e.st.DataPV(k) - e.ModelResponse(k, e.st.ParamTable);
        sum += r * r;
    }
    return sum;
}

} // namespace

TEST(FitCompareFits, OneOrTwoMinima) {
    enum ErrorOfFitTwo { Equal, HalfAgainAsLarge, Zero, Huge };
    struct Case {
        const char* name;
        int code;
        double T1a, T2a, T1b, T2b;
        ErrorOfFitTwo s2;
        int failed;
        int minima, shown;
    } cases[] = {
        {"first order, T1 0.500 and 0.504", 1, 0.5, 0, 0.504, 0, Equal, 0, 1, 1},
        {"first order, T1 0.500 and 0.506: equal errors", 1, 0.5, 0, 0.506, 0, Equal, 0, 2, 2},
        {"first order, 0.500 and 0.506: fit 2 worse", 1, 0.5, 0, 0.506, 0, HalfAgainAsLarge, 0, 2, 1},
        {"fit 2 error below half of fit 1's", 1, 0.5, 0, 0.7, 0, Zero, 0, 1, 2},
        {"fit 1 error below a fifth of fit 2's (code 5)", 5, 0.5, 0.2, 0.7, 0.3, Huge, 0, 1, 1},
        {"second order, same pair", 5, 0.2, 0.6, 0.201, 0.6, Equal, 0, 1, 1},
        {"second order, exchanged pair", 5, 0.2, 0.6, 0.6, 0.2, Equal, 0, 1, 1},
        {"second order, different", 5, 0.2, 0.6, 0.3, 0.5, Equal, 0, 2, 2},
        {"a failed fit: one minimum, fit 1", 1, 0.5, 0, 0.9, 0, Zero, 1, 1, 1},
        {"fit 1's T1 at the upper bound", 1, 3.0, 0, 0.9, 0, Equal, 0, 1, 2},
        {"fit 2's T1 at the lower bound", 1, 0.5, 0, 1e-6, 0, Equal, 0, 1, 1},
        {"fit 1's T2 at 2.9", 5, 0.5, 2.9000000953674316, 0.7, 0.3, Equal, 0, 1, 2},
        {"fit 2's T2 at the lower bound", 5, 0.5, 0.2, 0.7, 1e-6, Equal, 0, 1, 1},
        {"two at a bound", 5, 3.0, 0.2, 0.7, 1e-6, Equal, 0, 2, 2},
        {"underdamped, both damping ratios 0", 9, 0.4, 0.0, 0.401, 0.0, Equal, 0, 1, 1},
        {"underdamped, damping 0 and 0.3", 9, 0.4, 0.0, 0.401, 0.3, Equal, 0, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = afterFitTwo(c.code, 0.0);
        Params p{};
        p[4] = 0.5;
        p[5] = c.T1a;
        p[6] = c.T2a;
        p[10] = 0.5;
        p[11] = c.T1b;
        p[12] = c.T2b;
        const double s1 = errorOfFitOne(*e, p);
        ASSERT_GT(s1, 0.0);
        e->st.ChiSq = c.s2 == Equal ? s1 : c.s2 == HalfAgainAsLarge ? 1.5 * s1 : c.s2 == Zero ? 0.0 : 1e6 * s1;
        e->st.FitFailed = c.failed;
        e->CompareFits(p.data());
        EXPECT_EQ(p[1], c.minima);
        EXPECT_EQ(p[2], c.shown);
    }
}

TEST(FitFinalConversion, ToEngineeringUnits) {
    // Times 100..399 (TMax 399; the fit ran from TMin 0 with times divided by 399), CO range 10, PV range about
    // 40 (a first-order step response of gain 4).
    auto d = stepTest({2, 4.0, 20.0, 0, 0, 0}, 300, 1.0, 20, 50.0, 60.0, 100.0, 100.0);
    auto e = engineWith(d, 10);
    initzar(*e, 1);
    const double span = 399.0, interval = e->st.DataT(2) - e->st.DataT(1);
    ASSERT_DOUBLE_EQ(interval * span, 1.0);
    Params p{};
    // Fit 1: K, period, damping, lead, dead time 2.5 samples; fit 2 with dead times at the floor.
    const double fit1[5] = {0.25, 0.1, 0.3, 0.02, 2.5};
    const double fit2[5] = {0.5, 0.2, 0.7, 0.0, 1e-5};
    for (int s = 0; s < 5; ++s) {
        p[4 + s] = fit1[s];
        p[10 + s] = fit2[s];
    }
    std::array<double, 4> out4{};
    double a = 0, b = 0;
    const int count = e->st.DataCount;
    e->FINADEFI(p.data(), out4.data(), &a, &b);
    const double gainScale = (d.at(300, 3) - 100.0) / 10.0;
    EXPECT_DOUBLE_EQ(p[4], 0.25 * gainScale);
    EXPECT_DOUBLE_EQ(p[5], 0.1 * span);
    EXPECT_EQ(p[6], 0.3); // damping ratio: no unit
    EXPECT_DOUBLE_EQ(p[7], 0.02 * span);
    EXPECT_DOUBLE_EQ(p[8], 2.5); // samples x interval
    EXPECT_EQ(p[14], 0.0);       // 1e-5 samples is taken as none
    EXPECT_EQ(out4[0], e->st.DataT(2));
    EXPECT_EQ(out4[1], 0.0);
    EXPECT_EQ(out4[2], 399.0);
    EXPECT_EQ(out4[3], 0.0);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, e->st.DataT(2));
    EXPECT_EQ(e->st.DataCount, count - 1);
    // A dead time just above the floor is converted; a second call does not take another row away.
    p[14] = 1.5e-5;
    e->FINADEFI(p.data(), out4.data(), &a, &b);
    EXPECT_DOUBLE_EQ(p[14], 1.5e-5);
    EXPECT_EQ(e->st.DataCount, count - 1);
}

TEST_F(CorvToolsTest, ModelCurvesFillTheColumnsOfTheFitsShown) {
    auto base = stepTest({2, 2.0, 20.0, 0, 0, 3.0}, 200, 1.0, 20);
    for (int r = 1; r <= base.rows; ++r) {
        base.at(r, 4) = -1.0; // marks: a column not written keeps them
        base.at(r, 5) = -2.0;
    }
    struct Case {
        const char* name;
        double minima, shown;
        bool column4, column5;
    } cases[] = {
        {"two minima", 2, 2, true, true},
        {"one minimum, fit 1 shown", 1, 1, true, false},
        {"one minimum, fit 2 shown", 1, 2, false, true},
        {"no valid choice", 3, 1, false, false},
        {"shown neither", 1, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignArray d = base;
        double code = 2;
        api.SETKMOD(&code);
        corvane::fitdriver::loadData(api, d);
        Params p{};
        p[1] = c.minima;
        p[2] = c.shown;
        p[3] = p[9] = -5.0;
        const double fit1[5] = {2.0, 20.0, 0, 0, 3.0}, fit2[5] = {1.0, 10.0, 0, 0, 0.0};
        for (int s = 0; s < 5; ++s) {
            p[4 + s] = fit1[s];
            p[10 + s] = fit2[s];
        }
        api.PLOTDATA(d.data(), p.data());
        EXPECT_EQ(p[3] != -5.0, c.column4);
        EXPECT_EQ(p[9] != -5.0, c.column5);
        double sse4 = 0.0, sse5 = 0.0;
        for (int r = 1; r <= d.rows; ++r) {
            EXPECT_EQ(d.at(r, 4) != -1.0 || r == 1, c.column4 || r == 1) << r;
            EXPECT_EQ(d.at(r, 5) != -2.0, c.column5) << r;
            sse4 += (d.at(r, 4) - d.at(r, 3)) * (d.at(r, 4) - d.at(r, 3));
            sse5 += (d.at(r, 5) - d.at(r, 3)) * (d.at(r, 5) - d.at(r, 3));
            for (int col = 1; col <= 3; ++col)
                EXPECT_EQ(d.at(r, col), base.at(r, col));
        }
        if (c.column4) {
            EXPECT_NEAR(p[3], sse4, 1e-9 * sse4);
        }
        if (c.column5) {
            EXPECT_NEAR(p[9], sse5, 1e-9 * sse5);
        }
        // Rows past the data are never written.
        EXPECT_EQ(d.at(d.rows + 1, 4), 0.0);
        EXPECT_EQ(d.at(d.rows + 1, 5), 0.0);
    }
}

// Typed-in parameters can ask for far more sub-steps than the cap allows: a lag of 0.004 on samples of 10 wants
// 7500 per sample and gets 1000 of 0.01, 2.5 times the lag. The curve must still follow its input: the step of the
// CO from 50 to 60 with gain 2 takes the PV from 100 to 120, and a lag this short against samples of 10 makes the
// curve reach 120 within the sample after the step (the exact first-order response differs from 120 by
// 20 e^(-10 / 0.004) then). The error is the finite sum over the rows.
TEST_F(CorvToolsTest, ModelCurveStaysBoundedWhenTheSubStepCapBinds) {
    struct Case {
        const char* name;
        int code;
        double T1, T2;
    } cases[] = {
        {"first order", 1, 0.004, 0.0},
        {"first order with dead time", 2, 0.004, 0.0},
        {"two lags, one fast", 5, 20.0, 0.004},
        {"two fast lags", 5, 0.004, 0.002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignArray d = stepTest({1, 2.0, 0.004, 0, 0, 0}, 40, 10.0, 5); // rows 1..40, t = 0, 10, ...
        double code = c.code;
        api.SETKMOD(&code);
        corvane::fitdriver::loadData(api, d);
        Params p{};
        p[1] = 1;                                           // one minimum
        p[2] = 1;                                           // fit 1 shown
        const double fit1[5] = {2.0, c.T1, c.T2, 0.0, 0.0}; // K, T1, T2, lead, dead time
        for (int s = 0; s < 5; ++s)
            p[4 + s] = fit1[s];
        api.PLOTDATA(d.data(), p.data());
        double sse = 0.0;
        for (int r = 1; r <= d.rows; ++r) {
            const double y = d.at(r, 4);
            ASSERT_GE(y, 100.0 - 1e-9) << r;
            ASSERT_LE(y, 120.0 + 1e-9) << r;
            sse += (y - d.at(r, 3)) * (y - d.at(r, 3));
        }
        EXPECT_TRUE(std::isfinite(p[3]));
        EXPECT_NEAR(p[3], sse, 1e-9 * (1.0 + sse));
        if (c.T1 < 1.0) {
            EXPECT_NEAR(d.at(d.rows, 4), 120.0, 1e-6); // settled long before the last row
        }
    }
}
