// The tank-level gauge: the liquid column it draws for a value, and when it asks to be repainted.
#include "Gauge.h"

#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

// The gauge drawn into an image: the vessel is the width less the 6-pixel scale and one pixel, its inside 2 pixels
// in from each edge.
QImage drawn(Gauge& g) {
    g.refreshDisplay();
    return g.grab().toImage();
}

TEST(Gauge, ColumnHeightFollowsTheValue) {
    Gauge g;
    g.resize(40, 104); // inside: rows 2 .. 101, 100 pixels, one per unit of the 0 .. 100 range
    const QColor liquid(0, 96, 224);
    const QColor empty(255, 255, 255);
    struct Case {
        float value;
        int filledRows; // rows of liquid from the bottom of the inside
    };
    for (const Case c : {Case{9.0f, 9}, Case{40.0f, 40}, Case{91.0f, 91}, Case{150.0f, 100}, Case{-5.0f, 0}}) {
        g.setValue(c.value);
        const QImage img = drawn(g);
        const int x = 15;
        if (c.filledRows > 0) {
            EXPECT_EQ(img.pixelColor(x, 101), liquid) << c.value;
            EXPECT_EQ(img.pixelColor(x, 102 - c.filledRows), liquid) << c.value; // the column's top row
        }
        if (c.filledRows < 100) {
            EXPECT_EQ(img.pixelColor(x, 101 - c.filledRows), empty) << c.value; // the row above it
            EXPECT_EQ(img.pixelColor(x, 2), empty) << c.value;
        }
    }
}

TEST(Gauge, RepaintsOnlyWhenTheColumnMoves) {
    Gauge g;
    g.resize(40, 104);
    g.show(); // a hidden widget does not paint
    QCoreApplication::processEvents();
    g.setValue(40.0f);
    EXPECT_TRUE(g.refreshDisplay());
    EXPECT_FALSE(g.refreshDisplay()); // nothing changed since
    g.setValue(40.2f);                // the same 40 pixels
    EXPECT_FALSE(g.needsRepaint());
    EXPECT_EQ(g.value(), 40.2f);
    g.setValue(41.0f);
    EXPECT_TRUE(g.needsRepaint());
    g.refreshDisplay();
    // A value that is not a number is ignored; so is an empty or reversed range.
    g.setValue(std::nanf(""));
    EXPECT_EQ(g.value(), 41.0f);
    EXPECT_FALSE(g.needsRepaint());
    g.setRange(5.0f, 5.0f);
    g.setRange(10.0f, 0.0f);
    EXPECT_EQ(g.minimum(), 0.0f);
    EXPECT_EQ(g.maximum(), 100.0f);
}

} // namespace
} // namespace corvane::platform
