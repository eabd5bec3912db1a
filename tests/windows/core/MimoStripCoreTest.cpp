// The 2x2 strip-chart view's Qt-free parts: the block diagram's places from the elements' sizes, the layout rule
// from the window's size, and the strip view's copy of the mode display's captions.
#include "ControllerArrayCells.h"
#include "MimoModeDisplay.h"
#include "MimoStripDiagram.h"
#include "MimoStripLayout.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

using mimostripdiagram::loadedSizes;

// The board's width of the view's design (half its inner width).
constexpr double kBoard = 5775;

TEST(MimoStripDiagram, PlacesHandComputedFromTheRules) {
    const auto d = mimostripdiagram::arrange(loadedSizes(), kBoard);
    const auto& b = d.boxes;
    const auto& w = d.wires;
    struct Case {
        const char* name;
        double L, T;
    };
    // Hand-computed from the rules with the loaded sizes (label 735 x 195, box 720 x 288, arrow 900 x 181,
    // comparator 270 x 286, small arrows 225, controller 572.4, blocks 1045 x 492.9).
    const Case cases[] = {
        {"lblSetPoint(0)", 0, 1400},
        {"txtSetPoint1", 7.5, 1595},
        {"PicArrow(0)", 7.5, 1933},
        {"Image1(0)", 907.5, 1880.5},
        {"imgArrow(2)", 930, 1655.5},
        {"imgArrow(4)", 1177.5, 1922.25},
        {"cmdController1", 1402.5, 1748.55},
        {"txtU1", 1924.9, 1445},
        {"imgArrow(3)", 2256.8, 1922.25},
        {"Process(0)", 2481.8, 1788.3},
        {"Process(2)", 2481.8, 2321.2},
        {"Process(1)", 2481.8, 2854.1},
        {"Image2(0)", 3743.8, 1880.5},
        {"Image2(1)", 4029.8, 0},
        {"txtSetPoint2", 7.5, 3737},
        {"cmdDMC", 882.5, 2444.425},
        {"imgBreak(0)", 3775.8, 0},
        {"imgBreak(1)", 3936.8, 0},
        {"Import", 487.5, 5635},
        {"Export", 1447.5, 5635},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(b.at(c.name).L, c.L, 1e-6) << c.name;
        if (c.T != 0) {
            EXPECT_NEAR(b.at(c.name).T, c.T, 1e-6) << c.name;
        }
    }
    // Loop 1's error wire at 0.51 of the comparator's height; its CO line 1200 long from 3/4 of the controller.
    EXPECT_NEAR(w.at("lineWire1(0)").Y1, 1880.5 + 0.51 * 286, 1e-9);
    EXPECT_NEAR(w.at("Line1(3)").X1, 1402.5 + 0.75 * 572.4, 1e-9);
    EXPECT_NEAR(w.at("Line1(3)").X2, 1402.5 + 0.75 * 572.4 + 1200, 1e-9);
    // The line jump lies across the CO1-to-PV2 path, 50 either side of the CO2-to-PV1 riser.
    EXPECT_NEAR(w.at("Line10").X1, 3743.8 + 143, 1e-9);
    EXPECT_NEAR(w.at("Line13(0)").X2, b.at("imgBreak(0)").L, 1e-9);
    EXPECT_NEAR(w.at("Line13(1)").X1, b.at("imgBreak(1)").L + 61, 1e-9);
}

