/*
 * Works out on plain numbers and strings what a process-model dialog accepts and shows: box
 * limits, the integration step, range checks, display texts, twip layouts and picture numbers.
 * Nothing is remembered between calls; the static data are constant tables. The equation display
 * is a chain: laplaceTexts formats the coefficients and reads them back, timeTerms decides from
 * those values which terms appear, and arrangeEquation places the elements once the caller has
 * measured them. The range checks are a chain too, from checkZerosAndSpans through checkSpans to
 * the flags that zerosSpansMessage turns into text.
 */
#include "DesignProcessModel.h"

#include "CommonProc.h"
#include "GeneralFunctions.h"
#include "MimoModelLayout.h"
#include "ModelParameterRanges.h"
#include "NumberText.h"

#include <cmath>

namespace corvane::procdesign {

// Indexed by the Form values, so the order must follow that enum.
const std::array<const char*, 4> kFormNames{"Overdamped Linear Model", "Overdamped Nonlinear Schedule Model",
                                            "Underdamped Linear Model", "Underdamped Nonlinear Schedule Model"};
const std::array<const char*, 2> kProcessIntegratorNames{"Self Regulating (Stable) Process",
                                                         "Non-Self Regulating (Integrating) Process"};
const std::array<const char*, 2> kDistIntegratorNames{"Self Regulating (Stable) Disturbance",
                                                      "Non-Self Regulating (Integrating) Disturbance"};

namespace {

// Element (1..27) of each box: boxes 0-17 are gain, T1, T2, T3, dead time, lead of levels 1-3; 18-23 the
// natural period and damping factor of levels 1-3; 24-26 the underdamped time constants.
constexpr std::array<int, kBoxCount> kBoxElement{1,  2,  3,  4,  5, 6, 10, 11, 12, 13, 14, 15, 19, 20,
                                                 21, 22, 23, 24, 7, 8, 16, 17, 25, 26, 9,  18, 27};

// Infinity and NaN become 0, which the display code treats as a term that is absent.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

} // namespace

// Returns 0 for a box outside the table; real elements start at 1, so 0 cannot be mistaken for
// one. Box 6, the level-2 gain, gives element 10, which boxRow turns into row 17.
int boxElement(int box) { return (box >= 0 && box < kBoxCount) ? kBoxElement[box] : 0; }

// Six consecutive boxes per level, then pairs from 18 and singles from 24. Level 2 gives 6 to 11,
// then 20, 21 and 25. The level is not checked, so the caller must pass 1 to 3.
LevelBoxes levelBoxes(int level) {
    const int k = level - 1;
    return LevelBoxes{6 * k, 6 * k + 1, 6 * k + 2, 6 * k + 3, 6 * k + 4, 6 * k + 5, 18 + 2 * k, 19 + 2 * k, 24 + k};
}

ParameterRange parameterRange(int param, bool integrating) {
    const modelparams::Range r = modelparams::range(param, integrating);
    return {r.minimum, r.maximum};
}

// The level does not enter the name: boxes 4, 10 and 16 all report the same dead-time caption. The
// integrating flag is only passed on to the range lookup.
BoxLimits boxLimits(bool disturbance, int box, bool integrating) {
    const char* model = disturbance ? "Disturbance" : "Process";
    auto named = [&](const char* before, const char* after) { return std::string(before) + model + after; };
    auto limits = [&](std::string name, int param) {
        const ParameterRange r = parameterRange(param, integrating);
        return BoxLimits{std::move(name), r.minimum, r.maximum, {}};
    };
    // Boxes from 18 up must be sorted out before the modulo below, which would otherwise take box
    // 18 for a gain. Period and damping alternate here, so even boxes are periods.
    if (box >= 18 && box <= 23)
        return (box % 2 == 0) ? limits("Natural Period of Oscillation", MM::NaturalPeriod)
                              : limits("Damping Factor", MM::Damping);
    if (box >= 24)
        return limits(named("", " Time Constant"), MM::UnderdampedTau);
    // The first 18 boxes repeat the same six kinds per level, so the remainder names the kind: box
    // 10 leaves 4, a dead time.
    switch (box % 6) {
    case 0: {
        BoxLimits l = limits(named("", " Gain"), MM::Gain);
        if (!disturbance && box == 0)
            l.refusedValue = 0.0;
        return l;
    }
    case 1:
        return limits(named("First ", " Time Constant"), MM::Tau1);
    case 2:
        return limits(named("Second ", " Time Constant"), MM::Tau2);
    case 3:
        return limits(named("Third ", " Time Constant"), MM::Tau3);
    case 4:
        return limits(named("", " Dead Time"), MM::DeadTime);
    default:
        return limits(named("", " Lead Time"), MM::Lead);
    }
}

// The lists are function-local statics, so the returned reference stays valid and callers need no
// copy. The underdamped lists hold no dead-time boxes; deadTimeBoxes names those for each of the
// four forms.
const std::vector<int>& forcedEnterBoxes(int form) {
    static const std::vector<int> overdampedLinear{0, 1, 2, 3, 4, 5};
    static const std::vector<int> overdampedSchedule{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    static const std::vector<int> underdampedLinear{0, 18, 19, 24, 5};
    static const std::vector<int> underdampedSchedule{18, 19, 20, 21, 22, 23, 24, 25, 26, 0, 6, 12, 5, 11, 17};
    static const std::vector<int> none;
    switch (form) {
    case kOverdampedLinear:
        return overdampedLinear;
    case kOverdampedSchedule:
        return overdampedSchedule;
    case kUnderdampedLinear:
        return underdampedLinear;
    case kUnderdampedSchedule:
        return underdampedSchedule;
    default:
        return none;
    }
}

// The dead time of a level is box 6 x (level - 1) + 4, hence 4, 10 and 16. A code that is neither
// linear nor schedule gets an empty list.
const std::vector<int>& deadTimeBoxes(int form) {
    static const std::vector<int> one{4};
    static const std::vector<int> three{4, 10, 16};
    static const std::vector<int> none;
    if (isLinear(form))
        return one;
    return isSchedule(form) ? three : none;
}

double deadTimeStepLimit(bool disturbance, int form) {
    return (!disturbance && form == kOverdampedLinear) ? 5000.0 : 1000.0;
}

double deadTimeMaximum(double TD, double Delt, double N) {
    // Written as a negated comparison so that a NaN step takes the fallback as well.
    if (!(Delt > 0))
        return 1000.0;
    // With N = 1000 and Delt = 0.1, a dead time of 20 gives a product of 2 and a maximum of 100.
    // With Delt = 2, a dead time of 600 gives 1200, which is above N, so the maximum is 1000.
    return (TD * Delt <= N) ? N * Delt : N;
}

// Works in three passes: fill in a substitute T1, compute the basis the form calls for, then let
// the dead time override it. Linear forms compute level 1 only, so the other two entries stay 0
// unless the override sets them. The substitute affects the overdamped forms alone, since the
// underdamped basis reads period and time constant instead.
std::array<double, 3> stepCandidates(const StepModel& m, double fraction, const steprule::Factors& f) {
    // Copies take the substitute so that m keeps the entered values, which the override at the end
    // has to test.
    std::array<double, 3> T1 = m.T1, T2 = m.T2, T3 = m.T3;
    // Integrating substitute: a level without lags and dead time takes the span ratio over |gain| as T1.
    if (m.integrating)
        for (int L = 0; L < 3; ++L)
            if (T1[L] == 0 && T2[L] == 0 && T3[L] == 0 && m.dead[L] == 0)
                if (const auto t = steprule::integratingSubstitute(m.outputSpan, m.coSpan, m.gain[L]))
                    T1[L] = *t;
    // Starts at 0, which is also what an unknown form leaves in place.
    std::array<double, 3> c{};
    auto overdamped = [&](int L) { c[L] = steprule::OverdampedStepBasis(T1[L], T2[L], T3[L], fraction, f); };
    auto underdamped = [&](int L) { c[L] = steprule::UnderdampedStepBasis(m.period[L], m.utc[L], f); };
    switch (m.form) {
    case kOverdampedLinear:
        overdamped(0);
        break;
    case kOverdampedSchedule:
        for (int L = 0; L < 3; ++L)
            overdamped(L);
        break;
    case kUnderdampedLinear:
        underdamped(0);
        break;
    case kUnderdampedSchedule:
        for (int L = 0; L < 3; ++L)
            underdamped(L);
        break;
    default:
        break;
    }
    // Dead-time override of an integrating model: a tenth of the dead time replaces the level's basis. The
    // designer applies it to every level once the level-1 T1 field reads 0; the window to each level whose own
    // time constants are all 0 (the model's, not the substitute).
    if (m.integrating)
        for (int L = 0; L < 3; ++L) {
            // Under the first rule a single field, the level-1 T1, decides for all three levels;
            // under the other each level answers for itself.
            const bool lagFree = f.integratorDeadTime == steprule::IntegratorDeadTime::LevelOneT1
                                     ? m.T1[0] == 0
                                     : m.T1[L] == 0 && m.T2[L] == 0 && m.T3[L] == 0;
            // A dead time of 5 gives a candidate of 0.5. A level never gets both the substitute
            // and this override, because the substitute requires a dead time of exactly 0.
            if (lagFree && m.dead[L] > 0)
                c[L] = m.dead[L] / 10;
        }
    return c;
}

// Both models are rated with the same fraction and the same factors, and each is condensed to one
// offer before the two are combined. The present step goes in as well, so that there is a value to
// keep.
double ComputeIntegrationStep(const StepModel& process, const StepModel& disturbance, double fraction, double Delt) {
    const auto& f = steprule::kDesignerFactors;
    const auto p = stepCandidates(process, fraction, f);
    const auto d = stepCandidates(disturbance, fraction, f);
    const std::array<std::optional<double>, 2> offers{steprule::modelOffer(p), steprule::modelOffer(d)};
    return steprule::combineOffers(offers, Delt);
}

bool zerosSpansNumber(const std::string& text) {
    // The cast keeps a character above 127 from arriving as a negative number where char is
    // signed.
    if (text.empty() || !GeneralFunctions::IsNumericKeystroke(static_cast<unsigned char>(text.front())))
        return false;
    // Trailing spaces and tabs are cut before the number test, so "12  " is tested as "12". A text
    // of blanks alone gives npos and fails.
    auto last = text.find_last_not_of(" \t");
    return last != std::string::npos && numtext::isNumeric(std::string_view(text).substr(0, last + 1));
}

// The tests run in a fixed order on a working copy, and a clamp made by one test is what the later
// ones see. For example, a maximum of 12000 with a start-up value of 10000 is first cut to 9999,
// so both the bounds and the start-up flag are raised. The caller's ranges stay untouched;
// corrections are reported through clamped.
ZerosSpansResult checkSpans(const std::vector<SpanRange>& ranges, const std::vector<ScheduleBasis>& bases,
                            bool basesDespiteNumbers) {
    ZerosSpansResult r;
    // Sized before any return, so clamped has one entry per range even when the tests stop early.
    r.clamped.resize(ranges.size());
    for (const auto& range : ranges)
        for (const auto& t : range.text)
            if (!zerosSpansNumber(t))
                r.number = true;
    std::vector<std::array<double, 3>> v; // the fields' numbers as the checks change them
    for (const auto& range : ranges)
        v.push_back(range.value);
    const std::size_t n = ranges.size();
    // One unreadable text in any range switches off the numeric tests for all ranges.
    if (!r.number) {
        for (std::size_t i = 0; i < n; ++i)
            if (v[i][0] < -9999) {
                v[i][0] = -9999;
                r.clamped[i][0] = -9999.0;
                r.bounds = true;
            }
        // Runs after the minimum has been raised and before the maximum is cut. Equal ends count
        // as wrong: a minimum of -12000 with a maximum of -9999 becomes -9999 and is flagged.
        for (std::size_t i = 0; i < n; ++i)
            if (v[i][0] >= v[i][1])
                r.order = true;
        for (std::size_t i = 0; i < n; ++i)
            if (v[i][1] > 9999) {
                v[i][1] = 9999;
                r.clamped[i][1] = 9999.0;
                r.bounds = true;
            }
        // A start-up value lying exactly on either end is accepted, here and in the next loop.
        for (std::size_t i = 0; i < n; ++i)
            if (v[i][1] < v[i][2])
                r.startup = true;
        for (std::size_t i = 0; i < n; ++i)
            if (v[i][0] > v[i][2])
                r.startup = true;
    } else if (!basesDespiteNumbers) {
        return r;
    }
    for (const ScheduleBasis& b : bases) {
        // Linear forms have no schedule to test. The sign of the range index is checked before the
        // cast, which would turn a negative value into a huge one.
        if (!isSchedule(b.form) || b.range < 0 || static_cast<std::size_t>(b.range) >= n)
            continue;
        // Compared with the clamped ends. A level equal to an end passes: for a range of 0 to 100,
        // 100 is accepted and 101 is not.
        for (double x : b.level)
            if (v[b.range][0] > x)
                r.basis = true;
        for (double x : b.level)
            if (v[b.range][1] < x)
                r.basis = true;
    }
    return r;
}

ZerosSpansResult checkZerosAndSpans(const ZerosSpansInput& in) {
    // The ranges keep the field order CO, PV, D, which is what makes kPV a valid index in the
    // bases below.
    std::vector<SpanRange> ranges(3);
    for (int i = 0; i < 3; ++i)
        ranges[i] = SpanRange{in.text[i], in.value[i]};
    // The disturbance model's levels are tested against the PV range too, not against the D range.
    const std::vector<ScheduleBasis> bases{{in.processForm, in.processBasis, kPV}, {in.distForm, in.distBasis, kPV}};
    return checkSpans(ranges, bases, false);
}

// The heading and the closing line are written whatever the flags say, so any() has to be tested
// before this text is shown. Several flags add up to several lines.
std::string zerosSpansMessage(const ZerosSpansResult& r) {
    std::string s = "Warning: A problem has been detected with Zeros and Spans:\n\n";
    if (r.number)
        s += "- all values must be numbers, no characters allowed\n";
    if (r.bounds)
        s += "- all values must be between -9999 and +9999\n";
    if (r.order)
        s += "- a maximum value must be greater than its minimum\n";
    if (r.startup)
        s += "- a startup value must be between its max and min\n";
    if (r.basis)
        s += "- when creating a Nonlinear Schedule, a Process Variable \n"
             "    Basis value must be between the process variable's \n"
             "    max and min\n";
    s += "\nPlease correct the problem(s) and then click Done";
    return s;
}

std::string cancelImportText() {
    return "Warning: File import halted.\n\nBy clicking Cancel, your model information \n"
           "has been erased.  You must click Done \nto accept the imported data.";
}

std::string automaticModeText() {
    return "Warning: A problem has been detected\n\nThe solution method can not be changed while \n"
           "the controller is in automatic.\n\nPlease turn the controller to manual mode before \n"
           "attempting to change the solution method.";
}

// There is no range check: a negative position also ends in the last case. The fractions are 0.02,
// 0.01 and 0.004.
SolutionMethod solutionMethod(int position) {
    if (position == 0)
        return {"Fast Computation", 1.0 / 50.0};
    if (position == 1)
        return {"Medium Computation", 1.0 / 100.0};
    return {"Accurate Computation", 1.0 / 250.0};
}

std::string shown(double v) { return GeneralFunctions::FormatByMagnitude(finiteOrZero(v)); }

// Counterpart of shown: reading a formatted text back gives the value the user sees, so a number
// whose text reads as 0 can be treated as absent.
double shownValue(const std::string& text) { return finiteOrZero(CommonProc::ToNumber(text)); }

// Builds the factored transfer function as text and, beside it, the coefficients of the
// multiplied-out denominator for the time-domain equation. Factors whose constant is 0 or not
// finite are left out of the text.
std::optional<LaplaceTexts> laplaceTexts(const LaplaceInput& in) {
    if (!isLinear(in.form))
        return std::nullopt;
    LaplaceTexts t;
    t.numerator = shown(in.gain);
    if (finiteOrZero(in.lead) != 0)
        t.numerator += "(" + shown(in.lead) + "s+1)";
    if (finiteOrZero(in.dead) != 0)
        t.numerator += "exp(-" + shown(in.dead) + "s)";
    // An integrating model gets a bare s as its first factor. The coefficients below do not
    // include it.
    t.denominator = in.integrating ? "s" : "";
    std::array<double, 3> c{};
    if (in.form == kOverdampedLinear) {
        for (double T : {in.T1, in.T2, in.T3})
            if (finiteOrZero(T) != 0)
                t.denominator += "(" + shown(T) + "s+1)";
        // Multiplies out (T1s+1)(T2s+1)(T3s+1), highest power first. Time constants 1, 2 and 3
        // give 6, 11 and 6.
        c = {in.T1 * in.T2 * in.T3, in.T1 * in.T3 + in.T1 * in.T2 + in.T2 * in.T3, in.T1 + in.T2 + in.T3};
    } else {
        // Formatted first and tested on the text read back, so a term that would show as 0 is
        // dropped.
        const std::string A = shown(in.P * in.P);
        const std::string B = shown(in.P * 2 * in.Z);
        const bool a = shownValue(A) != 0, b = shownValue(B) != 0;
        if (a)
            t.denominator += "(" + A + "s \u00B2";
        if (b)
            t.denominator += ((a || !in.balancedQuadratic) ? " + " : "(") + B + "s";
        // Closes the quadratic factor with its constant 1. With both terms present the result has
        // the form (As ² + Bs+1), with a damping of 0 it is (As ²+1), and with neither it is just
        // (1).
        t.denominator += (a || b) ? "+1)" : "(1)";
        if (finiteOrZero(in.T) != 0)
            t.denominator += "(" + (in.utcAsTyped ? in.utcText : shown(in.T)) + "s+1)";
        // Multiplies out (P²s² + 2PZs + 1)(Ts + 1), highest power first. P = 2, Z = 0.5 and T = 3
        // give 12, 10 and 5.
        c = {in.P * in.P * in.T, in.P * in.P + in.P * 2 * in.T * in.Z, in.P * 2 * in.Z + in.T};
    }
    // Text and value are stored as a pair, so later decisions about a term rest on the same digits
    // the user reads.
    for (int k = 0; k < 3; ++k) {
        t.coefficient[k] = shown(c[k]);
        t.coefficientValue[k] = shownValue(t.coefficient[k]);
    }
    t.gain = shown(in.gain);
    return t;
}

// The wider text sets the bar length and everything else is placed from the bar. With F = 1000,
// side labels of 100 each, a numerator of 300, a denominator of 200 and a share of 1, the left
// label stands at 250, the bar runs from 350 to 680, the numerator starts at 365, the denominator
// at 415 and the right label at 740.
FractionPlacement placeFraction(const FractionInput& in) {
    FractionPlacement p{};
    const double Y = in.H / 2;
    p.barY = Y;
    p.leftLabelTop = Y - in.labelH / 2;
    p.rightLabelTop = Y - in.labelH / 2;
    // Both texts stay 40 twips clear of the bar, one above and one below.
    p.numTop = Y - in.numH - 40;
    p.denTop = Y + 40;
    // The test is for exactly equal widths. The horizontal fields are filled in either way, so the
    // caller has to honour this flag.
    p.horizontal = !(in.equalWidthsKeepPlaces && in.numW == in.denW);
    const bool numLeads = in.numW >= in.denW;
    const double W = numLeads ? in.numW : in.denW;
    p.leftLabelLeft = in.F / 2 - (in.centredShare * W + in.L + in.R) / 2;
    p.barX1 = p.leftLabelLeft + in.L;
    // The bar is a tenth longer than the wider text, which leaves 5 percent of that width free on
    // each side.
    p.barX2 = p.barX1 + 1.1 * W;
    const double leadLeft = p.barX1 + (p.barX2 - p.barX1) * 0.5 - W * 0.5;
    const double otherW = numLeads ? in.denW : in.numW;
    // Shares its middle with the wider text, and so with the bar.
    const double otherLeft = leadLeft + W * 0.5 - otherW * 0.5;
    p.numLeft = numLeads ? leadLeft : otherLeft;
    p.denLeft = numLeads ? otherLeft : leadLeft;
    p.rightLabelLeft = p.barX2 + 60;
    return p;
}

// Turns the read-back coefficients into captions and visibility flags. With a dead time of 2 and a
// lead of 3 the input caption reads u(t-2) + 3 and the lead numerator du(t-2), apart from the
// number format; for a disturbance D takes the place of u.
TimeTerms timeTerms(const LaplaceTexts& t, double theta, double tauL, bool disturbance) {
    TimeTerms r;
    const auto& c = t.coefficientValue;
    for (int k = 0; k < 3; ++k) {
        r.coefficientShown[k] = c[k] != 0;
        r.coefficientText[k] = t.coefficient[k];
    }
    // Cleaned before the comparisons, because NaN differs from 0 and would otherwise switch the
    // terms on.
    theta = finiteOrZero(theta);
    tauL = finiteOrZero(tauL);
    r.leadShown = tauL != 0;
    r.plusShown = c[0] != 0 || c[1] != 0 || c[2] != 0;
    const std::string u = disturbance ? "D" : "u";
    if (theta != 0) {
        r.inputTerm = u + "(t-" + shown(theta) + ")";
        r.leadNumerator = "d" + u + "(t-" + shown(theta) + ")";
    } else {
        r.inputTerm = u + "(t)";
        r.leadNumerator = "d" + u + "(t)";
    }
    // Only the factor is appended. The derivative it multiplies is a separate group of elements,
    // which arrangeEquation places to the right of this caption.
    if (r.leadShown)
        r.inputTerm += " + " + shown(tauL);
    // A plus sign leads a caption only when an earlier term is present. For coefficients 0, 4 and
    // 5 the second caption stays plain and the third gets the sign.
    if (c[0] != 0)
        r.coefficientText[1] = " + " + r.coefficientText[1];
    if (c[0] != 0 || c[1] != 0)
        r.coefficientText[2] = " + " + r.coefficientText[2];
    return r;
}

// The order matches the panels placeEquation draws into: the three derivatives, then the output.
// An empty result makes placeEquation skip the drawing.
std::optional<std::array<int, 4>> derivativePictures(int integratorEntry) {
    if (integratorEntry == 0)
        return std::array<int, 4>{1081, 1082, 1083, 1084};
    if (integratorEntry == 1)
        return std::array<int, 4>{1080, 1081, 1082, 1083};
    return std::nullopt;
}

// Estimates the total width, chooses one or two rows, chains the left-hand side from S, and then
// places the input side and the lead fraction. Each step reads places set by the one before, so
// the order matters. The output starts as a copy of the input, so an element left out of the chain
// keeps its old left.
TimeArrangement arrangeEquation(const TimeArrangementInput& in) {
    TimeArrangement out;
    out.e = in.e;
    auto& e = out.e;
    const double F = in.F, H = in.H;
    auto w = [&](int k) { return e[k].width; };
    // A hidden element takes neither its width nor its gap in the estimate.
    auto shownW = [&](int k, double extra) { return e[k].visible ? e[k].width + extra : 0.0; };
    // Width estimate.
    double W = shownW(kC1, 0) + shownW(kC2, 40) + shownW(kC3, 40) + shownW(kPic1, 40) + shownW(kPic2, 40) +
               shownW(kPic3, 40) + shownW(kPlus, 40);
    W += w(kOutput) + w(kEquals) + w(kGain);
    W += w(kLeftBracket) + w(kRightBracket) + 40;
    W += w(kInput) + 20;
    if (e[kLeadNum].visible)
        W += 1.1 * w(kLeadNum);
    out.W = W;
    // Asks for a tenth more than the estimate: a width of 5000 needs 5500 and goes to two rows in
    // a frame of 5400. The product is rounded to single precision before the comparison.
    out.twoRows = static_cast<float>(1.1 * W) > F;
    // Centres the estimated width but keeps at least 120 twips at the left. For F = 6000 a width
    // of 5000 starts at 500, while 5900 would start at 50 and is moved to 120.
    double S = F / 2 - W / 2;
    if (S <= 120)
        S = 120;
    out.S = S;
    // Left-hand side chain, decided on the coefficients as numbers.
    const auto& c = in.c;
    std::vector<int> chain;
    // The branches depend on their order. After the first one c1 is 0, and a hidden plus sign
    // means, as timeTerms sets it, that all three coefficients are 0. Past that point a zero c3
    // therefore leaves c2 as the only term, and the reverse.
    if (c[0] != 0)
        chain = {kC1, kPic1, kC2, kPic2, kC3, kPic3, kPlus, kOutput, kEquals};
    else if (!e[kPlus].visible)
        chain = {kOutput, kEquals};
    else if (c[2] == 0)
        chain = {kC2, kPic2, kPlus, kOutput, kEquals};
    else if (c[1] == 0)
        chain = {kC3, kPic3, kPlus, kOutput, kEquals};
    else
        chain = {kC2, kPic2, kC3, kPic3, kPlus, kOutput, kEquals};
    // Neighbours stand 40 twips apart, except that the equals sign touches the output picture. A
    // first element 200 wide at 500 puts the next one at 740.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const int k = chain[i];
        if (i == 0)
            e[k].left = S;
        else if (k == kEquals)
            e[k].left = e[kOutput].left + w(kOutput);
        else
            e[k].left = e[chain[i - 1]].left + w(chain[i - 1]) + 40;
    }
    if (!out.twoRows) {
        // In one row these elements are centred on the middle of the frame, whatever their
        // heights.
        for (int k :
             {kC1, kPic1, kC2, kPic2, kC3, kPic3, kPlus, kOutput, kEquals, kGain, kLeftBracket, kInput, kRightBracket})
            e[k].top = H / 2 - e[k].height / 2;
        out.lineY = H / 2;
        e[kLeadNum].top = out.lineY - e[kLeadNum].height - 20;
        e[kLeadDen].top = out.lineY + 20;
        e[kGain].left = e[kEquals].left + w(kEquals);
        e[kLeftBracket].left = e[kGain].left + w(kGain) + 40;
        e[kInput].left = e[kLeftBracket].left + w(kLeftBracket);
    } else {
        // In two rows the bottoms of the upper labels rest on the middle of the frame.
        for (int k : {kC1, kC2, kC3, kPlus, kEquals})
            e[k].top = H / 2 - e[k].height;
        // Puts a quarter of the free height above the picture: a height of 400 in a frame of 2000
        // gives a top of 400.
        for (int k : {kPic1, kPic2, kPic3, kOutput})
            e[k].top = 0.25 * H - 0.25 * e[k].height;
        e[kGain].top = H / 2 + e[kGain].height - in.secondRowLift;
        // Centred on the gain label, so the gain's top has to be set first.
        e[kLeftBracket].top = e[kGain].top + e[kGain].height / 2 - e[kLeftBracket].height / 2;
        e[kInput].top = H / 2 + e[kInput].height - in.secondRowLift;
        // With no lift this is the vertical middle of the input text.
        out.lineY = 1.5 * e[kInput].height + H / 2;
        e[kLeadNum].top = out.lineY - e[kLeadNum].height - 20;
        e[kLeadDen].top = out.lineY - 20;
        e[kRightBracket].top = e[kLeftBracket].top;
        double R = w(kLeftBracket) + w(kGain) + w(kInput) + w(kRightBracket);
        if (e[kLeadNum].visible)
            R += 1.1 * w(kLeadNum) + 60;
        // The second row is aligned to the right instead of starting at S: a row width R of 2000
        // in a frame of 6000 starts at 3760.
        e[kGain].left = F - (R + 240);
        e[kLeftBracket].left = e[kGain].left + w(kGain) + 40;
        e[kInput].left = e[kLeftBracket].left + w(kLeftBracket);
    }
    // Shared by both layouts, since it needs only the input text's left. With the line starting at
    // 1000 and a numerator 400 wide, the line ends at 1440 and the numerator starts at 1020; a
    // denominator 300 wide starts at 1070. The right bracket follows the line, or the input text
    // when there is no lead.
    if (e[kLeadNum].visible) {
        out.lineX1 = e[kInput].left + w(kInput) + 20;
        out.lineX2 = out.lineX1 + 1.1 * w(kLeadNum);
        e[kLeadNum].left = out.lineX1 + (out.lineX2 - out.lineX1) / 2 - w(kLeadNum) / 2;
        e[kLeadDen].left = e[kLeadNum].left + w(kLeadNum) / 2 - w(kLeadDen) / 2;
        e[kRightBracket].left = out.lineX2 + 40;
    } else {
        e[kRightBracket].left = e[kInput].left + w(kInput);
    }
    return out;
}

std::optional<std::pair<int, int>> generalFormPictures(bool disturbance, int form, int integratorEntry,
                                                       bool noEntryIntegrates) {
    // Folds every nonzero entry into 1, so the comparisons below need to know only 0 and 1.
    if (noEntryIntegrates && integratorEntry != 0)
        integratorEntry = 1;
    if (!disturbance) {
        if (form == kOverdampedLinear && integratorEntry == 0)
            return std::pair{1070, 1072};
        if (form == kOverdampedLinear && integratorEntry == 1)
            return std::pair{1071, 1073};
        if (form == kUnderdampedLinear && integratorEntry == 0)
            return std::pair{1074, 1076};
        if (form == kUnderdampedLinear && integratorEntry == 1)
            return std::pair{1075, 1077};
        return std::nullopt;
    }
    // The disturbance draws its self-regulating pictures for any integrator entry, then the integrating ones
    // over them; what stands at the end is what counts.
    if (form == kOverdampedLinear)
        return integratorEntry == 1 ? std::pair{1092, 1095} : std::pair{1085, 1086};
    if (form == kUnderdampedLinear)
        return integratorEntry == 1 ? std::pair{1093, 1094} : std::pair{1087, 1088};
    return std::nullopt;
}

// Both tables are static, so the reference stays valid after the call.
const std::array<RowPicture, 9>& rowPictures(bool disturbance) {
    static constexpr std::array<RowPicture, 9> kProcess{{{1130, 87, 15},
                                                         {1131, 116, 15},
                                                         {1132, 134, 15},
                                                         {1133, 119, 15},
                                                         {1134, 75, 15},
                                                         {1135, 75, 15},
                                                         {3538, 108, 15},
                                                         {3539, 98, 15},
                                                         {3541, 91, 15}}};
    static constexpr std::array<RowPicture, 9> kDisturbance{{{3511, 107, 15},
                                                             {3512, 116, 15},
                                                             {3513, 134, 15},
                                                             {3514, 120, 15},
                                                             {3515, 76, 15},
                                                             {3516, 76, 15},
                                                             {3543, 94, 15},
                                                             {3544, 98, 15},
                                                             {3542, 90, 15}}};
    return disturbance ? kDisturbance : kProcess;
}

// Any entry other than 1 falls back to the self-regulating pair, for the process as well, where
// generalFormPictures may return nothing.
std::pair<int, int> gainPictures(bool disturbance, int integratorEntry) {
    if (disturbance)
        return integratorEntry == 1 ? std::pair{1057, 1145} : std::pair{1059, 1141};
    return integratorEntry == 1 ? std::pair{1056, 1139} : std::pair{1058, 1140};
}

// Shifts the dialog by 5 percent of the opener's height in both directions, and centres the button
// in the strip between S and F. For S = 6000, F = 7000 and B = 400 the button's top is 6300.
DialogPlacement placeDialog(double openerLeft, double openerTop, double openerHeight, double S, double F, double B) {
    return DialogPlacement{openerLeft + 0.05 * openerHeight, openerTop + 0.05 * openerHeight, S + (F - S) / 2 - B / 2};
}

} // namespace corvane::procdesign
