// The two-by-two model on its own state: dead-time conversion, level interpolation and the ring positions.
#include "TwoByTwoModel.h"
#include "LibraryRecords.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace corvane::Mimo;

namespace {

// The state holds six rings of 5001 values: kept on the heap.
std::unique_ptr<MimoState> freshState() { return std::make_unique<MimoState>(); }

// A model record with the level-1 dead time of every channel set.
std::array<double, ModelCells> modelWithDeadTime(double deadTime) {
    // The braces zero the whole record, so a channel gets a level-1 dead time while its levels 2
    // and 3, its gain and its form in row 1 stay 0.
    std::array<double, ModelCells> m{};
    for (int c = 1; c <= ChannelCount; ++c)
        m[static_cast<std::size_t>(cell(19, c))] = deadTime;
    return m;
}

} // namespace

TEST(MimoSetModel, DeadTimesAreRoundedAndHeldInsideTheRing) {
    struct Case {
        double deadTime, stateDt;
        std::int32_t steps;
    };
    // Rounding comes before the limit: 4998.5 reaches 4999 by rounding, while 4999.5 rounds to
    // 5000 and is held at 4999. Infinity is expected to give 0 like NaN, unlike the finite 1e6,
    // which is held at the top. With Dt 0.5, 0.74 is 1.48 steps and gives 1, while 0.75 is 1.5
    // steps and gives 2.
    const double nan = std::nan("");
    // Dt of 0 (no MIMO call yet) counts as 1.0; halves round away from zero; the ring holds 0 to 4999 steps.
    const Case cases[] = {
        {2.5, 0, 3},       {2.4, 0, 2},       {-2.5, 0, 0}, {1e6, 0, 4999},   {4999.4, 0, 4999},
        {4999.5, 0, 4999}, {4998.5, 0, 4999}, {nan, 0, 0},  {INFINITY, 0, 0}, {2.5, 0.5, 5},
        {0.74, 0.5, 1},    {0.75, 0.5, 2},    {2.5, -3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dead time " << c.deadTime << " Dt " << c.stateDt);
        auto s = freshState();
        // Dt must be in place before SetModel, which divides the dead time by it.
        s->Dt = c.stateDt;
        const auto m = modelWithDeadTime(c.deadTime);
        SetModel(*s, m.data());
        for (const ChannelState& ch : s->Channels)
            EXPECT_EQ(ch.DeadTimeSteps, c.steps);
        // A Dt of 0 or less is also replaced in the state itself, so later steps use the same Dt
        // as the conversion.
        EXPECT_EQ(s->Dt, c.stateDt > 0 ? c.stateDt : 1.0);
    }
}

// With every position holding the channel's present output, the delayed signal carries on without
// a jump wherever the read position stands. Channels 2 and 6 hold different outputs, so a fill
// from the wrong channel would show.
TEST(MimoSetModel, LeavesTheRingPositionsAndFillsEveryPosition) {
    auto s = freshState();
    s->channel(2).RingWrite = 17;
    s->channel(2).RingRead = 14;
    s->channel(2).ChannelOutput = 61.5;
    s->channel(6).ChannelOutput = 38.25;
    const auto m = modelWithDeadTime(3);
    SetModel(*s, m.data());
    EXPECT_EQ(s->channel(2).RingWrite, 17);
    EXPECT_EQ(s->channel(2).RingRead, 14);
    for (double v : s->channel(2).DeadTimeRing)
        ASSERT_EQ(v, 61.5);
    for (double v : s->channel(6).DeadTimeRing)
        ASSERT_EQ(v, 38.25);
}

// Forms 1 and 3 interpolate over PV. Forms 0 and 2 return Y1 whatever the levels, even for the
// unordered 50/10/90, where form 1 gives 0. Any other form, here 4 and -1, gives 0.
TEST(MimoInterpolate, LevelsInEitherOrderAndTheLinearForms) {
    struct Case {
        double B1, B2, B3, PV;
        int form;
        double expected;
    };
    // Y1 = 1, Y2 = 2, Y3 = 4; hand-computed points on the two segments and their extensions.
    const Case cases[] = {
        {10, 50, 90, 30, 1, 1.5},   {10, 50, 90, 70, 3, 3.0}, {10, 50, 90, 0, 1, 0.75},  {10, 50, 90, 130, 1, 6.0},
        {10, 50, 90, 50, 1, 2.0},   {50, 50, 90, 20, 1, 1.0}, {10, 50, 50, 70, 1, 2.0},  {50, 50, 50, 50, 3, 1.0},
        {50, 50, 50, 50.1, 3, 2.0}, {90, 50, 10, 30, 1, 3.0}, {90, 50, 10, 70, 1, 1.5},  {90, 50, 10, 100, 1, 0.75},
        {90, 50, 50, 40, 1, 4.0},   {90, 90, 10, 95, 1, 2.0}, {50, 10, 90, 30, 1, 0.0},  {10, 50, 90, 30, 0, 1.0},
        {50, 10, 90, 30, 2, 1.0},   {10, 50, 90, 30, 4, 0.0}, {10, 50, 90, 30, -1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.B1 << "/" << c.B2 << "/" << c.B3 << " PV " << c.PV << " form " << c.form);
        // Beyond the outer levels the nearest segment is extended: for 10/50/90 at PV 130 the
        // weight is (130 - 50) / 40 = 2, so the result is 2 + 2 x (4 - 2) = 6. Two equal levels
        // must not divide by zero: 50/50/50 gives Y1 at 50 and Y2 at 50.1.
        EXPECT_DOUBLE_EQ(InterpolateLevels(c.B1, c.B2, c.B3, 1, 2, 4, c.PV, c.form), c.expected);
    }
}

TEST(MimoInitialise, RingPositionsStartAtTheDeadTime) {
    auto s = freshState();
    s->Dt = 0.5;
    std::array<double, ModelCells> m{};
    m[static_cast<std::size_t>(cell(10, 1))] = 40; // PV1 start
    m[static_cast<std::size_t>(cell(13, 1))] = 60; // PV2 start
    m[static_cast<std::size_t>(cell(19, 3))] = 2;  // CO1 to PV2: 4 steps of 0.5
    SetModel(*s, m.data());
    // The initialisation works from the step counts and start values that SetModel has stored, so
    // it has to come second.
    InitModel2x2(*s);
    EXPECT_EQ(s->channel(3).DeadTimeSteps, 4);
    // The write position leads the read position by the dead time, so a value written now is read
    // 4 steps later.
    EXPECT_EQ(s->channel(3).RingWrite, 4);
    EXPECT_EQ(s->channel(3).RingRead, 0);
    // Position 5000 is the last of the 5001, which shows that the fill reaches the end of the
    // ring.
    EXPECT_EQ(s->channel(3).DeadTimeRing[5000], 60.0);
    EXPECT_EQ(s->channel(5).DeadTimeRing[0], 40.0);
    EXPECT_EQ(s->channel(5).Stage3[2], 40.0);
    EXPECT_EQ(s->SP1, 40.0);
    EXPECT_EQ(s->SchedulePV2, 60.0);
}

namespace {

// Every value of the state that a step writes and the record receives.
bool stateFinite(const MimoState& s) {
    auto finite = [](const auto& a) {
        for (double v : a)
            if (!std::isfinite(v))
                return false;
        return true;
    };
    for (const ChannelState& ch : s.Channels) {
        if (!finite(ch.Stage1) || !finite(ch.Stage2) || !finite(ch.Stage3) || !finite(ch.Stage1Prev) ||
            !finite(ch.IntegratorState) || !finite(ch.LevelOutput) || !finite(ch.LevelOutputPrev))
            return false;
        if (!std::isfinite(ch.BlendedOutput) || !std::isfinite(ch.ChannelOutput) || !std::isfinite(ch.ReportedGain))
            return false;
        // The positions index the ring, so one outside these bounds would reach past the array
        // even with every value finite.
        if (ch.RingRead < 0 || ch.RingRead > MaxDeadTimeSteps || ch.RingWrite < 0 || ch.RingWrite > MaxDeadTimeSteps)
            return false;
    }
    const double values[] = {s.RelativeGain, s.SchedulePV1, s.SchedulePV2, s.PV1, s.PV2, s.CO1, s.CO2,
                             s.Valve1,       s.Valve2,      s.D1,          s.D2,  s.SP1, s.SP2};
    return finite(values);
}

} // namespace

TEST(MimoStep, RandomModelsAndInputsKeepTheWholeStateFinite) {
    // The fixed seed repeats the same sequence of draws, so a failing trial and step can be
    // reproduced.
    std::mt19937 rng(7340033);
    std::uniform_real_distribution<double> unit(0, 1);
    // Values from the ordinary to the extreme, some of them no number at all.
    auto wild = [&] { return corvane::test::WildValue(rng, unit); };
    using Row = corvane::test::SignalRowValues;
    // The first column picks the kind: 1 sine, 2 ramp, 3 PRBS, and an all-zero row sends no
    // signal. The ramp's rate and end value of 1e300 push a set point towards overflow.
    const std::array<double, 96> signals = corvane::test::SignalTable<6>({
        Row{1, 50, 60, 7},
        Row{3, 0, 0, 0, 0, 0, 50, 40, 2, 3},
        Row{2, 0, 0, 0, 1e300, 1e300},
        Row{},
        Row{3, 0, 0, 0, 0, 0, 50, 40, 2, 3},
        Row{1, 50, 60, 7},
    });
    for (int trial = 0; trial < 40; ++trial) {
        auto s = freshState();
        std::array<double, ModelCells> m{};
        for (double& v : m)
            v = wild();
        for (int c = 1; c <= ChannelCount; ++c) {
            // The draw gives -0.5, 0.5, 1.5, 2.5 or 3.5. Truncation sends the first two to 0, so
            // form 0 comes up about twice as often as each other form.
            m[static_cast<std::size_t>(cell(1, c))] = std::floor(unit(rng) * 5) - 0.5; // truncated to 0 .. 3
            m[static_cast<std::size_t>(cell(42, c))] = unit(rng) < 0.3 ? 1 : 0;
        }
        SetModel(*s, m.data());
        SetSignals(*s, signals.data());
        // About one trial in ten takes a huge Dt, the others one between 0.1 and 1.1.
        s->Dt = unit(rng) < 0.1 ? 1e300 : 0.1 + unit(rng);
        InitModel2x2(*s);
        // Checking before the first step tells a bad initialisation from a bad step.
        ASSERT_TRUE(stateFinite(*s)) << "trial " << trial;
        for (int k = 0; k < 3000; ++k) {
            // The inputs jump at step 0 and then every 97 steps, leaving the model time to respond
            // in between.
            if (k % 97 == 0) {
                const double co = wild();
                s->CO1 = std::isfinite(co) ? co : 0; // the frame takes only finite inputs
                s->D2 = (unit(rng) - 0.5) * 1e300;
                s->NoiseSpan1 = (unit(rng) - 0.5) * (unit(rng) < 0.5 ? 1e300 : 10);
                s->LoopType1 = unit(rng) < 0.5 ? 0 : 1;
            }
            // The signals go first so that the model step acts on the values they have just set.
            RunSignals(*s);
            StepModel2x2(*s);
            ASSERT_TRUE(stateFinite(*s)) << "trial " << trial << " step " << k;
        }
    }
}
