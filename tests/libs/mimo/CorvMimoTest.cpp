// The two-by-two library called through a private copy of its built file, as the program calls it.
#include "MimoFixture.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace mimotest;

namespace {

// Channel 1 (CO1 to PV1) as a first-order lag K / (T1 s + 1); every other channel stays at rest.
Model firstOrder(double K, double T1) {
    Model m;
    m.all(RowGain, 1, K);
    m.all(RowT1, 1, T1);
    return m;
}

} // namespace

TEST(MimoModelInOut, GetAfterSetReturnsExactlyTheKeptCells) {
    Mimo lib;
    ASSERT_TRUE(lib.ready()) << lib.lib->error().toStdString();

    // Before any model arrives the kept cells are zeros.
    std::array<double, 400> before;
    before.fill(-7);
    lib.getmimo(before.data());

    Model m;
    for (std::size_t i = 0; i < m.cells.size(); ++i)
        m.cells[i] = 0.25 * static_cast<double>(i) + 1.0 / 3.0; // every cell distinct and not a round number
    lib.setModel(m);
    std::array<double, 400> out;
    out.fill(-999.5);
    lib.getmimo(out.data());

    for (int row = 1; row <= 50; ++row)
        for (int col = 1; col <= 8; ++col) {
            const bool used =
                (row == 1 && col <= 6) || (row >= 2 && row <= 13 && col <= 3) || (row >= 15 && row <= 42 && col <= 6);
            const auto i = static_cast<std::size_t>((row - 1) + 50 * (col - 1));
            SCOPED_TRACE(testing::Message() << "cell (" << row << ", " << col << ")");
            EXPECT_EQ(out[i], used ? m.cells[i] : -999.5);
            EXPECT_EQ(before[i], used ? 0.0 : -7.0);
        }
}

TEST(MimoModelInOut, ACellThatIsNoNumberIsKeptAsZero) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m = firstOrder(2, 10);
    m.at(RowGain, 1) = std::nan("");
    m.at(RowT1 + 9, 1) = INFINITY;
    lib.setModel(m);
    std::array<double, 400> out{};
    lib.getmimo(out.data());
    EXPECT_EQ(out[(RowGain - 1)], 0.0);
    EXPECT_EQ(out[(RowT1 + 9 - 1)], 0.0);
    EXPECT_EQ(out[(RowT1 - 1)], 10.0);
}

