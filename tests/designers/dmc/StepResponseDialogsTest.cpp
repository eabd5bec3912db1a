// The DMC step-response dialogs driven as a user does: what Done hands back into DMCParam and what it leaves
// alone, the reopened forms, the unit labels, the field checks with their messages, the 2x2 integrator question,
// the model text, the layouts, the keyboard cycles and screenshots.
#include "DMCFixture.h"
#include "StepResponseHost.h"

#include "DialogControls.h"
#include "Testing.h"

#include "Pictures.h"
#include "QDMCControlLaw.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>

namespace corvane::test {

namespace {

// use() runs one dialog session: it sets the running process, then replaces the whole DMCParam
// table, and only then opens the dialog, which takes its values from that table. The table
// outlives the call, so a test reads what Done stored after use() returns.
struct StepResponse : ::testing::Test {
    void use(int kind, const DMCParamTable& D, std::function<void(QWidget&)> user) {
        runKind(kind);
        controllers().DMCParam = D;
        openStepResponse(kind, std::move(user));
    }
};

// Value and limit are passed as the dialog prints them, "150.0" and "100.0" but "20000" and
// "10000", because the whole message is compared. The arg() call with four texts replaces all
// places in one pass, so a percent sign in a name can't be taken for another place.
QString rangeMessage(const QString& name, const QString& value, const QString& limit, bool maximum) {
    return QStringLiteral("The value you entered for the %1 is : %2\nThe %3 Value permitted is: %4")
        .arg(name, value, maximum ? QStringLiteral("Maximum") : QStringLiteral("Minimum"), limit);
}
// Enter makes the field check its text. An entry that is meant to be refused needs its
// expectMessage() before this call, because the message comes up while the key press is still
// being handled.
void typeAndEnter(QWidget& w, const QString& name, const QString& text) {
    retype(box(w, name), text);
    pressEnter(box(w, name));
}
// isHidden() asks whether the widget itself was hidden, not whether it can be seen, so a box on a
// page at the back still counts as shown. A name that isn't found fails the test and returns true,
// which avoids dereferencing null.
bool hidden(QWidget& w, const QString& name) {
    auto* c = w.findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return !c || c->isHidden();
}
TwRect place(QWidget& w, const QString& name) { return dialogs::twOf(w.findChild<QWidget*>(name)); }

} // namespace

// ---------------------------------------------------------------- what Done hands back

TEST_F(StepResponse, DoneWritesItsParametersOfTheRunningKindOnly) {
    const DMCParamTable before = defaultDMCParam(PK::GravityTanks);
    use(PK::GravityTanks, before, [](QWidget& w) {
        retype(box(w, "txtGp(2)"), "3");
        clickButton(w, "DoneBtn");
    });
    const DMCParamTable& after = controllers().DMCParam;
    // Walks all 2 x 2 x 15 x 15 = 900 entries; the four indexes start at 1.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int p = 1; p <= 15; ++p)
                for (int k = 1; k <= 15; ++k) {
                    // Only the entry (1, 1) of the running kind may change, and there only
                    // parameters 1 to 13 without 2, which makes 12 entries. Parameters 2, 14 and
                    // 15 have to come through as they were.
                    const bool written = i == 1 && j == 1 && k == PK::GravityTanks && ((p >= 1 && p <= 13 && p != 2));
                    if (!written) {
                        ASSERT_EQ(after(i, j, p, k), before(i, j, p, k)) << i << j << " p" << p << " k" << k;
                    }
                }
    // The dialogs show 1234.5 as "1235", so the exact value proves that Done doesn't read an
    // untouched box back from its rounded text.
    EXPECT_EQ(after(1, 1, DMCP::Gain, PK::GravityTanks), 1234.5); // untouched: exact
    EXPECT_EQ(after(1, 1, DMCP::Tau1, PK::GravityTanks), 0.0123456);
    EXPECT_EQ(after(1, 1, DMCP::Tau2, PK::GravityTanks), 3);
    EXPECT_EQ(after(1, 1, DMCP::Integrator, PK::GravityTanks), 0);
    // Lags 3 and 0.0123456: m = 3 + 0.0062 dropped to 3, candidate 0.06, step 0.05.
    EXPECT_DOUBLE_EQ(after(1, 1, DMCP::IntegrationStep, PK::GravityTanks), 0.05);
    // Without a Done since the last Constructor nothing is written.
    DMCParamTable& D = controllers().DMCParam;
    D(1, 1, DMCP::Gain, PK::GravityTanks) = 5;
    DMCStepResponseProcess::Constructor(D, 0);
    DMCStepResponseProcess::GetSettings(D);
    EXPECT_EQ(D(1, 1, DMCP::Gain, PK::GravityTanks), 5);
}

// Both ways out are tried with edits in all four models, including boxes 18 to 20, which the
// overdamped layout hides. The comparison covers the whole table, so a single value written on the
// way out fails it.
TEST_F(StepResponse, CancelAndCloseBoxLeaveDMCParamAlone) {
    const DMCParamTable before = defaultDMCParam(PK::CustomMimo);
    for (bool closeBox : {false, true}) {
        use(PK::CustomMimo, before, [closeBox](QWidget& w) {
            for (int n = 1; n <= 4; ++n)
                for (int b : {0, 1, 2, 3, 4, 5, 18, 19, 20})
                    retype(box(w, QStringLiteral("txtGp%1(%2)").arg(n).arg(b)), "7");
            // close() returns a bool; the cast gives both branches of the conditional the type
            // void.
            closeBox ? (void)w.close() : clickButton(w, "CancelBtn");
        });
        EXPECT_TRUE(controllers().DMCParam == before) << closeBox;
        EXPECT_FALSE(DMCStepResMIMO::isLoaded());
    }
}

TEST_F(StepResponse, StoredFormsReopenAndUnitLabelsFollowTheKind) {
    DMCParamTable D = defaultDMCParam(PK::CustomSiso);
    // The stored codes aren't list positions: code 2 is the list's second entry, index 1, which
    // other tests here pick to get the same form.
    D(1, 1, DMCP::FormCode, PK::CustomSiso) = 2;
    use(PK::CustomSiso, D, [](QWidget& w) {
        EXPECT_EQ(list(w, "cmbProcessType")->currentText(), "Underdamped Linear Model");
        EXPECT_EQ(text(w, "Label4(0)"), "time units");
        clickButton(w, "CancelBtn");
    });
    for (int kind :
         {PK::GravityTanks, PK::PumpedTank, PK::HeatExchanger, PK::Reactor, PK::CascadeReactor, PK::Furnace}) {
        // Without the reset, a label left over from the kind before could make the check pass.
        resetStepResponseDialogs();
        use(kind, defaultDMCParam(kind), [kind](QWidget& w) {
            EXPECT_EQ(text(w, "Label4(5)"), "min") << kind;
            clickButton(w, "CancelBtn");
        });
    }
    for (int kind : {PK::Column, PK::CustomMimo, PK::MultiTank}) {
        resetStepResponseDialogs();
        DMCParamTable M = defaultDMCParam(kind);
        // The first index is the controller output and the second the process variable. The pages
        // follow that order while the controls follow the Gp numbers, so page 1 shows list 2 and
        // page 2 shows list 1.
        M(1, 2, DMCP::FormCode, kind) = 2; // Gp3, on the page "CO1 to PV2"
        M(2, 1, DMCP::FormCode, kind) = 2; // Gp2, on the page "CO2 to PV1"
        use(kind, M, [kind](QWidget& w) {
            EXPECT_EQ(text(w, "Label4(49)"), "time units") << kind;
            // Page 0 stays overdamped, which shows that the two stored codes reached only their
            // own models.
            EXPECT_EQ(list(w, "cmbProcessType(0)")->currentText(), "Overdamped Linear");
            clickTab(w, "SSTab1", 1);
            EXPECT_EQ(list(w, "cmbProcessType(2)")->currentText(), "Underdamped Linear");
            clickTab(w, "SSTab1", 2);
            EXPECT_EQ(list(w, "cmbProcessType(1)")->currentText(), "Underdamped Linear");
            EXPECT_FALSE(hidden(w, "txtGp2(19)")); // Gp2 laid out underdamped
            clickButton(w, "CancelBtn");
        });
    }
}

// Two ticked integrators bring up one question, not two. The answers are queued before each click,
// because the message box is modal and Done doesn't return until the box is closed.
TEST_F(StepResponse, IntegratorQuestionOnceNoKeepsTheWindowYesStores) {
    const DMCParamTable before = defaultDMCParam(PK::CustomMimo);
    QString asked;
    int questions = 0;
    use(PK::CustomMimo, before, [&](QWidget& w) {
        w.findChild<QCheckBox*>("chkProcessIntegrator(0)")->setChecked(true);
        w.findChild<QCheckBox*>("chkProcessIntegrator(3)")->setChecked(true);
        platform::testing::pushResponder(platform::testing::kMsgBox, [&](QWidget& box) {
            ++questions;
            // Hands the box on to a ready-made responder, which answers No and copies the
            // question's text into asked for the checks after the session.
            platform::testing::answerMsgBox(platform::MsgResult::No, &asked)(box);
        });
        clickButton(w, "DoneBtn");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(questions, 1);
        // An empty queue means this responder was used up, so the next one pushed answers the next
        // box.
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        // No is the question's default: Enter keeps the window open as well.
        platform::testing::pushResponder(platform::testing::kMsgBox, platform::testing::pressEnterOnMsgBox());
        clickButton(w, "DoneBtn");
        EXPECT_TRUE(w.isVisible());
        platform::testing::pushResponder(platform::testing::kMsgBox,
                                         platform::testing::answerMsgBox(platform::MsgResult::Yes));
        clickButton(w, "DoneBtn");
    });
    EXPECT_EQ(asked, integratorQuestionText());
    EXPECT_TRUE(asked.startsWith("DMC is based on the assumption that the \nstep response model is stable."));
    EXPECT_TRUE(asked.endsWith("integrator.\n\nDo you wish to continue?"));
    const DMCParamTable& D = controllers().DMCParam;
    // Check boxes 0 and 3 are Gp1 and Gp4, stored at (1, 1) and (2, 2). Gp2 wasn't ticked and
    // stays 0.
    EXPECT_EQ(D(1, 1, DMCP::Integrator, PK::CustomMimo), 1);
    EXPECT_EQ(D(2, 2, DMCP::Integrator, PK::CustomMimo), 1);
    EXPECT_EQ(D(2, 1, DMCP::Integrator, PK::CustomMimo), 0);
}

// ---------------------------------------------------------------- fields

TEST_F(StepResponse, FieldEntryMessages) {
    use(PK::CustomMimo, defaultDMCParam(PK::CustomMimo), [](QWidget& w) {
        // Only the difference from this starting count matters: one letter typed into a number box
        // beeps twice.
        const int beeps = platform::testing::beepCount();
        QTest::keyClicks(box(w, "txtGp1(0)"), "a");
        EXPECT_EQ(platform::testing::beepCount() - beeps, 2);
        QString msg;
        expectMessage(&msg);
        typeAndEnter(w, "txtGp1(0)", "20000");
        EXPECT_EQ(msg, rangeMessage("Process 1 Gain", "20000", "10000", true));
        EXPECT_EQ(text(w, "txtGp1(0)"), "1235"); // the accepted gain 1234.5, shown
        expectMessage(&msg);
        // 0 is below the minimum of 0.01 that holds while the model isn't integrating; the message
        // prints it as "0.0".
        typeAndEnter(w, "txtGp1(1)", "0");
        EXPECT_EQ(msg, rangeMessage("First Time Constant (Process 1)", "0.0", "0.01", false));
        // With the integrator ticked the first time constant may be 0, so the entry refused just
        // above passes in the loop.
        w.findChild<QCheckBox*>("chkProcessIntegrator(0)")->setChecked(true);
        // Cleared so that the check after the loop speaks for its six entries alone and not for
        // the two refused before.
        shell().InputErrorFlag = 0;
        for (auto [name, value] :
             {std::pair{"txtGp1(1)", "0"}, std::pair{"txtGp1(0)", "0"}, std::pair{"txtGp1(5)", "-1"},
              std::pair{"txtGp1(19)", "-1"}, std::pair{"txtGp1(19)", "100"}, std::pair{"txtGp1(19)", "-100"}})
            typeAndEnter(w, name, value); // no message: an unexpected box fails the test
        EXPECT_EQ(shell().InputErrorFlag, 0);
        expectMessage(&msg);
        // 100 and -100 passed in the loop, so the limits themselves are allowed; 100.5 is the
        // first value tried beyond them.
        typeAndEnter(w, "txtGp1(19)", "100.5");
        EXPECT_EQ(msg, rangeMessage("Damping Factor (Process 1)", "100.5", "100.0", true));
        clickTab(w, "SSTab1", 2);
        expectMessage(&msg);
        // Page 2 holds Gp2, and the message has to carry that model's name, not the one of the
        // page opened first.
        typeAndEnter(w, "txtGp2(19)", "-101");
        EXPECT_EQ(msg, rangeMessage("Damping Factor (Interact CO2 to PV1)", "-101.0", "-100.0", false));
        clickButton(w, "CancelBtn");
    });
}

TEST_F(StepResponse, DeadTimeCapAtDone) {
    // A step of 0.1 from a first lag of 10 (candidate 0.2).
    DMCParamTable D = defaultDMCParam(PK::CustomMimo);
    // The four models share one integration step. Giving all of them the same first lag keeps any
    // one from asking for a smaller step than 0.1.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            D(i, j, DMCP::Tau1, PK::CustomMimo) = 10;
    use(PK::CustomMimo, D, [](QWidget& w) {
        // A step of 0.1 allows a dead time of 100, which is 1000 steps, so 150 is refused and 90
        // passes. In these dialogs index 4 is the dead time and index 5 the lead, the reverse of
        // the 2x2 designer's boxes.
        retype(box(w, "txtGp1(4)"), "150");
        QString msg;
        expectMessage(&msg);
        clickButton(w, "DoneBtn");
        EXPECT_EQ(msg, rangeMessage("Dead Time (Process 1)", "150.0", "100.0", true));
        // The refused text stays in the box and the window stays open, so the user can correct it
        // and press Done again.
        EXPECT_EQ(text(w, "txtGp1(4)"), "150.0");
        EXPECT_TRUE(w.isVisible());
        retype(box(w, "txtGp1(4)"), "90");
        clickButton(w, "DoneBtn");
    });
    EXPECT_DOUBLE_EQ(controllers().DMCParam(1, 1, DMCP::IntegrationStep, PK::CustomMimo), 0.1);
    EXPECT_EQ(controllers().DMCParam(1, 1, DMCP::DeadTime, PK::CustomMimo), 90);

    // Single loop: the same under "Dead Time"; underdamped, the box shows the dead time accepted before.
    resetStepResponseDialogs();
    DMCParamTable S = defaultDMCParam(PK::GravityTanks);
    S(1, 1, DMCP::Tau1, PK::GravityTanks) = 10;
    // This 2 is needed twice: it has to survive the cancelled session, and in the underdamped
    // session it is the value the box goes back to.
    S(1, 1, DMCP::DeadTime, PK::GravityTanks) = 2;
    use(PK::GravityTanks, S, [](QWidget& w) {
        retype(box(w, "txtGp(4)"), "150");
        QString msg;
        expectMessage(&msg);
        clickButton(w, "DoneBtn"); // the step of this Done (0.1) caps the dead time
        EXPECT_EQ(msg, rangeMessage("Dead Time", "150.0", "100.0", true));
        EXPECT_EQ(text(w, "txtGp(4)"), "150.0");
        clickButton(w, "CancelBtn");
    });
    EXPECT_EQ(controllers().DMCParam(1, 1, DMCP::DeadTime, PK::GravityTanks), 2);
    resetStepResponseDialogs();
    // S keeps its dead time of 2 from above; the form and its time constant are the only changes.
    // The candidate is 0.02 x 5 = 0.1, so the cap is 100 again.
    S(1, 1, DMCP::FormCode, PK::GravityTanks) = 2;
    S(1, 1, DMCP::UnderdampedTau, PK::GravityTanks) = 5; // candidate 0.1: step 0.1
    use(PK::GravityTanks, S, [](QWidget& w) {
        retype(box(w, "txtGp(4)"), "150");
        QString msg;
        expectMessage(&msg);
        clickButton(w, "DoneBtn");
        EXPECT_EQ(msg, rangeMessage("Dead Time", "150.0", "100.0", true));
        EXPECT_EQ(text(w, "txtGp(4)"), "2.00");
        expectMessage(&msg);
        retype(box(w, "txtGp(24)"), "20000");
        // Brings the dead time back under the cap, so that the time constant of 20000 is the one
        // entry left to refuse.
        retype(box(w, "txtGp(4)"), "1");
        clickButton(w, "DoneBtn");
        EXPECT_EQ(msg, rangeMessage("Process Time Constant", "20000", "10000", true));
        clickButton(w, "CancelBtn");
    });
}

// ---------------------------------------------------------------- model text and layouts

TEST_F(StepResponse, ModelTextRecomposedOnlyByPreviewTypeOrPage) {
    DMCParamTable D = defaultDMCParam(PK::CustomMimo);
    // (2, 1) is Gp2, whose text is held by the captions with index 1.
    D(2, 1, DMCP::Gain, PK::CustomMimo) = 2;
    D(2, 1, DMCP::Tau1, PK::CustomMimo) = 10;
    D(2, 1, DMCP::DeadTime, PK::CustomMimo) = 1.5;
    D(2, 1, DMCP::Lead, PK::CustomMimo) = 3;
    D(2, 1, DMCP::Integrator, PK::CustomMimo) = 1;
    use(PK::CustomMimo, D, [](QWidget& w) {
        // The text is complete without a visit to Gp2's page, so it is composed when the dialog
        // opens. The delay stands before the lead here, while the 2x2 designer writes the lead
        // first.
        EXPECT_EQ(text(w, "Numerator(1)"), "2.00exp(-1.50s)(3.00s+1)");
        EXPECT_EQ(text(w, "Denominator(1)"), "s(10.0s+1)");
        EXPECT_EQ(text(w, "Numerator(0)"), "1235");
        retype(box(w, "txtGp1(0)"), "4");
        // Typing alone leaves the old text standing; the preview button below or a change of type
        // composes it again.
        EXPECT_EQ(text(w, "Numerator(0)"), "1235");
        clickButton(w, "btnApply(0)");
        // The preview takes the box as typed, "4", where a stored value such as the gain of Gp2
        // reads "2.00".
        EXPECT_EQ(text(w, "Numerator(0)"), "4");
        retype(box(w, "txtGp1(0)"), "5");
        pick(list(w, "cmbProcessType(0)"), 1);
        EXPECT_EQ(text(w, "Numerator(0)"), "5");
        // The factors are written out instead of multiplied: a period of 10 and a damping factor
        // of 0.5 give 2*10.0*0.50 and not 10.0.
        EXPECT_EQ(text(w, "Denominator(0)"), "(10.0\u00B2s\u00B2+2*10.0*0.50*s+1)");
        clickButton(w, "CancelBtn");
    });
}

TEST_F(StepResponse, LayoutsShowOneColumnAndTheFrontFrame) {
    use(PK::CustomMimo, defaultDMCParam(PK::CustomMimo), [](QWidget& w) {
        // On each page the underdamped form comes first and the overdamped one last, so the rows
        // checked after the inner loop are those of a layout that was switched there and back.
        for (int page : {1, 0}) {
            clickTab(w, "SSTab1", page);
            const int n = page == 1 ? 2 : 0;
            const QString boxes = QStringLiteral("txtGp%1").arg(n + 1), img = QStringLiteral("imgGp%1").arg(n + 1);
            for (int form : {1, 0}) {
                pick(list(w, indexed("cmbProcessType", n)), form);
                for (int b : {0, 4, 5})
                    EXPECT_FALSE(hidden(w, indexed(boxes.toLatin1().constData(), b)));
                for (int b : {1, 2, 3})
                    EXPECT_EQ(hidden(w, indexed(boxes.toLatin1().constData(), b)), form == 1);
                for (int b : {18, 19, 20})
                    EXPECT_EQ(hidden(w, indexed(boxes.toLatin1().constData(), b)), form == 0);
                // Pictures 0, 4 and 5 serve both forms. Underdamped hides 1 to 3, overdamped hides
                // 6 to 8, so six of the nine are shown either way.
                for (int q = 0; q < 9; ++q)
                    EXPECT_EQ(hidden(w, indexed(img.toLatin1().constData(), q)),
                              form == 1 ? (q >= 1 && q <= 3) : q >= 6);
                // The frames come to the same place when their page is in front, so a second one
                // left shown would lie over the right one.
                for (int s = 0; s < 4; ++s)
                    EXPECT_EQ(hidden(w, indexed("SSFrame1", s)), s != n);
                EXPECT_NEAR(place(w, indexed("SSFrame1", n)).L, 4400, 15);
                EXPECT_NEAR(place(w, indexed("SSFrame1", n)).T, 100, 15);
                EXPECT_DOUBLE_EQ(place(w, indexed("Label4", n == 0 ? 3 : 8)).L, 3315);
            }
            // Back to overdamped: the time constants at their own rows.
            EXPECT_DOUBLE_EQ(place(w, indexed(boxes.toLatin1().constData(), 2)).T, 1500);
            // Box 19 shares its row with box 2, which is why only one of the two columns may be
            // shown at a time.
            EXPECT_DOUBLE_EQ(place(w, indexed(boxes.toLatin1().constData(), 19)).T, 1500);
        }
        clickButton(w, "CancelBtn");
    });
    use(PK::GravityTanks, defaultDMCParam(PK::GravityTanks), [](QWidget& w) {
        EXPECT_NEAR(place(w, "SSFrame1(0)").L, 4350, 15);
        pick(list(w, "cmbProcessType"), 1);
        EXPECT_FALSE(hidden(w, "txtGp(24)"));
        // The single-loop dialog has its underdamped time constant in box 24, where the 2x2 dialog
        // uses box 20. It takes the row of box 3.
        EXPECT_EQ(place(w, "txtGp(24)").T, place(w, "txtGp(3)").T);
        EXPECT_EQ(w.findChild<PicturePanel*>("imgGp(8)")->pictureNumber(), 1138);
        clickButton(w, "CancelBtn");
    });
}

// ---------------------------------------------------------------- keyboard

namespace {
// Returns the names of the widgets the focus lands on, one for each key press. The start widget
// isn't in the list unless the walk comes back to it.
QStringList walk(QWidget* from, int steps, bool back = false) {
    QStringList names;
    from->setFocus();
    for (int i = 0; i < steps; ++i) {
        // The key is sent to whatever has the focus at that moment; sending it to the start widget
        // each time would repeat the first step.
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* f = QApplication::focusWidget();
        // A QTabWidget takes the focus on its inner tab bar, which carries a name given by Qt. The
        // parent's name is used instead, so that the stop reads "SSTab1".
        names << (f->objectName().startsWith("qt_tabwidget") ? f->parentWidget()->objectName() : f->objectName());
    }
    return names;
}
} // namespace

TEST_F(StepResponse, KeyboardCycles) {
    use(PK::GravityTanks, defaultDMCParam(PK::GravityTanks), [](QWidget& w) {
        w.activateWindow();
        // Keyboard focus needs an active window; without one focusWidget() could return null and
        // walk() would have nothing to send its keys to.
        QApplication::setActiveWindow(&w);
        QWidget* type = w.findChild<QWidget*>("cmbProcessType");
        // The cycle has eleven stops, so the twelfth step lands on txtGp(0) again and shows that
        // it closes. Box 5 comes before box 4 here, but after it in the 2x2 dialog.
        EXPECT_EQ(walk(type, 12), (QStringList{"txtGp(0)", "txtGp(1)", "txtGp(2)", "txtGp(3)", "txtGp(5)", "txtGp(4)",
                                               "chkProcessIntegrator", "btnApply(1)", "DoneBtn", "CancelBtn",
                                               "cmbProcessType", "txtGp(0)"}));
        pick(list(w, "cmbProcessType"), 1);
        // Boxes 18, 19 and 24 come in exactly where 1, 2 and 3 stood, and the hidden ones are
        // passed over.
        EXPECT_EQ(walk(type, 6),
                  (QStringList{"txtGp(0)", "txtGp(18)", "txtGp(19)", "txtGp(24)", "txtGp(5)", "txtGp(4)"}));
        EXPECT_EQ(walk(type, 2, true), (QStringList{"CancelBtn", "DoneBtn"}));
        clickButton(w, "CancelBtn");
    });
    use(PK::CustomMimo, defaultDMCParam(PK::CustomMimo), [](QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        for (int page : {2, 0, 3}) {
            clickTab(w, "SSTab1", page);
            // Pages 1 and 2 are crossed against the Gp numbers, so page 2 belongs to index 1;
            // pages 0 and 3 keep their own number.
            const int n = page == 2 ? 1 : page == 3 ? 3 : 0;
            const QString t = QStringLiteral("txtGp%1(%2)");
            const QStringList expected{indexed("cmbProcessType", n),
                                       t.arg(n + 1).arg(0),
                                       t.arg(n + 1).arg(1),
                                       t.arg(n + 1).arg(2),
                                       t.arg(n + 1).arg(3),
                                       t.arg(n + 1).arg(4),
                                       t.arg(n + 1).arg(5),
                                       indexed("chkProcessIntegrator", n),
                                       indexed("btnApply", n),
                                       "DoneBtn",
                                       "CancelBtn",
                                       "SSTab1"};
            // The walk starts on the tab bar, so the twelfth step has to arrive there again.
            EXPECT_EQ(walk(w.findChild<QTabWidget*>("SSTab1")->tabBar(), 12), expected) << page;
            // Backwards from the tab bar the first stop is CancelBtn and the eleventh the type
            // list. The tab bar is where this walk starts, so it is cut off before the list is
            // reversed.
            QStringList back = expected.mid(0, 11);
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(walk(w.findChild<QTabWidget*>("SSTab1")->tabBar(), 11, true), back) << page;
        }
        clickButton(w, "CancelBtn");
    });
}

TEST_F(StepResponse, Screenshots) {
    DMCParamTable D = defaultDMCParam(PK::GravityTanks);
    // A dead time and a lead make both factors appear in the model text of the picture.
    D(1, 1, DMCP::DeadTime, PK::GravityTanks) = 1.5;
    D(1, 1, DMCP::Lead, PK::GravityTanks) = 3;
    use(PK::GravityTanks, D, [](QWidget& w) {
        screenshot(w, "SingleLoop-Overdamped");
        pick(list(w, "cmbProcessType"), 1);
        screenshot(w, "SingleLoop-Underdamped");
        clickButton(w, "CancelBtn");
    });
    DMCParamTable M = defaultDMCParam(PK::CustomMimo);
    // (1, 2) is the model on page 1, so a single session yields one picture of each form.
    M(1, 2, DMCP::FormCode, PK::CustomMimo) = 2;
    M(1, 2, DMCP::DeadTime, PK::CustomMimo) = 2;
    use(PK::CustomMimo, M, [](QWidget& w) {
        screenshot(w, "Mimo-Page0-Overdamped");
        clickTab(w, "SSTab1", 1);
        screenshot(w, "Mimo-Page1-Underdamped");
        clickButton(w, "CancelBtn");
    });
}

} // namespace corvane::test

