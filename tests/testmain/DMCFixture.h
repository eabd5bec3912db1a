/*
 * Puts the DMC module into a known state around each test: the fixture installs the module's own
 * link, takes out the solver and empties the two callbacks, then restores link and solver
 * afterwards. Structs with workable defaults describe a model channel, the controller settings and
 * the process, so a test names only the values it cares about. setChannel and setProcess write
 * into the state shared through controllers() and run(), which the fixture does not roll back,
 * while dmcRecord returns a record for the caller to place.
 */
#pragma once
// Common ground of the DMC tests: the controllers, the DMC module and its seams as at program start with the DMC
// link in place, and builders for the model table entries and the DMC record.
#include "Controller.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"

#include <gtest/gtest.h>

namespace corvane::test {

class DMCTest : public ::testing::Test {
  protected:
    // A derived fixture with its own SetUp must call this one, or TearDown puts back a link and a
    // solver that were never saved.
    void SetUp() override {
        savedLink_ = setDMCLink(QDMCControlLaw::Link());
        savedSolver_ = QDMCControlLaw::setQPSolver(nullptr);
        QDMCControlLaw::setStatusReporter({});
        QDMCControlLaw::setConstraintIndicator({});
    }
    void TearDown() override {
        setDMCLink(savedLink_);
        QDMCControlLaw::setQPSolver(savedSolver_);
        // Emptied rather than restored: a callback set by a test may capture that test's locals
        // and must not outlive it.
        QDMCControlLaw::setStatusReporter({});
        QDMCControlLaw::setConstraintIndicator({});
    }

  private:
    DMCLink savedLink_;
    QDMCControlLaw::QPSolver savedSolver_ = nullptr;
};

// One channel of the model table; every parameter not given is 0.
struct ChannelModel {
    double form = 0.0;
    // Starts at 1, unlike the other parameters, so a default channel does not have zero gain.
    double gain = 1.0;
    double tau1 = 0.0, tau2 = 0.0, tau3 = 0.0;
    double deadTime = 0.0;
    double lead = 0.0;
    double period = 0.0, damping = 0.0, tauU = 0.0;
    double integrator = 0.0;
};

inline void setChannel(int kind, int i, int j, const ChannelModel& c) {
    DMCParamTable& t = controllers().DMCParam;
    // Parameters count from 1. Clearing them first keeps values of an earlier channel from
    // surviving in entries not assigned below.
    for (int p = 1; p <= DMCParamTable::kParams; ++p)
        t(i, j, p, kind) = 0.0;
    t(i, j, DMCP::FormCode, kind) = c.form;
    t(i, j, DMCP::Gain, kind) = c.gain;
    t(i, j, DMCP::Tau1, kind) = c.tau1;
    t(i, j, DMCP::Tau2, kind) = c.tau2;
    t(i, j, DMCP::Tau3, kind) = c.tau3;
    t(i, j, DMCP::DeadTime, kind) = c.deadTime;
    t(i, j, DMCP::Lead, kind) = c.lead;
    t(i, j, DMCP::NaturalPeriod, kind) = c.period;
    t(i, j, DMCP::Damping, kind) = c.damping;
    t(i, j, DMCP::UnderdampedTau, kind) = c.tauU;
    t(i, j, DMCP::Integrator, kind) = c.integrator;
}

// The DMC cells of a loop's record; both loops get the same values.
struct DMCSettings {
    double T = 1.0;
    double N = 10.0, P = 10.0, M = 1.0;
    double lambda = 0.1, gamma = 1.0;
    double constraints = 0.0;
    double moveMax = 10.0, moveMin = -10.0;
    double coMax = 100.0, coMin = 0.0;
    double pvMax = 1000.0, pvMin = -1000.0;
    std::array<double, 6> priorities{3.0, 2.0, 1.0, 3.0, 2.0, 1.0};
    double type = 5.0;
    double designOutcome = 0.0; // Done
};

inline ControllerArray dmcRecord(const DMCSettings& s) {
    ControllerArray a("DMC record");
    cell(a, CA::ControllerType) = s.type;
    cell(a, CA::DesignOutcome) = s.designOutcome;
    cell(a, CA::ScheduleSwitch) = 1.0;
    cell(a, CA::FilterSwitch) = 1.0;
    cell(a, CA::FeedForwardForm) = 1.0;
    cell(a, CA::DMCSampleTime) = s.T;
    cell(a, CA::ModelHorizon) = s.N;
    cell(a, CA::PredictionHorizon) = s.P;
    cell(a, CA::ControlHorizon) = s.M;
    cell(a, CA::ConstraintsSwitch) = s.constraints;
    // A test that needs the loops to differ changes the cells of one column in the returned
    // record.
    for (int m = 1; m <= 2; ++m) {
        cell(a, CA::dmc(CA::MoveSuppressionRow, m)) = s.lambda;
        cell(a, CA::dmc(CA::OutputWeightRow, m)) = s.gamma;
        cell(a, CA::dmc(CA::LargestMoveRow, m)) = s.moveMax;
        cell(a, CA::dmc(CA::SmallestMoveRow, m)) = s.moveMin;
        cell(a, CA::dmc(CA::LargestOutputRow, m)) = s.coMax;
        cell(a, CA::dmc(CA::SmallestOutputRow, m)) = s.coMin;
        cell(a, CA::dmc(CA::LargestCVRow, m)) = s.pvMax;
        cell(a, CA::dmc(CA::SmallestCVRow, m)) = s.pvMin;
    }
    // The first three priorities go down column 6, the next three down column 7: e = 4 gives row
    // FirstRankRow + 1, column 7, by default the value 2.
    for (int e = 0; e < 6; ++e)
        a(CA::FirstRankRow + e % 3, 6 + e / 3) = s.priorities[static_cast<std::size_t>(e)];
    return a;
}

// The running process as the DMC sees it: kind, integration step, both loops' PV, CO and their CO ranges.
struct ProcessSnapshot {
    int kind = 7;
    double Dt = 1.0;
    // Each set point equals its PV by default, so both loops start with zero error.
    double pv1 = 50.0, co1 = 40.0, sp1 = 50.0;
    double pv2 = 20.0, co2 = 60.0, sp2 = 20.0;
    double coMin = 0.0, coMax = 100.0;
};

// Only the elements assigned here change; coMin and coMax serve both outputs.
inline void setProcess(const ProcessSnapshot& p) {
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = p.kind;
    ps.element(PS::IntegrationStep) = p.Dt;
    ps.element(PS::ProcessVariable1) = p.pv1;
    ps.element(PS::ControllerOutput1) = p.co1;
    ps.element(PS::SetPoint1) = p.sp1;
    ps.element(PS::ProcessVariable2) = p.pv2;
    ps.element(PS::ControllerOutput2) = p.co2;
    ps.element(PS::SetPoint2) = p.sp2;
    ps.element(PS::ControllerOutput1Min) = p.coMin;
    ps.element(PS::ControllerOutput1Max) = p.coMax;
    ps.element(PS::ControllerOutput2Min) = p.coMin;
    ps.element(PS::ControllerOutput2Max) = p.coMax;
}

} // namespace corvane::test
