// Done of the controller design dialog: the record cells it hands back for each controller type, and every
// refusal with its exact message (the dialog then stays open).
#include "Controller.h"
#include "ControllerArrayCells.h"
#include "DesignDriving.h"
#include "FeedForward.h"
#include "Pictures.h"

#include <QMessageBox>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::platform;
using namespace corvane::platform::testing;

namespace {

// Done is refused: the dialog stays open; Cancel ends the opening.
void expectRefusedThenCancel(QWidget& w) {
    clickButton(w, "DoneBtn");
    EXPECT_TRUE(w.isVisible()) << "a refused Done leaves the dialog open";
    EXPECT_TRUE(ControllerDesign::state().AcceptEdits);
    clickButton(w, "CancelBtn");
}

QString warning(design::DoneMessage m) { return QString::fromStdString(design::doneMessageText(m)); }

// A feed-forward record of the case study with realizable models.
void feedForwardRecord(ControllerArray& a) {
    a = controllers().GDTController;
    a(6, 1) = 2;
    a(1, 4) = 2, a(2, 4) = 10, a(3, 4) = 0, a(5, 4) = 1, a(6, 4) = 0;
    a(1, 5) = -1, a(2, 5) = 5, a(3, 5) = 0, a(5, 5) = 2, a(6, 5) = 0;
}

} // namespace

TEST_F(DesignDialog, DoneHandsBackThePIDSettings) {
    record = controllers().GDTController;
    const ControllerArray given = record;
    open([&](QWidget& w) {
        pick(list(w, "cmbMainType"), 1);
        pick(list(w, "cmbProportionalType"), 1);
        enter(w, "txtGain", "2.5");
        pick(list(w, "cmbIntegralType"), 2);
        enter(w, "txtReset", "0");
        pick(list(w, "cmbDerivativeType"), 2);
        pick(list(w, "cmbDerivativeOn"), 1);
        enter(w, "txtDerivative", "1.5");
        pick(list(w, "cmbFilter"), 0);
        enter(w, "txtFilter", "0.2");
        enter(w, "txtSet", "6");
        retype(box(w, "txtHiAlarm"), "8");
        retype(box(w, "txtLowAlarm"), "2");
        pick(list(w, "cmbAdaptivePID"), 0);
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::Action), 1) << "direct acting";
    EXPECT_EQ(cell(record, CA::Gain), 2.5) << "the gain stays a magnitude";
    EXPECT_EQ(cell(record, CA::ResetTime), 0.001) << "a reset time below 0.001 is returned as 0.001";
    EXPECT_EQ(cell(record, CA::DerivativeTime), 1.5);
    EXPECT_EQ(cell(record, CA::ControllerType), 1);
    EXPECT_EQ(cell(record, CA::IntegralMode), 2);
    EXPECT_EQ(cell(record, CA::DerivativeMode), 4) << "interacting, on the error";
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0) << "Done";
    EXPECT_EQ(cell(record, CA::DesignDialogValue), 1) << "the integration step";
    EXPECT_EQ(cell(record, CA::FilterSwitch), 0) << "filter on";
    EXPECT_EQ(cell(record, CA::FilterConstant), 0.2);
    EXPECT_EQ(cell(record, CA::ScheduleSwitch), 0) << "schedule on";
    EXPECT_EQ(cell(record, CA::FeedForwardForm), cell(given, CA::FeedForwardForm));
    EXPECT_EQ(cell(record, CA::Bias), cell(given, CA::Bias)) << "an unedited bias comes back exactly";
    EXPECT_EQ(setPoint, 6);
    EXPECT_EQ(hiAlarm, 8);
    EXPECT_EQ(lowAlarm, 2);
    EXPECT_EQ(sampleTime, 1);
    for (int r = 15; r <= 19; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(record(r, c), given(r, c)) << "the schedule belongs to its own dialog";
}

