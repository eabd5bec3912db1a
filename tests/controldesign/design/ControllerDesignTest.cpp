// The controller design dialog driven as a user drives it: the arrangement of each controller type on every
// case study's default record, the options and tabs, the entry protocol of the boxes, the sample time each
// type keeps, the model previews and the buttons that open other dialogs.
#include "AdaptivePIDSchedule.h"
#include "ControllerArrayCells.h"
#include "DesignDriving.h"
#include "Help.h"
#include "Look.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "StepResponseDialogs.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QToolButton>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::platform;
using namespace corvane::platform::testing;

namespace {

// Five layouts cover the six controller types, because manual mode and plain PID look the same.
// The checks compare against these values, so a type that gets a layout of its own needs a new
// entry here, a case in arrangementOf and its own lines in expectArrangement.
enum Arrangement { PIDArr, FeedForwardArr, SmithArr, SampledDataArr, DMCArr };

// Maps the index in cmbMainType to the layout it should produce. Types 0 and 1 have no case of
// their own and reach PIDArr through the default, as would any index outside 2 to 5.
Arrangement arrangementOf(int type) {
    switch (type) {
    case 2:
        return FeedForwardArr;
    case 3:
        return SmithArr;
    case 4:
        return SampledDataArr;
    case 5:
        return DMCArr;
    default:
        return PIDArr;
    }
}

// What each arrangement leaves in view, and the dialog's outer width in twips.
void expectArrangement(QWidget& w, Arrangement a, const std::string& where) {
    // The helper runs many times within one test, so the trace adds the caller's kind and type to
    // each failure reported from here.
    SCOPED_TRACE(where);
    // The PID frames stay up for the feed forward and Smith layouts as well, since those add model
    // tabs beside the PID tuning and do not replace it. Only sampled data and DMC put other panels
    // in their place.
    const bool pidFrames = a == PIDArr || a == FeedForwardArr || a == SmithArr;
    for (const char* f : {"frmAdaptivePID", "frmProportional", "frmIntegral", "frmDerivative"})
        EXPECT_EQ(shownIn(w, f), pidFrames) << f;
    // These controls belong to every layout. A change of type that hides one of them fails here,
    // whichever type was picked.
    for (const char* f : {"pnlPID", "cmbMainType", "txtSam", "txtSet", "txtBias", "chkAdvanced(0)", "cmdHelp"})
        EXPECT_TRUE(shownIn(w, f)) << f;
    EXPECT_EQ(shownIn(w, "frmAlarm"), a != DMCArr);
    EXPECT_EQ(shownIn(w, "pnlDigital"), a == SampledDataArr);
    EXPECT_EQ(shownIn(w, "pnlDMC"), a == DMCArr);
    EXPECT_EQ(shownIn(w, "SSTab1"), a == FeedForwardArr || a == SmithArr);
    // The model tabs are examined only where they are in view. Both wide layouts use the process
    // boxes, while the disturbance boxes are enabled for feed forward alone, so a switch from feed
    // forward to Smith has to disable them and a switch back has to enable them again.
    if (a == FeedForwardArr || a == SmithArr) {
        EXPECT_EQ(shownIn(w, "chkStaticFFProc"), a == FeedForwardArr);
        EXPECT_EQ(box(w, "txtGd(0)")->isEnabled(), a == FeedForwardArr);
        EXPECT_EQ(box(w, "txtGd(4)")->isEnabled(), a == FeedForwardArr);
        EXPECT_TRUE(box(w, "txtGp(4)")->isEnabled());
        EXPECT_FALSE(shownIn(w, "chkProcessIntegrator"));
        EXPECT_FALSE(shownIn(w, "txtGp(3)"));
    }
    // Sizes are compared in twips at 15 to the pixel, so the tolerance of 15 allows one pixel. The
    // wide layouts add 9470 - 5095 = 4375 twips of width, and the height is the same for all five.
    const TwRect r = form::outerRectTw(w);
    const bool wide = a == FeedForwardArr || a == SmithArr;
    EXPECT_NEAR(r.W, wide ? 9470 : 5095, 15) << "outer width, twips (one pixel of rounding)";
    EXPECT_NEAR(r.H, 7390, 15);
    // Done and Cancel meet at the middle of the dialog.
    auto* done = w.findChild<QPushButton*>("DoneBtn");
    auto* cancel = w.findChild<QPushButton*>("CancelBtn");
    // QRect::right() is the last column inside the rectangle, not the one after it, so 1 is added
    // before comparing it with the left edge of the neighbouring button.
    EXPECT_EQ(done->geometry().right() + 1, cancel->geometry().left());
    // The meeting point has to follow the width: about pixel 170 in a narrow dialog (5095 / 15 /
    // 2) and about pixel 316 in a wide one (9470 / 15 / 2). Buttons left in place after a change
    // of width fail here.
    EXPECT_NEAR(cancel->mapTo(&w, QPoint(0, 0)).x(), (r.W / 15) / 2, 1.5);
}

// Compares cells 1 to 20 by 1 to 10, counted from one, with exact equality and no tolerance. Cell
// (9, 1) is skipped because it holds the outcome mark, which changes even when the user cancels;
// the caller checks that mark separately.
bool sameExceptOutcome(const ControllerArray& a, const ControllerArray& b) {
    for (int j = 1; j <= 10; ++j)
        for (int i = 1; i <= 20; ++i)
            if (!(i == 9 && j == 1) && a(i, j) != b(i, j))
                return false;
    return true;
}

} // namespace