TEST(MimoFrame, TimeAtOrBelowZeroInitialisesAndAboveZeroSteps) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m = firstOrder(2, 10);
    m.range(1, 2, 20, 80, 40);  // CO1
    m.range(2, 2, 10, 200, 60); // CO2
    m.range(1, 1, 0, 100, 30);  // PV1
    m.range(2, 1, 0, 100, 70);  // PV2
    m.range(1, 3, 0, 100, 5);   // D1
    m.range(2, 3, 0, 100, 6);   // D2
    lib.setModel(m);

    for (double t : {0.0, -3.0}) {
        auto& ps = lib.ps;
        ps.fill(123.0);
        ps[NoiseSpan1] = ps[NoiseSpan2] = 0;
        ps[IntegrationStep] = 0.5;
        ps[SampleTime] = 2;
        ps[SimTime] = t;
        for (int e : {15, 16, 17, 18})
            ps[e] = 1000 + e;
        lib.step();
        SCOPED_TRACE(t);
        EXPECT_EQ(ps[SimTime], 0.5);
        EXPECT_EQ(ps[SampleTime], 2.0);
        EXPECT_EQ(ps[IntegrationStep], 0.5);
        EXPECT_EQ(ps[CO1], 40.0);
        EXPECT_EQ(ps[Valve1], 40.0);
        EXPECT_EQ(ps[CO2], 60.0);
        EXPECT_EQ(ps[Valve2], 60.0);
        EXPECT_EQ(ps[PV1], 30.0);
        EXPECT_EQ(ps[PV2], 70.0);
        EXPECT_EQ(ps[SetPoint1], 30.0);
        EXPECT_EQ(ps[SetPoint2], 70.0);
        EXPECT_EQ(ps[D1], 5.0);
        EXPECT_EQ(ps[D2], 6.0);
        EXPECT_EQ(ps[Out11], 30.0);
        EXPECT_EQ(ps[Out22], 70.0);
        EXPECT_EQ(ps[D1Output], 30.0);
        EXPECT_EQ(ps[D2Output], 70.0);
        EXPECT_EQ(ps[CO1Min], 20.0);
        EXPECT_EQ(ps[CO1Max], 80.0);
        EXPECT_EQ(ps[CO2Min], 10.0);
        EXPECT_EQ(ps[CO2Max], 200.0);
        for (int e : {15, 16, 17, 18})
            EXPECT_EQ(ps[e], 1000 + e);
        // Elements the library never touches.
        for (int e : {0, 1, 7, 22, 23, 24, 25, 26, 27, 28, 42, 43, 44, 45, 46, 47, 50, 60, 69})
            EXPECT_EQ(ps[e], 123.0) << e;
    }

    // Time 0.5 Dt steps: the CO1 step starts moving PV1 and the clock advances.
    auto& ps = lib.ps;
    ps[SimTime] = 0.25;
    ps[CO1] = 41;
    ps[CO1Min] = ps[CO1Max] = ps[CO2Min] = ps[CO2Max] = -1; // whatever the caller put there
    lib.step();
    EXPECT_EQ(ps[SimTime], 0.75);
    EXPECT_NEAR(ps[PV1], 30.0 + 2.0 * 1.0 * 0.5 / 10.0, 1e-12); // K du Dt / T1, hand-computed
    EXPECT_EQ(ps[Valve1], ps[CO1]);
    EXPECT_EQ(ps[Valve2], ps[CO2]);
    EXPECT_EQ(ps[CO1Min], 20.0);
    EXPECT_EQ(ps[CO1Max], 80.0);
    EXPECT_EQ(ps[CO2Min], 10.0);
    EXPECT_EQ(ps[CO2Max], 200.0);
    EXPECT_EQ(ps[Gain11], 2.0);
}

TEST(MimoFrame, AStepOfZeroOrLessIsTakenAsOne) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m = firstOrder(2, 10);
    m.all(RowDeadTime, 1, 2);
    lib.setModel(m);
    lib.ps[IntegrationStep] = 0;
    lib.initialise();
    EXPECT_EQ(lib.ps[SimTime], 1.0);
    EXPECT_EQ(lib.ps[IntegrationStep], 0.0); // handed back as it came
    lib.ps[IntegrationStep] = -2;
    lib.ps[CO1] = 51;
    std::vector<double> pv;
    for (int k = 0; k < 3; ++k) {
        lib.step();
        pv.push_back(lib.ps[PV1]);
    }
    EXPECT_EQ(lib.ps[SimTime], 4.0);
    // A dead time of 2 at Dt 1: two steps at rest, then the first-order move of 0.2.
    EXPECT_EQ(pv[0], 50.0);
    EXPECT_EQ(pv[1], 50.0);
    EXPECT_NEAR(pv[2], 50.2, 1e-12);
}

TEST(MimoChannel, FirstOrderStepFollowsExplicitEuler) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m = firstOrder(2, 10);
    lib.load(m);
    lib.ps[CO1] = 51;
    // y(k+1) = y(k) + (K du - y(k)) Dt / T1 with K du = 2, Dt / T1 = 0.1: 0.2, 0.38, 0.542 (hand-computed).
    for (double expected : {0.2, 0.38, 0.542}) {
        lib.step();
        EXPECT_NEAR(lib.ps[PV1] - 50, expected, 1e-12);
        EXPECT_NEAR(lib.ps[Out11], lib.ps[PV1], 1e-12); // PV1 sums three channels less twice the start
        EXPECT_EQ(lib.ps[PV2], 50.0);
    }
}

