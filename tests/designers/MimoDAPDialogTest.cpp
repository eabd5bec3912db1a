// The 2x2 process designer driven as a user does: the model array it hands back, its field entry with the
// limits and names of every panel, the form and integrator lists, Done's sweeps and problem message, Cancel,
// and the solution-method slider.
#include "GeneralFunctions.h"
#include "MimoDesignHost.h"
#include "Pictures.h"
#include "TestSupport.h"

#include <QSlider>

namespace corvane::test {

namespace {

// Builds the whole text of a limit refusal, so names, value and limit are checked together. The
// value is passed as the dialog formats it, not as typed: a typed 0 is reported as 0.0 and a typed
// 101 as 101.0.
QString rangeMessage(const QString& name, const QString& value, const QString& limitLine) {
    return QStringLiteral("The value you entered for the %1 is : %2\n%3").arg(name, value, limitLine);
}
QString maximumLine(const QString& v) { return QStringLiteral("The Maximum Value permitted is: ") + v; }
QString minimumLine(const QString& v) { return QStringLiteral("The Minimum Value permitted is: ") + v; }

// Takes the expected text from the program's own formatter, so the 1000.5 row of the entry table
// does not hard-code how that number is rounded.
QString fmt(double v) { return QString::fromStdString(GeneralFunctions::FormatByMagnitude(v)); }

// Enter is what makes the dialog check the box. Tests that want a bad text to stand until Done or
// a slider move use retype alone.
void typeAndEnter(QLineEdit* b, const QString& text) {
    retype(b, text);
    pressEnter(b);
}

// Left edge in twips, to the pixel it stands on.
double twLeft(QWidget& w, const QString& name) {
    // A missing control is recorded as a failure and -1 is returned, so the test runs on instead
    // of dereferencing null.
    auto* c = w.findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    // A pixel is 15 twips, so a position read this way is a multiple of 15. A control meant for
    // 6320 stands at pixel 421, which reads 6315; hence the callers' tolerance of 15.
    return c ? c->x() * 15.0 : -1;
}
int picture(QWidget& w, const QString& name) {
    auto* c = w.findChild<PicturePanel*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c ? c->pictureNumber() : -1;
}

// The expected problem message is this head, the findings' lines and the tail. Each finding ends
// in its own line break, so findings can simply be joined, in the order the dialog reports them;
// the break that opens the tail then makes a blank line.
const QString kProblemHead = QStringLiteral("Warning: A problem has been detected with Zeros and Spans:\n\n");
const QString kProblemTail = QStringLiteral("\nPlease correct the problem(s) and then click Done");
const QString kNotNumbers = QStringLiteral("- all values must be numbers, no characters allowed\n");
const QString kRange = QStringLiteral("- all values must be between -9999 and +9999\n");
const QString kOrder = QStringLiteral("- a maximum value must be greater than its minimum\n");
const QString kStartup = QStringLiteral("- a startup value must be between its max and min\n");
const QString kBasis = QStringLiteral("- when creating a Nonlinear Schedule, a Process Variable \n"
                                      "    Basis value must be between the process variable's \n"
                                      "    max and min\n");

} // namespace

// ---------------------------------------------------------------- mapping and life cycle

using MimoMapping = MimoDesignerHost;

TEST_F(MimoMapping, DoneHandsEveryCellBackUntouchedValuesExactly) {
    model(MM::IntegratorRow, 2) = 1;
    // The copy must be taken before the dialog opens, because Done writes into the model itself.
    // The comparison below is exact: a cell such as 123.456, shown as 123.46, would fail if Done
    // read the rounded text back.
    const MimoModelRecord before = model;
    open(0, [](QWidget& w) { clickDone(w); });
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 8; ++c)
            ASSERT_EQ(model(r, c), before(r, c)) << r << "," << c;
}

TEST_F(MimoMapping, EditedBoxesComeBackAsTypedInTheirCells) {
    // A panel's model column is its index plus one, and its row is 15 plus the slot in Params. Box
    // 10 has slot 14 in the entry table below, so it lands in row 29; box 26 has slot 26 and lands
    // in row 41.
    open(3, [](QWidget& w) {
        retype(field(w, "txtGp4", 2), "2.5");                                // level-1 second time constant: row 17
        retype(field(w, "txtGp4", 10), "-7.25");                             // level-2 lead: row 29
        retypeOnItsTab(w, indexed("txtGd2", 26), QStringLiteral("12abc"));   // level-3 underdamped lag: row 41
        retypeOnItsTab(w, indexed("txtU", 4), QStringLiteral("80"));         // CO2 maximum: row 12, column 2
        retypeOnItsTab(w, indexed("txtD", 2), QStringLiteral("20"));         // D1 start-up: row 10, column 3
        retypeOnItsTab(w, indexed("txtProcLevel", 7), QStringLiteral("60")); // Gp3 middle PV basis: row 4, column 2
        clickDone(w);
    });
    EXPECT_EQ(model(17, 4), 2.5);
    EXPECT_EQ(model(29, 4), -7.25);
    // The expected 12 is what the leading digits of "12abc" give.
    EXPECT_EQ(model(41, 6), 12);
    EXPECT_EQ(model(12, 2), 80);
    EXPECT_EQ(model(10, 3), 20);
    EXPECT_EQ(model(4, 2), 60);
    // The box of this cell shows a rounded text, but it was not edited, so the full value has to
    // come back.
    EXPECT_EQ(model(16, 4), 123.456);
    // The filler values carry their own position, row x 1000 + column + 0.123456, so 14001.123456
    // belongs to row 14, column 1. A value handed back to the wrong cell shows up at once.
    EXPECT_EQ(model(14, 1), 14001.123456); // row 14, rows 2-13 of columns 4-6, columns 7-8 untouched
    EXPECT_EQ(model(9, 5), 9005.123456);
    EXPECT_EQ(model(45, 7), 45007.123456);
}

