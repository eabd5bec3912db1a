// The process designer's contract with its opener, its entry protocol, re-validation, Done, Cancel and the
// solution-method slider, driven with real keys and clicks.
#include "DesignProcessHost.h"

#include <QSlider>

namespace corvane::test {

namespace {
QString messageOf(const char* name, const char* value, const char* limitLine) {
    return QStringLiteral("The value you entered for the %1 is : %2\n%3").arg(name, value, limitLine);
}
void done(QWidget& w) { clickButton(w, "DoneBtn"); }
} // namespace

using DesignerExchange = DesignerHost;

TEST_F(DesignerExchange, UnchangedDoneHandsEveryCellBackExactly) {
    const SisoModelRecord before = model;
    EXPECT_TRUE(open(0, [](QWidget& w) { done(w); }));
    for (int r = 1; r <= 45; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(model(r, c), before(r, c)) << r << "," << c;
}

TEST_F(DesignerExchange, TypedValuesWithoutEnterAreHandedBackConverted) {
    EXPECT_TRUE(open(0, [](QWidget& w) {
        retype(gp(w, 3), "2.5");    // third time constant, shown
        retype(gp(w, 11), "-7.25"); // level-2 lead, hidden by the linear form
        retype(gd(w, 26), "12abc"); // hidden underdamped lag of the disturbance
        done(w);
    }));
    EXPECT_EQ(model(11, 1), 2.5);
    EXPECT_EQ(model(22, 1), -7.25);
    EXPECT_EQ(model(34, 2), 12);
    EXPECT_EQ(model(7, 1), 7001.123456); // rows 7, 36 to 45 and column 4 untouched
    EXPECT_EQ(model(40, 4), 40004.123456);
}

TEST_F(DesignerExchange, CancelAndCloseBoxHandNothingBack) {
    const SisoModelRecord before = model;
    auto unchanged = [&] {
        for (int r = 1; r <= 45; ++r)
            for (int c = 1; c <= 4; ++c)
                ASSERT_EQ(model(r, c), before(r, c)) << r << "," << c;
    };
    // A refused Done (zeros and spans), then Cancel.
    EXPECT_FALSE(open(0, [](QWidget& w) {
        retype(gp(w, 0), "3");
        retype(box(w, indexed("txtU", 0)), "12000");
        QString text;
        expectMessage(&text);
        done(w);
        EXPECT_TRUE(designer(w).settingsAccepted());
        clickButton(w, "CancelBtn");
    }));
    unchanged();
    // The close box after a refused Done.
    EXPECT_FALSE(open(1, [](QWidget& w) {
        retype(box(w, indexed("txtY", 2)), "500");
        expectMessage(nullptr);
        done(w);
        w.close();
    }));
    unchanged();
}

TEST_F(DesignerExchange, IndexChoosesTheFirstPage) {
    open(1, [](QWidget& w) {
        EXPECT_EQ(designer(w).SSTab1()->currentIndex(), 1);
        clickButton(w, "CancelBtn");
    });
    open(0, [](QWidget& w) {
        EXPECT_EQ(designer(w).SSTab1()->currentIndex(), 0);
        clickButton(w, "CancelBtn");
    });
}

using DesignerEntry = DesignerHost;

// Every limit at its edge is taken; beyond it the message names the box and the last accepted value returns.
TEST_F(DesignerEntry, LimitsAtTheEdgeAndBeyond) {
    struct Case {
        bool dist;
        int box;
        const char* edge;
        const char* beyond;
        const char* name;
        const char* limitLine;
        const char* shownBeyond; // the refused value as the message shows it
        const char* shownEdge;   // the edge value as the box shows it once restored
    };
    const Case cases[] = {
        {false, 4, "1000", "1500", "Process Dead Time", "The Maximum Value permitted is: 1000", "1500", "1000"},
        {false, 0, "-10000", "-10001", "Process Gain", "The Minimum Value permitted is: -10000", "-10001", "-10000"},
        {true, 6, "10000", "10001", "Disturbance Gain", "The Maximum Value permitted is: 10000", "10001", "10000"},
        {false, 1, "0.01", "0.005", "First Process Time Constant", "The Minimum Value permitted is: 0.01", "0.005",
         "0.01"},
        {true, 2, "10000", "10001", "Second Disturbance Time Constant", "The Maximum Value permitted is: 10000",
         "10001", "10000"},
        {false, 5, "-10000", "-10001", "Process Lead Time", "The Minimum Value permitted is: -10000", "-10001",
         "-10000"},
        {false, 18, "0.01", "0", "Natural Period of Oscillation", "The Minimum Value permitted is: 0.01", "0.0",
         "0.01"},
        {true, 19, "-100", "-101", "Damping Factor", "The Minimum Value permitted is: -100.0", "-101.0", "-100.0"},
        {false, 24, "10000", "10001", "Process Time Constant", "The Maximum Value permitted is: 10000", "10001",
         "10000"},
    };
    open(0, [&](QWidget& w) {
        for (const Case& c : cases) {
            const QString name = indexed(c.dist ? "txtGd" : "txtGp", c.box);
            enter(w, name, c.edge);
            EXPECT_EQ(text(w, name), c.edge) << name.toStdString();
            QString msg;
            expectMessage(&msg);
            enter(w, name, c.beyond);
            EXPECT_EQ(msg, messageOf(c.name, c.shownBeyond, c.limitLine)) << name.toStdString();
            EXPECT_EQ(text(w, name), c.shownEdge) << name.toStdString(); // the last accepted value, as shown
            EXPECT_EQ(shell().InputErrorFlag, -1);
            shell().InputErrorFlag = 0;
        }
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        clickButton(w, "CancelBtn");
    });
}

TEST_F(DesignerEntry, FirstTimeConstantZeroOnlyWhileIntegrating) {
    open(0, [](QWidget& w) {
        QString msg;
        expectMessage(&msg);
        enter(w, "txtGp(1)", "0");
        EXPECT_EQ(msg, messageOf("First Process Time Constant", "0.0", "The Minimum Value permitted is: 0.01"));
        EXPECT_EQ(text(w, "txtGp(1)"), "10.0");
        pick(w, "cmbProcessIntegrator", 1);
        enter(w, "txtGp(1)", "0");
        EXPECT_EQ(text(w, "txtGp(1)"), "0");
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
        clickButton(w, "CancelBtn");
    });
}

TEST_F(DesignerEntry, ZeroProcessGainIsRefusedInEveryWriting) {
    open(0, [](QWidget& w) {
        for (const char* zero : {"0", "-0", "0.00"}) {
            QString msg;
            expectMessage(&msg);
            enter(w, "txtGp(0)", zero);
            EXPECT_EQ(msg, "A Value of Zero cannot be entered for the Process Gain") << zero;
            EXPECT_EQ(text(w, "txtGp(0)"), "1.00"); // the kept gain comes back
        }
        // An empty box is no number, not a zero: its own message alone, even with 0 written back.
        QString msg;
        expectMessage(&msg);
        enter(w, "txtGp(0)", "");
        EXPECT_EQ(msg, "The value you entered for the Process Gain is : \nThis is not a number.");
        shell().InputErrorFlag = 0;
        enter(w, "txtGd(0)", "0"); // a disturbance gain of 0 passes
        enter(w, "txtGp(6)", "0"); // so does a level-2 process gain
        EXPECT_EQ(shell().InputErrorFlag, 0);
        clickButton(w, "CancelBtn");
    });
}

// A refused entry keeps the last accepted gain in the box, in the preview and for Done, whatever the refusal: a
// zero, a value out of range, a text that is no number, a zero again. Each has its one message.
TEST_F(DesignerEntry, RefusalsKeepTheLastAcceptedGain) {
    EXPECT_TRUE(open(0, [](QWidget& w) {
        enter(w, "txtGp(0)", "2.5");
        for (const char* typed : {"0", "20000", "1,5", "0"}) {
            SCOPED_TRACE(typed);
            QString msg;
            expectMessage(&msg);
            enter(w, "txtGp(0)", typed);
            EXPECT_EQ(platform::testing::pendingResponders(), 0);
            EXPECT_FALSE(msg.isEmpty());
            EXPECT_EQ(text(w, "txtGp(0)"), "2.50");
            EXPECT_EQ(text(w, "ProcKp"), "2.50");
            EXPECT_EQ(text(w, "Numerator(0)"), "2.50");
            shell().InputErrorFlag = 0;
        }
        done(w);
    }));
    EXPECT_EQ(model(8, 1), 2.5);
}

TEST_F(DesignerEntry, RefusedKeysBeepTwiceAndDoNotEnter) {
    open(0, [](QWidget& w) {
        QLineEdit* b = gp(w, 2);
        QTest::mouseClick(b, Qt::LeftButton);
        retype(b, "5");
        platform::testing::resetRecords();
        QTest::keyClicks(b, "a+E Z");
        EXPECT_EQ(platform::testing::beepCount(), 10);
        EXPECT_EQ(b->text(), "5");
        QTest::keyClicks(b, "-.,1");
        EXPECT_EQ(b->text(), "5-.,1");
        clickButton(w, "CancelBtn");
    });
}

using DesignerRevalidation = DesignerHost;

TEST_F(DesignerRevalidation, DeadTimeStepLimitsAndMessageOrder) {
    // Process lag 1 alone: basis 1/50 = 0.02, step 0.01. Limits 50 (process) and 10 (disturbance).
    model(9, 1) = 1;
    model(10, 1) = 0;
    open(0, [](QWidget& w) {
        retype(gp(w, 4), "50");
        retype(gd(w, 4), "10");
        done(w); // both limits themselves pass
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(model(12, 1), 50);
    EXPECT_EQ(model(12, 2), 10);
    open(0, [](QWidget& w) {
        retype(gp(w, 2), "-1"); // refused at the forced Enter (before the dead time in the list)
        retype(gp(w, 4), "60"); // then the process dead time
        retype(gd(w, 4), "11"); // the disturbance panel is still tested
        QString first, second, third;
        expectMessage(&first);
        expectMessage(&second);
        expectMessage(&third);
        done(w);
        EXPECT_EQ(first, messageOf("Second Process Time Constant", "-1.00", "The Minimum Value permitted is: 0.0"));
        EXPECT_EQ(second, messageOf("Dead Time", "60.0", "The Maximum Value permitted is: 50.0"));
        EXPECT_EQ(third, messageOf("Dead Time", "11.0", "The Maximum Value permitted is: 10.0"));
        EXPECT_TRUE(w.isVisible());
        // The forced Enter took 60 into the box's element, so the refusal puts 60 back.
        EXPECT_EQ(text(w, "txtGp(4)"), "60.0");
        clickButton(w, "CancelBtn");
    });
}

using DesignerDone = DesignerHost;

TEST_F(DesignerDone, ZerosAndSpansMessageAndClamps) {
    open(2, [](QWidget& w) {
        retype(box(w, "txtU(0)"), "12000");
        retype(box(w, "txtU(1)"), "13000");
        retype(box(w, "txtU(2)"), "12500");
        QString first, second;
        expectMessage(&first);
        done(w);
        EXPECT_EQ(first, "Warning: A problem has been detected with Zeros and Spans:\n\n"
                         "- all values must be between -9999 and +9999\n"
                         "- a startup value must be between its max and min\n\n"
                         "Please correct the problem(s) and then click Done");
        EXPECT_EQ(text(w, "txtU(1)"), "9999");
        expectMessage(&second);
        done(w);
        EXPECT_EQ(second, "Warning: A problem has been detected with Zeros and Spans:\n\n"
                          "- a maximum value must be greater than its minimum\n"
                          "- a startup value must be between its max and min\n\n"
                          "Please correct the problem(s) and then click Done");
        retype(box(w, "txtU(0)"), "-10000");
        retype(box(w, "txtU(2)"), "x");
        QString numbers;
        expectMessage(&numbers);
        done(w);
        EXPECT_NE(numbers.indexOf("- all values must be numbers, no characters allowed\n\nPlease"), -1);
        EXPECT_EQ(numbers.count("\n- "), 1);
        retype(box(w, "txtU(2)"), "0");
        expectMessage(nullptr);
        done(w); // bounds: the minimum becomes -9999
        EXPECT_EQ(text(w, "txtU(0)"), "-9999");
        done(w); // now every check passes
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(model(4, 2), -9999);
    EXPECT_EQ(model(5, 2), 9999);
    EXPECT_EQ(model(6, 2), 0);
}

TEST_F(DesignerDone, CancelRestoresMethodAndHaltsImport) {
    controllers().ImportPending = true;
    for (bool closeBox : {false, true}) {
        controllers().ImportErased = false;
        open(0, [&](QWidget& w) {
            auto* s = w.findChild<QSlider*>("ModelAccSlider");
            QTest::keyClick(s, Qt::Key_Right);
            EXPECT_EQ(shell().SolutionMethodIndex, 1);
            QString msg;
            expectMessage(&msg);
            closeBox ? (void)w.close() : clickButton(w, "CancelBtn");
            EXPECT_EQ(msg, "Warning: File import halted.\n\nBy clicking Cancel, your model information \n"
                           "has been erased.  You must click Done \nto accept the imported data.");
        });
        EXPECT_TRUE(controllers().ImportErased);
        EXPECT_EQ(shell().SolutionMethodIndex, 0);
        EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 50.0);
    }
}

using DesignerSlider = DesignerHost;

TEST_F(DesignerSlider, AutomaticModeWarningAndDeadTimeRefusal) {
    Controller1().ControllerType = 1;
    open(0, [](QWidget& w) {
        auto* s = w.findChild<QSlider*>("ModelAccSlider");
        QString msg;
        expectMessage(&msg);
        QTest::keyClick(s, Qt::Key_Right);
        EXPECT_EQ(msg, "Warning: A problem has been detected\n\nThe solution method can not be changed while \n"
                       "the controller is in automatic.\n\nPlease turn the controller to manual mode before \n"
                       "attempting to change the solution method.");
        EXPECT_EQ(s->value(), 0);
        EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 50.0);
        clickButton(w, "CancelBtn");
    });
    Controller1().ControllerType = 0;
    model(12, 1) = 300; // process dead time
    open(0, [](QWidget& w) {
        auto* s = w.findChild<QSlider*>("ModelAccSlider");
        QTest::keyClick(s, Qt::Key_Right); // Medium: step 0.1, limit 500
        EXPECT_EQ(shell().SolutionMethodIndex, 1);
        EXPECT_EQ(designer(w).Delt, 0.1);
        QString msg;
        expectMessage(&msg);
        QTest::keyClick(s, Qt::Key_Right); // Accurate: step 0.05, limit 250
        EXPECT_EQ(msg, messageOf("Dead Time", "300.0", "The Maximum Value permitted is: 250.0"));
        EXPECT_EQ(s->value(), 1);
        EXPECT_EQ(shell().SolutionMethodIndex, 1);
        EXPECT_EQ(shell().SolutionMethodFraction, 1.0 / 100.0);
        done(w);
    });
    EXPECT_EQ(shell().SolutionMethodIndex, 1);
}

} // namespace corvane::test
