// Description texts of every controller type and custom-model form. Expected texts are typed by hand from
// the fixed wordings; numbers as the display patterns show them (2.5 -> "2.50", 10 -> "10.0", 300 -> "300.0").
#include "Descriptions.h"
#include "FileTestHost.h"
#include "SisoModelLayout.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;
using Lines = std::array<std::string, 4>;

namespace {

// Cells of a controller array (row, column), as the controllers lay them out.
constexpr int kAction = 1, kGain = 3, kReset = 4, kDeriv = 5, kType = 6, kIntegral = 7, kDerivMode = 8, kFilter = 11,
              kAlpha = 12, kSchedule = 14;

// The process kind and sample time live in the shared run state, not in the host, so a test sets
// them before it asks for a description. The kind selects the time unit: a reset time of 300
// prints as "5.00" under kind 1 and as "300.0" under kind 7.
void setKind(double kind, double sampleTime) {
    run().ProcessState.element(PS::ProcessKind) = kind;
    run().ProcessState.element(PS::SampleTime) = sampleTime;
}

// A PID of gain 1.5, reset time 300, derivative time 60, filter constant 0.1, direct acting, integral with
// windup, ideal derivative on error, filter on, fixed tunings.
ControllerArray pid(int type) {
    ControllerArray a{"pid"};
    // This is cell (6, 1), the same one TestHost::controllerType reads. Types used here: 0 manual,
    // 1 PID, 2 feed-forward or decoupler, 3 Smith predictor, 4 sampled data, 5 DMC.
    a(kType, 1) = type;
    // The action also decides the sign of the printed gain: with 1 the stored 1.5 appears as
    // "-1.50" beside "DA", while with 0 a stored 2.5 stays "2.50" beside "RA".
    a(kAction, 1) = 1;
    a(kGain, 1) = 1.5;
    a(kReset, 1) = 300;
    a(kDeriv, 1) = 60;
    a(kIntegral, 1) = 2;
    a(kDerivMode, 1) = 3;
    // The filter flag runs opposite to what one might expect: 0 prints "F= on" and 1 prints "F =
    // off".
    a(kFilter, 1) = 0;
    a(kAlpha, 1) = 0.1;
    a(kSchedule, 1) = 1;
    // Feed-forward / Smith model (column 4) and disturbance model (column 5): gain, T1, T2, -, dead, lead.
    a(1, 4) = 2;
    a(2, 4) = 120;
    a(3, 4) = 60;
    a(5, 4) = 30;
    a(6, 4) = 0;
    a(1, 5) = -1;
    // Only gain and T1 are given for the disturbance model. The expected texts show T2, TL and TD
    // as "0.0", so they count on unassigned cells reading zero.
    a(2, 5) = 600;
    // DMC: N, P, M, lambda 1 and 2, gamma 1 and 2, constraints.
    a(1, 6) = 60;
    a(2, 6) = 20;
    a(3, 6) = 3;
    a(4, 6) = 0.5;
    // The second lambda and gamma sit in column 7 beside the first ones in column 6. Only the
    // two-by-two text shows them, as Lam2 and Gam2; the single-loop line has just "Lambda = 0.50".
    a(4, 7) = 1.25;
    a(5, 6) = 1;
    a(5, 7) = 2;
    a(6, 6) = 1;
    return a;
}

// Runs the description for one loop and returns a copy of its four lines, so later calls cannot
// alter a result already taken. The selector counts from 0, whereas the fields it picks from are
// numbered 1 and 2.
Lines describe(TestHost& host, int selector = 0) {
    VexloFunctions::DescribeController(selector, host);
    return selector == 0 ? run().Controller1Description : run().Controller2Description;
}

// Writes only the parameters listed and leaves the others as they were, so a second call can
// switch the form of a model and keep its gain and dead time. The kind is the last index of the
// table although it comes before the cells here.
void setDmcModel(int co, int pv, int kind, std::initializer_list<std::pair<int, double>> cells) {
    for (const auto& [p, v] : cells)
        controllers().DMCParam(co, pv, p, kind) = v;
}

} // namespace

