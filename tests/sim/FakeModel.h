#pragma once
// A stand-in process model for the frame's tests: initialises to a fixed steady state with the CO range 1 to 25,
// D limits 0 to 10 and SP limits 0.5 to 10, and otherwise follows its CO with a first-order lag. It records
// what it saw, so the tests can check what the frame hands to a model.
#include "Process.h"

#include <cmath>
#include <memory>
#include <vector>

namespace corvane::test {

struct FakeModelLog {
    int initialisations = 0;
    int steps = 0;
    double timeSeen = 0.0;                                                     // the working SimTime at the last call
    double coSeen = 0.0;                                                       // COValue at the last call
    int kindSeen = -1;                                                         // working ProcessKind at the last call
    std::vector<double> coValues, disturbances, setPoints, secondarySetPoints; // per step
    bool writeCO = false; // when set, a step writes coToWrite into COValue
    double coToWrite = 0.0;
    bool writeNaN = false; // when set, a step makes PV not a number
};

inline Process::ModelStep fakeModel(std::shared_ptr<FakeModelLog> log) {
    return [log](Process::WorkingCopies& w) {
        log->timeSeen = w.SimTime;
        log->coSeen = w.COValue;
        log->kindSeen = w.ProcessKind;
        if (w.SimTime < 0.0) {
            ++log->initialisations;
            w.COLow = 1.0;
            w.COHigh = 25.0;
            w.DistLow = 0.0;
            w.DistHigh = 10.0;
            w.SPLow = 0.5;
            w.SPHigh = 10.0;
            w.COValue = 13.0;
            w.ManipulatedFlow1 = 13.0;
            w.Disturbance1 = 5.0;
            w.ProcessVariable1 = 4.0;
            w.AuxValue1 = 7.0;
            return;
        }
        ++log->steps;
        log->coValues.push_back(w.COValue);
        log->disturbances.push_back(w.Disturbance1);
        log->setPoints.push_back(w.SetPoint1);
        log->secondarySetPoints.push_back(w.SecondarySetPoint);
        w.ManipulatedFlow1 = w.COValue;
        w.ProcessVariable1 += 0.1 * w.IntegrationStep * (w.COValue / 3.0 - w.ProcessVariable1);
        if (log->writeCO)
            w.COValue = log->coToWrite;
        if (log->writeNaN)
            w.ProcessVariable1 = std::nan("");
    };
}

} // namespace corvane::test

#include "ProgramState.h"

#include <gtest/gtest.h>

namespace corvane::test {

// Installs the fake model for kinds 1 and 7 in the module's program-start state (the test main's reset puts the
// built-in models back for the next test).
class ProcessFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Process::setModel(1, fakeModel(log));
        Process::setModel(7, fakeModel(log));
    }

    ProcessStateRecord& ps() { return run().ProcessState; }
    double& el(int n) { return run().ProcessState.element(n); }

    // The window's initialising call: kind, T and Dt set, SimTime 0, one step.
    void initialise(double kind, double T = 1.0, double Dt = 1.0) {
        el(PS::ProcessKind) = kind;
        el(PS::SampleTime) = T;
        el(PS::IntegrationStep) = Dt;
        el(PS::SimTime) = 0.0;
        Process::StepProcess(ps());
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            Process::StepProcess(ps());
    }

    std::shared_ptr<FakeModelLog> log = std::make_shared<FakeModelLog>();
};

} // namespace corvane::test