TEST_F(MimoMapping, IntegratorFlagOtherThanOneIsSelfRegulatingAndComesBackZero) {
    // Only an exact 1 counts as integrating. 0.5 and 2 both select entry 0, and Done then writes 0
    // over them, so this row is normalised rather than preserved, unlike the form codes.
    model(MM::IntegratorRow, 1) = 0.5;
    model(MM::IntegratorRow, 4) = 2;
    model(MM::IntegratorRow, 5) = 1;
    open(0, [](QWidget& w) {
        EXPECT_EQ(list(w, indexed("cmbProcessIntegrator", 0))->currentText(),
                  QStringLiteral("Self Regulating (Stable) Process"));
        EXPECT_EQ(list(w, indexed("cmbProcessIntegrator", 3))->currentIndex(), 0);
        // Model column 5 is the first disturbance, so it belongs to index 0 of the disturbance
        // lists, not to a fifth process list.
        EXPECT_EQ(list(w, indexed("cmbDistIntegrator", 0))->currentText(),
                  QStringLiteral("Non-Self Regulating (Integrating) Disturbance"));
        clickDone(w);
    });
    EXPECT_EQ(model(MM::IntegratorRow, 1), 0);
    EXPECT_EQ(model(MM::IntegratorRow, 4), 0);
    EXPECT_EQ(model(MM::IntegratorRow, 5), 1);
}

TEST_F(MimoMapping, IndexOpensItsModelOnItsTab) {
    model(MM::FormRow, 2) = 2;
    model(MM::FormRow, 3) = 1;
    open(1, [](QWidget& w) {
        // Model order and tab order differ for the two interactions: index 1 stands on tab 2 and
        // index 2 on tab 1. The type lists follow the model index, so cmbProcessType(1) is the one
        // on tab 2.
        EXPECT_EQ(mimo(w).SSTab1()->currentIndex(), 2);
        EXPECT_EQ(list(w, indexed("cmbProcessType", 1))->currentText(), QStringLiteral("Underdamped Linear"));
        clickCancel(w);
    });
    open(2, [](QWidget& w) {
        EXPECT_EQ(mimo(w).SSTab1()->currentIndex(), 1);
        EXPECT_EQ(list(w, indexed("cmbProcessType", 2))->currentIndex(), 1);
        clickCancel(w);
    });
}

TEST_F(MimoMapping, FirstCycleListsStartOverdampedLinearAndIndexOutsideSelectsNone) {
    for (int c = 1; c <= 6; ++c)
        model(MM::FormRow, c) = 3;
    // The models are indexed 0 to 5, so 7 selects no model and no tab change brings a list in line
    // with its loaded code. The form is inspected here without being run through open().
    MimoDAPDialog::Constructor(model, 7);
    MimoDAPDialog& f = MimoDAPDialog::form();
    // The lists kept the codes of the previous (here: no) cycle; the loaded values are all there.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(list(f, indexed("cmbProcessType", k))->currentIndex(), 0) << k;
    EXPECT_EQ(list(f, indexed("cmbDistType", 1))->currentIndex(), 0);
    EXPECT_EQ(text(f, indexed("txtGd2", 1)), QStringLiteral("123.46"));
    // The loaded code is already in the state while the list still shows entry 0, so until its tab
    // is selected a list is no evidence of the model's form.
    EXPECT_EQ(MimoDAPDialog::state().Type[3], 3);
    // A tab shown later shows its panel's own form.
    f.SSTab1()->setCurrentIndex(3);
    EXPECT_EQ(list(f, indexed("cmbProcessType", 3))->currentIndex(), 3);
    // No Done or Cancel ends this cycle, so the test unloads the form itself; otherwise it would
    // be left over for the next one.
    MimoDAPDialog::unload();
}

TEST_F(MimoMapping, FormCodeOutsideTheListsSelectsNothingAndComesBackUnchanged) {
    model(MM::FormRow, 1) = 1.5;
    open(0, [](QWidget& w) {
        EXPECT_EQ(list(w, indexed("cmbProcessType", 0))->currentIndex(), -1);
        clickDone(w);
    });
    // With no entry selected, Done must not write the list's index of -1 into the model. The
    // loaded 1.5 is kept as it is.
    EXPECT_EQ(model(MM::FormRow, 1), 1.5);
}