TEST(DescribeController, ManualModeWhateverTheOtherCellsHold) {
    TestHost host;
    setKind(1, 1);
    // Type 0 comes with a full set of PID, model and DMC cells, which shows that the type alone
    // decides the text.
    host.loop1 = pid(0);
    EXPECT_EQ(describe(host), (Lines{"Manual Mode", "", "", ""}));
    EXPECT_EQ(run().ControllerDescription, (Lines{"Manual Mode", "", "", ""}));
}

TEST(DescribeController, PidModesAndTuningOfACaseStudyInMinutes) {
    TestHost host;
    setKind(1, 1);
    host.loop1 = pid(1);
    // Times are divided by 60 for this kind: 300 gives 5.00 and 60 gives 1.00. The filter constant
    // has no time unit here and the sample time of 1 is printed as stored.
    EXPECT_EQ(describe(host), (Lines{"PID ( P= DA, I= windup, D= Ideal (error), F= on)",
                                     "Tuning: Gain = -1.50, Reset Time = 5.00, Deriv Time = 1.00, Filter Con = 0.10, "
                                     "Sample Time = 1.00",
                                     "", ""}));

    // The worked example: reverse acting, anti-reset windup, no derivative, no filter.
    host.loop1(kAction, 1) = 0;
    host.loop1(kGain, 1) = 2.5;
    // 72 / 60 = 1.2, printed as "1.20".
    host.loop1(kReset, 1) = 72;
    host.loop1(kIntegral, 1) = 1;
    host.loop1(kDerivMode, 1) = 0;
    host.loop1(kFilter, 1) = 1;
    EXPECT_EQ(describe(host), (Lines{"PID ( P= RA, I= ARW, D= off, F = off)",
                                     "Tuning: Gain = 2.50, Reset Time = 1.20, Sample Time = 1.00", "", ""}));

    // Integral off drops the reset time; the sample time is never divided.
    host.loop1(kIntegral, 1) = 0;
    // A sample time of 60 makes a wrong conversion visible, since dividing it would print "1.00"
    // instead of "60.0".
    setKind(2, 60);
    EXPECT_EQ(describe(host)[1], "Tuning: Gain = 2.50, Sample Time = 60.0");
    EXPECT_EQ(describe(host)[0], "PID ( P= RA, I= off, D= off, F = off)");
}

TEST(DescribeController, DerivativeModeTexts) {
    TestHost host;
    setKind(1, 1);
    host.loop1 = pid(1);
    // The position in this array is the derivative mode code. Each entry carries its own trailing
    // comma and blank because the filter text follows directly, and the filter is still reported
    // as on when the derivative is off.
    const char* expected[] = {"D= off, ", "D= Ideal (meas), ", "D= Interacting (meas), ", "D= Ideal (error), ",
                              "D= Interacting (error), "};
    for (int mode = 0; mode <= 4; ++mode) {
        host.loop1(kDerivMode, 1) = mode;
        EXPECT_EQ(describe(host)[0], std::string("PID ( P= DA, I= windup, ") + expected[mode] + "F= on)");
    }
}

TEST(DescribeController, TheCustomProcessesKeepTheirTimeUnits) {
    TestHost host;
    // With the same settings as the case study in minutes, 300 and 60 must come out undivided for
    // each of these kinds.
    for (double kind : {6.0, 7.0, 8.0, 9.0}) {
        setKind(kind, 0.5);
        host.loop1 = pid(1);
        EXPECT_EQ(describe(host)[1], "Tuning: Gain = -1.50, Reset Time = 300.0, Deriv Time = 60.0, Filter Con = "
                                     "0.10, Sample Time = 0.50")
            << kind;
    }
}

TEST(DescribeController, AdaptivePidHasNoTuningLine) {
    TestHost host;
    setKind(1, 1);
    host.loop1 = pid(1);
    // Schedule 0 marks adaptive tuning, 1 fixed tuning. The gain and times are still in their
    // cells, yet the second line must stay empty.
    host.loop1(kSchedule, 1) = 0;
    EXPECT_EQ(describe(host), (Lines{"Adap. PID ( P= DA, I= windup, D= Ideal (error), F= on)", "", "", ""}));
}