TEST(MimoChannel, DeadTimeDelaysByItsRoundedNumberOfSteps) {
    struct Case {
        double deadTime, Dt;
        int delay;
    };
    // Rounded to the nearest step, halves away from zero.
    for (const Case& c : {Case{3, 1, 3}, Case{2.5, 1, 3}, Case{2.4, 1, 2}, Case{1.5, 0.5, 3}, Case{0.2, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "dead time " << c.deadTime << " Dt " << c.Dt);
        Mimo lib;
        ASSERT_TRUE(lib.ready());
        Model m = firstOrder(2, 10);
        m.all(RowDeadTime, 1, c.deadTime);
        lib.ps[IntegrationStep] = c.Dt;
        lib.load(m);
        lib.ps[CO1] = 51;
        for (int k = 0; k < c.delay; ++k) {
            lib.step();
            EXPECT_EQ(lib.ps[PV1], 50.0) << "step " << k + 1;
        }
        lib.step();
        EXPECT_NEAR(lib.ps[PV1], 50.0 + 2.0 * c.Dt / 10.0, 1e-12);
    }
}

TEST(MimoChannel, LeadEqualToT1MovesTheFirstStepByKTimesDtOverT1PlusOne) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m = firstOrder(2, 10);
    m.all(RowLead, 1, 10);
    lib.load(m);
    lib.ps[CO1] = 51;
    lib.step();
    EXPECT_NEAR(lib.ps[PV1] - 50, 2.0 * (1.0 / 10.0 + 1.0), 1e-12); // 2.2
    // The lead acts only while the input moves: the next step is the lag alone, 2.2 + (2 - 2.2) / 10.
    lib.step();
    EXPECT_NEAR(lib.ps[PV1] - 50, 2.18, 1e-12);
}

TEST(MimoChannel, SecondAndThirdLagsFollowTheFirst) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m = firstOrder(1, 2);
    m.all(RowT2, 1, 4);
    m.all(RowT3, 1, 5);
    lib.load(m);
    lib.ps[CO1] = 60; // du = 10
    // Hand-computed explicit Euler of three lags, each stage from the values before the step.
    double s1 = 0, s2 = 0, s3 = 0;
    for (int k = 0; k < 20; ++k) {
        const double n1 = s1 + (10 - s1) * 1 / 2.0, n2 = s2 + (s1 - s2) / 4.0, n3 = s3 + (s2 - s3) / 5.0;
        s1 = n1;
        s2 = n2;
        s3 = n3;
        lib.step();
        EXPECT_NEAR(lib.ps[PV1] - 50, s3, 1e-12) << k;
    }
}

TEST(MimoChannel, UnderdampedChannelOvershootsAndSettlesAtItsGain) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    m.at(1, 4) = 2; // CO2 to PV2, underdamped linear
    m.all(RowGain, 4, 1.5);
    m.all(RowPeriod, 4, 10);
    m.all(RowDamping, 4, 0.3);
    lib.load(m);
    lib.ps[CO2] = 60; // du = 10: settles 15 above the start
    // First step by hand: 2 s1 - s1prev - 0 + (K du - 0) Dt^2 / Pn^2 = 15 / 100.
    lib.step();
    EXPECT_NEAR(lib.ps[PV2] - 50, 0.15, 1e-12);
    double peak = 0;
    for (int k = 0; k < 2000; ++k) {
        lib.step();
        peak = std::max(peak, lib.ps[PV2] - 50);
    }
    EXPECT_GT(peak, 15 * 1.3); // damping 0.3 overshoots by about 37 per cent
    EXPECT_NEAR(lib.ps[PV2] - 50, 15, 1e-6);
    EXPECT_EQ(lib.ps[Gain22], 0.0); // the underdamped linear form reports no gain
}

