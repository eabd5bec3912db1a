// The fit sequence over a scripted fitting library and a fake clock: passes, counts, the 10001-call bound,
// singular steps, refits, the time budget of a tick and the end-of-fit warnings.
#include "FitSequence.h"
#include "ProgramState.h"

#include <future>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// The script: per pass, the call (iteration number) that returns Status 1, and the calls that return Done 1.
struct Script {
    std::map<int, int> convergeAt; // pass -> iteration; absent: never
    std::map<int, std::vector<int>> singularAt;
    int pass = 0;
    std::vector<std::string> log;
    std::vector<double> initgueFlags;
    std::chrono::steady_clock::time_point now{};
    std::chrono::nanoseconds perCall = 0ns;
    std::shared_future<void> guessGate; // when set, INITGUE waits for it
    std::vector<std::thread::id> guessThreads;
};
Script& script() {
    static Script s;
    return s;
}

void INITZAR(double* fit) noexcept {
    script().pass = static_cast<int>(*fit);
    script().log.push_back(std::string("INITZAR ") + static_cast<char>('0' + script().pass));
}
void INITGUE(double* params, double*, double*, double* flag) noexcept {
    if (script().guessGate.valid())
        script().guessGate.wait();
    script().guessThreads.push_back(std::this_thread::get_id());
    script().initgueFlags.push_back(*flag);
    // The library's own start: a gain of 1 for the pass's fit.
    if (*flag == 0.0)
        params[script().pass == 2 ? 10 : 4] = 1.0;
}
void FITTING(double* params, double* status, double* iteration, double* done) noexcept {
    Script& s = script();
    s.now += s.perCall;
    const int it = static_cast<int>(*iteration);
    const auto conv = s.convergeAt.find(s.pass);
    if (conv != s.convergeAt.end() && it == conv->second)
        *status = 1.0;
    for (int singular : s.singularAt[s.pass])
        if (it == singular)
            *done = 1.0;
    if (*done != 1.0) {
        // Objective falls with the iteration; the gain follows it.
        params[s.pass == 2 ? 9 : 3] = 100.0 / it;
        params[s.pass == 2 ? 10 : 4] = 2.0 + 0.001 * it;
    }
}
void FINADEFI(double* params, double* out4, double* a, double* b) noexcept {
    out4[0] = 0.02;
    out4[1] = 0.01;
    out4[2] = 50.0;
    out4[3] = 5.0;
    *a = 0.01;
    *b = 0.02;
    script().log.push_back("FINADEFI");
    (void)params;
}
void SETKMOD(double*) noexcept {}
void SETDATA(double*, double*, double*, double*, double*, double*, double*, double*, double*) noexcept {}
void PLOTDATA(double*, double*) noexcept {}

class FitSequenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script() = {};
        setCorvTools({&SETKMOD, &SETDATA, &INITZAR, &INITGUE, &FITTING, &FINADEFI, &PLOTDATA});
        designTools().ModelOrder = 2;
        designTools().ForgetAllFits();
    }

    FitSequence make(std::chrono::nanoseconds budget, bool background = false) {
        FitSequence::Steps steps;
        steps.showProgress = [this] { shown.push_back(seq->IterationCount); };
        steps.finishFit = [this] {
            ++finished;
            conclusion = ConcludeFit();
        };
        steps.refitChoice = [this] { return refit; };
        steps.stopTimer = [this] { timerOn = false; };
        steps.guessesDone = [this] { ++guessesIn; };
        return FitSequence(
            steps, [] { return script().now; }, budget, background);
    }

    // Ticks until the timer goes off (at most `limit` ticks); returns the ticks made.
    int run(FitSequence& f, int limit = 30000) {
        seq = &f;
        timerOn = true;
        f.start();
        int ticks = 0;
        while (timerOn && finished == 0 && ticks < limit) {
            f.tick();
            ++ticks;
        }
        return ticks;
    }

    // Ticks until the background guesses are in (a tick finds them in); returns the ticks made meanwhile.
    int tickUntilGuessesIn(FitSequence& f) {
        int ticks = 0;
        while (f.guessing() && ticks < 100000) {
            f.tick();
            ++ticks;
            if (f.guessing())
                std::this_thread::sleep_for(100us);
        }
        return ticks;
    }

    FitSequence* seq = nullptr;
    int guessesIn = 0;
    std::vector<int> shown;
    int finished = 0;
    int refit = 0;
    bool timerOn = false;
    FitConclusion conclusion;
};

