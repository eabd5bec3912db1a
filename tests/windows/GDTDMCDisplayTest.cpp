// The gravity drained tanks window as the DMC's display: the message of a DMC load that failed and the constraint
// indicator's picture while the window runs, and nothing reaching a window that has unloaded.
#include "Pictures.h"
#include "QDMCControlLaw.h"
#include "Resources.h"
#include "WindowFixture.h"

#include <QMessageBox>
#include <vector>

namespace corvane::test {
namespace {

namespace Q = QDMCControlLaw;
using platform::testing::kMsgBox;
using platform::testing::pendingResponders;
using platform::testing::pushResponder;

// A quadratic-programming stand-in that never solves: every set of limits is relaxed in turn.
void failingSolver(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                   double*, double*, double*, double*, double* IERCD) {
    *IERCD = 1.0;
}

// What a message box showed.
struct Shown {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
};

class GDTDMCDisplay : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        savedSolver_ = Q::setQPSolver(nullptr);
    }
    void TearDown() override {
        WindowFixture::TearDown();
        Q::setQPSolver(savedSolver_);
        Q::setStatusReporter({});
        Q::setConstraintIndicator({});
    }

    // Channel CO1 -> PV1 of the tanks' DMC model: a first-order lag of the given gain, time constant 50 s.
    static void setModel(double gain) {
        DMCParamTable& t = controllers().DMCParam;
        for (int p = 1; p <= DMCParamTable::kParams; ++p)
            t(1, 1, p, 1) = 0.0;
        t(1, 1, DMCP::Gain, 1) = gain;
        t(1, 1, DMCP::Tau1, 1) = 50.0;
    }

    // A DMC record after Done: one CO and one PV, priorities move 3, CO 2, PV 1.
    struct Settings {
        double T = 1.0, N = 60, P = 60, M = 3;
        double lambda = 1.0;
        double constraints = 0.0;
        double moveMax = 5.0, moveMin = -5.0;
    };
    static ControllerArray dmcRecord(const Settings& s) {
        ControllerArray a("MyController1Array");
        Controller1().SaveControllerState(a);
        cell(a, CA::ControllerType) = 5.0;
        cell(a, CA::DesignOutcome) = 0.0;
        cell(a, CA::DMCSampleTime) = s.T;
        cell(a, CA::ModelHorizon) = s.N;
        cell(a, CA::PredictionHorizon) = s.P;
        cell(a, CA::ControlHorizon) = s.M;
        cell(a, CA::ConstraintsSwitch) = s.constraints;
        cell(a, CA::dmc(CA::MoveSuppressionRow, 1)) = s.lambda;
        cell(a, CA::dmc(CA::OutputWeightRow, 1)) = 1.0;
        cell(a, CA::dmc(CA::LargestMoveRow, 1)) = s.moveMax;
        cell(a, CA::dmc(CA::SmallestMoveRow, 1)) = s.moveMin;
        cell(a, CA::dmc(CA::LargestOutputRow, 1)) = 100.0;
        cell(a, CA::dmc(CA::SmallestOutputRow, 1)) = 0.0;
        cell(a, CA::dmc(CA::LargestCVRow, 1)) = 10.0;
        cell(a, CA::dmc(CA::SmallestCVRow, 1)) = 0.0;
        a(CA::FirstRankRow, 6) = 3.0;
        a(CA::FirstRankRow + 1, 6) = 2.0;
        a(CA::FirstRankRow + 2, 6) = 1.0;
        return a;
    }

    // Expects one message box and records it.
    static void expectBox(Shown& shown) {
        pushResponder(kMsgBox, [&shown](QWidget& w) {
            auto* box = qobject_cast<QMessageBox*>(&w);
            ASSERT_NE(box, nullptr);
            shown = {box->text(), box->windowTitle(), box->icon(), box->parentWidget()};
            box->accept();
        });
    }

    PicturePanel* indicator() const { return w->findChild<PicturePanel*>(QStringLiteral("imgConstraint")); }

  private:
    Q::QPSolver savedSolver_ = nullptr;
};

