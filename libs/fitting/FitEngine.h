#pragma once
// The model-fitting library's engine: its static state and every routine behind the seven entry points.
// The shared library owns one instance; tests may make their own.
#include "CroutSolver.h"
#include "FitState.h"

#include <array>
#include <memory>
#include <vector>

namespace corvane::fitting {

// Parameters of one response track (slot 2 is the natural period and slot 3 the damping ratio for the
// underdamped forms).
struct FormParams {
    double K = 0, T1 = 0, T2 = 0, TL = 0;
};

// Perturbed-track values a gain-search evaluation leaves behind. The search only needs the response track, so
// it integrates that one alone; the perturbed tracks it would have integrated too are remembered here and
// integrated only when something reads them before they are written again (a later evaluation that meets
// the response cap reads the tracks beyond the cap as the last evaluation left them).
struct OwedTrack {
    bool active = false;
    int code = 0;
    FormParams q;     // the track's parameters (the slot of the track raised by its perturbation step)
    int subSteps = 0; // sub-steps and their length, fixed over the evaluation
    double stepSize = 0;
    int from = 0, last = 0; // elements from + 1 .. last hold older values than the evaluation left
};

// State of the response routines: the undelayed responses to the parameter set (track 0) and to the set with
// slot s raised by its perturbation step (track s), and the per-track memories of the second-order forms.
struct ResponseState {
    std::array<Column, 5> Tracks{Column{"Track0"}, Column{"Track1"}, Column{"Track2"}, Column{"Track3"},
                                 Column{"Track4"}};
    std::array<double, 5> PreviousValue{}; // the track one integration sub-step back
    Vec<1, 4> PerturbSteps{"PerturbSteps"};
    Vec<1, 5> Derivs{"Derivs"};      // derivatives of the last response, by slot
    std::array<OwedTrack, 5> Owed{}; // by track (0 is never owed)
    bool AnyOwed = false;
    long CappedSamples = 0;        // samples whose response was held at the cap, ever
    long CurvaturePasses = 0;      // curvature passes begun, ever
    bool LastPassComplete = false; // the last curvature pass reached the last sample
    Column Settle{"Settle"};       // a perturbed track integrated again to settle what is owed
};

// State of the Levenberg-Marquardt step.
struct StepState {
    ParamTableT TrialTable{"TrialTable"};
    Vector6 StepVector{"StepVector"};
    double BestChiSq = 0;
    // Memory of the convergence test: chi-square and slots 1..5.
    double PrevChiSq = 0, PrevK = 0, PrevT1 = 0, PrevX = 0, PrevL = 0, PrevD = 0;
    CroutScratch Solver;
};

// One evaluation of a gain search, as far as it leaves anything behind: its parameters and the highest
// element of the perturbed tracks it would have integrated.
struct SearchEvaluation {
    FormParams q;
    int last = 0;
};

// A gain search already run on the present data: what it depends on, its result, and its evaluations in
// order. The searches of the initial guesses repeat with the same inputs (the ranking of the starting time
// constants, then the chosen start, then fit 2's start); the repeats take the result from here.
struct SearchRecord {
    int code = 0, subSteps = 0;
    double stepSize = 0;
    double column[4] = {}; // slots 2..5 of the code's column (slot 1 is the searched gain)
    double bracket[3] = {};
    double result = 0;
    std::vector<SearchEvaluation> evaluations;
};

// A preliminary fit to convergence already run on the present data, for the fits the initial guesses repeat
// with the same start: what it depends on, the values of its first convergence test (the only step that reads
// what an earlier fit left, the previous values it compares with), and everything it leaves behind. Only fits
// whose evaluations all ran to the last sample and never met the response cap are kept: their response tracks
// are wholly their last evaluation's.
struct FitRecord {
    int code = 0, fitCount = 0, paramSlots = 0;
    int fitList[6] = {};
    double column[6] = {};
    double convTol = 0;
    bool tested = false;      // a convergence test ran
    double firstTest[6] = {}; // chi-square, K, T1, X, L, D of the first test
    bool firstOutcome = false;
    // Left behind.
    double columnOut[6] = {}, trialOut[6] = {};
    int fitListOut[6] = {};
    double chiSq = 0, lambda = 0;
    Matrix6 alpha{"Alpha"}, covar{"Covar"};
    Vector6 beta{"Beta"}, stepVector{"StepVector"};
    double bestChiSq = 0;
    double prev[6] = {};
    CroutScratch solver;
    int subSteps = 0;
    double stepSize = 0;
    std::vector<double> tracks; // tracks 0..used, elements 1..N + 1 each
    std::array<double, 5> previousValue{};
    double perturbSteps[4] = {};
    double derivs[5] = {};
};

inline constexpr int kMaxLanes = 24;   // parameter sets integrated side by side by the gain searches
inline constexpr int kMaxSideFits = 4; // preliminary fits run side by side

// The curvature pass a Levenberg-Marquardt step asks for next: none, the restart's at the starting set (into
// Alpha and Beta), or the trial's (into Covar and StepVector).
enum class Pass { None, Start, Trial };

// A fit to convergence in progress: FitToConvergence's loop, step by step, around the passes it asks for.
struct ConvergenceRun {
    int count = 1;
    bool done = false;
    bool failed = false;   // a step failed (FitFailed): the fit stops
    bool stepOpen = false; // a step has begun and not yet been tested
    double c = 0;          // the loop's chi-square
    double old = 0;        // Lambda before the open step
    Pass need = Pass::None;
    bool tested = false, firstOutcome = false;
    double firstTest[6] = {}; // chi-square, K, T1, X, L, D of the first convergence test
};

// Values the initial-guess search keeps from fit 1 for fit 2, and the model settings it switches back to.
struct GuessState {
    double TStart1 = 0, TStart2 = 0;
    double K0 = 0, T0 = 0;
    double Kf = 0, Tf = 0, TDf = 0;
    int SavedCode = 0, SavedFamily = 0, SavedParamCount = 0, SavedSlots = 0;
    std::vector<SearchRecord> Searches; // gain searches run on the present data
    std::vector<FitRecord> Fits;        // preliminary fits run on the present data
    // Track stores of records let go, kept for the next records: a fresh store of a 5000-row fit is faulted in
    // page by page, which costs more than the fit's copy into it.
    std::vector<std::vector<double>> SpareTracks;
};

// Scratch columns of the resampling and of the model curves (allocated once with the engine).
struct Scratch {
    Column OrigTimes{"OrigTimes"};
    Column ResampledCO{"ResampledCO"};
    Column ResampledPV{"ResampledPV"};
    Column ResampledT{"ResampledT"};
    std::array<Vec<1, kDataRows>, 2> Curves{Vec<1, kDataRows>{"Curve1"}, Vec<1, kDataRows>{"Curve2"}};
    std::vector<Column> Lanes = std::vector<Column>(kMaxLanes, Column{"Lane"});
};

class FitEngine {
  public:
    // The entry points (arguments as the library receives them).
    void SETKMOD(const double* Code);
    void SETDATA(const double* Data, const double* N, const double* TMin, const double* TMax, const double* COMin,
                 const double* COMax, const double* PVMin, const double* PVMax);
    void INITZAR(const double* Fit);
    void INITGUE(double* FitParams, double* Out, const double* Flag);
    void FITTING(double* FitParams, double* Status, const double* Iteration, double* Done);
    void FINADEFI(double* FitParams, double* Out4, double* A, double* B);
    void PLOTDATA(double* Data, double* FitParams);

