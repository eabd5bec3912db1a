// The graphical editor's data without its window: the point search, the level-line clamps, the crop history
// and the bracketed data file against bytes typed from the file's description.
#include "GraphicEdit.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane::plot;

namespace {

// Row i: time 2.5 i, PV 50 + i, CO 20 - 0.25 i.
std::vector<EditRow> ramp(int n) {
    std::vector<EditRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({2.5 * i, 50.0 + i, 20.0 - 0.25 * i});
    return rows;
}

const std::string kHeader = "Corvane Version 3.7\r\nGraphical Editor Output\r\n\r\n"
                            "Time   Manipulated     Process\r\n"
                            "       Variable      Variable\r\n";

} // namespace

TEST(GraphicEditPoints, PointIndexAtTimeTakesTheNearestAndTheEarlierOnATie) {
    const double times[] = {0, 1, 2, 4};
    struct Case {
        double t;
        int index;
    };
    const Case cases[] = {
        {-1.0, 0},         {0.0, 0},  {0.5, 0}, {0.51, 1}, {1.0, 1},
        {3.0, 2},          {3.01, 3}, {4.0, 3}, {9.0, 3},  {1.0000000001, 1}, // just after point 1
        {3.0000000001, 3},                                                    // just past half-way
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointIndexAtTime(times, 4, c.t), c.index) << c.t;
    EXPECT_EQ(PointIndexAtTime(times, 0, 1.0), -1);
    // Time stamps in seconds since 1970, half a second apart: single precision would make them one time.
    const double stamps[] = {1.7e9, 1.7e9 + 0.5, 1.7e9 + 1, 1.7e9 + 1.5};
    EXPECT_EQ(PointIndexAtTime(stamps, 4, 1.7e9 + 0.6), 1);
    EXPECT_EQ(PointIndexAtTime(stamps, 4, 1.7e9 + 1.3), 3);
}

TEST(GraphicEditPoints, DraggedLevelLinesStayOneStepInsideTheirRange) {
    // PV range 10..20 with step 0.1, CO range 0..100 with step 1.
    struct Case {
        const char* what;
        bool yss;
        double y;
        int axis;
        double result;
    };
    const Case cases[] = {
        {"Yss inside", true, 15.5, 0, 15.5},
        {"Yss at the bottom", true, 10.0, 0, 10.0},
        {"Yss above the top", true, 20.5, 0, 19.9},
        {"Yss below the bottom", true, 9.0, 0, 10.1},
        {"Yss over the CO axis", true, 50.0, 1, 10.1},
        {"Uss inside", false, 42.0, 1, 42.0},
        {"Uss at the bottom", false, 0.0, 1, 1.0},
        {"Uss below the bottom", false, -5.0, 1, 1.0},
        {"Uss at the top", false, 100.0, 1, 99.0},
        {"Uss above the top", false, 130.0, 1, 99.0},
        {"Uss over the PV axis", false, 15.0, 0, 99.0},
    };
    for (const Case& c : cases) {
        const double r = c.yss ? clampYss(c.y, c.axis, 10, 20, 0.1) : clampUss(c.y, c.axis, 0, 100, 1);
        EXPECT_DOUBLE_EQ(r, c.result) << c.what;
    }
}

TEST(GraphicEditHistory, CropKeepsTheBracketWithTheLevelsOnItsFirstPoint) {
    GraphicEdit e;
    e.setUp(ramp(30), "Corvane: Graphic Edit");
    EXPECT_FALSE(e.canCrop()); // markers at the ends, levels on the first point
    EXPECT_FALSE(e.canUndo());
    EXPECT_FALSE(e.canRedo());
    e.setEnd(20);
    e.setStart(5);
    EXPECT_DOUBLE_EQ(e.yss(), 55.0);
    EXPECT_DOUBLE_EQ(e.uss(), 18.75);
    e.setYss(54.5);
    e.setUss(18.0);
    ASSERT_TRUE(e.crop("after crop"));
    EXPECT_EQ(e.points(), 16);
    EXPECT_DOUBLE_EQ(e.time(0), 12.5); // old point 5
    EXPECT_DOUBLE_EQ(e.pv(0), 54.5);
    EXPECT_DOUBLE_EQ(e.co(0), 18.0);
    EXPECT_DOUBLE_EQ(e.pv(1), 56.0);
    EXPECT_DOUBLE_EQ(e.time(15), 50.0); // old point 20
    EXPECT_EQ(e.start(), 0);
    EXPECT_EQ(e.end(), 15);
    EXPECT_TRUE(e.cropped());
    EXPECT_TRUE(e.canUndo());
    EXPECT_FALSE(e.canRedo());
    EXPECT_FALSE(e.canCrop()); // the levels lie on the first point
    EXPECT_EQ(e.shown().title, "after crop");
    // Moving only a level offers a crop again.
    e.setYss(54.0);
    EXPECT_TRUE(e.canCrop());
}