TEST_F(DesignDialog, ChoosingDerivativeOffTurnsTheFilterOffButFillingDoesNot) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 1;
    cell(record, CA::DerivativeMode) = 1;
    cell(record, CA::FilterSwitch) = 0;
    open([&](QWidget& w) {
        pick(list(w, "cmbDerivativeType"), 0);
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::DerivativeMode), 0);
    EXPECT_EQ(cell(record, CA::FilterSwitch), 1);
    // Filling the dialog only shows the derivative item: a record with the derivative off and the filter on
    // comes back from an untouched Done exactly as it went in, the filter list showing "ON" but disabled.
    for (const bool advanced : {true, false}) {
        shell().AdvancedSettings = advanced;
        cell(record, CA::DerivativeMode) = 0;
        cell(record, CA::FilterSwitch) = 0;
        open([&](QWidget& w) {
            EXPECT_EQ(list(w, "cmbDerivativeType")->currentIndex(), 0);
            EXPECT_EQ(list(w, "cmbFilter")->currentIndex(), 0) << "advanced " << advanced;
            EXPECT_FALSE(list(w, "cmbFilter")->isEnabled());
            clickButton(w, "DoneBtn");
        });
        EXPECT_EQ(cell(record, CA::DerivativeMode), 0);
        EXPECT_EQ(cell(record, CA::FilterSwitch), 0) << "advanced " << advanced;
    }
}

TEST_F(DesignDialog, UneditedValuesComeBackExactly) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 1;
    cell(record, CA::Gain) = 1.234567;
    cell(record, CA::ResetTime) = 12.345678;
    setPoint = 5.123456;
    open([&](QWidget& w) {
        EXPECT_EQ(text(w, "txtGain"), "1.23");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::Gain), 1.234567);
    EXPECT_EQ(cell(record, CA::ResetTime), 12.345678);
    EXPECT_EQ(setPoint, 5.123456);
}

TEST_F(DesignDialog, DoneHandsBackTheFeedForwardModelsAndTheirStep) {
    // Custom process, dt 0.5: the disturbance lag of 10 gives the model step 0.1 (hand-computed: W = 10,
    // d = 0.2 < 0.5, ladder 0.1), stored in (10,1). Typed dead times that pass their check stay as typed.
    setKind(7, 1.0, 0.5);
    feedForwardRecord(record);
    cell(record, CA::DisturbanceTau1) = 10;
    open([&](QWidget& w) {
        enter(w, "txtGp(4)", "0.26");
        clickTab(w, "SSTab1", 1);
        enter(w, "txtGd(4)", "0.3");
        enter(w, "txtGd(2)", "4");
        tick(w, "chkStaticFFDist");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ControllerType), 2);
    EXPECT_EQ(cell(record, CA::DesignDialogValue), 0.1);
    EXPECT_EQ(cell(record, CA::ProcessDeadTime), 0.26);
    EXPECT_EQ(cell(record, CA::DisturbanceDeadTime), 0.3);
    EXPECT_EQ(cell(record, CA::DisturbanceTau2), 4);
    EXPECT_EQ(cell(record, CA::ProcessGain), 2);
    EXPECT_EQ(cell(record, CA::FeedForwardForm), 0) << "static feed forward";
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);

    // A case study keeps the integration step in (10,1).
    setKind(1);
    feedForwardRecord(record);
    open([&](QWidget& w) { clickButton(w, "DoneBtn"); });
    EXPECT_EQ(cell(record, CA::DesignDialogValue), 1);
    EXPECT_EQ(cell(record, CA::FeedForwardForm), 1) << "dynamic feed forward";
}

TEST_F(DesignDialog, DoneHandsBackTheSampledDataCoefficients) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 4;
    sampledDataSampleTime = 3;
    open([&](QWidget& w) {
        EXPECT_EQ(text(w, "txtSam"), "3.00");
        enter(w, "txtE(0)", "1.5");
        retype(box(w, "txtE(8)"), "-0.25");
        retype(box(w, "txtU(3)"), "0.75"); // U(n-4); read without a commit
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::errorCoefficient(0)), 1.5);
    EXPECT_EQ(cell(record, CA::errorCoefficient(8)), -0.25);
    EXPECT_EQ(cell(record, CA::outputCoefficient(4)), 0.75) << "U(n-4) is entry 4 of the output coefficients";
    EXPECT_EQ(cell(record, CA::ControllerType), 4);
    EXPECT_EQ(sampledDataSampleTime, 3);
    EXPECT_EQ(sampleTime, 3);
}

