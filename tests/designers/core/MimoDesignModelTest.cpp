// The 2x2 designer's rules without a window: the box table, the dead-time bound, the integration step against
// hand-computed values and the largest dead time.
#include "MimoDesignModel.h"

#include <gtest/gtest.h>

namespace corvane::mimodesign {
namespace {

constexpr double kFast = 1.0 / 50, kMedium = 1.0 / 100, kAccurate = 1.0 / 250;

// Box, its record row, its limits (self-regulating and integrating minimum) and its name in panel Gp1.
TEST(MimoBoxTable, RowsLimitsAndNames) {
    struct Row {
        int box, row;
        double min, minIntegrating, max;
        const char* name;
    };
    // clang-format off
    const std::vector<Row> rows{
        {0, 15, -10000, -10000, 10000, "Process 1 Gain"},
        {1, 16, 0.01, 0, 10000, "First Time Constant (Process 1)"},
        {3, 18, 0, 0, 10000, "Third Time Constant (Process 1)"},
        {4, 20, -10000, -10000, 10000, "Lead Time (Process 1)"},
        {5, 19, 0, 0, 1000, "Dead Time (Process 1)"},
        {7, 25, 0.01, 0, 10000, "First Time Constant (Process 1)"},
        {10, 29, -10000, -10000, 10000, "Lead Time (Process 1)"},
        {11, 28, 0, 0, 1000, "Dead Time (Process 1)"},
        {13, 34, 0.01, 0, 10000, "First Time Constant (Process 1)"},
        {16, 38, -10000, -10000, 10000, "Lead Time (Process 1)"},
        {17, 37, 0, 0, 1000, "Dead Time (Process 1)"},
        {18, 21, 0.01, 0.01, 10000, "Natural Period of Oscillation (Process 1)"},
        {19, 22, -100, -100, 100, "Damping Factor (Process 1)"},
        {20, 23, 0, 0, 10000, "Underdamped Time Constant (Process 1)"},
        {23, 32, 0, 0, 10000, "Underdamped Time Constant (Process 1)"},
        {24, 39, 0.01, 0.01, 10000, "Natural Period of Oscillation (Process 1)"},
        {26, 41, 0, 0, 10000, "Underdamped Time Constant (Process 1)"},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.box);
        EXPECT_EQ(boxRow(r.box), r.row);
        const BoxLimits self = boxLimits(Gp1, r.box, false), integ = boxLimits(Gp1, r.box, true);
        EXPECT_EQ(self.minimum, r.min);
        EXPECT_EQ(integ.minimum, r.minIntegrating);
        EXPECT_EQ(self.maximum, r.max);
        EXPECT_EQ(self.name, r.name);
    }
    // Every slot is bound to exactly one box.
    std::array<int, kBoxCount> seen{};
    for (int b = 0; b < kBoxCount; ++b)
        ++seen[boxSlot(b)];
    for (int n : seen)
        EXPECT_EQ(n, 1);
}

TEST(MimoBoxTable, GainNamesAndRefusedZero) {
    const std::array<const char*, 6> gains{"Process 1 Gain",
                                           "Process Gain (Interact CO2 to PV1)",
                                           "Process Gain (Interact CO1 to PV2)",
                                           "Process 2 Gain",
                                           "Disturbance 1 Gain",
                                           "Disturbance 2 Gain"};
    for (int p = 0; p < kPanelCount; ++p) {
        EXPECT_EQ(boxLimits(p, 0, false).name, gains[p]);
        EXPECT_EQ(boxLimits(p, 0, false).refusedValue.has_value(), p == Gp1 || p == Gp4) << p;
        EXPECT_FALSE(boxLimits(p, 6, false).refusedValue.has_value());
        EXPECT_FALSE(boxLimits(p, 12, false).refusedValue.has_value());
    }
    EXPECT_EQ(boxLimits(Gp2, 25, false).name, "Damping Factor (Interact CO2to PV1)");
    EXPECT_EQ(boxLimits(Gp2, 22, false).name, "Damping Factor (Interact CO2 to PV1)");
    EXPECT_EQ(boxLimits(Gd2, 17, false).name, "Dead Time (Disturbance 2)");
    EXPECT_EQ(boxLimits(Gp3, 5, false).name, "Dead Time (Interact CO1 to PV2)");
}

TEST(MimoDeadTime, BoundByStepAndBranch) {
    EXPECT_EQ(deadTimeBound(150, 0.1, false), 100);
    EXPECT_EQ(deadTimeBound(150, 0.1, true), 150000);
    EXPECT_EQ(deadTimeBound(300, 5, false), 1000); // 300 x 5 > 1000
    EXPECT_EQ(deadTimeBound(300, 5, true), 1000);
    EXPECT_EQ(deadTimeBound(150, 0, false), 1000); // no step yet: the field limit only
    EXPECT_TRUE(integratingBranch(Gp2, 1, true));
    EXPECT_FALSE(integratingBranch(Gp2, 2, true));
    EXPECT_FALSE(integratingBranch(Gd1, 0, true));
    EXPECT_FALSE(integratingBranch(Gp1, 0, false));
}

// One overdamped linear model with these time constants; the other five lag 1e6 (they never win).
std::array<StepPanel, kPanelCount> withLags(double a, double b, double c) {
    std::array<StepPanel, kPanelCount> m{};
    for (auto& p : m)
        p.box[1] = 1e6;
    m[Gp2].box[1] = a;
    m[Gp2].box[2] = b;
    m[Gp2].box[3] = c;
    return m;
}

TEST(MimoStepRule, HandComputedCandidates) {
    struct Case {
        double a, b, c, fraction, candidate, delt;
    };
    // Hand-computed: m = Ta + Tb/2 + Tc/2, cut = F x m, lags below the cut dropped, candidate = F x m.
    // clang-format off
    const std::vector<Case> cases{
        {10, 1, 0.1, kFast, 0.21, 0.1},        // m 10.55, cut 0.211: Tc dropped, m 10.5
        {0.1, 10, 1, kFast, 0.21, 0.1},        // any order
        {1, 0.1, 10, kMedium, 0.105, 0.1},     // cut 0.1055: Tc dropped
        {10, 1, 0.1, kAccurate, 0.0422, 0.01}, // cut 0.0422: all kept, m 10.55
        {100, 1, 0.5, kFast, 2.005, 1},        // both below 2.015: m = 100 + 0.25
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.fraction));
        const auto m = withLags(c.a, c.b, c.c);
        EXPECT_NEAR(stepCandidates(m[Gp2], c.fraction)[0], c.candidate, 1e-12);
        EXPECT_EQ(ComputeIntegrationStep(m, c.fraction, 0), c.delt);
    }
}