// Both passes converge: pass 2 starts on the tick after pass 1 ends, counting from 1 again; the fit is stored
// as finished. One call per tick (budget 0).
TEST_F(FitSequenceTest, TwoPassesOneCallPerTick) {
    script().convergeAt = {{1, 4}, {2, 3}};
    FitSequence f = make(0ns);
    const int ticks = run(f);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 1, 2, 3}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ((script().log), (std::vector<std::string>{"INITZAR 1", "INITZAR 2", "FINADEFI"}));
    EXPECT_EQ(script().initgueFlags, (std::vector<double>{0.0, 0.0}));
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.FitResults(2, 1), 1.0);
    EXPECT_DOUBLE_EQ(d.FitResults(2, 4), 25.0);         // 100 / 4, pass 1's last objective
    EXPECT_DOUBLE_EQ(d.FitResults(2, 10), 100.0 / 3.0); // pass 2's
    EXPECT_EQ(conclusion.RefitT1, 0.01);
    EXPECT_EQ(conclusion.RefitT2, 0.02);
    EXPECT_EQ(conclusion.RefitTMax, 50.0);
    EXPECT_EQ(conclusion.RefitTMin, 5.0);
}

// With a budget a tick makes calls until the budget is used or the pass ends; the pass end stops the tick, so
// pass 2 never shares a tick with pass 1's last call. Budgets 0 and 8 ms store the same fit.
TEST_F(FitSequenceTest, BudgetedTicksGiveTheSameFit) {
    struct Case {
        std::chrono::nanoseconds budget;
        std::vector<int> shown;
    };
    // 1 ms per call: an 8 ms budget makes 8 calls, a 20 ms budget runs to each pass end.
    const Case cases[] = {{0ns, {}}, {8ms, {8, 16, 20, 8, 12}}, {20ms, {20, 12}}};
    std::vector<double> stored;
    for (const Case& c : cases) {
        SetUp();
        script().convergeAt = {{1, 20}, {2, 12}};
        script().perCall = 1ms;
        shown.clear();
        finished = 0;
        FitSequence f = make(c.budget);
        run(f);
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown) << c.budget.count();
        }
        EXPECT_EQ(finished, 1);
        std::vector<double> row;
        for (int e = 1; e <= 15; ++e)
            row.push_back(designTools().FitResults(2, e));
        if (stored.empty())
            stored = row;
        EXPECT_EQ(row, stored) << c.budget.count();
    }
}

// A pass that never converges ends after the call with iteration number 10001, and counts as finished.
TEST_F(FitSequenceTest, APassEndsAfterCall10001) {
    FitSequence f = make(1h);
    run(f);
    EXPECT_EQ(shown, (std::vector<int>{10001, 10001}));
    EXPECT_EQ(designTools().FitResults(2, 1), 1.0);
}

// A singular step is ignored in pass 1 and ends pass 2 at once, leaving the fit unfinished (entry 1 = 0).
TEST_F(FitSequenceTest, SingularStepsEndOnlyTheSecondPass) {
    script().convergeAt = {{1, 5}, {2, 9}};
    script().singularAt = {{1, {2}}, {2, {3}}};
    FitSequence f = make(0ns);
    run(f);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(designTools().FitResults(2, 1), 0.0);
    EXPECT_FALSE(timerOn);
}

// A refit runs one pass from GuessParams (INITGUE's flag 1) and ends as a finished fit; the timer stays on for
// the refit the end of a fit may start.
TEST_F(FitSequenceTest, ARefitRunsOnePassFromTheUsersGuess) {
    DesignToolsState& d = designTools();
    for (int e = 1; e <= 15; ++e)
        d.GuessParams(1, e) = 0.0;
    d.GuessParams(1, 2) = 1;
    d.GuessParams(1, 3) = 1;
    d.GuessParams(1, 5) = 0.7;
    refit = 1;
    script().convergeAt = {{1, 3}};
    FitSequence f = make(0ns);
    run(f, 10);
    EXPECT_EQ(script().initgueFlags, (std::vector<double>{1.0}));
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(timerOn); // a refit keeps the timer on: the end of the fit may have started the next one
    EXPECT_EQ(d.FitResults(2, 1), 1.0);
    EXPECT_EQ(d.FitResults(2, 2), 1.0);
    EXPECT_EQ(d.FitResults(2, 3), 1.0);
}

// The stop command stores the fit so far as unfinished with one minimum, showing fit 1; only the current
// model's row was reset at the start.
TEST_F(FitSequenceTest, StopStoresAnUnfinishedFit) {
    DesignToolsState& d = designTools();
    d.FitResults(5, 1) = 1;
    d.FitResults(5, 5) = 3;
    d.FitResults(2, 5) = 9;
    FitSequence f = make(0ns);
    seq = &f;
    f.start();
    EXPECT_EQ(d.FitResults(2, 1), -1.0);
    EXPECT_EQ(d.FitResults(2, 5), 0.0);
    EXPECT_EQ(d.FitResults(5, 5), 3.0);
    f.tick();
    f.tick();
    f.stop();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(d.FitResults(2, 1), 0.0);
    EXPECT_EQ(d.FitResults(2, 2), 1.0);
    EXPECT_EQ(d.FitResults(2, 3), 1.0);
    EXPECT_EQ(d.BestFit(2), 1);
    EXPECT_DOUBLE_EQ(d.FitResults(2, 5), 2.002);
}

