// The DMC constraints dialog: its boxes and their limits, Done's checks for one and two loops, and the hand-off
// to and from the controller design dialog.
#include "ControllerArrayCells.h"
#include "DesignDriving.h"

#include <QGroupBox>
#include <QTabWidget>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::platform;
using namespace corvane::platform::testing;

namespace {

// Drives the constraints dialog through its widgets and then reads back the arrays that were
// handed to it. Most tests script a user in a lambda, which runs while the modal show blocks, and
// compare the fixture's arrays with what they held before. Process kind and limits live in the
// shared run state, so they have to be set before an opening, because the boxes' ranges follow
// them. The last test opens the dialog from the controller design dialog and follows an edit from
// the box to the controller record.
QString warning(design::DoneMessage m) { return QString::fromStdString(design::doneMessageText(m)); }

// The seven arrays a design dialog hands to the constraints dialog, with valid constraints for two loops.
struct Constraints : ::testing::Test {
    // Elements are indexed by loop, 1 and 2, while the dialog's boxes count from 0 with maximum
    // and minimum alternating: txtUMaxMin(2) is UMax(2) and txtUMaxMin(3) is UMin(2).
    design::ConstraintPair DelUMax{"DelUMax"}, DelUMin{"DelUMin"}, UMax{"UMax"}, UMin{"UMin"}, YMax{"YMax"},
        YMin{"YMin"};
    // One flat array for both loops: elements 1 to 3 belong to loop 1 and 4 to 6 to loop 2. Box
    // txtRank(i) edits element i + 1.
    design::ConstraintRanks IRank{"IRank"};

    void SetUp() override {
        // These values lie inside the limits setKind writes and keep each maximum above its
        // minimum, so an unedited Done passes and a test has to break just the one rule it is
        // about.
        for (int m = 1; m <= 2; ++m) {
            DelUMax(m) = 10, DelUMin(m) = -10, UMax(m) = 90, UMin(m) = 10, YMax(m) = 9, YMin(m) = 1;
        }
        // Gives 1, 2, 3, 1, 2, 3. The same priority may appear in both loops, since they only have
        // to differ within a loop.
        for (int i = 1; i <= 6; ++i)
            IRank(i) = (i - 1) % 3 + 1;
        setKind(1);
    }

    // Rewrites the limits of both loops along with the kind, so no test depends on run state left
    // by an earlier one. In these tests kind 1 gives one loop, and 6, 8 and 9 give two.
    static void setKind(int kind) {
        auto& r = run();
        r.ProcessState.element(PS::ProcessKind) = kind;
        r.ProcessState.element(PS::ControllerOutput1Min) = 0;
        r.ProcessState.element(PS::ControllerOutput1Max) = 100;
        r.ProcessState.element(PS::ControllerOutput2Min) = 0;
        r.ProcessState.element(PS::ControllerOutput2Max) = 100;
        r.SetPoint1Min = 0.5, r.SetPoint1Max = 10;
        r.SetPoint2Min = 0, r.SetPoint2Max = 20;
    }

    // One opening as a design dialog runs it; returns the modal result.
    int open(std::function<void(QWidget&)> user) {
        DMCConstraints::Constructor(DelUMax, DelUMin, UMax, UMin, YMax, YMin, IRank);
        // The responder has to be queued before ShowModal, which does not return until the script
        // has closed the dialog.
        pushResponder("DMCConstraints", std::move(user));
        const int result = ShowModal(DMCConstraints::form());
        // Called after Cancel as well as after Done; that is how the tests can tell that a
        // cancelled opening leaves the arrays alone.
        DMCConstraints::GetSettings(DelUMax, DelUMin, UMax, UMin, YMax, YMin, IRank);
        return result;
    }
};

// Arm the expected messages before calling this. The visibility check proves that Done kept the
// dialog open, and Cancel then lets the modal show return.
void refusedThenCancel(QWidget& w) {
    clickButton(w, "DoneBtn");
    EXPECT_TRUE(w.isVisible());
    clickButton(w, "CancelBtn");
}

} // namespace

