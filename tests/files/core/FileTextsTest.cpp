#include "FileTexts.h"

#include <gtest/gtest.h>
#include <limits>

using namespace corvane;
using namespace corvane::filetext;

TEST(FileTexts, CellsRightAlignAndNeverCut) {
    EXPECT_EQ(Cell(12, "Time"), "        Time");
    EXPECT_EQ(Cell(3, "Process"), "Process");
    EXPECT_EQ(Cell(7, "Process"), "Process");
    // A row cell keeps one blank in front even when its text fills or overflows the width.
    EXPECT_EQ(RowCell(12, "1.50"), "        1.50");
    EXPECT_EQ(RowCell(4, "1.50"), " 1.50");
    EXPECT_EQ(RowCell(4, "123456.78"), " 123456.78");
}

TEST(FileTexts, NumberTextsOfTheDescriptionsAndTheCoefficientTable) {
    struct Case {
        double v;
        const char* plain;
        const char* signedText;
    };
    // Hand-written: up to 15 significant digits, no trailing zeros, no exponent.
    const Case cases[] = {
        {30, "30", " 30"},
        {2.5, "2.5", " 2.5"},
        {0.5, "0.5", " .5"},
        {-0.25, "-0.25", "-.25"},
        {0, "0", " 0"},
        {-0.0, "0", " 0"},
        {1e-5, "0.00001", " .00001"},
        {1.5e20, "150000000000000000000", " 150000000000000000000"},
        {0.1 + 0.2, "0.3", " .3"},
        {123456.789012345678, "123456.789012346", " 123456.789012346"},
        {std::numeric_limits<double>::quiet_NaN(), "0", " 0"},
        {std::numeric_limits<double>::infinity(), "0", " 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainNumber(c.v), c.plain) << c.v;
        EXPECT_EQ(SignedNumber(c.v), c.signedText) << c.v;
    }
}