// ---------------------------------------------------------------- field entry

using MimoEntry = MimoDesignerHost;

TEST_F(MimoEntry, EnterChecksEachBoxAgainstItsLimitsAndNames) {
    // The box number is not the slot number. Each of the three levels takes nine slots, starting
    // at 0, 9 and 18, and within a level the dead time has slot 4 and the lead slot 5, while their
    // boxes run the other way. Box 10, the middle lead, is therefore slot 9 + 5 = 14, and box 17,
    // the last dead time, is slot 18 + 4 = 22.
    struct Case {
        const char* array;
        int box;
        const char* typed;
        bool integrating;
        QString message; // empty: no message
        const char* shownAfter;
        int panel, slot;
        double slotAfter;
    };
    // The limits are inclusive: 1000 passes as a dead time and 1000.5 does not. Zero is refused
    // for Process 1's first-level gain but passes for the interactions, the disturbances and the
    // gains of later levels. A first time constant of 0 passes when the process integrates;
    // otherwise its minimum is 0.01.
    const QString none;
    // clang-format off
    const std::vector<Case> cases{
        {"txtGp1", 0, "0", false, "A Value of Zero cannot be entered for the Process 1 Gain", "1.50", 0, 0, 1.5},
        {"txtGp2", 0, "0", false, none, "0", 1, 0, 0},
        {"txtGp3", 0, "0", false, none, "0", 2, 0, 0},
        {"txtGd1", 0, "0", false, none, "0", 4, 0, 0},
        {"txtGd2", 0, "0", false, none, "0", 5, 0, 0},
        {"txtGp1", 6, "0", false, none, "0", 0, 9, 0},
        {"txtGp4", 12, "0", false, none, "0", 3, 18, 0},
        {"txtGp4", 0, "20000", false, rangeMessage("Process 2 Gain", "20000", maximumLine("10000")), "1.50", 3, 0, 1.5},
        {"txtGp1", 1, "0", true, none, "0", 0, 1, 0},
        {"txtGp1", 1, "0", false, rangeMessage("First Time Constant (Process 1)", "0.0", minimumLine("0.01")), "123.46", 0, 1, 123.456},
        {"txtGp2", 5, "1000", false, none, "1000", 1, 4, 1000},
        {"txtGp2", 5, "1000.5", false, rangeMessage("Dead Time (Interact CO2 to PV1)", fmt(1000.5), maximumLine("1000")), "0.0", 1, 4, 0},
        {"txtGp3", 19, "-100", false, none, "-100", 2, 7, -100},
        {"txtGp3", 22, "100", false, none, "100", 2, 16, 100},
        {"txtGd1", 19, "100.01", false, rangeMessage("Damping Factor (Disturbance 1)", "100.01", maximumLine("100.0")), "0.0", 4, 7, 0},
        {"txtGd2", 18, "0.01", false, none, "0.01", 5, 6, 0.01},
        {"txtGd2", 18, "0", false, rangeMessage("Natural Period of Oscillation (Disturbance 2)", "0.0", minimumLine("0.01")), "10.0", 5, 6, 10},
        {"txtGp4", 4, "-10000", false, none, "-10000", 3, 5, -10000},
        {"txtGp4", 5, "7", false, none, "7", 3, 4, 7},
        {"txtGp1", 10, "3", false, none, "3", 0, 14, 3},
        {"txtGp1", 17, "4", false, none, "4", 0, 22, 4},
        {"txtGp2", 25, "101", false, rangeMessage("Damping Factor (Interact CO2to PV1)", "101.0", maximumLine("100.0")), "0.0", 1, 25, 0},
        {"txtGp2", 19, "101", false, rangeMessage("Damping Factor (Interact CO2 to PV1)", "101.0", maximumLine("100.0")), "0.0", 1, 7, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.array) + "(" + std::to_string(c.box) + ") " + c.typed);
        // GoogleTest runs SetUp once per test, so it is called again here to give each row a fresh
        // fixture. The model is refilled after it because the rows rely on the default values,
        // such as the gain of 1.50.
        SetUp();
        model = defaultMimoModel();
        const int p = c.panel;
        model(MM::IntegratorRow, p + 1) = c.integrating ? 1 : 0;
        open(p, [&](QWidget& w) {
            QString message;
            // The answer has to be lined up before Enter is pressed, since the message comes up
            // inside that key press. Rows that expect no message line up none, and their string
            // stays empty for the comparison below.
            if (!c.message.isEmpty())
                expectMessage(&message);
            typeAndEnter(field(w, c.array, c.box), QString::fromLatin1(c.typed));
            EXPECT_EQ(message, c.message);
            EXPECT_EQ(field(w, c.array, c.box)->text(), QString::fromLatin1(c.shownAfter));
            EXPECT_EQ(MimoDAPDialog::state().Params[p][c.slot], c.slotAfter);
            // A refusal leaves the flag at -1 for other handlers to see; an accepted entry leaves
            // it at 0.
            EXPECT_EQ(shell().InputErrorFlag, c.message.isEmpty() ? 0 : -1);
            clickCancel(w);
        });
    }
}

