#pragma once
// Fixture for the case-study models as the program brings them (tanks, heat exchanger, jacketed reactor): the
// module starts from its program-start state with the built-in models installed, and the tests drive it through
// the state record as a window does.
#include "Process.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace corvane::test {

class CaseStudyFixture : public ::testing::Test {
  protected:
    ProcessStateRecord& ps() { return run().ProcessState; }
    double& el(int n) { return run().ProcessState.element(n); }

    // The window's initialising call with the noise spans off: kind set, SimTime 0, one step.
    void initialise(int kind) {
        el(PS::ProcessKind) = kind;
        el(PS::SimTime) = 0.0;
        Process::StepProcess(ps());
        el(PS::NoiseSpan1) = 0.0;
        el(PS::SetPoint2) = 0.0;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            Process::StepProcess(ps());
    }
};

} // namespace corvane::test