TEST_F(Constraints, OneLoopShowsTheFirstFrameOnly) {
    // Boxes 0 and 1 now both read "2", yet Done passes below: the priorities are compared as
    // stored, 1.5 against 2, not as shown.
    IRank(1) = 1.5;
    open([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "DMC Constraints Input Form");
        EXPECT_EQ(text(w, "lblTitle"), "Construct DMC Constraints");
        EXPECT_EQ(w.findChild<QTabWidget*>("SSTab1")->tabText(0), "");
        EXPECT_FALSE(shownIn(w, "frmConstraints(1)"));
        EXPECT_EQ(w.findChild<QGroupBox*>("frmConstraints(0)")->title(), "");
        EXPECT_EQ(text(w, "txtDelU(0)"), "10.0");
        EXPECT_EQ(text(w, "txtDelU(1)"), "-10.0");
        EXPECT_EQ(text(w, "txtYMaxMin(1)"), "1.00");
        EXPECT_EQ(text(w, "txtRank(0)"), "2") << "1.5 shows rounded, halves to even";
        EXPECT_EQ(text(w, "lblMin0_0"), QString(QChar(0x0394)) + "CO Min");
        EXPECT_EQ(text(w, "lblPriority(0)"), "Priority (1=Highest)");
        screenshot(w);
        enter(w, "txtUMaxMin(0)", "80");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(UMax(1), 80);
    EXPECT_EQ(IRank(1), 1.5) << "an untouched priority comes back exactly";
    EXPECT_EQ(DelUMax(2), 10) << "the hidden second loop's entries come back as they were";
    EXPECT_FALSE(DMCConstraints::isLoaded());
}

TEST_F(Constraints, TwoLoopsShowBothProcesses) {
    setKind(6);
    open([&](QWidget& w) {
        EXPECT_TRUE(shownIn(w, "frmConstraints(1)"));
        EXPECT_EQ(w.findChild<QGroupBox*>("frmConstraints(0)")->title(), "Process 1");
        EXPECT_EQ(w.findChild<QGroupBox*>("frmConstraints(1)")->title(), "Process 2");
        screenshot(w);
        // Entries 4 to 6 are possible only because two loops raise the upper limit from 3 to 6.
        enter(w, "txtRank(3)", "4");
        enter(w, "txtRank(4)", "5");
        enter(w, "txtRank(5)", "6");
        enter(w, "txtUMaxMin(2)", "45");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(IRank(4), 4);
    EXPECT_EQ(IRank(6), 6);
    EXPECT_EQ(UMax(2), 45);
}

TEST_F(Constraints, PrioritiesMustDifferInEachLoop) {
    IRank(1) = 2, IRank(2) = 2, IRank(3) = 3;
    open([&](QWidget& w) {
        QString message;
        expectMessage(&message);
        refusedThenCancel(w);
        EXPECT_EQ(message, warning(design::DoneMessage::EqualPriorities));
    });
    EXPECT_EQ(IRank(1), 2) << "nothing passed back";
    // 0, 1, 2 pass (0 lies inside the box range).
    open([&](QWidget& w) {
        enter(w, "txtRank(0)", "0");
        enter(w, "txtRank(1)", "1");
        // No Enter follows the typing, so the entry is still pending when Done is clicked and Done
        // has to take it over itself. The priorities then compare as 0, 1 and 1.5, which all
        // differ.
        QTest::mouseClick(box(w, "txtRank(2)"), Qt::LeftButton);
        retype(box(w, "txtRank(2)"), "1.5"); // passes its box as 2 and is stored as typed
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(IRank(1), 0);
    EXPECT_EQ(IRank(3), 1.5);
    // The second loop of a two-loop process is checked with the same message.
    setKind(9);
    // Loop 1 holds 0, 1, 3 after the next line, all different, so the one message expected can
    // come only from the 3, 3 of loop 2.
    IRank(4) = 3, IRank(5) = 3, IRank(6) = 1;
    IRank(3) = 3;
    open([&](QWidget& w) {
        QString message;
        expectMessage(&message);
        refusedThenCancel(w);
        EXPECT_EQ(message, warning(design::DoneMessage::EqualPriorities));
    });
    // In a single-loop process the second loop's priorities are not looked at.
    setKind(1);
    // Loop 2 still holds 3, 3, 1. No message is armed here, and Done closes the dialog.
    open([&](QWidget& w) { clickButton(w, "DoneBtn"); });
    EXPECT_EQ(IRank(4), 3);
}

TEST_F(Constraints, MaximaMustBeStrictlyAboveTheirMinima) {
    open([&](QWidget& w) {
        // Brings the pair from 9 and 1 to 5 and 5. Both entries are within 0.5 to 10, so the boxes
        // accept them and only Done's comparison can refuse: equal is not enough.
        enter(w, "txtYMaxMin(0)", "5");
        enter(w, "txtYMaxMin(1)", "5");
        QString message;
        expectMessage(&message);
        refusedThenCancel(w);
        EXPECT_EQ(message, warning(design::DoneMessage::LimitsOutOfOrder));
    });
    // Both messages, one after the other; then the second loop's pairs in a two-loop process.
    IRank(2) = 1;
    // 95 is inside the output range of 0 to 100 but above UMax(1), which is 90, so the limits are
    // out of order while loop 1 also has the priorities 1, 1, 3.
    UMin(1) = 95;
    open([&](QWidget& w) {
        QString first, second;
        // Expectations are met in the order they are queued, so this pair also fixes that the
        // priorities are reported before the limits.
        expectMessage(&first);
        expectMessage(&second);
        refusedThenCancel(w);
        EXPECT_EQ(first, warning(design::DoneMessage::EqualPriorities));
        EXPECT_EQ(second, warning(design::DoneMessage::LimitsOutOfOrder));
    });
    // Repairs loop 1, so that the refusal below can come only from loop 2, whose two move limits
    // are both made 10.
    IRank(2) = 2;
    UMin(1) = 10;
    setKind(8);
    DelUMin(2) = DelUMax(2);
    open([&](QWidget& w) {
        QString message;
        expectMessage(&message);
        refusedThenCancel(w);
        EXPECT_EQ(message, warning(design::DoneMessage::LimitsOutOfOrder));
    });
}

TEST_F(Constraints, BoxesCheckTheirRanges) {
    open([&](QWidget& w) {
        // With the CO range 0 to 100 a move may be -100 to 100.
        enter(w, "txtDelU(1)", "-100");
        enter(w, "txtDelU(0)", "100");
        QString message;
        expectMessage(&message);
        enter(w, "txtDelU(0)", "101");
        EXPECT_EQ(message,
                  "The value you entered for the Delta U Max is : 101.0\nThe Maximum Value permitted is: 100.0");
        EXPECT_EQ(text(w, "txtDelU(0)"), "100.0") << "the box shows the value it held";
        expectMessage(&message);
        // The lower limit of the Y boxes is the set-point minimum of their loop, 0.5 here, so 0.2
        // is refused.
        enter(w, "txtYMaxMin(1)", "0.2");
        EXPECT_EQ(message, "The value you entered for the 1 Y Min is : 0.20\nThe Minimum Value permitted is: 0.50");
        expectMessage(&message);
        enter(w, "txtRank(0)", "4");
        EXPECT_EQ(message, "The value you entered for the Priority is : 4\nThe Maximum Value permitted is: 3");
        EXPECT_EQ(text(w, "txtRank(0)"), "1");
        clickButton(w, "CancelBtn");
    });
    setKind(6);
    open([&](QWidget& w) {
        enter(w, "txtRank(0)", "4");
        EXPECT_EQ(text(w, "txtRank(0)"), "4") << "two loops: priorities up to 6";
        QString message;
        expectMessage(&message);
        enter(w, "txtUMaxMin(3)", "150");
        EXPECT_EQ(message, "The value you entered for the Process 2 U Min is : 150.0\n"
                           "The Maximum Value permitted is: 100.0");
        clickButton(w, "CancelBtn");
    });
}

TEST_F(Constraints, DoneShowsARefusedBoxFirstAndTheChecksAtTheNextDone) {
    IRank(1) = 2, IRank(2) = 2;
    open([&](QWidget& w) {
        // Typed without Enter, so the range check first happens when Done is clicked.
        retype(box(w, "txtUMaxMin(0)"), "150");
        QString message;
        expectMessage(&message);
        clickButton(w, "DoneBtn");
        EXPECT_EQ(message, "The value you entered for the U Max is : 150.0\nThe Maximum Value permitted is: 100.0");
        // The first Done stopped at the refused box and never reached the equal priorities 2 and
        // 2. The box holds a valid value again, so this second Done gets as far as that check.
        expectMessage(&message);
        refusedThenCancel(w);
        EXPECT_EQ(message, warning(design::DoneMessage::EqualPriorities));
    });
}

TEST_F(Constraints, CancelAndTheCloseBoxPassNothingBack) {
    open([&](QWidget& w) {
        enter(w, "txtUMaxMin(0)", "70");
        clickButton(w, "CancelBtn");
    });
    EXPECT_EQ(UMax(1), 90);
    open([&](QWidget& w) {
        enter(w, "txtUMaxMin(0)", "70");
        // Closing the window counts as Cancel: the accepted entry of 70 is dropped.
        w.close();
    });
    EXPECT_EQ(UMax(1), 90);
    EXPECT_FALSE(DMCConstraints::isLoaded());
}

TEST_F(DesignDialog, TheConstraintsButtonEditsTheDialogsConstraints) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 5;
    run().ProcessState.element(PS::ControllerOutput1Min) = 0;
    run().ProcessState.element(PS::ControllerOutput1Max) = 100;
    run().SetPoint1Min = 0.5;
    run().SetPoint1Max = 10;
    // Construct and show are called separately here, rather than through open, so that the form
    // can be placed in between.
    construct();
    form::setOuterRectTw(ControllerDesign::form(), TwRect{3000, 1500, 5095, 7390});
    show([&](QWidget& w) {
        const TwRect before = form::outerRectTw(w);
        // Cancel leaves the dialog's constraints as they were.
        pushResponder("DMCConstraints", [&](QWidget& c) {
            EXPECT_EQ(text(c, "txtUMaxMin(0)"), "100.0");
            const TwRect me = form::outerRectTw(c);
            EXPECT_NEAR(me.L + me.W / 2, before.L + before.W / 2, 15) << "centred on its owner";
            enter(c, "txtUMaxMin(0)", "60");
            clickButton(c, "CancelBtn");
        });
        clickButton(w, "btnConstraints");
        EXPECT_EQ(ControllerDesign::state().UMax(1), 100);
        // Done hands the edits to the controller dialog.
        pushResponder("DMCConstraints", [&](QWidget& c) {
            EXPECT_EQ(text(c, "txtUMaxMin(0)"), "100.0") << "each opening shows the values it was given";
            enter(c, "txtUMaxMin(0)", "60");
            enter(c, "txtRank(0)", "1");
            enter(c, "txtRank(2)", "3");
            clickButton(c, "DoneBtn");
        });
        clickButton(w, "btnConstraints");
        // At this point the edit is only in the controller dialog's own state; the record gets it
        // from GetTuning, after that dialog's Done.
        EXPECT_EQ(ControllerDesign::state().UMax(1), 60);
        EXPECT_NEAR(form::outerRectTw(w).L, before.L, 15) << "the dialog stays where it was";
        pick(list(w, "cmbConstraints"), 1);
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::dmc(CA::LargestOutputRow, 1)), 60);
    EXPECT_EQ(cell(record, CA::dmc(CA::FirstRankRow, 1)), 1);
    EXPECT_EQ(cell(record, CA::dmc(CA::LastRankRow, 1)), 3);
    EXPECT_EQ(cell(record, CA::ConstraintsSwitch), 1);

    // Cancelling the controller dialog discards the constraint edits too.
    open([&](QWidget& w) {
        pushResponder("DMCConstraints", [&](QWidget& c) {
            enter(c, "txtUMaxMin(0)", "70");
            clickButton(c, "DoneBtn");
        });
        clickButton(w, "btnConstraints");
        clickButton(w, "CancelBtn");
    });
    EXPECT_EQ(cell(record, CA::dmc(CA::LargestOutputRow, 1)), 60);
}
