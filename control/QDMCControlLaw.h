#pragma once
// The dynamic matrix controller (DMC): one controller per program run, serving loop 1 of the open window with one
// or two controller outputs (CO) and as many controlled variables (PV).
//
// - Settings travel with a loop's controller record (columns 6 and 7, cell (9,4)): SaveDMCState, LoadDMCState.
// - InitializeDMC builds the model: a unit step of each CO through the transfer-function stepper gives the
//   step-response coefficients S, which form the dynamic matrix A; with the diagonal output weights W and move
//   suppressions Lambda it forms H = A'WA + Lambda, its inverse and the unconstrained gain K = H^-1 A'W.
// - CalcDMCMove runs once per control sample after the window has fed the histories: free response, future set
//   point, the moves (K times the prediction error, or a quadratic program with limits on the moves, the COs and
//   the predicted PVs, relaxing whole sets of limits by priority when it fails), and the new COs in
//   DMCUHistory(i, 1).
//
// The counts DMCNumU/Y/D, DMCConstraintsOn and the four histories are shared globals (ControllersState); everything
// else is this module's state, alive for the whole run. Qt-free: what the windows show (a message, the constraint
// indicator) reaches them through the reporter and indicator functions they install.
#include "Controller.h"
#include "ControllerRecords.h"
#include "Convert.h"

#include <Eigen/Core>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace corvane::QDMCControlLaw {

// ---- Sizes of the controller ----
inline constexpr int kMaxCO = 2;
inline constexpr int kMaxPV = 2;
inline constexpr int kMaxModelHorizon = 1000;                               // N and P
inline constexpr int kMaxControlHorizon = 100;                              // M
inline constexpr int kMaxCoefficients = 1000;                               // L = max(N, P)
inline constexpr int kMaxMoves = kMaxCO * kMaxControlHorizon;               // n = NumU M <= 200
inline constexpr int kMaxPredictions = kMaxPV * kMaxModelHorizon;           // q = NumY P <= 2000
inline constexpr int kConstraintRows = 4 * kMaxMoves + 2 * kMaxPredictions; // 4800
// The step test keeps 1000 past inputs per CO and reads entry d + 3 for a dead time of d integration steps.
inline constexpr int kMaxDeadTimeSteps = 997;
// Largest step test: stepper calls over every channel.
inline constexpr double kMaxStepperCalls = 2.0e7;
// The program passes this many tries to the quadratic program before it falls back to the unconstrained moves.
inline constexpr int kMaxSolves = 5;

// Outcome of a load or an initialisation, for the caller to report.
enum class DMCStatus {
    Unchanged,          // no rebuild was asked for: the model in force stays
    Ready,              // the model was built
    Singular,           // built, but A'WA + Lambda is singular: the gain is 0 and QPDMC1 was not set up
    NoSampleTime,       // refused: the DMC sample time is 0 or less (or not a number)
    NoIntegrationStep,  // refused: the integration step is 0 or less (or not a number)
    UnknownProcessKind, // refused: element 0 of ProcessState names no process kind of the model table
    DeadTimeTooLong,    // refused: a dead time needs more integration steps than the step test keeps
    StepTestTooLong,    // refused: the step test would need more than kMaxStepperCalls stepper calls
    ModelNotFinite,     // refused: the coefficients or H came out beyond the range of a Double
};
// The text the windows show for a status; empty for Unchanged and Ready.
const char* StatusMessage(DMCStatus status);

// The settings loaded from the record (one set for the whole program).
struct Settings {
    double DMCSampleTime = 0.0;     // T
    double DMCStep = 0.0;           // integration step of the model simulation, lowered to T by InitializeDMC
    short DMCModelHorizon = 0;      // N
    short DMCPredictionHorizon = 0; // P
    short DMCControlHorizon = 0;    // M
    std::array<double, kMaxCO> DMCMoveSuppression{}; // lambda per CO
    std::array<double, kMaxPV> DMCOutputWeight{};    // gamma per PV
    std::array<double, kMaxCO> DMCMoveMax{}, DMCMoveMin{}, DMCCOMax{}, DMCCOMin{};
    std::array<double, kMaxPV> DMCPVMax{}, DMCPVMin{};
    // Priorities (1 = highest) of the move, CO and PV limits of loop 1, then of loop 2.
    std::array<double, 6> DMCPriority{};
};

