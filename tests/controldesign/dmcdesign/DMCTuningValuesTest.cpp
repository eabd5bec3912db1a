// The DMC tuning display: unit conversion of the sample time, the values shown, one or two outputs.
#include "DMCTuning.h"
#include "DialogDriving.h"
#include "ProgramState.h"
#include "frmDMCTuningValues.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace corvane {
namespace {

using namespace test;

struct TuningDisplay : ::testing::Test {
    void TearDown() override {
        if (frmDMCTuningValues::isLoaded())
            frmDMCTuningValues::form().cmdOK_Click();
    }
    static void setTuning(double T, double N, double P, double M, double lambda1, double lambda2) {
        auto& t = designTools().TuningTable;
        t(1, 13) = T, t(1, 14) = N, t(1, 15) = P, t(1, 16) = M, t(1, 17) = lambda1, t(2, 17) = lambda2;
    }
};

// A one-loop tuning straight from the rule: K 2, tau 10 s, theta 2 s gives T = 1 s, shown in seconds.
TEST_F(TuningDisplay, ShowsTheOneLoopTuningOfTheRule) {
    auto& d = designTools();
    d.DataTimeUnit = 0;
    d.SampleTimeUnit = 0;
    d.ModelOrder = 2;
    d.FitResults(2, 3) = 1, d.FitResults(2, 5) = 2, d.FitResults(2, 6) = 10, d.FitResults(2, 9) = 2;
    ASSERT_EQ(QDMCControlLaw::CalcDMCTuning(0), QDMCControlLaw::TuningOutcome::Tuned);
    frmDMCTuningValues& w = frmDMCTuningValues::form();
    w.Constructor(0);
    w.show();
    EXPECT_EQ(w.windowTitle(), "DMC Tuning");
    EXPECT_EQ(text(w, "txtSam"), "1.00");
    EXPECT_EQ(text(w, "SamUnit"), "seconds");
    // Horizons in the general number format: no decimal point.
    EXPECT_EQ(text(w, "txtModelHor"), "53");
    EXPECT_EQ(text(w, "txtPredictionHor"), "53");
    EXPECT_EQ(text(w, "txtControlHor"), "13");
    EXPECT_EQ(text(w, "txtLambda(0)"), "161.2");
    EXPECT_TRUE(shownIn(w, "txtLambda(0)"));
    EXPECT_FALSE(shownIn(w, "txtLambda(1)"));
    for (const char* name : {"txtSam", "txtModelHor", "txtPredictionHor", "txtControlHor", "txtLambda(0)"}) {
        QLineEdit* b = box(w, name);
        EXPECT_TRUE(b->isReadOnly()) << name;
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << name; // out of the tab order
        EXPECT_EQ(b->palette().color(QPalette::Base), QColor(Qt::white)) << name;
    }
    screenshot(w);
}

// 30 s of data shown in minutes: the cell itself is converted.
TEST_F(TuningDisplay, ConvertsTheSampleTimeIntoTheChosenUnit) {
    const struct {
        double dataUnit, sampleUnit, T, shownT;
        const char *text, *unit;
    } cases[] = {
        {0, 1, 30, 0.5, "0.50", "minutes"},
        {1, 1, 2.5, 2.5, "2.50", "minutes"},
        {2, 0, 0.5, 1800, "1800", "seconds"},
        {0, 2, 7200, 2, "2.00", "hours"},
        {1, 0, 1.5, 90, "90.0", "seconds"},
        {2, 1, 0.25, 15, "15.0", "minutes"},
        {1, 2, 90, 1.5, "1.50", "hours"},
        {0, 0, 12, 12, "12.0", "seconds"},
        // Unknown units: the label keeps "sec" (unknown sample-time unit) and the cell is not converted.
        {1, 3, 4, 4, "4.00", "sec"},
        {5, 1, 4, 4, "4.00", "minutes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto& d = designTools();
        d.DataTimeUnit = c.dataUnit;
        d.SampleTimeUnit = c.sampleUnit;
        setTuning(c.T, 53, 53, 13, 161.2, 0);
        frmDMCTuningValues& w = frmDMCTuningValues::form();
        w.Constructor(0);
        EXPECT_EQ(d.TuningTable(1, 13), c.shownT);
        EXPECT_EQ(text(w, "txtSam"), c.text);
        EXPECT_EQ(text(w, "SamUnit"), c.unit);
        w.cmdOK_Click(); // each case loads the window afresh
        EXPECT_FALSE(frmDMCTuningValues::isLoaded());
    }
}

// Every construction converts the cell again; a new tuning fills the open window again.
TEST_F(TuningDisplay, EachConstructionConvertsAgain) {
    auto& d = designTools();
    d.DataTimeUnit = 1;
    d.SampleTimeUnit = 0;
    setTuning(0.5, 16, 16, 4, 32.085, 0);
    frmDMCTuningValues& w = frmDMCTuningValues::form();
    w.Constructor(0);
    EXPECT_EQ(d.TuningTable(1, 13), 30);
    w.Constructor(0);
    EXPECT_EQ(d.TuningTable(1, 13), 1800);
    EXPECT_EQ(text(w, "txtSam"), "1800");
}

TEST_F(TuningDisplay, TwoLoopsShowBothMoveSuppressions) {
    auto& d = designTools();
    d.DataTimeUnit = 1;
    d.SampleTimeUnit = 1;
    setTuning(0.8, 79, 79, 19, 395.48, 283.95);
    frmDMCTuningValues& w = frmDMCTuningValues::form();
    w.Constructor(1);
    w.show();
    EXPECT_EQ(text(w, "txtSam"), "0.80");
    EXPECT_EQ(text(w, "SamUnit"), "minutes");
    EXPECT_EQ(text(w, "txtModelHor"), "79");
    EXPECT_EQ(text(w, "txtControlHor"), "19");
    EXPECT_EQ(text(w, "txtLambda(0)"), "395.48");
    EXPECT_EQ(text(w, "txtLambda(1)"), "283.95");
    EXPECT_TRUE(shownIn(w, "txtLambda(1)"));
    screenshot(w);
    // Back to one loop in the same window.
    w.Constructor(0);
    EXPECT_FALSE(shownIn(w, "txtLambda(1)"));
}

// OK and the close box unload the window; the next use loads a new one.
TEST_F(TuningDisplay, OKAndTheCloseBoxUnload) {
    frmDMCTuningValues* first = &frmDMCTuningValues::form();
    first->Constructor(0);
    first->show();
    clickButton(*first, "cmdOK");
    EXPECT_FALSE(frmDMCTuningValues::isLoaded());
    EXPECT_FALSE(first->isVisible());

    frmDMCTuningValues& second = frmDMCTuningValues::form();
    second.Constructor(0);
    second.show();
    closeBox(second);
    EXPECT_FALSE(frmDMCTuningValues::isLoaded());

    // OK is the default button: Enter in a value box closes the window too.
    frmDMCTuningValues& third = frmDMCTuningValues::form();
    third.Constructor(0);
    third.show();
    QTest::keyClick(third.findChild<QLineEdit*>("txtModelHor"), Qt::Key_Return);
    EXPECT_FALSE(frmDMCTuningValues::isLoaded());
}

} // namespace
} // namespace corvane
