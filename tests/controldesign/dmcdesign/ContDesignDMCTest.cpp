// The DMC design dialog, opened as a two-loop window opens it: Constructor, modal show, GetTuning.
#include "ContDesignDMC.h"
#include "ControllerArrayCells.h"
#include "DMCConstraints.h"
#include "DialogDriving.h"
#include "Help.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "StepResponseDialogs.h"

#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace corvane {
namespace {

using namespace test;
using platform::testing::pushResponder;

struct DMCDesign : ::testing::Test {
    ControllerArray record{"record"};
    // What the window hands in.
    double sampleTime = 2, sp1 = 5, sp1Min = 0, sp1Max = 10, sp2 = 3, sp2Min = 0, sp2Max = 8;
    double lowAlarm = 1, hiAlarm = 9, pidSampleTime = 0;
    QString name1 = "Set Point 1", name2 = "Set Point 2";
    // What GetTuning hands back (the window's variables, as they stood before).
    double outSample = 0, outSp1 = 0, outSp2 = 0, outLow = 0, outHi = 0, outPid = 0, outDmc = 0;

    void SetUp() override {
        setKind(6, 0.05);
        // CO ranges 0..100 and set-point ranges for the constraints dialog.
        auto& ps = run().ProcessState;
        ps.element(20) = 0, ps.element(21) = 100, ps.element(40) = 0, ps.element(41) = 100;
        run().SetPoint1Min = 0, run().SetPoint1Max = 100, run().SetPoint2Min = 0, run().SetPoint2Max = 100;
        // A DMC record of a two-loop window.
        cell(record, CA::ControllerType) = 5;
        cell(record, CA::DMCSampleTime) = 4.5;
        cell(record, CA::ModelHorizon) = 50, cell(record, CA::PredictionHorizon) = 40,
                     cell(record, CA::ControlHorizon) = 5;
        cell(record, CA::dmc(CA::MoveSuppressionRow, 1)) = 1.5, cell(record, CA::dmc(CA::MoveSuppressionRow, 2)) = 2.5;
        cell(record, CA::dmc(CA::OutputWeightRow, 1)) = 2, cell(record, CA::dmc(CA::OutputWeightRow, 2)) = 3;
        cell(record, CA::ConstraintsSwitch) = 0;
        for (int col : {6, 7}) {
            record(7, col) = 5, record(8, col) = -5, record(9, col) = 100, record(10, col) = 0;
            record(11, col) = 80, record(12, col) = 20;
            record(13, col) = 1, record(14, col) = 2, record(15, col) = 3;
        }
    }
    static void setKind(int kind, double dt) {
        run().ProcessState.element(PS::ProcessKind) = kind;
        run().ProcessState.element(PS::IntegrationStep) = dt;
    }

    // One opening: the Constructor, the modal show with the responder acting on the dialog, GetTuning.
    void open(const std::function<void(ContDesignDMC&)>& act) {
        ContDesignDMC::Constructor(record, sampleTime, sp1, sp1Min, sp1Max, sp2, sp2Min, sp2Max, lowAlarm, hiAlarm,
                                   "time units", "%", "m", pidSampleTime, cell(record, CA::DMCSampleTime), name1,
                                   name2);
        pushResponder("ContDesignDMC", [&](QWidget& w) { act(static_cast<ContDesignDMC&>(w)); });
        platform::ShowModal(ContDesignDMC::form());
        outSample = sampleTime, outSp1 = sp1, outSp2 = sp2, outLow = lowAlarm, outHi = hiAlarm;
        outPid = -99, outDmc = cell(record, CA::DMCSampleTime);
        ContDesignDMC::GetTuning(record, outSample, outSp1, outSp2, outLow, outHi, outPid, outDmc);
    }

    static QString doneWithMessage(QWidget& d) {
        QString msg;
        expectMessage(&msg);
        clickButton(d, "DoneBtn");
        return msg;
    }

