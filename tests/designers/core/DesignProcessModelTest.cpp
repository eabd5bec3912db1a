// The process designer's rules without a window: integration step, limits, dead-time limits, zeros and spans,
// display texts and their arrangement, pictures and placement.
#include "DesignProcessModel.h"

#include <gtest/gtest.h>
#include <limits>

using namespace corvane::procdesign;

namespace {

// The default models: process gain 1, lags 10, 5, 0; disturbance gain 1, lags 1000, 100, 0; spans 0 to 100.
StepModel defaultModel(bool disturbance) {
    StepModel m;
    m.gain = {1, 1, 1};
    m.T1 = {disturbance ? 1000.0 : 10.0, 0, 0};
    m.T2 = {disturbance ? 100.0 : 5.0, 0, 0};
    m.outputSpan = 100;
    m.coSpan = 100;
    return m;
}

} // namespace

TEST(DesignProcessStep, DefaultModelsAtEachMethod) {
    // Fast: process 12.5/50 = 0.25, disturbance 1050/50 = 21 -> 0.1; Medium 0.125 -> 0.1; Accurate 0.05 -> 0.05.
    const double fractions[] = {1.0 / 50, 1.0 / 100, 1.0 / 250};
    const double steps[] = {0.1, 0.1, 0.05};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ComputeIntegrationStep(defaultModel(false), defaultModel(true), fractions[i], 0), steps[i]) << i;
}

TEST(DesignProcessStep, WorkedCases) {
    StepModel p = defaultModel(false);
    const StepModel d = defaultModel(true);
    p.T1[0] = 10, p.T2[0] = 0.05, p.T3[0] = 0.01; // basis 0.2001
    EXPECT_EQ(ComputeIntegrationStep(p, d, 1.0 / 50, 0), 0.1);
    // Underdamped linear process: bases 0.1, 0.04, 0.03 and 0.05 for the equal pair.
    struct U {
        double P, T, step;
    };
    for (const U u : {U{10, 0, 0.1}, U{10, 4, 0.01}, U{3, 8, 0.01}, U{5, 5, 0.05}}) {
        StepModel q = defaultModel(false);
        q.form = kUnderdampedLinear;
        q.period[0] = u.P;
        q.utc[0] = u.T;
        EXPECT_EQ(ComputeIntegrationStep(q, d, 1.0 / 50, 0), u.step) << u.P << "," << u.T;
    }
    // Integrating process, gain 0.5, no lags: T1 becomes 2, basis 0.04 -> 0.01; with dead time 3: 0.3 -> 0.1.
    StepModel i = defaultModel(false);
    i.integrating = true;
    i.gain[0] = 0.5;
    i.T1[0] = i.T2[0] = 0;
    EXPECT_EQ(ComputeIntegrationStep(i, d, 1.0 / 50, 0), 0.01);
    i.dead[0] = 3;
    EXPECT_EQ(ComputeIntegrationStep(i, d, 1.0 / 50, 0), 0.1);
    // A schedule passes over a level without candidate and takes the smallest positive one.
    StepModel s = defaultModel(false);
    s.form = kOverdampedSchedule;
    s.T1 = {10, 0, 1};
    EXPECT_EQ(ComputeIntegrationStep(s, d, 1.0 / 50, 0), 0.01);
}

TEST(DesignProcessStep, NoCandidateKeepsOrSkipsTheModel) {
    // An integrating disturbance with gain 0 and no lags has no candidate: no crash, no NaN, the process decides.
    StepModel d = defaultModel(true);
    d.integrating = true;
    d.gain = {0, 0, 0};
    d.T1[0] = d.T2[0] = 0;
    const auto c = stepCandidates(d, 1.0 / 50, corvane::steprule::kDesignerFactors);
    for (double x : c)
        EXPECT_EQ(x, 0);
    EXPECT_EQ(ComputeIntegrationStep(defaultModel(false), d, 1.0 / 50, 0.5), 0.1);
    // A zero CO span skips the substitute as well.
    StepModel p = defaultModel(false);
    p.integrating = true;
    p.T1[0] = p.T2[0] = 0;
    p.coSpan = 0;
    EXPECT_EQ(ComputeIntegrationStep(p, defaultModel(true), 1.0 / 50, 0), 10);
    // Neither model offers: the present step stays.
    StepModel none = defaultModel(false);
    none.T1[0] = none.T2[0] = 0;
    StepModel noneD = none;
    EXPECT_EQ(ComputeIntegrationStep(none, noneD, 1.0 / 50, 0.5), 0.5);
}

