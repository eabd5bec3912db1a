// The DMC constraints dialog's box limits, range names and Done checks, without the window.
#include "DMCConstraintsModel.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::design;

namespace {
// The four ranges share no endpoint, so limits taken from the wrong loop or the wrong variable
// make a comparison fail.
ConstraintRanges ranges() {
    ConstraintRanges r;
    r.co1Min = 0, r.co1Max = 100;
    r.co2Min = 10, r.co2Max = 50;
    r.sp1Min = 0.5, r.sp1Max = 10;
    r.sp2Min = 20, r.sp2Max = 80;
    return r;
}
} // namespace

// Box indexes start at 0 and run in max/min pairs: 0 and 1 belong to loop 1, 2 and 3 to loop 2. A
// move limit is plus or minus the width of its loop's CO range, so loop 2 with 10 to 50 gives -40
// to 40. The priority limit is 3 for kind 1 and 6 for kind 9.
TEST(ConstraintBoxes, LimitsAndNamesForOneAndTwoLoops) {
    struct {
        ConstraintArray array;
        int index;
        int kind;
        const char* name;
        double minimum, maximum;
    } cases[] = {
        // A move may span the whole CO range either way.
        {ConstraintArray::DelU, 0, 1, "Delta U Max", -100, 100},
        {ConstraintArray::DelU, 1, 1, "Delta U Min", -100, 100},
        {ConstraintArray::UMaxMin, 0, 1, "U Max", 0, 100},
        {ConstraintArray::UMaxMin, 1, 1, "U Min", 0, 100},
        {ConstraintArray::YMaxMin, 0, 1, "Y Max", 0.5, 10},
        {ConstraintArray::YMaxMin, 1, 1, "1 Y Min", 0.5, 10},
        {ConstraintArray::Rank, 0, 1, "Priority", 0, 3},
        {ConstraintArray::DelU, 0, 6, "Process 1 Delta U Max", -100, 100},
        {ConstraintArray::YMaxMin, 1, 8, "Process 1 Y Min", 0.5, 10},
        {ConstraintArray::DelU, 3, 9, "Process 2 Delta U Min", -40, 40},
        {ConstraintArray::UMaxMin, 2, 9, "Process 2 U Max", 10, 50},
        {ConstraintArray::YMaxMin, 3, 6, "Process 2 Y Min", 20, 80},
        {ConstraintArray::Rank, 5, 9, "Priority", 0, 6},
    };
    for (const auto& c : cases) {
        const FieldLimits l = constraintBoxLimits({c.array, c.index}, c.kind, ranges());
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.minimum, c.minimum) << c.name;
        EXPECT_EQ(l.maximum, c.maximum) << c.name;
    }
}

// constraintEntry returns a reference into the state, so assigning to it is the edit. Its index
// counts from 0 while the accessors count from 1: DelU index 3 is the min of loop 2, DelUMin(2),
// and Rank index 4 is IRank(5).
TEST(ConstraintBoxes, EachBoxEditsItsEntry) {
    DMCConstraintsState s;
    constraintEntry(s, {ConstraintArray::DelU, 0}) = 1;
    constraintEntry(s, {ConstraintArray::DelU, 3}) = 2;
    constraintEntry(s, {ConstraintArray::UMaxMin, 1}) = 3;
    constraintEntry(s, {ConstraintArray::YMaxMin, 2}) = 4;
    constraintEntry(s, {ConstraintArray::Rank, 4}) = 5;
    EXPECT_EQ(s.DelUMax(1), 1);
    EXPECT_EQ(s.DelUMin(2), 2);
    EXPECT_EQ(s.UMin(1), 3);
    EXPECT_EQ(s.YMax(2), 4);
    EXPECT_EQ(s.IRank(5), 5);
}

TEST(ConstraintChecks, TheSecondLoopCountsOnlyForTwoLoopProcesses) {
    DMCConstraintsState s;
    for (int m = 1; m <= 2; ++m) {
        s.UMax(m) = 100, s.UMin(m) = 0, s.DelUMax(m) = 5, s.DelUMin(m) = -5, s.YMax(m) = 9, s.YMin(m) = 1;
    }
    // Gives 1, 2, 3, 1, 2, 3. The repeats across loops must not count as equal, because priorities
    // are compared within one loop.
    for (int i = 1; i <= 6; ++i)
        s.IRank(i) = (i - 1) % 3 + 1;
    EXPECT_FALSE(constraintPrioritiesEqual(s, 6));
    EXPECT_FALSE(constraintLimitsOutOfOrder(s, 6));
    // Loop 2 now holds priorities 1, 2, 2, while loop 1 stays valid.
    s.IRank(6) = s.IRank(5);
    // Min and max are both 9: equal limits already count as out of order.
    s.YMin(2) = s.YMax(2);
    EXPECT_FALSE(constraintPrioritiesEqual(s, 1));
    EXPECT_FALSE(constraintLimitsOutOfOrder(s, 7));
    for (int kind : {6, 8, 9}) {
        EXPECT_TRUE(constraintPrioritiesEqual(s, kind)) << kind;
        EXPECT_TRUE(constraintLimitsOutOfOrder(s, kind)) << kind;
    }
}

TEST(ConstraintCopies, GetSettingsCopiesOnlyAfterAnAcceptedDone) {
    DMCConstraintsState s;
    ConstraintPair a{"a"}, b{"b"}, c{"c"}, d{"d"}, e{"e"}, f{"f"};
    ConstraintRanks r{"r"};
    a(1) = 7;
    r(6) = 2;
    copyConstraintsIn(s, a, b, c, d, e, f, r);
    EXPECT_EQ(s.DelUMax(1), 7);
    EXPECT_EQ(s.IRank(6), 2);
    // Changing the state after copying in makes the two sides differ, 9 against 7, so a copy out
    // that ignores the accepted flag would show in a(1).
    s.DelUMax(1) = 9;
    EXPECT_FALSE(copyConstraintsOut(s, a, b, c, d, e, f, r));
    EXPECT_EQ(a(1), 7);
    s.ConstraintsAccepted = true;
    EXPECT_TRUE(copyConstraintsOut(s, a, b, c, d, e, f, r));
    EXPECT_EQ(a(1), 9);
}
