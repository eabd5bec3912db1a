// The sampled-data coefficients each window offers with its default records are the velocity form of the record's
// own PI controller at the sample time the window runs that loop at when it opens with its defaults. Walked over every
// window and every loop the window declares: the loop's controller answers the same errors with the same output moves
// under either law at the window's own sample time, at program start and after the restart with the program
// defaults; and a set-point step with every loop on Discrete Sampled Data, chosen in the loops' controller dialogs
// with the coefficients they offer, settles as the same step does with every loop on PID.
#include "EveryWindow.h"
#include "ImplementTuning.h"
#include "LawMoves.h"
#include "Process.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::test {
namespace {

class EveryWindowSampledData : public EveryWindowFixture, public ::testing::WithParamInterface<Opening> {
  protected:
    // Every loop of the open window: the record it holds moves under the sampled-data law as under the PI law at the
    // sample time the window runs at.
    void expectEveryLoopMovesAsItsPI() {
        const double T = el(PS::SampleTime);
        ASSERT_GT(T, 0.0);
        for (const Loop& l : sw->constants().loops) {
            const ControllerArray stored = controllers().*(l.stored);
            SCOPED_TRACE(stored.name());
            ASSERT_NE(cell(stored, CA::errorCoefficient(0)), 0.0) << "the record carries coefficients";
            const std::vector<double> pi = lawMoves(l.controller(), stored, CA::PID, T);
            const std::vector<double> sampled = lawMoves(l.controller(), stored, CA::SampledData, T);
            for (std::size_t n = 0; n < kLawErrors.size(); ++n)
                EXPECT_NEAR(sampled[n], pi[n], kLawMoveTolerance)
                    << "T " << T << ", sample " << n + 1 << ", error " << kLawErrors[n];
            EXPECT_NEAR(sampled[0], firstPIMove(stored, T), kLawMoveTolerance) << "T " << T;
        }
    }

