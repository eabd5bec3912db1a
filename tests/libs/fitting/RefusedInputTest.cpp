// Data sets and starts the library refuses: it reports failure as decided and changes nothing outside itself.
#include "Analytic.h"
#include "CorvToolsFixture.h"

#include <cmath>
#include <cstring>

using namespace corvane::fittest;
using corvane::fitdriver::DesignArray;
using corvane::fitdriver::Params;

namespace {

// Unchanged to the bit (a NaN start equals itself).
bool sameBits(const Params& a, const Params& b) { return std::memcmp(a.data(), b.data(), sizeof(a)) == 0; }

// Every entry point after the data set, with the arrays checked for changes after each call.
void expectDataInvalid(const corvane::fitdriver::CorvToolsApi& api, DesignArray& data) {
    const DesignArray before = data;
    Params p;
    for (int k = 0; k < 15; ++k)
        p[k] = 0.25 * k;
    const Params pBefore = p;
    double fit = 1.0, out = 0.0, reserved = 0.0, flag = 0.0;
    api.INITZAR(&fit);
    api.INITGUE(p.data(), &out, &reserved, &flag);
    EXPECT_EQ(out, 1.0);
    flag = 1.0;
    out = 0.0;
    api.INITGUE(p.data(), &out, &reserved, &flag);
    EXPECT_EQ(out, 1.0);
    for (double it : {1.0, 2.0, 3.0}) {
        double status = 0.0, done = 0.0;
        api.FITTING(p.data(), &status, &it, &done);
        EXPECT_EQ(status, 1.0);
        EXPECT_EQ(done, 1.0);
    }
    std::array<double, 4> out4{9, 9, 9, 9};
    double a = 9, b = 9;
    api.FINADEFI(p.data(), out4.data(), &a, &b);
    p[1] = p[2] = 1.0;
    Params shown = p;
    api.PLOTDATA(data.data(), p.data());
    EXPECT_TRUE(p == shown);
    p[1] = pBefore[1];
    p[2] = pBefore[2];
    EXPECT_TRUE(p == pBefore);
    EXPECT_TRUE(data.values == before.values);
    EXPECT_EQ(out4[0], 9.0);
    EXPECT_EQ(a, 9.0);
}

void setData(const corvane::fitdriver::CorvToolsApi& api, DesignArray& d, double n) {
    double spare = 3.0, lo[3], hi[3];
    for (int c = 1; c <= 3; ++c) {
        lo[c - 1] = hi[c - 1] = d.at(1, c);
        for (int r = 2; r <= std::min(d.rows, 5000); ++r) {
            lo[c - 1] = std::min(lo[c - 1], d.at(r, c));
            hi[c - 1] = std::max(hi[c - 1], d.at(r, c));
        }
    }
    api.SETDATA(d.data(), &n, &spare, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]);
}

} // namespace