// What the last successful InitializeDMC built; CalcDMCMove works with these sizes whatever a later load wrote.
struct Model {
    bool built = false;
    int NumU = 0, NumY = 0;   // counts
    int N = 0, P = 0, M = 0;  // horizons
    int DMCModelLength = 0;   // L = max(N, P)
    double T = 0.0, Dt = 0.0; // sample time and integration step of the step test
    int samplesPerStep = 0;   // integration steps per sample, rnd(T / Dt)
    int kind = 0;             // process kind of the model table entries
    // Channel (CO i, PV j) integrates (integrator flag not 0), at [i - 1][j - 1].
    std::array<std::array<bool, kMaxPV>, kMaxCO> integrating{};
    // S(i, j, k) at [((i - 1) kMaxPV + (j - 1)) kMaxCoefficients + k - 1]; entries beyond L are 0.
    std::vector<double> DMCStepCoefficients = std::vector<double>(kMaxCO * kMaxPV * kMaxCoefficients, 0.0);
    Eigen::MatrixXd DMCDynamicMatrix;     // A, q x n
    Eigen::MatrixXd DMCHessian;           // H in the top-left n x n block of a 200 x 200 matrix, zeros elsewhere
    Eigen::MatrixXd DMCGainMatrix;        // K = H^-1 A'W, n x q
    Eigen::MatrixXd DMCWeightedTranspose; // A'W, n x q

    int n() const { return NumU * M; }
    int q() const { return NumY * P; }
    double S(int i, int j, int k) const {
        return DMCStepCoefficients[static_cast<std::size_t>(((i - 1) * kMaxPV + (j - 1)) * kMaxCoefficients + k - 1)];
    }
    // S(i, j, 1 .. kMaxCoefficients) in a row.
    const double* coefficients(int i, int j) const {
        return DMCStepCoefficients.data() +
               static_cast<std::ptrdiff_t>(((i - 1) * kMaxPV + (j - 1)) * kMaxCoefficients);
    }
    double& S(int i, int j, int k) {
        return DMCStepCoefficients[static_cast<std::size_t>(((i - 1) * kMaxPV + (j - 1)) * kMaxCoefficients + k - 1)];
    }
};

// The move's working data.
struct MoveData {
    Record<kMaxCO, kMaxModelHorizon> DMCPastMoves{"DMCPastMoves"}; // (i, l): move of CO i applied l samples ago
    std::array<double, kMaxCO> DMCLastMove{};
    Eigen::VectorXd DMCFreeResponse = Eigen::VectorXd::Zero(kMaxPredictions);    // F
    Eigen::VectorXd DMCFutureSetPoint = Eigen::VectorXd::Zero(kMaxPredictions);  // R
    Eigen::VectorXd DMCPredictionError = Eigen::VectorXd::Zero(kMaxPredictions); // E = R - F
    Eigen::VectorXd DMCMoves = Eigen::VectorXd::Zero(kMaxMoves);                 // Delta
    Eigen::VectorXd freeResponseSums = Eigen::VectorXd::Zero(kMaxModelHorizon);  // work: one CO's part of F
    // Constraint-set switches: 1.0 enforced, 0 relaxed (move and CO limits per CO, PV limits per PV).
    std::array<double, kMaxCO> DMCMoveLimitsOn{}, DMCCOLimitsOn{};
    std::array<double, kMaxPV> DMCPVLimitsOn{};
    // The quadratic program Q Delta >= b on the model's moves: (4n + 2q) x n and 4n + 2q, made when a design is
    // applied (InitializeDMC), so that no control sample makes it.
    Eigen::MatrixXd DMCConstraintMatrix;
    Eigen::VectorXd DMCConstraintBounds;
    Eigen::VectorXd DMCGradient = Eigen::VectorXd::Zero(kMaxMoves);
    // Rows and columns of Q that may hold non-zero values (cleared before every fill of the matrix).
    int dirtyRows = 0, dirtyCols = 0;
    // Leading entries of F, R and E, and of b, that may hold non-zero values (the rest are 0): the clears of every
    // move and fill need not go further.
    int predictionRowsUsed = kMaxPredictions, boundRowsUsed = 0;
    // Q holds the fill for the present design and these sets in force (a new design clears matrixKept).
    bool matrixKept = false;
    std::array<double, kMaxCO> keptMoveLimitsOn{}, keptCOLimitsOn{};
    std::array<double, kMaxPV> keptPVLimitsOn{};
    // Solver outputs.
    double DIAG = 0.0, NACT = 0.0, IERCD = 0.0;
    std::array<double, 200> IACT{}, ALAMDA{};
    int solves = 0; // solver calls of the last constrained move
    // Set-point prediction memory per PV: the signal seen at the last move, and whether a move has seen one since
    // the DMC last loaded (before that nothing is remembered, so nothing has changed).
    std::array<double, kMaxPV> DMCSetPointTime{}, DMCSetPointValue{};
    std::array<short, kMaxPV> DMCSignalMode{};
    std::array<double, kMaxPV> DMCSignalMean{}, DMCSignalAmplitude{}, DMCSignalPeriod{}, DMCSignalRate{},
        DMCSignalFinal{};
    std::array<bool, kMaxPV> DMCSignalSeen{};
    short ConstraintPicture = 0; // the indicator's last picture id (0 before the first)
};