    // One run of the open window: every loop switched to `type` in its own dialog (the inner loop of the cascade
    // first), a rest, a set-point step of 0.5 % of its range on the first loop, then `tickCount` ticks. Per tick: each
    // loop's set point, PV and output.
    struct Run {
        std::vector<std::vector<double>> sp, pv, co;
        double step = 0.0;
    };
    Run runStep(short type, int tickCount) {
        Run r;
        const auto& loops = sw->constants().loops;
        const double T = el(PS::SampleTime);
        for (int n = static_cast<int>(loops.size()) - 1; n >= 0; --n) {
            switchLoop(n, type);
            EXPECT_EQ(loops[static_cast<std::size_t>(n)].controller().GetControllerType(), type) << "loop " << n + 1;
        }
        EXPECT_NEAR(el(PS::SampleTime), T, 1e-9 * T) << "the dialogs kept the window's sample time";
        // Without noise where the window keeps it in the usual places; whatever noise remains is drawn alike in
        // every run.
        el(PS::NoiseSpan1) = 0.0;
        el(PS::NoiseSpan2) = 0.0;
        Process::seedRandom(96);
        ticks(3);
        const Loop& first = loops.front();
        r.step = 0.005 * (run().*(first.setPointMax) - run().*(first.setPointMin));
        el(first.setPointElement) += r.step;
        r.sp.resize(loops.size());
        r.pv.resize(loops.size());
        r.co.resize(loops.size());
        for (int t = 0; t < tickCount; ++t) {
            ticks(1);
            for (std::size_t n = 0; n < loops.size(); ++n) {
                r.sp[n].push_back(el(loops[n].setPointElement));
                r.pv[n].push_back(el(loops[n].pvElement));
                r.co[n].push_back(el(loops[n].outputElement));
            }
        }
        return r;
    }
};

// At program start and after the restart with the program defaults (which first spoils each record's coefficients).
TEST_P(EveryWindowSampledData, DefaultRecordsMoveAsTheirPIAtTheWindowsOwnSampleTime) {
    openRow(GetParam());
    {
        SCOPED_TRACE("at program start");
        expectEveryLoopMovesAsItsPI();
    }
    for (const Loop& l : sw->constants().loops) {
        ControllerArray& stored = controllers().*(l.stored);
        cell(stored, CA::errorCoefficient(0)) = 3.0;
        cell(stored, CA::errorCoefficient(1)) = -1.0;
    }
    sw->menuItem(QStringLiteral("mnuSimulation(5)"))->trigger();
    {
        SCOPED_TRACE("after the restart with the program defaults");
        expectEveryLoopMovesAsItsPI();
    }
}

// Every loop on Discrete Sampled Data with the coefficients its dialog offers: a set-point step on the first loop runs
// as it does with every loop on PID (the two laws are the same controller), and within thirty reset times of the first
// loop every loop settles on its set point under either law.
TEST_P(EveryWindowSampledData, SetPointStepUnderTheOfferedCoefficientsSettlesAsUnderThePI) {
    openRow(GetParam());
    // Thirty reset times of the first loop's record, in ticks (a tick runs up to ten samples).
    const ControllerArray& first = controllers().*(sw->constants().loops.front().stored);
    const double perTick = 10.0 * el(PS::SampleTime);
    const int tickCount = static_cast<int>(std::ceil(30.0 * cell(first, CA::ResetTime) / perTick));
    const Run pi = runStep(CA::PID, tickCount);
    sw->close();
    flush();
    openRow(GetParam());
    const Run sd = runStep(CA::SampledData, tickCount);
    ASSERT_EQ(pi.pv.size(), sd.pv.size());
    const double tolerance = 1e-4 * pi.step;
    for (std::size_t n = 0; n < pi.pv.size(); ++n) {
        SCOPED_TRACE(::testing::Message() << "loop " << n + 1);
        const std::size_t last = pi.pv[n].size() - 1;
        for (std::size_t t = 0; t <= last; ++t)
            if (std::abs(sd.pv[n][t] - pi.pv[n][t]) > tolerance) {
                ADD_FAILURE() << "tick " << t << ": PV under PID " << pi.pv[n][t] << ", under sampled data "
                              << sd.pv[n][t] << "; output " << pi.co[n][t] << ", " << sd.co[n][t];
                break;
            }
        // Settled: on the set point at the end, and still over the last tenth of the run (the cascade's inner loop,
        // whose set point is the primary's output, with its measurement noise, follows the primary).
        if (sw->constants().loops[n].editsSecondaryLoop)
            continue;
        for (const Run* r : {&pi, &sd}) {
            SCOPED_TRACE(r == &pi ? "PID" : "sampled data");
            EXPECT_NEAR(r->pv[n][last], r->sp[n][last], 0.05 * pi.step);
            const auto tail = r->pv[n].begin() + static_cast<std::ptrdiff_t>(last - last / 10);
            const auto [lo, hi] = std::minmax_element(tail, r->pv[n].end());
            EXPECT_LT(*hi - *lo, 0.05 * pi.step);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowSampledData, ::testing::ValuesIn(kWindows), openingName);

// The windows walked above hold every record the design tools can implement a tuning into: no record with offered
// coefficients is left out of the walk.
TEST_F(EveryWindowFixture, TheWindowsLoopsAreEveryTunableRecord) {
    std::vector<ControllerArray ControllersState::*> walked;
    for (const Opening& o : kWindows) {
        openRow(o);
        for (const Loop& l : sw->constants().loops)
            walked.push_back(l.stored);
    }
    auto isWalked = [&walked](ControllerArray ControllersState::*m) {
        return std::find(walked.begin(), walked.end(), m) != walked.end();
    };
    for (const ImplementTuning::Target& t : ImplementTuning::targets()) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(isWalked(t.loop1));
        if (t.loop2)
            EXPECT_TRUE(isWalked(t.loop2));
    }
}

} // namespace
} // namespace corvane::test