// A refused entry keeps the last accepted gain in the box, in the store, in the preview and for Done, whatever the
// refusal: a zero, a value out of range, a text that is no number, a zero again. Each has its one message.
TEST_F(MimoEntry, RefusalsKeepTheLastAcceptedGain) {
    open(0, [](QWidget& w) {
        QLineEdit* gain = field(w, "txtGp1", 0);
        // An accepted 2.5 differs from the 1.50 the box opened with, so a restored 2.50 proves
        // that the last accepted value comes back and not the loaded one.
        typeAndEnter(gain, QStringLiteral("2.5"));
        for (const char* typed : {"0", "20000", "1,5", "0"}) {
            SCOPED_TRACE(typed);
            QString msg;
            expectMessage(&msg);
            typeAndEnter(gain, QString::fromLatin1(typed));
            // No answer left waiting means that the message really came up.
            EXPECT_EQ(platform::testing::pendingResponders(), 0);
            EXPECT_FALSE(msg.isEmpty());
            EXPECT_EQ(gain->text(), QStringLiteral("2.50"));
            EXPECT_EQ(MimoDAPDialog::state().Params[0][0], 2.5);
            EXPECT_EQ(text(w, "ProcKp(0)"), QStringLiteral("2.50"));
            // The refusal left the flag at -1. Clearing it lets each text start from the same
            // state as the first.
            shell().InputErrorFlag = 0;
        }
        clickDone(w);
    });
    // Done after four refusals still hands back the accepted value, so none of the refused texts
    // reached the store.
    EXPECT_EQ(model(MM::FirstLevelRow, 1), 2.5);
}

// While the message refusing a text that is no number is up, the preview shows the last accepted gain, as the
// single-loop designer does, not what the text's leading digits would read as (1.00 for "1,5", 0.0 for "-").
TEST_F(MimoEntry, PreviewShowsTheAcceptedGainWhileATextIsRefused) {
    open(0, [](QWidget& w) {
        QLineEdit* gain = field(w, "txtGp1", 0);
        typeAndEnter(gain, QStringLiteral("2.5"));
        for (const char* typed : {"1,5", "1.2.3", "-"}) {
            SCOPED_TRACE(typed);
            QString numerator, timeGain;
            const auto ok = platform::testing::answerMsgBox(platform::MsgResult::OK);
            // The responder runs while the message box is up. It must read the preview before it
            // calls ok: once the box is answered the old text is put back, and the reading would
            // no longer show what the user saw behind the message.
            platform::testing::pushResponder(platform::testing::kMsgBox, [&](QWidget& message) {
                numerator = text(w, "Numerator(0)");
                timeGain = text(w, "ProcKp(0)");
                ok(message);
            });
            retype(gain, QString::fromLatin1(typed));
            pressEnter(gain);
            // If the responder had not run, both strings would be empty; this check tells that
            // apart from a wrong preview.
            EXPECT_EQ(platform::testing::pendingResponders(), 0);
            EXPECT_EQ(numerator, QStringLiteral("2.50"));
            EXPECT_EQ(timeGain, QStringLiteral("2.50"));
            shell().InputErrorFlag = 0;
        }
        clickCancel(w);
    });
}

TEST_F(MimoEntry, TextThatIsNoNumberIsRefusedAndLettersBeep) {
    open(0, [](QWidget& w) {
        QLineEdit* t2 = field(w, "txtGp1", 2);
        QTest::mouseClick(t2, Qt::LeftButton);
        const double kept = MimoDAPDialog::state().Params[0][2];
        const QString shown = t2->text();
        // insert() changes the text without key events, so the key filter does not see the letters
        // and the check on Enter has to catch them.
        t2->selectAll();
        t2->insert(QStringLiteral("abc")); // as a drop or an input method puts it in
        ASSERT_EQ(t2->text(), QStringLiteral("abc"));
        QString message;
        expectMessage(&message);
        pressEnter(t2);
        // Only the end of the message is compared, which leaves the parameter's name open. The
        // offending text is quoted as typed, without number formatting.
        EXPECT_TRUE(message.endsWith(QStringLiteral(" is : abc\nThis is not a number."))) << message.toStdString();
        EXPECT_EQ(MimoDAPDialog::state().Params[0][2], kept);
        EXPECT_EQ(t2->text(), shown);
        EXPECT_EQ(shell().InputErrorFlag, -1);
        shell().InputErrorFlag = 0;
        QLineEdit* gain = field(w, "txtGp1", 0);
        // The counter runs on across the process, so only the difference counts. The 2 expected
        // below covers the End key and the letter together.
        const int before = platform::testing::beepCount();
        QTest::keyClick(gain, Qt::Key_End);
        QTest::keyClicks(gain, QStringLiteral("x"));
        EXPECT_EQ(platform::testing::beepCount() - before, 2);
        EXPECT_EQ(gain->text(), QStringLiteral("1.50"));
        // Comma, point and minus pass the key filter wherever they stand, even where the result is
        // no number. Refusing such a text is left to the check on Enter.
        QTest::keyClicks(gain, QStringLiteral(",.-"));
        EXPECT_EQ(gain->text(), QStringLiteral("1.50,.-"));
        clickCancel(w);
    });
}

