/*
 * Turns a chosen fit and its tuning into numbers in a simulation's stored controller arrays. The
 * target table maps each process kind to its one or two arrays, displayedFit picks the five
 * parameters, and implement() converts times and writes model, modes, tuning and action. Model and
 * tuning are independent choices, so one can be written while the other is skipped. The
 * step-response model is the exception to writing into the passed array: it goes into the shared
 * DMCParam table, with its own time factor.
 */
#include "ImplementTuning.h"

#include "ControllerArrayCells.h"
#include "ControllerTunings.h"
#include "ModelCodes.h"
#include "ProcessKinds.h"
#include "TimeUnits.h"

#include <cmath>

namespace corvane::ImplementTuning {

// The position in this table is the list index that targetIndexOfKind returns, so reordering
// entries reorders the list too. Loops are held as pointers to members, which lets the table be
// constant while the caller applies them to the live state.
const std::array<Target, kTargets>& targets() {
    using C = ControllersState;
    static const std::array<Target, kTargets> kTable{{
        {"Gravity Drained Tanks", PK::GravityTanks, &C::GDTController, nullptr, nullptr, nullptr, true},
        {"Pumped Tank", PK::PumpedTank, &C::PumpTankController, nullptr, nullptr, nullptr, true},
        {"Heat Exchanger", PK::HeatExchanger, &C::HeatExController, nullptr, nullptr, nullptr, true},
        {"Jacketed Reactor", PK::Reactor, &C::CSTRController, nullptr, nullptr, nullptr, true},
        {"Cascade Jacketed Reactor", PK::CascadeReactor, &C::CascadePrimaryController, &C::CascadeSecondaryController,
         "Primary Controller", "Secondary Controller", true},
        {"Furnace", PK::Furnace, &C::FurnaceController1, nullptr, nullptr, nullptr, true},
        {"Multi-Tank Process", PK::MultiTank, &C::FourTanksController1, &C::FourTanksController2, "Controller 1",
         "Controller 2", false},
        {"Distillation Column", PK::Column, &C::DistillationController1, &C::DistillationController2, "Top Controller",
         "Bottom Controller", false},
        {"Single Loop Custom Process", PK::CustomSiso, &C::DAPController, nullptr, nullptr, nullptr, true},
        {"Multi-Loop Custom Process", PK::CustomMimo, &C::MimoController1, &C::MimoController2, "Controller 1",
         "Controller 2", true},
    }};
    return kTable;
}

// A linear search over the table; kind None is replaced first, so it finds the same entry as
// GravityTanks.
int targetIndexOfKind(int kind) {
    if (kind == PK::None)
        kind = PK::GravityTanks;
    for (int i = 0; i < kTargets; ++i)
        if (targets()[static_cast<std::size_t>(i)].kind == kind)
            return i;
    return -1;
}

// Fits are counted from 1, and an m outside the table gives five zeros. Fit 1 is read from columns
// 5 to 9 and fit 2 from 11 to 15, both landing in positions 0 to 4.
std::array<double, 5> displayedFit(const DesignToolsState& d, int m) {
    std::array<double, 5> f{};
    if (m < 1 || m > d.FitResults.rows)
        return f;
    const int base = d.ShownFit(m) == 2 ? 11 : 5;
    for (int i = 0; i < 5; ++i)
        f[static_cast<std::size_t>(i)] = d.FitResults(m, base + i);
    return f;
}

namespace {

// Converting the value 1 yields the multiplier itself: data in minutes with a target in seconds
// gives 60. A unit that unitIndex does not recognise gives 1, so the times pass through unchanged.
double fromDataUnit(double dataTimeUnit, int targetUnit) {
    int from = 0;
    if (!TimeUnits::unitIndex(dataTimeUnit, from))
        return 1.0;
    return TimeUnits::convertTime(1.0, from, targetUnit);
}

// Positions in the displayedFit array, named after the columns of fit 1; fit 2 uses the same
// positions although its columns are 11 to 15.
enum FitIndex { F5, F6, F7, F8, F9 };

// The lead time of a fit. The graphical integrating fits (codes 13 and 14) keep the steady controller output Uss
// in the lead-time entry; their model has no lead.
double leadOf(const std::array<double, 5>& f, int code) { return ModelCodes::isGraphical(code) ? 0.0 : f[F8]; }

// The model columns take no integrating fit (modelColumnTakes), so every fit written here has its lead in F8.
void writeModelColumn(ControllerArray& a, int c, const std::array<double, 5>& f, double factor) {
    // The gain carries no factor here because the model has no integrator; the four times below
    // do.
    a(CA::ModelGainRow, c) = f[F5];
    a(CA::ModelTau1Row, c) = f[F6] * factor;
    a(CA::ModelTau2Row, c) = f[F7] * factor;
    a(CA::ModelDeadTimeRow, c) = f[F9] * factor;
    a(CA::ModelLeadRow, c) = f[F8] * factor;
}

// Writes one slice of the shared DMCParam table. Each branch sets FormCode and Integrator, so a
// slice left by another model type is read in the right form afterwards.
void writeStepResponse(const std::array<double, 5>& f, double factor, int kind, int code) {
    DMCParamTable& p = controllers().DMCParam;
    auto at = [&](int param) -> double& { return p(1, 1, param, kind); };
    // The period is a time and is scaled, while the damping is a plain ratio. The lag and lead
    // entries keep their earlier values under FormCode 2.
    if (code == 9 || code == 10) {
        at(DMCP::FormCode) = 2;
        at(DMCP::Gain) = f[F5];
        at(DMCP::DeadTime) = f[F9] * factor;
        at(DMCP::NaturalPeriod) = f[F6] * factor;
        at(DMCP::Damping) = f[F7];
        at(DMCP::Integrator) = 0;
    } else if (code >= 11 && code <= 14) {
        at(DMCP::FormCode) = 0;
        // An integrating gain is per unit of time, so it is divided by the converted time. With
        // gain 2, F6 = 120 s and a target in minutes, the factor is 1/60 and the result is 2 / 2 =
        // 1 per minute. The integrator flag replaces this lag, hence Tau1 = 0.
        at(DMCP::Gain) = f[F5] / (f[F6] * factor);
        at(DMCP::Tau1) = 0;
        at(DMCP::Tau2) = f[F7] * factor;
        at(DMCP::Tau3) = 0;
        at(DMCP::DeadTime) = f[F9] * factor;
        at(DMCP::Lead) = leadOf(f, code) * factor;
        at(DMCP::Integrator) = 1;
    } else {
        // Codes 3 and 4 share the lag form with the non-integrating models and differ from them in
        // the Integrator flag alone.
        at(DMCP::FormCode) = 0;
        at(DMCP::Gain) = f[F5];
        at(DMCP::Tau1) = f[F6] * factor;
        at(DMCP::Tau2) = f[F7] * factor;
        at(DMCP::Tau3) = 0;
        at(DMCP::DeadTime) = f[F9] * factor;
        at(DMCP::Lead) = f[F8] * factor;
        at(DMCP::Integrator) = (code == 3 || code == 4) ? 1 : 0;
    }
}

// The mode cells of the six PID-family forms: integral mode, derivative mode, filter switch, and which tuning
// quantities (rows 1 to 4 of TuningTable) the form has.
struct FormModes {
    // Mode values go into the array's mode cells as they are; filterOff is 1 for the forms without
    // a filter.
    double integral, derivative, filterOff;
    int quantities;
};
// Indexed by Choice::form, so the order must stay that of the form codes.
constexpr std::array<FormModes, 6> kForms{{
    {0, 0, 1, 1}, // P-Only
    {1, 0, 1, 2}, // PI
    {1, 1, 1, 3}, // PID Ideal
    {1, 2, 1, 3}, // PID Interacting
    {1, 1, 0, 4}, // PID Ideal with Filter
    {1, 2, 0, 4}, // PID Interacting with Filter
}};

} // namespace

bool modelColumnTakes(int code) { return !ModelCodes::hasIntegrator(code); }

// Any model number other than 0 is worded as the disturbance model.
std::string modelNotWrittenText(int model) {
    const bool process = model == 0;
    return std::string("The integrating model cannot be written into the ") +
           (process ? "Process Model (FF, Decouple, Smith)" : "Disturbance Model (FF, Decoupler)") +
           ".\n\nThat model is a lag with dead time and has no integrator: the fit would arrive there as a lag, a "
           "different process.\n\nThe " +
           (process ? "process model" : "disturbance model") +
           " was left as it was; the other choices are implemented.";
}

// Custom processes run in the data's own unit, so they are tested first and the unit lookup is
// skipped.
double controllerTimeFactor(double dataTimeUnit, int kind) {
    if (PK::customProcess(kind))
        return 1.0;
    return fromDataUnit(dataTimeUnit, PK::ownTimeUnit(kind) ? TimeUnits::Minutes : TimeUnits::Seconds);
}

double stepResponseTimeFactor(double dataTimeUnit, int kind) {
    if (PK::customProcess(kind))
        return 1.0;
    return fromDataUnit(dataTimeUnit, TimeUnits::Minutes);
}

// A choice of -1 in a group fails its range tests, and that part of the array is left alone. The
// DMC form and DMC tuning must be chosen together; either one combined with a PID choice writes no
// tuning.
void implement(ControllerArray& a, const std::array<double, 5>& fit, const Record<4, 18>& tuning, double dataTimeUnit,
               int kind, int modelOrder, const Choice& choice) {
    const double factor = controllerTimeFactor(dataTimeUnit, kind);

    // 1. Model destination.
    if ((choice.model == 0 || choice.model == 1) && modelColumnTakes(modelOrder))
        writeModelColumn(a, choice.model == 0 ? CA::ProcessModelColumn : CA::DisturbanceModelColumn, fit, factor);
    else if (choice.model == kStepResponseModel && PK::known(kind))
        writeStepResponse(fit, stepResponseTimeFactor(dataTimeUnit, kind), kind, modelOrder);

    // 2. Controller form and tuning.
    if (choice.form >= 0 && choice.form < 6 && (choice.tuning == 0 || choice.tuning == 1)) {
        const FormModes& m = kForms[static_cast<std::size_t>(choice.form)];
        // Tuning columns count from 1: PI is form 1 and reads column 2, or column 2 plus the
        // offset for conservative tuning.
        const int col = choice.form + 1 + (choice.tuning == 1 ? ControllerTunings::kConservativeOffset : 0);
        cell(a, CA::IntegralMode) = m.integral;
        cell(a, CA::DerivativeMode) = m.derivative;
        cell(a, CA::FilterSwitch) = m.filterOff;
        cell(a, CA::Gain) = tuning(1, col);
        // The quantities build on each other, so the thresholds are cumulative. P-Only stops at
        // the gain and leaves the old reset and derivative times in their cells, where the mode
        // cells switch them off.
        if (m.quantities >= 2)
            cell(a, CA::ResetTime) = tuning(2, col) * factor;
        if (m.quantities >= 3)
            cell(a, CA::DerivativeTime) = tuning(3, col) * factor;
        if (m.quantities >= 4)
            cell(a, CA::FilterConstant) = tuning(4, col);

        // 3. Action from the sign of the correlation gains: a negative one makes the controller direct acting.
        bool negative = false;
        // All twelve gain columns are examined, not just the chosen one, so the action does not
        // depend on which form or tuning was picked.
        for (int c = 1; c <= 12; ++c)
            negative = negative || tuning(1, c) < 0;
        if (negative) {
            cell(a, CA::Action) = 1;
            // The sign now lives in the action cell, so the gain is kept as a magnitude: -0.8
            // becomes action 1 with gain 0.8.
            cell(a, CA::Gain) = std::fabs(cell(a, CA::Gain));
        } else {
            cell(a, CA::Action) = 0;
        }
    } else if (choice.form == kDMCForm && choice.tuning == kDMCTuning) {
        // The sample time is a time and is scaled; the horizons are counts of samples and the move
        // suppression is a weight, so they are copied unscaled.
        cell(a, CA::DMCSampleTime) = tuning(1, 13) * factor;
        cell(a, CA::ModelHorizon) = tuning(1, 14);
        cell(a, CA::PredictionHorizon) = tuning(1, 15);
        cell(a, CA::ControlHorizon) = tuning(1, 16);
        cell(a, CA::dmc(CA::MoveSuppressionRow, 1)) = tuning(1, 17);
    }
}

} // namespace corvane::ImplementTuning