TEST(DescribeController, FeedForwardDecouplerAndSmithPredictor) {
    TestHost host;
    const std::string tuningMin =
        "Tuning: Gain = -1.50, Reset Time = 5.00, Deriv Time = 1.00, Filter Con = 0.10, Sample Time = 1.00";
    setKind(3, 1);
    host.loop1 = pid(2);
    EXPECT_EQ(describe(host), (Lines{"PID with Feed Forward", tuningMin,
                                     "Process Model:  Gain(Kp) = 2.00, T1 = 2.00, T2 = 1.00, TL = 0.0, TD = 0.50",
                                     "Disturb Model:  Gain(Kd) = -1.00, T1 = 10.0, T2 = 0.0, TL = 0.0, TD = 0.0"}));

    // The settings stay those of type 2, and only the kind changes. That alone turns "Feed
    // Forward" into "Decoupler" and leaves the times undivided, so T1 goes from 2.00 to 120.0 and
    // TD from 0.50 to 30.0.
    setKind(6, 1);
    EXPECT_EQ(describe(host), (Lines{"PID with Decoupler",
                                     "Tuning: Gain = -1.50, Reset Time = 300.0, Deriv Time = 60.0, Filter Con = 0.10, "
                                     "Sample Time = 1.00",
                                     "Process Model:  Gain(Kp) = 2.00, T1 = 120.0, T2 = 60.0, TL = 0.0, TD = 30.0",
                                     "Disturb Model:  Gain(Kd) = -1.00, T1 = 600.0, T2 = 0.0, TL = 0.0, TD = 0.0"}));

    setKind(3, 1);
    // The disturbance cells of column 5 are filled here as well, but a Smith predictor has no use
    // for them, so the fourth line is empty.
    host.loop1 = pid(3);
    EXPECT_EQ(describe(host),
              (Lines{"PID with Smith Predictor", tuningMin,
                     "Process Model:  Gain(Kp) = 2.00, T1 = 2.00, T2 = 1.00, TL = 0.0, TD = 0.50", ""}));
}

TEST(DescribeController, DiscreteSampledDataIsOneLine) {
    TestHost host;
    setKind(7, 1);
    host.loop1 = pid(4);
    EXPECT_EQ(describe(host), (Lines{"Discrete Sampled Data", "", "", ""}));
}

TEST(DescribeController, SingleLoopDmcWithItsStepResponseModel) {
    TestHost host;
    setKind(2, 1);
    host.loop1 = pid(5);
    host.loop1(6, 6) = 0;
    // The last index of the table is the process kind, so the model must be stored under the kind
    // set above, here 2, to be found by the description.
    setDmcModel(1, 1, 2,
                {{DMCP::FormCode, 0},
                 {DMCP::Gain, 1.25},
                 {DMCP::Tau1, 300},
                 {DMCP::Tau2, 0},
                 {DMCP::Tau3, 0},
                 {DMCP::DeadTime, 12},
                 {DMCP::Lead, 0},
                 {DMCP::Integrator, 0}});
    // The step-response model is never scaled to minutes.
    EXPECT_EQ(describe(host),
              (Lines{"Dynamic Matrix Control", "N = 60, P = 20, M = 3, Lambda = 0.50, Const. = Off, Sam. Time = 1.00",
                     "K = 1.25, T1 = 300.0, T2 = 0.0, T3 =  0.0, TL = 0.0, TD = 12.0, Integ. = Off", ""}));

    // Form 2 replaces T1, T2 and T3 with the natural period, damping and one time constant. Gain
    // 1.25, dead time 12 and lead 0 are not listed because they remain from the previous call.
    setDmcModel(1, 1, 2,
                {{DMCP::FormCode, 2},
                 {DMCP::NaturalPeriod, 40},
                 {DMCP::Damping, 0.6},
                 {DMCP::UnderdampedTau, 5},
                 {DMCP::Integrator, 1}});
    EXPECT_EQ(describe(host)[2], "K = 1.25, TN = 40.0, Damping = 0.60, T =  5.00, TL = 0.0, TD = 12.0, Integ. = On");
}