TEST_F(MimoEntry, FormListStoresTheCodeAndPlacesTheUnitsPicture) {
    // The flag is cleared so that the second disturbance opens as self-regulating, which the first
    // picture check of its part relies on.
    model(MM::IntegratorRow, 6) = 0;
    open(2, [](QWidget& w) {
        QComboBox* gp3 = list(w, indexed("cmbProcessType", 2));
        pick(gp3, 3);
        EXPECT_EQ(MimoDAPDialog::state().Type[2], 3);
        // A schedule needs room for three columns of boxes, so its units picture stands at 6320; a
        // linear form has it at 3400.
        EXPECT_NEAR(twLeft(w, indexed("imgKpStar", 2)), 6320, 15);
        pick(gp3, 2);
        EXPECT_EQ(MimoDAPDialog::state().Type[2], 2);
        EXPECT_NEAR(twLeft(w, indexed("imgKpStar", 2)), 3400, 15);
        clickCancel(w);
    });
    open(5, [](QWidget& w) {
        pick(list(w, indexed("cmbDistType", 1)), 1);
        QComboBox* integrator = list(w, indexed("cmbDistIntegrator", 1));
        EXPECT_EQ(picture(w, QStringLiteral("imgGd2(0)")), 1059);
        // The integrator list swaps the pictures but does not move them: the units picture stays
        // at 6320, where the schedule chosen before put it.
        pick(integrator, 1);
        EXPECT_EQ(picture(w, QStringLiteral("imgGd2(0)")), 1057);
        EXPECT_EQ(picture(w, indexed("imgDistGainUnits", 1)), 1145);
        EXPECT_NEAR(twLeft(w, indexed("imgDistGainUnits", 1)), 6320, 15);
        pick(list(w, indexed("cmbDistType", 1)), 0);
        pick(integrator, 0);
        EXPECT_EQ(picture(w, QStringLiteral("imgGd2(0)")), 1059);
        EXPECT_EQ(picture(w, indexed("imgDistGainUnits", 1)), 1141);
        EXPECT_NEAR(twLeft(w, indexed("imgDistGainUnits", 1)), 3400, 15); // where the form list put it
        clickCancel(w);
    });
    open(0, [](QWidget& w) {
        // Processes have their own picture pairs, and picking the first entry again must bring the
        // self-regulating pair back.
        pick(list(w, indexed("cmbProcessIntegrator", 0)), 1);
        EXPECT_EQ(picture(w, QStringLiteral("imgGp1(0)")), 1056);
        EXPECT_EQ(picture(w, indexed("imgKpStar", 0)), 1139);
        pick(list(w, indexed("cmbProcessIntegrator", 0)), 0);
        EXPECT_EQ(picture(w, QStringLiteral("imgGp1(0)")), 1058);
        EXPECT_EQ(picture(w, indexed("imgKpStar", 0)), 1140);
        clickCancel(w);
    });
}

// ---------------------------------------------------------------- Done

using MimoDone = MimoDesignerHost;