TEST(MimoChannel, IntegratorRampsByGainTimesInputChangeTimesDt) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    m.all(RowGain, 1, 0.5);
    m.at(RowIntegrator, 1) = 1;
    lib.ps[IntegrationStep] = 0.5;
    lib.load(m);
    lib.ps[CO1] = 52; // du = 2: 0.5 x 2 x 0.5 = 0.5 per step
    for (int k = 1; k <= 5; ++k) {
        lib.step();
        EXPECT_NEAR(lib.ps[PV1] - 50, 0.5 * k, 1e-12);
    }
}

TEST(MimoChannel, IntegratorBehindAPassThroughStageRampsWithoutNaN) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    m.range(1, 1, -1000, 1000, 50);
    m.all(RowGain, 1, 1);
    m.all(RowT1, 1, 0);
    m.all(RowT2, 1, 5);
    m.at(RowIntegrator, 1) = 1;
    lib.load(m);
    lib.ps[CO1] = 51; // du = 1
    double last = lib.ps[PV1];
    lib.step();
    EXPECT_EQ(lib.ps[PV1], 50.0); // the integrator takes the stage values from before the step
    for (int k = 0; k < 100; ++k) {
        lib.step();
        ASSERT_TRUE(lib.allFinite());
        EXPECT_GE(lib.ps[PV1], last);
        last = lib.ps[PV1];
    }
    // The second lag has settled ((1 - 1/5)^100 is about 2e-10): the ramp rate is K du = 1 per step.
    const double before = lib.ps[PV1];
    lib.step();
    EXPECT_NEAR(lib.ps[PV1] - before, 1.0, 1e-8);
}

TEST(MimoSchedule, BlendWeightsFollowThePVBetweenTheLevels) {
    struct Case {
        double b1, b2, b3, pv;
        double gain, move; // reported gain, first move of PV1 after a unit CO1 step
    };
    // Gains 1, 2, 3 and T1 = 10: the level moves are 0.1, 0.2, 0.3; hand-computed weights.
    const Case cases[] = {
        {10, 50, 90, 30, 1.5, 0.15},  // w = 0.5 between levels 1 and 2
        {10, 50, 90, 0, 0.75, 0.075}, // extrapolated, w = -0.25
        {10, 50, 90, 70, 2.5, 0.25},  // w = 0.5 between levels 2 and 3
        {10, 50, 90, 50, 2.0, 0.2},   // at level 2
        {50, 50, 50, 50, 1.0, 0.1},   // equal levels: level 1 at the level
        {50, 50, 50, 60, 2.0, 0.2},   // and level 2 above it
        {90, 50, 10, 30, 0.0, 0.25},  // descending: w = 0.5 between levels 3 and 2; gain not reported
        {90, 50, 10, 80, 0.0, 0.125}, // descending above level 2: (1 - 0.75) 0.2 + 0.75 0.1
        {50, 10, 90, 30, 0.0, 0.0},   // neither order: the blend stands still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b1 << "/" << c.b2 << "/" << c.b3 << " PV " << c.pv);
        Mimo lib;
        ASSERT_TRUE(lib.ready());
        Model m;
        m.at(1, 1) = 1; // overdamped scheduled
        m.basis(1, c.b1, c.b2, c.b3);
        m.levels(RowGain, 1, 1, 2, 3);
        m.all(RowT1, 1, 10);
        m.range(1, 1, -100, 200, c.pv);
        lib.type1 = lib.type2 = 1;
        lib.load(m);
        lib.ps[CO1] = 51;
        lib.step();
        EXPECT_NEAR(lib.ps[Gain11], c.gain, 1e-12);
        EXPECT_NEAR(lib.ps[PV1] - c.pv, c.move, 1e-12);
    }
}

TEST(MimoSchedule, ScheduledTimeConstantsAreInterpolatedByThePV) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    m.at(1, 3) = 1; // CO1 to PV2, scheduled
    m.basis(3, 0, 50, 100);
    m.all(RowGain, 3, 1);
    m.levels(RowT1, 3, 4, 8, 16);
    m.range(2, 1, 0, 100, 75); // T1 = 8 + 0.5 x 8 = 12
    lib.load(m);
    lib.ps[CO1] = 62; // du = 12: first move 12 / 12 = 1
    lib.step();
    EXPECT_NEAR(lib.ps[PV2] - 75, 1.0, 1e-12);
    EXPECT_EQ(lib.ps[Gain21], 1.0);
}

