#pragma once
// Everything of the single-loop process designer that needs no window: where each field of the dialog sits in
// the custom model record, the limits and names of the 54 parameter boxes, the boxes each model form
// re-validates and the dead-time step limit, the dialog's integration step, the zeros-and-spans checks with
// their message, the texts of the Laplace and time-domain displays and the arithmetic that arranges them, the
// general-model-form pictures and the dialog's placement. The dialog (DesignProcessDialog) owns the controls,
// reads their texts and real sizes and feeds them in here.
#include "ControllerRecords.h"
#include "StepLadder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane::procdesign {

// ---- The custom model record as the dialog sees it (rows, columns 1-based) ----
inline constexpr int kFormRow = 1;         // (1,1) process form, (1,2) disturbance form
inline constexpr int kProcessBasisRow = 2; // columns 1..3: PV basis of the low, middle, high level
inline constexpr int kDistBasisRow = 3;
inline constexpr int kMinimumRow = 4; // columns 1 PV, 2 CO, 3 D
inline constexpr int kMaximumRow = 5;
inline constexpr int kStartupRow = 6;
inline constexpr int kFirstParameterRow = 8; // element e of a model's parameters is row e + 7
inline constexpr int kIntegratorRow = 35;
inline constexpr int kPVColumn = 1, kCOColumn = 2, kDColumn = 3;
inline constexpr int kBoxCount = 27;

// Model forms (the entries of the type selectors) and their names.
enum Form : int { kOverdampedLinear = 0, kOverdampedSchedule = 1, kUnderdampedLinear = 2, kUnderdampedSchedule = 3 };
inline bool isSchedule(int form) { return form == kOverdampedSchedule || form == kUnderdampedSchedule; }
inline bool isLinear(int form) { return form == kOverdampedLinear || form == kUnderdampedLinear; }
extern const std::array<const char*, 4> kFormNames;
// Integrator entries: index 0 self-regulating, 1 integrating.
extern const std::array<const char*, 2> kProcessIntegratorNames;
extern const std::array<const char*, 2> kDistIntegratorNames;

// Parameter boxes: box b holds element boxElement(b) (1..27) of its model's parameters.
int boxElement(int box);
inline int boxRow(int box) { return boxElement(box) + 7; }
// Boxes of one level: gain, T1, T2, T3, dead time, lead, natural period, damping, underdamped time constant.
struct LevelBoxes {
    int gain, T1, T2, T3, dead, lead, period, damping, utc;
};
LevelBoxes levelBoxes(int level); // level 1..3

// ---- Limits of the parameter boxes ----
// The range every designer applies to a model parameter (MM::Gain ... MM::UnderdampedTau), both ends inclusive:
// the first time constant's minimum is 0.01, 0 while the model integrates.
struct ParameterRange {
    double minimum = 0, maximum = 0;
};
ParameterRange parameterRange(int param, bool integrating);
struct BoxLimits {
    std::string name;
    double minimum = 0, maximum = 0;
    std::optional<double> refusedValue; // only the level-1 process gain refuses 0
};
// Limits of box b of the process (disturbance false) or disturbance panel while the panel's model integrates
// (integrating) or not.
BoxLimits boxLimits(bool disturbance, int box, bool integrating);

// ---- Re-validation ----
// Boxes given a forced Enter, in order, for a model form; empty for a code outside 0..3.
const std::vector<int>& forcedEnterBoxes(int form);
// Dead-time boxes tested against the step limit, in order.
const std::vector<int>& deadTimeBoxes(int form);
// The step limit N: 5000 for the process model's overdamped linear form, 1000 otherwise.
double deadTimeStepLimit(bool disturbance, int form);
// Maximum of a dead time TD against N and the integration step: N x Delt while TD x Delt is at most N, else N;
// the box maximum 1000 while Delt is not positive.
double deadTimeMaximum(double TD, double Delt, double N);