TEST(DescribeController, TwoByTwoDmcDescribesBothLoopsFromLoopOne) {
    TestHost host;
    setKind(8, 2);
    host.loop1 = pid(5);
    // Loop 2 runs the same DMC; its own DMC cells are never read.
    host.loop2 = pid(5);
    // These values act as decoys: if loop 2's cells were read, the tuning line would show N = 99
    // or a lambda of 9.00.
    host.loop2(1, 6) = 99;
    host.loop2(4, 6) = 9;
    setDmcModel(1, 1, 8,
                {{DMCP::FormCode, 0},
                 {DMCP::Gain, 2},
                 {DMCP::Tau1, 10},
                 {DMCP::Tau2, 5},
                 {DMCP::Tau3, 0},
                 {DMCP::DeadTime, 1},
                 {DMCP::Lead, 0},
                 {DMCP::Integrator, 0}});
    setDmcModel(1, 2, 8,
                {{DMCP::FormCode, 2},
                 {DMCP::Gain, 0.5},
                 {DMCP::NaturalPeriod, 20},
                 {DMCP::Damping, 0.6},
                 {DMCP::UnderdampedTau, 0},
                 {DMCP::DeadTime, 2},
                 {DMCP::Lead, 0},
                 {DMCP::Integrator, 0}});
    // The gain of 9 must not appear anywhere, because form 5 has no text and the line for CO2 to
    // PV1 stays empty.
    setDmcModel(2, 1, 8, {{DMCP::FormCode, 5}, {DMCP::Gain, 9}});
    setDmcModel(2, 2, 8,
                {{DMCP::FormCode, 0},
                 {DMCP::Gain, 1.5},
                 {DMCP::Tau1, 8},
                 {DMCP::Tau2, 0},
                 {DMCP::Tau3, 0},
                 {DMCP::DeadTime, 0},
                 {DMCP::Lead, 0},
                 {DMCP::Integrator, 1}});
    // Lines an earlier window left behind.
    run().Controller2Description = {"PID ( P= RA, I= off, D= off, F = off)", "old", "old", "old line 4"};
    // The shared description receives only the title and the tuning line for a DMC; this marker
    // shows that its third line is not touched.
    run().ControllerDescription[2] = "kept";

    const std::string tuning = "N = 60, P = 20, M = 3, Lam1 = 0.50, Lam2 = 1.25, Gam1 = 1.00, Gam2 = 2.00, "
                               "Const. = On, Sam. Time = 2.00";
    const Lines loop1{"Dynamic Matrix Control", tuning,
                      "Proc. 1: K = 2.00, T1 = 10.0, T2 = 5.00, T3 =  0.0, TL = 0.0, TD = 1.00, Integ. = Off",
                      "Int. CO1 to PV2: K = 0.50, TN = 20.0, Damping = 0.60, T =  0.0, TL = 0.0, TD = 2.00, "
                      "Integ. = Off"};
    // A channel of any other form gives an empty line.
    const Lines loop2{"Dynamic Matrix Control", "",
                      "Proc. 2: K = 1.50, T1 = 8.00, T2 = 0.0, T3 =  0.0, TL = 0.0, TD = 0.0, Integ. = On", ""};
    // Whichever loop is asked for, the lines of both loops must come out the same, since one DMC
    // drives the pair.
    for (int selector : {0, 1}) {
        VexloFunctions::DescribeController(selector, host);
        EXPECT_EQ(run().Controller1Description, loop1) << selector;
        EXPECT_EQ(run().Controller2Description, loop2) << selector;
        EXPECT_EQ(run().ControllerDescription[0], "Dynamic Matrix Control");
        EXPECT_EQ(run().ControllerDescription[1], tuning);
        EXPECT_EQ(run().ControllerDescription[2], "kept");
    }
}

TEST(DescribeController, LoopTwoWritesOnlyItsOwnLines) {
    TestHost host;
    setKind(5, 1);
    host.loop1 = pid(1);
    host.loop2 = pid(0);
    VexloFunctions::DescribeController(0, host);
    // A copy is taken before loop 2 is described, so the comparison below detects a change made by
    // the second call.
    const Lines loop1 = run().Controller1Description;
    EXPECT_EQ(describe(host, 1), (Lines{"Manual Mode", "", "", ""}));
    EXPECT_EQ(run().Controller1Description, loop1);
    EXPECT_EQ(loop1[0], "PID ( P= DA, I= windup, D= Ideal (error), F= on)");
}