TEST(MimoSchedule, ManualModeScheduleFollowsTheChannelsOwnResponse) {
    // Channel 5 (D1 to PV1) moves PV1 20 up in one step; channel 1 is scheduled with gains 1, 2, 3 at 10, 50, 90.
    auto reportedGain = [](double type) {
        Mimo lib;
        EXPECT_TRUE(lib.ready());
        Model m;
        m.all(RowGain, 5, 1);
        m.all(RowT1, 5, 1);
        m.at(1, 1) = 1;
        m.basis(1, 10, 50, 90);
        m.levels(RowGain, 1, 1, 2, 3);
        m.all(RowT1, 1, 10);
        lib.type1 = lib.type2 = type;
        lib.load(m);
        lib.ps[D1] = 70;
        lib.steps(2);
        return lib.ps[Gain11];
    };
    // Automatic: the second step schedules at PV1 = 70, halfway between levels 2 and 3.
    EXPECT_NEAR(reportedGain(1), 2.5, 1e-12);
    // Both loops manual: channel 1 schedules at its own blended response, still 50.
    EXPECT_NEAR(reportedGain(0), 2.0, 1e-12);
}

TEST(MimoSchedule, LinearModelsBehaveTheSameInEveryMode) {
    auto run = [](double type1, double type2) {
        Mimo lib;
        EXPECT_TRUE(lib.ready());
        Model m = firstOrder(1.2, 7);
        m.all(RowGain, 4, 0.8);
        m.all(RowT1, 4, 3);
        m.at(1, 2) = 2;
        m.all(RowGain, 2, 0.5);
        m.all(RowPeriod, 2, 9);
        m.all(RowDamping, 2, 0.4);
        lib.type1 = type1;
        lib.type2 = type2;
        lib.load(m);
        Row sine{1, 50, 30, 17};
        lib.sendSignals({sine, Row{}, Row{}, Row{}, sine, Row{}});
        lib.steps(60);
        return lib.ps;
    };
    const auto manual = run(0, 0);
    EXPECT_EQ(manual, run(1, 0));
    EXPECT_EQ(manual, run(3, 5));
}

TEST(MimoProcess, RelativeGainOfTheCO1PV1Pairing) {
    struct Case {
        double k11, k12, k21, k22, rga;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 100},               // singular: K11 K22 = K12 K21
        {1, 0, 0, 1, 1},                 // diagonal
        {2, 0.5, 0.5, 1, 2.0 / 1.75},    // hand-computed K11 K22 / (K11 K22 - K12 K21)
        {1, 2, 3, 1, 1.0 / (1.0 - 6.0)}, // pairing on the wrong diagonal: negative
    };
    for (const Case& c : cases) {
        Mimo lib;
        ASSERT_TRUE(lib.ready());
        Model m;
        const double k[] = {c.k11, c.k12, c.k21, c.k22};
        for (int ch = 1; ch <= 4; ++ch) {
            m.all(RowGain, ch, k[ch - 1]);
            m.all(RowT1, ch, 10);
        }
        lib.load(m);
        lib.step();
        EXPECT_NEAR(lib.ps[RelativeGain], c.rga, 1e-12);
        EXPECT_EQ(lib.ps[Gain11], c.k11);
        EXPECT_EQ(lib.ps[Gain12], c.k12);
        EXPECT_EQ(lib.ps[Gain21], c.k21);
        EXPECT_EQ(lib.ps[Gain22], c.k22);
    }
}

