#include "SettingsLimits.h"

#include "ControllerArrayCells.h"
#include "DMCConstraintsModel.h"
#include "GeneralFunctions.h"
#include "ModelParameterRanges.h"
#include "NumberPattern.h"

#include <array>
#include <cmath>
#include <vector>

namespace corvane::settingslimits {

namespace {

// A value as the messages show it: as the dialogs show it where that text is the value itself, else with every
// digit it needs (a refused 1000.01 is not shown as 1000), in exponent form from 1e15 on.
std::string F(double v) { return GeneralFunctions::shortenedEntry(GeneralFunctions::FormatDataFileValue(v)); }

// The first offence found, kept while the checks run in file order, with the file's line of its value.
class Checker {
  public:
    explicit Checker(const LineOf& lineOf) : lineOf_(lineOf) {}
    void check(const Limit& limit, const double& v) {
        if (!first_ && !accepts(limit, v))
            refuse(offenceText(limit, v), &v);
    }
    // A rule the values must keep; the line of `at`, when given, is named.
    void require(bool ok, const std::string& text, const double* at = nullptr) {
        if (!first_ && !ok)
            refuse(text, at);
    }
    std::optional<std::string> result() const { return first_; }

  private:
    void refuse(std::string text, const double* at) {
        if (at && lineOf_)
            if (const auto line = lineOf_(*at))
                text += "\nThe line \"" + *line + "\" is refused.";
        first_ = std::move(text);
    }