TEST(GraphicEditHistory, UndoRedoAndACropAfterAnUndoDropsTheNewerEntries) {
    GraphicEdit e;
    e.setUp(ramp(30), "t0");
    e.setStart(2);
    e.crop("t1");
    e.setStart(3);
    e.crop("t2");
    EXPECT_EQ(e.historyTop(), 2);
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(e.historyPos(), 1);
    EXPECT_TRUE(e.canRedo());
    EXPECT_EQ(e.points(), 28);
    ASSERT_TRUE(e.redo());
    EXPECT_EQ(e.points(), 25);
    ASSERT_TRUE(e.undo());
    e.setEnd(20);
    ASSERT_TRUE(e.crop("t2b"));
    EXPECT_EQ(e.historyTop(), 2);
    EXPECT_FALSE(e.canRedo());
    EXPECT_EQ(e.points(), 21);
    // Down to entry 0: the set-up's points with their first values.
    ASSERT_TRUE(e.undo());
    ASSERT_TRUE(e.undo());
    EXPECT_FALSE(e.undo());
    EXPECT_EQ(e.points(), 30);
    EXPECT_DOUBLE_EQ(e.pv(0), 50.0);
    EXPECT_DOUBLE_EQ(e.co(0), 20.0);
    EXPECT_EQ(e.shown().title, "t0");
    EXPECT_EQ(e.end(), 29);
    EXPECT_TRUE(e.cropped()); // undo does not clear it
}

TEST(GraphicEditHistory, FiftyCropsFillTheHistoryAndEveryEntryLiesInsideTheOneBelow) {
    GraphicEdit e;
    e.setUp(ramp(200), "t");
    for (int k = 1; k <= kMaxCrops; ++k) {
        e.setStart(1);
        ASSERT_TRUE(e.crop("t")) << k;
        EXPECT_GE(e.entry(k).first, e.entry(k - 1).first);
        EXPECT_LE(e.entry(k).last, e.entry(k - 1).last);
    }
    EXPECT_EQ(e.historyTop(), kMaxCrops);
    e.setStart(1);
    EXPECT_FALSE(e.canCrop());
    EXPECT_FALSE(e.crop("t"));
    EXPECT_EQ(e.points(), 150);
    // One undo makes room for one crop again.
    e.undo();
    e.setStart(1);
    EXPECT_TRUE(e.canCrop());
}

// ---- The bracketed data file -----------------------------------------------------------------------------------

TEST(BracketedDataFile, BracketOfAnUncroppedSetWithTheLevelsInItsFirstRow) {
    GraphicEdit e;
    e.setUp(ramp(12), "t");
    e.setStart(3);
    e.setEnd(9);
    e.setYss(52.125); // needs more digits than its display pattern
    const std::string bracket = kHeader + "7.50\t19.25\t52.125\r\n"
                                          "10.0\t19.0\t54.0\r\n"
                                          "12.5\t18.75\t55.0\r\n"
                                          "15.0\t18.5\t56.0\r\n"
                                          "17.5\t18.25\t57.0\r\n"
                                          "20.0\t18.0\t58.0\r\n"
                                          "22.5\t17.75\t59.0";
    EXPECT_EQ(e.fileText(), bracket);
    // The same seven rows after a crop with unmoved markers; a save, a marker move and a save give the moved
    // bracket of the cropped set.
    ASSERT_TRUE(e.crop("t"));
    EXPECT_EQ(e.fileText(), bracket);
    e.markSaved();
    EXPECT_TRUE(e.saved());
    EXPECT_FALSE(e.altered());
    e.setEnd(5);
    e.setStart(2);
    e.checkSavedState();
    EXPECT_FALSE(e.saved());
    EXPECT_TRUE(e.altered());
    EXPECT_EQ(e.fileText(), kHeader + "12.5\t18.75\t55.0\r\n"
                                      "15.0\t18.5\t56.0\r\n"
                                      "17.5\t18.25\t57.0\r\n"
                                      "20.0\t18.0\t58.0");
}

TEST(BracketedDataFile, NumbersKeepEveryDigitOfTheData) {
    struct Case {
        double time, co, pv;
        const char* row;
    };
    const Case cases[] = {
        {0.0, 0.5, 1.5, "0.0\t0.50\t1.50"},
        {150.0, -12.5, 12.0, "150.0\t-12.5\t12.0"},
        {150.256, 1000.25, 0.001234, "150.256\t1000.25\t0.001234"},
        {1000.2, 1000.0, 0.123456789, "1000.2\t1000\t0.123456789"},
    };
    for (const Case& c : cases) {
        GraphicEdit e;
        e.setUp({{-1.0, 0.0, 0.0}, {c.time, c.pv, c.co}}, "t");
        // The markers at the ends; the second row carries the case's values as measured.
        EXPECT_EQ(e.fileText(), kHeader + "-1.00\t0.0\t0.0\r\n" + c.row) << c.row;
    }
}

TEST(GraphicEditHandBack, ThePointsBetweenTheMarkersAsTimeCOPVWithTheLevelsFirst) {
    GraphicEdit e;
    e.setUp(ramp(12), "t");
    e.setEnd(6);
    e.setStart(4);
    e.setUss(7.125);
    e.setYss(1000.2);
    const auto rows = e.handBack();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::array<double, 3>{10.0, 7.125, 1000.2}));
    EXPECT_EQ(rows[1], (std::array<double, 3>{12.5, 18.75, 55.0}));
    EXPECT_EQ(rows[2], (std::array<double, 3>{15.0, 18.5, 56.0}));
}