namespace {

// Level L of channel m of the single-loop model.
void setSisoLevel(int m, int L, double K, double T1, double dead, double natural, double damping) {
    // Rows depend on level and parameter, columns on the channel. T1 and the natural period and
    // damping are stored together, so a test can switch between overdamped and underdamped forms
    // without refilling the record.
    SisoModelRecord& r = controllers().StoredSisoModel;
    r(SM::levelRow(L, SM::Gain), m) = K;
    r(SM::levelRow(L, SM::Tau1), m) = T1;
    r(SM::levelRow(L, SM::DeadTime), m) = dead;
    r(SM::levelRow(L, SM::NaturalPeriod), m) = natural;
    r(SM::levelRow(L, SM::Damping), m) = damping;
}

} // namespace

TEST(DescribeProcessModel, FormsOfTheSingleLoopCustomProcess) {
    SisoModelRecord& r = controllers().StoredSisoModel;
    r.fill(0);
    for (int L = 1; L <= 3; ++L) {
        // For levels 1, 2 and 3 this gives gains 0.05, 0.10 and 0.15, T1 of 10, 20 and 30, and
        // natural periods of 40, 50 and 60.
        setSisoLevel(1, L, 0.05 * L, 10 * L, 2, 30 + 10 * L, 0.5);
        // The disturbance gets gains 1, 1.5 and 2, natural periods 30, 40 and 50, and damping 0.5,
        // 0.7 and 0.9.
        setSisoLevel(2, L, 1 + 0.5 * (L - 1), 5, 1, 20 + 10 * L, 0.2 * L + 0.3);
        // The schedule's PV values are laid out the other way round from the parameters: the
        // channel picks the row and the level picks the column. The process gets 20, 50 and 80.
        r(SM::basisRow(SM::ProcessChannel), L) = 20 + 30 * (L - 1);
        r(SM::basisRow(SM::DisturbanceChannel), L) = 10 * L;
    }
    r(SM::IntegratorRow, SM::ProcessChannel) = 1;     // the process model integrates
    r(SM::IntegratorRow, SM::DisturbanceChannel) = 1; // a disturbance model never shows it

    struct Case {
        double processForm, disturbanceForm;
        std::string processName, disturbanceName;
        std::array<std::string, 3> process, disturbance;
    };
    // The order matters: the linear forms in the last case follow two schedules, so the second and
    // third lines must be emptied again.
    const Case cases[] = {
        {0,
         2,
         "Overdamped Linear",
         "Underdamped Linear",
         {"K = 0.05, T1 = 10.0, T2 = 0.0, T3 = 0.0, TL = 0.0, TD = 2.00, Integ. On", "", ""},
         {"K = 1.00, Tpn = 30.0, Damp Fac = 0.50, T = 0.0, TL = 0.0, TD = 1.00", "", ""}},
        {1,
         3,
         "Overdamped Nonlinear Schedule Model",
         "Underdamped Nonlinear Schedule Model",
         {"Level 1:  PV = 20.0, K = 0.05, T1 = 10.0, T2 = 0.0, T3 = 0.0, TL = 0.0, TD = 2.00, Integ. On",
          "Level 2:  PV = 50.0, K = 0.10, T1 = 20.0, T2 = 0.0, T3 = 0.0, TL = 0.0, TD = 2.00, Integ. On",
          "Level 3:  PV = 80.0, K = 0.15, T1 = 30.0, T2 = 0.0, T3 = 0.0, TL = 0.0, TD = 2.00, Integ. On"},
         {"Level 1:  PV = 10.0, K = 1.00, Tpn = 30.0, Damp Fac = 0.50, T = 0.0, TL = 0.0, TD = 1.00",
          "Level 2:  PV = 20.0, K = 1.50, Tpn = 40.0, Damp Fac = 0.70, T = 0.0, TL = 0.0, TD = 1.00",
          "Level 3:  PV = 30.0, K = 2.00, Tpn = 50.0, Damp Fac = 0.90, T = 0.0, TL = 0.0, TD = 1.00"}},
        {2,
         0,
         "Underdamped Linear",
         "Overdamped Linear",
         {"K = 0.05, Tpn = 40.0, Damp Fac = 0.50, T = 0.0, TL = 0.0, TD = 2.00, Integ. On", "", ""},
         {"K = 1.00, T1 = 5.00, T2 = 0.0, T3 = 0.0, TL = 0.0, TD = 1.00", "", ""}},
    };
    for (const Case& c : cases) {
        r(SM::FormRow, SM::ProcessChannel) = c.processForm;
        r(SM::FormRow, SM::DisturbanceChannel) = c.disturbanceForm;
        // The kind is passed in as an argument, and the texts land in slot 0 for the process and
        // slot 1 for the disturbance.
        VexloFunctions::DescribeProcessModel(7);
        EXPECT_EQ(run().ModelFormDescription[0], c.processName);
        EXPECT_EQ(run().ModelFormDescription[1], c.disturbanceName);
        EXPECT_EQ(run().ModelParameterDescription[0], c.process);
        EXPECT_EQ(run().ModelParameterDescription[1], c.disturbance);
    }

    // Without the integrator: "Integ. Off". Models 3 to 6 and an unknown form are left alone.
    run().ModelFormDescription[2] = "left";
    r(SM::IntegratorRow, SM::ProcessChannel) = 0;
    r(SM::FormRow, SM::ProcessChannel) = 0;
    // Form 7 is outside the four forms used above (0 to 3), so the marker in slot 1 must survive
    // the call while slot 0 is rewritten.
    r(SM::FormRow, SM::DisturbanceChannel) = 7;
    run().ModelFormDescription[1] = "kept";
    VexloFunctions::DescribeProcessModel(7);
    EXPECT_EQ(run().ModelParameterDescription[0][0],
              "K = 0.05, T1 = 10.0, T2 = 0.0, T3 = 0.0, TL = 0.0, TD = 2.00, Integ. Off");
    EXPECT_EQ(run().ModelFormDescription[1], "kept");
    EXPECT_EQ(run().ModelFormDescription[2], "left");
}

