// The controller design dialog's rules that need no window: loading and handing back a loop's record, the
// model step of the feed-forward and Smith models, the sample time each type keeps, the entry limits, the Done
// checks and the model preview.
#include "ControllerDesignModel.h"
#include "ControllerArrayCells.h"

#include <gtest/gtest.h>

#include <optional>

using namespace corvane;
using namespace corvane::design;

namespace {

// A record whose every cell holds a distinct mark, with sensible codes in the 16-bit cells.
ControllerArray markedRecord() {
    ControllerArray a{"record"};
    for (int j = 1; j <= 10; ++j)
        for (int i = 1; i <= 20; ++i)
            a(i, j) = 1000 * j + i + 0.25;
    cell(a, CA::Action) = 1;             // direct acting
    cell(a, CA::ControllerType) = 2;     // feed forward
    cell(a, CA::IntegralMode) = 2;       // integral with windup
    cell(a, CA::DerivativeMode) = 3;     // ideal derivative on error
    cell(a, CA::FilterSwitch) = 0;       // filter on
    cell(a, CA::ScheduleSwitch) = 1;     // schedule off
    cell(a, CA::FeedForwardForm) = 0;    // static feed forward
    cell(a, CA::ModelHorizon) = 40;      // N
    cell(a, CA::PredictionHorizon) = 30; // P
    cell(a, CA::ControlHorizon) = 5;     // M
    cell(a, CA::ConstraintsSwitch) = 1;  // constraints on
    cell(a, CA::DesignOutcome) = 77;     // the outcome cell is overwritten by the Constructor
    return a;
}

DesignCallerValues caller() {
    DesignCallerValues v;
    v.MySampleTime = 2;
    v.MySetPoint = 5;
    v.MySetPointMin = 0.5;
    v.MySetPointMax = 10;
    v.MyLowAlarm = 1;
    v.MyHiAlarm = 9;
    v.MyTimeUnit = "min";
    // One-letter texts built by count: assigning a one-letter literal trips a false -Wrestrict in g++ 12.
    v.MyYUnit = std::string(1, 'm');
    v.MyUUnit = std::string(1, '%');
    v.MyPIDSampleTime = 3;
    v.MySampledDataSampleTime = 4;
    v.MyDMCSampleTime = 6;
    return v;
}

void construct(ControllerDesignState& s, ControllerArray& a, const DesignCallerValues& v, int kind) {
    short u = 0, y = 0, d = 0;
    beginConstructor(s, a, v, kind);
    finishConstructor(s, a, v, kind, u, y, d);
}

} // namespace

TEST(DesignExchange, LoadsTheRecordAndHandsBackEveryExchangedCell) {
    ControllerArray a = markedRecord();
    const ControllerArray given = a;
    ControllerDesignState s;
    s.CancelMark = 1.0; // the previous opening was cancelled
    short u = 0, y = 0, d = 0;
    beginConstructor(s, a, caller(), 1);
    EXPECT_EQ(s.ControllerType, 2);
    EXPECT_EQ(typeSampleTime(s), 3); // a feed forward shows the PID sample time
    finishConstructor(s, a, caller(), 1, u, y, d);
    EXPECT_EQ(u * 100 + y * 10 + d, 111);
    EXPECT_EQ(cell(a, CA::DesignOutcome), 1.0) << "the record learns how the previous opening ended";
    EXPECT_EQ(s.CancelMark, 0);
    EXPECT_EQ(s.Gain, cell(given, CA::Gain));
    EXPECT_EQ(s.GpModel.DeadTime, cell(given, CA::ProcessDeadTime));
    EXPECT_EQ(s.GdModel.Lead, cell(given, CA::DisturbanceLead));
    EXPECT_EQ(s.ECoefficients[8], cell(given, CA::errorCoefficient(8)));
    EXPECT_EQ(s.UCoefficients[0], cell(given, CA::outputCoefficient(0)));
    EXPECT_EQ(s.IRank(6), cell(given, CA::dmc(CA::LastRankRow, 2)));
    EXPECT_EQ(s.Gamma(1), 1.0) << "one controlled variable weighs 1 whatever the record holds";
    EXPECT_EQ(s.DerivativeMode, 3);
    EXPECT_EQ(s.DynamicFeedForward, 0);

    // Nothing accepted: only the outcome cell is written.
    DesignTuningValues out;
    s.CancelMark = 1.0;
    ControllerArray cancelled = given;
    EXPECT_FALSE(storeTuning(s, cancelled, out, 1, 1, 1));
    for (int j = 1; j <= 10; ++j)
        for (int i = 1; i <= 20; ++i)
            if (!(i == 9 && j == 1)) {
                EXPECT_EQ(cancelled(i, j), given(i, j)) << i << "," << j;
            }
    EXPECT_EQ(cell(cancelled, CA::DesignOutcome), 1.0);

    // Accepted: every exchanged cell comes back as loaded; the dialog's own cells are written.
    s.CancelMark = 0;
    s.AcceptEdits = true;
    s.ModelStep = 0.5;
    ControllerArray back = given;
    ASSERT_TRUE(storeTuning(s, back, out, 1, 1, 1));
    EXPECT_EQ(cell(back, CA::DesignOutcome), 0.0);
    EXPECT_EQ(cell(back, CA::DesignDialogValue), 0.5);
    EXPECT_EQ(cell(back, CA::DMCSampleTime), 6.0);
    EXPECT_EQ(cell(back, CA::dmc(CA::OutputWeightRow, 1)), 1.0) << "the single weight";
    EXPECT_EQ(out.MySampleTime, 2);
    EXPECT_EQ(out.MyDMCSampleTime, 6);
    // Cells the dialog neither loads nor stores keep their marks; so does every cell it hands back unchanged.
    for (int j = 1; j <= 10; ++j)
        for (int i = 1; i <= 20; ++i) {
            if ((i == 9 && j == 1) || (i == 10 && j == 1) || (i == 9 && j == 4) || (i == 5 && j == 6))
                continue;
            EXPECT_EQ(back(i, j), given(i, j)) << i << "," << j;
        }
}

