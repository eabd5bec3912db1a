// Forcing signals: the default table, the restart rules, the generator's sine, ramp and PRBS, the clamping,
// and the unit Gaussian source.
#include "FakeModel.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "SignalGenerator.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace corvane;
using corvane::test::ProcessFixture;

namespace {

SignalTable& table() { return run().SignalSettings; }

// Installs recording hand-offs for kinds 6, 8, 9 and 10 and puts the previous ones back.
struct RecordingHandOffs {
    std::shared_ptr<std::vector<int>> kinds = std::make_shared<std::vector<int>>();
    std::map<int, SignalGenerator::SignalHandOff> previous;
    RecordingHandOffs() {
        for (int kind : {6, 8, 9, 10})
            previous[kind] =
                SignalGenerator::setSignalHandOff(kind, [k = kinds, kind](SignalTable&) { k->push_back(kind); });
    }
    ~RecordingHandOffs() {
        for (auto& [kind, h] : previous)
            SignalGenerator::setSignalHandOff(kind, std::move(h));
    }
};

} // namespace

TEST_F(ProcessFixture, SignalDefaultsByKind) {
    struct Case {
        int kind;
        double Dt;
        double period, d1Period, duration, span;
        bool handedOff; // to the kind's own module rather than the Process module
    } cases[] = {
        // Case studies: periods and durations in minutes; D1 has its own period.
        {1, 1.0, 5.0, 3.0, 1.0, 0.5, false},
        {2, 1.0, 5.0, 3.0, 1.0, 0.5, false},
        {3, 1.0, 5.0, 3.0, 1.0, 0.5, false},
        {4, 1.0, 5.0, 3.0, 1.0, 0.5, false},
        {5, 1.0, 5.0, 3.0, 1.0, 0.5, false},
        // Processes in their own time unit: period 200 Dt, duration 100 Dt, span 50 Dt, for every row.
        {6, 0.1, 20.0, 20.0, 10.0, 5.0, true},
        {7, 0.1, 20.0, 20.0, 10.0, 5.0, false},
        {8, 0.1, 20.0, 20.0, 10.0, 5.0, true},
        {9, 0.1, 20.0, 20.0, 10.0, 5.0, true},
        {10, 0.1, 5.0, 3.0, 1.0, 0.5, true},
    };
    RecordingHandOffs handOffs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Process::resetModuleState();
        handOffs.kinds->clear();
        table().fill(77.0); // every cell is rewritten
        ps().fill(0.0);
        el(PS::ProcessKind) = c.kind;
        el(PS::IntegrationStep) = c.Dt;
        el(PS::ControllerOutput1Max) = 100.0;
        el(PS::Disturbance1Max) = 10.0;
        el(PS::SetPointLimit1Max) = 9.0;
        el(PS::SetPointLimit2Max) = 8.0;
        el(PS::ControllerOutput2Max) = 90.0;
        el(PS::Disturbance2Max) = 7.0;

        SignalGenerator::SetSignalDefaults(11.0, 12.0, 13.0, 14.0, 15.0, 16.0);

        // Rows CO1, D1, SP1, SP2, CO2, D2 take the starts given as CO1, D1, SP1, CO2, SP2, D2.
        const double start[7] = {0, 11.0, 12.0, 13.0, 15.0, 14.0, 16.0};
        const double finalValue[7] = {0, 100.0, 10.0, 9.0, c.kind == PK::CascadeReactor ? 100.0 : 8.0, 90.0, 7.0};
        for (int row = 1; row <= 6; ++row) {
            SCOPED_TRACE(row);
            const SignalTable& t = table();
            EXPECT_EQ(t(row, SS::Mode), 0.0);
            EXPECT_EQ(t(row, SS::SineMean), start[row]);
            EXPECT_EQ(t(row, SS::SineAmplitude), row == SS::D1 ? 2.0 : 5.0);
            EXPECT_DOUBLE_EQ(t(row, SS::SinePeriod), row == SS::D1 ? c.d1Period : c.period);
            EXPECT_EQ(t(row, SS::RampRate), 0.1);
            EXPECT_EQ(t(row, SS::RampFinalValue), finalValue[row]);
            EXPECT_EQ(t(row, SS::PRBSMean), start[row]);
            EXPECT_EQ(t(row, SS::PRBSAmplitude), 2.0);
            EXPECT_DOUBLE_EQ(t(row, SS::PulseDuration), c.duration);
            EXPECT_DOUBLE_EQ(t(row, SS::PulseSpan), c.span);
            EXPECT_EQ(t(row, 11), 0.0);
            EXPECT_EQ(t(row, 12), 0.0);
        }
        for (int row = 7; row <= 8; ++row)
            for (int col = 1; col <= 12; ++col)
                EXPECT_EQ(table()(row, col), 0.0) << row << ", " << col;

        if (c.handedOff) {
            EXPECT_EQ(*handOffs.kinds, std::vector<int>{c.kind});
            EXPECT_EQ(Process::keptSignal(3).Definition.SineMean, 0.0); // the Process module took nothing
        } else {
            EXPECT_TRUE(handOffs.kinds->empty());
            EXPECT_EQ(Process::keptSignal(3).Definition.SineMean, 13.0);
        }
    }
}