// Opens the dialog once per default record, walks through all the types and cancels. It guards two
// things together: the layout depends on the type alone, whatever the process kind, and browsing
// through the types leaves the record as it was.
TEST_F(DesignDialog, EveryCaseStudyRecordOpensAndArrangesEachType) {
    struct Case {
        int kind;
        ControllerArray* array;
        short multiple;
    };
    auto& c = controllers();
    // Kind 10 is listed twice because the furnace has two default records. The last column is the
    // flag for several loops, with -1 as true and 0 as false.
    const Case cases[] = {
        {1, &c.GDTController, 0},        {2, &c.PumpTankController, 0},        {3, &c.HeatExController, 0},
        {4, &c.CSTRController, 0},       {5, &c.CascadePrimaryController, -1}, {6, &c.DistillationController1, -1},
        {7, &c.DAPController, 0},        {8, &c.MimoController1, -1},          {9, &c.FourTanksController1, -1},
        {10, &c.FurnaceController1, -1}, {10, &c.FurnaceController2, -1}};
    for (const Case& k : cases) {
        setKind(k.kind);
        record = *k.array;
        multiple = k.multiple;
        // The copy is taken before the dialog opens, because record itself is what the dialog
        // works on and the comparison after Cancel needs the untouched values.
        const ControllerArray given = record;
        open([&](QWidget& w) {
            const std::string where = "kind " + QString::number(k.kind).toStdString();
            // Every default opens in manual mode (the furnace's second record holds a code of its own, shown as
            // manual mode).
            EXPECT_EQ(list(w, "cmbMainType")->currentIndex(), 0) << where;
            EXPECT_EQ(list(w, "cmbMainType")->count(), 6) << where;
            expectArrangement(w, PIDArr, where);
            // After the straight run from 1 to 5, the steps to 2 and then 0 go from DMC to a wide
            // layout and from a wide one back to manual mode. Controls that are shown by one type
            // but not hidden by the next turn up in such jumps.
            for (int t : {1, 2, 3, 4, 5, 2, 0}) {
                pick(list(w, "cmbMainType"), t);
                EXPECT_EQ(ControllerDesign::state().ControllerType, t);
                expectArrangement(w, arrangementOf(t), where + " type " + QString::number(t).toStdString());
            }
            clickButton(w, "CancelBtn");
        });
        EXPECT_TRUE(sameExceptOutcome(record, given)) << "Cancel hands nothing back, kind " << k.kind;
        EXPECT_EQ(cell(record, CA::DesignOutcome), 1.0);
        // The number of loops expected for DMC is chosen by process kind and not by the multiple
        // flag, so a record that passes -1 does not get two loops for that reason alone.
        const short loops = (k.kind == PK::Column || k.kind == PK::CustomMimo || k.kind == PK::MultiTank) ? 2 : 1;
        EXPECT_EQ(c.DMCNumU, loops);
        EXPECT_EQ(c.DMCNumY, loops);
        EXPECT_EQ(c.DMCNumD, loops);
    }
}

// Every captioned frame of the dialog holds its caption on its top line, inside its left and right edges, and no
// control of the frame covers the caption.
TEST_F(DesignDialog, FramesHoldTheirCaptions) {
    record = controllers().GDTController;
    open([&](QWidget& w) {
        // Asks the style where it would draw the caption and the frame line, then compares those
        // rectangles. A failed ASSERT_NE leaves only this lambda, so the frames named after it are
        // still checked.
        auto expectHeld = [&](const char* name) {
            auto* g = w.findChild<QGroupBox*>(name);
            ASSERT_NE(g, nullptr) << name;
            // The option is filled by hand because QGroupBox keeps initStyleOption protected.
            // Title, alignment and line width have to match the real box, or the style computes
            // rectangles for a different caption.
            QStyleOptionGroupBox o;
            o.initFrom(g);
            o.text = g->title();
            o.lineWidth = 1;
            o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            o.textAlignment = g->alignment();
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
            const QRect frame = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, g);
            // The frame's top has to lie strictly between the top and the bottom of the caption. A
            // frame that starts at or above the caption's top, or below the text, fails one of
            // these two lines.
            EXPECT_GT(frame.top(), label.top()) << name << ": the top line runs through the caption";
            EXPECT_LT(frame.top(), label.bottom()) << name << ": the top line runs through the caption";
            EXPECT_GT(label.left(), frame.left()) << name << ": the caption starts inside the frame";
            EXPECT_LT(label.right(), frame.right()) << name;
            EXPECT_GE(g->mapTo(&w, QPoint(0, 0)).x(), 1) << name << ": the frame stands inside the dialog";
            // Only direct children are examined, since their geometry uses the group box's
            // coordinates, the same as the caption rectangle. Deeper children are placed relative
            // to another parent and could not be compared. Hidden ones cover nothing and are
            // passed over.
            for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!c->isHidden()) {
                    EXPECT_FALSE(c->geometry().intersects(label))
                        << name << " caption under " << c->objectName().toStdString();
                }
        };
        pick(list(w, "cmbMainType"), 1);
        expectHeld("frmAdaptivePID");
        // The derivative filter's box stands in line with the other value boxes.
        EXPECT_EQ(box(w, "txtFilter")->mapTo(&w, QPoint(0, 0)).x(),
                  box(w, "txtDerivative")->mapTo(&w, QPoint(0, 0)).x());
        // Basic mode gives this frame another title and hides some of its lists, so the caption's
        // width and its neighbours change and the check is repeated.
        tick(w, "chkAdvanced(1)");
        expectHeld("frmAdaptivePID");
        tick(w, "chkAdvanced(0)");
        pick(list(w, "cmbMainType"), 5);
        for (const char* name : {"frmDMCParameters", "frmDMCModel", "frmConstraints"})
            expectHeld(name);
        clickButton(w, "CancelBtn");
    });
}