TEST_F(MimoDone, ZerosAndSpansFindingsAndTheirMessage) {
    // The two forms default to 0, Overdamped Linear, where the level bases play no part. A row
    // sets one of them to 1 or 3 to turn its panel into a schedule.
    struct Case {
        std::vector<std::pair<QString, QString>> typed; // box, text
        QString lines;                                  // the findings' lines; empty: Done passes
        std::vector<std::pair<QString, QString>> shownAfter;
        double gp3Form = 0;
        double gd1Form = 0;
    };
    // Start-up values and bases may equal a limit, but a maximum must exceed its minimum; 10, 10,
    // 10 gives the order line alone. An out-of-range value is reported and clamped, -10000 to
    // -9999, unless another box holds no number: then it stays as typed and goes unreported. A
    // basis is checked in schedules only. D1's basis of 120 passes once PV1's maximum is 200,
    // while raising PV2's does not help.
    auto at = [](const char* a, int i) { return indexed(a, i); };
    // clang-format off
    const std::vector<Case> cases{
        {{{at("txtU", 0), "10"}, {at("txtU", 1), "10"}, {at("txtU", 2), "10"}}, kOrder, {}},
        {{{at("txtY", 5), "0"}}, QString(), {}},
        {{{at("txtY", 5), "100"}}, QString(), {}},
        {{{at("txtY", 5), "-1"}}, kStartup, {}},
        {{{at("txtU", 3), "-10000"}}, kRange, {{at("txtU", 3), "-9999"}}},
        {{{at("txtD", 1), "20000"}, {at("txtD", 2), "15000"}}, kRange + kStartup, {{at("txtD", 1), "9999"}}},
        {{{at("txtY", 0), "abc"}, {at("txtU", 3), "-10000"}}, kNotNumbers, {{at("txtU", 3), "-10000"}}},
        {{{at("txtY", 0), "-"}}, kNotNumbers, {}},
        {{{at("txtY", 0), ""}}, kNotNumbers, {}},
        {{{at("txtY", 0), " 5"}}, kNotNumbers, {}},
        {{{at("txtY", 0), ".5"}}, QString(), {}},
        {{{at("txtProcLevel", 7), "150"}}, kBasis, {}, 1},
        {{{at("txtProcLevel", 7), "150"}}, QString(), {}, 0},
        {{{at("txtProcLevel", 6), "0"}}, QString(), {}, 1},
        {{{at("txtDistLevel", 0), "120"}, {at("txtY", 1), "200"}}, QString(), {}, 0, 3},
        {{{at("txtDistLevel", 0), "120"}, {at("txtY", 4), "200"}}, kBasis, {}, 0, 3},
        {{{at("txtY", 0), "abc"}, {at("txtProcLevel", 7), "150"}}, kNotNumbers + kBasis, {}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.front().first.toStdString() + " " + c.typed.front().second.toStdString());
        SetUp();
        model = defaultMimoModel();
        model(MM::FormRow, 3) = c.gp3Form;
        model(MM::FormRow, 5) = c.gd1Form;
        open(0, [&](QWidget& w) {
            for (const auto& [name, t] : c.typed)
                retypeOnItsTab(w, name, t);
            QString message;
            if (!c.lines.isEmpty())
                expectMessage(&message);
            clickDone(w);
            // With no finding Done closes the dialog, so there is nothing left to cancel.
            if (c.lines.isEmpty()) {
                EXPECT_FALSE(w.isVisible());
                return;
            }
            EXPECT_EQ(message, kProblemHead + c.lines + kProblemTail);
            for (const auto& [name, t] : c.shownAfter)
                EXPECT_EQ(box(w, name)->text(), t);
            // After a finding the dialog stays open for corrections, so the test has to end it
            // with Cancel.
            EXPECT_TRUE(w.isVisible());
            clickCancel(w);
        });
    }
}