TEST(DesignProcessLimits, BoxTable) {
    struct Row {
        bool dist;
        int box;
        bool integ;
        const char* name;
        double min, max;
        bool refusesZero;
    };
    const Row rows[] = {
        {false, 0, false, "Process Gain", -10000, 10000, true},
        {true, 0, false, "Disturbance Gain", -10000, 10000, false},
        {false, 6, false, "Process Gain", -10000, 10000, false},
        {false, 1, false, "First Process Time Constant", 0.01, 10000, false},
        {false, 7, true, "First Process Time Constant", 0, 10000, false},
        {true, 13, true, "First Disturbance Time Constant", 0, 10000, false},
        {true, 8, false, "Second Disturbance Time Constant", 0, 10000, false},
        {false, 15, false, "Third Process Time Constant", 0, 10000, false},
        {false, 4, false, "Process Dead Time", 0, 1000, false},
        {true, 17, false, "Disturbance Lead Time", -10000, 10000, false},
        {false, 22, false, "Natural Period of Oscillation", 0.01, 10000, false},
        {true, 21, false, "Damping Factor", -100, 100, false},
        {false, 24, false, "Process Time Constant", 0, 10000, false},
        {true, 26, false, "Disturbance Time Constant", 0, 10000, false},
    };
    for (const Row& r : rows) {
        const BoxLimits l = boxLimits(r.dist, r.box, r.integ);
        EXPECT_EQ(l.name, r.name) << r.box;
        EXPECT_EQ(l.minimum, r.min) << r.box;
        EXPECT_EQ(l.maximum, r.max) << r.box;
        EXPECT_EQ(l.refusedValue.has_value(), r.refusesZero) << r.box;
    }
    // Box to record row: gain 8/17/26, dead time 12, lead 13, period 14, damping 15, underdamped lag 16/25/34.
    const std::pair<int, int> rowsOf[] = {{0, 8},   {6, 17},  {12, 26}, {4, 12},  {5, 13},  {18, 14}, {19, 15},
                                          {24, 16}, {20, 23}, {23, 33}, {25, 25}, {26, 34}, {17, 31}};
    for (auto [b, row] : rowsOf)
        EXPECT_EQ(boxRow(b), row) << b;
}

TEST(DesignProcessLimits, DeadTimeStepLimit) {
    // Delt 0.01: 50 for the process overdamped linear form, 10 otherwise; 0.1: 500 and 100; 1: 1000.
    EXPECT_DOUBLE_EQ(deadTimeMaximum(50, 0.01, deadTimeStepLimit(false, 0)), 50);
    EXPECT_DOUBLE_EQ(deadTimeMaximum(10, 0.01, deadTimeStepLimit(true, 0)), 10);
    EXPECT_DOUBLE_EQ(deadTimeMaximum(10, 0.01, deadTimeStepLimit(false, 2)), 10);
    EXPECT_DOUBLE_EQ(deadTimeMaximum(500, 0.1, deadTimeStepLimit(false, 0)), 500);
    EXPECT_DOUBLE_EQ(deadTimeMaximum(100, 0.1, deadTimeStepLimit(false, 3)), 100);
    EXPECT_DOUBLE_EQ(deadTimeMaximum(1000, 1, deadTimeStepLimit(false, 1)), 1000);
    EXPECT_DOUBLE_EQ(deadTimeMaximum(1500, 5, deadTimeStepLimit(false, 2)), 1000);
    // Before any step was computed, the box maximum.
    EXPECT_DOUBLE_EQ(deadTimeMaximum(300, 0, 1000), 1000);
    EXPECT_EQ(forcedEnterBoxes(3), (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25, 26, 0, 6, 12, 5, 11, 17}));
    EXPECT_EQ(forcedEnterBoxes(2), (std::vector<int>{0, 18, 19, 24, 5}));
    EXPECT_TRUE(forcedEnterBoxes(7).empty());
}