TEST(MimoStripDiagram, RailsBlocksAndStylesWhateverTheSizes) {
    auto check = [](const mimostripdiagram::Diagram& d, const char* at) {
        const auto& w = d.wires;
        for (const char* n : {"lineWire2(0)", "Line7(0)", "lineWireDMC(0)"})
            EXPECT_EQ(w.at(n).Y1, 30.0) << at << n;
        for (const char* n : {"Line8(0)", "lnDMC(4)"})
            EXPECT_EQ(w.at(n).Y2, 30.0) << at << n;
        for (const char* n : {"Line8(1)", "lnDMC(5)"})
            EXPECT_EQ(w.at(n).Y1, 5600.0) << at << n;
        // The lower leg stops 5 short of its rail, and the drop and the DMC wire start where it ends.
        EXPECT_EQ(w.at("lineWire2(1)").Y2, 5595.0) << at;
        EXPECT_EQ(w.at("Line7(1)").Y2, 5595.0) << at;
        EXPECT_EQ(w.at("lineWireDMC(1)").Y1, 5595.0) << at;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(d.boxes.at("Process(" + std::to_string(i) + ")").W, 1045.0) << at;
        EXPECT_EQ(w.size(), 36u) << at;
        int dotted = 0;
        for (const auto& [name, wire] : w)
            dotted += wire.dotted ? 1 : 0;
        EXPECT_EQ(dotted, 10) << at;
        for (const char* n : {"lnDMC(0)", "lnDMC(3)", "lineWire1(0)", "lineWire1(1)", "Line1(3)", "Line11"})
            EXPECT_FALSE(w.at(n).dotted) << at << n;
        for (const char* n : {"lnDMC(4)", "lineWireDMC(1)", "Line7(0)", "Line8(1)", "lineWire2(0)"})
            EXPECT_TRUE(w.at(n).dotted) << at << n;
    };
    const auto loaded = loadedSizes();
    const auto d = mimostripdiagram::arrange(loaded, kBoard);
    check(d, "loaded ");
    auto sizes = loaded;
    sizes["Process(3)"].W = 2000; // whatever width the blocks had
    sizes["lblSetPoint(0)"].H = 295;
    sizes["cmdController1"].W = 800;
    sizes["Image2(1)"].W = 400;
    const auto d2 = mimostripdiagram::arrange(sizes, kBoard);
    check(d2, "other sizes ");
    // Loop 2's set point stays 2142 under loop 1's, and moves with it.
    EXPECT_NEAR(d2.boxes.at("txtSetPoint2").T - d2.boxes.at("txtSetPoint1").T, 2142, 1e-9);
    EXPECT_NEAR(d2.boxes.at("txtSetPoint2").T, d.boxes.at("txtSetPoint2").T + 100, 1e-9);
    // The blocks of loop 2 keep loop 1's left, which the wider controller moved.
    EXPECT_NEAR(d2.boxes.at("Process(3)").L, d2.boxes.at("Process(0)").L, 1e-9);
    EXPECT_NEAR(d2.boxes.at("Process(0)").L, d.boxes.at("Process(0)").L + 0.75 * (800 - 572.4), 1e-9);
}