    // Data loaded and a model form chosen: the fitting entry points have something to work on.
    bool ready() const { return st.DataValid && validCode(st.ModelCode); }
    // ... and a fit started by INITZAR.
    bool fitReady() const { return ready() && st.FitNumber != 0; }

    // --- model forms and responses ---
    // Sets SubSteps and StepSize for sample i from the table's time constants; false when the sample's step
    // length is not a positive finite number (the sample cannot be integrated).
    bool ApplySubStepRule(int i, const ParamTableT& P);
    // Response at sample i for the table's column ModelCode, with the derivatives by slot in resp.Derivs.
    double ModelResponse(int i, const ParamTableT& P);
    // Its parts: the first elements of the tracks (true at sample 1, whose response is the initial PV), and
    // the response and derivatives read from the tracks once they reach element i + 1.
    bool firstElements(int i);
    double readResponse(int i, const ParamTableT& P);
    // Tracks 1..used now hold the present evaluation's values up to element last.
    void tracksWritten(int used, int last);
    // Sum of squared errors of ParamTable at ModelCode with the SubSteps and StepSize the caller set.
    double ModelErrorSum();
    // The responses of the table's column ModelCode at samples 1..DataCount in turn, each as ApplySubStepRule and
    // ModelResponse give it, into curve (element k at curve[k - 1]) and, as the squares of PV minus the
    // response, added to sumSq (either may be null); false where the sub-step rule refuses a sample (the
    // samples before it are written).
    bool ResponsesInTurn(const ParamTableT& P, double* curve, double* sumSq);