namespace {
ZerosSpansInput zeros(std::array<std::array<double, 3>, 3> v) {
    ZerosSpansInput in;
    in.value = v;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            in.text[i][j] = std::to_string(static_cast<long long>(v[i][j]));
    return in;
}
} // namespace

TEST(DesignProcessZeros, FindingsAndMessage) {
    // CO 12000 / 13000 / 12500: bounds (maximum to 9999) and start-up on the first press.
    ZerosSpansInput in = zeros({{{12000, 13000, 12500}, {0, 100, 50}, {0, 100, 50}}});
    ZerosSpansResult r = checkZerosAndSpans(in);
    EXPECT_EQ(zerosSpansMessage(r), "Warning: A problem has been detected with Zeros and Spans:\n\n"
                                    "- all values must be between -9999 and +9999\n"
                                    "- a startup value must be between its max and min\n\n"
                                    "Please correct the problem(s) and then click Done");
    EXPECT_EQ(r.clamped[kCO][1], 9999.0);
    // Second press with the clamped maximum: order and start-up.
    in.value[kCO][1] = 9999;
    in.text[kCO][1] = "9999";
    r = checkZerosAndSpans(in);
    EXPECT_TRUE(r.order && r.startup && !r.bounds);
    // CO minimum -10000 becomes -9999; a minimum equal to its maximum is refused; edges pass.
    r = checkZerosAndSpans(zeros({{{-10000, 100, 0}, {0, 100, 0}, {0, 100, 100}}}));
    EXPECT_TRUE(r.bounds && !r.order && !r.startup);
    EXPECT_EQ(r.clamped[kCO][0], -9999.0);
    r = checkZerosAndSpans(zeros({{{0, 100, 50}, {50, 50, 50}, {-9999, 9999, 9999}}}));
    EXPECT_TRUE(r.order && !r.bounds && !r.startup);
    // An empty or lettered box: the number line alone, even with other values out of range.
    for (const char* bad : {"", "a1", " 1", "-", ".", "1x"}) {
        ZerosSpansInput b = zeros({{{20000, 10, 50}, {0, 100, 50}, {0, 100, 50}}});
        b.text[kD][2] = bad;
        r = checkZerosAndSpans(b);
        EXPECT_TRUE(r.number && !r.bounds && !r.order && !r.startup) << bad;
    }
    EXPECT_TRUE(zerosSpansNumber("1.5 "));
    EXPECT_TRUE(zerosSpansNumber(",5") == false);
}

TEST(DesignProcessZeros, ScheduleBasesAgainstPVRange) {
    ZerosSpansInput in = zeros({{{0, 100, 50}, {0, 100, 50}, {0, 100, 50}}});
    in.processBasis = {0, 50, 100};
    in.distBasis = {0, 50, 101};
    EXPECT_FALSE(checkZerosAndSpans(in).basis); // linear forms ignore their bases
    in.distForm = kUnderdampedSchedule;
    const ZerosSpansResult r = checkZerosAndSpans(in);
    EXPECT_TRUE(r.basis);
    EXPECT_NE(zerosSpansMessage(r).find("- when creating a Nonlinear Schedule, a Process Variable \n"
                                        "    Basis value must be between the process variable's \n"
                                        "    max and min\n"),
              std::string::npos);
    in.distForm = 0;
    in.processForm = kOverdampedSchedule;
    in.processBasis = {-1, 50, 100};
    EXPECT_TRUE(checkZerosAndSpans(in).basis);
    in.processBasis = {0, 50, 100}; // edges pass
    EXPECT_FALSE(checkZerosAndSpans(in).basis);
}