// Background guesses: start() and the tick that ends pass 1 return while INITGUE runs on another thread; the
// ticks until it is done make no call and show nothing; the tick that finds it done takes its FitParams in and
// goes on with the pass. The library sees the calls of guesses made in place, and the stored fit is the same.
TEST_F(FitSequenceTest, BackgroundGuessesLeaveTheTicksFree) {
    std::vector<double> stored[2];
    for (const bool background : {false, true}) {
        SetUp();
        shown.clear();
        finished = 0;
        guessesIn = 0;
        script().convergeAt = {{1, 4}, {2, 3}};
        FitSequence f = make(0ns, background);
        seq = &f;
        timerOn = true;
        std::promise<void> gate;
        if (background)
            script().guessGate = gate.get_future().share();
        f.start();
        EXPECT_EQ(f.guessing(), background);
        if (background) {
            for (int k = 0; k < 3; ++k)
                f.tick();
            EXPECT_TRUE(f.guessing());
            EXPECT_EQ(f.lastTickCalls(), 0);
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(script().initgueFlags.empty()); // still waiting in INITGUE
            gate.set_value();
        }
        tickUntilGuessesIn(f);
        EXPECT_EQ(guessesIn, background ? 1 : 0);
        while (timerOn && finished == 0) {
            f.tick();
            tickUntilGuessesIn(f);
        }
        EXPECT_EQ(guessesIn, background ? 2 : 0);
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 1, 2, 3}));
        EXPECT_EQ((script().log), (std::vector<std::string>{"INITZAR 1", "INITZAR 2", "FINADEFI"}));
        EXPECT_EQ(script().initgueFlags, (std::vector<double>{0.0, 0.0}));
        ASSERT_EQ(script().guessThreads.size(), 2u);
        for (const auto& id : script().guessThreads)
            EXPECT_EQ(id != std::this_thread::get_id(), background);
        for (int e = 1; e <= 15; ++e)
            stored[background].push_back(designTools().FitResults(2, e));
        script().guessGate = {};
    }
    EXPECT_EQ(stored[0], stored[1]);
    EXPECT_EQ(stored[1][0], 1.0);
}

// A stop while background guesses run waits for them and stores the fit as the start left it, unfinished.
TEST_F(FitSequenceTest, StopDuringBackgroundGuessesWaitsForThem) {
    FitSequence f = make(0ns, true);
    seq = &f;
    std::promise<void> gate;
    script().guessGate = gate.get_future().share();
    f.start();
    f.tick();
    EXPECT_TRUE(f.guessing());
    std::thread opener([&gate] {
        std::this_thread::sleep_for(5ms);
        gate.set_value();
    });
    f.stop();
    opener.join();
    script().guessGate = {};
    EXPECT_FALSE(f.guessing());
    EXPECT_EQ(guessesIn, 1);
    EXPECT_EQ(finished, 1);
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.FitResults(2, 1), 0.0);
    EXPECT_EQ(d.FitResults(2, 5), 1.0); // the gain of the library's start, taken in before the stop
}

// The warnings on a stored fit, against the largest time stamp 100 (lead-time limit 1000).
TEST_F(FitSequenceTest, WarningsOnTheStoredFit) {
    struct Case {
        int m;
        double minima, shown, t1, t1b, tl, tlb;
        std::vector<int> warnings;
    };
    const Case cases[] = {
        {2, 1, 1, 50, 500, 0, 0, {}},    {2, 1, 1, 150, 0, 0, 0, {1}},         {2, 1, 2, 150, 50, 0, 0, {}},
        {2, 1, 2, 50, 150, 0, 0, {2}},   {2, 2, 2, 50, 150, 0, 0, {1}},        {2, 2, 1, 150, 50, 0, 0, {1}},
        {11, 1, 1, 500, 0, 0, 0, {}},    {12, 2, 1, 500, 500, 2000, 0, {3}},   {8, 1, 1, 50, 0, 1001, 0, {3}},
        {8, 1, 2, 50, 50, 1001, 10, {}}, {8, 2, 1, 150, 50, 10, 1001, {1, 3}}, {7, 1, 2, 50, 200, 0, 1500, {2, 3}},
    };
    for (const Case& c : cases) {
        DesignToolsState& d = designTools();
        d.FitResults(c.m, 2) = c.minima;
        d.FitResults(c.m, 3) = c.shown;
        d.FitResults(c.m, 6) = c.t1;
        d.FitResults(c.m, 12) = c.t1b;
        d.FitResults(c.m, 8) = c.tl;
        d.FitResults(c.m, 14) = c.tlb;
        EXPECT_EQ(FitWarnings(c.m, 100.0), c.warnings) << c.m << " " << c.minima << " " << c.shown;
    }
}

} // namespace
} // namespace corvane
