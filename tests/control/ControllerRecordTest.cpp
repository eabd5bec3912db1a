// The settings record: loading and saving, the sign of the gain, the feed-forward form cell, bumpless reloads and
// the type-change initialisation, the cells the design dialog writes, and the DMC link.
#include "ControllerFixture.h"
#include "ProgramState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace corvane;
using corvane::test::ControllerTest;
using corvane::test::pidRecord;
using corvane::test::PidSettings;
using corvane::test::sample;

namespace {
constexpr double kTol = 1e-9; // hand-computed values: rounding only
} // namespace

TEST_F(ControllerTest, SaveWritesBackWhatLoadRead) {
    // Every cell that loading reads gets a distinct value; the save into a record holding other values gives them
    // back, and leaves the cells the controller does not own as they were.
    ControllerArray a = pidRecord({});
    cell(a, CA::Action) = 1.0;
    cell(a, CA::Bias) = 12.5;
    cell(a, CA::Gain) = 2.5;
    cell(a, CA::ResetTime) = 7.0;
    cell(a, CA::DerivativeTime) = 1.5;
    cell(a, CA::ControllerType) = CA::PIDFeedForward;
    cell(a, CA::IntegralMode) = 1.0;
    cell(a, CA::DerivativeMode) = 3.0;
    cell(a, CA::FilterSwitch) = 0.0;
    cell(a, CA::FilterConstant) = 0.125;
    cell(a, CA::ScheduleSwitch) = 1.0;
    for (int r = 1; r <= 6; ++r) {
        a(r, CA::ProcessModelColumn) = 1.0 + r;
        a(r, CA::DisturbanceModelColumn) = 10.0 + r;
    }
    cell(a, CA::FeedForwardForm) = 1.0;
    for (int k = 0; k < 9; ++k) {
        cell(a, CA::errorCoefficient(k)) = 0.5 + k;
        cell(a, CA::outputCoefficient(k)) = -0.25 * k;
    }
    for (int l = 1; l <= 3; ++l)
        for (int row = CA::ScheduleBasisRow; row <= CA::ScheduleFilterRow; ++row)
            cell(a, CA::schedule(row, l)) = row * 10.0 + l;

    Controller& c = Controller1();
    c.LoadControllerState(a);
    EXPECT_EQ(c.FixedKc, -2.5); // action 1: direct acting
    EXPECT_EQ(c.PIDScheduleKc[1], -(CA::ScheduleGainRow * 10.0 + 2));

    // The cells the controller owns: its PID settings, the schedule, the sampled-data coefficients, the
    // feed-forward form and both models. The design dialog's cells, the DMC settings and the DMC sample time
    // belong to others, and the unused cells to no one.
    std::vector<ControllerCell> owned = {CA::Action,         CA::Bias,           CA::Gain,
                                         CA::ResetTime,      CA::DerivativeTime, CA::ControllerType,
                                         CA::IntegralMode,   CA::DerivativeMode, CA::FilterSwitch,
                                         CA::FilterConstant, CA::ScheduleSwitch, CA::FeedForwardForm};
    for (int level : {CA::LowLevel, CA::MiddleLevel, CA::HighLevel})
        for (int row : {CA::ScheduleBasisRow, CA::ScheduleGainRow, CA::ScheduleResetRow, CA::ScheduleDerivativeRow,
                        CA::ScheduleFilterRow})
            owned.push_back(CA::schedule(row, level));
    for (int k = 0; k < CA::CoefficientCount; ++k) {
        owned.push_back(CA::errorCoefficient(k));
        owned.push_back(CA::outputCoefficient(k));
    }
    for (ControllerCell m : {CA::ProcessGain, CA::ProcessTau1, CA::ProcessTau2, CA::ProcessCarried, CA::ProcessDeadTime,
                             CA::ProcessLead, CA::DisturbanceGain, CA::DisturbanceTau1, CA::DisturbanceTau2,
                             CA::DisturbanceCarried, CA::DisturbanceDeadTime, CA::DisturbanceLead})
        owned.push_back(m);
    auto isOwned = [&owned](int i, int j) {
        return std::any_of(owned.begin(), owned.end(), [&](ControllerCell c) { return c.row == i && c.col == j; });
    };

    ControllerArray out("out");
    out.fill(-7.0);
    c.SaveControllerState(out);
    for (int j = 1; j <= ControllerArray::cols; ++j)
        for (int i = 1; i <= ControllerArray::rows; ++i)
            EXPECT_EQ(out(i, j), isOwned(i, j) ? a(i, j) : -7.0) << i << "," << j;
}

TEST_F(ControllerTest, StaticFeedForwardCellComesBackAsOneButIsSavedAsZero) {
    ControllerArray a = pidRecord({});
    cell(a, CA::ControllerType) = CA::PIDFeedForward;
    cell(a, CA::FeedForwardForm) = 0.0;
    Controller& c = Controller1();
    c.LoadControllerState(a);
    EXPECT_EQ(cell(a, CA::FeedForwardForm), 1.0);
    EXPECT_EQ(c.FeedForwardForm, 0.0);
    ControllerArray out("out");
    c.SaveControllerState(out);
    EXPECT_EQ(cell(out, CA::FeedForwardForm), 0.0);
}