TEST_F(DesignDialog, DoneHandsBackTheDMCSettings) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 5;
    cell(record, CA::dmc(CA::OutputWeightRow, 1)) = 7; // a stored weight the one-loop dialog shows as 1
    dmcSampleTime = cell(record, CA::DMCSampleTime);   // the window passes the record's DMC sample time
    const ControllerArray given = record;
    open([&](QWidget& w) {
        EXPECT_EQ(text(w, "txtSam"), "24.0") << "the record's DMC sample time";
        enter(w, "txtModelHor", "12.5");
        enter(w, "txtPredictionHor", "13.5");
        retype(box(w, "txtControlHor"), "3");
        enter(w, "txtLambda(0)", "0.5");
        pick(list(w, "cmbConstraints"), 1);
        // The alarm boxes are hidden: alarms in the wrong order pass, and come back as they were.
        retype(box(w, "txtHiAlarm"), "0");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ModelHorizon), 12) << "halves to even";
    EXPECT_EQ(cell(record, CA::PredictionHorizon), 14);
    EXPECT_EQ(cell(record, CA::ControlHorizon), 3);
    EXPECT_EQ(cell(record, CA::dmc(CA::MoveSuppressionRow, 1)), 0.5);
    EXPECT_EQ(cell(record, CA::dmc(CA::OutputWeightRow, 1)), 1) << "the single weight";
    EXPECT_EQ(cell(record, CA::ConstraintsSwitch), 1);
    EXPECT_EQ(cell(record, CA::DMCSampleTime), 24);
    EXPECT_EQ(dmcSampleTime, 24);
    EXPECT_EQ(hiAlarm, 9);
    for (int r = 7; r <= 15; ++r)
        EXPECT_EQ(record(r, 6), given(r, 6)) << r;
    EXPECT_EQ(cell(record, CA::dmc(CA::MoveSuppressionRow, 2)), cell(given, CA::dmc(CA::MoveSuppressionRow, 2)))
        << "one loop: the second column's entries are not written";
}

TEST_F(DesignDialog, CancelAndTheCloseBoxHandNothingBack) {
    record = controllers().GDTController;
    const ControllerArray given = record;
    const auto same = [&] {
        for (int j = 1; j <= 10; ++j)
            for (int i = 1; i <= 20; ++i)
                if (!(i == 9 && j == 1) && record(i, j) != given(i, j))
                    return false;
        return true;
    };
    open([&](QWidget& w) {
        enter(w, "txtGain", "7");
        pick(list(w, "cmbMainType"), 2);
        clickButton(w, "CancelBtn");
    });
    EXPECT_TRUE(same());
    EXPECT_EQ(cell(record, CA::DesignOutcome), 1);
    EXPECT_EQ(setPoint, 5);
    // The close box after a refused Done writes nothing either.
    open([&](QWidget& w) {
        enter(w, "txtGain", "7");
        retype(box(w, "txtHiAlarm"), "0");
        QString message;
        expectMessage(&message);
        clickButton(w, "DoneBtn");
        EXPECT_TRUE(w.isVisible());
        w.close();
    });
    EXPECT_TRUE(same());
    EXPECT_EQ(cell(record, CA::DesignOutcome), 1);
    EXPECT_FALSE(ControllerDesign::isLoaded());
}