// "Specify Step Response Model" opens the single-loop step-response dialog on the global DMCParam of the running
// kind: Cancel hands nothing back, Done writes the model.
TEST_F(DesignDialog, SpecifyStepResponseModelOpensTheModelDialog) {
    record = controllers().GDTController;
    controllers().DMCNumU = controllers().DMCNumY = 1;
    DMCParamTable& D = controllers().DMCParam;
    // The global model gets known values before the copy is taken. The gain typed later is 7, so a
    // Cancel that wrote anything through would make the table differ from the copy.
    D(1, 1, DMCP::FormCode, 1) = 0;
    D(1, 1, DMCP::Tau1, 1) = 5;
    const DMCParamTable before = D;
    open([&](QWidget& w) {
        pick(list(w, "cmbMainType"), 5);
        // A responder is queued before the click because the click opens the dialog, and the
        // responder is what operates it. Both rounds type the same 7, so only the button pressed
        // can account for a different result.
        platform::testing::pushResponder(QStringLiteral("DMCStepResponseProcess"), [](QWidget& d) {
            retype(box(d, "txtGp(0)"), "7");
            clickButton(d, "CancelBtn");
        });
        clickButton(w, "btnGenerateStepResponse");
        EXPECT_TRUE(controllers().DMCParam == before);
        platform::testing::pushResponder(QStringLiteral("DMCStepResponseProcess"), [](QWidget& d) {
            retype(box(d, "txtGp(0)"), "7");
            clickButton(d, "DoneBtn");
        });
        clickButton(w, "btnGenerateStepResponse");
        // An empty queue shows that both clicks really opened the model dialog. Had one not
        // opened, its responder would still be waiting, and the check after the Cancel round would
        // have passed for the wrong reason.
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        clickButton(w, "CancelBtn");
    });
    // The gain is kept although the design dialog itself was cancelled: Done in the model dialog
    // writes straight to the global table. The time constant was not typed over and has to come
    // through as 5.
    EXPECT_EQ(D(1, 1, DMCP::Gain, 1), 7);
    EXPECT_EQ(D(1, 1, DMCP::Tau1, 1), 5);
    DMCStepResponseProcess::resetWorkingState();
}

// Takes pictures for a person to look at and makes no expectations of its own. It still drives
// each layout, so a crash while switching or drawing shows up here.
TEST_F(DesignDialog, ScreenshotsOfEachArrangement) {
    // One-loop case study: PID, feed forward, Smith predictor, sampled data, DMC.
    record = controllers().GDTController;
    open([&](QWidget& w) {
        for (int t : {1, 2, 3, 4, 5}) {
            pick(list(w, "cmbMainType"), t);
            screenshot(w, QString("type%1").arg(t));
        }
        clickButton(w, "CancelBtn");
    });
    // Two-loop process: the decoupler with its captions, the two-loop DMC; basic mode.
    setKind(6);
    record = controllers().DistillationController1;
    // construct and show are called separately here, where other tests use open, because the
    // captions of the model tabs have to be set on the form after it exists and before it is
    // shown.
    construct();
    ControllerDesign::form().Label7(0)->setText("PV1 response to CO1 changes");
    ControllerDesign::form().Label7(1)->setText("PV1 response to CO2 changes");
    show([&](QWidget& w) {
        pick(list(w, "cmbMainType"), 2);
        tick(w, "chkStaticFFProc");
        screenshot(w, "decoupler-static");
        // tick toggles, so this second call turns the static switch off again and the next picture
        // shows the dynamic decoupler.
        tick(w, "chkStaticFFProc");
        clickTab(w, "SSTab1", 1);
        screenshot(w, "decoupler-tab1");
        pick(list(w, "cmbMainType"), 5);
        screenshot(w, "dmc-two-loops");
        pick(list(w, "cmbMainType"), 1);
        tick(w, "chkAdvanced(1)");
        screenshot(w, "basic");
        clickButton(w, "CancelBtn");
    });
}

// Checks the wording and controls that depend on the number of loops, first for two and then for
// one. The second opening also shows that nothing from the two-loop window carries over into the
// single-loop one.
TEST_F(DesignDialog, TwoLoopKindsDecoupleAndWeighTwoVariables) {
    setKind(6);
    record = controllers().DistillationController1;
    open([&](QWidget& w) {
        EXPECT_EQ(list(w, "cmbMainType")->itemText(2), "PID with Decoupler");
        EXPECT_EQ(w.findChild<QCheckBox*>("chkStaticFFProc")->text(), "Use Static Decoupling");
        EXPECT_TRUE(text(w, "lblSFFProc").startsWith("Static decoupling does not consider"));
        pick(list(w, "cmbMainType"), 2);
        EXPECT_TRUE(shownIn(w, "Label7(0)")) << "the two-loop windows caption the model tabs";
        pick(list(w, "cmbMainType"), 5);
        EXPECT_TRUE(shownIn(w, "txtLambda(1)"));
        EXPECT_TRUE(shownIn(w, "txtGamma(1)"));
        EXPECT_TRUE(shownIn(w, "lblCO2"));
        EXPECT_FALSE(box(w, "txtGamma(0)")->isReadOnly());
        EXPECT_EQ(w.findChild<PicturePanel*>("imgL2")->pictureNumber(), 1511);
        clickButton(w, "CancelBtn");
    });
    setKind(1);
    record = controllers().GDTController;
    open([&](QWidget& w) {
        EXPECT_EQ(list(w, "cmbMainType")->itemText(2), "PID with Feed Forward");
        EXPECT_EQ(w.findChild<QCheckBox*>("chkStaticFFDist")->text(), "Use Static Feed Forward");
        EXPECT_TRUE(text(w, "lblSFFDist").startsWith("Static feed forward does not consider"));
        pick(list(w, "cmbMainType"), 2);
        EXPECT_FALSE(shownIn(w, "Label7(0)"));
        pick(list(w, "cmbMainType"), 5);
        EXPECT_FALSE(shownIn(w, "txtLambda(1)"));
        EXPECT_FALSE(shownIn(w, "lblPV1"));
        // With one controlled variable the weight has nothing to be balanced against, so it stands
        // at 1.00 and cannot be edited. With two, each weight is an entry box.
        EXPECT_TRUE(box(w, "txtGamma(0)")->isReadOnly()) << "the single weight is shown, not edited";
        EXPECT_EQ(text(w, "txtGamma(0)"), "1.00");
        EXPECT_EQ(w.findChild<PicturePanel*>("imgGamma")->pictureNumber(), 1512);
        EXPECT_TRUE(w.findChild<QPushButton*>("btnGenerateStepResponse")->isEnabled());
        clickButton(w, "CancelBtn");
    });
}