    static int picture(QWidget& d, const char* name) {
        auto* p = d.findChild<PicturePanel*>(name);
        EXPECT_NE(p, nullptr) << name;
        return p ? p->pictureNumber() : -1;
    }
};

// Distillation column: times in minutes, shown in seconds; a two-loop arrangement.
TEST_F(DMCDesign, DistillationDoneReturnsTheDMCTuning) {
    open([](ContDesignDMC& d) {
        EXPECT_EQ(d.windowTitle(), "Controller Design");
        EXPECT_EQ(list(d, "cmbMainType")->count(), 2);
        EXPECT_EQ(list(d, "cmbMainType")->itemText(0), "Manual Mode");
        EXPECT_EQ(list(d, "cmbMainType")->itemText(1), "Dynamic Matrix Control, DMC");
        EXPECT_EQ(list(d, "cmbMainType")->currentIndex(), 1);
        EXPECT_EQ(text(d, "txtSam"), "270.0"); // the stored DMC sample time, 4.5 min
        EXPECT_EQ(text(d, "SamUnit"), "sec");
        EXPECT_FALSE(shownIn(d, "SamMin"));
        EXPECT_FALSE(shownIn(d, "frmAlarm"));
        EXPECT_EQ(text(d, "Label1(4)"), "Set Point 1");
        EXPECT_EQ(text(d, "txtSet1"), "5.00");
        EXPECT_EQ(text(d, "Set1Unit"), "%");
        EXPECT_EQ(text(d, "Set2Unit"), "m");
        EXPECT_EQ(text(d, "txtModelHor"), "50");
        EXPECT_EQ(text(d, "txtLambda(1)"), "2.50");
        EXPECT_EQ(text(d, "txtGamma(0)"), "2.00"); // the record's weight, not replaced by 1
        for (const char* name : {"txtLambda(1)", "txtGamma(1)", "Label9(17)", "Label9(18)", "Label9(19)", "Label9(20)"})
            EXPECT_TRUE(shownIn(d, name)) << name;
        EXPECT_FALSE(box(d, "txtGamma(0)")->isReadOnly());
        EXPECT_EQ(picture(d, "imgL2"), 1511);
        EXPECT_EQ(picture(d, "imgGamma"), 1513);
        EXPECT_TRUE(d.findChild<QPushButton*>("btnGenerateStepResponse")->isEnabled());
        EXPECT_EQ(list(d, "cmbConstraints")->count(), 2);
        screenshot(d);

        QString msg;
        expectMessage(&msg);
        enter(d, "txtSam", "30");
        EXPECT_TRUE(msg.contains("Sample Time") && msg.contains("Minimum Value permitted is: ")) << msg.toStdString();
        EXPECT_EQ(text(d, "txtSam"), "270.0");
        enter(d, "txtSam", "300");
        enter(d, "txtLambda(1)", "7");
        clickButton(d, "DoneBtn");
    });
    EXPECT_FALSE(ContDesignDMC::isLoaded());
    EXPECT_EQ(outSample, 5);
    EXPECT_EQ(outDmc, 5);
    EXPECT_EQ(cell(record, CA::DMCSampleTime), 5);
    EXPECT_EQ(outPid, 2); // no PID sample time: the sample time, passed through
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
    EXPECT_EQ(cell(record, CA::ControllerType), 5);
    EXPECT_EQ(cell(record, CA::DesignDialogValue), 0.05); // the integration step at Done
    EXPECT_EQ(cell(record, CA::ModelHorizon), 50);
    EXPECT_EQ(cell(record, CA::dmc(CA::MoveSuppressionRow, 1)), 1.5);
    EXPECT_EQ(cell(record, CA::dmc(CA::MoveSuppressionRow, 2)), 7);
    EXPECT_EQ(cell(record, CA::dmc(CA::OutputWeightRow, 2)), 3);
    EXPECT_EQ(outSp1, 5);
    EXPECT_EQ(outSp2, 3);
}

// A loop of another type opens on "Manual Mode"; Done returns manual unless DMC is picked.
TEST_F(DMCDesign, OtherTypesOpenOnManualMode) {
    for (double type : {1.0, 2.0, 3.0, 4.0}) {
        cell(record, CA::ControllerType) = type;
        open([](ContDesignDMC& d) {
            EXPECT_EQ(list(d, "cmbMainType")->currentIndex(), 0);
            clickButton(d, "DoneBtn");
        });
        EXPECT_EQ(cell(record, CA::ControllerType), 0) << type;
    }
    open([](ContDesignDMC& d) {
        pick(list(d, "cmbMainType"), 1);
        clickButton(d, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ControllerType), 5);
}

// 2x2 custom process: "time units", the integration step as the smallest sample time.
TEST_F(DMCDesign, CustomProcessSampleTimeDownToTheStep) {
    setKind(8, 0.1);
    cell(record, CA::DMCSampleTime) = 0.5;
    open([](ContDesignDMC& d) {
        EXPECT_EQ(text(d, "SamUnit"), "time units");
        EXPECT_TRUE(shownIn(d, "SamMin"));
        EXPECT_EQ(text(d, "SamMin"), "  (minimum = 0.1)");
        EXPECT_EQ(text(d, "txtSam"), "0.50");
        QString msg;
        expectMessage(&msg);
        enter(d, "txtSam", "0.05");
        EXPECT_TRUE(msg.contains("Minimum Value permitted is: 0.10")) << msg.toStdString();
        enter(d, "txtSam", "0.1");
        clickButton(d, "DoneBtn");
    });
    EXPECT_EQ(outSample, 0.1);
    EXPECT_EQ(cell(record, CA::DMCSampleTime), 0.1);
}

// One loop (a kind other than 6, 8, 9): one move suppression, a locked weight, column 6 only.
TEST_F(DMCDesign, OneLoopDesignWritesColumnSixOnly) {
    setKind(1, 1);
    cell(record, CA::DMCSampleTime) = 2;
    for (int row = 4; row <= 12; ++row)
        record(row, 7) = 99;
    open([](ContDesignDMC& d) {
        EXPECT_TRUE(shownIn(d, "txtLambda(0)"));
        for (const char* name : {"txtLambda(1)", "txtGamma(1)", "Label9(17)", "Label9(18)", "Label9(19)", "Label9(20)"})
            EXPECT_FALSE(shownIn(d, name)) << name;
        QLineEdit* gamma = box(d, "txtGamma(0)");
        EXPECT_TRUE(gamma->isEnabled());
        EXPECT_TRUE(gamma->isReadOnly());
        EXPECT_EQ(gamma->palette().color(QPalette::Base), QColor(192, 192, 192));
        EXPECT_EQ(picture(d, "imgL2"), 1510);
        EXPECT_EQ(picture(d, "imgGamma"), 1512);
        screenshot(d);
        enter(d, "txtLambda(0)", "4");
        enter(d, "txtModelHor", "60");
        clickButton(d, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::dmc(CA::MoveSuppressionRow, 1)), 4);
    EXPECT_EQ(cell(record, CA::ModelHorizon), 60);
    for (int row = 4; row <= 12; ++row)
        EXPECT_EQ(record(row, 7), 99) << row;
    // Rows 13 to 15 go back in both columns.
    EXPECT_EQ(cell(record, CA::dmc(CA::FirstRankRow, 2)), 1);
    EXPECT_EQ(cell(record, CA::dmc(CA::LastRankRow, 2)), 3);
}

// Cancel after editing every box: only the outcome mark; the caller's own sample times come back.
// "Specify Step Response Model" of the DMC design dialog opens the 2x2 step-response dialog for the column.
TEST_F(DMCDesign, SpecifyStepResponseModelOpensTheTwoByTwoDialog) {
    controllers().DMCNumU = controllers().DMCNumY = 2;
    DMCParamTable& D = controllers().DMCParam;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            D(i, j, DMCP::FormCode, 6) = 0;
            D(i, j, DMCP::Tau1, 6) = 5;
            D(i, j, DMCP::Integrator, 6) = 0;
        }
    open([&](ContDesignDMC& d) {
        pushResponder("DMCStepResMIMO", [](QWidget& s) {
            retype(box(s, "txtGp4(0)"), "3");
            clickButton(s, "DoneBtn");
        });
        clickButton(d, "btnGenerateStepResponse");
        clickButton(d, "CancelBtn");
    });
    EXPECT_EQ(D(2, 2, DMCP::Gain, 6), 3);
    DMCStepResMIMO::resetWorkingState();
}

TEST_F(DMCDesign, CancelHandsBackOnlyTheMark) {
    ControllerArray before = record;
    open([](ContDesignDMC& d) {
        enter(d, "txtSam", "120");
        enter(d, "txtSet1", "7");
        enter(d, "txtSet2", "6");
        for (const char* name : {"txtModelHor", "txtPredictionHor", "txtControlHor"})
            enter(d, name, "9");
        for (const char* name : {"txtLambda(0)", "txtLambda(1)", "txtGamma(0)", "txtGamma(1)"})
            enter(d, name, "8");
        pick(list(d, "cmbMainType"), 0);
        pick(list(d, "cmbConstraints"), 1);
        clickButton(d, "CancelBtn");
    });
    EXPECT_EQ(cell(record, CA::DesignOutcome), 1);
    cell(before, CA::DesignOutcome) = 1;
    EXPECT_TRUE(record == before);
    EXPECT_EQ(outSample, 2); // not the DMC sample time the dialog showed
    EXPECT_EQ(outPid, 2);    // a PID sample time of 0 comes back as the sample time
    EXPECT_EQ(outDmc, 4.5);
    EXPECT_EQ(outSp1, 5);
    EXPECT_EQ(outSp2, 3);
}

// The close box is Cancel, also after a Done that failed in this opening or passed in an earlier one.
TEST_F(DMCDesign, CloseBoxIsCancel) {
    ControllerArray before = record;
    open([](ContDesignDMC& d) {
        type(d, "txtControlHor", "101");
        QString msg = doneWithMessage(d);
        EXPECT_TRUE(msg.contains("Control Horizon")) << msg.toStdString();
        EXPECT_TRUE(d.isVisible());
        closeBox(d);
    });
    cell(before, CA::DesignOutcome) = 1;
    EXPECT_TRUE(record == before);
    EXPECT_EQ(outSample, 2);

    // A passed Done, then an opening closed by its close box: the new opening writes the previous mark at
    // once, and its close hands nothing back.
    open([](ContDesignDMC& d) {
        enter(d, "txtModelHor", "70");
        clickButton(d, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ModelHorizon), 70);
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
    before = record;
    open([&](ContDesignDMC& d) {
        EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
        enter(d, "txtModelHor", "80");
        closeBox(d);
    });
    cell(before, CA::DesignOutcome) = 1;
    EXPECT_TRUE(record == before);
    // The next opening's Constructor writes the Cancel mark left by the close.
    open([&](ContDesignDMC& d) {
        EXPECT_EQ(cell(record, CA::DesignOutcome), 1);
        clickButton(d, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
}

// The alarms are not edited here: out of order they do not keep Done from passing.
TEST_F(DMCDesign, AlarmsOutOfOrderDoNotBlockDone) {
    lowAlarm = 9, hiAlarm = 1;
    open([](ContDesignDMC& d) { clickButton(d, "DoneBtn"); });
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
    EXPECT_EQ(outLow, 9);
    EXPECT_EQ(outHi, 1);
}

// With the constraints on, Done checks loop 1's priorities and limits.
TEST_F(DMCDesign, ConstraintChecksOfDone) {
    const QString priorities = "Warning: A problem has been detected\n\nThe priority given to the DMC constraints";
    const QString limits = "Warning: A problem has been detected\n\nThe maximum value for a constraint must  ";
    cell(record, CA::ConstraintsSwitch) = 1;
    cell(record, CA::dmc(CA::LargestMoveRow, 1)) = 0, cell(record, CA::dmc(CA::SmallestMoveRow, 1)) =
                                                          0; // the move limits both 0, as in the start-up defaults
    open([&](ContDesignDMC& d) {
        EXPECT_TRUE(doneWithMessage(d).startsWith(limits));
        EXPECT_TRUE(d.isVisible());
        clickButton(d, "CancelBtn");
    });
    cell(record, CA::dmc(CA::LargestMoveRow, 1)) = 5, cell(record, CA::dmc(CA::SmallestMoveRow, 1)) = -5;
    cell(record, CA::dmc(CA::LastRankRow, 1)) = 2; // priorities 1, 2, 2
    open([&](ContDesignDMC& d) {
        EXPECT_TRUE(doneWithMessage(d).startsWith(priorities));
        EXPECT_TRUE(d.isVisible());
        clickButton(d, "CancelBtn");
    });
    cell(record, CA::dmc(CA::LargestOutputRow, 1)) =
        cell(record, CA::dmc(CA::SmallestOutputRow, 1)); // CO maximum not above its minimum, with the equal priorities
    open([&](ContDesignDMC& d) {
        // Both messages, one after the other.
        QString first, second;
        expectMessage(&first);
        expectMessage(&second);
        clickButton(d, "DoneBtn");
        EXPECT_TRUE(first.startsWith(priorities));
        EXPECT_TRUE(second.startsWith(limits));
        EXPECT_TRUE(d.isVisible());
        // Constraints off: the same values pass.
        pick(list(d, "cmbConstraints"), 0);
        clickButton(d, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ConstraintsSwitch), 0);
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
    EXPECT_EQ(cell(record, CA::dmc(CA::LastRankRow, 1)), 2);
}

// Horizons round halves to even and keep the typed text; out-of-range entries are refused at Enter and Done.
TEST_F(DMCDesign, HorizonEntries) {
    open([](ContDesignDMC& d) {
        enter(d, "txtModelHor", "12.5");
        EXPECT_EQ(text(d, "txtModelHor"), "12.5");
        enter(d, "txtPredictionHor", "13.5");
        QString msg;
        expectMessage(&msg);
        enter(d, "txtControlHor", "1001");
        EXPECT_TRUE(msg.contains("Control Horizon")) << msg.toStdString();
        EXPECT_EQ(text(d, "txtControlHor"), "5");
        expectMessage(&msg);
        enter(d, "txtGamma(1)", "100001");
        EXPECT_TRUE(msg.contains("The value you entered for the Controlled Varaiable Weights")) << msg.toStdString();
        EXPECT_EQ(text(d, "txtGamma(1)"), "3.00");
        // The exact limits are accepted.
        enter(d, "txtControlHor", "100");
        enter(d, "txtGamma(1)", "100000");
        clickButton(d, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::ModelHorizon), 12);
    EXPECT_EQ(cell(record, CA::PredictionHorizon), 14);
    EXPECT_EQ(cell(record, CA::ControlHorizon), 100);
    EXPECT_EQ(cell(record, CA::dmc(CA::OutputWeightRow, 2)), 100000);

    open([](ContDesignDMC& d) {
        QString msg;
        expectMessage(&msg);
        enter(d, "txtModelHor", "1001");
        EXPECT_TRUE(msg.contains("Model Horizon")) << msg.toStdString();
        type(d, "txtLambda(0)", "100001");
        msg = doneWithMessage(d);
        EXPECT_TRUE(msg.contains("Move Suppression Coefficient")) << msg.toStdString();
        EXPECT_TRUE(d.isVisible());
        clickButton(d, "CancelBtn");
    });
    EXPECT_EQ(cell(record, CA::ModelHorizon), 12);
}

// The set points are checked against their own limits and named by the captions handed in.
TEST_F(DMCDesign, SetPointsUseTheirOwnLimitsAndNames) {
    name2 = "Bottoms Composition";
    open([](ContDesignDMC& d) {
        EXPECT_EQ(text(d, "Label1(5)"), "Bottoms Composition");
        QString msg;
        expectMessage(&msg);
        enter(d, "txtSet2", "9"); // above its maximum 8, below set point 1's maximum 10
        EXPECT_TRUE(msg.startsWith("The value you entered for the Bottoms Composition is : ")) << msg.toStdString();
        EXPECT_EQ(text(d, "txtSet2"), "3.00");
        enter(d, "txtSet1", "9");
        enter(d, "txtSet2", "7.5");
        clickButton(d, "DoneBtn");
    });
    EXPECT_EQ(outSp1, 9);
    EXPECT_EQ(outSp2, 7.5);
}

// "Specify Constraints" edits the dialog's arrays; they reach the record only through a passed Done.
TEST_F(DMCDesign, SpecifyConstraints) {
    const auto editMoveLimit = [](QWidget& c) {
        enter(c, "txtDelU(0)", "4");
        clickButton(c, "DoneBtn");
    };
    open([&](ContDesignDMC& d) {
        pushResponder("DMCConstraints", editMoveLimit);
        clickButton(d, "btnConstraints");
        EXPECT_TRUE(d.isVisible());
        clickButton(d, "CancelBtn");
    });
    EXPECT_EQ(cell(record, CA::dmc(CA::LargestMoveRow, 1)), 5);

    open([&](ContDesignDMC& d) {
        pushResponder("DMCConstraints", editMoveLimit);
        clickButton(d, "btnConstraints");
        clickButton(d, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::dmc(CA::LargestMoveRow, 1)), 4);
}

TEST_F(DMCDesign, HelpShowsTheControllerDesignTopic) {
    open([](ContDesignDMC& d) {
        QTest::mouseClick(d.findChild<QToolButton*>("cmdHelp"), Qt::LeftButton);
        EXPECT_EQ(platform::lastHelpContext(), 160);
        clickButton(d, "CancelBtn");
    });
    platform::closeHelp();
}

TEST_F(DMCDesign, TabOrder) {
    open([](ContDesignDMC& d) {
        const char* order[] = {
            "txtSam",       "txtSet1",      "txtSet2",     "txtModelHor", "txtPredictionHor",        "txtControlHor",
            "txtLambda(0)", "txtLambda(1)", "txtGamma(0)", "txtGamma(1)", "btnGenerateStepResponse", "cmbConstraints"};
        QWidget* w = d.findChild<QWidget*>(order[0]);
        for (std::size_t i = 1; i < std::size(order); ++i) {
            w = nextTabStop(w);
            EXPECT_EQ(w->objectName(), order[i]);
        }
        QWidget* done = d.findChild<QWidget*>("DoneBtn");
        EXPECT_EQ(nextTabStop(done)->objectName(), "CancelBtn");
        clickButton(d, "CancelBtn");
    });
}

} // namespace
} // namespace corvane