TEST(DesignExchange, SampleTimesInSecondsForTheColumnAndTheFourTanks) {
    // Kinds 6 and 9 run their clock in minutes and show seconds: x60 in, /60 out, DMC cell included.
    for (int kind : {6, 9}) {
        ControllerArray a = markedRecord();
        cell(a, CA::ControllerType) = 5;
        DesignCallerValues v = caller();
        v.MySampleTime = 1;
        v.MyDMCSampleTime = 0; // missing: takes the sample time
        ControllerDesignState s;
        construct(s, a, v, kind);
        EXPECT_EQ(s.SampleTime, 60) << kind;
        EXPECT_EQ(typeSampleTime(s), 60) << kind;
        EXPECT_EQ(s.Gamma(1), 1.0);
        EXPECT_EQ(s.Gamma(2), cell(a, CA::dmc(CA::OutputWeightRow, 2))) << "the second weight of a two-loop DMC";
        s.AcceptEdits = true;
        s.DMCSampleTime = 90;
        s.ModelStepCaseStudy = 0.25;
        s.ModelStep = 7;
        DesignTuningValues out;
        storeTuning(s, a, out, kind, 2, 2);
        EXPECT_EQ(out.MySampleTime, 1);
        EXPECT_EQ(out.MyDMCSampleTime, 1.5);
        EXPECT_EQ(cell(a, CA::DMCSampleTime), 1.5);
        EXPECT_EQ(cell(a, CA::DesignDialogValue), 0.25) << "kinds 6 and 9 store the case-study step";
    }
    // The 2x2 custom process keeps its first weight.
    ControllerArray a = markedRecord();
    cell(a, CA::dmc(CA::OutputWeightRow, 1)) = 3;
    ControllerDesignState s;
    construct(s, a, caller(), 8);
    EXPECT_EQ(s.Gamma(1), 3);
    construct(s, a, caller(), 7);
    EXPECT_EQ(s.Gamma(1), 1);
}

TEST(DesignExchange, MissingSampleTimesTakeTheCallersAndAStrayTypeLeavesTheOldOne) {
    ControllerArray a = markedRecord();
    DesignCallerValues v = caller();
    v.MyPIDSampleTime = 0;
    v.MySampledDataSampleTime = -1;
    ControllerDesignState s;
    s.ControllerType = 4;
    cell(a, CA::ControllerType) = 1e9; // no 16-bit integer holds it
    beginConstructor(s, a, v, 1);
    EXPECT_EQ(s.PIDSampleTime, 2);
    EXPECT_EQ(s.SampledDataSampleTime, 2);
    EXPECT_EQ(s.DMCSampleTime, 6);
    EXPECT_EQ(s.ControllerType, 4);
}