TEST(MimoProcess, NoiseUsesTwoNormalDrawsPerStep) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    lib.load(m);
    lib.ps[NoiseSpan1] = 10;
    lib.ps[NoiseSpan2] = 10;
    lib.step();
    // The first two normal draws of the library's generator are -0.286113 and 1.009662 (six places); the noise is
    // g x span x 5 / 250 = 0.2 g.
    EXPECT_NEAR(lib.ps[PV1], 50 + 0.2 * -0.286113, 0.2 * 5e-7);
    EXPECT_NEAR(lib.ps[PV2], 50 + 0.2 * 1.009662, 0.2 * 5e-7);
}

TEST(MimoProcess, NoiseSpansOfZeroStillDrawSoThePRBSSequenceIsTheSame) {
    auto switchingSequence = [](double span) {
        Mimo lib;
        EXPECT_TRUE(lib.ready());
        Model m;
        lib.load(m);
        lib.ps[NoiseSpan1] = span;
        lib.ps[NoiseSpan2] = span;
        // D1 PRBS with random pulse durations: every switch takes a draw.
        lib.sendSignals({Row{}, Row{3, 0, 0, 0, 0, 0, 50, 10, 3, 4}, Row{}, Row{}, Row{}, Row{}});
        std::vector<double> d1;
        for (int k = 0; k < 300; ++k) {
            lib.step();
            d1.push_back(lib.ps[D1]);
        }
        return d1;
    };
    const auto quiet = switchingSequence(0);
    EXPECT_EQ(quiet, switchingSequence(7));
    int switches = 0;
    for (std::size_t k = 1; k < quiet.size(); ++k)
        switches += quiet[k] != quiet[k - 1];
    EXPECT_GT(switches, 30); // pulses of about 3 steps
}

TEST(MimoProcess, PVIsClampedToItsRange) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m = firstOrder(10, 1);
    m.range(1, 1, 20, 60, 50);
    lib.load(m);
    lib.ps[CO1] = 60; // would settle at 150
    lib.steps(3);
    EXPECT_EQ(lib.ps[PV1], 60.0);
    EXPECT_EQ(lib.ps[Out11], 150.0); // the channel itself is not clamped
    lib.ps[CO1] = 40;
    lib.steps(3);
    EXPECT_EQ(lib.ps[PV1], 20.0);
}

TEST(MimoSignals, EachRowDrivesItsValueInItsUnits) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    m.range(1, 2, 20, 80, 50); // CO1
    m.range(2, 2, 0, 200, 50); // CO2
    lib.load(m);
    // PRBS rows switch on the first step: to mean + amplitude from at or below the mean, else to mean - amplitude.
    lib.sendSignals({
        Row{3, 0, 0, 0, 0, 0, 50, 10}, // CO1: per cent of 20..80: 56
        Row{3, 0, 0, 0, 0, 0, 60, 5},  // D1: 65
        Row{3, 0, 0, 0, 0, 0, 50, 7},  // SP1: 57
        Row{3, 0, 0, 0, 0, 0, 55, 3},  // SP2: 58
        Row{3, 0, 0, 0, 0, 0, 50, 10}, // CO2: per cent of 0..200: 120
        Row{3, 0, 0, 0, 0, 0, 40, 5},  // D2: from 50, above the mean: 35
    });
    lib.step();
    EXPECT_DOUBLE_EQ(lib.ps[CO1], 56.0);
    EXPECT_DOUBLE_EQ(lib.ps[Valve1], 56.0);
    EXPECT_DOUBLE_EQ(lib.ps[D1], 65.0);
    EXPECT_DOUBLE_EQ(lib.ps[SetPoint1], 57.0);
    EXPECT_DOUBLE_EQ(lib.ps[SetPoint2], 58.0);
    EXPECT_DOUBLE_EQ(lib.ps[CO2], 120.0);
    EXPECT_DOUBLE_EQ(lib.ps[Valve2], 120.0);
    EXPECT_DOUBLE_EQ(lib.ps[D2], 35.0);
}