// Both views' diagrams, at their own sizes and at larger controllers, DMC block and junctions: every wire of the
// cross-coupling and DMC paths starts and ends on the element or wire it joins.
TEST(MimoStripDiagram, BothViewsJoinTheirWires) {
    auto grown = [](std::map<std::string, mimodiagram::Box> s) {
        for (const char* n : {"cmdController1", "cmdController2", "cmdDMC", "Image2(0)", "Image2(1)", "imgBreak(0)"}) {
            s[n].W *= 1.3;
            s[n].H *= 1.2;
        }
        return s;
    };
    const std::pair<const char*, mimodiagram::Diagram> views[] = {
        {"model view", mimodiagram::arrange(mimodiagram::designSizes())},
        {"model view grown", mimodiagram::arrange(grown(mimodiagram::designSizes()))},
        {"strip view", mimostripdiagram::arrange(loadedSizes(), kBoard)},
        {"strip view grown", mimostripdiagram::arrange(grown(loadedSizes()), kBoard)}};
    for (const auto& [at, d] : views) {
        SCOPED_TRACE(at);
        const auto& b = d.boxes;
        const auto& w = d.wires;
        auto right = [&b](const char* n) { return b.at(n).L + b.at(n).W; };
        // Loop rows: the controller after its arrow, block 0 after its arrow, the sum after block 0's arrow.
        EXPECT_DOUBLE_EQ(b.at("cmdController1").L, right("imgArrow(4)"));
        EXPECT_DOUBLE_EQ(b.at("cmdController2").L, right("imgArrow(9)"));
        EXPECT_DOUBLE_EQ(b.at("Image2(0)").L, right("Arrow(1)"));
        EXPECT_DOUBLE_EQ(b.at("Image2(1)").L, right("Image2(0)"));
        EXPECT_DOUBLE_EQ(w.at("Line1(4)").Y1, w.at("Line1(3)").Y1);
        // The interaction blocks stack 40 apart under block 0, fed from both controllers' output wires.
        EXPECT_DOUBLE_EQ(b.at("Process(2)").T, b.at("Process(0)").T + b.at("Process(0)").H + 40);
        EXPECT_DOUBLE_EQ(b.at("Process(1)").T, b.at("Process(2)").T + b.at("Process(2)").H + 40);
        EXPECT_DOUBLE_EQ(w.at("Line11").Y1, w.at("Line1(3)").Y1);
        EXPECT_DOUBLE_EQ(w.at("Line11").Y2, w.at("Line12").Y1);
        EXPECT_DOUBLE_EQ(w.at("Line12").X1, w.at("Line11").X1);
        EXPECT_DOUBLE_EQ(w.at("Line5").Y2, w.at("Line6").Y1);
        EXPECT_DOUBLE_EQ(w.at("Line6").X1, w.at("Line5").X1);
        EXPECT_DOUBLE_EQ(w.at("Line9").X2, w.at("Line10").X1);
        // The line jump: the crossing wire stops at the marks either side of the riser.
        EXPECT_DOUBLE_EQ(w.at("Line13(0)").X2, b.at("imgBreak(0)").L);
        EXPECT_DOUBLE_EQ(w.at("Line13(1)").X1, right("imgBreak(1)"));
        EXPECT_LT(b.at("imgBreak(0)").L, w.at("Line10").X1);
        EXPECT_GT(b.at("imgBreak(1)").L, w.at("Line10").X1);
        // The DMC block's outputs reach both controllers' output wires, its legs both rails' returns.
        EXPECT_DOUBLE_EQ(w.at("lnDMC(0)").X1, right("cmdDMC"));
        EXPECT_DOUBLE_EQ(w.at("lnDMC(0)").X2, w.at("Line1(3)").X1);
        EXPECT_DOUBLE_EQ(w.at("lnDMC(1)").X2, w.at("Line1(2)").X1);
        EXPECT_DOUBLE_EQ(w.at("lnDMC(2)").Y2, w.at("lnDMC(0)").Y1);
        EXPECT_DOUBLE_EQ(w.at("lnDMC(3)").Y2, w.at("lnDMC(1)").Y1);
        EXPECT_DOUBLE_EQ(w.at("lnDMC(4)").X2, w.at("Line7(0)").X1);
        EXPECT_DOUBLE_EQ(w.at("lnDMC(5)").X2, w.at("Line7(1)").X1);
        EXPECT_DOUBLE_EQ(w.at("lineWireDMC(1)").X1, w.at("lineWireDMC(0)").X1);
        EXPECT_DOUBLE_EQ(b.at("PicArrowDMC(0)").L + b.at("PicArrowDMC(0)").W, b.at("cmdDMC").L);
        EXPECT_DOUBLE_EQ(b.at("PicArrowDMC(1)").L, b.at("PicArrowDMC(0)").L);
    }
}