TEST(DesignProcessLaplace, WorkedExamples) {
    struct Case {
        LaplaceInput in;
        const char* num;
        const char* den;
    };
    auto od = [](double K, double T1, double T2, double T3, double TD, double TL, bool integ) {
        LaplaceInput in;
        in.gain = K, in.T1 = T1, in.T2 = T2, in.T3 = T3, in.dead = TD, in.lead = TL, in.integrating = integ;
        return in;
    };
    auto ud = [](double K, double P, double Z, double T, const char* Ttext, double TD, bool integ) {
        LaplaceInput in;
        in.form = kUnderdampedLinear;
        in.gain = K, in.P = P, in.Z = Z, in.T = T, in.utcText = Ttext, in.dead = TD, in.integrating = integ;
        return in;
    };
    const Case cases[] = {
        {od(2, 10, 0, 0, 5, 0, false), "2.00exp(-5.00s)", "(10.0s+1)"},
        {od(2, 10, 0, 0, 5, 0, true), "2.00exp(-5.00s)", "s(10.0s+1)"},
        {od(-0.5, 120, 30, 0, 0, -4, false), "-0.50(-4.00s+1)", "(120.0s+1)(30.0s+1)"},
        {od(2, 0, 0, 0, 0, 0, false), "2.00", ""},
        {od(2, 0, 0, 0, 0, 0, true), "2.00", "s"},
        {ud(1.5, 4, 0.3, 8, "8", 2, false), "1.50exp(-2.00s)", "(16.0s \u00B2 + 2.40s+1)(8s+1)"},
        {ud(1.5, 4, -0.3, 8, "8", 0, false), "1.50", "(16.0s \u00B2 + -2.40s+1)(8s+1)"},
        {ud(1.5, 0, 0, 0, "0.0", 0, true), "1.50", "s(1)"},
        {ud(1.5, 0, 0, 0, "0.0", 0, false), "1.50", "(1)"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto t = laplaceTexts(cases[i].in);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->numerator, cases[i].num) << i;
        EXPECT_EQ(t->denominator, cases[i].den) << i;
    }
    const auto first = laplaceTexts(cases[0].in);
    EXPECT_EQ(first->coefficient, (std::array<std::string, 3>{"0.0", "0.0", "10.0"}));
    EXPECT_EQ(first->gain, "2.00");
    // Schedule forms leave their texts alone.
    LaplaceInput s;
    s.form = kOverdampedSchedule;
    EXPECT_FALSE(laplaceTexts(s));
    // A product beyond a double shows as zero, never inf or nan.
    const auto big = laplaceTexts(od(std::numeric_limits<double>::infinity(), 1e200, 1e200, 1e200, 0, 0, false));
    EXPECT_EQ(big->numerator, "0.0");
    EXPECT_EQ(big->coefficient[0], "0.0");
    for (const auto& c : big->coefficient)
        EXPECT_EQ(c.find("inf"), std::string::npos);
}

TEST(DesignProcessLaplace, FractionPlacement) {
    FractionInput in{5760, 1335, 600, 300, 1500, 1000, 240, 240, 240};
    const FractionPlacement p = placeFraction(in);
    EXPECT_DOUBLE_EQ(p.leftLabelLeft, 2880 - (1500 + 600 + 300) / 2.0);
    EXPECT_DOUBLE_EQ(p.barX2 - p.barX1, 1.1 * 1500);
    EXPECT_DOUBLE_EQ(p.numLeft + 750, (p.barX1 + p.barX2) / 2); // the wider text centred on the bar
    EXPECT_DOUBLE_EQ(p.denLeft + 500, p.numLeft + 750);         // the other centred on it
    EXPECT_DOUBLE_EQ(p.rightLabelLeft, p.barX2 + 60);
    EXPECT_DOUBLE_EQ(p.numTop, 1335 / 2.0 - 240 - 40);
    EXPECT_DOUBLE_EQ(p.denTop, 1335 / 2.0 + 40);
    // The wider denominator leads.
    in.numW = 300;
    const FractionPlacement q = placeFraction(in);
    EXPECT_DOUBLE_EQ(q.barX2 - q.barX1, 1.1 * 1000);
    EXPECT_DOUBLE_EQ(q.denLeft + 500, (q.barX1 + q.barX2) / 2);
}