TEST_F(ProcessFixture, SignalRestartRules) {
    struct Case {
        const char* what;
        int row;
        double mode;
        void (*change)(SignalTable&, int row);
        bool restarts;
    } cases[] = {
        {"CO1 sine resent unchanged", 1, 1, [](SignalTable&, int) {}, false},
        {"CO1 sine amplitude", 1, 1, [](SignalTable& t, int r) { t(r, SS::SineAmplitude) = 6; }, true},
        {"CO1 sine, PRBS amplitude", 1, 1, [](SignalTable& t, int r) { t(r, SS::PRBSAmplitude) = 3; }, false},
        {"CO1 ramp resent unchanged", 1, 2, [](SignalTable&, int) {}, false},
        {"CO1 ramp final value", 1, 2, [](SignalTable& t, int r) { t(r, SS::RampFinalValue) = 80; }, true},
        {"CO1 PRBS resent unchanged", 1, 3, [](SignalTable&, int) {}, true},
        {"SP1 sine resent unchanged", 3, 1, [](SignalTable&, int) {}, false},
        {"SP1 sine mean", 3, 1, [](SignalTable& t, int r) { t(r, SS::SineMean) = 5; }, true},
        {"SP1 sine period", 3, 1, [](SignalTable& t, int r) { t(r, SS::SinePeriod) = 2; }, true},
        {"SP1 sine, ramp rate", 3, 1, [](SignalTable& t, int r) { t(r, SS::RampRate) = 2; }, false},
        {"SP1 ramp resent unchanged", 3, 2, [](SignalTable&, int) {}, false},
        {"SP1 ramp rate", 3, 2, [](SignalTable& t, int r) { t(r, SS::RampRate) = 0.2; }, true},
        {"SP1 ramp, sine amplitude", 3, 2, [](SignalTable& t, int r) { t(r, SS::SineAmplitude) = 1; }, false},
        {"SP1 PRBS resent unchanged", 3, 3, [](SignalTable&, int) {}, true},
        {"SP1 step, sine mean", 3, 0, [](SignalTable& t, int r) { t(r, SS::SineMean) = 5; }, false},
        {"SP1 sine to ramp", 3, 1, [](SignalTable& t, int r) { t(r, SS::Mode) = 2; }, true},
        {"D1 sine amplitude", 2, 1, [](SignalTable& t, int r) { t(r, SS::SineAmplitude) = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        initialise(1);
        SignalGenerator::SetSignalDefaults(50.0, 5.0, 4.0, 0.0, 0.0, 0.0);
        table()(c.row, SS::Mode) = c.mode;
        Process::SetSignals(table());
        steps(3);
        // Give the signal a phase that only a restart clears.
        Process::signalElapsedTime(c.row) = 7.0;
        c.change(table(), c.row);
        Process::SetSignals(table());
        EXPECT_EQ(Process::signalElapsedTime(c.row), c.restarts ? 0.0 : 7.0);
        if (table()(c.row, SS::Mode) == 3.0) {
            EXPECT_EQ(Process::keptSignal(c.row).NextSwitch, 0.0); // switches on the next step
        }
    }
}

TEST_F(ProcessFixture, RampStopsExactlyAtItsFinalValue) {
    struct Case {
        double start, rate, finalValue;
        double end; // where it stays: the final value, or the SP limit (10) when that comes first
    } cases[] = {
        {4.0, 0.1, 4.05, 4.05},  // rises 0.1 / 60 per one-second step
        {4.0, -0.3, 3.99, 3.99}, // falling
        {9.85, 6.0, 20.0, 10.0}, // a final value above the limit stays at the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        initialise(1);
        SignalGenerator::SetSignalDefaults(50.0, 5.0, c.start, 0.0, 0.0, 0.0);
        table()(SS::SP1, SS::Mode) = 2;
        table()(SS::SP1, SS::RampRate) = c.rate;
        table()(SS::SP1, SS::RampFinalValue) = c.finalValue;
        Process::SetSignals(table());
        el(PS::SetPoint1) = c.start;

        steps(1);
        EXPECT_NEAR(el(PS::SetPoint1) - c.start, c.rate / 60.0, 1e-12); // per minute, in one-second steps
        double last = el(PS::SetPoint1);
        for (int i = 0; i < 60; ++i) {
            steps(1);
            const double sp = el(PS::SetPoint1);
            EXPECT_GE((sp - last) * c.rate, 0.0) << "moves towards its end only";
            EXPECT_LE((sp - c.end) * c.rate, 0.0) << "never passes its end";
            last = sp;
        }
        EXPECT_EQ(el(PS::SetPoint1), c.end);
    }
}

TEST_F(ProcessFixture, ControllerOutputSineRunsInTheActuatorRange) {
    initialise(1); // actuator range 1 to 25
    SignalGenerator::SetSignalDefaults(50.0, 5.0, 4.0, 0.0, 0.0, 0.0);
    table()(SS::CO1, SS::Mode) = 1;
    table()(SS::CO1, SS::SineMean) = 50.0;      // percent
    table()(SS::CO1, SS::SineAmplitude) = 10.0; // percent
    table()(SS::CO1, SS::SinePeriod) = 1.0;     // minute: 60 steps of one second
    Process::SetSignals(table());
    EXPECT_DOUBLE_EQ(Process::keptSignal(1).Definition.SineMean, 13.0);
    EXPECT_DOUBLE_EQ(Process::keptSignal(1).Definition.Amplitude, 2.4);

    double pctMin = 100.0, pctMax = 0.0;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        pctMin = std::min(pctMin, el(PS::ControllerOutput1));
        pctMax = std::max(pctMax, el(PS::ControllerOutput1));
    }
    const auto [lo, hi] = std::minmax_element(log->coValues.begin(), log->coValues.end());
    EXPECT_EQ(log->coValues.front(), 13.0); // starts at its mean
    // Hand-computed 13 -/+ 2.4; the peaks fall on steps 15 and 45 of each minute, where pi taken as 3.1415926
    // moves sin(.) from +-1 by less than 1e-14.
    EXPECT_NEAR(*lo, 10.6, 1e-9);
    EXPECT_NEAR(*hi, 15.4, 1e-9);
    EXPECT_NEAR(pctMin, 40.0, 1e-7);
    EXPECT_NEAR(pctMax, 60.0, 1e-7);
}

TEST_F(ProcessFixture, CustomProcessTakesItsControllerOutputSignalInTheModelsUnits) {
    // The custom process (kind 7) shows and edits CO1 in its model's CO units (here 1 to 25), so its table row
    // is kept as given; a case study (kind 1) converts the same numbers as percent of its actuator range.
    struct Case {
        int kind;
        double mean, amplitude, finalValue;        // the table's CO1 row
        double keptMean, keptAmplitude, keptFinal; // what the generator runs, in the model's units
    } cases[] = {
        {7, 13.0, 2.4, 25.0, 13.0, 2.4, 25.0},
        {1, 50.0, 10.0, 100.0, 13.0, 2.4, 25.0}, // 1 + 24 x 50 %, 24 x 10 %, 1 + 24 x 100 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Process::resetModuleState();
        Process::setModel(c.kind, test::fakeModel(log));
        *log = {};
        initialise(c.kind);
        // The window's defaults start from element 11 and take element 21 as the ramp's end: in kind 7 both are
        // in the model's units, and the defaults leave them there.
        SignalGenerator::SetSignalDefaults(el(PS::ControllerOutput1), 5.0, 4.0, 0.0, 0.0, 0.0);
        EXPECT_DOUBLE_EQ(Process::keptSignal(1).Definition.SineMean,
                         c.kind == PK::CustomSiso ? 13.0 : 1.0 + 24.0 * 0.5);
        EXPECT_DOUBLE_EQ(Process::keptSignal(1).Definition.FinalValue, 25.0);

        table()(SS::CO1, SS::Mode) = 1;
        table()(SS::CO1, SS::SineMean) = c.mean;
        table()(SS::CO1, SS::SineAmplitude) = c.amplitude;
        table()(SS::CO1, SS::RampFinalValue) = c.finalValue;
        table()(SS::CO1, SS::SinePeriod) = 4.0; // kind 7: 4 steps; kind 1: 4 minutes
        Process::SetSignals(table());
        const Process::SignalDefinition& d = Process::keptSignal(1).Definition;
        EXPECT_DOUBLE_EQ(d.SineMean, c.keptMean);
        EXPECT_DOUBLE_EQ(d.Amplitude, c.keptAmplitude);
        EXPECT_DOUBLE_EQ(d.FinalValue, c.keptFinal);

        // Re-sending the unchanged row keeps the sine running (the change test compares like with like).
        steps(3);
        const double elapsed = Process::signalElapsedTime(1);
        Process::SetSignals(table());
        EXPECT_EQ(Process::signalElapsedTime(1), elapsed);
    }
    // In kind 7 the sine runs between 13 -/+ 2.4 in the model's units, as element 11 shows them: with a period of
    // 4 steps it reaches its peaks at elapsed times 1 and 3 (pi as 3.1415926 leaves sin within 1e-14 of +-1).
    Process::resetModuleState();
    Process::setModel(7, test::fakeModel(log));
    initialise(7);
    table()(SS::CO1, SS::Mode) = 1;
    table()(SS::CO1, SS::SineMean) = 13.0;
    table()(SS::CO1, SS::SineAmplitude) = 2.4;
    table()(SS::CO1, SS::SinePeriod) = 4.0;
    Process::SetSignals(table());
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 8; ++i) {
        steps(1);
        lo = std::min(lo, el(PS::ControllerOutput1));
        hi = std::max(hi, el(PS::ControllerOutput1));
    }
    EXPECT_NEAR(lo, 10.6, 1e-9);
    EXPECT_NEAR(hi, 15.4, 1e-9);
}