TEST(MimoStripDiagram, SettingsButtonsFollowTheBoardWidthAtTheCall) {
    for (double board : {4000.0, 5775.0, 9000.0}) {
        const auto d = mimostripdiagram::arrange(loadedSizes(), board);
        EXPECT_EQ(d.boxes.at("Import").L, board / 2 - 900 - 1500) << board;
        EXPECT_EQ(d.boxes.at("Export").L, board / 2 - 900 - 1500 + 900 + 60) << board;
        EXPECT_EQ(d.boxes.at("Import").T, 5635.0) << board;
        // Nothing else reads the board's width.
        EXPECT_EQ(d.boxes.at("imgArrow(5)").L,
                  mimostripdiagram::arrange(loadedSizes(), 1000).boxes.at("imgArrow(5)").L);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Layout rule

TEST(MimoStripLayout, ChartCaptionsAndBoardByWindowSize) {
    struct Case {
        double SW, SH, W, H;
        double chartH;
        std::array<double, 4> tops;
        double boardT;
    };
    // Hand-computed: chart top 585 + 216 = 801; caption centres at 1/8 (from the chart's top), 3.4/8, 5.2/8 and
    // 7/8 of the chart's height less half the 555 caption, each pushed under the one above it.
    const Case cases[] = {
        // Room 7020 - 360 - 801 = 5859: no caption overlaps; the board stays under the toolbar
        // (7785/2 - 6000/1.8 = 559.2 < 585).
        {11550, 7020, 11670, 7785, 5859, {1255.875, 2212.575, 3530.85, 4849.125}, 585},
        // Room exactly 1100: the chart takes it.
        {11550, 2261, 11670, 3026, 1100, {661, 1216, 1771, 2326}, 585},
        // Less than 1100 of room: height 360, every caption below the first pushed down.
        {11550, 2000, 11670, 2765, 360, {568.5, 1123.5, 1678.5, 2233.5}, 585},
        // A tall window centres the board on its height.
        {9000, 11235, 9120, 12000, 10074, {1782.75, 4003.95, 6270.6, 8537.25}, 12000 / 2.0 - 6000 / 1.8},
    };
    for (const Case& c : cases) {
        mimostriplayout::Input in;
        in.innerW = c.SW;
        in.innerH = c.SH;
        in.outerW = c.W;
        in.outerH = c.H;
        const auto p = mimostriplayout::place(in);
        ASSERT_TRUE(p.has_value());
        const std::string at = std::to_string(c.SW) + " x " + std::to_string(c.SH);
        EXPECT_NEAR(p->chart.L, 510, 1e-9) << at;
        EXPECT_NEAR(p->chart.T, 801, 1e-9) << at;
        EXPECT_NEAR(p->chart.W, 0.45 * c.W, 1e-9) << at;
        EXPECT_NEAR(p->chart.H, c.chartH, 1e-9) << at;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(p->captionTops[i], c.tops[i], 1e-9) << at << " caption " << i;
        // The clock bar lies over the chart's foot, as wide as the chart.
        EXPECT_NEAR(p->timeBar.T, c.SH - 360 - 276, 1e-9) << at;
        EXPECT_NEAR(p->timeBar.W, p->chart.W, 1e-9) << at;
        EXPECT_NEAR(p->board.W, 0.5 * c.SW, 1e-9) << at;
        // A little right of the three-quarter line would end 2.5 % of the width beyond the window: the board ends
        // at the window's right edge.
        EXPECT_NEAR(p->board.L, 0.5 * c.SW, 1e-9) << at;
        EXPECT_NEAR(p->board.T, c.boardT, 1e-9) << at;
        EXPECT_NEAR(p->lblControllerW, 0.7 * c.SW, 1e-9) << at;
        EXPECT_NEAR(p->lblFileL, 15 + 0.7 * c.SW + 15, 1e-9) << at;
        EXPECT_NEAR(p->lblClockL, p->chart.W / 2 - 1100 + 260, 1e-9) << at;
    }
}

TEST(MimoStripLayout, MinimisedMovesNothing) {
    mimostriplayout::Input in;
    in.outerW = 11670;
    in.outerH = 7785;
    in.innerW = 0;
    in.innerH = 7000;
    EXPECT_FALSE(mimostriplayout::place(in).has_value());
    in.innerW = 11550;
    in.innerH = 0;
    EXPECT_FALSE(mimostriplayout::place(in).has_value());
}

TEST(MimoStripModeDisplay, TheStripCopyWritesNoTrailingBlank) {
    // Auto/Manual is the only state whose captions differ between the two copies.
    for (short t1 : {CA::Manual, CA::PID, CA::DMC})
        for (short t2 : {CA::Manual, CA::PID}) {
            const auto model = mimomode::settingsFor(t1, t2, "a", "b");
            const auto strip = mimomode::settingsFor(t1, t2, "a", "b", false);
            const bool autoManual = model.state == mimomode::State::AutoManual;
            EXPECT_EQ(strip.labelU1, "Controller\nOutput 1, CO1");
            EXPECT_EQ(strip.labelU2, "Controller\nOutput 2, CO2");
            EXPECT_EQ(model.labelU1 == strip.labelU1, !autoManual);
            EXPECT_EQ(model.caption, strip.caption);
            EXPECT_EQ(model.cancelCO1, strip.cancelCO1);
        }
}

} // namespace
} // namespace corvane::test
