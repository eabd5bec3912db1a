// The discrete sampled-data law: a difference equation in the present and past errors and the past outputs.
#include "ControllerFixture.h"

using namespace corvane;
using corvane::test::ControllerTest;
using corvane::test::pidRecord;
using corvane::test::sample;
using corvane::test::startFromManual;

namespace {

constexpr double kTol = 1e-12; // hand-computed sums of a few products

ControllerArray sampledRecord(std::initializer_list<double> a, std::initializer_list<double> b) {
    ControllerArray r = pidRecord({});
    cell(r, CA::ControllerType) = CA::SampledData;
    int k = 0;
    for (double v : a)
        cell(r, CA::errorCoefficient(k++)) = v;
    k = 0;
    for (double v : b)
        cell(r, CA::outputCoefficient(k++)) = v;
    return r;
}

} // namespace

TEST_F(ControllerTest, SampledDataReproducesTheDifferenceEquation) {
    // a = 1.5, -1, 0.25; b = (7), 0.5, 0.3; started from u = 10 and e = 0 (b0 = 7 must have no effect).
    // u1 = 1.5 x 1 + 0.5 x 10 + 0.3 x 10 = 9.5
    // u2 = 1.5 x 2 - 1 x 1 + 0.5 x 9.5 + 0.3 x 10 = 9.75
    // u3 = 1.5 x -1 - 1 x 2 + 0.25 x 1 + 0.5 x 9.75 + 0.3 x 9.5 = 4.475
    Controller& c = Controller1();
    startFromManual(c, sampledRecord({1.5, -1.0, 0.25}, {7.0, 0.5, 0.3}), 0.0, 0.0, 10.0);
    EXPECT_NEAR(sample(c, 1.0, 0.0, 10.0), 9.5, kTol);
    EXPECT_NEAR(sample(c, 2.0, 0.0, 10.0), 9.75, kTol);
    EXPECT_NEAR(sample(c, -1.0, 0.0, 10.0), 4.475, kTol);
    EXPECT_EQ(c.modelStatus(), ModelStatus::NotUsed);
}

TEST_F(ControllerTest, SampledDataProportionalOnlyIsClamped) {
    Controller& c = Controller1();
    startFromManual(c, sampledRecord({1.0}, {}), 0.0, 0.0, 10.0);
    EXPECT_EQ(sample(c, 30.0, 10.0, 0.0), 20.0);
    EXPECT_EQ(sample(c, 200.0, 0.0, 0.0), 100.0);
    EXPECT_EQ(sample(c, -5.0, 0.0, 0.0), 0.0);
}

TEST_F(ControllerTest, SampledDataPiInVelocityFormStopsAtTheLimitWithoutWindup) {
    // Kc 2, Ti 10, T 1: a0 = 2.2, a1 = -2, b1 = 1. Started with e = 1 and CO 50, a constant error adds
    // Kc e / Ti = 0.2 per sample until COMax 51.
    Controller& c = Controller1();
    startFromManual(c, sampledRecord({2.2, -2.0}, {0.0, 1.0}), 1.0, 0.0, 50.0);
    double CO = 50.0;
    for (int n = 1; n <= 5; ++n) {
        CO = sample(c, 1.0, 0.0, CO, 0.0, 1.0, 1.0, 0.0, 51.0);
        EXPECT_NEAR(CO, 50.0 + 0.2 * n, 1e-9) << n;
    }
    EXPECT_EQ(sample(c, 1.0, 0.0, CO, 0.0, 1.0, 1.0, 0.0, 51.0), 51.0);
    // The error reverses: the output leaves the limit at the next sample, 2.2 x -1 - 2 x 1 + 51.
    EXPECT_NEAR(sample(c, -1.0, 0.0, CO, 0.0, 1.0, 1.0, 0.0, 51.0), 46.8, 1e-9);
}

TEST_F(ControllerTest, SampledDataStartsAtThePresentOutput) {
    Controller& c = Controller1();
    startFromManual(c, sampledRecord({3.0, -1.0, 0.5}, {0.0, 1.0}), 20.0, 20.0, 37.0);
    EXPECT_NEAR(sample(c, 20.0, 20.0, 0.0), 37.0, kTol);
}