TEST_F(ProcessFixture, PRBSSwitchesAfterItsPulseDuration) {
    struct Case {
        int kind;
        double Dt, duration;
        int stepsBetweenSwitches; // (60 x duration + Dt) / Dt in the case studies, (duration + Dt) / Dt else
    } cases[] = {
        {1, 1.0, 1.0, 61},
        {7, 0.5, 10.0, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        initialise(c.kind, c.Dt, c.Dt);
        log->disturbances.clear();
        SignalGenerator::SetSignalDefaults(50.0, 5.0, 4.0, 0.0, 0.0, 0.0);
        SignalTable& t = table();
        t(SS::D1, SS::Mode) = 3;
        t(SS::D1, SS::PRBSMean) = 5.0;
        t(SS::D1, SS::PRBSAmplitude) = 2.0;
        t(SS::D1, SS::PulseDuration) = c.duration;
        t(SS::D1, SS::PulseSpan) = 0.0;
        Process::SetSignals(t);
        steps(200);

        std::vector<int> switches;
        double previous = 5.0; // D1 after the initialisation
        for (int i = 0; i < static_cast<int>(log->disturbances.size()); ++i) {
            if (log->disturbances[i] != previous)
                switches.push_back(i);
            previous = log->disturbances[i];
        }
        ASSERT_GE(switches.size(), 3u);
        EXPECT_EQ(switches[0], 0);            // the first step after a restart switches at once
        EXPECT_EQ(log->disturbances[0], 7.0); // a value at the mean goes up
        EXPECT_EQ(log->disturbances[switches[1]], 3.0);
        for (size_t k = 1; k < switches.size(); ++k)
            EXPECT_EQ(switches[k] - switches[k - 1], c.stepsBetweenSwitches);
    }
}

TEST_F(ProcessFixture, SecondarySetPointSignalRunsOnlyInTheCascade) {
    for (int kind : {4, 5})
        Process::setModel(kind, test::fakeModel(log));
    for (int kind : {4, 5}) {
        SCOPED_TRACE(kind);
        initialise(kind);
        el(PS::SecondarySetPoint) = 20.0;
        run().SPSignalTime2 = 0.0;
        SignalGenerator::SetSignalDefaults(50.0, 5.0, 4.0, 0.0, 20.0, 0.0);
        table()(SS::SP2, SS::Mode) = 1;
        table()(SS::SP2, SS::SineMean) = 13.0;
        table()(SS::SP2, SS::SineAmplitude) = 2.0;
        table()(SS::SP2, SS::SinePeriod) = 1.0;
        Process::SetSignals(table());
        steps(16);
        if (kind == PK::Reactor) {
            EXPECT_EQ(el(PS::SecondarySetPoint), 20.0);
            EXPECT_EQ(run().SPSignalTime2, 0.0);
        } else {
            EXPECT_NEAR(el(PS::SecondarySetPoint), 15.0, 1e-9); // the sine's peak at step 16 (E = 15 s)
            EXPECT_EQ(run().SPSignalTime2, 16.0);
        }
    }
}

TEST_F(ProcessFixture, GenerateSignalOneStepOfEachMode) {
    using Process::SignalDefinition;
    struct Case {
        const char* what;
        SignalDefinition s;
        int kind;
        double Dt, value, minimum, maximum, elapsed, nextSwitch;
        double expectValue, expectElapsed;
    } cases[] = {
        // Hand-computed; sin(2 x 3.1415926 x 2 / 8) = 1 - 1e-15.
        {"sine, own time unit", {1, 5, 2, 8}, 7, 0.5, 0, -100, 100, 2.0, 0, 7.0, 2.5},
        {"sine, minutes", {1, 5, 2, 1}, 1, 1.0, 0, -100, 100, 15.0, 0, 7.0, 16.0},
        {"sine, distillation in its own unit", {1, 5, 2, 8}, 6, 1.0, 0, -100, 100, 6.0, 0, 3.0, 7.0},
        {"sine, period 0 gives its mean", {1, 5, 2, 0}, 1, 1.0, 9, -100, 100, 3.0, 0, 5.0, 4.0},
        {"sine, negative period gives its mean", {1, 5, 2, -1}, 7, 0.5, 9, -100, 100, 3.0, 0, 5.0, 3.5},
        {"sine, mean beyond the limit is clamped", {1, 20, 2, 0}, 1, 1.0, 9, 0, 10, 3.0, 0, 10.0, 4.0},
        {"ramp, own time unit", {2, 0, 0, 0, 2, 100}, 7, 0.5, 3, -100, 100, 4.0, 0, 4.0, 4.0},
        {"ramp, per minute", {2, 0, 0, 0, 6, 100}, 1, 1.0, 3, -100, 100, 4.0, 0, 3.1, 4.0},
        {"ramp, rate 0 never ends", {2, 0, 0, 0, 0, 1}, 7, 1.0, 3, -100, 100, 0.0, 0, 3.0, 0.0},
        {"PRBS at its mean goes up", {3, 0, 0, 0, 0, 0, 5, 2, 1, 0}, 7, 1.0, 5, -100, 100, 0.0, 0, 7.0, 1.0},
        {"PRBS above its mean goes down", {3, 0, 0, 0, 0, 0, 5, 2, 1, 0}, 7, 1.0, 7, -100, 100, 4.0, 4, 3.0, 5.0},
        {"PRBS before its switch holds", {3, 0, 0, 0, 0, 0, 5, 2, 1, 0}, 7, 1.0, 7, -100, 100, 3.0, 4, 7.0, 4.0},
        {"step holds the value", {0}, 1, 1.0, 4, 0, 10, 2.0, 0, 4.0, 2.0},
        {"step clamps the value", {0}, 1, 1.0, 14, 0, 10, 2.0, 0, 10.0, 2.0},
        {"unknown mode as step", {7, 5, 2, 1}, 1, 1.0, -4, 0, 10, 2.0, 0, 0.0, 2.0},
        {"a value that is no number keeps the input",
         {1, 5, HUGE_VAL, 8},
         7,
         1.0,
         4,
         -HUGE_VAL,
         HUGE_VAL,
         0.0,
         0,
         4.0,
         1.0},
    };
    Process::resetModuleState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double value = c.value, elapsed = c.elapsed, nextSwitch = c.nextSwitch;
        Process::GenerateSignal(c.s, value, c.minimum, c.maximum, nextSwitch, elapsed, c.Dt, c.kind);
        EXPECT_NEAR(value, c.expectValue, 1e-12);
        EXPECT_DOUBLE_EQ(elapsed, c.expectElapsed);
    }
    Process::resetModuleState();
}