TEST_F(ControllerTest, ZeroProcessGainOfAFeedForwardIsSavedAsPointOne) {
    ControllerArray a = pidRecord({});
    cell(a, CA::ControllerType) = CA::PIDFeedForward;
    cell(a, CA::DisturbanceGain) = 0.5;
    Controller& c = Controller1();
    c.LoadControllerState(a);
    EXPECT_NEAR(c.ModelGain, 5.0, kTol); // Kd / Kp = 0.5 / 0.1
    ControllerArray out("out");
    c.SaveControllerState(out);
    EXPECT_EQ(cell(out, CA::ProcessGain), 0.1);
    EXPECT_EQ(cell(out, CA::Gain), 2.0); // the gain is saved as a magnitude
}

TEST_F(ControllerTest, IntegerCellsRoundHalfToEven) {
    struct Case {
        double cell;
        short type;
    } cases[] = {{2.5, 2}, {3.5, 4}, {std::numeric_limits<double>::quiet_NaN(), 4}, {1e9, 4}, {0.49, 0}};
    Controller& c = Controller1();
    for (const Case& k : cases) {
        ControllerArray a = pidRecord({});
        cell(a, CA::ControllerType) = k.cell;
        c.LoadControllerState(a);
        EXPECT_EQ(c.GetControllerType(), k.type) << k.cell; // a cell that cannot be read keeps the type
    }
}

TEST_F(ControllerTest, FirstLoadResetsTheRunningState) {
    Controller& c = Controller1();
    c.IntegralSum = 123.0;
    c.Error1 = 4.0;
    c.LastPV = 30.0;
    c.LastCO = 40.0;
    c.LastSP = 35.0;
    ControllerArray a = pidRecord({});
    c.LoadControllerState(a);
    EXPECT_EQ(c.IntegralSum, 0.0);
    EXPECT_EQ(c.Error1, 0.0);
    EXPECT_EQ(c.PV1, 30.0);
    EXPECT_EQ(c.PV2, 30.0);
    EXPECT_EQ(c.FilteredOutput, 40.0);
    for (double e : c.ErrorHistory)
        EXPECT_EQ(e, 5.0);
    for (double u : c.OutputHistory)
        EXPECT_EQ(u, 40.0);
}

TEST_F(ControllerTest, ReloadWithTheSameTypeKeepsTheIntegralTerm) {
    // Kc 2 -> 4 and Ti 10 -> 5 on a reload: after Done the sum is rescaled by (Ti/Ti')(Kc'/Kc) so the output at
    // e = 0 is unchanged; after Cancel the sum stays and the term changes.
    struct Case {
        double integralMode, designOutcome;
        bool rescaled;
    } cases[] = {{1, 0, true}, {2, 0, true}, {1, 1, false}, {0, 0, false}};
    for (const Case& k : cases) {
        Controller& c = Controller1();
        c.resetModuleState();
        PidSettings s;
        s.integralMode = k.integralMode;
        ControllerArray a = pidRecord(s);
        c.LoadControllerState(a);
        for (int n = 0; n < 5; ++n)
            sample(c, 1.0, 0.0, 50.0);
        const double before = sample(c, 0.0, 0.0, 50.0);
        const double sum = c.IntegralSum;

        // Loading the same record again changes nothing.
        c.LoadControllerState(a);
        EXPECT_EQ(c.IntegralSum, sum);

        PidSettings t = s;
        t.kc = 4.0;
        t.ti = 5.0;
        t.designOutcome = k.designOutcome;
        ControllerArray b = pidRecord(t);
        c.LoadControllerState(b);
        if (k.rescaled) {
            EXPECT_NEAR(c.IntegralSum, sum / 4.0, kTol);
            EXPECT_NEAR(sample(c, 0.0, 0.0, 50.0), before, kTol);
        } else {
            EXPECT_EQ(c.IntegralSum, sum);
        }
    }
}

TEST_F(ControllerTest, HalvingTheGainDoublesTheSum) {
    PidSettings s;
    s.integralMode = 1.0;
    ControllerArray a = pidRecord(s);
    Controller& c = Controller1();
    c.LoadControllerState(a);
    sample(c, 1.0, 0.0, 50.0);
    sample(c, 1.0, 0.0, 50.0);
    cell(a, CA::Gain) = 1.0;
    c.LoadControllerState(a);
    EXPECT_NEAR(c.IntegralSum, 4.0, kTol);
}