TEST(ModelStep, LadderAndSnapping) {
    struct {
        double limit, h;
    } ladder[] = {{0.000009, 0}, {0.00001, 0.00001}, {0.2, 0.1},    {0.5, 0.5}, {0.99, 0.5},
                  {1, 1},        {12, 10},           {99999, 50000}};
    for (const auto& c : ladder)
        EXPECT_EQ(ladderStep(c.limit), c.h) << c.limit;
    // Nearest multiple with halves up; nonzero below the step becomes the step; zero stays.
    EXPECT_NEAR(*snapDeadTime(0.26, 0.1), 0.3, 1e-12);
    EXPECT_EQ(*snapDeadTime(0.75, 0.5), 1.0) << "halves up";
    EXPECT_NEAR(*snapDeadTime(0.25, 0.1), 0.3, 1e-12) << "a decimal half goes up too";
    EXPECT_NEAR(*snapDeadTime(1.25, 0.5), 1.5, 1e-12);
    EXPECT_NEAR(*snapDeadTime(0.34, 0.1), 0.3, 1e-12);
    EXPECT_EQ(*snapDeadTime(0.04, 0.1), 0.1);
    EXPECT_EQ(*snapDeadTime(0, 0.1), 0);
    EXPECT_EQ(*snapDeadTime(0, 0), 0);
    EXPECT_FALSE(snapDeadTime(2, 0)) << "a step of 0 cannot snap a dead time";
}

TEST(ModelStep, FeedForwardStepOfTheCustomProcessAndTheCaseStudies) {
    // Hand-computed: lags 10, 0, 0 give W = 10, d = 0.2 < dt = 0.5, limit 0.2, h = 0.1.
    ControllerDesignState s;
    s.GdModel.Tau1 = 10;
    s.GpModel.DeadTime = 0.26;
    s.GdModel.DeadTime = 0.04;
    s.ModelStepCaseStudy = 0.5;
    ASSERT_EQ(ComputeFeedForwardStep(s, 7, 1.0, 0.5), StepResult::Ok);
    EXPECT_EQ(s.ModelStep, 0.1);
    EXPECT_EQ(s.ModelStepCaseStudy, 0.5);
    EXPECT_NEAR(s.GpModel.DeadTime, 0.3, 1e-12);
    EXPECT_EQ(s.GdModel.DeadTime, 0.1);

    // Kind 1 counts model times in minutes: W = 600, d = 12 > dt = 1, limit 1, h = 1; nothing snapped.
    ControllerDesignState c;
    c.GdModel.Tau1 = 10;
    c.GpModel.DeadTime = 0.26;
    c.ModelStep = 1;
    ASSERT_EQ(ComputeFeedForwardStep(c, 1, 1.0, 1.0), StepResult::Ok);
    EXPECT_EQ(c.ModelStepCaseStudy, 1);
    EXPECT_EQ(c.GpModel.DeadTime, 0.26);

    // The limit is lowered to the sample time when that is smaller: dt 5, T 2, d large -> limit 2, h 1.
    ControllerDesignState t;
    t.GdModel.Tau1 = 1000;
    ASSERT_EQ(ComputeFeedForwardStep(t, 8, 2.0, 5.0), StepResult::Ok);
    EXPECT_EQ(t.ModelStep, 1);

    // A step of 0 with a dead time to snap is reported, not divided by.
    ControllerDesignState z;
    z.GdModel.Tau1 = 0.0001;
    z.GpModel.DeadTime = 3;
    EXPECT_EQ(ComputeFeedForwardStep(z, 7, 1.0, 0.000001), StepResult::DivisionByZero);
    EXPECT_EQ(z.ModelStep, 0);
}

TEST(ModelStep, SmithStepUsesTheProcessLagsOnly) {
    // Lags 4 and 1: W = 4.5, d = 0.09 < dt = 1, h = 0.05; the process dead time snaps, the disturbance's not.
    ControllerDesignState s;
    s.GpModel.Tau1 = 1;
    s.GpModel.Tau2 = 4;
    s.GpModel.DeadTime = 0.12;
    s.GdModel.DeadTime = 0.12;
    ASSERT_EQ(ComputeSmithStep(s, 9, 1.0, 1.0), StepResult::Ok);
    EXPECT_EQ(s.ModelStep, 0.05);
    EXPECT_NEAR(s.GpModel.DeadTime, 0.1, 1e-12);
    EXPECT_EQ(s.GdModel.DeadTime, 0.12);
    // A second lag below 2 % of W is ignored: lags 10 and 0.1 give W = 10, d = 0.2, h = 0.1.
    ControllerDesignState t;
    t.GpModel.Tau1 = 10;
    t.GpModel.Tau2 = 0.1;
    ASSERT_EQ(ComputeSmithStep(t, 7, 1.0, 1.0), StepResult::Ok);
    EXPECT_EQ(t.ModelStep, 0.1);
}