TEST_F(DesignDialog, UnitsAndTheSampleTimeNoteFollowTheProcessKind) {
    // The third argument is the smallest sample time, which the note beside the box repeats as
    // 0.05.
    setKind(7, 1.0, 0.05);
    record = controllers().DAPController;
    timeUnit = "time units";
    yUnit = "";
    uUnit = "";
    open([&](QWidget& w) {
        EXPECT_EQ(text(w, "SamUnit"), "time units");
        EXPECT_EQ(text(w, "Label4(0)"), "time units");
        EXPECT_EQ(text(w, "Label4(10)"), "time units");
        EXPECT_TRUE(shownIn(w, "SamMin"));
        EXPECT_EQ(text(w, "SamMin"), "  (minimum = 0.05)");
        // The gain's unit is built as output unit over measured unit. With both empty the slash
        // has to go too; with % and m the second opening expects "%/m".
        EXPECT_EQ(text(w, "GainUnit"), "") << "no units, no slash";
        clickButton(w, "CancelBtn");
    });
    setKind(1);
    record = controllers().GDTController;
    timeUnit = "min";
    yUnit = "m";
    uUnit = "%";
    open([&](QWidget& w) {
        // For this kind the sample time is entered in seconds while the time constants stay in the
        // process's own unit, so the two labels differ even though timeUnit is "min". The note on
        // the minimum is hidden.
        EXPECT_EQ(text(w, "SamUnit"), "sec");
        EXPECT_EQ(text(w, "Label4(3)"), "min");
        EXPECT_FALSE(shownIn(w, "SamMin"));
        EXPECT_EQ(text(w, "GainUnit"), "%/m");
        EXPECT_EQ(text(w, "TauIUnit"), "min");
        clickButton(w, "CancelBtn");
    });
}