// A DMC load that fails shows the status's text in an exclamation box over the window under the product title; a
// load that builds the model shows nothing (an unexpected box would fail the test).
TEST_F(GDTDMCDisplay, FailedLoadShowsItsMessage) {
    procGDT& g = open();
    struct Case {
        const char* what;
        double gain;
        Settings s;
        QString text;
    };
    const Case cases[] = {
        // All gains 0 and no move suppression: H = A'WA + Lambda = 0.
        {"singular", 0.0, {.lambda = 0.0}, QStringLiteral("Singular matrix encountered in DMC")},
        {"no sample time",
         1.0,
         {.T = 0.0},
         QStringLiteral("The DMC model was not built: the DMC sample time must be greater than 0.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setModel(c.gain);
        ControllerArray a = dmcRecord(c.s);
        Shown shown;
        expectBox(shown);
        Controller1().LoadControllerState(a);
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.title, QStringLiteral("Corvane"));
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
        EXPECT_EQ(shown.parent, &g);
        platform::testing::clearResponders();
    }
    setModel(1.0);
    ControllerArray ok = dmcRecord({});
    Controller1().LoadControllerState(ok);
    EXPECT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
}

// The same message when the operator chooses DMC in the controller dialog with a model the DMC cannot invert.
TEST_F(GDTDMCDisplay, ControllerDialogsDMCLoadReportsThroughTheWindow) {
    procGDT& g = open();
    setModel(0.0);
    Shown shown;
    controllerDialog([&](QWidget& dlg) {
        chooseType(dlg, 5);
        auto* lambda = dlg.findChild<QLineEdit*>(QStringLiteral("txtLambda(0)"));
        ASSERT_NE(lambda, nullptr);
        lambda->setFocus();
        retype(lambda, QStringLiteral("0"));
        pressEnter(lambda);
        expectBox(shown);
        clickButton(dlg, "DoneBtn");
    });
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_EQ(Controller1().GetControllerType(), 5);
    EXPECT_EQ(shown.text, QStringLiteral("Singular matrix encountered in DMC"));
    EXPECT_EQ(shown.parent, &g);
}

// A constrained move shows the state of the sets in the indicator: every set enforced after a solve, every set
// relaxed when no solve succeeds. The indicator takes the picture's size.
TEST_F(GDTDMCDisplay, ConstrainedMoveShowsTheConstraintState) {
    procGDT& g = open();
    noiseOff();
    setModel(0.1);
    ControllerArray a = dmcRecord({.constraints = 1.0});
    Controller1().LoadControllerState(a);
    ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
    g.UpdateControllerDisplay();
    ASSERT_NE(indicator(), nullptr);
    EXPECT_TRUE(indicator()->isVisible());
    EXPECT_EQ(indicator()->pictureNumber(), 1514); // the caption until the first move

    el(PS::SetPoint1) = 6.0;
    ASSERT_EQ(ticks(1), 1);
    EXPECT_EQ(Q::state().move.IERCD, 0.0);
    EXPECT_EQ(indicator()->pictureNumber(), 3800);
    const QSize enforced = indicator()->size();

    Q::setQPSolver(&failingSolver);
    ASSERT_EQ(ticks(1), 1);
    EXPECT_EQ(indicator()->pictureNumber(), 3807);
    EXPECT_EQ(indicator()->size(), enforced); // every state picture has the same size
    screenshot(g, QStringLiteral("relaxed"));

    // The installed indicator is the window's: a picture reported directly shows as well.
    Q::state().move.DMCMoveLimitsOn[0] = 0.0;
    Q::state().move.DMCCOLimitsOn[0] = 1.0;
    Q::state().move.DMCPVLimitsOn[0] = 1.0;
    Q::ShowConstraintState();
    EXPECT_EQ(indicator()->pictureNumber(), 3801);
}

// Every indicator picture is a resource of the program.
TEST_F(GDTDMCDisplay, EveryStatePictureExists) {
    for (int id = 3800; id <= 3807; ++id) {
        SCOPED_TRACE(id);
        const platform::PictureInfo* p = platform::picture(id);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(platform::picturePixmap(id).isNull());
    }
}

// After the window unloads, a failed load shows no message and a move reports to no window; a window opened
// afterwards takes the displays over.
TEST_F(GDTDMCDisplay, UnloadedWindowIsNoLongerCalled) {
    procGDT& g = open();
    setModel(0.0);
    g.unloadMe();
    flush();
    EXPECT_EQ(launcher().existing(ModuleId::GDT), nullptr);
    ControllerArray a = dmcRecord({.lambda = 0.0});
    Controller1().LoadControllerState(a); // a box here would be unexpected and fail the test
    // The unload cleared the process kind, so the load is refused for that: a status the window would show.
    EXPECT_EQ(Q::state().lastStatus, Q::DMCStatus::UnknownProcessKind);
    Q::ShowConstraintState();

    procGDT& again = open();
    Shown shown;
    expectBox(shown);
    Controller1().LoadControllerState(a);
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_EQ(shown.parent, &again);
}

} // namespace
} // namespace corvane::test