TEST(TypeSampleTimes, EachFamilyKeepsItsOwn) {
    ControllerDesignState s;
    s.SampleTime = 2;
    s.PIDSampleTime = 2;
    s.SampledDataSampleTime = 5;
    s.DMCSampleTime = 0;
    // PID shows 3 as typed, then DMC: the shown 3 is kept for PID; DMC's empty slot takes the sample time in
    // use; back to PID shows the 3 again.
    keepShownSampleTime(s, kPID, 3);
    EXPECT_EQ(takeSlot(s, s.DMCSampleTime), 2);
    EXPECT_EQ(s.PIDSampleTime, 3);
    EXPECT_EQ(s.DMCSampleTime, 2);
    keepShownSampleTime(s, kDMC, 2);
    EXPECT_EQ(takeSlot(s, s.PIDSampleTime), 3);
    EXPECT_EQ(s.SampleTime, 3);
    // One loop: sampled data shows its own 5; several loops: the PID sample time, copied into its slot.
    EXPECT_EQ(enterTypeSampleTime(s, kSampledData), 5);
    s.MultipleControllers = -1;
    s.PIDSampleTime = 2;
    EXPECT_EQ(enterTypeSampleTime(s, kSampledData), 2);
    EXPECT_EQ(s.SampledDataSampleTime, 2);
    keepShownSampleTime(s, kSampledData, 7);
    EXPECT_EQ(s.PIDSampleTime, 7);
    EXPECT_EQ(s.SampledDataSampleTime, 7);
}

TEST(TypeSampleTimes, TheInnerCascadeLoopRefusesTheModelAndDMCTypes) {
    EXPECT_EQ(*cascadeRefusal(5, -1, kFeedForward), "The Feed Forward model should be used on the outer loop");
    EXPECT_EQ(*cascadeRefusal(5, -1, kSmith), "The Smith Predictor model should be used on the outer loop");
    EXPECT_EQ(*cascadeRefusal(5, -1, kDMC), "The DMC controller should be used on the outer loop");
    EXPECT_FALSE(cascadeRefusal(5, -1, kSampledData));
    EXPECT_FALSE(cascadeRefusal(5, 0, kDMC)) << "the outer loop takes every type";
    EXPECT_FALSE(cascadeRefusal(4, -1, kDMC)) << "only the cascade reactor";
}

TEST(DerivativeLists, ModeFromTheTwoListsAndBack) {
    struct {
        short mode;
        int type, on;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 1, 1}, {4, 2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(derivativeModeOf(c.type, c.on), c.mode);
        EXPECT_EQ(*derivativeIndexesOf(c.mode), std::make_pair(c.type, c.on));
    }
    EXPECT_EQ(derivativeModeOf(0, 1), 0) << "off whatever it is computed on";
    EXPECT_FALSE(derivativeIndexesOf(5));
}

TEST(EntryLimits, SampleTimeAndDeadTimeByProcessKind) {
    struct {
        int kind;
        double minimum, maximum;
    } sample[] = {{1, 1, 100},      {5, 1, 100}, {6, 60, 6000}, {7, 0.05, 10000},
                  {8, 0.05, 10000}, {9, 6, 600}, {10, 10, 6000}};
    for (const auto& c : sample) {
        const FieldLimits l = sampleTimeLimits(c.kind, 0.05);
        EXPECT_EQ(l.minimum, c.minimum) << c.kind;
        EXPECT_EQ(l.maximum, c.maximum) << c.kind;
        EXPECT_EQ(l.name, "Sample Time");
    }
    EXPECT_EQ(modelBoxLimits(false, 4, 1).maximum, 1000);
    EXPECT_EQ(modelBoxLimits(true, 4, 7).maximum, 15);
    EXPECT_EQ(modelBoxLimits(true, 4, 8).name, "Disturbance Dead Time");
    EXPECT_EQ(modelBoxLimits(false, 2, 1).name, "Second Process Time Constant");
    EXPECT_EQ(modelBoxLimits(false, 5, 1).minimum, -10000);
    EXPECT_EQ(modelBoxLimits(true, 0, 1).name, "Disturbance Gain");
}