TEST_F(CorvToolsTest, RefusedDataSetsLeaveTheLibraryDataInvalid) {
    const DesignArray good = stepTest({2, 2.0, 20.0, 0, 0, 3.0}, 200, 1.0, 20);
    struct Case {
        const char* name;
        double n;
        void (*spoil)(DesignArray&);
    } cases[] = {
        {"one row", 1.0, nullptr},
        {"6000 rows", 6000.0, nullptr},
        {"no rows", 0.0, nullptr},
        {"a count that is not a number", std::nan(""), nullptr},
        {"constant PV", 200.0,
         [](DesignArray& d) {
             for (int r = 1; r <= 200; ++r)
                 d.at(r, 3) = 7.0;
         }},
        {"constant CO", 200.0,
         [](DesignArray& d) {
             for (int r = 1; r <= 200; ++r)
                 d.at(r, 2) = 7.0;
         }},
        {"constant time", 200.0,
         [](DesignArray& d) {
             for (int r = 1; r <= 200; ++r)
                 d.at(r, 1) = 3.0;
         }},
        {"an infinite PV", 200.0, [](DesignArray& d) { d.at(50, 3) = HUGE_VAL; }},
        // Times that do not increase strictly: the last two equal, two in the middle equal, one going back.
        {"a repeated last time", 200.0, [](DesignArray& d) { d.at(200, 1) = d.at(199, 1); }},
        {"a repeated middle time", 200.0, [](DesignArray& d) { d.at(100, 1) = d.at(99, 1); }},
        {"a decreasing time", 200.0, [](DesignArray& d) { d.at(100, 1) = d.at(99, 1) - 0.5; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double code = 2.0;
        api.SETKMOD(&code);
        DesignArray d = good;
        setData(api, d, 200.0); // a valid set first: the refusal must not leave it in use
        if (c.spoil)
            c.spoil(d);
        setData(api, d, c.n);
        expectDataInvalid(api, d);
    }
    // The state lasts until the next data set that is accepted.
    DesignArray d = good;
    setData(api, d, 200.0);
    const auto r = corvane::fitdriver::runFitPair(api, d, 2);
    EXPECT_EQ(r.fit1.status, 1.0);
    EXPECT_EQ(r.fit1.done, 0.0);
    EXPECT_NEAR(r.params[r.params[2] == 2.0 ? 10 : 4], 2.0, 0.02); // the gain of the shown fit
}

TEST_F(CorvToolsTest, NothingIsFittedBeforeTheDataAndTheModelAreKnown) {
    DesignArray d = stepTest({1, 2.0, 20.0, 0, 0, 0}, 100, 1.0, 10);
    expectDataInvalid(api, d); // fresh library: no data, no model
    setData(api, d, 100.0);
    expectDataInvalid(api, d); // data but no model form yet
}

TEST_F(CorvToolsTest, UnusableStartsFailTheStepAndWriteNothing) {
    struct Case {
        const char* name;
        double T1; // normalised start
    } cases[] = {
        {"T1 = 1e-9 typed as a start", 1e-9},
        {"T1 = 1e-300 typed as a start", 1e-300},
        {"T1 not a number", std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignArray d = stepTest({1, 2.0, 20.0, 0, 0, 0}, 300, 1.0, 20);
        const DesignArray before = d;
        double code = 1.0, fit = 1.0, out = 5.0, reserved = 0.0, flag = 1.0;
        api.SETKMOD(&code);
        corvane::fitdriver::loadData(api, d);
        api.INITZAR(&fit);
        Params p{};
        p[0] = -1.0;
        p[4] = 0.5;
        p[5] = c.T1;
        api.INITGUE(p.data(), &out, &reserved, &flag);
        EXPECT_EQ(out, 5.0); // the user's values: Out is not written
        const Params start = p;
        for (double it = 1.0; it <= 5.0; ++it) {
            double status = 0.0, done = 0.0;
            api.FITTING(p.data(), &status, &it, &done);
            EXPECT_EQ(done, 1.0);
            EXPECT_EQ(status, 0.0);
            EXPECT_TRUE(sameBits(p, start));
        }
        EXPECT_TRUE(d.values == before.values);
    }
}

TEST_F(CorvToolsTest, TimesThatDoNotIncreaseFailTheStepAndLeaveTheCurves) {
    DesignArray d = stepTest({1, 2.0, 20.0, 0, 0, 0}, 300, 1.0, 20);
    d.at(100, 1) = d.at(99, 1); // a repeated time
    for (int r = 1; r <= d.rows; ++r)
        d.at(r, 4) = d.at(r, 5) = 3.0;
    const DesignArray before = d;
    double code = 1.0, fit = 1.0, out = 0.0, reserved = 0.0, flag = 1.0;
    api.SETKMOD(&code);
    corvane::fitdriver::loadData(api, d);
    api.INITZAR(&fit);
    Params p{};
    p[4] = 0.5;
    p[5] = 0.1;
    api.INITGUE(p.data(), &out, &reserved, &flag);
    double status = 0.0, it = 1.0, done = 0.0;
    api.FITTING(p.data(), &status, &it, &done);
    EXPECT_EQ(done, 1.0);
    // Computed guesses meet the same failure in their preliminary fits and report it.
    flag = 0.0;
    api.INITZAR(&fit);
    api.INITGUE(p.data(), &out, &reserved, &flag);
    EXPECT_EQ(out, 1.0);
    Params q{};
    q[1] = 2.0;
    q[4] = 2.0;
    q[5] = 20.0;
    q[10] = 2.0;
    q[11] = 20.0;
    const Params qBefore = q;
    api.PLOTDATA(d.data(), q.data());
    EXPECT_TRUE(q == qBefore);
    EXPECT_TRUE(d.values == before.values);
}