TEST(MimoStepRule, LadderRoundsDownAndKeepsThePreviousStep) {
    // A single underdamped model; its candidate is 0.02 x its period.
    auto underdamped = [](double period) {
        std::array<StepPanel, kPanelCount> m{};
        for (auto& p : m)
            p.form = 5; // no form: no candidate
        m[Gp1].form = 2;
        m[Gp1].box[18] = period;
        return m;
    };
    EXPECT_EQ(ComputeIntegrationStep(underdamped(2.5), kFast, 3), 0.05);   // s = 0.05
    EXPECT_EQ(ComputeIntegrationStep(underdamped(2.495), kFast, 3), 0.01); // s = 0.0499
    EXPECT_EQ(ComputeIntegrationStep(underdamped(3e6), kFast, 3), 50000);  // s = 60000
    EXPECT_EQ(ComputeIntegrationStep(underdamped(3.5e-4), kFast, 3), 3);   // s = 7e-6: the step stays
}

TEST(MimoStepRule, UnderdampedIntegratingAndMissingCandidates) {
    StepPanel u;
    u.form = 2;
    u.box[18] = 20; // period
    u.box[20] = 5;  // underdamped time constant
    EXPECT_NEAR(stepCandidates(u, kFast)[0], 0.1, 1e-12);
    u.box[18] = 5;
    u.box[20] = 20;
    EXPECT_NEAR(stepCandidates(u, kAccurate)[0], 0.1, 1e-12); // the windows' factor, not the slider's
    u.box[18] = 10;
    u.box[20] = 10;
    EXPECT_NEAR(stepCandidates(u, kFast)[0], 0.2, 1e-12);

    // Integrating: the span ratio over |gain| replaces T1 of a level without lags and lead.
    StepPanel i;
    i.integrating = true;
    i.box[0] = -2;
    i.outputSpan = 100;
    i.inputSpan = 100;
    EXPECT_NEAR(stepCandidates(i, kFast)[0], 0.01, 1e-12); // T1 0.5
    i.box[5] = 50;                                         // the dead time takes no part
    EXPECT_NEAR(stepCandidates(i, kFast)[0], 0.01, 1e-12);
    i.box[0] = 0.5;
    i.outputSpan = 10; // Gd1: D1 0..10 over CO2 0..100
    EXPECT_NEAR(stepCandidates(i, kFast)[0], 0.02 * 0.2, 1e-12);
    i.box[0] = 0; // no gain: T1 50000
    EXPECT_NEAR(stepCandidates(i, kFast)[0], 1000, 1e-9);
    i.box[0] = 2;
    i.inputSpan = 0; // no ratio: no substitute, no failure
    EXPECT_EQ(stepCandidates(i, kFast)[0], 0);
    i.inputSpan = 100;
    i.box[4] = 2; // a lead without lags: no candidate
    EXPECT_EQ(stepCandidates(i, kFast)[0], 0);

    // A model without a candidate takes no part: the others decide.
    auto m = withLags(10, 1, 0.1);
    m[Gp1] = i;
    EXPECT_EQ(ComputeIntegrationStep(m, kFast, 7), 0.1);
}