// ---- Integration step ----
// One model as the fields read (level index 0..2).
struct StepModel {
    int form = 0;
    bool integrating = false;
    std::array<double, 3> gain{}, T1{}, T2{}, T3{}, dead{}, period{}, utc{};
    double outputSpan = 0; // PV span (process) or D span (disturbance)
    double coSpan = 0;
};
// The per-level candidates of one model (steps 1 to 5 of the rule).
std::array<double, 3> stepCandidates(const StepModel& m, double fraction, const steprule::Factors& f);
// The dialog's step from both models; Delt stays when no model offers a candidate.
double ComputeIntegrationStep(const StepModel& process, const StepModel& disturbance, double fraction, double Delt);

// ---- Zeros and spans (Done) ----
// Field order: CO (txtU), PV (txtY), D (txtD); index 0 minimum, 1 maximum, 2 start-up value.
struct ZerosSpansInput {
    std::array<std::array<std::string, 3>, 3> text; // [variable][index]
    std::array<std::array<double, 3>, 3> value{};   // the fields' numbers
    std::array<double, 3> processBasis{}, distBasis{};
    int processForm = 0, distForm = 0;
};
struct ZerosSpansResult {
    bool number = false, bounds = false, order = false, startup = false, basis = false;
    // Fields set to -9999 (minimum) or 9999 (maximum): [range][index].
    std::vector<std::array<std::optional<double>, 3>> clamped;
    bool any() const { return number || bounds || order || startup || basis; }
};
inline constexpr int kCO = 0, kPV = 1, kD = 2;
// The general form of the checks, for any number of signal ranges and schedule bases. Each range holds its
// minimum, maximum and start-up value (index 0, 1, 2) as typed and as numbers; each basis names the range its
// levels must lie in. The 2x2 designer tests the bases also when a text is not a number (against the numbers
// the texts read as); the single-loop designer does not.
struct SpanRange {
    std::array<std::string, 3> text;
    std::array<double, 3> value{};
};
struct ScheduleBasis {
    int form = 0;
    std::array<double, 3> level{};
    int range = 0;
};
ZerosSpansResult checkSpans(const std::vector<SpanRange>& ranges, const std::vector<ScheduleBasis>& bases,
                            bool basesDespiteNumbers);
// A zeros-and-spans text passes the number test when its first character is a numeric keystroke and the
// whole text (blanks around it allowed) is one number.
bool zerosSpansNumber(const std::string& text);
ZerosSpansResult checkZerosAndSpans(const ZerosSpansInput& in);
std::string zerosSpansMessage(const ZerosSpansResult& r);

// ---- Texts of the dialog's boxes ----
std::string cancelImportText();
std::string automaticModeText();
// Caption and fraction of a slider position (any position above 1 is Accurate).
struct SolutionMethod {
    const char* caption;
    double fraction;
};
SolutionMethod solutionMethod(int position);

// ---- Laplace-domain display ----
struct LaplaceInput {
    int form = 0;
    bool integrating = false;
    double gain = 0, T1 = 0, T2 = 0, T3 = 0, dead = 0, lead = 0, P = 0, Z = 0, T = 0;
    std::string utcText; // field 24 as typed
    // How the two designers differ: the single-loop one writes the underdamped time constant as typed and
    // closes a quadratic factor without its opening bracket when only its s term shows; the 2x2 one writes the
    // formatted number and keeps the brackets balanced.
    bool utcAsTyped = true;
    bool balancedQuadratic = false;
};
struct LaplaceTexts {
    std::string numerator, denominator;
    std::array<std::string, 3> coefficient;   // c1 (s^3), c2 (s^2), c3 (s^1)
    std::array<double, 3> coefficientValue{}; // the coefficients as shown, read back
    std::string gain;
};
// Empty for the schedule forms (their texts are left as they were).
std::optional<LaplaceTexts> laplaceTexts(const LaplaceInput& in);
// A number as the displays show it; not finite counts as 0.
std::string shown(double v);
// A shown text read back as a number (0 when it holds none or is not finite).
double shownValue(const std::string& text);

