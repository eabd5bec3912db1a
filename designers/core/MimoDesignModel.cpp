/*
 * Turns panel, tab, box and form codes into record cells, limits and box lists by way of constant
 * tables, and derives the integration step and dead-time checks from plain values. For the step,
 * stepCandidates gives up to three values per model, each model is reduced to one optional offer,
 * and the offers are combined into a single step. Form codes arrive as doubles and go through
 * formOf, whose -1 leads to empty lists and zero candidates further on. No results are kept
 * between calls, so the functions can be called in any order.
 */
#include "MimoDesignModel.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>

namespace corvane::mimodesign {

const std::array<const char*, 4> kFormNames{"Overdamped Linear", "Overdamped Nonlinear Schedule", "Underdamped Linear",
                                            "Underdamped Nonlinear Schedule"};

namespace {

// clang-format off
const std::array<PanelInfo, kPanelCount> kPanels{{
    //  dist   list tab basis pvRange outputRange inputRange gain name                              bracketed name
    {false, 0, 0, 0, PV1, PV1, CO1, "Process 1 Gain",                       "Process 1"},
    {false, 1, 2, 3, PV1, PV1, CO2, "Process Gain (Interact CO2 to PV1)",   "Interact CO2 to PV1"},
    {false, 2, 1, 6, PV2, PV2, CO1, "Process Gain (Interact CO1 to PV2)",   "Interact CO1 to PV2"},
    {false, 3, 3, 9, PV2, PV2, CO2, "Process 2 Gain",                       "Process 2"},
    {true,  0, 4, 0, PV1, D1,  CO2, "Disturbance 1 Gain",                   "Disturbance 1"},
    {true,  1, 5, 3, PV2, D2,  CO2, "Disturbance 2 Gain",                   "Disturbance 2"},
}};

// Slot of each box: per level gain, T1, T2, T3, lead, dead time (the slots hold dead time before lead), then
// natural period, damping factor and underdamped time constant of levels 1, 2, 3.
constexpr std::array<int, kBoxCount> kBoxSlot{
    0,  1,  2,  3,  5,  4,
    9,  10, 11, 12, 14, 13,
    18, 19, 20, 21, 23, 22,
    6,  7,  8,
    15, 16, 17,
    24, 25, 26};

// The parameters' names before the bracketed panel name.
constexpr std::array<const char*, MM::ParamsPerLevel> kParamName{
    "", "First Time Constant", "Second Time Constant", "Third Time Constant", "Dead Time", "Lead Time",
    "Natural Period of Oscillation", "Damping Factor", "Underdamped Time Constant"};
// clang-format on

} // namespace

// Relies on the order of Range: even values are the first variable of a kind, odd ones the second.
// PV2 is 3, so it is odd and takes Var2MinRow, and 3 <= PV2 picks the PV column.
RangeCells rangeCells(int range) {
    const int minimumRow = (range % 2 == 0) ? MM::Var1MinRow : MM::Var2MinRow;
    const int column = range <= CO2 ? MM::COColumn : range <= PV2 ? MM::PVColumn : MM::DColumn;
    return {column, minimumRow};
}

// An index outside 0 to 5 throws std::out_of_range; a negative one becomes a huge unsigned value
// in the cast and fails the same check.
const PanelInfo& panel(int p) { return kPanels.at(static_cast<std::size_t>(p)); }

// Searches the table because tabs and panels are ordered differently: tab 1 belongs to panel 2
// (Gp3) and tab 2 to panel 1 (Gp2).
std::optional<int> panelOfTab(int tab) {
    for (int p = 0; p < kPanelCount; ++p)
        if (kPanels[p].tab == tab)
            return p;
    return std::nullopt;
}

// The comparison is exact, so 1.5 or NaN matches nothing and ends as -1 instead of being rounded
// to a neighbouring form.
int formOf(double code) {
    for (int f = 0; f < 4; ++f)
        if (code == f)
            return f;
    return -1;
}

// A box number out of range falls back to slot 0, the gain of level 1, rather than reading past
// the table.
int boxSlot(int box) { return (box >= 0 && box < kBoxCount) ? kBoxSlot[box] : 0; }

BoxLimits boxLimits(int p, int box, bool integrating) {
    const PanelInfo& info = panel(p);
    // Removes the level from the slot. Box 11 has slot 13, and 13 mod 9 is 4, the dead time, so
    // all three levels share limits and wording.
    const int param = boxSlot(box) % MM::ParamsPerLevel;
    const procdesign::ParameterRange r = procdesign::parameterRange(param, integrating);
    BoxLimits l;
    l.minimum = r.minimum;
    l.maximum = r.maximum;
    if (param == MM::Gain)
        l.name = info.gainName;
    else if (p == Gp2 && box == 25)
        l.name = "Damping Factor (Interact CO2to PV1)"; // the field's own wording
    else
        l.name = std::string(kParamName[param]) + " (" + info.who + ")";
    // Zero is refused just for the level 1 gain of the two direct process panels; the gains in
    // boxes 6 and 12 and those of other panels get no refused value here.
    if (box == 0 && (p == Gp1 || p == Gp4))
        l.refusedValue = 0.0;
    return l;
}

const std::vector<int>& sweepBoxes(int form) {
    static const std::vector<int> overdampedLinear{0, 1, 2, 3, 4, 5};
    static const std::vector<int> overdampedSchedule{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    static const std::vector<int> underdampedLinear{0, 18, 19, 20, 4, 5};
    // Takes the underdamped boxes of all levels first, then gain, lead and dead time level by
    // level. Boxes 1 to 3, 7 to 9 and 13 to 15 are left out because this form does not use them.
    static const std::vector<int> underdampedSchedule{18, 19, 20, 21, 22, 23, 24, 25, 26,
                                                      0,  4,  5,  6,  10, 11, 12, 16, 17};
    static const std::vector<int> none;
    switch (form) {
    case procdesign::kOverdampedLinear:
        return overdampedLinear;
    case procdesign::kOverdampedSchedule:
        return overdampedSchedule;
    case procdesign::kUnderdampedLinear:
        return underdampedLinear;
    case procdesign::kUnderdampedSchedule:
        return underdampedSchedule;
    default:
        return none;
    }
}

const std::vector<int>& deadTimeChecks(int form) {
    static const std::vector<int> one{kDeadTimeBoxes[0]};
    static const std::vector<int> three{kDeadTimeBoxes.begin(), kDeadTimeBoxes.end()};
    static const std::vector<int> none;
    if (procdesign::isLinear(form))
        return one;
    return procdesign::isSchedule(form) ? three : none;
}

bool integratingBranch(int p, int form, bool integrating) {
    return !panel(p).disturbance && integrating &&
           (form == procdesign::kOverdampedLinear || form == procdesign::kOverdampedSchedule);
}

double deadTimeBound(double n, double Delt, bool integrating) {
    constexpr double kSteps = 1000;
    if (!(Delt > 0))
        return kSteps;
    // With n = 2000 and a step of 1 the product exceeds 1000, so the bound is 1000. With n = 5 and
    // a step of 0.1 it is 0.5, and the integrating branch returns 5000.
    if (n * Delt > kSteps)
        return kSteps;
    return integrating ? kSteps * n : procdesign::deadTimeMaximum(n, Delt, kSteps);
}

double OverdampedStepBasis(double& Ta, double& Tb, double& Tc, double fraction) {
    return steprule::OverdampedStepBasis(Ta, Tb, Tc, fraction, steprule::kMimoDesignerFactors);
}

std::array<double, 3> stepCandidates(const StepPanel& m, double fraction) {
    // Time constants T(k, L) and underdamped values of each level, as the boxes read.
    std::array<std::array<double, 3>, 3> T{};
    // Levels are six boxes apart and the gain comes first, so L = 2 and k = 1 read box 14, the
    // second time constant of level 3.
    for (int L = 0; L < 3; ++L)
        for (int k = 0; k < 3; ++k)
            T[L][k] = m.box[6 * L + 1 + k];
    // Works on the local copy T, so the caller's boxes stay as they are. The underdamped forms
    // read the boxes directly and are not affected by these substitutes.
    if (m.integrating)
        for (int L = 0; L < 3; ++L) {
            const int b = 6 * L;
            const double gain = m.box[b];
            // Zero gain is handled first, so the substitute below is not asked to work with it.
            if (gain == 0)
                T[L][0] = 50000;
            else if (m.box[b + 1] == 0 && m.box[b + 2] == 0 && m.box[b + 3] == 0 && m.box[b + 4] == 0)
                // An integrator without lags steps on the time the output takes to cross its span; without a
                // ratio (input span 0) the level keeps its zero time constants and gives no candidate.
                if (const auto t = steprule::integratingSubstitute(m.outputSpan, m.inputSpan, gain))
                    T[L][0] = *t;
        }
    std::array<double, 3> c{};
    auto overdamped = [&](int L) { c[L] = OverdampedStepBasis(T[L][0], T[L][1], T[L][2], fraction); };
    auto underdamped = [&](int L) {
        // Period and time constant sit two boxes apart, 18 and 20 for level 1; the damping factor
        // between them plays no part in the step.
        const double period = m.box[18 + 3 * L], utc = m.box[20 + 3 * L];
        c[L] = steprule::UnderdampedStepBasis(period, utc, steprule::kMimoDesignerFactors);
    };
    switch (formOf(m.form)) {
    case procdesign::kOverdampedLinear:
        overdamped(0);
        break;
    case procdesign::kOverdampedSchedule:
        for (int L = 0; L < 3; ++L)
            overdamped(L);
        break;
    case procdesign::kUnderdampedLinear:
        underdamped(0);
        break;
    case procdesign::kUnderdampedSchedule:
        for (int L = 0; L < 3; ++L)
            underdamped(L);
        break;
    default:
        break;
    }
    return c;
}

double ComputeIntegrationStep(const std::array<StepPanel, kPanelCount>& models, double fraction, double Delt) {
    // An optional per model keeps "gives no candidate" distinct from a step of zero. Disturbance
    // models take part just like process models.
    std::array<std::optional<double>, kPanelCount> offers;
    for (int m = 0; m < kPanelCount; ++m)
        offers[m] = steprule::modelOffer(stepCandidates(models[m], fraction));
    return steprule::combineOffers(offers, Delt);
}

std::vector<procdesign::ScheduleBasis> scheduleBases(const std::array<double, kPanelCount>& forms,
                                                     const std::array<std::array<double, 3>, kPanelCount>& levels) {
    std::vector<procdesign::ScheduleBasis> bases;
    // Panels with an unknown form still get an entry, with form -1, so the position in the result
    // equals the panel number.
    for (int p = 0; p < kPanelCount; ++p)
        bases.push_back({formOf(forms[p]), levels[p], panel(p).pvRange});
    return bases;
}

double largestDeadTime(const std::array<double, kPanelCount>& forms,
                       const std::array<std::array<double, 3>, kPanelCount>& deadTimes) {
    std::vector<double> listed;
    for (int p = 0; p < kPanelCount; ++p) {
        const int form = formOf(forms[p]);
        const int levels = procdesign::isLinear(form) ? 1 : procdesign::isSchedule(form) ? 3 : 0;
        for (int L = 0; L < levels; ++L)
            listed.push_back(deadTimes[p][L]);
    }
    // The list has 18 places; the ones no model filled hold 0 and take part.
    if (listed.size() < 3 * kPanelCount)
        listed.push_back(0.0);
    // The list is never empty here: without any model in use it holds the single 0 added above.
    // Five schedules and one linear model give 16 values, so one 0 stands for both open places.
    return *std::max_element(listed.begin(), listed.end());
}

bool deadTimeFits(double largest, double Delt) {
    if (!(Delt > 0))
        return true;
    // Exactly 1000 steps still fit: 500 at a step of 0.5 passes, while 501 gives 1002 and does
    // not.
    return !(largest / Delt > 1000);
}

std::string deadTimeTooLargeText(double largest) {
    return "Warning: A problem has been detected\n\nThe deadtime: " + numtext::shortest(largest) +
           " is too large for solution method chosen \nPlease choose a different solution method or decrease\n"
           "the deadtime.";
}

} // namespace corvane::mimodesign