    const LineOf& lineOf_;
    std::optional<std::string> first_;
};

// A cell of a controller array by reference, so that its line can be named.
const double& at(const ControllerArray& C, ControllerCell c) { return C(c.row, c.col); }

// A message of the dialogs' Done on one line: its lines without the blanks around them, joined by blanks.
std::string doneWording(design::DoneMessage m) {
    std::string text;
    for (const std::string& line : design::doneMessageLines(m)) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        if (!text.empty())
            text += ' ';
        text += line.substr(first, line.find_last_not_of(' ') - first + 1);
    }
    return text;
}

const char* kLevelNames[] = {"", " (low level)", " (middle level)", " (high level)"};

// A model channel, its rows offset from the single-loop layout's by rowOffset (0 single loop, the 2x2 offset for
// the 2x2 layout). The level-1 gain of a process channel may not be 0.
void checkModel(Checker& c, const ImportRecords& r, int column, int rowOffset, const std::string& who, bool disturbance,
                double pvMin, double pvMax) {
    const double form = r.ImportedModel(MM::FormRow, column);
    c.require(form == 0 || form == 1 || form == 2 || form == 3, who + " model form " + F(form) + " is unknown.");
    const bool integrating = r.ImportedModel(SM::IntegratorRow + rowOffset, column) != 0;
    const bool schedule = form == 1 || form == 3;
    const bool overdamped = form == 0 || form == 1;
    using namespace MM;
    const std::vector<int> params =
        overdamped ? std::vector<int>{Gain, Tau1, Tau2, Tau3, DeadTime, Lead}
                   : std::vector<int>{Gain, DeadTime, Lead, NaturalPeriod, Damping, UnderdampedTau};
    for (int L = Low; L <= (schedule ? High : Low); ++L) {
        for (int p : params) {
            Limit limit = modelParameterLimit(disturbance, p, integrating);
            limit.name = (rowOffset ? who + " " : std::string()) + limit.name;
            if (schedule)
                limit.name += kLevelNames[L];
            const double& v = r.ImportedModel(SM::levelRow(L, p) + rowOffset, column);
            c.check(limit, v);
            if (!disturbance && L == Low && p == Gain)
                c.require(v != 0,
                          std::string("A Value of Zero cannot be entered for the ") + kProcessGainName +
                              (rowOffset ? " of " + who : std::string()) + ".",
                          &v);
        }
        if (schedule) {
            const double& basis = r.ImportedModel(basisRow(column), L);
            c.check({who + " PV Basis" + kLevelNames[L], pvMin, pvMax}, basis);
        }
    }
}

// Minimum, maximum and start-up value of one variable in the model rows from minRow.
void checkSpan(Checker& c, const ImportRecords& r, const std::string& n, int column, int minRow) {
    // By reference into the records, so that the refusal names the value's line.
    const double& mn = r.ImportedModel(minRow, column);
    const double& mx = r.ImportedModel(minRow + 1, column);
    const double& start = r.ImportedModel(minRow + 2, column);
    c.check({n + " Minimum", kSpanMinimum, kSpanMaximum}, mn);
    c.check({n + " Maximum", kSpanMinimum, kSpanMaximum}, mx);
    c.require(mn < mx, n + " Maximum = " + F(mx) + " must be greater than " + n + " Minimum = " + F(mn) + ".", &mx);
    c.check({n + " Startup", mn, mx}, start);
}

// A controller array's tuning, schedule, feed-forward and Smith models and sampled-data coefficients, with the
// limits of the controller design dialog for the process kind; `who` prefixes the names ("" single loop).
void checkController(Checker& c, const ControllerArray& C, const std::string& who, double pvMin, double pvMax,
                     int kind) {
    auto named = [&who](Limit l) {
        l.name = who + l.name;
        return l;
    };
    c.check(named(fromField(design::kBiasLimits)), at(C, CA::Bias));
    c.check(named({"Controller Gain", 0, design::kGainMaximum}), at(C, CA::Gain));
    c.check(named(fromField(design::kResetLimits)), at(C, CA::ResetTime));
    c.check(named(fromField(design::kDerivativeLimits)), at(C, CA::DerivativeTime));
    c.check(named(fromField(design::kFilterLimits)), at(C, CA::FilterConstant));
    for (int L = CA::LowLevel; L <= CA::HighLevel; ++L) {
        const std::string level = kLevelNames[L];
        c.check(named({"Schedule PV Basis" + level, pvMin, pvMax}), C(CA::ScheduleBasisRow, L));
        c.check(named({"Schedule Controller Gain" + level, 0, kScheduleGainMaximum}), C(CA::ScheduleGainRow, L));
        c.check(named({"Schedule Reset Time" + level, 0, kScheduleTimeMaximum}), C(CA::ScheduleResetRow, L));
        c.check(named({"Schedule Derivative Time" + level, 0, kScheduleTimeMaximum}), C(CA::ScheduleDerivativeRow, L));
        c.check(named({"Schedule Filter Constant" + level, 0, kScheduleTimeMaximum}), C(CA::ScheduleFilterRow, L));
    }
    for (int k = 0; k < CA::ModelValueCount; ++k) {
        if (k + 1 == CA::ModelCarriedRow)
            continue;
        const int row = k + 1;
        // Box order of the model tabs: gain, T1, T2, T3, dead time, lead.
        const int box = row == CA::ModelGainRow       ? 0
                        : row == CA::ModelTau1Row     ? 1
                        : row == CA::ModelTau2Row     ? 2
                        : row == CA::ModelDeadTimeRow ? 4
                                                      : 5;
        for (const bool disturbance : {false, true}) {
            Limit limit = named(fromField(design::modelBoxLimits(disturbance, box, kind)));
            // A dead time takes the range every path that stores the model allows (Implement, and Done with the
            // custom processes' 1000 where the box alone allows 15). The file holds no choice of the controller
            // that runs the model: the delay line at the sample time is Done's rule when a Smith predictor or a
            // feed forward is chosen, and the status bar's while it runs.
            if (box == 4)
                limit.maximum = design::deadTimeLimitFactor(kind);
            c.check(limit, C(row, disturbance ? CA::DisturbanceModelColumn : CA::ProcessModelColumn));
        }
    }
    for (int k = 0; k < CA::CoefficientCount; ++k)
        c.check(named(fromField(design::kErrorCoefficientLimits)), at(C, CA::errorCoefficient(k)));
    for (int k = 1; k < CA::CoefficientCount; ++k)
        c.check(named(fromField(design::kUCoefficientLimits)), at(C, CA::outputCoefficient(k)));
}

// The DMC design of `variables` controlled variables in an array: horizons, move suppressions, weights and the
// constraints over the file's ranges, with the rules of the constraints dialog's Done: each maximum above its
// minimum and the three priorities of a process different. In a 2x2 design every name carries its CO, PV or
// process.
void checkDMC(Checker& c, const ControllerArray& C, int variables, int kind, const design::ConstraintRanges& ranges) {
    auto whole = [](Limit l) {
        l.wholeNumber = true;
        return l;
    };
    c.check(whole(fromField(design::kModelHorizonLimits)), at(C, CA::ModelHorizon));
    c.check(whole(fromField(design::kPredictionHorizonLimits)), at(C, CA::PredictionHorizon));
    c.check(whole(fromField(design::kControlHorizonLimits)), at(C, CA::ControlHorizon));
    using design::ConstraintArray;
    const bool two = variables == 2;
    // Maximum and minimum rows of the move, output and PV limits.
    const int rows[] = {CA::LargestMoveRow,    CA::SmallestMoveRow, CA::LargestOutputRow,
                        CA::SmallestOutputRow, CA::LargestCVRow,    CA::SmallestCVRow};
    const ConstraintArray arrays[] = {ConstraintArray::DelU, ConstraintArray::UMaxMin, ConstraintArray::YMaxMin};
    for (int m = 1; m <= variables; ++m) {
        const int col = 5 + m;
        const std::string n = std::to_string(m);
        Limit lambda = fromField(design::kLambdaLimits);
        Limit gamma = fromField(design::kGammaLimits);
        if (two) {
            lambda.name += " (CO" + n + ")";
            gamma.name += " (PV" + n + ")";
        }
        c.check(lambda, C(CA::MoveSuppressionRow, col));
        c.check(gamma, C(CA::OutputWeightRow, col));
        for (int pair = 0; pair < 3; ++pair) {
            const Limit mx = fromField(design::constraintBoxLimits({arrays[pair], 2 * (m - 1)}, kind, ranges));
            Limit mn = fromField(design::constraintBoxLimits({arrays[pair], 2 * (m - 1) + 1}, kind, ranges));
            // The single loop's PV minimum under the file's name (its box is "1 Y Min").
            if (!two && arrays[pair] == ConstraintArray::YMaxMin)
                mn.name = "Y Min";
            const double& hi = C(rows[2 * pair], col);
            const double& lo = C(rows[2 * pair + 1], col);
            c.check(mx, hi);
            c.check(mn, lo);
            c.require(hi > lo,
                      doneWording(design::DoneMessage::LimitsOutOfOrder) + " " + mx.name + " = " + F(hi) +
                          " is not greater than " + mn.name + " = " + F(lo) + ".",
                      &hi);
        }
        const std::string process = two ? "Process " + n + " " : std::string();
        for (int k = 0; k < 3; ++k) {
            Limit rank = whole(fromField(design::constraintBoxLimits({ConstraintArray::Rank, k}, kind, ranges)));
            rank.name = process + rank.name;
            c.check(rank, C(CA::FirstRankRow + k, col));
        }
        for (int k = 1; k < 3; ++k)
            for (int j = 0; j < k; ++j) {
                const double& a = C(CA::FirstRankRow + j, col);
                const double& b = C(CA::FirstRankRow + k, col);
                c.require(a != b,
                          doneWording(design::DoneMessage::EqualPriorities) + " " + process + "Priority = " + F(b) +
                              " is given twice.",
                          &b);
            }
    }
}

// The step-response model of channel (i, j) of the import.
void checkStepResponse(Checker& c, const ImportRecords& r, int i, int j, const std::string& who) {
    const double type = r.ImportedDMCParam(i, j, DMCP::FormCode);
    c.require(type == 0 || type == 2, who + "Step Response Model type " + F(type) + " is unknown.");
    const bool integrating = r.ImportedDMCParam(i, j, DMCP::Integrator) != 0;
    const std::vector<int> params =
        type == 0 ? std::vector<int>{DMCP::Gain, DMCP::Tau1, DMCP::Tau2, DMCP::Tau3, DMCP::DeadTime, DMCP::Lead}
                  : std::vector<int>{DMCP::Gain,           DMCP::NaturalPeriod, DMCP::Damping,
                                     DMCP::UnderdampedTau, DMCP::DeadTime,      DMCP::Lead};
    for (int p : params) {
        Limit l = stepResponseLimit(p, integrating);
        l.name = who + l.name;
        c.check(l, r.ImportedDMCParam(i, j, p));
    }
}

} // namespace

