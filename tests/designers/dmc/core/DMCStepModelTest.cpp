// The step-response dialogs' rules without a window: the integration step against hand-computed values, the
// field names and limits, the dead-time cap and the model text.
#include "DMCStepModel.h"

#include <gtest/gtest.h>

namespace corvane::dmcstep {
namespace {

// Sets only the three lags; model code, dead time, gain and the integrating flag keep their
// defaults, so a case that needs one of them assigns it afterwards, as deadOnly does.
SingleLoopStep overdamped(double T1, double T2, double T3) {
    SingleLoopStep m;
    m.T1 = T1;
    m.T2 = T2;
    m.T3 = T3;
    return m;
}

TEST(DMCStepRule, SingleLoopCandidatesAndSteps) {
    // Each case checks two stages: the raw candidate a model yields, then the step nextStep makes
    // of it. A candidate of 0 means the model offers none.
    struct Case {
        const char* what;
        SingleLoopStep m;
        double candidate, step;
    };
    // Code 2 selects the underdamped form. With a lag of 4 the candidate is 4 / 50 = 0.08 although
    // the period is 10; with the lag at 0 the period supplies it, 10 / 50 = 0.2.
    SingleLoopStep under;
    under.code = 2;
    under.period = 10;
    under.utc = 4;
    SingleLoopStep underNoLag = under;
    underNoLag.utc = 0;
    SingleLoopStep underEqual = under;
    underEqual.period = 4;
    SingleLoopStep integrating;
    integrating.integrating = true;
    integrating.gain = 0.5;
    integrating.pvSpan = 100;
    integrating.coSpan = 100;
    // The dead time decides here: 3 / 10 = 0.3, not the 20 / 50 = 0.4 that the lag in T2 would
    // give.
    SingleLoopStep deadOnly = overdamped(0, 20, 0);
    deadOnly.integrating = true;
    deadOnly.dead = 3;
    SingleLoopStep zeroGain = integrating;
    zeroGain.gain = 0;
    SingleLoopStep noCoSpan = integrating;
    noCoSpan.coSpan = 0;
    // For lags 5, 3 and 1 the result equals the largest plus half of the others, over 50: (5 + 1.5
    // + 0.5) / 50 = 0.14. The ascending and descending rows hold the same lags and must agree, (3
    // + 1 + 0.5) / 50 = 0.09, so the order of the boxes has no influence.
    const std::vector<Case> cases{
        {"one lag", overdamped(10, 0, 0), 0.2, 0.1},
        {"three lags", overdamped(5, 3, 1), 0.14, 0.1},
        {"small lags dropped", overdamped(100, 1, 0.5), 2.005, 1},
        {"ascending", overdamped(1, 2, 3), 0.09, 0.05},
        {"descending", overdamped(3, 2, 1), 0.09, 0.05},
        {"underdamped", under, 0.08, 0.05},
        {"underdamped, no lag", underNoLag, 0.2, 0.1},
        {"underdamped, equal", underEqual, 0.08, 0.05},
        {"integrating span ratio", integrating, 0.04, 0.01},
        {"integrating dead time", deadOnly, 0.3, 0.1},
        {"zero gain: no substitute", zeroGain, 0, 7},
        {"empty CO span: no substitute", noCoSpan, 0, 7},
        {"no lag at all", overdamped(0, 0, 0), 0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(singleLoopCandidate(c.m), c.candidate, 1e-12) << c.what;
        // The fallback 7 is not a value of the ladder, so getting 7 back proves that it is
        // returned as given, without rounding down to 5.
        EXPECT_DOUBLE_EQ(nextStep({singleLoopCandidate(c.m)}, 7), c.step) << c.what;
    }
}

// The step is rounded down to a rung of 1 or 5 times a power of ten. A value exactly on a rung
// keeps it, and 4.9999 falls to 1 because there is no rung at 2. Below the lowest rung the second
// argument is returned.
TEST(DMCStepRule, Ladder) {
    EXPECT_DOUBLE_EQ(nextStep({5}, 0), 5);
    EXPECT_DOUBLE_EQ(nextStep({4.9999}, 0), 1);
    EXPECT_DOUBLE_EQ(nextStep({60000}, 0), 50000);
    EXPECT_DOUBLE_EQ(nextStep({0.000009}, 0.5), 0.5);
}

MimoChannelStep lag(double T1) {
    MimoChannelStep c;
    c.T1 = T1;
    return c;
}

TEST(DMCStepRule, MimoSmallestPositiveCandidate) {
    // One lag of 50 x candidate gives that candidate.
    std::array<MimoChannelStep, 4> ch{lag(10), lag(15), lag(20), lag(2.5)};
    std::vector<double> c;
    for (const auto& m : ch)
        c.push_back(mimoCandidate(m));
    EXPECT_NEAR(c[0], 0.2, 1e-12);
    EXPECT_NEAR(c[3], 0.05, 1e-12);
    // The smallest of 0.2, 0.3, 0.4 and 0.05 wins and already lies on a rung.
    EXPECT_DOUBLE_EQ(nextStep(c, 0), 0.05);
    c[3] = mimoCandidate(lag(25)); // 0.5
    // With the last channel at 0.5 the smallest is 0.2, which rounds down to 0.1.
    EXPECT_DOUBLE_EQ(nextStep(c, 0), 0.1);
    // Gp2 a pure gain: no candidate of its own, the others decide.
    c[1] = mimoCandidate(lag(0));
    EXPECT_EQ(c[1], 0);
    // The zero must be skipped, not taken as the minimum; otherwise the fallback 0 would come back
    // instead of 0.1.
    EXPECT_DOUBLE_EQ(nextStep(c, 0), 0.1);
    EXPECT_DOUBLE_EQ(nextStep({0, 0, 0, 0}, 0.7), 0.7);
    // The stored model's integrating facts: span ratio, then a tenth of the dead time; zero gain gives nothing.
    MimoChannelStep s;
    s.storedIntegrating = true;
    // The sign of the gain must not matter: -0.5 gives the same 0.04 as the single loop's 0.5.
    s.storedGain = -0.5;
    s.pvSpan = 100;
    s.coSpan = 100;
    EXPECT_NEAR(mimoCandidate(s), 0.04, 1e-12);
    s.storedDead = 3;
    // A dead time replaces the span ratio rather than competing with it: 0.3 is expected although
    // 0.04 is smaller.
    EXPECT_NEAR(mimoCandidate(s), 0.3, 1e-12);
    s.storedDead = 0;
    s.storedGain = 0;
    EXPECT_EQ(mimoCandidate(s), 0);
}

TEST(DMCStepFields, NamesAndLimits) {
    struct Row {
        int box, channel;
        bool integrating;
        const char* name;
        double min, max;
    };
    // Channel -1 stands for the single loop, 0 to 3 for the MIMO channels. The first time constant
    // may be 0 only when the process integrates; otherwise its minimum is 0.01.
    const std::vector<Row> rows{
        {0, 0, false, "Process 1 Gain", -10000, 10000},
        {1, 0, false, "First Time Constant (Process 1)", 0.01, 10000},
        {1, 0, true, "First Time Constant (Process 1)", 0, 10000},
        {4, 3, false, "Dead Time (Process 2)", 0, 1000},
        {19, 1, false, "Damping Factor (Interact CO2 to PV1)", -100, 100},
        {20, 2, false, "Underdamped Time Constant (Interact CO1 to PV2)", 0, 10000},
        {0, 1, false, "Process Gain (Interact CO2 to PV1)", -10000, 10000},
        {0, -1, false, "Process Gain", -10000, 10000},
        {1, -1, false, "First Process Time Constant", 0.01, 10000},
        {4, -1, false, "Process Dead Time", 0, 1000},
        {5, -1, false, "Process Lead Time", -10000, 10000},
        {18, -1, false, "Natural Period of Oscillation", 0.01, 10000},
        {24, -1, false, "Process Time Constant", 0, 10000},
    };
    for (const Row& r : rows) {
        // The box number of the underdamped lag differs between the dialogs, 24 in the single loop
        // and 20 in MIMO, so the caller passes the one that applies.
        const auto l = boxLimit(r.box, r.channel < 0 ? kSingleLoopUtcBox : kMimoUtcBox, r.channel, r.integrating);
        EXPECT_EQ(l.name, r.name) << r.box << " " << r.channel;
        EXPECT_EQ(l.minimum, r.min) << r.name;
        EXPECT_EQ(l.maximum, r.max) << r.name;
    }
    // The import keeps its own names for the same limits.
    EXPECT_EQ(settingslimits::stepResponseLimit(DMCP::Gain, false).name, "Step Response Process Gain");
    // With true the list holds the single loop's lag box 24 and no dead time box 4; with false it
    // holds 20 and 4. The order of the boxes is part of the expectation.
    EXPECT_EQ(sweepBoxes(2, true), (std::vector<int>{0, 18, 19, 24, 5}));
    EXPECT_EQ(sweepBoxes(2, false), (std::vector<int>{0, 18, 19, 20, 4, 5}));
    EXPECT_EQ(sweepBoxes(0, false), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(sweepBoxes(1, false).empty());
}

TEST(DMCStepFields, DeadTimeCap) {
    // The results equal 1000 steps, held to the dead time's own maximum of 1000: 1000 x 0.1 = 100,
    // while 1000 x 5 = 5000 becomes 1000. The cap is also returned when the first argument is
    // below it, as with 900.
    EXPECT_EQ(deadTimeCap(150, 0.1), 100);
    EXPECT_EQ(deadTimeCap(900, 5), 1000);
    EXPECT_EQ(deadTimeCap(5, 0), std::nullopt); // no step yet: no cap
    EXPECT_EQ(deadTimeCap(1000, 1), 1000);
}

TEST(DMCModelText, Compositions) {
    struct Case {
        const char* what;
        ModelTextInput in;
        const char *num, *den;
    };
    // T2 and T3 are zero texts, which add no factor, so the rows built here show at most one lag.
    auto over = [](std::string K, std::string T1, std::string dead, std::string lead, bool integ, bool leadFirst) {
        ModelTextInput in;
        in.gain = std::move(K);
        in.T1 = std::move(T1);
        in.T2 = "0.0";
        in.T3 = "0.0";
        in.dead = std::move(dead);
        in.lead = std::move(lead);
        in.integrating = integ;
        in.leadFirst = leadFirst;
        return in;
    };
    // A lag text that is no number drops its factor, while " 5" counts as 5 and keeps its blank in
    // the output.
    ModelTextInput abc = over("1.00", "2", "0", "0", false, true);
    abc.T2 = "abc";
    abc.T3 = " 5";
    ModelTextInput under;
    under.code = 2;
    under.gain = "1.00";
    under.period = "5.00";
    under.damping = "0.50";
    under.utc = "0.0";
    ModelTextInput emptyDamping = under;
    emptyDamping.damping = "";
    ModelTextInput underLag = under;
    underLag.utc = "2.00";
    underLag.integrating = true;
    underLag.T1 = "9"; // ignored by the underdamped form
    // Numbers appear exactly as typed, "10.0" and not 10. An empty gain writes nothing, and an
    // empty damping leaves its place open between the two asterisks. The integrating s precedes
    // the other denominator factors.
    const std::vector<Case> cases{
        {"gain only", over("1.00", "0.0", "0.0", "0.0", false, true), "1.00", ""},
        {"empty gain, lead", over("", "0", "0", "3", false, true), "(3s+1)", ""},
        {"integrating", over("2.00", "10.0", "1.50", "0.0", true, true), "2.00exp(-1.50s)", "s(10.0s+1)"},
        {"lead first", over("2.00", "10.0", "1.50", "3.00", true, true), "2.00(3.00s+1)exp(-1.50s)", "s(10.0s+1)"},
        {"dead time first", over("2.00", "10.0", "1.50", "3.00", true, false), "2.00exp(-1.50s)(3.00s+1)",
         "s(10.0s+1)"},
        {"negative lead", over("1.00", "0", "0", "-4.0", false, true), "1.00(-4.0s+1)", ""},
        {"abc and a blank", abc, "1.00", "(2s+1)( 5s+1)"},
        {"underdamped", under, "1.00", "(5.00\u00B2s\u00B2+2*5.00*0.50*s+1)"},
        {"empty damping", emptyDamping, "1.00", "(5.00\u00B2s\u00B2+2*5.00**s+1)"},
        {"underdamped lag", underLag, "1.00", "s(5.00\u00B2s\u00B2+2*5.00*0.50*s+1)(2.00s+1)"},
    };
    for (const Case& c : cases) {
        const auto t = modelText(c.in);
        // ASSERT, because the lines below dereference the result and an empty one must end the
        // test first.
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(t->numerator, c.num) << c.what;
        EXPECT_EQ(t->denominator, c.den) << c.what;
    }
    ModelTextInput other = under;
    other.code = 1;
    EXPECT_FALSE(modelText(other));
    // Factor order by panel and type.
    EXPECT_TRUE(leadFirst(-1, 0));
    EXPECT_TRUE(leadFirst(0, 2));
    // Channel 1 puts the dead time first for both types; channels 2 and 3 do so for type 0 but not
    // for type 2.
    EXPECT_FALSE(leadFirst(1, 0));
    EXPECT_FALSE(leadFirst(1, 2));
    EXPECT_FALSE(leadFirst(2, 0));
    EXPECT_TRUE(leadFirst(2, 2));
    EXPECT_FALSE(leadFirst(3, 0));
    EXPECT_TRUE(leadFirst(3, 2));
}

} // namespace
} // namespace corvane::dmcstep
