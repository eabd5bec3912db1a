// The Qt-free side of the design tools' data opening and model codes.
#include "DesignDataLoad.h"
#include "ModelCodes.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(DesignDataLoad, GetANameTakesTheLastComponent) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {{"/home/u/data/step.txt", "step.txt"},
                          {"C:\\data\\step test.dat", "step test.dat"},
                          {"relative/dir\\mixed.csv", "mixed.csv"},
                          {"plain.txt", "plain.txt"},
                          {"/ends/with/", ""},
                          {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(DesignDataLoad::GetAName(c.path), c.name) << c.path;
}

// The picker's boxes and the code are one table read both ways; every code comes back from its boxes.
TEST(ModelCodes, BoxesAndCodesAgree) {
    for (int code = ModelCodes::kFirst; code <= ModelCodes::kLast; ++code) {
        const auto boxes = ModelCodes::pickerBoxes(code);
        ASSERT_TRUE(boxes) << code;
        EXPECT_EQ(ModelCodes::codeOf(boxes->family, boxes->deadTimeForcedZero, boxes->steadyState), code);
        // Odd codes up to 13 have no dead time.
        EXPECT_EQ(boxes->deadTimeForcedZero, code % 2 == 1) << code;
    }
    // The data shape matters only for the integrating family.
    EXPECT_EQ(ModelCodes::codeOf(0, false, false), 2);
    EXPECT_EQ(ModelCodes::codeOf(-1, false, true), 0);
    EXPECT_EQ(ModelCodes::codeOf(6, false, true), 0);
    EXPECT_FALSE(ModelCodes::pickerBoxes(0));
    EXPECT_FALSE(ModelCodes::equationPicture(15));
    EXPECT_EQ(*ModelCodes::equationPicture(10), 1050);
    EXPECT_EQ(*ModelCodes::equationPicture(13), 1052);
    EXPECT_EQ(*ModelCodes::equationPicture(14), 1053);
}

// Forgetting the fits resets every row and keeps BestFit; the stored-fit test follows status and gain.
TEST(DesignToolsRecords, ForgettingAndTheStoredFitTest) {
    DesignToolsState& d = designTools();
    for (int m = 1; m <= 20; ++m)
        for (int k = 1; k <= 15; ++k)
            d.FitResults(m, k) = m * 100 + k;
    d.BestFit(4) = 2;
    d.ForgetAllFits();
    for (int m = 1; m <= 20; ++m) {
        EXPECT_EQ(d.FitResults(m, 1), -1.0);
        for (int k = 2; k <= 15; ++k)
            EXPECT_EQ(d.FitResults(m, k), 0.0);
        EXPECT_FALSE(d.HasStoredFit(m));
    }
    EXPECT_EQ(d.BestFit(4), 2);
    struct Case {
        double status, gain;
        bool fit;
    };
    for (const Case c : {Case{-1, 2, false}, Case{0, 0, false}, Case{0, 0.5, true}, Case{1, 0, true}}) {
        d.FitResults(3, 1) = c.status;
        d.FitResults(3, 5) = c.gain;
        EXPECT_EQ(d.HasStoredFit(3), c.fit) << c.status << " " << c.gain;
    }
    EXPECT_FALSE(d.HasStoredFit(0));
    EXPECT_FALSE(d.HasStoredFit(21));
}

// Start-up leaves every row at status 0 with gain 0: no fit until the window forgets them properly.
TEST(DesignToolsRecords, StartUpHasNoFit) {
    for (int m = 1; m <= 20; ++m)
        EXPECT_FALSE(designTools().HasStoredFit(m)) << m;
    for (int m = 1; m <= 20; ++m)
        EXPECT_EQ(designTools().BestFit(m), 0);
}

} // namespace
} // namespace corvane
