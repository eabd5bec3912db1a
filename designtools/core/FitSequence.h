#pragma once
// The sequence of a least-squares fit in the design tools, apart from the window: two passes from the two
// initial guesses the fitting library computes (or one pass from the user's guesses for a refit), FITTING
// steps made from the window's timer ticks, each pass ended by convergence, by its 10001st step or (second
// pass only) by a singular step, then the conversion and storage of the result.
//
// A tick makes one FITTING call and then further calls while less than `budget` has passed since the tick
// began, each call handled exactly as one tick of one call would be. A pass end stops the tick (the next pass
// makes its first call on the next tick), and so does the end of the fit. The window's steps (progress display,
// end of fit, the timer switch) are callbacks; the progress display runs once per tick, after its last call and
// before that call's pass end is handled.
//
// The initial guesses (INITGUE) of a pass may run in the background: start() and the tick that ends pass 1 then
// return at once, and each tick until the guesses are in makes no call. Nothing else reaches the library
// meanwhile: the guesses work on a copy of FitParams, taken in by the first tick that finds them done (or by a
// stop, which waits for them). The library sees the same calls in the same order either way.
#include "CorvToolsApi.h"

#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace corvane {

class FitSequence {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Calls per pass at the most: the pass ends after the call with iteration number kMaxCalls.
    static constexpr int kMaxCalls = 10001;

    struct Steps {
        // ShowFitProgress: the count, the running objective and the pass caption.
        std::function<void()> showProgress;
        // FinishFit: the window's end of a fit (conversion and storage through conclude(), display, plot).
        std::function<void()> finishFit;
        // ZarPlot.RefitChoice: 1 while the fit is a single-pass refit from GuessParams.
        std::function<int()> refitChoice;
        // Switches the fit's timer off (the tick decides after the end of a fit, which may have started a refit).
        std::function<void()> stopTimer;
        // The guesses of a pass are in (background guesses only; may be empty).
        std::function<void()> guessesDone;
    };

    FitSequence(Steps steps, Clock clock, std::chrono::nanoseconds budget, bool backgroundGuesses = false);
    FitSequence(FitSequence&&) = default;
    FitSequence& operator=(FitSequence&&) = default;
    ~FitSequence();

    // Starts background work on a thread of its own; throws std::system_error when no thread can be started.
    using ThreadStart = std::function<std::future<void>(std::function<void()>)>;
    // The starter of the guesses' threads (tests fail it on purpose); null restores the standard one.
    static void setThreadStart(ThreadStart start);

    // The start after the checks: pass 1, INITZAR, the initial guesses. When the guesses' thread cannot be
    // started, the failure (std::system_error) goes to the caller and FitParams and FitResults are as they were.
    void start();
    // INITGUE for a pass (1 or 2): counts restart; pass 1 clears FitParams and the current model's stored fit;
    // a refit starts from GuessParams. Pass 2's guesses are made at once when no thread can be started for them.
    void ComputeInitialGuesses(double pass);
    // One tick of the timer.
    void tick();
    // The stop command: the fit so far, as one that did not finish, showing fit 1.
    void stop();

    double FitPass = 1.0;
    int IterationCount = 0;
    // FITTING calls made by the last tick.
    int lastTickCalls() const { return lastTickCalls_; }
    // Background guesses of a pass have been started and not yet taken in.
    bool guessing() const { return guesses_ != nullptr; }
    // Waits for background guesses, if any, and takes their FitParams in.
    void waitForGuesses();

  private:
    // INITGUE's arguments, owned by the background work until it has returned.
    struct Guesses {
        std::array<double, 15> params{};
        double flag = 0.0;
    };

    Steps steps_;
    Clock clock_;
    std::chrono::nanoseconds budget_;
    bool background_ = false;
    int lastTickCalls_ = 0;
    static std::future<void> startThread(std::function<void()> work);

    std::shared_ptr<Guesses> guesses_;
    std::future<void> worker_;
};

// What the end of a fit finds: the library's normalised sample times (A, B) and time range, and the warnings
// on the stored fit.
struct FitConclusion {
    double RefitT1 = 0.0;
    double RefitT2 = 0.0;
    double RefitTMin = 0.0;
    double RefitTMax = 0.0;
    // 1: a time constant beyond the data (fit 1 or two minima), 2: the same for fit 2, 3: a lead time beyond
    // ten times the data; in this order.
    std::vector<int> warnings;
    // The fit gave a value that is not finite: the model was left unfitted.
    bool notFinite = false;
};

// FINADEFI on FitParams, FitParams into the FitResults row of ModelOrder, BestFit, and the warnings. A fit with a
// value that is not finite leaves the model unfitted (FitResults entry 1 at -1) and says so in notFinite.
FitConclusion ConcludeFit();

// The warnings on the stored fit of model m (the rules of ConcludeFit), given the largest time stamp.
std::vector<int> FitWarnings(int m, double dataTMax);

} // namespace corvane
