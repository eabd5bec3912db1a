// The response routines on prepared data: sub-step rule, held samples, dead-time interpolation, derivatives and
// the symmetries of the forms.
#include "EngineHarness.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane::fittest;

namespace {

// A step test of 60 rows (step at row 10), prepared for fit 1 with the given code.
std::unique_ptr<FitEngine> prepared(int code) {
    const auto d = stepTest({1, 1.0, 5.0, 0, 0, 0}, 60, 1.0, 10);
    auto e = engineWith(d, code);
    initzar(*e, 1);
    return e;
}

// Responses at every prepared sample for the parameters (K, T1, T2, lead, dead time) of the present code.
std::vector<double> responses(FitEngine& e, std::array<double, 5> p) {
    const int c = e.st.ModelCode;
    for (int s = 1; s <= 5; ++s)
        e.st.ParamTable(s, c) = p[s - 1];
    std::vector<double> y;
    for (int i = 1; i <= e.st.DataCount; ++i) {
        EXPECT_TRUE(e.ApplySubStepRule(i, e.st.ParamTable));
        y.push_back(e.ModelResponse(i, e.st.ParamTable));
    }
    return y;
}

} // namespace

TEST(FitModelForms, SubStepRule) {
    auto e = prepared(1);
    const double h = e->st.DataT(3) - e->st.DataT(2); // 1/59
    struct Case {
        double T1;
        int subSteps;
    } cases[] = {
        {3.0 * h, 2},       // r/3 = h: two sub-steps
        {30.0 * h, 2},      // long time constant: still two
        {3.0 * h / 2.5, 2}, // h = 2.5 r/3: two sub-steps of h/2
        {3.0 * h / 3.5, 3}, // h = 3.5 r/3: three
        {1e-9, 1000},       // a vanishing time constant is held to 1000 sub-steps
        {0.0, 1000},
    };
    for (const auto& c : cases) {
        e->st.ParamTable(2, 1) = c.T1;
        ASSERT_TRUE(e->ApplySubStepRule(5, e->st.ParamTable)) << c.T1;
        EXPECT_EQ(e->st.SubSteps, c.subSteps) << c.T1;
        EXPECT_NEAR(e->st.StepSize * e->st.SubSteps, h, 1e-15) << c.T1;
    }
    e->st.ParamTable(2, 1) = std::nan("");
    EXPECT_FALSE(e->ApplySubStepRule(5, e->st.ParamTable));
    // The smaller of T1 and T2 for codes 5..8.
    auto e5 = prepared(5);
    e5->st.ParamTable(2, 5) = 30.0 * h;
    e5->st.ParamTable(3, 5) = 3.0 * h / 3.5;
    ASSERT_TRUE(e5->ApplySubStepRule(5, e5->st.ParamTable));
    EXPECT_EQ(e5->st.SubSteps, 3);
    // Times that do not increase cannot be integrated.
    e->st.DataT(5) = e->st.DataT(4);
    e->st.ParamTable(2, 1) = 0.1;
    EXPECT_FALSE(e->ApplySubStepRule(5, e->st.ParamTable));
}

TEST(FitModelForms, FirstSamplesRestAndTheDeadTimeReadsBetweenSamples) {
    auto e = prepared(2);
    const double y0 = e->st.InitialPV;
    const auto y = responses(*e, {1.0, 0.1, 0, 0, 2.4});
    const auto& t0 = e->resp.Tracks[0];
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(y[i - 1], y0) << i; // samples 1..3 held, sample 4 reads elements 1 and 2, both y0
    for (int i = 5; i <= e->st.DataCount; ++i)
        EXPECT_DOUBLE_EQ(y[i - 1], t0(i - 3) + (t0(i - 2) - t0(i - 3)) * (1.0 - 0.4)) << i;
    // Held samples have zero derivatives.
    e->ApplySubStepRule(3, e->st.ParamTable);
    e->ModelResponse(1, e->st.ParamTable);
    e->ModelResponse(2, e->st.ParamTable);
    e->ModelResponse(3, e->st.ParamTable);
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(e->resp.Derivs(s), 0.0) << s;
}

