// The multi-tank schematic arranged from its elements' sizes: places worked out by hand from the design sizes (the
// gauges at their design places, pictures at the panel rule's sizes, buttons 572.4), every element placed from any
// start, nothing clamped, and the controller display's CO2 placement leaving the arranged places as they are.
#include "MultiTankLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::multitank {
namespace {

constexpr double kTol = 0.05;

// Every place the arrangement sets starts far off, so that a rule left out shows.
Schematic scrambledDesign() {
    Schematic s = designSchematic();
    const char* const kept[] = {"TopTank(0)", "TopTank(1)", "BottomTank(0)", "BottomTank(1)", "imgArrow(0)"};
    for (auto& [name, b] : s.boxes) {
        if (std::find(std::begin(kept), std::end(kept), name) != std::end(kept))
            continue;
        b.L = b.T = -99999;
    }
    for (auto& [name, l] : s.lines)
        l = Seg{-99999, -99999, -99999, -99999};
    return s;
}

TEST(MultiTankLayout, PlacesWorkedOutByHand) {
    Schematic s = scrambledDesign();
    arrange(s);
    struct Place {
        const char* name;
        double L, T;
    };
    const Place places[] = {
        {"TopTank(0)", 1550, 1045},
        {"TopTank(1)", 4130, 1045},
        {"BottomTank(0)", 1550, 3496.25},
        {"BottomTank(1)", 4130, 2765},
        {"lblUManip1", 167.5, 345},
        {"imgControlValve1", 973.2, 609.74},
        {"imgControlValve2", 3553.2, 609.74},
        {"cmdController1", 820, 3697.55},
        {"cmdController2", 3400, 2966.3},
        {"imgArrow1", -20, 3893.25}, // cut off at the board's left edge: nothing is clamped
        {"LabelU2", 2680, 150},
        {"lblContOut1", 250, 895},
        {"txtU1", 250, 1090},
        {"txtU2", 2822.5, 1090},
        {"lblContOut2", 2837.5, 895},
        {"imgBreak(0)", 2043.75, 2247.5},
        {"imgBreak(1)", 2173.75, 2247.5},
        {"txtDist1", 863.75, 5112.25},
        {"LabelDist(2)", 811.25, 5420.25},
        {"txtDist2", 3443.75, 4446},
        {"lblY2", 4900, 3155},
        {"imgArrow(1)", 5481.5, 4537.5},
        {"cmdDMC", 820, 2262.5},
        {"imgWestArrow", 1238.1, 3027.5},
        {"imgNorthArrow", 1003.7, 3027.5},
        {"txtSetpointDMC1", 37.5, 2127.5},
        {"txtSetpointDMC2", 37.5, 2874.5},
        {"lblSetPointDMC(1)", 30, 3162.5},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_NEAR(s.at(p.name).L, p.L, kTol);
        EXPECT_NEAR(s.at(p.name).T, p.T, kTol);
    }
    // The breaks take 40 x 150 whatever their picture.
    EXPECT_EQ(s.at("imgBreak(0)").W, 40.0);
    EXPECT_EQ(s.at("imgBreak(1)").H, 150.0);

    struct Line {
        const char* name;
        double X1, Y1, X2, Y2;
    };
    const Line lines[] = {
        {"Line1(0)", 167.5, 700, 1932.5, 700},
        {"Line1(1)", 1932.5, 700, 1932.5, 950},
        {"Line2", 1741.25, 1922.5, 1741.25, 3922.5}, // 426.25 inside the lower-left tank (top 3496.25)
        {"Line20(0)", 2123.75, 4373.75, 2123.75, 5373.75},
        {"Line21(0)", 2123.75, 5373.75, 2950, 5373.75},
        {"Line21(1)", 4681.25, 4642.5, 5507.5, 4642.5},
        {"Line10(0)", 4313.75, 2322.5, 2213.75, 2322.5},
        {"Line10(1)", 2043.75, 2322.5, 1940.15, 2322.5},
        {"Line7(0)", 1482.4, 3888.35, 1392.4, 3888.35},
        {"Line16(0)", 1550, 4329.15, 1482.4, 4329.15},
        {"lineWire1a", 1116.2, 955.74, 1116.2, 3697.55},
        {"lineWire2b", 3686.2, 772.74, 3686.2, 3109.4},
        {"lineDMC(8)", 1350.6, 2141.25, 1350.6, 2262.5},
        {"lineDMC(6)", 1350.6, 3252.5, 1350.6, 3252.5},
        {"lineDMC(7)", 1350.6, 3252.5, 3972.4, 3252.5},
        {"lineDMClevel(0)", 1392.4, 3888.35, 1392.4, 4079.15},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.name);
        const Seg& got = s.line(l.name);
        EXPECT_NEAR(got.X1, l.X1, kTol);
        EXPECT_NEAR(got.Y1, l.Y1, kTol);
        EXPECT_NEAR(got.X2, l.X2, kTol);
        EXPECT_NEAR(got.Y2, l.Y2, kTol);
    }
}

// Every element of both controller displays gets its place, hidden or not, and every line both ends.
TEST(MultiTankLayout, EveryElementPlaced) {
    Schematic s = scrambledDesign();
    arrange(s);
    for (const auto& [name, b] : s.boxes) {
        EXPECT_GT(b.L, -99999) << name;
        EXPECT_GT(b.T, -99999) << name;
    }
    for (const auto& [name, l] : s.lines) {
        EXPECT_GT(l.X1, -99999) << name;
        EXPECT_GT(l.Y1, -99999) << name;
        EXPECT_GT(l.X2, -99999) << name;
        EXPECT_GT(l.Y2, -99999) << name;
    }
    EXPECT_EQ(s.boxes.size(), boxNames().size());
    EXPECT_EQ(s.lines.size(), lineNames().size());
}

// The arrangement depends on sizes and anchors alone: run on its own result it moves nothing, and the controller
// display's CO2 placement keeps the arranged places.
TEST(MultiTankLayout, RepeatedPlacementMovesNothing) {
    Schematic s = designSchematic();
    arrange(s);
    Schematic again = s;
    arrange(again);
    placeCO2(again);
    for (const auto& [name, b] : s.boxes) {
        EXPECT_EQ(again.at(name).L, b.L) << name;
        EXPECT_EQ(again.at(name).T, b.T) << name;
    }
    for (const auto& [name, l] : s.lines)
        EXPECT_EQ(again.line(name).Y2, l.Y2) << name;
}

TEST(MultiTankLayout, OutputAndDMCWiresDotted) {
    for (const char* name : {"lineWire1a", "lineWire2b", "lineDMC(0)", "lineDMC(8)"})
        EXPECT_TRUE(isDotted(name)) << name;
    for (const char* name : {"Line1(0)", "Line5", "Line7(1)", "Line18(0)", "lineDMClevel(0)"})
        EXPECT_FALSE(isDotted(name)) << name;
}

} // namespace
} // namespace corvane::multitank