TEST_F(DesignDialog, AlarmOrderIsRefusedAndTheLaterChecksStillRun) {
    feedForwardRecord(record);
    cell(record, CA::DisturbanceGain) = 0; // a disturbance gain of 0
    open([&](QWidget& w) {
        retype(box(w, "txtHiAlarm"), "2");
        retype(box(w, "txtLowAlarm"), "3");
        QString first, second;
        expectMessage(&first);
        expectMessage(&second);
        expectRefusedThenCancel(w);
        EXPECT_EQ(first, warning(design::DoneMessage::AlarmOrder));
        EXPECT_EQ(second, warning(design::DoneMessage::DisturbanceGain));
    });
    // Equal alarms pass.
    record = controllers().GDTController;
    open([&](QWidget& w) {
        retype(box(w, "txtHiAlarm"), "3");
        retype(box(w, "txtLowAlarm"), "3");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(hiAlarm, 3);
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
}

TEST_F(DesignDialog, ModelGainsOfZeroAreRefused) {
    feedForwardRecord(record);
    open([&](QWidget& w) {
        retype(box(w, "txtGp(0)"), "0");
        QString message;
        expectMessage(&message);
        expectRefusedThenCancel(w);
        EXPECT_EQ(message, warning(design::DoneMessage::ProcessGain));
    });
    // Only exactly zero: 0.005 passes.
    open([&](QWidget& w) {
        retype(box(w, "txtGp(0)"), "0.005");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ProcessGain), 0.005);
    // The Smith predictor tests the process gain only.
    cell(record, CA::ControllerType) = 3;
    cell(record, CA::DisturbanceGain) = 0;
    open([&](QWidget& w) {
        retype(box(w, "txtGp(0)"), "0");
        QString message;
        expectMessage(&message);
        expectRefusedThenCancel(w);
        EXPECT_EQ(message, warning(design::DoneMessage::ProcessGain));
    });
}

TEST_F(DesignDialog, AFeedForwardMustBeRealizable) {
    feedForwardRecord(record);
    open([&](QWidget& w) {
        retype(box(w, "txtGp(4)"), "2");
        clickTab(w, "SSTab1", 1);
        retype(box(w, "txtGd(4)"), "1");
        QString message;
        expectMessage(&message);
        expectRefusedThenCancel(w);
        EXPECT_EQ(message, warning(design::DoneMessage::NotRealizable));
    });
    open([&](QWidget& w) {
        retype(box(w, "txtGp(4)"), "2");
        clickTab(w, "SSTab1", 1);
        retype(box(w, "txtGd(4)"), "2");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ProcessDeadTime), 2);
    EXPECT_EQ(cell(record, CA::DisturbanceDeadTime), 2);
}

TEST_F(DesignDialog, AnImproperFeedForwardShowsItsPicture) {
    // Two process lags against one disturbance lag: two leads of the element over one lag.
    feedForwardRecord(record);
    cell(record, CA::ProcessTau2) = 2;
    open([&](QWidget& w) {
        form::setOuterRectTw(w, TwRect{1500, 900, 9470, 7390});
        bool shown = false;
        pushResponder("FeedForward", [&](QWidget& p) {
            shown = true;
            EXPECT_EQ(p.windowTitle(), "Feed Forward Element");
            EXPECT_EQ(p.findChild<PicturePanel*>("imgFeedforwardElement")->pictureNumber(), 3529);
            const TwRect me = form::outerRectTw(p), host = form::outerRectTw(w);
            EXPECT_NEAR(me.L + me.W / 2, host.L + host.W / 2, 15) << "centred over the dialog";
            EXPECT_NEAR(me.T + me.H / 2, host.T + host.H / 2, 15);
            EXPECT_EQ(p.parentWidget(), &w) << "owned by the dialog: above it, not in the task bar";
            screenshot(p, "picture");
            // Enter closes it: Ok is the default button, as in the other picture dialogs.
            QTest::keyClick(&p, Qt::Key_Return);
            EXPECT_FALSE(p.isVisible());
        });
        expectRefusedThenCancel(w);
        EXPECT_TRUE(shown);
    });
    // One process lag against two disturbance lags passes.
    feedForwardRecord(record);
    cell(record, CA::DisturbanceTau2) = 1;
    open([&](QWidget& w) { clickButton(w, "DoneBtn"); });
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
}

TEST_F(DesignDialog, ANegativeProcessLeadShowsTheLeadNote) {
    feedForwardRecord(record);
    cell(record, CA::DisturbanceTau1) = 0;
    cell(record, CA::DisturbanceTau2) = 0; // no disturbance lags: the process lead is the element's only lag
    open([&](QWidget& w) {
        retype(box(w, "txtGp(5)"), "-2");
        bool shown = false;
        pushResponder("frmProcessLead", [&](QWidget& p) {
            shown = true;
            EXPECT_EQ(p.windowTitle(), "Feed Forward Element");
            EXPECT_EQ(p.parentWidget(), &w) << "owned by the dialog: above it, not in the task bar";
            clickButton(p, "cmdOk");
        });
        expectRefusedThenCancel(w);
        EXPECT_TRUE(shown);
    });
    // The Smith predictor does not test the lead.
    cell(record, CA::ControllerType) = 3;
    open([&](QWidget& w) {
        retype(box(w, "txtGp(5)"), "-2");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ProcessLead), -2);
}

TEST_F(DesignDialog, DeadTimeChecksOfDone) {
    // Case study, case-study step 1: a disturbance dead time of 20 exceeds 15; 10 passes.
    feedForwardRecord(record);
    open([&](QWidget& w) {
        clickTab(w, "SSTab1", 1);
        retype(box(w, "txtGd(4)"), "20");
        QString message;
        expectMessage(&message);
        expectRefusedThenCancel(w);
        EXPECT_EQ(message, "The value you entered for the Disturbance Dead Time is : 20.0\n"
                           "The Maximum Value permitted is: 15.0");
    });
    // A dead time that is not a number is refused as one out of range: its message, the box shows the kept value.
    open([&](QWidget& w) {
        retype(box(w, "txtGp(4)"), "-");
        QString message;
        pushResponder(kMsgBox, [&](QWidget& b) {
            EXPECT_EQ(static_cast<QMessageBox&>(b).icon(), QMessageBox::Warning);
            answerMsgBox(MsgResult::OK, &message)(b);
        });
        expectRefusedThenCancel(w);
        EXPECT_EQ(message, "The value you entered for the Process Dead Time is : -\nThis is not a number.");
    });
    // A model step of 0 with a dead time to snap (custom process, a step below the ladder).
    setKind(7, 1.0, 0.000001);
    feedForwardRecord(record);
    cell(record, CA::DisturbanceTau1) = 0.0001;
    open([&](QWidget& w) {
        QString message;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &message));
        expectRefusedThenCancel(w);
        EXPECT_EQ(message, "Division by zero");
    });
    EXPECT_EQ(cell(record, CA::ProcessDeadTime), 1) << "nothing reaches the record";
}