TEST(FitModelForms, SymmetriesOfTheForms) {
    // Dead time 0 for an even code is the odd code before it.
    {
        auto e1 = prepared(1), e2 = prepared(2);
        EXPECT_EQ(responses(*e1, {1.3, 0.08, 0, 0, 0}), responses(*e2, {1.3, 0.08, 0, 0, 0}));
    }
    // A negative dead time reads no future samples: it acts as none.
    {
        auto e1 = prepared(1), e2 = prepared(2);
        EXPECT_EQ(responses(*e1, {1.3, 0.08, 0, 0, 0}), responses(*e2, {1.3, 0.08, 0, 0, -2.5}));
    }
    // Codes 11 and 12 act through K / T1 only.
    {
        auto a = prepared(11), b = prepared(11);
        const auto ya = responses(*a, {0.5, 0.2, 0, 0, 0}), yb = responses(*b, {1.0, 0.4, 0, 0, 0});
        for (size_t i = 0; i < ya.size(); ++i)
            EXPECT_NEAR(ya[i], yb[i], 1e-12) << i;
    }
    // Codes 5 and 6: T1 and T2 exchanged give the same response.
    {
        auto a = prepared(6), b = prepared(6);
        const auto ya = responses(*a, {0.7, 0.2, 0.05, 0, 1.5}), yb = responses(*b, {0.7, 0.05, 0.2, 0, 1.5});
        for (size_t i = 0; i < ya.size(); ++i)
            EXPECT_NEAR(ya[i], yb[i], 1e-12) << i;
    }
}

TEST(FitModelForms, PerturbationStepsAndDerivatives) {
    auto e = prepared(1);
    responses(*e, {0.0, 0.1, 0, 0, 0});
    EXPECT_EQ(e->resp.PerturbSteps(1), 1e-10); // gain 0
    responses(*e, {1.0, 0.1, 0, 0, 0});
    EXPECT_EQ(e->resp.PerturbSteps(1), 1e-6); // gain 1
    // The gain derivative of a first-order response is the response's deviation divided by K.
    const auto y = responses(*e, {2.0, 0.1, 0, 0, 0});
    const double dK = e->resp.Derivs(1);
    EXPECT_NEAR(dK, (y.back() - e->st.InitialPV) / 2.0, 1e-6);
}

// The gain search's error sum is the sum, sample by sample, of the squared errors of ModelResponse (a response
// above 1e10 counting as 1e10), at the sub-steps the caller set; for a response that diverges to the cap
// part-way too.
TEST(FitModelForms, ErrorSumIsTheSampleBySampleSum) {
    struct Case {
        double K, T1;
    } const cases[] = {{1.0, 0.1}, {-3.0, 0.02}, {1.0, -0.005}, {2e12, 0.05}};
    for (const auto& c : cases) {
        auto e = prepared(1);
        auto& P = e->st.ParamTable;
        P(1, 1) = c.K;
        P(2, 1) = c.T1;
        e->st.SubSteps = 2;
        e->st.StepSize = e->st.SampleScale / 2.0;
        double expected = 0.0;
        bool capped = false;
        for (int i = 1; i <= e->st.DataCount; ++i) {
            double y = e->ModelResponse(i, P);
            capped = capped || std::fabs(y) > 1e50;
            if (std::fabs(y) > 1e10)
                y = 1e10;
            const double r = y - e->st.DataPV(i);
            expected += r * r;
        }
        EXPECT_EQ(capped, c.T1 < 0.0) << c.K << " " << c.T1;
        EXPECT_EQ(e->ModelErrorSum(), expected) << c.K << " " << c.T1;
    }
}

// Gain searches run side by side take the same steps as each run alone, where the responses of one diverge to
// the cap while the others go on.
TEST(FitModelForms, GainSearchesSideBySideAsAlone) {
    const double T1s[3] = {0.1, -0.005, 0.02};
    const auto searching = [](FitEngine& e) {
        e.st.SubSteps = 2;
        e.st.StepSize = e.st.SampleScale / 2.0;
        e.st.GainBracket(1) = -15.0;
        e.st.GainBracket(2) = -11.0;
        e.st.GainBracket(3) = 15.0;
    };
    auto together = prepared(1);
    searching(*together);
    together->RunGainSearches(3, T1s);
    ASSERT_EQ(together->guess.Searches.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        auto alone = prepared(1);
        searching(*alone);
        alone->RunGainSearches(1, &T1s[k]);
        ASSERT_EQ(alone->guess.Searches.size(), 1u);
        const auto& a = alone->guess.Searches[0];
        const auto& b = together->guess.Searches[static_cast<std::size_t>(k)];
        EXPECT_EQ(a.result, b.result) << k;
        ASSERT_EQ(a.evaluations.size(), b.evaluations.size()) << k;
        for (std::size_t j = 0; j < a.evaluations.size(); ++j) {
            EXPECT_EQ(a.evaluations[j].q.K, b.evaluations[j].q.K) << k << " " << j;
            EXPECT_EQ(a.evaluations[j].last, b.evaluations[j].last) << k << " " << j;
        }
    }
}