// The caller holds sample times in minutes while the box shows seconds, so values are multiplied
// by 60 on the way in and divided by 60 on the way out.
TEST_F(DesignDialog, SampleTimesInSecondsForTheDistillationColumn) {
    setKind(6);
    record = controllers().DistillationController1;
    sampleTime = 1;
    pidSampleTime = 0; // missing: the caller's sample time
    dmcSampleTime = 2;
    open([&](QWidget& w) {
        // The PID sample time of 0 counts as missing and is replaced by the caller's 1 minute,
        // shown as 60.0.
        EXPECT_EQ(text(w, "txtSam"), "60.0");
        pick(list(w, "cmbMainType"), 5);
        EXPECT_EQ(text(w, "txtSam"), "120.0");
        // 90 seconds is 1.5 minutes. Since DMC is the type in force at Done, that value goes to
        // the DMC sample time, to the caller's general sample time and to the record.
        enter(w, "txtSam", "90");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(sampleTime, 1.5);
    EXPECT_EQ(dmcSampleTime, 1.5);
    // The PID value comes back as 1 and not 0: the replacement for the missing value is handed
    // back too, untouched by what was typed under DMC.
    EXPECT_EQ(pidSampleTime, 1);
    EXPECT_EQ(cell(record, CA::DMCSampleTime), 1.5);
    EXPECT_EQ(cell(record, CA::ControllerType), 5);
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
}

// PID, sampled data and DMC each remember a sample time, and a change of type stores the box's
// text under the old type before loading that of the new one. The three start out different, so a
// mix-up shows in the text.
TEST_F(DesignDialog, EachTypeFamilyKeepsItsSampleTime) {
    pidSampleTime = 2;
    sampledDataSampleTime = 5;
    dmcSampleTime = 0;
    record = controllers().GDTController;
    open([&](QWidget& w) {
        EXPECT_EQ(text(w, "txtSam"), "2.00");
        retype(box(w, "txtSam"), "3"); // no Enter: the type change keeps the text as typed
        pick(list(w, "cmbMainType"), 5);
        EXPECT_EQ(text(w, "txtSam"), "1.00") << "a missing DMC sample time is the caller's sample time";
        pick(list(w, "cmbMainType"), 1);
        EXPECT_EQ(text(w, "txtSam"), "3.00");
        pick(list(w, "cmbMainType"), 4);
        EXPECT_EQ(text(w, "txtSam"), "5.00") << "one loop: sampled data keeps its own";
        clickButton(w, "CancelBtn");
    });
    multiple = -1;
    open([&](QWidget& w) {
        pick(list(w, "cmbMainType"), 4);
        // 2.00 also proves that the 3 typed in the first window was dropped by its Cancel.
        EXPECT_EQ(text(w, "txtSam"), "2.00") << "several loops: sampled data takes the PID sample time";
        clickButton(w, "DoneBtn");
    });
    // With several loops the shared value replaces the old sampled data time of 5 when Done hands
    // the results back.
    EXPECT_EQ(sampledDataSampleTime, 2);
}

TEST_F(DesignDialog, TheWideArrangementsMoveTheLeftEdgeToStayCentred) {
    record = controllers().GDTController;
    construct();
    // The position is set between construct and show. A left edge of 6000 leaves room for the move
    // to the left without meeting the edge of the screen.
    form::setOuterRectTw(ControllerDesign::form(), TwRect{6000, 1500, 5095, 7390});
    show([&](QWidget& w) {
        const auto left = [&] { return form::outerRectTw(w).L; };
        // The model rows stand under the static switch for the feed forward and close up for the Smith
        // predictor; applying an arrangement again moves nothing.
        const auto rowTop = [&] { return toTwRect(w.findChild<QWidget*>("imgGp(0)")->geometry()).T; };
        // The starting edge is read back from the window and not taken as 6000, because placing a
        // window on whole pixels can shift it by a few twips.
        const double start = left();
        pick(list(w, "cmbMainType"), 2);
        // The dialog grows by 4375 twips, and half of that, about 2188, has to go to the left for
        // the centre to stay where it was.
        EXPECT_NEAR(left(), start - 2188, 15);
        EXPECT_NEAR(rowTop(), 660, 8);
        pick(list(w, "cmbMainType"), 3);
        EXPECT_NEAR(left(), start - 2188, 15) << "feed forward to Smith: no move";
        EXPECT_NEAR(rowTop(), 320, 8);
        // The Smith predictor is picked again on purpose. Rows moved by a relative distance would
        // creep further up with each pick, whereas the top has to stay at 320.
        pick(list(w, "cmbMainType"), 3);
        EXPECT_NEAR(rowTop(), 320, 8);
        pick(list(w, "cmbMainType"), 2);
        EXPECT_NEAR(left(), start - 2188, 15);
        EXPECT_NEAR(rowTop(), 660, 8);
        EXPECT_NEAR(toTwRect(w.findChild<QWidget*>("txtGd(4)")->geometry()).T, 2100, 8);
        pick(list(w, "cmbMainType"), 5);
        // Coming back to the exact start shows that the moves cancel out. An extra shift between
        // the two wide layouts, or one missing on the way back, would leave the dialog off centre.
        EXPECT_NEAR(left(), start, 15);
        clickButton(w, "CancelBtn");
    });
}

TEST_F(DesignDialog, AWideArrangementNearTheScreenBottomIsPulledUp) {
    setScreenGeometry(QRect(0, 0, 1024, 600)); // 9000 twips high; 90 % is 8100
    record = controllers().GDTController;
    construct();
    // With its top at 1500 and a height of 7390 the dialog ends at 8890, already below the 8100
    // limit. The narrow layout stays there all the same; the wide one has to move its top up to
    // about 710.
    form::setOuterRectTw(ControllerDesign::form(), TwRect{3000, 1500, 5095, 7390});
    show([&](QWidget& w) {
        pick(list(w, "cmbMainType"), 4);
        EXPECT_NEAR(form::outerRectTw(w).T, 1500, 15) << "the narrow arrangements never move up";
        pick(list(w, "cmbMainType"), 3);
        const TwRect r = form::outerRectTw(w);
        EXPECT_NEAR(r.T + r.H, 8100, 15);
        clickButton(w, "CancelBtn");
    });
}

// Types 5, 2 and 3 are refused with a message while the inner loop is edited, and the dialog
// returns to the type it had. The layout, the list, the working type and the sample time must all
// go back together.
TEST_F(DesignDialog, TheInnerCascadeLoopRefusesTheModelTypesAndDMC) {
    setKind(5);
    run().EditingSecondaryLoop = -1;
    record = controllers().CascadeSecondaryController;
    cell(record, CA::ControllerType) = 1;
    multiple = -1;
    open([&](QWidget& w) {
        retype(box(w, "txtSam"), "4");
        QString message;
        // The expected message is registered before the pick, because the pick itself raises it.
        expectMessage(&message);
        pick(list(w, "cmbMainType"), 5);
        EXPECT_EQ(message, "The DMC controller should be used on the outer loop");
        // The list has already moved to DMC when the refusal comes, so it must be set back to PID;
        // otherwise it would name a type that is not in force.
        EXPECT_EQ(list(w, "cmbMainType")->currentIndex(), 1);
        EXPECT_EQ(ControllerDesign::state().ControllerType, 1);
        expectArrangement(w, PIDArr, "after the refusal");
        // 4 was typed without Enter, so the refused change must have stored it and loaded it
        // again. Losing it would show the sample time the dialog opened with.
        EXPECT_EQ(text(w, "txtSam"), "4.00") << "the previous type's sample time comes back";
        expectMessage(&message);
        pick(list(w, "cmbMainType"), 2);
        EXPECT_EQ(message, "The Feed Forward model should be used on the outer loop");
        expectMessage(&message);
        pick(list(w, "cmbMainType"), 3);
        EXPECT_EQ(message, "The Smith Predictor model should be used on the outer loop");
        pick(list(w, "cmbMainType"), 4);
        expectArrangement(w, SampledDataArr, "sampled data is accepted");
        clickButton(w, "CancelBtn");
    });
    // Only the loop flag changes; the record and the multiple flag stay the same. This pins the
    // refusal on the flag and not on the cascade kind itself.
    run().EditingSecondaryLoop = 0;
    open([&](QWidget& w) {
        pick(list(w, "cmbMainType"), 5);
        expectArrangement(w, DMCArr, "the outer loop takes DMC");
        clickButton(w, "CancelBtn");
    });
}

TEST_F(DesignDialog, AdvancedAndBasicModes) {
    // The flag is set before opening because the dialog takes its mode from the shell, and each
    // tick of a mode box writes the new mode back there.
    shell().AdvancedSettings = false;
    record = controllers().GDTController;
    cell(record, CA::DerivativeMode) = 1; // ideal derivative on the measurement
    cell(record, CA::FilterSwitch) = 0;   // filter on
    cell(record, CA::ScheduleSwitch) = 0; // schedule on
    open([&](QWidget& w) {
        auto* frame = w.findChild<QGroupBox*>("frmAdaptivePID");
        EXPECT_EQ(frame->title(), " PID Modes: ");
        EXPECT_TRUE(w.findChild<QCheckBox*>("chkAdvanced(1)")->isChecked());
        EXPECT_FALSE(w.findChild<QCheckBox*>("chkAdvanced(0)")->isChecked());
        EXPECT_FALSE(shownIn(w, "cmbAdaptivePID"));
        EXPECT_FALSE(shownIn(w, "txtFilter"));
        EXPECT_FALSE(shownIn(w, "cmbFilter"));
        EXPECT_EQ(list(w, "cmbDerivativeType")->count(), 2);
        // The record's schedule and filter stay in force behind the hidden lists; the schedule shows its button.
        EXPECT_EQ(ControllerDesign::state().ScheduleMode, 0);
        EXPECT_EQ(ControllerDesign::state().FilterMode, 0);
        EXPECT_TRUE(shownIn(w, "cmdCreatePIDSched"));
        // Three rounds are needed because the third item is added on entering advanced mode and
        // taken away on leaving it. If either step were missed, the count would drift from 3 on a
        // later round.
        for (int n = 0; n < 3; ++n) {
            tick(w, "chkAdvanced(0)");
            EXPECT_EQ(list(w, "cmbDerivativeType")->count(), 3) << "the interacting item is appended once";
            EXPECT_TRUE(shell().AdvancedSettings);
            tick(w, "chkAdvanced(1)");
            EXPECT_FALSE(shell().AdvancedSettings);
        }
        // For the schedule and the filter 0 means on and 1 means off. Opening in basic mode kept
        // both at 0, so it is the switch from advanced to basic that turns them off, not basic
        // mode as such.
        EXPECT_EQ(ControllerDesign::state().ScheduleMode, 1) << "switching to basic turns the schedule off";
        EXPECT_EQ(ControllerDesign::state().FilterMode, 1);
        tick(w, "chkAdvanced(0)");
        EXPECT_EQ(frame->title(), " Adaptive PID: ");
        pick(list(w, "cmbDerivativeType"), 2);
        pick(list(w, "cmbDerivativeOn"), 1);
        // Interacting type on the second entry of the other list gives mode 4. Going to basic
        // removes the interacting item but keeps the second list's choice, which is why the result
        // is 3 and not 1.
        EXPECT_EQ(ControllerDesign::state().DerivativeMode, 4);
        tick(w, "chkAdvanced(1)");
        EXPECT_EQ(list(w, "cmbDerivativeType")->currentIndex(), 1);
        EXPECT_EQ(ControllerDesign::state().DerivativeMode, 3) << "interacting falls back to ideal";
        // Unticking the ticked box by hand leaves both unticked and changes nothing.
        tick(w, "chkAdvanced(1)");
        // The two boxes exclude each other, but neither has to be ticked. With both empty the mode
        // last chosen, here basic, stays in force.
        EXPECT_FALSE(w.findChild<QCheckBox*>("chkAdvanced(0)")->isChecked());
        EXPECT_FALSE(w.findChild<QCheckBox*>("chkAdvanced(1)")->isChecked());
        EXPECT_FALSE(shell().AdvancedSettings);
        clickButton(w, "CancelBtn");
    });
}

TEST_F(DesignDialog, ModeListsSetTheirBoxes) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 1;
    cell(record, CA::DerivativeMode) = 1;
    open([&](QWidget& w) {
        // The bias is the controller's own while integral action is on.
        EXPECT_TRUE(box(w, "txtBias")->isReadOnly());
        // Index 0 turns integral action off. Nothing adjusts the bias any more, so the user has to
        // be able to enter it.
        pick(list(w, "cmbIntegralType"), 0);
        EXPECT_FALSE(box(w, "txtBias")->isReadOnly());
        pick(list(w, "cmbIntegralType"), 2);
        // Integral action was switched on again just before, so the editable bias here comes from
        // manual mode alone.
        pick(list(w, "cmbMainType"), 0);
        EXPECT_FALSE(box(w, "txtBias")->isReadOnly()) << "manual mode: the bias is editable";
        pick(list(w, "cmbMainType"), 1);
        // Derivative off disables the filter list and turns the filter off; on again leaves it off.
        pick(list(w, "cmbFilter"), 0);
        pick(list(w, "cmbDerivativeType"), 0);
        // A filter has no use without the derivative. The list moves to its off entry as well as
        // being disabled, so that what it shows agrees with the working value.
        EXPECT_FALSE(list(w, "cmbFilter")->isEnabled());
        EXPECT_EQ(list(w, "cmbFilter")->currentIndex(), 1);
        EXPECT_EQ(ControllerDesign::state().FilterMode, 1);
        pick(list(w, "cmbDerivativeType"), 1);
        EXPECT_TRUE(list(w, "cmbFilter")->isEnabled());
        EXPECT_EQ(list(w, "cmbFilter")->currentIndex(), 1);
        // The schedule supplies the tuning: the four boxes become read-only and "Edit Schedule" appears.
        pick(list(w, "cmbAdaptivePID"), 0);
        for (const char* b : {"txtGain", "txtReset", "txtDerivative", "txtFilter"})
            EXPECT_TRUE(box(w, b)->isReadOnly()) << b;
        EXPECT_TRUE(shownIn(w, "cmdCreatePIDSched"));
        pick(list(w, "cmbAdaptivePID"), 1);
        EXPECT_FALSE(box(w, "txtGain")->isReadOnly());
        EXPECT_FALSE(shownIn(w, "cmdCreatePIDSched"));
        clickButton(w, "CancelBtn");
    });
}

TEST_F(DesignDialog, DerivativeModesShowInTheirTwoLists) {
    // One number stores both lists. Mode 0 is no derivative; otherwise it is the type plus 2 when
    // the second entry of the other list is chosen, so type 2 with entry 1 gives 2 + 2 = 4.
    struct {
        short mode;
        int type, on;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 1, 1}, {4, 2, 1}};
    for (const auto& c : cases) {
        record = controllers().GDTController;
        cell(record, CA::DerivativeMode) = c.mode;
        open([&](QWidget& w) {
            EXPECT_EQ(list(w, "cmbDerivativeType")->currentIndex(), c.type) << c.mode;
            EXPECT_EQ(list(w, "cmbDerivativeOn")->currentIndex(), c.on) << c.mode;
            // Filling the two lists at opening must not write back to the working mode. A list
            // handler that ran halfway, with only one list set, could store another number.
            EXPECT_EQ(ControllerDesign::state().DerivativeMode, c.mode);
            clickButton(w, "CancelBtn");
        });
    }
    // Basic mode has no interacting item: the list shows the ideal one and the mode stays as loaded.
    shell().AdvancedSettings = false;
    cell(record, CA::DerivativeMode) = 4;
    open([&](QWidget& w) {
        EXPECT_EQ(list(w, "cmbDerivativeType")->currentIndex(), 1);
        EXPECT_EQ(ControllerDesign::state().DerivativeMode, 4);
        clickButton(w, "DoneBtn");
    });
    // Mode 4 survives Done although the list could only show the ideal form. Opening in basic mode
    // therefore does not alter the record, unlike switching to basic inside the dialog, which
    // turns 4 into 3.
    EXPECT_EQ(cell(record, CA::DerivativeMode), 4);
}