// The Smith predictor of the single-loop custom process 2 e^-theta s / (10 s + 1) at the sample time and step 0.1:
// a dead time of 100 (1000 samples, the longest) passes Done and the controller runs its model; 100.1 is refused
// by the dead-time limit; a lag whose model would need more sub-steps per sample than the controller may run is
// refused with its own message, and nothing reaches the record.
TEST_F(DesignDialog, ASmithModelTheControllerWouldLeaveOutIsRefused) {
    setKind(7, 0.1, 0.1);
    sampleTime = pidSampleTime = 0.1;
    record = controllers().DAPController;
    cell(record, CA::ControllerType) = 3;
    cell(record, CA::ProcessGain) = 2, cell(record, CA::ProcessTau1) = 10, cell(record, CA::ProcessTau2) = 0;
    cell(record, CA::ProcessDeadTime) = 0, cell(record, CA::ProcessLead) = 0;
    open([&](QWidget& w) {
        retype(box(w, "txtGp(4)"), "100");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ProcessDeadTime), 100);
    EXPECT_EQ(Controller::modelStatusFor(record, sampleTime, 0.1), ModelStatus::Running);
    open([&](QWidget& w) {
        retype(box(w, "txtGp(4)"), "100.1");
        QString message;
        expectMessage(&message);
        expectRefusedThenCancel(w);
        EXPECT_EQ(message, "The value you entered for the Process Dead Time is : 100.1\n"
                           "The Maximum Value permitted is: 100.0");
    });
    open([&](QWidget& w) {
        retype(box(w, "txtGp(4)"), "0");
        retype(box(w, "txtGp(1)"), "0.0001");
        QString message;
        expectMessage(&message);
        expectRefusedThenCancel(w);
        EXPECT_EQ(message, warning(design::DoneMessage::ModelTooManySubSteps));
    });
    EXPECT_EQ(cell(record, CA::ProcessDeadTime), 100) << "nothing reaches the record";
    EXPECT_EQ(cell(record, CA::ProcessTau1), 10);
}

