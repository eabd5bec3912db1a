// The DMC module's state, the settings in the controller record, the sample histories and the seams to the
// windows. The model is built in QDMCModel.cpp, the move computed in QDMCMove.cpp.
#include "QDMCControlLaw.h"

#include "ControllerArrayCells.h"
#include "CorvDMC.h"
#include "ModuleResets.h"
#include "ProgramState.h"
#include "QDMCInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace corvane::QDMCControlLaw {

namespace {

struct Seams {
    QPSolver solver = &QPDMC1;
    std::function<void(DMCStatus)> reporter;
    std::function<void(short)> indicator;
};

Seams& seams() {
    static Seams s;
    return s;
}

// Replaces a setting only with a finite value: a record cell that is not a number keeps the previous setting.
void take(double& target, double v) {
    if (std::isfinite(v))
        target = v;
}

// A horizon cell, rounded to the nearest integer (halves to even) after clamping to 0 .. hi.
void takeHorizon(short& target, double v, int hi) {
    if (std::isnan(v))
        return;
    target = RoundHalfEven<short>(std::clamp(v, 0.0, static_cast<double>(hi))).value_or(target);
}

// Every history row in use one sample older: ages 999 .. 1 move to 1000 .. 2.
void shiftRows(DMCHistoryRecord& h, int rows) {
    rows = std::clamp(rows, 0, kMaxPV);
    constexpr int R = DMCHistoryRecord::rows, C = DMCHistoryRecord::cols;
    double* d = h.data(); // column by column: (r, age) at r - 1 + R (age - 1)
    if (rows == R) {
        // Every row: the whole record moves one column on.
        std::memmove(d + R, d, sizeof(double) * static_cast<std::size_t>(R * (C - 1)));
        return;
    }
    for (int r = 0; r < rows; ++r)
        for (int age = C - 1; age >= 1; --age)
            d[r + R * age] = d[r + R * (age - 1)];
}

// Every older entry of the rows in use takes the newest one.
void fillRows(DMCHistoryRecord& h, int rows) {
    rows = std::clamp(rows, 0, kMaxPV);
    for (int r = 1; r <= rows; ++r)
        for (int age = 2; age <= DMCHistoryRecord::cols; ++age)
            h(r, age) = h(r, 1);
}

} // namespace

State& state() {
    static State s;
    [[maybe_unused]] static const bool registered = registerModuleReset(&resetModuleState);
    return s;
}

void resetModuleState() { state() = State{}; }

int processKind() { return RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0); }

int countInUse(short count) { return std::clamp<int>(count, 0, kMaxCO); }

QPSolver qpSolver() { return seams().solver; }

const char* StatusMessage(DMCStatus status) {
    switch (status) {
    case DMCStatus::Unchanged:
    case DMCStatus::Ready:
        return "";
    case DMCStatus::Singular:
        return "Singular matrix encountered in DMC";
    case DMCStatus::NoSampleTime:
        return "The DMC model was not built: the DMC sample time must be greater than 0.";
    case DMCStatus::NoIntegrationStep:
        return "The DMC model was not built: the integration step must be greater than 0.";
    case DMCStatus::UnknownProcessKind:
        return "The DMC model was not built: no step-response model belongs to this process.";
    case DMCStatus::DeadTimeTooLong:
        return "The DMC model was not built: a dead time exceeds 997 integration steps.";
    case DMCStatus::StepTestTooLong:
        return "The DMC model was not built: its step test would take too many integration steps.";
    case DMCStatus::ModelNotFinite:
        return "The DMC model was not built: its step response exceeds the range of numbers.";
    }
    return "";
}

// ---- Records ----

