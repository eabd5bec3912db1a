#include "SettingsLimits.h"

#include "ControllerArrayCells.h"
#include "DMCConstraintsModel.h"
#include "GeneralFunctions.h"

#include <array>
#include <cmath>
#include <vector>

namespace corvane::settingslimits {

namespace {

std::string F(double v) { return GeneralFunctions::FormatByMagnitude(v); }

// The first offence found, kept while the checks run in file order.
class Checker {
  public:
    void check(const Limit& limit, double v) {
        if (!first_ && !accepts(limit, v))
            first_ = offenceText(limit, v);
    }
    void require(bool ok, const std::string& text) {
        if (!first_ && !ok)
            first_ = text;
    }
    std::optional<std::string> result() const { return first_; }

  private:
    std::optional<std::string> first_;
};

const char* kLevelNames[] = {"", " (low level)", " (middle level)", " (high level)"};

void checkModel(Checker& c, const ImportRecords& r, int column, double pvMin, double pvMax) {
    const bool disturbance = column == SM::DisturbanceChannel;
    const std::string who = disturbance ? "Disturbance" : "Process";
    const double form = r.ImportedModel(MM::FormRow, column);
    c.require(form == 0 || form == 1 || form == 2 || form == 3, who + " model form " + F(form) + " is unknown.");
    const bool integrating = r.ImportedModel(SM::IntegratorRow, column) != 0;
    const bool schedule = form == 1 || form == 3;
    const bool overdamped = form == 0 || form == 1;
    using namespace MM;
    const std::vector<int> params = overdamped ? std::vector<int>{Gain, Tau1, Tau2, Tau3, DeadTime, Lead}
                                               : std::vector<int>{Gain, DeadTime, Lead, NaturalPeriod, Damping,
                                                                  UnderdampedTau};
    for (int L = Low; L <= (schedule ? High : Low); ++L) {
        for (int p : params) {
            Limit limit = modelParameterLimit(disturbance, p, integrating);
            if (schedule)
                limit.name += kLevelNames[L];
            const double v = r.ImportedModel(SM::levelRow(L, p), column);
            c.check(limit, v);
            if (!disturbance && L == Low && p == Gain)
                c.require(v != 0, std::string("A Value of Zero cannot be entered for the ") + kProcessGainName + ".");
        }
        if (schedule) {
            const double basis = r.ImportedModel(basisRow(column), L);
            c.check({who + " PV Basis" + kLevelNames[L], pvMin, pvMax}, basis);
        }
    }
}

void checkSpan(Checker& c, const ImportRecords& r, const char* name, int column) {
    const std::string n = name;
    const double mn = r.ImportedModel(SM::MinRow, column);
    const double mx = r.ImportedModel(SM::MaxRow, column);
    const double start = r.ImportedModel(SM::StartRow, column);
    c.check({n + " Minimum", kSpanMinimum, kSpanMaximum}, mn);
    c.check({n + " Maximum", kSpanMinimum, kSpanMaximum}, mx);
    c.require(mn < mx, n + " Maximum = " + F(mx) + " must be greater than " + n + " Minimum = " + F(mn) + ".");
    c.check({n + " Startup", mn, mx}, start);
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
    std::string range = limit.aboveMinimum ? "above " + F(limit.minimum) + " and at most " + F(limit.maximum)
                                           : F(limit.minimum) + " to " + F(limit.maximum);
    if (limit.wholeNumber)
        range = "whole numbers " + range;
    return limit.name + " = " + F(v) + " lies outside its permitted range " + range + ".";
}

Limit modelParameterLimit(bool disturbance, int param, bool integrating) {
    const std::string who = disturbance ? "Disturbance" : "Process";
    switch (param) {
    case MM::Gain:
        return {who + " Gain", -10000, 10000};
    case MM::Tau1:
        return {"First " + who + " Time Constant", integrating ? 0.0 : 0.01, 10000};
    case MM::Tau2:
        return {"Second " + who + " Time Constant", 0, 10000};
    case MM::Tau3:
        return {"Third " + who + " Time Constant", 0, 10000};
    case MM::DeadTime:
        return {who + " Dead Time", 0, 1000};
    case MM::Lead:
        return {who + " Lead Time", -10000, 10000};
    case MM::NaturalPeriod:
        return {"Natural Period of Oscillation", 0.01, 10000};
    case MM::Damping:
        return {"Damping Factor", -100, 100};
    default:
        return {who + " Time Constant", 0, 10000};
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

std::optional<std::string> validateSingleLoopImport(const ImportRecords& r) {
    Checker c;
    const auto& M = r.ImportedModel;
    const double pvMin = M(SM::MinRow, SM::PVColumn);
    const double pvMax = M(SM::MaxRow, SM::PVColumn);
    const double coMin = M(SM::MinRow, SM::COColumn);
    const double coMax = M(SM::MaxRow, SM::COColumn);
    // Models and their ranges.
    checkModel(c, r, SM::ProcessChannel, pvMin, pvMax);
    checkModel(c, r, SM::DisturbanceChannel, pvMin, pvMax);
    checkSpan(c, r, "CO", SM::COColumn);
    checkSpan(c, r, "PV", SM::PVColumn);
    checkSpan(c, r, "D", SM::DColumn);
    // The window's settings.
    const auto& s = r.ImportedSettings;
    c.check(kNoise, s.Noise1);
    c.check(sampleTimeLimit("Sample Time"), s.PIDSampleTime);
    c.check({"Set Point", pvMin, pvMax}, s.SetPoint1);
    // The controller, with the limits of the controller design dialog for the single-loop custom process.
    const ControllerArray& C = r.ImportedControllers[0];
    c.check(fromField(design::kBiasLimits), cell(C, CA::Bias));
    c.check({"Controller Gain", 0, design::kGainMaximum}, cell(C, CA::Gain));
    c.check(fromField(design::kResetLimits), cell(C, CA::ResetTime));
    c.check(fromField(design::kDerivativeLimits), cell(C, CA::DerivativeTime));
    c.check(fromField(design::kFilterLimits), cell(C, CA::FilterConstant));
    for (int L = CA::LowLevel; L <= CA::HighLevel; ++L) {
        const std::string level = kLevelNames[L];
        c.check({"Schedule PV Basis" + level, pvMin, pvMax}, C(CA::ScheduleBasisRow, L));
        c.check({"Schedule Controller Gain" + level, 0, kScheduleGainMaximum}, C(CA::ScheduleGainRow, L));
        c.check({"Schedule Reset Time" + level, 0, kScheduleTimeMaximum}, C(CA::ScheduleResetRow, L));
        c.check({"Schedule Derivative Time" + level, 0, kScheduleTimeMaximum}, C(CA::ScheduleDerivativeRow, L));
        c.check({"Schedule Filter Constant" + level, 0, kScheduleTimeMaximum}, C(CA::ScheduleFilterRow, L));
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
        c.check(fromField(design::modelBoxLimits(false, box, kSisoKind)), C(row, CA::ProcessModelColumn));
        c.check(fromField(design::modelBoxLimits(true, box, kSisoKind)), C(row, CA::DisturbanceModelColumn));
    }
    c.check(sampleTimeLimit("DMC Sample Time"), s.DMCSampleTime);
    auto horizon = [](const design::FieldLimits& f) {
        Limit l = fromField(f);
        l.wholeNumber = true;
        return l;
    };
    c.check(horizon(design::kModelHorizonLimits), cell(C, CA::ModelHorizon));
    c.check(horizon(design::kPredictionHorizonLimits), cell(C, CA::PredictionHorizon));
    c.check(horizon(design::kControlHorizonLimits), cell(C, CA::ControlHorizon));
    c.check(fromField(design::kLambdaLimits), C(CA::MoveSuppressionRow, 6));
    c.check(fromField(design::kGammaLimits), C(CA::OutputWeightRow, 6));
    // Constraints, as the constraints dialog limits them for one loop over the file's CO and PV ranges.
    const design::ConstraintRanges ranges{coMin, coMax, 0, 0, pvMin, pvMax, 0, 0};
    using design::ConstraintArray;
    const std::pair<ConstraintArray, int> boxes[] = {{ConstraintArray::DelU, 0},    {ConstraintArray::DelU, 1},
                                                     {ConstraintArray::UMaxMin, 0}, {ConstraintArray::UMaxMin, 1},
                                                     {ConstraintArray::YMaxMin, 0}, {ConstraintArray::YMaxMin, 1}};
    const int rows[] = {CA::LargestMoveRow,   CA::SmallestMoveRow, CA::LargestOutputRow,
                        CA::SmallestOutputRow, CA::LargestCVRow,    CA::SmallestCVRow};
    for (size_t k = 0; k < 6; ++k)
        c.check(fromField(design::constraintBoxLimits({boxes[k].first, boxes[k].second}, kSisoKind, ranges)),
                C(rows[k], 6));
    for (int k = 0; k < 3; ++k)
        c.check({"Priority", 0, kSingleLoopRankMaximum}, C(CA::FirstRankRow + k, 6));
    // The step-response model.
    const double type = r.ImportedDMCParam(1, 1, DMCP::FormCode);
    c.require(type == 0 || type == 2, "Step Response Model type " + F(type) + " is unknown.");
    const bool integrating = r.ImportedDMCParam(1, 1, DMCP::Integrator) != 0;
    const std::vector<int> params =
        type == 0 ? std::vector<int>{DMCP::Gain, DMCP::Tau1, DMCP::Tau2, DMCP::Tau3, DMCP::DeadTime, DMCP::Lead}
                  : std::vector<int>{DMCP::Gain, DMCP::NaturalPeriod, DMCP::Damping, DMCP::UnderdampedTau,
                                     DMCP::DeadTime, DMCP::Lead};
    for (int p : params)
        c.check(stepResponseLimit(p, integrating), r.ImportedDMCParam(1, 1, p));
    // The sampled-data controller.
    c.check(sampleTimeLimit("Sampled Data Sample Time"), s.SampledDataSampleTime);
    for (int k = 0; k < CA::CoefficientCount; ++k)
        c.check(fromField(design::kErrorCoefficientLimits), cell(C, CA::errorCoefficient(k)));
    for (int k = 1; k < CA::CoefficientCount; ++k)
        c.check(fromField(design::kUCoefficientLimits), cell(C, CA::outputCoefficient(k)));
    return c.result();
}

} // namespace corvane::settingslimits