TEST(DoneChecks, DeadTimeMaximumGrowsWithTheStep) {
    // Case studies: C = 15 with the case-study step; kinds 6 to 9: C = 1000 with the model step.
    ControllerDesignState s;
    s.ModelStepCaseStudy = 1;
    EXPECT_EQ(deadTimeMaximum(s, 1, 20), 15);
    EXPECT_EQ(deadTimeMaximum(s, 1, 10), 15);
    s.ModelStepCaseStudy = 0.5;
    EXPECT_EQ(deadTimeMaximum(s, 1, 20), 7.5);
    s.ModelStep = 0.1;
    EXPECT_EQ(deadTimeMaximum(s, 7, 50), 100);
    EXPECT_EQ(deadTimeMaximum(s, 7, 20000), 1000);
    EXPECT_EQ(*strictNumber(" 2.5 "), 2.5);
    EXPECT_FALSE(strictNumber("2.5x"));
    EXPECT_FALSE(strictNumber(""));
    EXPECT_FALSE(strictNumber("-"));
}

TEST(DoneChecks, FeedForwardElementOrderAndRealizability) {
    ControllerDesignState s;
    s.GpModel.Tau1 = 5;
    s.GpModel.Tau2 = 2;
    s.GdModel.Tau1 = 3;
    EXPECT_TRUE(feedForwardImproper(s)) << "two leads over one lag";
    s.GdModel.Tau2 = 1;
    EXPECT_FALSE(feedForwardImproper(s));
    s.GdModel.Lead = 4;
    EXPECT_TRUE(feedForwardImproper(s)) << "the disturbance lead is a lead of the element";
    s.GpModel.Lead = 1;
    EXPECT_FALSE(feedForwardImproper(s)) << "the process lead is a lag of the element";

    s.GpModel.DeadTime = 2;
    s.GdModel.DeadTime = 1;
    EXPECT_TRUE(feedForwardUnrealizable(s));
    s.GdModel.DeadTime = 2;
    EXPECT_FALSE(feedForwardUnrealizable(s));
}

TEST(DoneChecks, PrioritiesAndLimits) {
    Vec<1, 6> r{"r"};
    const double ranks[][3] = {{1, 2, 3}, {0, 1, 2}, {1, 1, 2}, {2, 3, 2}, {3, 1, 1}};
    const bool equal[] = {false, false, true, true, true};
    for (int c = 0; c < 5; ++c) {
        for (int k = 0; k < 3; ++k)
            r(1 + k) = ranks[c][k];
        EXPECT_EQ(prioritiesEqual(r, 1), equal[c]) << c;
    }
    Vec<1, 2> umax{"a"}, umin{"b"}, dmax{"c"}, dmin{"d"}, ymax{"e"}, ymin{"f"};
    umax(1) = 100, umin(1) = 0, dmax(1) = 5, dmin(1) = -5, ymax(1) = 9, ymin(1) = 1;
    EXPECT_FALSE(limitsOutOfOrder(umax, umin, dmax, dmin, ymax, ymin, 1));
    umin(1) = 100;
    EXPECT_TRUE(limitsOutOfOrder(umax, umin, dmax, dmin, ymax, ymin, 1)) << "a maximum must be strictly greater";
}