// The set-point clocks are the elapsed times of the two set-point signals: a sine's time advances by Dt per step from
// its start, and the next step evaluates the sine at that time (2 pi in single precision); a definition taken again
// unchanged keeps the time, a new amplitude restarts it. A set point without a signal keeps 0.
TEST(MimoSignals, SetPointClocksAreTheSignalsElapsedTimes) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    ASSERT_NE(lib.sptimem, nullptr);
    Model m;
    lib.ps[IntegrationStep] = 0.5;
    lib.load(m);
    std::array<double, 2> times{-1.0, -1.0};
    lib.sptimem(times.data());
    EXPECT_EQ(times, (std::array<double, 2>{0.0, 0.0}));

    const Row sine{1, 50, 10, 20};
    lib.sendSignals({Row{}, Row{}, Row{}, sine, Row{}, Row{}});
    lib.steps(3);
    lib.sptimem(times.data());
    EXPECT_EQ(times, (std::array<double, 2>{0.0, 1.5}));
    lib.step();
    EXPECT_DOUBLE_EQ(lib.ps[SetPoint2], 50.0 + 10.0 * std::sin(static_cast<double>(6.283185f) * 1.5 / 20.0));

    lib.sendSignals({Row{}, Row{}, Row{}, sine, Row{}, Row{}});
    lib.sptimem(times.data());
    EXPECT_EQ(times[1], 2.0);
    lib.sendSignals({Row{}, Row{}, sine, Row{1, 50, 11, 20}, Row{}, Row{}});
    lib.step();
    lib.sptimem(times.data());
    EXPECT_EQ(times, (std::array<double, 2>{0.5, 0.5}));
}

TEST(MimoSignals, RampMovesByRateTimesDtAndValuesStayInTheirLimits) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    m.range(1, 1, 0, 100, 40);
    lib.ps[IntegrationStep] = 0.5;
    lib.load(m);
    lib.sendSignals({Row{}, Row{}, Row{2, 0, 0, 0, 2, 45}, Row{}, Row{}, Row{}});
    for (double expected : {41.0, 42.0, 43.0, 44.0, 45.0, 45.0, 45.0}) {
        lib.step();
        EXPECT_DOUBLE_EQ(lib.ps[SetPoint1], expected);
    }
    // A value outside its limits is pulled in on every step, also without a signal.
    lib.ps[CO2] = 130;
    lib.ps[D2] = -4;
    lib.step();
    EXPECT_EQ(lib.ps[CO2], 100.0);
    EXPECT_EQ(lib.ps[D2], 0.0);
}

TEST(MimoGuards, NegativeDampingStaysFiniteWithPVAtItsLimit) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    m.at(1, 1) = 2;
    m.all(RowGain, 1, 1);
    m.all(RowPeriod, 1, 10);
    m.all(RowDamping, 1, -1);
    lib.load(m);
    lib.ps[CO1] = 51;
    for (int k = 0; k < 100000; ++k) {
        lib.step();
        if (!lib.allFinite())
            FAIL() << "non-finite element at step " << k + 1;
    }
    EXPECT_TRUE(lib.ps[PV1] == 0.0 || lib.ps[PV1] == 100.0) << lib.ps[PV1];
    EXPECT_LE(std::fabs(lib.ps[Out11]), 1e100);
}

