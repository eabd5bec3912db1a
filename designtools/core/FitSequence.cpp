/*
 * Drives a least-squares fit through the library in small slices and stores the outcome in the
 * shared design tools state. Row 1 of FitParams is the working vector: the guesses fill it, the
 * FITTING calls in tick() are handed it again and again, and ConcludeFit passes it to FINADEFI
 * before copying it into the FitResults row of the current model, which FitWarnings then reads.
 * start() must come before the first tick, since it sets the pass, tells the library and makes the
 * first guesses. While guesses run on a worker, FitParams is not to be relied on until
 * waitForGuesses has copied them back.
 */
#include "FitSequence.h"

#include "Convert.h"
#include "ProgramState.h"

#include <cmath>
#include <system_error>

namespace corvane {

FitSequence::FitSequence(Steps steps, Clock clock, std::chrono::nanoseconds budget, bool backgroundGuesses)
    : steps_(std::move(steps)), clock_(std::move(clock)), budget_(budget), background_(backgroundGuesses) {}

FitSequence::~FitSequence() {
    // The future is valid only between a start of background work and the get() in waitForGuesses,
    // and wait() may not be called on one that is not.
    if (worker_.valid())
        worker_.wait();
}

namespace {
FitSequence::ThreadStart& threadStart() {
    static FitSequence::ThreadStart start;
    return start;
}
} // namespace

void FitSequence::setThreadStart(ThreadStart start) { threadStart() = std::move(start); }

std::future<void> FitSequence::startThread(std::function<void()> work) {
    if (threadStart())
        return threadStart()(std::move(work));
    // The async policy forces a real thread. With a deferred one, the zero wait in tick() would
    // never report ready and the fit would stand still.
    return std::async(std::launch::async, std::move(work));
}

void FitSequence::start() {
    DesignToolsState& d = designTools();
    // A start whose guesses cannot be started leaves the parameters and the stored fits as they were.
    const auto keptParams = d.FitParams;
    const auto keptResults = d.FitResults;
    FitPass = 1.0;
    corvTools().INITZAR(&FitPass);
    try {
        ComputeInitialGuesses(FitPass);
    } catch (...) {
        d.FitParams = keptParams;
        d.FitResults = keptResults;
        throw;
    }
}

void FitSequence::ComputeInitialGuesses(double pass) {
    DesignToolsState& d = designTools();
    IterationCount = 0;
    // Pass 2 skips this clearing, so unless it is a refit INITGUE receives the parameters as pass
    // 1 left them.
    if (!(pass > 1.0)) {
        for (int e = 1; e <= 15; ++e)
            d.FitParams(1, e) = 0.0;
        const int m = d.ModelOrder;
        if (m >= 1 && m <= d.FitResults.rows) {
            for (int e = 1; e <= 15; ++e)
                d.FitResults(m, e) = 0.0;
            d.FitResults(m, 1) = -1.0;
        }
    }
    double flag = 0.0;
    if (steps_.refitChoice() == 1) {
        for (int e = 1; e <= 15; ++e)
            d.FitParams(1, e) = d.GuessParams(1, e);
        flag = 1.0;
    }
    // The flag tells INITGUE whether FitParams already holds the user's guesses (1) or not (0).
    const auto guessHere = [&d, &flag] {
        double scratch = 0.0;
        std::array<double, 15> ignored{};
        corvTools().INITGUE(d.FitParams.data(), &scratch, ignored.data(), &flag);
    };
    if (!background_) {
        guessHere();
        return;
    }
    // Work from an earlier start may still be inside the library, and two INITGUE calls must not
    // overlap.
    if (worker_.valid())
        worker_.wait();
    // Shared between the worker and this object, so the arrays INITGUE writes to live as long as
    // either needs them.
    auto job = std::make_shared<Guesses>();
    for (int e = 1; e <= 15; ++e)
        job->params[static_cast<std::size_t>(e - 1)] = d.FitParams(1, e);
    job->flag = flag;
    const CorvToolsApi api = corvTools();
    try {
        worker_ = startThread([job, api] {
            double scratch = 0.0;
            std::array<double, 15> ignored{};
            api.INITGUE(job->params.data(), &scratch, ignored.data(), &job->flag);
        });
    } catch (const std::system_error&) {
        // No thread for the guesses. The first pass's start fails with it; the second pass's guesses are made
        // here instead, so a fit under way goes on.
        if (!(pass > 1.0))
            throw;
        guessHere();
        return;
    }
    // Recorded once the work runs: a job that never started is never waited for.
    guesses_ = job;
}

void FitSequence::waitForGuesses() {
    if (!guesses_)
        return;
    // get() rethrows whatever the worker threw and leaves the future invalid, so it can be called
    // once per job.
    worker_.get();
    DesignToolsState& d = designTools();
    for (int e = 1; e <= 15; ++e)
        d.FitParams(1, e) = guesses_->params[static_cast<std::size_t>(e - 1)];
    // Cleared before the callback, so guessing() is already false when guessesDone runs.
    guesses_.reset();
    if (steps_.guessesDone)
        steps_.guessesDone();
}

void FitSequence::tick() {
    DesignToolsState& d = designTools();
    const auto began = clock_();
    enum class End { None, Singular, Pass } end = End::None;
    lastTickCalls_ = 0;
    if (guesses_) {
        if (worker_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        waitForGuesses();
    }
    for (;;) {
        ++IterationCount;
        double status = 0.0, iteration = IterationCount, done = 0.0;
        corvTools().FITTING(d.FitParams.data(), &status, &iteration, &done);
        ++lastTickCalls_;
        // Tested before the normal end: a second-pass call that reports both done and a positive
        // status counts as singular. In pass 1 done is ignored.
        if (FitPass == 2.0 && done == 1.0)
            end = End::Singular;
        else if (status > 0.0 || IterationCount >= kMaxCalls)
            end = End::Pass;
        // The clock is read after the call, so even a zero budget makes one call. With a budget of
        // 20 ms and calls of 8 ms, a tick makes three, ending at 24 ms.
        if (end != End::None || clock_() - began >= budget_)
            break;
    }
    steps_.showProgress();
    switch (end) {
    case End::None:
        return;
    case End::Singular:
        // Entry 1 stays 0: the fit counts as one that did not finish.
        steps_.finishFit();
        if (steps_.refitChoice() == 0)
            steps_.stopTimer();
        return;
    case End::Pass:
        // A refit ends here while FitPass is still 1, as it has no second pass.
        if (FitPass == 2.0 || steps_.refitChoice() == 1) {
            d.FitParams(1, 1) = 1.0;
            steps_.finishFit();
            if (steps_.refitChoice() == 0)
                steps_.stopTimer();
            return;
        }
        // The second pass makes its first step on the next tick.
        FitPass = 2.0;
        corvTools().INITZAR(&FitPass);
        IterationCount = 0;
        ComputeInitialGuesses(FitPass);
        return;
    }
}

void FitSequence::stop() {
    // Must come first: guesses taken in later would overwrite the entries set below.
    waitForGuesses();
    DesignToolsState& d = designTools();
    d.FitParams(1, 1) = 0.0;
    d.FitParams(1, 2) = 1.0;
    d.FitParams(1, 3) = 1.0;
    steps_.finishFit();
}

FitConclusion ConcludeFit() {
    DesignToolsState& d = designTools();
    FitConclusion out;
    // Out4: the second and first normalised sample time, then the library's TMax and TMin.
    std::array<double, 5> out4{};
    double a = 0.0, b = 0.0;
    corvTools().FINADEFI(d.FitParams.data(), out4.data(), &a, &b);
    out.RefitT1 = a;
    out.RefitT2 = b;
    out.RefitTMax = out4[2];
    out.RefitTMin = out4[3];
    const int m = d.ModelOrder;
    if (m < 1 || m > d.FitResults.rows)
        return out;
    // A result that is not finite is no fit: the model stays unfitted, so nothing of it is shown, tuned or
    // offered for Implement.
    bool finite = true;
    for (int e = 1; e <= 15; ++e)
        finite = finite && std::isfinite(d.FitParams(1, e));
    if (!finite) {
        for (int e = 1; e <= 15; ++e)
            d.FitResults(m, e) = 0.0;
        d.FitResults(m, 1) = -1.0;
        d.BestFit(m) = 0;
        out.notFinite = true;
        return out;
    }
    for (int e = 1; e <= 15; ++e)
        d.FitResults(m, e) = d.FitParams(1, e);
    d.BestFit(m) = RoundHalfEven<short>(d.FitParams(1, 3)).value_or(0);
    // Comes after the copy above, because FitWarnings reads the stored row and not FitParams.
    out.warnings = FitWarnings(m, d.DataTMax);
    return out;
}

std::vector<int> FitWarnings(int m, double dataTMax) {
    const DesignToolsState& d = designTools();
    std::vector<int> out;
    if (m < 1 || m > d.FitResults.rows)
        return out;
    const auto r = [&](int e) { return d.FitResults(m, e); };
    const bool twoMinima = r(2) == 2.0;
    const bool firstShown = r(3) < 2.0;
    // Time constants, not for the integrating codes.
    if (!(m >= 11 && m <= 14)) {
        if (twoMinima) {
            if (r(6) > dataTMax || r(12) > dataTMax)
                out.push_back(1);
        } else if (firstShown) {
            if (r(6) > dataTMax)
                out.push_back(1);
        } else if (r(12) > dataTMax) {
            out.push_back(2);
        }
    }
    const double limit = 10.0 * dataTMax;
    // With dataTMax 50 the limit is 500. If fit 1 is shown, entry 6 at 60 and entry 8 at 600 give
    // warnings 1 and 3; for models 11 to 14 the same values give only 3.
    if (twoMinima ? (r(8) > limit || r(14) > limit) : firstShown ? r(8) > limit : r(14) > limit)
        out.push_back(3);
    return out;
}

} // namespace corvane