// A model that a settings file brought in for a PI loop of the single-loop custom process (process dead time 500
// at the sample time 1, step 0.1): Done of the PI loop keeps it; choosing the Smith predictor, which would run it,
// Done refuses it by the dead-time limit at the step, and nothing reaches the record.
TEST_F(DesignDialog, AnImportedModelIsCheckedWhenTheSmithPredictorIsChosen) {
    setKind(7, 1, 0.1);
    record = controllers().DAPController;
    cell(record, CA::ControllerType) = 1;
    cell(record, CA::ProcessGain) = 2, cell(record, CA::ProcessTau1) = 10, cell(record, CA::ProcessTau2) = 0;
    cell(record, CA::ProcessDeadTime) = 500, cell(record, CA::ProcessLead) = 0;
    open([&](QWidget& w) { clickButton(w, "DoneBtn"); });
    EXPECT_EQ(cell(record, CA::ControllerType), 1);
    EXPECT_EQ(cell(record, CA::ProcessDeadTime), 500);
    open([&](QWidget& w) {
        pick(list(w, "cmbMainType"), 3);
        QString message;
        expectMessage(&message);
        expectRefusedThenCancel(w);
        EXPECT_EQ(message, "The value you entered for the Process Dead Time is : 500.0\n"
                           "The Maximum Value permitted is: 100.0");
    });
    EXPECT_EQ(cell(record, CA::ControllerType), 1) << "nothing reaches the record";
    EXPECT_EQ(cell(record, CA::ProcessDeadTime), 500);
}

TEST_F(DesignDialog, ARefusedEntryEndsDoneWithoutAFurtherMessage) {
    record = controllers().GDTController;
    open([&](QWidget& w) {
        retype(box(w, "txtSam"), "500");
        QString message;
        expectMessage(&message); // only the range message of the box
        expectRefusedThenCancel(w);
        EXPECT_EQ(message,
                  "The value you entered for the Sample Time is : 500.0\nThe Maximum Value permitted is: 100.0");
        EXPECT_EQ(ControllerDesign::state().EntryRefused, -1);
    });
}

TEST_F(DesignDialog, DMCConstraintChecksOfDone) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 5;
    cell(record, CA::ConstraintsSwitch) = 1;
    cell(record, CA::dmc(CA::FirstRankRow, 1)) = 1, cell(record, CA::dmc(CA::FirstRankRow + 1, 1)) = 1,
                                           cell(record, CA::dmc(CA::LastRankRow, 1)) = 2;
    cell(record, CA::dmc(CA::LargestOutputRow, 1)) = 50, cell(record, CA::dmc(CA::SmallestOutputRow, 1)) = 50;
    open([&](QWidget& w) {
        QString first, second;
        expectMessage(&first);
        expectMessage(&second);
        expectRefusedThenCancel(w);
        EXPECT_EQ(first, warning(design::DoneMessage::EqualPriorities));
        EXPECT_EQ(second, warning(design::DoneMessage::LimitsOutOfOrder));
    });
    // Constraints off: no check runs.
    open([&](QWidget& w) {
        pick(list(w, "cmbConstraints"), 0);
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ConstraintsSwitch), 0);
    // Priorities 1, 2, 3 pass whatever the second loop's hold.
    cell(record, CA::ConstraintsSwitch) = 1;
    cell(record, CA::dmc(CA::FirstRankRow, 1)) = 1, cell(record, CA::dmc(CA::FirstRankRow + 1, 1)) = 2,
                                           cell(record, CA::dmc(CA::LastRankRow, 1)) = 3;
    cell(record, CA::dmc(CA::SmallestOutputRow, 1)) = 0;
    cell(record, CA::dmc(CA::FirstRankRow, 2)) = 5, cell(record, CA::dmc(CA::FirstRankRow + 1, 2)) = 5,
                                           cell(record, CA::dmc(CA::LastRankRow, 2)) = 5;
    open([&](QWidget& w) { clickButton(w, "DoneBtn"); });
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
}