Limit fromField(const design::FieldLimits& f) { return {f.name, f.minimum, f.maximum}; }

bool accepts(const Limit& limit, double v) {
    if (!std::isfinite(v))
        return false;
    if (limit.aboveMinimum ? !(v > limit.minimum) : !(v >= limit.minimum))
        return false;
    if (v > limit.maximum)
        return false;
    return !limit.wholeNumber || v == std::floor(v);
}

std::string offenceText(const Limit& limit, double v) {
    // The ends of a whole-number range are shown as whole numbers.
    const auto E = [&limit](double x) { return limit.wholeNumber ? formatPattern(x, "####0") : F(x); };
    std::string range = limit.aboveMinimum ? "above " + E(limit.minimum) + " and at most " + E(limit.maximum)
                                           : E(limit.minimum) + " to " + E(limit.maximum);
    if (limit.wholeNumber)
        range = "whole numbers " + range;
    return limit.name + " = " + F(v) + " lies outside its permitted range " + range + ".";
}

Limit modelParameterLimit(bool disturbance, int param, bool integrating) {
    const std::string who = disturbance ? "Disturbance" : "Process";
    const modelparams::Range r = modelparams::range(param, integrating);
    auto named = [&r](std::string name) { return Limit{std::move(name), r.minimum, r.maximum}; };
    switch (param) {
    case MM::Gain:
        return named(who + " Gain");
    case MM::Tau1:
        return named("First " + who + " Time Constant");
    case MM::Tau2:
        return named("Second " + who + " Time Constant");
    case MM::Tau3:
        return named("Third " + who + " Time Constant");
    case MM::DeadTime:
        return named(who + " Dead Time");
    case MM::Lead:
        return named(who + " Lead Time");
    case MM::NaturalPeriod:
        return named("Natural Period of Oscillation");
    case MM::Damping:
        return named("Damping Factor");
    default:
        return named(who + " Time Constant");
    }
}