// ---------------------------------------------------------------- end to end

namespace corvane::test {

// A model stored through the single-loop dialog for the gravity drained tanks loads into their DMC; a dead time
// beyond what the DMC's step test holds is refused by the DMC, not by the dialog.
TEST_F(StepResponse, StoredModelLoadsIntoTheDMC) {
    struct Case {
        const char* deadTime;
        QDMCControlLaw::DMCStatus want;
    };
    // The two runs differ in the dead time alone, so the difference in status has to come from it.
    for (const Case& c :
         {Case{"1", QDMCControlLaw::DMCStatus::Ready}, Case{"20", QDMCControlLaw::DMCStatus::DeadTimeTooLong}}) {
        resetStepResponseDialogs();
        DMCParamTable D = defaultDMCParam(PK::GravityTanks);
        D(1, 1, DMCP::Tau1, PK::GravityTanks) = 5;
        use(PK::GravityTanks, D, [&c](QWidget& w) {
            retype(box(w, "txtGp(0)"), "1");
            retype(box(w, "txtGp(4)"), QString::fromLatin1(c.deadTime));
            clickButton(w, "DoneBtn");
            // The window closes in both runs: the dialog itself accepts 20.
            EXPECT_FALSE(w.isVisible()) << c.deadTime;
        });
        // The tanks' clock runs in seconds with a step of one second: 1 minute is 60 steps, 20 minutes 1200.
        setProcess({.kind = PK::GravityTanks, .Dt = 1.0});
        ControllerArray a = dmcRecord({.T = 1.0, .N = 30, .P = 30, .M = 2});
        // The dialog stored the dead time in minutes and the process runs in seconds, so the load
        // has to convert it. 60 steps are accepted and 1200 are refused with the same controller
        // record.
        EXPECT_EQ(QDMCControlLaw::LoadDMCState(a), c.want) << c.deadTime;
    }
    // The control law keeps its state at module level, so what was loaded here would otherwise
    // still be there for the next test.
    QDMCControlLaw::resetModuleState();
}

} // namespace corvane::test