TEST(DescribeProcessModel, TwoByTwoModelsAndOtherKinds) {
    MimoModelRecord& r = controllers().StoredMimoModel;
    r.fill(0);
    // Channel m: gain m at level 1, form 0, integrating.
    for (int m = 1; m <= MM::Channels; ++m) {
        // A gain equal to the channel number ties each text to its channel: channel 3 must print
        // "K = 3.00" in slot 2.
        r(MM::levelRow(MM::Low, MM::Gain), m) = m;
        r(MM::IntegratorRow, m) = 1;
    }
    VexloFunctions::DescribeProcessModel(8);
    for (int m = 1; m <= 6; ++m) {
        const std::string K = std::string(1, static_cast<char>('0' + m)) + ".00";
        // The integrator flag is set in each channel, but only the first four, the process models,
        // mention it. Channels 5 and 6 are disturbances.
        const std::string suffix = m <= 4 ? ", Integ. On" : "";
        EXPECT_EQ(run().ModelFormDescription[static_cast<std::size_t>(m - 1)], "Overdamped Linear");
        EXPECT_EQ(run().ModelParameterDescription[static_cast<std::size_t>(m - 1)][0],
                  "K = " + K + ", T1 = 0.0, T2 = 0.0, T3 = 0.0, TL = 0.0, TD = 0.0" + suffix);
    }

    // A case-study kind changes nothing.
    const auto forms = run().ModelFormDescription;
    const auto params = run().ModelParameterDescription;
    // Changing the stored forms first means that a call which did rewrite the texts would produce
    // different names and be noticed.
    r(MM::FormRow, MM::CO1toPV1) = 2;
    controllers().StoredSisoModel(SM::FormRow, SM::ProcessChannel) = 3;
    for (double kind : {1.0, 5.0, 6.0, 9.0, 10.0, 0.0}) {
        VexloFunctions::DescribeProcessModel(kind);
        EXPECT_EQ(run().ModelFormDescription, forms) << kind;
        EXPECT_EQ(run().ModelParameterDescription, params) << kind;
    }
}
