#include "CorvMimo.h"
#include "ProgramState.h"
#include "SignalGenerator.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace corvane;

namespace {
// Loads a two-by-two model with the CO1 range 20 to 80, hands the table over through the program's own kind-8
// hand-off, steps ten times and returns the CO1 values the library reported.
std::vector<double> co1Values(SignalTable& table) {
    std::array<double, 400> model{};
    auto cell = [&](int row, int col) -> double& {
        return model[static_cast<std::size_t>((row - 1) + 50 * (col - 1))];
    };
    for (int col = 1; col <= 3; ++col)
        for (int base : {8, 11}) {
            cell(base, col) = 0;
            cell(base + 1, col) = 100;
            cell(base + 2, col) = 50;
        }
    cell(8, 2) = 20;
    cell(9, 2) = 80;
    SETMIMO(model.data());

    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = 8;
    ps.element(PS::SimTime) = 0;
    ps.element(PS::SampleTime) = 1;
    ps.element(PS::IntegrationStep) = 1;
    double type1 = 0, type2 = 0;
    MIMO(ps.data(), &type1, &type2); // initialise
    // Install nothing new: the program's own kind-8 hand-off is the one under test.
    SignalGenerator::SignalHandOff builtIn = SignalGenerator::setSignalHandOff(8, {});
    SignalGenerator::setSignalHandOff(8, builtIn);
    EXPECT_TRUE(static_cast<bool>(builtIn));
    if (builtIn)
        builtIn(table);
    std::vector<double> seen;
    for (int i = 0; i < 10; ++i) {
        MIMO(ps.data(), &type1, &type2);
        seen.push_back(ps.element(PS::ControllerOutput1));
    }
    return seen;
}
} // namespace

TEST(MimoHandOff, TheTwoByTwoKindHandsItsTableToTheTwoByTwoLibrary) {
    SignalTable quiet("quiet");
    const auto still = co1Values(quiet);
    EXPECT_TRUE(std::all_of(still.begin(), still.end(), [](double v) { return v == 50.0; })); // no signal: CO1 holds

    SignalTable sine("sine");
    sine(SS::CO1, SS::Mode) = 1;
    sine(SS::CO1, SS::SineMean) = 50;
    sine(SS::CO1, SS::SineAmplitude) = 40;
    sine(SS::CO1, SS::SinePeriod) = 8;
    const auto moving = co1Values(sine);
    // The library runs the sine on CO1 in per cent of its CO1 range 20 to 80: mean 50, amplitude 24.
    EXPECT_EQ(moving.front(), 50.0);
    EXPECT_NEAR(*std::max_element(moving.begin(), moving.end()), 74.0, 1e-5); // sin(2 pi 2 / 8) = 1 at step 3
    EXPECT_NEAR(*std::min_element(moving.begin(), moving.end()), 26.0, 1e-5);

    co1Values(quiet); // leave the library without a running signal
}