void SaveDMCState(ControllerArray& a) {
    const Settings& s = state().settings;
    const ControllersState& c = controllers();
    cell(a, CA::ModelHorizon) = s.DMCModelHorizon;
    cell(a, CA::PredictionHorizon) = s.DMCPredictionHorizon;
    cell(a, CA::ControlHorizon) = s.DMCControlHorizon;
    const int numU = countInUse(c.DMCNumU);
    const int numY = countInUse(c.DMCNumY);
    for (int i = 1; i <= numU; ++i)
        cell(a, CA::dmc(CA::MoveSuppressionRow, i)) = s.DMCMoveSuppression[i - 1];
    for (int j = 1; j <= numY; ++j)
        cell(a, CA::dmc(CA::OutputWeightRow, j)) = s.DMCOutputWeight[j - 1];
    cell(a, CA::ConstraintsSwitch) = c.DMCConstraintsOn;
    for (int i = 1; i <= numU; ++i) {
        cell(a, CA::dmc(CA::LargestMoveRow, i)) = s.DMCMoveMax[i - 1];
        cell(a, CA::dmc(CA::SmallestMoveRow, i)) = s.DMCMoveMin[i - 1];
        cell(a, CA::dmc(CA::LargestOutputRow, i)) = s.DMCCOMax[i - 1];
        cell(a, CA::dmc(CA::SmallestOutputRow, i)) = s.DMCCOMin[i - 1];
    }
    for (int j = 1; j <= numY; ++j) {
        cell(a, CA::dmc(CA::LargestCVRow, j)) = s.DMCPVMax[j - 1];
        cell(a, CA::dmc(CA::SmallestCVRow, j)) = s.DMCPVMin[j - 1];
    }
    for (int e = 0; e < 6; ++e)
        a(CA::FirstRankRow + e % 3, 6 + e / 3) = s.DMCPriority[static_cast<std::size_t>(e)];
    cell(a, CA::DMCSampleTime) = s.DMCSampleTime;
}

DMCStatus LoadDMCState(ControllerArray& a) {
    State& st = state();
    Settings& s = st.settings;
    ControllersState& c = controllers();
    const ProcessStateRecord& ps = run().ProcessState;
    const int k = processKind();

    // 1-2: counts, sample time and integration step.
    const short count = PK::coupled2x2(k) ? 2 : 1;
    c.DMCNumU = c.DMCNumY = c.DMCNumD = count;
    take(s.DMCSampleTime, cell(a, CA::DMCSampleTime));
    take(s.DMCStep, ps.element(PS::IntegrationStep));

    // 3-7: horizons, weights, switch, limits and priorities.
    takeHorizon(s.DMCModelHorizon, cell(a, CA::ModelHorizon), kMaxModelHorizon);
    takeHorizon(s.DMCPredictionHorizon, cell(a, CA::PredictionHorizon), kMaxModelHorizon);
    takeHorizon(s.DMCControlHorizon, cell(a, CA::ControlHorizon), kMaxControlHorizon);
    for (int i = 1; i <= count; ++i)
        take(s.DMCMoveSuppression[i - 1], cell(a, CA::dmc(CA::MoveSuppressionRow, i)));
    for (int j = 1; j <= count; ++j)
        take(s.DMCOutputWeight[j - 1], cell(a, CA::dmc(CA::OutputWeightRow, j)));
    c.DMCConstraintsOn = RoundHalfEven<short>(cell(a, CA::ConstraintsSwitch)).value_or(c.DMCConstraintsOn);
    for (int i = 1; i <= count; ++i) {
        take(s.DMCMoveMax[i - 1], cell(a, CA::dmc(CA::LargestMoveRow, i)));
        take(s.DMCMoveMin[i - 1], cell(a, CA::dmc(CA::SmallestMoveRow, i)));
        take(s.DMCCOMax[i - 1], cell(a, CA::dmc(CA::LargestOutputRow, i)));
        take(s.DMCCOMin[i - 1], cell(a, CA::dmc(CA::SmallestOutputRow, i)));
    }
    for (int j = 1; j <= count; ++j) {
        take(s.DMCPVMax[j - 1], cell(a, CA::dmc(CA::LargestCVRow, j)));
        take(s.DMCPVMin[j - 1], cell(a, CA::dmc(CA::SmallestCVRow, j)));
    }
    for (int e = 0; e < 6; ++e)
        take(s.DMCPriority[static_cast<std::size_t>(e)], a(CA::FirstRankRow + e % 3, 6 + e / 3));

    // 8-10: the process looks settled at its present values; the set-point history starts at the PV.
    c.DMCYHistory(1, 1) = ps.element(PS::ProcessVariable1);
    c.DMCDHistory(1, 1) = ps.element(PS::Disturbance1);
    if (k == PK::CascadeReactor) {
        c.DMCUHistory(1, 1) = ps.element(PS::SecondarySetPoint);
    } else {
        c.DMCUHistory(1, 1) = ps.element(PS::ControllerOutput1);
        c.DMCYHistory(2, 1) = ps.element(PS::ProcessVariable2);
        c.DMCUHistory(2, 1) = ps.element(PS::ControllerOutput2);
        c.DMCDHistory(2, 1) = ps.element(PS::Disturbance2);
    }
    for (int j = 1; j <= count; ++j)
        c.DMCSPHistory(j, 1) = c.DMCYHistory(j, 1);
    fillRows(c.DMCYHistory, count);
    fillRows(c.DMCSPHistory, count);
    fillRows(c.DMCDHistory, count);
    fillRows(c.DMCUHistory, count);

    // 11: every constraint set enforced.
    for (int i = 0; i < count; ++i) {
        st.move.DMCMoveLimitsOn[static_cast<std::size_t>(i)] = 1.0;
        st.move.DMCCOLimitsOn[static_cast<std::size_t>(i)] = 1.0;
        st.move.DMCPVLimitsOn[static_cast<std::size_t>(i)] = 1.0;
    }
    // The next move starts the set-point prediction afresh: a signal already running is no change.
    st.move.DMCSignalSeen = {};

    // 12: a DMC record after Done rebuilds the model; otherwise the model in force stays.
    DMCStatus status = DMCStatus::Unchanged;
    if (cell(a, CA::DesignOutcome) == 0.0 && cell(a, CA::ControllerType) == 5.0)
        status = InitializeDMC();
    st.lastStatus = status;
    return status;
}