TEST_F(DesignDialog, StaticSwitchesGoTogetherAndShowTheNote) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 2;
    open([&](QWidget& w) {
        EXPECT_FALSE(shownIn(w, "pnlSFFProc")) << "dynamic feed forward";
        // Each tab has its own copy of the switch, and one choice governs both models. Ticking
        // either copy has to update the other, and the test tries it from both sides.
        tick(w, "chkStaticFFDist");
        EXPECT_TRUE(w.findChild<QCheckBox*>("chkStaticFFProc")->isChecked());
        EXPECT_TRUE(shownIn(w, "pnlSFFProc"));
        // notHidden is used instead of shownIn because a panel on the tab behind is not visible to
        // the user even when it has not been hidden itself.
        EXPECT_TRUE(notHidden(w, "pnlSFFDist")) << "on the tab not in view";
        clickButton(w, "btnApply(1)");
        // A static model is the gain alone: the lags and the dead time are left out and the
        // denominator shrinks to 1.
        EXPECT_EQ(text(w, "Numerator(0)"), "2.00");
        EXPECT_EQ(text(w, "Denominator(0)"), "1");
        EXPECT_EQ(text(w, "Numerator(1)"), "-2.00");
        tick(w, "chkStaticFFProc");
        EXPECT_FALSE(w.findChild<QCheckBox*>("chkStaticFFDist")->isChecked());
        EXPECT_FALSE(notHidden(w, "pnlSFFDist"));
        // The switch was just turned off, so it is ticked once more to make Done hand back the
        // static form, stored as 0.
        tick(w, "chkStaticFFProc");
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(cell(record, CA::FeedForwardForm), 0) << "static feed forward";
}

TEST_F(DesignDialog, PreviewWritesTheModelsAsTyped) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 2;
    open([&](QWidget& w) {
        // The models the dialog opened with.
        EXPECT_EQ(text(w, "Numerator(0)"), "2.00");
        EXPECT_EQ(text(w, "Denominator(0)"), "(120.0s+1)");
        retype(box(w, "txtGp(0)"), "2.5");
        retype(box(w, "txtGp(4)"), "3");
        retype(box(w, "txtGp(1)"), "10");
        clickTab(w, "SSTab1", 1);
        retype(box(w, "txtGd(5)"), "-2");
        retype(box(w, "txtGd(1)"), "0");
        clickButton(w, "btnApply(0)"); // either button rewrites both views
        // Text the user typed is copied as it stands, hence 2.5 and 10, while values not retyped
        // keep the dialog's formatting, such as -2.00. The dead time of 3 appears as exp(-3s).
        EXPECT_EQ(text(w, "Numerator(0)"), "2.5exp(-3s)");
        EXPECT_EQ(text(w, "Denominator(0)"), "(10s+1)");
        // The lead of -2 is written with its sign inside the bracket, giving (-2s+1), and
        // multiplies the untouched gain of -2.00.
        EXPECT_EQ(text(w, "Numerator(1)"), "-2.00(-2s+1)");
        EXPECT_EQ(text(w, "Denominator(1)"), "(0s+1)") << "a zero first lag is still written";
        // The preview has accepted the edits into the working values by now. That makes the close
        // box a real test: the record must keep its gain of 2 although the working model holds
        // 2.5.
        EXPECT_TRUE(ControllerDesign::state().AcceptEdits);
        w.close(); // the close box: as Cancel, even after a preview
    });
    EXPECT_EQ(cell(record, CA::ProcessGain), 2) << "nothing handed back";
    EXPECT_EQ(cell(record, CA::DesignOutcome), 1);
}