TEST_F(MimoDone, ClampedRangePassesTheNextDone) {
    open(0, [](QWidget& w) {
        retypeOnItsTab(w, indexed("txtU", 3), QStringLiteral("-10000"));
        // A null target means that the message is awaited and answered but its text is not kept.
        expectMessage(nullptr);
        clickDone(w);
        EXPECT_EQ(field(w, "txtU", 3)->text(), QStringLiteral("-9999"));
        // The first Done already replaced -10000 with -9999, which lies within the inclusive
        // range, so the same click now passes without further typing.
        clickDone(w);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(model(MM::Var2MinRow, MM::COColumn), -9999);
}

TEST_F(MimoDone, DeadTimesAreBoundByTheStep) {
    // The step is set by the time constants: Gp1 alone lags 5 (Fast: 0.1); every other model lags 1000 or more.
    struct Case {
        // At a step of 0.1 the limit is 100.0, that is 1000 steps. 150 is then refused, except for
        // an integrating process in the overdamped linear form; an integrating underdamped process
        // and an integrating disturbance are still bound. At a step of 5, 300 is only 60 steps and
        // passes.
        int panel;
        double form;
        bool integrating;
        const char* dead;
        bool refused;
        double delt;
    };
    // clang-format off
    const std::vector<Case> cases{
        {0, 0, false, "150", true, 0.1},
        {0, 0, false, "100", false, 0.1},
        {0, 0, true, "150", false, 0.1},
        {0, 2, true, "150", true, 0.1},
        {4, 0, true, "150", true, 0.1},
        {4, 0, false, "150", true, 0.1},
        {0, 0, false, "300", false, 5},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + " form " + std::to_string(c.form) + " dead " + c.dead);
        SetUp();
        model = defaultMimoModel();
        // Every panel first gets lags of 5000, which alone would give a Fast step of 0.02 x 5000 =
        // 100. The panel under test is then overwritten and so determines the step by itself.
        for (int col = 1; col <= 6; ++col) {
            model(MM::levelRow(MM::Low, MM::Tau1), col) = 5000;
            model(MM::levelRow(MM::Low, MM::Tau2), col) = 0;
            model(MM::levelRow(MM::Low, MM::NaturalPeriod), col) = 5000;
        }
        // The panel's own time scale gives the step: Fast 0.02 x 5 = 0.1 or 0.02 x 250 = 5.
        const double lag = c.delt == 5 ? 250 : 5;
        model(MM::levelRow(MM::Low, MM::Tau1), c.panel + 1) = lag;
        // The same lag goes into the overdamped and the underdamped cells, so the step comes out
        // alike whichever form the row chooses.
        model(MM::levelRow(MM::Low, MM::NaturalPeriod), c.panel + 1) = lag;
        model(MM::levelRow(MM::Low, MM::UnderdampedTau), c.panel + 1) = lag;
        model(MM::FormRow, c.panel + 1) = c.form;
        model(MM::IntegratorRow, c.panel + 1) = c.integrating ? 1 : 0;
        model(MM::levelRow(MM::Low, MM::Gain), c.panel + 1) = 1.5;
        open(c.panel, [&](QWidget& w) {
            const char* array = c.panel < 4 ? "txtGp1" : "txtGd1";
            // Box 5 is the first-level dead time in both arrays. It is left without Enter, so the
            // check that refuses it is the one made by Done.
            retype(field(w, array, 5), QString::fromLatin1(c.dead));
            QString message;
            if (c.refused)
                expectMessage(&message);
            clickDone(w);
            // The step is worked out before the dead time is judged, so it is there to read even
            // after a refusal.
            EXPECT_EQ(MimoDAPDialog::state().Delt, c.delt);
            if (c.refused) {
                const QString name =
                    c.panel < 4 ? QStringLiteral("Dead Time (Process 1)") : QStringLiteral("Dead Time (Disturbance 1)");
                EXPECT_EQ(message, rangeMessage(name, QStringLiteral("150.0"), maximumLine(QStringLiteral("100.0"))));
                // Unlike a refusal on Enter, one from Done leaves the rejected value in the box,
                // merely formatted as 150.0.
                EXPECT_EQ(field(w, array, 5)->text(), QStringLiteral("150.0"));
                EXPECT_TRUE(w.isVisible());
                clickCancel(w);
            } else {
                EXPECT_FALSE(w.isVisible());
            }
        });
    }
}

TEST_F(MimoDone, ScheduleRefusalChangesOnlyItsOwnPanel) {
    for (double form : {1.0, 3.0}) {
        SCOPED_TRACE(form);
        SetUp();
        model = defaultMimoModel();
        model(MM::FormRow, 4) = form;
        // The interaction panel is made a schedule as well, with a middle dead time of 7, as a
        // witness: both panels use box 11 and slot 13, so a refusal that restored the wrong panel
        // would show here.
        model(MM::FormRow, 3) = form;
        model(MM::levelRow(MM::Middle, MM::DeadTime), 3) = 7;
        open(3, [&](QWidget& w) {
            // 1200 exceeds the general dead time limit of 1000, so it is refused whatever the step
            // is.
            retype(field(w, "txtGp4", 11), "1200");
            QString message;
            expectMessage(&message);
            clickDone(w);
            EXPECT_TRUE(message.startsWith(QStringLiteral("The value you entered for the Dead Time (Process 2)")));
            // The store keeps the loaded 0 for the refused panel, and the neighbour's box and slot
            // below still hold their 7.
            EXPECT_EQ(MimoDAPDialog::state().Params[3][13], 0);
            EXPECT_EQ(field(w, "txtGp3", 11)->text(), QStringLiteral("7.00"));
            EXPECT_EQ(MimoDAPDialog::state().Params[2][13], 7);
            clickCancel(w);
        });
    }
}

// ---------------------------------------------------------------- Cancel and the close box

using MimoCancel = MimoDesignerHost;

TEST_F(MimoCancel, CancelAndCloseBoxRestoreTheMethodAndHaltAnImport) {
    const QString halted =
        QStringLiteral("Warning: File import halted.\n\nBy clicking Cancel, your model information \n"
                       "has been erased.  You must click Done \nto accept the imported data.");
    // Both ways out are run with and without a pending import, since the close box must do exactly
    // what Cancel does.
    for (bool closeBox : {false, true})
        for (bool pending : {false, true}) {
            SCOPED_TRACE(std::to_string(closeBox) + std::to_string(pending));
            SetUp();
            model = defaultMimoModel();
            const MimoModelRecord before = model;
            controllers().ImportPending = pending;
            open(0, [&](QWidget& w) {
                // The slider takes effect at once, not at Done: the shell already holds method 2
                // while the dialog is open. Leaving without Done therefore has to put the earlier
                // method back.
                w.findChild<QSlider*>(QStringLiteral("ModelAccSlider"))->setValue(2);
                EXPECT_EQ(shell().SolutionMethodIndex, 2);
                retype(field(w, "txtGp1", 0), "3");
                QString message;
                if (pending)
                    expectMessage(&message);
                // Both branches of a conditional expression must be void if one is, so the bool
                // returned by close() is cast away.
                closeBox ? (void)w.close() : clickCancel(w);
                EXPECT_EQ(message, pending ? halted : QString());
            });
            EXPECT_EQ(shell().SolutionMethodIndex, 0);
            EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 50.0);
            // The erased mark is set only when an import was waiting; a plain Cancel leaves it
            // clear.
            EXPECT_EQ(controllers().ImportErased, pending);
            for (int r = 1; r <= 50; ++r)
                for (int c = 1; c <= 8; ++c)
                    ASSERT_EQ(model(r, c), before(r, c)) << r << "," << c;
        }
}

// ---------------------------------------------------------------- the solution-method slider

using MimoSlider = MimoDesignerHost;

