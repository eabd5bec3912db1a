/*
 * Drives FeedDMCHistories directly on the shared controller and process state, without loading a
 * record first. Each test sets the row counts, fills the histories with ramps over age, puts the
 * loops' present values in the process record and feeds once. Because the ramps differ by age, a
 * value read back tells which age it came from. The counts must be set before the feed, since they
 * decide how many rows are shifted.
 */
#include "ProgramState.h"
#include "QDMCControlLaw.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

namespace Q = QDMCControlLaw;

void setLoops(double pv1, double sp1, double d1, double co1, double pv2, double sp2, double d2, double co2) {
    ProcessStateRecord& ps = run().ProcessState;
    ps.element(PS::ProcessVariable1) = pv1;
    ps.element(PS::SetPoint1) = sp1;
    ps.element(PS::Disturbance1) = d1;
    ps.element(PS::ControllerOutput1) = co1;
    ps.element(PS::ProcessVariable2) = pv2;
    ps.element(PS::SetPoint2) = sp2;
    ps.element(PS::Disturbance2) = d2;
    ps.element(PS::ControllerOutput2) = co2;
}

// One row in use: every age moves one older, age 1 takes loop 1's present values, row 2 is untouched.
TEST(DMCHistoryFeed, OneLoopShiftsRowOneAndFeedsAgeOne) {
    ControllersState& c = controllers();
    c.DMCNumU = c.DMCNumY = c.DMCNumD = 1;
    // After the feed a cell holds what was one age younger: U(1, 1000) becomes 999 and Y(1, 500)
    // becomes 10 x 499 = 4990.
    for (int a = 1; a <= 1000; ++a) {
        c.DMCUHistory(1, a) = a;
        c.DMCUHistory(2, a) = -a;
        c.DMCYHistory(1, a) = 10.0 * a;
        c.DMCSPHistory(1, a) = 20.0 * a;
        c.DMCDHistory(1, a) = 30.0 * a;
    }
    setLoops(4.5, 5.0, 2.0, 61.0, 0, 0, 0, 0);
    Q::FeedDMCHistories(Q::DMCFeed::OneLoop);
    EXPECT_EQ(c.DMCUHistory(1, 1), 61.0);
    EXPECT_EQ(c.DMCYHistory(1, 1), 4.5);
    EXPECT_EQ(c.DMCSPHistory(1, 1), 5.0);
    EXPECT_EQ(c.DMCDHistory(1, 1), 2.0);
    EXPECT_EQ(c.DMCUHistory(1, 2), 1.0);
    EXPECT_EQ(c.DMCUHistory(1, 1000), 999.0);
    EXPECT_EQ(c.DMCYHistory(1, 500), 4990.0);
    EXPECT_EQ(c.DMCSPHistory(1, 3), 40.0);
    EXPECT_EQ(c.DMCDHistory(1, 1000), 29970.0);
    for (int a = 1; a <= 1000; ++a)
        ASSERT_EQ(c.DMCUHistory(2, a), -a);
}

// Counts outside 0..2 are held to the rows that exist; a count of 0 shifts nothing.
TEST(DMCHistoryFeed, TwoLoopsAndOutOfRangeCounts) {
    ControllersState& c = controllers();
    c.DMCNumU = 2;
    c.DMCNumY = 7;  // held to 2
    c.DMCNumD = -3; // held to 0
    for (int a = 1; a <= 1000; ++a) {
        c.DMCUHistory(1, a) = a;
        // The offset of 1000 tells row 2 from row 1: its oldest age must read 1000 + 999 = 1999
        // after the shift.
        c.DMCUHistory(2, a) = 1000 + a;
        c.DMCYHistory(2, a) = a;
        c.DMCDHistory(1, a) = a;
    }
    setLoops(1, 2, 3, 4, 5, 6, 7, 8);
    Q::FeedDMCHistories(Q::DMCFeed::TwoLoop);
    EXPECT_EQ(c.DMCUHistory(1, 1000), 999.0);
    EXPECT_EQ(c.DMCUHistory(2, 1000), 1999.0);
    EXPECT_EQ(c.DMCUHistory(2, 2), 1001.0);
    EXPECT_EQ(c.DMCUHistory(2, 1), 8.0);
    EXPECT_EQ(c.DMCYHistory(2, 1000), 999.0);
    EXPECT_EQ(c.DMCYHistory(2, 1), 5.0);
    EXPECT_EQ(c.DMCDHistory(1, 1000), 1000.0); // not shifted
}

} // namespace
} // namespace corvane