TEST_F(DesignDialog, TheDisturbanceTabUnderTheSmithPredictor) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 3;
    open([&](QWidget& w) {
        // The second round shows that the message appears on each visit to the tab and not just
        // the first. Going back to the process tab must raise none.
        for (int n = 0; n < 2; ++n) {
            QString message;
            expectMessage(&message);
            clickTab(w, "SSTab1", 1);
            EXPECT_EQ(message, "Disturbance model is not used in Smith Predictor");
            EXPECT_FALSE(box(w, "txtGd(0)")->isEnabled());
            clickTab(w, "SSTab1", 0);
        }
        // Tab order: the boxes of the tab in view take tab stops.
        EXPECT_EQ(box(w, "txtGp(1)")->focusPolicy(), Qt::StrongFocus);
        // Boxes on the tab behind must drop out of the tab order, or the Tab key would move the
        // focus to a box the user cannot see.
        EXPECT_NE(box(w, "txtGd(1)")->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        clickButton(w, "CancelBtn");
    });
}

// Works through the entry rules box by box: a refused value brings its message and the box gets an
// earlier value back, while a value exactly on a limit is accepted.
TEST_F(DesignDialog, EntryBoxesCheckOnEnter) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 1;
    open([&](QWidget& w) {
        QString message;
        // An exponent cannot be typed.
        const int beeps = beepCount();
        QTest::keyClick(box(w, "txtReset"), Qt::Key_E);
        // The one refused key counts as two beeps, so the expected rise is 2.
        EXPECT_EQ(beepCount(), beeps + 2);
        // Sample time 1 to 100 for a case study: 5 is taken, 9999 brings back the sample time before both.
        enter(w, "txtSam", "5");
        expectMessage(&message);
        enter(w, "txtSam", "9999");
        EXPECT_EQ(message,
                  "The value you entered for the Sample Time is : 9999\nThe Maximum Value permitted is: 100.0");
        // The box goes back to 1.00 and not to the accepted 5, because the value restored is the
        // one from before both entries.
        EXPECT_EQ(text(w, "txtSam"), "1.00");
        // A negative gain: the gain's own message, the box back to the gain it opened with.
        expectMessage(&message);
        enter(w, "txtGain", "-0.5");
        EXPECT_EQ(message, QString::fromStdString(design::gainBelowMinimumText()));
        EXPECT_EQ(text(w, "txtGain"), "4.00");
        enter(w, "txtGain", "1000000000000000");
        EXPECT_EQ(text(w, "txtGain"), "1000000000000000") << "the exact limit is accepted";
        // The exact limits of reset time and control horizon.
        enter(w, "txtReset", "10000");
        // Reading the working value shows that Enter stores an accepted entry at once, without
        // waiting for Done.
        EXPECT_EQ(ControllerDesign::state().ResetTime, 10000);
        // The empty box is no number: refused with its message.
        expectMessage(&message);
        enter(w, "txtSet", "");
        EXPECT_EQ(message, "The value you entered for the Set Point is : \nThis is not a number.");
        EXPECT_EQ(text(w, "txtSet"), "5.00");
        // The coefficient box of U(n-4) restores that coefficient.
        pick(list(w, "cmbMainType"), 4);
        expectMessage(&message);
        // The index counts from 0, so txtU(3) is the fourth coefficient. A neighbour's value
        // appearing in this box would mean the restore used the wrong index.
        enter(w, "txtU(3)", "-2000000000000000");
        EXPECT_EQ(text(w, "txtU(3)"), "0.0");
        // Integer boxes: halves to even, the text kept as typed; beyond 16 bits refused.
        pick(list(w, "cmbMainType"), 5);
        enter(w, "txtModelHor", "12.5");
        // 12.5 lies midway between two integers and goes to the even one, 12; 13.5 would go to 14.
        // The box still reads 12.5, so text and working value may differ.
        EXPECT_EQ(ControllerDesign::state().ModelHorizon, 12);
        EXPECT_EQ(text(w, "txtModelHor"), "12.5");
        enter(w, "txtControlHor", "100");
        EXPECT_EQ(ControllerDesign::state().ControlHorizon, 100);
        expectMessage(&message);
        // 99999 does not fit in 16 bits, whose largest signed value is 32767. It has to be refused
        // with the ordinary message about the maximum and must not wrap round to a number within
        // range.
        enter(w, "txtControlHor", "99999");
        EXPECT_EQ(message, "The value you entered for the Control Horizon is : 99999\n"
                           "The Maximum Value permitted is: 100.0");
        EXPECT_EQ(text(w, "txtControlHor"), "100");
        // The mark of a refused entry is still set after the box has been restored, with -1 as
        // true.
        EXPECT_EQ(ControllerDesign::state().EntryRefused, -1);
        clickButton(w, "CancelBtn");
    });
}

