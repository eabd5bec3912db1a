// Three-level schedule interpolation and the pause that paces the simulation ticks.
#include "Process.h"
#include "SpeedControl.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(InterpolateSchedule, PiecewiseLinearOverTheBasis) {
    struct Case {
        double X1, X2, X3, Y1, Y2, Y3, X, Mode;
        double expected; // hand-computed
    } cases[] = {
        {20, 50, 80, 10, 15, 20, 35, 1, 12.5},
        {20, 50, 80, 10, 15, 20, 50, 1, 15.0},
        {20, 50, 80, 10, 15, 20, 0, 1, 20.0 / 3.0},   // extended below the basis: 6.6667
        {20, 50, 80, 10, 15, 20, 100, 1, 70.0 / 3.0}, // extended above: 23.3333
        {20, 50, 80, 10, 15, 20, 65, 3, 17.5},        // form 3 interpolates too
        // A descending basis gives the same numbers.
        {80, 50, 20, 20, 15, 10, 35, 1, 12.5},
        {80, 50, 20, 20, 15, 10, 50, 1, 15.0},
        {80, 50, 20, 20, 15, 10, 0, 1, 20.0 / 3.0},
        {80, 50, 20, 20, 15, 10, 100, 1, 70.0 / 3.0},
        // Equal levels: the lower segment is flat at Y1.
        {50, 50, 80, 10, 15, 20, 40, 1, 10.0},
        {50, 50, 80, 10, 15, 20, 65, 1, 17.5},
        // A basis in neither order gives 0, whatever X.
        {20, 80, 50, 10, 15, 20, 35, 1, 0.0},
        {20, 80, 50, 10, 15, 20, 90, 1, 0.0},
        // The linear forms give the level-1 value everywhere; unknown forms give 0.
        {20, 80, 50, 10, 15, 20, 35, 0, 10.0},
        {20, 50, 80, 10, 15, 20, 99, 2, 10.0},
        {20, 50, 80, 10, 15, 20, 35, 4, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Process::InterpolateSchedule(c.X1, c.X2, c.X3, c.Y1, c.Y2, c.Y3, c.X, c.Mode), c.expected, 1e-12)
            << "basis " << c.X1 << "/" << c.X2 << "/" << c.X3 << ", X " << c.X << ", mode " << c.Mode;
}

TEST(PaceSimulation, PauseBySpeed) {
    struct Case {
        double speed;
        long long ms;
    } cases[] = {
        {1, 300}, {2, 200}, {3, 100}, {4, 50}, // speed 4 is the start-up value
        {5, 0},   {2.5, 0}, {0, 0},   {-1, 0}, {6, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeedControl::PaceSimulation(c.speed).count(), c.ms) << c.speed;
}