// ---- Histories ----

void FeedDMCHistories(DMCFeed feed) {
    ControllersState& c = controllers();
    const ProcessStateRecord& ps = run().ProcessState;
    shiftRows(c.DMCUHistory, c.DMCNumU);
    shiftRows(c.DMCYHistory, c.DMCNumY);
    shiftRows(c.DMCDHistory, c.DMCNumD);
    shiftRows(c.DMCSPHistory, c.DMCNumY);
    c.DMCYHistory(1, 1) = ps.element(PS::ProcessVariable1);
    c.DMCSPHistory(1, 1) = ps.element(PS::SetPoint1);
    c.DMCDHistory(1, 1) = ps.element(PS::Disturbance1);
    c.DMCUHistory(1, 1) = ps.element(feed == DMCFeed::CascadePrimary ? PS::SecondarySetPoint : PS::ControllerOutput1);
    if (feed == DMCFeed::TwoLoop) {
        c.DMCYHistory(2, 1) = ps.element(PS::ProcessVariable2);
        c.DMCSPHistory(2, 1) = ps.element(PS::SetPoint2);
        c.DMCDHistory(2, 1) = ps.element(PS::Disturbance2);
        c.DMCUHistory(2, 1) = ps.element(PS::ControllerOutput2);
    }
}

// ---- Seams ----

QPSolver setQPSolver(QPSolver solver) { return std::exchange(seams().solver, solver ? solver : &QPDMC1); }

void setStatusReporter(std::function<void(DMCStatus)> reporter) { seams().reporter = std::move(reporter); }

void setConstraintIndicator(std::function<void(short)> indicator) { seams().indicator = std::move(indicator); }

void showIndicator(short pictureId) {
    if (seams().indicator)
        seams().indicator(pictureId);
}

DMCLink Link() {
    DMCLink link;
    link.SaveDMCState = [](ControllerArray& a) { SaveDMCState(a); };
    link.LoadDMCState = [](ControllerArray& a) {
        const DMCStatus status = LoadDMCState(a);
        if (status != DMCStatus::Unchanged && status != DMCStatus::Ready && seams().reporter)
            seams().reporter(status);
    };
    link.CalcDMCMove = [] { CalcDMCMove(); };
    return link;
}

void InstallDMCLink() { setDMCLink(Link()); }

} // namespace corvane::QDMCControlLaw
