// The process-model frame: initialisation, the CO range conversion, dispatch by kind, and what it publishes.
#include "FakeModel.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::ProcessFixture;

TEST_F(ProcessFixture, InitialisingCallSetsTheStartStateAndPublishesTheLimits) {
    struct Case {
        int kind;
        double T, Dt;             // what the window set
        double expectT, expectDt; // what the record holds after the call
        double co, coMin, coMax;  // elements 11, 20, 21 after the call
    } cases[] = {
        // Case studies: T and Dt forced to 1.0, CO in percent of 1..25 (13 is 50 %), limits 0 and 100.
        {1, 0.5, 0.25, 1.0, 1.0, 50.0, 0.0, 100.0},
        // Custom process: T and Dt kept, CO and its limits in the model's own units.
        {7, 0.5, 0.25, 0.5, 0.25, 13.0, 1.0, 25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Process::resetModuleState();
        Process::setModel(c.kind, test::fakeModel(log));
        *log = {};
        ps().fill(0.0);
        el(PS::SetPoint1) = 99.0; // replaced by PV
        for (int n = PS::Disturbance1Min; n <= PS::SetPointLimit1Max; ++n)
            el(n) = 999.0; // replaced by the model's limits
        initialise(c.kind, c.T, c.Dt);

        EXPECT_EQ(log->initialisations, 1);
        EXPECT_EQ(log->steps, 0);
        EXPECT_EQ(log->timeSeen, -1.0); // models initialise on a negative time
        EXPECT_EQ(el(PS::SampleTime), c.expectT);
        EXPECT_EQ(el(PS::IntegrationStep), c.expectDt);
        EXPECT_EQ(el(PS::SimTime), c.expectDt); // SimTime = Dt on return
        EXPECT_EQ(el(PS::ProcessVariable1), 4.0);
        EXPECT_EQ(el(PS::SetPoint1), 4.0); // SetPoint1 := PV
        EXPECT_EQ(el(PS::ManipulatedFlow1), 13.0);
        EXPECT_EQ(el(PS::Disturbance1), 5.0);
        EXPECT_EQ(el(PS::AuxValue1), 7.0);
        EXPECT_EQ(el(PS::ProcessKind), c.kind);
        EXPECT_DOUBLE_EQ(el(PS::ControllerOutput1), c.co);
        EXPECT_EQ(el(PS::ControllerOutput1Min), c.coMin);
        EXPECT_EQ(el(PS::ControllerOutput1Max), c.coMax);
        EXPECT_EQ(el(PS::Disturbance1Min), 0.0);
        EXPECT_EQ(el(PS::Disturbance1Max), 10.0);
        EXPECT_EQ(el(PS::SetPointLimit1Min), 0.5);
        EXPECT_EQ(el(PS::SetPointLimit1Max), 10.0);

        // The next call is a model step, and the window's values in 22-25 are replaced again.
        el(PS::Disturbance1Max) = -3.0;
        steps(1);
        EXPECT_EQ(log->steps, 1);
        EXPECT_EQ(log->timeSeen, c.expectDt);
        EXPECT_EQ(el(PS::SimTime), 2 * c.expectDt);
        EXPECT_EQ(el(PS::Disturbance1Max), 10.0);
    }
}

TEST_F(ProcessFixture, ControllerOutputConvertsBetweenPercentAndTheActuatorRange) {
    struct Case {
        int kind;
        double element11In; // what the window wrote
        double coSeen;      // COValue the model receives
        double coWritten;   // COValue the model leaves
        double element11Out;
    } cases[] = {
        // Range 1..25 (hand-computed): 75 % -> 1 + 0.75 x 24 = 19; 7 -> 100 x (7 - 1) / 24 = 25 %.
        {1, 75.0, 19.0, 7.0, 25.0},
        {1, 0.0, 1.0, 25.0, 100.0},
        {1, 100.0, 25.0, 1.0, 0.0},
        // The custom process carries CO in the model's own units both ways.
        {7, 19.0, 19.0, 7.0, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", CO " << c.element11In);
        initialise(c.kind);
        log->writeCO = true;
        log->coToWrite = c.coWritten;
        el(PS::ControllerOutput1) = c.element11In;
        steps(1);
        log->writeCO = false;
        EXPECT_DOUBLE_EQ(log->coSeen, c.coSeen);
        EXPECT_DOUBLE_EQ(el(PS::ControllerOutput1), c.element11Out);
        EXPECT_EQ(el(PS::ControllerOutput1Min), c.kind == PK::CustomSiso ? 1.0 : 0.0);
        EXPECT_EQ(el(PS::ControllerOutput1Max), c.kind == PK::CustomSiso ? 25.0 : 100.0);
    }
}

TEST_F(ProcessFixture, KindWithoutAModelOnlyAdvancesTime) {
    initialise(1);
    el(PS::IntegrationStep) = 0.5;
    el(PS::ControllerOutput1) = 37.5;
    el(PS::SecondarySetPoint) = 3.25;
    el(PS::ProcessKind) = 6;
    const ProcessStateRecord before = ps();
    const int calls = log->steps + log->initialisations;

    steps(1);

    EXPECT_EQ(log->steps + log->initialisations, calls); // no model ran
    for (int n = 0; n < ProcessStateRecord::size; ++n) {
        if (n == PS::SimTime)
            EXPECT_EQ(el(n), before.element(n) + 0.5);
        else
            EXPECT_DOUBLE_EQ(el(n), before.element(n)) << "element " << n;
    }
}

TEST_F(ProcessFixture, ProcessKindIsReadAsTheNearestIntegerHalvesToEven) {
    for (int kind : {2, 4})
        Process::setModel(kind, test::fakeModel(log));
    struct Case {
        double element0;
        int kindSeen;   // -1: no model runs
        double written; // element 0 after the step
    } cases[] = {
        {2.5, 2, 2.0},    {3.5, 4, 4.0},
        {1.4, 1, 1.0},    {0.0, 0, 0.0}, // a cleared kind runs the custom model (kind 7's)
        {8.0, -1, 8.0},                  // kinds beyond 7 step no model here
        {-3.0, -1, -3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element0);
        initialise(1);
        log->kindSeen = -1;
        el(PS::ProcessKind) = c.element0;
        const double time = el(PS::SimTime);
        steps(1);
        EXPECT_EQ(log->kindSeen, c.kindSeen);
        EXPECT_EQ(el(PS::ProcessKind), c.written);
        EXPECT_EQ(el(PS::SimTime), time + 1.0); // time advances with or without a model
    }
}

TEST_F(ProcessFixture, ModelsCanBeInstalledOnlyForTheFrameKinds) {
    for (int kind : {0, 6, 8, 10, -1})
        EXPECT_FALSE(static_cast<bool>(Process::setModel(kind, test::fakeModel(log)))) << kind;
    // Installing returns the model it replaces, which lets a caller put it back.
    EXPECT_TRUE(static_cast<bool>(Process::setModel(1, {})));
    EXPECT_FALSE(static_cast<bool>(Process::setModel(1, test::fakeModel(log))));
}

TEST_F(ProcessFixture, NoNonFiniteValueLeavesTheFrame) {
    // A kind without a model has no CO range yet (low = high): the percent conversion must not divide by zero.
    ps().fill(0.0);
    el(PS::ProcessKind) = 6;
    el(PS::SimTime) = 1.0;
    el(PS::IntegrationStep) = 1.0;
    el(PS::ControllerOutput1) = 42.0;
    steps(1);
    EXPECT_EQ(el(PS::ControllerOutput1), 42.0);

    // A model that produces no number leaves the published PV at its last value.
    initialise(1);
    const double pv = el(PS::ProcessVariable1);
    log->writeNaN = true;
    steps(1);
    EXPECT_EQ(el(PS::ProcessVariable1), pv);

    // An unreadable kind steps no model and is left as it was found.
    log->writeNaN = false;
    initialise(1);
    el(PS::ProcessKind) = 1e9;
    const int calls = log->steps;
    steps(1);
    EXPECT_EQ(log->steps, calls);
    EXPECT_EQ(el(PS::ProcessKind), 1e9);

    for (int n = 0; n < ProcessStateRecord::size; ++n)
        EXPECT_TRUE(std::isfinite(el(n))) << "element " << n;
}