struct State {
    Settings settings;
    Model model;
    MoveData move;
    DMCStatus lastStatus = DMCStatus::Unchanged;
    int StepResponseSubSteps = 0; // sub-steps of the step test per integration step, while it runs
};

// The module's state (tests and displays read it).
State& state();
// Everything back to zero, as at program start.
void resetModuleState();

// ---- Records ----
// Writes the settings into the record's DMC cells; nothing else changes.
void SaveDMCState(ControllerArray& MyController1Array);
// Loads the settings, fills the histories with the present values and, for a DMC record after Done, rebuilds the
// model. Horizons are clamped to the storage (N, P 0..1000, M 0..100); a cell that is not a number keeps the
// previous value.
DMCStatus LoadDMCState(ControllerArray& MyController1Array);

// ---- Model ----
// Builds the model from DMCParam and the settings. A model that cannot be built is refused before anything
// changes (the previous model stays); a singular H leaves the new model with a zero gain.
DMCStatus InitializeDMC();
// Sub-steps of the step test for one integration step Dt: x := Dt, times 10 until it is at least 1, then
// rnd(50 x) + 1. 0 when Dt is not positive or the count is beyond an int.
int SubStepsFor(double Dt);
// Gauss-Jordan inversion in place with complete pivoting of the n x n block of `a`. False (a then undefined) when
// a pivot is exactly 0.
bool InvertMatrix(Eigen::Ref<Eigen::MatrixXd> a);

// ---- Move ----
void CalcDMCMove();
void PredictSetPoint();
void SolveConstrainedMove();
void ShowConstraintState();
// Picture of the constraint indicator for the switches of CO 1 and PV 1: 3800 all enforced ... 3807 all relaxed.
short ConstraintPictureId();

// ---- Histories ----
enum class DMCFeed {
    OneLoop,        // loop 1 of a single-loop window: PV, SP, D and CO of loop 1
    CascadePrimary, // the cascade reactor: the outer loop drives the secondary set point (element 35)
    TwoLoop,        // the two-loop windows: row 2 from loop 2 as well
};
// One control sample's feed while loop 1 runs DMC: every history one sample older in its rows in use, then the
// present values at age 1.
void FeedDMCHistories(DMCFeed feed);

// ---- Seams ----
// The quadratic-programming entry (QPDMC1 of CorvDMC by default); tests pass a stand-in.
using QPSolver = void (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*, double*, double*, double*, double*);
QPSolver setQPSolver(QPSolver solver);
// Called with every status of a load that is neither Unchanged nor Ready (the windows show StatusMessage).
void setStatusReporter(std::function<void(DMCStatus)> reporter);
// Called with the picture id each time the move shows the constraint state (the running window shows it).
void setConstraintIndicator(std::function<void(short pictureId)> indicator);

// The controller's hooks for type 5: save, load (reporting its status), move.
DMCLink Link();
// Installs Link() as the controllers' DMC link.
void InstallDMCLink();

} // namespace corvane::QDMCControlLaw
