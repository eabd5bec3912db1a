// The two-loop windows' controller display as a function of both loops' types: the four mode cases, the DMC overlay
// (on both loops and on loop 2 alone) and the caption that follows loop 1.
#include "TwoLoopDisplay.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(TwoLoopDisplay, ModesAndDMCOverlay) {
    struct Case {
        short t1, t2;
        bool sp1, sp2, controllers, dmc, out1Manual, out2Manual;
        int picture;
        const char* caption;
    };
    const Case cases[] = {
        {0, 0, false, false, true, false, true, true, 2013, "C1: Manual Mode  /  C2: Manual Mode"},
        {0, 1, false, true, true, false, true, false, 2013, "C1: Manual Mode  /  C2: PID"},
        {2, 0, true, false, true, false, false, true, 1516, "C1: PID  /  C2: Manual Mode"},
        {1, 4, true, true, true, false, false, false, 1516, "C1: PID  /  C2: PID"},
        {5, 5, false, false, false, true, false, false, 1516, "Controller: Dynamic Matrix Control"},
        {0, 5, false, false, false, true, true, false, 2013, "C1: Manual Mode  /  C2: PID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t1 << "/" << c.t2);
        const std::string l1 = c.t1 == 0 ? "Manual Mode" : "PID";
        const std::string l2 = c.t2 == 0 ? "Manual Mode" : "PID";
        const TwoLoopPresentation p = twoLoopPresentation(c.t1, c.t2, l1, l2);
        EXPECT_EQ(p.setPoint1Shown, c.sp1);
        EXPECT_EQ(p.setPoint2Shown, c.sp2);
        EXPECT_EQ(p.controllersShown, c.controllers);
        EXPECT_EQ(p.dmcShown, c.dmc);
        EXPECT_EQ(p.output1Manual, c.out1Manual);
        EXPECT_EQ(p.output2Manual, c.out2Manual);
        EXPECT_EQ(p.output1ItemsEnabled, c.out1Manual);
        EXPECT_EQ(p.output2ItemsEnabled, c.out2Manual);
        EXPECT_EQ(p.columnPicture, c.picture);
        EXPECT_EQ(p.controllerCaption, c.caption);
    }
}

} // namespace
} // namespace corvane