    // --- Levenberg-Marquardt ---
    void LevenbergMarquardtStep(double& chisq);
    // The step in its parts around the curvature passes it asks for: a restart's pass at the starting set,
    // then the trial's pass. Each part returns the pass it needs next.
    Pass beginStep(double& chisq);
    Pass startTaken(bool complete, double start, double& chisq);
    Pass trialStep(double& chisq);
    void trialTaken(bool complete, double trial, double& chisq);
    // Curvature, gradient and objective over all samples; false when a sample could not be integrated or the
    // response is not a number (the pass stops there).
    bool BuildCurvature(const ParamTableT& table, Matrix6& M, Vector6& g, double& chisq);
    bool TestConvergence(double chisq);
    // The convergence test of the values v (chi-square, K, T1, X, L, D) against the previous ones.
    bool convergedAgainst(const double* v, const double* prev) const;
    void FitToConvergence();
    // FitToConvergence's loop in its parts: a run begins, continues until it needs a pass (true) or has ended
    // (false), and takes the pass it asked for.
    void beginRun(ConvergenceRun& r);
    bool continueRun(ConvergenceRun& r);
    void takePass(ConvergenceRun& r, bool complete, double value);
    // Runs the fits to convergence of the present code from each of the parameter columns (slots 1..6) side by
    // side, their passes integrated together, and keeps those that can be replayed as FitToConvergence's
    // records; the state that FitToConvergence would change is left as it was.
    void fitSideBySide(int count, const double (*columns)[6]);
    bool sideBySide = true; // preliminary fits may run side by side (off: each runs when it is asked for)

    // --- initial guesses ---
    void GoldenGainSearch();
    // Runs the gain searches of the present code and settings for each first time constant in T1s side by
    // side (at most three) and keeps their records for GoldenGainSearch.
    void RunGainSearches(int count, const double* T1s);
    void RankTimeStarts(double& TStart1, double& TStart2);
    double ChooseSecondOrderSpan(double K0, double T0, double s1, double s2);
    void spanTrialsSideBySide(double K0, double T0);
    void FitLeadTrials(double Kf, double Tf);
    void CopyParamsOut(double* FitParams) const;

    // --- final conversion and curves ---
    void CompareFits(double* FitParams);
    bool ComputeModelCurve(int N0);
    void InterpolateBack();

    FitState st;
    ResponseState resp;
    StepState lm;
    GuessState guess;
    Scratch scratch;

  private:
    void setCodeSettings(int code);
    void buildFitList(int code);
    void switchTo(int code);
    void saveSettings();
    void switchBack();
    bool arrangeFitList();
    bool startUsable(const ParamTableT& P) const;
    void startFailed();
    void prepareData(bool normalise);
    void resample(int N);
    void computedGuesses();
    void integratingPreFit(int aux);
    void firstOrderDeadTimePreFit();
    void setBracket(double lower, double interior, double upper);
    void familyStep(int i, const ParamTableT& P);
    void errorSums(int lanes, const FormParams* q, double* sums, int* lasts);
    void evaluated(const FormParams& q, int last);
    SearchRecord searchKey() const;
    const SearchRecord* findSearch(const SearchRecord& key) const;
    void dataChanging();
    FitRecord fitKey() const;
    bool replayFit(const FitRecord& key);
    void recordFit(FitRecord key, bool tested, const double* firstTest, bool firstOutcome);
    void saveRegisters(FitRecord& r) const;
    void loadRegisters(const FitRecord& r);
    void finishStep(ConvergenceRun& r);
    void forgetFits();
    void owe(int track, const FormParams& q, int last);
    void settleTrack(int track);
    void settleOwedTracks();
    void convertToEngineering(double* FitParams, int base) const;
};

} // namespace corvane::fitting