Limit sampleTimeLimit(std::string name) { return {std::move(name), 0, 10000, true}; }

namespace {

// The step-response fields by DMCParam parameter: the import's name, the single-loop dialog's name, the 2x2
// dialog's parameter name, and the limits (the first time constant's minimum is 0 while the model integrates).
struct StepResponseField {
    int param;
    const char* importName;
    const char* singleLoopName;
    const char* mimoName;
    double minimum, maximum;
};
// clang-format off
constexpr std::array<StepResponseField, 9> kStepResponseFields{{
    {DMCP::Gain,           "Step Response Process Gain",                  "Process Gain",                  "",                              -10000, 10000},
    {DMCP::Tau1,           "Step Response First Process Time Constant",   "First Process Time Constant",   "First Time Constant",           0.01,   10000},
    {DMCP::Tau2,           "Step Response Second Process Time Constant",  "Second Process Time Constant",  "Second Time Constant",          0,      10000},
    {DMCP::Tau3,           "Step Response Third Process Time Constant",   "Third Process Time Constant",   "Third Time Constant",           0,      10000},
    {DMCP::DeadTime,       "Step Response Process Dead Time",             "Process Dead Time",             "Dead Time",                     0,      1000},
    {DMCP::Lead,           "Step Response Process Lead Time",             "Process Lead Time",             "Lead Time",                     -10000, 10000},
    {DMCP::NaturalPeriod,  "Step Response Natural Period of Oscillation", "Natural Period of Oscillation", "Natural Period of Oscillation", 0.01,   10000},
    {DMCP::Damping,        "Step Response Damping Factor",                "Damping Factor",                "Damping Factor",                -100,   100},
    {DMCP::UnderdampedTau, "Step Response Process Time Constant",         "Process Time Constant",         "Underdamped Time Constant",     0,      10000},
}};
// clang-format on

const StepResponseField& stepResponseField(int param) {
    for (const StepResponseField& f : kStepResponseFields)
        if (f.param == param)
            return f;
    return kStepResponseFields.back();
}

Limit stepResponseLimitNamed(const StepResponseField& f, bool integrating, std::string name) {
    return {std::move(name), (f.param == DMCP::Tau1 && integrating) ? 0.0 : f.minimum, f.maximum};
}

} // namespace