// The same 20 is entered for two process kinds. The case study stores it, while kind 7 refuses it
// with a maximum of 15.0, so the limit has to come from the kind and not from the box.
TEST_F(DesignDialog, DeadTimeLimitsByProcessKind) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 2;
    open([&](QWidget& w) {
        enter(w, "txtGp(4)", "20");
        EXPECT_EQ(ControllerDesign::state().GpModel.DeadTime, 20) << "a case study takes 20";
        clickButton(w, "CancelBtn");
    });
    setKind(7, 1.0, 0.1);
    record = controllers().DAPController;
    cell(record, CA::ControllerType) = 2;
    open([&](QWidget& w) {
        QString message;
        expectMessage(&message);
        enter(w, "txtGp(4)", "20");
        EXPECT_EQ(message, "The value you entered for the Process Dead Time is : 20.0\n"
                           "The Maximum Value permitted is: 15.0");
        clickButton(w, "CancelBtn");
    });
}

TEST_F(DesignDialog, EditScheduleShowsTheScheduleDialogOverTheDesignDialog) {
    record = controllers().GDTController;
    cell(record, CA::ControllerType) = 1;
    cell(record, CA::ScheduleSwitch) = 0;
    AdaptivePIDSchedule schedule;
    schedule.Constructor(record, 5, 0.5, 10, "min", "m", "%");
    // The design dialog is given the address of this local object, so the object has to stay alive
    // for as long as the schedule button can be pressed.
    ControllerDesign::setScheduleDialog(&schedule);
    construct();
    form::setOuterRectTw(ControllerDesign::form(), TwRect{3000, 1500, 5095, 7390});
    show([&](QWidget& w) {
        // The design dialog's rectangle is read before the click, since the responder compares the
        // schedule dialog with it while both are open.
        const TwRect design = form::outerRectTw(w);
        pushResponder("AdaptivePIDSchedule", [&](QWidget& s) {
            const TwRect r = form::outerRectTw(s);
            // The centres are compared, not the corners, because the two dialogs differ in size.
            // The 30 twips allow two pixels, one for the rounding of each window.
            EXPECT_NEAR(r.L + r.W / 2, design.L + design.W / 2, 30);
            EXPECT_NEAR(r.T + r.H / 2, design.T + design.H / 2, 30);
            clickButton(s, "CancelBtn");
        });
        clickButton(w, "cmdCreatePIDSched");
        // Help opens the dialog's topic.
        QTest::mouseClick(w.findChild<QToolButton*>("cmdHelp"), Qt::LeftButton);
        EXPECT_EQ(lastHelpContext(), 160);
        // So does F1 in an entry box.
        ShowHelp(0);
        // The help context was set to 0 just before, so the 160 read afterwards can only come from
        // F1 and not from the earlier press of the Help button.
        QTest::keyClick(w.findChild<QLineEdit*>("txtGain"), Qt::Key_F1);
        EXPECT_EQ(lastHelpContext(), 160);
        clickButton(w, "CancelBtn");
    });
    closeHelp();
}

// Follows the outcome mark over two openings. It lives in working values outside the window, 1
// after Cancel and 0 after Done, and the next construct copies it into the record it is given.
TEST_F(DesignDialog, TheWorkingValuesOutliveTheWindow) {
    // The mark of the previous opening reaches the record at the next Constructor.
    record = controllers().GDTController;
    open([&](QWidget& w) { clickButton(w, "CancelBtn"); });
    EXPECT_EQ(cell(record, CA::DesignOutcome), 1);
    EXPECT_FALSE(ControllerDesign::isLoaded());
    // 5 is neither mark, so reading 1 after construct proves that the cell was written and did not
    // simply keep its old content.
    cell(record, CA::DesignOutcome) = 5;
    construct();
    EXPECT_EQ(cell(record, CA::DesignOutcome), 1) << "the Constructor writes the previous mark";
    show([&](QWidget& w) { clickButton(w, "DoneBtn"); });
    // Done replaces the 1 that construct had just put in the record. A caller therefore has to
    // read the mark after the dialog has closed, since before that it still describes the previous
    // opening.
    EXPECT_EQ(cell(record, CA::DesignOutcome), 0);
    EXPECT_FALSE(ControllerDesign::isLoaded()) << "GetTuning unloads the window";
}