TEST(MimoGuards, UnorderedBasisAndHugeDeadTimeRunWithoutACrash) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    for (int c : {1, 4}) {
        m.at(1, c) = c == 1 ? 1 : 3; // overdamped and underdamped scheduled
        m.basis(c, 50, 10, 90);      // neither ascending nor descending: every time parameter is 0
        m.levels(RowGain, c, 1, 2, 3);
        m.levels(RowT1, c, 5, 6, 7);
        m.levels(RowPeriod, c, 5, 6, 7);
        m.levels(RowDeadTime, c, 3, 4, 5);
    }
    m.all(RowGain, 2, 1);
    m.all(RowT1, 2, 10);
    m.all(RowDeadTime, 2, 1e6); // a million steps: held at the ring's 4999
    m.at(1, 3) = 1;
    m.basis(3, 10, 50, 90);
    m.levels(RowDeadTime, 3, -1e6, 0, 1e6); // a scheduled dead time far outside the ring at either end
    m.all(RowGain, 3, 1);
    m.all(RowT1, 3, 10);
    lib.load(m);
    lib.ps[CO1] = 60;
    lib.ps[CO2] = 40;
    for (int k = 1; k <= 4999; ++k) {
        lib.step();
        ASSERT_EQ(lib.ps[Out12], 50.0) << "step " << k;
    }
    lib.step();
    EXPECT_NEAR(lib.ps[Out12], 49.0, 1e-12); // -10 x 1 / 10, delayed by 4999 steps
    for (int k = 0; k < 20000; ++k) {
        lib.step();
        ASSERT_TRUE(lib.allFinite()) << k;
    }
}

TEST(MimoGuards, AnAllZeroModelAndHostileInputsLeaveEveryElementFinite) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    // Before any model: every channel a zero-gain form with a first time constant of 0.
    lib.initialise();
    lib.ps[CO1] = 30;
    lib.steps(10);
    EXPECT_TRUE(lib.allFinite());
    EXPECT_EQ(lib.ps[PV1], 0.0);

    Model zero;
    zero.cells.fill(0);
    lib.load(zero);
    lib.ps[CO1] = std::nan("");
    lib.ps[NoiseSpan1] = INFINITY;
    lib.ps[PV2] = -INFINITY;
    lib.ps[15] = std::nan("");
    lib.steps(10);
    EXPECT_TRUE(lib.writtenFinite());
}

TEST(MimoGuards, RandomModelsAndInputsNeverLeaveANonFiniteValue) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    // Values from the ordinary to the extreme, some of them no number at all.
    auto wild = [&] { return corvane::test::WildValue(rng, unit); };
    for (int trial = 0; trial < 20; ++trial) {
        Mimo lib;
        ASSERT_TRUE(lib.ready());
        Model m;
        for (double& v : m.cells)
            v = wild();
        for (int c = 1; c <= 6; ++c) {
            m.at(1, c) = std::floor(unit(rng) * 5) - 0.5; // -0.5 .. 3.5, truncated to 0 .. 3
            m.at(RowIntegrator, c) = unit(rng) < 0.3 ? 1 : 0;
        }
        lib.ps[IntegrationStep] = unit(rng) < 0.2 ? wild() : 0.1 + unit(rng);
        lib.load(m);
        Row sine{1, 50, 60, 7}, prbs{3, 0, 0, 0, 0, 0, 50, 40, 2, 3};
        lib.sendSignals({sine, prbs, Row{2, 0, 0, 0, 1e300, 1e300}, sine, prbs, sine});
        for (int k = 0; k < 2000; ++k) {
            if (k % 97 == 0) {
                lib.ps[CO1] = wild();
                lib.ps[D2] = wild();
                lib.ps[NoiseSpan1] = wild();
                lib.type1 = unit(rng) < 0.5 ? 0 : 1;
            }
            lib.step();
            ASSERT_TRUE(lib.writtenFinite()) << "trial " << trial << " step " << k;
        }
    }
}

TEST(MimoModelInOut, SetWithoutInitialisationFillsTheRingsWithTheChannelsOwnOutputs) {
    Mimo lib;
    ASSERT_TRUE(lib.ready());
    Model m;
    m.all(RowGain, 5, 1);
    m.all(RowT1, 5, 10);
    m.all(RowDeadTime, 5, 3);
    lib.load(m);
    lib.ps[D1] = 90;
    lib.steps(40);
    const double out = lib.ps[D1Output];
    ASSERT_GT(out, 80.0);
    // A new model without a new initialisation: the delayed output carries on from where the channel stood.
    lib.setModel(m);
    lib.step();
    EXPECT_EQ(lib.ps[D1Output], out);
}