// The model check of Done by the controller's own rules, at the sample time the window will run: the Smith model
// 2 e^-theta s / (10 s + 1) of the single-loop custom process (dt 0.1) and a dynamic feed forward. The dead time
// in samples is theta / T; the sub-steps T / h with h from 2 % of the lags (the ladder of the controller).
TEST(DoneChecks, AModelTheControllerWouldLeaveOutIsRefused) {
    struct Case {
        const char* what;
        short type;
        double theta, tau, T; // process dead time (disturbance dead time for the feed forward), lag, sample time
        int kind;
        std::optional<DoneMessage> message;
    };
    const Case cases[] = {
        {"1000 samples", kSmith, 100, 10, 0.1, 7, std::nullopt},
        {"999 samples", kSmith, 99.9, 10, 0.1, 7, std::nullopt},
        {"1001 samples", kSmith, 100.1, 10, 0.1, 7, DoneMessage::ModelDeadTimeTooLong},
        // A sample time off the grid runs on it: 0.104 becomes 0.1, 100 / 0.1 = 1000 samples.
        {"sample time snapped to the step", kSmith, 100, 10, 0.104, 7, std::nullopt},
        {"sample time 0.05 below the step", kSmith, 100, 10, 0.05, 7, std::nullopt},
        // tau 1e-4: 2 % is 2e-6, sub-step 1e-6, 100000 sub-steps per sample of 0.1.
        {"lag of 1e-4", kSmith, 0, 1e-4, 0.1, 7, DoneMessage::ModelTooManySubSteps},
        {"no lag", kSmith, 0, 0, 0.1, 7, std::nullopt},
        {"feed forward 1001 samples", kFeedForward, 100.1, 10, 0.1, 7, DoneMessage::ModelDeadTimeTooLong},
        {"feed forward lag of 1e-4", kFeedForward, 0, 1e-4, 0.1, 7, DoneMessage::ModelTooManySubSteps},
        // A case study counts its model times in minutes and its sample time in seconds: 20 min at 1 s.
        {"case study 1200 samples", kSmith, 20, 10, 1, 1, DoneMessage::ModelDeadTimeTooLong},
        {"case study 900 samples", kSmith, 15, 10, 1, 1, std::nullopt},
        {"PID", kPID, 1000, 1e-4, 0.1, 7, std::nullopt},
    };
    for (const Case& c : cases) {
        ControllerDesignState s;
        s.ControllerType = c.type;
        s.SampleTime = c.T;
        s.GpModel.Gain = 2;
        s.GdModel.Gain = 1;
        s.DynamicFeedForward = 1;
        if (c.type == kFeedForward) {
            s.GdModel.DeadTime = c.theta;
            s.GdModel.Tau1 = c.tau;
        } else {
            s.GpModel.DeadTime = c.theta;
            s.GpModel.Tau1 = c.tau;
        }
        EXPECT_EQ(modelLeftOutMessage(s, c.kind, c.kind == 7 ? 0.1 : 1.0), c.message) << c.what;
    }
    EXPECT_EQ(doneMessageText(DoneMessage::ModelDeadTimeTooLong),
              "Warning: A problem has been detected\n\nThe model dead time is longer than the controller can \n"
              "hold: it may span at most 1000 samples. \nShorten the dead time or lengthen the sample time.\n\n"
              "Please correct the problem and then click Done");
}

TEST(DoneChecks, MessagesCarryTheHeadingAndTheClosingLine) {
    EXPECT_EQ(doneMessageText(DoneMessage::AlarmOrder),
              "Warning: A problem has been detected\n\nThe high alarm value must be greater than or equal to\n"
              " the low alarm value.\n\nPlease correct the problem and then click Done");
    EXPECT_EQ(doneMessageText(DoneMessage::LimitsOutOfOrder),
              "Warning: A problem has been detected\n\nThe maximum value for a constraint must  \n"
              "be greater than its minimum. \n\nPlease correct the problem and then click Done");
    const std::string nr = doneMessageText(DoneMessage::NotRealizable);
    EXPECT_NE(nr.find("a requirement of the theory.\n\n1)  Verify"), std::string::npos);
    EXPECT_EQ(gainBelowMinimumText(),
              "Minimum Value for Controller Gain is: 0.0\nTo enter a negative controller gain switch \n"
              "the Proportional Action to ''Direct Acting'' \nand enter a positive number.");
    EXPECT_EQ(gainAboveMaximumText(), "Maximum Value for Controller Gain is: 1000000000000000");
}

TEST(ModelPreview, WritesTheBoxTextsAsTheyStand) {
    using T = std::array<std::string, 6>;
    using V = std::array<double, 6>;
    struct {
        T texts;
        V values;
        bool isStatic;
        const char* numerator;
        const char* denominator;
    } cases[] = {
        // gain, tau1, tau2, tau3, dead time, lead
        {{"2.5", "10", "0", "0", "3", "0"}, {2.5, 10, 0, 0, 3, 0}, false, "2.5exp(-3s)", "(10s+1)"},
        {{"2.5", "10", "0", "0", "3", "4"}, {2.5, 10, 0, 0, 3, 4}, false, "2.5(4s+1)exp(-3s)", "(10s+1)"},
        {{"1.50", "0", "0", "0", "0", "-2"}, {1.5, 0, 0, 0, 0, -2}, false, "1.50(-2s+1)", "(0s+1)"},
        {{"1", "3", "2", "1", "0", "0"}, {1, 3, 2, 1, 0, 0}, false, "1", "(3s+1)(2s+1)(1s+1)"},
        {{"0.8", "10", "0", "0", "3", "0"}, {0.8, 10, 0, 0, 3, 0}, true, "0.8", "1"},
    };
    for (const auto& c : cases) {
        const ModelPreview p = previewModel(c.texts, c.values, c.isStatic);
        EXPECT_EQ(p.numerator, c.numerator);
        EXPECT_EQ(p.denominator, c.denominator);
    }
}