TEST_F(ProcessFixture, GaussianPolarMethodWithCachedSecondValue) {
    Process::resetModuleState();
    std::vector<float> uniforms;
    size_t next = 0;
    Process::setUniformSource([&] { return uniforms.at(next++); });

    // u = 0.75, 0.25: V1 = 0.5, V2 = -0.5, S = 0.5, F = sqrt(4 ln 2); second value first.
    // Hand-computed: sqrt(4 ln 2) / 2 = 0.83255461.
    uniforms = {0.75f, 0.25f};
    EXPECT_NEAR(Process::GaussianRandom(), -0.8325546, 1e-7);
    EXPECT_NEAR(Process::GaussianRandom(), +0.8325546, 1e-7);
    EXPECT_EQ(next, 2u); // the second value came from the cache

    // The centre (S = 0) and the corners outside the circle (S >= 1) are drawn again.
    uniforms = {0.5f, 0.5f, 0.0f, 0.0f, 0.75f, 0.25f};
    next = 0;
    EXPECT_NEAR(Process::GaussianRandom(), -0.8325546, 1e-7);
    EXPECT_EQ(next, 6u);
    Process::resetModuleState();
}

TEST_F(ProcessFixture, GaussianFixedSeedAndUnitMoments) {
    Process::resetModuleState();
    std::vector<double> first(10), again(10);
    for (double& g : first)
        g = Process::GaussianRandom();
    Process::resetModuleState(); // as at program start
    for (double& g : again)
        g = Process::GaussianRandom();
    EXPECT_EQ(first, again);
    Process::seedRandom(12345u);
    EXPECT_NE(Process::GaussianRandom(), first[0]);

    // 200000 draws: the standard error of the mean is 0.0022 and of the variance 0.0032; the bounds are about
    // 7 standard errors.
    const int n = 200000;
    double sum = 0.0, sumSq = 0.0;
    for (int i = 0; i < n; ++i) {
        const double g = Process::GaussianRandom();
        ASSERT_TRUE(std::isfinite(g));
        sum += g;
        sumSq += g * g;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 0.0, 0.015);
    EXPECT_NEAR(sumSq / n - mean * mean, 1.0, 0.022);
    Process::resetModuleState();
}