// Placement of one fraction in its frame (twips). Inputs: frame width F and height H, widths of left label L,
// right label R, numerator and denominator, and heights of labels.
struct FractionInput {
    double F = 0, H = 0, L = 0, R = 0, numW = 0, denW = 0, labelH = 0, numH = 0, denH = 0;
    // The share of the wider text counted when the group is centred (the single-loop designer counts the text,
    // the 2x2 one the whole bar, 1.1), and whether equally wide texts leave the horizontal places as they stand
    // (the 2x2 designer) or centre the numerator's way (the single-loop one).
    double centredShare = 1.0;
    bool equalWidthsKeepPlaces = false;
};
struct FractionPlacement {
    double leftLabelLeft, leftLabelTop, rightLabelLeft, rightLabelTop;
    double barX1, barX2, barY;
    double numLeft, numTop, denLeft, denTop;
    bool horizontal = true; // false: only the tops (and barY) are new
};
FractionPlacement placeFraction(const FractionInput& in);

// ---- Time-domain display ----
// Visibility and captions of one equation (steps 1 to 7).
struct TimeTerms {
    std::array<bool, 3> coefficientShown{}; // coefficient k and its derivative picture
    bool plusShown = false;
    bool leadShown = false; // lead numerator, fraction line, lead denominator
    std::array<std::string, 3> coefficientText;
    std::string inputTerm, leadNumerator;
};
TimeTerms timeTerms(const LaplaceTexts& t, double theta, double tauL, bool disturbance);
// Derivative pictures 1..3 and output picture by integrator entry; empty for another entry.
std::optional<std::array<int, 4>> derivativePictures(int integratorEntry);

// The elements of one equation, left to right, in the arrangement's order.
enum TimeElement : int {
    kC1,
    kPic1,
    kC2,
    kPic2,
    kC3,
    kPic3,
    kPlus,
    kOutput,
    kEquals,
    kGain,
    kLeftBracket,
    kInput,
    kLeadNum,
    kLeadDen,
    kRightBracket,
    kTimeElementCount
};
struct Box2 {
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};
struct TimeArrangementInput {
    double F = 0, H = 0;
    std::array<Box2, kTimeElementCount> e; // widths, heights, visibility as set; left/top as they stand
    std::array<double, 3> c{};             // c1, c2, c3 as shown, read back
    // In two rows the gain and the input text stand this far above one label height below the middle (the
    // single-loop designer 40 twips, the 2x2 one none).
    double secondRowLift = 40;
};
struct TimeArrangement {
    std::array<Box2, kTimeElementCount> e; // the new places (left, top)
    double lineX1 = 0, lineX2 = 0, lineY = 0;
    bool twoRows = false;
    double W = 0, S = 0;
};
TimeArrangement arrangeEquation(const TimeArrangementInput& in);

// ---- Pictures ----
// General-model-form pictures (Laplace, time) of a model; empty where nothing is drawn. With
// noEntryIntegrates (the 2x2 designer) every integrator entry but 0 counts as integrating; otherwise only 1
// does and a process model without an entry draws nothing.
std::optional<std::pair<int, int>> generalFormPictures(bool disturbance, int form, int integratorEntry,
                                                       bool noEntryIntegrates = false);
// The caption pictures of the nine parameter rows (gain, three time constants, lead, dead time, natural period,
// damping factor, underdamped time constant) and the pixel size both designers draw them at.
struct RowPicture {
    int number;
    int w, h;
};
const std::array<RowPicture, 9>& rowPictures(bool disturbance);
// Gain picture and gain-units picture by integrator entry.
std::pair<int, int> gainPictures(bool disturbance, int integratorEntry);
// Left of a gain-units picture: 3400 for the linear forms, 6320 otherwise.
inline double gainUnitsLeft(int formEntry) { return (formEntry == 0 || formEntry == 2) ? 3400 : 6320; }
// Top left of a picture of W x H twips centred in its 5760 x 1635 frame.
inline std::pair<double, double> centredInFormFrame(double W, double H) { return {2880 - W / 2, 817.5 - H / 2}; }

// ---- Placement ----
struct DialogPlacement {
    double left, top, buttonTop;
};
// The opener's Left, Top, Height; the tab control's height S, the dialog's outer height F, the button height B.
DialogPlacement placeDialog(double openerLeft, double openerTop, double openerHeight, double S, double F, double B);

} // namespace corvane::procdesign