Limit stepResponseLimit(int param, bool integrating) {
    const StepResponseField& f = stepResponseField(param);
    return stepResponseLimitNamed(f, integrating, f.importName);
}

Limit stepResponseDialogLimit(int param, bool integrating, const std::string& channel, const std::string& gainName) {
    const StepResponseField& f = stepResponseField(param);
    if (channel.empty())
        return stepResponseLimitNamed(f, integrating, f.singleLoopName);
    if (f.param == DMCP::Gain)
        return stepResponseLimitNamed(f, integrating, gainName);
    return stepResponseLimitNamed(f, integrating, std::string(f.mimoName) + " (" + channel + ")");
}

std::optional<std::string> validateSingleLoopImport(const ImportRecords& r, const LineOf& lineOf) {
    Checker c(lineOf);
    const auto& M = r.ImportedModel;
    const double pvMin = M(SM::MinRow, SM::PVColumn);
    const double pvMax = M(SM::MaxRow, SM::PVColumn);
    const double coMin = M(SM::MinRow, SM::COColumn);
    const double coMax = M(SM::MaxRow, SM::COColumn);
    // Models and their ranges.
    checkModel(c, r, SM::ProcessChannel, 0, "Process", false, pvMin, pvMax);
    checkModel(c, r, SM::DisturbanceChannel, 0, "Disturbance", true, pvMin, pvMax);
    checkSpan(c, r, "CO", SM::COColumn, SM::MinRow);
    checkSpan(c, r, "PV", SM::PVColumn, SM::MinRow);
    checkSpan(c, r, "D", SM::DColumn, SM::MinRow);
    // The window's settings.
    const auto& s = r.ImportedSettings;
    c.check(kNoise, s.Noise1);
    c.check(sampleTimeLimit("Sample Time"), s.PIDSampleTime);
    c.check({"Set Point", pvMin, pvMax}, s.SetPoint1);
    // The controller, with the limits of the controller design dialog for the single-loop custom process.
    const ControllerArray& C = r.ImportedControllers[0];
    checkController(c, C, "", pvMin, pvMax, kSisoKind);
    c.check(sampleTimeLimit("DMC Sample Time"), s.DMCSampleTime);
    // Constraints, as the constraints dialog limits them for one loop over the file's CO and PV ranges.
    checkDMC(c, C, 1, kSisoKind, design::ConstraintRanges{coMin, coMax, 0, 0, pvMin, pvMax, 0, 0});
    checkStepResponse(c, r, 1, 1, "");
    c.check(sampleTimeLimit("Sampled Data Sample Time"), s.SampledDataSampleTime);
    return c.result();
}

