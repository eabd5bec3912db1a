#include "CorvRigDis.h"
#include "ProgramState.h"
#include "SignalGenerator.h"

#include <gtest/gtest.h>
#include <set>

using namespace corvane;

namespace {
// Steps the column ten times and returns the distinct reflux (CO1) values it reported.
std::set<double> refluxValues(SignalTable& table) {
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 6;
    ps.element(PS::SimTime) = 0;
    ps.element(PS::SampleTime) = 60;
    ps.element(PS::IntegrationStep) = 1;
    RIGDIST(ps.data()); // initialise
    // Install nothing new: the program's own kind-6 hand-off is the one under test.
    SignalGenerator::SignalHandOff builtIn = SignalGenerator::setSignalHandOff(6, {});
    SignalGenerator::setSignalHandOff(6, builtIn);
    EXPECT_TRUE(static_cast<bool>(builtIn));
    if (builtIn)
        builtIn(table);
    std::set<double> seen;
    for (int i = 0; i < 10; ++i) {
        RIGDIST(ps.data());
        seen.insert(ps.element(PS::ControllerOutput1));
    }
    return seen;
}
} // namespace

TEST(ColumnHandOff, TheDistillationKindHandsItsTableToTheColumnLibrary) {
    SignalTable quiet("quiet");
    EXPECT_EQ(refluxValues(quiet).size(), 1u); // no signal: reflux holds

    SignalTable sine("sine");
    sine(SS::CO1, SS::Mode) = 1;
    sine(SS::CO1, SS::SineMean) = 50;
    sine(SS::CO1, SS::SineAmplitude) = 40;
    sine(SS::CO1, SS::SinePeriod) = 8;
    EXPECT_GT(refluxValues(sine).size(), 3u); // the column library runs the sine on its reflux

    refluxValues(quiet); // leave the library without a running signal
}