TEST(DesignProcessTime, TermsOfTheWorkedExample) {
    // Gain 2, T1 10, T2 5, T3 0, dead time 3, lead 0: c1 0.0, c2 50.0, c3 15.0.
    LaplaceInput in;
    in.gain = 2, in.T1 = 10, in.T2 = 5, in.dead = 3;
    const auto t = laplaceTexts(in);
    const TimeTerms terms = timeTerms(*t, 3, 0, false);
    EXPECT_EQ(terms.coefficientShown, (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(terms.coefficientText[1], "50.0");
    EXPECT_EQ(terms.coefficientText[2], " + 15.0");
    EXPECT_EQ(terms.inputTerm, "u(t-3.00)");
    EXPECT_EQ(terms.leadNumerator, "du(t-3.00)");
    EXPECT_FALSE(terms.leadShown);
    EXPECT_TRUE(terms.plusShown);
    const TimeTerms lead = timeTerms(*t, 3, 2.5, true);
    EXPECT_EQ(lead.inputTerm, "D(t-3.00) + 2.50");
    EXPECT_EQ(lead.leadNumerator, "dD(t-3.00)");
    // Integrating, all lags 0, lead 4: no coefficient, no plus sign, u(t) + 4.00 over du(t)/dt.
    LaplaceInput z;
    z.gain = 0.5, z.lead = 4, z.integrating = true;
    const TimeTerms zt = timeTerms(*laplaceTexts(z), 0, 4, false);
    EXPECT_FALSE(zt.plusShown);
    EXPECT_EQ(zt.inputTerm, "u(t) + 4.00");
    EXPECT_EQ(zt.leadNumerator, "du(t)");
    // Three lags of 0.01: c1 = 0.000001 shows 0.00 and counts as zero.
    LaplaceInput small;
    small.T1 = small.T2 = small.T3 = 0.01;
    EXPECT_FALSE(timeTerms(*laplaceTexts(small), 0, 0, false).coefficientShown[0]);
    EXPECT_EQ(derivativePictures(1), (std::array<int, 4>{1080, 1081, 1082, 1083}));
    EXPECT_FALSE(derivativePictures(-1));
}

namespace {
// An equation of labels 300 wide, pictures 630 x 600, brackets 75 x 480, all visible.
TimeArrangementInput equation(double F) {
    TimeArrangementInput in;
    in.F = F;
    in.H = 1350;
    for (auto& e : in.e)
        e = Box2{0, 0, 300, 240, true};
    for (int k : {kPic1, kPic2, kPic3, kOutput})
        in.e[k] = Box2{0, 0, 630, 600, true};
    for (int k : {kLeftBracket, kRightBracket})
        in.e[k] = Box2{0, 0, 75, 480, true};
    in.c = {1, 2, 3};
    return in;
}
} // namespace

TEST(DesignProcessTime, RowsChainAndLeadTerm) {
    TimeArrangementInput in = equation(5760);
    // W by hand: 300 + 2*340 + 3*670 + 340 + 630 + 300 + 300 + 75 + 75 + 40 + 320 + 330 = 5400.
    const TimeArrangement wide = arrangeEquation(in);
    EXPECT_DOUBLE_EQ(wide.W, 5400);
    EXPECT_TRUE(wide.twoRows);
    in.F = 1.1 * 5400; // equality keeps one row
    const TimeArrangement one = arrangeEquation(in);
    EXPECT_FALSE(one.twoRows);
    EXPECT_NEAR(one.e[kC1].left, 5940.0 / 2 - 2700, 1e-9);
    in.F = 5760 * 2;
    const TimeArrangement roomy = arrangeEquation(in);
    EXPECT_DOUBLE_EQ(roomy.S, 5760 - 2700);
    EXPECT_DOUBLE_EQ(roomy.e[kC1].left, roomy.S);
    EXPECT_DOUBLE_EQ(roomy.e[kPic1].left, roomy.S + 340);
    EXPECT_DOUBLE_EQ(roomy.e[kEquals].left, roomy.e[kOutput].left + 630);
    EXPECT_DOUBLE_EQ(roomy.e[kGain].left, roomy.e[kEquals].left + 300);
    EXPECT_DOUBLE_EQ(roomy.e[kLeftBracket].left, roomy.e[kGain].left + 340);
    EXPECT_DOUBLE_EQ(roomy.e[kInput].left, roomy.e[kLeftBracket].left + 75);
    EXPECT_DOUBLE_EQ(roomy.lineX1, roomy.e[kInput].left + 320);
    EXPECT_DOUBLE_EQ(roomy.lineX2 - roomy.lineX1, 330);
    EXPECT_DOUBLE_EQ(roomy.e[kRightBracket].left, roomy.lineX2 + 40);
    EXPECT_DOUBLE_EQ(roomy.e[kLeadDen].top, 675 + 20);
    EXPECT_DOUBLE_EQ(wide.e[kLeadDen].top, wide.lineY - 20);
    EXPECT_DOUBLE_EQ(wide.e[kGain].left, 5760 - (75 + 300 + 300 + 75 + 330 + 60 + 240));
    // c1 zero with c2 and c3: chain starts with coefficient 2; a lone negative c3 is placed too.
    in.c = {0, 2, -3};
    in.e[kC1].visible = in.e[kPic1].visible = false;
    const TimeArrangement two = arrangeEquation(in);
    EXPECT_DOUBLE_EQ(two.e[kC2].left, two.S);
    EXPECT_DOUBLE_EQ(two.e[kC3].left, two.S + 300 + 40 + 630 + 40);
    // No coefficient and no lead: output at the start, right bracket touching the input term.
    in.c = {0, 0, 0};
    in.e[kPlus].visible = in.e[kLeadNum].visible = false;
    const TimeArrangement bare = arrangeEquation(in);
    EXPECT_DOUBLE_EQ(bare.e[kOutput].left, bare.S);
    EXPECT_DOUBLE_EQ(bare.e[kRightBracket].left, bare.e[kInput].left + 300);
}

TEST(DesignProcessPictures, FormsAndPlacement) {
    EXPECT_EQ(generalFormPictures(false, 2, 1), (std::pair{1075, 1077}));
    EXPECT_EQ(generalFormPictures(false, 2, 0), (std::pair{1074, 1076}));
    EXPECT_EQ(generalFormPictures(true, 0, 1), (std::pair{1092, 1095}));
    EXPECT_EQ(generalFormPictures(true, 2, 1), (std::pair{1093, 1094}));
    EXPECT_EQ(generalFormPictures(true, 0, 0), (std::pair{1085, 1086}));
    EXPECT_FALSE(generalFormPictures(false, 1, 0));
    EXPECT_FALSE(generalFormPictures(true, 3, 1));
    EXPECT_EQ(gainPictures(false, 1), (std::pair{1056, 1139}));
    EXPECT_EQ(gainPictures(true, 0), (std::pair{1059, 1141}));
    // A 376 x 83 picture takes a panel of 5637 x 1245 twips: centred in 5760 x 1635 at Left 61.5, Top 195.
    EXPECT_EQ(centredInFormFrame(5637, 1245), (std::pair{61.5, 195.0}));
    const DialogPlacement p = placeDialog(1000, 500, 8000, 4845, 6600, 495);
    EXPECT_DOUBLE_EQ(p.left, 1400);
    EXPECT_DOUBLE_EQ(p.top, 900);
    EXPECT_DOUBLE_EQ(p.buttonTop, 5475);
    EXPECT_DOUBLE_EQ(placeDialog(0, 0, 0, 4845, 6800, 495).buttonTop, 5575);
}