TEST_F(MimoSlider, AutomaticModeRefusesAnyChange) {
    Controller2().ControllerType = 1;
    open(0, [](QWidget& w) {
        QString message;
        // setValue runs the slider's handler before it returns, so the answer to the message must
        // be waiting beforehand.
        expectMessage(&message);
        w.findChild<QSlider*>(QStringLiteral("ModelAccSlider"))->setValue(1);
        EXPECT_EQ(message, QString::fromStdString(procdesign::automaticModeText()));
        // The refusal has to undo the slider's own move too, or it would show a method that the
        // shell does not use.
        EXPECT_EQ(w.findChild<QSlider*>(QStringLiteral("ModelAccSlider"))->value(), 0);
        EXPECT_EQ(shell().SolutionMethodIndex, 0);
        EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 50.0);
        clickCancel(w);
    });
}

TEST_F(MimoSlider, LargestDeadTimeAgainstTheNewStep) {
    // Gp1's lags give the step: Medium takes 1/100 of m. m = 50 -> 0.5; m = 10 -> 0.1.
    for (double lag : {50.0, 10.0}) {
        SCOPED_TRACE(lag);
        SetUp();
        model = defaultMimoModel();
        for (int col = 1; col <= 6; ++col) {
            model(MM::levelRow(MM::Low, MM::Tau1), col) = 5000;
            model(MM::levelRow(MM::Low, MM::Tau2), col) = 0;
        }
        model(MM::levelRow(MM::Low, MM::Tau1), 1) = lag;
        // Process 2 holds the largest dead time while Process 1's lag sets the step, so the check
        // has to look across panels.
        model(MM::levelRow(MM::Low, MM::DeadTime), 4) = 500;
        model(MM::IntegratorRow, 4) = 1; // an integrating overdamped process passes any dead time up to 1000
        model(MM::levelRow(MM::Middle, MM::DeadTime), 2) = 900; // level 2 of a linear form: not listed
        open(0, [&](QWidget& w) {
            auto* slider = w.findChild<QSlider*>(QStringLiteral("ModelAccSlider"));
            QString message;
            // The limit is 1000 steps. With a lag of 50 Medium's step is 0.5, and 500 is exactly
            // 1000 steps, which still passes; with a lag of 10 the step is 0.1 and 500 would take
            // 5000.
            const bool refused = lag == 10;
            if (refused)
                expectMessage(&message);
            slider->setValue(1);
            // The 900 at the second level of a linear form is left out, so 500 remains the
            // largest, whether the move is accepted or refused.
            EXPECT_EQ(shell().LargestDeadTime, 500);
            if (refused) {
                // The step still reads as the one tried for Medium, 10 / 100 = 0.1, although the
                // method goes back to Fast, whose step would be 0.02 x 10 = 0.2.
                EXPECT_EQ(MimoDAPDialog::state().Delt, 0.1);
                EXPECT_EQ(message, QStringLiteral("Warning: A problem has been detected\n\nThe deadtime: 500 is too "
                                                  "large for solution method chosen \nPlease choose a different "
                                                  "solution method or decrease\nthe deadtime."));
                EXPECT_EQ(slider->value(), 0);
                EXPECT_EQ(slider->toolTip(), QStringLiteral("Fast Computation"));
                EXPECT_EQ(shell().SolutionMethodIndex, 0);
                EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 50.0);
                clickCancel(w); // Fast's step refuses the dead time at Done
                return;
            } else {
                EXPECT_EQ(MimoDAPDialog::state().Delt, 0.5);
                EXPECT_EQ(slider->toolTip(), QStringLiteral("Medium Computation"));
                EXPECT_EQ(shell().SolutionMethodIndex, 1);
                EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 100.0);
            }
            clickDone(w);
        });
    }
}

TEST_F(MimoSlider, RevalidationRefusalPutsTheMethodBackWhole) {
    open(0, [](QWidget& w) {
        auto* slider = w.findChild<QSlider*>(QStringLiteral("ModelAccSlider"));
        // A zero main gain is refused by the re-validation of every move.
        retype(field(w, "txtGp1", 0), "0");
        expectMessage(nullptr);
        slider->setValue(2);
        // The method lives in four places: the slider, its tool tip, the shell's index and the
        // shell's fraction. A refused move must put back each of them, or they would disagree.
        EXPECT_EQ(slider->value(), 0);
        EXPECT_EQ(slider->toolTip(), QStringLiteral("Fast Computation"));
        EXPECT_EQ(shell().SolutionMethodIndex, 0);
        EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 50.0);
        // Mended, the flag of the earlier refusal no longer blocks the slider; all dead times 0 accept.
        typeAndEnter(field(w, "txtGp1", 0), "2");
        slider->setValue(2);
        EXPECT_EQ(shell().SolutionMethodIndex, 2);
        // The same move that was refused above now goes through, so the refusal left nothing
        // behind that blocks it.
        EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 250.0);
        EXPECT_EQ(shell().LargestDeadTime, 0);
        clickDone(w);
    });
}

// ---------------------------------------------------------------- screenshots

TEST_F(MimoMapping, Screenshots) {
    open(0, [](QWidget& w) {
        screenshot(w, QStringLiteral("process"));
        // The Zeros and Spans tab comes after the six model tabs, hence index 6.
        mimo(w).SSTab1()->setCurrentIndex(6);
        screenshot(w, QStringLiteral("zeros"));
        clickCancel(w);
    });
}

} // namespace corvane::test