std::optional<std::string> validateMultiLoopImport(const ImportRecords& r, const LineOf& lineOf) {
    Checker c(lineOf);
    const auto& M = r.ImportedModel;
    const int kind = PK::CustomMimo;
    struct Loop {
        double pvMin, pvMax, coMin, coMax;
    };
    const Loop loops[] = {{M(MM::Var1MinRow, MM::PVColumn), M(MM::Var1MaxRow, MM::PVColumn),
                           M(MM::Var1MinRow, MM::COColumn), M(MM::Var1MaxRow, MM::COColumn)},
                          {M(MM::Var2MinRow, MM::PVColumn), M(MM::Var2MaxRow, MM::PVColumn),
                           M(MM::Var2MinRow, MM::COColumn), M(MM::Var2MaxRow, MM::COColumn)}};
    // The six models: a channel into PV1 has loop 1's PV range for its schedule bases, one into PV2 loop 2's.
    struct Channel {
        int column;
        const char* name;
        bool disturbance;
        int loop;
    };
    for (const Channel& ch :
         {Channel{MM::CO1toPV1, "CO1 to PV1", false, 0}, Channel{MM::CO2toPV1, "CO2 to PV1", false, 0},
          Channel{MM::CO1toPV2, "CO1 to PV2", false, 1}, Channel{MM::CO2toPV2, "CO2 to PV2", false, 1},
          Channel{MM::D1toPV1, "D1 to PV1", true, 0}, Channel{MM::D2toPV2, "D2 to PV2", true, 1}})
        checkModel(c, r, ch.column, MM::SisoRowOffset, ch.name, ch.disturbance, loops[ch.loop].pvMin,
                   loops[ch.loop].pvMax);
    for (int n = 1; n <= 2; ++n) {
        const int minRow = n == 1 ? MM::Var1MinRow : MM::Var2MinRow;
        const std::string k = std::to_string(n);
        checkSpan(c, r, "CO" + k, MM::COColumn, minRow);
        checkSpan(c, r, "PV" + k, MM::PVColumn, minRow);
        checkSpan(c, r, "D" + k, MM::DColumn, minRow);
    }
    const auto& s = r.ImportedSettings;
    c.check({kNoise.name + " (PV1)", kNoise.minimum, kNoise.maximum}, s.Noise1);
    c.check({kNoise.name + " (PV2)", kNoise.minimum, kNoise.maximum}, s.Noise2);
    c.check({"Set Point 1", loops[0].pvMin, loops[0].pvMax}, s.SetPoint1);
    c.check({"Set Point 2", loops[1].pvMin, loops[1].pvMax}, s.SetPoint2);
    c.check(sampleTimeLimit("Controller 1 Sample Time"), s.PIDSampleTime);
    c.check(sampleTimeLimit("Controller 2 Sample Time"), s.SampleTime);
    c.check(sampleTimeLimit("Sampled Data Sample Time"), s.SampledDataSampleTime);
    c.check(sampleTimeLimit("DMC Sample Time"), s.DMCSampleTime);
    for (int n = 0; n < 2; ++n)
        checkController(c, r.ImportedControllers[static_cast<size_t>(n)], "Controller " + std::to_string(n + 1) + " ",
                        loops[n].pvMin, loops[n].pvMax, kind);
    checkDMC(c, r.ImportedControllers[0], 2, kind,
             design::ConstraintRanges{loops[0].coMin, loops[0].coMax, loops[1].coMin, loops[1].coMax, loops[0].pvMin,
                                      loops[0].pvMax, loops[1].pvMin, loops[1].pvMax});
    // The step-response models under the titles of their blocks in the file.
    for (const MultiLoopStepBlock& b : kMultiLoopStepBlocks)
        checkStepResponse(c, r, b.i, b.j, std::string(b.title) + " ");
    return c.result();
}

} // namespace corvane::settingslimits