TEST(MimoStepRule, ScheduleLevelsUseTheirOwnBoxes) {
    StepPanel s;
    s.form = 1;
    s.box[1] = 100; // level 1: 2
    s.box[7] = 5;   // level 2: 0.1
    // level 3 all 0: nothing
    const auto c = stepCandidates(s, kFast);
    EXPECT_NEAR(c[0], 2, 1e-12);
    EXPECT_NEAR(c[1], 0.1, 1e-12);
    EXPECT_EQ(c[2], 0);
}

TEST(MimoLargestDeadTime, ListedLevelsOnly) {
    std::array<double, kPanelCount> forms{0, 0, 0, 0, 0, 0};
    std::array<std::array<double, 3>, kPanelCount> dead{};
    EXPECT_EQ(largestDeadTime(forms, dead), 0);
    dead[Gp4] = {500, 900, 900}; // a linear form lists level 1 only
    EXPECT_EQ(largestDeadTime(forms, dead), 500);
    forms[Gp4] = 3;
    EXPECT_EQ(largestDeadTime(forms, dead), 900);
    forms[Gp4] = 7; // no form: nothing listed
    EXPECT_EQ(largestDeadTime(forms, dead), 0);
    EXPECT_TRUE(deadTimeFits(500, 0.5));
    EXPECT_FALSE(deadTimeFits(500, 0.1));
    EXPECT_TRUE(deadTimeFits(500, 0)); // no step yet
    EXPECT_EQ(deadTimeTooLargeText(500), "Warning: A problem has been detected\n\nThe deadtime: 500 is too large for "
                                         "solution method chosen \nPlease choose a different solution method or "
                                         "decrease\nthe deadtime.");
}

TEST(MimoZerosSpans, BasesAgainstTheirPVEvenWithTextsNotNumbers) {
    std::vector<procdesign::SpanRange> ranges(kRangeCount);
    for (auto& r : ranges)
        r = {{"0", "100", "50"}, {0, 100, 50}};
    ranges[PV2] = {{"0", "200", "50"}, {0, 200, 50}};
    std::array<double, kPanelCount> forms{0, 0, 0, 0, 3, 1};
    std::array<std::array<double, 3>, kPanelCount> levels{};
    levels[Gd2] = {150, 150, 150}; // inside PV2
    EXPECT_FALSE(procdesign::checkSpans(ranges, scheduleBases(forms, levels), true).any());
    levels[Gd1] = {150, 0, 0}; // outside PV1
    auto r = procdesign::checkSpans(ranges, scheduleBases(forms, levels), true);
    EXPECT_TRUE(r.basis);
    ranges[CO1].text[0] = "abc";
    r = procdesign::checkSpans(ranges, scheduleBases(forms, levels), true);
    EXPECT_TRUE(r.number && r.basis);
    EXPECT_FALSE(r.order || r.bounds || r.startup);
}

} // namespace
} // namespace corvane::mimodesign
