// Every window that runs a single-loop DMC as the DMC's display: the message of a DMC load that failed, shown over
// the window, and the constraint indicator's picture while the window runs, in the windows that have the indicator;
// nothing reaches a window that has unloaded; in the two-loop windows, a loop leaving the DMC for PI starts from the
// output the DMC left; under a set-point signal the DMC predicts the signal's own future in every window, from its
// first move on when it is chosen under a signal already running. Each row is a window with the process kind its DMC
// model is read for.
#include "Convert.h"
#include "DMCFixture.h"
#include "EveryWindow.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "QDMCControlLaw.h"
#include "Resources.h"
#include "SignalGenerator.h"
#include "SimulationRun.h"

#include <QMessageBox>
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace corvane::test {
namespace {

namespace Q = QDMCControlLaw;
using platform::testing::kMsgBox;
using platform::testing::pendingResponders;
using platform::testing::pushResponder;

struct DMCWindow {
    const char* window;  // a row of kWindows
    int kind;            // the process kind whose DMC model the window's DMC reads
    bool indicator;      // the window shows the state of the constraint sets in its imgConstraint panel
    double pvMin, pvMax; // the PV limits the DMC record is given
    int loops = 1;       // 2: one DMC drives both loops
};

void PrintTo(const DMCWindow& w, std::ostream* os) { *os << w.window; }

// The single-loop windows, loop 1 (the primary in the cascade) under DMC. The furnace runs a DMC on its loop 1
// without a constraint indicator; in the two-loop windows one DMC drives both loops, with no indicator either.
const DMCWindow kDMCWindows[] = {
    {"GDT", 1, true, 0.0, 10.0},          {"PumpTank", 2, true, 0.0, 10.0},
    {"HeatEx", 3, true, 110.0, 240.0},    {"CSTR", 4, true, 20.0, 120.0},
    {"Cascade", 5, true, 20.0, 120.0},    {"DAP", 7, true, 0.0, 100.0},
    {"Furnace", 10, false, 100.0, 700.0}, {"Distillation", 6, false, 0.0, 100.0, 2},
    {"Mimo", 8, false, 0.0, 100.0, 2},    {"FourTanks", 9, false, 0.0, 100.0, 2},
};

std::string dmcName(const ::testing::TestParamInfo<DMCWindow>& i) { return i.param.window; }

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

class EveryWindowDMC : public EveryWindowFixture, public ::testing::WithParamInterface<DMCWindow> {
  protected:
    void SetUp() override {
        EveryWindowFixture::SetUp();
        savedSolver_ = Q::setQPSolver(nullptr);
    }
    void TearDown() override {
        EveryWindowFixture::TearDown();
        Q::setQPSolver(savedSolver_);
        Q::setStatusReporter({});
        Q::setConstraintIndicator({});
    }

    SimulationWindow& openIt() { return openRow(opening(GetParam().window)); }

    // Channel CO1 -> PV1 of the window's DMC model: a first-order lag of the given gain (PV per % of CO, in
    // hundredths of the PV span), time constant 50 s; the other channels of a two-loop model the same lag without
    // gain.
    void setModel(double gain) const {
        const DMCWindow& row = GetParam();
        for (int i = 1; i <= row.loops; ++i)
            for (int j = 1; j <= row.loops; ++j)
                setChannel(row.kind, i, j,
                           {.gain = i == 1 && j == 1 ? gain * (row.pvMax - row.pvMin) / 100.0 : 0.0, .tau1 = 50.0});
    }

    // A DMC record after Done with the given settings, its PV limits the window's.
    ControllerArray record(DMCSettings s) const {
        s.pvMax = GetParam().pvMax;
        s.pvMin = GetParam().pvMin;
        return dmcRecord(s);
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

    PicturePanel* indicator() const { return sw->findChild<PicturePanel*>(QStringLiteral("imgConstraint")); }

  private:
    Q::QPSolver savedSolver_ = nullptr;
};

// A DMC load that fails shows the status's text in an exclamation box over the window under the product title; a
// load that builds the model shows nothing (an unexpected box would fail the test).
TEST_P(EveryWindowDMC, FailedLoadShowsItsMessage) {
    SimulationWindow& w = openIt();
    struct Case {
        const char* what;
        double gain;
        DMCSettings s;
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
        ControllerArray a = record(c.s);
        Shown shown;
        expectBox(shown);
        Controller1().LoadControllerState(a);
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.title, QStringLiteral("Corvane"));
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
        EXPECT_EQ(shown.parent, &w);
        platform::testing::clearResponders();
    }
    setModel(1.0);
    ControllerArray ok = record({});
    Controller1().LoadControllerState(ok);
    EXPECT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
}

class EveryWindowDMCDialog : public EveryWindowDMC {};

// The same message when the operator chooses DMC in the controller dialog with a model the DMC cannot invert.
TEST_P(EveryWindowDMCDialog, ControllerDialogsDMCLoadReportsThroughTheWindow) {
    SimulationWindow& w = openIt();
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
    EXPECT_EQ(shown.parent, &w);
}

// After the window unloads, a failed load shows no message and a move reports to no window; a window opened
// afterwards takes the displays over.
TEST_P(EveryWindowDMC, UnloadedWindowIsNoLongerCalled) {
    SimulationWindow& w = openIt();
    setModel(0.0);
    w.unloadMe();
    flush();
    EXPECT_EQ(launcher().existing(opening(GetParam().window).id), nullptr);
    ControllerArray a = record({.lambda = 0.0});
    Controller1().LoadControllerState(a); // a box here would be unexpected and fail the test
    // The unload cleared the process kind, so the load is refused for that: a status the window would show.
    EXPECT_EQ(Q::state().lastStatus, Q::DMCStatus::UnknownProcessKind);
    Q::ShowConstraintState();

    SimulationWindow& again = openIt();
    setModel(0.0);
    Shown shown;
    expectBox(shown);
    Controller1().LoadControllerState(a);
    EXPECT_EQ(pendingResponders(), 0);
    EXPECT_EQ(shown.parent, &again);
}

class EveryWindowDMCIndicator : public EveryWindowDMC {};

// A constrained move shows the state of the sets in the indicator: every set enforced after a solve, every set
// relaxed when no solve succeeds. The indicator shows only under DMC with constraints, and takes the picture's
// size.
TEST_P(EveryWindowDMCIndicator, ConstrainedMoveShowsTheConstraintState) {
    const DMCWindow& row = GetParam();
    SimulationWindow& w = openIt();
    noiseOff();
    ASSERT_NE(indicator(), nullptr);
    EXPECT_FALSE(indicator()->isVisible());
    setModel(1.0);
    for (const double constraints : {0.0, 1.0}) {
        ControllerArray a = record({.constraints = constraints});
        Controller1().LoadControllerState(a);
        ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
        w.UpdateControllerDisplay();
        EXPECT_EQ(indicator()->isVisible(), constraints != 0.0) << constraints;
    }
    EXPECT_EQ(indicator()->pictureNumber(), 1514); // the caption until the first move

    el(PS::SetPoint1) = el(PS::ProcessVariable1) + 0.2 * (row.pvMax - row.pvMin);
    ASSERT_EQ(ticks(1), 1);
    EXPECT_EQ(Q::state().move.IERCD, 0.0);
    EXPECT_EQ(indicator()->pictureNumber(), 3800);
    const QSize enforced = indicator()->size();

    Q::setQPSolver(&failingSolver);
    ASSERT_EQ(ticks(1), 1);
    EXPECT_EQ(indicator()->pictureNumber(), 3807);
    EXPECT_EQ(indicator()->size(), enforced); // every state picture has the same size
    screenshot(w, QStringLiteral("relaxed"));

    // The installed indicator is the window's: a picture reported directly shows as well.
    Q::state().move.DMCMoveLimitsOn[0] = 0.0;
    Q::state().move.DMCCOLimitsOn[0] = 1.0;
    Q::state().move.DMCPVLimitsOn[0] = 1.0;
    Q::ShowConstraintState();
    EXPECT_EQ(indicator()->pictureNumber(), 3801);
}

class EveryWindowDMCTwoLoops : public EveryWindowDMC {};

// In a two-loop window under the DMC, either loop changed to PI in its own dialog (the other then goes manual): the
// first PI output is the output the DMC left plus that sample's integral and proportional change,
// Kc (T/Ti) e + Kc (e - e before), where "before" is the DMC's last sample.
TEST_P(EveryWindowDMCTwoLoops, LoopFromDMCToPIStartsFromTheOutputTheDMCLeft) {
    const DMCWindow& row = GetParam();
    SimulationWindow& w = openIt();
    const double span = row.pvMax - row.pvMin;
    // Each output moves its own PV: a lag of 0.5 % of the PV span per % of output; no cross channels.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            setChannel(row.kind, i, j, {.gain = i == j ? 0.5 * span / 100.0 : 0.0, .tau1 = 50.0});
    // One sample per tick: a sample time of ten time units and ten integration steps at least, on the step grid.
    const double dt = el(PS::IntegrationStep);
    const double T = dt * std::ceil(10.0 * std::max(1.0, dt) / dt - 1e-9);
    w.cmdPause();

    struct Loop {
        int button;
        Controller& (*controller)();
        Controller& (*other)();
        int sp, pv, co;
        const char* dmcSetPoint;
    };
    const Loop loops[] = {
        {1, Controller2, Controller1, PS::SetPoint2, PS::ProcessVariable2, PS::ControllerOutput2, "txtSetpointDMC2"},
        {0, Controller1, Controller2, PS::SetPoint1, PS::ProcessVariable1, PS::ControllerOutput1, "txtSetpointDMC1"},
    };
    for (const Loop& l : loops) {
        SCOPED_TRACE(l.button);
        // Both loops under one DMC, as its dialog leaves them; the changing loop's record carries the PI settings
        // its dialog will open on (Kc +2, Ti 40).
        el(PS::SampleTime) = T;
        ControllerArray a = record({.T = T});
        l.other().LoadControllerState(a);
        ControllerArray b = record({.T = T});
        cell(b, CA::Action) = 0.0;
        cell(b, CA::Gain) = 2.0;
        cell(b, CA::ResetTime) = 40.0;
        cell(b, CA::DerivativeTime) = 0.0;
        cell(b, CA::IntegralMode) = 1.0;
        cell(b, CA::DerivativeMode) = 0.0;
        l.controller().LoadControllerState(b);
        ASSERT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready);
        ASSERT_EQ(l.controller().GetControllerType(), CA::DMC);
        w.UpdateControllerDisplay();

        // Running (the first step may put the model at its start), then a set-point step on the loop.
        w.cmdStart();
        ASSERT_EQ(ticks(1), 1);
        const double coStart = el(l.co);
        enter(w.entryBox(QString::fromLatin1(l.dmcSetPoint)), QString::number(el(l.pv) + 0.02 * span, 'f', 2));
        ASSERT_EQ(ticks(3), 3);
        const double co = el(l.co);
        const double eBefore = el(l.sp) - el(l.pv);
        ASSERT_GT(std::abs(co - coStart), 0.1); // the DMC moved the loop's output

        switchLoop(l.button, CA::PID);
        ASSERT_EQ(pendingResponders(), 0);
        ASSERT_EQ(l.controller().GetControllerType(), CA::PID);
        EXPECT_EQ(l.other().GetControllerType(), CA::Manual);
        ControllerArray pi("running");
        l.controller().SaveControllerState(pi);
        ASSERT_EQ(cell(pi, CA::Action), 0.0);
        ASSERT_EQ(cell(pi, CA::DerivativeTime), 0.0);
        ASSERT_EQ(cell(pi, CA::IntegralMode), 1.0);
        ASSERT_EQ(cell(pi, CA::Gain), 2.0);
        const double Kc = 2.0, Ti = cell(pi, CA::ResetTime);
        el(PS::SampleTime) = T; // the dialog's own sample time may run several samples a tick

        ASSERT_EQ(ticks(1), 1);
        const double e = el(l.sp) - el(l.pv);
        const double expected = co + Kc * (T / Ti) * e + Kc * (e - eBefore);
        ASSERT_GT(expected, 0.0);
        ASSERT_LT(expected, 100.0);
        EXPECT_NEAR(el(l.co), expected, 1e-9 * (1.0 + std::abs(expected)))
            << "present " << co << " e before " << eBefore << " e " << e << " Ti " << Ti;
        w.cmdPause();
    }
}

class EveryWindowDMCSetPointSignal : public EveryWindowDMC {
  protected:
    // The window's stored record of loop `loop` (1 or 2), as its load left it: the defaults of the window.
    ControllerArray storedRecord(int loop) const {
        ControllersState& c = controllers();
        switch (GetParam().kind) {
        case 1:
            return c.GDTController;
        case 2:
            return c.PumpTankController;
        case 3:
            return c.HeatExController;
        case 4:
            return c.CSTRController;
        case 5:
            return c.CascadePrimaryController;
        case 6:
            return loop == 1 ? c.DistillationController1 : c.DistillationController2;
        case 7:
            return c.DAPController;
        case 8:
            return loop == 1 ? c.MimoController1 : c.MimoController2;
        case 9:
            return loop == 1 ? c.FourTanksController1 : c.FourTanksController2;
        default:
            return c.FurnaceController1;
        }
    }

    // Every loop of the window on the DMC with the window's default DMC settings and model, as the design dialogs'
    // Done leaves them (one controlled variable weighs 1), but without the limits of the quadratic program (the
    // window's output ranges still hold); the window's sample time becomes the DMC's. Returns the record of loop 1.
    ControllerArray dmcOnDefaults() {
        const DMCWindow& row = GetParam();
        ControllerArray first("loop 1");
        for (int loop = row.loops; loop >= 1; --loop) {
            ControllerArray a = storedRecord(loop);
            cell(a, CA::ControllerType) = CA::DMC;
            cell(a, CA::DesignOutcome) = 0.0;
            cell(a, CA::ConstraintsSwitch) = 0.0;
            if (row.loops == 1)
                cell(a, CA::dmc(CA::OutputWeightRow, 1)) = 1.0;
            (loop == 1 ? Controller1() : Controller2()).LoadControllerState(a);
            EXPECT_EQ(Q::state().lastStatus, Q::DMCStatus::Ready) << "loop " << loop;
            if (loop == 1)
                first = a;
        }
        if (row.kind == PK::CascadeReactor) {
            // The primary's DMC moves the inner loop's set point: the inner loop runs its default PI.
            ControllerArray inner = controllers().CascadeSecondaryController;
            cell(inner, CA::ControllerType) = CA::PID;
            cell(inner, CA::DesignOutcome) = 0.0;
            Controller2().LoadControllerState(inner);
        }
        el(PS::SampleTime) = cell(first, CA::DMCSampleTime);
        return first;
    }

    enum Mode { Step = 0, Sine = 1, Ramp = 2, Prbs = 3 };

    // Puts the signal `mode` on set point j (1 or 2) of a DMC of record `dmc`, horizon P and Ts of the clock per
    // control sample, around the present set point within the window's limits and the DMC's PV limits: a sine of 5 %
    // of that room whose half period is the horizon, a ramp over 10 % of the room in 5 P samples, a PRBS of the sine's
    // amplitude. Returns the amplitude.
    double startSignal(int j, Mode mode, const ControllerArray& dmc, int P, double Ts) {
        const int spRow = j == 1 ? SS::SP1 : SS::SP2;
        // Signal periods, rates and pulses count per minute in the windows whose clock runs in seconds.
        const double perSignalUnit = PK::ownTimeUnit(GetParam().kind) ? 1.0 : 60.0;
        const double lo =
            std::max(j == 1 ? run().SetPoint1Min : run().SetPoint2Min, cell(dmc, CA::dmc(CA::SmallestCVRow, j)));
        const double hi =
            std::min(j == 1 ? run().SetPoint1Max : run().SetPoint2Max, cell(dmc, CA::dmc(CA::LargestCVRow, j)));
        EXPECT_LT(lo, hi) << "set point " << j;
        const double amplitude = 0.05 * (hi - lo);
        const double sp = std::clamp(el(j == 1 ? PS::SetPoint1 : PS::SetPoint2), lo + amplitude, hi - amplitude);
        const double rampPerTime = (sp > 0.5 * (lo + hi) ? -1.0 : 1.0) * 0.1 * (hi - lo) / (5 * P * Ts);
        SignalTable& t = run().SignalSettings;
        t(spRow, SS::Mode) = mode;
        t(spRow, SS::SineMean) = sp;
        t(spRow, SS::SineAmplitude) = amplitude;
        t(spRow, SS::SinePeriod) = 2.0 * P * Ts / perSignalUnit;
        t(spRow, SS::RampRate) = rampPerTime * perSignalUnit;
        t(spRow, SS::RampFinalValue) = rampPerTime > 0 ? hi : lo;
        t(spRow, SS::PRBSMean) = sp;
        t(spRow, SS::PRBSAmplitude) = amplitude;
        t(spRow, SS::PulseDuration) = 3.0 * Ts / perSignalUnit;
        t(spRow, SS::PulseSpan) = Ts / perSignalUnit;
        SignalGenerator::handOver(GetParam().kind, t);
        return amplitude;
    }
    void stopSignal(int j) {
        SignalTable& t = run().SignalSettings;
        t(j == 1 ? SS::SP1 : SS::SP2, SS::Mode) = Step;
        SignalGenerator::handOver(GetParam().kind, t);
    }

    // Runs whole ticks until at least n more control samples have run; returns how many ran.
    int runSamples(int n) {
        const auto counts = SimulationRun::countsFor(el(PS::SampleTime), el(PS::IntegrationStep),
                                                     sw->windowRun().simulation().profile());
        EXPECT_TRUE(counts.has_value());
        if (!counts)
            return 0;
        int ran = 0;
        while (ran < n) {
            if (ticks(1) != 1) {
                ADD_FAILURE() << "the window did not tick";
                return ran;
            }
            ran += counts->samples;
        }
        return ran;
    }
};

// Under a sine or a ramp on a set point the DMC's predicted set point over its horizon is what the signal itself gives
// that set point at each of the next P control samples (read back from the set-point history once they have run), in
// every window and on each set point the DMC serves; and the loop keeps following over the next two horizons: its PV
// moves with its set point, and under a sine the outputs move in each horizon. A step or a PRBS predicts the present
// set point held.
TEST_P(EveryWindowDMCSetPointSignal, PredictionIsTheSignalsOwnFuture) {
    const DMCWindow& row = GetParam();
    openIt();
    el(PS::NoiseSpan1) = 0.0;
    el(PS::NoiseSpan2) = 0.0;
    const ControllerArray dmc = dmcOnDefaults();
    const int P = Q::state().model.P;
    ASSERT_GT(P, 1);
    ASSERT_LE(5 * P, 999); // the histories hold what the checks read back
    const auto counts =
        SimulationRun::countsFor(el(PS::SampleTime), el(PS::IntegrationStep), sw->windowRun().simulation().profile());
    ASSERT_TRUE(counts.has_value());
    const double Ts = counts->steps * el(PS::IntegrationStep); // the clock's time per control sample
    const ControllersState& c = controllers();
    runSamples(2);

    // The range of history row v over the ages from..to.
    auto range = [](const DMCHistoryRecord& h, int v, int from, int to) {
        double lo = h(v, from), hi = lo;
        for (int age = from; age <= to; ++age) {
            lo = std::min(lo, h(v, age));
            hi = std::max(hi, h(v, age));
        }
        return hi - lo;
    };

    for (int j = 1; j <= row.loops; ++j) {
        for (Mode mode : {Sine, Ramp, Step, Prbs}) {
            SCOPED_TRACE(::testing::Message() << "set point " << j << ", signal mode " << mode);
            const bool moving = mode == Sine || mode == Ramp;
            const double amplitude = startSignal(j, mode, dmc, P, Ts);

            // The prediction of one sample against the set point of each of the P samples after it.
            runSamples(P + 2);
            std::vector<double> predicted(static_cast<std::size_t>(P));
            for (int k = 1; k <= P; ++k)
                predicted[static_cast<std::size_t>(k - 1)] = Q::state().move.DMCFutureSetPoint((j - 1) * P + k - 1);
            const double present = c.DMCSPHistory(j, 1);
            const int ran = runSamples(P);
            for (int k = 1; k <= P; ++k) {
                const double want = moving ? c.DMCSPHistory(j, ran - k + 1) : present;
                // The prediction's 2 pi and the generators' differ in the seventh digit.
                EXPECT_NEAR(predicted[static_cast<std::size_t>(k - 1)], want, 1e-6 * (1.0 + std::abs(want)))
                    << "k " << k;
            }
            if (moving) {
                EXPECT_GT(range(c.DMCSPHistory, j, 1, ran), 0.1 * amplitude) << "the set point did not move";
                runSamples(2 * P);
                const double spRange = range(c.DMCSPHistory, j, 1, 2 * P);
                EXPECT_GT(range(c.DMCYHistory, j, 1, 2 * P), 0.2 * spRange)
                    << "the PV stood while its set point moved by " << spRange;
                if (mode == Sine)
                    for (int window = 0; window < 2; ++window) {
                        double moved = 0.0;
                        for (int i = 1; i <= row.loops; ++i)
                            moved = std::max(moved, range(c.DMCUHistory, i, window * P + 1, (window + 1) * P));
                        EXPECT_GT(moved, 0.01) << "the outputs stood for a horizon, " << window << " horizons ago";
                    }
            }
            stopSignal(j);
        }
    }
}

// DMC chosen while a sine, or a ramp, already runs on every set point it serves (the loops on their default PID until
// then): its very first move predicts each set point as the signal itself continues over the horizon, from the
// signal's own clock (read back from the set-point history once the horizon has run), as every later move does.
TEST_P(EveryWindowDMCSetPointSignal, ChosenUnderARunningSignalPredictsItsFutureFromTheFirstMove) {
    const DMCWindow& row = GetParam();
    openIt();
    el(PS::NoiseSpan1) = 0.0;
    el(PS::NoiseSpan2) = 0.0;
    const double windowT = el(PS::SampleTime);
    const ControllerArray dmc = storedRecord(1);
    const int P = RoundHalfEven<int>(cell(dmc, CA::PredictionHorizon)).value_or(0);
    ASSERT_GT(P, 1);
    ASSERT_LE(3 * P, 999); // the histories hold what the check reads back
    const auto counts = SimulationRun::countsFor(cell(dmc, CA::DMCSampleTime), el(PS::IntegrationStep),
                                                 sw->windowRun().simulation().profile());
    ASSERT_TRUE(counts.has_value());
    const double Ts = counts->steps * el(PS::IntegrationStep); // the clock's time per DMC sample
    const ControllersState& c = controllers();

    // The DMC's moves from its choice on, the first one's predicted set points kept.
    struct Moves {
        int made = 0;
        std::vector<double> firstPrediction;
    };
    auto moves = std::make_shared<Moves>();
    const DMCLink saved = dmcLink();
    struct Restore {
        DMCLink link;
        ~Restore() { setDMCLink(link); }
    } restore{saved};
    DMCLink counting = saved;
    counting.CalcDMCMove = [saved, moves] {
        saved.CalcDMCMove();
        if (moves->made++ == 0) {
            const Eigen::VectorXd& R = Q::state().move.DMCFutureSetPoint;
            moves->firstPrediction.assign(R.data(), R.data() + 2 * Q::state().model.P);
        }
    };
    setDMCLink(counting);

    for (Mode mode : {Sine, Ramp}) {
        SCOPED_TRACE(::testing::Message() << "signal mode " << mode);
        const auto& loops = sw->constants().loops;
        for (int n = static_cast<int>(loops.size()) - 1; n >= 0; --n)
            switchLoop(n, CA::PID);
        el(PS::SampleTime) = windowT;
        for (int j = 1; j <= row.loops; ++j)
            startSignal(j, mode, dmc, P, Ts);
        // The signals run for most of a horizon before the DMC is chosen.
        const double started = el(PS::SimTime);
        for (int guard = 0; el(PS::SimTime) < started + 0.7 * P * Ts && guard < 100000; ++guard)
            ticks(1);

        *moves = {};
        dmcOnDefaults();
        ASSERT_EQ(Q::state().model.P, P);
        while (moves->made <= P)
            ASSERT_GT(runSamples(1), 0);
        // The first move's sample is now moves->made samples old; k samples after it, moves->made - k.
        for (int j = 1; j <= row.loops; ++j)
            for (int k = 1; k <= P; ++k) {
                const double want = c.DMCSPHistory(j, moves->made - k);
                // The prediction's 2 pi and the generators' differ in the seventh digit.
                EXPECT_NEAR(moves->firstPrediction[static_cast<std::size_t>((j - 1) * P + k - 1)], want,
                            1e-6 * (1.0 + std::abs(want)))
                    << "set point " << j << ", k " << k;
            }
        for (int j = 1; j <= row.loops; ++j)
            stopSignal(j);
    }
}

std::vector<DMCWindow> windowsWhere(bool (*keep)(const DMCWindow&)) {
    std::vector<DMCWindow> rows;
    for (const DMCWindow& w : kDMCWindows)
        if (keep(w))
            rows.push_back(w);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowDMC, ::testing::ValuesIn(kDMCWindows), dmcName);
INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowDMCSetPointSignal, ::testing::ValuesIn(kDMCWindows), dmcName);
INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowDMCDialog,
                         ::testing::ValuesIn(windowsWhere([](const DMCWindow& w) { return w.loops == 1; })), dmcName);
INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowDMCTwoLoops,
                         ::testing::ValuesIn(windowsWhere([](const DMCWindow& w) { return w.loops == 2; })), dmcName);
INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowDMCIndicator,
                         ::testing::ValuesIn(windowsWhere([](const DMCWindow& w) { return w.indicator; })), dmcName);

// Every indicator picture is a resource of the program.
TEST(DMCIndicator, EveryStatePictureExists) {
    for (int id = 3800; id <= 3807; ++id) {
        SCOPED_TRACE(id);
        const platform::PictureInfo* p = platform::picture(id);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(platform::picturePixmap(id).isNull());
    }
}

} // namespace
} // namespace corvane::test