TEST_F(ControllerTest, ChangeBetweenAutomaticTypesKeepsTheOutput) {
    // PID (type 1) running, then a PID with feed forward whose compensator is silent, with new parameters,
    // derivative on measurement and the filter off: the back-calculated sum reproduces the kept output.
    PidSettings s;
    s.integralMode = 1.0;
    ControllerArray a = pidRecord(s);
    Controller& c = Controller1();
    c.LoadControllerState(a);
    sample(c, 5.0, 1.0, 50.0);
    sample(c, 5.0, 2.0, 50.0);
    const double kept = sample(c, 5.0, 2.5, 50.0);

    PidSettings t;
    t.type = CA::PIDFeedForward;
    t.integralMode = 1.0;
    t.kc = 3.0;
    t.ti = 4.0;
    t.td = 2.0;
    t.derivativeMode = 1.0;
    t.bias = 40.0;
    ControllerArray b = pidRecord(t);
    c.LoadControllerState(b);
    // Steps 3-5 with the new parameters, the latest error e = 2.5, dPV = 0.5 and the new sum.
    const double e = 2.5, dPV = 0.5;
    const double rebuilt = e * 3.0 + 40.0 + (1.0 / 4.0) * 3.0 * c.IntegralSum - (2.0 / 1.0) * 3.0 * dPV;
    EXPECT_NEAR(rebuilt, kept, 1e-9);
    EXPECT_EQ(c.PreviousType, CA::PID);
}

TEST_F(ControllerTest, DesignDialogCells) {
    ControllerArray a("a");
    a.fill(5.0);
    ControllerDesignOutcome cancel;
    WriteDesignOutcome(a, cancel);
    EXPECT_EQ(cell(a, CA::DesignOutcome), 1.0);
    EXPECT_EQ(cell(a, CA::FeedForwardForm), 5.0); // a Cancel writes nothing else
    EXPECT_EQ(cell(a, CA::ScheduleSwitch), 5.0);

    struct Case {
        bool staticProc, staticDist, adaptive, derivative;
        double form, schedule, filter;
    } cases[] = {
        {false, false, false, true, 1.0, 1.0, 5.0}, //
        {true, false, true, true, 0.0, 0.0, 5.0},   //
        {false, true, false, false, 0.0, 1.0, 1.0}, // no derivative: filter off
        {true, true, true, false, 0.0, 0.0, 1.0},   //
    };
    for (const Case& k : cases) {
        a.fill(5.0);
        ControllerDesignOutcome done{true, k.staticProc, k.staticDist, 3.25, k.adaptive, k.derivative};
        WriteDesignOutcome(a, done);
        EXPECT_EQ(cell(a, CA::DesignOutcome), 0.0);
        EXPECT_EQ(cell(a, CA::FeedForwardForm), k.form);
        EXPECT_EQ(cell(a, CA::DesignDialogValue), 3.25);
        EXPECT_EQ(cell(a, CA::ScheduleSwitch), k.schedule);
        EXPECT_EQ(cell(a, CA::FilterSwitch), k.filter);
        EXPECT_EQ(FeedForwardIsDynamic(a), k.form != 0.0);
    }
}

TEST_F(ControllerTest, DMCLinkIsCalledWhereEachTwinCallsIt) {
    std::vector<std::string> calls;
    double savedGainSeen = -1.0;
    DMCLink link;
    link.SaveDMCState = [&](ControllerArray& r) {
        calls.push_back("save");
        savedGainSeen = cell(r, CA::Gain); // the controller's cells are written first
    };
    link.LoadDMCState = [&](ControllerArray&) { calls.push_back("load"); };
    link.CalcDMCMove = [&] {
        calls.push_back("move");
        controllers().DMCUHistory(1, 1) = 123.0; // beyond the limits: not clamped by the controller
    };
    setDMCLink(link);

    ControllerArray a = pidRecord({});
    cell(a, CA::ControllerType) = CA::DMC;
    ControllerArray out("out");
    Controller1().LoadControllerState(a);
    Controller1().SaveControllerState(out);
    EXPECT_EQ(savedGainSeen, 2.0);
    EXPECT_EQ(sample(Controller1(), 1.0, 0.0, 50.0), 123.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"load", "save", "move"}));

    // Controller2: no move (the output is only clamped) and no DMC load in the cascade reactor or the furnace.
    struct Case {
        double kind;
        bool loads;
    } kinds[] = {{1, true}, {5, false}, {10, false}, {4.5, true}, {5.4, false}, {9, true}};
    for (const Case& k : kinds) {
        calls.clear();
        run().ProcessState.element(PS::ProcessKind) = k.kind;
        Controller2().LoadControllerState(a);
        EXPECT_EQ(calls, k.loads ? std::vector<std::string>{"load"} : std::vector<std::string>{}) << k.kind;
    }
    calls.clear();
    EXPECT_EQ(sample(Controller2(), 1.0, 0.0, 150.0), 100.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Controller2().GetControllerType(), CA::DMC);
}

// The program reset (the one every test starts from) puts both controllers' own state back, without the caller
// naming them.
TEST_F(ControllerTest, TheProgramResetPutsBothControllersBack) {
    Controller1().Kc = 3.0;
    Controller2().ControlError = 2.0;
    ResetProgramState();
    EXPECT_EQ(Controller1().Kc, 0.0);
    EXPECT_EQ(Controller2().ControlError, 0.0);
}
